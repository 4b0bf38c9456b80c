// The parameter study on the real control-valve document, the program started its way (the program's list of
// libraries installs the study behind the number field and the control-valve window).

#include "charts/ui/fShowGraphics.h"
#include "charts/ui/tests/StudyFixture.h"

#include "app/controlvalve/CVWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/start/ProgramStart.h"
#include "bench/ThreePoints.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ui/CalcEditWindows.h"
#include "charts/study/CalcModuleRange.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineSeries>
#include <QPointer>
#include <QProgressBar>
#include <QSettings>
#include <QThread>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Writes a value as user input, passing the unit number the parameter itself reports, so the
// numbers in the tests are meant in the unit the parameter currently has.
void Enter(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

// Each test gets a new window with its own document, so changes to parameters do not carry over to
// the next test. The tests delete their study form before TearDown frees the window that owns it.
class ShowGraphics : public TStudyProgramTest
{
protected:
    void SetUp() override
    {
        Window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        Window->resize(1000, 700);
        // The three-point document, entered as a user does.
        EnterThreePoints(M());
    }
    void TearDown() override { Window.reset(); }
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }
    // Finds a study opened by the program itself, as a child of the window; the result is null
    // when none was opened.
    TFormShowGraphics* Study() const { return Window->findChild<TFormShowGraphics*>(); }

    std::unique_ptr<TFormDevavuMainCVCustom> Window;
};

TEST_F(ShowGraphics, KvOverQmLiesOnTheLiquidSizingEquationAndLeavesTheDocumentAlone)
{
    // Both values are kept to show after the run that the study wrote its points into its own copy
    // and not into this document.
    const Extended kvBefore = M().kv->GetValue();
    const QString qmBefore = M().Qm->GetText();
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->SetXParameterName(QStringLiteral("Qm"));
    ASSERT_NE(form->XCalcParameter(), nullptr);
    EXPECT_NE(form->XCalcParameter(), M().Qm) << "the study computes on its copy";
    // Half to double of 60 000 kg/h.
    EXPECT_NEAR(double(form->Xmin()), 30000, 1E-6);
    EXPECT_NEAR(double(form->Xmax()), 120000, 1E-6);
    ASSERT_TRUE(WaitForStudy(*form));
    ASSERT_TRUE(form->ThreadSuccessful());
    ASSERT_EQ(form->NoOfCurves(), 1);
    const tValueArrayItem& c = form->Points()[0];
    ASSERT_GT(c.nop, 10);
    // IAPWS-IF97 density of water at 20 °C and 10 bar.
    constexpr double rho = 998.62;
    for (int i = 0; i < c.nop; ++i) {
        const double qm = double(c.vc[i].x);
        const double kv = double(c.vc[i].y);
        // The expected value is kv = Qm / sqrt(1000 * rho * dp) with a pressure drop of 3 bar. For
        // 60 000 kg/h this is 60000 / sqrt(2995860), about 34.67, and the study may deviate by 0.1
        // percent.
        EXPECT_NEAR(kv, qm / std::sqrt(1000 * rho * 3.0), 1E-3 * kv) << qm;
    }
    EXPECT_EQ(M().kv->GetValue(), kvBefore);
    EXPECT_EQ(M().Qm->GetText(), qmBefore);
    EXPECT_EQ(form->XCalcParameter()->GetText(), qmBefore) << "the copy takes its value back";
    EXPECT_EQ(form->Chart()->SeriesCount(), 1);
    // The title names the function once, even though it is set again when the X parameter is
    // chosen.
    EXPECT_EQ(form->windowTitle().count(QStringLiteral("= f(")), 1);
    // The axes name their units as the window's unit buttons draw them, without caption markup.
    EXPECT_TRUE(form->Chart()->LeftAxis()->titleText().endsWith(QString::fromUtf8("[m³/h]")))
        << form->Chart()->LeftAxis()->titleText().toStdString();
    EXPECT_TRUE(form->Chart()->BottomAxis()->titleText().endsWith(QStringLiteral("[kg/h]")));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    SaveScreenshot(*form, QStringLiteral("study_kv_over_qm"));
    delete form;
}

