// Solving Kv, qm, p1 or p2 from the other three. Fp, FR, the pulp factor and the choke limits depend on the
// solved value again, so each solve is a fixed-point iteration: every pass stores its value through the
// setter, which invalidates what depends on it, until a pass no longer changes the value at the working
// precision.

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "flowbasics/InfMath.h"
#include "flowbasics/UBasicCalculation.h"
#include "flowbasics/uOrificePlates.h"

#include <limits>

namespace {

// Passes after which a p1 or p2 solve that does not settle gives up.
constexpr int cMaxPasses = 500;

Extended CorrectedFlow(Extended Qm, Extended Fp, Extended FR, Extended FPulp)
{
    return Qm / (std::min(Extended(1), Fp) * FR * FPulp);
}

// The pressure-drop ratio x of a gas whose folded sizing drop p1 x Y^2 is Dp, with Y = 1 - x / (3 Fg xT) and
// FgXT = Fg xT; NA beyond the choked drop p1 (4/9) Fg xT, which no x below the choke point reaches.
// x Y^2 rises and is concave on [0, FgXT], so Newton's steps from below stay below the root; bisection takes
// over where the slope vanishes at the choke point.
Extended GasPressureDropRatio(Extended Dp, Extended P1, Extended FgXT)
{
    if (!AreAvail(Dp, P1, FgXT) || !(P1 > 0) || !(FgXT > 0) || Dp < 0) return NA;
    const Extended t = Dp / P1;
    const auto f = [FgXT](Extended x) {
        const Extended y = 1 - x / (3 * FgXT);
        return x * y * y;
    };
    if (t > f(FgXT)) return NA;
    Extended lo = 0, hi = FgXT, x = std::min(t, FgXT);
    for (int i = 0; i < 200; ++i) {
        const Extended g = f(x) - t;
        if (g == 0) break;
        (g < 0 ? lo : hi) = x;
        const Extended slope = (1 - x / (3 * FgXT)) * (1 - x / FgXT);
        Extended next = slope > 0 ? x - g / slope : NA;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        if (next == x || hi - lo <= 4 * std::numeric_limits<Extended>::epsilon() * hi) {
            x = next;
            break;
        }
        x = next;
    }
    return x;
}

} // namespace

Extended tControlValve::CalculateKv(Extended Qm, Extended Rho1, Extended DpX, Extended Fp, Extended FR,
                                    Extended FPulp)
{
    // A negative flow has no Kv.
    if (!AreAvail(Qm, Rho1, DpX, Fp, FR, FPulp) || Fp == 0 || FR == 0 || FPulp == 0 || Qm < 0) return NA;
    return NAIfInvalid(FlowKv(CorrectedFlow(Qm, Fp, FR, FPulp), Rho1, DpX));
}

Extended tControlValve::CalculateQm(Extended Kv, Extended Rho1, Extended DpX, Extended Fp, Extended FR,
                                    Extended FPulp)
{
    if (!AreAvail(Kv, Rho1, DpX, Fp, FR, FPulp) || Kv < 0) return NA;
    const Extended q = FlowQm(Kv, Rho1, DpX);
    return IsAvail(q) ? NAIfInvalid(q * std::min(Extended(1), Fp) * FR * FPulp) : NA;
}

Extended tControlValve::CalculateP1(Extended Kv, Extended Rho1, Extended Rho2, Extended P2, Extended Qm,
                                    Extended Fp, Extended FR, Extended FPulp)
{
    if (!AreAvail(Kv, P2, Qm, Fp, FR, FPulp) || P2 <= 0 || Fp == 0 || FR == 0 || FPulp == 0 || Qm < 0)
        return NA;
    const Extended rho = IsAvail(Rho1) ? Rho1 : (IsAvail(Rho2) ? Rho2 : 1000);
    return NAIfInvalid(FlowP1(Kv, rho, P2, CorrectedFlow(Qm, Fp, FR, FPulp)));
}

