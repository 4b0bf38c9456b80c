#include "foundation/numbers/FloatDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

namespace {

// The references read and write numbers in the C locale, whatever the process's locale is.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// The C library's digits of the exact value (60 after the first), rounded to 18 halves away from zero.
TFloatDecimal ReferenceDigits(Extended magnitude)
{
    char buf[128];
    const locale_t old = uselocale(CLocale());
    std::snprintf(buf, sizeof buf, "%.60Le", magnitude);
    uselocale(old);
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    int exponent = std::atoi(p + 1) + 1;
    const bool up = digits[18] >= '5';
    digits.resize(18);
    if (up) {
        int i = 17;
        while (i >= 0 && digits[std::size_t(i)] == '9') digits[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++digits[std::size_t(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    while (digits.back() == '0') digits.pop_back();
    TFloatDecimal d;
    d.kind = TFloatDecimal::fdNumber;
    d.Digits = digits;
    d.Exponent = exponent;
    return d;
}

Extended RandomValue(std::mt19937_64& random, int lowestPower, int highestPower)
{
    const std::uint64_t mantissa = random() | (std::uint64_t(1) << 63);
    const int power = std::uniform_int_distribution<int>(lowestPower, highestPower)(random);
    return std::ldexp(static_cast<Extended>(mantissa), power - 63);
}

TEST(FloatDecimal, EighteenDigitsAreTheExactValueRoundedHalvesUp)
{
    std::mt19937_64 random(157);
    // Engineering magnitudes, the ends of the 128-bit range and far beyond it on both sides.
    const int ranges[][2] = {{-70, 70}, {-64, -58}, {120, 130}, {-4000, -200}, {200, 4000}};
    for (const auto& r : ranges) {
        for (int i = 0; i < 20000; ++i) {
            const Extended v = RandomValue(random, r[0], r[1]);
            const TFloatDecimal expected = ReferenceDigits(v);
            const TFloatDecimal got = ExtendedToDecimal(-v);
            ASSERT_EQ(got.Digits, expected.Digits) << double(v);
            ASSERT_EQ(got.Exponent, expected.Exponent) << double(v);
            ASSERT_TRUE(got.Negative);
        }
    }
}

TEST(FloatDecimal, ValuesAtAHalfAndOnTheDecimalCarry)
{
    struct TCase
    {
        Extended value;
        const char* digits;
        int exponent;
    } const cases[] = {
        // 19 exact digits ending in 5: the half goes up.
        {1234567890123456785.0L, "123456789012345679", 19},
        {1234567890123456784.0L, "123456789012345678", 19},
        // 19 nines carry into a new digit.
        {9999999999999999999.0L, "1", 20},
        {0.5L, "5", 0},
        {0.046875L, "46875", -1},
        {1.0L, "1", 1},
        {std::ldexp(1.0L, 63), "922337203685477581", 19},
        {std::ldexp(1.0L, -61), "433680868994201774", -18},
    };
    for (const TCase& c : cases) {
        const TFloatDecimal d = ExtendedToDecimal(c.value);
        EXPECT_EQ(d.Digits, c.digits) << double(c.value);
        EXPECT_EQ(d.Exponent, c.exponent) << double(c.value);
    }
}

TEST(FloatDecimal, GeneralTextOfFifteenDigits)
{
    struct TCase
    {
        Extended value;
        QChar point;
        const char* text;
    } const cases[] = {
        {0.001L, u'.', "0.001"},
        {0.0001L, u'.', "0.0001"},
        {0.00001L, u'.', "1E-5"},
        {123456.0L, u'.', "123456"},
        {1E14L, u'.', "100000000000000"},
        {1E15L, u'.', "1E15"},
        {-2.5L, u',', "-2,5"},
        {1.0L / 3, u'.', "0.333333333333333"},
        {-2.0L / 3 * 1E20L, u'.', "-6.66666666666667E19"},
        {0.0L, u'.', "0"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FloatToStrGeneral(c.value, 15, c.point), QString::fromLatin1(c.text)) << c.text;
}

TEST(FloatDecimal, ParsedTextsAreTheCLibrarysCorrectlyRoundedValues)
{
    std::mt19937_64 random(13);
    char text[96];
    for (int i = 0; i < 50000; ++i) {
        // Up to 21 digits with a point somewhere and an exponent from -40 to 40: short decimals and others.
        const int digits = std::uniform_int_distribution<int>(1, 21)(random);
        int k = 0;
        if (random() % 2) text[k++] = '-';
        const int pointAt = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == pointAt) text[k++] = '.';
            text[k++] = char('0' + random() % 10);
        }
        if (random() % 2) k += std::snprintf(text + k, sizeof text - std::size_t(k), "E%d", int(random() % 81) - 40);
        text[k] = 0;
        Extended got = 0;
        ASSERT_TRUE(ParseExtendedC(text, got)) << text;
        const Extended expected = strtold_l(text, nullptr, CLocale());
        ASSERT_EQ(std::memcmp(&got, &expected, 10), 0) << text;
    }
}

TEST(FloatDecimal, TextsThatAreNoNumber)
{
    for (const char* t : {"", "-", ".", "1e", "1e+", "1.2.3", "--1", "++1", "1x", "e5", "0x10"}) {
        Extended v = 0;
        EXPECT_FALSE(ParseExtendedC(t, v)) << t;
    }
    Extended v = 0;
    ASSERT_TRUE(ParseExtendedC("+1.5E+2", v));
    EXPECT_EQ(v, 150.0L);
    ASSERT_TRUE(ParseExtendedC("-0", v));
    EXPECT_TRUE(std::signbit(v));
}

} // namespace
