// Solving Kv on local values. Each pass of the Kv fixed point is a function of the inputs and the Kv of the
// pass before: the loop runs that function on locals and stores the converged results once, instead of
// storing every iterate through the setter and recomputing the whole result graph behind it. The sizing drop
// needs the choke limit, not the flow state: a liquid's drop is min(dp, dpc) in every state that limits it
// (and dp otherwise, where dp < dpc), a gas chokes where x exceeds Fgamma xT. The flow state and the factors
// only it needs are left to be computed when they are read.

#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "physics/basic/uOrificePlates.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

namespace {

// Exact equality, NA and signed zeros told apart: a reused value must be the one computed from these bits.
bool SameBits(Extended A, Extended B)
{
    return std::memcmp(&A, &B, 10) == 0;
}

// A pass of the solve on the result graph leaves these up to date: the local solve computes the first ones
// (xT of a gas too), and marks the others stale, valid for the spread of later changes and computed afresh
// when read.
constexpr int cComputed[] = {tControlValve::vDp,    tControlValve::vFl2,   tControlValve::vFpQm,
                             tControlValve::vEZeta, tControlValve::vZeta1, tControlValve::vFd,
                             tControlValve::vRe,    tControlValve::vFrQm,  tControlValve::vFPulpQm};
constexpr int cLeftToRead[] = {tControlValve::vFlowState, tControlValve::vZy,  tControlValve::vKc,
                               tControlValve::vSigma,     tControlValve::vSSE, tControlValve::vPSE,
                               tControlValve::vDpc,       tControlValve::vX};

// Equal(X, Y, digits) of the input setter with its tolerance 10^-digits worked out once: the setter's test
// of whether a pass changed Kv.
inline bool SameAtWorkingPrecision(Extended X, Extended Y, Extended Tolerance)
{
    if (X == Y) return true;
    if (X == NA || Y == NA) return false;
    if (Y == 0) return std::fabs(X) < Tolerance;
    if (X == 0) return std::fabs(Y) < Tolerance;
    const Extended q = X / Y;
    return std::isfinite(q) && std::fabs(1 - q) < Tolerance;
}

} // namespace

struct tControlValve::tKvPass
{
    Extended ezeta = NA, kvRed = NA, fp = 1, fl2 = NA, flp2 = NA, xt = NA, fd = NA, dpc = NA, dp = NA,
             dpX = NA, re = NA, fr = NA, fpulp = 1;
    TECVFlowType flowType = ftUndefined;
    // For reuse by the next pass (see KvPass).
    Extended fl2Key = NA, fl2Fp = NA, xtKey = NA, xtFp = NA, fdKey = NA, dpcFl2 = NA;
    bool fl2Known = false, xtKnown = false, fdKnown = false, dpcKnown = false;
    // A liquid whose classification can limit the drop (LiquidStateDefined), the same in every pass.
    bool limitable = false;
};

// The drop of a liquid is limited by dpc in every state the classification gives, and never while it
// leaves the state undefined: a solid, a calculated phase that contradicts the phase, no vapour pressure or
// no drop (unless two-phase, which flashes).
bool tControlValve::LiquidStateDefined(Extended P1, Extended P2) const
{
    if (FCalculatedPhase == cpSolid) return false;
    const bool liquidLike = FCalculatedPhase == cpLiquid || FCalculatedPhase == cpZweiPhasig;
    if (FCalculatedPhase != cpUndef && !liquidLike) return false;
    if (IsNA(P2)) return false;
    const Extended pv2 = IsAvail(Fpv2) ? Fpv2 : Fpv1;
    return (AreAvail(P1, pv2) && P1 > P2) || FCalculatedPhase == cpZweiPhasig;
}

// The gas chokes as the classification finds it: only with a calculated phase that agrees, and only where x
// exceeds Fgamma xT.
bool tControlValve::GasChokes(Extended P1, Extended P2, Extended XT) const
{
    if (FCalculatedPhase == cpSolid) return false;
    const bool liquidLike = FCalculatedPhase == cpLiquid || FCalculatedPhase == cpZweiPhasig;
    if (FCalculatedPhase != cpUndef && liquidLike) return false;
    if (!AreAvail(P1, P2, Fkappa1, XT) || !(P2 < P1) || P1 == 0) return false;
    return (P1 - P2) / P1 > Fkappa1 * XT / 1.4L;
}

