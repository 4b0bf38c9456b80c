/*
 * Checks the live chart: the ruler and its readings, the clickable legend, highlighting, axis
 * formats and titles, colours and cursor. Most tests add curves to a chart that is already shown,
 * let it settle so that layout and painting have run, and then compare pixel positions or
 * readings. Mouse input comes either as Qt events sent to the viewport or as direct calls to
 * DoMouseMove. Off-chart positions and not-available values stand for no reading, and the tests
 * rely on both. Tests that change the global style or start the shared UI set that back
 * themselves.
 */
#include "controls/ui/KelChart.h"
#include "controls/ui/ControlsUi.h"
#include "controls/ui/MxStyle.h"
#include "foundation/numbers/MathUtil.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A shown, active chart of 600 x 400 pixels.
class Chart : public testing::Test
{
protected:
    // The object name is part of the error text one test expects. If the window isn't exposed, the
    // ASSERT ends SetUp and the test body doesn't run.
    void SetUp() override
    {
        FChart.setObjectName(S("chart1"));
        FChart.resize(600, 400);
        FChart.show();
        FChart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FChart));
        Settle();
    }
    // Handling one event can post another, hence several rounds. grab() then paints the chart at
    // once, so whatever is placed during painting is up to date when a test reads it.
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        FChart.grab();
    }
    // Gives the viewport column of an x value on the axes of the given series, rounded to a whole
    // pixel. The y of 0 has no effect on the column. The series must already exist.
    int Pixel(Extended x, int series = 0)
    {
        return static_cast<int>(std::lround(
            FChart.Chart()->mapToPosition(QPointF(static_cast<double>(x), 0), FChart.Series().at(series)).x()));
    }

    TKelChart FChart;
};

TEST_F(Chart, NoRulerWithoutPositiveRulerPosition)
{
    FChart.AddLine(S("A"), {{1, 10}, {2, 20}, {4, 40}});
    // Zero and a negative position both leave the ruler parked at column -10, left of the widget,
    // even though it is switched on.
    for (Extended position : {Extended(0), Extended(-3)}) {
        FChart.SetRulerVisible(true);
        FChart.SetRulerPosition(position);
        Settle();
        EXPECT_EQ(FChart.RulerLeft(), -10) << static_cast<double>(position);
        FChart.SetRulerVisible(false);
    }
    FChart.SetRulerVisible(true);
    FChart.SetRulerPosition(2);
    Settle();
    EXPECT_EQ(FChart.RulerLeft(), Pixel(2));
    EXPECT_TRUE(FChart.ValidRulerPosition());
}

TEST_F(Chart, WithoutSeriesNothingIsStoredAndPlacementRaises)
{
    // Without a series the value isn't kept, and the position reads -1. PositionRuler reports the
    // same state by an exception that names the chart.
    FChart.SetRulerPosition(5);
    EXPECT_EQ(FChart.RulerPosition(), -1);
    try {
        FChart.PositionRuler(5);
        // Reached if nothing was thrown; FAIL() then ends the test with an error.
        FAIL() << "no exception";
    } catch (const EKelExtCtrls& e) {
        EXPECT_EQ(e.Message(), S("Unable to position ruler. KelChart chart1 has no series."));
    }
}

// Curves added in a batch set the axes once, at its end: their ranges, labels and steps are those that adding
// them one at a time leaves; a batch that adds nothing leaves the axes alone.
TEST_F(Chart, CurvesAddedInABatchLeaveTheAxesAsOneAtATime)
{
    // The x ranges are 1 to 4, 0.5 to 3 and 2 to 6, so each curve that follows the first widens
    // the bottom axis. Its final maximum is 6.
    const QList<QPointF> curves[] = {{{1, 10}, {2, 20}, {4, 40}}, {{0.5, -3}, {3, 12}}, {{2, 55}, {6, 7}}};
    // Flattens both axes into one list of strings, with the bottom axis first. Entry 0 is its
    // minimum and entry 1 its maximum, which the check for 6 relies on.
    const auto axes = [](TKelChart& chart) {
        QStringList seen;
        for (QCategoryAxis* a : {chart.BottomAxis(), chart.LeftAxis()})
            seen << QString::number(a->min()) << QString::number(a->max()) << a->categoriesLabels()
                 << a->property("Increment").toString() << a->property("ValueFormat").toString();
        return seen;
    };
    for (const QList<QPointF>& c : curves) FChart.AddLine(S("one"), c);
    TKelChart batched;
    // The same size as the fixture's chart, so a difference in the axes can't come from the width
    // or height.
    batched.resize(600, 400);
    batched.BeginSeriesBatch();
    for (const QList<QPointF>& c : curves) batched.AddLine(S("one"), c);
    batched.EndSeriesBatch();
    EXPECT_EQ(axes(batched), axes(FChart));
    EXPECT_EQ(axes(batched).at(1), S("6"));

    const QStringList before = axes(batched);
    batched.BeginSeriesBatch();
    batched.EndSeriesBatch();
    EXPECT_EQ(axes(batched), before);
}

