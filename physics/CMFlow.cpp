#include "physics/CMFlow.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/uWSConst.h"
#include "calc/modules/ModuleCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TCMCustomFlow, "TCMCustomFlow", TCalcModule)
MX_DEFINE_CREATABLE_CLASS(TCMAllFlow, "TCMAllFlow", TCMCustomFlow)

namespace
{
// 60 degrees Fahrenheit above the freezing point, in kelvin.
constexpr Extended c60DegFAboveZero = 15.5555555555L;
// The relative humidity may exceed 100 % in a given state; only a negative one is refused.
constexpr Extended cPhiRelUpper = 100000;

template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}
} // namespace

TCMCustomFlow::TCMCustomFlow(TObject* owner) : TCalcModule(owner), fQmQnQv(std::make_unique<TQmQnQv>())
{
    QmOrQv = NewItem<TCalcListSwitch>();
    FillSwitch(QmOrQv, cFlowInputTwoCaptions);
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    GasMedium = NewItem<TCalcListSwitch>();
    FillSwitch(GasMedium, cGasFlowBasisCaptions);
    Qm = NewItem<TInOutParameter>(qMassFlowrate);
    Qn = NewItem<TInOutParameter>(qNormVolumeFlowrate);
    Qv = NewItem<TInOutParameter>(qVolumeFlowrate);
    Rho = NewItem<TInputParameter>(qDensity);
    RhoN = NewItem<TInputParameter>(qDensity);
    DeclareItem(QStringLiteral("QmOrQv"), QmOrQv);
    DeclareItem(QStringLiteral("Phase"), Phase);
    DeclareItem(QStringLiteral("GasMedium"), GasMedium);
    DeclareItem(QStringLiteral("Qm"), Qm);
    DeclareItem(QStringLiteral("Qn"), Qn);
    DeclareItem(QStringLiteral("Qv"), Qv);
    DeclareItem(QStringLiteral("Rho"), Rho);
    DeclareItem(QStringLiteral("RhoN"), RhoN);
}

TCMCustomFlow::~TCMCustomFlow()
{
    // No calculation while the items go.
    SetActive(false);
}

TCMAllFlow::TCMAllFlow(TObject* owner) : TCMCustomFlow(owner)
{
    StandardConditions = NewItem<TCalcListSwitch>();
    FillSwitch(StandardConditions, cStandardReferenceConditionsCaptions);
    QmOrQvMoist = NewItem<TCalcListSwitch>();
    FillSwitch(QmOrQvMoist, cFlowInputThreeCaptions);
    QnTr = NewItem<TInOutParameter>(qNormVolumeFlowrate);
    QnF = NewItem<TInOutParameter>(qNormVolumeFlowrate);
    p1 = NewItem<TInputParameter>(qPressureBar);
    t1 = NewItem<TInputParameter>(qTemperature);
    z1 = NewItem<TInputParameter>(qNoUnitPositive);
    zn = NewItem<TInputParameter>(qNoUnitPositive);
    PhiRel = NewItem<TInputParameter>(qPortion);
    PhiRel->SetLowerBound(0);
    PhiRel->SetUpperBound(cPhiRelUpper);
    pvw1 = NewItem<TInputParameter>(qPressureBar);
    TN0 = NewItem<TInputParameter>(qTemperature);
    PN0 = NewItem<TInputParameter>(qPressureBar);
    StandardConditions->SetSwitchStatus(sc0DegC);
    DeclareItem(QStringLiteral("StandardConditions"), StandardConditions);
    DeclareItem(QStringLiteral("QmOrQvMoist"), QmOrQvMoist);
    DeclareItem(QStringLiteral("QnTr"), QnTr);
    DeclareItem(QStringLiteral("QnF"), QnF);
    DeclareItem(QStringLiteral("p1"), p1);
    DeclareItem(QStringLiteral("t1"), t1);
    DeclareItem(QStringLiteral("z1"), z1);
    DeclareItem(QStringLiteral("zn"), zn);
    DeclareItem(QStringLiteral("PhiRel"), PhiRel);
    DeclareItem(QStringLiteral("pvw1"), pvw1);
    DeclareItem(QStringLiteral("TN0"), TN0);
    DeclareItem(QStringLiteral("PN0"), PN0);
    BuildParameterList();
}

