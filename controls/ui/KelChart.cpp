/*
 * Builds a chart view on Qt Charts that has its own legend, ruler line and axis labels. AddSeries
 * attaches the axes, hooks the mouse signals and recomputes the ranges, the last being put off to
 * EndSeriesBatch while a batch is open. During painting DrawLegend records its rows in
 * tKelClickLegend, and later mouse moves and clicks are matched against those rows, so legend hits
 * depend on an earlier paint. Mouse moves also place the ruler and work out the active curve's
 * value under it. Legend and chart reach into each other's fields, and the active curve is kept in
 * one or the other, as UseActiveLegend decides.
 */
#include "controls/ui/KelChart.h"

#include "controls/NumFormat.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/MxStyle.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBitmap>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The pens built from this in the chart's constructor keep the colour of that moment, whereas
// InfoBk is read again whenever a legend row is highlighted.
QColor MenuHighlight()
{
    return QApplication::palette().color(QPalette::Highlight);
}

QColor InfoBk()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

bool IsLineSeries(QAbstractSeries* s)
{
    return s && s->type() == QAbstractSeries::SeriesTypeLine;
}

// The label as the picture reads: mantissa, the literal text, then the
// exponent where the picture puts it.
QString AxisLabel(Extended value, const QString& picture)
{
    // Has to match, character for character, the text that AxisValueFormat puts before the
    // exponent; otherwise the picture is formatted as it stands.
    const QString literal = QStringLiteral(" \"10\"");
    const qsizetype at = picture.indexOf(literal);
    if (at < 0)
        return FormatFloatPicture(value, picture);
    // The literal is cut out before formatting and put back in front of the E afterwards. If the
    // formatter returns 1.2E+5, the label becomes 1.2 10E+5; a text without an E is left alone.
    QString text = FormatFloatPicture(value, picture.left(at) + picture.mid(at + literal.size()));
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e >= 0)
        text.insert(e, QStringLiteral(" 10"));
    return text;
}

} // namespace

// Chooses the number picture from the range. 0 to 100 gives a step of 2.5, e1 = 1 and the picture
// #,##0.0; 0 to 1 gives a step of 0.025, e1 = 0 and one more optional digit, #,##0.0#.
QString AxisValueFormat(Extended min, Extended max)
{
    QString format = QStringLiteral("#,##0.0##");
    // Written as a negation so that NaN also gets the default picture. It also keeps a zero step
    // away from log10 below.
    if (!(min < max))
        return format;
    const Extended step = (max - min) / 40;
    // trunc cuts towards zero, which matters for steps below 1: log10 of 0.025 is about -1.6 and
    // becomes -1, where floor would give -2.
    const int e1 = static_cast<int>(std::trunc(std::log10(std::fabs(step)))) + 1;
    // Falls back to min when max is 0, as log10(0) is minus infinity. Both cannot be 0 here,
    // because min is below max.
    const Extended top = max == 0 ? std::fabs(min) : std::fabs(max);
    const int e2 = static_cast<int>(std::trunc(std::log10(top))) + 1;
    const int n = e2 - e1 + 1;
    // One large end is enough for the exponent form, but for small numbers both ends must lie
    // under 0.001. So 0 to 0.0005 uses an exponent and 0 to 1 does not.
    const bool exponent = std::fabs(min) > 99999 || std::fabs(max) > 99999 ||
                          (std::fabs(min) < 0.001 && std::fabs(max) < 0.001);
    if (exponent) {
        // For 0 to 200000 the step is 5000, so e1 = 4, e2 = 6 and n = 3, which gives two optional
        // digits after 0.0.
        format = QStringLiteral("0.0") + QString(std::max(n - 1, 0), QLatin1Char('#'));
        format += QStringLiteral(" \"10\"E+0");
    } else {
        format = QStringLiteral("#,##0.0") + QString(std::max(2 - e1, 1) - 1, QLatin1Char('#'));
    }
    return format;
}

// ---------------------------------------------------------------------------
// Click legend

tKelClickLegend::tKelClickLegend(TKelChart* chart) : fChart(chart)
{
    // Runs while the chart is still initialising its members, so the chart pointer may be stored
    // here but not used.
    fLegendColor = QApplication::palette().color(MxStyle()->WantDevavu6Style() ? QPalette::Button : QPalette::Window);
}

// Derived from the recorded block instead of stored: its height divided by the number of rows. It
// is 0 when nothing is recorded, which callers that divide by it have to test.
int tKelClickLegend::RowHeight() const
{
    if (fRows.isEmpty())
        return 0;
    return (fy2 - fy1) / static_cast<int>(fRows.size());
}

// Starts a new recording. The old rows are merely marked as stale and stay until the first
// AddText; meanwhile the block height is 0, so GetIndex finds no row.
void tKelClickLegend::Clear(int left, int right)
{
    fClearSeriesMapper = true;
    // Has to come before the coordinates are reset, since the arrow is placed from the previous
    // recording's fx1, fy1 and row height.
    DrawArrow();
    fx1 = left;
    // The caller passes the column after the last one, while fx2 is the last column that still
    // counts as a hit.
    fx2 = right - 1;
    fy1 = fy2 = 0;
}

void tKelClickLegend::AddText(const QString& text)
{
    if (fClearSeriesMapper) {
        fRows.clear();
        fClearSeriesMapper = false;
    }
    fRows.append(text);
}

// Extends the recorded block by one row. AddText for the same row must have run first, because the
// row count is read from fRows.
void tKelClickLegend::AddEntry(int, int y, int row)
{
    if (row == 0) {
        fy1 = y;
        fy2 = y + TKelChart::kLegendRowHeight;
    } else {
        const int recorded = static_cast<int>(fRows.size()) - 1;
        // Adds the average spacing so far below the current row. With rows starting at 100, 120
        // and 140, the third gives 140 + 40 / 2 = 160. The test on recorded avoids a division by
        // zero.
        fy2 = recorded > 0 ? y + (y - fy1) / recorded : y + TKelChart::kLegendRowHeight;
    }
}

int tKelClickLegend::GetIndex(int x, int y) const
{
    const int h = RowHeight();
    // The first and last pixel rows of the block belong to its border and do not count. With fy1 =
    // 100, fy2 = 160 and three rows, y = 125 gives 25 / 20 = row 1.
    if (fRows.isEmpty() || y < fy1 + 1 || y > fy2 - 1 || x < fx1 || x > fx2 || h == 0)
        return -1;
    return (y - fy1) / h;
}

