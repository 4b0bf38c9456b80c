#include "fluids/WaterSteamEquations.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <limits>

namespace {

using namespace IF97;

// A reference value that is not asserted.
constexpr double kNotUsed = 0;

// Printed reference values carry 9 significant digits: the computed value
// must round to them (half a unit of the last printed digit).
void ExpectPrinted(Extended actual, double printed, const char* what)
{
    if (printed == kNotUsed) return;
    ASSERT_TRUE(IsAvail(actual)) << what;
    const double tol = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(printed))) - 8) * (1 + 1e-9);
    EXPECT_NEAR(static_cast<double>(actual), printed, tol) << what;
}

constexpr Extended K = 273.15L;

struct TGibbsCase
{
    const char* source;
    int region;
    Extended T; // K
    Extended p; // MPa
    double v, h, s, cp, w;
};

// IF97 Table 5 (region 1), Table 15 (region 2) and, for region 5, the
// table of the 1997 release whose five-term residual part is used here
// (cp and w of its 2000 K state are not asserted: no confirmed copy).
const TGibbsCase cGibbsCases[] = {
    {"IF97 Table 5", 1, 300, 3, 0.100215168e-2, 0.115331273e3, 0.392294792, 0.417301218e1, 0.150773921e4},
    {"IF97 Table 5", 1, 300, 80, 0.971180894e-3, 0.184142828e3, 0.368563852, 0.401008987e1, 0.163469054e4},
    {"IF97 Table 5", 1, 500, 3, 0.120241800e-2, 0.975542239e3, 0.258041912e1, 0.465580682e1, 0.124071337e4},
    {"IF97 Table 15", 2, 300, 0.0035, 0.394913866e2, 0.254991145e4, 0.852238967e1, 0.191300162e1,
     0.427920172e3},
    {"IF97 Table 15", 2, 700, 0.0035, 0.923015898e2, 0.333568375e4, 0.101749996e2, 0.208141274e1,
     0.644289068e3},
    {"IF97 Table 15", 2, 700, 30, 0.542946619e-2, 0.263149474e4, 0.517540298e1, 0.103505092e2, 0.480386523e3},
    {"IF97 1997 Table 42", 5, 1500, 0.5, 0.138455354e1, 0.521976332e4, 0.965408431e1, 0.261610228e1,
     0.917071933e3},
    {"IF97 1997 Table 42", 5, 1500, 8, 0.865156616e-1, 0.520609634e4, 0.836546724e1, 0.264453866e1,
     0.919708859e3},
    {"IF97 1997 Table 42", 5, 2000, 8, 0.115743146, 0.658380291e4, 0.915671044e1, kNotUsed, kNotUsed},
};

TEST(IF97Equations, GibbsRegionsMeetVerificationTables)
{
    for (const auto& c : cGibbsCases) {
        SCOPED_TRACE(testing::Message()
                     << c.source << " T=" << static_cast<double>(c.T) << " p=" << static_cast<double>(c.p));
        const Extended t = c.T - K, P = c.p * 10;
        Extended rho, h, s, cp, w;
        switch (c.region) {
        case 1:
            rho = CalculateRho1(P, t);
            h = Calculateh1(P, t);
            s = Calculates1(P, t);
            cp = Calculatecp1(P, t);
            w = Calculatecf1(P, t);
            break;
        case 2:
            rho = CalculateRho2(P, t);
            h = Calculateh2(P, t);
            s = Calculates2(P, t);
            cp = Calculatecp2(P, t);
            w = Calculatecf2(P, t);
            break;
        default:
            rho = CalculateRho5(P, t);
            h = Calculateh5(P, t);
            s = Calculates5(P, t);
            cp = Calculatecp5(P, t);
            w = Calculatecf5(P, t);
            break;
        }
        ExpectPrinted(1 / rho, c.v, "v");
        ExpectPrinted(h, c.h, "h");
        ExpectPrinted(s, c.s, "s");
        ExpectPrinted(cp, c.cp, "cp");
        ExpectPrinted(w, c.w, "w");
    }
}

struct TRegion3Case
{
    Extended T, rho;
    double p, h, s, cp, w;
};

// IF97 Table 33.
const TRegion3Case cRegion3Cases[] = {
    {650, 500, 0.255837018e2, 0.186343019e4, 0.405427273e1, 0.138935717e2, 0.502005554e3},
    {650, 200, 0.222930643e2, 0.237512401e4, 0.485438792e1, 0.446579342e2, 0.383444594e3},
    {750, 500, 0.783095639e2, 0.225868845e4, 0.446971906e1, 0.634165359e1, 0.760696041e3},
};

