/*
 * Implements the text field of a calculation item, with state icons inside its frame, a context
 * menu, notes and completion of switch values. TCalcIconEdit holds the common part: data and
 * editing changes lead to RefreshInfoIcons, which decides on the icons, and from there to the
 * margins and their alignment. Keys go through CommandKey first, then through TypeIntoSwitch for a
 * multi switch, and otherwise to the base edit. TCalcTextEdit adds stepping through the values,
 * the value dialog and the drop-down list. While that list is open, FDroppedDown holds back the
 * focus-out handling, so the field still counts as being edited. FSwitchStatus, the shown text and
 * FEditText (the part really typed) must be changed together.
 */
#include "calcui/ui/CalcTextEdit.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/DataSwitch.h"
#include "calc/modules/CalcModule.h"
#include "calcui/ui/CalcEditWindows.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/FormDropDownList.h"
#include "calcui/ui/FormNote.h"
#include "calcui/ui/FormTrouble.h"
#include "calcui/ui/ValueDialog.h"
#include "controls/GreekText.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Looks for an entry that matches the typed text. Callers pass -1 to search the whole list and
// take a negative result as no match.
int FindPrefix(const QString& text, const QStringList& list, int start)
{
    return SearchMatch(text, list, false, start, soExact, nullptr, false);
}

bool IsListSwitch(const TCalcItem* item)
{
    return dynamic_cast<const TCalcListSwitch*>(item) || dynamic_cast<const TDataListSwitch*>(item);
}

// Keys that leave the typed part as it stands.
bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Keys the switch typing passes on unchanged.
bool PassesUnchanged(const QKeyEvent* e)
{
    const int key = e->key();
    // With Ctrl, Alt or Meta a key is a command and no typed text, so it passes whatever the key
    // is.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    return key >= Qt::Key_F1 && key <= Qt::Key_F24;
}

QChar PrintableOf(const QKeyEvent* e)
{
    const QString t = e->text();
    // Takes a single character with a code from 32 to 255. An "ä" (228) passes, while Tab (9) and
    // the euro sign (8364) give a null character, as does a key without text.
    if (t.size() != 1) return QChar();
    const ushort c = t.at(0).unicode();
    return c >= 32 && c <= 255 ? t.at(0) : QChar();
}

QString DistinctMessageLines(const QString& text)
{
    QStringList seen;
    // Keeps the first occurrence of each line and the order of the lines: A, B, A becomes A, B.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!seen.contains(line)) seen << line;
    return seen.join(QLatin1Char('\n'));
}

} // namespace

IBaseFormNavigation* BaseFormOf(const QWidget* control)
{
    // Looks at the top-level window, however deep the control is nested. The result is null if
    // that window offers no navigation.
    return control ? dynamic_cast<IBaseFormNavigation*>(control->window()) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
TCalcIconEdit::TCalcIconEdit(QWidget* parent) : TCalcEdit(parent)
{
    RefreshInfoIcons();
}

TCalcIconEdit::~TCalcIconEdit()
{
    // Set before anything is torn down, because late callbacks test this flag and must not build
    // icons any more. The dialog may outlive the field, so its handler, which captures this, has
    // to be removed.
    FIconDestroying = true;
    if (FDialog) FDialog->OnFree().Delete(FDialogHandle);
}

TCustomCalcMultiSwitch* TCalcIconEdit::CalcMultiSwitch() const
{
    return dynamic_cast<TCustomCalcMultiSwitch*>(CalcItem());
}

void TCalcIconEdit::SetCalcInfoIcons(TCalcInfoIcons icons)
{
    if (icons == FCalcInfoIcons) return;
    FCalcInfoIcons = icons;
    RefreshInfoIcons();
}

void TCalcIconEdit::SetShowInfoIcons(TCalcInfoIcons icons)
{
    FShowInfoIcons = icons;
    RefreshInfoIcons();
}

void TCalcIconEdit::SetWantNote(bool value)
{
    FWantNote = value;
    RefreshInfoIcons();
}

void TCalcIconEdit::SetFlatInfoIcons(bool value)
{
    FFlatInfoIcons = value;
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) icon->SetFlat(value);
}

TCalcInfoIcons TCalcIconEdit::ShownInfoIcons() const
{
    TCalcInfoIcons s;
    for (int k = 0; k < cCalcInfoIconCount; ++k) {
        const auto kind = static_cast<TCalcInfoIcon>(k);
        // A kind counts as shown only if the refresh wants it and the field permits it;
        // SetVisibleInfoIcons applies the same two tests.
        if (FVisibleInfoIcons.Contains(kind) && FCalcInfoIcons.Contains(kind)) s.Include(kind);
    }
    return s;
}

TTroubleIcon TCalcIconEdit::GetTroubleIcon() const
{
    const TCalcItem* item = CalcItem();
    return item ? TroubleIconOf(item->GetTroubleType()) : tiHint;
}

void TCalcIconEdit::SetDialog(TValueDialog* dialog)
{
    if (dialog == FDialog) return;
    if (FDialog) FDialog->OnFree().Delete(FDialogHandle);
    FDialog = dialog;
    FDialogHandle = TEventHandle::None;
    if (dialog)
        FDialogHandle = dialog->OnFree().Add(nullptr, [this](TObject*) {
            FDialog = nullptr;
            FDialogHandle = TEventHandle::None;
            if (!FIconDestroying) RefreshInfoIcons();
        });
    RefreshInfoIcons();
}

