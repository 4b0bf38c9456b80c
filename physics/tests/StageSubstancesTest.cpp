// The resistor staging reads the outlet state of a substance calc module.

#include "fluids/cm/tests/SubstanceModuleFixture.h"
#include "physics/StageSubstances.h"

#include <gtest/gtest.h>

namespace {

TEST(StageSubstances, OutletStateThroughTheSubstanceModule)
{
    fixture::TSubstanceWorld world;
    TCMSubstances m;
    m.FluidName->SetText(QStringLiteral("*Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phLiquid);
    m.SetActive(true);
    TStageSubstances stage(m);
    stage.UseDisplayPhaseAndRho1();
    EXPECT_TRUE(m.rho1->GetIsUsed());
    EXPECT_TRUE(m.DisplayPhase->GetIsUsed());
    // IAPWS-IF97 verification, region 1, 300 K and 3 MPa: v = 0.100215168e-2 m3/kg.
    stage.SetT1(26.85L);
    stage.Setp1(30);
    EXPECT_EQ(stage.DisplayPhase(), cpLiquid);
    EXPECT_NEAR(static_cast<double>(stage.rho1()) * 0.100215168e-2, 1.0, 1e-6);
}

} // namespace
