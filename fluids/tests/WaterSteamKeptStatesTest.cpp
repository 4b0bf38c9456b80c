/*
 * Compares tWaterSteam with a table of recorded states, pulled in from an .inc file as
 * initialisers. The first test sets up a fresh object per state and checks its regions, steam flag
 * and fourteen properties. The second keeps one object through the whole table and starts reading
 * at a different property in each round, so a stale cached value shows up as a mismatch.
 */
#include "fluids/uWaterSteam.h"

#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

struct TKeptState
{
    Extended t, P;
    bool liquid;
    int range, display, steam;
    // Same order as cNames and as the getter lists in both tests; an entry of NA says that the
    // property must be NA for this state.
    std::array<Extended, 14> values;
};

const TKeptState cKeptStates[] = {
#include "WaterSteamKeptStates.inc"
};

bool Kept(Extended got, Extended want)
{
    // The difference is formed in Extended and only then narrowed, so rounding the operands to
    // double does not enter it. For want = 1000 the allowance is 1e-10; for want = 0 it is zero,
    // so only an equal value passes.
    return std::fabs(static_cast<double>(got - want)) <= 1e-13 * std::fabs(static_cast<double>(want));
}

const char* const cNames[] = {"Rho",   "V",   "h",      "s",  "cp", "cv",  "cf",
                              "kappa", "eta", "lambda", "Pv", "Tv", "p23", "dhv"};

TEST(WaterSteam, StatesKeepTheirValues)
{
    for (const auto& c : cKeptStates) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(c.t) << " C " << static_cast<double>(c.P)
                                        << " bar liquid " << c.liquid);
        tWaterSteam w;
        w.SetLiquid(c.liquid);
        w.SetT(c.t);
        w.SetP(c.P);
        EXPECT_EQ(w.GetRange(), c.range);
        EXPECT_EQ(w.GetDisplayRange(), c.display);
        EXPECT_EQ(w.GetIsSteam(), c.steam != 0);
        const std::array<Extended, 14> got = {w.GetRho(), w.GetV(),  w.Geth(),     w.Gets(),   w.Getcp(),
                                              w.Getcv(),  w.Getcf(), w.Getkappa(), w.Geteta(), w.Getlambda(),
                                              w.GetPv(),  w.GetTv(), w.Getp23(),   w.Getdhv()};
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (IsNA(c.values[i])) {
                EXPECT_TRUE(IsNA(got[i])) << cNames[i];
                continue;
            }
            // Leaves the test at the first missing value, since the ratio below would mean nothing
            // with NA.
            ASSERT_TRUE(IsAvail(got[i])) << cNames[i];
            EXPECT_TRUE(Kept(got[i], c.values[i]))
                << cNames[i] << " off by " << static_cast<double>(got[i] / c.values[i] - 1);
        }
    }
}

// The same values read in another order, one property of a state at a
// time and with the state changed in between: what one read computes for a
// state must not leak into the next state.
TEST(WaterSteam, StatesKeepTheirValuesWhateverIsReadFirst)
{
    for (std::size_t first = 0; first < 14; ++first) {
        tWaterSteam w;
        for (const auto& c : cKeptStates) {
            w.SetLiquid(c.liquid);
            w.SetT(c.t);
            w.SetP(c.P);
            const std::array<Extended (tWaterSteam::*)(), 14> getters = {
                &tWaterSteam::GetRho, &tWaterSteam::GetV,      &tWaterSteam::Geth,  &tWaterSteam::Gets,
                &tWaterSteam::Getcp,  &tWaterSteam::Getcv,     &tWaterSteam::Getcf, &tWaterSteam::Getkappa,
                &tWaterSteam::Geteta, &tWaterSteam::Getlambda, &tWaterSteam::GetPv, &tWaterSteam::GetTv,
                &tWaterSteam::Getp23, &tWaterSteam::Getdhv};
            for (std::size_t k = 0; k < 14; ++k) {
                // With first = 12 the order is 12, 13, 0, 1 and so on to 11, so each getter leads
                // in one round.
                const std::size_t i = (first + k) % 14;
                const Extended v = (w.*getters[i])();
                if (IsNA(c.values[i]))
                    EXPECT_TRUE(IsNA(v)) << cNames[i] << " " << static_cast<double>(c.t);
                else
                    EXPECT_TRUE(Kept(v, c.values[i]))
                        << cNames[i] << " " << static_cast<double>(c.t) << " C " << static_cast<double>(c.P);
            }
        }
    }
}

} // namespace
