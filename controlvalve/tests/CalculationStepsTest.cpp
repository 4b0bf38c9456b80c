// The steps of the control-valve module's calculation: which groups take part, the counts of valid and
// entered points, the maximum pressures, the outlet pressure behind the valve and its messages.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/modules/MessageCatalogue.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVExamples.h"
#include "controlvalve/tests/CVTestDocument.h"
#include "controlvalve/tests/MainModuleTestDocument.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The qualified call names the base class's GetDetailLevel, so an override in a derived item would
// be passed over. Items of different classes are thus compared by the same stored level.
TEDetailLevel Level(const TCalcItem* item)
{
    return item->TCalcItem::GetDetailLevel();
}

// Everything a run decides on the module's items, and the messages it leaves.
struct TModuleState
{
    // The defaulted comparison takes in each member, so a field added here joins the
    // before-and-after checks on its own, provided StateOf fills it in the same position of its
    // brace list.
    struct TItem
    {
        QString Name, Text;
        int Input;
        bool Overruled, Utilized, ReadOnly;
        int Detail;
        bool operator==(const TItem&) const = default;
    };
    // Vectors compare element by element, so two states are equal only with the same items in the
    // same order.
    std::vector<TItem> Items;
    // Number and item name for each message. Repeated messages stay separate entries, so a run
    // that leaves the same hint twice differs from one that leaves it once.
    std::vector<std::pair<int, QString>> Messages;
    bool operator==(const TModuleState&) const = default;
};

// Copies names, texts and flags out of the live objects, so the state taken before a run stays as
// it was while the run changes the items. Numeric values are not read directly; a change in them
// shows through the item's text.
TModuleState StateOf(const TCustomMCM3ControlValves& m, const TCalcMessageContainer& c)
{
    TModuleState s;
    for (const TCalcItem* i : m.CalcItemsInDeclarationOrder())
        s.Items.push_back({i->GetName(), i->GetText(), int(i->GetInputState()), i->GetOverruled(),
                           i->GetUtilized(), i->GetReadOnly(), int(Level(i))});
    for (int k = 0; k < c.MessageCount(); ++k) {
        // A message need not belong to an item; such a one is recorded with a null name instead of
        // being dereferenced.
        const TCalcItem* on = c.MessageItem(k)->CalcItem();
        s.Messages.emplace_back(c.MessageItem(k)->No(), on ? on->GetName() : QString());
    }
    return s;
}

// Counts the before- and after-calculate notifications of a module and their deepest nesting. Every layer
// of the module tells its own, so one run of the calculation nests four of them.
constexpr int cLayers = 4;
// Runs counts the layers' starts and Finished their ends, so a single run gives 4 for both,
// Deepest 4 and Depth 0. A run started inside another pushes Deepest above 4, which the total
// alone could not tell from two runs one after the other.
struct TRunCounter
{
    explicit TRunCounter(TCalcModule& m)
    {
        m.BeforeCalculate = [this](TObject*) {
            ++Runs;
            ++Depth;
            Deepest = std::max(Deepest, Depth);
        };
        m.AfterCalculate = [this](TObject*) {
            // Undoes the step of the matching before-notification. Depth is back at 0 once each
            // started layer has ended; another value means a layer left without telling its end.
            --Depth;
            ++Finished;
        };
    }
    int Runs = 0, Finished = 0, Depth = 0, Deepest = 0;
};

// The liquid example at points 1 to 3 with inlet pressures 10, 12 and 11 bar; a nominal coefficient gives
// the travel each point needs to count.
void EnterThreeLiquidPoints(TCustomMCM3ControlValves& m)
{
    // The example has to come first: it fills point 1, and the 10 bar entered below then replaces
    // its inlet pressure of 6.8 bar. In the other order the example would win.
    EnterLiquidExample(m);
    Enter(m.kvs, 250);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    Enter(m.P1, 10);
    const struct
    {
        TCalcParameter *P1, *T1, *Qm, *p2;
        Extended Pressure;
    } points[] = {{m.P1Ap2, m.T1Ap2, m.QmAp2, m.p2Ap2, 12}, {m.P1Ap3, m.T1Ap3, m.QmAp3, m.p2Ap3, 11}};
    for (const auto& p : points) {
        Enter(p.P1, p.Pressure);
        // The L suffix keeps the literal at long double precision. A plain double such as 2.2 can
        // differ from 2.2L in the last bits, and the maximum outlet pressure is later compared
        // with 2.2L exactly.
        Enter(p.T1, 89.85L);
        Enter(p.Qm, 300 * 965.4L);
        Enter(p.p2, 2.2L);
    }
}

