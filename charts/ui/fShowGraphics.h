#pragma once

#include "calcui/forms/FDevavu.h"
#include "charts/study/ThreadGraphics.h"
#include "foundation/numbers/MathUtil.h"

#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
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
class TFormShowGraphics : public TFormDevavu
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
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void GetXParameters(QComboBox* list, int maxSwitchValues, bool forZ);
    bool Listed(const TCalcItem& item, bool forZ, int maxSwitchValues) const;
    void SetXCalcParameter(TCalcItem* item);
    void SetZCalcParameter(TCalcItem* item);
    void ResetInputStates(TCalcItem* item);
    TCalcItem* SetInputStates(TCalcItem* item);
    void ReplaceRange(std::unique_ptr<TCalcModuleRange>& range, TCalcSource& source, TCalcItem* item,
                      QWidget* bar);
    void BeginCalculate();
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
    QAction* fActionCalculate = nullptr;
    QAction* fActionCancel = nullptr;
    QAction* fActionAutomatic = nullptr;
    QAction* fActionUseZAxis = nullptr;
    QAction* fActionOptions = nullptr;
};
