// The generation of liquid noise: pressure terms, the vena contracta, the
// acoustic efficiencies of turbulence and cavitation, the internal level,
// the peak frequencies and the internal octave spectrum.

#include "noise/ICE2003.h"

#include "foundation/numbers/MxMath.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>
#include <cmath>

namespace {

// A coefficient is taken to the working digits like every input: one kept
// from an earlier, nearly equal value would make a result depend on the
// order of the changes that led to it.

constexpr Extended cSteelDensity = 7850;
constexpr Extended cSteelSoundSpeed = 5180;

constexpr Extended cPaPerBar = 100000;

// Without the critical pressure the liquid critical pressure ratio factor
// is the value for a vapour pressure well below the inlet pressure.
constexpr Extended cFFWithoutPcrit = 0.88L;

// 3.2e9 relates the sound power in the pipe to its pressure level over the
// reference pressure; 1000 turns kW into W.
constexpr Extended cLevelConstant = 3.2e9L * 1000;

// The rise by cavitation is shown only from a tenth of a decibel.
constexpr Extended cLa2Threshold = 0.1L;

// A * B, NA when either is.
Extended Product(Extended A, Extended B)
{
    return (IsNA(A) || IsNA(B)) ? NA : NAIfInvalid(A * B);
}

Extended PressureLevel(Extended Power, Extended Rho1, Extended Cf1, Extended DiP)
{
    const Extended area = DiP * 0.001L * (DiP * 0.001L);
    const Extended ratio = XDiv(Power * cLevelConstant * Rho1 * Cf1, area);
    return ratio == NA ? NA : Dezibel(ratio);
}

} // namespace

tICE2003::tICE2003()
    : fLpiSpectrum(std::make_unique<tSpectrum>(CalcSet(), vLpiSpectrum)),
      fRrSpectrum(std::make_unique<tSpectrum>(CalcSet(), vRrSpectrum)),
      fLpAaSpectrum(std::make_unique<tSpectrum>(CalcSet(), vOutsideSpectra)),
      fLwaaSpectrum(std::make_unique<tSpectrum>(CalcSet(), vOutsideSpectra))
{
    TCalcSet& set = CalcSet();
    set.AddRule(vdJet, {vfd, vkv, vfl2});
    set.AddRule(vuVC, {vdpc, vfl2, vrho1});
    set.AddRule(vWm, {vqm, vuVC, vfl2});
    set.AddRule(vetat, {vuVC, vcf1});
    set.AddRule(vetac, {vetat, vzy, vx, vp1, vp2, vdpc, vfl2});
    set.AddRule(vetal, {vetat, vetac});
    set.AddRule(vwa, {vetal, vWm, vrw});
    set.AddRule(vLpi, {vwa, vrho1, vcf1, vDiP});
    set.AddRule(vLa1, {vwa, vrho1, vcf1, vDiP, vetal, vetat});
    set.AddRule(vla2, {vLpi, vLa1});
    set.AddRule(vfpt, {vuVC, vdJet, vfl2, vfd, vkv, vzy, vDNV, vd0, vp1, vdpc});
    set.AddRule(vdpc, {vfl2, vp1, vpv1, vpcrit, vx});
    set.AddRule(vfpc, {vfpt, vzy, vx});
    set.AddRule(vfp, {vfpt, vfpc, vRe});
    set.AddRule(vfr, {vcPipe, vDiP});
    set.AddRule(vTLfr, {vcPipe, vrhoP, vtP, vcf1, vrho1, vDiP, vfr});
    set.AddRule(vTLfp, {vTLfr, vfp, vfr});
    set.AddRule(vTLfpt, {vTLfr, vfpt, vfr});
    // Replaces the base's rule: the outside levels no longer rest on its
    // level La and its Mach number correction.
    set.AddRule(vLpAa, {vLpi, vTLfpt, vDiP, vtP, vfpc, vfpt, vetat, vetal, vx, vzy, vdLaLN, vLowNoiseDesign,
                        vdLaRes, vdLaPulp, vdLaCo});
    set.AddRule(vOutsideSpectra,
                {vLpiSpectrum, vRrSpectrum, vDiP, vtP, vdLaLN, vLowNoiseDesign, vdLaRes, vdLaPulp});
    set.AddRule(vLpiSpectrum, {vLpi, vfpt, vfpc, vetat, vetac, vetal, vx, vzy});
    set.AddRule(vRrSpectrum, {vTLfr, vfr});
}

// ---- inputs ----

