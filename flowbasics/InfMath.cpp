/*
 * Turns Extended numbers into text and back, with not-a-number and infinity spelt as words.
 * FloatToText sorts values by their raw bits: the special ones become words, the rest go through
 * FormatNumber, which takes decimal digits from ExtendedToDecimal and lays them out by Scientific
 * or Positional. StrToFloat tries the words first and then parses a number whose decimal separator
 * has been turned into a point. Both directions ask the default QLocale on each call, so a text
 * has to be read under the decimal separator it was written with.
 */
#include "flowbasics/InfMath.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/FloatDecimal.h"

#include <QLocale>
#include <cstdint>
#include <cstring>

namespace InfMath {

namespace {

// The ten value bytes of the x87 80-bit format: 64 significand bits with an explicit integer bit
// on top, then 15 exponent bits below the sign bit.
struct TBits
{
    std::uint64_t Significand;
    std::uint16_t SignExponent;
};

// Copies from fixed offsets 0 and 8, which relies on little-endian order. The type may occupy more
// than ten bytes; the rest is padding and must stay out of any comparison.
TBits BitsOf(Extended X)
{
    TBits b{};
    std::memcpy(&b.Significand, &X, 8);
    std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(&X) + 8, 2);
    return b;
}

Extended FromBits(std::uint64_t significand, std::uint16_t signExponent)
{
    Extended x = 0;
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signExponent, 2);
    return x;
}

constexpr std::uint16_t cExponentMask = 0x7FFF;
constexpr std::uint64_t cIntegerBit = 0x8000000000000000ull;

const QString cUndefined = QStringLiteral("undefiniert");
const QString cInfinite = QStringLiteral("unendlich");

struct TSeparators
{
    QChar Decimal;
    QChar Group;
};

TSeparators LocaleSeparators()
{
    const QLocale locale;
    const QString dp = locale.decimalPoint();
    const QString gs = locale.groupSeparator();
    return {dp.isEmpty() ? QChar('.') : dp.at(0), gs.isEmpty() ? QChar(',') : gs.at(0)};
}

// Pads the exponent with leading zeros, the sign not counted: e = 5 with minDigits 4 and plusSign
// gives E+0005.
QString Exponent(int e, int minDigits, bool plusSign)
{
    QString digits = QString::number(e < 0 ? -e : e);
    while (digits.size() < minDigits)
        digits.prepend(QChar('0'));
    return QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : (plusSign ? QStringLiteral("+") : QString())) +
           digits;
}

// Scientific form of decimal digits: first digit, point, the rest (padded
// to Width digits when Width > 0).
QString Scientific(const TFloatDecimal& d, int width, int minExpDigits, bool plusSign, QChar decimal)
{
    std::string digits = d.Digits.empty() ? std::string("0") : d.Digits;
    if (width > 0 && static_cast<int>(digits.size()) < width)
        digits.append(static_cast<std::size_t>(width - static_cast<int>(digits.size())), '0');
    QString s = QString::fromLatin1(digits.substr(0, 1).c_str());
    if (digits.size() > 1)
        s += decimal + QString::fromLatin1(digits.substr(1).c_str());
    // The decimal's Exponent counts the digits before the point, so digits 125 with Exponent 2
    // mean 12.5 and come out as 1.25E1. Zero has no digits and gets exponent 0.
    const int e = d.Digits.empty() ? 0 : d.Exponent - 1;
    return s + Exponent(e, minExpDigits, plusSign);
}

// Positional form with exactly Places digits after the point (at least the
// digits the decimal holds when Places < 0), optional grouping.
QString Positional(const TFloatDecimal& d, int places, const TSeparators& sep, bool group)
{
    const std::string& dg = d.Digits;
    const int n = static_cast<int>(dg.size());
    const int intDigits = d.Exponent > 0 ? d.Exponent : 0;
    QString intPart;
    for (int i = 0; i < intDigits; ++i)
        intPart += QChar(i < n ? dg[static_cast<std::size_t>(i)] : '0');
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // Works from the right, so an insertion does not shift the positions still to come: 1234567 is
    // split at 4, then at 1.
    if (group)
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, sep.Group);
    // Digit 5 with Exponent -1 is 0.05: with places < 0 this asks for 1 - (-1) = 2 places, the
    // first of them a zero because its index is negative.
    const int fracNeeded = places >= 0 ? places : (n - d.Exponent > 0 ? n - d.Exponent : 0);
    QString frac;
    for (int i = 0; i < fracNeeded; ++i) {
        const int k = d.Exponent + i; // index into the digits
        frac += QChar(k >= 0 && k < n ? dg[static_cast<std::size_t>(k)] : '0');
    }
    return frac.isEmpty() ? intPart : intPart + sep.Decimal + frac;
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

