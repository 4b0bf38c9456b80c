/*
 * Checks how the material module finds its folder, reads the table files there and takes them over
 * either as a complete set or not at all. Apart from the check of the empty tables, a test lays
 * fixture copies into scratch folders, points the main options or the folder variable at them and
 * calls LoadOldMaterialDatabase. That variable works both ways: it gives the starting folder and,
 * on success, returns the folder used. Dialogs and messages are recorded rather than shown, so
 * options and scripted answers have to be set before the call.
 */
#include "databases/material/DataModuleMaterial.h"
#include "databases/tests/DBTestEnv.h"

#include <QFile>

namespace {

// Goes into NotOpened together with a file path to build an expected message, so the wording is
// kept in one place.
const QString cIncomplete = QStringLiteral("Die Materialdatenbank ist unvollstaendig");

class MaterialLoad : public DBTest
{
protected:
    // GoogleTest builds a new fixture object for each test, so loaded tables, language and folder
    // never carry over from one test to the next.
    TDataModuleMaterial FModule;
};

TEST_F(MaterialLoad, EmptyTablesHaveTheirFieldsBeforeAnyLoad)
{
    ASSERT_EQ(FModule.TableCount(), 19u);
    struct Case
    {
        const char* table;
        // Counts stored fields without lookup fields: MATNumber has 5 although MaterialName is
        // found in it as well.
        int stored;
        const char* field;
        TFieldType type;
        int size;
    };
    const Case cases[] = {
        {"DEVAVULanguages", 2, "LANGUAGETEXT", ftString, 25},
        {"MATNrName", 6, "Restname", ftString, 30},
        {"MATNumber", 5, "Deactivated", ftBoolean, 0},
        {"MATRoughness", 3, "CONDITIONID", ftFloat, 0},
        {"MATCurves", 17, "K9", ftFloat, 0},
        {"MATCurves", 17, "POLYLEVEL", ftSmallint, 0},
        {"MATDNTable", 5, "DNNAME", ftString, 20},
        {"MATPipeThickness", 4, "s", ftFloat, 0},
        {"DEVAVUStandard", 2, "STANDARDNAME", ftString, 30},
        {"MATCross", 3, "PropertyId", ftSmallint, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TClientDataSet& t = FModule.TableNamed(c.table);
        EXPECT_TRUE(t.Active());
        EXPECT_EQ(t.StoredFieldCount(), c.stored);
        const TField* f = t.FindField(c.field);
        // Has to be an ASSERT, because the lines below dereference f.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DataType(), c.type);
        // Size 0 means that the length is not compared; in this list the string fields are the
        // ones with a length.
        if (c.size) {
            EXPECT_EQ(f->Size(), c.size);
        }
    }
    // The lookup fields come after the stored ones.
    EXPECT_NE(FModule.MATNumber().FindField("MaterialName"), nullptr);
    EXPECT_NE(FModule.MATRoughness().FindField("ConditionName"), nullptr);
    EXPECT_NE(FModule.MATExpansion().FindField("ExpansionClassName"), nullptr);
    // The module's own languages until a file replaces them.
    EXPECT_EQ(FModule.DEVAVULanguages().RecordCount(), 2);
}

TEST_F(MaterialLoad, FolderSearchFindsTheMainTableWithoutAsking)
{
    struct Case
    {
        const char* name;
        bool inPath, inSetting, inDaten, inProgram;
        // A key word instead of a path, because the real folders are not known until the loop has
        // created them.
        const char* expectedFolder; // "path", "setting", "daten", "program"
    };
    // Each row but the last fills the expected place and the one searched after it, so a search in
    // the wrong order ends in a different folder.
    const Case cases[] = {
        {"start folder first", true, true, true, false, "path"},
        {"then the setting", false, true, true, false, "setting"},
        {"then Daten/", false, false, true, true, "daten"},
        {"program folder last", false, false, false, true, "program"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString path = NewFolder(QStringLiteral("%1-path").arg(n));
        const QString setting = NewFolder(QStringLiteral("%1-setting").arg(n));
        TExePathScope program(NewFolder(QStringLiteral("%1-program").arg(n)));
        // Built after the program scope, since GetExePath() is read here and again for the
        // expected folder.
        const QString daten = GetExePath() + QStringLiteral("Daten/");
        if (c.inPath) CopyFixture("material", path);
        if (c.inSetting) CopyFixture("material", setting);
        if (c.inDaten) CopyFixture("material", daten);
        if (c.inProgram) CopyFixture("material", GetExePath());
        MainOptions().SetMaterialsDBPath(setting);

        // A new module for each row; with a shared one, rows loaded earlier could hide a search
        // that failed.
        TDataModuleMaterial module;
        QString folder = path;
        ASSERT_TRUE(module.LoadOldMaterialDatabase(folder, true));
        const QString expected = QString(c.expectedFolder) == "path"      ? path
                                 : QString(c.expectedFolder) == "setting" ? setting
                                 : QString(c.expectedFolder) == "daten"   ? daten
                                                                          : GetExePath();
        EXPECT_EQ(folder, expected);
        EXPECT_EQ(module.MaterialFolder(), expected);
        // An empty table would give 0 here, so 3 shows that the files were read and not just the
        // folder found.
        EXPECT_EQ(module.MATNumber().RecordCount(), 3);
    }
    EXPECT_TRUE(FileCalls().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaterialLoad, TheCommonFolderStandsForTheMaterialFolderWhenChosen)
{
    const QString common = NewFolder("common");
    const QString own = NewFolder("own");
    CopyFixture("material", common);
    CopyFixture("material", own);
    MainOptions().SetMaterialsDBPath(own);
    MainOptions().SetDefaultDBPath(common);
    // Both folders hold a complete database and the start folder is empty, so this switch alone
    // decides between them.
    MainOptions().SetUseDefaultDBPath(true);
    QString path;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));
    EXPECT_EQ(path, common);
}

TEST_F(MaterialLoad, ProgramFolderCountsOnlyWhenTheFoundFolderIsUsed)
{
    CopyFixture("material", ProgramFolder());
    QString folder;
    // With false as second argument the dialog comes up even though the program folder holds a
    // complete database. No answer is scripted here, and the load fails.
    EXPECT_FALSE(FModule.LoadOldMaterialDatabase(folder, false)); // the dialog is cancelled
    ASSERT_EQ(FileCalls().size(), 1u);
    EXPECT_EQ(FileCalls()[0].File.InitialDir, ProgramFolder());
}

TEST_F(MaterialLoad, WithoutTheFoundFolderTheDialogOpensInTheSettingsFolder)
{
    const QString setting = NewFolder("setting");
    const QString chosen = NewFolder("chosen");
    CopyFixture("material", setting);
    CopyFixture("material", chosen);
    MainOptions().SetMaterialsDBPath(setting);
    // The answer is scripted before the load because the dialog is answered inside that call. It
    // points to a folder other than the setting, so the two cannot be mistaken for each other
    // below.
    AcceptFile(chosen + "MATClasses.CDS");

    QString folder;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(folder, false));
    ASSERT_EQ(FileCalls().size(), 1u);
    const TFileRequest& r = FileCalls()[0].File;
    EXPECT_EQ(r.kind, TFileRequest::fkOpen);
    EXPECT_EQ(r.Title, "Werkstoff- und Rohrklassendatenbank oeffnen");
    EXPECT_EQ(r.Filter, "ClientDataSet|*.CDS");
    EXPECT_EQ(r.DefaultExt, "CDS");
    // Compared through Slashed because the folder strings of these tests end in a slash, which
    // chosen + "MATClasses.CDS" relies on too.
    EXPECT_EQ(Slashed(r.InitialDir), setting);
    // The user picks a file, but what comes back is its folder, without the file name.
    EXPECT_EQ(folder, chosen);
    EXPECT_EQ(FModule.MaterialFolder(), chosen);
}

TEST_F(MaterialLoad, TableFilesAreFoundWhateverTheirLetterCase)
{
    const QString folder = NewFolder("lower");
    CopyFixture("material", folder);
    const QDir dir(folder);
    // entryList returns a finished list, so renaming files inside the loop does not disturb the
    // iteration.
    for (const QString& f : dir.entryList(QDir::Files))
        ASSERT_TRUE(QFile::rename(dir.filePath(f), dir.filePath(f.toLower())));
    ASSERT_TRUE(QFile::exists(folder + "matclasses.cds"));
    MainOptions().SetMaterialsDBPath(folder);

    QString path;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));
    EXPECT_EQ(path, folder);
    EXPECT_EQ(FModule.MATCurves().RecordCount(), 2);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaterialLoad, CancelChangesNothingAndSaysNothing)
{
    const QString good = NewFolder("good");
    CopyFixture("material", good);
    // A successful load comes first, so that the folder and the 3 rows give a state that a
    // cancelled dialog could visibly damage.
    QString path = good;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));

    struct Case
    {
        const char* name;
        bool accepted;
        const char* text;
    };
    // An accepted name without a folder part does not say where the tables are, so it counts like
    // a cancel: false, no message, nothing changed.
    const Case cases[] = {{"cancelled", false, ""}, {"a name without folder", true, "MATClasses.CDS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedUiService::Answer a;
        a.Accepted = c.accepted;
        a.Text = c.text;
        FScript.Script(a);
        // The flag goes into the name as 0 or 1, which gives the two rows separate folders,
        // empty-0 and empty-1.
        QString start = NewFolder(QStringLiteral("empty-%1").arg(c.accepted));
        const QString before = start;
        EXPECT_FALSE(FModule.LoadOldMaterialDatabase(start, false));
        // The caller's folder variable has to survive the failure too, not just the module's own
        // state.
        EXPECT_EQ(start, before);
        EXPECT_EQ(FModule.MaterialFolder(), good);
        EXPECT_EQ(FModule.MATNumber().RecordCount(), 3);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaterialLoad, MissingOrDamagedTablesAreReportedOneByOneAndChangeNothing)
{
    const QString good = NewFolder("good");
    CopyFixture("material", good);
    QString path = good;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));
    FModule.MATNumber().Last();

    const QString bad = NewFolder("bad");
    CopyFixture("material", bad);
    ASSERT_TRUE(QFile::remove(bad + "MATCurves.CDS"));
    ASSERT_TRUE(QFile::remove(bad + "MATPNTable.CDS"));
    // A truncated file reads as damaged.
    QFile number(bad + "MATNumber.CDS");
    ASSERT_TRUE(number.open(QIODevice::ReadWrite));
    // Half of the file remains, so it can still be opened and the failure comes from reading its
    // content. The two removed files cover the other case, a file that is not there.
    ASSERT_TRUE(number.resize(number.size() / 2));
    number.close();
    // And the files that did read are of another content, so a partial swap would show.
    QFile::remove(bad + "MATClasses.CDS");
    // QFile::copy does not overwrite, which is why the old file is removed first. The copy reads
    // without error and so gets no message of its own, but it brings the columns of another table.
    ASSERT_TRUE(QFile::copy(bad + "MATCondition.CDS", bad + "MATClasses.CDS"));

    path = bad;
    EXPECT_FALSE(FModule.LoadOldMaterialDatabase(path, true));
    EXPECT_EQ(path, bad);
    // The comparison covers the order as well: three messages in a fixed sequence show that
    // loading goes on after the first bad table instead of stopping there.
    const std::vector<QString> expected{NotOpened(cIncomplete, bad + "MATNumber.CDS"),
                                        NotOpened(cIncomplete, bad + "MATCurves.CDS"),
                                        NotOpened(cIncomplete, bad + "MATPNTable.CDS")};
    EXPECT_EQ(Messages(), expected);
    for (const auto& c : FScript.MessageCalls()) {
        EXPECT_EQ(c.Message.DlgType, mtError);
        EXPECT_EQ(c.Message.Buttons, MsgButtons({mbOK}));
    }
    EXPECT_EQ(FModule.MaterialFolder(), good);
    EXPECT_EQ(FModule.MATNumber().RecordCount(), 3);
    EXPECT_EQ(FModule.MATCurves().RecordCount(), 2);
    // The file in the bad folder was readable, so one row together with MATERIALCLASSID proves
    // that even readable tables are held back when others fail.
    EXPECT_EQ(FModule.TableNamed("MATClasses").RecordCount(), 1);
    EXPECT_NE(FModule.TableNamed("MATClasses").FindField("MATERIALCLASSID"), nullptr);
}

