// The stroke position at any flow: the free point X fed from the installed characteristic and recalculated.

#include "controlvalve/MCM3ControlValves.h"

#include "foundation/process/TypUtils.h"

void TCustomMCM3ControlValves::SetTandPforStrokePos(bool) {}
void TCustomMCM3ControlValves::SetxFGforStrokePos(bool) {}
void TCustomMCM3ControlValves::SetGasDataForStrokePos(bool) {}
void TCustomMCM3ControlValves::SetTwoPhaseDataForStrokePos(bool) {}
void TCustomMCM3ControlValves::SetLiquidDataForStrokePos(bool) {}
void TCustomMCM3ControlValves::SetDataForStrokePos(bool) {}

bool TCustomMCM3ControlValves::EnteredAtOp1(const TCalcParameter* item) const
{
    return item && item->GetInputState() == isUser;
}

bool TCustomMCM3ControlValves::EnteredAtValidOp(const TCalcParameter* item, const TCalcParameter*,
                                                const TCalcParameter*) const
{
    return EnteredAtOp1(item);
}

void TCustomMCM3ControlValves::CalculateStrokePos(Extended, Extended& kv, Extended& h)
{
    kv = NA;
    h = NA;
    ++fStrokePosProbes;
}
