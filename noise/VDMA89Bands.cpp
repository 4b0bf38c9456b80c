// The octave spectra of the 1989 engine: internal sound power, transmission
// loss of the pipe wall, and the A-weighted sound power and sound pressure
// outside the pipe, whose sums are LwAa and LpAa.

#include "noise/VDMA89.h"

#include "foundation/numbers/MxMath.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr Extended cPi = std::numbers::pi_v<Extended>;

// The cavitating liquid's speed of sound falls to this share of cf1.
constexpr Extended cCavitatingSoundShare = 1.0L / 6;

// Pipe lengths over which the radiated sound is taken, mm.
constexpr Extended cLiquidRadiationLength = 3000;
constexpr Extended cGasRadiationLength = 2000;

// Radiated levels never fall below these, however thick the wall.
constexpr Extended cLwAaFloor = 7.0L;
constexpr Extended cLpAaFloor = 5.0L;

// The attenuation of the sound along the pipe per unit of 10^(-R/10).
constexpr Extended cPipeAttenuation = 17.37L;

// Fills the spectrum, or clears it when a band cannot be computed.
void FillOrClear(tSpectrum& Spectrum, const tOctaveTable& Bands)
{
    if (std::any_of(Bands.begin(), Bands.end(), [](Extended v) { return !IsFiniteAvail(v); }))
        Spectrum.Clear();
    else
        Spectrum.Assign(Bands);
}

} // namespace

void tVDMA89::CalculateFr(Extended& Result, Extended CPipe, Extended DiP)
{
    Result = NA;
    if (AreAvail(CPipe, DiP) && DiP > 0)
        Result = NAIfInvalid(CPipe / (cPi * DiP * 0.001L));
}

void tVDMA89::CalculateCfc(Extended& Result, TEPhase Phase, Extended X, Extended Cf1, Extended CF2, Extended Zy,
                           Extended Fl2)
{
    Result = Phase == phLiquid ? Cf1 : CF2;
    if (Phase != phLiquid || !AreAvail(X, Cf1, Zy, Fl2))
        return;
    // Between the onset of cavitation a and choking b the vapour softens
    // the liquid along a smooth S-curve.
    const Extended a = std::min(1.3L * Zy, Fl2 / 1.3L);
    const Extended b = Fl2;
    const Extended m = a + (b - a) / 2;
    Extended k;
    if (X <= a) {
        k = 0;
    } else if (X >= b) {
        k = 1;
    } else {
        const Extended r = (X - a) / (b - a);
        k = X <= m ? 2 * r * r : 1 - 2 * (1 - r) * (1 - r);
    }
    Result = NAIfInvalid(Cf1 + k * (Cf1 * cCavitatingSoundShare - Cf1));
}

void tVDMA89::CalculateLwiSpectrum(tSpectrum& LwiSpectrum, const tSpectrum& Steps, Extended Lwi)
{
    if (IsNA(Lwi)) {
        LwiSpectrum.Clear();
        return;
    }
    // Energy of each band relative to the 500 Hz band.
    Extended total = 1;
    Extended step = 0;
    for (teHertz band : {hz500, hz1000, hz2000, hz4000}) {
        const Extended s = Steps.GetValues(band);
        const Extended e = IsNA(s) ? NA : XPow(10, 0.1L * (step += s));
        if (e == NA) {
            LwiSpectrum.Clear();
            return;
        }
        total += e;
    }
    tOctaveTable bands;
    bands[0] = Lwi - Dezibel(total);
    for (std::size_t k = 1; k < bands.size(); ++k)
        bands[k] = bands[k - 1] + Steps.GetValues(cOctaveBands[k - 1]);
    FillOrClear(LwiSpectrum, bands);
}

void tVDMA89::CalculateRrSpectrum(tSpectrum& RrSpectrum, TEPhase Phase, Extended CPipe, Extended RhoP, Extended Tp,
                                  Extended Cfc, Extended Rho2, Extended DiP, Extended Fr)
{
    if (!AreAvail(CPipe, RhoP, Tp, Cfc, Rho2, DiP, Fr) || Cfc * Rho2 * DiP * Fr == 0) {
        RrSpectrum.Clear();
        return;
    }
    const Extended r0 = Dezibel(CPipe * RhoP * Tp / (Cfc * Rho2 * DiP));
    if (r0 == NA) {
        RrSpectrum.Clear();
        return;
    }
    tOctaveTable bands;
    for (teHertz band : cOctaveBands) {
        const Extended f = OctaveCentreFrequencies[static_cast<std::size_t>(band)];
        Extended shape;
        if (Phase == phLiquid) {
            const Extended t = XPow(f / Fr, 1.5L);
            shape = t == NA ? NA : 2 * Dezibel(t + Fr / f);
        } else {
            shape = Dezibel(IntPow(Fr / (5 * f), 3) + 5 * f / Fr);
        }
        bands[static_cast<std::size_t>(band)] = shape == NA ? NA : r0 + 10 + shape;
    }
    FillOrClear(RrSpectrum, bands);
}