QString FormatNumber(Extended value, TFloatFormat format, int precision, int digits)
{
    const TSeparators sep = LocaleSeparators();
    precision = Clamp(precision, 2, cExtendedPrecision);
    TFloatDecimal d = ExtendedToDecimal(value, precision);
    const QString sign = d.Negative && !d.Digits.empty() ? QStringLiteral("-") : QString();
    const bool zero = d.Digits.empty();
    switch (format) {
    case ffExponent:
        return sign + Scientific(d, precision, Clamp(digits, 0, 4), true, sep.Decimal);
    case ffFixed:
    case ffNumber: {
        // More integer digits than the precision holds would have to be filled up with invented
        // zeros, so such numbers switch to scientific form.
        if (!zero && d.Exponent > precision)
            return sign + Scientific(d, 0, 0, false, sep.Decimal);
        RoundDecimalPlaces(d, Clamp(digits, 0, 18));
        // Must follow the rounding, which can remove the last digit: -0.001 at two places then
        // prints without a minus sign.
        const QString s = sign.isEmpty() || d.Digits.empty() ? QString() : sign;
        return s + Positional(d, Clamp(digits, 0, 18), sep, format == ffNumber);
    }
    case ffGeneral:
    default:
        if (zero)
            return QStringLiteral("0");
        // The lower bound keeps 0.0001 (Exponent -3) positional, while 0.00001 (Exponent -4)
        // becomes 1E-5.
        if (d.Exponent > precision || d.Exponent < -3)
            return sign + Scientific(d, 0, Clamp(digits, 0, 4), false, sep.Decimal);
        return sign + Positional(d, -1, sep, false);
    }
}

} // namespace

Extended NaNValue()
{
    static const Extended value = FromBits(~0ull, cExponentMask);
    return value;
}

Extended Infinity()
{
    static const Extended value = FromBits(cIntegerBit, cExponentMask);
    return value;
}

bool IsInf(Extended X)
{
    const TBits b = BitsOf(X);
    return (b.SignExponent & cExponentMask) == cExponentMask && b.Significand == cIntegerBit;
}

bool IsNan(Extended X)
{
    const TBits b = BitsOf(X);
    return (b.SignExponent & cExponentMask) == cExponentMask && b.Significand != cIntegerBit;
}

QString FloatToText(Extended Value, TFloatFormat Format, int Precision, int Digits)
{
    // Both special values must leave before FormatNumber, whose layouts know digits only.
    if (IsNan(Value))
        return cUndefined;
    if (IsInf(Value))
        return Value < 0 ? QStringLiteral("-") + cInfinite : cInfinite;
    return FormatNumber(Value, Format, Precision, Digits);
}

QString FloatToStr(Extended X)
{
    // Numbers that agree in their first 15 significant digits share one text.
    return FloatToText(X, ffGeneral, 15, 0);
}

Extended StrToFloat(const QString& S)
{
    if (S.compare(cUndefined, Qt::CaseInsensitive) == 0)
        return NaNValue();
    if (S.compare(cInfinite, Qt::CaseInsensitive) == 0)
        return Infinity();
    if (S.size() >= 2 && S.at(0) == QChar('-') && S.mid(1, 255).compare(cInfinite, Qt::CaseInsensitive) == 0)
        return -Infinity();
    // The locale's decimal separator only, as the number texts are written.
    const QChar decimal = LocaleSeparators().Decimal;
    std::string text;
    text.reserve(static_cast<std::size_t>(S.size()));
    bool valid = true;
    // A point is accepted only where it is the locale's decimal separator. Under a comma locale
    // 1,5 becomes 1.5, while 1.234,5 is refused, so grouped text does not read back there.
    for (QChar ch : S) {
        if (ch == decimal)
            text.push_back('.');
        else if (ch.unicode() < 128 && ch != QChar('.'))
            text.push_back(static_cast<char>(ch.unicode()));
        else
            valid = false;
    }
    Extended value = 0;
    // A parse result that is infinite or not a number is refused as well; those values come from
    // the words above alone.
    if (!valid || !ParseExtendedC(text, value) || IsNan(value) || IsInf(value))
        throw EMxException(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(S));
    return value;
}

} // namespace InfMath
