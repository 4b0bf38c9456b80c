#include "physics/MixedPhaseCorr.h"

#include "fluids/PhaseAndMixtures.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "physics/EngineNotify.h"
#include "flowbasics/UBasicCalculation.h"

#include <algorithm>
#include <array>
#include <exception>

namespace
{
// The two-phase inputs are compared more coarsely than the program's working precision before a change is
// announced: the two single-phase sizings they come from are themselves iterated to about that.
constexpr Extended cMixedPhaseDigits = 6;

// Polynomial of the multiplier below the breakpoint, c0 ... c9 (double-precision coefficients).
constexpr std::array<double, 10> cFmssPoly{-0.00024226, 1.028531,   -0.19496892, -3.9487545, 33.390082,
                                           -153.76722,  431.87603,  -684.47976,  557.62967,  -181.13573};
constexpr Extended cFmssBreak = 0.903L;
constexpr Extended cFmssJoin = 0.002500295L;

Extended Homogeneous(Extended x, Extended RhoL, Extended RhoG)
{
    const Extended g = XDiv(x, RhoG);
    const Extended l = XDiv(1 - x, RhoL);
    return AreAvail(g, l) ? XDiv(1, g + l) : NA;
}

// Momentum density with the void fraction after Huq.
Extended Momentum(Extended x, Extended RhoL, Extended RhoG)
{
    const Extended root = XSqrt(1 + 4 * x * (1 - x) * (XDiv(RhoL, RhoG) - 1));
    const Extended ratio = XDiv(2 * (1 - x) * (1 - x), 1 - 2 * x + root);
    if (!AreAvail(root, ratio))
        return NA;
    const Extended eps = 1 - ratio;
    const Extended g = XDiv(x * x, eps * RhoG);
    const Extended l = XDiv((1 - x) * (1 - x), (1 - eps) * RhoL);
    return AreAvail(g, l) ? XDiv(1, g + l) : NA;
}
} // namespace

TMixedPhaseCorr::TMixedPhaseCorr()
{
    TCalcSet& s = FCalcSet;
    s.AddRule(vfmss1, {vxv1});
    s.AddRule(vfmss2, {vxv2});
    s.AddRule(vh, {vphi0, vkv, vkvs, vCharacteristicType, vValveDescription});
    s.AddRule(vkv, {vxFG1, vkvl, vkvv, vfmss1, vCalculatedPhaseV});
    s.AddRule(vkvkvs, {vkv, vkvs});
    s.AddRule(vLpAa, {vxFG1, vxv1, vLpAal, vLpAav});
    s.AddRule(vPVer, {vPVerl, vPVerv});
    s.AddRule(vqml1, {vxFG1, vqm});
    s.AddRule(vqml2, {vxFG2, vqm});
    s.AddRule(vqmv1, {vxFG1, vqm});
    s.AddRule(vqmv2, {vxFG2, vqm});
    s.AddRule(vrho1, {vxFG1, vrho1l, vrho1v, vfmss1, vPhase, vSubstanceTypeL, vSubstanceTypeV});
    s.AddRule(vrho2, {vxFG1, vxFG2, vxFG2l, vrho2l, vrho2v, vfmss2, vPhase, vSubstanceTypeL, vSubstanceTypeV});
    s.AddRule(vcf2, {vxFG2, vcf2l, vcf2v, vrho2l, vrho2v, vpv2});
    s.AddRule(vxFG2, {vxFG1, vxFG2l});
    s.AddRule(vxv1, {vqmv1, vqml1, vrho1v, vrho1l});
    s.AddRule(vxv2, {vqmv2, vqml2, vrho2v, vrho2l});
}

void TMixedPhaseCorr::DoOnResultsChange()
{
    NotifyResultsChange(Active, OnResultsChange, this);
}

void TMixedPhaseCorr::ChangeExt(Extended& Field, Extended Value, int Number)
{
    if (Equal(Field, Value, cDigits()))
        return;
    // A smaller change is kept and clears the results built on the old value, so that they follow the inputs
    // as they stand and not the path by which these were reached; it is only not announced.
    const bool announced = !Equal(Field, Value, cMixedPhaseDigits);
    Field = Value;
    FCalcSet.HasChanged(Number);
    if (announced)
        DoOnResultsChange();
}

template <class T> void TMixedPhaseCorr::ChangeOrd(T& Field, T Value, int Number)
{
    if (Field == Value)
        return;
    Field = Value;
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
}

void TMixedPhaseCorr::SetValveDescription(const IValveDescription* Value)
{
    ChangeOrd(fValveDescription, Value, vValveDescription);
}
void TMixedPhaseCorr::SetCharacteristicType(teCharacteristicType Value)
{
    ChangeOrd(fCharacteristicType, Value, vCharacteristicType);
}
void TMixedPhaseCorr::SetPhase(TEPhase Value) { ChangeOrd(fPhase, Value, vPhase); }
void TMixedPhaseCorr::SetSubstanceTypeL(teSubstanceType Value) { ChangeOrd(fSubstanceTypeL, Value, vSubstanceTypeL); }
void TMixedPhaseCorr::SetSubstanceTypeV(teSubstanceType Value) { ChangeOrd(fSubstanceTypeV, Value, vSubstanceTypeV); }
void TMixedPhaseCorr::SetCalculatedPhaseV(teCalculatedPhase Value)
{
    ChangeOrd(fCalculatedPhaseV, Value, vCalculatedPhaseV);
}

