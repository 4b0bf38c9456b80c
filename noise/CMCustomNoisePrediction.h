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
    TCalcListSwitch* NoiseNormLiquid;
    TCalcListSwitch* NoiseNormGas;
    TDataMultiSwitch* PipeClass;
    TDNVDataListSwitch* ValveType;
    TCalcListSwitch* SubstanceType; // teSubstanceType
    TCalcListSwitch* GasMedium;
    TCalcListSwitch* LowNoiseDesign; // teLowNoiseDesign
    TDataMultiSwitch* LowNoise;
    TCalcSwitch* UseMaCorrection;
    TCalcListSwitch* ResistorType; // teResistorType
    TCalcSwitch* UseResistors;
    TCalcListSwitch* FlowState; // TECVFlowState; looked up, never modified
    TCalcSwitch* MechDamage;

    TInputParameter* x;
    TInputParameter* qm;
    TInputParameter* kv;
    TInputParameter* kvs;
    TInputParameter* p1;
    TInputParameter* p2;
    TInputParameter* t1;
    TInputParameter* xPulp;
    TInputParameter* DiP;
    TInputParameter* DiP1;
    TInputParameter* rho2v;
    TInputParameter* rho2r;
    TInputParameter* rho1;
    TInputParameter* pv1;
    TInputParameter* pv2;
    TInputParameter* pl1;
    TInputParameter* rhoN;
    TInputParameter* kappa1;
    TInputParameter* dLaCo;
    TInputParameter* LaRes;
    TInputParameter* zy;
    TInputParameter* fl2;
    TInputParameter* ValveDN;
    TInputParameter* ValveDN1;
    TInputParameter* SugMa;
    TInputParameter* Cf2;
    TInputParameter* uMaxNoCav;
    TInputParameter* uMaxCav;
    TInputParameter* uMaxPartCav;
    TInputParameter* uMaxFlashing;

    TOutputParameter* u;
    TOutputParameter* u2;
    TOutputParameter* uDiP1;
    TOutputParameter* uDiP2;
    TOutputParameter* PVer;
    TOutputParameter* La1;
    TOutputParameter* la2;
    TOutputParameter* MaDN;
    TOutputParameter* LpAa;
    TOutputParameter* LaTot;
    TOutputParameter* DLaMa;
    TOutputParameter* DLaLN;
    TOutputParameter* dLaRed;
    TOutputParameter* dLaRes;
    TOutputParameter* dLaPulp;
    TOutputParameter* DNSug10;
    TOutputParameter* DNSug07;
    TOutputParameter* DNSug03;
    TOutputParameter* DNSugX;
    TOutputParameter* DNSug100;
    TOutputParameter* u1Max;
    TOutputParameter* u2Max;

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
