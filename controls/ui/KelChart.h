#pragma once

#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/misctype.h"

#include <QChartView>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QAbstractSeries;
class QDialog;
class QAbstractAxis;
class QCategoryAxis;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QLogValueAxis;
class QLineSeries;
class QToolButton;
class QValueAxis;
class QXYSeries;
class TKelChart;

// Only the ruler placement raises it.
class EKelExtCtrls : public EMxException
{
public:
    using EMxException::EMxException;
};

// The axis picture for a data range: fixed with as many decimals as the
// step needs, or the exponent form for very large or very small ranges.
QString AxisValueFormat(Extended min, Extended max);

// The legend rows as our legend draws them: rectangle, texts, positions.
// Qt Charts tells nothing about its own legend, so it stays hidden.
class tKelClickLegend
{
public:
    explicit tKelClickLegend(TKelChart* chart);

    void Clear(int left, int right);
    void AddText(const QString& text);
    void AddEntry(int x, int y, int row);
    int GetIndex(int x, int y) const;
    bool HighLight(int x, int y);
    void SetSelectedLegendIndex(int index);
    bool SetActiveCurveNo(int n);
    void SetActiveCurveTitle(const QString& title);
    int LookForActiveCurveNo(const QString& title) const;
    int LookForActiveCurveNo() const { return LookForActiveCurveNo(fActiveCurveTitle); }
    void DrawArrow();
    void LegendClick();
    int RowHeight() const;

    TKelChart* fChart;
    QStringList fRows;
    bool fClearSeriesMapper = false;
    int fx1 = 0, fx2 = 0, fy1 = 0, fy2 = 0;
    int fActiveCurveNo = -1;
    int fHighlightedCurveNo = -1;
    int fSelectedLegendIndex = -2;
    QString fActiveCurveTitle;
    bool fLegendVisible = true;
    QColor fLegendColor;
    std::function<void(TKelChart*)> fActiveCurveChanged;
};

// The program's chart: Qt Charts underneath; a ruler reading the active
// curve, our own click legend with the active-curve arrow, emphasis of the
// series under the mouse, axis titles and label pictures from the data.
class TKelChart : public QChartView
{
    Q_OBJECT
public:
    explicit TKelChart(QWidget* parent = nullptr);
    ~TKelChart() override;

    QChart* Chart() const { return chart(); }
    QList<QAbstractSeries*> Series() const;
    int SeriesCount() const;
    // The points the ruler reads; for stairs the logical points, not the drawn corners.
    static QList<QPointF> SeriesPoints(QAbstractSeries* s);
    QLineSeries* AddLine(const QString& title, const QList<QPointF>& pts, bool stairs = false, bool rightAxis = false);
    void AddSeries(QAbstractSeries* s, bool rightAxis = false);
    // The series added between these two set the axes once, at the end, as the last of them would have: each
    // new range redraws every series already on the chart.
    void BeginSeriesBatch();
    void EndSeriesBatch();
    // A series over the hidden top axis (fixed 0 .. 1) and the left axis: bands and marks that keep their
    // place whatever the bottom axis shows.
    void AddTopSeries(QAbstractSeries* s);
    QValueAxis* TopAxis() const { return FTop; }
    // The points' labels, drawn above them (a point series' property "PointLabels").
    static void SetPointLabels(QAbstractSeries* s, const QStringList& labels);
    // Series shown in the legend: those whose property "InLegend" is not false.
    QList<QAbstractSeries*> LegendSeries() const;
    // The axis value under a widget x through a series' axes.
    Extended XScreenToValue(int x, QAbstractSeries* s) const;
    // The widget x of an axis value through a series' axes.
    int XValueToScreen(Extended x, QAbstractSeries* s) const;
    // A line's pen: colour, width, dotted or solid.
    static void SetLinePen(QAbstractSeries* s, const QColor& colour, int width, bool dotted);
    static bool IsStairs(QAbstractSeries* s);

    QCategoryAxis* BottomAxis() const { return FBottom; }
    QCategoryAxis* LeftAxis() const { return FLeft; }
    QCategoryAxis* RightAxis() const { return FRight; }
    // Range from the points (or the fixed range), the label picture and, on request, the increment.
    void SetAxisValues(QCategoryAxis* axis, bool setIncrement);
    static QString ValueFormat(QAbstractAxis* axis);

