#include "foundation/numbers/FloatDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// The first 19 significant digits of m x 2^e2 (m the x87 significand), exactly, where 128-bit integers hold
// them: magnitudes from about 4E-19 to 1.7E38. The 19th digit alone decides the rounding to 18 halves up.
bool ExactNineteenDigits(std::uint64_t m, int e2, TFloatDecimal& d)
{
    using u128 = unsigned __int128;
    constexpr int cWanted = cExtendedPrecision + 1;
    char digits[48];
    int n = 0;
    int exponent = 0;
    const auto putInteger = [&](u128 v) {
        // At most two 19-digit halves: v < 2^127.
        constexpr std::uint64_t cTen19 = 10000000000000000000ULL;
        char tmp[48];
        int k = 0;
        std::uint64_t low = static_cast<std::uint64_t>(v % cTen19);
        std::uint64_t high = static_cast<std::uint64_t>(v / cTen19);
        if (high != 0) {
            for (int i = 0; i < 19; ++i, low /= 10) tmp[k++] = char('0' + low % 10);
            low = high;
        }
        for (; low != 0; low /= 10) tmp[k++] = char('0' + low % 10);
        exponent = k;
        while (k > 0 && n < cWanted) digits[n++] = tmp[--k];
    };
    if (e2 >= 0) {
        if (e2 > 63) return false;
        putInteger(static_cast<u128>(m) << e2);
    } else {
        const int s = -e2;
        if (s > 124) return false;
        u128 fraction = m;
        if (s < 64) {
            if (const std::uint64_t whole = m >> s; whole != 0) putInteger(whole);
            fraction = m & ((std::uint64_t(1) << s) - 1);
        }
        const u128 mask = (u128(1) << s) - 1;
        while (n < cWanted && fraction != 0) {
            fraction *= 10;
            const char digit = char('0' + static_cast<int>(fraction >> s));
            fraction &= mask;
            if (n == 0 && digit == '0')
                --exponent;
            else
                digits[n++] = digit;
        }
    }
    while (n < cWanted) digits[n++] = '0';
    d.kind = TFloatDecimal::fdNumber;
    d.Digits.assign(digits, static_cast<std::size_t>(n));
    d.Exponent = exponent;
    return true;
}

// The digits of a positive finite value rounded to 18. Formatting a long double exactly costs thousands of
// instructions outside the range of 128-bit integers and a calculation formats the same values again and
// again, so the last ones are remembered.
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
    const int biased = signExponent & 0x7FFF;
    // A normal value has its integer bit set; others take the general way.
    const bool normal = biased != 0 && (mantissa >> 63) != 0;
    if (!normal || !ExactNineteenDigits(mantissa, biased - 16383 - 63, d)) {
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
    }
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

namespace {

// A decimal of at most 19 significant digits whose power of ten lies within ±27: both are exact in an Extended,
// so one multiplication or division rounds the value correctly, as the general parse does. False for anything
// else, which then goes the general way.
bool ParseShortDecimal(const char* b, const char* e, Extended& value)
{
    static constexpr auto cPowers = [] {
        std::array<Extended, 28> p{};
        Extended v = 1;
        for (Extended& x : p) {
            x = v;
            v *= 10;
        }
        return p;
    }();
    const bool negative = b != e && *b == '-';
    if (negative)
        ++b;
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;
    bool anyDigit = false;
    bool point = false;
    for (; b != e; ++b) {
        const char c = *b;
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (point)
                --scale;
            if (mantissa == 0 && c == '0')
                continue;
            if (++significant > 19)
                return false;
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    if (b != e) {
        if (*b != 'e' && *b != 'E')
            return false;
        ++b;
        bool negativeExponent = false;
        if (b != e && (*b == '+' || *b == '-'))
            negativeExponent = *b++ == '-';
        if (b == e)
            return false;
        int exponent = 0;
        for (; b != e; ++b) {
            if (*b < '0' || *b > '9' || exponent > 1000)
                return false;
            exponent = exponent * 10 + (*b - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    if (mantissa == 0) {
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    if (scale < -27 || scale > 27)
        return false;
    const Extended m = static_cast<Extended>(mantissa);
    const Extended v = scale >= 0 ? m * cPowers[std::size_t(scale)] : m / cPowers[std::size_t(-scale)];
    value = negative ? -v : v;
    return true;
}

} // namespace

bool ParseExtendedC(std::string_view text, Extended& value)
{
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+')
        ++b;
    if (ParseShortDecimal(b, e, value))
        return true;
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
    // Written into one buffer: the text of every calculated value is made here.
    const std::string& digits = d.Digits;
    const int n = static_cast<int>(digits.size());
    const int e = d.Exponent;
    const bool plain = e >= -3 && e <= Precision;
    // Sign, point, exponent and the zeros of plain notation besides the digits.
    QString text(24 + n + (plain ? std::abs(e) : 0), Qt::Uninitialized);
    char16_t* buf = reinterpret_cast<char16_t*>(text.data());
    int k = 0;
    const auto put = [buf, &k](char16_t c) { buf[k++] = c; };
    const auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i) put(char16_t(digits[std::size_t(i)]));
    };
    if (d.Negative)
        put(u'-');
    if (plain) {
        if (e <= 0) {
            put(u'0');
            put(DecimalPoint.unicode());
            for (int i = 0; i < -e; ++i) put(u'0');
            putDigits(0, n);
        } else if (e >= n) {
            putDigits(0, n);
            for (int i = n; i < e; ++i) put(u'0');
        } else {
            putDigits(0, e);
            put(DecimalPoint.unicode());
            putDigits(e, n);
        }
        text.truncate(k);
        return text;
    }
    putDigits(0, std::min(n, 1));
    if (n > 1) {
        put(DecimalPoint.unicode());
        putDigits(1, n);
    }
    put(u'E');
    char exponent[16];
    const auto res = std::to_chars(exponent, exponent + sizeof exponent, e - 1);
    for (const char* c = exponent; c != res.ptr; ++c) put(char16_t(*c));
    text.truncate(k);
    return text;
}
