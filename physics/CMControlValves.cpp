/*
 * Sizes a control valve by moving values between the module's items and the tControlValve engine.
 * One of Kv, flow, inlet pressure and outlet pressure is the unknown and the other three are
 * given. Calculate runs a fixed sequence: inputs go to the engine, items are marked as used or
 * unused for the phase, the unknown is solved, the results are written and then checked for
 * messages. The order matters because the marking asks the engine for its phase and the checks
 * read the items just written. Changes arriving in mid-run are collected and lead to a further
 * pass.
 */
#include "physics/CMControlValves.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "physics/ControlValveDocument.h"
#include "calc/modules/ModuleCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TCMControlValves, "TCMControlValves", TCalcModule)

namespace
{
// Texts go in by position, so a switch's status is the index into its caption array. SetChoice
// casts that index to an enumeration, which means captions and enumerators must stay in the same
// order.
template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}

// A selection the enumeration does not hold (none made) leaves the engine's value as it is.
template <class E, class F> void SetChoice(const TCalcListSwitch* Switch, int Count, F&& Set)
{
    // With a Count of 3 the statuses 0, 1 and 2 are passed on, while -1 or 3 skips the setter.
    // Count therefore has to grow with the enumeration, or a new last entry would be ignored.
    const int s = Switch->GetSwitchStatus();
    if (s >= 0 && s < Count)
        Set(static_cast<E>(s));
}

// p1 - p2 where the outlet pressure lies below the inlet pressure, NA otherwise.
Extended PlainPressureDifference(Extended P1, Extended P2)
{
    // Pressures of 10 and 4 give 6. Equal pressures give NA and not 0, as does a missing one.
    return AreAvail(P1, P2) && P2 < P1 ? P1 - P2 : NA;
}

bool IsTwoPhase(int Phase)
{
    return Phase == phMixPhaseV || Phase == phMixPhaseG;
}

Extended Calc(const TCalcParameter* P)
{
    return P->GetCalcValue();
}
bool Avail(const TCalcParameter* P)
{
    return IsAvail(P->GetCalcValue());
}
bool Normal(const TCalcParameter* P)
{
    return P->GetValueState() == vsNormal;
}
} // namespace

