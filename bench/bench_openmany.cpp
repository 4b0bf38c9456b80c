// bench-links: app app_ui controlvalve physics Qt6::Widgets Qt6::Test pel_program_libraries
// Opening many calculations at once into the edition's main window, as the open dialog hands them over: 50
// saved four-point documents, from the command to the window showing the last of them, and the calculations
// closed again between the rounds. Beside it the engine's liquid sizing, the yardstick the figure is scaled by.

#include "app/calcwindow/ui/FMxModule.h"
#include "app/edition/ui/FMainTez.h"
#include "bench/BenchProgram.h"
#include "bench/FourPointDocument.h"
#include "bench/LiquidSizing.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_OpenFiftyCalculations(benchmark::State& state)
{
    constexpr int cFiles = 50;
    TBenchProgram program(true);
    QTemporaryDir folder;
    QStringList files;
    for (int i = 0; i < cFiles; ++i) {
        files << folder.filePath(QStringLiteral("FV %1.MCV").arg(i + 1));
        WriteFourPointDocument(files.back(), QStringLiteral("FV %1").arg(i + 1));
    }
    TFormDevavuMainControlValves window;
    window.FormCreate();
    for (auto _ : state) {
        TScriptedUiService::Answer chosen;
        chosen.Accepted = true;
        chosen.Text = files.front();
        chosen.Texts = files;
        program.Ui().Script(chosen);
        if (!window.OpenFile(2, true, true, QString(), true)) {
            state.SkipWithError("not opened");
            return;
        }
        state.PauseTiming();
        if (window.CalculationList().GetCount() != cFiles + 1) state.SkipWithError("not every file was opened");
        window.CloseAll(smDiscard);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFiftyCalculations)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
