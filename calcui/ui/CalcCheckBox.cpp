/*
 * Connects a check box to a switch item through a link of its own. Changes of the item arrive by
 * the link's callbacks, which set the box state, caption, visibility and enabling; a user's toggle
 * goes the other way, from the box state through the link's UpdateData into the switch. The
 * enabled state requested by the caller is kept apart from the one in force, so it can be worked
 * out again whenever the source or the item changes.
 */
#include "calcui/ui/CalcCheckBox.h"

#include "calc/items/CalcSwitch.h"
#include "calc/sources/CalcSource.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

TShowControlInfosHandler& ControlInfos()
{
    static TShowControlInfosHandler handler;
    return handler;
}

} // namespace

void SetShowControlInfosHandler(TShowControlInfosHandler handler)
{
    ControlInfos() = std::move(handler);
}

bool ShowControlInfosOnPress(QWidget* control, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers)
{
    // Both tests are exact: a second button held down, or Alt on top of Shift and Ctrl, makes it
    // an ordinary press.
    const bool gesture = button == Qt::LeftButton && buttons == Qt::LeftButton &&
                         modifiers == (Qt::ShiftModifier | Qt::ControlModifier);
    if (!gesture) return false;
    // Without a handler the gesture still counts as taken, so the box does not toggle.
    if (ControlInfos()) ControlInfos()(control);
    return true;
}

TCalcCheckBox::TCalcCheckBox(QWidget* parent) : TKelCheckBox(parent)
{
    SetAllowGrayed(true);
    SetState(cbUnchecked);
    // Its own link always: inside a numeric container the box shows a switch, not the container's item.
    FBinding.UseLink(nullptr);
    TFieldCalcLink* link = FBinding.Link();
    link->OnDataChange = [this](TObject*) { DataChange(); };
    link->OnEditingChange = [this](TObject*) { EditingChange(); };
    link->OnUpdateData = [this](TObject*) { UpdateData(); };
    FBinding.OnSourceFreed = [this] {
        if (OnSwitchChanged) OnSwitchChanged(this);
    };
    resize(423, height());
    setFocusPolicy(Qt::StrongFocus);
    FBinding.RefreshVisible();
    SetEnabled(true);
}

TCalcCheckBox::~TCalcCheckBox()
{
    // The callbacks capture this, and the link lives on in FBinding until after this body, so they
    // are detached here.
    if (TFieldCalcLink* link = CalcLink()) {
        link->OnDataChange = nullptr;
        link->OnEditingChange = nullptr;
        link->OnUpdateData = nullptr;
    }
}

void TCalcCheckBox::SetCalcSource(TCalcSource* source)
{
    FBinding.SetCalcSource(source);
    SetEnabled(FUserEnabled);
    if (!source && OnSwitchChanged) OnSwitchChanged(this);
}

void TCalcCheckBox::SetEnabled(bool value)
{
    FUserEnabled = value;
    const TCalcSource* source = CalcSource();
    // The request alone is not enough: true without a source, or with a source that has no module,
    // leaves the box disabled until SetCalcSource or EditingChange evaluates it again.
    setEnabled(value && source && source->GetCalcModule());
}

TCalcSwitch* TCalcCheckBox::CalcSwitch() const
{
    return dynamic_cast<TCalcSwitch*>(CalcItem());
}

void TCalcCheckBox::SetUseShortCaption(bool value)
{
    if (value == FUseShortCaption) return;
    FUseShortCaption = value;
    CalcSwitchStateChange();
}

QString TCalcCheckBox::CaptionText() const
{
    const TCalcItem* item = CalcItem();
    if (!item) return QString();
    return FUseShortCaption ? item->GetShortCaption() : item->GetCaption();
}

void TCalcCheckBox::CalcSwitchStateChange()
{
    SetCaption(CaptionText());
    if (OnSwitchChanged) OnSwitchChanged(this);
}

void TCalcCheckBox::DataChange()
{
    const TCalcSwitch* sw = CalcSwitch();
    // An item that is missing or is no switch turns the box grey, and so does an empty link.
    SetState(sw ? sw->GetSwitchStatus() : cbGrayed);
    CalcSwitchStateChange();
}

void TCalcCheckBox::EditingChange()
{
    RefreshVisible();
    if (const TCalcItem* item = CalcItem()) {
        const TCalcSource* source = CalcSource();
        setEnabled(FUserEnabled && source && source->GetCalcModule() && item->GetDisplayState() != dsDisabled);
    }
}

void TCalcCheckBox::Toggle()
{
    TFieldCalcLink* link = CalcLink();
    if (!link || !link->GetActive() || link->GetDisplayState() != dsNormal || !CalcSwitch() || FReadOnly) return;
    // A grey box becomes checked by a click, as the user expects from a two-state switch.
    SetState(State() == cbChecked ? cbUnchecked : cbChecked);
    link->UpdateData();
}

void TCalcCheckBox::UpdateData()
{
    TCalcSwitch* sw = CalcSwitch();
    // The comparison keeps a state that merely came from the switch from being written back to it.
    if (sw && sw->GetSwitchStatus() != State()) sw->SetSwitchStatus(State());
}

void TCalcCheckBox::keyPressEvent(QKeyEvent* e)
{
    TKelCheckBox::keyPressEvent(e);
    TFieldCalcLink* link = CalcLink();
    if (!link) return;
    if (e->key() == Qt::Key_Escape) {
        link->Reset();
    } else if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Backspace) && link->GetCalcSource() &&
               link->GetCalcSource()->GetCalcModule()) {
        link->Edit();
    }
}

void TCalcCheckBox::mousePressEvent(QMouseEvent* e)
{
    // The flag is set anew on each press, so one left over from a gesture whose release never came
    // cannot swallow a later click.
    FInfoPress = ShowControlInfosOnPress(this, e->button(), e->buttons(), e->modifiers());
    if (FInfoPress) return;
    TKelCheckBox::mousePressEvent(e);
}

void TCalcCheckBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (FInfoPress && e->button() == Qt::LeftButton) {
        FInfoPress = false;
        return;
    }
    TKelCheckBox::mouseReleaseEvent(e);
}

bool TCalcCheckBox::event(QEvent* e)
{
    // The hint is prepared before the base class handles the event that shows it.
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    return TKelCheckBox::event(e);
}
