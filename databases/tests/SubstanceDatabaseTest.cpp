/*
 * Runs the substance database module against small table folders and checks what loads, what is
 * reported and which names and curve values come out. A test copies the substances fixture into a
 * folder of its own, damages or edits the copy if it needs to, and loads it through Load into a
 * local TDataModuleCDSSubstance. Message boxes end up in the scripted service, so their texts and
 * kinds can be compared exactly. Name look-ups depend on the language set before them, 2 for
 * German and 3 for English, so SetLanguageNo has to come first. A missing table is a warning and
 * the load goes on, while a damaged one makes the load fail and leaves the earlier database in
 * place.
 */
#include "databases/substance/CDSSubstances.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "fluids/uWaterSteam.h"
#include "foundation/tables/TableProcs.h"

#include <QDate>

namespace {

// The substance fixture: water "Wasser/Wasserdampf" / "Water/Steam" (1), a gas with M and ZN but no RHON
// "Testgas" / "Test gas" (2), a liquid with density, vapour-pressure and viscosity curves "Testfluessigkeit"
// / "Test liquid" (3), a user's row with RHON alone and only a German name "Benutzerstoff" (4).
class SubstanceDatabase : public DBTest
{
protected:
    // A test that needs two databases passes two names, such as "good" and "bad", so that damaging
    // one copy leaves the other whole.
    QString Folder(const QString& name = QStringLiteral("substances"))
    {
        const QString folder = NewFolder(name);
        CopyFixture(QStringLiteral("substances"), folder);
        return folder;
    }
    // The folder is taken by value, so LoadDatabase works on a copy and the caller's string can
    // still be compared afterwards. With forCalculation true the measured points are left out.
    bool Load(TDataModuleCDSSubstance& m, QString folder, bool forCalculation = true)
    {
        return m.LoadDatabase(folder, true, forCalculation);
    }
    // The text for a table file that is not there; a file that is there but cannot be read is
    // reported with NotOpened instead. The folder must end with a slash, as the table name is
    // appended to it directly.
    static QString Warning(const QString& folder, const QString& table)
    {
        return QStringLiteral("Die Stoffdatenbank ist unvollstaendig:\r[") + folder + table +
               QStringLiteral(".CDS.] kann nicht geoeffnet werden.");
    }
};

TEST_F(SubstanceDatabase, LoadsEveryTableAndFollowsTheLanguage)
{
    TDataModuleCDSSubstance m;
    // Before any load: the built-in languages and the built-in fluid list.
    EXPECT_EQ(m.DevavuLanguages().RecordCount(), 2);
    EXPECT_EQ(m.PROThermodyn2().RecordCount(), 76);
    // The handle is -1 as long as no database has been loaded.
    EXPECT_EQ(m.FileHandle(), -1);
    ASSERT_TRUE(Load(m, Folder()));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m.PROBase().RecordCount(), 4);
    EXPECT_EQ(m.PROCurve().RecordCount(), 3);
    // Points are left out for a calculation.
    EXPECT_EQ(m.PROCPoints().RecordCount(), 0);

    m.SetLanguageNo(2, 2);
    // The names come sorted by text and not by id: here the ids run 4, 3, 2, 1.
    EXPECT_EQ(m.FluidNames(),
              (QStringList{"Benutzerstoff", "Testfluessigkeit", "Testgas", "Wasser/Wasserdampf"}));
    EXPECT_EQ(m.GetFluidFieldName(), "Name_D");
    m.SetLanguageNo(3, 2);
    // Three names instead of four, because the user's row has no English name and is left out, not
    // shown in German.
    EXPECT_EQ(m.FluidNames(), (QStringList{"Test gas", "Test liquid", "Water/Steam"}));
    EXPECT_EQ(m.GetFluidFieldName(), "Name_E");
    // A language without a row falls back to the default.
    m.SetLanguageNo(7, 2);
    EXPECT_EQ(m.LanguageNo(), 2);
    // The fall-back to the default language is silent.
    EXPECT_TRUE(Messages().empty());
}

