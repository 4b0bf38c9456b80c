// Document snapshots and the undo history on the real control-valve documents: what a snapshot carries comes back
// into a fresh document, twenty steps back and forth give every state again, and a damaged or foreign snapshot
// changes nothing. A probe of the free point in its narrow bracket leaves the document as a full bracket does.

#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/MCMCvMixPhase.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "controlvalve/tests/CVExamples.h"
#include "controlvalve/tests/CVTestDocument.h"
#include "controlvalve/tests/DocumentStates.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"

#include <functional>
#include <string>
#include <tuple>

namespace {

// The first item that differs, for a readable failure.
void ExpectSameState(const std::vector<TItemState>& expected, const std::vector<TItemState>& actual,
                     const std::string& where)
{
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(expected[i], actual[i]) << where;
}

// The same for what the user entered; results are calculated again after every read.
void ExpectSameInputs(const std::vector<TItemState>& expected, const std::vector<TItemState>& actual,
                      const std::string& where)
{
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i].Input == isUser || actual[i].Input == isUser) {
            ASSERT_EQ(expected[i], actual[i]) << where;
        }
}

void AddPlantField(TSuperCalcModule& doc)
{
    auto* field = static_cast<TMxAddDataStr*>(doc.AdditionalDatas()->AddNewItem(
        TMxAddDataStr::StaticClassInfo(), QStringLiteral("Plant"), QStringLiteral("Plant"), QString()));
    field->SetData(QStringLiteral("North 2"));
}

// What the user entered: the main module's inputs, which feed the document's other modules, and the additional
// data.
std::vector<TItemState> MainStateOf(const TSuperCalcModule& doc)
{
    std::vector<TItemState> all = StateOf(doc);
    const QString main = doc.MainCalcModule()->Name() + u'.';
    std::erase_if(all, [&](const TItemState& s) {
        return !s.Item.startsWith(main) && !s.Item.startsWith(QStringLiteral("AdditionalData."));
    });
    return all;
}

// A snapshot read into a fresh document gives back what the user entered, and a read document comes back
// whole.
template <class TDocument> void CheckSnapshots(TDocument& doc)
{
    TDocument fresh;
    fresh.SetActive(true);
    fresh.LoadSnapshot(doc.SaveSnapshot(false));
    ExpectSameInputs(MainStateOf(doc), MainStateOf(fresh), "fresh document");
    // A read calculates every module, also those a change never reached.
    TDocument again;
    again.SetActive(true);
    again.LoadSnapshot(fresh.SaveSnapshot(false));
    ExpectSameState(StateOf(fresh), StateOf(again), "document read from a read one");
}

// Three points and a resistor behind the valve, with a field of additional data.
void ThreePointsAndResistor(TSuperCalcModule& doc, TCustomMCM3ControlValves& m)
{
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    for (auto [p1, p2, t1, qm] :
         {std::tuple{m.P1Ap2, m.p2Ap2, m.T1Ap2, m.QmAp2}, std::tuple{m.P1Ap3, m.p2Ap3, m.T1Ap3, m.QmAp3}}) {
        Enter(p1, 6.0L);
        Enter(p2, 2.5L);
        Enter(t1, 80.0L);
        Enter(qm, 200000.0L);
    }
    m.UseResistors->SetChecked(true);
    m.ResistorType->SetSwitchStatus(0);
    AddPlantField(doc);
}

// The liquid or gas example at three points with a resistor, in an active document.
TCustomMCM3ControlValves& EnterExample(TCustomSCMSubstances& doc, TCustomMCM3ControlValves& m, bool gas)
{
    doc.SetActive(true);
    doc.CalcMessageContainer1()->SetActive(true);
    if (gas) EnterGasExample(m);
    else EnterLiquidExample(m);
    ThreePointsAndResistor(doc, m);
    return m;
}

TEST_F(CVTest, ControlValveSnapshotsKeepEveryInputAndReadDocumentsComeBackWhole)
{
    for (bool gas : {false, true}) {
        SCOPED_TRACE(gas ? "gas example" : "liquid example");
        TSCM3ControlValves doc;
        EnterExample(doc, *doc.GetMCMControlValves(), gas);
        CheckSnapshots(doc);
    }
}

