// The regression window as a user works it: started the program's way, opened as the valve-data editor opens it.

#include "dbwindows/regression/fMainRegression.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/edition/ui/ProgramShell.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "controls/ui/KelChart.h"
#include "dbdialogs/regression/CMRegression.h"
#include "dbdialogs/regression/CalcModuleSelectionDummy.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/DbDialogWindows.h"
#include "dbwindows/regression/RegressionTables.h"
#include "dbwindows/regression/fEditXYProperties.h"
#include "dbwindows/regression/fStartValueTable.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsEllipseItem>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Records what the window hands to the measured-value editor and the value-table window.
class TRecordingTables : public IRegressionTables
{
public:
    // The caption is recorded before the check, so a refused call leaves its trace too. While Edit
    // is unset the method returns false, as a cancelled editor would; otherwise Edit changes the
    // window's series in place and true reports a confirmed edit.
    bool EditMeasuredValues(QWidget*, const QString& caption, TPointSeries& Series, tVarQuantityParameter&,
                            tVarQuantityParameter&) override
    {
        Captions << caption;
        if (!Edit) return false;
        Edit(Series);
        return true;
    }
    // Stores a copy, so a test can still read the rows after the dialog that built them is gone.
    void ShowValueTable(QWidget*, const TRegressionValueTable& table) override { Tables.push_back(table); }

    std::function<void(TPointSeries&)> Edit;
    QStringList Captions;
    std::vector<TRegressionValueTable> Tables;
};

// One program serves the whole suite, while the window, the recorder and the temporary folder are
// new for each test. The recorder is installed for the lifetime of the fixture, so the window must
// be destroyed before it is taken out again.
class RegressionWindow : public testing::Test
{
public:
    // GoogleTest runs this before it constructs the first fixture, which matters because the
    // fixture's constructor already reaches the scripted user interface through Program.
    static void SetUpTestSuite()
    {
        Program = new TProgramWithWindows;
    }
    static void TearDownTestSuite()
    {
        delete Program;
        Program = nullptr;
    }

protected:
    // The scripted service outlives a single test and its list of calls goes on growing, so the
    // mark is set first: boxes of earlier tests then stay out of NewMessages().
    RegressionWindow()
    {
        Mark();
        SetRegressionTables(&Tables);
    }
    // The changed flag is cleared and the close is told to discard, so teardown does not hang on a
    // save question. The window goes before the tables are unregistered, because its actions reach
    // them. Window is null when a test ends before Open().
    ~RegressionWindow() override
    {
        if (Window) {
            Window->SetDataChanged(false);
            Window->CloseAll(smDiscard);
        }
        Window.reset();
        SetRegressionTables(nullptr);
    }

    // As the valve-data editor opens it: a window of its own, without the program options.
    void Open()
    {
        // The fixed size matters to the mouse tests, which turn chart values into pixels and back.
        // The events are processed after the exposure so that pending layout work is done before a
        // position is asked for.
        Window = std::make_unique<TFormMainRegression>();
        Window->SetHideProgramOptions(true);
        Window->resize(1100, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
    }
    TSCMRegression& Doc() const { return *Window->GetCurrentSCM(); }
    TMCMRegression& M() const { return *Doc().MCM(); }
    // The points' values, bit for bit (labels aside).
    static bool SameValues(const TPointSeries& a, const TPointSeries& b)
    {
        // The counts are compared first, so that an index below a's count is valid in b too. The
        // values are compared with != and no tolerance, because a saved file has to bring back the
        // very same numbers.
        if (a.Count() != b.Count()) return false;
        for (int i = 0; i < a.Count(); ++i)
            if (a.XValue(i) != b.XValue(i) || a.YValue(i) != b.YValue(i)) return false;
        return true;
    }
    // The value is entered as the user's and in the unit the parameter has at that moment, so a
    // number in a test counts in the selected unit and not necessarily in the basic one.
    static void Enter(TCalcParameter* p, Extended v) { p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false); }
    // Measured mode with y = x² at 0 .. 3, fitted as the user's polynomial of degree 2.
    void Parabola()
    {
        // The switch comes first, so the points arrive in measured mode. They are (0,0), (1,1),
        // (2,4) and (3,9); the index of a point equals its x, which the mouse tests rely on.
        M().InputOf->SetSwitchStatus(1);
        TPointSeries s;
        for (int i = 0; i < 4; ++i) s.AddXY(i, i * i);
        Doc().AssignMeasuredValues(s, false);
        QApplication::processEvents();
    }
    // Looks for the number and not the text, so wording and translation do not matter.
    bool HasMessage(int number) const
    {
        const TCalcMessageContainer& c = *Doc().CalcMessageContainer1();
        for (int i = 0; i < c.MessageCount(); ++i)
            if (c.MessageItem(i)->No() == number) return true;
        return false;
    }
    QWidget* Viewport() const { return Window->Chart()->viewport(); }
    QString Path(const QString& name) const { return Files.filePath(name); }
    // The boxes shown from here on.
    void Mark() { FMark = Ui().MessageCalls().size(); }
    std::vector<TScriptedUiService::Call> NewMessages() const
    {
        // Returns a copy of the calls from the mark to the end, so it has to be called again after
        // further actions. The minimum guards a list that has become shorter than the mark: with a
        // mark of 3 and one call left, the start is 1 and the result is empty.
        const auto all = Ui().MessageCalls();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(FMark, all.size())), all.end()};
    }
    std::size_t FMark = 0;
    static TScriptedUiService& Ui() { return Program->Ui; }
    static inline TProgramWithWindows* Program = nullptr;

    TRecordingTables Tables;
    QTemporaryDir Files;
    std::unique_ptr<TFormMainRegression> Window;
};

} // namespace