// Each example runs twice through the same checks, first without and then with a nominal
// coefficient. The valid count goes from 0 to 1 while the entered count stays at 1, which shows
// that the two counts follow different conditions.
TEST_F(CVTest, TheWorkedExamplesCountTheirPointAndTakeTheOutletDensityFromTheValve)
{
    const struct
    {
        const char* Name;
        std::function<void(TCustomMCM3ControlValves&)> EnterExample;
        double Kv;
        bool KvsKeepsKv; // pipes of the valve's size: no reducer factor, which would take the valve's Kvs
    } examples[] = {{"liquid", EnterLiquidExample, 164.92, true}, {"gas", EnterGasExample, 70.96, false}};
    for (const auto& e : examples) {
        SCOPED_TRACE(e.Name);
        TSCM3ControlValves d;
        d.SetActive(true);
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        e.EnterExample(m);
        // Half a unit of the second decimal: the result must round to the coefficient as stated,
        // for example 164.915 to 164.925 for 164.92.
        EXPECT_NEAR(double(m.kv->GetValue()), e.Kv, 0.005);
        // A failed ASSERT inside a lambda returns from the lambda only, so the test goes on after
        // the call. The lambda must also return void for ASSERT to compile.
        const auto outletAndMessages = [&] {
            EXPECT_EQ(m.NoOfEnteredOps->GetValue(), 1);
            EXPECT_EQ(m.p2Star->GetValue(), m.p2->GetValue());
            // The two enable flags are checked as a pair because they stand for alternative
            // sources of the outlet density. Without resistors the one of the valve is on, and
            // rho2 must then equal rho2v exactly, not merely closely.
            EXPECT_TRUE(d.fCCRho2v->GetEnabled());
            EXPECT_FALSE(d.fCCRho2r->GetEnabled());
            EXPECT_TRUE(IsAvail(m.rho2->GetValue()));
            EXPECT_EQ(m.rho2->GetValue(), m.rho2v->GetValue());
            ASSERT_TRUE(MessageCatalogueInstalled());
            const TCalcMessageContainer& c = *d.CalcMessageContainer1();
            for (int k = 0; k < c.MessageCount(); ++k) {
                TCatalogueMessage row;
                // Looks up each message number left by the run, so a message created without a row
                // in the catalogue fails here with its number.
                EXPECT_TRUE(MessageCatalogue().Find(c.MessageItem(k)->No(), row)) << c.MessageItem(k)->No();
            }
        };
        outletAndMessages();
        // Without a nominal coefficient there is no travel, and the point does not count yet.
        EXPECT_EQ(m.NoOfValidOps->GetValue(), 0);
        // No Calculate follows: the entry itself has to bring the new count, as it does for a user
        // typing into an active module.
        Enter(m.kvs, 250);
        EXPECT_EQ(m.NoOfValidOps->GetValue(), 1);
        outletAndMessages();
        if (e.KvsKeepsKv) { EXPECT_NEAR(double(m.kv->GetValue()), e.Kv, 0.005); }
    }
}

// A run on an inactive module must return before its first notification, not merely skip the
// arithmetic. The counters prove the first, the marks and the compared state the second.
TEST_F(CVTest, AnInactiveModuleChangesAndTellsNothing)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterLiquidExample(m);
    // Switched off before the marks are set; on an active module setting them could start a run
    // that overwrites them before the state is taken.
    m.SetActive(false);
    // Marks a run would overwrite: a maximum, a count and a message.
    m.p1Max->SetValue(123);
    m.NoOfValidOps->SetValue(3);
    m.CreateMessage(931, {m.kv});
    // Taken after the marks, so that they are part of what has to survive the call.
    const TModuleState before = StateOf(m, *d.CalcMessageContainer1());
    TRunCounter runs(m);
    m.Calculate();
    EXPECT_EQ(runs.Runs, 0);
    EXPECT_EQ(runs.Finished, 0);
    EXPECT_EQ(m.p1Max->GetValue(), 123);
    EXPECT_EQ(m.NoOfValidOps->GetValue(), 3);
    EXPECT_TRUE(StateOf(m, *d.CalcMessageContainer1()) == before);
}

// An inlet size without a value is answered by the outlet's item itself, not by a copy of its
// value, which is why the checks compare pointers. The second half covers how visible the rating's
// value is when the rating text is blank.
TEST_F(CVTest, TheInletSizeItemsFallBackToTheOutletsAndABlankRatingKeepsTheRatingShown)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.LineValveSize->SetChecked(false);
    EXPECT_EQ(m.DNV1Item(), m.DNV);
    EXPECT_EQ(m.ListDN1Item(), m.ListDN);
    Enter(m.DNV1, 80);
    EXPECT_EQ(m.DNV1Item(), m.DNV1);
    // Taking the value away again must restore the fallback: the choice depends on the present
    // value, not on the item once having been entered.
    m.DNV1->SetValuesParallel(NA, isUser, m.DNV1->GetCalcUnitNo(), false);
    EXPECT_EQ(m.DNV1Item(), m.DNV);

    const struct
    {
        // Three outcomes: a blank rating with a value shows the value in the short view, a blank
        // one without a value moves it to the detailed view, and a named rating hides it although
        // 16 is still there. A text of one space counts as blank.
        const char* Rating;
        Extended Value;
        TEDetailLevel Expected;
    } ratings[] = {
        {"", 16, dlLow}, {" ", 16, dlLow}, {" ", NA, dlHigh}, {"", NA, dlHigh}, {"PN 16", 16, dlInvisible}};
    for (const auto& r : ratings) {
        SCOPED_TRACE(std::string("'") + r.Rating + "'");
        m.ListPN->SetText(QString::fromLatin1(r.Rating));
        m.PNV->SetValuesParallel(r.Value, isUser, m.PNV->GetCalcUnitNo(), false);
        m.Calculate();
        // Stops the test if the run has replaced the rating text, since the level checked next
        // would then belong to another input than the one in the table.
        ASSERT_EQ(m.ListPN->GetText(), QString::fromLatin1(r.Rating));
        EXPECT_EQ(Level(m.PNV), r.Expected);
    }
}

