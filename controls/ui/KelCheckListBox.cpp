/*
 * Implements two check lists on top of QListWidget, each painted through its own delegate. The
 * plain list keeps its ticks as Qt check states and uses FSetting to tell changes made by code
 * from changes made by the user. The extended list keeps a shared wrapper per item in a private
 * data role; the read methods look it up without creating one. A click in the check column or a
 * space goes to Toggle and on to SetState, which writes the wrapper, redraws and calls OnCheck. Qt
 * does not notice a change inside a wrapper, so the writing code must request the repaint.
 */
#include "controls/ui/KelCheckListBox.h"

#include "controls/ui/GreekDraw.h"
#include "foundation/decl/MxExceptions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

// Lets a QVariant carry the shared pointer, which the item data role below depends on.
Q_DECLARE_METATYPE(std::shared_ptr<TExtListBoxDataWrapper>)

namespace {

// Lies above Qt::UserRole, so it cannot collide with the roles Qt itself reads, such as text or
// check state.
constexpr int cWrapperRole = Qt::UserRole + 70;

// Runs the hook before Qt draws the item.
class TCheckListDelegate : public QStyledItemDelegate
{
public:
    explicit TCheckListDelegate(TKelCheckListBox* list) : QStyledItemDelegate(list), FList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The hook may change the painter freely: save and restore keep its font and pen from
        // leaking into the next item.
        painter->save();
        if (FList->OnBeforeDraw) FList->OnBeforeDraw(FList, index.row(), *painter, option);
        QStyleOptionViewItem opt = option;
        // The base class draws with the font in the option, not the painter's, so a font set by
        // the hook takes effect only through this copy.
        opt.font = painter->font();
        QStyledItemDelegate::paint(painter, opt, index);
        painter->restore();
    }

private:
    TKelCheckListBox* FList;
};

// Never returns, so callers may use the item pointer right after their null check.
[[noreturn]] void ListIndexError(int index)
{
    throw EMxException(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
}

} // namespace

TKelCheckListBox::TKelCheckListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TCheckListDelegate(this));
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
    // Qt emits itemChanged for each change of an item's data or flags, whoever made it. FSetting
    // is true while the setters below run, which leaves the user's clicks to reach OnClickCheck.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!FSetting && OnClickCheck) OnClickCheck(this, row(item));
    });
}

int TKelCheckListBox::AddItem(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    FSetting = true;
    item->setCheckState(Qt::Unchecked);
    addItem(item);
    FSetting = false;
    return count() - 1;
}