    // Ruler
    bool RulerVisible() const { return FRulerVisible; }
    void SetRulerVisible(bool v);
    Extended RulerPosition() const { return FRulerPosition; }
    void SetRulerPosition(Extended v);
    bool RulerFixed() const { return FRulerFixed; }
    void SetRulerFixed(bool v) { FRulerFixed = v; }
    bool AutoRuler() const { return FAutoRuler; }
    void SetAutoRuler(bool v) { FAutoRuler = v; }
    bool ValidRulerPosition() const { return FValidRulerPosition; }
    Extended RulerXValue() const { return FRulerXValue; }
    Extended RulerYValue() const { return FRulerYValue; }
    bool RulerYValueInterpolation() const { return FInterpolation; }
    void SetRulerYValueInterpolation(bool v) { FInterpolation = v; }
    int RulerLeft() const { return FRulerLeft; }
    bool PositionRuler(Extended xValue);
    bool PositionRulerByCoord(int x);
    void HideRuler();
    void CalcYValue(int curveNo, Extended x);
    QRect PlotRect() const;

    // Legend and active curve
    bool ActiveLegend() const { return FActiveLegend; }
    void SetActiveLegend(bool v);
    bool UseActiveLegend() const;
    bool LegendVisible() const { return FLegend.fLegendVisible; }
    void SetLegendVisible(bool v);
    QColor LegendColor() const { return FLegend.fLegendColor; }
    void SetLegendColor(const QColor& c);
    int LegendTop() const { return FLegend.fy1; }
    int LegendLeft() const { return FLegend.fx1; }
    int LegendRight() const { return FLegend.fx2; }
    int ActiveCurveNo() const;
    void SetActiveCurveNo(int n);
    int HighlightedCurveNo() const;
    int GetIndexOfSeries(const QString& title) const;
    tKelClickLegend& ClickLegend() { return FLegend; }
    bool LegendInverted() const { return FLegendInverted; }
    void SetLegendInverted(bool v) { FLegendInverted = v; }
    QToolButton* Arrow() const { return FArrow; }
    QGraphicsRectItem* HighlightShape() const { return FHighlight; }
    bool LegendCaptionVisible() const { return FLegendCaptionVisible; }
    void SetLegendCaptionVisible(bool v);
    QStringList LegendCaption() const { return FLegendCaption; }
    QString LegendCaptionText() const { return FLegendCaption.join('\n'); }
    void SetLegendCaptionText(const QString& s);

    // Axis titles
    bool AutoTitles() const { return FAutoTitles; }
    void SetAutoTitles(bool v);
    void BuildAxisTitles();

    // Emphasis
    bool ActiveSeriesStyle() const { return FActiveSeriesStyle; }
    void SetActiveSeriesStyle(bool v);
    int ActiveSeriesTime() const { return FTimer.interval(); }
    void SetActiveSeriesTime(int ms) { FTimer.setInterval(ms); }
    QTimer& SeriesTimer() { return FTimer; }
    QAbstractSeries* HighlightedSeries() const { return FHighlightedSeries; }
    void SetHighlightedSeries(QAbstractSeries* s);
    void DoOnSeriesMouseEnter(QAbstractSeries* s);
    void SetTimerForMouseLeave() { FTimer.start(); }
    void DoOnSeriesClick(QAbstractSeries* s);

    // While on, the chart's colour is the program style's colour 8 (the plot itself stays white).
    bool AutoColor() const { return FAutoColor; }
    void SetAutoColor(bool v);

    // Where no series is under the mouse; it also applies to the ruler. A shape other than the arrow is
    // remembered and comes back over the plot and over area and point series.
    Qt::CursorShape OriginalCursor() const { return FOriginalCursor; }
    void SetOriginalCursor(Qt::CursorShape c);
    Qt::CursorShape StoredCursor() const { return FStoreOriginalCursor; }
    // A window calls this once it has added its series and set the chart up: the series are hooked again
    // for the emphasis and the colour follows the program style.
    void Loaded();

    bool SelectAllCurves() const { return FSelectAllCurves; }
    void SetSelectAllCurves(bool v) { FSelectAllCurves = v; }
    QColor ClSelectedSeries = QColor(0xFF, 0x80, 0x40);
    QColor ClAnySeries = QColor(0, 0, 0xFF);

