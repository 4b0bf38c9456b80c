/*
 * Computes properties of water and steam on demand from temperature, pressure and a liquid flag,
 * and keeps them until an input changes. Setters store a value, let the rule set in fCalcSet
 * invalidate its dependants and then notify the handler; getters recompute what is no longer
 * valid. A property read first settles the region, then the density, and most caloric values then
 * come from one free-energy evaluation held in fEnergy. Objects of exactly this class take a
 * shorter path in double precision, while derived ones go through the virtual getters. Saturated
 * and throttled states are worked out on a separate object, so the caller's state stays as it was.
 */
#include "fluids/uWaterSteam.h"

#include "fluids/WaterSteamEquations.h"
#include "fluids/WaterSteamTransport.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"
#include "foundation/ui/KelDictionary.h"

#include <cmath>
#include <exception>
#include <limits>
#include <typeinfo>

MX_DEFINE_CREATABLE_CLASS(tWaterSteam, "tWaterSteam", tExtSubstances)

namespace {

// The regula falsi of the outlet temperature stops at 3 digits; the cap
// only guards against a surface that never lets it.
constexpr int cMaxIterateH = 200;

// Makes a helper object of the caller's runtime class, so that property overrides of a derived
// class also apply to the helper. If the class factory yields nothing usable as tWaterSteam, a
// plain one takes its place.
std::unique_ptr<tWaterSteam> NewOfClass(const tWaterSteam& Self)
{
    std::unique_ptr<TObject> made = Self.ClassInfo().Create(nullptr);
    if (auto* ws = dynamic_cast<tWaterSteam*>(made.get())) {
        // Ownership is given up only after the cast has succeeded; on a failed cast made still
        // owns the object and destroys it on return.
        made.release();
        return std::unique_ptr<tWaterSteam>(ws);
    }
    return std::make_unique<tWaterSteam>(nullptr);
}

} // namespace

tWaterSteam::tWaterSteam(TObject* AOwner)
    : tExtSubstances(AOwner), fCalcSet(std::make_unique<TCalcSet>()),
      fEnergy(std::make_unique<IF97::TStateEnergy>())
{
    fName = Translate("*Wasser/Wasserdampf");
    fFormula = QStringLiteral("H2O");
    fTT = WaterTt;
    fTs = WaterTs0;
    fTc = WaterTc;
    fPc = WaterPc;
    fM = WaterM;
    fRhoN = WaterK4;
    // The double forms have to match fT and fP from the start, because the region selection reads
    // them before any setter has run. Afterwards StoreT and StoreP keep them in step.
    fTRounded = IF97::RoundedOf(fT);
    fKelvin = IF97::KelvinOf(fT);
    fPRounded = IF97::RoundedOf(fP);
    TCalcSet& s = *fCalcSet;
    // A rule names a value and the values it is computed from. A getter that starts to read
    // another value needs it listed here, or it keeps returning an outdated result. Indirect
    // sources count through the chain: vnV lists only vnRho, and vnRho in turn lists vnT and vnP.
    s.AddRule(vnV, {vnRho});
    s.AddRule(vnRhoN, {vnTN0, vnPN0});
    s.AddRule(vnRho, {vnT, vnP, vnPv, vnp23, vnRange, vnLiquid});
    s.AddRule(vncp, {vnT, vnP, vnRho, vnRange});
    s.AddRule(vncv, {vnT, vnP, vnRho, vncp, vnRange});
    s.AddRule(vncf, {vnT, vnP, vnRho, vnRange});
    s.AddRule(vneta, {vnT, vnRho});
    s.AddRule(vnlambda, {vnT, vnP, vnPv, vnRho, vnIsSteam});
    s.AddRule(vns, {vnT, vnP, vnRho, vnRange});
    s.AddRule(vnh, {vnT, vnP, vnRho, vnRange});
    s.AddRule(vnkappa, {vncf, vnV, vnP});
    s.AddRule(vnIsSteam, {vnT, vnTv, vnRange, vnLiquid});
    s.AddRule(vndhv, {vnT, vnTv, vnh, vnIsSteam});
    s.AddRule(vnPv, {vnT});
    s.AddRule(vnp23, {vnT});
    s.AddRule(vnTv, {vnP});
    s.AddRule(vnRange, {vnT, vnP, vnPv, vnp23, vnLiquid});
    fActive = true;
}

