// The gas noise calc module after ISA-75.17-1989: items into the engine, results back, regime and checks.

#include "noise/CMIsa89.h"

#include "calc/items/CalcMessage.h"
#include "calc/modules/MessageCatalogue.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"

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

struct Isa89Module : testing::Test
{
    TMemoryMessageCatalogue catalogue;
    TCalcMessageContainer container;
    TCMIsa89 m;
    TCMIsa89 user; // stands for the main module that takes the noise result

    void SetUp() override
    {
        catalogue.Add({122, QString(), -1, QStringLiteral("Hydratbildung"), 4, -1});
        catalogue.Add({123, QString(), -1, QStringLiteral("Vereisung"), 4, -1});
        SetMessageCatalogue(&catalogue);
        container.SetActive(true);
        m.SetCalcMessages(&container);
        for (TCalcItem* item : m.CalcItems())
            item->SetIsUsed(true);
        m.SetActive(true);
    }
    void TearDown() override { SetMessageCatalogue(nullptr); }
    // Superheated steam-like gas, 10 bar to 5 bar, in a 200 mm pipe.
    void Gas()
    {
        m.Phase->SetSwitchStatus(phGas);
        m.SubstanceType->SetSwitchStatus(stOthers);
        m.GasMedium->SetSwitchStatus(0);
        m.p1->SetValue(10);
        m.p2->SetValue(5);
        m.x->SetValue(0.5L);
        m.t1->SetValue(176.85L);
        m.rho1->SetValue(5.3L);
        m.kappa1->SetValue(1.22L);
        m.qm->SetValue(7992);
        m.kv->SetValue(77.85L);
        m.fl2->SetValue(0.64L);
        m.fd->SetValue(0.296L);
        m.rw->SetValue(0.25L);
        m.ValveDN->SetValue(100);
        m.DiP->SetValue(203.1L);
        m.tP->SetValue(8);
        m.cPipe->SetValue(5000);
        m.Cf2->SetValue(480);
    }
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (int i = 0; i < container.MessageCount(); ++i)
            numbers.push_back(container.MessageItem(i)->No());
        return numbers;
    }
};

TEST_F(Isa89Module, ResultsAreTheEngines)
{
    Gas();
    m.Calculate();
    tISA89& e = m.Engine();
    EXPECT_EQ(e.GetNoiseStandard(), 3);
    ExpectSame(m.LpAa->GetCalcValue(), e.GetLpAa(), "LpAa");
    ExpectSame(m.u->GetCalcValue(), e.Getu(), "u");
    // Without resistors the velocity behind them counts all the same.
    ExpectSame(m.u2->GetCalcValue(), e.Getu2r(), "u2");
    ExpectSame(m.MaDN->GetCalcValue(), e.GetMaDN(), "MaDN");
    ExpectSame(m.etaL->GetCalcValue(), e.GetetaL(), "etaL");
    ExpectSame(m.fr->GetCalcValue(), e.Getfr(), "fr");
    ExpectSame(m.fp->GetCalcValue(), e.Getfp(), "fp");
    ExpectSame(m.Lpi->GetCalcValue(), e.GetLpi(), "Lpi");
    ExpectSame(m.Lwi->GetCalcValue(), e.GetLwi(), "Lwi");
    ExpectSame(m.tvc->GetCalcValue(), e.Gettvc(), "tvc");
    ExpectSame(m.Wm->GetCalcValue(), e.GetWm(), "Wm");
    ExpectSame(m.Rr->GetCalcValue(), e.GetRr(), "Rr");
    ExpectSame(m.LpAe0m->GetCalcValue(), e.GetLpAa0m(), "LpAe0m");
    ExpectSame(m.MaVC->GetCalcValue(), e.GetMaVC(), "MaVC");
    EXPECT_NE(e.GetRegime(), reUndef);
    EXPECT_EQ(m.Regime->GetSwitchStatus(), static_cast<int>(e.GetRegime()));
    EXPECT_FALSE(m.La1->GetUtilized());
    EXPECT_TRUE(m.kappa1->GetUtilized());
    EXPECT_EQ(m.tvc->GetDetailLevel(), dlHigh);
}

