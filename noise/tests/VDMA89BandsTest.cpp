#include "noise/VDMA89.h"

#include "VDMA89Examples.h"
#include "foundation/numbers/CalcSet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TProbe : public tVDMA89
{
public:
    using tVDMA79::CalcSet;
};

double D(Extended v) { return static_cast<double>(v); }

// Levels are checked to half a unit of the second decimal unless stated.
constexpr double cLevelTolerance = 0.005;

void ExpectBands(const tSpectrum& S, const tOctaveTable& Expected, double Tolerance, const char* What)
{
    for (teHertz b : cOctaveBands)
        EXPECT_NEAR(D(S.GetValues(b)), D(Expected[b]), Tolerance) << What << ", band " << b;
}

void ExpectCleared(const tSpectrum& S, const char* What)
{
    for (teHertz b : cOctaveBands)
        EXPECT_EQ(S.GetValues(b), NA) << What << ", band " << b;
}

// Gas at the worked Mach number, behind the valve at 340 m/s and 5.8 kg/m3,
// with its coefficients given (g1 = -3.2, g2 = 0.9).
void SetGasChain(tVDMA89& e)
{
    SetGasExample(e);
    e.Setrho2Input(5.8L);
    e.SetCf2(340);
    SetSteelPipe(e);
    e.Setg1(-3.2L);
    e.Setg2(0.9L);
    SetSteps(e.dLGasSpectrum(), 2, -1, -3, -5);
}

// The worked liquid example with a trim's fixed coefficients (etaL = 1e-7).
void SetLiquidChain(tVDMA89& e)
{
    SetLiquidExample(e);
    e.SetLowNoiseDesign(lnUserDefined);
    e.SetCf1(NA); // water's speed of sound
    SetSteelPipe(e);
    SetSteps(e.dLLiqSpectrum(), 0, -2, -4, -6);
}

struct TSpectraFixture : ::testing::Test
{
    TCalcSet Set;
    tSpectrum A{Set, 1}, B{Set, 2}, C{Set, 3}, E{Set, 4};
    tShortSpectrum Steps{Set, 5};
};

using VDMA89Spectra = TSpectraFixture;

TEST_F(VDMA89Spectra, InternalSpectrumSumsToTheInternalLevel)
{
    SetSteps(Steps, 3, 3, 3, 3);
    tVDMA89::CalculateLwiSpectrum(A, Steps, 139.36L);
    ExpectBands(A, {124.48L, 127.48L, 130.48L, 133.48L, 136.48L}, cLevelTolerance, "+3 dB steps");
    EXPECT_NEAR(D(A.GetSum()), 139.36, 1e-12);

    SetSteps(Steps, 0, 0, 0, 0);
    tVDMA89::CalculateLwiSpectrum(A, Steps, 139.36L);
    ExpectBands(A, {132.37L, 132.37L, 132.37L, 132.37L, 132.37L}, cLevelTolerance, "flat");

    SetSteps(Steps, 3, 3, NA, 3);
    tVDMA89::CalculateLwiSpectrum(A, Steps, 139.36L);
    ExpectCleared(A, "a step NA");

    SetSteps(Steps, 3, 3, 3, 3);
    tVDMA89::CalculateLwiSpectrum(A, Steps, NA);
    ExpectCleared(A, "no internal level");
}

TEST_F(VDMA89Spectra, RingFrequency)
{
    Extended fr = 0;
    tVDMA89::CalculateFr(fr, 5000, 100);
    EXPECT_NEAR(D(fr), 15915.5, 0.05);
    for (Extended d : {NA, Extended(0), Extended(-10)}) {
        tVDMA89::CalculateFr(fr, 5000, d);
        EXPECT_EQ(fr, NA);
    }
    tVDMA89::CalculateFr(fr, NA, 100);
    EXPECT_EQ(fr, NA);
}

