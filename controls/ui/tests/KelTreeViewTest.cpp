/*
 * Tests cutting, copying and pasting nodes, dragging, icons and the free notification of the tree,
 * then a tool bar and a tool button. Most tests share a small tree and follow one pattern: select
 * a node, cut or copy it, select a target, paste. The tree remembers the clipboard as a pointer to
 * the live item, so a cut moves that very item, a copy builds a new one, and deleting the item has
 * to clear the pointer. The icon and tool bar tests build their own widgets.
 */
#include "controls/ui/KelTreeView.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Root "A" with children "A1", "A2" ("A2" has "A21"), and a root "B".
class TreeView : public testing::Test
{
protected:
    void SetUp() override
    {
        FTree.setGeometry(0, 0, 240, 200);
        // Copy, cut and paste each have a permission of their own beside the general switch; the
        // tests need them all on.
        FTree.SetCutAndPaste(true);
        FTree.CopyOptions().SetCanCopy(true);
        FTree.CopyOptions().SetCanCut(true);
        FTree.CopyOptions().SetCanPaste(true);
        A = new QTreeWidgetItem(&FTree, QStringList{S("A")});
        A1 = new QTreeWidgetItem(A, QStringList{S("A1")});
        A2 = new QTreeWidgetItem(A, QStringList{S("A2")});
        A21 = new QTreeWidgetItem(A2, QStringList{S("A21")});
        B = new QTreeWidgetItem(&FTree, QStringList{S("B")});
        FTree.expandAll();
    }
    // The current item is both the source of a copy or cut and the target of a paste.
    void Select(QTreeWidgetItem* node) { FTree.setCurrentItem(node); }

    TKelTreeView FTree;
    // The tree owns these items. Once a test deletes one, the pointer here and those to its
    // children must no longer be used.
    QTreeWidgetItem* A = nullptr;
    QTreeWidgetItem* A1 = nullptr;
    QTreeWidgetItem* A2 = nullptr;
    QTreeWidgetItem* A21 = nullptr;
    QTreeWidgetItem* B = nullptr;
};

QImage Filled(QColor colour, QSize size = QSize(20, 20))
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    // Leaves a white border of 4 pixels, so 20 by 20 gives a coloured block of 12 by 12. Equal
    // arguments give equal pictures, which the icon tests rely on.
    p.fillRect(4, 4, size.width() - 8, size.height() - 8, colour);
    return picture;
}

} // namespace

TEST_F(TreeView, MenuHasItsThreeEntriesAndPasteWaitsForACopy)
{
    EXPECT_EQ(FTree.PopupMenu(), FTree.CutPastePopup());
    const QList<QAction*> items = FTree.CutPastePopup()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->objectName(), S("MenuItemPMCopy"));
    EXPECT_EQ(items[1]->objectName(), S("MenuItemPMCut"));
    EXPECT_EQ(items[2]->objectName(), S("MenuItemPMPaste"));
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(S("Ctrl+C")));
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(S("Ctrl+V")));

    // Brings the enabled states of the entries up to date, as opening the menu would.
    FTree.DoPopup();
    EXPECT_TRUE(FTree.MenuItemPMCopy()->isEnabled());
    EXPECT_FALSE(FTree.MenuItemPMPaste()->isEnabled()); // CanPaste, but nothing copied

    Select(B);
    FTree.DoPasteItem(); // nothing on the clipboard: nothing happens
    EXPECT_EQ(FTree.topLevelItemCount(), 2);
    EXPECT_EQ(B->childCount(), 0);

    Select(A1);
    FTree.DoCopyItem();
    FTree.DoPopup();
    EXPECT_TRUE(FTree.MenuItemPMPaste()->isEnabled());
    FTree.CopyOptions().SetCanPaste(false);
    // DoPopup isn't called in between: changing the option has to disable the entry by itself.
    EXPECT_FALSE(FTree.MenuItemPMPaste()->isEnabled());
}

