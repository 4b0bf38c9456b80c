// The 1989 engine's inputs, its valve coefficients and the generation of
// sound: Mach number in the vena contracta, acoustic efficiency, stream
// power and the internal sound power level.

#include "noise/VDMA89.h"

#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative opening taken when Kv/Kvs is not given.
constexpr Extended cDefaultKvKvs = 0.75L;

// Low-noise trims have fixed coefficients whatever the valve's curves say.
constexpr Extended cTrimF1 = -7.0L;
constexpr Extended cTrimF2 = 0;
constexpr Extended cTrimG1 = -3.0L;
constexpr Extended cTrimG2 = 0.8L;

// 10 lg(1e5 Pa/bar / 3600 s/h / 1e-12 W), rounded as the standard gives it.
constexpr Extended cGasLevelConstant = 134.4L;

// Below this magnitude the cavitation term is shown empty and adds nothing.
constexpr Extended cLa2Negligible = 0.05L;

// The drop of a liquid is limited where the vena contracta reaches
// 0.95 of the vapour pressure.
constexpr Extended cVapourPressureShare = 0.95L;

constexpr Extended cPaPerBar = 100000;

// A * B, NA when either is.
Extended Product(Extended A, Extended B)
{
    return (IsNA(A) || IsNA(B)) ? NA : NAIfInvalid(A * B);
}

// A power whose arguments seldom change between calculations (a valve coefficient, the onset of
// cavitation) kept with them; a different pair computes afresh.
class TLastPower
{
public:
    Extended operator()(Extended X, Extended Y)
    {
        if (!fKnown || !(X == fX) || !(Y == fY)) {
            fX = X;
            fY = Y;
            fR = XPow(X, Y);
            fKnown = true;
        }
        return fR;
    }

private:
    Extended fX = 0, fY = 0, fR = 0;
    bool fKnown = false;
};

bool IsLowNoiseTrim(teLowNoiseDesign Design)
{
    return Design == lnVaduvaVazo || Design == lnPerforatedPlug || Design == lnUserDefined;
}

} // namespace

tVDMA89::tVDMA89()
    : fdLGasSpectrum(std::make_unique<tShortSpectrum>(CalcSet(), vdLGasSpectrum)),
      fdLLiqSpectrum(std::make_unique<tShortSpectrum>(CalcSet(), vdLLiqSpectrum)),
      fLwiSpectrum(std::make_unique<tSpectrum>(CalcSet(), vLwiSpectrum)),
      fRrSpectrum(std::make_unique<tSpectrum>(CalcSet(), vRrSpectrum)),
      fLwAaSpectrum(std::make_unique<tSpectrum>(CalcSet(), vLpAa)),
      fLpAaSpectrum(std::make_unique<tSpectrum>(CalcSet(), vLpAa))
{
    TCalcSet& set = CalcSet();
    set.AddRule(vf1, {vLowNoiseDesign, vrhoPKvKvs, vValveFromDB});
    set.AddRule(vf2, {vLowNoiseDesign, vrhoPKvKvs, vValveFromDB});
    set.AddRule(vg1, {vLowNoiseDesign, vrhoPKvKvs, vValveFromDB});
    set.AddRule(vg2, {vLowNoiseDesign, vrhoPKvKvs, vValveFromDB});
    set.AddRule(vLa, {vetaL, vWmIEC, vzy, vx});
    set.AddRule(vMaVC, {vx, vPhase, vxCr, vkappa1});
    // The coefficient getters read the curves without marking their numbers
    // valid, so a change of the trim or the valve cannot reach the
    // efficiency through them: it depends on those inputs directly.
    set.AddRule(vetaL, {vx, vPhase, vf1, vf2, vg1, vg2, vMaVC, vrhoPKvKvs, vLowNoiseDesign, vValveFromDB});
    set.AddRule(vdLaCF, {vfl2, vPhase});
    // DNV stands in for a missing pipe bore.
    set.AddRule(vfr, {vcPipe, vDiP, vDNV});
    set.AddRule(vLwi, {vLa, vqm, vp1, vMaVC, vetaL, vkappa1, vrho1, vdLaMa, vdLaLN, vdLaCo, vdLaRes, vdLaPulp});
    set.AddRule(vcfc, {vx, vcf1, vcF2, vzy, vfl2, vPhase});
    set.AddRule(vWm, {vqm, vp1, vkappa1, vrho1, vMaVC, vWmIEC, vfl2, vPhase});
    // The vapour pressure's default depends on the phase.
    set.AddRule(vWmIEC, {vqm, vp1, vp2, vpv1, vfl2, vrho1, vPhase});
    set.AddRule(vLwiSpectrum, {vLwi, vPhase, vdLGasSpectrum, vdLLiqSpectrum});
    set.AddRule(vRrSpectrum, {vcPipe, vrhoPKvKvs, vtp, vcfc, vrho2v, vrho1, vDiP, vfr, vPhase, vDNV});
    set.AddRule(vLpAa, {vRrSpectrum, vLwiSpectrum, vDiP, vPhase, vDNV});
}

