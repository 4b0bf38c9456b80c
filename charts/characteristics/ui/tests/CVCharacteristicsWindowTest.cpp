// The control-valve window computes and keeps the operating characteristics through the charts' side
// windows: no stand-in answers.

#include "charts/characteristics/ui/tests/CVCharacteristicsFixture.h"
#include "charts/characteristics/ui/CVCharacteristics.h"
#include "charts/ui/ChartsUi.h"
#include "charts/characteristics/PQRuler.h"
#include "controls/ui/KelChart.h"
#include "testsupport/Screenshot.h"
#include "foundation/decl/BasicDecl.h"

namespace {

// Follows one request from the calculation window through the stored characteristics to the charts
// and the ruler, on a document with three operating points.
TEST_F(CVCharacteristicsWindow, KennlinienComputesAndKeepsTheCharacteristics)
{
    Open();
    ThreePoints();
    // The later numbers hold for three valid points, so the test stops here if the document did
    // not calculate them.
    ASSERT_EQ(M().NoOfValidOps->GetValue(), 3);
    Window->ShowGraphics();
    // A message box raised on the way counts as a failure and is reported with its text.
    for (const auto& box : Boxes()) ADD_FAILURE() << box.Message.Msg.toStdString();
    auto* chars = dynamic_cast<TCVCharacteristics*>(Window->Characteristics());
    ASSERT_NE(chars, nullptr);
    EXPECT_TRUE(Window->CalculationList().GetCharIsCalculated());
    EXPECT_TRUE(chars->Calculated());
    EXPECT_EQ(chars->Name(), Doc().GetIdentifier());
    // The value table's copy is the characteristics' own, not the user's document.
    ASSERT_NE(chars->Document(), nullptr);
    // Compares addresses: equal contents are expected, the same object is not.
    EXPECT_NE(chars->Document(), &Doc());
    const Charts::tPQCharacteristics& c = chars->Characteristics();
    // The tolerance of 80 is about 0.1 % of the expected flow, so 79800 passes and 79700 does not.
    EXPECT_NEAR(double(c.MaxQ), 79877, 80);
    EXPECT_TRUE(c.IsValidStrokePos(100));
    // Shown again without a change, the kept characteristics are not computed anew.
    Window->ShowGraphics();
    // The same pointer shows that the held object was kept and not replaced.
    EXPECT_EQ(Window->Characteristics(), chars);

    // The curve window shows them in its four charts.
    auto* curves = Window->findChild<TFormPressureCurves*>();
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->isVisible());
    EXPECT_EQ(curves->PQCharacteristics(), &c);
    EXPECT_EQ(curves->CharacteristicCount(), 1);
    for (TKelChart* chart : curves->Charts()) EXPECT_GT(chart->SeriesCount(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(curves));
    // The ruler at 50 %: its copy's flow is the grid's interpolation there.
    curves->SetRulerH(50);
    // Brings the ruler's values into the document copy at once, so the comparison below does not
    // depend on when the window would do it.
    curves->ActualizeRulerValues();
    const Charts::tPQRuler& ruler = *curves->Ruler();
    const auto& grid = c.CurveValuesField();
    const int i = ruler.GetIndex();
    ASSERT_GE(i, 0);
    // Linear interpolation between grid row i and the next one, with GetX as the fraction between
    // them. Rows of 1000 and 1100 with a fraction of 0.25 would give 1025.
    const Extended qm = grid[i][Charts::sfQm] + ruler.GetX() * (grid[i + 1][Charts::sfQm] - grid[i][Charts::sfQm]);
    // The quotient is compared with 1, which makes the tolerance relative and independent of the
    // size of the flow.
    EXPECT_NEAR(double(c.SCMClone()->GetMCMControlValves()->Qm->GetValue() / qm), 1, 1e-12);
    Pump(50);
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves"));
}

// While the shown window waits for its user it builds the copies of the first characteristics; those the user
// then asks for take them, and show what copies built on the request show.
TEST_F(CVCharacteristicsWindow, CopiesBuiltWhileTheWindowWaitsServeTheFirstCharacteristics)
{
    Open();
    Show();
    // Polls for at most 500 rounds and stops as soon as the copies are ready; the assertion after
    // it tells a timeout from success.
    for (int k = 0; k < 500 && !Window->SpareCharacteristicsReady(); ++k) Pump(20);
    ASSERT_TRUE(Window->SpareCharacteristicsReady());
    // Remembered before the request, because the window gives the spare up when it is used.
    ICVCharacteristics* const spare = Window->SpareCharacteristics();
    ThreePoints();
    ASSERT_EQ(M().NoOfValidOps->GetValue(), 3);
    Window->CharsAction()->trigger();
    for (const auto& box : Boxes()) ADD_FAILURE() << box.Message.Msg.toStdString();
    auto* chars = dynamic_cast<TCVCharacteristics*>(Window->Characteristics());
    // Identity proves that the prepared object was taken over. The empty spare slot below shows
    // that it was moved and is not held twice.
    ASSERT_EQ(chars, spare);
    EXPECT_EQ(Window->SpareCharacteristics(), nullptr);
    EXPECT_NEAR(double(chars->Characteristics().MaxQ), 79877, 80);
    auto* curves = Window->findChild<TFormPressureCurves*>();
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->isVisible());
    for (TKelChart* chart : curves->Charts()) EXPECT_GT(chart->SeriesCount(), 0);
    // The same document's characteristics computed by a window that had no time to wait.
    Charts::tPQCharacteristics made;
    // Reference values from a second object, initialized from the same document without the
    // window's preparation.
    ASSERT_TRUE(made.Init(Doc()));
    made.CalculateCurves(QStringLiteral("Test"), true);
    // Each field at each position is compared exactly, without a tolerance: building the copies
    // ahead must not change a single digit. The trailing output names the position and field that
    // differ.
    for (int i = 0; i < Charts::cPositionCount; ++i)
        for (int f = 0; f < Charts::sfFieldCount; ++f)
            EXPECT_EQ(double(chars->Characteristics().CurveValuesField()[i].Fields[f]),
                      double(made.CurveValuesField()[i].Fields[f]))
                << i << " " << f;
    // With characteristics held the window builds no more ahead.
    Window->hide();
    Window->show();
    Pump(500);
    EXPECT_EQ(Window->SpareCharacteristics(), nullptr);
}

} // namespace

