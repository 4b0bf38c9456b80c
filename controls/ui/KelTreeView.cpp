/*
 * Builds a tree widget whose clipboard is one node pointer, FClipNode, together with a flag saying
 * whether it was cut. Copy and cut set them, paste either moves that node or builds a new one from
 * its fields, and the model's removal signals clear the pointer before the node goes. Node
 * captions, icons, cut marks and data objects live in item data roles, so the delegate and the
 * static accessors read them from the node itself. Pictures pass through stretching and masking
 * before they are looked up in an image list. The tool button and tool bar at the end are
 * independent of the tree.
 */
#include "controls/ui/KelTreeView.h"

#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionToolButton>
#include <QStyledItemDelegate>

namespace {

// Cut nodes are drawn as disabled ones: grey text and a dimmed icon.
class TCutNodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the index, so it must run before the changes below.
        // They affect only this drawing option: the node's own flags stay as they are, and a cut
        // node can still be selected.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(TKelCustomTreeView::NodeCutRole).toBool()) {
            option->state &= ~QStyle::State_Enabled;
            option->palette.setCurrentColorGroup(QPalette::Disabled);
        }
    }
};

// The picture stretched to size, as the image lists keep their images.
QImage Stretched(const QImage& picture, QSize size)
{
    QImage work(size, QImage::Format_ARGB32);
    // White shows through wherever the picture is transparent, so the result is opaque throughout.
    work.fill(Qt::white);
    QPainter painter(&work);
    // Without smoothing, scaling copies existing colours instead of blending neighbours. Blended
    // edge pixels would differ slightly from the key colour in Masked and stay visible.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    return work;
}

// The colour of the bottom-left pixel becomes transparent.
QImage Masked(const QImage& work)
{
    QImage masked = work.convertToFormat(QImage::Format_ARGB32);
    // A null image has no bottom-left pixel to read, so it is returned as it is.
    if (masked.isNull()) return masked;
    // The comparison is exact, alpha included. If the corner is 0xFFFF00FF, each pixel with that
    // value becomes 0, while 0xFFFE00FF stays.
    const QRgb key = masked.pixel(0, masked.height() - 1);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return masked;
}

} // namespace

TKelCustomTreeView::TKelCustomTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setItemDelegate(new TCutNodeDelegate(this));
    // Qt's own drag scrolling is switched off so that DragOverAt alone decides whether the view
    // scrolls.
    QAbstractItemView::setAutoScroll(false);
    // The handler ends in UpdateMenuItems, which dereferences the three actions. No copy option
    // may change before they are created below.
    FCopyOptions.OnChange = [this] { ChangeCopyOptions(); };

    FCutPastePopup = new TKelPopupMenu(this);
    const auto makeItem = [this](const char* name, const char* caption, const QKeySequence& key,
                                 void (TKelCustomTreeView::*action)()) {
        auto* item = new QAction(Translate(caption), FCutPastePopup);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(key);
        // A widget shortcut works only while a widget that holds the action has focus, so several
        // trees can use the same keys. SetCutAndPaste adds the actions to the tree for this
        // reason.
        item->setShortcutContext(Qt::WidgetShortcut);
        // The entries start disabled, matching the copy options, which all start false.
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, action] { (this->*action)(); });
        FCutPastePopup->addAction(item);
        return item;
    };
    FCopyItem = makeItem("MenuItemPMCopy", "&Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C),
                         &TKelCustomTreeView::DoCopyItem);
    FCutItem = makeItem("MenuItemPMCut", "&Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X),
                        &TKelCustomTreeView::DoCutItem);
    FPasteItem = makeItem("MenuItemPMPaste", "&Einfuegen", QKeySequence(Qt::CTRL | Qt::Key_V),
                          &TKelCustomTreeView::DoPasteItem);
    connect(FCutPastePopup, &QMenu::aboutToShow, this, [this] { DoPopup(); });

    // A deleted clipboard node must not be pasted later.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &TKelCustomTreeView::RowsGoing);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        FClipNode = nullptr;
        UpdateMenuItems();
    });
}

TKelCustomTreeView::~TKelCustomTreeView()
{
    // Listeners are told first, while the tree and its nodes are still whole.
    FOnFree.Fire(this);
    // The base destructor still clears the model after this class's members are gone. Without the
    // disconnect its signals could call RowsGoing or the reset handler on a half-destroyed tree.
    disconnect(model(), nullptr, this, nullptr);
    FClipNode = nullptr;
}

