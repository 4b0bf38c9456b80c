// The frames' trees over the window's controls; their selection lists are in FrameParamListSections.cpp, since
// the check-list classes and the group boxes' headers do not go together in one unit.
#include "output/print/ui/FrameParamList.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/MainFormPages.h"
#include "controls/MxColors.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelCheckTreeList.h"
#include "controls/ui/MxStyle.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The palette is set once, when NewTree builds a tree, so a later change of the colour behind
// cciColoredBg does not reach trees that already exist.
void ListColours(QTreeWidget& tree)
{
    const QColor base = GetMxColor(cciColoredBg);
    QPalette pal = tree.palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::AlternateBase, ToQColor(ColDarken(FromQColor(base), 0.04)));
    tree.setPalette(pal);
    tree.setAlternatingRowColors(true);
}

// The node's check box (first column) and its caption in caption markup.
void PaintNode(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
               const TcxCheckTreeList& tree, int indent)
{
    // The text starts indent pixels in and 2 pixels down; each picture drawn below then moves its
    // left edge further right.
    QRect text = option.rect.adjusted(indent, 2, 0, 0);
    if (index.column() == 0) {
        // The box where the tree takes its clicks; the indent is the text's.
        const QPixmap box = tree.StateImages().Image(index.data(TcxCheckTreeList::StateIndexRole).toInt());
        // A state without a picture takes no room, so the caption moves left. With a picture 16
        // wide and an indent of 10, the box sits at the cell's left edge and the text starts at 10
        // + 16 + 4 = 30.
        if (!box.isNull()) {
            painter.drawPixmap(option.rect.left(), option.rect.top() + (option.rect.height() - box.height()) / 2, box);
            text.setLeft(text.left() + box.width() + 4);
        }
        // A node without a decoration gives a null icon here and keeps the text where it is;
        // otherwise 16 pixels go to the icon and 4 to the gap.
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            icon.paint(&painter, QRect(text.left(), option.rect.top(), 16, option.rect.height()));
            text.setLeft(text.left() + 20);
        }
    }
    // Font and pen are not set here, so both delegates set them on the painter before they call
    // PaintNode.
    DrawFormatText(index.data().toString(), painter, text, false, 0, true);
}

// Section tree rows: a gradient over the row and a line under it, the caption in caption markup; the fonts and
// indents by level.
class TSectionDelegate : public QStyledItemDelegate
{
public:
    explicit TSectionDelegate(TcxCheckTreeList* tree) : QStyledItemDelegate(tree), FTree(tree) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The level is the number of ancestors: 0 for a page, 1 for its group boxes, 2 for their
        // parameters. With plslGroupsOnly the group boxes are top-level nodes, so they are painted
        // as level 0.
        int level = 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++level;
        painter->save();
        const QRect r = option.rect;
        if (level <= 1) {
            // The gradient runs over the viewport's width, not the cell's, so the cells of one row
            // join into a single sweep. In a viewport 600 wide, a cell that starts at x = 300
            // begins with the halfway colour.
            QLinearGradient g(QPointF(0, r.top()), QPointF(FTree->viewport()->width(), r.top()));
            g.setColorAt(0, GetMxColor(level == 0 ? cciToolButton1 : cciColoredBg));
            g.setColorAt(1, GetMxColor(level == 0 ? cciToolButton2 : cciGrayedBg));
            painter->fillRect(r, g);
        } else {
            painter->fillRect(r, option.palette.brush(QPalette::Base));
        }
        // With an alpha of 40 out of 255 the selection only tints the row, and the level's
        // background still shows through. It has to come after the background fill.
        if (option.state & QStyle::State_Selected) painter->fillRect(r, QColor(0, 0, 128, 40));
        painter->setPen(QColor(160, 160, 160));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        QFont f = option.font;
        // Level 0 is 8 point bold, level 1 is 10 point bold, and deeper levels are 8 point
        // regular.
        f.setPointSize(level == 1 ? 10 : 8);
        f.setBold(level <= 1);
        painter->setFont(f);
        painter->setPen(Qt::black);
        // The conditional binds last: the indent is 10 only in the first column of levels 0 and 1,
        // and 2 in every other cell.
        PaintNode(*painter, option, index, *FTree, index.column() == 0 && level <= 1 ? 10 : 2);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(size.height(), 20));
        return size;
    }

private:
    TcxCheckTreeList* FTree;
};

