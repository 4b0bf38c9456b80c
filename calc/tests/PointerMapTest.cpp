// The address-keyed table behind the connector bookkeeping: it must answer as a node-based map would through
// growth and through erasures in the middle of probe runs, which move later entries up.

#include "calc/sources/PointerMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

struct TKey
{
    int Dummy = 0;
};

} // namespace

TEST(PointerMap, AgreesWithAnOrderedMapThroughRandomInsertsAndErasures)
{
    std::vector<TKey> keys(3000);
    TPointerMap<TKey, int> map;
    std::map<const TKey*, int> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 40000; ++step) {
        const TKey* key = &keys[random() % keys.size()];
        switch (random() % 3) {
        case 0:
        case 1:
            map.Get(key) += 1;
            expected[key] += 1;
            break;
        default:
            EXPECT_EQ(map.Erase(key), expected.erase(key) == 1);
            break;
        }
    }
    ASSERT_EQ(map.Size(), expected.size());
    for (const TKey& k : keys) {
        const int* found = map.Find(&k);
        const auto e = expected.find(&k);
        ASSERT_EQ(found != nullptr, e != expected.end());
        if (found) {
            EXPECT_EQ(*found, e->second);
        }
    }
    std::size_t visited = 0;
    map.ForEach([&](const TKey* key, int value) {
        ++visited;
        EXPECT_EQ(expected.at(key), value);
    });
    EXPECT_EQ(visited, expected.size());
}

TEST(PointerMap, NullAndUnknownKeysAreNotFoundAndEraseNothing)
{
    TKey a, b;
    TPointerMap<TKey, int> map;
    EXPECT_EQ(map.Find(&a), nullptr);
    EXPECT_FALSE(map.Erase(&a));
    map.Get(&a) = 5;
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_FALSE(map.Erase(nullptr));
    EXPECT_FALSE(map.Erase(&b));
    EXPECT_EQ(*map.Find(&a), 5);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Find(&a), nullptr);
}

TEST(SmallPtrList, KeepsOrderAcrossTheMoveToTheHeapAndBack)
{
    int x[4];
    TSmallPtrList<int> list;
    EXPECT_TRUE(list.empty());
    for (int* p : {&x[0], &x[1], &x[2], &x[1]}) list.push_back(p);
    EXPECT_EQ(std::vector<int*>(list.begin(), list.end()), (std::vector<int*>{&x[0], &x[1], &x[2], &x[1]}));
    list.erase(&x[1]);
    EXPECT_EQ(std::vector<int*>(list.begin(), list.end()), (std::vector<int*>{&x[0], &x[2]}));
    list.erase(&x[0]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front(), &x[2]);
    TSmallPtrList<int> moved(std::move(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(moved.front(), &x[2]);
    moved.erase(&x[3]);
    EXPECT_EQ(moved.size(), 1u);
    moved.erase(&x[2]);
    EXPECT_TRUE(moved.empty());
}
