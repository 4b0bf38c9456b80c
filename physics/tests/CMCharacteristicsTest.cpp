// The operating-characteristics calc module: items into the engine, plant values and the state at qmx back.

#include "physics/CMCharacteristics.h"

#include "foundation/decl/MxClasses.h"
#include "physics/PhysicsInit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Values pass through the items' texts (15 significant digits).
constexpr double cRelTol = 1e-12;

void ExpectNear(Extended Actual, double Expected)
{
    ASSERT_NE(Actual, NA);
    EXPECT_NEAR(static_cast<double>(Actual), Expected, cRelTol * std::max(1.0, std::abs(Expected)));
}

struct CharacteristicsModule : testing::Test
{
    TCMCharacteristics m;

    void SetUp() override
    {
        for (int i = 0; i < m.GetParameterCount(); ++i)
            m.CalcItemsInDeclarationOrder()[i]->SetIsUsed(true);
    }
    // Three points falling in flow, 150 degC, no resistor: the plant of the engine's own reference case.
    void ThreePoints() { FillThreePoints(m); }
    static void FillThreePoints(TCMCharacteristics& m)
    {
        m.qm1->SetValue(1000);
        m.qm2->SetValue(600);
        m.qm3->SetValue(200);
        m.p11->SetValue(10);
        m.p12->SetValue(11);
        m.p13->SetValue(12);
        m.p21->SetValue(5);
        m.p22->SetValue(4);
        m.p23->SetValue(3);
        for (TInputParameter* p : {m.t11, m.t12, m.t13})
            p->SetValue(150);
        for (TInputParameter* p : {m.pv11, m.pv12, m.pv13, m.pv21, m.pv22, m.pv23})
            p->SetValue(0.5);
        for (TInputParameter* p : {m.pr1, m.pr2, m.pr3})
            p->SetValue(2);
        for (TInputParameter* p : {m.phiRel1, m.phiRel2, m.phiRel3})
            p->SetValue(0);
        m.qmax->SetValue(1200);
        m.NoOfValidOps->SetValue(3);
    }
};

TEST_F(CharacteristicsModule, ItemsInDeclarationOrder)
{
    const char* names[] = {"NoOfValidOps", "UseResistors", "qm1", "qm2", "qm3", "p11", "p12", "p13", "p21",
                           "p22", "p23", "pr1", "pr2", "pr3", "pv11", "pv12", "pv13", "pv21", "pv22", "pv23",
                           "phiRel1", "phiRel2", "phiRel3", "xFG1", "xFG2", "xFG3", "xFG11", "xFG12", "xFG13",
                           "xFG2L1", "xFG2L2", "xFG2L3", "t11", "t12", "t13", "t21", "t22", "t23", "qmax",
                           "ax", "a1", "dpMin", "dpMax"};
    ASSERT_EQ(m.GetParameterCount(), 43);
    for (int i = 0; i < 43; ++i)
        EXPECT_EQ(m.CalcItemsInDeclarationOrder()[i]->GetName(), QString::fromLatin1(names[i]));
    EXPECT_EQ(m.qmx(), 0);

    InitPhysics();
    const TClassInfo* cls = GetClass(QStringLiteral("TCMCharacteristics"));
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->Create());
}

TEST_F(CharacteristicsModule, PlantValuesAndStateAtTheFreeFlow)
{
    ThreePoints();
    m.SetActive(true);
    m.SetQmx(700);
    const tCharacteristics& e = m.Characteristics();
    EXPECT_EQ(e.NoOfValidOps(), 3);
    EXPECT_EQ(e.qmax(), 1200);
    // The engine's values for these points: dpMin 9.25 bar, dpMax 9.3125 - 5.6875 bar at 1200 kg/h.
    ExpectNear(m.dpMin->GetValue(), 9.25);
    ExpectNear(m.dpMax->GetValue(), 9.3125 - 5.6875);
    ExpectNear(m.ax->GetValue(), 1.6124515496597098);
    EXPECT_EQ(m.a1->GetValue(), 0);
    EXPECT_EQ(m.dpMin->GetInputState(), isCalculated);
    EXPECT_EQ(e.qmx(), 700);
    ExpectNear(m.vDynX, 6.59375 / 8.125);
    ExpectNear(m.t1x, 150);
    ExpectNear(m.t2x, 150);
    ExpectNear(m.pv1x, 0.5);
    ExpectNear(m.prx, 2);
    EXPECT_TRUE(m.fOptimizationPosible);
}

