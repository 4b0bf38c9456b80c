// The operating characteristics of the window with fakes of the chart subsystem: the questions before, the
// computation, the overwrite or new-chart choice, the cancelled progress and a failure.

#include "app/controlvalve/tests/CVWindowFakes.h"
#include "app/controlvalve/tests/CVWindowFixture.h"
#include "calc/items/CalcMessage.h"

#include <QAction>
#include <QImage>
#include <QPainter>

namespace {

// IEC 60534-2-1 liquid example at point 1; points 2 and 3 at the same inlet pressure, 1.8 and 1.4 bar behind
// the valve, with the flows given in m3/h.
void ThreePoints(TCustomMCM3ControlValves& m, Extended q1, Extended q2, Extended q3)
{
    // Density in kg/m3, turning a flow in m3/h into the mass flow the document takes: 360 m3/h
    // becomes 360 x 965.4 = 347544 kg/h.
    constexpr Extended rho = 965.4L;
    // Has to come first: the flow of point 1 is entered again below and must win over the
    // example's own.
    EnterLiquidExample(m);
    // Points 2 and 3 are switched on before their values are entered.
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    Enter(m.T1Ap2, 89.85L);
    Enter(m.T1Ap3, 89.85L);
    Enter(m.P1Ap2, 6.8L);
    Enter(m.P1Ap3, 6.8L);
    Enter(m.p2Ap2, 1.8L);
    Enter(m.p2Ap3, 1.4L);
    Enter(m.Qm, q1 * rho);
    Enter(m.QmAp2, q2 * rho);
    Enter(m.QmAp3, q3 * rho);
}

// Installs both fakes before a test calls Open, so the window finds them from its construction on.
class CVWindowGraphics : public CVWindow
{
protected:
    CVWindowGraphics()
    {
        // The setters receive plain addresses. Side and Ops are members and fully constructed by
        // the time this body runs.
        SetCVSideWindows(&Side);
        SetCVDocumentOperations(&Ops);
    }
    ~CVWindowGraphics() override
    {
        // The window must go here and not in the base destructor: Side and Ops are destroyed
        // between the two, and the curve window and characteristics still refer to Side's log. The
        // pointers are withdrawn only after the window has stopped using them.
        Window.reset();
        SetCVSideWindows(nullptr);
        SetCVDocumentOperations(nullptr);
    }
    void Script(std::initializer_list<int> answers)
    {
        for (int a : answers) Ui.ScriptResult(a);
    }
    // Both parts are needed, since outdated characteristics still exist as an object while the
    // list already reports them as not calculated.
    bool Charted() { return Window->Characteristics() && Window->CalculationList().GetCharIsCalculated(); }
    TFakeSideWindows Side;
    TFakeOperations Ops;
};

// The undisturbed course, followed by a repeated display and by printing, each checked by its
// complete call sequence.
TEST_F(CVWindowGraphics, PointsOnOneCharacteristicAreChartedWithoutAQuestion)
{
    Open();
    ThreePoints(M(), 360, 240, 120);
    ASSERT_TRUE(M().CharIsPossible());
    // Switched off on purpose: the computation has to switch it on by itself, and without a box,
    // as the flows 360, 240 and 120 already fall from point to point.
    M().Optimization->SetChecked(false);
    ASSERT_TRUE(Window->CharsAction()->isEnabled());
    Window->ShowGraphics();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(M().Optimization->GetChecked());
    EXPECT_TRUE(Charted());
    // The exact list also proves that SortOps was not requested for points already in order.
    EXPECT_EQ(Ops.Log, (QStringList{"CheckAGA8", "CalculateQMax", "CalculateQmin"}));
    EXPECT_EQ(Side.Log,
              (QStringList{"NewCharacteristics", "Init", "CalculateCurves", "Select new", "Show"}));
    // The curve window's switches are back, the characteristics' action too.
    EXPECT_TRUE(Side.Curves->FRuler && Side.Curves->FVdma && Side.Curves->FTable);
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
    // The progress window had the calculation's name.
    bool progress = false;
    // Searches all recorded calls, because other calls surround the progress window; the ending is
    // compared since the text begins with the calculation's name.
    for (const auto& call : Ui.Calls())
        progress = progress || (call.kind == TScriptedUiService::Call::ckProgressShow &&
                                call.Text.endsWith(QStringLiteral(" - Kennlinien")));
    EXPECT_TRUE(progress);

    // Charted already: shown again, not computed again.
    Side.Log.clear();
    Window->ShowGraphics();
    // No "new" and no "changed" suffix: the existing chart is selected as it is.
    EXPECT_EQ(Side.Log, (QStringList{"Select", "Show"}));
    // Printing draws unseen and puts the curve window back as it was.
    Side.Log.clear();
    QImage page(400, 300, QImage::Format_RGB32);
    QPainter canvas(&page);
    Window->PrintGraphics(canvas, QRect(20, 30, 200, 111));
    // "Show" is missing because the window is not brought to its stored position for printing.
    // Saving comes before the move and loading after the drawing; otherwise the off-screen
    // position would be the one restored.
    EXPECT_EQ(Side.Log, (QStringList{"SavePlacement", "MoveOffScreen", "Select", "Print", "LoadPlacement"}));
    EXPECT_EQ(Side.Curves->PrintedOn, &page);
    // The odd height 111 and the offset would expose a rectangle that was rounded or moved to the
    // origin.
    EXPECT_EQ(Side.Curves->PrintedRect, QRect(20, 30, 200, 111));
    // Saving the placement is enabled again after printing.
    EXPECT_TRUE(Side.Curves->SavesPlacement);
}

// One path through the questions: the scripted answers in the order the boxes open, and the state
// expected afterwards.
struct TQuestionCase
{
    const char* Name;
    std::vector<int> Answers;
    // Counts the final error box too. In "No, then Yes to the order" the three are correction,
    // order and error, the last answered with mrOk.
    int Boxes;              // questions and error boxes shown
    bool OptimizationAfter; // Optimization checked at the end
    bool Sorted;
};

// Points 1 and 2 exchanged: no characteristic, and the order is wrong.
const TQuestionCase cQuestions[] = {
    {"Cancel to the correction", {mrCancel}, 1, false, false},
    {"Yes to the correction, Cancel to the order", {mrYes, mrCancel}, 2, true, false},
    {"No, then Yes to the order", {mrNo, mrYes, mrOk}, 3, false, true},
    {"No, then No to the order", {mrNo, mrNo, mrOk}, 3, false, false},
};

// All cases run in one window, so each round sets up its points and clears the logs again.
TEST_F(CVWindowGraphics, TheQuestionsBeforeAnImpossibleCharacteristicEndItOrCorrectIt)
{
    Open();
    for (const TQuestionCase& c : cQuestions) {
        SCOPED_TRACE(c.Name);
        // 240 at point 1 lies below 360 at point 2, which breaks Q,max > Q,norm.
        ThreePoints(M(), 240, 360, 120);
        M().Optimization->SetChecked(false);
        ASSERT_FALSE(M().CharIsPossible());
        Ops.Log.clear();
        Side.Log.clear();
        // Boxes() keeps growing over the rounds; this count marks where the current round's boxes
        // start.
        const std::size_t before = Boxes().size();
        for (int a : c.Answers) Ui.ScriptResult(a);
        Window->ShowGraphics();
        const auto boxes = Boxes();
        // An assertion and not an expectation, because the lines below index into the boxes.
        ASSERT_EQ(boxes.size() - before, std::size_t(c.Boxes));
        EXPECT_TRUE(boxes[before].Message.Msg.startsWith(
            QStringLiteral("Mit überschriebenen Ventilfaktoren oder Stoffwerten ist eine Kennlinienberechnung "
                           "nicht möglich.\n\nSollen die Werte")));
        if (c.Boxes > 1) {
            EXPECT_TRUE(boxes[before + 1].Message.Msg.startsWith(
                QStringLiteral("Für eine Kennlinienberechnung muss Q,max > Q,norm > Q,min gelten.\n\n"))); }
        if (c.Boxes > 2) { EXPECT_EQ(boxes[before + 2].Message.DlgType, mtError); }
        EXPECT_EQ(M().Optimization->GetChecked(), c.OptimizationAfter);
        // The fake sorts nothing, so the points remain exchanged even after Yes, and the error box
        // still follows.
        EXPECT_EQ(Ops.Log.contains(QStringLiteral("SortOps")), c.Sorted);
        EXPECT_FALSE(Side.Log.contains(QStringLiteral("NewCharacteristics")));
        EXPECT_TRUE(Window->CharsAction()->isEnabled());
        // An answer left over would be taken by the first box of the next round and shift its
        // course.
        EXPECT_EQ(Ui.PendingAnswers(), 0u);
    }
}

// 360 against 360 must not raise the order question, which would have been a second box before the
// error.
TEST_F(CVWindowGraphics, EqualFlowsOfPointsOneAndTwoAreNoWrongOrder)
{
    Open();
    ThreePoints(M(), 360, 360, 120);
    // Checked beforehand, so that the question about correcting overwritten values is not the
    // reason for a box.
    M().Optimization->SetChecked(true);
    // The case needs equal flows without a characteristic; if the document finds one, there is
    // nothing to test here.
    if (M().CharIsPossible()) GTEST_SKIP() << "equal flows give a characteristic here";
    Ui.ScriptResult(mrOk);
    Window->ShowGraphics();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u); // the error box only
    EXPECT_EQ(boxes[0].Message.DlgType, mtError);
}

