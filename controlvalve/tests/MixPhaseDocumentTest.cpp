// The two-phase control-valve document: the main module's added items, the document's members, identity,
// defaults and point operations, and its wiring to the sub-calculations and correction modules.

#include "controlvalve/tests/MixPhaseTestDocument.h"

#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "fluids/cm/CCMSubstances.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/ui/KelDictionary.h"
#include "noise/CMIEC2003.h"
#include "noise/CMIsa89.h"
#include "noise/CMVDMA79.h"
#include "noise/CMVDMA89.h"
#include "physics/CMCharacteristics.h"
#include "physics/CMControlValves.h"
#include "physics/CMMixedPhaseCorr.h"

#include <QSet>

namespace {

// Each pair is one text of the form source|target, which the tests search for literally, including
// the case of the letters.
QStringList Pairs(const TConnections& list)
{
    return list.ConnectionList();
}

// The names of a connector's pairs that its two modules lack: In lists from the first module into the
// second, Out lists back.
QStringList Unresolved(const TCalcConnector& c, const TAncestorCalcModule& first, const TAncestorCalcModule& second)
{
    // An empty result means that every name was found. Otherwise each entry gives the connector,
    // the module and the missing name, so one failure shows all the gaps at once.
    QStringList missing;
    const auto check = [&](const TConnections& list, const TAncestorCalcModule& left,
                           const TAncestorCalcModule& right) {
        for (const QString& pair : list.ConnectionList()) {
            // value() yields an empty name where operator[] would run past the end, so a pair
            // without its bar does not stop the check.
            const QStringList names = pair.split(u'|');
            if (!left.HasCalcItem(names.value(0))) missing << c.Name() + u' ' + left.Name() + u':' + names.value(0);
            if (!right.HasCalcItem(names.value(1))) missing << c.Name() + u' ' + right.Name() + u':' + names.value(1);
        }
    };
    check(c.InConnections(), first, second);
    check(c.InDataPump(), first, second);
    // The modules are swapped because Out pairs name the second module's item first. LpAa|LpAaApx,
    // for example, takes LpAa from the correction module and LpAaApx from the main one.
    check(c.OutConnections(), second, first);
    check(c.OutDataPump(), second, first);
    return missing;
}

} // namespace

// ---- the main module's items

TEST_F(MixPhaseTest, TheModuleAddsItsItemsToTheControlValveCatalogue)
{
    TMCM3ControlValves single;
    TMCMCvMixPhase mix;
    // The difference alone could hide an item lost and another gained. Together with the loop
    // below, which looks for every single-phase name, it pins the number of added items.
    EXPECT_EQ(mix.GetParameterCount() - single.GetParameterCount(), 149);
    for (TCalcItem* item : single.CalcItems())
        EXPECT_TRUE(mix.HasCalcItem(item->GetName())) << item->GetName().toStdString();
}

