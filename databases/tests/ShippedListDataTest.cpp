/*
 * Runs the program's own loaders for the valve, probe and resistance lists and checks what a user
 * of the data modules would then see: record counts, captions, master links and a translated group
 * name. The fixture sets the program path and starts the databases around each test. A test loads
 * its list first, confirms that nothing was reported, and then queries the module's tables.
 */
#include "databases/DatabasesInit.h"
#include "databases/fm/DataModuleFMDB.h"
#include "databases/siv/DataModuleSIVDB.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/zeta/DataModuleZeta.h"
#include "databases/zeta/ZetaDescriptionRecord.h"

#include <QFileInfo>

// The shipped safety-valve, flow-probe and resistance tables in the build's program folder "Daten/", loaded
// the way the program loads them. Counts and names are those of the authored tables (data/Daten).
namespace {

class ShippedLists : public DBTest
{
protected:
    // FBuilt is initialised before the constructor body, so InitDatabases() runs with the path
    // already set. The destructor body in turn calls DoneDatabases() before FBuilt is destroyed.
    ShippedLists() : FBuilt(QFileInfo(GetExeFileName()).absolutePath()) { InitDatabases(); }
    ~ShippedLists() override { DoneDatabases(); }
    QString Daten() const { return GetExePath() + QStringLiteral("Daten/"); }
    void ExpectQuiet()
    {
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(FileCalls().empty());
    }
    TExePathScope FBuilt;
};

TEST_F(ShippedLists, SafetyValves)
{
    TDataModuleSIVDB& db = *DataModuleSIVDB();
    QString path;
    ASSERT_TRUE(db.LoadValveDatabase(path, true, true));
    EXPECT_EQ(path, Daten());
    ExpectQuiet();
    EXPECT_EQ(db.SIVValve().RecordCount(), 10);
    EXPECT_GT(db.SIVCurve().RecordCount(), 0);
    ASSERT_TRUE(db.SIVValve().Locate("ValveId", TFieldValue(1)));
    EXPECT_EQ(db.SIVValve().FieldByName("Caption")->AsString(), "A0: 132.7, DN 20 x DN 32, Typ: PS20-20");
    for (db.SIVValve().First(); !db.SIVValve().Eof(); db.SIVValve().Next())
        EXPECT_FALSE(db.SIVValve().FieldByName("Caption")->AsString().contains('?')); // every size known
    ASSERT_TRUE(db.SIVManufacturer().Locate("ManufacturerName", TFieldValue("Pelmora")));
}

TEST_F(ShippedLists, FlowProbes)
{
    TDataModuleFMDB& db = *DataModuleFMDB();
    QString path;
    ASSERT_TRUE(db.LoadValveDatabase(path, true));
    EXPECT_EQ(path, Daten());
    ExpectQuiet();
    EXPECT_EQ(db.FMManufacturer().FieldByName("ManufacturerName")->AsString(), "Pelmora");
    // The master link shows the maker's series and that series' points.
    ASSERT_EQ(db.FMSeries().RecordCount(), 1);
    EXPECT_EQ(db.FMSeries().FieldByName("SeriesName")->AsString(), "PF 26 (Demonstration)");
    EXPECT_GT(db.FMPoints().RecordCount(), 0);
}

TEST_F(ShippedLists, Resistances)
{
    TDataModuleZeta& db = *DataModuleZeta();
    QString path;
    ASSERT_TRUE(db.LoadResistanceDatabase(path, true));
    EXPECT_EQ(path, Daten());
    ExpectQuiet();
    // With the master link on, the count could cover just the values of the current group; 2212 is
    // the whole table.
    db.SetUseMasterSources(false);
    EXPECT_EQ(db.ZetaValue().RecordCount(), 2212);
    // The language pair is set before the lookup that turns the English group name into the German
    // one.
    db.SetLanguageNo(2, 2);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(tZetaDescription::TranslateZGroup("Elbows and bends, rounded"), "Rohrbogen, gerundet");
}

} // namespace