    void DoMouseMove(Qt::KeyboardModifiers shift, int x, int y);

    // Mouse zoom and panning in both directions, only while allowed: a left drag towards the lower right zooms
    // into its rectangle, one towards the upper left undoes all zooms, a right drag pans.
    bool AllowZoom() const { return FAllowZoom; }
    void SetAllowZoom(bool v);
    bool Zoomed() const { return FZoomed; }
    // The plot's part between the widget points becomes the whole plot.
    void ZoomToRect(const QRect& r);
    // Moves the view by a widget distance: the contents follow the mouse.
    void Pan(int dx, int dy);
    // Back to the ranges before the first zoom or pan; nothing when not zoomed.
    void UndoZoom();
    bool Dragging() const { return FDragButton != Qt::NoButton; }
    std::function<void(TKelChart*)> OnZoom;
    std::function<void(TKelChart*)> OnUndoZoom;
    std::function<void(TKelChart*, QMouseEvent*)> OnMouseDown;
    std::function<void(TKelChart*, QMouseEvent*)> OnMouseUp;
    std::function<void(TKelChart*, QMouseEvent*)> OnDblClick;
    std::function<void(TKelChart*, QKeyEvent*)> OnKeyDown;
    std::function<void(TKelChart*, QKeyEvent*)> OnKeyUp;

    // Logarithmic (base 10) and inverted bottom and left axes. A logarithmic axis over a value <= 0 is
    // refused with EKelExtCtrls and the axis stays linear.
    bool BottomLogarithmic() const { return FBottomLog != nullptr; }
    void SetBottomLogarithmic(bool v);
    bool LeftLogarithmic() const { return FLeftLog != nullptr; }
    void SetLeftLogarithmic(bool v);
    bool BottomInverted() const;
    void SetBottomInverted(bool v);
    bool LeftInverted() const;
    void SetLeftInverted(bool v);
    // The axis drawn at the bottom or left: the logarithmic one while on, else the linear one.
    QAbstractAxis* ShownBottomAxis() const;
    QAbstractAxis* ShownLeftAxis() const;

    // Shows the chart in the full view, or ends the full view it is in.
    virtual void FullScreenZoom();
    // Runs the curve chooser.
    virtual void SelectSeries();
    std::function<void(TKelChart*)> OnBeforeFullScreenZoom;
    std::function<void(TKelChart*)> OnAfterFullScreenZoom;
    // Called with the chooser before it runs (tests drive it from here).
    std::function<void(QDialog*)> OnSelectCurvesShown;

    // Printing and export. The caption becomes the title of an exported picture.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& c) { FCaption = c; }
    // An area series' transparency in percent, 0 .. 100 (its property "Transparency").
    static int Transparency(QAbstractSeries* s);
    void LightenSeries();
    void DarkenSeries();
    int LightenedCount() const { return FLightened; }
    // Renders the chart into r of a page painter whose device is pageWidth pixels wide, laid out as 1000 units
    // per page width in the chart's own aspect, but never narrower than the chart or than its bottom axis's
    // numbers need.
    void PrintScaled(QPainter& painter, const QRect& r, int pageWidth);
    // What PrintScaled draws, as a vector picture (SVG) of the chart laid out for the rectangle; empty when
    // nothing is printed.
    QByteArray PrintDrawing(const QRect& r, int pageWidth);
    // The width at which the bottom axis's numbers fit between its ticks; the widest of them.
    int WholeLabelsWidth() const;
    int WidestBottomLabel() const;
    // ".bmp" or ".svg" (a ".wmf" name becomes ".svg"); resultFileName is empty when nothing was written.
    void SaveAsBmp(const QString& fileName, bool showDialog, QString& resultFileName, bool fixedWidth);
    // The picture SaveAsBmp writes.
    QImage RenderImage(bool fixedWidth);
    // Lays the chart out at size, draws it with our legend, and lays it back out at the window's size.
    void RenderChart(QPainter& painter, const QSize& size);

    // Seams: the save dialog (returns the chosen name, empty when cancelled), the screen
    // size and the question before replacing a file whose name the program changed.
    static std::function<QString(QWidget*, const QString& fileName, const QString& filter)> SaveDialog;
    static std::function<QSize()> ScreenSize;
    static std::function<bool(const QString& fileName)> ConfirmReplace;

