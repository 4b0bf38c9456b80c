/*
 * Implements a tree whose nodes carry a three-state check box with hover and pressed looks. One
 * number per node, 3 * drawing state + check state, holds both and is also the index of the
 * picture the delegate draws. Mouse events change the drawing part, and a press and release on the
 * same box toggles the check part. SetChecked then passes the new state down to all descendants
 * and works out the ancestors again. RefreshStateImages must add its pictures in the order of that
 * number.
 */
#include "controls/ui/KelCheckTreeList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int cStateSize = 16;
constexpr int cStateGap = 2;

// Draws the node's state picture left of its text.
class TCheckNodeDelegate : public QStyledItemDelegate
{
public:
    TCheckNodeDelegate(TcxCheckTreeList* tree) : QStyledItemDelegate(tree), FTree(tree) {}

    // The base class draws the node 18 pixels further right, and the picture goes into the strip
    // left free. CheckBoxRect repeats this placement for the mouse, so the two must change
    // together.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem rest = option;
        rest.rect.setLeft(option.rect.left() + cStateSize + cStateGap);
        QStyledItemDelegate::paint(painter, rest, index);
        const int state = index.data(TcxCheckTreeList::StateIndexRole).toInt();
        const QPixmap picture = FTree->StateImages().Image(state);
        const int top = option.rect.top() + (option.rect.height() - cStateSize) / 2;
        if (!picture.isNull()) painter->drawPixmap(option.rect.left(), top, picture);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(size.width() + cStateSize + cStateGap);
        // Leaves at least one pixel above and below the picture when the font is small.
        size.setHeight(qMax(size.height(), cStateSize + 2));
        return size;
    }

private:
    TcxCheckTreeList* FTree;
};

QPixmap WhiteTransparent(const QImage& picture)
{
    // The loop reads each pixel as a 32-bit QRgb, so the image must have this format first.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask ignores alpha. White anywhere in the picture turns transparent, inside the box
        // as well as around it.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu) line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

} // namespace

TcxCheckTreeList::TcxCheckTreeList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    // Without tracking, Qt sends move events just while a button is held, and the hover look would
    // not appear.
    setMouseTracking(true);
    setItemDelegate(new TCheckNodeDelegate(this));
    RefreshStateImages();
    // Both pointers refer to nodes owned by the tree. They are dropped before nodes go away, so
    // later mouse events do not touch a deleted node.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] {
        FCheckHover = nullptr;
        FCheckPressed = nullptr;
    });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        FCheckHover = nullptr;
        FCheckPressed = nullptr;
    });
}

// The look is read once per call, so a change of style shows after the next call.
void TcxCheckTreeList::RefreshStateImages()
{
    FStateImages.Clear();
    const QSize size = FStateImages.Size();
    const bool classic = MxStyle()->WantDevavu6Style();
    // The check state is the inner loop, giving three pictures per drawing state in the order
    // StateIndex counts. This relies on both enums counting up from 0: drawing state 1 with check
    // state 2 is picture 5.
    for (int drawing = dcsNormal; drawing <= dcsDisabled; ++drawing)
        for (int check = cbUnchecked; check <= cbGrayed; ++check) {
            if (classic) {
                // The classic look knows only two pictures: grey shows as unchecked.
                QPixmap picture(size);
                picture.fill(Qt::transparent);
                const QPixmap source =
                    DataModuleImages()
                        ? DataModuleImages()->ImageListInfoIcon.Image(check == cbChecked ? 10 : 5)
                        : QPixmap();
                // Without a source picture an empty one is still added, since a gap would shift
                // all later indexes.
                if (!source.isNull()) {
                    QPainter p(&picture);
                    p.drawPixmap(0, 0, source);
                }
                FStateImages.Add(picture);
                continue;
            }
            QImage picture(size, QImage::Format_ARGB32);
            picture.fill(Qt::white);
            {
                QPainter p(&picture);
                DrawXPCheckBox(p, static_cast<TDrawCheckBoxState>(drawing),
                               static_cast<TCheckBoxState>(check), QRect(QPoint(0, 0), size));
            }
            FStateImages.Add(WhiteTransparent(picture));
        }
    viewport()->update();
}

// A null node, or one whose role was never set, gives 0.
int TcxCheckTreeList::StateIndex(const QTreeWidgetItem* node)
{
    return node ? node->data(0, StateIndexRole).toInt() : 0;
}

// Undoes the packing: index 5 gives check state 5 % 3 = 2, and GetCheckBoxState gives 5 / 3 = 1.
TCheckBoxState TcxCheckTreeList::GetCheckState(const QTreeWidgetItem* node) const
{
    return static_cast<TCheckBoxState>(StateIndex(node) % 3);
}

TDrawCheckBoxState TcxCheckTreeList::GetCheckBoxState(const QTreeWidgetItem* node) const
{
    return static_cast<TDrawCheckBoxState>(StateIndex(node) / 3);
}

