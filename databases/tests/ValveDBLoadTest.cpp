/*
 * Checks how the valve database is loaded from a folder: table layouts, missing or unfit files,
 * conversion of the two earlier layouts, and the backup and saving that go with a version-6
 * conversion. The folders are fresh copies of a fixture, changed by a test before Load reads them
 * into FModule or a module of its own. A load that fails must leave the earlier tables and folder
 * name as they were, so many tests load a good folder first. Questions are answered from a script
 * that has to be filled before the load, and NewMessages() gives the messages since its last call.
 * The kill test runs a second process that dies in the middle of saving and then opens what is
 * left.
 */
#include "databases/tests/ValveDBTestEnv.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valvedb/VDBTables.h"
#include "foundation/tables/TableFileSet.h"
#include "foundation/ui/KelDictionary.h"
#include "testsupport/KillChild.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <map>

namespace {

using ValveDBLoad = ValveDBTest;

// The layouts come with the modules and not from files, so they can be checked with nothing
// loaded.
TEST_F(ValveDBLoad, TablesHaveTheirLayoutsBeforeAnyLoad)
{
    struct Case
    {
        const char* table;
        int stored;
        const char* field; // one field with its type
        TFieldType type;
    };
    const Case valves[] = {
        {"COVBase", 50, "Cv_Ratio", ftFloat},           {"COVSeries", 20, "KvOrCv", ftSmallint},
        {"COVSoundLevelSeries", 16, "dL(100%)", ftFloat}, {"COVDNTable", 6, "ANSIDNName", ftString},
        {"COVManufacturer", 6, "GermanLink", ftString}, {"COVPNTable", 4, "PNValue", ftFloat},
        {"DevavuStandard", 2, "StandardName", ftString}, {"COVCurve", 21, "Ylog", ftBoolean},
        {"COVCPoints", 4, "MeasurePointId", ftSmallint}, {"DevavuFType", 2, "FunctionTypeText", ftString},
        {"COVValveType", 5, "LanguageId", ftSmallint},  {"COVVTypeName", 4, "VTypeName", ftString},
        {"DevavuLanguages", 2, "LANGUAGETEXT", ftString},
    };
    // The list below is walked by index together with the module's tables, so the counts have to
    // agree first.
    ASSERT_EQ(FModule.TableCount(), std::size(valves));
    for (std::size_t i = 0; i < std::size(valves); ++i) {
        const Case& c = valves[i];
        SCOPED_TRACE(c.table);
        TClientDataSet& t = FModule.Table(i);
        // The order is checked along with the names, since Table(i) is compared with row i of the
        // list.
        EXPECT_EQ(t.Name(), c.table); // key tables first
        EXPECT_EQ(t.StoredFieldCount(), c.stored);
        EXPECT_EQ(t.FieldByName(c.field)->DataType(), c.type);
    }
    // One field more than the 50 stored ones: the count of all fields and that of the stored ones
    // differ, and the layout is recognised by the stored ones.
    EXPECT_EQ(FModule.COVBase().FieldCount(), 51);
    EXPECT_EQ(FModule.COVBase().FieldByName("Caption")->Size(), 80);

    // The earlier layouts: the field counts tell them apart.
    const std::pair<const char*, int> earlier[] = {
        {"Mx701COVBase", 48}, {"Mx701COVSeries", 12}, {"Mx6COVBase", 30},      {"Mx6COVSeries", 7},
        {"Mx6COVDNTable", 4}, {"COVLiqSound", 12},    {"COVGasSound", 12},     {"ValveManufacturer", 5},
        {"FMManufacturer702", 4}, {"FMSeries704", 23}, {"Mx6ProBase", 20},     {"Mx7COVDNTable", 6},
    };
    for (const auto& [name, fields] : earlier)
        EXPECT_EQ(DataModuleMx6CDS().TableNamed(name).StoredFieldCount(), fields) << name;
    // Index 47 is the last of the 48 fields.
    EXPECT_EQ(DataModuleMx6CDS().Mx701COVBase().Fields(47)->FieldName(), "UMaxFlashing");
}

// The manufacturer file carries a marker row with the id -1. It has to be there for a calculation
// load, and it is taken out again so that it does not appear as a manufacturer.
TEST_F(ValveDBLoad, TheFixtureLoadsWithoutItsMarkerRow)
{
    const QString folder = ValveFolder("valves");
    ASSERT_TRUE(Load(folder));
    EXPECT_TRUE(NewMessages().empty());
    EXPECT_EQ(FModule.Folder(), folder);
    EXPECT_EQ(FModule.ImportPath(), folder);
    EXPECT_EQ(FModule.COVBase().RecordCount(), 8);
    EXPECT_EQ(FModule.COVSeries().RecordCount(), 3);
    EXPECT_EQ(FModule.COVManufacturer().RecordCount(), 2);
    EXPECT_FALSE(FModule.COVManufacturer().Locate("ManufacturerID", TFieldValue(-1)));
    EXPECT_EQ(FModule.COVSoundLevelSeries().RecordCount(), 2);
    EXPECT_EQ(FModule.COVCurve().RecordCount(), 6);
    // Measured points are not read for a calculation.
    EXPECT_EQ(FModule.COVCPoints().RecordCount(), 0);
    EXPECT_EQ(FModule.DevavuStandard().RecordCount(), 3);
    EXPECT_EQ(CaptionOf(1), "Kvs: 16, DN 50, R");

    // For the editor the points come as well.
    TDataModuleVDB editor;
    // The load gets a copy of the path, and folder itself stays unchanged.
    QString path = folder;
    ASSERT_TRUE(editor.LoadValveDatabase(path, true, false));
    EXPECT_EQ(editor.COVCPoints().RecordCount(), 6);
    // The marker is taken out for the editor as well.
    EXPECT_EQ(editor.COVManufacturer().RecordCount(), 2);
}

// The marker is removed from one folder, and the load for a calculation refuses that folder as a
// whole, even though its other tables can be read.
TEST_F(ValveDBLoad, WithoutTheMarkerRowTheLoadFailsAndTheEarlierDatabaseStays)
{
    const QString good = ValveFolder("good");
    ASSERT_TRUE(Load(good));
    const QString bad = ValveFolder("bad");
    EditTableFile(bad + "COVManufacturer.CDS", [](TClientDataSet& t) {
        ASSERT_TRUE(t.Locate("ManufacturerID", TFieldValue(-1)));
        t.Delete();
    });
    // One valve fewer in the bad folder, so that the row count tells the two databases apart: 8 is
    // the good one, 7 the bad one.
    EditTableFile(bad + "COVBase.CDS", [](TClientDataSet& t) { t.Delete(); });

    EXPECT_FALSE(Load(bad));
    EXPECT_EQ(NewMessages(), std::vector<QString>{"[" + bad + "COVManufacturer.CDS] kann nicht geoeffnet werden."});
    EXPECT_EQ(FModule.Folder(), good);
    EXPECT_EQ(FModule.COVBase().RecordCount(), 8);
    EXPECT_EQ(FModule.COVManufacturer().RecordCount(), 2);

    // The editor's load does not ask for the marker.
    QString path = bad;
    // Just the last argument differs from a calculation load, and the same folder is accepted.
    EXPECT_TRUE(FModule.LoadValveDatabase(path, true, false));
    EXPECT_EQ(FModule.COVBase().RecordCount(), 7);
}

// Tells the tables a calculation can do without from those it needs. The points file may be
// missing because a calculation does not read it, and missing sound levels leave an empty table;
// without the others the load fails and names the file.
TEST_F(ValveDBLoad, MissingTableFiles)
{
    struct Case
    {
        const char* table;
        bool loads;
        int soundRows;
    };
    const Case cases[] = {
        {"COVSoundLevelSeries", true, 0},
        {"COVCPoints", true, 2},
        {"COVCurve", false, 0},
        {"COVDNTable", false, 0},
        {"COVValveType", false, 0},
        {"DevavuLanguages", false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // A new module for each case: after a failed load it must be empty, which could not be
        // seen on a module that had been filled before.
        TDataModuleVDB module;
        // The running number gives each case a complete folder from which just one file is
        // removed.
        const QString folder = ValveFolder(QStringLiteral("missing-%1").arg(++n));
        ASSERT_TRUE(QFile::remove(folder + c.table + ".CDS"));
        QString path = folder;
        EXPECT_EQ(module.LoadValveDatabase(path, true, true), c.loads);
        if (c.loads) {
            EXPECT_TRUE(NewMessages().empty());
            EXPECT_EQ(module.COVSoundLevelSeries().RecordCount(), c.soundRows);
            EXPECT_EQ(module.COVBase().RecordCount(), 8);
        } else {
            EXPECT_EQ(NewMessages(), std::vector<QString>{NotOpened(cValveIncomplete, folder + c.table + ".CDS")});
            EXPECT_EQ(module.COVBase().RecordCount(), 0);
        }
    }
}

// The folder is cut back to the earlier layout by dropping the fields at the end of its two main
// tables. The load has to fill the current layout from it and leave the files alone.
TEST_F(ValveDBLoad, Layout701IsConvertedInMemory)
{
    const QString folder = ValveFolder("v701");
    // 48 of 50 fields are kept; the two dropped ones are those that must be null below.
    KeepFirstFields(folder + "COVBase.CDS", 48);
    KeepFirstFields(folder + "COVSeries.CDS", 12);
    ASSERT_TRUE(Load(folder));
    EXPECT_TRUE(NewMessages().empty());
    TClientDataSet& base = FModule.COVBase();
    EXPECT_EQ(base.StoredFieldCount(), 50);
    ASSERT_EQ(base.RecordCount(), 8);
    for (base.First(); !base.Eof(); base.Next()) {
        EXPECT_TRUE(base.FieldByName("Sigma_mrCurve")->IsNull());
        EXPECT_TRUE(base.FieldByName("Cv_Ratio")->IsNull());
    }
    EXPECT_EQ(CaptionOf(1), "Kvs: 16, DN 50, R");
    EXPECT_EQ(base.FieldByName("FL2Curve")->AsInteger(), 10);
    EXPECT_EQ(FModule.COVSeries().StoredFieldCount(), 20);
    EXPECT_TRUE(FModule.COVSeries().FieldByName("rw")->IsNull());
    // The fixture's sound-level file is still in this folder and has two rows, but with the
    // earlier layout it is not used.
    EXPECT_EQ(FModule.COVSoundLevelSeries().RecordCount(), 0);
    // The rows as read stay in the conversion module's table of the earlier layout.
    EXPECT_EQ(DataModuleMx6CDS().Mx701COVBase().RecordCount(), 8);
    // Nothing is written back.
    EXPECT_EQ(StoredFieldsOfFile(folder + "COVBase.CDS"), 48);
}

// The layout is recognised by the exact number of stored fields: 50 is the current one, 48 and 30
// are earlier ones. A table with 49 fields is refused just like one with 40; it is not taken for
// the nearest layout.
TEST_F(ValveDBLoad, MainTablesOfUnknownLayoutsAreIncomplete)
{
    const QString good = ValveFolder("good");
    ASSERT_TRUE(Load(good));
    for (int fields : {49, 40}) {
        SCOPED_TRACE(fields);
        const QString folder = ValveFolder(QStringLiteral("fields-%1").arg(fields));
        KeepFirstFields(folder + "COVBase.CDS", fields);
        EXPECT_FALSE(Load(folder));
        EXPECT_EQ(NewMessages(), std::vector<QString>{NotOpened(cValveIncomplete, folder + "COVBase.CDS")});
        // The row count and the folder checked next belong to the good database, which must
        // outlast both refusals.
        EXPECT_EQ(FModule.COVBase().RecordCount(), 8);
        EXPECT_EQ(FModule.Folder(), good);
    }
}

// A folder of the version-6 layout: its main table with two valves, its series, sizes, sound and
// manufacturer tables; the other tables as the current layout has them.
class Version6 : public ValveDBTest
{
protected:
    // Starts from a current folder, removes the tables that differ in version 6 and writes the
    // version-6 ones from their layouts. The tables that both versions share stay as the fixture
    // has them.
    QString Version6Folder(const QString& name)
    {
        const QString folder = ValveFolder(name);
        // The manufacturer and sound-level tables have other file names in version 6, so writing
        // the old files would not replace them; they have to be removed.
        for (const char* gone : {"COVBase", "COVSeries", "COVDNTable", "COVManufacturer", "COVSoundLevelSeries"})
            QFile::remove(folder + gone + ".CDS");
        // Layout name first, file name second. Three of the layouts have a prefix that their files
        // do not carry.
        const std::pair<const char*, const char*> files[] = {
            {"Mx6COVBase", "COVBase"},         {"Mx6COVSeries", "COVSeries"},
            {"Mx6COVDNTable", "COVDNTable"},   {"COVLiqSound", "COVLiqSound"},
            {"COVGasSound", "COVGasSound"},    {"ValveManufacturer", "ValveManufacturer"}};
        for (const auto& [layoutName, file] : files) {
            for (const TTableLayout& l : Mx6TableLayouts()) {
                if (l.Name != layoutName) continue;
                TClientDataSet t(file);
                CreateTableFromLayout(t, l);
                // The main table alone gets rows, valve 61 with a Kvs of 6.3 and valve 62 with 10;
                // the other five tables are written empty.
                if (l.Name == "Mx6COVBase") {
                    t.Append();
                    t.FieldByName("VALVEID")->SetAsInteger(61);
                    t.FieldByName("KVS")->SetAsFloat(6.3);
                    t.Post();
                    t.Append();
                    t.FieldByName("VALVEID")->SetAsInteger(62);
                    t.FieldByName("KVS")->SetAsFloat(10);
                    t.Post();
                }
                // Merged first, so that the file holds plain rows and no pending inserts.
                t.MergeChangeLog();
                t.SaveToFile(folder + file + ".CDS");
            }
        }
        return folder;
    }
    QString OlderVersion(const QString& folder)
    {
        return "Die gewaehlte Datenbank stammt von einer aelteren DEVAVU-Version.:\r[" + folder +
               "COVBase.CDS] kann nicht geoeffnet werden.";
    }
    // Takes the version-6 valves over with their Kvs, and one manufacturer besides the marker.
    static bool Convert(QString& backUp, TDataModuleVDB& m, QString* seenBackUp)
    {
        // Records the backup folder's name as the load hands it over, before anything is changed.
        if (seenBackUp) *seenBackUp = backUp;
        TClientDataSet& old = DataModuleMx6CDS().Mx6COVBase();
        // The module may still hold the valves of an earlier load, so the table is emptied before
        // the converted ones are added.
        m.COVBase().EmptyDataSet();
        // AppendRecord fills the fields by position: the empty value in the middle leaves the
        // second field null, so that the Kvs lands in the third.
        for (old.First(); !old.Eof(); old.Next())
            m.COVBase().AppendRecord({old.FieldByName("VALVEID")->Value(), TFieldValue(), old.FieldByName("KVS")->Value()});
        m.COVManufacturer().EmptyDataSet();
        // The marker has to be written by the conversion, because a saved folder without it could
        // not be loaded for a calculation again. It is also why two rows here become one
        // manufacturer after the load.
        m.COVManufacturer().AppendRecord({TFieldValue(-1), TFieldValue("Marker")});
        m.COVManufacturer().AppendRecord({TFieldValue(7), TFieldValue("Old Maker")});
        return true;
    }
};

// Covers a load with no conversion and one whose conversion gives up; the user sees the same
// message for both.
TEST_F(Version6, WithoutAConversionTheFolderIsRefusedAndTheEarlierDatabaseStays)
{
    const QString good = ValveFolder("good");
    ASSERT_TRUE(Load(good));
    const QString old = Version6Folder("v6");
    EXPECT_FALSE(Load(old));
    EXPECT_EQ(NewMessages(), std::vector<QString>{OlderVersion(old)});
    EXPECT_EQ(FModule.COVBase().RecordCount(), 8);
    EXPECT_EQ(FModule.COVManufacturer().RecordCount(), 2);
    EXPECT_EQ(FModule.COVCurve().RecordCount(), 6);
    EXPECT_EQ(FModule.Folder(), good);

    // A conversion that refuses: the same, and the tables it touched come back.
    auto refuse = [](QString&, TDataModuleVDB& m) {
        // The table is emptied before the refusal, so the test shows that the load puts back what
        // a conversion has already changed.
        m.COVBase().EmptyDataSet();
        return false;
    };
    EXPECT_FALSE(Load(old, refuse));
    EXPECT_EQ(NewMessages(), std::vector<QString>{OlderVersion(old)});
    EXPECT_EQ(FModule.COVBase().RecordCount(), 8);
    // The caption shows that the valves themselves are back, not merely as many rows as before.
    EXPECT_EQ(CaptionOf(1), "Kvs: 16, DN 50, R");
    EXPECT_EQ(FModule.Folder(), good);
}

// The converted valves can be used at once. Answering no to the question about saving keeps them
// in memory and leaves the folder in the old format, without a backup.
TEST_F(Version6, AConversionAnsweredNoLivesInMemoryOnly)
{
    const QString old = Version6Folder("v6");
    QString seen;
    // The question comes up inside the load, so its answer has to be waiting beforehand.
    FScript.ScriptResult(mrNo);
    ASSERT_TRUE(Load(old, [&](QString& b, TDataModuleVDB& m) { return Convert(b, m, &seen); }));
    const QString backUp = old + "Mx6-Backup " + QDate::currentDate().toString("yyyy-MM-dd");
    // The conversion is given the very name that the question then shows to the user.
    EXPECT_EQ(seen, backUp);
    const auto calls = FScript.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Message.DlgType, mtConfirmation);
    EXPECT_EQ(calls[0].Message.Msg, "Soll die Datenbank im DEVAVU 7-Format gespeichert werden?\r\rIn diesem Fall "
                                    "wird eine Sicherungskopie der DEVAVU 6 Stellventildatenbank in dem Verzeichnis " +
                                        backUp + " angelegt.");
    EXPECT_EQ(FModule.COVBase().RecordCount(), 2);
    EXPECT_EQ(FModule.COVManufacturer().RecordCount(), 1);
    // The curves are not converted; they come straight from the folder's own file, which both
    // versions share.
    EXPECT_EQ(FModule.COVCurve().RecordCount(), 6);
    EXPECT_FALSE(QDir(backUp).exists());
    EXPECT_EQ(StoredFieldsOfFile(old + "COVBase.CDS"), 30);
}

// With the answer yes, the folder's tables are copied into the dated backup folder, and the
// current layout is then saved over the old one.
TEST_F(Version6, AConversionAnsweredYesBacksUpAndSavesTheCurrentLayout)
{
    const QString old = Version6Folder("v6");
    FScript.ScriptResult(mrYes);
    ASSERT_TRUE(Load(old, [](QString& b, TDataModuleVDB& m) { return Convert(b, m, nullptr); }));
    const QString backUp = old + "Mx6-Backup " + QDate::currentDate().toString("yyyy-MM-dd") + "/";
    // 30 fields in the backup and 50 in the folder further down: the copy was made before the main
    // table was replaced.
    EXPECT_EQ(StoredFieldsOfFile(backUp + "COVBase.CDS"), 30);
    // The backup also takes tables that the conversion leaves alone, such as the curves, so it is
    // a complete database of its own.
    for (const char* f : {"COVSeries", "COVDNTable", "COVLiqSound", "COVGasSound", "ValveManufacturer", "COVCurve",
                          "COVPNTable", "DevavuStandard", "COVVTypeName"})
        EXPECT_TRUE(QFile::exists(backUp + f + ".CDS")) << f;
    // The old folder had no file of this name; finding one here would mean that the backup was
    // made after saving.
    EXPECT_FALSE(QFile::exists(backUp + "COVManufacturer.CDS"));
    EXPECT_EQ(StoredFieldsOfFile(old + "COVBase.CDS"), 50);
    EXPECT_TRUE(QFile::exists(old + "COVSoundLevelSeries.CDS"));

    // The saved folder is a database of the current layout, marker row included.
    TDataModuleVDB again;
    QString path = old;
    // Loaded by another module and without a conversion, so the files alone have to be enough.
    ASSERT_TRUE(again.LoadValveDatabase(path, true, true));
    EXPECT_EQ(again.COVBase().RecordCount(), 2);
    EXPECT_EQ(again.COVManufacturer().RecordCount(), 1);
}

// The backup is a condition for saving: if it cannot be made, the old files are not touched, even
// though the user answered yes.
TEST_F(Version6, AFailedBackUpLeavesTheDatabaseFolderUnchanged)
{
    const QString old = Version6Folder("v6");
    // A file where the backup folder should go.
    QFile blocker(old + "Mx6-Backup " + QDate::currentDate().toString("yyyy-MM-dd"));
    // An empty file that has the folder's name is enough to stop the folder from being created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FScript.ScriptResult(mrYes);
    // The load itself succeeds, since the converted tables are in memory whether or not they could
    // be saved.
    EXPECT_TRUE(Load(old, [](QString& b, TDataModuleVDB& m) { return Convert(b, m, nullptr); }));
    const auto messages = NewMessages();
    // First the question about saving, then the error.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1],
              "Beim Erstellen der Sicherungskopie der DEVAVU 6 Stellventildatenbank ist ein Fehler aufgetreten.");
    EXPECT_EQ(StoredFieldsOfFile(old + "COVBase.CDS"), 30);
    // The conversion would add this table, so its absence shows that nothing of the new layout was
    // written.
    EXPECT_FALSE(QFile::exists(old + "COVManufacturer.CDS"));
}

