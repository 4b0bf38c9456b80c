// Mouse zoom and panning, logarithmic and inverted axes of the program's chart.

#include "controls/ui/KelChart.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown chart of 600 x 400 pixels with y = x² over 1 .. 100.
class ChartZoom : public testing::Test
{
protected:
    // A failed ASSERT here ends the test before its body runs, so no test maps positions on a
    // chart that is not on the screen. Zooming is left off; a test that needs it turns it on
    // itself.
    void SetUp() override
    {
        QList<QPointF> pts;
        for (int x = 1; x <= 100; ++x) pts.append(QPointF(x, double(x) * x));
        FChart.AddLine(QStringLiteral("A"), pts);
        FChart.resize(600, 400);
        FChart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FChart));
        Settle();
    }
    // Several rounds also run events that were posted by earlier ones, and grab() paints at once,
    // so ranges and positions read afterwards belong to the current state.
    void Settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        FChart.grab();
    }
    // Minimum as x, maximum as y. The logarithmic axis is tried first because QLogValueAxis does
    // not derive from QValueAxis; QCategoryAxis does, so the second cast covers it.
    QPointF Range(QAbstractAxis* a)
    {
        if (auto* l = qobject_cast<QLogValueAxis*>(a)) return {l->min(), l->max()};
        auto* v = qobject_cast<QValueAxis*>(a);
        return {v->min(), v->max()};
    }
    // Maps through the axes of the first series, so the same call follows inverted and logarithmic
    // axes too. Rounding to whole pixels is why zoomed ranges are compared with a tolerance.
    QPoint At(double x, double y)
    {
        return FChart.Chart()->mapToPosition(QPointF(x, y), FChart.Series().at(0)).toPoint();
    }
    void Drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(FChart.viewport(), button, {}, from);
        // The move by way of the midpoint gives the chart a motion to follow before the end point
        // is reached.
        QTest::mouseMove(FChart.viewport(), (from + to) / 2);
        QTest::mouseMove(FChart.viewport(), to);
        QTest::mouseRelease(FChart.viewport(), button, {}, to);
        Settle();
    }

    TKelChart FChart;
};

TEST_F(ChartZoom, ADragZoomsOnlyWhileAllowedAndADragBackUndoesIt)
{
    int zooms = 0, undos = 0;
    FChart.OnZoom = [&](TKelChart*) { ++zooms; };
    FChart.OnUndoZoom = [&](TKelChart*) { ++undos; };
    const QPointF x0 = Range(FChart.BottomAxis()), y0 = Range(FChart.LeftAxis());
    // From the upper left (x 20, y 6000) to the lower right (x 40, y 500): this direction zooms,
    // the opposite one undoes.
    Drag(Qt::LeftButton, At(20, 6000), At(40, 500));
    EXPECT_EQ(zooms, 0);
    EXPECT_EQ(Range(FChart.BottomAxis()), x0) << "not allowed: nothing zooms";

    FChart.SetAllowZoom(true);
    Drag(Qt::LeftButton, At(20, 6000), At(40, 500));
    EXPECT_EQ(zooms, 1);
    EXPECT_TRUE(FChart.Zoomed());
    EXPECT_NEAR(Range(FChart.BottomAxis()).x(), 20, 0.5);
    EXPECT_NEAR(Range(FChart.BottomAxis()).y(), 40, 0.5);
    // 10 000 units on fewer than 400 pixels make more than 25 units a pixel, so 40 allows for
    // little more than one pixel of rounding.
    EXPECT_NEAR(Range(FChart.LeftAxis()).x(), 500, 40);
    EXPECT_NEAR(Range(FChart.LeftAxis()).y(), 6000, 40);
    // The labels are those of the new range.
    for (const QString& label : FChart.BottomAxis()->categoriesLabels()) {
        const double v = FChart.BottomAxis()->endValue(label);
        EXPECT_GE(v, 20 - 1e-9);
        EXPECT_LE(v, 40 + 1e-9);
    }
    SaveScreenshot(FChart, QStringLiteral("chart_zoomed"));

    // The mouse moves the contents: a drag to the right shows smaller x.
    const QPointF before = Range(FChart.BottomAxis());
    Drag(Qt::RightButton, QPoint(200, 200), QPoint(300, 200));
    // Minimum and maximum fall by the same amount, so the span stays as it was.
    EXPECT_LT(Range(FChart.BottomAxis()).x(), before.x());
    EXPECT_NEAR(Range(FChart.BottomAxis()).y() - Range(FChart.BottomAxis()).x(), before.y() - before.x(), 1e-6);

    // Leftwards and upwards. The undo goes back to the ranges from before the zoom, past the
    // panning as well, which is why both axes are compared exactly.
    Drag(Qt::LeftButton, QPoint(400, 300), QPoint(200, 100));
    EXPECT_EQ(undos, 1);
    EXPECT_FALSE(FChart.Zoomed());
    EXPECT_EQ(Range(FChart.BottomAxis()), x0);
    EXPECT_EQ(Range(FChart.LeftAxis()), y0);
}

