#include "flowbasics/UBasicCalculation.h"

#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr Extended cNaN = std::numeric_limits<Extended>::quiet_NaN();

void ExpectNear(Extended actual, Extended expected, Extended relTol)
{
    ASSERT_NE(actual, NA);
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
                static_cast<double>(relTol * std::fabs(expected)));
}

// Hand values from the definitions (units: kg/h, kg/m3, bar, mm, m/s, kW);
// 1e-12 relative unless a case says otherwise.
TEST(BasicFlow, KvEquationsRoundTrip)
{
    // Kv 10 with water at 1 bar passes 10 m3/h = 10000 kg/h.
    ExpectNear(FlowQm(10, 1000, 1), 10000, 1e-15L);
    ExpectNear(FlowKv(10000, 1000, 1), 10, 1e-15L);
    ExpectNear(FlowP2(10, 1000, 5, 10000), 4, 1e-15L);
    ExpectNear(FlowP1(10, 1000, 4, 10000), 5, 1e-15L);
    // Oil at 850 kg/m3 and 2.5 bar; the four equations invert one another.
    const Extended qm = FlowQm(7.3L, 850, 2.5L);
    ExpectNear(FlowKv(qm, 850, 2.5L), 7.3L, 1e-15L);
    ExpectNear(FlowP2(7.3L, 850, 6, qm), 3.5L, 1e-15L);
    ExpectNear(FlowP1(7.3L, 850, 3.5L, qm), 6, 1e-15L);
}

TEST(BasicFlow, KvEquationsGuardTheirInputs)
{
    EXPECT_EQ(FlowQm(10, 1000, 0), NA);
    EXPECT_EQ(FlowKv(10000, 1000, 0), NA);
    EXPECT_EQ(FlowQm(10, 1000, -1), NA);
    EXPECT_EQ(FlowQm(10, 0, 1), NA);
    EXPECT_EQ(FlowKv(NA, 1000, 1), NA);
    EXPECT_EQ(FlowP1(0, 1000, 4, 10000), NA);
    EXPECT_EQ(FlowP1(10, 0, 4, 10000), NA);
    EXPECT_EQ(FlowP2(10, 1000, NA, 10000), NA);
    // The outlet pressure has no density test: zero divides, a negative
    // density is computed.
    EXPECT_EQ(FlowP2(10, 0, 5, 10000), NA);
    ExpectNear(FlowP2(10, -1000, 5, 10000), 6, 1e-15L);
}

TEST(BasicFlow, PowerLoss)
{
    // 3600 kg/h of water is 0.001 m3/s; times 1e5 Pa gives 100 W.
    ExpectNear(PowerLoss(3600, 1000, 1), 0.1L, 1e-15L);
    EXPECT_EQ(PowerLoss(3600, 0, 1), NA);
    EXPECT_EQ(PowerLoss(NA, 1000, 1), NA);

    Extended p = 0;
    CalculatePowerLoss(p, phLiquid, 3600, 1000, NA, 1);
    ExpectNear(p, 0.1L, 1e-15L);
    // A gas expanding to nothing: dp/p1 is capped at 0.999, giving p1 ln 1000.
    CalculatePowerLoss(p, phGas, 3600, 10, 4, 4);
    ExpectNear(p, PowerLoss(3600, 10, 4 * std::log(1000.0L)), 1e-14L);
    // Half the inlet pressure: p1 ln 2.
    CalculatePowerLoss(p, phVapour, 3600, 10, 4, 2);
    ExpectNear(p, PowerLoss(3600, 10, 4 * std::log(2.0L)), 1e-14L);
    for (TEPhase phase : {phVapour, phGas, phGasOp, phMixPhaseV, phMixPhaseG, phUndef}) {
        CalculatePowerLoss(p, phase, 3600, 10, NA, 2);
        EXPECT_EQ(p, NA) << int(phase);
        CalculatePowerLoss(p, phase, 3600, 10, 0, 2);
        EXPECT_EQ(p, NA) << int(phase);
    }
    CalculatePowerLoss(p, phLiquid, 3600, 1000, 5, NA);
    EXPECT_EQ(p, NA);
}

TEST(BasicAcoustics, DezibelAndSumNoise)
{
    EXPECT_EQ(Dezibel(1), 0);
    ExpectNear(Dezibel(1000), 30, 1e-15L);
    EXPECT_EQ(Dezibel(0), NA);
    EXPECT_EQ(Dezibel(-1), NA);
    EXPECT_EQ(Dezibel(NA), NA);
    EXPECT_EQ(Dezibel(cNaN), NA);

    // Two equal sources add 10 log10 2 = 3.0103 dB.
    ExpectNear(SumNoise({80, 80}), 83.01029995663981L, 1e-14L);
    ExpectNear(SumNoise({70}), 70, 1e-15L);
    ExpectNear(SumNoise({70, 75, 80}), 81.51133104744714L, 1e-14L);
    EXPECT_EQ(SumNoise({80, NA, 70}), NA);
    EXPECT_EQ(SumNoise(std::span<const Extended>()), NA);
}

