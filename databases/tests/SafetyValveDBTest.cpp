/*
 * Tests the safety-valve database from three sides: loading its tables from a folder, the valve
 * description record with its five curves, and the data switches that carry such records in a
 * document. Most tests use the fixture's own module, filled from a copy of the "safetyvalves"
 * files, which a test may damage to provoke a refusal. Description tests pass a record through
 * Assign, Clear or a document tag and check what is copied, kept or reset. The last test works
 * instead on the program-wide module, which exists only between InitDatabases and DoneDatabases.
 */
#include "calc/items/DataSwitch.h"
#include "databases/DatabasesInit.h"
#include "databases/siv/DataModuleSIVDB.h"
#include "databases/siv/SIVDescription.h"
#include "databases/tests/ValveDBTestEnv.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"

#include <QLocale>

namespace {

const QString cSIVIncomplete = QStringLiteral("Die Ventildatenbank ist unvollstaendig");

// An earlier valve-maker list: id, name, control valves, safety valves, information text.
void WriteValveManufacturers(const QString& fileName)
{
    // The four rows cover the states of SavetyReliefValves: true for ids 1 and 3, false for 2,
    // null for 4. An import that picks safety-valve makers must therefore end up with two rows,
    // and null has to count as no.
    TClientDataSet t(QStringLiteral("ValveManufacturer"));
    t.FieldDefs().Items() = {LayoutField("ManufacturerID", ftInteger), LayoutField("ManufacturerName", ftString, 30),
                             LayoutField("ControlValves", ftBoolean), LayoutField("SavetyReliefValves", ftBoolean),
                             LayoutField("Info", ftMemo)};
    t.CreateDataSet();
    t.AppendRecord({TFieldValue(1), TFieldValue("Epsilon"), TFieldValue(true), TFieldValue(true),
                    TFieldValue("Sicherheitsventile aller Art")});
    t.AppendRecord({TFieldValue(2), TFieldValue("Zeta Stell"), TFieldValue(true), TFieldValue(false),
                    TFieldValue("Nur Stellventile")});
    t.AppendRecord({TFieldValue(3), TFieldValue("Eta"), TFieldValue(false), TFieldValue(true), TFieldValue()});
    t.AppendRecord({TFieldValue(4), TFieldValue("Theta"), TFieldValue(false), TFieldValue(), TFieldValue()});
    // Folds the appended rows into the base data, so the file holds plain records and no pending
    // inserts.
    t.MergeChangeLog();
    t.SaveToFile(fileName);
}

// Each test gets its own module and its own folders, so tables loaded or files removed in one test
// do not reach the next.
class SafetyValveDB : public DBTest
{
protected:
    void SetUp() override { InitFoundationTables(); }
    QString SIVFolder(const QString& name)
    {
        const QString folder = NewFolder(name);
        CopyFixture("safetyvalves", folder);
        return folder;
    }
    // With forCalculation false this is the editor's load, which also reads SIVCPoints.CDS and
    // fails without it.
    bool Load(const QString& folder, bool forCalculation = true)
    {
        QString path = folder;
        return FModule.LoadValveDatabase(path, true, forCalculation);
    }
    // Leaves the SIVValve cursor on the valve it looked up. A missing id is only recorded as a
    // failure, since gtest's ASSERT macros cannot be used in a function that returns a value; the
    // caption then comes from whatever record is current.
    QString CaptionOf(int valveId)
    {
        EXPECT_TRUE(FModule.SIVValve().Locate("ValveId", TFieldValue(valveId)));
        return FModule.SIVValve().FieldByName("Caption")->AsString();
    }
    // Sends the record through real bytes: it is written into one file object, serialized, and
    // read into a new one. The returned tag belongs to FRead, so it is valid only until the next
    // call or the end of the test.
    TLumBinaryTag* Saved(tSIVDescription2& d)
    {
        TMxFile out;
        d.SaveToTag(out, out.ItemsTag()->AddTag(QStringLiteral("SIV")));
        FRead = std::make_unique<TMxFile>();
        FRead->LoadFromBytes(out.SaveToBytes());
        return FRead->ItemsTag()->FindFirstTag(QStringLiteral("SIV"));
    }
    TDataModuleSIVDB FModule;
    std::unique_ptr<TMxFile> FRead;
};

TEST_F(SafetyValveDB, TablesInTheirOrderBeforeAnyLoad)
{
    const std::pair<const char*, int> tables[] = {
        {"SIVCharacteristic", 2}, {"SIVSerie", 16},      {"SIVMatCross", 4},    {"SIVMaterial", 3},
        {"SIVPNTable", 4},        {"SIVValve", 25},      {"DevavuStandard", 2}, {"SIVDNTable", 4},
        {"ValveCurveType", 2},    {"DevavuFType", 2},    {"SIVCPoints", 4},     {"SIVCurve", 21},
        {"SIVSortDN", 2},         {"DevavuLanguages", 2}, {"SIVManufacturer", 6}};
    // Has to stop the test on a mismatch, because the loop below indexes the module's tables by
    // this count.
    ASSERT_EQ(FModule.TableCount(), std::size(tables));
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        EXPECT_EQ(FModule.Table(i).Name(), tables[i].first);
        EXPECT_EQ(FModule.Table(i).StoredFieldCount(), tables[i].second) << tables[i].first;
    }
    // The 25 stored fields plus one that is not stored in the file.
    EXPECT_EQ(FModule.SIVValve().FieldCount(), 26);
    EXPECT_EQ(FModule.DevavuStandard().RecordCount(), 2);
    EXPECT_FALSE(FModule.UseMasterSources());
    EXPECT_EQ(FModule.FileHandle(), -1);
}

