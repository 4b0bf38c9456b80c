// The flow range of the chosen valve on the installed characteristic: the flows at full and at the smallest
// controllable opening, found by stroke-position probes (bracketing, then bisection), and message 945 when
// point 1 lies too close to full travel or the valve has too little authority.

#include "controlvalve/MCM3ControlValves.h"

#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valves/ValveDescription.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/process/TypUtils.h"

#include <algorithm>

namespace
{
// Upward steps of the minimum search: twice the steps of QMax / 200 that reach QMax.
constexpr int cMaxQMinSteps = 400;

TCustomSCM3ControlValves* DocumentOf(const TCustomMCM3ControlValves& m)
{
    return dynamic_cast<TCustomSCM3ControlValves*>(m.GetSuperCalcModule());
}

// The liquid and the vapour part of a two-phase document are documents inside a control-valve document;
// their flow range is the outer document's.
bool IsPartOfAnotherDocument(const TCustomSCM3ControlValves* d)
{
    return d && dynamic_cast<TCustomSCM3ControlValves*>(d->GetOwner()) != nullptr;
}

Extended C(const TCalcParameter* p) { return p->GetCalcValue(); }
Extended V(const TCalcParameter* p) { return p->GetValue(); }
} // namespace

bool TCustomMCM3ControlValves::IsBetterHit(const TFlowHit& best, Extended q, Extended kv, Extended h,
                                           Extended kvsValue)
{
    return AreAvail(kv, h) && q > best.Q && kv > best.Kv && h > best.H &&
           (kv <= kvsValue || Equal(kv, kvsValue, cDigits())) && (h <= 100 || Equal(h, 100, cDigits()));
}

bool TCustomMCM3ControlValves::FlowRangePossible()
{
    const Extended valid = NoOfValidOps->GetValue();
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    return d && IsAvail(valid) && valid > 0 && Optimization->GetChecked() && d->GetCharIsPossible();
}

void TCustomMCM3ControlValves::CalculateQMax(bool refreshOnEnd)
{
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d || IsPartOfAnotherDocument(d) || !FlowRangePossible()) return;
    BeginUpdate();
    try {
        d->SetApxParametersUsed(true);
        Extended result = NA;
        try {
            const Extended kvsValue = C(kvs);
            const Extended qm = V(Qm);
            Extended q = qm;
            Extended kvP = NA;
            Extended hP = NA;
            TFlowHit best;
            const auto checkHit = [&](Extended trial) {
                CalculateStrokePos(trial, kvP, hP);
                if (IsBetterHit(best, trial, kvP, hP, kvsValue)) best = {trial, kvP, hP};
            };
            Extended qHigh = IsAvail(V(ax)) ? qm * V(ax) * 0.99999999L : qm * 1000;
            Extended qLow = IsAvail(V(a1)) && V(a1) > 0.001L ? qm * V(a1) / 0.99999999L : qm / 1000;
            checkHit(q);
            if (IsAvail(kvP)) q = q * Quot(kvsValue, kvP) * 0.25L;
            if (q > qHigh) q = qHigh;
            checkHit(q);
            const Extended kvLimit = std::min(kvsValue, V(KvRed));
            bool failed = false;
            if (kvP < kvLimit) {
                while (kvP < kvLimit && q < qHigh) {
                    q = std::min(2 * q, qHigh);
                    checkHit(q);
                    if (!IsAvail(kvP)) {
                        // No answer up there: the bound comes down and the search goes on below it.
                        qHigh *= 0.95L;
                        q = qHigh / 2;
                        kvP = kvLimit / 2;
                    }
                }
            } else {
                while (kvP >= kvLimit && q > qLow) {
                    q = std::max(q / 2, qLow);
                    checkHit(q);
                    if (!IsAvail(kvP)) {
                        qLow /= 0.95L;
                        if (qLow > qHigh) {
                            failed = true;
                            break;
                        }
                        q = 2 * qLow;
                        kvP = 2 * kvLimit;
                    }
                }
                q = 2 * q;
            }
            if (failed)
                result = qm;
            else if (best.Q > 0)
                LookForH100(result, best.Q, q);
            else
                LookForH100(result, q / 2, q);
        } catch (...) {
            result = NA;
        }
        QMax->SetValue(result);
        d->SetQmx(result);
        vDyn->SetValue(d->GetVdynXValue());
        d->SetQmx(V(Qm));
        VdynX->SetValue(d->GetVdynXValue());
    } catch (...) {
        try {
            d->SetApxParametersUsed(false);
            CheckQMax();
        } catch (...) {
        }
        EndUpdate(refreshOnEnd);
        throw;
    }
    try {
        d->SetApxParametersUsed(false);
        CheckQMax();
    } catch (...) {
        EndUpdate(refreshOnEnd);
        throw;
    }
    EndUpdate(refreshOnEnd);
}

void TCustomMCM3ControlValves::LookForH100(Extended& result, Extended qA, Extended qB)
{
    if (Equal(qA, qB, 4)) {
        result = qA;
        return;
    }
    const Extended qM = (qA + qB) / 2;
    Extended kvM = NA;
    Extended hM = NA;
    CalculateStrokePos(qM, kvM, hM);
    const Extended kvsValue = V(kvs);
    if (Equal(kvM, kvsValue, 3) && IsAvail(hM)) {
        result = qM;
        return;
    }
    if (!IsAvail(hM) || !IsAvail(kvM) || kvM > kvsValue)
        LookForH100(result, qA, qM);
    else
        LookForH100(result, qM, qB);
}