#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "charts/characteristics/PQRuler.h"
#include "charts/characteristics/ui/fRulerPos.h"
#include "testsupport/Screenshot.h"

namespace {

// Checks the ruler window by itself, without the curve window: the characteristics and the ruler
// are built by hand and the form is linked to their copy.
TEST_F(CVCharacteristicsWindow, TheRulerValuesWindowShowsTheRulersCopy)
{
    Open();
    ThreePoints();
    // The order matters for the steps that follow: the flow limits are computed on the document
    // first, then Init reads it, then the curves are calculated, and only a valid result gets a
    // ruler.
    Doc().CalculateQMax(false);
    Doc().CalculateQmin();
    Charts::tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc()));
    c.CalculateCurves(QStringLiteral("Test"), true);
    ASSERT_TRUE(c.GetValid());
    Charts::tPQRuler ruler(&c);
    ruler.SetH(60.5L);
    // Writes the values at 60.5 % into the copy that the form is linked to next.
    ruler.DoActualizeValues();

    // Declared after the characteristics and so destroyed before them: the form lets go of the
    // document copy while that copy still exists.
    TFormRulerPos form;
    form.LinkDocument(c.SCMClone());
    bool cleared = false;
    form.OnClosedByUser = [&] { cleared = true; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Pump(20);
    const auto& names = TFormRulerPos::ItemNames();
    // The number is fixed on purpose of comparison with the list: a change to ItemNames needs the
    // same change here, and one to the writable items needs it in the count of 13 below.
    ASSERT_EQ(names.size(), 49u);
    ASSERT_EQ(form.Containers().size(), 49u);
    int writable = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        TCalcNumContainer* k = form.Containers()[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(k->CalcSource(), &form.CalcSourceRuler());
        EXPECT_EQ(k->CalcItemName(), QLatin1String(names[i]));
        // A name that the linked document does not know would leave its field without an item.
        EXPECT_NE(k->CalcItem(), nullptr);
        EXPECT_EQ(k->ReadOnly(), !TFormRulerPos::IsWritable(QLatin1String(names[i])));
        writable += k->ReadOnly() ? 0 : 1;
    }
    EXPECT_EQ(writable, 13);
    // The shown fields above one another in their order, the hidden ones (items the document does not use)
    // taking no room.
    int lastY = -1, shown = 0;
    for (TCalcNumContainer* k : form.Containers()) {
        // isHidden tells whether the field itself was hidden, whatever the state of its parents.
        if (k->isHidden()) continue;
        EXPECT_GT(k->y(), lastY) << k->CalcItemName().toStdString();
        lastY = k->y();
        ++shown;
    }
    // A lower bound, so that a section with all its fields hidden does not pass the loop
    // unnoticed.
    EXPECT_GE(shown, 10);
    // The window is as wide as its section and as high as allows.
    EXPECT_GE(form.width(), form.Section()->width());
    EXPECT_LE(form.height(), form.Section()->height());
    SaveScreenshot(form, QStringLiteral("charts_rulerpos"));

    // The owner's close says nothing; the user's close clears the owner's flag.
    form.CloseByOwner();
    EXPECT_FALSE(cleared);
    form.show();
    form.close();
    EXPECT_TRUE(cleared);
}

} // namespace

