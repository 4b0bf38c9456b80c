#pragma once

#include "calcui/forms/FDevavu.h"

#include <map>
#include <memory>

class QLineSeries;
class QPushButton;
class QScatterSeries;
class QToolBar;
class QToolButton;
class TCalcItem;
class TCalcParameter;
class TCalcSource;
class TKelChart;
class TSCMRegression;
class tCustomFunctionDescription;

// One valve function as a curve over its x parameter. The caller Inits it and shows it modally.
class TFormShowFunction : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormShowFunction(QWidget* owner = nullptr);
    ~TFormShowFunction() override;

    // The axes take caption, symbol, quantity and unit of the parameters.
    void Init(const QString& Caption, const tCustomFunctionDescription& FunctionDescription,
              const TCalcParameter& YParameter, const TCalcParameter& XParameter);

    TKelChart* Chart() const { return FChart; }
    QLineSeries* SeriesFunction() const { return FSeriesFunction; }
    QScatterSeries* SeriesValues() const { return FSeriesValues; }
    QScatterSeries* SeriesSelected() const { return FSeriesSelected; }
    QToolBar* ToolBarQuick() const { return FToolBarQuick; }
    // "Spline", " 1 " .. " 9 ", "Ex", "Lg", "Pot", "y-log" by their captions.
    QToolButton* QuickButton(const QString& Caption) const;
    QPushButton* ButtonOk() const { return FOk; }
    TSCMRegression& Regression() const { return *FRegression; }

private:
    void BuildChart();
    void BuildQuickBar();
    void AfterDataChange(TCalcItem* Item);
    void RefreshSeries();
    void RefreshAxisTitle(bool X);
    void RefreshQuickButtons();
    void RefreshInputMode();
    void SetTopMargin();

    std::unique_ptr<TSCMRegression> FRegression;
    std::unique_ptr<TCalcSource> FCalcSource;
    TKelChart* FChart = nullptr;
    QLineSeries* FSeriesFunction = nullptr;
    QScatterSeries* FSeriesValues = nullptr;
    QScatterSeries* FSeriesSelected = nullptr;
    QToolBar* FToolBarQuick = nullptr;
    QPushButton* FOk = nullptr;
    std::map<QString, QToolButton*> FQuick;
    bool FRefreshing = false;
};
