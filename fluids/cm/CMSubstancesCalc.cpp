/*
 * Runs the calculation of the fluid module: Calculate guards against nested calls and repeats Run
 * when a result triggers a new request. Run passes the switches to the engine, takes the constants
 * from the database record, decides which items take part, hands over the inputs and reads the
 * results back into the items. The order matters, because the choice of items reads the engine's
 * switches and the engine stays inactive until its inputs are complete. Items and engine are both
 * shared state: a value the user fixed goes in marked as given, and the others are overwritten by
 * results.
 */
#include "calc/items/CalcItem.h"
#include "calc/modules/ISuperCalcModule.h"
#include "calc/modules/ModuleCalculation.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/uWSConst.h"
#include "foundation/ui/UiService.h"

namespace
{
// Serves both as the normal temperature, 0 degrees Celsius, and as the offset from Celsius to
// Kelvin.
constexpr Extended cNormalTemperatureK = 273.15L;
constexpr Extended cNormalPressureBar = 1.01325L;
// 60 F above the ice point.
constexpr Extended cSixtyFahrenheitC = 15.5555555555L;

// Tests for NA, not for zero, so a temperature of 0 degrees counts as a value.
bool HasValue(const TCalcParameter* Item) { return IsAvail(Item->GetCalcValue()); }

void AssignAndApprox(TCalcParameter* Item, Extended Value, bool Approximated)
{
    // Returns before the flag is touched, so an item that keeps its own value also keeps its own
    // approximation mark.
    if (!Item->ShouldBeAssigned()) return;
    Item->AssignValue(Value);
    Item->SetIsApproximated(Approximated);
}

void On(std::initializer_list<TCalcItem*> Items) { TCalcModule::MakeUtilized(TCalcItemList(Items)); }
void Off(std::initializer_list<TCalcItem*> Items) { TCalcModule::MakeNotUtilized(TCalcItemList(Items)); }
void Set(TCalcItem* Item, bool Utilized)
{
    if (Utilized)
        On({Item});
    else
        Off({Item});
}

} // namespace

void TCMSubstances::Calculate()
{
    // Without an active module or a substance database nothing is computed and the items are not
    // touched.
    if (!GetActive() || !CDSSubstances()) return;
    // A nested call returns without results; its caller sees the items as far as the outer run has
    // filled them.
    if (fCalculating) {
        fCalculateAgain = true;
        return;
    }
    fCalculating = true;
    // A request made during a run is one more run after it; the last run's results and messages stand. The
    // bound only guards against results that never settle.
    constexpr int cMaxRuns = 16;
    try {
        // The first pass always runs. Activity is tested again before each repeat, since a run may
        // have led to the module being switched off.
        for (int run = 0; run == 0 || (fCalculateAgain && run < cMaxRuns && GetActive()); ++run) {
            // Cleared before the run, not after it; otherwise a request made during the run would
            // be lost.
            fCalculateAgain = false;
            CalculateBetweenHooks(*this, [this] {
                // Has to precede Run, which reads the fluid name from this list.
                if (FluidName->GetValueCount() == 0) InitSwitches();
                Run();
                TCalcModule::Calculate();
            });
        }
    } catch (...) {
        // Without this reset, every later call would take itself for a nested one and return
        // without calculating.
        fCalculating = false;
        throw;
    }
    fCalculating = false;
}

