// Valve factors at the operating point: FL2, xT, xFz, Kc and Fd from the valve data, corrected for reducers.

#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "databases/valves/ValveFactorFormulas.h"

#include <algorithm>
#include <cmath>

namespace {

// Opening ratio at which a curve is read.
Extended CurveRatio(Extended Kv, Extended Kvs)
{
    const Extended r = (AreAvail(Kv, Kvs) && Kvs != 0) ? Kv / Kvs : 0.75L;
    return std::min(r, Extended(1));
}

// Opening ratio of the modifier laws; Fallback where Kv or Kvs is missing or zero.
Extended ModifierRatio(Extended Kv, Extended Kvs, Extended Fallback)
{
    if (AreAvail(Kv, Kvs) && Kv * Kvs != 0) return std::min(Kv / Kvs, Extended(1));
    return Fallback;
}

// A curve value limited to at most 1; a curve that gives nothing stays NA rather than becoming 1.
Extended CurveAtMost1(const IValveDescription& VD, teVMs Kind, Extended R)
{
    bool outside = false;
    const Extended v = VD.GetCurveValue(Kind, R, outside);
    return IsAvail(v) ? std::min(v, Extended(1)) : NA;
}

Extended CurveValue(const IValveDescription& VD, teVMs Kind, Extended R)
{
    bool outside = false;
    return VD.GetCurveValue(Kind, R, outside);
}

// x^1.5 without a power function.
Extended Pow15(Extended X)
{
    return X < 0 ? NA : X * std::sqrt(X);
}

} // namespace

// ---- modifier laws ----

Extended tControlValve::CorrectedModifier(Extended F75, Extended Kv, Extended Kvs)
{
    if (IsNA(F75)) return NA;
    const Extended r = ModifierRatio(Kv, Kvs, 0.75L);
    return NAIfInvalid(1 + (F75 - 1) * XPow(1.2933L * r + 0.03L, 0.3L));
}

Extended tControlValve::CorrectedModifier7FL2(Extended F75, Extended Kv, Extended Kvs,
                                              const trValveDataStore* Store)
{
    if (IsNA(F75)) return F75;
    Extended p = 1;
    if (!Store || !EvaluateModifierPoly(Store->flPoly, ModifierRatio(Kv, Kvs, 1), p)) return F75;
    return std::clamp(F75 * p * p, Extended(0), Extended(1));
}

Extended tControlValve::CorrectedModifier7xFz(Extended F75, Extended Kv, Extended Kvs,
                                              const trValveDataStore* Store)
{
    if (IsNA(F75)) return F75;
    Extended p = 1;
    if (!Store || !EvaluateModifierPoly(Store->flPoly, ModifierRatio(Kv, Kvs, 1), p)) return F75;
    return std::clamp(F75 * p * p * p, Extended(0), Extended(1));
}

Extended tControlValve::ShiftModifier(Extended A, Extended B, Extended C)
{
    if (B >= A) return Quot(A * C, B);
    return A + C - B;
}

// ---- the class operations of each factor ----

void tControlValve::Calculatefl2(Extended& FL2, Extended& FLP2, Extended FL2_75, Extended Kv, Extended Kvs,
                                 Extended Fp, Extended DNV, Extended Zeta1, int, int, teCvInwardFlow,
                                 bool UseCurve, const IValveDescription& VD)
{
    FL2 = FLP2 = NA;
    try {
        Extended f;
        if (UseCurve && VD.GetCurveValid(vmFl2))
            f = CurveAtMost1(VD, vmFl2, CurveRatio(Kv, Kvs));
        else if (AreAvail(FL2_75, Kv, Kvs))
            f = CorrectedModifier7FL2(FL2_75, Kv, Kvs, &VD.ValveDataStore());
        else
            f = FL2_75;
        // The inlet reducer lowers FL also where an outlet expander makes the sum of the losses negative and
        // leaves Fp at 1 (IEC 60534-2-1 keeps zeta1 in FLP whatever the outlet does).
        if (AreAvail(Fp, DNV, Zeta1, f, Kv) && (Fp < 1 || Zeta1 > 0) && DNV > 0) {
            const Extended k = Kv / (DNV * DNV);
            FLP2 = NAIfInvalid(1 / (Quot(1, f) + Zeta1 * k * k / 0.0016L));
            FL2 = IsAvail(FLP2) ? std::min(Extended(1), FLP2 / (Fp * Fp)) : NA;
        } else {
            FL2 = f;
        }
    } catch (const ESubstanceInterface&) {
        throw;
    } catch (const std::exception&) {
        FL2 = FLP2 = NA;
    }
}