// The order of two decisions matters here. The converter forces the resistor type, and the type
// decides whether the level items take part; decided the other way round, the items would still
// follow the old type 0 after the switch.
TEST_F(CVTest, TheSteamConverterMakesItsStagesTheResistorTypeBeforeTheResistorsAreDecided)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // These items take part only with a resistor type that uses them: not with type 0, but with
    // type 5.
    const TCalcItemList levels{m.LARes, m.LAResAp2, m.LAResAp3, m.LAResApX,
                               m.LaTot, m.LaTotAp2, m.LaTotAp3, m.LaTotApX};
    const auto utilized = [](const TCalcItemList& items, bool expected) {
        for (const TCalcItem* i : items) EXPECT_EQ(i->GetUtilized(), expected) << i->GetName().toStdString();
    };

    m.SteamConverter->SetChecked(false);
    m.UseResistors->SetChecked(true);
    // A type other than the converter's, so that the later 5 can only come from the converter.
    m.ResistorType->SetSwitchStatus(0);
    m.Calculate();
    EXPECT_FALSE(m.ResistorType->GetReadOnly());
    utilized({m.p2res, m.p2ResAp2, m.p2ResAp3, m.p2ResApX, m.dLaRes}, true);
    utilized(levels, false);
    utilized({m.pwi, m.qmwiApX, m.WIType, m.dt}, false);

    m.SteamConverter->SetChecked(true);
    m.Calculate();
    // The type is forced and locked together. Were it left writable, a user could choose a type
    // that the next run would replace.
    EXPECT_EQ(m.ResistorType->GetSwitchStatus(), 5);
    EXPECT_TRUE(m.ResistorType->GetReadOnly());
    utilized(levels, true);
    utilized({m.pwi, m.qmwiApX, m.WIType, m.dt}, true);

    // The converter stays switched on here, so the level items must drop out through the
    // resistors' own switch, whatever the type says.
    m.UseResistors->SetChecked(false);
    m.Calculate();
    utilized({m.p2res, m.p2ResApX, m.dLaRes}, false);
    utilized(levels, false);
}

TEST_F(CVTest, SolvingForTheInletPressureMarksItAtTheUsedPointsAndKeepsThePointValid)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterLiquidExample(m);
    Enter(m.kvs, 250);
    // The point has to count before the change of task; otherwise the final count of 1 would not
    // show that the solved pressure keeps it valid.
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 1);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(false);
    // Switching to the inlet pressure clears it at every point; it is solved from the entered valve
    // coefficient by the document's p1 determination, which brings the example's 6.8 bar back.
    const Extended kv = m.kv->GetValue();
    // Status 2 makes the inlet pressure the unknown. The coefficient was read beforehand, while it
    // was still a result, and is now entered as the known value.
    m.WhatToCalculate->SetSwitchStatus(2);
    Enter(m.kv, kv);
    const TCalcMessageContainer& c = *d.CalcMessageContainer1();
    // One mark for each point in use: points 1 and 2, with point 3 switched off, give two. Marking
    // by the number of points the module has would give more.
    EXPECT_EQ(CountOf(c, 977), 2);
    d.DoP1Calculation();
    EXPECT_NEAR(double(m.P1->GetValue()), 6.8, 1e-6);
    // The determination leaves the marks of the points in use standing, as the next calculation gives them.
    EXPECT_EQ(CountOf(c, 977), 2);
    m.Calculate();
    // A further run must neither move the solved pressure nor add a second set of marks, so the
    // value and the count of two are checked again.
    EXPECT_NEAR(double(m.P1->GetValue()), 6.8, 1e-6);
    EXPECT_EQ(CountOf(c, 977), 2);
    // The whole list is compared, so any other message on the pressure fails too, not only a
    // missing 977.
    EXPECT_EQ(MessagesOn(c, m.P1), std::vector<int>{977});
    EXPECT_EQ(MessagesOn(c, m.P1Ap2), std::vector<int>{977});
    // The catalogue gives it as a hint: the solved pressure still counts.
    EXPECT_TRUE(IsAvail(m.P1->GetValue()));
    EXPECT_TRUE(m.IsOk(m.P1));
    EXPECT_EQ(m.NoOfValidOps->GetValue(), 1);
}

// IsOk needs an item, a value on it and no message of a disqualifying kind. A hint or warning
// leaves the item usable, so callers must not take the troublemaker flag as the same question.
TEST_F(CVTest, AParameterIsOkWithAValueAndNoErrorBoundOrMissingInputMessage)
{
    TMainModuleTestDocument doc;
    doc.SetActive(true);
    TMCM3ControlValves& m = *doc.Main;
    // With the module off no run can remove the messages created by hand or replace the value.
    m.SetActive(false);
    Enter(m.P1, 5);
    EXPECT_TRUE(m.IsOk(m.P1));
    const struct
    {
        int Message; // a catalogue number of the kind
        bool Ok;
    } kinds[] = {{103, false}, {101, false}, {919, true}, {977, true}, {935, true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Message);
        // Clears the previous kind, whose message would otherwise still decide the answer: after
        // 103, the result for 919 would be false.
        m.RemoveMessages();
        m.CreateMessage(k.Message, {m.P1});
        // The flag is set for each kind in the table, including those that stay ok, which proves
        // that IsOk looks at the kind of the message.
        ASSERT_TRUE(m.P1->GetTroubleMaker());
        EXPECT_EQ(m.IsOk(m.P1), k.Ok);
    }
    m.RemoveMessages();
    m.P1->SetValuesParallel(NA, isUser, m.P1->GetCalcUnitNo(), false);
    EXPECT_FALSE(m.IsOk(m.P1));
    // A null item is answered with false, so callers may pass an item that a point does not have.
    EXPECT_FALSE(m.IsOk(nullptr));
}

