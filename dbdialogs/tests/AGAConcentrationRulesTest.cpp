#include "dbdialogs/gasmix/AGAConcentrationRules.h"

#include "foundation/settings/uLocaleSettings.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/tables/TableProcs.h"

#include <QLocale>
#include <gtest/gtest.h>

// Expected values worked by hand from the molar masses (kg/kmol): CH4 16.043, N2 28.013.

namespace {

TAGAValues Mixture(std::initializer_list<std::pair<int, Extended>> parts)
{
    TAGAValues v{};
    for (const auto& [i, x] : parts) v[std::size_t(i)] = x;
    return v;
}

// The German number format of the messages, restored afterwards.
struct TGermanFormat
{
    TGermanFormat() : Saved(FormatSettings()) { LoadFormatSettings(QLocale(QLocale::German, QLocale::Germany)); }
    ~TGermanFormat() { FormatSettings() = Saved; }
    TFormatSettings Saved;
};

} // namespace

TEST(AGAConcentrationRules, ConversionAndNormalisingKeepTheSumAndRoundToTenDecimals)
{
    struct TCase
    {
        const char* What;
        TAGAValues In;
        bool Normalize;   // else convert
        bool Flag;        // to mole / GERG mode
        TAGAValues Out;
        double Tol = 1e-10; // the results are rounded to ten decimals
    };
    const TCase cases[] = {
        // 90/16.043 and 10/28.013, scaled to 100.
        {"mass to mole", Mixture({{0, 90}, {1, 10}}), false, true,
         Mixture({{0, 94.0173776850L}, {1, 5.9826223150L}})},
        // and back: 94.0173776850 x 16.043 and 5.9826223150 x 28.013, scaled to 100.
        {"mole to mass", Mixture({{0, 94.0173776850L}, {1, 5.9826223150L}}), false, false,
         Mixture({{0, 90}, {1, 10}}), 5e-10 /* from inputs rounded to ten decimals */},
        // n-nonane and H2S go first; 50 and 40 then share 100.
        {"GERG normalising", Mixture({{0, 50}, {1, 40}, {12, 5}, {18, 5}}), true, true,
         Mixture({{0, 55.5555555556L}, {1, 44.4444444444L}})},
        // AGA8 keeps them: 100/110 of each.
        {"AGA8 normalising", Mixture({{0, 50}, {1, 40}, {12, 10}, {18, 10}}), true, false,
         Mixture({{0, 45.4545454545L}, {1, 36.3636363636L}, {12, 9.0909090909L}, {18, 9.0909090909L}})},
        {"nothing to scale", TAGAValues{}, true, true, TAGAValues{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TAGAValues v = c.In;
        if (c.Normalize)
            AGANormalize(v, c.Flag);
        else
            AGAConvert(v, c.Flag);
        for (int i = 0; i < cAGAComponentCount; ++i)
            EXPECT_NEAR(double(v[std::size_t(i)]), double(c.Out[std::size_t(i)]), c.Tol) << i;
        if (AGASum(c.In) != 0) {
            EXPECT_NEAR(double(AGASum(v)), 100, 1e-9);
        }
    }
}

TEST(AGAConcentrationRules, TheChecksRefuseAWrongSumAComponentAboveItsAGA8LimitAndATakenName)
{
    const TGermanFormat german;
    // Off by a relative 1e-9: still 100 to eight digits.
    EXPECT_EQ(AGACheckValues(Mixture({{0, 90 + 9e-8L}, {1, 10}}), false, true, QStringLiteral("A"), false), QString());
    const QString sum = AGACheckValues(Mixture({{0, 89.9L}, {1, 10}}), false, true, QStringLiteral("A"), false);
    EXPECT_TRUE(sum.contains(QStringLiteral("99,90%"))) << sum.toStdString();
    EXPECT_TRUE(sum.contains(QStringLiteral("100%"))) << sum.toStdString();

    const TAGAValues propane = Mixture({{0, 85}, {4, 15}});
    const QString limit = AGACheckValues(propane, false, true, QStringLiteral("A"), false);
    EXPECT_TRUE(limit.contains(QStringLiteral("Propan"))) << limit.toStdString();
    EXPECT_TRUE(limit.contains(QStringLiteral("12,00%"))) << limit.toStdString();
    EXPECT_TRUE(limit.contains(QStringLiteral("15,00%"))) << limit.toStdString();
    EXPECT_EQ(AGACheckValues(propane, false, false, QStringLiteral("A"), false), QString()) << "GERG mode";
    // 15 % propane by mass is 5.6 % by mole (15/44.096 against 85/16.043): within the limit.
    EXPECT_EQ(AGACheckValues(propane, true, true, QStringLiteral("A"), false), QString());

    const QString taken = AGACheckValues(Mixture({{0, 100}}), false, true, QStringLiteral("Nordsee"), true);
    EXPECT_TRUE(taken.contains(QStringLiteral("'Nordsee'"))) << taken.toStdString();
}

TEST(AGAConcentrationRules, ANameIsTakenByAnotherRecordInAnyLetterCaseAndComparedAsText)
{
    TClientDataSet list;
    TFieldDef no, name;
    no.Name = QStringLiteral("ConcNo");
    no.DataType = ftInteger;
    name.Name = QStringLiteral("ConcName");
    name.DataType = ftString;
    name.Size = 30;
    CreateBuiltInTable(list, {no, name},
                       {{TFieldValue(1), TFieldValue(QStringLiteral("Nordsee"))},
                        {TFieldValue(2), TFieldValue(QStringLiteral("O'Brien"))}});
    // A filter that hides a record does not hide its name.
    list.SetFilter(QStringLiteral("ConcNo = 2"));
    list.SetFiltered(true);
    struct TCase
    {
        const char* Name;
        qint64 Own;
        bool Taken;
    };
    for (const TCase& c : {TCase{"NORDSEE", 2, true}, TCase{"nordsee", -1, true}, TCase{"Nordsee", 1, false},
                           TCase{"o'brien", 1, true}, TCase{"O'Brien", 2, false},
                           TCase{"x' OR ConcNo > 0 OR 'a' = 'a", -1, false}, TCase{"Nordsee ", -1, false}})
        EXPECT_EQ(AGANameDouble(list, QString::fromUtf8(c.Name), c.Own), c.Taken) << c.Name;
}
