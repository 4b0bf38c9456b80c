/*
 * Builds the calculation module for one fluid state: it creates the items with captions, bounds
 * and input states, declares them by name and makes the property engine that computes them.
 * Construction has a fixed order, because the engine is handed the selected fluid's description
 * and the reactions wait for a flag set near the end. Record() and Curves() are the two views of
 * that description which the calculation works with. The remaining methods refill the fluid lists,
 * discard database values, and narrow what the user may choose or overrule by fluid name, phase
 * and gas medium.
 */
#include "fluids/cm/CMSubstances.h"

#include "calc/items/CalcItem.h"
#include "calc/modules/CalcDecl.h"
#include "calc/modules/ISuperCalcModule.h"
#include "fluids/CDSAGA.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/UiService.h"

#include <array>

MX_DEFINE_CREATABLE_CLASS(TCMSubstances, "TCMSubstances", TCalcModule)

TSubstanceListSource& SubstanceListSource()
{
    // Created on the first call and shared by all callers, so callbacks installed through this
    // reference are seen by every module that asks later.
    static TSubstanceListSource source;
    return source;
}

namespace
{

// The position of a text is the switch status, and Run casts that status straight to TEPhase. The
// order must therefore stay in step with the enum; 3 is gas under operating conditions, 4 and 5
// are the two-phase states.
const std::array<const char*, 7> cPhaseTexts{"Fluessig", "Dampffoermig", "Gasfoermig",
                                             "Gasfoermig (Betriebsbedingungen)", "Zweiphasig (Fluessig/Dampf)",
                                             "Zweiphasig (Fluessig/Gas)", ""};

template <std::size_t N> void Fill(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(QString::fromUtf8(text));
}

// Turns a list of indexes into the set of choices a switch offers: {0, 1} sets bits 0 and 1, the
// same set as the mask 0b0011.
TVisibleIndexes Visible(std::initializer_list<int> Indexes)
{
    TVisibleIndexes set;
    for (int i : Indexes)
        set.set(static_cast<std::size_t>(i));
    return set;
}

} // namespace