// Results nobody uses yet still hold the engine's values, and writing them does not calculate again.
TEST(CharacteristicsModuleResults, UnusedResultsHoldTheEngineValues)
{
    TCMCharacteristics m;
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
        item->SetIsUsed(item != m.ax && item != m.a1 && item != m.dpMin && item != m.dpMax);
    CharacteristicsModule::FillThreePoints(m);
    int calculations = 0;
    m.BeforeCalculate = [&](TObject*) { ++calculations; };
    m.SetActive(true);
    ExpectNear(m.dpMin->GetValue(), 9.25);
    ExpectNear(m.dpMax->GetValue(), 9.3125 - 5.6875);
    ExpectNear(m.ax->GetValue(), 1.6124515496597098);
    EXPECT_EQ(m.a1->GetValue(), 0);
    calculations = 0;
    m.qmax->SetValue(1300);
    EXPECT_EQ(calculations, 1);
}

TEST_F(CharacteristicsModule, InactiveModuleAndUnchangedQmxDoNothing)
{
    ThreePoints();
    m.SetQmx(700);
    EXPECT_EQ(m.dpMin->GetValue(), NA);
    m.SetActive(true);
    ExpectNear(m.dpMin->GetValue(), 9.25);
    // The engine is moved behind the module's back; only a new qmx calculates again.
    m.Characteristics().Setqmx(100);
    m.SetQmx(700);
    EXPECT_EQ(m.Characteristics().qmx(), 100);
    m.SetQmx(701);
    EXPECT_EQ(m.Characteristics().qmx(), 701);
}

TEST_F(CharacteristicsModule, CountOfPointsIsWholeOrZero)
{
    ThreePoints();
    m.SetActive(true);
    // The integer item rounds what it holds; the module passes that count on.
    m.NoOfValidOps->SetValue(2.4);
    m.Calculate();
    EXPECT_EQ(m.Characteristics().NoOfValidOps(), 2);
    m.NoOfValidOps->SetValue(1e30);
    m.Calculate();
    EXPECT_EQ(m.Characteristics().NoOfValidOps(), 0);
    m.NoOfValidOps->SetValue(NA);
    m.Calculate();
    EXPECT_EQ(m.Characteristics().NoOfValidOps(), 0);
}

TEST_F(CharacteristicsModule, PortionsOnlyWhereUtilized)
{
    m.SetActive(true);
    m.xFG1->SetValue(30);
    m.xFG12->SetValue(20);
    m.phiRel3->SetValue(250); // above 100 % is no bounds violation
    m.Calculate();
    const tCharacteristics& e = m.Characteristics();
    EXPECT_EQ(e.xFG21(), 30);
    EXPECT_EQ(e.xFG12(), 20);
    EXPECT_EQ(e.phiRel3(), 250);
    m.xFG1->SetUtilized(false);
    m.phiRel3->SetUtilized(false);
    m.Calculate();
    EXPECT_EQ(e.xFG21(), NA);
    EXPECT_EQ(e.phiRel3(), NA);
    EXPECT_EQ(e.xFG12(), 20);
}

TEST_F(CharacteristicsModule, LargestFlowPassesAsStored)
{
    m.SetActive(true);
    m.qmax->SetUtilized(false);
    m.qmax->SetValue(1500);
    m.Calculate();
    EXPECT_EQ(m.Characteristics().qmax(), 1500);
}

} // namespace
