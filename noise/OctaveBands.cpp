#include "noise/OctaveBands.h"

#include "foundation/numbers/CalcSet.h"
#include "foundation/numbers/MathUtil.h"
#include "flowbasics/UBasicCalculation.h"

#include <cmath>

tSpectrum::tSpectrum(TCalcSet& CalcSet, int IndexNo) : fCalcSet(CalcSet), fCalcSetIndexNo(IndexNo) {}

void tSpectrum::Clear()
{
    fValues.fill(NA);
    fSumOk = false;
}

Extended tSpectrum::GetValues(teHertz Index) const
{
    return fValues[static_cast<std::size_t>(Index)];
}

void tSpectrum::SetValues(teHertz Index, Extended Value)
{
    Extended& band = fValues[static_cast<std::size_t>(Index)];
    if (band == Value)
        return;
    fSumOk = false;
    band = Value;
    fCalcSet.HasChanged(fCalcSetIndexNo);
}

void tSpectrum::Assign(const tOctaveTable& Levels)
{
    bool changed = false;
    for (std::size_t i = 0; i < fValues.size(); ++i)
        if (fValues[i] != Levels[i]) {
            fValues[i] = Levels[i];
            changed = true;
        }
    if (!changed)
        return;
    fSumOk = false;
    fCalcSet.HasChanged(fCalcSetIndexNo);
}

Extended tSpectrum::GetSum() const
{
    if (fSumOk)
        return fSum;
    fSumOk = true;
    tOctaveTable levels;
    for (teHertz band : cOctaveBands) {
        const Extended level = GetValues(band);
        // A band left at 0 was never computed.
        if (IsNA(level) || level == 0) {
            fSum = NA;
            return fSum;
        }
        levels[static_cast<std::size_t>(band)] = level;
    }
    fSum = SumNoise(levels);
    return fSum;
}

bool tSpectrum::HasSum() const
{
    if (fSumOk)
        return IsAvail(fSum);
    for (teHertz band : cOctaveBands) {
        const Extended level = GetValues(band);
        if (IsNA(level) || level == 0)
            return false;
        // Within this the band powers neither overflow nor vanish, so the sum is a number.
        if (!(std::fabs(level) < 3000))
            return IsAvail(GetSum());
    }
    return true;
}

Extended tShortSpectrum::GetValues(teHertz Index) const
{
    return Index == hz8000 ? 0 : tSpectrum::GetValues(Index);
}

void tShortSpectrum::SetValues(teHertz Index, Extended Value)
{
    if (Index != hz8000)
        tSpectrum::SetValues(Index, Value);
}
