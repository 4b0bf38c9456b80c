/*
 * Checks the whole text that DoBuildValveName joins from a flow coefficient, a size name and a
 * code, first against a table of cases under a US English locale, then for blanks and the decimal
 * separator.
 */
#include "databases/valves/ValveName.h"
#include "foundation/numbers/MathUtil.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class ValveName : public testing::Test
{
protected:
    // The default QLocale is shared by the whole process, so a test starts from a known one and
    // the destructor leaves the C locale behind for the tests that run next.
    ValveName() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ValveName() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ValveName, FlowSizeAndCodeParts)
{
    struct Case
    {
        const char* name;
        Extended kvs, cvs;
        int standard;
        bool useDIN, useKv;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"the worked example", 16, NA, 1, true, true, "r", "Kvs: 16, DN 50, R"},
        {"Cv only, ANSI size", NA, 11.7L, 2, true, true, "", "Cv: 11.7, 2\""},
        {"both, Kv chosen", 40, 46.8L, 3, true, true, "", "Kvs: 40, DN 50"},
        // The stored Cvs, not the Cvs scaled by the Kv/Cv factor.
        {"both, Cv chosen", 40, 46.8L, 3, true, false, "", "Cv: 46.8, DN 50"},
        {"DIN + ANSI series in ANSI naming", 40, NA, 3, false, true, "", "Kvs: 40, 2\""},
        {"standard 1 ignores UseDIN", 40, NA, 1, false, true, "", "Kvs: 40, DN 50"},
        {"five significant digits", 123.456L, NA, 1, true, true, "", "Kvs: 123.46, DN 50"},
        {"neither value", NA, NA, 1, true, true, "ab", ", DN 50, AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DoBuildValveName("DN 50", "2\"", c.code, c.kvs, c.cvs, 40, 0, c.standard, 3, c.useDIN, c.useKv),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(ValveName, DoubleBlanksAreReducedAndTheLocaleGivesTheSeparator)
{
    EXPECT_EQ(DoBuildValveName("DN  50", "", "", 2.5L, NA, NA, 0, 1, 1, true, true), "Kvs: 2.5, DN 50");
    // With a German default the decimal point becomes a comma, so 2.5 reads 2,5, while the comma
    // that separates the parts is unchanged.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DoBuildValveName("DN 50", "", "", 2.5L, NA, NA, 0, 1, 1, true, true), "Kvs: 2,5, DN 50");
}

} // namespace
