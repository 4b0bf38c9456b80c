#pragma once

// IEC 60534-2-1, liquid example, entered into a control-valve calculation as a user enters it: water at 363 K,
// 360 m3/h, p1 6.8 bar, p2 2.2 bar, pv 0.701 bar, pc 221.2 bar, globe valve DN 150 (FL 0.9, Fd 0.46) in a
// DN 150 line; a valve of Kvs 250.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "controlvalve/MCM3ControlValves.h"

inline void EnterIecLiquidExample(TCustomMCM3ControlValves& m)
{
    const auto enter = [](TCalcParameter* p, Extended v) { p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false); };
    constexpr Extended rho = 965.4L;
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    enter(m.T1, 89.85L);
    enter(m.P1, 6.8L);
    enter(m.p2, 2.2L);
    m.Rho1->OverruleValue(rho, false);
    m.Pv1->OverruleValue(0.701L, false);
    m.Eta1->OverruleValue(3.1472e-4L, false);
    enter(m.Pc, 221.2L);
    enter(m.Qm, 360 * rho);
    m.ValveType->SetSwitchStatus(0);
    enter(m.fl2_75, 0.81L);
    enter(m.fd_75, 0.46L);
    enter(m.DNV, 150);
    enter(m.kvs, 250);
    m.EnterDi->SetSwitchStatus(2);
    enter(m.DiP, 150);
    m.EnterDi1->SetSwitchStatus(2);
    enter(m.DiP1, 150);
    m.WhatToCalculate->SetSwitchStatus(0);
}