// The worked steel pipe: R0 = 39.01 dB for a gas.
TEST_F(VDMA89Spectra, TransmissionLossOfAGas)
{
    const Extended fr = 5000 / (3.14159265358979323846L * 0.1L);
    tVDMA89::CalculateRrSpectrum(A, phGas, 5000, 7850, 4, 340, 5.8L, 100, fr);
    ExpectBands(A, {63.13L, 54.14L, 45.69L, 41.47L, 43.12L}, cLevelTolerance, "gas");

    // The liquid's shape: R0 + 20 lg((f/fr)^1.5 + fr/f).
    tVDMA89::CalculateRrSpectrum(B, phLiquid, 5000, 7850, 4, 340, 5.8L, 100, fr);
    for (teHertz b : cOctaveBands) {
        const double f = D(OctaveCentreFrequencies[b]);
        EXPECT_NEAR(D(B.GetValues(b)), 39.0099 + 20 * std::log10(std::pow(f / D(fr), 1.5) + D(fr) / f), 1e-4);
    }

    struct Case
    {
        const char* What;
        Extended CPipe, Cfc, Rho2, Tp;
    };
    const Case missing[] = {
        {"cPipe NA", NA, 340, 5.8L, 4}, {"cfc 0", 5000, 0, 5.8L, 4},   {"rho2 0", 5000, 340, 0, 4},
        {"tp NA", 5000, 340, 5.8L, NA}, {"tp 0", 5000, 340, 5.8L, 0}, {"tp < 0", 5000, 340, 5.8L, -4},
    };
    for (const Case& c : missing) {
        tVDMA89::CalculateRrSpectrum(C, phGas, c.CPipe, 7850, c.Tp, c.Cfc, c.Rho2, 100, fr);
        ExpectCleared(C, c.What);
    }
}

TEST_F(VDMA89Spectra, CavitationLowersTheLiquidSpeedOfSound)
{
    // cf1 = 1470 m/s, zy = 0.4, fl2 = 0.81: a = 0.52, m = 0.665. The worked
    // value at x = 0.6018 is quoted as 1275.0 m/s, to four digits.
    struct Case
    {
        TEPhase Phase;
        Extended X, Zy, Cfc;
        double Tolerance;
    };
    const Case cases[] = {
        {phLiquid, 0.3L, 0.4L, 1470, 0},      {phLiquid, 0.52L, 0.4L, 1470, 1e-12},
        {phLiquid, 0.6018L, 0.4L, 1275.07L, 0.005}, {phLiquid, 0.665L, 0.4L, 857.5L, 1e-9},
        {phLiquid, 0.81L, 0.4L, 245, 1e-12}, {phLiquid, 0.95L, 0.4L, 245, 1e-12},
        {phLiquid, 0.7L, NA, 1470, 0},        {phGas, 0.9L, 0.4L, 340, 0},
    };
    for (const Case& c : cases) {
        Extended cfc = 0;
        tVDMA89::CalculateCfc(cfc, c.Phase, c.X, 1470, 340, c.Zy, 0.81L);
        EXPECT_NEAR(D(cfc), D(c.Cfc), c.Tolerance) << D(c.X);
    }
    // Both halves of the S-curve meet at m.
    Extended below = 0, above = 0;
    tVDMA89::CalculateCfc(below, phLiquid, 0.665L - 1e-9L, 1470, 340, 0.4L, 0.81L);
    tVDMA89::CalculateCfc(above, phLiquid, 0.665L + 1e-9L, 1470, 340, 0.4L, 0.81L);
    EXPECT_NEAR(D(below), D(above), 1e-4);
}