TEST_F(ShowGraphics, AtTheDefaultSizeEveryToolButtonStandsInItsBar)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The bars decide which buttons fit during layout, which may still be pending when the window
    // is first exposed.
    QTest::qWait(50);
    const QList<QToolBar*> bars = form->findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 3);
    for (QToolBar* bar : bars) {
        // The bar's overflow button shows only when a button does not fit.
        for (QToolButton* b : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(b->isVisible()) << bar->objectName().toStdString();
        for (QAction* a : bar->actions()) {
            // Separators and hidden actions have no button that has to be seen.
            if (!a->isSeparator() && a->isVisible()) {
                EXPECT_TRUE(bar->widgetForAction(a) && bar->widgetForAction(a)->isVisible())
                    << a->objectName().toStdString();
            }
        }
    }
    SaveScreenshot(*form, QStringLiteral("study_default_size_bars"));
    delete form;
}

TEST_F(ShowGraphics, TheResistanceOptimisationOpensAFamilyOverTheResistorCount)
{
    // A resistor structure after the valve: the outlet pressure of the valve between P1 and p2.
    M().UseResistors->SetChecked(true);
    M().ResistorType->SetSwitchStatus(rtSingleHole);
    Enter(M().NRes, 2);
    Enter(M().p2res, 8);
    // The scripted service keeps its list of message boxes, so the test compares the count before
    // and after rather than expecting an empty list.
    const std::size_t boxes = Ui().MessageCalls().size();
    // A disabled action ignores trigger(), so it is enabled here regardless of what the window has
    // decided.
    Window->ActionResOptimization->setEnabled(true);
    Window->ActionResOptimization->trigger();
    TFormShowGraphics* form = Study();
    ASSERT_NE(form, nullptr) << "no study opened";
    EXPECT_EQ(Ui().MessageCalls().size(), boxes) << "no \"not available\" box";
    EXPECT_TRUE(form->UseZAxis());
    EXPECT_EQ(form->YParameterName(), QStringLiteral("LaTot"));
    EXPECT_EQ(form->XParameterName(), QStringLiteral("p2"));
    EXPECT_EQ(form->ZParameterName(), QStringLiteral("NRes"));
    EXPECT_NEAR(double(form->Zmin()), 1, 1E-12);
    EXPECT_NEAR(double(form->Zmax()), 10, 1E-12);
    EXPECT_NEAR(double(form->Xmax()), 10, 1E-12);
    // Ten curves over the counts 1 to 10 give one curve per whole number: the step is (10 - 1) /
    // (10 - 1) = 1.
    EXPECT_EQ(form->MaxNoOfCurves(), 10);
    EXPECT_EQ(form->MaxNoOfPoints(), 50);
    EXPECT_TRUE(form->GetAutomatic());
    form->resize(900, 600);
    QApplication::processEvents();
    // The run may already be over on a fast machine, so the worker is looked up again before each
    // use and the picture is skipped if it has gone.
    if (form->Worker()) {
        // A run with its progress bar over the status bar.
        QElapsedTimer t;
        t.start();
        while (form->Worker() && form->ProgressBar()->value() < 100 && t.elapsed() < 20000) QTest::qWait(2);
        if (form->Worker()) {
            // Holding the worker keeps the progress bar on screen for the check and the picture.
            // It has to be resumed afterwards, or the wait for the study below could not succeed.
            form->Worker()->Suspend();
            EXPECT_TRUE(form->ProgressBar()->isVisible());
            SaveScreenshot(*form, QStringLiteral("study_run_with_progress"));
            form->Worker()->Resume();
        }
    }
    ASSERT_TRUE(WaitForStudy(*form));
    EXPECT_TRUE(form->ThreadSuccessful());
    delete form;
}