// Valid points form an unbroken run from point 1, so a count of 2 means points 1 and 2, never 1
// and 3. The entered count follows the switches alone: without a drop at point 1 the result is 0
// valid but still 3 entered.
TEST_F(CVTest, PointsCountInTheirOrderAndTheFirstInvalidOneEndsTheCount)
{
    const struct
    {
        const char* Name;
        std::function<void(TCustomMCM3ControlValves&)> Change;
        int Valid, Entered;
    } cases[] = {
        {"three valid points", [](TCustomMCM3ControlValves&) {}, 3, 3},
        {"point 3 not used", [](TCustomMCM3ControlValves& m) { m.Use3rdOp->SetChecked(false); }, 2, 2},
        {"point 2 not used caps both", [](TCustomMCM3ControlValves& m) { m.Use2ndOp->SetChecked(false); }, 1,
         1},
        {"no drop at point 1", [](TCustomMCM3ControlValves& m) { Enter(m.p2, 10); }, 0, 3},
        // Steam at point 2 against water at point 1: point 3 is not looked at.
        {"another phase at point 2", [](TCustomMCM3ControlValves& m) { Enter(m.T1Ap2, 250); }, 1, 3},
        {"no drop at point 3", [](TCustomMCM3ControlValves& m) { Enter(m.p2Ap3, 11); }, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new document for each case, because a change such as a switched-off point would carry
        // over into the next one.
        TSCM3ControlValves d;
        d.SetActive(true);
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        EnterThreeLiquidPoints(m);
        // Applied to three points that all count, so a lower count is due to this one change. At
        // point 3, for instance, an outlet of 11 bar equals its inlet of 11 bar, the drop is 0 and
        // two valid points remain.
        c.Change(m);
        EXPECT_EQ(m.NoOfValidOps->GetValue(), c.Valid);
        EXPECT_EQ(m.NoOfEnteredOps->GetValue(), c.Entered);
    }
}

TEST_F(CVTest, TheMaximumPressuresAreThoseOfTheValidPointsAndAtLeast40BarForPipesOfTheValvesSize)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // Nothing entered: no maximum, pipes of the valve's size or not.
    ASSERT_TRUE(m.LineSize->GetChecked());
    // The floor of 40 bar must not appear by itself: without a valid point there is nothing to
    // raise, and the maximum stays without a value.
    EXPECT_TRUE(IsNA(m.p1Max->GetValue()));
    EXPECT_TRUE(IsNA(m.p2Max->GetValue()));

    EnterThreeLiquidPoints(m);
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 3);
    // The points give 10, 12 and 11 bar, so the maximum of 12 is raised to 40; the 2.2 bar of the
    // outlet side is raised likewise. With LineSize off the plain maxima show.
    EXPECT_EQ(m.p1Max->GetValue(), 40);
    EXPECT_EQ(m.p2Max->GetValue(), 40);
    m.LineSize->SetChecked(false);
    EXPECT_EQ(m.p1Max->GetValue(), 12);
    EXPECT_EQ(m.p2Max->GetValue(), 2.2L);
    // Point 3 out of use: its 11 bar would not count, point 2's 12 bar still does.
    m.Use3rdOp->SetChecked(false);
    // Lowers point 2 below point 1, leaving 10 and 9 bar in use. A result of 11 would mean that
    // the unused point 3 still takes part.
    Enter(m.P1Ap2, 9);
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 2);
    EXPECT_EQ(m.p1Max->GetValue(), 10);
}

// p2Star is the pressure directly behind the valve. With stages inside the valve it comes from the
// resistor pressure, otherwise from the outlet pressure, and the source of the outlet density has
// to change along with it.
TEST_F(CVTest, ResistorStagesInTheValvePutTheResistorPressuresBehindTheValve)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterLiquidExample(m);
    const struct
    {
        TCalcParameter *Res, *Star, *Outlet;
        // Different for each point, so that a pressure copied from the wrong point cannot pass.
        Extended Value;
    } points[] = {{m.p2res, m.p2Star, m.p2, 3},
                  {m.p2ResAp2, m.p2StarAp2, m.p2Ap2, 2.5L},
                  {m.p2ResAp3, m.p2StarAp3, m.p2Ap3, 2.4L},
                  {m.p2ResApX, m.p2StarApX, m.p2ApX, 2.3L}};
    m.SteamConverter->SetChecked(false);
    m.ResistorType->SetSwitchStatus(5);
    m.UseResistors->SetChecked(true);
    for (const auto& p : points) p.Res->OverruleValue(p.Value, false);
    m.Calculate();
    // Also the free point, though it is not in use.
    for (const auto& p : points)
        EXPECT_EQ(p.Star->GetValue(), p.Res->GetValue()) << p.Star->GetName().toStdString();
    // The pairwise check above compares two items with each other; the fixed number shows that the
    // overruled 3 bar really arrived and survived the run.
    EXPECT_EQ(m.p2Star->GetValue(), 3);
    EXPECT_FALSE(d.fCCRho2v->GetEnabled());
    EXPECT_TRUE(d.fCCRho2r->GetEnabled());

    m.UseResistors->SetChecked(false);
    // The pressures keep their numbers while their source changes: the outlet takes over the 3
    // bar, and p2Star then reads it from there. A check of the number alone would not notice the
    // change, hence the comparison with the outlet item.
    for (const auto& p : points)
        EXPECT_EQ(p.Star->GetValue(), p.Outlet->GetValue()) << p.Star->GetName().toStdString();
    // Switching the resistors off makes the pressure behind them the outlet pressure.
    EXPECT_EQ(m.p2Star->GetValue(), 3);
    EXPECT_EQ(m.p2StarAp2->GetValue(), 2.5L);
    EXPECT_TRUE(d.fCCRho2v->GetEnabled());
    EXPECT_FALSE(d.fCCRho2r->GetEnabled());
}