void TCalcIconEdit::RefreshInfoIcons()
{
    // Creating, showing and aligning icons can lead back into this method. The guard ends such a
    // nested call at once; the outer one finishes the work.
    if (FIconDestroying || FRefreshingIcons) return;
    FRefreshingIcons = true;
    TCalcInfoIcons s;
    const TCalcItem* item = CalcItem();
    // A disabled field or one without item leaves the set empty, which hides the icons that exist.
    if (isEnabled() && item) {
        auto add = [&](TCalcInfoIcon icon, bool when) {
            if (when && FShowInfoIcons.Contains(icon)) s.Include(icon);
        };
        const bool canModify = item->GetCanModify();
        // The two overwritten marks need a modifiable item, since the click behind them restores
        // the value.
        add(iiLookOverwritten, item->GetModified() && canModify);
        add(iiLookedUp, item->GetInputState() == isDataBase);
        add(iiCalcOverwritten, item->GetOverruled() && canModify);
        add(iiCalculated, item->GetInputState() == isCalculated);
        // A missing input that nobody may type here is not this field's fault.
        add(iiTroubleMaker, item->GetTroubleMaker() && !(item->GetTroubleType() == cmMissingParameter &&
                                                         !canModify && isReadOnly()));
        // The note icon also shows for a note that so far exists only in the field's own copy.
        add(iiNote, FWantNote && (item->GetHasNotes() || (FNote && !FNote->isEmpty())));
        // A string item has no values of its own to offer, so it gets the value icon only with a
        // dialog. Other items get it without one.
        add(iiValue, canModify && !isReadOnly() && !(dynamic_cast<const tCalcString*>(item) && !FDialog));
    }
    SetVisibleInfoIcons(s);
    FRefreshingIcons = false;
}

void TCalcIconEdit::CreateInfoIcon(TCalcInfoIcon kind)
{
    auto* icon = new TInfoIcon(this);
    // Refreshing is held back until the icon has type, size and place, and is let go by DoRefresh
    // at the end.
    icon->DoNoRefresh();
    icon->SetNumGlyphs(1);
    icon->SetInfoIconType(kind);
    icon->resize(icon->width(), height() - 2);
    icon->SetSimpleBorder(true);
    icon->SetFlat(FFlatInfoIcons);
    // Parks the icon below the visible part of the field until it is aligned. In a field 22 high
    // the icon is 20 high and goes to y = 30.
    icon->move(icon->x(), icon->height() + 10);
    icon->OnClick = [this, kind](TObject*) { IconClicked(kind); };
    icon->OnVisibleChange = [this] { RefreshIconAlign(); };
    icon->OnRightPress = [this] { UpdatePopup(); };
    icon->show();
    icon->DoRefresh();
    FInfoIcons[kind] = icon;
}

void TCalcIconEdit::IconClicked(TCalcInfoIcon kind)
{
    switch (kind) {
    case iiNote:
        return NoteClick();
    case iiLookOverwritten:
        return LookOverwrittenClick();
    case iiCalcOverwritten:
        return CalcOverwrittenClick();
    case iiCalculated:
        if (FGraphicEnabled) CalculatedClick();
        return;
    case iiTroubleMaker:
        return ShowTroubleMaker();
    case iiValue:
        return ValueButtonClick();
    default:
        return;
    }
}

void TCalcIconEdit::SetVisibleInfoIcons(TCalcInfoIcons shown)
{
    FVisibleInfoIcons = shown;
    const TCalcItem* item = CalcItem();
    for (int k = 0; k < cCalcInfoIconCount; ++k) {
        const auto kind = static_cast<TCalcInfoIcon>(k);
        // A reference to the array slot, not a copy: CreateInfoIcon fills the slot, and the lines
        // after it use the new icon through this name.
        TInfoIcon*& icon = FInfoIcons[kind];
        // An icon that is not wanted is hidden and kept for later use. One that was never needed
        // is not created at all.
        if (!shown.Contains(kind) || !FCalcInfoIcons.Contains(kind)) {
            if (icon) icon->SetVisible(false);
            continue;
        }
        if (!icon) CreateInfoIcon(kind);
        icon->SetVisible(true);
        if (kind == iiTroubleMaker && item) {
            icon->SetState(TroubleIconOf(item->GetTroubleType()));
            icon->setToolTip(DistinctMessageLines(item->GetCalcMessage()));
        } else if (kind == iiValue) {
            const QString caption = FDialog ? FDialog->Caption() : QStringLiteral("Werteauswahl");
            icon->setToolTip(Translate(caption) + QStringLiteral(" - (F2)"));
        } else if (kind == iiNote) {
            // The field's own copy goes before the item's notes, so an edited note shows at once.
            // If the text is empty, the general hint of the icon takes its place.
            const QString note = FNote ? FNote->join(QStringLiteral("\r\n"))
                                       : (item ? item->NotesList().join(QStringLiteral("\r\n")) : QString());
            icon->setToolTip(note.isEmpty() ? Translate(IconText(kind).Hint) : note);
        } else {
            icon->setToolTip(Translate(IconText(kind).Hint));
        }
    }
    // Two pixels less than the field leave one free above and one below, as the icons are placed
    // at y = 1.
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) icon->resize(icon->width(), height() - 2);
    SetNewMargins();
}

void TCalcIconEdit::SetNewMargins()
{
    int left = 0;
    int right = 0;
    for (TInfoIcon* icon : FInfoIcons) {
        if (!icon || !icon->Visible()) continue;
        const auto& glyphs = InfoIconBitmaps(icon->InfoIconType());
        // Each visible icon reserves its glyph width plus 4, with 9 taken for a missing glyph. A
        // left icon with a glyph of 9 and two right ones of 12 give 13 on the left and 32 on the
        // right; the left margin then gets 2 more, so 15.
        const int w = (glyphs.empty() ? 9 : glyphs.front().width()) + 4;
        (icon->InfoIconAlign() == iiaLeft ? left : right) += w;
    }
    const QMargins m = textMargins();
    // The margins are set only if they differ, which avoids a needless new layout of the text. The
    // icons are aligned in either case.
    if (m.left() != left + 2 || m.right() != right) setTextMargins(left + 2, 0, right, 0);
    RefreshIconAlign();
}