// The files of a folder (not its sub-folders) with their bytes.
std::map<QString, QByteArray> FilesOf(const QString& folder)
{
    // The map is ordered by name, so two snapshots can be compared directly, whatever order the
    // directory gives.
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden files are included so that leftovers with a leading dot are noticed as well.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(name));
        // A file that cannot be opened gets a text of its own, so it is not mistaken for an empty
        // one.
        files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

// The child of the kill test: the conversion answered yes, dying after the chosen step of the save.
TEST_F(Version6, DISABLED_KillChild)
{
    // The argument has the form folder|step, as the parent test puts it together. The DISABLED_
    // prefix keeps Google Test from running this in a normal run.
    const QStringList argument = KillChildArgument().split(u'|');
    ASSERT_EQ(argument.size(), 2);
    const int dieAt = argument[1].toInt();
    // The observer is called with the number of a step, so the process dies at a known point of
    // the save. It is set before the load because the saving happens inside it.
    SetFileSetStepObserver([dieAt](int step) {
        if (step == dieAt) DieNow();
    });
    FScript.ScriptResult(mrYes);
    Load(argument[0], [](QString& b, TDataModuleVDB& m) { return Convert(b, m, nullptr); });
}

// The save has one turning point, the list of renames. Up to it the old files are untouched; after
// it the next start can carry the renames to their end, so no mixed folder is seen.
TEST_F(Version6, AConversionKilledAtAnyStepLeavesTheOldDatabaseOrTheNewOneWhole)
{
    // Five tables written aside, the list of renames, five renames.
    for (int step = 0; step < 11; ++step) {
        SCOPED_TRACE(step);
        const QString old = Version6Folder(QStringLiteral("kill%1").arg(step));
        // The bytes are kept and not just the names, so that a change inside a file would show
        // too.
        const auto before = FilesOf(old);
        const TKillChildRun run =
            RunKillChild(QStringLiteral("Version6.DISABLED_KillChild"), old + u'|' + QString::number(step));
        // A child that was not killed got through the save without reaching this step, which would
        // mean that the count of 11 steps no longer fits.
        ASSERT_TRUE(run.Killed) << run.Output.toStdString();
        // The program starts again and opens the folder without a conversion.
        TDataModuleVDB again;
        QString path = old;
        const bool loaded = again.LoadValveDatabase(path, true, true);
        // Steps 0 to 4 are the five files written aside, 5 is the list and 6 to 10 are the
        // renames. Killed at 5, no file has been renamed yet, but the list is there and opening
        // the folder finishes the work.
        if (step < 5) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(NewMessages(), std::vector<QString>{OlderVersion(old)});
            EXPECT_EQ(FilesOf(old), before);
        } else {
            EXPECT_TRUE(loaded) << (NewMessages().empty() ? std::string() : NewMessages().front().toStdString());
            EXPECT_EQ(again.COVBase().RecordCount(), 2);
            EXPECT_EQ(StoredFieldsOfFile(old + "COVBase.CDS"), 50);
        }
        // Whichever way it went, opening the folder must also clear away the files the save was
        // working with; none with a leading dot may remain.
        for (const auto& [name, bytes] : FilesOf(old)) EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
    }
}

