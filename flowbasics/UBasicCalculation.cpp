/*
 * Free functions for flow, noise, expansion and pressure-drop figures, without shared state.
 * Inputs are tested first and an unusable one gives NA instead of an exception, so NA travels
 * through chained calls such as CalculatePowerLoss into PowerLoss. The tests are often written as
 * !(x > 0), which also catches a NaN. The factors 3600 and 100000 fit mass flows in kg/h and
 * pressures in bar.
 */
#include "flowbasics/UBasicCalculation.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"

#include <algorithm>
#include <cmath>

namespace {

// 4e6 / (3600 pi) as the velocity formula has always carried it; the exact
// quotient differs in the eighth digit.
constexpr Extended cVelocityFactor = 353.67765612L;

// Cap of dp/p1 in the expansion work, which keeps the logarithm finite.
constexpr Extended cMaxDropRatio = 0.999L;

constexpr Extended cKappaFloor = 1.0001L;

} // namespace

Extended PowerLoss(Extended Qm, Extended Rho, Extended Dp)
{
    if (!AreAvail(Qm, Rho, Dp) || !(Rho > 0))
        return NA;
    // With Qm in kg/h, Rho in kg/m3 and Dp in bar the result is in kW: 3600, 1000 and 1 give 0.1.
    return NAIfInvalid(Qm / 3600 / Rho * Dp * 100000 * 0.001L);
}

void CalculatePowerLoss(Extended& Result, TEPhase Phase, Extended Qm, Extended Rho, Extended P1, Extended Dp)
{
    Result = NA;
    if (!AreAvail(Qm, Rho, Dp))
        return;
    Extended drop = Dp;
    if (Phase != phLiquid) {
        if (!IsAvail(P1) || !(P1 > 0))
            return;
        // Without the cap a drop equal to P1 would divide by zero in the next line, and a larger
        // one would make the logarithm's argument negative.
        const Extended x = std::min(Dp / P1, cMaxDropRatio);
        const Extended ln = XLn(1 / (1 - x));
        if (ln == NA)
            return;
        // This is P1 * ln(P1 / P2), the isothermal expansion: P1 = 10 and Dp = 5 give 6.93 in
        // place of 5.
        drop = P1 * ln;
    }
    Result = PowerLoss(Qm, Rho, drop);
}

Extended Dezibel(Extended X)
{
    if (X == NA || std::isnan(X) || X <= 0)
        return NA;
    return NAIfInvalid(10 * XLog10(X));
}

Extended SumNoise(std::span<const Extended> Levels)
{
    if (Levels.empty())
        return NA;
    Extended sum = 0;
    for (Extended level : Levels) {
        // A level of NA overflows the power and makes the sum NA.
        const Extended e = XPow(10, level / 10);
        if (e == NA)
            return NA;
        // Levels add as powers, not as decibels: two levels of 60 sum to 2e6, which is 63.01.
        sum += e;
    }
    return Dezibel(sum);
}

Extended FlowVelocity(Extended Qm, Extended Rho, Extended D)
{
    if (!AreAvail(Qm, Rho, D) || Rho == 0 || D == 0)
        return NA;
    // For kg/h, kg/m3 and a diameter in mm this yields m/s: 10000, 1000 and 50 give about 1.41.
    return NAIfInvalid(cVelocityFactor * Qm / (Rho * D * D));
}

Extended SoundVelocityOfGas(Extended Kappa, Extended P, Extended Rho)
{
    if (!AreAvail(Kappa, P, Rho) || !(Rho > 0))
        return NA;
    return NAIfInvalid(XSqrt(Kappa * P * 100000 / Rho));
}

Extended AlphaLin(Extended A, Extended B, Extended T)
{
    if (!AreAvail(A, B, T))
        return NA;
    return NAIfInvalid(1e-6L * (A + B * (T - 20)));
}

Extended BetaLin(Extended Alpha, Extended T)
{
    if (!AreAvail(Alpha, T))
        return NA;
    return NAIfInvalid(1 + Alpha * (T - 20));
}

Extended ApproxDensityOfGas(Extended P, Extended T, Extended RhoRef, Extended PRef, Extended TRef)
{
    if (!AreAvail(P, RhoRef, PRef) || !(PRef > 0))
        return NA;
    const Extended isothermal = RhoRef * P / PRef;
    // Missing temperatures are no failure here; the density is then scaled by pressure alone.
    if (!AreAvail(T, TRef))
        return NAIfInvalid(isothermal);
    return NAIfInvalid(isothermal * XDiv(TRef + T0, T + T0));
}

