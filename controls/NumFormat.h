#pragma once

#include "foundation/decl/misctype.h"

#include <QChar>
#include <QString>
#include <functional>

// Number formats of the numeric edit and the text <-> number conversions
// behind it. Numbers never pass through Qt's double APIs: digits come from
// FloatDecimal (18 significant digits, halves away from zero) and the
// separators from the default QLocale.

enum TNumberFormat : int
{
    nfScientific = 0,
    nfFloat = 1,
    nfInteger = 2
};

// The rules of one number format. Every setter ignores the old value, clamps,
// applies its coupling rule and then tells OnChange.
class TCustomNumFormat
{
public:
    virtual ~TCustomNumFormat() = default;

    int MinDigits() const { return FMinDigits; }
    int MaxDigits() const { return FMaxDigits; }
    int SignificantDigits() const { return FSignificantDigits; }
    bool ThousandSeparator() const { return FThousandSeparator; }
    int MaxPosFloatDigits() const { return FMaxPosFloatDigits; }
    int MaxNegFloatDigits() const { return FMaxNegFloatDigits; }
    TNumberFormat NumberFormat() const { return FNumberFormat; }
    int ExpStep() const { return FExpStep; }

    void SetMinDigits(int value);
    void SetMaxDigits(int value);
    void SetSignificantDigits(int value);
    void SetMaxPosFloatDigits(int value);
    void SetMaxNegFloatDigits(int value);
    void SetNumberFormat(TNumberFormat value);
    // Only 1 and 3 are taken; any other step is ignored.
    void SetExpStep(int value);

    std::function<void()> OnChange;

protected:
    void SetThousandSeparatorValue(bool value);
    void Changed();

    int FMinDigits = 0;
    int FMaxDigits = 0;
    int FSignificantDigits = 0;
    bool FThousandSeparator = false;
    int FMaxPosFloatDigits = 0;
    int FMaxNegFloatDigits = 0;
    TNumberFormat FNumberFormat = nfScientific;
    int FExpStep = 3;
};

// The format while the user types: never groups thousands.
class TEditNumFormat : public TCustomNumFormat
{
public:
    TEditNumFormat() { FThousandSeparator = false; }
};

// The format of the shown value.
class TDisplayNumFormat : public TCustomNumFormat
{
public:
    void SetThousandSeparator(bool value) { SetThousandSeparatorValue(value); }
};

// The largest magnitudes of the three kinds.
constexpr Extended cMaxScientific = 9.999999999999999E+99L;
constexpr Extended cMaxFloat = 9999999999999999.0L;
constexpr Extended cMaxInteger = 2147483647.0L;

// The value rounded to n significant digits (0: unchanged).
Extended Signi(Extended value, int digits);

// Picture formatting: "0" always a digit, "#" a digit unless a leading or
// trailing zero, "," anywhere before the point groups the integer digits by
// thousands, "." the decimal point, "E+0000"/"E-0" an exponent (with the sign
// always or only when negative, at least as many digits as zeros), text in
// single or double quotes copied. Rounds halves away from zero; separators
// from the default locale.
QString FormatFloatPicture(Extended value, const QString& picture);

// Fixed decimals: rounded to F's significant digits, then between MinDigits
// and MaxDigits decimals, thousands grouped when F says so.
QString NFloatToStr(Extended value, const TCustomNumFormat& format);

// The value clamped to the range of a number kind.
Extended TestRange(Extended value, TNumberFormat kind);

// The text of a value in a format; rangeKind is the kind whose range clamps
// integers (the edit format's). "" for values beyond +-9.999999999999999E+99,
// infinities and exponents above 99; "NAN" for NaN and failures.
QString FormatNumber(Extended value, const TCustomNumFormat& format, TNumberFormat rangeKind);

// A shown number text without the decimal zeros that a minimum of decimals
// adds beyond its significant digits: 41,695.39 to five digits shows as
// "41,695.0", whose zero is no digit of the value, and is given as "41,695";
// a zero within the digits ("10.0") stays. Texts without a decimal separator,
// zero and significantDigits 0 are returned unchanged.
QString WithoutPaddedZeros(const QString& shown, int significantDigits, const QString& decimalSeparator);

// Completion of partial input: "-" -> "-0", "" -> "0", "1." -> "1<sep>0",
// "2E" -> "2E0"; blanks are dropped.
QString MakeValidEFloat(const QString& text);

// The number of a typed or shown text, rounded to significantDigits; false
// when it cannot be read.
bool TryUnFormatString(const QString& text, int significantDigits, Extended& value);
// As above; raises EMxException for a text that cannot be read.
Extended UnFormatString(const QString& text, int significantDigits);

// Validity of (partial) input; the empty text is valid in all of them.
bool IsValidUInt(const QString& text);
bool IsValidInt(const QString& text);
bool IsValidFloat(const QString& text);
// The exponent stays below 100 in magnitude.
bool IsValidEFloat(const QString& text);
// The test that belongs to a number kind.
bool IsValidNumberText(const QString& text, TNumberFormat kind);

// The text a key makes: Backspace (backspace true) removes the character
// before selStart and the selection, anything else replaces the selection.
QString PredictKeyText(const QString& text, int selStart, int selLength, QChar ch, bool backspace);
