/*
 * Turns Extended values into shown text and typed text back into values. Outward, FormatNumber
 * chooses exponent, fixed or integer form, rounds with Signi, and for the first two goes through
 * NFloatToStr, which writes a picture for FormatFloatPicture; the integer form puts its digits
 * together itself. Inward, TryUnFormatString completes partial text, parses it and rounds with the
 * same Signi. Digits are read from a TFloatDecimal, 0.D1D2... times ten to the power Exponent, so
 * places are picked by index and not by arithmetic. The setters hold digit counts within 0..20 and
 * MinDigits at or below MaxDigits, which NFloatToStr relies on.
 */
#include "controls/NumFormat.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"

#include <QLocale>
#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

int Clamp20(int v)
{
    return std::clamp(v, 0, 20);
}

// What a picture asks for.
struct TPicture
{
    int IntPlaces = 0; // "0" and "#" before the point
    int IntMin = 0;    // placeholders from the first "0" to the point
    int DecMin = 0;    // decimals up to the last "0" after the point
    int DecMax = 0;    // all placeholders after the point
    bool Grouping = false;
    bool Scientific = false;
    bool ExpAlwaysSign = false;
    int ExpDigits = 0;
    QString Prefix;  // literals before the first placeholder
    QString IntTail; // literals between the integer digits and the point
    QString Suffix;  // literals after the digits
};

// One pass from left to right. "#,##0.00#" gives IntPlaces 4, IntMin 1, DecMin 2, DecMax 3 and
// Grouping.
TPicture ParsePicture(const QString& picture)
{
    TPicture p;
    bool afterPoint = false;
    bool seenDigit = false;
    bool seenZero = false;
    // The target depends on what has been read so far. A literal between two decimal placeholders
    // goes to Suffix and so ends up behind all the digits.
    auto literal = [&](const QString& text) {
        if (!seenDigit)
            p.Prefix += text;
        else if (!afterPoint && !p.Scientific)
            p.IntTail += text;
        else
            p.Suffix += text;
    };
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u';') break; // sections for negative values and zero are not used
        if (c == u'\'' || c == u'"') {
            const qsizetype close = picture.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the picture; with i at its end the
            // loop then stops.
            const qsizetype end = close < 0 ? picture.size() : close;
            literal(picture.mid(i + 1, end - i - 1));
            i = end;
            continue;
        }
        // After the exponent even "0" and "#" are plain text. The tests for ";" and quotes stand
        // above this one and still apply.
        if (p.Scientific) {
            literal(QString(c));
            continue;
        }
        if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (afterPoint) {
                ++p.DecMax;
                // A position, not a count of zeros: ".0#0" gives 3, because the "#" lies before a
                // "0" and must be shown too.
                if (c == u'0') p.DecMin = p.DecMax;
            } else {
                ++p.IntPlaces;
                if (c == u'0') seenZero = true;
                // Once a "0" was seen, a following "#" counts as well: "0#" asks for at least two
                // digits.
                if (seenZero) ++p.IntMin;
            }
            continue;
        }
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c == u',' && !afterPoint) {
            p.Grouping = true;
            continue;
        }
        // An "E" counts as an exponent only with a sign behind it; otherwise it is a literal.
        if ((c == u'E' || c == u'e') && i + 1 < picture.size() &&
            (picture[i + 1] == u'+' || picture[i + 1] == u'-')) {
            p.Scientific = true;
            p.ExpAlwaysSign = picture[i + 1] == u'+';
            i += 2;
            while (i < picture.size() && picture[i] == u'0') {
                ++p.ExpDigits;
                ++i;
            }
            // The inner loop stands one past the last zero, and the for loop steps on once more.
            --i;
            continue;
        }
        literal(QString(c));
    }
    return p;
}

// Expects bare digits; callers put the sign in front afterwards, since "-123" would count as four
// characters and become "-,123". A separator goes wherever the number of digits still to come is a
// multiple of three: "1234567" gets one before the 2 and one before the 5.
QString Grouped(const QString& digits, const QString& separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Digit k (0-based after the decimal point of 0.D1D2...) of a decimal, or '0'.
char DigitAt(const TFloatDecimal& d, int k)
{
    // A negative k is normal for values below 0.1: 0.05 is 0.5 with Exponent -1, so its first
    // decimal asks for k = -1 and gets '0', its second for k = 0 and gets '5'.
    return k >= 0 && k < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(k)] : '0';
}

