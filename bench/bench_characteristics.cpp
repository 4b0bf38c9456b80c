// bench-links: app app_ui controlvalve charts_ui Qt6::Widgets Qt6::Test pel_program_libraries
// The operating-characteristics window on the three-point control-valve document with a linear valve: showing
// the computed characteristic (all series of the four charts filled and drawn once), and one refresh of the
// ruler (the ruler document written and the status bar filled).

#include "app/controlvalve/fMainCVCustom.h"
#include "bench/BenchProgram.h"
#include "bench/ThreePoints.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/ui/fPressureCurves.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TCurvesSetUp
{
    TBenchProgram Program{true};
    std::unique_ptr<TFormDevavuMainCVCustom> Window;
    Charts::tPQCharacteristics Characteristic;
    TFormPressureCurves* Form = nullptr;
    bool Valid = false;
    TCurvesSetUp()
    {
        Window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        TCustomSCM3ControlValves& doc = *Window->GetMySCM();
        TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
        EnterThreePoints(m);
        m.CharacteristicType->SetSwitchStatus(ctLinear);
        doc.CalculateQMax(false);
        doc.CalculateQmin();
        if (!Characteristic.Init(doc)) return;
        Characteristic.CalculateCurves(QStringLiteral("Bench"), true);
        Valid = Characteristic.GetValid();
        Form = new TFormPressureCurves(Window.get());
        Form->resize(1000, 750);
        Form->show();
        QApplication::processEvents();
    }
    ~TCurvesSetUp()
    {
        delete Form;
        Window.reset();
    }
};

void BM_ShowCharacteristic(benchmark::State& state)
{
    TCurvesSetUp s;
    if (!s.Valid) {
        state.SkipWithError("no characteristic");
        return;
    }
    for (auto _ : state) {
        s.Form->SetCharacteristic(&s.Characteristic);
        s.Form->repaint();
    }
}
BENCHMARK(BM_ShowCharacteristic)->Unit(benchmark::kMillisecond);

void BM_RulerRefresh(benchmark::State& state)
{
    TCurvesSetUp s;
    if (!s.Valid) {
        state.SkipWithError("no characteristic");
        return;
    }
    s.Form->SetCharacteristic(&s.Characteristic);
    bool up = false;
    for (auto _ : state) {
        s.Form->SetRulerH(up ? 40.5 : 60.5);
        s.Form->ActualizeRulerValues();
        s.Form->DrawCrosses();
        up = !up;
    }
}
BENCHMARK(BM_RulerRefresh)->Unit(benchmark::kMillisecond);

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
