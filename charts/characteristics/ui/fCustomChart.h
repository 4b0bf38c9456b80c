#pragma once

// The base of the windows that show computed characteristic curves of one calculation: the list of the
// characteristics computed so far (references; the calculation window owns them), the selection and its
// up-to-date state in the caption, the ruler and zoom modes with their chart cursors, the companion windows'
// flags, the commands that act on the owning calculation window, the one-page print frame and the toolbar
// layout. A descendant draws: its charts, ruler, companion windows and the printing into a rectangle.

#include "calc/adddata/UPrintables.h"
#include "calcui/forms/FDevavu.h"

#include <QCursor>
#include <QUuid>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTimer;
class QToolBar;
class TFormDevavuMain;
class TKeldxBarManager;
class TKeldxStatusBar;
class TSuperCalcModule;

namespace Charts {
class tCharacteristics;
}

class TFormCustomCurves : public TFormDevavu, public IMxPrintable
{
    Q_OBJECT
public:
    // The owner is the calculation window that computed the characteristics.
    explicit TFormCustomCurves(TFormDevavuMain* owner);
    ~TFormCustomCurves() override;

    TFormDevavuMain* CalcForm() const { return FCalcForm; }

    // ---- the list of characteristics
    void AddCharacteristic(Charts::tCharacteristics* characteristic);
    void SelectCharacteristic(Charts::tCharacteristics* characteristic, bool force);
    void SelectLastCharacteristic();
    void DeleteCharacteristic(Charts::tCharacteristics* characteristic);
    virtual void RenameCharacteristic(const QString& title, const QString& identifier);
    Charts::tCharacteristics* SelectedCharacteristic() const;
    int CharacteristicCount() const;
    bool GetValid() const { return FValid; }
    void SetValid(bool value);

    virtual QString GetTitle() const;
    // Enables the commands for the characteristic (none: nothing shown), then Clear.
    virtual void SetCharacteristic(Charts::tCharacteristics* characteristic);
    virtual void SynchronizeEditForm(bool force);

    // ---- modes and companion windows
    bool ZoomMode() const { return FZoomMode; }
    virtual void SetZoomMode(bool value);
    bool FixedRuler() const { return FFixedRuler; }
    virtual void SetFixedRuler(bool value);
    bool ShiftZoom() const { return FShiftZoom; }
    bool ShowRuler() const { return FShowRuler; }
    virtual void SetShowRuler(bool value);
    bool ShowRulerOnTop() const { return FShowRulerOnTop; }
    virtual void SetShowRulerOnTop(bool value);
    bool ShowTable() const { return FShowTable; }
    virtual void SetShowTable(bool value);
    bool ShowTableOnTop() const { return FShowTableOnTop; }
    virtual void SetShowTableOnTop(bool value);
    bool ShowNoise() const { return FShowNoise; }
    virtual void SetShowNoise(bool value);
    bool ShowNoiseOnTop() const { return FShowNoiseOnTop; }
    virtual void SetShowNoiseOnTop(bool value);
    bool ShowCalcForm() const { return FShowCalcForm; }
    virtual void SetShowCalcForm(bool value);
    int RefreshTime() const { return FRefreshTime; }
    void SetRefreshTime(int ms) { FRefreshTime = ms; }
    // The chart cursor of the mode: cross when zooming, arrow with the ruler fixed, else the split cursor.
    QCursor NewCursor() const;
    virtual void UndoAllZooms();
    // Restarts the debounce timer: the ruler values are refreshed once, RefreshTime after the last move.
    virtual void SetRulerH(double h);
    virtual void ActualizeRulerValues();
    QString StatusText() const;

    // ---- the charts' events, which descendants route here
    void ChartKeyDown(QKeyEvent* event);
    void ChartKeyUp(QKeyEvent* event);
    // True when the wheel is taken away from the chart (zoom mode off).
    bool ChartWheelHandled() const { return !FZoomMode; }

    // ---- printing
    // The one-page frame onto a device already begun: date, time, " - ", the title, the charts below.
    void DoPrint(QPagedPaintDevice& device);
    void DoPrint(QPainter& painter, const QRect& page);
    // The frame onto the running PDF target (preview and PDF export of the form base).
    void PrintAsPDF() override;
    // The print dialog, landscape for the time it runs; the printer's orientation comes back on every exit.
    void PrintGraphics(QPrinter& printer);
    // The calculation window's command run with the calculation window shown (off screen when hidden).
    void RunOnCalcForm(QAction* command);