TEST_F(TreeView, ShortcutsCopyAndPasteWhenTheTreeHasTheFocus)
{
    FTree.show();
    FTree.activateWindow();
    // Keys reach the tree only in an active window, so there is no point in going on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FTree));
    FTree.setFocus();
    Select(A1);
    QTest::keyClick(&FTree, Qt::Key_C, Qt::ControlModifier);
    // The clipboard refers to the original item; the new node is made when pasting.
    EXPECT_EQ(FTree.ClipNode(), A1);
    Select(B);
    QTest::keyClick(&FTree, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(B->childCount(), 1);
    EXPECT_EQ(B->child(0)->text(0), S("A1"));
    EXPECT_EQ(A->childCount(), 2); // a copy leaves the original
}

TEST_F(TreeView, CutNodeIsDimmedUntilPastedAndASecondPasteMovesItAgain)
{
    Select(A2);
    FTree.DoCutItem();
    // Cutting only marks the node. It stays in its place until it is pasted.
    EXPECT_TRUE(TKelCustomTreeView::NodeCut(A2));
    Select(B);
    FTree.show();
    SaveScreenshot(FTree, S("KelTreeView_cut_node"));

    FTree.DoPasteItem();
    ASSERT_EQ(B->childCount(), 1);
    // Compares pointers, not texts: the same item has changed parents.
    EXPECT_EQ(B->child(0), A2); // moved, with its child
    EXPECT_EQ(A2->child(0), A21);
    EXPECT_EQ(A->childCount(), 1);
    EXPECT_FALSE(TKelCustomTreeView::NodeCut(A2));
    // The node stays on the clipboard after the paste, which is why the next paste can move it on
    // from B to A1.
    EXPECT_EQ(FTree.ClipNode(), A2);

    Select(A1);
    FTree.DoPasteItem();
    EXPECT_EQ(B->childCount(), 0);
    ASSERT_EQ(A1->childCount(), 1);
    EXPECT_EQ(A1->child(0), A2);
}

TEST_F(TreeView, CopyPastesANewNodeWithTextAndData)
{
    // The node stores only a pointer, and every pasted copy points to this same object.
    QObject payload;
    TKelCustomTreeView::SetNodeData(A1, &payload);
    Select(A1);
    FTree.DoCopyItem();
    Select(B);
    FTree.DoPasteItem();
    FTree.DoPasteItem();
    ASSERT_EQ(B->childCount(), 2);
    EXPECT_EQ(B->child(0)->text(0), S("A1"));
    EXPECT_EQ(TKelCustomTreeView::NodeData(B->child(0)), &payload);
    EXPECT_EQ(A->child(0), A1);
}

TEST_F(TreeView, PasteHandlerSettingNewChildFalseInsertsBeforeAsSibling)
{
    // The handler decides through the reference where the node goes: true makes it a child of the
    // selected node, false a sibling in front of it. With A2 selected, A ends up with A1, B, A2.
    FTree.OnPasteItem = [](TKelCustomTreeView*, bool& newChild) { newChild = false; };
    Select(B);
    FTree.DoCutItem();
    Select(A2);
    FTree.DoPasteItem();
    ASSERT_EQ(A->childCount(), 3);
    EXPECT_EQ(A->child(0), A1);
    EXPECT_EQ(A->child(1), B);
    EXPECT_EQ(A->child(2), A2);
    // B has left the top level, so A is the only root.
    EXPECT_EQ(FTree.topLevelItemCount(), 1);
}

// A cut node pasted onto itself or into its subtree would detach it from the tree.
TEST_F(TreeView, CutNodeIsNotPastedIntoItselfOrItsSubtree)
{
    Select(A);
    FTree.DoCutItem();
    // The node itself, a child and a grandchild: the check has to climb through all ancestors of
    // the target, not just look at its parent.
    for (QTreeWidgetItem* target : {A, A2, A21}) {
        Select(target);
        FTree.DoPasteItem();
        EXPECT_EQ(FTree.topLevelItem(0), A) << target->text(0).toStdString();
        EXPECT_EQ(A2->child(0), A21);
        EXPECT_EQ(A21->childCount(), 0);
    }
    EXPECT_TRUE(TKelCustomTreeView::NodeCut(A)); // still waiting for a real target
}

TEST_F(TreeView, DeletingTheClipboardNodeOrItsParentClearsTheClipboard)
{
    Select(A21);
    FTree.DoCutItem();
    // The item is deleted directly, not through a method of the tree, and the clipboard has to
    // notice all the same.
    delete A21;
    A21 = nullptr;
    EXPECT_EQ(FTree.ClipNode(), nullptr);
    FTree.DoPopup();
    EXPECT_FALSE(FTree.MenuItemPMPaste()->isEnabled());
    Select(B);
    FTree.DoPasteItem(); // must not touch the deleted node
    EXPECT_EQ(B->childCount(), 0);

    Select(A1);
    FTree.DoCopyItem();
    delete A; // the clipboard node goes with its parent
    EXPECT_EQ(FTree.ClipNode(), nullptr);

    Select(B);
    FTree.DoCopyItem();
    // clear deletes the items one and all, the copied B included, so the clipboard pointer must be
    // reset here as well.
    FTree.clear();
    EXPECT_EQ(FTree.ClipNode(), nullptr);
}

TEST_F(TreeView, RightClickSelectsOnlyWhenAskedTo)
{
    // Takes the menu away so that the right click is tested for its effect on the selection alone.
    FTree.SetPopupMenu(nullptr);
    FTree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FTree));
    Select(A);
    // Taken after the window is exposed, when the layout is settled. The rectangle is in viewport
    // coordinates, so the click goes to the viewport.
    const QPoint onB = FTree.visualItemRect(B).center();
    QTest::mouseClick(FTree.viewport(), Qt::RightButton, Qt::NoModifier, onB);
    EXPECT_EQ(FTree.currentItem(), A);
    FTree.SetRightChangeSelected(true);
    QTest::mouseClick(FTree.viewport(), Qt::RightButton, Qt::NoModifier, onB);
    EXPECT_EQ(FTree.currentItem(), B);
}

