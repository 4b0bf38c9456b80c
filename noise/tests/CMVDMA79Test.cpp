// The VDMA 24422:05.79 noise calc module: items into the engine, results back, utilization and checks.

#include "noise/CMVDMA79.h"

#include "calc/items/CalcMessage.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "noise/tests/FakeNoiseValveDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Values pass through the items' texts (15 significant digits).
constexpr double cRelTol = 1e-12;

void ExpectSame(Extended Actual, Extended Expected, const char* What)
{
    ASSERT_TRUE(IsAvail(Expected)) << What;
    ASSERT_TRUE(IsAvail(Actual)) << What;
    EXPECT_NEAR(static_cast<double>(Actual), static_cast<double>(Expected),
                cRelTol * std::max(1.0, std::abs(static_cast<double>(Expected))))
        << What;
}

// The valve record as the database switch holds it.
struct TNoiseValveRecord : IValveDescriptionRecord, TFakeNoiseValveDescription
{
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return Found; }
    void SetFound(bool value) override { Found = value; }
    void Clear() override {}
};

struct VDMA79Module : testing::Test
{
    TCalcMessageContainer container;
    TCMVDMA79 m;
    TCMVDMA79 user; // stands for the main module that takes the noise result

    void SetUp() override
    {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        m.ValveType->SetValveDescription(std::make_unique<TNoiseValveRecord>());
        // As the document's connections do.
        for (TCalcItem* item : m.CalcItems())
            item->SetIsUsed(true);
        m.SetActive(true);
    }
    void Gas()
    {
        m.Phase->SetSwitchStatus(phGas);
        m.CalculatedPhase->SetSwitchStatus(3);
        m.SubstanceType->SetSwitchStatus(stOthers);
        m.kv->SetValue(50);
        m.kvs->SetValue(80);
        m.t1->SetValue(20);
        m.rho1->SetValue(12);
        m.rhoN->SetValue(1.2L);
        m.p1->SetValue(10);
        m.p2->SetValue(5);
        m.x->SetValue(0.5L);
        m.kappa1->SetValue(1.4L);
        m.qm->SetValue(QM);
        m.DiP->SetValue(100);
        m.DiP1->SetValue(100);
        m.ValveDN->SetValue(100);
        m.ValveDN1->SetValue(100);
        m.rho2v->SetValue(6);
        m.Cf2->SetValue(340);
        m.LaRes->SetValue(70);
        m.UseMaCorrection->SetChecked(true);
        m.SugMa->SetValue(0.5L);
    }
    void Liquid(int flowState)
    {
        m.Phase->SetSwitchStatus(phLiquid);
        m.CalculatedPhase->SetSwitchStatus(1);
        m.FlowState->SetSwitchStatus(flowState);
        m.SubstanceType->SetSwitchStatus(stOthers);
        m.kv->SetValue(50);
        m.kvs->SetValue(80);
        m.t1->SetValue(20);
        m.rho1->SetValue(1000);
        m.p1->SetValue(10);
        m.p2->SetValue(5);
        m.x->SetValue(0.5L);
        m.pv1->SetValue(0.02L);
        m.zy->SetValue(0.4L);
        m.fl2->SetValue(0.8L);
        m.qm->SetValue(50000);
        m.DiP->SetValue(100);
        m.DiP1->SetValue(100);
        m.ValveDN->SetValue(100);
        m.ValveDN1->SetValue(100);
        m.rho2v->SetValue(990);
        m.Cf2->SetValue(1483);
    }
    Extended QM = 40000;
};

TEST_F(VDMA79Module, GasResultsAreTheEngines)
{
    Gas();
    m.Calculate();
    tVDMA79& e = m.Engine();
    ExpectSame(m.u->GetCalcValue(), e.Getu(), "u");
    ExpectSame(m.u2->GetCalcValue(), e.Getu2r(), "u2");
    ExpectSame(m.PVer->GetCalcValue(), e.GetPVer(), "PVer");
    ExpectSame(m.LpAa->GetCalcValue(), e.GetLpAa(), "LpAa");
    ExpectSame(m.LaTot->GetCalcValue(), e.GetLaTot(), "LaTot");
    ExpectSame(m.MaDN->GetCalcValue(), e.GetMaDN(), "MaDN");
    ExpectSame(m.DLaMa->GetCalcValue(), e.GetdLaMa(), "DLaMa");
    for (auto [item, value] : {std::pair{m.DNSug10, e.GetDNSug10()}, {m.DNSug07, e.GetDNSug07()},
                               {m.DNSug03, e.GetDNSug03()}, {m.DNSugX, e.GetDNSugX()},
                               {m.DNSug100, e.GetDNSug100()}})
        ExpectSame(item->GetCalcValue(), value, "DNSug");
    EXPECT_EQ(e.GetNoiseStandard(), 1);
    EXPECT_TRUE(m.MaDN->GetEnabled());
    EXPECT_TRUE(m.kappa1->GetUtilized());
    EXPECT_TRUE(IsNA(m.u1Max->GetCalcValue()));
    // Outlet Mach number about 0.69.
    EXPECT_FALSE(m.DNSug10->GetUtilized());
    EXPECT_TRUE(m.DNSug07->GetUtilized());
    EXPECT_TRUE(m.DNSug03->GetUtilized());
}

