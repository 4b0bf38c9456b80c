/*
 * Checks what starting and stopping the databases changes for the rest of the program: which
 * objects the global look-ups return, and which kind of description a new valve switch carries.
 * The first test covers the look-ups and the language registration, the second takes a description
 * through saving, loading and a failed search. Both end with the state after DoneDatabases.
 */
#include "databases/DatabasesInit.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valves/DNSizeLookup.h"
#include "databases/valves/DNSuggestion.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"

namespace {

using DatabasesStart = DBTest;

TEST_F(DatabasesStart, TheValveDatabaseAnswersTheEnginesAndFollowsTheLanguage)
{
    InitDatabases();
    TDataModuleVDB* valves = DataModuleVDB();
    ASSERT_NE(valves, nullptr);
    // Compares addresses: the look-ups must return the module's own objects, not equal copies.
    EXPECT_EQ(&DNSizeLookup(), &valves->SizeLookup());
    EXPECT_EQ(&DNSuggestion(), &valves->SizeSuggestion());
    EXPECT_EQ(DataBaseLanguage(dlValves), valves);
    EXPECT_EQ(valves->DevavuStandard().RecordCount(), 3);
    // Its size table is empty until a folder is loaded: the diameter, rounded.
    EXPECT_EQ(DNSuggestion().SuggestDN(0, 79.8L), 80);
    DoneDatabases();
    EXPECT_EQ(DataModuleVDB(), nullptr);
    EXPECT_EQ(DataBaseLanguage(dlValves), nullptr);
    // The suggestion still answers once the module is gone: 79.6 is rounded to 80.
    EXPECT_EQ(DNSuggestion().SuggestDN(0, 79.6L), 80);
}

TEST_F(DatabasesStart, ValveSwitchesCarryTheValveDescription)
{
    InitFoundationTables();
    InitDatabases();
    // Created after InitDatabases, which decides the type of description inside; the switch at the
    // end of the test gets another one.
    TDNVDataListSwitch saved;
    auto* record = dynamic_cast<tValveDescription*>(&saved.GetValveDescription());
    ASSERT_NE(record, nullptr);
    // The engines reach it as they reach every valve.
    EXPECT_NE(dynamic_cast<IValveDescription*>(&saved.GetValveDescription()), nullptr);
    record->SetValveName(QStringLiteral("Kvs: 16, DN 50, R"));
    record->SetValveFound(true);
    // Gives the description a valid curve, which must survive loading and later be cleared by a
    // failed search.
    record->GetValveFunction(vmFl2).LoadByHand(false, 1, tPolynom{0.8L}, 1, 0);

    TMxFile file;
    TLumBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("ValveType"));
    saved.SaveToTag(file, tag);
    TDNVDataListSwitch loaded;
    loaded.LoadFromTag(file, tag);
    // A cast to a reference throws on the wrong type, so no null check is needed.
    const auto& back = dynamic_cast<const tValveDescription&>(loaded.GetValveDescription());
    EXPECT_EQ(back.ValveName(), "Kvs: 16, DN 50, R");
    EXPECT_TRUE(back.GetFound());
    EXPECT_TRUE(back.GetCurveValid(vmFl2));
    // The program's valve database is empty until a folder is loaded: nothing is found, nothing raises.
    record->LocateValve(1, 1, 1, "Alpha Armaturen", "Alpha DIN", "Kvs: 16, DN 50, R", true, true, true);
    // The found flag and the curve were set by hand above, so a search without a hit has to clear
    // both.
    EXPECT_FALSE(record->ValveFound());
    EXPECT_FALSE(record->GetValveFunction(vmFl2).Valid());
    DoneDatabases();
    // This record outlives the databases, and searching with it must still be harmless.
    record->LocateValve(1, 1, 1, "Alpha Armaturen", "Alpha DIN", "Kvs: 16, DN 50, R", true, true, true);
    EXPECT_FALSE(record->ValveFound());
    // Afterwards the switches hold the empty records again.
    TDNVDataListSwitch after;
    EXPECT_EQ(dynamic_cast<tValveDescription*>(&after.GetValveDescription()), nullptr);
}

} // namespace