TEST_F(ShowGraphics, AFamilyOfKvOverQmForFourOutletPressures)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    // Automatic stays off until range and curve count are complete, so no run starts with half of
    // the choices.
    form->SetAutomatic(false);
    form->SetUseZAxis(true);
    form->SetXParameterName(QStringLiteral("Qm"));
    form->SetZParameterName(QStringLiteral("p2"));
    ASSERT_EQ(form->ZParameterName(), QStringLiteral("p2"));
    form->SetZmin(5);
    form->SetZmax(8);
    form->SetMaxNoOfCurves(4);
    form->SetAutomatic(true);
    ASSERT_TRUE(WaitForStudy(*form));
    ASSERT_TRUE(form->ThreadSuccessful());
    ASSERT_EQ(form->NoOfCurves(), 4);
    constexpr double rho = 998.62;
    for (int c = 0; c < 4; ++c) {
        const tValueArrayItem& curve = form->Points()[c];
        // Four curves from 5 to 8 are (8 - 5) / (4 - 1) = 1 apart, so curve c has the outlet
        // pressure 5 + c.
        EXPECT_NEAR(double(curve.zValue), 5 + c, 1E-9);
        ASSERT_GT(curve.nop, 10);
        // The inlet pressure is 10 bar, so the drop falls from 5 to 2 bar over the four curves. At
        // 60 000 kg/h the expected kv rises with it from about 26.9 to about 42.5.
        const double dp = 10 - double(curve.zValue);
        for (int i = 0; i < curve.nop; ++i)
            EXPECT_NEAR(double(curve.vc[i].y), double(curve.vc[i].x) / std::sqrt(1000 * rho * dp),
                        1E-3 * double(curve.vc[i].y));
    }
    EXPECT_EQ(form->Chart()->SeriesCount(), 4);
    EXPECT_TRUE(form->Chart()->LegendVisible());
    form->resize(900, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    SaveScreenshot(*form, QStringLiteral("study_family_kv_over_qm"));
    delete form;
}

// The study's copy calculates only what a point's write reaches; each point must still be what the user's own
// document, calculated whole, shows for the same value: water, air and steam.
TEST_F(ShowGraphics, EachPointIsWhatTheDocumentShowsForTheSameValue)
{
    // Each case sets fluid, phase and temperature together, so no round depends on what the round
    // before left in them.
    struct TCase
    {
        const char* fluid;
        int phase;
        Extended t1;
    } const cases[] = {{"Wasser", phLiquid, 20}, {"Luft", phGas, 40}, {"Wasser", phVapour, 250}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.fluid) + " " + std::to_string(c.phase));
        M().FluidName->SetText(QString::fromLatin1(c.fluid));
        M().Phase->SetSwitchStatus(c.phase);
        Enter(M().T1, c.t1);
        auto* form = new TFormShowGraphics(Window.get());
        ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
        // Automatic stays off for the whole round. Entering p2 into the document further down then
        // marks the study out of date but starts no new run while its points are being compared.
        form->SetAutomatic(false);
        form->SetXParameterName(QStringLiteral("p2"));
        form->SetXmin(5);
        form->SetXmax(9);
        form->SetMaxNoOfPoints(9);
        form->DoCalculate();
        ASSERT_TRUE(WaitForStudy(*form));
        ASSERT_TRUE(form->ThreadSuccessful());
        ASSERT_EQ(form->NoOfCurves(), 1);
        const tValueArrayItem& curve = form->Points()[0];
        // Nine points from 5 to 9 lie 0.5 apart, and all of them must have a result.
        ASSERT_EQ(curve.nop, 9);
        for (int i = 0; i < curve.nop; ++i) {
            // The same X is now entered into the user's document, whose complete calculation
            // supplies the value to compare with.
            Enter(M().p2, curve.vc[i].x);
            // The comparison has no tolerance: calculating fewer modules may save time but must
            // not change a single digit.
            EXPECT_EQ(double(curve.vc[i].y), double(M().kv->GetValue())) << double(curve.vc[i].x);
        }
        delete form;
    }
}

