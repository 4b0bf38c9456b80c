// What the four charts show of hand-made grids: the series that are shown by phase and document, the starred
// recovery factors, the bands, the operating points; the ruler's status, keys and control range.

#include "charts/characteristics/PQChartSeries.h"
#include "charts/characteristics/PQRuler.h"

#include "foundation/decl/BasicDecl.h"

#include <gtest/gtest.h>

#include <Qt>

using namespace Charts;

namespace {

// A straight grid: 11 valid points at 0, 10 .. 100 % travel, flow and kv rising with travel; the
// maxima those values give.
class FakeGrid : public ::testing::Test
{
protected:
    // Row index and travel in percent are the same number throughout, so the tests address a point
    // by its travel, for instance row 50 for half travel.
    FakeGrid()
    {
        // The travel is written to all 101 rows, including those that stay invalid, so the rows
        // between the tens still know their position although they carry no values.
        for (int i = 0; i <= 100; ++i) C.CurveValuesField()[i][sfH] = i;
        for (int i = 0; i <= 100; i += 10) {
            tAStrokePos& p = C.CurveValuesField()[i];
            p.Valid = true;
            p.FlowState = fsNormal;
            p[sfH] = i;
            p[sfQm] = 1000 + 90 * i;
            p[sfKv] = 1 + 0.5L * i;
            p[sfP1] = 10;
            p[sfP2] = 6;
            p[sfX] = 0.4L;
            p[sfFl2] = 0.81L;
            p[sfFlStar] = 0.81L;
            p[sfKc] = 0.6L;
            p[sfKcStar] = 0.6L;
            p[sfU1] = 2;
            p[sfU2] = 3;
            p[sfCf2] = 1400;
            p[sfMa] = 0.01L;
            p.vDynX = 0.5L;
        }
        // The maxima are set by hand and must match the values at the last valid row: flow 1000 +
        // 90 * 100 = 10000 and kv 1 + 0.5 * 100 = 51. The curves are divided by them, so a test
        // that needs another quantity's maximum, such as MaxDQDH, sets it itself.
        C.MaxQ = 10000;
        C.MaxKv = 51;
        C.MaxP1 = 10;
        C.MaxU2 = 3;
        C.MaxMa = 0.01L;
        C.MaxCf2 = 1400;
        C.MaxT1 = C.MaxT2 = 20;
        C.MaxLa = NA;
    }
    // The result is a reference to Out, which the next call fills again. A change to C or S shows
    // up only after another call, and a reference kept from an earlier call then sees the new
    // content.
    const tPQSeriesContent& Fill()
    {
        FillPQSeries(C, S, Out);
        return Out;
    }
    // Points outside a band are plotted below zero, so the sign of y tells whether the band covers
    // x. The tolerance absorbs rounding in the computed x. The answer is also false if no point
    // lies at x, so x has to match a plotted point.
    static bool Inside(const QList<QPointF>& band, double x) // the band point at x lies above the axis
    {
        for (const QPointF& p : band)
            if (qAbs(p.x() - x) < 1e-9) return p.y() >= 0;
        return false;
    }

    // GoogleTest builds a new fixture for each test, so changes to the grid or the settings do not
    // carry over from one test to another.
    tPQCharacteristics C;
    tPQShowSettings S;
    tPQSeriesContent Out;
};

} // namespace