void TCalcIconEdit::RefreshIconAlign()
{
    // Left icons are placed from x = 1 to the right, right ones from the far edge inwards, both in
    // array order. In a field 100 wide, two right icons of 16 land at 83 and 67, so the earlier
    // kind is the outer one.
    int left = 1;
    int right = width() - 1;
    for (TInfoIcon* icon : FInfoIcons) {
        if (!icon) continue;
        if (!icon->Visible()) {
            // A hidden icon is moved below the field, so it takes no place in the row.
            icon->move(icon->x(), height() + 10);
            continue;
        }
        if (icon->InfoIconAlign() == iiaLeft) {
            icon->move(left, 1);
            left += icon->width();
        } else {
            right -= icon->width();
            icon->move(right, 1);
        }
    }
}

void TCalcIconEdit::resizeEvent(QResizeEvent* event)
{
    TCalcEdit::resizeEvent(event);
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) icon->resize(icon->width(), height() - 2);
    RefreshIconAlign();
    if (OnWidthChange) OnWidthChange();
}

void TCalcIconEdit::changeEvent(QEvent* event)
{
    TCalcEdit::changeEvent(event);
    // The enabled state decides whether icons show at all, and a new font may change the room they
    // need.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) RefreshInfoIcons();
}

// ---- data

void TCalcIconEdit::DataChange()
{
    if (FIconDestroying) return;
    TCalcEdit::DataChange();
    // The status is taken over only while data changes are allowed, so a choice still being made
    // is not overwritten. FEditText then takes the whole text, which means that nothing counts as
    // completed.
    if (FAllowDataChange)
        if (const TCustomCalcMultiSwitch* sw = CalcMultiSwitch()) FSwitchStatus = sw->GetSwitchStatus();
    FEditText = text();
    RefreshInfoIcons();
    update();
}

void TCalcIconEdit::EditingChange()
{
    if (FIconDestroying) return;
    TCalcEdit::EditingChange();
    // Looks unchanged but is not: SetStyle tests the item again, and a list switch turns
    // esDropDown into esDropDownList.
    SetStyle(FStyle);
    RefreshInfoIcons();
    if (OnEditingChanged) OnEditingChanged();
}

void TCalcIconEdit::NotesChange()
{
    // The field's copy follows the item. If the item has no notes, an existing copy is emptied, so
    // the icon and its hint do not go on showing the old note.
    if (const TCalcItem* item = CalcItem(); item && item->GetHasNotes())
        FNote = std::make_unique<QStringList>(item->NotesList());
    else if (FNote)
        FNote->clear();
    RefreshInfoIcons();
}

void TCalcIconEdit::SetStyle(TEEditListStyle style)
{
    // Free typing makes no sense for a list switch, since its value must be one of the entries.
    // The style is replaced before the comparison, so a repeated request changes nothing.
    if (style == esDropDown && IsListSwitch(CalcItem())) style = esDropDownList;
    if (style == FStyle) return;
    FStyle = style;
    StyleChanged();
}

void TCalcIconEdit::StyleChanged()
{
    if (FStyle == esDropDown)
        unsetCursor();
    else
        setCursor(Qt::ArrowCursor);
    update();
    if (OnStyleChanged) OnStyleChanged();
}

bool TCalcIconEdit::DrawsMarkup() const
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    // Markup is drawn only in the pick-only style, where this class paints the text itself. The
    // texts of a data switch come from data and are drawn as they are.
    return FStyle == esDropDownList && sw && !dynamic_cast<const TDataMultiSwitch*>(sw);
}

bool TCalcIconEdit::ValueChanged() const
{
    const TCalcItem* item = CalcItem();
    return item && text() != item->GetText();
}

// ---- switch typing

bool TCalcIconEdit::CanChooseValue() const
{
    const TCalcItem* item = CalcItem();
    return item && item->GetCanModify() && !isReadOnly();
}

void TCalcIconEdit::SetSwitchStatus(int index)
{
    // Without the right to change the value, the old status stays, so status and shown text do not
    // drift apart.
    if (CanChooseValue()) FSwitchStatus = index;
}

// Finds the entry for the typed prefix, shows it in full and selects the completed rest. With
// repeat set, typed is a single key, and pressing it again moves on among the entries with the
// same first letter. A text that is not empty and matches nothing leaves the field as it is.
void TCalcIconEdit::SetNewText(const QString& typed, bool repeat)
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    // A value the item would not take is not shown either: it would be dropped on leaving the field.
    if (!sw || !CanChooseValue()) return;
    const QStringList& translated = sw->GetTranslatedValueList();
    // For a single key the search is limited to the visible entries, if the list switch marks any
    // as visible. The current value and the hit are therefore translated between the two lists by
    // their text, not by their index.
    QStringList list = translated;
    if (const auto* ls = dynamic_cast<const TCalcListSwitch*>(sw);
        repeat && ls && ls->GetVisibleIndexes().any())
        list = ls->CreateVisibleValueList();
    // The current value's place in the list searched (the visible list need not hold it at its own index).
    const int current = FSwitchStatus >= 0 && FSwitchStatus < translated.size()
                            ? static_cast<int>(list.indexOf(translated[FSwitchStatus]))
                            : -1;
    int hit = -1;
    // If the current entry begins with the pressed letter, the search goes on from it and starts
    // over when nothing follows. Upper and lower case count as equal here. Otherwise it begins at
    // the start of the list.
    if (repeat && current >= 0 && !typed.isEmpty() && !list[current].isEmpty() &&
        list[current].at(0).toCaseFolded() == typed.at(0).toCaseFolded()) {
        hit = FindPrefix(typed, list, current);
        if (hit < 0) hit = FindPrefix(typed, list, -1);
    } else {
        hit = FindPrefix(typed, list, -1);
    }
    if (hit >= 0) {
        const QString value = list[hit];
        // The status is an index into the full list, so the place in the visible list must not be
        // stored.
        SetSwitchStatus(static_cast<int>(translated.indexOf(value)));
        setText(value);
        // The negative length selects backwards from the end and leaves the cursor behind the
        // typed part. With "St" typed and "Stahl" shown, the call is (5, -3): "ahl" is selected,
        // the cursor stands at 2, and the next key continues there.
        setSelection(static_cast<int>(value.size()), static_cast<int>(typed.size() - value.size()));
        FEditText = typed;
    } else if (typed.isEmpty()) {
        setText(QString());
        SetSwitchStatus(-1);
        FEditText.clear();
    }
}

