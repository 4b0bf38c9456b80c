// The control-valve main module: its parameter set (census, names, the exceptions to the rules of captions,
// symbols and settings), the approximations of the free point, the recommendation of a characteristic, the
// quantity of the noise bands and a document round trip with every item set.

#include "controlvalve/tests/CVTestDocument.h"
#include "controlvalve/tests/MainModuleTestDocument.h"

#include "foundation/decl/MxClasses.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/uWSConst.h"
#include "foundation/units/uCalcUnitTable.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace {

using Module = TMCM3ControlValves;

// The names of the items a bare flow-layer module already has.
QSet<QString> LayerItemNames()
{
    // A default-built flow-layer module serves as the baseline. Its names are lowered, so the
    // later subtraction ignores letter case.
    TTestMCMFlow layers;
    QSet<QString> names;
    for (const TCalcItem* i : layers.CalcItemsInDeclarationOrder()) names.insert(i->GetName().toLower());
    return names;
}

// The census takes the module's full item list, subtracts the names of the bare flow layers and
// counts the rest twice, in total and per runtime class. Adding, dropping or retyping an item has
// to be followed by a change of the numbers here.
TEST_F(CVTest, TheModuleHasItsOwnItemsOfEachKindBesideTheInheritedOnes)
{
    const QSet<QString> inherited = LayerItemNames();
    Module m;
    std::map<QString, int> byKind;
    int own = 0;
    for (const TCalcItem* i : m.CalcItemsInDeclarationOrder()) {
        // Items are told apart by name alone, so an inherited item that the module gives a new
        // caption or symbol still counts as inherited.
        if (inherited.contains(i->GetName().toLower())) continue;
        ++own;
        // The runtime class name is the key, so an item of a derived kind such as
        // TDNVDataListSwitch is counted under its own name and not under its base.
        ++byKind[i->ClassName()];
    }
    EXPECT_EQ(own, 477);
    // This catches what the filter above hides: an item declared with a name the flow layers
    // already have would be skipped there, but it still makes the full list one longer than the
    // sum.
    EXPECT_EQ(m.CalcItemsInDeclarationOrder().size(), std::size_t(inherited.size() + 477));
    // The eleven kinds add up to 477, the same total as above. The comparison is of whole maps, so
    // a kind not listed here fails as well.
    const std::map<QString, int> expected{
        {"TOutputParameter", 241}, {"TOverruleParameter", 75}, {"TModifyParameter", 46},
        {"TCalcListSwitch", 38},   {"TCalcSwitch", 25},        {"TInOutParameter", 19},
        {"TInputParameter", 19},   {"TDataListSwitch", 7},     {"TDataMultiSwitch", 4},
        {"TDNVDataListSwitch", 2}, {"TCalcRelevantString", 1}};
    EXPECT_EQ(byKind, expected);

    // Every name once, whatever its letter case; the published names are those of the items.
    QSet<QString> seen;
    for (const TCalcItem* i : m.CalcItemsInDeclarationOrder()) {
        EXPECT_FALSE(seen.contains(i->GetName().toLower())) << i->GetName().toStdString();
        seen.insert(i->GetName().toLower());
    }
    // Pointers are compared, so the lookup has to return the very member. The member here is spelt
    // Kc_75 and the lookup kc_75.
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("kc_75")), m.Kc_75);
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("kvkvsAp2")), m.kvkvsAp2);
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("cfcAPX")), m.cfcAPX);
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("p2ResAp3")), m.p2ResAp3);
}

TEST_F(CVTest, TheStartRegistersTheMainModuleByName)
{
    // The lookup by string depends on the registration done before the test body runs. The result
    // must be the class's own static info object, not merely one with the same name.
    const TClassInfo* cls = GetClass(QStringLiteral("TMCM3ControlValves"));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &TMCM3ControlValves::StaticClassInfo());
}

// One row of expected texts. A null Symbol means that the symbol is not compared, whereas an empty
// one demands that the item shows none.
struct TTexts
{
    const char* Name;
    const char* Caption; // null: the framework's default, the item's name
    const char* Symbol;
};