void TKelCustomTreeView::SetCutAndPaste(bool value)
{
    FCutAndPaste = value;
    if (!value) return;
    FPopupMenu = FCutPastePopup;
    // Shortcuts need the actions on the tree as well as in the menu. The test keeps a repeated
    // call from adding them again.
    for (QAction* item : FCutPastePopup->actions())
        if (!actions().contains(item)) addAction(item);
}

void TKelCustomTreeView::SetImages(TMxImageList* images)
{
    FImages = images;
    // Existing nodes keep their index but take the icon found there in the new list, so FImages
    // must be set first. SetNodeImageIndex also writes the selected index, which therefore becomes
    // equal to the normal one.
    for (QTreeWidgetItem* node : AllNodes()) SetNodeImageIndex(node, NodeImageIndex(node));
}

bool TKelCustomTreeView::NewChild()
{
    // Without a handler the pasted node becomes a child of the target.
    bool newChild = true;
    if (OnPasteItem) OnPasteItem(this, newChild);
    return newChild;
}

void TKelCustomTreeView::UpdateMenuItems()
{
    FCopyItem->setEnabled(FCopyOptions.CanCopy());
    FCutItem->setEnabled(FCopyOptions.CanCut());
    // Pasting needs both the permission and a node, so this must run again whenever either of them
    // changes.
    FPasteItem->setEnabled(FCopyOptions.CanPaste() && FClipNode != nullptr);
}

void TKelCustomTreeView::ChangeCopyOptions()
{
    UpdateMenuItems();
}

void TKelCustomTreeView::DoPopup()
{
    UpdateMenuItems();
}

void TKelCustomTreeView::DoCopyItem()
{
    // The previous clipboard node loses its cut mark before the pointer is replaced, so at most
    // one node is left marked by these commands. With no current item the clipboard becomes empty.
    if (FClipNode) SetNodeCut(FClipNode, false);
    FClipNode = currentItem();
    FClipIsCut = false;
    UpdateMenuItems();
}

void TKelCustomTreeView::DoCutItem()
{
    // DoCopyItem unmarks the old node and resets FClipIsCut, so the mark and the flag are set only
    // after it returns.
    DoCopyItem();
    if (!FClipNode) return;
    SetNodeCut(FClipNode, true);
    FClipIsCut = true;
}

void TKelCustomTreeView::MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* target, bool asChild)
{
    // Taking the node out raises the same signal as deleting it. The flag makes RowsGoing ignore
    // that, as otherwise the clipboard would be emptied in the middle of the paste.
    FMoving = true;
    const bool wasCurrent = currentItem() == node;
    QTreeWidgetItem* oldParent = node->parent();
    if (oldParent)
        oldParent->takeChild(oldParent->indexOfChild(node));
    else
        takeTopLevelItem(indexOfTopLevelItem(node));
    // The target's position is looked up only after the node has been taken out, because the
    // removal may shift it. Moving A before C in A, B, C leaves B, C first; C is then at 1, and
    // the result is B, A, C. Without a target the node becomes the first top-level item.
    if (!target)
        insertTopLevelItem(0, node);
    else if (asChild)
        target->insertChild(0, node);
    else if (QTreeWidgetItem* parent = target->parent())
        parent->insertChild(parent->indexOfChild(target), node);
    else
        insertTopLevelItem(indexOfTopLevelItem(target), node);
    FMoving = false;
    // Taking out the current item makes the tree choose another one, so the moved node is made
    // current again.
    if (wasCurrent) setCurrentItem(node);
}

