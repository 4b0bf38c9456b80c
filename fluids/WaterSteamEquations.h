#pragma once

// Thermodynamic properties of water and steam after IAPWS-IF97: regions 1,
// 2, 3 and 5 forward, the saturation line and the B23 boundary pressure.
// Units at this boundary: t in C, P in bar absolute, density in kg/m3,
// h in kJ/kg, s, cp, cv in kJ/(kg K), speed of sound in m/s. Nothing here
// raises: a missing input, a state outside the equations or an arithmetic
// fault gives NA.

#include "fluids/uExtSubstances.h"
#include "foundation/numbers/uWSConst.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace IF97 {

// Dimensionless Gibbs free energy and its derivatives at (pi, tau).
struct TGibbs
{
    Extended g, gp, gpp, gt, gtt, gpt;
};
// Dimensionless Helmholtz free energy and its derivatives at (delta, tau).
struct THelmholtz
{
    Extended f, fd, fdd, ft, ftt, fdt;
};

// Free energy and derivatives in double, as the sums give them.
struct TEnergyDerivs
{
    double g = 0, gx = 0, gxx = 0, gy = 0, gyy = 0, gxy = 0;
};

// The free energy of one state and the derivatives evaluated so far, so
// that the properties of a state share one evaluation: regions 1, 2 and 5
// at (P, t), region 3 at (t, Rho). Gibbs regions hold the ideal-gas part
// in g0 (zero in region 1) and the rest in gr; region 3 holds phi in gr.
struct TEnergy
{
    tRange Range = 0;
    bool ok = false;   // the inputs allow an evaluation
    unsigned Have = 0; // derivatives evaluated
    double Pi = 0, Tau = 0, T = 0, Delta = 0, RhoD = 0;
    TEnergyDerivs g0, gr;
};
// An 80-bit input as the sums take it, NaN for NA: t as T in K, (t + T0)
// in 80 bits rounded once to double; P and Rho rounded to double. The
// evaluation of a state depends on these alone, so two states that round
// alike share it bit for bit.
inline double KelvinOf(const Extended& t)
{
    return IsNA(t) ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(t + T0);
}
inline double RoundedOf(const Extended& v)
{
    return IsNA(v) ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(v);
}
// The same with the key it was started for: T in K, and P in regions 1, 2
// and 5 or Rho in region 3, as rounded above. A NaN key (NA) never matches.
struct TStateEnergy : TEnergy
{
    double KeyT = std::numeric_limits<double>::quiet_NaN(), KeyX = std::numeric_limits<double>::quiet_NaN();
};
void StartEnergy(TStateEnergy& E, tRange Range, double T, double X);
inline bool IsEnergyOf(const TStateEnergy& E, tRange Range, double T, double X)
{
    return E.Range == Range && E.KeyT == T && E.KeyX == X;
}
// Inputs by reference: an 80-bit value passed by value is stored and
// loaded again at once, and that load waits for the store.
void StartEnergy(TStateEnergy& E, tRange Range, const Extended& P, const Extended& t, const Extended& Rho);
bool IsEnergyOf(const TStateEnergy& E, tRange Range, const Extended& P, const Extended& t,
                const Extended& Rho);
// What a property needs of the free energy: its first derivatives (rho,
// h), with the energy itself (s), or the second derivatives too (cp, cv,
// w). PrepareEnergy evaluates them at once unless the state has them.
enum class TEnergyNeed
{
    First,
    WithG,
    Second
};
void PrepareEnergy(TEnergy& E, TEnergyNeed Need);
// The properties of Range's equations, as the per-region functions give them.
Extended EnergyRho(TEnergy& E);
Extended Energyh(TEnergy& E);
Extended Energys(TEnergy& E);
Extended Energycp(TEnergy& E);
Extended Energycv(TEnergy& E, Extended cp);
Extended Energycf(TEnergy& E);

TGibbs Region1Gamma(Extended Pi, Extended Tau);
// Ideal-gas part of region 2 (gp, gpp, gpt follow from pi alone).
TGibbs Region2Gamma0(Extended Pi, Extended Tau);
TGibbs Region2GammaR(Extended Pi, Extended Tau);
THelmholtz Region3Phi(Extended Delta, Extended Tau);
TGibbs Region5Gamma0(Extended Pi, Extended Tau);
TGibbs Region5GammaR(Extended Pi, Extended Tau);

