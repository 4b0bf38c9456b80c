/*
 * Couples a line edit with a list box so that the text and the selected row follow each other. A
 * text change reaches EditTextChange through textChanged and moves the selection, keys reach
 * EditTextKeyDown through the event filter, and SelectItem writes the chosen row back into the
 * edit. FSearchLock stops such a write from starting another search. The edit is created in Setup,
 * after the list box, so many methods test FEdit first. A separate edit at the end filters typed
 * characters against an allowed set.
 */
#include "controls/ui/KelExtCtrls.h"

#include "foundation/decl/MxExceptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QVariant>

#include <algorithm>

namespace {

// Both names are looked up at run time, and the second must match the Q_PROPERTY of
// TEditForEditList. A misspelt name raises no error; property() just returns an invalid QVariant.
const char* const cKeyPreview = "KeyPreview";
const char* const cFormKeyPreview = "FormKeyPreview";

} // namespace

void TEditForEditList::focusInEvent(QFocusEvent* event)
{
    if (!FFormKeyPreview && window()) {
        FSavedKeyPreview = window()->property(cKeyPreview);
        // An invalid value means the window has no such property. Writing it anyway would add a
        // dynamic property to the window.
        if (FSavedKeyPreview.isValid()) window()->setProperty(cKeyPreview, false);
    }
    TKelEdit::focusInEvent(event);
}

void TEditForEditList::focusOutEvent(QFocusEvent* event)
{
    // A valid saved value marks that focusInEvent switched the preview off. Clearing it afterwards
    // keeps a second focus loss from writing an old value.
    if (!FFormKeyPreview && window() && FSavedKeyPreview.isValid()) {
        window()->setProperty(cKeyPreview, FSavedKeyPreview);
        FSavedKeyPreview = QVariant();
    }
    TKelEdit::focusOutEvent(event);
}

void TEditForEditList::resizeEvent(QResizeEvent* event)
{
    TKelEdit::resizeEvent(event);
    // OnSize leads to DoResize, which resizes this edit again. That ends by itself, since resizing
    // to the size already held sends no new event.
    if (OnSize) OnSize(this);
}

// A virtual call made during base construction can't reach a descendant's override. So Setup,
// which calls CreateEdit, runs here for this class and is left to the descendant with the other
// constructor.
TKelEditList::TKelEditList(QWidget* parent) : TKelEditList(parent, TDeferCreate{})
{
    Setup();
}

TKelEditList::TKelEditList(QWidget* parent, TDeferCreate) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    FListBox = new TListBoxForEditList(this);
    FListBox->setFocusPolicy(Qt::NoFocus);
    FListBox->SetIsFormatedListBox(false);
    FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // An item view receives its mouse events on the viewport, so a filter on the list box itself
    // would miss the moves.
    FListBox->viewport()->installEventFilter(this);
    connect(FListBox, &QListWidget::itemClicked, this, [this] {
        if (FSelectOnClick) SelectItem();
    });
    // A double click takes the item whatever FSelectOnClick says, then returns the focus to the
    // edit.
    connect(FListBox, &QListWidget::itemDoubleClicked, this, [this] {
        SelectItem();
        if (FEdit) FEdit->setFocus();
    });
}

TKelEditList::~TKelEditList() = default;

void TKelEditList::Setup()
{
    FEdit = CreateEdit();
    FEdit->installEventFilter(this);
    // FOnChange is tested at each change, so a handler may be set at any time. It also hears
    // changes made under FSearchLock, which only EditTextChange checks.
    connect(FEdit, &QLineEdit::textChanged, this, [this] {
        if (FOnChange)
            FOnChange();
        else
            EditTextChange();
    });
    setFocusProxy(FEdit);
    setFocusPolicy(Qt::NoFocus);
    DoResize();
}

// An override must return an edit, never null, because Setup uses the result at once.
// FormKeyPreview works only if that edit has the property too.
QLineEdit* TKelEditList::CreateEdit()
{
    auto* edit = new TEditForEditList(this);
    edit->move(0, 0);
    edit->OnSize = [this](TEditForEditList*) { DoResize(); };
    return edit;
}

// Lines are checked together: "ab" with "cd" is accepted, "ab" with "cb" is refused for the second
// b, and so is "aa" alone. On refusal the previous classes stay in force.
void TKelEditList::SetEquiClasses(const QStringList& value)
{
    QSet<QChar> seen;
    for (const QString& line : value)
        for (QChar c : line) {
            if (seen.contains(c)) return;
            seen.insert(c);
        }
    FEquiClasses = value;
}

void TKelEditList::SetIsFormated(bool value)
{
    if (FIsFormated == value) return;
    FIsFormated = value;
    FListBox->SetIsFormatedListBox(value);
}

QStringList TKelEditList::Items() const
{
    QStringList items;
    for (int i = 0; i < FListBox->count(); ++i) items << FListBox->item(i)->text();
    return items;
}

