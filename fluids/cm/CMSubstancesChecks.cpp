/*
 * Checks the inputs and results of a substance calculation, reports what does not fit, and keeps
 * dependent fields in step when one of them changes. Check compares the chosen phase with the one
 * the engine calculated and returns a conflict flag; AutomaticPhase can clear such a flag by
 * switching the phase, and Diagnose turns one that remains into failed results and follows bad
 * results back to their inputs. CalcEvent reacts to single field changes, clearing values that
 * belonged to the previous phase, fluid or mixture. Loaded, DoAfterTranslate and
 * DoAfterNewConnection bring names, lists and engine back together after those larger events.
 * FSubstanceCalc, the fluid record and fClearOnPhaseChange are the state these paths share.
 */
#include "calc/items/CalcItem.h"
#include "calc/modules/CalcDecl.h"
#include "calc/modules/ISuperCalcModule.h"
#include "fluids/CDSAGA.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/UiService.h"

namespace
{
bool HasValue(const TCalcParameter* Item) { return IsAvail(Item->GetCalcValue()); }
bool NotNormal(const TCalcParameter* Item) { return Item->GetValueState() != vsNormal; }

// Sets a flag for the length of a scope and puts the old value back on every way out, exceptions
// included. It holds a reference, so the flag must outlive the object.
struct TRestoreBool
{
    bool& Field;
    bool Old;
    TRestoreBool(bool& F, bool New) : Field(F), Old(F) { Field = New; }
    ~TRestoreBool() { Field = Old; }
};

// Pairs BeginUpdate with EndUpdate(true) even when the scope is left by an early return or an
// exception. Brackets nest: a change of SubstanceType opens one and can reach
// ConcentrationChanged, which opens another.
struct TUpdateBracket
{
    TCalcModule& Module;
    explicit TUpdateBracket(TCalcModule& M) : Module(M) { Module.BeginUpdate(); }
    ~TUpdateBracket() { Module.EndUpdate(true); }
};
} // namespace

