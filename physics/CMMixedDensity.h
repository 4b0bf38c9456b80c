#pragma once

// The calc module of the outlet mixture density and speed of sound: picks the defaults and the density that
// counts as the gas density, drives TMixedDensity and writes its two results back.

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/MixedDensity.h"
#include "calc/items/CalcMultiSwitch.h"

#include <memory>

class TCMMixedDensity : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMMixedDensity(TObject* owner = nullptr);
    ~TCMMixedDensity() override;

    void Calculate() override;
    // Flashing, the gas density at the outlet is a detail once it is known; shown while it is missing.
    void ShowGasDensityLevel();
    // The flow state comes from the valve calculation again after a reset.
    void Storno() override;

    TMixedDensity& MixedDensity() { return *fMixedDensity; }

    TCalcListSwitch* Phase;         // TEPhase
    TCalcListSwitch* FlowState;     // TECVFlowState; looked up, never modified
    TCalcListSwitch* SubstanceType; // teSubstanceType
    TInputParameter* RhoF = nullptr;
    TInputParameter* RhoG = nullptr;
    TInputParameter* kappaG = nullptr;
    TInputParameter* cfF = nullptr;
    TInputParameter* cfG = nullptr;
    TInputParameter* pv1; // vapour pressure at the inlet temperature
    TInputParameter* pv2; // vapour pressure at the outlet temperature
    TInputParameter* p2 = nullptr;
    TInputParameter* xFG = nullptr;
    TOverruleParameter* Rho = nullptr;
    TOverruleParameter* cf = nullptr;

private:
    void Run();

    std::unique_ptr<TMixedDensity> fMixedDensity;
};
