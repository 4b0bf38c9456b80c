// The stroke position at any flow: the free point X takes the state of the installed characteristic at that
// flow, the fluid data of point 1, and the module recalculates; X's Kv and travel are the answer.

#include "controlvalve/MCM3ControlValves.h"

#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/process/TypUtils.h"
#include "fluids/SubstanceDecl.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>

namespace
{
constexpr int cKinematicViscosity = 1; // ViscosityType
// Nearness to the saturation line: about 0.32 % relative, of kelvin values for temperatures.
constexpr Extended cNearDigits = 2.5L;

// Null when the super module is of another class. The methods that call this then return without
// writing anything, and CalculateStrokePos leaves both of its results at NA.
TCustomSCM3ControlValves* DocumentOf(const TCustomMCM3ControlValves& m)
{
    return dynamic_cast<TCustomSCM3ControlValves*>(m.GetSuperCalcModule());
}

// A probe's writes reach point X and the main module: the other points keep their results.
template <class F> void InSetValues(TSuperCalcModule& doc, F&& change)
{
    // The bracket has to be closed on each way out. If the change throws, EndSetValues still runs
    // and a second exception from it is swallowed, so the caller sees the first one. The closing
    // call after the try block stands outside it, so an exception it raises itself does not close
    // the bracket twice.
    doc.BeginNarrowSetValues();
    try {
        change();
    } catch (...) {
        try {
            doc.EndSetValues();
        } catch (...) {
        }
        throw;
    }
    doc.EndSetValues();
}

bool Avail(const TCalcParameter* p) { return IsAvail(p->GetCalcValue()); }
Extended C(const TCalcParameter* p) { return p->GetCalcValue(); }
Extended V(const TCalcParameter* p) { return p->GetValue(); }

// phMixPhaseG counts with the liquid, so PutXOnSaturation looks for temperatures above the
// saturation line there and for temperatures below it on the vapour side.
bool IsLiquidSide(int phase) { return phase == phLiquid || phase == phMixPhaseG; }
} // namespace

// Gives a temperature just under t for either sign: 100 becomes 99.9, -50 becomes -50.05. The
// absolute step of 0.001 takes over close to zero, so 0 becomes -0.001 and -0.5 becomes -0.501.
Extended TCustomMCM3ControlValves::BelowSaturation(Extended t)
{
    // A fixed 0.1 % of the Celsius value moves nothing at 0 degC and goes the wrong way below it.
    if (t > 0) return 0.999L * t;
    return t - std::max(0.001L * std::abs(t), 0.001L);
}

bool TCustomMCM3ControlValves::EnteredAtOp1(const TCalcParameter* item) const
{
    return item && item->GetInputState() == isUser;
}

// An entry at point 1 counts whatever the number of valid points; point 2 needs more than one and
// point 3 more than two. With two valid points, a value typed in at point 3 is therefore ignored.
bool TCustomMCM3ControlValves::EnteredAtValidOp(const TCalcParameter* item, const TCalcParameter* item2,
                                                const TCalcParameter* item3) const
{
    const Extended valid = NoOfValidOps->GetValue();
    return EnteredAtOp1(item) || (EnteredAtOp1(item2) && valid > 1 && IsAvail(valid)) ||
           (EnteredAtOp1(item3) && valid > 2 && IsAvail(valid));
}