TEST_F(SafetyValveDB, TheFixtureLoadsWithItsValveNames)
{
    const QString folder = SIVFolder("siv");
    ASSERT_TRUE(Load(folder));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FModule.Folder(), folder);
    EXPECT_EQ(FModule.SIVValve().RecordCount(), 3);
    EXPECT_EQ(FModule.SIVCPoints().RecordCount(), 0); // not read for a calculation
    EXPECT_EQ(FModule.DevavuStandard().RecordCount(), 2);
    // A name is built from the area, two sizes and the type. Valve 2 shows "?" in place of its
    // first size, and valve 3 simply ends after the sizes because it has no type part.
    EXPECT_EQ(CaptionOf(1), "A0: 113.1, DN 15 x DN 25, Typ: AB1");
    EXPECT_EQ(CaptionOf(2), "A0: 201.06, ? x DN 25, Typ: AB1");
    EXPECT_EQ(CaptionOf(3), "A0: 12.5, DN 15 x DN 25");
    ASSERT_TRUE(FModule.SIVCharacteristic().Locate("CharId", TFieldValue(1)));
    EXPECT_EQ(FModule.SIVCharacteristic().FieldByName("TranslatedCharName")->AsString(), "Vollhub");

    // The editor reads the points; without their file a calculation's load still succeeds.
    ASSERT_TRUE(Load(folder, false));
    EXPECT_EQ(FModule.SIVCPoints().RecordCount(), 2);
    // Removing the file only now lets the same folder prove both halves: the calculation load
    // still passes, the editor load is refused and names the file.
    QFile::remove(folder + "SIVCPoints.CDS");
    EXPECT_TRUE(Load(folder));
    EXPECT_FALSE(Load(folder, false));
    EXPECT_EQ(Messages().back(), NotOpened(cSIVIncomplete, folder + "SIVCPoints.CDS"));
}

TEST_F(SafetyValveDB, ValveNamesUnderTheSizeFilterAndADecimalComma)
{
    ASSERT_TRUE(Load(SIVFolder("siv")));
    ASSERT_TRUE(FModule.SIVValve().Locate("ValveId", TFieldValue(3)));
    // This filter leaves a single size visible, yet the name of valve 3 needs two, DN 15 and DN
    // 25. BuildValveName must look past the filter and then put it back, which the count of 1
    // confirms.
    FModule.SIVDNTable().SetFilter("NominalDiameterId = 2");
    FModule.SIVDNTable().SetFiltered(true);
    EXPECT_EQ(FModule.BuildValveName(FModule.SIVValve()), "A0: 12.5, DN 15 x DN 25");
    EXPECT_TRUE(FModule.SIVDNTable().Filtered()); // as it was
    EXPECT_EQ(FModule.SIVDNTable().RecordCount(), 1);
    // The area in the user's number format.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FModule.BuildValveName(FModule.SIVValve()), "A0: 12,5, DN 15 x DN 25");
    // The default locale is process-wide; left on German, it would change number formatting in
    // later tests.
    QLocale::setDefault(QLocale::c());
}

