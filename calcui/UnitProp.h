#pragma once

#include "foundation/units/uCalcUnitTable.h"

#include <array>
#include <functional>
#include <vector>

// The window's table of display unit and significant digits per quantity. Changes of one kind are
// bracketed: the before event fires on entering the outermost bracket, the after event on leaving it.
class TUnitProp
{
public:
    using TNotify = std::function<void(TUnitProp*)>;

    TUnitProp() { Init(); }

    // Every unit 0, every digit count 5, both brackets closed.
    void Init();

    // A quantity outside the table reads 0 units and 5 digits and is not written.
    int GetBasicUnit(TQuantity q) const;
    void SetBasicUnit(TQuantity q, int unit);
    int GetSignificantDigits(TQuantity q) const;
    void SetSignificantDigits(TQuantity q, int digits);

    void BeforeUnitChange();
    void AfterUnitChange();
    void BeforeSigniChange();
    void AfterSigniChange();

    void CopyUnitsFrom(const TUnitProp& other);
    void CopySigniFrom(const TUnitProp& other);

    // The stored lists of 75 integers in quantity order. A list that ends early gives the entry where it ends
    // the default (0 units, 5 digits) and leaves the entries after it as they were.
    void ReadBasicUnits(const std::vector<int>& values);
    void ReadSignificantDigits(const std::vector<int>& values);
    std::vector<int> BasicUnits() const { return {FBasicUnit.begin(), FBasicUnit.end()}; }
    std::vector<int> SignificantDigitList() const { return {FSignificantDigits.begin(), FSignificantDigits.end()}; }

    TNotify COMOnBeforeUnitChange;
    TNotify COMOnAfterUnitChange;
    TNotify COMOnBeforeSigniChange;
    TNotify COMOnAfterSigniChange;

    static constexpr int cDefaultUnit = 0;
    static constexpr int cDefaultDigits = 5;

private:
    std::array<int, cQuantityCount> FBasicUnit{};
    std::array<int, cQuantityCount> FSignificantDigits{};
    int FUnitChangeCounter = 0;
    int FSigniChangeCounter = 0;
};
