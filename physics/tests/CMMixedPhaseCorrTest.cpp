// The calc module of the two-phase correction.

#include "physics/CMMixedPhaseCorr.h"

#include "calc/items/CalcMessage.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/MxClasses.h"
#include "physics/PhysicsInit.h"

#include <gtest/gtest.h>

namespace {

// Values pass through the items' texts (15 significant digits).
constexpr double cRelTol = 1e-12;

void ExpectNear(Extended Actual, Extended Expected, double RelTol = cRelTol)
{
    ASSERT_NE(Actual, NA);
    EXPECT_NEAR(static_cast<double>(Actual), static_cast<double>(Expected),
                RelTol * std::max(1.0, std::abs(static_cast<double>(Expected))));
}

// A value as a connected calculation delivers it.
void LookUp(TCalcParameter* p, Extended v)
{
    p->SetValuesParallel(v, isDataBase, p->GetCalcUnitNo(), false);
}

// A value as the user types it.
void Type(TCalcParameter* p, Extended v)
{
    p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false);
}

struct MixedPhaseCorrModule : testing::Test
{
    TCalcMessageContainer container;
    TCMMixedPhaseCorr m;

    void SetUp() override
    {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
    }
    // Half the mass as vapour of the liquid's density, so half the volume too.
    void HalfVapour()
    {
        m.Phase->SetSwitchStatus(phLiquid);
        m.SubstanceType->SetSwitchStatus(stOthers);
        m.SubstancetypeV->SetSwitchStatus(stOthers);
        m.CalculatedPhaseV->SetSwitchStatus(cpVapour);
        LookUp(m.qm, 1000);
        LookUp(m.xFG1, 50);
        LookUp(m.kvl, 10);
        LookUp(m.kvv, 20);
        LookUp(m.kvs, 100);
        LookUp(m.rho1l, 500);
        LookUp(m.rho1v, 500);
        LookUp(m.LpAal, 80);
        LookUp(m.LpAav, 90);
        LookUp(m.p1, 10);
        LookUp(m.t1, 150);
        LookUp(m.p2, 5);
    }
};

TEST(CMMixedPhaseCorr, MadeByNameWithItsItemsInDeclarationOrder)
{
    InitPhysics();
    const TClassInfo* cls = GetClass(QStringLiteral("TCMMixedPhaseCorr"));
    ASSERT_NE(cls, nullptr);
    auto made = cls->Create();
    auto* m = dynamic_cast<TCMMixedPhaseCorr*>(made.get());
    ASSERT_NE(m, nullptr);
    const char* names[] = {"Phase", "SubstanceType", "SubstancetypeV", "CalculatedPhaseV", "ValveType",
                           "CharacteristicType", "NoiseNormLiquid", "NoiseNormGas", "qm", "kvs", "phi0", "xFG1",
                           "xFG2l", "t2VP", "t2LP", "kvv", "kvl", "LpAav", "LpAal", "PVerv", "PVerl", "rho1v",
                           "rho1l", "rho2v", "rho2l", "cf2v", "cf2l", "tv1", "t1", "pv1", "p1", "p2", "qml", "qmv",
                           "rho1", "rho2", "cf2", "xFG2", "kv", "kvkvs", "h", "LpAa", "PVer", "xv1", "fmss"};
    const auto& items = m->CalcItemsInDeclarationOrder();
    ASSERT_EQ(items.size(), std::size(names));
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetName(), QString::fromLatin1(names[i]));
    EXPECT_EQ(m->Phase->GetValueCount(), 7);
    EXPECT_EQ(m->SubstancetypeV->GetValueCount(), 6);
    EXPECT_EQ(m->CalculatedPhaseV->GetValueCount(), 8);
    EXPECT_EQ(m->CharacteristicType->GetValueCount(), 9);
    EXPECT_EQ(m->NoiseNormLiquid->GetValueCount(), 3);
    EXPECT_EQ(m->NoiseNormGas->GetValueCount(), 4);
}

// The document calls the correction on an inactive module; only an input change waits for activation.
TEST_F(MixedPhaseCorrModule, CalculatesWhenAskedEvenInactive)
{
    HalfVapour();
    EXPECT_EQ(m.kv->GetCalcValue(), NA);
    m.Calculate();
    EXPECT_NE(m.kv->GetCalcValue(), NA);
    const Extended kv = m.kv->GetCalcValue();
    LookUp(m.kvl, 12);
    EXPECT_EQ(m.kv->GetCalcValue(), kv);
}