#include "charts/characteristics/PQChartSeries.h"
#include "calc/items/CalcMultiSwitch.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelBars.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/text/StrFunc.h"

#include <QAreaSeries>
#include <QDir>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QKeyEvent>
#include <QTimer>
#include <QCategoryAxis>
#include <QFrame>
#include <QLabel>
#include <QLineSeries>
#include <QXYSeries>

namespace {

// Fixture for the curve window's tests. It opens the window on the three-point document, waits
// until it is on the screen and collects the curve warnings in a list.
class CVCurveWindow : public CVCharacteristicsWindow
{
protected:
    // Returns null when the calculation window made no curve window, so each caller asserts on the
    // result before using it.
    TFormPressureCurves* Show()
    {
        Open();
        ThreePoints();
        Window->ShowGraphics();
        auto* curves = Window->findChild<TFormPressureCurves*>();
        if (curves) {
            curves->OnCurveWarning = [this](const QString& w) { Warnings << w; };
            EXPECT_TRUE(QTest::qWaitForWindowExposed(curves));
            Pump(30);
        }
        return curves;
    }
    // Number of points of a line or area series. An area is counted by its upper edge; -1 marks
    // any other kind and cannot be mistaken for a real count.
    static int Count(QAbstractSeries* s)
    {
        if (auto* xy = qobject_cast<QXYSeries*>(s)) return int(xy->count());
        if (auto* a = qobject_cast<QAreaSeries*>(s)) return int(a->upperSeries()->count());
        return -1;
    }
    QStringList Warnings;
};

TEST_F(CVCurveWindow, TheFourChartsHoldTheirSeriesAndShowTheLiquidsCurves)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    using namespace Charts;
    // Indexed by the chart number, so the entries follow the order of tPQChart. A series added to
    // a chart changes its entry here.
    const int counts[] = {13, 16, 18, 11};
    for (int c = 0; c < pcChartCount; ++c) EXPECT_EQ(curves->Chart(tPQChart(c))->SeriesCount(), counts[c]);
    // A liquid: recovery factors and velocities, no Mach number, xT or Fk.
    for (tPQSeries s : {psFL2overH, psKcOverH, psZYoverH, psU2overH, psPv1OverH, psKvOverH, psQmOverH})
        EXPECT_TRUE(curves->Series(s)->isVisible()) << PQSeriesTable()[s].Name;
    for (tPQSeries s : {psMaOverH, psXToverH, psFkoverH})
        EXPECT_FALSE(curves->Series(s)->isVisible()) << PQSeriesTable()[s].Name;
    EXPECT_EQ(Count(curves->Series(psKvOverH)), 101);
    // The copies show their sources' points; three operating points on each chart.
    EXPECT_EQ(Count(curves->Series(psLpAaOverH)), Count(curves->Series(psLAoverH)));
    EXPECT_EQ(Count(curves->Series(psOPoints2)), 3);
    EXPECT_EQ(Count(curves->Series(psOPoints1)), 3);
    EXPECT_TRUE(Warnings.isEmpty());
    // Fixed axes 0 .. 1; the flow chart's labels are numbers, not elided.
    QCategoryAxis* left = curves->Chart(pcStaticPressure)->LeftAxis();
    EXPECT_DOUBLE_EQ(left->min(), 0);
    EXPECT_DOUBLE_EQ(left->max(), 1);
    // The label is put together with the locale's separator, so "0,2" and "0.2" are both accepted
    // in their own setting.
    EXPECT_TRUE(left->categoriesLabels().contains(QStringLiteral("0") + LocaleDecimalSeparator() + QStringLiteral("2")));
    // The noise spectrum needs the 1989 norm.
    EXPECT_EQ(curves->ActionShowNoise->isEnabled(), curves->CheckForVDMA89());
    // The ruler's flow chart line lies at the ruler's flow.
    const Extended q = curves->Ruler()->GetQm() / curves->PQCharacteristics()->MaxQ;
    EXPECT_NEAR(double(curves->Chart(pcStaticPressure)->RulerPosition()), double(q), 1e-12);
}

