#include "noise/CMVDMA89.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "noise/CMNoiseModuleHelpers.h"

MX_DEFINE_CREATABLE_CLASS(TCMVDMA89, "TCMVDMA89", TCMCustomNoisePrediction)

using namespace NoiseModule;

namespace
{
// Typical octave steps, dB: the level falls towards the high bands for liquids and rises for gases.
constexpr Extended cTypicalLiquidStep = -3.0L;
constexpr Extended cTypicalGasStep = 3.0L;
} // namespace

TCMVDMA89::TCMVDMA89(TObject* owner)
    : TCMCustomNoisePrediction(owner), fVDMA89(std::make_unique<tVDMA89>())
{
    NoiseNormLiquid = NewItem<TCalcListSwitch>();
    ValveFromDatabase = NewItem<TCalcSwitch>();
    xCr = NewItem<TInputParameter>(qFixedPortion);
    cPipe = NewItem<TInputParameter>(qVelocity);
    rhoP = NewItem<TInputParameter>(qDensity);
    tP = NewItem<TInputParameter>(qNominalDiameter);
    cf1 = NewItem<TModifyParameter>(qVelocity);
    f1 = NewItem<TModifyParameter>(qNoUnit);
    f2 = NewItem<TModifyParameter>(qNoUnit);
    g1 = NewItem<TModifyParameter>(qNoUnit);
    g2 = NewItem<TModifyParameter>(qNoUnit);
    for (auto& item : dLGas)
        item = NewItem<TInputParameter>(qUnweightSoundPress);
    for (auto& item : dLLiq)
        item = NewItem<TInputParameter>(qUnweightSoundPress);
    fr = NewItem<TOutputParameter>(qFrequency);
    etaL = NewItem<TOutputParameter>(qFixedPortion);
    Wm = NewItem<TOutputParameter>(qPower);
    MaVC = NewItem<TOutputParameter>(qNoUnitPositive);
    Lwi = NewItem<TOutputParameter>(qUnweightSoundPress);
    LwAa = NewItem<TOutputParameter>(qWeightSoundPress);
    dLaCF = NewItem<TOutputParameter>(qUnweightSoundPress);
    for (auto& item : LwiBands)
        item = NewItem<TOutputParameter>(qUnweightSoundPress);
    for (auto& item : RrBands)
        item = NewItem<TOutputParameter>(qUnweightSoundPress);
    for (auto& item : LwAaBands)
        item = NewItem<TOutputParameter>(qWeightSoundPress);
    for (auto& item : LpAaBands)
        item = NewItem<TOutputParameter>(qWeightSoundPress);
    Lpi = NewItem<TOutputParameter>(qUnweightSoundPress);
    fp = NewItem<TOutputParameter>(qFrequency);
    RR = NewItem<TOutputParameter>(qUnweightSoundPress);

    FillSwitch(NoiseNormLiquid, cNoiseStandardLiquidsCaptions);
    dLGas[0]->SetShortCaption(QStringLiteral("<Delta>L"));
    dLLiq[0]->SetShortCaption(QStringLiteral("<Delta>L"));
    LwiBands[0]->SetShortCaption(QStringLiteral("Lwi"));
    RrBands[0]->SetShortCaption(QStringLiteral("TL"));
    LwAaBands[0]->SetShortCaption(QStringLiteral("LwAa"));
    LpAaBands[0]->SetShortCaption(QStringLiteral("LpAa"));
    for (TCalcItem* item : TCalcItemList{fr, etaL, Wm, MaVC, Lwi, LwAa, dLaCF})
        item->SetIsUsed(true);

    auto declareBands = [this](const QString& base, const auto& items) {
        for (std::size_t i = 0; i < items.size(); ++i)
            DeclareItem(BandName(base, i), items[i]);
    };
    // The module's item of this name is its own switch.
    RemoveCalcItem(TCMCustomNoisePrediction::NoiseNormLiquid);
    DeclareItem(QStringLiteral("NoiseNormLiquid"), NoiseNormLiquid);
    DeclareItem(QStringLiteral("ValveFromDatabase"), ValveFromDatabase);
    DeclareItem(QStringLiteral("xCr"), xCr);
    DeclareItem(QStringLiteral("cPipe"), cPipe);
    DeclareItem(QStringLiteral("rhoP"), rhoP);
    DeclareItem(QStringLiteral("tP"), tP);
    DeclareItem(QStringLiteral("cf1"), cf1);
    DeclareItem(QStringLiteral("f1"), f1);
    DeclareItem(QStringLiteral("f2"), f2);
    DeclareItem(QStringLiteral("g1"), g1);
    DeclareItem(QStringLiteral("g2"), g2);
    declareBands(QStringLiteral("dLGas"), dLGas);
    declareBands(QStringLiteral("dLLiq"), dLLiq);
    DeclareItem(QStringLiteral("fr"), fr);
    DeclareItem(QStringLiteral("etaL"), etaL);
    DeclareItem(QStringLiteral("Wm"), Wm);
    DeclareItem(QStringLiteral("MaVC"), MaVC);
    DeclareItem(QStringLiteral("Lwi"), Lwi);
    DeclareItem(QStringLiteral("LwAa"), LwAa);
    DeclareItem(QStringLiteral("dLaCF"), dLaCF);
    declareBands(QStringLiteral("Lwi"), LwiBands);
    declareBands(QStringLiteral("Rr"), RrBands);
    declareBands(QStringLiteral("LwAa"), LwAaBands);
    declareBands(QStringLiteral("LpAa"), LpAaBands);
    DeclareItem(QStringLiteral("Lpi"), Lpi);
    DeclareItem(QStringLiteral("fp"), fp);
    DeclareItem(QStringLiteral("RR"), RR);
    BuildParameterList();

    TCalcItemList detailed;
    detailed.insert(detailed.end(), dLGas.begin(), dLGas.end());
    detailed.insert(detailed.end(), dLLiq.begin(), dLLiq.end());
    detailed.insert(detailed.end(), {fr, etaL, Wm, MaVC, Lwi, LwAa, dLaCF});
    for (const auto* bands : {&LwiBands, &RrBands, &LwAaBands, &LpAaBands})
        detailed.insert(detailed.end(), bands->begin(), bands->end());
    HideIfMinus(detailed);
}

