// The flow range of the chosen valve: the searches against valves whose answers are known, then the
// document's flow range with its resistor structure held, message 945, the smallest controllable Kv and the
// characteristic read at any flow.

#include "controlvalve/FlowRangeSearch.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/ThreeLiquidPoints.h"

#include "calc/items/CalcSwitch.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valves/ValveDescription.h"
#include "physics/CMCharacteristics.h"
#include "testsupport/ShippedValve.h"

#include <algorithm>

namespace {

// A valve whose Kv grows in proportion to the flow (a liquid at a constant pressure drop) and opens linearly:
// h = 100 Kv / Kvs. Counts its probes.
struct TProportionalValve
{
    Extended KvPerFlow;
    Extended Kvs;
    int Probes = 0;
    TStrokeProbe Probe()
    {
        return [this](Extended q, Extended& kv, Extended& h) {
            ++Probes;
            kv = KvPerFlow * q;
            h = 100 * kv / Kvs;
        };
    }
};

// Water at 20 degC and 10 bar (998.62 kg/m3) through 3 bar at 60 000 kg/h: Kv = Q sqrt(rho / 1000 / dp)
// = 60.083 m3/h x 0.57695 = 34.665 m3/h.
constexpr Extended cQm = 60000;
constexpr Extended cKv = 34.665L;
constexpr Extended cKvs = 63;

TEST(FlowRangeSearch, AProportionalValveReachesFullTravelWhereItsKvIsKvs)
{
    TProportionalValve valve{cKv / cQm, cKvs};
    const Extended qmax = SearchQMax({cKvs, cQm, NA, NA, NA}, valve.Probe());
    EXPECT_NEAR(double(qmax / (cQm * cKvs / cKv)), 1, 1e-3);
    // Bracketed by doubling, then bisected to 3 digits of the Kv.
    EXPECT_LT(valve.Probes, 20);

    const Extended minKv = 0.02L * cKvs;
    const Extended qmin = SearchQMin({minKv, qmax, NA, cQm}, valve.Probe());
    EXPECT_NEAR(double(qmin / (cQm * minKv / cKv)), 1, 1e-3);
}

TEST(FlowRangeSearch, ATrialJustBeyondKvsOrFullTravelStillCountsAsTheBestHit)
{
    const TFlowHit start;
    const TFlowHit earlier{100, 40, 60};
    // The working precision is 11 digits.
    const struct
    {
        const char* what;
        TFlowHit best;
        Extended q, kv, h;
        bool better;
    } cases[] = {
        {"inside", start, 100, 40, 60, true},
        {"Kv above kvs by 1e-12", start, 100, cKvs * (1 + 1e-12L), 99, true},
        {"Kv above kvs by 1e-9", start, 100, cKvs * (1 + 1e-9L), 99, false},
        {"travel above 100 by 1e-12", start, 100, 60, 100 * (1 + 1e-12L), true},
        {"travel 101", start, 100, 60, 101, false},
        {"no travel", start, 100, 60, NA, false},
        {"no Kv", start, 100, NA, 60, false},
        {"larger in all three", earlier, 101, 41, 61, true},
        {"the same flow", earlier, 100, 41, 61, false},
        {"a smaller travel", earlier, 101, 41, 59, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsBetterFlowHit(c.best, c.q, c.kv, c.h, cKvs), c.better) << c.what;
}

TEST(FlowRangeSearch, WithoutAnyAnswerTheMaximumIsPointOnesFlowAfterABoundedSearch)
{
    int probes = 0;
    const TStrokeProbe none = [&](Extended, Extended& kv, Extended& h) {
        ++probes;
        kv = NA;
        h = NA;
    };
    EXPECT_EQ(SearchQMax({cKvs, cQm, NA, NA, NA}, none), cQm);
    // Two probes to start; then the lower bound Qm / 1000 grows by 1 / 0.95 per probe until it passes the upper
    // bound 1000 Qm: 0.95^-270 = 1.03e6 is the first power beyond 1e6.
    EXPECT_EQ(probes, 2 + 270);
}

TEST(FlowRangeSearch, AMinimumSearchThatFindsNothingEndsAtItsStartFlow)
{
    const Extended start = 20000;
    int probes = 0;
    // Only the start flow answers: every flow below it has none.
    const TStrokeProbe onlyAtStart = [&](Extended q, Extended& kv, Extended& h) {
        ++probes;
        kv = q == start ? 10 : NA;
        h = q == start ? 50 : NA;
    };
    EXPECT_EQ(SearchQMin({1, 80000, NA, start}, onlyAtStart), start);
    // The lower bound climbs by QMax / 333 per failed probe until it passes QMax.
    EXPECT_LE(probes, 340);

    // A smallest Kv the valve never reaches at any opening: the upward steps stop at their cap.
    probes = 0;
    const TStrokeProbe tooSmall = [&](Extended, Extended& kv, Extended& h) {
        ++probes;
        kv = 0.5L;
        h = 50;
    };
    EXPECT_EQ(SearchQMin({1, 80000, NA, start}, tooSmall), start);
    EXPECT_EQ(probes, 1 + cMaxQMinSteps);
}

TEST(FlowRangeSearch, ABisectionOnEqualEndsProbesNothing)
{
    int probes = 0;
    const TStrokeProbe count = [&](Extended, Extended& kv, Extended& h) {
        ++probes;
        kv = 1;
        h = 1;
    };
    EXPECT_EQ(LookForH100(count, cKvs, 50000, 50000 * (1 + 5e-5L)), 50000);
    EXPECT_EQ(LookForH0(count, 1, 50000, 50000 * (1 + 5e-5L)), 50000);
    EXPECT_EQ(probes, 0);
    // Ends that are no numbers end the bisection too.
    EXPECT_NO_THROW(LookForH100(count, cKvs, std::numeric_limits<Extended>::quiet_NaN(), 1));
}

// One valid point: the installed characteristic is flat, so the pressure drop stays 3 bar at every flow and
// the Kv grows in proportion to the flow (turbulent, far from choking).
TEST_F(CVTest, OnAFlatCharacteristicTheFlowRangeFollowsTheKvRatio)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterLiquidPoints(m, {{{cQm, 7}, {}, {}}}, 1);
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 1);
    ASSERT_FALSE(m.UseResistors->GetChecked());
    ASSERT_NEAR(double(m.kv->GetValue()), double(cKv), 1e-3);
    d.CalculateQMax(false);
    EXPECT_NEAR(double(m.QMax->GetValue() / (cQm * cKvs / cKv)), 1, 1e-3);
    // Phi0 2 % and no valve of the database.
    ASSERT_EQ(m.Phi0->GetValue(), 2);
    d.CalculateQmin();
    EXPECT_NEAR(double(m.QMin->GetValue() / (0.999L * 0.02L * cQm * cKvs / cKv)), 1, 1e-3);