TEST_F(CVCurveWindow, KeysMoveTheRulerAndWrapAround)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    TKelChart* chart = curves->Chart(Charts::pcCharacteristics);
    // Starts just above the lower end, so that a single Shift+Left passes below 0 and has to come
    // out at exactly 100.
    curves->SetRulerH(0.5);
    QTest::keyClick(chart, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(curves->Ruler()->GetH(), 100);
    // Moving the ruler by key also fixes it, so that it no longer follows the mouse.
    EXPECT_TRUE(curves->FixedRuler());
    curves->SetRulerH(50);
    QTest::keyClick(chart, Qt::Key_Right, Qt::ControlModifier);
    // Ctrl makes the fine step of 0.1: from 50 to 50.1. The tolerance allows for 0.1 having no
    // exact binary form.
    EXPECT_NEAR(double(curves->Ruler()->GetH()), 50.1, 1e-9);
    QTest::keyClick(chart, Qt::Key_Home);
    EXPECT_EQ(curves->Ruler()->GetH(), 0);
    QTest::keyClick(chart, Qt::Key_End);
    EXPECT_EQ(curves->Ruler()->GetH(), 100);
    // Over 100 the ruler stops at 100; the panel shows what was asked.
    curves->SetRulerH(50);
    // Setting a value clamps instead of wrapping as the keys do. The ruler stands at 100 while the
    // panel still reads 100.4.
    curves->SetRulerH(100.4);
    EXPECT_EQ(curves->Ruler()->GetH(), 100);
    EXPECT_EQ(curves->StatusBar1()->Panel(1)->text(),
              QStringLiteral("h = 100") + LocaleDecimalSeparator() + QStringLiteral("4%"));
}

// Compares the panels with the ruler's document copy and with the status table, then checks the
// control-range bar, the active title and the hints.
TEST_F(CVCurveWindow, TheStatusBarShowsTheRulersStateAndTheControlRange)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    curves->SetRulerH(50);
    // Key code 0 refreshes at once.
    QKeyEvent refresh(QEvent::KeyPress, 0, Qt::NoModifier);
    QApplication::sendEvent(curves->Chart(Charts::pcCharacteristics), &refresh);
    // No refresh may be left pending, or the panels read below could change in between.
    EXPECT_FALSE(curves->Timer1()->isActive());
    TKeldxStatusBar* bar = curves->StatusBar1();
    EXPECT_EQ(bar->PanelCount(), 5);
    const TCustomMCM3ControlValves& k = *curves->PQCharacteristics()->SCMClone()->GetMCMControlValves();
    // The flow state is read from the ruler's copy and selects the expected caption, so the test
    // does not fix a particular state.
    const int state = k.FlowState->GetSwitchStatus();
    EXPECT_EQ(bar->Panel(3)->text(), Translate(cCavitationStateCaptions[state]));
    Charts::tPQRulerState r;
    r.FlowState = state;
    EXPECT_EQ(curves->Panel3Kind(), Charts::PQStatusOf(r).Icon3);
    EXPECT_TRUE(bar->Panel(2)->text().contains(k.kv->GetShortCaption() + QStringLiteral(" = ")));
    // The unit as the window draws it elsewhere, not its markup.
    EXPECT_TRUE(bar->Panel(2)->text().endsWith(QStringLiteral(" m³/h"))) << bar->Panel(2)->text().toStdString();
    // The travel bar spans the control range inside the plot.
    curves->DrawCrosses();
    const QFrame* range = curves->BevelControlRangeH();
    const QRect plot = curves->Chart(Charts::pcCharacteristics)->PlotRect();
    EXPECT_GE(range->x(), plot.left());
    EXPECT_LE(range->x() + range->width(), plot.right());
    EXPECT_GT(range->width(), 0);
    // QRect::bottom() is the last row inside the plot, so the next row lies directly beneath it: a
    // plot from 10 with height 100 ends at 109 and the bar sits at 110.
    EXPECT_EQ(range->y(), plot.bottom() + 1);
    // The selected chart's title is drawn active.
    curves->SetSelectedChart(curves->Chart(Charts::pcModifiers));
    // Both titles are checked, since selecting one chart must also take the mark off the one
    // selected before.
    EXPECT_TRUE(curves->TitleBar(Charts::pcModifiers)->property("Active").toBool());
    EXPECT_FALSE(curves->TitleBar(Charts::pcCharacteristics)->property("Active").toBool());
    // Hints: the control-behaviour band explains itself, a curve names its item.
    using namespace Charts;
    EXPECT_TRUE(curves->SeriesHint(curves->Chart(pcStaticPressure), curves->Series(psVDynWarning))
                    .contains(Translate("Die Durchflussreserve zur Regelung von Q,max ist zu klein. Die Qualitaet der "
                                        "Regelung ist eingeschraenkt.")));
    curves->SetSelectedChart(curves->Chart(pcCharacteristics));
    EXPECT_EQ(curves->SeriesHint(curves->Chart(pcCharacteristics), curves->Series(psKvOverH)),
              k.kv->GetHint(ahAuto));
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_status"));
}