void TCMSubstances::Run()
{
    TSubstanceCalc& e = *FSubstanceCalc;
    // 3: the fluid and its property source
    e.SetActive(false);
    // The engine has just been switched off and stays so until GiveInputs ends. External use and
    // fluid name go in first, because EffectiveType reads the substance type back from the engine.
    e.SetUseExtFluid(UseExtFluid->GetChecked());
    e.SetFluidName(FluidName->GetText());
    const teSubstanceType t = EffectiveType();
    e.SetPropertyDescription(Curves());
    e.SetConcentrationName(Concentration->GetText());

    // 4: saturated side
    const int phase = Phase->GetSwitchStatus();
    // Takes precedence over both the user's choice and the phase, and writes the item too, so that
    // item and engine agree.
    if (fSaturatedAsVapour) {
        SaturatedPhase->SetSwitchStatus(spVapour);
        e.SetSaturatedPhase(spVapour);
    } else if (ChangePhase->GetChecked()) {
        const int sat = SaturatedPhase->GetSwitchStatus();
        // Any other status, such as a negative one for no choice, leaves the engine's side as it
        // was.
        if (sat == 0 || sat == 1) e.SetSaturatedPhase(static_cast<teSaturatedPhase>(sat));
    } else if (phase == 0 || phase == 4 || phase == 5) {
        // Liquid and both two-phase states are taken on the liquid side, 1 to 3 on the vapour
        // side. Any other status changes nothing.
        e.SetSaturatedPhase(spLiquid);
    } else if (phase >= 1 && phase <= 3) {
        e.SetSaturatedPhase(spVapour);
    }

    // 5: the given gas constant
    if (t != stOthers) {
        const int gm = GasMedium->GetSwitchStatus();
        // Media 1 and 3 fall back to 0, while 0, 2 and a negative status stay. This matches the
        // choices SetUtilizedForGas offers these types; stRUBochum keeps all four.
        if (t != stRUBochum && gm != 0 && gm != 2 && gm >= 0) GasMedium->SetSwitchStatus(0);
        RhoNRiM->SetSwitchStatus(2);
        RhoNRiM->SetReadOnly(true);
        // The record is told as well, so that it and the switch agree on the molar mass as the
        // given constant.
        if (ISubstanceRecordData* r = Record()) r->SetRhonRiM(rrmM);
        M->SetCanBeModified(false);
    } else {
        RhoNRiM->SetReadOnly(false);
    }

    // 6: switches
    if (Phase->GetSwitchStatus() >= 0) e.SetPhase(static_cast<TEPhase>(Phase->GetSwitchStatus()));
    // A negative status is no enum value, so it is not cast and the engine keeps its former
    // setting. The statuses are read again here because the step above may have changed GasMedium
    // and RhoNRiM.
    if (GasMedium->GetSwitchStatus() >= 0) e.SetGasMedium(static_cast<TEGasMedium>(GasMedium->GetSwitchStatus()));
    if (PulpeType->GetSwitchStatus() >= 0) e.SetPulpeType(static_cast<TEPulpeType>(PulpeType->GetSwitchStatus()));
    if (HumidityType->GetSwitchStatus() >= 0)
        e.SetHumidityType(static_cast<TEHumidityType>(HumidityType->GetSwitchStatus()));
    if (RhoNRiM->GetSwitchStatus() >= 0) e.SetRhoNRiM(static_cast<TERhonRiM>(RhoNRiM->GetSwitchStatus()));

    // 7: standard state
    switch (StandardConditions->GetSwitchStatus()) {
    case 1:
        e.SetPN0(cNormalPressureBar);
        // 15.5556 plus 273.15 gives about 288.71 K.
        e.SetTN0(cNormalTemperatureK + cSixtyFahrenheitC);
        break;
    case 2:
        // Each missing entry falls back on its own: TN0 of 20 without PN0 gives 293.15 K at
        // 1.01325 bar.
        e.SetPN0(HasValue(PN0) ? PN0->GetCalcValue() : cNormalPressureBar);
        e.SetTN0(HasValue(TN0) ? TN0->GetCalcValue() + cNormalTemperatureK : cNormalTemperatureK);
        break;
    default:
        e.SetPN0(cNormalPressureBar);
        e.SetTN0(cNormalTemperatureK);
        break;
    }

    // 8: the database record
    FluidName->GetPropertyDescription().SetFluidName(FluidName->GetText());
    // The description has just received the current name, so the record's answers refer to the
    // fluid chosen now.
    TakeRecord(t);

    // 9-11: what takes part
    SetUtilized(t);

    // 12: engine inputs
    GiveInputs(t);

    // 13: GERG-2004 and the water table give their own critical data; water's also when no database record
    // carries them (a name the database does not know in its current language)
    if (t == stWater || t == stPulpe) {
        TakeWaterConstants();
    } else if (t == stGERG) {
        // For this type the engine is the source of both critical values: TakeRecord skips them
        // and GiveInputs does not pass them in. They are read only after GiveInputs has activated
        // the engine, and a value that is missing, not usable or equal to the present one is not
        // written.
        const Extended pc = e.GetPc();
        if (Pc->ShouldBeAssigned() && Pc->GetUtilized() && IsAvail(pc) && pc > 0 &&
            !Equal(pc, Pc->GetCalcValue(), 2))
            Pc->AssignValue(pc);
        const Extended tc = e.GetTc();
        if (Tc->ShouldBeAssigned() && Tc->GetUtilized() && IsAvail(tc) && tc != 0 &&
            !EqualTemp(tc, Tc->GetCalcValue(), 2))
            Tc->AssignValue(tc);
    }

    // 14: results
    TakeResults(t);

    // 15-17: checks, automatic phase, diagnosis
    bool conflict = Check(t);
    // The flag goes in by reference, so AutomaticPhase can change it before Diagnose reads it.
    AutomaticPhase(conflict);
    if (GetErrorCount() > 0) Diagnose(t, conflict);
}

