/*
 * Builds a window of nested group boxes and checks how their structure is shown in tree views and
 * in the navigation bar. The fixture lays the boxes out once, and Shape turns a tree into one line
 * of text, so a whole structure is compared in a single expectation. The first tests call
 * ExportStructure by hand. The later ones bind a TAGTreeView to a box and expect it to follow
 * captions, symbols, added and deleted boxes, visibility and focus.
 */
#include "calcui/ui/AGTreeView.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "testsupport/Screenshot.h"

#include <QPainter>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Two calls with the same colour give separate pixmaps with equal pixels; the icon test needs that
// to show that equal pictures share one entry.
QPixmap Symbol(QColor colour)
{
    QPixmap p(16, 16);
    p.fill(Qt::white);
    QPainter painter(&p);
    painter.fillRect(3, 3, 10, 10, colour);
    return p;
}

// Top ("Ventil") holds EditTop, BoxA ("Eintritt": EditA1 and BoxA1 "Unter A"), BoxB (no head line,
// holding BoxB1 "in B") and BoxC ("Verborgen", hidden).
class StructureTest : public TCalcUiTest
{
protected:
    StructureTest()
    {
        Top = Box(&FWindow, S("Top"), S("Ventil"), 0, 600);
        FLayout->addWidget(Top);
        Field(Top, S("EditTop"), 25);
        BoxA = Box(Top, S("BoxA"), S("Eintritt"), 50, 120);
        EditA1 = Field(BoxA, S("EditA1"), 25);
        BoxA1 = Box(BoxA, S("BoxA1"), S("Unter A"), 50, 60);
        Field(BoxA1, S("EditA11"), 25);
        BoxB = Box(Top, S("BoxB"), S("ohne Kopf"), 180, 100);
        // Only the top side of the frame is left, so this box and everything in it stay out of the
        // exported trees unless the export starts at the box itself.
        BoxB->SetShowFrame(TShowFrame{sfTop});
        BoxB1 = Box(BoxB, S("BoxB1"), S("in B"), 25, 60);
        Field(BoxB1, S("EditB11"), 25);
        BoxC = Box(Top, S("BoxC"), S("Verborgen"), 290, 60);
        Field(BoxC, S("EditC1"), 25);
        // Inner boxes come before the boxes that hold them, and Top is last. A box that never gets
        // this call has no sorted controls, and its export shows none of its contents.
        for (TAutoAlignGroupBox* b : {BoxA1, BoxA, BoxB1, BoxB, BoxC, Top}) b->Loaded();
        // Hidden only after loading, so BoxC has its contents in place and the invisible style
        // alone decides how it appears.
        BoxC->SetInvisible(true);
    }
    TAutoAlignGroupBox* Box(QWidget* parent, const QString& name, const QString& caption, int y, int h)
    {
        auto* box = new TAutoAlignGroupBox(parent);
        box->setObjectName(name);
        box->SetCaption(caption);
        box->setGeometry(5, y, 360, h);
        return box;
    }
    QLineEdit* Field(QWidget* parent, const QString& name, int y)
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        e->setGeometry(10, y, 120, 21);
        return e;
    }
    // The tree as text: "caption[children]", "~" before a dimmed node.
    static QString Shape(const QTreeWidgetItem* node)
    {
        QString text = (TKelCustomTreeView::NodeCut(node) ? S("~") : QString()) + node->text(0);
        if (node->childCount() == 0) return text;
        QStringList inner;
        for (int i = 0; i < node->childCount(); ++i) inner.append(Shape(node->child(i)));
        return text + u'[' + inner.join(u',') + u']';
    }
    // Top-level nodes are joined with a semicolon, so a tree with more than one root can't match
    // an expected text that has a single root.
    static QString Shape(const QTreeWidget& tree)
    {
        QStringList top;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) top.append(Shape(tree.topLevelItem(i)));
        return top.join(u';');
    }

    TAutoAlignGroupBox *Top, *BoxA, *BoxA1, *BoxB, *BoxB1, *BoxC;
    QLineEdit* EditA1 = nullptr;
};

} // namespace

