// The valve curve charts: the all-curves window on descriptions filled by hand and opened from the real
// control-valve window on a shipped valve, and the one-function window; started the program's way.

#include "dbdialogs/valvedata/ui/ValveCurvesViewer.h"
#include "dbdialogs/valvedata/ui/fShowAllControlValveFunctions.h"
#include "dbdialogs/valvedata/ui/fShowFunction.h"

#include "app/edition/ui/FMainTez.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valvedesc/ValveFunctionDescription.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/ui/ScriptedUiService.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"
#include "testsupport/ShippedValve.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QFileInfo>
#include <QLineSeries>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using TForm = TFormShowAllControlValveFunctions;

// One running program for the whole suite, made before the first test and deleted after the last.
TProgramWithWindows* gProgram = nullptr;

// A curve of a function id as the valve-data editor or an old file gives it.
std::unique_ptr<tValveFunctionDescription> Curve(int id, tPolynom k, Extended tmin = 0, Extended tmax = 1,
                                                 int functionType = 1)
{
    auto d = std::make_unique<tValveFunctionDescription>(id);
    // LoadByHand takes the upper limit before the lower one, the reverse of this helper's own
    // parameters.
    d->LoadByHand(false, functionType, k, tmax, tmin);
    return d;
}

// y = 0.5 + 0.5 x.
const tPolynom cRising{0.5L, 0.5L};

QList<QPointF> PointsOf(const QLineSeries* s)
{
    // A null series counts as one without points, so a test can check the size without a separate
    // null check.
    return s ? s->points() : QList<QPointF>();
}

// Gives each test the started program and German captions, with helpers to open the window, list
// its tabs and click them.
class ValveCurves : public testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }
    void SetUp() override
    {
        // The expected captions are German. Resetting before each test also covers one that
        // stopped early while another language was set.
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
    }

    // The window over the curves of the ids given (each a rising line) and a standard law (-1 none), shown.
    std::unique_ptr<TForm> Open(std::initializer_list<int> ids, int law = -1)
    {
        auto form = std::make_unique<TForm>();
        // The description lives only until the end of this statement, so Init has to take over all
        // it needs from it.
        for (int id : ids) form->Init(*Curve(id, cRising));
        if (law >= 0) form->DrawStandardCharacteristic(law);
        // Comes after the last curve, since the visible tabs and the count are settled here.
        form->Finish();
        form->resize(800, 600);
        form->show();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Pump();
        return form;
    }
    static QStringList VisibleTabs(const TForm& form)
    {
        // Collects the translated captions in tab order, so a comparison checks wording,
        // visibility and order at once.
        QStringList out;
        for (int i = 0; i < form.PageControl()->count(); ++i)
            if (form.PageControl()->isTabVisible(i)) out << form.PageControl()->tabText(i);
        return out;
    }
    // Clicks the tab as a user does.
    static void ClickTab(const TForm& form, const QString& text)
    {
        QTabBar* bar = form.PageControl()->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == text) {
                // A real click on the tab bar goes through the same change of the current tab as
                // in use, and so through the moving of the charts.
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                Pump();
                return;
            }
        // Records the failure without ending the test; the caller carries on with the tab that was
        // current before.
        ADD_FAILURE() << "no tab " << text.toStdString();
    }
};

TEST_F(ValveCurves, AValveWithOnlyItsCharacteristicFillsThatTab)
{
    auto form = Open({vmCharacteristic});
    // With a single chart there is no overview tab, so the list has just one entry.
    EXPECT_EQ(VisibleTabs(*form), QStringList{"Kennlinie"});
    TKelChart* chart = form->Chart(TForm::ciCharacteristic);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->geometry(), chart->parentWidget()->rect());
    EXPECT_EQ(chart->parentWidget(), form->PageControl()->currentWidget());
    // The tab already names the chart, so a chart filling it carries no title.
    EXPECT_TRUE(chart->Chart()->title().isEmpty());
    // The window grows: the chart still fills its tab.
    form->resize(900, 700);
    Pump();
    EXPECT_EQ(chart->geometry(), chart->parentWidget()->rect());
    SaveScreenshot(*form, "ValveCurves_OnlyCharacteristic");
}

