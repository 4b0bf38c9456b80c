// The formulas of the gas noise engine tISA89. Every procedure starts with
// NA and computes only from available inputs; NA arithmetic would give
// huge but finite numbers, so nothing unchecked enters a result.

#include "noise/ISA89.h"

#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr Extended cPaPerBar = 100000;
constexpr Extended cPi = std::numbers::pi_v<Extended>;
// Speed of sound in the surrounding air, m/s.
constexpr Extended cAir = 343;
// Where the jet's acoustic efficiency stops rising: p1/p2 = 22 alpha.
constexpr Extended cConstantEfficiencyRatio = 22;
// The outlet pipe's Mach number is taken at most this high in dLaMa.
constexpr Extended cMa2Limit = 0.8L;
constexpr Extended cMinLevelAtWall = 10;

Extended Floored(Extended Kappa)
{
    CheckKappa(Kappa);
    return Kappa;
}

// 10 lg((D + 2)/D): the spreading from the outside of the pipe to 1 m.
Extended DistanceTerm(Extended DiP, Extended TP)
{
    const Extended d = (DiP + 2 * TP) / 1000;
    return Dezibel(XDiv(d + 2, d));
}

// Adds each correction that is available.
Extended PlusAvailable(Extended Level, std::initializer_list<Extended> Corrections)
{
    for (Extended c : Corrections)
        if (IsAvail(c))
            Level += c;
    return NAIfInvalid(Level);
}

// The internal level of an acoustic power Wa (W) in a pipe of bore DiP (mm).
Extended InternalLevel(Extended Wa, Extended Rho2v, Extended CF2, Extended DiP)
{
    const Extended d = DiP / 1000;
    return Dezibel(XDiv(3.2e9L * Wa * Rho2v * CF2, d * d));
}

// The mean velocity of qm (kg/h) in a bore DiP (mm) at density Rho, m/s.
Extended PipeVelocity(Extended Qm, Extended DiP, Extended Rho)
{
    const Extended d = DiP / 1000;
    return XDiv(4 * Qm / 3600, cPi * d * d * Rho);
}

} // namespace

// ---- pressures and the regime ----

void tISA89::CalculatePvc(Extended& Result, Extended P1, Extended P2, Extended Fl2)
{
    Result = NA;
    if (!AreAvail(P1, P2, Fl2))
        return;
    const Extended q = XDiv(P1 - P2, Fl2);
    if (IsAvail(q))
        Result = NAIfInvalid(P1 - q);
}

void tISA89::CalculatePvcc(Extended& Result, Extended P1, Extended Kappa1, Extended KdK1)
{
    Result = NA;
    if (!AreAvail(P1, Kappa1, KdK1))
        return;
    const Extended k = Floored(Kappa1);
    const Extended r = XPow(2 / (k + 1), KdK1);
    if (IsAvail(r))
        Result = NAIfInvalid(P1 * r);
}

void tISA89::CalculateP2c(Extended& Result, Extended P1, Extended Fl2, Extended PVCc)
{
    Result = NA;
    if (AreAvail(P1, Fl2, PVCc))
        Result = NAIfInvalid(P1 - Fl2 * (P1 - PVCc));
}

void tISA89::Calculatep2b(Extended& Result, Extended P1, Extended P2c, Extended PVCc, Extended Kappa1,
                          Extended KdK1)
{
    Result = NA;
    if (!AreAvail(P1, P2c, PVCc, Kappa1, KdK1) || Kappa1 == 0)
        return;
    const Extended k = Floored(Kappa1);
    const Extended a = XDiv(P1 * P2c, PVCc);
    const Extended r = XPow(1 / k, KdK1);
    if (AreAvail(a, r))
        Result = NAIfInvalid(a * r);
}

void tISA89::Calculatep2ce(Extended& Result, Extended P1, Extended PVCc, Extended P2c)
{
    Result = NA;
    if (AreAvail(P1, PVCc, P2c))
        Result = XDiv(P1, XDiv(cConstantEfficiencyRatio * PVCc, P2c));
}

void tISA89::CalculateRegime(teRegime& Result, Extended P1, Extended P2, Extended PVCc, Extended P2c,
                             Extended P2b, Extended P2ce)
{
    Result = reUndef;
    if (!AreAvail(P1, P2, PVCc))
        return;
    // A threshold of NA lies above every pressure and passes the test on.
    if (P2 >= P1)
        Result = reUndef;
    else if (P2 >= P2c)
        Result = re1;
    else if (P2 >= PVCc)
        Result = re2;
    else if (P2 >= P2b)
        Result = re3;
    else if (P2 >= P2ce)
        Result = re4;
    else if (P2 > 0)
        Result = re5;
}

// ---- the gas at the vena contracta and in the jet ----