void tControlValve::KvPass(tKvPass& R, Extended Kv, Extended Qm, Extended P1, Extended P2, Extended Zeta1,
                           const IValveDescription& VD)
{
    // The loss coefficients do not depend on Kv: the solve computes them once.
    CalculatefpQm(R.fp, FDNV, R.ezeta, Kv, R.kvRed, FLineSize);

    // A pass reuses what the pass before computed from the same arguments. Without a usable Kvs the valve's
    // own factors depend on Kv only through whether there is one (key); FL2 and xT depend on Kv itself as
    // well where reducers act (Fp < 1); dpc depends on Kv only through FL2.
    const Extended key = IsAvail(Fkvs) && Fkvs != 0 ? Kv : (IsNA(Kv) ? NA : 0);
    const bool reducers = IsAvail(R.fp) && R.fp < 1;
    if (!R.fl2Known || !SameBits(R.fl2Fp, R.fp) || !SameBits(R.fl2Key, key) || reducers) {
        Extended fl2, flp2;
        Calculatefl2(fl2, flp2, Ffl2_75, Kv, Fkvs, R.fp, FDNV, Zeta1, FEqValveType, FTrimType, FInwardFlow,
                     Ffl2func, VD);
        R.flp2 = flp2;
        R.fl2 = IsOverruled(vFl2) ? Ffl2 : fl2;
        R.fl2Key = key;
        R.fl2Fp = R.fp;
        R.fl2Known = true;
    }

    if (FPhase == phLiquid) {
        R.dp = NA;
        if (AreAvail(P1, P2) && P2 < P1 && P1 > 0) R.dp = P1 - P2;
        if (!R.dpcKnown || !SameBits(R.dpcFl2, R.fl2)) {
            Extended dpc = NA;
            try {
                CriticalPressureDropLiquid(dpc, R.fl2, P1, Fpv1, Fpc, FPvl1, P2, FxFG1, FCalculatedPhase);
            } catch (const std::exception&) {
                dpc = NA;
            }
            R.dpc = dpc;
            R.dpcFl2 = R.fl2;
            R.dpcKnown = true;
        }
        R.dpX = R.dp;
        if (AreAvail(R.dp, R.dpc) && R.limitable) R.dpX = std::min(R.dp, R.dpc);
    } else {
        if (IsOverruled(vXt)) {
            R.xt = Fxt;
        } else if (!R.xtKnown || !SameBits(R.xtFp, R.fp) || !SameBits(R.xtKey, key) || reducers) {
            Calculatext(R.xt, Fxt_75, Kv, Fkvs, R.fp, FDNV, FDN1, FEqValveType, FTrimType, FInwardFlow, VD,
                        Fxtfunc);
            R.xtKey = key;
            R.xtFp = R.fp;
            R.xtKnown = true;
        }
        PressureDrop(R.dp, FPhase, GasChokes(P1, P2, R.xt) ? fsChokedFlow : fsNormal, P1, P2, Fkappa1, R.xt);
        R.dpX = R.dp;
    }

    if (IsOverruled(vFd)) {
        R.fd = Ffd;
    } else if (!R.fdKnown || !SameBits(R.fdKey, key)) {
        Calculatefd(R.fd, Ffd_75, Kv, Fkvs, FEqValveType, FTrimType, FInwardFlow, Ffdfunc, VD);
        R.fdKey = key;
        R.fdKnown = true;
    }

    R.re = NA;
    try {
        tOrificePlateFormulas::CalculateRe(R.re, FViscosityNorm, FDNV, FEta1, Qm, R.fd, R.fl2, Frho1, R.dp,
                                           Kv);
    } catch (const ESubstanceInterface&) {
        throw;
    } catch (const std::exception&) {
        R.re = NA;
    }
    R.fr = NA;
    try {
        tOrificePlateFormulas::CalculatefrQm(R.fr, R.flowType, R.re, Kv, Fkvs, FDNV, R.fl2, FViscosityNorm,
                                             FIsPhaseCM);
    } catch (const ESubstanceInterface&) {
        throw;
    } catch (const std::exception&) {
        R.fr = NA;
    }
    CalculatefPulpQm(R.fpulp, R.flowType, FPhase, FCalculatedPhase, FPulpeType, FSubstanceType, FxPulp, R.dp);
}

