/*
 * Checks how group boxes arrange their controls, lay out their head line, and show or hide fields
 * by detail level. The geometry tests place plain blocks, let the box record the designed gaps,
 * then hide or resize something and compare the positions after an alignment with sums worked out
 * by hand. The detail tests bind edits to items of the fixture's module, whose levels decide which
 * edits a box shows. Controls must be placed before BuildSortedControls or Loaded is called,
 * because later alignments work from the gaps found there. The remaining tests cover locks,
 * structure warnings, label widths, scrolling, navigation bars and the tracking of child boxes.
 */
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/StdCalcControls.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelButtonControl.h"
#include "controls/ui/MxStyle.h"
#include "foundation/decl/MxExceptions.h"
#include "testsupport/Screenshot.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <stdexcept>

namespace {

// A bare widget with a fixed geometry, enough for the layout tests because they look at position
// and size only. The parent owns it.
QWidget* Block(QWidget* parent, int x, int y, int w, int h, const QString& name = {})
{
    auto* b = new QWidget(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}

// The head line's own tests need no calculation.
TEST(AlignVertical, SharesALineFromHalfTheLowerHeightOn)
{
    QWidget parent;
    struct TCase
    {
        QRect A, B;
        bool NewLine;
    };
    const TCase cases[] = {
        // 10 of 20 px overlap vertically (0.5), none horizontally: one line.
        {{0, 0, 100, 20}, {200, 10, 100, 20}, false},
        // 49 of 100 px (0.49): two lines.
        {{0, 0, 100, 100}, {200, 51, 100, 100}, true},
        // Fully overlapping vertically but even more horizontally: two lines (rV 1 <= rH 1).
        {{0, 0, 100, 20}, {0, 0, 100, 20}, true},
        // A zero height or width always starts a new line.
        {{0, 0, 100, 0}, {200, 0, 100, 20}, true},
        {{0, 0, 0, 20}, {200, 0, 100, 20}, true},
    };
    for (const TCase& c : cases) {
        // Both widgets live for one pass and are destroyed before parent, so they leave its child
        // list and are not deleted a second time.
        QWidget a(&parent), b(&parent);
        a.setGeometry(c.A);
        b.setGeometry(c.B);
        EXPECT_EQ(AlignVertical(&a, &b), c.NewLine) << c.A.y() << "/" << c.B.y();
    }
}

TEST(AAGHeadProps, PositionsFromTheEdges)
{
    TAAGHeadProps props;
    // Two right-aligned elements with margins 5, 14 wide, in 400 px: 400 - 5 - 14 - 14 - 5 = 362, then 381.
    props.SelectButton().SetVisible(true);
    props.DetailButton().SetVisible(true);
    props.WantPrintButton().SetVisible(false);
    props.HeadLine().SetVisible(false);
    // The list gives a width for each head element by its index. The print button's 14 px are
    // passed too but take no room, because a hidden element is left out of the sum.
    auto pos = props.CalcPositions(400, {14, 14, 14, 0, 0});
    EXPECT_EQ(pos[heSelectButton], 362);
    EXPECT_EQ(pos[heDetailButton], 381);
    EXPECT_FALSE(pos[heWantPrintButton].has_value());

    TAAGHeadProps head;
    head.WantPrintButton().SetVisible(false);
    // The symbol's 16 px have no effect yet: it is hidden by default, so the head line starts at
    // its own margin of 10.
    pos = head.CalcPositions(400, {0, 0, 0, 16, 80});
    EXPECT_EQ(pos[heHeadLine], 10);
    head.Symbol().SetVisible(true);
    // Now the symbol comes first, and the head line follows after its width and another margin of
    // 10, at 36.
    pos = head.CalcPositions(400, {0, 0, 0, 16, 80});
    EXPECT_EQ(pos[heSymbol], 10);
    EXPECT_EQ(pos[heHeadLine], 10 + 16 + 10);

    // Centred: the head line of 80 px alone in 400: (0 + 400 - 80 + 10) div 2 = 165.
    head.Symbol().SetVisible(false);
    head.HeadLine().SetAlignment(haCenter);
    pos = head.CalcPositions(400, {0, 0, 0, 16, 80});
    EXPECT_EQ(pos[heHeadLine], 165);

    // 7 is no valid alignment. The calculation must throw instead of returning some position for
    // it.
    head.HeadLine().SetAlignment(static_cast<THeadAlignment>(7));
    EXPECT_THROW(head.CalcPositions(400, {0, 0, 0, 0, 80}), EMxInternal);
}

TEST(AAGHeadProps, ElementChangesReachTheHandler)
{
    TAAGHeadProps props;
    int changes = 0;
    props.SetOnPropChange([&] { ++changes; });
    props.HeadLine().SetMargin(3);
    props.Symbol().SetStretch(true);
    props.DetailButton().SetHintPlus(QStringLiteral("mehr"));
    // The margin is already 3, so this call reports nothing: four setter calls, three
    // notifications.
    props.HeadLine().SetMargin(3);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(props.Symbol().Order(), 3);
}

class AutoAlignGroupBoxTest : public TCalcUiTest
{
protected:
    // The module shows every level; the boxes choose.
    AutoAlignGroupBoxTest() { FModule.SetDetailLevel(dlHigh); }
    // Without a parent the box goes into the fixture's window and its layout. With one it is a
    // nested box, outside that layout, and the test sets its geometry. Either way the Qt parent
    // owns it, though a test may delete it earlier.
    TAutoAlignGroupBox* NewBox(QWidget* parent = nullptr,
                               const QString& name = QStringLiteral("AutoAlignGroupBox1"))
    {
        auto* box = new TAutoAlignGroupBox(parent ? parent : &FWindow);
        box->setObjectName(name);
        if (!parent) FLayout->addWidget(box);
        return box;
    }
    // Makes an edit of 100 by 21 px bound to an item of the fixture's module. Tests rely on the
    // height: an edit at y 25 ends at 46.
    TCalcEdit* Edit(QWidget* parent, const QString& item, int x, int y)
    {
        auto* e = new TCalcEdit(parent);
        e->setObjectName(QStringLiteral("Edit") + item);
        e->setGeometry(x, y, 100, 21);
        e->SetCalcItemName(item);
        e->SetCalcSource(&FSource);
        return e;
    }
};

TEST_F(AutoAlignGroupBoxTest, BuildsTheListInReadingOrder)
{
    auto* box = NewBox();
    box->resize(400, 200);
    // Created in reverse order on purpose, so that only sorting by position can give a, b, c.
    QWidget* c = Block(box, 10, 60, 50, 20, QStringLiteral("c"));
    QWidget* b = Block(box, 120, 25, 50, 20, QStringLiteral("b"));
    QWidget* a = Block(box, 10, 25, 50, 20, QStringLiteral("a"));
    auto* label = new QLabel(QStringLiteral("zu a"), box);
    // Being a's buddy keeps the label out of the list: it travels with a and counts neither as a
    // control nor in the gaps, although it lies to the right of b.
    label->setBuddy(a);
    label->setGeometry(200, 25, 40, 20);
    ASSERT_EQ(box->GetSortedControlCount(), 3);
    EXPECT_EQ(box->GetSortControl(0), a);
    EXPECT_EQ(box->GetSortControl(1), b);
    EXPECT_EQ(box->GetSortControl(2), c);
    // Vertical() marks a control that starts a new line. a and c do, while b shares the line of a.
    EXPECT_TRUE(box->GetSortedControlNode(0)->Vertical());
    EXPECT_FALSE(box->GetSortedControlNode(1)->Vertical());
    EXPECT_TRUE(box->GetSortedControlNode(2)->Vertical());
    EXPECT_EQ(box->IndexOf(label), -1);
    // The designed gaps: a 5 below the head (20), b 60 right of a, c 15 below the line, 120 left over below
    // c.
    EXPECT_EQ(box->GetSortedControlNode(0)->SpaceTop, 5);
    // The gaps come from the geometry above: b starts at 120 and a ends at 60, so 60 lie between
    // them; c ends at 80 in a box of 200, which leaves 120.
    EXPECT_EQ(box->GetSortedControlNode(0)->SpaceLeft, 10);
    EXPECT_EQ(box->GetSortedControlNode(0)->SpaceRight, 60);
    EXPECT_EQ(box->GetSortedControlNode(2)->SpaceTop, 15);
    EXPECT_EQ(box->GetSortedControlNode(2)->SpaceBottom, 120);
    // An index outside the list, on either side, gives null and does not throw.
    EXPECT_EQ(box->GetSortControl(3), nullptr);
    EXPECT_EQ(box->GetSortControl(-1), nullptr);

    // Kept current: a removed control leaves, a new one is placed by its position.
    delete b;
    EXPECT_EQ(box->GetSortedControlCount(), 2);
    // d covers y 40 to 50 and shares 5 of its 10 px with a, which is 0.5. Horizontally it overlaps
    // a completely, so it still starts a line of its own, between a and c.
    QWidget* d = Block(box, 10, 40, 50, 10, QStringLiteral("d"));
    EXPECT_EQ(box->GetSortedControlCount(), 3);
    EXPECT_EQ(box->IndexOf(d), 1);
}

TEST_F(AutoAlignGroupBoxTest, HiddenControlsCloseUpUnlessTheirSpaceIsKept)
{
    auto* box = NewBox();
    box->resize(300, 100);
    QWidget* a = Block(box, 0, 25, 50, 20);
    QWidget* b = Block(box, 0, 50, 50, 20);
    QWidget* c = Block(box, 0, 75, 50, 20);
    QWidget* d = Block(box, 60, 75, 50, 20); // beside c
    // The gaps have to be recorded while b is still visible. Each line here has 5 px above it, and
    // 5 px remain below the last.
    box->BuildSortedControls(false);
    b->hide();
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(a->y(), 25);
    // a ends at 45, and with the 5 px gap the next visible line starts at 50.
    EXPECT_EQ(c->y(), 50); // moved up into b's place
    EXPECT_EQ(d->y(), 50);
    EXPECT_EQ(box->height(), 20 + 5 + 20 + 5 + 20 + 5); // the bottom gap of 5 stays

    // With its space kept, b holds its line open and c returns to 75. The designed gaps therefore
    // survive an alignment that moved the controls.
    box->SetSpaceHidedVert(true);
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(c->y(), 75);

    // Horizontally: a hidden c lets d close up to the left edge (the 10 px gap was c's), unless
    // SpaceHidedHorz keeps c's width.
    box->SetSpaceHidedVert(false);
    b->show();
    c->hide();
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(d->x(), 0);
    box->SetSpaceHidedHorz(true);
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(d->x(), 60);

    // Without the space property every control takes its space.
    box->SetSpaceHidedHorz(false);
    // The third argument is what lets hidden controls give up their space. With false, c keeps its
    // 50 px and the gap of 10 although it is hidden and both space settings are off.
    box->AlignAll(false, false, false, false, false);
    EXPECT_EQ(d->x(), 60);
}

TEST_F(AutoAlignGroupBoxTest, ANestedBoxThatGrowsKeepsTheHiddenOnesClosedUp)
{
    auto* page = NewBox();
    page->AlignProps().SetFixedWidth(fwDesigned);
    page->resize(300, 200);
    QWidget* hidden = Block(page, 0, 25, 100, 40);
    auto* nested = NewBox(page, QStringLiteral("AutoAlignGroupBox2"));
    nested->setGeometry(0, 70, 300, 50);
    QWidget* inner = Block(nested, 0, 25, 100, 20);
    // Called once all children are in place, so that the page starts from the designed positions:
    // the block ends at 65 and the nested box begins 5 px below, at 70.
    page->Loaded();
    hidden->hide();
    page->AlignAll(false, true, true, false, false);
    // The starting point for the rest: the nested box has moved up to 20 + 5, where the hidden
    // block was.
    ASSERT_EQ(nested->y(), 25);
    // The nested box grows: it asks its parent to resize, and the hidden block stays without space.
    inner->resize(100, 60);
    // Only the nested box is aligned here. The page is reached through the growth of its child and
    // must not give the hidden block its space back on that way.
    nested->AlignAll(false, false, true, false, false);
    EXPECT_EQ(nested->height(), 20 + 5 + 60 + 5);
    EXPECT_EQ(nested->y(), 25);
    // An alignment with the page's own defaults must come to the same result.
    page->DefaultAlign();
    EXPECT_EQ(nested->y(), 25);
}

TEST_F(AutoAlignGroupBoxTest, LabelMovesWithItsControl)
{
    auto* box = NewBox();
    box->resize(300, 80);
    QWidget* a = Block(box, 100, 25, 50, 20);
    QWidget* b = Block(box, 100, 50, 50, 20);
    auto* label = new QLabel(QStringLiteral("b:"), box);
    label->setBuddy(b);
    label->setGeometry(5, 53, 80, 14);
    box->BuildSortedControls(false);
    a->hide();
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(b->y(), 25);
    // b moves from 50 to 25 and the label by the same 25 px, from 53 to 28. Its offset of 3 px to
    // b, its x and its size stay.
    EXPECT_EQ(label->geometry(), QRect(5, 28, 80, 14));
}

TEST_F(AutoAlignGroupBoxTest, EmptyBoxHeightAndSmallestWidth)
{
    auto* box = NewBox();
    // fwNo leaves the width to the contents, which is why the box may shrink from 300 at all.
    box->AlignProps().SetFixedWidth(fwNo);
    box->resize(300, 100);
    box->BuildSortedControls(false);
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(box->height(), 20); // Frame.Top + Frame.Bottom
    EXPECT_EQ(box->width(), 50);  // nothing in it: never below 50
    TFrame flat;
    flat.Top = 0;
    box->SetFrame(flat);
    box->AlignAll(false, false, true, false, false);
    // Without the head's 20 px an empty box does not collapse to nothing; a height of 5 remains.
    EXPECT_EQ(box->height(), 5);

    // With content the smallest width is the widest line plus the frame.
    Block(box, 10, 0, 30, 10);
    Block(box, 45, 0, 30, 10);
    // The first argument asks for the smallest width. Both blocks share a line that ends at 45 +
    // 30 = 75, above the lower limit of 50.
    box->AlignAll(true, false, true, false, false);
    EXPECT_EQ(box->GetMinWidth(), 75);
    EXPECT_EQ(box->width(), 75);
}

TEST_F(AutoAlignGroupBoxTest, ParentWidthOnlyForTheOutermostAlignment)
{
    auto* outer = NewBox();
    outer->AlignProps().SetFixedWidth(fwDesigned);
    outer->resize(400, 200);
    TFrame frame;
    frame.Left = 7;
    frame.Right = 3;
    outer->SetFrame(frame);
    auto* inner = NewBox(outer, QStringLiteral("AutoAlignGroupBox2"));
    inner->setGeometry(7, 25, 100, 60);
    Block(inner, 0, 25, 20, 20);
    inner->BuildSortedControls(false);
    outer->BuildSortedControls(false);

    // The inner box starts at 100 so that the handler can tell the width during its own alignment
    // from the 390 it receives afterwards.
    inner->resize(100, inner->height());
    std::vector<int> widthsInOwnAlignment;
    inner->OnAfterAlign = [&](TCustomAutoAlignGroupBox* b) { widthsInOwnAlignment.push_back(b->width()); };
    outer->AlignAll(false, true, true, false, false);
    // Nested (depth 2) the inner box kept its 100; the outer one then handed down 400 - 7 - 3.
    ASSERT_EQ(widthsInOwnAlignment.size(), 1u);
    EXPECT_EQ(widthsInOwnAlignment[0], 100);
    EXPECT_EQ(inner->width(), 390);

    inner->resize(100, inner->height());
    inner->AlignAll(false, false, true, false, false); // outermost alignment: takes the parent's inner width
    EXPECT_EQ(inner->width(), 390);
    // The depth is shared by all boxes. Anything but zero here would make the next alignment look
    // like a nested one and skip the parent's width.
    EXPECT_EQ(AlignmentDepth(), 0);
}

TEST_F(AutoAlignGroupBoxTest, LockedAlignmentRunsOnceAtUnlockByItsAutoAlign)
{
    struct TCase
    {
        TEAutoAlign AutoAlign;
        TEAutoAlign Reason;
        int Alignments;
    };
    // The box's setting is matched against the reason given at the unlock: aaAlways accepts both
    // reasons, aaDetailLevelChange only its own, and aaNever none.
    const TCase cases[] = {{aaAlways, aaAlways, 1},
                           {aaAlways, aaDetailLevelChange, 1},
                           {aaDetailLevelChange, aaDetailLevelChange, 1},
                           {aaDetailLevelChange, aaAlways, 0},
                           {aaNever, aaDetailLevelChange, 0},
                           {aaNever, aaAlways, 0}};
    for (const TCase& c : cases) {
        auto* box = NewBox();
        box->SetAutoAlign(c.AutoAlign);
        box->BuildSortedControls(false);
        int aligned = 0;
        box->OnAfterAlign = [&](TCustomAutoAlignGroupBox*) { ++aligned; };
        // Locked twice, so it takes two unlocks to release the box. The two requests made in
        // between must end in one alignment at most.
        box->LockAlign();
        box->LockAlign();
        box->AlignAll(false, false, true, false, false);
        box->AlignAll(false, true, false, false, false);
        box->UnLockAlign(c.Reason);
        EXPECT_EQ(aligned, 0) << "an inner unlock only records the wish again";
        aligned = 0;
        box->UnLockAlign(c.Reason);
        EXPECT_EQ(aligned, c.Alignments) << c.AutoAlign << "/" << c.Reason;
        delete box;
    }
}

TEST_F(AutoAlignGroupBoxTest, AnExceptionInsideAnAlignmentLeavesTheCountersBalanced)
{
    auto* box = NewBox();
    box->BuildSortedControls(false);
    // The handler throws in the middle of an alignment, after the counters have been raised. They
    // must come down again while the exception passes through.
    box->OnBeforeAlign = [](TCustomAutoAlignGroupBox*, bool&) { throw std::runtime_error("veto by force"); };
    EXPECT_THROW(box->AlignAll(false, false, true, false, false), std::runtime_error);
    EXPECT_EQ(AlignmentDepth(), 0);
    EXPECT_FALSE(box->Aligning());
    {
        EXPECT_THROW(
            {
                TAlignLock lock(box);
                throw std::runtime_error("inside the lock");
            },
            std::runtime_error);
    }
    EXPECT_FALSE(box->AlignLocked());

    // A veto cancels the alignment, the after-align event still fires.
    int after = 0;
    box->OnBeforeAlign = [](TCustomAutoAlignGroupBox*, bool& canAlign) { canAlign = false; };
    box->OnAfterAlign = [&](TCustomAutoAlignGroupBox*) { ++after; };
    box->resize(300, 300);
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(after, 1);
    // The vetoed alignment left the height at 300; had it run, the empty box would have shrunk to
    // its frame.
    EXPECT_EQ(box->height(), 300);
}

TEST_F(AutoAlignGroupBoxTest, AutoSpacePlacesByRule)
{
    auto* box = NewBox();
    box->AlignProps().SetFixedWidth(fwNo);
    box->resize(500, 300);
    QWidget* a = Block(box, 3, 30, 40, 20);
    // One pixel lower than a, b still overlaps it by 19 of 20 px. Both form one line and get the
    // same top of 21.
    QWidget* b = Block(box, 80, 31, 40, 20);
    QWidget* c = Block(box, 3, 70, 40, 30);
    auto* label = new QLabel(QStringLiteral("c:"), box);
    label->setBuddy(c);
    label->setGeometry(0, 70, 10, 14);
    box->BuildSortedControls(false);
    // Unlike AlignAll, this replaces the designed positions: the left offset of 3 and the gap of
    // 40 between a and b are gone afterwards.
    box->AutoSpace(true, true, false, false, false, false, false);
    // SpaceVert 1, SpaceHorz 5, ControlWidth 226 for a lonely control; labels take LongLabelWidth 211.
    // a and b: 20 (head) + 1; the line ends at 41, c starts 1 below it with its label 3 lower.
    EXPECT_EQ(a->geometry(), QRect(0, 21, 40, 20));
    EXPECT_EQ(b->geometry(), QRect(45, 21, 40, 20));
    // c is alone on its line and is therefore stretched from 40 to 226 px; a and b share theirs
    // and keep their widths. The box then ends at 42 + 30 = 72.
    EXPECT_EQ(c->geometry(), QRect(211 + 5, 42, 226, 30));
    EXPECT_EQ(label->geometry(), QRect(0, 45, 211, 14));
    EXPECT_EQ(box->height(), 72);
    EXPECT_EQ(AutoSpaceDepth(), 0);
}

TEST(IsAutoSize, OnlyLabelsThatSizeThemselves)
{
    TKelLabel kel;
    TCalcLabel calc;
    QLabel plain;
    // The right label type is not enough; the property has to be set as well.
    EXPECT_FALSE(IsAutoSize(&kel));
    kel.setProperty("AutoSize", true);
    calc.setProperty("AutoSize", true);
    // A plain QLabel accepts the property too, so it is turned down below for its type and not for
    // lack of the property.
    plain.setProperty("AutoSize", true);
    EXPECT_TRUE(IsAutoSize(&kel));
    EXPECT_TRUE(IsAutoSize(&calc));
    EXPECT_FALSE(IsAutoSize(&plain));
}

// ---- head line and detail levels ----

TEST_F(AutoAlignGroupBoxTest, HeadButtonsFollowTheirElements)
{
    auto* box = NewBox();
    box->resize(400, 100);
    box->SetCaption(QStringLiteral("Eintritt"));
    box->HeadProps().DetailButton().SetVisible(true);
    box->HeadProps().SelectButton().SetVisible(true);
    ShowWindow();
    box->repaint();
    const int th = box->HeadTextHeight(box->HeadLineFont());
    // The button side is the text height rounded down to an even number, for example 14 for a
    // height of 15.
    const int sq = (th / 2) * 2;
    // Right-aligned in order: select, detail (32), want print; the last one ends 5 px from the edge.
    EXPECT_EQ(box->WantPrintButton()->geometry(), QRect(400 - 5 - sq, 0, sq, sq));
    // Counted from the right: the edge gap of 5, the print button, another 5, then the pair of
    // detail buttons of 16 px each.
    const int detailX = 400 - 5 - sq - 5 - 32;
    const int top = MxStyle()->WantDevavu6Style() ? 0 : 1;
    EXPECT_EQ(box->LessDetailButton()->geometry(), QRect(detailX, top, 16, 16));
    EXPECT_EQ(box->MoreDetailButton()->geometry(), QRect(detailX + 16, top, 16, 16));
    EXPECT_EQ(box->SelectButton()->geometry(), QRect(detailX - 5 - sq, 0, sq, sq));
    EXPECT_TRUE(box->MoreDetailButton()->isVisible());
    // The head buttons are children of the box but do not belong to its contents, so the list
    // stays empty and no alignment moves them.
    EXPECT_EQ(box->IndexOf(box->SelectButton()), -1);
    EXPECT_EQ(box->GetSortedControlCount(), 0);
    EXPECT_EQ(box->MoreDetailButton()->toolTip(),
              QStringLiteral("Mehr Details (Gilt auch fuer den Ausdruck)"));
    box->HeadProps().DetailButton().SetHintPlus(QStringLiteral("Alles"));
    box->repaint();
    EXPECT_EQ(box->MoreDetailButton()->toolTip(), QStringLiteral("Alles"));

    // The want-print button toggles the flag.
    int changes = 0;
    box->OnWantPrintChange = [&](TCustomAutoAlignGroupBox*) { ++changes; };
    // Printing is wanted by default, so a single click switches it off and reports one change.
    QTest::mouseClick(box->WantPrintButton(), Qt::LeftButton);
    EXPECT_FALSE(box->WantPrint());
    EXPECT_EQ(changes, 1);
}

TEST_F(AutoAlignGroupBoxTest, AHighBoxOfLowItemsFallsBackToLow)
{
    FModule.Pressure->SetDetailLevel(dlLow);
    FModule.Date->SetDetailLevel(dlLow);
    auto* box = NewBox();
    Edit(box, QStringLiteral("Pressure"), 0, 25);
    Edit(box, QStringLiteral("Date"), 0, 50);
    box->Loaded();
    // No item waits for the high level, so there is nothing more to show and the box settles on
    // low. Low is then both ends at once, which is why both buttons are disabled.
    box->SetDetailLevel(dlHigh);
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
    EXPECT_FALSE(box->MoreDetailButton()->isEnabled());
    EXPECT_FALSE(box->LessDetailButton()->isEnabled());
    EXPECT_TRUE(box->IsMostDetail(true));
    EXPECT_TRUE(box->IsLeastDetail(true));
}

TEST_F(AutoAlignGroupBoxTest, MoreAndLessDetailsStopAtTheEnds)
{
    // One field for each level: pressure always shows, date only at high. This gives the box two
    // distinct levels to move between.
    FModule.Pressure->SetDetailLevel(dlLow);
    FModule.Date->SetDetailLevel(dlHigh);
    auto* box = NewBox();
    TCalcEdit* pressure = Edit(box, QStringLiteral("Pressure"), 0, 25);
    TCalcEdit* date = Edit(box, QStringLiteral("Date"), 0, 50);
    box->Loaded();
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
    EXPECT_TRUE(date->isHidden());
    // The edit is hidden for its level and for no other reason, so raising the level is enough to
    // bring it back.
    EXPECT_EQ(InvisibleReasonOfControl(date), TInvisibleReason{irDetailLevel});
    EXPECT_TRUE(box->MoreDetailButton()->isEnabled());
    EXPECT_FALSE(box->LessDetailButton()->isEnabled());
    const int lowHeight = box->height();

    int aligned = 0;
    std::vector<std::pair<int, int>> changes;
    box->OnAfterAlign = [&](TCustomAutoAlignGroupBox*) { ++aligned; };
    box->OnDetailLevelChange = [&](TCustomAutoAlignGroupBox*, TEDetailLevel o, TEDetailLevel n) {
        changes.emplace_back(o, n);
    };
    // Already at the lowest level: nothing changes and no change is reported, but the box is
    // aligned all the same.
    box->LessDetails();
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
    EXPECT_EQ(aligned, 1); // still handed down and resized
    EXPECT_TRUE(changes.empty());

    box->MoreDetails();
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(date->isHidden());
    EXPECT_FALSE(pressure->isHidden());
    // The line of date adds 25 px: the gap of 4 between 46 and 50 and its own height of 21.
    EXPECT_EQ(box->height(), lowHeight + 25);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(int(dlLow), int(dlHigh)));
    EXPECT_FALSE(box->MoreDetailButton()->isEnabled());
    EXPECT_TRUE(box->LessDetailButton()->isEnabled());

    aligned = 0;
    // The same rule at the upper end: one more alignment, but no second change report.
    box->MoreDetails();
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    EXPECT_EQ(aligned, 1);
    EXPECT_EQ(changes.size(), 1u);

    box->LessDetails();
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
    EXPECT_TRUE(date->isHidden());
    // Back to exactly the earlier height, so going up and down leaves no gap behind.
    EXPECT_EQ(box->height(), lowHeight);
}

TEST_F(AutoAlignGroupBoxTest, FixedHighDetailStaysHigh)
{
    FModule.Pressure->SetDetailLevel(dlLow);
    FModule.Date->SetDetailLevel(dlHigh);
    auto* box = NewBox();
    Edit(box, QStringLiteral("Pressure"), 0, 25);
    TCalcEdit* date = Edit(box, QStringLiteral("Date"), 0, 50);
    box->Loaded();
    box->SetFixedHighDetail(true);
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(date->isHidden());
    // Both ways down, setting the level and stepping, are ignored while the high level is fixed.
    box->SetDetailLevel(dlLow);
    box->LessDetails();
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    // With a single level left the box is at its most and its least detail together, and both
    // buttons are off.
    EXPECT_TRUE(box->IsMostDetail(false));
    EXPECT_TRUE(box->IsLeastDetail(false));
    EXPECT_FALSE(box->MoreDetailButton()->isEnabled());
    EXPECT_FALSE(box->LessDetailButton()->isEnabled());
}

TEST_F(AutoAlignGroupBoxTest, DetailStringHasADigitPerStructureEntry)
{
    auto* top = NewBox();
    auto* nested = NewBox(top, QStringLiteral("AutoAlignGroupBox2"));
    nested->setGeometry(0, 25, 200, 60);
    top->Loaded();
    top->SetFixedHighDetail(false);
    nested->SetVisibleMode(vmEver);
    top->SetVisibleMode(vmEver);

    std::vector<std::pair<QString, TCustomAutoAlignGroupBox*>> structure;
    top->GetStructureInformation(structure);
    // The nested box is listed twice, so the detail string for these two boxes has three digits.
    ASSERT_EQ(structure.size(), 3u);
    EXPECT_EQ(structure[0].second, top);
    EXPECT_EQ(structure[1].second, nested);
    EXPECT_EQ(structure[2].second, nested);

    QString text;
    top->GetDetailInformation(text);
    // A digit 1 stands for dlLow and a 0 for dlHigh.
    EXPECT_EQ(text, QStringLiteral("111")); // both at dlLow

    // Neither a wrong length nor a character other than 0 or 1 changes anything.
    for (const QString& bad : {QStringLiteral("00"), QStringLiteral("0000"), QStringLiteral("0x0"),
                               QStringLiteral("020"), QStringLiteral(" 00")}) {
        EXPECT_FALSE(top->SetDetailInformation(bad)) << bad.toStdString();
        text.clear();
        top->GetDetailInformation(text);
        EXPECT_EQ(text, QStringLiteral("111"));
    }
    // Only the last entry decides the nested box (it comes twice); an empty box at dlHigh needs high detail.
    EXPECT_TRUE(top->SetDetailInformation(QStringLiteral("110")));
    EXPECT_EQ(nested->GetDetailLevel(), dlHigh);
    EXPECT_EQ(top->GetDetailLevel(), dlLow);
}

TEST_F(AutoAlignGroupBoxTest, VisibleModeDecidesAboutABoxHiddenOnlyForDetail)
{
    FModule.Date->SetDetailLevel(dlHigh);
    // The box's only field waits for the high level, so at low the box has nothing to show. Only
    // vmControlVisible hides the box for that; the other two modes leave its head standing.
    for (const TEAAGBVisibleMode mode : {vmInvisibleReason, vmControlVisible, vmEver}) {
        auto* box = NewBox();
        box->SetVisibleMode(mode);
        TCalcEdit* date = Edit(box, QStringLiteral("Date"), 0, 25);
        box->Loaded();
        ASSERT_TRUE(date->isHidden());
        EXPECT_EQ(box->isHidden(), mode == vmControlVisible) << mode;
        // Invisibility overrides the mode in all three cases, and taking it back returns to what
        // the mode decides.
        box->SetInvisible(true);
        EXPECT_TRUE(box->isHidden());
        box->SetInvisible(false);
        EXPECT_EQ(box->isHidden(), mode == vmControlVisible) << mode;
        delete box;
    }
}

// A section whose fields all wait for more details shows in its head the button that brings them, though its
// head shows no detail buttons otherwise; a click shows the fields and the button goes.
TEST_F(AutoAlignGroupBoxTest, ASectionShowingOnlyItsHeadOffersMoreDetails)
{
    FModule.Date->SetDetailLevel(dlHigh);
    auto* box = NewBox();
    box->resize(400, 100);
    box->SetCaption(QStringLiteral("Stoffkonstanten"));
    // Makes sure that the button seen later comes from the empty section and not from the head's
    // own setting.
    ASSERT_FALSE(box->HeadProps().DetailButton().Visible());
    TCalcEdit* date = Edit(box, QStringLiteral("Date"), 0, 25);
    box->Loaded();
    ShowWindow();
    box->repaint();
    ASSERT_TRUE(date->isHidden());
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->MoreDetailButton()->isVisible());
    EXPECT_FALSE(box->LessDetailButton()->isVisible());
    // The button has to lie inside the head strip of 20 px and beside the print button, where it
    // can be clicked.
    EXPECT_TRUE(QRect(0, 0, box->width(), 20).contains(box->MoreDetailButton()->geometry()));
    EXPECT_FALSE(box->MoreDetailButton()->geometry().intersects(box->WantPrintButton()->geometry()));
    SaveScreenshot(*box, QStringLiteral("aagb_only_head_more_details"));
    QTest::mouseClick(box->MoreDetailButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(date->isHidden());
    EXPECT_FALSE(box->MoreDetailButton()->isVisible());
}

TEST_F(AutoAlignGroupBoxTest, FirstHeadClickFocusesTheSecondChangesTheLevel)
{
    FModule.Pressure->SetDetailLevel(dlLow);
    FModule.Date->SetDetailLevel(dlHigh);
    auto* box = NewBox();
    box->resize(300, 100);
    box->SetCaption(QStringLiteral("Eintritt"));
    TCalcEdit* pressure = Edit(box, QStringLiteral("Pressure"), 0, 25);
    Edit(box, QStringLiteral("Date"), 0, 50);
    FSource.SetActive(true);
    box->Loaded();
    ShowWindow();
    ASSERT_FALSE(box->WantHotHead());
    // The point lies in the head. The first click gives the focus to the first field, and the
    // events are then processed so that the box knows about it before the second click.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 5));
    Pump();
    EXPECT_TRUE(pressure->hasFocus());
    EXPECT_TRUE(box->WantHotHead());
    // Getting the focus makes the head hot but must not touch the level; only a click on a hot
    // head does.
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    // A click below the head does nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, box->height() - 2));
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
}

TEST_F(AutoAlignGroupBoxTest, TheSelectButtonAlternatesTheLevel)
{
    FModule.Pressure->SetDetailLevel(dlLow);
    FModule.Date->SetDetailLevel(dlHigh);
    auto* box = NewBox();
    box->resize(300, 100);
    box->HeadProps().SelectButton().SetVisible(true);
    Edit(box, QStringLiteral("Pressure"), 0, 25);
    Edit(box, QStringLiteral("Date"), 0, 50);
    box->Loaded();
    ShowWindow();
    box->repaint();
    // The clicks below need a visible button, and the select button shows only because it was
    // switched on above.
    ASSERT_TRUE(box->SelectButton()->isVisible());
    QTest::mouseClick(box->SelectButton(), Qt::LeftButton);
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    // Past the double-click time, so that the second press is a click of its own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(box->SelectButton(), Qt::LeftButton);
    // The second click returns to low, so the button switches back and forth and does not stop at
    // the upper end.
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
}

TEST_F(AutoAlignGroupBoxTest, StructureWarnings)
{
    QScrollArea area;
    area.setObjectName(QStringLiteral("ScrollBox1"));
    auto* content = new QWidget;
    // The scroll area takes over the content widget and with it the boxes below, so nothing here
    // is deleted by hand.
    area.setWidget(content);
    auto* top = new TAutoAlignGroupBox(content);
    top->setObjectName(QStringLiteral("AutoAlignGroupBoxTop"));
    auto* nested = new TAutoAlignGroupBox(top);
    nested->setObjectName(QStringLiteral("AutoAlignGroupBoxInner"));
    // By default both boxes have a head line, and one inside the other draws the warning. It names
    // the inner box first.
    EXPECT_EQ(
        CheckAutoAlignStructure(&area),
        QStringList{QStringLiteral("Uebergeordnete Group mit Ueberschrift gefunden! Das fuehrt zu Fehlern im "
                                   "Ausdruck etc.! [AutoAlignGroupBoxInner, AutoAlignGroupBoxTop]")});
    // Showing the top edge alone takes the head line away from the inner box, and the warning with
    // it.
    nested->SetShowFrame(TShowFrame{sfTop});
    EXPECT_TRUE(CheckAutoAlignStructure(&area).isEmpty());
    auto* second = new TAutoAlignGroupBox(content);
    // The second box gets no head line either, so the one warning expected concerns two boxes side
    // by side on the same scroll box.
    second->SetShowFrame(TShowFrame{sfTop});
    EXPECT_EQ(CheckAutoAlignStructure(&area),
              QStringList{QStringLiteral("Mehrere Groups auf der ScrollBox! Das fuehrt zu Fehlern bei der "
                                         "Navigation!\n[ScrollBox1]")});
}

TEST_F(AutoAlignGroupBoxTest, ContainerParametersGiveTheLabelWidth)
{
    auto* box = NewBox();
    EXPECT_EQ(box->AlignProps().LongLabelWidth(), 211);
    {
        // The set lives in this block only, so that the box outlives it and the checks after the
        // brace see what remains.
        TCalcNumContParam param;
        param.SetLongLabelWidth(180);
        param.SetShortLabelWidth(40);
        box->SetCalcNumContParam(&param);
        // 180 + 40 + the container's gaps 0 and 3, less SpaceHorz 5.
        EXPECT_EQ(box->AlignProps().LongLabelWidth(), 218);
        param.SetLongLabelWidth(200);
        // 20 px more for the long label pass straight through to the result: 200 + 40 + 3 - 5 =
        // 238. The box follows later changes of the set without being given it again.
        EXPECT_EQ(box->AlignProps().LongLabelWidth(), 238);
        // The control width is the smallest edit's: a unit button 20 px wider inside it widens it by 20, and
        // one outside it (the container's own button) is not part of it.
        const int withButton = box->AlignProps().ControlWidth();
        param.SetUnitButtonWidth(param.UnitButtonWidth() + 20);
        EXPECT_EQ(box->AlignProps().ControlWidth(), withButton + 20);
        param.SetUnitButtonStyle(ubsSingle);
        // UnitButtonWidth() already includes the added 20, so subtracting it and adding 20 takes
        // off just the original button width.
        EXPECT_EQ(box->AlignProps().ControlWidth(), withButton - param.UnitButtonWidth() + 20);
        // Without a set the stored width holds.
        box->AlignProps().SetControlWidth(300);
        EXPECT_NE(box->AlignProps().ControlWidth(), 300);
    }
    // The freed set is forgotten.
    EXPECT_EQ(box->CalcNumContParam(), nullptr);
    // The 300 stored while the set was in force was kept, and it counts again now that the set is
    // gone.
    EXPECT_EQ(box->AlignProps().ControlWidth(), 300);
    EXPECT_EQ(box->AlignProps().CalcNumContParam(), nullptr);
}

TEST_F(AutoAlignGroupBoxTest, AlignTopScrollsTheBoxIntoView)
{
    QScrollArea area;
    area.resize(300, 200);
    auto* content = new QWidget;
    // The content is high enough for the box at 600 to reach the top edge of a view about 200 px
    // high; a shorter one would stop the scroll bar earlier.
    content->resize(280, 1000);
    auto* box = new TAutoAlignGroupBox(content);
    box->setGeometry(0, 600, 250, 100);
    area.setWidget(content);
    area.show();
    Pump();
    box->AlignTop(true);
    Pump();
    EXPECT_EQ(box->mapTo(area.viewport(), QPoint(0, 0)).y(), 0);
    // Without ToTop a box already in view stays where it is; one below the view comes up to its bottom edge.
    area.verticalScrollBar()->setValue(0);
    box->move(0, 150);
    box->AlignTop(false);
    // The box now ends at 150 + 100 = 250, so the view scrolls just far enough for that edge to
    // meet its bottom. The second call finds the box in view and changes nothing.
    EXPECT_EQ(area.verticalScrollBar()->value(), 250 - area.viewport()->height());
    box->AlignTop(false);
    EXPECT_EQ(area.verticalScrollBar()->value(), 250 - area.viewport()->height());
}

// A navigation bar that records what the box tells it.
class TProbeNavBar : public TObject, public IGroupBoxNavBar
{
public:
    // Tells the listeners while the object is still whole: the destructor body runs before FOnFree
    // itself is destroyed. The box relies on this to drop a bar that is freed.
    ~TProbeNavBar() override { FOnFree.Fire(this); }
    void RefreshGroupBox(TCustomAutoAlignGroupBox*) override { ++Refreshes; }
    void DelGroupBox(TCustomAutoAlignGroupBox*) override { ++Deletes; }
    TEventList& OnFree() override { return FOnFree; }
    int Refreshes = 0;
    int Deletes = 0;

private:
    TEventList FOnFree;
};

TEST_F(AutoAlignGroupBoxTest, NavBarsHearOfVisibilityAndGo)
{
    auto* box = NewBox();
    box->Loaded();
    auto bar = std::make_unique<TProbeNavBar>();
    box->AddNavBar(bar.get());
    // Adding the same bar again, or null, is ignored. Otherwise the bar would hear of each change
    // twice.
    box->AddNavBar(bar.get());
    box->AddNavBar(nullptr);
    EXPECT_EQ(box->NavBarCount(), 1);
    box->SetInvisible(true);
    EXPECT_EQ(bar->Refreshes, 1);
    box->DelNavBar(bar.get());
    EXPECT_EQ(bar->Deletes, 1);
    // The bar is no longer listed, so it is not told a second time.
    box->DelNavBar(bar.get());
    EXPECT_EQ(bar->Deletes, 1);
    box->AddNavBar(bar.get());
    bar.reset(); // a freed bar leaves the box's list
    EXPECT_EQ(box->NavBarCount(), 0);

    int freed = 0;
    // The box reports its own end as well, once, so that others can let go of it.
    box->OnFree().Add(nullptr, [&](TObject*) { ++freed; });
    delete box;
    EXPECT_EQ(freed, 1);
}

TEST_F(AutoAlignGroupBoxTest, ChildBoxesAreTrackedAndForgotten)
{
    auto* outer = NewBox();
    auto* a = NewBox(outer, QStringLiteral("AutoAlignGroupBoxA"));
    auto* b = NewBox(outer, QStringLiteral("AutoAlignGroupBoxB"));
    EXPECT_EQ(outer->GetSortedControlCount(), 2);
    EXPECT_EQ(outer->AutoAlignGroupBoxCount(), 2);
    // A deleted child leaves both the list of boxes and the list of sorted controls; no new build
    // is asked for.
    delete a;
    EXPECT_EQ(outer->AutoAlignGroupBoxCount(), 1);
    EXPECT_EQ(outer->AutoAlignGroupBox(0), b);
    EXPECT_EQ(outer->GetSortedControlCount(), 1);
    // b contains no further box, so it is itself the last one.
    EXPECT_EQ(outer->GetLastAAGroupBox(b), b);
}

// A calculation page: a top box with head line holding two nested boxes without one, in both looks.
TEST_F(AutoAlignGroupBoxTest, Screenshots)
{
    FModule.Pressure->SetDetailLevel(dlLow);
    FModule.Date->SetDetailLevel(dlHigh);
    FModule.Plain->SetDetailLevel(dlLow);
    FModule.Date->SetCaption(QStringLiteral("Datum"));
    FModule.Plain->SetCaption(QStringLiteral("Faktor"));
    FSource.SetActive(true);
    // Each look gets a page of its own, deleted at the end of the pass, so no level, focus or
    // geometry carries over to the next pictures.
    for (const bool classic : {false, true}) {
        MxStyle()->SetWantDevavu6Style(classic);
        auto* page = NewBox(nullptr, QStringLiteral("AutoAlignGroupBoxPage"));
        page->resize(420, 200);
        page->AlignProps().SetFixedWidth(fwDesigned);
        page->SetCaption(QStringLiteral("Betriebsdaten"));
        QFont hot = page->HeadLineFont();
        hot.setBold(true);
        // The hot head line is bold, so the picture shows whether the head was hot when it was
        // taken.
        page->SetHotHeadLineFont(hot);
        page->HeadProps().DetailButton().SetVisible(true);
        page->HeadProps().SelectButton().SetVisible(true);
        page->SetShowFrame(TShowFrame{sfHeadLine, sfTop, sfLeft, sfRight, sfBottom});
        auto* inlet = NewBox(page, QStringLiteral("AutoAlignGroupBoxInlet"));
        inlet->setGeometry(5, 25, 400, 60);
        inlet->SetShowFrame(TShowFrame{sfTop});
        inlet->SetCaption(QStringLiteral("Eintritt"));
        TCalcEdit* p = Edit(inlet, QStringLiteral("Pressure"), 5, 25);
        Edit(inlet, QStringLiteral("Date"), 5, 50);
        auto* rest = NewBox(page, QStringLiteral("AutoAlignGroupBoxRest"));
        rest->setGeometry(5, 95, 400, 50);
        rest->SetShowFrame(TShowFrame{sfTop});
        Edit(rest, QStringLiteral("Plain"), 5, 25);
        page->Loaded();
        // Raises the level after loading, so that the first picture includes the date field;
        // LessDetails takes it away again for the second.
        page->SetDetailLevel(dlHigh);
        ShowWindow();
        Focus(p);
        // The focused edit sits in the nested inlet box, yet the head of the page around it
        // becomes hot.
        EXPECT_TRUE(page->WantHotHead());
        const QString look = classic ? QStringLiteral("classic") : QStringLiteral("coloured");
        EXPECT_FALSE(SaveScreenshot(*page, QStringLiteral("aagroupbox_page_high_hot_") + look).isEmpty());
        page->LessDetails();
        Leave();
        EXPECT_FALSE(page->WantHotHead());
        EXPECT_FALSE(SaveScreenshot(*page, QStringLiteral("aagroupbox_page_low_") + look).isEmpty());
        delete page;
    }
    // The style is shared, so it is set back to the coloured look for the tests that follow.
    MxStyle()->SetWantDevavu6Style(false);
}

} // namespace
