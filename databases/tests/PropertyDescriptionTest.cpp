/*
 * Checks the fluid record tPropertyDescription against a substance database loaded from a copied
 * fixture. Setting a fluid name drives the work: the record looks the name up in the installed
 * database module, directly or through a translation, and fills its data, its kind and its ten
 * curves, or falls back to empty values. The tests then follow the record through table edits,
 * copying, a document tag and a flat snapshot. Records find the database through the module that
 * SetUp installs globally, so they depend on running inside this fixture. Expected numbers rest on
 * the fixture rows of Testgas (id 2) and Testfluessigkeit (id 3).
 */
#include "databases/substance/CDSSubstances.h"
#include "databases/substance/SubstanceInterface.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"

#include <cmath>
#include <limits>

namespace {

// The program's substance database on the substance fixture, German.
class PropertyDescription : public DBTest
{
protected:
    // Some tests edit or delete table rows, so each works on its own copy of the fixture. The
    // module is installed last, once loaded and set to its language; if loading fails, the ASSERT
    // leaves early, GoogleTest skips the test body and TearDown still runs.
    void SetUp() override
    {
        QString folder = NewFolder("substances");
        CopyFixture("substances", folder);
        auto m = std::make_unique<TDataModuleCDSSubstance>();
        ASSERT_TRUE(m->LoadDatabase(folder, true, true));
        m->SetLanguageNo(2, 2);
        SetDataModuleCDSSubstance(std::move(m));
    }
    // The installed module is global, so it is taken out again here; otherwise the edited tables
    // would stay visible after the test.
    void TearDown() override { SetDataModuleCDSSubstance(nullptr); }
    // Dereferences the installed module unchecked, so it may be called only between SetUp and
    // TearDown.
    TDataModuleCDSSubstance& Db() { return *DataModuleCDSSubstance(); }
};

// Stands for a date that is not known, in Modified and Created.
constexpr double cInf = std::numeric_limits<double>::infinity();

TEST_F(PropertyDescription, ADatabaseFluidFillsTheRecord)
{
    tPropertyDescription d;
    // A record without a name has id -1 and is not found, yet its mixture is already usable: the
    // first component has the full share of 1.
    EXPECT_EQ(d.SubstancesID(), -1);
    EXPECT_FALSE(d.FluidFound());
    EXPECT_EQ(d.AGAConcentration()->GetC(0), 1);
    d.SetFluidName("Testgas");
    EXPECT_TRUE(d.FluidFound());
    EXPECT_FALSE(d.IsTranslated());
    EXPECT_EQ(d.SubstancesID(), 2);
    EXPECT_EQ(d.Description, "Gas mit Molmasse");
    EXPECT_EQ(d.Formula, "N2");
    EXPECT_EQ(d.Manufacturer, "Gaswerk");
    EXPECT_EQ(d.CANo, "7727-37-9");
    EXPECT_EQ(d.Author, "A. Autor");
    EXPECT_EQ(d.Revisor, "E. Editor");
    EXPECT_EQ(d.OriginalAuthor, "O. Autor");
    EXPECT_EQ(d.OriginalRevisor, "O. Editor");
    EXPECT_EQ(d.QUILLFlag, u'Q');
    EXPECT_EQ(double(d.tc), -146.95);
    EXPECT_EQ(double(d.pc), 33.96);
    // A value the record does not have is NA, not zero, so readers must ask IsNA before
    // calculating with it.
    EXPECT_TRUE(IsNA(d.Rho25));
    EXPECT_TRUE(IsNA(d.cfliquid));
    // M alone: 101325 M / (8314.51 * 273.15 * Zn), Zn 0.9995.
    EXPECT_EQ(d.RhonRiM, rrmM);
    // With M 28.0134: 101325 * 28.0134 / (8314.51 * 273.15 * 0.9995) = 1.25044. RhonRiM tells
    // which quantity was given, the other being derived from it.
    EXPECT_NEAR(double(d.RHoN), 1.2504368729027129, 1e-12);
    // Dates are day numbers counted from 30 December 1899; the cast drops the time of day.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(d.Modified)), QDate(2021, 5, 4));
    EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(d.Created)), QDate(2021, 1, 2));
    EXPECT_EQ(d.GetCalcSubstanceType(), stOthers);
    EXPECT_EQ(d.GetDataSubstanceType(), stOthers);

    // RHON alone, no ZN: M = 8314.51 * RHoN * 273.15 / 101325.
    d.SetFluidName("Benutzerstoff");
    EXPECT_EQ(d.RhonRiM, rrmRhoN);
    // Worked backwards, the row's density is 2.5: 8314.51 * 2.5 * 273.15 / 101325 = 56.0352. The
    // missing ZN counts as 1.
    EXPECT_NEAR(double(d.M), 56.035243190229465, 1e-10);
    EXPECT_EQ(d.QUILLFlag, u'U');
}

