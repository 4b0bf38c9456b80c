#include "fluids/uWaterSteam.h"

#include "fluids/WaterSteamEquations.h"
#include "fluids/WaterSteamTransport.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/uWSConst.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

double D(Extended v)
{
    return static_cast<double>(v);
}

// Counts the reads of t, to see how often a property is computed.
class TCountingWater : public tWaterSteam
{
public:
    Extended GetT() const override
    {
        ++reads;
        return tWaterSteam::GetT();
    }
    mutable int reads = 0;
};

TEST(WaterSteam, PropertyIsComputedOnceUntilASourceChanges)
{
    TCountingWater w;
    int notified = 0;
    w.SetOnResultsChange([&](TObject*) { ++notified; });
    w.SetT(20);
    w.SetP(5);
    EXPECT_EQ(notified, 2);
    const Extended rho = w.GetRho();
    const int reads = w.reads;
    EXPECT_EQ(w.GetRho(), rho);
    EXPECT_EQ(w.reads, reads);
    // Equal to the working precision: no change, no notification.
    w.SetT(20 * (1 + 1e-14L));
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(w.GetRho(), rho);
    EXPECT_EQ(w.reads, reads);
    w.SetT(30);
    EXPECT_EQ(notified, 3);
    EXPECT_LT(w.GetRho(), rho);
}

// A derived class whose temperature is the stored one plus 100 K: the
// object must read t through the getter, not the field it stores.
class TShiftedWater : public tWaterSteam
{
public:
    Extended GetT() const override { return tWaterSteam::GetT() + 100; }
};

TEST(WaterSteam, ADerivedClassesGettersAreInForce)
{
    // IF97 verification states at 300 K: Table 5 (region 1, 3 MPa) and
    // Table 15 (region 2, 0.0035 MPa); v in m3/kg, h in kJ/kg.
    const struct
    {
        Extended P;
        tRange range;
        double v, h;
    } cases[] = {{30, 1, 0.100215168e-2, 0.115331273e3}, {0.035L, 2, 0.394913866e2, 0.254991145e4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "region " << int(c.range));
        TShiftedWater w;
        w.SetP(c.P);
        w.SetT(300 - T0 - 100); // below the triple point as stored
        EXPECT_EQ(w.GetRange(), c.range);
        EXPECT_NEAR(D(1 / w.GetRho()) / c.v, 1, 1e-8);
        EXPECT_NEAR(D(w.Geth()) / c.h, 1, 1e-8);
    }
}

TEST(WaterSteam, WrittenValueStandsUntilASourceChanges)
{
    tWaterSteam w;
    w.SetT(20);
    w.SetP(5);
    w.SetRho(900);
    EXPECT_EQ(w.GetRho(), 900);
    EXPECT_EQ(w.GetV(), 1 / 900.0L);
    w.SetLiquid(true);
    EXPECT_NEAR(D(w.GetRho()), 998.4, 0.1);
}

TEST(WaterSteam, SetRangeOverrulesTheEquationsNotTheDisplay)
{
    tWaterSteam w;
    w.SetT(150);
    w.SetP(10);
    EXPECT_EQ(w.GetDisplayRange(), 1);
    EXPECT_NEAR(D(w.GetRho()), 917.3, 0.1);
    w.SetRange(2);
    EXPECT_EQ(w.GetRange(), 2);
    EXPECT_EQ(w.GetDisplayRange(), 1);
    EXPECT_LT(w.GetRho(), 10); // metastable vapour equations at 150 C, 10 bar
    w.SetT(151);
    EXPECT_EQ(w.GetRange(), 1);
}

TEST(WaterSteam, HandlerWritesDoNotNotifyAgainAndActiveIsRestored)
{
    tWaterSteam w;
    int calls = 0;
    w.SetOnResultsChange([&](TObject* sender) {
        ++calls;
        EXPECT_EQ(sender, &w);
        w.SetP(7);
    });
    w.SetT(20);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w.Active());
    w.SetOnResultsChange([](TObject*) { throw std::runtime_error("handler"); });
    EXPECT_THROW(w.SetT(25), std::runtime_error);
    EXPECT_TRUE(w.Active());
}