// ---- inputs ----

void tVDMA89::SetxCr(Extended Value) { ChangeFloat(fxCr, Value, vxCr, cDigits()); }
void tVDMA89::SetcPipe(Extended Value) { ChangeFloat(fcPipe, Value, vcPipe, cDigits()); }
void tVDMA89::SetrhoP(Extended Value) { ChangeFloat(frhoP, Value, vrhoPKvKvs, cDigits()); }
void tVDMA89::SetKvKvs(Extended Value) { ChangeFloat(fKvKvs, Value, vrhoPKvKvs, cDigits()); }
void tVDMA89::Settp(Extended Value) { ChangeFloat(ftP, Value, vtp, cDigits()); }
void tVDMA89::Setf1(Extended Value) { ChangeFloat(ff1, Value, vf1, cDigits()); }
void tVDMA89::Setf2(Extended Value) { ChangeFloat(ff2, Value, vf2, cDigits()); }
void tVDMA89::Setg1(Extended Value) { ChangeFloat(fg1, Value, vg1, cDigits()); }
void tVDMA89::Setg2(Extended Value) { ChangeFloat(fg2, Value, vg2, cDigits()); }
void tVDMA89::SetValveFromDB(bool Value) { Change(fValveFromDB, Value, vValveFromDB); }

Extended tVDMA89::GetKvKvs() const
{
    if (IsNA(fKvKvs))
        return cDefaultKvKvs;
    return std::clamp<Extended>(fKvKvs, 0, 1);
}

// ---- valve coefficients ----

Extended tVDMA89::GetCoefficient(int Number, Extended& Field, Extended Fixed, teVMs CurveKind)
{
    if (IsLowNoiseTrim(GetLowNoiseDesign()))
        return Fixed;
    // A given value holds while its number is valid; otherwise the curve
    // is read on every call.
    if (!CalcSet().GetValid(Number)) {
        try {
            CheckValveDescription();
            if (ValveDescription->GetCurveValid(CurveKind)) {
                bool outside = false;
                Field = NAIfInvalid(ValveDescription->GetCurveValue(CurveKind, GetKvKvs(), outside));
            }
        } catch (const std::exception&) {
            Field = NA;
        }
    }
    return Field;
}

Extended tVDMA89::GetF1() { return GetCoefficient(vf1, ff1, cTrimF1, vmF1); }
Extended tVDMA89::GetF2() { return GetCoefficient(vf2, ff2, cTrimF2, vmF2); }
Extended tVDMA89::GetG1() { return GetCoefficient(vg1, fg1, cTrimG1, vmG1); }
Extended tVDMA89::GetG2() { return GetCoefficient(vg2, fg2, cTrimG2, vmG2); }

// ---- formulas ----