void TCMAllFlow::Calculate()
{
    CalculateBetweenHooks(*this, [this] { Run(); });
}

void TCMAllFlow::Run()
{
    TQmQnQv& e = *fQmQnQv;
    const int gasMedium = GasMedium->GetSwitchStatus();
    const bool gasPhase = Phase->GetSwitchStatus() == phGas;
    e.SetGas(gasPhase && (gasMedium == gmDryStandard || gasMedium == gmMoistStandard));
    e.SetMoist(gasPhase && (gasMedium == gmMoistStandard || gasMedium == gmMoistOperating));
    const bool gas = e.Gas();
    const bool moist = e.Moist();
    const bool moistStandard = gas && moist;

    e.Setp1(p1->GetCalcValue());
    e.Sett1(t1->GetCalcValue());
    e.Setz1(z1->GetCalcValue());
    e.Setzn(zn->GetCalcValue());
    e.SetPhiRel(PhiRel->GetCalcValue());
    e.Setpvw(pvw1->GetCalcValue());
    // A switch without a valid selection counts as its first value.
    e.SetQmOrQv(QmOrQv->GetSwitchStatus() == qoqQv ? qoqQv : qoqQm);
    const int moistStatus = QmOrQvMoist->GetSwitchStatus();
    e.SetQmOrQvMoist(moistStatus == qqmQnTr ? qqmQnTr : moistStatus == qqmQnF ? qqmQnF : qqmQm);
    e.SetRhoN(RhoN->GetCalcValue());
    e.SetRho(Rho->GetCalcValue());

    Extended pn0 = cNormalState.pn;
    Extended tn0 = cNormalState.tn;
    switch (StandardConditions->GetSwitchStatus()) {
    case sc60DegF:
        tn0 = cNormalState.tn + c60DegFAboveZero;
        break;
    case scUser: {
        const Extended p = PN0->GetCalcValue();
        const Extended t = TN0->GetCalcValue();
        if (IsAvail(p))
            pn0 = p;
        if (IsAvail(t))
            tn0 = cNormalState.tn + t;
        break;
    }
    default:
        break;
    }
    e.SetPN0(pn0);
    e.SetTN0(tn0);

    if (gas) {
        if (moist) {
            MakeUtilized({QnTr, QnF, QmOrQvMoist});
            MakeNotUtilized({Qn, QmOrQv});
        } else {
            MakeUtilized({Qn, QmOrQv});
            MakeNotUtilized({QnTr, QnF, QmOrQvMoist});
        }
        MakeNotUtilized({Qv});
    } else {
        MakeUtilized({Qv, QmOrQv});
        MakeNotUtilized({Qn, QnTr, QnF, QmOrQvMoist});
    }

    const bool volumeGiven = moistStandard ? e.QmOrQvMoist() != qqmQm : e.QmOrQv() != qoqQm;
    if (volumeGiven) {
        TInOutParameter* given = Qv;
        if (moistStandard) {
            given = e.QmOrQvMoist() == qqmQnTr ? QnTr : QnF;
            if (given == QnTr)
                e.SetQnTr(QnTr->GetCalcValue());
            else
                e.SetQnF(QnF->GetCalcValue());
        } else if (gas) {
            given = Qn;
            e.SetQn(Qn->GetCalcValue());
        } else {
            e.SetQv(Qv->GetCalcValue());
        }
        given->IsNotLongerCalculated();
        if (moist) {
            if (e.QmOrQvMoist() == qqmQnTr)
                QnF->AssignValue(e.GetQnF());
            else if (e.QmOrQvMoist() == qqmQnF)
                QnTr->AssignValue(e.GetQnTr());
        }
        Qm->AssignValue(e.GetQm());
    } else {
        e.SetQm(Qm->GetCalcValue());
        Qm->IsNotLongerCalculated();
        if (gas) {
            if (moist) {
                QnF->AssignValue(e.GetQnF());
                QnTr->AssignValue(e.GetQnTr());
            } else {
                Qn->AssignValue(e.GetQn());
            }
        } else {
            Qv->AssignValue(e.GetQv());
        }
    }

    if (moistStandard)
        CheckParameters({Qm, QnTr, QnF, Rho});
    else if (gas)
        CheckParameters({Qm, Qn, RhoN});
    else
        CheckParameters({Qm, Qv, Rho});
    TCalcModule::Calculate();
}
