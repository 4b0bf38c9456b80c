/*
 * Implements the label and the text edit that show a calculation item, and the colours the edit
 * uses. Both get their item through a binding whose link calls DataChange for new content and
 * EditingChange for a new state. The edit also goes the other way: typing opens the link for
 * editing, and losing the focus makes the link call UpdateData, which writes to the item. Focus
 * decides both the form of the text and the set of colours, so the focus handlers and the link
 * handlers share FFocused and the read-only flag.
 */
#include "calcui/ui/StdCalcControls.h"

#include "calc/items/CalcParameter.h"
#include "calcui/ui/CalcRadioButton.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>

// ---- TCalcEditColors

TCalcEditColors::TCalcEditColors()
{
    // The palette is read once; a later change of the system colours does not reach an existing
    // object.
    const QPalette p = QApplication::palette();
    FCalcBgColor = p.color(QPalette::Button);
    FCalcFontColor = p.color(QPalette::ButtonText);
    FDisBgColor = p.color(QPalette::Button);
    FDisFontColor = p.color(QPalette::Disabled, QPalette::Text);
    FNormBgColor = p.color(QPalette::Base);
    FNormFontColor = p.color(QPalette::Text);
}

bool TCalcEditColors::EqualsTo(const TCalcEditColors& other) const
{
    return FCalcBgColor == other.FCalcBgColor && FCalcFontColor == other.FCalcFontColor &&
           FDisBgColor == other.FDisBgColor && FDisFontColor == other.FDisFontColor &&
           FNormBgColor == other.FNormBgColor && FNormFontColor == other.FNormFontColor;
}

// Cut-off items look like disabled ones, and invisible items use the normal colours.
std::pair<QColor, QColor> TCalcEditColors::PairOf(tDisplayState state, const QString& id) const
{
    switch (state) {
    case dsNormal:
    case dsInvisible:
        return {FNormBgColor, FNormFontColor};
    case dsDisabled:
    case dsCutOff:
        return {FDisBgColor, FDisFontColor};
    case dsReadOnly:
        return {FCalcBgColor, FCalcFontColor};
    }
    throw EMxInternal(id);
}

// ---- TCalcLabel

TCalcLabel::TCalcLabel(QWidget* parent) : TKelGreekLabel(parent)
{
    FBinding.UseLink(NumContainerOf(this));
    // Handlers are set only on a link of its own. On a shared link they would replace the ones
    // already there.
    if (FBinding.OwnsLink()) {
        CalcLink()->OnDataChange = [this](TObject*) { DataChange(); };
        CalcLink()->OnEditingChange = [this](TObject*) { EditingChange(); };
    }
    FBinding.RefreshVisible();
}

void TCalcLabel::SetUseShortCaption(bool value)
{
    if (value == FUseShortCaption) return;
    FUseShortCaption = value;
    DataChange();
}

void TCalcLabel::DataChange()
{
    const TCalcItem* item = CalcItem();
    setText(!item ? QString() : FUseShortCaption ? item->GetShortCaption() : item->GetCaption());
    // The paired radio button is told after the text is set, so that it finds the new caption.
    if (FRadioButton) FRadioButton->ControlChange();
}

TCalcRadioButton* TCalcLabel::RadioButton() const
{
    return FRadioButton;
}


void TCalcLabel::EditingChange()
{
    RefreshVisible();
    // Only dsDisabled greys the label; read-only and cut-off items keep it enabled.
    if (const TCalcItem* item = CalcItem()) setEnabled(item->GetDisplayState() != dsDisabled);
    DataChange();
}

bool TCalcLabel::event(QEvent* e)
{
    // The hint is brought up to date just before the base class shows it.
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    return TKelGreekLabel::event(e);
}

// ---- TCalcEdit

TCalcEdit::TCalcEdit(QWidget* parent) : TKelCustomEdit(parent)
{
    resize(210, height());
    FFocusColors.SetNormBgColor(QColor(255, 255, 225));
    FBinding.UseLink(NumContainerOf(this));
    if (FBinding.OwnsLink()) {
        TFieldCalcLink* link = FBinding.Link();
        link->OnDataChange = [this](TObject*) { DataChange(); };
        link->OnEditingChange = [this](TObject*) { EditingChange(); };
        link->OnUpdateData = [this](TObject*) { UpdateData(); };
    }
    FBinding.RefreshVisible();
    ColorChange();
}

TCalcEdit::~TCalcEdit()
{
    // From here on DataChange and EditingChange return at once, so a late notification does not
    // touch a half-destroyed edit.
    FDestroying = true;
}

bool TCalcEdit::CanModify() const
{
    return !isReadOnly() && GetCalcLink() && GetCalcLink()->GetCanModify();
}

// An edit without an item counts as disabled, and its own read-only flag comes before the state
// the link reports.
tDisplayState TCalcEdit::DisplayState() const
{
    if (!GetCalcLink() || !CalcItem()) return dsDisabled;
    if (isReadOnly()) return dsReadOnly;
    return GetCalcLink()->GetDisplayState();
}