// The table holds samples of the rule and its exceptions, not all items. In most rows the symbol
// carries the point as a suffix, as kvAp2 gives Kv,Bp2 and kvApX gives Kv,x; MaxUMD2ApX and
// MechDamageApX are among those that do not.
TEST_F(CVTest, CaptionsAndSymbolsFollowTheVariantRuleAndItsExceptions)
{
    Module m;
    const TTexts cases[] = {
        {"kvAp2", "Durchflusskoeffizient", "Kv,Bp2"},
        {"kvApX", "Durchflusskoeffizient", "Kv,x"},
        {"p2ApX", "Absoluter Druck nach dem Ventil", "p2,x"},
        {"dpcAp3", "Kritische durchflussbezogene Druckdifferenz", "<Delta>pc,Bp3"},
        {"FlowStateAp3", "Durchflussbedingungen", ",Bp3"},
        {"FlowStateApX", "Durchflussbedingungen", ",x"},
        {"MaxUMD2ApX", "Max. zulässige Strömungsgeschwindigkeit", "u2,limit"},
        {"MaxUMD1Ap2", "Max. zulässige Strömungsgeschwindigkeit", "u1,limit"},
        {"MechDamageAp2", "Beschädigung, hohe Geschwindigkeit!", ""},
        {"MechDamageApX", "Beschädigung, hohe Geschwindigkeit!", ""},
        {"p2ResApX", "Absoluter Druck nach der Widerstandsstruktur", "p2,end,x"},
        {"pwiApX", "Abs. Druck (Einspritzwasser)", "p1,i,x"},
        {"SigmaApX", "Kavitationsindex (Betriebspunkt)", "<sigma>,x"},
        {"uDiP2Ap3", "Strömungsgeschwindigkeit im Rohr", "u2R,Bp3"},
        {"cfcAPX", "Schallgeschwindigkeit (Fluid)", "cf,x"},
        {"h2Ap2", "Spezifische Enthalpie", "h2\",Bp2"},
        {"rho2StarApX", "Gasdichte (t2,p2)", "<rho>2\",x"},
        {"xFG2LAp3", "Massenflashanteil (Ventilaustritt)", "x2',Bp3"},
        {"fPulpAp3", "Korrekturfaktor für Zellstoffe", "fPulp,Bp3"},
        {"t2v", nullptr, ""},
        {"t2vAp2", nullptr, ""},
        {"p2StarApX", nullptr, ""},
        {"t2wiAp2", nullptr, ""},
        {"LpAa2000", nullptr, "LpAa"},
        {"Compressible", "Kompressibel", ""},
        {"EnterDi1", "Eingabe", "DN,PN,Da,s,Di"},
        // The inherited items the module renames.
        {"Rho1", nullptr, "<rho>1"},
        {"DN", "Nennweite nach dem Ventil", "DN2"},
        {"DNV", "Ventilnennweitenwert im Ausgang", "DN2"},
        {"tp", "Rohrwandstärke nach dem Ventil", "s2_Rohr"},
        {"H1", nullptr, "h1'"},
        {"P1", "Absoluter Druck vor dem Ventil", nullptr},
    };
    for (const TTexts& c : cases) {
        SCOPED_TRACE(c.Name);
        // Item names are plain ASCII and go through fromLatin1. Captions and symbols go through
        // fromUtf8, since a text such as "zulässige" would come out garbled if each of its bytes
        // were taken as a character.
        const TCalcItem* i = m.CalcItemByName(QString::fromLatin1(c.Name));
        if (c.Caption)
            EXPECT_EQ(i->GetCaption(), QString::fromUtf8(c.Caption));
        else if (i->GetName() != QLatin1String("Rho1") && i->GetName() != QLatin1String("H1")) {
            // Rho1 and H1 are left out of the default-caption check: they are inherited and have a
            // null Caption here only because the table makes no claim about their captions.
            EXPECT_EQ(i->GetCaption(), i->GetName()); }
        if (c.Symbol) { EXPECT_EQ(i->GetShortCaption(), QString::fromUtf8(c.Symbol)); }
    }
}

