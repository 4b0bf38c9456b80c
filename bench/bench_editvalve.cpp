// bench-links: app app_ui dbdialogs_windows Qt6::Widgets Qt6::Test pel_program_libraries
// The valve-data editor opened on a shipped valve as "Erweiterte Ventildaten" opens it: InitSCM to the window
// shown and painted.

#include "app/edition/ui/FMainTez.h"
#include "bench/BenchProgram.h"
#include "calc/items/DataSwitch.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "dbwindows/valveeditor/fEditValve.h"
#include "testsupport/ShippedValve.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_OpenTheEditorOnAShippedValve(benchmark::State& state)
{
    TBenchProgram program(true);
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate(nullptr);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    TCustomMCM3ControlValves& m = *window->GetMySCM()->GetMCMControlValves();
    auto* valve = dynamic_cast<tValveDescription*>(&m.ValveType->GetValveDescription());
    if (!valve || !LocateShippedValve(*valve, 1)) {
        state.SkipWithError("no shipped valve 1");
        return;
    }
    for (auto _ : state) {
        TFormEditValve form(window.get());
        form.SetParQuill(false);
        form.InitSCM(*window->GetMySCM(), 3);
        form.show();
        form.repaint();
        QApplication::processEvents();
        form.hide();
    }
    window->SetDataChanged(false);
    window->CloseAll(smDiscard);
}
BENCHMARK(BM_OpenTheEditorOnAShippedValve)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
