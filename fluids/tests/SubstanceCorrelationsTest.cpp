#include "fluids/LiquidTransportCorrelations.h"
#include "fluids/PhaseAndMixtures.h"
#include "fluids/RealGasCorrelations.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/uWSConst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

double D(Extended v) { return static_cast<double>(v); }

// Water's critical data and acentric factor, the reference fluid of most
// cases below.
constexpr Extended cTc = 373.946L;
constexpr Extended cPc = 220.64L;
constexpr Extended cOmega = 0.344L;
constexpr Extended cTs = 99.9743L;
constexpr Extended cRhoC = 322;

// Methane: M 16.043 kg/kmol, Tc -82.59 C, Pc 45.99 bar, Zc 0.286, no dipole.
constexpr Extended cMethaneM = 16.043L;
constexpr Extended cMethaneTc = -82.59L;
constexpr Extended cMethanePc = 45.99L;
constexpr Extended cMethaneZc = 0.286L;

// Relative deviation.
double Rel(Extended value, double expected) { return std::fabs(D(value) / expected - 1); }

// ---- vapour pressure and boiling temperature ----

struct TPvCase
{
    const char* source;
    Extended Ts, T, Omega;
    double expected, tolerance; // bar, relative
};

TEST(VapourPressure, ReproducesTheReferenceValuesOfWater)
{
    // Tr = 0.7 is where the acentric factor is defined: Pv = Pc 10^(-1-Omega).
    const Extended t07 = 0.7L * (cTc + 273.15L) - 273.15L;
    const TPvCase cases[] = {
        {"Tr 0.7, Lee-Kesler", NA, t07, cOmega, D(cPc) * std::pow(10.0, -1 - D(cOmega)), 1e-3},
        {"Tr 0.7 is about 179.817 C, 9.993 bar", NA, 179.817L, cOmega, 9.993, 1e-3},
        {"normal boiling point, Lee-Kesler", cTs, cTs, cOmega, 0.915, 2e-3},
        {"normal boiling point, from Ts only", cTs, cTs, NA, 0.842, 2e-3},
        {"acentric factor wins over Ts", cTs, cTs, cOmega, 0.915, 2e-3},
    };
    for (const TPvCase& c : cases) {
        SCOPED_TRACE(c.source);
        const Extended pv = VapourPressure(c.Ts, cTc, cPc, c.T, c.Omega);
        ASSERT_TRUE(IsAvail(pv));
        EXPECT_LT(Rel(pv, c.expected), c.tolerance) << D(pv);
    }
}

TEST(VapourPressure, AboveTcIsPcAndWithoutDataNA)
{
    EXPECT_EQ(VapourPressure(cTs, cTc, cPc, 400, cOmega), cPc);
    EXPECT_TRUE(IsNA(VapourPressure(NA, cTc, cPc, 50, NA)));
    EXPECT_TRUE(IsNA(VapourPressure(cTs, NA, cPc, 50, cOmega)));
    EXPECT_TRUE(IsNA(VapourPressure(cTs, cTc, cPc, NA, cOmega)));
    // Absolute zero and below: no logarithm of the reduced temperature.
    EXPECT_TRUE(IsNA(VapourPressure(cTs, cTc, cPc, -273.15L, cOmega)));
    EXPECT_TRUE(IsNA(VapourPressure(cTs, cTc, cPc, -300, NA)));
    // A boiling point at Tc leaves the two-parameter form undefined.
    EXPECT_TRUE(IsNA(VapourPressure(cTc, cTc, cPc, 50, NA)));
}

