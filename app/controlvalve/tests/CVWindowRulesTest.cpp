// The rules after each calculation, the noise pages, the views, the help contexts and the valve authority.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "calc/items/CalcMessage.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "cvlists/CVDescriptionListViews.h"
#include "physics/Resistor.h"
#include "foundation/settings/uRegisterOptions.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Ties the figures of the example to the actions: one valid operating point is enough for the
// characteristics, the p1 calculation and the plant system, while the three resistor actions stay
// disabled.
TEST_F(CVWindow, TheLiquidExampleCalculatesInTheWindowAndEnablesItsActions)
{
    Open();
    EnterLiquidExample(M());
    EXPECT_NEAR(double(M().kv->GetValue()), 164.92, 0.005);
    EXPECT_EQ(M().NoOfValidOps->GetValue(), 1);
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
    EXPECT_TRUE(Window->ActionCalculateP1->isEnabled());
    EXPECT_TRUE(Window->ActionPressureSystem->isEnabled());
    EXPECT_FALSE(Window->ActionShowResistors->isEnabled());
    EXPECT_FALSE(Window->ActionCalcNRes->isEnabled());
    EXPECT_FALSE(Window->ActionResOptimization->isEnabled());
}

} // namespace

namespace {

// The rules after a calculation over the document's state: the liquid example calculated, then the document
// held still and its items set case by case.
struct TRuleCase
{
    // Goes into the scoped trace, so a failed expectation names its row.
    const char* Name;
    bool UseResistors;
    int ResistorType;
    // A floating-point count because it can also be NA. In the table 1, 2 and 3 points enable the
    // characteristics; 0, 4 and NA disable them.
    Extended ValidOps;
    // Each flag replaces the usual number of its item with NA, for instance QmNA puts NA in place
    // of 347544.
    bool P1NA, p2NA, QmNA, LaTotNA;
    int Phase;
    // Goes to HasSigmaData. In the table the two ISA groups are hidden exactly in the rows where
    // this is false, whatever the number of valid points.
    bool Sigma;
    // Expected: p1, resistor count, optimisation, characteristics, plant system; details and ISA groups hidden.
    bool P1Action, NRes, ResOpt, Chars, Plant, DetailsHidden, IsaHidden;
};

// The rows show which input drives which result. The p1 action needs p2 and Qm but not P1, the
// value it would find; the plant system needs P1, p2 and Qm. Type 2 enables the resistor count
// unless p2 is NA, and the optimisation needs LaTot as well. The details group depends on
// UseResistors alone, so it also shows for types 0 and 6, where both resistor actions are
// disabled.
const TRuleCase cRuleCases[] = {
    {"plain liquid", false, 0, 1, false, false, false, false, 0, false, true, false, false, true, true, true, true},
    {"resistors of type 2", true, 2, 1, false, false, false, false, 0, false, true, true, true, true, true, false, true},
    {"type 2 without LaTot", true, 2, 1, false, false, false, true, 0, false, true, true, false, true, true, false, true},
    {"undetermined type", true, 0, 1, false, false, false, false, 0, false, true, false, false, true, true, false, true},
    {"injection nozzle", true, 6, 1, false, false, false, false, 0, false, true, false, false, true, true, false, true},
    {"no valid point", false, 0, 0, false, false, false, false, 0, false, true, false, false, false, true, true, true},
    {"three valid points", false, 0, 3, false, false, false, false, 0, true, true, false, false, true, true, true, false},
    {"four valid points", false, 0, 4, false, false, false, false, 0, false, true, false, false, false, true, true, true},
    {"count not available", false, 0, NA, false, false, false, false, 0, false, true, false, false, false, true, true, true},
    {"P1 not available", false, 0, 1, true, false, false, false, 0, false, true, false, false, true, false, true, true},
    {"p2 not available", true, 2, 1, false, true, false, false, 0, false, false, false, false, true, false, false, true},
    {"Qm not available", false, 0, 1, false, false, true, false, 0, false, false, false, false, true, false, true, true},
    {"gas with sigma data", false, 0, 2, false, false, false, false, 2, true, true, false, false, true, true, true, false},
};

// Calls the window's rule step by hand for each row, so combinations can be tested that a real
// calculation of this example would not produce, such as four valid points or a count of NA.
TEST_F(CVWindow, AfterEachCalculationTheActionsAndGroupsFollowTheResult)
{
    Open();
    EnterLiquidExample(M());
    // Entered while the document is still active and not touched by the loop, so it is the same
    // for each row.
    Enter(M().p2res, 3.0L);
    // Must come before the loop: a recalculation set off by one of the setters could overwrite the
    // values the row has just put in.
    Doc().SetActive(false);
    for (const TRuleCase& c : cRuleCases) {
        SCOPED_TRACE(c.Name);
        // The row's inputs are set anew each time, including those at their usual value, so
        // nothing carries over from the row before and the order of the rows does not matter.
        M().UseResistors->SetChecked(c.UseResistors);
        M().ResistorType->SetSwitchStatus(c.ResistorType);
        M().NoOfValidOps->SetValue(c.ValidOps);
        M().P1->SetValue(c.P1NA ? NA : 6.8L);
        M().p2->SetValue(c.p2NA ? NA : 2.2L);
        M().Qm->SetValue(c.QmNA ? NA : 347544.0L);
        M().LaTot->SetValue(c.LaTotNA ? NA : 80.0L);
        M().Phase->SetSwitchStatus(c.Phase);
        M().HasSigmaData->SetChecked(c.Sigma);
        // The setters above only prepare the state; the actions and groups are brought up to date
        // here.
        Window->AfterCalculate();
        EXPECT_EQ(Window->ActionCalculateP1->isEnabled(), c.P1Action);
        EXPECT_EQ(Window->ActionCalcNRes->isEnabled(), c.NRes);
        EXPECT_EQ(Window->ActionResOptimization->isEnabled(), c.ResOpt);
        EXPECT_EQ(Window->CharsAction()->isEnabled(), c.Chars);
        EXPECT_EQ(Window->ActionPressureSystem->isEnabled(), c.Plant);
        EXPECT_EQ(Window->Group(QStringLiteral("AAGBResistorDetails"))->Invisible(), c.DetailsHidden);
        EXPECT_EQ(Window->Group(QStringLiteral("AAGBIsaValve"))->Invisible(), c.IsaHidden);
        EXPECT_EQ(Window->Group(QStringLiteral("AAGBIsaMorePoints"))->Invisible(), c.IsaHidden);
        // No resistor stages in any of these: no table, neither list view printed.
        EXPECT_FALSE(Window->ActionShowResistors->isEnabled());
        EXPECT_FALSE(Window->ListViewLiquid()->Active());
        EXPECT_FALSE(Window->ListViewGas()->Active());
    }
}

// The p1 button shows only while p1 is what the calculation determines.
TEST_F(CVWindow, TheP1ButtonShowsOnlyWhenP1IsCalculated)
{
    Open();
    Show();
    EnterLiquidExample(M());
    QWidget* button = Window->Control(QStringLiteral("BitBtnP1"));
    // isHidden tells whether the button itself is hidden, not whether it is on screen, so the page
    // that happens to be current does not affect the result.
    EXPECT_TRUE(button->isHidden());
    Doc().SetActive(false);
    // State 2 is the one that makes p1 the result. With the document held still, the button
    // follows only once AfterCalculate runs.
    M().WhatToCalculate->SetSwitchStatus(2);
    Window->AfterCalculate();
    EXPECT_FALSE(button->isHidden());
}

} // namespace

