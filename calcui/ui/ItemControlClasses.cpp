/*
 * Picks, registers and builds the widget that shows a calc item. RegisterControlClass keeps each
 * TControlClassInfo in one owned list and enters it in the class registry; lookups go by name
 * through the registry and back to that list. The dynamic type of an item decides its default
 * class name and the names allowed for it. NewControlOfItem checks a class against the allowed
 * names, makes the widget through the class's factory, names it and binds it to item and source.
 * Registration has to come first, since the lookups find no control class before it.
 */
#include "calcui/ui/ItemControlClasses.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcChoiceControls.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/FormDropDownList.h"
#include "calcui/ui/StdCalcControls.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/text/StrFunc.h"

#include <QSet>
#include <QVariant>
#include <memory>

namespace {

// T needs a constructor that takes the parent widget. The lambda captures nothing, so the factory
// can be called any number of times and makes a new control each time.
template <class T> std::unique_ptr<TControlClassInfo> MakeClass(const char* name)
{
    return std::make_unique<TControlClassInfo>(QString::fromLatin1(name),
                                               [](QWidget* parent) -> QWidget* { return new T(parent); });
}

// Owns the control classes. The class registry hands back the addresses of these same objects, so
// an entry must be unregistered before it is freed. The unique_ptr keeps each address fixed while
// the vector grows.
std::vector<std::unique_ptr<TControlClassInfo>>& Registered()
{
    static std::vector<std::unique_ptr<TControlClassInfo>> classes;
    return classes;
}

// These names are spelled a second time in RegisterCalcControlClasses, and both spellings must
// agree or the lookup by name finds nothing. The two group box names at the end are not registered
// there; they come in through RegisterControlClass.
const QString cNumContainer = QStringLiteral("TCalcNumContainer");
const QString cNumEdit = QStringLiteral("TCalcNumEdit");
const QString cTextEdit = QStringLiteral("TCalcTextEdit");
const QString cEdit = QStringLiteral("TCalcEdit");
const QString cLabel = QStringLiteral("TCalcLabel");
const QString cCheckBox = QStringLiteral("TCalcCheckBox");
const QString cCNCCheckBox = QStringLiteral("TCNCCalcCheckBox");
const QString cComboBox = QStringLiteral("TCalcComboBox");
const QString cListBox = QStringLiteral("TCalcListBox");
const QString cEditList = QStringLiteral("TCalcEditList");
const QString cRadioGroup = QStringLiteral("TCalcRadioGroup");
const QString cRadioButton = QStringLiteral("TCalcRadioButton");
const QString cMultiSwitchGroupBox = QStringLiteral("TMultiSwitchGroupBox");
const QString cGroupBox = QStringLiteral("TCalcGroupBox");

bool HasRadioItems(const TCustomCalcMultiSwitch& sw)
{
    return !sw.RadioItemNameList().isEmpty();
}

// The control class behind a registered class, if it is one of ours.
const TControlClassInfo* ControlClassOf(const TClassInfo* cls)
{
    if (!cls) return nullptr;
    // Comparing addresses with the owned list proves that the class is a TControlClassInfo, so a
    // class of another kind under the same registry yields null instead of a wrong cast.
    for (const auto& c : Registered())
        if (c.get() == cls) return c.get();
    return nullptr;
}

const TControlClassInfo* Registration(const QString& name)
{
    return ControlClassOf(GetClass(name));
}

} // namespace

void RegisterControlClass(std::unique_ptr<TControlClassInfo> cls)
{
    if (!cls) return;
    std::vector<std::unique_ptr<TControlClassInfo>>& r = Registered();
    // A second class under a name replaces the first, as in the class registry.
    if (const TControlClassInfo* old = Registration(cls->ClassName())) {
        // The registry is told first, while the old object still exists; the next line frees it.
        UnRegisterClass(*old);
        std::erase_if(r, [old](const auto& c) { return c.get() == old; });
    }
    // Registered before the move, because cls is null afterwards. The object itself stays where it
    // is, so the registry's reference holds.
    RegisterClass(*cls);
    r.push_back(std::move(cls));
}