TEST_F(RegressionWindow, TheStartLeavesOnlyTheTablesToTheCharts)
{
    EXPECT_EQ(DbDialogWindowsStandInsLeft(), QStringList());
    SetRegressionTables(nullptr);
    EXPECT_EQ(DbDialogWindowsStandInsLeft(), QStringList{QStringLiteral("RegressionTables")});
    // The stand-in says so once per run and changes nothing.
    Open();
    Parabola();
    // The reset makes the report due again whatever earlier tests have triggered, and the mark
    // starts the count at zero. Two triggers must then add up to one box.
    ResetNotAvailableReports();
    Mark();
    Window->ActionMeasuredValues->trigger();
    Window->ActionMeasuredValues->trigger();
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_TRUE(NewMessages()[0].Message.Msg.startsWith(QStringLiteral("Diese Funktion ist noch nicht verfuegbar:")));
    EXPECT_EQ(Doc().GetMeasuredValues().Count(), 4);
}

// The head of the regression shows the calculation's own fields in the columns of its other rows.
TEST_F(RegressionWindow, TheHeadShowsTheUserDefinedFields)
{
    Open();
    TMxAdditionalDatas fields;
    fields.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kunde"),
                      QStringLiteral("Kd"));
    Window->ApplyAddDataChange(fields);
    QApplication::processEvents();
    auto* panel = Window->findChild<TAddDatasPanel*>(QStringLiteral("AddDatasPanelHead"));
    ASSERT_NE(panel, nullptr);
    auto* head = qobject_cast<TCustomAutoAlignGroupBox*>(panel->parentWidget());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Caption(), QStringLiteral("Berechnungskopf"));
    EXPECT_TRUE(panel->isVisible());
    // One field takes three controls: its caption at index 0 and two more, of which the last,
    // index 2, must be visible as well.
    ASSERT_EQ(panel->SortedControlCount(), 3);
    auto* caption = qobject_cast<QLabel*>(panel->SortedControls(0));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Kunde"));
    EXPECT_TRUE(panel->SortedControls(2)->isVisible());
    // The panel's geometry is given in the coordinates of its parent, which is the head itself, so
    // the two numbers can be compared directly.
    EXPECT_LE(panel->geometry().bottom(), head->height());
    SaveScreenshot(*head, QStringLiteral("regression_head_with_fields"));
}