void tICE2003::Setfd(Extended Value) { ChangeFloat(ffd, Value, vfd, cDigits()); }
void tICE2003::Setrw(Extended Value) { ChangeFloat(frw, Value, vrw, cDigits()); }
void tICE2003::Setpcrit(Extended Value) { ChangeFloat(fpcrit, Value, vpcrit, cDigits()); }
void tICE2003::SetRe(Extended Value) { ChangeFloat(fRe, Value, vRe, cDigits()); }
void tICE2003::Setd0(Extended Value) { ChangeFloat(fd0, Value, vd0, cDigits()); }
void tICE2003::SettP(Extended Value) { ChangeFloat(ftP, Value, vtP, cDigits()); }
void tICE2003::SetrhoP(Extended Value) { ChangeFloat(frhoP, Value, vrhoP, cDigits()); }
void tICE2003::SetcPipe(Extended Value) { ChangeFloat(fcPipe, Value, vcPipe, cDigits()); }

Extended tICE2003::GetrhoP() const { return IsNA(frhoP) ? cSteelDensity : frhoP; }
Extended tICE2003::GetcPipe() const { return IsNA(fcPipe) ? cSteelSoundSpeed : fcPipe; }

// ---- formulas ----

void tICE2003::Calculatedpc(Extended& Dpc, Extended& P1pv, Extended X, Extended Pcrit, Extended Pv1, Extended P1,
                            Extended Fl2)
{
    Dpc = NA;
    P1pv = NA;
    if (!AreAvail(P1, Pv1, X, Fl2))
        return;
    if (IsAvail(Pcrit) && Pcrit > 0) {
        const Extended root = XSqrt(Pv1 / Pcrit);
        if (root == NA)
            return;
        P1pv = NAIfInvalid(P1 - (0.96L - 0.28L * root) * Pv1);
    } else if (Pv1 < P1 / 3) {
        P1pv = NAIfInvalid(P1 - cFFWithoutPcrit * Pv1);
    }
    if (IsAvail(P1pv))
        Dpc = NAIfInvalid(std::min(X * P1pv, Fl2 * P1pv));
}

void tICE2003::CalculateuVC(Extended& Result, Extended Fl2, Extended Rho1, Extended Dpc)
{
    Result = NA;
    if (AreAvail(Fl2, Rho1, Dpc))
        Result = XSqrt(XDiv(2 * Dpc * cPaPerBar, Rho1 * Fl2));
}

void tICE2003::CalculatedJet(Extended& Result, Extended Fd, Extended Kv, Extended Fl2)
{
    Result = NA;
    if (AreAvail(Fd, Kv, Fl2) && Fl2 > 0 && Kv > 0)
        Result = NAIfInvalid(0.0049L * Fd * std::sqrt(Kv * std::sqrt(Fl2)));
}

void tICE2003::Calculatewm(Extended& Result, Extended Qm, Extended UVC, Extended Fl2)
{
    Result = NA;
    if (AreAvail(Qm, UVC, Fl2))
        Result = NAIfInvalid(UVC * UVC * (0.5L * Fl2) * (Qm / 3600) * 0.001L);
}

void tICE2003::Calculateetat(Extended& Result, Extended UVC, Extended Cf1)
{
    Result = NA;
    if (AreAvail(UVC, Cf1))
        Result = XDiv(0.0001L * UVC, Cf1);
}

void tICE2003::Calculateetac(Extended& Result, Extended Etat, Extended Xfz, Extended X, Extended P1, Extended P2,
                             Extended Dpc)
{
    Result = NA;
    if (!AreAvail(Etat, Xfz, X) || Xfz > X)
        return; // no cavitation
    Extended e = 0.32L * Etat;
    e = Product(e, XSqrt(XDiv(P1 - P2, Dpc * Xfz)));
    e = Product(e, XExp(5 * Xfz));
    e = Product(e, XSqrt(XDiv(1 - Xfz, 1 - X)));
    e = Product(e, XPow(XDiv(X, Xfz), 5));
    e = Product(e, XPow(X - Xfz, 1.5L));
    Result = e;
}

void tICE2003::Calculateetal(Extended& Result, Extended Etat, Extended Etac)
{
    Result = AreAvail(Etat, Etac) ? NAIfInvalid(Etat + Etac) : Etat;
}

void tICE2003::Calculatewa(Extended& Result, Extended Etal, Extended Wm, Extended Rw)
{
    Result = NA;
    if (AreAvail(Etal, Wm, Rw))
        Result = NAIfInvalid(Etal * Rw * Wm);
}