void TKelEditList::SetItems(const QStringList& items)
{
    FListBox->clear();
    FListBox->addItems(items);
    // SearchMatch passes FSorted on to the search, so new items have to be put in order here.
    if (FSorted) FListBox->sortItems();
}

bool TKelEditList::FormKeyPreview() const
{
    const QVariant v = FEdit ? FEdit->property(cFormKeyPreview) : QVariant();
    if (!v.isValid()) throw EMxInternal(objectName(), QStringLiteral("#EC001"));
    return v.toBool();
}

void TKelEditList::SetFormKeyPreview(bool value)
{
    // setProperty would silently create a dynamic property for an unknown name, so the declared
    // ones are checked first.
    if (!FEdit || FEdit->metaObject()->indexOfProperty(cFormKeyPreview) < 0)
        throw EMxInternal(objectName(), QStringLiteral("#002"));
    FEdit->setProperty(cFormKeyPreview, value);
}

void TKelEditList::SetSorted(bool value)
{
    // Switching sorting off leaves the rows as they are; the order before sorting isn't kept.
    FSorted = value;
    if (value) FListBox->sortItems();
}

void TKelEditList::SetSpace(int value)
{
    FSpace = value;
    DoResize();
}

void TKelEditList::SetStyle(TEEditListStyle value)
{
    if (FStyle == value) return;
    FStyle = value;
    StyleChanged();
}

QString TKelEditList::Text() const
{
    return FEdit ? FEdit->text() : QString();
}

void TKelEditList::SetText(const QString& text)
{
    // This goes through textChanged like typing does, so the list is searched for the new text.
    if (FEdit) FEdit->setText(text);
}

void TKelEditList::SetReadOnly(bool value)
{
    FReadOnly = value;
    if (FEdit) FEdit->setReadOnly(value);
}

int TKelEditList::Selection() const
{
    return FListBox->currentRow();
}

void TKelEditList::SetSelection(int index)
{
    // Callers pass -1 for "nothing found", and any other index out of range likewise clears the
    // selection.
    if (index < 0 || index >= FListBox->count()) {
        FListBox->setCurrentRow(-1);
        FListBox->clearSelection();
        return;
    }
    FListBox->setCurrentRow(index);
    FListBox->scrollToItem(FListBox->item(index));
}

// Counts whole rows, taking the height of row 0 for all: a viewport of 100 with rows of 16 gives
// 6. An empty list gives 0.
int TKelEditList::PageSize() const
{
    const int row = FListBox->count() > 0 ? FListBox->sizeHintForRow(0) : 0;
    return row > 0 ? FListBox->viewport()->height() / row : 0;
}

int TKelEditList::SearchMatch(const QString& text) const
{
    // Every line is a class of equal characters; the search's first line
    // would drop its characters instead, so it stays empty.
    QStringList classes;
    if (!FEquiClasses.isEmpty()) classes << QString() << FEquiClasses;
    // The leading :: reaches the free search function instead of this method.
    return ::SearchMatch(text, Items(), FSorted, -1, FSearchOptions, classes.isEmpty() ? nullptr : &classes,
                         FCaseSensitive);
}

// setReadOnly on the edit stops only the user's input, so FReadOnly is tested here as well. The
// lock keeps the chosen row selected, where a new search could land on another one. Selecting the
// text lets the next typed character replace it.
void TKelEditList::SelectItem()
{
    const int s = Selection();
    if (s < 0 || FReadOnly || !FEdit) return;
    FSearchLock = true;
    FEdit->setText(FListBox->item(s)->text());
    FEdit->selectAll();
    FSearchLock = false;
}

void TKelEditList::StyleChanged()
{
    if (!FEdit) return;
    switch (FStyle) {
    case esDropDown:
        FEdit->unsetCursor();
        FListBox->unsetCursor();
        break;
    case esDropDownList:
        FEdit->setCursor(Qt::ArrowCursor);
        FListBox->setCursor(Qt::ArrowCursor);
        break;
    case esDropDownListEdit: break;
    }
}

// setText moves the cursor to the end, so the caret has to be set after it.
void TKelEditList::SetEditTextLocked(const QString& text, int caret)
{
    FSearchLock = true;
    FEdit->setText(text);
    FEdit->setCursorPosition(caret);
    FSearchLock = false;
}

void TKelEditList::EditTextChange()
{
    // Without this test the corrections written below would start the search again.
    if (FSearchLock || !FEdit) return;
    const QString text = FEdit->text();
    const int i = SearchMatch(text);
    if (FFreeInput) {
        FLastInput = text;
        SetSelection(i);
    } else if (i >= 0) {
        // The typed text takes the item's letter case.
        SetEditTextLocked(FListBox->item(i)->text().left(text.size()), FEdit->cursorPosition());
        FLastInput = FEdit->text();
        SetSelection(i);
    } else if (!text.isEmpty()) {
        // Without free input a text that matches nothing is undone. FLastCurPos was recorded by
        // eventFilter before the edit handled the key, so the caret returns to where it stood.
        SetEditTextLocked(FLastInput, FLastCurPos);
    } else {
        FLastInput.clear();
        SetSelection(-1);
    }
}