// A folder with a new main table and some old side tables fits neither version, so it can be
// neither loaded nor converted. The backup beside it is the way back, and the user is asked before
// it is used.
TEST_F(Version6, AHalfConvertedFolderIsRecognisedAndTheBackUpOffered)
{
    const QString old = Version6Folder("v6");
    // A complete conversion is saved first, which gives both the new files and a real backup to
    // take the old ones from.
    FScript.ScriptResult(mrYes);
    ASSERT_TRUE(Load(old, [](QString& b, TDataModuleVDB& m) { return Convert(b, m, nullptr); }));
    const QString backUp = old + "Mx6-Backup " + QDate::currentDate().toString("yyyy-MM-dd") + "/";
    // As an earlier program's conversion left it when it died after the main table: series and sizes still
    // old, the new manufacturer and sound-level tables not yet there.
    for (const char* t : {"COVSeries", "COVDNTable"}) {
        // The new file is removed first because QFile::copy does not overwrite.
        ASSERT_TRUE(QFile::remove(old + t + ".CDS"));
        ASSERT_TRUE(QFile::copy(backUp + t + ".CDS", old + t + ".CDS"));
    }
    for (const char* t : {"COVManufacturer", "COVSoundLevelSeries"}) ASSERT_TRUE(QFile::remove(old + t + ".CDS"));
    // Drops the messages of the first conversion, so that the next call gives those of the
    // half-converted folder.
    NewMessages();

    // Answered no: the folder stays as it is. (First the box of the table that cannot be read.)
    FScript.ScriptResult(mrOk);
    // Answers are used in the order they are scripted, so the one for the first box has to come
    // before the one for the question.
    FScript.ScriptResult(mrNo);
    EXPECT_FALSE(Load(old));
    auto messages = NewMessages();
    ASSERT_FALSE(messages.empty());
    const QString question = "Die Stellventildatenbank in " + old +
                             " ist womoeglich nur zum Teil in das DEVAVU 7-Format umgewandelt worden.\r\r"
                             "Die Sicherungskopie " + backUp +
                             " enthaelt die DEVAVU 6 Stellventildatenbank. Soll sie zurueckgeholt werden?";
    EXPECT_EQ(messages.back(), question);
    // Still the new main table: without consent nothing is brought back.
    EXPECT_EQ(StoredFieldsOfFile(old + "COVBase.CDS"), 50);

    // Answered yes: the old tables come back from the backup, and the folder converts as at first.
    FScript.ScriptResult(mrOk);
    // Three boxes in this load, hence three answers: the unreadable table, the question about the
    // backup, and the question about saving.
    FScript.ScriptResult(mrYes);
    FScript.ScriptResult(mrNo); // not saved in the new format this time
    EXPECT_TRUE(Load(old, [](QString& b, TDataModuleVDB& m) { return Convert(b, m, nullptr); }));
    messages = NewMessages();
    ASSERT_GE(messages.size(), 2u);
    // The last message is the question about saving, so the one about the backup stands just
    // before it.
    EXPECT_EQ(messages[messages.size() - 2], question);
    EXPECT_EQ(FModule.COVBase().RecordCount(), 2);
    // The six version-6 tables must match the backup byte for byte. This works because saving was
    // declined; otherwise the new layout would have replaced them again.
    for (const char* t : {"COVBase", "COVSeries", "COVDNTable", "COVLiqSound", "COVGasSound", "ValveManufacturer"}) {
        QFile a(old + t + ".CDS"), b(backUp + t + ".CDS");
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << t;
        EXPECT_EQ(a.readAll(), b.readAll()) << t;
    }
}

