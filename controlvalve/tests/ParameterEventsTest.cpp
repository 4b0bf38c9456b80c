// The main module's own reactions to its items' changes, in a document started the program's way.

#include "calc/items/CalcMultiSwitch.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVExamples.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"

#include <cmath>

namespace {

// The reactions alone: an inactive document does not calculate after them.
class CVEvents : public CVTest
{
protected:
    TSCM3ControlValves FDoc;
    TCustomMCM3ControlValves& m = *FDoc.GetMCMControlValves();
};

std::vector<int> Offered(const TCalcListSwitch& s)
{
    std::vector<int> out;
    for (int i = 0; i < s.GetValueCount(); ++i)
        if (s.GetVisibleIndexes().test(std::size_t(i))) out.push_back(i);
    return out;
}

TEST_F(CVEvents, SwitchingTheResistorsOnAndOffMovesTheOutletPressures)
{
    FDoc.SetActive(true);
    EnterLiquidExample(m);
    Enter(m.p2Ap2, 3);
    const Extended p2nc = m.P2NC->GetCalcValue();
    ASSERT_TRUE(IsAvail(p2nc));
    ASSERT_NE(p2nc, 2.2L);
    ASSERT_TRUE(IsNA(m.p2res->GetValue()));

    // On, the first time: the valve's outlet takes the subcritical one, the old one goes behind the resistors.
    m.UseResistors->SetChecked(true);
    EXPECT_EQ(m.p2->GetValue(), p2nc);
    EXPECT_EQ(m.p2res->GetValue(), 2.2L);
    EXPECT_EQ(m.p2ResAp2->GetValue(), 3);
    // Off: the outlets come back, the valve's outlet is kept behind for the next time.
    Enter(m.p2ResAp2, 2.5L);
    m.UseResistors->SetChecked(false);
    EXPECT_EQ(m.p2->GetValue(), 2.2L);
    EXPECT_EQ(m.p2res->GetValue(), p2nc);
    EXPECT_EQ(m.p2Ap2->GetValue(), 2.5L);
    // On again: the kept value returns.
    m.UseResistors->SetChecked(true);
    EXPECT_EQ(m.p2->GetValue(), p2nc);
    EXPECT_EQ(m.p2res->GetValue(), 2.2L);
}

TEST_F(CVEvents, TheGrayedResistorSwitchSkipsOneHalfOfTheSwitchOverEachWay)
{
    FDoc.SetActive(true);
    EnterLiquidExample(m);
    Enter(m.p2Ap2, 3);
    // Into the grayed state: the copies of the old (unchecked) state run, the switch-over does not.
    m.UseResistors->SetSwitchStatus(cbGrayed);
    EXPECT_EQ(m.p2ResAp2->GetValue(), 3);
    EXPECT_EQ(m.p2->GetValue(), 2.2L);
    EXPECT_TRUE(IsNA(m.p2res->GetValue()));
    // Out of it: only the switch-over.
    Enter(m.p2Ap2, 4);
    m.UseResistors->SetChecked(true);
    EXPECT_EQ(m.p2ResAp2->GetValue(), 3);
    EXPECT_EQ(m.p2res->GetValue(), 2.2L);
}

TEST_F(CVEvents, ResistorsWithTheSteamConverterBecomeStagesAndRenameTheMachNumber)
{
    m.Phase->SetSwitchStatus(phVapour);
    m.SteamConverter->SetChecked(true);
    m.ResistorType->SetSwitchStatus(rtUnknown);
    m.UseResistors->SetChecked(true);
    EXPECT_EQ(m.ResistorType->GetSwitchStatus(), rtPerforatedPlug);
    EXPECT_EQ(m.MaDN->GetCaption(), QStringLiteral("Machzahl (nach der 1. Stufe)"));
    m.ResistorType->SetSwitchStatus(rtSingleHole);
    EXPECT_EQ(m.MaDN->GetCaption(), QStringLiteral("Machzahl (Ventilaustritt)"));
    // Without the converter the type stays.
    m.UseResistors->SetChecked(false);
    m.SteamConverter->SetChecked(false);
    m.ResistorType->SetSwitchStatus(rtUnknown);
    m.UseResistors->SetChecked(true);
    EXPECT_EQ(m.ResistorType->GetSwitchStatus(), rtUnknown);
}

TEST_F(CVEvents, TheValveTypeDecidesTheTrimSwitchesAndTheLowNoiseDesignsOffered)
{
    struct Case
    {
        int valveType;
        bool globe, rotary, butterfly, ball;
    };
    const Case cases[] = {{0, true, false, false, false}, {1, false, true, false, false},
                          {2, false, false, true, false}, {3, false, false, false, true},
                          {7, true, false, false, false}, {9, true, false, false, false}};
    for (const Case& c : cases) {
        m.ValveType->SetSwitchStatus(c.valveType == 0 ? 1 : 0);
        m.ValveType->SetSwitchStatus(c.valveType);
        EXPECT_EQ(m.GlobeType->GetUtilized(), c.globe) << c.valveType;
        EXPECT_EQ(m.RotaryType->GetUtilized(), c.rotary) << c.valveType;
        EXPECT_EQ(m.ButterflyType->GetUtilized(), c.butterfly) << c.valveType;
        EXPECT_EQ(m.BallValveType->GetUtilized(), c.ball) << c.valveType;
    }

    // A globe valve with a perforated plug: the design is forced and fixed.
    m.ValveType->SetSwitchStatus(0);
    m.GlobeType->SetSwitchStatus(4);
    EXPECT_EQ(m.LowNoiseDesign->GetSwitchStatus(), lnPerforatedPlug);
    EXPECT_TRUE(m.LowNoiseDesign->GetReadOnly());
    EXPECT_EQ(Offered(*m.LowNoiseDesign), (std::vector<int>{0, 1, 2}));
    // A rotary valve: the plug design goes, VaduvaVazo is no longer offered, the plug design still is.
    m.ValveType->SetSwitchStatus(1);
    EXPECT_EQ(m.LowNoiseDesign->GetSwitchStatus(), lnNone);
    EXPECT_EQ(Offered(*m.LowNoiseDesign), (std::vector<int>{0, 2}));
    // A globe valve again offers VaduvaVazo.
    m.ValveType->SetSwitchStatus(8);
    EXPECT_TRUE(m.GlobeType->GetUtilized());
    EXPECT_EQ(Offered(*m.LowNoiseDesign), (std::vector<int>{0, 1, 2}));
    // Leaving the perforated plug: 2 back to 0, no longer offered, writable.
    m.LowNoiseDesign->SetReadOnly(true);
    m.LowNoiseDesign->SetSwitchStatus(lnPerforatedPlug);
    m.GlobeType->SetSwitchStatus(0);
    EXPECT_EQ(m.LowNoiseDesign->GetSwitchStatus(), lnNone);
    EXPECT_FALSE(m.LowNoiseDesign->GetReadOnly());
    EXPECT_EQ(Offered(*m.LowNoiseDesign), (std::vector<int>{0, 1}));
    // Measured values are never overridden by the plug.
    m.LowNoiseDesign->SetSwitchStatus(lnUserDefined);
    m.GlobeType->SetSwitchStatus(4);
    EXPECT_EQ(m.LowNoiseDesign->GetSwitchStatus(), lnUserDefined);
    EXPECT_FALSE(m.LowNoiseDesign->GetReadOnly());
    EXPECT_EQ(Offered(*m.LowNoiseDesign), (std::vector<int>{0, 1}));
}

TEST_F(CVEvents, TheP1ModeEmptiesTheFourInletPressuresAndMarksThem)
{
    TCalcParameter* const inlet[] = {m.P1, m.P1Ap2, m.P1Ap3, m.P1ApX};
    for (TCalcParameter* p : inlet) Enter(p, 5);
    m.WhatToCalculate->SetSwitchStatus(ccP1);
    for (TCalcParameter* p : inlet) {
        EXPECT_TRUE(IsNA(p->GetValue())) << p->GetName().toStdString();
        EXPECT_EQ(p->GetInputState(), isCalculated) << p->GetName().toStdString();
        EXPECT_TRUE(p->GetImportant()) << p->GetName().toStdString();
    }
    m.WhatToCalculate->SetSwitchStatus(ccQm);
    for (TCalcParameter* p : inlet) EXPECT_FALSE(p->GetImportant()) << p->GetName().toStdString();
}

TEST_F(CVEvents, TheRatioSymbolsFollowTheUnitOfKvs)
{
    m.kvs->SetCalcUnitNo(1);
    EXPECT_EQ(m.Phi0->GetShortCaption(), QStringLiteral("Cv0/Cv100"));
    EXPECT_EQ(m.KvKvs->GetShortCaption(), QStringLiteral("Cv/Cv100"));
    m.kvs->SetCalcUnitNo(0);
    EXPECT_EQ(m.Phi0->GetShortCaption(), QStringLiteral("Kv0/Kv100"));
    EXPECT_EQ(m.KvKvs->GetShortCaption(), QStringLiteral("Kv/Kv100"));
}

TEST_F(CVEvents, TheOutletTemperatureIsMirroredIntoTheOneAfterTheInjection)
{
    // The outlet temperatures are results here; a value given to them is an overrule.
    const auto give = [](TCalcParameter* p, Extended v) { p->OverruleValue(v, false); };
    m.Phase->SetSwitchStatus(phVapour);
    m.SubstanceType->SetSwitchStatus(stWater);
    // The converter with t2 given: both ways, clearing too, a temperature of 0 or below never.
    m.SteamConverter->SetChecked(true);
    m.T2orDtv->SetSwitchStatus(0);
    give(m.t2Ap2, 150);
    EXPECT_EQ(m.t2wiAp2->GetValue(), 150);
    Enter(m.t2wiAp3, 140);
    EXPECT_EQ(m.t2Ap3->GetValue(), 140);
    give(m.t2Ap2, NA);
    EXPECT_TRUE(IsNA(m.t2wiAp2->GetValue()));
    Enter(m.t2wiAp2, 130);
    EXPECT_EQ(m.t2Ap2->GetValue(), 130);
    for (Extended t : {0.0L, -5.0L}) {
        give(m.t2Ap2, t);
        EXPECT_EQ(m.t2wiAp2->GetValue(), 130) << double(t);
    }

    // Without it t2 fills only an empty injection temperature.
    m.SteamConverter->SetChecked(false);
    EXPECT_EQ(m.T2orDtv->GetSwitchStatus(), 1);
    m.t2wiAp3->SetValuesParallel(NA, isUser, 0, true);
    give(m.t2Ap3, 150);
    EXPECT_EQ(m.t2wiAp3->GetValue(), 150);
    give(m.t2Ap3, 160);
    EXPECT_EQ(m.t2wiAp3->GetValue(), 150);
    // Turning the converter with t2 on copies the injection temperatures back.
    m.SteamConverter->SetChecked(true);
    m.T2orDtv->SetSwitchStatus(0);
    EXPECT_EQ(m.t2Ap3->GetValue(), 150);

    // Without it a calculated t2 only starts the injection temperature, which follows it, emptied too (as a
    // file, which holds no injection temperature, starts it again); a temperature of the user's stays.
    const auto calculate = [](TCalcParameter* p, Extended v) {
        p->SetOverruled(false);
        p->SetValuesParallel(v, isCalculated, 0, false);
    };
    m.SteamConverter->SetChecked(false);
    calculate(m.t2Ap3, 160);
    EXPECT_EQ(m.t2wiAp3->GetValue(), 150);
    m.t2wiAp2->SetValuesParallel(NA, isUser, 0, true);
    for (Extended t : {120.0L, 125.0L, NA}) {
        calculate(m.t2Ap2, t);
        EXPECT_EQ(m.t2wiAp2->GetValue(), t) << double(t);
    }
    give(m.t2Ap2, 110);
    calculate(m.t2Ap2, 115);
    EXPECT_EQ(m.t2wiAp2->GetValue(), 110);
}

TEST_F(CVEvents, ThePhaseSwitchesTheSteamConverterTheSymbolOfXAndTheNoiseItems)
{
    // Vapour of water: the converter is offered; the gas table of the default standard DIN/IEC 534-8-3.
    m.SubstanceType->SetSwitchStatus(stWater);
    m.Phase->SetSwitchStatus(phVapour);
    m.SteamConverter->SetChecked(true);
    EXPECT_TRUE(m.SteamConverter->GetUtilized());
    EXPECT_EQ(m.x->GetShortCaption(), QStringLiteral("x"));
    EXPECT_TRUE(m.MaDN->GetUtilized());
    EXPECT_FALSE(m.g1->GetUtilized());
    EXPECT_FALSE(m.f1->GetUtilized());
    // Liquid: the converter goes, "xF", the liquid table of prIEC 60534-8-4:2003, the gas row skipped.
    m.Phase->SetSwitchStatus(phLiquid);
    EXPECT_FALSE(m.SteamConverter->GetChecked());
    EXPECT_FALSE(m.SteamConverter->GetUtilized());
    EXPECT_EQ(m.x->GetShortCaption(), QStringLiteral("xF"));
    EXPECT_FALSE(m.MaDN->GetUtilized());
    EXPECT_TRUE(m.Lpi->GetUtilized());
    EXPECT_FALSE(m.Lwi->GetUtilized());
    EXPECT_FALSE(m.fpISA->GetUtilized() && m.f1->GetUtilized());
    EXPECT_EQ(m.Lwi2000->GetShortCaption(), m.Lpi->GetShortCaption());
    // Two-phase: only the two-phase branch; the gas standard's items keep their state.
    m.g1->SetUtilized(true);
    m.MaDN->SetUtilized(false);
    for (int phase : {phMixPhaseV, phMixPhaseG}) {
        m.Phase->SetSwitchStatus(phLiquid);
        m.g1->SetUtilized(true);
        m.Phase->SetSwitchStatus(phase);
        EXPECT_TRUE(m.dLaCo->GetUtilized()) << phase;
        EXPECT_FALSE(m.fpISA->GetUtilized()) << phase;
        EXPECT_FALSE(m.Lwi->GetUtilized()) << phase;
        EXPECT_TRUE(m.g1->GetUtilized()) << phase;
        EXPECT_FALSE(m.MaDN->GetUtilized()) << phase;
    }
    // A gas of another substance model: no converter.
    m.SubstanceType->SetSwitchStatus(stOthers);
    m.Phase->SetSwitchStatus(phGas);
    EXPECT_FALSE(m.SteamConverter->GetUtilized());
}

TEST_F(CVEvents, TheNoiseStandardsUtiliseTheirInputsAndBands)
{
    struct Case
    {
        int phase, standard;
        std::vector<TCalcItem*> on, off;
    };
    const Case cases[] = {
        {phLiquid, 0, {m.fpISA, m.Lpi, m.MaVC, m.Lwi}, {m.f1, m.dLLiq0500, m.g1, m.MaDN}},
        {phLiquid, 1, {m.f1, m.f2, m.dLLiq4000, m.MaVC, m.Lwi}, {m.fpISA, m.Lpi, m.g2}},
        {phLiquid, 2, {m.fpISA, m.Lpi, m.dLaCo}, {m.f1, m.MaVC, m.Lwi, m.dLaCF, m.DNSug10}},
        {phGas, 0, {m.g1, m.dLGas4000, m.MaDN, m.DNSug100, m.fpISA}, {m.f1, m.dLLiq1000}},
        {phGas, 1, {m.g1, m.g2, m.MaDNAp3, m.Lwi}, {m.fpISA, m.Lpi, m.f2}},
        {phGas, 2, {m.fpISA, m.Lpi, m.UseMaCorrection}, {m.g1, m.dLGas0500, m.f1}},
        {phVapour, 3, {m.fpISA, m.DLaMa}, {m.g2, m.dLGas2000}},
    };
    for (const Case& c : cases) {
        m.Phase->SetSwitchStatus(c.phase == phLiquid ? phGas : phLiquid);
        m.Phase->SetSwitchStatus(c.phase);
        if (c.phase == phLiquid)
            m.NoiseNormLiquid->SetSwitchStatus(c.standard);
        else
            m.NoiseNormGas->SetSwitchStatus(c.standard);
        for (TCalcItem* i : c.on) EXPECT_TRUE(i->GetUtilized()) << c.phase << "/" << c.standard << " " << i->GetName().toStdString();
        for (TCalcItem* i : c.off) EXPECT_FALSE(i->GetUtilized()) << c.phase << "/" << c.standard << " " << i->GetName().toStdString();
    }
    // The liquid method of 1989 names the bands as sound powers.
    m.Phase->SetSwitchStatus(phLiquid);
    m.NoiseNormLiquid->SetSwitchStatus(1);
    EXPECT_EQ(m.Lwi0500->GetShortCaption(), m.Lwi->GetShortCaption());
}

TEST_F(CVEvents, TheOverruleRightsFollowOptimizationGasMediumAndPhaseButNotTheSubstanceTypeAlone)
{
    struct Case
    {
        bool optimization;
        int phase, gasMedium, substanceType;
        bool densities, others;
    };
    const Case cases[] = {
        {true, phGas, 2, stWater, false, false},  {false, phGas, 2, stWater, true, true},
        {false, phGas, 0, stOthers, false, true}, {false, phGas, 1, stOthers, false, true},
        {false, phGas, 2, stOthers, true, true},  {false, phVapour, 0, stOthers, true, true},
        {false, phGas, 0, stWater, true, true},
    };
    for (const Case& c : cases) {
        m.SubstanceType->SetSwitchStatus(c.substanceType);
        m.GasMedium->SetSwitchStatus(c.gasMedium);
        m.Phase->SetSwitchStatus(c.phase == phGas ? phLiquid : phGas);
        m.Phase->SetSwitchStatus(c.phase);
        m.Optimization->SetChecked(!c.optimization);
        m.Optimization->SetChecked(c.optimization);
        SCOPED_TRACE(testing::Message() << c.optimization << " " << c.phase << " " << c.gasMedium << " "
                                        << c.substanceType);
        for (TCalcItem* i : std::initializer_list<TCalcItem*>{m.Rho1Ap2, m.rho2Ap3, m.rho2StarAp2})
            EXPECT_EQ(i->GetCanBeOverruled(), c.densities) << i->GetName().toStdString();
        for (TCalcItem* i : std::initializer_list<TCalcItem*>{m.xt, m.fdAp3, m.Z2Ap2, m.Kappa1Ap3, m.CfAp2})
            EXPECT_EQ(i->GetCanBeOverruled(), c.others) << i->GetName().toStdString();
        // Point X and point 1's fluid are never touched.
        EXPECT_TRUE(m.xtApX->GetCanBeOverruled());
    }

    // A right withdrawn takes the overrule with it.
    m.Optimization->SetChecked(false);
    m.xtAp2->OverruleValue(0.5L, false);
    ASSERT_TRUE(m.xtAp2->GetOverruled());
    m.Optimization->SetChecked(true);
    EXPECT_FALSE(m.xtAp2->GetOverruled());

    // The substance type alone leaves the rights; the next gas-medium event applies them.
    m.Optimization->SetChecked(false);
    m.Phase->SetSwitchStatus(phGas);
    m.GasMedium->SetSwitchStatus(0);
    m.SubstanceType->SetSwitchStatus(stWater);
    m.GasMedium->SetSwitchStatus(2);
    m.GasMedium->SetSwitchStatus(0);
    ASSERT_TRUE(m.rho2Ap2->GetCanBeOverruled());
    m.SubstanceType->SetSwitchStatus(stOthers);
    EXPECT_TRUE(m.rho2Ap2->GetCanBeOverruled());
    m.GasMedium->SetSwitchStatus(1);
    EXPECT_FALSE(m.rho2Ap2->GetCanBeOverruled());
}

TEST_F(CVEvents, TheDatabaseValveKeepsOrDropsTheFactorOverrulesAndFlagsContradictoryCurves)
{
    m.Optimization->SetChecked(false);
    for (TCalcParameter* p : {m.fl2, m.zyAp2, m.fdApX}) p->OverruleValue(0.5L, false);
    // Off keeps them and clears the flag.
    m.ValveFromDatabase->SetChecked(true);
    m.ValveFromDatabase->SetChecked(false);
    for (TCalcParameter* p : {m.fl2, m.zyAp2, m.fdApX}) p->OverruleValue(0.5L, false);
    m.ValveFromDatabase->SetChecked(false);
    EXPECT_FALSE(m.Error960());

    // The first valve of the database given a cavitation curve above its FL^2 curve: the highest and the
    // lowest of the curves at half travel.
    TDataModuleVDB* vdb = DataModuleVDB();
    ASSERT_NE(vdb, nullptr);
    TClientDataSet& curves = vdb->COVCurve();
    int high = 0, low = 0;
    double highValue = -1, lowValue = 1e300;
    for (curves.First(); !curves.Eof(); curves.Next()) {
        const int id = curves.FieldByName(QStringLiteral("CurveID"))->AsInteger();
        const double v = vdb->GetValueFromCOVCurve(curves, id, 0.5L, true);
        if (!std::isfinite(v)) continue;
        if (v > highValue) highValue = v, high = id;
        if (v < lowValue) lowValue = v, low = id;
    }
    ASSERT_GT(highValue, lowValue);
    TClientDataSet& b = vdb->COVBase();
    b.First();
    ASSERT_TRUE(vdb->CheckFL2Xfz(-1));
    b.Edit();
    b.FieldByName(QStringLiteral("ZyCurve"))->SetAsInteger(high);
    b.FieldByName(QStringLiteral("FL2Curve"))->SetAsInteger(low);
    b.FieldByName(QStringLiteral("KcCurve"))->SetAsInteger(0);
    b.Post();
    ASSERT_FALSE(vdb->CheckFL2Xfz(-1));

    m.ValveFromDatabase->SetChecked(true);
    EXPECT_TRUE(m.Error960());
    for (TCalcParameter* p : {m.fl2, m.zyAp2, m.fdApX}) EXPECT_FALSE(p->GetOverruled()) << p->GetName().toStdString();
    m.ValveFromDatabase->SetChecked(false);
    EXPECT_FALSE(m.Error960());
    // The valve choice asks again.
    m.ValveFromDatabase->SetChecked(true);
    m.OnlyFittingValves->SetText(QStringLiteral("any"));
    EXPECT_TRUE(m.Error960());
}

TEST_F(CVEvents, TheLineValveSizeRenamesTheValveSizes)
{
    m.LineValveSize->SetChecked(false);
    EXPECT_EQ(m.DNV->GetShortCaption(), QStringLiteral("DN2"));
    EXPECT_EQ(m.ListDN->GetShortCaption(), QStringLiteral("DN2"));
    EXPECT_EQ(m.ListDN->GetCaption(), QStringLiteral("Ventilnennweite im Ausgang"));
    m.LineValveSize->SetChecked(true);
    EXPECT_EQ(m.DNV->GetShortCaption(), QStringLiteral("DN"));
    EXPECT_EQ(m.ListDN->GetShortCaption(), QStringLiteral("DN"));
    EXPECT_EQ(m.ListDN->GetCaption(), QStringLiteral("Ventilnennweite"));
}

TEST_F(CVEvents, AModuleWithoutADocumentHasNoReactionsOfItsOwn)
{
    TMCM3ControlValves alone;
    const QString symbol = alone.x->GetShortCaption();
    alone.Phase->SetSwitchStatus(phGas);
    alone.Phase->SetSwitchStatus(phLiquid);
    EXPECT_EQ(alone.x->GetShortCaption(), symbol);
    alone.WhatToCalculate->SetSwitchStatus(ccP1);
    EXPECT_FALSE(alone.P1->GetImportant());
    alone.kvs->SetCalcUnitNo(1);
    EXPECT_EQ(alone.Phi0->GetShortCaption(), QStringLiteral("Kv0/Kv100"));
    EXPECT_EQ(alone.KvKvs->GetShortCaption(), QStringLiteral("Kv/Kvs"));
}

TEST_F(CVEvents, AListChangedByTheUserIsNoLongerModifiedUnlessTheValveComesFromTheDatabase)
{
    for (TDataListSwitch* list : {m.ListDN, m.ListDN1, m.ListPN}) {
        list->SetModified(true);
        list->SetText(QStringLiteral("x") + list->GetName());
        EXPECT_FALSE(list->GetModified()) << list->GetName().toStdString();
    }
}

} // namespace