Extended FlowQm(Extended Kv, Extended Rho, Extended Dp)
{
    if (!AreAvail(Kv, Rho, Dp) || !(Rho > 0) || !(Dp > 0))
        return NA;
    // Kv = 10, Rho = 1000 and Dp = 1 give 10000. FlowKv, FlowP1 and FlowP2 solve this same
    // relation for their own unknown.
    return NAIfInvalid(Kv * std::sqrt(1000 * Rho * Dp));
}

Extended FlowKv(Extended Qm, Extended Rho, Extended Dp)
{
    if (!AreAvail(Qm, Rho, Dp) || !(Rho > 0) || !(Dp > 0))
        return NA;
    return NAIfInvalid(Qm / std::sqrt(1000 * Rho * Dp));
}

Extended FlowP1(Extended Kv, Extended Rho, Extended P2, Extended Qm)
{
    if (!AreAvail(Kv, Rho, P2, Qm) || !(Kv > 0) || !(Rho > 0))
        return NA;
    const Extended q = Qm / Kv;
    return NAIfInvalid(P2 + q * q / (1000 * Rho));
}

Extended FlowP2(Extended Kv, Extended Rho, Extended P1, Extended Qm)
{
    // No test of Rho > 0: a negative density is computed as it stands.
    if (!AreAvail(Kv, Rho, P1, Qm) || !(Kv > 0) || Rho == 0)
        return NA;
    const Extended q = Qm / Kv;
    return NAIfInvalid(P1 - q * q / (1000 * Rho));
}

void CheckKappa(Extended& Kappa)
{
    // The negated test also replaces a NaN. The floor keeps k - 1 above zero, by which
    // CalculateXcr divides.
    if (!(Kappa > cKappaFloor))
        Kappa = cKappaFloor;
}

void CalculateXcr(Extended& Xcr, Extended& Dpcr, Extended Kappa, Extended Xt, Extended P1)
{
    // Both outputs start as NA and are set together at the end, so a caller never sees just one of
    // them filled.
    Xcr = NA;
    Dpcr = NA;
    if (!AreAvail(Kappa, Xt, P1))
        return;
    Extended k = Kappa;
    CheckKappa(k);
    const Extended s = (0.122L * k + 0.31L) * (0.122L * k + 0.31L);
    // The exponent passes through a 64-bit float, as it always has.
    const double e = static_cast<double>(0.442L * Xt * k / 1.4L / s * k / (k - 1));
    // Kappa = 1.4, Xt = 0.7 and P1 = 10 give an exponent of about 4.68, a ratio of 0.574 and a
    // Dpcr of 5.74.
    const Extended xcr = NAIfInvalid(1 - XPow(2 / (k + 1), e));
    const Extended dpcr = NAIfInvalid(xcr * P1);
    if (xcr == NA || dpcr == NA)
        return;
    Xcr = xcr;
    Dpcr = dpcr;
}

Extended PressureDropRate(TEPhase Phase, bool TwoPhase, Extended P1, Extended P2, Extended Pv)
{
    if (!AreAvail(P1, P2) || !(P2 <= P1))
        return NA;
    const Extended drop = P1 - P2;
    const bool liquidLike = Phase == phLiquid || Phase == phMixPhaseV || Phase == phMixPhaseG;
    if (!liquidLike)
        return XDiv(drop, P1);
    if (IsAvail(Pv)) {
        // P1 = 10, P2 = 6 and Pv = 2 give 4 / 8 = 0.5; once P2 falls to Pv or below, the rate
        // stays at 1.
        if (Pv < P1)
            return NAIfInvalid(std::min<Extended>(1, drop / (P1 - Pv)));
        // At or above the vapour pressure every real drop counts fully.
        return NAIfInvalid(std::min<Extended>(1, drop * 1e9L));
    }
    // Without a vapour pressure a liquid-like phase has no reference for its drop; only the
    // two-phase case falls back to P1.
    if (!TwoPhase)
        return NA;
    const Extended rate = XDiv(drop, P1);
    return rate == NA ? NA : std::min<Extended>(1, rate);
}