// A PROBase file with 20 fields is put among otherwise current tables. The load has to recognise
// it and give the 25-field table, with the conversion module holding the rows as they were read.
TEST_F(SubstanceDatabase, TheEarlierTwentyFieldLayoutIsConverted)
{
    const QString folder = Folder();
    // QFile::copy does not overwrite, so the current file has to go first.
    QFile::remove(folder + "PROBase.CDS");
    ASSERT_TRUE(QFile::copy(FixtureFolder("substances20") + "PROBase.CDS", folder + "PROBase.CDS"));
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, folder));
    TClientDataSet& b = m.PROBase();
    ASSERT_EQ(b.RecordCount(), 2);
    EXPECT_EQ(b.StoredFieldCount(), 25);
    ASSERT_TRUE(b.Locate("SUBSTANCESID", TFieldValue(1)));
    EXPECT_EQ(b.FieldByName("REFERENCEID")->AsInteger(), 3);
    EXPECT_EQ(b.FieldByName("MANUFACTURER")->AsString(), "Hersteller");
    EXPECT_DOUBLE_EQ(b.FieldByName("M")->AsFloat(), 18.01528);
    EXPECT_DOUBLE_EQ(b.FieldByName("TC")->AsFloat(), 373.946);
    EXPECT_EQ(b.FieldByName("CANo")->AsString(), "7732-18-5");
    // The field must be null and not 0, since a stored 0 would read as a real value.
    EXPECT_TRUE(b.FieldByName("RHON")->IsNull());
    // Both fields get the same date, so they can be compared exactly.
    EXPECT_EQ(b.FieldByName("Created")->AsFloat(), b.FieldByName("Modified")->AsFloat());
    // Dates are stored as days counted from 30 December 1899, and the cast drops the time of day.
    // 5 April 2019 is day 43560.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(b.FieldByName("Created")->AsFloat())), QDate(2019, 4, 5));
    // The row that names a manufacturer gets the same maker in all four fields.
    for (const char* f : {"Author", "Editor", "OriginalAuthor", "OriginalEditor"})
        EXPECT_EQ(b.FieldByName(f)->AsString(), "Zavevaz GmbH") << f;
    // A user's row gets no maker.
    ASSERT_TRUE(b.Locate("SUBSTANCESID", TFieldValue(2)));
    EXPECT_DOUBLE_EQ(b.FieldByName("RHON")->AsFloat(), 1.2505);
    EXPECT_EQ(b.FieldByName("Created")->AsFloat(), b.FieldByName("Modified")->AsFloat());
    for (const char* f : {"Author", "Editor", "OriginalAuthor", "OriginalEditor"})
        EXPECT_TRUE(b.FieldByName(f)->AsString().isEmpty()) << f;
    // The earlier layout's rows stand in the conversion module's table.
    EXPECT_EQ(DataModuleMx6CDS().TableNamed("Mx6ProBase").RecordCount(), 2);
}

// The full database is loaded first so that there are curves which could be left over. Without
// that load the final count of 0 would hold even if the module kept its old rows.
TEST_F(SubstanceDatabase, AMissingTableWarnsAndIsEmptyAfterwards)
{
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, Folder("full")));
    ASSERT_EQ(m.PROCurve().RecordCount(), 3);
    const QString folder = Folder("nocurves");
    QFile::remove(folder + "PROCurve.CDS");
    // The load still succeeds: a missing curve table makes the database incomplete, not unusable.
    ASSERT_TRUE(Load(m, folder));
    EXPECT_EQ(Messages(), std::vector<QString>{Warning(folder, "PROCurve")});
    EXPECT_EQ(FScript.MessageCalls().at(0).Message.DlgType, mtWarning);
    // Never the previous folder's curves.
    EXPECT_EQ(m.PROCurve().RecordCount(), 0);
    // The module has moved on to the new folder although a table was missing there.
    EXPECT_EQ(m.Folder(), folder);
}