// With a flat internal spectrum of 150 dB and a wall of 100 dB the terms A
// and B of the radiation stand out (the attenuation along the pipe is
// below 1e-7 dB).
TEST_F(VDMA89Spectra, RadiationTermsAndFloors)
{
    struct Case
    {
        TEPhase Phase;
        Extended A, B;
    };
    for (const Case& c : {Case{phGas, 19.03L, 11.20L}, Case{phLiquid, 20.79L, 12.96L}}) {
        A.Assign({150, 150, 150, 150, 150});
        B.Assign({100, 100, 100, 100, 100});
        Extended lwAa = 0, lpAa = 0;
        tVDMA89::CalculateLwAaSpectrum(C, E, lwAa, lpAa, B, A, 100, c.Phase);
        tOctaveTable power, pressure;
        for (teHertz b : cOctaveBands) {
            power[b] = 50 + c.A + AWeightingCorrections[b];
            pressure[b] = power[b] - c.B;
        }
        ExpectBands(C, power, cLevelTolerance, "LwAa");
        ExpectBands(E, pressure, cLevelTolerance, "LpAa");
        EXPECT_EQ(lwAa, C.GetSum());
        EXPECT_EQ(lpAa, E.GetSum());

        // However thick the wall, nothing falls below the floors.
        B.Assign({200, 300, 400, 500, 600});
        tVDMA89::CalculateLwAaSpectrum(C, E, lwAa, lpAa, B, A, 100, c.Phase);
        ExpectBands(C, {7, 7, 7, 7, 7}, 0, "LwAa floor");
        ExpectBands(E, {5, 5, 5, 5, 5}, 0, "LpAa floor");
        EXPECT_NEAR(D(lwAa), 7 + 10 * std::log10(5.0), 1e-12);
        EXPECT_NEAR(D(lpAa), 5 + 10 * std::log10(5.0), 1e-12);
    }
}

TEST_F(VDMA89Spectra, UnusableSourcesClearTheOutsideLevels)
{
    struct Case
    {
        const char* What;
        tOctaveTable Lwi, Rr;
        Extended DiP;
    };
    const Case cases[] = {
        {"a wall band of exactly 0 dB", {150, 150, 150, 150, 150}, {60, 50, 0, 40, 40}, 100},
        {"an internal band NA", {150, NA, 150, 150, 150}, {60, 50, 45, 40, 40}, 100},
        {"no bore", {150, 150, 150, 150, 150}, {60, 50, 45, 40, 40}, NA},
        {"bore 0", {150, 150, 150, 150, 150}, {60, 50, 45, 40, 40}, 0},
    };
    for (const Case& c : cases) {
        A.Assign(c.Lwi);
        B.Assign(c.Rr);
        C.Assign({1, 1, 1, 1, 1});
        E.Assign({1, 1, 1, 1, 1});
        Extended lwAa = 0, lpAa = 0;
        tVDMA89::CalculateLwAaSpectrum(C, E, lwAa, lpAa, B, A, c.DiP, phGas);
        EXPECT_EQ(lwAa, NA) << c.What;
        EXPECT_EQ(lpAa, NA) << c.What;
        ExpectCleared(C, c.What);
        ExpectCleared(E, c.What);
    }
}

// The whole gas chain from Mach number and power to the outside levels.
TEST(VDMA89Chain, Gas)
{
    tVDMA89 e;
    SetGasChain(e);
    EXPECT_NEAR(D(e.GetMaVC()), 1.16487, 5e-6);
    EXPECT_NEAR(D(e.GetWm()), 279.374, 5e-4);
    EXPECT_NEAR(D(e.GetLwi()), 144.9434, 5e-4);
    ExpectBands(e.GetLwiSpectrum(), {138.2462L, 140.2462L, 139.2462L, 136.2462L, 131.2462L}, 5e-4, "Lwi");
    EXPECT_NEAR(D(e.Getfr()), 15915.5, 0.05);
    EXPECT_NEAR(D(e.Getcfc()), 340, 0);
    ExpectBands(e.GetRrSpectrum(), {63.13L, 54.14L, 45.69L, 41.47L, 43.12L}, cLevelTolerance, "Rr");
    ExpectBands(e.GetLwAaSpectrum(), {90.9481L, 105.1389L, 113.7789L, 114.7983L, 106.0488L}, 5e-4, "LwAa");
    ExpectBands(e.GetLpAaSpectrum(), {79.7441L, 93.9349L, 102.5749L, 103.5943L, 94.8448L}, 5e-4, "LpAa");
    EXPECT_NEAR(D(e.GetLwAa()), 117.8870, 5e-4);
    EXPECT_NEAR(D(e.GetLpAa()), 106.6830, 5e-4);

    // The base's total level sees the spectral LpAa.
    e.SetLaRes(D(e.GetLpAa()));
    EXPECT_NEAR(D(e.GetLaTot()), 106.6830 + 3.0103, 5e-4);
}