// The overview's places: W and H of the overview tab, halved without the fraction; each chart W/2 - 2 by
// H/2 - 2 at (1, 1), (W/2 + 1, 1), (1, H/2 + 1) and (W/2 + 1, H/2 + 1).
TEST_F(ValveCurves, TheOverviewPlacesTwoThreeAndFourCharts)
{
    struct TCase
    {
        std::initializer_list<int> Ids;
        int Law;
        QStringList Tabs;
        // The charts in the order of the corners: upper left, upper right, lower left, lower
        // right.
        std::vector<TForm::TChartIndex> Places;
        const char* Picture;
    };
    // Covers two charts, three without the first, three without the last, and all four. Ids
    // sharing a chart count once: xT, FL² and F1 make two charts.
    const TCase cases[] = {
        {{vmXt, vmFl2, vmF1},
         -1,
         {"Ventilfaktoren", "F1, F2, G1, G2 [VDMA 1989]", "Übersicht"},
         {TForm::ciValveFactors, TForm::ciF1F2G1G2},
         "ValveCurves_Overview2"},
        {{vmXt, vmLowNoiseGas, vmG1},
         -1,
         {"Ventilfaktoren", "Schallkorrektur", "F1, F2, G1, G2 [VDMA 1989]", "Übersicht"},
         {TForm::ciValveFactors, TForm::ciSound, TForm::ciF1F2G1G2},
         "ValveCurves_Overview3"},
        {{vmFd, vmLowNoiseLiq},
         1,
         {"Kennlinie", "Ventilfaktoren", "Schallkorrektur", "Übersicht"},
         {TForm::ciCharacteristic, TForm::ciValveFactors, TForm::ciSound},
         nullptr},
        {{vmXt, vmFl2, vmFd, vmLowNoiseGas, vmLowNoiseLiq, vmF1, vmF2, vmG1, vmG2},
         0,
         {"Kennlinie", "Ventilfaktoren", "Schallkorrektur", "F1, F2, G1, G2 [VDMA 1989]", "Übersicht"},
         {TForm::ciCharacteristic, TForm::ciValveFactors, TForm::ciSound, TForm::ciF1F2G1G2},
         "ValveCurves_Overview4"},
    };
    for (const TCase& c : cases) {
        auto form = Open(c.Ids, c.Law);
        EXPECT_EQ(VisibleTabs(*form), c.Tabs);
        EXPECT_EQ(form->VisibleCharts(), static_cast<int>(c.Places.size()));
        ClickTab(*form, QStringLiteral("Übersicht"));
        // An ASSERT, since all places checked below are measured on the overview.
        ASSERT_EQ(form->PageControl()->currentWidget(), form->OverviewTab());
        // Halves taken from the real size of the tab, which depends on the style's tab bar and the
        // button panel and so is not written as a number.
        const int w = form->OverviewTab()->width() / 2, h = form->OverviewTab()->height() / 2;
        const QPoint corners[] = {{1, 1}, {w + 1, 1}, {1, h + 1}, {w + 1, h + 1}};
        for (std::size_t i = 0; i < c.Places.size(); ++i) {
            TKelChart* chart = form->Chart(c.Places[i]);
            // Choosing the overview has moved the charts here from their own tabs.
            EXPECT_EQ(chart->parentWidget(), form->OverviewTab());
            EXPECT_TRUE(chart->isVisible());
            EXPECT_EQ(chart->geometry(), QRect(corners[i], QSize(w - 2, h - 2)))
                << c.Picture << " place " << i;
            // Side by side the charts need their titles to be told apart.
            EXPECT_FALSE(chart->Chart()->title().isEmpty());
        }
        // Laid out again when the overview changes size.
        form->resize(1000, 760);
        Pump();
        const int w2 = form->OverviewTab()->width() / 2;
        // If the half width had stayed the same, the next check would pass even without a new
        // layout.
        ASSERT_NE(w2, w);
        // The second chart is the telling one: its left edge moves with the width, while the first
        // stays at (1, 1).
        EXPECT_EQ(form->Chart(c.Places[1])->geometry().topLeft(), QPoint(w2 + 1, 1));
        if (c.Picture) SaveScreenshot(*form, c.Picture);
        // A chart's own tab takes it back, filling the tab without its title.
        ClickTab(*form, c.Tabs.first());
        // The first visible tab belongs to the first place in each case, so this is the chart that
        // has to move back.
        TKelChart* first = form->Chart(c.Places.front());
        EXPECT_EQ(first->parentWidget(), form->PageControl()->currentWidget());
        EXPECT_EQ(first->geometry(), first->parentWidget()->rect());
        EXPECT_TRUE(first->Chart()->title().isEmpty());
    }
}