tWaterSteam::~tWaterSteam() = default;

namespace {

// Values that a double tells apart by twice the working precision need no
// 80-bit comparison; NA, infinite or NaN as a double, goes the long way.
bool ClearlyDifferent(double a, double b)
{
    // The power is computed again only when the working precision changes. With 10 digits the
    // tolerance is 2e-10, so against b = 500 a difference must exceed 1e-7 to count.
    static Byte digits = 0;
    static double tolerance = 1;
    if (cDigits() != digits) {
        digits = cDigits();
        tolerance = 2 * std::pow(10.0, -static_cast<double>(digits));
    }
    // The tolerance is relative to b, so against zero any nonzero a is different. A NaN on either
    // side makes the comparison false, which sends the caller on to the Extended comparison.
    return std::fabs(a - b) > tolerance * std::fabs(b);
}

} // namespace

bool tWaterSteam::Same(const Extended& Field, const Extended& Value)
{
    return !ClearlyDifferent(static_cast<double>(Value), static_cast<double>(Field)) &&
           Equal(Value, Field, cDigits());
}

void tWaterSteam::Changed(Extended& Field, const Extended& Value, int Number)
{
    if (Same(Field, Value)) return;
    Store(Field, Value, Number);
}

void tWaterSteam::Store(Extended& Field, const Extended& Value, int Number)
{
    // The field is written and its dependants are invalidated before the handler runs, so a
    // handler that reads other values gets them computed from the new one.
    Field = Value;
    fCalcSet->HasChanged(Number);
    DoOnResultsChange(this);
}

// fT, fTRounded and fKelvin must describe the same temperature, since the double path evaluates
// from the last two alone. T0 is added in Extended before the cast, so the kelvin value is rounded
// only once.
void tWaterSteam::StoreT(const Extended& Value, double Rounded)
{
    // Rounded is NaN exactly where Value is NA (IF97::RoundedOf), so the
    // kelvin form needs no second NA test.
    fKelvin = std::isnan(Rounded) ? Rounded : static_cast<double>(Value + T0);
    fT = Value;
    fTRounded = Rounded;
    fCalcSet->HasChanged(vnT);
    DoOnResultsChange(this);
}

void tWaterSteam::StoreP(const Extended& Value, double Rounded)
{
    fP = Value;
    fPRounded = Rounded;
    fCalcSet->HasChanged(vnP);
    DoOnResultsChange(this);
}

// Demands the exact class, so a derived object fails even if it overrides nothing. Plain() keeps
// the first answer, and during this constructor typeid would report tWaterSteam for a derived
// object too; Plain() must therefore not be called from there.
bool tWaterSteam::IsPlainClass() const
{
    return typeid(*this) == typeid(tWaterSteam);
}

void tWaterSteam::DoOnResultsChange(TObject* Sender)
{
    if (!fOnResultsChange || !fActive) return;
    // Silences notifications from writes inside the handler.
    fActive = false;
    // The destructor turns notifications on again even when the handler throws. Writes made inside
    // the handler are still stored and still invalidate their dependants; they just raise no
    // nested call.
    struct TRestore
    {
        bool& flag;
        ~TRestore() { flag = true; }
    } restore{fActive};
    fOnResultsChange(Sender);
}

// ---- computed values --------------------------------------------------------

Extended tWaterSteam::GetPv()
{
    if (NeedsCalc(vnPv)) fPv = IF97::CalculatePv(GetT());
    return fPv;
}

Extended tWaterSteam::GetTv()
{
    if (NeedsCalc(vnTv)) fTv = IF97::CalculateTv(GetP());
    return fTv;
}

Extended tWaterSteam::Getp23()
{
    if (NeedsCalc(vnp23)) fP23 = IF97::CalculateP23(GetT());
    return fP23;
}

