#include "noise/ISA89.h"

#include "foundation/numbers/MxMath.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>

namespace {

// Valve-style factors are known to three digits.
constexpr int cStyleDigits = 3;
// Above this Mach number in the outlet pipe or the valve outlet, the
// outlet adds noise of its own.
constexpr Extended cHighVelocityMach = 0.3L;

} // namespace

tISA89::tISA89()
{
    TCalcSet& s = CalcSet();
    // GetDiP falls back to DNV: whatever reads DiP also depends on DNV, or a
    // new valve size would leave the levels of the old one standing.
    s.AddRule(vRegime, {vp1, vp2, vpVCc, vp2c, vp2b, vp2ce});
    s.AddRule(vpVCc, {vp1, vkappa1});
    s.AddRule(vp2c, {vp1, vfl2, vpVCc});
    s.AddRule(vp2b, {vp1, vp2c, vpVCc, vkappa1});
    s.AddRule(vp2ce, {vp1, vpVCc, vp2c});
    s.AddRule(vpVC, {vp1, vp2, vfl2});
    s.AddRule(vm, {vrho1, vt1, vp1});
    s.AddRule(vtvc, {vt1, vpVC, vp1, vkappa1, vRegime});
    s.AddRule(vcVC, {vkappa1, vtvc, vm});
    s.AddRule(vuVC, {vpVC, vp1, vrho1, vRegime});
    s.AddRule(vMaVC1, {vuVC, vcVC, vRegime});
    s.AddRule(vMaJet, {vkappa1, vp1, vp2, vRegime});
    s.AddRule(vMaJet5, {vMaJet, vkappa1, vRegime});
    s.AddRule(vMaVC, {vMaVC1, vMaJet, vRegime});
    s.AddRule(vdJet, {vfd, vkv, vfl2});
    s.AddRule(vWm, {vqm, vcVC, vuVC, vRegime});
    s.AddRule(vetaL, {vMaVC1, vMaJet, vMaJet5, vfl2, vRegime});
    s.AddRule(vwa, {vetaL, vWm, vp1, vp2, vpVCc, vfl2, vrw, vRegime});
    s.AddRule(vfp, {vuVC, vMaJet, vcVC, vdJet, vMaJet5, vRegime});
    s.AddRule(vLpi, {vwa, vrho2v, vcF2, vDiP, vDNV});
    s.AddRule(vLwi, {vwa});
    s.AddRule(vfr, {vcPipe, vDiP, vDNV});
    s.AddRule(vRr, {vfp, vfr, vcPipe, vcF2, vtP, vrho2v});
    s.AddRule(vLpAa0m, {vLpi, vRr, vdLaMa, vdLaRes, vdLaCo, vdLaLN, vLowNoiseDesign, vdLaPulp});

    s.AddRule(vdLaMa, {vqm, vDiP, vDNV, vrho2v, vcF2});
    s.AddRule(vHighVelocity, {vdLaMa, vMaDN});
    s.AddRule(vuP, {vqm, vDiP, vDNV, vrho2v, vdLaMa, vcF2, vHighVelocity});
    s.AddRule(vuR, {vuP, vDiP, vDNV, vdLaMa, vcF2, vHighVelocity});
    s.AddRule(vWmR, {vqm, vuR, vDNV, vDiP, vdLaMa, vHighVelocity});
    s.AddRule(vfpR, {vuR, vDNV, vdLaMa, vHighVelocity});
    s.AddRule(vetaR, {vuR, vcF2, vdLaMa, vHighVelocity});
    s.AddRule(vWaR, {vetaR, vWmR, vdLaMa, vHighVelocity});
    s.AddRule(vLpiR, {vWaR, vrho2v, vcF2, vDiP, vDNV, vdLaMa, vHighVelocity});
    s.AddRule(vTLR, {vfpR, vfr, vcPipe, vcF2, vtP, vrho2v, vdLaMa, vHighVelocity});
    s.AddRule(vLpeR, {vLpiR, vTLR, vdLaMa, vDiP, vDNV, vtP, vdLaRes, vdLaCo, vdLaLN, vLowNoiseDesign, vdLaPulp,
                      vHighVelocity});
    s.AddRule(vLpAa, {vLpAa0m, vDiP, vDNV, vtP, vdLaMa, vLpeR, vHighVelocity});
}

// ---- inputs ----

