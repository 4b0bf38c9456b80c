// The flow compound module and the flow layer: the connector each input choice enables, the rewiring of
// points 2, 3 and X, the containers of the points in use, and the conversion with the fluid of each point.

#include "controlvalve/tests/CVTestDocument.h"

#include "foundation/numbers/MathUtil.h"

#include <QTemporaryDir>

namespace {

// IAPWS-IF97, table 5: 1/v at 300 K, 3 MPa and at 500 K, 3 MPa.
const Extended cRho300K3MPa = 1.0L / 0.100215168e-2L;
// In kg/m3: 1 / 0.00120241800 = 831.6575; the state at 300 K gives 997.8529 in the same way.
const Extended cRho500K3MPa = 1.0L / 0.120241800e-2L;

// Checks the deviation as a share of the expected value, which must therefore not be zero. A
// missing value fails first, before any arithmetic, and ends only this helper.
void ExpectRelative(Extended actual, Extended expected, Extended tolerance)
{
    ASSERT_TRUE(IsAvail(actual));
    EXPECT_LT(std::fabs(double((actual - expected) / expected)), double(tolerance))
        << double(actual) << " against " << double(expected);
}

// The order Qm, QvQn, QnTr, QnF is the one the expected lists in the tests use; change both
// together.
std::vector<bool> EnabledConnectors(const TCCMAllFlow& f)
{
    return {f.CalcConnectorInpQmX().GetEnabled(), f.CalcConnectorInpQvQnX().GetEnabled(),
            f.CalcConnectorInpQnTrX().GetEnabled(), f.CalcConnectorInpQnFX().GetEnabled()};
}

TEST(FlowCompound, TheSwitchChangedLastEnablesOneInputConnector)
{
    TCCMAllFlow flow;
    EXPECT_EQ(flow.FlowModule().Name(), QStringLiteral("fCMFlowX"));
    EXPECT_EQ(flow.CalcConnectorInpQnTrX().Name(), QStringLiteral("fCalcConnectorInpQnTrX"));
    EXPECT_EQ(EnabledConnectors(flow), (std::vector<bool>{true, false, false, false}))
        << "mass flow at the start";
    struct Step
    {
        bool moist; // QmOrQvMoist, else QmOrQv
        int value;
        std::vector<bool> enabled; // Qm, QvQn, QnTr, QnF
    };
    // The steps run on one object, so each begins with what the former ones left in both switches.
    // In the fourth, QmOrQv goes back to 0 and mass flow wins although QmOrQvMoist was last set to
    // 1. Value 0 of either switch leads to the mass flow connector.
    const Step steps[] = {
        {false, 1, {false, true, false, false}}, {true, 2, {false, false, false, true}},
        {true, 1, {false, false, true, false}},  {false, 0, {true, false, false, false}},
        {true, 2, {false, false, false, true}},  {true, 0, {true, false, false, false}},
        {false, 1, {false, true, false, false}}, {true, 1, {false, false, true, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.moist ? "QmOrQvMoist " : "QmOrQv ") << s.value);
        (s.moist ? flow.GetQmOrQvMoist() : flow.GetQmOrQv())->SetSwitchStatus(s.value);
        EXPECT_EQ(EnabledConnectors(flow), s.enabled);
        // The connector behind the input choice stays enabled whichever input is chosen.
        EXPECT_TRUE(flow.CalcConnectorFlowX().GetEnabled());
    }
}

TEST(FlowCompound, TheOperatingVolumeFlowGoesIntoTheStandardFlowConnectors)
{
    TCCMAllFlow flow;
    for (TCalcConnector* c : {&flow.CalcConnectorInpQnTrX(), &flow.CalcConnectorInpQnFX()}) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_TRUE(c->InConnections().ConnectionList().contains(QStringLiteral("Qv|Qv")));
        // With Qv among the inputs and no output pair starting with it, these connectors take the
        // operating volume flow as given.
        for (const QString& out : c->OutConnections().ConnectionList()) EXPECT_FALSE(out.startsWith(u"Qv|"));
    }
    TCalcSource source;
    flow.SetCalcSource(&source);
    EXPECT_EQ(flow.GetCalcSource(), &source);
    for (TCalcConnector* c :
         {&flow.CalcConnectorFlowX(), &flow.CalcConnectorInpQmX(), &flow.CalcConnectorInpQvQnX(),
          &flow.CalcConnectorInpQnTrX(), &flow.CalcConnectorInpQnFX()})
        EXPECT_EQ(c->GetCalcSource(), &source);
    // source is declared after flow and so destroyed before it; the connectors must let go of it
    // first.
    flow.SetCalcSource(nullptr);
}

