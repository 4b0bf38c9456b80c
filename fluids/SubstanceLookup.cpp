// Where each value of the substance engine comes from, and the density.
#include "fluids/LiquidTransportCorrelations.h"
#include "fluids/PhaseAndMixtures.h"
#include "fluids/RealGasCorrelations.h"
#include "fluids/uSubstanceCalc.h"
#include "fluids/uWaterSteam.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"

namespace {

inline bool IsGaseous(teCalculatedPhase p) { return p == cpVapour || p == cpGas; }

// Thermal conductivity of the water table is uncertain near the critical
// region.
bool InUncertainLambdaWindow(Extended T, Extended P)
{
    return AreAvail(T, P) && P > 120 && P < 280 && T > 300 && T < 450;
}

} // namespace

bool TSubstanceCalc::NeedsCalc(int Number)
{
    if (FCalcSet->GetValid(Number))
        return false;
    FCalcSet->MakeValid(Number);
    return true;
}

template <class F>
Extended TSubstanceCalc::Cached(int Number, Extended& Field, F Compute)
{
    if (!NeedsCalc(Number))
        return Field;
    try {
        Field = Compute();
    } catch (const EMathError&) {
        Field = NA;
    }
    return Field;
}

template <class F>
Extended TSubstanceCalc::CachedAll(int Number, Extended& Field, F Compute)
{
    if (!NeedsCalc(Number))
        return Field;
    try {
        Field = Compute();
    } catch (...) {
        Field = NA;
    }
    return Field;
}

bool TSubstanceCalc::CurveValid(int CurveId) const
{
    return fPropertyDescription && fPropertyDescription->GetCurveValid(CurveId);
}

Extended TSubstanceCalc::CurveAtT(int CurveId, int Number)
{
    if (!CurveValid(CurveId))
        return NA;
    bool outOfRange = false;
    const Extended v = fPropertyDescription->GetCurveValue(CurveId, FT, outOfRange);
    if (outOfRange)
        SetApproximated(Number, true);
    return v;
}

// ---- constants ----

Extended TSubstanceCalc::GetTc()
{
    Extended v = NA;
    if (UseWaterTable())
        v = cWater.tc;
    else if (tExtSubstances* ext = UseAGA() ? ExtSubstance() : nullptr)
        v = ext->GetTc();
    if (IsAvail(v))
        FTc = v;
    return FTc;
}

Extended TSubstanceCalc::GetPc()
{
    Extended v = NA;
    if (UseWaterTable())
        v = cWater.pc;
    else if (tExtSubstances* ext = UseAGA() ? ExtSubstance() : nullptr)
        v = ext->GetPc();
    if (IsAvail(v))
        FPc = v;
    return FPc;
}

Extended TSubstanceCalc::GetZc() const { return UseWaterTable() ? cWater.Zc : FZc; }
Extended TSubstanceCalc::GetOmega() const { return UseWaterTable() ? cWater.Omega : FOmega; }
Extended TSubstanceCalc::GetMy() const { return UseWaterTable() ? cWater.My : FMy; }
Extended TSubstanceCalc::GetRhoC() const { return UseWaterTable() ? cWater.RhoC : FRhoC; }

Extended TSubstanceCalc::GetZn() const
{
    if (UseWaterTable())
        return cWater.Zn;
    return IsAvail(FZn) ? FZn : 1;
}

Extended TSubstanceCalc::GetM()
{
    if (IsOverruled(vnM))
        return FM;
    Extended v = NA;
    if (UseWaterTable())
        v = cWater.M;
    else if (tExtSubstances* ext = UseAGA() ? ExtSubstance() : nullptr)
        v = ext->GetM();
    if (IsAvail(v))
        return FM = v;
    return Cached(vnM, FM, [this] {
        const Extended ri = GetRi();
        return IsAvail(ri) && ri != 0 ? cNormalState.r / ri : NA;
    });
}