TEST_F(Chart, ColumnLeftOfThePlotGivesNoReading)
{
    FChart.AddLine(S("A"), {{1, 10}, {2, 20}, {4, 40}});
    FChart.SetRulerVisible(true);
    FChart.SetAutoRuler(true);
    Settle();
    const QRect plot = FChart.PlotRect();
    // With the automatic ruler on, a mouse move inside the plot places the ruler and takes a
    // reading.
    FChart.DoMouseMove(Qt::NoModifier, plot.center().x(), plot.center().y());
    EXPECT_TRUE(FChart.ValidRulerPosition());
    EXPECT_TRUE(IsAvail(FChart.RulerYValue()));
    // Five pixels left of the plot there is no x value. The earlier reading must be dropped, not
    // kept, and the ruler goes back to its parking column.
    FChart.DoMouseMove(Qt::NoModifier, plot.left() - 5, plot.center().y());
    EXPECT_FALSE(FChart.ValidRulerPosition());
    EXPECT_TRUE(IsNA(FChart.RulerXValue()));
    EXPECT_TRUE(IsNA(FChart.RulerYValue()));
    EXPECT_EQ(FChart.RulerLeft(), -10);
}

TEST_F(Chart, RulerReadings)
{
    FChart.AddLine(S("up"), {{1, 10}, {2, 20}, {4, 40}});
    FChart.AddLine(S("down"), {{4, 40}, {2, 20}, {1, 10}});
    FChart.SetRulerVisible(true);
    Settle();
    // CalcYValue needs a ruler in a valid position, so it is placed before the cases run.
    ASSERT_TRUE(FChart.PositionRuler(2));
    struct Case
    {
        int curve;
        double x;
        bool interpolation;
        // Zero can serve as the mark because no point of either curve has the value 0.
        double expected; // 0: not available
    } cases[] = {
        {0, 2, false, 20}, {0, 2, true, 20},  {0, 1, false, 10},   {0, 3, false, 20}, {0, 3, true, 30},
        {0, 4, false, 40}, {1, 3, false, 20}, {1, 3, true, 30},    {1, 2, false, 20}, {0, 5, true, 0},
        {0, 0.5, true, 0}, {1, 4.5, true, 0}, {1, 0.99, false, 0}, {-1, 2, true, 0},
    };
    for (const Case& c : cases) {
        FChart.SetRulerYValueInterpolation(c.interpolation);
        FChart.CalcYValue(c.curve, c.x);
        if (c.expected == 0)
            EXPECT_TRUE(IsNA(FChart.RulerYValue())) << c.curve << " " << c.x;
        else
            EXPECT_NEAR(static_cast<double>(FChart.RulerYValue()), c.expected, 1e-12) << c.curve << " " << c.x;
    }
    // Column -100 makes the ruler invalid. The same call for curve 0 at 2 that gave 20 above now
    // has no reading.
    FChart.PositionRulerByCoord(-100);
    FChart.CalcYValue(0, 2);
    EXPECT_TRUE(IsNA(FChart.RulerYValue()));
}

TEST_F(Chart, StairsSnapTheRulerX)
{
    // The third argument draws the curve as steps.
    FChart.AddLine(S("steps"), {{0, 1}, {2, 3}, {4, 5}}, true);
    FChart.SetRulerVisible(true);
    FChart.SetAutoRuler(true);
    Settle();
    const int px = Pixel(3);
    FChart.DoMouseMove(Qt::NoModifier, px, FChart.PlotRect().center().y());
    ASSERT_TRUE(FChart.ValidRulerPosition());
    // The mouse is at 3, inside the step that runs from 2 to 4, so the ruler's x snaps back to 2.
    EXPECT_DOUBLE_EQ(static_cast<double>(FChart.RulerXValue()), 2.0);
    // Read at the mouse's own x (about 3, within a pixel), not at the step's start.
    EXPECT_NEAR(static_cast<double>(FChart.RulerYValue()), 4.0, 0.05);
}

