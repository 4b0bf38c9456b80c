#pragma once

#include "calcui/forms/FDevavu.h"

#include <array>
#include <memory>

class QLineSeries;
class QPushButton;
class QTabWidget;
class TKelChart;
class TSCMRegression;
class tCustomFunctionDescription;

// "Ventilkurven": every curve of a valve on four charts, each on a tab of its own, and an overview of those
// drawn. Callers Init each function, draw the standard characteristic where the valve has one, Finish and
// show the window modally.
class TFormShowAllControlValveFunctions : public TFormDevavu
{
    Q_OBJECT
public:
    // The charts in the order of their tabs; the overview tab follows them.
    enum TChartIndex
    {
        ciCharacteristic,
        ciValveFactors,
        ciSound,
        ciF1F2G1G2,
        ciCount
    };

    explicit TFormShowAllControlValveFunctions(QWidget* owner = nullptr);
    ~TFormShowAllControlValveFunctions() override;

    // Draws one function of the valve; an invalid one, or one of an unknown id, draws nothing.
    void Init(const tCustomFunctionDescription& FunctionDescription);
    // The inherent characteristic of law 0 .. 3 with the default rangeability; a measured type draws nothing.
    void DrawStandardCharacteristic(int CharacteristicType);
    void Finish();

    TKelChart* Chart(TChartIndex Index) const { return FCharts[Index].Chart; }
    // The series of a function id 1 .. 13, null for another.
    QLineSeries* SeriesOfFunction(int FunctionId) const;
    QLineSeries* SeriesByTitle(TChartIndex Index, const QString& Title) const;
    QTabWidget* PageControl() const { return FPageControl; }
    QWidget* OverviewTab() const { return FOverview; }
    QPushButton* ButtonOk() const { return FOk; }
    int ActiveChart() const { return fActiveChart; }
    int VisibleCharts() const { return fVisibleCharts; }
    TSCMRegression& Regression() const { return *FRegression; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TChartPlace
    {
        TKelChart* Chart = nullptr;
        QWidget* Tab = nullptr;
        const char* Title = nullptr;
        bool Fill = true;
        // Drawn into: the chart and its tab are shown.
        bool Shown = false;
    };

    void BuildChart(TChartIndex Index, const char* Title, const QString& BottomTitle);
    QLineSeries* AddSeries(TChartIndex Index, const QString& Title, const QColor& Colour, int Width,
                           bool Dotted);
    TChartIndex ChartOfFunction(int FunctionId) const;
    bool ChartShown(TChartIndex Index) const;
    void SetFill(TChartPlace& Place, bool Fill);
    void FillAll();
    void LayoutOverview();
    void TabChanged(int Index);
    void SetTitles();

    std::unique_ptr<TSCMRegression> FRegression;
    QTabWidget* FPageControl = nullptr;
    QWidget* FOverview = nullptr;
    QPushButton* FOk = nullptr;
    std::array<TChartPlace, ciCount> FCharts;
    std::array<QLineSeries*, 14> FSeries{};
    QLineSeries* FSeriesXmr = nullptr;
    int fActiveChart = 0;
    int fVisibleCharts = 0;
    bool FChangingTab = false;
};