namespace {

TEST_F(CVEvents, TheInletPipeSizeIsTakenForTheOutletOnlyByTheRule)
{
    // Active, so that the pipe modules give the outside diameters of the pipe class.
    FDoc.SetActive(true);
    m.LineSize->SetChecked(false);
    // The first pipe class of the database lists the sizes.
    ASSERT_GT(m.PipeClass->GetValueCount(), 0);
    m.PipeClass->SetSwitchStatus(0);
    ASSERT_GE(m.DN->GetValueCount(), 3);
    const QString small = m.DN->GetValueOfIndex(2), big = m.DN->GetValueOfIndex(8);
    struct Case
    {
        const char* what;
        int enterDi;
        const char* outlet; // "" no choice, "s" small, "b" big
        bool follows;
    };
    const Case cases[] = {
        {"pipes not by class", 1, "", false},
        {"outlet without a choice", 0, "", true},
    };
    for (const Case& c : cases) {
        m.EnterDi->SetSwitchStatus(c.enterDi);
        m.DN1->SetText(QString());
        const QString outlet = QByteArray(c.outlet) == "s" ? small : big;
        if (QByteArray(c.outlet).isEmpty())
            m.DN->SetSwitchStatus(-1);
        else
            m.DN->SetText(outlet);
        const QString before = m.DN->GetText();
        m.DN1->SetText(QByteArray(c.outlet) == "b" ? small : big);
        EXPECT_EQ(m.DN->GetText(), c.follows ? m.DN1->GetText() : before) << c.what;
    }
    // An emptied inlet size is never copied.
    m.EnterDi->SetSwitchStatus(0);
    m.DN1->SetText(big);
    m.DN->SetSwitchStatus(-1);
    m.DN1->SetText(QString());
    EXPECT_EQ(m.DN->GetSwitchStatus(), -1);
}

TEST_F(CVEvents, FlashingLetsAnEmptyEnthalpyBeCalculatedAgainAndKeepsAGivenOne)
{
    m.h1Ap2->OverruleValue(500, false);
    m.FlowStateAp2->SetSwitchStatus(fsNormal);
    m.FlowStateAp2->SetSwitchStatus(fsFlashing);
    EXPECT_EQ(m.h1Ap2->GetValue(), 500);
    EXPECT_TRUE(m.h1Ap2->GetOverruled());
}

} // namespace