// A point calculates only the modules its Y is made of: a Y of an engine, of the size suggestion and one the
// main module derives from all results must each be what the user's document, calculated whole, shows at the
// same X.
TEST_F(ShowGraphics, EachYOfAStudyIsWhatTheDocumentShowsAtItsX)
{
    struct TCase
    {
        const char *Y, *X;
        Extended From, To;
    } const cases[] = {
        {"kv", "T1", 10, 90},         {"MinDN", "Qm", 30000, 90000}, {"kvsSuggMax", "p2", 5, 9},
        {"kvAp2", "p2Ap2", 4, 8},     {"NoOfValidOps", "p2", 5, 11},
    };
    // Y and X are looked up by name, so one body serves all pairs. A name that is missing or
    // belongs to another kind of item gives null and stops the test at the assertion.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Y) + " over " + c.X);
        auto* y = dynamic_cast<TCalcParameter*>(M().CalcItemByName(QString::fromLatin1(c.Y)));
        auto* x = dynamic_cast<TCalcParameter*>(M().CalcItemByName(QString::fromLatin1(c.X)));
        ASSERT_TRUE(y && x);
        // The comparison loop below leaves X at the last point, so the value is put back at the
        // end; the next case then starts from the same document.
        const Extended xBefore = x->GetValue();
        auto* form = new TFormShowGraphics(Window.get());
        ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), y, true));
        form->SetAutomatic(false);
        form->SetXParameterName(QString::fromLatin1(c.X));
        // Checks that the study accepted this parameter as X, because the range set next would
        // otherwise apply to another one.
        ASSERT_EQ(form->XParameterName(), QString::fromLatin1(c.X));
        form->SetXmin(c.From);
        form->SetXmax(c.To);
        form->SetMaxNoOfPoints(7);
        form->DoCalculate();
        ASSERT_TRUE(WaitForStudy(*form));
        ASSERT_TRUE(form->ThreadSuccessful());
        ASSERT_EQ(form->NoOfCurves(), 1);
        const tValueArrayItem& curve = form->Points()[0];
        // Seven points are asked for, and up to two of them may be absent from the curve; those
        // present are compared exactly.
        EXPECT_GE(curve.nop, 5);
        for (int i = 0; i < curve.nop; ++i) {
            Enter(x, curve.vc[i].x);
            EXPECT_EQ(double(curve.vc[i].y), double(y->GetValue())) << double(curve.vc[i].x);
        }
        Enter(x, xBefore);
        delete form;
    }
}

TEST_F(ShowGraphics, SwitchingAutomaticOnAfterOpeningStudiesTheCopyJustMade)
{
    // The identifier serves as a marker: the document is called FV 201 and the copy is renamed
    // below, so the name tells whether the copy has been made again.
    Doc().SetIdentifier(QStringLiteral("FV 201"));
    auto* form = new TFormShowGraphics(Window.get());
    // In the openers' order: automatic off, the copy, marked out of date, the choices, automatic on.
    form->SetAutomatic(false);
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->SetCalculationChanged(true);
    form->SetXParameterName(QStringLiteral("Qm"));
    // A mark a copy made again from the document would not carry.
    form->CalcModuleClone()->SetIdentifier(QStringLiteral("copy"));
    form->SetAutomatic(true);
    // The name given to the copy is still there, so switching automatic on used the existing copy
    // although it was marked out of date.
    EXPECT_EQ(form->CalcModuleClone()->GetIdentifier(), QStringLiteral("copy"));
    ASSERT_TRUE(WaitForStudy(*form));
    ASSERT_TRUE(form->ThreadSuccessful());
    // A change of the document brings the copy up to date before the next run.
    Enter(M().P1, 11);
    // Lets the study react to the changed document before the wait begins; otherwise the wait
    // could find the earlier run finished and return at once.
    QApplication::processEvents();
    ASSERT_TRUE(WaitForStudy(*form));
    // The document's name is back, which shows that the copy was made again from the document.
    EXPECT_EQ(form->CalcModuleClone()->GetIdentifier(), QStringLiteral("FV 201"));
    delete form;
}

