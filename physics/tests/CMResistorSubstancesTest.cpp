// The resistor module in a document that carries the fluid: its own copy of the document's substance module
// gives the state behind the structure.

#include "physics/CMResistor.h"

#include "calc/document/SuperCalcModule.h"
#include "databases/valves/tests/FakeValveDescription.h"
#include "fluids/cm/CCMSubstances.h"
#include "fluids/cm/tests/SubstanceModuleFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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

// A document with the compound substance module of operating point 1, made before its resistor module.
class TResistorTestDocument : public TSuperCalcModule, public ISubstanceModuleOwner
{
public:
    TResistorTestDocument()
    {
        SetName(QStringLiteral("Doc"));
        FCCMSubstances1 = AddPart(std::make_unique<TCCMSubstances>(this));
        FCCMSubstances1->SetName(QStringLiteral("FCCMSubstances1"));
    }
    TCCMSubstances* GetCCMSubstances1() const override { return FCCMSubstances1; }
    TCMSubstances& Substances() const { return FCCMSubstances1->CMSubstances(); }
    TCMResistor& MakeResistor()
    {
        auto* r = AddPart(std::make_unique<TCMResistor>(this));
        r->SetName(QStringLiteral("FCMResistor"));
        r->ValveType->SetValveDescription(std::make_unique<TFakeValveRecord>());
        for (TCalcItem* item : r->CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        return *r;
    }

    TCCMSubstances* FCCMSubstances1;
};

struct ResistorSubstances : testing::Test
{
    fixture::TSubstanceWorld world;
    TResistorTestDocument doc;

    void Fluid(const char* name, TEPhase phase, Extended T1, Extended p1)
    {
        TCMSubstances& s = doc.Substances();
        s.FluidName->SetText(QString::fromLatin1(name));
        s.Phase->SetSwitchStatus(phase);
        s.T1->SetValue(T1);
        s.p1->SetValue(p1);
        s.SetActive(true);
    }
    static void Stages(TCMResistor& r, TEPhase phase, Extended t1, Extended p1, Extended p2, int count)
    {
        r.Phase->SetSwitchStatus(phase);
        r.ResistorType->SetSwitchStatus(rtSilencerDirect);
        r.UseResistors->SetChecked(true);
        r.t1->SetValue(t1);
        r.p1->SetValue(p1);
        r.p2->SetValue(p2);
        r.dRes->SetValue(5);
        r.MaSug->SetValue(0.3L);
        r.NRes->SetValue(count);
    }
};

TEST_F(ResistorSubstances, TheCloneTakesEverythingButTheInletState)
{
    Fluid("Stickstoff", phGas, -50, 5);
    TCMResistor& r = doc.MakeResistor();
    ASSERT_NE(r.CMSubstances(), nullptr);
    EXPECT_NE(r.CMSubstances(), &doc.Substances());
    EXPECT_TRUE(r.CMSubstances()->GetActive());

    Stages(r, phGas, 20, 10, 1, 3);
    r.qm->SetValue(3000);
    r.rho1->SetValue(11.9L);
    r.kappa1->SetValue(1.4L);
    r.SetActive(true);
    TCMSubstances& clone = *r.CMSubstances();
    EXPECT_EQ(clone.FluidName->GetText(), QStringLiteral("Stickstoff"));
    EXPECT_EQ(clone.Phase->GetSwitchStatus(), phGas);
    // The staging puts the structure's own inlet temperature and its outlet pressure in.
    EXPECT_EQ(clone.T1->GetValue(), 20);
    EXPECT_EQ(clone.p1->GetValue(), 1);
    EXPECT_EQ(doc.Substances().T1->GetValue(), -50);
    EXPECT_EQ(doc.Substances().p1->GetValue(), 5);
    // A database gas has no isenthalpic outlet temperature: every stage keeps the inlet temperature.
    ASSERT_EQ(r.ResistorList().size(), 3u);
    for (const auto& stage : r.ResistorList())
        EXPECT_EQ(stage->t1, 20);

    // Each calculation copies the document's module again.
    doc.Substances().FluidName->SetText(QStringLiteral("*Wasser/Wasserdampf"));
    r.Calculate();
    EXPECT_EQ(clone.FluidName->GetText(), QStringLiteral("*Wasser/Wasserdampf"));
}

TEST_F(ResistorSubstances, AModuleWithoutSuchAnOwnerHasNone)
{
    TCMResistor alone;
    EXPECT_EQ(alone.CMSubstances(), nullptr);
}

// IAPWS-IF97 verification, region 1: 300 K and 3 MPa give v = 0.100215168e-2 m3/kg; the saturation pressure
// of 300 K is 0.353658941e-2 MPa. Two liquid stages from 80 to 30 bar share the ratio
// r = ((30 - pv) / (80 - pv))^(1/2) = 0.61214670, so stage 2 starts at pv + (80 - pv) r = 48.985453 bar; its
// density lies on the line from rho1 (80 bar) to the outlet density (30 bar): 998.66820 kg/m3.
TEST_F(ResistorSubstances, WaterBehindTheStructureIsTheClonesLiquidState)
{
    Fluid("*Wasser/Wasserdampf", phLiquid, 80, 80);
    TCMResistor& r = doc.MakeResistor();
    Stages(r, phLiquid, 26.85L, 80, 30, 2);
    r.pv1->SetValue(0.0353658941L);
    r.qm->SetValue(36000);
    r.rho1->SetValue(1000);
    r.SetActive(true);
    EXPECT_NEAR(double(r.rho2Res->GetValue() * 0.100215168e-2L), 1.0, 1e-6);
    ASSERT_EQ(r.ResistorList().size(), 2u);
    EXPECT_NEAR(double(r.ResistorList()[1]->p1), 48.985453, 1e-6);
    EXPECT_NEAR(double(r.ResistorList()[1]->rho1), 998.66820, 1e-5);
}

// IAPWS-IF97 verification of the backward equation T(p, h), region 2a: 3 MPa and 3000 kJ/kg give 575.373370 K
// (302.22337 C). Two stages from 60 to 30 bar: stage 2 starts at 60 / 2^(1/2) = 42.426407 bar, where the
// temperature lies on the line from 350 C to 302.22337 C: 322.01310 C. The water and steam engine iterates the
// isenthalpic outlet temperature to three significant digits, hence 0.1 K.
TEST_F(ResistorSubstances, SteamCoolsAlongTheStagesAsTheClonesIsenthalpicChangeGives)
{
    Fluid("*Wasser/Wasserdampf", phVapour, 400, 100);
    TCMResistor& r = doc.MakeResistor();
    Stages(r, phVapour, 350, 60, 30, 2);
    r.h1->SetValue(3000);
    r.qm->SetValue(10000);
    r.rho1->SetValue(20);
    r.kappa1->SetValue(1.3L);
    r.SetActive(true);
    ASSERT_EQ(r.ResistorList().size(), 2u);
    EXPECT_NEAR(double(r.ResistorList()[1]->p1), 42.426407, 1e-6);
    EXPECT_NEAR(double(r.ResistorList()[1]->t1), 322.01310, 0.1);
    EXPECT_EQ(r.ResistorList()[0]->t1, 350);
}

} // namespace
