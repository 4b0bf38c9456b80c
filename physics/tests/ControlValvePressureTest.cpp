// Sizing and critical pressure drops, flow states and the limit outlet pressure; reference values are the
// hand-worked values of the formulas, tolerance 5e-6 absolute unless stated.

#include "physics/tests/ControlValveTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr double cTol = 5e-6;

TEST(ControlValvePressure, SizingPressureDrop)
{
    struct
    {
        const char* name;
        TEPhase phase;
        TECVFlowState state;
        Extended p1, p2, kappa, xt, expected;
    } cases[] = {
        {"liquid", phLiquid, fsNormal, 10, 4, NA, NA, 6},
        {"liquid, no drop", phLiquid, fsNormal, 10, 10, NA, NA, NA},
        {"liquid, reversed", phLiquid, fsNormal, 10, 12, NA, NA, NA},
        {"gas, Y = 0.809524", phGas, fsNormal, 10, 6, 1.4L, 0.7L, 2.62132},
        {"gas, choked", phGas, fsChokedFlow, 10, 6, 1.4L, 0.7L, 3.11111},
        {"gas without xT", phGas, fsChokedFlow, 10, 6, 1.4L, NA, NA},
        {"vapour, kappa 0", phVapour, fsNormal, 10, 6, 0, 0.7L, NA},
    };
    for (const auto& c : cases) {
        Extended dp = 0;
        tControlValve::PressureDrop(dp, c.phase, c.state, c.p1, c.p2, c.kappa, c.xt);
        if (IsNA(c.expected))
            EXPECT_EQ(dp, NA) << c.name;
        else
            EXPECT_NEAR(double(dp), double(c.expected), cTol) << c.name;
    }
}

TEST(ControlValvePressure, CriticalPressureDropOfLiquids)
{
    struct
    {
        const char* name;
        Extended pv1, pc, pl1, p2, xfg1;
        teCalculatedPhase phase;
        Extended expected;
    } cases[] = {
        {"FF 0.946688", 0.5L, 221.2L, NA, 5, NA, cpLiquid, 7.71659},
        {"no pc, pv below p1/3", 2, NA, NA, 5, NA, cpLiquid, 6.6744},
        {"no pc, pv not below p1/3", 4, NA, NA, 5, NA, cpLiquid, NA},
        {"two-phase inlet", 0.5L, 221.2L, 0.4L, 5, 50, cpZweiPhasig, 1.21217},
        {"two-phase inlet without pl1", 0.5L, 221.2L, NA, 5, 50, cpZweiPhasig, 6.318},
        {"two-phase inlet without vapour fraction", 0.5L, 221.2L, 0.4L, 5, NA, cpZweiPhasig, 2.43},
        {"pv1 equal to p1 to 3 digits is single-phase", 10.004L, 221.2L, NA, 5, NA, cpLiquid,
         0.81 * (10 - (0.96 - 0.28 * std::sqrt(10.004 / 221.2)) * 10.004)},
        {"no pv1", NA, 221.2L, NA, 5, NA, cpLiquid, NA},
    };
    for (const auto& c : cases) {
        Extended dp = 0;
        tControlValve::CriticalPressureDropLiquid(dp, 0.81L, 10, c.pv1, c.pc, c.pl1, c.p2, c.xfg1, c.phase);
        if (IsNA(c.expected))
            EXPECT_EQ(dp, NA) << c.name;
        else
            EXPECT_NEAR(double(dp), double(c.expected), 5e-5) << c.name;
    }
}

TEST(ControlValvePressure, CriticalPressureDropOfGases)
{
    Extended dpc, dpcKc, dpXc, xc;
    tControlValve::CriticalPressureDrop(dpc, dpcKc, dpXc, xc, phGas, cpGas, NA, NA, 0.7L, 10, NA, NA, 1.4L,
                                        NA, 6, NA);
    EXPECT_NEAR(double(dpc), 7, cTol);
    EXPECT_EQ(dpcKc, NA);
    EXPECT_TRUE(AreAvail(dpXc, xc));
    EXPECT_NEAR(double(dpXc), double(10 * xc), 1e-12);
}

TEST(ControlValvePressure, LimitedDropOfLiquids)
{
    // Flashing limits the drop to dpc; strong cavitation does not.
    TFakeValveDescription vd;
    tLiquidCase c;
    c.p1 = 10;
    c.p2 = 2;
    c.pv1 = 2.5L;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    EXPECT_EQ(cv.GetFlowState(), fsFlashing);
    EXPECT_NEAR(double(cv.GetDpX()), double(cv.GetDpc()), 1e-15);
    EXPECT_LT(cv.GetDpX(), cv.GetDp());
    // X reads pv1 while pv2 is missing.
    EXPECT_EQ(cv.GetX(), 1);
    cv.SetPv1(0.5L);
    cv.SetP2(6);
    EXPECT_EQ(cv.GetDpX(), cv.GetDp());
    EXPECT_NEAR(double(cv.GetX()), 4 / 9.5, 1e-15);
    EXPECT_NEAR(double(cv.GetSigma()), 9.5 / 4, 1e-15);
}