TEST_F(ShowGraphics, ASwitchXIsDrawnAsStairsWithItsTexts)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().fl2, true));
    form->SetXParameterName(QStringLiteral("ValveType"));
    ASSERT_EQ(form->XParameterName(), QStringLiteral("ValveType"));
    // The study chooses stairs by itself once X is a switch; the test does not ask for them.
    EXPECT_TRUE(form->Stairs());
    ASSERT_TRUE(WaitForStudy(*form));
    ASSERT_TRUE(form->ThreadSuccessful());
    const tValueArrayItem& curve = form->Points()[0];
    // The axis must have one label for each value of the switch, so the expected number comes from
    // the switch and not from a constant.
    const int n = dynamic_cast<TCustomCalcMultiSwitch*>(form->XCalcParameter())->GetValueCount();
    EXPECT_EQ(form->Chart()->BottomAxis()->count(), n) << "a label per switch value";
    // The X values of a switch are its positions, counted from 0 without gaps.
    for (int i = 0; i < curve.nop; ++i) EXPECT_EQ(curve.vc[i].x, i);
    form->resize(900, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    SaveScreenshot(*form, QStringLiteral("study_stairs_of_a_switch"));
    delete form;
}

TEST_F(ShowGraphics, TheNumberFieldsChartCommandOpensTheStudy)
{
    // The number field reaches the study through this factory, which is null unless the program's
    // libraries have installed it.
    ICalcEditChartFactory* charts = CalcEditChartFactory();
    ASSERT_NE(charts, nullptr);
    ASSERT_TRUE(charts->Show(Window.get(), Window->WindowCalcSource(), M().kv));
    TFormShowGraphics* form = Study();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->YParameterName(), QStringLiteral("kv"));
    // Nothing chosen yet: no run.
    EXPECT_TRUE(form->ThreadFinished());
    delete form;
}

TEST_F(ShowGraphics, AutomaticOffMarksTheChartOutOfDate)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    // Choosing X after this starts no run, in contrast to the tests that leave automatic on.
    form->SetAutomatic(false);
    form->SetXParameterName(QStringLiteral("Qm"));
    EXPECT_TRUE(form->ThreadFinished()) << "no run while not automatic";
    // This changes the user's document, not the copy, so the drawn chart no longer matches its
    // source; the study records that and says so in its title.
    Enter(M().T1, 25);
    EXPECT_TRUE(form->CalculationChanged());
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Bitte aktualisieren - "))) << form->windowTitle().toStdString();
    form->DoCalculate();
    EXPECT_FALSE(form->GetAutomatic()) << "the command computes once";
    ASSERT_TRUE(WaitForStudy(*form));
    EXPECT_TRUE(form->ThreadSuccessful());
    // A successful run clears the mark again, although automatic is still off.
    EXPECT_FALSE(form->CalculationChanged());
    delete form;
}