// Follows the pointer over the rows and tells whether one is highlighted. Work is done only when
// the row changes, so repeated moves within a row cost no repaint.
bool tKelClickLegend::HighLight(int x, int y)
{
    const int r = GetIndex(x, y);
    if (r != fHighlightedCurveNo) {
        QGraphicsRectItem* shape = fChart->FHighlight;
        const int h = RowHeight();
        if (r >= 0) {
            fChart->FLegendPaintColor = InfoBk();
            shape->setRect(fx1 + 2, fy1 + 1 + r * h, fx2 - fx1 - 3, h - 1);
            shape->setVisible(true);
            // A row whose text matches no series gives -1; the row is then framed, but no series
            // is highlighted.
            const int s = LookForActiveCurveNo(fRows.value(r));
            if (s >= 0)
                fChart->DoOnSeriesMouseEnter(fChart->Series().at(s));
        } else {
            shape->setVisible(false);
            fChart->FLegendPaintColor = fLegendColor;
            // Leaving the rows does not drop the series at once but hands over to the timer, so
            // that moving straight on to the curve keeps its highlight.
            if (fHighlightedCurveNo >= 0) {
                const int s = LookForActiveCurveNo(fRows.value(fHighlightedCurveNo));
                if (s >= 0)
                    fChart->SetTimerForMouseLeave();
            }
        }
        fHighlightedCurveNo = r;
        fChart->viewport()->update();
    }
    return fHighlightedCurveNo >= 0;
}

// Makes the highlighted row the active curve. The callback also runs when that row was selected
// already; with no row highlighted the selection is cleared.
void tKelClickLegend::LegendClick()
{
    if (!fLegendVisible)
        return;
    SetSelectedLegendIndex(fHighlightedCurveNo);
    if (fActiveCurveChanged)
        fActiveCurveChanged(fChart);
}

void tKelClickLegend::SetSelectedLegendIndex(int index)
{
    if (index == fSelectedLegendIndex)
        return;
    // Stored before DrawArrow is called: DrawArrow goes through SetActiveCurveNo and comes back
    // here, and the comparison above ends that round trip.
    fSelectedLegendIndex = index;
    if (index >= 0) {
        fActiveCurveTitle = fRows.value(index);
        fActiveCurveNo = LookForActiveCurveNo(fActiveCurveTitle);
        DrawArrow();
    } else {
        fActiveCurveTitle.clear();
        fActiveCurveNo = -1;
        // The arrow is 12 pixels wide, so an x of -20 puts it wholly beyond the left edge without
        // touching its visible flag, which SetLegendVisible controls.
        fChart->FArrow->move(-20, fChart->FArrow->y());
    }
}

// The first series whose name or object name equals the title decides, and the search stops there.
// Its index is returned if the name matched and the object name is different; a legend row that
// shows an object name therefore gives -1.
int tKelClickLegend::LookForActiveCurveNo(const QString& title) const
{
    if (title.isEmpty())
        return -1;
    const QList<QAbstractSeries*> all = fChart->Series();
    for (int i = 0; i < all.size(); ++i) {
        const QAbstractSeries* s = all.at(i);
        if (s->name() == title || s->objectName() == title)
            return (s->name() == title && s->objectName() != title) ? i : -1;
    }
    return -1;
}

// Returns true when the series has a legend row, which is what DrawArrow needs to know. -1 clears
// the selection, while other numbers outside the series list leave everything as it was.
bool tKelClickLegend::SetActiveCurveNo(int n)
{
    if (n == -1) {
        SetSelectedLegendIndex(-1);
        return false;
    }
    const QList<QAbstractSeries*> all = fChart->Series();
    if (n < 0 || n >= all.size())
        return false;
    const QString title = all.at(n)->name();
    for (int row = 0; row < fRows.size(); ++row) {
        if (fRows.at(row).compare(title, Qt::CaseInsensitive) == 0) {
            SetSelectedLegendIndex(row);
            return true;
        }
    }
    // No row bears this title, for instance before the first paint has recorded any. The curve
    // still becomes active, with the arrow parked; a later DrawArrow looks for the row again.
    fActiveCurveNo = n;
    fActiveCurveTitle = title;
    fChart->FArrow->move(-20, fChart->FArrow->y());
    return false;
}

void tKelClickLegend::SetActiveCurveTitle(const QString& title)
{
    // An unknown title arrives as -1 and so clears the selection. The callback runs in either
    // case.
    SetActiveCurveNo(LookForActiveCurveNo(title));
    if (fActiveCurveChanged)
        fActiveCurveChanged(fChart);
}

// Paints nothing itself; it moves the tool button. The row is looked up anew through
// SetActiveCurveNo because the recorded rows may have changed order or text since the last call.
void tKelClickLegend::DrawArrow()
{
    if (fActiveCurveNo < 0 || !SetActiveCurveNo(fActiveCurveNo))
        return;
    QToolButton* arrow = fChart->FArrow;
    arrow->move(fx1 - arrow->width(), fy1 - 1 + fSelectedLegendIndex * RowHeight());
}

// ---------------------------------------------------------------------------
// Chart