// False when the solve must run on the result graph: a descendant with factors of its own, no valve
// description (whose exception the graph raises where it raises today), and the rare ends of an iteration
// that is stopped by its history or capped.
bool tControlValve::SolveKvLocally()
{
    if (typeid(*this) != typeid(tControlValve) || !FValveDescription) return false;
    const IValveDescription& vd = *FValveDescription;
    const Extended qm = GetQm(), p1 = GetP1(), p2 = GetP2(), zeta1 = GetZeta1();
    tKvPass r;
    r.flowType = FFlowType;
    r.limitable = FPhase == phLiquid && LiquidStateDefined(p1, p2);
    CalculateEzeta(r.ezeta, r.kvRed, zeta1, FDNV, FDN2, Fkv, FLineSize);
    Extended kv = Fkv;
    bool changed = false;
    QStringList history;
    int counter = 0;
    // Where Fp or FR pull Kv along, the plain iterates converge linearly (by a factor of 0.01 to 0.2 a pass):
    // from the second pass on, a secant step on next - Kv jumps close to the fixed point (after two plain
    // steps it is Aitken's extrapolation). The solve still ends only at a Kv whose pass gives it back at the
    // working precision, as the plain iteration does; it ends there in fewer passes.
    Extended before = NA, beforeStep = NA;
    const int digits = cDigits();
    const Extended tolerance = 1 / IntPow(10, digits);
    for (;;) {
        KvPass(r, kv, qm, p1, p2, zeta1, vd);
        Extended next = CalculateKv(qm, Frho1, r.dpX, r.fp, r.fr, r.fpulp);
        // The history of CheckIteration starts after 25 passes.
        if (counter < 25)
            ++counter;
        else if (CheckIteration(counter, next, kv, history))
            return false;
        if (SameAtWorkingPrecision(kv, next, tolerance)) break;
        Extended step = next;
        const Extended h = next - kv;
        if (AreAvail(before, beforeStep, kv, next)) {
            const Extended den = h - beforeStep;
            if (den != 0 && std::fabs(h) < 0.9L * std::fabs(beforeStep)) {
                const Extended jump = kv - h * (kv - before) / den;
                if (IsFiniteAvail(jump) && jump > 0) step = jump;
            }
        }
        before = kv;
        beforeStep = AreAvail(kv, next) ? h : NA;
        kv = step;
        changed = true;
        if (IsAvail(FDNV)) {
            Extended capped = kv;
            if (GetKvTooBigRed(capped, IsAvail(kv) ? r.kvRed : NA) || GetKvTooBigDNV(capped, FDNV))
                return false;
        }
    }

    if (changed) {
        Fkv = kv;
        FCalcSet.HasChanged(vKv);
    }
    FEZeta = r.ezeta;
    FEKvRed = r.kvRed;
    FfpQm = r.fp;
    Fflp2 = r.flp2;
    Ffl2 = r.fl2;
    Ffd = r.fd;
    Fdp = r.dp;
    FRe = r.re;
    FfrQm = r.fr;
    FFlowType = r.flowType;
    FfPulpQm = r.fpulp;
    if (FPhase != phLiquid) {
        Fxt = r.xt;
        try {
            Fxtp = CalculateXTp(Fxt_75, kv, Fkvs, Fxtfunc, vd);
        } catch (const ESubstanceInterface&) {
            throw;
        } catch (const std::exception&) {
            Fxtp = NA;
        }
    }
    for (int n : cComputed) {
        FCalcSet.MakeValid(n);
        FStale.reset(static_cast<std::size_t>(n));
    }
    const auto leave = [this](int n) {
        if (FCalcSet.GetValid(n)) return;
        FCalcSet.MakeValid(n);
        FStale.set(static_cast<std::size_t>(n));
    };
    for (int n : cLeftToRead) leave(n);
    if (FPhase == phLiquid) {
        leave(vXt);
    } else {
        FCalcSet.MakeValid(vXt);
        FStale.reset(static_cast<std::size_t>(vXt));
    }
    FCalcSet.MakeValid(vKv);
    if (changed) DoOnResultsChange();
    return true;
}
