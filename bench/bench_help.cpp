// bench-links: help_ui
// F1 to page shown in the help viewer, on the fixture help the build compiles: the first request of a run
// (collection set-up, registration, look-up, rendering) and a further one. Targets: 300 ms and 30 ms.
#include "help/viewer/ui/HelpCollection.h"
#include "help/viewer/ui/HelpViewerWindow.h"
#include "help/viewer/ui/QtHelpViewer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString FixtureQch()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../helpfixture/Hilfe/Ventil.qch");
}

void BM_HelpFirstRequest(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        state.ResumeTiming();
        THelpCollection collection;
        TQtHelpViewer viewer(collection);
        if (!viewer.ShowContext(FixtureQch(), 1200)) state.SkipWithError("the fixture help is not there");
        QApplication::processEvents();
        benchmark::DoNotOptimize(viewer.Window()->Browser()->document());
        state.PauseTiming();
        viewer.CloseAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HelpFirstRequest)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HelpFurtherRequest(benchmark::State& state)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    THelpCollection collection;
    TQtHelpViewer viewer(collection);
    viewer.ShowContext(FixtureQch(), 1300);
    int id = 1200;
    for (auto _ : state) {
        if (!viewer.ShowContext(FixtureQch(), id)) state.SkipWithError("the fixture help is not there");
        QApplication::processEvents();
        benchmark::DoNotOptimize(viewer.Window()->Browser()->document());
        id = id == 1200 ? 1300 : 1200; // another page each time, so that each is rendered
    }
}
BENCHMARK(BM_HelpFurtherRequest)->Unit(benchmark::kMillisecond);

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