TEST_F(VDMA79Module, LiquidMachNumberOnlyWhenFlashing)
{
    Liquid(fsNormal);
    m.Calculate();
    EXPECT_FALSE(m.MaDN->GetEnabled());
    EXPECT_TRUE(IsNA(m.MaDN->GetCalcValue()));
    EXPECT_FALSE(m.kappa1->GetUtilized());
    EXPECT_FALSE(m.DNSug100->GetUtilized());
    ExpectSame(m.LpAa->GetCalcValue(), m.Engine().GetLpAa(), "LpAa");
    EXPECT_EQ(m.u1Max->GetCalcValue(), 8);

    m.FlowState->SetSwitchStatus(fsFlashing);
    m.Calculate();
    EXPECT_TRUE(m.MaDN->GetEnabled());
    ExpectSame(m.MaDN->GetCalcValue(), m.Engine().GetMaDN(), "MaDN");
    EXPECT_EQ(m.u2Max->GetCalcValue(), 1500);
}

TEST_F(VDMA79Module, OutletVelocityByResistorType)
{
    Gas();
    m.rho2r->SetValue(3);
    m.UseResistors->SetChecked(true);
    m.ResistorType->SetSwitchStatus(rtSilencerDirect);
    m.Calculate();
    ExpectSame(m.u2->GetCalcValue(), m.Engine().Getu2v(), "u2 at the valve outlet");
    EXPECT_NE(m.Engine().Getu2v(), m.Engine().Getu2r());
    m.ResistorType->SetSwitchStatus(rtPerforatedPlug);
    m.Calculate();
    ExpectSame(m.u2->GetCalcValue(), m.Engine().Getu2r(), "u2 behind the stages");
}

TEST_F(VDMA79Module, TwoPhaseMixtureTakesTheLowerDewPointPressure)
{
    Liquid(fsNormal);
    m.pv1->SetValue(3);
    m.pl1->SetValue(2.5L);
    m.Calculate();
    EXPECT_EQ(m.Engine().Getpv1(), 3);
    m.CalculatedPhase->SetSwitchStatus(7);
    m.Calculate();
    EXPECT_EQ(m.Engine().Getpv1(), 2.5L);
    m.pl1->SetValue(3.5L);
    m.Calculate();
    EXPECT_EQ(m.Engine().Getpv1(), 3);
}

TEST_F(VDMA79Module, ChecksOnlyAResultThatIsPassedOn)
{
    m.Phase->SetSwitchStatus(phGas);
    m.Calculate();
    EXPECT_EQ(m.GetMessageCount(), 0);
    EXPECT_TRUE(IsNA(m.LpAa->GetCalcValue()));

    user.LpAa->SetSourceCalcItem(m.LpAa);
    ASSERT_TRUE(m.LpAa->GetIsSource());
    m.Calculate();
    EXPECT_GT(m.GetErrorCount(), 0);
    TCalcItemList troubles;
    m.GetTroubleMakers(troubles);
    // The missing inputs are named, the gas's own one among them.
    EXPECT_NE(std::find(troubles.begin(), troubles.end(), m.qm), troubles.end());
    EXPECT_NE(std::find(troubles.begin(), troubles.end(), m.kappa1), troubles.end());
    EXPECT_EQ(std::find(troubles.begin(), troubles.end(), m.zy), troubles.end());
}

// Every paired input distinct, results by hand: a velocity is 353.67765612 qm / (rho d^2) (the program's rounded
// 4e6 / (3600 pi)); the level of the gas method from its formulas.
TEST_F(VDMA79Module, PairedInputsReachTheirOwnPlaces)
{
    Gas();
    m.p2->SetValue(2);
    m.UseMaCorrection->SetChecked(false);
    m.LaRes->SetValue(NA);
    m.ValveDN->SetValue(100);
    m.ValveDN1->SetValue(80);
    m.DiP->SetValue(150);
    m.DiP1->SetValue(125);
    m.rho2v->SetValue(6);
    m.rho2r->SetValue(4.5L);
    m.UseResistors->SetChecked(true);
    m.ResistorType->SetSwitchStatus(rtPerforatedPlug);
    m.Calculate();
    const double k = 353.67765612 * 40000;
    const struct
    {
        const char* Name;
        TCalcParameter* Item;
        double Expected;
    } cases[] = {
        {"u: inlet density in the inlet size", m.u, k / (12 * 80 * 80)},
        {"u2: behind the stages, in the valve outlet", m.u2, k / (4.5 * 100 * 100)},
        {"uDiP1: inlet pipe", m.uDiP1, k / (12 * 125 * 125)},
        {"uDiP2: outlet pipe behind the stages", m.uDiP2, k / (4.5 * 150 * 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(IsAvail(c.Item->GetCalcValue()));
        EXPECT_NEAR(static_cast<double>(c.Item->GetCalcValue()), c.Expected, 1e-12 * c.Expected);
    }
    // kv 50, p1 10, p2 2, t1 20 degC, rhoN 1.2: 14 lg kv + 18 lg p1 + 5 lg T1 - 5 lg rhoN + 20 lg lg(p1/p2) + 52,
    // and -5 dB for the perforated plug behind the valve.
    const double level = 14 * std::log10(50.0) + 18 + 5 * std::log10(293.15) - 5 * std::log10(1.2) +
                         20 * std::log10(std::log10(5.0)) + 52 - 5;
    ASSERT_TRUE(IsAvail(m.LpAa->GetCalcValue()));
    EXPECT_NEAR(static_cast<double>(m.LpAa->GetCalcValue()), level, 1e-9);
    // The outlet velocity at the valve itself, for resistors outside it.
    m.ResistorType->SetSwitchStatus(rtSilencerDirect);
    m.Calculate();
    EXPECT_NEAR(static_cast<double>(m.u2->GetCalcValue()), k / (6 * 100 * 100), 1e-12 * k / (6 * 100 * 100));
}

} // namespace
