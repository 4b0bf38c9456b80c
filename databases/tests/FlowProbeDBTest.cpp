/*
 * Covers the flow probe database and the description of a single probe taken from it. The database
 * tests load copies of the "flowprobes" files, some cut back to earlier layouts, and check the
 * conversion, the master-detail links and that a failed load keeps the earlier data. The
 * description tests save to a tag, pass it through bytes and load it again, including the list of
 * zeta values by diameter. The last test joins both sides: after InitDatabases the database is
 * installed and probe descriptions can be created by kind.
 */
#include "databases/DatabasesInit.h"
#include "databases/fm/DataModuleFMDB.h"
#include "databases/fm/PitotDescription.h"
#include "databases/tests/ValveDBTestEnv.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"

#include <limits>

namespace {

const QString cFMIncomplete = QStringLiteral("Die Stausonden-Datenbank ist unvollstaendig");

// A manufacturer table file of the earlier layout: id, name, probe flag, information text.
void WriteEarlierManufacturers(const QString& fileName, TFieldType idType,
                               const std::vector<std::vector<TFieldValue>>& rows)
{
    TClientDataSet t(QStringLiteral("FMManufacturer"));
    t.FieldDefs().Items() = {LayoutField("ManufacturerID", idType, idType == ftString ? 10 : 0),
                             LayoutField("ManufacturerName", ftString, 30), LayoutField("Pitot_tube", ftBoolean),
                             LayoutField("Info", ftMemo)};
    t.CreateDataSet();
    for (const auto& r : rows) t.AppendRecord(r);
    // Appended rows are held as pending changes at first. Merging makes them plain data, so the
    // file looks like a finished table and not like one with open edits.
    t.MergeChangeLog();
    t.SaveToFile(fileName);
}

class FlowProbeDB : public DBTest
{
protected:
    // With master sources on, a detail table shows only the rows of the current master. They are
    // off here so that RecordCount counts the whole table.
    FlowProbeDB() { FModule.SetUseMasterSources(false); }
    QString FMFolder(const QString& name)
    {
        const QString folder = NewFolder(name);
        CopyFixture("flowprobes", folder);
        return folder;
    }
    // The load takes the path as a variable, so it gets a copy and the caller's folder name stays
    // usable for the checks.
    bool Load(const QString& folder)
    {
        QString path = folder;
        return FModule.LoadValveDatabase(path, true);
    }
    TDataModuleFMDB FModule;
};

TEST_F(FlowProbeDB, TablesAndBuiltInRowsBeforeAnyLoad)
{
    TDataModuleFMDB m;
    EXPECT_TRUE(m.UseMasterSources());
    EXPECT_EQ(m.FileHandle(), -1);
    // The order is that of the module's table indexes, and the numbers count stored fields only.
    const std::pair<const char*, int> tables[] = {
        {"FMSeries", 28}, {"FMPoints", 4}, {"DevavuLanguages", 2}, {"DevavuStandard", 2}, {"FMManufacturer", 6}};
    ASSERT_EQ(m.TableCount(), std::size(tables));
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        EXPECT_EQ(m.Table(i).Name(), tables[i].first);
        EXPECT_EQ(m.Table(i).StoredFieldCount(), tables[i].second) << tables[i].first;
    }
    // The last of the 28 fields, so the whole row of names before it has kept its place.
    EXPECT_EQ(m.FMSeries().Fields(27)->FieldName(), "DpMaxMatDependent");
    // The rows of both small tables are there without any load, since this module has not read a
    // file.
    EXPECT_EQ(m.DevavuLanguages().Lookup("LANGUAGEID", {TFieldValue(3)}, "LANGUAGETEXT").V,
              TFieldValue("English").V);
    EXPECT_EQ(m.DevavuStandard().Lookup("StandardId", {TFieldValue(3)}, "StandardName").V,
              TFieldValue("DIN + ANSI").V);
}

