// What the calculator keeps in the settings: the stored texts as another program would read them, the round
// trip under a decimal-comma and a decimal-point locale, stale numbered values, and missing values.

#include "app/calculator/CalculatorEnvironment.h"
#include "app/calculator/CalculatorEngine.h"
#include "foundation/settings/uLocaleSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test fills or empties an ini store in a temporary directory, runs SaveCalculatorEnvironment
// or LoadCalculatorEnvironment on an engine, and compares the result with texts read straight from
// the same store. The code under test is given the short section name, while the helpers use the
// full key, so a change in where values are stored shows up as a failure. SetUp has to redirect
// the QSettings paths before the first store is opened, because setPath has no effect on QSettings
// objects that already exist. The decimal separator is shared state that SetUp changes and
// TearDown puts back.
const QString cSection = QStringLiteral("TFormCalculator/Calculator");
const QString cRaw = QStringLiteral("Software/Zavevaz GmbH/DEVAVU 7.0/TFormCalculator/Calculator/");

std::unique_ptr<QSettings> UserStore()
{
    // A new object is made for each access. Within one process Qt shows changes made through one
    // QSettings object to others on the same file, so the helpers and the code under test see the
    // same content.
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QStringLiteral("Zavevaz GmbH"), QStringLiteral("DEVAVU 7.0"));
    // Without this, a key missing from the user's file could be answered from the
    // organisation-wide or system store, and Has would report a value that was never saved there.
    s->setFallbacksEnabled(false);
    return s;
}

