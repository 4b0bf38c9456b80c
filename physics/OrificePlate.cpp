#include "physics/OrificePlate.h"

#include "foundation/numbers/MxMath.h"
#include "noise/VDMA79.h"
#include "physics/EngineNotify.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>
#include <cmath>
#include <exception>

const std::array<const char*, 3> cOPCanCalcSymbols = {"d", "<Delta><omega>", "qm"};

namespace {

// Non-finite intermediate values count as not computable.
Extended Checked(Extended X)
{
    return std::isfinite(static_cast<double>(X)) ? X : NA;
}

// The drop the flow sees: the loss, capped at the critical drop where there is one.
Extended EffectiveDrop(Extended Dp, Extended Dpc)
{
    return IsAvail(Dpc) ? std::min(Dp, Dpc) : Dp;
}

} // namespace

tOrificePlate::tOrificePlate()
{
    FCalcSet.AddRule(vD, {vDt, vAlphaLinRes, vT});
    FCalcSet.AddRule(vDt, {vD, vAlphaLinRes, vT});
    FCalcSet.AddRule(vDit, {vDi, vAlphaLin, vT});
    FCalcSet.AddRule(vFl2, {vDt, vDit});
    FCalcSet.AddRule(vZ, {vDt});
    FCalcSet.AddRule(vDpc, {vP, vPv, vpvl, vKappa, vPhase, vFl2, vXT});
    FCalcSet.AddRule(vE, {vP, vKappa, vPhase, vDit, vDp, vDt, vDpc, vFkDw});
    FCalcSet.AddRule(vFr, {vP, vRe, vKv, vKvs, vPhase, vDit, vFl2});
    FCalcSet.AddRule(vPl, {vP, vRho, vPhase, vDw, vQm, vDpc});
    FCalcSet.AddRule(vLa, {vP, vDp, vFkDw, vPv, vT, vRho, vQm, vKv, vZ, vFl2, vAlpha, vDt, vDit, vAlphaKnown,
                           vPhase, vRhoN});
    FCalcSet.AddRule(vKv,
                     {vP, vDp, vFkDw, vPv, vT, vRho, vQm, vZ, vFl2, vAlpha, vDt, vDit, vAlphaKnown, vPhase});
    FCalcSet.AddRule(vRe, {vDit, vEta, vQm, vFdV, vFl2, vP, vDw, vKv});
    FCalcSet.AddRule(vFlowType, {vRe, vKv, vDit, vPhase, vDw});
    FCalcSet.AddRule(vDw, {vDp, vFkDw});
    FCalcSet.AddRule(vFkDw, {vAlpha, vDt, vDit, vUseDpInsteadOfDw});
    FCalcSet.AddRule(vAlpha, {vDit, vBoreType, vAlphaKnown, vDt});
    FCalcSet.AddRule(vsMin, {vDi, vDa, vdpMax, vRp02Res, vRp10Res});
    FCalcSet.AddRule(vsMinAct, {vDi, vDa, vDw, vRp02Res, vRp10Res});
    FCalcSet.AddRule(vup, {vQm, vRho, vDit, vDi});
    FCalcSet.AddRule(vuo, {vQm, vRho, vDt, vD});
    AddSwitchRules();
}

// The solved quantity depends on E, Fr and FkDw, which depend on it again: a new value of it invalidates
// itself, which is what the solving loops test for convergence.
void tOrificePlate::AddSwitchRules()
{
    switch (FCanCalc) {
    case tOPCanCalcRest::ccD:
        FCalcSet.DeleteRule(vDp);
        FCalcSet.DeleteRule(vQm);
        FCalcSet.AddRule(vDt, {vRho, vFkDw, vDp, vQm, vAlpha, vDpc, vE, vFr, vCanCalc});
        FCalcSet.AddRule(vD, {vDt, vAlphaLinRes, vT});
        break;
    case tOPCanCalcRest::ccDp:
        FCalcSet.DeleteRule(vD);
        FCalcSet.DeleteRule(vQm);
        FCalcSet.AddRule(vDt, {vD, vAlphaLinRes, vT});
        FCalcSet.AddRule(vDp, {vRho, vQm, vDt, vFkDw, vAlpha, vDpc, vE, vFr, vCanCalc});
        break;
    case tOPCanCalcRest::ccQm:
        FCalcSet.DeleteRule(vD);
        FCalcSet.DeleteRule(vDp);
        FCalcSet.AddRule(vDt, {vD, vAlphaLinRes, vT});
        FCalcSet.AddRule(vQm, {vRho, vDp, vDt, vFkDw, vAlpha, vDpc, vE, vFr});
        break;
    }
}

