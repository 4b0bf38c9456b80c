// The study's value table from its curves: the rows of the curves that span the range, the others merged by
// their rounded x, under a decimal-comma and a decimal-point locale.

#include "charts/study/StudyValueTable.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableProcs.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class StudyValueTable : public testing::TestWithParam<QLocale::Language>
{
protected:
    void SetUp() override
    {
        Saved = QLocale();
        QLocale::setDefault(GetParam() == QLocale::German ? QLocale(QLocale::German, QLocale::Germany)
                                                          : QLocale(QLocale::C));
    }
    void TearDown() override { QLocale::setDefault(Saved); }
    QLocale Saved;
};

// Rows as (x, c0, c1, ...) with NA for an empty cell, in the table's order.
std::vector<std::vector<Extended>> Rows(TClientDataSet& t)
{
    std::vector<std::vector<Extended>> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        std::vector<Extended> r;
        for (int f = 0; f < t.FieldCount(); ++f) r.push_back(GetDBExtValue(t.Fields(f)));
        rows.push_back(r);
    }
    return rows;
}

TEST_P(StudyValueTable, TheSpanningCurveGivesTheRowsAndTheOtherFillsThemIn)
{
    TStudyTableCurve full{0, {}, {1.0L / 3, 1, 5.0L / 3, 7.0L / 3}, {10, 20, 30, 40}};
    // Points rejected at both ends; x a hair off the full curve's, the same once rounded to 5 digits.
    TStudyTableCurve inner{1, {}, {1 + 1E-9L, 5.0L / 3 + 1E-12L, 2}, {2.123456, 3, 4}};
    TStudyTableCurve none{2, {}, {}, {}};
    TClientDataSet t;
    FillStudyValueTable(t, {full, none, inner}, {});
    // A curve without points has no column.
    ASSERT_EQ(t.FieldCount(), 3);
    EXPECT_EQ(t.Fields(2)->FieldName(), QStringLiteral("c1"));
    const auto rows = Rows(t);
    ASSERT_EQ(rows.size(), 5u) << "four rows of the full curve and one for x = 2";
    const std::vector<std::vector<Extended>> expected = {
        {0.33333L, 10, NA}, {1, 20, 2.1235L}, {1.6667L, 30, 3}, {2.3333L, 40, NA}, {2, NA, 4}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 3; ++c) {
            if (IsNA(expected[r][c]))
                EXPECT_TRUE(IsNA(rows[r][c])) << r << "," << c;
            else
                EXPECT_NEAR(double(rows[r][c]), double(expected[r][c]), 1E-12) << r << "," << c;
        }
}

TEST_P(StudyValueTable, ASwitchXGivesARowPerTextWithoutTheStepEnd)
{
    const QStringList texts{QStringLiteral("Ventil A"), QStringLiteral("Ventil B"),
                            QStringLiteral("Ventil C"), QStringLiteral("Ventil D")};
    // Four steps and the end of the last one.
    TStudyTableCurve stairs{0, {}, {0, 1, 2, 3, 4}, {1.5, 2.5, 3.5, 4.5, 4.5}};
    TClientDataSet t;
    FillStudyValueTable(t, {stairs}, [&texts](Extended x) { return texts.value(int(x)); });
    ASSERT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.FieldByName(QStringLiteral("x"))->DataType(), ftString);
    int i = 0;
    for (t.First(); !t.Eof(); t.Next(), ++i) {
        EXPECT_EQ(t.FieldByName(QStringLiteral("x"))->AsString(), texts[i]);
        EXPECT_EQ(double(t.FieldByName(QStringLiteral("c0"))->AsExtended()), 1.5 + i);
    }
}

TEST_P(StudyValueTable, AShorterSwitchCurvePutsNoValueAtItsStepEnd)
{
    const QStringList texts{QStringLiteral("Ventil A"), QStringLiteral("Ventil B"),
                            QStringLiteral("Ventil C"), QStringLiteral("Ventil D")};
    TStudyTableCurve all{0, {}, {0, 1, 2, 3, 4}, {1.5, 2.5, 3.5, 4.5, 4.5}};
    // Computed for A and B only: its step ends where C begins, and C has a row of the other curve.
    TStudyTableCurve twoSteps{1, {}, {0, 1, 2}, {7, 8, 8}};
    TClientDataSet t;
    FillStudyValueTable(t, {all, twoSteps}, [&texts](Extended x) { return texts.value(int(x)); });
    ASSERT_EQ(t.RecordCount(), 4);
    QStringList got;
    for (t.First(); !t.Eof(); t.Next()) {
        const Extended v = GetDBExtValue(t.FieldByName(QStringLiteral("c1")));
        got << t.FieldByName(QStringLiteral("x"))->AsString() + u'=' +
                   (IsNA(v) ? QStringLiteral("-") : QString::number(double(v)));
    }
    EXPECT_EQ(got, (QStringList{QStringLiteral("Ventil A=7"), QStringLiteral("Ventil B=8"),
                                QStringLiteral("Ventil C=-"), QStringLiteral("Ventil D=-")}));
}

INSTANTIATE_TEST_SUITE_P(Locales, StudyValueTable, testing::Values(QLocale::German, QLocale::C),
                         [](const testing::TestParamInfo<QLocale::Language>& i) {
                             return i.param == QLocale::German ? std::string("DecimalComma")
                                                               : std::string("DecimalPoint");
                         });

} // namespace