void tISA89::SetcPipe(Extended Value) { ChangeFloat(FcPipe, Value, vcPipe, cDigits()); }
void tISA89::SettP(Extended Value) { ChangeFloat(FtP, Value, vtP, cDigits()); }
void tISA89::Setfd(Extended Value) { ChangeFloat(Ffd, Value, vfd, cStyleDigits); }
void tISA89::Setrw(Extended Value) { ChangeFloat(Frw, Value, vrw, cStyleDigits); }

Extended tISA89::Getx() { return StoredX(); }

// ---- values computed on every call ----

Extended tISA89::GetKdK1()
{
    Extended k = Getkappa1();
    if (IsNA(k))
        return NA;
    CheckKappa(k);
    return XDiv(k, k - 1);
}

Extended tISA89::GetK1dK()
{
    const Extended kdk1 = GetKdK1();
    return XDiv(1, kdk1);
}

Extended tISA89::GetAlpha()
{
    const Extended pvcc = GetpVCc();
    const Extended p2c = Getp2c();
    if (!AreAvail(pvcc, p2c) || !(p2c > 0))
        return NA;
    return XDiv(pvcc, p2c);
}

// ---- lazy results ----
// Each getter marks its number valid before computing, so a getter reached
// again from its own computation returns the stored value.

teRegime tISA89::GetRegime()
{
    if (BeginCalc(vRegime)) {
        try {
            CalculateRegime(FRegime, Getp1(), Getp2(), GetpVCc(), Getp2c(), Getp2b(), Getp2ce());
        } catch (const std::exception&) {
            FRegime = reUndef;
        }
    }
    return FRegime;
}

Extended tISA89::GetpVCc()
{
    if (BeginCalc(vpVCc))
        Guarded([&] { CalculatePvcc(FpVCc, Getp1(), Getkappa1(), GetKdK1()); }, {&FpVCc});
    return FpVCc;
}

Extended tISA89::Getp2c()
{
    if (BeginCalc(vp2c))
        Guarded([&] { CalculateP2c(Fp2c, Getp1(), Getfl2(), GetpVCc()); }, {&Fp2c});
    return Fp2c;
}

Extended tISA89::Getp2b()
{
    if (BeginCalc(vp2b))
        Guarded([&] { Calculatep2b(Fp2b, Getp1(), Getp2c(), GetpVCc(), Getkappa1(), GetKdK1()); }, {&Fp2b});
    return Fp2b;
}

Extended tISA89::Getp2ce()
{
    if (BeginCalc(vp2ce))
        Guarded([&] { Calculatep2ce(Fp2ce, Getp1(), GetpVCc(), Getp2c()); }, {&Fp2ce});
    return Fp2ce;
}

Extended tISA89::GetpVC()
{
    if (BeginCalc(vpVC))
        Guarded([&] { CalculatePvc(FpVC, Getp1(), Getp2(), Getfl2()); }, {&FpVC});
    return FpVC;
}

Extended tISA89::Getm()
{
    if (BeginCalc(vm))
        Guarded([&] { Calculatem(Fm, Getrho1(), Gett1(), Getp1()); }, {&Fm});
    return Fm;
}

Extended tISA89::Gettvc()
{
    if (BeginCalc(vtvc))
        Guarded([&] { Calculatetvc(Ftvc, GetRegime(), Gett1(), GetpVC(), Getp1(), Getkappa1(), GetK1dK()); },
                {&Ftvc});
    return Ftvc;
}

Extended tISA89::GetcVC()
{
    if (BeginCalc(vcVC))
        Guarded([&] { Calculatecvc(FcVC, Getkappa1(), Gettvc(), Getm()); }, {&FcVC});
    return FcVC;
}

Extended tISA89::GetuVC()
{
    if (BeginCalc(vuVC))
        Guarded([&] { CalculateuVC(FuVC, GetRegime(), GetKdK1(), GetpVC(), Getp1(), GetK1dK(), Getrho1()); },
                {&FuVC});
    return FuVC;
}

Extended tISA89::GetMaVC1()
{
    if (BeginCalc(vMaVC1))
        Guarded([&] { CalculateMaVC1(FMaVC1, GetRegime(), GetuVC(), GetcVC()); }, {&FMaVC1});
    return FMaVC1;
}