// The derived density divides by ZN and scales with M, so a value of zero or below in either must
// leave it NA rather than infinite, zero or negative.
TEST_F(PropertyDescription, AZeroMolarMassOrRealGasFactorGivesNoCompletedValue)
{
    TClientDataSet& base = Db().PROBase();
    struct
    {
        const char* field;
        double value;
    } const cases[] = {{"M", 0}, {"M", -1}, {"ZN", 0}, {"ZN", -0.5}};
    for (const auto& c : cases) {
        // Edit changes the current row, so the row of Testgas has to be found first.
        ASSERT_TRUE(base.Locate("SUBSTANCESID", TFieldValue(2)));
        base.Edit();
        // Both fields get their good values back before one is spoilt, so each round tests a
        // single bad value and nothing carries over from the round before.
        base.FieldByName("M")->SetAsFloat(28.0134);
        base.FieldByName("ZN")->SetAsFloat(0.9995);
        base.FieldByName(c.field)->SetAsFloat(c.value);
        base.Post();
        // A new record each round: one that already holds the name would not read the changed row
        // again.
        tPropertyDescription d;
        d.SetFluidName("Testgas");
        EXPECT_TRUE(IsNA(d.RHoN)) << c.field << " " << c.value;
    }
}

TEST_F(PropertyDescription, NamesAreLookedUpThroughTheirTranslation)
{
    tPropertyDescription d;
    d.SetFluidName("Test gas");
    EXPECT_TRUE(d.IsTranslated());
    EXPECT_TRUE(d.FluidFound());
    EXPECT_EQ(d.FluidNameText(), "Testgas");
    // The same name again changes only the translation flag.
    d.Formula = "edited";
    // The hand-edited formula shows whether the data was reloaded: it would be N2 again after a
    // fresh lookup.
    d.SetFluidName("Testgas");
    EXPECT_FALSE(d.IsTranslated());
    EXPECT_EQ(d.Formula, "edited");
    // Letter case does not matter; the record takes the database's spelling.
    d.SetFluidName("TESTFLUESSIGKEIT");
    EXPECT_EQ(d.FluidNameText(), "Testfluessigkeit");
}

// A name the table did not hold is sought again once the table changes: here it gains the name in the
// current language, for another substance.
TEST_F(PropertyDescription, ANameSoughtInVainIsFoundOnceTheNamesTableHoldsIt)
{
    tPropertyDescription d;
    d.SetFluidName("Test gas");
    // The repeat matters: the record has by now resolved this name through its translation and may
    // not hold on to that answer after the table changes.
    d.SetFluidName("Test gas");
    EXPECT_TRUE(d.IsTranslated());
    EXPECT_EQ(d.FluidNameText(), "Testgas");
    TClientDataSet& names = Db().PROName();
    ASSERT_TRUE(names.Locate("SubstanceName", TFieldValue(QStringLiteral("Testfluessigkeit"))));
    // Both ids are read before Append, which makes the new, empty row the current one.
    const int liquid = names.FieldByName("SubstancesId")->AsInteger();
    const int language = names.FieldByName("LanguageId")->AsInteger();
    names.Append();
    names.FieldByName("SubstancesId")->SetAsInteger(liquid);
    names.FieldByName("LanguageId")->SetAsInteger(language);
    names.FieldByName("SubstanceName")->SetAsString("Test gas");
    names.Post();
    d.SetFluidName("Test gas");
    // A name in the current language wins over a translation, so the same text now stands as its
    // own name and is no longer replaced by Testgas.
    EXPECT_FALSE(d.IsTranslated());
    EXPECT_EQ(d.FluidNameText(), "Test gas");
}

