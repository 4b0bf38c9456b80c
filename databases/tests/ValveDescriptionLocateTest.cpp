/*
 * Points a tValveDescription at valves of the fixture database through Locate and checks what the
 * record then holds: figures, texts, curves, sound rows, valid noise standards and the flag for
 * the 1989 method. A test that needs other table contents edits them before the locate, because
 * the record takes its values at that call. Manufacturer, series and valve ids have to belong
 * together, or the valve counts as not found. Several tests use one record for more than one
 * locate, or preset it first, to show that values of an earlier valve do not survive. The last
 * group checks what the locate leaves behind in the shared data module: filters, filter texts and
 * naming switches.
 */
#include "databases/tests/ValveDescriptionTestEnv.h"

#include <QDateTime>

namespace {

using ValveDescriptionLocate = ValveDescriptionTest;

// The expected values are the contents of the fixture row of valve 1 and of its series, so a
// change to that fixture has to be followed here. Fields the row leaves open are expected as NA,
// not as 0.
TEST_F(ValveDescriptionLocate, TakesEveryValueOfTheValveRowAndItsSeries)
{
    tValveDescription d;
    Locate(d, 1, 1, 1);
    ASSERT_TRUE(d.ValveFound());
    EXPECT_EQ(d.ManufacturerID(), 1);
    EXPECT_EQ(d.SeriesID(), 1);
    EXPECT_EQ(d.ValveID(), 1);
    EXPECT_EQ(d.Manufacturer(), "Alpha Armaturen");
    EXPECT_EQ(d.Series(), "Alpha DIN");
    EXPECT_EQ(d.ValveName(), "Kvs: 16, DN 50, R");
    EXPECT_EQ(d.PipeClass(), "DIN");
    EXPECT_EQ(d.ValveTypeIndex(), 1);
    EXPECT_EQ(d.ValveType(), "Globe valve");
    EXPECT_EQ(d.StandardId(), 1);
    EXPECT_EQ(d.KvOrCvId(), 1);
    // The 13 is the series' trim, which applies as long as the valve row gives none of its own.
    EXPECT_EQ(d.ValveTrim(), 13);
    EXPECT_EQ(d.InwardFlow(), 0);
    EXPECT_EQ(d.CharacteristicType(), ctEqualPercentage);
    EXPECT_EQ(d.LowNoiseDesignGas(), lnNone);
    EXPECT_EQ(d.LowNoiseDesignLiq(), lnNone);
    EXPECT_EQ(d.DNText(), "DN 50");
    EXPECT_EQ(d.ANSIText(), "2\"");
    EXPECT_EQ(d.PNText(), "PN 16");
    EXPECT_EQ(d.PNClassText(), "");
    EXPECT_EQ(d.SndDN(), "r");
    EXPECT_EQ(d.QuillFlag(), QChar(u' '));
    // Date values count in days, so 1.0 / 24 is one hour: the stamp has to lie within an hour of
    // the test run.
    EXPECT_LT(std::fabs(d.Modified() - LumQDateTimeToDateTime(QDateTime::currentDateTime())), 1.0 / 24);
    const struct
    {
        // The name goes into the failure message, since all rows share the one ExpectValue call
        // below. For the ratings the number and the text differ: the text is PN 16, the number 17.
        const char* name;
        Extended actual, expected;
    } values[] = {
        {"DN", d.DN(), 50},
        {"PN (rating + 1)", d.PN(), 17},
        {"PNClass", d.PNClass(), NA},
        {"kvs", d.kvs(), 16},
        {"kv100m", d.kv100m(), NA},
        {"Cvs", d.Cvs(), NA},
        {"Seat", d.Seat(), 40},
        {"Zy75", d.Zy75(), 0.5L},
        {"FlSquare75", d.FlSquare75(), 0.8L},
        {"Xt75", d.Xt75(), NA},
        {"Fd100", d.Fd100(), NA},
        {"Kc75", d.Kc75(), NA},
        {"Stroke", d.Stroke(), NA},
        {"phi0", d.phi0(), 1},
        {"rw", d.rw(), 0.25L},
        {"cvr", d.cvr(), NA},
        {"aPSE", d.aPSE(), NA},
        {"uMaxCav", d.uMaxCav(), NA},
        // The shipped typical values of a globe valve, trim 13, flow to open.
        {"typical f1", d.TypicalValues().f1, -7.2L},
        {"typical f2", d.TypicalValues().f2, 0.2L},
        {"typical g1", d.TypicalValues().g1, -4.5L},
        {"typical g2", d.TypicalValues().g2, 0.9L},
    };
    for (const auto& v : values) ExpectValue(v.actual, v.expected, v.name);

    // The series' two sound rows, liquid and gas after standard 1.
    ASSERT_TRUE(d.GetHasdLaFunctions());
    // The two rows are one for liquid and one for gas. The sets hold the standard id less one, so
    // standard 1 appears as element 0 in both.
    EXPECT_EQ(d.dLAFunctions().RecordCount(), 2);
    EXPECT_EQ(d.ValidLiqStandards(), SetOf({0}));
    EXPECT_EQ(d.ValidGasStandards(), SetOf({0}));
    EXPECT_FALSE(d.ForceVDMA89());

    // Curves 10, 11, 12 and 15 of the valve; no xT, characteristic or sigma curve.
    const struct
    {
        // at05 is the curve's value at 0.5. Curve 15 is 0.4 + 0.5 x, which gives 0.65; the other
        // three are constant.
        teVMs kind;
        int id;
        Extended at05;
    } curves[] = {{vmFl2, 10, 0.8L}, {vmZy, 11, 0.5L}, {vmKc, 12, 0.6L}, {vmFd, 15, 0.65L}};
    for (const auto& c : curves) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(d.GetCurveValid(c.kind));
        EXPECT_EQ(d.GetValveFunction(c.kind).GetCurveID(), c.id);
        // Starts as true so that the call has to clear it; a flag left untouched would fail the
        // check below.
        bool outside = true;
        ExpectValue(d.GetCurveValue(c.kind, outside, 0.5L), c.at05, "curve at 0.5");
        EXPECT_FALSE(outside);
    }
    // GetValveFunction hands out an object for a kind without a curve as well, so Valid has to be
    // asked before its coefficients mean anything.
    for (teVMs k : {vmUndef, vmXt, vmCharacteristic, vmSigma_mr, vmF1, vmG1, vmLowNoiseGas})
        EXPECT_FALSE(d.GetValveFunction(k).Valid()) << int(k);
}

