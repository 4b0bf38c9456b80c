#include "noise/CMIsa89.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"

MX_DEFINE_CREATABLE_CLASS(TCMIsa89, "TCMIsa89", TCMCustomNoisePrediction)

namespace
{
// The valve series' sound rows of this method carry this standard code.
constexpr int cNoiseStandardISA89 = 3;
// Below this vena contracta temperature a gas may ice up or form hydrates.
constexpr Extended cIcingTemperature = 3; // °C
constexpr int cMsgHydrates = 122;
constexpr int cMsgIcing = 123;
constexpr int cGasMoistStandard = 1;
constexpr int cGasMoistOperating = 3;
} // namespace

TCMIsa89::TCMIsa89(TObject* owner) : TCMCustomNoisePrediction(owner), fEngine(std::make_unique<tISA89>())
{
    cPipe = NewItem<TInputParameter>(qVelocity);
    tP = NewItem<TInputParameter>(qNominalDiameter);
    fd = NewItem<TInputParameter>(qFixedPortion);
    rw = NewItem<TInputParameter>(qFixedPortion);
    etaL = NewItem<TOutputParameter>(qFixedPortion);
    fr = NewItem<TOutputParameter>(qFrequency);
    fp = NewItem<TOutputParameter>(qFrequency);
    MaVC = NewItem<TOutputParameter>(qNoUnitPositive);
    Lpi = NewItem<TOutputParameter>(qUnweightSoundPress);
    Lwi = NewItem<TOutputParameter>(qUnweightSoundPress);
    tvc = NewItem<TOutputParameter>(qTemperature);
    Wm = NewItem<TOutputParameter>(qPower);
    Rr = NewItem<TOutputParameter>(qUnweightSoundPress);
    LpAe0m = NewItem<TOutputParameter>(qWeightSoundPress);
    LpeR = NewItem<TOutputParameter>(qWeightSoundPress);
    Regime = NewItem<TCalcListSwitch>();
    for (const char* text : cTwoPhaseRegimeCaptions)
        Regime->AddValue(text);
    Regime->SetInputState(isDataBase);
    Regime->SetCanBeModified(false);
    for (TCalcItem* item : TCalcItemList{etaL, fr, fp, MaVC, Lpi, Lwi, tvc, Wm, Rr})
        item->SetIsUsed(true);
    DeclareItem(QStringLiteral("cPipe"), cPipe);
    DeclareItem(QStringLiteral("tP"), tP);
    DeclareItem(QStringLiteral("fd"), fd);
    DeclareItem(QStringLiteral("rw"), rw);
    DeclareItem(QStringLiteral("etaL"), etaL);
    DeclareItem(QStringLiteral("fr"), fr);
    DeclareItem(QStringLiteral("fp"), fp);
    DeclareItem(QStringLiteral("MaVC"), MaVC);
    DeclareItem(QStringLiteral("Lpi"), Lpi);
    DeclareItem(QStringLiteral("Lwi"), Lwi);
    DeclareItem(QStringLiteral("tvc"), tvc);
    DeclareItem(QStringLiteral("Wm"), Wm);
    DeclareItem(QStringLiteral("Rr"), Rr);
    DeclareItem(QStringLiteral("LpAe0m"), LpAe0m);
    DeclareItem(QStringLiteral("LpeR"), LpeR);
    DeclareItem(QStringLiteral("Regime"), Regime);
    BuildParameterList();
    HideIfMinus({etaL, fr, fp, MaVC, Lpi, Lwi, tvc, Wm, Rr, LpAe0m, LpeR, Regime});
}

TCMIsa89::~TCMIsa89()
{
    SetActive(false);
}

void TCMIsa89::Storno()
{
    TCMCustomNoisePrediction::Storno();
    Regime->SetInputState(isDataBase);
}

void TCMIsa89::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks([this] { Run(); });
}

void TCMIsa89::Run()
{
    tISA89& e = *fEngine;
    WriteEngineInputs(e, cNoiseStandardISA89, pv1->GetCalcValue(), eiKappa1);
    e.SetcPipe(cPipe->GetCalcValue());
    e.SettP(tP->GetCalcValue());
    e.Setfd(fd->GetCalcValue());
    e.Setrw(rw->GetCalcValue());

    const bool gas = e.GetPhase() != phLiquid;
    if (gas) {
        MakeUtilized({UseMaCorrection, MaDN, DLaMa, DNSug100, rhoN, kappa1});
        MakeNotUtilized({La1, la2});
    }
    AssignEngineResults(e);
    if (gas) {
        MaDN->AssignValue(e.GetMaDN());
        DNSug10->AssignValue(e.GetDNSug10());
        DNSug07->AssignValue(e.GetDNSug07());
        DNSug03->AssignValue(e.GetDNSug03());
        DNSug100->AssignValue(e.GetDNSug100());
        DLaMa->AssignValue(e.GetdLaMa());
    }
    etaL->AssignValue(e.GetetaL());
    fr->AssignValue(e.Getfr());
    fp->AssignValue(e.Getfp());
    Lpi->AssignValue(e.GetLpi());
    Lwi->AssignValue(e.GetLwi());
    tvc->AssignValue(e.Gettvc());
    Wm->AssignValue(e.GetWm());
    Rr->AssignValue(e.GetRr());
    LpAe0m->AssignValue(e.GetLpAa0m());
    LpeR->AssignValue(e.GetLpeR());
    MaVC->AssignValue(e.GetMaVC());
    Regime->SetSwitchStatus(static_cast<int>(e.GetRegime()));
    if (gas)
        UtilizeSizeSuggestions();
    // Only a noise result that somebody uses is worth a message.
    if (LpAa->GetIsSource())
        CheckResults();
    TCMCustomNoisePrediction::Calculate();
}

void TCMIsa89::CheckResults()
{
    CheckParameters({LpAa, etaL, fr, fp, Lpi, Lwi, tvc, Wm, Rr, LpAe0m, MaVC, Regime, u, u2});
    const Extended t = tvc->GetCalcValue();
    if (IsAvail(t) && t < cIcingTemperature) {
        const int medium = GasMedium->GetSwitchStatus();
        const bool moist = SubstanceType->GetSwitchStatus() == stAGA || medium == cGasMoistStandard ||
                           medium == cGasMoistOperating;
        CreateMessage(moist ? cMsgHydrates : cMsgIcing, {tvc});
    }
    if (GetErrorCount() > 0)
        CheckParameters({x, qm, kv, p1, p2, t1, DiP, ValveDN, rho1, kappa1, zy, cPipe, tP, fl2, fd});
}