// Returns true only for a phase conflict; a message alone does not make one. An undefined phase or
// a humidity out of range, for example, is reported while the result can still be false. The
// sections run in order, and the later ones rely on the early returns of sections 8 to 10 having
// removed solid, incomplete and two-phase states.
bool TCMSubstances::Check(teSubstanceType t)
{
    TSubstanceCalc& e = *FSubstanceCalc;
    const teCalculatedPhase cp = e.GetCalculatedPhase();
    bool conflict = false;
    // 1
    CheckParameters({rho1, eta1, FluidName, Phase});
    if (FluidName->GetInputState() == isDataBase) CheckParameters({Lambda1, cp1});
    // 2
    if (t == stPulpe) {
        // Pulp is accepted only as a liquid, so any other phase is a conflict whatever the numbers
        // are. The temperature message needs tv1 to compare with; the pressure pair is given
        // without that test.
        if (e.GetPhase() == phLiquid) {
            CheckParameters({xPulp});
        } else {
            CheckParameters({cf});
            if (HasValue(tv1)) CreateMessage(111, {T1, T1, tv1});
            CreateMessage(110, {p1, p1, pv1});
            CreateMessage(110, {pv1, p1, pv1});
            conflict = true;
        }
    }
    // 3
    if (e.GetPhase() == phUndef) CreateMessage(112, {Phase});
    // 4
    if (t != stOthers) {
        CheckParameters({S1, H1, Dhv});
        // In this branch the condition is false for stGERG alone.
        pv1->SetCanBeOverruled(t != stGERG);
    } else if (cp == cpVapour || cp == cpGas) {
        // For vapour and gas, pv1 stays editable only while it holds an available value the user
        // entered. Once that value is gone both permissions are withdrawn, and the last branch
        // gives them back for the other calculated phases.
        const bool userValue = HasValue(pv1) && pv1->GetInputState() == isUser;
        pv1->SetCanBeModified(userValue);
        pv1->SetCanBeOverruled(userValue);
        const int phase = Phase->GetSwitchStatus();
        if (phase != 0 && phase != 4) CheckParameters({kappa1});
    } else {
        CheckParameters({pv1});
        pv1->SetCanBeModified(true);
        pv1->SetCanBeOverruled(true);
    }
    // 5
    if ((cp == cpVapour || cp == cpGas) && HasValue(T1) && T1->GetCalcValue() < 3.0L &&
        (t == stAGA || EngineGasIsMoist()))
        CreateMessage(122, {T1});
    // 6: moist gas
    if (cp == cpGas && EngineGasIsMoist()) {
        const Extended phi = e.GetPhiRel();
        const Extended pvw = e.GetPvW();
        const Extended p = e.GetP();
        bool bad = false;
        // phi is a percentage, so phi / 100 * pvw is the share of the pressure taken by water
        // vapour, which cannot exceed the total. With phi = 50, pvw = 2 and p = 0.8 the share is
        // 1.0 and the state is bad. A missing phi also counts as bad, but without pvw or p nothing
        // is judged and bad stays false.
        if (IsAvail(pvw) && IsAvail(p))
            bad = !IsAvail(phi) || phi > PhiRel->GetUpperBound() || phi < PhiRel->GetLowerBound() ||
                  phi / 100 * pvw > p;
        if (IsAvail(e.GetT()) && e.GetT() < 0) {
            CreateMessage(113, {T1});
            conflict = true;
        }
        if (bad) CreateMessage(115, {PhiRel, PvW, p1, PhiRel});
        TCalcItem* x = nullptr;
        // Picks the field in which the humidity is given for this type. For other types x stays
        // null, and only PhiRel and PvW are checked and named.
        switch (e.GetHumidityType()) {
        case htSpecific: x = XSpec; break;
        case htAbsoluteHnMoist: x = FnF; break;
        case htAbsoluteHnDry: x = FnTr; break;
        case htAbsoluteHMoist: x = FF; break;
        default: break;
        }
        if (!x) {
            CheckParameters({PhiRel, PvW});
        } else {
            CheckParameters({PhiRel, PvW, x});
            if (bad) CreateMessage(115, {x, PvW, p1, PhiRel});
        }
        // A bad humidity fails density and viscosity here without setting the conflict flag, so
        // the phase itself is not put in doubt.
        if (bad) CalculationFails({rho1, eta1}, true);
    }
    // 7: the range of the natural-gas equations
    if (HasValue(T1)) {
        // The limits are in degrees Celsius, converted from kelvin: 193.15 K to 673.15 K becomes
        // -80 to 400, and 90 K to 900 K becomes -183.15 to 626.85. The lower pressure bound is
        // left alone.
        if (e.GetSubstanceType() == stAGA) {
            T1->SetLowerBound(193.15L - 273.15L);
            T1->SetUpperBound(673.15L - 273.15L);
            p1->SetUpperBound(2800.0L);
        } else if (e.GetSubstanceType() == stGERG) {
            T1->SetLowerBound(90.0L - 273.15L);
            T1->SetUpperBound(900.0L - 273.15L);
            p1->SetUpperBound(3000.0L);
        } else {
            // Temporary parameters supply the ordinary bounds of their quantities. Without this
            // step the narrower limits of a gas equation chosen earlier would stay on T1 and p1.
            const TInputParameter t0(nullptr, qTemperature);
            const TInputParameter p0(nullptr, qPressureBar);
            T1->SetLowerBound(t0.GetLowerBound());
            T1->SetUpperBound(t0.GetUpperBound());
            p1->SetUpperBound(p0.GetUpperBound());
        }
    }
    // 8
    if (cp == cpSolid) {
        // A calculated solid is always a conflict, whatever phase is chosen, and none of the later
        // comparisons is made.
        CreateMessage(114, {T1, T1, Tt});
        CreateMessage(114, {Tt, T1, Tt});
        return true;
    }
    // 9
    if (!HasValue(T1) || !HasValue(p1) || !HasValue(pv1)) return conflict;
    // 10
    if (cp == cpZweiPhasig) {
        // The stricter message numbers apply when phases are checked and may not be changed
        // automatically. With both tv1 and tl1 available, strict gives 126 and otherwise 124; if
        // either is missing, 127 or 125 is used without a range.
        const bool strict = FPhaseCheck && !ChangePhase->GetChecked();
        const int withRange = strict ? 126 : 124;
        const int without = strict ? 127 : 125;
        if (HasValue(tv1) && HasValue(tl1))
            CreateMessage(withRange, {T1, tv1, T1, tl1});
        else
            CreateMessage(without, {T1});
        if (HasValue(Pl1))
            CreateMessage(withRange, {p1, Pl1, p1, pv1});
        else
            CreateMessage(without, {p1});
        CreateMessage(without, {CalculatedPhase});
        // Lying in the two-phase region does not raise the flag by itself; only a conflict found
        // further up is passed on.
        return conflict;
    }
    // 11
    const int phase = Phase->GetSwitchStatus();
    // Statuses 1 to 3 expect vapour or gas, and the engine found neither. The temperature message
    // is added only if T1 really lies below tv1, while the pressure messages and the conflict
    // always follow.
    if (FPhaseCheck && phase >= 1 && phase <= 3 && cp != cpVapour && cp != cpGas) {
        if (HasValue(tv1) && T1->GetCalcValue() < tv1->GetCalcValue()) CreateMessage(117, {T1, T1, tv1});
        CreateMessage(116, {p1, p1, pv1});
        CreateMessage(116, {rho1, p1, pv1});
        conflict = true;
    }
    if (cp != cpLiquid && (t == stPulpe || (FPhaseCheck && phase == 0))) {
        // Above the critical temperature there is no saturation point to compare with, so the
        // messages name Tc instead of tv1 and pv1.
        const Extended tc = e.GetTc();
        if (IsAvail(tc) && e.GetT() > tc) {
            CreateMessage(111, {T1, T1, Tc});
            CreateMessage(111, {Tc, T1, Tc});
        } else {
            if (HasValue(tv1) && T1->GetCalcValue() > tv1->GetCalcValue()) CreateMessage(111, {T1, T1, tv1});
            // Without both pressures there is no other phase, only a missing input, which its own check names.
            if (HasValue(p1) && HasValue(pv1)) {
                CreateMessage(110, {p1, p1, pv1});
                CreateMessage(110, {pv1, p1, pv1});
            }
        }
        conflict = true;
    }
    return conflict;
}