TEST_F(FlowProbeDB, TheFixtureLoadsAndTheDetailsFollowTheirMasters)
{
    TDataModuleFMDB m; // master sources on
    QString path = FMFolder("fm");
    ASSERT_TRUE(m.LoadValveDatabase(path, true));
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(m.FMManufacturer().Locate("ManufacturerID", TFieldValue(1)));
    // With the links on, 2 series belong to manufacturer 1 and 1 to manufacturer 2, which makes
    // the 3 rows counted in the tests without links.
    EXPECT_EQ(m.FMSeries().RecordCount(), 2);
    ASSERT_TRUE(m.FMSeries().Locate("SeriesId", TFieldValue(10)));
    EXPECT_EQ(m.FMPoints().RecordCount(), 2);
    ASSERT_TRUE(m.FMManufacturer().Locate("ManufacturerID", TFieldValue(2)));
    EXPECT_EQ(m.FMSeries().RecordCount(), 1);
    // FMSeries is not positioned by hand here. Moving the manufacturer moves the series with it,
    // and the points follow in turn, through two levels.
    EXPECT_EQ(m.FMPoints().RecordCount(), 1);
    // The language is only remembered.
    m.SetLanguageNo(3, 2);
    EXPECT_EQ(m.LanguageNo(), 3);
}

TEST_F(FlowProbeDB, EarlierManufacturersAreConverted)
{
    const QString folder = FMFolder("fm702");
    // The earlier layout has one information text where the present one has a text per language
    // and link fields. The conversion copies the text to both languages and leaves the links null,
    // as nothing in the old file can fill them.
    WriteEarlierManufacturers(folder + "FMManufacturer.CDS", ftInteger,
                              {{TFieldValue(1), TFieldValue("Gamma Sonden"), TFieldValue(true),
                                TFieldValue("Staudrucksonden seit 1970")},
                               {TFieldValue(2), TFieldValue("Delta Flow"), TFieldValue(false), TFieldValue()}});
    ASSERT_TRUE(Load(folder));
    EXPECT_TRUE(Messages().empty());
    TClientDataSet& t = FModule.FMManufacturer();
    EXPECT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.Locate("ManufacturerID", TFieldValue(1)));
    EXPECT_EQ(t.FieldByName("ManufacturerName")->AsString(), "Gamma Sonden");
    EXPECT_EQ(t.FieldByName("GermanDescription")->AsString(), "Staudrucksonden seit 1970");
    EXPECT_EQ(t.FieldByName("EnglishDescription")->AsString(), "Staudrucksonden seit 1970");
    EXPECT_TRUE(t.FieldByName("GermanLink")->IsNull());
    ASSERT_TRUE(t.Locate("ManufacturerID", TFieldValue(2)));
    // A null text stays null in the converted row and does not turn into an empty string.
    EXPECT_TRUE(t.FieldByName("GermanDescription")->IsNull());
}

TEST_F(FlowProbeDB, EarlierSeriesAreConvertedWithoutTheDpLimits)
{
    const QString folder = FMFolder("fm704");
    // 28 fields less the last five leaves 23. Those five are the names checked below, so they must
    // come out null while the earlier fields keep their values.
    KeepFirstFields(folder + "FMSeries.CDS", 23);
    ASSERT_TRUE(Load(folder));
    TClientDataSet& s = FModule.FMSeries();
    EXPECT_EQ(s.RecordCount(), 3);
    ASSERT_TRUE(s.Locate("SeriesId", TFieldValue(10)));
    EXPECT_EQ(s.FieldByName("SeriesName")->AsString(), "GS 10");
    EXPECT_EQ(s.FieldByName("MinReynold")->AsFloat(), 5000);
    for (const char* f : {"A0dpMax", "A1dpMax", "A2dpMax", "A3dpMax", "DpMaxMatDependent"})
        EXPECT_TRUE(s.FieldByName(f)->IsNull()) << f;
}