// A dictionary with a single entry: it translates the name of the backup folder and gives other
// texts back unchanged, so a test can choose the translation.
class TFixedDictionary : public IKelDictionary
{
public:
    explicit TFixedDictionary(QString backUp) : FBackUp(std::move(backUp)) {}
    QString Translate(const QString& text) const override
    {
        return text == QLatin1String("Mx6-Backup") ? FBackUp : text;
    }
    bool FindTranslation(const QString&, QString&) const override { return false; }
    int LanguageIndex() const override { return 1; }

private:
    QString FBackUp;
};

// The name is a translated text, so it may contain characters that mean something in a path.
// Slashes, backslashes and leading dots are dropped, and the result stays one folder directly
// below the database: "../..\Backup" becomes "Backup".
TEST_F(ValveDBLoad, BackUpFolderName)
{
    struct Case
    {
        const char* translation; // null: no dictionary
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "/data/Mx6-Backup 2024-03-15"},
        {"Sicherung", "/data/Sicherung 2024-03-15"},
        {"Mx6/Backup", "/data/Mx6Backup 2024-03-15"},
        {"../..\\Backup", "/data/Backup 2024-03-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TFixedDictionary dictionary(c.translation ? QString::fromUtf8(c.translation) : QString());
        // The setting is global and takes a pointer to a local object, so it is taken back at the
        // end of the pass, before the dictionary goes out of scope.
        SetKelDictionary(c.translation ? &dictionary : nullptr);
        EXPECT_EQ(FModule.GetMx6BackUpDirectory("/data/", QDate(2024, 3, 15)), QString::fromUtf8(c.expected));
        // The module remembers the name it worked out last and gives it again without a folder or
        // a date.
        EXPECT_EQ(FModule.Mx6BackUpDirectory(), QString::fromUtf8(c.expected));
        SetKelDictionary(nullptr);
    }
}

