#include "controls/GreekText.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Every plain character 10 pixels wide and 12 high, every Greek one 7 wide
// and 14 high: what the routines add up is visible in the numbers.
class TFixedMetric : public ITextMetric
{
public:
    int TextWidth(const QString& text, bool greek) const override
    {
        return static_cast<int>(text.size()) * (greek ? 7 : 10);
    }
    int TextHeight(const QString&, bool greek) const override { return greek ? 14 : 12; }
};

using TRuns = std::vector<TGreekRun>;
TGreekRun P(const char* s)
{
    return {S(s), false};
}
TGreekRun G(const char* s)
{
    return {S(s), true};
}

} // namespace

TEST(GreekText, TokensSplitIntoRuns)
{
    struct
    {
        const char* Text;
        TRuns Runs;
    } const cases[] = {
        {"p<sub>", {P("p<sub>")}},
        {"<alpha><beta>x", {G("αβ"), P("x")}},
        {"<Delta>p", {G("Δ"), P("p")}},
        {"<delta>p", {G("δ"), P("p")}},
        {"<DELTA>", {G("Δ")}},
        {"<Jota>", {G("Ι")}},
        {"<OMEGA> <Omega> <omega>", {G("Ω"), P(" "), G("Ω"), P(" "), G("ω")}},
        {"T in <deg>C", {P("T in "), G("°"), P("C")}},
        {"<d>p/<d>T", {G("∂"), P("p/"), G("∂"), P("T")}},
        {"<theta> <phi>", {G("ϑ"), P(" "), G("ϕ")}},
        {"a < b > c", {P("a < b > c")}},
        {"<alpha", {P("<alpha")}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(GreekRuns(S(c.Text)), c.Runs) << c.Text;
}

TEST(GreekText, NextGreekFindsTheFirstTokenAndItsForm)
{
    TGreekTokenHit h = NextGreek(S("x <Beta> <alpha>"));
    EXPECT_EQ(h.Position, 3);
    EXPECT_EQ(h.Length, 6);
    EXPECT_EQ(h.Letter, QChar(0x0392));
    EXPECT_EQ(NextGreek(S("no token <here>")).Position, 0);
}

TEST(GreekText, ExtentAddsOnePixelForGreekAndSumsLines)
{
    const TFixedMetric m;
    EXPECT_EQ(GetGreekTextExtent(S("<alpha>"), m), QSize(7 + 1, 14));
    EXPECT_EQ(GetGreekTextExtent(S("<alpha><beta>x"), m), QSize(14 + 1 + 10, 14));
    EXPECT_EQ(GetGreekTextExtent(S("abc"), m), QSize(30, 12));
    // Two lines: the widest, and both heights; an empty last line is dropped.
    EXPECT_EQ(GetGreekTextExtent(S("ab\r\n<pi>cd\n"), m), QSize(7 + 1 + 20, 12 + 14));
    EXPECT_EQ(GetGreekTextExtent(QString(), m), QSize(0, 0));
}

TEST(GreekText, EllipsisCutsUntilTheDotsFit)
{
    const TFixedMetric m;
    EXPECT_EQ(EllipsisLine(S("abcdefghij"), 100, m), S("abcdefghij"));
    EXPECT_EQ(EllipsisLine(S("abcdefghij"), 55, m), S("ab..."));
    EXPECT_EQ(EllipsisLine(S("abcdefghij"), 10, m), S("...")) << "nothing fits: the dots alone";
    // A whole token left over still measures as its letter.
    EXPECT_EQ(EllipsisLine(S("<alpha>bcdefghij"), 80, m), S("<alpha>bcde..."));
}

TEST(GreekText, GreekBeforeJumpsOverAWholeToken)
{
    struct
    {
        const char* Text;
        int Caret;
        int Expected;
    } const cases[] = {
        {"a<alpha>b", 7, 1},   // just before the ">" of a token
        {"a<alpha>b", 8, 8},   // after it: nothing to jump over
        {"<d>", 2, 0},
        {"a<foo>b", 5, 5},     // not a token
        {"x>", 1, 1},          // no "<" before
        {"<alpha><beta>", 12, 7},
        {"abc", 3, 3},
        {"", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GreekBefore(S(c.Text), c.Caret), c.Expected) << c.Text << " " << c.Caret;
}

TEST(GreekText, FilterWordsMatchWithoutCase)
{
    EXPECT_EQ(SplitAtFilterWords(S("Ventil VENTILE"), S("ventil")),
              QStringList({S(""), S("Ventil"), S(" "), S("VENTIL"), S("E")}));
    EXPECT_EQ(SplitAtFilterWords(S("abc"), S("  ")), QStringList({S("abc")}));
    EXPECT_EQ(SplitAtFilterWords(S("Druck <delta>p, D"), S("d")),
              QStringList({S(""), S("D"), S("ruck <delta>p, "), S("D")}));
    EXPECT_EQ(SplitAtFilterWords(S("<d"), S("d")), QStringList({S("<"), S("d")}));
    // The first word of the filter that matches wins.
    EXPECT_EQ(SplitAtFilterWords(S("abcd"), S("ab abc")), QStringList({S(""), S("ab"), S("cd")}));
}
