// Solving Kv on local values. Each pass of the Kv fixed point is a function of the inputs and the Kv of the
// pass before: the loop runs that function on locals and stores the converged results once, instead of
// storing every iterate through the setter and recomputing the whole result graph behind it. The sizing drop
// needs the choke limit, not the flow state: a liquid's drop is min(dp, dpc) in every state that limits it
// (and dp otherwise, where dp < dpc), a gas chokes where x exceeds Fgamma xT. The flow state and the factors
// only it needs are left to be computed when they are read.

#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "physics/basic/uOrificePlates.h"

#include <cstring>
#include <typeinfo>

namespace {

// Exact equality, NA and signed zeros told apart: a reused value must be the one computed from these bits.
bool SameBits(Extended A, Extended B)
{
    return std::memcmp(&A, &B, 10) == 0;
}

// Results that a pass of the graph solve leaves up to date; those the local solve does not compute are
// marked stale (valid for the spread of changes, computed afresh when read).
constexpr int cPassResults[] = {tControlValve::vDp,    tControlValve::vFlowState, tControlValve::vFl2,
                                tControlValve::vFpQm,  tControlValve::vEZeta,     tControlValve::vZeta1,
                                tControlValve::vZy,    tControlValve::vFd,        tControlValve::vKc,
                                tControlValve::vXt,    tControlValve::vSigma,     tControlValve::vSSE,
                                tControlValve::vPSE,   tControlValve::vDpc,       tControlValve::vX,
                                tControlValve::vRe,    tControlValve::vFrQm,      tControlValve::vFPulpQm};

} // namespace

struct tControlValve::tKvPass
{
    Extended ezeta = NA, kvRed = NA, fp = 1, fl2 = NA, flp2 = NA, xt = NA, fd = NA, dpc = NA, dp = NA, dpX = NA,
             re = NA, fr = NA, fpulp = 1;
    TECVFlowType flowType = ftUndefined;
    // For reuse by the next pass: FL2 depends on Kv only through Kv/Kvs and Fp, dpc only through FL2.
    Extended fl2Kv = NA, fl2Fp = NA, dpcFl2 = NA;
    bool fl2Known = false, dpcKnown = false;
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
    CalculateEzeta(R.ezeta, R.kvRed, Zeta1, FDNV, FDN2, Kv, FLineSize);
    CalculatefpQm(R.fp, FDNV, R.ezeta, Kv, R.kvRed, FLineSize);

    // Without a usable Kvs the valve's own FL2 does not depend on Kv, only on whether there is one; with
    // reducers (Fp < 1) FL2 depends on Kv itself.
    const Extended fl2Key = IsAvail(Fkvs) && Fkvs != 0 ? Kv : (IsNA(Kv) ? NA : 0);
    if (!R.fl2Known || !SameBits(R.fl2Fp, R.fp) || !SameBits(R.fl2Kv, fl2Key) || (IsAvail(R.fp) && R.fp < 1)) {
        Extended fl2, flp2;
        Calculatefl2(fl2, flp2, Ffl2_75, Kv, Fkvs, R.fp, FDNV, Zeta1, FEqValveType, FTrimType, FInwardFlow,
                     Ffl2func, VD);
        R.flp2 = flp2;
        R.fl2 = IsOverruled(vFl2) ? Ffl2 : fl2;
        R.fl2Kv = fl2Key;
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
        if (AreAvail(R.dp, R.dpc) && LiquidStateDefined(P1, P2)) R.dpX = std::min(R.dp, R.dpc);
    } else {
        if (IsOverruled(vXt))
            R.xt = Fxt;
        else
            Calculatext(R.xt, Fxt_75, Kv, Fkvs, R.fp, FDNV, FDN1, FEqValveType, FTrimType, FInwardFlow, VD,
                        Fxtfunc);
        PressureDrop(R.dp, FPhase, GasChokes(P1, P2, R.xt) ? fsChokedFlow : fsNormal, P1, P2, Fkappa1, R.xt);
        R.dpX = R.dp;
    }

    if (IsOverruled(vFd))
        R.fd = Ffd;
    else
        Calculatefd(R.fd, Ffd_75, Kv, Fkvs, FEqValveType, FTrimType, FInwardFlow, Ffdfunc, VD);

    R.re = NA;
    try {
        tOrificePlateFormulas::CalculateRe(R.re, FViscosityNorm, FDNV, FEta1, Qm, R.fd, R.fl2, Frho1, R.dp, Kv);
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
    Extended kv = Fkv;
    bool changed = false;
    QStringList history;
    int counter = 0;
    for (;;) {
        KvPass(r, kv, qm, p1, p2, zeta1, vd);
        Extended next = CalculateKv(qm, Frho1, r.dpX, r.fp, r.fr, r.fpulp);
        if (CheckIteration(counter, next, kv, history)) return false;
        if (Equal(kv, next, cDigits())) break;
        kv = next;
        changed = true;
        if (IsAvail(FDNV)) {
            Extended ezeta, kvRed = NA, capped = kv;
            if (IsAvail(kv)) CalculateEzeta(ezeta, kvRed, zeta1, FDNV, FDN2, kv, FLineSize);
            if (GetKvTooBigRed(capped, kvRed) || GetKvTooBigDNV(capped, FDNV)) return false;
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
    for (int n : cPassResults) {
        const bool computed = n == vEZeta || n == vFpQm || n == vFl2 || n == vFd || n == vDp || n == vRe ||
                              n == vFrQm || n == vFPulpQm || n == vZeta1 || (n == vXt && FPhase != phLiquid);
        if (computed) {
            FCalcSet.MakeValid(n);
            FStale.reset(static_cast<std::size_t>(n));
        } else if (!FCalcSet.GetValid(n)) {
            FCalcSet.MakeValid(n);
            FStale.set(static_cast<std::size_t>(n));
        }
    }
    FCalcSet.MakeValid(vKv);
    if (changed) DoOnResultsChange();
    return true;
}
