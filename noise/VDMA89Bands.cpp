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

// 10 lg of the band energies relative to the 500 Hz band, which the internal spectrum's lowest band lies
// below Lwi; NA when a step is.
Extended StepsLevel(const tSpectrum& Steps)
{
    Extended total = 1;
    Extended step = 0;
    for (teHertz band : {hz500, hz1000, hz2000, hz4000}) {
        const Extended s = Steps.GetValues(band);
        const Extended e = IsNA(s) ? NA : XPow(10, 0.1L * (step += s));
        if (e == NA)
            return NA;
        total += e;
    }
    return Dezibel(total);
}

void FillLwiSpectrum(tSpectrum& LwiSpectrum, const tSpectrum& Steps, Extended Lwi, Extended Level)
{
    if (IsNA(Lwi) || IsNA(Level)) {
        LwiSpectrum.Clear();
        return;
    }
    tOctaveTable bands;
    bands[0] = Lwi - Level;
    for (std::size_t k = 1; k < bands.size(); ++k)
        bands[k] = bands[k - 1] + Steps.GetValues(cOctaveBands[k - 1]);
    FillOrClear(LwiSpectrum, bands);
}

// The frequency shape of the transmission loss over the ring frequency, dB per band (NA where it has none).
tOctaveTable RrShapes(bool Liquid, Extended Fr)
{
    tOctaveTable shapes;
    for (teHertz band : cOctaveBands) {
        const Extended f = OctaveCentreFrequencies[static_cast<std::size_t>(band)];
        Extended shape;
        if (Liquid) {
            const Extended t = XPow(f / Fr, 1.5L);
            shape = t == NA ? NA : 2 * Dezibel(t + Fr / f);
        } else {
            shape = Dezibel(IntPow(Fr / (5 * f), 3) + 5 * f / Fr);
        }
        shapes[static_cast<std::size_t>(band)] = shape;
    }
    return shapes;
}

// Shapes gives the table of RrShapes, asked for only when the wall's level is known.
template <class Shapes>
void FillRrSpectrum(tSpectrum& RrSpectrum, Extended CPipe, Extended RhoP, Extended Tp, Extended Cfc, Extended Rho2,
                    Extended DiP, Extended Fr, Shapes&& GetShapes)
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
    const tOctaveTable& shapes = GetShapes();
    tOctaveTable bands;
    for (std::size_t k = 0; k < bands.size(); ++k)
        bands[k] = shapes[k] == NA ? NA : r0 + 10 + shapes[k];
    FillOrClear(RrSpectrum, bands);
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
    FillLwiSpectrum(LwiSpectrum, Steps, Lwi, StepsLevel(Steps));
}

void tVDMA89::CalculateRrSpectrum(tSpectrum& RrSpectrum, TEPhase Phase, Extended CPipe, Extended RhoP, Extended Tp,
                                  Extended Cfc, Extended Rho2, Extended DiP, Extended Fr)
{
    tOctaveTable shapes;
    FillRrSpectrum(RrSpectrum, CPipe, RhoP, Tp, Cfc, Rho2, DiP, Fr, [&]() -> const tOctaveTable& {
        shapes = RrShapes(Phase == phLiquid, Fr);
        return shapes;
    });
}

void tVDMA89::CalculateLwAaSpectrum(tSpectrum& LwAaSpectrum, tSpectrum& LpAaSpectrum, Extended& LwAa,
                                    Extended& LpAa, const tSpectrum& RrSpectrum, const tSpectrum& LwiSpectrum,
                                    Extended DiP, TEPhase Phase)
{
    TWallTerms wall;
    CalculateOutside(LwAaSpectrum, LpAaSpectrum, LwAa, LpAa, RrSpectrum, LwiSpectrum, DiP, Phase, wall);
}

void tVDMA89::CalculateOutside(tSpectrum& LwAaSpectrum, tSpectrum& LpAaSpectrum, Extended& LwAa, Extended& LpAa,
                               const tSpectrum& RrSpectrum, const tSpectrum& LwiSpectrum, Extended DiP,
                               TEPhase Phase, TWallTerms& Wall)
{
    LwAa = NA;
    LpAa = NA;
    const auto fail = [&] {
        LwAaSpectrum.Clear();
        LpAaSpectrum.Clear();
    };
    tOctaveTable rr;
    for (std::size_t k = 0; k < rr.size(); ++k) rr[k] = RrSpectrum.GetValues(cOctaveBands[k]);
    // The loss the wall terms were computed from had a sum.
    const bool rrAsBefore = Wall.Known && Wall.Rr == rr;
    if (IsNA(DiP) || !LwiSpectrum.HasSum() || !(rrAsBefore || RrSpectrum.HasSum()) || !(DiP > 0)) {
        fail();
        return;
    }
    const Extended length = Phase == phLiquid ? cLiquidRadiationLength : cGasRadiationLength;
    // A change of the flow alone mostly leaves the wall's loss as it was.
    if (!rrAsBefore || !(Wall.DiP == DiP) || Wall.Length != length) {
        Wall.A = Dezibel(4 * length / DiP);
        Wall.B = Dezibel((cPi * length / 1000) * (DiP / 1000 + 2));
        for (std::size_t k = 0; k < rr.size(); ++k)
            Wall.T[k] = XPow(10, -rr[k] / 10) * cPipeAttenuation * length / (2 * DiP);
        Wall.Rr = rr;
        Wall.DiP = DiP;
        Wall.Length = length;
        Wall.Known = true;
    }
    tOctaveTable power, pressure;
    for (teHertz band : cOctaveBands) {
        const std::size_t k = static_cast<std::size_t>(band);
        const Extended t = Wall.T[k];
        power[k] = std::max(cLwAaFloor, LwiSpectrum.GetValues(band) - t - rr[k] + Wall.A + AWeightingCorrections[k]);
        pressure[k] = std::max(cLpAaFloor, power[k] - Wall.B);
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
            const Extended lwi = GetLwi();
            // The steps seldom change while Lwi does: their level is kept with the steps it came from.
            TStepsKey key;
            for (std::size_t k = 0; k < key.size(); ++k) key[k] = steps.GetValues(cOctaveBands[k]);
            if (!fStepsLevelKnown || key != fStepsKey) {
                fStepsKey = key;
                fStepsLevel = StepsLevel(steps);
                fStepsLevelKnown = true;
            }
            FillLwiSpectrum(*fLwiSpectrum, steps, lwi, fStepsLevel);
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
            const bool liquid = GetPhase() == phLiquid;
            const Extended rho2 = liquid ? Getrho1() : Getrho2v();
            const Extended fr = Getfr();
            // The shapes follow the ring frequency alone, which a change of the flow leaves as it is.
            FillRrSpectrum(*fRrSpectrum, fcPipe, frhoP, ftP, Getcfc(), rho2, GetDiP(), fr,
                           [&]() -> const tOctaveTable& {
                               if (!fShapesKnown || fShapesLiquid != liquid || !(fShapesFr == fr)) {
                                   fShapes = RrShapes(liquid, fr);
                                   fShapesLiquid = liquid;
                                   fShapesFr = fr;
                                   fShapesKnown = true;
                               }
                               return fShapes;
                           });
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
        CalculateOutside(*fLwAaSpectrum, *fLpAaSpectrum, fLwAa, fLpAa, rr, lwi, GetDiP(), GetPhase(), fWall);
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