void TCMSubstances::TakeRecord(teSubstanceType t)
{
    ISubstanceRecordData* r = Record();
    if (r && r->FluidFound()) {
        if (r->IsTranslated()) {
            ISuperCalcModule* owner = GetOwnerSuperCalcModule();
            TAncestorCalcModule* doc = owner ? owner->AsCalcModule() : nullptr;
            // Replacing the name by its translation is bracketed as a translation of the owning
            // document. The closing call is also made when SetText throws, so the document is not
            // left in the middle of a translation; without an owner the text is simply set.
            if (doc) doc->DoBeforeTranslate();
            try {
                FluidName->SetText(r->FluidNameText());
            } catch (...) {
                if (doc) doc->DoAfterTranslate();
                throw;
            }
            if (doc) doc->DoAfterTranslate();
        }
        FluidName->IsLookedUpAgain();
        Description->IsLookedUpAgain();
        Description->SetText(r->Description());
        Formula->IsLookedUpAgain();
        Formula->SetText(r->Formula());
        Manufacturer->IsLookedUpAgain();
        Manufacturer->SetText(r->Manufacturer());
        const std::pair<TModifyParameter*, Extended> constants[] = {
            {Zn, r->Zn()}, {Tt, r->Tt()}, {Ts, r->Ts()}, {Tc, r->Tc()}, {Pc, r->Pc()},
            {RhoC, r->RhoC()}, {Zc, r->Zc()}, {Omega, r->Omega()}, {My, r->My()}, {Rho25, r->Rho25()}};
        for (const auto& [item, value] : constants) {
            // The engine supplies these two later in Run, and the record's values must not
            // overwrite them.
            if (t == stGERG && (item == Tc || item == Pc)) continue;
            // NA is assigned too where the record has no value, so a constant of the previous
            // fluid is not kept in its place.
            if (item->ShouldBeAssigned()) item->AssignValue(value);
        }
        // Only the constant chosen as given is taken from the record. With Ri as the given one
        // nothing is read, since the record interface has no such value. For stAGA and stGERG the
        // molar mass comes from the engine in TakeResults.
        const TERhonRiM rrm = FSubstanceCalc->GetRhoNRiM();
        if (rrm == rrmRhoN) {
            RhoN->IsNotLongerCalculated(true);
            RhoN->AssignValue(r->RhoN());
        } else if (rrm == rrmM && t != stAGA && t != stGERG) {
            M->IsNotLongerCalculated(true);
            M->AssignValue(r->M());
        }
        // The counterpart of the test in TakeResults, which leaves cf alone in just this case. A
        // value the user overruled is kept.
        if (FSubstanceCalc->GetCalculatedPhase() == cpLiquid && t == stOthers && !cf->GetOverruled()) {
            cf->IsNotLongerCalculated(true);
            cf->AssignValue(r->CfLiquid());
            cf->SetIsApproximated(true);
        }
    } else {
        // The fluid was not found: these four give up their state, and no constant is assigned.
        for (TCalcItem* item : {static_cast<TCalcItem*>(Description), static_cast<TCalcItem*>(FluidName),
                                static_cast<TCalcItem*>(Formula), static_cast<TCalcItem*>(Manufacturer)})
            item->IsNotLongerCalculated();
    }
}

