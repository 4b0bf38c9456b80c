/*
 * Answers the help system's questions for calculation windows, mostly from the calculation item
 * behind a control. A control is first led to its relevant control, whose item supplies names,
 * titles and switch states. The window's document supplies the module id, which serves as the help
 * project and selects the list of context ids to search. Controls without an item, such as
 * sections and pages, are named by the base class from their visible text. A control outside a
 * calculation window has an empty project and therefore context 0.
 */
#include "help/runtime/ui/MxHelp.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/ControlTree.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/MultiSwitchGroupBox.h"
#include "foundation/decl/Paths.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// The help-folder names of the language ids 0 to 3.
const char* const cFolders[] = {"Hilfe\\", "Help\\", "Help\\", "Help\\"};

// Leads an inner part of a number container back to the container; null when the control belongs
// to none.
TCalcNumContainer* ContainerOf(QWidget* control)
{
    return qobject_cast<TCalcNumContainer*>(CheckParentAndSelf(control, TCalcNumContainer::staticMetaObject));
}

bool IsPageControl(const QWidget* control)
{
    return qobject_cast<const TKelcxPageControl*>(control) != nullptr;
}

TKelcxPageControl* PageControlOfPage(const QWidget* page)
{
    QWidget* stack = page ? page->parentWidget() : nullptr;
    // Climbs two steps, through the inner stack to the page control, and then checks that the
    // widget really is one of its pages.
    if (!qobject_cast<QStackedWidget*>(stack)) return nullptr;
    auto* pages = qobject_cast<TKelcxPageControl*>(stack->parentWidget());
    return pages && pages->indexOf(const_cast<QWidget*>(page)) >= 0 ? pages : nullptr;
}

bool IsPage(const QWidget* control)
{
    return PageControlOfPage(control) != nullptr;
}

bool IsCheckBox(const QWidget* w)
{
    // The control must not be null, because inherits is called on it when the cast fails.
    // IsRadioButton has the same condition.
    return qobject_cast<const QCheckBox*>(w) || w->inherits("TKelCheckBox");
}

bool IsRadioButton(const QWidget* w)
{
    return qobject_cast<const QRadioButton*>(w) || w->inherits("TKelRadioButton");
}

TCalcListSwitch* ListSwitchOf(const QWidget* control)
{
    // A dynamic_cast of null gives null, so a control without an item needs no test of its own.
    return dynamic_cast<TCalcListSwitch*>(ItemOfControl(control));
}

TCalcSwitch* SwitchOf(const QWidget* control)
{
    // Only a calculation check box counts here. Another control bound to a switch item gives null,
    // although CurrentSwitchState would still report its state.
    return qobject_cast<const TCalcCheckBox*>(control) ? dynamic_cast<TCalcSwitch*>(ItemOfControl(control))
                                                         : nullptr;
}

// A calculation window: the control itself or its window.
TFormDevavuMain* CalculationWindowOf(QWidget* control)
{
    if (!control) return nullptr;
    if (auto* window = qobject_cast<TFormDevavuMain*>(control)) return window;
    return qobject_cast<TFormDevavuMain*>(control->window());
}

// An empty name with image -1 stands for a control of no known kind.
struct TKind
{
    QString Name;
    int Image = -1;
};

// The tests are not exclusive: each match overwrites the one before, so the order decides. A group
// box that serves as a page is first named "Gruppierungelement" with image 0 and ends as "Seite"
// with image 22. The control must not be null.
TKind KindOf(QWidget* c)
{
    TKind kind;
    auto set = [&](const char* name, int image) {
        kind.Name = Translate(name);
        kind.Image = image;
    };
    if (qobject_cast<QGroupBox*>(c)) set("Gruppierungelement", 0);
    if (qobject_cast<TCustomAutoAlignGroupBox*>(c)) set("Abschnitt", 0);
    if (qobject_cast<QLineEdit*>(c)) set("Eingabefeld", 1);
    if (qobject_cast<TCalcNumContainer*>(c)) {
        // Containers look alike as widgets, so the item behind them decides between a choice list,
        // a parameter field and an ordinary field.
        TCalcItem* item = ItemOfControl(c);
        if (dynamic_cast<TCustomCalcMultiSwitch*>(item))
            set("Auswahlliste", 4);
        else if (dynamic_cast<TCalcParameter*>(item))
            set("Eingabefeld fuer Parameter", 5);
        else
            set("Eingabefeld", 1);
    }
    if (IsCheckBox(c)) set("Kontrollkaestchen", 2);
    if (IsRadioButton(c)) set("Optionsfeld", 3);
    if (qobject_cast<QComboBox*>(c)) set("Auswahlliste", 4);
    // The page control and its pages are tested last for the image.
    if (IsPageControl(c)) set("Navigator", 21);
    if (IsPage(c)) set("Seite", 22);
    return kind;
}