TEST(BoilingTemperature, InvertsTheVapourPressure)
{
    // Water at 10 bar with the acentric factor: about 179.85 C.
    EXPECT_NEAR(D(BoilingTemperature(0.01L, cTs, cTc, cPc, 10, cOmega)), 179.85, 0.05);
    // At or above Pc/1.0001 the result is Tc.
    EXPECT_NEAR(D(BoilingTemperature(0.01L, cTs, cTc, cPc, cPc / 1.0001L, cOmega)), D(cTc), 1e-12);
    EXPECT_NEAR(D(BoilingTemperature(0.01L, cTs, cTc, cPc, 500, cOmega)), D(cTc), 1e-12);
    // Round trip with the two-parameter form (tolerance of the iteration,
    // 6 digits in pressure).
    const Extended tv = BoilingTemperature(0.01L, cTs, cTc, cPc, 3, NA);
    EXPECT_NEAR(D(VapourPressure(cTs, cTc, cPc, tv, NA)), 3, 3e-5);
    // Far below the triple point the result is limited to it.
    EXPECT_EQ(BoilingTemperature(0.01L, cTs, cTc, cPc, 1e-9L, cOmega), 0.01L);
    // Deep vacuum, where the damped iteration alone stalls near Ts.
    for (Extended p : {1e-4L, 1e-3L})
        for (Extended omega : {cOmega, NA}) {
            const Extended t = BoilingTemperature(NA, cTs, cTc, cPc, p, omega);
            EXPECT_LT(t, 10);
            EXPECT_LT(Rel(VapourPressure(cTs, cTc, cPc, t, omega), D(p)), 2e-6) << D(p);
        }
    EXPECT_TRUE(IsNA(BoilingTemperature(0.01L, NA, cTc, cPc, 10, cOmega)));
    EXPECT_TRUE(IsNA(BoilingTemperature(0.01L, cTs, cTc, cPc, NA, cOmega)));
}

TEST(BoilingTemperature, EndsForAnyPressure)
{
    for (Extended p : {-5.0L, 0.0L, 1e-30L, 1e-6L, 0.5L, 100.0L, 220.0L, 1e30L})
        for (Extended omega : {NA, -0.5L, 0.0L, cOmega, 2.0L}) {
            const Extended tv = BoilingTemperature(NA, cTs, cTc, cPc, p, omega);
            EXPECT_TRUE(IsNA(tv) || (tv >= -273.15L && tv <= cTc)) << D(p) << " " << D(omega);
        }
}

TEST(CheckTv, LimitsToTheTriplePointAndTc)
{
    EXPECT_EQ(CheckTv(-300, NA, 100), -273.15L);
    EXPECT_EQ(CheckTv(150, 0.01L, 100), 100);
    EXPECT_EQ(CheckTv(50, 0.01L, 100), 50);
    EXPECT_EQ(CheckTv(500, 0.01L, NA), 500);
    EXPECT_TRUE(IsNA(CheckTv(NA, 0.01L, 100)));
}

// ---- real-gas factor ----

TEST(Compressability, SolvesTheLeeKeslerEquation)
{
    // The gas root of the simple-fluid equation, found independently by a
    // scan and bisection on the reduced volume (to 1e-12); the methods
    // settle to 6 digits, at the critical point less closely.
    struct
    {
        Extended Tr, Pr;
        double expected, tolerance;
    } const cases[] = {
        {1.5L, 1, 0.9103424, 2e-5}, {2, 2, 0.9598857, 2e-5}, {1.2L, 0.5L, 0.8994422, 2e-5},
        {0.9L, 0.05L, 0.9768249, 2e-5}, {1, 1, 0.2918487, 2e-3},
    };
    for (const auto& c : cases)
        EXPECT_LT(Rel(Compressability(c.Tr, c.Pr, 0), c.expected), c.tolerance) << D(c.Tr) << " " << D(c.Pr);
}

TEST(RealgasFactor, MethaneByBothMethods)
{
    // Methane at 20 C (Tr 1.54): near-ideal at 1 bar; 0.914 at 50 bar
    // (reference equation of state for methane, Setzmann-Wagner).
    struct
    {
        Extended P, Omega;
        double expected, tolerance;
    } const cases[] = {
        {1, 0.011L, 0.998, 1e-3}, {1, NA, 0.998, 1e-3}, {50, 0.011L, 0.914, 0.01}, {50, NA, 0.914, 0.015},
    };
    for (const auto& c : cases) {
        const Extended z = RealgasFactor(20, c.P, cMethaneTc, cMethanePc, c.Omega);
        ASSERT_TRUE(IsAvail(z)) << D(c.P) << " " << D(c.Omega);
        EXPECT_NEAR(D(z), c.expected, c.tolerance) << D(c.P) << " " << D(c.Omega);
    }
    EXPECT_TRUE(IsNA(RealgasFactor(20, 10, NA, cMethanePc, 0.011L)));
    EXPECT_TRUE(IsNA(RealgasFactor(20, 10, cMethaneTc, NA, NA)));
}

