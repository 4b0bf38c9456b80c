// The valve, calculation-mode and resistor connectors of the control-valve document: every pair names items
// its modules have, the sizes of point 1's lists, the derivation for points 2, 3 and X, the switches that
// choose the connectors, and values travelling through the real modules.

#include "controlvalve/tests/CVTestDocument.h"

#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "controlvalve/SCM3ControlValves.h"
#include "physics/CMControlValves.h"
#include "physics/ControlValve.h"
#include "noise/CMIEC2003.h"
#include "noise/CMIsa89.h"
#include "noise/CMVDMA79.h"
#include "noise/CMVDMA89.h"
#include "databases/calcmodules/CCMNormPipeThickness.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "fluids/cm/CMSubstances.h"
#include "physics/CMCharacteristics.h"
#include "physics/CMMixedDensity.h"
#include "physics/CMResistor.h"
#include "physics/CMSuggestDN.h"
#include "physics/CMWaterInjection.h"

#include <QSet>

namespace {

// Describes one connector family, so that the tests can walk through all of them with the same
// loops.
struct TFamily
{
    const char* Name;
    // A pointer to member, not to an object: each test applies it to its own document as
    // d.*f.Connectors and then picks the point, 1 to 4, where 4 is point X.
    TPerPoint<TCalcConnector> TCustomSCM3ControlValves::*Connectors;
    int In, Out; // pairs of point 1
};

// The counts cover the plain connections only; data pumps are not included. That is why CalcP1 can
// show 0 outgoing pairs and the tests look at its pump separately. A pair added to a list of point
// 1 needs its number changed here.
const TFamily cFamilies[] = {
    {"Main", &TCustomSCM3ControlValves::FCalcConnectorMain, 58, 37},
    {"Resistor", &TCustomSCM3ControlValves::FCalcConnectorResistor, 30, 6},
    {"CalcKv", &TCustomSCM3ControlValves::FCalcConnectorCalcKv, 3, 2},
    {"CalcQm", &TCustomSCM3ControlValves::FCalcConnectorCalcQm, 3, 2},
    {"CalcP2", &TCustomSCM3ControlValves::FCalcConnectorCalcP2, 3, 1},
    {"CalcP1", &TCustomSCM3ControlValves::FCalcConnectorCalcP1, 3, 0},
    {"VDMA79", &TCustomSCM3ControlValves::FCalcConnectorVDMA79, 43, 22},
    {"VDMA89", &TCustomSCM3ControlValves::FCalcConnectorVDMA89, 61, 52},
    {"ISA89", &TCustomSCM3ControlValves::FCalcConnectorISA89, 47, 33},
    {"IEC2003", &TCustomSCM3ControlValves::FCalcConnectorIEC2003, 65, 52},
};

// The names of a connector's pairs that its two modules lack: In lists from the first module into the
// second, Out lists back.
QStringList Unresolved(const TCalcConnector& c, const TAncestorCalcModule& first, const TAncestorCalcModule& second)
{
    // Collects names instead of stopping at the first, so one run reports everything that is
    // misspelt.
    QStringList missing;
    const auto check = [&](const TConnections& list, const TAncestorCalcModule& left,
                           const TAncestorCalcModule& right) {
        // The lambda is told which module stands on the left of the bar. A pair reads
        // "source|target", as in "p1Ap2|p1" from the main module into the sizing module of point
        // 2.
        for (const QString& pair : list.ConnectionList()) {
            const QStringList names = pair.split(u'|');
            // QStringList::value gives an empty string where a pair has no such part, so a pair
            // without a bar does not lead to an access out of range. The module's name goes in
            // front because both sides often use the same item name.
            if (!left.HasCalcItem(names.value(0))) missing << left.Name() + u':' + names.value(0);
            if (!right.HasCalcItem(names.value(1))) missing << right.Name() + u':' + names.value(1);
        }
    };
    check(c.InConnections(), first, second);
    check(c.InDataPump(), first, second);
    // The outgoing lists run the other way, so the modules change places: in "KvKvs|KvKvsAp2" the
    // left name belongs to the sizing module and the right one to the main module.
    check(c.OutConnections(), second, first);
    check(c.OutDataPump(), second, first);
    return missing;
}

// Finds the module at the far end of a family's connector for point k. The choice goes by the
// family's name in the table, so the two spellings have to agree.
TAncestorCalcModule& ModuleOf(const TCustomSCM3ControlValves& d, const TFamily& f, int k)
{
    const QLatin1String name(f.Name);
    if (name == QLatin1String("Resistor")) return *d.FCMResistor[k];
    if (name == QLatin1String("VDMA79")) return *d.FCMVDMA79[k];
    if (name == QLatin1String("VDMA89")) return *d.FCMVDMA89[k];
    if (name == QLatin1String("ISA89")) return *d.FCMISA89[k];
    if (name == QLatin1String("IEC2003")) return *d.FCMIEC2003[k];
    // Main and the four CalcXx families end here, since they all work on the point's sizing
    // module. A new family with a module of its own needs a branch above; otherwise its names
    // would be looked up in the wrong module.
    return *d.FCMControlValves[k];
}

// Covers ten families at four points each, then the three connectors that return the pressure
// behind the resistors.
TEST_F(CVTest, EveryValvePairNamesItemsOfItsModules)
{
    TSCM3ControlValves d;
    const TAncestorCalcModule& main = *d.GetMCMControlValves();
    // A set, because a name missing from a document-wide pair would otherwise be reported once for
    // every point.
    QSet<QString> missing;
    for (const TFamily& f : cFamilies)
        for (int k = 1; k <= 4; ++k)
            for (const QString& m : Unresolved(*(d.*f.Connectors)[k], main, ModuleOf(d, f, k))) missing.insert(m);
    // For these connectors the resistor module is the first module and the main module the second,
    // the reverse of the families above. The order of arguments passed to Unresolved follows from
    // that.
    const std::pair<TCalcConnector*, TCMp2Resistor*> resistors[] = {{d.fCalcConnectorP2ResAp2, d.FCMP2ResistorAp2},
                                                                    {d.fCalcConnectorP2ResAp3, d.FCMP2ResistorAp3},
                                                                    {d.fCalcConnectorP2ResApX, d.FCMP2ResistorApX}};
    for (const auto& [c, module] : resistors)
        for (const QString& m : Unresolved(*c, *module, main)) missing.insert(m);
    // The framework drops a pair it cannot resolve without a word, so a misspelt name shows only here.
    EXPECT_TRUE(missing.isEmpty()) << QStringList(missing.values()).join(u' ').toStdString();
}

// Exact counts are checked for point 1 in every family. For the other points, chosen pairs show
// how the derivation treats each sort of item.
TEST_F(CVTest, PointOneListsHaveTheirSizesAndTheOtherPointsDeriveFromThem)
{
    TSCM3ControlValves d;
    for (const TFamily& f : cFamilies) {
        SCOPED_TRACE(f.Name);
        const TCalcConnector& c = *(d.*f.Connectors)[1];
        EXPECT_EQ(c.InConnections().Count(), f.In);
        EXPECT_EQ(c.OutConnections().Count(), f.Out);
    }
    const TCalcConnector& main2 = *d.FCalcConnectorMain[2];
    EXPECT_TRUE(main2.InConnections().ConnectionList().contains(QStringLiteral("Rho2vAp2|rho2")));
    // An item that exists once for the whole document keeps its name at point 2, whereas a
    // per-point item such as Rho2v gets the suffix on the main module's side only.
    EXPECT_TRUE(main2.InConnections().ConnectionList().contains(QStringLiteral("PipeClass|PipeClass")));
    EXPECT_TRUE(main2.InDataPump().ConnectionList().contains(QStringLiteral("fl2func|fl2func")));
    EXPECT_TRUE(main2.InDataPump().ConnectionList().contains(QStringLiteral("WhatToCalculate|WhatToCalculate")));
    // This pair exists at point 1, as checked further down, and is absent from the connections of
    // point 2.
    EXPECT_FALSE(main2.InConnections().ConnectionList().contains(QStringLiteral("f1|f1")));
    EXPECT_TRUE(main2.OutConnections().ConnectionList().contains(QStringLiteral("KvKvs|KvKvsAp2")));
    // Seven pairs fewer than the 37 of point 1, so not every result of point 1 is returned for
    // point 2.
    EXPECT_EQ(main2.OutConnections().Count(), 30);
    const TCalcConnector& mainX = *d.FCalcConnectorMain[4];
    // Point X must not receive the sizing target, because it sizes kv whatever the document is set
    // to calculate.
    EXPECT_FALSE(mainX.InDataPump().ConnectionList().contains(QStringLiteral("WhatToCalculate|WhatToCalculate")));
    EXPECT_TRUE(d.FCalcConnectorMain[1]->InConnections().ConnectionList().contains(QStringLiteral("f1|f1")));
    const TCalcConnector& res3 = *d.FCalcConnectorResistor[3];
    // The resistor module of point 3 gets two flows: its own, qmAp3, as qm, and that of point 1 as
    // q1.
    for (const char* pair : {"p2Ap3|p1", "p2ResAp3|p2", "qm|q1", "qmAp3|qm"})
        EXPECT_TRUE(res3.InConnections().ConnectionList().contains(QString::fromLatin1(pair))) << pair;
    // Of the six results that point 1 returns, a single one is left at point 3, the level of the
    // resistors.
    EXPECT_EQ(res3.OutConnections().ConnectionList(), QStringList{QStringLiteral("LaRes|LaResAp3")});
    EXPECT_EQ(d.FCalcConnectorCalcP1[1]->InDataPump().ConnectionList(), QStringList{QStringLiteral("p1|p1")});
    // The inlet pressure reaches the mode connector through the pump, with the suffix added for
    // point 2 in the same way as in the ordinary lists.
    EXPECT_EQ(d.FCalcConnectorCalcP1[2]->InDataPump().ConnectionList(), QStringList{QStringLiteral("p1Ap2|p1")});
}

// Two documents live side by side here. A wiring that kept something from one construction to the
// next, such as pairs added to a shared list, would give the second a different dump.
TEST_F(CVTest, TwoDocumentsAreWiredAlike)
{
    TSCM3ControlValves a, b;
    // Writes names, enabled states and pairs in a fixed order, so equal dumps mean equal wiring in
    // the order of the pairs as well.
    const auto dump = [](const TSCM3ControlValves& d) {
        QStringList out;
        for (const TFamily& f : cFamilies)
            for (int k = 1; k <= 4; ++k) {
                const TCalcConnector& c = *(d.*f.Connectors)[k];
                out << c.Name() << QString::number(c.GetEnabled()) << c.InConnections().ConnectionList()
                    << c.InDataPump().ConnectionList() << c.OutConnections().ConnectionList();
            }
        return out;
    };
    EXPECT_EQ(dump(a), dump(b));
}

// Returns the enabled states in the order 1, 2, 3, X. The container is indexed from 1, the vector
// from 0.
std::vector<bool> Enabled(const TPerPoint<TCalcConnector>& c)
{
    return {c[1]->GetEnabled(), c[2]->GetEnabled(), c[3]->GetEnabled(), c[4]->GetEnabled()};
}

// The test starts from the default target, Kv, and then moves to the flow and to the outlet
// pressure. After each move it checks that the former mode has been switched off as well as that
// the new one is on.
TEST_F(CVTest, TheSizingTargetChoosesTheModeConnectorsAndPointXAlwaysSizesKv)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    const std::vector<bool> all(4, true), none(4, false), onlyX{false, false, false, true};
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcKv), all);
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcQm), none);
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcP1), none);
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcP2), none);
    // With the flow as target, points 1 to 3 leave the kv connectors and go to those for qm, while
    // point X stays where it was. Together the two lists still give each point exactly one mode.
    m.WhatToCalculate->SetSwitchStatus(1);
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcKv), onlyX);
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcQm), (std::vector<bool>{true, true, true, false}));
    m.WhatToCalculate->SetSwitchStatus(3);
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcP2), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Enabled(d.FCalcConnectorCalcQm), none);

    EXPECT_EQ(Enabled(d.FCalcConnectorResistor), none);
    EXPECT_FALSE(d.fCalcConnectorP2ResAp2->GetEnabled());
    m.UseResistors->SetChecked(true);
    EXPECT_EQ(Enabled(d.FCalcConnectorResistor), all);
    EXPECT_TRUE(d.fCalcConnectorP2ResApX->GetEnabled());
    // Switching off again proves that the connectors follow the switch in both directions and are
    // not merely enabled once.
    m.UseResistors->SetChecked(false);
    EXPECT_EQ(Enabled(d.FCalcConnectorResistor), none);
}