// Creates the items, fills the switches with their captions, declares the items by name and builds
// the parameter list last. The item pointers must be set before the declarations, which pass them
// on.
TCMControlValves::TCMControlValves(TObject* owner) : TCalcModule(owner)
{
    ValveType = NewItem<TDNVDataListSwitch>();
    GlobeType = NewItem<TCalcListSwitch>();
    FillSwitch(GlobeType, cGlobeValveTrimCaptions);
    RotaryType = NewItem<TCalcListSwitch>();
    FillSwitch(RotaryType, cRotaryPlugKindCaptions);
    ButterflyType = NewItem<TCalcListSwitch>();
    FillSwitch(ButterflyType, cButterflyKindCaptions);
    BallValveType = NewItem<TCalcListSwitch>();
    FillSwitch(BallValveType, cBallValveKindCaptions);
    CharacteristicType = NewItem<TCalcListSwitch>();
    FillSwitch(CharacteristicType, cCharacteristicCaptions);
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    CalculatedPhase = NewItem<TCalcListSwitch>();
    FillSwitch(CalculatedPhase, cPhaseOfASubstanceEightCaptions);
    // The calculated phase, flow state and flow type are results shown as switches, so they are
    // marked as coming from the data and closed to editing. Storno sets the same input state again
    // for these three.
    CalculatedPhase->SetInputState(isDataBase);
    CalculatedPhase->SetCanBeModified(false);
    CalculatedPhase->SetIsUsed(true);
    PulpeType = NewItem<TCalcListSwitch>();
    FillSwitch(PulpeType, cPulpKindCaptions);
    SubstanceType = NewItem<TCalcListSwitch>();
    FillSwitch(SubstanceType, cPropertyCalculationMethodCaptions);
    FlowState = NewItem<TCalcListSwitch>();
    FillSwitch(FlowState, cCavitationStateCaptions);
    FlowState->SetInputState(isDataBase);
    FlowState->SetCanBeModified(false);
    FlowType = NewItem<TCalcListSwitch>();
    FillSwitch(FlowType, cFlowStateCaptions);
    FlowType->SetInputState(isDataBase);
    FlowType->SetCanBeModified(false);
    InwardFlow = NewItem<TCalcListSwitch>();
    FillSwitch(InwardFlow, cFlowDirectionCaptions);
    ViscosityNorm = NewItem<TCalcListSwitch>();
    FillSwitch(ViscosityNorm, cSizingStandardCaptions);
    WhatToCalculate = NewItem<TCalcListSwitch>();
    FillSwitch(WhatToCalculate, cCVCanCalcRestCaptions);
    LowNoiseDesign = NewItem<TCalcListSwitch>();
    FillSwitch(LowNoiseDesign, cSilencerCaptions);
    LineSize = NewItem<TCalcSwitch>();
    HasSigmaData = NewItem<TCalcSwitch>();
    PipeClass = NewItem<TDataMultiSwitch>();
    ListDN = NewItem<TDataMultiSwitch>();
    ListDN1 = NewItem<TDataMultiSwitch>();
    Seat = NewItem<TModifyParameter>(qNominalDiameter);
    DNV = NewItem<TModifyParameter>(qNominalDiameter);
    DNV1 = NewItem<TModifyParameter>(qNominalDiameter);
    kvsSuggMin = NewItem<TOutputParameter>(qKvCv);
    kvsSuggMax = NewItem<TOutputParameter>(qKvCv);
    KvKvs = NewItem<TOutputParameter>(qPortion);
    kvs = NewItem<TModifyParameter>(qKvCv);
    fl2func = NewItem<TCalcSwitch>();
    Kcfunc = NewItem<TCalcSwitch>();
    zyfunc = NewItem<TCalcSwitch>();
    xtfunc = NewItem<TCalcSwitch>();
    fdfunc = NewItem<TCalcSwitch>();
    kv = NewItem<TInOutParameter>(qKvCv);
    qm = NewItem<TInOutParameter>(qMassFlowrate);
    p1 = NewItem<TInOutParameter>(qPressureBar);
    p2 = NewItem<TInOutParameter>(qPressureBar);
    dp = NewItem<TOutputParameter>(qPressureDropBar);
    dpc = NewItem<TOutputParameter>(qPressureDropBar);
    dpXc = NewItem<TOutputParameter>(qPressureDropBar);
    dpLimit = NewItem<TOutputParameter>(qPressureDropBar);
    x = NewItem<TOutputParameter>(qFixedPortion);
    xc = NewItem<TOutputParameter>(qFixedPortion);
    fl2_75 = NewItem<TModifyParameter>(qFixedPortion);
    Kc_75 = NewItem<TModifyParameter>(qFixedPortion);
    zy_75 = NewItem<TModifyParameter>(qFixedPortion);
    xt_75 = NewItem<TModifyParameter>(qFixedPortion);
    fd_75 = NewItem<TModifyParameter>(qFixedPortion);
    fd_75c = NewItem<TModifyParameter>(qFixedPortion);
    f1 = NewItem<TModifyParameter>(qNoUnit);
    f2 = NewItem<TModifyParameter>(qNoUnit);
    g1 = NewItem<TModifyParameter>(qNoUnit);
    g2 = NewItem<TModifyParameter>(qNoUnit);
    phi0 = NewItem<TInputParameter>(qPortion);
    pv1 = NewItem<TInputParameter>(qPressureBar);
    pv2 = NewItem<TInputParameter>(qPressureBar);
    pv2->SetIsUsed(true);
    pl1 = NewItem<TInputParameter>(qPressureBar);
    tv1 = NewItem<TInputParameter>(qTemperature);
    t1 = NewItem<TInputParameter>(qTemperature);
    rho1 = NewItem<TInputParameter>(qDensity);
    rho2 = NewItem<TInputParameter>(qDensity);
    eta1 = NewItem<TInputParameter>(qDynamicViscosity);
    kappa1 = NewItem<TInputParameter>(qNoUnitPositive);
    pc = NewItem<TInputParameter>(qPressureBar);
    tc = NewItem<TInputParameter>(qTemperature);
    DN1 = NewItem<TInputParameter>(qNominalDiameter);
    DN2 = NewItem<TInputParameter>(qNominalDiameter);
    cvr = NewItem<TInputParameter>(qKvCv);
    pr = NewItem<TInputParameter>(qPressureBar);
    dr = NewItem<TInputParameter>(qNominalDiameter);
    aPSE = NewItem<TInputParameter>(qNoUnitPositive);
    bSSE = NewItem<TInputParameter>(qNoUnitPositive);
    xPulp = NewItem<TInputParameter>(qPortion, 16, 0);
    xFG1 = NewItem<TInputParameter>(qPortion);
    fPulp = NewItem<TOutputParameter>(qFixedPortion);
    fPulp->SetDetailLevel(dlHigh);
    fl2 = NewItem<TOverruleParameter>(qFixedPortion);
    Kc = NewItem<TOverruleParameter>(qFixedPortion);
    zy = NewItem<TOverruleParameter>(qFixedPortion);
    xt = NewItem<TOverruleParameter>(qFixedPortion);
    fk = NewItem<TOutputParameter>(qFixedPortion);
    KcStar = NewItem<TOutputParameter>(qFixedPortion);
    FlStar = NewItem<TOutputParameter>(qFixedPortion);
    fd = NewItem<TOverruleParameter>(qFixedPortion);
    h = NewItem<TOutputParameter>(qPortion);
    fp = NewItem<TOutputParameter>(qFixedPortion);
    flp2 = NewItem<TOutputParameter>(qFixedPortion);
    fr = NewItem<TOutputParameter>(qFixedPortion);
    RE = NewItem<TOutputParameter>(qNoUnitPositive);
    KvRed = NewItem<TOutputParameter>(qKvCv);
    KvNC = NewItem<TOutputParameter>(qKvCv);
    QmNC = NewItem<TOutputParameter>(qMassFlowrate);
    P1NC = NewItem<TOutputParameter>(qPressureBar);
    P2NC = NewItem<TOutputParameter>(qPressureBar);
    constexpr Extended cSigmaMax = 1E20L;
    SigmaP = NewItem<TOutputParameter>(qNoUnitPositive, cSigmaMax, 1);
    SigmaId = NewItem<TOutputParameter>(qNoUnitPositive, cSigmaMax, 1);
    SigmaI = NewItem<TOutputParameter>(qNoUnitPositive, cSigmaMax, 1);
    SigmaCh = NewItem<TOutputParameter>(qNoUnitPositive, cSigmaMax, 1);
    SigmaMr = NewItem<TOutputParameter>(qNoUnitPositive, cSigmaMax, 1);
    SigmaV = NewItem<TOutputParameter>(qNoUnitPositive, cSigmaMax, 1);
    Sigma = NewItem<TOutputParameter>(qNoUnitPositive, cSigmaMax, 1);

// The declared name is the member's own spelling, turned into a string by the macro. Renaming a
// member therefore also renames the item for whatever looks it up by name.
#define CV_DECLARE(Item) DeclareItem(QStringLiteral(#Item), Item)
    CV_DECLARE(ValveType); CV_DECLARE(GlobeType); CV_DECLARE(RotaryType); CV_DECLARE(ButterflyType);
    CV_DECLARE(BallValveType); CV_DECLARE(CharacteristicType); CV_DECLARE(Phase); CV_DECLARE(CalculatedPhase);
    CV_DECLARE(PulpeType); CV_DECLARE(SubstanceType); CV_DECLARE(FlowState); CV_DECLARE(FlowType);
    CV_DECLARE(InwardFlow); CV_DECLARE(ViscosityNorm); CV_DECLARE(WhatToCalculate); CV_DECLARE(LowNoiseDesign);
    CV_DECLARE(LineSize); CV_DECLARE(HasSigmaData); CV_DECLARE(PipeClass); CV_DECLARE(ListDN);
    CV_DECLARE(ListDN1); CV_DECLARE(Seat); CV_DECLARE(DNV); CV_DECLARE(DNV1); CV_DECLARE(kvsSuggMin);
    CV_DECLARE(kvsSuggMax); CV_DECLARE(KvKvs); CV_DECLARE(kvs); CV_DECLARE(fl2func); CV_DECLARE(Kcfunc);
    CV_DECLARE(zyfunc); CV_DECLARE(xtfunc); CV_DECLARE(fdfunc); CV_DECLARE(kv); CV_DECLARE(qm); CV_DECLARE(p1);
    CV_DECLARE(p2); CV_DECLARE(dp); CV_DECLARE(dpc); CV_DECLARE(dpXc); CV_DECLARE(dpLimit); CV_DECLARE(x);
    CV_DECLARE(xc); CV_DECLARE(fl2_75); CV_DECLARE(Kc_75); CV_DECLARE(zy_75); CV_DECLARE(xt_75);
    CV_DECLARE(fd_75); CV_DECLARE(fd_75c); CV_DECLARE(f1); CV_DECLARE(f2); CV_DECLARE(g1); CV_DECLARE(g2);
    CV_DECLARE(phi0); CV_DECLARE(pv1); CV_DECLARE(pv2); CV_DECLARE(pl1); CV_DECLARE(tv1); CV_DECLARE(t1);
    CV_DECLARE(rho1); CV_DECLARE(rho2); CV_DECLARE(eta1); CV_DECLARE(kappa1); CV_DECLARE(pc); CV_DECLARE(tc);
    CV_DECLARE(DN1); CV_DECLARE(DN2); CV_DECLARE(cvr); CV_DECLARE(pr); CV_DECLARE(dr); CV_DECLARE(aPSE);
    CV_DECLARE(bSSE); CV_DECLARE(xPulp); CV_DECLARE(xFG1); CV_DECLARE(fPulp); CV_DECLARE(fl2); CV_DECLARE(Kc);
    CV_DECLARE(zy); CV_DECLARE(xt); CV_DECLARE(fk); CV_DECLARE(KcStar); CV_DECLARE(FlStar); CV_DECLARE(fd);
    CV_DECLARE(h); CV_DECLARE(fp); CV_DECLARE(flp2); CV_DECLARE(fr); CV_DECLARE(RE); CV_DECLARE(KvRed);
    CV_DECLARE(KvNC); CV_DECLARE(QmNC); CV_DECLARE(P1NC); CV_DECLARE(P2NC); CV_DECLARE(SigmaP);
    CV_DECLARE(SigmaId); CV_DECLARE(SigmaI); CV_DECLARE(SigmaCh); CV_DECLARE(SigmaMr); CV_DECLARE(SigmaV);
    CV_DECLARE(Sigma);
#undef CV_DECLARE
    // TransferInputs and the steps after it use the engine without a null check, so it must exist
    // before the module calculates for the first time.
    fControlValve = std::make_unique<tControlValve>();
    BuildParameterList();
}