TKelChart::TKelChart(QWidget* parent) : QChartView(parent), FLegend(this)
{
    // Without a frame, mouse positions in the viewport and the position of the arrow button, a
    // child of the view, share one origin.
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing);
    // NA marks that there is no value under the ruler; readers have to test for it before using
    // either number.
    FRulerXValue = NA;
    FRulerYValue = NA;

    QChart* c = chart();
    c->legend()->setVisible(false);
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(true);
    // The right margin is the room in which DrawLegend paints; Qt's own legend is hidden above.
    c->setMargins(QMargins(1, 1, kLegendWidth, 1));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    c->setTitleFont(f);
    // Category axes let LabelAxis write its own text at chosen values. The chart owns the axes
    // once addAxis has taken them.
    FBottom = new QCategoryAxis;
    FLeft = new QCategoryAxis;
    FRight = new QCategoryAxis;
    for (QCategoryAxis* a : {FBottom, FLeft, FRight}) {
        a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        a->setLabelsFont(f);
        a->setTitleFont(f);
        QPen grid(QColor(0xC0, 0xC0, 0xC0));
        grid.setStyle(Qt::DotLine);
        a->setGridLinePen(grid);
        a->setProperty("ValueFormat", QStringLiteral("#,##0.0##"));
    }
    c->addAxis(FBottom, Qt::AlignBottom);
    c->addAxis(FLeft, Qt::AlignLeft);
    c->addAxis(FRight, Qt::AlignRight);
    FRight->setVisible(false);
    // A hidden scale fixed at 0 to 1, used by AddTopSeries; SetAxisValues does not change it.
    FTop = new QValueAxis;
    FTop->setRange(0, 1);
    c->addAxis(FTop, Qt::AlignTop);
    FTop->setVisible(false);

    FRuler = new QGraphicsLineItem;
    FRuler->setPen(QPen(MenuHighlight(), 1));
    // Above the series. The zoom band gets 1001 and so is drawn over the ruler. The scene owns
    // these items once they are added.
    FRuler->setZValue(1000);
    scene()->addItem(FRuler);
    HideRuler();

    FZoomBand = new QGraphicsRectItem;
    FZoomBand->setPen(QPen(Qt::black, 1, Qt::DashLine));
    FZoomBand->setBrush(Qt::NoBrush);
    FZoomBand->setZValue(1001);
    FZoomBand->setVisible(false);
    scene()->addItem(FZoomBand);

    FHighlight = new QGraphicsRectItem;
    FHighlight->setPen(QPen(MenuHighlight(), 1));
    FHighlight->setBrush(Qt::NoBrush);
    FHighlight->setZValue(1000);
    FHighlight->setVisible(false);
    scene()->addItem(FHighlight);

    FArrow = new QToolButton(this);
    FArrow->setAutoRaise(true);
    FArrow->setGeometry(-20, 0, 12, 12);
    FArrow->setToolTip(Translate("Gewaehlte Kurve"));
    if (TDataModuleImages* images = DataModuleImages()) {
        // The bitmap's bottom-left colour is its transparent key.
        const QImage marker = images->Bitmap(QStringLiteral("Marker"));
        if (!marker.isNull()) {
            QPixmap glyph = QPixmap::fromImage(marker);
            glyph.setMask(QBitmap::fromImage(marker.createMaskFromColor(marker.pixel(0, marker.height() - 1))));
            FArrow->setIcon(QIcon(glyph));
        }
    }
    FArrow->setIconSize(QSize(12, 12));
    FArrow->setEnabled(true);

    FLegendPaintColor = FLegend.fLegendColor;
    FLegend.fActiveCurveChanged = [this](TKelChart*) { DoActiveCurveChanged(); };
    FLegend.SetSelectedLegendIndex(-1);

    SetAutoColor(true);
    // Gives the pointer a second to return. On timeout the highlight is cleared, which runs the
    // leave handling; entering a series before that stops the timer.
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setInterval(1000);
    connect(&FTimer, &QTimer::timeout, this, [this] { SetHighlightedSeries(nullptr); });
}

TKelChart::~TKelChart() = default;

void TKelChart::SetAutoColor(bool v)
{
    // Switching this off leaves the last background colour in place.
    FAutoColor = v;
    // Without the program style (before its start) the chart stays white.
    if (v && MxStyle())
        chart()->setBackgroundBrush(GetMxColor(8));
}

void TKelChart::SetOriginalCursor(Qt::CursorShape c)
{
    FOriginalCursor = c;
    viewport()->setCursor(c);
    FRuler->setCursor(c);
    // Remembers the last cursor other than the arrow, so DoMouseMove can show an arrow over the
    // legend and bring the former cursor back over the plot.
    if (c != Qt::ArrowCursor)
        FStoreOriginalCursor = c;
}

void TKelChart::Loaded()
{
    // Applies both settings again, so that series added and a program style started since they
    // were set are taken into account.
    if (FActiveSeriesStyle)
        SetActiveSeriesStyle(true);
    if (FAutoColor)
        SetAutoColor(true);
}

QList<QAbstractSeries*> TKelChart::Series() const
{
    return chart()->series();
}

int TKelChart::SeriesCount() const
{
    return static_cast<int>(chart()->series().size());
}

bool TKelChart::IsStairs(QAbstractSeries* s)
{
    return s && s->property("Stairs").toBool();
}

// The points as data, not as drawn: for stairs these are the step points without the added
// corners, for an area its upper edge. Other kinds of series give an empty list and so count
// neither for axis ranges nor for ruler values.
QList<QPointF> TKelChart::SeriesPoints(QAbstractSeries* s)
{
    if (!s)
        return {};
    const QVariant logical = s->property("LogicalPoints");
    if (logical.isValid())
        return logical.value<QList<QPointF>>();
    if (auto* xy = qobject_cast<QXYSeries*>(s))
        return xy->points();
    if (auto* area = qobject_cast<QAreaSeries*>(s))
        return area->upperSeries() ? area->upperSeries()->points() : QList<QPointF>{};
    return {};
}

QLineSeries* TKelChart::AddLine(const QString& title, const QList<QPointF>& pts, bool stairs, bool rightAxis)
{
    auto* s = new QLineSeries;
    s->setName(title);
    if (stairs) {
        // Drawn with a corner before every step; read at the step points.
        QList<QPointF> drawn;
        // Points (0,1) and (2,3) are drawn as (0,1), (2,1), (2,3): the old height is held up to
        // the next x.
        for (int i = 0; i < pts.size(); ++i) {
            if (i > 0)
                drawn.append(QPointF(pts.at(i).x(), pts.at(i - 1).y()));
            drawn.append(pts.at(i));
        }
        s->replace(drawn);
        s->setProperty("Stairs", true);
        s->setProperty("LogicalPoints", QVariant::fromValue(pts));
    } else {
        s->replace(pts);
    }
    // Comes last, because AddSeries may compute the axis ranges from the points at once.
    AddSeries(s, rightAxis);
    return s;
}

void TKelChart::AddSeries(QAbstractSeries* s, bool rightAxis)
{
    // The series has to belong to the chart before axes can be attached, and the chart owns it
    // from here on.
    chart()->addSeries(s);
    s->attachAxis(ShownBottomAxis());
    s->attachAxis(rightAxis ? FRight : ShownLeftAxis());
    s->setProperty("RightAxis", rightAxis);
    if (rightAxis)
        FRight->setVisible(true);
    HookSeries(s);
    // Computing the ranges scans the points of the series again, so a batch saves doing that after
    // each addition.
    if (FSeriesBatch > 0) {
        FBatchAdded = true;
        FBatchRightAxis = FBatchRightAxis || rightAxis;
        return;
    }
    SetAxisValues(FBottom, true);
    SetAxisValues(FLeft, true);
    if (rightAxis)
        SetAxisValues(FRight, true);
}

// Batches can nest; the outermost one resets the right-axis flag, and inner ones just raise the
// count.
void TKelChart::BeginSeriesBatch()
{
    if (FSeriesBatch++ == 0)
        FBatchRightAxis = false;
}