// A module destroyed while a source feeds one of its inputs leaves nothing behind that reaches its engine.
TEST(MixedPhaseCorrModuleLife, DestroyedWhileConnected)
{
    TCMMixedPhaseCorr source;
    auto m = std::make_unique<TCMMixedPhaseCorr>();
    for (TCalcItem* item : m->CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    m->qm->SetSourceCalcItem(source.qm);
    m->SetActive(true);
    LookUp(source.qm, 1000);
    m.reset();
    LookUp(source.qm, 2000);
    EXPECT_TRUE(source.qm->TargetCalcItems().empty());
}

// The Sheldon-Schuder multiplier F(0.5) = 1.4798 (to the 4 decimals of its published check points) on the sum of
// the single-phase coefficients, 10 + 20.
TEST_F(MixedPhaseCorrModule, CombinesTheSinglePhaseResults)
{
    HalfVapour();
    m.SetActive(true);
    ExpectNear(m.qml->GetValue(), 500);
    ExpectNear(m.qmv->GetValue(), 500);
    ExpectNear(m.xv1->GetValue(), 50);
    ExpectNear(m.fmss->GetValue(), 1.4798, 1e-4);
    ExpectNear(m.kv->GetValue(), 30 * 1.4798, 1e-4);
    ExpectNear(m.kvkvs->GetValue(), 30 * 1.4798, 1e-4); // percent of kvs = 100
    EXPECT_NE(m.LpAa->GetCalcValue(), NA);
    EXPECT_TRUE(m.xFG2->GetCanBeOverruled());
    // The module reports nothing itself, with or without inputs.
    EXPECT_EQ(container.MessageCount(), 0);
    m.qm->SetText(QString());
    m.xFG1->SetText(QString());
    EXPECT_EQ(m.qml->GetCalcValue(), NA);
    EXPECT_EQ(m.kv->GetCalcValue(), NA);
    EXPECT_EQ(container.MessageCount(), 0);
}

TEST_F(MixedPhaseCorrModule, ResultsNeverReplaceTheUsersValue)
{
    HalfVapour();
    m.SetActive(true);
    ASSERT_TRUE(m.rho1->GetCanBeOverruled());
    Type(m.rho1, 700);
    LookUp(m.rho1l, 400);
    EXPECT_EQ(m.rho1->GetValue(), 700);
    EXPECT_TRUE(m.rho1->GetOverruled());

    // An overruled outlet fraction is the engine's too.
    Type(m.xFG2, 70);
    LookUp(m.xFG2l, 10);
    EXPECT_EQ(m.xFG2->GetValue(), 70);
    ExpectNear(m.MixedPhaseCorr().GetxFG2(), 70);
}

TEST_F(MixedPhaseCorrModule, OutletFractionFromTheFlashingLiquid)
{
    HalfVapour();
    LookUp(m.xFG2l, 10);
    m.SetActive(true);
    ExpectNear(m.xFG2->GetValue(), 55); // 50 % plus a tenth of the other half
    m.xFG2l->SetEnabled(false);
    m.Calculate();
    ExpectNear(m.xFG2->GetValue(), 50);
}

TEST_F(MixedPhaseCorrModule, OverruleAllowedOnlyWhereThereIsAValue)
{
    HalfVapour();
    m.SetActive(true);
    EXPECT_TRUE(m.rho1->GetCanBeOverruled());
    LookUp(m.rho1v, NA);
    EXPECT_EQ(m.rho1->GetCalcValue(), NA);
    EXPECT_FALSE(m.rho1->GetCanBeOverruled());
    EXPECT_FALSE(m.rho2->GetCanBeOverruled()); // no outlet densities given
    EXPECT_FALSE(m.cf2->GetCanBeOverruled());

    // The fraction of a GERG-2004 mixture follows from the mixture itself.
    m.SubstanceType->SetSwitchStatus(stGERG);
    m.Calculate();
    EXPECT_FALSE(m.xFG2->GetCanBeOverruled());
    m.SubstanceType->SetSwitchStatus(stOthers);
    LookUp(m.p1, NA);
    EXPECT_FALSE(m.xFG2->GetCanBeOverruled());
}

TEST_F(MixedPhaseCorrModule, MixtureEntersAtItsComputedBoilingTemperature)
{
    HalfVapour();
    m.Phase->SetSwitchStatus(phMixPhaseV);
    LookUp(m.tv1, 179.9);
    LookUp(m.pv1, 10);
    m.SetActive(true);
    ExpectNear(m.t1->GetValue(), 179.9);
    EXPECT_FALSE(m.t1->GetCanBeOverruled());
    EXPECT_FALSE(m.tv1->GetReadOnly());
    EXPECT_FALSE(m.pv1->GetReadOnly());
}

TEST_F(MixedPhaseCorrModule, TypedBoilingStateGivesWayToTheInletState)
{
    HalfVapour();
    m.Phase->SetSwitchStatus(phMixPhaseV);
    Type(m.t1, 170);
    Type(m.tv1, 179.9);
    Type(m.pv1, 9);
    m.SetActive(true);
    EXPECT_EQ(m.t1->GetValue(), 170);
    ExpectNear(m.tv1->GetValue(), 170);
    EXPECT_TRUE(m.tv1->GetOverruled());
    EXPECT_TRUE(m.tv1->GetReadOnly());
    ExpectNear(m.pv1->GetValue(), 10);
    EXPECT_TRUE(m.pv1->GetReadOnly());

    // Back to a plain liquid: the vapour pressure is free again.
    m.Phase->SetSwitchStatus(phLiquid);
    m.Calculate();
    EXPECT_FALSE(m.pv1->GetReadOnly());
}

} // namespace