    // Both leave the document as they found it: no bracket open, the free point out of use, the resistors
    // free, and the characteristic of the last flow.
    EXPECT_EQ(d.GetUpdateCounter(), 0);
    EXPECT_FALSE(m.UseXthOp->GetChecked());
    EXPECT_FALSE(m.FixedResistor->GetChecked());
    EXPECT_EQ(m.QmApX->GetValue(), d.fCMChar->qmx());
    // The valve authority of a flat characteristic is 1 everywhere.
    EXPECT_NEAR(double(m.vDyn->GetValue()), 1, 1e-9);
    EXPECT_NEAR(double(m.VdynX->GetValue()), 1, 1e-9);
}

TEST_F(CVTest, WithoutAValidPointTheFlowRangeIsLeftAlone)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 0);
    m.QMax->SetValue(50000);
    m.QMin->SetValue(5000);
    int brackets = 0;
    d.OnBeforeFirstCalculate = [&](TObject*) { ++brackets; };
    m.CalculateQMax(true);
    EXPECT_EQ(brackets, 0);
    EXPECT_EQ(m.QMax->GetValue(), 50000);
    m.CalculateQMin();
    EXPECT_EQ(brackets, 1);
    EXPECT_EQ(d.GetUpdateCounter(), 0);
    EXPECT_EQ(m.QMin->GetValue(), 5000);
    EXPECT_FALSE(m.UseXthOp->GetChecked());
}