TEST_F(TreeView, DraggingOverExpandsAndScrollsWhenSwitchedOn)
{
    // Thirty more rows don't fit into a height of 200 pixels, which gives the scroll bar a range
    // to move in.
    for (int i = 0; i < 30; ++i) new QTreeWidgetItem(B, QStringList{QString::number(i)});
    A->setExpanded(false);
    B->setExpanded(true);
    FTree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FTree));
    const auto dragAt = [&](QPoint pos) { FTree.DragOverAt(pos); };
    const QPoint onA = FTree.visualItemRect(A).center();
    dragAt(onA);
    EXPECT_FALSE(A->isExpanded());
    FTree.SetAutoExpand(true);
    dragAt(onA);
    EXPECT_TRUE(A->isExpanded());

    QScrollBar* bar = FTree.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The lowest pixel row of the viewport, where a drag asks for scrolling down; y = 0 is its
    // counterpart at the top.
    const QPoint bottom(20, FTree.viewport()->height() - 1);
    dragAt(bottom);
    EXPECT_EQ(bar->value(), 0);
    FTree.SetKelAutoScroll(true);
    dragAt(bottom);
    // One drag event scrolls by one step, so the value goes from 0 to 1 and the drag at the top
    // brings it back.
    EXPECT_EQ(bar->value(), 1);
    dragAt(QPoint(20, 0));
    EXPECT_EQ(bar->value(), 0);
}

TEST(TreeViewIcons, SamePictureTwiceIsKeptOnceAndAnEmptyOneGivesZero)
{
    TMxImageList images(QSize(16, 16), 0);
    // The blue picture takes index 0, so the first new icon gets 1 and can be told from the 0 that
    // an empty picture gives.
    images.Add(QPixmap::fromImage(Filled(Qt::blue, QSize(16, 16))));
    TKelTreeView tree;
    tree.SetImages(&images);
    auto* a = new QTreeWidgetItem(&tree, QStringList{S("a")});
    auto* b = new QTreeWidgetItem(&tree, QStringList{S("b")});
    auto* c = new QTreeWidgetItem(&tree, QStringList{S("c")});
    tree.SetNodeIcon(a, Filled(Qt::red));
    tree.SetNodeIcon(b, Filled(Qt::red));
    // Blue and one red: the second red picture was recognised and not added again.
    EXPECT_EQ(images.Count(), 2);
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(a), 1);
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(b), 1);
    EXPECT_EQ(TKelCustomTreeView::NodeSelectedIndex(b), 1);
    EXPECT_FALSE(a->icon(0).isNull());
    tree.SetNodeIcon(c, Filled(Qt::green));
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(c), 2);
    EXPECT_EQ(images.Count(), 3);

    // An empty picture sets the index to 0 and adds nothing; the green one stays in the list
    // although no node uses it any more.
    tree.SetNodeIcon(c, QImage());
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(c), 0);
    // An image with a width of 0 is a null image to Qt, even though a format and a height are
    // given.
    tree.SetNodeIcon(a, QImage(QSize(0, 5), QImage::Format_ARGB32));
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(a), 0);
    EXPECT_EQ(images.Count(), 3);
}

