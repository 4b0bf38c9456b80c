/*
 * Fills tree views with the nesting of group boxes and keeps those trees in step with the boxes
 * afterwards. A registry shared by the whole program maps a mirrored box to its trees; AddTreeView
 * enters a tree there and puts an event filter on the box and the boxes inside it. The filter
 * answers child events with the change of a single node, and visibility or parent events with a
 * complete refill. Captions and symbols are instead compared whenever a tree paints. Nodes are
 * matched to controls by pointer. The folder pictures must be made before a tree is constructed,
 * because the tree copies them then.
 */
#include "calcui/ui/AGTreeView.h"

#include "controls/ui/DataModuleImages.h"

#include <QApplication>
#include <QChildEvent>
#include <QGroupBox>
#include <QHash>
#include <QPainter>

#include <memory>

namespace {

// Null for a null object and also for a box already down to its QObject part in destruction, since
// qobject_cast asks for the type the object has at that moment.
TCustomAutoAlignGroupBox* AsBox(QObject* o)
{
    return qobject_cast<TCustomAutoAlignGroupBox*>(o);
}

// Looks at the direct parent only: a plain widget between two boxes gives null, which also ends
// the upward walk of UpdateTrees.
TCustomAutoAlignGroupBox* ParentBox(const QWidget* w)
{
    return w ? AsBox(w->parentWidget()) : nullptr;
}

// Adds the node of c and then descends in the box's sorted order, so parents come before children.
// A null parent marks the exported box itself, whose node goes to the top level.
void ExportControl(TCustomAutoAlignGroupBox* exporting, TKelCustomTreeView* tree, QWidget* c,
                   QTreeWidgetItem* parent, bool showControls, TInvisibleStyle style)
{
    auto* box = AsBox(c);
    const bool hidden = c->isHidden();
    // isHidden concerns the control itself; one that is merely inside a hidden ancestor does not
    // count as hidden here.
    if (style == ivsInvisible && hidden) return;
    // The exported box is exempt through the null parent: it gets its node even without a head
    // line. The ShowInTreeView test below has no such exemption, so a mirror of a box without that
    // flag stays empty.
    if (box && parent && !box->ShowFrame().Contains(sfHeadLine)) return;
    if (box && qobject_cast<TAGTreeView*>(tree) && !box->ShowInTreeView()) return;
    const bool cut = style == ivsGrayed && hidden;
    if (box) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, box->Caption());
        TKelCustomTreeView::SetNodeData(node, box);
        tree->SetNodeCut(node, cut);
        if (!box->Icon().isNull()) tree->SetNodeIcon(node, box->Icon().toImage());
        // The exported box is asked, not the one at hand: if it has no sorted controls, the tree
        // consists of the root node alone.
        if (!exporting->HasSortedControls()) return;
        const int n = box->GetSortedControlCount();
        for (int i = 0; i < n; ++i)
            if (QWidget* child = box->GetSortControl(i))
                ExportControl(exporting, tree, child, node, showControls, style);
        return;
    }
    // Controls that are not boxes end the descent, so a box lying inside a plain widget gets no
    // node from here.
    if (!showControls) return;
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, c->objectName());
    TKelCustomTreeView::SetNodeData(node, c);
    tree->SetNodeCut(node, cut);
    tree->SetNodeImageIndex(node, 2);
}

// Follows the boxes that have mirrors: their children coming and going, their visibility and their
// parents, and passes each change to the mirrors of the box and of every enclosing box.
class TTreeMirrors : public QObject
{
public:
    // Keyed by the bare address, so an entry must go when its box is destroyed. Trees that are
    // gone turn into null pointers, which Of skips and DelTreeView clears out.
    QHash<const TCustomAutoAlignGroupBox*, QList<QPointer<TAGTreeView>>> Trees;