// Values are entered in the main module and read in the sizing modules, so they pass through the
// real connectors. Two per-point values, one document-wide value and one pumped switch cover the
// different ways.
TEST_F(CVTest, ValuesOfAPointReachOnlyThatPointsModules)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // Target 1 is the flow, which makes kv an input that can be entered below. With target 0, kv
    // would be the result.
    m.WhatToCalculate->SetSwitchStatus(1);
    Enter(m.P1Ap2, 17.0L);
    Enter(m.kvAp2, 33.0L);
    // The cast is not checked at run time, so the lambda may only be given names of items that are
    // parameters.
    const auto item = [](TCMControlValves* module, const char* name) {
        return static_cast<TCalcParameter*>(module->CalcItemByName(QString::fromLatin1(name)));
    };
    EXPECT_EQ(item(d.FCMControlValves[2], "P1")->GetValue(), 17.0L);
    EXPECT_EQ(item(d.FCMControlValves[2], "kv")->GetValue(), 33.0L);
    // Point 2 alone may hold the 17. These checks would fail if a suffix were lost and a pair of
    // point 2 used the items of another point.
    EXPECT_NE(item(d.FCMControlValves[3], "P1")->GetValue(), 17.0L);
    EXPECT_NE(item(d.FCMControlValves[1], "P1")->GetValue(), 17.0L);
    EXPECT_NE(item(d.FCMControlValves[4], "P1")->GetValue(), 17.0L);
    // A document-wide item reaches all four.
    m.kvs->SetValuesParallel(63.0L, isUser, 0, false);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(item(d.FCMControlValves[k], "kvs")->GetValue(), 63.0L) << k;
    // A pumped switch is a copy at points 2, 3 and X, a link at point 1.
    m.fl2func->SetChecked(true);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(static_cast<TCalcSwitch*>(d.FCMControlValves[k]->CalcItemByName(QStringLiteral("fl2func")))
                        ->GetChecked())
            << k;
    // Being a target marks the item as linked. At point 1 the module's switch is tied to the main
    // module's; at point 2 it has a state of its own that the pump has filled.
    EXPECT_TRUE(d.FCMControlValves[1]->CalcItemByName(QStringLiteral("fl2func"))->GetIsTarget());
    EXPECT_FALSE(d.FCMControlValves[2]->CalcItemByName(QStringLiteral("fl2func"))->GetIsTarget());
}

