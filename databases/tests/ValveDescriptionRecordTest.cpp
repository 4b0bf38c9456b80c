/*
 * Checks the valve record and its curve functions on their own: the state of a new record, curves
 * loaded by hand or from the curve table, copying, clearing and the queries on the sound rows. Two
 * conditions run through the tests. A curve has its own validity, and the record has a found flag;
 * the record gives out a curve value only when both hold. The keys of manufacturer, series and
 * valve are handled apart from the rest, as copying leaves them out and clearing resets just the
 * valve's.
 */
#include "databases/tests/ValveDescriptionTestEnv.h"

namespace {

using ValveDescriptionRecord = ValveDescriptionTest;

// A new record distinguishes three kinds of empty: ids are -1, unknown figures are NA, and the
// velocity limits and the two SSE values start with usable numbers. The data store repeats the
// limits, while its polynomials start at 0 and not at NA.
TEST(ValveDescriptionNew, StartsEmptyWithTheDefaultLimits)
{
    tValveDescription d;
    EXPECT_FALSE(d.ValveFound());
    EXPECT_FALSE(d.ForceVDMA89());
    EXPECT_EQ(d.ValveID(), -1);
    EXPECT_EQ(d.SeriesID(), -1);
    EXPECT_EQ(d.ManufacturerID(), -1);
    EXPECT_EQ(d.QuillFlag(), QChar(u'U'));
    EXPECT_EQ(d.CharacteristicType(), ctEqualPercentage);
    EXPECT_EQ(d.LowNoiseDesignGas(), lnNone);
    EXPECT_EQ(d.ReferenceUnit(), 0);
    EXPECT_TRUE(d.ValveName().isEmpty());
    EXPECT_FALSE(d.GetHasdLaFunctions());
    const struct
    {
        const char* name;
        Extended actual, expected;
    } values[] = {
        {"kvs", d.kvs(), NA},
        {"Cvs", d.Cvs(), NA},
        {"DN", d.DN(), NA},
        {"Dummy", d.Dummy(), NA},
        {"phi0", d.phi0(), NA},
        {"aPSE", d.aPSE(), 0},
        {"bSSE", d.bSSE(), 0},
        {"uMaxCav", d.uMaxCav(), 3},
        {"uMaxNoCav", d.uMaxNoCav(), 8},
        {"uMaxFlashing", d.uMaxFlashing(), 60},
        {"uMaxPartCav", d.uMaxPartCav(), 5},
        {"typical g1", d.TypicalValues().g1, NA},
        {"store f1", d.ValveDataStore().f1, NA},
        {"store fl2", d.ValveDataStore().fl2, NA},
        {"store rw", d.ValveDataStore().rw, NA},
        {"store uMaxCav", d.ValveDataStore().uMaxCav, 3},
        {"store uMaxFlashing", d.ValveDataStore().uMaxFlashing, 60},
        {"store flPoly[3]", d.ValveDataStore().flPoly[3], 0},
    };
    for (const auto& v : values) ExpectValue(v.actual, v.expected, v.name);
    for (int k = 0; k < 14; ++k) {
        EXPECT_FALSE(d.GetValveFunction(static_cast<teVMs>(k)).Valid());
        // The property id is the number of the kind, set from the start and independent of any
        // curve being loaded.
        EXPECT_EQ(d.GetValveFunction(static_cast<teVMs>(k)).PropertyId(), k);
    }
}

TEST(ValveDescriptionNew, KvsTypeDetailsAndTheCurveGuard)
{
    tValveDescription d;
    d.SetCvs(11.56L);
    // Without a kvs the value is converted from Cvs: 11.56 gives about 10, a factor near 1.156.
    // Once kvs is set it takes precedence, although Cvs is still there.
    EXPECT_NEAR(D(d.GetKvsValue()), 10, 1e-3);
    d.Setkvs(12);
    EXPECT_EQ(d.GetKvsValue(), 12);
    d.Setkvs(NA);
    d.SetCvs(NA);
    // NA is an ordinary number that equals itself, unlike a NaN, which is why it can be compared
    // with EXPECT_EQ.
    EXPECT_EQ(d.GetKvsValue(), NA);

    const struct
    {
        // The id is (type + 1) * 10 + detail: type 8 with detail 3 gives 93, type 9 with detail 1
        // gives 101. Type 4 has no details, so its 3 is lost and comes back as 0.
        int type, detail, id, back;
    } details[] = {{8, 3, 93, 3}, {4, 3, 0, 0}, {0, 2, 12, 2}, {1, 0, 0, 0}, {9, 1, 101, 1}, {7, 4, 84, 4}};
    for (const auto& c : details) {
        EXPECT_EQ(tValveDescription::GetValveTypedetails(static_cast<Byte>(c.type), c.detail), c.id)
            << c.type;
        EXPECT_EQ(tValveDescription::SetValveTypeDetails(static_cast<Byte>(c.type), c.id), c.back) << c.type;
    }
    // The type decides, not the id alone: 93 yields detail 3 for type 8 but 0 for type 4.
    EXPECT_EQ(tValveDescription::SetValveTypeDetails(4, 93), 0);

    // A valid curve reached without a found valve: the engines get nothing, the validity stays visible.
    tValveFunctionDescription curve(2);
    curve.LoadByHand(false, 1, tPolynom{0.8L}, 1, 0);
    d.GetValveFunction(vmFl2).Assign(&curve);
    EXPECT_TRUE(d.GetCurveValid(vmFl2));
    bool outside = true;
    EXPECT_EQ(d.GetCurveValue(vmFl2, outside, 0.5L), NA);
    EXPECT_EQ(d.GetInvCurveValue(vmFl2, outside, 0.5L), NA);
    EXPECT_TRUE(outside);
    // By hand the description counts as found.
    d.LoadByHand(vmFl2, false, tPolynom{0, 1}, 1, 0, 1);
    EXPECT_TRUE(d.ValveFound());
    EXPECT_NEAR(D(d.GetCurveValue(vmFl2, outside, 0.25L)), 0.25, 1e-15);
    EXPECT_FALSE(outside);
    EXPECT_NEAR(D(d.GetInvCurveValue(vmFl2, outside, 0.25L)), 0.25, 1e-12);
    // A valid curve whose coefficients are all 0 is not counted.
    d.LoadByHand(vmXt, false, tPolynom{}, 1, 0, 1);
    EXPECT_TRUE(d.GetValveFunction(vmXt).Valid());
    EXPECT_FALSE(d.GetCurveValid(vmXt));
    // Withdraws the one kind; its value is NA again although the record was marked as found above.
    d.Storno(vmFl2);
    EXPECT_FALSE(d.GetCurveValid(vmFl2));
    EXPECT_EQ(d.GetCurveValue(vmFl2, outside, 0.25L), NA);
}

TEST_F(ValveDescriptionRecord, ValveCurvesLoadFromTheCurveTable)
{
    // An empty list leaves the coefficient columns null, which read as 0 and not as NA. Curve 22
    // is of function type 5 with 2 and 3 as factor and exponent, so 2 * 2^3 = 16 at x = 2; its NA
    // limits mean no bounds.
    AddCurve(20, 1, 0, 1, {});
    AddCurve(21, 1, 0, 1, {}, true);
    AddCurve(22, 5, NA, NA, {2, 3});
    TClientDataSet& table = FModule.COVCurve();
    // The 4 is the property id. It belongs to the object and stays the same whichever curve is
    // loaded.
    tValveFunctionDescription c(4);
    const struct
    {
        int id;
        Extended x, expected;
        Extended tmax;
    } cases[] = {
        {20, 0.5L, 0, 1}, // every coefficient null: 0
        {21, 0.5L, 1, 1}, // the same with Ylog: 10^0
        {22, 2, 16, NA},  // 2 x^3, unbounded
        {15, 0.5L, 0.65L, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        c.LoadFrom(table, k.id);
        ASSERT_TRUE(c.Valid());
        EXPECT_EQ(c.CurveID(), k.id);
        EXPECT_EQ(c.GetCurveID(), k.id);
        EXPECT_EQ(c.PropertyId(), 4);
        ExpectValue(c.Tmax(), k.tmax, "tmax");
        bool outside = false;
        ExpectValue(c.CurveValue(k.x, outside), k.expected, "value");
    }
    // An id that is not in the table: invalid, the values of the last row stay.
    c.LoadFrom(table, 77);
    EXPECT_FALSE(c.Valid());
    EXPECT_EQ(c.CurveID(), 77);
    // The 0.5 is from curve 15, the last case of the loop. Valid therefore has to be checked
    // before the coefficients are used.
    EXPECT_EQ(c.K(1), 0.5L);
    // An id of 0 changes nothing but the validity.
    c.LoadFrom(table, 15);
    // Unlike the unknown id 77, which is taken over, an id of 0 leaves the stored id at 15.
    c.LoadFrom(table, 0);
    EXPECT_FALSE(c.Valid());
    EXPECT_EQ(c.CurveID(), 15);
    // Storno keeps the id, but it is no longer given out.
    c.LoadFrom(table, 15);
    c.Storno();
    // GetCurveID answers with the id only while the curve is valid; CurveID gives the stored
    // number in either case.
    EXPECT_EQ(c.GetCurveID(), -1);
    EXPECT_EQ(c.CurveID(), 15);
    EXPECT_EQ(c.K(0), Extended(0.4)); // the table holds doubles
    c.LoadByHand(true, 2, tPolynom{1}, 3, 2);
    EXPECT_TRUE(c.Valid());
    // Loading by hand does not touch the id, so the old 15 is given out again although the
    // coefficients are no longer those of the table.
    EXPECT_EQ(c.GetCurveID(), 15);
    EXPECT_TRUE(c.Ylog());
    EXPECT_EQ(c.FunctionType(), 2);
    // A broken table raises the table's error.
    TClientDataSet broken;
    // The table has the key column and nothing else: row 5 can be found, but the coefficient
    // fields it should deliver do not exist.
    broken.FieldDefs().Add(QStringLiteral("CurveID"), ftInteger);
    broken.CreateDataSet();
    broken.AppendRecord({TFieldValue(5)});
    EXPECT_THROW(c.LoadFrom(broken, 5), EDatabaseError);
}

TEST_F(ValveDescriptionRecord, AssignCopiesTheValveButNotItsKeys)
{
    tValveDescription source;
    Locate(source, 1, 1, 1);
    source.SetDummy(7);
    source.SetForceVDMA89(true);
    // A copy, changed and then set back as a whole; changes to it do not reach the record before
    // SetValveDataStore.
    trValveDataStore store = source.ValveDataStore();
    store.g1 = -4;
    store.flPoly[2] = 0.25L;
    source.SetValveDataStore(store);

    tValveDescription d;
    d.Assign(&source);
    EXPECT_TRUE(d.ValveFound());
    EXPECT_TRUE(d.ForceVDMA89());
    EXPECT_EQ(d.ValveName(), "Kvs: 16, DN 50, R");
    EXPECT_EQ(d.Manufacturer(), "Alpha Armaturen");
    EXPECT_EQ(d.kvs(), 16);
    EXPECT_EQ(d.PNText(), "PN 16");
    EXPECT_EQ(d.ValveDataStore().g1, -4);
    EXPECT_EQ(d.ValveDataStore().flPoly[2], 0.25L);
    EXPECT_EQ(d.GetValveFunction(vmFd).K(1), 0.5L);
    bool outside = false;
    ExpectValue(d.GetCurveValue(vmFd, outside, 0.5L), 0.65L, "Fd curve");
    ASSERT_TRUE(d.GetHasdLaFunctions());
    EXPECT_EQ(d.dLAFunctions().RecordCount(), 2);
    EXPECT_EQ(d.ValidGasStandards(), SetOf({0}));
    // Keys, typical values and the octave holder are the target's own.
    EXPECT_EQ(d.ValveID(), -1);
    EXPECT_EQ(d.SeriesID(), -1);
    EXPECT_EQ(d.ManufacturerID(), -1);
    EXPECT_EQ(d.TypicalValues().g1, NA);
    EXPECT_EQ(d.Dummy(), NA);

    // A null source is ignored and leaves the target as it was. The cast picks the pointer
    // overload.
    d.Assign(static_cast<const tValveDescription*>(nullptr));
    EXPECT_TRUE(d.ValveFound());
    // The switches' form: a record of another class is refused.
    struct TOther : IValveDescriptionRecord
    {
        void Assign(const IDescriptionRecord&) override {}
        void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
        void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
        bool GetFound() const override { return true; }
        void SetFound(bool) override {}
        void Clear() override {}
    } other;
    // Going through the base interface the type is checked at run time, so a foreign record raises
    // instead of being copied in part. The same call with a real valve record, below, copies as
    // usual.
    EXPECT_THROW(d.Assign(static_cast<const IDescriptionRecord&>(other)), EInvalidCast);
    const IDescriptionRecord& asRecord = source;
    tValveDescription e;
    e.Assign(asRecord);
    EXPECT_EQ(e.ValveName(), "Kvs: 16, DN 50, R");
}

TEST_F(ValveDescriptionRecord, ClearKeepsCurvesRowsAndKeys)
{
    tValveDescription d;
    Locate(d, 1, 1, 1);
    d.Clear();
    EXPECT_FALSE(d.ValveFound());
    EXPECT_TRUE(d.ValveName().isEmpty());
    EXPECT_EQ(d.kvs(), NA);
    // The valve id goes while series and manufacturer stay, so the record still knows where the
    // cleared valve belonged.
    EXPECT_EQ(d.ValveID(), -1);
    EXPECT_EQ(d.SeriesID(), 1);
    EXPECT_EQ(d.ManufacturerID(), 1);
    // The curves remain valid, but with the found flag gone GetCurveValue gives NA for them until
    // a valve is found again or a curve is set by hand.
    EXPECT_TRUE(d.GetValveFunction(vmFl2).Valid());
    EXPECT_TRUE(d.GetHasdLaFunctions());
}

TEST_F(ValveDescriptionRecord, SoundRowsAnswerTheEnginesThroughTypedConditions)
{
    tValveDescription d;
    Locate(d, 1, 1, 1);
    ISeriesSoundTable& t = d.SeriesSoundLevels();
    // Setting the conditions does not apply them; the rows are restricted only once SetFiltered is
    // called. Both conditions have to hold, which leaves the gas row with x 0.8.
    t.SetFilter({{QStringLiteral("StateID"), TFieldCompare::Equal, 2},
                 {QStringLiteral("SLCStandardID"), TFieldCompare::Equal, 1}});
    EXPECT_FALSE(t.Filtered());
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldAsFloat(QStringLiteral("x")), 0.8);
    EXPECT_EQ(t.FieldAsFloat(QStringLiteral("dL(50%)")), -1);
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 2);
    // x > 0.6 finds the second row; before it lies the first.
    ASSERT_TRUE(t.LocateViaFilter({{QStringLiteral("x"), TFieldCompare::Greater, 0.6}}));
    EXPECT_EQ(t.FieldAsFloat(QStringLiteral("StateID")), 2);
    // Prior reaches the row with x 0.5, which the condition x > 0.6 excludes. Locating therefore
    // moves the cursor without leaving a filter on the table.
    EXPECT_TRUE(t.Prior());
    EXPECT_EQ(t.FieldAsFloat(QStringLiteral("dL(100%)")), 10);
    // At the first row Prior reports false and stays there, so a loop going backwards can end on
    // it.
    EXPECT_FALSE(t.Prior());
    EXPECT_EQ(t.FieldAsFloat(QStringLiteral("x")), 0.5);
    // The largest x is 0.8, so nothing matches 0.81 and the locate reports false instead of taking
    // the nearest row.
    EXPECT_FALSE(t.LocateViaFilter({{QStringLiteral("x"), TFieldCompare::GreaterEqual, 0.81}}));
    t.Last();
    EXPECT_EQ(t.FieldAsFloat(QStringLiteral("x")), 0.8);
}

} // namespace
