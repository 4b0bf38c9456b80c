/*
 * Handles zooming, panning and the switch between linear and logarithmic axes. A logarithmic axis
 * is a second object that takes over the series while the linear one stays hidden, so ranges are
 * read through ShownBottomAxis and ShownLeftAxis. ZoomToRect and Pan turn pixels into fractions of
 * the plot and hand them to SetAxisFraction. The first of these calls stores the ranges in
 * FUnzoomed, and UndoZoom goes back to them. On mouse release the direction of the drag chooses
 * between zoom and undo.
 */
#include "controls/ui/KelChart.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A drag shorter than this is a click.
constexpr int cMinDrag = 4;

// Minimum and maximum as x and y. A QCategoryAxis is a QValueAxis and takes the first branch. Null
// or another axis type gives (0, 0), which UndoZoom skips as an empty range.
QPointF RangeOf(QAbstractAxis* a)
{
    if (auto* v = qobject_cast<QValueAxis*>(a))
        return {v->min(), v->max()};
    if (auto* l = qobject_cast<QLogValueAxis*>(a))
        return {l->min(), l->max()};
    return {};
}

} // namespace

// The pointer doubles as the mode: the axis is logarithmic exactly while FBottomLog is set.
QAbstractAxis* TKelChart::ShownBottomAxis() const
{
    return FBottomLog ? static_cast<QAbstractAxis*>(FBottomLog) : FBottom;
}

QAbstractAxis* TKelChart::ShownLeftAxis() const
{
    return FLeftLog ? static_cast<QAbstractAxis*>(FLeftLog) : FLeft;
}

void TKelChart::SetAllowZoom(bool v)
{
    FAllowZoom = v;
    // Also ends a drag in progress, so the coming mouse release no longer zooms.
    if (!v) {
        FDragButton = Qt::NoButton;
        FZoomBand->setVisible(false);
    }
}

void TKelChart::SetBottomLogarithmic(bool v)
{
    SetLogarithmic(FBottom, FBottomLog, v);
}

void TKelChart::SetLeftLogarithmic(bool v)
{
    SetLogarithmic(FLeft, FLeftLog, v);
}

// The linear axis holds the direction even while it is hidden; the setters change both axes, and a
// new logarithmic axis copies it.
bool TKelChart::BottomInverted() const
{
    return FBottom->isReverse();
}

bool TKelChart::LeftInverted() const
{
    return FLeft->isReverse();
}

void TKelChart::SetBottomInverted(bool v)
{
    FBottom->setReverse(v);
    if (FBottomLog)
        FBottomLog->setReverse(v);
}

void TKelChart::SetLeftInverted(bool v)
{
    FLeft->setReverse(v);
    if (FLeftLog)
        FLeftLog->setReverse(v);
}

