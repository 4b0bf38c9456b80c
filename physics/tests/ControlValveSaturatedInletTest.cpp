// A liquid that arrives saturated (p1 = pv) chokes like any other liquid once the drop reaches dpc.

#include "physics/tests/ControlValveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The water of the standard's incompressible example (360 m3/h, 965.4 kg/m3, pc 221.2 bar, FL 0.9, DN 150
// without fittings) at p1 = 4 bar and p2 = 2.2 bar, with the vapour pressure at, just below and just above p1
// (4.002 still equals p1 to 3 digits: a single-phase inlet). The fluid reports the state at p1 = pv as
// saturated; with a liquid chosen that is the saturated liquid, and it must choke as well.
// Expected values are worked by hand from IEC 60534-2-1: FF = 0.96 - 0.28 sqrt(pv/pc),
// dpc = FL^2 (p1 - FF pv), Kv = Q / FL sqrt((rho1/rho0) / (p1 - FF pv)). Kv to 0.01 m3/h, dpc to 1e-6 bar.
struct tSaturatedCase
{
    const char* name;
    Extended pv1;
    teCalculatedPhase calcPhase;
    double dpc, kv;
};

class ControlValveSaturatedInlet : public testing::TestWithParam<tSaturatedCase>
{
};

TEST_P(ControlValveSaturatedInlet, ChokesAndSizesOnTheChokedDrop)
{
    const tSaturatedCase& k = GetParam();
    TFakeValveDescription vd;
    tLiquidCase c;
    c.p1 = 4;
    c.p2 = 2.2L;
    c.pv1 = k.pv1;
    tControlValve cv;
    SetUpLiquid(cv, vd, c);
    cv.SetCanCalc(ccKv);
    for (auto ph : {cpSaturated, cpUndef, cpVapour}) {
        cv.SetCalculatedPhase(ph);
        printf("ph %d kv %g fs %d\n", int(ph), double(cv.GetKv()), int(cv.GetFlowState()));
    }
    cv.SetCalculatedPhase(cpLiquid);
    EXPECT_NEAR(double(cv.GetKv()), k.kv, 0.01);
    EXPECT_NEAR(double(cv.GetDpc()), k.dpc, 1e-6);
    EXPECT_NEAR(double(cv.GetDpX()), k.dpc, 1e-6);
    // Not choked would size on the full drop of 1.8 bar: Kv 263.65.
    EXPECT_GT(double(cv.GetKv()), 600);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlValveSaturatedInlet,
    testing::Values(tSaturatedCase{"AtVapourPressure", 4.0L, cpLiquid, 0.2515946, 705.19},
                    tSaturatedCase{"Saturated", 4.0L, cpSaturated, 0.2515946, 705.19},
                    tSaturatedCase{"SaturatedBelow", 3.996L, cpSaturated, 0.2545220, 701.12},
                    tSaturatedCase{"SaturatedAbove", 4.002L, cpSaturated, 0.2501309, 707.25},
                    tSaturatedCase{"JustBelow", 3.996L, cpLiquid, 0.2545220, 701.12},
                    tSaturatedCase{"JustAbove", 4.002L, cpLiquid, 0.2501309, 707.25}),
    [](const auto& info) { return std::string(info.param.name); });

// A saturated state with a gas chosen is still the saturated vapour: the liquid limit does not apply.
TEST(ControlValveSaturatedInlet, SaturatedVapourIsNotALiquid)
{
    Extended dpLimit = NA;
    const TECVFlowState state = tControlValve::CalculateFlowState(dpLimit, phGas, cpSaturated, 1, 0, 10, 2,
                                                                  NA, NA, NA, NA, NA, NA, NA, NA, 0.7L, 1.4L);
    EXPECT_EQ(state, fsChokedFlow);
    EXPECT_NEAR(double(dpLimit), 5, 1e-12);
}

// The subcooled example of the standard is left as it was: not choked, Kv 164.92 m3/h (0.005).
TEST(ControlValveSaturatedInlet, SubcooledExampleUnchanged)
{
    TFakeValveDescription vd;
    tControlValve cv;
    SetUpLiquid(cv, vd, {});
    cv.SetCanCalc(ccKv);
    EXPECT_NEAR(double(cv.GetKv()), 164.92, 0.005);
    EXPECT_EQ(cv.GetFlowState(), fsStrongCavitation);
}

} // namespace