// The series' KvOrCv setting decides which columns are read: 1 takes the Kv pair, 2 the Cv pair, 3
// both. Within the Kv pair kv100m depends on kvs, so a null kvs leaves both NA.
TEST_F(ValveDescriptionLocate, FlowCoefficientsOnlyAsTheSeriesGivesThem)
{
    // Fills the columns that must be ignored. With empty columns an NA in the record would not
    // show whether the setting or the missing value caused it.
    EditValve(7, "Cvs", 4.6);
    EditValve(7, "Cv100m", 4.7);
    EditValve(2, "KVS", TFieldValue());
    EditValve(2, "Kv100m", 26.0);
    EditValve(5, "Kv100m", 41.0);
    EditValve(5, "Cv100m", 47.0);
    const struct
    {
        int series, valve;
        Extended kvs, kv100m, cvs, cv100m;
    } cases[] = {
        {1, 7, 4, NA, NA, NA},     // KvOrCv 1: Cv values ignored although filled
        {1, 2, NA, NA, NA, NA},    // kvs null: kv100m not taken although filled
        {2, 3, NA, NA, 11.7L, NA}, // KvOrCv 2: kvs 10 ignored
        {3, 5, 40, 41, 46.8L, 47}, // KvOrCv 3: both
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valve);
        tValveDescription d;
        // Series 1 belongs to manufacturer 1, series 2 and 3 to manufacturer 2. A wrong pairing
        // would end as not found.
        Locate(d, c.series == 1 ? 1 : 2, c.series, c.valve);
        ASSERT_TRUE(d.ValveFound());
        ExpectValue(d.kvs(), c.kvs, "kvs");
        ExpectValue(d.kv100m(), c.kv100m, "kv100m");
        ExpectValue(d.Cvs(), c.cvs, "Cvs");
        ExpectValue(d.Cv100m(), c.cv100m, "Cv100m");
    }
}