// The first half checks which noise family is active in a new document, the second which pairs the
// families have in common at the other points.
TEST_F(CVTest, TheNoiseFamiliesShareTheBaseListsAndOnlyTheDefaultLiquidStandardIsEnabled)
{
    TSCM3ControlValves d;
    // The wiring enables the 1979 family; the new document's liquid standard, prIEC 60534-8-4:2003, then
    // takes its place at every point.
    ASSERT_EQ(d.GetMCMControlValves()->Phase->GetSwitchStatus(), phLiquid);
    const std::vector<bool> all(4, true), none(4, false);
    EXPECT_EQ(Enabled(d.FCalcConnectorVDMA79), none);
    EXPECT_EQ(Enabled(d.FCalcConnectorVDMA89), none);
    EXPECT_EQ(Enabled(d.FCalcConnectorISA89), none);
    EXPECT_EQ(Enabled(d.FCalcConnectorIEC2003), all);
    const QStringList in2 = d.FCalcConnectorVDMA79[2]->InConnections().ConnectionList();
    // The sample mixes both sorts: xAp2 to t1Ap2 belong to the point and carry its suffix, while
    // PipeClass, kvs and DNV belong to the document and do not.
    for (const char* pair : {"xAp2|x", "qmAp2|qm", "kvAp2|kv", "p1Ap2|p1", "p2Ap2|p2", "t1Ap2|t1", "PipeClass|PipeClass",
                             "kvs|kvs", "DNV|ValveDN"})
        EXPECT_TRUE(in2.contains(QString::fromLatin1(pair))) << pair;
    EXPECT_EQ(in2.size(), 43);
    // Point 2 takes in as many pairs as point 1, 43, but returns only 11 of its 22 results.
    EXPECT_EQ(d.FCalcConnectorVDMA79[2]->OutConnections().Count(), 11);
    EXPECT_TRUE(d.FCalcConnectorVDMA79[3]->OutConnections().ConnectionList().contains(
        QStringLiteral("u1max|MaxUMD1Ap3")));
    // The other families: the 1979 lists of the point plus their own.
    EXPECT_TRUE(d.FCalcConnectorISA89[4]->OutConnections().ConnectionList().contains(QStringLiteral("tvc|tvcApX")));
    EXPECT_EQ(d.FCalcConnectorISA89[4]->OutConnections().Count(), 12);
    // At point 2 the four band items arrive through the pump, as copies. At point 1 the pair f1|f1
    // is an ordinary connection, as the next check shows.
    EXPECT_EQ(d.FCalcConnectorVDMA89[2]->InDataPump().ConnectionList(),
              (QStringList{"f1|f1", "f2|f2", "g1|g1", "g2|g2"}));
    EXPECT_TRUE(d.FCalcConnectorVDMA89[1]->InConnections().ConnectionList().contains(QStringLiteral("f1|f1")));
    EXPECT_TRUE(d.FCalcConnectorIEC2003[3]->InConnections().ConnectionList().contains(QStringLiteral("cfAp3|cf1")));
    EXPECT_FALSE(d.FCalcConnectorIEC2003[3]->InConnections().ConnectionList().contains(QStringLiteral("Re|Re")));
}