TEST_F(CVTest, UndoStepsBackThroughValueChanges)
{
    TSCM3ControlValves doc;
    doc.SetActive(true);
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    EnterLiquidExample(m);
    doc.SetUseHistory(true);
    doc.InitHistory();
    const auto s0 = MainStateOf(doc);
    Enter(m.P1, 7.2L);
    const auto s1 = MainStateOf(doc);
    Enter(m.T1, 95);
    Enter(m.T1, 95);
    EXPECT_EQ(doc.HistoryCount(), 3) << "a value entered again is no step";
    ASSERT_TRUE(doc.UnDo());
    ExpectSameInputs(s1, MainStateOf(doc), "one step back");
    ASSERT_TRUE(doc.UnDo());
    ExpectSameInputs(s0, MainStateOf(doc), "two steps back");
    EXPECT_FALSE(doc.UnDo());
}

// An undo that writes the earlier items back without calculating leaves the document as the calculation had
// left it: the next change gives what it gives on a document that never saw the undone change.
TEST_F(CVTest, AChangeAfterAnUndoGivesWhatItGivesWithoutTheUndoneChange)
{
    TSCM3ControlValves undone, direct;
    for (TSCM3ControlValves* doc : {&undone, &direct}) {
        doc->SetActive(true);
        doc->CalcMessageContainer1()->SetActive(true);
        EnterLiquidExample(*doc->GetMCMControlValves());
    }
    undone.SetUseHistory(true);
    undone.InitHistory();
    TCustomMCM3ControlValves& m = *undone.GetMCMControlValves();
    // A value that brings a message of its own: an outlet pressure above the inlet's.
    Enter(m.p2, 9);
    ASSERT_TRUE(undone.UnDo());
    Enter(m.T1, 95);
    Enter(direct.GetMCMControlValves()->T1, 95);
    // The two documents differ only in the times they were made and changed.
    const auto undated = [](std::vector<TItemState> states) {
        std::erase_if(states, [](const TItemState& s) { return s.Item.contains(QStringLiteral(".When")); });
        return states;
    };
    ExpectSameState(undated(MainStateOf(direct)), undated(MainStateOf(undone)), "T1 after the undo");
    const auto messages = [](TSCM3ControlValves& doc) {
        QStringList texts;
        TCalcMessageContainer* c = doc.GetCalcMessages();
        for (int i = 0; c && i < c->MessageCount(); ++i)
            texts << c->MessageItem(i)->CalcMessage() + QStringLiteral(" @ ") +
                         (c->MessageItem(i)->CalcItem() ? c->MessageItem(i)->CalcItem()->GetName() : QString());
        return texts;
    };
    EXPECT_EQ(messages(undone), messages(direct));
}

// Twenty mixed changes as a user makes them, each one history step: values, units, switches and a fluid. Each
// changes the example it is made on (the gas example has carbon dioxide and the second valve type already).
std::vector<std::function<void()>> MixedChanges(TCustomMCM3ControlValves& m, bool gas)
{
    return {
        [&] { Enter(m.P1, 7.0L); },
        [&] { m.P1->SetCalcUnitNo(1); },
        [&] { Enter(m.T1, 70); },
        [&] { m.Use3rdOp->SetChecked(false); },
        [&] { Enter(m.Qm, 300000); },
        [&] { m.p2->SetCalcUnitNo(2); },
        [&m, gas] { m.FluidName->SetText(gas ? QStringLiteral("Luft") : QStringLiteral("Kohlendioxid")); },
        [&] { Enter(m.DNV, 100); },
        [&] { m.Use2ndOp->SetChecked(false); },
        [&] { m.UseResistors->SetChecked(false); },
        [&] { m.T1->SetCalcUnitNo(1); },
        [&] { m.Use3rdOp->SetChecked(true); },
        [&] { m.FluidName->SetText(QStringLiteral("Wasser")); },
        [&m, gas] { m.ValveType->SetSwitchStatus(gas ? 0 : 1); },
        [&] { Enter(m.p2, 3.0L); },
        [&] { m.Use2ndOp->SetChecked(true); },
        // The pipe's inner diameter follows its nominal size and takes no entry: a change of the valve's size.
        [&] { Enter(m.DNV, 125); },
        [&] { m.Qm->SetCalcUnitNo(1); },
        [&] { m.UseResistors->SetChecked(true); },
        [&] { Enter(m.P1, 6.5L); },
    };
}