TEST_F(SafetyValveDB, ManufacturersFromAnEarlierValveMakerList)
{
    const QString folder = SIVFolder("old");
    // Without its own manufacturer file the load falls back to the valve-maker list written next.
    QFile::remove(folder + "SIVManufacturer.CDS");
    WriteValveManufacturers(folder + "ValveManufacturer.CDS");
    ASSERT_TRUE(Load(folder));
    EXPECT_TRUE(Messages().empty());
    TClientDataSet& m = FModule.SIVManufacturer();
    // Four rows were written, but only ids 1 and 3 are flagged for safety valves.
    EXPECT_EQ(m.RecordCount(), 2);
    ASSERT_TRUE(m.Locate("ManufacturerID", TFieldValue(1)));
    EXPECT_EQ(m.FieldByName("ManufacturerName")->AsString(), "Epsilon");
    // The old list has a single Info text, so it fills both language columns; it has no links, so
    // those stay null.
    EXPECT_EQ(m.FieldByName("GermanDescription")->AsString(), "Sicherheitsventile aller Art");
    EXPECT_EQ(m.FieldByName("EnglishDescription")->AsString(), "Sicherheitsventile aller Art");
    EXPECT_TRUE(m.FieldByName("EnglishLink")->IsNull());
    EXPECT_TRUE(m.FieldByName("GermanLink")->IsNull());
    ASSERT_TRUE(m.Locate("ManufacturerID", TFieldValue(3)));
    EXPECT_TRUE(m.FieldByName("GermanDescription")->IsNull());
    EXPECT_FALSE(m.Locate("ManufacturerID", TFieldValue(2)));
    // The conversion module holds the whole list, including the two makers that were not taken
    // over.
    EXPECT_EQ(DataModuleMx6CDS().ValveManufacturer().RecordCount(), 4);

    // Lacking both lists: the message names the safety-valve list, and the earlier rows stay.
    const QString none = SIVFolder("none");
    QFile::remove(none + "SIVManufacturer.CDS");
    EXPECT_FALSE(Load(none));
    EXPECT_EQ(Messages(), std::vector<QString>{NotOpened(cSIVIncomplete, none + "SIVManufacturer.CDS")});
    EXPECT_EQ(FModule.SIVManufacturer().RecordCount(), 2);
    EXPECT_EQ(FModule.Folder(), folder);

    // A maker list that does not read is refused under the same name.
    QFile f(none + "ValveManufacturer.CDS");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a table");
    f.close();
    EXPECT_FALSE(Load(none));
    EXPECT_EQ(Messages().back(), NotOpened(cSIVIncomplete, none + "SIVManufacturer.CDS"));
}

TEST_F(SafetyValveDB, MasterSourcesSwitchTheFiveFilters)
{
    // Set beforehand to show that switching master sources on discards an existing filter text,
    // not just that it sets the Filtered flag.
    FModule.SIVValve().SetFilter("ValveId = 1");
    FModule.SetUseMasterSources(true);
    for (const char* t : {"SIVSerie", "SIVCurve", "SIVValve", "SIVDNTable", "SIVPNTable"}) {
        EXPECT_TRUE(FModule.TableNamed(t).Filtered()) << t;
        EXPECT_EQ(FModule.TableNamed(t).Filter(), "") << t;
    }
    EXPECT_FALSE(FModule.SIVManufacturer().Filtered());
    FModule.SetUseMasterSources(false);
    EXPECT_FALSE(FModule.SIVValve().Filtered());
    // The language is only remembered.
    FModule.SetLanguageNo(3, 2);
    EXPECT_TRUE(FModule.LanguageNo() == 0); // no language list before a load
}

