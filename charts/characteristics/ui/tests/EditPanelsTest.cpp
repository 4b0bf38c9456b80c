// The input panels of the characteristics window, opened by its edit commands on the calculation window's
// own document, as the user reaches them: the calculation window computes the characteristics, the
// characteristics window opens a panel, the user edits and ends it with OK or Cancel.

#include "app/calcwindow/CalculationList.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "charts/characteristics/ui/fEditCVCurves.h"
#include "dbdialogs/valvedata/ui/ValveCurvesViewer.h"
#include "charts/characteristics/ui/tests/CVCharacteristicsFixture.h"
#include "cvlists/CVDescriptionListViews.h"
#include "dbdialogs/valuedialogs/DbDialogsUi.h"
#include "dbdialogs/valvedb/DControlValves.h"
#include "dbdialogs/valvedb/FControlValveDataBase.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class EditPanels : public CVCharacteristicsWindow
{
protected:
    // Opens the panel by its command; work runs inside the modal panel and ends it.
    template <class TPanel>
    int Run(TFormPressureCurves& curves, QAction* command, const std::function<void(TPanel&)>& work)
    {
        bool ran = false;
        curves.OnPanelCreated = [&](TFormCustomEditCVCurves& panel) {
            TFormCustomEditCVCurves* shown = &panel;
            QTimer::singleShot(0, shown, [&ran, &work, shown] {
                auto* mine = dynamic_cast<TPanel*>(shown);
                EXPECT_NE(mine, nullptr);
                EXPECT_TRUE(shown->isVisible());
                ran = true;
                if (mine) work(*mine);
                // Whatever the work left open ends as Cancel.
                if (shown->isVisible()) shown->done(2);
            });
        };
        command->trigger();
        curves.OnPanelCreated = nullptr;
        EXPECT_TRUE(ran);
        return curves.LastLaunchResult();
    }
    static void Click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types a number into a field as the user does and leaves it for the next one.
    static void Type(QWidget* cell, const QString& text)
    {
        auto* container = qobject_cast<TCalcNumContainer*>(cell);
        ASSERT_NE(container, nullptr);
        TCalcNumEdit* edit = container->CalcNumEdit();
        ASSERT_NE(edit, nullptr);
        QWidget* window = cell->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        edit->setFocus(Qt::TabFocusReason);
        Pump();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        EXPECT_FALSE(edit->hasFocus());
    }
    QByteArray Snapshot() { return ComparableSnapshot(Doc()); }
};

// OK without a change: a panel without a calculation ends as Cancel (2); the valve and fluid panels run
// their after-calculation step when they open (1). Each panel is pictured as it opens.
TEST_F(EditPanels, OkWithoutAChangeAndThePicturesOfTheSixPanels)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    // With the resistors on already, opening that panel calculates nothing.
    M().UseResistors->SetChecked(true);
    Window->SetCharIsCalculated(true);
    struct TCase
    {
        QAction* Command;
        const char* Picture;
        int Result;
    };
    const TCase cases[] = {{curves->ActionEditOp1, "charts_edit_points", 2},
                           {curves->ActionEditValveData, "charts_edit_valve", 1},
                           {curves->ActionEditOptimization, "charts_edit_control", 2},
                           {curves->ActionEditNoise, "charts_edit_noise", 2},
                           {curves->ActionEditFluid, "charts_edit_fluid", 1},
                           {curves->ActionEditResistor, "charts_edit_resistors", 2}};
    const int steps = Doc().HistoryCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Picture);
        const QByteArray before = Snapshot();
        const int result = Run<TFormCustomEditCVCurves>(*curves, c.Command, [&](TFormCustomEditCVCurves& panel) {
            ASSERT_NE(curves->SelectedCharacteristic(), nullptr);
            EXPECT_EQ(panel.windowTitle(), curves->SelectedCharacteristic()->GetTitle());
            EXPECT_TRUE(panel.ButtonOk()->isEnabled());
            SaveScreenshot(panel, QString::fromLatin1(c.Picture));
            Click(panel.ButtonOk());
        });
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(Snapshot(), before);
    }
    // The fluid and valve panels' OK adds nothing that changed: no undo step stands for an unchanged document.
    EXPECT_EQ(Doc().HistoryCount(), steps);
    for (const auto& box : Boxes()) ADD_FAILURE() << box.Message.Msg.toStdString();
}

