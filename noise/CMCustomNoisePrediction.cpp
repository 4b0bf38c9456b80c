/*
 * Holds the input and result items of a noise calculation, hands the inputs to a tVDMA79 engine,
 * takes its results back and judges whether the flow speeds could damage the valve. The
 * constructor creates and declares the items, which are the state that the other methods share.
 * WriteEngineInputs fills the engine and AssignEngineResults reads it, so the engine has to
 * calculate between the two. Calculate then works on the item values: it picks speed limits by
 * phase and flow state, sets the damage flag and decides which level corrections are in use.
 */
#include "noise/CMCustomNoisePrediction.h"

#include "databases/valves/ValveDescription.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "noise/VDMA79.h"

MX_DEFINE_CREATABLE_CLASS(TCMCustomNoisePrediction, "TCMCustomNoisePrediction", TCalcModule)

namespace
{
// Used where the item for the limit is empty.
constexpr Extended cDefaultUMaxNoCav = 8;   // m/s
constexpr Extended cDefaultUMaxPartCav = 5; // m/s
constexpr Extended cDefaultUMaxCav = 3;     // m/s
// The flashing limit that the valve data hold when nobody gave one; the outlet speed of sound counts then.
constexpr Extended cDefaultUMaxFlashing = 60; // m/s
// An index into the captions of CalculatedPhase, compared in GetMaxU. If the order of those
// captions changes, this number has to change with it.
constexpr int cCalculatedTwoPhase = 7;

// Adds the captions in array order, so a switch's index is the position in its caption array.
// WriteEngineInputs casts such indexes to the engine's enumerations, so captions and enumerators
// must stay in the same order.
template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}

// A switch index as the engine's enumeration; no selection gives Fallback.
template <class E> E EnumOf(int Index, int Count, E Fallback)
{
    // Valid indexes run from 0 to Count - 1. With a Count of 3, an index of 2 is cast, while -1
    // and 3 give Fallback.
    return Index >= 0 && Index < Count ? static_cast<E>(Index) : Fallback;
}

// Only an unavailable value is replaced; a given 0 stays 0.
Extended ValueOr(Extended Value, Extended Fallback)
{
    return IsAvail(Value) ? Value : Fallback;
}
} // namespace