TEST(RealgasFactor, NeverHangsNorGivesANonFiniteValue)
{
    const Extended temps[] = {-273.15L, -200, -82.59L, -80, 0, 20, 500, 1e6L};
    const Extended pressures[] = {-1, 0, 1e-8L, 1, 45.99L, 100, 1000, 1e8L};
    for (Extended t : temps)
        for (Extended p : pressures)
            for (Extended omega : {NA, 0.011L, 0.5L, -1.0L}) {
                const Extended z = RealgasFactor(t, p, cMethaneTc, cMethanePc, omega);
                EXPECT_TRUE(IsNA(z) || std::isfinite(z)) << D(t) << " " << D(p) << " " << D(omega);
            }
}

TEST(Compressability, SearchOfTheSecondMethodIsCapped)
{
    // Far beyond the equation's range neither method settles: the capped
    // search gives NA, and so does the real-gas factor (no fallback to
    // Dranchuk-Purvis-Robinson for a NA).
    EXPECT_TRUE(IsNA(Compressability(0.3L, 1000, 0.2L)));
    EXPECT_TRUE(IsNA(Compressability(2, 1e6L, 0.2L)));
    const Extended tc = -146.95L, pc = 33.96L;
    const Extended t = 2 * (tc + 273.15L) - 273.15L;
    EXPECT_TRUE(IsNA(RealgasFactor(t, 1e6L * pc, tc, pc, 0.2L)));
    EXPECT_TRUE(IsNA(Compressability(1.5L, 0, 0.2L)));
}

TEST(DensityVapour, RedlichKwongForSteam)
{
    // Saturated steam at 10 bar, 179.88 C, is 5.145 kg/m3 (IAPWS-IF97);
    // Redlich-Kwong with water's critical data comes within 3 %.
    const Extended rho = DensityVapour(179.88L, 10, cTc, cPc, cWater.M);
    EXPECT_LT(Rel(rho, 5.145), 0.03) << D(rho);
    // Ideal-gas limit: 1 bar, 500 C: p M / (R T) = 0.2803 kg/m3 within 0.5 %.
    EXPECT_LT(Rel(DensityVapour(500, 1, cTc, cPc, cWater.M), 0.2803), 5e-3);
    EXPECT_TRUE(IsNA(DensityVapour(20, 1, cTc, cPc, NA)));
    EXPECT_TRUE(IsNA(DensityVapour(20, 1, cTc, 0, cWater.M)));
}

// ---- liquid density ----

TEST(DensityLiquid, CostaldForWater)
{
    Extended rho = 0;
    bool approx = true;
    DensityLiquid(rho, approx, 25, 1, 0.0317L, cTc, cPc, cOmega, cRhoC, NA);
    EXPECT_NEAR(D(rho), 993.1, 0.5);
    EXPECT_FALSE(approx);

    // Compression raises the density.
    Extended rho100 = 0;
    DensityLiquid(rho100, approx, 25, 100, 0.0317L, cTc, cPc, cOmega, cRhoC, NA);
    EXPECT_GT(rho100, rho);
}

TEST(DensityLiquid, OutsideTheRangeIsComputedAtItsLimitAndApproximated)
{
    const Extended tAt096 = 0.96L * (cTc + 273.15L) - 273.15L;
    const Extended tAt025 = 0.25L * (cTc + 273.15L) - 273.15L;
    struct
    {
        Extended T, TAtLimit;
    } const cases[] = {{360, tAt096}, {-150, tAt025}};
    for (const auto& c : cases) {
        Extended rho = 0, atLimit = 0;
        bool approx = false, approxAtLimit = true;
        DensityLiquid(rho, approx, c.T, 200, 100, cTc, cPc, cOmega, cRhoC, NA);
        DensityLiquid(atLimit, approxAtLimit, c.TAtLimit, 200, 100, cTc, cPc, cOmega, cRhoC, NA);
        EXPECT_TRUE(approx);
        EXPECT_NEAR(D(rho), D(atLimit), 1e-9 * D(atLimit));
    }
}