    // Returns a separate list and, through value(), adds no entry for an unknown box; callers can
    // therefore loop over it while the registry changes.
    QList<TAGTreeView*> Of(const TCustomAutoAlignGroupBox* box) const
    {
        QList<TAGTreeView*> result;
        for (const QPointer<TAGTreeView>& t : Trees.value(box))
            if (t) result.append(t);
        return result;
    }
    // The mirrors of the box and of every box around it.
    QList<TAGTreeView*> Around(QWidget* w) const
    {
        // Climbs through plain widgets as well, unlike ParentBox. A tree entered for two nested
        // boxes appears twice, which ExistChange tolerates because it looks for the node first.
        QList<TAGTreeView*> result;
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* box = AsBox(p)) result += Of(box);
        return result;
    }
    // findChildren searches all depths, so boxes inside plain widgets are watched too. Removing
    // the filter first keeps it installed once, however often a box is passed.
    void Watch(TCustomAutoAlignGroupBox* box)
    {
        box->removeEventFilter(this);
        box->installEventFilter(this);
        for (TCustomAutoAlignGroupBox* inner : box->findChildren<TCustomAutoAlignGroupBox*>()) {
            inner->removeEventFilter(this);
            inner->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = AsBox(watched);
        if (!box) return false;
        switch (event->type()) {
        case QEvent::ChildRemoved: {
            // Passed on at once, while the address still stands for this child; a queued call
            // could come after the memory has been reused.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            for (TAGTreeView* t : Around(box)) t->ExistChange(child, false);
            break;
        }
        case QEvent::ChildAdded: {
            // The child is not made yet: look at it once its construction is done.
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            // Parent and child are both held by QPointer because either may be deleted before the
            // queued call runs.
            QPointer<TCustomAutoAlignGroupBox> parent = box;
            QMetaObject::invokeMethod(
                this,
                [this, child, parent] {
                    auto* inner = AsBox(child);
                    // By now the child may have moved to another parent, so its place is checked
                    // again before a node is made for it.
                    if (!inner || !parent || inner->parentWidget() != parent) return;
                    Watch(inner);
                    for (TAGTreeView* t : Around(parent)) t->ExistChange(inner, true);
                },
                Qt::QueuedConnection);
            break;
        }
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // A box that is not meant for the trees has no node there, so its showing or hiding
            // needs no refill.
            if (box->ShowInTreeView()) UpdateTrees(box, true);
            break;
        case QEvent::ParentChange:
            if (box->parentWidget()) UpdateTrees(box, true);
            break;
        default:
            break;
        }
        // False lets the box handle the event as usual; the filter only listens.
        return false;
    }
};

// Made at the first call, which has to come from the GUI thread, as Qt filters events only between
// objects of the same thread.
TTreeMirrors& Mirrors()
{
    static TTreeMirrors* mirrors = new TTreeMirrors; // lives as long as the program
    return *mirrors;
}

std::unique_ptr<TMxImageList> gFolder32;
std::unique_ptr<TMxImageList> gFolder16;

// Cuts a strip into three square pictures side by side. With size 16, picture 2 covers x 32 to 47
// and needs a strip at least 48 wide and 16 high. A picture that is missing is added fully
// transparent, so the indexes 0 to 2 exist in any case.
std::unique_ptr<TMxImageList> FolderStrip(const QString& name, int size)
{
    auto list = std::make_unique<TMxImageList>(QSize(size, size), 0);
    QImage strip = DataModuleImages() ? DataModuleImages()->Bitmap(name) : QImage();
    // The pixel loop below reads each row as QRgb values, which needs a 32-bit format.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < 3; ++i) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        if (!strip.isNull() && strip.width() >= (i + 1) * size && strip.height() >= size) {
            image = strip.copy(i * size, 0, size, size);
            for (int y = 0; y < size; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                // The mask drops the alpha byte, so the key colour is recognised whatever its
                // opacity.
                for (int x = 0; x < size; ++x)
                    if ((line[x] & 0xFFFFFFu) == 0x800080u) line[x] = qRgba(0, 0, 0, 0);
            }
        }
        list->Add(QPixmap::fromImage(image));
    }
    return list;
}

} // namespace

void ExportStructure(TCustomAutoAlignGroupBox* box, TKelCustomTreeView* tree, bool showControls,
                     TInvisibleStyle invisibleStyle)
{
    if (!box || !tree) return;
    auto* mirror = qobject_cast<TAGTreeView*>(tree);
    if (mirror && mirror->ExportLock()) return;
    tree->clear();
    ExportControl(box, tree, box, nullptr, showControls, invisibleStyle);
    tree->expandAll();
    // Clearing the tree lost the selection; a registered mirror gets it back from the current
    // focus.
    if (mirror && TreeViewsOf(box).contains(mirror)) mirror->FocusChanged();
}

void ExportStructure(TCustomAutoAlignGroupBox* box, TKeldxNavBar* bar)
{
    if (box && bar) bar->AddGroupBox(box);
}

void AddTreeView(TCustomAutoAlignGroupBox* box, TAGTreeView* tree)
{
    if (!box || !tree) return;
    // Must be read before the operator[] below, which creates the entry.
    const bool first = !Mirrors().Trees.contains(box);
    QList<QPointer<TAGTreeView>>& list = Mirrors().Trees[box];
    if (list.contains(tree)) return;
    list.append(tree);
    Mirrors().Watch(box);
    // The list goes with its box.
    if (first) QObject::connect(box, &QObject::destroyed, &Mirrors(), [box] { Mirrors().Trees.remove(box); });
}