void tVDMA89::CalculateLwAaSpectrum(tSpectrum& LwAaSpectrum, tSpectrum& LpAaSpectrum, Extended& LwAa,
                                    Extended& LpAa, const tSpectrum& RrSpectrum, const tSpectrum& LwiSpectrum,
                                    Extended DiP, TEPhase Phase)
{
    LwAa = NA;
    LpAa = NA;
    const auto fail = [&] {
        LwAaSpectrum.Clear();
        LpAaSpectrum.Clear();
    };
    if (!AreAvail(DiP, LwiSpectrum.GetSum(), RrSpectrum.GetSum()) || !(DiP > 0)) {
        fail();
        return;
    }
    const Extended length = Phase == phLiquid ? cLiquidRadiationLength : cGasRadiationLength;
    const Extended a = Dezibel(4 * length / DiP);
    const Extended b = Dezibel((cPi * length / 1000) * (DiP / 1000 + 2));
    tOctaveTable power, pressure;
    for (teHertz band : cOctaveBands) {
        const std::size_t k = static_cast<std::size_t>(band);
        const Extended rr = RrSpectrum.GetValues(band);
        const Extended t = XPow(10, -rr / 10) * cPipeAttenuation * length / (2 * DiP);
        power[k] = std::max(cLwAaFloor, LwiSpectrum.GetValues(band) - t - rr + a + AWeightingCorrections[k]);
        pressure[k] = std::max(cLpAaFloor, power[k] - b);
        if (!IsFiniteAvail(t) || !IsFiniteAvail(power[k]) || !IsFiniteAvail(pressure[k])) {
            fail();
            return;
        }
    }
    LwAaSpectrum.Assign(power);
    LpAaSpectrum.Assign(pressure);
    LwAa = LwAaSpectrum.GetSum();
    LpAa = LpAaSpectrum.GetSum();
}

// ---- lazy results ----

Extended tVDMA89::Getfr()
{
    if (BeginCalc(vfr))
        Guarded([&] { CalculateFr(ffr, fcPipe, GetDiP()); }, {&ffr});
    return ffr;
}

Extended tVDMA89::Getcfc()
{
    if (BeginCalc(vcfc))
        Guarded([&] { CalculateCfc(fcfc, GetPhase(), Getx(), GetCf1(), GetCf2(), Getzy(), Getfl2()); }, {&fcfc});
    return fcfc;
}

const tSpectrum& tVDMA89::GetLwiSpectrum()
{
    if (BeginCalc(vLwiSpectrum)) {
        try {
            const tSpectrum& steps = GetPhase() == phLiquid ? *fdLLiqSpectrum : *fdLGasSpectrum;
            CalculateLwiSpectrum(*fLwiSpectrum, steps, GetLwi());
        } catch (const std::exception&) {
            fLwiSpectrum->Clear();
        }
    }
    return *fLwiSpectrum;
}

const tSpectrum& tVDMA89::GetRrSpectrum()
{
    if (BeginCalc(vRrSpectrum)) {
        try {
            const Extended rho2 = GetPhase() == phLiquid ? Getrho1() : Getrho2v();
            CalculateRrSpectrum(*fRrSpectrum, GetPhase(), fcPipe, frhoP, ftP, Getcfc(), rho2, GetDiP(), Getfr());
        } catch (const std::exception&) {
            fRrSpectrum->Clear();
        }
    }
    return *fRrSpectrum;
}

void tVDMA89::ComputeOutsideLevels()
{
    if (CalcSet().GetValid(vLpAa))
        return;
    // Filling a source spectrum reports it changed, which invalidates these
    // levels: the sources are brought up to date before they are marked valid.
    const tSpectrum& rr = GetRrSpectrum();
    const tSpectrum& lwi = GetLwiSpectrum();
    BeginCalc(vLpAa);
    try {
        CalculateLwAaSpectrum(*fLwAaSpectrum, *fLpAaSpectrum, fLwAa, fLpAa, rr, lwi, GetDiP(), GetPhase());
    } catch (const std::exception&) {
        fLwAaSpectrum->Clear();
        fLpAaSpectrum->Clear();
        fLwAa = NA;
        fLpAa = NA;
    }
}

Extended tVDMA89::GetLpAa()
{
    ComputeOutsideLevels();
    return fLpAa;
}

Extended tVDMA89::GetLwAa()
{
    ComputeOutsideLevels();
    return fLwAa;
}

const tSpectrum& tVDMA89::GetLwAaSpectrum()
{
    ComputeOutsideLevels();
    return *fLwAaSpectrum;
}

const tSpectrum& tVDMA89::GetLpAaSpectrum()
{
    ComputeOutsideLevels();
    return *fLpAaSpectrum;
}