TEST_F(CVTest, APartOfATwoPhaseDocumentHasNoFlowRangeOfItsOwn)
{
    TSCM3ControlValves outer;
    auto* part = outer.InsertComponent(std::make_unique<TSCM3ControlValves>());
    part->SetActive(true);
    TCustomMCM3ControlValves& m = *part->GetMCMControlValves();
    TCalcMessageContainer& messages = *part->CalcMessageContainer1();
    messages.SetActive(true);
    EnterLiquidPoints(m, {{{cQm, 7}, {}, {}}}, 1);
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 1);
    m.CalculateQMax(false);
    EXPECT_FALSE(IsAvail(m.QMax->GetValue()));
    m.QMax->SetValue(cQm);
    m.CheckQMax();
    EXPECT_EQ(CountOf(messages, 945), 0);
}

TEST_F(CVTest, PointOneCloseToFullTravelOrAWeakAuthorityIsReported)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);
    EnterThreeLiquidPoints(m);
    m.vDyn->SetValue(0.5L);
    const struct
    {
        const char* what;
        Extended share; // Qm / QMax
        Extended vdynX;
        bool reported;
    } cases[] = {{"95 %", 0.95L, 0.5L, true},
                 {"85 %", 0.85L, 0.5L, false},
                 {"85 %, weak authority", 0.85L, 0.2L, true},
                 {"no QMax, authority 0.23", NA, 0.23L, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.QMax->SetValue(IsAvail(c.share) ? cQm / c.share : NA);
        m.VdynX->SetValue(c.vdynX);
        m.CheckQMax();
        int found = 0;
        for (int i = 0; i < messages.MessageCount(); ++i) {
            const TCalcMessage& msg = *messages.MessageItem(i);
            if (msg.No() != 945) continue;
            ++found;
            EXPECT_EQ(msg.CalcItems(), (TCalcItemList{m.vDyn, m.vDyn}));
        }
        EXPECT_EQ(found, c.reported ? 1 : 0);
    }
}

