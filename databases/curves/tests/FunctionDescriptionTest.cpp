/*
 * Checks curve descriptions in both directions, from argument to value and back, and then their
 * copying, defaults and stored coefficients. A small subclass sets the inherited fields directly,
 * so no database is needed. The tables of cases run through CurveValue and InvCurveValue and
 * compare the returned number together with the flag passed by reference. NA means "no value" and
 * is compared exactly, never with a tolerance.
 */
#include "databases/curves/FunctionDescription.h"
#include "databases/curves/DBCurve.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A curve set by hand, as a description holds it after loading.
struct TCurve : tCustomFunctionDescription
{
    // Every curve built here has the property id 7, which the Assign test relies on. Coefficients
    // left out of k keep the 0 of a new description, so {1, 2, 3} with type 1 means 1 + 2x + 3x^2.
    TCurve(int type, std::initializer_list<Extended> k, Extended tmin, Extended tmax, bool ylog = false,
           bool valid = true)
        : tCustomFunctionDescription(7)
    {
        fFunctionType = static_cast<teFunctionType>(type);
        std::size_t i = 0;
        for (Extended v : k) fk[i++] = v;
        fTmin = tmin;
        fTmax = tmax;
        fYlog = ylog;
        fValid = valid;
    }
};

double D(Extended v)
{
    return static_cast<double>(v);
}

struct ValueCase
{
    const char* name;
    TCurve curve;
    Extended x;
    bool flagBefore;
    Extended expected; // NA: no value
    bool flagAfter;
};

// For 1 + 2x + 3x^2 the argument 2 gives 1 + 4 + 12 = 17 inside [0, 10]. With tmax 1 the same
// argument is moved to 1, gives 1 + 2 + 3 = 6 and raises the flag. The Ylog row has the constant 2
// as exponent, hence 10^2 = 100.
TEST(FunctionDescription, CurveValueFollowsTheStoredRule)
{
    const ValueCase cases[] = {
        // An invalid curve answers nothing and leaves the flag alone, whichever it was.
        {"invalid, flag set before", TCurve(1, {1, 1}, 0, 1, false, false), 0.5L, true, NA, true},
        {"invalid, flag clear before", TCurve(1, {1, 1}, 0, 1, false, false), 0.5L, false, NA, false},
        {"inside the range clears the flag", TCurve(1, {1, 2, 3}, 0, 10), 2, true, 17, false},
        {"above tmax: value at tmax", TCurve(1, {1, 2, 3}, 0, 1), 2, false, 6, true},
        {"below tmin: value at tmin", TCurve(1, {1, 2, 3}, 1, 5), 0, false, 6, true},
        {"null range ends are open", TCurve(1, {0, 0, 1}, NA, NA), -30, true, 900, false},
        {"Ylog: 10 to the formula", TCurve(2, {2}, NA, NA, true), 1, false, 100, false},
        {"no function", TCurve(0, {1}, NA, NA), 1, false, NA, false},
        {"type 6 has no formula", TCurve(6, {1}, NA, NA), 1, false, NA, false},
        {"power of a negative base", TCurve(5, {1, 0.5L}, NA, NA), -4, false, NA, false},
        {"argument of exactly NA", TCurve(1, {1}, 0, 1), NA, true, NA, true},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool flag = c.flagBefore;
        const Extended v = c.curve.CurveValue(c.x, flag);
        // The tolerance is relative, 1.7e-12 for the expected 17. It would shrink to nothing for
        // an expected 0, so a row with that result needs an absolute bound.
        if (c.expected == NA)
            EXPECT_EQ(v, NA);
        else
            EXPECT_NEAR(D(v), D(c.expected), 1e-13 * std::fabs(D(c.expected)));
        EXPECT_EQ(flag, c.flagAfter);
    }
}

TEST(FunctionDescription, PolynomialCoefficientsAreRoundedTo64BitFirst)
{
    // 0.1 has no exact binary form: the polynomial reads the nearest double, the exponential the
    // extended value itself (with K1 = 0 the value is K0).
    bool flag = false;
    EXPECT_EQ(TCurve(1, {0.1L}, NA, NA).CurveValue(3, flag),
              static_cast<Extended>(static_cast<double>(0.1L)));
    // Holds only where Extended is wider than double. Without this difference the two equality
    // checks around it could not tell the two paths apart.
    EXPECT_NE(static_cast<Extended>(static_cast<double>(0.1L)), 0.1L);
    EXPECT_EQ(TCurve(3, {0.1L, 0}, NA, NA).CurveValue(3, flag), 0.1L);
}

