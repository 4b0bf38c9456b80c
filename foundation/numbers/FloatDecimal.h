#pragma once

#include "foundation/decl/misctype.h"

#include <string>
#include <string_view>

// Decimal digits of an Extended, rounded as the original platform's number
// formatting rounds: first to 18 significant digits, then, where asked, to
// fewer, halves away from zero. Value = 0.D1D2D3... x 10^Exponent.
struct TFloatDecimal
{
    enum Kind { fdNumber, fdZero, fdInfinite, fdNaN };
    Kind kind = fdZero;
    bool Negative = false;
    int Exponent = 0;
    std::string Digits; // significant digits, no trailing zeros; empty for zero
};

constexpr int cExtendedPrecision = 18;

// Digits of Value rounded to Precision (1..18) significant digits.
TFloatDecimal ExtendedToDecimal(Extended Value, int Precision = cExtendedPrecision);

// Rounds a decimal to Precision significant digits, halves away from zero.
void RoundDecimal(TFloatDecimal& d, int Precision);

// Rounds a decimal to Decimals places after the point (halves away from zero);
// may turn it into zero.
void RoundDecimalPlaces(TFloatDecimal& d, int Decimals);

// Locale-independent parse of a C-style number text ("-1.25E+0003").
// Returns false when the whole text is not a number.
bool ParseExtendedC(std::string_view text, Extended& value);

#include <QChar>
#include <QString>

// The platform's general float text: Precision significant digits, plain
// notation while the decimal exponent lies in -3..Precision, else "d.dddE-x";
// "0", "NAN", "INF", "-INF" for the special values.
QString FloatToStrGeneral(Extended Value, int Precision, QChar DecimalPoint);