TEST_F(Chart, OneSeriesLeavesTheClickLegendUnused)
{
    FChart.AddLine(S("A"), {{1, 10}, {2, 20}});
    // Switching the legend on isn't enough; with a single series it stays unused. The active curve
    // is then 0, nothing is highlighted, and even the existing title A isn't found.
    FChart.SetActiveLegend(true);
    Settle();
    EXPECT_FALSE(FChart.UseActiveLegend());
    EXPECT_EQ(FChart.ActiveCurveNo(), 0);
    EXPECT_EQ(FChart.HighlightedCurveNo(), -1);
    EXPECT_EQ(FChart.GetIndexOfSeries(S("A")), -1);
}

TEST_F(Chart, UntitledSeriesCannotBecomeActiveByTitle)
{
    FChart.AddLine(S("A"), {{1, 10}, {2, 20}});
    QLineSeries* untitled = FChart.AddLine(QString(), {{1, 5}, {2, 6}});
    untitled->setObjectName(S("Series2"));
    FChart.SetActiveLegend(true);
    Settle();
    // The row of an untitled series shows its object name, but the search compares titles. Series2
    // is therefore not found, and an empty text doesn't match the untitled series either.
    EXPECT_EQ(FChart.ClickLegend().fRows, (QStringList{S("A"), S("Series2")}));
    EXPECT_EQ(FChart.ClickLegend().LookForActiveCurveNo(S("Series2")), -1);
    EXPECT_EQ(FChart.ClickLegend().LookForActiveCurveNo(S("A")), 0);
    EXPECT_EQ(FChart.ClickLegend().LookForActiveCurveNo(QString()), -1);
}

TEST(ClickLegend, OneRowIsSixteenHigh)
{
    TKelChart chart;
    tKelClickLegend& legend = chart.ClickLegend();
    // The limits are left 10 and right 100; fx2 is the last column inside, 99.
    legend.Clear(10, 100);
    legend.AddText(S("A"));
    legend.AddEntry(12, 50, 0);
    EXPECT_EQ(legend.fy1, 50);
    EXPECT_EQ(legend.fy2, 66);
    EXPECT_EQ(legend.fx2, 99);
    EXPECT_EQ(legend.GetIndex(20, 60), 0);
    // The row covers 50 to 65, so 66 is already outside, and so is column 9.
    EXPECT_EQ(legend.GetIndex(20, 66), -1);
    EXPECT_EQ(legend.GetIndex(9, 60), -1);
}