// The saturation pressure at T in K; the inline part keeps the 80-bit
// input off memory. The rounded form gives NaN for NA.
double PvOfKelvinRounded(double T);
Extended PvOfKelvin(double T);
inline constexpr double cTcKelvinRounded = static_cast<double>(WaterTc + T0);
inline Extended CalculatePv(const Extended& t)
{
    // Rounding keeps the order: a kelvin value below the rounded critical
    // one is a t below the critical one, and not NA (whose kelvin value
    // overflows the double). The 80-bit comparisons, slower than the
    // equation's double ones, are left for the rest.
    const double k = static_cast<double>(t + T0);
    if (k < cTcKelvinRounded) return PvOfKelvin(k);
    if (IsNA(t)) return NA;
    if (t >= WaterTc) return WaterPc;
    return PvOfKelvin(k);
}
Extended CalculateTv(const Extended& P);
Extended CalculateP23(const Extended& t);
// The validity band of a temperature (below TT, to 800 C, to 2000 C,
// above) and of a pressure (not positive, to 100 bar, to 1000 bar, above),
// with the limit tolerances of CalculateRange; -1 for NA.
int TemperatureBand(Extended t, Extended TT);
int PressureBand(Extended P);
// Inline, like the limits it tests: its 80-bit inputs stay in registers.
namespace Limits {

// A temperature typed in kelvin reaches the region limits in C a rounding
// step off (623.15 K - 273.15 K is 350 plus one unit of the last place):
// the limits allow a few units of the last place of a double in kelvin.
constexpr Extended LimitTolerance(Extended Limit)
{
    return 4 * std::numeric_limits<double>::epsilon() * (Limit + T0);
}

// The limits a temperature must exceed, or stay under, with their tolerance.
inline constexpr Extended cAbove350 = 350 + LimitTolerance(350), cAbove800 = 800 + LimitTolerance(800),
                          cAbove2000 = 2000 + LimitTolerance(2000);

inline bool Below(Extended t, Extended Limit)
{
    return t < Limit - LimitTolerance(Limit);
}

// P equal to Pv to 3 digits; the quotient in double settles the states
// clearly off the line without the 80-bit comparison.
inline bool NearSaturation(Extended P, Extended Pv)
{
    if (Pv > 0) {
        const double q = static_cast<double>(P) / static_cast<double>(Pv);
        if (q < 0.998 || q > 1.002) return false;
    }
    return Equal(P, Pv, 3);
}

} // namespace Limits

inline void CalculateRange(tRange& Range, tRange& DisplayRange, const Extended& P, const Extended& t,
                           const Extended& TT, const Extended& Pv, const Extended& p23, bool Liquid)
{
    using namespace Limits;
    Range = 0;
    DisplayRange = 0;
    if (IsNA(t) || IsNA(TT) || IsNA(P) || IsNA(Pv)) return;
    if (t > cAbove2000 || P > 1000 || Below(t, TT) || P <= 0)
        Range = 0;
    else if (t > cAbove800)
        Range = P <= 100 ? 5 : 0;
    else if (t > cAbove350)
        Range = IsNA(p23) ? 0 : (P > p23 ? 3 : 2);
    else
        Range = P > Pv ? 1 : 2;
    if (Range >= 1 && Range <= 3 && NearSaturation(P, Pv)) {
        DisplayRange = 4;
        // Liquid and vapour exist side by side only below the critical
        // temperature; above it the state keeps the region it lies in.
        if (Range != 3 && t < WaterTc) Range = Liquid ? 1 : 2;
    } else {
        DisplayRange = Range;
    }
}

namespace Limits {

// The values around a limit that a value rounded from 80 bits may not be
// told apart from: 1e-12 relative is far beyond the rounding.
struct TLimitBand
{
    double lo, hi;
};
constexpr TLimitBand BandOf(double Limit)
{
    return Limit >= 0 ? TLimitBand{Limit * (1 - 1e-12), Limit * (1 + 1e-12)}
                      : TLimitBand{Limit * (1 + 1e-12), Limit * (1 - 1e-12)};
}
// Where a rounded value lies against a limit, as the 80-bit values
// compare: 1 above, -1 below, 0 too close to tell (or NaN).
inline int SideOf(double a, TLimitBand Band)
{
    return a > Band.hi ? 1 : a < Band.lo ? -1 : 0;
}

} // namespace Limits