void TKelChart::EndSeriesBatch()
{
    // An End without a Begin is ignored, and an inner End merely lowers the count.
    if (FSeriesBatch == 0 || --FSeriesBatch > 0)
        return;
    // Only a batch that added series sets the axes, as a chart without new series keeps them.
    if (!FBatchAdded)
        return;
    FBatchAdded = false;
    SetAxisValues(FBottom, true);
    SetAxisValues(FLeft, true);
    if (FBatchRightAxis)
        SetAxisValues(FRight, true);
}

// The x values are read on the hidden 0 to 1 scale, the y values on the left axis. Unlike
// AddSeries this leaves the axis ranges as they are.
void TKelChart::AddTopSeries(QAbstractSeries* s)
{
    chart()->addSeries(s);
    s->attachAxis(FTop);
    s->attachAxis(ShownLeftAxis());
    HookSeries(s);
}

void TKelChart::SetPointLabels(QAbstractSeries* s, const QStringList& labels)
{
    if (s) s->setProperty("PointLabels", labels);
}

QList<QAbstractSeries*> TKelChart::LegendSeries() const
{
    QList<QAbstractSeries*> shown;
    // A series without the InLegend property is shown; it takes an explicit false to hide it.
    // Width, height and drawing of the legend use this same list, so they agree on the rows.
    for (QAbstractSeries* s : Series())
        if (const QVariant v = s->property("InLegend"); !v.isValid() || v.toBool()) shown.append(s);
    return shown;
}

// Goes from viewport to scene to chart and then to axis values. The series selects which axes are
// used; the y of 0 is a filler, since the result takes x alone. XValueToScreen runs the same path
// backwards and ends on a whole pixel.
Extended TKelChart::XScreenToValue(int x, QAbstractSeries* s) const
{
    const QPointF scene = mapToScene(QPoint(x, 0));
    return chart()->mapToValue(chart()->mapFromScene(scene), s).x();
}

int TKelChart::XValueToScreen(Extended x, QAbstractSeries* s) const
{
    const QPointF at = chart()->mapToPosition(QPointF(double(x), 0), s);
    return mapFromScene(chart()->mapToScene(at)).x();
}

void TKelChart::SetLinePen(QAbstractSeries* s, const QColor& colour, int width, bool dotted)
{
    auto* xy = qobject_cast<QXYSeries*>(s);
    if (!xy) return;
    QPen pen(colour, width);
    pen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    xy->setPen(pen);
}

void TKelChart::HookSeries(QAbstractSeries* s)
{
    // Drops earlier connections from this series to the chart, so calling this again does not make
    // one hover count twice. With the active style off, the method ends as a plain unhooking.
    disconnect(s, nullptr, this, nullptr);
    if (!FActiveSeriesStyle)
        return;
    // The captured series pointer cannot outlive its object in these slots, since the connections
    // go away with the series that sends the signals.
    auto hover = [this, s](bool state) {
        if (state)
            DoOnSeriesMouseEnter(s);
        else
            SetTimerForMouseLeave();
    };
    auto click = [this, s] { DoOnSeriesClick(s); };
    if (auto* xy = qobject_cast<QXYSeries*>(s)) {
        connect(xy, &QXYSeries::hovered, this, [hover](const QPointF&, bool st) { hover(st); });
        connect(xy, &QXYSeries::clicked, this, [click](const QPointF&) { click(); });
    } else if (auto* area = qobject_cast<QAreaSeries*>(s)) {
        connect(area, &QAreaSeries::hovered, this, [hover](const QPointF&, bool st) { hover(st); });
        connect(area, &QAreaSeries::clicked, this, [click](const QPointF&) { click(); });
    }
}

void TKelChart::SetActiveSeriesStyle(bool v)
{
    FActiveSeriesStyle = v;
    for (QAbstractSeries* s : Series())
        HookSeries(s);
}

QString TKelChart::ValueFormat(QAbstractAxis* axis)
{
    return axis ? axis->property("ValueFormat").toString() : QString();
}

// Finds the range from the data, or from the Minimum and Maximum properties of an axis marked
// Fixed, then sets increment, number picture and labels. With setIncrement false the earlier
// increment stays.
void TKelChart::SetAxisValues(QCategoryAxis* axis, bool setIncrement)
{
    Extended min = 0, max = 0;
    if (axis->property("Fixed").toBool()) {
        min = axis->property("Minimum").toDouble();
        max = axis->property("Maximum").toDouble();
    } else {
        bool any = false;
        const bool horizontal = axis == FBottom;
        // While a different left axis is shown, the series are attached to that one, so FLeft
        // itself would match none of them.
        QAbstractAxis* shown = axis == FLeft ? ShownLeftAxis() : axis;
        for (QAbstractSeries* s : Series()) {
            if (!horizontal && s->attachedAxes().indexOf(shown) < 0)
                continue;
            for (const QPointF& p : SeriesPoints(s)) {
                const Extended v = horizontal ? p.x() : p.y();
                if (!any) {
                    // The first point sets both ends; starting from 0 would pull the range of data
                    // between 50 and 60 down to 0.
                    min = max = v;
                    any = true;
                }
                min = std::min(min, v);
                max = std::max(max, v);
            }
        }
    }
    // A fortieth of the range. For 0 to 100 that is 2.5, so the increment becomes 5, a twentieth
    // of the range; LabelAxis may still widen it.
    const Extended step = (max - min) / 40;
    if (setIncrement)
        axis->setProperty("Increment", static_cast<double>(RoundSignificant(2 * step, 1)));
    if (min < max)
        axis->setProperty("ValueFormat", AxisValueFormat(min, max));
    if (!(min < max)) {
        // Flat or missing data still needs an axis with some width: values all equal to 5 give 5
        // to 6, no points give 0 to 1. The number picture is kept from before.
        max = min + 1;
    }
    // New data or a new range: what was zoomed before does not apply to it.
    FZoomed = false;
    LabelAxis(axis, min, max);
    if (axis == FBottom && FBottomLog)
        SetLogRange(FBottom, FBottomLog);
    if (axis == FLeft && FLeftLog)
        SetLogRange(FLeft, FLeftLog);
}