// With a database fluid and ChangePhase checked, the Phase switch follows the engine: vapour gives
// 1, gas 2 and everything else 0. A negative status means nothing was chosen yet, so it is filled
// in without a message and without touching the conflict flag.
void TCMSubstances::AutomaticPhase(bool& PhaseConflict)
{
    if (FluidName->GetInputState() == isDataBase && ChangePhase->GetChecked()) {
        int fit = 0;
        switch (FSubstanceCalc->GetCalculatedPhase()) {
        case cpVapour: fit = 1; break;
        case cpGas: fit = 2; break;
        default: fit = 0; break;
        }
        if (Phase->GetSwitchStatus() < 0) {
            Phase->SetSwitchStatus(fit);
        } else if (Phase->GetSwitchStatus() != fit) {
            if (MessageIfChangePhase->GetChecked())
                KelMessageDlg(TranslateCaptionText("Phasenwechsel"), mtInformation, MsgButtons({mbOK}), 0);
            // Setting Phase leads to the Phase branch of CalcEvent, which clears the
            // phase-specific values while fClearOnPhaseChange is true. Holding it false lets an
            // automatic change keep the user's inputs.
            TRestoreBool keep(fClearOnPhaseChange, false);
            Phase->SetSwitchStatus(fit);
            PhaseConflict = false;
        }
    } else if (!fSaturatedAsVapour) {
        // Here the saturated phase follows the chosen one: 0 gives 0 and 1 to 3 give 1. Any other
        // status, such as 4 or a negative one, leaves SaturatedPhase as it is.
        const int phase = Phase->GetSwitchStatus();
        if (phase == 0)
            SaturatedPhase->SetSwitchStatus(0);
        else if (phase >= 1 && phase <= 3)
            SaturatedPhase->SetSwitchStatus(1);
    }
}

void TCMSubstances::CheckByRhoNRiM()
{
    switch (FSubstanceCalc->GetRhoNRiM()) {
    case rrmRi: CheckParameters({Ri}); break;
    case rrmM: CheckParameters({M}); break;
    default: CheckParameters({RhoN, Zn}); break;
    }
}

