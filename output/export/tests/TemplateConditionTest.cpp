/*
 * Evaluates condition texts against a small document built in memory and compares the truth value
 * and the recorded error with fixed expectations. The fixture class is both the document and the
 * condition source: ParseCondition gets the file and the loop position from it and writes its
 * error into it. One fixture serves several evaluations in a row, so a test reads the error before
 * the next Eval. Texts with decimals depend on the locale, which those tests set before
 * evaluating.
 */
#include "output/export/TemplateCondition.h"

#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tests/LocaleGuard.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// A document with the parameters and the additional-data field the cases read.
class TConditionDocument : public ITemplateConditionSource
{
public:
    TConditionDocument()
    {
        Param("A", "SwitchIndex", "1");
        Param("B", "SwitchIndex", "2");
        Param("Z", "SwitchIndex", "0");
        Param("X", "DisplayText", "ABC");
        Param("X", "Text", " ");
        Param("Y", "Text", "12,5");
        TLumBinaryTag* items = FFile.CalculationTag()->TagByPath(QStringLiteral("AdditionalDatas.Items"),
                                                                 QLatin1Char('.'), true, false);
        TLumBinaryTag* field = items->AddTag(QStringLiteral("Order"));
        FFile.AddExtendedAttr(field, QStringLiteral("Data"), 42);
        FFile.SetFileName(QStringLiteral("/data/calc/valve.MCV"));
    }
    void Param(const char* name, const char* attr, const char* value)
    {
        // Looks the tag up first, so the two calls for X put DisplayText and Text on one tag
        // instead of making a second X.
        TLumBinaryTag* tag = FFile.ParameterTag(QLatin1String(name));
        if (!tag) tag = FFile.ItemsTag()->AddTag(QLatin1String(name));
        FFile.AddAnsiStrAttr(tag, QLatin1String(attr), QLatin1String(value));
    }
    TMxFile* ConditionDocument() override { return &FFile; }
    bool InnermostLoopPosition(int& position) override
    {
        // The position is written even when the result is false. The default of -1 means no loop,
        // which is why "odd" is false in the case table, while 0 already counts as inside a loop.
        position = LoopPos;
        return LoopPos >= 0;
    }
    bool Eval(const QString& text) { return ParseCondition(text, *this, Error); }
    TMxFile FFile;
    int LoopPos = -1;
    TConditionError Error;
};

struct TCase
{
    const char* Text;
    bool Expected;
};

void Check(TConditionDocument& doc, const TCase* begin, const TCase* end)
{
    for (const TCase* c = begin; c != end; ++c)
        EXPECT_EQ(doc.Eval(QString::fromUtf8(c->Text)), c->Expected)
            << c->Text << " -> " << doc.Error.Text.toStdString();
}

TEST(TemplateCondition, CasesOverAFixtureDocument)
{
    auto locale = EnglishLocale();
    TConditionDocument doc;
    // A numeric result is rounded to a whole number and is true when that is not zero: 0.4 gives
    // 0, 1.5 gives 2. "and" is logical, not bitwise, since 1 and 2 share no bit and still give
    // true. The plus needs blanks around it, so "1+2" does not add up to 3. HasValue(X) is 0
    // because X's Text is a single blank, although its DisplayText is filled.
    const TCase cases[] = {
        {"Param(Z, SwitchIndex) = 0", true},
        {"Param(A, SwitchIndex) = 0", false},
        {"\"abc\" = Param(X, DisplayText)", true},
        {"Param(X, DisplayText) = \"abd\"", false},
        {"1 + 2 = 3", true},
        {"1+2 = 3", false},
        {"1.1 + 2.2 = 3.3", true},
        {"\"B\" > \"a\"", true},
        {"\"a\" >= \"A\"", true},
        {"2", true},
        {"0", false},
        {"256", true},
        {"0.4", false},
        {"0.5", false}, // halves round to even
        {"1.5", true},
        {"Param(A, SwitchIndex) and Param(B, SwitchIndex)", true},
        {"Param(A, SwitchIndex) and Param(Z, SwitchIndex)", false},
        {"Param(Z, SwitchIndex) or Param(B, SwitchIndex)", true},
        {"not Param(Z, SwitchIndex)", true},
        {"Sgn(0) = 0", true},
        {"Sgn(-3) = -1", true},
        {"(1 = 1", true},
        // By hand: powers bind from the left, Round halves to even and to significant digits.
        {"2 ^ 3 ^ 2 = 64", true},
        {"Round(2.5) = 2", true},
        {"Round(3.5) = 4", true},
        {"Round(1234.5678, 2) = 1200", true},
        {"Root(27, 3) = 3", true},
        {"Sqrt(2) * Sqrt(2) = 2", true},
        {"Ln(Exp(1)) = 1", true},
        {"Log(1000) = 3", true},
        {"Int(-2.7) = -2", true},
        {"-Abs(-4) = -4", true},
        {"Cube(2) + Sqr(3) = 17", true},
        {"\"ab\" + \"cd\" = \"ab+cd\"", true},
        // Faults end the evaluation: the condition is false, "not" included.
        {"not (1 / 0 = 1)", false},
        {"not (Ln(-1) = 0)", false},
        {"not (ArcSin(2) = 0)", false},
        {"not (Param(Missing, SwitchIndex) = 1)", false},
        {"\"abc\"", false},
        {"odd", false},
        // Data operands: additional data stores "Data"; hasvalue looks at "Text".
        {"AddParam(Order) = 42", true},
        {"HasValue(Y) = 1", true},
        {"HasValue(X) = 0", true},
        {"HasValue(Missing) = 0", true},
        {"FileName = \"valve.MCV\"", true},
        {"FilePath = \"/data/calc/\"", true},
        {"FullFileName = \"/data/calc/valve.MCV\"", true},
        // A right side that is not evaluated is still read, so a bracket closes where it stands.
        {"(1 = 1 or 2 = 2) and 0 = 1", false},
        {"(0 = 1 and 1 / 0 = 1) or 1 = 1", true},
        {"1 = 1 or 1 / 0 = 1", true},
    };
    Check(doc, std::begin(cases), std::end(cases));
}