// Cancel after several changes, a copy and a clear of an operating point included, gives back every value;
// the undo history and the characteristics' state stay as they were.
TEST_F(EditPanels, CancelAfterChangesRestoresTheDocument)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    ASSERT_TRUE(Window->CalculationList().GetCharIsCalculated());
    const QByteArray before = Snapshot();
    const int steps = Doc().HistoryCount();
    const bool history = Doc().UseHistory();
    const int result = Run<TFormEditCVCurves1>(*curves, curves->ActionEditOp1, [&](TFormEditCVCurves1& panel) {
        const auto& rows = TFormEditCVCurves1::RowItems();
        const int p1 = int(std::find_if(rows.begin(), rows.end(), [](const char* r) { return qstrcmp(r, "p1") == 0; }) -
                           rows.begin());
        Click(panel.Grid()->findChild<QToolButton*>(QStringLiteral("ToolButtonClearOp2")));
        EXPECT_TRUE(IsNA(M().QmAp2->GetValue()));
        Click(panel.Grid()->findChild<QToolButton*>(QStringLiteral("ToolButtonOp1ToOp2")));
        EXPECT_EQ(M().P1Ap2->GetValue(), M().P1->GetValue());
        Type(panel.Cell(p1, 2), QStringLiteral("12"));
        EXPECT_EQ(M().P1Ap3->GetValue(), 12);
        EXPECT_FALSE(panel.CharIsCalculated());
        Click(panel.ButtonCancel());
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Doc().GetSetValuesCounter(), 0);
    EXPECT_EQ(Doc().HistoryCount(), steps);
    EXPECT_EQ(Doc().UseHistory(), history);
    EXPECT_TRUE(Window->CalculationList().GetCharIsCalculated());
    EXPECT_EQ(Ui.BusyDepth(), 0);
}

// "Regelung": a changed loop-gain ratio cancelled leaves document, history and up-to-date state; confirmed,
// it is one undo step and the characteristics are out of date.
TEST_F(EditPanels, ControlPanelCancelLeavesNoTraceAndOkIsOneUndoStep)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    // The loop-gain ratio shows with the recommendation of a characteristic.
    M().RecommendChar->SetChecked(true);
    // A short history, so that a new step is not the oldest one dropped.
    Doc().SetUseHistory(true);
    Doc().ClearHistory();
    Doc().AddToHistory();
    const QByteArray before = Snapshot();
    const int steps = Doc().HistoryCount();
    const bool calculated = Window->CalculationList().GetCharIsCalculated();
    const auto change = [&](TFormEditCVCurvesControl& panel, bool ok) {
        // The recommendation switched off by its check box, the ratio entered into its item (its field shows
        // only at the high detail level).
        QAbstractButton* recommend = nullptr;
        for (auto* b : panel.findChildren<QAbstractButton*>())
            if (ItemOfControl(b) == M().RecommendChar) recommend = b;
        ASSERT_NE(recommend, nullptr);
        Click(recommend);
        EXPECT_FALSE(M().RecommendChar->GetChecked());
        Enter(M().LoopGainRatio, 6);
        Click(ok ? panel.ButtonOk() : panel.ButtonCancel());
    };
    EXPECT_EQ(Run<TFormEditCVCurvesControl>(*curves, curves->ActionEditOptimization,
                                            [&](TFormEditCVCurvesControl& p) { change(p, false); }),
              2);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Doc().HistoryCount(), steps);
    EXPECT_EQ(Window->CalculationList().GetCharIsCalculated(), calculated);
    EXPECT_TRUE(Doc().UseHistory());

    EXPECT_EQ(Run<TFormEditCVCurvesControl>(*curves, curves->ActionEditOptimization,
                                            [&](TFormEditCVCurvesControl& p) { change(p, true); }),
              1);
    EXPECT_EQ(M().LoopGainRatio->GetValue(), 6);
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    EXPECT_FALSE(Window->CalculationList().GetCharIsCalculated());
    // The undo step goes back to the state before the panel.
    ASSERT_TRUE(Doc().UnDo());
    EXPECT_NE(M().LoopGainRatio->GetValue(), 6);
}