TCMControlValves::~TCMControlValves()
{
    // No calculation while the items go.
    SetActive(false);
    // The engine goes after the module is inactive, since a calculation started later would reach
    // through an empty pointer.
    fControlValve.reset();
}

bool TCMControlValves::GetIsPhaseCM() const
{
    // The cast also covers a missing owner: null stays null, and the answer is then false, as for
    // an owner that is no valve document.
    const auto* document = dynamic_cast<const IControlValveDocument*>(GetOwner());
    return document && document->GetIsPhaseMCM();
}

// Packs valve type and subtype into one number, with the type plus one as the tens and the
// subtype, counted from 1, as the units. Type 2 with subtype 1 gives 31, and type 7 with subtype 2
// gives 82. Subtypes must stay below 10 to keep the codes apart, as type 0 with subtype 11 would
// give 21, the code of type 1 with subtype 1. A result of 0 means no code.
int TCMControlValves::GetValveTypedetails(int ValveType, int Subtype)
{
    if (Subtype < 1)
        return 0;
    switch (ValveType) {
    case 0: case 1: case 2: case 3: case 7: case 8: case 9:
        return (ValveType + 1) * 10 + Subtype;
    default:
        return 0;
    }
}

int TCMControlValves::TrimCode() const
{
    const int type = ValveType->GetSwitchStatus();
    const TCalcListSwitch* subtype = nullptr;
    switch (type) {
    // Four valve types share the globe trim list; their codes still differ because the type
    // supplies the tens.
    case 0: case 7: case 8: case 9: subtype = GlobeType; break;
    case 1: subtype = RotaryType; break;
    case 2: subtype = ButterflyType; break;
    case 3: subtype = BallValveType; break;
    default: break;
    }
    // A type without a subtype list and a list with nothing selected both give 0.
    if (!subtype || subtype->GetSwitchStatus() < 0)
        return 0;
    // Switch statuses count from 0 and subtypes from 1, hence the added one. The first trim of
    // type 0 becomes 11.
    return GetValveTypedetails(type, subtype->GetSwitchStatus() + 1);
}