TEST_F(RegressionWindow, MeasuredModeShowsTheQuickBarCoefficientModeTheLogBox)
{
    Open();
    QWidget* log = Window->ControlOfItem(QStringLiteral("yAxisLog"));
    ASSERT_NE(log, nullptr);
    M().InputOf->SetSwitchStatus(0);
    QApplication::processEvents();
    EXPECT_TRUE(Window->ToolBarQuick()->isHidden());
    EXPECT_FALSE(log->isHidden());
    // The kind the window shows is the one the curve is drawn with.
    EXPECT_EQ(M().RegressionType->GetText(), M().RegressionType->GetValueOfIndex(M().RegressionType->GetSwitchStatus()));
    EXPECT_EQ(Doc().CM()->RegressionType->GetText(), M().RegressionType->GetText());
    SaveScreenshot(*Window, QStringLiteral("regression_new_coefficients"));
    // Degree 1 with k0 = 1 and k1 = 2 is y = 1 + 2x, hence 3 at x = 1. The drawn curve has 101
    // points here over 0 to 5 and again below for the fitted parabola, so the count does not
    // follow the kind of input.
    M().RegressionType->SetSwitchStatus(int(tRegressionType::rtPolynomial));
    Enter(M().Level, 1);
    Enter(M().K[0], 1);
    Enter(M().K[1], 2);
    Enter(M().minX, 0);
    Enter(M().maxX, 5);
    QApplication::processEvents();
    EXPECT_EQ(double(Doc().yValue(1)), 3);
    EXPECT_EQ(Window->SeriesCalc()->count(), 101);
    // The chart may lie outside the visible part of the scroll area, so it is brought into view
    // before the picture is taken.
    Window->findChild<QScrollArea*>(QStringLiteral("ScrollBoxRegression"))->ensureWidgetVisible(Window->Chart());
    SaveScreenshot(*Window, QStringLiteral("regression_coefficients"));

    Parabola();
    EXPECT_FALSE(Window->ToolBarQuick()->isHidden());
    EXPECT_TRUE(log->isHidden());
    EXPECT_EQ(Window->SeriesValues()->count(), 4);
    EXPECT_EQ(Window->SeriesCalc()->count(), 101);
    SaveScreenshot(*Window, QStringLiteral("regression_measured"));
}

TEST_F(RegressionWindow, QuickButtonsFollowAutomaticAndPickTheFunction)
{
    Open();
    Parabola();
    M().Automatic->SetChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(Window->CheckBoxAutomatic()->isEnabled());
    EXPECT_TRUE(Window->CheckBoxAutomatic()->isChecked());
    // While the function is chosen automatically the buttons are locked. The click below goes to
    // the window's check box and must clear the document's item too, which in turn releases the
    // buttons.
    for (QToolButton* b : Window->QuickButtons()) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    QTest::mouseClick(Window->CheckBoxAutomatic(), Qt::LeftButton);
    EXPECT_FALSE(M().Automatic->GetChecked());
    for (QToolButton* b : Window->QuickButtons()) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // Buttons are found by their exact text; the degree buttons carry a blank on both sides of the
    // number.
    QToolButton* three = Window->QuickButton(QStringLiteral(" 3 "));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->toolTip(), QStringLiteral("Polynom 3. Grad"));
    QTest::mouseClick(three, Qt::LeftButton);
    EXPECT_EQ(M().Level->GetCalcValue(), 3);
    EXPECT_EQ(M().RegressionType->GetSwitchStatus(), int(tRegressionType::rtPolynomial));
    // The cubic through the parabola's points: k2 = 1, k3 = 0 (a fourth coefficient is fitted).
    EXPECT_NEAR(double(M().K[2]->GetCalcValue()), 1, 1e-9);
    EXPECT_NEAR(double(M().K[3]->GetCalcValue()), 0, 1e-9);
    EXPECT_TRUE(three->isChecked());
    QTest::mouseClick(Window->QuickButton(QStringLiteral("Ex")), Qt::LeftButton);
    EXPECT_EQ(M().RegressionType->GetSwitchStatus(), int(tRegressionType::rtExponential));
    EXPECT_FALSE(three->isChecked());
    EXPECT_TRUE(Window->QuickButton(QStringLiteral("Ex"))->isChecked());

    // Degree 0 of a polynomial has no button.
    M().RegressionType->SetSwitchStatus(int(tRegressionType::rtPolynomial));
    Enter(M().Level, 0);
    QApplication::processEvents();
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(Window->QuickButton(QStringLiteral(" %1 ").arg(n))->isChecked()) << n;
}