void tISA89::Calculatem(Extended& Result, Extended Rho1, Extended T1, Extended P1)
{
    Result = NA;
    if (AreAvail(Rho1, T1, P1))
        Result = XDiv(Rm * Rho1 * (T1 + T0), P1 * cPaPerBar);
}

void tISA89::Calculatetvc(Extended& Result, teRegime Regime, Extended T1, Extended PVC, Extended P1,
                          Extended Kappa1, Extended K1dK)
{
    Result = NA;
    if (!AreAvail(T1, PVC, P1, Kappa1, K1dK))
        return;
    if (Regime == re1) {
        const Extended r = XPow(XDiv(PVC, P1), K1dK);
        if (IsAvail(r))
            Result = NAIfInvalid((T1 + T0) * r - T0);
    } else {
        const Extended t = XDiv(2 * (T1 + T0), Kappa1 + 1);
        if (IsAvail(t))
            Result = t - T0;
    }
}

void tISA89::Calculatecvc(Extended& Result, Extended Kappa1, Extended Tvc, Extended M)
{
    Result = NA;
    if (AreAvail(Kappa1, Tvc, M))
        Result = XSqrt(XDiv(Kappa1 * Rm * (Tvc + T0), M));
}

void tISA89::CalculateuVC(Extended& Result, teRegime Regime, Extended KdK1, Extended PVC, Extended P1,
                          Extended K1dK, Extended Rho1)
{
    Result = NA;
    if (Regime != re1 || !AreAvail(KdK1, PVC, P1, K1dK, Rho1))
        return;
    const Extended r = XPow(XDiv(PVC, P1), K1dK);
    if (IsAvail(r))
        Result = XSqrt(XDiv(2 * KdK1 * (1 - r) * P1 * cPaPerBar, Rho1));
}

void tISA89::CalculateMaVC1(Extended& Result, teRegime Regime, Extended UVC, Extended CVC)
{
    Result = NA;
    if (Regime == re1 && AreAvail(UVC, CVC))
        Result = XDiv(UVC, CVC);
}

void tISA89::CalculateMaJet(Extended& Result, teRegime Regime, Extended Kappa1, Extended P1, Extended Alpha,
                            Extended P2, Extended K1dK)
{
    Result = NA;
    if (Regime == re1 || !AreAvail(Kappa1, P1, Alpha, P2, K1dK))
        return;
    const Extended k = Floored(Kappa1);
    const Extended r = XPow(XDiv(P1, Alpha * P2), K1dK);
    if (IsAvail(r))
        Result = XSqrt(XDiv(2, k - 1) * (r - 1));
}

void tISA89::CalculateMaJet5(Extended& Result, teRegime Regime, Extended MaJet, Extended Kappa1, Extended K1dK)
{
    Result = NA;
    if (Regime != re5) {
        Result = MaJet;
        return;
    }
    if (!AreAvail(Kappa1, K1dK))
        return;
    const Extended k = Floored(Kappa1);
    const Extended r = XPow(cConstantEfficiencyRatio, K1dK);
    if (IsAvail(r))
        Result = XSqrt(XDiv(2, k - 1) * (r - 1));
}

void tISA89::CalculateMaVC(Extended& Result, teRegime Regime, Extended MaVC1, Extended MaJet)
{
    Result = Regime == re1 ? MaVC1 : MaJet;
}

void tISA89::CalculatedJet(Extended& Result, Extended Fd, Extended Kv, Extended Fl2)
{
    Result = NA;
    if (AreAvail(Fd, Kv, Fl2) && Fl2 > 0 && Kv > 0)
        Result = NAIfInvalid(0.0049L * Fd * XSqrt(Kv * XSqrt(Fl2)));
}

// ---- stream power, efficiency, acoustic power, peak frequency ----

void tISA89::Calculatewm(Extended& Result, teRegime Regime, Extended Qm, Extended CVC, Extended UVC)
{
    Result = NA;
    if (IsNA(Qm))
        return;
    const Extended u = Regime == re1 ? UVC : CVC;
    if (IsAvail(u))
        Result = NAIfInvalid(u * u * (Qm * 0.5L / 3600) / 1000);
}

void tISA89::CalculateetaL(Extended& Result, teRegime Regime, Extended MaVC1, Extended MaJet, Extended MaJet5,
                           Extended Fl2)
{
    Result = NA;
    switch (Regime) {
    case reUndef:
        return;
    case re1:
        if (IsAvail(MaVC1))
            Result = NAIfInvalid(0.0001L * XPow(MaVC1, 3.6L));
        return;
    case re2:
    case re3:
        if (AreAvail(MaJet, Fl2))
            Result = NAIfInvalid(0.0001L * XPow(MaJet, 6.6L * Fl2));
        return;
    case re4:
    case re5:
        if (AreAvail(MaJet5, Fl2))
            Result = NAIfInvalid(0.00005L * MaJet5 * MaJet5 * XPow(std::numbers::sqrt2_v<Extended>, 6.6L * Fl2));
        return;
    }
}

