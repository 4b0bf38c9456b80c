#pragma once

// The arithmetic the keys and the formulas share. Every operation reports a failure (division by zero, an
// argument outside the domain, an overflow of the float range) by returning false and leaves the result alone.

#include "app/calculator/CalculatorKeys.h"
#include "foundation/decl/misctype.h"

// Beyond this magnitude a value is an error; below cCalcTiny it counts as 0.
constexpr Extended cCalcHuge = 9.9999999999E99L;
constexpr Extended cCalcTiny = 1E-99L;

// a to the power b: 1 for b = 0, 0 for a = 0 and b > 0, a whole b by repeated squaring, else e^(b ln a).
bool CalcPower(Extended a, Extended b, Extended& Result);

// a + b, a - b, a * b, a / b, a^b and the b-th root of a.
bool CalcBinary(TEOperator Operator, Extended a, Extended b, Extended& Result);

// A unary function key applied to x; angles follow the mode.
bool CalcUnary(TEKey Function, Extended x, TEDEGMode Mode, Extended& Result);

// The unary function key of a formula's function name ("arcsin", "sqr", ...); kNone for any other name.
TEKey FunctionOfFormulaName(const QString& LowerName);

// pi in the float's full precision.
constexpr Extended cCalcPi = 3.141592653589793238462643383279502884L;
