/*
 * Checks how numbers become text and text becomes numbers: formatting by digit limits and exponent
 * step, parsing of half-typed input, pictures, range limits and the rules of the format setters.
 * Tests that depend on the decimal separator hold a locale guard. The parameterised ones run once
 * in a German and once in an English locale and choose the expected text by the same parameter.
 * The two factory functions supply the settings that most format tests start from, so changing a
 * digit there moves many expected texts.
 */
#include "controls/NumFormat.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/tests/LocaleGuard.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The numeric edit's display format as shipped: 5 significant digits, 2 to
// 10 decimals, plain form for exponents -3 < e < 6, exponent step 3, grouping.
TDisplayNumFormat DisplayDefaults()
{
    TDisplayNumFormat f;
    // The maximum goes in first. The setters couple it with the minimum and the significant
    // digits, and with 10 in place neither 5 nor 2 has to move it.
    f.SetMaxDigits(10);
    f.SetSignificantDigits(5);
    f.SetMinDigits(2);
    f.SetMaxPosFloatDigits(6);
    f.SetMaxNegFloatDigits(3);
    f.SetExpStep(3);
    f.SetThousandSeparator(true);
    return f;
}

// The edit format as shipped: 14 significant digits, 0 to 20 decimals.
TEditNumFormat EditDefaults()
{
    TEditNumFormat f;
    // 20 is also the highest number of decimals the setters accept; a minimum of 25 is cut to it
    // in the setter test below.
    f.SetMaxDigits(20);
    f.SetSignificantDigits(14);
    f.SetMinDigits(0);
    f.SetMaxPosFloatDigits(6);
    f.SetMaxNegFloatDigits(3);
    f.SetExpStep(3);
    return f;
}

// One row of the format table, run in both locales. What is printed on failure, and an empty
// expected text means that the value cannot be shown.
struct TFormatCase
{
    const char* What;
    Extended Value;
    int ExpStep;          // 0: as shipped
    bool Edit;            // the edit format instead of the display format
    const char* German;   // decimal comma, thousands point
    const char* English;  // decimal point, thousands comma
};

// Digits are rounded first and the form is chosen afterwards. 1234.5678 becomes 1234.6 and is
// padded to two decimals. -999999.5 rounds to -1000000, so its exponent is 6 and it takes the
// exponent form. With step 3 the exponent goes down to a multiple of three: 0.000123456 has e =
// -4, shown as 123.46 E-6. 9.99999E+99 rounds up to e = 100, which step 3 brings back to 99 with
// mantissa 10; step 1 has to keep 100, and the text stays empty.
const TFormatCase cFormatCases[] = {
    {"plain form, grouped", 1234.5678L, 0, false, "1.234,60", "1,234.60"},
    {"exponent 6 turns to exponent form", 1234567.0L, 0, false, "1,2346 E6", "1.2346 E6"},
    {"edited with all its digits", 1234567.0L, 0, true, "1,234567 E6", "1.234567 E6"},
    {"small value, step 3", 0.000123456L, 0, false, "123,46 E-6", "123.46 E-6"},
    {"small value, step 1", 0.000123456L, 1, false, "1,2346 E-4", "1.2346 E-4"},
    {"step 2 is ignored", 0.000123456L, 2, false, "123,46 E-6", "123.46 E-6"},
    {"zero", 0.0L, 0, false, "0,00", "0.00"},
    {"e = -3 takes the exponent form", 0.00123456L, 0, false, "1,2346 E-3", "1.2346 E-3"},
    {"e = -2 stays plain", 0.0123456L, 0, false, "0,012346", "0.012346"},
    {"negative, rounded half away", -999999.5L, 0, false, "-1,00 E6", "-1.00 E6"},
    {"just below the limit", 9.9999E+99L, 0, false, "9,9999 E99", "9.9999 E99"},
    {"rounded up to e = 100, stepped down to 99", 9.99999E+99L, 0, false, "10,00 E99", "10.00 E99"},
    {"rounded up to e = 100 with step 1", 9.99999E+99L, 1, false, "", ""},
    {"beyond the limit", 1E100L, 0, false, "", ""},
    {"not available", NA, 0, false, "", ""},
    {"infinite", std::numeric_limits<Extended>::infinity(), 0, false, "", ""},
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), 0, false, "NAN", "NAN"},
    {"tiny: exponent below -99 shows zero", 1E-105L, 0, false, "0,00", "0.00"},
};

