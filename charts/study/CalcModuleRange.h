#pragma once

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"

// The range of one axis of a parameter study: two inputs in the quantity and display unit of the item they
// bound, their units kept in step.
class TCalcModuleRange : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    // A switch or an item of no quantity gets bounds without a unit.
    TCalcModuleRange(TObject* owner, const TCalcItem& item);
    void Calculate() override;

    TInputParameter* LowerBound;
    TInputParameter* UpperBound;
};

// The default range around a parameter's value: ±100 for an empty or zero value, half to double in kelvin for a
// temperature, half to double otherwise; clipped to the parameter's own bounds.
void CalcBounds(Extended& lower, Extended& upper, const TCalcParameter& parameter);