TEST_F(FlowProbeDB, FailuresNameTheirFileAndKeepTheEarlierDatabase)
{
    const QString good = FMFolder("good");
    ASSERT_TRUE(Load(good));
    // Sets the cursor to the first series. The final check reads A0dpMax from the current record
    // without moving, so the failed loads must leave both rows and position alone.
    FModule.FMSeries().First();

    const QString wide = FMFolder("wide");
    // 25 fields fit neither the present layout of 28 nor the earlier one of 23, so there is no
    // conversion for this file.
    KeepFirstFields(wide + "FMSeries.CDS", 25);
    EXPECT_FALSE(Load(wide));
    EXPECT_EQ(Messages(), std::vector<QString>{NotOpened(cFMIncomplete, wide + "FMSeries.CDS")});

    // Without manufacturers the series are not even read: one message.
    const QString none = FMFolder("none");
    QFile::remove(none + "FMManufacturer.CDS");
    // QFile::copy does not overwrite an existing file, so the old one has to go first. The series
    // file is then complete, and only the manufacturers are missing.
    QFile::remove(none + "FMSeries.CDS");
    QFile::copy(good + "FMSeries.CDS", none + "FMSeries.CDS");
    EXPECT_FALSE(Load(none));
    // Messages add up over the test: one from the folder before and one from this load. A third
    // would mean that the series had been tried as well.
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages().back(), NotOpened(cFMIncomplete, none + "FMManufacturer.CDS"));

    // A conversion that fails on a row.
    const QString broken = FMFolder("broken");
    // "eins" cannot become an integer id, so the layout is recognised but the row fails.
    WriteEarlierManufacturers(broken + "FMManufacturer.CDS", ftString,
                              {{TFieldValue("eins"), TFieldValue("Gamma"), TFieldValue(true), TFieldValue()}});
    EXPECT_FALSE(Load(broken));
    EXPECT_EQ(Messages().back(), NotOpened(cFMIncomplete, broken + "FMManufacturer.CDS"));

    EXPECT_EQ(FModule.Folder(), good);
    EXPECT_EQ(FModule.FMManufacturer().RecordCount(), 2);
    EXPECT_EQ(FModule.FMSeries().RecordCount(), 3);
    EXPECT_EQ(FModule.FMSeries().FieldByName("A0dpMax")->AsFloat(), 1.5);
}

class PitotDescription : public DBTest
{
protected:
    void SetUp() override { InitFoundationTables(); }
    // Goes through bytes, not just through the tag tree, so the stored form is tested too. The tag
    // returned belongs to FRead: it is valid until the next call, which replaces that file, or
    // until the fixture ends.
    TLumBinaryTag* Saved(tPitotDescription& d)
    {
        TMxFile out;
        d.SaveToTag(out, out.ItemsTag()->AddTag(QStringLiteral("Pitot")));
        FRead = std::make_unique<TMxFile>();
        FRead->LoadFromBytes(out.SaveToBytes());
        return FRead->ItemsTag()->FindFirstTag(QStringLiteral("Pitot"));
    }
    std::unique_ptr<TMxFile> FRead;
};

TEST_F(PitotDescription, ANewDescription)
{
    tPitotDescription d;
    EXPECT_EQ(d.OffSupport, 2);
    // -1 means that no series or manufacturer is chosen, and numbers that are not available are NA
    // rather than 0.
    EXPECT_EQ(d.SeriesID, -1);
    EXPECT_EQ(d.ManufacturerID, -1);
    EXPECT_EQ(d.EpsilonCalculationAn, 0);
    for (Extended v : {d.pMax, d.UnCAn, d.DiMin, d.DiMax, d.DiOS, d.pMin, d.BsAn, d.MinReynoldsNoAn, d.ProbeSizeAn,
                       d.A0dpMax, d.A3dpMax})
        EXPECT_TRUE(IsNA(v));
    EXPECT_FALSE(d.FMFound || d.Gas || d.Liquid || d.Vapour || d.DpMaxMatDependent);
    EXPECT_TRUE(d.ZetaList().empty());
    // As a resistance description it holds no fittings.
    EXPECT_FALSE(d.GetHasZetaList());
    EXPECT_TRUE(IsNA(d.GetZetaSum()));
    EXPECT_EQ(d.GetAsString(), "");
}