namespace
{
// Copies the document's temperatures and pressures for the x flow into point X. The document must
// already hold that flow, so CalculateStrokePos calls SetQmx first.
void WriteStateOfX(TCustomMCM3ControlValves& m, TCustomSCM3ControlValves& d)
{
    const int phase = m.Phase->GetSwitchStatus();
    const Extended tt = C(m.Tt);
    // Never below the triple point, never above the item's bound (an unknown temperature gives the bound).
    const auto limited = [&](const TCalcParameter* x, Extended tx) {
        // With both values known, a lower limit of 5 turns 2 into 5; a bound of 400 turns 450 into
        // 400.
        const Extended lowest = CorrectedT(tt);
        if (IsAvail(tt) && IsAvail(tx) && lowest > tx) return lowest;
        return std::min(tx, x->GetUpperBound());
    };
    // T1 of a phMixPhaseV point is not free: PutXOnSaturation sets it from the saturation
    // temperature afterwards.
    if (phase != phMixPhaseV) m.T1ApX->SetUserValue(limited(m.T1ApX, d.Gett1x()));
    // Where t2 can be calculated, the overruled mark is taken off and the curve's value goes in as
    // an input; otherwise the value is written as an overruling one.
    if (m.t2CanBeCalculated()) {
        m.t2ApX->SetOverruled(false);
        m.t2ApX->SetUserValue(limited(m.t2ApX, d.Gett2x()));
    } else {
        m.t2ApX->OverruleValue(limited(m.t2ApX, d.Gett2x()), false);
    }
    m.P1ApX->SetUserValue(d.GetP1x());
    m.p2ResApX->SetUserValue(d.GetPrx());
    // With resistors in use, only the pressure p2ResApX is given here and p2ApX is not written.
    if (!m.UseResistors->GetChecked()) m.p2ApX->SetUserValue(d.GetP2x());
}

// X holds the state at the new flow; a probe a rounding margin beyond the saturation line is put back on it.
// True when it wrote.
bool PutXOnSaturation(TCustomMCM3ControlValves& m, TCustomSCM3ControlValves& d)
{
    const int phase = m.Phase->GetSwitchStatus();
    if (phase == phMixPhaseV) {
        // T1 is set equal to the saturation temperature, or to the curve's limited value while
        // that temperature is unknown. Both ways write, hence the true in either case.
        if (Avail(m.Tv1ApX)) {
            m.T1ApX->SetOverruled(false);
            m.T1ApX->SetUserValue(C(m.Tv1ApX));
        } else {
            m.T1ApX->OverruleValue(std::min(d.Gett1x(), m.T1ApX->GetUpperBound()), false);
        }
        return true;
    }
    if (!Avail(m.Tv1ApX)) return false;
    // A two-phase outlet at or just above its saturation temperature is set slightly below it.
    // With t2v at 100 degC the margin is about 0.32 % of 373 K, or 1.2 K: 100.2 becomes 99.9,
    // while 110 is left alone.
    if (m.CalculatedPhase->GetSwitchStatus() == cpZweiPhasig) {
        if (Avail(m.t2vApX) && Avail(m.t2ApX) && V(m.t2ApX) >= V(m.t2vApX) &&
            EqualTemp(C(m.t2ApX), C(m.t2vApX), cNearDigits)) {
            m.t2ApX->OverruleValue(TCustomMCM3ControlValves::BelowSaturation(C(m.t2vApX)), true);
            return true;
        }
        return false;
    }
    bool moved = false;
    const auto nearT = [&](const TCalcParameter* t) { return EqualTemp(C(t), C(m.Tv1ApX), cNearDigits); };
    // Liquid beyond the line shows as T1 above Tv1 or as P1 below Pv1. Only a near miss is put
    // back: at Tv1 = 150 degC the margin is about 1.35 K, so 151 returns to 150 and 155 stays as
    // it is.
    if (IsLiquidSide(phase)) {
        if ((Avail(m.T1ApX) && V(m.T1ApX) > V(m.Tv1ApX) && nearT(m.T1ApX)) ||
            (Avail(m.P1ApX) && Avail(m.Pv1ApX) && V(m.P1ApX) < V(m.Pv1ApX) &&
             Equal(C(m.P1ApX), C(m.Pv1ApX), cNearDigits))) {
            m.SaturatedPhase->SetSwitchStatus(spLiquid);
            moved = true;
            // The pressure test alone can lead here with T1 still on the right side of the line;
            // then only the saturated phase is set and T1 keeps its value.
            if (V(m.Tv1ApX) < V(m.T1ApX)) m.T1ApX->SetUserValue(C(m.Tv1ApX));
        }
        if (Avail(m.t2ApX) && V(m.t2ApX) > V(m.Tv1ApX) && nearT(m.t2ApX)) {
            m.SaturatedPhase->SetSwitchStatus(spLiquid);
            moved = true;
            if (V(m.Tv1ApX) < V(m.t2ApX)) m.t2ApX->SetUserValue(C(m.Tv1ApX));
        }
    } else {
        // The mirror of the liquid case. The pressure test also asks for T1 below Tc, because no
        // saturation line exists above the critical temperature.
        if ((Avail(m.T1ApX) && V(m.T1ApX) < V(m.Tv1ApX) && nearT(m.T1ApX)) ||
            (Avail(m.P1ApX) && Avail(m.Pv1ApX) && Avail(m.Tc) && V(m.P1ApX) > V(m.Pv1ApX) &&
             V(m.T1ApX) < V(m.Tc) && Equal(C(m.P1ApX), C(m.Pv1ApX), cNearDigits))) {
            m.SaturatedPhase->SetSwitchStatus(spVapour);
            moved = true;
            if (V(m.Tv1ApX) > V(m.T1ApX)) m.T1ApX->SetUserValue(C(m.Tv1ApX));
        }
        if (Avail(m.t2ApX) && V(m.t2ApX) < V(m.Tv1ApX) && nearT(m.t2ApX)) {
            m.SaturatedPhase->SetSwitchStatus(spVapour);
            moved = true;
            if (V(m.Tv1ApX) > V(m.t2ApX)) m.t2ApX->SetUserValue(C(m.Tv1ApX));
        }
    }
    return moved;
}
} // namespace