const IValveDescription* TCMControlValves::SelectedValveDescription() const
{
    // Casting the pointer gives null where the selected description does not offer this interface;
    // casting the reference would throw instead. Check tests the result for null before using it.
    return dynamic_cast<const IValveDescription*>(&ValveType->GetValveDescription());
}

void TCMControlValves::Reset()
{
    // The engine is emptied first, and the calculation then fills it again from the items, whose
    // values are not touched here. On an inactive module the engine stays reset until the next
    // run.
    fControlValve->Reset();
    Calculate();
}

void TCMControlValves::Storno()
{
    // The base class goes first so that its handling cannot override the input state of the three
    // result switches set below.
    TCalcModule::Storno();
    for (TCalcItem* item : TCalcItemList{CalculatedPhase, FlowState, FlowType})
        item->SetInputState(isDataBase);
}

namespace {

// A flag set for a scope and given back its value at the end, also when an exception leaves it.
struct TFlagScope
{
    // The old value is kept and restored, so scopes on the same flag can be nested: an inner one
    // hands back what the outer one had set. The flag is held by reference and must outlive the
    // scope.
    TFlagScope(bool& flag, bool value) : Flag(flag), Old(flag) { Flag = value; }
    ~TFlagScope() { Flag = Old; }
    bool& Flag;
    const bool Old;
};

} // namespace

void TCMControlValves::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    // A new valve size is a new target of the solve, not a step from the old one.
    if (event == ceValueFieldChange && item == DNV)
        fControlValve->ResetCalcTarget();
    // An event counts as the engine's own write-back if it comes during SolveAndWriteBack and
    // concerns one of the four solved quantities. The scope sets the flag to that answer, true or
    // false, so an event from another item nested inside such a write counts as an outside change
    // again and asks for another pass.
    const TFlagScope own(fOwnEdit, fWritingBack && (item == kv || item == qm || item == p1 || item == p2));
    TCalcModule::CalcEvent(event, item);
}

void TCMControlValves::Calculate()
{
    if (!GetActive())
        return;
    // A change that reaches the module while it calculates (its results coming back through the other
    // modules, say a Zy of the valve that follows the new Kv) is calculated once the run is over, so that a
    // run ends with the results of its inputs; the engine's own write-back is no such change.
    if (fCalculating) {
        if (!fOwnEdit)
            fCalculateAgain = true;
        return;
    }
    const TFlagScope calculating(fCalculating, true);
    // The limit counts whole runs, the first included: a limit of 3 would allow the first run and
    // two repeats. It ends the loop when two modules keep changing each other's inputs.
    int pass = 0;
    do {
        // The request is cleared before the run, not after it, so that a change arriving during
        // the run survives to the loop's condition.
        fCalculateAgain = false;
        CalculateBetweenHooks(*this, [this] {
            TransferInputs();
            MarkUtilization();
            {
                // The mark covers the solve alone. With a wider scope, an outside change to kv,
                // qm, p1 or p2 would pass for the engine's own and be lost.
                const TFlagScope writing(fWritingBack, true);
                SolveAndWriteBack();
            }
            WriteResults();
            Check();
            TCalcModule::Calculate();
            CheckFactorRelations();
        });
    } while (fCalculateAgain && ++pass < cMaxCalculationPasses);
}

// Hands the engine everything but kv, qm, p1 and p2, which follow in SolveAndWriteBack because one
// of them is the unknown. t1, tv1 and tc are not passed on either; Check compares them directly.
void TCMControlValves::TransferInputs()
{
    tControlValve& e = *fControlValve;
    const int trim = TrimCode();
    e.SetPhaseCM(GetIsPhaseCM());
    e.SetValveDescription(SelectedValveDescription());
    e.SuppressKvLifting = SuppressKvLifting;

    e.SetLineSize(LineSize->GetChecked());
    e.SetKvS(Calc(kvs));
    e.SetFl2func(fl2func->GetChecked());
    e.SetXtfunc(xtfunc->GetChecked());
    e.SetKcfunc(Kcfunc->GetChecked());
    e.SetZyfunc(zyfunc->GetChecked());
    e.SetFdfunc(fdfunc->GetChecked());
    e.SetFl2_75(Calc(fl2_75));
    e.SetKc_75(Calc(Kc_75));
    e.SetZy_75(Calc(zy_75));
    e.SetXt_75(Calc(xt_75));
    e.SetFd_75(Calc(fd_75));
    e.SetFd_75c(Calc(fd_75c));
    e.SetPhi0(Calc(phi0));
    e.SetPv1(Calc(pv1));
    e.Setpv2(Calc(pv2));
    e.SetPvl1(Calc(pl1));
    e.SetRho1(Calc(rho1));
    e.Setrho2(Calc(rho2));
    e.SetEta1(Calc(eta1));
    e.SetKappa1(Calc(kappa1));
    e.SetPc(Calc(pc));
    e.SetDNV(Calc(DNV));
    e.SetSeat(Calc(Seat));
    e.SetDNV1(Calc(DNV1));
    e.SetDN1(Calc(DN1));
    e.SetDN2(Calc(DN2));
    e.SetXPulp(Calc(xPulp));
    e.SetxFG1(Calc(xFG1));
    // Each number is the count of accepted statuses for that enumeration; a switch outside it
    // leaves the engine with its earlier choice.
    SetChoice<teCvViscosityNorm>(ViscosityNorm, 3, [&](auto v) { e.SetViscosityNorm(v); });
    SetChoice<TEPhase>(Phase, 7, [&](auto v) { e.SetPhase(v); });
    SetChoice<teCalculatedPhase>(CalculatedPhase, 8, [&](auto v) { e.SetCalculatedPhase(v); });
    SetChoice<TEPulpeType>(PulpeType, 3, [&](auto v) { e.SetPulpeType(v); });
    SetChoice<teSubstanceType>(SubstanceType, 6, [&](auto v) { e.SetSubstanceType(v); });
    SetChoice<teCharacteristicType>(CharacteristicType, 9, [&](auto v) { e.SetCharacteristicType(v); });
    SetChoice<teCVCanCalcRest>(WhatToCalculate, 4, [&](auto v) { e.SetCanCalc(v); });
    SetChoice<teLowNoiseDesign>(LowNoiseDesign, 4, [&](auto v) { e.SetLowNoiseDesign(v); });
    e.SetValveType(ValveType->GetSwitchStatus());
    e.SetTrimType(trim);
    SetChoice<teCvInwardFlow>(InwardFlow, 3, [&](auto v) { e.SetInwardFlow(v); });
    // The second argument tells the engine that the factor is fixed by its item. WriteResults
    // tests the same flag and leaves such an item alone, so a fixed factor is not overwritten by a
    // calculated one.
    e.SetFl2(Calc(fl2), fl2->GetDoNotCalculate());
    e.SetKc(Calc(Kc), Kc->GetDoNotCalculate());
    e.SetXT(Calc(xt), xt->GetDoNotCalculate());
    e.SetZy(Calc(zy), zy->GetDoNotCalculate());
    e.SetFd(Calc(fd), fd->GetDoNotCalculate());
    e.Setcvr(Calc(cvr));
    e.Setpr(Calc(pr));
    e.Setdr(Calc(dr));
    e.SetaPSE(Calc(aPSE));
    e.SetbSSE(Calc(bSSE));
}