TEST_F(PitotDescription, RoundTripAndAssign)
{
    tPitotDescription d;
    d.pMax = 40;
    d.DiOS = 12.5L;
    d.OffSupport = 1;
    d.Vapour = true;
    d.EpsilonCalculationAn = 2;
    // 0.01 has no exact binary form, unlike 12.5. The exact comparison after loading holds only if
    // the stored value keeps its full precision.
    d.A2dpMax = 0.01L;
    d.DpMaxMatDependent = true;
    d.Info = "Sonde klein";
    d.InfoE = "Small probe";
    d.Manufacturer = "Gamma Sonden";
    d.Series = "GS 10";
    d.FMFound = true;
    d.SeriesID = 10;
    d.ManufacturerID = 1;
    d.AddZetaListItem(50, 0.8L);
    d.AddZetaListItem(100, 0.6L);

    TLumBinaryTag* tag = Saved(d);
    ASSERT_TRUE(tag);
    // The order of the attributes is part of what is checked. A field added or moved in the saving
    // code has to be matched here.
    const QStringList order{"pMax", "pMin", "DiMax", "DiOS", "DiMin", "BsAn", "UnCAn", "Liquid", "Gas", "Vapour",
                            "OffSupport", "EpsilonCalculationAn", "ProbeSizeAn", "MinReynoldsNoAn", "A0dpMax",
                            "A1dpMax", "A2dpMax", "A3dpMax", "DpMaxMatDependent", "Info", "InfoE", "Manufacturer",
                            "Series", "FMFound", "SeriesID", "ManufacturerID"};
    QStringList names;
    for (int i = 0; i < tag->Attributes().Count(); ++i) names << tag->Attributes().Items(i)->ItemName();
    EXPECT_EQ(names, order);

    tPitotDescription back;
    // An item put in before the load. The list must have 2 items afterwards and not 3, so loading
    // replaces the list instead of adding to it.
    back.AddZetaListItem(1, 1);
    back.LoadFromTag(*FRead, tag);
    tPitotDescription copy;
    copy.Assign(back);
    // The copy is taken from the loaded description, so one set of checks covers both the loading
    // and Assign.
    for (const tPitotDescription* r : {&back, &copy}) {
        EXPECT_EQ(r->pMax, 40);
        EXPECT_EQ(r->DiOS, 12.5L);
        EXPECT_EQ(r->OffSupport, 1);
        EXPECT_TRUE(r->Vapour);
        EXPECT_EQ(r->EpsilonCalculationAn, 2);
        EXPECT_EQ(r->A2dpMax, 0.01L);
        EXPECT_TRUE(r->DpMaxMatDependent);
        EXPECT_EQ(r->InfoE, "Small probe");
        EXPECT_EQ(r->Series, "GS 10");
        EXPECT_TRUE(r->FMFound);
        EXPECT_EQ(r->SeriesID, 10);
        EXPECT_EQ(r->ManufacturerID, 1);
        ASSERT_EQ(r->ZetaList().size(), 2u);
        EXPECT_EQ(r->ZetaList()[1]->Di, 100);
        EXPECT_EQ(r->ZetaList()[1]->Zeta, 0.6L);
    }
}

TEST_F(PitotDescription, TheListReadsOnlyTheChildrenPresent)
{
    struct Case
    {
        std::int64_t count;
        std::vector<int> children;
        std::vector<Extended> di; // of the items read
    };
    // Count is an upper limit for the child numbers, not the number of items. With count 3 and
    // children 0 and 2, the gap at 1 is skipped; with count 1, child 2 is out of range. The
    // largest count must not lead to a search for each number below it, and children 5 and 1 come
    // out by number as 1 and 5.
    const Case cases[] = {
        {3, {0, 2}, {0, 2}},
        {1, {0, 2}, {0}},
        {std::numeric_limits<std::int32_t>::max(), {5, 1}, {1, 5}},
        {0, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TMxFile file;
        TLumBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("Pitot"));
        TLumBinaryTag* list = tag->AddTag(QStringLiteral("ZetaList"));
        file.AddLongIntAttr(list, "Count", static_cast<std::int32_t>(c.count));
        for (int i : c.children) {
            TLumBinaryTag* item = list->AddTag(QStringLiteral("Value_%1").arg(i));
            // Di repeats the child's number, so the result shows which children were read. Zeta is
            // not written and has to load as NA.
            file.AddExtendedAttr(item, "Di", i);
        }
        tPitotDescription d;
        d.LoadFromTag(file, tag);
        ASSERT_EQ(d.ZetaList().size(), c.di.size());
        for (std::size_t k = 0; k < c.di.size(); ++k) {
            EXPECT_EQ(d.ZetaList()[k]->Di, c.di[k]);
            EXPECT_TRUE(IsNA(d.ZetaList()[k]->Zeta));
        }
    }
}

TEST_F(PitotDescription, FlowProbeParametersHoldOneAfterTheStart)
{
    InitDatabases();
    ASSERT_NE(DataModuleFMDB(), nullptr);
    EXPECT_EQ(DataBaseLanguage(dlFlowMeters), DataModuleFMDB());
    // The creation goes by kind alone and yields a tPitotDescription here, after InitDatabases has
    // run.
    auto made = CreateZetaDescription(zdkPitot);
    EXPECT_NE(dynamic_cast<tPitotDescription*>(made.get()), nullptr);
    // Takes the global database away again, so the tests that follow do not find it installed.
    DoneDatabases();
    EXPECT_EQ(DataModuleFMDB(), nullptr);
}

} // namespace
