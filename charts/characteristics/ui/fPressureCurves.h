#pragma once

// The operating-characteristics window "Betriebskennlinien": four charts in equal quarters (flow chart, pressures
// over travel, valve factors and sound levels, flow and flow coefficient) of the shown characteristic, with one
// ruler across all four, the control range around it, the ruler's state in the status bar and the hints of the
// series.

#include "charts/characteristics/PQChartSeries.h"
#include "charts/characteristics/ui/fCustomChart.h"

#include <QPixmap>

#include <array>
#include <functional>
#include <memory>

class QAbstractSeries;
class QFrame;
class QLabel;
class QMenu;
class QToolBar;
class TCalcParameter;
class TFormCustomEditCVCurves;
class TFormKurzSchluss;
class TFormRulerPos;
class TFormCharAsTable;
class TFormVDMA89;
class TKelChart;
class TKeldxStatusBar;

namespace Charts {
class tPQCharacteristics;
class tPQRuler;
}

class TFormPressureCurves : public TFormCustomCurves
{
    Q_OBJECT
public:
    explicit TFormPressureCurves(TFormDevavuMain* owner);
    ~TFormPressureCurves() override;

    QString GetTitle() const override;
    void SetCharacteristic(Charts::tCharacteristics* characteristic) override;
    void SetRulerH(double h) override;
    void SetRulerQ(double q);
    void ActualizeRulerValues() override;
    void UndoAllZooms() override;
    void UndoSelectedZoom();
    void SetZoomMode(bool value) override;
    void DrawCrosses() override;
    void SetSelectedChart(TKelChart* chart);
    bool CheckForVDMA89();
    Charts::tPQControlRange GetControlRangeH() const;
    // The parameter's short caption, " = ", its text and unit; without one the ruler document's flow coefficient.
    QString PanelText(TCalcParameter* param) const;
    TCalcParameter* GetParameterOfSeries(TKelChart* chart, int index) const;
    // The hint of a series as the chart shows it.
    QString SeriesHint(TKelChart* chart, QAbstractSeries* series);

    const std::array<TKelChart*, 4>& Charts() const { return FCharts; }
    TKelChart* Chart(Charts::tPQChart c) const { return FCharts[c]; }
    QAbstractSeries* Series(Charts::tPQSeries s) const { return FSeries[s]; }
    Charts::tPQCharacteristics* PQCharacteristics() const { return FShown; }
    Charts::tPQRuler* Ruler() const { return FRuler.get(); }
    TKelChart* SelectedChart() const { return FSelectedChart; }
    TKeldxStatusBar* StatusBarChar() const { return FStatusBarChar; }
    QLabel* TitleBar(Charts::tPQChart c) const { return FTitles[c]; }
    QAction* CurveButton(Charts::tPQChart c) const { return FCurveButtons[c]; }
    QFrame* BevelControlRangeQ() const { return FBarQ; }
    QFrame* BevelControlRangeH() const { return FBarH; }
    QAction* ActionUndoSelectedZoom = nullptr;

    // ---- the input panels: each edits the calculation window's own document
    QAction* ActionPlantSystem = nullptr;
    QAction* ActionEditOp1 = nullptr;
    QAction* ActionEditValveData = nullptr;
    QAction* ActionEditOptimization = nullptr;
    QAction* ActionEditResistor = nullptr;
    QAction* ActionEditFluid = nullptr;
    QAction* ActionEditNoise = nullptr;
    QToolBar* ToolBarEdit() const { return FToolBarEdit; }
    QMenu* MenuEdit() const { return FMenuEdit; }
    // Shows the panel modally on the calculation window's document; any result but OK puts the document and
    // the characteristics' up-to-date state back, OK adds one undo step. The modal result (0: not shown).
    int Launch(TFormCustomEditCVCurves& panel);
    // The modal result of the last panel that was shown.
    int LastLaunchResult() const { return FLastLaunchResult; }
    // The plant-system window on the calculation window's document; any result but OK puts the document and
    // the characteristics' up-to-date state back. The modal result.
    int PlantSystem();
    std::function<void(TFormKurzSchluss&)> OnPlantSystemCreated;
    // Seam: called with each panel before it is shown (tests drive it from here).
    std::function<void(TFormCustomEditCVCurves&)> OnPanelCreated;
    // The state icons of status panels 3 and 4 (none: null).
    const QPixmap& Panel3Icon() const { return FPanelIcons[0]; }
    const QPixmap& Panel4Icon() const { return FPanelIcons[1]; }
    Charts::tPQIcon Panel3Kind() const { return FIconKinds[0]; }
    Charts::tPQIcon Panel4Kind() const { return FIconKinds[1]; }
    TCalcParameter* PanelCalcParameter() const { return FPanelCalcParameter; }