// Marks which items count for the present phase. The engine's phase is asked and not the switch,
// so TransferInputs must have run. CheckFactorRelations relies on these marks to pass over factors
// that are out of use.
void TCMControlValves::MarkUtilization()
{
    tControlValve& e = *fControlValve;
    const TCalcItemList sigmas{Sigma, SigmaP, SigmaV, SigmaMr, SigmaI, SigmaId, SigmaCh};
    const int phase = e.GetPhase();
    if (phase == phLiquid) {
        MakeUtilized({zy_75, zy, Kc, KcStar, Kc_75, dp, dpc});
        MakeNotUtilized({xt_75, xt, fk, dpXc, xc, kappa1});
        if (e.GetSubstanceType() == stPulpe)
            MakeUtilized({fPulp});
        else
            MakeNotUtilized({fPulp});
        MakeNotUtilized(sigmas);
    } else if (IsTwoPhase(phase)) {
        MakeNotUtilized({fPulp, dpXc, xc, dpc, dp});
        MakeUtilized({Kc, KcStar, Kc_75, zy_75, zy, xt_75, xt});
        MakeUtilized(sigmas);
        // In a two-phase flow the gas factors fk and kappa1 count when the liquid flashes. The
        // state is the one the engine reports before this run's kv, qm, p1 and p2 are handed over.
        if (e.GetFlowState() == fsFlashing)
            MakeUtilized({fk, kappa1});
        else
            MakeNotUtilized({fk, kappa1});
    } else {
        // Whatever is neither liquid nor one of the two mixtures is handled as a gas: the
        // cavitation factors go out of use and the critical pressure ratio comes in.
        MakeNotUtilized({Kc, KcStar, Kc_75, zy_75, zy, fPulp});
        MakeNotUtilized(sigmas);
        MakeUtilized({xt_75, xt, fk, dpXc, xc, kappa1, dp, dpc});
    }
    HasSigmaData->SetChecked(false);
}

// Passes the three given quantities to the engine, then fetches the unknown. The getters come
// after the setters so that the result rests on this run's values.
void TCMControlValves::SolveAndWriteBack()
{
    tControlValve& e = *fControlValve;
    const int solved = e.CanCalc();
    // The array is indexed by the engine's choice of unknown, so its order has to match ccKv,
    // ccQm, ccP1 and ccP2. Swapping two entries would mark and skip the wrong item.
    TInOutParameter* const four[] = {kv, qm, p1, p2};
    for (int i = 0; i < 4; ++i)
        four[i]->SetImportant(i == solved);
    for (int i = 0; i < 4; ++i) {
        // The unknown is not handed over, as its item still shows the previous result and would
        // look like a given value.
        if (i == solved)
            continue;
        const Extended v = Calc(four[i]);
        switch (i) {
        case ccKv: e.SetKv(v); break;
        case ccQm: e.SetQm(v); break;
        case ccP1: e.SetP1(v); break;
        default: e.SetP2(v); break;
        }
        // An item that was the unknown before and is now given loses its mark as a calculated
        // value.
        four[i]->IsNotLongerCalculated();
    }
    // When p1 is the unknown, the engine receives the value its item holds; for the other unknowns
    // NA takes the place of a value left from an earlier run.
    e.SetWorkedBackP1(solved == ccP1 ? Calc(p1) : NA);
    switch (solved) {
    case ccKv: kv->AssignValue(e.GetKv()); break;
    case ccQm: qm->AssignValue(e.GetQm()); break;
    case ccP2:
        p2->AssignValue(e.GetP2());
        // A Kv the engine raised to reach the flow is the valve's new Kv.
        if (!SuppressKvLifting)
            kv->SetValue(e.GetKv());
        break;
    default: break;
    }
}