// The same folder is loaded twice, and the one difference is the calculation flag. The missing
// points file matters when the points are asked for and is passed over in silence otherwise.
TEST_F(SubstanceDatabase, MissingPointsWarnOnlyWhenTheyAreRead)
{
    const QString folder = Folder();
    QFile::remove(folder + "PROCPoints.CDS");
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, folder, true));
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(Load(m, folder, false));
    EXPECT_EQ(Messages(), std::vector<QString>{Warning(folder, "PROCPoints")});
    // With the points present they are read.
    TDataModuleCDSSubstance full;
    ASSERT_TRUE(Load(full, Folder("withpoints"), false));
    EXPECT_EQ(full.PROCPoints().RecordCount(), 2);
}

// The load is all or nothing: one unreadable file makes it fail, and the tables and the folder
// name of the earlier load stay.
TEST_F(SubstanceDatabase, ADamagedFileFailsAndThePreviousDatabaseStays)
{
    TDataModuleCDSSubstance m;
    const QString good = Folder("good");
    ASSERT_TRUE(Load(m, good));
    const QString bad = Folder("bad");
    QFile f(bad + "PROCross.CDS");
    // Truncate throws the good content away, so the file exists but holds just the seven bytes
    // written next. That makes it a damaged file and not a missing one.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("PVTB\x1a\r\n");
    f.close();
    EXPECT_FALSE(Load(m, bad));
    EXPECT_EQ(Messages(),
              std::vector<QString>{NotOpened("Die Stoffdatenbank ist unvollstaendig", bad + "PROCross.CDS")});
    // An error box here, against the warning box for a missing table.
    EXPECT_EQ(FScript.MessageCalls().at(0).Message.DlgType, mtError);
    EXPECT_EQ(m.PROCross().RecordCount(), 3);
    EXPECT_EQ(m.PROBase().RecordCount(), 4);
    // Both folders are copies of one fixture with equal row counts, so it is the folder name that
    // tells which database is in place.
    EXPECT_EQ(m.Folder(), good);
}

// Checks the list of the two built-in substances and the look-up by name in its two forms, one
// giving an index and the other a copy of the object.
TEST_F(SubstanceDatabase, WaterAndPulpShareOneObjectAndOtherNamesAreRemembered)
{
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, Folder()));
    m.SetLanguageNo(2, 2);
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Name(0), "Wasser");
    EXPECT_EQ(m.Name(1), "Pulpe");
    ASSERT_NE(m.GetExtSubstance(0), nullptr);
    EXPECT_EQ(m.GetExtSubstance(0), m.GetExtSubstance(1));
    EXPECT_NE(dynamic_cast<const tWaterSteam*>(m.GetExtSubstance(0)), nullptr);
    // An index outside the list gives null.
    EXPECT_EQ(m.GetExtSubstance(-1), nullptr);

    // The language is German, yet "Water" is found too, and a leading star makes no difference. A
    // name that is not in the list, the empty one included, gives stOthers and -1.
    struct
    {
        const char* name;
        teSubstanceType kind;
        int index;
    } const cases[] = {{"Wasser", stWater, 0}, {"Water", stWater, 0},     {"*Pulpe", stPulpe, 1},
                       {"Pulpe", stPulpe, 1},  {"Testgas", stOthers, -1}, {"", stOthers, -1}};
    for (const auto& c : cases) {
        // No case expects 99, so an index that the call left unwritten would show up.
        int index = 99;
        // Asking for "Testgas" here is also what puts it on the negative list that is checked
        // further down.
        EXPECT_EQ(m.CheckExtSubstances(c.name, index), c.kind) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
    // The copy is the caller's own object of the prototype's class.
    std::unique_ptr<tExtSubstances> ext;
    EXPECT_EQ(m.CheckExtSubstances("Wasser", ext), stWater);
    ASSERT_NE(ext, nullptr);
    EXPECT_NE(ext.get(), m.GetExtSubstance(0));
    EXPECT_NE(dynamic_cast<tWaterSteam*>(ext.get()), nullptr);
    // An other name: Ext stays as it was; the name is answered from the negative list.
    EXPECT_TRUE(m.InNegativeList("Testgas"));
    EXPECT_EQ(m.CheckExtSubstances("Testgas", ext), stOthers);
    EXPECT_NE(ext, nullptr);
    // The English names after a switch; the negative list starts again.
    m.SetLanguageNo(3, 2);
    EXPECT_EQ(m.Name(0), "Water");
    EXPECT_EQ(m.Name(1), "Pulp");
    // The list has to be emptied with the switch because it holds answers given for the names of
    // the earlier language.
    EXPECT_FALSE(m.InNegativeList("Testgas"));
    m.ClearExtSubstances();
    EXPECT_EQ(m.Count(), 0);
    int index = 0;
    // "Water" was a known name a moment ago; with the list cleared it is treated like any other
    // name that is not found.
    EXPECT_EQ(m.CheckExtSubstances("Water", index), stOthers);
}

