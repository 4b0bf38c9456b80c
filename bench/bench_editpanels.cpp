// bench-links: app app_ui controlvalve charts_ui Qt6::Widgets Qt6::Test pel_program_libraries
// The operating-point panel of the characteristics window on the three-point control-valve document: made,
// initialised (the document's snapshot, the binding of its 200 fields, the layout) and shown once; and one
// edit of the plant-system window (p2 of the first point left: the document recalculated, its maximum flow,
// the values read back, the curves drawn); and the characteristics' value table at the step of 10 % (eleven
// travels, the ruler moved and its copy written at each).

#include "app/controlvalve/fMainCVCustom.h"
#include "bench/BenchProgram.h"
#include "bench/ThreePoints.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/ui/fCharAsTable.h"
#include "charts/characteristics/ui/fEditCVCurves.h"
#include "charts/characteristics/ui/fPressureCurves.h"
#include "charts/characteristics/ui/fKurzSchluss.h"
#include "controls/ui/NumEdit.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"

#include <QApplication>
#include <QComboBox>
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

void BM_ValueTableStep10(benchmark::State& state)
{
    TBenchProgram program(true);
    auto window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
    TCustomSCM3ControlValves& doc = *window->GetMySCM();
    EnterThreePoints(*doc.GetMCMControlValves());
    doc.GetMCMControlValves()->CharacteristicType->SetSwitchStatus(ctLinear);
    doc.CalculateQMax(false);
    doc.CalculateQmin();
    Charts::tPQCharacteristics characteristic;
    if (!characteristic.Init(doc)) return state.SkipWithError("no characteristic");
    characteristic.CalculateCurves(QStringLiteral("Bench"), true);
    auto* form = new TFormPressureCurves(window.get());
    form->SetCharacteristic(&characteristic);
    TFormCharAsTable& table = *form->ValueTable();
    table.ComboSteps()->setCurrentIndex(0);
    table.CalcSourceRuler().SetLinkedCalcModule(characteristic.SCMClone());
    table.FillCheckListBox();
    for (auto _ : state) table.Calculate();
    delete form;
}
BENCHMARK(BM_ValueTableStep10)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