// Works backwards from results to inputs: a quantity is examined only if something calculated from
// it is not normal. With a normal rho1 the gas constants are not looked at. When the engine works
// from M, the first choice falls to RhoN and Zn, and M is covered by the list after it.
void TCMSubstances::CheckParametersForVapour()
{
    if (NotNormal(rho1)) {
        if (FSubstanceCalc->GetRhoNRiM() == rrmRi)
            CheckParameters({Ri});
        else
            CheckParameters({RhoN, Zn});
        CheckParameters({Tc, Pc, M, Ri, RhoN});
    }
    if (NotNormal(eta1)) CheckParameters({rho1});
    if (NotNormal(cf)) CheckParameters({kappa1, rho1});
}

// Follows the same backward path for a gas, but z1 leads to the critical data separately, and both
// density and viscosity go through CheckByRhoNRiM to the quantity the engine was given.
void TCMSubstances::CheckParametersForGas()
{
    if (NotNormal(rho1)) {
        CheckParameters({Zn});
        CheckByRhoNRiM();
    }
    if (NotNormal(z1)) CheckParameters({Tc, Pc});
    if (NotNormal(cf)) CheckParameters({kappa1, rho1});
    if (NotNormal(eta1)) {
        CheckParameters({M, Ri, RhoN});
        CheckByRhoNRiM();
    }
}

// A conflict first marks the main results as failed, then the ones that depend on the substance
// type. The search for causes beyond p1, T1 and the mixture is made for stOthers only, and a
// liquid phase ends there too.
void TCMSubstances::Diagnose(teSubstanceType t, bool PhaseConflict)
{
    const teCalculatedPhase cp = FSubstanceCalc->GetCalculatedPhase();
    if (PhaseConflict) {
        CalculationFails({pv1, rho1, eta1, Lambda1, cp1}, true);
        if (t != stOthers)
            CalculationFails({S1, H1, Dhv}, true);
        else if (cp == cpGas)
            CalculationFails({Zn}, true);
    }
    CheckParameters({p1, T1, Concentration});
    if (t != stOthers) return;
    switch (FSubstanceCalc->GetPhase()) {
    case phVapour:
    case phGasOp:
        CheckParametersForVapour();
        break;
    case phGas:
        // Gas media 2 and 3 are diagnosed along the vapour path although the phase is gas.
        if (GasMedium->GetSwitchStatus() == 2 || GasMedium->GetSwitchStatus() == 3)
            CheckParametersForVapour();
        else
            CheckParametersForGas();
        break;
    default:
        break;
    }
}

// ---- reactions to single changes