// Lazy computations write their iterates through the setters but raise no event.
struct tOrificePlate::tQuiet
{
    int& depth;
    explicit tQuiet(int& d) : depth(d) { ++depth; }
    ~tQuiet() { --depth; }
};

void tOrificePlate::DoOnResultsChange()
{
    if (FQuiet == 0)
        NotifyResultsChange(Active, OnResultsChange, this);
}

bool tOrificePlate::ChangeExt(Extended& Field, Extended Value, int Number)
{
    if (Equal(Field, Value, cDigits())) return false;
    Field = Value;
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
    return true;
}

template <class T> bool tOrificePlate::ChangeOrd(T& Field, T Value, int Number)
{
    if (Field == Value) return false;
    Field = Value;
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
    return true;
}

bool tOrificePlate::BeginCalc(int Number)
{
    if (FCalcSet.GetValid(Number)) return false;
    FCalcSet.MakeValid(Number);
    return true;
}

// ---- setters ----

void tOrificePlate::SetUseDpInsteadOfDw(bool Value)
{
    ChangeOrd(FUseDpInsteadOfDw, Value, vUseDpInsteadOfDw);
}
void tOrificePlate::SetdpMax(Extended Value)
{
    ChangeExt(FdpMax, Value, vdpMax);
}
void tOrificePlate::SetT(Extended Value)
{
    ChangeExt(FT, Value, vT);
}
void tOrificePlate::SetP(Extended Value)
{
    ChangeExt(FP, Value, vP);
}
void tOrificePlate::SetPv(Extended Value)
{
    ChangeExt(FPv, Value, vPv);
}
void tOrificePlate::Setpvl(Extended Value)
{
    ChangeExt(Fpvl, Value, vpvl);
}
void tOrificePlate::SetRho(Extended Value)
{
    ChangeExt(FRho, Value, vRho);
}
void tOrificePlate::SetRhoN(Extended Value)
{
    ChangeExt(FRhoN, Value, vRhoN);
}
void tOrificePlate::SetEta(Extended Value)
{
    ChangeExt(FEta, Value, vEta);
}
void tOrificePlate::SetKappa(Extended Value)
{
    ChangeExt(FKappa, Value, vKappa);
}
void tOrificePlate::SetPhase(TEPhase Value)
{
    ChangeOrd(FPhase, Value, vPhase);
}
void tOrificePlate::SetDi(Extended Value)
{
    ChangeExt(FDi, Value, vDi);
}
void tOrificePlate::SetAlphaLin(Extended Value)
{
    ChangeExt(FAlphaLin, Value, vAlphaLin);
}
void tOrificePlate::SetDa(Extended Value)
{
    ChangeExt(FDa, Value, vDa);
}
void tOrificePlate::SetBoreType(tOPBoreType Value)
{
    ChangeOrd(FBoreType, Value, vBoreType);
}
void tOrificePlate::SetAlphaLinRes(Extended Value)
{
    ChangeExt(FAlphaLinRes, Value, vAlphaLinRes);
}
void tOrificePlate::SetRp02Res(Extended Value)
{
    ChangeExt(FRp02Res, Value, vRp02Res);
}
void tOrificePlate::SetRp10Res(Extended Value)
{
    ChangeExt(FRp10Res, Value, vRp10Res);
}
void tOrificePlate::SetAlphaKnown(bool Value)
{
    ChangeOrd(FAlphaKnown, Value, vAlphaKnown);
}
void tOrificePlate::SetKvs(Extended Value)
{
    ChangeExt(FKvs, Value, vKvs);
}
void tOrificePlate::SetXT(Extended Value)
{
    ChangeExt(FXT, Value, vXT);
}
void tOrificePlate::SetFdV(Extended Value)
{
    ChangeExt(FFdV, Value, vFdV);
}
void tOrificePlate::SetDit(Extended Value)
{
    ChangeExt(FDit, Value, vDit);
}
void tOrificePlate::SetFl2(Extended Value)
{
    ChangeExt(FFl2, Value, vFl2);
}
void tOrificePlate::SetZ(Extended Value)
{
    ChangeExt(FZ, Value, vZ);
}
void tOrificePlate::SetDpc(Extended Value)
{
    ChangeExt(FDpc, Value, vDpc);
}
void tOrificePlate::SetE(Extended Value)
{
    ChangeExt(FE, Value, vE);
}
void tOrificePlate::SetFr(Extended Value)
{
    ChangeExt(FFr, Value, vFr);
}
void tOrificePlate::SetFkDw(Extended Value)
{
    ChangeExt(FFkDw, Value, vFkDw);
}
void tOrificePlate::SetsMin(Extended Value)
{
    ChangeExt(FsMin, Value, vsMin);
}
void tOrificePlate::SetsMinAct(Extended Value)
{
    ChangeExt(FsMinAct, Value, vsMinAct);
}
void tOrificePlate::SetDp(Extended Value)
{
    ChangeExt(FDp, Value, vDp);
}
void tOrificePlate::SetQm(Extended Value)
{
    ChangeExt(FQm, Value, vQm);
}
void tOrificePlate::SetD(Extended Value)
{
    ChangeExt(FD, Value, vD);
}
void tOrificePlate::SetDt(Extended Value)
{
    ChangeExt(FDt, Value, vDt);
}

