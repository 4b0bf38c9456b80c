#pragma once

// A two-phase document as a window gets it, after the program's start.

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
