// The calculator's engine: keys, precedence, functions, limits and the error state, named memories, formulas and
// the recorder. Expected values are worked by hand.

#include "app/calculator/CalculatorEngine.h"
#include "app/calculator/CalculatorFormula.h"
#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Keys by caption, separated by blanks; the engine uses "." as its separator here.
void Keys(TCalculatorEngine& e, const char* Sequence)
{
    // Every digit is a key of its own, so 30 is written "3 0", while "x^y" or "Min" is one key.
    // The captions are read as UTF-8 because the sign key is not an ASCII character.
    for (const QString& key : QString::fromUtf8(Sequence).split(u' ', Qt::SkipEmptyParts))
        e.Command(key);
}

TCalculatorEngine Engine(TEDEGMode Mode = dmRAD)
{
    // Separator and angle mode are set explicitly, so the cases do not depend on the engine's
    // defaults.
    TCalculatorEngine e;
    e.SetDecimalSeparator(u'.');
    e.SetDEGMode(Mode);
    return e;
}

void ExpectValue(const TCalculatorEngine& e, double Expected)
{
    // ASSERT leaves only this helper, not the calling test, and needs a function that returns
    // void. Reading the display text into the message shows what the engine had instead of a
    // number.
    ASSERT_NE(e.GetInputMode(), imError) << e.DisplayText().toStdString();
    // The tolerance is absolute up to 1 and relative above it: 1e-15 for 0.5, but 1e-10 for
    // 100000.
    EXPECT_NEAR(static_cast<double>(e.GetValue()), Expected, 1e-15 * std::max(1.0, std::fabs(Expected)));
}

// One key sequence, run on an engine of its own, with the state expected after its last key.
struct TKeyCase
{
    const char* Keys;
    TEDEGMode Mode;
    double Value;      // NAN: the display shows "ERROR"
    const char* Level; // the parenthesis level afterwards, or nullptr
};

TEST(CalculatorEngine, KeySequences)
{
    // Powers chain from the left: 2 x^y 3 x^y 2 is 8 squared, 64, not 2 to the 9th. An operator
    // without a second operand takes the shown number twice, a second operator replaces the first,
    // and "=" closes open parentheses. In "5 ( 3 )" the 5 is dropped. Halves round to the even
    // number, so 2.5 gives 2 and 3.5 gives 4, while int cuts -2.7 to -2. An error stays through
    // further keys until CA, and the memory outlives CA.
    const TKeyCase cases[] = {
        {"2 + 3 * 4 =", dmRAD, 14, "(0)"},
        {"( 2 + 3 ) * 4 =", dmRAD, 20, "(0)"},
        {"2 x^y 3 x^y 2 =", dmRAD, 64, nullptr},
        {"2 + =", dmRAD, 4, nullptr},
        {"3 * =", dmRAD, 9, nullptr},
        {"2 + * 3 =", dmRAD, 6, nullptr},
        {"5 ( 3 ) =", dmRAD, 3, "(0)"},
        {"2 * ( 3 + 4 =", dmRAD, 14, "(0)"},
        {"2 + 3 )", dmRAD, 5, "(0)"},
        {"( ( CA", dmRAD, 0, "(0)"},
        {"2 * 3 +", dmRAD, 6, nullptr},
        {"2 + 3 * + 4 =", dmRAD, 9, nullptr},
        {"1 / 0 =", dmRAD, NAN, nullptr},
        {"1 / 0 = 5 + 2 =", dmRAD, NAN, nullptr},
        {"1 / 0 = CA 7", dmRAD, 7, nullptr},
        {"3 0 sin", dmDEG, 0.5, nullptr},
        {"1 0 0 sin", dmGRAD, 1, nullptr},
        {"1 atn", dmDEG, 45, nullptr},
        {"2 . 5 round", dmRAD, 2, nullptr},
        {"3 . 5 round", dmRAD, 4, nullptr},
        {"2 . 7 \u00B1 int", dmRAD, -2, nullptr},
        {"8 \u00B1 crt", dmRAD, NAN, nullptr},
        {"8 \u00B1 x^3", dmRAD, -512, nullptr},
        {"1 EXP 9 9 * 1 0 =", dmRAD, NAN, nullptr},
        {"4 sqrt 1/x", dmRAD, 0.5, nullptr},
        {"1 \u00B1 ln", dmRAD, NAN, nullptr},
        {"2 root 2 =", dmRAD, std::sqrt(2.0), nullptr},
        {"Pi", dmRAD, 3.14159265358979323846, nullptr},
        {"5 Min CA MR + MR =", dmRAD, 10, nullptr},
        // Whole powers by squaring: a huge exponent is an overflow at once, or 0.
        {"2 x^y 1 EXP 1 5 =", dmRAD, NAN, nullptr},
        {". 5 x^y 1 EXP 1 5 =", dmRAD, 0, nullptr},
        {"2 \u00B1 x^y 3 =", dmRAD, -8, nullptr},
        {"0 x^y 2 \u00B1 =", dmRAD, NAN, nullptr},
        {"2 \u00B1 x^y . 5 =", dmRAD, NAN, nullptr},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        // A new engine for each case, since an error or a filled memory would carry over to the
        // next one.
        TCalculatorEngine e = Engine(c.Mode);
        Keys(e, c.Keys);
        // NAN is unequal even to itself, so it has to be asked for with isnan.
        if (std::isnan(c.Value)) {
            EXPECT_EQ(e.GetInputMode(), imError);
            EXPECT_EQ(e.DisplayText(), QStringLiteral("ERROR"));
            EXPECT_TRUE(e.ExponentText().isEmpty());
        } else {
            ExpectValue(e, c.Value);
        }
        if (c.Level) {
            EXPECT_EQ(e.ChainLevelText(), QString::fromLatin1(c.Level));
        }
    }
}