TEST_F(ValveCurves, WhatCannotBeDrawnLeavesOnlyTheEmptyOverview)
{
    auto form = std::make_unique<TForm>();
    auto invalid = Curve(vmXt, cRising);
    // Storno turns a good description into an invalid one, so only the validity can be the reason
    // for drawing nothing.
    invalid->Storno();
    form->Init(*invalid);
    // The ids 0 and 14 lie just outside the range 1 to 13 that has series.
    form->Init(*Curve(0, cRising));
    form->Init(*Curve(14, cRising));
    // The laws run from 0 to 3, so 4 is the first value refused.
    form->DrawStandardCharacteristic(4);
    form->Finish();
    form->show();
    Pump();
    EXPECT_EQ(VisibleTabs(*form), QStringList{"Übersicht"});
    // isHidden looks at the chart itself; a chart on a tab that is not current would be invisible
    // in any case.
    for (int i = 0; i < TForm::ciCount; ++i) EXPECT_TRUE(form->Chart(TForm::TChartIndex(i))->isHidden());
    EXPECT_TRUE(PointsOf(form->SeriesOfFunction(vmCharacteristic)).isEmpty());
    EXPECT_EQ(form->VisibleCharts(), 0);
}

// The inherent laws with a theoretical rangeability of 50 (p = 0.02), by hand: linear h = (r - p) / (1 - p),
// equal percentage h = ln(r/p) / ln(1/p), modified their mean, strokes below 0 as 0.
TEST_F(ValveCurves, StandardCharacteristicsFollowTheLaws)
{
    // The window is never shown here, as the points are complete once the call returns.
    TForm form;
    form.DrawStandardCharacteristic(1);
    QList<QPointF> linear = PointsOf(form.SeriesOfFunction(vmCharacteristic));
    // All 101 ratios have a stroke: the first would be -0.02 / 0.98, which is raised to 0 and so
    // stays in the curve.
    ASSERT_EQ(linear.size(), 101);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_NEAR(linear[i].y(), i / 100.0, 1e-15);
        // At i = 50 this is 0.48 / 0.98, about 0.4898; up to i = 2 the stroke is 0.
        EXPECT_NEAR(linear[i].x(), std::max(0.0, (i / 100.0 - 0.02) / 0.98), 1e-12) << i;
    }
    // A curve drawn before is replaced.
    form.DrawStandardCharacteristic(0);
    const QList<QPointF> equal = PointsOf(form.SeriesOfFunction(vmCharacteristic));
    // The ratio 0 has no logarithm and is left out, so the curve starts at 0.01.
    ASSERT_EQ(equal.size(), 100);
    EXPECT_NEAR(equal.first().y(), 0.01, 1e-15);
    // With the first point at 0.01, index 49 is the ratio 0.50.
    EXPECT_NEAR(equal[49].y(), 0.5, 1e-15);
    // From r/p = 0.5 / 0.02 = 25 and 1/p = 50.
    const double half = std::log(25.0) / std::log(50.0); // 0.822816
    EXPECT_NEAR(equal[49].x(), half, 1e-12);
    EXPECT_NEAR(equal.last().x(), 1.0, 1e-12);
    form.DrawStandardCharacteristic(2);
    const QList<QPointF> modified = PointsOf(form.SeriesOfFunction(vmCharacteristic));
    ASSERT_EQ(modified.size(), 100);
    // The mean of 0.8228 and 0.4898, about 0.6563.
    EXPECT_NEAR(modified[49].x(), (half + 0.48 / 0.98) / 2, 1e-12);
    EXPECT_EQ(form.ActiveChart(), vmCharacteristic);
}

TEST_F(ValveCurves, ACurveIsDrawnOverItsRangeIn101Points)
{
    TForm form;
    // A range other than 0 to 1 shows that the points are spread over the limits of the function.
    form.Init(*Curve(vmFl2, cRising, 0.2L, 0.8L));
    const QList<QPointF> p = PointsOf(form.SeriesOfFunction(vmFl2));
    ASSERT_EQ(p.size(), 101);
    EXPECT_DOUBLE_EQ(p.first().x(), 0.2);
    EXPECT_NEAR(p.last().x(), 0.8, 1e-12);
    // A hundred equal steps over 0.8 - 0.2 = 0.6 give 0.006 each.
    for (int i = 1; i < p.size(); ++i) EXPECT_NEAR(p[i].x() - p[i - 1].x(), 0.006, 1e-12);
    // By the line itself: 0.5 + 0.5 * 0.2 = 0.6 at the start and 0.5 + 0.5 * 0.8 = 0.9 at the end.
    EXPECT_NEAR(p.first().y(), 0.6, 1e-12);
    EXPECT_NEAR(p.last().y(), 0.9, 1e-12);
    // This is the series' own flag, so it holds although the window was never shown.
    EXPECT_TRUE(form.SeriesOfFunction(vmFl2)->isVisible());
    EXPECT_EQ(form.ActiveChart(), vmFl2);
    // A later curve of the same document does not keep the earlier one's range.
    form.Init(*Curve(vmXt, cRising));
    EXPECT_DOUBLE_EQ(PointsOf(form.SeriesOfFunction(vmXt)).first().x(), 0.0);
    // The curve loaded first keeps its points although the document now holds another.
    EXPECT_EQ(PointsOf(form.SeriesOfFunction(vmFl2)).size(), 101);
}