TEST(WaterSteam, SaturationLineFollowsTheLiquidFlag)
{
    // 100 C at its saturation pressure: displayed region 4.
    for (bool liquid : {true, false}) {
        tWaterSteam w;
        w.SetT(100);
        w.SetP(IF97::CalculatePv(100));
        w.SetLiquid(liquid);
        EXPECT_EQ(w.GetDisplayRange(), 4);
        EXPECT_EQ(w.GetRange(), liquid ? 1 : 2);
        EXPECT_EQ(w.GetPhase(), cpSaturated);
        EXPECT_EQ(w.GetIsSteam(), !liquid);
        EXPECT_NEAR(D(w.GetRho()), liquid ? 958.35 : 0.598, liquid ? 0.01 : 0.001);
    }
    // 360 C on the saturation line lies in region 3: the flag picks the
    // side of the density search (saturated densities 527.6 and 143.9).
    for (bool liquid : {true, false}) {
        tWaterSteam w;
        w.SetT(360);
        w.SetP(IF97::CalculatePv(360));
        w.SetLiquid(liquid);
        EXPECT_EQ(w.GetRange(), 3);
        EXPECT_EQ(w.GetDisplayRange(), 4);
        EXPECT_NEAR(D(w.GetRho()), liquid ? 527.6 : 143.9, 1.0);
    }
}

struct TRangeCase
{
    Extended t, P;
    bool liquid;
    tRange range, display;
};

TEST(WaterSteam, RegionsOfTheStates)
{
    const TRangeCase cases[] = {
        {400, 220.6L, false, 2, 4}, // within 0.1 % of Pc, below p23 = 242.36 bar
        {400, 220.6L, true, 2, 4},  // above Tc the liquid flag has no liquid to choose
        {380, 220.6L, false, 3, 4}, // above p23 = 205.41 bar
        {900, 100, false, 5, 5},
        {900, 100.1L, false, 0, 0},
        {0.005L, 1, false, 0, 0}, // below the triple point
        {0.01L, 1, false, 1, 1},
        {20, 0, false, 0, 0},
        {20, -1, false, 0, 0},
        {3000, 10, false, 0, 0},
        {20, 1001, false, 0, 0},
        {350, 100, false, 2, 2}, // 350 C belongs to the lower range
        {800, 100, false, 2, 2},
        // Limits typed in kelvin, converted in extended precision and, as
        // a double would carry them, with the double's rounding.
        {623.15L - 273.15L, 100, false, 2, 2},
        {623.15L - 273.15L, 200, false, 1, 1},
        {Extended(623.15 - 273.15), 200, false, 1, 1},
        {1073.15L - 273.15L, 200, false, 2, 2},
        {Extended(1073.15 - 273.15), 200, false, 2, 2},
        {Extended(1073.15 - 273.15), 50, false, 2, 2},
        {2273.15L - 273.15L, 50, false, 5, 5},
        {Extended(2273.15 - 273.15), 50, false, 5, 5},
        {273.16L - 273.15L, 1, false, 1, 1},
        {Extended(273.16 - 273.15), 1, false, 1, 1},
        // A step beyond the tolerance is beyond the limit.
        {350 + 1e-9L, 200, false, 3, 3},
        {800 + 1e-9L, 200, false, 0, 0},
        {2000 + 1e-9L, 50, false, 0, 0},
    };
    for (const auto& c : cases) {
        tWaterSteam w;
        w.SetT(c.t);
        w.SetP(c.P);
        w.SetLiquid(c.liquid);
        EXPECT_EQ(w.GetRange(), c.range) << D(c.t) << " C " << D(c.P) << " bar";
        EXPECT_EQ(w.GetDisplayRange(), c.display) << D(c.t) << " C " << D(c.P) << " bar";
    }
}