// Fresh settings stores and the number formats of one locale, for each test.
class CalculatorEnvironment : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.path() + QStringLiteral("/user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           FDir.path() + QStringLiteral("/system"));
        LoadFormatSettings(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override { FLocale.Restore(); }

    // A missing key gives an empty string here, the same as a stored empty text, so tests for
    // absence use Has.
    static QString Raw(const QString& Name) { return UserStore()->value(cRaw + Name).toString(); }
    static bool Has(const QString& Name) { return UserStore()->contains(cRaw + Name); }
    static void SetRaw(const QString& Name, const QString& Value)
    {
        auto s = UserStore();
        s->setValue(cRaw + Name, Value);
        s->sync();
    }

    QTemporaryDir FDir;
    tLocaleSettings FLocale;
};

// A comma under de_DE and a point under en_US. It builds expected display texts; the stored texts
// are expected with a point under both.
QString Sep()
{
    return QString(FormatSettings().DecimalSeparator);
}

TEST_P(CalculatorEnvironment, RoundTripKeepsUserMemoriesAndFormulasWithAPointInTheStore)
{
    {
        // The saving engine lives in this inner block and is gone before the second one is made,
        // so what is checked below can have come from the store alone.
        TCalculatorEngine e;
        e.SetMemory(0.25L);
        e.NewMem(QStringLiteral("r"), 0, 1.5L);
        e.NewMem(QStringLiteral("p1"), 1, 2.5L); // an imported group
        e.NewMem(QStringLiteral("big"), 0, -1.23456789012345E-20L);
        e.AddFormulaRow(QStringLiteral("Area"), QStringLiteral("2 * r ^ 2"));
        e.AddFormulaRow(QStringLiteral("Bar"), QStringLiteral("big|2")); // a bar in the text survives
        SaveCalculatorEnvironment(e, cSection, true);
    }
    EXPECT_EQ(Raw(QStringLiteral("Memory and Formulas")), QStringLiteral("1"));
    EXPECT_EQ(Raw(QStringLiteral("M")), QStringLiteral("0.25"));
    EXPECT_EQ(Raw(QStringLiteral("Mem0")), QStringLiteral("r|1.5"));
    // "big" was added third but is stored as Mem1: the entry of group 1 is left out and uses up no
    // number. A hole in the numbering would end the reading early.
    EXPECT_EQ(Raw(QStringLiteral("Mem1")), QStringLiteral("big|-1.23456789012345E-20"));
    EXPECT_FALSE(Has(QStringLiteral("Mem2")));
    EXPECT_EQ(Raw(QStringLiteral("Formula0")), QStringLiteral("Area|2 * r ^ 2"));
    // The first bar ends the name, so this reads back as the name "Bar" and the text "big|2".
    EXPECT_EQ(Raw(QStringLiteral("Formula1")), QStringLiteral("Bar|big|2"));

    TCalculatorEngine e;
    EXPECT_TRUE(LoadCalculatorEnvironment(e, cSection));
    EXPECT_EQ(e.GetMemory(), 0.25L);
    ASSERT_EQ(e.MemCount(), 2);
    EXPECT_EQ(e.MemCaptionByIndex(0), QStringLiteral("r"));
    EXPECT_EQ(e.MemValueByIndex(0), 1.5L);
    EXPECT_EQ(e.MemGroupIdByIndex(0), 0);
    ASSERT_EQ(e.MemRows().size(), 2u);
    // The list shows the value with the locale's separator.
    EXPECT_EQ(e.MemRows()[0].ValueText, QStringLiteral("1") + Sep() + QStringLiteral("5"));
    EXPECT_EQ(e.MemRows()[1].ValueText, QStringLiteral("-1") + Sep() + QStringLiteral("23456789012345E-20"));
    ASSERT_EQ(e.Formulas().size(), 2u);
    EXPECT_EQ(e.Formulas()[0].Name, QStringLiteral("Area"));
    EXPECT_EQ(e.Formulas()[0].Text, QStringLiteral("2 * r ^ 2"));
    EXPECT_EQ(e.Formulas()[1].Text, QStringLiteral("big|2"));
    // Evaluating shows that the restored memories can be found by name: with r = 1.5, 2 * r ^ 2 is
    // 2 * 2.25 = 4.5. Were the product taken first, it would be 9.
    int errPos = -1;
    EXPECT_TRUE(e.EvaluateFormula(e.Formulas()[0].Text, errPos));
    EXPECT_EQ(e.GetValue(), 4.5L);
}

TEST_P(CalculatorEnvironment, SavingFewerEntriesRemovesTheStaleOnes)
{
    TCalculatorEngine e;
    // Empty names make the engine choose its own, the first being "mem" and the third "mem1"; the
    // values are 0 to 4.
    for (int i = 0; i < 5; ++i) e.NewMem(QString(), 0, i);
    e.AddFormulaRow(QStringLiteral("a"), QStringLiteral("1"));
    e.AddFormulaRow(QStringLiteral("b"), QStringLiteral("2"));
    SaveCalculatorEnvironment(e, cSection, false);
    // The highest numbers must exist after the first save, or their absence after the second would
    // prove nothing.
    ASSERT_TRUE(Has(QStringLiteral("Mem4")));
    ASSERT_TRUE(Has(QStringLiteral("Formula1")));

    // Deleting from the end keeps the remaining indices valid, so the values 0, 1 and 2 are left.
    e.DelMem(4);
    e.DelMem(3);
    // DelCurrentFormula takes no index and works on the selected row, so the selection has to come
    // first.
    e.SelectFormula(1);
    e.DelCurrentFormula();
    SaveCalculatorEnvironment(e, cSection, false);
    EXPECT_EQ(Raw(QStringLiteral("Mem0")), QStringLiteral("mem|0"));
    EXPECT_EQ(Raw(QStringLiteral("Mem2")), QStringLiteral("mem1|2"));
    EXPECT_FALSE(Has(QStringLiteral("Mem3")));
    EXPECT_FALSE(Has(QStringLiteral("Mem4")));
    EXPECT_TRUE(Has(QStringLiteral("Formula0")));
    EXPECT_FALSE(Has(QStringLiteral("Formula1")));
    EXPECT_EQ(Raw(QStringLiteral("Memory and Formulas")), QStringLiteral("0"));
}

TEST_P(CalculatorEnvironment, MissingValuesGiveTheDefaults)
{
    TCalculatorEngine e;
    EXPECT_FALSE(LoadCalculatorEnvironment(e, cSection));
    EXPECT_EQ(e.GetMemory(), 0.0L);
    EXPECT_EQ(e.MemCount(), 0);
    EXPECT_TRUE(e.Formulas().empty());
}

// Hand-edited or older stores: names are repaired and made unique, reading stops at the first gap, a value
// written with a comma still reads, and a text that is no number reads as 0.
TEST_P(CalculatorEnvironment, StoredEntriesAreRepairedOnLoad)
{
    SetRaw(QStringLiteral("M"), QStringLiteral("1,25"));
    SetRaw(QStringLiteral("Mem0"), QStringLiteral("2 x-y|3.5"));
    // Differs from the repaired first name "xy" in case alone, yet counts as a duplicate and
    // becomes "XY0".
    SetRaw(QStringLiteral("Mem1"), QStringLiteral("XY|4"));
    // The entry is kept with the value 0, so it still counts towards the three memories expected
    // below.
    SetRaw(QStringLiteral("Mem2"), QStringLiteral("z|abc"));
    SetRaw(QStringLiteral("Mem4"), QStringLiteral("after|1")); // after a gap
    SetRaw(QStringLiteral("Formula0"), QStringLiteral("F|x y"));
    SetRaw(QStringLiteral("Formula1"), QStringLiteral("F|1"));
    TCalculatorEngine e;
    LoadCalculatorEnvironment(e, cSection);
    EXPECT_EQ(e.GetMemory(), 1.25L);
    ASSERT_EQ(e.MemCount(), 3);
    EXPECT_EQ(e.MemCaptionByIndex(0), QStringLiteral("xy"));
    EXPECT_EQ(e.MemValueByIndex(0), 3.5L);
    EXPECT_EQ(e.MemCaptionByIndex(1), QStringLiteral("XY0"));
    EXPECT_EQ(e.MemValueByIndex(2), 0.0L);
    ASSERT_EQ(e.Formulas().size(), 2u);
    EXPECT_EQ(e.Formulas()[0].Name, QStringLiteral("F"));
    EXPECT_EQ(e.Formulas()[1].Name, QStringLiteral("F0"));
}

// Runs every test once per locale. The suffix is cut to "de" or "en"; suffixes must be unique
// within the suite, so a second locale of the same language would need a longer one.
INSTANTIATE_TEST_SUITE_P(Locales, CalculatorEnvironment, testing::Values("de_DE", "en_US"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 2);
                         });

} // namespace
