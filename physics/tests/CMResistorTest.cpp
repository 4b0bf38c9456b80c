// The calc module of the resistor structure behind a control valve.

#include "physics/CMResistor.h"

#include "calc/items/CalcMessage.h"
#include "databases/valves/tests/FakeValveDescription.h"
#include "foundation/decl/BasicDecl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// A valve record as the valve database makes it: the switch's record and the engine's description in one.
class TFakeValveRecord : public IValveDescriptionRecord, public TFakeValveDescription
{
public:
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return Found; }
    void SetFound(bool value) override { Found = value; }
    void Clear() override {}
};

struct ResistorModule : testing::Test
{
    TCalcMessageContainer container;
    TCMResistor m;

    void SetUp() override
    {
        m.ValveType->SetValveDescription(std::make_unique<TFakeValveRecord>());
        container.SetActive(true);
        m.SetCalcMessages(&container);
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
    }
    // Air-like gas at 10 bar, 3 t/h, through drilled silencer stages to 1 bar.
    void Gas(int Stages)
    {
        m.Phase->SetSwitchStatus(phGas);
        m.ResistorType->SetSwitchStatus(rtSilencerDirect);
        m.UseResistors->SetChecked(true);
        m.t1->SetValue(20);
        m.p1->SetValue(10);
        m.p2->SetValue(1);
        m.pv1->SetValue(NA);
        m.qm->SetValue(3000);
        m.rho1->SetValue(11.9L);
        m.kappa1->SetValue(1.4L);
        m.MaSug->SetValue(0.3L);
        m.dRes->SetValue(5);
        m.NRes->SetValue(Stages);
    }
    int Count(int No) const
    {
        int n = 0;
        for (int i = 0; i < container.MessageCount(); ++i)
            if (container.MessageItem(i)->No() == No)
                ++n;
        return n;
    }
    bool HasMessage(int No, const TCalcItem* item) const
    {
        for (int i = 0; i < container.MessageCount(); ++i)
            if (container.MessageItem(i)->No() == No && container.MessageItem(i)->CalcItem() == item)
                return true;
        return false;
    }
};