// Message 931 needs the outlet pressure to equal p1 minus the critical drop within a narrow
// relative tolerance, on either side, and the right task. An offset of 5e-9 still matches, 1e-7
// (6.0000006 bar) does not, and under task 0 even an exact match stays silent.
TEST_F(CVTest, AnOutletPressureAtTheCriticalDropIsMarkedOnTheCoefficient)
{
    // p1 10 bar, critical drop 4 bar: the limit lies at 6 bar; relative differences from 6 bar.
    const struct
    {
        int Solve;
        Extended Relative;
        int Expected;
    } cases[] = {{3, 0, 1}, {3, 5e-9L, 1}, {3, -5e-9L, 1}, {3, 1e-7L, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Solve << " " << double(c.Relative));
        TMainModuleTestDocument doc;
        doc.SetActive(true);
        doc.CalcMessageContainer1()->SetActive(true);
        TMCM3ControlValves& m = *doc.Main;
        // Shown, as in a window: a result is written only where it is used.
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        // Off while the values are put in, so no run works with half of them or replaces the
        // assigned coefficient and critical drop before the one meant to be tested.
        m.SetActive(false);
        m.WhatToCalculate->SetSwitchStatus(c.Solve);
        Enter(m.P1, 10);
        m.kv->AssignValue(10);
        m.dpc->AssignValue(4);
        m.p2->AssignValue(6 * (1 + c.Relative));
        m.SetActive(true);
        m.Calculate();
        EXPECT_EQ(CountOf(*doc.CalcMessageContainer1(), 931), c.Expected);
        if (c.Expected) { EXPECT_EQ(MessagesOn(*doc.CalcMessageContainer1(), m.kv), std::vector<int>{931}); }
    }
}

// The nested run must leave nothing behind: after it, a plain run starts each layer once and
// changes no item or message. A nesting mark left standing or a half-finished outer run would show
// in the counters or in the compared state.
TEST_F(CVTest, ARunThatStartsANestedRunIsFollowedByACleanOne)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterLiquidExample(m);
    // The entered density stands for the outlet's, as the program's overrule.
    ASSERT_TRUE(m.rho2->GetOverruled());
    // Withdrawn, the density is the substance's again, and so is the outlet's: that withdrawal runs the
    // calculation again inside the run, before the layers' calculation.
    {
        TRunCounter runs(m);
        // One change of a switch that starts two runs, the second from within the first. The depth
        // then exceeds the four layers of a single run.
        m.Rho1->SetOverruled(false);
        EXPECT_GT(runs.Deepest, cLayers);
        // The outer run has to unwind completely too, with as many ends as starts.
        EXPECT_EQ(runs.Depth, 0);
        EXPECT_EQ(runs.Runs, runs.Finished);
    }
    EXPECT_FALSE(m.rho2->GetOverruled());
    EXPECT_TRUE(IsAvail(m.kv->GetValue()));

    // Taken after the nested run has ended, so the following comparison also shows that its
    // results were final and did not need another run to settle.
    const TModuleState after = StateOf(m, *d.CalcMessageContainer1());
    TRunCounter runs(m);
    m.Calculate();
    EXPECT_EQ(runs.Runs, cLayers);
    EXPECT_EQ(runs.Deepest, cLayers);
    EXPECT_TRUE(StateOf(m, *d.CalcMessageContainer1()) == after);
}

// A main module without engines: what is written into its items stays for its own calculation to read.
struct TEnginelessModule
{
    TEnginelessModule()
    {
        doc.SetActive(true);
        doc.CalcMessageContainer1()->SetActive(true);
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        // Left inactive on purpose: the tests write their values first and call SetActive(true)
        // themselves, so the first run sees the complete set.
        m.SetActive(false);
    }
    // A point that counts: pressures, temperature, flow, coefficient, travel and a flow state.
    void Point(TCalcParameter* p1, TCalcParameter* t1, TCalcParameter* qm, TCalcParameter* kv,
               TCalcParameter* p2, TCalcParameter* h, TCalcListSwitch* state, TCalcListSwitch* phase,
               int calculatedPhase)
    {
        // Inlet 10 and outlet 5 leave a drop of 5 bar. A case that takes away one of these values
        // or the drop should therefore lose the point for that reason alone.
        Enter(p1, 10);
        Enter(t1, 20);
        Enter(qm, 1);
        // Coefficient and travel are results in normal use, so they are assigned, whereas
        // pressures, temperature and flow are entered as a user would.
        kv->AssignValue(5);
        Enter(p2, 5);
        h->AssignValue(0.5L);
        // Any state but 0 would do for a calculated point; 0 stands for one not yet calculated, as
        // the cases below use it.
        state->SetSwitchStatus(1);
        phase->SetSwitchStatus(calculatedPhase);
    }
    // Must stay declared before m: members are initialised in this order, and the reference is
    // bound to the module that the document owns.
    TMainModuleTestDocument doc;
    TMCM3ControlValves& m = *doc.Main;
};

