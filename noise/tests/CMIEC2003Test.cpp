// The calc module of liquid valve noise after prIEC 60534-8-4:2003.

#include "noise/CMIEC2003.h"

#include "NoiseModuleTesting.h"

using namespace NoiseModuleTesting;

namespace {

struct IEC2003Module : testing::Test
{
    TCalcMessageContainer container;
    tCMIEC2003 m;

    void SetUp() override
    {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        TCalcItemList results{m.u, m.u2, m.uDiP1, m.uDiP2, m.PVer, m.La1, m.la2, m.MaDN, m.LpAa, m.LaTot,
                              m.DLaMa, m.DLaLN, m.dLaRed, m.dLaRes, m.dLaPulp, m.DNSug10, m.DNSug100, m.etaL,
                              m.Lpi, m.Wm, m.fr, m.fp, m.Rr, m.LwAa};
        for (const auto* bands : {&m.LpiBands, &m.RrBands, &m.LpAaBands, &m.LwAaBands})
            results.insert(results.end(), bands->begin(), bands->end());
        for (TCalcItem* item : results)
            item->SetIsUsed(true);
    }
    // The engine's worked example: water from 10 to 4 bar through a valve of Kv 40 in DN 80 with a 60 mm seat,
    // cavitating at x 0.6 against x_Fz 0.5, into a steel pipe of 100 mm bore and 3.6 mm wall.
    void WorkedExample()
    {
        m.Phase->SetSwitchStatus(phLiquid);
        m.FlowState->SetSwitchStatus(fsPartialCavitation);
        m.p1->SetValue(10);
        m.p2->SetValue(4);
        m.pv1->SetValue(0.0317L);
        m.pc->SetValue(221.2L);
        m.rho1->SetValue(997);
        m.cf1->SetValue(1470);
        m.qm->SetValue(36000);
        m.kv->SetValue(40);
        m.fl2->SetValue(0.81L);
        m.fd->SetValue(0.46L);
        m.rw->SetValue(0.25L);
        m.x->SetValue(0.6L);
        m.zy->SetValue(0.5L);
        m.ValveDN->SetValue(80);
        m.d0->SetValue(60);
        m.DiP->SetValue(100);
        m.tP->SetValue(3.6L);
        m.cPipe->SetValue(5180);
        m.rhoP->SetValue(7850);
    }
};

TEST_F(IEC2003Module, ItemsAfterTheBaseInDeclarationOrder)
{
    const auto& items = m.CalcItemsInDeclarationOrder();
    const char* added[] = {"NoiseNormLiquid", "cf1", "fd", "cPipe", "tP", "rhoP", "d0", "Re", "rw", "etaL", "Lpi",
                           "Wm", "fr", "fp", "Rr", "LwAa", "Lpi0500", "Lpi1000", "Lpi2000", "Lpi4000", "Lpi8000",
                           "Rr0500", "Rr1000", "Rr2000", "Rr4000", "Rr8000", "LpAa0500", "LpAa1000", "LpAa2000",
                           "LpAa4000", "LpAa8000", "LwAa0500", "LwAa1000", "LwAa2000", "LwAa4000", "LwAa8000",
                           "xCr", "pc", "f1", "f2", "g1", "g2", "dLGas0500", "dLGas1000", "dLGas2000",
                           "dLGas4000", "dLLiq0500", "dLLiq1000", "dLLiq2000", "dLLiq4000", "MaVC", "Lwi",
                           "dLaCF"};
    const std::size_t n = std::size(added);
    ASSERT_GE(items.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(items[items.size() - n + i]->GetName(), QString::fromLatin1(added[i]));
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("NoiseNormLiquid")), m.NoiseNormLiquid);
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [](const TCalcItem* i) { return i->GetName() == QStringLiteral("NoiseNormLiquid"); }),
              1);
    EXPECT_EQ(m.NoiseNormLiquid->GetValueCount(), 3);
    EXPECT_EQ(m.LwAaBands[4]->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.fp->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(m.Lwi->GetIsUsed());
}

