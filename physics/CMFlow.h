#pragma once

// The calc modules of the flow conversion: a base that owns the engine and the flows of every medium, and the
// module that adds the moist-gas flows, the operating state and the standard conditions and converts.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/QmQnQv.h"

#include <cstdint>
#include <memory>

// How a gas flow is given: dry or moist, at standard or at operating conditions.
enum TEGasMedium : std::uint8_t
{
    gmDryStandard,
    gmMoistStandard,
    gmDryOperating,
    gmMoistOperating
};

class TCMCustomFlow : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMCustomFlow(TObject* owner = nullptr);
    ~TCMCustomFlow() override;

    TQmQnQv& QmQnQv() { return *fQmQnQv; }

    TCalcListSwitch* QmOrQv;    // TEQmOrQv
    TCalcListSwitch* Phase;     // TEPhase
    TCalcListSwitch* GasMedium; // TEGasMedium
    TInOutParameter* Qm = nullptr;
    TInOutParameter* Qn = nullptr;
    TInOutParameter* Qv = nullptr;
    TInputParameter* Rho = nullptr;
    TInputParameter* RhoN = nullptr;

protected:
    std::unique_ptr<TQmQnQv> fQmQnQv;
};

class TCMAllFlow : public TCMCustomFlow
{
    MX_DECLARE_CLASS()
public:
    explicit TCMAllFlow(TObject* owner = nullptr);

    void Calculate() override;

    TCalcListSwitch* StandardConditions; // teStandardConditions
    TCalcListSwitch* QmOrQvMoist;        // TEQmOrQvMoist
    TInOutParameter* QnTr = nullptr;
    TInOutParameter* QnF = nullptr;
    TInputParameter* p1 = nullptr;
    TInputParameter* t1 = nullptr;
    TInputParameter* z1 = nullptr;
    TInputParameter* zn = nullptr;
    TInputParameter* PhiRel = nullptr;
    TInputParameter* pvw1 = nullptr;
    TInputParameter* TN0; // degrees Celsius; the engine takes kelvin
    TInputParameter* PN0 = nullptr;

private:
    void Run();
};