// Chart rows: bold for an entry printed by default; grey (silver when selected) without an open chart.
class TGraphicsDelegate : public QStyledItemDelegate
{
public:
    // The frame owns the delegate and is also its data source: paint reads the frame's current
    // entries each time, so a changed flag shows at the next repaint without touching the node.
    TGraphicsDelegate(TFrameSelectGraphics* frame, TcxCheckTreeList* tree)
        : QStyledItemDelegate(frame), FFrame(frame), FTree(tree)
    {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int entry = index.data(TFrameSelectGraphics::EntryRole).toInt();
        const TPrintableList& list = FFrame->Entries();
        // The range test comes first in both conditions below, so the list is not asked about an
        // index it does not have; such a row is drawn grey and not bold.
        const bool known = entry >= 0 && entry < list.Count();
        const bool attached = known && list.IsAssigned(entry);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.brush(QPalette::Highlight)
                                                : option.palette.brush(QPalette::Base));
        QFont f = option.font;
        f.setBold(known && list.WantPrintDefault(entry));
        painter->setFont(f);
        painter->setPen(attached ? (selected ? Qt::white : Qt::black)
                                 : (selected ? QColor(192, 192, 192) : QColor(128, 128, 128)));
        PaintNode(*painter, option, index, *FTree, 2);
        painter->restore();
    }

private:
    TFrameSelectGraphics* FFrame;
    TcxCheckTreeList* FTree;
};

// The parent widget owns the tree. The delegate is left to the caller, since the two frames paint
// their rows differently.
TcxCheckTreeList* NewTree(QWidget* parent, int columns)
{
    auto* tree = new TcxCheckTreeList(parent);
    tree->setColumnCount(columns);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setIndentation(12);
    ListColours(*tree);
    return tree;
}

// Installs the frame's layout, so it can be called once per frame and needs the tree to exist
// already. The stretch of 1 gives the tree all height the bar does not use.
QToolBar* NewBar(QFrame* frame, TcxCheckTreeList* tree)
{
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(frame);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    layout->addWidget(tree, 1);
    return bar;
}

} // namespace

// Moves the current node one place among its siblings; it never changes parent, and at either end
// nothing happens.
void MoveTreeNode(TcxCheckTreeList& tree, bool up)
{
    QTreeWidgetItem* node = tree.currentItem();
    if (!node) return;
    QTreeWidgetItem* parent = node->parent();
    auto indexIn = [&](QTreeWidgetItem* n) {
        return parent ? parent->indexOfChild(n) : tree.indexOfTopLevelItem(n);
    };
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    const int i = indexIn(node);
    // The target also holds after the node has been taken out. Moving node 1 of 3 down gives 2,
    // which is the end of the two nodes left, so it lands last.
    const int to = up ? i - 1 : i + 1;
    if (to < 0 || to >= count) return;
    // Taking an item out of a QTreeWidget loses its expanded state, so it is read before and set
    // again after the insert.
    const bool expanded = node->isExpanded();
    QTreeWidgetItem* taken = parent ? parent->takeChild(i) : tree.takeTopLevelItem(i);
    if (parent)
        parent->insertChild(to, taken);
    else
        tree.insertTopLevelItem(to, taken);
    taken->setExpanded(expanded);
    // Removal moves the current item to another node; setting it back lets repeated clicks carry
    // the same node on.
    tree.setCurrentItem(taken);
}

// ---- TFrameParamList ----

TFrameParamList::TFrameParamList(QWidget* parent) : QFrame(parent)
{
    // Column 0 holds the caption, 1 the value and 2 the unit.
    TreeList = NewTree(this, 5);
    TreeList->setColumnHidden(3, true);
    TreeList->setColumnHidden(4, true);
    // Without this the header would stretch its last visible section; the spare width belongs to
    // the caption column.
    TreeList->header()->setStretchLastSection(false);
    TreeList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    TreeList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    TreeList->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    TreeList->setItemDelegate(new TSectionDelegate(TreeList));
    ToolBar = NewBar(this, TreeList);
    ActionUp = ToolBar->addAction(Translate("Nach oben"));
    ActionDown = ToolBar->addAction(Translate("Nach unten"));
    // Kept for the print options, which do not show them.
    ActionShowParams = new QAction(Translate("Parameter anzeigen"), this);
    ActionShowParams->setCheckable(true);
    ActionExpand = new QAction(Translate("Ausklappen"), this);
    ActionCollaps = new QAction(Translate("Einklappen"), this);
    connect(ActionUp, &QAction::triggered, this, [this] { MoveTreeNode(*TreeList, true); });
    connect(ActionDown, &QAction::triggered, this, [this] { MoveTreeNode(*TreeList, false); });
    // From any level other than plslParams the first trigger goes to the parameters, the next one
    // to the group boxes. The check mark is then set from the level reached.
    connect(ActionShowParams, &QAction::triggered, this, [this] {
        SetShowLevel(FShowLevel == plslParams ? plslGroupBox : plslParams);
        ActionShowParams->setChecked(FShowLevel == plslParams);
    });
    connect(ActionExpand, &QAction::triggered, TreeList, &QTreeWidget::expandAll);
    connect(ActionCollaps, &QAction::triggered, TreeList, &QTreeWidget::collapseAll);
    MakeSelectionList();
}