// Works in three stages: create the items, declare each under its name, then build the parameter
// list. A new item needs a line in both of the first two stages, before BuildParameterList.
TCMCustomNoisePrediction::TCMCustomNoisePrediction(TObject* owner) : TCalcModule(owner)
{
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    CalculatedPhase = NewItem<TCalcListSwitch>();
    FillSwitch(CalculatedPhase, cPhaseOfASubstanceEightCaptions);
    NoiseNormLiquid = NewItem<TCalcListSwitch>();
    FillSwitch(NoiseNormLiquid, cNoiseStandardLiquidsCaptions);
    NoiseNormGas = NewItem<TCalcListSwitch>();
    FillSwitch(NoiseNormGas, cNoiseStandardGasesCaptions);
    PipeClass = NewItem<TDataMultiSwitch>();
    ValveType = NewItem<TDNVDataListSwitch>();
    SubstanceType = NewItem<TCalcListSwitch>();
    FillSwitch(SubstanceType, cPropertyCalculationMethodCaptions);
    GasMedium = NewItem<TCalcListSwitch>();
    FillSwitch(GasMedium, cGasFlowBasisCaptions);
    LowNoiseDesign = NewItem<TCalcListSwitch>();
    FillSwitch(LowNoiseDesign, cSilencerCaptions);
    LowNoise = NewItem<TDataMultiSwitch>();
    UseMaCorrection = NewItem<TCalcSwitch>();
    ResistorType = NewItem<TCalcListSwitch>();
    FillSwitch(ResistorType, cNoiseSourceCaptions);
    UseResistors = NewItem<TCalcSwitch>();
    FlowState = NewItem<TCalcListSwitch>();
    FillSwitch(FlowState, cCavitationStateCaptions);
    // The flow state is marked as a database value and closed to modification. Storno has to set
    // the input state again.
    FlowState->SetInputState(isDataBase);
    FlowState->SetCanBeModified(false);
    MechDamage = NewItem<TCalcSwitch>();

    x = NewItem<TInputParameter>(qFixedPortion);
    x->SetIsUsed(true);
    qm = NewItem<TInputParameter>(qMassFlowrate);
    kv = NewItem<TInputParameter>(qKvCv);
    kvs = NewItem<TInputParameter>(qKvCv);
    p1 = NewItem<TInputParameter>(qPressureBar);
    p2 = NewItem<TInputParameter>(qPressureBar);
    t1 = NewItem<TInputParameter>(qTemperature);
    xPulp = NewItem<TInputParameter>(qPortion);
    // Keeps the entered value within 0 to 16, in the base unit of the quantity.
    xPulp->SetLowerBound(0);
    xPulp->SetUpperBound(16);
    DiP = NewItem<TInputParameter>(qNominalDiameter);
    DiP1 = NewItem<TInputParameter>(qNominalDiameter);
    rho2v = NewItem<TInputParameter>(qDensity);
    rho2r = NewItem<TInputParameter>(qDensity);
    rho1 = NewItem<TInputParameter>(qDensity);
    pv1 = NewItem<TInputParameter>(qPressureBar);
    pv2 = NewItem<TInputParameter>(qPressureBar);
    pl1 = NewItem<TInputParameter>(qPressureBar);
    rhoN = NewItem<TInputParameter>(qDensity);
    kappa1 = NewItem<TInputParameter>(qNoUnitPositive);
    dLaCo = NewItem<TInputParameter>(qUnweightSoundPress);
    LaRes = NewItem<TInputParameter>(qWeightSoundPress);
    zy = NewItem<TInputParameter>(qFixedPortion);
    fl2 = NewItem<TInputParameter>(qFixedPortion);
    ValveDN = NewItem<TInputParameter>(qNominalDiameter);
    ValveDN1 = NewItem<TInputParameter>(qNominalDiameter);
    SugMa = NewItem<TInputParameter>(qNoUnitPositive);
    Cf2 = NewItem<TInputParameter>(qVelocity);
    uMaxNoCav = NewItem<TInputParameter>(qVelocity);
    uMaxCav = NewItem<TInputParameter>(qVelocity);
    uMaxPartCav = NewItem<TInputParameter>(qVelocity);
    uMaxFlashing = NewItem<TInputParameter>(qVelocity);

    u = NewItem<TOutputParameter>(qVelocity);
    u2 = NewItem<TOutputParameter>(qVelocity);
    uDiP1 = NewItem<TOutputParameter>(qVelocity);
    uDiP2 = NewItem<TOutputParameter>(qVelocity);
    PVer = NewItem<TOutputParameter>(qPower);
    La1 = NewItem<TOutputParameter>(qUnweightSoundPress);
    la2 = NewItem<TOutputParameter>(qUnweightSoundPress);
    MaDN = NewItem<TOutputParameter>(qNoUnitPositive);
    LpAa = NewItem<TOutputParameter>(qWeightSoundPress);
    LpAa->SetImportant(true);
    LaTot = NewItem<TOutputParameter>(qWeightSoundPress);
    DLaMa = NewItem<TOutputParameter>(qUnweightSoundPress);
    DLaLN = NewItem<TOutputParameter>(qUnweightSoundPress);
    dLaRed = NewItem<TOutputParameter>(qUnweightSoundPress);
    dLaRes = NewItem<TOutputParameter>(qUnweightSoundPress);
    dLaPulp = NewItem<TOutputParameter>(qUnweightSoundPress);
    DNSug10 = NewItem<TOutputParameter>(qNominalDiameter);
    DNSug07 = NewItem<TOutputParameter>(qNominalDiameter);
    DNSug03 = NewItem<TOutputParameter>(qNominalDiameter);
    DNSugX = NewItem<TOutputParameter>(qNominalDiameter);
    DNSug100 = NewItem<TOutputParameter>(qNominalDiameter);
    u1Max = NewItem<TOutputParameter>(qVelocity);
    u2Max = NewItem<TOutputParameter>(qVelocity);
    // Marks these results as used from the start. u1Max and u2Max get the same mark in Calculate.
    for (TCalcItem* item : TCalcItemList{La1, la2, MaDN, LpAa, LaTot, DLaMa, DLaLN, dLaRed, dLaRes, dLaPulp})
        item->SetIsUsed(true);

    // The declared names repeat the member names exactly, upper and lower case included. Some
    // differ very little: LaRes is an input, dLaRes a result.
    DeclareItem(QStringLiteral("Phase"), Phase);
    DeclareItem(QStringLiteral("CalculatedPhase"), CalculatedPhase);
    DeclareItem(QStringLiteral("NoiseNormLiquid"), NoiseNormLiquid);
    DeclareItem(QStringLiteral("NoiseNormGas"), NoiseNormGas);
    DeclareItem(QStringLiteral("PipeClass"), PipeClass);
    DeclareItem(QStringLiteral("ValveType"), ValveType);
    DeclareItem(QStringLiteral("SubstanceType"), SubstanceType);
    DeclareItem(QStringLiteral("GasMedium"), GasMedium);
    DeclareItem(QStringLiteral("LowNoiseDesign"), LowNoiseDesign);
    DeclareItem(QStringLiteral("LowNoise"), LowNoise);
    DeclareItem(QStringLiteral("UseMaCorrection"), UseMaCorrection);
    DeclareItem(QStringLiteral("ResistorType"), ResistorType);
    DeclareItem(QStringLiteral("UseResistors"), UseResistors);
    DeclareItem(QStringLiteral("FlowState"), FlowState);
    DeclareItem(QStringLiteral("MechDamage"), MechDamage);
    DeclareItem(QStringLiteral("x"), x);
    DeclareItem(QStringLiteral("qm"), qm);
    DeclareItem(QStringLiteral("kv"), kv);
    DeclareItem(QStringLiteral("kvs"), kvs);
    DeclareItem(QStringLiteral("p1"), p1);
    DeclareItem(QStringLiteral("p2"), p2);
    DeclareItem(QStringLiteral("t1"), t1);
    DeclareItem(QStringLiteral("xPulp"), xPulp);
    DeclareItem(QStringLiteral("DiP"), DiP);
    DeclareItem(QStringLiteral("DiP1"), DiP1);
    DeclareItem(QStringLiteral("rho2v"), rho2v);
    DeclareItem(QStringLiteral("rho2r"), rho2r);
    DeclareItem(QStringLiteral("rho1"), rho1);
    DeclareItem(QStringLiteral("pv1"), pv1);
    DeclareItem(QStringLiteral("pv2"), pv2);
    DeclareItem(QStringLiteral("pl1"), pl1);
    DeclareItem(QStringLiteral("rhoN"), rhoN);
    DeclareItem(QStringLiteral("kappa1"), kappa1);
    DeclareItem(QStringLiteral("dLaCo"), dLaCo);
    DeclareItem(QStringLiteral("LaRes"), LaRes);
    DeclareItem(QStringLiteral("zy"), zy);
    DeclareItem(QStringLiteral("fl2"), fl2);
    DeclareItem(QStringLiteral("ValveDN"), ValveDN);
    DeclareItem(QStringLiteral("ValveDN1"), ValveDN1);
    DeclareItem(QStringLiteral("SugMa"), SugMa);
    DeclareItem(QStringLiteral("Cf2"), Cf2);
    DeclareItem(QStringLiteral("uMaxNoCav"), uMaxNoCav);
    DeclareItem(QStringLiteral("uMaxCav"), uMaxCav);
    DeclareItem(QStringLiteral("uMaxPartCav"), uMaxPartCav);
    DeclareItem(QStringLiteral("uMaxFlashing"), uMaxFlashing);
    DeclareItem(QStringLiteral("u"), u);
    DeclareItem(QStringLiteral("u2"), u2);
    DeclareItem(QStringLiteral("uDiP1"), uDiP1);
    DeclareItem(QStringLiteral("uDiP2"), uDiP2);
    DeclareItem(QStringLiteral("PVer"), PVer);
    DeclareItem(QStringLiteral("La1"), La1);
    DeclareItem(QStringLiteral("la2"), la2);
    DeclareItem(QStringLiteral("MaDN"), MaDN);
    DeclareItem(QStringLiteral("LpAa"), LpAa);
    DeclareItem(QStringLiteral("LaTot"), LaTot);
    DeclareItem(QStringLiteral("DLaMa"), DLaMa);
    DeclareItem(QStringLiteral("DLaLN"), DLaLN);
    DeclareItem(QStringLiteral("dLaRed"), dLaRed);
    DeclareItem(QStringLiteral("dLaRes"), dLaRes);
    DeclareItem(QStringLiteral("dLaPulp"), dLaPulp);
    DeclareItem(QStringLiteral("DNSug10"), DNSug10);
    DeclareItem(QStringLiteral("DNSug07"), DNSug07);
    DeclareItem(QStringLiteral("DNSug03"), DNSug03);
    DeclareItem(QStringLiteral("DNSugX"), DNSugX);
    DeclareItem(QStringLiteral("DNSug100"), DNSug100);
    DeclareItem(QStringLiteral("u1Max"), u1Max);
    DeclareItem(QStringLiteral("u2Max"), u2Max);
    BuildParameterList();

    // Apart from the input Cf2, these are results. MechDamage isn't among them, since Calculate
    // shows or hides it on each run.
    HideIfMinus({PVer, La1, la2, DLaMa, DLaLN, dLaRed, dLaPulp, dLaRes, uDiP1, uDiP2, DNSug10, DNSug07, DNSug03,
                 DNSugX, DNSug100, Cf2});
}