// Does for the remaining connectors what the family test does for the valve, resistor and noise
// ones. They are listed one by one because each has its own pair of modules.
TEST_F(CVTest, TheFluidInjectionMixtureAndSingleModulePairsResolve)
{
    TSCM3ControlValves d;
    const TAncestorCalcModule& main = *d.GetMCMControlValves();
    QSet<QString> missing;
    const auto add = [&](const TCalcConnector& c, const TAncestorCalcModule& first, const TAncestorCalcModule& second) {
        for (const QString& m : Unresolved(c, first, second)) missing.insert(m);
    };
    // Two connectors lead to the same injection module at each point: one that follows the
    // steam-converter switch and a fixed one. Both have to resolve against that module.
    for (int k = 1; k <= 4; ++k) {
        add(*d.fCalcConnectorWaterInjection[k], main, *d.fCMWaterInjection[k]);
        add(*d.fCalcConnectorWaterInjectionFix[k], main, *d.fCMWaterInjection[k]);
        add(*d.fCalcConnectorMixedDensity[k], main, *d.fCMMixedDensity[k]);
        add(*d.FCalcConnectorSubstances2[k], main, *d.FCMSubstances2[k]);
    }
    // These three connect the main module with itself, so both names of a pair have to be found
    // there.
    for (TCalcConnector* c : {d.fCCRho2v, d.fCCRho2r, d.fCCxMv}) add(*c, main, main);
    add(*d.fCalcConnectorCharIn, main, *d.fCMChar);
    add(*d.fCalcConnectorCharOut, main, *d.fCMChar);
    add(*d.FCalcConnectorSuggestDN, main, *d.fCMSuggestDN);
    add(*d.FCalcConnectorValveDataBase, main, *d.FCMValveDataBase);
    add(*d.FCalcConnectorValveDataBaseLN, main, *d.FCMValveDataBase);
    // The flow-only module stands first here, so the arguments change places compared with the
    // lines above.
    add(*d.FCalcConnectorFlowOnly1, *d.FCMFlowOnly1, main);
    EXPECT_TRUE(missing.isEmpty()) << QStringList(missing.values()).join(u' ').toStdString();

    EXPECT_EQ(d.fCalcConnectorCharIn->InConnections().Count(), 36);
    EXPECT_TRUE(d.fCalcConnectorCharIn->InConnections().ConnectionList().contains(QStringLiteral("p1Ap2|p12")));
    // The characteristic is built from points 1 to 3. A name of point X in this list would mix a
    // foreign operating point into it.
    for (const QString& pair : d.fCalcConnectorCharIn->InConnections().ConnectionList())
        EXPECT_FALSE(pair.contains(QStringLiteral("ApX"))) << pair.toStdString();
    EXPECT_EQ(d.FCalcConnectorValveDataBase->InConnections().Count(), 22);
    EXPECT_EQ(d.FCalcConnectorValveDataBase->OutConnections().Count(), 48);
    EXPECT_TRUE(d.fCCxMv->OutConnections().ConnectionList().contains(QStringLiteral("xMv1Ap3|XFG1Ap3")));
    // The outlet pressure of point 2 goes into the module's inlet item P1, so the module works on
    // the state behind the valve. Its Pv1 accordingly comes back as pv2Ap2.
    EXPECT_TRUE(d.FCalcConnectorSubstances2[2]->InConnections().ConnectionList().contains(QStringLiteral("P2Ap2|P1")));
    EXPECT_TRUE(d.FCalcConnectorSubstances2[2]->InDataPump().ConnectionList().contains(QStringLiteral("Pl1Ap2|Pl1")));
    EXPECT_TRUE(d.FCalcConnectorSubstances2[2]->OutConnections().ConnectionList().contains(QStringLiteral("Pv1|pv2Ap2")));
    EXPECT_TRUE(d.CCMSubstances3()->MainConnector().InDataPump().ConnectionList().contains(QStringLiteral("pc|pc")));
}

