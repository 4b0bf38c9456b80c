#pragma once

// The worked examples of IEC 60534-2-1 entered into a control-valve document the way a user enters them.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"

// Liquid example: water at 363 K, 360 m3/h, p1 6.8 bar, p2 2.2 bar, pv 0.701 bar, pc 221.2 bar, globe valve
// DN 150 (FL 0.9, Fd 0.46) in a DN 150 line; Kv 164.92 m3/h. The example's fluid data replace the substance's.
inline void EnterLiquidExample(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, 89.85L);
    Enter(m.P1, 6.8L);
    Enter(m.p2, 2.2L);
    m.Rho1->OverruleValue(965.4L, false);
    m.Pv1->OverruleValue(0.701L, false);
    m.Eta1->OverruleValue(3.1472e-4L, false);
    Enter(m.Pc, 221.2L);
    Enter(m.Qm, 360 * 965.4L);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 150);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 150);
    m.WhatToCalculate->SetSwitchStatus(0);
}

// Gas example: carbon dioxide at 433 K, 3800 m3/h at 0 degC and 1.01325 bar, p1 6.8 bar, p2 3.1 bar, kappa
// 1.30, Z 0.988, nu 1.743e-5 m2/s; rotary valve DN 50 (FL 0.85, xT 0.60, Fd 0.42) between an 80 and a 100
// line; Kv 70.96 m3/h.
inline void EnterGasExample(TCustomMCM3ControlValves& m)
{
    const Extended rho = 6.8e5L * 44.01L / (0.988L * 8314.51L * 433);
    const Extended rhoN = 101325 * 44.01L / (8314.51L * 273.15L);
    m.FluidName->SetText(QStringLiteral("Kohlendioxid"));
    m.Phase->SetSwitchStatus(2);
    m.GasMedium->SetSwitchStatus(2);
    Enter(m.T1, 159.85L);
    Enter(m.P1, 6.8L);
    Enter(m.p2, 3.1L);
    m.Rho1->OverruleValue(rho, false);
    m.Kappa1->OverruleValue(1.3L, false);
    m.Eta1->OverruleValue(1.743e-5L * rho, false);
    Enter(m.Qm, 3800 * rhoN);
    m.ValveType->SetSwitchStatus(1);
    Enter(m.fl2_75, 0.85L * 0.85L);
    Enter(m.xt_75, 0.6L);
    Enter(m.fd_75, 0.42L);
    Enter(m.DNV, 50);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 100);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 80);
    // The example's reducers count: the pipes are not of the valve's size.
    m.LineSize->SetChecked(false);
    m.WhatToCalculate->SetSwitchStatus(0);
}
