/*
 * Checks the table that holds a unit index and a number of significant digits per quantity.
 * Changes are announced by a before and an after event, separately for units and digits, and
 * stored lists can be read back into it.
 */
#include "calcui/UnitProp.h"

#include <gtest/gtest.h>
#include <string>

TEST(UnitProp, StartsAtUnitZeroAndFiveDigits)
{
    TUnitProp table;
    EXPECT_EQ(table.GetBasicUnit(qTemperature), 0);
    EXPECT_EQ(table.GetBasicUnit(qPressureDropMBar), 0);
    EXPECT_EQ(table.GetSignificantDigits(qPressureBar), 5);
    // Valid quantities are thus 0 to 74; 75 and -1 used below lie just outside.
    EXPECT_EQ(table.BasicUnits().size(), 75u);
    // Outside the table: the defaults, and nothing written.
    table.SetBasicUnit(static_cast<TQuantity>(75), 3);
    EXPECT_EQ(table.GetBasicUnit(static_cast<TQuantity>(75)), 0);
    EXPECT_EQ(table.GetSignificantDigits(static_cast<TQuantity>(-1)), 5);
}

// A setter opens and closes a bracket of its own. Inside an outer one it stays silent, so two
// changes between BeforeUnitChange and AfterUnitChange give a single U<U>. Each Before needs its
// After, otherwise the closing event is missing.
TEST(UnitProp, NestedChangesFireOnlyAtTheOuterBracket)
{
    TUnitProp table;
    std::string log;
    table.COMOnBeforeUnitChange = [&](TUnitProp*) { log += "U<"; };
    table.COMOnAfterUnitChange = [&](TUnitProp*) { log += "U>"; };
    table.COMOnBeforeSigniChange = [&](TUnitProp*) { log += "S<"; };
    table.COMOnAfterSigniChange = [&](TUnitProp*) { log += "S>"; };

    table.SetBasicUnit(qPressureBar, 3);
    EXPECT_EQ(log, "U<U>");
    log.clear();
    table.BeforeUnitChange();
    table.SetBasicUnit(qPressureBar, 4);
    table.SetBasicUnit(qTemperature, 1);
    EXPECT_EQ(log, "U<");
    table.AfterUnitChange();
    EXPECT_EQ(log, "U<U>");
    log.clear();

    TUnitProp other;
    other.SetSignificantDigits(qDensity, 3);
    table.CopySigniFrom(other);
    EXPECT_EQ(log, "S<S>");
    EXPECT_EQ(table.GetSignificantDigits(qDensity), 3);
    EXPECT_EQ(table.GetBasicUnit(qPressureBar), 4); // units untouched by a digit copy
    log.clear();
    table.CopyUnitsFrom(other);
    EXPECT_EQ(log, "U<U>");
    EXPECT_EQ(table.GetBasicUnit(qPressureBar), 0);
}

TEST(UnitProp, AStoredListThatEndsEarlyDefaultsOnlyWhereItEnds)
{
    struct TCase
    {
        const char* Name;
        bool Units;
        int Length;
    };
    const TCase cases[] = {{"units, 3 of 75", true, 3}, {"digits, 3 of 75", false, 3}, {"units, empty", true, 0},
                           {"digits, full", false, 75}};
    for (const TCase& c : cases) {
        TUnitProp table;
        for (int q = 0; q < cQuantityCount; ++q) {
            table.SetBasicUnit(static_cast<TQuantity>(q), 9);
            table.SetSignificantDigits(static_cast<TQuantity>(q), 9);
        }
        const std::vector<int> values(c.Length, 2);
        if (c.Units)
            table.ReadBasicUnits(values);
        else
            table.ReadSignificantDigits(values);
        const std::vector<int> got = c.Units ? table.BasicUnits() : table.SignificantDigitList();
        for (int q = 0; q < cQuantityCount; ++q) {
            // The position where the list ends gets the default, later ones keep their old value.
            // With 3 units, 0 to 2 become 2, position 3 becomes 0 and 4 to 74 stay 9; a full list
            // leaves nothing to default.
            const int expected = q < c.Length ? 2 : q == c.Length ? (c.Units ? 0 : 5) : 9;
            EXPECT_EQ(got[q], expected) << c.Name << " at " << q;
        }
    }
}