// The expected values keep three significant digits: 0.123456 becomes 0.123 and 98765.4 becomes
// 98800. With limit set the result is also held between 0 and 1, so 1.04 gives 1 and -0.2 gives 0.
TEST(FunctionDescription, CurveValue75RoundsAndLimits)
{
    const struct
    {
        Extended k0;
        bool limit;
        Extended expected;
    } cases[] = {
        {1.04L, true, 1},           {-0.2L, true, 0},      {0.123456L, true, 0.123L}, {1.04L, false, 1.04L},
        {0.123456L, false, 0.123L}, {-0.2L, false, -0.2L}, {98765.4L, false, 98800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(D(c.k0));
        // Out of range on purpose: the flag of the inner evaluation is not passed on.
        const Extended v = TCurve(1, {c.k0}, 0, 1).CurveValue75(5, c.limit);
        EXPECT_NEAR(D(v), D(c.expected), 1e-15 * std::max(1.0, std::fabs(D(c.expected))));
    }
    // NA has to pass through rounding and limiting unchanged, whether it comes from an invalid
    // curve or from a type without a function.
    EXPECT_EQ(TCurve(1, {0.5L}, 0, 1, false, false).CurveValue75(0.5L, true), NA);
    EXPECT_EQ(TCurve(0, {0.5L}, 0, 1).CurveValue75(0.5L, true), NA);
}

struct InverseCase
{
    const char* name;
    TCurve curve;
    Extended y;
    Extended expected; // NA: no value
    bool flagAfter;    // the flag starts false
};

// Polynomials are solved within [tmin, tmax]; for this rising one, a Y on or beyond an end yields
// that end with the flag set. For Y = 0.75 the inverse is (sqrt(4) - 1) / 2 = 0.5.
TEST(FunctionDescription, InvCurveValue)
{
    // P(x) = x + x^2 on [0, 1] rises from 0 to 2; its inverse is (sqrt(1 + 4y) - 1) / 2.
    const auto inverse = [](Extended y) { return (std::sqrt(1 + 4 * y) - 1) / 2; };
    // Close to the end but not on it: the slope of P at 1 is 3, so the solution lies about 3.3e-7
    // below 1, and the tolerance of 1e-9 still tells it from the range end.
    const Extended justBelow = 2 - 1e-6L;
    const InverseCase cases[] = {
        {"exactly P(tmax)", TCurve(1, {0, 1, 1}, 0, 1), 2, 1, true},
        {"above P(tmax)", TCurve(1, {0, 1, 1}, 0, 1), 3, 1, true},
        {"exactly P(tmin)", TCurve(1, {0, 1, 1}, 0, 1), 0, 0, true},
        {"just below P(tmax) iterates", TCurve(1, {0, 1, 1}, 0, 1), justBelow, inverse(justBelow), false},
        {"inside", TCurve(1, {0, 1, 1}, 0, 1), 0.75L, 0.5L, false},
        {"second polynomial kind", TCurve(2, {0, 1, 1}, 0, 1), 0.75L, 0.5L, false},
        {"Ylog inverts the logarithm first", TCurve(1, {0, 1, 1}, 0, 1, true), std::pow(10.0L, 0.75L), 0.5L,
         false},
        {"NA tmax", TCurve(1, {0, 1, 1}, 0, NA), 0.75L, NA, false},
        {"NA tmin", TCurve(1, {0, 1, 1}, NA, 1), 0.75L, NA, false},
        {"Ylog with Y = 0", TCurve(1, {0, 1, 1}, 0, 1, true), 0, NA, false},
        {"Ylog with Y < 0", TCurve(1, {0, 1, 1}, 0, 1, true), -1, NA, false},
        {"Y of exactly NA", TCurve(1, {0, 1, 1}, 0, 1), NA, NA, false},
        {"invalid curve", TCurve(1, {0, 1, 1}, 0, 1, false, false), 0.75L, NA, false},
        // 1 - x falls: P(tmax) = 0 lies below every Y of the range.
        {"falling polynomial gives a range end", TCurve(1, {1, -1}, 0, 1), 0.5L, 1, true},
        {"flat polynomial: no straight line to follow", TCurve(1, {0.5L}, 0, 1), 0.5L, 1, true},
        // Closed forms, no range check: 2 e^(x/2) = 2e at 2; 1 + 2 ln x at 3; 2 x^3 = 16 at 2.
        {"exponential", TCurve(3, {2, 0.5L}, 0, 1), 2 * std::exp(1.0L), 2, false},
        {"logarithmic", TCurve(4, {1, 2}, 0, 1), 1 + 2 * std::log(3.0L), 3, false},
        {"power", TCurve(5, {2, 3}, 0, 1), 16, 2, false},
        {"exponential with K1 = 0", TCurve(3, {2, 0}, 0, 1), 4, NA, false},
        {"logarithm of a negative ratio", TCurve(3, {-2, 1}, 0, 1), 4, NA, false},
        {"no function", TCurve(0, {1, 1}, 0, 1), 0.5L, NA, false},
    };
    for (const InverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool flag = false;
        const Extended x = c.curve.InvCurveValue(c.y, flag);
        if (c.expected == NA)
            EXPECT_EQ(x, NA);
        else
            EXPECT_NEAR(D(x), D(c.expected), 1e-9 * std::max(1.0, std::fabs(D(c.expected))));
        EXPECT_EQ(flag, c.flagAfter);
    }
}

// A flag that is already true survives a successful inversion, while CurveValue clears it inside
// the range. Whoever reuses one flag for several inversions must reset it to judge a single call.
TEST(FunctionDescription, InversionNeverClearsTheFlag)
{
    bool flag = true;
    EXPECT_NEAR(D(TCurve(1, {0, 1, 1}, 0, 1).InvCurveValue(0.75L, flag)), 0.5, 1e-9);
    EXPECT_TRUE(flag);
}

TEST(FunctionDescription, InversionOfADegree9CharacteristicStopsAtTheWorkingPrecision)
{
    // An equal-percentage-like characteristic, 0.02 + 0.18 h + 0.8 h^9 on [0, 1], rising throughout.
    const TCurve c(1, {0.02L, 0.18L, 0, 0, 0, 0, 0, 0, 0, 0.8L}, 0, 1);
    for (Extended h : {0.05L, 0.3L, 0.6L, 0.9L, 0.99L}) {
        SCOPED_TRACE(D(h));
        // Computed apart from the class, so that an error in its polynomial evaluation cannot
        // cancel out in the inversion.
        const Extended y = 0.02L + 0.18L * h + 0.8L * std::pow(h, 9.0L);
        bool flag = false;
        const Extended x = c.InvCurveValue(y, flag);
        ASSERT_NE(x, NA);
        EXPECT_FALSE(flag);
        // Y agrees to 11 digits; the slope of at most 7.4 keeps x within a few units of 1e-11.
        EXPECT_NEAR(D(x), D(h), 1e-9);
        EXPECT_LT(c.LastInversionSteps(), 10000);
    }
    // The tolerance above was derived from this number of digits; if it changes, the 1e-9 has to
    // be worked out anew.
    EXPECT_EQ(cDigits(), 11);
}

// Each value of the source differs from what the target starts with, and the coefficients 1 to 10
// differ from one another, so a field left out or two swapped ones would show.
TEST(FunctionDescription, AssignCopiesEveryCurveValue)
{
    TCurve source(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -1, 2, true);
    tCustomFunctionDescription target(3);
    target.Assign(&source);
    EXPECT_TRUE(target.Valid());
    EXPECT_EQ(target.PropertyId(), 7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(target.K(i), i + 1);
    EXPECT_TRUE(target.Ylog());
    EXPECT_EQ(target.Tmin(), -1);
    EXPECT_EQ(target.Tmax(), 2);
    EXPECT_EQ(target.FunctionType(), 4);
    target.Assign(nullptr);
    EXPECT_EQ(target.FunctionType(), 4);
    // An invalid source makes the target invalid.
    target.Assign(std::make_unique<TCurve>(1, std::initializer_list<Extended>{1}, 0, 1, false, false).get());
    EXPECT_FALSE(target.Valid());
}

TEST(FunctionDescription, NewCurveIsEmptyAndTheBaseHasNoDatabase)
{
    tCustomFunctionDescription c(5);
    EXPECT_EQ(c.PropertyId(), 5);
    EXPECT_FALSE(c.Valid());
    EXPECT_EQ(c.Tmax(), 0);
    EXPECT_EQ(c.Tmin(), 0);
    EXPECT_EQ(c.FunctionType(), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.K(i), 0);
    try {
        // The base class must throw here. FAIL returns from the test instead of throwing, so the
        // handler below does not swallow it.
        c.Load(1);
        FAIL() << "no exception";
    } catch (const EAbstractError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Abstrakter Fehler: tCustomFunctionDescription.Load"));
    }
}

TEST(FunctionDescription, PolynomTags)
{
    TMxFile file;
    TLumBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("Poly"));
    // 1/3 has no finite binary form and NA is a marker value; the exact comparison after reloading
    // shows that both survive storage unchanged.
    const tPolynom poly{0.5L, -1, 2, 1.0L / 3, 4, 5, 6, 7.25L, 8, NA};
    SavePolynomToTag(file, tag, poly);
    ASSERT_EQ(tag->Attributes().Count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(tag->AttributeExists(QStringLiteral("Coefficient%1").arg(i))) << i;

    TMxFile back;
    back.LoadFromBytes(file.SaveToBytes());
    TLumBinaryTag* read = back.ItemsTag()->FindFirstTag(QStringLiteral("Poly"));
    ASSERT_TRUE(read);
    tPolynom loaded{};
    LoadPolynomFromTag(back, read, loaded);
    EXPECT_EQ(loaded, poly);

    // A tag without the attribute of index 7 reads that coefficient as 0.
    TLumBinaryTag* partial = file.ItemsTag()->AddTag(QStringLiteral("Partial"));
    for (int i = 0; i < 10; ++i)
        if (i != 7) file.AddExtendedAttr(partial, QStringLiteral("Coefficient%1").arg(i), i + 1);
    tPolynom p;
    // Starting from 99 tells a coefficient that was set to 0 from one that was left untouched.
    p.fill(99);
    LoadPolynomFromTag(file, partial, p);
    EXPECT_EQ(p, (tPolynom{1, 2, 3, 4, 5, 6, 7, 0, 9, 10}));
}

} // namespace