TEST(PQSeriesTable, ChartsHoldTheirSeriesInListOrderWithTheirLook)
{
    const auto& t = PQSeriesTable();
    EXPECT_EQ(PQSeriesIndexInChart(psOPoints1), 12);
    EXPECT_EQ(PQSeriesIndexInChart(psOPoints2), 15);
    EXPECT_EQ(PQSeriesIndexInChart(psOPoints4), 17);
    EXPECT_EQ(PQSeriesIndexInChart(psOPointsMaster), 10);
    EXPECT_EQ(PQSeriesAt(pcModifiers, 12), psXoverH);
    // A position in the chart that holds no series is reported as -1.
    EXPECT_EQ(PQSeriesAt(pcCharacteristics, 11), -1);
    EXPECT_EQ(t[psChoked].Colour, 0xFFBFBFu);
    EXPECT_EQ(t[psChoked].Transparency, 80);
    EXPECT_EQ(t[psLAoverH].Axis, paRight);
    EXPECT_EQ(t[psLpAaOverH].LinkedTo, psLAoverH);
    EXPECT_EQ(t[psOPoints2].LinkedTo, psOPointsMaster);
    EXPECT_FALSE(t[psVDynWarning].InLegend);
    EXPECT_EQ(PQParameterNameOfSeries(pcStaticPressure, 11), QStringLiteral("PVer"));
    EXPECT_EQ(PQParameterNameOfSeries(pcCharacteristics, 7), QStringLiteral("Qm"));
    EXPECT_TRUE(PQParameterNameOfSeries(pcCharacteristics, 5).isEmpty());
}

TEST_F(FakeGrid, ALiquidShowsRecoveryFactorsVelocitiesAndVapourPressureButNoGasCurves)
{
    S.Phase = 0;
    // This exponent would switch the Fk curve on for a gas, so its absence below comes from the
    // phase alone.
    S.Kappa = 1.3L;
    const auto& o = Fill();
    for (tPQSeries s : {psFL2overH, psKcOverH, psZYoverH, psU1overH, psU2overH, psPv1OverH, psPv1OverQ})
        EXPECT_TRUE(o.Active[s]) << PQSeriesTable()[s].Name;
    for (tPQSeries s : {psMaOverH, psXToverH, psFkoverH, psFL2StarOverH, psKcStarOverH})
        EXPECT_FALSE(o.Active[s]) << PQSeriesTable()[s].Name;
    // Only the valid rows become points, hence 11 and not 101. The last kv is 51 / 51 = 1 and the
    // first flow 1000 / 10000 = 0.1.
    EXPECT_EQ(o.Points[psKvOverH].size(), 11);
    EXPECT_DOUBLE_EQ(o.Points[psKvOverH].last().y(), 1.0);
    EXPECT_DOUBLE_EQ(o.Points[psQmOverH].first().y(), 0.1);
}

TEST_F(FakeGrid, TheFkCurveOfAGasNeedsAnExponentOtherThan14)
{
    // 1.4004 still counts as 1.4, so the comparison has a tolerance, while 1.3 is clearly
    // different. An exponent that is not given yields no curve either.
    struct Case { Extended Kappa; bool Fk; } cases[] = {{1.4L, false}, {1.4004L, false}, {1.3L, true}, {NA, false}};
    S.Phase = 3;
    for (const Case& k : cases) {
        S.Kappa = k.Kappa;
        // Fill has to run first here: the checks after it read the same Out.
        EXPECT_EQ(Fill().Active[psFkoverH], k.Fk) << double(k.Kappa);
        EXPECT_TRUE(Out.Active[psMaOverH]);
        EXPECT_TRUE(Out.Active[psXToverH]);
        EXPECT_FALSE(Out.Active[psFL2overH]);
    }
}

TEST_F(FakeGrid, OneStarredPointSwitchesToTheStarredCurves)
{
    // Either factor alone switches both pairs of curves. The switch comes somewhere between a
    // ratio of 1.005 and 1.02 for Fl, and between 1.04 and 1.06 for Kc.
    struct Case { Extended Fl, Kc; bool Starred; } cases[] = {
        {1.02L, 1, true}, {1, 1.06L, true}, {1.005L, 1, false}, {1, 1.04L, false}};
    for (const Case& k : cases) {
        tAStrokePos& p = C.CurveValuesField()[50];
        // The starred values are derived from the unstarred ones, which never change, so each case
        // starts afresh and nothing of the previous one remains.
        p[sfFlStar] = k.Fl * p[sfFl2];
        p[sfKcStar] = k.Kc * p[sfKc];
        Fill();
        EXPECT_EQ(Out.Active[psFL2StarOverH], k.Starred);
        EXPECT_EQ(Out.Active[psKcStarOverH], k.Starred);
        EXPECT_EQ(Out.Active[psFL2overH], !k.Starred);
    }
}