Extended tISA89::GetMaJet()
{
    if (BeginCalc(vMaJet))
        Guarded([&] { CalculateMaJet(FMaJet, GetRegime(), Getkappa1(), Getp1(), GetAlpha(), Getp2(), GetK1dK()); },
                {&FMaJet});
    return FMaJet;
}

Extended tISA89::GetMaJet5()
{
    if (BeginCalc(vMaJet5))
        Guarded([&] { CalculateMaJet5(FMaJet5, GetRegime(), GetMaJet(), Getkappa1(), GetK1dK()); }, {&FMaJet5});
    return FMaJet5;
}

Extended tISA89::GetMaVC()
{
    if (BeginCalc(vMaVC))
        Guarded([&] { CalculateMaVC(FMaVC, GetRegime(), GetMaVC1(), GetMaJet()); }, {&FMaVC});
    return FMaVC;
}

Extended tISA89::GetdJet()
{
    if (BeginCalc(vdJet))
        Guarded([&] { CalculatedJet(FdJet, Ffd, Getkv(), Getfl2()); }, {&FdJet});
    return FdJet;
}

Extended tISA89::GetWm()
{
    if (BeginCalc(vWm))
        Guarded([&] { Calculatewm(FWm, GetRegime(), Getqm(), GetcVC(), GetuVC()); }, {&FWm});
    return FWm;
}

Extended tISA89::GetetaL()
{
    if (BeginCalc(vetaL))
        Guarded([&] { CalculateetaL(FetaL, GetRegime(), GetMaVC1(), GetMaJet(), GetMaJet5(), Getfl2()); },
                {&FetaL});
    return FetaL;
}

Extended tISA89::Getwa()
{
    if (BeginCalc(vwa))
        Guarded(
            [&] {
                Calculatewa(Fwa, GetRegime(), GetetaL(), GetWm(), Getp1(), Getp2(), GetpVCc(), Getfl2(), Frw);
            },
            {&Fwa});
    return Fwa;
}

Extended tISA89::Getfp()
{
    if (BeginCalc(vfp))
        Guarded([&] { Calculatefp(Ffp, GetRegime(), GetuVC(), GetMaJet(), GetcVC(), GetdJet(), GetMaJet5()); },
                {&Ffp});
    return Ffp;
}

Extended tISA89::GetLpi()
{
    if (BeginCalc(vLpi))
        Guarded([&] { CalculateLpi(FLpi, Getwa(), Getrho2v(), GetCf2(), GetDiP()); }, {&FLpi});
    return FLpi;
}

Extended tISA89::GetLwi()
{
    if (BeginCalc(vLwi))
        Guarded([&] { CalculateLwi(FLwi, Getwa()); }, {&FLwi});
    return FLwi;
}

Extended tISA89::Getfr()
{
    if (BeginCalc(vfr))
        Guarded([&] { Calculatefr(Ffr, FcPipe, GetDiP()); }, {&Ffr});
    return Ffr;
}

Extended tISA89::GetRr()
{
    if (BeginCalc(vRr))
        Guarded([&] { CalculateRr(FRr, Getfp(), Getfr(), FcPipe, GetCf2(), FtP, Getrho2v()); }, {&FRr});
    return FRr;
}

Extended tISA89::GetLpAa0m()
{
    if (BeginCalc(vLpAa0m))
        Guarded(
            [&] {
                CalculateLpAa0m(FLpAa0m, GetLpi(), GetRr(), GetdLaMa(), GetdLaRes(), GetdLaCo(), GetdLaLN(),
                                GetdLaPulp());
            },
            {&FLpAa0m});
    return FLpAa0m;
}

Extended tISA89::GetdLaLN()
{
    const teLowNoiseDesign design = GetLowNoiseDesign();
    if (design == lnVaduvaVazo || design == lnUserDefined)
        return tVDMA79::GetdLaLN();
    // The standard's method already covers plain and perforated trims.
    CalcSet().SetValid(vdLaLN, true);
    return NA;
}

// ---- outlet Mach number ----

void tISA89::ComputeDLaMa()
{
    Guarded([&] { CalculateDLaMa(FdLaMaOut, FMa2, Getqm(), GetDiP(), Getrho2v(), GetCf2(), true); },
            {&FdLaMaOut, &FMa2});
}

Extended tISA89::GetdLaMa()
{
    if (BeginCalc(vdLaMa))
        ComputeDLaMa();
    return FdLaMaOut;
}

