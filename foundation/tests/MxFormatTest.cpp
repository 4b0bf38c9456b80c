#include "foundation/text/MxFormat.h"

#include "foundation/settings/uLocaleSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(MxFormat, FillsSpecifiersInOrderAndNeverReadsDataAsAFormat)
{
    EXPECT_EQ(MxFormat(QStringLiteral("Zeile %d, Spalte %d fehlt."), {2, 3}),
              QStringLiteral("Zeile 2, Spalte 3 fehlt."));
    EXPECT_EQ(MxFormat(QStringLiteral("Zeile %d"), {-1}), QStringLiteral("Zeile -1"));
    // An inserted text holding specifiers is taken as it is.
    EXPECT_EQ(MxFormat(QStringLiteral("%s ist %d"), {QStringLiteral("%d%s"), 7}),
              QStringLiteral("%d%s ist 7"));
    EXPECT_EQ(MxFormat(QStringLiteral("100%% %s"), {QStringLiteral("x")}), QStringLiteral("100% x"));
    // Missing arguments and unknown specifiers stay; a lone percent at the end too.
    EXPECT_EQ(MxFormat(QStringLiteral("%s %s %x %"), {QStringLiteral("a")}), QStringLiteral("a %s %x %"));
}

TEST(MxFormat, ANumberShowsTwoDecimalsWithTheSeparatorsOfTheProgramsFormat)
{
    const TFormatSettings saved = FormatSettings();
    struct TCase
    {
        QLocale::Language Language;
        QLocale::Territory Territory;
        double Value;
        const char* Shown;
    };
    for (const TCase& c : {TCase{QLocale::German, QLocale::Germany, 99.9, "99,90"},
                           TCase{QLocale::German, QLocale::Germany, 1234567.891, "1.234.567,89"},
                           TCase{QLocale::English, QLocale::UnitedStates, 1234567.891, "1,234,567.89"},
                           TCase{QLocale::English, QLocale::UnitedStates, -0.001, "0.00"},
                           TCase{QLocale::English, QLocale::UnitedStates, -1000, "-1,000.00"}}) {
        LoadFormatSettings(QLocale(c.Language, c.Territory));
        EXPECT_EQ(MxFormat(QStringLiteral("ist %n%%"), {c.Value}), QStringLiteral("ist ") + QLatin1String(c.Shown) + u'%')
            << c.Shown;
    }
    FormatSettings() = saved;
}
