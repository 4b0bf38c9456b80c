// Another fluid typed into a calculated two-phase document, of either kind, and into a liquid document: the
// calculation returns with the new fluid's result. In the liquid/vapour kind the liquid's fluid is also the
// vapour's; a sub-calculation left on the old fluid while the other calculates the new one answered each
// result with its own, without end.

#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"

namespace {

struct TFluidCase
{
    const char* Fluid;
    int Kind;
    // The liquid's boiling temperature at the inlet's 6 bar (the liquid/vapour kind), else the entered 20 degC.
    Extended T1;
    Extended Tolerance;
    // Typed as the window's field does, as the user's input; else set as a program does.
    bool Typed;
};

} // namespace

// Boiling temperatures at 6 bar: water 158.83 degC (IAPWS-IF97); ammonia 9.28 degC (ASHRAE saturation table,
// 600 kPa); ethanol 130.7 degC by the Antoine equation of Lange's Handbook (A 8.20417, B 1642.89, C 230.3, mmHg,
// 78 to 203 degC), which other published fits put up to 3.4 K higher; benzene and n-dodecane only return.
TEST_F(MixPhaseTest, AnotherFluidTypedIntoTheCalculatedExampleEndsInItsResult)
{
    const TFluidCase cases[] = {{"Wasser/Wasserdampf", phMixPhaseV, 158.83L, 0.01L, false},
                                {"Ethanol", phMixPhaseV, 130.7L, 3.5L, false},
                                {"Ethanol", phMixPhaseV, 130.7L, 3.5L, true},
                                {"Ammoniak", phMixPhaseV, 9.28L, 0.3L, true},
                                {"Benzol", phMixPhaseV, NA, 0, false},
                                {"n-Dodekan", phMixPhaseV, NA, 0, true},
                                {"Ethanol", phMixPhaseG, 20, 0, true},
                                {"Ammoniak", phMixPhaseG, 20, 0, false}};
    for (const TFluidCase& c : cases) {
        SCOPED_TRACE(std::string(c.Fluid) + " kind " + std::to_string(c.Kind) + (c.Typed ? " typed" : ""));
        auto doc = NewMixDocument();
        TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
        EnterTwoPhaseExample(m);
        m.Phase->SetSwitchStatus(c.Kind);
        ASSERT_TRUE(IsAvail(m.kv->GetCalcValue()));
        if (c.Typed)
            m.FluidName->SetValuesParallel(QString::fromUtf8(c.Fluid), isUser);
        else
            m.FluidName->SetText(QString::fromUtf8(c.Fluid));
        // The document is left at rest, as before the change.
        EXPECT_TRUE(doc->GetActive());
        EXPECT_EQ(doc->GetSetValuesCounter(), 0);
        EXPECT_EQ(m.FluidName->GetText(), QString::fromUtf8(c.Fluid));
        EXPECT_EQ(m.Phase->GetSwitchStatus(), c.Kind);
        EXPECT_TRUE(IsAvail(m.kv->GetCalcValue()));
        if (c.Kind == phMixPhaseV) {
            // Saturated: the liquid's vapour pressure is the inlet pressure.
            EXPECT_NEAR(double(m.Pv1->GetCalcValue()), 6, 1e-6);
            if (IsAvail(c.T1)) {
                EXPECT_NEAR(double(m.T1->GetCalcValue()), double(c.T1), double(c.Tolerance));
            }
        } else {
            EXPECT_EQ(double(m.T1->GetCalcValue()), double(c.T1));
        }
    }
}

// The liquid document: water at 20 degC, 10 to 6 bar, 60 000 kg/h through Kv 40 m3/h, then ethanol.
TEST_F(MixPhaseTest, AnotherFluidTypedIntoACalculatedLiquidDocumentEndsInItsResult)
{
    auto doc = std::make_unique<TSCM3ControlValves>();
    for (TCalcItem* item : doc->MainCalcModule()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    doc->Storno();
    doc->SetActive(true);
    doc->CalcMessageContainer1()->SetActive(true);
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phLiquid);
    Enter(m.T1, 20);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.xt_75, 0.72L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 80);
    m.WhatToCalculate->SetSwitchStatus(ccKv);
    Enter(m.P1, 10);
    Enter(m.p2, 6);
    Enter(m.Qm, 60000);
    ASSERT_TRUE(IsAvail(m.kv->GetCalcValue()));
    const Extended water = m.kv->GetCalcValue();
    m.FluidName->SetText(QStringLiteral("Ethanol"));
    ASSERT_TRUE(IsAvail(m.kv->GetCalcValue()));
    // Ethanol (789 kg/m3 against water's 998) needs Kv by the square root of the density ratio more.
    EXPECT_NEAR(double(m.kv->GetCalcValue() / water), std::sqrt(998.2 / 789.3), 0.02);
}
