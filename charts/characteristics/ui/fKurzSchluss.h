#pragma once

// The plant-system window "DEVAVU Anlagensystem": the inlet and outlet pressures of the valve at up to three
// operating points, the plant curves through them, the short-circuit flow and the flow at full travel, edited
// in fields or by dragging the chart's points, on the user's own control-valve document. The document's state
// when the window received it (or at the last "Uebernehmen") is kept, so that the caller can put it back.

#include "calcui/forms/FDevavu.h"
#include "charts/characteristics/PlantSystem.h"

#include <QByteArray>

#include <array>
#include <functional>

class QAbstractSeries;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class TCustomSCM3ControlValves;
class TFormCustomEditCVCurves;
class TKelChart;
class TScienceNumEdit;

class TFormKurzSchluss : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormKurzSchluss(QWidget* owner = nullptr);
    ~TFormKurzSchluss() override;

    void SetSCM(TCustomSCM3ControlValves* document);
    TCustomSCM3ControlValves* SCM() const { return fSCM; }
    void StoreSCM();
    void Restore();
    // The document's operating points with all of p1, p2 and qm available (0 … 3).
    int GetNoOfAps() const;
    bool GetHide2() const { return fPlant.Hidden(1); }
    bool GetHide3() const { return fPlant.Hidden(2); }
    void SetHide2(bool value);
    void SetHide3(bool value);
    void UpdateValues();
    void CheckInputs();
    void ShowCurves();
    // Writes the values into the document and recalculates it; false when the user declined the valve change
    // the Kv check asked for.
    bool ReCalculate(bool checkKv);
    void ApplyChanges(bool recalc, bool checkKv);
    bool OpenValveDataDialog(Extended kv);
    bool Launch(TFormCustomEditCVCurves& panel, Extended kv);
    // The chart scaled to one landscape page of the printer; its orientation comes back on every exit. False
    // when the printer could not be written.
    bool PrintChart(QPrinter& printer);
    // "Drucken": the printer chosen in the calculations' printer dialog; says so when it cannot print.
    void ActionPrintExecute();
    bool SystemOk() const { return fSystemOk; }
    const Charts::tPlantSystem& Plant() const { return fPlant; }
    void done(int result) override;

    // ---- parts
    TScienceNumEdit* Edit(const char* name) const;
    TKelChart* KelChart1() const { return FChart; }
    QAbstractSeries* Series(const char* name) const;
    QLabel* LabelError() const { return FLabelError; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonApply() const { return FButtonApply; }
    QCheckBox* CheckBoxHideOp2() const { return FHide[0]; }
    QCheckBox* CheckBoxHideOp3() const { return FHide[1]; }
    QAction* ActionPrint = nullptr;
    QAction* ActionEditValve = nullptr;
    // The widget point of a chart point of a series.
    QPoint PointOnScreen(QAbstractSeries* series, int index) const;
    // Seam: each valve-data panel the Kv check or the valve choice opens, before it is shown.
    std::function<void(TFormCustomEditCVCurves&)> OnPanelCreated;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEdits(QWidget* panel);
    void BuildChart();
    void UpdateValues(bool qmaxKnown);
    void ReadEdits();
    void WriteEdits();
    void SetSystemOk(bool value);
    void SetMVMoving(bool value);
    void EditChanged(const QString& name);
    void ButtonOkClick();
    void ButtonApplyClick();
    void MouseUp(const QPoint& at);

    TCustomSCM3ControlValves* fSCM = nullptr;
    QByteArray fMemoryStream;
    Charts::tPlantSystem fPlant;
    bool fStoreUseHistory = false;
    bool fSystemOk = true;
    bool fMVMoving = false;
    QAbstractSeries* fMVSeries = nullptr;
    int fMVIndex = -1;
    QPoint fMVOld;
    bool fWriting = false;
    bool fValveDialogOpened = false;
    // The last Kv check found that the liquid flashes before the valve at q100.
    bool fInletFlashes = false;
    void ShowInletFlashes();
    std::map<QString, TScienceNumEdit*> FEdits;
    std::map<QString, QAbstractSeries*> FSeries;
    std::array<QGroupBox*, 5> FGroups{};
    std::array<QCheckBox*, 2> FHide{};
    TKelChart* FChart = nullptr;
    QLabel* FLabelError = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonApply = nullptr;
};

// The plant system on the document, modal; any result but OK puts the document back. The modal result.
int ExecutePlantSystemWindow(TCustomSCM3ControlValves& document, QWidget* owner);
