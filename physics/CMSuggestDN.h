#pragma once

// The calc module of the suggested pipe size: drives TSuggestDN and writes back the admissible velocities,
// which the user may overrule, and the suggested minimum size.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/SuggestDN.h"

#include <memory>

class TCMSuggestDN : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMSuggestDN(TObject* owner = nullptr);
    ~TCMSuggestDN() override;

    void Calculate() override;

    TSuggestDN& SuggestDN() { return *fSuggestDN; }

    TCalcListSwitch* Phase;           // TEPhase
    TCalcListSwitch* CalculatedPhase; // teCalculatedPhase
    TDataMultiSwitch* PipeClass = nullptr;
    TInputParameter* kvs = nullptr;
    TInputParameter* DNV; // only its unit counts: mm picks metric sizes, in ANSI sizes
    TCalcListSwitch* FlowState; // TECVFlowState; looked up, never modified
    TInputParameter* qm = nullptr;
    TInputParameter* p2 = nullptr;
    TInputParameter* rho1 = nullptr;
    TInputParameter* Rho2 = nullptr;
    TInputParameter* cf2 = nullptr;
    TInputParameter* uMaxNoCav = nullptr;
    TInputParameter* uMaxCav = nullptr;
    TInputParameter* uMaxPartCav = nullptr;
    TInputParameter* uMaxFlashing = nullptr;
    TOverruleParameter* Maxu1 = nullptr;
    TOverruleParameter* MaxU2 = nullptr;
    TOutputParameter* MinDN = nullptr;

private:
    void Run();

    std::unique_ptr<TSuggestDN> fSuggestDN;
};