// IAPWS-IF97's critical point and the triple and boiling points of water, where neither the database record nor
// the user gave them: the choked-flow limit and the outlet state read them.
void TCMSubstances::TakeWaterConstants()
{
    const std::pair<TModifyParameter*, Extended> constants[] = {
        {Pc, cWater.pc}, {Tc, cWater.tc}, {Tt, cWater.tt}, {Ts, cWater.Ts}};
    for (const auto& [item, value] : constants)
        if (item->ShouldBeAssigned() && !HasValue(item)) item->AssignValue(value);
}

// True while the density still has to be found, being calculated or without a value. An entered
// density gives false, and the vapour and operating-gas cases then no longer ask for the molar
// mass.
bool TCMSubstances::Rho1IsFree() const { return rho1->GetInputState() == isCalculated || !HasValue(rho1); }

bool TCMSubstances::EngineGasIsMoist() const
{
    // Asks the engine, not the switch, so Run must have handed over the medium before.
    const TEGasMedium gm = FSubstanceCalc->GetGasMedium();
    return gm == gmGasMoist || gm == gmGasMoistOp;
}

void TCMSubstances::SetUtilizedForMoistGas(bool Moist)
{
    if (!Moist) {
        Off({HumidityType, PhiRel, PvW, XSpec, FnF, FnTr, FF});
        return;
    }
    // PhiRel takes part with every kind of humidity, as an input for the relative kind and as a
    // result for the others. At most one of the four amounts below is in use at a time, and none
    // for the relative kind.
    On({HumidityType, PhiRel, PvW});
    const TEHumidityType ht = FSubstanceCalc->GetHumidityType();
    Set(XSpec, ht == htSpecific);
    Set(FnF, ht == htAbsoluteHnMoist);
    Set(FnTr, ht == htAbsoluteHnDry);
    Set(FF, ht == htAbsoluteHMoist);
}

void TCMSubstances::SetUtilizedForStandard()
{
    if (StandardConditions->GetSwitchStatus() == 2)
        On({TN0, PN0});
    else
        Off({TN0, PN0});
}

void TCMSubstances::SetUtilizedForLiquids(teSubstanceType t)
{
    RhoNRiM->SetSwitchStatus(2);
    SetUtilizedForMoistGas(false);
    On({p1, T1});
    Off({StandardConditions, TN0, PN0, GasMedium, Zc, My, Zn, kappa1});
    if (t == stPulpe) {
        On({PulpeType, xPulp});
        Off({RhoC, Ts, Omega, Manufacturer, Description, RhoNRiM, RhoN, Ri, M, z1, Rho25});
    } else if (t == stOthers) {
        // The gas constants and the compressibility factor matter to a liquid only when it
        // flashes, because part of it then becomes gas.
        const bool flashing = Flashing->GetChecked();
        for (TCalcItem* item : {static_cast<TCalcItem*>(RhoNRiM), static_cast<TCalcItem*>(RhoN),
                                static_cast<TCalcItem*>(Ri), static_cast<TCalcItem*>(M),
                                static_cast<TCalcItem*>(z1)})
            Set(item, flashing);
        On({RhoC, Ts, Omega, Manufacturer, Description, Rho25});
        Off({PulpeType, xPulp});
    } else {
        Off({PulpeType, xPulp, RhoC, Ts, Omega, Manufacturer, Description, RhoNRiM, RhoN, Ri, M, z1, Rho25});
    }
}

