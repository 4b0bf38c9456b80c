/*
 * Checks a tree whose nodes carry check boxes, and a toolbar combo that filters its list while the
 * user types. For the tree, checks are set by call or by mouse, and the tests follow how they
 * spread to children and parents and which picture each box then shows. For the combo, the fixture
 * plays the owner: a typed text becomes the filter, the callback rebuilds the entries from it, and
 * the tests look at list, edit and popup afterwards. Both need a shown window wherever mouse,
 * focus or popup take part.
 */
#include "controls/ui/KelCheckTreeList.h"
#include "controls/ui/KelSearchCombo.h"
#include "testsupport/Screenshot.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Grandparent G with parent P (children C1, C2, C3) and a second child Q.
class CheckTree : public testing::Test
{
protected:
    void SetUp() override
    {
        FTree.setGeometry(0, 0, 220, 160);
        G = new QTreeWidgetItem(&FTree, QStringList{S("Ausdruck")});
        P = new QTreeWidgetItem(G, QStringList{S("Betriebspunkte")});
        C1 = new QTreeWidgetItem(P, QStringList{S("Punkt 1")});
        C2 = new QTreeWidgetItem(P, QStringList{S("Punkt 2")});
        C3 = new QTreeWidgetItem(P, QStringList{S("Punkt 3")});
        Q = new QTreeWidgetItem(G, QStringList{S("Diagramme")});
        // Children of a collapsed node have no visible rectangle, so the boxes could not be hit by
        // the mouse.
        FTree.expandAll();
        // Set after the nodes are built, so FChanged starts empty and holds only what a test
        // causes, in the order it was told.
        FTree.OnCheckChange = [this](TcxCheckTreeList* sender, QTreeWidgetItem* node) {
            EXPECT_EQ(sender, &FTree);
            FChanged.append(node);
        };
    }
    TCheckBoxState State(QTreeWidgetItem* node) const { return FTree.GetCheckState(node); }
    QPoint BoxOf(QTreeWidgetItem* node) const { return FTree.CheckBoxRect(node).center(); }

    TcxCheckTreeList FTree;
    // The nodes belong to FTree through their parents; these pointers only name them and end with
    // the tree.
    QTreeWidgetItem* G = nullptr;
    QTreeWidgetItem* P = nullptr;
    QTreeWidgetItem* C1 = nullptr;
    QTreeWidgetItem* C2 = nullptr;
    QTreeWidgetItem* C3 = nullptr;
    QTreeWidgetItem* Q = nullptr;
    QList<QTreeWidgetItem*> FChanged;
};

} // namespace

TEST_F(CheckTree, HasTwelveStatePicturesAndKeepsDrawingAndCheckStateApart)
{
    EXPECT_EQ(FTree.StateImages().Count(), 12);
    FTree.SetCheckBoxState(C1, dcsHover);
    FTree.SetCheckState(C1, cbGrayed);
    // The picture number is 3 * drawing state + check state: hover 1 and grey 2 give 5. With
    // disabled it is 3 * 3 + 2 = 11, the last of the twelve.
    EXPECT_EQ(TcxCheckTreeList::StateIndex(C1), 3 * 1 + 2);
    FTree.SetCheckState(C1, cbGrayed); // told also when nothing changes
    EXPECT_EQ(FChanged.size(), 2);
    // Changing the drawing state must not touch the check state, which stays grey.
    FTree.SetCheckBoxState(C1, dcsDisabled);
    EXPECT_EQ(State(C1), cbGrayed);
    EXPECT_EQ(TcxCheckTreeList::StateIndex(C1), 11);
}

TEST_F(CheckTree, CheckingSpreadsDownAndGreyUp)
{
    FTree.CheckNode(G);
    for (QTreeWidgetItem* n : {G, P, C1, C2, C3, Q}) EXPECT_EQ(State(n), cbChecked);
    FChanged.clear();
    FTree.UncheckNode(C2);
    EXPECT_EQ(State(C2), cbUnchecked);
    EXPECT_EQ(State(C1), cbChecked);
    EXPECT_EQ(State(P), cbGrayed);
    EXPECT_EQ(State(G), cbGrayed);
    // The node itself is told first, then its parents from the inside out. C1, C3 and Q keep their
    // state and are not told.
    EXPECT_EQ(FChanged, (QList<QTreeWidgetItem*>{C2, P, G}));

    // a grey node toggles to checked, with all below it, and the parents follow
    FTree.ToggleCheckNode(P);
    for (QTreeWidgetItem* n : {P, C1, C2, C3}) EXPECT_EQ(State(n), cbChecked);
    EXPECT_EQ(State(G), cbChecked);
    // G has become checked again through its children, so this toggle clears the whole tree.
    FTree.ToggleCheckNode(G);
    for (QTreeWidgetItem* n : {G, P, C1, C2, C3, Q}) EXPECT_EQ(State(n), cbUnchecked);

    FTree.UncheckNode(Q);
    FTree.CheckNode(C1);
    FTree.CheckNode(C2);
    // The third child makes all children of P alike, so P turns from grey to checked. G stays grey
    // because Q is still unchecked.
    FTree.CheckNode(C3);
    EXPECT_EQ(State(P), cbChecked); // all children alike
    EXPECT_EQ(State(G), cbGrayed);
    // Selecting all means checking here: Q was the last node without a check.
    FTree.SelectAll();
    EXPECT_EQ(State(Q), cbChecked);
}

