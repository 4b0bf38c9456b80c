#pragma once

// The octave-band sound levels of operating point 1 as a bar chart with the totals: the internal sound
// power (or, for a liquid after the 2003 method, the internal sound pressure), the external A-weighted sound
// power and sound pressure. The window redraws after every calculation of the document it is linked to.

#include "calcui/forms/FDevavu.h"
#include "foundation/decl/misctype.h"

#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QMenu;
class QMenuBar;
class TCalcParameter;
class TCalcSource;
class TCustomSCM3ControlValves;
class TKelChart;

class TFormVDMA89 : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormVDMA89(QWidget* owner = nullptr);
    ~TFormVDMA89() override;

    // The calculation window links the calc source to its document.
    TCalcSource& CalcSourceRuler() const { return *FCalcSourceRuler; }
    void LinkDocument(TCustomSCM3ControlValves* document);

    // Reads the linked document and redraws.
    void Refresh();
    // Fixes the left axis's maximum; 0 makes it automatic.
    void Scale(Extended maximum);

    TKelChart* Chart() const { return FChart; }
    QBarSet* SeriesLwi() const { return FSeriesLwi; }
    QBarSet* SeriesLwAa() const { return FSeriesLwAa; }
    QBarSet* SeriesLpAa() const { return FSeriesLpAa; }
    QBarSeries* Bars() const { return FBars; }
    QBarCategoryAxis* BarAxis() const { return FBarAxis; }
    QMenuBar* MainMenu() const { return FMainMenu; }
    QAction* ActionLegend() const { return FLegend; }
    QAction* ActionValues() const { return FValues; }
    QAction* ActionUndoZoom() const { return FUndoZoom; }
    QAction* ActionScaleAuto() const { return FScaleAuto; }
    QAction* ActionScale100() const { return FScale100; }
    QAction* ActionScale140() const { return FScale140; }
    QAction* ActionScale180() const { return FScale180; }
    // The maximum of the left axis as drawn, and whether it follows the values.
    double AxisMaximum() const;
    bool AxisAutomatic() const { return FAutomatic; }
    // The left axis's labels, as our number formatting writes them.
    QStringList AxisLabels() const;

    static const char* const cBarLabels[6];

private:
    void LayoutLeftAxis();
    void SetBars(QBarSet* set, Extended total, const std::array<TCalcParameter*, 5>& bands);
    void SetScaleItem(QAction* item, Extended maximum);

    std::unique_ptr<TCalcSource> FCalcSourceRuler;
    TKelChart* FChart = nullptr;
    QBarSeries* FBars = nullptr;
    QBarSet* FSeriesLwi = nullptr;
    QBarSet* FSeriesLwAa = nullptr;
    QBarSet* FSeriesLpAa = nullptr;
    QBarCategoryAxis* FBarAxis = nullptr;
    QMenuBar* FMainMenu = nullptr;
    QAction* FLegend = nullptr;
    QAction* FValues = nullptr;
    QAction* FUndoZoom = nullptr;
    QAction* FScaleAuto = nullptr;
    QAction* FScale100 = nullptr;
    QAction* FScale140 = nullptr;
    QAction* FScale180 = nullptr;
    QActionGroup* FScales = nullptr;
    bool FAutomatic = false;
    Extended FMaximum = 140;
};