TEST(BasicFlow, VelocitiesAndDensity)
{
    // 1 l/s in a 100 mm pipe: 0.001 / (pi/4 0.01) m/s, with the program's
    // rounded constant 353.67765612.
    ExpectNear(FlowVelocity(3600, 1000, 100), 0.127323956203L, 1e-11L);
    EXPECT_EQ(FlowVelocity(3600, 1000, 0), NA);
    EXPECT_EQ(FlowVelocity(3600, 0, 100), NA);
    // Negative values are computed as they stand.
    ExpectNear(FlowVelocity(-3600, 1000, 100), -0.127323956203L, 1e-11L);

    // Air at 1 bar and 1.2 kg/m3.
    ExpectNear(SoundVelocityOfGas(1.4L, 1, 1.2L), 341.565025531987L, 1e-12L);
    EXPECT_EQ(SoundVelocityOfGas(1.4L, 1, 0), NA);
    EXPECT_EQ(SoundVelocityOfGas(-1.4L, 1, 1.2L), NA);

    ExpectNear(ApproxDensityOfGas(2, 20, 1.2L, 1, 20), 2.4L, 1e-15L);
    ExpectNear(ApproxDensityOfGas(2, NA, 1.2L, 1, 20), 2.4L, 1e-15L);
    // 0 C to 273.15 C halves the density at equal pressure.
    ExpectNear(ApproxDensityOfGas(1, 273.15L, 1.2L, 1, 0), 0.6L, 1e-15L);
    EXPECT_EQ(ApproxDensityOfGas(2, 20, 1.2L, 0, 20), NA);
    EXPECT_EQ(ApproxDensityOfGas(2, -273.15L, 1.2L, 1, 20), NA);
}

TEST(BasicFlow, ThermalExpansion)
{
    // Carbon steel: A 11.1, B 0.0072 per K at 220 C.
    ExpectNear(AlphaLin(11.1L, 0.0072L, 220), 12.54e-6L, 1e-14L);
    ExpectNear(BetaLin(12.54e-6L, 220), 1.002508L, 1e-15L);
    EXPECT_EQ(AlphaLin(11.1L, NA, 220), NA);
    EXPECT_EQ(BetaLin(12.54e-6L, NA), NA);
}

TEST(BasicFlow, CriticalPressureRatio)
{
    Extended kappa = 1;
    CheckKappa(kappa);
    EXPECT_EQ(kappa, 1.0001L);
    kappa = cNaN;
    CheckKappa(kappa);
    EXPECT_EQ(kappa, 1.0001L);
    kappa = NA;
    CheckKappa(kappa);
    EXPECT_EQ(kappa, NA);
    kappa = 1.3L;
    CheckKappa(kappa);
    EXPECT_EQ(kappa, 1.3L);

    // Air through a valve of xT 0.7 at 10 bar; hand value of the correlation.
    Extended xcr = 0, dpcr = 0;
    CalculateXcr(xcr, dpcr, 1.4L, 0.7L, 10);
    ExpectNear(xcr, 0.5743244509606971L, 1e-14L);
    ExpectNear(dpcr, 5.743244509606971L, 1e-14L);
    // Kappa 1 computes with the floor, and the caller's value is kept.
    Extended one = 1, floorXcr = 0;
    CalculateXcr(xcr, dpcr, one, 0.7L, 10);
    CalculateXcr(floorXcr, dpcr, 1.0001L, 0.7L, 10);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(xcr, floorXcr);
    // kappa / (kappa - 1) = 10001 magnifies the rounding of 1.0001 in the
    // double-precision reference.
    ExpectNear(xcr, 0.4468741887520975L, 1e-10L);
    CalculateXcr(xcr, dpcr, 1.4L, NA, 10);
    EXPECT_EQ(xcr, NA);
    EXPECT_EQ(dpcr, NA);
}

struct DropRateCase
{
    const char* name;
    TEPhase phase;
    bool twoPhase;
    Extended p1, p2, pv, expected;
};

const DropRateCase cDropRateCases[] = {
    {"liquid below the vapour pressure drop", phLiquid, false, 10, 6, 2, 0.5L},
    {"liquid, capped at 1", phLiquid, false, 10, 1, 6, 1},
    {"vapour pressure above the inlet", phLiquid, false, 10, 6, 12, 1},
    {"no drop, vapour pressure at the inlet", phLiquid, false, 10, 10, 10, 0},
    {"outlet above inlet", phLiquid, false, 10, 11, 2, NA},
    {"two-phase liquid-vapour like a liquid", phMixPhaseV, false, 10, 6, 2, 0.5L},
    {"two-phase liquid-gas like a liquid", phMixPhaseG, false, 10, 6, 2, 0.5L},
    {"liquid without vapour pressure", phLiquid, false, 10, 6, NA, NA},
    {"two-phase flag without vapour pressure", phLiquid, true, 10, 6, NA, 0.4L},
    {"gas", phGas, false, 10, 6, NA, 0.4L},
    {"gas is not capped", phVapour, false, 10, -5, NA, 1.5L},
    {"gas at zero inlet pressure", phGas, false, 0, 0, NA, NA},
    {"missing outlet pressure", phGas, false, 10, NA, NA, NA},
};

TEST(BasicFlow, PressureDropRate)
{
    for (const DropRateCase& c : cDropRateCases) {
        SCOPED_TRACE(c.name);
        const Extended v = PressureDropRate(c.phase, c.twoPhase, c.p1, c.p2, c.pv);
        if (c.expected == NA)
            EXPECT_EQ(v, NA);
        else
            EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.expected), 1e-15);
    }
}

} // namespace
