#pragma once

// Thermodynamic properties of water and steam after IAPWS-IF97: regions 1,
// 2, 3 and 5 forward, the saturation line and the B23 boundary pressure.
// Units at this boundary: t in C, P in bar absolute, density in kg/m3,
// h in kJ/kg, s, cp, cv in kJ/(kg K), speed of sound in m/s. Nothing here
// raises: a missing input, a state outside the equations or an arithmetic
// fault gives NA.

#include "fluids/uExtSubstances.h"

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
// The same with the inputs it was started for.
struct TStateEnergy : TEnergy
{
    Extended P = NA, t = NA, Rho = NA;
};
// Inputs by reference: an 80-bit value passed by value is stored and
// loaded again at once, and that load waits for the store.
void StartEnergy(TStateEnergy& E, tRange Range, const Extended& P, const Extended& t, const Extended& Rho);
bool IsEnergyOf(const TStateEnergy& E, tRange Range, const Extended& P, const Extended& t, const Extended& Rho);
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

Extended CalculatePv(const Extended& t);
Extended CalculateTv(Extended P);
Extended CalculateP23(Extended t);
// The validity band of a temperature (below TT, to 800 C, to 2000 C,
// above) and of a pressure (not positive, to 100 bar, to 1000 bar, above),
// with the limit tolerances of CalculateRange; -1 for NA.
int TemperatureBand(Extended t, Extended TT);
int PressureBand(Extended P);
void CalculateRange(tRange& Range, tRange& DisplayRange, const Extended& P, const Extended& t, const Extended& TT,
                    const Extended& Pv, const Extended& p23, bool Liquid);

// Side of a region-3 search: 1 liquid, 2 vapour, 3 decided by the state.
Extended CalculateRho(Extended P, Extended p23, Extended t, Extended Pv, tRange Range, tRange Side);
Extended Calculateh(Extended P, Extended t, Extended Rho, tRange Range);
Extended Calculates(Extended P, Extended t, Extended Rho, tRange Range);
Extended Calculatecp(Extended P, Extended t, Extended Rho, tRange Range);
Extended Calculatecv(Extended P, Extended t, Extended Rho, Extended cp, tRange Range);
Extended Calculatecf(Extended P, Extended t, Extended Rho, tRange Range);

// Per-region functions: (P, t) in regions 1, 2 and 5, (t, Rho) in region 3.
Extended CalculateRho1(Extended P, Extended t);
Extended Calculateh1(Extended P, Extended t);
Extended Calculates1(Extended P, Extended t);
Extended Calculatecp1(Extended P, Extended t);
Extended Calculatecv1(Extended P, Extended t, Extended cp);
Extended Calculatecf1(Extended P, Extended t);

Extended CalculateRho2(Extended P, Extended t);
Extended Calculateh2(Extended P, Extended t);
Extended Calculates2(Extended P, Extended t);
Extended Calculatecp2(Extended P, Extended t);
Extended Calculatecv2(Extended P, Extended t, Extended cp);
Extended Calculatecf2(Extended P, Extended t);

// Region-3 pressure in bar, unlimited.
Extended Pressure3(Extended t, Extended Rho);
// The same limited to [130, 1001] bar, as the density search uses it.
Extended CalculateP3(Extended t, Extended Rho);
Extended Calculateh3(Extended t, Extended Rho);
Extended Calculates3(Extended t, Extended Rho);
Extended CalculateCp3(Extended t, Extended Rho);
Extended CalculateCv3(Extended t, Extended Rho);
Extended Calculatecf3(Extended t, Extended Rho);
// Density of region 3 by search, the pressure met to 1e-12 relative; NA
// when the search needs more than cMaxRho3Passes pressure evaluations.
// Passes, when given, receives the number of evaluations.
Extended CalculateRho3(Extended P, Extended p23, Extended t, Extended Pv, tRange Side, int* Passes = nullptr);
inline constexpr int cMaxRho3Passes = 100;

Extended CalculateRho5(Extended P, Extended t);
Extended Calculateh5(Extended P, Extended t);
Extended Calculates5(Extended P, Extended t);
Extended Calculatecp5(Extended P, Extended t);
Extended Calculatecv5(Extended P, Extended t, Extended cp);
Extended Calculatecf5(Extended P, Extended t);

} // namespace IF97