TEST_F(ValveCurves, TitlesAxesAndHints)
{
    // Two curves each on the valve factors and on F1 to G2, so that their joined axis titles can
    // be checked.
    auto form = Open({vmXt, vmSigma_mr, vmLowNoiseGas, vmF1, vmG2});
    EXPECT_EQ(form->Chart(TForm::ciSound)->BottomAxis()->titleText(), QStringLiteral("Druckverhältnis x"));
    // The axis titles of the valve factors and of F1 ... G2 name the curves drawn.
    EXPECT_EQ(form->Chart(TForm::ciValveFactors)->LeftAxis()->titleText(), QStringLiteral("xT, xmr"));
    // F1 was loaded first, yet G2 leads: the title follows the order in which the constructor adds
    // the series.
    EXPECT_EQ(form->Chart(TForm::ciF1F2G1G2)->LeftAxis()->titleText(), QStringLiteral("G2, F1"));
    TKelChart* factors = form->Chart(TForm::ciValveFactors);
    ASSERT_TRUE(factors->OnBeforeShowSeriesHint);
    QString hint = QStringLiteral("xmr");
    // Called directly instead of hovering over the line with the mouse; the hint goes in as the
    // plain name and is rewritten in place.
    factors->OnBeforeShowSeriesHint(factors, hint, form->SeriesOfFunction(vmSigma_mr));
    EXPECT_EQ(hint, QStringLiteral("xmr = 1/\u03C3mr"));
    hint = QStringLiteral("xT");
    factors->OnBeforeShowSeriesHint(factors, hint, form->SeriesOfFunction(vmXt));
    // For any other series the handler leaves the text alone.
    EXPECT_EQ(hint, QStringLiteral("xT"));
    // The three bytes of the colour number 4227327, lowest first.
    EXPECT_EQ(form->SeriesOfFunction(vmXt)->pen().color(), QColor(255, 128, 64));

    // After a change of language the chart titles are the translated ones.
    TDataModuleLanguages* languages = DataModuleLanguages();
    ASSERT_NE(languages, nullptr);
    int english = -1;
    // Looked up by name, so the test does not depend on the position of English in the list.
    for (int i = 0; i < languages->LanguageCount(); ++i)
        if (languages->LanguageNames(i) == QStringLiteral("English")) english = i;
    ASSERT_GE(english, 0);
    // Only charts on the overview carry a title, so it has to be open before the titles are
    // compared.
    ClickTab(*form, QStringLiteral("Übersicht"));
    languages->SetLanguageNo(english);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the titles can be read without running the event loop.
    QApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(form->Chart(TForm::ciValveFactors)->Chart()->title(), QStringLiteral("Valve factors"));
    EXPECT_EQ(form->Chart(TForm::ciSound)->Chart()->title(), QStringLiteral("Noise correction"));
    // The language belongs to the whole program and not to this window, so it is put back.
    languages->SetLanguageNo(0);
}

