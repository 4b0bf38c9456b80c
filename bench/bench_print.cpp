// bench-links: app app_ui controlvalve output output_ui Qt6::Widgets pel_program_libraries
// Printing the three-point water calculation from the edition's shown main window: the whole PDF export
// (options merged, two layout passes, painting, document properties) and the two layout passes alone.
#include "app/edition/ui/FMainTez.h"
#include "bench/BenchProgram.h"
#include "bench/ThreePoints.h"
#include "calcui/ui/CalcMessager.h"
#include "controlvalve/SCM3ControlValves.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintAndExportUi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TFormDevavuMainControlValves> ThreePointWindow()
{
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate();
    window->resize(1280, 900);
    window->show();
    QApplication::processEvents();
    auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(window->SuperCalcModule());
    EnterThreePoints(*doc->GetMCMControlValves());
    doc->Calculate();
    QApplication::processEvents();
    return window;
}

void BM_PrintThreePointsToPdf(benchmark::State& state)
{
    TBenchProgram program(true);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("three points.pdf"));
    std::unique_ptr<TFormDevavuMainControlValves> window = ThreePointWindow();
    for (auto _ : state) {
        QString written;
        window->SaveAsPDF(file, QString(), false, written);
        benchmark::DoNotOptimize(written);
    }
    window->SetDataChanged(false);
}
BENCHMARK(BM_PrintThreePointsToPdf)->Unit(benchmark::kMillisecond);

void BM_LayOutThreePoints(benchmark::State& state)
{
    TBenchProgram program(true);
    std::unique_ptr<TFormDevavuMainControlValves> window = ThreePointWindow();
    window->PrintOptions().SetValues(window->GetCurrentGUID());
    LayOutUnshownPages(*window);
    TCalcPrint job;
    job.SetSuperCalcModule(window->SuperCalcModule());
    job.SetCalcWindow(window.get());
    for (QWidget* section : window->PrintSections()) job.AddCalcElement(section);
    if (TCalcMessager* panel = window->MessagePanel()) job.AddCalcElement(panel);
    for (auto _ : state) {
        job.MakePageList();
        benchmark::DoNotOptimize(job.PageCount());
    }
    window->SetDataChanged(false);
}
BENCHMARK(BM_LayOutThreePoints)->Unit(benchmark::kMillisecond);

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