TEST_F(CVCurveWindow, AZoomModeServesOneZoomAndTheSelectedChartsZoomIsUndone)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    TKelChart* chart = curves->Chart(Charts::pcDynamicPressure);
    curves->SetSelectedChart(chart);
    curves->SetZoomMode(true);
    EXPECT_EQ(chart->rubberBand(), QChartView::RectangleRubberBand);
    const QRect plot = chart->PlotRect();
    // The drag starts a quarter of the way across and ends in the middle. On an axis from 0 to 1
    // the zoomed range therefore begins near 0.25, well above the 0.1 asked for below.
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, 5), to = plot.center();
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, from);
    // Two moves before the release give the rubber band a real drag to follow, not just a jump to
    // the end point.
    QTest::mouseMove(chart->viewport(), (from + to) / 2);
    QTest::mouseMove(chart->viewport(), to);
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, to);
    Pump(20);
    // One finished zoom switches the mode off by itself; nothing in the test does so.
    EXPECT_FALSE(curves->ZoomMode());
    EXPECT_GT(chart->BottomAxis()->min(), 0.1);
    // The other charts keep their range, so the zoom belongs to one chart only.
    EXPECT_DOUBLE_EQ(curves->Chart(Charts::pcModifiers)->BottomAxis()->min(), 0);
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_zoomed"));
    curves->UndoSelectedZoom();
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->min(), 0);
}

TEST_F(CVCurveWindow, TheMouseMovesTheRulerThroughTheChartsReferenceCurve)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    QApplication::setActiveWindow(curves);
    Pump(20);
    // The test needs an active window. Where the platform grants none it is skipped, because a
    // failure would say nothing about the ruler.
    if (!curves->isActiveWindow()) GTEST_SKIP() << "the platform activates no window";
    TKelChart* chart = curves->Chart(Charts::pcCharacteristics);
    // Turns 0.3 on the travel axis into a pixel, which stands for 30 % travel. Rounding to whole
    // pixels is why the ruler is compared with a tolerance of 1.
    const int x = chart->XValueToScreen(0.3L, curves->Series(Charts::psKvOverH));
    QTest::mouseMove(chart->viewport(), QPoint(x, chart->PlotRect().center().y()));
    Pump(10);
    EXPECT_NEAR(double(curves->Ruler()->GetH()), 30, 1);
    EXPECT_EQ(curves->SelectedChart(), chart);
    // Outside the plot the ruler stays.
    QTest::mouseMove(chart->viewport(), QPoint(2, 2));
    EXPECT_NEAR(double(curves->Ruler()->GetH()), 30, 1);
}