// Steam at 250 degC, 14 to 8 bar(a), 6000 kg/h through the shipped "PG 400 M" DN 80 (Kvs 40): the Kv of
// 39.17 m3/h needs 99.5 % of the travel. For a gas at fixed pressures the Kv grows with the flow, so the flow at
// full travel is about 6000 x 40 / 39.17 = 6127 kg/h and 0.9 of it lies below point 1's flow: message 945,
// whichever way the flow range was asked for, and it stands after every calculation that asking started.
TEST_F(CVTest, PointOneNearFullTravelIsReportedAfterEveryWayOfAskingForTheFlowRange)
{
    const struct
    {
        const char* what;
        void (*ask)(TSCM3ControlValves&);
    } ways[] = {
        {"the document's, as the valve selection asks", [](TSCM3ControlValves& d) { d.CalculateQMax(true); }},
        {"the characteristic switched on",
         [](TSCM3ControlValves& d) {
             d.GetMCMControlValves()->Optimization->SetChecked(false);
             d.GetMCMControlValves()->Optimization->SetChecked(true);
         }},
        {"the module's own", [](TSCM3ControlValves& d) { d.GetMCMControlValves()->CalculateQMax(true); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        TSCM3ControlValves d;
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        d.SetActive(true);
        TCalcMessageContainer& messages = *d.CalcMessageContainer1();
        messages.SetActive(true);
        m.FluidName->SetText(QStringLiteral("Wasser"));
        m.Phase->SetSwitchStatus(1);
        Enter(m.T1, 250);
        Enter(m.P1, 14);
        Enter(m.p2, 8);
        Enter(m.Qm, 6000);
        auto* valve = dynamic_cast<tValveDescription*>(&m.ValveType->GetValveDescription());
        ASSERT_NE(valve, nullptr);
        ASSERT_TRUE(LocateShippedValve(*valve, 85));
        m.VManufacturer->SetText(valve->Manufacturer());
        m.VSeries->SetText(valve->Series());
        m.ValveFromDatabase->SetChecked(true);
        d.Calculate();
        ASSERT_NEAR(double(m.kv->GetValue()), 39.17, 0.01);
        ASSERT_EQ(CountOf(messages, 945), 0);
        way.ask(d);
        EXPECT_NEAR(double(m.QMax->GetValue() / 6127), 1, 0.01);
        EXPECT_EQ(CountOf(messages, 945), 1);
        // The check removes every message of vDyn before it judges: the hint on the authority comes once.
        std::vector<int> onVDyn = MessagesOn(messages, m.vDyn);
        std::sort(onVDyn.begin(), onVDyn.end());
        EXPECT_EQ(onVDyn, (std::vector<int>{925, 945}));
        EXPECT_EQ(d.GetUpdateCounter(), 0);
    }
}

TEST_F(CVTest, TheSmallestControllableKvComesFromTheValveItsCurveOrPhi0)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterLiquidPoints(m, {{{cQm, 7}, {}, {}}}, 1);
    const auto curve = [](Extended k0) {
        tPolynom k{};
        k[0] = k0;
        return k;
    };
    const struct
    {
        const char* what;
        bool found;
        Extended phi0;
        Extended curveAtStart; // NA: no curve
        bool phi0Utilized;
        Extended ratio;
    } cases[] = {
        {"the valve's phi0 2 %", true, 2, 0.03L, true, 0.02L},
        {"phi0 60 %, the curve decides", true, 60, 0.03L, true, 0.03L},
        {"a curve below 0 counts as 0", true, 60, -0.1L, true, 0},
        {"phi0 60 %, no curve: Phi0 5 %", true, 60, NA, true, 0.05L},
        {"a valve not found: Phi0 5 %", false, 2, 0.03L, true, 0.05L},
        {"nothing", false, 2, NA, false, 0.004L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto valve = std::make_unique<tValveDescription>();
        if (IsAvail(c.curveAtStart)) valve->LoadByHand(vmCharacteristic, false, curve(c.curveAtStart), 1, 0, 1);
        valve->SetValveFound(c.found);
        valve->Setphi0(c.phi0);
        m.ValveType->SetValveDescription(std::move(valve));
        Enter(m.Phi0, 5);
        m.Phi0->SetUtilized(c.phi0Utilized);
        EXPECT_NEAR(double(d.GetMinKv()), double(c.ratio * cKvs), 1e-12);
    }
    m.kvs->SetText(QString());
    EXPECT_FALSE(IsAvail(d.GetMinKv()));
}

// Every probe of the free point goes unanswered when its sizing module is cut off.
TEST_F(CVTest, AFlowRangeWithoutAnyAnswerEndsAtPointOnesFlowWithEverythingClosed)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);
    EnterThreeLiquidPoints(m);
    d.FCalcConnectorMain[4]->SetEnabled(false);
    const long probes = m.StrokePosProbes();
    m.CalculateQMax(false);
    // The characteristic module bounds the search by ax = 1.633 and a1 = 0: from Qm / 1000 the lower bound
    // passes 1.633 Qm after 145 steps of 1 / 0.95 (0.95^-145 = 1699 > 1633).
    ASSERT_NEAR(double(m.ax->GetValue()), 1.632993, 1e-6);
    EXPECT_EQ(m.StrokePosProbes() - probes, 2 + 145);
    EXPECT_EQ(m.QMax->GetValue(), cQm);
    EXPECT_EQ(d.GetUpdateCounter(), 0);
    EXPECT_FALSE(m.UseXthOp->GetChecked());
    // 0.9 QMax lies below point 1's flow.
    EXPECT_EQ(CountOf(messages, 945), 1);

    // Through the document the resistor switch goes back off afterwards, and that change calculates the
    // module again, which clears its messages; held on, it changes nothing and the message stays.
    m.FixedResistor->SetChecked(true);
    d.CalculateQMax(false);
    EXPECT_EQ(CountOf(messages, 945), 1);
    EXPECT_TRUE(m.FixedResistor->GetChecked());
}

