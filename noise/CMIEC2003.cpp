#include "noise/CMIEC2003.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "noise/CMNoiseModuleHelpers.h"

MX_DEFINE_CREATABLE_CLASS(tCMIEC2003, "tCMIEC2003", TCMCustomNoisePrediction)

using namespace NoiseModule;

tCMIEC2003::tCMIEC2003(TObject* owner)
    : TCMCustomNoisePrediction(owner), fCMICE2003(std::make_unique<tICE2003>())
{
    NoiseNormLiquid = NewItem<TCalcListSwitch>();
    cf1 = NewItem<TModifyParameter>(qVelocity);
    fd = NewItem<TInputParameter>(qFixedPortion);
    cPipe = NewItem<TInputParameter>(qVelocity);
    tP = NewItem<TInputParameter>(qNominalDiameter);
    rhoP = NewItem<TInputParameter>(qDensity);
    d0 = NewItem<TInputParameter>(qNominalDiameter);
    Re = NewItem<TInputParameter>(qNoUnitPositive);
    rw = NewItem<TInputParameter>(qFixedPortion);
    etaL = NewItem<TOutputParameter>(qFixedPortion);
    Lpi = NewItem<TOutputParameter>(qUnweightSoundPress);
    Wm = NewItem<TOutputParameter>(qPower);
    fr = NewItem<TOutputParameter>(qFrequency);
    fp = NewItem<TOutputParameter>(qFrequency);
    Rr = NewItem<TOutputParameter>(qUnweightSoundPress);
    LwAa = NewItem<TOutputParameter>(qWeightSoundPress);
    for (auto& item : LpiBands)
        item = NewItem<TOutputParameter>(qUnweightSoundPress);
    for (auto& item : RrBands)
        item = NewItem<TOutputParameter>(qUnweightSoundPress);
    // Unweighted octave bands: a dB(A) label on them would mislead.
    for (auto& item : LpAaBands)
        item = NewItem<TOutputParameter>(qUnweightSoundPress);
    for (auto& item : LwAaBands)
        item = NewItem<TOutputParameter>(qUnweightSoundPress);
    xCr = NewItem<TInputParameter>(qFixedPortion);
    pc = NewItem<TInputParameter>(qPressureBar);
    f1 = NewItem<TInputParameter>(qNoUnit);
    f2 = NewItem<TInputParameter>(qNoUnit);
    g1 = NewItem<TInputParameter>(qNoUnit);
    g2 = NewItem<TInputParameter>(qNoUnit);
    for (auto& item : dLGas)
        item = NewItem<TInputParameter>(qUnweightSoundPress);
    for (auto& item : dLLiq)
        item = NewItem<TInputParameter>(qUnweightSoundPress);
    MaVC = NewItem<TOutputParameter>(qNoUnitPositive);
    Lwi = NewItem<TOutputParameter>(qUnweightSoundPress);
    dLaCF = NewItem<TOutputParameter>(qUnweightSoundPress);

    FillSwitch(NoiseNormLiquid, cNoiseStandardLiquidsCaptions);
    for (TCalcItem* item : TCalcItemList{MaVC, Lwi, dLaCF})
        item->SetIsUsed(true);

    auto declareBands = [this](const QString& base, const auto& items) {
        for (std::size_t i = 0; i < items.size(); ++i)
            DeclareItem(BandName(base, i), items[i]);
    };
    // The module's item of this name is its own switch.
    RemoveCalcItem(TCMCustomNoisePrediction::NoiseNormLiquid);
    DeclareItem(QStringLiteral("NoiseNormLiquid"), NoiseNormLiquid);
    DeclareItem(QStringLiteral("cf1"), cf1);
    DeclareItem(QStringLiteral("fd"), fd);
    DeclareItem(QStringLiteral("cPipe"), cPipe);
    DeclareItem(QStringLiteral("tP"), tP);
    DeclareItem(QStringLiteral("rhoP"), rhoP);
    DeclareItem(QStringLiteral("d0"), d0);
    DeclareItem(QStringLiteral("Re"), Re);
    DeclareItem(QStringLiteral("rw"), rw);
    DeclareItem(QStringLiteral("etaL"), etaL);
    DeclareItem(QStringLiteral("Lpi"), Lpi);
    DeclareItem(QStringLiteral("Wm"), Wm);
    DeclareItem(QStringLiteral("fr"), fr);
    DeclareItem(QStringLiteral("fp"), fp);
    DeclareItem(QStringLiteral("Rr"), Rr);
    DeclareItem(QStringLiteral("LwAa"), LwAa);
    declareBands(QStringLiteral("Lpi"), LpiBands);
    declareBands(QStringLiteral("Rr"), RrBands);
    declareBands(QStringLiteral("LpAa"), LpAaBands);
    declareBands(QStringLiteral("LwAa"), LwAaBands);
    DeclareItem(QStringLiteral("xCr"), xCr);
    DeclareItem(QStringLiteral("pc"), pc);
    DeclareItem(QStringLiteral("f1"), f1);
    DeclareItem(QStringLiteral("f2"), f2);
    DeclareItem(QStringLiteral("g1"), g1);
    DeclareItem(QStringLiteral("g2"), g2);
    declareBands(QStringLiteral("dLGas"), dLGas);
    declareBands(QStringLiteral("dLLiq"), dLLiq);
    DeclareItem(QStringLiteral("MaVC"), MaVC);
    DeclareItem(QStringLiteral("Lwi"), Lwi);
    DeclareItem(QStringLiteral("dLaCF"), dLaCF);
    BuildParameterList();

    TCalcItemList detailed{fr, Lpi, etaL, Rr, fp, Wm, LwAa};
    for (const auto* bands : {&LpiBands, &RrBands, &LpAaBands, &LwAaBands})
        detailed.insert(detailed.end(), bands->begin(), bands->end());
    HideIfMinus(detailed);
}