// Returns the saturation pressure as a double and also fills fPv, because NeedsCalc has already
// marked vnPv valid and a later GetPv will return that field unseen.
double tWaterSteam::PvRounded()
{
    if (!NeedsCalc(vnPv)) return IF97::RoundedOf(fPv);
    // CalculatePv on the rounded t where it is clear of the critical
    // temperature.
    constexpr IF97::Limits::TLimitBand cTc = IF97::Limits::BandOf(static_cast<double>(WaterTc));
    // Side 0 means the rounded temperature is too close to the critical one to choose a branch, so
    // the Extended value decides. Above it the pressure is held at WaterPc, and below it the
    // double equation is used.
    const int side = IF97::Limits::SideOf(fTRounded, cTc);
    if (side == 0) {
        fPv = IF97::CalculatePv(fT);
        return IF97::RoundedOf(fPv);
    }
    if (side > 0) {
        fPv = WaterPc;
        return static_cast<double>(WaterPc);
    }
    const double pv = IF97::PvOfKelvinRounded(fKelvin);
    // The double path marks a missing value with NaN and the Extended fields with NA, so the
    // result is translated before it is stored.
    fPv = std::isnan(pv) ? NA : Extended(pv);
    return pv;
}

void tWaterSteam::CalculateRangeNow()
{
    if (Plain()) {
        const double Pv = PvRounded();
        // The rounded lower limit depends on fTT alone and is kept with the fTT it was made from,
        // so it is derived again only after fTT changes.
        if (!(fTT == fTTOfLimit)) {
            fTTOfLimit = fTT;
            fTTLimit = IF97::RoundedOf(fTT - IF97::Limits::LimitTolerance(fTT));
        }
        const double TTLimit = fTTLimit;
        // At 200 C, for example, the boundary pressure is not evaluated and NaN is passed on. A
        // NaN temperature fails both comparisons and ends up the same way.
        const double p23 = fTRounded > 349 && fTRounded < 801 ? IF97::RoundedOf(Getp23())
                                                              : std::numeric_limits<double>::quiet_NaN();
        // The rounded selection gets no liquid flag and may decline by returning false. The
        // Extended selection below then sets both ranges, this time with fLiquid.
        if (IF97::CalculateRangeRounded(fRange, fDisplayRange, fPRounded, fTRounded, TTLimit, Pv, p23))
            return;
    }
    const Extended P = GetP(), t = GetT(), TT = GetTT(), Pv = GetPv();
    // The B23 pressure decides only between 350 and 800 C (with a margin for
    // the limits' tolerance).
    const Extended p23 = IsAvail(t) && t > 349 && t < 801 ? Getp23() : NA;
    IF97::CalculateRange(fRange, fDisplayRange, P, t, TT, Pv, p23, fLiquid);
}

tRange tWaterSteam::GetRange()
{
    // fRange and fDisplayRange are filled by the same calculation and share the one validity
    // number vnRange.
    if (NeedsCalc(vnRange)) CalculateRangeNow();
    return fRange;
}

tRange tWaterSteam::GetDisplayRange()
{
    if (NeedsCalc(vnRange)) CalculateRangeNow();
    return fDisplayRange;
}

IF97::TStateEnergy& tWaterSteam::Energy(tRange Range, const Extended& P, const Extended& t,
                                        const Extended& Rho)
{
    // There is a single evaluation object, restarted whenever the requested state differs. A
    // reference obtained earlier then shows the new state, so results must be taken from it before
    // another state is asked for.
    if (!IF97::IsEnergyOf(*fEnergy, Range, P, t, Rho)) IF97::StartEnergy(*fEnergy, Range, P, t, Rho);
    return *fEnergy;
}

IF97::TStateEnergy& tWaterSteam::RoundedEnergy(tRange Range)
{
    if (!IF97::IsEnergyOf(*fEnergy, Range, fKelvin, fPRounded))
        IF97::StartEnergy(*fEnergy, Range, fKelvin, fPRounded);
    return *fEnergy;
}