TCMCustomNoisePrediction::~TCMCustomNoisePrediction()
{
    // No calculation while the items go.
    SetActive(false);
}

// The base class goes first, so that the database state set afterwards is the one that remains for
// FlowState.
void TCMCustomNoisePrediction::Storno()
{
    TCalcModule::Storno();
    FlowState->SetInputState(isDataBase);
}

// Gives the highest allowed speed at a position, or NA when there is no limit. Calculate asks with
// 1 for the inlet and 2 for the outlet. The position makes a difference only in flow state 5.
Extended TCMCustomNoisePrediction::GetMaxU(int Position, int PhaseIndex, int CalculatedPhaseIndex,
                                           int FlowStateIndex, Extended UMaxNoCav, Extended UMaxPartCav,
                                           Extended UMaxCav, Extended UMaxFlashing, Extended CF2)
{
    // A limit of exactly 60 counts as not given. Then the speed of sound is taken, rounded to two
    // significant digits, and 60 remains only if that is missing too. For example, a limit of 45
    // gives 45, whatever CF2 is; a limit of 60 with a CF2 of 143.2 gives 140.
    Extended flashing = cDefaultUMaxFlashing;
    if (IsAvail(UMaxFlashing) && UMaxFlashing != cDefaultUMaxFlashing)
        flashing = UMaxFlashing;
    else if (IsAvail(CF2))
        flashing = RoundSignificant(CF2, 2);
    switch (PhaseIndex) {
    case phLiquid:
        // A liquid whose calculated phase is two-phase, or isn't selected, gets the flashing
        // limit; its flow state is not looked at.
        if (CalculatedPhaseIndex == cCalculatedTwoPhase || CalculatedPhaseIndex < 0)
            return flashing;
        // The numbers are positions in the captions of FlowState. With empty limit items, states 0
        // and 1 allow 8 m/s, 2 and 8 allow 5, and 3, 4, 7 and 9 allow 3.
        switch (FlowStateIndex) {
        case 0:
        case 1:
            return ValueOr(UMaxNoCav, cDefaultUMaxNoCav);
        case 2:
        case 8:
            return ValueOr(UMaxPartCav, cDefaultUMaxPartCav);
        case 3:
        case 4:
        case 7:
        case 9:
            return ValueOr(UMaxCav, cDefaultUMaxCav);
        case 5:
            // The one state with two limits: the inlet is held to the partial cavitation limit,
            // the outlet to the flashing limit.
            return Position == 1 ? ValueOr(UMaxPartCav, cDefaultUMaxPartCav) : flashing;
        default:
            // No selection, index 6 and anything above 9 have no limit, so Calculate reports no
            // damage from speed for them.
            return NA;
        }
    case phMixPhaseV:
    case phMixPhaseG:
        return flashing;
    default:
        return NA;
    }
}