TEST_F(CheckTree, MouseTogglesOnlyWhenPressAndReleaseMeetOnOneBox)
{
    FTree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FTree));
    QWidget* view = FTree.viewport();
    QTest::mouseMove(view, BoxOf(C1));
    EXPECT_EQ(FTree.CheckHover(), C1);
    EXPECT_EQ(FTree.GetCheckBoxState(C1), dcsHover);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, BoxOf(C1));
    EXPECT_EQ(FTree.CheckPressed(), C1);
    EXPECT_EQ(FTree.GetCheckBoxState(C1), dcsPressed);
    // The pressed box keeps its pressed picture while another one shows hover, so two boxes are
    // highlighted at the same time.
    QTest::mouseMove(view, BoxOf(C2));
    EXPECT_EQ(FTree.GetCheckBoxState(C1), dcsPressed); // still held
    EXPECT_EQ(FTree.GetCheckBoxState(C2), dcsHover);
    // Pressed on C1 and released on C2: neither toggles, and C1 falls back to its normal picture.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, BoxOf(C2));
    EXPECT_EQ(State(C1), cbUnchecked);
    EXPECT_EQ(State(C2), cbUnchecked);
    EXPECT_EQ(FTree.GetCheckBoxState(C1), dcsNormal);
    EXPECT_EQ(FTree.CheckPressed(), nullptr);

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, BoxOf(C2));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, BoxOf(C2));
    EXPECT_EQ(State(C2), cbChecked);
    EXPECT_EQ(State(P), cbGrayed);
    // The mouse still rests on the box after the release, so it returns to hover and not to
    // normal.
    EXPECT_EQ(FTree.GetCheckBoxState(C2), dcsHover);

    // a click on the text is no click on the box
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, FTree.visualItemRect(C3).center());
    EXPECT_EQ(State(C3), cbUnchecked);
    // Leaving the box for the text of another row clears the hover and sets the box left behind
    // back to normal.
    QTest::mouseMove(view, FTree.visualItemRect(C3).center());
    EXPECT_EQ(FTree.CheckHover(), nullptr);
    EXPECT_EQ(FTree.GetCheckBoxState(C2), dcsNormal);
}

TEST_F(CheckTree, ScreenshotOfTheStates)
{
    // One checked child out of three also turns P and G grey, so the picture shows all three check
    // states, together with hover and disabled.
    FTree.CheckNode(C1);
    FTree.SetCheckState(Q, cbChecked);
    FTree.SetCheckBoxState(Q, dcsHover);
    FTree.SetCheckBoxState(C3, dcsDisabled);
    FTree.show();
    EXPECT_FALSE(SaveScreenshot(FTree, S("KelCheckTreeList_states")).isEmpty());
}

TEST(CheckTreeClassic, GreyShowsAsUnchecked)
{
    // Switched before the tree is made, so that its pictures are built in this style from the
    // start.
    MxStyle()->SetWantDevavu6Style(true);
    TcxCheckTreeList tree;
    ASSERT_EQ(tree.StateImages().Count(), 12);
    const QImage unchecked = tree.StateImages().Image(0).toImage();
    EXPECT_EQ(tree.StateImages().Image(2).toImage(), unchecked);
    // Number 3 * 1 + 2 = 5: even the hovered grey box looks like the plain unchecked one, so no
    // hover effect is drawn either.
    EXPECT_EQ(tree.StateImages().Image(3 * dcsHover + cbGrayed).toImage(), unchecked);
    MxStyle()->SetWantDevavu6Style(false);
    // The style is shared by the program and therefore switched back, but this tree keeps its old
    // pictures until they are rebuilt.
    tree.RefreshStateImages();
    EXPECT_NE(tree.StateImages().Image(2).toImage(), tree.StateImages().Image(0).toImage());
}

