#pragma once

#include "calc/adddata/UPrintables.h"
#include "calcui/forms/FDevavu.h"
#include "charts/study/StudyTag.h"
#include "charts/study/ThreadGraphics.h"
#include "foundation/numbers/MathUtil.h"

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPrinter;
class TKeldxBarManager;
class QLabel;
class QProgressBar;
class QToolBar;
class QWidget;
class TCalcItem;
class TCalcModuleRange;
class TCalcNumContainer;
class TCalcParameter;
class TCalcSource;
class TFieldCalcLink;
class TKelChart;
class TKeldxStatusBar;
class TSuperCalcModule;

// The parameter study: one result Y of a calculation over a range of an input X, optionally as a family of
// curves over a second input Z. It computes on its own copy of the user's document (no undo history, in no
// list of open calculations), brought up to date only when the user's result changes; the sweep runs in
// TThreadGraphics, which hands every access to the copy to this window's thread.
//
// A running worker outlives a close: the window then frees itself after the worker's end, and a window freed
// with its owner leaves the worker nothing to touch.
class TFormShowGraphics : public TFormDevavu, public IMxPrintable
{
    Q_OBJECT
public:
    explicit TFormShowGraphics(QWidget* owner = nullptr);
    ~TFormShowGraphics() override;

    // Opens the study for Y of the source's document. Only a study on a copy is built (clone must be true and
    // the source linked to a document); false, with nothing computed, otherwise.
    bool InitParameters(TCalcSource* calcSource, TCalcParameter* y, bool clone);

    bool GetAutomatic() const { return fAutomatic; }
    virtual void SetAutomatic(bool value);
    bool UseZAxis() const { return fUseZAxis; }
    virtual void SetUseZAxis(bool value);
    QString XParameterName() const;
    void SetXParameterName(const QString& name);
    QString ZParameterName() const;
    void SetZParameterName(const QString& name);
    QString YParameterName() const;
    Extended Xmin() const;
    Extended Xmax() const;
    Extended Zmin() const;
    Extended Zmax() const;
    void SetXmin(Extended value);
    void SetXmax(Extended value);
    void SetZmin(Extended value);
    void SetZmax(Extended value);
    int MaxNoOfPoints() const { return fMaxNoOfPoints; }
    void SetMaxNoOfPoints(int value) { fMaxNoOfPoints = value; }
    int MaxNoOfCurves() const { return fMaxNoOfCurves; }
    void SetMaxNoOfCurves(int value) { fMaxNoOfCurves = value; }
    bool UseIsoLines() const { return fUseIsoLines; }
    void SetUseIsoLines(bool value) { fUseIsoLines = value; }
    void SetIsoLines(const TIsoLines& values) { fIsoLines = values; }
    // Equal steps over the Z range for the asked curves, +infinity beyond; iso lines on.
    void GenerateIsoLines();
    bool UseYBounds() const { return fUseYBounds; }
    void SetUseYBounds(bool value);
    bool UpdatingOptions() const { return fUpdatingOptions; }
    // The settings dialog, modal; no run starts while it is open, the study starts again after it.
    virtual void ActionOptionsExecute();
    virtual void DoBeforeAxisOptions() {}
    const TIsoLines& IsoLines() const { return fIsoLines; }
    void RefreshParameterList();
    void ComboBoxXChange(QComboBox* list);
    void ComboBoxZChange(QComboBox* list);

    virtual void BuildCaption();
    virtual QString ModifyCaption(const QString& caption);
    virtual void DoAfterCalculation();
    virtual void XChange();
    virtual void ZChange();
    virtual void EndCalculate();
    virtual void DoAfterHaveCloned() {}
    virtual void DoAfterFillGraphics() {}
    virtual void ThreadDone(TThreadGraphics* sender);
    virtual void SetCalculationChanged(bool value);
    virtual void DoCalculate();
    void StartCalculation();
    void StopThread();
    void SuspendThread();
    void ResumeThread();
    void FillGraphics();
    void ClearGraph();

