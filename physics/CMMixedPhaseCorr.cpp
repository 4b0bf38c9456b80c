/*
 * Builds the calc items once in the constructor, then on each run pushes their values into one
 * long-lived engine and reads the results back into other items. The order inside a run matters:
 * switches and plain inputs go in first, then the inlet state is reconciled with the boiling
 * state, and only then are results fetched. Missing numbers travel as NA rather than as zero. The
 * engine's existence also marks the module as alive: the destructor releases it, and a calculation
 * without it ends at once.
 */
#include "physics/CMMixedPhaseCorr.h"

#include "calc/modules/WatchDog.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "calc/modules/ModuleCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TCMMixedPhaseCorr, "TCMMixedPhaseCorr", TCalcModule)

namespace
{
// Index of GERG-2004 in the substance-type list: its outlet fraction comes from the mixture itself.
constexpr int cGERGIndex = 5;

// Captions are added in array order, and SwitchValue later casts the switch status straight to an
// enum, so each array passed for such a switch has to follow the order of its enum.
template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}

// A negative status yields Fallback; any other is cast without an upper check. With phLiquid as
// fallback, -1 gives phLiquid and 2 gives the enumerator whose value is 2.
template <class E> E SwitchValue(const TCalcListSwitch* Switch, E Fallback)
{
    const int index = Switch->GetSwitchStatus();
    return index < 0 ? Fallback : static_cast<E>(index);
}

Extended Calc(const TCalcParameter* P)
{
    return P->GetCalcValue();
}
// Tests GetValue, whereas Calc hands over GetCalcValue, so the test and the number passed to the
// engine come from different getters.
bool Avail(const TCalcParameter* P)
{
    return IsAvail(P->GetValue());
}
} // namespace

