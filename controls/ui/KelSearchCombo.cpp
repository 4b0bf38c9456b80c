/*
 * Runs a tool-bar combo box that narrows its list while the user types. An edit goes from the line
 * edit to TextEdited, which turns a text that is not an entry into the filter; SetFilter then has
 * the owner rebuild the entries between closing and reopening the list. The delegate reads the
 * current filter from the combo whenever it draws or measures, so new filter words need no
 * separate hand-over. Rebuilding must keep the typed text and cursor, which the combo box would
 * otherwise lose.
 */
#include "controls/ui/KelSearchCombo.h"

#include "controls/ui/DataModuleImages.h"
#include "controls/ui/GreekDraw.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>

TdxBarSearchComboControl::TdxBarSearchComboControl(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Pressing Enter must not add the typed text to the entries.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    setMinimumContentsLength(16);
}

TSearchComboDelegate::TSearchComboDelegate(TdxBarSearchCombo* combo, QObject* parent)
    : QStyledItemDelegate(parent), FCombo(combo)
{}

namespace {

QFont BoldOf(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

void TSearchComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
    painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    painter->setFont(option.font);
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    const QRect textRect = option.rect.adjusted(2, 0, 0, 0);
    // The filter and the bold font go together here and in sizeHint, so that the measured width
    // allows for the wider bold words.
    ExtDrawFormatText(text, *painter, textRect, false, gaLeft, true, FCombo->Filter(), BoldOf(option.font));
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.palette = pal;
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
    }
    painter->restore();
}

QSize TSearchComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QSize extent = GetExtGreekTextExtent(text, option.font, FCombo->Filter(), BoldOf(option.font));
    // The 3 extra pixels hold the left indent of 2 used by paint and one spare. The height comes
    // from the plain font alone: 14 gives 16.
    return QSize(extent.width() + 3, QFontMetrics(option.font).height() + 2);
}

TdxBarSearchCombo::TdxBarSearchCombo(QObject* parent) : QWidgetAction(parent)
{
    FControl = new TdxBarSearchComboControl;
    FControl->setItemDelegate(new TSearchComboDelegate(this, FControl));
    setDefaultWidget(FControl);
    if (DataModuleImages()) {
        const QImage glyph = DataModuleImages()->Bitmap(QStringLiteral("DXBARSEARCHCOMBO"));
        if (!glyph.isNull()) setIcon(QIcon(QPixmap::fromImage(glyph)));
    }
    CreateItemsList();
    FControl->setCurrentIndex(FControl->count() > 0 ? 0 : -1);
    // textEdited fires for user input only, so texts set by code do not change the filter. The
    // line edit already exists because the control makes itself editable in its constructor.
    connect(FControl->lineEdit(), &QLineEdit::textEdited, this, &TdxBarSearchCombo::TextEdited);
}

// The control belongs to the action (setDefaultWidget); Qt deletes it with the action.
TdxBarSearchCombo::~TdxBarSearchCombo() = default;

void TdxBarSearchCombo::SetEntries(const QStringList& entries)
{
    FEntries = entries;
    RefreshItemsList();
}

void TdxBarSearchCombo::CreateItemsList()
{
    RefreshItemsList();
}

void TdxBarSearchCombo::RefreshItemsList()
{
    // Rebuilding the items must not touch what the user is typing.
    QLineEdit* edit = FControl->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    FRefreshing = true;
    {
        // Clearing, filling and deselecting each change the current index or the edit text;
        // listeners of the combo box hear none of it.
        const QSignalBlocker block(FControl);
        FControl->clear();
        FControl->addItems(FEntries);
        FControl->setCurrentIndex(-1);
    }
    edit->setText(text);
    // After setText, which moves the cursor to the end.
    edit->setCursorPosition(cursor);
    FRefreshing = false;
}

void TdxBarSearchCombo::SetFilter(const QString& filter)
{
    // Stored before the handler runs, so the handler can read the new Filter(). Without a handler
    // the filter is kept and the list is left as it is.
    FFilter = filter;
    if (!OnRebuildItemList) return;
    FControl->hidePopup();
    OnRebuildItemList(this);
    FControl->showPopup();
}

void TdxBarSearchCombo::SetShowEditor(bool value)
{
    FShowEditor = value;
}

QString TdxBarSearchCombo::Text() const
{
    return FControl->currentText();
}

void TdxBarSearchCombo::SetText(const QString& text)
{
    FControl->setEditText(text);
}

void TdxBarSearchCombo::TextEdited(const QString& text)
{
    // Changes made by RefreshItemsList are not typing.
    if (FRefreshing) return;
    // An entry was picked earlier and is now being edited. Deselecting it clears the line edit, so
    // text and cursor are put back afterwards.
    if (FControl->currentIndex() != -1) {
        QLineEdit* edit = FControl->lineEdit();
        const int cursor = edit->cursorPosition();
        const QSignalBlocker block(FControl);
        FControl->setCurrentIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
    // The comparison is exact and case-sensitive. With the entry "Alpha", typing "Alp" makes "Alp"
    // the filter, while the complete "Alpha" leaves the filter unchanged.
    if (!FEntries.contains(text)) SetFilter(text);
}