    // The drawn curves as a table of values (a study on a copy only), shown modally.
    void ActionValueTableExecute();
    // Freezing keeps the current curve as "Store" beside the next ones (without Z only).
    void ActionFreezeGraphicsExecute();
    bool MemoryFilled() const { return fMemoryFilled; }
    void SetMemoryFilled(bool value);
    // The settings the document's file keeps, and their taking back (in the order that lets Z come on before
    // its name and range). Flags of commands the window does not have are kept as read.
    TStudySettings CurrentSettings() const;
    void ApplySettings(const TStudySettings& settings);
    // The document's save and load: the tag of this X, Z and Y under the file's graphics tag.
    void SaveToTag(TObject* sender);
    void LoadFromTag(TObject* sender);
    void ApplyStoredSettings();
    // The ruler's X (and the highlighted curve's Z) into the user's document, in one update bracket: one undo
    // step.
    void ActionApplyValuesExecute();
    // The item of that name in the user's document, set to the value given in that unit; none: nothing.
    void SetParameter(const QString& name, int unitNo, Extended value);
    // X and Z change places, each taking the other's range (Z in use, both with a range); iso lines go off.
    void SwitchParameters();
    // The ruler's read-out in the status bar (panels 1 … 3), and the mode texts (panels 0 and 4).
    void WriteValues();
    void SetStatusInStatusBar();
    // The item's short hint, with its unit for a parameter.
    QString ShortLegendEntry(const TCalcItem& item) const;

    // Axes, zoom and ruler. The log and inverted setters act on a change only; afterwards, also when the chart
    // refuses (the failure passes on), the flag and its check mark show the axis as it is.
    bool XLog() const { return fXlog; }
    bool YLog() const { return fYlog; }
    bool XInv() const { return fXinv; }
    bool YInv() const { return fYinv; }
    void SetXlog(bool value);
    void SetYlog(bool value);
    void SetXinv(bool value);
    void SetYinv(bool value);
    bool FixedRuler() const { return fFixedRuler; }
    void SetFixedRuler(bool value);
    bool ZoomMode() const { return fZoomMode; }
    void SetZoomMode(bool value);
    bool ShiftZoom() const { return fShiftZoom; }
    void SetShiftZoom(bool value) { fShiftZoom = value; }
    int ActiveCurveIndex() const { return fActiveCurveIndex; }
    // The highlighted curve: drawn in the selected colour and a pixel wider, the one before back in the other.
    void SetActiveCurveIndex(int index);
    bool ShowLegend() const { return fShowLegend; }
    void SetShowLegend(bool value);
    bool XVisible() const { return fXVisible; }
    void SetXVisible(bool value);
    // Ruler hidden and following the mouse again, read-out empty.
    void ClearValues();
    // The cursor of the mode: cross to zoom, arrow on a fixed ruler, the split cursor on a following one.
    Qt::CursorShape ChartCursor() const;

    // Prints the chart on a landscape page after the worker's end, nothing after a failed run. With a sender
    // the printer dialog comes first.
    void ActionPrintExecute(QObject* sender);
    void PrintOn(QPrinter& printer, bool showDialog);
    // The page: the version line, the caption, the chart within 7 % margins.
    void PrintPage(QPainter& painter, const QRect& page, int pageWidth);
    void PrintAsPDF() override;
    QPageLayout PDFPageLayout(const QPageLayout& standard) override;
    int GetHelpContext() override { return 115000; }
    // The caption formula without the out-of-date prefix; empty without Y.
    QString CaptionFormula() const;
    // The printer dialog; true when the user prints. Tests answer it.
    static std::function<bool(QPrinter& printer, QWidget* owner)> PrintDialog;
    // The program's printer for the study's prints.
    static QPrinter& Printer();

    // IMxPrintable
    bool Get_CanPrint() const override { return fXCalcParameter && fYCalcParameter; }
    bool Get_WantPrintDefault() const override { return false; }
    TEMxPrinableKind Get_PrintableKind() const override { return pkGraphic; }
    QString Get_PrintIdent() const override { return CaptionFormula(); }
    QString Get_ListTitle() const override { return windowTitle(); }
    std::int32_t Get_ColorInList() const override { return 0xFFFFFF; }
    QUuid Get_CalculationID() const override { return fCalculationID; }
    void PrintRect(QPainter& painter, const QRect& rect) override;