TCMMixedPhaseCorr::TCMMixedPhaseCorr(TObject* owner)
    : TCalcModule(owner), fMixedPhaseCorr(std::make_unique<TMixedPhaseCorr>())
{
    CharacteristicType = NewItem<TCalcListSwitch>();
    FillSwitch(CharacteristicType, cCharacteristicCaptions);
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    SubstanceType = NewItem<TCalcListSwitch>();
    FillSwitch(SubstanceType, cPropertyCalculationMethodCaptions);
    SubstancetypeV = NewItem<TCalcListSwitch>();
    FillSwitch(SubstancetypeV, cPropertyCalculationMethodCaptions);
    CalculatedPhaseV = NewItem<TCalcListSwitch>();
    FillSwitch(CalculatedPhaseV, cPhaseOfASubstanceEightCaptions);
    NoiseNormLiquid = NewItem<TCalcListSwitch>();
    FillSwitch(NoiseNormLiquid, cNoiseStandardLiquidsCaptions);
    NoiseNormGas = NewItem<TCalcListSwitch>();
    FillSwitch(NoiseNormGas, cNoiseStandardGasesCaptions);
    ValveType = NewItem<TDNVDataListSwitch>();
    qm = NewItem<TInputParameter>(qMassFlowrate);
    kvs = NewItem<TInputParameter>(qKvCv);
    phi0 = NewItem<TInputParameter>(qPortion);
    xFG1 = NewItem<TInputParameter>(qPortion);
    xFG2l = NewItem<TInputParameter>(qPortion);
    t2VP = NewItem<TInputParameter>(qTemperature);
    t2LP = NewItem<TInputParameter>(qTemperature);
    kvv = NewItem<TInputParameter>(qKvCv);
    kvl = NewItem<TInputParameter>(qKvCv);
    LpAav = NewItem<TInputParameter>(qWeightSoundPress);
    LpAal = NewItem<TInputParameter>(qWeightSoundPress);
    PVerv = NewItem<TInputParameter>(qPower);
    PVerl = NewItem<TInputParameter>(qPower);
    rho1v = NewItem<TInputParameter>(qDensity);
    rho1l = NewItem<TInputParameter>(qDensity);
    rho2v = NewItem<TInputParameter>(qDensity);
    rho2l = NewItem<TInputParameter>(qDensity);
    cf2v = NewItem<TInputParameter>(qVelocity);
    cf2l = NewItem<TInputParameter>(qVelocity);
    // Kept as in/out items because KeepInletAtBoiling may copy tv1 into t1 or, the other way
    // round, t1 into tv1.
    t1 = NewItem<TInOutParameter>(qTemperature);
    p1 = NewItem<TInOutParameter>(qPressureBar);
    p2 = NewItem<TInOutParameter>(qPressureBar);
    tv1 = NewItem<TInOutParameter>(qTemperature);
    pv1 = NewItem<TInOutParameter>(qPressureBar);
    qml = NewItem<TOutputParameter>(qMassFlowrate);
    qmv = NewItem<TOutputParameter>(qMassFlowrate);
    rho1 = NewItem<TOverruleParameter>(qDensity);
    rho2 = NewItem<TOverruleParameter>(qDensity);
    cf2 = NewItem<TOverruleParameter>(qVelocity);
    xFG2 = NewItem<TOverruleParameter>(qPortion);
    kv = NewItem<TOutputParameter>(qKvCv);
    kvkvs = NewItem<TOutputParameter>(qPortion);
    h = NewItem<TOutputParameter>(qPortion);
    LpAa = NewItem<TOutputParameter>(qWeightSoundPress);
    PVer = NewItem<TOutputParameter>(qPower);
    xv1 = NewItem<TOutputParameter>(qPortion);
    fmss = NewItem<TOutputParameter>(qNoUnitPositive);

// The stringised member name becomes the name the item is declared under, so renaming a member
// changes that name as well.
#define TP_DECLARE(Item) DeclareItem(QStringLiteral(#Item), Item)
    TP_DECLARE(Phase); TP_DECLARE(SubstanceType); TP_DECLARE(SubstancetypeV); TP_DECLARE(CalculatedPhaseV);
    TP_DECLARE(ValveType); TP_DECLARE(CharacteristicType); TP_DECLARE(NoiseNormLiquid); TP_DECLARE(NoiseNormGas);
    TP_DECLARE(qm); TP_DECLARE(kvs); TP_DECLARE(phi0); TP_DECLARE(xFG1); TP_DECLARE(xFG2l); TP_DECLARE(t2VP);
    TP_DECLARE(t2LP); TP_DECLARE(kvv); TP_DECLARE(kvl); TP_DECLARE(LpAav); TP_DECLARE(LpAal); TP_DECLARE(PVerv);
    TP_DECLARE(PVerl); TP_DECLARE(rho1v); TP_DECLARE(rho1l); TP_DECLARE(rho2v); TP_DECLARE(rho2l);
    TP_DECLARE(cf2v); TP_DECLARE(cf2l); TP_DECLARE(tv1); TP_DECLARE(t1); TP_DECLARE(pv1); TP_DECLARE(p1);
    TP_DECLARE(p2); TP_DECLARE(qml); TP_DECLARE(qmv); TP_DECLARE(rho1); TP_DECLARE(rho2); TP_DECLARE(cf2);
    TP_DECLARE(xFG2); TP_DECLARE(kv); TP_DECLARE(kvkvs); TP_DECLARE(h); TP_DECLARE(LpAa); TP_DECLARE(PVer);
    TP_DECLARE(xv1); TP_DECLARE(fmss);
#undef TP_DECLARE
    BuildParameterList();
}

TCMMixedPhaseCorr::~TCMMixedPhaseCorr()
{
    // No calculation while the items go.
    SetActive(false);
    // Released here rather than by the member's own destruction, so a Calculate arriving after
    // this line finds no engine and returns.
    fMixedPhaseCorr.reset();
}

void TCMMixedPhaseCorr::Calculate()
{
    // Calculates when asked, active or not; only a module being destroyed, whose engine is gone, does not.
    if (!fMixedPhaseCorr)
        return;
    CalculateBetweenHooks(*this, [this] { Run(); });
}

