#pragma once

// The resistor staging reads its outlet state from a substance calc module through this adapter.

#include "fluids/cm/CMSubstances.h"
#include "physics/ResistorStructure.h"

class TStageSubstances : public IStageSubstances
{
public:
    explicit TStageSubstances(TCMSubstances& Module) : fModule(Module) {}

    void CalculateT2(Extended& T2, Extended& X2, Extended P2, Extended H1, TECVFlowState FlowState,
                     bool KeepT2) override
    {
        fModule.CalculateT2(T2, X2, P2, H1, FlowState, KeepT2);
    }
    void UseDisplayPhaseAndRho1() override
    {
        fModule.DisplayPhase->SetIsUsed(true);
        fModule.rho1->SetIsUsed(true);
    }
    void SetT1(Extended Value) override { fModule.T1->SetValue(Value); }
    void Setp1(Extended Value) override { fModule.p1->SetValue(Value); }
    int DisplayPhase() const override { return fModule.DisplayPhase->GetSwitchStatus(); }
    Extended rho1() const override { return fModule.rho1->GetCalcValue(); }

private:
    TCMSubstances& fModule;
};
