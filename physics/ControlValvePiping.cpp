// Reducers around the valve (loss coefficients, Fp), the Reynolds-number correction, and the effect of both
// on the result, found by sizing the operating point again on the reference valve.

#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "flowbasics/InfMath.h"
#include "flowbasics/UBasicCalculation.h"
#include "flowbasics/uOrificePlates.h"

#include <cmath>

// Turns the pipe sizes around the valve into loss coefficients and these, with Kv, into a fittings
// factor, and derives the Reynolds number, its correction factor and the flow type. Intermediate
// results sit in fields guarded by FCalcSet slots, so a getter computes when its slot is stale and
// otherwise returns the field. To express an effect on the final result, the operating point is
// copied to FReference without the pipes or without the viscosity, and the two results are
// divided. Both effects share that one reference valve, so it has to be loaded again before each
// reading.
Extended tControlValve::EffectivePipeSize(Extended DN, Extended DNV, bool LineSize)
{
    // An unusable pipe size falls back to the valve size, which makes the diameter ratio 1 and the
    // loss 0. With DNV 50, a DN of 40 or 600 gives 50, while 80 is kept.
    if (LineSize || IsNA(DN) || DN < DNV || DN > 10 * DNV) return DNV;
    return DN;
}

void tControlValve::Calculatezeta1(Extended& Zeta1, Extended DNV, Extended DNV1, Extended DN1, bool LineSize)
{
    Zeta1 = NA;
    const Extended d = IsAvail(DNV1) ? DNV1 : DNV;
    // The plausibility check compares the pipe with DNV even when DNV1 supplies the diameter of
    // the ratio.
    const Extended d1 = EffectivePipeSize(DN1, DNV, LineSize);
    if (AreAvail(d, d1) && d > 0 && d1 > 0) {
        const Extended b = (d / d1) * (d / d1);
        // Sum of the inlet loss 0.5(1-b)² and the Bernoulli term 1-b². For d 50 and d1 100, b is
        // 0.25 and Zeta1 is 1.21875.
        Zeta1 = NAIfInvalid(1.5L - b - 0.5L * b * b);
    }
}

void tControlValve::CalculateEzeta(Extended& EZeta, Extended& KvRed, Extended Zeta1, Extended DNV,
                                   Extended DN2, Extended, bool LineSize)
{
    KvRed = NA;
    const Extended d2 = EffectivePipeSize(DN2, DNV, LineSize);
    Extended outlet = NA;
    if (AreAvail(DNV, d2) && d2 > 0) {
        const Extended b = (DNV / d2) * (DNV / d2);
        // Outlet loss (1-b)² less the Bernoulli term 1-b², so it is negative for a pipe wider than
        // the valve: DNV 50 in d2 100 gives -0.375.
        outlet = 2 * b * (b - 1);
    }
    Extended sum = 0;
    // A missing term counts as no loss. If both are missing the sum is 0, which CalculatefpQm
    // turns into a factor of 1, not into NA.
    if (IsAvail(Zeta1)) sum += Zeta1;
    if (IsAvail(outlet)) sum += outlet;
    EZeta = NAIfInvalid(sum);
    // The Kv at which the term added to 1 in CalculatefpQm becomes exactly 1 (0.04 is the root of
    // 0.0016). DNV 50 with a sum of 0.84375 gives about 108.9.
    if (IsAvail(EZeta) && EZeta > 0) KvRed = NAIfInvalid(0.04L * DNV * DNV / std::sqrt(EZeta));
    if (IsNA(EZeta)) KvRed = NA;
}

// A negative sum of loss coefficients (a reducer on the outlet only) or a Kv or size not above 0 give 1: no
// fittings effect, never a value left over from an earlier computation.
void tControlValve::CalculatefpQm(Extended& Fp, Extended DNV, Extended EZeta, Extended Kv, Extended,
                                  bool LineSize)
{
    if (EZeta == 0 || IsNA(Kv) || IsNA(DNV) || LineSize) {
        Fp = 1;
        return;
    }
    if (IsAvail(EZeta) && EZeta > 0 && Kv > 0 && DNV > 0) {
        const Extended k = Kv / (DNV * DNV);
        // With Kv 40, DNV 50 and a sum of 0.84375, k is 0.016, the root is taken of 1.135 and Fp
        // is about 0.939.
        Fp = NAIfInvalid(1 / std::sqrt(1 + EZeta / 0.0016L * k * k));
        return;
    }
    Fp = IsNA(EZeta) ? NA : 1;
}

Extended tControlValve::GetZeta1()
{
    if (!FCalcSet.GetValid(vZeta1)) {
        FCalcSet.MakeValid(vZeta1);
        Calculatezeta1(FZeta1, FDNV, FDNV1, FDN1, FLineSize);
    }
    return FZeta1;
}

