#include "physics/Resistor.h"

#include "foundation/numbers/MxMath.h"

#include <cmath>
#include <exception>

const std::array<tBoreData, 8> cBoreData = {{
    {3, 5, 6, 0.311L},
    {4, 6, 7, 0.554L},
    {5, 7, 8, 0.879L},
    {6, 9, 10, 1.350L},
    {7, 10, 11, 1.759L},
    {8, 12, 12, 2.273L},
    {9, 13, 13, 2.883L},
    {10, 14, 14, 3.492L},
}};

namespace {

// Bores on a triangular pitch: 2 sqrt(3) / pi, to ten digits.
constexpr Extended cTriangularPitch = 1.102657791L;
constexpr Extended cBoresPerField = 0.91L;

// Silencer columns: the DN from which a column applies and the two bore limits of its steps, mm.
struct tResistorColumn
{
    Extended dn, bore1, bore2;
};
constexpr std::array<tResistorColumn, 6> cResistorColumns = {{
    {0, 4, 5},
    {40, 4, 5},
    {100, 4, 5},
    {250, 5, 6},
    {350, 6, 8},
    {600, 8, 10},
}};
constexpr std::array<Extended, 3> cZyReduction = {0, 5, 15};

TResistorNoiseModuleFactory& NoiseFactory()
{
    static TResistorNoiseModuleFactory factory;
    return factory;
}

} // namespace

void SetResistorNoiseModuleFactory(TResistorNoiseModuleFactory Factory)
{
    NoiseFactory() = std::move(Factory);
}

tResistor::tResistor() : FOrificePlate(std::make_unique<tOrificePlate>())
{
    CalcSet().AddRule(
        vNoise, {vPhase, vX, vQm, vKv, vP1, vP2, vt1, vRho1, vPv1, vKappa1, vZy, vMaSug, vNRes, vNBores});
    if (NoiseFactory()) FCMVDMA79 = NoiseFactory()();
    ResistorTypeChanged();
}

// A valve resistor keeps the sizing of a valve; for the fixed kinds FL2 and Zy follow the bore and the kind,
// and the geometry follows the bore and the flow coefficient.
void tResistor::ResistorTypeChanged()
{
    TCalcSet& set = CalcSet();
    if (FResistorType == rtValve) {
        set.AddRule(vXt, {vPhase, vXt_75, vKv, vKvs, vFpQm, vEZeta, vZeta1, vResistorType});
        set.AddRule(vZy, {vPhase, vZy_75, vKv, vKvs, vResistorType});
        set.AddRule(vFl2, {vPhase, vFl2_75, vKv, vKvs, vFpQm, vDNV, vZeta1, vResistorType});
        for (int n : {vdRes, vDNRes, vARes, vNBores}) set.DeleteRule(n);
        return;
    }
    set.DeleteRule(vXt);
    if (IsDrilled(FResistorType)) {
        set.AddRule(vDNRes, {vdRes, vKv, vResistorType, vFixed, vARes, vDNUnit});
        set.AddRule(vARes, {vdRes, vKv, vResistorType, vFixed});
        set.AddRule(vNBores, {vDNRes, vARes, vdRes, vResistorType, vFixed});
    } else
        for (int n : {vDNRes, vARes, vNBores}) set.DeleteRule(n);
    if (FResistorType == rtSingleHole) {
        set.AddRule(vdRes,
                    {vt1, vP1, vP2, vPv1, vQm, vRho1, vEta1, vKappa1, vDNV, vXt, vFd, vFl2, vResistorType});
        set.DeleteRule(vFl2);
        set.DeleteRule(vZy);
    } else {
        set.AddRule(vFl2, {vdRes, vResistorType});
        set.AddRule(vZy, {vdRes, vDNLast, vResistorType});
        set.DeleteRule(vdRes);
    }
}

template <class T> bool tResistor::ChangeValue(T& Field, T Value, int Number)
{
    if (Field == Value) return false;
    Field = Value;
    CalcSet().HasChanged(Number);
    DoOnResultsChange();
    return true;
}

void tResistor::SetFixed(bool Value)
{
    ChangeValue(FFixed, Value, vFixed);
}
void tResistor::SetDNUnit(int Value)
{
    ChangeValue(FDNUnit, Value, vDNUnit);
}
void tResistor::Sett1(Extended Value)
{
    ChangeExt(Ft1, Value, vt1);
}
void tResistor::SetMaSug(Extended Value)
{
    ChangeExt(FMaSug, Value, vMaSug);
}
void tResistor::SetNRes(Extended Value)
{
    ChangeExt(FNRes, Value, vNRes);
}
void tResistor::SetDNLast(Extended Value)
{
    ChangeExt(FDNLast, Value, vDNLast);
}
void tResistor::SetdResLast(Extended Value)
{
    ChangeExt(FdResLast, Value, vdResLast);
}
void tResistor::SetdRes(Extended Value)
{
    ChangeExt(FdRes, Value, vdRes);
}
void tResistor::SetNBores(Extended Value)
{
    ChangeExt(FNBores, Value, vNBores);
}
void tResistor::SetDNRes(Extended Value)
{
    ChangeExt(FDNRes, Value, vDNRes);
}