TEST(WaterSteam, AHairBeyondALimitOfValidityIsNotHiddenByTheChangeTest)
{
    // Each pair: a valid state, then the input moved by less than the
    // working precision across a limit; and back.
    const struct
    {
        Extended t, P, t2, P2;
    } cases[] = {
        {20, 1000, 20, 1000 * (1 + 1e-15L)},
        {900, 100, 900, 100 * (1 + 1e-15L)},
        {2000, 50, 2000 * (1 + 1e-14L), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << D(c.t2) << " C " << D(c.P2) << " bar");
        tWaterSteam w;
        w.SetT(c.t);
        w.SetP(c.P);
        ASSERT_TRUE(IsAvail(w.GetRho()));
        const Extended h = w.Geth();
        w.SetT(c.t2);
        w.SetP(c.P2);
        EXPECT_EQ(w.GetRange(), 0);
        EXPECT_TRUE(IsNA(w.GetRho()));
        EXPECT_TRUE(IsNA(w.Geth()));
        w.SetT(c.t);
        w.SetP(c.P);
        EXPECT_EQ(w.Geth(), h);
    }
    // Within a band the working precision still decides.
    tWaterSteam w;
    w.SetT(20);
    w.SetP(500);
    int notified = 0;
    w.SetOnResultsChange([&](TObject*) { ++notified; });
    w.SetP(500 * (1 + 1e-15L));
    EXPECT_EQ(notified, 0);
}

TEST(WaterSteam, StatesOutsideTheRangeGiveNA)
{
    const struct
    {
        Extended t, P;
    } cases[] = {{3000, 10}, {20, -1}, {20, 0}, {0.005L, 1}, {NA, 1}, {20, NA}};
    for (const auto& c : cases) {
        tWaterSteam w;
        w.SetT(c.t);
        w.SetP(c.P);
        for (Extended v : {w.GetRho(), w.GetV(), w.Geth(), w.Gets(), w.Getcp(), w.Getcv(), w.Getcf(),
                           w.Getkappa(), w.Geteta(), w.Getlambda(), w.Getdhv()})
            EXPECT_TRUE(IsNA(v)) << D(c.t) << " C " << D(c.P) << " bar";
    }
    tWaterSteam w;
    w.SetT(0.005L);
    w.SetP(1);
    EXPECT_EQ(w.GetPhase(), cpSolid);
}

TEST(WaterSteam, SaturationAndBoundaryOperations)
{
    EXPECT_EQ(IF97::CalculatePv(400), 220.64L);
    EXPECT_EQ(IF97::CalculateTv(250), 373.946L);
    EXPECT_TRUE(IsNA(IF97::CalculateTv(0)));
    EXPECT_TRUE(IsNA(IF97::CalculateTv(-1)));
    EXPECT_TRUE(IsNA(IF97::CalculateTv(NA)));
    EXPECT_TRUE(IsNA(IF97::CalculateTv(std::numeric_limits<Extended>::quiet_NaN())));
    EXPECT_EQ(IF97::CalculateTv(220.64L), 373.946L);
    EXPECT_NEAR(D(IF97::CalculateP23(400)), 242.36, 0.01);
    EXPECT_NEAR(D(IF97::CalculateP23(380)), 205.41, 0.01);
    tWaterSteam w;
    w.SetT(400);
    w.SetP(50);
    EXPECT_TRUE(w.GetIsSteam());
    EXPECT_EQ(w.GetPhase(), cpVapour);
}