TEST_F(PropertyDescription, AnUnknownFluidIsEmptyAndItsDatesAreInfinite)
{
    tPropertyDescription d;
    // A known fluid is loaded first, so that anything left over from it would show in the checks
    // below.
    d.SetFluidName("Testfluessigkeit");
    d.SetFluidName("Unbekannt");
    EXPECT_FALSE(d.FluidFound());
    EXPECT_EQ(d.FluidNameText(), "Unbekannt");
    EXPECT_EQ(d.SubstancesID(), -1);
    EXPECT_TRUE(d.Formula.isEmpty());
    EXPECT_TRUE(d.Description.isEmpty());
    EXPECT_EQ(d.QUILLFlag, u'U');
    EXPECT_EQ(d.RhonRiM, rrmRi);
    for (Extended v : {d.M, d.RHoN, d.Zn, d.tc, d.pc, d.Rho25, d.omega}) EXPECT_TRUE(IsNA(v));
    EXPECT_EQ(d.Modified, cInf);
    EXPECT_EQ(d.Created, cInf);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(d.GetCurveValid(i)) << i;
    EXPECT_EQ(d.GetCalcSubstanceType(), stOthers);

    // Infinite dates and NA values must also survive the document tag, and must not come back as
    // zero or as a real date.
    TMxFile file;
    TLumBinaryTag* tag = file.AddTag(file.ItemsTag(), "PropertyDescription", nullptr, false, false);
    d.SaveToTag(file, tag);
    tPropertyDescription loaded;
    loaded.LoadFromTag(file, tag);
    EXPECT_EQ(loaded.Modified, cInf);
    EXPECT_EQ(loaded.Created, cInf);
    EXPECT_TRUE(IsNA(loaded.M));
}

TEST_F(PropertyDescription, WaterIsAnExternalSubstanceWithTheWaterObjectsData)
{
    for (const char* name : {"Wasser", "Water"}) {
        tPropertyDescription d;
        d.SetFluidName(name);
        EXPECT_TRUE(d.FluidFound()) << name;
        EXPECT_EQ(d.GetCalcSubstanceType(), stWater) << name;
        EXPECT_EQ(d.RhonRiM, rrmM);
        EXPECT_EQ(d.StandardConditions, sc0DegC);
        EXPECT_EQ(d.Formula, "H2O");
        // IAPWS: Tc 647.096 K, pc 22.064 MPa, triple point 273.16 K; M 8.314371 / 0.461526 from IF97's R.
        EXPECT_NEAR(double(d.tc), 373.946, 1e-9);
        // Temperatures are in degrees Celsius and pressures in bar: 647.096 - 273.15 = 373.946,
        // 22.064 MPa = 220.64 bar, and 273.16 - 273.15 = 0.01 for the triple point.
        EXPECT_NEAR(double(d.pc), 220.64, 1e-9);
        EXPECT_NEAR(double(d.M), 18.015257, 1e-6);
        EXPECT_NEAR(double(d.tt), 0.01, 1e-9);
    }
    tPropertyDescription pulp;
    pulp.SetFluidName("Pulpe");
    EXPECT_EQ(pulp.GetCalcSubstanceType(), stPulpe);
    // The database's water row, under either language's name, is the same water: the water object's data and
    // critical point stand in its record, none of the row's own.
    for (const char* name : {"Wasser/Wasserdampf", "Water/Steam"}) {
        tPropertyDescription row;
        row.SetFluidName(name);
        EXPECT_TRUE(row.FluidFound()) << name;
        EXPECT_EQ(row.GetCalcSubstanceType(), stWater) << name;
        EXPECT_EQ(row.Formula, "H2O");
        EXPECT_TRUE(IsNA(row.omega));
        EXPECT_NEAR(double(row.pc), 220.64, 1e-9) << name;
        EXPECT_NEAR(double(row.tc), 373.946, 1e-9) << name;
    }
}