bool tControlValve::CheckIteration(int& Counter, Extended& NewValue, Extended OldValue, QStringList& History,
                                   bool TakeMinimum)
{
    ++Counter;
    if (Counter <= 25) return false;
    if (Counter > cMaxPasses) {
        NewValue = NA;
        return true;
    }
    const QString key = InfMath::FloatToStr(NewValue);
    if (!History.contains(key)) {
        History.append(key);
        return false;
    }
    if (!Equal(NewValue, OldValue, 0.1L)) {
        // The iterates jump between far-apart values: there is no answer.
        NewValue = NA;
        return true;
    }
    const int n = std::min(static_cast<int>(History.size() / 2), 20);
    if (n <= 0) {
        NewValue = NA;
        return true;
    }
    Extended acc = TakeMinimum ? NA : 0;
    for (int i = static_cast<int>(History.size()) - n; i < static_cast<int>(History.size()); ++i) {
        const Extended v = InfMath::StrToFloat(History[i]);
        acc = TakeMinimum ? std::min(acc, v) : acc + v;
    }
    NewValue = NAIfInvalid(TakeMinimum ? acc : acc / n);
    return true;
}

bool tControlValve::GetKvTooBigDNV(Extended& Kv, Extended DNV)
{
    if (!AreAvail(Kv, DNV) || DNV <= 0) return false;
    const Extended cap = 0.25L * DNV * DNV;
    if (cap > Kv) return false;
    Kv = 1.000001L * cap;
    return true;
}

bool tControlValve::GetKvTooBigRed(Extended& Kv, Extended KvRed)
{
    if (!AreAvail(Kv, KvRed) || KvRed > Kv) return false;
    Kv = 1.000001L * KvRed;
    return true;
}

// ---- the solves ----

void tControlValve::SolveFirst()
{
    switch (FCanCalc) {
    case ccKv:
        GetKv();
        break;
    case ccQm:
        GetQm();
        break;
    case ccP1:
        GetP1();
        break;
    case ccP2:
        GetP2();
        break;
    default:
        break;
    }
}

bool tControlValve::FreshAfterSolve(int N)
{
    SolveFirst();
    return Current(N);
}

Extended tControlValve::SolveKv()
{
    QStringList history;
    int counter = 0;
    for (;;) {
        FCalcSet.MakeValid(vKv);
        const Extended qm = GetQm();
        const Extended dpX = GetDpX();
        const Extended fp = GetfpQm();
        const Extended fr = GetfrQm();
        const Extended fpulp = GetfPulpQm();
        Extended next = CalculateKv(qm, Frho1, dpX, fp, fr, fpulp);
        const bool stop = CheckIteration(counter, next, Fkv, history);
        SetKv(next);
        if (stop) FCalcSet.MakeValid(vKv);
        if (stop || FCalcSet.GetValid(vKv)) break;
        if (IsAvail(FDNV)) {
            Extended ezeta, kvRed = NA;
            if (IsAvail(Fkv)) CalculateEzeta(ezeta, kvRed, GetZeta1(), FDNV, FDN2, Fkv, FLineSize);
            if (GetKvTooBigRed(Fkv, kvRed) || GetKvTooBigDNV(Fkv, FDNV)) break;
        }
    }
    return Fkv;
}

Extended tControlValve::SolvedKv()
{
    Solving(vKv, [this] {
        if (!SolveKvLocally()) SolveKv();
    });
    return Fkv;
}

// A given Kv above what the valve size passes is lowered through the setter, so that nothing found with the
// larger Kv survives. Lowered asks the caller to solve once more from its start value, as an engine given the
// lowered Kv would.
tControlValve::tKvCap tControlValve::CapGivenKv()
{
    Extended kv = Fkv;
    if (!GetKvTooBigDNV(kv, FDNV)) return tKvCap::None;
    if (ChangeExt(Fkv, kv, vKv)) return tKvCap::Lowered;
    Fkv = kv;
    return tKvCap::Held;
}

Extended tControlValve::SolveQm()
{
    const Extended qmStart = Fqm;
    bool restarted = false;
    QStringList history;
    int counter = 0;
    for (;;) {
        FCalcSet.MakeValid(vQm);
        const Extended kv = GetKv();
        const Extended dpX = GetDpX();
        const Extended fp = GetfpQm();
        const Extended fr = GetfrQm();
        const Extended fpulp = GetfPulpQm();
        Extended next = CalculateQm(kv, Frho1, dpX, fp, fr, fpulp);
        const bool stop = CheckIteration(counter, next, Fqm, history);
        SetQm(next);
        if (stop) FCalcSet.MakeValid(vQm);
        if (stop) break;
        const bool settled = FCalcSet.GetValid(vQm);
        const tKvCap cap = CapGivenKv();
        if (cap == tKvCap::Lowered && !restarted) {
            restarted = true;
            SetQm(qmStart);
            history.clear();
            counter = 0;
            continue;
        }
        if (settled || cap != tKvCap::None) break;
    }
    return Fqm;
}