// Each switch is moved and its connectors are read straight afterwards. The document is not set
// active, so the connectors have to follow the switches without it.
TEST_F(CVTest, TheSwitchedSingleConnectorsFollowTheirSwitches)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // The water injection always returns the outlet state; its own results only for a steam converter.
    m.SteamConverter->SetChecked(false);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(d.fCalcConnectorWaterInjection[k]->GetEnabled());
        EXPECT_TRUE(d.fCalcConnectorWaterInjectionFix[k]->GetEnabled());
    }
    // The fixed connector returns just these four outlet values, whether or not the valve is a
    // steam converter.
    EXPECT_EQ(d.fCalcConnectorWaterInjectionFix[3]->OutConnections().ConnectionList(),
              (QStringList{"t2|t2Ap3", "rho2r|rho2rAp3", "t2v|t2vAp3", "xFG|xFGAp3"}));
    m.SteamConverter->SetChecked(true);
    EXPECT_TRUE(d.fCalcConnectorWaterInjection[2]->GetEnabled());
    // After the defaults only the 1979 noise family and the inlet pipe's class connector are on.
    EXPECT_TRUE(d.FCCMNormPipeThicknessIn->ConnectorPNDN().GetEnabled());
    EXPECT_FALSE(d.FCCMNormPipeThicknessIn->ConnectorDaTp().GetEnabled());
    EXPECT_TRUE(m.Optimization->GetChecked());
    // The results of the characteristic flow back only while Optimization is checked, which is the
    // default; unchecking it cuts the return path.
    EXPECT_TRUE(d.fCalcConnectorCharOut->GetEnabled());
    m.Optimization->SetChecked(false);
    EXPECT_FALSE(d.fCalcConnectorCharOut->GetEnabled());
    // The flow-only connector belongs to the flow target, entry 1, and must be off again once the
    // target returns to Kv.
    m.WhatToCalculate->SetSwitchStatus(1);
    EXPECT_TRUE(d.FCalcConnectorFlowOnly1->GetEnabled());
    m.WhatToCalculate->SetSwitchStatus(0);
    EXPECT_FALSE(d.FCalcConnectorFlowOnly1->GetEnabled());
}