void TCMSubstances::SetUtilizedForVapour(teSubstanceType t)
{
    SetUtilizedForMoistGas(false);
    On({T1, p1, kappa1});
    Off({PulpeType, xPulp, Zc, Zn, RhoC});
    Off({Ts, RhoN, Ri, z1, Omega, My, StandardConditions, TN0, PN0, Rho25});
    Set(Manufacturer, t == stOthers);
    Set(Description, t == stOthers);
    // An ordinary fluid with an entered density gives false here, so neither M nor the choice of
    // gas constant is asked for.
    const bool free = t == stOthers && Rho1IsFree();
    Set(M, free);
    Set(RhoNRiM, free);
}

void TCMSubstances::SetUtilizedForGasOp(teSubstanceType t)
{
    SetUtilizedForMoistGas(EngineGasIsMoist());
    On({T1, p1, kappa1, z1});
    Off({PulpeType, xPulp, Zc, RhoC});
    // Constants and standard state are needed only to find the density of an ordinary fluid. Once
    // it is entered, or when the type brings its own properties, they are switched off together
    // with TN0 and PN0.
    if (t == stOthers && Rho1IsFree()) {
        On({Ts, RhoN, Ri, Zn, Omega, My, M, RhoNRiM, StandardConditions, Manufacturer, Description, Rho25});
        SetUtilizedForStandard();
    } else {
        Off({Ts, RhoN, Ri, Zn, Omega, My, M, RhoNRiM, StandardConditions, TN0, PN0, Manufacturer, Description,
             Rho25});
    }
}

void TCMSubstances::SetUtilizedForGas(teSubstanceType t)
{
    On({T1, p1, z1, kappa1, RhoN, RhoNRiM, M, StandardConditions, GasMedium});
    SetUtilizedForStandard();
    Off({PulpeType, xPulp});
    const std::initializer_list<TCalcItem*> ten = {Zc, Zn, Manufacturer, Description, Ts, Omega, My, Ri, RhoC, Rho25};
    if (t == stOthers) {
        // In this case the density cannot be overruled, so an earlier overruling is undone and the
        // value becomes a calculated one again. A density set by the program stays.
        if (!rho1->GetSetByProgram()) {
            rho1->SetOverruled(false);
            rho1->SetInputState(isCalculated);
        }
        SetUtilizedForMoistGas(EngineGasIsMoist());
        GasMedium->SetVisibleIndexes(TVisibleIndexes(0b1111));
        On(ten);
    } else if (t == stRUBochum) {
        SetUtilizedForMoistGas(EngineGasIsMoist());
        GasMedium->SetVisibleIndexes(TVisibleIndexes(0b1111));
        Off(ten);
    } else {
        SetUtilizedForMoistGas(false);
        // Bits 0 and 2: only the media 0 and 2 are offered, while the mask 0b1111 above offers 0
        // to 3.
        GasMedium->SetVisibleIndexes(TVisibleIndexes(0b0101));
        Off(ten);
    }
}