void tISA89::Calculatewa(Extended& Result, teRegime Regime, Extended EtaL, Extended Wm, Extended P1, Extended P2,
                         Extended PVCc, Extended Fl2, Extended Rw)
{
    Result = NA;
    if (Regime == reUndef || !AreAvail(EtaL, Wm, Rw))
        return;
    const Extended w = EtaL * Rw * Wm;
    switch (Regime) {
    case re1:
        if (IsAvail(Fl2))
            Result = NAIfInvalid(w * Fl2);
        return;
    case re2:
        if (AreAvail(P1, P2, PVCc))
            Result = NAIfInvalid(w * XDiv(P1 - P2, P1 - PVCc));
        return;
    default:
        Result = NAIfInvalid(w);
        return;
    }
}

void tISA89::Calculatefp(Extended& Result, teRegime Regime, Extended UVC, Extended MaJet, Extended CVC,
                         Extended DJet, Extended MaJet5)
{
    Result = NA;
    switch (Regime) {
    case reUndef:
        return;
    case re1:
        if (AreAvail(UVC, DJet))
            Result = XDiv(0.2L * UVC, DJet);
        return;
    case re2:
    case re3:
        if (AreAvail(MaJet, CVC, DJet))
            Result = XDiv(0.2L * MaJet * CVC, DJet);
        return;
    case re4:
    case re5:
        // A jet that is not supersonic has no shock cells to set the peak.
        if (AreAvail(CVC, DJet, MaJet5) && MaJet5 * MaJet5 > 1)
            Result = XDiv(0.35L * CVC, 1.25L * DJet * XSqrt(MaJet5 * MaJet5 - 1));
        return;
    }
}

// ---- levels in and outside the pipe ----

void tISA89::CalculateLpi(Extended& Result, Extended Wa, Extended Rho2v, Extended CF2, Extended DiP)
{
    Result = NA;
    if (AreAvail(Wa, Rho2v, CF2, DiP))
        Result = InternalLevel(Wa * 1000, Rho2v, CF2, DiP);
}

void tISA89::CalculateLwi(Extended& Result, Extended Wa)
{
    Result = NA;
    if (IsAvail(Wa))
        Result = Dezibel(Wa * 1000 / 1e-12L);
}

void tISA89::Calculatefr(Extended& Result, Extended CPipe, Extended DiP)
{
    Result = NA;
    if (AreAvail(CPipe, DiP) && DiP > 0)
        Result = XDiv(CPipe, cPi * DiP / 1000);
}

void tISA89::CalculateRr(Extended& Result, Extended F, Extended Fr, Extended CPipe, Extended CF2, Extended TP,
                         Extended Rho2v)
{
    Result = NA;
    if (!AreAvail(F, Fr, CPipe, CF2, TP, Rho2v))
        return;
    const Extended fo = Fr / 4 * (CF2 / cAir);
    const Extended fg = XDiv(cAir * cAir * std::numbers::sqrt3_v<Extended>, cPi * CPipe * TP * 0.001L);
    if (IsNA(fg))
        return;
    Extended gx, gy;
    if (F < fo) {
        gx = XPow(XDiv(fo, Fr), 2.0L / 3) * XPow(XDiv(F, fo), 4);
        gy = fo < fg ? fo / fg : 1;
    } else {
        gx = F < Fr ? XPow(XDiv(F, Fr), 2.0L / 3) : 1;
        gy = F < fg ? F / fg : 1;
    }
    if (!AreAvail(gx, gy))
        return;
    const Extended ratio = XDiv(CF2, TP * 0.001L * F);
    const Extended damping = XDiv(Rho2v * CF2, 415 * gy);
    if (AreAvail(ratio, damping))
        Result = Dezibel(XDiv(7.6e-7L * ratio * ratio * gx, damping + 1));
}

void tISA89::CalculateLpAa0m(Extended& Result, Extended Lpi, Extended Rr, Extended DLaMa, Extended DLaRes,
                             Extended DLaCo, Extended DLaLN, Extended DLaPulp)
{
    Result = NA;
    if (!AreAvail(Lpi, Rr))
        return;
    const Extended level = PlusAvailable(Lpi + 5 + Rr, {DLaMa, DLaRes, DLaCo, DLaLN, DLaPulp});
    if (IsAvail(level))
        Result = std::max(level, cMinLevelAtWall);
}