// Copies the engine's results into the items. It follows the solve, and Check follows it, because
// the messages are decided from item values such as fp, KvRed and the flow state.
void TCMControlValves::WriteResults()
{
    tControlValve& e = *fControlValve;
    P2NC->AssignValue(e.GetP2nc());
    kvsSuggMin->AssignValue(e.GetkvsSuggMin());
    kvsSuggMax->AssignValue(e.GetkvsSuggMax());
    KvKvs->AssignValue(e.GetKvKvs());
    fp->AssignValue(e.Getfp());
    fr->AssignValue(e.Getfr());
    fPulp->AssignValue(e.GetfPulpQm());
    RE->AssignValue(e.GetRe());
    KvRed->SetIsUsed(true);
    KvRed->AssignValue(e.GetEKvRed());
    // Here and for the next four factors, a value fixed in the item stays as it is; otherwise the
    // factor the engine worked with is shown.
    if (!fd->GetDoNotCalculate())
        fd->AssignValue(e.GetFd());
    if (!fl2->GetDoNotCalculate())
        fl2->AssignValue(e.GetFl2());
    if (!Kc->GetDoNotCalculate())
        Kc->AssignValue(e.GetKc());
    if (!zy->GetDoNotCalculate())
        zy->AssignValue(e.GetZy());
    if (!xt->GetDoNotCalculate())
        xt->AssignValue(e.GetXT());
    flp2->AssignValue(e.GetFlp2());
    fk->AssignValue(e.Getfk());
    KcStar->AssignValue(e.GetKcStar());
    FlStar->AssignValue(e.GetFlStar());
    h->SetIsUsed(true);
    h->AssignValue(e.GetH());
    // The field shows the pressure difference p1 - p2 for every phase; for a compressible fluid the engine sizes
    // on its effective difference Y^2 x p1, which no field shows.
    dp->AssignValue(e.GetPhase() == phLiquid ? e.GetDp() : PlainPressureDifference(e.GetP1(), e.GetP2()));
    dpc->AssignValue(e.GetDpc());
    for (TOutputParameter* item : {dpXc, dpLimit, x, xc})
        item->SetIsUsed(true);
    dpXc->AssignValue(e.GetDpXc());
    dpLimit->AssignValue(e.GetDpLimit());
    x->AssignValue(e.GetX());
    xc->AssignValue(e.GetXc());
    SigmaP->AssignValue(e.GetSigmaP());
    SigmaId->AssignValue(e.GetSigmaId());
    SigmaI->AssignValue(e.GetSigmaI());
    SigmaCh->AssignValue(e.GetSigmaCh());
    SigmaMr->AssignValue(e.GetSigmaMr());
    SigmaV->AssignValue(e.GetSigmaV());
    Sigma->AssignValue(e.GetSigma());
    // For the two mixtures both switches keep the status they have. The messages further down read
    // these switches and not the engine.
    if (!IsTwoPhase(e.GetPhase())) {
        FlowState->SetSwitchStatus(e.GetFlowState());
        FlowType->SetSwitchStatus(e.GetFlowType());
    }
}