TEST_F(MixPhaseTest, AddedItemsCarryTheirTexts)
{
    TMCMCvMixPhase m;
    const QString bp2 = Translate(QStringLiteral(",Bp2"));
    // In the symbols a single stroke stands for the liquid and a double one for the vapour,
    // followed by the point: qm',Bp2 is the liquid's mass flow at point 2 and P",x the vapour's
    // loss at point X. The rows also fix items that depart from this, such as Z1VAp3 and H1V.
    const struct
    {
        TCalcItem* Item;
        const char* Caption;
        QString Symbol;
    } cases[] = {
        {m.QmLAp2, "Massendurchfluss", QStringLiteral("qm',Bp2")},
        {m.QmV, "Massendurchfluss", QStringLiteral("qm\"")},
        {m.Z1VAp3, "Realgasfaktor (t1,p1)", QStringLiteral("Z1")},
        {m.PVerL, "Verlustleistung", QStringLiteral("P'")},
        {m.PVerVApX, "Verlustleistung", QStringLiteral("P\",x")},
        {m.T2VP, "Betriebstemperatur (Ventilausgang)", QStringLiteral("t2\"")},
        {m.rho2Lv, "Dampfdichte (t2,p2)", QStringLiteral("<rho>2F\"")},
        {m.Rho1V, "Gasdichte (t1,p1)", QStringLiteral("<rho>1\"")},
        {m.rho1VAp2, "Gasdichte (t1,p1)", QStringLiteral("<rho>1\",Bp2")},
        {m.eta1VApX, "Dynamische Viskositaet (t1,p1)", QStringLiteral("<eta>1\",x")},
        {m.Eta1, "Dynamische Viskositaet (t1,p1)", QStringLiteral("<eta>1'")},
        {m.Ny1Ap2, "Kinematische Viskositaet (t1,p1)", QStringLiteral("<ny>1',Bp2")},
        // The twin's texts as the control-valve module left them, not as the substance layer made them.
        {m.H1V, "Spezifische Enthalpie", QStringLiteral("h1'")},
        {m.RhoNRiMV, "Eingabe", QStringLiteral("RhoN,Ri,M")},
        {m.MessageIfChangePhaseV, "Meldung bei Phasenwechsel", QString()},
        {m.kappa1VAp3, "Isentropenexponent (t1,p1)", QStringLiteral("<kappa>,Bp3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item->GetName().toStdString());
        EXPECT_EQ(c.Item->RawCaption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(c.Item->GetShortCaption(), c.Symbol);
    }
    // The expected symbols are written with the untranslated point suffix. Should a translation be
    // active, this line names the cause of the mismatches above.
    EXPECT_EQ(bp2, QStringLiteral(",Bp2"));
}

TEST_F(MixPhaseTest, AddedItemsCarryTheirBoundsEntriesAndRights)
{
    TMCMCvMixPhase m;
    EXPECT_EQ(m.PhiRelV->GetLowerBound(), 0);
    EXPECT_EQ(m.PhiRelV->GetUpperBound(), 100000);
    EXPECT_EQ(m.XPulpV->GetLowerBound(), 0);
    EXPECT_EQ(m.XPulpV->GetUpperBound(), 16);
    // One above the upper bound: the value is rejected and the item left unavailable, not cut down
    // to 16.
    m.XPulpV->SetValue(17);
    EXPECT_TRUE(IsNA(m.XPulpV->GetCalcValue()));
    ASSERT_EQ(m.PhaseV->GetValueCount(), 7);
    EXPECT_EQ(m.PhaseV->GetValueOfIndex(4), QStringLiteral("Zweiphasig (Flüssig/Dampf)"));
    // The list has seven places although the last one carries no text, so the count must not be
    // taken for the number of captioned choices.
    EXPECT_TRUE(m.PhaseV->GetValueOfIndex(6).isEmpty());
    // These switches show what the program found out. The user cannot change them, and their state
    // marks them as coming from the database, not from an entry.
    for (TCalcListSwitch* s : {m.SubstanceTypeV, m.DisplayPhaseV, m.CalculatedPhaseV, m.CalculatedPhaseVAp2,
                               m.CalculatedPhaseVAp3, m.CalculatedPhaseVApX}) {
        SCOPED_TRACE(s->GetName().toStdString());
        EXPECT_FALSE(s->GetCanBeModified());
        EXPECT_EQ(s->GetInputState(), isDataBase);
    }
    EXPECT_TRUE(m.CalculatedPhaseVApX->GetIsUsed());
    EXPECT_EQ(m.SubstanceTypeV->GetValueOfIndex(5), QStringLiteral("GERG-2004"));
    EXPECT_EQ(m.DisplayPhaseV->GetValueCount(), 8);
    for (TCalcItem* i : TCalcItemList{m.RhoNRiMV, m.Z1VApX, m.ZnV, m.ChangePhaseV, m.DescriptionV})
        EXPECT_EQ(i->GetDetailLevel(), dlHigh) << i->GetName().toStdString();
    // The counterpart to the loop above: the second phase's main choice must not disappear among
    // the high-detail items.
    EXPECT_NE(m.PhaseV->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(m.FormulaV->GetCanBeModified());
}

// ---- the document

TEST_F(MixPhaseTest, TheDocumentIsKnownByItsClassNameAfterTheProgramsStart)
{
    // The document is created here by name only, with no use of its constructor, which is how the
    // class registry has to be able to deliver it.
    const TClassInfo* cls = GetClass(QStringLiteral("TSCMCVMixPhase"));
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(cls->CanCreate());
    std::unique_ptr<TObject> made = cls->Create();
    auto* d = dynamic_cast<TSCMCVMixPhase*>(made.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FileExtension(), QStringLiteral("MVM"));
    EXPECT_EQ(d->GetModuleId(), QStringLiteral("ControlsValvesTwoPhase"));
    EXPECT_EQ(d->HelpFileName(), QStringLiteral("ControlValveTwoPhase.CHM"));
    // The same call through the base class: it must reach this document's own answer and not the
    // base's, which a merely hiding method would give.
    EXPECT_EQ(static_cast<TSuperCalcModule*>(d)->HelpFileName(), QStringLiteral("ControlValveTwoPhase.CHM"));
    EXPECT_EQ(d->Va4FileName(), QStringLiteral("DEVAVURV"));
    EXPECT_EQ(d->ModuleDescription(),
              QStringLiteral("Berechnung und Optimierung von Stellventilen mit 2-Phasen-Strömung"));
    // The inherited accessor already returns the two-phase module, while the member keeps the
    // inherited name. Code that knows only the base class or the name finds the right module.
    EXPECT_NE(dynamic_cast<TMCMCvMixPhase*>(d->GetMCMControlValves()), nullptr);
    EXPECT_EQ(d->GetMCMControlValves()->Name(), QStringLiteral("FMCMControlValves1"));
}

TEST_F(MixPhaseTest, MembersCarryTheirNames)
{
    TSCMCVMixPhase d;
    // Points count from 1, so index 0 is a blank. The names lag one behind the points: point 1 has
    // no number, and point 2 ends in 1.
    const char* const corrections[] = {"", "fCMMixedPhaseCorr", "fCMMixedPhaseCorr1", "fCMMixedPhaseCorr2",
                                       "fCMMixedPhaseCorr3"};
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::fromLatin1(corrections[k]);
        EXPECT_EQ(d.fCMMixedPhaseCorr[k]->Name(), n);
        // The source's and the connector's names are derived from the module's: fCMMixedPhaseCorr1
        // becomes fCalcSourceCMMixedPhaseCorr1 and fCalcConnectorCMMixedPhaseCorr1.
        EXPECT_EQ(d.fCalcSourceCMMixedPhaseCorr[k]->Name(), QString(n).replace(QStringLiteral("fCM"),
                                                                                QStringLiteral("fCalcSourceCM")));
        EXPECT_EQ(d.fCalcConnectorCMMixedPhaseCorr[k]->Name(),
                  QString(n).replace(QStringLiteral("fCM"), QStringLiteral("fCalcConnectorCM")));
    }
    EXPECT_EQ(d.FSCMLiquid->Name(), QStringLiteral("FSCMLiquid"));
    EXPECT_EQ(d.FSCMVapour->Name(), QStringLiteral("FSCMVapour"));
    EXPECT_EQ(d.FCalcConnectorLiquid->Name(), QStringLiteral("FCalcConnectorLiquid"));
    EXPECT_EQ(d.FCalcConnectorVapour->Name(), QStringLiteral("FCalcConnectorVapour"));
    EXPECT_EQ(d.FCalcConnectorGas->Name(), QStringLiteral("FCalcConnectorGas"));
    EXPECT_EQ(d.FCalcSourceLiquid->Name(), QStringLiteral("FCalcSourceLiquid"));
    EXPECT_EQ(d.FCalcSourceVapour->Name(), QStringLiteral("FCalcSourceVapour"));
    EXPECT_TRUE(d.FSCMLiquid->GetIsPhaseMCM());
    EXPECT_TRUE(d.FSCMVapour->GetIsPhaseMCM());
    // Only the parts are marked as one phase of a larger calculation; the document around them is
    // not.
    EXPECT_FALSE(d.GetIsPhaseMCM());
}

TEST_F(MixPhaseTest, ThePropertySurfaceIsTheControlValvesButSevenPlusItsOwn)
{
    TSCMCVMixPhase mix;
    TSCM3ControlValves single;
    const TCalcItemList& own = mix.CalcItems();
    int fromSingle = 0;
    for (TCalcItem* item : single.CalcItems()) {
        const bool present = mix.HasCalcItem(item->GetName());
        const bool dropped = QStringList{"Flashing", "SndDN", "ValvedpMax", "ValvetMax", "xMv1Ap2", "xMv1Ap3",
                                         "xMv1ApX"}
                                 .contains(item->GetName());
        // Fails in both directions: when an item is missing that should be shared, and when one of
        // the seven appears after all.
        EXPECT_EQ(present, !dropped) << item->GetName().toStdString();
        fromSingle += present;
    }
    // Whatever is not shared with the single-phase document belongs to this one alone, so an item
    // added or lost on the two-phase side changes this number.
    EXPECT_EQ(static_cast<int>(own.size()) - fromSingle, 148);
    // The document spells the fluid of the second phase its own way; the item is the module's.
    EXPECT_EQ(mix.CalcItemByName(QStringLiteral("FluidnameV")), mix.GetMCMCvMixPhase()->FluidNameV);
    EXPECT_EQ(mix.GetFluidnameV(), mix.GetMCMCvMixPhase()->FluidNameV);
    EXPECT_FALSE(mix.HasCalcItem(QStringLiteral("XVolV")));
}

TEST_F(MixPhaseTest, StornoLeavesTheTwoPhaseDefaults)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    // These two are set to a low level on purpose. Storno raises the matching items of the other
    // points but must leave point X's alone, which is checked at the end.
    m.fmssApX->SetDetailLevel(dlLow);
    m.xv1ApX->SetDetailLevel(dlLow);
    // Everything is made visible and the medium moved off its default, so the state found after
    // Storno is its own work and not left from construction.
    m.Phase->SetVisibleIndexes(TVisibleIndexes().set());
    m.GasMediumV->SetSwitchStatus(0);
    d->Storno();
    EXPECT_FALSE(m.Phase->IsVisible(0));
    EXPECT_FALSE(m.Phase->IsVisible(3));
    EXPECT_TRUE(m.Phase->IsVisible(4));
    EXPECT_TRUE(m.Phase->IsVisible(5));
    // Of the two kinds left open, 4 and 5, the document ends on 5.
    EXPECT_EQ(m.Phase->GetSwitchStatus(), 5);
    EXPECT_EQ(m.GasMediumV->GetSwitchStatus(), 2);
    EXPECT_FALSE(m.ChangePhase->GetChecked());
    for (TCalcItem* i : TCalcItemList{m.dt, m.T2orDtv, m.WIApplication, m.WIType, m.FlowType, m.FlowTypeApX, m.pwi,
                                      m.dpowi, m.qmwiAp2, m.tvwiAp3, m.pvwiApX})
        EXPECT_FALSE(i->GetUtilized()) << i->GetName().toStdString();
    for (TCalcItem* i : TCalcItemList{m.xFG1, m.xFG1Ap3, m.xFG, m.xFGAp2})
        EXPECT_TRUE(i->GetUtilized()) << i->GetName().toStdString();
    for (TCalcItem* i : TCalcItemList{m.fmss, m.fmssAp3, m.xv1Ap2, m.kvkvsApX})
        EXPECT_EQ(i->GetDetailLevel(), dlHigh) << i->GetName().toStdString();
    EXPECT_EQ(m.fmssApX->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.xv1ApX->GetDetailLevel(), dlLow);
    EXPECT_TRUE(m.QmVApX->GetIsUsed());
}

TEST_F(MixPhaseTest, CopyOpFillsOnlyEmptyItemsAndStornoOpClearsThem)
{
    // Not active: no sub-calculation overwrites what the operations leave.
    auto d = std::make_unique<TSCMCVMixPhase>();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    // Else point 1's entered values stand for the other points as the program's approximation.
    m.Optimization->SetChecked(false);
    // Point 1 has a value, point 2 a different one and point 3 none. This tells a copy into an
    // empty item from one that would overwrite an entry.
    Enter(m.Kappa1V, 1.3L);
    Enter(m.kappa1VAp2, 1.2L);
    ASSERT_EQ(m.kappa1VAp2->GetValue(), 1.2L);
    d->CopyOp2();
    EXPECT_EQ(m.kappa1VAp2->GetValue(), 1.2L);
    // The counter must be back at 0 after the operation; the last line checks the same once all
    // four have run.
    EXPECT_EQ(d->GetSetValuesCounter(), 0);
    d->CopyOp3();
    EXPECT_EQ(m.kappa1VAp3->GetValue(), 1.3L);
    // Each clearing touches its own point only: after the second point is emptied, the third still
    // holds its 1.3, and after the third is emptied, point 1 does.
    d->StornoOp2();
    EXPECT_TRUE(IsNA(m.kappa1VAp2->GetValue()));
    EXPECT_EQ(m.kappa1VAp3->GetValue(), 1.3L);
    d->StornoOp3();
    EXPECT_TRUE(IsNA(m.kappa1VAp3->GetValue()));
    EXPECT_EQ(m.Kappa1V->GetValue(), 1.3L);
    EXPECT_EQ(d->GetSetValuesCounter(), 0);
}

TEST_F(MixPhaseTest, UnitJoinsWorkBothWays)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    // One change has to reach both the liquid's point item and the vapour's twin. The next step
    // starts from the point item, to show that the join has no leading side.
    m.Eta1->SetCalcUnitNo(1);
    EXPECT_EQ(m.eta1L->GetCalcUnitNo(), 1);
    EXPECT_EQ(m.Eta1V->GetCalcUnitNo(), 1);
    m.eta1L->SetCalcUnitNo(2);
    EXPECT_EQ(m.Eta1->GetCalcUnitNo(), 2);
    m.cf2LApX->SetCalcUnitNo(1);
    EXPECT_EQ(m.cf2->GetCalcUnitNo(), 1);
    // Point X takes part only through the outlet speed of sound.
    m.Rho1->SetCalcUnitNo(1);
    EXPECT_EQ(m.rho1L->GetCalcUnitNo(), 1);
    EXPECT_NE(m.rho1LApX->GetCalcUnitNo(), 1);
}

TEST_F(MixPhaseTest, TheFreePointsContainerReachesItsCorrectionModule)
{
    auto d = NewMixDocument();
    TCalcMessageContainer other;
    d->SetCMContainer(4, &other);
    EXPECT_EQ(d->fCMMixedPhaseCorr[4]->GetCalcMessages(), &other);
    EXPECT_EQ(d->GetCMControlValves(4)->GetCalcMessages(), &other);
    EXPECT_NE(d->fCMMixedPhaseCorr[3]->GetCalcMessages(), &other);
    // The container was declared after the document and is destroyed before it, so it is detached
    // here; otherwise the modules would be left with a pointer to a container that no longer
    // exists.
    d->SetCMContainer(4, nullptr);
    EXPECT_EQ(d->fCMMixedPhaseCorr[4]->GetCalcMessages(), nullptr);
}

// ---- wiring

TEST_F(MixPhaseTest, EveryTwoPhasePairNamesItemsOfItsModules)
{
    // The names are looked up in the modules as constructed, without activating the document,
    // since the ties exist from construction on.
    TSCMCVMixPhase d;
    const TAncestorCalcModule& main = *d.GetMCMControlValves();
    QStringList missing;
    missing << Unresolved(*d.FCalcConnectorLiquid, main, *d.FSCMLiquid->GetMCMControlValves());
    missing << Unresolved(*d.FCalcConnectorGas, main, *d.FSCMVapour->GetMCMControlValves());
    missing << Unresolved(*d.FCalcConnectorVapour, main, *d.FSCMVapour->GetMCMControlValves());
    for (int k = 1; k <= 4; ++k) {
        missing << Unresolved(*d.fCalcConnectorCMMixedPhaseCorr[k], main, *d.fCMMixedPhaseCorr[k]);
        // The base connectors the adaptation rewired.
        missing << Unresolved(*d.FCalcConnectorVDMA79[k], main, *d.FCMVDMA79[k]);
        missing << Unresolved(*d.FCalcConnectorCalcKv[k], main, *d.FCMControlValves[k]);
    }
    missing << Unresolved(*d.fCalcConnectorCharIn, main, *d.fCMChar);
    // A misspelt name cuts one link without a word; only a look at both modules shows it.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

// The test before this one finds names that lead nowhere; the counts find pairs that are missing
// altogether or were added twice. An intended change to a list has to be followed here.
TEST_F(MixPhaseTest, TheListsHaveTheirSizes)
{
    TSCMCVMixPhase d;
    const struct
    {
        const TCalcConnector* C;
        int In, InPump, Out, OutPump;
    } cases[] = {
        {d.FCalcConnectorLiquid, 148, 57, 106, 0},
        {d.FCalcConnectorGas, 148, 43, 63, 0},
        {d.FCalcConnectorVapour, 147, 45, 63, 28},
        {d.fCalcConnectorCMMixedPhaseCorr[1], 32, 0, 13, 0},
        {d.fCalcConnectorCMMixedPhaseCorr[2], 25, 7, 13, 0},
        {d.fCalcConnectorCMMixedPhaseCorr[3], 25, 7, 13, 0},
        {d.fCalcConnectorCMMixedPhaseCorr[4], 23, 7, 13, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.C->Name().toStdString());
        EXPECT_EQ(c.C->InConnections().Count(), c.In);
        EXPECT_EQ(c.C->InDataPump().Count(), c.InPump);
        EXPECT_EQ(c.C->OutConnections().Count(), c.Out);
        EXPECT_EQ(c.C->OutDataPump().Count(), c.OutPump);
    }
    // Index 4 is the free point X. Its sound level is spelt LpAaApx with a small x, and the search
    // respects case, so the spelling is part of the check.
    const TCalcConnector& x = *d.fCalcConnectorCMMixedPhaseCorr[4];
    EXPECT_TRUE(Pairs(x.OutConnections()).contains(QStringLiteral("LpAa|LpAaApx")));
    // Point X gets no outlet temperature through its connector, whereas point 3 does, as the next
    // line shows.
    EXPECT_FALSE(Pairs(x.InConnections()).contains(QStringLiteral("T2VPApX|T2VP")));
    EXPECT_TRUE(Pairs(d.fCalcConnectorCMMixedPhaseCorr[3]->InConnections()).contains(QStringLiteral("T2LPAp3|T2LP")));
    EXPECT_TRUE(Pairs(d.FCalcConnectorLiquid->InConnections()).contains(QStringLiteral("QmLApX|QmApX")));
    EXPECT_TRUE(Pairs(d.FCalcConnectorLiquid->InDataPump()).contains(QStringLiteral("fdApx|fdApx")));
    // In the vapour kind the second fluid's name must not reach the vapour part, so this pair has
    // to be absent from its list.
    EXPECT_FALSE(Pairs(d.FCalcConnectorVapour->InConnections()).contains(QStringLiteral("FluidnameV|Fluidname")));
    EXPECT_TRUE(Pairs(d.FCalcConnectorVapour->OutDataPump()).contains(QStringLiteral("rho2Ap3|rho2lvAp3")));
    // This is also the one connector in the table that pumps values back, 28 of them.
    EXPECT_TRUE(d.FCalcConnectorVapour->GetNoCircleCheck());
}

TEST_F(MixPhaseTest, TheAdaptationHandsTheSizingToThePartsAndTheCorrection)
{
    // Nothing is switched or entered in this test: the adaptation is already part of the
    // construction.
    TSCMCVMixPhase d;
    TMCMCvMixPhase& m = *d.GetMCMCvMixPhase();
    // The main module's own choice is fixed at 0, locked and taken out of use, while the kv module
    // of each point stands at 1.
    EXPECT_EQ(m.WhatToCalculate->GetSwitchStatus(), 0);
    EXPECT_TRUE(m.WhatToCalculate->GetReadOnly());
    EXPECT_FALSE(m.WhatToCalculate->GetUtilized());
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d.FCMControlValves[k]->WhatToCalculate->GetSwitchStatus(), 1);
        EXPECT_FALSE(d.fCalcConnectorMixedDensity[k]->GetEnabled());
        EXPECT_TRUE(d.fCalcConnectorCMMixedPhaseCorr[k]->GetEnabled());
        // The sound level is the correction module's result, so no noise connector may write it
        // too. The length limit of 7 covers LpAa and its point forms such as LpAaAp2; longer names
        // that merely begin alike are still allowed.
        for (const TCalcConnector* noise : {d.FCalcConnectorVDMA79[k], d.FCalcConnectorVDMA89[k],
                                            d.FCalcConnectorISA89[k], d.FCalcConnectorIEC2003[k]})
            for (const QString& pair : Pairs(noise->OutConnections()))
                EXPECT_FALSE(pair.section(u'|', 1).startsWith(QStringLiteral("LpAa"), Qt::CaseInsensitive) &&
                             pair.section(u'|', 1).size() <= 7)
                    << noise->Name().toStdString() << ' ' << pair.toStdString();
        // The bar after the name limits the search to pairs that deliver FlowState itself. The
        // main module merges that state from both phases, and a direct tie would overwrite the
        // result.
        EXPECT_FALSE(Pairs(d.FCalcConnectorMain[k]->OutConnections()).join(u' ').contains(QStringLiteral("FlowState|")));
    }
    // The direction of kv is turned round: the point's kv module receives it and no longer
    // delivers it, because the whole valve's coefficient comes from the correction.
    EXPECT_TRUE(Pairs(d.FCalcConnectorCalcKv[2]->InDataPump()).contains(QStringLiteral("kvAp2|kv")));
    EXPECT_FALSE(Pairs(d.FCalcConnectorCalcKv[1]->OutConnections()).contains(QStringLiteral("kv|kv")));
    EXPECT_FALSE(Pairs(d.CCMSubstances1()->MainConnector().OutConnections()).contains(QStringLiteral("Rho1|Rho1")));
    EXPECT_TRUE(Pairs(d.fCalcConnectorCharIn->InConnections()).contains(QStringLiteral("xFG2LAp3|xFG2L3")));
    EXPECT_EQ(m.ZnV->GetValue(), 1);
    EXPECT_EQ(m.GasMedium->GetSwitchStatus(), 0);
    EXPECT_TRUE(m.GasMedium->GetReadOnly());
    EXPECT_TRUE(m.UseResistors->GetReadOnly());
    EXPECT_TRUE(m.ChangePhaseV->GetChecked());
    EXPECT_TRUE(d.FCalcConnectorLiquid->GetEnabled());
    EXPECT_TRUE(d.FCalcConnectorGas->GetEnabled());
    // The document is built on the gas kind, so of the two connectors into the vapour part only
    // the gas one is on.
    EXPECT_FALSE(d.FCalcConnectorVapour->GetEnabled());
    EXPECT_FALSE(d.fCCxMv->GetEnabled());
    EXPECT_EQ(d.FSCMLiquid->GetMCMControlValves()->Phase->GetSwitchStatus(), phLiquid);
    EXPECT_EQ(d.FSCMVapour->GetMCMControlValves()->GasMedium->GetSwitchStatus(), 2);
}

