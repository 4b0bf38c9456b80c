// The study's settings dialog on a real study of the control-valve document, the program started its way; the
// dialog is driven as a user does (key events into its edits, clicks on its buttons).

#include "charts/ui/fAxisOptions.h"
#include "charts/ui/fIsoLines.h"
#include "charts/ui/fShowGraphics.h"
#include "charts/ui/tests/StudyFixture.h"

#include "app/controlvalve/fMainCVCustom.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/start/ProgramStart.h"
#include "bench/ThreePoints.h"
#include "calc/items/CalcParameter.h"
#include "charts/study/CalcModuleRange.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

// Each test starts from a study of kv over Qm with p2 as the curve parameter from 5 to 8 and at
// most 11 points. The curve count is left at its default, which the tests below expect to be 11.
class AxisOptions : public TStudyProgramTest
{
protected:
    void SetUp() override
    {
        // Tests may install their own iso-line editor, which is shared by the whole process, so
        // the current one is kept for TearDown.
        ProgramEditor = IsoLineEditor();
        Window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        EnterThreePoints(*Window->GetMySCM()->GetMCMControlValves());
        Form = new TFormShowGraphics(Window.get());
        TCalcParameter* kv = Window->GetMySCM()->GetMCMControlValves()->kv;
        ASSERT_TRUE(Form->InitParameters(Window->WindowCalcSource(), kv, true));
        // With automatic off the setters below start no run of their own; switching it on at the
        // end starts one run with all the choices in place.
        Form->SetAutomatic(false);
        Form->SetUseZAxis(true);
        Form->SetXParameterName(QStringLiteral("Qm"));
        Form->SetZParameterName(QStringLiteral("p2"));
        Form->SetZmin(5);
        Form->SetZmax(8);
        Form->SetMaxNoOfPoints(11);
        Form->SetAutomatic(true);
    }
    void TearDown() override
    {
        // The program's own editor comes back for the tests after.
        SetIsoLineEditor(ProgramEditor);
        // The form is a child of the window. Deleting it first takes it off the window's list of
        // children, so the reset below does not delete it a second time, and its document is still
        // there while it ends.
        delete Form;
        Window.reset();
    }
    // Opens the dialog the study's way and hands it to the user's steps, which end it.
    void WithDialog(const std::function<void(TFormAxisOptions&)>& steps)
    {
        bool ran = false;
        // The study first stops its run (pumping events); the steps wait for the dialog.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // While the study is still stopping its run there may be no modal widget, or one of
            // another type; such a tick does nothing and the next one looks again.
            auto* dialog = qobject_cast<TFormAxisOptions*>(QApplication::activeModalWidget());
            if (!dialog || ran) return;
            // The steps can run event loops of their own, so the timer stops before they begin and
            // cannot enter them twice.
            poll.stop();
            EXPECT_TRUE(Form->UpdatingOptions()) << "no run starts while the dialog is open";
            ran = true;
            steps(*dialog);
            // Steps that do not press OK, or that leave early on a failed ASSERT, would otherwise
            // keep the modal dialog open and the trigger below would not return.
            if (dialog->isVisible()) dialog->reject();
        });
        poll.start();
        // This call blocks until the dialog has closed, which is why the steps have to come from
        // the timer started before it.
        Form->ActionOptions()->trigger();
        // Catches a dialog that never appeared, in which case none of the checks in the steps
        // would have run.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Form->UpdatingOptions());
    }
    static void ClickOk(TFormAxisOptions& d)
    {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButtonOk")), Qt::LeftButton);
    }

    std::unique_ptr<TFormDevavuMainCVCustom> Window;
    TFormShowGraphics* Form = nullptr;
    TIsoLineEditor ProgramEditor;
};

TEST_F(AxisOptions, AskedForMoreCurvesThanTheTableHoldsTheDialogAndTheRunTakeAHundred)
{
    ASSERT_TRUE(WaitForStudy(*Form));
    // The study is asked for 150 curves, the dialog's field shows 100, and OK writes that 100 back
    // to the study.
    Form->SetMaxNoOfCurves(150);
    WithDialog([](TFormAxisOptions& d) {
        EXPECT_EQ(d.NumEditCurves()->value(), 100);
        SaveScreenshot(d, QStringLiteral("study_axis_options_numeric_z"));
        ClickOk(d);
    });
    EXPECT_EQ(Form->MaxNoOfCurves(), 100);
    EXPECT_FALSE(Form->UseIsoLines());
    // Confirming the dialog starts a new run; the curve count below belongs to that run.
    ASSERT_TRUE(WaitForStudy(*Form));
    ASSERT_TRUE(Form->ThreadSuccessful());
    EXPECT_EQ(Form->NoOfCurves(), 100);
}

