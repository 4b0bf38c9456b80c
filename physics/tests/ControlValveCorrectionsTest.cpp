// Piping geometry, cavitation indices, travel and the pulp correction.

#include "databases/curves/CurveList.h"
#include "databases/valves/CDSCurves.h"
#include "physics/tests/ControlValveTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr double cTol = 5e-6;

TEST(ControlValvePiping, LossCoefficientsAndFp)
{
    Extended z1 = 0, ez = 0, kvRed = 0, fp = 0;
    // Reducer to twice the valve size, no expander: beta 0.25.
    tControlValve::Calculatezeta1(z1, 100, NA, 200, false);
    EXPECT_NEAR(double(z1), 1.21875, 1e-15);
    tControlValve::CalculateEzeta(ez, kvRed, z1, 100, 100, 50, false);
    EXPECT_NEAR(double(ez), 1.21875, 1e-15);
    EXPECT_NEAR(double(kvRed), 400 / 1.103970108, 1e-6);
    tControlValve::CalculatefpQm(fp, 100, ez, 50, kvRed, false);
    EXPECT_NEAR(double(fp), 1 / std::sqrt(1 + 1.21875 / 0.0016 * 0.005 * 0.005), 1e-15);
    // A pipe above ten times the valve size counts as the valve size.
    tControlValve::Calculatezeta1(z1, 100, NA, 1100, false);
    tControlValve::CalculateEzeta(ez, kvRed, z1, 100, 100, 50, false);
    EXPECT_EQ(ez, 0);
    EXPECT_EQ(kvRed, NA);
    tControlValve::CalculatefpQm(fp, 100, ez, 50, kvRed, false);
    EXPECT_EQ(fp, 1);
    // An expander only: negative sum, no Kv of the fittings, and Fp 1 rather than a left-over value.
    tControlValve::Calculatezeta1(z1, 100, NA, 100, false);
    tControlValve::CalculateEzeta(ez, kvRed, z1, 100, 200, 50, false);
    EXPECT_LT(ez, 0);
    EXPECT_EQ(kvRed, NA);
    fp = 0.5L;
    tControlValve::CalculatefpQm(fp, 100, ez, 50, kvRed, false);
    EXPECT_EQ(fp, 1);
    tControlValve::CalculatefpQm(fp, 100, 1.2L, 50, NA, true);
    EXPECT_EQ(fp, 1);
}

TEST(ControlValvePiping, FpFollowsTheCurrentPipes)
{
    // A reducer gives Fp below 1; an expander only afterwards gives 1 again, not the earlier value.
    TFakeValveDescription vd;
    tLiquidCase c;
    c.dnv = 80;
    c.dn1 = 150;
    c.dn2 = 150;
    c.p2 = 3.5L;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    EXPECT_LT(cv.GetfpQm(), 1);
    cv.SetDN1(80);
    EXPECT_LT(cv.GetEZeta(), 0);
    EXPECT_EQ(cv.GetfpQm(), 1);
    EXPECT_EQ(cv.GetEKvRed(), NA);
}

// A DN 50 valve behind a DN 55 reducer and before a DN 70 expander: zeta1 + zetaB1 = 1.5 - b - b^2 / 2 with
// b = (50/55)^2 = 0.826446 gives 0.332047, the expander 2 b (b - 1) with b = (50/70)^2 = 0.510204 gives
// -0.499792: the sum is negative and Fp stays 1. IEC 60534-2-1 keeps the reducer in FLP all the same:
// FLP^2 = 1 / (1 / FL^2 + zeta1 (Kv / d^2)^2 / N2). Water, 50 m3/h (998.2 kg/m3), 10 to 1 bar(a), pv 0.02339,
// pc 220.64 bar, FL^2 0.81, choked: FF = 0.96 - 0.28 sqrt(pv / pc) = 0.957117 and
// Kv^2 = A / FLP^2 with A = Q^2 rho / 1000 / (p1 - FF pv) = 250.1099, so
// Kv^2 = (A / FL^2) / (1 - A zeta1 / (N2 d^4)) = 308.7777 / (1 - 0.0083048) = 311.3635: Kv = 17.6455 m3/h
// (17.5721 without the reducer) and FLP^2 = A / Kv^2 = 0.803273.
TEST(ControlValvePiping, AnInletReducerLowersFLAlsoWhereTheOutletExpanderMakesTheLossesNegative)
{
    TFakeValveDescription vd;
    tLiquidCase c;
    c.rho1 = 998.2L;
    c.qm = 50 * c.rho1;
    c.p1 = 10;
    c.p2 = 1;
    c.pv1 = 0.02339L;
    c.pc = 220.64L;
    c.eta1 = NA;
    c.dnv = 50;
    c.dn1 = 55;
    c.dn2 = 70;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    ASSERT_NEAR(double(cv.GetZeta1()), 0.332047, 1e-6);
    ASSERT_LT(cv.GetEZeta(), 0);
    EXPECT_EQ(cv.GetfpQm(), 1);
    // The hand values to 6 digits.
    EXPECT_NEAR(double(cv.GetKv()), 17.6455, 1e-4);
    EXPECT_NEAR(double(cv.GetFlp2()), 0.803273, 2e-6);
    EXPECT_NEAR(double(cv.GetFl2()), 0.803273, 2e-6);
    EXPECT_EQ(cv.GetFlowState(), fsMaximumCavitation);
    // Without the reducer nothing lowers FL.
    cv.SetDN1(50);
    EXPECT_NEAR(double(cv.GetKv()), 17.5721, 1e-4);
    EXPECT_EQ(cv.GetFl2(), 0.81L);
}

