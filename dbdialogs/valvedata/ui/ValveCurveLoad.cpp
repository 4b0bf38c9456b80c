/*
 * Prepares a curve window and its regression document, and turns a stored valve curve into chart
 * points. LoadValveCurve resets the document, enters the stored coefficients and range inside an
 * update bracket, and then has FillCurveSeries sample the result. FillCurveSeries takes everything
 * from the document, so it can also be called alone to redraw the line.
 */
#include "dbdialogs/valvedata/ui/ValveCurveLoad.h"

#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "databases/curves/FunctionDescription.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/ui/UiService.h"

#include <QGuiApplication>
#include <QLineSeries>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// 101 points make 100 equal steps: a range of 0 to 50 is sampled every 0.5.
constexpr int cCurvePoints = 101;

} // namespace

std::unique_ptr<TSCMRegression> NewCurveDocument()
{
    auto document = std::make_unique<TSCMRegression>();
    for (TCalcItem* item : document->MCM()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    document->Storno();
    document->SetActive(true);
    return document;
}

void PlaceCurveWindow(QWidget& Window, int Width, int Height)
{
    Window.resize(Width, Height);
    Window.setMinimumSize(400, 300);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect() starts at the origin, so only its size matters here; moving its centre yields the
        // top left corner to use. Without a primary screen the position is left alone.
        QRect r = Window.rect();
        r.moveCenter(screen->availableGeometry().center());
        Window.move(r.topLeft());
    }
}

tRegressionType RegressionTypeOfFunctionType(int FunctionType)
{
    switch (FunctionType) {
    case 1:
        return tRegressionType::rtPolynomial;
    case 2:
        return tRegressionType::rtSpline;
    case 3:
        return tRegressionType::rtExponential;
    case 4:
        return tRegressionType::rtLogarithmic;
    case 5:
        return tRegressionType::rtPower;
    default:
        return tRegressionType::rtUndef;
    }
}

void LoadValveCurve(TSCMRegression& Document, const tCustomFunctionDescription& Curve, QLineSeries& Series,
                    const std::function<void()>& AfterReset)
{
    // Declared outside the inner block, so the busy cursor also covers the filling of the series.
    const TBusyCursorGuard busy;
    {
        // The bracket ends with this block, before FillCurveSeries reads the calculated values.
        const TCalcUpdateGuard update(&Document);
        Document.Storno();
        TMCMRegression& m = *Document.MCM();
        m.InputOf->SetSwitchStatus(0);
        // Runs after Storno so that the reset cannot undo what the callback sets. The fit type,
        // level, coefficients, range and y scale are written afterwards and replace any the
        // callback has set.
        if (AfterReset) AfterReset();
        m.RegressionType->SetSwitchStatus(
            static_cast<int>(RegressionTypeOfFunctionType(Curve.FunctionType())));
        // As a file fills the document: the coefficients of an unused degree take their values too.
        m.Level->SetValue(9);
        // Degree 9 has ten coefficients, K[0] to K[9].
        for (int i = 0; i < 10; ++i) m.K[static_cast<std::size_t>(i)]->SetValue(Curve.K(i));
        m.maxX->OverruleValue(Curve.Tmax(), false);
        m.minX->OverruleValue(Curve.Tmin(), false);
        m.yAxisLog->SetChecked(Curve.Ylog());
    }
    FillCurveSeries(Document, Series);
}

void FillCurveSeries(TSCMRegression& Document, QLineSeries& Series)
{
    TPointSeries curve;
    // Without an available K[0] nothing is sampled, and the empty list then clears the old line
    // from the series.
    if (IsAvail(Document.MCM()->K[0]->GetCalcValue())) Document.FillSeries(curve, cCurvePoints);
    QList<QPointF> points;
    points.reserve(curve.Count());
    for (int i = 0; i < curve.Count(); ++i) {
        const double x = static_cast<double>(curve.XValue(i));
        const double y = static_cast<double>(curve.YValue(i));
        // Qt draws in double: a value beyond it would break the whole line.
        if (std::isfinite(x) && std::isfinite(y) && std::fabs(y) < 1e300) points.append(QPointF(x, y));
    }
    // Swaps all points in one step, so the chart is not updated for each point.
    Series.replace(points);
}