TEST(VDMA89Chain, Liquid)
{
    tVDMA89 e;
    SetLiquidChain(e);
    EXPECT_NEAR(D(e.GetLwi()), 105.5334, 5e-4);
    EXPECT_NEAR(D(e.Getcfc()), 1275.07, 5e-3);
    ExpectBands(e.GetLwiSpectrum(), {100.8421L, 100.8421L, 98.8421L, 94.8421L, 88.8421L}, 5e-4, "Lwi");
    ExpectBands(e.GetRrSpectrum(), {40.9622L, 34.9486L, 28.9679L, 23.1696L, 18.3095L}, 5e-4, "Rr");
    ExpectBands(e.GetLwAaSpectrum(), {77.4509L, 86.6019L, 91.5356L, 92.2085L, 86.3791L}, 5e-4, "LwAa");
    ExpectBands(e.GetLpAaSpectrum(), {64.4860L, 73.6370L, 78.5707L, 79.2436L, 73.4142L}, 5e-4, "LpAa");
    EXPECT_NEAR(D(e.GetLwAa()), 96.0577, 5e-4);
    EXPECT_NEAR(D(e.GetLpAa()), 83.0928, 5e-4);

    // The gas steps play no part for a liquid.
    SetSteps(e.dLGasSpectrum(), 9, 9, 9, 9);
    EXPECT_NEAR(D(e.GetLpAa()), 83.0928, 5e-4);
}

TEST(VDMA89Chain, OneMissingStepClearsEverythingOutside)
{
    tVDMA89 e;
    SetGasChain(e);
    ASSERT_NE(e.GetLpAa(), NA);
    e.dLGasSpectrum().SetValues(hz2000, NA);
    EXPECT_EQ(e.GetLpAa(), NA);
    EXPECT_EQ(e.GetLwAa(), NA);
    ExpectCleared(e.GetLwiSpectrum(), "Lwi");
    ExpectCleared(e.GetLwAaSpectrum(), "LwAa");
    ExpectCleared(e.GetLpAaSpectrum(), "LpAa");
    EXPECT_NE(e.GetLwi(), NA);

    e.dLGasSpectrum().SetValues(hz2000, -3);
    EXPECT_NEAR(D(e.GetLpAa()), 106.6830, 5e-4);
}

TEST(VDMA89Chain, OutsideLevelsAreComputedOnceAndTogether)
{
    TProbe e;
    SetGasChain(e);
    const Extended lpAa = e.GetLpAa();
    for (int n : {int(tVDMA89::vLpAa), int(tVDMA89::vLwiSpectrum), int(tVDMA89::vRrSpectrum)})
        EXPECT_TRUE(e.CalcSet().GetValid(n)) << n;
    EXPECT_EQ(e.GetLwAaSpectrum().GetSum(), e.GetLwAa());
    EXPECT_EQ(e.GetLpAaSpectrum().GetSum(), lpAa);
    EXPECT_TRUE(e.CalcSet().GetValid(tVDMA89::vLpAa));

    e.SetDiP(150);
    EXPECT_FALSE(e.CalcSet().GetValid(tVDMA89::vLpAa));
    const Extended before = e.GetLwAaSpectrum().GetValues(hz1000);
    tVDMA89 fresh;
    SetGasChain(fresh);
    fresh.SetDiP(150);
    EXPECT_EQ(e.GetLpAa(), fresh.GetLpAa());
    EXPECT_EQ(e.GetLwAa(), fresh.GetLwAa());
    EXPECT_EQ(before, fresh.GetLwAaSpectrum().GetValues(hz1000));
    EXPECT_NE(e.GetLpAa(), lpAa);
}

