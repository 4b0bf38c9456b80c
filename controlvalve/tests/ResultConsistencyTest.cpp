// Every solve, reopening and change leaves the results a fresh calculation of the same inputs gives: the cases
// are entered into the document with the shipped databases; the expected values come from a document given
// the solved value, from a document entered in another order, or from the document before its save.

#include "calc/items/CalcMessage.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVExamples.h"
#include "controlvalve/tests/MainModuleTestDocument.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/decl/BasicDecl.h"
#include "physics/ControlValve.h"

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <map>

namespace {

class CVConsistent : public CVTest
{
protected:
    static std::unique_ptr<TSCM3ControlValves> Document()
    {
        auto doc = std::make_unique<TSCM3ControlValves>();
        doc->SetActive(true);
        doc->CalcMessageContainer1()->SetActive(true);
        return doc;
    }
    static TCustomMCM3ControlValves& Main(TSCM3ControlValves& doc) { return *doc.GetMCMControlValves(); }

    // Saved into a temporary folder and read into a new document.
    std::unique_ptr<TSCM3ControlValves> Reopened(TSCM3ControlValves& doc)
    {
        const QString file = FFolder.filePath(QStringLiteral("c%1.MCV").arg(++FFiles));
        EXPECT_TRUE(doc.SaveToFile(file, true));
        auto read = Document();
        EXPECT_TRUE(read->ReadFromFile(file, true));
        return read;
    }

    QTemporaryDir FFolder;
    int FFiles = 0;
};

std::string TextOf(TCustomMCM3ControlValves& m, const char* name)
{
    const TCalcItem* item = m.CalcItemByName(QString::fromLatin1(name));
    return item ? item->GetText().toStdString() : std::string("<no item>");
}

// A globe valve with the issue's trim: FL^2 0.81, Fd 0.46 (xT where given).
void Globe(TCustomMCM3ControlValves& m, Extended dn, Extended xt = NA)
{
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    if (IsAvail(xt)) Enter(m.xt_75, xt);
    Enter(m.DNV, dn);
}

void Air(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Luft"));
    m.Phase->SetSwitchStatus(phGas);
    Enter(m.T1, 20);
    Enter(m.P1, 10);
    Enter(m.p2, 7);
    Enter(m.Qm, 5000);
    Globe(m, 50, 0.72L);
    m.WhatToCalculate->SetSwitchStatus(ccKv);
}

// Air from the list has its isentropic exponent (ideal gas at 293 K: 1.400, Cengel & Boles Table A-2b) and
// is sized as with that exponent typed in.
TEST_F(CVConsistent, AirFromTheListHasItsIsentropicExponentAndAKv)
{
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    Air(m);
    ASSERT_TRUE(IsAvail(m.Kappa1->GetCalcValue()));
    EXPECT_NEAR(double(m.Kappa1->GetCalcValue()), 1.400, 0.0015);
    EXPECT_EQ(MessagesOn(*doc->CalcMessageContainer1(), m.Kappa1), std::vector<int>{}) << "no 103 on kappa";
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{m.xc, m.dpXc, m.dp, m.kv})
        EXPECT_TRUE(IsAvail(p->GetCalcValue())) << p->GetName().toStdString();

    auto typed = Document();
    TCustomMCM3ControlValves& t = Main(*typed);
    Air(t);
    t.Kappa1->OverruleValue(1.4L, false);
    ASSERT_NEAR(double(t.kv->GetCalcValue()), 30.69, 0.005);
    EXPECT_NEAR(double(m.kv->GetCalcValue()), double(t.kv->GetCalcValue()), 1e-3 * double(t.kv->GetCalcValue()));
}