// Every undo step gives back exactly the state before its change, results included, and the same changes made
// again after twenty steps back give every later input again; a snapshot of either end reads into a fresh
// document.
template <class TDocument> void CheckTwentyStepsBackAndForth(bool gas)
{
    SCOPED_TRACE(gas ? "gas example" : "liquid example");
    TDocument doc;
    TCustomMCM3ControlValves& m = EnterExample(doc, *doc.GetMCMControlValves(), gas);
    doc.SetUseHistory(true);
    doc.InitHistory();
    const auto changes = MixedChanges(m, gas);
    ASSERT_EQ(int(changes.size()), doc.MaxHistoryCount());
    std::vector<std::vector<TItemState>> states{MainStateOf(doc)};
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            doc.BeginUpdate();
            changes[i]();
            doc.EndUpdate(true);
            if (pass == 0) {
                states.push_back(MainStateOf(doc));
            } else {
                // What the user entered comes back; results may differ, since the calculation of a change
                // reaches results of the second and third point only on some paths.
                ExpectSameInputs(states[i + 1], MainStateOf(doc), "change " + std::to_string(i + 1) + " again");
                states[i + 1] = MainStateOf(doc);
            }
            if (testing::Test::HasFatalFailure()) return;
        }
        ASSERT_EQ(doc.HistoryCount(), int(changes.size()) + 1);
        CheckSnapshots(doc);
        for (std::size_t i = changes.size(); i-- > 0;) {
            ASSERT_TRUE(doc.UnDo()) << "step " << i + 1;
            ExpectSameState(states[i], MainStateOf(doc), "undo of change " + std::to_string(i + 1));
            if (testing::Test::HasFatalFailure()) return;
        }
        EXPECT_FALSE(doc.UnDo());
        CheckSnapshots(doc);
    }
}

TEST_F(CVTest, TwentyUndoStepsAndTheChangesMadeAgainGiveEveryStateBack)
{
    for (bool gas : {false, true}) CheckTwentyStepsBackAndForth<TSCM3ControlValves>(gas);
}

// Water with air, 6 to 4 bar, 100 000 kg/h, all liquid at the inlet.
void EnterWaterWithAir(TMCMCvMixPhase& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.FluidNameV->SetText(QStringLiteral("Luft"));
    Enter(m.T1, 20);
    Enter(m.P1, 6);
    Enter(m.p2, 4);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    Enter(m.kvs, 400);
    Enter(m.xFG1, 1);
    Enter(m.Qm, 100000);
}