TEST_F(CVTest, TheFlowRangeGivesTheResistorSwitchBackAsItWasAlsoWhenItFails)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterThreeLiquidPoints(m);
    for (bool on : {false, true}) {
        m.FixedResistor->SetChecked(on);
        d.CalculateQMax(false);
        EXPECT_EQ(m.FixedResistor->GetChecked(), on);
        d.CalculateQmin();
        EXPECT_EQ(m.FixedResistor->GetChecked(), on);
    }
    // A free-point item gone: borrowing the free point fails, and the failure reaches the caller.
    m.FixedResistor->SetChecked(false);
    TCalcItem* fr = d.CalcItemByName(QStringLiteral("frApX"));
    d.RemoveCalcItem(fr);
    EXPECT_ANY_THROW(d.CalculateQMax(false));
    EXPECT_FALSE(m.FixedResistor->GetChecked());
    EXPECT_ANY_THROW(d.CalculateQmin());
    EXPECT_FALSE(m.FixedResistor->GetChecked());
    EXPECT_EQ(d.GetUpdateCounter(), 0);
    d.AddCalcItem(fr);
}

TEST_F(CVTest, TheCharacteristicIsReadAtTheFlowLastSet)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterThreeLiquidPoints(m);
    // The characteristic passes through the points.
    d.SetQmx(40000);
    EXPECT_NEAR(double(d.GetP2x()), 6, 1e-9);
    EXPECT_NEAR(double(d.GetP2x()), 6, 1e-9);
    EXPECT_NEAR(double(d.GetP1x()), 10, 1e-9);
    EXPECT_NEAR(double(d.Gett1x()), 20, 1e-9);
    // The same flow again calculates nothing: a value put in its place stays.
    d.fCMChar->p2x = 123;
    d.SetQmx(40000);
    EXPECT_EQ(d.GetP2x(), 123);
    d.SetQmx(20000);
    EXPECT_NEAR(double(d.GetP2x()), 5, 1e-9);
    // An inactive characteristic keeps the flow but not calculates.
    d.fCMChar->SetActive(false);
    d.SetQmx(60000);
    EXPECT_EQ(d.fCMChar->qmx(), 60000);
    EXPECT_NEAR(double(d.GetP2x()), 5, 1e-9);
}

TEST_F(CVTest, TheFeasibilityOfOneCharacteristicIsCheckedAtEveryReadOnlyWithoutOptimization)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterThreeLiquidPoints(m);
    ASSERT_TRUE(d.GetCharIsPossible());
    // Equal flows at points 1 and 2 cannot lie on one characteristic; inside a batch nothing calculates, so
    // only a check run by the read can see it.
    d.BeginSetValues();
    m.QmAp2->SetValue(60000);
    EXPECT_TRUE(d.GetCharIsPossible());
    m.Optimization->SetChecked(false);
    EXPECT_FALSE(d.GetCharIsPossible());
    m.QmAp2->SetValue(40000);
    EXPECT_TRUE(d.GetCharIsPossible());
    d.EndSetValues();
    // The characteristic module says no.
    d.fCMChar->fOptimizationPosible = false;
    EXPECT_FALSE(d.GetCharIsPossible());
}

} // namespace