void tOrificePlate::SetAlpha(Extended Value)
{
    if (ChangeExt(FAlpha, Value, vAlpha))
        FCalcSet.SetValid(vAlpha, false); // FactorAlpha follows the given alpha on the next read
}

void tOrificePlate::SetCanCalc(tOPCanCalcRest Value)
{
    if (FCanCalc == Value) return;
    FCanCalc = Value;
    AddSwitchRules();
    FCalcSet.HasChanged(vCanCalc);
    DoOnResultsChange();
}

// ---- plate formulas ----

Extended tOrificePlate::CalculateFkDw(Extended Alpha, Extended Dt, Extended Dit)
{
    if (!AreAvail(Alpha, Dt, Dit) || !(Dit > Dt)) return NA;
    const Extended b2 = (Dt / Dit) * (Dt / Dit);
    return Checked((1 - Alpha * b2) / (1 + Alpha * b2));
}

Extended tOrificePlate::CalculateDw(Extended Dp, Extended FkDw)
{
    if (!AreAvail(Dp, FkDw)) return NA;
    const Extended dw = XDiv(Dp, FkDw);
    return IsAvail(dw) && dw >= 0 ? dw : NA;
}

Extended tOrificePlate::FlowCoefficient(bool AlphaKnown, Extended GivenAlpha, tOPBoreType BoreType,
                                        Extended Dt, Extended Dit)
{
    if (AlphaKnown) return GivenAlpha;
    if (BoreType == btSharpe) return 0.815L;
    if (!AreAvail(Dt, Dit) || !(Dit > Dt)) return NA;
    const Extended m = std::clamp<Extended>((Dt / Dit) * (Dt / Dit), 0.05L, 0.64L);
    return 0.6L + 0.41L * m * m;
}

Extended tOrificePlate::CriticalPressureDrop(TEPhase Phase, Extended Fl2, Extended P, Extended Pv,
                                             Extended XT, Extended Kappa)
{
    if (Phase == phLiquid) {
        if (!AreAvail(Fl2, P)) return NA;
        if (Pv == NA) return 0;
        return Checked(P > Pv ? Fl2 * (P - 0.9L * Pv) : 0.1L * Fl2 * P);
    }
    if (!AreAvail(P, XT, Kappa)) return NA;
    Extended xcr = NA, dpc = NA;
    CalculateXcr(xcr, dpc, Kappa, XT, P);
    return dpc;
}

Extended tOrificePlate::Epsilon(TEPhase Phase, Extended Dt, Extended Dit, Extended Dp, Extended Dpc,
                                Extended Kappa, Extended P, Extended FkDw)
{
    if (Phase == phLiquid) return 1;
    if (!AreAvail(Dt, Dit, Dp, Dpc, Kappa, P, FkDw) || !(Dit > Dt) || !(P > Dp) || Kappa == 0 || P == 0 ||
        FkDw == 0)
        return 1;
    const Extended b = Dt / Dit;
    return Checked(1 - (0.41L + 0.35L * b * b * b * b) * std::min(Dp, Dpc) / FkDw / (Kappa * P));
}

Extended tOrificePlate::MassFlow(Extended FkDw, Extended Fr, Extended FA, Extended E, Extended Dt,
                                 Extended Dpc, Extended Rho, Extended Dp)
{
    if (!AreAvail(FkDw, Fr, FA, E, Dt, Rho, Dp) || FkDw == 0) return NA;
    const Extended root = XSqrt(EffectiveDrop(Dp, Dpc) / FkDw * Rho);
    return root == NA ? NA : Checked(Fr * FA * E * Dt * Dt * root);
}