void tICE2003::CalculateLpi(Extended& Result, Extended Wa, Extended Rho1, Extended Cf1, Extended DiP)
{
    Result = NA;
    if (AreAvail(Wa, Rho1, Cf1, DiP))
        Result = PressureLevel(Wa, Rho1, Cf1, DiP);
}

void tICE2003::CalculateLa1(Extended& Result, Extended Wa, Extended Rho1, Extended Cf1, Extended DiP,
                            Extended Etal, Extended Etat)
{
    Result = NA;
    if (!AreAvail(Wa, Rho1, Cf1, DiP, Etal, Etat))
        return;
    const Extended share = XDiv(Etat, Etal);
    if (share != NA)
        Result = PressureLevel(Wa * share, Rho1, Cf1, DiP);
}

void tICE2003::Calculatefpt(Extended& Result, Extended UVC, Extended DJet, Extended Fl2, Extended Fd, Extended Kv,
                            Extended Xfz, Extended DNV, Extended D0, Extended P1, Extended P1pv)
{
    Result = NA;
    if (IsNA(D0))
        D0 = DNV;
    if (!AreAvail(Fl2, Fd, Kv, Xfz, DNV, D0, P1) || !AreAvail(P1pv, UVC, DJet))
        return;
    // The last factor is 1 / (p1 - FF pv) with the pressure in Pa.
    const Extended geometry = XDiv(0.02L * Fl2 * Kv, Product(XPow(Xfz, 1.5L), DNV * 0.001L * (D0 * 0.001L)));
    const Extended strouhal = Product(geometry, XPow(XDiv(0.00001L, P1pv), 0.57L));
    Result = XDiv(Product(strouhal, UVC), DJet);
}

void tICE2003::Calculatefpc(Extended& Result, Extended Fpt, Extended X, Extended Xfz)
{
    Result = NA;
    if (!AreAvail(Fpt, X, Xfz) || Xfz > X)
        return;
    const Extended ratio = XDiv(1 - X, 1 - Xfz);
    const Extended shift = XPow(XDiv(Xfz, X), 2.5L);
    Result = Product(6 * Fpt, Product(Product(ratio, ratio), shift));
}

void tICE2003::Calculatefp(Extended& Result, Extended Fpt, Extended Fpc)
{
    Result = IsAvail(Fpc) ? Fpc : Fpt;
}

void tICE2003::CalculateLpiSpectrum(tSpectrum& LpiSpectrum, Extended Lpi, Extended Fpt, Extended Fpc,
                                    Extended Etat, Extended Etac, Extended Etal, Extended X, Extended Xfz)
{
    LpiSpectrum.Clear();
    if (!AreAvail(X, Xfz, Lpi, Fpt))
        return;
    const bool cavitating = Xfz <= X;
    if (cavitating && !AreAvail(Fpc, Etat, Etac, Etal))
        return;
    const Extended turbulentShare = cavitating ? XDiv(Etat, Etal) : 1;
    const Extended cavitationShare = cavitating ? XDiv(Etac, Etal) : 0;
    if (turbulentShare == NA || cavitationShare == NA)
        return;
    tOctaveTable bands;
    for (teHertz band : cOctaveBands) {
        const Extended f = OctaveCentreFrequencies[static_cast<std::size_t>(band)];
        const Extended t = XDiv(f, Fpt);
        const Extended turbulent = t == NA ? NA : -3.1L - Dezibel(0.25L * t * t + XDiv(1, t));
        Extended level = NA;
        if (!cavitating) {
            level = turbulent == NA ? NA : Lpi + turbulent;
        } else if (turbulent != NA) {
            const Extended c = XDiv(f, Fpc);
            const Extended c15 = XPow(c, 1.5L);
            const Extended cavitation = c15 == NA ? NA : -3.5L - Dezibel(0.25L * c15 + XDiv(1, c15));
            if (cavitation != NA) {
                const Extended mix = turbulentShare * XPow(10, turbulent / 10) + cavitationShare * XPow(10, cavitation / 10);
                const Extended rise = Dezibel(mix);
                level = rise == NA ? NA : Lpi + rise;
            }
        }
        if (!IsFiniteAvail(level))
            return; // a band that cannot be computed leaves the spectrum cleared
        bands[static_cast<std::size_t>(band)] = level;
    }
    LpiSpectrum.Assign(bands);
}

// ---- lazy results ----

void tICE2003::ComputePressureTerms()
{
    Guarded([&] { Calculatedpc(fdpc, fp1pv, Getx(), fpcrit, Getpv1(), Getp1(), Getfl2()); }, {&fdpc, &fp1pv});
}

