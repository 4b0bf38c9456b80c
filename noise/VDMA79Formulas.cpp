// The formulas of VDMA 24422:05.79 behind the lazy getters of tVDMA79.

#include "noise/VDMA79.h"

#include "foundation/numbers/MxMath.h"
#include "noise/NoisePolynomial.h"
#include "databases/valves/DNSizeLookup.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// -20 lg(lg 2): shifts the gas terms so that la2 vanishes at p1/p2 = 2.
constexpr Extended cLa2Shift = 10.4278045530865L;

// Below this magnitude la2 is shown empty and adds nothing.
constexpr Extended cLa2Negligible = 0.05L;

// Mach-number correction between Ma 0.02 and 1; the coefficients are the
// standard's 64-bit values.
constexpr std::array<double, 6> cMachPoly{-17.557, 217.333, -1016.157, 2189.57, -2113.927, 747.339};

// lg X, or a fault flag where the logarithm is undefined.
Extended Lg(Extended X, bool& Fault)
{
    const Extended v = XLog10(X);
    if (v == NA)
        Fault = true;
    return v;
}


} // namespace

// ---- densities ----

void tVDMA79::Calculaterho2v(Extended& Result)
{
    Result = NA;
    if (IsAvail(Frho2Input)) {
        Result = Frho2Input;
        return;
    }
    if (FPhase == phLiquid)
        return;
    Result = ApproxDensityOfGas(Fp2, Ft1, Frho1, Fp1, Ft1);
}

void tVDMA79::CalculaterhoN(Extended& Result)
{
    Result = NA;
    if (IsAvail(FrhoNInput)) {
        Result = FrhoNInput;
        return;
    }
    if (!AreAvail(Frho1, Fp1) || !(Fp1 > 0))
        return;
    Extended rho = Frho1 * (1.013L / Fp1);
    if (IsAvail(Ft1))
        rho = rho * (Ft1 + 273.15L) / 273.15L;
    Result = NAIfInvalid(rho);
}

Extended tVDMA79::Getrho2v()
{
    if (BeginCalc(vrho2v))
        Guarded([&] { Calculaterho2v(Frho2v); }, {&Frho2v});
    return Frho2v;
}

Extended tVDMA79::GetrhoN()
{
    if (BeginCalc(vrhoN))
        Guarded([&] { CalculaterhoN(FrhoN); }, {&FrhoN});
    return FrhoN;
}

// ---- velocities, Mach number, power ----

Extended tVDMA79::Getu()
{
    if (BeginCalc(vu)) {
        const Extended d = AreAvail(Fqm, Frho1, FDNV1) ? FDNV1 : FDNV;
        Fu = FlowVelocity(Fqm, Frho1, d);
    }
    return Fu;
}

Extended tVDMA79::Getu2v()
{
    if (BeginCalc(vu2v))
        Guarded([&] { Fu2v = FlowVelocity(Fqm, Getrho2v(), FDNV); }, {&Fu2v});
    return Fu2v;
}

Extended tVDMA79::Getu2r()
{
    if (BeginCalc(vu2r))
        Guarded([&] { Fu2r = FlowVelocity(Fqm, Getrho2r(), FDNV); }, {&Fu2r});
    return Fu2r;
}

Extended tVDMA79::GetuDiP1()
{
    if (BeginCalc(vuDiP1))
        Guarded([&] { FuDiP1 = FlowVelocity(Fqm, Frho1, GetDiP1()); }, {&FuDiP1});
    return FuDiP1;
}

Extended tVDMA79::GetuDiP2()
{
    if (BeginCalc(vuDiP2))
        Guarded([&] { FuDiP2 = FlowVelocity(Fqm, Getrho2r(), GetDiP()); }, {&FuDiP2});
    return FuDiP2;
}

Extended tVDMA79::GetMaDN()
{
    if (BeginCalc(vMaDN)) {
        Guarded(
            [&] {
                const Extended u = Getu2v();
                const Extended c = GetCf2();
                FMaDN = (AreAvail(u, c) && c != 0) ? NAIfInvalid(u / c) : NA;
            },
            {&FMaDN});
    }
    return FMaDN;
}

Extended tVDMA79::GetPVer()
{
    if (BeginCalc(vPVer)) {
        FPVer = NA;
        if (AreAvail(Fqm, Frho1, Fp1, Fp2))
            CalculatePowerLoss(FPVer, FPhase, Fqm, Frho1, Fp1, Fp1 - Fp2);
    }
    return FPVer;
}