// The candidates a parent walks, in their order.
QList<QWidget*> ChildrenOf(QWidget* parent)
{
    // A section box gives its controls in its own sort order and a page control gives its pages
    // directly, without the inner stack. Other parents give their direct child widgets, leaving
    // out windows.
    QList<QWidget*> children;
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(parent)) {
        const int count = box->GetSortedControlCount();
        for (int i = 0; i < count; ++i)
            if (QWidget* w = box->GetSortControl(i)) children << w;
    } else if (auto* pages = qobject_cast<TKelcxPageControl*>(parent)) {
        for (int i = 0; i < pages->count(); ++i) children << pages->widget(i);
    } else {
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children << w;
    }
    return children;
}

} // namespace

QString TMxHlpInfos::InternalGetTopicFN(QWidget* control)
{
    if (!control) return QString();
    // The item's name comes first, so the topic file of such a control does not depend on a
    // caption that may be translated or reworded.
    if (TCalcItem* item = ItemOfControl(control)) return item->GetName();
    // The prefix keeps a section's file apart from that of an item with the same name.
    if (qobject_cast<TAutoAlignGroupBox*>(control)) return QStringLiteral("group_") + GetIdentFromCompName(control);
    return THlpInfos::GetCtrlCaption(control);
}

QString TMxHlpInfos::GetCtrlClassName(QWidget* control)
{
    return control ? KindOf(control).Name : QString();
}

int TMxHlpInfos::GetCtrlClassImage(QWidget* control)
{
    return control ? KindOf(control).Image : -1;
}

QString TMxHlpInfos::GetCtrlTitle(QWidget* control, int switchIndex)
{
    if (!control) return QString();
    QString title;
    if (TCalcItem* item = ItemOfControl(control)) {
        const QString caption = item->GetCaption();
        const QString shortCaption = item->GetShortCaption();
        // A short caption is added only when it says something new: "Width" and "b" give "Width -
        // b", while "Width" with an empty or equal short caption stays "Width".
        if (caption == shortCaption || shortCaption.isEmpty())
            title = caption;
        else if (caption.isEmpty())
            title = shortCaption;
        else
            title = caption + QStringLiteral(" - ") + shortCaption;
    } else {
        title = THlpInfos::GetCtrlCaption(control);
    }
    // A radio button adds the state it stands for, whatever switchIndex says. Other switches add a
    // state only when one is asked for, so -1 gives the title of the control as a whole.
    if (auto* radio = qobject_cast<TCalcRadioButton*>(control))
        title += QStringLiteral(": ") + radio->CalcMultiSwitchState();
    else if (WantStates(control) && switchIndex >= 0)
        title += QStringLiteral(": ") + ShownSwitchState(control, switchIndex);
    return title;
}

QString TMxHlpInfos::GetCtrlCaption(QWidget* control)
{
    if (TCalcItem* item = control ? ItemOfControl(control) : nullptr)
        return item->GetCaption() + QStringLiteral(" - ") + item->GetShortCaption();
    return THlpInfos::GetCtrlCaption(control);
}

QWidget* TMxHlpInfos::GetCtrlRlvParent(QWidget* control)
{
    // Starts from the container when the control lies in one. Otherwise the parent of an inner
    // field could be the container itself, and a title path would name the same item twice.
    if (TCalcNumContainer* container = ContainerOf(control)) return THlpInfos::GetCtrlRlvParent(container);
    return THlpInfos::GetCtrlRlvParent(control);
}

