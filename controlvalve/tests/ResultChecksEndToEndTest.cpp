// The result checks through the document's own calculation: the IEC 60534-2-1 liquid example at point 1,
// points 2 and 3 at lower flows and rising pressure drops.

#include "calc/modules/MessageCatalogue.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"

namespace {

// IEC 60534-2-1, liquid example: water at 363 K, 360 m3/h, p1 6.8 bar, p2 2.2 bar, pv 0.701 bar, pc 221.2
// bar, globe valve DN 150 (FL 0.9, Fd 0.46) in a DN 150 line. Points 2 and 3: 240 and 120 m3/h at the same
// inlet pressure, 1.8 and 1.4 bar behind the valve (drops of 4.6, 5.0 and 5.4 bar). A valve of Kvs 250 gives
// every point its travel.
void EnterThreePoints(TCustomMCM3ControlValves& m, Extended q1, Extended q2, Extended q3)
{
    constexpr Extended rho = 965.4L;
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, 89.85L);
    Enter(m.P1, 6.8L);
    Enter(m.p2, 2.2L);
    m.Rho1->OverruleValue(rho, false);
    m.Pv1->OverruleValue(0.701L, false);
    m.Eta1->OverruleValue(3.1472e-4L, false);
    Enter(m.Pc, 221.2L);
    Enter(m.Qm, q1 * rho);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    Enter(m.kvs, 250);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 150);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 150);
    m.WhatToCalculate->SetSwitchStatus(0);
    m.Optimization->SetChecked(true);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    Enter(m.T1Ap2, 89.85L);
    Enter(m.T1Ap3, 89.85L);
    Enter(m.P1Ap2, 6.8L);
    Enter(m.P1Ap3, 6.8L);
    Enter(m.p2Ap2, 1.8L);
    Enter(m.p2Ap3, 1.4L);
    Enter(m.QmAp2, q2 * rho);
    Enter(m.QmAp3, q3 * rho);
}

std::vector<int> At(const TCalcMessageContainer& messages, TCalcItem* item)
{
    return MessagesOn(messages, item->GetRootCalcItem());
}

TEST_F(CVTest, ThreePointsOfTheLiquidExampleLieOnOneCharacteristic)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);
    EnterThreePoints(m, 360, 240, 120);
    EXPECT_NEAR(double(m.kv->GetValue()), 164.92, 0.005);
    EXPECT_EQ(m.NoOfValidOps->GetValue(), 3);
    EXPECT_TRUE(m.CharIsPossible());
    EXPECT_EQ(CountOf(messages, 938), 0);
    EXPECT_EQ(CountOf(messages, 939), 0);
    EXPECT_EQ(CountOf(messages, 980), 0);

    // Points 1 and 2 exchanged: the flow rises from point 1 to point 2.
    Enter(m.Qm, 240 * 965.4L);
    Enter(m.QmAp2, 360 * 965.4L);
    EXPECT_FALSE(m.CharIsPossible());
    EXPECT_EQ(At(messages, m.Optimization), std::vector<int>{938});
    EXPECT_EQ(At(messages, m.QmAp2), std::vector<int>{938});
    EXPECT_EQ(At(messages, m.Qm), std::vector<int>{938});
    EXPECT_EQ(CountOf(messages, 938), 3);
    EXPECT_EQ(CountOf(messages, 939), 0);

    ASSERT_GT(messages.MessageCount(), 0);
    for (int i = 0; i < messages.MessageCount(); ++i) {
        const TCalcMessage& msg = *messages.MessageItem(i);
        TCatalogueMessage row;
        EXPECT_TRUE(MessageCatalogue().Find(msg.No(), row)) << msg.No();
        EXPECT_FALSE(msg.CalcMessage().contains(QStringLiteral("<<<"))) << msg.No();
    }
}

} // namespace