bool TMixedPhaseCorr::OverruledChanged(int Number, bool Overrule)
{
    if (Number < 0 || Number > 255 || Overruled(Number) == Overrule)
        return false;
    FOverruledSet.set(static_cast<std::size_t>(Number), Overrule);
    if (!Overrule)
        FCalcSet.SetValid(Number, false);
    return true;
}

void TMixedPhaseCorr::SetxFG2(bool Overrule, Extended Value)
{
    OverruledChanged(vxFG2, Overrule);
    if (Overrule)
        ChangeExt(fxFG2, Value, vxFG2);
}

template <class F> Extended TMixedPhaseCorr::Lazy(int Number, Extended& Field, F Compute)
{
    if (!FCalcSet.GetValid(Number)) {
        FCalcSet.MakeValid(Number);
        try {
            Field = Compute();
        } catch (const std::exception&) {
            Field = NA;
        }
    }
    return Field;
}

Extended TMixedPhaseCorr::GetxFG2()
{
    if (Overruled(vxFG2))
        return fxFG2;
    return Lazy(vxFG2, fxFG2, [&] { return CalculateXFG2(fxFG1, fxFG2l); });
}

Extended TMixedPhaseCorr::Getqml1()
{
    return Lazy(vqml1, fqml1, [&] { return CalculateQmPart(fxFG1, fqm, false); });
}
Extended TMixedPhaseCorr::Getqmv1()
{
    return Lazy(vqmv1, fqmv1, [&] { return CalculateQmPart(fxFG1, fqm, true); });
}
Extended TMixedPhaseCorr::Getqml2()
{
    return Lazy(vqml2, fqml2, [&] { return CalculateQmPart(GetxFG2(), fqm, false); });
}
Extended TMixedPhaseCorr::Getqmv2()
{
    return Lazy(vqmv2, fqmv2, [&] { return CalculateQmPart(GetxFG2(), fqm, true); });
}
Extended TMixedPhaseCorr::Getxv1()
{
    return Lazy(vxv1, fxv1, [&] { return CalculateXv(Getqmv1(), Getqml1(), frho1v, frho1l); });
}
Extended TMixedPhaseCorr::Getxv2()
{
    return Lazy(vxv2, fxv2, [&] { return CalculateXv(Getqmv2(), Getqml2(), frho2v, frho2l); });
}
Extended TMixedPhaseCorr::Getfmss1()
{
    return Lazy(vfmss1, ffmss1, [&] { return CalculateFmss(XDiv(Getxv1(), 100)); });
}
Extended TMixedPhaseCorr::Getfmss2()
{
    return Lazy(vfmss2, ffmss2, [&] { return CalculateFmss(XDiv(Getxv2(), 100)); });
}

Extended TMixedPhaseCorr::Getkv()
{
    return Lazy(vkv, fkv, [&] { return CalculateKv(fCalculatedPhaseV, fxFG1, fkvl, fkvv, Getfmss1()); });
}

Extended TMixedPhaseCorr::Getkvkvs()
{
    return Lazy(vkvkvs, fkvkvs, [&] { return XDiv(100 * Getkv(), fkvs); });
}

Extended TMixedPhaseCorr::Geth()
{
    return Lazy(vh, fh, [&] {
        const Extended kv = Getkv();
        if (!AreAvail(kv, fkvs))
            return NA;
        Extended h = NA;
        tControlValve::CalculateStroke(h, fphi0, kv, fkvs, fCharacteristicType, fValveDescription);
        return h;
    });
}

Extended TMixedPhaseCorr::GetLpAa()
{
    return Lazy(vLpAa, fLpAa, [&] { return CalculateLpAa(fxFG1, fLpAal, fLpAav, Getxv1()); });
}

Extended TMixedPhaseCorr::GetPVer()
{
    return Lazy(vPVer, fPVer, [&] { return AreAvail(fPVerl, fPVerv) ? fPVerl + fPVerv : NA; });
}

Extended TMixedPhaseCorr::Getrho1()
{
    return Lazy(vrho1, frho1, [&] {
        if (!AreAvail(fxFG1, frho1l, frho1v))
            return NA;
        return CalculateRhoMix(fxFG1 / 100, frho1l, frho1v, Getfmss1(), fPhase, fSubstanceTypeL, fSubstanceTypeV);
    });
}