void tResistor::SetResistorType(teResistorType Value)
{
    if (FResistorType == Value) return;
    FResistorType = Value;
    ResistorTypeChanged();
    CalcSet().HasChanged(vResistorType);
    DoOnResultsChange();
}

void tResistor::SetARes(Extended Value, bool Overruled)
{
    ChangeOverrule(vARes, Overruled);
    ChangeExt(FARes, Value, vARes);
}

// ---- valve factors ----

Extended tResistor::GetFl2()
{
    if (FResistorType == rtValve) return tControlValve::GetFl2();
    Extended& fl2 = StoredFl2();
    if (IsOverruled(vFl2) || IsValid(vFl2)) return fl2;
    CalcSet().MakeValid(vFl2);
    switch (FResistorType) {
    case rtSingleHole:
        tOrificePlate::Fl2OfOrifice(fl2, true, GetDRes());
        break;
    case rtInjectionNozzle:
        tOrificePlate::Fl2OfOrifice(fl2, true, cNozzleBore);
        break;
    default: // the drilled kinds and a kind not yet known
        tOrificePlate::Fl2OfOrifice(fl2, false, GetDRes());
        break;
    }
    return fl2;
}

Extended tResistor::GetXT()
{
    if (FResistorType == rtValve) return tControlValve::GetXT();
    if (!IsOverruled(vXt)) StoredXt() = cResistorXt;
    return StoredXt();
}

Extended tResistor::GetZy()
{
    if (FResistorType == rtValve) return tControlValve::GetZy();
    Extended& zy = StoredZy();
    if (IsOverruled(vZy) || IsValid(vZy)) return zy;
    CalcSet().MakeValid(vZy);
    if (FResistorType == rtSingleHole)
        tOrificePlate::ZYOfOrifice(zy, GetDRes());
    else if (FResistorType == rtInjectionNozzle)
        tOrificePlate::ZYOfOrifice(zy, cNozzleBore);
    else if (IsDrilled(FResistorType))
        CalculateZyOfSilencer(zy, FDNLast, GetDRes());
    else
        zy = NA;
    return zy;
}

void tResistor::CalculateZyOfSilencer(Extended& Zy, Extended DNLast, Extended DRes)
{
    Zy = NA;
    if (!AreAvail(DNLast, DRes)) return;
    std::size_t c = 0;
    for (std::size_t i = cResistorColumns.size() - 1; i >= 1; --i)
        if (cResistorColumns[i].dn <= DNLast) {
            c = i;
            break;
        }
    const std::size_t s = DRes >= cResistorColumns[c].bore2 ? 2 : DRes >= cResistorColumns[c].bore1 ? 1 : 0;
    Zy = std::max<Extended>(0.05L, 0.6L - 0.05L * static_cast<Extended>(c) - cZyReduction[s] / 100);
}

// ---- bore of a single hole ----

Extended tResistor::GetDRes()
{
    if (!FFixed && !IsValid(vdRes) && FResistorType == rtSingleHole) CalculatedRes();
    return FdRes;
}

