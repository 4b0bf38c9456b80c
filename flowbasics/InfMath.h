#pragma once

#include "foundation/decl/misctype.h"

#include <QString>

// Infinity and not-a-number, tested by bit pattern and spelt out in words,
// so that a history of iterates kept as text can hold them.
namespace InfMath {

// Sign clear, exponent and all 64 significand bits set.
Extended NaNValue();
// Sign clear, exponent set, significand 1.0 (only the integer bit).
Extended Infinity();

// True for +/- infinity only.
bool IsInf(Extended X);
// True for every other value with all exponent bits set.
bool IsNan(Extended X);

enum TFloatFormat
{
    ffGeneral,  // shortest of fixed and scientific, Precision significant digits
    ffExponent, // d.ddd E+dddd: Precision digits, Digits at least in the exponent
    ffFixed,    // Digits places after the point
    ffNumber    // as ffFixed, with thousands separators
};

// "undefiniert" for a NaN, "unendlich" (with "-" when negative) for an
// infinity, else the number in the given format with the current locale's
// separators. Precision is clamped to 2..18, Digits to 0..18 (0..4 for ffExponent).
QString FloatToText(Extended Value, TFloatFormat Format, int Precision, int Digits);
// FloatToText in the general format with 15 digits: a key for a value.
QString FloatToStr(Extended X);
// The words above (letter case ignored, no blanks trimmed) or a number with
// the current locale's decimal separator; raises EMxException for other text.
Extended StrToFloat(const QString& S);

} // namespace InfMath