void RegisterCalcControlClasses()
{
    // TCalcNumContainer stands for the whole set: once it is registered, a second call does
    // nothing and pointers to the classes already handed out stay valid.
    if (Registration(cNumContainer)) return;
    RegisterControlClass(MakeClass<TCalcNumContainer>("TCalcNumContainer"));
    RegisterControlClass(MakeClass<TCalcNumEdit>("TCalcNumEdit"));
    RegisterControlClass(MakeClass<TCalcEdit>("TCalcEdit"));
    RegisterControlClass(MakeClass<TCalcLabel>("TCalcLabel"));
    RegisterControlClass(MakeClass<TCalcCheckBox>("TCalcCheckBox"));
    RegisterControlClass(MakeClass<TCNCCalcCheckBox>("TCNCCalcCheckBox"));
    RegisterControlClass(MakeClass<TCalcRadioButton>("TCalcRadioButton"));
    RegisterControlClass(MakeClass<TCalcTextEdit>("TCalcTextEdit"));
    RegisterControlClass(MakeClass<TCalcEditList>("TCalcEditList"));
    RegisterControlClass(MakeClass<TCalcComboBox>("TCalcComboBox"));
    RegisterControlClass(MakeClass<TCalcListBox>("TCalcListBox"));
    RegisterControlClass(MakeClass<TCalcRadioGroup>("TCalcRadioGroup"));
}

void UnRegisterCalcControlClasses()
{
    // This covers every class in the list, also those added from elsewhere through
    // RegisterControlClass. Class pointers kept by callers are dead after the clear.
    for (const auto& cls : Registered()) UnRegisterClass(*cls);
    Registered().clear();
}

// The first matching type wins. The result is also in ControlClassNamesOfItem for the same item,
// which NewControlOfItem relies on when it makes a default control; a change here needs a look
// there.
QString ControlClassNameOfItem(const TCalcItem& item)
{
    if (dynamic_cast<const TCalcParameter*>(&item) || dynamic_cast<const tCalcString*>(&item))
        return cNumContainer;
    if (dynamic_cast<const TCalcSwitch*>(&item)) return cCheckBox;
    const auto* sw = dynamic_cast<const TCustomCalcMultiSwitch*>(&item);
    if (!sw) return cEdit;
    // A data multi switch gets the container even when it has radio items; any other multi switch
    // gets it only when its list of radio item names is empty.
    if (dynamic_cast<const TDataMultiSwitch*>(sw) || !HasRadioItems(*sw)) return cNumContainer;
    return cMultiSwitchGroupBox;
}

// Also serves as the permission list of NewControlOfItem. A multi switch without radio items gets
// nine names, from the container to the label; with radio items the two group boxes go in front
// and make it eleven. An item of none of the tested types is left with edit and label.
QStringList ControlClassNamesOfItem(const TCalcItem& item)
{
    QStringList result;
    if (dynamic_cast<const tCalcString*>(&item)) {
        result = {cNumContainer, cTextEdit};
    } else if (dynamic_cast<const TCalcParameter*>(&item)) {
        result = {cNumContainer, cNumEdit};
    } else if (dynamic_cast<const TCalcSwitch*>(&item)) {
        result = {cCheckBox, cCNCCheckBox};
    } else if (const auto* sw = dynamic_cast<const TCustomCalcMultiSwitch*>(&item)) {
        if (HasRadioItems(*sw)) result << cMultiSwitchGroupBox << cGroupBox;
        result << cNumContainer << cTextEdit << cComboBox << cListBox << cEditList << cRadioGroup
               << cRadioButton;
    }
    result << cEdit << cLabel;
    return result;
}

const TControlClassInfo* ControlClassOfItem(const TCalcItem& item)
{
    return Registration(ControlClassNameOfItem(item));
}

std::vector<const TControlClassInfo*> ControlClassesOfItem(const TCalcItem& item)
{
    std::vector<const TControlClassInfo*> result;
    // The order of preference is kept, and names without a registered control class are skipped,
    // so the result may be shorter than the name list or empty.
    for (const QString& name : ControlClassNamesOfItem(item))
        if (const TControlClassInfo* cls = Registration(name)) result.push_back(cls);
    return result;
}

bool ControlNeedsLabel(const QString& className)
{
    return className == cEdit || className == cNumEdit || className == cComboBox || className == cTextEdit;
}

