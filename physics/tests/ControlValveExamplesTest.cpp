// The worked sizing examples of IEC 60534-2-1 (annex), sized with the engine's equations.

#include "flowbasics/uOrificePlates.h"
#include "physics/tests/ControlValveTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Results are compared to the two decimals to which the examples are worked (the standard rounds Kv to 165
// and 238); 0.005 m3/h absolute.
constexpr double cKvTol = 0.005;

TEST(ControlValveExamples, IncompressibleNotChoked)
{
    // Water 363 K, 360 m3/h, p1 680 kPa, p2 220 kPa, globe valve DN 150 with FL 0.90, Fd 0.46, no fittings.
    TFakeValveDescription vd;
    tControlValve cv;
    SetUpLiquid(cv, vd, {});
    cv.SetCanCalc(ccKv);
    EXPECT_NEAR(double(cv.GetKv()), 164.92, cKvTol);
    // Not choked: FL2 (p1 - FF pv) = 4.97185 bar lies above the drop of 4.6 bar; Kc = FL^3 marks strong
    // cavitation at 4.47467 bar.
    EXPECT_NEAR(double(cv.GetDpc()), 4.97185, 5e-5);
    EXPECT_NEAR(double(cv.GetDpcKc()), 4.47467, 5e-5);
    EXPECT_EQ(cv.GetFlowState(), fsStrongCavitation);
    EXPECT_NEAR(double(cv.GetDpX()), 4.6, 1e-12);
    // Re about 3e6: turbulent, no viscosity correction.
    EXPECT_NEAR(double(cv.GetRe()) / 2.967e6, 1, 2e-3);
    EXPECT_EQ(cv.GetfrQm(), 1);
    EXPECT_EQ(cv.GetFlowType(), ftTurbulent);
}

TEST(ControlValveExamples, IncompressibleChoked)
{
    TFakeValveDescription vd;
    const tLiquidCase c = ChokedBallValveCase();
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    EXPECT_NEAR(double(cv.GetKv()), 237.95, cKvTol);
    EXPECT_NEAR(double(cv.GetDpc()), 2.20971, 5e-6);
    EXPECT_EQ(cv.GetFlowState(), fsMaximumCavitation);
    EXPECT_EQ(cv.GetDpLimit(), cv.GetDpc());
}

TEST(ControlValveExamples, IncompressibleResultsDoNotDependOnReadOrder)
{
    // A result read before the solved value still sees the solved Kv.
    TFakeValveDescription vd;
    const tLiquidCase c = ChokedBallValveCase();
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    EXPECT_NEAR(double(cv.GetDpc()), 2.20971, 5e-6);
    EXPECT_EQ(cv.GetFlowState(), fsMaximumCavitation);
    EXPECT_NEAR(double(cv.GetKv()), 237.95, cKvTol);
}

TEST(ControlValveExamples, ChokedWithoutValveStyleModifier)
{
    // Without Fd there is no cavitation-onset ratio: the choke limit still holds and Kv is not undersized.
    TFakeValveDescription vd;
    tLiquidCase c = ChokedBallValveCase();
    c.fd_75 = NA;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    EXPECT_EQ(cv.GetZy(), NA);
    EXPECT_NEAR(double(cv.GetKv()), 237.95, cKvTol);
    EXPECT_EQ(cv.GetFlowState(), fsMaximumCavitation);
    EXPECT_NEAR(double(cv.GetDpLimit()), 2.20971, 5e-6);
}

// Carbon dioxide 433 K, 3800 m3/h at 0 C and 1.01325 bar, p1 680 kPa, p2 310 kPa, kappa 1.30, Z 0.988,
// rotary plug valve DN 50 (xT 0.60, FL 0.85, Fd 0.42) between a DN 80 reducer and a DN 100 expander.
void SetUpGasExample(tControlValve& g, const IValveDescription& vd)
{
    g.SetValveDescription(&vd);
    ClearInputs(g);
    g.SetPhase(phGas);
    g.SetCalculatedPhase(cpGas);
    g.SetViscosityNorm(vnEN60534_2000);
    g.SetValveType(1);
    const Extended rho1 = 6.8e5L * 44.01L / (0.988L * 8314.51L * 433);
    const Extended rhoN = 101325 * 44.01L / (8314.51L * 273.15L);
    g.SetQm(3800 * rhoN);
    g.SetRho1(rho1);
    g.SetP1(6.8L);
    g.SetP2(3.1L);
    g.SetKappa1(1.3L);
    g.SetEta1(1.743e-5L * rho1);
    g.SetFl2_75(0.85L * 0.85L);
    g.SetXt_75(0.6L);
    g.SetFd_75(0.42L);
    g.SetDNV(50);
    g.SetDN1(80);
    g.SetDN2(100);
}

TEST(ControlValveExamples, CompressibleWithFittings)
{
    TFakeValveDescription vd;
    tControlValve g;
    SetUpGasExample(g, vd);
    g.SetCanCalc(ccKv);
    // The converged Kv: Fp, xTP and Y agree with the Kv that they give.
    EXPECT_NEAR(double(g.GetKv()), 70.96, cKvTol);
    EXPECT_EQ(g.GetFlowState(), fsNormal);
    const Extended fp = g.GetfpQm();
    EXPECT_LT(fp, 1);
    EXPECT_GT(fp, 0.8L);
    // xTP of valve and fittings above the valve's own 0.60; FL2 of valve and fittings below 0.7225.
    EXPECT_GT(g.GetXT(), 0.6L);
    EXPECT_LT(g.GetFl2(), 0.7225L);
    // The fittings' share of the result: the Kv without them over the Kv with them.
    const Extended ratio = g.Getfp();
    EXPECT_GT(ratio, 0.8L);
    EXPECT_LT(ratio, 1);
}

TEST(ControlValveExamples, SmallFlowTrimReynoldsFactor)
{
    // The laminar small-flow trim example: Rev 1202, Kv 0.015483 (its Cv converted), d 15 mm, FL 0.98,
    // reduced trim; FR 0.7149 after EN 60534-2-1. Tolerance 5e-5.
    Extended fr = NA;
    TECVFlowType type = ftUndefined;
    tOrificePlateFormulas::CalculatefrQm(fr, type, 1202, 0.015483L, NA, 15, 0.98L * 0.98L, vnEN60534_2000, false);
    EXPECT_NEAR(double(fr), 0.7149, 5e-5);
    EXPECT_NE(type, ftTurbulent);
}

TEST(ControlValveExamples, ViscousLiquidIteratesUntilKvAndReynoldsFactorAgree)
{
    // A viscous liquid in a small valve: FR below 1, and Kv FR reproduces the flow at the sizing drop.
    TFakeValveDescription vd;
    tLiquidCase c;
    c.qm = 360;
    c.rho1 = 965.4L;
    c.eta1 = 3.1472e-2L;
    c.p2 = 5.8L;
    c.fl2_75 = 0.36L;
    c.fd_75 = 0.98L;
    c.dnv = c.dn1 = c.dn2 = 10;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    const Extended kv = cv.GetKv();
    const Extended fr = cv.GetfrQm();
    ASSERT_TRUE(AreAvail(kv, fr));
    EXPECT_LT(fr, 1);
    EXPECT_NE(cv.GetFlowType(), ftTurbulent);
    const Extended dp = cv.GetDpX();
    EXPECT_NEAR(double(kv * fr * std::sqrt(1000 * c.rho1 * dp) / c.qm), 1, 1e-9);
    // The viscosity's share: the Kv without the correction over the solved Kv.
    EXPECT_NEAR(double(cv.Getfr()), double(fr), 1e-9);
}

} // namespace