void TCalcIconEdit::AddCaretChar()
{
    // With the whole text selected, the key just moves the cursor to the end and drops the
    // selection. The value is not looked up again.
    if (hasSelectedText() && selectedText() == text()) {
        setCursorPosition(static_cast<int>(text().size()));
        return;
    }
    // The start of the selection is the end of the typed part. With "St" typed in "Stahl" it is 2,
    // so the prefix grows to "Sta". At the end of the text the prefix is simply the whole text.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    SetNewText(text().left(caret + 1), false);
}

void TCalcIconEdit::DeleteCaretChar()
{
    QString prefix;
    // With everything selected, the whole text becomes the prefix. This first step takes away the
    // selection; the next one shortens the prefix.
    if (hasSelectedText() && selectedText() == text()) {
        prefix = text();
    } else {
        const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        int back = caret - 1;
        // A markup token goes as a whole, as it is drawn as one character.
        if (DrawsMarkup() && caret > 0) back = GreekBefore(text(), caret - 1);
        // At caret 0 the value of back is -1, and QString::left returns the whole string for a
        // negative length. The lower bound of 0 gives the empty prefix instead.
        prefix = text().left(std::max(0, back));
    }
    SetNewText(prefix, false);
}

void TCalcIconEdit::PasteIntoList()
{
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    SetNewText(text().left(caret) + QGuiApplication::clipboard()->text(), false);
}

// The three styles treat a key differently. esDropDownList looks up each character on its own,
// esDropDownListEdit lengthens or shortens a prefix that must match an entry, and the free style
// accepts any text and merely offers a completion.
void TCalcIconEdit::TypeIntoSwitch(QKeyEvent* e)
{
    const int key = e->key();
    const QChar ch = PrintableOf(e);
    if (FStyle == esDropDownList) {
        if (e->matches(QKeySequence::Paste)) return PasteIntoList();
        if (e->matches(QKeySequence::Cut)) return;
        if (!ch.isNull() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The link is put into edit mode before the text changes, so the new value counts as a
            // pending input.
            if (CalcLink()) CalcLink()->Edit();
            return SetNewText(QString(ch), true);
        }
        switch (key) {
        case Qt::Key_End:
            setCursorPosition(static_cast<int>(text().size()));
            return;
        case Qt::Key_Left:
            return DeleteCaretChar();
        case Qt::Key_Right:
            return AddCaretChar();
        case Qt::Key_Delete:
            if (hasSelectedText() && selectedText() == text()) SetNewText(QString(), false);
            return;
        case Qt::Key_Backspace:
            return;
        default:
            return TCalcEdit::keyPressEvent(e);
        }
    }
    if (FStyle == esDropDownListEdit && (key == Qt::Key_Backspace || !ch.isNull()) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (CalcLink()) CalcLink()->Edit();
        const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        if (key == Qt::Key_Backspace) {
            if (hasSelectedText() && selectedText() == text())
                SetNewText(QString(), false);
            else
                DeleteCaretChar();
            return;
        }
        // The selected rest is dropped and the character joins the typed part: "St" with "ahl"
        // selected and an "a" gives the prefix "Sta". A character that leads to no entry changes
        // nothing.
        return SetNewText(text().left(caret) + ch, false);
    }
    // Free typing with completion: the typed part is edited, never the completed rest.
    const bool navigation = IsNavigationKey(key);
    if (navigation) {
        // Moving the cursor accepts the completion, so from now on the whole text counts as typed.
        FEditText = text();
    } else if (key != Qt::Key_Delete && text() != FEditText) {
        // Before the base edit sees the key, the completion is taken back. If "St" was typed and
        // "Stahl" is shown, the field returns to "St" with the cursor at 2, and an "e" then gives
        // "Ste". The minimum keeps the cursor inside the shorter text.
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        setText(FEditText);
        setCursorPosition(std::min(start, static_cast<int>(FEditText.size())));
    }
    const QString before = text();
    TCalcEdit::keyPressEvent(e);
    // No completion after Delete, or the part just removed would be filled in again at once.
    if (navigation || key == Qt::Key_Delete) {
        FEditText = text();
        return;
    }
    // The key changed nothing, so there is nothing to complete.
    if (text() == before) return;
    const QString typed = text();
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    const int hit = sw && !typed.isEmpty() ? FindPrefix(typed, sw->GetTranslatedValueList(), -1) : -1;
    // Stored before the search is evaluated: a text that matches no entry remains as free input,
    // and the next key builds on it.
    FEditText = typed;
    if (hit < 0) return;
    const QString value = sw->GetTranslatedValueList()[hit];
    setText(value);
    SetSwitchStatus(hit);
    setSelection(static_cast<int>(value.size()), static_cast<int>(typed.size() - value.size()));
}

void TCalcIconEdit::CopyValueList()
{
    // Puts the full list on the clipboard, one value per line, and includes entries that a list
    // switch may be hiding.
    if (const TCustomCalcMultiSwitch* sw = CalcMultiSwitch())
        QGuiApplication::clipboard()->setText(sw->GetTranslatedValueList().join(QLatin1Char('\n')));
}

bool TCalcIconEdit::CommandKey(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_C && CalcMultiSwitch()) {
        CopyValueList();
        return true;
    }
    return false;
}

