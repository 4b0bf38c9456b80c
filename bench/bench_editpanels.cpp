// bench-links: app app_ui controlvalve charts_ui Qt6::Widgets Qt6::Test pel_program_libraries
// The operating-point panel of the characteristics window on the three-point control-valve document: made,
// initialised (the document's snapshot, the binding of its 200 fields, the layout) and shown once; and one
// edit of the plant-system window (p2 of the first point left: the document recalculated, its maximum flow,
// the values read back, the curves drawn).

#include "app/controlvalve/fMainCVCustom.h"
#include "bench/BenchProgram.h"
#include "bench/ThreePoints.h"
#include "charts/characteristics/ui/fEditCVCurves.h"
#include "charts/characteristics/ui/fKurzSchluss.h"
#include "controls/ui/NumEdit.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_OpenOperatingPointPanel(benchmark::State& state)
{
    TBenchProgram program(true);
    auto window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
    TCustomSCM3ControlValves& doc = *window->GetMySCM();
    EnterThreePoints(*doc.GetMCMControlValves());
    for (auto _ : state) {
        TFormEditCVCurves1 panel(window.get());
        panel.Initialize(&doc, QStringLiteral("Bench"));
        panel.show();
        QApplication::processEvents();
        panel.hide();
    }
}
BENCHMARK(BM_OpenOperatingPointPanel)->Unit(benchmark::kMillisecond);

// The snapshot alone, which every panel takes once when it opens.
void BM_PanelSnapshot(benchmark::State& state)
{
    TBenchProgram program(true);
    auto window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
    TCustomSCM3ControlValves& doc = *window->GetMySCM();
    EnterThreePoints(*doc.GetMCMControlValves());
    for (auto _ : state) benchmark::DoNotOptimize(doc.SaveSnapshot(false));
}
BENCHMARK(BM_PanelSnapshot)->Unit(benchmark::kMillisecond);


void BM_PlantSystemEdit(benchmark::State& state)
{
    TBenchProgram program(true);
    auto window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
    TCustomSCM3ControlValves& doc = *window->GetMySCM();
    EnterThreePoints(*doc.GetMCMControlValves());
    doc.GetMCMControlValves()->Optimization->SetChecked(true);
    TFormKurzSchluss form(window.get());
    form.SetSCM(&doc);
    form.show();
    QApplication::processEvents();
    bool up = false;
    for (auto _ : state) {
        form.Edit("p21")->SetValue(up ? 7.2L : 7.1L);
        up = !up;
    }
    form.hide();
    form.Restore();
}
BENCHMARK(BM_PlantSystemEdit)->Unit(benchmark::kMillisecond);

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