Extended tWaterSteam::GetRho()
{
    if (NeedsCalc(vnRho)) {
        const tRange range = GetRange();
        if ((range == 1 || range == 2 || range == 5) && Plain()) {
            // Missing inputs are caught before RoundedEnergy, so no evaluation is started on NaN.
            fRho = std::isnan(fKelvin) || std::isnan(fPRounded) ? NA : IF97::EnergyRho(RoundedEnergy(range));
            return fRho;
        }
        const Extended t = GetT(), P = GetP();
        if (range == 1 || range == 2 || range == 5) {
            fRho = IsAvail(t) && IsAvail(P) ? IF97::EnergyRho(Energy(range, P, t, NA)) : NA;
        } else {
            // The display range can be 4 while the calculating range is 3. At 360 C on the
            // saturation line, for instance, side becomes 1 with the liquid flag set and 2 without
            // it; elsewhere it equals the range.
            const tRange display = GetDisplayRange();
            const Extended p23 = Getp23(), Pv = GetPv();
            // On the saturation line below the critical point the liquid flag
            // picks the side of the region-3 search.
            const tRange side =
                (display == 4 && range == 3 && IsAvail(t) && t < WaterTc) ? (fLiquid ? 1 : 2) : range;
            fRho = IF97::CalculateRho(P, p23, t, Pv, range, side);
        }
    }
    return fRho;
}

// The properties of regions 1, 2 and 5 follow from (P, t); the density
// only has to be available, and comes from the same evaluation.
IF97::TStateEnergy* tWaterSteam::StateEnergy(IF97::TEnergyNeed Need)
{
    const tRange range = GetRange();
    if ((range == 1 || range == 2 || range == 5) && Plain()) {
        // Preparing for Need comes before GetRho, which reads its density from the same
        // evaluation. When the density is already valid this step is skipped and the property
        // function works on the evaluation returned below.
        if (!fCalcSet->GetValid(vnRho)) IF97::PrepareEnergy(RoundedEnergy(range), Need);
        const Extended rho = GetRho();
        if (std::isnan(fKelvin) || std::isnan(fPRounded) || IsNA(rho)) return nullptr;
        return &RoundedEnergy(range);
    }
    const Extended P = GetP(), t = GetT();
    // What the property needs is evaluated first, so that the density then
    // takes no second pass over the terms.
    if ((range == 1 || range == 2 || range == 5) && !fCalcSet->GetValid(vnRho))
        IF97::PrepareEnergy(Energy(range, P, t, NA), Need);
    const Extended rho = GetRho();
    // Region 4 and numbers outside 1 to 5 have no free-energy evaluation here; the null makes the
    // calling getter store NA.
    if (!AreAvail(P, t, rho) || range < 1 || range > 5 || range == 4) return nullptr;
    // Region 3 is evaluated from density and temperature, so its density is part of the state's
    // identity. The other regions pass NA, which matches the evaluation GetRho has used.
    return &Energy(range, P, t, range == 3 ? rho : NA);
}

Extended tWaterSteam::Geth()
{
    if (NeedsCalc(vnh)) {
        IF97::TStateEnergy* e = StateEnergy(IF97::TEnergyNeed::First);
        fh = e ? IF97::Energyh(*e) : NA;
    }
    return fh;
}

Extended tWaterSteam::Gets()
{
    if (NeedsCalc(vns)) {
        IF97::TStateEnergy* e = StateEnergy(IF97::TEnergyNeed::WithG);
        fs = e ? IF97::Energys(*e) : NA;
    }
    return fs;
}

Extended tWaterSteam::Getcp()
{
    if (NeedsCalc(vncp)) {
        IF97::TStateEnergy* e = StateEnergy(IF97::TEnergyNeed::Second);
        fcp = e ? IF97::Energycp(*e) : NA;
    }
    return fcp;
}

Extended tWaterSteam::Getcv()
{
    if (NeedsCalc(vncv)) {
        // cp is read through its getter, so a value written with Setcp carries over into cv, and
        // an NA cp makes cv NA.
        const Extended cp = Getcp();
        IF97::TStateEnergy* e = StateEnergy(IF97::TEnergyNeed::Second);
        fcv = e && IsAvail(cp) ? IF97::Energycv(*e, cp) : NA;
    }
    return fcv;
}

Extended tWaterSteam::Getcf()
{
    if (NeedsCalc(vncf)) {
        IF97::TStateEnergy* e = StateEnergy(IF97::TEnergyNeed::Second);
        fcf = e ? IF97::Energycf(*e) : NA;
    }
    return fcf;
}

Extended tWaterSteam::Geteta()
{
    if (NeedsCalc(vneta)) feta = IF97::Calculateeta(GetT(), GetRho());
    return feta;
}

Extended tWaterSteam::Getlambda()
{
    if (NeedsCalc(vnlambda)) flambda = IF97::Calculatelambda(GetT(), GetRho());
    return flambda;
}