TEST_F(PropertyDescription, AStoredKindKeepsItsMismatchUntilSolved)
{
    tPropertyDescription d;
    // The data kind is set before the fluid, as a stored one would be. Choosing a fluid then sets
    // only the calculation kind, and the difference is reported as a mismatch.
    d.SetDataSubstanceType(stRUBochum);
    d.SetFluidName("Testgas");
    EXPECT_EQ(d.GetCalcSubstanceType(), stOthers);
    EXPECT_EQ(d.GetDataSubstanceType(), stRUBochum);
    EXPECT_TRUE(d.STypeMismatch());
    d.SetFluidName("Wasser");
    EXPECT_EQ(d.GetDataSubstanceType(), stRUBochum);
    // Solving takes the calculation kind over into the data kind, here stWater, and not the other
    // way round.
    d.SolvePropCalcMismatch();
    EXPECT_FALSE(d.STypeMismatch());
    EXPECT_EQ(d.GetDataSubstanceType(), stWater);

    tPropertyDescription w;
    // stWater is treated differently from stRUBochum: it gives no mismatch before a fluid is set,
    // and it gives way to the kind of the fluid chosen next.
    w.SetDataSubstanceType(stWater);
    EXPECT_FALSE(w.STypeMismatch());
    w.SetFluidName("Testgas");
    EXPECT_FALSE(w.STypeMismatch());
    EXPECT_EQ(w.GetDataSubstanceType(), stOthers);
}

TEST_F(PropertyDescription, CurvesAnswerOnlyForAFoundFluid)
{
    tPropertyDescription d;
    d.SetFluidName("Testfluessigkeit");
    ASSERT_TRUE(d.GetCurveValid(piRhoL));
    EXPECT_TRUE(d.GetCurveValid(piPv));
    EXPECT_TRUE(d.GetCurveValid(piEtaL));
    EXPECT_FALSE(d.GetCurveValid(piCpL));
    bool out = false;
    EXPECT_EQ(d.GetCurveValue(piRhoL, 20, out), 890); // 900 - 0.5 t
    EXPECT_FALSE(out);
    // 120 lies above the curve's upper limit of 100, so the curve is evaluated at the limit, 900 -
    // 0.5 * 100 = 850, and the flag reports it.
    EXPECT_EQ(d.GetCurveValue(piRhoL, 120, out), 850);
    EXPECT_TRUE(out);
    out = false;
    EXPECT_NEAR(double(d.GetCurveValue(piPv, 100, out)), 0.1, 1e-15); // 10^(-2 + 0.01 t)
    // The inversion presumes a rising curve: a falling one gives a range end.
    out = false;
    // On the curve 870 belongs to 60, since 900 - 0.5 * 60 = 870, but the falling curve yields the
    // upper end, 100, with the flag set.
    EXPECT_EQ(d.GetInvCurveValue(piRhoL, 870, out), 100);
    EXPECT_TRUE(out);
    out = false;
    EXPECT_NEAR(double(d.GetInvCurveValue(piPv, 0.1, out)), 100, 1e-6);
    EXPECT_NEAR(double(d.GetCurveValue(piEtaL, 50, out)), 0.002 * std::exp(-0.5), 1e-15);
    EXPECT_TRUE(IsNA(d.GetCurveValue(piCpL, 20, out)));
    // Clearing the found flag is enough to silence both directions, even for a curve that answered
    // a moment ago.
    d.SetFound(false);
    EXPECT_TRUE(IsNA(d.GetCurveValue(piRhoL, 20, out)));
    EXPECT_TRUE(IsNA(d.GetInvCurveValue(piRhoL, 870, out)));

    // A curve loads by property id and substance; a cross row naming a missing curve makes it invalid.
    tPropertyFunctionDescription f(piRhoL);
    f.LoadFrom(Db(), 3);
    EXPECT_TRUE(f.Valid());
    EXPECT_EQ(f.K(0), 900);
    EXPECT_EQ(f.Tmax(), 100);
    f.LoadFrom(Db(), 2);
    // A failed load clears only the validity; the old coefficients stay, so K means something only
    // while Valid is true.
    EXPECT_FALSE(f.Valid());
    EXPECT_EQ(f.K(0), 900);
    // Delete removes the current row, so a failed Locate must end the test here.
    ASSERT_TRUE(Db().PROCurve().Locate("CurveId", TFieldValue(10)));
    Db().PROCurve().Delete();
    f.Load(3);
    EXPECT_FALSE(f.Valid());
}