// Each case spoils one condition of one point. A fault at point 1 gives 0, since the count ends
// there, and one at point 2 gives 1. A two-phase first point sets no phase for the second, so
// vapour behind it still counts.
TEST_F(CVTest, APointCountsOnlyWithAllItsValuesADropAndTheFirstPointsPhase)
{
    const struct
    {
        const char* Name;
        int Phase1, Phase2;
        std::function<void(TMCM3ControlValves&)> Change;
        int Valid;
    } cases[] = {
        {"two liquid points", cpLiquid, cpLiquid, [](TMCM3ControlValves&) {}, 2},
        {"vapour at point 2", cpLiquid, cpVapour, [](TMCM3ControlValves&) {}, 1},
        {"two-phase point 1 takes any phase", cpZweiPhasig, cpVapour, [](TMCM3ControlValves&) {}, 2},
        {"point 1 not yet calculated", cpLiquid, cpLiquid,
         [](TMCM3ControlValves& m) { m.FlowState->SetSwitchStatus(0); }, 0},
        {"point 2 not yet calculated", cpLiquid, cpLiquid,
         [](TMCM3ControlValves& m) { m.FlowStateAp2->SetSwitchStatus(0); }, 1},
        {"no travel at point 1", cpLiquid, cpLiquid, [](TMCM3ControlValves& m) { m.h->AssignValue(NA); }, 0},
        // Point 1 needs no flow of its own: a solved one may be missing.
        {"no flow at point 1", cpLiquid, cpLiquid,
         [](TMCM3ControlValves& m) { m.Qm->SetValuesParallel(NA, isUser, m.Qm->GetCalcUnitNo(), false); }, 2},
        {"no flow at point 2", cpLiquid, cpLiquid,
         [](TMCM3ControlValves& m) {
             m.QmAp2->SetValuesParallel(NA, isUser, m.QmAp2->GetCalcUnitNo(), false);
         },
         1},
        // Switching the resistors on moves the outlet pressure behind them; the outlet is entered again.
        {"resistors without their pressure", cpLiquid, cpLiquid,
         [](TMCM3ControlValves& m) {
             m.UseResistors->SetChecked(true);
             Enter(m.p2, 5);
             // With resistors in use their pressure is one of the point's required values; without
             // it the point fails although the valve's own drop of 5 bar is intact.
             m.p2res->AssignValue(NA);
         },
         0},
        {"resistors below the outlet", cpLiquid, cpLiquid,
         [](TMCM3ControlValves& m) {
             m.UseResistors->SetChecked(true);
             Enter(m.p2, 5);
             // From 10 to 5 bar over the valve and from 5 to 4 over the resistors: both drops are
             // positive, so the point keeps counting.
             m.p2res->OverruleValue(4, false);
         },
         2},
        {"resistors at the outlet pressure", cpLiquid, cpLiquid,
         [](TMCM3ControlValves& m) {
             m.UseResistors->SetChecked(true);
             Enter(m.p2, 5);
             // The valve still has its drop, but 5 to 5 bar leaves none for the resistors, and
             // that alone ends the count at 0.
             m.p2res->OverruleValue(5, false);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEnginelessModule e;
        auto& m = e.m;
        m.Use2ndOp->SetChecked(true);
        e.Point(m.P1, m.T1, m.Qm, m.kv, m.p2, m.h, m.FlowState, m.CalculatedPhase, c.Phase1);
        e.Point(m.P1Ap2, m.T1Ap2, m.QmAp2, m.kvAp2, m.p2Ap2, m.hAp2, m.FlowStateAp2, m.CalculatedPhaseAp2,
                c.Phase2);
        // Comes after both points are filled, since Point would write over the change.
        c.Change(m);
        m.SetActive(true);
        // The fluid modules of the points have no fluid to give their phases: they rest, and the phases are
        // set here.
        e.doc.CCMSubstances1()->SetActive(false);
        e.doc.CCMSubstances2()->SetActive(false);
        m.CalculatedPhase->SetSwitchStatus(c.Phase1);
        m.CalculatedPhaseAp2->SetSwitchStatus(c.Phase2);
        m.Calculate();
        // The count is meaningful only if the run left the phases as set; otherwise the case would
        // silently test another pair of phases.
        ASSERT_EQ(m.CalculatedPhase->GetSwitchStatus(), c.Phase1);
        ASSERT_EQ(m.CalculatedPhaseAp2->GetSwitchStatus(), c.Phase2);
        EXPECT_EQ(m.NoOfValidOps->GetValue(), c.Valid);
    }
}

// Two switches stand above the control task: with either the recommendation or the optimization
// off, none of the eight settings takes part. Below them the task picks its own settings, and flow
// and temperature each ask one further choice.
TEST_F(CVTest, TheControlTaskDecidesWhichOfItsSettingsTakePart)
{
    enum
    {
        recommendedOnly = -1
    };
    const struct
    {
        const char* Name;
        bool Recommend, Optimization;
        int Control, SetPoint, Application;
        // Settings not named here are expected to be out of use, so each case checks all eight.
        // The level case, for example, has a variable set point stored, yet neither SetPoint nor
        // Measurement may take part.
        std::vector<const char*> Utilized; // of the eight settings below
    } cases[] = {
        {"no recommendation", false, true, 0, 1, 0, {}},
        {"no characteristic", true, false, 0, 1, 0, {}},
        {"flow, variable set point",
         true,
         true,
         0,
         1,
         0,
         {"RecommendedCharacteristic", "Control", "SetPoint", "Measurement"}},
        {"flow, fixed set point", true, true, 0, 0, 0, {"RecommendedCharacteristic", "Control", "SetPoint"}},
        {"level", true, true, 1, 1, 0, {"RecommendedCharacteristic", "Control", "LevelDisturbance"}},
        {"pressure", true, true, 2, 1, 0, {"RecommendedCharacteristic", "Control", "PressureControl"}},
        {"temperature, superheater",
         true,
         true,
         3,
         1,
         0,
         {"RecommendedCharacteristic", "Control", "ApplicationOf", "HeaterDisturbance"}},
        {"temperature, other exchanger",
         true,
         true,
         3,
         1,
         1,
         {"RecommendedCharacteristic", "Control", "ApplicationOf"}},
    };
    const char* const settings[] = {
        "RecommendedCharacteristic", "Control",         "SetPoint",      "Measurement",
        "LevelDisturbance",          "PressureControl", "ApplicationOf", "HeaterDisturbance"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEnginelessModule e;
        auto& m = e.m;
        m.RecommendChar->SetChecked(c.Recommend);
        m.Optimization->SetChecked(c.Optimization);
        m.Control->SetSwitchStatus(c.Control);
        m.SetPoint->SetSwitchStatus(c.SetPoint);
        m.ApplicationOf->SetSwitchStatus(c.Application);
        m.SetActive(true);
        m.Calculate();
        for (const char* name : settings) {
            // Compared as strings: comparing the const char pointers would compare addresses, and
            // equal literals need not share one.
            const bool expected = std::find_if(c.Utilized.begin(), c.Utilized.end(), [&](const char* u) {
                                      return QString::fromLatin1(u) == QString::fromLatin1(name);
                                  }) != c.Utilized.end();
            EXPECT_EQ(m.CalcItemByName(QString::fromLatin1(name))->GetUtilized(), expected) << name;
        }
        // The characteristic's own items follow the one switch.
        for (TCalcItem* i :
             TCalcItemList{m.vDyn, m.ax, m.LoopGainRatio, m.RecommendChar, m.PrintTable, m.QMax, m.QMin})
            EXPECT_EQ(i->GetUtilized(), c.Optimization) << i->GetName().toStdString();
    }
}

// An unusual value at one point moves the items of all three points to the low level, keeping the
// row complete. Ordinary values leave them at the high level, out of the short view.
TEST_F(CVTest, UnusualResultsBringTheirItemsIntoTheShortView)
{
    // The velocity of sound of points 2 and 3 shows what their own fluid modules decide last; point 1's is
    // the main module's.
    const struct
    {
        const char* Name;
        std::function<void(TMCM3ControlValves&)> Set;
        // A function instead of a finished list, because each case builds its own module and the
        // items exist only from then on.
        std::function<TCalcItemList(TMCM3ControlValves&)> Items;
        TEDetailLevel Expected;
    } cases[] = {
        {"a reducer factor below 0.99", [](TMCM3ControlValves& m) { m.fpAp3->AssignValue(0.98L); },
         [](TMCM3ControlValves& m) {
             return TCalcItemList{m.fp, m.fpAp2, m.fpAp3};
         },
         dlLow},
        {"reducer factors of 0.99",
         [](TMCM3ControlValves& m) {
             // The limit itself still counts as ordinary: 0.98 brings the items forward, exactly
             // 0.99 does not.
             for (TCalcParameter* p : {m.fp, m.fpAp2, m.fpAp3}) p->AssignValue(0.99L);
         },
         [](TMCM3ControlValves& m) {
             return TCalcItemList{m.fp, m.fpAp2, m.fpAp3};
         },
         dlHigh},
        {"laminar flow at point 2", [](TMCM3ControlValves& m) { m.FlowTypeAp2->SetSwitchStatus(3); },
         [](TMCM3ControlValves& m) {
             // Only point 2 was set to laminar, yet the items of points 1 and 3 are expected to
             // follow it.
             return TCalcItemList{m.FlowType, m.FlowTypeAp2, m.FlowTypeAp3};
         },
         dlLow},
        {"turbulent flow", [](TMCM3ControlValves& m) { m.FlowType->SetSwitchStatus(1); },
         [](TMCM3ControlValves& m) {
             return TCalcItemList{m.FlowType, m.FlowTypeAp2, m.FlowTypeAp3};
         },
         dlHigh},
        {"a liquid under the method of 8-4",
         [](TMCM3ControlValves& m) {
             m.Phase->SetSwitchStatus(0);
             m.NoiseNormLiquid->SetSwitchStatus(1);
         },
         [](TMCM3ControlValves& m) { return TCalcItemList{m.Cf}; }, dlLow},
        {"a liquid under the method of 1979",
         [](TMCM3ControlValves& m) {
             m.Phase->SetSwitchStatus(0);
             m.NoiseNormLiquid->SetSwitchStatus(0);
         },
         [](TMCM3ControlValves& m) { return TCalcItemList{m.Cf}; }, dlHigh},
        {"a gas",
         [](TMCM3ControlValves& m) {
             m.Phase->SetSwitchStatus(2);
             // Set to the same liquid method that brings Cf forward for a liquid. For a gas it
             // must have no effect, so phase and method are both asked.
             m.NoiseNormLiquid->SetSwitchStatus(1);
         },
         [](TMCM3ControlValves& m) { return TCalcItemList{m.Cf}; }, dlHigh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEnginelessModule e;
        c.Set(e.m);
        e.m.SetActive(true);
        e.m.Calculate();
        for (TCalcItem* i : c.Items(e.m))
            EXPECT_EQ(int(Level(i)), int(c.Expected)) << i->GetName().toStdString();
    }
}

// While pipes share the valve's size, a run puts both ratings back to the first of the class and
// locks them. During loading the stored choice has to survive, or opening a document would change
// it.
TEST_F(CVTest, PipesOfTheValvesSizeTakeTheFirstRatingOfTheirClassExceptWhileLoading)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.PipeClass->SetText(QStringLiteral("EN 10216-2 nahtlos"));
    ASSERT_TRUE(m.LineSize->GetChecked());
    ASSERT_TRUE(m.CheckP1->GetChecked());
    Enter(m.DNV, 100);
    Enter(m.P1, 10);
    // The pipe proposed as on a change of the valve's size: the pipe data list its ratings.
    m.SuggestPipe2();
    // With a single rating the last would also be the first, and the test could not tell whether
    // the run had changed anything.
    ASSERT_GE(m.PN->GetValueCount(), 2);
    m.PN->SetReadOnly(false);
    m.PN->SetSwitchStatus(m.PN->GetValueCount() - 1);
    m.Calculate();
    EXPECT_EQ(m.PN->GetSwitchStatus(), d.GetFirstPNIndex());
    EXPECT_TRUE(m.PN->GetReadOnly());
    EXPECT_EQ(m.PN1->GetSwitchStatus(), d.GetFirstPN1Index());
    EXPECT_TRUE(m.PN1->GetReadOnly());

    // Off before the rating is changed by hand, so that no run puts it back before the loading
    // flag is set.
    m.SetActive(false);
    m.PN->SetReadOnly(false);
    m.PN->SetSwitchStatus(m.PN->GetValueCount() - 1);
    // Set before the activation and cleared after the run, so that any calculation the activation
    // starts also counts as loading.
    m.SetComponentLoading(true);
    m.SetActive(true);
    m.Calculate();
    m.SetComponentLoading(false);
    EXPECT_EQ(m.PN->GetSwitchStatus(), m.PN->GetValueCount() - 1);
    EXPECT_FALSE(m.PN->GetReadOnly());
}

// The wall becomes an input under three conditions together: pipes apart from the valve, the pipe
// given by its bore, and a noise method that needs the wall. The last two cases break the first
// two conditions one at a time.
TEST_F(CVTest, ThePipeWallAfterTheValveIsAnInputWhereTheNoiseStandardNeedsIt)
{
    // The pipe given by its bore, apart from the valve: the standards of 8-3, 8-4 and the ISA and VDMA 1989
    // methods take the wall thickness too.
    const struct
    {
        const char* Name;
        // Only the method for the present phase counts. The 1979 gas case carries liquid method 1,
        // which would ask for the wall with a liquid, and must still leave it disabled.
        int Phase, GasNorm, LiquidNorm;
        bool LineSize;
        int EnterDi;
        bool Enabled;
    } cases[] = {
        {"gas, VDMA 1989", 2, 1, 0, false, 2, true},
        {"gas, ISA", 2, 3, 0, false, 2, true},
        {"gas, VDMA 1979", 2, 0, 1, false, 2, false},
        {"liquid, 8-4", 0, 0, 1, false, 2, true},
        {"liquid, 2003", 0, 3, 2, false, 2, true},
        {"liquid, VDMA 1979", 0, 3, 0, false, 2, false},
        {"pipes of the valve's size", 2, 1, 1, true, 2, false},
        {"pipe by outer diameter and wall", 2, 1, 1, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEnginelessModule e;
        auto& m = e.m;
        m.Phase->SetSwitchStatus(c.Phase);
        m.NoiseNormGas->SetSwitchStatus(c.GasNorm);
        m.NoiseNormLiquid->SetSwitchStatus(c.LiquidNorm);
        m.LineSize->SetChecked(c.LineSize);
        m.EnterDi->SetSwitchStatus(c.EnterDi);
        m.SetActive(true);
        // Whatever the layers made of it: only this step enables it.
        m.tp->SetEnabled(false);
        m.Calculate();
        EXPECT_EQ(m.tp->GetEnabled(), c.Enabled);
        // An enabled item that takes no part would be no use as an input, so both are required
        // here. For the disabled cases nothing is said about taking part.
        if (c.Enabled) { EXPECT_TRUE(m.tp->GetUtilized()); }
    }
}

// The rangeability drops out for an on/off characteristic, or when a valve that was found brings a
// curve but no rangeability of its own. Each part of the second condition is also tested missing:
// found without a curve, and a curve without being found, both keep it in use.
TEST_F(CVTest, TheRangeabilityTakesPartUnlessTheValveClosesOnlyOrItsOwnCurveLeavesItOpen)
{
    const struct
    {
        const char* Name;
        int Characteristic;
        bool Found, Curve;
        Extended Phi0;
        bool Utilized;
    } cases[] = {
        {"equal percentage, no valve", 0, false, false, NA, true},
        {"on/off", 3, false, false, NA, false},
        {"a database valve's curve without rangeability", 0, true, true, NA, false},
        {"a database valve's curve with its rangeability", 0, true, true, 50, true},
        {"a database valve without a curve", 0, true, false, NA, true},
        {"a curve of a valve not found", 0, false, true, NA, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEnginelessModule e;
        auto& m = e.m;
        // A fresh description for each case. Curve, found mark and rangeability are set while it
        // is still owned here; the move below hands it to the valve type and leaves this pointer
        // empty.
        auto valve = std::make_unique<tValveDescription>();
        if (c.Curve) valve->LoadByHand(vmCharacteristic, false, tPolynom{0, 1}, 1, 0, 1);
        valve->SetValveFound(c.Found);
        valve->Setphi0(c.Phi0);
        m.ValveType->SetValveDescription(std::move(valve));
        m.CharacteristicType->SetSwitchStatus(c.Characteristic);
        // Activated only after valve and characteristic are in place, so the run decides on the
        // finished pair.
        m.SetActive(true);
        m.Calculate();
        EXPECT_EQ(m.Phi0->GetUtilized(), c.Utilized);
    }
}

} // namespace