void TCMMixedPhaseCorr::Run()
{
    TMixedPhaseCorr& e = *fMixedPhaseCorr;
    // The cast gives a null pointer when the selected description does not implement
    // IValveDescription, and the engine is then handed null.
    e.SetValveDescription(dynamic_cast<const IValveDescription*>(&ValveType->GetValveDescription()));
    e.SetCharacteristicType(SwitchValue(CharacteristicType, ctEqualPercentage));
    e.SetPhase(SwitchValue(Phase, phLiquid));
    e.SetSubstanceTypeL(SwitchValue(SubstanceType, stWater));
    e.SetSubstanceTypeV(SwitchValue(SubstancetypeV, stWater));
    e.SetCalculatedPhaseV(SwitchValue(CalculatedPhaseV, cpUndef));

    e.Setpv2(Calc(p2));
    e.Setqm(Calc(qm));
    e.Setkvs(Calc(kvs));
    e.Setphi0(Calc(phi0));
    e.SetxFG1(Calc(xFG1));
    // A disabled field passes NA, so a number still standing in it does not reach the engine.
    e.SetxFG2l(xFG2l->GetEnabled() ? Calc(xFG2l) : NA);
    e.Setkvv(Calc(kvv));
    e.Setkvl(Calc(kvl));
    e.SetLpAav(Calc(LpAav));
    e.SetLpAal(Calc(LpAal));
    e.SetPVerv(Calc(PVerv));
    e.SetPVerl(Calc(PVerl));
    e.Setrho1v(Calc(rho1v));
    e.Setrho1l(Calc(rho1l));
    e.Setrho2v(Calc(rho2v));
    e.Setrho2l(Calc(rho2l));
    e.Setcf2v(Calc(cf2v));
    e.Setcf2l(Calc(cf2l));

    // Has to run before the overrule test below, because it may assign t1 and that test asks
    // whether t1 is available.
    KeepInletAtBoiling();

    // The flag travels with the number so that the engine can tell a fixed fraction from one it
    // may compute.
    e.SetxFG2(xFG2->GetDoNotCalculate(), Calc(xFG2));
    xFG2->SetCanBeOverruled(SubstanceType->GetSwitchStatus() != cGERGIndex && Avail(p1) && Avail(xFG1) &&
                            Avail(t1));

    // Stands before the first result is fetched: should the check throw, the result items still
    // hold the values of the previous run.
    WatchDog().Check();

    qml->AssignValue(e.Getqml1());
    qmv->AssignValue(e.Getqmv1());
    xFG2->AssignValue(e.GetxFG2());
    rho1->AssignValue(e.Getrho1());
    rho2->AssignValue(e.Getrho2());
    cf2->AssignValue(e.Getcf2());
    kv->AssignValue(e.Getkv());
    kvkvs->AssignValue(e.Getkvkvs());
    h->AssignValue(e.Geth());
    fmss->AssignValue(e.Getfmss1());
    xv1->AssignValue(e.Getxv1());
    LpAa->AssignValue(e.GetLpAa());
    PVer->AssignValue(e.GetPVer());

    // Comes after the assignments because it judges the fresh results one by one: with rho1
    // missing and cf2 present, cf2 can be overruled and rho1 cannot.
    for (TOverruleParameter* p : {rho1, rho2, cf2})
        p->SetCanBeOverruled(IsAvail(Calc(p)));
    TCalcModule::Calculate();
}

// A liquid-vapour mixture enters at its boiling temperature and vapour pressure: a computed boiling state
// sets the inlet, a typed inlet state sets the boiling values instead, which then cannot be edited.
void TCMMixedPhaseCorr::KeepInletAtBoiling()
{
    // Outside the mixture phase the inlet is independent of boiling. The pressure and temperature
    // drop their calculated state, t1 goes to the engine as it stands, and pv1 is unlocked because
    // an earlier mixture run may have locked it.
    if (Phase->GetSwitchStatus() != phMixPhaseV) {
        p1->IsNotLongerCalculated();
        t1->IsNotLongerCalculated();
        fMixedPhaseCorr->Sett1(Calc(t1));
        pv1->SetReadOnly(false);
        return;
    }
    // A point without inlet values (one not in use) has no state to keep: overruling its boiling values would
    // only blank what its parts show.
    if (!Avail(p1) && !Avail(t1)) return;
    // A boiling temperature that was not typed, with p1 present, drives the inlet: tv1 = 180 makes
    // t1 = 180, and the user cannot overrule it.
    if (tv1->GetInputState() != isUser && Avail(p1) && Avail(tv1)) {
        tv1->SetReadOnly(false);
        t1->AssignValue(tv1->GetValue());
        t1->SetCanBeOverruled(false);
    } else {
        // Also reached when p1 or tv1 is missing. t1 gives up its calculated state first, and then
        // its value is copied to tv1, which is locked.
        t1->IsNotLongerCalculated();
        tv1->OverruleValue(t1->GetValue(), false);
        tv1->SetReadOnly(true);
    }
    // Reads t1 after the step above may have written it, so temperature must be settled before
    // pressure. A calculated pv1 merely stays editable and is not copied to p1; a typed or missing
    // one takes the value of p1 and is locked.
    if (pv1->GetInputState() != isUser && Avail(t1) && Avail(pv1)) {
        pv1->SetReadOnly(false);
    } else {
        pv1->OverruleValue(p1->GetValue(), false);
        pv1->SetReadOnly(true);
    }
}