// Takes the x flow already set in the document. The saturation test follows after the bracket has
// closed, since it compares X with the saturation values that belong to the newly written state.
void TCustomMCM3ControlValves::SetTandPforStrokePos(bool)
{
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d) return;
    InSetValues(*d, [&] { WriteStateOfX(*this, *d); });
    PutXOnSaturation(*this, *d);
}

void TCustomMCM3ControlValves::SetxFGforStrokePos(bool fillMissing)
{
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d) return;
    const bool calculable = xFGCanBeCalculated();
    if (calculable)
        xFGApX->SetOverruled(false);
    else
        xFGApX->IsNotLongerCalculated();
    const int phase = Phase->GetSwitchStatus();
    // A liquid has a value here only while X flashes. Together with the two mixed phases these are
    // the cases that keep xFG; otherwise it is overruled with NA.
    const bool flashes = phase == phLiquid && FlowStateApX->GetSwitchStatus() == fsFlashing;
    if (phase != phMixPhaseV && phase != phMixPhaseG && !flashes) {
        xFGApX->OverruleValue(NA, false);
        return;
    }
    // A calculable xFG is left to the calculation. An estimate replaces it only when fillMissing
    // is set and the calculation has left NA.
    if (calculable && !(fillMissing && C(xFGApX) == NA)) return;
    Extended value = d->GetxFGx();
    if (!IsAvail(value)) {
        value = NA;
        // The nearest point first: point 2 lies between point 1 and the smaller flows.
        const std::tuple<TCalcParameter*, TCalcParameter*, TCalcParameter*> points[] = {
            {xFGAp2, p2Ap2, t2Ap2}, {xFG, p2, t2}, {xFGAp3, p2Ap3, t2Ap3}};
        for (const auto& [x, p, t] : points) {
            if (!IsAvail(V(x)) || !(x->GetUtilized() || x->GetSetByProgram())) continue;
            // A value set by the program is taken over unchanged; another one is converted from
            // its own point's outlet pressure and temperature to those of X. If no point offers a
            // value, NA is written.
            value = x->GetSetByProgram() ? V(x) : ApproxXfg(V(p2ApX), V(t2ApX), V(x), V(p), V(t));
            break;
        }
    }
    xFGApX->OverruleValue(value, false);
}

// Needs X's pressures and temperatures to be written already, because the densities of point 1 are
// converted to them. Z1, kappa and the cf values are carried over from point 1 as they are,
// whereas the vapour pressures and the humidity come from the document.
void TCustomMCM3ControlValves::SetGasDataForStrokePos(bool fillMissing)
{
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d) return;
    const bool pvForced = EnteredAtValidOp(Pv1, Pv1Ap2, Pv1Ap3);
    SetApxValue(Pv1ApX, pvForced, d->GetPv1x(), fillMissing);
    SetApxValue(pv2ApX, pvForced, d->Getpv2x(), fillMissing);
    SetApxValue(PhiRelApX, EnteredAtValidOp(PhiRel, PhiRelAp2, PhiRelAp3), d->GetphiRelx(), fillMissing);
    // The relative humidity is scaled with the pressure ratio across the valve: 0.6 at 4 bar inlet
    // and 2 bar outlet gives 0.3. It reads PhiRelApX after that item has been set, and one missing
    // value makes the result NA.
    const Extended phi2 = AreAvail(C(PhiRelApX), C(p2ApX), C(P1ApX)) ? C(PhiRelApX) * C(p2ApX) / C(P1ApX) : NA;
    PhiRel2ApX->OverruleValue(phi2, true);
    SetApxValue(Z1ApX, EnteredAtOp1(Z1), V(Z1), fillMissing);
    SetApxValue(Kappa1ApX, EnteredAtOp1(Kappa1), V(Kappa1), fillMissing);
    SetApxValue(Rho1ApX, EnteredAtOp1(Rho1), ApproxDensityOfGas(V(P1ApX), V(T1ApX), V(Rho1), V(P1), V(T1)),
                fillMissing);
    SetApxValue(rho2ApX, EnteredAtOp1(rho2), ApproxDensityOfGas(V(p2ApX), V(t2ApX), V(rho2), V(p2), V(t2)),
                fillMissing);
    SetApxValue(rho2StarApX, EnteredAtOp1(rho2Star),
                ApproxDensityOfGas(V(p2ApX), V(t2ApX), V(rho2Star), V(p2), V(t2)), fillMissing);
    SetApxValue(cf2ApX, EnteredAtOp1(cf2), V(cf2), fillMissing);
    SetApxValue(cf2StarApX, EnteredAtOp1(cf2Star), V(cf2Star), fillMissing);
    SetApxValue(kappa2StarApX, EnteredAtOp1(kappa2Star), V(kappa2Star), fillMissing);
}