void tControlValve::ComputeEZeta()
{
    // One run fills both FEZeta and FEKvRed; GetEKvRed therefore tests the same slot and has none
    // of its own.
    Computing(vEZeta, [&] {
        const Extended kv = GetKv();
        CalculateEzeta(FEZeta, FEKvRed, GetZeta1(), FDNV, FDN2, kv, FLineSize);
    });
}

Extended tControlValve::GetEZeta()
{
    if (!IsFresh(vEZeta)) ComputeEZeta();
    return FEZeta;
}

Extended tControlValve::GetEKvRed()
{
    if (!IsFresh(vEZeta)) ComputeEZeta();
    return FEKvRed;
}

Extended tControlValve::GetfpQm()
{
    if (!IsFresh(vFpQm)) {
        Computing(vFpQm, [&] {
            const Extended kv = GetKv();
            const Extended ez = GetEZeta();
            CalculatefpQm(FfpQm, FDNV, ez, kv, GetEKvRed(), FLineSize);
        });
    }
    return FfpQm;
}

Extended tControlValve::GetRe()
{
    if (!IsFresh(vRe)) {
        Computing(vRe, [&] {
            const Extended qm = GetQm();
            const Extended kv = GetKv();
            const Extended fd = GetFd();
            const Extended fl2 = GetFl2();
            const Extended dp = GetDp();
            Extended re = NA;
            try {
                tOrificePlateFormulas::CalculateRe(re, FViscosityNorm, FDNV, FEta1, qm, fd, fl2, Frho1, dp, kv);
            } catch (const ESubstanceInterface&) {
                throw;
            } catch (const std::exception&) {
                re = NA;
            }
            FRe = re;
        });
    }
    return FRe;
}

// Fills two fields in one run and marks no slot itself; that is left to the callers, GetfrQm and
// GetFlowType.
void tControlValve::ComputeFrAndFlowType()
{
    const Extended re = GetRe();
    const Extended kv = GetKv();
    const Extended fl2 = GetFl2();
    Extended fr = NA;
    // The current flow type goes in as the starting value and is written back even if the
    // calculation failed and fr is NA.
    TECVFlowType type = FFlowType;
    try {
        tOrificePlateFormulas::CalculatefrQm(fr, type, re, kv, Fkvs, FDNV, fl2, FViscosityNorm, FIsPhaseCM);
    } catch (const ESubstanceInterface&) {
        throw;
    } catch (const std::exception&) {
        fr = NA;
    }
    FfrQm = fr;
    FFlowType = type;
}

Extended tControlValve::GetfrQm()
{
    if (!IsFresh(vFrQm)) {
        Computing(vFrQm, [&] { ComputeFrAndFlowType(); });
    }
    return FfrQm;
}

TECVFlowType tControlValve::GetFlowType()
{
    if (!IsFresh(vFlowType)) {
        // All three slots are marked because this run fills all three fields. The order matters:
        // the Reynolds step sets FFlowType first, then the pulp step may replace it with plugs or
        // undefined.
        FCalcSet.MakeValid(vFlowType);
        FCalcSet.MakeValid(vFrQm);
        FCalcSet.MakeValid(vFPulpQm);
        try {
            ComputeFrAndFlowType();
            CalculatefPulpQm(FfPulpQm, FFlowType, FPhase, FCalculatedPhase, FPulpeType, FSubstanceType,
                             FxPulp, GetDp());
        } catch (...) {
            // Withdraws the marks made in advance, so that the next call computes again instead of
            // returning half-finished values.
            for (int n : {vFlowType, vFrQm, vFPulpQm}) FCalcSet.SetValid(n, false);
            throw;
        }
    }
    return FFlowType;
}

// ---- the reference valve ----

