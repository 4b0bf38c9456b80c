// bench-links: app app_ui controlvalve Qt6::Widgets Qt6::Test pel_program_libraries
// The program as a user meets it: the real program started up to its first shown main window with the three
// databases loaded (its own automation report), and a saved control-valve document with four points in use
// opened into the edition's main window with its recalculation.
#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/edition/SCM3Tez.h"
#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/help/ProgramHelp.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "bench/BenchProgram.h"
#include "bench/FourPointDocument.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The program's start-up to its first shown window, as the program itself reports it.
void BM_StartUpToShownWindow(benchmark::State& state)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/pelmora");
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.path() + u'/' + QString::fromLatin1(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QString::fromLatin1(name), folder);
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PELMORA_AUTOMATION"), QStringLiteral("1"));
    const QRegularExpression shown(QStringLiteral("pelmora: shown (\\d+) ms"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {});
        if (!p.waitForFinished(60000)) {
            p.kill();
            state.SkipWithError("the program did not end");
            return;
        }
        const auto m = shown.match(QString::fromUtf8(p.readAllStandardError()));
        if (!m.hasMatch()) {
            state.SkipWithError("no shown report");
            return;
        }
        state.SetIterationTime(m.captured(1).toDouble() / 1000.0);
    }
}
BENCHMARK(BM_StartUpToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the saved document into the window (read, list, lock, recalculation) and closing it again.
void BM_OpenDocumentIntoWindow(benchmark::State& state)
{
    TBenchProgram program(true);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("four points.MCV"));
    WriteFourPointDocument(file);
    TFormDevavuMainControlValves window;
    window.FormCreate();
    for (auto _ : state) {
        if (!window.ReadFromFile(file, 0, false, false, true, false)) {
            state.SkipWithError("not read");
            return;
        }
        auto* doc = dynamic_cast<TSCM3ControlValves*>(window.SuperCalcModule());
        // One recalculation as the window runs it: inside one update of the document.
        if (doc) {
            doc->BeginUpdate();
            doc->GetMCMControlValves()->Calculate();
            doc->EndUpdate(true);
        }
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        window.CloseCalculation(smDiscard);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDocumentIntoWindow)->Unit(benchmark::kMillisecond);

// The edition's main window with the four-point document read into it; none when it does not read.
std::unique_ptr<TFormDevavuMainControlValves> FourPointWindow(const QTemporaryDir& folder, benchmark::State& state)
{
    const QString file = folder.filePath(QStringLiteral("four points.MCV"));
    WriteFourPointDocument(file);
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate();
    if (window->ReadFromFile(file, 0, false, false, true, false)) return window;
    state.SkipWithError("not read");
    return nullptr;
}

// One input change of the four-point document in the window, where the document keeps its undo history.
void BM_InputChangeInWindow(benchmark::State& state)
{
    TBenchProgram program(true);
    QTemporaryDir folder;
    std::unique_ptr<TFormDevavuMainControlValves> shown = FourPointWindow(folder, state);
    if (!shown) return;
    TFormDevavuMainControlValves& window = *shown;
    auto* doc = dynamic_cast<TSCM3ControlValves*>(window.SuperCalcModule());
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    bool up = false;
    for (auto _ : state) {
        EnterValue(m.P1, up ? 6.9L : 6.8L);
        up = !up;
        benchmark::DoNotOptimize(m.kv->GetValue());
    }
}
BENCHMARK(BM_InputChangeInWindow)->Unit(benchmark::kMillisecond);

void TypeKeys(QLineEdit& edit, const QString& text)
{
    edit.setFocus(Qt::TabFocusReason);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// Out of line, so that an instruction count can take the typing alone (callgrind --toggle-collect='*TypeValue*');
// the warm-up before the loop types through TypeKeys, so that such a count leaves out the first paint's set-up.
[[gnu::noinline]] void TypeValue(QLineEdit& edit, const QString& text) { TypeKeys(edit, text); }

// One value typed as a user types it into the shown window's field: key events, the field left with Tab, the
// calculation and the refresh of the fields bound to its results.
void BM_TypedValueInWindow(benchmark::State& state)
{
    TBenchProgram program(true);
    QTemporaryDir folder;
    std::unique_ptr<TFormDevavuMainControlValves> shown = FourPointWindow(folder, state);
    if (!shown) return;
    TFormDevavuMainControlValves& window = *shown;
    window.resize(1280, 900);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    QLineEdit* edit = nullptr;
    for (TCalcNumContainer* c : window.DialogPageControl()->currentWidget()->findChildren<TCalcNumContainer*>())
        if (c->CalcItemName() == QLatin1String("P1") && c->CalcNumEdit()) edit = c->CalcNumEdit();
    if (!edit) {
        state.SkipWithError("no field of p1 on the page shown");
        return;
    }
    for (const char* text : {"6.8", "6.9", "6.8", "6.9"}) TypeKeys(*edit, QString::fromLatin1(text));
    bool up = false;
    for (auto _ : state) {
        TypeValue(*edit, up ? QStringLiteral("6.9") : QStringLiteral("6.8"));
        up = !up;
    }
}
BENCHMARK(BM_TypedValueInWindow)->Unit(benchmark::kMillisecond);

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