Extended tControlValve::SolvedQm()
{
    Solving(vQm, [this] { SolveQm(); });
    return Fqm;
}

void tControlValve::SolveP1()
{
    if (FPhase != phLiquid) {
        SetP1(IsAvail(FWorkedBackP1) ? FWorkedBackP1 : GetP2() + 1);
        return;
    }
    SetP1(GetP2() + 1);
    bool restarted = false;
    for (int pass = 1;; ++pass) {
        FCalcSet.MakeValid(vP1);
        const Extended kv = GetKv();
        const Extended p2 = GetP2();
        const Extended qm = GetQm();
        const Extended fp = GetfpQm();
        const Extended fr = GetfrQm();
        const Extended fpulp = GetfPulpQm();
        const Extended next =
            pass > cMaxPasses ? NA
                              : ChokedInletPressure(CalculateP1(kv, Frho1, Frho2, p2, qm, fp, fr, fpulp), p2);
        SetP1(next);
        if (pass > cMaxPasses) FCalcSet.MakeValid(vP1);
        const bool settled = FCalcSet.GetValid(vP1);
        const tKvCap cap = CapGivenKv();
        if (cap == tKvCap::Lowered && !restarted) {
            restarted = true;
            SetP1(GetP2() + 1);
            pass = 0;
            continue;
        }
        if (settled || cap != tKvCap::None) break;
    }
}

// The flow equation's p1 = p2 + D holds while the liquid does not choke. The sizing drop of a liquid is
// min(p1 - p2, dpc(p1)), both rising with p1, so the inlet pressure that passes the flow is
// the larger of p2 + D and the p1 at which dpc(p1) = D. dpc is piecewise linear in p1: one Newton step
// from the current p1, with the slope of the engine's own dpc, lands on it, and the next pass confirms.
Extended tControlValve::ChokedInletPressure(Extended Unlimited, Extended P2)
{
    if (IsNA(Unlimited) || IsNA(P2) || GetFlowState() == fsUndefined) return Unlimited;
    const Extended d = Unlimited - P2;
    const Extended p1 = Fp1;
    if (!(p1 > 0)) return Unlimited;
    const Extended fl2 = GetFl2(), kc = GetKc(), xt = GetXT();
    const auto dpcAt = [&](Extended p) {
        Extended dpc, dpcKc, dpXc, xc;
        CriticalPressureDrop(dpc, dpcKc, dpXc, xc, FPhase, FCalculatedPhase, fl2, kc, xt, p, Fpv1, Fpc,
                             Fkappa1, FPvl1, P2, FxFG1);
        return dpc;
    };
    const Extended h = 1e-4L * p1;
    const Extended a = dpcAt(p1), b = dpcAt(p1 + h);
    if (!AreAvail(a, b) || !(b > a)) return Unlimited;
    const Extended choked = NAIfInvalid(p1 + (d - a) * h / (b - a));
    return IsAvail(choked) ? std::max(Unlimited, choked) : Unlimited;
}

void tControlValve::SetWorkedBackP1(Extended Value)
{
    if (Value == FWorkedBackP1) return;
    FWorkedBackP1 = Value;
    if (FCanCalc == ccP1 && FPhase != phLiquid) {
        FCalcSet.MarkDependendParametersAsNotValid(vP1);
        FCalcSet.SetValid(vP1, false);
        DoOnResultsChange();
    }
}

Extended tControlValve::SolvedP1()
{
    Solving(vP1, [this] { SolveP1(); });
    return Fp1;
}