// Takes log by reference because creating and clearing that pointer is what switches the mode.
void TKelChart::SetLogarithmic(QCategoryAxis* linear, QLogValueAxis*& log, bool v)
{
    if (v == (log != nullptr))
        return;
    const bool horizontal = linear == FBottom;
    QAbstractAxis* from = v ? static_cast<QAbstractAxis*>(linear) : log;
    // Collected up front, since the loops below change which axes the series are attached to.
    QList<QAbstractSeries*> attached;
    for (QAbstractSeries* s : Series())
        if (s->attachedAxes().contains(from))
            attached.append(s);
    if (v) {
        // The bands over the hidden top axis are no data of the left axis.
        for (QAbstractSeries* s : attached) {
            if (!horizontal && s->attachedAxes().contains(FTop))
                continue;
            // All points are checked before anything is changed, so the exception leaves the chart
            // linear and intact. The negated comparison also rejects NaN, which "<= 0" would let
            // through.
            for (const QPointF& p : SeriesPoints(s))
                if (!((horizontal ? p.x() : p.y()) > 0))
                    throw EKelExtCtrls(QStringLiteral("A logarithmic axis needs values above 0. KelChart ") +
                                       objectName() + QStringLiteral(" has a value <= 0."));
        }
        log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat(QStringLiteral("%g"));
        log->setMinorTickCount(8);
        log->setLabelsFont(linear->labelsFont());
        log->setTitleFont(linear->titleFont());
        log->setTitleText(linear->titleText());
        log->setGridLinePen(linear->gridLinePen());
        QPen minor = linear->gridLinePen();
        minor.setColor(QColor(0xE0, 0xE0, 0xE0));
        log->setMinorGridLinePen(minor);
        log->setReverse(linear->isReverse());
        // Later title changes go to the linear axis and reach the visible one this way; the
        // connection ends when log is deleted.
        connect(linear, &QAbstractAxis::titleTextChanged, log, &QAbstractAxis::setTitleText);
        // The axis has to belong to the chart before a series can be attached to it. The chart
        // owns it from here until removeAxis hands it back, which is why the other branch deletes
        // it.
        chart()->addAxis(log, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        for (QAbstractSeries* s : attached) {
            s->detachAxis(linear);
            s->attachAxis(log);
        }
        linear->setVisible(false);
        // Comes after the attaching, because SetLogRange finds its series by their link to log.
        SetLogRange(linear, log);
    } else {
        for (QAbstractSeries* s : attached) {
            s->detachAxis(log);
            s->attachAxis(linear);
        }
        chart()->removeAxis(log);
        delete log;
        log = nullptr;
        linear->setVisible(true);
    }
    // The remembered ranges belong to the axis just replaced, so UndoZoom must not bring them
    // back.
    FZoomed = false;
    viewport()->update();
}

// Values from 3 to 450 give 1 to 1000. If all values are 100, both ends fall on 100 and the upper
// one is raised to 1000.
void TKelChart::SetLogRange(QCategoryAxis* linear, QLogValueAxis* log)
{
    // Whole decades around the positive data (or the linear axis's range where it is positive).
    Extended lo = 0, hi = 0;
    bool any = false;
    const bool horizontal = linear == FBottom;
    for (QAbstractSeries* s : Series()) {
        if (!s->attachedAxes().contains(log) || (!horizontal && s->attachedAxes().contains(FTop)))
            continue;
        for (const QPointF& p : SeriesPoints(s)) {
            const Extended v = horizontal ? p.x() : p.y();
            if (!(v > 0))
                continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    }
    // Without positive data a linear range of -5 to 20 becomes lo 1 and hi 20, and so an axis from
    // 1 to 100.
    if (!any) {
        lo = linear->min() > 0 ? linear->min() : 1;
        hi = linear->max() > lo ? linear->max() : lo * 10;
    }
    const Extended a = XPow(10, std::floor(XLog10(lo)));
    Extended b = XPow(10, std::ceil(XLog10(hi)));
    if (!(b > a))
        b = a * 10;
    log->setRange(double(a), double(b));
}

// Must run before a range changes. Only the first zoom or pan stores anything, so after several
// steps UndoZoom still returns to the start.
void TKelChart::RememberUnzoomed()
{
    if (FZoomed)
        return;
    FUnzoomed[0] = RangeOf(ShownBottomAxis());
    FUnzoomed[1] = RangeOf(ShownLeftAxis());
    FUnzoomed[2] = RangeOf(FRight);
    FZoomed = true;
}

// Sets the part of the current range between two fractions, counted from the left or the bottom.
// 0.25 to 0.5 of 0 to 200 gives 50 to 100. Pan passes fractions below 0 or above 1, which shift
// the range past its ends.
void TKelChart::SetAxisFraction(QCategoryAxis* linear, QLogValueAxis* log, double from, double to)
{
    QAbstractAxis* shown = log ? static_cast<QAbstractAxis*>(log) : linear;
    const QPointF r = RangeOf(shown);
    // A reversed axis counts from the other side: 0.2 to 0.5 becomes 0.5 to 0.8, with the swap
    // keeping from below to.
    if (shown->isReverse()) {
        from = 1 - from;
        to = 1 - to;
        std::swap(from, to);
    }
    if (log) {
        if (!(r.x() > 0 && r.y() > 0))
            return;
        // The fractions apply to the exponents, as the eye sees them: the middle third of 1 to
        // 1000 is 10 to 100.
        const Extended a = XLog10(r.x()), b = XLog10(r.y());
        log->setRange(double(XPow(10, a + (b - a) * from)), double(XPow(10, a + (b - a) * to)));
        return;
    }
    const double a = r.x(), b = r.y();
    const double lo = a + (b - a) * from, hi = a + (b - a) * to;
    // A range too small for double to tell its ends apart is ignored, and the axis keeps its old
    // one.
    if (hi > lo)
        LabelAxis(linear, lo, hi);
}

void TKelChart::ZoomToRect(const QRect& r)
{
    const QRectF plot = chart()->plotArea();
    // Cut to the plot, so a drag that ends outside it zooms to the edge at most; less than a pixel
    // left does nothing.
    const QRectF z = QRectF(r).normalized().intersected(plot);
    if (SeriesCount() == 0 || z.width() < 1 || z.height() < 1 || plot.width() <= 0 || plot.height() <= 0)
        return;
    RememberUnzoomed();
    // With the plot at 50 and 400 wide, a selection from 150 to 250 gives 0.25 to 0.5. Vertically,
    // pixels grow downwards but values upwards, so the selection's lower edge yields the smaller
    // fraction y0.
    const double x0 = (z.left() - plot.left()) / plot.width();
    const double x1 = (z.right() - plot.left()) / plot.width();
    // Fractions from the bottom.
    const double y0 = (plot.bottom() - z.bottom()) / plot.height();
    const double y1 = (plot.bottom() - z.top()) / plot.height();
    SetAxisFraction(FBottom, FBottomLog, x0, x1);
    SetAxisFraction(FLeft, FLeftLog, y0, y1);
    if (FRight->isVisible())
        SetAxisFraction(FRight, nullptr, y0, y1);
    viewport()->update();
    if (OnZoom)
        OnZoom(this);
}

void TKelChart::Pan(int dx, int dy)
{
    const QRectF plot = chart()->plotArea();
    if (SeriesCount() == 0 || plot.width() <= 0 || plot.height() <= 0 || (dx == 0 && dy == 0))
        return;
    RememberUnzoomed();
    // The content follows the movement: dx 40 on a plot 400 wide gives -0.1 to 0.9, so 0 to 100
    // becomes -10 to 90. A positive dy moves it down, which raises the values shown. UndoZoom
    // takes back a pan as well, but OnZoom is not called for one.
    const double fx = dx / plot.width(), fy = dy / plot.height();
    SetAxisFraction(FBottom, FBottomLog, -fx, 1 - fx);
    SetAxisFraction(FLeft, FLeftLog, fy, 1 + fy);
    if (FRight->isVisible())
        SetAxisFraction(FRight, nullptr, fy, 1 + fy);
    viewport()->update();
}

void TKelChart::UndoZoom()
{
    if (!FZoomed)
        return;
    FZoomed = false;
    // Category axes get their range through LabelAxis, as in SetAxisFraction; a logarithmic one is
    // set directly. An empty stored range is skipped.
    const auto back = [this](QAbstractAxis* a, const QPointF& r) {
        if (!(r.y() > r.x()))
            return;
        if (auto* c = qobject_cast<QCategoryAxis*>(a))
            LabelAxis(c, r.x(), r.y());
        else
            a->setRange(r.x(), r.y());
    };
    back(ShownBottomAxis(), FUnzoomed[0]);
    back(ShownLeftAxis(), FUnzoomed[1]);
    back(FRight, FUnzoomed[2]);
    viewport()->update();
    if (OnUndoZoom)
        OnUndoZoom(this);
}

void TKelChart::mouseReleaseEvent(QMouseEvent* e)
{
    const Qt::MouseButton dragged = FDragButton;
    if (dragged != Qt::NoButton && e->button() == dragged) {
        // Cleared before zooming, so a handler of OnZoom or OnUndoZoom finds no drag under way.
        FDragButton = Qt::NoButton;
        FZoomBand->setVisible(false);
        const QPoint p = e->position().toPoint();
        if (dragged == Qt::LeftButton) {
            // Both directions must reach the minimum: (30, 20) zooms, (-30, -20) undoes, while
            // (30, -20) or (2, 50) does nothing. Drags with another button just end here.
            const QPoint d = p - FDragStart;
            if (d.x() >= cMinDrag && d.y() >= cMinDrag)
                ZoomToRect(QRect(FDragStart, p));
            else if (d.x() <= -cMinDrag && d.y() <= -cMinDrag)
                UndoZoom();
        }
    } else {
        QChartView::mouseReleaseEvent(e);
    }
    // Called for each release, after any zoom or undo it caused.
    if (OnMouseUp)
        OnMouseUp(this, e);
}

void TKelChart::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The handler runs before the base class, as in the key events below, and cannot keep the
    // event from it.
    if (OnDblClick)
        OnDblClick(this, e);
    QChartView::mouseDoubleClickEvent(e);
}

void TKelChart::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown)
        OnKeyDown(this, e);
    QChartView::keyPressEvent(e);
}

void TKelChart::keyReleaseEvent(QKeyEvent* e)
{
    if (OnKeyUp)
        OnKeyUp(this, e);
    QChartView::keyReleaseEvent(e);
}
