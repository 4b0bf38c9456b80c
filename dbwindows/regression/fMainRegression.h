#pragma once

#include "app/calcwindow/ui/FMxModule.h"

#include <QPoint>
#include <QPointer>

#include <map>

class QCheckBox;
class QGraphicsEllipseItem;
class QLineSeries;
class QScatterSeries;
class QToolBar;
class QToolButton;
class TAutoAlignGroupBox;
class TDescriptionListViewMeasuredValues;
class TKelChart;
class TPointSeries;
class TSCMRegression;

// The calculation window of regression documents: the document's items, a chart of the measured points and the
// fitted curve on which points are added, moved and deleted, quick buttons for the kind of function, and the
// list of the points.
class TFormMainRegression : public TFormDevavuMain
{
    Q_OBJECT
public:
    explicit TFormMainRegression(QWidget* owner = nullptr);
    ~TFormMainRegression() override;

    TSCMRegression* GetCurrentSCM() const;

    // Prints the chart scaled into Rect of a page painter.
    void PrintGraphics(QPainter& painter, const QRect& Rect, int pageWidth);
    void ShowGraphics() override { ActionCharsExecute(); }
    void ActionCharsExecute();

    // ---- the chart and its editing ----
    TKelChart* Chart() const { return FChart; }
    QLineSeries* SeriesCalc() const { return FSeriesCalc; }
    QScatterSeries* SeriesValues() const { return FSeriesValues; }
    // The mark of the point being moved, shown during a move.
    QGraphicsEllipseItem* SeriesSelected() const { return FSeriesSelected; }
    QToolBar* ToolBarQuick() const { return FToolBarQuick; }
    QCheckBox* CheckBoxAutomatic() const { return FCheckAutomatic; }
    // "Spline", " 1 " .. " 9 ", "Ex", "Lg", "Pot", "y-log" by their captions.
    QToolButton* QuickButton(const QString& caption) const;
    QList<QToolButton*> QuickButtons() const;
    QMenu* PopupMenuValues() const { return FPopupMenuValues; }
    QMenu* PopupMenuChart() const { return FPopupMenuChart; }
    TDescriptionListViewMeasuredValues* MeasuredValuesList() const { return FListMeasuredValues.get(); }
    QWidget* Group(const QString& name) const;
    // The bound control of the item on the page, if shown there.
    QWidget* ControlOfItem(const QString& itemName) const;
    bool Moving() const { return FMoving; }
    int SelectedPoint() const { return FSelectedPoint; }
    // The chart position of a chart value, and back.
    QPoint PositionOf(Extended X, Extended Y) const;
    QPointF ValueAt(const QPoint& position) const;
    // The measured point within a few pixels of the position; -1 when none.
    int PointAt(const QPoint& position) const;
    void SetChartMargins();
    void SetQuickToolButtonsEnabled(bool Enabled);
    // Fills the chart series from the document.
    void RefreshSeries();

    QAction* ActionValuesTable = nullptr;
    QAction* ActionParamX = nullptr;
    QAction* ActionParamY = nullptr;
    QAction* ActionMeasuredValues = nullptr;
    QAction* ActionNewValue = nullptr;
    QAction* ActionMovePoint = nullptr;
    QAction* ActionDeletePoint = nullptr;
    QAction* ActionFullScreen = nullptr;

    void ToolButtonEditMeasuredValuesClick();
    void ActionParamExecute(bool X);
    void ActionValuesTableExecute();
    void ActionNewValueExecute();
    void ActionMovePointExecute();
    void ActionDeletePointExecute();

protected:
    void CalcSourceAfterCalculate() override;
    void CalcSourceAfterDataChange(TCalcItem* item) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPage();
    void BuildChart(QWidget* parent);
    void BuildActions();
    void QuickClick(const QString& caption);
    void RefreshAxisTitle(bool X);
    void RefreshQuickButtons();
    void RefreshInputMode();
    void SetMoving(bool Moving);
    void HandOver(const TPointSeries& Series);
    bool ChartMousePress(QMouseEvent* e);
    bool ChartMouseRelease(QMouseEvent* e);
    bool ChartMouseMove(QMouseEvent* e);
    void PrintListCaptions();

    TKelChart* FChart = nullptr;
    QLineSeries* FSeriesCalc = nullptr;
    QScatterSeries* FSeriesValues = nullptr;
    QGraphicsEllipseItem* FSeriesSelected = nullptr;
    QToolBar* FToolBarQuick = nullptr;
    QWidget* FChartPanel = nullptr;
    QCheckBox* FCheckAutomatic = nullptr;
    std::map<QString, QToolButton*> FQuick;
    QMenu* FPopupMenuValues = nullptr;
    QMenu* FPopupMenuChart = nullptr;
    std::unique_ptr<TDescriptionListViewMeasuredValues> FListMeasuredValues;
    std::map<QString, QPointer<QWidget>> FGroups;
    std::map<QString, QPointer<QWidget>> FItemControls;
    bool FSeriesAttached = true;
    int FSelectedPoint = -1;
    QPoint FLastMouse;
    bool FMoving = false;
    bool FMovingByMenu = false;
    bool FRefreshingSeries = false;
};