// An index outside the list gives a null item and reads as unchecked.
bool TKelCheckListBox::Checked(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TKelCheckListBox::SetChecked(int index, bool value)
{
    QListWidgetItem* it = item(index);
    if (!it) return;
    FSetting = true;
    it->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    FSetting = false;
}

bool TKelCheckListBox::ItemEnabled(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && (it->flags() & Qt::ItemIsEnabled);
}

// Changing the flags also emits itemChanged, so without FSetting enabling an item would be
// reported as a click on its check box.
void TKelCheckListBox::SetItemEnabled(int index, bool value)
{
    QListWidgetItem* it = item(index);
    if (!it) return;
    FSetting = true;
    // Changes the one flag bit and keeps the others, so the item stays selectable and checkable.
    it->setFlags(value ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
    FSetting = false;
}

void TKelCheckListBox::UnCheckAll()
{
    for (int i = 0; i < count(); ++i) SetChecked(i, false);
}

TExtCheckListDelegate::TExtCheckListDelegate(TKelExtCheckListBox* list)
    : QStyledItemDelegate(list), FList(list)
{}

// Draws in a fixed order: font and pen, hook, glyph, text background, text. The hook runs after
// the defaults are set and can override them, but whatever it paints inside the text area is
// covered by the later fill.
void TExtCheckListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const int i = index.row();
    const bool headline = FList->IsHeadline(i);
    painter->save();
    QFont font = option.font;
    if (headline) font.setBold(true);
    painter->setFont(font);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    QString text = index.data(Qt::DisplayRole).toString();
    if (FList->OnBeforeDraw) FList->OnBeforeDraw(FList, i, text, *painter, option);

    QRect r = option.rect;
    if (!headline) {
        const bool enabled = FList->isEnabled() && FList->ItemEnabled(i);
        const QRect g = FList->GlyphRect(option.rect);
        const TCheckBoxState state = FList->State(i);
        QStyleOptionButton glyph;
        glyph.rect = g;
        glyph.palette = pal;
        glyph.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        glyph.state |= state == cbChecked ? QStyle::State_On
                                          : (state == cbGrayed ? QStyle::State_NoChange : QStyle::State_Off);
        QStyle* style = FList->style();
        const QColor shadow = pal.color(QPalette::Dark);
        if (!FList->Flat()) {
            style->drawPrimitive(FList->IsRadio() ? QStyle::PE_IndicatorRadioButton
                                                  : QStyle::PE_IndicatorCheckBox,
                                 &glyph, painter, FList);
        } else if (!FList->IsRadio()) {
            // The clip cuts off the frame the style draws and keeps the inside with its tick. For
            // the 13 pixel glyph, pixels 2 to 10 remain, and the thin frame drawn next runs along
            // pixels 1 and 11, just around them.
            painter->save();
            painter->setClipRect(g.adjusted(2, 2, -2, -2));
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &glyph, painter, FList);
            painter->restore();
            painter->save();
            painter->setPen(shadow);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(g.left() + 1, g.top() + 1, g.width() - 3, g.height() - 3));
            painter->restore();
        } else {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(shadow);
            painter->setBrush(pal.base());
            painter->drawEllipse(QRect(g.left() + 2, g.top() + 2, g.width() - 4, g.height() - 4));
            // A grey state gets no dot here, so in a flat radio glyph it looks like unchecked.
            if (state == cbChecked) {
                painter->setPen(Qt::black);
                painter->setBrush(Qt::black);
                painter->drawEllipse(QRect(g.left() + 5, g.top() + 5, g.width() - 10, g.height() - 10));
            }
            painter->restore();
        }
        // Comes after the hook, so the disabled text colour wins over a pen the hook has set.
        if (!enabled) painter->setPen(pal.color(QPalette::Disabled, QPalette::Text));
        // Moves the left edge and keeps the right one. The highlight therefore starts beside the
        // check column, while a headline is filled over its full width.
        r.setLeft(r.left() + TKelExtCheckListBox::CheckColumnWidth());
    }
    painter->fillRect(r, selected ? pal.highlight() : pal.base());
    if (FList->IsFormatedListBox()) {
        DrawFormatText(text, *painter, r.adjusted(2, 0, 0, 0), false, gaLeft, false);
    } else {
        // Only the markup drawing shows a text changed by the hook.
        painter->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

// Must agree with paint: 15 pixels of check column plus the 2 pixel text indent, so a text 40 wide
// asks for 57. Headlines are measured in bold because they are drawn so. Changes made by the hook
// are not measured.
QSize TExtCheckListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    if (FList->IsHeadline(index.row())) font.setBold(true);
    if (FList->IsFormatedListBox()) {
        const QSize extent = GetFormatTextExtent(text, font);
        return QSize(extent.width() + TKelExtCheckListBox::CheckColumnWidth() + 2, extent.height());
    }
    // The height comes from a sample with a tall letter and a descender, not from the item's text,
    // so an empty text still gets a full row.
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(text) + TKelExtCheckListBox::CheckColumnWidth() + 2,
                 fm.boundingRect(QStringLiteral("Wg")).height());
}