void TKelChart::LabelAxis(QCategoryAxis* axis, Extended min, Extended max)
{
    // The caller guarantees min < max; with an empty range the increment below could become 0 and
    // the tick loops would have nothing to advance by.
    axis->setRange(static_cast<double>(min), static_cast<double>(max));
    // The labels as the picture writes them, on the tick values.
    for (const QString& l : axis->categoriesLabels())
        axis->remove(l);
    Extended inc = axis->property("Increment").toDouble();
    // Catches a missing property, which reads as 0, as well as NaN. A range of 0 to 1 then takes 1
    // / 5 = 0.2.
    if (!(inc > 0))
        inc = RoundSignificant((max - min) / 5, 1);
    // Limits the axis to about eleven labels: for 0 to 100 an increment of 5 would give 20
    // intervals, so it is doubled to 10.
    while ((max - min) / inc > 10)
        inc *= 2;
    const QString picture = ValueFormat(axis);
    // The first multiple of the increment that is not below min: min = 3 with inc = 2 gives 4. The
    // small tolerance keeps a min that is itself a multiple but came out slightly high through
    // rounding; the one in the loop does the same for the last tick at max.
    const Extended first = std::ceil(min / inc - 1e-9) * inc;
    for (Extended v = first; v <= max + inc * 1e-6; v += inc) {
        // Repeated addition can leave a tiny remainder where 0 is meant, which would print as a
        // stray small number or a negative zero.
        const Extended shown = std::fabs(v) < inc * 1e-9 ? 0 : v;
        const QString label = AxisLabel(shown, picture);
        // Category labels have to be unique, so when two ticks round to the same text the first
        // one stays.
        if (!axis->categoriesLabels().contains(label))
            axis->append(label, static_cast<double>(shown));
    }
    axis->setStartValue(static_cast<double>(min));
}

QRect TKelChart::PlotRect() const
{
    const QRectF p = chart()->mapRectToScene(chart()->plotArea());
    return mapFromScene(p).boundingRect();
}

void TKelChart::HideRuler()
{
    // The ruler is put aside by its position, since DoMouseMove switches its visible flag for
    // other reasons. The negative FRulerLeft also keeps mousePressEvent from taking a click as one
    // on the ruler.
    FRulerLeft = -10;
    FRuler->setLine(-10, 0, -10, 0);
}

// Takes a pixel column; the left edge of the plot counts as inside, the right edge does not. A
// false result also clears FValidRulerPosition, which makes CalcYValue answer NA.
bool TKelChart::PositionRulerByCoord(int x)
{
    const QRectF plot = chart()->plotArea();
    if (FRulerVisible && x >= plot.left() && x < plot.right()) {
        FRulerLeft = x;
        FRuler->setLine(x, plot.top(), x, plot.top() + std::fabs(plot.bottom() - plot.top()));
        FValidRulerPosition = true;
        return true;
    }
    HideRuler();
    FValidRulerPosition = false;
    return false;
}

bool TKelChart::PositionRuler(Extended xValue)
{
    if (SeriesCount() == 0)
        throw EKelExtCtrls(QStringLiteral("Unable to position ruler. KelChart ") + objectName() +
                           QStringLiteral(" has no series."));
    const QPointF p = chart()->mapToPosition(QPointF(static_cast<double>(xValue), 0), Series().at(0));
    const bool result = PositionRulerByCoord(static_cast<int>(std::lround(p.x())));
    // Kept even if the value lies outside the plot, so DoAfterDraw can place the ruler once the
    // range or the size has changed.
    FRulerPosition = xValue;
    return result;
}

void TKelChart::SetRulerVisible(bool v)
{
    if (v == FRulerVisible)
        return;
    // Set before PositionRuler is called, because PositionRulerByCoord hides the ruler as long as
    // this flag is false.
    FRulerVisible = v;
    if (v) {
        if (FRulerPosition > 0 && SeriesCount() > 0)
            PositionRuler(FRulerPosition);
    } else {
        HideRuler();
    }
}

void TKelChart::SetRulerPosition(Extended v)
{
    if (v != FRulerPosition && SeriesCount() > 0)
        PositionRuler(v);
}

// Leaves the curve's y at x in FRulerYValue, or NA if there is none. The ruler must have been
// positioned first, and the points are expected to run in one x direction, rising or falling.
void TKelChart::CalcYValue(int curveNo, Extended x)
{
    FRulerYValue = NA;
    if (curveNo < 0 || curveNo >= SeriesCount() || !FValidRulerPosition)
        return;
    const QList<QPointF> pts = SeriesPoints(Series().at(curveNo));
    const int count = static_cast<int>(pts.size());
    if (count == 0)
        return;
    const bool descending = pts.last().x() < pts.first().x();
    int i = 0;
    // Stops at the first point at or beyond x, seen in the direction in which the points run.
    while (i < count && ((!descending && x > pts.at(i).x()) || (descending && x < pts.at(i).x())))
        ++i;
    Extended lo = pts.first().x(), hi = lo;
    for (const QPointF& p : pts) {
        lo = std::min<Extended>(lo, p.x());
        hi = std::max<Extended>(hi, p.x());
    }
    if (i == count || x < lo || x > hi)
        return;
    // x sits on the first point, which has no predecessor to interpolate from.
    if (i == 0) {
        FRulerYValue = pts.at(0).y();
        return;
    }
    // The loop went past point i - 1 but stopped at i, so their x values differ and the division
    // below is defined. For (0,0) and (10,20) at x = 4 it gives 20 + (0 - 20) * (4 - 10) / (0 -
    // 10) = 8; without interpolation the result is the earlier y, 0.
    const Extended xi = pts.at(i).x(), yi = pts.at(i).y();
    const Extended xp = pts.at(i - 1).x(), yp = pts.at(i - 1).y();
    if (FInterpolation)
        FRulerYValue = yi + (yp - yi) * (x - xi) / (xp - xi);
    else
        FRulerYValue = x >= xi ? yi : yp;
}

// Decides where the active curve is kept: in FLegend when this is true, otherwise in
// FActiveCurveNo. The getter and the setter both ask here, so they have to keep using the same
// test.
bool TKelChart::UseActiveLegend() const
{
    return FActiveLegend && SeriesCount() > 1;
}

void TKelChart::SetActiveLegend(bool v)
{
    if (v == FActiveLegend)
        return;
    FActiveLegend = v;
    if (!v)
        FLegend.SetSelectedLegendIndex(-1);
    viewport()->update();
}

void TKelChart::SetLegendVisible(bool v)
{
    FLegend.fLegendVisible = v;
    FArrow->setVisible(v);
    chart()->setMargins(QMargins(1, 1, v ? kLegendWidth : 1, 1));
    viewport()->update();
}

void TKelChart::SetLegendColor(const QColor& value)
{
    // The classic look keeps every legend in the button face, whatever the window asked for.
    const QColor c = MxStyle()->WantDevavu6Style() ? QApplication::palette().color(QPalette::Button) : value;
    // Two colours on purpose: the paint colour changes while a row is highlighted, and this one is
    // what HighLight returns to afterwards.
    FLegend.fLegendColor = c;
    FLegendPaintColor = c;
    viewport()->update();
}