// CalculateRange on rounded inputs (RoundedOf; TTLimit is the rounded
// Below-limit of TT, p23 is needed between 350 and 800 C): decides every
// state whose comparisons the rounding cannot turn, with the result
// CalculateRange gives, and returns false for the rest (a value at a
// limit, NA, or P within the tolerance of Pv), which CalculateRange decides.
inline bool CalculateRangeRounded(tRange& Range, tRange& DisplayRange, double P, double t, double TTLimit,
                                  double Pv, double p23)
{
    using namespace Limits;
    constexpr TLimitBand c2000 = BandOf(static_cast<double>(cAbove2000)),
                         c800 = BandOf(static_cast<double>(cAbove800)),
                         c350 = BandOf(static_cast<double>(cAbove350)), c1000bar = BandOf(1000),
                         c100bar = BandOf(100), cZero = BandOf(0);
    const int t2000 = SideOf(t, c2000), P1000 = SideOf(P, c1000bar), tTT = SideOf(t, BandOf(TTLimit)),
              P0 = SideOf(P, cZero);
    if (std::isnan(Pv) || t2000 == 0 || P1000 == 0 || tTT == 0 || P0 == 0) return false;
    tRange r;
    if (t2000 > 0 || P1000 > 0 || tTT < 0 || P0 < 0) {
        r = 0;
    } else if (const int t800 = SideOf(t, c800); t800 == 0) {
        return false;
    } else if (t800 > 0) {
        const int P100 = SideOf(P, c100bar);
        if (P100 == 0) return false;
        r = P100 < 0 ? 5 : 0;
    } else if (const int t350 = SideOf(t, c350); t350 == 0) {
        return false;
    } else if (t350 > 0) {
        const int P23 = SideOf(P, BandOf(p23));
        if (P23 == 0) return false;
        r = P23 > 0 ? 3 : 2;
    } else {
        const int PPv = SideOf(P, BandOf(Pv));
        if (PPv == 0) return false;
        r = PPv > 0 ? 1 : 2;
    }
    // NearSaturation's own quotient; inside it the 80-bit test decides.
    if (r >= 1 && r <= 3) {
        if (!(Pv > 0)) return false;
        const double q = P / Pv;
        if (!(q < 0.998 || q > 1.002)) return false;
    }
    Range = DisplayRange = r;
    return true;
}

// Side of a region-3 search: 1 liquid, 2 vapour, 3 decided by the state.
Extended CalculateRho(const Extended& P, const Extended& p23, const Extended& t, const Extended& Pv,
                      tRange Range, tRange Side);
Extended Calculateh(const Extended& P, const Extended& t, const Extended& Rho, tRange Range);
Extended Calculates(const Extended& P, const Extended& t, const Extended& Rho, tRange Range);
Extended Calculatecp(const Extended& P, const Extended& t, const Extended& Rho, tRange Range);
Extended Calculatecv(const Extended& P, const Extended& t, const Extended& Rho, const Extended& cp,
                     tRange Range);
Extended Calculatecf(const Extended& P, const Extended& t, const Extended& Rho, tRange Range);

// Per-region functions: (P, t) in regions 1, 2 and 5, (t, Rho) in region 3.
Extended CalculateRho1(const Extended& P, const Extended& t);
Extended Calculateh1(const Extended& P, const Extended& t);
Extended Calculates1(const Extended& P, const Extended& t);
Extended Calculatecp1(const Extended& P, const Extended& t);
Extended Calculatecv1(const Extended& P, const Extended& t, const Extended& cp);
Extended Calculatecf1(const Extended& P, const Extended& t);

Extended CalculateRho2(const Extended& P, const Extended& t);
Extended Calculateh2(const Extended& P, const Extended& t);
Extended Calculates2(const Extended& P, const Extended& t);
Extended Calculatecp2(const Extended& P, const Extended& t);
Extended Calculatecv2(const Extended& P, const Extended& t, const Extended& cp);
Extended Calculatecf2(const Extended& P, const Extended& t);

// Region-3 pressure in bar, unlimited.
Extended Pressure3(const Extended& t, const Extended& Rho);
// The same limited to [130, 1001] bar, as the density search uses it.
Extended CalculateP3(const Extended& t, const Extended& Rho);
Extended Calculateh3(const Extended& t, const Extended& Rho);
Extended Calculates3(const Extended& t, const Extended& Rho);
Extended CalculateCp3(const Extended& t, const Extended& Rho);
Extended CalculateCv3(const Extended& t, const Extended& Rho);
Extended Calculatecf3(const Extended& t, const Extended& Rho);
// Density of region 3 by search, the pressure met to 1e-12 relative; NA
// when the search needs more than cMaxRho3Passes pressure evaluations.
// Passes, when given, receives the number of evaluations.
Extended CalculateRho3(const Extended& P, const Extended& p23, const Extended& t, const Extended& Pv,
                       tRange Side, int* Passes = nullptr);
inline constexpr int cMaxRho3Passes = 100;

Extended CalculateRho5(const Extended& P, const Extended& t);
Extended Calculateh5(const Extended& P, const Extended& t);
Extended Calculates5(const Extended& P, const Extended& t);
Extended Calculatecp5(const Extended& P, const Extended& t);
Extended Calculatecv5(const Extended& P, const Extended& t, const Extended& cp);
Extended Calculatecf5(const Extended& P, const Extended& t);

} // namespace IF97