// No valid operating point: OK stays disabled and only Cancel ends the panel.
TEST_F(EditPanels, NoValidOperatingPointDisablesOk)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    M().Use2ndOp->SetChecked(false);
    M().Use3rdOp->SetChecked(false);
    Enter(M().Qm, NA);
    const Extended ops = M().NoOfValidOps->GetValue();
    ASSERT_TRUE(IsNA(ops) || ops == 0) << double(ops);
    const int result = Run<TFormEditCVCurves1>(*curves, curves->ActionEditOp1, [&](TFormEditCVCurves1& panel) {
        EXPECT_FALSE(panel.ButtonOk()->isEnabled());
        Click(panel.ButtonOk());
        EXPECT_TRUE(panel.isVisible());
        Click(panel.ButtonCancel());
    });
    EXPECT_EQ(result, 2);
}

// A tall panel is capped and a scroll bar wider; a small one is its content, the buttons and 8 high.
TEST_F(EditPanels, PanelSizes)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    Run<TFormEditCVCurvesValveData>(*curves, curves->ActionEditValveData, [&](TFormEditCVCurvesValveData& panel) {
        const int content = panel.AutoAlignGroupBox()->height() + 33 + 8;
        ASSERT_GT(content, panel.HeightLimit());
        EXPECT_EQ(panel.height(), panel.HeightLimit());
        EXPECT_EQ(panel.width(), panel.AutoAlignGroupBox()->width() + 10 +
                                     panel.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        EXPECT_GE(panel.HeightLimit(), 480);
    });
    Run<TFormEditCVCurvesNoise>(*curves, curves->ActionEditNoise, [&](TFormEditCVCurvesNoise& panel) {
        EXPECT_EQ(panel.height(), panel.AutoAlignGroupBox()->height() + 33 + 8);
        EXPECT_EQ(panel.width(), panel.AutoAlignGroupBox()->width() + 10);
    });
}

// The resistor panel switches the resistors on as it opens; Cancel switches them back. With no stage the
// views are inactive and the table disabled.
TEST_F(EditPanels, ResistorPanelSwitchesTheResistorsOnUntilCancel)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    ASSERT_FALSE(M().UseResistors->GetChecked());
    const QByteArray before = Snapshot();
    Run<TFormEditCVCurvesResistor>(*curves, curves->ActionEditResistor, [&](TFormEditCVCurvesResistor& panel) {
        EXPECT_TRUE(M().UseResistors->GetChecked());
        EXPECT_FALSE(panel.CharIsCalculated());
        ASSERT_TRUE(Doc().GetResistorList().empty());
        EXPECT_FALSE(panel.ListViewGas().Active());
        EXPECT_FALSE(panel.ListViewLiquid().Active());
        EXPECT_FALSE(panel.ActionShowResistorDetails->isEnabled());
        EXPECT_EQ(panel.TreeLiquid()->topLevelItemCount(), 0);
        Click(panel.ButtonCancel());
    });
    EXPECT_FALSE(M().UseResistors->GetChecked());
    EXPECT_EQ(Snapshot(), before);
}

// The valve curves get the catalogue's caption only for a valve of the current database.
class RecordingCurvesViewer : public IValveCurvesViewer
{
public:
    void ShowValveCurves(const tValveDescription&, const QString& caption, int characteristic) override
    {
        Captions << caption;
        Characteristics.push_back(characteristic);
    }
    QStringList Captions;
    std::vector<int> Characteristics;
};