TEST(ControlValvePiping, LineSizeIgnoresThePipes)
{
    TFakeValveDescription vd;
    tLiquidCase c;
    c.dnv = 80;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetLineSize(true);
    cv.SetCanCalc(ccKv);
    EXPECT_EQ(cv.GetfpQm(), 1);
    EXPECT_EQ(cv.GetFlp2(), NA);
    EXPECT_EQ(cv.GetFl2(), 0.81L);
    EXPECT_EQ(cv.Getfp(), NA);
    // No viscosity: no Reynolds number, FR 1 and no viscosity share.
    cv.SetEta1(NA);
    EXPECT_EQ(cv.GetRe(), NA);
    EXPECT_EQ(cv.GetfrQm(), 1);
    EXPECT_EQ(cv.Getfr(), NA);
}

TEST(ControlValveCavitation, ScaleEffects)
{
    EXPECT_EQ(tControlValve::CalculatePSE(10, 1, 5, 0), 1);
    EXPECT_NEAR(double(tControlValve::CalculatePSE(10, 1, 4.5L, 0.5L)), std::sqrt(2.0), 1e-15);
    EXPECT_EQ(tControlValve::CalculatePSE(NA, 1, 4.5L, 0.5L), NA);
    EXPECT_EQ(tControlValve::CalculateSSE(10, 50, NA, 25, 0), 1);
    EXPECT_NEAR(double(tControlValve::CalculateSSE(10, 50, NA, 25, 0.5L)), std::sqrt(2.0), 1e-15);
    // The seat diameter takes the place of the valve size.
    EXPECT_NEAR(double(tControlValve::CalculateSSE(10, 50, 100, 25, 0.5L)), 2, 1e-15);
}

TEST(ControlValveCavitation, Indices)
{
    TFakeValveDescription vd;
    vd.Curves[vmSigma_mr] = [](Extended) { return Extended(0.5L); }; // sigma_mr 2
    tLiquidCase c;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    cv.SetaPSE(0);
    cv.SetbSSE(0);
    // Pipes of the valve size: no fittings correction.
    EXPECT_NEAR(double(cv.GetSigmaMr()), 2, 1e-15);
    EXPECT_NEAR(double(cv.GetSigmaV()), 2, 1e-15);
    EXPECT_NEAR(double(cv.GetSigmaP()), 2, 1e-15);
    // sigma = (p1 - pv) / (p1 - p2) = 6.099 / 4.6 is below 2: beyond the recommended limit.
    EXPECT_NEAR(double(cv.GetSigma()), 6.099 / 4.6, 1e-12);
    EXPECT_EQ(cv.GetFlowState(), fsMaxCavSigmaMr);
    EXPECT_NEAR(double(cv.GetSigmaI()), double(1 / cv.GetZy()), 1e-12);
    EXPECT_NEAR(double(cv.GetSigmaCh()), double(1 / cv.GetFlStar()), 1e-12);
    // A reducer DN 200: beta1 0.75, K = zetaB1 + zeta1, g = Cv^2 / (0.00214 DNV^4).
    cv.SetDN1(200);
    const Extended zb1 = 1 - 0.31640625L, z1 = 0.5L * 0.4375L * 0.4375L;
    const Extended cvUS = 1.15609922074612L * cv.GetKv();
    const Extended g = cvUS * cvUS / (0.00214L * 150 * 150 * 150 * 150);
    EXPECT_NEAR(double(cv.GetSigmaP()), double(((z1 + zb1) * g + 2) / (1 + (zb1 + z1) * g)), 1e-12);
    // Gases have none.
    cv.SetPhase(phGas);
    EXPECT_EQ(cv.GetSigmaMr(), NA);
    EXPECT_EQ(cv.GetSigmaP(), NA);
}

