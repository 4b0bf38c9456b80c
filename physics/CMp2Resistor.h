#pragma once

// The valve outlet pressure at a point X when a fixed resistance follows the valve: the pressure behind the
// resistor at X plus the resistor's pressure drop, which grows with the square of the mass flow from a known
// point. No engine: the module does the arithmetic itself. Units: bar absolute, kg/h.

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "calc/items/CalcMultiSwitch.h"

class TCMp2Resistor : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMp2Resistor(TObject* owner = nullptr);

    // Runs whatever the activity flag says: the characteristics engine and the charts call it directly.
    void Calculate() override;

    // What the valve calculation solves for, in the order of teCVCanCalcRest ("Kv/Cv", "qm", "p1", "p2").
    TCalcListSwitch* WhatToCalculate = nullptr;
    TInputParameter* Qm;       // known point
    TInputParameter* P1 = nullptr;
    TInputParameter* P2;       // the resistor's inlet
    TInputParameter* P2Res;    // behind the resistor
    TInputParameter* QmApX;    // point X
    TInputParameter* P2ResApX = nullptr;
    TInputParameter* P1ApX = nullptr;
    TOutputParameter* P2ApX;   // result: valve outlet pressure at X

private:
    Extended OutletPressureAtX() const;
};