QString TrimmedDecimals(QString decimals, int minimum)
{
    while (decimals.size() > minimum && decimals.endsWith(u'0')) decimals.chop(1);
    return decimals;
}

// Goes through text such as "0.41695e5", so the parser applies the power of ten together with the
// digits and no separate multiplication adds its own rounding. exponentShift moves the decimal
// point. Throws when the text cannot be parsed.
Extended DecimalToExtended(const TFloatDecimal& d, int exponentShift)
{
    if (d.kind == TFloatDecimal::fdZero) return 0;
    std::string text = d.Negative ? "-0." : "0.";
    text += d.Digits;
    text += 'e';
    text += std::to_string(d.Exponent + exponentShift);
    Extended v = 0;
    if (!ParseExtendedC(text, v)) throw EMxException(QStringLiteral("NAN"));
    return v;
}

QString NumberText(bool negative, const QString& intPart, const QString& decimals, const TPicture& p,
                   const QString& exponent)
{
    const QLocale locale;
    QString out = p.Prefix;
    // The sign depends on the digits that are left to show: -0.001 with two decimals gives "0.00",
    // not "-0.00".
    const bool nonZero = std::any_of(intPart.begin(), intPart.end(), [](QChar c) { return c != u'0'; }) ||
                         std::any_of(decimals.begin(), decimals.end(), [](QChar c) { return c != u'0'; });
    if (negative && nonZero) out += u'-';
    out += p.Grouping ? Grouped(intPart, locale.groupSeparator()) : intPart;
    out += p.IntTail;
    // The decimal point appears only with decimals behind it, so 5 in the picture "0.##" is "5".
    if (!decimals.isEmpty()) out += locale.decimalPoint() + decimals;
    out += exponent;
    out += p.Suffix;
    return out;
}

QString RemoveBlanks(const QString& text)
{
    QString t = text;
    t.remove(u' ');
    return t;
}

qsizetype ExponentLetter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'E' || text[i] == u'e') return i;
    return -1;
}

} // namespace

void TCustomNumFormat::Changed()
{
    // Calling an empty std::function throws, so a format without a listener needs this test.
    if (OnChange) OnChange();
}

void TCustomNumFormat::SetMinDigits(int value)
{
    if (value == FMinDigits) return;
    FMinDigits = Clamp20(value);
    // The partner field is adjusted before Changed, so a listener sees a matching pair and is told
    // once for both.
    if (FMinDigits > FMaxDigits) FMaxDigits = FMinDigits;
    Changed();
}

void TCustomNumFormat::SetMaxDigits(int value)
{
    if (value == FMaxDigits) return;
    FMaxDigits = Clamp20(value);
    if (FMaxDigits < FMinDigits) FMinDigits = FMaxDigits;
    Changed();
}

void TCustomNumFormat::SetSignificantDigits(int value)
{
    if (value == FSignificantDigits) return;
    FSignificantDigits = Clamp20(value);
    // This coupling works one way only: 5 significant digits raise MaxDigits from 2 to 5, but
    // setting MaxDigits back to 2 leaves the 5 significant digits.
    if (FSignificantDigits > FMaxDigits) FMaxDigits = FSignificantDigits;
    Changed();
}

void TCustomNumFormat::SetMaxPosFloatDigits(int value)
{
    if (value == FMaxPosFloatDigits) return;
    FMaxPosFloatDigits = Clamp20(value);
    Changed();
}

void TCustomNumFormat::SetMaxNegFloatDigits(int value)
{
    if (value == FMaxNegFloatDigits) return;
    FMaxNegFloatDigits = Clamp20(value);
    Changed();
}

void TCustomNumFormat::SetNumberFormat(TNumberFormat value)
{
    if (value == FNumberFormat) return;
    FNumberFormat = value;
    Changed();
}

void TCustomNumFormat::SetExpStep(int value)
{
    // FormatNumber computes e % ExpStep, so a step of 0 must not get in.
    if (value == FExpStep || (value != 1 && value != 3)) return;
    FExpStep = value;
    Changed();
}

void TCustomNumFormat::SetThousandSeparatorValue(bool value)
{
    if (value == FThousandSeparator) return;
    FThousandSeparator = value;
    Changed();
}