void TKelCustomTreeView::DoPasteItem()
{
    if (!FClipNode) return;
    QTreeWidgetItem* target = currentItem();
    if (FClipIsCut) {
        // A node cannot go into itself or below itself.
        for (QTreeWidgetItem* up = target; up; up = up->parent())
            if (up == FClipNode) return;
        const bool asChild = NewChild();
        // The clipboard keeps the node and stays in cut mode after the move, so another paste
        // moves the same node again.
        MoveNode(FClipNode, target, asChild);
        SetNodeCut(FClipNode, false);
        return;
    }
    const bool asChild = NewChild();
    // A copy takes the caption, data pointer, image indexes and icon, but not the children or the
    // cut mark. Both nodes then refer to the same data object.
    auto* node = new QTreeWidgetItem;
    node->setText(0, FClipNode->text(0));
    node->setData(0, NodeDataRole, FClipNode->data(0, NodeDataRole));
    node->setData(0, NodeImageRole, FClipNode->data(0, NodeImageRole));
    node->setData(0, NodeSelectedImageRole, FClipNode->data(0, NodeSelectedImageRole));
    node->setIcon(0, FClipNode->icon(0));
    if (!target)
        insertTopLevelItem(0, node);
    else if (asChild)
        target->insertChild(0, node);
    else if (QTreeWidgetItem* parent = target->parent())
        parent->insertChild(parent->indexOfChild(target), node);
    else
        insertTopLevelItem(indexOfTopLevelItem(target), node);
}

void TKelCustomTreeView::RowsGoing(const QModelIndex& parent, int first, int last)
{
    if (FMoving || !FClipNode) return;
    for (int row = first; row <= last; ++row) {
        QTreeWidgetItem* going = itemFromIndex(model()->index(row, 0, parent));
        // Removing a row deletes its whole subtree, so the clipboard node is lost when it or one
        // of its ancestors is among the rows. The walk goes up from the node, which avoids
        // searching the subtrees that are going.
        for (QTreeWidgetItem* up = FClipNode; up; up = up->parent())
            if (up == going) {
                FClipNode = nullptr;
                UpdateMenuItems();
                return;
            }
    }
}

void TKelCustomTreeView::mousePressEvent(QMouseEvent* event)
{
    // Qt's views select on any button; a right click selects only when asked to.
    if (event->button() == Qt::RightButton) {
        if (FRightChangeSelected)
            if (QTreeWidgetItem* node = itemAt(event->position().toPoint())) setCurrentItem(node);
        // The base class does not see a right press, so it cannot change the selection. A press on
        // empty space leaves the current item alone.
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TKelCustomTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidget::dragMoveEvent(event);
    DragOverAt(event->position().toPoint());
}

void TKelCustomTreeView::DragOverAt(QPoint pos)
{
    if (FAutoScroll) {
        // The edges of the view stand for above and below the items.
        const int edge = qMax(4, fontMetrics().height() / 2);
        QScrollBar* bar = verticalScrollBar();
        if (pos.y() < edge)
            bar->setValue(bar->value() - bar->singleStep());
        else if (pos.y() >= viewport()->height() - edge)
            bar->setValue(bar->value() + bar->singleStep());
    }
    if (FAutoExpand)
        if (QTreeWidgetItem* node = itemAt(pos); node && !node->isExpanded() && node->childCount() > 0)
            node->setExpanded(true);
}

void TKelCustomTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!FPopupMenu) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    // The tree's own menu already runs DoPopup through aboutToShow. A foreign menu has no such
    // connection, so it is called here.
    if (FPopupMenu != FCutPastePopup) DoPopup();
    FPopupMenu->popup(event->globalPos());
    event->accept();
}

void TKelCustomTreeView::SetNodeCaption(QTreeWidgetItem* node, const QString& text)
{
    if (!node) return;
    node->setText(0, text);
    viewport()->update();
}

int TKelCustomTreeView::IndexOfBitmap(const QImage& picture) const
{
    if (!FImages) return -1;
    // Both sides are brought to the same pixel format so that their values can be compared
    // directly.
    const QImage work = picture.convertToFormat(QImage::Format_ARGB32);
    const QSize size = FImages->Size();
    // Pictures of another size cannot match, so the caller must scale to the list's size first.
    if (work.size() != size) return -1;
    for (int i = 0; i < FImages->Count(); ++i) {
        const QImage image = FImages->Image(i).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.size() != size) continue;
        bool same = true;
        for (int y = 0; y < size.height() && same; ++y)
            for (int x = 0; x < size.width(); ++x)
                if (image.pixel(x, y) != work.pixel(x, y)) {
                    same = false;
                    break;
                }
        if (same) return i;
    }
    return -1;
}

int TKelCustomTreeView::AddPicture(TMxImageList& list, const QImage& picture)
{
    list.Add(QPixmap::fromImage(picture));
    // The index is taken from the count after adding, which relies on Add putting the picture
    // last.
    return list.Count() - 1;
}

