#pragma once

// The recently used units of every quantity, kept in the settings under
// "RecentUnits", one value "Quantity<ordinal>" per quantity.
class TMxUnitOptions
{
public:
    // Writes all lists unless a load is running.
    void SaveToReg();
    // Reads all lists (user first, then machine); a missing value gives an
    // empty list, an unreadable one stops that quantity's list.
    void LoadFromReg();
    // A list changed: written at once, or inside a TRecentUnitsHold kept for
    // the next SavePending.
    void Changed();
    // Writes the lists when one changed since they were last written.
    void SavePending();

private:
    friend class TRecentUnitsHold;
    bool FLoading = false;
    bool FPending = false;
    int FHolds = 0;
};

// The one instance; loaded on first use.
TMxUnitOptions& MxUnitOptions();

// While one lives, changed lists stay in memory: a window setting up its
// fields changes them for every field, and each write rewrites the whole
// settings file. The lists are written with the user's next pick of a unit
// (SavePending) or at the program's end.
class TRecentUnitsHold
{
public:
    TRecentUnitsHold() { ++MxUnitOptions().FHolds; }
    ~TRecentUnitsHold() { --MxUnitOptions().FHolds; }
    TRecentUnitsHold(const TRecentUnitsHold&) = delete;
    TRecentUnitsHold& operator=(const TRecentUnitsHold&) = delete;
};