TEST(CalculatorEngine, ReplacedOperatorKeepsTheRegister)
{
    TCalculatorEngine e = Engine();
    // The "*" takes the place of the waiting "+". Were both kept, an operator would be left over
    // after "=", which the index and the count of 0 rule out.
    Keys(e, "2 + * 3 =");
    EXPECT_EQ(e.RegisterIndex(), 0);
    EXPECT_EQ(e.PendingOperatorCount(), 0);
}

TEST(CalculatorEngine, NumberEntry)
{
    TCalculatorEngine e = Engine();
    Keys(e, "1 EXP 5");
    EXPECT_EQ(e.DisplayText(), QStringLiteral("1"));
    EXPECT_EQ(e.ExponentText(), QStringLiteral("05"));
    ExpectValue(e, 1e5);
    // While the exponent is being typed, the sign key turns its sign and not that of the mantissa:
    // 1e5 becomes 1e-5.
    Keys(e, "\u00B1");
    EXPECT_EQ(e.ExponentText(), QStringLiteral("-05"));
    ExpectValue(e, 1e-5);
    // Del takes the last digit of the exponent, moves a zero in from the left and keeps the sign;
    // ten to the power of -0 leaves the value 1.
    Keys(e, "Del");
    EXPECT_EQ(e.ExponentText(), QStringLiteral("-00"));
    ExpectValue(e, 1);

    // The fifteenth character of the mantissa is ignored.
    TCalculatorEngine f = Engine();
    // Fifteen digits are typed and fourteen stay, so fourteen times Del is enough to come back to
    // "0".
    Keys(f, "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5");
    EXPECT_EQ(f.DisplayText(), QStringLiteral("12345678901234"));
    Keys(f, "Del Del Del Del Del Del Del Del Del Del Del Del Del Del");
    EXPECT_EQ(f.DisplayText(), QStringLiteral("0"));
    // The sign set on the 0 survives Del and goes with the next digit.
    Keys(f, "\u00B1 Del 7");
    EXPECT_EQ(f.DisplayText(), QStringLiteral("-7"));
}

TEST(CalculatorEngine, DisplayFormatsAndLimits)
{
    TCalculatorEngine e = Engine();
    e.SetValue(1234.56789);
    EXPECT_EQ(e.DisplayText(), QStringLiteral("1234.56789"));
    e.SetNumberFormat(nfFixed);
    EXPECT_EQ(e.DisplayText(), QStringLiteral("1234.56789"));
    // The precision of 2 means two decimals in the fixed format, 1234.57, but two digits in all in
    // the scientific one, 1.2 with the exponent +03.
    e.SetPrecision(2);
    EXPECT_EQ(e.DisplayText(), QStringLiteral("1234.57"));
    e.SetNumberFormat(nfScience);
    EXPECT_EQ(e.DisplayText(), QStringLiteral("1.2"));
    EXPECT_EQ(e.ExponentText(), QStringLiteral("+03"));
    EXPECT_EQ(e.NumberFormatText(), QStringLiteral("SCI"));
    e.SetNumberFormat(nfNormal);
    // A number this small becomes 0 in the engine itself and not just on the display.
    e.SetValue(1e-100L);
    EXPECT_EQ(e.DisplayText(), QStringLiteral("0"));
    ExpectValue(e, 0);
    // The not-available value of an empty field is beyond the limits.
    e.SetValue(NA);
    EXPECT_EQ(e.DisplayText(), QStringLiteral("ERROR"));
    // Changing the number format rebuilds the display but must not clear the error; CA does.
    e.SetNumberFormat(nfNormal);
    EXPECT_EQ(e.GetInputMode(), imError);
    Keys(e, "CA");
    EXPECT_EQ(e.DisplayText(), QStringLiteral("0"));
}

