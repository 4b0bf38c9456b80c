#pragma once

// The three-point benchmark document's values, as a user enters them: water at 20 degC on three points of one
// installed characteristic, 10 bar before the valve, 7, 6 and 5 bar behind it at 60 000, 40 000 and
// 20 000 kg/h, Kvs 63.

#include "calc/items/CalcParameter.h"
#include "controlvalve/MCM3ControlValves.h"

inline void EnterThreePoints(TCustomMCM3ControlValves& m)
{
    const auto enter = [](TCalcParameter* p, Extended value) {
        p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
    };
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    m.WhatToCalculate->SetSwitchStatus(0);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    TCalcParameter* const t1[] = {m.T1, m.T1Ap2, m.T1Ap3};
    TCalcParameter* const p1[] = {m.P1, m.P1Ap2, m.P1Ap3};
    TCalcParameter* const p2[] = {m.p2, m.p2Ap2, m.p2Ap3};
    TCalcParameter* const qm[] = {m.Qm, m.QmAp2, m.QmAp3};
    for (int k = 0; k < 3; ++k) {
        enter(t1[k], 20);
        enter(p1[k], 10);
        enter(p2[k], 7 - k);
        enter(qm[k], 60000 - 20000 * k);
    }
    enter(m.kvs, 63);
}