TEST(IF97Equations, Region3MeetsVerificationTable)
{
    for (const auto& c : cRegion3Cases) {
        SCOPED_TRACE(testing::Message() << "IF97 Table 33 T=" << static_cast<double>(c.T));
        const Extended t = c.T - K;
        ExpectPrinted(Pressure3(t, c.rho) / 10, c.p, "p");
        ExpectPrinted(Calculateh3(t, c.rho), c.h, "h");
        ExpectPrinted(Calculates3(t, c.rho), c.s, "s");
        ExpectPrinted(CalculateCp3(t, c.rho), c.cp, "cp");
        ExpectPrinted(Calculatecf3(t, c.rho), c.w, "w");
    }
}

TEST(IF97Equations, Region3DensitySearchInvertsThePressure)
{
    // The search meets the table's densities from the printed pressures
    // (9 digits); near the critical point dp/drho is small, so the
    // tolerance is relative 1e-7.
    for (const auto& c : cRegion3Cases) {
        const Extended t = c.T - K, P = c.p * 10;
        const Extended rho = CalculateRho3(P, CalculateP23(t), t, CalculatePv(t), 3);
        ASSERT_TRUE(IsAvail(rho)) << static_cast<double>(c.T);
        EXPECT_NEAR(static_cast<double>(rho), static_cast<double>(c.rho), 1e-7 * static_cast<double>(c.rho));
    }
    // Own check value: 376.85 C, 255.837018 bar.
    EXPECT_NEAR(static_cast<double>(
                    CalculateRho(255.837018L, CalculateP23(376.85L), 376.85L, CalculatePv(376.85L), 3, 3)),
                500.0, 1e-5);
}

// Saturated states below the critical temperature Tc: the pressure of the
// saturation equation at Tc - dT and the liquid and vapour roots of the
// region-3 equation there, in 40-digit arithmetic
// (fluids/tests/if97_reference.py).
struct TSaturatedCase
{
    Extended dT, P;
    double rhoL, rhoV;
    // Relative: at 0.0001 K the isotherm's slope leaves 1e-14 of the
    // pressure (the rounding of a double) worth 5e-9 of the density.
    double tol;
};
const TSaturatedCase cSaturatedNearCritical[] = {
    {0.0001L, 220.6397318641867773355L, 323.02064978615208, 321.18815781065655, 1e-8},
    {0.001L, 220.6373186461551479169L, 325.03931364111065, 319.14351024481387, 2e-9},
    {0.01L, 220.6131897408187062315L, 331.33856619563875, 312.74445193445525, 2e-9},
    {0.1L, 220.3722219239813332933L, 350.08161303257958, 293.37824117204995, 2e-9},
    {0.236L, 220.0091536796304051909L, 363.32284579750743, 279.85720342052946, 2e-9},
    {1, 217.9899219707415094781L, 397.46457793093167, 247.17592350377761, 2e-9},
    {10, 195.7333179029697952225L, 503.57732067202973, 161.1032857533925, 2e-9},
};

TEST(IF97Equations, Region3SearchMeetsTheSaturatedDensitiesNearTheCriticalPoint)
{
    for (const auto& c : cSaturatedNearCritical) {
        const Extended t = WaterTc - c.dT;
        for (tRange side : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "Tc - " << static_cast<double>(c.dT) << " side " << int(side));
            int passes = 0;
            const Extended rho = CalculateRho3(c.P, CalculateP23(t), t, CalculatePv(t), side, &passes);
            const double want = side == 1 ? c.rhoL : c.rhoV;
            EXPECT_NEAR(static_cast<double>(rho), want, c.tol * want);
            EXPECT_LE(passes, cMaxRho3Passes);
        }
    }
}

TEST(IF97Equations, Region3SearchAtTheCriticalPoint)
{
    // The critical point itself: the critical density, for either side.
    for (tRange side : {1, 2, 3}) {
        int passes = -1;
        const Extended rho = CalculateRho3(WaterPc, CalculateP23(WaterTc), WaterTc, WaterPc, side, &passes);
        EXPECT_NEAR(static_cast<double>(rho), 322, 322e-6);
        EXPECT_LE(passes, cMaxRho3Passes);
    }
    // Beside it the isotherm rises with the third power of the density
    // offset: the search ends within the pressure tolerance, in few passes.
    const struct
    {
        Extended dt, dP;
    } near[] = {{0, 1e-7L}, {0, -1e-7L}, {1e-3L, 0}, {1e-3L, 1e-2L}, {1e-6L, 1e-9L}};
    for (const auto& c : near) {
        const Extended t = WaterTc + c.dt, P = WaterPc + c.dP;
        int passes = 0;
        const Extended rho = CalculateRho3(P, CalculateP23(t), t, CalculatePv(t), 3, &passes);
        ASSERT_TRUE(IsAvail(rho)) << static_cast<double>(c.dt) << " " << static_cast<double>(c.dP);
        EXPECT_NEAR(static_cast<double>(Pressure3(t, rho)), static_cast<double>(P), 1e-12 * 220.64);
        EXPECT_LE(passes, 40);
    }
}