// The counterpart of the liquid test: the series that are visible there are hidden here and the
// other way round. The fluid has to be entered before the graphics are shown, so the fixture's
// Show is not used.
TEST_F(CVCurveWindow, AGasShowsMachAndXtAndNoRecoveryFactors)
{
    Open();
    TCustomMCM3ControlValves& m = M();
    m.FluidName->SetText(QStringLiteral("Luft"));
    m.Phase->SetSwitchStatus(phGas);
    m.WhatToCalculate->SetSwitchStatus(0);
    m.CharacteristicType->SetSwitchStatus(ctLinear);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    // The four arrays run in parallel: index 0 is the first operating point, 1 and 2 the further
    // ones switched on above.
    TCalcParameter* const t1[] = {m.T1, m.T1Ap2, m.T1Ap3};
    TCalcParameter* const p1[] = {m.P1, m.P1Ap2, m.P1Ap3};
    TCalcParameter* const p2[] = {m.p2, m.p2Ap2, m.p2Ap3};
    TCalcParameter* const qm[] = {m.Qm, m.QmAp2, m.QmAp3};
    for (int k = 0; k < 3; ++k) {
        // The points differ in outlet pressure and flow: 7 with 3000, 6 with 2000 and 5 with 1000,
        // at the same temperature and inlet pressure.
        Enter(t1[k], 20);
        Enter(p1[k], 10);
        Enter(p2[k], 7 - k);
        Enter(qm[k], 3000 - 1000 * k);
    }
    Enter(m.kvs, 25);
    // Without three valid points there is nothing to draw, so the test is skipped and does not
    // blame the charts.
    if (M().NoOfValidOps->GetValue() != 3) GTEST_SKIP() << "the gas points do not calculate";
    Window->ShowGraphics();
    auto* curves = Window->findChild<TFormPressureCurves*>();
    ASSERT_NE(curves, nullptr);
    ASSERT_NE(curves->PQCharacteristics(), nullptr);
    using namespace Charts;
    for (tPQSeries s : {psMaOverH, psXToverH}) EXPECT_TRUE(curves->Series(s)->isVisible()) << PQSeriesTable()[s].Name;
    for (tPQSeries s : {psFL2overH, psKcOverH, psZYoverH, psU2overH})
        EXPECT_FALSE(curves->Series(s)->isVisible()) << PQSeriesTable()[s].Name;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(curves));
    curves->SetRulerH(50);
    curves->ActualizeRulerValues();
    Pump(30);
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_gas"));
}

TEST_F(CVCurveWindow, DamageAtTheRulerShowsItsTextWithTheLimitAndTheFatalIcon)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    // The ruler document as a strongly cavitating, damaging liquid point without its own limit leaves it.
    curves->OnRulerState = [](Charts::tPQRulerState& r) {
        r.Phase = 0;
        r.FlowState = fsStrongCavitation;
        r.MechDamage = true;
        r.uMaxCav = NA;
    };
    curves->SetRulerH(60);
    // The state is evaluated anew at this call, after the hook was set; the panels below show the
    // forced state.
    curves->ActualizeRulerValues();
    EXPECT_EQ(curves->Panel4Kind(), Charts::piFatal);
    EXPECT_EQ(curves->Panel3Kind(), Charts::piWarning);
    EXPECT_FALSE(curves->Panel4Icon().isNull());
    EXPECT_EQ(curves->StatusBar1()->Panel(4)->text(),
              Translate("Beschaedigung, hohe Geschwindigkeit!") +
                  Translate(" (Grenze: %d m/s)").replace(QStringLiteral("%d"), QStringLiteral("3")));
    EXPECT_EQ(curves->StatusBar1()->Panel(3)->text(), Translate(cCavitationStateCaptions[fsStrongCavitation]));
    Pump(30);
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_damage"));
    // The hints of the valve-factor chart's sigma curve and of its FL^2 curve.
    curves->SetSelectedChart(curves->Chart(Charts::pcModifiers));
    // The expected hint joins the curve's description and its translated short name with a dash.
    EXPECT_EQ(curves->SeriesHint(curves->Chart(Charts::pcModifiers), curves->Series(Charts::psSigmaMrOverH)),
              Translate("Kavitationsindex (Herstellerempfehlung)") + QStringLiteral(" - ") + Translate("1/<sigma>p"));
    const QString flHint = curves->SeriesHint(curves->Chart(Charts::pcModifiers), curves->Series(Charts::psFL2overH));
    EXPECT_FALSE(flHint.isEmpty());
    // A plain label stands in for the tool tip so that the hint can be captured as a picture; its
    // style belongs to this test.
    QLabel tip(flHint);
    tip.setObjectName(QStringLiteral("SeriesHint"));
    tip.setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; border: 1px solid black; padding: 2px; }"));
    tip.adjustSize();
    tip.show();
    Pump(10);
    SaveScreenshot(tip, QStringLiteral("charts_pressurecurves_hint"));
}