TEST_F(SafetyValveDB, CurvesLoadFromTheCurveTable)
{
    ASSERT_TRUE(Load(SIVFolder("siv")));
    tAlphaWFunctionDescription2 c(3);
    c.LoadFrom(FModule.SIVCurve(), 5);
    EXPECT_TRUE(c.Valid());
    EXPECT_EQ(c.CurveID(), 5);
    EXPECT_EQ(c.K(0), 0.4); // the table holds doubles
    EXPECT_EQ(c.K(1), 0.1);
    EXPECT_EQ(c.K(2), 0); // null coefficients read as 0
    EXPECT_EQ(c.Tmax(), 1);
    EXPECT_EQ(c.FunctionType(), 1);
    bool out = false;
    EXPECT_NEAR(static_cast<double>(c.CurveValue(0.5L, out)), 0.45, 1e-15); // 0.4 + 0.1 x
    // An unknown curve id is still stored, but the curve becomes invalid while its old
    // coefficients remain. Valid() must be checked before K() is used.
    c.LoadFrom(FModule.SIVCurve(), 77);
    EXPECT_FALSE(c.Valid());
    EXPECT_EQ(c.CurveID(), 77);
    EXPECT_EQ(c.K(0), 0.4); // kept
    // The older curve class refuses to load by id and throws.
    tAlphaWFunctionDescription old;
    EXPECT_THROW(old.Load(5), EMxException);
}

TEST_F(SafetyValveDB, ClearAndAssign)
{
    tSIVDescription2 d;
    EXPECT_EQ(d.QuillFlag, 'U');
    EXPECT_EQ(d.SIVValveId, -1);
    EXPECT_TRUE(IsNA(d.A0));
    d.SIVValveName = "A0: 113.1, DN 15 x DN 25, Typ: AB1";
    d.Material = "Stahlguss";
    d.SeriesID = 1;
    d.MaterialID = 1;
    d.ManufacturerID = 1;
    d.SIVValveId = 1;
    d.A0 = 113.1L;
    d.DNv1 = "DN 15";
    d.HotWater = true;
    d.CharIDGas = 1;
    d.Info = QStringList{"Federbelastet", "bis 300 Grad"};
    d.QuillFlag = 'D';
    d.SIVFound = true;
    d.GetAlphaWFunction(2).SetValid(true);
    d.GetAlphaWFunction(2).SetK(0, 0.4L);

    // Assign carries over the descriptive data and the curves but not the four database ids, which
    // remain at the -1 of a fresh record.
    tSIVDescription2 copy;
    copy.Assign(d);
    EXPECT_EQ(copy.SIVValveName, d.SIVValveName);
    EXPECT_EQ(copy.Material, "Stahlguss");
    EXPECT_EQ(copy.A0, 113.1L);
    EXPECT_EQ(copy.Info, d.Info);
    EXPECT_EQ(copy.QuillFlag, 'D');
    EXPECT_TRUE(copy.SIVFound && copy.HotWater);
    EXPECT_TRUE(copy.GetAlphaWFunction(2).Valid());
    EXPECT_EQ(copy.GetAlphaWFunction(2).K(0), 0.4L);
    for (int id : {copy.SeriesID, copy.MaterialID, copy.ManufacturerID, copy.SIVValveId}) EXPECT_EQ(id, -1);
    // The older record is a different type, so assigning from it must throw rather than copy a
    // part.
    tSIVDescription other;
    EXPECT_THROW(copy.Assign(other), EInvalidCast);

    // Clear withdraws the chosen valve but keeps the series and material selection. Curves are
    // merely marked invalid: coefficient 0 of curve 2 is still 0.4 afterwards.
    d.Clear();
    EXPECT_EQ(d.QuillFlag, 'U');
    EXPECT_EQ(d.SIVValveId, -1);
    EXPECT_EQ(d.SeriesID, 1);
    EXPECT_EQ(d.MaterialID, 1);
    EXPECT_EQ(d.Material, "Stahlguss");
    EXPECT_TRUE(IsNA(d.A0) && IsNA(d.tmax));
    EXPECT_TRUE(d.Info.isEmpty());
    EXPECT_FALSE(d.SIVFound || d.HotWater);
    EXPECT_EQ(d.CharIDGas, -1);
    EXPECT_EQ(d.DNv1, "");
    EXPECT_FALSE(d.GetAlphaWFunction(2).Valid());
    EXPECT_EQ(d.GetAlphaWFunction(2).K(0), 0.4L);

    // The older form starts empty.
    EXPECT_EQ(other.A0, 0);
    EXPECT_EQ(other.SIVValveId, 0);
    EXPECT_EQ(other.GetAlphaWFunction(2).PropertyId(), 2);
}

