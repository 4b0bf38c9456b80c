// The calc module of valve noise after VDMA 24422:01.89.

#include "noise/CMVDMA89.h"

#include "NoiseModuleTesting.h"
#include "VDMA89Examples.h"

using namespace NoiseModuleTesting;

namespace {

struct VDMA89Module : testing::Test
{
    TCalcMessageContainer container;
    TCMVDMA89 m;
    TValveRecord* valve = nullptr;

    void SetUp() override
    {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        auto record = std::make_unique<TValveRecord>();
        valve = record.get();
        valve->HasdLa = false;
        m.ValveType->SetValveDescription(std::move(record));
        TCalcItemList results{m.u, m.u2, m.uDiP1, m.uDiP2, m.PVer, m.La1, m.la2, m.MaDN, m.LpAa, m.LaTot,
                              m.DLaMa, m.DLaLN, m.dLaRed, m.dLaRes, m.dLaPulp, m.DNSug10, m.DNSug07, m.DNSug03,
                              m.DNSug100, m.f1, m.f2, m.g1, m.g2, m.Lpi, m.fp, m.RR};
        for (const auto* bands : {&m.LwiBands, &m.RrBands, &m.LwAaBands, &m.LpAaBands})
            results.insert(results.end(), bands->begin(), bands->end());
        for (TCalcItem* item : results)
            item->SetIsUsed(true);
    }
    // The engine's liquid example in a 100 mm steel pipe, with the measured-values trim (etaL fixed).
    void Liquid(tVDMA89& e)
    {
        m.Phase->SetSwitchStatus(phLiquid);
        m.LowNoiseDesign->SetSwitchStatus(lnUserDefined);
        m.FlowState->SetSwitchStatus(fsNormal);
        m.qm->SetValue(36000);
        m.p1->SetValue(10);
        m.p2->SetValue(4);
        m.pv1->SetValue(0.03L);
        m.fl2->SetValue(0.81L);
        m.rho1->SetValue(1000);
        m.zy->SetValue(0.4L);
        m.x->SetValue(0.6018L);
        m.DiP->SetValue(100);
        m.cPipe->SetValue(5000);
        m.rhoP->SetValue(7850);
        m.tP->SetValue(4);
        for (int i = 0; i < 4; ++i)
            m.dLLiq[i]->SetValue(-3);
        e.ValveDescription = valve;
        e.SetLowNoiseDesign(lnUserDefined);
        e.SetNoiseStandard(2);
        SetLiquidExample(e);
        SetSteelPipe(e);
        SetSteps(e.dLLiqSpectrum(), -3, -3, -3, -3);
    }
    void Gas(tVDMA89& e)
    {
        valve->Curves[vmG1] = [](Extended h) { return -3.5L + 0.4L * h; };
        valve->Curves[vmG2] = [](Extended) { return 0.9L; };
        m.Phase->SetSwitchStatus(phGas);
        m.qm->SetValue(20000);
        m.p1->SetValue(10);
        m.p2->SetValue(5);
        m.rho1->SetValue(11.6L);
        m.kappa1->SetValue(1.4L);
        m.x->SetValue(0.5L);
        m.xCr->SetValue(0.4L);
        m.DiP->SetValue(100);
        m.cPipe->SetValue(5000);
        m.rhoP->SetValue(7850);
        m.tP->SetValue(4);
        for (int i = 0; i < 4; ++i)
            m.dLGas[i]->SetValue(3);
        e.ValveDescription = valve;
        e.SetNoiseStandard(2);
        e.SetKvKvs(NA);
        SetGasExample(e);
        SetSteelPipe(e);
        SetSteps(e.dLGasSpectrum(), 3, 3, 3, 3);
    }
    void ExpectResultsOfTheEngine()
    {
        tVDMA89& e = m.Engine();
        ExpectSame(m.LpAa->GetValue(), e.GetLpAa(), "LpAa");
        ExpectSame(m.LwAa->GetValue(), e.GetLwAa(), "LwAa");
        ExpectSame(m.Lwi->GetValue(), e.GetLwi(), "Lwi");
        ExpectSame(m.Wm->GetValue(), e.GetWm(), "Wm");
        ExpectSame(m.etaL->GetValue(), e.GetetaL(), "etaL");
        ExpectSame(m.fr->GetValue(), e.Getfr(), "fr");
        ExpectSame(m.u->GetValue(), e.Getu(), "u");
        ExpectSame(m.LaTot->GetValue(), e.GetLaTot(), "LaTot");
        for (int i = 0; i < 5; ++i) {
            const auto b = static_cast<teHertz>(i);
            ExpectSame(m.LwiBands[i]->GetValue(), e.GetLwiSpectrum().GetValues(b), "Lwi band");
            ExpectSame(m.RrBands[i]->GetValue(), e.GetRrSpectrum().GetValues(b), "Rr band");
            ExpectSame(m.LwAaBands[i]->GetValue(), e.GetLwAaSpectrum().GetValues(b), "LwAa band");
            ExpectSame(m.LpAaBands[i]->GetValue(), e.GetLpAaSpectrum().GetValues(b), "LpAa band");
        }
    }
};

TEST_F(VDMA89Module, ItemsAfterTheBaseInDeclarationOrder)
{
    const auto& items = m.CalcItemsInDeclarationOrder();
    const char* added[] = {"NoiseNormLiquid", "ValveFromDatabase", "xCr", "cPipe", "rhoP", "tP", "cf1", "f1", "f2",
                           "g1", "g2", "dLGas0500", "dLGas1000", "dLGas2000", "dLGas4000", "dLLiq0500",
                           "dLLiq1000", "dLLiq2000", "dLLiq4000", "fr", "etaL", "Wm", "MaVC", "Lwi", "LwAa",
                           "dLaCF", "Lwi0500", "Lwi1000", "Lwi2000", "Lwi4000", "Lwi8000", "Rr0500", "Rr1000",
                           "Rr2000", "Rr4000", "Rr8000", "LwAa0500", "LwAa1000", "LwAa2000", "LwAa4000",
                           "LwAa8000", "LpAa0500", "LpAa1000", "LpAa2000", "LpAa4000", "LpAa8000", "Lpi", "fp",
                           "RR"};
    const std::size_t n = std::size(added);
    ASSERT_GE(items.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(items[items.size() - n + i]->GetName(), QString::fromLatin1(added[i]));
    // The module's switch of that name is its own, and only one item carries the name.
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("NoiseNormLiquid")), m.NoiseNormLiquid);
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [](const TCalcItem* i) { return i->GetName() == QStringLiteral("NoiseNormLiquid"); }),
              1);
    EXPECT_EQ(m.NoiseNormLiquid->GetValueCount(), 3);
    EXPECT_EQ(m.dLGas[0]->GetShortCaption(), QStringLiteral("<Delta>L"));
    EXPECT_EQ(m.RrBands[0]->GetShortCaption(), QStringLiteral("TL"));
    EXPECT_EQ(m.LpAaBands[0]->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.dLLiq[3]->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(m.MaVC->GetIsUsed());
    EXPECT_TRUE(m.dLaCF->GetIsUsed());
}

