// bench-links: app app_ui dbdialogs_ui Qt6::Widgets Qt6::Test pel_program_libraries
// "Ventilkurven" of the control-valve window for a shipped valve with its FL², xT and Fd curves and the
// equal- percentage characteristic: from the action to the window shown (and closed again at once).

#include "app/edition/ui/FMainTez.h"
#include "bench/BenchProgram.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "dbdialogs/valvedata/ui/fShowAllControlValveFunctions.h"
#include "testsupport/ShippedValve.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

void BM_ValveCurvesOfAShippedValve(benchmark::State& state)
{
    TBenchProgram program(true);
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate(nullptr);
    window->resize(1280, 900);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    TCustomMCM3ControlValves& m = *window->GetMySCM()->GetMCMControlValves();
    auto* valve = dynamic_cast<tValveDescription*>(&m.ValveType->GetValveDescription());
    if (!valve || !LocateShippedValve(*valve, 1)) {
        state.SkipWithError("no shipped valve 1");
        return;
    }
    m.ValveFromDatabase->SetChecked(true);
    m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
    QApplication::processEvents();
    // Closes the window as soon as it shows; a window is painted when it is exposed.
    std::function<void()> closeWhenShown = [&] {
        if (auto* form = qobject_cast<TFormShowAllControlValveFunctions*>(QApplication::activeModalWidget());
            form && form->isVisible()) {
            form->repaint();
            form->accept();
            return;
        }
        QTimer::singleShot(0, closeWhenShown);
    };
    for (auto _ : state) {
        QTimer::singleShot(0, closeWhenShown);
        window->ActionShowValveCurves->trigger();
    }
    window->SetDataChanged(false);
    window->CloseAll(smDiscard);
}
BENCHMARK(BM_ValveCurvesOfAShippedValve)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