// The parameter is true for German and false for English. The guard is a member, so it is in force
// before the test body starts and until the fixture is destroyed.
class NumFormatLocale : public testing::TestWithParam<bool>
{
protected:
    NumFormatLocale()
        : FGuard(GetParam() ? TLocaleGuard(QLocale::German, QLocale::Germany, "de_DE.UTF-8")
                            : TLocaleGuard(QLocale::English, QLocale::UnitedStates, "en_US.UTF-8"))
    {
    }
    // Reads the same parameter as the constructor, so the expected text and the active locale
    // cannot drift apart.
    QString Expected(const char* german, const char* english) const { return S(GetParam() ? german : english); }
    TLocaleGuard FGuard;
};

} // namespace

TEST_P(NumFormatLocale, FormatTable)
{
    for (const TFormatCase& c : cFormatCases) {
        // Both formats are built anew for each row, because a row may change the exponent step and
        // must not pass it on to the next.
        TDisplayNumFormat display = DisplayDefaults();
        TEditNumFormat edit = EditDefaults();
        // The cast gives the conditional a common type. Without it the two sibling classes do not
        // convert into each other; with it f refers to the chosen object itself and not to a copy.
        TCustomNumFormat& f = c.Edit ? static_cast<TCustomNumFormat&>(edit) : display;
        // The setter does not take a step of 2, so that row keeps the 3 from the defaults and
        // expects the same text as the step 3 row.
        if (c.ExpStep) f.SetExpStep(c.ExpStep);
        EXPECT_EQ(FormatNumber(c.Value, f, nfScientific), Expected(c.German, c.English)) << c.What;
    }
}

TEST_P(NumFormatLocale, IntegerFormatGroupsAndRoundsHalvesToEven)
{
    TDisplayNumFormat f = DisplayDefaults();
    f.SetNumberFormat(nfInteger);
    // Five significant digits would make -123456 into -123460 first.
    f.SetSignificantDigits(0);
    EXPECT_EQ(FormatNumber(-123456, f, nfInteger), Expected("-123.456", "-123,456"));
    EXPECT_EQ(FormatNumber(-123, f, nfInteger), S("-123"));
    // The integer form takes halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Signi,
    // tested below, rounds 2.5 to 3.
    EXPECT_EQ(FormatNumber(2.5L, f, nfInteger), S("2"));
    EXPECT_EQ(FormatNumber(3.5L, f, nfInteger), S("4"));
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatNumber(-0.4L, f, nfInteger), S("0"));
    // 5E9 exceeds the 32-bit range and stops at 2^31 - 1 instead of wrapping round.
    EXPECT_EQ(FormatNumber(5E9L, f, nfInteger), Expected("2.147.483.647", "2,147,483,647")) << "clamped";
    f.SetThousandSeparator(false);
    EXPECT_EQ(FormatNumber(-123456, f, nfInteger), S("-123456"));
}

TEST_P(NumFormatLocale, FloatFormatNeverUsesAnExponent)
{
    TDisplayNumFormat f = DisplayDefaults();
    f.SetNumberFormat(nfFloat);
    // Rounded to five digits the number is 1234600. The places lost are filled with zeros, and the
    // minimum of two decimals is added.
    EXPECT_EQ(FormatNumber(1234567, f, nfFloat), Expected("1.234.600,00", "1,234,600.00"));
    // Two decimals are the minimum and not a fixed count: five significant digits need eight here,
    // which the maximum of ten allows.
    EXPECT_EQ(FormatNumber(0.000123456L, f, nfFloat), Expected("0,00012346", "0.00012346"));
    EXPECT_EQ(FormatNumber(1E-120L, f, nfFloat), Expected("0,00", "0.00"));
}

