#pragma once

// A two-phase document as a window gets it, after the program's start.

#include "controlvalve/MCMCvMixPhase.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "controlvalve/tests/CVTestDocument.h"

class MixPhaseTest : public CVTest
{
protected:
    // Reset and active, every main-module item shown (a result is written only where it is used).
    std::unique_ptr<TSCMCVMixPhase> NewMixDocument()
    {
        auto doc = std::make_unique<TSCMCVMixPhase>();
        for (TCalcItem* item : doc->GetMCMControlValves()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        doc->Storno();
        doc->SetActive(true);
        doc->CalcMessageContainer1()->SetActive(true);
        return doc;
    }
};

// Water with air, 6 to 4 bar, 100 000 kg/h through a DN 150 globe valve, the air's isentropic exponent 1.4.
inline void EnterTwoPhaseExample(TMCMCvMixPhase& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.FluidNameV->SetText(QStringLiteral("Luft"));
    Enter(m.T1, 20);
    Enter(m.P1, 6);
    Enter(m.p2, 4);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    Enter(m.kvs, 400);
    m.Kappa1V->OverruleValue(1.4L, false);
    Enter(m.xFG1, 1);
    Enter(m.Qm, 100000);
}