// Every shipped substance as a gas at 1 bar, 50 K above its boiling point (at least 20 degC): what a gaseous
// sizing needs is there, except for the substances the data's provenance names as lacking it.
TEST_F(CVConsistent, EveryShippedSubstanceHasWhatAGasSizingNeeds)
{
    const QStringList names = SubstanceListSource().SubstanceNames();
    ASSERT_GT(names.size(), 100);
    // No ideal-gas heat capacity in the data (PROVENANCE.md, PROCross).
    const QStringList noKappa{"Cyclopropan:Kappa1", "Deuteriumoxid (schweres Wasser):Kappa1", "Diphenylether:Kappa1",
                              "Dipropylether:Kappa1", "Fluorwasserstoff:Kappa1", "Frigen 227ea:Kappa1",
                              "Frigen 41:Kappa1", "Propylenglykol (1,2-Propandiol):Kappa1",
                              QStringLiteral("Schwefels\u00e4ure:Kappa1"), "Wasserstoffperoxid:Kappa1"};
    QStringList lacking;
    for (const QString& name : names) {
        auto doc = Document();
        TCustomMCM3ControlValves& m = Main(*doc);
        m.FluidName->SetText(name);
        if (m.FluidName->GetText() != name) continue;
        const Extended ts = m.Ts->GetCalcValue();
        m.Phase->SetSwitchStatus(phGas);
        Enter(m.T1, std::max<Extended>(20, IsAvail(ts) ? ts + 50 : 20));
        Enter(m.P1, 1);
        Enter(m.p2, 0.8L);
        Enter(m.Qm, 100);
        QStringList missing;
        for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{m.Kappa1, m.Rho1, m.Eta1})
            if (IsNA(p->GetCalcValue())) missing << p->GetName();
        if (!missing.isEmpty()) lacking << name + u':' + missing.join(u'+');
    }
    EXPECT_EQ(lacking.join(u' ').toStdString(), noKappa.join(u' ').toStdString());
}

// Nitrogen with the wall's speed of sound typed: the outlet state reads back as it was saved.
TEST_F(CVConsistent, AReopenedGasKeepsItsOutletState)
{
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    Enter(m.T1, 20);
    Enter(m.P1, 20);
    Enter(m.p2, 15);
    Enter(m.Qm, 8000);
    Globe(m, 40, 0.72L);
    m.LineSize->SetChecked(false);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 80);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 80);
    Enter(m.CM, 5000);
    m.WhatToCalculate->SetSwitchStatus(ccKv);
    const char* const names[] = {"rho2", "rho2v", "rho2r", "rho2Star", "cf2Star", "MinDN", "u2", "cf2", "LpAa",
                                 "kv"};
    std::vector<std::string> before;
    for (const char* n : names) before.push_back(TextOf(m, n));
    ASSERT_FALSE(before[0].empty());
    auto read = Reopened(*doc);
    TCustomMCM3ControlValves& r = Main(*read);
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(TextOf(r, names[i]), before[i]) << names[i];
    r.Calculate();
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(TextOf(r, names[i]), before[i]) << names[i];
}

void HotWater(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phLiquid);
    Enter(m.T1, 80);
    Enter(m.P1, 6);
    Enter(m.p2, 3);
    Enter(m.Qm, 30000);
    Globe(m, 65);
    m.WhatToCalculate->SetSwitchStatus(ccKv);
}

void InletPipe(TCustomMCM3ControlValves& m)
{
    m.LineSize->SetChecked(false);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 100);
}

// The 2003 liquid noise after the inlet pipe changed: as for a document given that pipe first.
TEST_F(CVConsistent, TheLiquidNoiseFollowsAChangedInletPipe)
{
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    HotWater(m);
    ASSERT_EQ(m.NoiseNormLiquid->GetSwitchStatus(), 2);
    InletPipe(m);
    // The same pipes given before everything else.
    auto fresh = Document();
    TCustomMCM3ControlValves& f = Main(*fresh);
    InletPipe(f);
    f.EnterDi->SetSwitchStatus(2);
    Enter(f.DiP, m.DiP->GetCalcValue());
    Enter(f.tp, m.tp->GetCalcValue());
    Enter(f.tP1, m.tP1->GetCalcValue());
    HotWater(f);
    const std::string want = TextOf(f, "LpAa");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(TextOf(m, "LpAa"), want);
    EXPECT_EQ(TextOf(m, "kv"), TextOf(f, "kv"));
    doc->Calculate();
    EXPECT_EQ(TextOf(m, "LpAa"), want);
    auto read = Reopened(*doc);
    EXPECT_EQ(TextOf(Main(*read), "LpAa"), want);
}

void CarbonDioxide(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Kohlendioxid"));
    m.Phase->SetSwitchStatus(phGas);
    Enter(m.T1, 80);
    Enter(m.p2, 5);
    Enter(m.Qm, 8000);
    Globe(m, 50, 0.72L);
    m.LineSize->SetChecked(false);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 100);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 80);
}