TEST(CalculatorEngine, StackBounds)
{
    TCalculatorEngine e = Engine();
    // 201 open parentheses fit and the next one is an error.
    for (int i = 0; i < 201; ++i)
        e.Command(QStringLiteral("("));
    EXPECT_NE(e.GetInputMode(), imError);
    EXPECT_EQ(e.ChainLevelText(), QStringLiteral("(201)"));
    e.Command(QStringLiteral("("));
    EXPECT_EQ(e.GetInputMode(), imError);

    // Operators pending behind parentheses fill the same stack.
    TCalculatorEngine f = Engine();
    // Each round leaves two things waiting, the parenthesis and the "+". A hundred rounds give
    // 200, the last parenthesis makes 201, and the "+" after it no longer fits.
    for (int i = 0; i < 100; ++i)
        Keys(f, "( 2 +");
    Keys(f, "(");
    EXPECT_EQ(f.PendingOperatorCount(), 201);
    EXPECT_NE(f.GetInputMode(), imError);
    Keys(f, "2 +");
    EXPECT_EQ(f.GetInputMode(), imError);
}

TEST(CalculatorMemories, NamesAndKeys)
{
    TCalculatorEngine e = Engine();
    // A name loses its leading digits, and blanks and operator signs within it; if nothing
    // remains, it becomes "mem".
    EXPECT_EQ(e.MakeRegularMemName(QStringLiteral("2 x-y")), QStringLiteral("xy"));
    EXPECT_EQ(e.MakeRegularMemName(QStringLiteral("123")), QStringLiteral("mem"));
    e.NewMem(QStringLiteral("P"), 0, 1);
    // Names are compared without regard to case, so "p" is taken by "P" and gets a counter. A
    // taken name also counts as not regular.
    EXPECT_EQ(e.MakeRegularMemName(QStringLiteral("p")), QStringLiteral("p0"));
    EXPECT_FALSE(e.IsRegularMemName(QStringLiteral("p")));
    EXPECT_TRUE(e.IsRegularMemName(QStringLiteral("<Delta>p")));
    EXPECT_FALSE(e.IsRegularMemName(QStringLiteral("1a")));

    // Each "Neu" makes a memory, and the counters start at 0 behind the plain name. Index 0 is the
    // "P" made above, so the new ones begin at 1.
    Keys(e, "7 Neu Neu Neu");
    ASSERT_EQ(e.MemCount(), 4);
    EXPECT_EQ(e.MemCaptionByIndex(1), QStringLiteral("mem"));
    EXPECT_EQ(e.MemCaptionByIndex(2), QStringLiteral("mem0"));
    EXPECT_EQ(e.MemCaptionByIndex(3), QStringLiteral("mem1"));
    EXPECT_EQ(e.MemRows().size(), 4u);

    // The keys act on the selected row.
    e.SelectMemRow(1);
    // The memory was made with 7 on the display, so adding 3 gives 10. "<" then brings that value
    // back to the display.
    Keys(e, "3 V+");
    EXPECT_EQ(e.MemValueByCaption(QStringLiteral("MEM")), 10);
    Keys(e, "CA <");
    ExpectValue(e, 10);
    Keys(e, "Loeschen");
    EXPECT_EQ(e.MemIndex(QStringLiteral("mem")), -1);
    // The selection keeps its row number, and the row that moved up, "mem0", is now the selected
    // one.
    EXPECT_EQ(e.SelectedMemRow(), 1);
    EXPECT_EQ(e.MemRows()[1].Name, QStringLiteral("mem0"));
}