TCMSubstances::TCMSubstances(TObject* owner) : TCalcModule(owner)
{
    Phase = NewItem<TCalcListSwitch>();
    Fill(Phase, cPhaseTexts);
    // The statuses from 3 on exist as values but are not offered to the user here.
    Phase->SetVisibleIndexes(Visible({0, 1, 2}));
    Range = NewItem<TCalcListSwitch>();
    Fill(Range, cSteamStateByNumberCaptions);
    Range->SetDetailLevel(dlHigh);
    Range->SetInputState(isDataBase);
    Range->SetCanBeModified(false);
    DisplayPhase = NewItem<TCalcListSwitch>();
    Fill(DisplayPhase, cPhaseOfASubstanceEightCaptions);
    DisplayPhase->SetInputState(isDataBase);
    DisplayPhase->SetCanBeModified(false);
    CalculatedPhase = NewItem<TCalcListSwitch>();
    Fill(CalculatedPhase, cPhaseOfASubstanceEightCaptions);
    CalculatedPhase->SetInputState(isDataBase);
    CalculatedPhase->SetCanBeModified(false);
    CalculatedPhase->SetIsUsed(true);
    SubstanceType = NewItem<TCalcListSwitch>();
    Fill(SubstanceType, cPropertyCalculationMethodCaptions);
    SaturatedPhase = NewItem<TCalcListSwitch>();
    Fill(SaturatedPhase, cLiquidOrGasCaptions);
    // This status is what Run hands to the engine as the saturated side while ChangePhase is
    // checked, which is its initial setting below.
    SaturatedPhase->SetSwitchStatus(1);
    Flashing = NewItem<TCalcSwitch>();
    GasMedium = NewItem<TCalcListSwitch>();
    Fill(GasMedium, cGasFlowBasisCaptions);
    PulpeType = NewItem<TCalcListSwitch>();
    Fill(PulpeType, cPulpKindCaptions);
    HumidityType = NewItem<TCalcListSwitch>();
    Fill(HumidityType, cHumidityKindCaptions);
    StandardConditions = NewItem<TCalcListSwitch>();
    Fill(StandardConditions, cStandardReferenceConditionsCaptions);
    // With status 0 Run uses 1.01325 bar and 273.15 K; TN0 and PN0 count only with status 2.
    StandardConditions->SetSwitchStatus(0);
    RhoNRiM = NewItem<TCalcListSwitch>();
    Fill(RhoNRiM, cGasDataInputCaptions);
    // Status 2 makes the molar mass the given constant. Run forces the same status for every
    // effective type but stOthers.
    RhoNRiM->SetSwitchStatus(2);
    ViscosityType = NewItem<TCalcListSwitch>();
    Fill(ViscosityType, cViscosityKindCaptions);
    FluidName = NewItem<TFluidDataMultiSwitch>();
    ExtFluids = NewItem<TDataListSwitch>();
    Concentration = NewItem<TDataListSwitch>();
    Description = NewItem<tCalcString>();
    Description->SetCanBeModified(false);
    Manufacturer = NewItem<tCalcString>();
    Manufacturer->SetCanBeModified(false);
    Formula = NewItem<tCalcString>();
    Formula->SetCanBeModified(false);
    ChangePhase = NewItem<TCalcSwitch>();
    ChangePhase->SetChecked(true);
    ChangePhase->SetDetailLevel(dlHigh);
    UseExtFluid = NewItem<TCalcSwitch>();
    UseExtFluid->SetChecked(true);
    UseExtFluid->SetDetailLevel(dlHigh);
    MessageIfChangePhase = NewItem<TCalcSwitch>();
    MessageIfChangePhase->SetChecked(false);
    MessageIfChangePhase->SetDetailLevel(dlHigh);

    auto high = [](TCalcItem* item) { item->SetDetailLevel(dlHigh); };
    T1 = NewItem<TInputParameter>(qTemperature);
    p1 = NewItem<TInputParameter>(qPressureBar);
    // Held in degrees Celsius: Run adds 273.15 before the engine gets it, so an entry of 15
    // arrives as 288.15 K.
    TN0 = NewItem<TInputParameter>(qTemperature);
    PN0 = NewItem<TInputParameter>(qPressureBar);
    Tt = NewItem<TModifyParameter>(qTemperature);
    high(Tt);
    Tt->SetIsUsed(true);
    Ts = NewItem<TModifyParameter>(qTemperature);
    high(Ts);
    Tc = NewItem<TModifyParameter>(qTemperature);
    high(Tc);
    Pc = NewItem<TModifyParameter>(qPressureBar);
    high(Pc);
    Zc = NewItem<TModifyParameter>(qNoUnitPositive);
    high(Zc);
    Omega = NewItem<TModifyParameter>(qNoUnit);
    high(Omega);
    My = NewItem<TModifyParameter>(qDipoleMoment);
    high(My);
    RhoC = NewItem<TModifyParameter>(qDensity);
    high(RhoC);
    Zn = NewItem<TModifyParameter>(qNoUnitPositive);
    high(Zn);
    Rho25 = NewItem<TModifyParameter>(qDensity);
    high(Rho25);
    Rho25->SetIsUsed(true);
    PhiRel = NewItem<TOverruleParameter>(qPortion, 100000.0L, 0.0L);
    XSpec = NewItem<TInputParameter>(qSpecHumidity);
    xPulp = NewItem<TInputParameter>(qPortion);
    xPulp->SetUpperBound(16.0L);
    xPulp->SetLowerBound(0.0L);
    FnTr = NewItem<TInputParameter>(qAbsHumidity);
    FnF = NewItem<TInputParameter>(qAbsHumidity);
    FF = NewItem<TInputParameter>(qAbsHumidity);
    kappa1 = NewItem<TOverruleParameter>(qNoUnitPositive);
    Ri = NewItem<TModifyParameter>(qSpecificGasConstant);
    high(Ri);
    // Ri, M and RhoN cannot be overruled one by one. RhoNRiM picks which of the three is given,
    // and TakeResults fills in the others.
    Ri->SetCanBeOverruled(false);
    M = NewItem<TModifyParameter>(qMolarMass);
    high(M);
    M->SetCanBeOverruled(false);
    RhoN = NewItem<TModifyParameter>(qDensity);
    high(RhoN);
    RhoN->SetCanBeOverruled(false);
    rho1 = NewItem<TOverruleParameter>(qDensity);
    v1 = NewItem<TOverruleParameter>(qSpecificVolume);
    high(v1);
    z1 = NewItem<TOverruleParameter>(qNoUnitPositive);
    high(z1);
    pv1 = NewItem<TOverruleParameter>(qPressureBar);
    pv1->SetLowerBound(-1E20L);
    pv1->SetIsUsed(true);
    // For results the user can neither enter nor overrule: tv1, Pl1 and tl1.
    auto fixed = [&](TOverruleParameter* item) {
        item->SetCanBeModified(false);
        item->SetCanBeOverruled(false);
        high(item);
        item->SetIsUsed(true);
    };
    tv1 = NewItem<TOverruleParameter>(qTemperature);
    fixed(tv1);
    Pl1 = NewItem<TOverruleParameter>(qPressureBar);
    Pl1->SetLowerBound(-1E20L);
    fixed(Pl1);
    tl1 = NewItem<TOverruleParameter>(qTemperature);
    fixed(tl1);
    eta1 = NewItem<TOverruleParameter>(qDynamicViscosity);
    Ny1 = NewItem<TOverruleParameter>(qKinematicViscosity);
    cf = NewItem<TModifyParameter>(qVelocity);
    high(cf);
    cf->SetCanBeOverruled(true);
    Lambda1 = NewItem<TOverruleParameter>(qHeatConductivity);
    high(Lambda1);
    H1 = NewItem<TOverruleParameter>(qEnthalpy);
    high(H1);
    Dhv = NewItem<TOverruleParameter>(qEnthalpy);
    high(Dhv);
    S1 = NewItem<TOverruleParameter>(qEntropy);
    high(S1);
    cp1 = NewItem<TOverruleParameter>(qHeatCapacity);
    high(cp1);
    cv1 = NewItem<TOverruleParameter>(qHeatCapacity);
    high(cv1);
    PvW = NewItem<TOutputParameter>(qPressureBar);
    high(PvW);
    xMv = NewItem<TOutputParameter>(qPortion);
    RhoLDeviation = NewItem<TOutputParameter>(qPortion);

    // Ties each item to the name it is declared under. An item created above but left out of this
    // table would not be declared.
    const std::pair<const char*, TCalcItem*> items[] = {
        {"Phase", Phase}, {"Range", Range}, {"DisplayPhase", DisplayPhase}, {"CalculatedPhase", CalculatedPhase},
        {"SubstanceType", SubstanceType}, {"SaturatedPhase", SaturatedPhase}, {"Flashing", Flashing},
        {"GasMedium", GasMedium}, {"PulpeType", PulpeType}, {"HumidityType", HumidityType},
        {"StandardConditions", StandardConditions}, {"RhoNRiM", RhoNRiM}, {"ViscosityType", ViscosityType},
        {"FluidName", FluidName}, {"ExtFluids", ExtFluids}, {"Concentration", Concentration},
        {"Description", Description}, {"Manufacturer", Manufacturer}, {"Formula", Formula},
        {"ChangePhase", ChangePhase}, {"UseExtFluid", UseExtFluid}, {"MessageIfChangePhase", MessageIfChangePhase},
        {"T1", T1}, {"p1", p1}, {"TN0", TN0}, {"PN0", PN0}, {"Tt", Tt}, {"Ts", Ts}, {"Tc", Tc}, {"Pc", Pc},
        {"Zc", Zc}, {"Omega", Omega}, {"My", My}, {"RhoC", RhoC}, {"Zn", Zn}, {"Rho25", Rho25},
        {"PhiRel", PhiRel}, {"XSpec", XSpec}, {"xPulp", xPulp}, {"FnTr", FnTr}, {"FnF", FnF}, {"FF", FF},
        {"kappa1", kappa1}, {"Ri", Ri}, {"M", M}, {"RhoN", RhoN}, {"rho1", rho1}, {"v1", v1}, {"z1", z1},
        {"pv1", pv1}, {"tv1", tv1}, {"Pl1", Pl1}, {"tl1", tl1}, {"eta1", eta1}, {"Ny1", Ny1}, {"cf", cf},
        {"Lambda1", Lambda1}, {"H1", H1}, {"Dhv", Dhv}, {"S1", S1}, {"cp1", cp1}, {"cv1", cv1}, {"PvW", PvW},
        {"xMv", xMv}, {"RhoLDeviation", RhoLDeviation}};
    for (const auto& [name, item] : items)
        DeclareItem(QString::fromLatin1(name), item);

    // Needs FluidName to exist already, since Curves() dereferences it.
    FSubstanceCalc = std::make_unique<TSubstanceCalc>(nullptr, Curves());
    BuildParameterList();
    // A virtual call inside a constructor runs this class's version, even when the object being
    // built is of a derived class.
    InitSwitches();
    fCreated = true;
    // Comes after the flag, so a reaction that waits for fCreated can act on this setting, unlike
    // on the switch settings further up.
    ViscosityType->SetSwitchStatus(0);
}

