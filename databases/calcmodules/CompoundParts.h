#pragma once

#include "calc/modules/CalcComponent.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/sources/CalcSource.h"

#include <QString>

// Names a component after its base name, or the base name followed by 1, 2, ..., whichever is first free
// among the components of the owner and of every owner above it (names compare without regard to case).
void NickName(const QString& baseName, TCalcComponent& component, const TCalcComponent& owner);

// The five events that a compound module republishes from its calc source.
struct TCompoundEvents
{
    TNotifyEvent OnAfterCalculate;
    tCalcChangeEvent OnAfterDataChange;
    TNotifyEvent OnBeforeCalculate;
    tCalcChangeEvent OnBeforeDataChange;
    TNotifyEvent OnUpdateData;
};

// Lets the source's events call the compound module's own, with the compound module as sender.
void ForwardSourceEvents(TCalcSource& source, TCompoundCalcModule& compound, const TCompoundEvents& events);