void DelTreeView(TCustomAutoAlignGroupBox* box, TAGTreeView* tree)
{
    auto it = Mirrors().Trees.find(box);
    // The entry stays even when its list becomes empty: its presence tells AddTreeView that the
    // destroyed signal is already connected.
    if (it == Mirrors().Trees.end()) return;
    it->removeAll(tree);
    it->removeAll(nullptr);
}

QList<TAGTreeView*> TreeViewsOf(const TCustomAutoAlignGroupBox* box)
{
    return Mirrors().Of(box);
}

void UpdateTrees(TCustomAutoAlignGroupBox* box, bool recursive)
{
    if (!box) return;
    // Mirrors are refilled without plain controls, each in its own style for hidden boxes.
    for (TAGTreeView* tree : TreeViewsOf(box)) ExportStructure(box, tree, false, tree->InvisibleStyle());
    if (recursive)
        if (TCustomAutoAlignGroupBox* parent = ParentBox(box)) UpdateTrees(parent, true);
}

void SetShowInTreeView(TCustomAutoAlignGroupBox* box, bool value)
{
    if (!box || box->ShowInTreeView() == value) return;
    // The flag goes first because ExportControl reads it during the refill.
    box->SetShowInTreeView(value);
    UpdateTrees(box, true);
    box->repaint();
}

TMxImageList* FolderImages32()
{
    return gFolder32.get();
}

TMxImageList* FolderImages16()
{
    return gFolder16.get();
}

void CreateFolderImages()
{
    gFolder32 = FolderStrip(QStringLiteral("FOLDER32"), 32);
    gFolder16 = FolderStrip(QStringLiteral("FOLDER16"), 16);
}

// Living trees keep their pictures, since SetBigIcons copied them into the tree's own list.
void FreeFolderImages()
{
    gFolder32.reset();
    gFolder16.reset();
}

// ---- TAGTreeView

TAGTreeView::TAGTreeView(QWidget* parent) : TKelTreeView(parent)
{
    // Loads the small pictures although the flag is already false; for this call SetBigIcons makes
    // no test for an unchanged value.
    SetBigIcons(false);
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { FocusChanged(); });
}

TAGTreeView::~TAGTreeView()
{
    // Cut by hand, because Qt would drop the connection only in the QObject destructor, after the
    // members used by FocusChanged are gone.
    disconnect(FFocusConnection);
    if (FAutoAlignGroupBox) DelTreeView(FAutoAlignGroupBox, this);
}

void TAGTreeView::SetAutoAlignGroupBox(TCustomAutoAlignGroupBox* box)
{
    if (box == FAutoAlignGroupBox) return;
    if (FAutoAlignGroupBox) DelTreeView(FAutoAlignGroupBox, this);
    FAutoAlignGroupBox = box;
    if (!box) {
        clear();
        return;
    }
    // Registered before the export, so that the first fill also selects the node of the focused
    // box.
    AddTreeView(box, this);
    ExportStructure(box, this, false, FInvisibleStyle);
}

void TAGTreeView::SetBigIcons(bool value)
{
    FBigIcons = value;
    // The tree adds the boxes' symbols to a copy of its own.
    const TMxImageList* shared = value ? FolderImages32() : FolderImages16();
    FImages = TMxImageList(value ? QSize(32, 32) : QSize(16, 16), 0);
    // Copied in order, which keeps the folder indexes. Without shared pictures the list starts
    // empty but with the right size.
    if (shared)
        for (int i = 0; i < shared->Count(); ++i) FImages.Add(shared->Image(i));
    setIconSize(FImages.Size());
    SetImages(&FImages);
}

void TAGTreeView::SetInvisibleStyle(TInvisibleStyle value)
{
    if (value == FInvisibleStyle) return;
    FInvisibleStyle = value;
    if (FAutoAlignGroupBox) ExportStructure(FAutoAlignGroupBox, this, false, FInvisibleStyle);
}

TCustomAutoAlignGroupBox* TAGTreeView::ActGroup() const
{
    return AsBox(NodeData(currentItem()));
}

// Searches depth first, start included, and compares addresses without touching the control, so it
// also works for an object in destruction.
QTreeWidgetItem* TAGTreeView::FindNode(const QObject* control, QTreeWidgetItem* start) const
{
    if (!start) return nullptr;
    if (NodeData(start) == control) return start;
    for (int i = 0; i < start->childCount(); ++i)
        if (QTreeWidgetItem* hit = FindNode(control, start->child(i))) return hit;
    return nullptr;
}