int TKelChart::ActiveCurveNo() const
{
    return UseActiveLegend() ? FLegend.fActiveCurveNo : FActiveCurveNo;
}

void TKelChart::SetActiveCurveNo(int n)
{
    // Numbers that are too large are ignored; -1 passes and means no active curve.
    if (n >= SeriesCount())
        return;
    if (UseActiveLegend())
        FLegend.SetActiveCurveNo(n);
    else
        FActiveCurveNo = n;
}

int TKelChart::HighlightedCurveNo() const
{
    return UseActiveLegend() ? FLegend.fHighlightedCurveNo : -1;
}

int TKelChart::GetIndexOfSeries(const QString& title) const
{
    return UseActiveLegend() ? FLegend.LookForActiveCurveNo(title) : -1;
}

void TKelChart::SetLegendCaptionVisible(bool v)
{
    if (v == FLegendCaptionVisible)
        return;
    FLegendCaptionVisible = v;
    if (!LegendCaptionText().isEmpty())
        viewport()->update();
}

void TKelChart::SetLegendCaptionText(const QString& s)
{
    if (s == LegendCaptionText())
        return;
    FLegendCaption = s.isEmpty() ? QStringList() : s.split(QLatin1Char('\n'));
    if (FLegendCaptionVisible)
        viewport()->update();
}

void TKelChart::SetAutoTitles(bool v)
{
    if (v == FAutoTitles)
        return;
    FAutoTitles = v;
    if (v)
        BuildAxisTitles();
}

void TKelChart::BuildAxisTitles()
{
    // A direct call also switches the automatic titles on. Visible line series are listed, each on
    // the side it was added to.
    FAutoTitles = true;
    QStringList left, right;
    for (QAbstractSeries* s : Series()) {
        if (!s->isVisible() || !IsLineSeries(s))
            continue;
        (s->property("RightAxis").toBool() ? right : left).append(s->name());
    }
    FLeft->setTitleText(left.join(QStringLiteral(", ")));
    FRight->setTitleText(right.join(QStringLiteral(", ")));
}

void TKelChart::DoOnSeriesMouseEnter(QAbstractSeries* s)
{
    if (!s)
        return;
    // Stopped even for the series already highlighted, as the pointer may have come back while its
    // leave was still pending.
    FTimer.stop();
    if (s == FHighlightedSeries)
        return;
    // Runs the leave handling of the previous series, so its pen is thin again before this one is
    // widened.
    SetHighlightedSeries(s);
    if (OnSeriesMouseEnter)
        OnSeriesMouseEnter(s);
    if (auto* line = qobject_cast<QLineSeries*>(s)) {
        QPen p = line->pen();
        // Undone by the matching -2 in DoOnSeriesMouseLeave. The early return for an already
        // highlighted series keeps the line from growing with repeated enter events.
        p.setWidthF(p.widthF() + 2);
        line->setPen(p);
    }
}

void TKelChart::DoOnSeriesMouseLeave(QAbstractSeries* s)
{
    if (OnSeriesMouseLeave)
        OnSeriesMouseLeave(s);
    if (auto* line = qobject_cast<QLineSeries*>(s)) {
        QPen p = line->pen();
        p.setWidthF(std::max<qreal>(p.widthF() - 2, 0));
        line->setPen(p);
    }
}

void TKelChart::SetHighlightedSeries(QAbstractSeries* s)
{
    // Passing null therefore means leaving: the old series gets its leave handling and nothing
    // takes its place.
    if (FHighlightedSeries)
        DoOnSeriesMouseLeave(FHighlightedSeries);
    FHighlightedSeries = s;
    if (IsLineSeries(s)) {
        DoShowSeriesHint(s);
    } else if (!FHintSeries) {
        setToolTip(QString());
    }
    if (!s)
        FTimer.stop();
}

void TKelChart::DoShowSeriesHint(QAbstractSeries* s)
{
    QString hint = s->name();
    if (OnBeforeShowSeriesHint)
        OnBeforeShowSeriesHint(this, hint, s);
    setToolTip(hint);
    // Shown once for a series; DoMouseMove resets FHintSeries when the pointer is off the curves,
    // after which the hint can appear again.
    if (s != FHintSeries && isVisible())
        QToolTip::showText(mapToGlobal(FMousePoint), hint, this);
    FHintSeries = s;
}

void TKelChart::DoOnSeriesClick(QAbstractSeries* s)
{
    // A handler replaces the default reaction, which is to make the clicked series the active
    // curve.
    if (OnSeriesClick)
        OnSeriesClick(s);
    else if (FActiveLegend && s)
        FLegend.SetActiveCurveTitle(s->name());
}

void TKelChart::DoActiveCurveChanged()
{
    // The ruler has not moved, but its y value belongs to the former curve and is read again from
    // the new one.
    CalcYValue(ActiveCurveNo(), FRulerXValue);
    if (OnActiveCurveChanged)
        OnActiveCurveChanged(this);
}

int TKelChart::LegendWidth()
{
    // Must stay the same font as in DrawLegend, or the measured width would not fit the text
    // drawn.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    const QFontMetrics metrics(f);
    int width = kLegendWidth;
    const QList<QAbstractSeries*> all = LegendSeries();
    for (int index = 0; index < static_cast<int>(all.size()); ++index) {
        // The index counts rows from the top, as in DrawLegend, so the text handler gets the same
        // row number in both places.
        QAbstractSeries* s = all.at(FLegendInverted ? static_cast<int>(all.size()) - 1 - index : index);
        QString text = s->name().isEmpty() ? s->objectName() : s->name();
        if (OnGetLegendText)
            OnGetLegendText(this, index, text);
        // The sample and the frame take 53 pixels of the legend's width beside the text.
        width = std::max(width, metrics.horizontalAdvance(text) + 56);
    }
    return width;
}

void TKelChart::FitLegendWidth()
{
    if (!FLegend.fLegendVisible)
        return;
    const int width = LegendWidth();
    QMargins m = chart()->margins();
    // This runs from paintEvent, and new margins cause another paint; without this test the chart
    // would keep repainting itself.
    if (m.right() == width)
        return;
    m.setRight(width);
    chart()->setMargins(m);
}

