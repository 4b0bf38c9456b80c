#pragma once

// The operating-characteristics window "Betriebskennlinien": four charts in equal quarters over the travel
// (flow and its gain, pressures, flow coefficient, sound levels) of the shown characteristics, with the ruler
// across all four.

#include "charts/characteristics/ui/fCustomChart.h"

#include <array>
#include <memory>

class TKelChart;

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
    void ActualizeRulerValues() override;
    void UndoAllZooms() override;

    const std::array<TKelChart*, 4>& Charts() const { return FCharts; }
    Charts::tPQCharacteristics* PQCharacteristics() const { return FShown; }
    Charts::tPQRuler* Ruler() const { return FRuler.get(); }

protected:
    void HardCopy(QPainter& painter, const QRect& rect) override;
    void DrawCrosses() override {}
    void SetChartCursor() override;
    void FullScreenView() override;
    void SelectCurves() override {}
    TSuperCalcModule* SCMOfSelectedCharacteristic() const override;
    void Clear() override;
    void Print(QPainter& painter, const QRect& rect) override { HardCopy(painter, rect); }

private:
    void FillCharts();

    std::array<TKelChart*, 4> FCharts{};
    Charts::tPQCharacteristics* FShown = nullptr;
    std::unique_ptr<Charts::tPQRuler> FRuler;
};
