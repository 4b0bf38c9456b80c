// bench-links: controls_ui
// A mouse move over a chart of 10 series with 1000 points each: the legend
// hit test and the ruler reading of the active curve.
#include "controls/ui/KelChart.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

TKelChart* MakeChart()
{
    auto* chart = new TKelChart;
    chart->resize(900, 600);
    for (int s = 0; s < 10; ++s) {
        QList<QPointF> pts;
        for (int i = 0; i < 1000; ++i)
            pts.append(QPointF(i * 0.1, std::sin(i * 0.01 + s) + s));
        chart->AddLine(QStringLiteral("Kurve %1").arg(s), pts);
    }
    chart->SetActiveLegend(true);
    chart->SetRulerVisible(true);
    chart->SetAutoRuler(true);
    chart->SetActiveCurveNo(9);
    chart->show();
    QApplication::processEvents();
    chart->grab();
    return chart;
}

void BM_ChartMouseMove(benchmark::State& state)
{
    TKelChart* chart = MakeChart();
    const QRect plot = chart->PlotRect();
    int x = plot.left();
    for (auto _ : state) {
        chart->DoMouseMove(Qt::NoModifier, x, plot.center().y());
        benchmark::DoNotOptimize(chart->RulerYValue());
        x = x + 7 < plot.right() ? x + 7 : plot.left();
    }
    delete chart;
}
BENCHMARK(BM_ChartMouseMove);

void BM_ChartLegendHitTest(benchmark::State& state)
{
    TKelChart* chart = MakeChart();
    tKelClickLegend& legend = chart->ClickLegend();
    int y = legend.fy1;
    for (auto _ : state) {
        chart->DoMouseMove(Qt::NoModifier, legend.fx1 + 20, y);
        benchmark::DoNotOptimize(chart->HighlightedCurveNo());
        y = y + 5 < legend.fy2 ? y + 5 : legend.fy1;
    }
    delete chart;
}
BENCHMARK(BM_ChartLegendHitTest);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