TEST_F(MixPhaseTest, ASecondAdaptationEndsInTheSameWiringAndTheGasKind)
{
    auto d = NewMixDocument();
    // Collects every connector of the document with its four lists in their order, so a pair that
    // was lost, doubled or moved makes the dumps differ.
    const auto dump = [](const TSCMCVMixPhase& doc) {
        QStringList out;
        for (int i = 0; i < doc.ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TCalcConnector*>(doc.Component(i)))
                out << c->Name() << Pairs(c->InConnections()) << Pairs(c->InDataPump()) << Pairs(c->OutConnections())
                    << Pairs(c->OutDataPump());
        return out;
    };
    const QStringList before = dump(*d);
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    m.Phase->SetSwitchStatus(phMixPhaseV);
    ASSERT_TRUE(d->FCalcConnectorVapour->GetEnabled());
    // The adaptation had locked this item, so it is released first to let the disturbance below
    // take effect.
    m.GasMedium->SetReadOnly(false);
    m.GasMedium->SetSwitchStatus(2);
    // Kind, medium and ZnV now all differ from what the adaptation sets, so each value found
    // afterwards must have been restored by the second run.
    m.ZnV->SetValue(0.9);
    d->InitMixPhase();
    EXPECT_EQ(m.Phase->GetSwitchStatus(), phMixPhaseG);
    EXPECT_TRUE(d->FCalcConnectorGas->GetEnabled());
    EXPECT_FALSE(d->FCalcConnectorVapour->GetEnabled());
    EXPECT_EQ(m.GasMedium->GetSwitchStatus(), 0);
    EXPECT_EQ(m.ZnV->GetValue(), 1);
    // The adaptation removes and adds pairs, so a repeat could add some twice. Equal dumps show
    // that it can be run again on a document already adapted.
    EXPECT_EQ(dump(*d), before);
}
