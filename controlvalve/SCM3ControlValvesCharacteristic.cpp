// The installed characteristic of the control-valve document read at any flow, and the main module's probe and
// flow range offered to windows and charts.

#include "controlvalve/SCM3ControlValves.h"

#include "calc/items/CalcSwitch.h"
#include "physics/CMCharacteristics.h"

void TCustomSCM3ControlValves::SetQmx(Extended q) { fCMChar->SetQmx(q); }

Extended TCustomSCM3ControlValves::GetVdynXValue() const { return fCMChar->vDynX; }
Extended TCustomSCM3ControlValves::GetP1x() const { return fCMChar->p1x; }
Extended TCustomSCM3ControlValves::GetP2x() const { return fCMChar->p2x; }
Extended TCustomSCM3ControlValves::GetPrx() const { return fCMChar->prx; }
Extended TCustomSCM3ControlValves::GetPv1x() const { return fCMChar->pv1x; }
Extended TCustomSCM3ControlValves::Getpv2x() const { return fCMChar->pv2x; }
Extended TCustomSCM3ControlValves::GetphiRelx() const { return fCMChar->phiRelx; }
Extended TCustomSCM3ControlValves::GetxFGx() const { return fCMChar->xFGx; }
Extended TCustomSCM3ControlValves::GetxFG1x() const { return fCMChar->xFG1x; }
Extended TCustomSCM3ControlValves::GetxFG2Lx() const { return fCMChar->xFG2Lx; }
Extended TCustomSCM3ControlValves::Gett1x() const { return fCMChar->t1x; }
Extended TCustomSCM3ControlValves::Gett2x() const { return fCMChar->t2x; }

void TCustomSCM3ControlValves::CalculateStrokePos(Extended qm, Extended& kv, Extended& h)
{
    fMCMControlValves1->CalculateStrokePos(qm, kv, h);
}

namespace
{
// Holds the main module's FixedResistor on for a flow-range search and gives it back its state after,
// whatever the search raised.
template <class F> void WithFixedResistor(TCustomMCM3ControlValves& m, F&& search)
{
    const bool was = m.FixedResistor->GetChecked();
    try {
        m.FixedResistor->SetChecked(true);
        search();
    } catch (...) {
        m.FixedResistor->SetChecked(was);
        throw;
    }
    m.FixedResistor->SetChecked(was);
}
} // namespace

void TCustomSCM3ControlValves::CalculateQMax(bool refreshOnEnd)
{
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    const bool searched = m.FlowRangePossible();
    WithFixedResistor(m, [&] { m.CalculateQMax(refreshOnEnd); });
    // The switch given back calculates the module again, and that clears the messages the search's check left:
    // they are judged again on the flow range found.
    if (!searched) return;
    m.BeginUpdate();
    try {
        m.CheckQMax();
    } catch (...) {
        m.EndUpdate(refreshOnEnd);
        throw;
    }
    m.EndUpdate(refreshOnEnd);
}

void TCustomSCM3ControlValves::CalculateQmin(bool)
{
    WithFixedResistor(*fMCMControlValves1, [&] { fMCMControlValves1->CalculateQMin(); });
}

bool TCustomSCM3ControlValves::GetCharIsPossible()
{
    // With Optimization on, the calculation's own check has answered already.
    if (!fMCMControlValves1->Optimization->GetChecked()) fMCMControlValves1->CheckIfCharIsPossible();
    return fMCMControlValves1->CharIsPossible() && fCMChar->fOptimizationPosible;
}

Extended TCustomSCM3ControlValves::GetMinKv() { return fMCMControlValves1->GetMinKv(); }

bool TCustomSCM3ControlValves::GetxFGCanBeCalculated() const
{
    return fMCMControlValves1->xFGCanBeCalculated();
}

bool TCustomSCM3ControlValves::GetxFG2LCanBeCalculated() const
{
    return fMCMControlValves1->xFG2LCanBeCalculated();
}
