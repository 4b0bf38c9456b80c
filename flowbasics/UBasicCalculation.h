#pragma once

#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/misctype.h"

#include <initializer_list>
#include <span>

// Elementary relations of a restriction and its pipe, in engine units: bar
// (absolute; differences in bar), C, kg/h, kg/m3, mm, m3/h, m/s, kW, dB.
// Pure functions: a missing input or an arithmetic fault gives NA.

// Power dissipated by a pressure drop: volume flow times drop, kW.
Extended PowerLoss(Extended Qm, Extended Rho, Extended Dp);
// As PowerLoss; a compressible phase takes the isothermal expansion work
// p1 ln(1/(1 - dp/p1)) in place of the drop (dp/p1 capped at 0.999).
void CalculatePowerLoss(Extended& Result, TEPhase Phase, Extended Qm, Extended Rho, Extended P1, Extended Dp);

// 10 log10 x, dB.
Extended Dezibel(Extended X);
// Energetic sum of levels, dB; NA for an empty list.
Extended SumNoise(std::span<const Extended> Levels);
inline Extended SumNoise(std::initializer_list<Extended> Levels)
{
    return SumNoise(std::span(Levels.begin(), Levels.size()));
}

// Mean velocity in a pipe of inner diameter D (mm), m/s.
Extended FlowVelocity(Extended Qm, Extended Rho, Extended D);
Extended SoundVelocityOfGas(Extended Kappa, Extended P, Extended Rho);
// Linear expansion coefficient at T from a material's coefficients A and B, 1/K.
Extended AlphaLin(Extended A, Extended B, Extended T);
// Growth factor at T of a length measured at 20 C.
Extended BetaLin(Extended Alpha, Extended T);
// Ideal-gas density at (P, T) from a reference state; without both
// temperatures the change is taken as isothermal.
Extended ApproxDensityOfGas(Extended P, Extended T, Extended RhoRef, Extended PRef, Extended TRef);

// The Kv flow equations (reference density of water 1000 kg/m3).
Extended FlowQm(Extended Kv, Extended Rho, Extended Dp);
Extended FlowKv(Extended Qm, Extended Rho, Extended Dp);
Extended FlowP1(Extended Kv, Extended Rho, Extended P2, Extended Qm);
Extended FlowP2(Extended Kv, Extended Rho, Extended P1, Extended Qm);

// Raises an isentropic exponent to its floor 1.0001 (NaN included); NA stays.
void CheckKappa(Extended& Kappa);
// Critical pressure ratio and critical pressure drop of a gas.
void CalculateXcr(Extended& Xcr, Extended& Dpcr, Extended Kappa, Extended Xt, Extended P1);
// Pressure-drop ratio; liquid-like phases relate the drop to p1 - pv.
Extended PressureDropRate(TEPhase Phase, bool TwoPhase, Extended P1, Extended P2, Extended Pv);