// Turns the finished results into messages on the items concerned. It changes no engine input;
// apart from the messages it sets the detail level of pc.
void TCMControlValves::Check()
{
    tControlValve& e = *fControlValve;
    const int solved = e.CanCalc();
    const int phase = e.GetPhase();
    const bool liquid = phase == phLiquid;
    // R is the item of the unknown, with kv as the fallback, so that a warning about the result
    // appears where the result is shown.
    TCalcItem* const R = solved == ccQm ? static_cast<TCalcItem*>(qm)
                         : solved == ccP1 ? static_cast<TCalcItem*>(p1)
                         : solved == ccP2 ? static_cast<TCalcItem*>(p2)
                                          : static_cast<TCalcItem*>(kv);
    // D is the size item to blame: DNV if the user typed the size, the list of sizes otherwise.
    TCalcItem* const D = DNV->GetInputState() == isUser ? static_cast<TCalcItem*>(DNV) : ListDN;

    // All givens are there and still no outlet pressure came out, so the messages go to the three
    // givens and not to p2.
    if (solved == ccP2 && Calc(p2) == NA && Avail(kv) && Avail(qm) && Avail(p1) && Avail(rho1)) {
        CreateMessage(902, {kv});
        CreateMessage(901, {qm});
        CreateMessage(902, {p1});
    }
    CheckParameters({kv, qm, p1, p2, dp, rho1, dpc, x, eta1});
    if (Calc(eta1) == NA) {
        CreateMessage(966, {eta1});
        CreateMessage(966, {fr});
    }
    if (Avail(kv) && Avail(qm) && Avail(p1) && Avail(p2)) {
        CheckParameters({h, kvs, DNV});
        if (IsAvail(Seat->GetValue())) {
            CheckParameters({Seat});
            // A seat wider than the body beyond the usual margin is a typing error more likely than a valve.
            for (TModifyParameter* body : {DNV, DNV1})
                if (Avail(Seat) && Avail(body) && Seat->GetValue() > 1.2L * body->GetValue())
                    CreateMessage(904, {Seat, Seat, body});
        }
        // A gas less than 10 degrees above tv1 gets a message: with tv1 at 180, a t1 of 185 is
        // reported and 190 is not. A t1 below tv1 is reported too.
        if (!liquid && Avail(t1) && Avail(tv1) && t1->GetValue() - tv1->GetValue() < 10 && !GetIsPhaseCM())
            CreateMessage(965, {t1});
    }
    if (!fl2func->GetChecked())
        CheckParameters({fl2_75});
    if (!Kcfunc->GetChecked())
        CheckParameters({Kc_75});
    if (liquid || IsTwoPhase(phase)) {
        if (!zyfunc->GetChecked())
            CheckParameters({zy_75});
        if (CalculatedPhase->GetSwitchStatus() != cpZweiPhasig)
            CheckParameters({pv1});
        if (e.GetSubstanceType() == stPulpe)
            CheckParameters({xPulp});
        // The critical pressure counts only where the vapour pressure is a sizeable part of the inlet's.
        if (Avail(p1) && Avail(pv1) && pv1->GetValue() >= p1->GetValue() / 3) {
            // With p1 at 9, a pv1 of 3 is enough to have pc checked, and 2.9 is not. A missing p1
            // or pv1 leads to the other branch.
            CheckParameters({pc});
            pc->SetDetailLevel(dlLow);
        } else
            pc->SetDetailLevel(dlHigh);
    } else {
        // A gas's row stands as any gas's, not as the last liquid state before it left it.
        pc->SetDetailLevel(dlLow);
    }
    if (phase == phMixPhaseV && IsAvail(t1->GetValue()) && IsAvail(tc->GetValue()) && t1->GetValue() > tc->GetValue())
        CreateMessage(132, {t1});
    if (!liquid) {
        if (!xtfunc->GetChecked())
            CheckParameters({xt_75});
        CheckParameters({dpXc, xc, kappa1});
    }
    // Equal pressures are reported as well, since they leave no drop to drive a flow. Both items
    // get the message, each as the first entry of its own list.
    if (Normal(p1) && Normal(p2) && p1->GetValue() <= p2->GetValue()) {
        CreateMessage(903, {p1, p1, p2});
        CreateMessage(903, {p2, p1, p2});
    }
    // The limit grows with the square of the size: a DNV of 50 allows kv values below 625. If kv
    // is the result, the flow is named as the cause and not kv itself.
    if (Normal(kv) && Normal(DNV) && kv->GetValue() >= 0.25L * DNV->GetValue() * DNV->GetValue()) {
        if (solved == ccKv) {
            CreateMessage(905, {qm, qm, D});
            CreateMessage(905, {D, qm, D});
        } else {
            CreateMessage(905, {D, kv, D});
            CreateMessage(905, {kv, kv, D});
        }
    }
    if (IsAvail(fp->GetValue()))
        CheckParameters({fp});
    // The valve's kv reduced by the pipe factor is compared with KvRed: a kv of 100 and an fp of
    // 0.95 give 95, so a KvRed of 95 or less raises these messages. The comparison with kvs is
    // made if this one does not hold, which keeps the two groups of messages apart.
    if (Avail(kv) && IsAvail(KvRed->GetValue()) && IsAvail(fp->GetValue()) &&
        kv->GetValue() * fp->GetValue() >= KvRed->GetValue()) {
        CreateMessage(907, {kv, kv, KvRed, fp, qm});
        CreateMessage(907, {qm, kv, KvRed, fp, qm});
        CreateMessage(908, {D, qm});
        CreateMessage(909, {DN1, qm});
        CreateMessage(909, {DN2, qm});
    } else if (Normal(kv) && Normal(kvs) && kv->GetValue() > kvs->GetValue()) {
        CreateMessage(935, {kvs, kvs, kv});
        CreateMessage(935, {kv, kvs, kv});
    }
    // A pipe more than ten times as wide as the valve is reported on both items: for a DNV of 25,
    // a pipe of 300 is and one of 250 is not.
    for (TInputParameter* pipe : {DN1, DN2})
        if (Avail(DNV) && Avail(pipe) && 10 * DNV->GetValue() < pipe->GetValue()) {
            CreateMessage(905, {pipe, pipe, D});
            CreateMessage(905, {D, pipe, D});
        }
    // A pipe influence of up to one percent passes without a message.
    if (Normal(fp) && fp->GetValue() < 0.99L) {
        CreateMessage(910, {R, D, DN1, DN2, fp});
        CreateMessage(910, {D, DN1, DN2, fp});
        CreateMessage(910, {fp, DN1, DN2});
    }
    const int flowType = FlowType->GetSwitchStatus();
    if (flowType >= ftTransient && flowType <= ftMechDamage) {
        // The table is indexed by the distance from ftTransient, which itself gives 913. The
        // condition above admits the range up to ftMechDamage, so an enumerator added in between
        // needs an entry here at the matching place.
        static constexpr int cFlowTypeMessages[] = {913, 914, 911, 912};
        const int n = cFlowTypeMessages[flowType - ftTransient];
        CreateMessage(n, {R});
        if (flowType == ftMechDamage)
            CreateMessage(n, {FlowType});
        else
            CreateMessage(n, {eta1, FlowType});
    }
    const IValveDescription* description = SelectedValveDescription();
    const bool valveFound = description && description->ValveFound();
    // The comparison takes in the enumerators from ctMeasuredValues onwards, and the next one
    // those from lnUserDefined onwards. These choices need the data of a valve that was found, so
    // the order of both enumerations matters.
    if (CharacteristicType->GetSwitchStatus() >= ctMeasuredValues && !valveFound)
        CreateMessage(915, {CharacteristicType});
    if (LowNoiseDesign->GetSwitchStatus() >= lnUserDefined && !valveFound)
        CreateMessage(915, {LowNoiseDesign});
    CheckFlowState(R);
    if (liquid)
        CheckSigmas(R);
}