void TCalcIconEdit::keyPressEvent(QKeyEvent* e)
{
    // The order matters: commands come before typing, or a command key could be taken as input for
    // the switch. A read-only field skips the switch typing and leaves the key to the base edit.
    if (CommandKey(e)) {
        e->accept();
        return;
    }
    if (CalcMultiSwitch() && !PassesUnchanged(e) && !isReadOnly()) {
        TypeIntoSwitch(e);
        e->accept();
        return;
    }
    TCalcEdit::keyPressEvent(e);
}

void TCalcIconEdit::focusInEvent(QFocusEvent* e)
{
    TCalcEdit::focusInEvent(e);
    if (const TCalcItem* item = CalcItem()) {
        // Takes a fresh copy of the notes on entry. focusOutEvent compares the item with this copy
        // and writes it back if they differ.
        FNote = std::make_unique<QStringList>(item->NotesList());
        if (const TCustomCalcMultiSwitch* sw = CalcMultiSwitch()) FSwitchStatus = sw->GetSwitchStatus();
    }
    // At the start of an entry the whole text counts as typed, so the first key does not take back
    // a supposed completion.
    FEditText = text();
    if (FAutoSelect)
        selectAll();
    else
        deselect();
    RefreshInfoIcons();
}

void TCalcIconEdit::focusOutEvent(QFocusEvent* e)
{
    TCalcEdit::focusOutEvent(e);
    if (FNote)
        if (TCalcItem* item = CalcItem(); item && item->NotesList() != *FNote) TakeNote(*FNote);
    RefreshInfoIcons();
}

void TCalcIconEdit::mousePressEvent(QMouseEvent* e)
{
    // The pick-only style paints itself, so a repaint is requested after the base edit may have
    // moved cursor or selection.
    TCalcEdit::mousePressEvent(e);
    update();
}

void TCalcIconEdit::mouseReleaseEvent(QMouseEvent* e)
{
    TCalcEdit::mouseReleaseEvent(e);
    update();
}

void TCalcIconEdit::paintEvent(QPaintEvent* e)
{
    if (FStyle != esDropDownList) return TCalcEdit::paintEvent(e);
    // The pick-only style draws its own text (with caption markup) over the frame the platform draws.
    QPainter p(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    const QMargins m = textMargins();
    // The text margins hold the space for the icons. Without this step the text would run beneath
    // them.
    r = r.adjusted(m.left(), 0, -m.right(), 0);
    // Inside the list the focused field is not highlighted. The test goes by class name, so
    // renaming that class would silently change the drawing.
    const bool inList = parentWidget() && parentWidget()->inherits("TCalcEditList");
    const bool highlight = hasFocus() && !inList;
    QPalette pal = palette();
    if (highlight) p.fillRect(r, pal.color(QPalette::Highlight));
    p.setPen(pal.color(highlight ? QPalette::HighlightedText : QPalette::Text));
    p.setFont(font());
    if (DrawsMarkup())
        DrawFormatText(text(), p, r, false, 0, true);
    else
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- the menu and the commands

void TCalcIconEdit::UpdatePopup()
{
    // An earlier menu is hidden and deleted later, as the call may come from an icon or action
    // that is still being handled. The new menu then reflects the item, selection and clipboard at
    // this moment.
    if (FInhPopupMenu) {
        FInhPopupMenu->hide();
        FInhPopupMenu->deleteLater();
    }
    auto* menu = new TKelPopupMenu(this);
    FInhPopupMenu = menu;
    connect(menu, &QObject::destroyed, this, [this, menu] {
        // The old menu's destroyed signal comes after the pointer has been replaced and must not
        // clear the new one.
        if (FInhPopupMenu == menu) FInhPopupMenu = nullptr;
    });
    connect(menu, &QMenu::aboutToShow, this, [this] { DoPopup(); });
    auto add = [menu](const char* name, const QString& caption, const QKeySequence& key, auto handler) {
        auto* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(a, &QAction::triggered, menu, handler);
        return a;
    };
    TCalcItem* item = CalcItem();
    const bool canModify = item && item->GetCanModify();
    if (item && item->GetTroubleMaker()) {
        add("PopupToubleMaker1", Translate(QStringLiteral("Fehler anzeigen...")),
            QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ShowTroubleMaker(); });
        TWinControlList list;
        item->GetWinControlsOfTroubleMakers(list);
        if (!list.empty() && list.front().second != this && list.front().second != parent()) {
            add("PopupToubleMaker2", Translate(QStringLiteral("Zum naechsten Fehlerverursacher")),
                QKeySequence(), [this] { NextTroubleMaker(); });
            menu->addSeparator();
        }
    }
    // GetValueButtonInPopup is answered by the derived class: TCalcTextEdit says yes for a dialog
    // or for a switch with values whose drop-down is wanted.
    if (GetValueButtonInPopup() && canModify && !isReadOnly())
        add("PopupDialog", Translate(QStringLiteral("Werteauswahl")), QKeySequence(Qt::Key_F2),
            [this] { ValueButtonClick(); });
    if (item && item->GetInputState() == isCalculated && FGraphicEnabled)
        add("PopupGraphic", Translate(QStringLiteral("Grafik...")), QKeySequence(Qt::Key_F6),
            [this] { CalculatedClick(); });
    const QString restore = Translate(QStringLiteral("Ueberschriebenen Wert wiederherstellen"));
    if (item && item->GetOverruled() && canModify)
        add("PopupCalc", restore, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { CalcOverwrittenClick(); });
    if (item && item->GetModified() && canModify)
        add("PopupLook", restore, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { LookOverwrittenClick(); });
    if (menu->actions().size() > 1) menu->addSeparator();
    if (FWantNote) {
        add("PopupNote", Translate(QStringLiteral("Notiz bearbeiten")), QKeySequence(Qt::Key_F8),
            [this] { NoteClick(); });
        // Deleting is offered only while the note icon is visible, that is, while there is a note
        // to delete.
        if (FInfoIcons[iiNote] && FInfoIcons[iiNote]->Visible())
            add("PopupNoteClear", Translate(QStringLiteral("Notiz loeschen")), QKeySequence(),
                [this] { ClearNote(); });
    }
    if (FPopupMenu) {
        menu->addSeparator();
        for (QAction* source : FPopupMenu->actions()) {
            if (source->isSeparator()) {
                menu->addSeparator()->setVisible(source->isVisible());
                continue;
            }
            auto* a = menu->addAction(source->icon(), source->text());
            a->setObjectName(source->objectName());
            a->setShortcut(source->shortcut());
            a->setCheckable(source->isCheckable());
            a->setChecked(source->isChecked());
            a->setEnabled(source->isEnabled());
            a->setToolTip(source->toolTip());
            a->setVisible(source->isVisible());
            // The source action may disappear while the copy is still open; the guarded pointer
            // then turns the click into nothing.
            QPointer<QAction> src = source;
            connect(a, &QAction::triggered, menu, [src] {
                if (src) src->trigger();
            });
        }
    }
    menu->addSeparator();
    if (item)
        add("PopupESC", Translate(QStringLiteral("Rueckgaengig")), QKeySequence(Qt::Key_Escape), [this] {
            RestoreValue();
        })->setEnabled(text() != item->GetText());
    // Undo above is enabled only if the shown text differs from the item's. The editing entries
    // below follow selection, clipboard and write access.
    menu->addSeparator();
    const bool editable = canModify && !isReadOnly();
    add("PopupCut", Translate(QStringLiteral("Ausschneiden")), QKeySequence(), [this] {
        cut();
    })->setEnabled(hasSelectedText() && editable);
    add("PopupCopy", Translate(QStringLiteral("Kopieren")), QKeySequence(), [this] {
        copy();
    })->setEnabled(hasSelectedText());
    add("PopupPaste", Translate(QStringLiteral("Einfuegen")), QKeySequence(), [this] {
        paste();
    })->setEnabled(!QGuiApplication::clipboard()->text().isEmpty() && editable);
    add("PopupClear", Translate(QStringLiteral("Loeschen")), QKeySequence(), [this] {
        del();
    })->setEnabled(hasSelectedText() && editable);
    menu->addSeparator();
    add("PopupSelectAll", Translate(QStringLiteral("Alles markieren")), QKeySequence(), [this] {
        selectAll();
    })->setEnabled(selectedText().size() < text().size());
}

void TCalcIconEdit::DoPopup()
{
    // Runs when the menu is about to show. The field takes the focus, and the icons are told as
    // well.
    setFocus(Qt::PopupFocusReason);
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) icon->DoPopup();
}

