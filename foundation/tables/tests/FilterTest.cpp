/*
 * Checks how filter texts are read and applied to a TClientDataSet, and how FilterCondition and
 * AddToFilter build such texts from typed values. Most tests set a text, switch the filter on and
 * compare the visible records with an expected list, then switch it off before the next case.
 * Filter options decide how nulls and letter case are treated and stay in force until they are set
 * again. A text that cannot be read raises EFilterError and leaves the former filter in place.
 */
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/tests/TableTestUtil.h"
#include "foundation/text/StrFunc.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Typical-valve rows: id, type, trim, direction, MinKvs, MaxKvs (null = no limit).
void MakeTypical(TClientDataSet& t)
{
    t.FieldDefs().Add("VALVEDATAID", ftInteger);
    t.FieldDefs().Add("ValveType", ftInteger);
    t.FieldDefs().Add("ValveTrim", ftInteger);
    t.FieldDefs().Add("FlowDirection", ftInteger);
    t.FieldDefs().Add("MinKvs", ftFloat);
    t.FieldDefs().Add("MaxKvs", ftFloat);
    t.CreateDataSet();
    // A default-made value is null, and stands for a missing limit or trim in the rows below.
    const TFieldValue n;
    const std::vector<std::vector<TFieldValue>> rows = {
        {1, 1, 11, 1, 0.0, 1.0}, {2, 1, 11, 2, 0.0, 1.0}, {3, 1, 11, 1, 1.0, n},
        {4, 1, 11, 2, 1.0, n},   {5, 1, 15, 1, n, n},     {7, 1, 13, 1, n, n},
        {8, 1, 13, 2, n, n},     {15, 3, 31, 1, n, n},    {27, 5, n, 1, n, n}};
    for (const auto& r : rows) t.AppendRecord(r);
}

// Builds a filter for the rows of one type and direction whose Kvs range contains kvs. A limit of
// zero counts as no limit, and a null one does too if foNullAsZero is set. For type 1, kvs 5 and
// direction 1, row 1 fails as its maximum is 1; row 3 passes with minimum 1 and no maximum; rows 5
// and 7 have no limits at all.
QString TypicalFilter(int type, double kvs, int dir)
{
    QString f;
    AddToFilter(f, FilterCondition("ValveType", TFilterOp::Equal, type), true);
    // The two alternatives must stay together as one condition when joined to the rest with "and";
    // otherwise the "or" would let in rows of other types.
    AddToFilter(f, "(MinKvs='0') or (" + FilterCondition("MinKvs", TFilterOp::LessEqual, kvs) + ")", true);
    AddToFilter(f, "(MaxKvs='0') or (" + FilterCondition("MaxKvs", TFilterOp::GreaterEqual, kvs) + ")", true);
    AddToFilter(f, FilterCondition("FlowDirection", TFilterOp::Equal, dir), true);
    return f;
}

} // namespace

TEST(TableFilter, TypicalValveFiltersTreatNullLimitsAsNone)
{
    TClientDataSet t("cdsValveDat7");
    MakeTypical(t);
    // Lets MinKvs='0' and MaxKvs='0' match null limits. IS NULL still tells null from zero, as the
    // ValveTrim case finds row 27.
    t.SetFilterOptions(foNullAsZero);
    struct Case
    {
        QString filter;
        std::vector<int> ids;
    } cases[] = {
        // The typical-value look-up's own text: quoted numbers compared with numeric fields.
        {"(((ValveType='1') and ((MinKvs='0') or (MinKvs<='0.500000'))) and ((MaxKvs='0') or "
         "(MaxKvs>='0.500000'))) and (FlowDirection='1')",
         {1, 5, 7}},
        {TypicalFilter(1, 5.0, 1), {3, 5, 7}},
        {TypicalFilter(1, 40.0, 2), {4, 8}},
        {TypicalFilter(3, 100.0, 1), {15}},
        {"ValveTrim IS NULL", {27}},
        {"ValveTrim in (13, 15) and not FlowDirection = 2", {5, 7}},
    };
    // In the last case "not" applies to the whole comparison FlowDirection = 2: row 8 has trim 13
    // but direction 2, so 5 and 7 remain.
    for (const Case& c : cases) {
        t.SetFilter(c.filter);
        t.SetFiltered(true);
        EXPECT_EQ(Ids(t, "VALVEDATAID"), c.ids) << c.filter.toStdString();
        t.SetFiltered(false);
    }
    // Without the option a null limit is no match, as in SQL.
    t.SetFilterOptions(0);
    // The same text found rows 4 and 8 above. Both have a null maximum, so neither comparison on
    // MaxKvs holds now.
    t.SetFilter(TypicalFilter(1, 40.0, 2));
    t.SetFiltered(true);
    EXPECT_TRUE(Ids(t, "VALVEDATAID").empty());
}