Extended TSubstanceCalc::GetRi()
{
    if (IsOverruled(vnRi))
        return FRi;
    if (UseWaterTable())
        return cNormalState.r / cWater.M;
    return Cached(vnRi, FRi, [this]() -> Extended {
        switch (fRhoNRiM) {
        case rrmRhoN: {
            const Extended rhoN = GetRhoN();
            const Extended zn = GetZn();
            if (!AreAvail(rhoN, zn) || rhoN == 0 || zn == 0)
                return NA;
            return XDiv(FPN0 * 1e5L, rhoN * FTN0 * zn);
        }
        case rrmRi:
            return FRi;
        case rrmM: {
            const Extended m = GetM();
            return IsAvail(m) && m != 0 ? cNormalState.r / m : NA;
        }
        }
        return NA;
    });
}

Extended TSubstanceCalc::GetRhoN()
{
    if (IsOverruled(vnRhoN))
        return FRhoN;
    if (tExtSubstances* ext = ExtSubstance()) {
        const Extended v = ext->GetRhoN();
        if (IsAvail(v))
            return FRhoN = v;
    }
    return Cached(vnRhoN, FRhoN, [this] {
        const Extended zn = GetZn();
        const Extended ri = GetRi();
        if (!AreAvail(zn, ri) || zn == 0 || ri == 0)
            return NA;
        return XDiv(FPN0 * 1e5L, ri * FTN0 * zn);
    });
}

Extended TSubstanceCalc::GetTr()
{
    return CachedAll(vnTr, FTr, [this] { return ReducedTemperature(FT, GetTc()); });
}

Extended TSubstanceCalc::GetPr()
{
    return CachedAll(vnPr, FPr, [this] { return ReducedPressure(FP, GetPc()); });
}

// ---- saturation ----

Extended TSubstanceCalc::GetPv()
{
    if (IsOverruled(vnPv))
        return FPv;
    if (tExtSubstances* ext = ExtSubstance()) {
        const Extended v = ext->GetPv();
        // The table's own value is no estimate, whatever an earlier fluid of this calculation left marked.
        SetApproximated(vnPv, false);
        return FPv = IsAvail(v) ? v : NA;
    }
    return Cached(vnPv, FPv, [this] {
        bool outOfRange = false;
        Extended curve = NA;
        if (CurveValid(cuPv))
            curve = fPropertyDescription->GetCurveValue(cuPv, FT, outOfRange);
        SetApproximated(vnPv, outOfRange);
        Extended v = curve;
        if (IsNA(curve) || outOfRange) {
            v = VapourPressure(FTs, GetTc(), GetPc(), FT, GetOmega());
            if (IsNA(v))
                v = curve;
        }
        return v;
    });
}

Extended TSubstanceCalc::GetTv()
{
    if (IsOverruled(vnTv))
        return FTv;
    tExtSubstances* ext = ExtSubstance();
    if (ext) {
        const Extended v = ext->GetTv();
        if (IsAvail(v)) {
            SetApproximated(vnTv, false);
            return FTv = CheckTv(v, FTt, GetTc());
        }
        SetApproximated(vnTv, true);
    }
    return Cached(vnTv, FTv, [this, ext] {
        SetApproximated(vnTv, ext != nullptr);
        if (CurveValid(cuPv)) {
            bool outOfRange = false;
            const Extended v = fPropertyDescription->GetInvCurveValue(cuPv, FP, outOfRange);
            if (outOfRange)
                SetApproximated(vnTv, true);
            return CheckTv(v, FTt, GetTc());
        }
        return BoilingTemperature(FTt, FTs, GetTc(), GetPc(), FP, GetOmega());
    });
}

Extended TSubstanceCalc::GetPl()
{
    tExtSubstances* ext = ExtSubstance();
    return FPl = ext ? ext->GetPl() : NA;
}

Extended TSubstanceCalc::GetTl()
{
    tExtSubstances* ext = ExtSubstance();
    return FTl = ext ? ext->GetTl() : NA;
}

Extended TSubstanceCalc::GetxMv()
{
    tExtSubstances* ext = ExtSubstance();
    return FxMv = ext ? ext->GetxFG() : NA;
}

// ---- values only an external object has ----

