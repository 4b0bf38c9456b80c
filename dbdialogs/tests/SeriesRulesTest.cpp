#include "dbdialogs/valvedbrules/SeriesRules.h"

#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>

TEST(SeriesRules, StoredValuesShowTheirEntryAndValuesOutsideTheListTheFallback)
{
    struct TCase
    {
        TSeriesList List;
        int Stored;
        const char* Shown;
    };
    for (const TCase& c : {TCase{TSeriesList::FlowDirection, 1, "Gegen Schliessrichtung"},
                           TCase{TSeriesList::FlowDirection, 0, "Anstroemung beliebig"},
                           TCase{TSeriesList::FlowDirection, 4, "Anstroemung beliebig"},
                           TCase{TSeriesList::KvOrCv, 2, "Cv"}, TCase{TSeriesList::KvOrCv, 0, "Kv + Cv"},
                           TCase{TSeriesList::KvOrCv, 4, "Kv + Cv"}, TCase{TSeriesList::VFStandard, 2, "ISA"},
                           TCase{TSeriesList::VFStandard, 0, "IEC"}, TCase{TSeriesList::VFStandard, 3, "IEC"},
                           TCase{TSeriesList::ReferenceUnit, 1, "Kv, mm, bar"},
                           TCase{TSeriesList::ReferenceUnit, 0, "Cv, inch, psi"},
                           TCase{TSeriesList::ReferenceUnit, 3, "Cv, inch, psi"}})
        EXPECT_EQ(SeriesListEntries(c.List).at(SeriesListIndex(c.List, c.Stored)), QString::fromLatin1(c.Shown))
            << c.Shown << " " << c.Stored;
    // Throttle types of valve type 3: "32" is the third entry; a position the list lacks shows the first.
    EXPECT_EQ(ValveTypeDetailsIndex(32, 4), 2);
    EXPECT_EQ(ValveTypeDetailsIndex(37, 4), 0);
    EXPECT_EQ(ValveTypeDetailsIndex(30, 0), 0);
    EXPECT_EQ(ValveTypeDetailsValue(3, 2), 32);
}

TEST(SeriesRules, ReferenceValuesConvertWithTheUnitFactorsAndComeBack)
{
    // Kv to Cv 1.15609922074612, mm to inch 1/25.4, bar to psi 14.50377396900938.
    const TReferenceValues cv = CalcReferenceValues({10, 25.4L, 1}, 1, 2);
    EXPECT_NEAR(double(cv.Cvr), 11.5609922074612, 1e-12);
    EXPECT_NEAR(double(cv.Dr), 1, 1e-15);
    EXPECT_NEAR(double(cv.Pr), 14.50377396900938, 1e-13);
    const TReferenceValues back = CalcReferenceValues(cv, 2, 1);
    EXPECT_NEAR(double(back.Cvr), 10, 10 * 1e-12);
    EXPECT_NEAR(double(back.Dr), 25.4, 25.4 * 1e-12);
    EXPECT_NEAR(double(back.Pr), 1, 1e-12);
    const TReferenceValues zero = CalcReferenceValues({0, NA, 0}, 1, 2);
    EXPECT_EQ(zero.Cvr, 0);
    EXPECT_TRUE(IsNA(zero.Dr));
    const TReferenceValues same = CalcReferenceValues({10, 25.4L, 1}, 2, 2);
    EXPECT_EQ(same.Cvr, 10);
    EXPECT_EQ(ReferenceLabels(1).at(1), QStringLiteral("d [mm] des Referenzventils:"));
    EXPECT_EQ(ReferenceLabels(2).at(2), QStringLiteral("(p1-pv) [psi] im Referenztest:"));
}

TEST(SeriesRules, OneDescriptionByLanguageAndOnlyWebAndMailLinks)
{
    EXPECT_EQ(ChooseByLanguage(QStringLiteral("  "), QStringLiteral("English"), true), QStringLiteral("English"));
    EXPECT_EQ(ChooseByLanguage(QString(), QString(), true), QString());
    EXPECT_EQ(ChooseByLanguage(QStringLiteral("Deutsch"), QStringLiteral("English"), true), QStringLiteral("Deutsch"));
    EXPECT_EQ(ChooseByLanguage(QStringLiteral("Deutsch"), QStringLiteral("English"), false), QStringLiteral("English"));
    EXPECT_EQ(ChooseByLanguage(QStringLiteral("Deutsch"), QString(), false), QStringLiteral("Deutsch"));

    EXPECT_EQ(SafeLinkUrl(QStringLiteral(" www.example.org ")), QUrl(QStringLiteral("https://www.example.org")));
    EXPECT_EQ(SafeLinkUrl(QStringLiteral("http://example.org/a")), QUrl(QStringLiteral("http://example.org/a")));
    EXPECT_EQ(SafeLinkUrl(QStringLiteral("mailto:info@example.org")).scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(SafeLinkUrl(QStringLiteral("mailto:")).scheme(), QStringLiteral("mailto"));
    for (const char* refused : {"/bin/sh", "file:///etc/passwd", "javascript:alert(1)", "https://", "", "sh -c ls"})
        EXPECT_TRUE(SafeLinkUrl(QString::fromLatin1(refused)).isEmpty()) << refused;
}
