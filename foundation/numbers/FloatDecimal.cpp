#include "foundation/numbers/FloatDecimal.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <cmath>
#include <cstdio>

namespace {

// Rounds the digit string to n digits with halves going up in magnitude.
void RoundDigitString(TFloatDecimal& d, int n)
{
    if (n < 0) {
        d.Digits.clear();
        d.kind = TFloatDecimal::fdZero;
        d.Negative = false;
        d.Exponent = 0;
        return;
    }
    if (static_cast<int>(d.Digits.size()) <= n)
        return;
    const bool up = d.Digits[n] >= '5';
    d.Digits.resize(n);
    if (up) {
        int i = n - 1;
        while (i >= 0 && d.Digits[i] == '9') {
            d.Digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[i];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    if (d.Digits.empty()) {
        d.kind = TFloatDecimal::fdZero;
        d.Negative = false;
        d.Exponent = 0;
    }
}

// The digits of a positive finite value rounded to 18. Formatting a long double exactly costs thousands of
// instructions and a calculation formats the same values again and again, so the last ones are remembered.
TFloatDecimal EighteenDigits(Extended Magnitude, bool Negative)
{
    struct TEntry
    {
        std::uint64_t Mantissa = 0;
        std::uint16_t SignExponent = 0; // 0 (the zero's) never holds a formatted value
        TFloatDecimal Decimal;
    };
    static_assert(std::numeric_limits<Extended>::digits == 64, "the key holds the x87 format");
    constexpr std::size_t cEntries = 512;
    thread_local std::array<TEntry, cEntries> cache;
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, &Magnitude, sizeof mantissa);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&Magnitude) + sizeof mantissa, sizeof signExponent);
    const std::uint64_t hash = (mantissa ^ (std::uint64_t(signExponent) << 48)) * 0x9E3779B97F4A7C15ULL;
    TEntry& entry = cache[static_cast<std::size_t>(hash >> 55) % cEntries];
    if (entry.SignExponent == signExponent && entry.Mantissa == mantissa && signExponent != 0) {
        TFloatDecimal d = entry.Decimal;
        d.Negative = Negative;
        return d;
    }
    TFloatDecimal d;
    // 22 significant digits decide the rounding to 18 unless digits 19-22 sit
    // at a half ("5000" or "4999"); only then are 41 digits needed to round
    // the exact binary value.
    char buf[96];
    auto res = std::to_chars(buf, buf + sizeof buf, Magnitude, std::chars_format::scientific, 21);
    const std::string_view tail(buf + 19, 4); // digits 19-22: the point sits at index 1
    if (tail == "5000" || tail == "4999")
        res = std::to_chars(buf, buf + sizeof buf, Magnitude, std::chars_format::scientific, 40);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const auto epos = text.find('e');
    d.kind = TFloatDecimal::fdNumber;
    for (std::size_t i = 0; i < epos; ++i)
        if (text[i] != '.')
            d.Digits.push_back(text[i]);
    int exponent = 0;
    const char* e = text.data() + epos + 1;
    if (*e == '+')
        ++e;
    std::from_chars(e, text.data() + text.size(), exponent);
    d.Exponent = exponent + 1;
    RoundDigitString(d, cExtendedPrecision);
    entry.Mantissa = mantissa;
    entry.SignExponent = signExponent;
    entry.Decimal = d;
    d.Negative = Negative;
    return d;
}

} // namespace

TFloatDecimal ExtendedToDecimal(Extended Value, int Precision)
{
    TFloatDecimal d;
    if (std::isnan(Value)) {
        d.kind = TFloatDecimal::fdNaN;
        return d;
    }
    d.Negative = std::signbit(Value) && Value != 0;
    if (std::isinf(Value)) {
        d.kind = TFloatDecimal::fdInfinite;
        return d;
    }
    if (Value == 0) {
        d.Negative = false;
        return d;
    }
    d = EighteenDigits(std::fabs(Value), d.Negative);
    if (Precision < 1)
        Precision = 1;
    if (Precision > cExtendedPrecision)
        Precision = cExtendedPrecision;
    if (Precision < cExtendedPrecision)
        RoundDigitString(d, Precision);
    return d;
}

void RoundDecimal(TFloatDecimal& d, int Precision)
{
    if (d.kind == TFloatDecimal::fdNumber)
        RoundDigitString(d, Precision);
}

void RoundDecimalPlaces(TFloatDecimal& d, int Decimals)
{
    if (d.kind != TFloatDecimal::fdNumber)
        return;
    const int keep = d.Exponent + Decimals;
    if (keep == 0) {
        // Only the rounding digit is left: 0.5 and more becomes one unit.
        if (!d.Digits.empty() && d.Digits[0] >= '5') {
            d.Digits = "1";
            d.Exponent = 1 - Decimals;
            return;
        }
        RoundDigitString(d, -1);
        return;
    }
    RoundDigitString(d, keep);
}

bool ParseExtendedC(const std::string& text, Extended& value)
{
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+')
        ++b;
    const auto res = std::from_chars(b, e, value);
    return res.ec == std::errc() && res.ptr == e;
}

QString FloatToStrGeneral(Extended Value, int Precision, QChar DecimalPoint)
{
    const TFloatDecimal d = ExtendedToDecimal(Value, Precision);
    switch (d.kind) {
    case TFloatDecimal::fdZero:
        return QStringLiteral("0");
    case TFloatDecimal::fdNaN:
        return QStringLiteral("NAN");
    case TFloatDecimal::fdInfinite:
        return d.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
    case TFloatDecimal::fdNumber:
        break;
    }
    const QString digits = QString::fromLatin1(d.Digits.data(), static_cast<qsizetype>(d.Digits.size()));
    const int n = static_cast<int>(digits.size());
    const int e = d.Exponent;
    QString s = d.Negative ? QStringLiteral("-") : QString();
    if (e >= -3 && e <= Precision) {
        if (e <= 0)
            s += u'0' + QString(DecimalPoint) + QString(-e, u'0') + digits;
        else if (e >= n)
            s += digits + QString(e - n, u'0');
        else
            s += digits.left(e) + DecimalPoint + digits.mid(e);
        return s;
    }
    s += digits.left(1);
    if (n > 1)
        s += DecimalPoint + digits.mid(1);
    return s + u'E' + QString::number(e - 1);
}