TEST(WaterSteam, DerivedValues)
{
    tWaterSteam w;
    w.SetTN0(273.15L);
    w.SetPN0(1.01325L);
    EXPECT_NEAR(D(w.GetRhoN()), 0.8038, 1e-12);
    w.SetTN0(0);
    EXPECT_TRUE(IsNA(w.GetRhoN()));

    // Saturated steam at 10 bar.
    w.SetP(10);
    w.SetT(w.GetTv());
    w.SetLiquid(false);
    EXPECT_NEAR(D(w.Getkappa()), D(w.Getcf() * w.Getcf() / (w.GetV() * 1e6L)), 1e-12);
    // Latent heat at 10 bar from either side: h'' - h' = 2777.12 - 762.68
    // kJ/kg (IF97 steam tables).
    EXPECT_NEAR(D(w.Getdhv()), 2014.44, 0.01);
    w.SetLiquid(true);
    EXPECT_NEAR(D(w.Getdhv()), 2014.44, 0.01);
    EXPECT_EQ(w.GetTs(), 99.9743L);
    EXPECT_EQ(w.GetM(), 18.015257L);
}

TEST(WaterSteam, OutletStateOfAThrottling)
{
    tWaterSteam in;
    in.SetP(10);
    in.SetT(in.GetTv());
    in.SetLiquid(true);
    const Extended h = in.Geth();

    tWaterSteam sat;
    sat.SetP(1.01325L);
    sat.SetT(sat.GetTv());
    sat.SetLiquid(true);
    const Extended hL = sat.Geth();
    sat.SetLiquid(false);
    const Extended hV = sat.Geth();

    tWaterSteam w;
    Extended T2, X2;
    w.CalculateT2(T2, X2, 1.01325L, h, fsFlashing, false);
    EXPECT_NEAR(D(T2), 99.9743, 1e-3);
    EXPECT_NEAR(D(X2), D((h - hL) / (hV - hL) * 100), 1e-9);
    w.CalculateT2(T2, X2, 1.01325L, h, fsNormal, false);
    EXPECT_NEAR(D(T2), 99.9743, 1e-3);
    EXPECT_TRUE(IsNA(X2));

    // Liquid and superheated outlets: the temperature whose enthalpy is h,
    // to the search's 3 digits.
    for (const auto& [t, P] : {std::pair<Extended, Extended>{50, 5}, {250, 5}}) {
        tWaterSteam s;
        s.SetP(P);
        s.SetT(t);
        w.CalculateT2(T2, X2, P, s.Geth(), fsNormal, false);
        EXPECT_NEAR(D(T2), D(t), D(t) * 2e-3);
    }

    w.CalculateT2(T2, X2, 100, 5000, fsFlashing, false);
    EXPECT_TRUE(IsNA(T2));
    EXPECT_TRUE(IsNA(X2));
    w.CalculateT2(T2, X2, -1, 400, fsFlashing, false);
    EXPECT_TRUE(IsNA(T2));
}

// The release equations evaluated in 40-digit arithmetic
// (fluids/tests/if97_reference.py): states within 0.1 % of the critical
// pressure above the critical temperature, where only one phase exists.
struct TNearCriticalCase
{
    Extended t, P;
    tRange range;
    double rho, h, s, cp, cv, w;
};
const TNearCriticalCase cNearCritical[] = {
    {400, 220.6L, 2, 121.84309677700583, 2733.0993241027472, 5.4003487656464254, 8.0966533544956084,
     2.9002733028213845, 486.47833575600781},
    {500, 220.6L, 2, 76.382975870902542, 3210.8760618484195, 6.0682688491954471, 3.4705316859237943,
     2.1142573715355924, 612.50701923667979},
    {380, 220.6L, 3, 165.14584755634958, 2498.2861517963913, 5.0454645948484486, 20.031329549750555,
     3.5840802366783096, 418.77736617766703},
    {390, 220.8L, 2, 136.84963224382366, 2638.9116379270131, 5.2590935750500069, 10.895341198785506,
     3.1447125342866171, 459.7273147954916},
};