// The two-phase document's read of a snapshot calculates the parts and their correction as a change does, once.
TEST_F(MixPhaseTest, TwoPhaseSnapshotsReadIntoAFreshDocumentAndUndoGivesEveryStateBack)
{
    std::unique_ptr<TSCMCVMixPhase> doc = NewMixDocument();
    TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
    EnterWaterWithAir(m);
    CheckSnapshots(*doc);

    doc->SetUseHistory(true);
    doc->InitHistory();
    const std::vector<std::function<void()>> changes = {
        [&] { Enter(m.P1, 7); }, [&] { m.P1->SetCalcUnitNo(1); }, [&] { Enter(m.T1, 30); },
        [&] { Enter(m.Qm, 80000); }, [&] { Enter(m.xFG1, 0.9L); }, [&] { m.ValveType->SetSwitchStatus(1); },
    };
    std::vector<std::vector<TItemState>> states{MainStateOf(*doc)};
    for (const auto& change : changes) {
        doc->BeginUpdate();
        change();
        doc->EndUpdate(true);
        states.push_back(MainStateOf(*doc));
    }
    ASSERT_EQ(doc->HistoryCount(), int(changes.size()) + 1);
    for (std::size_t i = changes.size(); i-- > 0;) {
        ASSERT_TRUE(doc->UnDo()) << "step " << i + 1;
        ExpectSameState(states[i], MainStateOf(*doc), "undo of change " + std::to_string(i + 1));
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_FALSE(doc->UnDo());
}

TEST_F(CVTest, ADamagedOrForeignSnapshotIsRefusedAndTheDocumentStaysAsItWas)
{
    TSCM3ControlValves doc;
    doc.SetActive(true);
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    EnterLiquidExample(m);
    const QByteArray whole = doc.SaveSnapshot(false);
    Enter(m.P1, 7.5L);
    const std::vector<TItemState> before = MainStateOf(doc);

    QByteArray flipped = whole;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
    TSCMCVMixPhase other;
    const QByteArray foreign = other.SaveSnapshot(false);
    for (const QByteArray& bad : {whole.left(whole.size() - 7), whole.left(12), flipped, foreign, QByteArray()}) {
        EXPECT_THROW(doc.LoadSnapshot(bad), EMxException);
        ExpectSameInputs(before, MainStateOf(doc), "after a refused load");
        EXPECT_FALSE(doc.ReadFromStream(bad, true));
        ExpectSameInputs(before, MainStateOf(doc), "after a refused read");
    }
    EXPECT_TRUE(doc.ReadFromStream(whole, true));
    EXPECT_EQ(double(m.P1->GetValue()), 6.8);
}

// The messages as the calculation window lists them: in the container's order, texts resolved.
QStringList ShownMessages(const TSuperCalcModule& doc)
{
    QStringList shown;
    TCalcMessageContainer* c = doc.GetCalcMessages();
    if (!c) return shown;
    c->EvaluateMessages();
    for (int i = 0; i < c->MessageCount(); ++i) {
        const TCalcMessagePtr m = c->MessageItem(i);
        shown << QString::number(int(m->MessageType())) + u' ' + QString::number(m->No()) + u' ' + m->CalcMessage() +
                     QStringLiteral(" @ ") + (m->CalcItem() ? m->CalcItem()->GetName() : QString());
    }
    return shown;
}

// Every item but the dates of making and changing, which differ between two documents.
std::vector<TItemState> UndatedStateOf(const TSuperCalcModule& doc)
{
    std::vector<TItemState> states = StateOf(doc);
    std::erase_if(states, [](const TItemState& s) { return s.Item.contains(QStringLiteral(".When")); });
    return states;
}

// What the window shows of a document: every item but the dates, and the message list.
struct TShownDocument
{
    std::vector<TItemState> Items;
    QStringList Messages;
    bool operator==(const TShownDocument&) const = default;
};

TShownDocument ShownOf(const TSuperCalcModule& doc)
{
    return {UndatedStateOf(doc), ShownMessages(doc)};
}

// Each item that differs, for a readable failure.
void ExpectSameShown(const TShownDocument& expected, const TShownDocument& actual, const std::string& where)
{
    ASSERT_EQ(expected.Items.size(), actual.Items.size()) << where;
    for (std::size_t k = 0; k < expected.Items.size(); ++k)
        EXPECT_EQ(expected.Items[k], actual.Items[k]) << where;
    EXPECT_EQ(expected.Messages.join(u'\n').toStdString(), actual.Messages.join(u'\n').toStdString()) << where;
}

void ExpectSameDocument(const TSuperCalcModule& expected, const TSuperCalcModule& actual, const std::string& where)
{
    ExpectSameShown(ShownOf(expected), ShownOf(actual), where);
}

// Full brackets until one changes nothing: the state a calculation has to reach.
void Settle(TSuperCalcModule& doc)
{
    for (int round = 0; round < 6; ++round) {
        const TShownDocument before = ShownOf(doc);
        doc.BeginSetValues();
        doc.EndSetValues();
        if (ShownOf(doc) == before) return;
    }
    ADD_FAILURE() << "the document does not settle";
}

// One full bracket, with a change or without, leaves the document settled: closing it again changes no item and
// no message, after the set-up and after each change.
void CheckOneCloseSettles(TSuperCalcModule& doc, const std::vector<std::function<void()>>& changes)
{
    for (std::size_t i = 0; i <= changes.size(); ++i) {
        const std::string where = i == 0 ? "a close after the set-up" : "change " + std::to_string(i);
        doc.BeginSetValues();
        if (i > 0) changes[i - 1]();
        doc.EndSetValues();
        const TShownDocument once = ShownOf(doc);
        Settle(doc);
        ExpectSameShown(ShownOf(doc), once, where);
        if (testing::Test::HasFailure()) return;
    }
}

TEST_F(CVTest, OneFullCloseOfABracketGivesTheSettledState)
{
    for (bool gas : {false, true}) {
        SCOPED_TRACE(gas ? "gas example" : "liquid example");
        TSCM3ControlValves doc;
        TCustomMCM3ControlValves& m = EnterExample(doc, *doc.GetMCMControlValves(), gas);
        CheckOneCloseSettles(doc, MixedChanges(m, gas));
    }
}

// Probes of the free point at three flows, each in the narrow bracket of the stroke position on one document
// and in a full bracket on the other, after each change of the table made the same way on both: every item,
// the messages and the answers are the same.
template <class TDocument>
void CompareProbes(TDocument& narrow, TDocument& full, TCustomMCM3ControlValves& mn, TCustomMCM3ControlValves& mf,
                   const std::function<std::vector<std::function<void()>>(TCustomMCM3ControlValves&)>& changesOf)
{
    narrow.SetNarrowSetValuesAllowed(true);
    full.SetNarrowSetValuesAllowed(false);
    const auto narrowChanges = changesOf(mn);
    const auto fullChanges = changesOf(mf);
    for (std::size_t i = 0; i <= narrowChanges.size(); ++i) {
        const std::string after = i == 0 ? "the set-up" : "change " + std::to_string(i);
        if (i > 0) {
            narrowChanges[i - 1]();
            fullChanges[i - 1]();
        }
        Settle(narrow);
        Settle(full);
        ExpectSameDocument(full, narrow, after);
        if (testing::Test::HasFailure()) return;
        for (Extended share : {0.6L, 0.25L, 0.95L}) {
            const std::string where = "probe at " + std::to_string(double(share)) + " of Qm after " + after;
            Extended kvN = 0, hN = 0, kvF = 0, hF = 0;
            mn.CalculateStrokePos(mn.Qm->GetValue() * share, kvN, hN);
            mf.CalculateStrokePos(mf.Qm->GetValue() * share, kvF, hF);
            EXPECT_EQ(double(kvN), double(kvF)) << where;
            EXPECT_EQ(double(hN), double(hF)) << where;
            ExpectSameDocument(full, narrow, where);
            if (testing::Test::HasFailure()) return;
        }
    }
}

TEST_F(CVTest, ProbesInANarrowBracketLeaveTheDocumentAsAFullBracketDoes)
{
    for (bool gas : {false, true}) {
        SCOPED_TRACE(gas ? "gas example" : "liquid example");
        TSCM3ControlValves narrow, full;
        TCustomMCM3ControlValves& mn = EnterExample(narrow, *narrow.GetMCMControlValves(), gas);
        TCustomMCM3ControlValves& mf = EnterExample(full, *full.GetMCMControlValves(), gas);
        CompareProbes<TSCM3ControlValves>(narrow, full, mn, mf, [gas](TCustomMCM3ControlValves& m) {
            return MixedChanges(m, gas);
        });
    }
}

// Changes of the two-phase example: values, a unit, the valve type and the gas.
std::vector<std::function<void()>> TwoPhaseChanges(TMCMCvMixPhase& m)
{
    return {
        [&] { Enter(m.P1, 7); },
        [&] { m.P1->SetCalcUnitNo(1); },
        [&] { Enter(m.T1, 30); },
        [&] { Enter(m.Qm, 80000); },
        [&] { Enter(m.xFG1, 0.9L); },
        [&] { m.ValveType->SetSwitchStatus(1); },
        [&] { m.FluidNameV->SetText(QStringLiteral("Kohlendioxid")); },
        [&] { Enter(m.p2, 2); },
    };
}

TEST_F(MixPhaseTest, TwoPhaseProbesInANarrowBracketLeaveTheDocumentAsAFullBracketDoes)
{
    std::unique_ptr<TSCMCVMixPhase> narrow = NewMixDocument();
    std::unique_ptr<TSCMCVMixPhase> full = NewMixDocument();
    for (TSCMCVMixPhase* doc : {narrow.get(), full.get()}) {
        TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
        EnterWaterWithAir(m);
        AddPlantField(*doc);
    }
    CompareProbes<TSCMCVMixPhase>(*narrow, *full, *narrow->GetMCMCvMixPhase(), *full->GetMCMCvMixPhase(),
                                  [](TCustomMCM3ControlValves& base) {
                                      return TwoPhaseChanges(static_cast<TMCMCvMixPhase&>(base));
                                  });
}

TEST_F(MixPhaseTest, OneFullCloseOfATwoPhaseBracketGivesTheSettledState)
{
    std::unique_ptr<TSCMCVMixPhase> doc = NewMixDocument();
    TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
    EnterWaterWithAir(m);
    AddPlantField(*doc);
    CheckOneCloseSettles(*doc, TwoPhaseChanges(m));
}

} // namespace
