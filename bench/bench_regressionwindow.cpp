// bench-links: app app_ui dbdialogs_windows Qt6::Widgets Qt6::Test pel_program_libraries
// Dragging one point of a 20-point regression document in its window, as the mouse does it: the hand-over of the
// points, the automatic refit, the curve's refill and the repaint of the chart.

#include "bench/BenchProgram.h"
#include "controls/ui/KelChart.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/fMainRegression.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void BM_DragOnePointOf20(benchmark::State& state)
{
    TBenchProgram program(true);
    auto window = std::make_unique<TFormMainRegression>();
    window->resize(1100, 900);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    TSCMRegression& doc = *window->GetCurrentSCM();
    doc.MCM()->InputOf->SetSwitchStatus(1);
    doc.MCM()->Automatic->SetChecked(true);
    TPointSeries s;
    for (int i = 0; i < 20; ++i) s.AddXY(i, 0.05L * i * i + std::sin(double(i)));
    doc.AssignMeasuredValues(s, false);
    QApplication::processEvents();
    QWidget* viewport = window->Chart()->viewport();
    int step = 0;
    for (auto _ : state) {
        const TPointSeries& now = doc.GetMeasuredValues();
        const QPoint from = window->PositionOf(now.XValue(10), now.YValue(10));
        const QPoint to = from + QPoint(0, (step++ % 2) ? 6 : -6);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        viewport->repaint();
    }
    window->SetDataChanged(false);
    window->CloseAll(smDiscard);
}
BENCHMARK(BM_DragOnePointOf20)->Unit(benchmark::kMillisecond);

// The document's share: the same moved point handed over without a window, refitted automatically.
void BM_RefitOnlyOf20(benchmark::State& state)
{
    TBenchProgram program(false);
    TSCMRegression doc;
    for (TCalcItem* item : doc.MCM()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    doc.Storno();
    doc.SetActive(true);
    doc.MCM()->InputOf->SetSwitchStatus(1);
    doc.MCM()->Automatic->SetChecked(true);
    TPointSeries s;
    for (int i = 0; i < 20; ++i) s.AddXY(i, 0.05L * i * i + std::sin(double(i)));
    int step = 0;
    for (auto _ : state) {
        s.SetXY(10, 10, s.YValue(10) + ((step++ % 2) ? 0.1L : -0.1L));
        doc.AssignMeasuredValues(s, true);
        benchmark::DoNotOptimize(doc.MCM()->K[0]->GetCalcValue());
    }
}
BENCHMARK(BM_RefitOnlyOf20)->Unit(benchmark::kMillisecond);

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