TEST_F(PropertyDescription, AssignCopiesTheDataAndKeepsTheMixture)
{
    tPropertyDescription s;
    s.SetFluidName("Testgas");
    s.Rho25 = 801.5L;
    // M 30 and rrmRhoN differ from what the database gives for Testgas, so a copy that merely
    // looked the name up again would fail below.
    s.M = 30;
    s.RhonRiM = rrmRhoN;
    s.StandardConditions = sc60DegF;
    s.Concentration().SetC(0, 0.8L);
    s.Concentration().SetC(1, 0.2L);
    s.PropertyFunction(piCpL).SetValid(true);
    s.PropertyFunction(piCpL).SetK(0, 4.2L);

    tPropertyDescription d;
    d.Assign(static_cast<const IDescriptionRecord&>(s));
    EXPECT_EQ(d.FluidNameText(), "Testgas");
    EXPECT_EQ(d.SubstancesID(), 2);
    EXPECT_EQ(d.Rho25, 801.5L);
    EXPECT_EQ(d.M, 30);
    EXPECT_EQ(d.RhonRiM, rrmRhoN);
    EXPECT_EQ(d.StandardConditions, sc60DegF);
    EXPECT_NEAR(double(d.AGAConcentration()->GetC(0)), 0.8, 1e-15);
    EXPECT_NEAR(double(d.AGAConcentration()->GetC(1)), 0.2, 1e-15);
    EXPECT_TRUE(d.GetCurveValid(piCpL));
    EXPECT_EQ(d.PropertyFunction(piCpL).K(0), 4.2L);
    // The typed null selects the pointer overload, which leaves the record as it is.
    d.Assign(static_cast<const tPropertyDescription*>(nullptr));
    EXPECT_EQ(d.M, 30);

    // Implements the interface without being a tPropertyDescription, so Assign has nothing to copy
    // from and must throw.
    struct TOther : IDescriptionRecord
    {
        void Assign(const IDescriptionRecord&) override {}
        void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
        void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
        bool GetFound() const override { return false; }
        void SetFound(bool) override {}
        void Clear() override {}
    } other;
    EXPECT_THROW(d.Assign(other), EInvalidCast);
}