// The test reads a module that nobody has touched, so each expectation pins a default. The
// variants of one quantity are deliberately listed next to each other, because their settings
// differ from point to point.
TEST_F(CVTest, TheSettingsOfAFreshModuleFollowItsTables)
{
    Module m;
    // States.
    EXPECT_EQ(m.t2->GetInputState(), isCalculated);
    // The outlet temperature shows the pattern: t2 itself is calculated, points 2 and 3 can be
    // overruled, and point X can neither be overruled nor is it in the calculated state.
    EXPECT_TRUE(m.t2Ap2->GetCanBeOverruled());
    EXPECT_TRUE(m.t2Ap3->GetCanBeOverruled());
    EXPECT_FALSE(m.t2ApX->GetCanBeOverruled());
    EXPECT_NE(m.t2ApX->GetInputState(), isCalculated);
    EXPECT_NE(m.t2Ap2->GetInputState(), isCalculated);
    EXPECT_FALSE(m.rho2->GetCanBeOverruled());
    EXPECT_EQ(m.rho2->GetInputState(), isCalculated);
    EXPECT_EQ(m.rho2Ap2->ClassName(), QStringLiteral("TOutputParameter"));
    EXPECT_EQ(m.Z2ApX->ClassName(), QStringLiteral("TOutputParameter"));
    // The casts give the braced list one element type. A range-for over such a list cannot deduce
    // a type from pointers to different classes.
    for (TCalcParameter* p : {static_cast<TCalcParameter*>(m.PhiRel2), static_cast<TCalcParameter*>(m.PhiRel2Ap2),
                              static_cast<TCalcParameter*>(m.PhiRel2Ap3), static_cast<TCalcParameter*>(m.PhiRel2ApX)}) {
        EXPECT_EQ(p->GetLowerBound(), 0);
        EXPECT_EQ(p->GetUpperBound(), 100000);
    }
    EXPECT_TRUE(m.t2v->GetIsUsed());
    EXPECT_FALSE(m.t2vAp2->GetIsUsed());
    EXPECT_FALSE(m.t2vApX->GetIsUsed());
    EXPECT_TRUE(m.xFGAp2->GetCanBeOverruled());
    EXPECT_EQ(m.xFGAp2->GetInputState(), isCalculated);
    EXPECT_FALSE(m.xFG->GetCanBeOverruled());
    EXPECT_TRUE(m.frApX->GetIsUsed());
    EXPECT_FALSE(m.fr->GetIsUsed());
    EXPECT_FALSE(m.frAp3->GetIsUsed());
    EXPECT_TRUE(m.MechDamageApX->GetIsUsed());
    EXPECT_EQ(m.fPulpApX->GetDetailLevel(), dlHigh);

    // Bounds and flags.
    const Extended velocityUpper = CalcUnitTable()[qVelocity].UpperBound;
    EXPECT_EQ(m.Maxu1->GetUpperBound(), 1000);
    EXPECT_EQ(m.MaxU2->GetUpperBound(), 1000);
    EXPECT_EQ(m.MaxUMD1->GetUpperBound(), velocityUpper);
    // Guards the three lines above. If the velocity table's own upper bound were 1000 too, they
    // could not tell a bound set by the module from the one taken from the table.
    EXPECT_NE(velocityUpper, 1000);
    EXPECT_EQ(m.SigmaApX->GetLowerBound(), 1);
    EXPECT_EQ(m.SigmaApX->GetUpperBound(), 1E20L);
    EXPECT_FALSE(m.cfc->GetUtilized());
    EXPECT_TRUE(m.cfcAP2->GetUtilized());
    EXPECT_TRUE(m.cfcAPX->GetUtilized());
    for (TCalcListSwitch* s : {m.Regime, m.FlowStateRes}) {
        SCOPED_TRACE(s->GetName().toStdString());
        // The checks follow a Storno, so they describe the state a reset leaves behind: entry 0
        // without text, still marked as coming from the database and closed to modification.
        s->Storno();
        EXPECT_EQ(s->GetSwitchStatus(), 0);
        EXPECT_EQ(s->GetText(), QString());
        EXPECT_EQ(s->GetInputState(), isDataBase);
        EXPECT_FALSE(s->GetCanBeModified());
    }
    EXPECT_EQ(m.FlowStateRes->GetValueCount(), 10);
    EXPECT_EQ(m.FlowStateAp2->GetValueCount(), 10);
    EXPECT_EQ(m.FlowStateAp2->GetInputState(), isDataBase);
    // Unlike FlowType with its six entries, the list of point 2 starts without any. The round-trip
    // test below relies on such lists taking free text.
    EXPECT_EQ(m.FlowTypeAp2->GetValueCount(), 0);
    EXPECT_NE(m.FlowTypeAp2->GetInputState(), isDataBase);
    EXPECT_EQ(m.FlowType->GetValueCount(), 6);
    EXPECT_EQ(m.ResistorType->GetValueCount(), 7);
    EXPECT_EQ(m.ResistorType->GetValueList().at(6), QStringLiteral("Einspritzduese"));
    EXPECT_TRUE(m.SteamConverter->GetChecked());
    EXPECT_FALSE(m.InjectionValve->GetChecked());
    EXPECT_TRUE(m.Optimization->GetChecked());
    EXPECT_FALSE(m.RecommendChar->GetChecked());
    EXPECT_EQ(m.t2wiAp2->ClassName(), QStringLiteral("TInputParameter"));
    EXPECT_EQ(m.t2wiAp2->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(m.t2wiAp3->GetCalcQuantity(), qTemperature);
    for (TCalcSwitch* s : {m.ValveFromDatabase, m.ValveFromVa4Database, m.fl2func, m.Kcfunc, m.zyfunc, m.xtfunc,
                           m.fdfunc})
        EXPECT_FALSE(s->GetEnabled()) << s->GetName().toStdString();
    EXPECT_TRUE(m.ValveCanBeModified->GetEnabled());
    EXPECT_FALSE(m.FilterValveDatabase->GetUtilized());
    EXPECT_FALSE(m.LowNoise->GetUtilized());
    EXPECT_EQ(m.LowNoiseDesign->GetValueCount(), 4);
    // The list has four entries but offers two of them. Code that works with switch numbers has to
    // use the full list, not positions in the visible one.
    EXPECT_EQ(m.LowNoiseDesign->CreateVisibleValueList(), (QStringList{"Keine", "VaduvaVazo"}));
    for (TModifyParameter* p : {m.ValvetMax, m.ValvedpMax}) {
        EXPECT_EQ(p->GetInputState(), isDataBase);
        EXPECT_FALSE(p->GetCanBeModified());
    }
    EXPECT_EQ(m.GlobeType->GetValueList().at(0), QStringLiteral(" "));
    // The order is part of the contract, because the switch is set by number: 0 sizes Kv/Cv, 1 the
    // flow, 2 the inlet pressure and 3 the outlet pressure.
    EXPECT_EQ(m.WhatToCalculate->GetValueList(), (QStringList{"Kv/Cv", "qm", "p1", "p2"}));
    EXPECT_EQ(m.WIType->GetValueList().at(5), QString());

    // The resistor sub-module, the fields and the items the module keeps at hand.
    EXPECT_TRUE(m.CMp2Resistor().P2ApX->GetIsUsed());
    EXPECT_EQ(m.CMp2Resistor().GetActive(), m.GetActive());
    // A caller that clones this module gets null and has to cope with it.
    EXPECT_EQ(m.Clone(), nullptr);
    EXPECT_FALSE(m.CharIsPossible());
    EXPECT_FALSE(m.IsPhaseMCM());
    EXPECT_EQ(m.DNV1Item(), m.DNV);
    EXPECT_EQ(m.ListDN1Item(), m.ListDN);
    EXPECT_TRUE(m.DaP->GetIsUsed());
    EXPECT_TRUE(m.DiP->GetIsUsed());
}

// The arguments are pressure, temperature, reference fraction, reference pressure and reference
// temperature. The result is x * (pRef / p)^4 * (t + 273.15) / (tRef + 273.15), so 0.32 at 10 bar
// against 5 bar becomes 0.32 / 16 = 0.02.
TEST(ApproxXfg, ScalesWithTheFourthPowerOfThePressureAndTheAbsoluteTemperature)
{
    // Equal states: the reference fraction.
    EXPECT_NEAR(double(ApproxXfg(5, 100, 0.3L, 5, 100)), 0.3, 1e-15);
    // Twice the reference pressure: a sixteenth.
    EXPECT_NEAR(double(ApproxXfg(10, 100, 0.32L, 5, 100)), 0.02, 1e-15);
    // 2^4 / 423.15 K * 0.5 * 323.15 K / 4^4, by hand.
    EXPECT_NEAR(double(ApproxXfg(4, 50, 0.5L, 2, 150)), 0.0238649119697507, 1e-15);
    // The rows without a result: a reference pressure of zero or below, a pressure of zero that
    // would be divided by, each argument unavailable in turn, and a reference temperature at
    // absolute zero, which makes the divisor zero.
    const Extended unavailable[][5] = {
        {5, 100, 0.3L, 0, 100},  {5, 100, 0.3L, -1, 100}, {0, 100, 0.3L, 5, 100},   {NA, 100, 0.3L, 5, 100},
        {5, NA, 0.3L, 5, 100},   {5, 100, NA, 5, 100},    {5, 100, 0.3L, NA, 100},  {5, 100, 0.3L, 5, NA},
        {5, 100, 0.3L, 5, -T0},
    };
    for (const auto& a : unavailable) EXPECT_TRUE(IsNA(ApproxXfg(a[0], a[1], a[2], a[3], a[4])));
}

// SetApxValue takes the item, a force flag, the value and a fill-in flag. The steps build on each
// other: the 0.7 forced first is the value that the fill-in must then respect and that the last
// call on this item removes.
TEST_F(CVTest, AnApproximatedValueIsForcedFilledInOnlyWhereEmptyOrTakenBack)
{
    Module m;
    TOverruleParameter* p = m.fl2Ap2;
    m.SetApxValue(p, true, 0.7L, false);
    EXPECT_TRUE(p->GetOverruled());
    // A forced approximation counts as an ordinary overrule and is not marked as set by the
    // program.
    EXPECT_FALSE(p->GetSetByProgram());
    EXPECT_EQ(p->GetValue(), 0.7L);
    // A value is there: filling in leaves it.
    m.SetApxValue(p, false, 0.9L, true);
    EXPECT_EQ(p->GetValue(), 0.7L);
    // Neither flag: the overrule goes.
    m.SetApxValue(p, false, 0.9L, false);
    EXPECT_FALSE(p->GetOverruled());

    TOverruleParameter* empty = m.fl2Ap3;
    // The fill-in cases below mean something only if the item really starts without a value, so
    // the test stops here otherwise.
    ASSERT_TRUE(IsNA(empty->GetCalcValue()));
    // Filling in an unavailable value must not leave an overrule behind. Otherwise the item would
    // count as occupied and the 0.9 of the next call would not get in.
    m.SetApxValue(empty, false, NA, true);
    EXPECT_FALSE(empty->GetOverruled());
    m.SetApxValue(empty, false, 0.9L, true);
    EXPECT_TRUE(empty->GetOverruled());
    EXPECT_EQ(empty->GetValue(), 0.9L);
    // Forced even over a value.
    m.SetApxValue(empty, true, 0.8L, false);
    EXPECT_EQ(empty->GetValue(), 0.8L);
}

// One control task: the switch positions, the valve authority, the expected text and the gains
// that are in use afterwards. The integers are switch numbers in the order in which the loop below
// sets them.
struct TRecCase
{
    const char* Task;
    bool Recommend;
    int Control, SetPoint, Measurement, Level, Pressure, Application, Heater;
    Extended VDyn;
    const char* Expected;
    std::vector<const char*> Utilized; // among dqdh, dq2dh, dp1dh, dp2dh, ddpdh
};

// The level rows with discharge probe the steps in the authority: 0.51 gives Linear, while exactly
// 0.5 already belongs to the next band, Modifiziert linear. A comparison changed from "greater" to
// "greater or equal" would fail at that row. The differential-pressure measurement uses dq2dh in
// place of dqdh; the pressure tasks add their own gain to dqdh.
TEST_F(CVTest, TheRecommendedCharacteristicFollowsTheControlTaskAndTheValveAuthority)
{
    // Control: 0 flow, 1 level, 2 pressure, 3 temperature.
    const TRecCase cases[] = {
        {"no recommendation", false, 1, 0, 0, 1, 0, 0, 0, 0.5L, "", {"dqdh"}},
        {"flow, constant set point", true, 0, 0, 0, 0, 0, 0, 0, 0.5L, "Gleichprozentig", {"dqdh"}},
        {"flow, differential pressure", true, 0, 1, 1, 0, 0, 0, 0, 0.05L, "Linear", {"dq2dh"}},
        {"flow, differential pressure, no authority", true, 0, 0, 1, 0, 0, 0, 0, NA, "Linear", {"dq2dh"}},
        {"flow, variable set point", true, 0, 1, 0, 0, 0, 0, 0, 0.3L, "Modifiziert Gleichprozentig", {"dqdh"}},
        {"level, discharge, 0.5", true, 1, 0, 0, 1, 0, 0, 0, 0.5L, "Modifiziert linear", {"dqdh"}},
        {"level, discharge, 0.51", true, 1, 0, 0, 1, 0, 0, 0, 0.51L, "Linear", {"dqdh"}},
        {"level, discharge, 0.3", true, 1, 0, 0, 1, 0, 0, 0, 0.3L, "Modifiziert Gleichprozentig", {"dqdh"}},
        {"level, discharge, 0.15", true, 1, 0, 0, 1, 0, 0, 0, 0.15L, "Gleichprozentig bis h = 0,8", {"dqdh"}},
        {"level, discharge, 0.1", true, 1, 0, 0, 1, 0, 0, 0, 0.1L, "Gleichprozentig DIN/IEC 534.2-4", {"dqdh"}},
        {"level, discharge, none", true, 1, 0, 0, 1, 0, 0, 0, NA, "Noch nicht berechnet", {"dqdh"}},
        {"level, supply", true, 1, 0, 0, 0, 0, 0, 0, 0.5L, "Gleichprozentig", {"dqdh"}},
        {"inlet pressure", true, 2, 0, 0, 0, 0, 0, 0, 0.6L, "Gleichprozentig", {"dqdh", "dp1dh"}},
        {"outlet pressure", true, 2, 0, 0, 0, 1, 0, 0, 0.6L, "Gleichprozentig", {"dqdh", "dp2dh"}},
        {"differential pressure", true, 2, 0, 0, 0, 2, 0, 0, 0.6L, "Gleichprozentig", {"dqdh", "ddpdh"}},
        {"superheater, product", true, 3, 0, 0, 0, 0, 0, 0, 0.2L, "Modifiziert Gleichprozentig", {"dqdh"}},
        {"superheater, heating fluid", true, 3, 0, 0, 0, 0, 0, 1, 0.2L, "Gleichprozentig", {"dqdh"}},
        {"heat exchanger, product", true, 3, 0, 0, 0, 0, 1, 0, 0.2L, "Gleichprozentig", {"dqdh"}},
    };
    for (const TRecCase& c : cases) {
        SCOPED_TRACE(c.Task);
        // Each row gets a new module, so no switch, authority or utilized flag from the row before
        // can influence it.
        Module m;
        m.RecommendChar->SetChecked(c.Recommend);
        m.Control->SetSwitchStatus(c.Control);
        m.SetPoint->SetSwitchStatus(c.SetPoint);
        m.Measurement->SetSwitchStatus(c.Measurement);
        m.LevelDisturbance->SetSwitchStatus(c.Level);
        m.PressureControl->SetSwitchStatus(c.Pressure);
        m.ApplicationOf->SetSwitchStatus(c.Application);
        m.HeaterDisturbance->SetSwitchStatus(c.Heater);
        // Every row starts from entry 3. A FindRecChar that left the list alone would therefore
        // give the same text in all rows, which the table does not allow.
        m.RecommendedCharacteristic->SetSwitchStatus(3);
        // The valve authority is a result of the characteristic calculation, written the engines' way.
        m.vDyn->SetIsUsed(true);
        // A row with NA leaves the authority unassigned, which is the state before the
        // characteristic has been calculated.
        if (IsAvail(c.VDyn)) m.vDyn->AssignValue(c.VDyn);
        // Checks the set-up before the call under test. It covers the NA rows as well, which needs
        // NA to equal itself, as a NaN would not.
        ASSERT_EQ(m.vDyn->GetCalcValue(), c.VDyn);
        m.FindRecChar();
        EXPECT_EQ(m.RecommendedCharacteristic->GetText(), QString::fromUtf8(c.Expected));
        for (const char* gain : {"dqdh", "dq2dh", "dp1dh", "dp2dh", "ddpdh"}) {
            // The names are compared as QLatin1String, by content. Comparing the bare const char
            // pointers would compare addresses.
            const bool expected = std::find_if(c.Utilized.begin(), c.Utilized.end(), [gain](const char* u) {
                                      return QLatin1String(u) == QLatin1String(gain);
                                  }) != c.Utilized.end();
            // All five gains are checked in both directions. For the outlet pressure, dqdh and
            // dp2dh must be utilized and the other three must not be.
            EXPECT_EQ(m.CalcItemByName(QString::fromLatin1(gain))->GetUtilized(), expected) << gain;
        }
    }
}

// Two conditions have to hold together: phase 0 and entry 2 of the liquid noise standard. The
// steps break first one and then the other, and the bands have to return to the weighted quantity
// each time.
TEST_F(CVTest, TheNoiseBandsAreUnweightedOnlyUnderTheLiquidMethodOf2003)
{
    Module m;
    // Reads the quantities anew on each call. Two sound-pressure and two sound-power bands stand
    // for the whole row.
    const auto quantities = [&m] {
        std::vector<TQuantity> q;
        for (TCalcParameter* p : {m.LpAa0500, m.LpAa8000, m.LwAa0500, m.LwAa4000}) q.push_back(p->GetCalcQuantity());
        return q;
    };
    const std::vector<TQuantity> weighted(4, qWeightSoundPress), unweighted(4, qUnweightSoundPress);
    EXPECT_EQ(quantities(), weighted);
    m.Phase->SetSwitchStatus(0);
    m.NoiseNormLiquid->SetSwitchStatus(2);
    EXPECT_EQ(quantities(), unweighted);
    EXPECT_EQ(m.LpAa1000->GetUnitName(), QStringLiteral("dB"));
    m.NoiseNormLiquid->SetSwitchStatus(1);
    EXPECT_EQ(quantities(), weighted);
    EXPECT_EQ(m.LpAa1000->GetUnitName(), QStringLiteral("dB(A)"));
    m.NoiseNormLiquid->SetSwitchStatus(2);
    // The standard stays at entry 2 here and only the phase changes, so the liquid standard's
    // position alone must not make the bands unweighted.
    m.Phase->SetSwitchStatus(2);
    EXPECT_EQ(quantities(), weighted);
    // The other levels keep their quantities.
    EXPECT_EQ(m.Lwi1000->GetCalcQuantity(), qUnweightSoundPress);
    EXPECT_EQ(m.LpAa->GetCalcQuantity(), qWeightSoundPress);
}

// A value inside the item's bounds that differs from item to item.
Extended ValueFor(const TCalcParameter& p, int n)
{
    // Gives 1 to 5 in turn, so neighbouring items get different values and a mix-up between them
    // shows. Portions get 0.1 to 0.7 instead; for n = 8 the results are 4 and 0.2.
    Extended v = 1 + n % 5;
    if (p.GetCalcQuantity() == qFixedPortion || p.GetCalcQuantity() == qPortion) v = 0.1L * (1 + n % 7);
    // The lower bound is handled first and the upper one last, so the result does not exceed the
    // upper bound even where lower + 1 would. With a lower bound of 3 and n = 5, the 1 becomes 4.
    if (v < p.GetLowerBound()) v = p.GetLowerBound() + 1;
    if (v > p.GetUpperBound()) v = p.GetUpperBound();
    return v;
}

// Every own item is moved to some value, the document is saved, and a second, new document reads
// the file. Both are then compared item by item. The order of the set-up matters, since a run in
// the active document may derive items from others.
TEST_F(CVTest, EveryItemOfTheModuleReadsBackAfterSaveAndOpen)
{
    auto doc = std::make_unique<TMainModuleTestDocument>();
    TMCM3ControlValves& m = *doc->Main;
    // Some items are unused by default, for instance frAp3 and t2vAp2. Marking all of them as used
    // brings them into the comparison.
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    doc->Storno();
    doc->SetActive(true);
    // Every run derives the outlet humidities from the inlet state, which lies outside the module's own items.
    // The inlet size follows the outlet's once both are to be equal.
    for (auto [p, v] : {std::pair<TCalcParameter*, Extended>{m.P1, 10}, {m.P1Ap2, 8}, {m.P1Ap3, 6}, {m.DNV, 50}})
        p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false);
    m.PhiRel->OverruleValue(50, false);
    // While the points make one characteristic the valve factors and the fluid properties of points 2 and 3
    // cannot be overruled; unchecked (not the default), they all can.
    m.Optimization->SetChecked(false);
    // The running number picks the value or text of each item and at the end proves that the loop
    // has covered all 477.
    int n = 0;
    for (const QString& name : ControlValveItemNames()) {
        TCalcItem* item = m.CalcItemByName(name);
        ++n;
        if (auto* p = dynamic_cast<TCalcParameter*>(item)) {
            const auto& units = CalcUnitTable()[p->GetCalcQuantity()].Units;
            // Unit 1 is chosen wherever the quantity has a second unit, so that the saved display
            // unit differs from the first one, 0, and a lost unit number is noticed.
            const int unit = units.size() > 1 ? 1 : 0;
            const Extended v = ValueFor(*p, n);
            // Results and looked-up values the engines' way, inputs the user's way, the rest overruled.
            if (p->GetCanBeOverruled())
                p->OverruleValue(v, false);
            else if (p->GetInputState() != isUser || dynamic_cast<TOutputParameter*>(p))
                p->AssignValue(v);
            else
                p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false);
            // The unit changes only after the value has been written, so SetValuesParallel above
            // still gets the unit that was current before.
            p->SetCalcUnitNo(unit);
        } else if (auto* s = dynamic_cast<TCalcSwitch*>(item)) {
            // Each switch is inverted so that it leaves the position it stood in. Optimization is
            // skipped: checking it again would close the overrules of points 2 and 3 that the loop
            // is writing.
            if (s != m.Optimization) s->SetChecked(!s->GetChecked());
        } else if (auto* l = dynamic_cast<TCustomCalcMultiSwitch*>(item)) {
            // The last entry is used where the list has any. An empty list has no valid switch
            // number and takes a text instead.
            if (l->GetValueCount() > 0)
                l->SetSwitchStatus(l->GetValueCount() - 1);
            else
                l->SetText(QStringLiteral("Entry %1").arg(n));
        } else {
            item->SetText(QStringLiteral("Text %1").arg(n));
        }
    }
    EXPECT_EQ(n, 477);
    // Only the edition maker's valves have limits; another maker's are cleared on every run.
    m.VManufacturer->SetText(QStringLiteral("Pelmora"));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("valve.PCV"));
    ASSERT_TRUE(doc->SaveToFile(file, true));
    auto read = std::make_unique<TMainModuleTestDocument>();
    // The reading document gets the same used flags before it opens the file, so the two sides are
    // compared under equal conditions.
    for (TCalcItem* item : read->Main->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    read->SetActive(true);
    ASSERT_TRUE(read->ReadFromFile(file, true));
    int compared = 0;
    for (const QString& name : ControlValveItemNames()) {
        SCOPED_TRACE(name.toStdString());
        const TCalcItem* a = m.CalcItemByName(name);
        const TCalcItem* b = read->Main->CalcItemByName(name);
        EXPECT_EQ(a->GetText(), b->GetText());
        EXPECT_EQ(a->GetInputState(), b->GetInputState());
        EXPECT_EQ(a->GetOverruled(), b->GetOverruled());
        if (const auto* p = dynamic_cast<const TCalcParameter*>(a)) {
            EXPECT_EQ(p->GetCalcUnitNo(), static_cast<const TCalcParameter*>(b)->GetCalcUnitNo());
            // Values are compared without a tolerance, so the file has to carry all their digits.
            EXPECT_EQ(p->GetValue(), static_cast<const TCalcParameter*>(b)->GetValue());
            // Without this check two items that had both lost their value would compare as equal
            // and pass.
            EXPECT_TRUE(IsAvail(p->GetValue()));
        }
        ++compared;
    }
    EXPECT_EQ(compared, 477);
    // The overrules came back, not only the values.
    const auto overruled = [](const TMCM3ControlValves& module) {
        int count = 0;
        // The bool adds 0 or 1 to the count.
        for (const QString& name : ControlValveItemNames()) count += module.CalcItemByName(name)->GetOverruled();
        return count;
    };
    // The lower limit gives the next line its weight: if the overrules had never been set, 0 would
    // equal 0 there.
    EXPECT_GT(overruled(m), 60);
    EXPECT_EQ(overruled(*read->Main), overruled(m));
}

} // namespace