TEST(TableFilter, FilterTextsOfTheDatabases)
{
    TClientDataSet t("T");
    t.FieldDefs().Add("PipeClassId", ftInteger);
    t.FieldDefs().Add("NominalDiameterId", ftInteger);
    t.FieldDefs().Add("PressureClassId", ftInteger);
    t.FieldDefs().Add("ANSIclassID", ftInteger);
    t.FieldDefs().Add("LanguageId", ftSmallint);
    t.FieldDefs().Add("ANSIDNValue", ftFloat);
    t.FieldDefs().Add("dL(10%)", ftFloat);
    t.FieldDefs().Add("Flag", ftBoolean);
    t.FieldDefs().Add("Name", ftString, 20);
    t.CreateDataSet();
    // PressureClassId is 10, 16 and null in these three records, which lets the loop below tell
    // them apart.
    t.AppendRecord({1, 4, 10, TFieldValue(), 2, 25.4, 1.5, true, "Hubventil"});
    t.AppendRecord({3, 4, 16, 300, 3, 50.8, 2.5, false, "Globe valve"});
    t.AppendRecord({3, 5, TFieldValue(), 150, 2, 101.6, TFieldValue(), true, "O'Brien"});
    // A name with special characters needs square brackets, and a quote inside a text is doubled.
    // Null fails even an unequal test, so PressureClassId <> 10 leaves out row 3. In the last case
    // row 2 gives 101.6 and 49.8 and passes, row 1 stops at 50.8, and row 3 fails because 100.6 is
    // not below 100.
    struct Case
    {
        QString filter;
        std::vector<int> rows; // RecNo
    } cases[] = {
        {"LanguageID = 2", {1, 3}},
        {"(PipeClassId=3) and (NominalDiameterId=4)", {2}},
        {"(StandardId=1)", {}}, // replaced below: unknown field must raise
        {"(PressureClassID = 16) or (ANSIclassID = 150)", {2, 3}},
        {"(ANSIDNValue >= 50.8)", {2, 3}},
        {"ANSIDNValue > 25.400000", {2, 3}},
        {"[dL(10%)] < 2", {1}},
        {"Flag = 'true'", {1, 3}},
        {"Flag = FALSE", {2}},
        {"NAME = 'globe VALVE'", {}},
        {"upper(Name) = 'GLOBE VALVE'", {2}},
        {"Name like 'H%'", {1}},
        {"Name = 'O''Brien'", {3}},
        {"PressureClassId <> 10", {2}},
        {"ANSIDNValue * 2 > 100 and ANSIDNValue - 1 < 100", {2}},
    };
    for (const Case& c : cases) {
        // The table has no StandardId field. The filter is switched on first so that the refusal
        // is tested while another text is in force, and that text must remain.
        if (c.filter.contains("StandardId")) {
            t.SetFiltered(true);
            EXPECT_THROW(t.SetFilter(c.filter), EFilterError);
            EXPECT_NE(t.Filter(), c.filter);
            t.SetFiltered(false);
            continue;
        }
        t.SetFilter(c.filter);
        t.SetFiltered(true);
        std::vector<int> got;
        for (t.First(); !t.Eof(); t.Next())
            got.push_back(t.FieldByName("PressureClassId")->IsNull()
                              ? 3
                              : (t.FieldByName("PressureClassId")->AsInteger() == 10 ? 1 : 2));
        EXPECT_EQ(got, c.rows) << c.filter.toStdString();
        t.SetFiltered(false);
    }
    // This option makes plain comparisons ignore case, so the text that matched nothing above now
    // finds Globe valve.
    t.SetFilterOptions(foCaseInsensitive);
    t.SetFilter("NAME = 'globe VALVE'");
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 1);
}