QTreeWidgetItem* TAGTreeView::FindNode(const QObject* control) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* hit = FindNode(control, topLevelItem(i))) return hit;
    return nullptr;
}

void TAGTreeView::CaptionChange(QObject* sender)
{
    auto* box = AsBox(sender);
    if (!box || topLevelItemCount() == 0) return;
    if (QTreeWidgetItem* node = FindNode(box)) SetNodeCaption(node, box->Caption());
}

void TAGTreeView::IconChange(QObject* sender)
{
    auto* box = AsBox(sender);
    if (!box) return;
    if (QTreeWidgetItem* node = FindNode(box)) SetNodeIcon(node, box->Icon().toImage());
}

void TAGTreeView::BoxGone(QObject* box)
{
    // Deleting the item takes it out of the tree together with all nodes below it.
    if (QTreeWidgetItem* node = FindNode(box)) delete node;
}

void TAGTreeView::ExistChange(QObject* sender, bool exists)
{
    if (topLevelItemCount() == 0) return;
    if (!exists) {
        // The sender may be half destroyed: it is found by its address alone.
        BoxGone(sender);
        return;
    }
    auto* box = AsBox(sender);
    if (!box || FindNode(box)) return;
    TCustomAutoAlignGroupBox* parentBox = ParentBox(box);
    QTreeWidgetItem* parentNode = parentBox ? FindNode(parentBox) : nullptr;
    // A parent without a node was left out together with its contents, so the new box is left out
    // too.
    if (!parentNode) return;
    // In the parent's layout order, before the node of the next box that has one.
    int at = parentNode->childCount();
    // The child count serves both as "append" and as "nothing found yet". With the layout A, B, C,
    // D and nodes for A and D, a new B skips C, finds D at index 1 and is inserted there. A box
    // missing from the sorted list never sets passed and goes to the end.
    bool passed = false;
    const int n = parentBox->GetSortedControlCount();
    for (int i = 0; i < n && at == parentNode->childCount(); ++i) {
        QWidget* c = parentBox->GetSortControl(i);
        if (c == box) {
            passed = true;
            continue;
        }
        if (!passed) continue;
        if (QTreeWidgetItem* next = FindNode(c, parentNode); next && next->parent() == parentNode)
            at = parentNode->indexOfChild(next);
    }
    // Made without a parent, because the constructor taking one would append it at the end.
    auto* node = new QTreeWidgetItem;
    node->setText(0, box->Caption());
    SetNodeData(node, box);
    parentNode->insertChild(at, node);
    if (!box->Icon().isNull()) SetNodeIcon(node, box->Icon().toImage());
}

void TAGTreeView::FocusChanged()
{
    if (!FAutoAlignGroupBox || topLevelItemCount() == 0) return;
    QWidget* form = FAutoAlignGroupBox->window();
    QWidget* active = QApplication::focusWidget();
    if (!form || !active || active->window() != form) return;
    // Climbs from the focused widget to the nearest box that has a node; boxes left out of the
    // tree hand the selection on to the one around them.
    for (QWidget* w = active; w; w = w->parentWidget())
        if (AsBox(w) || qobject_cast<QGroupBox*>(w))
            if (QTreeWidgetItem* node = FindNode(w)) {
                setCurrentItem(node);
                return;
            }
}

void TAGTreeView::SyncNodes()
{
    // Captions and symbols are taken from the boxes whenever the tree is drawn.
    FSyncing = true;
    for (QTreeWidgetItem* node : AllNodes()) {
        auto* box = AsBox(NodeData(node));
        if (!box) continue;
        // Only differences are written, since every change to a node asks for another paint and
        // would otherwise keep the tree repainting.
        if (node->text(0) != box->Caption()) CaptionChange(box);
        // The key changes with the pixmap's content, which spares converting the symbol at each
        // paint. A fresh node has none, read as 0, so its first paint sets an existing symbol once
        // more.
        const qint64 key = box->Icon().cacheKey();
        if (node->data(0, Qt::UserRole + 90).toLongLong() != key) {
            node->setData(0, Qt::UserRole + 90, key);
            if (!box->Icon().isNull()) IconChange(box);
        }
    }
    FSyncing = false;
}

void TAGTreeView::paintEvent(QPaintEvent* event)
{
    // Runs before the base class paints, so this paint already shows the new captions; the flag
    // keeps a nested paint from starting a second round.
    if (!FSyncing) SyncNodes();
    TKelTreeView::paintEvent(event);
}