TEST_F(ChartZoom, ALogarithmicAxisOverValuesAtOrBelowZeroIsRefused)
{
    FChart.SetBottomLogarithmic(true);
    FChart.SetLeftLogarithmic(true);
    ASSERT_TRUE(FChart.BottomLogarithmic());
    Settle();
    // While logarithmic, the shown axis is another object than BottomAxis(); once switched off,
    // both are the same again.
    auto* log = qobject_cast<QLogValueAxis*>(FChart.ShownBottomAxis());
    ASSERT_TRUE(log);
    // Whole decades around 1 .. 100 and 1 .. 10 000.
    EXPECT_DOUBLE_EQ(log->min(), 1);
    EXPECT_DOUBLE_EQ(log->max(), 100);
    EXPECT_DOUBLE_EQ(Range(FChart.ShownLeftAxis()).y(), 10000);
    // The ruler reads through the logarithmic axis.
    FChart.SetRulerVisible(true);
    FChart.SetAutoRuler(true);
    // The point lies on the curve, as 10² = 100.
    const QPoint p = At(10, 100);
    FChart.DoMouseMove({}, p.x(), p.y());
    EXPECT_NEAR(double(FChart.RulerXValue()), 10, 0.2);
    SaveScreenshot(FChart, QStringLiteral("chart_log_axes"));

    FChart.SetBottomLogarithmic(false);
    FChart.SetLeftLogarithmic(false);
    // Neither x 0 nor y -1 has a logarithm, so this one line blocks both axes. A refused call must
    // leave the flag, the shown axis and the attached axes as they were.
    FChart.AddLine(QStringLiteral("B"), {{0, 5}, {50, -1}});
    EXPECT_THROW(FChart.SetBottomLogarithmic(true), EKelExtCtrls);
    EXPECT_FALSE(FChart.BottomLogarithmic());
    EXPECT_EQ(FChart.ShownBottomAxis(), FChart.BottomAxis());
    EXPECT_THROW(FChart.SetLeftLogarithmic(true), EKelExtCtrls);
    EXPECT_FALSE(FChart.LeftLogarithmic());
    for (QAbstractSeries* s : FChart.Series()) EXPECT_TRUE(s->attachedAxes().contains(FChart.BottomAxis()));
}

TEST_F(ChartZoom, AnInvertedAxisRunsTheOtherWayAndZoomsWhereTheMouseWas)
{
    const int left = At(10, 0).x();
    FChart.SetBottomInverted(true);
    Settle();
    EXPECT_TRUE(FChart.BottomInverted());
    EXPECT_GT(At(10, 0).x(), At(90, 0).x());
    EXPECT_NE(At(10, 0).x(), left);
    FChart.SetAllowZoom(true);
    // Drawn from x 80 (left on screen) to x 60.
    Drag(Qt::LeftButton, At(80, 8000), At(60, 1000));
    // The range stays ascending, 60 .. 80, although the drag began at 80: inverting turns the
    // drawing round, not minimum and maximum.
    EXPECT_NEAR(Range(FChart.BottomAxis()).x(), 60, 0.5);
    EXPECT_NEAR(Range(FChart.BottomAxis()).y(), 80, 0.5);
}

} // namespace