TEST_F(SafetyValveDB, TheDocumentTag)
{
    tSIVDescription2 d;
    d.SIVValveName = "A0: 12.5, DN 15 x DN 25";
    d.Material = "Stahlguss";
    d.DNv1 = "DN 15";
    d.DNValve2 = 25;
    d.pap0 = 0.1L;
    d.HeatTransfer = true;
    d.CharIDLiq = 2;
    d.Info = QStringList{"Federbelastet", "bis 300 Grad"};
    d.InfoE = QStringList{"Spring loaded"};
    d.MaterialID = 7;
    d.SeriesID = 1;
    d.QuillFlag = 'D';
    d.Modified = 45000.5;
    d.GetAlphaWFunction(4).SetValid(true);
    d.GetAlphaWFunction(4).SetK(9, -1.5L);
    d.GetAlphaWFunction(4).SetFunctionType(3);

    TLumBinaryTag* tag = Saved(d);
    ASSERT_TRUE(tag);
    // First name, last name and count together pin down the attribute layout, so an added, dropped
    // or moved attribute at either end shows up here.
    EXPECT_EQ(tag->Attributes().Items(0)->ItemName(), "SIVValveName");
    EXPECT_EQ(tag->Attributes().Items(tag->Attributes().Count() - 1)->ItemName(), "QuillFlag");
    EXPECT_EQ(tag->Attributes().Count(), 43);
    // Every line of a text list is closed by CR LF, the last one included.
    EXPECT_EQ(tag->AttributeAsString("Info", ""), "Federbelastet\r\nbis 300 Grad\r\n");
    ASSERT_EQ(tag->Count(), 1);
    EXPECT_EQ(tag->Tags(0)->TagName(), "AlphaWFunctionList");
    EXPECT_EQ(tag->Tags(0)->Count(), 5);
    EXPECT_EQ(tag->Tags(0)->Tags(4)->TagName(), "Item_4");

    tSIVDescription2 back;
    back.LoadFromTag(*FRead, tag);
    EXPECT_EQ(back.SIVValveName, d.SIVValveName);
    EXPECT_EQ(back.Material, "Stahlguss");
    EXPECT_EQ(back.DNValve2, 25);
    // Compared with a long double literal: where that type is wider than double, storing the value
    // as a double on the way would fail here.
    EXPECT_EQ(back.pap0, 0.1L);
    EXPECT_TRUE(back.HeatTransfer);
    EXPECT_EQ(back.CharIDLiq, 2);
    EXPECT_EQ(back.Info, d.Info);
    EXPECT_EQ(back.InfoE, d.InfoE);
    // Unlike Assign, the document does carry the material and series ids.
    EXPECT_EQ(back.MaterialID, 7);
    EXPECT_EQ(back.SeriesID, 1);
    EXPECT_EQ(back.QuillFlag, 'D');
    EXPECT_EQ(back.Modified, 45000.5);
    EXPECT_TRUE(back.GetAlphaWFunction(4).Valid());
    EXPECT_EQ(back.GetAlphaWFunction(4).K(9), -1.5L);
    EXPECT_EQ(back.GetAlphaWFunction(4).FunctionType(), 3);
    EXPECT_FALSE(back.GetAlphaWFunction(0).Valid());
}