// An engine taken through a series of changes shows what a new engine given the same inputs at once shows:
// what a calculation keeps for the next one follows every input it came from.
TEST(VDMA89Chain, ChangedInputsGiveTheResultsOfANewEngine)
{
    using TChange = void (*)(tVDMA89&);
    const TChange changes[] = {
        [](tVDMA89& e) { e.Setx(0.45L); },
        [](tVDMA89& e) { e.Setx(0.7L); }, // into cavitation: the fluid's sound speed and the wall's loss change
        [](tVDMA89& e) { e.dLLiqSpectrum().SetValues(hz1000, 1.5L); },
        [](tVDMA89& e) { e.SetcPipe(3200); }, // another ring frequency
        [](tVDMA89& e) { e.SetDiP(150); },
        [](tVDMA89& e) { e.SetPhase(phGas); }, // the other length, shape and steps
        [](tVDMA89& e) { e.SetPhase(phLiquid); },
        [](tVDMA89& e) { e.dLLiqSpectrum().SetValues(hz4000, NA); },
        [](tVDMA89& e) { e.dLLiqSpectrum().SetValues(hz4000, -6); },
        [](tVDMA89& e) { e.Settp(8); },
    };
    tVDMA89 e;
    SetLiquidChain(e);
    e.GetLpAa();
    for (std::size_t n = 0; n < std::size(changes); ++n) {
        changes[n](e);
        tVDMA89 fresh;
        SetLiquidChain(fresh);
        for (std::size_t k = 0; k <= n; ++k) changes[k](fresh);
        EXPECT_EQ(e.GetLpAa(), fresh.GetLpAa()) << "change " << n;
        EXPECT_EQ(e.GetLwAa(), fresh.GetLwAa()) << "change " << n;
        for (teHertz b : cOctaveBands) {
            EXPECT_EQ(e.GetLwiSpectrum().GetValues(b), fresh.GetLwiSpectrum().GetValues(b)) << n << ", " << b;
            EXPECT_EQ(e.GetRrSpectrum().GetValues(b), fresh.GetRrSpectrum().GetValues(b)) << n << ", " << b;
            EXPECT_EQ(e.GetLpAaSpectrum().GetValues(b), fresh.GetLpAaSpectrum().GetValues(b)) << n << ", " << b;
        }
    }
}

// Without a pipe bore the valve size stands in, and its change counts.
TEST(VDMA89Chain, ValveSizeStandsInForTheBore)
{
    tVDMA89 e;
    SetGasChain(e);
    e.SetDiP(NA);
    e.SetDNV(100);
    const Extended lpAa = e.GetLpAa();
    EXPECT_NEAR(D(e.Getfr()), 15915.5, 0.05);
    EXPECT_NEAR(D(lpAa), 106.6830, 5e-4);
    e.SetDNV(200);
    EXPECT_NEAR(D(e.Getfr()), 7957.7, 0.05);
    EXPECT_NE(e.GetLpAa(), lpAa);
}

TEST(VDMA89Chain, NothingToComputeGivesNA)
{
    tVDMA89 e;
    EXPECT_EQ(e.GetLpAa(), NA);
    EXPECT_EQ(e.GetLwAa(), NA);
    EXPECT_EQ(e.GetLaTot(), NA);
    EXPECT_EQ(e.Getfr(), NA);
    ExpectCleared(e.GetRrSpectrum(), "Rr");
    ExpectCleared(e.GetLwiSpectrum(), "Lwi");
}

} // namespace