TEST_F(CVWindowGraphics, NoToTheValveTooSmallEndsTheComputation)
{
    Open();
    ThreePoints(M(), 360, 240, 120);
    // Overrides the valve's kvs with a value below the required kv; the assertion below makes sure
    // that this relation really holds.
    Enter(M().kvs, 160);
    ASSERT_TRUE(M().CharIsPossible());
    ASSERT_LT(M().kvs->GetValue(), M().kv->GetValue());
    Ui.ScriptResult(mrNo);
    Window->ShowGraphics();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].Message.Msg.startsWith(QStringLiteral("Das Ventil ist zu klein gewählt: ")));
    EXPECT_TRUE(Boxes()[0].Message.Msg.endsWith(QStringLiteral("\nMöchten Sie die Kennlinien dennoch berechnen?")));
    EXPECT_FALSE(Charted());
    // An empty log means the question comes before any characteristics are created.
    EXPECT_TRUE(Side.Log.isEmpty());
    // The same state asked again with Yes must chart, so the refusal left nothing behind that
    // blocks a second attempt.
    Ui.ScriptResult(mrYes);
    Window->ShowGraphics();
    EXPECT_TRUE(Charted());
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
}

// Three rounds on one window: new chart, overwrite, cancel. Each starts by changing the flow of
// point 3, which makes the chart outdated.
TEST_F(CVWindowGraphics, OutdatedCharacteristicsAreOverwrittenOrChartedAnewAndTheChoiceIsKept)
{
    Open();
    ThreePoints(M(), 360, 240, 120);
    Window->ShowGraphics();
    ASSERT_TRUE(Charted());
    ICVCharacteristics* first = Window->Characteristics();

    // A calculation marks them outdated; the new-chart choice makes a second calculation with new ones.
    Enter(M().QmAp3, 100 * 965.4L);
    ASSERT_FALSE(Window->CalculationList().GetCharIsCalculated());
    TScriptedUiService::Answer fresh;
    fresh.Result = mrOk;
    // Index 1 is the choice of a new chart, index 0 the overwriting of the existing one.
    fresh.Index = 1;
    Ui.Script(fresh);
    Side.Log.clear();
    // Must be armed before ShowGraphics, which does not return while a modal dialog is open; the
    // timer then closes the dialog from inside its event loop.
    RejectNextModal(); // the new calculation keeps its identifier
    Window->ShowGraphics();
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Message.form, TMessageRequest::mfRadio);
    EXPECT_EQ(boxes[0].Message.Index, 0); // preset to the first choice
    EXPECT_TRUE(boxes[0].Message.Msg.endsWith(QStringLiteral("sind nicht mehr aktuell.\n\nSie können entweder")));
    EXPECT_EQ(Window->ChartChoice(), 1);
    EXPECT_EQ(Window->CalculationList().GetCount(), 2);
    EXPECT_TRUE(Charted());
    EXPECT_NE(Window->Characteristics(), first);
    EXPECT_TRUE(Side.Log.contains(QStringLiteral("Select new")));

    // The next question is preset to the kept choice; overwriting redraws the same object.
    Enter(M().QmAp3, 110 * 965.4L);
    // Taken before the call, so that the comparison afterwards shows whether the object was kept.
    ICVCharacteristics* second = Window->Characteristics();
    TScriptedUiService::Answer over;
    over.Result = mrOk;
    over.Index = 0;
    Ui.Script(over);
    Side.Log.clear();
    Window->ShowGraphics();
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The preset is now 1, the choice confirmed in the round before, where it had been 0.
    EXPECT_EQ(boxes[1].Message.Index, 1);
    EXPECT_EQ(Window->ChartChoice(), 0);
    EXPECT_EQ(Window->Characteristics(), second);
    // "changed" without "new" tells the curve window to redraw characteristics it already has.
    EXPECT_TRUE(Side.Log.contains(QStringLiteral("Select changed")));
    EXPECT_FALSE(Side.Log.contains(QStringLiteral("NewCharacteristics")));
    EXPECT_TRUE(Charted());

    // Cancel leaves them outdated.
    Enter(M().QmAp3, 120 * 965.4L);
    Ui.ScriptResult(mrCancel);
    Window->ShowGraphics();
    EXPECT_FALSE(Window->CalculationList().GetCharIsCalculated());
    // Cancelling keeps the old object selected; only its outdated state remains.
    EXPECT_EQ(Window->Characteristics(), second);
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
}