// ExtendedToDecimal does the rounding and DecimalToExtended rebuilds the value: 41695.39 to five
// digits becomes 0.41695e5, which is 41695. The setting may be as high as 20, hence the cap at
// cExtendedPrecision. Zero, infinities and NaN have no digits to round and pass unchanged.
Extended Signi(Extended value, int digits)
{
    if (digits <= 0 || !std::isfinite(value) || value == 0) return value;
    const TFloatDecimal d = ExtendedToDecimal(value, std::min(digits, cExtendedPrecision));
    return DecimalToExtended(d, 0);
}

QString FormatFloatPicture(Extended value, const QString& picture)
{
    const TPicture p = ParsePicture(picture);
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const bool negative = std::signbit(value) && value != 0;
    if (p.Scientific) {
        const int intPlaces = std::max(p.IntPlaces, 1);
        // Rounding to all the digits shown at once lets a carry reach the exponent: 9.996 in
        // "0.00E+0" becomes 10.0, that is 0.1 with Exponent 2, and shows as 1.00E+1.
        const int precision = std::clamp(intPlaces + p.DecMax, 1, cExtendedPrecision);
        const TFloatDecimal d = ExtendedToDecimal(std::fabs(value), precision);
        int exponent = 0;
        QString intPart, decimals;
        if (d.kind == TFloatDecimal::fdZero) {
            intPart = QString(std::max(p.IntMin, 1), u'0');
            decimals = QString(p.DecMax, u'0');
        } else {
            // The integer places are filled from the first digit on: 12345 has Exponent 5, so
            // "0.00E+00" leaves exponent 4 and shows 1.23E+04.
            exponent = d.Exponent - intPlaces;
            for (int k = 0; k < intPlaces; ++k) intPart += QChar(DigitAt(d, k));
            for (int k = 0; k < p.DecMax; ++k) decimals += QChar(DigitAt(d, intPlaces + k));
            // "#" in front: leading zeros that the picture does not ask for go.
            while (intPart.size() > std::max(p.IntMin, 1) && intPart.startsWith(u'0')) intPart.remove(0, 1);
        }
        decimals = TrimmedDecimals(decimals, p.DecMin);
        QString exp = QStringLiteral("E");
        if (exponent < 0)
            exp += u'-';
        else if (p.ExpAlwaysSign)
            exp += u'+';
        QString expDigits = QString::number(std::abs(exponent));
        if (expDigits.size() < p.ExpDigits) expDigits.prepend(QString(p.ExpDigits - expDigits.size(), u'0'));
        return NumberText(negative, intPart, decimals, p, exp + expDigits);
    }
    TFloatDecimal d = ExtendedToDecimal(std::fabs(value));
    // Rounding can leave zero, 0.004 to two places for instance; the else branch below then
    // supplies the decimals.
    RoundDecimalPlaces(d, p.DecMax);
    QString intPart, decimals;
    if (d.kind == TFloatDecimal::fdNumber) {
        // With an Exponent of 0 or less there are no integer digits. Only IntMin adds a zero
        // below, so 0.5 is ".50" in "#.00" and "0.50" in "0.00".
        for (int k = 0; k < d.Exponent; ++k) intPart += QChar(DigitAt(d, k));
        for (int k = 0; k < p.DecMax; ++k) decimals += QChar(DigitAt(d, d.Exponent + k));
    } else {
        decimals = QString(p.DecMax, u'0');
    }
    if (intPart.size() < p.IntMin) intPart.prepend(QString(p.IntMin - intPart.size(), u'0'));
    return NumberText(negative, intPart, TrimmedDecimals(decimals, p.DecMin), p, QString());
}

QString NFloatToStr(Extended value, const TCustomNumFormat& format)
{
    const Extended v = Signi(value, format.SignificantDigits());
    QString picture = format.ThousandSeparator() ? QStringLiteral("#,##0") : QStringLiteral("0");
    // MinDigits 2 and MaxDigits 4 with grouping give "#,##0.00##". The second count needs
    // MinDigits at or below MaxDigits.
    if (format.MaxDigits() > 0)
        picture += u'.' + QString(format.MinDigits(), u'0') +
                   QString(format.MaxDigits() - format.MinDigits(), u'#');
    return FormatFloatPicture(v, picture);
}

