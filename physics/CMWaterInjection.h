#pragma once

// The calc module of desuperheating by water injection: drives tWaterInjection with the operating point's
// state and the injection-water data, writes the injection flow, outlet state and recommended cooler back, and
// checks the injection water's plausibility in steam-conversion mode.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/WaterInjection.h"

#include <memory>

class TCMWaterInjection : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMWaterInjection(TObject* owner = nullptr);
    ~TCMWaterInjection() override;

    void Calculate() override;
    // The recommendation and the computed outlet temperature take over again after a reset.
    void Storno() override;

    tWaterInjection& WaterInjection() { return *fWaterInjection; }
    // The document's change of state; without one the owning document is asked, when it offers it.
    void SetSubstancesDocument(ISubstancesDocument* Document) { fDocument = Document; }

    TCalcListSwitch* Phase;         // TEPhase
    TCalcListSwitch* FlowState;     // TECVFlowState
    TCalcSwitch* UseResistors = nullptr;
    TCalcListSwitch* ResistorType;  // teResistorType; not read by the calculation
    TCalcListSwitch* SubstanceType; // teSubstanceType
    TCalcSwitch* SteamConverter = nullptr;
    TCalcListSwitch* T2orDtv;       // 0: t2 given, 1: degree of superheat given
    TCalcListSwitch* WIApplication; // teCvWIApplication
    TCalcListSwitch* WIType;        // teCvWIType; the engine's recommendation unless the user chose
    TInputParameter* qm = nullptr;
    TInputParameter* p1 = nullptr;
    TInputParameter* h1 = nullptr;
    TInputParameter* p2; // behind the resistor structure
    TInputParameter* p2v; // at the valve outlet
    TInputParameter* rho2 = nullptr;
    TInputParameter* t1 = nullptr;
    TInOutParameter* t2 = nullptr;
    TInOutParameter* dt = nullptr;
    TInputParameter* pwi = nullptr;
    TInputParameter* dpowi = nullptr;
    TInputParameter* twi = nullptr;
    TInputParameter* phi0 = nullptr;
    TOutputParameter* qmwi = nullptr;
    TOutputParameter* rho2r = nullptr;
    TOutputParameter* t2v = nullptr;
    TOutputParameter* tvwi = nullptr;
    TOutputParameter* pvwi = nullptr;
    TOverruleParameter* xFG = nullptr;

private:
    void Run();
    void Check(bool T2notDtv);
    ISubstancesDocument* Document() const;

    std::unique_ptr<tWaterInjection> fWaterInjection;
    ISubstancesDocument* fDocument = nullptr;
};