void TCustomMCM3ControlValves::CheckQMax()
{
    if (IsPartOfAnotherDocument(DocumentOf(*this))) return;
    RemoveMessagesOf({vDyn, RecommendedCharacteristic}, false, -1);
    const bool weakAuthority = FlowRangePossible() && IsAvail(C(VdynX)) && C(VdynX) < 0.23L;
    const bool nearFullTravel = AreAvail(C(QMax), C(Qm)) && 0.9L * C(QMax) < C(Qm);
    if (weakAuthority || nearFullTravel) CreateMessage(945, {vDyn, vDyn}, {});
}

Extended TCustomMCM3ControlValves::GetMinQAp() const
{
    const Extended valid = NoOfValidOps->GetValue();
    const int n = IsAvail(valid) ? int(valid) : 0;
    Extended result = NA;
    if (n > 0) result = IsAvail(V(h)) && V(h) > 0 ? V(Qm) : V(QMax);
    if (n > 1 && IsAvail(V(hAp2)) && V(hAp2) > 0 && IsAvail(V(QmAp2)) && V(QmAp2) < result) result = V(QmAp2);
    if (n > 2 && IsAvail(V(hAp3)) && V(hAp3) > 0 && IsAvail(V(QmAp3)) && V(QmAp3) < result) result = V(QmAp3);
    return result;
}

Extended TCustomMCM3ControlValves::GetMinKv()
{
    const Extended kvsValue = C(kvs);
    if (!IsAvail(kvsValue)) return NA;
    try {
        Extended ratio = 0.004L;
        const auto* valve = dynamic_cast<const tValveDescription*>(&ValveType->GetValveDescription());
        const bool found = valve && valve->ValveFound();
        if (found && IsAvail(valve->phi0()) && valve->phi0() > 0 && valve->phi0() < 50) {
            ratio = valve->phi0() / 100;
        } else if (found && valve->GetCurveValid(vmCharacteristic)) {
            bool outside = false;
            const Extended lowest = valve->GetValveFunction(vmCharacteristic).Tmin();
            const Extended v = valve->GetCurveValue(vmCharacteristic, outside, lowest);
            ratio = IsAvail(v) ? std::max<Extended>(v, 0) : NA;
        } else if (IsAvail(C(Phi0)) && Phi0->GetUtilized()) {
            ratio = C(Phi0) / 100;
        }
        return IsAvail(ratio) ? kvsValue * ratio : NA;
    } catch (...) {
        return kvsValue * 0.004L;
    }
}

void TCustomMCM3ControlValves::CalculateQMin()
{
    TCustomSCM3ControlValves* d = DocumentOf(*this);
    if (!d) return;
    BeginUpdate();
    try {
        d->SetApxParametersUsed(true);
        if (FlowRangePossible() && IsAvail(C(QMax))) {
            Extended result = NA;
            try {
                const Extended minKv = GetMinKv();
                const Extended qmax = V(QMax);
                Extended qLow = IsAvail(V(a1)) ? std::max(C(a1) * C(Qm), 1e-20L) : 1e-20L;
                const Extended step = qmax / 200;
                Extended q = GetMinQAp();
                Extended kvP = NA;
                Extended hP = NA;
                CalculateStrokePos(q, kvP, hP);
                bool failed = false;
                if (kvP > minKv) {
                    while (kvP > minKv && hP > 0 && q > qLow) {
                        q = q / 2;
                        CalculateStrokePos(q, kvP, hP);
                        if (!IsAvail(kvP)) {
                            if (qmax < qLow) {
                                failed = true;
                                break;
                            }
                            qLow += qmax / 333;
                            q = 2 * qLow;
                            kvP = 2 * minKv;
                        }
                    }
                } else {
                    // The stepping ends when the Kv reaches the smallest one; a valve that never gets there
                    // (a minimum above what it passes at full travel) is given up like a failed search.
                    int steps = 0;
                    while (kvP < minKv && IsAvail(hP)) {
                        if (++steps > cMaxQMinSteps) {
                            failed = true;
                            break;
                        }
                        q += step;
                        CalculateStrokePos(q, kvP, hP);
                    }
                    q = q / 2;
                }
                if (failed)
                    result = GetMinQAp();
                else
                    LookForH0(result, q, 2 * q);
            } catch (...) {
                result = NA;
            }
            QMin->SetValue(IsAvail(result) ? 0.999L * result : NA);
        }
    } catch (...) {
        try {
            d->SetApxParametersUsed(false);
        } catch (...) {
        }
        EndUpdate(false);
        throw;
    }
    try {
        d->SetApxParametersUsed(false);
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(false);
}

void TCustomMCM3ControlValves::LookForH0(Extended& result, Extended qA, Extended qB)
{
    if (Equal(qA, qB, 4)) {
        result = qA;
        return;
    }
    const Extended qM = (qA + qB) / 2;
    Extended kvM = NA;
    Extended hM = NA;
    CalculateStrokePos(qM, kvM, hM);
    const Extended minKv = GetMinKv();
    if (Equal(kvM, minKv, 3)) {
        result = qM;
        return;
    }
    if (!IsAvail(kvM) || kvM < minKv)
        LookForH0(result, qM, qB);
    else
        LookForH0(result, qA, qM);
}