// The inlet pressure of a gas worked back from its Kv: the results are those of the forward sizing there.
TEST_F(CVConsistent, AGasWorkedBackToItsInletPressureShowsTheResultsThere)
{
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    CarbonDioxide(m);
    m.WhatToCalculate->SetSwitchStatus(ccP1);
    Enter(m.kv, 20.4592L);
    doc->DoP1Calculation();
    const Extended p1 = m.P1->GetCalcValue();
    ASSERT_TRUE(IsAvail(p1));

    auto forward = Document();
    TCustomMCM3ControlValves& f = Main(*forward);
    CarbonDioxide(f);
    Enter(f.P1, p1);
    f.WhatToCalculate->SetSwitchStatus(ccKv);
    ASSERT_NEAR(double(f.kv->GetCalcValue()), 20.4592, 1e-8);
    const char* const names[] = {"x", "dp", "dpc", "xc", "FlowState", "fp", "rho2", "u2"};
    auto same = [&](TCustomMCM3ControlValves& r, const char* when) {
        for (const char* n : names) EXPECT_EQ(TextOf(r, n), TextOf(f, n)) << n << " " << when;
        // The noise level follows the outlet state the solve reached: the same to 12 digits.
        const Extended lpaa = r.LpAa->GetCalcValue();
        ASSERT_TRUE(IsAvail(lpaa)) << when;
        EXPECT_NEAR(double(lpaa), double(f.LpAa->GetCalcValue()), 1e-12 * double(lpaa)) << when;
    };
    same(m, "after the solve");
    doc->Calculate();
    same(m, "after a recalculation");
    auto read = Reopened(*doc);
    same(Main(*read), "after a reopen");
}

void ColdWater(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phLiquid);
    Enter(m.T1, 20);
    Enter(m.P1, 10);
    Enter(m.Qm, 60000);
    Globe(m, 80);
}

// A Kv typed in the p2 mode: the valve's Zy, the flow state and the noise are those of the forward sizing at the
// outlet pressure found, at once and not only after the next recalculation.
TEST_F(CVConsistent, AKvTypedInThePressureModeShowsTheResultsOfItsOutletPressure)
{
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    ColdWater(m);
    m.WhatToCalculate->SetSwitchStatus(ccP2);
    Enter(m.kv, 31.2716L);
    const Extended p2 = m.p2->GetCalcValue();
    ASSERT_TRUE(IsAvail(p2));

    auto forward = Document();
    TCustomMCM3ControlValves& f = Main(*forward);
    ColdWater(f);
    Enter(f.p2, p2);
    f.WhatToCalculate->SetSwitchStatus(ccKv);
    ASSERT_NEAR(double(f.kv->GetCalcValue()), 31.2716, 1e-6);
    EXPECT_EQ(TextOf(m, "FlowState"), TextOf(f, "FlowState"));
    for (const char* name : {"zy_75", "zy", "dpLimit", "LpAa"}) {
        const auto* p = dynamic_cast<const TCalcParameter*>(m.CalcItemByName(QString::fromLatin1(name)));
        const auto* w = dynamic_cast<const TCalcParameter*>(f.CalcItemByName(QString::fromLatin1(name)));
        ASSERT_TRUE(p && w) << name;
        const Extended want = w->GetCalcValue();
        ASSERT_TRUE(IsAvail(want)) << name;
        EXPECT_NEAR(double(p->GetCalcValue()), double(want), 1e-7 * double(want)) << name;
    }
}


