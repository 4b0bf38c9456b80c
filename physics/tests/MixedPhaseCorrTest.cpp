// Two-phase correction: the Sheldon-Schuder multiplier, the combined flow coefficient, sound level and densities.

#include "physics/MixedPhaseCorr.h"
#include "databases/valves/tests/FakeValveDescription.h"

#include <gtest/gtest.h>

namespace {

struct tFmssCase
{
    double a;
    double expected;
};

// Check points of the multiplier's fit, to the 4 decimals given with them.
TEST(MixedPhaseCorr, SheldonSchuderMultiplier)
{
    for (const tFmssCase& c : {tFmssCase{0, 1}, tFmssCase{0.5, 1.4798}, tFmssCase{0.903, 1.9973},
                               tFmssCase{0.95, 1.8932}, tFmssCase{1, 1}, tFmssCase{1.2, 2}, tFmssCase{-0.1, 2}}) {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(static_cast<double>(TMixedPhaseCorr::CalculateFmss(c.a)), c.expected, 1e-4);
    }
    // The cubic falls to 0.99887 at 1 and is held at 1.
    EXPECT_EQ(TMixedPhaseCorr::CalculateFmss(1), 1);
    EXPECT_EQ(TMixedPhaseCorr::CalculateFmss(NA), NA);
}

// Half the mass as vapour of the liquid's density: half the volume too.
void SetUpHalfVapour(TMixedPhaseCorr& e)
{
    e.SetCalculatedPhaseV(cpVapour);
    e.Setqm(1000);
    e.SetxFG1(50);
    e.Setkvl(10);
    e.Setkvv(20);
    e.Setrho1l(500);
    e.Setrho1v(500);
    e.SetLpAal(80);
    e.SetLpAav(90);
}

TEST(MixedPhaseCorr, FlowCoefficient)
{
    TMixedPhaseCorr e;
    SetUpHalfVapour(e);
    EXPECT_NEAR(static_cast<double>(e.Getxv1()), 50, 1e-12);
    // (10 + 20) * F(0.5)
    EXPECT_NEAR(static_cast<double>(e.Getkv()), 44.39251965, 1e-6);
    e.Setkvs(100);
    EXPECT_NEAR(static_cast<double>(e.Getkvkvs()), 44.39251965, 1e-6);

    e.Setkvv(NA);
    EXPECT_EQ(e.Getkv(), 10); // without the multiplier
    e.Setkvv(20);
    e.SetxFG1(0);
    EXPECT_EQ(e.Getkv(), 10);
    EXPECT_EQ(e.Getqmv1(), 0);
    e.SetxFG1(100);
    EXPECT_EQ(e.Getkv(), 20);
    e.SetxFG1(NA);
    EXPECT_EQ(e.Getkv(), NA);
    e.SetxFG1(50);
    e.SetCalculatedPhaseV(cpLiquid);
    EXPECT_EQ(e.Getkv(), NA);
    e.Setkvs(0);
    EXPECT_EQ(e.Getkvkvs(), NA);
}

TEST(MixedPhaseCorr, TravelFromTheCombinedCoefficient)
{
    TMixedPhaseCorr e;
    SetUpHalfVapour(e);
    EXPECT_EQ(e.Geth(), NA); // no kvs
    e.Setkvs(100);
    e.SetCharacteristicType(ctLinear);
    e.Setphi0(2);
    EXPECT_EQ(e.Geth(), NA); // the travel needs the valve description
    TFakeValveDescription vd;
    e.SetValveDescription(&vd);
    // Linear characteristic with Kv0/Kv100 = 2 %: h = (r - 0.02) / 0.98.
    EXPECT_NEAR(static_cast<double>(e.Geth()), (0.4439251965 - 0.02) / 0.98 * 100, 1e-6);
}

TEST(MixedPhaseCorr, SoundPressureLevel)
{
    TMixedPhaseCorr e;
    SetUpHalfVapour(e);
    // R = SumNoise(72, 76.5) = 77.819 dB(A); P = 0.5^5.
    EXPECT_NEAR(static_cast<double>(e.GetLpAa()), 78.19945746, 1e-6);
    e.Setrho1l(1);
    e.Setrho1v(49); // xv1 = 2 %
    EXPECT_NEAR(static_cast<double>(e.Getxv1()), 2, 1e-12);
    EXPECT_NEAR(static_cast<double>(e.GetLpAa()), 77.98840532, 1e-6);
    e.SetxFG1(0);
    EXPECT_EQ(e.GetLpAa(), 80);
    e.SetxFG1(100);
    EXPECT_EQ(e.GetLpAa(), 90);
}

TEST(MixedPhaseCorr, MixtureDensities)
{
    TMixedPhaseCorr e;
    e.Setqm(1000);
    e.SetxFG1(50);
    e.Setrho1l(1000);
    e.Setrho1v(1);
    // Water on both sides: the homogeneous density 1 / (0.5 / 1 + 0.5 / 1000).
    EXPECT_NEAR(static_cast<double>(e.Getrho1()), 1.998001998, 1e-9);
    e.SetSubstanceTypeV(stOthers);
    // Water with a vapour of another source: homogeneous, divided by the multiplier.
    EXPECT_NEAR(static_cast<double>(e.Getrho1() * e.Getfmss1()), 1.998001998, 1e-9);
    e.SetSubstanceTypeL(stOthers);
    // Momentum density with Huq's void fraction lies between the homogeneous and the liquid density.
    const Extended momentum = e.Getrho1();
    EXPECT_GT(momentum, 1.998001998);
    EXPECT_LT(momentum, 1000);
    e.SetPhase(phMixPhaseV);
    EXPECT_NEAR(static_cast<double>(e.Getrho1()), 1.998001998, 1e-9);
    e.Setrho1v(NA);
    EXPECT_EQ(e.Getrho1(), NA);
}

TEST(MixedPhaseCorr, OverruledOutletFraction)
{
    TMixedPhaseCorr e;
    SetUpHalfVapour(e);
    e.SetxFG2l(10);
    e.Setrho2l(500);
    e.Setrho2v(5);
    e.Setcf2l(1400);
    e.Setcf2v(450);
    e.Setpv2(2);
    // 50 % vapour at the inlet plus a tenth of the liquid flashing.
    EXPECT_NEAR(static_cast<double>(e.GetxFG2()), 55, 1e-12);
    EXPECT_NEAR(static_cast<double>(e.Getqmv2()), 550, 1e-9);
    const Extended kv = e.Getkv();
    const Extended rho2 = e.Getrho2();
    const Extended xv2 = e.Getxv2();
    const Extended cf2 = e.Getcf2();
    ASSERT_NE(rho2, NA);
    ASSERT_NE(cf2, NA);

    e.SetxFG2(true, 70);
    EXPECT_EQ(e.GetxFG2(), 70);
    EXPECT_NEAR(static_cast<double>(e.Getqml2()), 300, 1e-9);
    EXPECT_NE(e.Getxv2(), xv2);
    EXPECT_NE(e.Getrho2(), rho2);
    EXPECT_NE(e.Getcf2(), cf2);
    EXPECT_EQ(e.Getkv(), kv);

    e.SetxFG2(false, 0);
    EXPECT_NEAR(static_cast<double>(e.GetxFG2()), 55, 1e-12);
    EXPECT_EQ(e.Getrho2(), rho2);
}

TEST(MixedPhaseCorr, SettersCompareToSixDigits)
{
    TMixedPhaseCorr e;
    int calls = 0;
    e.OnResultsChange = [&](TMixedPhaseCorr*) { ++calls; };
    e.Setqm(1000);
    e.Setqm(1000.0001L);
    EXPECT_EQ(calls, 1);
    e.Setqm(1001);
    EXPECT_EQ(calls, 2);
    e.SetPVerl(3);
    e.SetPVerv(4);
    EXPECT_EQ(e.GetPVer(), 7);
    // A change within six digits goes unannounced but still counts: the results follow the inputs as they
    // stand, whatever way they were reached.
    const int announced = calls;
    e.SetPVerl(3.000001L);
    EXPECT_EQ(calls, announced);
    EXPECT_NEAR(static_cast<double>(e.GetPVer()), 7.000001, 1e-12);
}

} // namespace
