#include "physics/CMWaterInjection.h"

#include "calc/modules/ISuperCalcModule.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "calc/modules/ModuleCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TCMWaterInjection, "TCMWaterInjection", TCalcModule)

namespace
{
// High-pressure injection needs water well above the steam pressure.
constexpr Extended cHighPressureInjectionRatio = 0.85L;

template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}
} // namespace

TCMWaterInjection::TCMWaterInjection(TObject* owner)
    : TCalcModule(owner), fWaterInjection(std::make_unique<tWaterInjection>())
{
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    FlowState = NewItem<TCalcListSwitch>();
    FillSwitch(FlowState, cCavitationStateCaptions);
    UseResistors = NewItem<TCalcSwitch>();
    ResistorType = NewItem<TCalcListSwitch>();
    FillSwitch(ResistorType, cNoiseSourceCaptions);
    SubstanceType = NewItem<TCalcListSwitch>();
    FillSwitch(SubstanceType, cPropertyCalculationMethodCaptions);
    WIApplication = NewItem<TCalcListSwitch>();
    FillSwitch(WIApplication, cDesuperheaterUseCaptions);
    WIType = NewItem<TCalcListSwitch>();
    FillSwitch(WIType, cDesuperheaterKindCaptions);
    WIType->SetInputState(isDataBase);
    T2orDtv = NewItem<TCalcListSwitch>();
    FillSwitch(T2orDtv, cDesuperheaterInputCaptions);
    SteamConverter = NewItem<TCalcSwitch>();
    t1 = NewItem<TInputParameter>(qTemperature);
    t2 = NewItem<TInOutParameter>(qTemperature);
    t2->SetCanBeOverruled(false);
    t2->SetInputState(isCalculated);
    dt = NewItem<TInOutParameter>(qTemperatureDifference);
    p1 = NewItem<TInputParameter>(qPressureBar);
    h1 = NewItem<TInputParameter>(qEnthalpy);
    p2 = NewItem<TInputParameter>(qPressureBar);
    p2v = NewItem<TInputParameter>(qPressureBar);
    rho2 = NewItem<TInputParameter>(qDensity);
    qm = NewItem<TInputParameter>(qMassFlowrate);
    pwi = NewItem<TInputParameter>(qPressureBar);
    dpowi = NewItem<TInputParameter>(qPressureDropBar);
    twi = NewItem<TInputParameter>(qTemperature);
    qmwi = NewItem<TOutputParameter>(qMassFlowrate);
    rho2r = NewItem<TOutputParameter>(qDensity);
    t2v = NewItem<TOutputParameter>(qTemperature);
    tvwi = NewItem<TOutputParameter>(qTemperature);
    pvwi = NewItem<TOutputParameter>(qPressureBar);
    phi0 = NewItem<TInputParameter>(qPortion);
    xFG = NewItem<TOverruleParameter>(qPortion);

    DeclareItem(QStringLiteral("Phase"), Phase);
    DeclareItem(QStringLiteral("FlowState"), FlowState);
    DeclareItem(QStringLiteral("UseResistors"), UseResistors);
    DeclareItem(QStringLiteral("ResistorType"), ResistorType);
    DeclareItem(QStringLiteral("SubstanceType"), SubstanceType);
    DeclareItem(QStringLiteral("SteamConverter"), SteamConverter);
    DeclareItem(QStringLiteral("T2orDtv"), T2orDtv);
    DeclareItem(QStringLiteral("WIApplication"), WIApplication);
    DeclareItem(QStringLiteral("WIType"), WIType);
    DeclareItem(QStringLiteral("qm"), qm);
    DeclareItem(QStringLiteral("p1"), p1);
    DeclareItem(QStringLiteral("h1"), h1);
    DeclareItem(QStringLiteral("p2"), p2);
    DeclareItem(QStringLiteral("p2v"), p2v);
    DeclareItem(QStringLiteral("rho2"), rho2);
    DeclareItem(QStringLiteral("t1"), t1);
    DeclareItem(QStringLiteral("t2"), t2);
    DeclareItem(QStringLiteral("dt"), dt);
    DeclareItem(QStringLiteral("pwi"), pwi);
    DeclareItem(QStringLiteral("dpowi"), dpowi);
    DeclareItem(QStringLiteral("twi"), twi);
    DeclareItem(QStringLiteral("phi0"), phi0);
    DeclareItem(QStringLiteral("qmwi"), qmwi);
    DeclareItem(QStringLiteral("rho2r"), rho2r);
    DeclareItem(QStringLiteral("t2v"), t2v);
    DeclareItem(QStringLiteral("tvwi"), tvwi);
    DeclareItem(QStringLiteral("pvwi"), pvwi);
    DeclareItem(QStringLiteral("xFG"), xFG);
    BuildParameterList();
    // Of interest in the detailed view only.
    HideIfMinus({pvwi, tvwi});
}

TCMWaterInjection::~TCMWaterInjection()
{
    // No calculation while the items go.
    SetActive(false);
}

void TCMWaterInjection::Storno()
{
    TCalcModule::Storno();
    WIType->SetInputState(isDataBase);
    t2->SetInputState(isCalculated);
}

ISubstancesDocument* TCMWaterInjection::Document() const
{
    if (fDocument)
        return fDocument;
    return dynamic_cast<ISubstancesDocument*>(GetOwnerSuperCalcModule());
}

void TCMWaterInjection::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks(*this, [this] { Run(); });
}