TEST_F(CVTest, EnteringTheInletPipeByDiameterAndWallEnablesItsConnector)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // Entry 1 stands for outside diameter and wall thickness. The connector that works by pressure
    // class and nominal size has to go off at the same time, so the two are not enabled together.
    m.EnterDi1->SetSwitchStatus(1);
    EXPECT_TRUE(d.FCCMNormPipeThicknessIn->ConnectorDaTp().GetEnabled());
    EXPECT_FALSE(d.FCCMNormPipeThicknessIn->ConnectorPNDN().GetEnabled());
}

} // namespace

namespace {

// Covers a point being switched off, and one item that must not follow its point.
TEST_F(CVTest, ThePointSwitchesGovernTheirPointsItems)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // The switch is set first, so that the later unchecking is a real change whatever the default
    // is.
    m.Use3rdOp->SetChecked(true);
    EXPECT_TRUE(m.kvAp3->GetEnabled());
    m.Use3rdOp->SetChecked(false);
    for (TCalcItem* i : TCalcItemList{m.kvAp3, m.p2Ap3, m.SigmaVAp3, m.p2StarAp3, m.xFG1Ap3, m.kvkvsAp3})
        EXPECT_FALSE(i->GetEnabled()) << i->GetName().toStdString();
    // KvRedAp3 bears the suffix of point 3 but stays enabled after that point has been switched
    // off.
    EXPECT_TRUE(m.KvRedAp3->GetEnabled());
    // Point 2 is compared with its switch instead of a fixed value, so the check does not depend
    // on the default.
    EXPECT_TRUE(m.kvAp2->GetEnabled() == m.Use2ndOp->GetChecked());
}

// Each row gives a phase number and whether the liquid and the gas standard can be chosen. Phases
// 4 and 5 offer both, phase 6 neither.
TEST_F(CVTest, ThePhaseChoosesTheNoiseStandards)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    const std::pair<int, std::pair<bool, bool>> cases[] = {
        {0, {true, false}}, {1, {false, true}}, {2, {false, true}}, {3, {false, true}},
        {4, {true, true}},  {5, {true, true}},  {6, {false, false}}};
    // One document goes through all phases, so the items have to be disabled again as well as
    // enabled: from phase 5 to 6 both standards go off.
    for (const auto& [phase, expected] : cases) {
        m.Phase->SetSwitchStatus(phase);
        EXPECT_EQ(m.NoiseNormLiquid->GetEnabled(), expected.first) << phase;
        EXPECT_EQ(m.NoiseNormGas->GetEnabled(), expected.second) << phase;
    }
}

