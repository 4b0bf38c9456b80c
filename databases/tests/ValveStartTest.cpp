#include "databases/DatabasesInit.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valves/DNSizeLookup.h"
#include "databases/valves/DNSuggestion.h"
#include "foundation/language/dmLanguage.h"

namespace {

using DatabasesStart = DBTest;

TEST_F(DatabasesStart, TheValveDatabaseAnswersTheEnginesAndFollowsTheLanguage)
{
    InitDatabases();
    TDataModuleVDB* valves = DataModuleVDB();
    ASSERT_NE(valves, nullptr);
    EXPECT_EQ(&DNSizeLookup(), &valves->SizeLookup());
    EXPECT_EQ(&DNSuggestion(), &valves->SizeSuggestion());
    EXPECT_EQ(DataBaseLanguage(dlValves), valves);
    EXPECT_EQ(valves->DevavuStandard().RecordCount(), 3);
    // Its size table is empty until a folder is loaded: the diameter, rounded.
    EXPECT_EQ(DNSuggestion().SuggestDN(0, 79.8L), 80);
    DoneDatabases();
    EXPECT_EQ(DataModuleVDB(), nullptr);
    EXPECT_EQ(DataBaseLanguage(dlValves), nullptr);
    EXPECT_EQ(DNSuggestion().SuggestDN(0, 79.6L), 80);
}

} // namespace
