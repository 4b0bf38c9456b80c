// The main calculation of the control-valve module: which parameter groups take part, the approximations,
// the layers' calculation, then the result checks, the counts of valid and entered points, the maximum
// pressures and the visibility of results. The engines are not called here: they compute through the
// document's connectors when their inputs change.

#include "calc/modules/ModuleCalculation.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"

#include <cmath>

namespace {

// Asks only whether a value is there; one with a calculation error or out of bounds still counts.
// IsOk is the stricter test.
bool Has(const TCalcParameter* p)
{
    return IsAvail(p->GetCalcValue());
}

// Stops at the first value found; an empty list gives false.
bool AnyHas(std::initializer_list<const TCalcParameter*> items)
{
    for (const TCalcParameter* p : items)
        if (Has(p)) return true;
    return false;
}

// Short view when the condition holds, else the detailed view only.
void ShowOrHide(const TCalcItemList& items, bool show)
{
    if (show)
        TCalcModule::ShowIfMinus(items);
    else
        TCalcModule::HideIfMinus(items);
}

// A switch the user may not change set to the program's choice; opened only where the choice changes, as
// read-only off and on again would tell every point's modules of a change.
void SetLockedStatus(TCustomCalcMultiSwitch* s, int index)
{
    const TCalcItem* root = s->GetRootCalcItem();
    const ICalcModule* m = root->GetCalcModule();
    // The short way needs all three: the index already right, the root item locked, and no
    // read-only module around it. Otherwise the switch is opened, set and locked again.
    if (s->GetSwitchStatus() == index && root->GetReadOnly() && !(m && m->GetReadOnly())) {
        s->SetSwitchStatus(index);
        return;
    }
    s->SetReadOnly(false);
    s->SetSwitchStatus(index);
    s->SetReadOnly(true);
}

// These are entry positions compared with GetSwitchStatus, so they have to change together with
// the order of the entries in the switches.
constexpr int cOnOff = 3;
constexpr int cccQm = 1, cccP1 = 2, cccP2 = 3;
constexpr int crtUnknown = 0, crtPerforatedPlug = 5;
constexpr int cEnterDi = 2;
constexpr Extended cLineSizeMinPressure = 40; // bar

} // namespace

// A null pointer or a missing value is not ok, nor is a value with one of the three troubles
// below. Other trouble types pass, so a value with a mere remark can still make a point valid.
bool TCustomMCM3ControlValves::IsOk(const TCalcParameter* parameter) const
{
    if (!parameter || !IsAvail(parameter->GetCalcValue())) return false;
    const tCalcMessageType t = parameter->GetTroubleType();
    return t != cmCalculationError && t != cmOutOfBounds && t != cmMissingParameter;
}

// An inactive module keeps its old results, as nothing below is run. The steps go through
// CalculateBetweenHooks and should not be called on their own.
void TCustomMCM3ControlValves::Calculate()
{
    if (!GetActive()) return;
    CalculateBetweenHooks(*this, [this] { CalculateSteps(); });
}