// A filter switched off and on, or set again, is not read again while its names find the same fields; a table
// made anew with its fields in another order and of other types must be filtered on the new fields.
TEST(TableFilter, TheSameTextFiltersTheFieldsItsNamesFindNow)
{
    TClientDataSet t("Valves");
    MakeValves(t);
    // Valves 2 and 4 have standard 2, but valve 2 has DNValue 80, so only 4 passes.
    t.SetFilter("StandardId = 2 and DNValue >= 90");
    t.SetFiltered(true);
    EXPECT_EQ(Ids(t), (std::vector<int>{4}));
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 5);
    t.SetFiltered(true);
    EXPECT_EQ(Ids(t), (std::vector<int>{4}));

    t.SetFiltered(false);
    t.Close();
    t.FieldDefs().Clear();
    // DNValue is now text and comes first, so anything remembered from the old reading, such as
    // field positions or a numeric comparison, would give wrong results.
    t.FieldDefs().Add("DNValue", ftString, 10);
    t.FieldDefs().Add("ValveID", ftInteger, 0, true);
    t.FieldDefs().Add("StandardId", ftInteger);
    t.CreateDataSet();
    t.AppendRecord({"95", 7, 2});
    t.AppendRecord({"85", 8, 2});
    t.AppendRecord({"95", 9, 1});
    t.MergeChangeLog();
    // The text is not set again; it survived closing and remaking the table. Valve 8 fails on "85"
    // and valve 9 on its standard, which leaves 7.
    t.SetFiltered(true);
    // The text field compares as text: "95" and "85" against "90".
    EXPECT_EQ(Ids(t), (std::vector<int>{7}));
}