TEST_F(SafetyValveDB, OlderDocumentsKeepWhatTheyLack)
{
    TMxFile file;
    TLumBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("SIV"));
    file.AddAnsiStrAttr(tag, "SIVValveName", "A0: 12.5, DN 15 x DN 25");
    file.AddExtendedAttr(tag, "A0", 12.5L);

    tSIVDescription2 d;
    // These values are set before loading to separate two behaviours: an absent plain attribute
    // such as DNv1 keeps its value, whereas absent text lists are emptied and absent curves become
    // invalid.
    d.DNv1 = "DN 15";
    d.Info = QStringList{"alt"};
    for (int i = 0; i < 5; ++i) d.GetAlphaWFunction(i).SetValid(true);
    d.LoadFromTag(file, tag);
    EXPECT_EQ(d.SIVValveName, "A0: 12.5, DN 15 x DN 25");
    EXPECT_EQ(d.A0, 12.5L);
    EXPECT_EQ(d.DNv1, "DN 15");
    EXPECT_TRUE(d.Info.isEmpty()); // the text lists read as empty
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(d.GetAlphaWFunction(i).Valid()) << i;

    // A list whose items are missing in part: those curves go invalid.
    TLumBinaryTag* list = tag->AddTag(QStringLiteral("AlphaWFunctionList"));
    TLumBinaryTag* item = list->AddTag(QStringLiteral("Item_1"));
    file.AddBooleanAttr(item, "Valid", true);
    // All five are made valid again, otherwise the invalid state from the first load would hide
    // what the second one does.
    for (int i = 0; i < 5; ++i) d.GetAlphaWFunction(i).SetValid(true);
    d.LoadFromTag(file, tag);
    EXPECT_TRUE(d.GetAlphaWFunction(1).Valid());
    // An item that is present but lacks its coefficients reads them as not available; they do not
    // keep older values.
    EXPECT_TRUE(IsNA(d.GetAlphaWFunction(1).K(0)));
    EXPECT_FALSE(d.GetAlphaWFunction(0).Valid());
    EXPECT_FALSE(d.GetAlphaWFunction(4).Valid());
}

TEST_F(SafetyValveDB, SafetyValveSwitchesCarryBothRecordsAfterTheStart)
{
    // Must come before the first switch is constructed: one built while the databases are up holds
    // a tSIVDescription2, as the cast below verifies, and one built after DoneDatabases does not.
    InitDatabases();
    ASSERT_NE(DataModuleSIVDB(), nullptr);
    EXPECT_EQ(DataBaseLanguage(dlSafetyValves), DataModuleSIVDB());
    TSIVDataMultiSwitch2 saved;
    // Points into the record owned by saved, so changes made by Storno are visible through it.
    auto* record = dynamic_cast<tSIVDescription2*>(&saved.GetSIVDescription2());
    ASSERT_NE(record, nullptr);
    EXPECT_NE(dynamic_cast<tSIVDescription*>(&saved.GetSIVDescription()), nullptr);
    record->SIVValveName = "A0: 12.5, DN 15 x DN 25";
    record->SIVFound = true;
    record->SeriesID = 1;

    TMxFile file;
    TLumBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("SafetyValve"));
    saved.SaveToTag(file, tag);
    TSIVDataMultiSwitch2 loaded;
    loaded.LoadFromTag(file, tag);
    // A cast to a reference throws if the loaded switch holds another record type, so no null
    // check is needed.
    const auto& back = dynamic_cast<const tSIVDescription2&>(loaded.GetSIVDescription2());
    EXPECT_EQ(back.SIVValveName, "A0: 12.5, DN 15 x DN 25");
    EXPECT_TRUE(back.GetFound());
    // Withdrawn: cleared, the series kept.
    saved.Storno();
    EXPECT_FALSE(record->SIVFound);
    EXPECT_EQ(record->SeriesID, 1);
    // The program's database is empty until a folder is loaded: a curve finds nothing.
    record->GetAlphaWFunction(0).Load(5);
    EXPECT_FALSE(record->GetAlphaWFunction(0).Valid());
    // The switches saved and loaded are still alive here and are destroyed only after the module
    // is gone.
    DoneDatabases();
    EXPECT_EQ(DataModuleSIVDB(), nullptr);
    TSIVDataMultiSwitch2 after;
    EXPECT_EQ(dynamic_cast<tSIVDescription2*>(&after.GetSIVDescription2()), nullptr);
}

} // namespace