TEST(DensityLiquid, FallsBackToRho25)
{
    struct
    {
        Extended T;
        bool approx;
    } const cases[] = {{40, true}, {25, false}, {20, false}, {30, false}, {19.9L, true}, {NA, true}};
    for (const auto& c : cases) {
        Extended rho = 0;
        bool approx = !c.approx;
        DensityLiquid(rho, approx, c.T, 1, 0.03L, 100, 30, NA, 300, 850);
        EXPECT_EQ(rho, 850);
        EXPECT_EQ(approx, c.approx) << D(c.T);
    }
    Extended rho = 0;
    bool approx = false;
    DensityLiquid(rho, approx, 25, 1, 0.03L, 100, 30, NA, 300, NA);
    EXPECT_TRUE(IsNA(rho));
    // A negative volume from a nonsensical acentric factor gives NA.
    DensityLiquid(rho, approx, 25, 1, 0.0317L, cTc, cPc, 40, cRhoC, 850);
    EXPECT_TRUE(IsNA(rho));
}

TEST(CalculateRhoLDeviation, ComparesAtTheReferenceTemperature)
{
    Extended rho25 = 0;
    bool approx = false;
    DensityLiquid(rho25, approx, 25, 1, 0.0317L, cTc, cPc, cOmega, cRhoC, NA);
    EXPECT_NEAR(D(CalculateRhoLDeviation(0.0317L, cTc, cPc, cOmega, cRhoC, rho25, NA)), 0, 1e-12);
    EXPECT_NEAR(D(CalculateRhoLDeviation(0.0317L, cTc, cPc, cOmega, cRhoC, 1000, 0.01L)),
                (D(rho25) / 1000 - 1) * 100, 1e-9);
    // A triple point above 20 C moves the reference to 5 K above it.
    Extended rho45 = 0;
    DensityLiquid(rho45, approx, 45, 1, 0.0317L, cTc, cPc, cOmega, cRhoC, NA);
    EXPECT_NEAR(D(CalculateRhoLDeviation(0.0317L, cTc, cPc, cOmega, cRhoC, rho45, 40)), 0, 1e-12);
    EXPECT_TRUE(IsNA(CalculateRhoLDeviation(0.0317L, cTc, cPc, cOmega, cRhoC, 0, 40)));
    EXPECT_TRUE(IsNA(CalculateRhoLDeviation(NA, cTc, cPc, cOmega, cRhoC, 1000, 40)));
}

// ---- viscosity ----