TEST(ControlValveCavitation, ChokingIndexIsTheInverseOfFlStar)
{
    // The onset sigma of choking: (p1 - pv) / dpc = 1 / FL2*; FL2* = 0.81 gives 1.234568.
    TFakeValveDescription vd;
    tLiquidCase c;
    c.pv1 = 0;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    ASSERT_NEAR(double(cv.GetFlStar()), 0.81, 1e-15);
    EXPECT_NEAR(double(cv.GetSigmaCh()), 1.234568, 5e-7);
    EXPECT_NEAR(double(cv.GetSigmaCh() * cv.GetDpc()), double(c.p1 - c.pv1), 1e-12);
}

TEST(ControlValveTravel, IdealCharacteristics)
{
    struct
    {
        teCharacteristicType type;
        Extended phi0, r, h;
    } cases[] = {
        {ctEqualPercentage, NA, 0.5L, 82.2816},
        {ctEqualPercentage, NA, 0.01L, 0},
        {ctLinear, 2, 0.5L, 48.9796},
        {ctModified_eq, NA, 0.5L, 65.6306},
        {ctOnOff, NA, 0.5L, 9.0909},
        {ctOnOff, NA, 1, 100},
        {ctLinear, NA, 1.2L, 100},
        {ctMeasuredValues, NA, 0.5L, NA},
    };
    for (const auto& c : cases) {
        Extended h = 0;
        tControlValve::CalculateStroke(h, c.phi0, c.r, c.type);
        if (IsNA(c.h))
            EXPECT_EQ(h, NA) << int(c.type);
        else
            EXPECT_NEAR(double(h), double(c.h), 5e-5) << int(c.type) << " " << double(c.r);
    }
}

TEST(ControlValveTravel, FromTheEngine)
{
    TFakeValveDescription vd;
    Extended h = 0;
    tControlValve::CalculateStroke(h, NA, 12, 10, ctLinear, &vd);
    EXPECT_EQ(h, 100);
    EXPECT_THROW(tControlValve::CalculateStroke(h, NA, 5, 10, ctLinear, nullptr), ESubstanceInterface);
    // A measured characteristic of a database valve: the inverse curve.
    vd.Found = true;
    vd.Curves[vmCharacteristic] = [](Extended x) { return x; };
    vd.InverseCharacteristic = [](Extended y) { return y * y; };
    tControlValve::CalculateStroke(h, NA, 5, 10, ctMVLin, &vd);
    EXPECT_NEAR(double(h), 25, 1e-12);
    vd.Found = false;
    tControlValve::CalculateStroke(h, NA, 5, 10, ctMVLin, &vd);
    EXPECT_EQ(h, NA);
    tControlValve::CalculateStroke(h, NA, 5, NA, ctLinear, &vd);
    EXPECT_EQ(h, NA);

    Extended ratio = 0, maxKvs = 0, minKvs = 0;
    tControlValve::CalculateKvKvs(ratio, 12, 10);
    EXPECT_NEAR(double(ratio), 120, 1e-12);
    tControlValve::CalculateSuggestedKvs(maxKvs, minKvs, 23.4L, ctEqualPercentage);
    EXPECT_EQ(maxKvs, 47);
    EXPECT_EQ(minKvs, 26);
    tControlValve::CalculateSuggestedKvs(maxKvs, minKvs, 23.4L, ctOnOff);
    EXPECT_EQ(maxKvs, 26);
    EXPECT_EQ(minKvs, 25);
    tControlValve::CalculateSuggestedKvs(maxKvs, minKvs, NA, ctOnOff);
    EXPECT_EQ(maxKvs, NA);
}

TDBCurve ConstantCurve(int Id, const QString& Name, Extended Value)
{
    TDBCurve c;
    c.CurveId = Id;
    c.Name = Name;
    c.FunctionTypeId = fnPolynomial;
    c.K[0] = Value;
    return c;
}