namespace {

// base, or base followed by 1, 2, ...: the first that no component of the owner carries.
QString UniqueNameInOwner(const QObject* owner, const QString& base)
{
    // Without an owner there is nothing to compare with, and the base name is used as it is.
    if (!owner) return base;
    // One walk over the owner's components, not one per candidate: a window makes hundreds of controls of a
    // class, and a search per candidate name made building its pages cubic.
    QSet<QString> names;
    for (const QObject* o : owner->findChildren<QObject*>())
        if (o->objectName().startsWith(base)) names.insert(o->objectName());
    if (!names.contains(base)) return base;
    // Takes the lowest free number: with Edit, Edit1 and Edit3 present, base Edit gives Edit2. The
    // set is finite, so the loop ends.
    for (int i = 1;; ++i) {
        const QString name = QStringLiteral("%1%2").arg(base).arg(i);
        if (!names.contains(name)) return name;
    }
}

} // namespace

// With source HeatCalcSource and item Power, mode 1 gives HeatCalcSourcePower, mode 3 gives
// HeatPower and mode 4 gives PowerHeat.
QString GetControlPostfix(int mode, const QString& sourceName, const QString& itemName)
{
    const QString shortSource = Eleminate(QStringLiteral("CalcSource"), sourceName);
    switch (mode) {
    case 0:
        return itemName;
    case 1:
        return sourceName + itemName;
    case 2:
        return itemName + sourceName;
    case 3:
        return shortSource + itemName;
    case 4:
        return itemName + shortSource;
    default:
        throw EMxInternal(QStringLiteral("#IC002"));
    }
}

// All refusals come before the widget is made, so a null result leaves nothing behind. The new
// control belongs to parent; owner serves only the search for a free name.
QWidget* NewControlOfItem(TCalcItem* item, TCalcSource* source, const TClassInfo* cls, const QString& postfix,
                          QWidget* parent, QObject* owner, TCalcNumContParam* param)
{
    if (!item || !source || !cls) return nullptr;
    if (!ControlClassNamesOfItem(*item).contains(cls->ClassName())) return nullptr;
    // The class must be one from RegisterControlClass, as only those carry a factory.
    const TControlClassInfo* controlClass = ControlClassOf(cls);
    if (!controlClass) return nullptr;
    // Named before it is placed, so that it does not find itself among the owner's components.
    const QString name = UniqueNameInOwner(owner, cls->ClassName().mid(1) + postfix);
    // An empty factory gives null here, which counts as an internal error and not as a refusal.
    QWidget* control = controlClass->CreateControl(parent);
    if (!control) throw EMxInternal(QStringLiteral("#IC001"));
    control->setObjectName(name);
    SetItemOfControl(control, item->GetName());
    SetCalcSourceOfControl(control, source);
    if (param && HasProperty(control, "CalcNumContParam"))
        control->setProperty("CalcNumContParam", QVariant::fromValue(param));
    return control;
}

// The item is tested here already because it is dereferenced to find its class name; the other
// arguments are checked in NewControlOfItem. The result is null while the default class is not
// registered, for example a group box class that has not been added yet.
QWidget* NewDefaultControlOfItem(TCalcItem* item, TCalcSource* source, const QString& postfix,
                                 QWidget* parent, QObject* owner, TCalcNumContParam* param)
{
    if (!item) return nullptr;
    return NewControlOfItem(item, source, GetClass(ControlClassNameOfItem(*item)), postfix, parent, owner,
                            param);
}

QString RadioButtonCaption(const QWidget* control, bool useShortCaption)
{
    if (const auto* container = qobject_cast<const TCalcNumContainer*>(control))
        return useShortCaption ? container->ShortCaption() : container->LongCaption();
    if (const auto* label = qobject_cast<const TCalcLabel*>(control)) return label->text();
    return QString();
}

// Uses the long label's width whichever caption RadioButtonCaption was asked for. A null control
// gives 0, as qobject_cast passes null through.
int RadioButtonWidth(const QWidget* control)
{
    if (const auto* container = qobject_cast<const TCalcNumContainer*>(control))
        return container->LongLabelWidth();
    if (const auto* label = qobject_cast<const TCalcLabel*>(control)) return label->width();
    return 0;
}

void SetRadioButtonOfControl(QWidget* control, TCalcRadioButton* radioButton)
{
    if (auto* container = qobject_cast<TCalcNumContainer*>(control))
        container->SetRadioButton(radioButton);
    else if (auto* label = qobject_cast<TCalcLabel*>(control))
        label->SetRadioButton(radioButton);
}
