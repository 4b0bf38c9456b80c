// Printing preparation, the point buttons with the message container's guard, and the side windows through
// fakes of their subsystems.

#include "app/controlvalve/tests/CVWindowFakes.h"
#include "app/controlvalve/tests/CVWindowFixture.h"
#include "app/print/PrintExport.h"
#include "calc/items/CalcMessage.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/MultiSwitchGroupBox.h"
#include "cvlists/CVDescriptionListViews.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A job that prints nothing: the window's hooks only prepare and restore its own controls.
class TQuietPrintJob : public ICalcPrintJob
{
public:
    void SetOptions(const IPrintOptions&) override {}
    // The reference points into this object, so it stays valid only as long as the job does; the
    // fixture holds the job as a member for that reason.
    IPrintOptions& GetOptions() override { return Options; }
    void AddComponent(QWidget&) override {}
    void PrintPageList() override {}

private:
    struct TOptions : IPrintOptions
    {
        void SetValues(const QUuid&) override {}
        bool Execute() override { return false; }
        void Store(const QUuid&) override {}
        bool QueryPrintGraphics() const override { return false; }
    } Options;
};

// Fixture for the tests of printing, the point buttons and the side windows. It registers its
// fakes globally before a test opens the window, and the tests then read from the fakes' logs what
// the window called. One object serves as side windows, curves viewer and valve editor, so calls
// to these share one log, while document operations are logged separately.
class CVWindowSide : public CVWindow
{
protected:
    CVWindowSide()
    {
        SetCVSideWindows(&Side);
        SetCVDocumentOperations(&Ops);
        SetValveCurvesViewer(&Side);
        SetCVValveEditor(&Side);
    }
    ~CVWindowSide() override
    {
        // The window has to go first. The fakes are members of this class and are destroyed before
        // the base fixture's members, so a window left to the base would outlive the objects it
        // was given.
        Window.reset();
        SetCVSideWindows(nullptr);
        SetCVDocumentOperations(nullptr);
        // The viewer alone is put back to the one found at construction; the other three
        // registrations are cleared.
        SetValveCurvesViewer(Viewer);
        SetCVValveEditor(nullptr);
    }
    // Whether each control on the pages is hidden, by object path.
    std::map<QString, bool> Hidden() const
    {
        // The running index keeps controls with equal or empty names apart. Two of these maps can
        // therefore be compared only while the pages hold the same widgets in the same order.
        // isHidden() reads the widget's own flag, whereas isVisible() would also be false for
        // everything on a page that is not current.
        std::map<QString, bool> out;
        const auto all = Window->DialogPageControl()->findChildren<QWidget*>();
        for (int i = 0; i < all.size(); ++i) out[all[i]->objectName() + QString::number(i)] = all[i]->isHidden();
        return out;
    }
    TFakeSideWindows Side;
    TFakeOperations Ops;
    // Initialised before the constructor's body runs, so it holds the viewer registered earlier
    // and not the fake.
    IValveCurvesViewer* Viewer = ValveCurvesViewer();
    TQuietPrintJob Job;
};