TEST(CalculatorMemories, GroupsAndTheVisibleList)
{
    TCalculatorEngine e = Engine();
    e.MemBeginUpdate();
    // The second argument is the group, by which both memories are deleted together at the end.
    e.NewMem(QStringLiteral("p1"), 1, 2.5L);
    e.NewMem(QStringLiteral("t1"), 1, NA);
    e.AddMemGroupId(1);
    EXPECT_TRUE(e.MemRows().empty()); // rows wait for the end of the bracket
    e.MemEndUpdate();
    // ASSERT, because the next lines index the rows and must not run on an empty list.
    ASSERT_EQ(e.MemRows().size(), 2u);
    EXPECT_EQ(e.MemRows()[0].ValueText, QStringLiteral("2.5"));
    EXPECT_EQ(e.MemRows()[1].ValueText, QStringLiteral("<n.a.>"));
    int errPos = 0;
    // A memory without a value can be listed but not calculated with: the formula fails and names
    // a position.
    EXPECT_FALSE(e.EvaluateFormula(QStringLiteral("2*t1"), errPos));
    EXPECT_NE(errPos, 0);
    e.DelMemsOfGroup(1);
    EXPECT_EQ(e.MemCount(), 0);
}

// A formula with its expected value, or with the position of the error, which counts from 1.
struct TFormulaCase
{
    const char* Formula;
    double Value; // NAN: an error at ErrPos
    int ErrPos;
};

TEST(CalculatorFormulas, Evaluation)
{
    TCalculatorEngine e = Engine(dmDEG);
    e.NewMem(QStringLiteral("R"), 0, 3);
    e.NewMem(QStringLiteral("xE"), 0, 7);
    // The sign binds before the power, so -2^2 is 4, and powers chain from the left, so 2^3^2 is
    // 64. A function also comes before the power: sin 30 ^ 2 is 0.5 squared. Point and comma both
    // separate decimals, names and functions ignore case, and the text behind ";" is not read. In
    // "1E-5" the minus belongs to the number, while "xE - 5" subtracts from the memory xE. For
    // "2*(3+4", six characters long, the error stands at 7, just behind the end.
    const TFormulaCase cases[] = {
        {"2*r^2", 18, 0},         {"-2^2", 4, 0},          {"2^3^2", 64, 0},
        {"sin(90)", 1, 0},        {"SQRT 16", 4, 0},       {"1.5+1,5", 3, 0},
        {"", 0, 0},               {".5*2", 1, 0},          {"+4", 4, 0},
        {"sin 30 ^ 2", 0.25, 0},  {"2*3;garbage", 6, 0},   {"1E-100", 0, 0},
        {"2*1E-5+1", 1.00002, 0}, {"xE - 5", 2, 0},        {"2*(3+4", NAN, 7},
        {"2*y", NAN, 4},          {"1/0", NAN, 4},         {"sin -30", NAN, 5},
        {"2 x 3", NAN, 3},
    };
    for (const TFormulaCase& c : cases) {
        SCOPED_TRACE(c.Formula);
        // Starts at a value no result has, so a 0 afterwards was really written by the call.
        int errPos = -1;
        const bool ok = e.EvaluateFormula(QString::fromLatin1(c.Formula), errPos);
        if (std::isnan(c.Value)) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(errPos, c.ErrPos);
            EXPECT_EQ(e.DisplayText(), QStringLiteral("ERROR"));
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(errPos, 0);
            ExpectValue(e, c.Value);
            // The next digit typed starts a new number instead of being added to the result.
            EXPECT_EQ(e.GetInputMode(), imNewNumber);
        }
    }
}

TEST(CalculatorFormulas, DeepNestingIsAnErrorNotACrash)
{
    TFormulaContext context;
    // Parentheses, functions without parentheses and signs can each nest on their own, so every
    // one of them needs a limit. A recursion this deep without a limit would use up the stack and
    // end the whole test program.
    const QString deep = QString(200000, u'(') + u'1' + QString(200000, u')');
    const QString functions = QStringLiteral("sqrt ").repeated(200000) + u'4';
    const QString signs = QStringLiteral("(-").repeated(200000) + u'1';
    for (const QString& formula : {deep, functions, signs}) {
        int errPos = 0;
        EXPECT_TRUE(IsNA(CalcTerm(formula, errPos, context)));
        EXPECT_GT(errPos, 0);
    }
    // A nesting a person writes still works.
    int errPos = -1;
    EXPECT_EQ(double(CalcTerm(QString(50, u'(') + u'2' + QString(50, u')'), errPos, context)), 2.0);
    EXPECT_EQ(errPos, 0);
}

