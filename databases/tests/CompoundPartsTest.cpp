// The unique component names: the base name where no component of the owner or of an owner above it carries
// it (letter case ignored), otherwise the base name with the smallest free number.

#include "databases/calcmodules/CompoundParts.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the names already present on two levels, and the name the new part must
// get.
struct TNameCase
{
    const char* What;
    std::vector<const char*> Above;
    std::vector<const char*> Owner;
    const char* Expected;
};

TEST(NickName, TakesTheBaseNameOrTheSmallestFreeNumberAmongTheNamesInReach)
{
    // With "Main", "Main1" and "Main3" taken, the gap gives "Main2". "Main01" and "Main0" do not
    // block "Main1", because only the exact spelling of a candidate counts, apart from letter
    // case. In the last row both levels count together: 1, 2 and 4 beside the part and 3 above
    // leave 5.
    const TNameCase cases[] = {
        {"nothing in reach", {}, {}, "Main"},
        {"others only", {"Other"}, {"Mains", "Mai"}, "Main"},
        {"base taken", {}, {"Main"}, "Main1"},
        {"base taken in another case", {}, {"mAIN"}, "Main1"},
        {"a gap", {}, {"Main", "Main1", "Main3"}, "Main2"},
        {"numbers in another case", {}, {"MAIN", "main1"}, "Main2"},
        {"only a numbered form taken", {}, {"Main1"}, "Main"},
        {"taken above", {"Main"}, {}, "Main1"},
        {"taken above and here", {"Main", "Main2"}, {"Main1"}, "Main3"},
        {"no numbered forms", {}, {"Main", "Main01", "Main0", "Mainx1", "Main1x"}, "Main1"},
        {"many taken", {}, {"Main", "Main1", "Main2", "Main3", "Main4", "Main5", "Main6", "Main7", "Main8",
                            "Main9", "Main10", "Main12"},
         "Main11"},
        {"a number far beyond the names", {}, {"Main", "Main1", "Main999999999"}, "Main2"},
        {"the number after every name in reach", {"Main3"}, {"Main", "Main1", "Main2", "Main4"}, "Main5"},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.What);
        TCalcComponent above;
        // These become siblings of the owner, not its parents: names count throughout the level
        // above.
        for (const char* n : c.Above)
            above.InsertComponent(std::make_unique<TCalcComponent>())->SetName(QString::fromLatin1(n));
        // The owner stays unnamed, so its own name cannot affect the result.
        TCalcComponent* owner = above.InsertComponent(std::make_unique<TCalcComponent>());
        for (const char* n : c.Owner)
            owner->InsertComponent(std::make_unique<TCalcComponent>())->SetName(QString::fromLatin1(n));
        // The component itself stands in its owner already, unnamed.
        TCalcComponent* part = owner->InsertComponent(std::make_unique<TCalcComponent>());
        NickName(QStringLiteral("Main"), *part, *owner);
        EXPECT_EQ(part->Name().toStdString(), c.Expected);
    }
}

TEST(NickName, KeepsANameAlreadyGiven)
{
    TCalcComponent owner;
    owner.InsertComponent(std::make_unique<TCalcComponent>())->SetName(QStringLiteral("Main"));
    TCalcComponent* part = owner.InsertComponent(std::make_unique<TCalcComponent>());
    // Gives the part the same name as its sibling on purpose: NickName must leave a named part
    // alone even when the name is a duplicate, and not turn it into "Main1".
    part->SetName(QStringLiteral("Main"));
    NickName(QStringLiteral("Main"), *part, owner);
    EXPECT_EQ(part->Name(), QStringLiteral("Main"));
}

} // namespace