TFrameParamList::~TFrameParamList() = default;

// Both members are set before the rebuild, which asks MxForm() for the window. When that gives
// null, RebuildTree returns before clearing and the old rows stay.
void TFrameParamList::SetMxForm(TFormDevavuMain* form)
{
    FMxForm = form;
    FMxFormAlive = form;
    RebuildTree();
}

void TFrameParamList::SetShowLevel(TEParamListShowLevel level)
{
    // An unchanged level must not rebuild, because a rebuild discards the user's node order and
    // check marks.
    if (level == FShowLevel) return;
    FShowLevel = level;
    RebuildTree();
}

void TFrameParamList::RebuildTree()
{
    if (!MxForm()) return;
    TreeList->clear();
    TMxMainFormPageList& pages = FMxForm->PageList();
    // The tree is already cleared at this point, so a failed refresh leaves it empty.
    if (!pages.Refresh(FMxForm->DialogPageControl(), nullptr, false)) return;
    for (int i = 0; i < pages.GetCount(); ++i) {
        TMxMainFormPage* page = pages.GetPage(i);
        if (!page->GetPageVisible()) continue;
        if (FShowLevel == plslGroupsOnly) {
            AddGroupBoxes(nullptr, i);
            continue;
        }
        auto* node = new QTreeWidgetItem(TreeList);
        // The index is -1 without a page control or when the sheet is not one of its tabs; the
        // caption then comes from the sheet's window title.
        const int tab = pages.PageControl() ? pages.PageControl()->indexOf(page->TabSheet()) : -1;
        node->setText(0, tab >= 0 ? pages.PageControl()->tabText(tab) : page->TabSheet()->windowTitle());
        // Stored as QObject*, so it must be read back as that type. The variant holds a plain
        // pointer that does not follow the control's lifetime; NameRole keeps the object name
        // beside it.
        node->setData(0, ControlRole, QVariant::fromValue<QObject*>(page->TabSheet()));
        node->setData(0, NameRole, page->TabSheet()->objectName());
        if (FShowLevel != plslNavBar) AddGroupBoxes(node, i);
    }
    // Runs once all pages and group boxes are in the tree, so that CheckNode meets complete
    // branches.
    for (int i = 0; i < TreeList->topLevelItemCount(); ++i) TreeList->CheckNode(TreeList->topLevelItem(i));
    TreeList->expandAll();
}

// A null parent puts the group boxes at the top level, as plslGroupsOnly needs.
void TFrameParamList::AddGroupBoxes(QTreeWidgetItem* parent, int pageIndex)
{
    TMxMainFormPage* page = FMxForm->PageList().GetPage(pageIndex);
    for (int b = 0; b < page->GetCount(); ++b) {
        TCustomAutoAlignGroupBox* box = page->GetAAGB(b);
        // isHidden() is true only for a box hidden itself. A box on a tab that is not in front
        // still counts, where isVisible() would drop it.
        const bool headed = !box->isHidden() && box->ShowFrame().Contains(sfHeadLine) &&
                            box->HeadProps().HeadLine().Visible();
        // ShowInTreeView() admits a box even when it is hidden or has no visible head line.
        if (!headed && !box->ShowInTreeView()) continue;
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeList);
        node->setText(0, box->Caption());
        node->setData(0, ControlRole, QVariant::fromValue<QObject*>(box));
        node->setData(0, NameRole, box->objectName());
        if (FShowLevel != plslParams) continue;
        // Only direct children are looked at; a container nested in another widget inside the box
        // gets no row.
        for (QObject* child : box->children()) {
            auto* c = qobject_cast<TCalcNumContainer*>(child);
            if (!c) continue;
            auto* p = new QTreeWidgetItem(node);
            p->setText(0, c->LongCaption());
            p->setData(0, ControlRole, QVariant::fromValue<QObject*>(c));
            p->setData(0, NameRole, c->objectName());
            // A container without an item keeps its caption row with value and unit empty; an item
            // that is no TCalcParameter shows a value but no unit.
            if (TCalcItem* item = c->CalcItem()) {
                p->setText(1, item->GetDisplayText());
                if (auto* param = dynamic_cast<TCalcParameter*>(item)) p->setText(2, param->GetUnitName());
            }
        }
    }
}