Extended TSubstanceCalc::GetH()
{
    if (IsOverruled(vnH))
        return FH;
    SetApproximated(vnH, false);
    tExtSubstances* ext = ExtSubstance();
    return FH = ext ? ext->Geth() : NA;
}

Extended TSubstanceCalc::GetS()
{
    if (IsOverruled(vnS))
        return FS;
    SetApproximated(vnS, false);
    tExtSubstances* ext = ExtSubstance();
    return FS = ext ? ext->Gets() : NA;
}

Extended TSubstanceCalc::GetCv()
{
    tExtSubstances* ext = ExtSubstance();
    return FCv = ext ? ext->Getcv() : NA;
}

// ---- transport and caloric values ----

Extended TSubstanceCalc::GetEta()
{
    if (IsOverruled(vnEta))
        return FEta;
    if (tExtSubstances* ext = ExtSubstance()) {
        const Extended v = ext->Geteta();
        if (IsAvail(v)) {
            SetApproximated(vnEta, false);
            FCalcSet->MakeValid(vnEta);
            return FEta = v;
        }
    }
    return Cached(vnEta, FEta, [this] {
        SetApproximated(vnEta, false);
        const teCalculatedPhase phase = GetCalculatedPhase();
        if (phase == cpLiquid)
            return CurveAtT(cuEta, vnEta);
        if (IsGaseous(phase))
            return Viscosity(FP, FT, GetM(), GetRho(), GetZc(), GetPc(), GetTc(), GetMy());
        return NA;
    });
}

Extended TSubstanceCalc::GetNy()
{
    if (IsOverruled(vnNy))
        return FNy;
    return Cached(vnNy, FNy, [this] {
        const Extended eta = GetEta();
        const Extended rho = GetRho();
        return AreAvail(eta, rho) ? XDiv(eta, rho) : NA;
    });
}

Extended TSubstanceCalc::GetKappa()
{
    if (IsOverruled(vnKappa))
        return FKappa;
    if (tExtSubstances* ext = ExtSubstance()) {
        const Extended v = ext->Getkappa();
        // The table's own value is no estimate, whatever an earlier state without it left marked.
        SetApproximated(vnKappa, !IsAvail(v));
        if (IsAvail(v))
            return FKappa = v;
    }
    return Cached(vnKappa, FKappa, [this] {
        // Marked by the table that lacks it or by a curve beyond its range, not by an earlier state.
        if (!ExtSubstance()) SetApproximated(vnKappa, false);
        const teCalculatedPhase phase = GetCalculatedPhase();
        if (phase == cpLiquid)
            return CurveAtT(cuKappaLiquid, vnKappa);
        if (IsGaseous(phase))
            return CurveAtT(cuKappaGas, vnKappa);
        return NA;
    });
}

Extended TSubstanceCalc::GetLambda()
{
    if (IsOverruled(vnLambda))
        return FLambda;
    if (tExtSubstances* ext = ExtSubstance()) {
        const Extended v = ext->Getlambda();
        if (IsAvail(v)) {
            SetApproximated(vnLambda, UseWaterTable() && InUncertainLambdaWindow(FT, FP));
            return FLambda = v;
        }
        SetApproximated(vnLambda, true);
    }
    return Cached(vnLambda, FLambda, [this] {
        if (!ExtSubstance()) SetApproximated(vnLambda, false);
        const teCalculatedPhase phase = GetCalculatedPhase();
        if (phase == cpLiquid)
            return CurveAtT(cuLambdaLiquid, vnLambda);
        if (IsGaseous(phase))
            return CurveAtT(cuLambdaGas, vnLambda);
        return NA;
    });
}

Extended TSubstanceCalc::GetCp()
{
    if (IsOverruled(vnCp))
        return FCp;
    if (tExtSubstances* ext = ExtSubstance()) {
        const Extended v = ext->Getcp();
        if (IsAvail(v)) {
            SetApproximated(vnCp, false);
            return FCp = v;
        }
    }
    return Cached(vnCp, FCp, [this] {
        SetApproximated(vnCp, false);
        const teCalculatedPhase phase = GetCalculatedPhase();
        if (phase == cpLiquid)
            return CurveAtT(cuCpLiquid, vnCp);
        if (IsGaseous(phase))
            return CurveAtT(cuCpGas, vnCp);
        return NA;
    });
}