void tISA89::CalculateLpAa(Extended& Result, Extended LpAa0m, Extended DiP, Extended TP)
{
    Result = NA;
    if (!AreAvail(LpAa0m, DiP, TP))
        return;
    const Extended spread = DistanceTerm(DiP, TP);
    if (IsAvail(spread))
        Result = std::max<Extended>(LpAa0m - spread, 0);
}

// ---- the outlet pipe's Mach number and the outlet noise ----

void tISA89::CalculateDLaMa(Extended& DLaMa, Extended& Ma2, Extended Qm, Extended DiP, Extended Rho2v,
                            Extended CF2, bool Calculate)
{
    DLaMa = NA;
    Ma2 = NA;
    if (!Calculate || !AreAvail(Qm, DiP, Rho2v, CF2))
        return;
    const Extended ma = XDiv(PipeVelocity(Qm, DiP, Rho2v), CF2);
    if (IsNA(ma))
        return;
    const Extended lg = XLog10(XDiv(1, 1 - std::min(ma, cMa2Limit)));
    if (IsNA(lg))
        return;
    Ma2 = ma;
    DLaMa = 16 * lg;
}

void tISA89::CalculateuP(Extended& Result, bool HighVelocity, Extended Qm, Extended DiP, Extended Rho2v,
                         Extended CF2, Extended Ma2)
{
    Result = NA;
    if (!HighVelocity || !AreAvail(Qm, DiP, Rho2v, CF2, Ma2))
        return;
    const Extended u = PipeVelocity(Qm, DiP, Rho2v);
    if (IsAvail(u))
        Result = std::min(u, 0.8L * CF2);
}

void tISA89::CalculateuR(Extended& Result, bool HighVelocity, Extended UP, Extended DiP, Extended DNV,
                         Extended CF2, Extended Ma2)
{
    Result = NA;
    if (!HighVelocity || !AreAvail(UP, DiP, DNV, CF2, Ma2))
        return;
    const Extended dp = DiP / 1000;
    const Extended dv = DNV / 1000;
    const Extended u = XDiv(UP * dp * dp, dv * dv * 0.93L);
    if (IsAvail(u))
        Result = std::min(u, CF2);
}

void tISA89::CalculateWmR(Extended& Result, bool HighVelocity, Extended Qm, Extended UR, Extended DNV,
                          Extended DiP, Extended Ma2)
{
    Result = NA;
    if (!HighVelocity || !AreAvail(Qm, UR, DNV, DiP, Ma2))
        return;
    const Extended r = XDiv(DNV, DiP);
    if (IsNA(r))
        return;
    const Extended s = 1 - r * r;
    Result = NAIfInvalid((Qm * 0.5L / 3600) * UR * UR * (s * s + 0.2L));
}

void tISA89::CalculatefpR(Extended& Result, bool HighVelocity, Extended UR, Extended DNV, Extended Ma2)
{
    Result = NA;
    if (HighVelocity && AreAvail(UR, DNV, Ma2))
        Result = XDiv(0.2L * UR, DNV / 1000);
}

void tISA89::CalculateetaR(Extended& Result, bool HighVelocity, Extended UR, Extended CF2, Extended Ma2)
{
    Result = NA;
    if (!HighVelocity || !AreAvail(UR, CF2, Ma2))
        return;
    const Extended m = XDiv(UR, CF2);
    if (IsAvail(m))
        Result = NAIfInvalid(0.001L * m * m * m);
}

void tISA89::CalculateWaR(Extended& Result, bool HighVelocity, Extended EtaR, Extended WmR, Extended Ma2)
{
    Result = NA;
    if (HighVelocity && AreAvail(EtaR, WmR, Ma2))
        Result = NAIfInvalid(EtaR * WmR);
}

void tISA89::CalculateLpiR(Extended& Result, bool HighVelocity, Extended WaR, Extended Rho2v, Extended CF2,
                           Extended DiP, Extended Ma2)
{
    Result = NA;
    if (HighVelocity && AreAvail(WaR, Rho2v, CF2, DiP, Ma2))
        Result = InternalLevel(WaR, Rho2v, CF2, DiP);
}

void tISA89::CalculateLpeR(Extended& Result, bool HighVelocity, Extended LpiR, Extended TLR, Extended DLaMa,
                           Extended DiP, Extended TP, Extended Ma2, Extended DLaRes, Extended DLaCo,
                           Extended DLaLN, Extended DLaPulp)
{
    Result = NA;
    if (!HighVelocity || !AreAvail(LpiR, TLR, DLaMa, DiP, TP, Ma2))
        return;
    const Extended spread = DistanceTerm(DiP, TP);
    if (IsAvail(spread))
        Result = PlusAvailable(LpiR + 5 + TLR + DLaMa - spread, {DLaRes, DLaCo, DLaLN, DLaPulp});
}