TEST_F(PropertyDescription, TheTagKeepsTheStoredValuesOverTheDatabases)
{
    tPropertyDescription s;
    s.SetFluidName("Testfluessigkeit");
    // These values depart from the database, which has 92.14 for M, 862 for Rho25 and 900 for the
    // first density coefficient, so the loaded record shows which source won.
    s.M = 99;
    s.Rho25 = 870;
    s.Author = "Jemand";
    s.QUILLFlag = u'U';
    s.StandardConditions = scUser;
    s.Concentration().SetC(0, 0.9L);
    s.Concentration().SetC(2, 0.1L);
    s.PropertyFunction(piRhoL).SetK(0, 950);
    TMxFile file;
    TLumBinaryTag* tag = file.AddTag(file.ItemsTag(), "PropertyDescription", nullptr, false, false);
    s.SaveToTag(file, tag);
    // The names as written.
    EXPECT_EQ(file.AttributeAsFloat(tag, "rho25", 0), 870);
    EXPECT_EQ(file.AttributeAsChar(tag, "QuillFlag", u' '), u'U');
    TLumBinaryTag* list = file.FindFirstTag(tag, "PropertyFunction", nullptr, false, true);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(file.FindFirstTag(list, "Value_9", nullptr, false, true), nullptr);
    EXPECT_NE(file.FindFirstTag(tag, "AGAConcentration", nullptr, false, true), nullptr);
    // Saving again rewrites the curve list instead of adding to it.
    s.SaveToTag(file, tag);
    // The list pointer was found before the second save, so saving has to keep this tag and renew
    // only its contents.
    EXPECT_EQ(list->Count(), 10);

    tPropertyDescription d;
    d.LoadFromTag(file, tag);
    EXPECT_EQ(d.FluidNameText(), "Testfluessigkeit");
    EXPECT_EQ(d.SubstancesID(), 3);
    EXPECT_EQ(d.M, 99);
    EXPECT_EQ(d.Rho25, 870);
    EXPECT_EQ(d.Author, "Jemand");
    EXPECT_EQ(d.QUILLFlag, u'U');
    EXPECT_EQ(d.StandardConditions, scUser);
    EXPECT_NEAR(double(d.AGAConcentration()->GetC(2)), 0.1, 1e-15);
    bool out = false;
    // The stored coefficient is in use: 950 - 0.5 * 20 = 940, against 890 from the database.
    EXPECT_EQ(d.GetCurveValue(piRhoL, 20, out), 940);

    // A tag with the name alone: the rest comes from the database.
    TLumBinaryTag* bare = file.AddTag(file.ItemsTag(), "Bare", nullptr, false, false);
    file.AddAnsiStrAttr(bare, "FluidNameText", "Testfluessigkeit");
    tPropertyDescription b;
    b.LoadFromTag(file, bare);
    EXPECT_NEAR(double(b.M), 92.14, 1e-12);
    EXPECT_EQ(b.Rho25, 862);
    EXPECT_EQ(b.GetCurveValue(piRhoL, 20, out), 890);
    // A null tag changes nothing, and the values loaded before remain.
    b.LoadFromTag(file, nullptr);
    EXPECT_EQ(b.Rho25, 862);
}

// The record as the undo history keeps it: read into a record of another fluid, it writes the same document form
// and answers the stored curve; a cut record is refused.
TEST_F(PropertyDescription, TheSnapshotFormCarriesTheDocumentForm)
{
    tPropertyDescription s;
    s.SetFluidName("Testfluessigkeit");
    s.M = 99;
    s.Author = "Jemand";
    s.QUILLFlag = u'U';
    s.StandardConditions = scUser;
    // The quarter day checks that the time of day is carried along with the date.
    s.Created = 45000.25;
    s.Concentration().SetC(0, 0.9L);
    s.Concentration().SetC(2, NA);
    s.PropertyFunction(piRhoL).SetK(0, 950);
    TFlatWriter out;
    s.SaveSnapshot(out);
    const QByteArray bytes = out.Buffer();
    tPropertyDescription back;
    // The target starts as water, so any field the snapshot fails to overwrite shows up when the
    // document forms are compared.
    back.SetFluidName("Wasser");
    TFlatReader in(bytes.constData(), bytes.size());
    back.LoadSnapshot(in);
    // The reader must use up exactly what was written; bytes left over would mean that writing and
    // reading disagree on the layout.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(DocumentFormOf(back), DocumentFormOf(s));
    bool outside = false;
    EXPECT_EQ(back.GetCurveValue(piRhoL, 20, outside), 940);
    tPropertyDescription cut;
    // A single missing byte at the end is enough for the load to throw.
    TFlatReader short_(bytes.constData(), bytes.size() - 1);
    EXPECT_THROW(cut.LoadSnapshot(short_), EMxFileReadError);
}

} // namespace