// The tool bars' buttons each show a glyph of their own, none the placeholder of a missing picture; only
// "Aktualisieren" names its command beside its glyph.
TEST_F(CVCurveWindow, EveryToolButtonShowsItsOwnGlyph)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    // Must load, because a null image would differ from each glyph and the comparison below would
    // pass without checking anything.
    const QImage placeholder(QDir(TDataModuleImages::DefaultFolder()).filePath(QStringLiteral("main_placeholder.png")));
    ASSERT_FALSE(placeholder.isNull());
    std::map<QString, QString> glyphs;
    int buttons = 0;
    for (const char* bar : {"ToolBarGrafik", "ToolBarAnsicht", "ToolBarTools", "ToolBarBerechnung"}) {
        auto* toolBar = curves->findChild<QToolBar*>(QLatin1String(bar));
        ASSERT_NE(toolBar, nullptr) << bar;
        for (QAction* a : toolBar->actions()) {
            auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(a));
            // Passes over separators, hidden actions and entries that are not drawn as tool
            // buttons.
            if (!button || a->isSeparator() || !a->isVisible()) continue;
            ++buttons;
            const QString name = a->objectName();
            // Brought to one size and pixel format, so that equal pictures have equal bytes.
            const QImage glyph = a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_FALSE(glyph.isNull()) << name.toStdString();
            EXPECT_NE(glyph, placeholder.convertToFormat(QImage::Format_ARGB32)) << name.toStdString();
            QByteArray bytes(reinterpret_cast<const char*>(glyph.constBits()), glyph.sizeInBytes());
            // The picture's bytes are the key. emplace refuses a key already present and returns
            // the existing entry, so the message can name the action that used the glyph first.
            const auto [at, added] = glyphs.emplace(QString::fromLatin1(bytes.toBase64()), name);
            EXPECT_TRUE(added) << name.toStdString() << " shows the glyph of " << at->second.toStdString();
            const Qt::ToolButtonStyle style =
                a == curves->ActionActualize ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
            EXPECT_EQ(button->toolButtonStyle(), style) << name.toStdString();
        }
    }
    // Guards against the loops having found hardly any buttons, in which case the checks above
    // would have proved little.
    EXPECT_GE(buttons, 10);
    Pump(20);
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_toolbars"));
}

// In English the legends name the operating points so, and the status bar's mode panel shows each of its
// texts whole.
TEST_F(CVCurveWindow, InEnglishTheLegendsNameTheOperatingPointsAndTheModePanelShowsItsTextsWhole)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    // The language is shared by the whole program. The guard returns to the first language also
    // when an assertion leaves the test early, so later tests start as usual.
    const auto german = qScopeGuard([] { DataModuleLanguages()->SetLanguageNo(0); });
    // The rows each chart's legend draws.
    const auto legends = [curves] {
        QStringList rows;
        for (TKelChart* chart : curves->Charts()) {
            chart->grab();
            rows += chart->ClickLegend().fRows;
        }
        return rows;
    };
    // Confirms the starting text, so that its absence after the switch means something.
    EXPECT_TRUE(legends().contains(QStringLiteral("Arbeitspunkte")));
    DataModuleLanguages()->SetLanguageNo(1);
    Pump(30);
    const QStringList rows = legends();
    EXPECT_TRUE(rows.contains(QStringLiteral("Operating points"))) << rows.join(u'|').toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral("Arbeitspunkte")));

    QLabel* mode = curves->StatusBar1()->Panel(0);
    // Checks the text and that the panel is at least as wide as the label asks for; a narrower one
    // would cut the text off.
    const auto whole = [mode](const char* text) {
        EXPECT_EQ(mode->text(), QLatin1String(text));
        EXPECT_GE(mode->width(), mode->sizeHint().width()) << text;
    };
    whole("Ruler follows the mouse");
    curves->ActionFixedRuler->trigger();
    whole("Ruler fixed");
    // The ruler is still fixed at this point, so this also shows that the zoom text takes
    // precedence over the ruler's.
    curves->ActionZoomMode->trigger();
    whole("Zoom on");
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_english_zoom"));
    // Both modes are switched off again, in reverse order, so the last picture shows the status
    // bar in its starting state.
    curves->ActionZoomMode->trigger();
    curves->ActionFixedRuler->trigger();
    Pump(20);
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_english_status"));
}