TEST_F(ShowGraphics, AbortingTheWaitForAStopKeepsTheWindowOpen)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    // A thousand points make the run long enough for the worker to be busy when the window is
    // closed.
    form->SetMaxNoOfPoints(1000);
    form->SetXParameterName(QStringLiteral("Qm"));
    ASSERT_NE(form->Worker(), nullptr);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The user closes the window while the copy calculates a point: the worker waits for that point and cannot
    // end before it, and the question comes at once. The user gives up waiting.
    form->SetStopTimeout(-1);
    // Messages of earlier steps remain in the list, so exactly one more is expected after the
    // close.
    const std::size_t boxes = Ui().MessageCalls().size();
    Ui().ScriptResult(mrAbort);
    // Turns null if closing deletes the form, so the check below does not have to touch a freed
    // object.
    QPointer<TFormShowGraphics> alive(form);
    bool closed = false;
    // The hook runs each time the copy has finished calculating, which puts the close request in
    // the middle of a point.
    form->CalcModuleClone()->OnAfterLastCalculate = [&closed, form](TObject*) {
        if (closed) return;
        // The flag is set before close(), because closing waits for the worker and the hook could
        // be entered again meanwhile.
        closed = true;
        form->close();
    };
    ASSERT_TRUE(WaitForStudy(*form));
    ASSERT_TRUE(closed);
    const auto calls = Ui().MessageCalls();
    ASSERT_EQ(calls.size(), boxes + 1);
    EXPECT_EQ(calls.back().Message.Msg,
              QStringLiteral("Die Grafikberechnung reagiert nicht auf die Abbruchaufforderung."));
    ASSERT_TRUE(alive) << "the window stays";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isEnabled());
    // Giving up the wait keeps the window but not the run: the request to stop still holds, so the
    // run does not count as successful.
    EXPECT_FALSE(form->ThreadSuccessful());
    // The hook refers to a local variable and to the form, so it is removed before either of them
    // goes.
    form->CalcModuleClone()->OnAfterLastCalculate = nullptr;
    delete form;
}

TEST_F(ShowGraphics, AnIntegerXIsDrawnAsStepsWhoseLastEndsOneFurther)
{
    // The resistor count matters to the calculation when a resistor structure is in use, so one is
    // set up before NRes is chosen as X.
    M().UseResistors->SetChecked(true);
    M().ResistorType->SetSwitchStatus(rtSingleHole);
    Enter(M().NRes, 2);
    Enter(M().p2res, 8);
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->SetAutomatic(false);
    form->SetXParameterName(QStringLiteral("NRes"));
    ASSERT_EQ(form->XParameterName(), QStringLiteral("NRes"));
    form->SetXmin(1);
    form->SetXmax(5);
    form->SetAutomatic(true);
    form->DoCalculate();
    EXPECT_TRUE(form->Stairs());
    ASSERT_TRUE(WaitForStudy(*form));
    ASSERT_TRUE(form->ThreadSuccessful());
    ASSERT_EQ(form->Chart()->SeriesCount(), 1);
    // The points are read from the drawn series and not from the study's results, because the
    // extra end point belongs to the drawing.
    const QList<QPointF> pts = TKelChart::SeriesPoints(form->Chart()->Series().first());
    ASSERT_FALSE(pts.isEmpty());
    // X runs over 1, 2, 3, 4 and 5, and each value is drawn as a step one unit wide. The step for
    // 5 therefore ends at 6; without it the last value would have no width.
    EXPECT_DOUBLE_EQ(pts.last().x(), 6);
    EXPECT_TRUE(TKelChart::IsStairs(form->Chart()->Series().first()));
    delete form;
}

TEST_F(ShowGraphics, AWindowFreedWithItsOwnerWhileTheWorkerRunsEndsCleanly)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    // The large number of points keeps the worker running until the window is freed below.
    form->SetMaxNoOfPoints(1000);
    form->SetXParameterName(QStringLiteral("Qm"));
    ASSERT_NE(form->Worker(), nullptr);
    // The short wait lets the worker get into its calculation, so the window does not go before
    // the run has really begun.
    QTest::qWait(20);
    // The form is a child of the window and is deleted with it, so this test must not delete it
    // itself.
    Window.reset();
    // The worker ends on its own and frees itself; nothing of the window is touched.
    QTest::qWait(200);
    QApplication::processEvents();
    // Building a second window and document shows that the program can still work after the
    // interrupted run; TearDown then frees them as usual.
    SetUp();
}

} // namespace
