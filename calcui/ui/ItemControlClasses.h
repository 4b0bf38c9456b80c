#pragma once

#include "foundation/decl/MxClasses.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;
class TCalcItem;
class TCalcNumContParam;
class TCalcRadioButton;
class TCalcSource;

// The class of a bound control: found by name in the one class registry like every class, and able to make
// its control.
class TControlClassInfo : public TClassInfo
{
public:
    using ControlFactory = std::function<QWidget*(QWidget* parent)>;
    TControlClassInfo(QString name, ControlFactory factory)
        : TClassInfo(std::move(name), nullptr), FFactory(std::move(factory))
    {}
    QWidget* CreateControl(QWidget* parent) const { return FFactory ? FFactory(parent) : nullptr; }

private:
    ControlFactory FFactory;
};

// Registers a control class by its name (and replaces one of the same name); the group boxes register theirs.
void RegisterControlClass(std::unique_ptr<TControlClassInfo> cls);
// Registers the calc controls' classes (from InitCalcUi).
void RegisterCalcControlClasses();
void UnRegisterCalcControlClasses();

// The control class an item gets by default, and the classes that can show it, in order of preference.
QString ControlClassNameOfItem(const TCalcItem& item);
QStringList ControlClassNamesOfItem(const TCalcItem& item);
// The registered classes of the lists above; a class not registered (yet) is left out.
const TControlClassInfo* ControlClassOfItem(const TCalcItem& item);
std::vector<const TControlClassInfo*> ControlClassesOfItem(const TCalcItem& item);
// The class shows no caption of its own, so a label goes beside it (this class exactly, not descendants).
bool ControlNeedsLabel(const QString& className);

// A control of that class for the item, named after the class (without its first letter) and the postfix,
// made unique among the owner's components; none when item or source is missing or the class cannot show the
// item. The item's name, the source and, where the control takes one, the container parameters are set.
QWidget* NewControlOfItem(TCalcItem* item, TCalcSource* source, const TClassInfo* cls, const QString& postfix,
                          QWidget* parent, QObject* owner, TCalcNumContParam* param);
QWidget* NewDefaultControlOfItem(TCalcItem* item, TCalcSource* source, const QString& postfix,
                                 QWidget* parent, QObject* owner, TCalcNumContParam* param);
// 0 item; 1 source + item; 2 item + source; 3 and 4 as 1 and 2 with "CalcSource" taken out of the source's
// name. Any other mode raises EMxInternal "#IC002".
QString GetControlPostfix(int mode, const QString& sourceName, const QString& itemName);

// ---- radio-button companions: a radio button of a multi switch takes caption and width from the control of
// one of the switch's parameters.

// A container's short or long caption, a label's text; empty for any other control.
QString RadioButtonCaption(const QWidget* control, bool useShortCaption);
// A container's long-label width, a label's width; 0 for any other control.
int RadioButtonWidth(const QWidget* control);
// Hands the button to a container or label; other controls are left alone.
void SetRadioButtonOfControl(QWidget* control, TCalcRadioButton* radioButton);