Extended TMixedPhaseCorr::Getrho2()
{
    return Lazy(vrho2, frho2, [&] {
        const Extended xFG2 = GetxFG2();
        const Extended fmss2 = Getfmss2();
        if (!AreAvail(xFG2, frho2l, frho2v, fmss2))
            return NA;
        // Only the vapour that enters the valve counts here: the part flashed off the liquid is taken back out.
        const Extended x = AreAvail(fxFG2l, fxFG1) ? xFG2 - (100 - fxFG1) * fxFG2l / 100 : xFG2;
        return CalculateRhoMix(x / 100, frho2l, frho2v, fmss2, fPhase, fSubstanceTypeL, fSubstanceTypeV);
    });
}

Extended TMixedPhaseCorr::Getcf2()
{
    return Lazy(vcf2, fcf2, [&] { return cfMixStoffel(GetxFG2(), fpv2, frho2l, frho2v, fcf2l, fcf2v); });
}

Extended TMixedPhaseCorr::CalculateFmss(Extended a)
{
    if (IsNA(a))
        return NA;
    if (a < 0 || a > 1)
        return 2;
    Extended f;
    if (a >= cFmssBreak) {
        f = 1 + 962.45347L - 3172.7349L * a + 3490.2773L * a * a - 1279.997L * a * a * a;
    } else {
        Extended p = 0;
        for (auto c = cFmssPoly.rbegin(); c != cFmssPoly.rend(); ++c)
            p = p * a + static_cast<Extended>(*c);
        f = 1 + p + cFmssJoin * a / cFmssBreak;
    }
    return std::clamp(f, Extended(1), Extended(2));
}

Extended TMixedPhaseCorr::CalculateXFG2(Extended xFG1, Extended xFG2l)
{
    return AreAvail(xFG1, xFG2l) ? xFG1 + (1 - xFG1 / 100) * xFG2l : xFG1;
}

Extended TMixedPhaseCorr::CalculateQmPart(Extended x, Extended qm, bool Vapour)
{
    if (!AreAvail(x, qm))
        return NA;
    return Vapour ? x / 100 * qm : (1 - x / 100) * qm;
}

Extended TMixedPhaseCorr::CalculateXv(Extended qmv, Extended qml, Extended rhov, Extended rhol)
{
    if (!AreAvail(qmv, qml, rhov, rhol))
        return NA;
    const Extended qv = XDiv(qmv, rhov);
    const Extended ql = XDiv(qml, rhol);
    return AreAvail(qv, ql) ? XDiv(100 * qv, qv + ql) : NA;
}

Extended TMixedPhaseCorr::CalculateKv(teCalculatedPhase CalculatedPhaseV, Extended xFG1, Extended kvl, Extended kvv,
                                      Extended fmss1)
{
    if (CalculatedPhaseV == cpUndef || CalculatedPhaseV == cpLiquid || CalculatedPhaseV == cpSolid)
        return NA;
    // Without the split, neither single-phase coefficient can be chosen.
    if (IsNA(xFG1))
        return NA;
    if (xFG1 <= 0)
        return kvl;
    if (xFG1 >= 100)
        return kvv;
    if (IsNA(fmss1))
        return NA;
    if (AreAvail(kvl, kvv))
        return (kvl + kvv) * fmss1;
    return IsAvail(kvl) ? kvl : kvv;
}

Extended TMixedPhaseCorr::CalculateLpAa(Extended xFG1, Extended LpAal, Extended LpAav, Extended xv1)
{
    if (IsNA(xFG1))
        return NA;
    if (xFG1 <= 0)
        return LpAal;
    if (xFG1 >= 100)
        return LpAav;
    if (!AreAvail(LpAal, LpAav, xv1))
        return NA;
    const Extended m = std::max(LpAal, LpAav);
    const Extended ll = std::max(LpAal, m / 2);
    const Extended lv = std::max(LpAav, m / 2);
    const Extended r = SumNoise({0.9L * ll, 0.85L * lv});
    if (IsNA(r))
        return NA;
    if (xv1 > 5) {
        const Extended p = IntPow(xv1 / 100, 5);
        return (1 - p) * r + p * lv;
    }
    const Extended q = IntPow(1 - xv1 / 5, 5);
    return r + q * (ll - r);
}

Extended TMixedPhaseCorr::CalculateRhoMix(Extended x, Extended RhoL, Extended RhoG, Extended Fmss, TEPhase Phase,
                                          teSubstanceType SubstanceTypeL, teSubstanceType SubstanceTypeV)
{
    if (!AreAvail(x, RhoL, RhoG))
        return NA;
    if (Phase == phMixPhaseV || (SubstanceTypeL == stWater && SubstanceTypeV == stWater))
        return Homogeneous(x, RhoL, RhoG);
    if (SubstanceTypeL != stWater)
        return Momentum(x, RhoL, RhoG);
    const Extended f = IsAvail(Fmss) ? Fmss : 1;
    const Extended g = XDiv(x, RhoG);
    const Extended l = XDiv(1 - x, RhoL);
    return AreAvail(g, l) ? XDiv(1, f * (g + l)) : NA;
}