// Without the critical pressure a liquid near its boiling point has no choke limit (FF lies between 0.68 and
// 0.96): a drop that may be beyond it is no effective difference and gives no Kv; one below FL2 (p1 - 0.96 pv),
// which no FF reaches, still sizes. Water at 150 C: pv 4.7617 bar, rho 917.1 kg/m3, 10 to 3 bar, FL2 0.41.
TEST(ControlValvePressure, WithoutTheCriticalPressureANearBoilingLiquidIsNotSizedOnTheWholeDrop)
{
    TFakeValveDescription vd;
    tLiquidCase c;
    c.qm = 100 * 917.1L;
    c.rho1 = 917.1L;
    c.p1 = 10;
    c.p2 = 3;
    c.pv1 = 4.7617L;
    c.pc = NA;
    c.eta1 = NA;
    c.fl2_75 = 0.41L;
    c.dnv = c.dn1 = c.dn2 = 100;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    EXPECT_EQ(cv.GetFlowState(), fsFlashing);
    EXPECT_EQ(cv.GetDpX(), NA);
    EXPECT_EQ(cv.GetKv(), NA);
    // With IF97's critical pressure: dpc = 0.41 (10 - 0.918867 * 4.7617) = 2.30610 bar and
    // Kv = 100 sqrt(0.9171 / 2.30610) = 63.06 m3/h.
    cv.SetPc(220.64L);
    EXPECT_NEAR(double(cv.GetDpX()), 2.30610, 5e-5);
    EXPECT_NEAR(double(cv.GetKv()), 63.06, 0.01);
    // Far from choking, pc does not matter: 10 to 9.5 bar lies below 0.41 (10 - 0.96 pv) = 2.226 bar.
    cv.SetPc(NA);
    cv.SetP2(9.5L);
    EXPECT_NEAR(double(cv.GetDpX()), 0.5, 1e-12);
    EXPECT_NEAR(double(cv.GetKv()), 100 * std::sqrt(0.9171 / 0.5), 0.01);
}

// A two-phase inlet weighs the liquid's limit F (p1 - FF p1) in by its liquid share, so it needs pc as well:
// water boiling at 10 bar with 10 % vapour, 10 to 6 bar, FL2 0.81. Without pc no limit and no Kv; with IF97's
// 220.64 bar: FF = 0.96 - 0.28 sqrt(10 / 220.64) = 0.900390, the liquid's limit 0.81 (10 - 9.00390) = 0.806840,
// the vapour's 0.3 * 0.81 * 10 = 2.43 (below 0.81 * 4), dpc = 0.806840 + 0.1^2 (2.43 - 0.806840) = 0.823072 bar.
TEST(ControlValvePressure, WithoutTheCriticalPressureATwoPhaseInletIsNotSizedOnTheWholeDrop)
{
    TFakeValveDescription vd;
    tLiquidCase c;
    c.qm = 10000;
    c.rho1 = 50;
    c.p1 = 10;
    c.p2 = 6;
    c.pv1 = 10;
    c.pc = NA;
    c.eta1 = NA;
    c.fl2_75 = 0.81L;
    c.dnv = c.dn1 = c.dn2 = 100;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCalculatedPhase(cpZweiPhasig);
    cv.SetxFG1(10);
    cv.SetPvl1(10);
    cv.SetCanCalc(ccKv);
    EXPECT_EQ(cv.GetDpX(), NA);
    EXPECT_EQ(cv.GetKv(), NA);
    cv.SetPc(220.64L);
    EXPECT_NEAR(double(cv.GetDpX()), 0.823072, 5e-6);
    EXPECT_NEAR(double(cv.GetKv()), 10000 / 50.0 * std::sqrt(0.05 / 0.823072), 0.01);
    // All vapour, the limit is the vapour's alone, 2.43 bar, and needs no pc.
    cv.SetPc(NA);
    cv.SetxFG1(100);
    EXPECT_NEAR(double(cv.GetDpX()), 2.43, 1e-12);
}

// The liquid of the flow-state reference table: p1 10, pv2 0.5, FL2 0.81, Kc 0.6, xFz 0.5, pc 221.2.
TECVFlowState LiquidState(Extended& DpLimit, Extended P2, int EqType = 1, Extended Sigma = NA,
                          Extended SigmaP = NA, teCalculatedPhase CalcPhase = cpLiquid, Extended XFz = 0.5L)
{
    Extended dpc, dpcKc;
    tControlValve::CriticalPressureDropLiquid(dpc, 0.81L, 10, 0.5L, 221.2L, NA, P2, NA, CalcPhase);
    tControlValve::CriticalPressureDropLiquid(dpcKc, 0.6L, 10, 0.5L, 221.2L, NA, P2, NA, CalcPhase);
    return tControlValve::CalculateFlowState(DpLimit, phLiquid, CalcPhase, EqType, 0, 10, P2, dpc, dpcKc,
                                             0.5L, 0.81L, Sigma, SigmaP, XFz, 0.6L, NA, NA);
}

