// Whole operating points of the control-valve document: sorted by falling flow with one undo step, exchanged
// pairwise with their entries, copied from point 1, cleared, and the free point borrowed.

#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/ThreeLiquidPoints.h"

#include "calc/items/ParameterKinds.h"
#include "foundation/ui/KelDictionary.h"

#include <array>

namespace {

struct TSortedPoints
{
    std::array<Extended, 3> Qm;
    std::array<Extended, 3> p2;
};

TSortedPoints PointsOf(const TCustomMCM3ControlValves& m)
{
    return {{m.Qm->GetValue(), m.QmAp2->GetValue(), m.QmAp3->GetValue()},
            {m.p2->GetValue(), m.p2Ap2->GetValue(), m.p2Ap3->GetValue()}};
}

class TSortFixture
{
public:
    TSortFixture()
    {
        D.SetActive(true);
        D.SetUseHistory(true);
    }
    TCustomMCM3ControlValves& M() { return *D.GetMCMControlValves(); }
    TSCM3ControlValves D;
};

TEST_F(CVTest, SortingPutsTheLargestFlowFirstWithOneUndoStep)
{
    struct Case
    {
        const char* what;
        std::array<TPointValues, 3> entered;
        TSortedPoints expected;
        int snapshots;
        int points = 3;
    };
    // Each point's outlet pressure goes with its flow.
    const Case cases[] = {
        {"10/30/20", {{{10000, 7}, {30000, 6}, {20000, 5}}}, {{30000, 20000, 10000}, {6, 5, 7}}, 1},
        {"20/10/30", {{{20000, 7}, {10000, 6}, {30000, 5}}}, {{30000, 20000, 10000}, {5, 7, 6}}, 1},
        {"30/10/20", {{{30000, 7}, {10000, 6}, {20000, 5}}}, {{30000, 20000, 10000}, {7, 5, 6}}, 1},
        {"in order", {{{30000, 7}, {20000, 6}, {10000, 5}}}, {{30000, 20000, 10000}, {7, 6, 5}}, 0},
        {"equal flows", {{{20000, 7}, {20000, 6}, {20000, 5}}}, {{20000, 20000, 20000}, {7, 6, 5}}, 0},
        {"two points 10/30", {{{10000, 7}, {30000, 6}, {}}}, {{30000, 10000, NA}, {6, 7, NA}}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSortFixture f;
        EnterLiquidPoints(f.M(), c.entered, c.points);
        ASSERT_EQ(f.M().NoOfEnteredOps->GetValue(), c.points);
        f.D.InitHistory();
        const int before = f.D.HistoryCount();
        f.D.SortOps();
        const TSortedPoints sorted = PointsOf(f.M());
        EXPECT_EQ(sorted.Qm, c.expected.Qm);
        EXPECT_EQ(sorted.p2, c.expected.p2);
        EXPECT_EQ(f.D.HistoryCount() - before, c.snapshots);
        EXPECT_TRUE(f.D.UseHistory());
        EXPECT_EQ(f.M().QmAp2->GetInputState(), isUser);
        // The exchanged values are calculated again: each point's Kv belongs to its new flow.
        if (c.snapshots > 0) {
            EXPECT_LT(f.M().kvAp2->GetValue(), f.M().kv->GetValue());
        }
    }
}

TEST_F(CVTest, APointThreeAloneBecomesPointTwoBeforeTheFlowsAreOrdered)
{
    struct Case
    {
        const char* what;
        TPointValues point1, point3;
        TSortedPoints expected;
    };
    const Case cases[] = {
        {"larger at point 3", {20000, 7}, {30000, 5}, {{30000, 20000, NA}, {5, 7, NA}}},
        {"smaller at point 3", {30000, 7}, {10000, 5}, {{30000, 10000, NA}, {7, 5, NA}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSortFixture f;
        TCustomMCM3ControlValves& m = f.M();
        EnterLiquidPoints(m, {{c.point1, {}, {}}}, 1);
        m.Use3rdOp->SetChecked(true);
        Enter(m.T1Ap3, 20);
        Enter(m.P1Ap3, 10);
        Enter(m.p2Ap3, c.point3.p2);
        Enter(m.QmAp3, c.point3.Qm);
        f.D.InitHistory();
        const int before = f.D.HistoryCount();
        f.D.SortOps();
        EXPECT_TRUE(m.Use2ndOp->GetChecked());
        EXPECT_FALSE(m.Use3rdOp->GetChecked());
        const TSortedPoints sorted = PointsOf(m);
        EXPECT_EQ(sorted.Qm, c.expected.Qm);
        EXPECT_EQ(sorted.p2, c.expected.p2);
        EXPECT_EQ(f.D.HistoryCount() - before, 1);
    }
}

TEST_F(CVTest, SortingWithoutAFlowAtPointTwoOrThreeDoesNothing)
{
    TSortFixture f;
    TCustomMCM3ControlValves& m = f.M();
    EnterLiquidPoints(m, {{{10000, 7}, {30000, 6}, {20000, 5}}});
    m.QmAp2->SetText(QString());
    m.QmAp3->SetText(QString());
    f.D.InitHistory();
    f.D.SortOps();
    EXPECT_EQ(m.p2->GetValue(), 7);
    EXPECT_EQ(m.p2Ap2->GetValue(), 6);
    EXPECT_EQ(f.D.HistoryCount(), 1);
    // A flow at a point not in use does not count either.
    Enter(m.QmAp3, 30000);
    m.Use3rdOp->SetChecked(false);
    m.Use2ndOp->SetChecked(false);
    f.D.SortOps();
    EXPECT_EQ(m.Qm->GetValue(), 10000);
    EXPECT_FALSE(m.Use2ndOp->GetChecked());
}

// An item with a point suffix but no partner makes every exchange of that point fail at once: it comes first.
TEST_F(CVTest, AFailingExchangeIsReportedAndTheEarlierExchangesStay)
{
    TSortFixture f;
    TCustomMCM3ControlValves& m = f.M();
    EnterLiquidPoints(m, {{{10000, 7}, {30000, 6}, {20000, 5}}});
    TInputParameter orphan(&f.D, qMassFlowrate);
    orphan.SetName(QStringLiteral("AAAAp3"));
    f.D.AddCalcItem(&orphan);
    struct TRemove
    {
        TSuperCalcModule& d;
        TCalcItem* item;
        ~TRemove() { d.RemoveCalcItem(item); }
    } remove{f.D, &orphan};
    f.D.InitHistory();
    FScript.ScriptResult(mrOk);
    const std::size_t earlier = FScript.MessageCalls().size();
    f.D.SortOps();

    // Points 2 and 1 were exchanged; the exchange of 3 and 2 that follows failed before it changed anything.
    const TSortedPoints sorted = PointsOf(m);
    EXPECT_EQ(sorted.Qm, (std::array<Extended, 3>{30000, 10000, 20000}));
    EXPECT_EQ(sorted.p2, (std::array<Extended, 3>{6, 7, 5}));
    const auto boxes = FScript.MessageCalls();
    ASSERT_EQ(boxes.size(), earlier + 1);
    EXPECT_EQ(boxes.back().Message.Msg, QStringLiteral("Beim Sortieren der Arbeitspunkte ist ein Fehler aufgetreten"));
    EXPECT_EQ(boxes.back().Message.DlgType, mtError);
    EXPECT_EQ(boxes.back().Message.Buttons, MsgButtons({mbOK}));
    EXPECT_TRUE(f.D.UseHistory());
    EXPECT_EQ(f.D.HistoryCount(), 2);
    EXPECT_EQ(f.D.GetSetValuesCounter(), 0);
    EXPECT_TRUE(f.D.GetActive());
    // The box speaks the user's language.
    DataModuleLanguages()->SetLanguageNo(1);
    EXPECT_EQ(Translate("Beim Sortieren der Arbeitspunkte ist ein Fehler aufgetreten"),
              QStringLiteral("An error occurred while sorting the operating points"));
}

TEST_F(CVTest, AnExchangeKeepsEachEntryAnEntryAndEachComputedValueComputed)
{
    auto doc = std::make_unique<TSCM3ControlValves>();
    TSCM3ControlValves& d = *doc;
    for (TCalcItem* item : d.CalcItems()) item->SetIsUsed(true);
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterLiquidPoints(m, {{{60000, 7}, {40000, 6}, {20000, 5}}});

    // A computed value at point 2 and an overrule typed at point 1.
    ASSERT_EQ(m.t2Ap2->GetInputState(), isCalculated);
    m.t2->SetValuesParallel(25, isUser, m.t2->GetCalcUnitNo(), false);
    ASSERT_TRUE(m.t2->GetOverruled());

    // Inside one batch, so that only the exchange acts on the states: a user's value at point 2 and a
    // database value at point 1. The user's goes to point 1 as an entry, the database's to point 2 with its
    // state, neither overruled nor modified.
    d.BeginSetValues();
    Enter(m.T1Ap2, 30);
    m.T1->SetInputState(isDataBase);
    m.T1->SetText(QStringLiteral("25"));
    m.T1->SetModified(true);
    m.T1->SetInputState(isDataBase);
    d.MoveOps(0);
    EXPECT_EQ(m.T1->GetValue(), 30);
    EXPECT_EQ(m.T1->GetInputState(), isUser);
    EXPECT_FALSE(m.T1->GetOverruled());
    EXPECT_FALSE(m.T1->GetModified());
    EXPECT_EQ(m.T1Ap2->GetValue(), 25);
    EXPECT_EQ(m.T1Ap2->GetInputState(), isDataBase);
    EXPECT_FALSE(m.T1Ap2->GetOverruled());
    EXPECT_FALSE(m.T1Ap2->GetModified());
    m.T1->SetValuesParallel(20, isUser, m.T1->GetCalcUnitNo(), false);
    m.T1Ap2->SetInputState(isUser);
    m.T1Ap2->SetValue(20);
    d.EndSetValues();

    // The overrule moved to point 2; point 1's outlet temperature is calculated again, now for point 2's
    // former 4 bar: water throttled at 20 degC warms by v (1 - T beta) / cp = 2.25e-7 K/Pa, 0.090 K.
    EXPECT_EQ(m.t2Ap2->GetValue(), 25);
    EXPECT_EQ(m.t2Ap2->GetInputState(), isUser);
    EXPECT_TRUE(m.t2Ap2->GetOverruled());
    EXPECT_EQ(m.t2->GetInputState(), isCalculated);
    EXPECT_FALSE(m.t2->GetOverruled());
    EXPECT_NEAR(double(m.t2->GetValue()), 20.090, 0.01);

    // The flows went along, and the free point takes no part.
    EXPECT_EQ(m.Qm->GetValue(), 40000);
    EXPECT_EQ(m.QmAp2->GetValue(), 60000);
    EXPECT_EQ(m.QmAp3->GetValue(), 20000);

    // A kind of exchange that does not exist changes nothing.
    d.MoveOps(3);
    EXPECT_EQ(m.Qm->GetValue(), 40000);
}

TEST_F(CVTest, CopyingPointOneFillsOnlyTheEmptyFieldsAndPutsThePointInUse)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // Nothing to copy: the point is in use all the same.
    d.CopyOp2();
    EXPECT_TRUE(m.Use2ndOp->GetChecked());
    m.Use2ndOp->SetChecked(false);

    EnterLiquidPoints(m, {{{60000, 7}, {}, {}}}, 1);
    Enter(m.T1Ap2, 30);
    d.CopyOp2();
    EXPECT_TRUE(m.Use2ndOp->GetChecked());
    EXPECT_EQ(m.T1Ap2->GetValue(), 30);
    EXPECT_EQ(m.P1Ap2->GetValue(), 10);
    EXPECT_EQ(m.p2Ap2->GetValue(), 7);
    // Flows are the point's own.
    EXPECT_FALSE(IsAvail(m.QmAp2->GetValue()));

    d.CopyOp3();
    EXPECT_TRUE(m.Use3rdOp->GetChecked());
    EXPECT_EQ(m.T1Ap3->GetValue(), 20);
    EXPECT_EQ(m.p2Ap3->GetValue(), 7);
}

TEST_F(CVTest, ClearingAPointEmptiesItsDataAndLeavesItsSwitch)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterThreeLiquidPoints(m);
    m.Rho1Ap3->SetValuesParallel(990, isUser, m.Rho1Ap3->GetCalcUnitNo(), false);
    d.StornoOp3();
    EXPECT_TRUE(m.Use3rdOp->GetChecked());
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{m.T1Ap3, m.P1Ap3, m.p2Ap3, m.QmAp3}) EXPECT_FALSE(IsAvail(p->GetValue())) << p->GetName().toStdString();
    EXPECT_FALSE(m.Rho1Ap3->GetOverruled());
    EXPECT_EQ(m.QmAp2->GetValue(), 40000);
    d.StornoOp2();
    EXPECT_TRUE(m.Use2ndOp->GetChecked());
    EXPECT_FALSE(IsAvail(m.QmAp2->GetValue()));
    EXPECT_EQ(m.Qm->GetValue(), 60000);
}

TEST_F(CVTest, TheFreePointIsBorrowedWithItsResultsAndItsViscosityStaysUsed)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    d.SetApxParametersUsed(true);
    EXPECT_TRUE(m.UseXthOp->GetChecked());
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.hApX, m.kvApX, m.FlowStateApX, m.frApX, m.Eta1ApX})
        EXPECT_GT(item->GetXTimesInUse(), 0) << item->GetName().toStdString();
    d.SetApxParametersUsed(false);
    EXPECT_FALSE(m.UseXthOp->GetChecked());
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.hApX, m.kvApX, m.FlowStateApX, m.frApX})
        EXPECT_EQ(item->GetXTimesInUse(), 0) << item->GetName().toStdString();
    EXPECT_GT(m.Eta1ApX->GetXTimesInUse(), 0);
}

} // namespace