void TCMSubstances::SetUtilized(teSubstanceType t)
{
    TSubstanceCalc& e = *FSubstanceCalc;
    // 9
    Set(Range, e.UseWaterTable());
    // The automatic choice of phase is offered only for a fluid from the database; for any other
    // the user sets Phase.
    const bool fromDatabase = FluidName->GetInputState() == isDataBase;
    if (fromDatabase) {
        On({ChangePhase});
        Set(MessageIfChangePhase, ChangePhase->GetChecked());
    } else {
        Off({ChangePhase, MessageIfChangePhase});
    }
    if (fromDatabase && ChangePhase->GetChecked()) {
        // Phase and DisplayPhase replace each other: one is the user's choice, the other the
        // computed phase, and exactly one of them takes part.
        Off({Phase});
        On({DisplayPhase});
    } else {
        On({Phase});
        Off({DisplayPhase});
    }
    Set(SaturatedPhase, e.GetDisplayPhase() == cpSaturated && ChangePhase->GetChecked());
    Set(Concentration, t == stAGA || t == stGERG);

    // 10: the fluid's source
    if (e.GetSubstanceType() == stRUBochum) {
        // The engine's own type is tested here, not t. With the external fluid switched off t is
        // already stOthers, and the switch would vanish just when the user needs it to turn the
        // fluid on again.
        On({UseExtFluid});
        if (!UseExtFluid->GetChecked()) {
            CreateMessage(128, {FluidName, UseExtFluid});
            CreateMessage(128, {UseExtFluid});
        } else if (e.FluidDLLError()) {
            CreateMessage(129, {FluidName, FluidName});
        }
    } else {
        Off({UseExtFluid});
        if (e.FluidDLLError()) CreateMessage(129, {FluidName, FluidName});
    }
    if (e.GetSubstanceType() == stGERG) {
        // The composition may be absent, as may the single share, so both are tested before the
        // limit. A share of exactly 0.1 raises no message.
        const tAGAConcentration* c = Curves() ? Curves()->AGAConcentration() : nullptr;
        if (c && IsAvail(c->GetC(17)) && c->GetC(17) > 0.1L) CreateMessage(131, {Concentration});
    }

    // 11: by the phase
    switch (e.GetPhase()) {
    case phLiquid:
        SetUtilizedForLiquids(t);
        break;
    case phVapour:
        Off({GasMedium});
        SetUtilizedForVapour(t);
        break;
    case phGas:
        On({GasMedium});
        // Media 2 and 3 are the operating-condition variants and go the same way as the phase
        // phGasOp; 0 and 1 refer to the standard state.
        if (GasMedium->GetSwitchStatus() == 2 || GasMedium->GetSwitchStatus() == 3)
            SetUtilizedForGasOp(t);
        else
            SetUtilizedForGas(t);
        break;
    case phGasOp:
    case phMixPhaseV:
    case phMixPhaseG:
        // These phases already imply operating conditions, so the medium is not asked for. The two
        // mixtures use the same items as the gas.
        Off({GasMedium});
        SetUtilizedForGasOp(t);
        break;
    default:
        RhoNRiM->SetSwitchStatus(2);
        SetUtilizedForMoistGas(false);
        Off({GasMedium, RhoNRiM, StandardConditions, TN0, PN0, xPulp, PulpeType, Zc, My, Zn, kappa1, RhoN, Ri, M,
             z1, Manufacturer, Description});
        break;
    }
}