TEST_F(CVTest, TheStartRegistersTheFlowCompoundByName)
{
    // The lookup goes by text, so renaming the class without its registration shows up here and
    // not at compile time.
    const TClassInfo* cls = GetClass(QStringLiteral("TCCMAllFlow"));
    ASSERT_NE(cls, nullptr);
    auto made = cls->Create(nullptr);
    EXPECT_NE(dynamic_cast<TCCMAllFlow*>(made.get()), nullptr);
}

// Water at points 1 and 2 as the IF97 verification states give them.
void EnterWater(TTestMCMFlow& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    // 26.85 degC is 300 K, 226.85 degC is 500 K, and 30 bar is 3 MPa: the two states whose
    // densities are given above.
    Enter(m.T1, 26.85L);
    Enter(m.P1, 30.0L);
    Enter(m.T1Ap2, 226.85L);
    Enter(m.P1Ap2, 30.0L);
}

TEST_F(CVTest, TheMassFlowOfWaterGivesItsVolumeFlow)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    EnterWater(m);
    Enter(m.Qm, 36000.0L);
    // 36000 kg/h / 997.852939 kg/m3; 1e-6 relative.
    ExpectRelative(m.Qv->GetValue(), 36000.0L / cRho300K3MPa, 1e-6L);
    // The same result as a written number, so an error in the density constant cannot cancel out.
    ExpectRelative(m.Qv->GetValue(), 36.077460L, 1e-6L);
    // Point 2 converts with its own density.
    Enter(m.QmAp2, 8316.5754L);
    // 8316.5754 / 831.6575 gives 10 m3/h. With the density of point 1 it would be about 8.33, so a
    // mix-up of the points is noticed.
    ExpectRelative(m.QvAp2->GetValue(), 8316.5754L / cRho500K3MPa, 1e-6L);
}

TEST_F(CVTest, AVolumeFlowAtPointOneMakesTheMassFlowsOfPointsTwoAndThreeResultsButNotOfPointX)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    EnterWater(m);
    // One switch rewires points 2 and 3 as well: their volume flow becomes the input and their
    // mass flow a target, that is, a result. Point X keeps its mass flow as input.
    m.QmOrQv->SetSwitchStatus(1);
    EXPECT_TRUE(doc->CCMFlow2()->CalcConnectorInpQvQnX().GetEnabled());
    EXPECT_TRUE(doc->CCMFlow3()->CalcConnectorInpQvQnX().GetEnabled());
    EXPECT_TRUE(doc->CCMFlowX()->CalcConnectorInpQmX().GetEnabled()) << "point X converts from its mass flow";
    EXPECT_TRUE(m.QmAp2->GetIsTarget());
    EXPECT_TRUE(m.QmAp3->GetIsTarget());
    EXPECT_FALSE(m.QmApX->GetIsTarget());
    EXPECT_TRUE(m.QvApX->GetIsTarget());
    Enter(m.QvAp2, 10.0L);
    // 10 m3/h at 831.657539 kg/m3.
    ExpectRelative(m.QmAp2->GetValue(), 10.0L * cRho500K3MPa, 1e-6L);

    // The moist standard flow as input: point 1 keeps Qv as an input, points 2 and X compute theirs.
    m.QmOrQvMoist->SetSwitchStatus(2);
    EXPECT_TRUE(doc->CCMFlow1()->CalcConnectorInpQnFX().GetEnabled());
    // Under the same switch Qv is an input at point 1 but a result at points 2 and X.
    EXPECT_FALSE(m.Qv->GetIsTarget());
    EXPECT_TRUE(m.QvAp2->GetIsTarget());
    EXPECT_TRUE(m.QvApX->GetIsTarget());
}