int TMxHlpInfos::GetCtrlHelpContext(QWidget* control, int switchIndex, const THlpDependence& dependence)
{
    const QString project = GetCtrlProjName(control);
    // Without a project there is no list to ask, and 0 means no context. The ids come from the
    // list here, not from the property the base class reads.
    if (project.isEmpty()) return 0;
    return ActHelpContextIDs(project).HlpIndexOf(control, switchIndex, dependence.DepSwitch,
                                                 dependence.DepSwitchIndex);
}

QString TMxHlpInfos::ShownSwitchState(QWidget* control, int index)
{
    if (index < 0 || index >= SwitchStateCount(control)) return QString();
    if (TCalcListSwitch* list = ListSwitchOf(control)) {
        const QStringList& shown = list->GetTranslatedValueList();
        // The translated list may be shorter than the list of values. With three values and two
        // translations, index 2 falls back to the untranslated value.
        return index < shown.size() ? shown.at(index) : list->GetValueOfIndex(index);
    }
    // A check box has two states, so after the range check only 0 and 1 arrive here.
    return Translate(index == 0 ? "Nein" : "Ja");
}

int TMxHlpInfos::GetDsgHelpContext(QWidget* control, int switchIndex, const THlpDependence& dependence)
{
    const QString project = GetCtrlProjName(control);
    if (project.isEmpty()) return 0;
    // Same lookup as GetCtrlHelpContext, but in the design list, so the two can differ for one
    // control.
    return DsgHelpContextIDs(project).HlpIndexOf(control, switchIndex, dependence.DepSwitch,
                                                 dependence.DepSwitchIndex);
}

int TMxHlpInfos::GetCtrlBaseContext(QWidget*)
{
    return 0;
}

void TMxHlpInfos::SetCtrlHelpContext(QWidget* control, int context)
{
    // The sign is dropped, so -120 is stored as 120; the F1 filter takes only ids above 0.
    THlpInfos::SetCtrlHelpContext(control, std::abs(context));
}

QWidget* TMxHlpInfos::GetRlvCtrl(QWidget* control)
{
    if (!control) return nullptr;
    // Tested before the search upward, so a check box that lies inside a container remains a
    // control of its own. Any other part of a container is replaced by the container.
    if (qobject_cast<TCalcNumContainer*>(control) || qobject_cast<TCalcCheckBox*>(control)) return control;
    if (TCalcNumContainer* container = ContainerOf(control)) return container;
    // A scroll box stands for what it shows.
    if (auto* area = qobject_cast<QScrollArea*>(control); area && area->widget()) return area->widget();
    return control;
}

bool TMxHlpInfos::IsValidCtrl(QWidget* control)
{
    if (!control) return false;
    if (ItemOfControl(control))
        return !CheckParentAndSelf(control, TAddDatasPanel::staticMetaObject);
    return qobject_cast<TAutoAlignGroupBox*>(control) || IsPageControl(control) || IsPage(control);
}

bool TMxHlpInfos::IsRlvCtrl(QWidget* control)
{
    // The base test already uses this class's GetRlvCtrl and IsValidCtrl, so a field inside a
    // container fails: its relevant control is the container.
    return THlpInfos::IsRlvCtrl(control) &&
           (ItemOfControl(control) || qobject_cast<TCustomAutoAlignGroupBox*>(control) || IsPageControl(control) ||
            IsPage(control));
}

QString TMxHlpInfos::GetCtrlProjName(QWidget* control)
{
    // Any exception while the document is reached ends as an empty project, which callers treat as
    // no help, so asking for a control's help does not fail on it.
    try {
        TFormDevavuMain* window = CalculationWindowOf(control);
        TSuperCalcModule* doc = window ? window->SuperCalcModule() : nullptr;
        return doc ? doc->GetModuleId() : QString();
    } catch (...) {
        return QString();
    }
}

QWidget* TMxHlpInfos::GetFirstCtrl(QWidget* parent)
{
    // A parent that is not its own relevant control has no children for the walk: a scroll area
    // with content is represented by that content, and a container's part by the container.
    if (!parent || GetRlvCtrl(parent) != parent) return nullptr;
    const QList<QWidget*> children = ChildrenOf(parent);
    return children.isEmpty() ? nullptr : children.first();
}