// ---- TFrameSelectGraphics ----

TFrameSelectGraphics::TFrameSelectGraphics(QWidget* parent) : QFrame(parent)
{
    TreeList = NewTree(this, 1);
    TreeList->setItemDelegate(new TGraphicsDelegate(this, TreeList));
    ToolBar = NewBar(this, TreeList);
    ActionUp = ToolBar->addAction(Translate("Nach oben"));
    ActionDown = ToolBar->addAction(Translate("Nach unten"));
    ActionReset = ToolBar->addAction(Translate("Zuruecksetzen"));
    ActionShowAll = ToolBar->addAction(Translate("Alle anzeigen"));
    ActionShowAll->setToolTip(Translate("Alle gespeicherten Eintraege anzeigen"));
    ActionShowAll->setCheckable(true);
    connect(ActionUp, &QAction::triggered, this, [this] { MoveTreeNode(*TreeList, true); });
    connect(ActionDown, &QAction::triggered, this, [this] { MoveTreeNode(*TreeList, false); });
    // Resets the flags in the list and rebuilds the rows from it. Collecting the tree through
    // GetPrintableList in between would overwrite the defaults with the old check marks.
    connect(ActionReset, &QAction::triggered, this, [this] {
        for (int i = 0; i < FPrintableList.Count(); ++i)
            FPrintableList.SetChecked(i, FPrintableList.WantPrintDefault(i));
        RefreshList(FGUID);
    });
    connect(ActionShowAll, &QAction::triggered, this, [this] {
        SetAssignedOnly(!FAssignedOnly);
        ActionShowAll->setChecked(!FAssignedOnly);
    });
}

// Check marks still standing in the tree are dropped, not collected, since the new list replaces
// the entries they belong to.
void TFrameSelectGraphics::SetPrintableList(const TPrintableList& list)
{
    FPrintableList.Assign(list);
    RefreshList(FGUID);
}

// Reading the list has a side effect: the check marks are first written back into it. Entries
// without a row keep the flag they had, and any state other than cbChecked counts as unchecked.
TPrintableList& TFrameSelectGraphics::GetPrintableList()
{
    for (int i = 0; i < TreeList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = TreeList->topLevelItem(i);
        const int entry = node->data(0, EntryRole).toInt();
        if (entry >= 0 && entry < FPrintableList.Count())
            FPrintableList.SetChecked(entry, TreeList->GetCheckState(node) == cbChecked);
    }
    return FPrintableList;
}

void TFrameSelectGraphics::SetAssignedOnly(bool value)
{
    // Called for its side effect: RefreshList clears the rows, and check marks not yet collected
    // would be lost with them.
    GetPrintableList();
    FAssignedOnly = value;
    RefreshList(FGUID);
}

// Rebuilds the rows from the list alone, so a caller that wants to keep the user's check marks
// collects them first. The GUID is remembered for the later refreshes that bring none of their
// own.
void TFrameSelectGraphics::RefreshList(const QUuid& guid)
{
    FGUID = guid;
    // Comes before the loop, so that the IsAssigned filter works on the refreshed list.
    FPrintableList.RefreshObjects(guid);
    TreeList->clear();
    const TDataModuleImages* images = DataModuleImages();
    for (int i = 0; i < FPrintableList.Count(); ++i) {
        if (FAssignedOnly && !FPrintableList.IsAssigned(i)) continue;
        if (FPrintableList.WantPrintDefault(i)) continue;
        auto* node = new QTreeWidgetItem(TreeList);
        node->setText(0, FPrintableList.Captions(i));
        // Row and entry numbers differ once an entry is skipped or a row is moved: if entry 1 of 0
        // to 3 is left out, row 1 stands for entry 2. The delegate and GetPrintableList therefore
        // go by this role.
        node->setData(0, EntryRole, i);
        // Without the image module the rows are still built, just without icons.
        if (images) node->setIcon(0, images->ImageListMain.Image(FPrintableList.Item(i).Kind == pkTable ? 30 : 52));
        TreeList->SetCheckState(node, FPrintableList.Checked(i) ? cbChecked : cbUnchecked);
    }
}