TEST_F(MaterialLoad, ASwapKeepsTheTablesOwnFieldsFilterAndOrder)
{
    const QString first = NewFolder("first");
    CopyFixture("material", first);
    QString path = first;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));
    FModule.SetOldLanguageNo(2, 2);
    // Language filter and index are set between the two loads, since the second load is the one
    // that must carry them over.
    FModule.MATNumber().SetIndexFieldNames("DENSITY");

    const QString second = NewFolder("second");
    CopyFixture("material", second);
    path = second;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));
    EXPECT_EQ(FModule.MaterialFolder(), second);

    TClientDataSet& names = FModule.MATNrName();
    EXPECT_TRUE(names.Filtered());
    EXPECT_EQ(names.Filter(), "LanguageID = 2");
    EXPECT_EQ(names.RecordCount(), 3); // the German rows only
    TClientDataSet& number = FModule.MATNumber();
    EXPECT_EQ(number.IndexFieldNames(), "DENSITY");
    number.First();
    EXPECT_EQ(number.FieldByName("MATERIALID")->AsInteger(), 3); // 7200 kg/m3 is the lightest
    // MaterialName is a lookup field, so its text also shows that the lookup still works after the
    // swap and reads the name table through the German filter.
    EXPECT_EQ(number.FieldByName("MaterialName")->AsString(), "Grauguss");
    FModule.MATExpansion().First();
    EXPECT_EQ(FModule.MATExpansion().FieldByName("ExpansionClassName")->AsString(), "Ferritisch");
}