// The engine is destroyed before the other members and the base class.
TCMSubstances::~TCMSubstances() { FSubstanceCalc.reset(); }

// Gives the constants of the selected fluid: from the description itself when it implements the
// interface, otherwise through a view made by the RecordData callback, or null. The caller does
// not own the result, and a view is destroyed once another description is selected, so do not keep
// the pointer across a change of fluid.
ISubstanceRecordData* TCMSubstances::Record() const
{
    IPropertyDescription& record = FluidName->GetPropertyDescription();
    if (auto* own = dynamic_cast<ISubstanceRecordData*>(&record)) return own;
    // The view is cached by the address of the description. A null answer is cached as well, so
    // the callback is not asked again until a different description object appears.
    if (fRecordDataOf != &record) {
        const TSubstanceListSource& source = SubstanceListSource();
        fRecordData = source.RecordData ? source.RecordData(record) : nullptr;
        fRecordDataOf = &record;
    }
    return fRecordData.get();
}

// Null when the description does not offer curves, so callers have to test the result before using
// it.
IPropertyCurves* TCMSubstances::Curves() const
{
    return dynamic_cast<IPropertyCurves*>(&FluidName->GetPropertyDescription());
}

// Also called by Calculate while FluidName has no values, so lists installed after construction
// are still picked up.
void TCMSubstances::InitSwitches()
{
    const TSubstanceListSource& source = SubstanceListSource();
    FluidName->AssignValues(source.SubstanceNames ? source.SubstanceNames() : QStringList());
    QStringList ext;
    if (source.ExtFluidNames) {
        // An installed callback wins over the global substance list. Without either, the cast of a
        // null pointer gives null and the list stays empty.
        ext = source.ExtFluidNames();
    } else if (auto* list = dynamic_cast<IExtSubstanceList*>(CDSSubstances())) {
        for (int i = 0; i < list->Count(); ++i)
            ext << list->Name(i);
    }
    ExtFluids->AssignValues(ext);
    Concentration->AssignValues(CDSAGA() ? CDSAGA()->ConcentrationList() : QStringList());
    FluidName->SetSorted(true);
    ExtFluids->SetSorted(true);
    Concentration->SetSorted(true);
}