// Changing the unit of one member must carry over to its group. The test sets a pressure and then
// a temperature and looks at other members each time.
TEST_F(CVTest, GroupsOfItemsShareTheirDisplayUnit)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.p2->SetCalcUnitNo(1);
    EXPECT_EQ(m.dpAp3->GetCalcUnitNo(), 1);
    EXPECT_EQ(m.p2StarAp3->GetCalcUnitNo(), 1);
    EXPECT_EQ(m.PNV->GetCalcUnitNo(), 1);
    // Point X is not part of the pressure group and keeps unit 0.
    EXPECT_EQ(m.p2ApX->GetCalcUnitNo(), 0);
    // The group is entered through a derived item of point 3 and still reaches T1, so the change
    // spreads from this member too and not only from a leading one.
    m.t2StarAp3->SetCalcUnitNo(1);
    EXPECT_EQ(m.T1->GetCalcUnitNo(), 1);
    EXPECT_EQ(m.tvc->GetCalcUnitNo(), 1);
    EXPECT_EQ(m.p2->GetCalcUnitNo(), 1);
}

TEST_F(CVTest, TheInletPipeEntryEnablesItsItemsAndTheResistorBoreHasALowerBound)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.EnterDi1->SetSwitchStatus(0);
    for (TCalcItem* i : TCalcItemList{m.DN1, m.PN1, m.DaP1, m.tP1}) EXPECT_TRUE(i->GetEnabled()) << i->GetName().toStdString();
    m.EnterDi1->SetSwitchStatus(1);
    EXPECT_TRUE(m.DaP1->GetEnabled());
    EXPECT_TRUE(m.tP1->GetEnabled());
    EXPECT_FALSE(m.DN1->GetEnabled());
    EXPECT_FALSE(m.PN1->GetEnabled());
    EXPECT_EQ(m.dRes->GetLowerBound(), 3);
    // A value below the bound of 3 is kept and reported as out of bounds; it is not raised to 3.
    m.dRes->SetValuesParallel(2.5L, isUser, 0, false);
    EXPECT_FALSE(m.dRes->GetInBounds());
    // The qualified call runs the base class's version even if the item's own class overrides it,
    // so it reads the level from there.
    EXPECT_EQ(m.DNV->TCalcItem::GetDetailLevel(), dlInvisible);
    // The mark may sit on the item itself or on the root item it is linked to; either is accepted.
    EXPECT_TRUE(m.kvs->GetImportant() || m.kvs->GetRootCalcItem()->GetImportant());
    EXPECT_FALSE(m.xFG2L->GetUtilized());
    EXPECT_FALSE(m.PipeClass->GetUseInGraphics());
    EXPECT_TRUE(m.dpLimitApX->GetIsUsed());
}

} // namespace

namespace {

// IEC 60534-2-1, liquid example: water at 363 K, 360 m3/h, p1 6.8 bar, p2 2.2 bar, pv 0.701 bar, pc 221.2 bar,
// globe valve DN 150 (FL 0.9, Fd 0.46) in a DN 150 line. The example's fluid data replace the substance's.
TEST_F(CVTest, TheLiquidSizingExampleEnteredInTheDocumentGivesItsKv)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    // 363 K less 273.15 gives the 89.85 degrees Celsius in which the item is entered.
    Enter(m.T1, 89.85L);
    Enter(m.P1, 6.8L);
    Enter(m.p2, 2.2L);
    // Density, vapour pressure and viscosity normally follow from the substance, so the example's
    // figures have to overrule them. Otherwise the substance's own values would go into the
    // sizing.
    m.Rho1->OverruleValue(965.4L, false);
    m.Pv1->OverruleValue(0.701L, false);
    m.Eta1->OverruleValue(3.1472e-4L, false);
    Enter(m.Pc, 221.2L);
    // The item takes a mass flow, so the volume flow is multiplied by the density: 360 * 965.4 =
    // 347544 kg/h.
    Enter(m.Qm, 360 * 965.4L);
    m.ValveType->SetSwitchStatus(0);
    // The item holds the square of FL: 0.9 * 0.9 = 0.81.
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 150);
    // Entry 2 allows the inner diameter to be entered directly. Both pipes get the valve's own
    // size, 150, so there is no reducer whose influence would alter the kv.
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 150);
    m.WhatToCalculate->SetSwitchStatus(0);
    const Extended kv = m.kv->GetValue();
    ASSERT_TRUE(IsAvail(kv));
    // By hand: 360 * sqrt(0.9654 / 4.6) = 164.92, with the relative density and the pressure
    // difference of 6.8 - 2.2 bar. The flow is not choked, since the limit of about 0.81 * (6.8 -
    // 0.94 * 0.701) = 4.97 bar lies above 4.6.
    EXPECT_NEAR(double(kv), 164.92, 0.005);
    // The sizing module of point 1 computed it from what the items show.
    EXPECT_EQ(d.FCMControlValves[1]->kv->GetValue(), kv);
    // Exact equality is intended: the overruled density and the entered pressure must reach the
    // module unchanged.
    EXPECT_EQ(d.FCMControlValves[1]->rho1->GetValue(), 965.4L);
    EXPECT_EQ(d.FCMControlValves[1]->p2->GetValue(), 2.2L);
}

} // namespace