// Each value to half a unit of the last digit the worked example quotes.
TEST_F(IEC2003Module, WorkedExample)
{
    WorkedExample();
    m.SetActive(true);
    m.Calculate();
    struct
    {
        const char* Name;
        TCalcParameter* Item;
        double Expected, Tolerance;
    } cases[] = {
        {"Wm", m.Wm, 5.9998, 5e-5},       {"etaL", m.etaL, 3.8902e-6, 5e-11}, {"Lpi", m.Lpi, 154.37, 5e-3},
        {"La1", m.La1, 152.65, 5e-3},     {"la2", m.la2, 1.72, 5e-3},         {"fp", m.fp, 1007.5, 0.05},
        {"fr", m.fr, 16488.5, 0.05},      {"Rr", m.Rr, -69.47, 5e-3},         {"LpAa", m.LpAa, 76.08, 5e-3},
        {"LwAa", m.LwAa, 89.04, 5e-3},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.Item->GetValue(), NA) << c.Name;
        EXPECT_NEAR(D(c.Item->GetValue()), c.Expected, c.Tolerance) << c.Name;
    }
    const struct
    {
        const char* Name;
        const std::array<TOutputParameter*, 5>& Items;
        tOctaveTable Expected;
    } bands[] = {
        {"Lpi", m.LpiBands, {149.50L, 149.03L, 147.22L, 143.59L, 139.06L}},
        {"Rr", m.RrBands, {-75.55L, -69.54L, -63.55L, -57.74L, -52.79L}},
        {"LpAa", m.LpAaBands, {61.02L, 66.55L, 70.73L, 72.92L, 73.34L}},
        {"LwAa", m.LwAaBands, {73.98L, 79.52L, 83.70L, 85.88L, 86.30L}},
    };
    for (const auto& b : bands)
        for (int i = 0; i < 5; ++i) {
            ASSERT_NE(b.Items[i]->GetValue(), NA) << b.Name << " band " << i;
            EXPECT_NEAR(D(b.Items[i]->GetValue()), D(b.Expected[i]), 5e-3) << b.Name << " band " << i;
            // The bands are unweighted, whatever their names say.
            EXPECT_EQ(b.Items[i]->GetUnitName(), QStringLiteral("dB")) << b.Name << " band " << i;
        }
    EXPECT_EQ(m.LpAa->GetUnitName(), QStringLiteral("dB(A)"));
    ExpectSame(m.u->GetValue(), m.Engine().Getu(), "u");
    ExpectSame(m.LaTot->GetValue(), m.Engine().GetLaTot(), "LaTot");
    // Not flashing: no Mach number at the outlet.
    EXPECT_FALSE(m.MaDN->GetEnabled());
    EXPECT_EQ(m.MaDN->GetValue(), NA);
    EXPECT_EQ(m.DLaMa->GetValue(), NA);
    EXPECT_EQ(m.DNSug100->GetValue(), NA);
}

TEST_F(IEC2003Module, WithoutWallThicknessNoOutsideLevels)
{
    WorkedExample();
    m.tP->SetValue(NA);
    m.SetActive(true);
    m.Calculate();
    EXPECT_NE(m.Lpi->GetValue(), NA);
    EXPECT_NE(m.fr->GetValue(), NA);
    for (TOutputParameter* empty : {m.LpAa, m.LwAa, m.Rr})
        EXPECT_EQ(empty->GetValue(), NA) << empty->GetName().toStdString();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.RrBands[i]->GetValue(), NA);
        EXPECT_EQ(m.LpAaBands[i]->GetValue(), NA);
        EXPECT_EQ(m.LwAaBands[i]->GetValue(), NA);
    }
}

TEST_F(IEC2003Module, DewPointPressureOfATwoPhaseMixture)
{
    struct
    {
        int CalculatedPhase;
        Extended Pv1, Pl1, Engine;
    } cases[] = {{7, 3, 2.5L, 2.5L}, {7, 3, 3.5L, 3}, {7, 3, NA, 3}, {1, 3, 2.5L, 3}};
    m.SetActive(true);
    for (const auto& c : cases) {
        m.CalculatedPhase->SetSwitchStatus(c.CalculatedPhase);
        m.pv1->SetValue(c.Pv1);
        m.pl1->SetValue(c.Pl1);
        m.Calculate();
        EXPECT_EQ(m.Engine().Getpv1(), c.Engine) << c.CalculatedPhase << " " << D(c.Pl1);
    }
}