// Replaces the check part and keeps the drawing part. OnCheckChange runs on each call, even if the
// state stays the same.
void TcxCheckTreeList::SetCheckState(QTreeWidgetItem* node, TCheckBoxState state)
{
    if (!node) return;
    node->setData(0, StateIndexRole, 3 * GetCheckBoxState(node) + state);
    if (OnCheckChange) OnCheckChange(this, node);
}

// Changes the look alone, so hovering and pressing do not call OnCheckChange.
void TcxCheckTreeList::SetCheckBoxState(QTreeWidgetItem* node, TDrawCheckBoxState state)
{
    if (!node) return;
    node->setData(0, StateIndexRole, 3 * state + GetCheckState(node));
}

// Sets the node, then its descendants, then the ancestors from the nearest up. OnCheckChange runs
// in between, when ancestors may still show their old state, so a handler must not remove nodes.
void TcxCheckTreeList::SetChecked(QTreeWidgetItem* node, TCheckBoxState state)
{
    if (!node) return;
    const std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* n) {
        SetCheckState(n, state);
        for (int i = 0; i < n->childCount(); ++i) down(n->child(i));
    };
    down(node);
    // Each ancestor takes the state its children share, or grey if they differ or one is grey:
    // checked and checked give checked, checked and unchecked give grey. Going upwards matters, as
    // each level reads the one just set.
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) {
        TCheckBoxState shared = GetCheckState(parent->child(0));
        for (int i = 0; i < parent->childCount(); ++i) {
            const TCheckBoxState s = GetCheckState(parent->child(i));
            if (s == cbGrayed || s != shared) {
                shared = cbGrayed;
                break;
            }
        }
        SetCheckState(parent, shared);
    }
}

void TcxCheckTreeList::CheckNode(QTreeWidgetItem* node)
{
    SetChecked(node, cbChecked);
}

void TcxCheckTreeList::UncheckNode(QTreeWidgetItem* node)
{
    SetChecked(node, cbUnchecked);
}

void TcxCheckTreeList::ToggleCheckNode(QTreeWidgetItem* node)
{
    if (!node) return;
    // A grey node becomes checked, not unchecked.
    SetChecked(node, GetCheckState(node) == cbChecked ? cbUnchecked : cbChecked);
}

void TcxCheckTreeList::SelectAll()
{
    // Top-level nodes are enough, because CheckNode covers everything below them.
    for (int i = 0; i < topLevelItemCount(); ++i) CheckNode(topLevelItem(i));
}

// Empty for a null node or one that is not visible, for example below a collapsed parent, so
// CheckBoxAt cannot hit it.
QRect TcxCheckTreeList::CheckBoxRect(const QTreeWidgetItem* node) const
{
    if (!node) return {};
    const QRect item = visualItemRect(node);
    if (!item.isValid()) return {};
    return QRect(item.left(), item.top() + (item.height() - cStateSize) / 2, cStateSize, cStateSize);
}

QTreeWidgetItem* TcxCheckTreeList::CheckBoxAt(QPoint pos) const
{
    QTreeWidgetItem* node = itemAt(pos);
    return node && CheckBoxRect(node).contains(pos) ? node : nullptr;
}

// Ends the hover look. A node still held down goes back to pressed, so dragging off its box and on
// again keeps that look.
void TcxCheckTreeList::Release(QTreeWidgetItem* node)
{
    if (!node) return;
    SetCheckBoxState(node, node == FCheckPressed ? dcsPressed : dcsNormal);
}

void TcxCheckTreeList::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (QTreeWidgetItem* node = CheckBoxAt(event->position().toPoint())) {
        FCheckPressed = node;
        SetCheckBoxState(node, dcsPressed);
    }
}

void TcxCheckTreeList::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    QTreeWidgetItem* node = CheckBoxAt(event->position().toPoint());
    if (node == FCheckHover) return;
    Release(FCheckHover);
    FCheckHover = node;
    if (node && node != FCheckPressed) SetCheckBoxState(node, dcsHover);
}

void TcxCheckTreeList::leaveEvent(QEvent* event)
{
    QTreeWidget::leaveEvent(event);
    Release(FCheckHover);
    FCheckHover = nullptr;
}

void TcxCheckTreeList::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // Checked after the base call, because a removal of rows during it clears the pointer.
    if (!FCheckPressed) return;
    QTreeWidgetItem* pressed = FCheckPressed;
    FCheckPressed = nullptr;
    // The toggle needs the release on the box that was pressed; letting go elsewhere cancels the
    // click. The hover look is set first, so OnCheckChange already sees the node released.
    if (CheckBoxAt(event->position().toPoint()) == pressed) {
        SetCheckBoxState(pressed, dcsHover);
        ToggleCheckNode(pressed);
    } else {
        SetCheckBoxState(pressed, dcsNormal);
    }
}
