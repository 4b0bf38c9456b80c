#pragma once

#include "app/calcwindow/ui/FMxModule.h"
#include "app/controlvalve/CVWindowServices.h"

#include <QHash>
#include <QPointer>
#include <QRect>

class QPainter;

#include <map>
#include <memory>

class QComboBox;
class QTimer;
class QTreeWidget;
class TAutoAlignGroupBox;
class TCustomAutoAlignGroupBox;
class TCustomMCM3ControlValves;
class TCustomSCM3ControlValves;
class TDescriptionListViewValveTable;
class TMultiSwitchGroupBox;
class TFormVDMA89;
class TValueDialog;
class tDescriptionListView;
class tDescriptionListViewResistor;

// The calculation window of the control-valve module: the pages of a control-valve calculation, which actions
// are possible after each calculation, the noise page of the chosen standard, the complete view and the
// overview, what printing hides, the operating characteristics, the water-injection valve and the side
// windows of the valve.
class TFormDevavuMainCVCustom : public TFormDevavuMain
{
    Q_OBJECT
public:
    // The window takes the document; a descendant passes its own control-valve document.
    explicit TFormDevavuMainCVCustom(std::unique_ptr<TCustomSCM3ControlValves> document, QWidget* owner = nullptr);
    ~TFormDevavuMainCVCustom() override;

    // ---- new virtual operations ----
    virtual TCustomSCM3ControlValves* GetMySCM() const;
    virtual void HandleSoundTabPages();
    virtual void SetCompleteView(bool value);
    // Printing paints on printCanvas.
    virtual void HandleGraphics(bool show, bool print, bool quiet, const QRect& printRect,
                                QPainter* printCanvas = nullptr);

    // ---- overrides ----
    QObject* GetFormCurves() override;
    void SetCharIsCalculated(bool value) override;
    void DoLoadFromRegistry() override;
    void DoSaveToRegistry() override;
    void BeforePrintElements(ICalcPrintJob& job) override;
    void AfterPrintElements(ICalcPrintJob& job) override;
    void ActualizeCharCaption() override;
    void IdentifierChanged() override;
    void PrintGraphics(QPainter& canvas, const QRect& rect) override;
    void ShowGraphics() override;
    void SynchronizeCharacteristics() override;
    void DoAfterLanguageChanged() override;
    void RemoveCharacteristic(tCalculationDescription& description) override;
    bool GetQueryPrintGraphics() override
    {
        return !FNoChartToPrint && TFormDevavuMain::GetQueryPrintGraphics();
    }

    // A field on a page of the complete view, asked for from the overview (a message's jump): the complete view
    // comes, so that the field can be shown.
    Q_INVOKABLE bool RevealControl(QWidget* control);

    // ---- state ----
    bool CompleteView() const { return FCompleteView; }
    QWidget* RememberedPage() const { return FRememberedPage; }
    int ChartChoice() const { return FChartChoice; }
    ICVCurveWindow* CurveWindow() const { return FCurveWindow.get(); }
    // Replaces the curve window (the edition's window makes its own).
    void SetCurveWindow(std::unique_ptr<ICVCurveWindow> window);
    // The window's characteristics of the current calculation, if any.
    ICVCharacteristics* Characteristics() const;
    // The characteristics whose copies the window builds while it waits for its user, handed to the next ones
    // computed; null until the window has waited, and once they are handed on.
    ICVCharacteristics* SpareCharacteristics() const { return FSpare.get(); }
    bool SpareCharacteristicsReady() const { return FSpare && FSpareReady; }

    // ---- parts, found by the names of the page tables ----
    QWidget* Page(const QString& name) const;
    TCustomAutoAlignGroupBox* Group(const QString& name) const;
    // Every control of the pages bound to the item of that name (letter case ignored).
    QList<QWidget*> ControlsOfItem(const QString& itemName) const;
    QWidget* Control(const QString& objectName) const;
    TValueDialog* ValueDialog(const QString& component) const;
    tDescriptionListViewResistor* ListViewLiquid() const { return FListViewLiquid.get(); }
    tDescriptionListViewResistor* ListViewGas() const { return FListViewGas.get(); }
    TDescriptionListViewValveTable* ValveTable() const { return FValveTable.get(); }
    QComboBox* ViewList() const { return FViewList; }
    QToolBar* ToolBarControlValve() const { return FToolBarCV; }
    // The spectrum window, once the spectrum button has made it.
    TFormVDMA89* SpectrumWindow() const;