TEST_F(Chart, LegendRowsHighlightAndChooseTheActiveCurve)
{
    FChart.AddLine(S("A"), {{1, 10}, {2, 20}});
    FChart.AddLine(S("B"), {{1, 15}, {2, 25}});
    FChart.AddLine(S("C"), {{1, 5}, {2, 30}});
    FChart.SetActiveLegend(true);
    Settle();
    tKelClickLegend& legend = FChart.ClickLegend();
    ASSERT_EQ(legend.fRows.size(), 3);
    EXPECT_EQ(legend.fy2 - legend.fy1, 48);
    int changed = 0;
    FChart.OnActiveCurveChanged = [&](TKelChart*) { ++changed; };
    // The middle of the third row: rows are 16 high, and 2 * 16 + 8 = 40 lies between 32 and 47.
    const QPoint row2(legend.fx1 + 30, legend.fy1 + 2 * 16 + 8);
    QTest::mouseMove(FChart.viewport(), row2);
    EXPECT_EQ(FChart.HighlightedCurveNo(), 2);
    EXPECT_TRUE(FChart.HighlightShape()->isVisible());
    // The highlight starts one pixel below the row's top, at 2 * 16 + 1 = 33, and is 15 high, so
    // it stays inside the row.
    EXPECT_EQ(FChart.HighlightShape()->rect().toRect(), QRect(legend.fx1 + 2, legend.fy1 + 33, legend.fx2 - legend.fx1 - 3, 15));
    // Hovering has only highlighted the row; the click makes it the active curve and raises the
    // change event once.
    QTest::mouseClick(FChart.viewport(), Qt::LeftButton, Qt::NoModifier, row2);
    EXPECT_EQ(FChart.ActiveCurveNo(), 2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(FChart.Arrow()->pos(), QPoint(legend.fx1 - 12, legend.fy1 - 1 + 32));
    // Leaving the legend ends the highlight.
    QTest::mouseMove(FChart.viewport(), FChart.PlotRect().center());
    EXPECT_EQ(FChart.HighlightedCurveNo(), -1);
    EXPECT_FALSE(FChart.HighlightShape()->isVisible());
    // The active curve survives a redraw by its title.
    Settle();
    EXPECT_EQ(FChart.ActiveCurveNo(), 2);
    FChart.SetActiveLegend(false);
    // With the legend off, the arrow is parked at column -20, out of sight.
    EXPECT_EQ(FChart.Arrow()->x(), -20);
}

// The legend as a user reads it: a white point series shows its bordered point on the white legend, and a title
// longer than the legend's design width shows whole, the legend widened for it.
TEST_F(Chart, TheLegendShowsAWhitePointAndALongTitleWhole)
{
    const QString longTitle = S("Damage, high velocity at the valve outlet");
    FChart.AddLine(longTitle, {{1, 10}, {2, 20}});
    auto* points = new QScatterSeries;
    points->setName(S("q+"));
    points->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    points->setColor(Qt::white);
    // The border is the only dark part of this marker; without it the white point couldn't be told
    // from the legend.
    points->setBorderColor(Qt::black);
    points->append(1.5, 15);
    FChart.AddSeries(points, false);
    FChart.SetActiveLegend(true);
    Settle();
    Settle();
    const QImage shown = FChart.grab().toImage();
    const tKelClickLegend& legend = FChart.ClickLegend();
    ASSERT_EQ(legend.fRows, (QStringList{longTitle, S("q+")}));
    // The expected width is measured with the same font at 11 pixels, so it follows the fonts of
    // the machine instead of a fixed number.
    QFont f(S("Tahoma"));
    f.setPixelSize(11);
    // The text starts 32 pixels into the legend and must end inside its frame.
    EXPECT_GE(legend.fx2 - legend.fx1, QFontMetrics(f).horizontalAdvance(longTitle) + 33);
    EXPECT_LE(legend.fx2, FChart.width());
    // The sample of the second row: some dark pixel where the point is drawn.
    int dark = 0;
    const int y = legend.fy1 + 2 + 16;
    // Looks at columns 4 to 27, left of the text at 32, so the dark letters of the title can't be
    // counted as part of the marker.
    for (int x = legend.fx1 + 4; x < legend.fx1 + 28; ++x)
        for (int dy = 2; dy < 14; ++dy)
            if (qGray(shown.pixel(x, y + dy)) < 100) ++dark;
    EXPECT_GT(dark, 6);
    SaveScreenshot(FChart, S("chart_legend_white_point_long_title"));
}

TEST_F(Chart, EmphasisEndsAfterActiveSeriesTime)
{
    QLineSeries* a = FChart.AddLine(S("A"), {{1, 10}, {2, 20}});
    FChart.SetActiveSeriesTime(300);
    // Read before the emphasis, to compare with the width after it has ended.
    const qreal width = a->pen().widthF();
    QAbstractSeries* entered = nullptr;
    QAbstractSeries* left = nullptr;
    FChart.OnSeriesMouseEnter = [&](QAbstractSeries* s) { entered = s; };
    FChart.OnSeriesMouseLeave = [&](QAbstractSeries* s) { left = s; };
    FChart.DoOnSeriesMouseEnter(a);
    EXPECT_EQ(entered, a);
    EXPECT_DOUBLE_EQ(a->pen().widthF(), width + 2);
    EXPECT_EQ(FChart.toolTip(), S("A"));
    // The spy is connected before the timer is started, so the one timeout can't be missed.
    QSignalSpy spy(&FChart.SeriesTimer(), &QTimer::timeout);
    QElapsedTimer clock;
    clock.start();
    // Leaving just starts the countdown. The leave event and the old pen width come when the timer
    // fires.
    FChart.SetTimerForMouseLeave();
    EXPECT_EQ(left, nullptr);
    ASSERT_TRUE(spy.wait(2000));
    // Ten milliseconds under the set 300, since a timer may fire slightly early.
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(left, a);
    EXPECT_EQ(FChart.HighlightedSeries(), nullptr);
    EXPECT_DOUBLE_EQ(a->pen().widthF(), width);
}

TEST(AxisFormat, FromTheDataRange)
{
    const QString expo = S(" \"10\"E+0");
    struct Case
    {
        double min, max;
        QString format;
    } cases[] = {
        {0, 200000, S("0.0##") + expo}, {0, 0.0005, S("0.0#") + expo}, {0, 1, S("#,##0.0#")},
        {0, 10, S("#,##0.0")},          {0, 0.1, S("#,##0.0##")},       {5, 5, S("#,##0.0##")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxisValueFormat(c.min, c.max), c.format) << c.min << " " << c.max;
}

TEST_F(Chart, AxisLabelsReadAsTheirPictures)
{
    FChart.AddLine(S("A"), {{0, 0}, {1, 200000}});
    const QStringList bottom = FChart.BottomAxis()->categoriesLabels();
    EXPECT_EQ(TKelChart::ValueFormat(FChart.BottomAxis()), S("#,##0.0#"));
    EXPECT_TRUE(bottom.contains(S("0.0"))) << bottom.join(S("|")).toStdString();
    EXPECT_TRUE(bottom.contains(S("0.5"))) << bottom.join(S("|")).toStdString();
    EXPECT_TRUE(bottom.contains(S("1.0"))) << bottom.join(S("|")).toStdString();
    const QStringList left = FChart.LeftAxis()->categoriesLabels();
    // 100000 is written as 1.0 times ten to the fifth, with the exponent part of the format after
    // the number.
    EXPECT_TRUE(left.contains(S("1.0 10E+5"))) << left.join(S("|")).toStdString();
    EXPECT_TRUE(left.contains(S("2.0 10E+5"))) << left.join(S("|")).toStdString();
    EXPECT_DOUBLE_EQ(FChart.LeftAxis()->property("Increment").toDouble(), 10000.0);
}

TEST_F(Chart, AxisTitlesFromTheShownLineSeries)
{
    FChart.AddLine(S("Hub"), {{0, 0}, {1, 1}});
    FChart.AddLine(S("Kv"), {{0, 0}, {1, 2}});
    // The last argument puts this curve on the right axis, so its title goes there and not to the
    // left.
    FChart.AddLine(S("dp"), {{0, 0}, {1, 3}}, false, true);
    QLineSeries* hidden = FChart.AddLine(S("hidden"), {{0, 0}, {1, 3}});
    hidden->setVisible(false);
    // Switched on after the one curve is hidden, so the left title joins just the visible curves,
    // in the order they were added.
    FChart.SetAutoTitles(true);
    EXPECT_EQ(FChart.LeftAxis()->titleText(), S("Hub, Kv"));
    EXPECT_EQ(FChart.RightAxis()->titleText(), S("dp"));
}

TEST(ChartPicture, Screenshot)
{
    InitControlsUi();
    {
    TKelChart FChart;
    EXPECT_EQ(FChart.Chart()->backgroundBrush().color(), GetMxColor(8));
    FChart.resize(700, 420);
    FChart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FChart));
    // These two replace the fixture's helpers, since this test builds its own chart after
    // InitControlsUi.
    auto Settle = [&] { QApplication::processEvents(); FChart.grab(); };
    auto Pixel = [&](double x) { return static_cast<int>(FChart.Chart()->mapToPosition(QPointF(x, 0), FChart.Series().at(0)).x()); };
    FChart.AddLine(S("Kv-Wert"), {{0, 0}, {20, 1.5}, {50, 4}, {80, 8}, {100, 10}});
    FChart.AddLine(S("Stufen"), {{0, 1}, {30, 3}, {60, 6}, {90, 7}}, true);
    FChart.AddLine(S("Linear"), {{0, 0}, {100, 10}});
    FChart.SetActiveLegend(true);
    FChart.SetRulerVisible(true);
    FChart.SetAutoRuler(true);
    FChart.SetLegendCaptionText(S("Kennlinien\nVentil 1"));
    FChart.SetLegendCaptionVisible(true);
    FChart.SetAutoTitles(true);
    Settle();
    tKelClickLegend& legend = FChart.ClickLegend();
    // 16 + 8 = 24 pixels down is the middle of the second row, which makes curve 1 the active one.
    const QPoint row1(legend.fx1 + 30, legend.fy1 + 16 + 8);
    QTest::mouseClick(FChart.viewport(), Qt::LeftButton, Qt::NoModifier, row1);
    QTest::mouseMove(FChart.viewport(), row1);
    QTest::mouseClick(FChart.viewport(), Qt::LeftButton, Qt::NoModifier, row1);
    QTest::mouseMove(FChart.viewport(), QPoint(legend.fx1 + 30, legend.fy1 + 8));
    FChart.DoOnSeriesMouseEnter(FChart.Series().at(2));
    FChart.SetTimerForMouseLeave();
    FChart.DoMouseMove(Qt::NoModifier, Pixel(45), FChart.PlotRect().center().y());
    // Off before the mouse goes to the legend, so the ruler stays near x = 45 for the picture
    // instead of following the mouse out of the plot.
    FChart.SetAutoRuler(false);
    // The hovered row emphasises its series.
    QTest::mouseMove(FChart.viewport(), QPoint(legend.fx1 + 32, legend.fy1 + 9));
    EXPECT_EQ(FChart.HighlightedCurveNo(), 0);
    EXPECT_EQ(FChart.HighlightedSeries(), FChart.Series().at(0));
    EXPECT_EQ(FChart.ActiveCurveNo(), 1);
    EXPECT_FALSE(SaveScreenshot(FChart, S("chart_legend_ruler")).isEmpty());
    }
    DoneControlsUi();
}

} // namespace

