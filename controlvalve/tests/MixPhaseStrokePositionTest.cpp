// The two-phase module's own part of the stroke-position probe: the vapour's data of the free point taken from
// point 1, entered values kept as they are and densities scaled to the probe's pressure and temperature.

#include "controlvalve/tests/MixPhaseTestDocument.h"

#include "foundation/decl/BasicDecl.h"

namespace {

TEST_F(MixPhaseTest, TheProbeTakesTheVapoursEnteredDataAndScalesItsDensity)
{
    auto doc = NewMixDocument();
    auto* m = dynamic_cast<TMCMCvMixPhase*>(doc->GetMCMControlValves());
    ASSERT_NE(m, nullptr);
    m->Phase->SetSwitchStatus(phMixPhaseG);
    Enter(m->P1, 10);
    Enter(m->T1, 150);
    Enter(m->Kappa1V, 1.3L);
    Enter(m->Rho1V, 5);
    m->P1ApX->OverruleValue(5, false);
    m->T1ApX->OverruleValue(100, false);

    m->SetTwoPhaseDataForStrokePos(false);
    EXPECT_DOUBLE_EQ(double(m->kappa1VApX->GetValue()), 1.3);
    EXPECT_TRUE(m->kappa1VApX->GetOverruled());
    // Ideal-gas scaling by hand: 5 kg/m3 * (5 / 10) * (423.15 / 373.15) = 2.83499 kg/m3.
    EXPECT_NEAR(double(m->rho1VApX->GetValue()), 2.83499, 5e-5);
    EXPECT_TRUE(m->rho1VApX->GetOverruled());

    // Of the two viscosities only the kind chosen for the vapour is taken over (the other one follows from it,
    // 1.4e-5 Pa s / 5 kg/m3 = 2.8e-6 m2/s).
    Enter(m->Eta1V, 1.4e-5L);
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        m->eta1VApX->SetOverruled(false);
        m->ny1VApX->SetOverruled(false);
        m->ViscosityTypeV->SetSwitchStatus(kind);
        m->SetDataForStrokePos(false);
        EXPECT_EQ(m->eta1VApX->GetOverruled(), kind == 0);
        EXPECT_EQ(m->ny1VApX->GetOverruled(), kind == 1);
        if (kind == 0) {
            EXPECT_DOUBLE_EQ(double(m->eta1VApX->GetValue()), 1.4e-5);
        } else {
            EXPECT_NEAR(double(m->ny1VApX->GetValue()), double(m->Ny1V->GetValue()), 1e-12);
        }
    }
}

// Without entered vapour data a first pass leaves the probe's own values, and the filling pass after the
// recalculation takes point 1's for what stayed empty.
TEST_F(MixPhaseTest, TheProbesEmptyVapourDataAreFilledFromPointOneOnlyOnTheSecondPass)
{
    auto doc = NewMixDocument();
    auto* m = dynamic_cast<TMCMCvMixPhase*>(doc->GetMCMControlValves());
    ASSERT_NE(m, nullptr);
    m->Phase->SetSwitchStatus(phMixPhaseG);
    m->rho1L->OverruleValue(900, false);
    m->rho1L->SetInputState(isCalculated);
    m->rho1LApX->OverruleValue(NA, false);

    m->SetTwoPhaseDataForStrokePos(false);
    EXPECT_FALSE(m->rho1LApX->GetOverruled());
    m->SetTwoPhaseDataForStrokePos(true);
    EXPECT_TRUE(m->rho1LApX->GetOverruled());
    EXPECT_DOUBLE_EQ(double(m->rho1LApX->GetValue()), 900);
}

} // namespace