void TCMSubstances::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (!fCreated) {
        // still being made
    } else if (event == ceBeforeFieldChange && item == ViscosityType) {
        // eta1 and Ny1 share one overruled state: at status 0 it is copied from eta1 to Ny1, at
        // status 1 the other way round.
        if (ViscosityType->GetSwitchStatus() == 0)
            Ny1->SetOverruled(eta1->GetOverruled());
        else if (ViscosityType->GetSwitchStatus() == 1)
            eta1->SetOverruled(Ny1->GetOverruled());
    } else if (event == ceValueFieldChange && item) {
        if (item == ViscosityType) {
            if (ViscosityType->GetSwitchStatus() == 0) eta1->SetReadOnly(false);
            if (ViscosityType->GetSwitchStatus() == 1) Ny1->SetReadOnly(false);
        } else if (item == Phase) {
            if (fClearOnPhaseChange) ClearAllPhaseSpecificValues();
            CheckRho1CanBeOverruled();
        } else if (item == ExtFluids) {
            // The FluidName branch may empty ExtFluids; ignoring an empty text here keeps that
            // from wiping the fluid name just entered.
            if (!ExtFluids->GetText().isEmpty()) FluidName->SetText(ExtFluids->GetText());
        } else if (item == Concentration) {
            if (CDSAGA()) Concentration->AssignValues(CDSAGA()->ConcentrationList());
            ConcentrationChanged();
        } else if (item == GasMedium) {
            CheckRho1CanBeOverruled();
        } else if (item == SubstanceType) {
            TUpdateBracket bracket(*this);
            CheckConcentrationList();
            const int st = SubstanceType->GetSwitchStatus();
            // Only types 4 and 5 keep the mixture name; for the others it would refer to a
            // composition that is no longer used.
            if (st != 4 && st != 5) Concentration->SetText(QString());
            if (st == 5)
                MakeUtilized({Pl1, tl1, xMv});
            else
                MakeNotUtilized({Pl1, tl1, xMv});
            // M, Tc, Tt and Pc may be modified for type 2 only. For other types the modified mark
            // is removed as well, so a former user value does not stay in force behind a locked
            // field.
            for (TModifyParameter* p : {M, Tc, Tt, Pc}) {
                if (st != 2) p->SetModified(false);
                p->SetCanBeModified(st == 2);
            }
            CheckRho1CanBeOverruled();
        } else if (item == FluidName) {
            TUpdateBracket bracket(*this);
            if (FluidName->GetText() != ExtFluids->GetDisplayText() && FluidName->GetText() != ExtFluids->GetText())
                ExtFluids->SetText(QString());
            const bool wasActive = GetActive();
            try {
                // The module is inactive while the visible phases are rebuilt. The former state is
                // restored on both paths, and it may itself have been inactive, so it is saved
                // rather than assumed.
                SetActive(false);
                CheckPhaseVisibleIndexes();
            } catch (...) {
                SetActive(wasActive);
                throw;
            }
            SetActive(wasActive);
            if (!GetTranslating()) {
                ISubstanceRecordData* r = Record();
                // A document being reset empties the constants itself, and this module's engine may hold the
                // results of a calculation long ago (a point not in use is kept off).
                const ISuperCalcModule* document = GetOwnerSuperCalcModule();
                if (r && !r->FluidFound() && !(document && document->GetResetting())) StornoConstants();
                if (FluidName->GetInputState() == isDataBase) ClearAllPhaseSpecificValues();
                SaturatedPhase->SetSwitchStatus(1);
            }
        }
    }
    TCalcModule::CalcEvent(event, item);
}

// Empties overrulable and modifiable items that were entered by the user or are always shown. Zn
// is set to 1 instead of being emptied, and the two switches at the end are reset even if no item
// was cleared.
void TCMSubstances::ClearAllPhaseSpecificValues()
{
    // A document being read brings its own values: its fluid and phase arrive after the properties given
    // for them.
    if (GetTranslating() || GetIsLoading()) return;
    for (TCalcItem* item : CalcItemsInDeclarationOrder()) {
        const bool kind = item->InheritsFrom(TOverruleParameter::StaticClassInfo()) ||
                          item->InheritsFrom(TModifyParameter::StaticClassInfo());
        if (!kind) continue;
        // A copy tied to another module's item empties that item: one fed by a data source keeps its value.
        if (!(item->GetInputState() == isUser || item->GetShowAlways()) || item->GetRootCalcItem()->GetIsDataTarget())
            continue;
        if (item == Zn)
            Zn->SetValue(1.0L);
        else
            item->Storno();
    }
    // The switches are looked up by name; if one is absent or of another type, the cast gives null
    // and it is skipped.
    if (auto* s = dynamic_cast<TCalcListSwitch*>(CalcItemByName(QStringLiteral("RhoNRiM")))) s->SetSwitchStatus(2);
    if (auto* s = dynamic_cast<TCalcListSwitch*>(CalcItemByName(QStringLiteral("StandardConditions"))))
        s->SetSwitchStatus(0);
}

// Reloads the mixture list only when the AGA8 setting really changes: going from type 4 to 5 does
// so, going from 1 to 2 does not.
void TCMSubstances::CheckConcentrationList()
{
    TCDSAGA* aga = CDSAGA();
    if (!aga) return;
    const bool wantAGA8 = SubstanceType->GetSwitchStatus() == 4;
    if (aga->AGA8() != wantAGA8) {
        aga->SetAGA8(wantAGA8);
        Concentration->AssignValues(aga->ConcentrationList());
        ConcentrationChanged();
    }
}