TEST_F(StructureTest, HiddenBoxesAndBoxesWithoutHeadLine)
{
    TKelTreeView tree;
    struct TCase
    {
        TInvisibleStyle Style;
        bool ShowControls;
        const char* Shape;
    };
    // Edits have no caption and appear under their object names. BoxB, BoxB1 and EditB11 are
    // missing from every row, and the hidden BoxC is shown, left out or marked with "~" according
    // to the style.
    const TCase cases[] = {
        {ivsVisible, false, "Ventil[Eintritt[Unter A],Verborgen]"},
        {ivsInvisible, false, "Ventil[Eintritt[Unter A]]"},
        {ivsGrayed, false, "Ventil[Eintritt[Unter A],~Verborgen]"},
        {ivsVisible, true, "Ventil[EditTop,Eintritt[EditA1,Unter A[EditA11]],Verborgen[EditC1]]"},
        {ivsGrayed, true, "Ventil[EditTop,Eintritt[EditA1,Unter A[EditA11]],~Verborgen[EditC1]]"},
        {ivsInvisible, true, "Ventil[EditTop,Eintritt[EditA1,Unter A[EditA11]]]"},
    };
    for (const TCase& c : cases) {
        // The same tree is filled for every case, so each export has to replace the earlier nodes;
        // appended ones would show up as a second root.
        ExportStructure(Top, &tree, c.ShowControls, c.Style);
        EXPECT_EQ(Shape(tree), S(c.Shape)) << int(c.Style) << c.ShowControls;
    }
    // every node is expanded, boxes are their data, controls show the page of notes
    QTreeWidgetItem* top = tree.topLevelItem(0);
    EXPECT_TRUE(top->isExpanded());
    EXPECT_EQ(TKelCustomTreeView::NodeData(top), Top);
    EXPECT_EQ(top->child(0)->text(0), S("EditTop"));
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(top->child(0)), 2);
    EXPECT_EQ(TKelCustomTreeView::NodeSelectedIndex(top->child(0)), 2);

    TAGTreeView shot;
    BoxA->SetIcon(Symbol(Qt::darkGreen));
    ExportStructure(Top, &shot, true, ivsGrayed);
    shot.resize(260, 220);
    shot.show();
    EXPECT_FALSE(SaveScreenshot(shot, S("AGTreeView_controls_grayed")).isEmpty());

    // the exporting box shows even without head line
    ExportStructure(BoxB, &tree, false, ivsVisible);
    EXPECT_EQ(Shape(tree), S("ohne Kopf[in B]"));
}

TEST_F(StructureTest, ABoxNotForTreeViewsIsLeftOutOfMirrorsOnly)
{
    // The flag counts only for a TAGTreeView. The plain tree still shows the box, while the mirror
    // loses it together with the nested "Unter A".
    SetShowInTreeView(BoxA, false);
    TKelTreeView plain;
    ExportStructure(Top, &plain, false, ivsInvisible);
    EXPECT_EQ(Shape(plain), S("Ventil[Eintritt[Unter A]]"));
    TAGTreeView mirror;
    ExportStructure(Top, &mirror, false, ivsInvisible);
    EXPECT_EQ(Shape(mirror), S("Ventil"));

    mirror.SetExportLock(true);
    // Changed while the mirror is locked: neither this call nor the export after it may alter the
    // nodes. The export after unlocking then shows the box again.
    SetShowInTreeView(BoxA, true);
    ExportStructure(Top, &mirror, false, ivsInvisible);
    EXPECT_EQ(Shape(mirror), S("Ventil")); // locked: untouched
    mirror.SetExportLock(false);
    ExportStructure(Top, &mirror, false, ivsInvisible);
    EXPECT_EQ(Shape(mirror), S("Ventil[Eintritt[Unter A]]"));
}

TEST_F(StructureTest, ABoxBeforeItsFirstLayoutIsItsOwnNodeAlone)
{
    auto* fresh = Box(&FWindow, S("Fresh"), S("Neu"), 0, 100);
    Box(fresh, S("FreshInner"), S("Innen"), 25, 40);
    ASSERT_FALSE(fresh->HasSortedControls());
    TKelTreeView tree;
    ExportStructure(fresh, &tree, true, ivsVisible);
    EXPECT_EQ(Shape(tree), S("Neu"));
}

TEST_F(StructureTest, BoxSymbolsBecomeNodeIconsOnce)
{
    BoxA->SetIcon(Symbol(Qt::red));
    BoxA1->SetIcon(Symbol(Qt::red));
    TAGTreeView mirror;
    ASSERT_NE(FolderImages16(), nullptr);
    // The mirror starts with the three shared pictures at indices 0 to 2. Both boxes carry an
    // equal red symbol, so only one picture is added, at index 3, and both nodes use it.
    ASSERT_EQ(FolderImages16()->Count(), 3);
    EXPECT_EQ(mirror.Images()->Count(), 3);
    ExportStructure(Top, &mirror, true, ivsInvisible);
    EXPECT_EQ(mirror.Images()->Count(), 4);
    QTreeWidgetItem* a = mirror.FindNode(BoxA);
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(a), 3);
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(mirror.FindNode(BoxA1)), 3);
    EXPECT_EQ(FolderImages16()->Count(), 3); // the shared pictures stay as they are
}