// ---- internal sound power ----

void tVDMA79::CalculateLa1La2(Extended& La1, Extended& La2, Extended X, Extended Zy, Extended P1, Extended P2,
                              Extended T1, Extended Pv1, Extended Kv, Extended Rho1, Extended RhoN, TEPhase Phase)
{
    La1 = NA;
    La2 = NA;
    bool fault = false;
    if (Phase == phLiquid) {
        if (AreAvail(X, Zy)) {
            if (Zy > X) {
                La2 = 18 * Lg(XDiv(X, Zy), fault);
            } else {
                const Extended a = -(38 * Zy + 268);
                const Extended d = X - std::min<Extended>(0.95L, Zy);
                La2 = 292 * XPow(d, 0.75L) + a * XPow(d, 0.935L);
            }
        }
        if (AreAvail(P1, Pv1, Kv, Rho1))
            La1 = 18 * Lg(std::max<Extended>(1, P1 - Pv1), fault) + 10 * Lg(Kv, fault) - 5 * Lg(Rho1, fault) + 40;
    } else {
        if (AreAvail(P1, P2) && P2 > 0 && P2 < P1)
            La2 = 20 * Lg(Lg(P1 / P2, fault), fault) + cLa2Shift;
        if (AreAvail(P1, Kv, T1, RhoN))
            La1 = 14 * Lg(Kv, fault) + 18 * Lg(P1, fault) + 5 * Lg(T1 + 273.15L, fault) - 5 * Lg(RhoN, fault) + 52 -
                  cLa2Shift;
    }
    if (fault) {
        La1 = NA;
        La2 = NA;
        return;
    }
    La1 = NAIfInvalid(La1);
    La2 = NAIfInvalid(La2);
    if (IsAvail(La2) && std::fabs(La2) < cLa2Negligible)
        La2 = NA;
}

void tVDMA79::ComputeLa()
{
    Guarded([&] { CalculateLa1La2(FLa1, Fla2, Getx(), Fzy, Fp1, Fp2, Ft1, Getpv1(), Fkv, Frho1, GetrhoN(), FPhase); },
            {&FLa1, &Fla2});
}

Extended tVDMA79::GetLa1()
{
    if (BeginCalc(vLa))
        ComputeLa();
    return FLa1;
}

Extended tVDMA79::Getla2()
{
    if (BeginCalc(vLa))
        ComputeLa();
    return Fla2;
}

// ---- corrections ----

void tVDMA79::CalculateDLaMa(Extended& Result, TEPhase Phase, Extended MaDN, bool UseMaCorrection)
{
    Result = NA;
    if (!UseMaCorrection || IsNA(MaDN) || Phase == phLiquid)
        return;
    if (MaDN > 1)
        Result = 6.6L;
    else if (MaDN < 0.02L)
        Result = -13.6L;
    else
        Result = NoisePolynomial(cMachPoly, MaDN);
}

Extended tVDMA79::GetdLaMa()
{
    if (BeginCalc(vdLaMa))
        Guarded([&] { CalculateDLaMa(FdLaMa, FPhase, GetMaDN(), FUseMaCorrection); }, {&FdLaMa});
    return FdLaMa;
}

Extended tVDMA79::GetdLaRed()
{
    if (BeginCalc(vdLaRed)) {
        Guarded(
            [&] {
                FdLaRed = NA;
                const Extended x = Getx();
                if (FPhase == phLiquid && AreAvail(Ffl2, x) && Ffl2 > 0 && x > Ffl2)
                    FdLaRed = -10 * XLog10(Ffl2);
            },
            {&FdLaRed});
    }
    return FdLaRed;
}

void tVDMA79::CalculateDLaRes(Extended& Result, TEPhase Phase, teResistorType ResistorType, bool UseResistors)
{
    Result = NA;
    if (!UseResistors)
        return;
    switch (ResistorType) {
    case rtUnknown:
        return;
    case rtValve:
    case rtSingleHole:
    case rtSilencerIndirect:
    case rtInjectionNozzle:
        Result = Phase == phLiquid ? 0 : -2;
        return;
    case rtSilencerDirect:
    case rtPerforatedPlug:
        Result = -5;
        return;
    }
}

