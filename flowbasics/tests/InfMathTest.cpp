/*
 * Checks how InfMath builds and recognises the infinities and NaN, and how it turns Extended
 * values into text and back. Number text depends on the default QLocale, which the whole process
 * shares, so tests that expect a separator install their locale through a scope guard first. The
 * special values are written as German words, while NA passes through as an ordinary finite
 * number.
 */
#include "flowbasics/InfMath.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

using namespace InfMath;

class TLocaleGuard
{
public:
    // A default-constructed QLocale copies the current default, so it must be taken here, before
    // the body replaces that default.
    explicit TLocaleGuard(const QLocale& locale) : FPrevious(QLocale()) { QLocale::setDefault(locale); }
    ~TLocaleGuard() { QLocale::setDefault(FPrevious); }

private:
    QLocale FPrevious;
};

TEST(InfMath, ConstantsHaveTheirBitPatterns)
{
    // Ten bytes hold the 80-bit value: eight of mantissa, then exponent and sign. The rest of an
    // Extended's storage is padding and must not be compared.
    unsigned char bytes[10];
    const Extended nan = NaNValue();
    std::memcpy(bytes, &nan, 10);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], 0xFF);
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_EQ(bytes[9], 0x7F);
    EXPECT_EQ(Infinity(), std::numeric_limits<Extended>::infinity());
}

TEST(InfMath, IsInfAndIsNanByBitPattern)
{
    EXPECT_TRUE(IsInf(Infinity()));
    EXPECT_TRUE(IsInf(-Infinity()));
    EXPECT_FALSE(IsNan(Infinity()));
    EXPECT_TRUE(IsNan(NaNValue()));
    EXPECT_TRUE(IsNan(std::numeric_limits<Extended>::quiet_NaN()));
    // The sign bit does not matter for a NaN.
    EXPECT_TRUE(IsNan(-std::numeric_limits<Extended>::quiet_NaN()));
    EXPECT_FALSE(IsInf(NaNValue()));
    for (Extended x : {Extended(0), Extended(-1.5L), NA, std::numeric_limits<Extended>::max()}) {
        EXPECT_FALSE(IsInf(x));
        EXPECT_FALSE(IsNan(x));
    }
}

TEST(InfMath, WordsBothWays)
{
    EXPECT_EQ(FloatToStr(-Infinity()), QStringLiteral("-unendlich"));
    EXPECT_EQ(FloatToStr(Infinity()), QStringLiteral("unendlich"));
    EXPECT_EQ(FloatToStr(NaNValue()), QStringLiteral("undefiniert"));
    EXPECT_EQ(FloatToText(-Infinity(), ffFixed, 15, 2), QStringLiteral("-unendlich"));

    EXPECT_EQ(StrToFloat(QStringLiteral("UNENDLICH")), Infinity());
    // Reading ignores case, although writing gives lower case.
    EXPECT_EQ(StrToFloat(QStringLiteral("-Unendlich")), -Infinity());
    EXPECT_TRUE(IsNan(StrToFloat(QStringLiteral("Undefiniert"))));
    // Blanks are not trimmed, so a padded word is no number either.
    EXPECT_THROW(StrToFloat(QStringLiteral(" unendlich")), EMxException);
    EXPECT_THROW(StrToFloat(QStringLiteral("-")), EMxException);
    EXPECT_THROW(StrToFloat(QStringLiteral("--unendlich")), EMxException);
    // The conversion's own spellings of infinity are not taken.
    EXPECT_THROW(StrToFloat(QStringLiteral("inf")), EMxException);
    EXPECT_THROW(StrToFloat(QStringLiteral("abc")), EMxException);
    EXPECT_THROW(StrToFloat(QString()), EMxException);
}

TEST(InfMath, KeysOfEqualValuesAreEqualAndReadBack)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        TLocaleGuard guard(locale);
        const QChar dp = locale.decimalPoint().at(0);
        EXPECT_EQ(FloatToStr(1.5L), QStringLiteral("1") + dp + QStringLiteral("5"));
        EXPECT_EQ(FloatToStr(-0.0001L), QStringLiteral("-0") + dp + QStringLiteral("0001"));
        EXPECT_EQ(FloatToStr(0.00001L), QStringLiteral("1E-5"));
        EXPECT_EQ(FloatToStr(123456789012345.0L), QStringLiteral("123456789012345"));
        // Sixteen digits exceed the 15 significant ones kept, so the text turns to exponent form
        // and ...3456 rounds to ...346E15.
        EXPECT_EQ(FloatToStr(1234567890123456.0L), QStringLiteral("1") + dp + QStringLiteral("23456789012346E15"));
        EXPECT_EQ(FloatToStr(0), QStringLiteral("0"));
        // NA is an ordinary number here.
        EXPECT_EQ(FloatToStr(NA), QStringLiteral("1E4000"));
        for (Extended x : {Extended(1) / 3, Extended(-2.718281828459045L), Extended(6.02214076e23L), NA}) {
            const QString key = FloatToStr(x);
            // One third loses digits at 15 places, so the value read back may differ from x; what
            // must hold is that it gives the same key again.
            EXPECT_EQ(FloatToStr(StrToFloat(key)), key);
            EXPECT_EQ(StrToFloat(key), StrToFloat(FloatToStr(StrToFloat(key))));
        }
        // Only the locale's separator counts as a decimal point.
        const QString other = dp == QChar('.') ? QStringLiteral("1,5") : QStringLiteral("1.5");
        EXPECT_THROW(StrToFloat(other), EMxException);
    }
}

TEST(InfMath, OtherFormats)
{
    TLocaleGuard guard(QLocale::c());
    EXPECT_EQ(FloatToText(1234.5678L, ffFixed, 15, 2), QStringLiteral("1234.57"));
    // The value rounds to zero at two decimals, and the minus sign goes with it.
    EXPECT_EQ(FloatToText(-0.004L, ffFixed, 15, 2), QStringLiteral("0.00"));
    EXPECT_EQ(FloatToText(1234567.891L, ffNumber, 15, 1), QStringLiteral("1,234,567.9"));
    // Here 4 counts significant digits and 2 is the least number of exponent digits, hence E+03;
    // with 0 below, the exponent is not padded.
    EXPECT_EQ(FloatToText(1234.5678L, ffExponent, 4, 2), QStringLiteral("1.235E+03"));
    EXPECT_EQ(FloatToText(-0.00012L, ffExponent, 3, 0), QStringLiteral("-1.20E-4"));
}

} // namespace
