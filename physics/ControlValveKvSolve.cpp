// Solving Kv on local values. Each pass of the Kv fixed point is a function of the inputs and the Kv of the
// pass before: the loop runs that function on locals and stores the converged results once, instead of
// storing every iterate through the setter and recomputing the whole result graph behind it. The sizing drop
// needs the choke limit, not the flow state: a liquid's drop is min(dp, dpc) in every state that limits it
// (and dp otherwise, where dp < dpc), a gas chokes where x exceeds Fgamma xT. The flow state and the factors
// only it needs are left to be computed when they are read.

#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "flowbasics/uOrificePlates.h"

#include <algorithm>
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
    const bool liquidLike = LiquidLikePhase(FPhase, FCalculatedPhase);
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
    const bool liquidLike = LiquidLikePhase(FPhase, FCalculatedPhase);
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
    const bool inletReducer = IsAvail(Zeta1) && Zeta1 > 0;
    if (!R.fl2Known || !SameBits(R.fl2Fp, R.fp) || !SameBits(R.fl2Key, key) || reducers || inletReducer) {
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
        if (IsNA(R.dpc) && R.limitable && ChokeLimitUnknown(R.fl2, P1, R.dp)) R.dpX = NA;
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
        // The inputs of the drop but xT are the memo's: the drop of the last xT is kept with it.
        tKvSetup& m = FKvSetup;
        if (!SameBits(m.dpXt, R.xt)) {
            PressureDrop(m.dp, FPhase, GasChokes(P1, P2, R.xt) ? fsChokedFlow : fsNormal, P1, P2, Fkappa1,
                         R.xt);
            m.dpXt = R.xt;
        }
        R.dp = m.dp;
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

// The passes in Extended, for every case; false where the iteration is stopped by its history or capped.
bool tControlValve::SolveKvInExtended(tKvPass& r, Extended& kv, bool& changed, Extended qm, Extended p1,
                                      Extended p2, Extended zeta1, const IValveDescription& vd)
{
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
    return true;
}

const tControlValve::tKvSetup& tControlValve::KvSetup(Extended P1, Extended P2, Extended Zeta1)
{
    // The key holds the 10 significant bytes of each input (not the padding of an Extended). The stored
    // factors are inputs only while they are overruled; otherwise the solve writes them.
    static const Extended none = NA;
    const bool fl2Overruled = IsOverruled(vFl2), xtOverruled = IsOverruled(vXt);
    const bool fdOverruled = IsOverruled(vFd);
    // clang-format off
    const Extended* const fields[] = {&P1, &P2, &Zeta1, &FDNV, &FDN1, &FDN2, &Fpv1, &Fpv2, &Fpc, &FPvl1, &FxFG1,
                                      &Fxt_75, &Fkvs, &Ffl2_75, &Ffd_75, &Frho1, &Fkappa1, &FEta1,
                                      fl2Overruled ? &Ffl2 : &none, xtOverruled ? &Fxt : &none,
                                      fdOverruled ? &Ffd : &none};
    const std::array<int, 11> keyOrd{FCalculatedPhase, FPhase, FLineSize, Fxtfunc, Ffl2func, Ffdfunc,
                                     FIsPhaseCM, FViscosityNorm, FSubstanceType,
                                     fl2Overruled | xtOverruled << 1 | fdOverruled << 2,
                                     FValveDescription != nullptr};
    // clang-format on
    static_assert(sizeof fields / sizeof fields[0] * 10 == std::tuple_size_v<decltype(tKvSetup::key)>);
    tKvSetup& s = FKvSetup;
    if (s.known && s.keyOrd == keyOrd) {
        const unsigned char* k = s.key.data();
        bool same = true;
        for (const Extended* v : fields) {
            if (std::memcmp(k, v, 10) != 0) {
                same = false;
                break;
            }
            k += 10;
        }
        if (same) return s;
    }
    s.known = false;
    s.limitable = FPhase == phLiquid && LiquidStateDefined(P1, P2);
    // The Kv argument is not used by the loss coefficients.
    CalculateEzeta(s.ezeta, s.kvRed, Zeta1, FDNV, FDN2, NA, FLineSize);
    s.dpcUnit = NA;
    if (FPhase == phLiquid) {
        try {
            CriticalPressureDropLiquid(s.dpcUnit, 1, P1, Fpv1, Fpc, FPvl1, P2, FxFG1, FCalculatedPhase);
        } catch (const std::exception&) {
            s.dpcUnit = NA;
        }
    }
    s.xtpConstant = !Fxtfunc && IsNA(Fkvs) && FValveDescription;
    s.xtp = NA;
    if (s.xtpConstant) {
        try {
            s.xtp = CalculateXTp(Fxt_75, NA, Fkvs, false, *FValveDescription);
        } catch (const ESubstanceInterface&) {
            throw;
        } catch (const std::exception&) {
            s.xtp = NA;
        }
    }
    SetUpPassesInDouble(s, P1, P2, Zeta1);
    s.dpXt = s.dp = NA;
    unsigned char* k = s.key.data();
    for (const Extended* v : fields) {
        std::memcpy(k, v, 10);
        k += 10;
    }
    s.keyOrd = keyOrd;
    s.known = true;
    return s;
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
    const tKvSetup& setup = KvSetup(p1, p2, zeta1);
    r.limitable = setup.limitable;
    r.ezeta = setup.ezeta;
    r.kvRed = setup.kvRed;
    Extended kv = Fkv;
    bool changed = false;
    if (!SolveKvInDouble(r, kv, changed, qm, p1, p2, zeta1, vd) &&
        !SolveKvInExtended(r, kv, changed, qm, p1, p2, zeta1, vd))
        return false;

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
            Fxtp = setup.xtpConstant ? setup.xtp : CalculateXTp(Fxt_75, kv, Fkvs, Fxtfunc, vd);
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

// ---- the passes in double ----
// A pass is some thirty operations on values known to 15 digits or fewer, which the solve compares to 11:
// in double they cost a fraction of the same work in Extended (x87 arithmetic, every argument passed through
// memory). The pass below is KvPass for the common case: the EN 60534 (2000) Reynolds correction, no pulp,
// every operand available and no Kv negative. Anything else (an operand that would make a result NA, a
// cap, a long iteration) returns false before anything is stored, and the solve runs in Extended from its
// start.

namespace {

constexpr double cN2d = 0.0016;
constexpr double cN4d = 0.0707;
constexpr double cLog10e = 0.43429448190325182765;

inline double D(Extended X)
{
    return static_cast<double>(X);
}

// The lesser factor below 1 governs (the flow type of the EN 60534 Reynolds correction).
TECVFlowType FlowTypeOf(double FrLam, double FrTrans)
{
    const bool lam = FrLam > 0 && FrLam < 1;
    const bool trans = FrTrans > 0 && FrTrans < 1;
    if (lam && trans) return FrTrans >= FrLam ? ftLaminar : ftTransient;
    if (lam) return ftLaminar;
    if (trans) return ftTransient;
    return ftTurbulent;
}

// FR and the flow type after EN 60534 (2000) for Re > 0, Kv > 0, D > 0 and FL2 > 0.
double FrEN60534(double Re, double Kv, double Dn, double Fl2, TECVFlowType& Type)
{
    if (Re > 100000) {
        Type = ftTurbulent;
        return 1;
    }
    const double c = std::min(Kv / (Dn * Dn), 0.4);
    const double n = c < 0.0137 ? 1 + 140 * std::pow(c, D(2.0L / 3)) : cN2d / (c * c);
    const double frLam = 0.026 * std::sqrt(Re * n / Fl2);
    double frTrans = 1;
    Type = ftLaminar;
    if (Re > 10) {
        // log10 through the natural logarithm: half the cost in glibc, to the last bit or two.
        frTrans = 1 + 0.33 * std::sqrt(std::sqrt(Fl2 / n)) * (std::log(Re / 10000) * cLog10e);
        Type = FlowTypeOf(frLam, frTrans);
    }
    double fr = 1;
    if (Type == ftLaminar)
        fr = std::min(1.0, frLam);
    else if (Type == ftTransient)
        fr = std::min(1.0, frTrans);
    if (std::fabs(1 - fr) < 1e-8) Type = ftTurbulent;
    return fr;
}

} // namespace

// What the passes in double need besides the flow and Kv; S.fast is false where they do not apply.
void tControlValve::SetUpPassesInDouble(tKvSetup& S, Extended P1, Extended P2, Extended Zeta1) const
{
    S.fast = false;
    if (FViscosityNorm != vnEN60534_2000) return;
    // The pulp factor is 1 unless a liquid pulp is sized; a calculated phase against the phase leaves the
    // flow type undefined.
    const bool liquidLike = LiquidLikePhase(FPhase, FCalculatedPhase);
    const bool phaseAgrees = FCalculatedPhase == cpUndef || liquidLike == (FPhase == phLiquid);
    S.typeUndefined = FCalculatedPhase == cpSolid || !phaseAgrees;
    S.liquid = FPhase == phLiquid;
    if (!S.typeUndefined && S.liquid && FSubstanceType == stPulpe) return;
    if (!AreAvail(P1, P2, Frho1) || !(Frho1 > 0) || !(P1 > 0) || !(P2 < P1)) return;
    if (!S.liquid && (!IsAvail(Fkappa1) || !(Fkappa1 > 0))) return;

    // Fp: 1 without reducers; NA (no Kv) where the loss coefficients are missing.
    const bool fpOne = S.ezeta == 0 || IsNA(FDNV) || FLineSize;
    S.fpFormula = !fpOne && IsAvail(S.ezeta) && S.ezeta > 0 && FDNV > 0;
    if (!fpOne && !S.fpFormula && IsNA(S.ezeta)) return;
    S.dnv = IsAvail(FDNV) ? D(FDNV) : 0;
    S.dnv2 = S.dnv * S.dnv;
    S.dnv4 = S.dnv2 * S.dnv2;
    S.fpCoef = S.fpFormula ? D(S.ezeta) / cN2d : 0;

    // The valve's own factors depend on Kv only where there is a usable Kvs. Without a Kvs and without
    // curves they are the factors at 75 %, as the class operations give them.
    S.keyed = IsAvail(Fkvs) && Fkvs != 0;
    S.factorsConstant = IsNA(Fkvs) && !Ffl2func && !Fxtfunc && !Ffdfunc;
    S.baseFl2 = S.factorsConstant ? Ffl2_75 : NA;
    S.baseXt = S.factorsConstant ? Fxt_75 : NA;
    S.baseFd = S.factorsConstant ? Ffd_75 : NA;
    S.fl2Reducible = AreAvail(FDNV, Zeta1) && FDNV > 0;
    S.zeta1 = IsAvail(Zeta1) ? D(Zeta1) : 0;
    S.xtReducible = AreAvail(FDNV, FDN1) && FDNV != 0;
    S.zi = 0;
    if (!S.liquid && S.xtReducible) {
        if (FDN1 == 0) return;
        const double b = (S.dnv / D(FDN1)) * (S.dnv / D(FDN1));
        S.zi = 0.5 * (1 - b) * (1 - b) + (1 - b * b);
    }
    // The critical drop of a liquid is FL2 times that of FL2 = 1 in every state it is computed for.
    S.dpcAvail = S.liquid && IsAvail(S.dpcUnit);
    S.dpcUnitD = S.dpcAvail ? D(S.dpcUnit) : 0;
    S.chokeUnknown = S.liquid && !S.dpcAvail && IsNA(Fpc) && IsAvail(Fpv1);
    S.p1 = D(P1);
    S.p2 = D(P2);
    S.rho = D(Frho1);
    S.kappa = S.liquid ? 0 : D(Fkappa1);
    S.gasMayChoke = !S.liquid && FCalculatedPhase != cpSolid && !liquidLike;
    S.reAvail = AreAvail(FDNV, FEta1) && FEta1 > 0 && FDNV != 0;
    S.reFactor = S.reAvail ? cN4d / D(FEta1) : 0;
    S.reTerm = S.reAvail ? 1 / (cN2d * S.dnv4) : 0;
    S.kvRedD = IsAvail(S.kvRed) ? D(S.kvRed) : NAN;
    S.kvCap = IsAvail(FDNV) && FDNV > 0 ? 0.25 * S.dnv2 : NAN;
    if (IsOverruled(vFl2) && IsNA(Ffl2)) return;
    if (!S.liquid && IsOverruled(vXt) && IsNA(Fxt)) return;
    S.fast = true;
}

bool tControlValve::SolveKvInDouble(tKvPass& R, Extended& Kv, bool& Changed, Extended Qm, Extended P1,
                                    Extended P2, Extended Zeta1, const IValveDescription& VD)
{
    const tKvSetup& c = FKvSetup;
    if (!c.fast || !IsAvail(Qm) || !(Qm > 0) || !IsFiniteAvail(Kv) || !(Kv >= 0)) return false;
    const bool liquid = c.liquid;
    Extended baseFl2 = c.baseFl2, baseXt = c.baseXt, baseFd = c.baseFd;
    const auto factors = [&](Extended kv) {
        Extended unused;
        // The valve's own FL2: no fittings.
        Calculatefl2(baseFl2, unused, Ffl2_75, kv, Fkvs, 1, FDNV, NA, FEqValveType, FTrimType, FInwardFlow,
                     Ffl2func, VD);
        if (!liquid && !IsOverruled(vXt))
            Calculatext(baseXt, Fxt_75, kv, Fkvs, 1, FDNV, FDN1, FEqValveType, FTrimType, FInwardFlow, VD,
                        Fxtfunc);
        if (!IsOverruled(vFd))
            Calculatefd(baseFd, Ffd_75, kv, Fkvs, FEqValveType, FTrimType, FInwardFlow, Ffdfunc, VD);
    };
    if (!c.factorsConstant && !c.keyed) factors(Kv);
    const bool keyed = c.keyed, fpFormula = c.fpFormula, fl2Reducible = c.fl2Reducible,
               xtReducible = c.xtReducible;
    const double qm = D(Qm), p1 = c.p1, p2 = c.p2, rho = c.rho, kappa = c.kappa, dnv2 = c.dnv2;
    const bool fl2Overruled = IsOverruled(vFl2), xtOverruled = IsOverruled(vXt);
    const double fl2Overrule = fl2Overruled ? D(Ffl2) : 0, xtOverrule = xtOverruled ? D(Fxt) : 0;

    struct tPass
    {
        double fp, fl2, flp2, xt, dp, dpX, re, fr;
        bool flp2Avail, reAvail;
        TECVFlowType type;
    } s{};
    double dpOfXt = NAN;
    // Fd does not depend on Kv but with a usable Kvs: where it does, it is Extended's and read per pass.
    Extended fdE = NA;
    bool fdAvail = false;
    double fd = 0;
    const auto readFd = [&] {
        fdE = IsOverruled(vFd) ? Ffd : baseFd;
        fdAvail = IsAvail(fdE);
        fd = fdAvail ? D(fdE) : 0;
    };
    readFd();
    const auto pass = [&](double kv) -> bool {
        if (keyed) {
            factors(kv);
            readFd();
        }
        const double k = kv / dnv2;
        s.fp = fpFormula ? 1 / std::sqrt(1 + c.fpCoef * k * k) : 1;
        const bool reducers = s.fp < 1;
        s.flp2Avail = false;
        if (IsAvail(baseFl2)) {
            if ((reducers || c.zeta1 > 0) && fl2Reducible) {
                if (baseFl2 == 0) return false;
                s.flp2 = 1 / (1 / D(baseFl2) + c.zeta1 * k * k / cN2d);
                if (!std::isfinite(s.flp2)) return false;
                s.flp2Avail = true;
                s.fl2 = std::min(1.0, s.flp2 / (s.fp * s.fp));
            } else {
                s.fl2 = D(baseFl2);
            }
        } else if (!fl2Overruled) {
            return false;
        }
        if (fl2Overruled) s.fl2 = fl2Overrule;
        if (!(s.fl2 > 0)) return false;
        if (liquid) {
            s.dp = p1 - p2;
            // A choke limit the critical pressure would give is left to the exact pass.
            if (R.limitable && !c.dpcAvail && c.chokeUnknown) return false;
            s.dpX = R.limitable && c.dpcAvail ? std::min(s.dp, s.fl2 * c.dpcUnitD) : s.dp;
        } else {
            if (xtOverruled) {
                s.xt = xtOverrule;
            } else {
                if (IsNA(baseXt)) return false;
                const double x = D(baseXt);
                s.xt = reducers && xtReducible ? (x / (s.fp * s.fp)) / (1 + x * c.zi / 0.0018 * k * k) : x;
            }
            if (!(s.xt > 0) || !std::isfinite(s.xt)) return false;
            // xT, and with it the drop, is the same in every pass without reducers.
            if (s.xt != dpOfXt) {
                dpOfXt = s.xt;
                const double fgxt = kappa / 1.4 * s.xt;
                if (c.gasMayChoke && (p1 - p2) / p1 > kappa * s.xt / 1.4) {
                    s.dp = p1 * D(4.0L / 9.0L) * fgxt;
                } else {
                    const double x = 1 - p2 / p1;
                    const double y = 1 - x / (3 * fgxt);
                    s.dp = p1 * x * y * y;
                }
            }
            s.dpX = s.dp;
        }
        if (!(s.dpX > 0) || !std::isfinite(s.dpX)) return false;
        s.reAvail = false;
        if (c.reAvail && fdAvail) {
            // N4 Fd Q / (eta (FL2^1/2 Kv)^1/2) (1 + FL2 Kv^2 / (N2 D^4))^1/4 with the two fourth roots as
            // one.
            const double q = 1 / (s.fl2 * kv * kv) + c.reTerm;
            s.re = c.reFactor * fd * qm * std::sqrt(std::sqrt(q));
            s.reAvail = std::isfinite(s.re) && s.re > 0;
        }
        if (FIsPhaseCM || !s.reAvail) {
            s.fr = 1;
            s.type = ftUndefined;
        } else {
            if (!(c.dnv > 0)) return false;
            s.fr = FrEN60534(s.re, kv, c.dnv, s.fl2, s.type);
            if (!std::isfinite(s.fr)) return false;
        }
        if (c.typeUndefined) s.type = ftUndefined;
        return true;
    };

    const double kvRed = c.kvRedD, kvCap = c.kvCap;
    // 10^-digits, each the double nearest to it, as 1 / 10^digits gives it.
    static constexpr double cTolerances[] = {1,     1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                             1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                             1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    const int digits = cDigits();
    const double tolerance = digits >= 0 && digits <= 22 ? cTolerances[digits] : std::pow(10.0, -digits);
    double kv = D(Kv), before = 0, beforeStep = 0, rootOf = NAN, root = 0;
    bool stepKnown = false, changed = false;
    // The same iteration as the passes in Extended: a secant step from the second pass on, the end at a Kv
    // its pass gives back at the working precision.
    for (int counter = 0;; ++counter) {
        if (counter >= 25 || !pass(kv)) return false;
        // The drop is the same in every pass without reducers.
        if (s.dpX != rootOf) {
            rootOf = s.dpX;
            root = std::sqrt(1000 * rho * s.dpX);
        }
        const double next = qm / (std::min(1.0, s.fp) * s.fr) / root;
        if (!std::isfinite(next) || !(next > 0)) return false;
        if (next == kv || std::fabs(1 - kv / next) < tolerance) break;
        double step = next;
        const double h = next - kv;
        if (stepKnown) {
            const double den = h - beforeStep;
            if (den != 0 && std::fabs(h) < 0.9 * std::fabs(beforeStep)) {
                const double jump = kv - h * (kv - before) / den;
                if (std::isfinite(jump) && jump > 0) step = jump;
            }
        }
        before = kv;
        beforeStep = h;
        stepKnown = true;
        kv = step;
        changed = true;
        if (kvRed <= kv || kvCap <= kv) return false;
    }

    // The factors that the classification compares (dpc from FL2, the choke point from xT) are stored as
    // the getters compute them from the stored Kv, so that a boundary a later solve lands on (p2 = p1 - dpc)
    // is the same boundary for this engine and for one given its Kv; without reducers they are the valve's
    // own factors, untouched by the passes.
    if (changed) Kv = kv;
    Changed = changed;
    Extended fp = 1;
    if (fpFormula) CalculatefpQm(fp, FDNV, R.ezeta, Kv, R.kvRed, FLineSize);
    R.fp = fp;
    R.flp2 = NA;
    if ((fp < 1 || c.zeta1 > 0) && fl2Reducible) {
        Calculatefl2(R.fl2, R.flp2, Ffl2_75, Kv, Fkvs, fp, FDNV, Zeta1, FEqValveType, FTrimType, FInwardFlow,
                     Ffl2func, VD);
    } else {
        R.fl2 = baseFl2;
    }
    if (IsOverruled(vFl2)) R.fl2 = Ffl2;
    if (liquid) {
        R.dp = P1 - P2;
    } else {
        if (IsOverruled(vXt))
            R.xt = Fxt;
        else if (fp < 1 && xtReducible)
            Calculatext(R.xt, Fxt_75, Kv, Fkvs, fp, FDNV, FDN1, FEqValveType, FTrimType, FInwardFlow, VD,
                        Fxtfunc);
        else
            R.xt = baseXt;
        // The inputs of the drop but xT are the memo's: the drop of the last xT is kept with it.
        tKvSetup& m = FKvSetup;
        if (!SameBits(m.dpXt, R.xt)) {
            PressureDrop(m.dp, FPhase, GasChokes(P1, P2, R.xt) ? fsChokedFlow : fsNormal, P1, P2, Fkappa1,
                         R.xt);
            m.dpXt = R.xt;
        }
        R.dp = m.dp;
    }
    R.fd = IsOverruled(vFd) ? Ffd : baseFd;
    R.re = s.reAvail ? Extended(s.re) : NA;
    R.fr = s.fr;
    R.fpulp = 1;
    R.flowType = s.type;
    return true;
}
