// The pipe wall between the liquid noise and the listener: ring frequency,
// transmission loss at the peak frequencies and per octave, and the sound
// pressure at 1 m from the wall and the radiated sound power.

#include "noise/ICE2003.h"

#include "foundation/numbers/MxMath.h"
#include "flowbasics/UBasicCalculation.h"

#include <numbers>

namespace {

constexpr Extended cPi = std::numbers::pi_v<Extended>;

// Characteristic impedance of the surrounding air, 343 m/s times 1.293 kg/m3.
constexpr Extended cAirImpedance = 443.499L;

// The listener stands 1 m from the outer wall, mm of diameter.
constexpr Extended cListenerDiameterAdd = 2000;

// Cavitation noise lies well above the turbulent peak; far enough beyond
// incipient cavitation its share enters the transmission loss whatever its
// size.
constexpr Extended cFullCavitationMargin = 0.1L;

// Attenuation from the outer pipe wall to a cylinder 1 m further out, dB.
Extended DistanceTerm(Extended DiP, Extended TP)
{
    const Extended outer = DiP + 2 * TP;
    const Extended ratio = XDiv(outer + cListenerDiameterAdd, outer);
    return ratio == NA ? NA : -Dezibel(ratio);
}

// From the pressure level at 1 m to the power radiated by the pipe, dB.
Extended RadiationTerm(Extended DiP)
{
    return Dezibel(3 * cPi * (DiP * 0.001L + 2));
}

void AddAvailable(Extended& Level, std::initializer_list<Extended> Corrections)
{
    for (Extended c : Corrections)
        if (IsAvail(c))
            Level += c;
}

} // namespace

// ---- formulas ----

void tICE2003::CalculateFr(Extended& Result, Extended CPipe, Extended DiP)
{
    Result = NA;
    if (AreAvail(CPipe, DiP) && DiP > 0)
        Result = NAIfInvalid(CPipe / (cPi * DiP * 0.001L));
}

void tICE2003::CalculateTLfr(Extended& Result, Extended CPipe, Extended RhoP, Extended TP, Extended Cf1,
                             Extended Rho1, Extended DiP, Extended Fr)
{
    Result = NA;
    // The liquid's properties and the ring frequency only have to be known.
    if (!AreAvail(CPipe, RhoP, TP, Cf1, Rho1, DiP) || IsNA(Fr))
        return;
    const Extended level = Dezibel(XDiv(CPipe * RhoP * TP, cAirImpedance * DiP));
    if (level != NA)
        Result = -10 - level;
}

Extended tICE2003::DeltaTL(Extended Fr, Extended F)
{
    if (!AreAvail(Fr, F))
        return NA;
    const Extended above = XPow(XDiv(F, Fr), 1.5L);
    const Extended below = XDiv(Fr, F);
    if (above == NA || below == NA)
        return NA;
    const Extended level = Dezibel(above + below);
    return level == NA ? NA : -2 * level;
}

void tICE2003::CalculateTLfp(Extended& Result, Extended TLfr, Extended F, Extended Fr)
{
    Result = NA;
    if (!AreAvail(TLfr, F, Fr))
        return;
    const Extended d = DeltaTL(Fr, F);
    if (d != NA)
        Result = TLfr + d;
}

void tICE2003::CalculateLpAa(Extended& LpAa, Extended& LwAa, Extended Lpi, Extended TLfpt, Extended DiP,
                             Extended TP, Extended Fpc, Extended Fpt, Extended Etac, Extended Etal, Extended X,
                             Extended Xfz, Extended DLaLN, Extended DLaRes, Extended DLaPulp, Extended DLaCo)
{
    LpAa = NA;
    LwAa = NA;
    if (!AreAvail(X, Xfz, Lpi, TLfpt, DiP, TP))
        return;
    const Extended d = DistanceTerm(DiP, TP);
    if (d == NA)
        return;
    Extended t = TLfpt;
    if (Xfz <= X && AreAvail(Fpc, Fpt, Etac, Etal)) {
        const Extended a = XDiv(250 * XPow(Fpc, 1.5L), Fpt * Fpt);
        const Extended b = XDiv(Etac, Etal);
        const Extended inverse = XDiv(1, a);
        if (a == NA || b == NA || inverse == NA)
            return;
        if (b > inverse || X > Xfz + cFullCavitationMargin) {
            const Extended term = Dezibel(a * b);
            if (term == NA)
                return;
            t += term;
        }
    }
    Extended level = t + Lpi + d;
    AddAvailable(level, {DLaCo, DLaLN, DLaRes, DLaPulp});
    const Extended radiation = RadiationTerm(DiP);
    if (!IsFiniteAvail(level) || radiation == NA)
        return;
    LpAa = level;
    LwAa = NAIfInvalid(level + radiation);
}

