#pragma once

// The six input panels of the operating-characteristics window: the further operating points, the valve, the
// control loop, the noise calculation, the fluid and the downstream resistors, each a section of calc controls
// bound to the control-valve document.

#include "charts/characteristics/ui/fCustomEditCVCurves.h"

#include <QPointer>

#include <array>

#include <memory>
#include <vector>

class QLabel;
class QTreeWidget;
class TFormShowGraphics;
class tDescriptionListViewGas;
class tDescriptionListViewLiquid;
class tDescriptionListView;

// The further operating points in a grid of one row per quantity and the three points in columns.
class TFormEditCVCurves1 : public TFormCustomEditCVCurves
{
    Q_OBJECT
public:
    explicit TFormEditCVCurves1(QWidget* owner = nullptr);
    void Initialize(TCustomSCM3ControlValves* document, const QString& caption) override;

    // The rows by the first point's item name, in their order.
    static const std::vector<const char*>& RowItems();
    // The second or third point's item of a row.
    static QString PointItem(const char* first, int point);
    // The cell of a row and column (0 … 3); null where the row has none.
    QWidget* Cell(int row, int column) const;
    QWidget* Grid() const { return FGrid; }
    TCalcNumContParam* CalcNumContParamShortAP() const { return FShortAP; }
    TCalcNumContParam* CalcNumContParamSingleAP() const { return FSingleAP; }
    TCalcNumContParam* CalcNumContParamUnitAP() const { return FUnitAP; }
    QAction* ActionSortAps = nullptr;

protected:
    void BuildContent() override;
    void AfterCalculation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FGrid = nullptr;
    std::vector<std::array<QWidget*, 4>> FCells;
    TCalcNumContParam* FShortAP = nullptr;
    TCalcNumContParam* FSingleAP = nullptr;
    TCalcNumContParam* FUnitAP = nullptr;
};

class TFormEditCVCurvesValveData : public TFormCustomEditCVCurves
{
    Q_OBJECT
public:
    explicit TFormEditCVCurvesValveData(QWidget* owner = nullptr);
    void Initialize(TCustomSCM3ControlValves* document, const QString& caption) override;
    void ActionShowValveCurvesExecute();
    void ActionEditValveExecute();
    void ActionSelectValveExecute(QWidget* sender);
    QAction* ActionShowValveCurves = nullptr;
    QAction* ActionEditValve = nullptr;
    QAction* ActionSelectValve = nullptr;

protected:
    void BuildContent() override;
};

class TFormEditCVCurvesControl : public TFormCustomEditCVCurves
{
    Q_OBJECT
public:
    explicit TFormEditCVCurvesControl(QWidget* owner = nullptr);

protected:
    void BuildContent() override;
};

class TFormEditCVCurvesNoise : public TFormCustomEditCVCurves
{
    Q_OBJECT
public:
    explicit TFormEditCVCurvesNoise(QWidget* owner = nullptr);

protected:
    void BuildContent() override;
};

class TFormEditCVCurvesMedium : public TFormCustomEditCVCurves
{
    Q_OBJECT
public:
    explicit TFormEditCVCurvesMedium(QWidget* owner = nullptr);
    void Initialize(TCustomSCM3ControlValves* document, const QString& caption) override;

protected:
    void BuildContent() override;
};

class TFormEditCVCurvesResistor : public TFormCustomEditCVCurves
{
    Q_OBJECT
public:
    explicit TFormEditCVCurvesResistor(QWidget* owner = nullptr);
    ~TFormEditCVCurvesResistor() override;
    void Initialize(TCustomSCM3ControlValves* document, const QString& caption) override;
    void ActionShowResistorDetailsExecute();
    void ActionOptimizationExecute();

    QAction* ActionSuggestNoOfResistors = nullptr;
    QAction* ActionShowResistorDetails = nullptr;
    QAction* ActionOptimization = nullptr;
    tDescriptionListViewGas& ListViewGas() const { return *FListViewGas; }
    tDescriptionListViewLiquid& ListViewLiquid() const { return *FListViewLiquid; }
    QTreeWidget* TreeGas() const { return FTreeGas; }
    QTreeWidget* TreeLiquid() const { return FTreeLiquid; }
    // The study of the graphical optimisation while it is open; it belongs to the panel.
    TFormShowGraphics* Study() const;

protected:
    void BuildContent() override;
    void AfterCalculation() override;

private:
    // The commands' and views' states after a calculation; at opening also without one.
    void ApplyResistorRules();
    void FillTrees();
    std::unique_ptr<tDescriptionListViewGas> FListViewGas;
    std::unique_ptr<tDescriptionListViewLiquid> FListViewLiquid;
    QTreeWidget* FTreeGas = nullptr;
    QTreeWidget* FTreeLiquid = nullptr;
    QPointer<TFormShowGraphics> FStudy;
};