TEST(WaterSteam, AboveTheCriticalTemperatureTheLiquidFlagKeepsTheStatesRegion)
{
    for (const auto& c : cNearCritical) {
        for (bool liquid : {true, false}) {
            SCOPED_TRACE(testing::Message() << D(c.t) << " C " << D(c.P) << " bar liquid " << liquid);
            tWaterSteam w;
            w.SetLiquid(liquid);
            w.SetT(c.t);
            w.SetP(c.P);
            EXPECT_EQ(w.GetDisplayRange(), 4);
            EXPECT_EQ(w.GetRange(), c.range);
            EXPECT_TRUE(w.GetIsSteam());
            const std::pair<Extended, double> values[] = {{w.GetRho(), c.rho}, {w.Geth(), c.h},
                                                          {w.Gets(), c.s},     {w.Getcp(), c.cp},
                                                          {w.Getcv(), c.cv},   {w.Getcf(), c.w}};
            for (const auto& [got, want] : values) EXPECT_NEAR(D(got), want, 1e-9 * want);
        }
    }
}

TEST(WaterSteam, AtTheCriticalPointTheDensityIsTheCriticalDensity)
{
    for (bool liquid : {true, false}) {
        tWaterSteam w;
        w.SetLiquid(liquid);
        w.SetT(WaterTc);
        w.SetP(WaterPc);
        EXPECT_EQ(w.GetRange(), 3);
        EXPECT_NEAR(D(w.GetRho()), 322, 322e-6);
    }
}

TEST(WaterSteam, NearTheCriticalPointTheSearchFindsBothSides)
{
    // Close to the critical temperature the two branches of the isotherm
    // lie close together; the liquid side lies above the critical density,
    // the vapour side below.
    for (Extended dt : {0.0001L, 0.001L, 0.01L, 0.1L, 0.5L}) {
        for (bool liquid : {true, false}) {
            tWaterSteam w;
            const Extended t = WaterTc - dt;
            w.SetT(t);
            w.SetP(IF97::CalculatePv(t));
            w.SetLiquid(liquid);
            const Extended rho = w.GetRho();
            ASSERT_TRUE(IsAvail(rho)) << D(dt);
            if (liquid)
                EXPECT_GT(rho, 322) << D(dt);
            else
                EXPECT_LT(rho, 322) << D(dt);
            // The search stops when its pressures agree to the working precision.
            EXPECT_NEAR(D(IF97::Pressure3(t, rho)), D(w.GetP()), 1e-6 * D(w.GetP()));
        }
    }
}

// Transport properties of liquid water at 25 C and of steam at 100 C, both
// at 1 bar, after the IAPS 1985 formulations; tolerance half a unit of the
// last digit given.
TEST(WaterSteamTransport, ReferenceValues)
{
    EXPECT_NEAR(D(IF97::Calculateeta(25, 997.047L)), 890.08e-6, 0.005e-6);
    EXPECT_NEAR(D(IF97::Calculatelambda(25, 997.047L)), 0.6072, 0.00005);
    EXPECT_NEAR(D(IF97::Calculateeta(100, 0.5896L)), 12.27e-6, 0.005e-6);
    EXPECT_NEAR(D(IF97::Calculatelambda(100, 0.5896L)), 0.02508, 0.000005);
    // No critical enhancement.
    const Extended tau = 647.226L / (WaterTc + 273.15L), delta = 322 / 317.763L;
    EXPECT_NEAR(D(IF97::Calculatelambda(WaterTc, 322)),
                D(0.4945L * IF97::Calculatelambda0(tau) * IF97::Calculatelambda1(tau, delta)), 1e-15);
    EXPECT_TRUE(IsNA(IF97::Calculateeta(20, NA)));
    EXPECT_TRUE(IsNA(IF97::Calculatelambda(NA, 998)));
    EXPECT_TRUE(IsNA(IF97::Calculateeta(-273.15L, 998)));
}

TEST(WaterSteamTransport, ObjectUsesItsDensity)
{
    tWaterSteam w;
    w.SetT(25);
    w.SetP(1);
    EXPECT_NEAR(D(w.GetRho()), 997.047, 0.001);
    EXPECT_NEAR(D(w.Geteta()), 890.08e-6, 0.02e-6);
    EXPECT_NEAR(D(w.Getlambda()), 0.6072, 0.0001);
}

} // namespace