TEST_F(CVWindowSide, PrintingHidesItsControlsAndShowsThemAgainAfterwards)
{
    Open();
    Show();
    EnterLiquidExample(M());
    M().LineSize->SetChecked(false);
    Window->AfterCalculate();
    const auto before = Hidden();
    const int tabs = Window->DialogPageControl()->count();
    // Switched on only after the explicit AfterCalculate() above, so that the run made there does
    // not count in the check of AfterRuns at the end.
    Window->RecordAfterRuns = true;
    QList<TMultiSwitchGroupBox*> flowBoxes;
    // Collected before the preparation, because afterwards visibility is the thing under test.
    // Visibility is asked relative to the tab page, so a box on a page that is not current counts
    // too.
    for (QWidget* c : Window->ControlsOfItem(QStringLiteral("QmOrQv")))
        if (auto* box = qobject_cast<TMultiSwitchGroupBox*>(c); box && box->isVisibleTo(TabSheetOf(box)))
            flowBoxes << box;
    // With no box found, the loop over flowBoxes below would pass without checking anything.
    ASSERT_FALSE(flowBoxes.isEmpty());
    Window->BeforePrintElements(Job);
    for (const char* item : {"Optimization", "FilterValveDatabase", "Use2ndOp", "Use3rdOp", "RecommendChar",
                             "UseResistors", "PrintTable", "kvsSuggMin", "KvsSuggMax", "MinDN", "QmOrQv",
                             "LineValveSize"})
        for (QWidget* c : Window->ControlsOfItem(QString::fromLatin1(item))) {
            // Group boxes are left out here because they stay visible with their flows; they are
            // checked separately below.
            if (!qobject_cast<TMultiSwitchGroupBox*>(c)) {
                EXPECT_FALSE(c->isVisibleTo(TabSheetOf(c))) << item;
            }
        }
    // Point 1's sized Kv is printed where the window shows it.
    int kvShown = 0;
    for (QWidget* c : Window->ControlsOfItem(QStringLiteral("kv"))) kvShown += c->isVisibleTo(TabSheetOf(c)) ? 1 : 0;
    EXPECT_GE(kvShown, 1);
    // The box of the flow input keeps its flows; only its choice, the radio buttons, is hidden.
    for (TMultiSwitchGroupBox* box : flowBoxes) {
        {
            EXPECT_TRUE(box->isVisibleTo(TabSheetOf(box)));
            for (TCalcRadioButton* r : box->findChildren<TCalcRadioButton*>()) EXPECT_FALSE(r->isVisibleTo(box));
            bool qm = false;
            // Only a row lying directly in this box counts, and one visible row is enough.
            for (QWidget* row : Window->ControlsOfItem(QStringLiteral("Qm")))
                qm = qm || (row->parentWidget() == box && row->isVisibleTo(box));
            EXPECT_TRUE(qm);
        }
    }
    // The p1 determination ran; neither further point is used, so their page is left out.
    EXPECT_EQ(Ops.Log, QStringList{"DoP1Calculation"});
    EXPECT_FALSE(Visible("cxTabSheetMorePoints"));
    EXPECT_FALSE(Window->ValveTable()->Active());
    // Shows that the preparation changed something; otherwise finding the old state again after
    // printing would prove nothing.
    EXPECT_NE(Hidden(), before);

    Window->AfterPrintElements(Job);
    EXPECT_EQ(Hidden(), before);
    EXPECT_TRUE(Visible("cxTabSheetMorePoints"));
    EXPECT_EQ(Window->DialogPageControl()->count(), tabs);
    // The after-calculation handling ran once, with the characteristics kept.
    EXPECT_EQ(Window->AfterRuns, std::vector<bool>{true});
    EXPECT_FALSE(Window->KeepCharacteristics());
}

TEST_F(CVWindowSide, PrintingWithACharacteristicChartComputesItSilently)
{
    Open();
    EnterLiquidExample(M());
    M().Optimization->SetChecked(true);
    Side.PrintChart = true;
    Window->BeforePrintElements(Job);
    EXPECT_TRUE(Side.Log.contains(QStringLiteral("CalculateCurves quiet")));
    // Quiet also means that no message box came up on the way.
    EXPECT_TRUE(Boxes().empty());
    Window->AfterPrintElements(Job);
}

TEST_F(CVWindowSide, TheResistorViewsTakeTheKvCaptionAndTheTypeBeforePrinting)
{
    Open();
    EnterLiquidExample(M());
    M().ResistorType->SetSwitchStatus(3);
    // Calling the hook by hand stands in for a print run. The view must then hold type 3, the
    // status just set, and the short caption of kv in column 4.
    Window->ListViewGas()->OnBeforePrint(Window->ListViewGas());
    EXPECT_EQ(Window->ListViewGas()->ResistorType(), teResistorType(3));
    EXPECT_EQ(Window->ListViewGas()->GetColumnCaption(4), M().kv->GetShortCaption());
}