// The order is essential: the groups taking part and the approximated properties are settled
// before the inherited calculation, while the messages, counts, maximum pressures and visibility
// after it read its results.
void TCustomMCM3ControlValves::CalculateSteps()
{
    // Null when the module does not sit in such a document; each use below is guarded, so the
    // valve can also be calculated without one.
    auto* document = dynamic_cast<TCustomSCM3ControlValves*>(GetSuperCalcModule());

    // The outlet size falls back on the inlet's where none is given, separately for the number and
    // for the list entry.
    fDNV1Item = IsNA(DNV1->GetCalcValue()) ? static_cast<TCalcParameter*>(DNV) : DNV1;
    fListDN1Item = ListDN1->GetText().isEmpty() ? ListDN : ListDN1;

    CheckPhaseAndFlashing();

    // A single blank counts as no choice, like an empty text. Only then does PNV matter, and it
    // moves to the low detail level once it has a value.
    const QString pn = ListPN->GetText();
    if (!pn.isEmpty() && pn != QStringLiteral(" ")) {
        PNV->SetShowAlways(false);
        PNV->SetDetailLevel(dlInvisible);
    } else {
        PNV->SetDetailLevel(Has(PNV) ? dlLow : dlHigh);
    }

    // Handed over by CheckPipesBeforeCalculation and used again by the checks after the
    // calculation. The outlet item may remain null, hence the test before CheckParameters.
    TCalcItem* outletItem = nullptr;
    TCalcItem* inletItem = nullptr;
    CheckPipesBeforeCalculation(outletItem, inletItem);

    DecideUtilisationGroups();

    FindRecChar();
    // When Qm is itself the result, the user may not switch between the two flow quantities.
    QmOrQv->SetReadOnly(WhatToCalculate->GetSwitchStatus() == cccQm);

    // The second set of substances is requested for flashing, or when Rho1 has a value that was
    // not typed in. A typed-in Rho1 gets its outlet counterpart from ApproximateProperties
    // instead.
    if (document)
        document->SetCalcSubstances2(Flashing->GetChecked() ||
                                     (Rho1->GetInputState() != isUser && Has(Rho1)));

    ApproximateProperties();

    if (!LineSize->GetChecked())
        MakeUtilized({DN, PN, DaP, tp, DiP, DN1, PN1, DaP1, tP1, DiP1, EnterDi, EnterDi1});

    TCustomMCM3SubstancesMaterialPipe3Flow::Calculate();

    // An inlet pressure that is being calculated gets the message at each point in use, not at
    // point 1 alone.
    if (WhatToCalculate->GetSwitchStatus() == cccP1) {
        CreateMessage(977, {P1});
        if (Use2ndOp->GetChecked()) CreateMessage(977, {P1Ap2});
        if (Use3rdOp->GetChecked()) CreateMessage(977, {P1Ap3});
    }

    if (outletItem) CheckParameters({outletItem});
    CheckMessages(outletItem, inletItem);
    CheckNoise();

    // Runs after the inherited calculation because it copies p2 or p2res as they stand then.
    SetOutletPressuresBehindValve(document);

    const int phase = Phase->GetSwitchStatus();
    const int gasNorm = NoiseNormGas->GetSwitchStatus();
    const int liquidNorm = NoiseNormLiquid->GetSwitchStatus();
    // tp takes part only with EnterDi at position 2 and a noise norm that is 1 to 3 for a gas or
    // vapour, or 1 to 2 for a liquid.
    if (!LineSize->GetChecked() && EnterDi->GetSwitchStatus() == cEnterDi &&
        ((phase != phLiquid && gasNorm >= 1 && gasNorm <= 3) ||
         (phase == phLiquid && (liquidNorm == 1 || liquidNorm == 2)))) {
        tp->SetEnabled(true);
        tp->SetUtilized(true);
        ShowIfMinus({tp});
    }

    if (document) {
        document->RemoveMessagesDownStream();
        RemoveMessagesOfAssignedParameters({CM, RhoM, rho2Star, rho2StarAp2, rho2StarAp3});
        if (CalculatedPhase->GetSwitchStatus() != cpLiquid)
            RemoveMessagesOf({Eta1, Eta1Ap2, Eta1Ap3, Eta1ApX, Ny1, Ny1Ap2, Ny1Ap3, Ny1ApX}, true, -1);
        // One missing value of these five is enough to drop the messages of the additional
        // calculations.
        if (!AreAvail(kv->GetCalcValue(), kvs->GetCalcValue(), Qm->GetCalcValue(), P1->GetCalcValue(),
                      p2->GetCalcValue()))
            document->RemoveMessagesOfAdditionalCalculations();
    }

    // A back-calculated outlet pressure that leaves exactly the critical drop: the valve is at its limit.
    if (WhatToCalculate->GetSwitchStatus() == cccP2 && Has(kv) && Has(P1) && Has(p2) && Has(dpc) &&
        Equal(P1->GetCalcValue() - dpc->GetCalcValue(), p2->GetCalcValue(), 8))
        CreateMessage(931, {kv});

    ShowOrHide({Cf, CfAp2, CfAp3}, phase == phLiquid && liquidNorm == 1);
    ShowVenaContractaTemperatures();

    // Both counts are stored before the steps that follow, since SetMaximumPressures reads
    // NoOfValidOps to know how many points to compare.
    NoOfValidOps->SetValue(CountValidOps());
    NoOfEnteredOps->SetValue(CountEnteredOps());

    PerformOpParameters();

    // Points 2 and 3 follow point 1 here, after the inherited calculation, so that all three take
    // part or none does.
    Z1Ap2->SetUtilized(Z1->GetUtilized());
    Z1Ap3->SetUtilized(Z1->GetUtilized());

    SetMaximumPressures();

    // Skipped while loading, so the stored ratings are not replaced before the document is
    // complete.
    if (document && LineSize->GetChecked() && CheckP1->GetChecked() && !GetIsLoading()) {
        SetLockedStatus(PN, document->GetFirstPNIndex());
        SetLockedStatus(PN1, document->GetFirstPN1Index());
    }

    PipeClass->SetDetailLevel(dlLow);
    // One factor below 0.99 brings up all three, so the points can be compared: 1, 0.97 and 1 show
    // the whole row.
    ShowOrHide({fp, fpAp2, fpAp3},
               fp->GetValue() < 0.99L || fpAp2->GetValue() < 0.99L || fpAp3->GetValue() < 0.99L);
    ShowOrHide({FlowType, FlowTypeAp2, FlowTypeAp3}, FlowType->GetSwitchStatus() > 1 ||
                                                         FlowTypeAp2->GetSwitchStatus() > 1 ||
                                                         FlowTypeAp3->GetSwitchStatus() > 1);

    if (Optimization->GetChecked()) CheckIfCharIsPossible();

    CheckPipesAfterCalculation(outletItem, inletItem);

    CheckEditionLimits();
}