QWidget* TMxHlpInfos::GetNextCtrl(QWidget* current, QWidget* parent)
{
    if (!current || !parent || GetRlvCtrl(parent) != parent) return nullptr;
    // The list is built anew on each call, so the walk follows changes to the window. With A, B
    // and C, B gives C; C gives null, and so does a control that is no longer in the list.
    const QList<QWidget*> children = ChildrenOf(parent);
    const qsizetype at = children.indexOf(current);
    return at >= 0 && at + 1 < children.size() ? children[at + 1] : nullptr;
}

bool TMxHlpInfos::CtrlIsSwitch(QWidget* control)
{
    if (!control) return false;
    // Containers and multi-switch boxes count only when their item is a list switch; of the
    // remaining controls only check boxes bound to a switch do.
    if (qobject_cast<TCalcNumContainer*>(control) || qobject_cast<TMultiSwitchGroupBox*>(control))
        return ListSwitchOf(control) != nullptr;
    return SwitchOf(control) != nullptr;
}

bool TMxHlpInfos::WantStates(QWidget* control)
{
    // A multi-switch box is a switch but gets no topics per state, because its radio buttons carry
    // the states themselves.
    return CtrlIsSwitch(control) && !qobject_cast<TMultiSwitchGroupBox*>(control);
}

int TMxHlpInfos::CtrlSwitchState(QWidget* control)
{
    // This is the state a radio button stands for, whether or not it is selected;
    // CurrentSwitchState reports the one that is set.
    auto* radio = qobject_cast<TCalcRadioButton*>(control);
    return radio ? radio->CalcMultiSwitchStateI() : -1;
}

void TMxHlpInfos::SwitchStates(QWidget* control, QStringList& states)
{
    states.clear();
    if (!control) return;
    if (TCalcListSwitch* list = ListSwitchOf(control))
        states = list->GetTranslatedValueList();
    else if (SwitchOf(control))
        states << QStringLiteral("No") << QStringLiteral("Yes");
}

int TMxHlpInfos::SwitchStateCount(QWidget* control)
{
    if (!control) return 0;
    if (TCalcListSwitch* list = ListSwitchOf(control)) return list->GetValueCount();
    // This count is the upper bound for the index checks in SwitchState and ShownSwitchState, so
    // the three must agree.
    return SwitchOf(control) ? 2 : 0;
}

QString TMxHlpInfos::SwitchState(QWidget* control, int index)
{
    if (index < 0 || index >= SwitchStateCount(control)) return QString();
    if (TCalcListSwitch* list = ListSwitchOf(control)) return list->GetValueOfIndex(index);
    // These words are fixed and do not follow the language, unlike those of ShownSwitchState.
    return index == 0 ? QStringLiteral("No") : QStringLiteral("Yes");
}

int TMxHlpInfos::GetDsgHelpContext(const QString& identifier, const QString& project)
{
    return DsgHelpContextIDs(project).HlpIndexOfIdent(identifier);
}

int TMxHlpInfos::GetIdentBaseContext(const QString&)
{
    return 0;
}

int TMxHlpInfos::GetIdentHelpContext(const QString& identifier, const QString& project)
{
    return ActHelpContextIDs(project).HlpIndexOfIdent(identifier);
}

void TMxHlpInfos::SetIdentHelpContext(const QString&, int, const QString&) {}

QString TMxHlpInfos::GetTopicRelPath(QWidget* control, int switchIndex, const QString& subfolder,
                                     const THlpDependence& dependence)
{
    // Topics go into a folder named after the project unless the caller names another.
    // GetTopicFNRelPath and GetTopicFNPath for controls pass through here and get the same
    // default; GetTopicFNDir does not.
    return THlpInfos::GetTopicRelPath(control, switchIndex, subfolder.isEmpty() ? GetCtrlProjName(control) : subfolder,
                                      dependence);
}

QString TMxHlpInfos::HlpDir(int language)
{
    if (language == -1) return THlpInfos::HlpDir(-1);
    // The check keeps the index inside the table of four folders; -1 has already gone to the base
    // class.
    if (language < 0 || language > 3) return QString();
    return GetExePath() + FileNameSlash(QString::fromLatin1(cFolders[language]), false);
}

QString TMxHlpInfos::HlpSourceDir(int language)
{
    const QString folder = HlpDir(language);
    // An empty folder must stay empty. For language 7 the result is empty, not a "Source/"
    // relative to the current directory.
    return folder.isEmpty() ? folder : folder + QStringLiteral("Source/");
}