QRect TKelChart::LegendRect() const
{
    const QRectF plot = chart()->plotArea();
    // A margin of 156 gives a box 136 wide that starts 140 pixels from the chart's right edge and
    // leaves 4 free. Of those 136 pixels, DrawLegend has 103 for the text.
    const int legendWidth = std::max(kLegendWidth, chart()->margins().right());
    const int left = static_cast<int>(chart()->size().width()) - legendWidth + 16;
    const int rows = static_cast<int>(LegendSeries().size());
    // Room above for the caption lines, which end right above the legend.
    const int caption =
        FLegendCaptionVisible ? static_cast<int>(FLegendCaption.size()) * (kCaptionFontHeight + 3) + 2 : 0;
    // The extra 4 pixels of height are 2 above and 2 below the rows; DrawLegend starts its first
    // row 2 pixels down.
    return QRect(left, static_cast<int>(plot.top()) + caption, legendWidth - 20, rows * kLegendRowHeight + 4);
}

void TKelChart::DoMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    // Takes the focus only inside the active window, so hovering does not pull it over from
    // another window.
    if (!FRulerFixed && window()->isActiveWindow() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint pt(x, y);
    const bool stored = FStoreOriginalCursor != Qt::ArrowCursor;
    // The order of the cases matters: the legend goes before a highlighted series, and that before
    // the plain plot area. A running leave timer means the pointer is already off the series, so
    // the second case is skipped.
    if (FLegend.fLegendVisible && LegendRect().contains(pt)) {
        FMousePoint = pt;
        SetOriginalCursor(Qt::ArrowCursor);
        FRuler->setVisible(true);
    } else if (FHighlightedSeries && !FTimer.isActive()) {
        FMousePoint = pt;
        SetOriginalCursor(Qt::ArrowCursor);
        // The ruler disappears in just one situation: over a highlighted line, with the active
        // series style on and the ruler not fixed.
        FRuler->setVisible(FRulerFixed || !FActiveSeriesStyle || !IsLineSeries(FHighlightedSeries));
        if (stored && (qobject_cast<QAreaSeries*>(FHighlightedSeries.data()) || qobject_cast<QScatterSeries*>(FHighlightedSeries.data())))
            SetOriginalCursor(FStoreOriginalCursor);
    } else if (chart()->plotArea().contains(QPointF(pt))) {
        // Off the curve, so the next entry into the same series may show its hint again.
        FHintSeries = nullptr;
        if (stored)
            SetOriginalCursor(FStoreOriginalCursor);
        FRuler->setVisible(true);
    } else {
        FHintSeries = nullptr;
        SetOriginalCursor(Qt::ArrowCursor);
        FRuler->setVisible(true);
    }
    if (UseActiveLegend() && FLegend.fLegendVisible)
        FLegend.HighLight(x, y);
    const int c = ActiveCurveNo();
    const bool skip = window()->isVisible() && !window()->isActiveWindow();
    if (!skip && !FRulerFixed && FAutoRuler) {
        const QList<QPointF> pts = c > -1 && c < SeriesCount() ? SeriesPoints(Series().at(c)) : QList<QPointF>{};
        if (!pts.isEmpty()) {
            QAbstractSeries* s = Series().at(c);
            // Just the x is used; the top of the plot serves as a y that is sure to lie on its
            // edge.
            const Extended xv = chart()->mapToValue(QPointF(x, chart()->plotArea().top()), s).x();
            PositionRuler(xv);
            if (FValidRulerPosition) {
                FRulerXValue = xv;
                // On stairs the reported x is the start of the step under the pointer: with steps
                // at 0, 10 and 20, a pointer at 14 reports 10. The ruler line itself stays at 14,
                // and the y is read there as well.
                if (IsStairs(s)) {
                    int i = static_cast<int>(pts.size()) - 1;
                    while (i > 0 && FRulerXValue < pts.at(i).x())
                        --i;
                    FRulerXValue = pts.at(i).x();
                }
                CalcYValue(c, xv);
            } else {
                FRulerXValue = NA;
                FRulerYValue = NA;
            }
        } else {
            // Without an active curve the line still follows the pointer, but there is no value to
            // report.
            PositionRulerByCoord(x);
            FRulerXValue = NA;
            FRulerYValue = NA;
        }
    }
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TKelChart::mouseMoveEvent(QMouseEvent* e)
{
    // During a drag the base class, the hover handling and the ruler see none of the moves. The
    // right button pans by the distance since the last move; the left one spans the band from the
    // fixed starting point.
    if (FDragButton != Qt::NoButton) {
        const QPoint p = e->position().toPoint();
        if (FDragButton == Qt::RightButton) {
            Pan(p.x() - FDragLast.x(), p.y() - FDragLast.y());
        } else if (FZoomBand) {
            // Normalised so that dragging up or to the left also gives a rectangle of positive
            // size.
            FZoomBand->setRect(QRectF(QPointF(FDragStart), QPointF(p)).normalized());
            FZoomBand->setVisible(true);
        }
        FDragLast = p;
        return;
    }
    QChartView::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    DoMouseMove(e->modifiers(), p.x(), p.y());
}

void TKelChart::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, e);
    // Zooming claims both buttons, but just inside the plot area, so clicks on the legend in the
    // margin still reach the tests below.
    if (FAllowZoom && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) &&
        chart()->plotArea().contains(QPointF(p))) {
        FDragButton = e->button();
        FDragStart = FDragLast = p;
        return;
    }
    // Relies on the frame that HighLight placed on an earlier move: the row clicked is the one
    // highlighted then.
    if (e->button() == Qt::LeftButton && FHighlight->isVisible() &&
        FHighlight->rect().contains(QPointF(p))) {
        FLegend.LegendClick();
        return;
    }
    // The ruler lies above the series and would take the click meant for the curve beneath it, so
    // a press within one pixel of it counts as one on the highlighted series.
    if (e->button() == Qt::LeftButton && FRulerLeft >= 0 && std::abs(p.x() - FRulerLeft) <= 1 && FActiveLegend &&
        FHighlightedSeries) {
        FLegend.SetActiveCurveTitle(FHighlightedSeries->name());
        return;
    }
    QChartView::mousePressEvent(e);
}

void TKelChart::focusOutEvent(QFocusEvent* e)
{
    // A y of 0 lies above the first row as long as the legend does not start above the chart, so
    // this clears the highlighted row.
    FLegend.HighLight(0, 0);
    if (OnExit)
        OnExit(this);
    QChartView::focusOutEvent(e);
}

void TKelChart::paintEvent(QPaintEvent* e)
{
    if (OnPaint)
        OnPaint(this);
    // Done before the base paints, so that the plot and the legend of this paint share one width.
    FitLegendWidth();
    QChartView::paintEvent(e);
}

void TKelChart::resizeEvent(QResizeEvent* e)
{
    QChartView::resizeEvent(e);
}