// Acts only for the gas norms 2 and 3, the ones for which DecideUtilisationGroups lets these
// temperatures take part. Trouble at one point shows all three.
void TCustomMCM3ControlValves::ShowVenaContractaTemperatures()
{
    const int gasNorm = NoiseNormGas->GetSwitchStatus();
    if (Phase->GetSwitchStatus() != phLiquid && (gasNorm == 2 || gasNorm == 3))
        ShowOrHide({tvc, tvcAp2, tvcAp3},
                   tvc->GetTroubleMaker() || tvcAp2->GetTroubleMaker() || tvcAp3->GetTroubleMaker());
}

// Switches whole groups of parameters in or out from the current settings and calculates no
// results. Where one setting depends on another, the deciding one is handled first.
void TCustomMCM3ControlValves::DecideUtilisationGroups()
{
    // The valve's own curve gives its rangeability where its data leave it open.
    const auto* valve = dynamic_cast<const tValveDescription*>(&ValveType->GetValveDescription());
    // Phi0 drops out for an on/off characteristic, or when the valve was found with a valid curve
    // but without a phi0 of its own. If the description is of another type the cast gives null and
    // only the first condition counts.
    const bool noRangeability =
        CharacteristicType->GetSwitchStatus() == cOnOff ||
        (valve && valve->ValveFound() && valve->GetCurveValid(vmCharacteristic) && IsNA(valve->phi0()));
    if (noRangeability)
        MakeNotUtilized({Phi0});
    else
        MakeUtilized({Phi0});

    const TCalcItemList injection{dt,      T2orDtv, WIApplication, WIType,  pwi,     dpowi,   twi,
                                  pvwi,    tvwi,    qmwi,          pwiAp2,  twiAp2,  pvwiAp2, tvwiAp2,
                                  qmwiAp2, pwiAp3,  twiAp3,        pvwiAp3, tvwiAp3, qmwiAp3, pwiApX,
                                  twiApX,  pvwiApX, tvwiApX,       qmwiApX};
    if (SteamConverter->GetChecked()) {
        MakeUtilized(injection);
        // The converter's extra stages inside the valve are its resistor structure.
        ResistorType->SetSwitchStatus(crtPerforatedPlug);
        ResistorType->SetReadOnly(true);
    } else {
        ResistorType->SetReadOnly(false);
        MakeNotUtilized(injection);
    }

    const TCalcItemList resistorLevels{LARes, LAResAp2, LAResAp3, LAResApX,
                                       LaTot, LaTotAp2, LaTotAp3, LaTotApX};
    // The pressures need only UseResistors; the levels also need a known resistor type.
    if (UseResistors->GetChecked()) {
        MakeUtilized({p2res, p2ResAp2, p2ResAp3, p2ResApX, dLaRes});
        if (ResistorType->GetSwitchStatus() != crtUnknown)
            MakeUtilized(resistorLevels);
        else
            MakeNotUtilized(resistorLevels);
    } else {
        MakeNotUtilized({p2res, p2ResAp2, p2ResAp3, p2ResApX, dLaRes});
        MakeNotUtilized(resistorLevels);
    }

    if (Phase->GetSwitchStatus() == phLiquid) {
        MakeUtilized({NoiseNormLiquid});
        MakeNotUtilized({NoiseNormGas, tvc, tvcAp2, tvcAp3});
    } else {
        MakeUtilized({NoiseNormGas});
        const int gasNorm = NoiseNormGas->GetSwitchStatus();
        // Norms 2 and 3 use the temperatures, 0 and 1 do not; another position leaves them as they
        // were.
        if (gasNorm == 2 || gasNorm == 3)
            MakeUtilized({tvc, tvcAp2, tvcAp3});
        else if (gasNorm == 0 || gasNorm == 1)
            MakeNotUtilized({tvc, tvcAp2, tvcAp3});
        MakeNotUtilized({NoiseNormLiquid});
    }

    const TCalcItemList characteristic{vDyn, ax, LoopGainRatio, RecommendChar, PrintTable, QMax, QMin};
    if (Optimization->GetChecked())
        MakeUtilized(characteristic);
    else
        MakeNotUtilized(characteristic);

    // A recommendation needs both check boxes. Otherwise its inputs and its result are all
    // withdrawn and the choice by Control below is skipped.
    if (!(RecommendChar->GetChecked() && Optimization->GetChecked())) {
        MakeNotUtilized({RecommendedCharacteristic, Control, SetPoint, Measurement, LevelDisturbance,
                         PressureControl, ApplicationOf, HeaterDisturbance});
        return;
    }
    MakeUtilized({RecommendedCharacteristic, Control});
    // Follows the order of the entries in Control, as the values are compared with its switch
    // position.
    enum
    {
        coFlow,
        coLevel,
        coPressure,
        coTemperature
    };
    constexpr int spVariable = 1, apSuperHeater = 0;
    // Each case brings in its own questions and withdraws those of the other three, so changing
    // Control leaves no question of the former choice behind. An unknown position changes nothing.
    switch (Control->GetSwitchStatus()) {
    case coFlow:
        MakeUtilized({SetPoint});
        // How the flow is measured is asked only for a variable set point.
        if (SetPoint->GetSwitchStatus() == spVariable)
            MakeUtilized({Measurement});
        else
            MakeNotUtilized({Measurement});
        MakeNotUtilized({LevelDisturbance, PressureControl, ApplicationOf, HeaterDisturbance});
        break;
    case coLevel:
        MakeUtilized({LevelDisturbance});
        MakeNotUtilized({SetPoint, Measurement, PressureControl, ApplicationOf, HeaterDisturbance});
        break;
    case coPressure:
        MakeUtilized({PressureControl});
        MakeNotUtilized({SetPoint, Measurement, LevelDisturbance, ApplicationOf, HeaterDisturbance});
        break;
    case coTemperature:
        MakeUtilized({ApplicationOf});
        if (ApplicationOf->GetSwitchStatus() == apSuperHeater)
            MakeUtilized({HeaterDisturbance});
        else
            MakeNotUtilized({HeaterDisturbance});
        MakeNotUtilized({SetPoint, Measurement, LevelDisturbance, PressureControl});
        break;
    default:
        break;
    }
}

