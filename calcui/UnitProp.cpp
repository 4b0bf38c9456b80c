#include "calcui/UnitProp.h"

namespace {

bool InTable(TQuantity q) { return q >= 0 && q < cQuantityCount; }

void ReadList(std::array<int, cQuantityCount>& table, const std::vector<int>& values, int fallback)
{
    for (int i = 0; i < cQuantityCount; ++i) {
        if (i >= static_cast<int>(values.size())) {
            table[i] = fallback;
            return;
        }
        table[i] = values[i];
    }
}

} // namespace

void TUnitProp::Init()
{
    FUnitChangeCounter = 0;
    FSigniChangeCounter = 0;
    FBasicUnit.fill(cDefaultUnit);
    FSignificantDigits.fill(cDefaultDigits);
}

int TUnitProp::GetBasicUnit(TQuantity q) const { return InTable(q) ? FBasicUnit[q] : cDefaultUnit; }

void TUnitProp::SetBasicUnit(TQuantity q, int unit)
{
    if (!InTable(q)) return;
    BeforeUnitChange();
    FBasicUnit[q] = unit;
    AfterUnitChange();
}

int TUnitProp::GetSignificantDigits(TQuantity q) const
{
    return InTable(q) ? FSignificantDigits[q] : cDefaultDigits;
}

void TUnitProp::SetSignificantDigits(TQuantity q, int digits)
{
    if (!InTable(q)) return;
    BeforeSigniChange();
    FSignificantDigits[q] = digits;
    AfterSigniChange();
}

void TUnitProp::BeforeUnitChange()
{
    if (FUnitChangeCounter == 0 && COMOnBeforeUnitChange) COMOnBeforeUnitChange(this);
    ++FUnitChangeCounter;
}

void TUnitProp::AfterUnitChange()
{
    --FUnitChangeCounter;
    if (FUnitChangeCounter == 0 && COMOnAfterUnitChange) COMOnAfterUnitChange(this);
}

void TUnitProp::BeforeSigniChange()
{
    if (FSigniChangeCounter == 0 && COMOnBeforeSigniChange) COMOnBeforeSigniChange(this);
    ++FSigniChangeCounter;
}

void TUnitProp::AfterSigniChange()
{
    --FSigniChangeCounter;
    if (FSigniChangeCounter == 0 && COMOnAfterSigniChange) COMOnAfterSigniChange(this);
}

void TUnitProp::CopyUnitsFrom(const TUnitProp& other)
{
    BeforeUnitChange();
    FBasicUnit = other.FBasicUnit;
    AfterUnitChange();
}

void TUnitProp::CopySigniFrom(const TUnitProp& other)
{
    BeforeSigniChange();
    FSignificantDigits = other.FSignificantDigits;
    AfterSigniChange();
}

void TUnitProp::ReadBasicUnits(const std::vector<int>& values)
{
    BeforeUnitChange();
    ReadList(FBasicUnit, values, cDefaultUnit);
    AfterUnitChange();
}

void TUnitProp::ReadSignificantDigits(const std::vector<int>& values)
{
    BeforeSigniChange();
    ReadList(FSignificantDigits, values, cDefaultDigits);
    AfterSigniChange();
}