Extended TSubstanceCalc::GetDhv()
{
    if (IsOverruled(vnDhv))
        return FDhv;
    SetApproximated(vnDhv, false);
    if (tExtSubstances* ext = ExtSubstance()) {
        const Extended v = ext->Getdhv();
        if (IsAvail(v))
            return FDhv = v;
        SetApproximated(vnDhv, true);
    }
    if (NeedsCalc(vnDhv))
        FDhv = CalculateDhv(FT, FP, FTs, GetTc(), GetPc(), GetPv(), GetM());
    // The estimate from the normal boiling point holds on the saturation
    // line only; the mark is renewed on every read, cached or not.
    if (GetDisplayPhase() != cpSaturated)
        SetApproximated(vnDhv, true);
    return FDhv;
}

Extended TSubstanceCalc::GetCf()
{
    if (IsOverruled(vnCf))
        return FCf;
    return Cached(vnCf, FCf, [this] {
        SetApproximated(vnCf, false);
        if (tExtSubstances* ext = ExtSubstance()) {
            const Extended v = ext->Getcf();
            if (IsAvail(v))
                return v;
        }
        if (IsGaseous(GetCalculatedPhase()))
            return SubstanceCorrelations::SoundVelocityOfGas(GetKappa(), FP, GetRho());
        return NA;
    });
}

// ---- humidity ----

Extended TSubstanceCalc::PvOfWater()
{
    if (IsNA(FT))
        return NA;
    if (FT < 0)
        return 0;
    if (!fWaterSteam)
        fWaterSteam = std::make_unique<tWaterSteam>(this);
    fWaterSteam->SetT(FT);
    return fWaterSteam->GetPv();
}

Extended TSubstanceCalc::GetPvW()
{
    return Cached(vnPvW, fPvW, [this] {
        return IsMoistGasMedium(fGasMedium) && GetCalculatedPhase() == cpGas ? PvOfWater() : NA;
    });
}

Extended TSubstanceCalc::GetPhiRel()
{
    return Cached(vnPhiRel, fPhiRel, [this] {
        return RelativeHumidity(fPhiRel, fHumidityType, fXSpec, fFnf, fFnTr, fFf, FP, FT, GetPvW(), GetRhoN());
    });
}

Extended TSubstanceCalc::GetRhoLDeviation()
{
    return CachedAll(vnRhoLDeviation, fRhoLDeviation, [this] {
        return CalculateRhoLDeviation(GetPv(), GetTc(), GetPc(), GetOmega(), GetRhoC(), FRho25, FTt);
    });
}

// ---- density ----

Extended TSubstanceCalc::GetV()
{
    const Extended rho = GetRho();
    return FV = IsNA(rho) || rho == 0 ? NA : 1 / rho;
}

Extended TSubstanceCalc::GetZ()
{
    if (IsOverruled(vnZ))
        return FZ;
    if (tExtSubstances* ext = ExtSubstance()) {
        SetApproximated(vnZ, false);
        const Extended v = ext->GetZ();
        FZ = IsAvail(v) ? v : NA;
        if (IsAvail(FZ))
            return FZ;
    }
    if (!UseDataBase())
        return NA;
    return Cached(vnZ, FZ, [this] {
        if (GetCalculatedPhase() != cpGas)
            return NA;
        return RealgasFactor(FT, FP, GetTc(), GetPc(), GetOmega());
    });
}

Extended TSubstanceCalc::GetRho()
{
    if (IsOverruled(vnRho))
        return FRho;
    if (tExtSubstances* ext = ExtSubstance()) {
        SetApproximated(vnRho, false);
        const Extended rho = ext->GetRho();
        if (IsAvail(rho) && rho > 0) {
            FCalcSet->MakeValid(vnRho);
            if (IsMoistGasMedium(fGasMedium) && GetCalculatedPhase() == cpGas)
                FRho = WetGasCorrection(rho, GetRi(), FP, GetPvW(), GetPhiRel(), GetZn());
            else
                FRho = rho;
        } else {
            FRho = NA;
        }
        return FRho;
    }
    return Cached(vnRho, FRho, [this] { return ComputeRho(); });
}