    // What the window shows and holds, for its commands and tests.
    TKelChart* Chart() const { return fChart; }
    QComboBox* ComboBoxX() const { return fComboBoxX; }
    QComboBox* ComboBoxZ() const { return fComboBoxZ; }
    QProgressBar* ProgressBar() const { return fProgressBar; }
    TKeldxStatusBar* StatusBar() const { return fStatusBar; }
    QAction* ActionCalculate() const { return fActionCalculate; }
    QAction* ActionCancel() const { return fActionCancel; }
    QAction* ActionAutomatic() const { return fActionAutomatic; }
    QAction* ActionUseZAxis() const { return fActionUseZAxis; }
    QAction* ActionOptions() const { return fActionOptions; }
    QAction* ActionValueTable() const { return fActionValueTable; }
    QAction* ActionFreezeGraphics() const { return fActionFreezeGraphics; }
    QAction* ActionRemoveStored() const { return fActionRemoveStored; }
    QAction* ActionApplyValues() const { return fActionApplyValues; }
    QAction* ActionFlipParameters() const { return fActionFlipParameters; }
    // The other commands by their names ("ActionXLog", "ActionZoomMode", ...).
    QAction* Action(const QString& name) const;
    QMenuBar* MainMenu() const { return fMainMenu; }
    QMenu* PopupMenu() const { return fPopupMenu; }
    QList<QToolBar*> ToolBars() const { return fToolBars; }
    TCalcSource* CalcSourceY() const { return fCalcSourceY.get(); }
    TCalcModuleRange* CalcModuleInputY() const { return fCalcModuleInputY.get(); }
    TCalcNumContainer* XFrom() const { return fXFrom; }
    TCalcNumContainer* XTo() const { return fXTo; }
    TCalcModuleRange* CalcModuleInputX() const { return fCalcModuleInputX.get(); }
    TCalcModuleRange* CalcModuleInputZ() const { return fCalcModuleInputZ.get(); }
    TSuperCalcModule* CalcModuleClone() const { return fCalcModuleClone.get(); }
    TSuperCalcModule* CalcModuleOriginal() const { return fCalcModuleOriginal; }
    TCalcItem* XCalcParameter() const { return fXCalcParameter; }
    TCalcItem* ZCalcParameter() const { return fZCalcParameter; }
    TCalcParameter* YCalcParameter() const { return fYCalcParameter; }
    bool ThreadFinished() const { return fThreadFinished; }
    bool ThreadSuccessful() const { return fThreadSuccessful; }
    bool CalculationChanged() const { return fCalculationChanged; }
    bool Stairs() const { return fStairs; }
    int NoOfCurves() const { return fNoOfCurves; }
    const TCurveTable& Points() const { return *fPoints; }
    Extended YMin() const { return fYMin; }
    Extended YMax() const { return fYMax; }
    // The worker while one runs; null otherwise.
    TThreadGraphics* Worker() const { return fThreadFinished ? nullptr : fThreadGraphics; }
    // Milliseconds a stop waits before it asks whether to go on waiting.
    void SetStopTimeout(int ms) { fStopTimeoutMs = ms; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void CreateActions();
    void CreateMenus();
    void HookChart();
    void SetChartCursor();
    void PaintActiveCurve();
    void SetLeftAxisValues();
    void SetAxisFlag(bool& field, bool value, const char* action, const std::function<void(bool)>& set,
                     const std::function<bool()>& get);
    void RunAxisCommand(const std::function<void()>& command);
    void WaitForWorker();
    void GetXParameters(QComboBox* list, int maxSwitchValues, bool forZ);
    bool Listed(const TCalcItem& item, bool forZ, int maxSwitchValues) const;
    void SetXCalcParameter(TCalcItem* item);
    void SetZCalcParameter(TCalcItem* item);
    void ResetInputStates(TCalcItem* item);
    TCalcItem* SetInputStates(TCalcItem* item);
    void ReplaceRange(std::unique_ptr<TCalcModuleRange>& range, TCalcSource& source, TCalcItem* item,
                      QWidget* bar);
    void FitRangeFields();
    void BeginCalculate();
    void ShowProgress(int position);
    void WaitUntilFinished();
    void SetActionEnabled(bool value);
    void DataChange();
    void UpdateClone();
    void RenewClone();
    void RangeChanged(bool z);
    QString LegendEntry(const TCalcItem& item) const;
    static bool Valid(const TCalcItem* item);
    void FillCurve(const tValueArrayItem& curve, const QString& title, int index);

    TSuperCalcModule* fCalcModuleOriginal = nullptr;
    std::unique_ptr<TSuperCalcModule> fCalcModuleClone;
    std::unique_ptr<TCalcSource> fCalcSourceClone;
    std::unique_ptr<TCalcSource> fCalcSourceX;
    std::unique_ptr<TCalcSource> fCalcSourceZ;
    std::unique_ptr<TCalcSource> fCalcSourceY;
    std::unique_ptr<TFieldCalcLink> fCalcLink;
    QPointer<QObject> fCalcLinkSourceOwner;
    bool fHaveAClone = false;
    QUuid fCalculationID;
    TCalcItem* fXCalcParameter = nullptr;
    TCalcItem* fZCalcParameter = nullptr;
    TCalcParameter* fYCalcParameter = nullptr;
    QString fYName;
    std::unique_ptr<TCalcModuleRange> fCalcModuleInputX;
    std::unique_ptr<TCalcModuleRange> fCalcModuleInputZ;
    std::unique_ptr<TCalcModuleRange> fCalcModuleInputY;
    TThreadGraphics* fThreadGraphics = nullptr;
    bool fThreadFinished = true;
    bool fThreadSuccessful = false;
    std::unique_ptr<TCurveTable> fPoints;
    int fNoOfCurves = 0;
    int fMaxNoOfPoints = 50;
    int fMaxNoOfCurves = 11;
    bool fUseZAxis = false;
    bool fUseIsoLines = false;
    TIsoLines fIsoLines{};
    bool fStairs = false;
    bool fCalculationChanged = false;
    bool fUpdatingOptions = false;
    bool fUseYBounds = false;
    bool fAutomatic = true;
    QString fXValueStore, fZValueStore;
    Extended fYMin = 1E200L, fYMax = -1E200L;
    bool fShowLegend = true;
    bool fZVisible = true;
    bool fFilling = false;
    bool fUpdatingClone = false;
    // The copy is the user's document as it stands: made since the document last told a change, no run and
    // no choice of X or Z undone on it since.
    bool fCopyCurrent = false;
    int fStopTimeoutMs = 4000;

    TKelChart* fChart = nullptr;
    QToolBar* fToolBar = nullptr;
    QWidget* fXBar = nullptr;
    QWidget* fZBar = nullptr;
    QWidget* fXRange = nullptr;
    QWidget* fZRange = nullptr;
    QComboBox* fComboBoxX = nullptr;
    QComboBox* fComboBoxZ = nullptr;
    TCalcNumContainer* fXFrom = nullptr;
    TCalcNumContainer* fXTo = nullptr;
    TCalcNumContainer* fZFrom = nullptr;
    TCalcNumContainer* fZTo = nullptr;
    TKeldxStatusBar* fStatusBar = nullptr;
    QProgressBar* fProgressBar = nullptr;
    // When the bar last showed the worker's position.
    QElapsedTimer fProgressShown;
    QAction* fActionCalculate = nullptr;
    QAction* fActionCancel = nullptr;
    QAction* fActionAutomatic = nullptr;
    QAction* fActionUseZAxis = nullptr;
    QAction* fActionOptions = nullptr;
    QAction* fActionValueTable = nullptr;
    QAction* fActionFreezeGraphics = nullptr;
    QAction* fActionRemoveStored = nullptr;
    QAction* fActionApplyValues = nullptr;
    QAction* fActionFlipParameters = nullptr;
    bool fMemoryFilled = false;
    bool fXlog = false, fYlog = false, fXinv = false, fYinv = false;
    bool fFixedRuler = false;
    bool fZoomMode = false;
    bool fShiftZoom = false;
    bool fXVisible = true;
    int fActiveCurveIndex = 0;
    TStudySettings fKept;
    QMenuBar* fMainMenu = nullptr;
    QMenu* fPopupMenu = nullptr;
    QList<QToolBar*> fToolBars;
    TKeldxBarManager* fBarManager = nullptr;
    QList<QAction*> fActions;
};
