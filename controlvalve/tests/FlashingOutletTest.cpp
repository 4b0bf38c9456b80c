// A flashing liquid's outlet: the mixture of the inlet's liquid and the vapour the isenthalpic flash makes,
// through the document's own calculation with the shipped water tables, in the one-phase document and in the
// liquid part of the two-phase document.

#include "calc/items/CalcMessage.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"

#include <cmath>

namespace {

// Water flashing in a DN 50 globe valve (FL 0.9) between DN 50 pipes, 20 000 kg/h.
void EnterFlashingWater(TCustomMCM3ControlValves& m, Extended t1, Extended p1, Extended p2)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, t1);
    Enter(m.P1, p1);
    Enter(m.p2, p2);
    Enter(m.Qm, 20000);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 50);
    Enter(m.kvs, 40);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 50);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 50);
    m.NoiseNormLiquid->SetSwitchStatus(1);
    m.WhatToCalculate->SetSwitchStatus(0);
}

// The flash by hand from IAPWS-IF97 tables (kJ/kg, m3/kg): h1 is the saturated liquid's enthalpy at t1 plus
// v (p1 - ps(t1)) (1 - T beta) for the compression (0.1 kJ/kg); x = (h1 - h') / (h'' - h') at p2; the
// homogeneous mixture of the inlet liquid (v1) and the outlet's saturated vapour (v'') has
// rho2 = 1 / (x v'' + (1 - x) v1); u2 = qm / (rho2 A) with A = pi 0.05^2 / 4 = 1.9635e-3 m2. Its speed of sound
// is that of the vapour's share compressed at kappa p2: sqrt(kappa p2 / (rho2 eps)) with eps the vapour's
// volume share x v'' / (x v'' + (1 - x) v1) and kappa 1.31 of steam near saturation.
struct tFlash
{
    const char* what;
    Extended t1, p1, p2;
    Extended rho2; // kg/m3
    Extended u2;   // m/s
    Extended cf2;  // m/s
};
const tFlash cFlashes[] = {
    // h1 = 589.16 + 0.09, h' 504.70, h'' 2706.2: x = 0.03841; v1 = 0.0010797, v'' = 0.88578: rho2 = 28.52,
    // eps = 0.9704, cf2 = sqrt(1.31 2e5 / (28.52 0.9704)) = 97.3
    {"140 degC, 5 to 2 bar", 140, 5, 2, 28.52L, 99.21L, 97.3L},
    // h1 = 675.47 + 0.1, h' 561.43, h'' 2724.9: x = 0.05277; v1 = 0.0011020, v'' = 0.60582: rho2 = 30.29,
    // eps = 0.9684, cf2 = sqrt(1.31 3e5 / (30.29 0.9684)) = 115.8
    {"160 degC, 8 to 3 bar", 160, 8, 3, 30.29L, 93.41L, 115.8L},
    // h1 = 503.81 + 0.07, h' 417.50, h'' 2675.0: x = 0.03826; v1 = 0.0010603, v'' = 1.6939: rho2 = 15.19,
    // eps = 0.9845, cf2 = sqrt(1.31 1e5 / (15.19 0.9845)) = 93.6
    {"120 degC, 3 to 1 bar", 120, 3, 1, 15.19L, 186.3L, 93.6L},
};

TEST_F(CVTest, AFlashingLiquidLeavesTheValveAsTheMixtureOfItsLiquidAndTheFlashedVapour)
{
    for (const tFlash& c : cFlashes) {
        SCOPED_TRACE(c.what);
        TSCM3ControlValves d;
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        d.SetActive(true);
        d.CalcMessageContainer1()->SetActive(true);
        EnterFlashingWater(m, c.t1, c.p1, c.p2);
        ASSERT_TRUE(m.Flashing->GetChecked());
        // The tables' values are read to 4 digits; the compression term is known to 0.05 kJ/kg.
        EXPECT_NEAR(double(m.rho2->GetValue() / c.rho2), 1, 4e-3);
        EXPECT_NEAR(double(m.u2->GetValue() / c.u2), 1, 4e-3);
        // kappa of steam near saturation lies within 1.29 to 1.33: 1.5 % in the speed of sound.
        EXPECT_NEAR(double(m.cf2->GetValue() / c.cf2), 1, 1.5e-2);
        // The gas part is the saturated vapour at p2.
        EXPECT_LT(m.rho2Star->GetValue(), 2);
    }
}

// At 99 m/s the mixture passes the outlet's velocity limit, which the mixture's speed of sound sets.
TEST_F(CVTest, AFlashingOutletTooFastForItsMixtureIsWarnedOf)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    d.SetActive(true);
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);
    EnterFlashingWater(m, 140, 5, 2);
    EXPECT_LT(m.MaxUMD2->GetValue(), 100);
    EXPECT_EQ(MessagesOn(messages, m.u2), std::vector<int>{929});
    // Mach 1 at the outlet: 99.2 m/s in a mixture of 97.3 m/s.
    EXPECT_NEAR(double(m.MaDN->GetValue()), 99.21 / 97.3, 0.02);
}

TEST_F(MixPhaseTest, TheLiquidPartOfATwoPhaseFlowFlashesIntoTheSameMixture)
{
    auto doc = NewMixDocument();
    TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.FluidNameV->SetText(QStringLiteral("Luft"));
    Enter(m.T1, 140);
    Enter(m.P1, 5);
    Enter(m.p2, 2);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 50);
    Enter(m.kvs, 40);
    Enter(m.xFG1, 1);
    Enter(m.Qm, 20000);
    const TCustomMCM3ControlValves& liquid = *doc->FSCMLiquid->GetMCMControlValves();
    ASSERT_TRUE(liquid.Flashing->GetChecked());
    // As the first case above, to the same tolerances.
    EXPECT_NEAR(double(liquid.rho2->GetValue() / 28.52L), 1, 4e-3);
    EXPECT_NEAR(double(liquid.cf2->GetValue() / 97.3L), 1, 1.5e-2);
}

} // namespace