// InwardFlow is the direction code less one: 1 gives 0, 2 gives 1, 3 gives 2. The globe types 1, 8
// and 9 are the exception, where code 3 gives 0 like code 1. A null direction gives 2, the same
// result as code 3 on a ball valve.
TEST_F(ValveDescriptionLocate, FlowDirectionOfTheSeries)
{
    const struct
    {
        int series, valveType;
        TFieldValue direction;
        int inward;
    } cases[] = {
        {2, 3, TFieldValue(), 2},                                                        // no direction
        {1, 1, TFieldValue(1), 0}, {1, 1, TFieldValue(2), 1}, {1, 1, TFieldValue(3), 0}, // globe
        {1, 8, TFieldValue(3), 0}, {1, 9, TFieldValue(2), 1}, // the other globe types
        {3, 4, TFieldValue(3), 2}, {3, 4, TFieldValue(1), 0}, // a ball valve keeps its code
    };
    // Indexed by the series id, with slot 0 as a filler: series 1 is tested on valve 1, series 2
    // on valve 3, series 3 on valve 5.
    const int valveOf[] = {0, 1, 3, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "series " << c.series << " type " << c.valveType);
        // The edits stay in the table from case to case, so each case writes both the type and the
        // direction of its series.
        EditSeries(c.series, "ValveTypeId", c.valveType);
        EditSeries(c.series, "FlowDirection", c.direction);
        tValveDescription d;
        Locate(d, c.series == 1 ? 1 : 2, c.series, valveOf[c.series]);
        ASSERT_TRUE(d.ValveFound());
        EXPECT_EQ(d.InwardFlow(), c.inward);
    }
}

// The sound curve field holds either a code or a curve id. Null, -3 and -2 select a design without
// touching the curve already in the record. Other values mean a user defined design and load the
// curve of that id; 0 names no curve and leaves the function invalid.
TEST_F(ValveDescriptionLocate, LowNoiseDesignAndItsCurve)
{
    AddCurve(17, 1, 0, 1, {-3, 2});
    // This is 1 + x, so 1.5 at 0.5. Curve 17 gives -3 + 2 * 0.5 = -2 there, which tells the two
    // apart.
    const tPolynom byHand{1, 1};
    const struct
    {
        TFieldValue gasCurve;
        teLowNoiseDesign design;
        int curveId; // -1: the curve loaded by hand before stays
    } cases[] = {
        {TFieldValue(), lnNone, -1},
        {TFieldValue(-3), lnVaduvaVazo, -1},
        {TFieldValue(-2), lnPerforatedPlug, -1},
        {TFieldValue(17), lnUserDefined, 17},
        {TFieldValue(0), lnUserDefined, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.design));
        EditValve(1, "GasSoundCurve", c.gasCurve);
        EditValve(1, "LiqSoundCurve", c.gasCurve);
        tValveDescription d;
        // Put in before the locate, so the checks can tell a curve that was left alone from one
        // that was replaced or made invalid.
        d.GetValveFunction(vmLowNoiseGas).LoadByHand(false, 1, byHand, 1, 0);
        d.GetValveFunction(vmLowNoiseLiq).LoadByHand(false, 1, byHand, 1, 0);
        Locate(d, 1, 1, 1);
        ASSERT_TRUE(d.ValveFound());
        EXPECT_EQ(d.LowNoiseDesignGas(), c.design);
        EXPECT_EQ(d.LowNoiseDesignLiq(), c.design);
        for (teVMs k : {vmLowNoiseGas, vmLowNoiseLiq}) {
            bool outside = false;
            const Extended at05 = d.GetCurveValue(k, outside, 0.5L);
            if (c.curveId == -1) {
                EXPECT_TRUE(d.GetValveFunction(k).Valid());
                ExpectValue(at05, 1.5L, "the curve set by hand");
            } else if (c.curveId == 0) {
                EXPECT_FALSE(d.GetValveFunction(k).Valid());
            } else {
                EXPECT_EQ(d.GetValveFunction(k).GetCurveID(), 17);
                ExpectValue(at05, -2, "curve 17: -3 + 2 x");
            }
        }
    }
}