TEST_F(VDMA89Module, LiquidResultsAreTheEnginesAndTheWorkedExample)
{
    tVDMA89 e;
    Liquid(e);
    m.SetActive(true);
    m.Calculate();
    ExpectResultsOfTheEngine();
    // The engine's worked example, to half a unit of the quoted digit.
    EXPECT_NEAR(D(m.Wm->GetValue()), 7.407, 5e-4);
    EXPECT_NEAR(D(m.La1->GetValue()), 87.78, 5e-3);
    EXPECT_NEAR(D(m.la2->GetValue()), 17.75, 5e-3);
    EXPECT_NEAR(D(m.dLaCF->GetValue()), 0.915, 5e-4);
    // A liquid leaves the gas results alone.
    EXPECT_EQ(m.MaVC->GetValue(), NA);
    EXPECT_EQ(m.DLaMa->GetValue(), NA);
    EXPECT_EQ(m.DNSug100->GetValue(), NA);
    EXPECT_TRUE(m.La1->GetUtilized());
    EXPECT_FALSE(m.g1->GetUtilized());
    EXPECT_FALSE(m.dLGas[0]->GetUtilized());
    EXPECT_FALSE(m.MaDN->GetEnabled());
    EXPECT_EQ(m.MaDN->GetValue(), NA);
    // The measured-values trim fixes the coefficients.
    EXPECT_FALSE(m.f1->GetEnabled());
    EXPECT_FALSE(m.f2->GetEnabled());
    for (TOutputParameter* never : {m.Lpi, m.fp, m.RR}) {
        EXPECT_EQ(never->GetValue(), NA);
        EXPECT_FALSE(never->GetUtilized());
    }
}

