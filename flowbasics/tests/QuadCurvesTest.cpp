#include "flowbasics/QuadCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Inlet pressure 14 - 0.0004 q^2 and outlet pressure 2 + 0.0002 q^2 over
// the reference flows 100 and 50 kg/h.
tQuadCurves PlantSet()
{
    tQuadCurves s;
    EXPECT_TRUE(s.SetMassValues(100, 50));
    s.SetCurveValues(qcPressure1, 10, 13);
    s.SetCurveValues(qcPressure2, 4, 2.5L);
    return s;
}

TEST(QuadCurves, FreshSetIsInvalid)
{
    tQuadCurves s;
    EXPECT_FALSE(s.Valid());
    EXPECT_EQ(s.q1(), NA);
    EXPECT_EQ(s.q2(), NA);
    EXPECT_EQ(s.GetCurveValue(qcPressure1, 0), NA);
    EXPECT_EQ(s.GetX0(qcHumidity), 0);
    EXPECT_EQ(s.GetQax(), NA);
    EXPECT_EQ(s.GetQa1(), NA);
}

TEST(QuadCurves, ReferenceFlowsMustFall)
{
    tQuadCurves s;
    EXPECT_FALSE(s.SetMassValues(100, 100));
    EXPECT_EQ(s.GetQax(), NA);
    EXPECT_FALSE(s.SetMassValues(50, 100));
    EXPECT_EQ(s.GetQa1(), NA);
    EXPECT_TRUE(s.SetMassValues(100, 50));
    // A missing flow invalidates the set but keeps the stored flows.
    EXPECT_FALSE(s.SetMassValues(NA, 50));
    EXPECT_EQ(s.q1(), 100);
    s.SetCurveValues(qcPressure1, 10, 13);
    EXPECT_EQ(s.GetCurveValue(qcPressure1, 0), NA);
}

TEST(QuadCurves, FitThroughTwoPoints)
{
    const tQuadCurves s = PlantSet();
    // c = (10 - 13) / (100^2 - 50^2) = -0.0004, x0 = 14.
    EXPECT_NEAR(static_cast<double>(s.GetC(qcPressure1)), -0.0004, 1e-18);
    EXPECT_NEAR(static_cast<double>(s.GetX0(qcPressure1)), 14, 1e-15);
    EXPECT_NEAR(static_cast<double>(s.GetCurveValue(qcPressure1, 0)), 14, 1e-15);
    EXPECT_NEAR(static_cast<double>(s.GetCurveValue(qcPressure1, 200)), -2, 1e-14);
    EXPECT_EQ(s.GetCurveValue(qcPressure1, NA), NA);

    tQuadCurves flat = PlantSet();
    flat.SetCurveValues(qcTemperature1, 300, 300);
    EXPECT_EQ(flat.GetC(qcTemperature1), 0);
    EXPECT_EQ(flat.GetX0(qcTemperature1), 300);
    // A fit with a missing value makes the curve invalid but keeps its numbers.
    flat.SetCurveValues(qcTemperature1, NA, 300);
    EXPECT_EQ(flat.GetCurveValue(qcTemperature1, 10), NA);
    EXPECT_EQ(flat.GetX0(qcTemperature1), 300);
}

TEST(QuadCurves, LargestFlowFromPressuresAndTemperatures)
{
    tQuadCurves s = PlantSet();
    // The pressures cross at sqrt(20000) = 141.42; the inlet curve reaches 0
    // at sqrt(35000) = 187.08; never-fitted temperature curves (c 0) do not limit.
    EXPECT_NEAR(static_cast<double>(s.GetQax()), std::sqrt(20000.0), 1e-12);
    EXPECT_EQ(s.GetQa1(), 0);

    // An outlet curve parallel to the inlet: no crossing, the inlet zero limits.
    tQuadCurves parallel = PlantSet();
    parallel.SetCurveValues(qcPressure2, 1, 4);
    EXPECT_NEAR(static_cast<double>(parallel.GetQax()), std::sqrt(35000.0), 1e-12);

    // A temperature reaching 0 K at 120 (above q1) limits qax; one reaching
    // 0 K between the reference flows limits neither qax nor qa1.
    s.SetCurveValues(qcTemperature1, 300 * (1 - 100.0L * 100 / 14400), 300 * (1 - 50.0L * 50 / 14400));
    EXPECT_NEAR(static_cast<double>(s.GetQax()), 120, 1e-12);
    tQuadCurves between = PlantSet();
    between.SetCurveValues(qcTemperature2, 300 * (1 - 100.0L * 100 / 4900), 300 * (1 - 50.0L * 50 / 4900));
    EXPECT_NEAR(static_cast<double>(between.GetQax()), std::sqrt(20000.0), 1e-12);
    EXPECT_EQ(between.GetQa1(), 0);
}

TEST(QuadCurves, SmallestFlowFromATemperatureRisingToZero)
{
    // Absolute temperature 0 at q = 30, below q2, rising with the flow.
    tQuadCurves s = PlantSet();
    s.SetCurveValues(qcTemperature2, 10 * (100.0L * 100 - 900), 10 * (50.0L * 50 - 900));
    EXPECT_NEAR(static_cast<double>(s.GetQa1()), 30, 1e-12);
    // Invalidated by a fit with a missing value, it still limits with its old numbers.
    s.SetCurveValues(qcTemperature2, NA, NA);
    EXPECT_NEAR(static_cast<double>(s.GetQa1()), 30, 1e-12);
}

TEST(QuadCurves, MassPortionFromTheOnsetFlow)
{
    // Inlet pressure 14 - 0.0004 q^2 meets a vapour pressure 12 - 0.0002 q^2
    // at qs = 100, the first reference flow: the portion fits through
    // (q2 = 50, y2).
    tQuadCurves s = PlantSet();
    s.SetCurveValues(qcBoilingPressure1, 10, 11.5L);
    s.CalculateMassPortion1(NA, 0.3L);
    EXPECT_NEAR(static_cast<double>(s.GetCurveValue(qcVapourMassPortion1, 100)), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(s.GetCurveValue(qcVapourMassPortion1, 50)), 0.3, 1e-15);
    // Without y2 the value at q1 is used; with the onset at q1 that divides
    // by zero and leaves the curve invalid.
    s.CalculateMassPortion3(0.2L, NA);
    EXPECT_FALSE(s.CurveValid(qcVapourMassPortion3));

    // Onset outside [q2, q1]: a valid curve without value.
    tQuadCurves outside = PlantSet();
    outside.SetCurveValues(qcBoilingPressure2, 1, 1);
    outside.CalculateMassPortion2(0.1L, 0.2L);
    EXPECT_TRUE(outside.CurveValid(qcVapourMassPortion2));
    EXPECT_EQ(outside.GetCurveValue(qcVapourMassPortion2, 75), NA);

    // An invalid set only invalidates.
    tQuadCurves invalid = PlantSet();
    invalid.CalculateMassPortion2(0.1L, 0.2L);
    invalid.SetMassValues(50, 100);
    invalid.CalculateMassPortion2(0.1L, 0.2L);
    EXPECT_FALSE(invalid.CurveValid(qcVapourMassPortion2));
}

TEST(QuadCurves, OrdinalBeyondTheElevenIsIgnored)
{
    tQuadCurves s = PlantSet();
    const auto beyond = static_cast<tQuadCurveType>(11);
    s.SetCurveValues(beyond, 1, 2);
    EXPECT_EQ(s.GetCurveValue(beyond, 1), NA);
    EXPECT_EQ(s.GetX0(beyond), NA);
}

} // namespace