TEST(TableFilter, MalformedTextsRaiseAndKeepTheOldFilter)
{
    TClientDataSet t("T");
    MakeValves(t);
    t.SetFilter("StandardId = 1");
    t.SetFiltered(true);
    // Covers a missing operand, an open bracket, an open quote, leftover input, an unknown field,
    // text for a numeric field and unknown characters.
    for (const char* bad : {"StandardId =", "(StandardId = 1", "Name = 'open", "StandardId = 1 1", "Nope = 2",
                            "StandardId = 'abc'", "StandardId ! 1", "#", ""}) {
        if (QString(bad).isEmpty()) continue;
        EXPECT_THROW(t.SetFilter(bad), EFilterError) << bad;
        // Both the old text and its effect must survive: three valves have standard 1.
        EXPECT_EQ(t.Filter(), "StandardId = 1");
        EXPECT_EQ(t.RecordCount(), 3);
    }
    // Nesting deep enough to exhaust the stack is refused instead.
    for (const QString& deep :
         {QString(100000, u'(') + "StandardId = 1" + QString(100000, u')'),
          QString("not ").repeated(100000) + "StandardId = 1", "StandardId = " + QString(100000, u'-') + "1",
          QString("StandardId = 1 and ").repeated(100000) + "StandardId = 1",
          "StandardId = " + QString("1 + ").repeated(100000) + "1"})
        EXPECT_THROW(t.SetFilter(deep), EFilterError);
    // Moderate nesting is fine.
    t.SetFilter(QString(50, u'(') + "StandardId = 2" + QString(50, u')'));
    // Fifty pairs of brackets change nothing in the meaning; valves 2 and 4 have standard 2.
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST(TableFilter, TypedConditionsMatchValuesLiterally)
{
    TClientDataSet t("T");
    MakeValves(t);
    // Contains quotes and an "or" that would match every record if the value were pasted into the
    // filter unescaped.
    const QString evil = "x' or 'a'='a";
    t.Last();
    t.Edit();
    t.FieldByName("Name")->SetAsString(evil);
    t.Post();
    // The last value looks like a condition itself. Taken literally it is a name that no record
    // has, so it finds none instead of finding Ball.
    for (const TFieldValue& v : {TFieldValue(evil), TFieldValue("Ball"), TFieldValue("[Name] = 'Ball'")}) {
        t.SetFilter(FilterCondition("Name", TFilterOp::Equal, v));
        t.SetFiltered(true);
        EXPECT_EQ(t.RecordCount(), v == TFieldValue("[Name] = 'Ball'") ? 0 : 1) << t.Filter().toStdString();
        t.SetFiltered(false);
    }
    // Numbers always with a point, whatever the locale.
    const QLocale saved;
    // German writes a decimal comma, which would break the filter text if numbers were formatted
    // by the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FilterCondition("DNValue", TFilterOp::GreaterEqual, 50.5), "DNValue >= 50.5");
    // The long double must come out as 0.1, not with the trailing digits of its binary value.
    EXPECT_EQ(FilterCondition("DNValue", TFilterOp::Less, Extended(0.1L)), "DNValue < 0.1");
    // A null value cannot be compared with =, so the condition turns into IS NULL. The name is
    // bracketed for its special characters, and the name "and" below because it is a word of the
    // filter language.
    EXPECT_EQ(FilterCondition("dL(0%)", TFilterOp::Equal, TFieldValue()), "[dL(0%)] IS NULL");
    EXPECT_EQ(FilterCondition("and", TFilterOp::NotEqual, true), "[and] <> TRUE");
    t.SetFilter(FilterCondition("DNValue", TFilterOp::GreaterEqual, 50.0));
    t.SetFiltered(true);
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 2, 4}));
    t.SetFiltered(false);
    // A stored double that no short decimal is exactly, matched as the double and as its Extended.
    const double stored = 0.8631691550813242;
    t.First();
    t.Edit();
    t.FieldByName("DNValue")->SetAsFloat(stored);
    t.Post();
    // Equality works only if the number is written with enough digits to read back as the very
    // same double; a shortened text would find no record.
    for (const TFieldValue& v : {TFieldValue(stored), TFieldValue(static_cast<Extended>(stored))}) {
        t.SetFilter(FilterCondition("DNValue", TFilterOp::Equal, v));
        t.SetFiltered(true);
        EXPECT_EQ(t.RecordCount(), 1) << t.Filter().toStdString();
        t.SetFiltered(false);
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    QLocale::setDefault(saved);
}

TEST(TableFilter, CalculatedFieldsTakePartInFilters)
{
    TClientDataSet t("AGA");
    t.FieldDefs().Add("ConcNo", ftInteger);
    t.FieldDefs().Add("X4", ftFloat);
    // The value comes from the handler below, yet a filter can name the field like a stored one.
    t.AddField("IsAGA8", ftBoolean, 0, TFieldKind::fkInternalCalc);
    t.OnCalcFields = [](TClientDataSet& d) {
        d.FieldByName("IsAGA8")->SetAsBoolean(d.FieldByName("X4")->AsFloat() <= 12);
    };
    t.CreateDataSet();
    t.AppendRecord({1, 0.45});
    t.AppendRecord({2, 12.5});
    t.AppendRecord({3, 12.0});
    // The limit of 12 is included: 0.45 and 12.0 give true and 12.5 gives false, so records 1 and
    // 3 are visible.
    t.SetFilter("IsAGA8 = 'true'");
    t.SetFiltered(true);
    EXPECT_EQ(Ids(t, "ConcNo"), (std::vector<int>{1, 3}));
    // A post that changes the calculated value takes the record out of the view.
    t.First();
    t.Edit();
    // On post the handler works out false for 20, and the filter is applied to that new value, so
    // record 1 disappears.
    t.FieldByName("X4")->SetAsFloat(20);
    t.Post();
    EXPECT_EQ(Ids(t, "ConcNo"), (std::vector<int>{3}));
}