TEST_F(VDMA89Module, GasResultsAndCoefficientsFromTheCurves)
{
    tVDMA89 e;
    Gas(e);
    m.g1->SetValue(-1); // the valve's curve wins
    m.SetActive(true);
    m.Calculate();
    ExpectResultsOfTheEngine();
    EXPECT_NEAR(D(m.MaVC->GetValue()), 1.1648671378559547, 1e-12);
    EXPECT_NEAR(D(m.etaL->GetValue()), 8.304194418e-4, 1e-12);
    EXPECT_NEAR(D(m.Lwi->GetValue()), 144.9434, 5e-4);
    ExpectSame(m.g1->GetValue(), -3.5L + 0.4L * 0.75L, "g1 from the curve");
    EXPECT_EQ(m.g1->GetInputState(), isCalculated);
    EXPECT_EQ(m.La1->GetValue(), NA);
    EXPECT_EQ(m.dLaCF->GetValue(), NA);
    EXPECT_TRUE(m.rhoN->GetUtilized());
    EXPECT_TRUE(m.MaDN->GetEnabled());
    EXPECT_FALSE(m.f1->GetUtilized());
    EXPECT_TRUE(m.dLGas[2]->GetUtilized());
}

TEST_F(VDMA89Module, EmptyOctaveStepsArePresetWithTheTypicalStep)
{
    struct
    {
        TEPhase Phase;
        Extended Typical;
    } cases[] = {{phLiquid, -3}, {phGas, 3}};
    for (const auto& c : cases) {
        TCMVDMA89 fresh;
        fresh.Phase->SetSwitchStatus(c.Phase);
        fresh.SetActive(true);
        fresh.Calculate();
        for (int i = 0; i < 4; ++i) {
            TInputParameter* step = c.Phase == phLiquid ? fresh.dLLiq[i] : fresh.dLGas[i];
            EXPECT_EQ(step->GetValue(), c.Typical) << "phase " << c.Phase << ", step " << i;
        }
    }
}

TEST_F(VDMA89Module, UntypicalOctaveStepToThreeDigits)
{
    m.Phase->SetSwitchStatus(phLiquid);
    m.dLLiq[0]->SetValue(-3.001L);
    m.dLLiq[1]->SetValue(-3);
    m.dLLiq[2]->SetValue(-3);
    m.dLLiq[3]->SetValue(-3);
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(CountOf(MessageNumbers(container), cMsgUntypicalValue), 0);
    m.dLLiq[1]->SetValue(-2);
    m.Calculate();
    EXPECT_EQ(CountOf(MessageNumbers(container), cMsgUntypicalValue), 1);
}

TEST_F(VDMA89Module, RelativeFlowCoefficientNeedsBothAboveZero)
{
    struct
    {
        Extended Kv, Kvs, KvKvs;
    } cases[] = {{20, 40, 0.5L}, {0, 40, 0.75L}, {20, 0, 0.75L}, {NA, 40, 0.75L}};
    m.SetActive(true);
    for (const auto& c : cases) {
        m.kv->SetValue(c.Kv);
        m.kvs->SetValue(c.Kvs);
        m.Calculate();
        EXPECT_EQ(m.Engine().GetKvKvs(), c.KvKvs) << D(c.Kv) << " / " << D(c.Kvs);
    }
}

