#pragma once

// Formulas of the calculator: arithmetic over numbers, memory names and 25 functions, such as "2 * r ^ 2".

#include "app/calculator/CalculatorKeys.h"
#include "foundation/decl/misctype.h"

#include <QString>

#include <functional>
#include <optional>

struct TFormulaContext
{
    TEDEGMode DEGMode = dmRAD;
    // The value of a memory name (compared without regard to case); none when no memory has it.
    std::function<std::optional<Extended>(const QString& Name)> Memory;
};

// Evaluates Term. ErrPos is 0 on success, else the 1-based position at which the error was noticed; the value is
// then NA.
Extended CalcTerm(const QString& Term, int& ErrPos, const TFormulaContext& Context);

// The display form: no spaces but one around every "*", "/", "^" and binary "+" or "-". A sign after the exponent
// letter of a number ("1E-5") stays with the number.
QString ReFormatFormula(const QString& Text);

// Letters, "_", "<" and ">" may start a name; digits may follow.
bool IsMemNameStartChar(QChar c);
bool IsMemNameChar(QChar c);