TEST(CalculatorFormulas, DisplayForm)
{
    // A minus behind an operator or an opening parenthesis is a sign and stays with its number;
    // elsewhere it is an operator and gets blanks on both sides.
    EXPECT_EQ(ReFormatFormula(QStringLiteral("2*-3+(-4)")), QStringLiteral("2 * -3 + (-4)"));
    EXPECT_EQ(ReFormatFormula(QStringLiteral(" 2 *1E-5+1")), QStringLiteral("2 * 1E-5 + 1"));
    // An E is an exponent only within a number. Here it ends a name, even in "x2E" where a digit
    // stands before it, so the minus is an operator.
    EXPECT_EQ(ReFormatFormula(QStringLiteral("xE-5")), QStringLiteral("xE - 5"));
    EXPECT_EQ(ReFormatFormula(QStringLiteral("x2E-5")), QStringLiteral("x2E - 5"));
    EXPECT_EQ(ReFormatFormula(QStringLiteral("a^-b/c")), QStringLiteral("a ^ -b / c"));

    // The number keeps its exponent through the display form and back.
    TCalculatorEngine e = Engine();
    int errPos = -1;
    // Had the display form split "1E-5" at the minus, the evaluation would fail or give another
    // value than 1.00002.
    e.EvaluateFormula(ReFormatFormula(QStringLiteral("2*1E-5+1")), errPos);
    EXPECT_EQ(errPos, 0);
    ExpectValue(e, 1.00002);
}

TEST(CalculatorFormulas, FormulaList)
{
    TCalculatorEngine e = Engine();
    // Names count from 0, and the formula added last is the selected one.
    e.NewFormula(QStringLiteral("1+1"));
    e.NewFormula(QStringLiteral("2+2"));
    ASSERT_EQ(e.Formulas().size(), 2u);
    EXPECT_EQ(e.Formulas()[0].Name, QStringLiteral("Formula0"));
    EXPECT_EQ(e.Formulas()[1].Name, QStringLiteral("Formula1"));
    EXPECT_EQ(e.SelectedFormula(), 1);
    e.RenameFormula(0, QStringLiteral("Flow"));
    // The name is taken by the first formula, so a counter is added, as with the memories.
    e.RenameFormula(1, QStringLiteral("Flow"));
    EXPECT_EQ(e.Formulas()[0].Name, QStringLiteral("Flow"));
    EXPECT_EQ(e.Formulas()[1].Name, QStringLiteral("Flow0"));

    // Enter: an empty text deletes the selected formula; with none selected a text is a new one.
    e.SelectFormula(0);
    e.FormulaEditEnter(QString());
    ASSERT_EQ(e.Formulas().size(), 1u);
    // The second formula has moved to index 0 and keeps its name.
    EXPECT_EQ(e.Formulas()[0].Name, QStringLiteral("Flow0"));
    e.SelectFormula(-1);
    e.FormulaEditEnter(QStringLiteral("3*4"));
    ASSERT_EQ(e.Formulas().size(), 2u);
    // The text is kept in its display form with blanks, and the new formula is selected.
    EXPECT_EQ(e.Formulas()[static_cast<std::size_t>(e.SelectedFormula())].Text, QStringLiteral("3 * 4"));
}

TEST(CalculatorRecorder, RecordedKeysEvaluate)
{
    struct
    {
        const char* Keys;
        double Value;
    } cases[] = {
        {"2 x^2 =", 4},
        {"2 + 3 * 4 =", 14},
        {"9 sqrt + 1 =", 4},
        {"2 + * 3 =", 6},
        {"Pi * 2 =", 2 * 3.14159265358979},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        TCalculatorEngine e = Engine();
        // Recording begins with an empty formula, so the text holds these keys and nothing else.
        e.SetFormula(QString());
        e.SetRecording(true);
        Keys(e, c.Keys);
        const double direct = static_cast<double>(e.GetValue());
        int errPos = -1;
        // A second engine evaluates the recorded text, so its value cannot come from what the
        // first one still shows. Function keys follow their number while a formula has the
        // function in front, so the recorder has to turn "9 sqrt" round. It also has to leave out
        // the "+" that "*" replaced.
        TCalculatorEngine f = Engine();
        ASSERT_TRUE(f.EvaluateFormula(e.GetFormula(), errPos)) << e.GetFormula().toStdString();
        // The tolerance is wider than in ExpectValue() because Pi is written with only 15 digits
        // in the expected value.
        EXPECT_NEAR(static_cast<double>(f.GetValue()), c.Value, 1e-13 * std::fabs(c.Value));
        EXPECT_NEAR(direct, c.Value, 1e-13 * std::fabs(c.Value));
    }
}

} // namespace