TEST(IF97Equations, Region3SearchGivesNAWhenItCannotEnd)
{
    EXPECT_TRUE(IsNA(CalculateRho3(NA, 200, 400, 220.64L, 3)));
    EXPECT_TRUE(IsNA(CalculateRho3(300, NA, 400, 220.64L, 3)));
    EXPECT_TRUE(IsNA(CalculateRho3(-5, 200, 400, 220.64L, 3)));
}

TEST(IF97Equations, SaturationPressureEndsAtTheCriticalTemperature)
{
    // From the critical temperature up the critical pressure itself; one
    // step below it the equation, which meets 220.64 bar there to its
    // coefficients' digits but is a double, not that 80-bit value.
    EXPECT_EQ(CalculatePv(WaterTc), WaterPc);
    EXPECT_EQ(CalculatePv(WaterTc + 1e-12L), WaterPc);
    const Extended below = std::nextafter(WaterTc, Extended(0));
    EXPECT_NE(CalculatePv(below), WaterPc);
    EXPECT_NEAR(static_cast<double>(CalculatePv(below)), 220.64, 1e-6);
    EXPECT_TRUE(IsNA(CalculatePv(NA)));
    EXPECT_TRUE(IsNA(CalculatePv(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST(IF97Equations, SaturationLineMeetsVerificationTables)
{
    // IF97 Table 35: ps(T) in MPa; Table 36: Ts(p) in K.
    const struct
    {
        Extended T;
        double ps;
    } pv[] = {{300, 0.353658941e-2}, {500, 0.263889776e1}, {600, 0.123443146e2}};
    for (const auto& c : pv) ExpectPrinted(CalculatePv(c.T - K) / 10, c.ps, "ps");
    const struct
    {
        Extended p;
        double Ts;
    } tv[] = {{0.1, 0.372755919e3}, {1, 0.453035632e3}, {10, 0.584149488e3}};
    for (const auto& c : tv) ExpectPrinted(CalculateTv(c.p * 10) + K, c.Ts, "Ts");
}

TEST(IF97Equations, SaturationTemperatureHoldsItsDigitsOverThePressureRange)
{
    // ts(p) of the backward equation in 40-digit arithmetic
    // (if97_reference.py), in C, from below the triple point to near the
    // critical point, to 1e-14 K: documents print 15 digits of it, and an
    // evaluation in double misses these states by 2e-14 K to 1e-12 K. The
    // pairs around 0.006 and 220.5 bar lie on both sides of the band where
    // the evaluation skips its checks.
    const struct
    {
        Extended P; // bar
        Extended t; // C
    } cases[] = {
        {0.0059L, -0.48508103628727737586L}, {0.006L, -0.25451228719191909297L},
        {220.49L, 373.89001635609133701130L}, {220.5L, 373.89375122586332510080L},
        {220.51L, 373.89748572337266707300L},
        {0.0061L, -0.02732555648872103842L}, {0.0199L, 17.41591785349482165307L},
        {0.02L, 17.49525667782072391065L},   {0.0201L, 17.57424851309297629339L},
        {1, 99.60591861133779387967L},       {10, 179.88563239146670811995L},
        {100, 310.99948799852738254045L},    {198, 364.90661437350062687714L},
        {198.6L, 365.15921675525623875240L}, {198.7L, 365.20124925600451418448L},
        {220, 373.70656522472520027110L},
    };
    for (const auto& c : cases) {
        const Extended t = CalculateTv(c.P);
        ASSERT_TRUE(IsAvail(t)) << static_cast<double>(c.P);
        EXPECT_LE(std::fabs(static_cast<double>(t - c.t)), 1e-14) << static_cast<double>(c.P) << " bar";
    }
}

// Region 5 as it was computed with 1/tau as the quotient of tau and w with
// two divisions in a row, from the free energy at (pi, tau). The present
// forms may move the last bits, never more than 1e-13 relative.
struct TRegion5Props
{
    double rho, h, s, cp, cv, w;
};

TRegion5Props Region5TwoDivisionForm(const Extended& P, const Extended& t)
{
    const double R = static_cast<double>(WaterR);
    const double T = static_cast<double>(t + T0), pi = static_cast<double>(P) / 10, tau = 1000 / T;
    const TGibbs g0 = Region5Gamma0(pi, tau), gr = Region5GammaR(pi, tau);
    const auto d = [](const Extended& v) { return static_cast<double>(v); };
    TRegion5Props r;
    r.rho = 1000 * pi / (R * T * (1 + pi * d(gr.gp)));
    r.h = R * T * tau * (d(g0.gt) + d(gr.gt));
    r.s = R * (tau * (d(g0.gt) + d(gr.gt)) - (d(g0.g) + d(gr.g)));
    r.cp = -R * tau * tau * (d(g0.gtt) + d(gr.gtt));
    const double a = 1 + pi * d(gr.gp) - tau * pi * d(gr.gpt);
    r.cv = r.cp - R * a * a / (1 - pi * pi * d(gr.gpp));
    const double num = 1 + 2 * pi * d(gr.gp) + pi * pi * d(gr.gp) * d(gr.gp);
    const double den = (1 - pi * pi * d(gr.gpp)) + a * a / (tau * tau * (d(g0.gtt) + d(gr.gtt)));
    r.w = std::sqrt(1000 * R * T * num / den);
    return r;
}

TEST(IF97Equations, Region5StaysWithin1e13OfTheTwoDivisionForm)
{
    // 61 x 51 states over 800-2000 C and 0.1-500 bar (log-spaced), the
    // temperatures off round values so that their last bits vary, and the
    // limits themselves.
    double worst = 0;
    int count = 0;
    for (int i = 0; i <= 60; ++i) {
        const Extended t = i == 0 ? 800 : i == 60 ? 2000 : 800 + 20 * i + 0.0137L * i;
        for (int j = 0; j <= 50; ++j) {
            const Extended P = j == 50 ? 500 : 0.1L * std::pow(5000.0L, j / 50.0L);
            SCOPED_TRACE(testing::Message() << "t=" << static_cast<double>(t) << " P=" << static_cast<double>(P));
            const TRegion5Props old = Region5TwoDivisionForm(P, t);
            const Extended cp = Calculatecp5(P, t);
            TStateEnergy E;
            StartEnergy(E, 5, P, t, NA);
            PrepareEnergy(E, TEnergyNeed::Second);
            const Extended shared[] = {EnergyRho(E), Energyh(E), Energys(E),
                                       Energycp(E), Energycv(E, Energycp(E)), Energycf(E)};
            const Extended raw[] = {CalculateRho5(P, t), Calculateh5(P, t), Calculates5(P, t),
                                    cp,                  Calculatecv5(P, t, cp), Calculatecf5(P, t)};
            const double expected[] = {old.rho, old.h, old.s, old.cp, old.cv, old.w};
            const char* names[] = {"rho", "h", "s", "cp", "cv", "w"};
            for (int k = 0; k < 6; ++k) {
                for (const Extended& v : {raw[k], shared[k]}) {
                    ASSERT_TRUE(IsAvail(v)) << names[k];
                    const double rel = std::fabs(static_cast<double>(v) / expected[k] - 1);
                    EXPECT_LE(rel, 1e-13) << names[k];
                    worst = std::max(worst, rel);
                }
            }
            ++count;
        }
    }
    EXPECT_EQ(count, 61 * 51);
    RecordProperty("worst_relative_difference", testing::PrintToString(worst));
}

TEST(IF97Equations, PropertiesTakeAnInputAsNAAsTheComparisonDoes)
{
    // Region 5 takes no density: only its availability decides, as IsNA
    // has it, for the values beside the edges of NA and of the formats.
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended rhos[] = {0,
                             -0.0L,
                             std::numeric_limits<Extended>::denorm_min(),
                             std::numeric_limits<Extended>::min(),
                             -std::numeric_limits<Extended>::min(),
                             0x1p12999L,
                             0x1p13000L,
                             std::nextafter(NA, Extended(0)),
                             NA,
                             std::nextafter(NA, inf),
                             -NA,
                             std::numeric_limits<Extended>::max(),
                             inf,
                             -inf,
                             std::numeric_limits<Extended>::quiet_NaN(),
                             -std::numeric_limits<Extended>::quiet_NaN()};
    for (const Extended& rho : rhos) {
        SCOPED_TRACE(testing::Message() << std::setprecision(21) << rho);
        EXPECT_EQ(IsNA(Calculateh(50, 1200, rho, 5)), IsNA(rho));
        EXPECT_EQ(IsNA(Calculatecp(50, 1200, rho, 5)), IsNA(rho));
    }
    for (const Extended& v : {NA, inf, std::numeric_limits<Extended>::quiet_NaN()}) {
        EXPECT_TRUE(IsNA(CalculateRho(v, 0, 1200, 0, 5, 5)));
        EXPECT_TRUE(IsNA(CalculateRho(50, 0, v, 0, 5, 5)));
        EXPECT_TRUE(IsNA(Calculates(v, 1200, 0, 5)));
    }
    EXPECT_TRUE(IsAvail(CalculateRho(50, 0, 1200, 0, 5, 5)));
}

TEST(IF97Equations, B23BoundaryMeetsVerificationValue)
{
    // IF97 Section 4: T = 623.15 K gives p = 16.5291643 MPa.
    ExpectPrinted(CalculateP23(350) / 10, 0.165291643e2, "p23");
}

} // namespace