void tControlValve::Calculatext(Extended& XT, Extended XT75, Extended Kv, Extended Kvs, Extended Fp,
                                Extended DNV, Extended DN1, int, int, teCvInwardFlow,
                                const IValveDescription& VD, bool UseCurve)
{
    XT = NA;
    try {
        Extended x;
        if (UseCurve && VD.GetCurveValid(vmXt))
            x = CurveAtMost1(VD, vmXt, CurveRatio(Kv, Kvs));
        else if (AreAvail(XT75, Kv, Kvs))
            x = CorrectedModifier7FL2(XT75, Kv, Kvs, &VD.ValveDataStore());
        else
            x = XT75;
        if (AreAvail(Fp, DNV, DN1, Kv, x) && DNV != 0 && Fp < 1) {
            const Extended b = Quot(DNV, DN1) * Quot(DNV, DN1);
            const Extended zi = 0.5L * (1 - b) * (1 - b) + (1 - b * b);
            const Extended k = Kv / (DNV * DNV);
            XT = NAIfInvalid((x / (Fp * Fp)) / (1 + x * zi / 0.0018L * k * k));
        } else {
            XT = x;
        }
    } catch (const ESubstanceInterface&) {
        throw;
    } catch (const std::exception&) {
        XT = NA;
    }
}

Extended tControlValve::CalculateXTp(Extended XT75, Extended Kv, Extended Kvs, bool UseCurve,
                                     const IValveDescription& VD)
{
    if (UseCurve && VD.GetCurveValid(vmXt)) return CurveAtMost1(VD, vmXt, CurveRatio(Kv, Kvs));
    const Extended x = CorrectedModifier(XT75, Kv, Kvs);
    return IsAvail(x) ? std::max(x, Extended(1) / 6) : NA;
}

void tControlValve::CalculatexFz(Extended& XFz, Extended XFz75, Extended Kv, Extended Kvs, Extended Fd,
                                 Extended Fd75c, Extended FL2, Extended FL2_75, Extended P1, bool UseCurve,
                                 bool, int EqValveType, int TrimType, teCvInwardFlow InwardFlow,
                                 const IValveDescription& VD)
{
    XFz = NA;
    try {
        const Extended r = (AreAvail(Kv, Kvs) && Kvs != 0) ? Kv / Kvs : 0.75L;
        if (UseCurve && VD.GetCurveValid(vmZy)) {
            XFz = CheckZyFL2(CurveValue(VD, vmZy, std::min(r, Extended(1))), FL2);
            return;
        }
        Extended z = NA;
        if (EqValveType == 1 && TrimType == 12 && InwardFlow == ifClosing) {
            z = AreAvail(XFz75, Kv, Kvs) ? CorrectedModifier7xFz(XFz75, Kv, Kvs, &VD.ValveDataStore())
                                         : XFz75;
        } else if (EqValveType == 1 && TrimType == 15) {
            if (AreAvail(Fd, FL2)) {
                z = TValveFactorFormulas::CalculateXfZPerforatedPlug(0.005L, Fd, FL2, P1);
                if (AreAvail(Fd75c, FL2_75, XFz75))
                    z = ShiftModifier(
                        z, TValveFactorFormulas::CalculateXfZPerforatedPlug(0.005L, Fd75c, FL2_75, P1), XFz75);
            }
        } else {
            Extended kv = Kv, kvs = Kvs;
            if (IsNA(kvs) && IsAvail(kv))
                kvs = kv / r;
            else if (IsNA(kv) && IsAvail(kvs))
                kv = kvs * r;
            if (AreAvail(Fd, FL2, kvs)) {
                z = TValveFactorFormulas::CalculateXfZ(kv, Fd, FL2, P1);
                if (AreAvail(Fd75c, FL2_75, XFz75))
                    z = ShiftModifier(z, TValveFactorFormulas::CalculateXfZ(0.75L * kvs, Fd75c, FL2_75, P1),
                                      XFz75);
            }
        }
        XFz = NAIfInvalid(CheckZyFL2(z, FL2));
    } catch (const ESubstanceInterface&) {
        throw;
    } catch (const std::exception&) {
        XFz = NA;
    }
}