// Looks the mixture name up and fills the composition in the fluid record. If the list, the record
// or the entry is missing, name, comments and composition are all emptied, so no earlier mixture
// remains behind a new name. During loading only the sorting is set, as Loaded matches the mixture
// itself.
void TCMSubstances::ConcentrationChanged()
{
    TUpdateBracket bracket(*this);
    Concentration->SetSorted(true);
    if (GetIsLoading()) return;
    ISubstanceRecordData* r = Record();
    tAGAConcentration* c = r ? r->Composition() : nullptr;
    TCDSAGA* aga = CDSAGA();
    if (aga && c && aga->GetConcentration(Concentration->GetText(), *c)) {
        Concentration->IsLookedUpAgain();
        Concentration->AssignComments(c->GetAsString());
    } else {
        Concentration->ClearComments();
        Concentration->IsNotLongerCalculated();
        Concentration->SetText(QString());
        if (c) c->Clear();
    }
}

// The name and its state must be read before the base class translates, because both are needed as
// they were. A typed name is written back only if translating altered it; a database name is
// replaced by its translation where the source offers one.
void TCMSubstances::DoAfterTranslate()
{
    try {
        const QString name = FluidName->GetText();
        // A name the user typed is the user's own text, not a database entry: the language leaves it, and with
        // it the substance and the field's state, as they are.
        const bool lookedUp = FluidName->GetInputState() == isDataBase;
        TCalcModule::DoAfterTranslate();
        const TSubstanceListSource& source = SubstanceListSource();
        if (source.FollowLanguage) source.FollowLanguage();
        InitSwitches();
        const bool translate = lookedUp && source.TranslatedSubstanceName;
        if (lookedUp || FluidName->GetText() != name)
            FluidName->SetText(translate ? source.TranslatedSubstanceName(name) : name);
        if (Concentration->GetInputState() != isUser) {
            ISubstanceRecordData* r = Record();
            if (r && r->Composition()) Concentration->AssignComments(r->Composition()->GetAsString());
        }
    } catch (const std::exception& ex) {
        KelMessageDlg(QStringLiteral("Internal Error in TCMSubstances.DoAfterTranslate.\r") +
                          QString::fromUtf8(ex.what()),
                      mtWarning, MsgButtons({mbOK}), 0);
    }
}

void TCMSubstances::DoAfterNewConnection()
{
    TCalcModule::DoAfterNewConnection();
    InitSwitches();
    // The empty name in between makes the next call a change of name even when the fluid is the
    // same as before the new connection.
    FSubstanceCalc->SetFluidName(QString());
    FSubstanceCalc->SetFluidName(FluidName->GetText());
}

// Matches the document's mixture with the list before the list is saved and the field is set.
// Without a list, the field stays as the base class loaded it.
void TCMSubstances::Loaded()
{
    TCalcModule::Loaded();
    TUpdateBracket bracket(*this);
    TCDSAGA* aga = CDSAGA();
    if (!aga) return;
    Concentration->AssignValues(aga->ConcentrationList());
    Concentration->SetSorted(true);
    QString name = Concentration->GetText();
    ISubstanceRecordData* r = Record();
    tAGAConcentration* c = r ? r->Composition() : nullptr;
    if (c) {
        bool cancelled = false;
        aga->CompareConcentrations(name, *c, cancelled);
        // Cancelling aborts the load before the list is saved; the update bracket is still closed
        // as the exception leaves the method.
        if (cancelled) throw EUserAbort(QString());
    }
    // The list reports a file it cannot write itself; anything else that goes wrong here would lose a
    // mixture taken over from the document unseen, so it is told once and the load goes on.
    try {
        aga->SaveToFile();
    } catch (const std::exception& ex) {
        KelMessageDlg(TranslateCaptionText("Die Liste der Gasgemische konnte nicht gespeichert werden.") +
                          QStringLiteral("\r") + QString::fromUtf8(ex.what()),
                      mtWarning, MsgButtons({mbOK}), 0);
    } catch (...) {
        KelMessageDlg(TranslateCaptionText("Die Liste der Gasgemische konnte nicht gespeichert werden."), mtWarning,
                      MsgButtons({mbOK}), 0);
    }
    Concentration->SetText(name);
    // The name counts as looked up only if the list now holds it, so the field's state matches the
    // list it is chosen from.
    if (aga->ConcentrationList().contains(name))
        Concentration->IsLookedUpAgain();
    else
        Concentration->IsNotLongerCalculated();
}
