// The plant curves through the operating points, the short-circuit flow and the checks of the plant-system
// window, against hand calculations.

#include "charts/characteristics/PlantSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Charts::tPlantSystem;

// The three-point benchmark plant: 10 bar before the valve at every flow, 7, 6 and 5 bar behind it at 60 000,
// 40 000 and 20 000 kg/h; q100 = 1.25 q1.
tPlantSystem ThreePoints()
{
    tPlantSystem s;
    s.q = {60000, 40000, 20000};
    s.p1 = {10, 10, 10};
    s.p2 = {7, 6, 5};
    s.a = 1.25L;
    return s;
}

// By hand: p2(q) = x0 + c q^2 through (60 000, 7) and (40 000, 6) gives c = 1 / 2e9 = 5e-10 and x0 = 5.2; it
// meets p1 = 10 at q = sqrt(4.8 / 5e-10) = 97 979.59 kg/h, ax = 1.63299. Below 40 000 the second set through
// (40 000, 6) and (20 000, 5): c = 1 / 1.2e9, x0 = 14 / 3, so p2(30 000) = 14 / 3 + 0.75 = 5.41667 bar.
TEST(PlantSystem, ShortCircuitFlowAndCurvesOfTheThreePointPlantByHand)
{
    tPlantSystem s = ThreePoints();
    EXPECT_EQ(s.CheckInputs(), QString());
    const double qax = std::sqrt(4.8 / 5e-10);
    EXPECT_NEAR(double(s.qmax) / qax, 1, 1e-4);  // 0.01 %
    EXPECT_NEAR(double(s.ax) / (qax / 60000), 1, 1e-4);
    EXPECT_NEAR(double(s.q100), 75000, 1e-9);
    EXPECT_NEAR(double(s.GetP2(30000)) / (14.0 / 3 + 0.75), 1, 1e-4);
    EXPECT_NEAR(double(s.GetP2(50000)) / (5.2 + 5e-10 * 2.5e9), 1, 1e-4);
    EXPECT_NEAR(double(s.GetP1(30000)), 10, 1e-9);
    EXPECT_EQ(s.GetPv(12345), s.pv1);

    // The chart: 51 curve points up to q(ax), the q100 marker on both curves below q(ax), the warning band
    // from 90 % of q100 to q(ax).
    s.pv1 = 0.023L;
    const Charts::tPlantSeries c = s.Series(3);
    ASSERT_EQ(c.P1.size(), 51);
    EXPECT_NEAR(c.P1.last().x() / qax, 1, 1e-4);
    EXPECT_EQ(c.Pv.size(), 51);
    ASSERT_EQ(c.Q100.size(), 3);
    EXPECT_NEAR(c.Q100[2].y(), 5.2 + 5e-10 * 75000.0 * 75000.0, 1e-6);
    EXPECT_NEAR(c.Warning.first().x(), 0.9 * 75000, 1e-6);
    EXPECT_EQ(c.QPlus.first().x(), 66000);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(c.ApShown[k]);
}