Extended tVDMA79::GetdLaRes()
{
    if (BeginCalc(vdLaRes))
        CalculateDLaRes(FdLaRes, FPhase, FResistorType, FUseResistors);
    return FdLaRes;
}

void tVDMA79::CalculateDLaPulp(Extended& Result, TEPhase Phase, teSubstanceType SubstanceType, Extended XPulp)
{
    Result = NA;
    if (Phase != phLiquid || SubstanceType != stPulpe || IsNA(XPulp))
        return;
    Result = XPulp < 2 ? -1.5L * XPulp : -3 - std::min<Extended>(2, (XPulp - 2) / 7);
}

Extended tVDMA79::GetdLaPulp()
{
    if (BeginCalc(vdLaPulp))
        CalculateDLaPulp(FdLaPulp, FPhase, FSubstanceType, FxPulp);
    return FdLaPulp;
}

// ---- levels ----

Extended tVDMA79::GetLpAa()
{
    if (BeginCalc(vLpAa)) {
        Guarded(
            [&] {
                FLpAa = NA;
                const Extended la1 = GetLa1();
                if (IsNA(la1))
                    return;
                // Without a real drop from p1 to a positive p2 there is no
                // flow noise to speak of: a level of La1 alone would be
                // reported as if the drop were there.
                if (!AreAvail(Fp1, Fp2) || !(Fp2 > 0) || !(Fp2 < Fp1))
                    return;
                Extended level = la1;
                for (Extended c : {Getla2(), GetdLaMa(), GetdLaLN(), GetdLaRes(), GetdLaPulp(), FdLaCo})
                    if (IsAvail(c))
                        level += c;
                FLpAa = NAIfInvalid(level);
            },
            {&FLpAa});
    }
    return FLpAa;
}

Extended tVDMA79::GetLaTot()
{
    if (BeginCalc(vLaTot)) {
        Guarded(
            [&] {
                const Extended lpAa = GetLpAa();
                FLaTot = AreAvail(lpAa, FLaRes) ? SumNoise({lpAa, FLaRes}) : NA;
            },
            {&FLaTot});
    }
    return FLaTot;
}

// ---- suggested outlet sizes ----

void tVDMA79::SuggestDN(Extended& DN10, Extended& DN07, Extended& DN03, Extended& DNX, Extended& DN100, int DNUnit,
                        Extended SugMA, Extended Cf2, Extended Rho2r, Extended Qm, TEPhase Phase)
{
    DN10 = DN07 = DN03 = DNX = DN100 = NA;
    if (Phase == phLiquid || !AreAvail(Qm, Rho2r, Cf2))
        return;
    const IDNSizeLookup& sizes = DNSizeLookup();
    DN10 = sizes.DNforU(DNUnit, Cf2, Qm, Rho2r);
    DN07 = sizes.DNforU(DNUnit, 0.7L * Cf2, Qm, Rho2r);
    DN03 = sizes.DNforU(DNUnit, 0.3L * Cf2, Qm, Rho2r);
    if (IsAvail(SugMA))
        DNX = sizes.DNforU(DNUnit, SugMA * Cf2, Qm, Rho2r);
    DN100 = sizes.DNforU(DNUnit, 100, Qm, Rho2r);
}

void tVDMA79::ComputeDNSug()
{
    Guarded([&] { SuggestDN(FDNSug10, FDNSug07, FDNSug03, FDNSugX, FDNSug100, FDNUnit, FSugMA, GetCf2(), Getrho2r(),
                            Fqm, FPhase); },
            {&FDNSug10, &FDNSug07, &FDNSug03, &FDNSugX, &FDNSug100});
}

Extended tVDMA79::GetDNSug10()
{
    if (BeginCalc(vDNSug))
        ComputeDNSug();
    return FDNSug10;
}

Extended tVDMA79::GetDNSug07()
{
    if (BeginCalc(vDNSug))
        ComputeDNSug();
    return FDNSug07;
}

Extended tVDMA79::GetDNSug03()
{
    if (BeginCalc(vDNSug))
        ComputeDNSug();
    return FDNSug03;
}

Extended tVDMA79::GetDNSugX()
{
    if (BeginCalc(vDNSug))
        ComputeDNSug();
    return FDNSugX;
}

Extended tVDMA79::GetDNSug100()
{
    if (BeginCalc(vDNSug))
        ComputeDNSug();
    return FDNSug100;
}