Extended tWaterSteam::GetV()
{
    if (NeedsCalc(vnV)) {
        const Extended rho = GetRho();
        // A density of zero or below gives NA instead of a division; 500 kg/m3 gives 0.002 m3/kg.
        fV = (IsAvail(rho) && rho > 0) ? 1 / rho : NA;
    }
    return fV;
}

Extended tWaterSteam::Getkappa()
{
    if (NeedsCalc(vnkappa)) {
        // With cf = 500 m/s, V = 0.2 m3/kg and P = 10 bar the exponent is 250000 / (0.2 * 10 *
        // 1e5) = 1.25.
        const Extended cf = Getcf(), V = GetV(), P = GetP();
        // Isentropic exponent from the speed of sound, w^2 / (p v), p in Pa.
        fkappa = (AreAvail(cf, V, P) && V > 0 && P > 0) ? NAIfInvalid(cf * cf / (V * P * 1e5L)) : NA;
    }
    return fkappa;
}

bool tWaterSteam::GetIsSteam()
{
    if (NeedsCalc(vnIsSteam)) {
        const Extended t = GetT();
        // Above the critical temperature the state counts as steam at any pressure. Below it the
        // liquid flag decides on the saturation line, and elsewhere t is compared with Tv. A
        // missing t or Tv, or a display range of 0, gives false.
        if (IsAvail(t) && t > WaterTc) {
            fIsSteam = true;
        } else {
            const Extended Tv = GetTv();
            const tRange display = GetDisplayRange();
            if (AreAvail(t, Tv) && display > 0)
                fIsSteam = display == 4 ? !fLiquid : t >= Tv;
            else
                fIsSteam = false;
        }
    }
    return fIsSteam;
}

Extended tWaterSteam::Getdhv()
{
    if (NeedsCalc(vndhv)) {
        // NA is set first so that every path that fails to finish leaves it. The enthalpy h
        // belongs to this object's own t, so away from saturation the difference also contains the
        // heat between t and Tv.
        fdhv = NA;
        const Extended P = GetP(), Tv = GetTv(), h = Geth();
        const bool steam = GetIsSteam();
        if (AreAvail(P, Tv, h)) {
            try {
                // The saturated state of the other phase at the same pressure.
                std::unique_ptr<tWaterSteam> other = NewOfClass(*this);
                other->SetP(P);
                other->SetT(Tv);
                // The flag is the opposite phase: if this state is steam, the helper is set to
                // liquid, and the other way round.
                other->SetLiquid(steam);
                const Extended hOther = other->Geth();
                fdhv = IsAvail(hOther) ? NAIfInvalid(std::fabs(hOther - h)) : NA;
            } catch (const std::exception&) {
                fdhv = NA;
            }
        }
    }
    return fdhv;
}

Extended tWaterSteam::GetRhoN()
{
    if (NeedsCalc(vnRhoN)) {
        // The density scales with T0 / TN0 and PN0 / P0, so TN0 is in kelvin. TN0 = T0 and PN0 =
        // P0 return WaterK4 itself, and doubling TN0 halves it.
        const Extended TN0 = fTN0, PN0 = fPN0;
        // Ideal-gas density of water vapour from 0.8038 kg/m3 at 273.15 K and 1.01325 bar.
        fRhoN = (AreAvail(TN0, PN0) && TN0 * PN0 > 0) ? NAIfInvalid(WaterK4 * T0 * PN0 / (TN0 * P0)) : NA;
    }
    return fRhoN;
}

teCalculatedPhase tWaterSteam::GetPhase()
{
    const Extended t = GetT(), TT = GetTT();
    // The solid test comes first and therefore wins over saturation. A temperature that agrees
    // with TT to 3 digits is not treated as solid, so a state at the triple point is still sorted
    // into the fluid phases.
    if (AreAvail(t, TT) && t < TT && !Equal(t, TT, 3))
        fPhase = cpSolid;
    else if (GetDisplayRange() == 4)
        fPhase = cpSaturated;
    else
        fPhase = GetIsSteam() ? cpVapour : cpLiquid;
    return fPhase;
}

// ---- setters ----------------------------------------------------------------

