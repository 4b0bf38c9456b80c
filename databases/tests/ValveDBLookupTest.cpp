/*
 * Runs the valve database module against a fixture folder and checks what its lookups return:
 * captions, next free ids, curve values, nominal sizes, pressure classes and type names. Each test
 * gets a newly loaded database from SetUp and works on the module's own tables through references,
 * so a cursor move, filter or edit made by a test is seen by the next module call. Many tests
 * therefore set a filter or a current record first, and check afterwards that the lookup was not
 * misled by it or left it in place. The expected ids and figures depend on the fixture's records,
 * so changing the fixture means working them out again.
 */
#include "databases/material/DataModuleMaterial.h"
#include "databases/tests/ValveDBTestEnv.h"
#include "foundation/numbers/MathUtil.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <set>

namespace {

// The fixture as the editor loads it (measured points included), German names.
class ValveDBLookup : public ValveDBTest
{
protected:
    void SetUp() override
    {
        // Captions contain decimals such as 11.7, so the number format must not depend on the
        // machine. The default locale is process-wide, which is why TearDown sets it back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QString path = ValveFolder("valves");
        // A fatal assertion in SetUp also skips the test body, so no test runs on a database that
        // failed to load.
        ASSERT_TRUE(FModule.LoadValveDatabase(path, true, false));
        FModule.SetLanguageNo(2, 2);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Reads through the current filter and leaves the cursor at the end. A test that needs a
    // current valve must locate it after this call.
    std::set<int> VisibleValves()
    {
        std::set<int> ids;
        TClientDataSet& b = FModule.COVBase();
        for (b.First(); !b.Eof(); b.Next()) ids.insert(b.FieldByName("VALVEID")->AsInteger());
        return ids;
    }
    int PointsOf(int curveId)
    {
        int n = 0;
        TClientDataSet& p = FModule.COVCPoints();
        // The comparison adds 1 or 0. The points are counted in their own table, so points left
        // behind by a deleted curve would still show up.
        for (p.First(); !p.Eof(); p.Next()) n += p.FieldByName("CurveId")->AsInteger() == curveId;
        return n;
    }
};

TEST_F(ValveDBLookup, CaptionsFollowTheSeriesStandardAndTheNamingSwitches)
{
    struct Case
    {
        int valve;
        const char* standard;  // UseDIN, UseKv both true
        const char* cv;        // UseKv false
        const char* ansi;      // UseDIN false
    };
    // Valve 5 alone reacts to the switches: 40 becomes 46.8 (40 * 1.17), and DN 80 becomes 3". The
    // others keep one caption throughout, so they catch a switch that reaches too far.
    const Case cases[] = {
        {1, "Kvs: 16, DN 50, R", "Kvs: 16, DN 50, R", "Kvs: 16, DN 50, R"},
        {3, "Cv: 11.7, 2\"", "Cv: 11.7, 2\"", "Cv: 11.7, 2\""},
        {5, "Kvs: 40, DN 80", "Cv: 46.8, DN 80", "Kvs: 40, 3\""},
        {7, "Kvs: 4, DN 25, AB", "Kvs: 4, DN 25, AB", "Kvs: 4, DN 25, AB"},
        {8, "Cv: 1.17, 1\"", "Cv: 1.17, 1\"", "Cv: 1.17, 1\""},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptionOf(c.valve), QString::fromUtf8(c.standard)) << c.valve;
    FModule.SetUseKv(false);
    for (const Case& c : cases) EXPECT_EQ(CaptionOf(c.valve), QString::fromUtf8(c.cv)) << c.valve;
    // Restored first, so that the third pass shows the effect of UseDIN alone.
    FModule.SetUseKv(true);
    FModule.SetUseDIN(false);
    for (const Case& c : cases) EXPECT_EQ(CaptionOf(c.valve), QString::fromUtf8(c.ansi)) << c.valve;

    // A valve of a series that is not there has no flow figure and the size naming of UseDIN.
    ASSERT_TRUE(FModule.COVBase().Locate("ValveID", TFieldValue(7)));
    FModule.COVBase().Edit();
    FModule.COVBase().FieldByName("SeriesID")->SetAsInteger(77);
    FModule.COVBase().Post();
    // Puts the series cursor on a record that exists. A caption that used the current series
    // without finding its own would then show a flow figure. UseDIN is still false here, hence 1"
    // instead of the earlier DN 25.
    ASSERT_TRUE(FModule.COVSeries().Locate("SeriesID", TFieldValue(1)));
    EXPECT_EQ(CaptionOf(7), ", 1\", AB");
}

TEST_F(ValveDBLookup, NextFreeIdsWhateverTheFilter)
{
    TClientDataSet& b = FModule.COVBase();
    b.SetFilter("SeriesID = 2");
    b.SetFiltered(true);
    // The result is the highest id plus one, not the highest: valves 1 to 8 give 9, although the
    // filter shows three records.
    EXPECT_EQ(FModule.GetMaxValveID(), 9);
    EXPECT_EQ(b.Filter(), "SeriesID = 2");
    EXPECT_TRUE(b.Filtered());
    EXPECT_EQ(b.RecordCount(), 3);
    EXPECT_EQ(FModule.GetMaxCurveID(), 16);
    EXPECT_EQ(FModule.GetMaxSLCID(), 3);

    b.SetFiltered(false);
    b.EmptyDataSet();
    EXPECT_EQ(FModule.GetMaxValveID(), 1);
    // The highest id is in the middle, so neither the last record (5 + 1 = 6) nor the record count
    // (3 + 1 = 4) would give the expected 8.
    for (int id : {3, 7, 5}) b.AppendRecord({TFieldValue(id)});
    EXPECT_EQ(FModule.GetMaxValveID(), 8);

    struct Case
    {
        int curve, next;
    };
    // Point ids are numbered within a curve: 15 continues at 4 and 10 at 3. Curve 12 has no points
    // and 99 does not exist, so both start at 1.
    for (const Case& c : {Case{15, 4}, Case{10, 3}, Case{12, 1}, Case{99, 1}})
        EXPECT_EQ(FModule.GetMaxMeasurePointID(c.curve), c.next) << c.curve;
}

TEST_F(ValveDBLookup, DeletingAValveKeepsTheSharedCurveAndDeletesItsOwn)
{
    TClientDataSet& b = FModule.COVBase();
    b.SetFilter("SeriesID = 2");
    b.SetFiltered(true);
    ASSERT_TRUE(FModule.DeleteValveAndCurves(1));
    EXPECT_EQ(b.Filter(), "SeriesID = 2");
    EXPECT_TRUE(b.Filtered());
    b.SetFiltered(false);
    EXPECT_EQ(VisibleValves(), (std::set<int>{2, 3, 4, 5, 6, 7, 8}));

    TClientDataSet& c = FModule.COVCurve();
    std::set<int> curves;
    for (c.First(); !c.Eof(); c.Next()) curves.insert(c.FieldByName("CurveId")->AsInteger());
    // Curves 11, 12 and 15 went with valve 1. Curve 10 stays because valve 2 uses it too.
    EXPECT_EQ(curves, (std::set<int>{10, 13, 14}));
    EXPECT_EQ(PointsOf(10), 2);
    EXPECT_EQ(PointsOf(11), 0);
    EXPECT_EQ(PointsOf(15), 0);
    // The two points left are those of curve 10, so no point has lost its curve.
    EXPECT_EQ(FModule.COVCPoints().RecordCount(), 2);

    // A valve that is already gone and curve id 0 are reported as false.
    EXPECT_FALSE(FModule.DeleteValveAndCurves(1));
    EXPECT_FALSE(FModule.DeleteCurveAndPoints(0));
    // Now valve 2 alone uses curve 10.
    EXPECT_EQ(FModule.CheckIfCurveCanBeDeleted("FL2Curve", 10), 10);
    // The answer is a curve id, not a flag: a deletable curve returns its own id, and 0 goes in
    // and comes out as no curve.
    EXPECT_EQ(FModule.CheckIfCurveCanBeDeleted("FL2Curve", 0), 0);
}

TEST_F(ValveDBLookup, CurvesOfAValveMustKeepZyBelowKcBelowFL2)
{
    struct Case
    {
        const char* name;
        // Ids in the argument order of CheckFL2Xfz, which differs from the order of the values: Kc
        // is passed last but must lie between Zy and FL2. An id of 0 means that the valve has no
        // such curve.
        int zy, fl2, kc;
        bool consistent;
    };
    // Zy 11 = 0.5, FL2 10 = 0.8, Kc 12 = 0.6; Zy 13 = 0.5 + 0.4 x against FL2 14 = 0.7.
    const Case cases[] = {
        {"ordered", 11, 10, 12, true},
        {"Zy above Kc", 12, 10, 11, false},
        {"Kc above FL2", 11, 12, 10, false},
        {"Zy rises above FL2", 13, 14, 0, false},
        {"one curve only: nothing to compare", 13, 0, 0, true},
        {"unknown curves are not available", 98, 99, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(FModule.CheckFL2Xfz(c.zy, c.fl2, c.kc), c.consistent) << c.name;

    TClientDataSet& b = FModule.COVBase();
    // Valve 7 is made current so that the checks of 1, 3 and 99 can show that they return to it.
    ASSERT_TRUE(b.Locate("ValveID", TFieldValue(7)));
    EXPECT_TRUE(FModule.CheckFL2Xfz(1));
    EXPECT_FALSE(FModule.CheckFL2Xfz(3));
    EXPECT_TRUE(FModule.CheckFL2Xfz(99));
    // The current valve when no id is given, and the position is kept.
    EXPECT_EQ(b.FieldByName("VALVEID")->AsInteger(), 7);
    ASSERT_TRUE(b.Locate("ValveID", TFieldValue(3)));
    EXPECT_FALSE(FModule.CheckFL2Xfz(0));

    const double inf = std::numeric_limits<double>::infinity();
    // 0.5 + 0.4 * 0.5 = 0.7. In the next check x = 3 lies beyond the curve and is held at its end,
    // x = 1, which gives 0.9.
    EXPECT_DOUBLE_EQ(FModule.GetValueFromCOVCurve(FModule.COVCurve(), 13, 0.5L, true), 0.7);
    EXPECT_DOUBLE_EQ(FModule.GetValueFromCOVCurve(FModule.COVCurve(), 13, 3, false), 0.9);  // at tmax
    // A missing curve gives infinity, which callers must test for before calculating with the
    // result.
    EXPECT_EQ(FModule.GetValueFromCOVCurve(FModule.COVCurve(), 0, 0.5L, true), inf);
    EXPECT_EQ(FModule.GetValueFromCOVCurve(FModule.COVCurve(), 99, 0.5L, true), inf);
}

TEST_F(ValveDBLookup, SuggestedNominalSizes)
{
    // d = sqrt(353.67765612 * 36000 / (1000 * 2)) = 79.79 mm.
    EXPECT_EQ(FModule.DNforU(1000, 36000, 2, 0), 80);
    // Standard 1 picks from the inch sizes but still returns millimetres: 3" (76.2) is below
    // 79.79, so the result is 4" (4 * 25.4 = 101.6).
    EXPECT_EQ(FModule.DNforU(1000, 36000, 2, 1), Extended(101.6));
    // A zero velocity would divide by zero, and a negative flow has no root. Both give NA, as does
    // an NA input.
    EXPECT_EQ(FModule.DNforU(1000, 36000, 0, 0), NA);
    EXPECT_EQ(FModule.DNforU(NA, 36000, 2, 0), NA);
    EXPECT_EQ(FModule.DNforU(1000, -1, 2, 0), NA);

    struct Case
    {
        Extended d;
        int standard;
        Extended size;
        const char* text;
    };
    // Number and text are rounded separately above the table: 1234.5 gives the size 1234, but its
    // text has three significant digits, 1230.
    const Case cases[] = {
        {79.8L, 0, 80, "DN 80"},
        {50, 0, 50, "DN 50"},
        {79.8L, 1, Extended(101.6), "4\""},
        {250.5L, 0, 250, "DN 250"},    // above the table: halves to the even neighbour
        {203.37L, 1, 203, "203\""},    // 3 significant digits
        {1234.5L, 1, 1234, "1230\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FModule.SuggestDN(c.d, c.standard), c.size);
        EXPECT_EQ(FModule.SuggestDNText(c.d, c.standard), QString::fromUtf8(c.text));
    }
    // The table keeps its order.
    EXPECT_TRUE(FModule.COVDNTable().IndexFieldNames().isEmpty());

    // Through the engines' seams.
    const IDNSizeLookup& lookup = FModule.SizeLookup();
    const IDNSuggestion& suggestion = FModule.SizeSuggestion();
    // The interface takes the same four values in reverse order, standard first. SuggestDN below
    // also has the standard first.
    EXPECT_EQ(lookup.DNforU(0, 2, 36000, 1000), 80);
    EXPECT_EQ(suggestion.SuggestDN(1, 60), Extended(76.2));
}

// The sizes are read once for each state of the table: an edit, a new size and a filter each count at once.
TEST_F(ValveDBLookup, ASuggestionFollowsTheSizeTableAsItChanges)
{
    TClientDataSet& t = FModule.COVDNTable();
    // This first call reads the sizes, so the checks after the edit would fail if they were still
    // answered from that reading.
    EXPECT_EQ(FModule.SuggestDN(79.8L, 0), 80);
    ASSERT_TRUE(t.Locate("DNValue", TFieldValue(80)));
    t.Edit();
    t.FieldByName("DNValue")->SetAsExtended(79);
    t.Post();
    EXPECT_EQ(FModule.SuggestDN(79.8L, 0), 100);
    EXPECT_EQ(FModule.SuggestDN(78.5L, 0), 79);
    EXPECT_EQ(FModule.SuggestDN(79, 0), 79); // a size equal to the diameter is large enough
    // There is no new Locate: this relies on SuggestDN having left the table on the edited record.
    t.Edit();
    t.FieldByName("DNValue")->SetAsExtended(80);
    t.Post();
    EXPECT_EQ(FModule.SuggestDN(79.8L, 0), 80);
    // Behind a filter that leaves one size: above it, no listed size is large enough and the diameter is rounded.
    t.SetFilter("NominalDiameterId = 1");
    t.SetFiltered(true);
    ASSERT_EQ(t.RecordCount(), 1);
    const Extended only = t.FieldByName("DNValue")->AsExtended();
    EXPECT_EQ(FModule.SuggestDN(only - 0.5L, 0), only);
    // The diameter exceeds the one visible size, so it is rounded to the nearest whole number,
    // which is that size again. Without the filter the same diameter gets the next larger listed
    // size.
    EXPECT_EQ(FModule.SuggestDN(only + 0.4L, 0), only);
    t.SetFiltered(false);
    EXPECT_GT(FModule.SuggestDN(only + 0.4L, 0), only);
}

TEST_F(ValveDBLookup, ANegativeStandardIsThatOfTheCurrentPipeClass)
{
    auto material = std::make_unique<TDataModuleMaterial>();
    QString path = NewFolder("material");
    CopyFixture("material", path);
    ASSERT_TRUE(material->LoadOldMaterialDatabase(path, true));
    // Taken before the move, which leaves the local pointer empty. The reference stays good
    // because the module itself does not move, only its ownership.
    TClientDataSet& classes = material->TableNamed("MATPipeClasses");
    SetDataModuleMaterial(std::move(material));
    // The current record of this table decides what -1 means, so each Locate switches the
    // standard.
    ASSERT_TRUE(classes.Locate("PIPECLASSID", TFieldValue(2))); // ASME
    EXPECT_EQ(FModule.SuggestDN(79.8L, -1), Extended(101.6));
    ASSERT_TRUE(classes.Locate("PIPECLASSID", TFieldValue(1))); // DIN
    EXPECT_EQ(FModule.SuggestDN(79.8L, -1), 80);
    SetDataModuleMaterial(nullptr);
}

TEST_F(ValveDBLookup, SizeAndClassEquivalents)
{
    Extended dn = 0;
    // The target is 1 for DIN and 2 for ANSI here, unlike the 0 and 1 of SuggestDN. The name is
    // matched without regard to case, and dn receives the nominal DN value, so 2" gives 50 and not
    // 50.8.
    EXPECT_EQ(FModule.GetANSIorDNEquivalent("dn 80", 2, dn), "3\"");
    EXPECT_EQ(dn, 80);
    EXPECT_EQ(FModule.GetANSIorDNEquivalent("2\"", 1, dn), "DN 50");
    EXPECT_EQ(dn, 50);
    // An unknown size comes back unchanged, and the NA in dn is what tells the caller that nothing
    // was found.
    EXPECT_EQ(FModule.GetANSIorDNEquivalent("DN 999", 1, dn), "DN 999");
    EXPECT_EQ(dn, NA);
    EXPECT_EQ(FModule.GetANSIorDNEquivalent("", 1, dn), "");
    // Found also behind the table's filter, which stays.
    TClientDataSet& t = FModule.COVDNTable();
    t.SetFilter("NominalDiameterId = 1");
    t.SetFiltered(true);
    EXPECT_EQ(FModule.GetANSIorDNEquivalent("DN 100", 2, dn), "4\"");
    EXPECT_EQ(dn, 100);
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(t.RecordCount(), 1);

    struct Case
    {
        const char* name;
        Extended value;
        int standard;
        const char* expected;
    };
    // Classes by value: PN 16 (16), Class 150 (20), PN 40 (40), Class 300 (50).
    const Case cases[] = {
        {"PN 40", 40, 1, "PN 40"},       // a class of that standard: kept
        {"PN 40", 40, 2, "Class 300"},   // the first ANSI class above 0.9 * 39
        {"Class 150", 20, 1, "PN 40"},   // the first DIN class above 0.9 * 19
        {"Class 300", 60, 1, "Class 300"}, // none high enough: kept
        {"", 40, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FModule.GetClassOrDNEquivalent(c.name, c.value, c.standard), QString::fromUtf8(c.expected))
            << c.name << " " << c.standard;
}

TEST_F(ValveDBLookup, ValveTypeNamesAndDetails)
{
    // An English name is found while German is current, so the search must reach names that the
    // language filter hides. A name without a translation is returned as it is.
    EXPECT_EQ(FModule.TranslatedValveType("globe valve"), "Hubventil");
    EXPECT_EQ(FModule.TranslatedValveType("Schieber"), "Schieber");
    EXPECT_EQ(FModule.GetValvetypeName(4), "Kugelhahn");
    EXPECT_EQ(FModule.GetValvetypeName(2), "");
    // The name table is filtered on the language again.
    EXPECT_TRUE(FModule.COVVTypeName().Filtered());
    EXPECT_EQ(FModule.COVVTypeName().RecordCount(), 3);
    FModule.SetLanguageNo(3, 2);
    EXPECT_EQ(FModule.LanguageNo(), 3);
    EXPECT_EQ(FModule.TranslatedValveType("STELLKLAPPE"), "Butterfly valve");
    EXPECT_EQ(FModule.GetValvetypeName(1), "Globe valve");
    FModule.SetLanguageNo(9, 2); // unknown: the default
    EXPECT_EQ(FModule.LanguageNo(), 2);

    struct Case
    {
        int code;
        const char* name;
    };
    // These names do not follow the language, which is German again at this point. Code 10 gives a
    // single space, while codes without an entry give an empty string.
    const Case cases[] = {
        {10, " "},  {11, "Parabolic plug"}, {13, "Cage trim"}, {14, "Multihole plug"},
        {15, "Sitzgefuehrter Konturkegel"}, {16, ""},          {92, "V-port plug"},
        {21, "Eccentric ball valve"},       {22, "Eccentric plug valve"}, {23, ""},
        {31, "Fluted vane 70 deg."},        {33, "Swing through 60 deg. centered shaft"}, {34, ""},
        {41, "Full bore"},                  {42, "Segmented ball"}, {43, ""}, {50, ""}, {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TDataModuleVDB::GetValvetypeDetailName(c.code), c.name) << c.code;

    struct Count
    {
        int type, entries;
    };
    // Types 1 and 10 have lists of equal length. Type 5 still gets one entry, an empty one, so its
    // list can be indexed at 0.
    for (const Count& c : {Count{1, 6}, Count{10, 6}, Count{2, 3}, Count{3, 4}, Count{4, 3}, Count{5, 1}}) {
        FModule.SetVTDetailsList(c.type);
        EXPECT_EQ(FModule.VTDetailsList().size(), c.entries) << c.type;
    }
    FModule.SetVTDetailsList(5);
    EXPECT_EQ(FModule.VTDetailsList().at(0), "");
}

TEST_F(ValveDBLookup, PressureClassChainsAndTheirValveFilter)
{
    tPressureClassField& f = FModule.PressureClassField();
    const auto& items = f.PNItems();
    ASSERT_EQ(items.size(), 4u);
    // The chains run from the highest class down, and each one repeats the one before it and adds
    // its own id. ANSI ids are negative: Class 300 is -4, PN 40 is 2, Class 150 is -3 and PN 16 is
    // 1.
    const std::pair<const char*, int> expected[] = {{"-4", 4}, {"-4#2", 2}, {"-4#2#-3", 3}, {"-4#2#-3#1", 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].Chain, expected[i].first);
        EXPECT_EQ(items[i].PressureClassId, expected[i].second);
    }

    struct Case
    {
        const char* pn;
        std::set<int> valves;
    };
    // The filter of a class also accepts the higher classes, so the lower the class, the more
    // valves are shown.
    const Case cases[] = {
        {"pn 40", {2, 4, 5, 6}},              // DIN class: PN 40 and Class 300 valves
        {"Class 150", {2, 3, 4, 5, 6, 8}},    // ANSI class: and the Class 150 valves
        {"PN 16", {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    TClientDataSet& b = FModule.COVBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pn);
        f.SetPN(c.pn);
        // An empty filter would show all the valves, and the PN 16 case would then pass for the
        // wrong reason.
        ASSERT_FALSE(f.PNFilter().isEmpty());
        b.SetFilter(f.PNFilter());
        b.SetFiltered(true);
        EXPECT_EQ(VisibleValves(), c.valves);
        b.SetFiltered(false);
    }
    f.SetPN("PN 99");
    EXPECT_TRUE(f.PNFilter().isEmpty());
}

TEST_F(ValveDBLookup, MasterSourcesClearingAndChangeLogs)
{
    TClientDataSet& b = FModule.COVBase();
    b.SetFilter("SeriesID = 2");
    FModule.SetUseMasterSources(true);
    // Switching master sources on discards the filter text set above but turns filtering on.
    // Switching them off turns filtering off again.
    EXPECT_TRUE(b.Filter().isEmpty());
    EXPECT_TRUE(b.Filtered());
    EXPECT_TRUE(FModule.COVPNTable().Filtered());
    FModule.SetUseMasterSources(false);
    EXPECT_FALSE(b.Filtered());
    EXPECT_FALSE(FModule.COVCurve().Filtered());

    ASSERT_TRUE(FModule.DeleteValveAndCurves(2));
    // The deletion stays in the change log until MergeChangeLog accepts it and sets the count to
    // zero.
    EXPECT_GT(b.ChangeCount(), 0);
    FModule.MergeChangeLog();
    EXPECT_EQ(b.ChangeCount(), 0);

    FModule.ClearValveDatabase();
    for (std::size_t i = 0; i < FModule.TableCount(); ++i) {
        TClientDataSet& t = FModule.Table(i);
        // Clearing spares one table, whose three records stay. It is recognised by address, since
        // Table returns a reference to the module's own table.
        EXPECT_EQ(t.RecordCount(), &t == &FModule.DevavuStandard() ? 3 : 0) << t.Name().toStdString();
    }
    EXPECT_TRUE(FModule.PressureClassField().PNItems().empty());
}

} // namespace
