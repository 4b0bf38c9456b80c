#pragma once

// The calc module of the two-phase correction: copies the single-phase results of the liquid and the vapour
// into TMixedPhaseCorr, keeps the inlet temperature at the boiling temperature of a liquid-vapour mixture and
// writes the combined results back. It raises no messages of its own.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/MixedPhaseCorr.h"

#include <memory>

class TCMMixedPhaseCorr : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMMixedPhaseCorr(TObject* owner = nullptr);
    ~TCMMixedPhaseCorr() override;

    void Calculate() override;

    TMixedPhaseCorr& MixedPhaseCorr() { return *fMixedPhaseCorr; }

    TCalcListSwitch* Phase;            // TEPhase
    TCalcListSwitch* SubstanceType;    // teSubstanceType of the liquid
    TCalcListSwitch* SubstancetypeV;   // teSubstanceType of the vapour
    TCalcListSwitch* CalculatedPhaseV; // teCalculatedPhase
    TDNVDataListSwitch* ValveType = nullptr;
    TCalcListSwitch* CharacteristicType; // teCharacteristicType
    TCalcListSwitch* NoiseNormLiquid = nullptr;
    TCalcListSwitch* NoiseNormGas = nullptr;
    TInputParameter* qm = nullptr;
    TInputParameter* kvs = nullptr;
    TInputParameter* phi0 = nullptr;
    TInputParameter* xFG1 = nullptr;
    TInputParameter* xFG2l = nullptr;
    TInputParameter* t2VP = nullptr;
    TInputParameter* t2LP = nullptr;
    TInputParameter* kvv = nullptr;
    TInputParameter* kvl = nullptr;
    TInputParameter* LpAav = nullptr;
    TInputParameter* LpAal = nullptr;
    TInputParameter* PVerv = nullptr;
    TInputParameter* PVerl = nullptr;
    TInputParameter* rho1v = nullptr;
    TInputParameter* rho1l = nullptr;
    TInputParameter* rho2v = nullptr;
    TInputParameter* rho2l = nullptr;
    TInputParameter* cf2v = nullptr;
    TInputParameter* cf2l = nullptr;
    TInOutParameter* tv1 = nullptr;
    TInOutParameter* t1 = nullptr;
    TInOutParameter* pv1 = nullptr;
    TInOutParameter* p1 = nullptr;
    TInOutParameter* p2 = nullptr;
    TOutputParameter* qml = nullptr;
    TOutputParameter* qmv = nullptr;
    TOverruleParameter* rho1 = nullptr;
    TOverruleParameter* rho2 = nullptr;
    TOverruleParameter* cf2 = nullptr;
    TOverruleParameter* xFG2 = nullptr;
    TOutputParameter* kv = nullptr;
    TOutputParameter* kvkvs = nullptr;
    TOutputParameter* h = nullptr;
    TOutputParameter* LpAa = nullptr;
    TOutputParameter* PVer = nullptr;
    TOutputParameter* xv1 = nullptr;
    TOutputParameter* fmss = nullptr;

private:
    void Run();
    void KeepInletAtBoiling();

    std::unique_ptr<TMixedPhaseCorr> fMixedPhaseCorr;
};