void tControlValve::CopyToReference(tRefUse Use)
{
    tControlValve& r = *FReference;
    r.SetValveDescription(FValveDescription);
    r.SetCanCalc(static_cast<teCVCanCalcRest>(FCanCalc));
    // The quantity being calculated is withheld, so the reference has to work it out from the
    // others. P2nc withholds p2 as well.
    if (FCanCalc != ccKv) r.SetKv(GetKv());
    if (FCanCalc != ccQm) r.SetQm(GetQm());
    if (FCanCalc != ccP1) r.SetP1(GetP1());
    if (Use != tRefUse::P2nc && FCanCalc != ccP2) r.SetP2(GetP2());
    r.SetValveType(FValveType);
    r.SetTrimType(FTrimType);
    r.SetInwardFlow(FInwardFlow);
    r.SetCalculatedPhase(FCalculatedPhase);
    r.SetKvS(Fkvs);
    r.SetFl2_75(Ffl2_75);
    r.SetKc_75(FKc_75);
    r.SetZy_75(Fzy_75);
    r.SetXt_75(Fxt_75);
    r.SetFd_75(Ffd_75);
    r.SetFd_75c(Ffd_75c);
    // The second argument carries over whether the value was overruled on this valve.
    r.SetFl2(GetFl2(), IsOverruled(vFl2));
    r.SetKc(GetKc(), IsOverruled(vKc));
    r.SetZy(GetZy(), IsOverruled(vZy));
    r.SetXT(GetXT(), IsOverruled(vXt));
    r.SetFd(GetFd(), IsOverruled(vFd));
    r.SetFl2func(Ffl2func);
    r.SetKcfunc(FKcfunc);
    r.SetZyfunc(Fzyfunc);
    r.SetXtfunc(Fxtfunc);
    r.SetFdfunc(Ffdfunc);
    r.SetPhi0(Fphi0);
    r.SetPv1(Fpv1);
    r.Setpv2(Getpv2());
    r.SetxFG1(FxFG1);
    r.SetPvl1(FPvl1);
    r.SetRho1(Frho1);
    r.SetKappa1(Fkappa1);
    r.SetPc(Fpc);
    // These switches make the comparison: Fr drops the viscosity, Fp drops both pipes and sets
    // line size. The rest of the operating point stays equal, so a difference in the result comes
    // from what was dropped.
    r.SetEta1(Use == tRefUse::Fr ? NA : FEta1);
    r.SetLineSize(Use == tRefUse::Fp ? true : FLineSize);
    r.SetDN1(Use == tRefUse::Fp ? NA : FDN1);
    r.SetDN2(Use == tRefUse::Fp ? NA : FDN2);
    r.SetDNV(FDNV);
    r.SetSeat(FSeat);
    if (Use != tRefUse::Fp) r.SetDNV1(FDNV1);
    r.SetViscosityNorm(FViscosityNorm);
    r.SetPhase(FPhase);
    r.SetCharacteristicType(FCharacteristicType);
    if (Use == tRefUse::Fp) {
        r.SetSubstanceType(FSubstanceType);
        r.SetXPulp(FxPulp);
        r.Setcvr(Fcvr);
        r.Setpr(Fpr);
        r.Setdr(Fdr);
        r.SetaPSE(FaPSE);
        r.SetbSSE(FbSSE);
    }
}

void tControlValve::Calculatefp(Extended& Result)
{
    Result = NA;
    if (!FReference) return;
    const Extended kv = GetKv(), qm = GetQm(), p1 = GetP1(), p2 = GetP2(), fp = GetfpQm();
    // A factor of 1 means there is nothing to compare, and the result stays NA rather than 1. It
    // also stays NA when a pressure is the calculated quantity.
    if (!AreAvail(FDNV, kv, qm, p1, p2, fp) || fp == 1 || fp == 0 || FLineSize) return;
    try {
        CopyToReference(tRefUse::Fp);
        // The quotient is turned round between the cases so that a loss gives a value below 1 in
        // both: a reference Kv of 40 against 42.6 here gives 0.939, as does a flow of 93.9 against
        // 100 on the reference.
        if (FCanCalc == ccKv)
            Result = XDiv(FReference->GetKv(), GetKv());
        else if (FCanCalc == ccQm)
            Result = XDiv(GetQm(), FReference->GetQm());
        if (IsAvail(Result) && Result > 1) Result = 1;
    } catch (const std::exception&) {
        Result = NA;
    }
}

void tControlValve::Calculatefr(Extended& Result)
{
    Result = NA;
    if (!FReference) return;
    const Extended kv = GetKv(), qm = GetQm(), p1 = GetP1(), p2 = GetP2(), fr = GetfrQm();
    // Without a viscosity of its own, this valve would not differ from the reference.
    if (!AreAvail(FEta1, kv, qm, p1, p2, fr) || fr == 1 || fr == 0) return;
    try {
        CopyToReference(tRefUse::Fr);
        if (FCanCalc == ccKv)
            Result = XDiv(FReference->GetKv(), GetKv());
        else if (FCanCalc == ccQm)
            Result = XDiv(GetQm(), FReference->GetQm());
    } catch (const std::exception&) {
        Result = NA;
    }
}

Extended tControlValve::Getfp()
{
    // Marks the slot but does not test it first: each call runs the comparison again. Getfr works
    // the same way.
    FCalcSet.MakeValid(vFp);
    Calculatefp(Ffp);
    return Ffp;
}

Extended tControlValve::Getfr()
{
    FCalcSet.MakeValid(vFr);
    Calculatefr(Ffr);
    return Ffr;
}
