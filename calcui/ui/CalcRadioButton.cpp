/*
 * Shows one value of a multi switch as a radio button and writes that value when the user chooses
 * it. Changes of the switch arrive through the link's handlers, which set mark, caption and
 * enabled state under FShowingOnly, so that showing never writes back. A choice runs the other
 * way: Click opens the edit, SetChecked notices the change and asks the link to write, and
 * UpdateData puts the button's text into the switch. Index and text describe the same value and
 * are brought together in CalcMultiSwitchStateChange as soon as a switch is there.
 */
#include "calcui/ui/CalcRadioButton.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/ItemControlClasses.h"

#include <QKeyEvent>
#include <QMouseEvent>

IMultiSwitchGroupBox* MultiSwitchGroupBoxOf(const QWidget* control)
{
    return control ? dynamic_cast<IMultiSwitchGroupBox*>(control->parentWidget()) : nullptr;
}

TCalcRadioButton::TCalcRadioButton(QWidget* parent) : TKelRadioButton(parent)
{
    FBinding.UseLink(nullptr);
    TFieldCalcLink* link = FBinding.Link();
    link->OnDataChange = [this](TObject*) { DataChange(); };
    link->OnEditingChange = [this](TObject*) { EditingChange(); };
    link->OnUpdateData = [this](TObject*) { UpdateData(); };
    FBinding.OnSourceFreed = [this] {
        if (OnSwitchChanged) OnSwitchChanged(this);
    };
    resize(423, 21);
    FBinding.RefreshVisible();
    SetEnabled(true);
}

TCalcRadioButton::~TCalcRadioButton()
{
    FOnFree.Fire(this);
    if (TFieldCalcLink* link = CalcLink()) {
        // The handlers capture this button, so they are taken off the link before the members they
        // use go.
        link->OnDataChange = nullptr;
        link->OnEditingChange = nullptr;
        link->OnUpdateData = nullptr;
    }
}

void TCalcRadioButton::SetCalcSource(TCalcSource* source)
{
    FBinding.SetCalcSource(source);
    SetEnabled(FUserEnabled);
    // Without a source there is no switch left to report a change, so listeners are told here.
    if (!source && OnSwitchChanged) OnSwitchChanged(this);
}

void TCalcRadioButton::SetEnabled(bool value)
{
    FUserEnabled = value;
    RefreshEnabled();
}

void TCalcRadioButton::RefreshEnabled()
{
    const TCalcSource* source = CalcSource();
    // The wish in FUserEnabled is kept apart from the result. A button that was asked to be
    // enabled before it had a source stays disabled, and comes on when this runs again with a
    // source and module.
    bool enabled = FUserEnabled && source && source->GetCalcModule();
    if (const TCalcItem* item = CalcItem()) {
        const tDisplayState state = item->GetDisplayState();
        enabled = enabled && state != dsDisabled && state != dsReadOnly;
    }
    setEnabled(enabled);
}

TCustomCalcMultiSwitch* TCalcRadioButton::CalcMultiSwitch() const
{
    return dynamic_cast<TCustomCalcMultiSwitch*>(CalcItem());
}

bool TCalcRadioButton::CanModify() const
{
    return !FReadOnly && CalcLink() && CalcLink()->GetCanModify();
}

bool TCalcRadioButton::GetSwitchState() const
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    return sw && sw->GetSwitchStatus() == FStateIndex;
}

int TCalcRadioButton::IndexOfStateText() const
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    return sw ? static_cast<int>(sw->GetTranslatedValueList().indexOf(FStateText)) : -1;
}

void TCalcRadioButton::SetUseShortCaption(bool value)
{
    if (value == FUseShortCaption) return;
    FUseShortCaption = value;
    NewCaption();
}

void TCalcRadioButton::SetCalcMultiSwitchState(const QString& text)
{
    if (text == FStateText) return;
    FStateText = text;
    // Without an item the text cannot be looked up, so the index is set to -2. Example: "B" is set
    // early and the switch later offers A and B; CalcMultiSwitchStateChange then sees -2 and
    // resolves the index to 1.
    if (CalcItem()) {
        FStateIndex = IndexOfStateText();
        CalcMultiSwitchStateChange();
    } else {
        FStateIndex = -2;
    }
}

void TCalcRadioButton::SetCalcMultiSwitchStateI(int index)
{
    if (index < -1 || index == FStateIndex) return;
    FStateIndex = index;
    CalcMultiSwitchStateChange();
}

void TCalcRadioButton::SetControl(QWidget* control)
{
    FControl = control;
    ControlChange();
}