Extended tOrificePlate::PressureDifference(Extended FkDw, Extended Fr, Extended FA, Extended E, Extended Dt,
                                           Extended Rho, Extended Qm)
{
    if (!AreAvail(FkDw, Fr, FA, E, Dt, Rho, Qm) || FkDw == 0 || Fr == 0 || FA == 0 || !(Rho > 0) ||
        !(Dt > 0) || !(E > 0))
        return NA;
    const Extended q = Qm / (Fr * FA * E * Dt * Dt);
    return Checked(FkDw * q * q / Rho);
}

Extended tOrificePlate::BoreDiameter(Extended FkDw, Extended Fr, Extended FA, Extended E, Extended Qm,
                                     Extended Dpc, Extended Rho, Extended Dp)
{
    if (!AreAvail(FkDw, Fr, FA, E, Qm, Rho, Dp) || FkDw == 0 || Fr == 0 || FA == 0 || E == 0 || Rho == 0)
        return NA;
    const Extended root = XSqrt(EffectiveDrop(Dp, Dpc) / FkDw * Rho);
    const Extended q = XDiv(Qm, Fr * FA * E * root);
    return root == NA || q == NA ? NA : XSqrt(q);
}

Extended tOrificePlate::CalculatesMin(Extended Dp, Extended Da, Extended Di, Extended Rp02, Extended Rp10)
{
    if (IsNA(Dp) || (IsNA(Da) && IsNA(Di))) return NA;
    const Extended outer = IsAvail(Da) ? Da : 1.1L * Di;
    const Extended strength = IsAvail(Rp02) ? Rp02 : IsAvail(Rp10) ? Rp10 / 1.165L : 200;
    const Extended ratio = XDiv(Dp, strength);
    const Extended root = ratio == NA ? NA : XSqrt(ratio);
    if (root == NA) return NA;
    const Extended s = Checked(0.17893L * outer * root);
    return IsAvail(s) && s > 0 ? s : NA;
}

// ---- geometry ----

Extended tOrificePlate::GetDit()
{
    if (FCalcSet.GetValid(vDit)) return FDit;
    if (AreAvail(FDi, FAlphaLin, FT)) {
        FCalcSet.MakeValid(vDit);
        const Extended beta = BetaLin(FAlphaLin, FT);
        FDit = beta == NA ? NA : Checked(FDi * beta);
    } else
        FDit = FDi;
    return FDit;
}

Extended tOrificePlate::GetDt()
{
    if (FCanCalc == tOPCanCalcRest::ccD) {
        if (!FCalcSet.GetValid(vDt) && !FIterate) SolveDt();
        return FDt;
    }
    if (FCalcSet.GetValid(vDt)) return FDt;
    if (AreAvail(FD, FAlphaLinRes, FT)) {
        const tQuiet quiet(FQuiet);
        const Extended beta = BetaLin(FAlphaLinRes, FT);
        SetDt(beta == NA ? NA : Checked(FD * beta));
        FCalcSet.MakeValid(vDt);
    } else
        FDt = FD;
    return FDt;
}

Extended tOrificePlate::GetD()
{
    if (FCanCalc != tOPCanCalcRest::ccD || !BeginCalc(vD)) return FD;
    const Extended dt = GetDt();
    if (AreAvail(dt, FAlphaLinRes, FT)) {
        const Extended beta = BetaLin(FAlphaLinRes, FT);
        FD = XDiv(dt, beta);
    } else
        FD = dt;
    return FD;
}

// ---- flow coefficient and loss ratio ----

Extended tOrificePlate::GetAlpha()
{
    if (BeginCalc(vAlpha)) {
        const Extended alpha = FlowCoefficient(FAlphaKnown, FAlpha, FBoreType, GetDt(), GetDit());
        if (!FAlphaKnown) FAlpha = alpha;
        FFactorAlpha = IsAvail(alpha) ? Checked(alpha * cFactorAlpha) : NA;
    }
    return FAlpha;
}

Extended tOrificePlate::GetFactorAlpha()
{
    GetAlpha();
    return FFactorAlpha;
}

Extended tOrificePlate::GetFkDw()
{
    if (BeginCalc(vFkDw)) FFkDw = FUseDpInsteadOfDw ? 1 : CalculateFkDw(GetAlpha(), GetDt(), GetDit());
    return FFkDw;
}