    // IMxPrintable
    bool Get_CanPrint() const override { return true; }
    bool Get_WantPrintDefault() const override { return true; }
    TEMxPrinableKind Get_PrintableKind() const override;
    QString Get_PrintIdent() const override;
    QString Get_ListTitle() const override { return windowTitle(); }
    std::int32_t Get_ColorInList() const override { return 0xFFFFFF; }
    QUuid Get_CalculationID() const override;
    void PrintRect(QPainter& painter, const QRect& rect) override { Print(painter, rect); }

    // ---- components
    QWidget* PanelMain() const { return FPanelMain; }
    TKeldxStatusBar* StatusBar1() const { return FStatusBar; }
    QComboBox* ComboBoxChars() const { return FComboBoxChars; }
    QMenuBar* MainMenu() const { return FMainMenu; }
    QMenu* PopupMenu1() const { return FPopupMenu; }
    QMenu* WindowsMenu() const { return FWindowsMenu; }
    QTimer* Timer1() const { return FTimer; }
    TKeldxBarManager* BarManager() const { return FBarManager; }
    const QList<QToolBar*>& ToolBars() const { return FToolBars; }
    QAction* ActionActualize = nullptr;
    QAction* ActionPrintGraphics = nullptr;
    QAction* ActionPreviewGraphics = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionOpen = nullptr;
    QAction* ActionCloseCalc = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionPrint = nullptr;
    QAction* ActionPreview = nullptr;
    QAction* ActionShowLegend = nullptr;
    QAction* ActionShowStatusBar = nullptr;
    QAction* ActionSelectCurves = nullptr;
    QAction* ActionShowCalcForm = nullptr;
    QAction* ActionFullScreenView = nullptr;
    QAction* ActionZoomMode = nullptr;
    QAction* ActionNoZoom = nullptr;
    QAction* ActionShowRulerValues = nullptr;
    QAction* ActionRulerValuesOnTop = nullptr;
    QAction* ActionFixedRuler = nullptr;
    QAction* ActionShowTable = nullptr;
    QAction* ActionTableOnTop = nullptr;
    QAction* ActionShowNoise = nullptr;
    QAction* ActionNoiseOnTop = nullptr;
    QAction* ActionHelp = nullptr;
    QList<QAction*> Actions() const;

protected:
    // What a descendant draws.
    virtual void HardCopy(QPainter& painter, const QRect& rect) = 0;
    virtual void DrawCrosses() = 0;
    // Applies NewCursor to the charts; the base has none (it runs from the constructor, before the charts).
    virtual void SetChartCursor() {}
    virtual void FullScreenView() = 0;
    virtual void SelectCurves() = 0;
    virtual TSuperCalcModule* SCMOfSelectedCharacteristic() const = 0;
    virtual void Clear() = 0;
    virtual void Print(QPainter& painter, const QRect& rect) = 0;

    void CheckCharCount();
    void ComboBoxCharsChange();
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A language change translates the commands, the bars, the caption and the status again.
    void changeEvent(QEvent* event) override;
    // The mode panel as wide as its longest text in the window's language.
    void FitStatusPanel();

    Charts::tCharacteristics* fCharacteristic = nullptr;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void SetStatusInStatusBar();
    void UpdateCaption();

    TFormDevavuMain* FCalcForm;
    QWidget* FPanelMain = nullptr;
    QWidget* FPanelHide = nullptr;
    TKeldxStatusBar* FStatusBar = nullptr;
    QComboBox* FComboBoxChars = nullptr;
    QMenuBar* FMainMenu = nullptr;
    QMenu* FPopupMenu = nullptr;
    QMenu* FWindowsMenu = nullptr;
    QTimer* FTimer = nullptr;
    TKeldxBarManager* FBarManager = nullptr;
    QList<QToolBar*> FToolBars;
    bool FValid = true;
    int FRefreshTime = 100;
    bool FShiftZoom = false;
    bool FShowCalcForm = true;
    bool FShowRuler = false, FShowRulerOnTop = false, FShowRulerStore = false;
    bool FShowTable = false, FShowTableOnTop = false, FShowTableStore = false;
    bool FShowNoise = false, FShowNoiseOnTop = false, FShowNoiseStore = false;
    bool FZoomMode = false;
    bool FFixedRuler = false;
};