// The bore is sized with the FL2 stored before (overruled or from the previous bore); the FL2 and Zy of the
// new bore then replace the stored ones, overruled or not: the calc module hands overruled values in again
// before each calculation.
void tResistor::CalculatedRes()
{
    Extended d = NA, fl2 = NA, zy = NA;
    try {
        const Extended t1 = Ft1, p1 = GetP1(), p2 = GetP2(), qm = GetQm(), rho1 = Getrho1();
        if (AreAvail(t1, p1, p2, rho1, qm)) {
            tOrificePlate& op = *FOrificePlate;
            op.SetBoreType(btSharpe);
            op.SetCanCalc(tOPCanCalcRest::ccD);
            op.SetAlphaKnown(false);
            op.SetUseDpInsteadOfDw(true);
            op.SetPhase(GetPhase());
            op.SetT(t1);
            op.SetP(p1);
            op.SetDp(p1 - p2);
            op.SetPv(Getpv1());
            op.SetQm(qm);
            op.SetRho(rho1);
            op.SetEta(GetEta1());
            op.SetKappa(Getkappa1());
            op.SetDi(GetDNV());
            op.SetXT(GetXT());
            op.SetFdV(GetFd());
            op.SetFl2(StoredFl2());
            for (auto set :
                 {&tOrificePlate::Setpvl, &tOrificePlate::SetRhoN, &tOrificePlate::SetDa,
                  &tOrificePlate::SetAlphaLin, &tOrificePlate::SetdpMax, &tOrificePlate::SetAlphaLinRes,
                  &tOrificePlate::SetRp02Res, &tOrificePlate::SetRp10Res})
                (op.*set)(NA);
            d = op.GetD();
            tOrificePlate::Fl2OfOrifice(fl2, true, d);
            tOrificePlate::ZYOfOrifice(zy, d);
        }
    } catch (const ESubstanceInterface&) {
        throw; // a missing valve description is the caller's to report
    } catch (const std::exception&) {
        d = fl2 = zy = NA;
    }
    StoredFl2() = fl2;
    StoredZy() = zy;
    CalcSet().MakeValid(vdRes);
    CalcSet().MakeValid(vFl2);
    CalcSet().MakeValid(vZy);
    SetdRes(d);
}

// ---- drilled field ----

void tResistor::CalculateDNandA(Extended& ARes, Extended& DNRes, Extended& DNcalc, Extended DRes, Extended Kv,
                                teResistorType Kind, bool AResOverruled, int DNUnit)
{
    DNRes = NA;
    DNcalc = NA;
    if (!AResOverruled) ARes = NA;
    if (!IsDrilled(Kind) || !AreAvail(DRes, Kv) || (AResOverruled && IsNA(ARes))) return;
    try {
        std::size_t i = 0;
        while (i + 1 < cBoreData.size() && cBoreData[i].d < DRes) ++i;
        const tBoreData& row = cBoreData[i];
        const Extended q = cTriangularPitch * Kv / row.kv1;
        const Extended root = XSqrt(q);
        if (root == NA) return;
        auto field = [&] {
            DNcalc = root * ARes + DRes;
            DNRes = DNSuggestion().SuggestDN(DNUnit, DNcalc);
        };
        if (!AResOverruled) ARes = row.a1;
        field();
        // Large fields and fine bores take the wider pitch.
        if (!AResOverruled && (DNcalc > 250 || (DNcalc > 200 && DRes <= 5))) {
            ARes = row.a2;
            field();
        }
    } catch (const std::exception&) {
        DNRes = NA;
        DNcalc = NA;
        if (!AResOverruled) ARes = NA;
    }
}

Extended tResistor::GetARes()
{
    if (!FFixed && !IsValid(vARes)) {
        CalcSet().MakeValid(vARes);
        try {
            CalculateDNandA(FARes, FDNRes, FDNcalc, GetDRes(), GetKv(), FResistorType, IsOverruled(vARes),
                            FDNUnit);
        } catch (const ESubstanceInterface&) {
            throw;
        } catch (const std::exception&) {
            FARes = NA;
        }
    }
    return FARes;
}

Extended tResistor::GetDNRes()
{
    if (!FFixed && !IsValid(vDNRes)) {
        CalcSet().MakeValid(vDNRes);
        try {
            CalculateDNandA(FARes, FDNRes, FDNcalc, GetDRes(), GetKv(), FResistorType, IsOverruled(vARes),
                            FDNUnit);
        } catch (const ESubstanceInterface&) {
            throw;
        } catch (const std::exception&) {
            FDNRes = FDNcalc = NA;
        }
    }
    return FDNRes;
}

Extended tResistor::GetDNcalc()
{
    GetDNRes();
    return FDNcalc;
}

Extended tResistor::CalculateNBores(teResistorType Kind, Extended DNcalc, Extended DRes, Extended ARes)
{
    if (!IsDrilled(Kind) || !AreAvail(DNcalc, DRes, ARes) || !(ARes > 0)) return NA;
    const Extended r = (DNcalc - DRes) / ARes;
    const Extended n = std::trunc(cBoresPerField * r * r);
    return std::isfinite(static_cast<double>(n)) ? std::max<Extended>(1, n) : NA;
}

Extended tResistor::GetNBores()
{
    if (!FFixed && !IsValid(vNBores)) {
        CalcSet().MakeValid(vNBores);
        FNBores = NA;
        try {
            FNBores = CalculateNBores(FResistorType, GetDNcalc(), GetDRes(), GetARes());
        } catch (const ESubstanceInterface&) {
            throw;
        } catch (const std::exception&) {
            FNBores = NA;
        }
    }
    return FNBores;
}