QString WithoutPaddedZeros(const QString& shown, int significantDigits, const QString& decimalSeparator)
{
    if (significantDigits <= 0 || decimalSeparator.isEmpty()) return shown;
    const qsizetype e = shown.indexOf(u'E', 0, Qt::CaseInsensitive);
    QString mantissa = e < 0 ? shown : shown.left(e);
    const QString exponent = e < 0 ? QString() : shown.mid(e);
    // Blanks between mantissa and exponent stay with the exponent.
    qsizetype end = mantissa.size();
    while (end > 0 && mantissa[end - 1] == u' ') --end;
    const QString blanks = mantissa.mid(end);
    mantissa.truncate(end);
    const qsizetype point = mantissa.lastIndexOf(decimalSeparator);
    if (point < 0) return shown;
    int digits = 0;
    bool leading = true;
    // Counts significant digits only: signs, separators and leading zeros are skipped, so "0.0120"
    // has three.
    for (const QChar c : mantissa) {
        if (!c.isDigit() || c.unicode() > 127) continue;
        if (leading && c == u'0') continue;
        leading = false;
        ++digits;
    }
    if (leading) return shown;
    const qsizetype decimalsStart = point + decimalSeparator.size();
    // The bound at decimalsStart protects integer zeros: "1200.0" to two digits loses its decimal
    // zero but stays "1200".
    while (digits > significantDigits && mantissa.size() > decimalsStart && mantissa.back() == u'0') {
        mantissa.chop(1);
        --digits;
    }
    // No decimals are left, so the separator goes too: "41,695." becomes "41,695".
    if (mantissa.size() == decimalsStart) mantissa.truncate(point);
    return mantissa + blanks + exponent;
}

Extended TestRange(Extended value, TNumberFormat kind)
{
    Extended limit = cMaxScientific;
    if (kind == nfFloat) limit = cMaxFloat;
    if (kind == nfInteger) limit = cMaxInteger;
    return std::clamp(value, -limit, limit);
}

QString FormatNumber(Extended value, const TCustomNumFormat& format, TNumberFormat rangeKind)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value) || value > cMaxScientific || value < -cMaxScientific) return QString();
    // An exception from the conversions below ends as the "NAN" after the switch, as does a
    // NumberFormat outside the three kinds.
    try {
        switch (format.NumberFormat()) {
        case nfScientific: {
            if (value == 0) return NFloatToStr(0, format);
            const Extended v = Signi(value, format.SignificantDigits());
            const TFloatDecimal d = ExtendedToDecimal(v);
            if (d.kind != TFloatDecimal::fdNumber) return NFloatToStr(v, format);
            const int e = d.Exponent - 1; // floor(log10 |v|)
            // The window in which a number is written without exponent, both ends exclusive: with
            // MaxNegFloatDigits 3 and MaxPosFloatDigits 5, e from -2 to 4 qualifies. With both 0
            // nothing does, and 5 shows as "5 E0".
            if (-format.MaxNegFloatDigits() < e && e < format.MaxPosFloatDigits()) return NFloatToStr(v, format);
            const int step = format.ExpStep();
            int E = e;
            if (e > 0) {
                // Down to a multiple of the step: 12345 has e = 4, so step 3 gives E = 3 and
                // "12.345 E3", decimals permitting.
                E = e - e % step;
            } else {
                // The remainder of a negative e is zero or negative, so one more step has to come
                // off to get below e: 0.00012 has e = -4, r = -1 and E = -6, a mantissa of 120.
                const int r = e % step;
                if (r != 0) E = e - r - step;
            }
            // The range test at the top does not rule this out: 9.9E+99 rounded to one significant
            // digit is 1E+100, which with step 1 gives E = 100. Exponents that are too small show
            // as zero instead.
            if (E > 99) return QString();
            if (E < -99) return NFloatToStr(0, format);
            // The mantissa from the digits themselves, so that no power of ten rounds it.
            return NFloatToStr(DecimalToExtended(d, -E), format) + QStringLiteral(" E") + QString::number(E);
        }
        case nfFloat: {
            if (value == 0) return NFloatToStr(0, format);
            const Extended v = Signi(value, format.SignificantDigits());
            const TFloatDecimal d = ExtendedToDecimal(v);
            if (d.kind == TFloatDecimal::fdNumber && d.Exponent - 1 < -99) return NFloatToStr(0, format);
            return NFloatToStr(v, format);
        }
        case nfInteger: {
            const Extended v = TestRange(Signi(value, format.SignificantDigits()), rangeKind);
            const int oldMode = std::fegetround();
            // nearbyint follows the current rounding mode, so it is set here and restored after.
            // Halves go to the even neighbour, unlike in the pictures: 2.5 gives 2 and 3.5 gives
            // 4.
            std::fesetround(FE_TONEAREST);
            const Extended r = std::nearbyint(v);
            std::fesetround(oldMode);
            const TFloatDecimal d = ExtendedToDecimal(r);
            QString digits;
            if (d.kind == TFloatDecimal::fdNumber)
                for (int k = 0; k < d.Exponent; ++k) digits += QChar(DigitAt(d, k));
            else
                digits = QStringLiteral("0");
            if (format.ThousandSeparator()) digits = Grouped(digits, QLocale().groupSeparator());
            return (d.kind == TFloatDecimal::fdNumber && d.Negative ? QStringLiteral("-") : QString()) + digits;
        }
        }
    } catch (...) {
    }
    return QStringLiteral("NAN");
}