namespace {

// The owner's rebuild: every name holding the filter.
class SearchCombo : public testing::Test
{
protected:
    void SetUp() override
    {
        FBar = new QToolBar(&FWindow);
        FBar->setGeometry(0, 0, 320, 40);
        FCombo = new TdxBarSearchCombo(&FWindow);
        // The toolbar creates the combo's widget when the action is added; everything after this
        // works on that widget through Control().
        FBar->addAction(FCombo);
        FCombo->OnRebuildItemList = [this](TdxBarSearchCombo* sender) {
            ++FRebuilds;
            // Noted during the rebuild itself, as the popup is open again by the time a test could
            // look.
            FPopupWasClosed = !sender->Control()->view()->isVisible();
            QStringList hits;
            for (const QString& name : FNames)
                if (name.contains(sender->Filter(), Qt::CaseInsensitive)) hits.append(name);
            sender->SetEntries(hits);
        };
        FCombo->SetEntries(FNames);
        FWindow.resize(340, 300);
        FWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    }
    QLineEdit* Edit() const { return FCombo->Control()->lineEdit(); }

    QStringList FNames{S("Druck <delta>p"), S("Durchfluss"), S("Temperatur"), S("Dichte")};
    QWidget FWindow;
    QToolBar* FBar = nullptr;
    TdxBarSearchCombo* FCombo = nullptr;
    int FRebuilds = 0;
    bool FPopupWasClosed = false;
};

} // namespace

TEST_F(SearchCombo, TypingANewTextRebuildsTheEntriesWithTheListReopened)
{
    EXPECT_EQ(FBar->widgetForAction(FCombo), FCombo->Control());
    EXPECT_EQ(FCombo->Control()->maxVisibleItems(), 16);
    Edit()->setFocus();
    // Two keys, two new filters: "D" and then "Dr", so the owner rebuilds twice.
    QTest::keyClicks(Edit(), S("Dr"));
    EXPECT_EQ(FCombo->Filter(), S("Dr"));
    EXPECT_EQ(FRebuilds, 2);
    EXPECT_TRUE(FPopupWasClosed);
    EXPECT_TRUE(FCombo->Control()->view()->isVisible());
    EXPECT_EQ(FCombo->Entries(), QStringList{S("Druck <delta>p")});
    EXPECT_EQ(FCombo->Control()->count(), 1);
    EXPECT_EQ(Edit()->text(), S("Dr")); // the rebuild keeps what is typed
    // Although only one entry is left, none becomes current; otherwise its text would replace what
    // was typed.
    EXPECT_EQ(FCombo->Control()->currentIndex(), -1);
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(FCombo->Filter(), S("D"));
    EXPECT_EQ(FCombo->Control()->count(), 3); // all but "Temperatur"
    EXPECT_FALSE(SaveScreenshot(*FCombo->Control()->view()->window(), S("KelSearchCombo_list")).isEmpty());

    // picking an entry leaves the filter
    FCombo->Control()->hidePopup();
    FCombo->Control()->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user, so the
    // pick is completed by hand.
    emit FCombo->Control()->activated(0);
    EXPECT_EQ(FCombo->Text(), S("Druck <delta>p"));
    EXPECT_EQ(FCombo->Filter(), S("D"));
    // Two rebuilds for the typed letters and one for Backspace; the pick adds none.
    EXPECT_EQ(FRebuilds, 3);
}

TEST_F(SearchCombo, TypingAnEntryExactlyIsNoNewFilter)
{
    const QStringList entries{S("Di"), S("Dichte")};
    // Returns the same entries whatever the filter is, so "Di" is still in the list when its
    // second letter is typed.
    FCombo->OnRebuildItemList = [&](TdxBarSearchCombo* sender) {
        ++FRebuilds;
        sender->SetEntries(entries);
    };
    FCombo->SetEntries(entries);
    Edit()->setFocus();
    QTest::keyClicks(Edit(), S("Di"));
    EXPECT_EQ(FCombo->Filter(), S("D")); // "D" was new, "Di" is an entry
    EXPECT_EQ(FRebuilds, 1);
}

TEST_F(SearchCombo, EntriesAreMeasuredWithTheFilterBold)
{
    auto* delegate = FCombo->Control()->itemDelegate();
    QStyleOptionViewItem option;
    option.font = FCombo->Control()->font();
    // Row 1 is "Durchfluss", measured here while no filter is set.
    const QModelIndex index = FCombo->Control()->model()->index(1, 0);
    const QSize plain = delegate->sizeHint(option, index);
    EXPECT_EQ(plain.height(), QFontMetrics(option.font).height() + 2);
    FCombo->SetFilter(S("Durch")); // the owner rebuilds: only "Durchfluss" is left
    // The rebuild has moved "Durchfluss" to row 0, so a fresh index is needed. Its first five
    // letters are now bold, which makes the same text wider.
    const QSize bold = delegate->sizeHint(option, FCombo->Control()->model()->index(0, 0));
    EXPECT_GT(bold.width(), plain.width());
}