// TranslatedSubstanceName goes to the current language, whereas GetFirstName can be told the
// language. Both give the name they were asked for when they find nothing better.
TEST_F(SubstanceDatabase, NamesTranslateAndFirstNamesFallBackToTheName)
{
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, Folder()));
    m.SetLanguageNo(3, 2);
    EXPECT_EQ(m.TranslatedSubstanceName("*Wasser"), "Water");
    // The starred names are matched without regard to case, and the result has the usual spelling
    // and no star.
    EXPECT_EQ(m.TranslatedSubstanceName("*erdgas (aga8)"), "Natural gas (AGA8)");
    EXPECT_EQ(m.TranslatedSubstanceName("Testgas"), "Test gas");
    EXPECT_EQ(m.TranslatedSubstanceName("Test gas"), "Test gas");
    EXPECT_EQ(m.TranslatedSubstanceName("Unbekannt"), "Unbekannt");
    m.SetLanguageNo(2, 2);
    EXPECT_EQ(m.TranslatedSubstanceName("*Wasser"), "Wasser");
    // The star goes even where the name itself stays the same.
    EXPECT_EQ(m.TranslatedSubstanceName("*Stoffgemisch (GERG)"), "Stoffgemisch (GERG)");
    // A name may come from a language other than the current one: the English name leads to the
    // row's German name.
    EXPECT_EQ(m.TranslatedSubstanceName("Test liquid"), "Testfluessigkeit");

    // Upper and lower case do not matter, and the English name is found although German is the
    // current language.
    EXPECT_EQ(m.GetFirstName("test GAS", 2), "Testgas");
    EXPECT_EQ(m.GetFirstName("Testgas", 3), "Test gas");
    EXPECT_EQ(m.GetFirstName("Testgas"), "Testgas");
    // No English name: the name asked for, not another row's.
    EXPECT_EQ(m.GetFirstName("Benutzerstoff", 3), "Benutzerstoff");
    EXPECT_EQ(m.GetFirstName("Unbekannt", 3), "Unbekannt");

    // The user's own row counts as modified and a shipped one as original. A name that is not
    // found has a result of its own, so callers can tell it from an unmodified substance.
    EXPECT_EQ(m.IsModifiedByUser("Benutzerstoff", false), umModified);
    EXPECT_EQ(m.IsModifiedByUser("testgas", false), umOriginal);
    EXPECT_EQ(m.IsModifiedByUser("Test gas", false), umNotFound); // filtered to German
    EXPECT_EQ(m.IsModifiedByUser("", true), umNotFound);
    EXPECT_EQ(m.IsModifiedByUser("Unbekannt", true), umNotFound);
}

// Guards against look-ups that go on giving an answer from before an edit of the name table.
TEST_F(SubstanceDatabase, ANameEditedInTheTableIsWhatTheNextLookUpGives)
{
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, Folder()));
    m.SetLanguageNo(3, 2);
    // Both look-ups are made before the edit, so that an answer they might keep would be there to
    // go stale.
    ASSERT_EQ(m.TranslatedSubstanceName("Testgas"), "Test gas");
    ASSERT_EQ(m.GetFirstName("Testgas", 3), "Test gas");
    TClientDataSet& names = m.PROName();
    // Locate makes the English row the current one, and Edit and Post then change that row.
    ASSERT_TRUE(names.Locate(QStringLiteral("SubstanceName"), TFieldValue(QStringLiteral("Test gas"))));
    names.Edit();
    names.FieldByName(QStringLiteral("SubstanceName"))->SetAsString(QStringLiteral("Trial gas"));
    names.Post();
    EXPECT_EQ(m.TranslatedSubstanceName("Testgas"), "Trial gas");
    EXPECT_EQ(m.GetFirstName("Testgas", 3), "Trial gas");
    // The same names again once the language changed back and forth.
    m.SetLanguageNo(2, 2);
    // The edited name also works as the starting point: it leads back to the German name of the
    // same substance.
    EXPECT_EQ(m.TranslatedSubstanceName("Trial gas"), "Testgas");
    m.SetLanguageNo(3, 2);
    EXPECT_EQ(m.TranslatedSubstanceName("Testgas"), "Trial gas");
}

