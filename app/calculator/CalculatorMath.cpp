/*
 * Computes the binary operators and the unary functions and refuses whatever has no finite real
 * result. An operation tests its domain first and then hands its value to Store, which writes the
 * result only if it is finite, so a caller's variable survives a failure. Powers, roots, the cube
 * root and the power of ten all meet in CalcPower. Only infinity and NaN are refused: cCalcHuge is
 * not applied here, and a larger finite value passes.
 */
#include "app/calculator/CalculatorMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool Finite(Extended v) { return std::isfinite(v); }

bool Store(Extended v, Extended& Result)
{
    if (!Finite(v))
        return false;
    Result = v;
    return true;
}

Extended ToRadians(Extended x, TEDEGMode Mode)
{
    switch (Mode) {
    // 90 degrees become 90 * pi / 180, a quarter turn; radians pass unchanged through the default.
    case dmDEG: return x * cCalcPi / 180;
    case dmGRAD: return x * cCalcPi / 200;
    default: return x;
    }
}

Extended FromRadians(Extended b, TEDEGMode Mode)
{
    switch (Mode) {
    case dmDEG: return b * 180 / cCalcPi;
    case dmGRAD: return b * 200 / cCalcPi;
    default: return b;
    }
}

// |b| factors by squaring: a huge whole exponent takes some thousand steps, not 10^15. Past the float's range
// the base runs to infinity or zero and takes the result with it.
Extended WholePower(Extended a, Extended b)
{
    Extended n = std::fabs(b);
    Extended result = 1;
    Extended base = a;
    // Each round takes the lowest binary digit of n. For 2^-3: n = 3 is odd, result 2, base 4; n =
    // 1 is odd, result 8; n = 0 ends the loop and 1/8 is returned.
    while (n >= 1) {
        // n stays a float, since a whole exponent may exceed every integer type.
        const Extended half = std::floor(n / 2);
        if (n - 2 * half >= 1)
            result *= base;
        n = half;
        if (n >= 1)
            base *= base;
    }
    return b < 0 ? 1 / result : result;
}

} // namespace

bool CalcPower(Extended a, Extended b, Extended& Result)
{
    if (!Finite(a) || !Finite(b))
        return false;
    // Tested before a, so 0^0 is 1.
    if (b == 0)
        return Store(1, Result);
    if (a == 0)
        return b > 0 && Store(0, Result);
    // Whole exponents must leave here, before the logarithm: (-2)^3 is -8, but ln(-2) is not real.
    if (b == std::trunc(b))
        return Store(WholePower(a, b), Result);
    if (a < 0)
        return false;
    return Store(std::exp(b * std::log(a)), Result);
}

bool CalcBinary(TEOperator Operator, Extended a, Extended b, Extended& Result)
{
    switch (Operator) {
    case kAdd: return Store(a + b, Result);
    case kSub: return Store(a - b, Result);
    case kMul: return Store(a * b, Result);
    case kDiv: return b != 0 && Store(a / b, Result);
    case kPower: return CalcPower(a, b, Result);
    // The root is a^(1/b), so a degree of 0.5 squares a. If 1/b overflows, CalcPower refuses it.
    case kRoot: return b != 0 && CalcPower(a, 1 / b, Result);
    default: return false;
    }
}

bool CalcUnary(TEKey Function, Extended x, TEDEGMode Mode, Extended& Result)
{
    // The tests below would not stop infinity everywhere: its arctangent is finite.
    if (!Finite(x))
        return false;
    switch (Function) {
    case kSin: return Store(std::sin(ToRadians(x, Mode)), Result);
    case kCos: return Store(std::cos(ToRadians(x, Mode)), Result);
    case kTan: {
        const Extended a = ToRadians(x, Mode);
        return std::cos(a) != 0 && Store(std::tan(a), Result);
    }
    case kArcSin: return std::fabs(x) <= 1 && Store(FromRadians(std::asin(x), Mode), Result);
    case kArcCos: return std::fabs(x) <= 1 && Store(FromRadians(std::acos(x), Mode), Result);
    case kArcTan: return Store(FromRadians(std::atan(x), Mode), Result);
    case kSinh: return Store(std::sinh(x), Result);
    case kCosh: return Store(std::cosh(x), Result);
    case kTanh: return Store(std::tanh(x), Result);
    case kArSinh: return Store(std::asinh(x), Result);
    case kArCosh: return x >= 1 && Store(std::acosh(x), Result);
    case kArTanh: return std::fabs(x) < 1 && Store(std::atanh(x), Result);
    case kLog: return x > 0 && Store(std::log10(x), Result);
    // A whole x is multiplied out, so 10^3 does not go through e^(3 ln 10).
    case kTen: return CalcPower(10, x, Result);
    case kLn: return x > 0 && Store(std::log(x), Result);
    case kExp: return Store(std::exp(x), Result);
    case kRcp: return x != 0 && Store(1 / x, Result);
    case kSqr: return Store(x * x, Result);
    case kCube: return Store(x * x * x, Result);
    case kSqrt: return x >= 0 && Store(std::sqrt(x), Result);
    case kCubeRoot: return CalcPower(x, 1.0L / 3, Result);
    case kAbs: return Store(std::fabs(x), Result);
    case kSgn: return Store(x < 0 ? -1 : x > 0 ? 1 : x, Result);
    case kInt: return Store(std::trunc(x), Result);
    case kRound: {
        // Ties to even, as a 64-bit integer: outside that range there is no such integer.
        const Extended r = std::nearbyint(x);
        // The upper bound is excluded because 2^63 itself does not fit, while -2^63 does.
        if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L))
            return false;
        // The detour through the integer turns a negative zero, as from -0.3, into plain 0.
        return Store(static_cast<Extended>(static_cast<std::int64_t>(r)), Result);
    }
    default: return false;
    }
}

// The comparison is case-sensitive and the table's names are lower case, so "SIN" gives kNone.
TEKey FunctionOfFormulaName(const QString& LowerName)
{
    for (int k = kSin; k <= kRound; ++k)
        if (FormulaNameOfKey(static_cast<TEKey>(k)) == LowerName)
            return static_cast<TEKey>(k);
    return kNone;
}