void TCMSubstances::StornoConstants()
{
    for (TModifyParameter* item : {RhoN, M, Zn, Tt, Ts, Tc, Pc, RhoC, Zc, Omega, My, Rho25})
        item->StornoDataValue();
    const teSubstanceType st = FSubstanceCalc->GetSubstanceType();
    // Same condition as EffectiveType() being stOthers. Only then does a liquid's cf come from the
    // database record; otherwise it is an engine result and is left alone here.
    const bool fromDatabase = st == stOthers || (st == stRUBochum && !UseExtFluid->GetChecked());
    if (FSubstanceCalc->GetCalculatedPhase() == cpLiquid && fromDatabase) {
        if (cf->GetInputState() == isCalculated) cf->IsNotLongerCalculated(true);
        cf->StornoDataValue();
    }
}

void TCMSubstances::Storno()
{
    TCalcModule::Storno();
    // Puts both phase displays back to the input state the constructor gave them, whatever the
    // base call did to it.
    DisplayPhase->SetInputState(isDataBase);
    CalculatedPhase->SetInputState(isDataBase);
}

void TCMSubstances::CheckPhaseVisibleIndexes()
{
    const QString name = FluidName->GetText();
    // Compares the whole name without regard to case: "WASSER" matches, "Wasserstoff" does not.
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name.compare(QString::fromLatin1(n), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    // Read before the visible set changes, so the tests below see the status as it was.
    const int index = Phase->GetSwitchStatus();
    if (is({"Wasser", "Wasser/Wasserdampf", "Water", "Water/Steam"})) {
        Phase->SetVisibleIndexes(Visible({0, 1}));
        if (index < 4) Phase->CheckVisibleIndexes(1);
    } else if (is({"Pulpe", "Pulp"})) {
        Phase->SetVisibleIndexes(Visible({0}));
        if (index < 4) Phase->CheckVisibleIndexes(-1);
    } else {
        Phase->SetVisibleIndexes(Visible({0, 1, 2}));
        // Status 3 is not among the offered choices but is kept for ordinary fluids, as are 4 and
        // above. For water and pulp a 3 does go through the check.
        if (index != 3 && index < 4) Phase->CheckVisibleIndexes(-1);
    }
}

void TCMSubstances::CheckRho1CanBeOverruled()
{
    DoCheckRho1CanBeOverruled(z1, rho1, SubstanceType->GetSwitchStatus(), Phase->GetSwitchStatus(),
                              GasMedium->GetSwitchStatus());
}

// Static and fed with items and plain statuses, so it can serve items of another module; the
// parameters hide the members of the same names.
void TCMSubstances::DoCheckRho1CanBeOverruled(TCalcItem* z1, TCalcItem* rho1, int SubstanceType, int Phase,
                                              int GasMedium)
{
    z1->SetCanBeOverruled(SubstanceType == 2);
    // The density is locked for phase 2 with a medium other than 2 or 3. Phase 2 with medium 0
    // gives false, phase 2 with medium 3 gives true, and phase 1 gives true with any medium.
    rho1->SetCanBeOverruled(!(Phase == 2 && GasMedium != 2 && GasMedium != 3));
}

void TCMSubstances::CalculateT2(Extended& T2, Extended& X2, Extended P2, Extended H1v, TECVFlowState FlowState,
                                bool KeepT2)
{
    FSubstanceCalc->CalculateT2(T2, X2, P2, H1v, FlowState, KeepT2);
}

// Treats a fluid of the external library as an ordinary one while UseExtFluid is off. The type is
// read from the engine, so Run asks only after handing over the fluid name.
teSubstanceType TCMSubstances::EffectiveType() const
{
    const teSubstanceType st = FSubstanceCalc->GetSubstanceType();
    return st == stRUBochum && !UseExtFluid->GetChecked() ? stOthers : st;
}
