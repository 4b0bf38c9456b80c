#include "noise/VDMA79.h"

#include "foundation/numbers/uWSConst.h"

#include <algorithm>

namespace {

// A coefficient is taken to the working digits like every input: one kept
// from an earlier, nearly equal value would make a result depend on the
// order of the changes that led to it.

constexpr Extended cLiquidMaxX = 0.95L;

// Restores Active after the change handler, also when it raises.
class TActiveGuard
{
public:
    explicit TActiveGuard(bool& Active) : FActive(Active) { FActive = false; }
    ~TActiveGuard() { FActive = true; }
    TActiveGuard(const TActiveGuard&) = delete;
    TActiveGuard& operator=(const TActiveGuard&) = delete;

private:
    bool& FActive;
};

} // namespace

tVDMA79::tVDMA79()
{
    FCalcSet.AddRule(vu, {vqm, vrho1, vDNV, vDNV1});
    FCalcSet.AddRule(vrho2r, {vrho2v});
    FCalcSet.AddRule(vu2r, {vqm, vrho2r, vDNV});
    FCalcSet.AddRule(vu2v, {vqm, vrho2v, vDNV});
    FCalcSet.AddRule(vuDiP1, {vqm, vrho1, vDiP1, vDNV, vDNV1});
    FCalcSet.AddRule(vuDiP2, {vqm, vrho2r, vDiP, vDNV});
    FCalcSet.AddRule(vPVer, {vPhase, vqm, vrho1, vp1, vp2});
    FCalcSet.AddRule(vLa, {vx, vzy, vp1, vp2, vt1, vpv1, vkv, vrho1, vrhoN, vPhase});
    FCalcSet.AddRule(vMaDN, {vu2v, vcF2});
    FCalcSet.AddRule(vLaTot, {vLpAa, vLaRes});
    FCalcSet.AddRule(vLpAa, {vLa, vdLaMa, vdLaCo, vdLaLN, vdLaRes, vdLaPulp});
    FCalcSet.AddRule(vdLaMa, {vMaDN, vPhase, vUseMaCorrection});
    FCalcSet.AddRule(vdLaLN, {vx, vkv, vkvs, vPhase, vLowNoiseDesign, vNoiseStandard});
    FCalcSet.AddRule(vDNSug, {vx, vPhase, vqm, vrho2r, vcF2, vSugMA, vPipeClass, vDNUnit});
    FCalcSet.AddRule(vdLaRes, {vPhase, vResistorType, vUseResistors});
    FCalcSet.AddRule(vdLaRed, {vPhase, vx, vfl2});
    FCalcSet.AddRule(vdLaPulp, {vPhase, vSubstanceType, vxPulp});
    FCalcSet.AddRule(vrho2v, {vPhase, vrho1, vrho2Input, vp2, vp1, vt1});
    FCalcSet.AddRule(vrhoN, {vrho1, vrhoNInput, vp1, vt1});
}

// ---- change notification ----

void tVDMA79::DoOnResultsChange()
{
    if (!OnResultsChange || !FActive)
        return;
    TActiveGuard guard(FActive);
    OnResultsChange(this);
}

void tVDMA79::Changed(int Number)
{
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
}

void tVDMA79::ChangeFloat(Extended& Field, Extended Value, int Number, int Digits)
{
    if (Equal(Value, Field, Digits))
        return;
    Field = Value;
    Changed(Number);
}

// ---- setters ----