// Steam from 250 degC and 10 bar leaves every point in use at the temperature of its own outlet pressure with
// the inlet enthalpy. IAPWS-IF97 region 2 (its basic equation evaluated on its own, meeting the check values of
// its table 15): h(250 degC, 1 MPa) = 2943.222 kJ/kg, and that enthalpy lies at 243.149 degC under 0.6 MPa,
// 244.020 degC under 0.65 MPa and 237.843 degC under 0.3 MPa. The outlet state is searched to three significant
// digits: 0.1 K.
TEST_F(CVConsistent, SteamLeavesEveryPointThrottledToItsOwnOutletPressure)
{
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phVapour);
    Globe(m, 80, 0.72L);
    m.WhatToCalculate->SetSwitchStatus(ccKv);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    const struct
    {
        TCalcParameter *T1, *P1, *p2, *Qm, *t2;
        Extended Outlet, Flow, Expected;
    } points[] = {{m.T1, m.P1, m.p2, m.Qm, m.t2, 6, 8000, 243.149L},
                  {m.T1Ap2, m.P1Ap2, m.p2Ap2, m.QmAp2, m.t2Ap2, 6.5L, 4800, 244.020L},
                  {m.T1Ap3, m.P1Ap3, m.p2Ap3, m.QmAp3, m.t2Ap3, 3, 2400, 237.843L}};
    for (const auto& p : points) {
        Enter(p.T1, 250);
        Enter(p.P1, 10);
        Enter(p.p2, p.Outlet);
        Enter(p.Qm, p.Flow);
    }
    for (const auto& p : points)
        EXPECT_NEAR(double(p.t2->GetCalcValue()), double(p.Expected), 0.1) << p.t2->GetName().toStdString();
}
std::vector<int> Sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// A valve of the shipped database (the middle one of the series "PG 100 R") sized for nitrogen, with the
// characteristic asked for.
void DatabaseValve(TCustomMCM3ControlValves& m)
{
    m.PipeClass->SetText(QStringLiteral("EN 10216-2 nahtlos"));
    m.VManufacturer->SetText(QStringLiteral("Pelmora"));
    m.VSeries->SetText(QStringLiteral("PG 100 R"));
    ASSERT_GT(m.AllValves->GetValueCount(), 0);
    m.AllValves->SetText(m.AllValves->GetValueList().at(m.AllValves->GetValueCount() / 2));
    ASSERT_TRUE(m.ValveFromDatabase->GetChecked());
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    Enter(m.T1, 20);
    Enter(m.P1, 10);
    Enter(m.p2, 6);
    Enter(m.Qm, 8000);
    ASSERT_TRUE(m.Optimization->GetChecked());
}

// A reopened database valve keeps its sizes from the database, and the hints on the flow range that the save
// worked out are there from the save on, as a calculation gives them.
TEST_F(CVConsistent, AReopenedDatabaseValveKeepsItsSizesAndItsFlowRangeHints)
{
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    DatabaseValve(m);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(m.DNV1->GetInputState(), isDataBase);
    ASSERT_EQ(m.DNV->GetInputState(), isDataBase);
    TCalcMessageContainer& messages = *doc->CalcMessageContainer1();

    auto read = Reopened(*doc);
    TCustomMCM3ControlValves& r = Main(*read);
    ASSERT_TRUE(IsAvail(m.vDyn->GetCalcValue())) << "the save works the flow range out";
    const std::vector<int> saved = Sorted(MessagesOn(messages, m.vDyn));
    EXPECT_EQ(saved, std::vector<int>{925});
    EXPECT_EQ(TextOf(r, "vDyn"), TextOf(m, "vDyn"));
    EXPECT_EQ(r.DNV1->GetInputState(), isDataBase);
    EXPECT_EQ(r.DNV->GetInputState(), isDataBase);
    EXPECT_EQ(Sorted(MessagesOn(*read->CalcMessageContainer1(), r.vDyn)), saved) << "read";
    read->Calculate();
    EXPECT_EQ(r.DNV1->GetInputState(), isDataBase);
    EXPECT_EQ(Sorted(MessagesOn(*read->CalcMessageContainer1(), r.vDyn)), saved) << "calculated";
    doc->Calculate();
    EXPECT_EQ(Sorted(MessagesOn(messages, m.vDyn)), saved) << "the saved document calculated";
}

} // namespace

// ---- documents saved, reopened and calculated again ----

namespace {

struct TDocCase
{
    const char* name;
    void (*fluid)(TCustomMCM3ControlValves&);
    teCVCanCalcRest mode;
    bool threePoints;
};

void Water(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phLiquid);
    Enter(m.T1, 20);
}
void Nitrogen(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    Enter(m.T1, 20);
}
void Steam(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phVapour);
    Enter(m.T1, 250);
}