TEST_F(StructureTest, MirrorsFollowCaptionsSymbolsAndBoxesOfEveryEnclosingBox)
{
    TAGTreeView ofTop;
    TAGTreeView ofA;
    ofTop.SetAutoAlignGroupBox(Top);
    ofA.SetAutoAlignGroupBox(BoxA);
    // Only the tree bound to Top itself is listed, not the one bound to the inner BoxA.
    EXPECT_EQ(TreeViewsOf(Top), QList<TAGTreeView*>{&ofTop});
    EXPECT_EQ(Shape(ofTop), S("Ventil[Eintritt[Unter A],Verborgen]"));
    EXPECT_EQ(Shape(ofA), S("Eintritt[Unter A]"));
    ofTop.resize(240, 200);
    ofA.resize(240, 200);
    ofTop.show();
    ofA.show();
    Pump();

    BoxA1->SetCaption(S("Austritt"));
    BoxA1->SetIcon(Symbol(Qt::blue));
    // repaint draws at once instead of queueing, so the new caption and symbol can be checked on
    // the next lines without running the event loop.
    ofTop.viewport()->repaint();
    ofA.viewport()->repaint();
    EXPECT_EQ(ofTop.FindNode(BoxA1)->text(0), S("Austritt"));
    EXPECT_EQ(ofA.FindNode(BoxA1)->text(0), S("Austritt"));
    EXPECT_EQ(TKelCustomTreeView::NodeImageIndex(ofA.FindNode(BoxA1)), 3);
    // the reaction itself, for a tree that is not drawn
    BoxA1->SetCaption(S("Ausgang"));
    ofA.CaptionChange(BoxA1);
    EXPECT_EQ(ofA.FindNode(BoxA1)->text(0), S("Ausgang"));
    ofA.CaptionChange(EditA1); // not a box: nothing
    SaveScreenshot(ofTop, S("AGTreeView_structure"));

    // a new box appears under its parent's node, a removed one goes with its contents
    auto* added = Box(BoxA, S("BoxA2"), S("Zusatz"), 115, 40);
    Field(added, S("EditA21"), 25);
    // An added box reaches the mirrors only once pending events have run. The deletion further
    // down is checked without this call, so its nodes have to go immediately.
    Pump();
    EXPECT_EQ(Shape(ofA), S("Eintritt[Ausgang,Zusatz]"));
    EXPECT_EQ(Shape(ofTop), S("Ventil[Eintritt[Ausgang,Zusatz],Verborgen]"));
    delete BoxA1;
    // Cleared because the fixture member would otherwise keep pointing at the deleted box.
    BoxA1 = nullptr;
    EXPECT_EQ(Shape(ofA), S("Eintritt[Zusatz]"));
    EXPECT_EQ(Shape(ofTop), S("Ventil[Eintritt[Zusatz],Verborgen]"));

    // a change of visibility refills the mirrors of the box and of the boxes around it
    ofTop.SetInvisibleStyle(ivsInvisible);
    EXPECT_EQ(Shape(ofTop), S("Ventil[Eintritt[Zusatz]]"));
    BoxC->SetInvisible(false);
    EXPECT_EQ(Shape(ofTop), S("Ventil[Eintritt[Zusatz],Verborgen]"));
}

TEST_F(StructureTest, TheFocusSelectsTheNodeOfItsBox)
{
    // A local child of the window: it is destroyed before the fixture and leaves its parent then,
    // so the window doesn't delete it a second time.
    TAGTreeView mirror(&FWindow);
    FLayout->addWidget(&mirror);
    mirror.SetAutoAlignGroupBox(Top);
    ShowWindow();
    Focus(EditA1);
    ASSERT_NE(mirror.currentItem(), nullptr);
    // The edit has no node of its own here, so the box that directly holds it is selected, not the
    // outer Top.
    EXPECT_EQ(TKelCustomTreeView::NodeData(mirror.currentItem()), BoxA);
    EXPECT_EQ(mirror.ActGroup(), BoxA);
    Focus(FOther); // outside every box: the selection stays
    EXPECT_EQ(mirror.ActGroup(), BoxA);
    // Unbound while window and boxes still exist, before the tree goes out of scope.
    mirror.SetAutoAlignGroupBox(nullptr);
}

TEST_F(StructureTest, TheBarTakesTheOutermostBox)
{
    TKeldxNavBar bar;
    // The export starts two levels down, at BoxA1 inside BoxA inside Top, yet the bar registers
    // Top, and Top counts that one bar.
    ExportStructure(BoxA1, &bar);
    ASSERT_EQ(bar.GroupBoxes().size(), 1u);
    EXPECT_EQ(bar.GroupBoxes()[0], Top);
    EXPECT_EQ(Top->NavBarCount(), 1);
}