void TCalcIconEdit::contextMenuEvent(QContextMenuEvent* event)
{
    UpdatePopup();
    FInhPopupMenu->popup(event->globalPos());
    event->accept();
}

void TCalcIconEdit::RestoreValue()
{
    // Resetting the link drops the pending input. The selection afterwards lets the next key
    // replace the text.
    if (CalcLink()) CalcLink()->Reset();
    selectAll();
}

void TCalcIconEdit::ValueButtonClick()
{
    // There is no general way to choose a value, so a class that can show the value icon has to
    // override this. The class name in the message tells which one did not.
    RaiseAbstract(QString::fromLatin1(metaObject()->className()), QStringLiteral("ValueButtonClick"));
}

void TCalcIconEdit::TakeNote(const QStringList& lines)
{
    // NoteClick, ClearNote and focusOutEvent all end here, so the field's copy, the item and the
    // icon stay in step. The copy is created on first use.
    if (!FNote) FNote = std::make_unique<QStringList>();
    *FNote = lines;
    if (TCalcItem* item = CalcItem()) AssignNotesQuietly(*item, *FNote, FAllowDataChange);
    RefreshInfoIcons();
}

void TCalcIconEdit::NoteClick()
{
    if (!CalcItem()) return;
    setFocus(Qt::OtherFocusReason);
    // The form can be destroyed while it runs. Text and result are used only if it still exists,
    // and deleting a null pointer does nothing.
    QPointer<TFormNote> form = new TFormNote(this);
    form->SetNoteStr(FNote ? FNote->join(QLatin1Char('\n')) : QString());
    const int result = form->Execute(this);
    if (form && result == QDialog::Accepted) {
        const QString text = form->NoteStr();
        // An empty text must give an empty list; split would return one empty line, and that would
        // count as a note.
        TakeNote(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    }
    delete form.data();
}

void TCalcIconEdit::ClearNote()
{
    setFocus(Qt::OtherFocusReason);
    // The question comes from three lines on. A note of one or two lines is deleted without
    // asking.
    if (FNote && FNote->size() > 2 &&
        KelMessageDlg(Translate(QStringLiteral("Moechten Sie die Notiz wirklich loeschen?")), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    TakeNote(QStringList());
}

void TCalcIconEdit::RestoredValue()
{
    setFocus(Qt::OtherFocusReason);
    // An item with notes opens them after a restore, since they may refer to the value that was
    // just given up.
    if (TCalcItem* item = CalcItem(); item && item->GetHasNotes()) NoteClick();
}

void TCalcIconEdit::LookOverwrittenClick()
{
    TCalcItem* item = CalcItem();
    if (!item) return;
    if (KelMessageDlg(Translate(QStringLiteral("Nachgeschlagenen Wert wiederherstellen?")), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    if (!isReadOnly()) item->SetModified(false);
    RestoredValue();
}

void TCalcIconEdit::CalcOverwrittenClick()
{
    TCalcItem* item = CalcItem();
    if (!item || isReadOnly()) return;
    if (KelMessageDlg(Translate(QStringLiteral("Berechneten Wert wiederherstellen?")), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    // The flag is reset before RestoredValue, so a note form opened there already stands beside
    // the restored value.
    item->SetOverruled(false);
    RestoredValue();
}

void TCalcIconEdit::CalculatedClick()
{
    auto* p = dynamic_cast<TCalcParameter*>(CalcItem());
    // Uses the same factory as the number fields. Without a factory, or for an item that is no
    // parameter, the click has no effect.
    ICalcEditChartFactory* charts = CalcEditChartFactory();
    if (!p || !charts) return;
    const tCalcMessageType t = p->GetTroubleType();
    if (t == cmCalculationError || t == cmOutOfBounds) return;
    charts->Show(window(), CalcLink() ? CalcLink()->GetCalcSource() : CalcSource(), p);
}

void TCalcIconEdit::ShowTroubleMaker()
{
    TCalcItem* item = CalcItem();
    if (!item) return;
    setFocus(Qt::OtherFocusReason);
    UiService().ProcessEvents();
    auto* form = new TFormTrouble(this);
    FFormTrouble = form;
    // The message container is set before the item, so the filter has messages to choose from. An
    // item without module shows the form without a container being set.
    if (ICalcModule* module = item->GetCalcModule())
        form->FilteredCalcMessager()->SetMessageContainer(module->GetCalcMessages());
    form->FilteredCalcMessager()->SetCalcItem(item);
    form->Execute(this);
}

void TCalcIconEdit::NextTroubleMaker()
{
    TCalcItem* item = CalcItem();
    if (!item) return;
    TWinControlList list;
    item->GetWinControlsOfTroubleMakers(list);
    if (list.empty()) return;
    // Goes to the first control in the list only; an entry that is no widget leaves the focus
    // unchanged.
    if (auto* w = qobject_cast<QWidget*>(list.front().second)) w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------------------
TCalcTextEdit::TCalcTextEdit(QWidget* parent) : TCalcIconEdit(parent) {}

TCalcTextEdit::~TCalcTextEdit()
{
    // Set here already, before the base destructor does it, because deleting the open list can
    // send focus and data events back to this field.
    FIconDestroying = true;
    delete FDropDown.data();
}

TFormDropDownList* TCalcTextEdit::FormDropDownList() const
{
    return qobject_cast<TFormDropDownList*>(FDropDown.data());
}

bool TCalcTextEdit::CanDropDown() const
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    return CalcInfoIcons().Contains(iiValue) && CalcSource() && sw && !sw->GetTranslatedValueList().isEmpty();
}

bool TCalcTextEdit::GetValueButtonInPopup() const
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    // A dialog is enough on its own. Without one, the entry needs a switch with values and a
    // wanted drop-down.
    return Dialog() || (sw && !sw->GetTranslatedValueList().isEmpty() && FWantDropDown);
}

bool TCalcTextEdit::ValueChanged() const
{
    // After a choice from the list the item already holds the new value, so the base comparison
    // finds no difference. While the form navigates, the text from focus-in serves as reference,
    // and the choice still counts as a change.
    return TCalcIconEdit::ValueChanged() || (FFormNavigating && text() != FOldText);
}

// Moves the value by step entries, backwards for a negative step. Nothing is changed, and no edit
// is opened, until a valid target is found.
void TCalcTextEdit::NextSwitchState(int step)
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    // A field whose value may not be changed (a size that comes with the valve chosen) keeps showing it.
    if (step == 0 || !sw || !CanChooseValue()) return;
    const QStringList& list = sw->GetTranslatedValueList();
    // An empty text that is the current entry itself (a list opening with a blank) steps on from there, or the
    // arrow could never leave the blank.
    const bool onBlankEntry = SwitchStatus() >= 0 && SwitchStatus() < list.size() && list[SwitchStatus()].isEmpty();
    int index;
    // A known status steps from its index. A text without status is placed by searching for the
    // entry that comes next. An empty field starts at the first entry going down and at the last
    // going up.
    if (!text().isEmpty() || onBlankEntry)
        index = SwitchStatus() >= 0 ? sw->GetNext(SwitchStatus(), step)
                                    : SearchMatch(text(), list, false, -1, soNext, nullptr, false);
    else
        index = step >= 1 ? sw->GetFirstIndex() : sw->GetLastIndex();
    // A target outside the switch's range or the list leaves the field as it is, so the step does
    // not wrap around at the ends.
    if (index < sw->GetFirstIndex() || index > sw->GetLastIndex() || index < 0 || index >= list.size())
        return;
    if (CalcLink()) CalcLink()->Edit();
    SetSwitchStatus(index);
    setText(list[index]);
    SetEditTextOf(list[index]);
}

bool TCalcTextEdit::CommandKey(QKeyEvent* e)
{
    // The base commands come first, so a key they use never reaches the ones below.
    if (TCalcIconEdit::CommandKey(e)) return true;
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = e->key();
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Down:
            NextSwitchState(1);
            selectAll();
            return true;
        case Qt::Key_Up:
            NextSwitchState(-1);
            selectAll();
            return true;
        case Qt::Key_PageDown:
            // A page is as long as the drop-down list: with a count of 8, Page Down moves on by 8
            // entries.
            NextSwitchState(FDropDownCount);
            selectAll();
            return true;
        case Qt::Key_PageUp:
            NextSwitchState(-FDropDownCount);
            selectAll();
            return true;
        case Qt::Key_F2:
        // A text field has no unit to choose: F3, the unit key of number fields, opens the selection too.
        case Qt::Key_F3:
            // The keys work only while the matching icon is visible, but count as used up in
            // either case, so they do not reach the text.
            if (GetInfoIcon(iiValue) && GetInfoIcon(iiValue)->Visible()) ValueButtonClick();
            return true;
        case Qt::Key_F6:
            if (GetInfoIcon(iiCalculated) && GetInfoIcon(iiCalculated)->Visible() && GraphicEnabled())
                CalculatedClick();
            return true;
        case Qt::Key_F8:
            NoteClick();
            return true;
        default:
            return false;
        }
    }
    if (mods == Qt::AltModifier &&
        (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        DoDropDown();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_E) {
        ShowTroubleMaker();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_R) {
        if (TCalcItem* item = CalcItem(); item && item->GetCanModify()) {
            // One press asks one question, with the calculated value first. An item with both
            // flags needs a second press for the looked-up value.
            if (item->GetOverruled())
                CalcOverwrittenClick();
            else if (item->GetModified())
                LookOverwrittenClick();
        }
        return true;
    }
    return false;
}

void TCalcTextEdit::mousePressEvent(QMouseEvent* e)
{
    // In the pick-only styles a click has no cursor to set and opens the list instead. The focus
    // is taken first, so the entry has begun before the list appears.
    if (e->button() == Qt::LeftButton && Style() != esDropDown) {
        setFocus(Qt::MouseFocusReason);
        DoDropDown();
        e->accept();
        return;
    }
    TCalcIconEdit::mousePressEvent(e);
}

void TCalcTextEdit::focusInEvent(QFocusEvent* e)
{
    TCalcIconEdit::focusInEvent(e);
    // Read after the base class has handled the focus, so it is the text as the entry starts with
    // it. ValueChanged compares against it.
    FOldText = text();
}

void TCalcTextEdit::focusOutEvent(QFocusEvent* e)
{
    // The drop-down takes the focus while it is open: the edit is still being edited.
    if (FDroppedDown) return;
    TCalcIconEdit::focusOutEvent(e);
}

void TCalcTextEdit::ValueButtonClick()
{
    if (!isEnabled()) return;
    setFocus(Qt::OtherFocusReason);
    TValueDialog* dialog = Dialog();
    // Without a dialog the list serves as value selection, so icon, menu entry and F2 work for
    // both kinds of field.
    if (!dialog) return DoDropDown();
    if (auto* calcDialog = qobject_cast<TCalcValueDialog*>(dialog); calcDialog && !calcDialog->CalcSource()) {
        KelMessageDlg(Translate(QStringLiteral("Schwerwiegender Fehler: ")) + QStringLiteral(": ") +
                          Translate(QStringLiteral("Der Auswahldialog ist nicht verfuegbar")),
                      mtError, MsgButtons({mbOK}), 0);
        return;
    }
    // Writes the pending input first, so the dialog starts from what the user sees in the field.
    if (CalcLink()) CalcLink()->UpdateData();
    dialog->Execute(this);
}

void TCalcTextEdit::DoDropDown()
{
    TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    // Each of these conditions alone keeps the list closed. The last one stops a second list from
    // opening over the first.
    if (!CalcSource() || !sw || !sw->GetCanModify() || isReadOnly() ||
        sw->GetTranslatedValueList().isEmpty() || !FWantDropDown || FDroppedDown)
        return;
    if (CalcLink()) CalcLink()->UpdateData();
    // A list from an earlier opening is deleted before the new one is made, so there is at most
    // one per field. On the first call the pointer is null and nothing happens.
    delete FDropDown.data();
    auto* form = new TFormDropDownList(this);
    FDropDown = form;
    form->setFont(font());
    form->SetDropDownCount(FDropDownCount);
    form->SetCalcSource(CalcLink() ? CalcLink()->GetCalcSource() : CalcSource());
    form->SetCalcMultiSwitchName(sw->GetName());
    form->OnClose = [this](TFormDropDownList* f) { FormDropDownListClose(f); };
    if (TCalcEditList* list = form->CalcEditList()) {
        // The edit inside the list takes over style, cursor, selection and colours, so it looks
        // like a continuation of this field. Its own context menu is switched off.
        list->SetStyle(Style());
        if (auto* edit = list->IconEdit()) {
            edit->SetWantPopup(false);
            edit->setCursorPosition(cursorPosition());
            if (hasSelectedText())
                edit->setSelection(selectionStart(), static_cast<int>(selectedText().size()));
            edit->SetFocusColors(FocusColors());
            edit->SetNormColors(NormColors());
        }
    }
    // Must be set before the list is shown: showing it takes the focus away, and focusOutEvent
    // tests this flag to keep the entry open.
    FDroppedDown = true;
    form->ShowOver(this);
}

void TCalcTextEdit::FormDropDownListClose(TFormDropDownList* form)
{
    QString newText;
    // The new value is taken only if the list was not left by Escape. An empty or unchanged value
    // writes nothing.
    if (FDroppedDown && form && !form->Escape()) {
        newText = form->NewValue();
        if (!newText.isEmpty() && newText != text()) {
            setText(newText);
            SetEditTextOf(newText);
            if (const TCustomCalcMultiSwitch* sw = CalcMultiSwitch())
                SetSwitchStatus(static_cast<int>(sw->GetTranslatedValueList().indexOf(newText)));
            // Comes after text, typed part and status have been set, because the link writes what
            // the field shows at this moment.
            if (CalcLink()) CalcLink()->UpdateData();
        }
    }
    // Reset before the form is closed and the focus set, so that focus events from here on are
    // handled normally again.
    FDroppedDown = false;
    // Closing the form may destroy the field as well. Nothing of the field may be used before this
    // pointer has been tested.
    QPointer<TCalcTextEdit> self = this;
    if (form) form->RequestClose();
    if (!self) return;
    setFocus(Qt::OtherFocusReason);
    if (form && !form->Escape() && !newText.isEmpty()) {
        if (IBaseFormNavigation* base = BaseFormOf(this)) {
            // Switches ValueChanged to the comparison with the text at focus-in for just as long
            // as the form moves on.
            FFormNavigating = true;
            // A choice by keyboard goes on to the next field; one by mouse stays here.
            if (!form->ClosedByMouse()) base->Navigate(this);
            FFormNavigating = false;
            return;
        }
    }
    // Reached after Escape, without a new value or in a window without navigation. The field stays
    // active with its text selected, so the next key replaces it.
    selectAll();
}