// Chooses one message number and its list of items for the flow state shown in the switch. A
// status without a case, such as no selection, ends without a message.
void TCMControlValves::CheckFlowState(TCalcItem* R)
{
    TCalcItemList involved;
    int number = 0;
    switch (FlowState->GetSwitchStatus()) {
    // A normal state gets a message as well, with dpLimit listed for a liquid and dpc for the
    // other phases.
    case fsNormal:
        if (fControlValve->GetPhase() == phLiquid) {
            number = 973;
            involved = {p1, FlowState, dp, zy, pv1, dpLimit};
        } else {
            number = 976;
            involved = {p1, FlowState, dp, p2, pv1, dpc};
        }
        break;
    case fsPartialCavitation:
        number = 920;
        involved = {p1, FlowState, dp, zy, pv1, dpLimit};
        break;
    case fsStrongCavitation:
    case fsMaxCavSigmaMr:
        number = 919;
        involved = {p1, FlowState, dp, fl2, pv1, dpLimit};
        break;
    case fsMaximumCavitation:
        number = 918;
        involved = {p1, FlowState, dp, dpc};
        break;
    case fsFlashing:
        number = 917;
        involved = {p1, FlowState, dp, pv1, dpLimit};
        break;
    case fsChokedFlow:
        number = 916;
        involved = {p1, FlowState, p2, xt, p1, dpLimit, kappa1, dp, dpc};
        break;
    case fsMechDamage:
        number = 964;
        involved = {p1, FlowState, dp, Kc, pv1, dpLimit};
        break;
    default:
        return;
    }
    // The same message goes to the flow state and to the solved quantity. The owner stands first
    // and the chosen list follows: with qm solved, the second list starts with qm, p1, FlowState.
    for (TCalcItem* owner : {static_cast<TCalcItem*>(FlowState), R}) {
        TCalcItemList items{owner};
        items.insert(items.end(), involved.begin(), involved.end());
        CreateMessage(number, items);
    }
}

// Compares the operating Sigma with two limits for liquids. A pair with a missing value is passed
// over.
void TCMControlValves::CheckSigmas(TCalcItem* R)
{
    const int state = FlowState->GetSwitchStatus();
    if (Avail(Sigma) && Avail(SigmaP)) {
        // A Sigma of 1.5 against a SigmaP of 2 falls below the limit and is reported on four
        // items; equal values count as reaching it.
        if (Sigma->GetValue() < SigmaP->GetValue()) {
            for (TCalcItem* owner : {static_cast<TCalcItem*>(FlowState), R, static_cast<TCalcItem*>(SigmaP),
                                     static_cast<TCalcItem*>(Sigma)})
                CreateMessage(971, {owner, Sigma, SigmaP, dp, dpLimit, FlowState});
        } else {
            // The flow state and the result get this message if the state lies beyond fsNormal in
            // the enumeration's order; Sigma gets it either way.
            if (state > fsNormal) {
                CreateMessage(974, {FlowState, SigmaP});
                CreateMessage(974, {R, SigmaP});
            }
            CreateMessage(974, {Sigma, SigmaP});
        }
    }
    if (Avail(Sigma) && Avail(SigmaId)) {
        // Being below SigmaId is not enough for message 975: the flow state must be fsMechDamage
        // too. In the remaining cases Sigma gets message 974.
        if (Sigma->GetValue() < SigmaId->GetValue() && state == fsMechDamage) {
            CreateMessage(975, {SigmaId, Sigma, SigmaId, dp, dpLimit, FlowState});
            CreateMessage(975, {Sigma, Sigma, SigmaId, dp, dpLimit, FlowState});
        } else
            CreateMessage(974, {Sigma, SigmaId});
    }
}

void TCMControlValves::CheckFactorRelations()
{
    // Physically FL2 >= Kc >= xFz; a factor below the one it bounds was mistyped or mis-looked-up.
    struct tPair
    {
        TOverruleParameter* lower;
        TOverruleParameter* upper;
        TModifyParameter* lower75;
        TModifyParameter* upper75;
        TCalcSwitch* lowerFunc;
        TCalcSwitch* upperFunc;
    };
    // Each row holds the two factors, their _75 values and the switches that replace those values
    // by a function. The factor expected to be the larger one stands first.
    const tPair pairs[] = {{fl2, zy, fl2_75, zy_75, fl2func, zyfunc},
                           {fl2, Kc, fl2_75, Kc_75, fl2func, Kcfunc},
                           {Kc, zy, Kc_75, zy_75, Kcfunc, zyfunc}};
    // An fl2 of 0.7 with a zy of 0.8 breaks the order and puts the message on both factors and
    // both _75 values. Each row contains Kc or zy, which MarkUtilization takes out of use for a
    // gas, so the rows are passed over while that mark stands.
    for (const tPair& p : pairs)
        if (Avail(kvs) && Avail(p.upper) && Avail(p.lower) && p.lower->GetUtilized() && p.upper->GetUtilized() &&
            p.lower->GetValue() < p.upper->GetValue())
            for (TCalcItem* owner : TCalcItemList{p.lower75, p.upper75, p.lower, p.upper})
                CreateMessage(903, {owner, p.lower, p.upper});
    // The _75 values are compared separately, and a row is skipped when either factor comes from a
    // function, because its _75 value is then not the one to judge.
    for (const tPair& p : pairs)
        if (Avail(p.upper75) && Avail(p.lower75) && p.lower75->GetUtilized() && p.upper75->GetUtilized() &&
            !p.lowerFunc->GetChecked() && !p.upperFunc->GetChecked() && p.lower75->GetValue() < p.upper75->GetValue())
            for (TCalcItem* owner : TCalcItemList{p.lower75, p.upper75})
                CreateMessage(903, {owner, p.lower75, p.upper75});
}