void tVDMA79::SetPhase(TEPhase Value) { Change(FPhase, Value, vPhase); }
void tVDMA79::SetPipeClass(int Value) { Change(FPipeClass, Value, vPipeClass); }
void tVDMA79::SetDNUnit(int Value) { Change(FDNUnit, Value, vDNUnit); }
void tVDMA79::SetNoiseStandard(int Value) { Change(FNoiseStandard, Value, vNoiseStandard); }
void tVDMA79::SetSubstanceType(teSubstanceType Value) { Change(FSubstanceType, Value, vSubstanceType); }
void tVDMA79::SetLowNoiseDesign(teLowNoiseDesign Value) { Change(FLowNoiseDesign, Value, vLowNoiseDesign); }
void tVDMA79::SetResistorType(teResistorType Value) { Change(FResistorType, Value, vResistorType); }
void tVDMA79::SetUseResistors(bool Value) { Change(FUseResistors, Value, vUseResistors); }
void tVDMA79::SetLowNoise(const QString& Value) { Change(FLOwNoise, Value, vLOwNoise); }
void tVDMA79::SetUseMaCorrection(bool Value) { Change(FUseMaCorrection, Value, vUseMaCorrection); }
void tVDMA79::Setx(Extended Value) { ChangeFloat(Fx, Value, vx, cDigits()); }
void tVDMA79::Setqm(Extended Value) { ChangeFloat(Fqm, Value, vqm, cDigits()); }
void tVDMA79::Setkv(Extended Value) { ChangeFloat(Fkv, Value, vkv, cDigits()); }
void tVDMA79::Setkvs(Extended Value) { ChangeFloat(Fkvs, Value, vkvs, cDigits()); }
void tVDMA79::Setp1(Extended Value) { ChangeFloat(Fp1, Value, vp1, cDigits()); }
void tVDMA79::Setp2(Extended Value) { ChangeFloat(Fp2, Value, vp2, cDigits()); }
void tVDMA79::Sett1(Extended Value) { ChangeFloat(Ft1, Value, vt1, cDigits()); }
void tVDMA79::SetDiP(Extended Value) { ChangeFloat(FDiP, Value, vDiP, cDigits()); }
void tVDMA79::SetDiP1(Extended Value) { ChangeFloat(FDiP1, Value, vDiP1, cDigits()); }
void tVDMA79::SetDNV(Extended Value) { ChangeFloat(FDNV, Value, vDNV, cDigits()); }
void tVDMA79::SetDNV1(Extended Value) { ChangeFloat(FDNV1, Value, vDNV1, cDigits()); }
void tVDMA79::SetSugMa(Extended Value) { ChangeFloat(FSugMA, Value, vSugMA, cDigits()); }
void tVDMA79::SetCf1(Extended Value) { ChangeFloat(Fcf1, Value, vcf1, cDigits()); }
void tVDMA79::SetCf2(Extended Value) { ChangeFloat(FcF2, Value, vcF2, cDigits()); }
void tVDMA79::Setrho1(Extended Value) { ChangeFloat(Frho1, Value, vrho1, cDigits()); }
void tVDMA79::Setrho2Input(Extended Value) { ChangeFloat(Frho2Input, Value, vrho2Input, cDigits()); }
void tVDMA79::Setrho2r(Extended Value) { ChangeFloat(Frho2r, Value, vrho2r, cDigits()); }
void tVDMA79::Setpv1(Extended Value) { ChangeFloat(Fpv1, Value, vpv1, cDigits()); }
void tVDMA79::SetrhoNInput(Extended Value) { ChangeFloat(FrhoNInput, Value, vrhoNInput, cDigits()); }
void tVDMA79::SetxPulp(Extended Value) { ChangeFloat(FxPulp, Value, vxPulp, cDigits()); }
void tVDMA79::SetKappa1(Extended Value) { ChangeFloat(Fkappa1, Value, vkappa1, cDigits()); }
void tVDMA79::SetdLaCo(Extended Value) { ChangeFloat(FdLaCo, Value, vdLaCo, cDigits()); }
void tVDMA79::SetLaRes(Extended Value) { ChangeFloat(FLaRes, Value, vLaRes, cDigits()); }
void tVDMA79::Setzy(Extended Value) { ChangeFloat(Fzy, Value, vzy, cDigits()); }
void tVDMA79::Setfl2(Extended Value) { ChangeFloat(Ffl2, Value, vfl2, cDigits()); }

// ---- inputs with defaults ----

Extended tVDMA79::Getx()
{
    if (FPhase == phLiquid && IsAvail(Fx) && Fx > cLiquidMaxX)
        return cLiquidMaxX;
    return Fx;
}

Extended tVDMA79::GetCf1()
{
    return (IsNA(Fcf1) && FPhase == phLiquid) ? cWater.Cf : Fcf1;
}

Extended tVDMA79::GetCf2()
{
    return (IsNA(FcF2) && FPhase == phLiquid) ? cWater.Cf : FcF2;
}

Extended tVDMA79::Getpv1()
{
    if (IsAvail(Fpv1))
        return Fpv1;
    if (FPhase == phLiquid)
        return IsAvail(Fp2) ? std::min<Extended>(1e-6L, Fp2 / 10) : NA;
    return IsAvail(Fp1) ? 10 * Fp1 : NA;
}

Extended tVDMA79::GetDiP()
{
    return IsAvail(FDiP) ? FDiP : FDNV;
}

Extended tVDMA79::GetDiP1()
{
    if (IsAvail(FDiP1))
        return FDiP1;
    return IsAvail(FDNV1) ? FDNV1 : FDNV;
}

Extended tVDMA79::Getrho2r()
{
    FCalcSet.SetValid(vrho2r, true);
    return IsAvail(Frho2r) ? Frho2r : Getrho2v();
}