namespace {

// The same example: the document's kv is what the sizing engine gives for the values its items show.
TEST_F(CVTest, TheLiquidExampleSizesAsTheEngineDrivenWithTheValuesTheItemsShow)
{
    // The entries match those of the test above. What differs is the yardstick: there a known
    // figure, here a sizing engine that is fed directly and bypasses the connectors.
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, 89.85L);
    Enter(m.P1, 6.8L);
    Enter(m.p2, 2.2L);
    m.Rho1->OverruleValue(965.4L, false);
    m.Pv1->OverruleValue(0.701L, false);
    m.Eta1->OverruleValue(3.1472e-4L, false);
    Enter(m.Pc, 221.2L);
    Enter(m.Qm, 360 * 965.4L);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 150);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 150);
    m.WhatToCalculate->SetSwitchStatus(0);
    const Extended kv = m.kv->GetValue();
    ASSERT_TRUE(IsAvail(kv));

    tControlValve cv;
    // The engine needs the valve description as an interface. It is borrowed from the sizing
    // module of point 1, so the document has to outlive its use here.
    cv.SetValveDescription(
        dynamic_cast<const IValveDescription*>(&d.FCMControlValves[1]->ValveType->GetValveDescription()));
    // Inputs that the example does not supply are set to NA explicitly, so that none of the
    // engine's starting values can take part. Kv is among them because it is the unknown. The loop
    // comes before the other setters, and its braced list needs setters of one common signature.
    for (auto set : {&tControlValve::SetKv, &tControlValve::SetKvS, &tControlValve::SetKc_75,
                     &tControlValve::SetZy_75, &tControlValve::SetXt_75, &tControlValve::SetFd_75c,
                     &tControlValve::SetPhi0, &tControlValve::Setpv2, &tControlValve::SetxFG1,
                     &tControlValve::SetPvl1, &tControlValve::Setrho2, &tControlValve::SetKappa1,
                     &tControlValve::SetSeat, &tControlValve::SetDNV1, &tControlValve::SetXPulp,
                     &tControlValve::Setcvr, &tControlValve::Setpr, &tControlValve::Setdr})
        (cv.*set)(NA);
    // The switch numbers are cast straight to the engine's enumerations, so the order of the list
    // entries has to match the enumerators.
    cv.SetPhase(static_cast<TEPhase>(m.Phase->GetSwitchStatus()));
    cv.SetCalculatedPhase(static_cast<teCalculatedPhase>(m.CalculatedPhase->GetSwitchStatus()));
    cv.SetViscosityNorm(static_cast<teCvViscosityNorm>(m.ViscosityNorm->GetSwitchStatus()));
    cv.SetValveType(m.ValveType->GetSwitchStatus());
    cv.SetQm(m.Qm->GetValue());
    cv.SetRho1(m.Rho1->GetValue());
    cv.SetP1(m.P1->GetValue());
    cv.SetP2(m.p2->GetValue());
    cv.SetPv1(m.Pv1->GetValue());
    cv.SetPc(m.Pc->GetValue());
    cv.SetEta1(m.Eta1->GetValue());
    cv.SetFl2_75(m.fl2_75->GetValue());
    cv.SetFd_75(m.fd_75->GetValue());
    cv.SetDNV(m.DNV->GetValue());
    // The engine gets the inner diameters of the pipes for DN1 and DN2, not the document's nominal
    // sizes.
    cv.SetDN1(m.DiP1->GetValue());
    cv.SetDN2(m.DiP->GetValue());
    // Kv is named as the quantity to calculate after all inputs have been set.
    cv.SetCanCalc(ccKv);
    // The tolerance is relative, about 1.6e-7 at a kv of 165, so the two ways must agree far more
    // closely than the two decimals of the example.
    EXPECT_NEAR(double(kv), double(cv.GetKv()), 1e-9 * double(kv));
}

} // namespace
