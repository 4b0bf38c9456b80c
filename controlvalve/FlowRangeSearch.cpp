/*
 * Finds the largest and smallest flow of a valve by trial. SearchQMax and SearchQMin first bracket
 * the answer by doubling, halving or stepping the flow, then hand the bracket to LookForH100 or
 * LookForH0, which bisect it. Nothing is kept between calls: a trial goes through the probe, which
 * leaves Kv and travel in the caller's variables, NA without an answer.
 */
#include "controlvalve/FlowRangeSearch.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/process/TypUtils.h"

#include <algorithm>

namespace
{
// A bisection halves its interval; far fewer halvings reach 4 digits from any sound interval, so more mean
// the ends were no numbers.
constexpr int cMaxHalvings = 200;
} // namespace

bool IsBetterFlowHit(const TFlowHit& best, Extended q, Extended kv, Extended h, Extended kvs)
{
    // Flow, Kv and travel must all grow together, so a larger flow with a smaller travel is no
    // better hit.
    return AreAvail(kv, h) && q > best.Q && kv > best.Kv && h > best.H && (kv <= kvs || Equal(kv, kvs, cDigits())) &&
           (h <= 100 || Equal(h, 100, cDigits()));
}

Extended SearchQMax(const TQMaxSearch& s, const TStrokeProbe& probe)
{
    Extended q = s.Qm;
    Extended kv = NA;
    Extended h = NA;
    TFlowHit best;
    const auto checkHit = [&](Extended trial) {
        probe(trial, kv, h);
        if (IsBetterFlowHit(best, trial, kv, h, s.Kvs)) best = {trial, kv, h};
    };
    // The bounds lie a hair inside the characteristic's own: Qm 10 with Ax 1.5 searches to just
    // under 15, with A1 0.2 down to just above 2.
    Extended qHigh = IsAvail(s.Ax) ? s.Qm * s.Ax * 0.99999999L : s.Qm * 1000;
    Extended qLow = IsAvail(s.A1) && s.A1 > 0.001L ? s.Qm * s.A1 / 0.99999999L : s.Qm / 1000;
    checkHit(q);
    // A quarter of the flow that would reach kvs if Kv grew in proportion: Qm 100, Kv 10 and kvs
    // 80 give 200.
    if (IsAvail(kv)) q = q * Quot(s.Kvs, kv) * 0.25L;
    if (q > qHigh) q = qHigh;
    checkHit(q);
    const Extended kvLimit = std::min(s.Kvs, s.KvRed);
    if (kv < kvLimit) {
        while (kv < kvLimit && q < qHigh) {
            q = std::min(2 * q, qHigh);
            checkHit(q);
            if (!IsAvail(kv)) {
                // No answer up there: the bound comes down and the search goes on below it.
                qHigh *= 0.95L;
                // Half the new bound, so the next doubling probes the bound itself: 1000 becomes
                // 950, q 475, the next trial 950.
                q = qHigh / 2;
                // Any value below the limit keeps the loop running.
                kv = kvLimit / 2;
            }
        }
    } else {
        while (kv >= kvLimit && q > qLow) {
            q = std::max(q / 2, qLow);
            checkHit(q);
            if (!IsAvail(kv)) {
                qLow /= 0.95L;
                if (qLow > qHigh) return s.Qm;
                q = 2 * qLow;
                kv = 2 * kvLimit;
            }
        }
        // The last halving undershot the limit, so twice that flow is the upper end.
        q = 2 * q;
    }
    return LookForH100(probe, s.Kvs, best.Q > 0 ? best.Q : q / 2, q);
}

Extended LookForH100(const TStrokeProbe& probe, Extended kvs, Extended qA, Extended qB)
{
    for (int i = 0; i < cMaxHalvings; ++i) {
        if (Equal(qA, qB, 4)) return qA;
        const Extended qM = (qA + qB) / 2;
        Extended kv = NA;
        Extended h = NA;
        probe(qM, kv, h);
        if (Equal(kv, kvs, 3) && IsAvail(h)) return qM;
        // An unanswered probe counts as too much flow here; LookForH0 treats it as too little.
        if (!IsAvail(h) || !IsAvail(kv) || kv > kvs)
            qB = qM;
        else
            qA = qM;
    }
    return qA;
}

Extended SearchQMin(const TQMinSearch& s, const TStrokeProbe& probe)
{
    Extended qLow = IsAvail(s.QmA1) ? std::max(s.QmA1, 1e-20L) : 1e-20L;
    const Extended step = s.QMax / 200;
    Extended q = s.StartFlow;
    Extended kv = NA;
    Extended h = NA;
    probe(q, kv, h);
    if (kv > s.MinKv) {
        while (kv > s.MinKv && h > 0 && q > qLow) {
            q = q / 2;
            probe(q, kv, h);
            if (!IsAvail(kv)) {
                if (s.QMax < qLow) return s.StartFlow;
                qLow += s.QMax / 333;
                q = 2 * qLow;
                kv = 2 * s.MinKv;
            }
        }
    } else {
        // The stepping ends when the Kv reaches the smallest one; a valve that never gets there (a minimum
        // above what it passes at any opening) is given up like a failed search.
        int steps = 0;
        while (kv < s.MinKv && IsAvail(h)) {
            if (++steps > cMaxQMinSteps) return s.StartFlow;
            q += step;
            probe(q, kv, h);
        }
        // The last step reached MinKv, so the bracket handed on is q / 2 to q; after halving it is
        // q to 2 * q.
        q = q / 2;
    }
    return LookForH0(probe, s.MinKv, q, 2 * q);
}

Extended LookForH0(const TStrokeProbe& probe, Extended minKv, Extended qA, Extended qB)
{
    for (int i = 0; i < cMaxHalvings; ++i) {
        if (Equal(qA, qB, 4)) return qA;
        const Extended qM = (qA + qB) / 2;
        Extended kv = NA;
        Extended h = NA;
        probe(qM, kv, h);
        if (Equal(kv, minKv, 3)) return qM;
        if (!IsAvail(kv) || kv < minKv)
            qA = qM;
        else
            qB = qM;
    }
    return qA;
}