TEST_F(FakeGrid, TheControlBehaviourBandCoversLowValveAuthorityAndTheTopFlowOnlyWhenQ1IsTooHigh)
{
    // 0.2 and 0.3 are low enough for the band, the fixture's 0.5 is not.
    C.CurveValuesField()[30].vDynX = 0.2L;
    C.CurveValuesField()[100].vDynX = 0.3L;
    C.CurveValuesField()[100][sfQm] = 9500; // q/q100 0.95
    Fill();
    // This band is plotted over the flow ratio, not the travel: at 30 % the flow is 1000 + 90 * 30
    // = 3700, so x is 3700 / 10000 = 0.37.
    EXPECT_TRUE(Inside(Out.Points[psVDynWarning], 0.37));
    EXPECT_FALSE(Inside(Out.Points[psVDynWarning], 0.95));
    // The points are filled even while the series is not shown; in this test fQ1TooHigh is what
    // turns it on.
    EXPECT_FALSE(Out.Active[psVDynWarning]);
    C.fQ1TooHigh = true;
    Fill();
    EXPECT_TRUE(Inside(Out.Points[psVDynWarning], 0.95));
    EXPECT_TRUE(Out.Active[psVDynWarning]);
}

TEST_F(FakeGrid, FlowStatesMarkTheirBands)
{
    // Each state sits on a row of its own, and 90 % stays normal as the counter-check. Here x is
    // the travel as a fraction, so row 20 is found at 0.2.
    C.CurveValuesField()[20].FlowState = fsPartialCavitation;
    C.CurveValuesField()[40].FlowState = fsMechDamage;
    C.CurveValuesField()[60].FlowState = fsPartCavSigmaMr;
    C.CurveValuesField()[70].FlowState = fsMaxCavSigmaMr;
    C.CurveValuesField()[80].FlowState = fsChokedFlow;
    Fill();
    // Both SigmaMr states belong to the choked bands, although one of them is a partial cavitation
    // by name; it must not appear in psPartCavi.
    struct Case { double H; bool Part, Damage, Choked; } cases[] = {
        {0.2, true, false, false}, {0.4, false, true, false}, {0.6, false, false, true},
        {0.7, false, false, true}, {0.8, false, false, true}, {0.9, false, false, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(Inside(Out.Points[psPartCavi], k.H), k.Part) << k.H;
        EXPECT_EQ(Inside(Out.Points[psCavDamage], k.H), k.Damage) << k.H;
        EXPECT_EQ(Inside(Out.Points[psChoked], k.H), k.Choked) << k.H;
        EXPECT_EQ(Inside(Out.Points[psChoked2], k.H), k.Choked) << k.H;
    }
    // The band covers the region under the pressure ratio and under the Kv curve.
    EXPECT_DOUBLE_EQ(Out.Points[psChoked][8].y(), 0.4);
    // Entry 8 is the row at 80 %, since only the tens become points. Its kv is 1 + 0.5 * 80 = 41,
    // divided by the maximum of 51.
    EXPECT_NEAR(Out.Points[psChoked2][8].y(), 41.0 / 51, 1e-12);
}

TEST_F(FakeGrid, AnOperatingPointAboveTheLargestKvIsMarkedOnTheFlowChartOnly)
{
    C.QmAp1 = 5000;
    C.QmAp2 = 2000;
    C.fNoOfValidOps = 2;
    // The travels come from the document; without one, only the flow chart marks points.
    S.KvAp = {10, 60, NA};
    Fill();
    EXPECT_EQ(Out.Labels[psOPoints1], QStringList({"Ap1", "Ap2"}));
    // The second point sits at its flow ratio, 2000 / 10000 = 0.2. Its kv of 60 exceeds the
    // maximum of 51, so there is no travel for it and it is put on the axis at y = 0.
    EXPECT_DOUBLE_EQ(Out.Points[psOPoints1][1].x(), 0.2);
    EXPECT_DOUBLE_EQ(Out.Points[psOPoints1][1].y(), 0.0);
    // The count alone limits the points: QmAp2 and the second kv are still set, yet Ap2
    // disappears.
    C.fNoOfValidOps = 1;
    Fill();
    EXPECT_EQ(Out.Labels[psOPoints1], QStringList({"Ap1"}));
}

TEST_F(FakeGrid, NoValidPointLeavesTheLinesEmptyButKeepsTheOperatingPoints)
{
    for (tAStrokePos& p : C.CurveValuesField()) p.Valid = false;
    C.QmAp1 = 5000;
    C.fNoOfValidOps = 1;
    Fill();
    // The one exception takes its flow from QmAp1 and not from the grid rows, so it survives
    // without any valid row.
    for (int s = 0; s < psSeriesCount; ++s)
        if (s != psOPoints1) { EXPECT_TRUE(Out.Points[s].isEmpty()) << PQSeriesTable()[s].Name; }
    EXPECT_EQ(Out.Points[psOPoints1].size(), 1);
}

TEST_F(FakeGrid, TheDamageBandOfALiquidPlotsTheVelocityThatCausesIt)
{
    // The limit of 1.5 lies below u1 = 2, so u1 is plotted, scaled by MaxU2: 2 / 3. With 2.5
    // further down u1 stays under its limit and u2 is plotted instead, 3 / 3 = 1.
    S.MaxUMD1 = 1.5L;
    tAStrokePos& p = C.CurveValuesField()[50];
    p.MechDamage = true;
    Fill();
    // u1 2 above the inlet limit, u2 3 below cF: the inlet velocity.
    EXPECT_NEAR(Out.Points[psMechDamage][5].y(), 2.0 / 3, 1e-12);
    S.MaxUMD1 = 2.5L;
    Fill();
    EXPECT_NEAR(Out.Points[psMechDamage][5].y(), 1.0, 1e-12);
    // A row without damage is plotted at -0.1, just under the axis, which keeps the band out of
    // sight there.
    EXPECT_DOUBLE_EQ(Out.Points[psMechDamage][4].y(), -0.1);
}

TEST(PQStatus, VelocityLimitsByPhaseAndFlowState)
{
    struct Case
    {
        const char* What;
        tPQRulerState R;
        tPQPanel4Kind Kind;
        Extended Limit;
        tPQIcon Icon;
    };
    tPQRulerState liquid;
    liquid.MechDamage = true;
    // The state is taken by value, so each case changes its own copy and the shared liquid state
    // stays as it is.
    auto with = [](tPQRulerState r, auto f) { f(r); return r; };
    const Case cases[] = {
        {"liquid normal, no limit given", with(liquid, [](auto& r) { r.FlowState = fsNormal; }), p4Damage, 8, piFatal},
        {"flashing under its limit", with(liquid, [](auto& r) { r.FlowState = fsFlashing; r.uMaxFlashing = 40;
             // u2 = 20 stays under the flashing limit of 40, so the limit for partial cavitation,
             // 6, is the one reported.
             r.u2 = 20; r.uMaxPartCav = 6; }), p4Damage, 6, piFatal},
        {"flashing, default limit from cF", with(liquid, [](auto& r) { r.FlowState = fsFlashing; r.cf2 = 1234;
             // Without a given flashing limit cf2 takes its place, and u2 = 1500 exceeds it. The
             // limit is reported rounded, 1234 as 1200, just as the gas case turns 346.7 into 350.
             r.u2 = 1500; }), p4Damage, 1200, piFatal},
        {"flashing under cF without a partial limit", with(liquid, [](auto& r) { r.FlowState = fsFlashing;
             r.cf2 = 1234; r.u2 = 30; }), p4Damage, 5, piFatal},
        {"choked with damage", with(liquid, [](auto& r) { r.FlowState = fsChokedFlow; }), p4Damage, NA, piFatal},
        {"strong cavitation", with(liquid, [](auto& r) { r.FlowState = fsStrongCavitation; }), p4Damage, 3, piFatal},
        {"two-phase", with(liquid, [](auto& r) { r.Phase = 4; }), p4Damage, 60, piFatal},
        {"gas damage", with(liquid, [](auto& r) { r.Phase = 3; r.cf2 = 346.7L; }), p4Damage, 350, piFatal},
        {"gas fast", with(tPQRulerState{}, [](auto& r) { r.Phase = 3; r.FlowTypeInUse = true; r.cf2 = 340;
             // The limit is 0.7 * cf2 = 0.7 * 340 = 238, which u2 = 250 exceeds. A lower
             // PermittedU2 replaces it, as the next case shows with 100.
             r.u2 = 250; }), p4HighVelocity, 238, piHint},
        {"gas fast but permitted lower", with(tPQRulerState{}, [](auto& r) { r.Phase = 3; r.FlowTypeInUse = true;
             r.cf2 = 340; r.u2 = 150; r.PermittedU2 = 100; }), p4HighVelocity, 100, piHint},
        {"gas slow", with(tPQRulerState{}, [](auto& r) { r.Phase = 3; r.FlowTypeInUse = true; r.FlowType = 2;
             // 200 is below 238, so the panel falls back to the flow type, which has no limit to
             // report.
             r.cf2 = 340; r.u2 = 200; }), p4FlowType, NA, piHint},
        {"liquid not flashing, fast", with(tPQRulerState{}, [](auto& r) { r.FlowTypeInUse = true; r.cf2 = 10;
             r.u2 = 9; }), p4FlowType, NA, piNone},
        {"flow type not in use", tPQRulerState{}, p4Empty, NA, piNone},
    };
    for (const Case& c : cases) {
        const tPQStatus st = PQStatusOf(c.R);
        EXPECT_EQ(st.Kind4, c.Kind) << c.What;
        EXPECT_EQ(st.Icon4, c.Icon) << c.What;
        // A missing limit is compared exactly; the tolerance is meant for calculated limits such
        // as 0.7 * 340.
        if (c.Limit == NA)
            EXPECT_EQ(st.Limit, NA) << c.What;
        else
            EXPECT_NEAR(double(st.Limit), double(c.Limit), 1e-9) << c.What;
    }
    tPQRulerState r;
    r.FlowState = fsMechDamage;
    EXPECT_EQ(PQStatusOf(r).Icon3, piFatal);
    r.FlowState = fsPartialCavitation;
    EXPECT_EQ(PQStatusOf(r).Icon3, piHint);
    r.FlowState = fsMaxCavSigmaMr;
    EXPECT_EQ(PQStatusOf(r).Icon3, piWarning);
}

TEST(PQRulerKeys, StepsWrapAndCap)
{
    // 0.5 less a step of 1 would fall below 0 and comes out at 100; a step to the right from 100
    // comes out at 0 in the same way.
    EXPECT_EQ(PQRulerAfterKey(Qt::Key_Left, 0.5L, true, false, 1), 100);
    // The second flag makes the step ten times finer: 1 becomes 0.1.
    EXPECT_NEAR(double(PQRulerAfterKey(Qt::Key_Right, 50, false, true, 1)), 50.1, 1e-12);
    EXPECT_NEAR(double(PQRulerAfterKey(Qt::Key_Right, 50, false, false, 0.5L)), 50.5, 1e-12);
    EXPECT_EQ(PQRulerAfterKey(Qt::Key_Right, 100, true, false, 1), 0);
    EXPECT_EQ(PQRulerAfterKey(Qt::Key_End, 3, false, false, 1), 100);
    EXPECT_EQ(PQRulerAfterKey(Qt::Key_Home, 3, false, false, 1), 0);
    // Key 0 returns the position unchanged, whereas a key the ruler does not use, such as Up,
    // returns NA, so a caller must check for NA before moving the ruler.
    EXPECT_EQ(PQRulerAfterKey(0, 42, false, false, 1), 42);
    EXPECT_EQ(PQRulerAfterKey(Qt::Key_Up, 42, false, false, 1), NA);
}

TEST_F(FakeGrid, TheControlRangeHoldsOnlyGridPointsWhoseGainLiesInTheBand)
{
    // Gains 1 at 0..30 %, 2 at 40..60 %, 3 at 70..100 %; the points between the tens are not filed.
    for (int i = 0; i <= 100; i += 10) C.CurveValuesField()[i][sfDqdh] = i <= 30 ? 1 : i <= 60 ? 2 : 3;
    // The maximum gain caps the upper end of the band, so it has to agree with the gains filed
    // above.
    C.MaxDQDH = 3;
    // sqrt(4) * 2 = 4 > 3: band [3 / 4, 3] holds every filed point from 10 % (the first with a gain before it
    // counts) to 100 %.
    tPQControlRange r = PQControlRange(C, 50, 2, 4);
    EXPECT_DOUBLE_EQ(double(r.GainLow), 0.75);
    EXPECT_DOUBLE_EQ(double(r.GainHigh), 3);
    EXPECT_EQ(r.HLow, 10);
    EXPECT_EQ(r.QLow, 1000 + 90 * 10);
    EXPECT_EQ(r.HHigh, 100);
    EXPECT_EQ(r.QHigh, 10000);
    // Ratio 1.44: band [2 / 1.2, 2 * 1.2] = [1.67, 2.4] holds 40, 50 and 60 %.
    r = PQControlRange(C, 50, 2, 1.44L);
    EXPECT_EQ(r.HLow, 40);
    EXPECT_EQ(r.QLow, 1000 + 90 * 40);
    EXPECT_EQ(r.HHigh, 60);
    EXPECT_EQ(r.QHigh, 1000 + 90 * 60);
    // A filed point without a gain ends the range: 30 % has none, so it starts at 40 %.
    C.CurveValuesField()[30][sfDqdh] = NA;
    // The band is [0.75, 3] again. The gains of 1 at 10 and 20 % would fit, but they lie beyond
    // the gap as seen from the ruler at 50 %, and the range does not jump over it.
    r = PQControlRange(C, 50, 2, 4);
    EXPECT_EQ(r.HLow, 40);
    EXPECT_EQ(r.HHigh, 100);
    // A ruler without a grid index gives zeros, unlike a missing gain, which gives NA.
    const tPQControlRange none = PQControlRange(C, -1, 2, 4);
    EXPECT_EQ(none.HLow, 0);
    EXPECT_EQ(none.HHigh, 0);
}

// A ruler without a gain, or on a point without one, has no band to hold: no range, where the whole
// characteristic used to be taken for one.
TEST_F(FakeGrid, ARulerWithoutAGainHasNoControlRange)
{
    // Row 0 is left out on purpose: the last case needs a first point without a gain.
    for (int i = 10; i <= 100; i += 10) C.CurveValuesField()[i][sfDqdh] = 2;
    C.MaxDQDH = 2;
    const struct
    {
        const char* What;
        int Index;
        Extended RulerGain, MaxGain, GainAtIndex;
    } cases[] = {{"no gain at the ruler", 50, NA, 2, 2},
                 {"no gain at the ruler's point", 50, 2, 2, NA},
                 {"no gain anywhere", 50, 2, NA, NA},
                 {"the first point, which has no gain", 0, 2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        C.MaxDQDH = c.MaxGain;
        // Row 0 is never written, so it keeps its missing gain. For the other cases the gain at
        // the ruler's row is set anew each time, as is the maximum.
        if (c.Index > 0) C.CurveValuesField()[c.Index][sfDqdh] = c.GainAtIndex;
        const tPQControlRange r = PQControlRange(C, c.Index, c.RulerGain, 4);
        EXPECT_EQ(r.HLow, NA);
        EXPECT_EQ(r.HHigh, NA);
        EXPECT_EQ(r.QLow, NA);
        EXPECT_EQ(r.QHigh, NA);
    }
}

TEST_F(FakeGrid, ANewRulerReadsTheGridAtHalfTheTravel)
{
    // The ruler is given the grid by pointer; C belongs to the fixture and outlives it. The
    // expected flow is 1000 + 90 * 50 = 5500.
    const tPQRuler ruler(&C);
    EXPECT_EQ(ruler.GetH(), 50);
    EXPECT_EQ(ruler.GetIndex(), 50);
    EXPECT_EQ(ruler.GetQm(), 1000 + 90 * 50);
}