TEST(ControlValveFlowState, LiquidReferenceTable)
{
    struct
    {
        Extended p2;
        int eqType;
        Extended sigma, sigmaP;
        TECVFlowState state;
        Extended dpLimit;
    } cases[] = {
        {6, 1, NA, NA, fsNormal, 4.77375},
        {5, 1, NA, NA, fsPartialCavitation, 4.77375},
        {4, 1, NA, NA, fsStrongCavitation, 5.71599},
        {4, 3, NA, NA, fsMechDamage, 5},
        {2, 1, NA, NA, fsMaximumCavitation, 7.71659},
        {0.5L, 1, NA, NA, fsFlashing, 9.5},
        {NA, 1, NA, NA, fsUndefined, 9.5},
        {5, 1, 1, 2, fsPartCavSigmaMr, 4.77375},
        {4, 1, 1, 2, fsMaxCavSigmaMr, 5.71599},
        {5, 1, 2, 2, fsPartialCavitation, 4.77375},
    };
    for (const auto& c : cases) {
        Extended limit = 0;
        EXPECT_EQ(LiquidState(limit, c.p2, c.eqType, c.sigma, c.sigmaP), c.state)
            << double(c.p2) << " " << c.eqType;
        EXPECT_NEAR(double(limit), double(c.dpLimit), 5e-5) << double(c.p2) << " " << c.eqType;
    }
    Extended limit = 0;
    Extended dpc = 7.71659L;
    // A calculated phase never found (cpUndef) leaves the liquid a liquid: incipient cavitation at dp 5
    // >= 4.75, as with cpLiquid.
    EXPECT_EQ(tControlValve::CalculateFlowState(limit, phLiquid, cpUndef, 1, 0, 10, 5, dpc, dpc, 0.5L, 0.81L,
                                                NA, NA, 0.5L, 0.6L, NA, NA),
              fsPartialCavitation);
    EXPECT_NEAR(double(limit), 4.77375, 5e-5);
    EXPECT_EQ(tControlValve::CalculateFlowState(limit, phGas, cpLiquid, 1, 0, 10, 5, dpc, dpc, 0.5L, 0.81L,
                                                NA, NA, 0.5L, 0.6L, 0.7L, 1.4L),
              fsUndefined);
}

TEST(ControlValveFlowState, LiquidWithoutOnsetFactorStillChokes)
{
    // No xFz (a valve without Fd): the choke limit still holds, the onset stages stay undecided.
    Extended limit = 0;
    EXPECT_EQ(LiquidState(limit, 2, 1, NA, NA, cpLiquid, NA), fsMaximumCavitation);
    EXPECT_NEAR(double(limit), 7.71659, 5e-5);
    EXPECT_EQ(LiquidState(limit, 5, 1, NA, NA, cpLiquid, NA), fsUndefined);
    EXPECT_EQ(limit, NA);
    EXPECT_EQ(LiquidState(limit, 0.5L, 1, NA, NA, cpLiquid, NA), fsFlashing);
}

TEST(ControlValveFlowState, Gas)
{
    struct
    {
        Extended p2;
        TECVFlowState state;
    } cases[] = {{4, fsNormal}, {2, fsChokedFlow}, {12, fsUndefined}};
    for (const auto& c : cases) {
        Extended limit = 0;
        EXPECT_EQ(tControlValve::CalculateFlowState(limit, phGas, cpGas, 1, 0, 10, c.p2, NA, NA, NA, NA, NA,
                                                    NA, NA, NA, 0.7L, 1.4L),
                  c.state)
            << double(c.p2);
        if (c.state != fsUndefined) {
            EXPECT_NEAR(double(limit), 5, cTol);
        }
    }
}

TEST(ControlValveFlowState, LimitOutletPressure)
{
    TFakeValveDescription vd;
    tControlValve cv;
    tLiquidCase c;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    ASSERT_EQ(cv.GetFlowState(), fsStrongCavitation);
    // p2nc lies just inside the unlimited range: below incipient cavitation.
    const Extended p2nc = cv.GetP2nc();
    ASSERT_TRUE(IsAvail(p2nc));
    EXPECT_GT(p2nc, c.p2);
    EXPECT_LT(p2nc, c.p1);
    tControlValve probe;
    SetUpLiquid(probe, vd, c);
    probe.SetCanCalc(ccKv);
    probe.SetP2(p2nc);
    EXPECT_EQ(probe.GetFlowState(), fsNormal);
    // Two-phase inlet: none.
    cv.SetxFG1(50);
    EXPECT_EQ(cv.GetP2nc(), NA);
}

} // namespace