namespace {

// Resistor stages of a real calculation: the table is possible and the list view of the phase is printed.
TEST_F(CVWindow, ResistorStagesOfTheCalculationEnableTheTableAndPrintTheViewOfThePhase)
{
    Open();
    // Air through a direct silencer of three stages from 20 to 10 bar.
    M().FluidName->SetText(QStringLiteral("Luft"));
    M().Phase->SetSwitchStatus(2);
    Enter(M().T1, 20);
    Enter(M().P1, 20);
    // On before the pressures: switching the resistors on moves the outlet pressure behind them.
    M().UseResistors->SetChecked(true);
    Enter(M().p2, 10);
    Enter(M().Qm, 3000);
    M().ResistorType->SetSwitchStatus(3);
    Enter(M().NRes, 3);
    Enter(M().dRes, 5);
    Enter(M().MaSug, 0.3L);
    Enter(M().p2res, 1);
    M().WhatToCalculate->SetSwitchStatus(0);
    // Stops the test here if the calculation gave no three stages, one for each of the NRes
    // entered above, because the expectations that follow depend on them.
    ASSERT_EQ(Doc().GetResistorList().size(), 3u);
    EXPECT_TRUE(Window->ActionShowResistors->isEnabled());
    EXPECT_FALSE(Window->ListViewLiquid()->Active());
    EXPECT_TRUE(Window->ListViewGas()->Active());
    EXPECT_FALSE(Window->Group(QStringLiteral("AAGBResistorDetails"))->Invisible());
    // The view is filled as well as activated: one top-level row for each stage.
    EXPECT_EQ(Window->findChild<QTreeWidget*>(QStringLiteral("ListViewGas"))->topLevelItemCount(), 3);
    // The three stages stay in the document from here on, so only the phase decides which list
    // view is active.
    Doc().SetActive(false);
    // Phase 0 selects the liquid view; 1, 2 and 3 select the gas view.
    for (int phase : {0, 1, 2, 3}) {
        M().Phase->SetSwitchStatus(phase);
        Window->AfterCalculate();
        EXPECT_EQ(Window->ListViewLiquid()->Active(), phase == 0) << phase;
        EXPECT_EQ(Window->ListViewGas()->Active(), phase != 0) << phase;
    }
    // Phase 4 belongs to neither view, even though the stages are still there.
    M().Phase->SetSwitchStatus(4);
    Window->AfterCalculate();
    EXPECT_FALSE(Window->ListViewLiquid()->Active());
    EXPECT_FALSE(Window->ListViewGas()->Active());
}

} // namespace

