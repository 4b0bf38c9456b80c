// bench-links: app app_ui controlvalve charts_ui physics Qt6::Widgets Qt6::Test pel_program_libraries
// The parameter study on the three-point control-valve document: kv over p2 at 50 points for 10 and for 100
// values of T1 (500 and 5,000 recalculations of the study's copy) through the window's own calculation, from
// the command to the end of the worker; the same 500 writes made directly on the copy on this thread, which
// leaves the hand-overs' share as the difference; and how long the window takes to answer while a study runs.
// Beside them the engine's liquid sizing, the yardstick the figures are scaled by.

#include "app/controlvalve/fMainCVCustom.h"
#include "bench/BenchProgram.h"
#include "bench/LiquidSizing.h"
#include "bench/ThreePoints.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcParameter.h"
#include "charts/ui/fShowGraphics.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {



struct TStudySetUp
{
    TBenchProgram Program{true};
    std::unique_ptr<TFormDevavuMainCVCustom> Window;
    TFormShowGraphics* Form = nullptr;
    explicit TStudySetUp(int curves = 10)
    {
        Window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        TCustomMCM3ControlValves& m = *Window->GetMySCM()->GetMCMControlValves();
        EnterThreePoints(m);
        Form = new TFormShowGraphics(Window.get());
        Form->InitParameters(Window->WindowCalcSource(), m.kv, true);
        Form->SetAutomatic(false);
        Form->SetUseZAxis(true);
        Form->SetXParameterName(QStringLiteral("p2"));
        Form->SetZParameterName(QStringLiteral("T1"));
        Form->SetXmin(5);
        Form->SetXmax(9);
        Form->SetZmin(10);
        Form->SetZmax(100);
        Form->SetMaxNoOfPoints(50);
        Form->SetMaxNoOfCurves(curves);
    }
    ~TStudySetUp()
    {
        delete Form;
        Window.reset();
    }
};

void RunStudy(benchmark::State& state, int curves)
{
    TStudySetUp s(curves);
    int points = 0;
    for (auto _ : state) {
        s.Form->DoCalculate();
        while (!s.Form->ThreadFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        points = 0;
        for (int c = 0; c < s.Form->NoOfCurves(); ++c) points += s.Form->Points()[c].nop;
    }
    state.counters["points"] = points;
    if (!s.Form->ThreadSuccessful()) state.SkipWithError("the study did not run");
    // Without the program's data files next to the benchmark no point is accepted, and the time means nothing.
    if (points == 0) state.SkipWithError("no point was computed: build pel_program's data next to the benchmark");
    // Seconds per computed point, over all iterations.
    state.counters["per_point"] =
        benchmark::Counter(double(points) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StudyFiveHundredPoints(benchmark::State& state)
{
    RunStudy(state, 10);
}
BENCHMARK(BM_StudyFiveHundredPoints)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StudyFiveThousandPoints(benchmark::State& state)
{
    RunStudy(state, 100);
}
BENCHMARK(BM_StudyFiveThousandPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

// While the 5,000-point study runs, the window's event loop is asked again and again to run a queued call (as a
// click is queued); the longest wait until it ran is what a click would wait.
void BM_StudyAnswerWhileRunning(benchmark::State& state)
{
    TStudySetUp s(100);
    double longest = 0;
    for (auto _ : state) {
        s.Form->DoCalculate();
        QElapsedTimer asked;
        bool waiting = false;
        while (!s.Form->ThreadFinished()) {
            if (!waiting) {
                waiting = true;
                asked.start();
                QTimer::singleShot(0, s.Form, [&] {
                    longest = std::max(longest, asked.nsecsElapsed() / 1E6);
                    waiting = false;
                });
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }
    state.counters["longest_wait_ms"] = longest;
}
BENCHMARK(BM_StudyAnswerWhileRunning)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same writes and reads on the copy without the worker.
void BM_StudyFiveHundredPointsDirect(benchmark::State& state)
{
    TStudySetUp s;
    TSuperCalcModule& copy = *s.Form->CalcModuleClone();
    auto* x = dynamic_cast<TCalcParameter*>(copy.CalcItemByName(QStringLiteral("p2")));
    auto* z = dynamic_cast<TCalcParameter*>(copy.CalcItemByName(QStringLiteral("T1")));
    auto* y = dynamic_cast<TCalcParameter*>(copy.CalcItemByName(QStringLiteral("kv")));
    for (auto _ : state) {
        for (int c = 0; c < 10; ++c) {
            z->SetValue(10 + 10 * c);
            for (int i = 0; i < 50; ++i) {
                // In the bracket the worker's write takes.
                copy.BeginNarrowSetValues();
                x->SetValue(5 + 4.0L * i / 49);
                copy.EndSetValues();
                benchmark::DoNotOptimize(y->GetValue());
            }
        }
    }
}
BENCHMARK(BM_StudyFiveHundredPointsDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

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