tCMIEC2003::~tCMIEC2003()
{
    // No calculation while the items go.
    SetActive(false);
}

void tCMIEC2003::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks([this] { Run(); });
}

void tCMIEC2003::Run()
{
    tICE2003& e = *fCMICE2003;
    WriteEngineInputs(e, 3, VapourPressure(CalculatedPhase, pv1, pl1), eiKappa1);
    e.SetCf1(cf1->GetCalcValue());
    e.SetrhoP(rhoP->GetCalcValue());
    e.Setfd(fd->GetCalcValue());
    e.Setrw(rw->GetCalcValue());
    e.SettP(tP->GetCalcValue());
    e.SetcPipe(cPipe->GetCalcValue());
    e.Setd0(d0->GetCalcValue());
    e.SetRe(Re->GetCalcValue());
    e.Setpcrit(pc->GetCalcValue());

    AssignEngineResults(e);
    fr->AssignValue(e.GetfR());
    Lpi->AssignValue(e.GetLpi());
    etaL->AssignValue(e.Getetal());
    Rr->AssignValue(e.GetTLfp());
    fp->AssignValue(e.Getfp());
    Wm->AssignValue(e.GetWm());
    LwAa->AssignValue(e.GetLwAa());
    AssignBands(LpiBands, e.GetLpiSpectrum());
    AssignBands(RrBands, e.GetRrSpectrum());
    AssignBands(LpAaBands, e.GetLpAaSpectrum());
    AssignBands(LwAaBands, e.GetLwAaSpectrum());

    MakeUtilized({La1, la2, LpAa, etaL, fr, fp, Lpi, Wm, Rr, u, u2});
    TCalcItemList carried{UseMaCorrection, MaVC, DLaMa, DNSug10, DNSug07, DNSug03, DNSug100, g1, g2};
    carried.insert(carried.end(), dLGas.begin(), dLGas.end());
    carried.insert(carried.end(), {f1, f2});
    carried.insert(carried.end(), dLLiq.begin(), dLLiq.end());
    carried.insert(carried.end(), {Lwi, dLaCF});
    MakeNotUtilized(carried);

    MaDN->SetEnabled(e.GetPhase() != phLiquid || FlowState->GetSwitchStatus() == fsFlashing);
    MaDN->AssignValue(MaDN->GetEnabled() ? e.GetMaDN() : NA);

    if (LpAa->GetIsSource()) {
        CheckParameters({LpAa, etaL, fr, fp, Lpi, Wm, Rr, u, u2});
        if (GetErrorCount() > 0)
            CheckParameters({x, qm, kv, p1, p2, t1, DiP, ValveDN, rho1, pv1, zy, cPipe, tP, fl2, fd});
    }

    TCMCustomNoisePrediction::Calculate();
}