void tVDMA89::CalculateMaVC(Extended& Result, TEPhase Phase, Extended X, Extended XCr, Extended Kappa1)
{
    Result = NA;
    CheckKappa(Kappa1);
    if (Phase == phLiquid || !AreAvail(X, XCr, Kappa1))
        return;
    const Extended num = XLog10(1 - X);
    const Extended den = XLog10(1 - XCr);
    if (num == NA || den == NA || den == 0)
        return;
    const Extended ma = XSqrt(num / den);
    if (ma == NA)
        return;
    // No expansion, not even to vacuum, goes faster than this.
    const Extended limit = XSqrt((Kappa1 + 1) / (Kappa1 - 1));
    Result = NAIfInvalid(limit == NA ? ma : std::min(ma, limit));
}

void tVDMA89::CalculateEtaL(Extended& Result, TEPhase Phase, Extended F1, Extended F2, Extended G1, Extended G2,
                            Extended X, Extended MaVC)
{
    Result = NA;
    if (Phase == phLiquid) {
        static thread_local TLastPower tenToF1;
        if (AreAvail(F1, F2, X))
            Result = Product(tenToF1(10, F1), XPow(X, F2));
    } else if (AreAvail(G1, G2, MaVC)) {
        Result = Product(XPow(10, G1), XPow(MaVC * MaVC, G2));
    }
}

void tVDMA89::CalculateWmIEC(Extended& Result, Extended Qm, Extended P1, Extended P2, Extended Pv1, Extended Fl2,
                             Extended Rho1)
{
    Result = NA;
    if (!AreAvail(Qm, P1, P2, Pv1, Fl2, Rho1) || !(Rho1 > 0))
        return;
    const Extended dp = std::min(P1 - P2, Fl2 * (P1 - cVapourPressureShare * Pv1)) * cPaPerBar;
    const Extended power = NAIfInvalid(Qm / 3600 * dp / Rho1 * 0.001L);
    if (power != NA && power >= 0)
        Result = power;
}

void tVDMA89::CalculateWm(Extended& Result, TEPhase Phase, Extended Qm, Extended P1, Extended Kappa1,
                          Extended Rho1, Extended MaVC, Extended WmIEC, Extended Fl2)
{
    Result = NA;
    if (Phase != phLiquid) {
        if (!AreAvail(Qm, P1, Kappa1, Rho1, MaVC) || !(Rho1 > 0))
            return;
        // Beyond Mach 1 the stream carries no more power.
        const Extended ma = std::min<Extended>(MaVC, 1);
        const Extended power = XDiv(ma * ma * (Qm / 3600) * (P1 * cPaPerBar) * Kappa1, (Kappa1 + 1) * Rho1);
        if (power != NA)
            Result = NAIfInvalid(power * 0.001L);
    } else if (AreAvail(WmIEC, Fl2)) {
        Result = XDiv(WmIEC, Fl2);
    }
}

void tVDMA89::CalculateLa1La2(Extended& La1, Extended& La2, Extended EtaL, Extended WmIEC, Extended Zy, Extended X)
{
    La1 = NA;
    La2 = NA;
    if (!AreAvail(EtaL, WmIEC, Zy, X))
        return;
    La1 = Dezibel(EtaL * WmIEC * 1000 / cNormalState.w0);
    if (Zy >= X)
        return; // no cavitation
    const Extended ratio = XLog10(XDiv(1 - Zy, 1 - X));
    const Extended below = XPow(X, Zy);
    static thread_local TLastPower zyPower;
    const Extended term = Product(Product(ratio, zyPower(Zy, 0.0625L)), XPow(1 - X, 0.8L));
    const Extended la2 = (term == NA || below == NA) ? NA : XDiv(180 * term, below);
    if (la2 != NA && std::fabs(la2) >= cLa2Negligible)
        La2 = la2;
}