void TCustomMCM3ControlValves::SetOutletPressuresBehindValve(TCustomSCM3ControlValves* document)
{
    const bool resistorsInValve =
        UseResistors->GetChecked() && ResistorType->GetSwitchStatus() == crtPerforatedPlug;
    // Stages inside the valve: the valve's own outlet is the pressure before them, and the outlet density
    // is the resistor structure's.
    if (resistorsInValve) {
        p2Star->SetValue(p2res->GetValue());
        p2StarAp2->SetValue(p2ResAp2->GetValue());
        p2StarAp3->SetValue(p2ResAp3->GetValue());
        p2StarApX->SetValue(p2ResApX->GetValue());
    } else {
        p2Star->SetValue(p2->GetValue());
        p2StarAp2->SetValue(p2Ap2->GetValue());
        p2StarAp3->SetValue(p2Ap3->GetValue());
        p2StarApX->SetValue(p2ApX->GetValue());
    }
    // The pressures above are set even without a document; the density connectors are touched only
    // when both exist, so one is never switched off without the other to take over.
    if (!document || !document->fCCRho2v || !document->fCCRho2r) return;
    // The one switched off goes first, so that no rho2 has two sources at once.
    if (resistorsInValve) {
        document->fCCRho2v->SetEnabled(false);
        document->fCCRho2r->SetEnabled(true);
    } else {
        document->fCCRho2r->SetEnabled(false);
        document->fCCRho2v->SetEnabled(true);
    }
}

