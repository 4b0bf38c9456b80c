// The substances layer on the real substance module and the shipped substance database.

#include "controlvalve/tests/CVTestDocument.h"

#include "foundation/numbers/MathUtil.h"
#include "physics/CMWaterInjection.h"

namespace {

constexpr int cMsgOutsideWarningRange = 119;

TEST_F(CVTest, ANewDocumentHasTheLayersDefaults)
{
    // What the reset leaves, before the first calculation decides the phase.
    TTestCVDocument doc;
    doc.Storno();
    TTestMCMFlow& m = *doc.Main;
    EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), 2);
    EXPECT_EQ(m.SubstanceType->GetSelectedValue(), QStringLiteral("Standard"));
    EXPECT_EQ(m.Zn->GetValue(), 1.0L);
    EXPECT_TRUE(m.ChangePhase->GetChecked());
    EXPECT_TRUE(m.UseExtFluid->GetChecked());
    EXPECT_EQ(m.SaturatedPhase->GetSelectedValue(), QStringLiteral("Gas-/Dampfförmig"));
    EXPECT_EQ(m.RhoNRiM->GetSwitchStatus(), 0);
    EXPECT_EQ(m.StandardConditions->GetSwitchStatus(), 0);
    EXPECT_EQ(m.PulpeType->GetSwitchStatus(), 0);
    EXPECT_EQ(m.Cf->GetInputState(), isUser);
    for (TCalcItem* i : TCalcItemList{m.SubstanceType, m.DisplayPhase, m.CalculatedPhase,
                                      m.CalculatedPhaseAp2, m.CalculatedPhaseAp3, m.CalculatedPhaseApX})
        EXPECT_EQ(i->GetInputState(), isDataBase) << i->GetName().toStdString();
    EXPECT_TRUE(doc.CalcMessageContainer1()->HiddenMessages().IsEmpty());
}

TEST_F(CVTest, TheShortViewFollowsTheSubstanceKindAndPhase)
{
    // The document stays inactive: only the layer's own rules run, the substance module keeps still.
    TTestCVDocument doc;
    doc.Storno();
    TTestMCMFlow& m = *doc.Main;
    struct Case
    {
        int substanceType;
        bool useExtFluid;
        int phase;
        int gasMedium;
        // Expected short view (true) or detailed view only (false).
        bool rho1, pv1, kappa1, standardConditions, z1, rhoN;
    };
    // Z1 and the gas items start in the detailed view, Kappa1 in the short one; case B leaves them so.
    const Case cases[] = {
        {2, true, 0, 0, true, true, true, false, false, false},  // A, liquid
        {2, true, 2, 0, false, false, true, true, true, true},   // A, gas at standard conditions
        {2, true, 2, 1, false, false, true, true, true, true},   // A, moist gas at standard conditions
        {2, true, 2, 2, true, false, true, false, false, true},  // A, gas at operating conditions
        {2, true, 1, 0, true, false, true, false, false, true},  // A, vapour
        {3, false, 2, 0, false, false, true, true, true, true},  // "Erweitert" without its method: A
        {3, true, 2, 0, true, false, true, false, false, false}, // "Erweitert" with its method: B
        {0, true, 0, 0, true, true, true, false, false, false},  // water: B
        {4, true, 2, 0, true, false, true, false, false, false}, // AGA8: B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.substanceType << " ext " << c.useExtFluid << " P "
                                        << c.phase << " gas " << c.gasMedium);
        TTestCVDocument fresh;
        fresh.Storno();
        TTestMCMFlow& f = *fresh.Main;
        f.SubstanceType->SetSwitchStatus(c.substanceType);
        f.UseExtFluid->SetChecked(c.useExtFluid);
        f.Phase->SetSwitchStatus(c.phase);
        f.GasMedium->SetSwitchStatus(c.gasMedium);
        f.Calculate();
        const auto shown = [](const TCalcItem* i) { return i->GetDetailLevel() == dlLow; };
        EXPECT_EQ(shown(f.Rho1), c.rho1);
        EXPECT_EQ(shown(f.Pv1), c.pv1);
        EXPECT_EQ(shown(f.Kappa1), c.kappa1);
        EXPECT_EQ(shown(f.StandardConditions), c.standardConditions);
        EXPECT_EQ(shown(f.TN0), c.standardConditions);
        EXPECT_EQ(shown(f.Z1), c.z1);
        EXPECT_EQ(shown(f.RhoN), c.rhoN);
    }
    (void)m;
}