void TCMSubstances::GiveInputs(teSubstanceType t)
{
    TSubstanceCalc& e = *FSubstanceCalc;
    e.SetTt(Tt->GetCalcValue());
    e.SetTs(Ts->GetCalcValue());
    // Passing them in would feed the engine its own earlier results as if they were given data.
    if (t != stGERG) {
        e.SetTc(Tc->GetCalcValue());
        e.SetPc(Pc->GetCalcValue());
    }
    e.SetZc(Zc->GetCalcValue());
    e.SetOmega(Omega->GetCalcValue());
    e.SetMy(My->GetCalcValue());
    e.SetRhoC(RhoC->GetCalcValue());
    e.SetZn(Zn->GetCalcValue());
    e.SetXSpec(XSpec->GetCalcValue());
    e.SetFnF(FnF->GetCalcValue());
    e.SetFnTr(FnTr->GetCalcValue());
    e.SetFF(FF->GetCalcValue());
    e.SetRho25(Rho25->GetCalcValue());
    // For the other humidity kinds PhiRel is a result, and passing it in would turn the last
    // result into an input.
    if (e.GetHumidityType() == htRelative) e.SetPhiRel(PhiRel->GetCalcValue());
    // The second argument marks a constant as given. At most one of the three is marked, and none
    // for stAGA and stGERG with rrmM.
    const TERhonRiM rrm = e.GetRhoNRiM();
    e.SetRhoN(RhoN->GetCalcValue(), rrm == rrmRhoN);
    e.SetRi(Ri->GetCalcValue(), rrm == rrmRi);
    e.SetM(M->GetCalcValue(), rrm == rrmM && t != stAGA && t != stGERG);
    // From here on DoNotCalculate tells the engine which values are fixed and must not be
    // computed.
    e.SetKappa(kappa1->GetCalcValue(), kappa1->GetDoNotCalculate());
    e.SetPv(pv1->GetCalcValue(), pv1->GetDoNotCalculate());
    e.SetZ(z1->GetCalcValue(), z1->GetDoNotCalculate());
    e.SetRho(rho1->GetCalcValue(), rho1->GetDoNotCalculate());
    // Gives NA for a missing operand, a zero divisor or a result that is not finite as a double,
    // so no infinity reaches the engine.
    auto product = [](Extended a, Extended b, bool quotient) -> Extended {
        if (!IsAvail(a) || !IsAvail(b)) return NA;
        if (quotient && b == 0) return NA;
        const Extended r = quotient ? a / b : a * b;
        return std::isfinite(static_cast<double>(r)) ? r : NA;
    };
    // Only one viscosity leads and the other follows through the density, sharing the leader's
    // fixed mark. With status 0, eta 0.001 and rho 1000 give Ny 0.000001; with status 1, Ny
    // 0.000001 and rho 1000 give eta 0.001.
    switch (ViscosityType->GetSwitchStatus()) {
    case 1:
        e.SetNy(Ny1->GetCalcValue(), Ny1->GetDoNotCalculate());
        e.SetEta(product(Ny1->GetCalcValue(), rho1->GetCalcValue(), false), Ny1->GetDoNotCalculate());
        break;
    case 0:
        e.SetEta(eta1->GetCalcValue(), eta1->GetDoNotCalculate());
        e.SetNy(product(eta1->GetCalcValue(), rho1->GetCalcValue(), true), eta1->GetDoNotCalculate());
        break;
    default:
        break;
    }
    e.SetTv(tv1->GetCalcValue(), tv1->GetDoNotCalculate());
    e.SetCf(cf->GetCalcValue(), cf->GetDoNotCalculate());
    e.SetV(v1->GetCalcValue(), v1->GetDoNotCalculate());
    e.SetLambda(Lambda1->GetCalcValue(), Lambda1->GetDoNotCalculate());
    e.SetCp(cp1->GetCalcValue(), cp1->GetDoNotCalculate());
    // The heat capacity at constant volume goes the way of cp1.
    e.SetCv(cv1->GetDoNotCalculate() ? cv1->GetCalcValue() : NA);
    e.SetS(S1->GetCalcValue(), S1->GetDoNotCalculate());
    e.SetH(H1->GetCalcValue(), H1->GetDoNotCalculate());
    e.SetDhv(Dhv->GetCalcValue(), Dhv->GetDoNotCalculate());
    e.SetP(p1->GetCalcValue());
    e.SetT(T1->GetCalcValue());
    // Comes last, so the engine never computes from a mixture of old and new inputs.
    e.SetActive(true);
}

