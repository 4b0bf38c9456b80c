#pragma once

// The four-point document of the window benchmarks, written to a file by the program's writer.

#include "app/edition/SCM3Tez.h"
#include "bench/BenchProgram.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "controlvalve/MCM3ControlValves.h"

#include <QString>

// Water at points 1, 2, 3 and X with the liquid example's valve, saved by the program's writer.
inline void WriteFourPointDocument(const QString& file, const QString& identifier = QString())
{
    tSCMTez doc;
    doc.SetActive(true);
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    m.UseXthOp->SetChecked(true);
    if (!identifier.isEmpty()) m.Identifier()->SetText(identifier);
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    EnterValue(m.DNV, 150);
    EnterValue(m.fl2_75, 0.81L);
    EnterValue(m.fd_75, 0.46L);
    TCalcParameter* const p1[] = {m.P1, m.P1Ap2, m.P1Ap3, m.P1ApX};
    TCalcParameter* const t1[] = {m.T1, m.T1Ap2, m.T1Ap3, m.T1ApX};
    TCalcParameter* const p2[] = {m.p2, m.p2Ap2, m.p2Ap3, m.p2ApX};
    TCalcParameter* const qm[] = {m.Qm, m.QmAp2, m.QmAp3, m.QmApX};
    const Extended vp1[] = {6.8L, 6.5L, 6.0L, 6.6L}, vt1[] = {89.85L, 80, 70, 85};
    const Extended vp2[] = {2.2L, 2.5L, 3.0L, 2.4L}, vqm[] = {347544, 300000, 200000, 320000};
    for (int i = 0; i < 4; ++i) {
        EnterValue(p1[i], vp1[i]);
        EnterValue(t1[i], vt1[i]);
        EnterValue(p2[i], vp2[i]);
        EnterValue(qm[i], vqm[i]);
    }
    doc.SaveToFile(file, true);
}