// One valve, the flow at 10 to 6 bar; the other points at lower flows. The solved value's inputs are those
// of the forward sizing of point 1 (Kv 40 m3/h given where Kv is an input).
void EnterCase(TCustomMCM3ControlValves& m, const TDocCase& c)
{
    c.fluid(m);
    Globe(m, 80, 0.72L);
    const bool liquid = m.Phase->GetSwitchStatus() == phLiquid;
    const Extended qm = liquid ? 60000 : 8000;
    m.WhatToCalculate->SetSwitchStatus(c.mode);
    if (c.mode != ccP1) Enter(m.P1, 10);
    if (c.mode != ccP2) Enter(m.p2, 6);
    if (c.mode != ccQm) Enter(m.Qm, qm);
    if (c.mode != ccKv) Enter(m.kv, 40);
    if (c.threePoints) {
        m.Use2ndOp->SetChecked(true);
        m.Use3rdOp->SetChecked(true);
        const std::pair<Extended, std::array<TCalcParameter*, 6>> points[] = {
            {0.6L, {m.T1Ap2, m.P1Ap2, m.p2Ap2, m.QmAp2, m.kvAp2, nullptr}},
            {0.3L, {m.T1Ap3, m.P1Ap3, m.p2Ap3, m.QmAp3, m.kvAp3, nullptr}}};
        for (const auto& [share, p] : points) {
            Enter(p[0], m.T1->GetCalcValue());
            if (c.mode != ccP1) Enter(p[1], 10);
            if (c.mode != ccP2) Enter(p[2], 6.5L);
            if (c.mode != ccQm) Enter(p[3], share * qm);
            if (c.mode != ccKv) Enter(p[4], 40 * share);
        }
    }
}

class CVReopen : public CVConsistent, public testing::WithParamInterface<TDocCase>
{};

std::map<QString, std::string> Texts(TCustomMCM3ControlValves& m)
{
    std::map<QString, std::string> out;
    for (const QString& name : ControlValveItemNames())
        if (const TCalcItem* item = m.CalcItemByName(name)) out[name] = item->GetText().toStdString();
    return out;
}

// The Zy of a valve without its own follows the Kvs suggested for the Kv, which comes back while the valve's
// coefficients are worked out; a worked-back inlet pressure of a gas moves its outlet state.
TEST_P(CVReopen, SavedReopenedAndCalculatedItShowsWhatAFreshCalculationShows)
{
    const TDocCase& c = GetParam();
    auto doc = Document();
    TCustomMCM3ControlValves& m = Main(*doc);
    EnterCase(m, c);
    if (c.mode == ccP1) doc->DoP1Calculation();
    const auto before = Texts(m);
    ASSERT_FALSE(TextOf(m, "kv").empty());
    ASSERT_FALSE(TextOf(m, "P1").empty());
    ASSERT_GT(before.size(), 400u);

    auto read = Reopened(*doc);
    Main(*read).Calculate();
    const auto after = Texts(Main(*read));
    auto fresh = Document();
    EnterCase(Main(*fresh), c);
    if (c.mode == ccP1) fresh->DoP1Calculation();
    const auto anew = Texts(Main(*fresh));
    for (const auto& [name, text] : before) {
        EXPECT_EQ(after.count(name) ? after.at(name) : "<none>", text) << name.toStdString() << " reopened";
        EXPECT_EQ(anew.count(name) ? anew.at(name) : "<none>", text) << name.toStdString() << " fresh";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, CVReopen,
    testing::Values(TDocCase{"LiquidKv", Water, ccKv, false}, TDocCase{"LiquidP2", Water, ccP2, false},
                    TDocCase{"LiquidQm", Water, ccQm, true}, TDocCase{"LiquidP1", Water, ccP1, true},
                    TDocCase{"GasKv", Nitrogen, ccKv, true}, TDocCase{"GasP2", Nitrogen, ccP2, true},
                    TDocCase{"GasQm", Nitrogen, ccQm, false}, TDocCase{"GasP1", Nitrogen, ccP1, false},
                    TDocCase{"SteamKv", Steam, ccKv, false}, TDocCase{"SteamP2", Steam, ccP2, true},
                    TDocCase{"SteamQm", Steam, ccQm, false}, TDocCase{"SteamP1", Steam, ccP1, true}),
    [](const testing::TestParamInfo<TDocCase>& i) { return std::string(i.param.name); });

} // namespace