void TCMSubstances::TakeResults(teSubstanceType t)
{
    TSubstanceCalc& e = *FSubstanceCalc;
    // Above its critical temperature a fluid has no vapour pressure: the correlations' critical pressure there is
    // only the end of the saturation line.
    const Extended temperature = e.GetT(), tc = e.GetTc();
    // False when either temperature is missing or when both agree within the tolerance, so a fluid
    // right at its critical point keeps its vapour pressure. Above it pv1 is given NA.
    const bool aboveCritical = AreAvail(temperature, tc) && temperature > tc && !EqualTemp(temperature, tc, 3);
    AssignAndApprox(pv1, aboveCritical ? NA : e.GetPv(), e.PvIsApproximated());
    AssignAndApprox(tv1, e.GetTv(), e.TvIsApproximated());
    AssignAndApprox(Pl1, e.GetPl(), false);
    AssignAndApprox(tl1, e.GetTl(), false);
    AssignAndApprox(rho1, e.GetRho(), e.RhoIsApproximated());
    // Writes the viscosity that does not lead. Any overruling is dropped and the lock lifted for
    // the assignment, then set again so the user cannot enter a value that the leading one would
    // contradict.
    auto follower = [](TOverruleParameter* item, Extended value, bool approx) {
        item->SetOverruled(false);
        item->SetReadOnly(false);
        item->AssignValue(value);
        item->SetIsApproximated(approx);
        item->SetReadOnly(true);
    };
    switch (ViscosityType->GetSwitchStatus()) {
    case 0:
        AssignAndApprox(eta1, e.GetEta(), e.EtaIsApproximated());
        follower(Ny1, e.GetNy(), e.NyIsApproximated());
        break;
    case 1:
        AssignAndApprox(Ny1, e.GetNy(), e.NyIsApproximated());
        follower(eta1, e.GetEta(), e.EtaIsApproximated());
        break;
    default:
        break;
    }
    AssignAndApprox(z1, e.GetZ(), e.ZIsApproximated());
    AssignAndApprox(v1, e.GetV(), e.VIsApproximated());
    // Items that take no part keep what they hold and are not given a result.
    auto ifUtilized = [](TCalcParameter* item, Extended value, bool approx) {
        if (item->GetUtilized()) AssignAndApprox(item, value, approx);
    };
    ifUtilized(Lambda1, e.GetLambda(), e.LambdaIsApproximated());
    ifUtilized(S1, e.GetS(), e.SIsApproximated());
    ifUtilized(H1, e.GetH(), e.HIsApproximated());
    ifUtilized(Dhv, e.GetDhv(), e.dhvIsApproximated());
    ifUtilized(cp1, e.GetCp(), e.CpIsApproximated());
    ifUtilized(kappa1, e.GetKappa(), e.KappaIsApproximated());
    ifUtilized(cv1, e.GetCv(), false);
    if (PvW->ShouldBeAssigned() && PvW->GetUtilized()) PvW->AssignValue(e.GetPvW());
    RhoLDeviation->AssignValue(e.GetRhoLDeviation());
    DisplayPhase->SetOptimizedIndex(static_cast<int>(e.GetDisplayPhase()));
    CalculatedPhase->SetOptimizedIndex(static_cast<int>(e.GetCalculatedPhase()));
    Range->SetOptimizedIndex(static_cast<int>(e.GetRange()));
    SubstanceType->SetOptimizedIndex(static_cast<int>(t));
    // After the phase and the substance type of this state: the type decides whether the fraction is used.
    if (xMv->ShouldBeAssigned() && (xMv->GetUtilized() || CalculatedPhase->GetSwitchStatus() == 7))
        xMv->AssignValue(e.GetxMv());
    // For an ordinary liquid cf is the record's value set in TakeRecord, and an engine result must
    // not replace it.
    if (!(e.GetCalculatedPhase() == cpLiquid && t == stOthers)) {
        // The database state has to end before the value is entered as a calculated one.
        if (cf->GetInputState() == isDataBase) cf->IsNotLongerLookedUp();
        cf->AssignCalculatedValue(e.GetCf());
        cf->SetIsApproximated(e.CfIsApproximated());
    }
    if (PhiRel->GetUtilized()) {
        // The relative humidity is the user's input here, so it only loses a calculated state left
        // from another kind and no value is written.
        if (e.GetHumidityType() == htRelative)
            PhiRel->IsNotLongerCalculated();
        else if (PhiRel->ShouldBeAssigned())
            PhiRel->AssignValue(e.GetPhiRel());
    }
    const bool fromDatabase = FluidName->GetFromDataBase();
    auto given = [&](TModifyParameter* item) { item->IsNotLongerCalculated(fromDatabase); };
    // The given constant keeps its value and merely stops counting as calculated; the other two
    // are taken from the engine.
    switch (e.GetRhoNRiM()) {
    case rrmRhoN:
        given(RhoN);
        Ri->AssignCalculatedValue(e.GetRi());
        M->AssignCalculatedValue(e.GetM());
        break;
    case rrmRi:
        given(Ri);
        RhoN->AssignCalculatedValue(e.GetRhoN());
        M->AssignCalculatedValue(e.GetM());
        break;
    case rrmM:
        // GiveInputs did not mark the molar mass as given for these two types, so it is a result
        // here.
        if (t == stAGA || t == stGERG)
            M->AssignCalculatedValue(e.GetM());
        else
            given(M);
        Ri->AssignCalculatedValue(e.GetRi());
        RhoN->AssignCalculatedValue(e.GetRhoN());
        break;
    }
}