TEST_F(CVWindowGraphics, ACancelledProgressEndsWithoutAChart)
{
    Open();
    ThreePoints(M(), 360, 240, 120);
    Ui.CancelProgressAt = true;
    Window->ShowGraphics();
    EXPECT_FALSE(Charted());
    EXPECT_EQ(Window->Characteristics(), nullptr);
    // The cancellation takes effect before the characteristics are tied to the document.
    EXPECT_FALSE(Side.Log.contains(QStringLiteral("Init")));
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
    bool hidden = false;
    // The progress window has to be hidden on the cancelled path as well.
    for (const auto& call : Ui.Calls()) hidden = hidden || call.kind == TScriptedUiService::Call::ckProgressHide;
    EXPECT_TRUE(hidden);
}

TEST_F(CVWindowGraphics, CharacteristicsTheDocumentRefusesGiveNoChart)
{
    Open();
    ThreePoints(M(), 360, 240, 120);
    // Set before ShowGraphics, since the factory copies it on creation.
    Side.InitOk = false;
    Window->ShowGraphics();
    EXPECT_FALSE(Charted());
    EXPECT_FALSE(Side.Log.contains(QStringLiteral("CalculateCurves")));
}

TEST_F(CVWindowGraphics, AFailureWhileShowingClearsTheCharacteristicsAndFreesTheAction)
{
    Open();
    ThreePoints(M(), 360, 240, 120);
    Side.Curves->ThrowOnSelect = true;
    // Called directly, the method passes the exception on after clearing up; the two checks below
    // look at that state.
    EXPECT_THROW(Window->ShowGraphics(), EMxException);
    EXPECT_EQ(Window->Characteristics(), nullptr);
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
    // Through the action the failure is shown, not passed on.
    Window->CharsAction()->trigger();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_TRUE(Boxes().back().Message.Msg.contains(QStringLiteral("Grafik kaputt")));
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
}

TEST_F(CVWindowGraphics, NothingHappensWhileTheActionIsDisabled)
{
    Open();
    ThreePoints(M(), 360, 240, 120);
    Window->CharsAction()->setEnabled(false);
    Window->ShowGraphics();
    EXPECT_TRUE(Side.Log.isEmpty());
    // The early return must not enable the action as the other endings do.
    EXPECT_FALSE(Window->CharsAction()->isEnabled());
}

} // namespace