    std::function<void(TKelChart*)> OnActiveCurveChanged;
    std::function<void(QAbstractSeries*)> OnSeriesMouseEnter;
    std::function<void(QAbstractSeries*)> OnSeriesMouseLeave;
    std::function<void(QAbstractSeries*)> OnSeriesClick;
    std::function<void(TKelChart*, QString&, QAbstractSeries*)> OnBeforeShowSeriesHint;
    std::function<void(TKelChart*, Qt::KeyboardModifiers, int, int)> OnMouseMove;
    std::function<void(TKelChart*, int, QString&)> OnGetLegendText;
    std::function<void(TKelChart*, int, int&, int&)> OnGetLegendPos;
    std::function<void(TKelChart*, QRect&)> OnGetLegendRect;
    std::function<void(TKelChart*)> OnAfterDraw;
    std::function<void(TKelChart*)> OnExit;
    std::function<void(TKelChart*)> OnPaint;

    static constexpr int kLegendRowHeight = 16;
    static constexpr int kLegendWidth = 150;
    // The room right of the plot: the legend's least width, or more where an entry's text needs it.
    int LegendWidth();
    void FitLegendWidth();
    static constexpr int kCaptionFontHeight = 11;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void SetLogarithmic(QCategoryAxis* linear, QLogValueAxis*& log, bool v);
    void SetLogRange(QCategoryAxis* linear, QLogValueAxis* log);
    // Labels a linear axis over min .. max.
    void LabelAxis(QCategoryAxis* axis, Extended min, Extended max);
    // Sets the range of what the axis shows from fractions of the plot (0 at left or bottom).
    void SetAxisFraction(QCategoryAxis* linear, QLogValueAxis* log, double from, double to);
    void RememberUnzoomed();
    void HookSeries(QAbstractSeries* s);
    void DoAfterDraw(QPainter* painter);
    void DrawLegend(QPainter* painter);
    void DoShowSeriesHint(QAbstractSeries* s);
    void DoOnSeriesMouseLeave(QAbstractSeries* s);
    void DoActiveCurveChanged();
    QRect LegendRect() const;

    friend class tKelClickLegend;
    tKelClickLegend FLegend;
    QCategoryAxis* FBottom;
    QCategoryAxis* FLeft;
    QCategoryAxis* FRight;
    QValueAxis* FTop;
    QGraphicsLineItem* FRuler;
    QGraphicsRectItem* FHighlight;
    QToolButton* FArrow;
    QTimer FTimer;
    QStringList FLegendCaption;
    bool FLegendCaptionVisible = false;
    bool FRulerVisible = false;
    bool FRulerFixed = false;
    bool FAutoRuler = false;
    bool FValidRulerPosition = false;
    bool FInterpolation = true;
    bool FActiveLegend = false;
    bool FActiveSeriesStyle = true;
    bool FAutoTitles = false;
    bool FSelectAllCurves = false;
    bool FAutoColor = true;
    Qt::CursorShape FOriginalCursor = Qt::ArrowCursor;
    Qt::CursorShape FStoreOriginalCursor = Qt::ArrowCursor;
    int FRulerLeft = -10;
    int FActiveCurveNo = 0;
    Extended FRulerPosition = -1;
    Extended FRulerXValue;
    Extended FRulerYValue;
    QPointer<QAbstractSeries> FHighlightedSeries;
    QPointer<QAbstractSeries> FHintSeries;
    QPoint FMousePoint;
    QColor FLegendPaintColor;
    QString FCaption;
    QColor fColorArray[50];
    int FLightened = 0;
    bool FLegendInverted = false;
    QLogValueAxis* FBottomLog = nullptr;
    QLogValueAxis* FLeftLog = nullptr;
    bool FAllowZoom = false;
    bool FZoomed = false;
    int FSeriesBatch = 0;
    bool FBatchAdded = false;
    bool FBatchRightAxis = false;
    // The ranges before the first zoom: bottom, left, right.
    QPointF FUnzoomed[3];
    Qt::MouseButton FDragButton = Qt::NoButton;
    QPoint FDragStart;
    QPoint FDragLast;
    QGraphicsRectItem* FZoomBand = nullptr;
};