TEST(TreeViewIcons, WithTheBigListBothSizesAreKept)
{
    TMxImageList big(QSize(32, 32), 0);
    TMxImageList small(QSize(16, 16), 0);
    TKelTreeView tree;
    tree.SetImages(&small);
    tree.ImageListBig = &big;
    tree.ImageListSmall = &small;
    auto* a = new QTreeWidgetItem(&tree, QStringList{S("a")});
    auto* b = new QTreeWidgetItem(&tree, QStringList{S("b")});
    tree.SetNodeIcon(a, Filled(Qt::red, QSize(40, 40)));
    tree.SetNodeIcon(b, Filled(Qt::red, QSize(40, 40)));
    // The second red picture is found in the small list, so one entry serves both nodes.
    EXPECT_EQ(small.Count(), 1);
    EXPECT_EQ(big.Count(), 2); // the big one is looked up among the tree's own (small) images
    // The pictures come in at 40 by 40 and are brought to the size of the list.
    EXPECT_EQ(big.Image(0).size(), QSize(32, 32));
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(a), 0);
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(b), 0);
}

TEST(TreeViewFree, OnFreeFiresWithTheTree)
{
    // Addresses kept as numbers: the tree is gone when they are compared.
    quintptr seen = 0;
    quintptr address = 0;
    {
        TKelTreeView tree;
        // Cast to TObject* first, since the handler gets that type and the base part may have
        // another address than the tree.
        address = reinterpret_cast<quintptr>(static_cast<TObject*>(&tree));
        // The handler writes to a variable outside the inner block, because it runs while the tree
        // is being destroyed at the end of that block.
        tree.OnFree().Add(nullptr, [&](TObject* sender) { seen = reinterpret_cast<quintptr>(sender); });
    }
    EXPECT_EQ(seen, address);
}

TEST(KelToolBar, ButtonsShrinkToTheirImagesWithoutCaptions)
{
    QWidget window;
    auto* bar = new TKelToolBar(&window);
    bar->SetAutoSize(true);
    QPixmap image(16, 16);
    image.fill(Qt::darkGreen);
    bar->addAction(QIcon(image), S("Ein langer Knopftext"));
    bar->addAction(QIcon(image), S("Zweiter"));
    bar->SetShowCaptions(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().at(0)));
    ASSERT_NE(button, nullptr);
    // Both widths are measured with captions on and serve as the upper limits for the checks after
    // they are switched off.
    const int wide = button->sizeHint().width();
    const int barWide = bar->sizeHint().width();
    bar->SetShowCaptions(false);
    EXPECT_LT(button->sizeHint().width(), wide);
    EXPECT_LE(button->sizeHint().width(), bar->iconSize().width() + 12);
    // Checks the real width, not the hint: with auto size on, the bar itself has to become
    // narrower.
    EXPECT_LT(bar->width(), barWide);
}

TEST(KelToolButton, PressOnTheArrowReportsIt)
{
    QWidget window;
    auto* button = new TKelToolButton(&window);
    button->setText(S("Neu"));
    auto* menu = new QMenu(button);
    menu->addAction(S("x"));
    button->setMenu(menu);
    button->setGeometry(5, 5, 80, 28);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int arrows = 0;
    int clicks = 0;
    button->OnArrowClick = [&](TKelToolButton* sender) {
        EXPECT_EQ(sender, button);
        ++arrows;
    };
    QObject::connect(button, &QToolButton::clicked, [&] { ++clicks; });
    // The point lies on the text, at half the height of 28 and far from the arrow, so it counts as
    // an ordinary click.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 14));
    EXPECT_EQ(arrows, 0);
    EXPECT_EQ(clicks, 1);
    const QRect arrow = button->ArrowRect();
    ASSERT_TRUE(arrow.isValid());
    // Pressing the arrow opens the menu, which runs its own event loop until it closes. The timer
    // is set before the press so that it fires inside that loop; otherwise mousePress wouldn't
    // return.
    QTimer::singleShot(0, menu, &QMenu::close);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, arrow.center());
    EXPECT_EQ(arrows, 1);
    menu->close();
}