Extended TSubstanceCalc::ComputeRho()
{
    bool approx = false;
    Extended rho = NA;
    switch (GetCalculatedPhase()) {
    case cpLiquid:
        if (CurveValid(cuRho)) {
            bool outOfRange = false;
            rho = fPropertyDescription->GetCurveValue(cuRho, FT, outOfRange);
            approx = outOfRange;
        } else {
            DensityLiquid(rho, approx, FT, FP, GetPv(), GetTc(), GetPc(), GetOmega(), GetRhoC(), FRho25);
        }
        break;
    case cpVapour: {
        const Extended tc = GetTc();
        const Extended pc = GetPc();
        const Extended m = GetM();
        const Extended z = GetZ();
        if (AreAvail(FT, FP, tc, pc, m) && IsNA(z))
            rho = DensityVapour(FT, FP, tc, pc, m);
        else
            rho = DensityDryGas(z, GetRi(), FP, FT);
        break;
    }
    case cpGas:
        if (IsMoistGasMedium(fGasMedium))
            rho = DensityWetGas(GetZn(), GetPhiRel(), GetPvW(), FT, FP, GetRi(), GetZ());
        else
            rho = DensityDryGas(GetZ(), GetRi(), FP, FT);
        break;
    default:
        break;
    }
    SetApproximated(vnRho, approx);
    return rho;
}

// ---- phase ----

teCalculatedPhase TSubstanceCalc::ComputeDisplayPhase()
{
    tExtSubstances* ext = ExtSubstance();
    if (ext && (fSubstanceType == stGERG || !IsOverruled(vnPv)))
        return ext->GetPhase();
    teCalculatedPhase phase;
    if (AreAvail(FT, FTt) && FT < FTt && !EqualTemp(FT, FTt, 3))
        phase = cpSolid;
    else
        phase = CalculatePhaseOf(FT, GetTc(), FP, GetPv());
    if (phase == cpGas && IsAvail(FTs) && FTs > 0)
        phase = cpVapour;
    return phase;
}

teCalculatedPhase TSubstanceCalc::GetDisplayPhase()
{
    if (NeedsCalc(vnDisplayPhase))
        fDisplayPhase = ComputeDisplayPhase();
    return fDisplayPhase;
}

teCalculatedPhase TSubstanceCalc::ComputeCalculatedPhase()
{
    const bool boilsAboveZero = IsAvail(FTs) && FTs > 0;
    teCalculatedPhase phase = GetDisplayPhase();
    if (phase == cpSaturated)
        phase = fSaturatedPhase == spLiquid ? cpLiquid : (boilsAboveZero ? cpVapour : cpGas);
    // The water table reads a state without its pressure (one still to be solved for) as liquid below the
    // critical temperature: the phase asked for stands instead.
    const bool unknown = ExtSubstance() && (fSubstanceType == stWater || fSubstanceType == stPulpe) &&
                         !IsAvail(FP) && !(IsAvail(FT) && FT > GetTc());
    switch (fPhase) {
    case phGas:
        if (phase == cpUndef || phase == cpVapour || unknown)
            phase = cpGas;
        break;
    case phGasOp:
        if (phase == cpUndef || unknown)
            phase = cpVapour;
        break;
    case phVapour:
        if (phase == cpUndef || phase == cpGas || unknown)
            phase = cpVapour;
        break;
    case phLiquid:
        if (phase == cpUndef)
            phase = cpLiquid;
        break;
    default:
        break;
    }
    return phase;
}

teCalculatedPhase TSubstanceCalc::GetCalculatedPhase()
{
    if (NeedsCalc(vnCalculatedPhase)) {
        fCalculatedPhase = ComputeCalculatedPhase();
        ApplyRuleSet(fCalculatedPhase);
    }
    return fCalculatedPhase;
}