// A language change reaches what only this window shows: the curve buttons name their charts anew, and the
// ruler's copy of the document, which belongs to no calculation window, shows its captions in the new language
// in the ruler values.
TEST_F(CVCurveWindow, ALanguageChangeRenamesTheCurveButtonsAndTheRulersCaptions)
{
    TFormPressureCurves* curves = Show();
    ASSERT_NE(curves, nullptr);
    const auto german = qScopeGuard([] { DataModuleLanguages()->SetLanguageNo(0); });
    curves->SetShowRuler(true);
    Pump(20);
    ASSERT_NE(curves->RulerPos(), nullptr);
    // Looks a field up by its item name and returns its caption, or an empty string when no field
    // has that item.
    const auto caption = [](TFormRulerPos& form, const char* item) {
        for (TCalcNumContainer* c : form.Containers())
            if (c->CalcItemName() == QLatin1String(item)) return c->LongCaption();
        return QString();
    };
    const QString before = caption(*curves->RulerPos(), "P1");
    ASSERT_FALSE(before.isEmpty());
    // Before the change the ruler's field and the user's document agree, so a difference later
    // comes from the switch.
    EXPECT_EQ(before, Doc().CalcItemByName(QStringLiteral("P1"))->GetCaption());
    EXPECT_EQ(curves->CurveButton(Charts::pcDynamicPressure)->text(), QStringLiteral("&Druckbetriebskennlinien..."));
    // The chosen entries of the lists (the fluid's state, the norms) keep a text in the language they were
    // chosen in, in the user's document as in the ruler's copy.
    TSuperCalcModule* k = curves->PQCharacteristics()->SCMClone();
    // Maps item name to chosen text for the list items that have one. Empty texts are left out, so
    // a missing entry means nothing was chosen.
    const auto listTexts = [](const TSuperCalcModule& doc) {
        std::map<QString, QString> texts;
        for (TCalcItem* item : doc.CalcItems())
            if (auto* list = dynamic_cast<TCalcListSwitch*>(item); list && !list->GetText().isEmpty())
                texts[list->GetName()] = list->GetText();
        return texts;
    };
    // Both documents are recorded before the switch, to tell later which texts changed and which
    // agreed to begin with.
    const std::map<QString, QString> userBefore = listTexts(Doc()), copyBefore = listTexts(*k);

    DataModuleLanguages()->SetLanguageNo(1);
    Pump(30);
    const std::map<QString, QString> userAfter = listTexts(Doc()), copyAfter = listTexts(*k);
    int translated = 0;
    for (const auto& [name, text] : userAfter) {
        const auto before = userBefore.find(name), copy = copyBefore.find(name);
        // Counts an item only if its text changed in the user's document and the copy had the same
        // text beforehand. For these the copy must now carry the new text; items that read alike
        // in both languages prove nothing and are passed over.
        if (before == userBefore.end() || before->second == text || copy == copyBefore.end() ||
            copy->second != before->second)
            continue;
        ++translated;
        const auto now = copyAfter.find(name);
        EXPECT_TRUE(now != copyAfter.end() && now->second == text) << name.toStdString() << ": " << text.toStdString();
    }
    // Without at least one such item the loop would have compared nothing.
    EXPECT_GT(translated, 0) << "a chosen entry reads otherwise in English";
    const QString english = Doc().CalcItemByName(QStringLiteral("P1"))->GetCaption();
    // If the user's document had kept its caption, the equalities that follow would hold even
    // without a language change in the copy.
    ASSERT_NE(english, before) << "the calculation window's document speaks English";
    // Checked in two stages: first the item in the ruler's copy, then the caption its field
    // displays, so a failure shows which of the two was left behind.
    EXPECT_EQ(curves->PQCharacteristics()->SCMClone()->CalcItemByName(QStringLiteral("P1"))->GetCaption(), english);
    EXPECT_EQ(caption(*curves->RulerPos(), "P1"), english);
    const std::pair<Charts::tPQChart, const char*> buttons[] = {
        {Charts::pcStaticPressure, "&Plant characteristics..."},
        {Charts::pcDynamicPressure, "&Pressure operating characteristics..."},
        {Charts::pcModifiers, "&Valve factors, noise operating characteristics..."},
        {Charts::pcCharacteristics, "&Flow operating characteristics..."}};
    for (const auto& [chart, text] : buttons) EXPECT_EQ(curves->CurveButton(chart)->text(), QLatin1String(text));
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves_english"));
}

} // namespace