// A change too small for the working precision still counts when it takes
// the input across a limit of validity: 1000 bar and a hair more are not
// the same state.
void tWaterSteam::SetT(const Extended& Value)
{
    const double rounded = IF97::RoundedOf(Value);
    // A clear difference in double skips the Extended comparison, but only for the plain class.
    // Otherwise the write is dropped only if the value is equal to the working precision and also
    // lies in the same temperature band.
    if (!(Plain() && ClearlyDifferent(rounded, fTRounded)) && Same(fT, Value)) {
        const Extended TT = GetTT();
        if (IF97::TemperatureBand(Value, TT) == IF97::TemperatureBand(fT, TT)) return;
    }
    StoreT(Value, rounded);
}
void tWaterSteam::SetP(const Extended& Value)
{
    const double rounded = IF97::RoundedOf(Value);
    if (!(Plain() && ClearlyDifferent(rounded, fPRounded)) && Same(fP, Value) &&
        IF97::PressureBand(Value) == IF97::PressureBand(fP))
        return;
    StoreP(Value, rounded);
}
void tWaterSteam::SetPv(Extended Value)
{
    Changed(fPv, Value, vnPv);
}
void tWaterSteam::SetTv(Extended Value)
{
    Changed(fTv, Value, vnTv);
}
// Writing a derived value does not solve back for t or P. It replaces the computed density until
// one of its sources changes, and dependants follow it: after SetRho(500), GetV returns 0.002.
void tWaterSteam::SetRho(Extended Value)
{
    Changed(fRho, Value, vnRho);
}
void tWaterSteam::SetV(Extended Value)
{
    Changed(fV, Value, vnV);
}
void tWaterSteam::Setcp(Extended Value)
{
    Changed(fcp, Value, vncp);
}
void tWaterSteam::Setcv(Extended Value)
{
    Changed(fcv, Value, vncv);
}
void tWaterSteam::Setkappa(Extended Value)
{
    Changed(fkappa, Value, vnkappa);
}
void tWaterSteam::Setcf(Extended Value)
{
    Changed(fcf, Value, vncf);
}
void tWaterSteam::Sets(Extended Value)
{
    Changed(fs, Value, vns);
}
void tWaterSteam::Seth(Extended Value)
{
    Changed(fh, Value, vnh);
}
void tWaterSteam::Setdhv(Extended Value)
{
    Changed(fdhv, Value, vndhv);
}
void tWaterSteam::Seteta(Extended Value)
{
    Changed(feta, Value, vneta);
}
void tWaterSteam::Setlambda(Extended Value)
{
    Changed(flambda, Value, vnlambda);
}
void tWaterSteam::Setp23(Extended Value)
{
    Changed(fP23, Value, vnp23);
}
void tWaterSteam::SetRhoN(Extended Value)
{
    Changed(fRhoN, Value, vnRhoN);
}
void tWaterSteam::SetTN0(Extended Value)
{
    Changed(fTN0, Value, vnTN0);
}
void tWaterSteam::SetPN0(Extended Value)
{
    Changed(fPN0, Value, vnPN0);
}

void tWaterSteam::SetLiquid(bool Value)
{
    if (Value == fLiquid) return;
    fLiquid = Value;
    // Density, range and vnIsSteam list this flag as a source, and the caloric values follow
    // through them, so switching phase at unchanged t and P gives new results.
    fCalcSet->HasChanged(vnLiquid);
    DoOnResultsChange(this);
}

// The written range stays in force until a source of vnRange changes; meanwhile the density and
// the caloric properties use the equations of that region.
void tWaterSteam::SetRange(tRange Value)
{
    if (Value == fRange) return;
    fRange = Value;
    fCalcSet->HasChanged(vnRange);
    DoOnResultsChange(this);
}

// ---- outlet state -----------------------------------------------------------

Extended tWaterSteam::EnthalpyAt(tWaterSteam& Work, Extended t)
{
    // Leaves Work at t. Pressure and liquid flag must have been set by the caller, as CalculateT2
    // does.
    Work.SetT(t);
    return Work.Geth();
}