// Counts without gaps, from 0 to 3: a point counts only if those before it are valid. With points
// 1 and 3 in order but point 2 not, the result is 1.
int TCustomMCM3ControlValves::CountValidOps() const
{
    // Compares bare values, so availability has to be tested first; the order of the conditions
    // below sees to that.
    const auto above = [](const TCalcParameter* a, const TCalcParameter* b) {
        return a->GetCalcValue() > b->GetCalcValue();
    };
    const bool point1 = IsOk(P1) && IsOk(T1) && IsOk(kv) && IsOk(p2) && IsOk(h) && above(P1, p2) &&
                        (!UseResistors->GetChecked() || (Has(p2res) && above(p2, p2res))) &&
                        FlowState->GetSwitchStatus() != fsUndefined;
    if (!point1) return 0;
    const int phase1 = CalculatedPhase->GetSwitchStatus();
    const auto valid = [&](TCalcParameter* p1x, TCalcParameter* t1x, TCalcParameter* qmx, TCalcParameter* kvx,
                           TCalcParameter* p2x, TCalcParameter* hx, TCalcListSwitch* phasex,
                           TCustomCalcMultiSwitch* statex) {
        // Points 2 and 3 must share point 1's calculated phase, as they are judged together; a
        // two-phase point 1 accepts whichever phase they have.
        return IsOk(p1x) && IsOk(t1x) && IsOk(qmx) && IsOk(kvx) && IsOk(p2x) && IsOk(hx) && above(p1x, p2x) &&
               (phase1 == phasex->GetSwitchStatus() || phase1 == cpZweiPhasig) &&
               statex->GetSwitchStatus() != fsUndefined;
    };
    if (!Use2ndOp->GetChecked() ||
        !valid(P1Ap2, T1Ap2, QmAp2, kvAp2, p2Ap2, hAp2, CalculatedPhaseAp2, FlowStateAp2))
        return 1;
    if (Use3rdOp->GetChecked() &&
        valid(P1Ap3, T1Ap3, QmAp3, kvAp3, p2Ap3, hAp3, CalculatedPhaseAp3, FlowStateAp3))
        return 3;
    return 2;
}

// One available value makes a point entered, whether or not it is in trouble. The count is
// therefore never below that of CountValidOps, and it too stops at the first gap.
int TCustomMCM3ControlValves::CountEnteredOps() const
{
    if (!AnyHas({P1, Qm, T1, t2, kv, p2})) return 0;
    if (!Use2ndOp->GetChecked() || !AnyHas({P1Ap2, T1Ap2, t2Ap2, QmAp2, kvAp2, p2Ap2})) return 1;
    if (!Use3rdOp->GetChecked() || !AnyHas({P1Ap3, T1Ap3, t2Ap3, QmAp3, kvAp3, p2Ap3})) return 2;
    return 3;
}

void TCustomMCM3ControlValves::SetMaximumPressures()
{
    // Both start as NA and stay so if no branch below applies.
    Extended inlet = NA;
    Extended outlet = NA;
    try {
        const Extended count = NoOfValidOps->GetValue();
        // A missing count becomes -1, which matches no branch and leaves both maxima NA.
        const int n = IsAvail(count) ? int(std::trunc(count)) : -1;
        const auto v = [](const TCalcParameter* p) { return p->GetCalcValue(); };
        // With no valid point, point 1's pressures are still taken, so a value may appear before
        // the calculation is complete.
        if (n >= 0 && n < 2) {
            inlet = v(P1);
            outlet = v(p2);
        } else if (n == 2) {
            // Each side is compared by itself, so the two maxima may come from different points:
            // P1 10 and 12 with p2 6 and 3 give 12 and 6.
            inlet = MaxExtValue({v(P1), v(P1Ap2)});
            outlet = MaxExtValue({v(p2), v(p2Ap2)});
        } else if (n == 3) {
            inlet = MaxExtValue({v(P1), v(P1Ap2), v(P1Ap3)});
            outlet = MaxExtValue({v(p2), v(p2Ap2), v(p2Ap3)});
        }
    } catch (...) {
        // Both are reset, so that an exception on the outlet side does not leave an inlet maximum
        // standing alone.
        inlet = NA;
        outlet = NA;
    }
    // Pipes of the valve's size are rated for 40 bar at least.
    const bool lineSize = LineSize->GetChecked();
    // With LineSize checked, 16 is raised to 40 while 55 stays; NA is passed through and does not
    // turn into 40.
    const auto floor = [&](Extended value) {
        return lineSize && IsAvail(value) && value < cLineSizeMinPressure ? cLineSizeMinPressure : value;
    };
    p1Max->SetValue(floor(inlet));
    p2Max->SetValue(floor(outlet));
}