void tICE2003::CalculateRRSpectrum(tSpectrum& RrSpectrum, Extended TLfr, Extended Fr)
{
    RrSpectrum.Clear();
    if (IsNA(TLfr))
        return;
    tOctaveTable bands;
    for (teHertz band : cOctaveBands) {
        const Extended d = DeltaTL(Fr, OctaveCentreFrequencies[static_cast<std::size_t>(band)]);
        bands[static_cast<std::size_t>(band)] = d == NA ? NA : TLfr + d;
    }
    RrSpectrum.Assign(bands);
}

void tICE2003::CalculateLpAaSpectrum(tSpectrum& LpAaSpectrum, tSpectrum& LwAaSpectrum,
                                     const tSpectrum& RrSpectrum, const tSpectrum& LpiSpectrum, Extended DiP,
                                     Extended TP, Extended DLaLN, Extended DLaRes, Extended DLaPulp)
{
    LpAaSpectrum.Clear();
    LwAaSpectrum.Clear();
    // A band not computed in either source leaves both cleared.
    if (!AreAvail(DiP, TP, LpiSpectrum.GetSum(), RrSpectrum.GetSum()))
        return;
    const Extended d = DistanceTerm(DiP, TP);
    const Extended radiation = RadiationTerm(DiP);
    if (d == NA || radiation == NA)
        return;
    tOctaveTable pressure, power;
    for (teHertz band : cOctaveBands) {
        const std::size_t k = static_cast<std::size_t>(band);
        Extended level = LpiSpectrum.GetValues(band) + RrSpectrum.GetValues(band) + d;
        // The correction of the installation applies to the totals only.
        AddAvailable(level, {DLaLN, DLaRes, DLaPulp});
        pressure[k] = level;
        power[k] = level + radiation;
        if (!IsFiniteAvail(pressure[k]) || !IsFiniteAvail(power[k]))
            return;
    }
    LpAaSpectrum.Assign(pressure);
    LwAaSpectrum.Assign(power);
}

// ---- lazy results ----

Extended tICE2003::GetfR()
{
    if (BeginCalc(vfr))
        Guarded([&] { CalculateFr(ffr, GetcPipe(), GetDiP()); }, {&ffr});
    return ffr;
}

Extended tICE2003::GetTLfr()
{
    if (BeginCalc(vTLfr))
        Guarded([&] { CalculateTLfr(fTLfr, GetcPipe(), GetrhoP(), ftP, GetCf1(), Getrho1(), GetDiP(), GetfR()); },
                {&fTLfr});
    return fTLfr;
}

Extended tICE2003::GetTLfp()
{
    if (BeginCalc(vTLfp))
        Guarded([&] { CalculateTLfp(fTLfp, GetTLfr(), Getfp(), GetfR()); }, {&fTLfp});
    return fTLfp;
}

Extended tICE2003::GetTLfpt()
{
    if (BeginCalc(vTLfpt))
        Guarded([&] { CalculateTLfp(fTLfpt, GetTLfr(), Getfpt(), GetfR()); }, {&fTLfpt});
    return fTLfpt;
}

void tICE2003::ComputeOutsideLevels()
{
    if (!BeginCalc(vLpAa))
        return;
    Guarded(
        [&] {
            CalculateLpAa(fLpAa, fLwAa, GetLpi(), GetTLfpt(), GetDiP(), ftP, Getfpc(), Getfpt(), Getetac(),
                          Getetal(), Getx(), Getxfzp1(), GetdLaLN(), GetdLaRes(), GetdLaPulp(), GetdLaCo());
        },
        {&fLpAa, &fLwAa});
}

Extended tICE2003::GetLpAa()
{
    ComputeOutsideLevels();
    return fLpAa;
}

Extended tICE2003::GetLwAa()
{
    ComputeOutsideLevels();
    return fLwAa;
}

const tSpectrum& tICE2003::GetRrSpectrum()
{
    if (BeginCalc(vRrSpectrum)) {
        try {
            CalculateRRSpectrum(*fRrSpectrum, GetTLfr(), GetfR());
        } catch (const std::exception&) {
            fRrSpectrum->Clear();
        }
    }
    return *fRrSpectrum;
}

void tICE2003::ComputeOutsideSpectra()
{
    if (CalcSet().GetValid(vOutsideSpectra))
        return;
    // Filling a source spectrum reports it changed, which invalidates the
    // outside spectra: the sources are brought up to date first.
    const tSpectrum& rr = GetRrSpectrum();
    const tSpectrum& lpi = GetLpiSpectrum();
    BeginCalc(vOutsideSpectra);
    try {
        CalculateLpAaSpectrum(*fLpAaSpectrum, *fLwaaSpectrum, rr, lpi, GetDiP(), ftP, GetdLaLN(), GetdLaRes(),
                              GetdLaPulp());
    } catch (const std::exception&) {
        fLpAaSpectrum->Clear();
        fLwaaSpectrum->Clear();
    }
}

const tSpectrum& tICE2003::GetLpAaSpectrum()
{
    ComputeOutsideSpectra();
    return *fLpAaSpectrum;
}

const tSpectrum& tICE2003::GetLwAaSpectrum()
{
    ComputeOutsideSpectra();
    return *fLwaaSpectrum;
}
