// The list a calc source or a circle check keeps each item once in: short lists are searched, long ones go
// through a table that must follow every change the caller makes to the list.

#include "calc/sources/ItemTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TItems
{
    std::vector<std::unique_ptr<TCalcItem>> Owned;
    explicit TItems(int n)
    {
        for (int i = 0; i < n; ++i) Owned.push_back(std::make_unique<TCalcItem>());
    }
    TCalcItem* operator[](int i) const { return Owned[i].get(); }
};

} // namespace

TEST(ItemTable, KeepsEachItemOnceInTheOrderAddedAcrossTheChangeToATable)
{
    const TItems items(100);
    TItemTable table;
    EXPECT_FALSE(table.Add(nullptr));
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 100; ++i) EXPECT_EQ(table.Add(items[i]), round == 0) << i;
    ASSERT_EQ(table.List().size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(table.List()[i], items[i]);
        EXPECT_TRUE(table.Contains(items[i]));
    }
}

TEST(ItemTable, AnItemTakenOutByTheCallerCanComeBackOnce)
{
    const TItems items(40);
    TItemTable table;
    for (int i = 0; i < 40; ++i) table.Add(items[i]);
    // As a drain takes them: from the end, one at a time, with additions in between.
    for (int i = 39; i >= 30; --i) {
        table.Edit().pop_back();
        EXPECT_FALSE(table.Contains(items[i]));
        EXPECT_FALSE(table.Add(items[0]));
    }
    std::erase(table.Edit(), items[5]);
    EXPECT_TRUE(table.Add(items[35]));
    EXPECT_TRUE(table.Add(items[5]));
    EXPECT_FALSE(table.Add(items[35]));
    EXPECT_FALSE(table.Add(items[5]));
    ASSERT_EQ(table.List().size(), 31u);
    EXPECT_EQ(table.List()[29], items[35]);
    EXPECT_EQ(table.List()[30], items[5]);
    table.Clear();
    EXPECT_TRUE(table.List().empty());
    EXPECT_TRUE(table.Add(items[5]));
}