// The known flag tells two empty results apart: a window or document whose project is empty, and a
// component that is neither, for which the caller must find another name.
QString TMxHlpInfos::ComponentProject(QObject* component, bool& known)
{
    known = true;
    if (auto* doc = dynamic_cast<TSuperCalcModule*>(component)) return doc->GetModuleId();
    if (auto* control = qobject_cast<QWidget*>(component)) return GetCtrlProjName(control);
    known = false;
    return QString();
}

QString TMxHlpInfos::ProjectFileOf(QObject* component, const std::function<QString(const QString&)>& ofProject,
                                   const std::function<QString()>& otherwise)
{
    bool known = false;
    const QString project = ComponentProject(component, known);
    // A known component uses its project even when that is empty: a control outside a calculation
    // then gets the file HUDFNPath uses for an empty project. A null component is not known and
    // takes the other way.
    return known ? ofProject(project) : otherwise();
}

QString TMxHlpInfos::HHCFNPath(QObject* component)
{
    // The fallback names the base class explicitly; an unqualified call would come back to this
    // method and never end. The methods below follow the same pattern.
    return ProjectFileOf(component, [this](const QString& p) { return HHCFNPath(p); },
                         [&] { return THlpInfos::HHCFNPath(component); });
}

QString TMxHlpInfos::HHKFNPath(QObject* component)
{
    return ProjectFileOf(component, [this](const QString& p) { return HHKFNPath(p); },
                         [&] { return THlpInfos::HHKFNPath(component); });
}

QString TMxHlpInfos::HHPFNPath(QObject* component)
{
    return ProjectFileOf(component, [this](const QString& p) { return HHPFNPath(p, 0); },
                         [&] { return THlpInfos::HHPFNPath(component); });
}

QString TMxHlpInfos::HUDFNPath(QObject* component)
{
    return ProjectFileOf(component, [this](const QString& p) { return HUDFNPath(p, 0); },
                         [&] { return THlpInfos::HUDFNPath(component); });
}

QString TMxHlpInfos::BKMFNPath(QObject* component)
{
    return ProjectFileOf(component, [this](const QString& p) { return BKMFNPath(p); },
                         [&] { return THlpInfos::BKMFNPath(component); });
}

QString TMxHlpInfos::HAFFNPath(QObject* component)
{
    return ProjectFileOf(component, [this](const QString& p) { return HAFFNPath(p, 0); },
                         [&] { return THlpInfos::HAFFNPath(component); });
}

QString TMxHlpInfos::HHPTitle(QObject* component)
{
    auto* control = qobject_cast<QWidget*>(component);
    return control ? GetCtrlModuleName(control) : QString();
}

int TMxHlpInfos::CurrentSwitchState(const QWidget* control)
{
    TCalcItem* item = control ? ItemOfControl(control) : nullptr;
    if (auto* multi = dynamic_cast<TCustomCalcMultiSwitch*>(item)) return multi->GetSwitchStatus();
    // Only a fully checked box counts as 1; every other status, including a grayed one, gives 0.
    // -1 is left for controls that have no switch.
    if (auto* plain = dynamic_cast<TCalcSwitch*>(item)) return plain->GetSwitchStatus() == cbChecked ? 1 : 0;
    return -1;
}

QWidget* TMxHlpInfos::SwitchOnWindow(const QWidget* control, const QString& name)
{
    QWidget* window = control ? control->window() : nullptr;
    if (!window || name.isEmpty()) return nullptr;
    // A widget's object name wins over an item name and is accepted whether or not the widget is a
    // switch, so the caller must still check its state. The search by item name below accepts only
    // controls that have a state.
    if (auto* named = window->findChild<QWidget*>(name)) return named;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (CurrentSwitchState(w) >= 0 && ItemNameOfControl(w) == name) return w;
    return nullptr;
}

QString TMxHlpInfos::GetCtrlModuleName(QWidget* control)
{
    // Takes the same way to the document as GetCtrlProjName, with an empty name when there is none
    // or reaching it throws. HHPTitle relies on this for its title.
    try {
        TFormDevavuMain* window = CalculationWindowOf(control);
        TSuperCalcModule* doc = window ? window->SuperCalcModule() : nullptr;
        return doc ? doc->ModuleName() : QString();
    } catch (...) {
        return QString();
    }
}