TEST_F(MaterialLoad, ATableThatCannotTakeItsNewLayoutUndoesTheWholeSwap)
{
    const QString first = NewFolder("first");
    CopyFixture("material", first);
    QString path = first;
    ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));
    // Language 3 becomes part of the state to be restored; the filter text at the end is compared
    // with it.
    FModule.SetOldLanguageNo(3, 3);

    // Every file reads, but the name table lacks the field its language filter needs.
    const QString second = NewFolder("second");
    CopyFixture("material", second);
    TClientDataSet languages("DEVAVULanguages");
    languages.FieldDefs().Add("LANGUAGEID", ftSmallint);
    languages.FieldDefs().Add("LANGUAGETEXT", ftString, 25);
    languages.CreateDataSet();
    // A single row against the 3 of the first folder, so the row count tells which language table
    // is in place.
    languages.AppendRecord({TFieldValue(9), TFieldValue("Neu")});
    languages.SaveToFile(second + "DEVAVULanguages.CDS");
    // Without a LanguageID column the filter "LanguageID = ..." cannot be applied. The failure
    // therefore comes after reading, while the new tables are being put in place.
    TClientDataSet names("MATNrName");
    names.FieldDefs().Add("MatNameId", ftInteger);
    names.FieldDefs().Add("MaterialName", ftString, 30);
    names.CreateDataSet();
    names.SaveToFile(second + "MATNrName.CDS");

    path = second;
    EXPECT_FALSE(FModule.LoadOldMaterialDatabase(path, true));
    EXPECT_EQ(Messages(), std::vector<QString>{NotOpened(cIncomplete, second + "MATNrName.CDS")});
    EXPECT_EQ(FModule.MaterialFolder(), first);
    // The new language file was valid in itself. A swap left half done would show its 1 row here
    // instead of 3.
    EXPECT_EQ(FModule.DEVAVULanguages().RecordCount(), 3);
    EXPECT_EQ(FModule.MATNrName().RecordCount(), 3);
    EXPECT_EQ(FModule.MATNrName().Filter(), "LanguageID = 3");
}

} // namespace