TEST_F(AxisOptions, FivePointsLeftInTheEditBecomeEleven)
{
    WithDialog([](TFormAxisOptions& d) {
        QSpinBox* points = d.NumEditPoints();
        points->setFocus();
        // With the old text selected the typed digit replaces it; otherwise the 5 would be joined
        // to the digits already there.
        points->selectAll();
        QTest::keyClicks(points, QStringLiteral("5"));
        // Leaving the field completes the input, and the value below the field's minimum becomes
        // 11.
        QTest::keyClick(points, Qt::Key_Tab);
        EXPECT_EQ(points->value(), 11);
        ClickOk(d);
    });
    EXPECT_EQ(Form->MaxNoOfPoints(), 11);
}

TEST_F(AxisOptions, ASwitchZLeavesNoCurveCountAndNoIsoLines)
{
    // This editor counts as cancelled if it is called, so no real editor window can open and block
    // the test.
    SetIsoLineEditor([](QWidget*, TIsoLineRequest&) { return false; });
    Form->SetZParameterName(QStringLiteral("ValveType"));
    ASSERT_EQ(Form->ZParameterName(), QStringLiteral("ValveType"));
    // The steps press no button, so WithDialog rejects the dialog afterwards.
    WithDialog([](TFormAxisOptions& d) {
        EXPECT_FALSE(d.NumEditCurves()->isEnabled());
        EXPECT_FALSE(d.ButtonIsoLines()->isEnabled());
        EXPECT_FALSE(d.ActionEditIsoLines()->isEnabled());
        SaveScreenshot(d, QStringLiteral("study_axis_options_switch_z"));
    });
}

TEST_F(AxisOptions, ConfirmedIsoLinesGiveTheCurvesExactlyTheirZValues)
{
    ASSERT_TRUE(WaitForStudy(*Form));
    TIsoLineRequest asked;
    SetIsoLineEditor([&asked](QWidget*, TIsoLineRequest& r) {
        // The request is copied before it is overwritten, so that what the study offered can be
        // checked once the dialog is closed.
        asked = r;
        // Slots beyond NoOfIsoLines hold infinity; the four values below occupy slots 0 to 3.
        r.IsoLines.fill(std::numeric_limits<double>::infinity());
        r.IsoLines[0] = 5;
        r.IsoLines[1] = 5.5;
        r.IsoLines[2] = 7;
        r.IsoLines[3] = 8.5;
        r.NoOfIsoLines = 4;
        return true;
    });
    WithDialog([](TFormAxisOptions& d) {
        ASSERT_TRUE(d.ButtonIsoLines()->isEnabled());
        QTest::mouseClick(d.ButtonIsoLines(), Qt::LeftButton);
        EXPECT_EQ(d.NumEditCurves()->value(), 4);
        ClickOk(d);
    });
    // The editor was given equal steps over 5 … 8 for the 11 curves asked.
    EXPECT_EQ(asked.NoOfIsoLines, 11);
    EXPECT_DOUBLE_EQ(asked.IsoLines[0], 5);
    // Eleven lines from 5 to 8 lie 0.3 apart: 5, 5.3, 5.6 and so on. The last stands at index 10,
    // and slot 11 is already infinite.
    EXPECT_DOUBLE_EQ(asked.IsoLines[10], 8);
    EXPECT_TRUE(std::isinf(asked.IsoLines[11]));
    EXPECT_TRUE(asked.Title.endsWith(QStringLiteral("]")));
    EXPECT_EQ(Form->MaxNoOfCurves(), 4);
    EXPECT_TRUE(Form->UseIsoLines());
    EXPECT_NEAR(double(Form->Zmin()), 5, 1E-12);
    // The Z range follows the smallest and largest line, so the upper end moves from 8 to 8.5.
    EXPECT_NEAR(double(Form->Zmax()), 8.5, 1E-12);
    ASSERT_TRUE(WaitForStudy(*Form));
    ASSERT_EQ(Form->NoOfCurves(), 4);
    const double expected[] = {5, 5.5, 7, 8.5};
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(double(Form->Points()[c].zValue), expected[c], 1E-12) << c;

    // A count changed afterwards turns the iso lines off.
    WithDialog([](TFormAxisOptions& d) {
        // One step takes the count from 4 to 5, which no longer matches the four lines.
        d.NumEditCurves()->stepUp();
        ClickOk(d);
    });
    EXPECT_FALSE(Form->UseIsoLines());
    EXPECT_EQ(Form->MaxNoOfCurves(), 5);
}

