#pragma once

// The items that the noise calc modules share: the operating data of one operating point, the valve and trim
// choices, the noise results and the allowed velocities. A descendant creates its engine, fills the engine from
// these items, writes the results back and ends its Calculate with this one.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"

class IValveDescription;
class tVDMA79;

class TCMCustomNoisePrediction : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMCustomNoisePrediction(TObject* owner = nullptr);
    ~TCMCustomNoisePrediction() override;

    // The allowed velocity at the valve inlet (Position 1) or outlet (2); NA where none applies.
    static Extended GetMaxU(int Position, int PhaseIndex, int CalculatedPhaseIndex, int FlowStateIndex,
                            Extended UMaxNoCav, Extended UMaxPartCav, Extended UMaxCav, Extended UMaxFlashing,
                            Extended CF2);

    // The velocity limits and the mechanical-damage flag from the items just filled.
    void Calculate() override;
    void Storno() override;

    TCalcListSwitch* Phase;           // TEPhase
    TCalcListSwitch* CalculatedPhase; // found by the property calculation; 7 = two-phase
    TCalcListSwitch* NoiseNormLiquid = nullptr;
    TCalcListSwitch* NoiseNormGas = nullptr;
    TDataMultiSwitch* PipeClass = nullptr;
    TDNVDataListSwitch* ValveType = nullptr;
    TCalcListSwitch* SubstanceType; // teSubstanceType
    TCalcListSwitch* GasMedium = nullptr;
    TCalcListSwitch* LowNoiseDesign; // teLowNoiseDesign
    TDataMultiSwitch* LowNoise = nullptr;
    TCalcSwitch* UseMaCorrection = nullptr;
    TCalcListSwitch* ResistorType; // teResistorType
    TCalcSwitch* UseResistors = nullptr;
    TCalcListSwitch* FlowState; // TECVFlowState; looked up, never modified
    TCalcSwitch* MechDamage = nullptr;

    TInputParameter* x = nullptr;
    TInputParameter* qm = nullptr;
    TInputParameter* kv = nullptr;
    TInputParameter* kvs = nullptr;
    TInputParameter* p1 = nullptr;
    TInputParameter* p2 = nullptr;
    TInputParameter* t1 = nullptr;
    TInputParameter* xPulp = nullptr;
    TInputParameter* DiP = nullptr;
    TInputParameter* DiP1 = nullptr;
    TInputParameter* rho2v = nullptr;
    TInputParameter* rho2r = nullptr;
    TInputParameter* rho1 = nullptr;
    TInputParameter* pv1 = nullptr;
    TInputParameter* pv2 = nullptr;
    TInputParameter* pl1 = nullptr;
    TInputParameter* rhoN = nullptr;
    TInputParameter* kappa1 = nullptr;
    TInputParameter* dLaCo = nullptr;
    TInputParameter* LaRes = nullptr;
    TInputParameter* zy = nullptr;
    TInputParameter* fl2 = nullptr;
    TInputParameter* ValveDN = nullptr;
    TInputParameter* ValveDN1 = nullptr;
    TInputParameter* SugMa = nullptr;
    TInputParameter* Cf2 = nullptr;
    TInputParameter* uMaxNoCav = nullptr;
    TInputParameter* uMaxCav = nullptr;
    TInputParameter* uMaxPartCav = nullptr;
    TInputParameter* uMaxFlashing = nullptr;

    TOutputParameter* u = nullptr;
    TOutputParameter* u2 = nullptr;
    TOutputParameter* uDiP1 = nullptr;
    TOutputParameter* uDiP2 = nullptr;
    TOutputParameter* PVer = nullptr;
    TOutputParameter* La1 = nullptr;
    TOutputParameter* la2 = nullptr;
    TOutputParameter* MaDN = nullptr;
    TOutputParameter* LpAa = nullptr;
    TOutputParameter* LaTot = nullptr;
    TOutputParameter* DLaMa = nullptr;
    TOutputParameter* DLaLN = nullptr;
    TOutputParameter* dLaRed = nullptr;
    TOutputParameter* dLaRes = nullptr;
    TOutputParameter* dLaPulp = nullptr;
    TOutputParameter* DNSug10 = nullptr;
    TOutputParameter* DNSug07 = nullptr;
    TOutputParameter* DNSug03 = nullptr;
    TOutputParameter* DNSugX = nullptr;
    TOutputParameter* DNSug100 = nullptr;
    TOutputParameter* u1Max = nullptr;
    TOutputParameter* u2Max = nullptr;

protected:
    // A descendant's calculation between the before and after hooks; the after hook runs also when the body
    // raises, so the module's sources never stay in their calculating state.
    template <class F> void CalculateBetweenHooks(F&& Body)
    {
        DoBeforeCalculate();
        try {
            Body();
        } catch (...) {
            DoAfterCalculate();
            throw;
        }
        DoAfterCalculate();
    }
    // The inputs not every method hands to its engine.
    enum tEngineInputExtras { eiNone = 0, eiSugMa = 1, eiKappa1 = 2 };
    // The valve, the switches and the operating data into the engine; the vapour pressure is the caller's.
    void WriteEngineInputs(tVDMA79& Engine, int NoiseStandard, Extended VapourPressure, int Extras);
    // The results every engine has: velocities, power, levels and their corrections. The Mach number, the size
    // suggestions and the Mach correction are the caller's.
    void AssignEngineResults(tVDMA79& Engine);
    // The chosen valve as the engines read it; null when the record of the switch is no valve description.
    IValveDescription* ChosenValve() const;
    // The outlet velocity that counts: behind the resistors, unless resistors outside the valve take the
    // flow at the valve outlet.
    bool UsesValveOutletVelocity() const;
    // The size suggestions that apply at the outlet Mach number; the caller decides whether the phase has any.
    void UtilizeSizeSuggestions();
    bool IsLiquidOrTwoPhase() const;
};