// Names the phases judged by speed limits. For the others Calculate looks at MaDN instead.
bool TCMCustomNoisePrediction::IsLiquidOrTwoPhase() const
{
    const int phase = Phase->GetSwitchStatus();
    return phase == phLiquid || phase == phMixPhaseV || phase == phMixPhaseG;
}

// Reads u, u2 and MaDN as they stand after the base call. Results that AssignEngineResults brings
// in have to be there by then, or the damage flag belongs to the older values.
void TCMCustomNoisePrediction::Calculate()
{
    TCalcModule::Calculate();
    // Both limits start as NA and are assigned below in any case, so a change from liquid to gas
    // clears the limits of the earlier run.
    Extended l1 = NA;
    Extended l2 = NA;
    bool damage = false;
    if (IsLiquidOrTwoPhase()) {
        const auto limit = [this](int position) {
            return GetMaxU(position, Phase->GetSwitchStatus(), CalculatedPhase->GetSwitchStatus(),
                           FlowState->GetSwitchStatus(), uMaxNoCav->GetCalcValue(), uMaxPartCav->GetCalcValue(),
                           uMaxCav->GetCalcValue(), uMaxFlashing->GetCalcValue(), Cf2->GetCalcValue());
        };
        l1 = limit(1);
        l2 = limit(2);
        const Extended vIn = u->GetCalcValue();
        const Extended vOut = u2->GetCalcValue();
        // Reaching the limit already counts, and one side is enough. With a limit of 5 on both
        // sides, an inlet speed of 5 and an outlet speed of 4 set the flag. A missing speed or
        // limit never sets it.
        damage = (AreAvail(vIn, l1) && vIn >= l1) || (AreAvail(vOut, l2) && vOut >= l2);
    } else {
        const Extended ma = MaDN->GetCalcValue();
        // Without a speed limit, a MaDN of 1 or more counts as damage; a missing value doesn't.
        damage = IsAvail(ma) && ma >= 1;
    }
    MechDamage->SetChecked(damage);
    // Both branches are needed: the hiding takes back what an earlier run with damage has shown.
    if (damage)
        ShowIfMinus({MechDamage});
    else
        HideIfMinus({MechDamage});
    u1Max->SetIsUsed(true);
    u2Max->SetIsUsed(true);
    u1Max->AssignValue(l1);
    u2Max->AssignValue(l2);
    // Asks for the liquid phase alone, not for IsLiquidOrTwoPhase: two-phase flow shares the speed
    // limits but uses neither of these corrections. Each path sets both items, so nothing is left
    // over from an earlier phase.
    if (Phase->GetSwitchStatus() == phLiquid) {
        if (SubstanceType->GetSwitchStatus() == stPulpe)
            MakeUtilized({dLaPulp});
        else
            MakeNotUtilized({dLaPulp});
        MakeUtilized({dLaRed});
    } else {
        MakeNotUtilized({dLaRed, dLaPulp});
    }
}