Extended tICE2003::Getdpc()
{
    if (BeginCalc(vdpc))
        ComputePressureTerms();
    return fdpc;
}

Extended tICE2003::Getp1pv()
{
    if (BeginCalc(vdpc))
        ComputePressureTerms();
    return fp1pv;
}

Extended tICE2003::GetuVC()
{
    if (BeginCalc(vuVC))
        Guarded([&] { CalculateuVC(fuVC, Getfl2(), Getrho1(), Getdpc()); }, {&fuVC});
    return fuVC;
}

Extended tICE2003::GetdJet()
{
    if (BeginCalc(vdJet))
        Guarded([&] { CalculatedJet(fdJet, ffd, Getkv(), Getfl2()); }, {&fdJet});
    return fdJet;
}

Extended tICE2003::GetWm()
{
    if (BeginCalc(vWm))
        Guarded([&] { Calculatewm(fWm, Getqm(), GetuVC(), Getfl2()); }, {&fWm});
    return fWm;
}

Extended tICE2003::Getetat()
{
    if (BeginCalc(vetat))
        Guarded([&] { Calculateetat(fetat, GetuVC(), GetCf1()); }, {&fetat});
    return fetat;
}

Extended tICE2003::Getetac()
{
    if (BeginCalc(vetac))
        Guarded([&] { Calculateetac(fetac, Getetat(), Getxfzp1(), Getx(), Getp1(), Getp2(), Getdpc()); },
                {&fetac});
    return fetac;
}

Extended tICE2003::Getetal()
{
    if (BeginCalc(vetal))
        Guarded([&] { Calculateetal(fetal, Getetat(), Getetac()); }, {&fetal});
    return fetal;
}

Extended tICE2003::Getwa()
{
    if (BeginCalc(vwa))
        Guarded([&] { Calculatewa(fwa, Getetal(), GetWm(), frw); }, {&fwa});
    return fwa;
}

Extended tICE2003::GetLpi()
{
    if (BeginCalc(vLpi))
        Guarded([&] { CalculateLpi(fLpi, Getwa(), Getrho1(), GetCf1(), GetDiP()); }, {&fLpi});
    return fLpi;
}

Extended tICE2003::GetLa1()
{
    if (BeginCalc(vLa1))
        Guarded([&] { CalculateLa1(fLA1, Getwa(), Getrho1(), GetCf1(), GetDiP(), Getetal(), Getetat()); }, {&fLA1});
    return fLA1;
}

Extended tICE2003::Getla2()
{
    if (BeginCalc(vla2)) {
        Guarded(
            [&] {
                fLA2 = NA;
                const Extended la1 = GetLa1();
                const Extended lpi = GetLpi();
                if (AreAvail(la1, lpi) && la1 <= lpi - cLa2Threshold)
                    fLA2 = lpi - la1;
            },
            {&fLA2});
    }
    return fLA2;
}

Extended tICE2003::Getfpt()
{
    if (BeginCalc(vfpt))
        Guarded([&] { Calculatefpt(ffpt, GetuVC(), GetdJet(), Getfl2(), ffd, Getkv(), Getxfzp1(), GetDNV(), fd0,
                                   Getp1(), Getp1pv()); },
                {&ffpt});
    return ffpt;
}

Extended tICE2003::Getfpc()
{
    if (BeginCalc(vfpc))
        Guarded([&] { Calculatefpc(ffpc, Getfpt(), Getx(), Getxfzp1()); }, {&ffpc});
    return ffpc;
}

Extended tICE2003::Getfp()
{
    if (BeginCalc(vfp))
        Guarded([&] { Calculatefp(ffp, Getfpt(), Getfpc()); }, {&ffp});
    return ffp;
}

const tSpectrum& tICE2003::GetLpiSpectrum()
{
    if (BeginCalc(vLpiSpectrum)) {
        try {
            CalculateLpiSpectrum(*fLpiSpectrum, GetLpi(), Getfpt(), Getfpc(), Getetat(), Getetac(), Getetal(), Getx(),
                                 Getxfzp1());
        } catch (const std::exception&) {
            fLpiSpectrum->Clear();
        }
    }
    return *fLpiSpectrum;
}

Extended tICE2003::GetdLaLN()
{
    const teLowNoiseDesign design = GetLowNoiseDesign();
    if (design == lnNone || design == lnPerforatedPlug)
        return NA;
    return tVDMA79::GetdLaLN();
}