TEST_F(ResistorModule, ItemsAndLists)
{
    const char* names[] = {"SteamConverter", "FixedResistor", "Phase", "ValveType", "FlowState", "InwardFlow",
                           "PipeClass", "UseResistors", "ResistorType", "NKnown", "fl2func", "zyfunc", "xtfunc",
                           "fdfunc", "t1", "h1", "DN2", "kv", "qm", "p1", "dpl", "q1", "p2", "pv1", "rho1", "rho2",
                           "kappa1", "pc", "fl2_75", "zy_75", "xt_75", "fd_75", "fl2", "zy", "xt", "fd", "MaSug",
                           "NRes", "dRes", "xRes", "LARes", "NBores", "ARes", "DNRes", "DNResMa", "rho2Res"};
    ASSERT_EQ(m.GetParameterCount(), 46);
    for (int i = 0; i < 46; ++i)
        EXPECT_EQ(m.CalcItemsInDeclarationOrder()[i]->GetName(), QString::fromLatin1(names[i]));
    EXPECT_EQ(m.Phase->GetValueCount(), 7);
    EXPECT_EQ(m.FlowState->GetValueCount(), 10);
    EXPECT_EQ(m.InwardFlow->GetValueCount(), 3);
    EXPECT_EQ(m.ResistorType->GetValueCount(), 7);
    EXPECT_EQ(m.ResistorType->GetValueOfIndex(4), QStringLiteral("Silencer(ueber Dach)"));
    EXPECT_EQ(m.ResistorType->GetValueOfIndex(6), QStringLiteral("Einspritzduese"));
    EXPECT_EQ(m.FlowState->GetInputState(), isDataBase);
    EXPECT_EQ(m.ARes->GetLowerBound(), 4);
    EXPECT_EQ(m.ARes->GetUpperBound(), 20);
    EXPECT_EQ(m.xRes->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(m.ResistorList().empty());
}

TEST_F(ResistorModule, KindDecidesWhetherTheBoreIsSizedOrGiven)
{
    m.dRes->SetValue(8);
    m.ResistorType->SetSwitchStatus(rtSingleHole);
    EXPECT_EQ(m.dRes->GetValue(), NA);
    EXPECT_EQ(m.dRes->GetInputState(), isCalculated);
    struct Case
    {
        Extended given, kept;
    };
    for (const Case c : {Case{25, 5}, Case{15, 15}}) {
        m.ResistorType->SetSwitchStatus(rtSingleHole);
        m.dRes->SetValuesParallel(c.given, isCalculated, m.dRes->GetCalcUnitNo(), false);
        m.ResistorType->SetSwitchStatus(rtSilencerDirect);
        EXPECT_EQ(m.dRes->GetValue(), c.kept) << double(c.given);
        EXPECT_EQ(m.dRes->GetUpperBound(), 20);
        EXPECT_NE(m.dRes->GetInputState(), isCalculated);
    }
}

TEST_F(ResistorModule, CalculatedKvsIsOneAndAHalfKv)
{
    m.kv->AssignValue(10);
    EXPECT_EQ(m.GetCalculatedKvs(), 15);
    m.kv->AssignValue(NA);
    EXPECT_EQ(m.GetCalculatedKvs(), 0);
}

// Three gas stages from 10 to 1 bar share one ratio 10^(-1/3); xRes = 1 - 10^(-1/3) = 0.535841.
TEST_F(ResistorModule, GasStagesShareOneRatio)
{
    Gas(3);
    m.SetActive(true);
    m.Calculate();
    EXPECT_NEAR(static_cast<double>(m.xRes->GetValue()), 0.535841, 1e-6);
    ASSERT_EQ(m.ResistorList().size(), 3u);
    const double expected[] = {10, 4.64159, 2.15443, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(static_cast<double>(m.ResistorList()[k]->p1), expected[k], 1e-5) << k;
        EXPECT_NEAR(static_cast<double>(m.ResistorList()[k]->p2), expected[k + 1], 1e-5) << k;
    }
}

// Two liquid stages from 10 to 1 bar, vapour pressure 2 bar: the last ends at 2.2 bar, and the pressure above
// 2.2 bar shrinks by one ratio per stage: 2.2 + 7.8 * sqrt(0.2 / 7.8 ... ) as the staging's own rule gives
// 10, 3.26491, 2.2 (hand calculation: ratio sqrt((2.2 - 2) / (10 - 2)) on the pressure above the vapour
// pressure, 2 + 8 * 0.158114 = 3.26491).
TEST_F(ResistorModule, LiquidStagesEndAboveTheVapourPressure)
{
    m.Phase->SetSwitchStatus(phLiquid);
    m.ResistorType->SetSwitchStatus(rtSilencerDirect);
    m.UseResistors->SetChecked(true);
    m.t1->SetValue(20);
    m.p1->SetValue(10);
    m.p2->SetValue(1);
    m.pv1->SetValue(2);
    m.qm->SetValue(10000);
    m.rho1->SetValue(998);
    m.dRes->SetValue(5);
    m.NRes->SetValue(2);
    m.SetActive(true);
    m.Calculate();
    ASSERT_EQ(m.ResistorList().size(), 2u);
    EXPECT_NEAR(static_cast<double>(m.ResistorList()[0]->p1), 10, 1e-9);
    EXPECT_NEAR(static_cast<double>(m.ResistorList()[0]->p2), 3.26491, 1e-5);
    EXPECT_NEAR(static_cast<double>(m.ResistorList()[1]->p2), 2.2, 1e-9);
    // A liquid stage carries its inlet density also as its outlet density.
    EXPECT_EQ(m.ResistorList()[1]->rho2, m.ResistorList()[1]->rho1);
    EXPECT_EQ(m.ResistorList()[1]->ma, NA);
}

TEST_F(ResistorModule, WithoutResistorsNothingIsSized)
{
    Gas(3);
    m.UseResistors->SetChecked(false);
    m.SetActive(true);
    m.Calculate();
    EXPECT_TRUE(m.ResistorList().empty());
    EXPECT_EQ(m.LARes->GetValue(), NA);
    EXPECT_EQ(m.zy->GetValue(), NA);
    EXPECT_EQ(m.fl2->GetValue(), NA);
    EXPECT_EQ(m.xt->GetValue(), NA);
    EXPECT_EQ(m.FlowState->GetSwitchStatus(), 0);
    EXPECT_NEAR(static_cast<double>(m.xRes->GetValue()), 0.535841, 1e-6);
}

// 5 - 0.5 * (2000 / 1000)^2 = 3 bar.
TEST_F(ResistorModule, BlowOffLineLossScalesWithTheSquareOfTheFlow)
{
    Gas(1);
    m.ResistorType->SetSwitchStatus(rtSilencerIndirect);
    m.p1->SetValue(5);
    m.dpl->SetValue(0.5L);
    m.q1->SetValue(1000);
    m.qm->SetValue(2000);
    m.SetActive(true);
    m.Calculate();
    EXPECT_NEAR(static_cast<double>(m.P1eff()), 3, 1e-12);
    ASSERT_EQ(m.ResistorList().size(), 1u);
    EXPECT_NEAR(static_cast<double>(m.ResistorList()[0]->p1), 3, 1e-12);
    m.q1->SetValue(NA);
    m.Calculate();
    EXPECT_EQ(m.P1eff(), 5);
}

// Every stage's noise module answers one sound level; a single hole attenuates nothing.
class TFixedLevelNoise : public IResistorNoiseModule
{
public:
    explicit TFixedLevelNoise(Extended Level) : fLevel(Level) {}
    void SetActive(bool) override {}
    void StartEdit() override {}
    void EndEdit() override {}
    void SetPhase(TEPhase) override {}
    void SetValveDNUnit(int) override {}
    void SetLowNoiseDesign(int) override {}
    void SetLowNoise(const QString&) override {}
    void SetUseMaCorrection(bool) override {}
    void SetValue(tNoiseItem, Extended) override {}
    Extended CalcValue(tNoiseItem Item) const override { return Item == tNoiseItem::LpAa ? fLevel : NA; }

private:
    Extended fLevel;
};

// 10 lg(2 * 10^8) = 83.0103 dB(A); one stage without a level leaves the structure without one.
TEST(ResistorModuleNoise, StageLevelsAddEnergetically)
{
    for (const Extended level : {Extended(80), NA}) {
        SetResistorNoiseModuleFactory([level] { return std::make_unique<TFixedLevelNoise>(level); });
        TCMResistor m;
        m.ValveType->SetValveDescription(std::make_unique<TFakeValveRecord>());
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        m.Phase->SetSwitchStatus(phGas);
        m.UseResistors->SetChecked(true);
        m.ResistorType->SetSwitchStatus(rtSingleHole);
        m.t1->SetValue(20);
        m.p1->SetValue(10);
        m.p2->SetValue(1);
        m.qm->SetValue(3000);
        m.rho1->SetValue(11.9L);
        m.kappa1->SetValue(1.4L);
        m.DN2->SetValue(100);
        m.NRes->SetValue(2);
        m.SetActive(true);
        m.Calculate();
        SetResistorNoiseModuleFactory(nullptr);
        ASSERT_EQ(m.ResistorList().size(), 2u);
        if (IsNA(level)) {
            EXPECT_EQ(m.LARes->GetValue(), NA);
        } else {
            EXPECT_NEAR(static_cast<double>(m.ResistorList()[0]->la), 80, 1e-9);
            EXPECT_NEAR(static_cast<double>(m.LARes->GetValue()), 83.0103, 1e-4);
        }
    }
}

TEST_F(ResistorModule, PressureMessages)
{
    struct Case
    {
        TEPhase phase;
        Extended p1, p2, pv;
        int expected;
    };
    const Case cases[] = {
        {phGas, 1, 1, NA, 903},   // no drop at all
        {phGas, 0.5L, 1, NA, 903},
        {phLiquid, 2, 1, 2, 922},  // inlet at the vapour pressure
        {phLiquid, 2.1L, 1, 2, 921}, // above it but inside the margin, so no sound level
    };
    for (const Case& c : cases) {
        Gas(1);
        m.Phase->SetSwitchStatus(c.phase);
        m.p1->SetValue(c.p1);
        m.p2->SetValue(c.p2);
        m.pv1->SetValue(c.pv);
        m.SetActive(true);
        m.Calculate();
        EXPECT_EQ(Count(c.expected), c.expected == 903 ? 2 : 1) << double(c.p1);
        if (c.expected == 903) {
            EXPECT_TRUE(HasMessage(903, m.p1));
            EXPECT_TRUE(HasMessage(903, m.p2));
        } else {
            EXPECT_TRUE(HasMessage(c.expected, m.LARes));
            EXPECT_EQ(Count(903), 0);
        }
    }
}

TEST_F(ResistorModule, FixedGeometryComesFromTheStageRecords)
{
    Gas(3);
    m.SetActive(true);
    m.Calculate();
    ASSERT_EQ(m.ResistorList().size(), 3u);
    const tAResistor* first = m.ResistorList()[0].get();
    const Extended bores[] = {11, 12, 13};
    for (int k = 0; k < 3; ++k) {
        m.ResistorList()[k]->dRes = 4 + k;
        m.ResistorList()[k]->nBores = bores[k];
    }
    m.FixedResistor->SetChecked(true);
    for (TOutputParameter* item : {m.DNRes, m.NBores, m.DNResMa, m.rho2Res})
        item->AssignValue(7);
    m.Calculate();
    // The same records are refilled, each with its own geometry.
    ASSERT_EQ(m.ResistorList().size(), 3u);
    EXPECT_EQ(m.ResistorList()[0].get(), first);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.ResistorList()[k]->dRes, 4 + k) << k;
        EXPECT_EQ(m.ResistorList()[k]->nBores, bores[k]) << k;
    }
    for (TOutputParameter* item : {m.DNRes, m.NBores, m.DNResMa, m.rho2Res})
        EXPECT_EQ(item->GetValue(), 7) << item->GetName().toStdString();
}

TEST_F(ResistorModule, InjectionNozzleHasOneStage)
{
    Gas(4);
    m.ResistorType->SetSwitchStatus(rtInjectionNozzle);
    m.SetActive(true);
    m.Calculate();
    EXPECT_EQ(m.NRes->GetValue(), 1);
}

TEST_F(ResistorModule, StageCountAboveTheBoundIsRefused)
{
    Gas(101);
    m.SetActive(true);
    m.Calculate();
    EXPECT_TRUE(m.ResistorList().empty());
    EXPECT_GT(container.MessageCount(), 0);
    EXPECT_TRUE(HasMessage(container.MessageCount() > 0 ? container.MessageItem(0)->No() : -1, m.NRes));
}

} // namespace