void TCustomMCM3ControlValves::SetLiquidDataForStrokePos(bool fillMissing)
{
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d) return;
    const bool pvForced = EnteredAtValidOp(Pv1, Pv1Ap2, Pv1Ap3);
    SetApxValue(Pv1ApX, pvForced, d->GetPv1x(), fillMissing);
    SetApxValue(pv2ApX, pvForced, d->Getpv2x(), fillMissing);
    // The outlet data depend on this flow state, so they hold only as long as the recalculation
    // keeps it. CalculateStrokePos compares the state before and after for that reason.
    const bool flashing = FlowStateApX->GetSwitchStatus() == fsFlashing;
    SetApxValue(Rho1ApX, EnteredAtOp1(Rho1), V(Rho1), fillMissing);
    SetApxValue(rho2ApX, EnteredAtOp1(rho2) && !flashing, V(Rho1), fillMissing);
    // Behind a flashing valve the outlet holds vapour: the gas estimate, not the inlet's liquid density.
    SetApxValue(rho2StarApX, EnteredAtOp1(rho2Star),
                flashing ? ApproxDensityOfGas(V(p2ApX), V(t2ApX), V(rho2Star), V(p2), V(t2)) : V(Rho1),
                fillMissing);
    SetApxValue(cf2ApX, EnteredAtOp1(cf2), V(cf2), fillMissing);
    SetApxValue(cf2StarApX, EnteredAtOp1(cf2Star), V(cf2Star), fillMissing);
    SetApxValue(kappa2StarApX, EnteredAtOp1(kappa2Star), V(kappa2Star), fillMissing);
}

void TCustomMCM3ControlValves::SetTwoPhaseDataForStrokePos(bool fillMissing)
{
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d) return;
    const bool pvForced = EnteredAtValidOp(Pv1, Pv1Ap2, Pv1Ap3);
    SetApxValue(Pv1ApX, pvForced, d->GetPv1x(), fillMissing);
    SetApxValue(pv2ApX, pvForced, d->Getpv2x(), fillMissing);
}

void TCustomMCM3ControlValves::SetDataForStrokePos(bool fillMissing)
{
    if (ViscosityType->GetSwitchStatus() == cKinematicViscosity)
        SetApxValue(Ny1ApX, EnteredAtOp1(Ny1), V(Ny1), fillMissing);
    else
        SetApxValue(Eta1ApX, EnteredAtOp1(Eta1), V(Eta1), fillMissing);
}

// Probes one flow: the curve state goes to X, the saturation correction follows, then the fluid
// data, and finally the gaps are filled before Kv and travel are read. Both results start as NA
// and stay so when no characteristic is possible or optimization is off.
void TCustomMCM3ControlValves::CalculateStrokePos(Extended qm, Extended& kv, Extended& h)
{
    kv = NA;
    h = NA;
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d) return;
    d->BeginUpdate();
    try {
        if (Optimization->GetChecked() && d->GetCharIsPossible()) {
            ++fStrokePosProbes;
            // The characteristic at the new flow first: X's temperatures and pressures come from it.
            d->SetQmx(qm);
            const int phase = Phase->GetSwitchStatus();
            const auto phaseData = [&](bool fillMissing) {
                // The comparison relies on the order of the phase constants: those after phGasOp
                // are treated as two-phase.
                if (phase == phLiquid)
                    SetLiquidDataForStrokePos(fillMissing);
                else if (phase <= phGasOp)
                    SetGasDataForStrokePos(fillMissing);
                else
                    SetTwoPhaseDataForStrokePos(fillMissing);
            };
            const auto fluidData = [&] {
                SetxFGforStrokePos(false);
                phaseData(false);
                SetDataForStrokePos(false);
            };
            // A liquid's data of X follow from point 1 and X's flow state alone: written with the flow and the
            // state of X, one recalculation serves all, unless the flow state it assumed did not stay.
            const bool together = phase == phLiquid;
            // Must be read before X is written, as it is the state the liquid data are about to
            // assume.
            const int flowState = FlowStateApX->GetSwitchStatus();
            InSetValues(*d, [&] {
                QmApX->SetValue(qm);
                WriteStateOfX(*this, *d);
                if (together) fluidData();
            });
            const bool moved = PutXOnSaturation(*this, *d);
            // The data are written a second time if saturation moved X or the flow state changed,
            // because the first set was made for a different state. The other phases get their
            // first set here, after X has its final temperatures.
            if (!together || moved || FlowStateApX->GetSwitchStatus() != flowState) InSetValues(*d, fluidData);
            // What the recalculation left empty is filled from point 1.
            phaseData(true);
            SetDataForStrokePos(true);
            kv = C(kvApX);
            h = C(hApX);
        }
    } catch (...) {
        // Each BeginUpdate needs its EndUpdate, also when the calculation throws.
        d->EndUpdate(false);
        throw;
    }
    d->EndUpdate(false);
}