// Finds the first record, in index order, that meets a condition, without setting or switching on
// the table's filter.
TEST(TableFilter, LocateViaFilterFollowsTheIndexAndLeavesTheFilter)
{
    TClientDataSet t("COVDNTable");
    MakeValves(t);
    t.SetIndexFieldNames("DNValue");
    int scrolls = 0;
    t.AfterScroll = [&](TClientDataSet&) { ++scrolls; };
    // By DNValue the order is 5, 3, 1, 2, 4, and valve 1 is the first with at least 50. Only the
    // final move counts as a scroll, not the records looked at on the way.
    EXPECT_TRUE(t.LocateViaFilter(FilterCondition("DNValue", TFilterOp::GreaterEqual, 50.0)));
    EXPECT_EQ(t.FieldByName("ValveID")->AsInteger(), 1);
    EXPECT_EQ(scrolls, 1);
    // A miss leaves the cursor on valve 1 and fires no scroll event.
    EXPECT_FALSE(t.LocateViaFilter("DNValue >= 500"));
    EXPECT_EQ(t.FieldByName("ValveID")->AsInteger(), 1);
    EXPECT_EQ(scrolls, 1);
    // Letter case is ignored unless the second argument is true; no valve is spelled GLOBE in
    // capitals, so the strict search fails.
    EXPECT_TRUE(t.LocateViaFilter("Name = 'GLOBE'"));
    EXPECT_FALSE(t.LocateViaFilter("Name = 'GLOBE'", true));
    EXPECT_FALSE(t.Filtered());
    EXPECT_THROW(t.LocateViaFilter("DNValue >="), EFilterError);
}

TEST(TableFilter, LikePatterns)
{
    TClientDataSet t("T");
    t.FieldDefs().Add("Name", ftString, 200);
    t.CreateDataSet();
    // Forty-eight equal letters, for patterns with many % signs: a matcher that tries each way of
    // dividing them up would take practically forever.
    const QString pathological = QString(48, u'a');
    const QString longText = QString(149, u'a') + u'b';
    const QStringList names = {"Hubventil", "hub", "", "a%b", pathological, longText};
    for (const QString& s : names) t.AppendRecord({s});
    // In a pattern % stands for any run of characters, even an empty one, and _ for exactly one,
    // and the whole name must match. So 'h_' misses hub, '%' takes in the empty name, and 'a_b'
    // finds a%b. Twenty-four _ on each side of a % demand at least 48 characters, which rows 5 and
    // 6 have.
    struct Case
    {
        QString pattern;
        std::vector<int> rows; // of names, from 1
    } cases[] = {
        {"'Hub%'", {1}},
        {"'%ventil'", {1}},
        {"'H_b%l'", {1}},
        {"'%u%e%'", {1}},
        {"'h__'", {2}},
        {"'h_'", {}},
        {"'%'", {1, 2, 3, 4, 5, 6}},
        {"''", {3}},
        {"'%%b'", {2, 4, 6}},
        {"'a_b'", {4}},
        {"'%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%b'", {6}},
        {"'%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%c'", {}},
        {"'" + QString(48, u'_') + "'", {5}},
        {"'" + QString(24, u'_') + "%" + QString(24, u'_') + "'", {5, 6}},
    };
    for (const Case& c : cases) {
        t.SetFilter("Name like " + c.pattern);
        t.SetFiltered(true);
        // Collects each visible name's place in the list, counted from 1, so the result can be
        // compared with the expected rows.
        std::vector<int> got;
        for (t.First(); !t.Eof(); t.Next())
            got.push_back(int(names.indexOf(t.FieldByName("Name")->AsString())) + 1);
        EXPECT_EQ(got, c.rows) << c.pattern.toStdString();
        t.SetFiltered(false);
    }
    t.SetFilterOptions(foCaseInsensitive);
    t.SetFilter("Name like 'HUB%'");
    t.SetFiltered(true);
    // Hubventil and hub both match once case is ignored; with case respected, 'Hub%' found only
    // the first.
    EXPECT_EQ(t.RecordCount(), 2);
}