void tControlValve::CalculateKc(Extended& Kc, Extended Kc75, Extended Kv, Extended Kvs, Extended FL2,
                                Extended FL2_75, Extended XFz, Extended XFz75, bool UseCurve,
                                const IValveDescription& VD)
{
    Kc = NA;
    try {
        if (UseCurve && VD.GetCurveValid(vmKc)) {
            const Extended c = CheckKcFl2(CurveValue(VD, vmKc, CurveRatio(Kv, Kvs)), FL2, XFz, false);
            Kc = IsAvail(c) ? std::min(c, Extended(1)) : NA;
            return;
        }
        if (IsNA(FL2)) return;
        Extended k;
        if (AreAvail(FL2_75, Kc75) && FL2_75 > Kc75 && FL2_75 != 1)
            k = FL2 - Quot(FL2 - Pow15(FL2), FL2_75 - Pow15(FL2_75)) * (FL2_75 - Kc75);
        else
            k = Pow15(FL2);
        const bool zyBased = AreAvail(FL2_75, Kc75, XFz75) && FL2_75 + XFz75 >= 2 * Kc75;
        Kc = NAIfInvalid(CheckKcFl2(NAIfInvalid(k), FL2, XFz, zyBased));
    } catch (const ESubstanceInterface&) {
        throw;
    } catch (const std::exception&) {
        Kc = NA;
    }
}

void tControlValve::Calculatefd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int EqValveType,
                                int TrimType, teCvInwardFlow InwardFlow, bool UseCurve,
                                const IValveDescription& VD)
{
    TValveFactorFormulas::Calculatefd(Fd, Fd75, Kv, Kvs, EqValveType, TrimType, InwardFlow, UseCurve, &VD);
}

void tControlValve::CalculateModValveFactor(Extended& FStar, Extended F, Extended P1, Extended Pv1,
                                            Extended Pl1, Extended Pc)
{
    FStar = NA;
    if (!AreAvail(P1, Pv1, Pc, F)) return;
    Extended pv;
    if (Pv1 <= P1 || Equal(Pv1, P1, 8))
        pv = Pv1;
    else if (IsAvail(Pl1) && Pl1 != 0 && Pl1 <= P1)
        pv = Pl1;
    else
        return;
    // A vapour pressure at the inlet pressure to 8 digits counts as equal: the quotient below would explode.
    if (pv == P1 || Equal(pv, P1, 8)) {
        FStar = 1;
        return;
    }
    const Extended ff = 0.96L - 0.28L * XSqrt(XDiv(pv, Pc));
    const Extended f = F * (P1 - ff * pv) / (P1 - pv);
    FStar = IsFiniteAvail(f) && IsFiniteAvail(ff) ? std::min(f, Extended(1)) : NA;
}

// ---- getters ----

void tControlValve::ComputeFl2()
{
    const IValveDescription& vd = ValveDescription();
    Computing(vFl2, [&] {
        Extended fl2, flp2;
        Calculatefl2(fl2, flp2, Ffl2_75, GetKv(), Fkvs, GetfpQm(), FDNV, GetZeta1(), FEqValveType, FTrimType,
                     FInwardFlow, Ffl2func, vd);
        Fflp2 = flp2;
        if (!IsOverruled(vFl2)) Ffl2 = fl2;
    });
}

