#include "foundation/units/URecentUnits.h"

#include "foundation/settings/uRegisterOptions.h"
#include "foundation/units/CalcUnit.h"

#include <array>

namespace {

const QString cSection = QStringLiteral("RecentUnits");

QString ValueName(int q)
{
    return QStringLiteral("Quantity") + QString::number(q);
}

} // namespace

void TMxUnitOptions::SaveToReg()
{
    if (FLoading) return;
    FPending = false;
    const TQuantityArray quantities;
    try {
        TRegBatch batch;
        for (int q = 0; q < cQuantityCount; ++q)
            RegWriteStr(cSection, ValueName(q), quantities.GetTop5(static_cast<TQuantity>(q)));
        batch.Commit();
    } catch (const ERegistryError&) {
        // A recent-unit list is a convenience: an unwritable store must not
        // stop the pick of a unit.
    }
}

void TMxUnitOptions::Changed()
{
    if (FLoading) return;
    if (FHolds > 0)
        FPending = true;
    else
        SaveToReg();
}

void TMxUnitOptions::SavePending()
{
    if (FPending) SaveToReg();
}

void TMxUnitOptions::LoadFromReg()
{
    FLoading = true;
    const TQuantityArray quantities;
    const QString empty = QStringLiteral("-1,").repeated(9);
    {
        TRegBatch batch;
        for (int q = 0; q < cQuantityCount; ++q) {
            const auto quantity = static_cast<TQuantity>(q);
            if (!quantities.SetTop5(quantity, RegReadStr(cSection, ValueName(q), empty))) {
                const std::array<int, 1> emptySlot{-1};
                quantities.SetTop5(quantity, emptySlot);
            }
        }
    }
    FLoading = false;
}

TMxUnitOptions& MxUnitOptions()
{
    static TMxUnitOptions instance;
    // Set before loading: the load replays the lists through AddToTop5,
    // which comes back here.
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        instance.LoadFromReg();
    }
    return instance;
}