Extended tOrificePlate::GetDw()
{
    if (BeginCalc(vDw)) FDw = CalculateDw(GetDp(), GetFkDw());
    return FDw;
}

// ---- critical drop, expansion, curves ----

Extended tOrificePlate::GetFl2()
{
    if (BeginCalc(vFl2)) Fl2OfOrifice(FFl2, true, GetDt());
    return FFl2;
}

Extended tOrificePlate::GetZ()
{
    if (BeginCalc(vZ)) ZYOfOrifice(FZ, GetDt());
    return FZ;
}

Extended tOrificePlate::GetDpc()
{
    if (BeginCalc(vDpc))
        FDpc = CriticalPressureDrop(FPhase, FPhase == phLiquid ? GetFl2() : NA, FP, FPv, FXT, FKappa);
    return FDpc;
}

Extended tOrificePlate::GetE()
{
    if (BeginCalc(vE)) {
        if (FPhase == phLiquid)
            FE = 1;
        else
            FE = Epsilon(FPhase, GetDt(), GetDit(), GetDpTheoretical(), GetDpc(), FKappa, FP, GetFkDw());
    }
    return FE;
}

// ---- Reynolds number and factor ----

Extended tOrificePlate::GetRe()
{
    if (BeginCalc(vRe))
        CalculateRe(FRe, vnIEC89, GetDit(), FEta, GetQm(), FFdV, GetFl2(), FRho, GetDw(), GetKv());
    return FRe;
}

void tOrificePlate::ComputeFr()
{
    FCalcSet.MakeValid(vFr);
    FCalcSet.MakeValid(vFlowType);
    if (FPhase != phLiquid) {
        FFr = 1;
        return;
    }
    CalculatefrQm(FFr, FFlowType, GetRe(), GetKv(), FKvs, GetDit(), GetFl2(), vnIEC89, false);
}

Extended tOrificePlate::GetFr()
{
    if (!FCalcSet.GetValid(vFr) || !FCalcSet.GetValid(vFlowType)) ComputeFr();
    return FFr;
}

TECVFlowType tOrificePlate::GetFlowType()
{
    if (!FCalcSet.GetValid(vFr) || !FCalcSet.GetValid(vFlowType)) ComputeFr();
    return FFlowType;
}

// ---- Kv and noise ----

// Kv is the plate's flow of water at 1 bar; the noise estimate builds on it but is only computed when the
// level is read: the Reynolds factor needs Kv on every pass of a solving loop, the level never.
Extended tOrificePlate::GetKv()
{
    if (BeginCalc(vKv)) {
        FKv = NA;
        const Extended dt = GetDt();
        const Extended fa = GetFactorAlpha();
        const Extended fk = GetFkDw();
        if (AreAvail(dt, fa, fk) && fk != 0) {
            const Extended root = XSqrt(std::min<Extended>(1, 1 / fk) / fk * 1000);
            const Extended q = root == NA ? NA : Checked(fa * dt * dt * root);
            FKv = FlowKv(q, 1000, 1);
        }
        if (!(IsAvail(FKv) && FKv > 0)) FKv = NA;
    }
    return FKv;
}

Extended tOrificePlate::GetLa()
{
    if (!BeginCalc(vLa)) return FLa;
    FLa = NA;
    const Extended kv = GetKv();
    if (IsNA(kv)) return FLa;
    const Extended dp = GetDpTheoretical();
    const Extended p2 = AreAvail(FP, dp) ? FP - dp : NA;
    tVDMA79 noise;
    noise.SetPhase(FPhase);
    noise.SetLowNoiseDesign(lnNone);
    noise.SetLowNoise(QString());
    noise.SetUseMaCorrection(false);
    noise.Setx(PressureDropRate(FPhase, false, FP, p2, FPv));
    noise.Setqm(GetQm());
    noise.Setkv(kv);
    noise.Setp1(FP);
    noise.Setp2(p2);
    noise.Sett1(FT);
    noise.SetDiP(GetDit());
    noise.Setrho1(FRho);
    noise.Setrho2Input(NA);
    noise.Setpv1(FPv);
    noise.SetrhoNInput(FRhoN);
    const Extended dpc = GetDpc();
    // Choked flow and liquids are louder than the valve formula says.
    const bool louder = FPhase == phLiquid || (AreAvail(dpc, dp) && dpc < dp);
    noise.SetdLaCo(louder ? 10 : 0);
    noise.Setzy(GetZ());
    const Extended lpa = noise.GetLpAa();
    FLa = IsAvail(lpa) ? std::max<Extended>(10, lpa) : NA;
    return FLa;
}