namespace {

struct TNoiseCase
{
    // Phase 0 reads the liquid standard, phases 1 to 3 the gas standard, and 4 and 5 neither. The
    // two switches number their standards differently: state 2 gives the VDMA 89 page for a liquid
    // but the IEC page for a gas.
    int Phase, Liquid, Gas;
    const char* Shown; // null: no noise page
};

// In the rows that expect a page, the standard that does not apply is set to one that would give
// another page. With {0, 0, 3}, reading the gas switch by mistake would show IEC instead of VDMA
// 79.
const TNoiseCase cNoiseCases[] = {
    {0, 0, 3, "cxTabSheetNNVDMA79"}, {0, 1, 0, "cxTabSheetNNVDMA89"}, {0, 2, 0, "cxTabSheetNNVDMA89"},
    {4, 2, 1, nullptr},              {5, 0, 0, nullptr},              {1, 2, 0, "cxTabSheetNNVDMA79"},
    {2, 0, 1, "cxTabSheetNNVDMA89"}, {3, 0, 2, "cxTabSheetNNIEC"},   {2, 1, 3, "cxTabSheetNNIEC"},
};

TEST_F(CVWindow, TheNoisePageFollowsPhaseAndStandardInTheCompleteViewOnly)
{
    Open();
    EnterLiquidExample(M());
    Doc().SetActive(false);
    const char* const noise[] = {"cxTabSheetNNVDMA89", "cxTabSheetNNIEC", "cxTabSheetNNVDMA79"};
    for (bool complete : {true, false}) {
        Window->SetCompleteView(complete);
        for (const TNoiseCase& c : cNoiseCases) {
            SCOPED_TRACE(testing::Message() << "complete " << complete << " phase " << c.Phase << " liquid "
                                            << c.Liquid << " gas " << c.Gas);
            M().Phase->SetSwitchStatus(c.Phase);
            M().NoiseNormLiquid->SetSwitchStatus(c.Liquid);
            M().NoiseNormGas->SetSwitchStatus(c.Gas);
            Window->HandleSoundTabPages();
            // Checks the three pages each time, so a page left over from the previous case fails
            // too. The names are compared as QByteArray because comparing two char pointers would
            // compare addresses, and the null check comes first.
            for (const char* page : noise)
                EXPECT_EQ(Visible(page), complete && c.Shown && QByteArray(page) == c.Shown) << page;
        }
    }
}

// Moves the gas standard from 1 to 2 to 0, which takes away the current noise page each time.
TEST_F(CVWindow, AnActiveNoisePageThatGoesIsFollowedByTheFirstVisibleOfIecVdma79AndVdma89)
{
    Open();
    EnterLiquidExample(M());
    Doc().SetActive(false);
    const auto activeName = [&] { return Window->DialogPageControl()->currentWidget()->objectName(); };
    M().Phase->SetSwitchStatus(2);
    M().NoiseNormGas->SetSwitchStatus(1);
    Window->HandleSoundTabPages();
    // The page is made current only after the standard has made it visible; the next change of
    // standard then removes the page the user is on.
    Window->DialogPageControl()->setCurrentWidget(Window->Page(QStringLiteral("cxTabSheetNNVDMA89")));
    M().NoiseNormGas->SetSwitchStatus(2);
    Window->HandleSoundTabPages();
    EXPECT_EQ(activeName(), QStringLiteral("cxTabSheetNNIEC"));
    M().NoiseNormGas->SetSwitchStatus(0);
    Window->HandleSoundTabPages();
    EXPECT_EQ(activeName(), QStringLiteral("cxTabSheetNNVDMA79"));
    // An active page that stays visible stays active.
    Window->DialogPageControl()->setCurrentWidget(Window->Page(QStringLiteral("cxTabSheetValve")));
    // This swaps the VDMA 79 page for the IEC page while the valve page is current, so the current
    // page must not move.
    M().NoiseNormGas->SetSwitchStatus(3);
    Window->HandleSoundTabPages();
    EXPECT_EQ(activeName(), QStringLiteral("cxTabSheetValve"));
}

TEST_F(CVWindow, TheOverviewAndBackReturnToTheRememberedPage)
{
    Open();
    EnterLiquidExample(M());
    const auto active = [&] { return Window->DialogPageControl()->currentWidget(); };
    QWidget* pipes = Window->Page(QStringLiteral("cxTabSheetPipelines"));
    Window->DialogPageControl()->setCurrentWidget(pipes);
    Window->SetCompleteView(false);
    EXPECT_FALSE(Window->CompleteView());
    EXPECT_EQ(active(), Window->Page(QStringLiteral("cxTabSheetOverview")));
    // The list holds the complete view at index 0 and the overview at index 1.
    EXPECT_EQ(Window->ViewList()->currentIndex(), 1);
    for (const char* page : {"cxTabSheetMain", "cxTabSheetValve", "cxTabSheetPipelines", "cxTabSheetResistances",
                             "cxTabSheetMorePoints", "cxTabSheetOptimization", "cxTabSheetNNVDMA79"})
        EXPECT_FALSE(Visible(page)) << page;
    EXPECT_TRUE(Visible("cxTabSheetOverview"));
    EXPECT_TRUE(Visible("cxTabSheetInjectionValve"));
    // The same view twice changes nothing, the remembered page included.
    Window->SetCompleteView(false);
    // If the repeated call stored the current page again, the overview page would replace the pipe
    // page here and the way back would be lost.
    EXPECT_EQ(Window->RememberedPage(), pipes);
    Window->SetCompleteView(true);
    EXPECT_EQ(active(), pipes);
    EXPECT_EQ(Window->ViewList()->currentIndex(), 0);
    EXPECT_FALSE(Visible("cxTabSheetOverview"));
    // Back in the complete view the liquid's noise page is there again.
    EXPECT_TRUE(Visible(M().NoiseNormLiquid->GetSwitchStatus() == 0 ? "cxTabSheetNNVDMA79" : "cxTabSheetNNVDMA89"));
    Window->DialogPageControl()->setCurrentWidget(Window->Page(QStringLiteral("cxTabSheetValve")));
    Window->SetCompleteView(true);
    // The pipe page is still the remembered one, so a repeated call that restored it would jump
    // away from the valve page.
    EXPECT_EQ(active(), Window->Page(QStringLiteral("cxTabSheetValve")));

    // The toggle flips the list and the view; the list's index drives the change action.
    Window->ActionToggleView->trigger();
    EXPECT_FALSE(Window->CompleteView());
    EXPECT_EQ(Window->ViewList()->currentIndex(), 1);
    Window->ActionToggleView->trigger();
    EXPECT_TRUE(Window->CompleteView());
    // Leaving the complete view through the toggle remembered the valve page in place of the pipe
    // page.
    EXPECT_EQ(active(), Window->Page(QStringLiteral("cxTabSheetValve")));
    Window->ViewList()->setCurrentIndex(1);
    Window->ActionChangeView->trigger();
    EXPECT_FALSE(Window->CompleteView());
}

TEST_F(CVWindow, TheViewIsStoredAsWindowString23)
{
    Open();
    Window->SetCompleteView(false);
    Window->DoSaveToRegistry();
    // The default is an empty string, so a missing entry cannot pass for a stored "0".
    EXPECT_EQ(GetWindowStringFromRegistry(Window->RegKeyName(), ofCompleteView, QString()), QStringLiteral("0"));
    // Puts the window in the opposite state first, so that only the loaded "0" can bring the
    // overview back.
    Window->SetCompleteView(true);
    SetWindowStringInRegistry(Window->RegKeyName(), ofCompleteView, QStringLiteral("0"));
    Window->DoLoadFromRegistry();
    EXPECT_FALSE(Window->CompleteView());
    // A text that is neither "0" nor "1" loads as the complete view. The window is in the overview
    // at this point, so the change proves that the value was read.
    SetWindowStringInRegistry(Window->RegKeyName(), ofCompleteView, QStringLiteral("x"));
    Window->DoLoadFromRegistry();
    EXPECT_TRUE(Window->CompleteView());
    Window->DoSaveToRegistry();
    EXPECT_EQ(GetWindowStringFromRegistry(Window->RegKeyName(), ofCompleteView, QString()), QStringLiteral("1"));
}

TEST_F(CVWindow, HelpContextsBetween1002And1100MoveBy300UnlessTheCalculatedPhaseIsLiquid)
{
    Open();
    EnterLiquidExample(M());
    // Liquid is state 1 of CalculatedPhase, whereas the Phase switch used in the tests above has
    // it at 0.
    ASSERT_EQ(M().CalculatedPhase->GetSwitchStatus(), 1);
    for (int context : {1002, 1003, 1050, 1099, 1100, 0})
        EXPECT_EQ(Window->Shown(context), context) << context;
    // The same window goes on with the gas, so the shift has to follow the current result and not
    // the state at opening.
    EnterGasExample(M());
    ASSERT_NE(M().CalculatedPhase->GetSwitchStatus(), 1);
    // Both limits are exclusive: 1003 becomes 1303 and 1099 becomes 1399, while 1002 and 1100 stay
    // as they are.
    const std::pair<int, int> gas[] = {{1002, 1002}, {1003, 1303}, {1050, 1350}, {1099, 1399}, {1100, 1100}};
    for (auto [context, shown] : gas) EXPECT_EQ(Window->Shown(context), shown) << context;
}

} // namespace