TEST(PlantSystem, CorrectionsAndChecks)
{
    struct TCase
    {
        const char* What;
        std::function<void(tPlantSystem&)> Change;
        const char* Error;
        std::function<void(const tPlantSystem&)> Expect;
    };
    const TCase cases[] = {
        {"an inlet pressure below its outlet pressure becomes 1.01 times it, at each point",
         // The points' differences 0.07, 0.06 and 0.05 then fall with the flow: the later check wins.
         [](tPlantSystem& s) { s.p1 = {6, 5, 4}; }, "Fehler: dp(Ap2) > dp(Ap3)",
         [](const tPlantSystem& s) {
             EXPECT_NEAR(double(s.p1[0]), 7.07, 1e-12);
             EXPECT_NEAR(double(s.p1[1]), 6.06, 1e-12);
             EXPECT_NEAR(double(s.p1[2]), 5.05, 1e-12);
         }},
        {"q1 not above q2 becomes 1.01 q2 (and the steep curves then meet below q100)",
         [](tPlantSystem& s) { s.q[0] = 40000; }, "Fehler: q100 > q(ax)",
         [](const tPlantSystem& s) { EXPECT_NEAR(double(s.q[0]), 40400, 1e-9); }},
        {"q3 above q2 lifts q2 to 1.01 q3, which then stands above q1",
         [](tPlantSystem& s) { s.q[2] = 60000; }, "Fehler: q2 > q1",
         [](const tPlantSystem& s) {
             EXPECT_NEAR(double(s.q[1]), 60600, 1e-9);
             EXPECT_EQ(s.q[2], 60000);
         }},
        {"q3 above q2 with the pressure difference of op1 above op2's: that error wins",
         [](tPlantSystem& s) {
             s.q[2] = 60000;
             s.p2[0] = 5;
         },
         "Fehler: dp(Ap1) > dp(Ap2)", nullptr},
        {"negative flows and outlet pressures become 0, a negative a too",
         [](tPlantSystem& s) {
             s.p2[2] = -1;
             s.q[2] = -5;
             s.a = -1;
         },
         "Warnung: q100 < q(Ap1)",
         [](const tPlantSystem& s) {
             EXPECT_EQ(s.p2[2], 0);
             EXPECT_EQ(s.q[2], 0);
             EXPECT_EQ(s.a, 0);
         }},
        {"q100 above q(ax)", [](tPlantSystem& s) { s.a = 2; }, "Fehler: q100 > q(ax)",
         [](const tPlantSystem& s) {
             // Only the axis point of q100 beyond q(ax).
             EXPECT_EQ(s.Series(3).Q100.size(), 1);
         }},
        {"q100 below q1", [](tPlantSystem& s) { s.a = 0.9L; }, "Warnung: q100 < q(Ap1)", nullptr},
        {"the pressure difference of op2 above op3's", [](tPlantSystem& s) { s.p2[2] = 6.5L; },
         "Fehler: dp(Ap2) > dp(Ap3)", nullptr},
        {"op2 hidden: flat curves, no short-circuit flow, qmax the larger of q1 and q100, no q100 message",
         [](tPlantSystem& s) {
             s.CheckInputs(); // the curves of all three points first
             s.HideOp2 = true;
             s.a = 3;
         },
         "",
         [](const tPlantSystem& s) {
             EXPECT_TRUE(IsNA(s.ax));
             EXPECT_EQ(s.qmax, 180000);
             EXPECT_NEAR(double(s.GetP1(0)), 10, 1e-9);
             EXPECT_NEAR(double(s.GetP2(170000)), 7, 1e-9);
             EXPECT_NEAR(double(s.GetP2(1000)), 7, 1e-9);
             EXPECT_FALSE(s.Series(3).ApShown[1]);
         }},
        // p2(q) = 6.6 - 1e-9 q^2 falls below zero above 81 240 kg/h.
        {"a fitted pressure below 0.0001 is used as 0.0001",
         [](tPlantSystem& s) {
             s.p1 = {8, 11, 12.5L};
             s.p2 = {3, 5, 6};
         },
         "", [](const tPlantSystem& s) { EXPECT_EQ(s.GetP2(90000), 0.0001L); }},
        {"no pv line when p1 at zero flow is below pv1", [](tPlantSystem& s) { s.pv1 = 11; }, "",
         [](const tPlantSystem& s) { EXPECT_TRUE(s.Series(3).Pv.isEmpty()); }},
        // p1(q) through (60 000, 9) and (40 000, 11): 12.6 - 1e-9 q^2, so p1(q100 = 75 000) = 6.975 bar; p2 through
        // (60 000, 4) and (40 000, 5): 5.8 - 5e-10 q^2 meets p1 at 116 619 kg/h, above q100.
        {"a liquid whose inlet pressure at q100 lies below pv1 flashes before the valve",
         [](tPlantSystem& s) {
             s.Liquid = true;
             s.p1 = {9, 11, 11.5L};
             s.p2 = {4, 5, 5.5L};
             s.pv1 = 6.98L;
         },
         "Fehler: p1(q100) < pv, die Fluessigkeit verdampft vor dem Ventil", nullptr},
        {"the same liquid with pv1 just below p1(q100)",
         [](tPlantSystem& s) {
             s.Liquid = true;
             s.p1 = {9, 11, 11.5L};
             s.p2 = {4, 5, 5.5L};
             s.pv1 = 6.97L;
         },
         "", nullptr},
        {"the same plant for a gas, whose pv1 says nothing of its inlet",
         [](tPlantSystem& s) {
             s.p1 = {9, 11, 11.5L};
             s.p2 = {4, 5, 5.5L};
             s.pv1 = 6.98L;
         },
         "", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        tPlantSystem s = ThreePoints();
        c.Change(s);
        EXPECT_EQ(s.CheckInputs().toStdString(), c.Error);
        if (c.Expect) c.Expect(s);
    }
}

} // namespace