TEST_F(ValveCurves, OkAndEscapeClose)
{
    auto form = Open({vmXt});
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Closing only hides the dialog, so the same window can be shown again for the second way out.
    form->show();
    Pump();
    QTest::mouseClick(form->ButtonOk(), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ValveCurves, TheOneFunctionWindowShowsTheCurveOverItsParameters)
{
    tVarQuantityParameter y(nullptr), x(nullptr);
    y.SetCaption(QStringLiteral("Durchflusskoeffizient"));
    y.SetShortCaption(QStringLiteral("Kv"));
    // The quantity decides the unit in the axis title, here m^3/h; without a unit it reads "-".
    y.SetCalcQuantity(qKvCv);
    x.SetCaption(QStringLiteral("Hub"));
    x.SetShortCaption(QStringLiteral("Hub"));
    x.SetCalcQuantity(qNoUnit);
    TFormShowFunction form;
    // A spline's type: the quick bar would show it, but it stays hidden with given coefficients.
    form.Init(QStringLiteral("Funktion für FL^2"), *Curve(vmFl2, cRising, 0, 1, 2), y, x);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Pump();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Funktion für FL^2"));
    // Asks for the bar's own hidden state, which does not depend on whether the window is on the
    // screen.
    EXPECT_TRUE(form.ToolBarQuick()->isHidden());
    EXPECT_TRUE(form.QuickButton(QStringLiteral("Spline"))->isChecked());
    EXPECT_EQ(form.Chart()->LeftAxis()->titleText(), QStringLiteral("Durchflusskoeffizient - Kv [m^3/h]"));
    // Caption and symbol are the same here, so the title names them once, unlike the y axis above.
    EXPECT_EQ(form.Chart()->BottomAxis()->titleText(), QStringLiteral("Hub [-]"));
    EXPECT_EQ(form.SeriesFunction()->count(), 101);
    EXPECT_EQ(form.Regression().MCM()->InputOf->GetSwitchStatus(), 0);
    // A press on a quick button changes nothing.
    form.QuickButton(QStringLiteral(" 3 "))->click();
    EXPECT_FALSE(form.QuickButton(QStringLiteral(" 3 "))->isChecked());
    // The document still holds the spline, so the press has not reached the fit.
    EXPECT_EQ(form.Regression().MCM()->RegressionType->GetSwitchStatus(), int(tRegressionType::rtSpline));
    SaveScreenshot(form, "ValveCurves_OneFunction");
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(ValveCurves, TheControlValveWindowShowsTheCurvesOfAShippedValve)
{
    // The action below depends on the viewer, so the test stops here if none is registered.
    ASSERT_NE(ValveCurvesViewer(), nullptr);
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate(nullptr);
    window->resize(1280, 900);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TCustomMCM3ControlValves& m = *window->GetMySCM()->GetMCMControlValves();
    // The valve item hands out a base class; locating the shipped valve needs the concrete
    // description.
    auto* valve = dynamic_cast<tValveDescription*>(&m.ValveType->GetValveDescription());
    ASSERT_NE(valve, nullptr);
    // The first valve of the demonstration series "PG 100 R", with its FL², xT and Fd curves.
    ASSERT_TRUE(LocateShippedValve(*valve, 1));
    m.ValveFromVa4Database->SetChecked(false);
    m.ValveFromDatabase->SetChecked(true);
    // Fixes the law to equal percentage, which explains the 100 points expected for it further
    // down.
    m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
    Pump();
    // Put together before the dialog opens, from the manufacturer, the series and the valve
    // selected.
    const QString caption = m.VManufacturer->GetText() + QStringLiteral(", ") + m.VSeries->GetText() +
                            QStringLiteral(", ") + m.OnlyFittingValves->GetText();
    ASSERT_TRUE(window->ActionShowValveCurves->isEnabled());
    // trigger returns only after the modal window has closed, so the checks run in the second
    // function while it is open.
    const bool shown = InModal<TForm>(
        [&] { window->ActionShowValveCurves->trigger(); },
        [&](TForm& form) {
            EXPECT_EQ(form.windowTitle(), caption);
            for (int id : {vmFl2, vmXt, vmFd}) {
                EXPECT_TRUE(form.SeriesOfFunction(id)->isVisible()) << id;
                EXPECT_EQ(form.SeriesOfFunction(id)->count(), 101) << id;
            }
            // This valve brings no such curve, so its series has to stay hidden.
            EXPECT_FALSE(form.SeriesOfFunction(vmZy)->isVisible());
            // FL² of the series at 0.75 as the database's own evaluation gives it.
            const QList<QPointF> fl2 = PointsOf(form.SeriesOfFunction(vmFl2));
            bool out = false;
            // With 101 points over 0 to 1, index 75 is the stroke 0.75.
            EXPECT_NEAR(fl2[75].y(), static_cast<double>(valve->GetCurveValue(vmFl2, out, 0.75L)), 1e-9);
            EXPECT_EQ(form.SeriesOfFunction(vmCharacteristic)->count(), 100);
            // No sound or F1 to G2 curves, so those two tabs are missing; two charts are enough
            // for the overview.
            EXPECT_EQ(VisibleTabs(form), (QStringList{"Kennlinie", "Ventilfaktoren", "Übersicht"}));
            SaveScreenshot(form, "ValveCurves_ShippedValve");
            ClickTab(form, QStringLiteral("Übersicht"));
            SaveScreenshot(form, "ValveCurves_ShippedValveOverview");
            // Ends the modal loop; without it trigger would not return.
            QTest::keyClick(&form, Qt::Key_Escape);
        });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(window->ActionShowValveCurves->isEnabled());
    // Destroys the window while the program still runs, then lets events left over from it be
    // handled inside this test.
    window.reset();
    Pump();
}

} // namespace