TEST_F(CVTest, KappaOutsideOneToTwoWarnsAtEveryCalculation)
{
    TTestCVDocument doc;
    doc.Storno();
    TTestMCMFlow& m = *doc.Main;
    TCalcMessageContainer& messages = *doc.CalcMessageContainer1();
    m.SubstanceType->SetSwitchStatus(2);
    struct Case
    {
        int phase;
        Extended kappa;
        int expected;
    };
    for (const Case& c : {Case{2, 0.9L, 1}, Case{2, 2.1L, 1}, Case{2, 1.0L, 0}, Case{2, 2.0L, 0},
                          Case{2, NA, 0}, Case{0, 0.9L, 0}}) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " kappa " << double(c.kappa));
        m.Phase->SetSwitchStatus(c.phase);
        m.Kappa1->SetValue(c.kappa);
        for (int run = 0; run < 2; ++run) {
            m.Calculate();
            EXPECT_EQ(CountOf(messages, cMsgOutsideWarningRange), c.expected);
            if (c.expected) {
                // The message sits on the value's holder, the substance module's item behind the connection.
                EXPECT_EQ(MessagesOn(messages, m.Kappa1->GetRootCalcItem()),
                          std::vector<int>{cMsgOutsideWarningRange});
            }
        }
    }
}

TEST_F(CVTest, ADocumentPropertyIsTheMainModulesOwnItem)
{
    TTestCVDocument doc;
    TTestMCMFlow& m = *doc.Main;
    EXPECT_EQ(doc.GetT1(), m.T1);
    EXPECT_EQ(doc.GetFluidname(), m.FluidName);
    EXPECT_EQ(doc.GettP(), m.tp);
    EXPECT_EQ(doc.GetQnFApX(), m.QnFApX);
    EXPECT_EQ(doc.GetUseXthOp(), m.UseXthOp);
    // The document lists the item under its own spelling.
    EXPECT_EQ(doc.CalcItemByName(QStringLiteral("Fluidname")), m.FluidName);
    EXPECT_EQ(doc.CalcItemByName(QStringLiteral("T1")), m.T1);

    // The write only redirects the module's reference: the old item stays alive and owned by its module.
    TInputParameter* old = m.T1;
    TInputParameter* other = m.TN0;
    doc.SetT1(other);
    EXPECT_EQ(m.T1, other);
    EXPECT_EQ(doc.GetT1(), other);
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("T1")), old);
    Enter(old, 42.0L);
    EXPECT_EQ(old->GetValue(), 42.0L);
    doc.SetT1(old);
    EXPECT_EQ(doc.GetT1(), old);
}

TEST_F(CVTest, TheDocumentIsTheWaterInjectionsSubstanceDocumentAndTheResistorsOwner)
{
    TTestCVDocument doc;
    auto* substances = dynamic_cast<ISubstancesDocument*>(static_cast<TSuperCalcModule*>(&doc));
    ASSERT_NE(substances, nullptr);
    auto* owner = dynamic_cast<ISubstanceModuleOwner*>(static_cast<TSuperCalcModule*>(&doc));
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetCCMSubstances1(), doc.CCMSubstances1());
    EXPECT_EQ(doc.CCMSubstances1()->Name(), QStringLiteral("FCCMSubstances1"));
}

} // namespace

namespace {

TEST_F(CVTest, TheDocumentsChangeOfStateIsThatOfItsFluidAndTheWaterInjectionFindsIt)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, 26.85L);
    Enter(m.P1, 30.0L);
    // IAPWS-IF97, table 5: h(300 K, 3 MPa) = 0.115331273e3 kJ/kg; at the same pressure the state is 300 K
    // again.
    Extended t2 = NA;
    Extended x2 = NA;
    doc->CalculateT2(t2, x2, 30.0L, 115.331273L, fsUndefined, false);
    ASSERT_TRUE(IsAvail(t2));
    EXPECT_NEAR(double(t2), 26.85, 1e-3);

    // A water-injection module of the document reaches the document's change of state without being told.
    auto* injection = doc->AddPart(std::make_unique<TCMWaterInjection>(doc.get()));
    injection->SetActive(true);
    injection->Calculate();
    EXPECT_EQ(injection->WaterInjection().SCMS(), static_cast<ISubstancesDocument*>(doc.get()));
}

} // namespace