// Finds the temperature at which Work has enthalpy h by linear interpolation in a shrinking
// bracket. It expects h1 <= h <= h2 and T1 < T2, with Work already at the outlet pressure. For h =
// 450 between 400 at 95 C and 500 at 119 C the first estimate is 107 C; if that yields 452, it
// becomes the new upper end.
Extended tWaterSteam::IterateH(tWaterSteam& Work, Extended h, Extended h1, Extended h2, Extended T1,
                               Extended T2)
{
    for (int step = 0; step < cMaxIterateH; ++step) {
        const Extended Tn = T1 + (T2 - T1) * (h - h1) / (h2 - h1);
        if (!IsFiniteAvail(Tn)) return NA;
        // Tested before the estimate is evaluated: the search ends once the estimate agrees with
        // an end of the bracket, or the bracket has closed or turned over.
        if (Equal(h1, h2, 3) || h2 < h1 || Equal(T1, Tn, 3) || Tn < T1 || Equal(T2, Tn, 3) || Tn > T2)
            return Tn;
        const Extended hn = EnthalpyAt(Work, Tn);
        if (IsNA(hn)) return NA;
        if (hn > h) {
            h2 = hn;
            T2 = Tn;
        } else {
            h1 = hn;
            T1 = Tn;
        }
    }
    return NA;
}

// Brackets the enthalpy between the coldest and hottest states that can be evaluated at p2, then
// compares it with the two saturation enthalpies. Between them the outlet is at Ts; outside them
// IterateH searches the liquid or the vapour side. An h beyond the bracket leaves T2 as NA.
void tWaterSteam::CalculateT2(Extended& T2, Extended& X2, Extended p2, Extended h, TECVFlowState FlowState,
                              bool)
{
    T2 = NA;
    X2 = NA;
    Extended hSatL = NA, hSatV = NA;
    if (IsNA(p2) || IsNA(h)) return;
    try {
        std::unique_ptr<tWaterSteam> work = NewOfClass(*this);
        work->SetP(p2);
        const Extended Ts = work->GetTv();
        if (IsNA(Ts)) return;
        // Brackets: the lowest liquid and the highest vapour temperature
        // that the equations answer at p2.
        Extended TL = WaterTt;
        const Extended dL = (Ts - WaterTt) / 50;
        Extended hL = NA;
        while (IsNA(hL) && TL < Ts) {
            hL = EnthalpyAt(*work, TL);
            if (IsNA(hL)) TL += dL;
        }
        Extended TV = 1000;
        // The step is negative, so the search runs downwards: with Ts = 100 it is -18, and 1000,
        // 982, 964 are tried until an enthalpy is available.
        const Extended dV = (Ts - 1000) / 50;
        Extended hV = NA;
        while (IsNA(hV) && TV > Ts) {
            hV = EnthalpyAt(*work, TV);
            if (IsNA(hV)) TV += dV;
        }
        if (AreAvail(hL, hV) && hL <= h && h <= hV) {
            // Both saturated states have the same t and p, so only the flag tells them apart and
            // it has to be set before each enthalpy is read.
            work->SetLiquid(false);
            hSatV = EnthalpyAt(*work, Ts);
            work->SetLiquid(true);
            hSatL = EnthalpyAt(*work, Ts);
            if (!AreAvail(hSatL, hSatV)) return;
            if (hSatL <= h && h <= hSatV) {
                T2 = Ts;
            } else if (h < hSatL) {
                work->SetLiquid(true);
                T2 = IterateH(*work, h, hL, hSatL, TL, Ts);
            } else if (h > hSatV) {
                work->SetLiquid(false);
                T2 = IterateH(*work, h, hSatV, hV, Ts, TV);
            }
        }
    } catch (const std::exception&) {
        T2 = NA;
        return;
    }
    if (IsNA(T2) || FlowState != fsFlashing || IsNA(hSatV)) return;
    const Extended dh = std::fabs(hSatL - hSatV);
    // hSatV - dh is the liquid enthalpy. With 417 and 2675 kJ/kg, h = 1000 gives 583 / 2258, about
    // 25.8 percent after scaling.
    X2 = XDiv(h - (hSatV - dh), dh);
    if (IsNA(X2)) return;
    X2 *= 100;
    // A result above 100 means superheated vapour and becomes NA, unless it matches 100 to one
    // digit and is taken as fully evaporated.
    if (X2 > 100) X2 = Equal(X2, 100, 1) ? 100 : NA;
}
