#pragma once

// The calc module of the operating characteristics: copies the three operating points into tCharacteristics,
// writes the plant values back and keeps the state at the free flow qmx for the valve calculation to read.

#include "calc/items/CalcSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/Characteristics.h"

#include <memory>

class TCMCharacteristics : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMCharacteristics(TObject* owner = nullptr);
    ~TCMCharacteristics() override;

    void Calculate() override;

    tCharacteristics& Characteristics() { return *fCharacteristics; }

    Extended qmx() const { return fqmx; }
    // A new free flow recalculates the whole module.
    void SetQmx(Extended Value);

    // The engine's state at qmx, as of the last calculation.
    Extended vDynX = NA;
    Extended p1x = NA;
    Extended p2x = NA;
    Extended prx = NA;
    Extended pv1x = NA;
    Extended pv2x = NA;
    Extended phiRelx = NA;
    Extended xFGx = NA; // outlet vapour portion
    Extended xFG1x = NA;
    Extended xFG2Lx = NA;
    Extended t1x = NA;
    Extended t2x = NA;
    bool fOptimizationPosible = false;

    TInputParameter* NoOfValidOps = nullptr;
    TCalcSwitch* UseResistors = nullptr;
    TInputParameter *qm1, *qm2, *qm3;
    TInputParameter *p11, *p12, *p13;
    TInputParameter *p21, *p22, *p23;
    TInputParameter *pr1, *pr2, *pr3;
    TInputParameter *pv11, *pv12, *pv13;
    TInputParameter *pv21, *pv22, *pv23;
    TInputParameter *phiRel1, *phiRel2, *phiRel3;
    TInputParameter *xFG1, *xFG2, *xFG3; // outlet vapour portions
    TInputParameter *xFG11, *xFG12, *xFG13;
    TInputParameter *xFG2L1, *xFG2L2, *xFG2L3;
    TInputParameter *t11, *t12, *t13;
    TInputParameter *t21, *t22, *t23;
    TInputParameter* qmax = nullptr;
    TOutputParameter *ax, *a1;
    TOutputParameter *dpMin, *dpMax;

private:
    void Run();

    std::unique_ptr<tCharacteristics> fCharacteristics;
    Extended fqmx = 0;
    bool fCalculating = false;
};