TEST_F(CVTest, FewerPointsDetachTheirFlowMessagesAndStopTheirFluidModules)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    TCalcMessageContainer* messages = doc->GetCalcMessages();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(doc->CCMFlow2()->GetCalcMessageContainer(), messages);
    // One point in use takes the message container from flow modules 2 and 3 and stops their fluid
    // modules, but the flow modules themselves stay active.
    doc->SetNoOfOps(1);
    EXPECT_EQ(doc->CCMFlow2()->GetCalcMessageContainer(), nullptr);
    EXPECT_EQ(doc->CCMFlow3()->GetCalcMessageContainer(), nullptr);
    EXPECT_FALSE(doc->CCMSubstances2()->GetActive());
    EXPECT_FALSE(doc->CCMSubstances3()->GetActive());
    EXPECT_EQ(doc->CCMFlow1()->GetCalcMessageContainer(), messages);
    // A flow module without a container still converts.
    EnterWater(m);
    // Point 2 is switched on once so that its fluid module can give a density for the state just
    // entered, then off again. The check below makes sure the density is still there.
    doc->SetNoOfOps(2);
    doc->SetNoOfOps(1);
    EXPECT_TRUE(doc->CCMFlow2()->GetActive());
    ASSERT_TRUE(IsAvail(m.Rho1Ap2->GetValue()));
    Enter(m.QmAp2, 1000.0L);
    // The expected value uses the density the document itself holds, so the tolerance can be far
    // tighter than against the table values.
    ExpectRelative(m.QvAp2->GetValue(), 1000.0L / m.Rho1Ap2->GetValue(), 1e-9L);

    // Going from one point straight to three must bring back both containers and both fluid
    // modules.
    doc->SetNoOfOps(3);
    EXPECT_EQ(doc->CCMFlow2()->GetCalcMessageContainer(), messages);
    EXPECT_EQ(doc->CCMFlow3()->GetCalcMessageContainer(), messages);
    EXPECT_TRUE(doc->CCMSubstances2()->GetActive());
    EXPECT_TRUE(doc->CCMSubstances3()->GetActive());
}

TEST_F(CVTest, TheFlowsOfEachPointBelongToItsSwitch)
{
    TTestCVDocument doc;
    TTestMCMFlow& m = *doc.Main;
    // Looks the item up by name in the switch's list, ignoring case.
    const auto listed = [](const TCalcSwitch* s, const TCalcItem* i) {
        return s->ParameterNameList().contains(i->GetName(), Qt::CaseInsensitive);
    };
    EXPECT_TRUE(listed(m.Use2ndOp, m.QnFAp2));
    EXPECT_TRUE(listed(m.Use3rdOp, m.QmAp3));
    EXPECT_TRUE(listed(m.UseXthOp, m.QvApX));
    EXPECT_TRUE(listed(m.Use2ndOp, m.PhiRelAp2));
    // The counterpart: an item of point 3 must not hang on the switch of point 2.
    EXPECT_FALSE(listed(m.Use2ndOp, m.QmAp3));
    EXPECT_FALSE(m.QmOrQv->GetUseInGraphics());
    EXPECT_FALSE(m.PipeClass->GetUseInGraphics());
    EXPECT_TRUE(m.Qm->GetUseInGraphics());
}

TEST_F(CVTest, ASavedDocumentReadsBackWithEveryLayerItem)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    EnterWater(m);
    Enter(m.Qm, 36000.0L);
    Enter(m.T1ApX, 100.0L);
    Enter(m.P1ApX, 10.0L);
    Enter(m.QmApX, 1200.0L);
    // A unit number, an entered Kappa1 and a text are changed from the fresh document, so the file
    // has more to carry than plain values.
    m.T1Ap3->SetCalcUnitNo(1);
    Enter(m.Kappa1, 1.3L);
    m.PipeClass->SetText(QStringLiteral("ANSI"));
    Enter(m.DNV, 100.0L);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("layers.PCV"));
    ASSERT_TRUE(doc->SaveToFile(file, true));

    auto opened = NewDocument();
    TTestCVDocument& read = *opened;
    ASSERT_TRUE(read.ReadFromFile(file, true));
    const TCalcItemList& items = doc->CalcItemsInDeclarationOrder();
    // Must be fatal, because the loop uses one index for both lists.
    ASSERT_EQ(items.size(), read.CalcItemsInDeclarationOrder().size());
    // The layers' 59 + 38 + 53 + 22 properties, beside the framework's own.
    EXPECT_GE(items.size(), std::size_t(59 + 38 + 53 + 22));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TCalcItem* a = items[i];
        const TCalcItem* b = read.CalcItemsInDeclarationOrder()[i];
        SCOPED_TRACE(a->GetName().toStdString());
        // Stops the test if the lists fall out of step; the unchecked cast below relies on the
        // item at the same index being the same one.
        ASSERT_EQ(a->GetName(), b->GetName());
        EXPECT_EQ(a->GetText(), b->GetText());
        EXPECT_EQ(a->GetInputState(), b->GetInputState());
        if (const auto* p = dynamic_cast<const TCalcParameter*>(a)) {
            EXPECT_EQ(p->GetCalcUnitNo(), static_cast<const TCalcParameter*>(b)->GetCalcUnitNo());
        }
    }
    // The loop would also pass if both documents held defaults. These checks pin the values
    // entered above and the volume flow that follows from them.
    EXPECT_EQ(read.Main->T1Ap3->GetCalcUnitNo(), 1);
    EXPECT_EQ(read.Main->Kappa1->GetValue(), 1.3L);
    ExpectRelative(read.Main->Qv->GetValue(), 36.077460L, 1e-6L);
}

} // namespace