TEST_P(NumFormatLocale, UnFormatStringCompletesPartialInput)
{
    struct
    {
        const char* German;
        const char* English;
        Extended Expected;
    } const cases[] = {
        {"-,5", "-.5", -0.5L},     {"1.", "1.", 1.0L},         {"2E", "2E", 2.0L},
        {"1,2346 E6", "1.2346 E6", 1234600.0L}, {"", "", 0.0L}, {"-", "-", 0.0L},
        {"12,5E-7", "12.5E-7", 12.5E-7L},     {"1,23456789012345678", "1.23456789012345678", 1.2345678901235L},
    };
    for (const auto& c : cases) {
        const QString text = Expected(c.German, c.English);
        // -1 is none of the expected values, so a parser that reports success without setting v is
        // noticed.
        Extended v = -1;
        // The 14 limits the significant digits: 1.23456789012345678 is cut back to
        // 1.2345678901235, rounded up at the fifteenth digit.
        ASSERT_TRUE(TryUnFormatString(text, 14, v)) << text.toStdString();
        EXPECT_EQ(v, c.Expected) << text.toStdString();
    }
    EXPECT_THROW(UnFormatString(S("abc"), 14), EMxException);
    // This must fail in the English locale too, so commas there are not simply skipped as
    // grouping.
    EXPECT_THROW(UnFormatString(S("1,2,3"), 14), EMxException);
}

// Every TEST_P above runs twice, and the lambda gives the runs readable names in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Locales, NumFormatLocale, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Comma" : "Point"; });

TEST(NumFormat, SigniRoundsToSignificantDigitsHalvesAwayFromZero)
{
    // Halves move away from zero on both sides, so 2.5 and -2.5 stay mirror images.
    EXPECT_EQ(Signi(2.5L, 1), 3.0L);
    EXPECT_EQ(Signi(-2.5L, 1), -3.0L);
    EXPECT_EQ(Signi(123456, 3), 123000.0L);
    EXPECT_EQ(Signi(0.00012345L, 2), 0.00012L);
    EXPECT_EQ(Signi(1.23456789L, 0), 1.23456789L) << "0 digits: unchanged";
    EXPECT_EQ(Signi(0, 5), 0.0L);
    // Rounding may carry into a new digit: 99999.5 to five digits is 100000, which has six places.
    EXPECT_EQ(Signi(99999.5L, 5), 100000.0L);
}