// The water row is taken out of the name table, not out of PROBase, so the substance exists but
// has no name of its own in the database.
TEST_F(SubstanceDatabase, AMissingWaterRowWarnsAndTheNameIsStillOffered)
{
    const QString folder = Folder();
    {
        // The inner block ends the data set before the module opens the same file.
        TClientDataSet names;
        // There is a water row for more than one language, so one delete is not enough; the search
        // is repeated until it finds none.
        names.LoadFromFile(folder + "PROName.CDS");
        while (names.Locate("SubstancesId", TFieldValue(1))) names.Delete();
        // Merging the change log makes the deletions final; without it they would be saved as
        // pending changes along with the old rows.
        names.MergeChangeLog();
        names.SaveToFile(folder + "PROName.CDS");
    }
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, folder));
    EXPECT_EQ(Messages(),
              std::vector<QString>{"Die Stoffdatenbank ist unvollstaendig:\r" + folder +
                                   "\rEs fehlt der Eintrag fuer den Stoff \"Wasser/Wasserdampf\"."});
    EXPECT_TRUE(m.FluidDoesExist("Wasser/Wasserdampf"));
    // An exchange copy does not check.
    TDataModuleCDSSubstance copy(false);
    EXPECT_EQ(copy.Kind().DialogTitle, "Datenaustauschformt laden");
    ASSERT_TRUE(Load(copy, folder));
    // Messages() still holds the warning of the first load, so a count of one means that the
    // second load added none.
    EXPECT_EQ(Messages().size(), 1u);
}

// CalculateCurveValue takes its coefficients, its range and its function type from the row the
// table stands on, so Locate has to come before each evaluation. An x outside the range is moved
// to the nearer end and reported through clipped.
TEST_F(SubstanceDatabase, TheRowEvaluatorWorksOnTheCurrentRow)
{
    TDataModuleCDSSubstance m;
    ASSERT_TRUE(Load(m, Folder()));
    TClientDataSet& c = m.PROCurve();
    struct
    {
        int id;
        double x, want;
        bool clipped;
    } const cases[] = {
        {10, 20, 890, false},  // 900 - 0.5 x
        {10, 150, 850, true},  // clamped to tmax 100
        {10, -5, 900, true},   // clamped to tmin 0
        {11, 100, 0.1, false}, // 10^(-2 + 0.01 x)
        {12, 0, 0.002, false}, // 0.002 e^(-0.01 x)
        {12, 100, 0.002 * std::exp(-1.0), false},
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(c.Locate("CurveId", TFieldValue(k.id)));
        // The flag starts as the opposite of what is expected, so a call that does not write it
        // fails the check.
        bool clipped = !k.clipped;
        EXPECT_NEAR(double(CalculateCurveValue(c, k.x, clipped)), k.want, 1e-12 * k.want)
            << k.id << " " << k.x;
        EXPECT_EQ(clipped, k.clipped);
    }
    // An unknown function type gives NA.
    c.Edit();
    // The table still stands on curve 12, the last one located, and the change stays in memory.
    c.FieldByName("FunctionTypeId")->SetAsInteger(7);
    c.Post();
    bool clipped = true;
    EXPECT_TRUE(IsNA(CalculateCurveValue(c, 5, clipped)));
    // With an unknown function type the flag is written too: it started as true and must come back
    // false.
    EXPECT_FALSE(clipped);
}

} // namespace