void tControlValve::SolveP2()
{
    const Extended p1start = GetP1();
    SetP2(IsAvail(p1start) ? p1start / 2 : NA);
    bool restarted = false;
    for (int pass = 1;; ++pass) {
        FCalcSet.MakeValid(vP2);
        const Extended kept = Fp2;
        const Extended kv = GetKv();
        const Extended p1 = GetP1();
        const Extended qm = GetQm();
        const Extended fp = GetfpQm();
        const Extended fr = GetfrQm();
        const Extended fpulp = GetfPulpQm();
        Extended next = NA;
        if (pass <= cMaxPasses && AreAvail(kv, Frho1, p1, qm, fp, fr, fpulp))
            next = CalculateP2(kv, Frho1, p1, qm, fp, fr, fpulp);
        Fp2 = kept;
        // What the least-Kv solve computed at p1 / 100 does not hold at the kept p2; a lifted Kv, already in
        // place, would not invalidate it.
        FCalcSet.MarkDependendParametersAsNotValid(vP2);
        // Settled only when a late pass gives the kept p2 back: storing a new p2 marks 4 valid again (its
        // dependants were invalidated just above, so the change cannot come round to it), which must not end
        // a solve whose Reynolds number or pulp factor still moves with the drop.
        const bool settled = pass > cMaxPasses || (pass > 10 && Equal(next, kept, cDigits()));
        if (settled)
            FCalcSet.MakeValid(vP2);
        else
            FCalcSet.MakeInvalid(vP2);
        SetP2(next);
        if (settled) FCalcSet.MakeValid(vP2);
        const tKvCap cap = CapGivenKv();
        if (cap == tKvCap::Lowered && !restarted) {
            restarted = true;
            const Extended p1 = GetP1();
            SetP2(IsAvail(p1) ? p1 / 2 : NA);
            pass = 0;
            continue;
        }
        if (settled || cap != tKvCap::None) break;
    }
}

// Whenever p2 is not up to date a value not above 0 reads as NA, solved or not.
Extended tControlValve::CheckedP2()
{
    if (FCanCalc == ccP2) Solving(vP2, [this] { SolveP2(); });
    if (!(Fp2 > 0)) Fp2 = NA;
    return Fp2;
}

// The outlet pressure at which the sizing drop of the flow equation, dpX, passes the corrected flow Q: for a
// liquid the drop itself, for a gas the drop with the expansion folded in (p1 x Y^2), which is inverted.
Extended tControlValve::OutletPressure(Extended Kv, Extended Rho1, Extended P1, Extended Q)
{
    const Extended liquid = FlowP2(Kv, Rho1, P1, Q);
    if (FPhase == phLiquid || IsNA(liquid)) return liquid;
    // xT does not depend on p2; with p2 pending, reading it would start the p2 solve inside itself.
    const bool pending = !FCalcSet.GetValid(vP2);
    FCalcSet.MakeValid(vP2);
    Extended xt;
    try {
        xt = GetXT();
    } catch (...) {
        if (pending) FCalcSet.SetValid(vP2, false);
        throw;
    }
    if (pending) FCalcSet.SetValid(vP2, false);
    if (!AreAvail(Fkappa1, xt) || Fkappa1 <= 0 || xt <= 0) return NA;
    const Extended x = GasPressureDropRatio(P1 - liquid, P1, Fkappa1 / 1.4L * xt);
    return IsAvail(x) ? NAIfInvalid(P1 * (1 - x)) : NA;
}

Extended tControlValve::CalculateP2(Extended Kv, Extended Rho1, Extended P1, Extended Qm, Extended Fp,
                                    Extended FR, Extended FPulp)
{
    // A negative Kv or flow has no outlet pressure; a negative Kv must not be lifted to a valid one either.
    if (!AreAvail(Kv, Rho1, P1, Qm, Fp, FR, FPulp) || P1 <= 0 || Kv < 0 || Qm < 0) return NA;
    try {
        // The least Kv that passes the flow: the Kv at the largest pressure drop, where every choke limit
        // holds.
        Extended kvMin;
        try {
            SetCanCalc(ccKv);
            SetP2(P1 / 100);
            kvMin = GetKv();
        } catch (...) {
            SetCanCalc(ccP2);
            throw;
        }
        SetCanCalc(ccP2);
        const Extended q = CorrectedFlow(Qm, Fp, FR, FPulp);
        Extended p2;
        const Extended dpc = SuppressKvLifting ? NA : GetDpc();
        if (!SuppressKvLifting && AreAvail(kvMin, dpc)) {
            SetKv(std::max(Kv, kvMin));
            p2 = Kv <= kvMin ? P1 - dpc : OutletPressure(Kv, Rho1, P1, q);
        } else {
            SetKv(Kv);
            p2 = OutletPressure(Kv, Rho1, P1, q);
        }
        return NAIfInvalid(p2);
    } catch (const ESubstanceInterface&) {
        SetKv(Kv);
        throw;
    } catch (const std::exception&) {
        SetKv(Kv);
        return NA;
    }
}