TEST(NumFormat, PictureRoutine)
{
    // In a picture the point and the comma have fixed roles, while the output follows the locale:
    // "#,##0.00" yields -1.234.567,89 here.
    TLocaleGuard guard = GermanLocale();
    // E+ writes the sign of the exponent in both directions, E- just a negative one, and the zeros
    // behind it set the least number of exponent digits. # drops a digit that is not needed, even
    // the zero before the separator, so 0.5 becomes ",5". Quoted text is copied as it stands.
    // -0.004 to two decimals is shown without a minus.
    struct
    {
        Extended Value;
        const char* Picture;
        const char* Expected;
    } const cases[] = {
        {12345, "0.000E+0000", "1,235E+0004"},
        {0.00012345L, "0.000E+0000", "1,235E-0004"},
        {0, "0.000E+0000", "0,000E+0000"},
        {500, "0.0E-0", "5,0E2"},
        {0.05L, "0.0E-0", "5,0E-2"},
        {-1234567.891L, "#,##0.00", "-1.234.567,89"},
        {1234567.891L, "0.##", "1234567,89"},
        {0.5L, "#.##", ",5"},
        {12.5L, "0'%'", "13%"},
        {-0.004L, "0.00", "0,00"},
        {7, "\"p = \"00", "p = 07"},
        {1.5L, "0.00 'bar'", "1,50 bar"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloatPicture(c.Value, S(c.Picture)), S(c.Expected)) << c.Picture;
}

TEST(NumFormat, TestRangeClampsToTheKind)
{
    EXPECT_EQ(TestRange(1E200L, nfScientific), 9.999999999999999E+99L);
    EXPECT_EQ(TestRange(-1E200L, nfScientific), -9.999999999999999E+99L);
    EXPECT_EQ(TestRange(1E20L, nfFloat), 9999999999999999.0L);
    // The integer limit is symmetric: the lower end is -2147483647 and not the -2147483648 a
    // 32-bit integer could hold.
    EXPECT_EQ(TestRange(-3E9L, nfInteger), -2147483647.0L);
    // Values inside the range pass unrounded, even for the integer kind; rounding is left to the
    // formatting.
    EXPECT_EQ(TestRange(12.5L, nfInteger), 12.5L);
}

TEST(NumFormat, SettersClampCoupleAndTellOnlyChanges)
{
    TDisplayNumFormat f;
    int changes = 0;
    f.OnChange = [&] { ++changes; };
    f.SetMaxDigits(4);
    // 25 is first cut to 20, then the maximum of 4 is raised to meet it. Both happen in one call
    // and give one notice.
    f.SetMinDigits(25);
    EXPECT_EQ(f.MinDigits(), 20);
    EXPECT_EQ(f.MaxDigits(), 20) << "raised to the minimum";
    f.SetMaxDigits(3);
    EXPECT_EQ(f.MinDigits(), 3) << "lowered to the maximum";
    f.SetSignificantDigits(8);
    // Significant digits push the maximum up in the same way, from 3 to 8.
    EXPECT_EQ(f.MaxDigits(), 8);
    f.SetMaxPosFloatDigits(-4);
    EXPECT_EQ(f.MaxPosFloatDigits(), 0);
    // Five calls, five notices: a value that is moved along with another does not report on its
    // own.
    EXPECT_EQ(changes, 5);
    f.SetSignificantDigits(8);
    f.SetExpStep(3);
    // 2 is not an accepted step, so the call leaves the 3 in place and stays silent.
    f.SetExpStep(2);
    EXPECT_EQ(changes, 5) << "no change, no notice";
    f.SetExpStep(1);
    EXPECT_EQ(f.ExpStep(), 1);
    f.SetThousandSeparator(true);
    EXPECT_EQ(changes, 7);
    EXPECT_FALSE(TEditNumFormat().ThousandSeparator());
}

TEST(NumFormat, ValidityOfPartialInput)
{
    // The checks widen from left to right: what one column accepts, the next accepts too. Text
    // that could still become a number counts as valid, such as "", "-" or "E", since a user types
    // it character by character. Point and comma both serve as decimal separator, but one of them
    // once. An exponent may have two digits, so 1E99 passes and 1E100 does not.
    struct
    {
        const char* Text;
        bool UInt, Int, Float, EFloat;
    } const cases[] = {
        {"", true, true, true, true},          {"12", true, true, true, true},
        {"-", false, true, true, true},        {"+12", false, true, true, true},
        {"1-", false, false, false, false},    {"12,", false, false, true, true},
        {"12.5", false, false, true, true},    {"12,5,", false, false, false, false},
        {"1.5,", false, false, false, false},  {"12,5E-7", false, false, false, true},
        {"12,5e", false, false, false, true},  {"1E99", false, false, false, true},
        {"1E-99", false, false, false, true},  {"1E100", false, false, false, false},
        {"1E+100", false, false, false, false}, {"1E+09", false, false, false, true},
        {"1 E 5", false, false, false, true},  {"1a", false, false, false, false},
        {"1E5E", false, false, false, false},  {"E", false, false, false, true},
    };
    for (const auto& c : cases) {
        const QString t = S(c.Text);
        EXPECT_EQ(IsValidUInt(t), c.UInt) << c.Text;
        EXPECT_EQ(IsValidInt(t), c.Int) << c.Text;
        EXPECT_EQ(IsValidFloat(t), c.Float) << c.Text;
        EXPECT_EQ(IsValidEFloat(t), c.EFloat) << c.Text;
    }
}

TEST(NumFormat, KeyPrediction)
{
    EXPECT_EQ(PredictKeyText(S("12,5"), 4, 0, u'E', false), S("12,5E"));
    // The key replaces the selection: two characters from position 1, "2,", give way to the 9.
    EXPECT_EQ(PredictKeyText(S("12,5"), 1, 2, u'9', false), S("195"));
    EXPECT_EQ(PredictKeyText(S("12,5"), 4, 0, QChar(), true), S("12,"));
    // Deleting takes the character before the cursor, here the E. The result is not checked, so
    // the prediction may be text that the validity functions refuse.
    EXPECT_EQ(PredictKeyText(S("1,5E-7"), 4, 0, QChar(), true), S("1,5-7"));
    // At position 0 nothing stands before the cursor and the text stays as it is.
    EXPECT_EQ(PredictKeyText(S("12"), 0, 0, QChar(), true), S("12"));
}

// The window's texts of the default display format (five significant digits, at least one decimal): only the
// zeros that are no digit of the value go.
TEST(NumFormat, WithoutPaddedZerosKeepsOnlyTheValuesDigits)
{
    // Digits is the number of significant digits the text was rounded to. In 41,695.0 the integer
    // part uses up all five, so the zero behind the separator is padding and goes together with
    // the separator. In 100.00 E3 with three digits both decimals go, but the exponent stays. The
    // separator is passed in, so no locale guard is needed.
    const struct
    {
        const char* Shown;
        int Digits;
        const char* Separator;
        const char* Paper;
    } cases[] = {
        {"41,695.0", 5, ".", "41,695"},      // 41,695.39: the zero stands for the 3
        {"41.695,0", 5, ",", "41.695"},
        {"-41,695.0", 5, ".", "-41,695"},
        {"103,770.0", 5, ".", "103,770"},    // a zero of the value's integer digits stays
        {"3,867.3", 5, ".", "3,867.3"},
        {"10.0", 5, ".", "10.0"},            // 10 to five digits is 10.000: the zero is the value's
        {"0.0", 5, ".", "0.0"},
        {"0.0012346", 5, ".", "0.0012346"},
        {"123.46 E-6", 5, ".", "123.46 E-6"},
        {"100.00 E3", 3, ".", "100 E3"},
        {"12,345", 5, ".", "12,345"},
        {"41,695.0", 0, ".", "41,695.0"},    // no rounding: every digit is the value's
        {"", 5, ".", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutPaddedZeros(QString::fromUtf8(c.Shown), c.Digits, QString::fromUtf8(c.Separator)),
                  QString::fromUtf8(c.Paper))
            << c.Shown;
}

TEST(NumFormat, MakeValidEFloat)
{
    TLocaleGuard guard = GermanLocale();
    EXPECT_EQ(MakeValidEFloat(S("-,5")), S("-0,5"));
    // The typed point comes out as the German comma, and the bare separator gets a digit behind
    // it.
    EXPECT_EQ(MakeValidEFloat(S("1.")), S("1,0"));
    EXPECT_EQ(MakeValidEFloat(S("2E")), S("2E0"));
    // The blank that the display format puts before the E is removed.
    EXPECT_EQ(MakeValidEFloat(S("1,2346 E6")), S("1,2346E6"));
    EXPECT_EQ(MakeValidEFloat(S("")), S("0"));
}
