#pragma once

#include "calc/modules/CalcModule.h"

// A module's calculation between the framework's before and after hooks; the after hook runs also when the
// calculation raises, so the module's sources never stay in their calculating state.
template <class F> void CalculateBetweenHooks(TCalcModule& Module, F&& Body)
{
    Module.DoBeforeCalculate();
    try {
        Body();
    } catch (...) {
        Module.DoAfterCalculate();
        throw;
    }
    Module.DoAfterCalculate();
}