void TCMWaterInjection::Run()
{
    tWaterInjection& e = *fWaterInjection;
    e.SetSCMS(Document());
    e.SetPhase(static_cast<TEPhase>(Phase->GetSwitchStatus()));
    e.SetFlowState(static_cast<TECVFlowState>(FlowState->GetSwitchStatus()));
    e.SetSubstanceType(static_cast<teSubstanceType>(SubstanceType->GetSwitchStatus()));
    e.SetWIApplication(static_cast<teCvWIApplication>(WIApplication->GetSwitchStatus()));
    const bool converter = SteamConverter->GetChecked();
    const bool T2notDtv = T2orDtv->GetSwitchStatus() == 0;
    e.SetSteamConverter(converter);
    e.SetT2notDtv(T2notDtv);
    e.Setqm(qm->GetCalcValue());
    e.Setp1(p1->GetCalcValue());
    e.Seth1(h1->GetCalcValue());
    e.Setp2(p2->GetCalcValue());
    e.Setp2v(p2v->GetCalcValue());
    e.Sett1(t1->GetCalcValue());
    if (T2notDtv) {
        t2->IsNotLongerCalculated();
        e.Sett2(true, t2->GetCalcValue());
        e.Setdt(false, dt->GetCalcValue());
    } else {
        dt->IsNotLongerCalculated();
        e.Sett2(t2->GetInputState() == isUser, t2->GetCalcValue());
        e.Setdt(true, dt->GetCalcValue());
    }
    e.Settwi(twi->GetCalcValue());
    e.Setpwi(pwi->GetCalcValue());
    e.Setphi0(phi0->GetUtilized() ? phi0->GetCalcValue() : NA);

    if (T2notDtv)
        dt->AssignValue(e.Getdt());
    else
        t2->AssignValue(e.Gett2());
    qmwi->AssignValue(e.Getqmwi());
    tvwi->AssignValue(e.Gettvwi());
    pvwi->AssignValue(e.Getpvwi());
    // A fraction the user entered stays; one the user emptied is computed again.
    if (xFG->GetInputState() != isUser || IsNA(xFG->GetValue())) {
        if (xFG->GetOverruled())
            xFG->SetOverruled(false);
        xFG->AssignValue(e.GetxFG());
    }

    if (!converter)
        WIType->SetModified(false);
    if (!WIType->GetModified())
        WIType->SetSwitchStatus(e.GetWIType());

    const bool useResistors = UseResistors->GetChecked();
    if (!converter) {
        t2->SetDetailLevel(dlHigh);
        if (!useResistors)
            rho2r->AssignValue(rho2->GetValue());
        t2->SetCanBeOverruled(AreAvail(t1->GetValue(), p1->GetValue(), p2v->GetValue()));
        t2v->AssignValue(IsAvail(t2->GetValue()) ? t2->GetValue() : t1->GetValue());
    } else {
        t2->SetCanBeOverruled(false);
        t2->SetDetailLevel(dlLow);
        if (useResistors) {
            rho2r->AssignValue(e.Getrho2Star());
            t2v->AssignValue(e.Gett2Star());
        } else {
            rho2r->AssignValue(rho2->GetValue());
            t2v->AssignValue(t2->GetValue());
        }
        CheckParameters({qmwi, twi, pwi, dpowi, p1, h1, t1, t2, qm});
        Check(T2notDtv);
    }
    TCalcModule::Calculate();
}

void TCMWaterInjection::Check(bool T2notDtv)
{
    const Extended vdt = dt->GetValue(), vqmwi = qmwi->GetValue();
    const Extended vt1 = t1->GetValue(), vt2 = t2->GetValue(), vtwi = twi->GetValue();
    const Extended vtvwi = tvwi->GetValue(), vpwi = pwi->GetValue(), vpvwi = pvwi->GetValue();
    const Extended vp1 = p1->GetValue(), vp2 = p2->GetValue(), vdpowi = dpowi->GetValue();
    if (IsAvail(vdt) && vdt <= 0) {
        TCalcItem* at = T2notDtv ? static_cast<TCalcItem*>(t2) : static_cast<TCalcItem*>(dt);
        CreateMessage(940, {at, dt});
        CreateMessage(941, {at, t2});
    }
    if (IsAvail(vqmwi) && vqmwi < 0) {
        CreateMessage(946, {t1, qmwi, t1});
        CreateMessage(947, {p1, qmwi, p1});
    }
    if (AreAvail(vtwi, vt2, vt1)) {
        if (vt1 < vt2) {
            CreateMessage(942, {t1, t1, t2});
            CreateMessage(942, {t2, t1, t2});
        } else if (vtwi > vt1) {
            CreateMessage(943, {twi, twi, t1});
            CreateMessage(943, {t1, twi, t1});
        } else if (vtwi > vt2) {
            CreateMessage(943, {twi, twi, t2});
            CreateMessage(943, {t2, twi, t2});
        }
    }
    if (AreAvail(vtwi, vtvwi, vpwi, vpvwi) && !(vtwi < vtvwi && vpvwi < vpwi)) {
        CreateMessage(924, {twi, twi, tvwi});
        CreateMessage(923, {pwi, pwi, pvwi});
        CreateMessage(923, {qmwi, pwi, pvwi});
    }
    if (WIType->GetSwitchStatus() == witHochdruck) {
        if (AreAvail(vp1, vpwi) && vpwi <= cHighPressureInjectionRatio * vp1)
            CreateMessage(941, {pwi, pwi});
    } else if (AreAvail(vp2, vpwi, vdpowi) && vpwi <= vp2 + vdpowi) {
        CreateMessage(941, {pwi, pwi});
    }
}