// A pair g1/g2 or f1/f2 counts only when both values are given, and it deviates once one of them
// is more than 1 off its typical value. With g1 -1.5 against -3 the distance is 1.5 and element 1
// joins the gas set; -2.1 and 1.9 are each 0.9 off and change nothing. The f pair does the same
// for the liquid set. The method is forced only where the series has no sound rows.
TEST_F(ValveDescriptionLocate, SoundValuesAwayFromTheTypicalOnesAskForThe1989Method)
{
    // Valve 3: a butterfly valve (typical g1 -3, g2 1; f1 -6.9, f2 0) of a series without sound rows.
    // Valve 1: a globe valve (typical g1 -4.5, g2 0.9) of a series with gas and liquid rows of standard 1.
    const struct
    {
        const char* name;
        int series, valve;
        // An empty brace is a null field, which means the value is not given; that differs from a
        // 0, as in the f2 column of the fifth case.
        TFieldValue g1, g2, f1, f2;
        bool force;
        tSetOfValidNoiseStandards gas, liq;
    } cases[] = {
        {"g1 off by 1.5", 2, 3, -1.5, 1.0, {}, {}, true, SetOf({1}), 0},
        {"g2 off by 1.5", 2, 3, -3.0, 2.5, {}, {}, true, SetOf({1}), 0},
        {"both within 1", 2, 3, -2.1, 1.9, {}, {}, false, 0, 0},
        {"only g1 given", 2, 3, -1.5, {}, {}, {}, false, 0, 0},
        {"f1 off by 1.5", 2, 3, {}, {}, -5.4, 0.0, true, 0, SetOf({1})},
        {"with sound rows only the standard", 1, 1, -3.0, 0.9, {}, {}, false, SetOf({0, 1}), SetOf({0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four columns are written each time, because valve 3 serves several cases and would
        // otherwise keep the values of the one before.
        EditValve(c.valve, "g1Value", c.g1);
        EditValve(c.valve, "g2Value", c.g2);
        EditValve(c.valve, "f1Value", c.f1);
        EditValve(c.valve, "f2Value", c.f2);
        tValveDescription d;
        // Preset to true so that the cases expecting false show that the locate itself resets the
        // flag.
        d.SetForceVDMA89(true);
        Locate(d, c.series == 1 ? 1 : 2, c.series, c.valve);
        ASSERT_TRUE(d.ValveFound());
        EXPECT_EQ(d.ForceVDMA89(), c.force);
        EXPECT_EQ(d.ValidGasStandards(), c.gas);
        EXPECT_EQ(d.ValidLiqStandards(), c.liq);
    }
}

TEST_F(ValveDescriptionLocate, SoundCurvesWithoutSoundRowsAskForThe1989Method)
{
    // One curve is enough here; the g1 and g2 values are not needed for it. Any id of the curve
    // table will do, and 10 is the fixture's constant 0.8.
    EditValve(3, "g1Curve", 10);
    tValveDescription d;
    Locate(d, 2, 2, 3);
    EXPECT_TRUE(d.GetValveFunction(vmG1).Valid());
    EXPECT_TRUE(d.ForceVDMA89());
    // With rows the curves do not force it.
    EditValve(1, "f2Curve", 10);
    // The same record is used again with the flag still true from valve 3, so the locate has to
    // work it out anew.
    Locate(d, 1, 1, 1);
    EXPECT_TRUE(d.GetValveFunction(vmF2).Valid());
    EXPECT_FALSE(d.ForceVDMA89());
}

// Standard id 3 gives element 2 by the less-one rule, and for gas rows element 3 is set along with
// it. Series 2 has no rows in the fixture, so the two counted are the ones added here; the second
// adds nothing further to the set.
TEST_F(ValveDescriptionLocate, GasRowsOfStandardThreeGoWithStandardTwo)
{
    AddSoundRow(10, 2, 2, 3, 0.5);
    AddSoundRow(11, 2, 2, 3, 0.9);
    tValveDescription d;
    Locate(d, 2, 2, 3);
    ASSERT_TRUE(d.GetHasdLaFunctions());
    EXPECT_EQ(d.dLAFunctions().RecordCount(), 2);
    EXPECT_EQ(d.ValidGasStandards(), SetOf({2, 3}));
    EXPECT_EQ(d.ValidLiqStandards(), 0);
}

TEST_F(ValveDescriptionLocate, InletSizeOfItsOwnOrTheNominalOne)
{
    // The column holds an id of the size table, not a diameter: id 3 stands for DN 80 and 3".
    EditValve(3, "DNInlet", 3);
    tValveDescription d;
    Locate(d, 2, 2, 3);
    ExpectValue(d.DN(), 50, "DN");
    ExpectValue(d.DNInlet(), 80, "inlet of its own");
    EXPECT_EQ(d.DNInletText(), "DN 80");
    EXPECT_EQ(d.ANSIInletText(), "3\"");
    EXPECT_EQ(d.PNClassText(), "Class 150");
    // 21 is a rating of 20 plus one, as PN 16 gives 17 for valve 1. The valve has a class rating
    // only, so PN stays NA.
    ExpectValue(d.PNClass(), 21, "class rating + 1");
    ExpectValue(d.PN(), NA, "no DIN rating");
    // Valve 1 has no inlet size: the nominal one.
    Locate(d, 1, 1, 1);
    // The record still held 80 from valve 3, so the fallback has to overwrite it and not merely
    // leave the field alone.
    ExpectValue(d.DNInlet(), 50, "inlet");
    EXPECT_EQ(d.DNInletText(), "DN 50");
    EXPECT_EQ(d.ANSIInletText(), "2\"");
    // An inlet id the size table lacks: the nominal one as well.
    EditValve(1, "DNInlet", 99);
    Locate(d, 1, 1, 1);
    ExpectValue(d.DNInlet(), 50, "unknown inlet");
}

TEST_F(ValveDescriptionLocate, RatingTableKeepsItsFilterText)
{
    const QString own = QStringLiteral("PNValue > 0");
    // The text is set without switching the filter on. A locate that filters the rating table for
    // its own lookup has to put this text back.
    FModule.COVPNTable().SetFilter(own);
    tValveDescription d;
    Locate(d, 1, 1, 1);
    EXPECT_EQ(FModule.COVPNTable().Filter(), own);
    // The located manufacturer's series and the located series' valves and rows stay filtered.
    EXPECT_TRUE(FModule.COVSeries().Filtered());
    // Manufacturer 1 has one series, and the three valves are 1, 2 and 7. Code that reads these
    // tables after a locate sees only this part of them.
    EXPECT_EQ(FModule.COVSeries().RecordCount(), 1);
    EXPECT_EQ(FModule.COVBase().RecordCount(), 3);
    EXPECT_EQ(FModule.COVSoundLevelSeries().RecordCount(), 2);
}

TEST_F(ValveDescriptionLocate, NotFoundLeavesNoCurveAndNoRows)
{
    const struct
    {
        const char* name;
        int manufacturer, series, valve;
        // The ids show how far the search came: a part that matched keeps its id, and the first
        // one that failed and those after it are -1.
        int manufacturerId, seriesId;
    } cases[] = {
        {"unknown manufacturer", 99, 1, 1, -1, -1},
        {"series of another manufacturer", 1, 2, 3, 1, -1},
        {"unknown valve", 1, 1, 99, 1, 1},
        {"valve of another series", 1, 1, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tValveDescription d;
        // A successful locate first, so that there are curves, rows and standards which the failed
        // one has to remove.
        Locate(d, 1, 1, 1);
        ASSERT_TRUE(d.ValveFound());
        d.LocateValve(FModule, c.manufacturer, c.series, c.valve, "Maker", "Line", "Given name", true, true,
                      true);
        EXPECT_FALSE(d.ValveFound());
        EXPECT_EQ(d.ManufacturerID(), c.manufacturerId);
        EXPECT_EQ(d.SeriesID(), c.seriesId);
        EXPECT_EQ(d.ValveID(), -1);
        // Without a row to read from, the record takes the names handed to the call, so a document
        // can still show which valve it meant.
        EXPECT_EQ(d.ValveName(), "Given name");
        EXPECT_EQ(d.Manufacturer(), "Maker");
        EXPECT_FALSE(d.GetHasdLaFunctions());
        EXPECT_EQ(d.ValidGasStandards(), 0);
        EXPECT_EQ(d.ValidLiqStandards(), 0);
        for (int k = 0; k < 14; ++k) {
            const auto kind = static_cast<teVMs>(k);
            EXPECT_FALSE(d.GetValveFunction(kind).Valid()) << k;
            bool outside = false;
            EXPECT_EQ(d.GetCurveValue(kind, outside, 0.5L), NA) << k;
        }
    }
}

TEST_F(ValveDescriptionLocate, ACaptionThatDisagreesRaisesAndResets)
{
    // Replaces the calculation of the caption with a fixed text, so the table's name for valve 1
    // says 17 while the record's says 16.
    FModule.COVBase().OnCalcFields = [](TClientDataSet& ds) {
        ds.FieldByName("Caption")->SetAsString(QStringLiteral("Kvs: 17, DN 50, R"));
    };
    tValveDescription d;
    try {
        Locate(d, 1, 1, 1);
        FAIL() << "no exception";
    } catch (const ESubstanceInterface& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Invalid valve name :[Kvs: 16, DN 50, R] - [Kvs: 17, DN 50, R]"));
    }
    // A caller that catches the exception holds a record that is not found, without rows or valid
    // curves, and not one filled halfway.
    EXPECT_FALSE(d.ValveFound());
    EXPECT_FALSE(d.GetHasdLaFunctions());
    EXPECT_EQ(d.ValidGasStandards(), 0);
    for (int k = 0; k < 14; ++k) EXPECT_FALSE(d.GetValveFunction(static_cast<teVMs>(k)).Valid()) << k;
}

TEST_F(ValveDescriptionLocate, NamingSwitchesOfAnotherDocumentDoNotMatter)
{
    // Another document names its valves by Cv and ANSI size; this one by Kv and DIN size, and back.
    FModule.SetUseKv(false);
    FModule.SetUseDIN(false);
    tValveDescription d;
    // The last two arguments are the document's own choice of Kv and DIN. They have to apply while
    // the caption is compared; with the module's settings the caption would be the Cv name and the
    // locate would raise.
    EXPECT_NO_THROW(Locate(d, 2, 3, 5, true, true));
    EXPECT_EQ(d.ValveName(), "Kvs: 40, DN 80");
    EXPECT_FALSE(FModule.UseKv());
    EXPECT_FALSE(FModule.UseDIN());
    // The caption is built from the module's switches, so this shows that they are back in effect
    // after the locate and not just that the flags read the same.
    EXPECT_EQ(CaptionOf(5), "Cv: 46.8, 3\"");
    FModule.SetUseKv(true);
    FModule.SetUseDIN(true);
    EXPECT_NO_THROW(Locate(d, 2, 3, 5, false, false));
    EXPECT_EQ(d.ValveName(), "Cv: 46.8, 3\"");
    EXPECT_EQ(CaptionOf(5), "Kvs: 40, DN 80");
}

TEST_F(ValveDescriptionLocate, TypicalValuesFollowTheValveTrim)
{
    // Trim 15 of the valve instead of the series' 13: typical g1 -3 instead of -4.5.
    EditValve(1, "ValveTrimType", 15);
    tValveDescription d;
    Locate(d, 1, 1, 1);
    EXPECT_EQ(d.ValveTrim(), 15);
    // The trim moves the reference for the deviation check too: a g1 of -3 is 1.5 off under trim
    // 13 but exactly typical under trim 15.
    ExpectValue(d.TypicalValues().g1, -3, "typical g1");
    ExpectValue(d.TypicalValues().f2, 0, "typical f2");
}

} // namespace