TEST_F(RegressionWindow, PointsAreMovedInsertedAndDeletedWithTheMouse)
{
    Open();
    Parabola();
    // With the automatic choice off and degree 2 fixed, a change of k2 after the drag comes from
    // the moved point and not from another kind of function.
    M().Automatic->SetChecked(false);
    Window->QuickButton(QStringLiteral(" 2 "))->click();
    // A copy, so that it keeps the state before the mouse is used.
    const TPointSeries before = Doc().GetMeasuredValues();
    const QPoint at = Window->PositionOf(1, 1);
    ASSERT_EQ(Window->PointAt(at), 1);

    // Click and release on the spot: nothing changes.
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Window->Moving());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(Window->Moving());
    EXPECT_EQ(Doc().GetMeasuredValues(), before);
    EXPECT_TRUE(NewMessages().empty());

    // A drag moves the point to the chart values under the mouse and refits.
    const QPoint to = at + QPoint(0, -40);
    // Taken before the drag, because the refit can change the curve and with it the axes, and then
    // the same pixel could stand for another value.
    const QPointF target = Window->ValueAt(to);
    const Extended k2 = M().K[2]->GetCalcValue();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(Viewport(), to);
    EXPECT_TRUE(Window->SeriesSelected()->isVisible());
    SaveScreenshot(*Window, QStringLiteral("regression_moving"));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(Doc().GetMeasuredValues().Count(), 4);
    EXPECT_NEAR(double(Doc().GetMeasuredValues().XValue(1)), target.x(), 1e-12);
    EXPECT_NEAR(double(Doc().GetMeasuredValues().YValue(1)), target.y(), 1e-12);
    // Widget coordinates grow downwards, so 40 pixels less means a larger y. The move from 1 to
    // more than 1.5 is big enough for the change of k2 below to be more than rounding.
    EXPECT_GT(target.y(), 1.5);
    EXPECT_NE(M().K[2]->GetCalcValue(), k2);
    EXPECT_FALSE(Window->SeriesSelected()->isVisible());
    EXPECT_EQ(Window->SeriesValues()->at(1), target);

    // A right click on the background opens the chart menu; the point comes where it was clicked.
    const QPoint empty = Window->PositionOf(2.5L, 0);
    // -1 means that no point lies under the mouse, which is what makes the right click open the
    // chart menu and not the menu of a point.
    ASSERT_EQ(Window->PointAt(empty), -1);
    QTest::mousePress(Viewport(), Qt::RightButton, {}, empty);
    EXPECT_TRUE(Window->PopupMenuChart()->isVisible());
    EXPECT_EQ(Window->ActionFullScreen->text(), QStringLiteral("Vollbildansicht"));
    SaveScreenshot(*Window->PopupMenuChart(), QStringLiteral("regression_chartmenu"));
    const QPointF inserted = Window->ValueAt(empty);
    // The menu is hidden and the action triggered directly, so the window has to remember the
    // clicked position after the menu is gone.
    Window->PopupMenuChart()->hide();
    Window->ActionNewValue->trigger();
    // The new point is appended: it sits at index 4 although its x of 2.5 lies between the points
    // at 2 and 3.
    ASSERT_EQ(Doc().GetMeasuredValues().Count(), 5);
    EXPECT_NEAR(double(Doc().GetMeasuredValues().XValue(4)), inserted.x(), 1e-12);

    // The wheel does nothing on the chart.
    const QList<QPointF> shown = Window->SeriesValues()->points();
    // An angle delta of 120 is one notch of an ordinary wheel, enough to zoom a chart that
    // listened to it.
    QWheelEvent wheel(QPointF(at), Viewport()->mapToGlobal(QPointF(at)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
    EXPECT_EQ(Window->SeriesValues()->points(), shown);
}

TEST_F(RegressionWindow, DeletingTheOnlyPointLeavesAnEmptySeries)
{
    Open();
    M().InputOf->SetSwitchStatus(1);
    TPointSeries one;
    one.AddXY(2, 3);
    Doc().AssignMeasuredValues(one, false);
    QApplication::processEvents();
    const QPoint at = Window->PositionOf(2, 3);
    ASSERT_EQ(Window->PointAt(at), 0);
    // On a point the right button opens the menu of the values, the counterpart of the background
    // click in the test before.
    QTest::mousePress(Viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(Window->PopupMenuValues()->isVisible());
    Window->PopupMenuValues()->hide();
    Window->ActionDeletePoint->trigger();
    // With the last point gone the series is empty, and the calculation must report too few points
    // while the window drops its marker and any move in progress.
    EXPECT_TRUE(Doc().GetMeasuredValues().IsEmpty());
    EXPECT_EQ(Window->SeriesValues()->count(), 0);
    EXPECT_FALSE(Window->Moving());
    EXPECT_TRUE(HasMessage(TCMRegression::cMsgTooFewPoints));
}

TEST_F(RegressionWindow, EditingPointsOfCoefficientsAsksToFollowThem)
{
    Open();
    M().InputOf->SetSwitchStatus(0);
    Enter(M().K[0], 0);
    Enter(M().K[1], 1);
    QApplication::processEvents();
    // The scripted editor replaces the points by (0,1), (1,3) and (2,5), which lie on y = 2x + 1
    // and so clearly off the entered curve y = x.
    Tables.Edit = [](TPointSeries& s) {
        s.Clear();
        for (int i = 0; i < 3; ++i) s.AddXY(i, 2 * i + 1);
    };
    Mark();
    // The answer is scripted before the click, because the box opens and is answered while the
    // click is still being handled.
    Ui().ScriptResult(mrYes);
    // The click goes to the widget the toolbar made for the action, so the test also covers that
    // the action is really placed there.
    QTest::mouseClick(Window->findChild<QToolBar*>(QStringLiteral("ToolBarMeasuredValues"))
                          ->widgetForAction(Window->ActionMeasuredValues),
                      Qt::LeftButton);
    ASSERT_EQ(Tables.Captions.size(), 1);
    EXPECT_EQ(Tables.Captions[0], M().Identifier()->GetText() + QStringLiteral(" - Messwerte"));
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(NewMessages()[0].Message.Msg,
              QStringLiteral("Moechten Sie die Kurve an die geaenderten Messwerten anpassen?"));
    // Yes turns the window from coefficients to measured values, and the three edited points
    // become the shown series.
    EXPECT_EQ(M().InputOf->GetSwitchStatus(), 1);
    EXPECT_EQ(Window->SeriesValues()->count(), 3);
}

TEST_F(RegressionWindow, AxisTitlesFollowCaptionShortCaptionAndUnit)
{
    Open();
    // Builds the expected title, for example "x-Parameter - x [unit]", with the unit name taken
    // from the parameter itself so that the test does not depend on how units are written.
    const auto title = [](const QString& caption, const QString& shortCaption, const QString& unit) {
        return caption + QStringLiteral(" - ") + shortCaption + QStringLiteral(" [") + unit + QStringLiteral("]");
    };
    EXPECT_EQ(Window->Chart()->BottomAxis()->titleText(), title("x-Parameter", "x", M().x->GetUnitName()));
    EXPECT_EQ(Window->Chart()->LeftAxis()->titleText(), title("y-Parameter", "y", M().y->GetUnitName()));
    M().x->SetCalcQuantity(qTemperature);
    Enter(M().x, 20);
    QApplication::processEvents();
    EXPECT_EQ(Window->Chart()->BottomAxis()->titleText(), title("x-Parameter", "x", M().x->GetUnitName()));
    // Without this check the comparison above would also pass with nothing between the brackets.
    EXPECT_FALSE(M().x->GetUnitName().isEmpty());
}

namespace {

// The quantity chooser as the user answers it: a temperature in its second unit.
void ChooseTemperature(tVarQuantityParameter& p)
{
    // Changes the parameter itself while the dialog is still open, which is what gives the cancel
    // something to undo. The quantity is set first because the unit number counts within it.
    p.SetCalcQuantity(qTemperature);
    p.SetCalcUnitNo(1);
}

} // namespace

TEST_F(RegressionWindow, ParameterDialogCancelsAndConfirms)
{
    Open();
    tVarQuantityParameter& x = *M().x;
    ASSERT_EQ(x.GetCalcQuantity(), qNoUnit);
    const int unit = x.GetCalcUnitNo();
    {
        TFormXYProperties dialog(Window.get());
        dialog.setWindowTitle(QStringLiteral("Eigenschaften von Parameter X"));
        // The dialog works on the document's own parameter: the chosen quantity is already in x
        // before the dialog is closed, so cancel has to put back both quantity and unit.
        dialog.Initialize(&x);
        dialog.show();
        EXPECT_EQ(dialog.EditCaption()->text(), QStringLiteral("x-Parameter"));
        EXPECT_EQ(dialog.EditShortCaption()->text(), QStringLiteral("x"));
        SetSelectQuantityHandler(&ChooseTemperature);
        QTest::mouseClick(dialog.ButtonQuantity(), Qt::LeftButton);
        EXPECT_EQ(x.GetCalcQuantity(), qTemperature);
        EXPECT_EQ(dialog.LabelQuantity()->text(), x.GetQuantityName());
        SaveScreenshot(dialog, QStringLiteral("regression_xyproperties"));
        QTest::mouseClick(dialog.ButtonCancel(), Qt::LeftButton);
    }
    // The handler is set for the whole program and would otherwise stay in place for later tests.
    SetSelectQuantityHandler(nullptr);
    EXPECT_EQ(x.GetCalcQuantity(), qNoUnit);
    EXPECT_EQ(x.GetCalcUnitNo(), unit);

    {
        TFormXYProperties dialog(Window.get());
        dialog.Initialize(&x);
        dialog.show();
        dialog.EditCaption()->setFocus();
        // Selecting the old caption lets the typed text replace it; otherwise "Hub" would be added
        // to "x-Parameter".
        dialog.EditCaption()->selectAll();
        QTest::keyClicks(dialog.EditCaption(), QStringLiteral("Hub"));
        QTest::mouseClick(dialog.ButtonOk(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(x.GetCaption(), QStringLiteral("Hub"));
    Enter(&x, 7);
    QApplication::processEvents();
    EXPECT_TRUE(Window->Chart()->BottomAxis()->titleText().startsWith(QStringLiteral("Hub - x [")));
}

TEST_F(RegressionWindow, RangeDialogBuildsTheValueTable)
{
    Open();
    Parabola();
    struct Case
    {
        Extended s0, s1, h;
        std::vector<double> xs;
    };
    // Without a step the range is cut into 20 parts: 0 to 10 gives 0.5 and 21 rows. A step of 3
    // does not meet the limit, and the table ends with the first row beyond it, 12. Ten steps of
    // 0.3 make 3, and rounding in the sum must not add a twelfth row.
    const Case cases[] = {
        {0, 10, NA, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9, 9.5, 10}},
        {0, 10, 3, {0, 3, 6, 9, 12}},
        {0, 3, 0.3L, {0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3}},
    };
    for (const Case& c : cases) {
        Tables.Tables.clear();
        TFormSelection dialog(Window.get());
        dialog.Init(&Doc());
        dialog.show();
        Enter(dialog.Module()->LowerBound, c.s0);
        Enter(dialog.Module()->UpperBound, c.s1);
        dialog.Module()->Step->SetValuesParallel(c.h, isUser, 0, !IsAvail(c.h));
        QApplication::processEvents();
        ASSERT_TRUE(dialog.ButtonOk()->isEnabled());
        QTest::mouseClick(dialog.ButtonOk(), Qt::LeftButton);
        ASSERT_EQ(Tables.Tables.size(), 1u);
        const TRegressionValueTable& t = Tables.Tables[0];
        ASSERT_EQ(t.Rows.size(), c.xs.size()) << double(c.h);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(double(t.Rows[i].first), c.xs[i], 1e-12);
            EXPECT_NEAR(double(t.Rows[i].second), c.xs[i] * c.xs[i], 1e-9); // the parabola's fit
        }
        EXPECT_EQ(t.Title, M().Identifier()->GetText());
        EXPECT_EQ(t.Columns[0], QStringLiteral("x [") + M().x->GetUnitName() + QStringLiteral("]"));
        // The document keeps the range and the last point.
        EXPECT_EQ(Doc().LowerBound(), c.s0);
        // The last row is left in x, so with a step of 3 the document stands at 12 although the
        // upper limit is 10.
        EXPECT_NEAR(double(M().x->GetValue()), c.xs.back(), 1e-12);
    }
}

TEST_F(RegressionWindow, RangeDialogRefusesAnEmptyRangeAndSkipsMissingValues)
{
    Open();
    Parabola();
    {
        TFormSelection dialog(Window.get());
        dialog.Init(&Doc());
        dialog.show();
        Enter(dialog.Module()->LowerBound, 5);
        Enter(dialog.Module()->UpperBound, 5);
        QApplication::processEvents();
        // Called directly so that the message list is up to date now and does not wait for its own
        // turn.
        dialog.Messages()->DoAfterCalculate();
        EXPECT_FALSE(dialog.ButtonOk()->isEnabled());
        // The out-of-bounds message at both limits (the list shows equal texts once).
        const TCalcMessageContainer& c = *dialog.Module()->GetCalcMessages();
        std::vector<const TCalcItem*> at;
        for (int i = 0; i < c.MessageCount(); ++i)
            if (c.MessageItem(i)->InheritsFrom(tceOutOfBounds::StaticClassInfo())) at.push_back(c.MessageItem(i)->CalcItem());
        // The order of the messages is not part of the rule, so both lists are sorted by address.
        // Comparing whole vectors also rules out a third message or the same limit reported twice.
        std::sort(at.begin(), at.end());
        std::vector<const TCalcItem*> both{dialog.Module()->LowerBound, dialog.Module()->UpperBound};
        std::sort(both.begin(), both.end());
        EXPECT_EQ(at, both);
        EXPECT_GE(dialog.Messages()->NoOfMessages(), 1);
        SaveScreenshot(dialog, QStringLiteral("regression_range_messages"));
    }
    // A logarithmic curve has no value at x <= 0.
    M().Automatic->SetChecked(false);
    Window->QuickButton(QStringLiteral("Lg"))->click();
    TPointSeries s;
    for (int i = 1; i <= 4; ++i) s.AddXY(i, std::log(double(i)));
    Doc().AssignMeasuredValues(s, false);
    Tables.Tables.clear();
    TFormSelection dialog(Window.get());
    dialog.Init(&Doc());
    dialog.show();
    Enter(dialog.Module()->LowerBound, -1);
    Enter(dialog.Module()->UpperBound, 3);
    // From -1 to 3 in steps of 1 the x values are -1, 0, 1, 2 and 3. The first two have no
    // logarithm and are left out, so three rows remain and the table starts at 1.
    dialog.Module()->Step->SetValuesParallel(1, isUser, 0, false);
    QApplication::processEvents();
    QTest::mouseClick(dialog.ButtonOk(), Qt::LeftButton);
    ASSERT_EQ(Tables.Tables.size(), 1u);
    ASSERT_EQ(Tables.Tables[0].Rows.size(), 3u);
    EXPECT_EQ(Tables.Tables[0].Rows[0].first, 1);
}

TEST_F(RegressionWindow, FilesRoundTripThroughTheWindowsOwnMenu)
{
    Open();
    Parabola();
    M().Automatic->SetChecked(false);
    Window->QuickButton(QStringLiteral(" 2 "))->click();
    const TPointSeries points = Doc().GetMeasuredValues();
    const Extended k2 = M().K[2]->GetCalcValue();
    const QString file = Path(QStringLiteral("parabola.MRE"));
    ASSERT_TRUE(Window->SaveFile(false, false, file));
    // Closing empties the document, so the values compared after the opening can have come from
    // nowhere but the file.
    ASSERT_TRUE(Window->CloseCalculation(smDiscard));
    EXPECT_TRUE(Doc().GetMeasuredValues().IsEmpty());
    ASSERT_TRUE(Window->OpenFile(smAsk, true, true, file, false));
    EXPECT_TRUE(SameValues(Doc().GetMeasuredValues(), points));
    EXPECT_EQ(M().RegressionType->GetSwitchStatus(), int(tRegressionType::rtPolynomial));
    EXPECT_EQ(M().Level->GetCalcValue(), 2);
    // Compared without a tolerance: the coefficient must come back from the file unchanged.
    EXPECT_EQ(M().K[2]->GetCalcValue(), k2);
    EXPECT_EQ(Window->SeriesValues()->count(), 4);

    // A damaged file is refused with a message; the open calculation stays as it was.
    const QString damaged = Path(QStringLiteral("damaged.MRE"));
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        bytes.truncate(bytes.size() / 2);
        // Both files are local to the block, so the half-length copy is closed and written out
        // before the window tries to open it.
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    Mark();
    EXPECT_FALSE(Window->OpenFile(smAsk, true, true, damaged, false));
    EXPECT_FALSE(NewMessages().empty());
    EXPECT_TRUE(SameValues(Doc().GetMeasuredValues(), points));
    EXPECT_EQ(M().K[2]->GetCalcValue(), k2);
}