TEST_F(EditPanels, ValveCurvesCaptionOnlyForAValveOfTheCurrentDatabase)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    IValveCurvesViewer* installed = ValveCurvesViewer();
    RecordingCurvesViewer recorder;
    SetValveCurvesViewer(&recorder);
    struct TBack
    {
        IValveCurvesViewer* Next;
        ~TBack() { SetValveCurvesViewer(Next); }
    } back{installed};
    Run<TFormEditCVCurvesValveData>(*curves, curves->ActionEditValveData, [&](TFormEditCVCurvesValveData& panel) {
        M().ValveFromDatabase->SetChecked(false);
        panel.ActionShowValveCurves->trigger();
        M().ValveFromDatabase->SetChecked(true);
        M().ValveFromVa4Database->SetChecked(false);
        panel.ActionShowValveCurves->trigger();
        M().ValveFromVa4Database->SetChecked(true);
        panel.ActionShowValveCurves->trigger();
        Click(panel.ButtonCancel());
    });
    ASSERT_EQ(recorder.Captions.size(), 3);
    EXPECT_TRUE(recorder.Captions[0].isEmpty());
    EXPECT_EQ(recorder.Captions[1].count(QStringLiteral(", ")), 2);
    EXPECT_TRUE(recorder.Captions[1].startsWith(M().VManufacturer->GetText()));
    EXPECT_TRUE(recorder.Captions[2].isEmpty());
    EXPECT_EQ(recorder.Characteristics[0], int(ctLinear));
}

// The section "Ventilauswahl" chooses the valve from the catalogue: its button opens the valve selection.
TEST_F(EditPanels, TheValveSelectionButtonOpensTheCatalogue)
{
    // The program's start registers the database dialogs; this fixture's start leaves them out.
    InitDbDialogs();
    const auto done = qScopeGuard([] { DoneDbDialogs(); });
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    Run<TFormEditCVCurvesValveData>(*curves, curves->ActionEditValveData, [&](TFormEditCVCurvesValveData& panel) {
        TCustomAutoAlignGroupBox* section = panel.Section(QStringLiteral("AAGBValveSelection"));
        ASSERT_NE(section, nullptr);
        QAbstractButton* button = nullptr;
        for (auto* b : section->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("Ventil wählen")) button = b;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        SaveScreenshot(panel, QStringLiteral("cvcurves_valve_data_panel"));
        ASSERT_NE(dynamic_cast<TDControlValves*>(panel.ValueDialog(QStringLiteral("DControlValves1"))), nullptr)
            << "the catalogue's own dialog, not a stand-in";
        bool opened = false;
        EXPECT_TRUE(InModal<TFormControlValveDataBase>([&] { Click(button); },
                                                       [&](TFormControlValveDataBase& form) {
                                                           opened = form.isVisible();
                                                           form.reject();
                                                       }));
        EXPECT_TRUE(opened);
        EXPECT_TRUE(panel.isVisible()) << "the panel stays open under the catalogue";
        Click(panel.ButtonCancel());
    });
}

// A panel that fails while it opens gives back the history switch and the cursor; one shown before
// Initialize stays hidden without a box; a calculation that raises leaves no frozen panel behind.
class FailingPanel : public TFormEditCVCurvesNoise
{
public:
    using TFormEditCVCurvesNoise::TFormEditCVCurvesNoise;
    void Initialize(TCustomSCM3ControlValves* document, const QString& caption) override
    {
        TFormEditCVCurvesNoise::Initialize(document, caption);
        throw EMxException(QStringLiteral("kaputt"));
    }
};

TEST_F(EditPanels, FailuresLeaveHistoryCursorAndDrawingAsTheyWere)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    Doc().SetUseHistory(true);
    {
        FailingPanel panel(curves);
        EXPECT_THROW(curves->Launch(panel), EMxException);
    }
    EXPECT_TRUE(Doc().UseHistory());
    EXPECT_EQ(Ui.BusyDepth(), 0);

    const std::size_t boxes = Boxes().size();
    TFormEditCVCurvesNoise early(curves);
    try {
        early.show();
        ADD_FAILURE() << "shown before Initialize";
    } catch (const EAbort& e) {
        EXPECT_STREQ(e.what(), "Init not performed (TFormCustomEditCVCurves)");
    }
    EXPECT_FALSE(early.isVisible());
    EXPECT_EQ(Boxes().size(), boxes);

    // The calculation starts and raises before its end: the panel draws again once the events run.
    TFormEditCVCurvesNoise panel(curves);
    panel.Initialize(&Doc(), QStringLiteral("t"));
    panel.CalcSource1().DoBeforeCalculate();
    EXPECT_FALSE(panel.updatesEnabled());
    EXPECT_EQ(Ui.BusyDepth(), 1);
    Pump();
    EXPECT_TRUE(panel.updatesEnabled());
    EXPECT_EQ(Ui.BusyDepth(), 0);
}

} // namespace