    QAction* ActionWaterInjection = nullptr;
    QAction* ActionShowResistors = nullptr;
    QAction* ActionPressureSystem = nullptr;
    QAction* ActionCalculateP1 = nullptr;
    QAction* ActionCalcNRes = nullptr;
    QAction* ActionShowValveCurves = nullptr;
    QAction* ActionChangeView = nullptr;
    QAction* ActionResOptimization = nullptr;
    QAction* ActionToggleView = nullptr;
    QAction* ActionEditValve = nullptr;
    QAction* ActionSortAps = nullptr;
    QAction* ActionSelectValve = nullptr;
    // The operating-characteristics action of the calculation window.
    QAction* CharsAction() const { return ActionChars; }
    // Every action of this window, the characteristics' included.
    QList<QAction*> CVActions() const;

    // ---- handlers ----
    void ToolButtonOp1ToOp2Click() { CopyOrClear(2, true); }
    void ToolButtonOp1ToOp3Click() { CopyOrClear(3, true); }
    void ToolButtonClearOp2Click() { CopyOrClear(2, false); }
    void ToolButtonClearOp3Click() { CopyOrClear(3, false); }
    void ToolButtonCalculateP1Click();
    void ToolButtonCalcNResClick();
    void SpeedButtonSpectrenClick();
    void SpeedButtonModifierClick();
    void ActionSortApsExecute();
    void ActionSelectValveExecute(QWidget* sender);
    void ActionWaterInjectionExecute();
    void ActionShowResistorsExecute();
    void ActionPressureSystemExecute();
    void ActionShowValveCurvesExecute();
    void ActionResOptimizationExecute();
    void ActionEditValveExecute();
    void ActionChangeViewExecute();
    void ActionToggleViewExecute();
    // The resistor list views before they are printed.
    void DLVOnBeforePrint(QObject* sender);

protected:
    QWidget* ActivePage() const;
    void SetActivePage(QWidget* page);
    // Runs a valve selection; one that leaves the calculation as it was leaves its modified mark as it was.
    void ExecuteValveSelection(TValueDialog& dialog, QWidget* sender);
    void CalcSourceAfterCalculate() override;
    int HelpContextShown(int context) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPages();
    void BuildActions();
    void BuildViewBar();
    void TranslateViewList();
    void AttachDialogs();
    QWidget* MakeControl(const struct TCVControlDef& def, QWidget* parent);
    void RefreshListViewWidgets();
    void ShowFlowsOfTheFurtherPoints(TCustomMCM3ControlValves& m);
    void CopyOrClear(int point, bool copy);
    TCustomMCM3ControlValves* Main() const;
    // Hides every control of the item for printing and remembers it for the way back.
    void HideForPrint(const QString& itemName);
    void HideForPrint(QWidget* control);
    void DoHandleGraphics(bool show, bool print, bool quiet, const QRect& printRect, QPainter* printCanvas);
    void CreateInjectionValve();
    void PrepareSpareCharacteristics();
    std::unique_ptr<ICVCharacteristics> TakeCharacteristics();

    bool FCompleteView = false;
    QPointer<QWidget> FRememberedPage;
    int FChartChoice = 0;
    std::unique_ptr<ICVCurveWindow> FCurveWindow;
    std::map<QString, QPointer<QWidget>> FPages;
    std::map<QString, QPointer<TCustomAutoAlignGroupBox>> FGroups;
    std::map<QString, std::unique_ptr<TValueDialog>> FDialogs;
    std::unique_ptr<tDescriptionListViewResistor> FListViewLiquid;
    std::unique_ptr<tDescriptionListViewResistor> FListViewGas;
    std::unique_ptr<TDescriptionListViewValveTable> FValveTable;
    QTreeWidget* FTreeLiquid = nullptr;
    QTreeWidget* FTreeGas = nullptr;
    QComboBox* FViewList = nullptr;
    QToolBar* FToolBarCV = nullptr;
    // What printing hid, to be shown again after it.
    std::vector<QPointer<QWidget>> FHiddenForPrint;
    // Switch boxes whose choice the print hides; their values print.
    std::vector<QPointer<TMultiSwitchGroupBox>> FChoicesHiddenForPrint;
    bool FMorePointsHiddenForPrint = false;
    // Set for a print whose characteristics could not be computed: the window has no chart to print.
    bool FNoChartToPrint = false;
    QPointer<TFormVDMA89> FSpectrumWindow;
    std::unique_ptr<ICVCharacteristics> FSpare;
    bool FSpareReady = false;
    QTimer* FSpareTimer = nullptr;
};