TEST(Viscosity, MethaneByBothMethods)
{
    struct
    {
        const char* source;
        Extended P, Rho, My;
        double expected, tolerance;
    } const cases[] = {
        {"Lucas, 20 C, 1 bar", 1, NA, 0, 1.085e-5, 3e-3},
        {"Lucas, 20 C, 100 bar", 100, NA, 0, 1.376e-5, 3e-3},
        {"Lee-Gonzalez-Eakin, 20 C, 0.668 kg/m3", 1, 0.668L, NA, 1.113e-5, 3e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Extended eta = Viscosity(c.P, 20, cMethaneM, c.Rho, cMethaneZc, cMethanePc, cMethaneTc, c.My);
        ASSERT_TRUE(IsAvail(eta));
        EXPECT_LT(Rel(eta, c.expected), c.tolerance) << D(eta);
    }
    EXPECT_TRUE(IsNA(Viscosity(1, 20, cMethaneM, NA, cMethaneZc, cMethanePc, cMethaneTc, NA)));
    EXPECT_TRUE(IsNA(Viscosity(NA, 20, cMethaneM, 0.668L, cMethaneZc, cMethanePc, cMethaneTc, 0)));
    // A missing molar mass comes from the ideal-gas law.
    EXPECT_NEAR(D(ApproxMolarMass(20, 1, 0.668L)), 16.29, 0.01);
    EXPECT_LT(Rel(Viscosity(1, 20, NA, 0.668L, NA, NA, NA, NA), D(ViscosityOfGasII(20, 1, 16.2865L, 0.668L))),
              1e-3);
}

TEST(Viscosity, PressureFactorIsOneWhereItCannotBeComputed)
{
    EXPECT_EQ(PressureCorrection(0, 1), 1);
    EXPECT_EQ(PressureCorrection(0.01L, 1), 1); // exp overflow of Tr^-37.7
    EXPECT_EQ(PressureCorrection(1.5L, -1), 1);
    EXPECT_GT(PressureCorrection(1.5L, 2), 1);
}

// ---- enthalpy of vaporization, speed of sound ----

TEST(CalculateDhv, WaterFromItsNormalBoilingPoint)
{
    struct
    {
        Extended T;
        double expected;
    } const cases[] = {{cTs, 2277}, {25, 2496}};
    for (const auto& c : cases)
        EXPECT_LT(Rel(CalculateDhv(c.T, 1, cTs, cTc, cPc, 0.03L, cWater.M), c.expected), 1e-3) << D(c.T);
    EXPECT_TRUE(IsNA(CalculateDhv(380, 1, cTs, cTc, cPc, 0.03L, cWater.M)));
    EXPECT_TRUE(IsNA(CalculateDhv(cTc, 1, cTs, cTc, cPc, 0.03L, cWater.M)));
    EXPECT_TRUE(IsNA(CalculateDhv(25, 1, cTs, cTc, cPc, NA, cWater.M)));
    EXPECT_TRUE(IsNA(CalculateDhv(25, 1, cTs, cTc, cPc, 0.03L, 0)));
}

TEST(SoundVelocityOfGas, DefaultsKappaTo14)
{
    EXPECT_NEAR(D(SubstanceCorrelations::SoundVelocityOfGas(NA, 1, 1.2L)), 341.6, 0.05);
    EXPECT_NEAR(D(SubstanceCorrelations::SoundVelocityOfGas(1.3L, 1, 1.3L)), 316.2, 0.05);
    EXPECT_TRUE(IsNA(SubstanceCorrelations::SoundVelocityOfGas(1.4L, 1, 0)));
    EXPECT_TRUE(IsNA(SubstanceCorrelations::SoundVelocityOfGas(1.4L, NA, 1.2L)));
    EXPECT_TRUE(IsNA(SubstanceCorrelations::SoundVelocityOfGas(1.4L, -1, 1.2L)));
}

// ---- phase, humidity, mixtures ----

TEST(CalculatePhaseOf, ThePhaseTable)
{
    struct
    {
        Extended T, Tc, P, Pv;
        teCalculatedPhase expected;
    } const cases[] = {
        {20, 100, 2, 1, cpLiquid},           {20, 100, 0.5L, 1, cpGas},       {20, 100, 1.0004L, 1, cpSaturated},
        {150, 100, 10, NA, cpGas},           {100.02L, 100, 50, 50.01L, cpSaturated},
        {NA, 100, 2, 1, cpUndef},            {20, NA, 2, 1, cpLiquid},        {20, 100, NA, 1, cpUndef},
        {100.02L, 100, 10, 50, cpGas},       {150, 100, 50, 50, cpGas},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalculatePhaseOf(c.T, c.Tc, c.P, c.Pv), c.expected)
            << D(c.T) << " " << D(c.Tc) << " " << D(c.P) << " " << D(c.Pv);
}

TEST(RelativeHumidity, FromEachMeasure)
{
    const Extended p = 1.01325L, t = 20, pvw = 0.0234L;
    struct
    {
        TEHumidityType type;
        double expected;
    } const cases[] = {
        {htRelative, 40},
        {htAbsoluteHnMoist, 100 * 0.01 * 1.01325 / (0.0234 * 0.8038)},
        {htSpecific, 100 * 0.01 * 1.01325 / (0.0234 * (0.8038 / 1.293 + 0.01))},
        {htAbsoluteHnDry, 100 * 0.01 * 1.01325 / ((0.01 + 0.8038) * 0.0234)},
        {htAbsoluteHMoist, 100 * 0.01 * 1.01325 * 293.15 / (0.0234 * 273.15 * 0.8038)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(D(RelativeHumidity(40, c.type, 0.01L, 0.01L, 0.01L, 0.01L, p, t, pvw, 1.293L)), c.expected,
                    1e-9 * c.expected)
            << c.type;
    // The worked case: about 53.87 %.
    EXPECT_NEAR(D(RelativeHumidity(NA, htAbsoluteHnMoist, NA, 0.01L, NA, NA, p, NA, pvw, NA)), 53.87, 0.005);
    EXPECT_TRUE(IsNA(RelativeHumidity(NA, htSpecific, 0.01L, NA, NA, NA, p, t, NA, 1.293L)));
    EXPECT_TRUE(IsNA(RelativeHumidity(NA, htAbsoluteHnMoist, NA, 0.01L, NA, NA, p, t, 0, NA)));
    EXPECT_TRUE(IsNA(RelativeHumidity(NA, htSpecific, 0.01L, NA, NA, NA, p, t, pvw, 0)));
}

TEST(MoistGas, DensityAndCorrection)
{
    // Dry air, Ri 287.1, 1.01325 bar, 0 C: 1.2921 kg/m3; Z NA counts as 1.
    const Extended dry = DensityDryGas(NA, 287.1L, 1.01325L, 0);
    EXPECT_NEAR(D(dry), 1.2921, 1e-4);
    EXPECT_EQ(DensityDryGas(1, 287.1L, 1.01325L, 0), dry);
    EXPECT_TRUE(IsNA(DensityDryGas(1, 0, 1.01325L, 0)));
    EXPECT_EQ(WetGasCorrection(dry, 287.1L, 1.01325L, 0.0234L, 0, 1), dry);
    // Water vapour is lighter than air: the moist gas is lighter.
    const Extended moist = DensityWetGas(1, 100, 0.0234L, 20, 1.01325L, 287.1L, 1);
    const Extended dry20 = DensityDryGas(1, 287.1L, 1.01325L, 20);
    const double y = 0.0234 / 1.01325, r = 0.8038 * 273.15 * 287.1 / 101325;
    EXPECT_NEAR(D(moist), D(dry20) * (1 - y * (1 - r)), 1e-12);
    EXPECT_TRUE(IsNA(DensityWetGas(1, NA, 0.0234L, 20, 1.01325L, 287.1L, 1)));
    // More vapour than the total pressure allows gives no density.
    EXPECT_TRUE(IsNA(WetGasCorrection(dry, 287.1L, 1, 100, 100, 1)));
}

TEST(MixtureSoundSpeed, BothRules)
{
    // Water with 1 % steam at 10 bar.
    const Extended rhoL = 887, rhoG = 5.145L, cL = 1380, cG = 500, p = 10;
    for (Extended x : {0.0L, 100.0L}) {
        EXPECT_EQ(cfMixStoffel(x, NA, NA, NA, cL, cG), x == 0 ? cL : cG);
        EXPECT_EQ(cfMixTUD(x, NA, NA, NA, cL, cG, NA, 0), x == 0 ? cL : cG);
    }
    const double w = 0.01, eps = w * 887 / (w * (887 - 5.145) + 5.145);
    const double stoffel =
        1 / std::sqrt(std::pow((1 - eps) / 1380, 2) + std::pow(eps / 500, 2) + eps * (1 - eps) * 887 / 1e6);
    EXPECT_NEAR(D(cfMixStoffel(1, p, rhoL, rhoG, cL, cG)), stoffel, 1e-9 * stoffel);
    // The mixture is far slower than either phase.
    EXPECT_LT(stoffel, 100);
    const double rhoMix = 1 / (w / 5.145 + (1 - w) / 887);
    const double betaL = 1 / (1380.0 * 1380 * 887), a = 1.3 * betaL * 1e6;
    const double tud = std::sqrt(1 / (rhoMix * betaL * (1 + eps * (1 - a) / a)));
    EXPECT_NEAR(D(cfMixTUD(1, p, rhoL, rhoG, cL, cG, 1.3L, rhoMix)), tud, 1e-9 * tud);
    EXPECT_TRUE(IsNA(cfMixTUD(1, p, rhoL, rhoG, cL, cG, 1.3L, 0)));
    EXPECT_TRUE(IsNA(cfMixStoffel(1, 0, rhoL, rhoG, cL, cG)));
    EXPECT_TRUE(IsNA(cfMixStoffel(1, p, rhoL, rhoG, cL, NA)));
    EXPECT_TRUE(IsNA(cfMixStoffel(NA, p, rhoL, rhoG, cL, cG)));
    EXPECT_TRUE(IsNA(cfMixStoffel(1, p, 0, 0, cL, cG)));
}

} // namespace