TEST_F(VDMA89Module, OutletVelocityAndDensityBehindResistors)
{
    tVDMA89 e;
    Liquid(e);
    m.rho2v->SetValue(990);
    m.rho2r->SetValue(500);
    m.SetActive(true);
    m.Calculate();
    EXPECT_NE(m.Engine().Getrho2r(), 500) << "no resistors: no density behind them";
    ExpectSame(m.u2->GetValue(), m.Engine().Getu2r(), "u2 without resistors");

    m.UseResistors->SetChecked(true);
    m.ResistorType->SetSwitchStatus(rtSilencerDirect);
    m.Calculate();
    ExpectSame(m.u2->GetValue(), m.Engine().Getu2v(), "u2 before a silencer");
    m.ResistorType->SetSwitchStatus(rtPerforatedPlug);
    m.Calculate();
    ExpectSame(m.u2->GetValue(), m.Engine().Getu2r(), "u2 behind stages in the valve");
}

TEST_F(VDMA89Module, ChecksOnlyWhileLpAaFeedsTheMainModule)
{
    m.Phase->SetSwitchStatus(phLiquid);
    m.qm->SetIsUsed(true); // a target of the main module's flow
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(CountOf(MessageNumbers(container), cMsgMissingValue) +
                  CountOf(MessageNumbers(container), cMsgNoResult),
              0);

    TOutputParameter consumer(nullptr, qWeightSoundPress);
    consumer.SetSourceCalcItem(m.LpAa);
    m.Calculate();
    const std::vector<int> numbers = MessageNumbers(container);
    EXPECT_GT(CountOf(numbers, cMsgNoResult) + CountOf(numbers, cMsgMissingValue), 0);
    EXPECT_TRUE(Names(container, m.LpAa));
    EXPECT_TRUE(Names(container, m.qm)) << "the missing inputs are named";
    consumer.SetSourceCalcItem(nullptr);
}

} // namespace

namespace {
TEST_F(VDMA89Module, PresetStepsReachTheSpectraOfTheSameCalculation)
{
    tVDMA89 e;
    Liquid(e);
    for (int i = 0; i < 4; ++i)
        m.dLLiq[i]->SetValue(NA);
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(m.dLLiq[0]->GetValue(), -3);
    EXPECT_NE(m.LwiBands[4]->GetValue(), NA);
    ExpectSame(m.LwiBands[4]->GetValue(), m.Engine().GetLwiSpectrum().GetValues(hz8000), "Lwi 8 kHz");
}
} // namespace

// The liquid method reads no Mach-number suggestion and no exponent: the engine keeps what it had.
TEST_F(VDMA89Module, EngineKeepsWhatTheMethodDoesNotRead)
{
    tVDMA89 e;
    Liquid(e);
    m.kappa1->SetValue(1.4L);
    m.SugMa->SetValue(0.3L);
    m.Engine().SetKappa1(1.25L);
    m.Engine().SetSugMa(0.7L);
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(m.Engine().Getkappa1(), 1.25L);
    EXPECT_EQ(m.Engine().GetSugMA(), 0.7L);
    Gas(e);
    m.Calculate();
    EXPECT_NEAR(D(m.Engine().Getkappa1()), 1.4, 1e-15);
    EXPECT_EQ(m.Engine().GetSugMA(), 0.7L);
}

namespace {
// Every paired input distinct: the worked example stands, and each velocity takes its own density and size.
TEST_F(VDMA89Module, PairedInputsReachTheirOwnPlaces)
{
    tVDMA89 e;
    Liquid(e);
    m.ValveDN->SetValue(80);
    m.ValveDN1->SetValue(65);
    m.DiP1->SetValue(125);
    m.rho2v->SetValue(995);
    m.rho2r->SetValue(990); // no resistors: not the engine's
    m.UseResistors->SetChecked(false);
    m.SetActive(true);
    m.Calculate();
    EXPECT_NEAR(D(m.Wm->GetValue()), 7.407, 5e-4);
    EXPECT_NEAR(D(m.La1->GetValue()), 87.78, 5e-3);
    EXPECT_NEAR(D(m.la2->GetValue()), 17.75, 5e-3);
    EXPECT_NEAR(D(m.dLaCF->GetValue()), 0.915, 5e-4);
    ExpectPairedVelocities(m, {36000, 1000, 995, 80, 65, 100, 125});
}
} // namespace