void TCalcEdit::SetNormColors(const TCalcEditColors& colors)
{
    FNormColors.Assign(colors);
    ColorChange();
}

void TCalcEdit::SetFocusColors(const TCalcEditColors& colors)
{
    FFocusColors.Assign(colors);
    ColorChange();
}

void TCalcEdit::DataChange()
{
    if (FDestroying) return;
    const TCalcItem* item = CalcItem();
    if (!item) {
        // No limit, as an unbound edit has none.
        setMaxLength(32767);
        setText(QString());
        return;
    }
    const auto* p = dynamic_cast<const TCalcParameter*>(item);
    const bool dateTime = p && p->GetCalcQuantity() == qDateTime;
    // While focused the edit shows the item's editable text, otherwise the display text; date-time
    // parameters show the display text in both cases.
    setText(FFocused && !dateTime ? item->GetText() : item->GetDisplayText());
}

void TCalcEdit::EditingChange()
{
    if (FDestroying) return;
    DataChange();
    RefreshVisible();
    if (const TCalcItem* item = CalcItem()) setEnabled(item->GetDisplayState() != dsDisabled);
    ColorChange();
}

void TCalcEdit::ColorChange()
{
    TCalcEditColors colors = hasFocus() ? FFocusColors : FNormColors;
    // The handler changes a local copy, so its colours hold for this call only.
    if (OnGetColors) OnGetColors(colors);
    const auto [bg, font] = colors.PairOf(DisplayState(), QStringLiteral("#SC001"));
    QPalette p = palette();
    // Nothing to change, so the palette and the repaint are left alone.
    if (p.color(QPalette::Base) == bg && p.color(QPalette::Text) == font) return;
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Text, font);
    setPalette(p);
    update();
}

// Parameters are written as numbers when the text can be read as one, in the parameter's current
// unit. Blank or unreadable text, and other items, go the text way. Either way an unchanged entry
// writes nothing.
void TCalcEdit::UpdateData()
{
    TCalcItem* item = CalcItem();
    if (!item) return;
    const QString t = text();
    if (auto* p = dynamic_cast<TCalcParameter*>(item)) {
        Extended v = 0;
        if (!t.trimmed().isEmpty() && ParameterTextToValue(t, v)) {
            if (v != p->GetValue()) p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false);
            return;
        }
    }
    if (t != item->GetText()) item->SetValuesParallel(t, isUser);
}

void TCalcEdit::SetFocused(bool value)
{
    if (value == FFocused) return;
    FFocused = value;
    // FFocused is already switched, so a refresh caused by the reset picks the text form for the
    // new state.
    if (GetCalcLink()) GetCalcLink()->Reset();
    ColorChange();
}

bool TCalcEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    return TKelCustomEdit::event(e);
}

void TCalcEdit::focusInEvent(QFocusEvent* event)
{
    // The flag is borrowed while the field has the focus: it locks fields that cannot be modified,
    // and leaving puts the saved value back.
    FSavedReadOnly = isReadOnly();
    setReadOnly(!CanModify());
    TKelCustomEdit::focusInEvent(event);
    SetFocused(true);
}

void TCalcEdit::focusOutEvent(QFocusEvent* event)
{
    const TCalcItem* item = CalcItem();
    if (item && !isReadOnly() && item->GetText() != text()) {
        try {
            GetCalcLink()->UpdateData();
        } catch (const std::exception& e) {
            // The write failed: the field keeps the focus and its text, and the user learns why.
            selectAll();
            setFocus(Qt::OtherFocusReason);
            KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
            return;
        }
    }
    // Restored before SetFocused, because the recolouring there asks DisplayState, which reads the
    // read-only flag.
    setReadOnly(FSavedReadOnly);
    SetFocused(false);
    TKelCustomEdit::focusOutEvent(event);
}

void TCalcEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Alt+Enter belongs to the window; every other Enter is swallowed.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            event->ignore();
            return;
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        // Escape drops what was typed by resetting the link to the item.
        if (GetCalcLink()) GetCalcLink()->Reset();
        selectAll();
        event->accept();
        return;
    }
    // Keys that would change the text. The letter a (code 97) counts, while Ctrl+C does not: its
    // text is a control character below 32 and Ctrl is held.
    const bool toEdit = key == Qt::Key_Delete || (key == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)) ||
                        key == Qt::Key_Backspace || event->matches(QKeySequence::Cut) ||
                        event->matches(QKeySequence::Paste) ||
                        (!event->text().isEmpty() && event->text().at(0).unicode() >= 32 &&
                         event->text().at(0).unicode() <= 255 &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (toEdit && GetCalcLink() && CalcItem()) {
        try {
            GetCalcLink()->Edit();
        } catch (const std::exception&) {
            // A source without module has nothing to open for editing.
        }
    }
    TKelCustomEdit::keyPressEvent(event);
}