TEST_F(Isa89Module, LiquidGetsNoGasResults)
{
    // Filled while switched off, so that no gas calculation runs in between.
    m.SetActive(false);
    Gas();
    m.Phase->SetSwitchStatus(phLiquid);
    m.SetActive(true);
    m.Calculate();
    for (TOutputParameter* p : {m.MaDN, m.DNSug10, m.DNSug100, m.DLaMa})
        EXPECT_TRUE(IsNA(p->GetCalcValue()));
}

TEST_F(Isa89Module, ColdVenaContractaWarnsByTheGas)
{
    Gas();
    user.LpAa->SetSourceCalcItem(m.LpAa);
    m.Calculate();
    ASSERT_GT(m.tvc->GetCalcValue(), 3);
    EXPECT_EQ(m.GetErrorCount(), 0);
    EXPECT_TRUE(Numbers().empty());

    // Cold enough that the vena contracta lies below 3 °C.
    m.t1->SetValue(-30);
    m.rho1->SetValue(9);
    m.Calculate();
    ASSERT_LT(m.tvc->GetCalcValue(), 3);
    EXPECT_EQ(Numbers(), std::vector<int>{123});
    m.GasMedium->SetSwitchStatus(1);
    m.Calculate();
    EXPECT_EQ(Numbers(), std::vector<int>{122});
    m.GasMedium->SetSwitchStatus(0);
    m.SubstanceType->SetSwitchStatus(stAGA);
    m.Calculate();
    EXPECT_EQ(Numbers(), std::vector<int>{122});
}

TEST_F(Isa89Module, MissingInputsAreNamedOnlyForAConnectedResult)
{
    m.Phase->SetSwitchStatus(phGas);
    m.Calculate();
    EXPECT_TRUE(Numbers().empty());
    user.LpAa->SetSourceCalcItem(m.LpAa);
    m.Calculate();
    EXPECT_GT(m.GetErrorCount(), 0);
    TCalcItemList troubles;
    m.GetTroubleMakers(troubles);
    for (TCalcItem* item : TCalcItemList{m.qm, m.cPipe, m.tP, m.fd})
        EXPECT_NE(std::find(troubles.begin(), troubles.end(), item), troubles.end());
}

} // namespace

namespace {
TEST_F(Isa89Module, EngineGetsNoMachNumberSuggestion)
{
    Gas();
    m.SugMa->SetValue(0.3L);
    m.Engine().SetSugMa(0.7L);
    m.Calculate();
    EXPECT_EQ(m.Engine().GetSugMA(), 0.7L);
}
} // namespace

namespace {
// Every paired input distinct (pipes, valve sizes, Fd and rw, the two outlet densities); the results are those
// computed by hand from the method's formulas for regime IV, 10 bar to 2 bar, where the outlet runs fast.
TEST_F(Isa89Module, PairedInputsGiveTheHandComputedRegimeIV)
{
    Gas();
    m.p2->SetValue(2);
    m.DiP1->SetValue(150);
    m.ValveDN1->SetValue(80);
    m.rho2v->SetValue(1.06L); // rho1 p2 / p1
    m.rho2r->SetValue(0.9L);  // no resistors: not the engine's
    m.UseResistors->SetChecked(false);
    m.Calculate();
    // The hand values carry 12 digits.
    const struct
    {
        const char* Name;
        TCalcParameter* Item;
        double Expected;
    } cases[] = {
        {"Wm", m.Wm, 230.188679245},   {"etaL", m.etaL, 0.000782059847125}, {"fp", m.fp, 6884.51885757},
        {"Lpi", m.Lpi, 152.495411926}, {"Lwi", m.Lwi, 136.532639585},       {"Rr", m.Rr, -46.2365203212},
        {"MaVC", m.MaVC, 1.9021611913}, {"LpAe0m", m.LpAe0m, 112.264046397}, {"LpAa", m.LpAa, 102.420410519},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(IsAvail(c.Item->GetCalcValue()));
        EXPECT_NEAR(static_cast<double>(c.Item->GetCalcValue()), c.Expected, 1e-9 * std::abs(c.Expected));
    }
    EXPECT_EQ(m.Regime->GetSwitchStatus(), static_cast<int>(re4));
}
} // namespace