Extended tISA89::GetMa2()
{
    if (BeginCalc(vdLaMa))
        ComputeDLaMa();
    return FMa2;
}

bool tISA89::GetHighVelocity()
{
    if (BeginCalc(vHighVelocity)) {
        try {
            const Extended ma2 = GetMa2();
            const Extended maDN = GetMaDN();
            FHighVelocity = (IsAvail(ma2) && ma2 > cHighVelocityMach) || (IsAvail(maDN) && maDN > cHighVelocityMach);
        } catch (const std::exception&) {
            FHighVelocity = false;
        }
    }
    return FHighVelocity;
}

// ---- outlet noise ----

Extended tISA89::GetuP()
{
    if (BeginCalc(vuP))
        Guarded([&] { CalculateuP(FuP, GetHighVelocity(), Getqm(), GetDiP(), Getrho2v(), GetCf2(), GetMa2()); },
                {&FuP});
    return FuP;
}

Extended tISA89::GetuR()
{
    if (BeginCalc(vuR))
        Guarded([&] { CalculateuR(FuR, GetHighVelocity(), GetuP(), GetDiP(), GetDNV(), GetCf2(), GetMa2()); },
                {&FuR});
    return FuR;
}

Extended tISA89::GetWmR()
{
    if (BeginCalc(vWmR))
        Guarded([&] { CalculateWmR(FWmR, GetHighVelocity(), Getqm(), GetuR(), GetDNV(), GetDiP(), GetMa2()); },
                {&FWmR});
    return FWmR;
}

Extended tISA89::GetfpR()
{
    if (BeginCalc(vfpR))
        Guarded([&] { CalculatefpR(FfpR, GetHighVelocity(), GetuR(), GetDNV(), GetMa2()); }, {&FfpR});
    return FfpR;
}

Extended tISA89::GetetaR()
{
    if (BeginCalc(vetaR))
        Guarded([&] { CalculateetaR(FetaR, GetHighVelocity(), GetuR(), GetCf2(), GetMa2()); }, {&FetaR});
    return FetaR;
}

Extended tISA89::GetWaR()
{
    if (BeginCalc(vWaR))
        Guarded([&] { CalculateWaR(FWaR, GetHighVelocity(), GetetaR(), GetWmR(), GetMa2()); }, {&FWaR});
    return FWaR;
}

Extended tISA89::GetLpiR()
{
    if (BeginCalc(vLpiR))
        Guarded([&] { CalculateLpiR(FLpiR, GetHighVelocity(), GetWaR(), Getrho2v(), GetCf2(), GetDiP(), GetMa2()); },
                {&FLpiR});
    return FLpiR;
}

Extended tISA89::GetTLR()
{
    if (BeginCalc(vTLR))
        Guarded(
            [&] {
                FTLR = NA;
                if (GetHighVelocity() && IsAvail(GetMa2()))
                    CalculateRr(FTLR, GetfpR(), Getfr(), FcPipe, GetCf2(), FtP, Getrho2v());
            },
            {&FTLR});
    return FTLR;
}

Extended tISA89::GetLpeR()
{
    if (BeginCalc(vLpeR))
        Guarded(
            [&] {
                CalculateLpeR(FLpeR, GetHighVelocity(), GetLpiR(), GetTLR(), GetdLaMa(), GetDiP(), FtP, GetMa2(),
                              GetdLaRes(), GetdLaCo(), GetdLaLN(), GetdLaPulp());
            },
            {&FLpeR});
    return FLpeR;
}

// ---- the total level ----

void tISA89::ComputeLpAa()
{
    Guarded(
        [&] {
            FLpAaTotal = NA;
            CalculateLpAa(FLpAe, GetLpAa0m(), GetDiP(), FtP);
            const Extended lpeR = GetLpeR();
            if (GetHighVelocity() && AreAvail(GetMa2(), lpeR, FLpAe))
                FLpAaTotal = SumNoise({FLpAe, lpeR});
            else
                FLpAaTotal = FLpAe;
        },
        {&FLpAaTotal, &FLpAe});
}

Extended tISA89::GetLpAa()
{
    if (BeginCalc(vLpAa))
        ComputeLpAa();
    return FLpAaTotal;
}

Extended tISA89::GetLpAe()
{
    if (BeginCalc(vLpAa))
        ComputeLpAa();
    return FLpAe;
}