void TCalcRadioButton::ControlChange()
{
    SetRadioButtonOfControl(FControl, this);
    CalcMultiSwitchStateChange();
}

void TCalcRadioButton::NewCaption()
{
    QString caption;
    // The caption of the connected control goes first, then the switch's text for a valid index.
    // With neither, the caption becomes empty.
    if (FControl)
        caption = RadioButtonCaption(FControl, FUseShortCaption);
    else if (const TCustomCalcMultiSwitch* sw = CalcMultiSwitch(); sw && FStateIndex >= 0)
        caption = sw->GetValueOfIndex(FStateIndex);
    SetInheritedCaption(caption);
}

void TCalcRadioButton::CalcMultiSwitchStateChange()
{
    NewCaption();
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    if (!sw) return;
    // A known index decides and the text follows it. Only at -2 does the text decide; if the
    // switch does not know it, the index becomes -1.
    if (FStateIndex != -2)
        FStateText = sw->GetValueOfIndex(FStateIndex);
    else
        FStateIndex = IndexOfStateText();
    SetInheritedChecked(sw->GetSwitchStatus() == FStateIndex);
}

void TCalcRadioButton::SetChecked(bool value)
{
    // The base re-asserts its mark on every repaint of its states; only a change is a choice.
    const bool changed = value != Checked();
    TKelRadioButton::SetChecked(value);
    if (!changed || FShowingOnly) return;
    if (TFieldCalcLink* link = CalcLink()) link->UpdateData();
}

void TCalcRadioButton::SetInheritedChecked(bool value)
{
    // The former flag is put back instead of false, so a nested call does not end the protection
    // of the outer one.
    const bool was = FShowingOnly;
    FShowingOnly = true;
    TKelRadioButton::SetChecked(value);
    FShowingOnly = was;
}

void TCalcRadioButton::DataChange()
{
    SetInheritedChecked(GetSwitchState());
    NewCaption();
    if (OnSwitchChanged) OnSwitchChanged(this);
    RefreshEnabled();
    CalcMultiSwitchStateChange();
}

void TCalcRadioButton::EditingChange()
{
    RefreshVisible();
    RefreshEnabled();
    if (IMultiSwitchGroupBox* box = MultiSwitchGroupBoxOf(this)) box->ConnectRadioButtons();
    CalcMultiSwitchStateChange();
}

void TCalcRadioButton::UpdateData()
{
    // A button that may not modify never writes, whatever asked it to.
    TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    if (!sw || !Checked() || !CanModify()) return;
    // An unchecked button has returned above, so within a group the chosen button alone writes. An
    // equal text is not written again, which spares the switch a needless change.
    if (sw->GetText() != FStateText) sw->SetText(FStateText);
}

void TCalcRadioButton::Click()
{
    TFieldCalcLink* link = CalcLink();
    // The edit is opened before CanModify is asked, so the answer reflects the link's state after
    // that attempt.
    if (link) link->Edit();
    const bool canModify = CanModify();
    if (canModify) {
        SetChecked(true);
    } else {
        SetInheritedChecked(true);
        // The switch's controls show its real value again, this button's mark included.
        if (TCalcItem* item = CalcItem()) item->RefreshControls();
    }
}

void TCalcRadioButton::keyPressEvent(QKeyEvent* e)
{
    TKelRadioButton::keyPressEvent(e);
    TFieldCalcLink* link = CalcLink();
    if (!link) return;
    // Escape drops the pending edit. Space and Backspace open one, but only if the source has a
    // module.
    if (e->key() == Qt::Key_Escape) {
        link->Reset();
    } else if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Backspace) && link->GetCalcSource() &&
               link->GetCalcSource()->GetCalcModule()) {
        link->Edit();
    }
}

void TCalcRadioButton::mousePressEvent(QMouseEvent* e)
{
    // A press that showed the control infos is remembered, so the matching left release is
    // swallowed as well and does not count as a click.
    FInfoPress = ShowControlInfosOnPress(this, e->button(), e->buttons(), e->modifiers());
    if (FInfoPress) return;
    TKelRadioButton::mousePressEvent(e);
}

void TCalcRadioButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (FInfoPress && e->button() == Qt::LeftButton) {
        FInfoPress = false;
        return;
    }
    TKelRadioButton::mouseReleaseEvent(e);
}

bool TCalcRadioButton::event(QEvent* e)
{
    // The hint is composed just before the platform shows it, so it fits the current state.
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    return TKelRadioButton::event(e);
}