// ---- power, velocities, thickness ----

Extended tOrificePlate::GetPl()
{
    if (BeginCalc(vPl)) CalculatePowerLoss(FPl, FPhase, GetQm(), FRho, FP, GetDpTheoretical());
    return FPl;
}

Extended tOrificePlate::Getup()
{
    if (BeginCalc(vup)) Fup = FlowVelocity(GetQm(), FRho, GetDit());
    return Fup;
}

Extended tOrificePlate::Getuo()
{
    if (BeginCalc(vuo)) Fuo = FlowVelocity(GetQm(), FRho, GetDt());
    return Fuo;
}

Extended tOrificePlate::GetsMin()
{
    if (BeginCalc(vsMin)) FsMin = CalculatesMin(FdpMax, FDa, FDi, FRp02Res, FRp10Res);
    return FsMin;
}

Extended tOrificePlate::GetsMinAct()
{
    if (BeginCalc(vsMinAct)) FsMinAct = CalculatesMin(GetDw(), FDa, FDi, FRp02Res, FRp10Res);
    return FsMinAct;
}

// ---- the solved quantities ----

Extended tOrificePlate::GetDpTheoretical()
{
    if (FCanCalc == tOPCanCalcRest::ccDp && !FCalcSet.GetValid(vDp)) SolveDp();
    return FDp;
}

Extended tOrificePlate::GetDp()
{
    const Extended dp = GetDpTheoretical();
    const Extended dpc = GetDpc();
    return AreAvail(dp, dpc) ? std::min(dp, dpc) : dp;
}

Extended tOrificePlate::GetQm()
{
    if (FCanCalc == tOPCanCalcRest::ccQm && !FCalcSet.GetValid(vQm)) SolveQm();
    return FQm;
}

// Every loop ends when a write leaves the iterate unchanged at the working precision, at its limit, or after
// cMaxSolvePasses with the last iterate; the result is then kept until a source changes.
void tOrificePlate::SolveDp()
{
    const tQuiet quiet(FQuiet);
    if (!AreAvail(FP, GetAlpha(), FRho)) {
        FDp = NA;
        FCalcSet.MakeValid(vDp);
        return;
    }
    SetDp(FP / 5);
    for (int pass = 0; pass < cMaxSolvePasses; ++pass) {
        FCalcSet.MakeValid(vDp);
        SetDp(PressureDifference(GetFkDw(), GetFr(), GetFactorAlpha(), GetE(), GetDt(), FRho, GetQm()));
        if (FCalcSet.GetValid(vDp) || !(GetDpc() >= FDp)) break;
    }
    FCalcSet.MakeValid(vDp);
}

void tOrificePlate::SolveQm()
{
    const tQuiet quiet(FQuiet);
    SetQm(1000);
    for (int pass = 0; pass < cMaxSolvePasses; ++pass) {
        FCalcSet.MakeValid(vQm);
        SetQm(MassFlow(GetFkDw(), GetFr(), GetFactorAlpha(), GetE(), GetDt(), GetDpc(), FRho, GetDp()));
        if (FCalcSet.GetValid(vQm)) break;
    }
    FCalcSet.MakeValid(vQm);
}

void tOrificePlate::SolveDt()
{
    const tQuiet quiet(FQuiet);
    FIterate = true;
    struct tClear
    {
        bool& flag;
        ~tClear() { flag = false; }
    } clear{FIterate};
    const Extended dit = GetDit();
    SetDt(IsAvail(dit) ? dit / 2 : NA);
    if (!AreAvail(dit, FP, GetAlpha(), FRho)) {
        FDt = NA;
        FCalcSet.MakeValid(vDt);
        return;
    }
    for (int pass = 0; pass < cMaxSolvePasses; ++pass) {
        FCalcSet.MakeValid(vDt);
        // A read of FkDw that started this solve has marked it valid already: it must see the loss ratio of
        // the current iterate.
        FFkDw = FUseDpInsteadOfDw ? 1 : CalculateFkDw(GetAlpha(), FDt, dit);
        const Extended d =
            BoreDiameter(GetFkDw(), GetFr(), GetFactorAlpha(), GetE(), GetQm(), GetDpc(), FRho, GetDp());
        SetDt(IsAvail(d) && IsAvail(FDt) ? XSqrt(d * FDt) : NA);
        if (FCalcSet.GetValid(vDt) || !(FDit >= FDt)) break;
    }
    FCalcSet.MakeValid(vDt);
}
