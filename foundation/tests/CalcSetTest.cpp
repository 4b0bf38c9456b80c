#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/CalcSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace {

void MakeValid(TCalcSet& s, std::initializer_list<int> ps)
{
    for (int p : ps)
        s.MakeValid(p);
}

TEST(CalcSet, ChangeInvalidatesDependantsTransitively)
{
    TCalcSet s;
    s.AddRule(2, {0, 1});
    s.AddRule(3, {2});
    MakeValid(s, {0, 1, 2, 3});
    s.HasChanged(0);
    EXPECT_TRUE(s.GetValid(0));
    EXPECT_TRUE(s.GetValid(1));
    EXPECT_FALSE(s.GetValid(2));
    EXPECT_FALSE(s.GetValid(3));
}

TEST(CalcSet, ChangeWithoutDependantsOnlyValidates)
{
    TCalcSet s;
    s.AddRule(2, {0});
    s.MakeValid(2);
    s.HasChanged(1);
    EXPECT_TRUE(s.GetValid(1));
    EXPECT_TRUE(s.GetValid(2));
}

TEST(CalcSet, InvalidatingAnInvalidValueDoesNotWalk)
{
    TCalcSet s;
    s.AddRule(1, {0});
    s.MakeValid(1);
    s.SetValid(0, false); // already invalid
    EXPECT_TRUE(s.GetValid(1));
    s.SetValid(0, true);
    s.SetValid(0, false);
    EXPECT_FALSE(s.GetValid(1));
}

TEST(CalcSet, CycleEndsWithBothInvalid)
{
    TCalcSet s;
    s.AddRule(1, {0});
    s.AddRule(0, {1});
    MakeValid(s, {0, 1});
    s.HasChanged(0);
    EXPECT_FALSE(s.GetValid(0));
    EXPECT_FALSE(s.GetValid(1));
}

TEST(CalcSet, RulesAreReplacedAndCheckedForSelfDependency)
{
    TCalcSet s;
    try {
        s.AddRule(5, {1, 5});
        FAIL();
    } catch (const EMxInternal& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Interner Fehler: #CS003"));
    }
    EXPECT_EQ(s.RuleCount(), 0u);
    s.AddRule(5, {1});
    s.AddRule(5, {1});
    EXPECT_EQ(s.RuleCount(), 1u);
    s.AddRule(6, {300, -1});
    EXPECT_TRUE(s.Rule(1).GetSource().none());
    s.DeleteRule(5);
    EXPECT_EQ(s.RuleCount(), 1u);
    // Deleting a target without a rule changes nothing; a rule added again depends on its new sources only.
    s.DeleteRule(7);
    s.AddRule(5, {2});
    s.AddRule(5, {3});
    EXPECT_EQ(s.RuleCount(), 2u);
    MakeValid(s, {1, 2, 3, 5});
    s.HasChanged(2);
    EXPECT_TRUE(s.GetValid(5));
    s.HasChanged(3);
    EXPECT_FALSE(s.GetValid(5));
}

TEST(CalcSet, RangeAndReset)
{
    TCalcSet s;
    s.MakeValid(255);
    s.MakeValid(256);
    s.MakeValid(-1);
    EXPECT_TRUE(s.GetValid(255));
    EXPECT_FALSE(s.GetValid(256));
    EXPECT_FALSE(s.GetValid(-1));
    s.AddRule(1, {0});
    MakeValid(s, {0, 1});
    s.ResetAll();
    EXPECT_FALSE(s.GetValid(0));
    EXPECT_FALSE(s.GetValid(1));
    EXPECT_FALSE(s.GetValid(255));
}

