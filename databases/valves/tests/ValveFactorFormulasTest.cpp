#include "databases/valves/ValveFactorFormulas.h"
#include "databases/valves/tests/FakeValveDescription.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Reference values worked by hand from the IEC 60534-8-4 formulas; tolerance 5e-6 absolute.
constexpr double cTol = 5e-6;

TEST(ValveFactorFormulas, LimitsBetweenFl2ZyAndKc)
{
    EXPECT_NEAR(double(CheckZyFL2(0.9L, 0.81L)), 0.805383, cTol);
    EXPECT_NEAR(double(CheckZyFL2(0.5L, 0.81L)), 0.5, cTol);
    EXPECT_EQ(CheckZyFL2(NA, 0.81L), NA);
    EXPECT_EQ(CheckZyFL2(0.9L, NA), 0.9L);

    EXPECT_NEAR(double(CheckKcFl2(0.9L, 0.81L, 0.5L, false)), 0.805383, cTol);
    EXPECT_NEAR(double(CheckKcFl2(0.6L, 0.81L, 0.5L, false)), 0.655, cTol);
    EXPECT_NEAR(double(CheckKcFl2(0.6L, 0.81L, 0.5L, true)), 0.6, cTol);
    EXPECT_NEAR(double(CheckKcFl2(0.729L, 0.81L, 0.5L, false)), 0.729, cTol);
    EXPECT_NEAR(double(CheckKcFl2(0.9L, 0.81L, NA, false)), 0.805383, cTol);
}

TEST(ValveFactorFormulas, CavitationOnsetRatio)
{
    EXPECT_NEAR(double(TValveFactorFormulas::CalculateXfZ(100, 0.3L, 0.81L, 6)), 0.27792, cTol);
    EXPECT_NEAR(double(TValveFactorFormulas::CalculateXfZ(100, 0.3L, 0.81L, 12)), 0.25485, cTol);
    // Without a usable p1 there is no pressure factor.
    EXPECT_NEAR(double(TValveFactorFormulas::CalculateXfZ(100, 0.3L, 0.81L, NA)), 0.27792, cTol);
    EXPECT_NEAR(double(TValveFactorFormulas::CalculateXfZ(100, 0.3L, 0.81L, 0)), 0.27792, cTol);
    EXPECT_EQ(TValveFactorFormulas::CalculateXfZ(NA, 0.3L, 0.81L, 6), NA);
    EXPECT_NEAR(double(TValveFactorFormulas::CalculateXfZPerforatedPlug(0.005L, 0.1L, 0.81L, NA)), 0.33180, cTol);
    // The math faults are the caller's to turn into NA.
    EXPECT_THROW(TValveFactorFormulas::CalculateXfZ(100, 0.3L, 0, 6), EMathError);
    EXPECT_THROW(TValveFactorFormulas::CalculateXfZPerforatedPlug(0.005L, 0, 0.81L, 6), EMathError);
}

TEST(ValveFactorFormulas, ValveStyleModifier)
{
    TFakeValveDescription vd;
    Extended fd = 0;
    // No polynomial: the factor at 75 % stays as it is, never 0.
    TValveFactorFormulas::Calculatefd(fd, 0.46L, 50, 100, 1, 11, ifOpening, false, &vd);
    EXPECT_EQ(fd, 0.46L);
    vd.Store.fdPoly.fill(0);
    TValveFactorFormulas::Calculatefd(fd, 0.46L, 50, 100, 1, 11, ifOpening, false, &vd);
    EXPECT_EQ(fd, 0.46L);
    // Set Q1 of the typical values at r = 0.5.
    vd.Store.fdPoly = {0.11L,      1.4435812L,  -7.1440575L, 50.974284L, -161.93498L,
                       247.76483L, -181.05944L, 50.845787L,  0,          0};
    Extended p = 0;
    ASSERT_TRUE(EvaluateModifierPoly(vd.Store.fdPoly, 0.5L, p));
    TValveFactorFormulas::Calculatefd(fd, 0.46L, 50, 100, 1, 11, ifOpening, false, &vd);
    EXPECT_NEAR(double(fd), double(std::clamp(0.46L * p, Extended(0), Extended(1))), 1e-15);
    // Kv * Kvs = 0 reads the polynomial at r = 1.
    ASSERT_TRUE(EvaluateModifierPoly(vd.Store.fdPoly, 1, p));
    TValveFactorFormulas::Calculatefd(fd, 0.46L, 0, 100, 1, 11, ifOpening, false, &vd);
    EXPECT_NEAR(double(fd), double(std::clamp(0.46L * p, Extended(0), Extended(1))), 1e-15);
    // A curve above 1 is cut to 1; missing Kv reads it at 0.75.
    Extended seen = NA;
    vd.Curves[vmFd] = [&seen](Extended x) {
        seen = x;
        return Extended(1.3L);
    };
    TValveFactorFormulas::Calculatefd(fd, 0.46L, NA, 100, 1, 11, ifOpening, true, &vd);
    EXPECT_EQ(fd, 1);
    EXPECT_EQ(seen, 0.75L);
    // The curve switch off: the modifier law.
    TValveFactorFormulas::Calculatefd(fd, NA, 50, 100, 1, 11, ifOpening, false, &vd);
    EXPECT_EQ(fd, NA);
}

TEST(ValveFactorFormulas, EquivalentValveType)
{
    struct
    {
        int id, expected;
    } cases[] = {{1, 1}, {2, 2}, {3, 3},  {4, 4}, {5, 5},  {6, 5}, {7, 5},
                 {8, 1}, {9, 1}, {10, 1}, {0, 5}, {11, 5}, {-1, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(TDataModuleCDSValves::EquivalentValveTypeID(c.id), c.expected) << c.id;
}

} // namespace
