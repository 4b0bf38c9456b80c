// The inlet reducer's part in FLP through the document's own calculation with the shipped water tables, also
// where the outlet expander makes the sum of the fittings' losses negative.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"

#include <cmath>

namespace {

struct tReducedValve
{
    Extended kv, flp2, rho1, pv1, pc;
    int flowState;
};

// Water, 20 degC, 10 to 1 bar(a), 50 000 kg/h through a DN 50 globe valve (FL^2 0.81, Kvs 40) between pipes
// of the bores given: choked.
tReducedValve Sized(Extended inletBore, Extended outletBore)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    d.SetActive(true);
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, 20);
    Enter(m.P1, 10);
    Enter(m.p2, 1);
    Enter(m.Qm, 50000);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 50);
    Enter(m.kvs, 40);
    m.LineSize->SetChecked(false);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, inletBore);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, outletBore);
    m.WhatToCalculate->SetSwitchStatus(0);
    d.Calculate();
    // Without fittings FLP is the valve's FL.
    const Extended flp2 = IsAvail(m.flp2->GetValue()) ? m.flp2->GetValue() : m.fl2->GetValue();
    return {m.kv->GetValue(), flp2, m.Rho1->GetValue(), m.Pv1->GetValue(), m.Pc->GetValue(),
            m.FlowState->GetSwitchStatus()};
}

// IEC 60534-2-1 keeps the inlet fittings in FLP = FL / sqrt(1 + FL^2 zeta1 / N2 (C / d^2)^2) whatever the outlet
// does: a DN 55 bore before the valve (zeta1 = 1.5 - b - b^2 / 2 = 0.332047 with b = (50/55)^2) lowers FLP
// alike before a DN 70 expander, whose -0.499792 makes the sum of the losses negative (Fp stays 1), and before
// an outlet of the valve's size (Fp < 1). Choked, the Kv is Q / FLP sqrt(rho / rho0 / (p1 - FF pv)) with
// FF = 0.96 - 0.28 sqrt(pv / pc), the same for both, and the hand value of FLP^2 follows from it with the
// IAPWS-IF97 density and vapour pressure the document shows. Without the reducer FLP is higher. 1e-9 relative
// for the arithmetic.
TEST_F(CVTest, AnInletReducerLowersFLPWhateverTheOutletFittingDoes)
{
    const tReducedValve expander = Sized(55, 70);
    const tReducedValve noExpander = Sized(55, 50);
    const tReducedValve noReducer = Sized(50, 70);
    for (const tReducedValve* v : {&expander, &noExpander, &noReducer}) {
        ASSERT_EQ(v->flowState, int(fsMaximumCavitation));
        const double q = 50000 / double(v->rho1);
        const double ff = 0.96 - 0.28 * std::sqrt(double(v->pv1 / v->pc));
        const double byHand = q * q * double(v->rho1) / 1000 / (10 - ff * double(v->pv1)) / double(v->kv * v->kv);
        EXPECT_NEAR(double(v->flp2) / byHand, 1, 1e-9);
    }
    EXPECT_NEAR(double(expander.flp2 / noExpander.flp2), 1, 1e-9);
    EXPECT_NEAR(double(expander.kv / noExpander.kv), 1, 1e-9);
    EXPECT_GT(noReducer.flp2, expander.flp2 * 1.005L);
}

} // namespace