QString MakeValidEFloat(const QString& text)
{
    // FormatNumber writes a blank before its "E"; dropping blanks lets that text be read back.
    const QString t = RemoveBlanks(text);
    const qsizetype e = ExponentLetter(t);
    if (e < 0) return MakeValidFloat(t);
    return MakeValidFloat(t.left(e)) + u'E' + MakeValidInt(t.mid(e + 1));
}

bool TryUnFormatString(const QString& text, int significantDigits, Extended& value)
{
    const QString t = MakeValidEFloat(text.isEmpty() ? QStringLiteral("0") : text);
    Extended v = 0;
    if (!TryStrToFloat(t, LocaleDecimalSeparator(), v)) return false;
    // Reached only after a successful parse, so value keeps its old content when false is
    // returned.
    value = Signi(v, significantDigits);
    return true;
}

Extended UnFormatString(const QString& text, int significantDigits)
{
    Extended v = 0;
    if (!TryUnFormatString(text, significantDigits, v))
        throw EMxException(Translate("'%s' ist kein gueltiger Gleitkommawert").replace(QStringLiteral("%s"), text));
    return v;
}

bool IsValidUInt(const QString& text)
{
    // True for the empty text, which is what lets a lone "-" or "1." pass while the user is still
    // typing. The comparison admits ASCII digits only.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsValidInt(const QString& text)
{
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) return IsValidUInt(text.mid(1));
    return IsValidUInt(text);
}

bool IsValidFloat(const QString& text)
{
    // A comma is looked for only when there is no point. "1,234.5" is therefore split at the
    // point, and its left part "1,234" fails as an integer: grouped text is not valid input.
    qsizetype p = text.indexOf(u'.');
    if (p < 0) p = text.indexOf(u',');
    if (p < 0) return IsValidInt(text);
    return IsValidInt(text.left(p)) && IsValidUInt(text.mid(p + 1));
}

bool IsValidEFloat(const QString& text)
{
    const QString t = RemoveBlanks(text);
    const qsizetype e = ExponentLetter(t);
    if (e < 0) return IsValidFloat(t);
    const QString exponent = t.mid(e + 1);
    if (!IsValidFloat(t.left(e)) || !IsValidInt(exponent)) return false;
    // Shorter exponents cannot hold three digits. "+12" and "-007" pass, "100" does not.
    if (exponent.size() >= 3) {
        const QString digits = exponent[0].isDigit() ? exponent : exponent.mid(1);
        // Leading zeros may make it long; the digits after them decide.
        qsizetype first = 0;
        while (first < digits.size() - 1 && digits[first] == u'0') ++first;
        if (digits.size() - first > 2) return false;
    }
    return true;
}

bool IsValidNumberText(const QString& text, TNumberFormat kind)
{
    switch (kind) {
    case nfFloat:
        return IsValidFloat(text);
    case nfInteger:
        return IsValidInt(text);
    case nfScientific:
        break;
    }
    return IsValidEFloat(text);
}

// For "1234" with selStart 2 and selLength 1, typing 9 gives "1294" and Backspace gives "14".
QString PredictKeyText(const QString& text, int selStart, int selLength, QChar ch, bool backspace)
{
    const QString before = text.left(selStart);
    const QString after = text.mid(selStart + selLength);
    if (backspace) return before.left(std::max<qsizetype>(0, before.size() - 1)) + after;
    return before + ch + after;
}