TCMVDMA89::~TCMVDMA89()
{
    // No calculation while the items go.
    SetActive(false);
}

void TCMVDMA89::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks([this] { Run(); });
}

void TCMVDMA89::Run()
{
    tVDMA89& e = *fVDMA89;
    IValveDescription* valve = ChosenValve();
    WriteEngineInputs(e, 2, VapourPressure(CalculatedPhase, pv1, pl1), eiNone);
    e.SetxCr(xCr->GetCalcValue());
    e.SetcPipe(cPipe->GetCalcValue());
    e.SetrhoP(rhoP->GetCalcValue());
    const Extended kvValue = kv->GetCalcValue();
    const Extended kvsValue = kvs->GetCalcValue();
    e.SetKvKvs(AreAvail(kvValue, kvsValue) && kvValue > 0 && kvsValue > 0 ? Quot(kvValue, kvsValue) : NA);
    e.Settp(tP->GetCalcValue());
    e.SetCf1(cf1->GetCalcValue());

    const bool liquid = e.GetPhase() == phLiquid;
    if (liquid) {
        if (!CurveValid(valve, vmF1))
            e.Setf1(f1->GetCalcValue());
        if (!CurveValid(valve, vmF2))
            e.Setf2(f2->GetCalcValue());
        HandSteps(e.dLLiqSpectrum(), dLLiq, cTypicalLiquidStep);
    } else {
        // Only a gas hands its exponent over; a liquid's engine keeps what it had.
        e.SetKappa1(kappa1->GetCalcValue());
        if (!CurveValid(valve, vmG1))
            e.Setg1(g1->GetCalcValue());
        if (!CurveValid(valve, vmG2))
            e.Setg2(g2->GetCalcValue());
        HandSteps(e.dLGasSpectrum(), dLGas, cTypicalGasStep);
    }
    e.SetValveFromDB(ValveFromDatabase->GetChecked());

    if (!liquid)
        rhoN->SetUtilized(true);
    MakeNotUtilized({Lpi, fp, RR});
    const int phase = Phase->GetSwitchStatus();
    const int lowNoise = LowNoiseDesign->GetSwitchStatus();
    // The built-in trims and measured values fix the coefficients.
    const bool fixedCoefficients = lowNoise >= lnVaduvaVazo && lowNoise <= lnUserDefined;
    TCalcItemList liquidItems{La1, la2, dLaCF, f1, f2};
    liquidItems.insert(liquidItems.end(), dLLiq.begin(), dLLiq.end());
    TCalcItemList gasSteps(dLGas.begin(), dLGas.end());
    if (phase == phLiquid || phase == phMixPhaseV || phase == phMixPhaseG) {
        MakeUtilized(liquidItems);
        TCalcItemList notUsed{UseMaCorrection, MaVC, DLaMa, DNSug10, DNSug07, DNSug03, DNSug100, g1, g2};
        notUsed.insert(notUsed.end(), gasSteps.begin(), gasSteps.end());
        MakeNotUtilized(notUsed);
        MaDN->SetEnabled(!liquid || FlowState->GetSwitchStatus() == fsFlashing);
        f1->SetEnabled(!fixedCoefficients);
        f2->SetEnabled(f1->GetEnabled());
    } else {
        TCalcItemList used{UseMaCorrection, MaDN, MaVC, DLaMa, DNSug100, g1, g2};
        used.insert(used.end(), gasSteps.begin(), gasSteps.end());
        MakeUtilized(used);
        MakeNotUtilized(liquidItems);
        MaDN->SetEnabled(true);
        g1->SetEnabled(!fixedCoefficients);
        g2->SetEnabled(g1->GetEnabled());
    }

    u->AssignValue(e.Getu());
    u2->AssignValue(UsesValveOutletVelocity() ? e.Getu2v() : e.Getu2r());
    uDiP1->AssignValue(e.GetuDiP1());
    uDiP2->AssignValue(e.GetuDiP2());
    PVer->AssignValue(e.GetPVer());
    MaDN->AssignValue(MaDN->GetEnabled() ? e.GetMaDN() : NA);

    if (!liquid) {
        MaVC->AssignValue(e.GetMaVC());
        DNSug10->AssignValue(e.GetDNSug10());
        DNSug07->AssignValue(e.GetDNSug07());
        DNSug03->AssignValue(e.GetDNSug03());
        DNSug100->AssignValue(e.GetDNSug100());
        DLaMa->AssignValue(e.GetdLaMa());
        if (CurveValid(valve, vmG1))
            g1->AssignCalculatedValue(e.GetG1());
        if (CurveValid(valve, vmG2))
            g2->AssignCalculatedValue(e.GetG2());
    } else {
        La1->AssignValue(e.GetLa1());
        la2->AssignValue(e.Getla2());
        dLaCF->AssignValue(e.GetdLaCF());
        if (CurveValid(valve, vmF1))
            f1->AssignCalculatedValue(e.GetF1());
        if (CurveValid(valve, vmF2))
            f2->AssignCalculatedValue(e.GetF2());
    }

    dLaRed->AssignValue(e.GetdLaRed());
    dLaPulp->AssignValue(e.GetdLaPulp());
    dLaRes->AssignValue(e.GetdLaRes());
    DLaLN->AssignValue(e.GetdLaLN());
    LpAa->AssignValue(e.GetLpAa());
    LaTot->AssignValue(e.GetLaTot());
    fr->AssignValue(e.Getfr());
    etaL->AssignValue(e.GetetaL());
    Wm->AssignValue(e.GetWm());
    Lwi->AssignValue(e.GetLwi());
    LwAa->AssignValue(e.GetLwAa());
    AssignBands(LwiBands, e.GetLwiSpectrum());
    AssignBands(RrBands, e.GetRrSpectrum());
    AssignBands(LwAaBands, e.GetLwAaSpectrum());
    AssignBands(LpAaBands, e.GetLpAaSpectrum());

    if (!liquid)
        UtilizeSizeSuggestions();

    if (LpAa->GetIsSource()) {
        // The level's octave bands are results of their own, shown beside it: an empty band says so too.
        TCalcItemList results{LpAa, u, u2, PVer, fr, etaL, Lwi, LwAa};
        for (const auto* bands : {&LwiBands, &RrBands, &LwAaBands, &LpAaBands})
            results.insert(results.end(), bands->begin(), bands->end());
        CheckParameters(results);
        if (GetErrorCount() > 0) {
            CheckParameters({x, qm, kv, p1, p2, t1, DiP, ValveDN, rho1, xCr, cPipe, rhoP, tP, fl2});
            if (!liquid) {
                TCalcItemList inputs{kappa1, g1, g2};
                inputs.insert(inputs.end(), dLGas.begin(), dLGas.end());
                CheckParameters(inputs);
            } else {
                TCalcItemList inputs{pv1, zy, f1, f2};
                inputs.insert(inputs.end(), dLLiq.begin(), dLLiq.end());
                CheckParameters(inputs);
            }
        }
    }

    TCMCustomNoisePrediction::Calculate();
}
