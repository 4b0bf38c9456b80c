#pragma once

#include "foundation/units/uCalcUnitTable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

// What each entry of a unit list carries: the unit's position, its display
// order and its conversion data.
class TRefUnit
{
public:
    TRefUnit(int number, int index, Extended sum, Extended factor)
        : FNumber(number), FIndex(index), FSum(sum), FFactor(factor)
    {}
    int Number() const { return FNumber; }
    int Index() const { return FIndex; }
    Extended Sum() const { return FSum; }
    Extended Factor() const { return FFactor; }

private:
    int FNumber;
    int FIndex;
    Extended FSum;
    Extended FFactor;
};

// An entry of a unit list: the translated, formatted unit name and its unit.
// The list owns its entries.
struct TUnitListEntry
{
    QString Text;
    TRefUnit Ref;
};
using TUnitList = std::vector<TUnitListEntry>;

// Orders of a unit list: table order, alphabetical by translated name, display order.
enum TUnitListMode : int
{
    ulmTable = 0,
    ulmSorted = 1,
    ulmDisplay = 2
};

using TRecentUnits = std::array<int, cRecentUnitSlots>;

// Access to the quantity table; every operation takes the quantity first.
// A quantity outside the table has no units, empty names and bounds NA.
class TQuantityArray
{
public:
    QString GetQuantityName(TQuantity q) const;
    // Translated and formatted; empty for a position without unit.
    QString GetUnitName(TQuantity q, int unit) const;
    Extended GetLowerBound(TQuantity q) const;
    Extended GetUpperBound(TQuantity q) const;
    bool GetHide(TQuantity q) const;
    int GetCount(TQuantity q) const;

    void UnitStringList(TQuantity q, TUnitList& list, int mode) const;
    void UnitStrings(TQuantity q, QStringList& strings, int mode) const;
    void Top5StringList(TQuantity q, TUnitList& list, int mode) const;
    void Top5Strings(TQuantity q, QStringList& strings, int mode) const;

    // Records a use of unit: it moves to the front of the recent list (each
    // unit held once, the oldest dropping out), and all lists are saved
    // (inside a TRecentUnitsHold later).
    void AddToTop5(TQuantity q, int unit) const;
    // The ten slots joined by ",", -1 for an empty slot.
    QString GetTop5(TQuantity q) const;
    // Replays the listed units so that reading back gives the list written;
    // a missing or empty entry counts as -1. False, with the entries after
    // the offending one applied, when an entry is not an integer.
    bool SetTop5(TQuantity q, const QString& text) const;
    void SetTop5(TQuantity q, std::span<const int> units) const;
    const TRecentUnits& RecentUnits(TQuantity q) const;

    // Sorts a unit list by display order.
    void DoIndexSort(TUnitList& list) const;
};

// A unit of one quantity. Names are kept from the original interface, and
// they read backwards:
//   ConvertToUnit:  value in the current unit -> basic unit   (V * factor + offset)
//   ConvertToBasic: value in the basic unit   -> current unit ((V - offset) / factor)
// NA passes both unchanged; a unit position outside the quantity gives NA.
class TCalcUnits
{
public:
    explicit TCalcUnits(TQuantity quantity) : FQuantity(quantity) {}

    int CalcUnit() const { return FUnit; }
    void SetCalcUnit(int unit) { FUnit = unit; }
    TQuantity Quantity() const { return FQuantity; }
    void SetQuantity(TQuantity q) { FQuantity = q; }

    Extended ConvertToUnit(Extended value) const;
    Extended ConvertToBasic(Extended value) const;

    QString GetQuantityName() const { return FQuantityArray.GetQuantityName(FQuantity); }
    QString GetUnitName() const { return FQuantityArray.GetUnitName(FQuantity, FUnit); }
    Extended GetLowerBound() const { return FQuantityArray.GetLowerBound(FQuantity); }
    Extended GetUpperBound() const { return FQuantityArray.GetUpperBound(FQuantity); }
    int GetCount() const { return FQuantityArray.GetCount(FQuantity); }

    void UnitStrings(QStringList& strings, int mode) const
    {
        FQuantityArray.UnitStrings(FQuantity, strings, mode);
    }
    void UnitStringList(TUnitList& list, int mode) const
    {
        FQuantityArray.UnitStringList(FQuantity, list, mode);
    }
    void Top5Strings(QStringList& strings, int mode) const
    {
        FQuantityArray.Top5Strings(FQuantity, strings, mode);
    }
    void AddToTop5(int unit) const { FQuantityArray.AddToTop5(FQuantity, unit); }

private:
    int FUnit = 0;
    TQuantity FQuantity;
    TQuantityArray FQuantityArray;
};

// Value given in unit, converted to the basic unit of the quantity.
Extended GetSIValue(int unit, TQuantity q, Extended value);
// Basic value of the quantity converted to unit.
Extended GetUnitValue(int unit, TQuantity q, Extended value);
// Display-order comparison of two unit-list entries (negative, 0, positive).
int CompareIndexes(const TUnitListEntry& a, const TUnitListEntry& b);
// A unit caption as shown: "%s" becomes the exponent "^2", "%%" a percent sign.
QString FormatUnitName(const QString& name);