// The size table is part of the module and needs no database folder. Its rows are compared one by
// one, in order.
TEST_F(ValveDBLoad, TheConversionModuleHoldsTheSizeTableOfTheCurrentLayout)
{
    // The published sizes: id, DN name, DN value, ANSI inch size (shown with an inch mark), ANSI value.
    struct Row
    {
        int id;
        const char* dn;
        double dnValue;
        const char* inch;
        double ansiValue;
    };
    // The ANSI value is the inch size in millimetres, one inch being 25.4: 1 1/4 inches give
    // 31.75.
    const Row rows[] = {
        {1, "DN 6", 6, "1/4", 6.35},
        {2, "DN 10", 10, "3/8", 9.525},
        {3, "DN 15", 15, "1/2", 12.7},
        {4, "DN 20", 20, "3/4", 19.05},
        {5, "DN 25", 25, "1", 25.4},
        {6, "DN 32", 32, "1 1/4", 31.75},
        {7, "DN 40", 40, "1 1/2", 38.1},
        {8, "DN 50", 50, "2", 50.8},
        {9, "DN 65", 65, "2 1/2", 63.5},
        {10, "DN 80", 80, "3", 76.2},
        {11, "DN 100", 100, "4", 101.6},
        {12, "DN 125", 125, "5", 127},
        {13, "DN 150", 150, "6", 152.4},
        {14, "DN 200", 200, "8", 203.2},
        {15, "DN 250", 250, "10", 254},
        {16, "DN 300", 300, "12", 304.8},
        {17, "DN 350", 350, "14", 355.6},
        {18, "DN 400", 400, "16", 406.4},
        {19, "DN 450", 450, "18", 457.2},
        {20, "DN 500", 500, "20", 508},
        {21, "DN 550", 550, "22", 558.8},
        {22, "DN 600", 600, "24", 609.6},
        {23, "DN 650", 650, "26", 660.4},
        {24, "DN 700", 700, "28", 711.2},
        {25, "DN 750", 750, "30", 762},
        {26, "DN 800", 800, "32", 812.8},
        {27, "DN 900", 900, "36", 914.4},
        {28, "DN 1000", 1000, "40", 1016},
        {29, "DN 1050", 1050, "42", 1066.8},
        {30, "DN 1100", 1100, "44", 1117.6},
        {31, "DN 1200", 1200, "48", 1219.2},
        {32, "DN 1300", 1300, "52", 1320.8},
        {33, "DN 1400", 1400, "56", 1422.4},
        {34, "DN 1500", 1500, "60", 1524},
        {35, "DN 1600", 1600, "64", 1625.6},
        {36, "DN 1800", 1800, "72", 1828.8},
        {37, "DN 2000", 2000, "80", 2032},
    };
    TClientDataSet& t = DataModuleMx6CDS().Mx7COVDNTable();
    ASSERT_EQ(t.RecordCount(), 37);
    EXPECT_EQ(t.StoredFieldCount(), 6);
    EXPECT_EQ(t.FieldByName("DNName")->DisplayLabel(), "DN Name (DIN)");
    // The table is walked from its first row alongside the list, so a row in the wrong place fails
    // just like a wrong value.
    t.First();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_FALSE(t.Eof());
        EXPECT_EQ(t.FieldByName("NominalDiameterId")->AsInteger(), r.id);
        // The whole table belongs to one standard, so the id is the same in all 37 rows.
        EXPECT_EQ(t.FieldByName("StandardId")->AsInteger(), 3);
        EXPECT_EQ(t.FieldByName("DNName")->AsString(), r.dn);
        EXPECT_EQ(t.FieldByName("DNValue")->AsFloat(), r.dnValue);
        // The table's text ends with the inch mark, which the list above leaves out.
        EXPECT_EQ(t.FieldByName("ANSIDNName")->AsString(), QString::fromUtf8(r.inch) + u'"');
        EXPECT_EQ(t.FieldByName("ANSIDNValue")->AsFloat(), r.ansiValue);
        t.Next();
    }
}

} // namespace