TKelExtCheckListBox::TKelExtCheckListBox(QWidget* parent) : TKelCustomListBox(parent)
{
    setItemDelegate(new TExtCheckListDelegate(this));
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

int TKelExtCheckListBox::AddItem(const QString& text)
{
    addItem(text);
    return count() - 1;
}

// The two modes measure texts differently, so the rows need a new layout and not just a repaint.
void TKelExtCheckListBox::SetIsFormatedListBox(bool value)
{
    FIsFormatedListBox = value;
    doItemsLayout();
    viewport()->update();
}

const TExtListBoxDataWrapper* TKelExtCheckListBox::FindWrapper(int index) const
{
    const QListWidgetItem* it = item(index);
    if (!it) return nullptr;
    // The temporary shared pointer ends here, but the item's data holds another share, so the raw
    // pointer stays valid as long as the item keeps its wrapper. With nothing stored the result is
    // null.
    return it->data(cWrapperRole).value<std::shared_ptr<TExtListBoxDataWrapper>>().get();
}

bool TKelExtCheckListBox::HasWrapper(int index) const
{
    return FindWrapper(index) != nullptr;
}

// Writing through the returned reference neither repaints the item nor calls OnCheck. The
// reference must not outlive the item.
TExtListBoxDataWrapper& TKelExtCheckListBox::Wrapper(int index)
{
    QListWidgetItem* it = item(index);
    if (!it) ListIndexError(index);
    auto wrapper = it->data(cWrapperRole).value<std::shared_ptr<TExtListBoxDataWrapper>>();
    if (!wrapper) {
        // The item holds the wrapper, so deleting the item frees it.
        wrapper = std::make_shared<TExtListBoxDataWrapper>();
        it->setData(cWrapperRole, QVariant::fromValue(wrapper));
    }
    return *wrapper;
}

TCheckBoxState TKelExtCheckListBox::State(int index) const
{
    const TExtListBoxDataWrapper* w = FindWrapper(index);
    return w ? w->State() : cbUnchecked;
}

bool TKelExtCheckListBox::ItemEnabled(int index) const
{
    const TExtListBoxDataWrapper* w = FindWrapper(index);
    return !w || !w->Disabled();
}

bool TKelExtCheckListBox::IsHeadline(int index) const
{
    const TExtListBoxDataWrapper* w = FindWrapper(index);
    return w && w->IsHeadline();
}

// Tells two cases apart: a missing item raises the error, while an existing item without a wrapper
// gives 0 and stays without one.
int TKelExtCheckListBox::ItemData(int index) const
{
    if (!item(index)) ListIndexError(index);
    const TExtListBoxDataWrapper* w = FindWrapper(index);
    return w ? w->Data() : 0;
}

void TKelExtCheckListBox::SetItemData(int index, int value)
{
    Wrapper(index).SetData(value);
}

int TKelExtCheckListBox::CheckedItemIndex() const
{
    if (!FIsRadio) return -1;
    for (int i = 0; i < count(); ++i)
        if (Checked(i)) return i;
    return -1;
}

void TKelExtCheckListBox::RedrawItem(int index)
{
    if (QListWidgetItem* it = item(index)) viewport()->update(visualItemRect(it));
}

// Brings the whole list to the radio state: index gets value, all others become unchecked. OnCheck
// is not called.
void TKelExtCheckListBox::SetRadio(int index, bool value)
{
    for (int j = 0; j < count(); ++j) {
        const bool want = j == index && value;
        // Grey also counts as not checked, so comparing Checked alone would leave a grey item
        // grey. With states checked, unchecked, grey and index 1 to be checked, all three are
        // written. Items already right are skipped and get no needless wrapper.
        if (Checked(j) == want && (want || State(j) == cbUnchecked)) continue;
        Wrapper(j).SetChecked(want);
        RedrawItem(j);
    }
}

void TKelExtCheckListBox::SetChecked(int index, bool value)
{
    if (!item(index) || Checked(index) == value) return;
    if (FIsRadio) {
        // Unchecking the checked item would leave none, so it is ignored unless that is allowed.
        // Checking another item is the way to move the mark.
        if (!value && !FAllowAllUnselected) return;
        SetRadio(index, value);
        return;
    }
    Wrapper(index).SetChecked(value);
    RedrawItem(index);
    if (OnCheck) OnCheck(this, index, value);
}

// Radio mode has no grey: where an empty choice is allowed, grey clears the list like unchecked.
// Outside radio mode grey is stored and drawn, but OnCheck stays silent because it can report just
// true or false.
void TKelExtCheckListBox::SetState(int index, TCheckBoxState value)
{
    if (!item(index) || State(index) == value) return;
    if (FIsRadio) {
        if (value != cbChecked && !FAllowAllUnselected) return;
        SetRadio(index, value == cbChecked);
        return;
    }
    Wrapper(index).SetState(value);
    RedrawItem(index);
    if (value == cbUnchecked && OnCheck) OnCheck(this, index, false);
    if (value == cbChecked && OnCheck) OnCheck(this, index, true);
}

void TKelExtCheckListBox::Toggle(int index)
{
    // A headline has no check box: a click on it must not change the checked item.
    if (!item(index) || !ItemEnabled(index) || IsHeadline(index)) return;
    // With AllowGrayed the cycle is unchecked, grey, checked, unchecked; without it, or in radio
    // mode, grey is left out.
    switch (State(index)) {
    case cbUnchecked:
        SetState(index, FAllowGrayed && !FIsRadio ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(index, cbUnchecked);
        break;
    case cbGrayed:
        SetState(index, cbChecked);
        break;
    }
    // Reports the click, not a change: it also runs when radio mode refused to uncheck the item.
    if (OnClickCheck) OnClickCheck(this);
}

void TKelExtCheckListBox::SetIsRadio(bool value)
{
    if (FIsRadio == value) return;
    FIsRadio = value;
    if (!value) return;
    const int selected = currentRow();
    // Entering radio mode keeps a check just on the current row. With rows 0 and 2 checked and row
    // 2 current, row 0 is cleared; with row 1 current both are cleared and nothing is checked.
    // OnCheck is not called.
    const int keep = selected >= 0 && Checked(selected) ? selected : -1;
    for (int j = 0; j < count(); ++j)
        if (j != keep && State(j) != cbUnchecked) Wrapper(j).SetState(cbUnchecked);
    viewport()->update();
}

void TKelExtCheckListBox::SetFlat(bool value)
{
    if (FFlat == value) return;
    FFlat = value;
    viewport()->update();
}

// Centres the glyph in its column and row: in a row 21 pixels high it sits 1 pixel from the left
// and 4 from the top.
QRect TKelExtCheckListBox::GlyphRect(const QRect& itemRect) const
{
    const QSize g = GlyphSize();
    const int left = itemRect.left() + (CheckColumnWidth() - g.width()) / 2;
    const int top = itemRect.top() + (itemRect.height() - g.height()) / 2;
    return QRect(QPoint(left, top), g);
}

void TKelExtCheckListBox::mousePressEvent(QMouseEvent* event)
{
    // The base class handles the press first, so the item is looked up in the list as any OnChange
    // handler has left it.
    TKelCustomListBox::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    QListWidgetItem* it = itemAt(pos);
    if (!it) return;
    const int index = row(it);
    // Measured from the item's own left edge, which moves when the list is scrolled sideways. The
    // whole column, offsets 0 to 14, reacts and not just the glyph.
    if (ItemEnabled(index) && pos.x() - visualItemRect(it).left() < CheckColumnWidth()) Toggle(index);
}

void TKelExtCheckListBox::keyPressEvent(QKeyEvent* event)
{
    TKelCustomListBox::keyPressEvent(event);
    // Without a current row the index is -1, which Toggle ignores.
    if (event->key() == Qt::Key_Space || event->text() == QStringLiteral(" ")) Toggle(currentRow());
}