// The spread stops at values that are already invalid. Random rule sets (cycles included) with random valid
// values, changed and invalidated in turn, against the plain recursion over single values; a rule goes
// half-way, so a stale shortcut would show.
TEST(CalcSet, SpreadAgreesWithTheRecursionOverSingleValues)
{
    constexpr int n = 24;
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        TCalcSet s;
        std::vector<std::set<int>> dependants(n);
        for (int t = 0; t < n; ++t) {
            std::vector<int> src;
            for (int k = 0; k < 3; ++k) {
                const int v = static_cast<int>(rng() % n);
                if (v != t) src.push_back(v);
            }
            if (src.empty() || rng() % 4 == 0) continue;
            for (int v : src) dependants[static_cast<std::size_t>(v)].insert(t);
            switch (src.size()) {
            case 1: s.AddRule(t, {src[0]}); break;
            case 2: s.AddRule(t, {src[0], src[1]}); break;
            default: s.AddRule(t, {src[0], src[1], src[2]}); break;
            }
        }
        std::vector<bool> valid(n);
        for (int step = 0; step < 20; ++step) {
            if (step == 10) {
                const int t = static_cast<int>(rng() % n);
                s.DeleteRule(t);
                for (std::set<int>& d : dependants)
                    d.erase(t);
            }
            for (int p = 0; p < n; ++p) {
                if (rng() % 3 == 0) {
                    valid[static_cast<std::size_t>(p)] = !valid[static_cast<std::size_t>(p)];
                    if (valid[static_cast<std::size_t>(p)]) s.MakeValid(p); else s.MakeInvalid(p);
                }
            }
            const int p = static_cast<int>(rng() % n);
            const bool change = rng() % 2 == 0;
            const bool wasValid = valid[static_cast<std::size_t>(p)];
            std::function<void(int)> spread = [&](int q) {
                for (int d : dependants[static_cast<std::size_t>(q)])
                    if (valid[static_cast<std::size_t>(d)]) {
                        valid[static_cast<std::size_t>(d)] = false;
                        spread(d);
                    }
            };
            if (change) {
                valid[static_cast<std::size_t>(p)] = true;
                spread(p);
                s.HasChanged(p);
            } else {
                if (wasValid) {
                    valid[static_cast<std::size_t>(p)] = false;
                    spread(p);
                }
                s.SetValid(p, false);
            }
            for (int q = 0; q < n; ++q)
                ASSERT_EQ(s.GetValid(q), valid[static_cast<std::size_t>(q)])
                    << "round " << round << " step " << step << " value " << q;
        }
    }
}

// The same change in the same situation spreads the same way, and a situation that differs only in a value
// where the spread stops, or only outside the changed value's dependants, spreads its own way. Values 8 and
// 9 share a slot of the remembered spreads with 0 and 1.
TEST(CalcSet, RepeatedSpreadsFollowTheCurrentValidValues)
{
    TCalcSet s;
    s.AddRule(2, {0});
    s.AddRule(3, {2});
    s.AddRule(4, {3, 1});
    s.AddRule(5, {8});
    s.AddRule(6, {9, 2});
    struct TCase
    {
        std::initializer_list<int> valid; // before the change
        int changed;
        std::initializer_list<int> invalid; // after it
    };
    const TCase cases[] = {
        {{2, 3, 4, 5, 6}, 0, {2, 3, 4, 6}},
        {{2, 3, 4, 5, 6}, 0, {2, 3, 4, 6}},
        {{2, 4, 5, 6}, 0, {2, 3, 6}},      // 3 invalid stops the spread before 4
        {{2, 3, 4, 5, 6}, 0, {2, 3, 4, 6}},
        {{2, 3, 4, 6}, 0, {2, 3, 4, 5, 6}}, // 5 lies outside 0's dependants
        {{2, 3, 4, 5, 6}, 8, {5}},
        {{2, 3, 4, 5, 6}, 0, {2, 3, 4, 6}},
        {{3, 4, 5, 6}, 0, {2}},            // 2 invalid: 3, 4 and 6 are reached only through it
        {{3, 4, 5, 6}, 9, {2, 6}},
        {{3, 4, 5, 6}, 0, {2}},
        {{2, 3, 4, 5, 6}, 0, {2, 3, 4, 6}},
    };
    int row = 0;
    for (const TCase& c : cases) {
        s.ResetAll();
        MakeValid(s, c.valid);
        s.HasChanged(c.changed);
        for (int q = 0; q < 10; ++q) {
            const bool wantInvalid = std::find(c.invalid.begin(), c.invalid.end(), q) != c.invalid.end();
            const bool wantValid =
                !wantInvalid && (q == c.changed || std::find(c.valid.begin(), c.valid.end(), q) != c.valid.end());
            EXPECT_EQ(s.GetValid(q), wantValid) << "row " << row << " value " << q;
        }
        ++row;
    }
}

} // namespace