TEST(ChartLegendColor, ClassicLookKeepsTheButtonFace)
{
    // The style object is shared by the whole program, so its setting is remembered here and put
    // back at the end.
    const bool was = MxStyle()->WantDevavu6Style();
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    TKelChart chart;
    MxStyle()->SetWantDevavu6Style(false);
    chart.SetLegendColor(QColor(Qt::red));
    EXPECT_EQ(chart.LegendColor(), QColor(Qt::red));
    // With the style on, a colour that is set gives way to the palette's button colour. The chart
    // built afterwards starts with that colour as well.
    MxStyle()->SetWantDevavu6Style(true);
    chart.SetLegendColor(QColor(Qt::red));
    EXPECT_EQ(chart.LegendColor(), buttonFace);
    TKelChart classic;
    EXPECT_EQ(classic.LegendColor(), buttonFace);
    MxStyle()->SetWantDevavu6Style(was);
}

TEST_F(Chart, StoredCursorComesBackOverThePlotOnly)
{
    FChart.AddLine(S("A"), {{1, 10}, {2, 20}, {4, 40}});
    Settle();
    const QRect plot = FChart.PlotRect();
    FChart.DoMouseMove(Qt::NoModifier, plot.center().x(), plot.center().y());
    EXPECT_EQ(FChart.viewport()->cursor().shape(), Qt::ArrowCursor);
    // The chart keeps two cursors: the stored one, which is the wish, and the one in effect.
    // Outside the plot the arrow is in effect while the cross stays stored; moving back in brings
    // the cross again.
    FChart.SetOriginalCursor(Qt::CrossCursor);
    EXPECT_EQ(FChart.StoredCursor(), Qt::CrossCursor);
    FChart.DoMouseMove(Qt::NoModifier, plot.left() - 5, plot.center().y());
    EXPECT_EQ(FChart.OriginalCursor(), Qt::ArrowCursor);
    EXPECT_EQ(FChart.viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(FChart.StoredCursor(), Qt::CrossCursor);
    FChart.DoMouseMove(Qt::NoModifier, plot.center().x(), plot.center().y());
    EXPECT_EQ(FChart.OriginalCursor(), Qt::CrossCursor);
    EXPECT_EQ(FChart.viewport()->cursor().shape(), Qt::CrossCursor);
}

TEST(ChartLoaded, ColourFollowsTheStyleAgain)
{
    TKelChart chart;
    chart.Chart()->setBackgroundBrush(QColor(Qt::red));
    // With automatic colour on, as it is from the start, Loaded replaces the red background by the
    // style's colour. With it off, the background stays as it was set.
    chart.Loaded();
    EXPECT_EQ(chart.Chart()->backgroundBrush().color(), GetMxColor(8));
    chart.SetAutoColor(false);
    chart.Chart()->setBackgroundBrush(QColor(Qt::red));
    chart.Loaded();
    EXPECT_EQ(chart.Chart()->backgroundBrush().color(), QColor(Qt::red));
}
