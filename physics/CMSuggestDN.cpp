#include "physics/CMSuggestDN.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "calc/modules/ModuleCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TCMSuggestDN, "TCMSuggestDN", TCalcModule)

namespace
{
// Above any velocity a pipe is designed for; a larger entry is a typing error.
constexpr Extended cMaxVelocity = 1000; // m/s

template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}

// A switch index outside the enumeration leaves the engine's value as it is.
template <class E, class Setter> void SetOrdinal(const TCalcListSwitch* Switch, int Count, Setter&& Set)
{
    const int s = Switch->GetSwitchStatus();
    if (s >= 0 && s < Count)
        Set(static_cast<E>(s));
}
} // namespace

TCMSuggestDN::TCMSuggestDN(TObject* owner) : TCalcModule(owner), fSuggestDN(std::make_unique<TSuggestDN>())
{
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    CalculatedPhase = NewItem<TCalcListSwitch>();
    FillSwitch(CalculatedPhase, cPhaseOfASubstanceEightCaptions);
    PipeClass = NewItem<TDataMultiSwitch>();
    PipeClass->SetSorted(true);
    kvs = NewItem<TInputParameter>(qKvCv);
    DNV = NewItem<TInputParameter>(qNominalDiameter);
    FlowState = NewItem<TCalcListSwitch>();
    FillSwitch(FlowState, cCavitationStateCaptions);
    FlowState->SetInputState(isDataBase);
    FlowState->SetCanBeModified(false);
    qm = NewItem<TInputParameter>(qMassFlowrate);
    p2 = NewItem<TInputParameter>(qPressureBar);
    rho1 = NewItem<TInputParameter>(qDensity);
    Rho2 = NewItem<TInputParameter>(qDensity);
    cf2 = NewItem<TInputParameter>(qVelocity);
    uMaxNoCav = NewItem<TInputParameter>(qVelocity);
    uMaxCav = NewItem<TInputParameter>(qVelocity);
    uMaxPartCav = NewItem<TInputParameter>(qVelocity);
    uMaxFlashing = NewItem<TInputParameter>(qVelocity);
    Maxu1 = NewItem<TOverruleParameter>(qVelocity);
    Maxu1->SetUpperBound(cMaxVelocity);
    MaxU2 = NewItem<TOverruleParameter>(qVelocity);
    MaxU2->SetUpperBound(cMaxVelocity);
    MinDN = NewItem<TOutputParameter>(qNominalDiameter);
    DeclareItem(QStringLiteral("Phase"), Phase);
    DeclareItem(QStringLiteral("CalculatedPhase"), CalculatedPhase);
    DeclareItem(QStringLiteral("PipeClass"), PipeClass);
    DeclareItem(QStringLiteral("kvs"), kvs);
    DeclareItem(QStringLiteral("DNV"), DNV);
    DeclareItem(QStringLiteral("FlowState"), FlowState);
    DeclareItem(QStringLiteral("qm"), qm);
    DeclareItem(QStringLiteral("p2"), p2);
    DeclareItem(QStringLiteral("rho1"), rho1);
    DeclareItem(QStringLiteral("Rho2"), Rho2);
    DeclareItem(QStringLiteral("cf2"), cf2);
    DeclareItem(QStringLiteral("uMaxNoCav"), uMaxNoCav);
    DeclareItem(QStringLiteral("uMaxCav"), uMaxCav);
    DeclareItem(QStringLiteral("uMaxPartCav"), uMaxPartCav);
    DeclareItem(QStringLiteral("uMaxFlashing"), uMaxFlashing);
    DeclareItem(QStringLiteral("Maxu1"), Maxu1);
    DeclareItem(QStringLiteral("MaxU2"), MaxU2);
    DeclareItem(QStringLiteral("MinDN"), MinDN);
    BuildParameterList();
}

TCMSuggestDN::~TCMSuggestDN()
{
    // No calculation while the items go.
    SetActive(false);
}

void TCMSuggestDN::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks(*this, [this] { Run(); });
}

void TCMSuggestDN::Run()
{
    TSuggestDN& e = *fSuggestDN;
    SetOrdinal<TEPhase>(Phase, int(cPhaseOfAFluidSevenCaptions.size()), [&e](TEPhase v) { e.SetPhase(v); });
    e.SetPipeClass(PipeClass->GetSwitchStatus());
    SetOrdinal<teCalculatedPhase>(CalculatedPhase, int(cPhaseOfASubstanceEightCaptions.size()),
                                  [&e](teCalculatedPhase v) { e.SetCalculatedPhase(v); });
    SetOrdinal<TECVFlowState>(FlowState, int(cCavitationStateCaptions.size()),
                              [&e](TECVFlowState v) { e.SetFlowState(v); });
    e.SetDNUnit(DNV->GetRootUnitNo());
    e.SetRho1(rho1->GetCalcValue());
    e.SetRho2(Rho2->GetCalcValue());
    e.Setp2(p2->GetCalcValue());
    e.Setcf2(cf2->GetCalcValue());
    e.Setqm(qm->GetCalcValue());
    e.Setkv(kvs->GetCalcValue());
    // The valve data's limits count whatever their state.
    e.SetuMaxNoCav(uMaxNoCav->GetValue());
    e.SetuMaxCav(uMaxCav->GetValue());
    e.SetuMaxPartCav(uMaxPartCav->GetValue());
    e.SetuMaxFlashing(uMaxFlashing->GetValue());
    e.SetMaxu1(Maxu1->GetCalcValue(), Maxu1->GetDoNotCalculate());
    e.SetMaxU2(MaxU2->GetCalcValue(), MaxU2->GetDoNotCalculate());
    Maxu1->AssignValue(e.GetMaxu1());
    MaxU2->AssignValue(e.GetMaxU2());
    MinDN->AssignValue(e.GetMinDN());
    TCalcModule::Calculate();
    CheckParameters({Maxu1, MaxU2});
}