class ControlValvePulp : public ::testing::Test
{
protected:
    ControlValvePulp()
    {
        FCurves.Add(ConstantCurve(2, tControlValve::PulpeName(1, ptKraft, false), 0.9L));
        FCurves.Add(ConstantCurve(3, tControlValve::PulpeName(2, ptKraft, false), 0.8L));
        FCurves.Add(ConstantCurve(10, tControlValve::PulpeName(0, ptKraft, true), 0.5L));
    }
    TCurveList FCurves;
    TSystemCurvesScope FScope{FCurves};
};

TEST_F(ControlValvePulp, CurveNames)
{
    EXPECT_EQ(tControlValve::PulpeName(1, ptKraft, false), QStringLiteral("Pulpe (Kraft)  2%"));
    EXPECT_EQ(tControlValve::PulpeName(8, ptRecycled, false), QStringLiteral("Pulpe (Recycled) 16%"));
    EXPECT_EQ(tControlValve::PulpeName(3, ptMechanical, true),
              QString::fromUtf8("Pulpe (Mechanical) min.\u00D9p"));
}

TEST_F(ControlValvePulp, FactorInterpolatedInConsistency)
{
    struct
    {
        Extended xPulp, fPulp;
    } cases[] = {{3, 0.85}, {1, 0.95}, {4, 0.8}, {2, 0.9}, {NA, NA}};
    for (const auto& c : cases) {
        Extended f = 0;
        TECVFlowType type = ftTurbulent;
        tControlValve::CalculatefPulpQm(f, type, phLiquid, cpLiquid, ptKraft, stPulpe, c.xPulp, 2);
        if (IsNA(c.fPulp))
            EXPECT_EQ(f, NA) << double(c.xPulp);
        else
            EXPECT_NEAR(double(f), double(c.fPulp), 1e-15) << double(c.xPulp);
        EXPECT_EQ(type, ftTurbulent);
    }
    // Above 16.1 %: none.
    Extended f = 0;
    TECVFlowType type = ftTurbulent;
    FCurves.Add(ConstantCurve(9, tControlValve::PulpeName(8, ptKraft, false), 0.3L));
    tControlValve::CalculatefPulpQm(f, type, phLiquid, cpLiquid, ptKraft, stPulpe, 17, 2);
    EXPECT_EQ(f, NA);
    // Below the plug limit.
    tControlValve::CalculatefPulpQm(f, type, phLiquid, cpLiquid, ptKraft, stPulpe, 3, 0.4L);
    EXPECT_EQ(type, ftPlugs);
    EXPECT_NEAR(double(f), 0.85, 1e-15);
    // Water or gas: 1, the flow type unchanged; a solid: undefined.
    type = ftLaminar;
    tControlValve::CalculatefPulpQm(f, type, phLiquid, cpLiquid, ptKraft, stWater, 3, 2);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(type, ftLaminar);
    tControlValve::CalculatefPulpQm(f, type, phLiquid, cpSolid, ptKraft, stPulpe, 3, 2);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(type, ftUndefined);
}

TEST_F(ControlValvePulp, MissingCurvesRaise)
{
    Extended f = 0;
    TECVFlowType type = ftTurbulent;
    EXPECT_THROW(tControlValve::CalculatefPulpQm(f, type, phLiquid, cpLiquid, ptMechanical, stPulpe, 3, 2),
                 ECDSCurves);
    try {
        tControlValve::CalculatefPulpQm(f, type, phLiquid, cpLiquid, ptMechanical, stPulpe, 3, 2);
    } catch (const ECDSCurves& e) {
        EXPECT_EQ(e.Message(),
                  QString::fromUtf8("\"Pulpe (Mechanical) min.\u00D9p\" not found in system curves"));
    }
}

TEST_F(ControlValvePulp, SizingDividesTheFlowByThePulpFactor)
{
    TFakeValveDescription vd;
    tLiquidCase c;
    c.p2 = 5.5L;
    tControlValve water;
    SetUpLiquid(water, vd, c);
    water.SetCanCalc(ccKv);
    tControlValve pulp;
    SetUpLiquid(pulp, vd, c);
    pulp.SetSubstanceType(stPulpe);
    pulp.SetXPulp(3);
    pulp.SetCanCalc(ccKv);
    EXPECT_NEAR(double(pulp.GetKv() * 0.85L / water.GetKv()), 1, 1e-12);
    EXPECT_NEAR(double(pulp.GetfPulpQm()), 0.85, 1e-15);
}

} // namespace
