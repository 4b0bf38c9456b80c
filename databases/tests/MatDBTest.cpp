/*
 * Runs the EN 13480 material module on fixture tables copied into fresh folders and checks the
 * joined list of names, the language filter, the lookups, failing loads, the folder dialog and the
 * lock. Each test starts with two newly made global modules; Load fills both from one folder, and
 * the test then reads the tables through Db(). The earlier database's module has to be installed
 * as well, because a normal load and a language change reach it too. Boxes and file dialogs are
 * recorded by the test environment, so the tests compare what the user would have been shown.
 */
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/tests/DBTestEnv.h"

namespace {

// The program's two material modules over a folder holding both databases' fixture tables.
class MatDB : public DBTest
{
protected:
    MatDB()
    {
        // The earlier database's module is installed first and removed last, so the EN 13480
        // module, which loads it and passes the language on to it, is not left without it.
        SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
        SetDataModuleMatDB(std::make_unique<TDataModuleMatDB>());
    }
    ~MatDB() override
    {
        SetDataModuleMatDB(nullptr);
        SetDataModuleMaterial(nullptr);
    }
    QString BothDatabases(const QString& name)
    {
        // Both fixtures go into one folder because LoadDatabase is given a single path for the two
        // databases. The folder name ends in a slash; tests append file names such as
        // "MatName.CDS" straight to it.
        const QString folder = NewFolder(name);
        CopyFixture("material", folder);
        CopyFixture("en13480", folder);
        return folder;
    }
    TDataModuleMatDB& Db() { return *DataModuleMatDB(); }
    bool Load(const QString& folder)
    {
        // LoadDatabase takes the path by reference and can write the chosen folder back, so it
        // gets a copy.
        QString path = folder;
        return Db().LoadDatabase(path, true);
    }
    std::vector<QString> ListNames()
    {
        std::vector<QString> out;
        // The walk sees only rows that pass the current filter, in the list's own order, and
        // leaves the cursor at the end. A test that needs a certain row afterwards has to locate
        // it again.
        TClientDataSet& all = Db().cdsAllMaterials();
        for (all.First(); !all.Eof(); all.Next()) out.push_back(all.FieldByName("MatName")->AsString());
        return out;
    }
};

TEST_F(MatDB, TablesHaveTheirFieldsBeforeAnyLoad)
{
    EXPECT_EQ(Db().Material().StoredFieldCount(), 9);
    EXPECT_EQ(Db().MatGroup().StoredFieldCount(), 16);
    // Four leading columns (material, property type, running number, thickness or temperature) and
    // twelve points of two numbers each: 4 + 2 x 12 = 28.
    EXPECT_EQ(Db().MatValueTab().StoredFieldCount(), 4 + 24);
    EXPECT_EQ(Db().cdsAllMaterials().FieldCount(), 7);
    // The index delivers the rows of one material and property together and by running number, in
    // whatever order they were stored.
    EXPECT_EQ(Db().MatValueTab().IndexFieldNames(), "MatNo;PropType;MatValueTab");
    EXPECT_EQ(Db().MatName().IndexFieldNames(), "MatNo;MatNameNo");
}

TEST_F(MatDB, ALoadJoinsBothDatabasesIntoOneListOfNames)
{
    const QString folder = BothDatabases("db");
    ASSERT_TRUE(Load(folder));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(DataModuleMaterial()->MATNumber().RecordCount(), 3) << "the earlier database is loaded first";

    // Three names of P235GH, one each of the other two, and the names of the two earlier-format materials
    // that are active (the grey cast iron is deactivated).
    EXPECT_EQ(ListNames(),
              (std::vector<QString>{"P235GH Rohr", "P235GH tube", "P235GH", "X6CrNiMoTi17-12-2", "13CrMo4-5",
                                    "S235JR", "X6CrNiMoTi17-12-2", "S235JR", "X6CrNiMoTi17-12-2"}));
    // 1.4571 is the DIN number of an EN 13480 material and of an active earlier one: listed once;
    // 0.6025 belongs to the deactivated one.
    EXPECT_EQ(Db().DinNoList(), (QStringList{"1.0345", "1.4571", "1.7335", "1.0038"}));
    // Nine rows give six names: "X6CrNiMoTi17-12-2" occurs three times and "S235JR" twice, and
    // each is kept at its first place.
    EXPECT_EQ(Db().MatNameList(), (QStringList{"P235GH Rohr", "P235GH tube", "P235GH", "X6CrNiMoTi17-12-2",
                                               "13CrMo4-5", "S235JR"}));

    TClientDataSet& all = Db().cdsAllMaterials();
    // Rows of the two databases differ in which number they carry: OldMatId for a material of the
    // earlier one, NewMatId for an EN 13480 one.
    ASSERT_TRUE(all.Locate("MatName", TFieldValue("S235JR")));
    EXPECT_EQ(all.FieldByName("Flag")->AsString(), "Q");
    EXPECT_EQ(all.FieldByName("OldMatId")->AsInteger(), 1);
    EXPECT_EQ(all.FieldByName("MatDinNo")->AsString(), "1.0038");
    ASSERT_TRUE(all.Locate("MatName", TFieldValue("P235GH tube")));
    EXPECT_EQ(all.FieldByName("NewMatId")->AsInteger(), 1);
    EXPECT_EQ(all.FieldByName("LanguageId")->AsInteger(), 3);
    EXPECT_EQ(all.FieldByName("MatStandardNo")->AsInteger(), 1);
}

TEST_F(MatDB, EnglishShowsTheEnglishAndTheCommonNames)
{
    ASSERT_TRUE(Load(BothDatabases("db")));
    // The first argument is the language wanted, the second the one to fall back on.
    Db().SetLanguageNo(3, 3);
    EXPECT_EQ(Db().LanguageNo(), 3);
    EXPECT_EQ(DataModuleMaterial()->OldLanguageNo(), 3) << "the earlier database follows first";
    // Of the nine rows three German ones go: "P235GH Rohr" and one name of each earlier material.
    // Six rows remain, but five different names, since "X6CrNiMoTi17-12-2" still comes from both
    // databases.
    EXPECT_EQ(ListNames(), (std::vector<QString>{"P235GH tube", "P235GH", "X6CrNiMoTi17-12-2", "13CrMo4-5",
                                                 "S235JR", "X6CrNiMoTi17-12-2"}));
    EXPECT_EQ(Db().MatNameList(),
              (QStringList{"P235GH tube", "P235GH", "X6CrNiMoTi17-12-2", "13CrMo4-5", "S235JR"}));
    EXPECT_EQ(Db().MatName().RecordCount(), 4);

    // German: the German name instead of the English one.
    Db().SetLanguageNo(2, 3);
    EXPECT_EQ(Db().MatNameList().first(), "P235GH Rohr");
    // The English name passed in is hidden by the German filter at this point, so the translation
    // has to find its material regardless of that filter.
    EXPECT_EQ(Db().TranslateEN13480Name("P235GH tube"), "P235GH Rohr");
}

TEST_F(MatDB, ALanguageNoListKnowsFallsBackOrIsReported)
{
    ASSERT_TRUE(Load(BothDatabases("db")));
    // The fixture's language list holds -1, 2 and 3: 7 falls back to the default 3.
    Db().SetLanguageNo(7, 3);
    EXPECT_EQ(Db().LanguageNo(), 3);
    EXPECT_TRUE(Messages().empty());

    // With the list emptied, neither 8 nor the fallback 9 can be found. The language number stays
    // at 3, yet both tables end up unfiltered and show the names of all languages.
    DataModuleMaterial()->DEVAVULanguages().EmptyDataSet();
    Db().SetLanguageNo(8, 9);
    EXPECT_EQ(Db().LanguageNo(), 3) << "unchanged";
    EXPECT_FALSE(Db().MatName().Filtered());
    EXPECT_FALSE(Db().cdsAllMaterials().Filtered());
    // This has to be an ASSERT: back() on an empty vector is undefined, so the test must end here
    // if no box was shown.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Der Nummer [8] ist keine Sprache zugeordnet");
}

TEST_F(MatDB, LocateFindsMaterialsOfBothDatabases)
{
    ASSERT_TRUE(Load(BothDatabases("db")));
    // Locate both reads and rewrites its strings, hence separate inputs and expected outputs. In
    // matNo and groupNo, -1 means that no EN 13480 material or no group was found.
    struct Case
    {
        const char* din;
        const char* name;
        bool found;
        const char* dinOut;
        const char* nameOut;
        const char* oldOut;
        int matNo;
        int groupNo;
    };
    const Case cases[] = {
        // by DIN number: the first name of the material, its group
        {"1.0345", "", true, "1.0345", "P235GH Rohr", "", 1, 11},
        // a DIN number of the earlier database only: no EN 13480 material, the earlier name
        {"1.0038", "", true, "1.0038", "S235JR", "Baustahl", -1, -1},
        // by name (any case) of a material whose group is missing
        {"", "13crmo4-5", true, "1.7335", "13CrMo4-5", "", 3, -1},
        // the DIN number wins over the name
        {"1.4571", "P235GH", true, "1.4571", "X6CrNiMoTi17-12-2", "", 2, 81},
        {"9.9999", "", false, "9.9999", "", "", -1, -1},
        {"", "Unobtainium", false, "", "Unobtainium", "", -1, -1},
    };
    for (const Case& c : cases) {
        // The strings are made anew for each case because Locate changes them. "stale" shows that
        // the old name is overwritten even when nothing is found.
        QString din = c.din, name = c.name, old = "stale";
        EXPECT_EQ(Db().Locate(din, name, old), c.found) << c.din << c.name;
        EXPECT_EQ(din, c.dinOut) << c.din << c.name;
        EXPECT_EQ(name, c.nameOut) << c.din << c.name;
        EXPECT_EQ(old, c.oldOut) << c.din << c.name;
        // All cases use one module, so a -1 following a hit also shows that a search drops the
        // numbers of the one before: "9.9999" comes right after material 2 in group 81.
        EXPECT_EQ(Db().MatNo(), c.matNo) << c.din << c.name;
        EXPECT_EQ(Db().GroupNo(), c.groupNo) << c.din << c.name;
    }
    // The tables stay on the material found.
    QString din = "1.4571", name, old;
    ASSERT_TRUE(Db().Locate(din, name, old));
    EXPECT_EQ(Db().Material().FieldByName("MatNo")->AsInteger(), 2);
    EXPECT_EQ(Db().MatGroup().FieldByName("GroupName")->AsString(), "8.1");
}

TEST_F(MatDB, ModifiedByUser)
{
    ASSERT_TRUE(Load(BothDatabases("db")));
    // Puts the cursor on material 3, a row other than the first, so that the check after the loop
    // can tell a restored cursor from one that was merely reset.
    Db().Material().Last();
    const struct
    {
        const char* name;
        int expected;
    } cases[] = {
        {"X6CrNiMoTi17-12-2", 1}, // the user's material ("U")
        {"p235gh", 2},            // a standard one, any case
        {"S235JR", 2},            // only a name of the earlier database
        {"Unobtainium", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Db().IsModifiedByUser(c.name, false), c.expected) << c.name;
    EXPECT_EQ(Db().Material().FieldByName("MatNo")->AsInteger(), 3) << "back on the former row";
    Db().SetLanguageNo(3, 3);
    EXPECT_EQ(Db().IsModifiedByUser("P235GH Rohr", true), 2) << "translated to the English name first";
}

TEST_F(MatDB, AFirstLoadWithTheSecondTableMissingChangesNothing)
{
    const QString folder = BothDatabases("db");
    // Material.CDS is still there, so the load fails partway, with one table already read. The
    // module must then look as it did before the call.
    ASSERT_TRUE(QFile::remove(folder + "MatName.CDS"));
    EXPECT_FALSE(Load(folder));
    EXPECT_EQ(Messages(), std::vector<QString>{
                              NotOpened("Die Materialdatenbank ist unvollstaendig", folder + "MatName.CDS")});
    EXPECT_EQ(Db().cdsAllMaterials().RecordCount(), 0);
    EXPECT_EQ(Db().Material().RecordCount(), 0) << "the first table was read but not taken";
    EXPECT_TRUE(Db().DinNoList().isEmpty());
}

TEST_F(MatDB, AFailedReloadKeepsTheTablesAndListsOfTheLastLoad)
{
    ASSERT_TRUE(Load(BothDatabases("good")));
    const QString bad = BothDatabases("bad");
    QFile damaged(bad + "MatGroup.CDS");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file exists and can be opened but holds only these seven bytes, so the failure comes
    // from reading it. Without the Text flag the line end is written unchanged on every platform.
    damaged.write("PVTB\x1a\r\n");
    // QFile buffers its writes; closing puts the bytes on disk before the load reads them.
    damaged.close();
    // A second fault, in another table, so that a load that carried on after the first would show
    // two boxes.
    ASSERT_TRUE(QFile::remove(bad + "MatValueTab.CDS"));

    EXPECT_FALSE(Load(bad));
    // One box: the load stops at the first table it cannot read.
    EXPECT_EQ(Messages(), std::vector<QString>{
                              NotOpened("Die Materialdatenbank ist unvollstaendig", bad + "MatGroup.CDS")});
    // These are the counts of the good folder: 3 materials, 2 groups, 9 names, 4 DIN numbers. The
    // index is checked too, since a table swapped without it would return its rows in stored
    // order.
    EXPECT_EQ(Db().Material().RecordCount(), 3);
    EXPECT_EQ(Db().MatGroup().RecordCount(), 2);
    EXPECT_EQ(Db().cdsAllMaterials().RecordCount(), 9);
    EXPECT_EQ(Db().DinNoList().size(), 4);
    EXPECT_EQ(Db().MatValueTab().IndexFieldNames(), "MatNo;PropType;MatValueTab");
}

TEST_F(MatDB, TheFolderIsAskedForWithTheModulesTitleUnlessFound)
{
    const QString folder = BothDatabases("db");
    // Not found anywhere: the dialog, and a cancel loads nothing.
    QString path;
    // An empty path leaves the module nothing to look in, so it asks. No answer has been scripted
    // yet, which counts as a cancel.
    EXPECT_FALSE(Db().LoadDatabase(path, true));
    ASSERT_EQ(FileCalls().size(), 1u);
    EXPECT_EQ(FileCalls()[0].File.Title, "Materialdatenbank oeffnen");
    EXPECT_EQ(FileCalls()[0].File.Filter, "ClientDataSet|*.CDS");

    // Chosen in the dialog: the folder of the chosen file.
    AcceptFile(folder + "Material.CDS");
    // Emptied again so that the second call has to ask as well. Afterwards the path holds the
    // folder of the chosen file, not the file itself.
    path.clear();
    EXPECT_TRUE(Db().LoadDatabase(path, false));
    EXPECT_EQ(path, folder);
    EXPECT_EQ(Db().Material().RecordCount(), 3);
}

TEST_F(MatDB, AnExchangeCopyReadsOnlyTheExchangeTables)
{
    const QString folder = NewFolder("exchange");
    CopyFixture("en13480", folder);
    // With these five tables gone a normal load would fail, so success below proves that the
    // exchange load does not ask for them.
    for (const char* t : {"MatStandard", "MatGroup", "MatGroupPoly", "MatMainGroup", "MatPropType"})
        ASSERT_TRUE(QFile::remove(folder + t + ".CDS"));
    // A module of its own, not the global one, so the exchange data stays apart from the loaded
    // database.
    TDataModuleMatDB copy;
    AcceptFile(folder + "Material.CDS");
    // The path already names a folder with the tables, yet the dialog is still shown, under the
    // exchange title. readOnly starts as true so that the false below must have been written by
    // the call.
    QString path = folder;
    bool readOnly = true;
    EXPECT_TRUE(copy.LoadDatabase(path, readOnly, false, false));
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(FileCalls().at(0).File.Title, "Datenaustauschformt laden");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(copy.Material().RecordCount(), 3);
    EXPECT_EQ(copy.MatValueTab().RecordCount(), 4);
    EXPECT_EQ(DataModuleMaterial()->MATNumber().RecordCount(), 0) << "not the earlier database";
}

TEST_F(MatDB, TheLockIsTakenOnlyOnRequest)
{
    const QString folder = BothDatabases("db");
    QString path = folder;
    // The form without a readOnly argument takes no lock: there is no MAT.Loc and the handle stays
    // at -1.
    EXPECT_TRUE(Db().LoadDatabase(path, true));
    EXPECT_FALSE(QFile::exists(folder + "MAT.Loc"));
    EXPECT_EQ(Db().FileHandle(), -1);
    bool readOnly = true;
    // The same folder is loaded again by the same module, this time with the lock. The file then
    // exists, the handle is valid, and readOnly comes back false because the lock was obtained.
    EXPECT_TRUE(Db().LoadDatabase(path, readOnly, true, true));
    EXPECT_TRUE(QFile::exists(folder + "MAT.Loc"));
    EXPECT_NE(Db().FileHandle(), -1);
    EXPECT_FALSE(readOnly);
}

} // namespace