TEST_F(CVWindowSide, ThePointButtonsRunWithTheMessageContainerOffAndOnAgainAlsoOnError)
{
    Open();
    Show();
    TCalcMessageContainer& messages = *Doc().GetCalcMessages();
    // Switched on first, so that off during the call and on after it are both real changes.
    messages.SetActive(true);
    const std::pair<const char*, const char*> buttons[] = {
        {"ToolButtonOp1ToOp2", "CopyOp2"}, {"ToolButtonOp1ToOp3", "CopyOp3"},
        {"ToolButtonClearOp2", "StornoOp2"}, {"ToolButtonClearOp3", "StornoOp3"},
        {"ToolButtonOp1ToOp3Overview", "CopyOp3"}};
    for (auto [button, call] : buttons) {
        // Both records start empty for each button, so the exact comparisons below also catch a
        // second call or one left from the previous button.
        Ops.Log.clear();
        Ops.ContainerOn.clear();
        auto* b = qobject_cast<QPushButton*>(Window->Control(QString::fromLatin1(button)));
        ASSERT_NE(b, nullptr) << button;
        b->click();
        EXPECT_EQ(Ops.Log, QStringList{QString::fromLatin1(call)}) << button;
        EXPECT_EQ(Ops.ContainerOn, std::vector<bool>{false}) << button;
        EXPECT_TRUE(messages.Active()) << button;
    }
    // A failure passes on with the container on again; through the button it is shown.
    Ops.Throw = true;
    // Called directly so that the exception reaches the test. A click runs through Qt's signal
    // delivery, which exceptions must not cross, so there the failure has to end in a message box.
    EXPECT_THROW(Window->ToolButtonOp1ToOp2Click(), EMxException);
    EXPECT_TRUE(messages.Active());
    qobject_cast<QPushButton*>(Window->Control(QStringLiteral("ToolButtonClearOp3")))->click();
    EXPECT_TRUE(messages.Active());
    ASSERT_FALSE(Boxes().empty());
    EXPECT_TRUE(Boxes().back().Message.Msg.contains(QStringLiteral("Fehler beim Kopieren")));
}

TEST_F(CVWindowSide, TheBackCalculationsAndTheSortGoToTheDocument)
{
    Open();
    // trigger() does nothing on a disabled action, and no example has been entered here that could
    // enable it. The sort action below is triggered as Open() leaves it.
    Window->ActionCalculateP1->setEnabled(true);
    Window->ActionCalculateP1->trigger();
    Window->ActionCalcNRes->setEnabled(true);
    Window->ActionCalcNRes->trigger();
    Window->ActionSortAps->trigger();
    EXPECT_EQ(Ops.Log, (QStringList{"DoP1Calculation", "DoNResCalculation", "SortOps"}));
}

TEST_F(CVWindowSide, ThePlantSystemChecksTheCharacteristicFirst)
{
    Open();
    EnterLiquidExample(M());
    // Starts switched off, so the check after the trigger shows that the action itself switched it
    // on.
    M().Optimization->SetChecked(false);
    Window->ActionPressureSystem->setEnabled(true);
    Window->ActionPressureSystem->trigger();
    EXPECT_TRUE(M().Optimization->GetChecked());
    EXPECT_EQ(Side.Log, QStringList{"PlantSystem"});
    EXPECT_TRUE(Window->ActionPressureSystem->isEnabled());
}

TEST_F(CVWindowSide, TheValveCurvesGetTheDatabaseCaptionAndTheStandardCharacteristic)
{
    Open();
    M().ValveFromDatabase->SetChecked(false);
    // Status 1 reaches the viewer as 1, while status 4 arrives as -1. The brackets in the log stay
    // empty because the valve is not from the database.
    M().CharacteristicType->SetSwitchStatus(1);
    Window->ActionShowValveCurves->trigger();
    M().CharacteristicType->SetSwitchStatus(4);
    Window->ActionShowValveCurves->trigger();
    EXPECT_EQ(Side.Log, (QStringList{"ValveCurves [] 1", "ValveCurves [] -1"}));
    // The valve-curves button runs the same action.
    Side.Log.clear();
    Window->SpeedButtonModifierClick();
    EXPECT_EQ(Side.Log.size(), 1);
}