TEST_F(IEC2003Module, OutletVelocityAndDensityBehindResistors)
{
    WorkedExample();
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

TEST_F(IEC2003Module, CarriedItemsKeepTheirValuesAndAreNotUtilized)
{
    WorkedExample();
    m.f1->SetValue(-6);
    m.g1->SetValue(-3);
    m.dLLiq[0]->SetValue(-2);
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(m.f1->GetValue(), -6);
    EXPECT_EQ(m.g1->GetValue(), -3);
    EXPECT_EQ(m.dLLiq[0]->GetValue(), -2);
    EXPECT_EQ(m.dLGas[0]->GetValue(), NA) << "no typical value preset";
    for (TCalcItem* item : TCalcItemList{m.f1, m.f2, m.g1, m.g2, m.dLGas[0], m.dLLiq[3], m.MaVC, m.Lwi, m.dLaCF,
                                         m.UseMaCorrection, m.DNSug10})
        EXPECT_FALSE(item->GetUtilized()) << item->GetName().toStdString();
    for (TCalcItem* item : TCalcItemList{m.La1, m.la2, m.LpAa, m.etaL, m.fr, m.fp, m.Lpi, m.Wm, m.Rr, m.u, m.u2})
        EXPECT_TRUE(item->GetUtilized()) << item->GetName().toStdString();
    EXPECT_EQ(CountOf(MessageNumbers(container), cMsgUntypicalValue), 0);
}

TEST_F(IEC2003Module, ChecksOnlyWhileLpAaFeedsTheMainModule)
{
    m.Phase->SetSwitchStatus(phLiquid);
    m.fd->SetIsUsed(true); // a target of the main module's valve data
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(container.MessageCount(), 0) << "nothing connected, nothing reported";

    TOutputParameter consumer(nullptr, qWeightSoundPress);
    consumer.SetSourceCalcItem(m.LpAa);
    m.Calculate();
    EXPECT_TRUE(Names(container, m.LpAa));
    EXPECT_TRUE(Names(container, m.fd)) << "the missing inputs are named";
    consumer.SetSourceCalcItem(nullptr);
}

TEST_F(IEC2003Module, FlashingLiquidHasAnOutletMachNumber)
{
    WorkedExample();
    m.FlowState->SetSwitchStatus(fsFlashing);
    m.SetActive(true);
    m.Calculate();
    EXPECT_TRUE(m.MaDN->GetEnabled());
    ExpectSame(m.MaDN->GetValue(), m.Engine().GetMaDN(), "MaDN");
}

} // namespace

namespace {
TEST_F(IEC2003Module, EngineGetsNoMachNumberSuggestion)
{
    WorkedExample();
    m.SugMa->SetValue(0.3L);
    m.Engine().SetSugMa(0.7L);
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(m.Engine().GetSugMA(), 0.7L);
}
} // namespace

namespace {
// Every paired input distinct: the worked example stands, and each velocity takes its own density and size.
TEST_F(IEC2003Module, PairedInputsReachTheirOwnPlaces)
{
    WorkedExample();
    m.ValveDN->SetValue(80);
    m.ValveDN1->SetValue(65);
    m.DiP1->SetValue(125);
    m.rho2v->SetValue(995);
    m.rho2r->SetValue(990); // no resistors: not the engine's
    m.UseResistors->SetChecked(false);
    m.SetActive(true);
    m.Calculate();
    const struct
    {
        const char* Name;
        TCalcParameter* Item;
        double Expected, Tolerance;
    } worked[] = {
        {"Wm", m.Wm, 5.9998, 5e-5}, {"Lpi", m.Lpi, 154.37, 5e-3},  {"fp", m.fp, 1007.5, 0.05},
        {"Rr", m.Rr, -69.47, 5e-3}, {"LpAa", m.LpAa, 76.08, 5e-3}, {"LwAa", m.LwAa, 89.04, 5e-3},
    };
    for (const auto& c : worked) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Item->GetValue(), NA);
        EXPECT_NEAR(D(c.Item->GetValue()), c.Expected, c.Tolerance);
    }
    ExpectPairedVelocities(m, {36000, 997, 995, 80, 65, 100, 125});
}
} // namespace