void TKelCustomTreeView::SetNodeIcon(QTreeWidgetItem* node, const QImage& picture)
{
    if (!node) return;
    // Index 0 remains when the picture is empty or there is no image list, so the node then refers
    // to the first image, not to none. If a list is set later, SetImages shows its image 0 there.
    int index = 0;
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0 && FImages) {
        // The lists keep masked pictures, so a picture is looked up in its masked form.
        if (ImageListBig && ImageListSmall) {
            const QImage big = Masked(Stretched(picture, QSize(32, 32)));
            if (IndexOfBitmap(big) < 0) AddPicture(*ImageListBig, big);
            const QImage small = Masked(Stretched(picture, QSize(16, 16)));
            index = IndexOfBitmap(small);
            if (index < 0) index = AddPicture(*ImageListSmall, small);
        } else {
            const QImage work = Masked(Stretched(picture, FImages->Size()));
            index = IndexOfBitmap(work);
            if (index < 0) index = AddPicture(*FImages, work);
        }
    }
    SetNodeImageIndex(node, index);
    viewport()->update();
}

QObject* TKelCustomTreeView::NodeData(const QTreeWidgetItem* node)
{
    return node ? node->data(0, NodeDataRole).value<QObject*>() : nullptr;
}

void TKelCustomTreeView::SetNodeData(QTreeWidgetItem* node, QObject* data)
{
    if (node) node->setData(0, NodeDataRole, QVariant::fromValue(data));
}

bool TKelCustomTreeView::NodeCut(const QTreeWidgetItem* node)
{
    return node && node->data(0, NodeCutRole).toBool();
}

void TKelCustomTreeView::SetNodeCut(QTreeWidgetItem* node, bool cut)
{
    if (node) node->setData(0, NodeCutRole, cut);
}

int TKelCustomTreeView::NodeImageIndex(const QTreeWidgetItem* node)
{
    const QVariant v = node ? node->data(0, NodeImageRole) : QVariant();
    // A node whose index was never set gives -1, which keeps it distinct from one that uses image
    // 0.
    return v.isValid() ? v.toInt() : -1;
}

int TKelCustomTreeView::NodeSelectedIndex(const QTreeWidgetItem* node)
{
    const QVariant v = node ? node->data(0, NodeSelectedImageRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void TKelCustomTreeView::SetNodeImageIndex(QTreeWidgetItem* node, int index)
{
    if (!node) return;
    node->setData(0, NodeImageRole, index);
    node->setData(0, NodeSelectedImageRole, index);
    const QPixmap image = FImages ? FImages->Image(index) : QPixmap();
    node->setIcon(0, image.isNull() ? QIcon() : QIcon(image));
}

QList<QTreeWidgetItem*> TKelCustomTreeView::AllNodes() const
{
    QList<QTreeWidgetItem*> nodes;
    // The lambda calls itself, which needs a named std::function captured by reference. A node is
    // appended before its children, and the returned list is a snapshot of pointers that is valid
    // only until nodes are deleted.
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
        nodes.append(node);
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i));
    return nodes;
}

TKelToolButton::TKelToolButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
}

void TKelToolButton::DoOnArrowClick()
{
    if (OnArrowClick) OnArrowClick(this);
}

QRect TKelToolButton::ArrowRect() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The menu part is requested explicitly so that the style reports an arrow rectangle even if
    // the button is currently in another popup mode.
    option.subControls |= QStyle::SC_ToolButtonMenu;
    option.features |= QStyleOptionToolButton::MenuButtonPopup;
    return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
}

void TKelToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup &&
        ArrowRect().contains(event->position().toPoint()))
        DoOnArrowClick();
    QToolButton::mousePressEvent(event);
}

TKelToolBar::TKelToolBar(QWidget* parent) : QToolBar(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TKelToolBar::SetShowCaptions(bool value)
{
    FShowCaptions = value;
    setToolButtonStyle(value ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    if (FAutoSize) ResizeButtons();
}

void TKelToolBar::ResizeButtons()
{
    // Qt's tool bar sizes each button to its contents; an auto-sized bar follows its buttons.
    for (QToolButton* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A minimum size left from an earlier layout would keep a button from shrinking when its
        // caption goes.
        button->setMinimumSize(0, 0);
        button->adjustSize();
    }
    // The layout caches its size hints, so they are dropped before the bar adjusts itself to the
    // new button sizes.
    if (layout()) layout()->invalidate();
    adjustSize();
}