TEST_F(CVWindowSide, TheResistorOptimisationStudiesLaTotOverP2AndTheResistorCount)
{
    Open();
    EnterLiquidExample(M());
    Enter(M().p2res, 3);
    Window->ActionResOptimization->setEnabled(true);
    Window->ActionResOptimization->trigger();
    // Stops here on a mismatch, since without the call Study would hold no request and the checks
    // below would mean nothing.
    ASSERT_EQ(Side.Log, QStringList{"ParameterStudy"});
    const TCVParameterStudy& s = Side.Study;
    EXPECT_EQ(s.Result, QStringLiteral("LaTot"));
    EXPECT_EQ(s.XParameter, QStringLiteral("p2"));
    EXPECT_EQ(s.ZParameter, QStringLiteral("NRes"));
    EXPECT_EQ(s.XSteps, 50);
    EXPECT_EQ(s.ZSteps, 10);
    // The range starts at the item's current value, here entered as 3, while the resistor count
    // runs over the fixed range 1 to 10.
    EXPECT_EQ(s.XFrom, M().p2res->GetValue());
    EXPECT_EQ(s.XTo, 6.8L);
    EXPECT_EQ(s.ZFrom, 1);
    EXPECT_EQ(s.ZTo, 10);
    EXPECT_EQ(s.Source, Window->WindowCalcSource());
}

TEST_F(CVWindowSide, TheValveDataEditorsOkMarksTheValveAsFromTheDatabaseWithOneHistoryStep)
{
    Open();
    EnterLiquidExample(M());
    Doc().SetUseHistory(true);
    Doc().InitHistory();
    // Taken after the history is initialised, as the base for both outcomes: Cancel adds no step,
    // OK adds one.
    const int steps = Doc().HistoryCount();
    Window->ActionEditValve->trigger(); // Cancel
    EXPECT_EQ(Doc().HistoryCount(), steps);
    EXPECT_FALSE(M().ValveFromVa4Database->GetChecked());
    Side.Edited = {true, true};
    Window->ActionEditValve->trigger();
    EXPECT_TRUE(M().ValveFromVa4Database->GetChecked());
    EXPECT_TRUE(M().ValveFromDatabase->GetChecked());
    EXPECT_TRUE(M().ValveCanBeModified->GetChecked());
    EXPECT_TRUE(M().LineValveSize->GetChecked());
    EXPECT_TRUE(Doc().UseHistory());
    // Four switches are on after OK, yet the history grows by a single step, so one undo covers
    // the whole edit.
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
}

TEST_F(CVWindowSide, TheStandInsOfTheSideWindowsSayTheyAreMissingAndChangeNothing)
{
    // Takes back the constructor's registrations before the window opens; the curves viewer stays
    // the fake.
    SetCVSideWindows(nullptr);
    SetCVDocumentOperations(nullptr);
    SetCVValveEditor(nullptr);
    Open();
    EnterLiquidExample(M());
    // Read before the actions run, to show at the end that none of them altered the result.
    const Extended kv = M().kv->GetValue();
    Window->ActionPressureSystem->trigger();
    Window->ActionShowValveCurves->trigger();
    Window->ActionEditValve->trigger();
    Window->ActionResOptimization->setEnabled(true);
    Window->ActionResOptimization->trigger();
    Window->ShowGraphics();
    QStringList said;
    for (const auto& b : Boxes()) said << b.Message.Msg;
    // Five calls were made above; each of these four names must appear in exactly one message, so
    // a missing message fails as well as a repeated one.
    for (const char* what : {"Anlagensystem", "Grafische Optimierung", "Kennlinien", "Erweiterte Ventildaten"})
        EXPECT_EQ(said.filter(QStringLiteral("nicht verfügbar: ") + QString::fromLatin1(what)).size(), 1) << what;
    EXPECT_EQ(M().kv->GetValue(), kv);
    EXPECT_EQ(Window->Characteristics(), nullptr);
}

} // namespace