// The cast of an address gives null when the description behind ValveType doesn't implement
// IValveDescription. WriteEngineInputs passes the result on as it is, null included.
IValveDescription* TCMCustomNoisePrediction::ChosenValve() const
{
    return dynamic_cast<IValveDescription*>(&ValveType->GetValveDescription());
}

// Decides which outlet speed AssignEngineResults shows in u2. Any resistor type other than the
// perforated plug counts, also when none is selected.
bool TCMCustomNoisePrediction::UsesValveOutletVelocity() const
{
    return UseResistors->GetChecked() && ResistorType->GetSwitchStatus() != rtPerforatedPlug;
}

// Switches on the size suggestions from MaDN, each from 0.05 below the number in its name. At 0.7,
// DNSug07 and DNSug03 are in use and DNSug10 isn't. Without a MaDN the three keep their earlier
// state.
void TCMCustomNoisePrediction::UtilizeSizeSuggestions()
{
    const Extended ma = MaDN->GetCalcValue();
    if (!IsAvail(ma))
        return;
    DNSug10->SetUtilized(ma >= 0.95L);
    DNSug07->SetUtilized(ma >= 0.65L);
    DNSug03->SetUtilized(ma >= 0.25L);
}

// Copies the items into the engine. The caller chooses the noise standard and the vapour pressure,
// because the module holds separate items for liquid and gas standards and more than one pressure.
// Extras is a set of bits for inputs that only some callers pass.
void TCMCustomNoisePrediction::WriteEngineInputs(tVDMA79& e, int NoiseStandard, Extended VapourPressure,
                                                 int Extras)
{
    e.ValveDescription = ChosenValve();
    // phUndef serves as both count and fallback, so only phases numbered below it are cast.
    e.SetPhase(EnumOf(Phase->GetSwitchStatus(), phUndef, phUndef));
    e.SetPipeClass(PipeClass->GetSwitchStatus());
    e.SetNoiseStandard(NoiseStandard);
    // The count comes from the caption array that filled the switch, so a new caption is let
    // through without a change here, provided the enumeration has a matching value.
    e.SetLowNoiseDesign(EnumOf(LowNoiseDesign->GetSwitchStatus(), static_cast<int>(cSilencerCaptions.size()),
                               lnNone));
    e.SetSubstanceType(EnumOf(SubstanceType->GetSwitchStatus(),
                              static_cast<int>(cPropertyCalculationMethodCaptions.size()), stOthers));
    // Passed as text, unlike the list switches around it, which go over as numbers.
    e.SetLowNoise(LowNoise->GetText());
    e.SetUseResistors(UseResistors->GetChecked());
    e.SetResistorType(EnumOf(ResistorType->GetSwitchStatus(), static_cast<int>(cNoiseSourceCaptions.size()),
                             rtUnknown));
    e.SetUseMaCorrection(UseMaCorrection->GetChecked());
    e.Setx(x->GetCalcValue());
    e.SetxPulp(xPulp->GetCalcValue());
    e.Setqm(qm->GetCalcValue());
    e.Setkv(kv->GetCalcValue());
    e.Setkvs(kvs->GetCalcValue());
    e.Setp1(p1->GetCalcValue());
    e.Setp2(p2->GetCalcValue());
    e.Sett1(t1->GetCalcValue());
    e.Setrho1(rho1->GetCalcValue());
    e.Setrho2Input(rho2v->GetCalcValue());
    e.SetCf2(Cf2->GetCalcValue());
    // With the resistors switched off, NA replaces a density that may still stand in the item, so
    // the engine doesn't get an input that no longer applies.
    e.Setrho2r(UseResistors->GetChecked() ? rho2r->GetCalcValue() : NA);
    e.Setpv1(VapourPressure);
    e.SetrhoNInput(rhoN->GetCalcValue());
    // Without the bit the setter isn't called at all, so the engine keeps the value it already
    // has. The same holds for SugMa below.
    if (Extras & eiKappa1)
        e.SetKappa1(kappa1->GetCalcValue());
    e.SetdLaCo(dLaCo->GetCalcValue());
    e.Setzy(zy->GetCalcValue());
    e.Setfl2(fl2->GetCalcValue());
    e.SetDNV(ValveDN->GetCalcValue());
    // The unit number goes along with the nominal diameter of the same item; both have to come
    // from ValveDN.
    e.SetDNUnit(ValveDN->GetRootUnitNo());
    e.SetDNV1(ValveDN1->GetCalcValue());
    e.SetDiP(DiP->GetCalcValue());
    e.SetDiP1(DiP1->GetCalcValue());
    if (Extras & eiSugMa)
        e.SetSugMa(SugMa->GetCalcValue());
    e.SetLaRes(LaRes->GetCalcValue());
}

// Expects an engine that has finished calculating. MaDN, DLaMa and the size suggestions are not
// written here, so UtilizeSizeSuggestions and the gas branch of Calculate depend on MaDN being set
// elsewhere.
void TCMCustomNoisePrediction::AssignEngineResults(tVDMA79& e)
{
    u->AssignValue(e.Getu());
    // The engine offers two outlet speeds but the module shows one. With resistors in use and no
    // perforated plug it is u2v, otherwise u2r, and Calculate compares that one with the outlet
    // limit.
    u2->AssignValue(UsesValveOutletVelocity() ? e.Getu2v() : e.Getu2r());
    uDiP1->AssignValue(e.GetuDiP1());
    uDiP2->AssignValue(e.GetuDiP2());
    PVer->AssignValue(e.GetPVer());
    La1->AssignValue(e.GetLa1());
    la2->AssignValue(e.Getla2());
    DLaLN->AssignValue(e.GetdLaLN());
    dLaRed->AssignValue(e.GetdLaRed());
    dLaPulp->AssignValue(e.GetdLaPulp());
    dLaRes->AssignValue(e.GetdLaRes());
    LpAa->AssignValue(e.GetLpAa());
    LaTot->AssignValue(e.GetLaTot());
}