TEST_F(AxisOptions, IsoLinesTypedIntoTheProgramsEditorBecomeTheCurves)
{
    // This test uses the editor the program itself installed, not a replacement, so a second modal
    // dialog opens on top of the first.
    ASSERT_TRUE(IsoLineEditor()) << "the program installs its iso-line editor";
    ASSERT_TRUE(WaitForStudy(*Form));
    bool edited = false;
    WithDialog([&edited](TFormAxisOptions& d) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* iso = qobject_cast<TFormIsoLines*>(QApplication::activeModalWidget());
            if (!iso) return;
            poll.stop();
            edited = true;
            // The study's equal steps over 5 … 8 are offered; the user replaces them.
            EXPECT_EQ(iso->ClientDataSet1().RecordCount(), 11);
            // The answer to the confirmation question is queued before the deletion that asks it.
            Ui().ScriptResult(mrYes);
            iso->ActionDeleteAll()->trigger();
            for (const char* v : {"9", "1", "5", "2"}) {
                iso->ActionNew()->trigger();
                // The wait lets the event loop open the cell editor and give it the focus; the
                // keys go to whatever widget has the focus at that moment.
                QTest::qWait(10);
                for (const char* c = v; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::qWait(10);
            }
            EXPECT_EQ(iso->ClientDataSet1().RecordCount(), 4);
            QTest::mouseClick(iso->ButtonOk(), Qt::LeftButton);
        });
        // The poll must be running before the click below, which blocks until the iso-line dialog
        // has closed.
        poll.start();
        QTest::mouseClick(d.ButtonIsoLines(), Qt::LeftButton);
        EXPECT_EQ(d.NumEditCurves()->value(), 4);
        ClickOk(d);
    });
    ASSERT_TRUE(edited);
    EXPECT_TRUE(Form->UseIsoLines());
    EXPECT_EQ(Form->MaxNoOfCurves(), 4);
    // The lines were typed as 9, 1, 5, 2 and come back sorted, so the range becomes 1 to 9 and
    // replaces the earlier 5 to 8.
    EXPECT_NEAR(double(Form->Zmin()), 1, 1E-12);
    EXPECT_NEAR(double(Form->Zmax()), 9, 1E-12);
    ASSERT_TRUE(WaitForStudy(*Form));
    ASSERT_EQ(Form->NoOfCurves(), 4);
    const double expected[] = {1, 2, 5, 9};
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(double(Form->Points()[c].zValue), expected[c], 1E-12) << c;
}

TEST_F(AxisOptions, AnEmptyIsoLineListTurnsIsoLinesOffAndKeepsRangeAndCount)
{
    SetIsoLineEditor([](QWidget*, TIsoLineRequest& r) {
        r.IsoLines.fill(std::numeric_limits<double>::infinity());
        r.NoOfIsoLines = 0;
        // The editor confirms an empty list, which differs from cancelling: the study gets an
        // answer with no lines in it and must not derive a range or a count from it.
        return true;
    });
    WithDialog([](TFormAxisOptions& d) {
        QTest::mouseClick(d.ButtonIsoLines(), Qt::LeftButton);
        ClickOk(d);
    });
    EXPECT_FALSE(Form->UseIsoLines());
    EXPECT_EQ(Form->MaxNoOfCurves(), 11);
    EXPECT_NEAR(double(Form->Zmin()), 5, 1E-12);
    EXPECT_NEAR(double(Form->Zmax()), 8, 1E-12);
    ASSERT_TRUE(WaitForStudy(*Form));
    EXPECT_EQ(Form->NoOfCurves(), 11);
}

TEST_F(AxisOptions, RestrictingTheYRangeFixesTheLeftAxis)
{
    ASSERT_TRUE(WaitForStudy(*Form));
    WithDialog([](TFormAxisOptions& d) {
        EXPECT_FALSE(d.CheckBoxRestrict()->isChecked());
        // The click lands 8 pixels from the left edge at half height, on the box itself. The
        // middle of a wide check box can lie beyond its text, where Qt ignores the click.
        QTest::mouseClick(d.CheckBoxRestrict(), Qt::LeftButton, {}, QPoint(8, d.CheckBoxRestrict()->height() / 2));
        EXPECT_FALSE(d.GetAutomatic());
        ClickOk(d);
    });
    EXPECT_TRUE(Form->UseYBounds());
    ASSERT_TRUE(WaitForStudy(*Form));
    EXPECT_TRUE(Form->Chart()->LeftAxis()->property("Fixed").toBool());
}

} // namespace