void tVDMA89::CalculateLwiOfGas(Extended& Result, Extended Qm, Extended P1, Extended MaVC, Extended EtaL,
                                Extended Kappa1, Extended Rho1)
{
    Result = NA;
    CheckKappa(Kappa1);
    if (!AreAvail(Qm, P1, MaVC, EtaL, Kappa1, Rho1) || !(Rho1 > 0))
        return;
    const Extended level = Dezibel(EtaL * Qm * P1 * Kappa1 * MaVC * MaVC / ((Kappa1 + 1) * Rho1));
    if (level != NA)
        Result = level + cGasLevelConstant;
}

void tVDMA89::CalculateDLaCF(Extended& Result, TEPhase Phase, Extended Fl2)
{
    Result = NA;
    if (Phase == phLiquid && IsAvail(Fl2) && Fl2 > 0)
        Result = Dezibel(1 / Fl2);
}

// ---- lazy results ----

Extended tVDMA89::GetMaVC()
{
    if (BeginCalc(vMaVC))
        Guarded([&] { CalculateMaVC(fMaVC, GetPhase(), Getx(), fxCr, Getkappa1()); }, {&fMaVC});
    return fMaVC;
}

Extended tVDMA89::GetetaL()
{
    if (BeginCalc(vetaL))
        Guarded(
            [&] {
                // Each phase reads the curves of its own coefficients only.
                const bool liquid = GetPhase() == phLiquid;
                const Extended f1 = liquid ? GetF1() : NA, f2 = liquid ? GetF2() : NA;
                const Extended g1 = liquid ? NA : GetG1(), g2 = liquid ? NA : GetG2();
                CalculateEtaL(fetaL, GetPhase(), f1, f2, g1, g2, Getx(), GetMaVC());
            },
            {&fetaL});
    return fetaL;
}

Extended tVDMA89::GetWmIEC()
{
    if (BeginCalc(vWmIEC))
        Guarded([&] { CalculateWmIEC(fWmIEC, Getqm(), Getp1(), Getp2(), Getpv1(), Getfl2(), Getrho1()); },
                {&fWmIEC});
    return fWmIEC;
}

Extended tVDMA89::GetWm()
{
    if (BeginCalc(vWm))
        Guarded([&] { CalculateWm(fWm, GetPhase(), Getqm(), Getp1(), Getkappa1(), Getrho1(), GetMaVC(), GetWmIEC(),
                                  Getfl2()); },
                {&fWm});
    return fWm;
}

void tVDMA89::ComputeLa()
{
    Guarded(
        [&] {
            fLA1 = NA;
            fLA2 = NA;
            if (GetPhase() == phLiquid)
                CalculateLa1La2(fLA1, fLA2, GetetaL(), GetWmIEC(), Getzy(), Getx());
        },
        {&fLA1, &fLA2});
}

Extended tVDMA89::GetLa1()
{
    if (BeginCalc(vLa))
        ComputeLa();
    return fLA1;
}

Extended tVDMA89::Getla2()
{
    if (BeginCalc(vLa))
        ComputeLa();
    return fLA2;
}

Extended tVDMA89::GetLwi()
{
    if (BeginCalc(vLwi)) {
        Guarded(
            [&] {
                fLwi = NA;
                Extended level = NA;
                if (GetPhase() == phLiquid) {
                    level = GetLa1();
                    const Extended la2 = Getla2();
                    if (IsAvail(level) && IsAvail(la2))
                        level += la2;
                } else {
                    CalculateLwiOfGas(level, Getqm(), Getp1(), GetMaVC(), GetetaL(), Getkappa1(), Getrho1());
                }
                if (IsNA(level))
                    return;
                for (Extended c : {GetdLaMa(), GetdLaLN(), GetdLaCo(), GetdLaRes(), GetdLaPulp()})
                    if (IsAvail(c))
                        level += c;
                fLwi = NAIfInvalid(level);
            },
            {&fLwi});
    }
    return fLwi;
}

Extended tVDMA89::GetdLaCF()
{
    if (BeginCalc(vdLaCF))
        Guarded([&] { CalculateDLaCF(fdLaCF, GetPhase(), Getfl2()); }, {&fdLaCF});
    return fdLaCF;
}
