#pragma once

// Water at 20 degC on three operating points of one installed characteristic, entered the way a user enters
// them: 10 bar before the valve, 7, 6 and 5 bar behind it at 60 000, 40 000 and 20 000 kg/h (the pressure
// drop grows as the flow falls), a valve of Kvs 63 in a line of its size.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"

#include <array>

struct TPointValues
{
    Extended Qm;
    Extended p2;
};

inline void EnterLiquidPoints(TCustomMCM3ControlValves& m, const std::array<TPointValues, 3>& points, int count = 3)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    m.WhatToCalculate->SetSwitchStatus(0);
    m.Use2ndOp->SetChecked(count > 1);
    m.Use3rdOp->SetChecked(count > 2);
    TCalcParameter* const t1[] = {m.T1, m.T1Ap2, m.T1Ap3};
    TCalcParameter* const flows[] = {m.Qm, m.QmAp2, m.QmAp3};
    TCalcParameter* const inlet[] = {m.P1, m.P1Ap2, m.P1Ap3};
    TCalcParameter* const outlet[] = {m.p2, m.p2Ap2, m.p2Ap3};
    for (int k = 0; k < count; ++k) {
        Enter(t1[k], 20);
        Enter(inlet[k], 10);
        Enter(outlet[k], points[k].p2);
        Enter(flows[k], points[k].Qm);
    }
    Enter(m.kvs, 63);
}

inline void EnterThreeLiquidPoints(TCustomMCM3ControlValves& m)
{
    EnterLiquidPoints(m, {{{60000, 7}, {40000, 6}, {20000, 5}}});
}