Extended tControlValve::GetFl2()
{
    if (!IsOverruled(vFl2) && !IsFresh(vFl2)) ComputeFl2();
    return Ffl2;
}

Extended tControlValve::GetFlp2()
{
    if (!IsFresh(vFl2)) ComputeFl2();
    return Fflp2;
}

void tControlValve::ComputeXt()
{
    const IValveDescription& vd = ValveDescription();
    Computing(vXt, [&] {
        const Extended kv = GetKv();
        Extended xt;
        Calculatext(xt, Fxt_75, kv, Fkvs, GetfpQm(), FDNV, FDN1, FEqValveType, FTrimType, FInwardFlow, vd,
                    Fxtfunc);
        try {
            Fxtp = CalculateXTp(Fxt_75, kv, Fkvs, Fxtfunc, vd);
        } catch (const ESubstanceInterface&) {
            throw;
        } catch (const std::exception&) {
            Fxtp = NA;
        }
        if (!IsOverruled(vXt)) Fxt = xt;
    });
}

Extended tControlValve::GetXT()
{
    if (!IsOverruled(vXt) && !IsFresh(vXt)) ComputeXt();
    return Fxt;
}

Extended tControlValve::GetXTp()
{
    if (!IsFresh(vXt)) ComputeXt();
    return Fxtp;
}

Extended tControlValve::GetZy()
{
    if (IsOverruled(vZy) || IsFresh(vZy)) return Fzy;
    const IValveDescription& vd = ValveDescription();
    Computing(vZy, [&] {
        Extended z;
        CalculatexFz(z, Fzy_75, GetKv(), Fkvs, GetFd(), Ffd_75c, GetFl2(), Ffl2_75, GetP1(), Fzyfunc, Ffdfunc,
                     FEqValveType, FTrimType, FInwardFlow, vd);
        Fzy = z;
    });
    return Fzy;
}

Extended tControlValve::GetKc()
{
    if (IsOverruled(vKc) || IsFresh(vKc)) return FKc;
    const IValveDescription& vd = ValveDescription();
    Computing(vKc, [&] {
        Extended k;
        CalculateKc(k, FKc_75, GetKv(), Fkvs, GetFl2(), Ffl2_75, GetZy(), Fzy_75, FKcfunc, vd);
        FKc = k;
    });
    return FKc;
}

Extended tControlValve::GetFd()
{
    if (IsOverruled(vFd) || IsFresh(vFd)) return Ffd;
    const IValveDescription& vd = ValveDescription();
    Computing(vFd, [&] {
        Extended f;
        Calculatefd(f, Ffd_75, GetKv(), Fkvs, FEqValveType, FTrimType, FInwardFlow, Ffdfunc, vd);
        Ffd = f;
    });
    return Ffd;
}

Extended tControlValve::Getfk()
{
    if (IsFresh(vFk)) return Ffk;
    const Extended xt = GetXT();
    Computing(vFk, [&] { Ffk = AreAvail(xt, Fkappa1) ? NAIfInvalid(xt * Fkappa1 / 1.4L) : NA; });
    return Ffk;
}

Extended tControlValve::GetKcStar()
{
    if (IsFresh(vKcStar)) return FKcStar;
    const Extended kc = GetKc();
    Computing(vKcStar, [&] { CalculateModValveFactor(FKcStar, kc, GetP1(), Fpv1, FPvl1, Fpc); });
    return FKcStar;
}

Extended tControlValve::GetFlStar()
{
    if (IsFresh(vFlStar)) return FFlStar;
    const Extended fl2 = GetFl2();
    Computing(vFlStar, [&] { CalculateModValveFactor(FFlStar, fl2, GetP1(), Fpv1, FPvl1, Fpc); });
    return FFlStar;
}