TEST(TemplateCondition, ANumberReadsInTheLocalesSeparator)
{
    {
        auto locale = GermanLocale();
        TConditionDocument doc;
        EXPECT_TRUE(doc.Eval(QStringLiteral("1,1 + 2,2 = 3,3")));
        // Y holds the text "12,5", a number with the German separator, so the product is 25.
        EXPECT_TRUE(doc.Eval(QStringLiteral("Param(Y, Text) * 2 = 25")));
        EXPECT_FALSE(doc.Eval(QStringLiteral("1.1 + 2.2 = 3.3"))); // "1.1" is no number here: texts joined
    }
    auto locale = EnglishLocale();
    TConditionDocument doc;
    EXPECT_TRUE(doc.Eval(QStringLiteral("1.1 + 2.2 = 3.3")));
    EXPECT_FALSE(doc.Eval(QStringLiteral("1,1 + 2,2 = 3,3")));
}

TEST(TemplateCondition, AMissingBracketIsRecordedAndTheValueStands)
{
    TConditionDocument doc;
    EXPECT_TRUE(doc.Eval(QStringLiteral("(1 = 1 2")));
    EXPECT_EQ(doc.Error.Text, QStringLiteral("\")\" erwartet."));
    // Counted from 1: in "(1 = 1 2" the 2 is character 8 and stands where the bracket was
    // expected.
    EXPECT_EQ(doc.Error.Position, 8);
    // After the error no further level is entered: the "or" side stays false.
    EXPECT_FALSE(doc.Eval(QStringLiteral("(0 = 1 2) or 1 = 1")));
    // The same fixture has just recorded an error, so this shows that a new evaluation clears it.
    EXPECT_TRUE(doc.Eval(QStringLiteral("1 = 1")));
    EXPECT_TRUE(doc.Error.Empty());
}

TEST(TemplateCondition, EvenAndOddFollowTheInnermostLoop)
{
    TConditionDocument doc;
    // Positions count from 0, so the first pass of a loop is even.
    doc.LoopPos = 0;
    EXPECT_TRUE(doc.Eval(QStringLiteral("even")));
    EXPECT_FALSE(doc.Eval(QStringLiteral("odd")));
    doc.LoopPos = 1;
    EXPECT_TRUE(doc.Eval(QStringLiteral("odd")));
    EXPECT_FALSE(doc.Eval(QStringLiteral("even")));
}

TEST(TemplateCondition, DeepNestingIsFalseAndRecorded)
{
    TConditionDocument doc;
    // Nesting of 200 brackets has to be accepted, so a depth limit may not go below that.
    const QString ok = QString(200, u'(') + QStringLiteral("1 = 1") + QString(200, u')');
    EXPECT_TRUE(doc.Eval(ok));
    // A 1 behind a few unclosed brackets would be true, as "(1 = 1" is, so false comes from the
    // depth here. Sin(0) is 0 and false at any depth, so for the second text the result alone
    // would not show the refusal.
    for (const QString& deep :
         {QString(100000, u'(') + QStringLiteral("1"), QStringLiteral("Sin(").repeated(300) + u'0'}) {
        EXPECT_FALSE(doc.Eval(deep));
        EXPECT_FALSE(doc.Error.Empty());
    }
}

} // namespace