    // Seam: the warning of a grid point that failed (a message box otherwise).
    std::function<void(const QString&)> OnCurveWarning;
    // Seam: the ruler document's state as the status bar reads it, before the panels are filled.
    std::function<void(Charts::tPQRulerState&)> OnRulerState;

protected:
    void HardCopy(QPainter& painter, const QRect& rect) override;
    void SetChartCursor() override;
    void FullScreenView() override;
    void SelectCurves() override;
    TSuperCalcModule* SCMOfSelectedCharacteristic() const override;
public:
    // ---- companion windows, linked to the ruler's document while they are shown
    void SetShowRuler(bool value) override;
    void SetShowRulerOnTop(bool value) override;
    void SetShowNoise(bool value) override;
    void SetShowNoiseOnTop(bool value) override;
    // The value table is modal: shown, the call returns when the user closes it.
    void SetShowTable(bool value) override;
    void SetShowTableOnTop(bool value) override;
    TFormCharAsTable* ValueTable() const { return FValueTable; }
    // Seam: called with the value table before it is shown modally.
    std::function<void(TFormCharAsTable&)> OnValueTableShown;
    void RenameCharacteristic(const QString& title, const QString& identifier) override;
    TFormRulerPos* RulerPos() const { return FRulerPos; }
    TFormVDMA89* NoiseWindow() const { return FNoiseWindow; }
    // The four charts in quarters of the rectangle, as the page shows them.
    void PrintQuarters(QPainter& painter, const QRect& rect) { HardCopy(painter, rect); }

protected:
    void Clear() override;
    void Print(QPainter& painter, const QRect& rect) override { HardCopy(painter, rect); }
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateEditCommands();
    void CreateCompanions();
    void PlaceStatusBars(bool shown);
    template <class TPanel> void EditWith();
    void CreateSeries();
    void SetChartTitles();
    void FitAxisSteps(TKelChart* chart, const QRectF& plot);
    void SetAreaTitles(bool twoPhase, bool liquid);
    void ChartMouseMove(TKelChart* chart, int x, int y);
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ActiveCurveChanged(TKelChart* sender);
    void DrawControlRange(TKelChart* chart, QFrame* bar, Extended low, Extended high, QAbstractSeries* through);
    void PlaceAxisLabel(TKelChart* chart);
    void SetPanelIcon(int panel, Charts::tPQIcon icon);
    void ClearRulerPanels();
    void FillStatusBarChar();
    Charts::tPQChart ChartIndex(TKelChart* chart) const;

    std::array<TKelChart*, 4> FCharts{};
    std::array<QWidget*, 4> FQuarters{};
    std::array<QLabel*, 4> FTitles{};
    std::array<QLabel*, 4> FAxisLabels{};
    std::array<QAbstractSeries*, Charts::psSeriesCount> FSeries{};
    std::array<QLabel*, 2> FIconLabels{};
    std::array<QPixmap, 2> FPanelIcons;
    std::array<Charts::tPQIcon, 2> FIconKinds{Charts::piNone, Charts::piNone};
    QToolBar* FToolBarEdit = nullptr;
    TFormRulerPos* FRulerPos = nullptr;
    TFormVDMA89* FNoiseWindow = nullptr;
    TFormCharAsTable* FValueTable = nullptr;
    bool FClosingCompanion = false;
    int FLastLaunchResult = 0;
    QMenu* FMenuEdit = nullptr;
    QFrame* FBarQ = nullptr;
    QFrame* FBarH = nullptr;
    TKeldxStatusBar* FStatusBarChar = nullptr;
    TKelChart* FSelectedChart = nullptr;
    // The curve chooser's buttons per chart, "&" and the chart's title.
    std::array<QAction*, Charts::pcChartCount> FCurveButtons{};
    TCalcParameter* FPanelCalcParameter = nullptr;
    Charts::tPQCharacteristics* FShown = nullptr;
    std::unique_ptr<Charts::tPQRuler> FRuler;
    bool FChokedHintIsActualized = false;
    bool FFitting = false;
    bool FTwoPhase = false, FLiquid = true, FFlashing = false;
};