void TKelChart::DrawLegend(QPainter* painter)
{
    if (!FLegend.fLegendVisible)
        return;
    QRect r = LegendRect();
    if (OnGetLegendRect)
        OnGetLegendRect(this, r);
    // Rows are recorded just when they can be clicked. The order Clear, then AddText and AddEntry
    // for each row, has to be kept, as AddEntry counts the texts already added.
    const bool record = UseActiveLegend();
    if (record)
        FLegend.Clear(r.left(), r.right() + 1);
    painter->fillRect(r, FLegendPaintColor);
    painter->setPen(QColor(0xA0, 0xA0, 0xA0));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    painter->setFont(f);
    const QList<QAbstractSeries*> all = LegendSeries();
    const int items = static_cast<int>(all.size());
    for (int index = 0; index < items; ++index) {
        // index is the position from the top, row the place in the series list. Inverted with
        // three series, the top position shows series 2.
        const int row = FLegendInverted ? items - 1 - index : index;
        QAbstractSeries* s = all.at(row);
        QString text = s->name().isEmpty() ? s->objectName() : s->name();
        if (OnGetLegendText)
            OnGetLegendText(this, index, text);
        // Taken after the handler, so the recorded rows hold the text the user sees.
        if (record)
            FLegend.AddText(text);
        int x = r.left() + 2;
        int y = r.top() + 2 + index * kLegendRowHeight;
        if (record) {
            FLegend.AddEntry(x, y, index);
            const bool last = FLegendInverted ? index == 0 : index == items - 1;
            if (last && ActiveCurveNo() > -1)
                FLegend.DrawArrow();
        }
        // Comes after the row was recorded: moving x or y here shifts what is drawn, while the
        // clickable rows keep their regular spacing.
        if (OnGetLegendPos)
            OnGetLegendPos(this, index, x, y);
        QColor colour = Qt::black;
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            colour = xy->color();
        else if (auto* area = qobject_cast<QAreaSeries*>(s))
            colour = area->color();
        if (auto* points = qobject_cast<QScatterSeries*>(s)) {
            // A point series shows its point, bordered as on the chart: a white point stays seen on the white
            // legend.
            const QPointF centre(x + 13.5, y + kLegendRowHeight / 2.0);
            // Makes the marker 9 pixels wide, centred on x + 13.5, the middle of the line sample
            // that other series draw from x + 2 to x + 25.
            const qreal half = 4.5;
            painter->setPen(QPen(points->borderColor(), 1));
            painter->setBrush(colour);
            if (points->markerShape() == QScatterSeries::MarkerShapeCircle)
                painter->drawEllipse(centre, half, half);
            else if (points->markerShape() == QScatterSeries::MarkerShapeRotatedRectangle)
                painter->drawPolygon(QPolygonF({centre + QPointF(0, -half), centre + QPointF(half, 0),
                                                centre + QPointF(0, half), centre + QPointF(-half, 0)}));
            else
                painter->drawRect(QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half)));
            painter->setBrush(Qt::NoBrush);
        } else {
            painter->setPen(QPen(colour, 2));
            painter->drawLine(x + 2, y + kLegendRowHeight / 2, x + 25, y + kLegendRowHeight / 2);
        }
        painter->setPen(Qt::black);
        painter->drawText(QRect(x + 30, y, r.right() - x - 30, kLegendRowHeight), Qt::AlignVCenter, text);
    }
}

void TKelChart::DoAfterDraw(QPainter* painter)
{
    if (FLegendCaptionVisible && !LegendCaptionText().isEmpty() && LegendLeft() != 0) {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(kCaptionFontHeight);
        painter->setFont(f);
        const int l = kCaptionFontHeight + 3;
        const int n = static_cast<int>(FLegendCaption.size());
        // Works upwards from the legend: i = 0 is the last caption line, ending just above the
        // box. The n lines take n * l + 2 pixels, the same room that LegendRect keeps free.
        for (int i = 0; i < n; ++i) {
            const QRect box(QPoint(LegendLeft(), LegendTop() - (i + 1) * l - 2),
                            QPoint(std::max(LegendRight(), static_cast<int>(chart()->size().width())), LegendTop() - i * l - 3));
            DrawFormatText(FLegendCaption.at(n - 1 - i), *painter, box, false, gaLeft, false);
        }
    }
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(10);
    for (QAbstractSeries* s : Series()) {
        const QStringList labels = s->property("PointLabels").toStringList();
        auto* xy = qobject_cast<QXYSeries*>(s);
        if (labels.isEmpty() || !xy || !s->isVisible()) continue;
        painter->setFont(labelFont);
        painter->setPen(Qt::black);
        const QList<QPointF> pts = xy->points();
        // Label i belongs to point i as the series holds it; the shorter of the two lists ends the
        // loop.
        for (int i = 0; i < pts.size() && i < labels.size(); ++i) {
            const QPointF at = chart()->mapToPosition(pts.at(i), s);
            // A box of 40 by 14 pixels centred over the point, with its lower edge 8 pixels above
            // it.
            const QRectF box(at.x() - 20, at.y() - 22, 40, 14);
            painter->drawText(box, Qt::AlignCenter, labels.at(i));
        }
    }
    // The same x value lands on another pixel after a resize or a new axis range, so the ruler is
    // placed again from its value.
    if (FRulerVisible && FRulerPosition > 0 && SeriesCount() > 0)
        PositionRuler(FRulerPosition);
    if (OnAfterDraw)
        OnAfterDraw(this);
}

void TKelChart::RenderChart(QPainter& painter, const QSize& size)
{
    const QSizeF old = chart()->size();
    // Puts the former size back in its destructor, so the chart on screen is also restored if a
    // handler called during the drawing throws.
    struct TBack
    {
        TKelChart* C;
        QSizeF Size;
        ~TBack()
        {
            C->chart()->resize(Size);
            if (C->chart()->layout())
                C->chart()->layout()->activate();
            C->viewport()->update();
        }
    } back{this, old};
    FitLegendWidth();
    chart()->resize(QSizeF(size));
    // Applies the new geometry now; otherwise the layout would wait for the event loop and the
    // picture would be drawn with the old plot area.
    if (chart()->layout())
        chart()->layout()->activate();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target have the same size, so nothing is scaled. Rendering the scene does not
    // call the view's drawForeground, so the legend and the captions are drawn separately
    // afterwards.
    scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
    DrawLegend(&painter);
    DoAfterDraw(&painter);
    painter.restore();
}

// Qt calls this after the scene's items, so the legend and the labels lie on top of the curves.
// RenderChart repeats the same two calls in the same order; a further drawing step has to be added
// in both.
void TKelChart::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    painter->save();
    DrawLegend(painter);
    DoAfterDraw(painter);
    painter->restore();
}
