// The inlet pressure and the number of resistors worked back from a result on a working copy of the document.

#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVExamples.h"
#include "foundation/decl/BasicDecl.h"
#include "physics/ControlValve.h"

#include <cmath>

namespace {

class CVBack : public CVTest
{
protected:
    CVBack() : FBoxesBefore(int(FScript.MessageCalls().size())) { FDoc.SetActive(true); }

    // The liquid example with its Kv given back: the document is to find the inlet pressure.
    void LiquidInP1Mode(Extended kv)
    {
        EnterLiquidExample(m);
        m.WhatToCalculate->SetSwitchStatus(ccP1);
        Enter(m.kv, kv);
    }
    // The boxes shown since the start.
    int Boxes() const { return int(FScript.MessageCalls().size()) - FBoxesBefore; }
    const TMessageRequest& LastBox() const { return FScript.MessageCalls().back().Message; }

    int FBoxesBefore;

    TSCM3ControlValves FDoc;
    TCustomMCM3ControlValves& m = *FDoc.GetMCMControlValves();
};

TEST_F(CVBack, OutsideTheP1ModeNothingHappens)
{
    EnterLiquidExample(m);
    m.CreateMessage(977, {m.P1});
    ASSERT_EQ(CountOf(*FDoc.CalcMessageContainer1(), 977), 1);
    FDoc.DoP1Calculation();
    EXPECT_EQ(m.Clone(), nullptr);
    EXPECT_EQ(m.P1->GetValue(), 6.8L);
    EXPECT_EQ(CountOf(*FDoc.CalcMessageContainer1(), 977), 1);
}

TEST_F(CVBack, TheLiquidExamplesKvGivesBackItsInletPressure)
{
    EnterLiquidExample(m);
    const Extended kv = m.kv->GetValue();
    ASSERT_NEAR(double(kv), 164.92, 0.005);
    m.WhatToCalculate->SetSwitchStatus(ccP1);
    ASSERT_TRUE(IsNA(m.P1->GetValue()));
    Enter(m.kv, kv);
    FDoc.SetUseHistory(true);
    FDoc.DoP1Calculation();
    EXPECT_TRUE(FDoc.UseHistory());
    // A document with its history on takes a snapshot at every step of its destruction.
    FDoc.SetUseHistory(false);
    // Turbulent and not choked: Kv goes with 1/sqrt(dp), so the first pass lands on the answer.
    EXPECT_NEAR(double(m.P1->GetValue()), 6.8, 6.8e-9);
    EXPECT_EQ(m.P1->GetInputState(), isCalculated);
    EXPECT_EQ(m.kv->GetValue(), kv);
    EXPECT_EQ(Boxes(), 0);
    // The copy stays for the next run and never starts one of its own.
    TAncestorCalcModule* copy = m.Clone();
    ASSERT_NE(copy, nullptr);
    auto& cm = *static_cast<TCustomSCM3ControlValves*>(copy)->GetMCMControlValves();
    EXPECT_EQ(cm.WhatToCalculate->GetSwitchStatus(), ccKv);
    cm.WhatToCalculate->SetSwitchStatus(ccP1);
    cm.P1->SetValue(1);
    cm.DoP1Calculation();
    EXPECT_EQ(cm.Clone(), nullptr);
    EXPECT_EQ(cm.P1->GetValue(), 1);
    FDoc.DoP1Calculation();
    EXPECT_EQ(m.Clone(), copy);
}

TEST_F(CVBack, MissingInputsAndAKvOfZeroLeaveNoInletPressure)
{
    LiquidInP1Mode(0);
    m.CreateMessage(977, {m.P1Ap2});
    FDoc.DoP1Calculation();
    EXPECT_TRUE(IsNA(m.P1->GetValue()));
    // The mark of a solved inlet pressure goes from every point and comes back at the points in use only.
    EXPECT_EQ(MessagesOn(*FDoc.CalcMessageContainer1(), m.P1Ap2), std::vector<int>{});
    EXPECT_EQ(CountOf(*FDoc.CalcMessageContainer1(), 977), 1);
    EXPECT_EQ(Boxes(), 0);
}

// Hot water whose vapour pressure (4 bar) lies above the outlet pressure: the Kv needed at p1 = pv exceeds the
// given one, which was the Kv at 6.8 bar.
class CVRaise : public CVBack, public testing::WithParamInterface<int>
{};

TEST_P(CVRaise, TooSmallAKvIsRaisedOnlyByAYes)
{
    // The same water sized at p1 = pv in a document of its own.
    TSCM3ControlValves atPv;
    atPv.SetActive(true);
    TCustomMCM3ControlValves& a = *atPv.GetMCMControlValves();
    EnterLiquidExample(a);
    a.Pv1->OverruleValue(4, false);
    Enter(a.P1, 4);
    const Extended kvAtPv = a.kv->GetValue();
    ASSERT_GT(kvAtPv, 164.92L);

    LiquidInP1Mode(164.92L);
    m.Pv1->OverruleValue(4, false);
    const int answer = GetParam();
    FScript.ScriptResult(answer);
    FDoc.DoP1Calculation();
    ASSERT_EQ(Boxes(), 1);
    const TMessageRequest box = LastBox();
    EXPECT_EQ(box.DlgType, mtConfirmation);
    EXPECT_TRUE(box.Msg.startsWith(QStringLiteral("Durchflusskoeffizient - Kv ist zu klein. Kv auf ")))
        << box.Msg.toStdString();
    if (answer == mrYes) {
        EXPECT_EQ(m.P1->GetValue(), 4);
        EXPECT_EQ(m.kv->GetValue(), kvAtPv);
    } else {
        EXPECT_TRUE(IsNA(m.P1->GetValue()));
        EXPECT_EQ(m.kv->GetValue(), 164.92L);
    }
    EXPECT_EQ(m.P1->GetInputState(), isCalculated);
}

// No, and a box closed without an answer.
INSTANTIATE_TEST_SUITE_P(Answers, CVRaise, testing::Values(mrYes, mrNo, mrNone, mrCancel));

TEST_F(CVBack, AGasHasNoQuestionAndFindsItsInletPressure)
{
    EnterGasExample(m);
    const Extended kv = m.kv->GetValue();
    ASSERT_NEAR(double(kv), 70.96, 0.005);
    m.WhatToCalculate->SetSwitchStatus(ccP1);
    Enter(m.kv, kv);
    FDoc.DoP1Calculation();
    EXPECT_EQ(Boxes(), 0);
    EXPECT_NEAR(double(m.P1->GetValue()), 6.8, 6.8e-6);
    // The copy kept the example's fluid data.
    auto& cm = *static_cast<TCustomSCM3ControlValves*>(m.Clone())->GetMCMControlValves();
    EXPECT_EQ(cm.Eta1->GetValue(), m.Eta1->GetValue());
    EXPECT_TRUE(cm.Rho1->GetOverruled());
}

TEST(P1ByKvIteration, StopsAtTwoAgreeingPassesAtNAOrAfterAHundred)
{
    // Kv of a turbulent liquid, 10 / sqrt(p1 - 2): the answer for Kv 5 is 6 bar, met at the first pass.
    int calls = 0;
    const auto liquid = [&calls](Extended p1) {
        ++calls;
        return 10 / std::sqrt(double(p1 - 2));
    };
    EXPECT_NEAR(double(P1ByKvIteration(2, 5, liquid)), 6, 1e-12);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(IsNA(P1ByKvIteration(2, 0, liquid)));
    EXPECT_TRUE(IsNA(P1ByKvIteration(2, -1, liquid)));
    EXPECT_TRUE(IsNA(P1ByKvIteration(2, 5, [](Extended) { return NA; })));
    // A Kv that doubles and halves the drop by turns never settles (3, 4, 3, 4 bar ...): given up after 100
    // passes.
    calls = 0;
    const auto jumping = [&calls](Extended) { return Extended(++calls % 2 ? 5 * std::sqrt(2.0) : 5 / std::sqrt(2.0)); };
    EXPECT_TRUE(IsNA(P1ByKvIteration(2, 5, jumping)));
    EXPECT_EQ(calls, 100);
}

} // namespace