// A selection of -1 means no row, and the walk then starts from the row matching the text, or from
// an end of the list. At the first or last row it stays put. In an empty list the walked index is
// -1, which SetSelection takes as none.
bool TKelEditList::EditTextKeyDown(QKeyEvent* event)
{
    const int n = FListBox->count();
    int s = Selection();
    const auto walked = [this](int index) {
        SetSelection(index);
        FEdit->setFocus();
        if (FSelectOnWalk) SelectItem();
        return true;
    };
    switch (event->key()) {
    case Qt::Key_Up:
        if (s > 0) s -= 1;
        if (s == -1) s = SearchMatch(FEdit->text());
        if (s == -1) s = n - 1;
        return walked(s);
    case Qt::Key_Down:
        if (s == -1 && n > 0) {
            s = SearchMatch(FEdit->text());
            if (s == -1) s = 0;
        } else if (s < n - 1) {
            s += 1;
        }
        return walked(s);
    case Qt::Key_PageDown:
        if (s == -1 && n > 0)
            s = 0;
        else
            s = std::min(s + PageSize(), n - 1);
        return walked(s);
    case Qt::Key_PageUp:
        s = s != -1 ? std::max(s - PageSize(), 0) : n - 1;
        return walked(s);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With both FSelectOnReturn and FTabOnReturn set, the first Enter takes a differing item
        // and the next one, the texts now being equal, moves on.
        if (s >= 0 && FEdit->text() != FListBox->item(s)->text() && FSelectOnReturn) {
            SelectItem();
        } else if (!FTabOnReturn) {
            SelectItem();
        } else {
            // Moved on later, as a Tab would, once this key is done.
            QCoreApplication::postEvent(FEdit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        }
        return true;
    default: return false;
    }
}

// With a height of 200, an edit of 24 and a space of 1, the list starts at 25 and is 175 high. A
// control too low for both leaves the list a height of 0.
void TKelEditList::DoResize()
{
    if (!FEdit) return;
    FEdit->resize(width(), FEdit->sizeHint().height());
    const int top = FEdit->height() + FSpace;
    FListBox->setGeometry(0, top, width(), std::max(height() - top, 0));
}

// Compares whole texts without regard to case, unlike the search while typing. The first of
// several equal items wins, and no match clears the selection.
void TKelEditList::SyncSelectionToText()
{
    const QStringList items = Items();
    int found = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(Text(), Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    SetSelection(found);
}

bool TKelEditList::eventFilter(QObject* watched, QEvent* event)
{
    if (FEdit && watched == FEdit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Tab stays with Qt so that the focus can move, including the Tab posted by
            // EditTextKeyDown.
            if (key->key() == Qt::Key_Tab) break;
            const bool consumed = EditTextKeyDown(key);
            // A typed character replaces the selected text, so the start of the selection is the
            // place to come back to.
            FLastCurPos = FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
            if (consumed) return true;
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: SyncSelectionToText(); break;
        default: break;
        }
    } else if (watched == FListBox->viewport() && event->type() == QEvent::MouseMove && FWalkOnMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = FListBox->itemAt(move->position().toPoint());
        // Moving over the empty area below the rows clears the selection.
        SetSelection(item ? FListBox->row(item) : -1);
    }
    return QFrame::eventFilter(watched, event);
}

void TKelEditList::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    DoResize();
}

TKelFilteredEdit::TKelFilteredEdit(QWidget* parent) : QLineEdit(parent), FAllowed(DefaultAllowed()) {}

QString TKelFilteredEdit::DefaultAllowed()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789") +
           QString::fromUtf8("\xC3\xB6\xC3\xA4\xC3\xBC\xC3\x96\xC3\x84\xC3\x9C\xC3\x9F") +
           QStringLiteral(",.-;:_#'+*!\"") + QString::fromUtf8("\xC2\xA7") + QStringLiteral("$%&/()=?{[]}\\");
}

// A refused key returns before the base class sees it, so the text stays unchanged. The keypad
// modifier is masked out so that digits from the number pad are filtered like the others.
void TKelFilteredEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    FKeyOK = mods != Qt::NoModifier && mods != Qt::ShiftModifier;
    const QString text = event->text();
    // Keys such as Backspace or the arrows carry no printable character and skip both checks.
    const bool isChar = text.size() == 1 && text.front().isPrint();
    if (!FKeyOK && isChar) {
        const QChar c = text.front();
        if (!FAllowed.contains(c)) {
            FKeyOK = false;
            return;
        }
        // At full length a key is still taken when text is selected, because it replaces that
        // text: 5 characters with 2 selected become 4.
        if (FMaxLength > 0 && this->text().size() >= FMaxLength && !hasSelectedText()) {
            FKeyOK = false;
            return;
        }
    }
    FKeyOK = false;
    QLineEdit::keyPressEvent(event);
}
