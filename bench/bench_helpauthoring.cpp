// bench-links: help_ui app_ui controlvalve pel_program_libraries
// Opening the help file chooser of the authoring tool on a folder of 1,000 topic pages with their titles
// shown (each page read for its banner), target under 200 ms; opening the authoring window on the real
// control-valve window (its project, its control and message trees), target under 1 s.
#include "help/authoring/FHelpProject.h"
#include "help/authoring/FSelectHelpFile.h"

#include "BenchProgram.h"
#include "app/edition/ui/FMainTez.h"
#include "help/project/ui/WindowHelpProject.h"

#include "foundation/decl/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

void BM_SelectHelpFileOpen(benchmark::State& state)
{
    QTemporaryDir program, settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.filePath(QStringLiteral("user")));
    TExePathScope scope(program.path());
    const QString folder = program.filePath(QStringLiteral("Hilfe/Source/Ventil"));
    QDir().mkpath(folder);
    QDir().mkpath(program.filePath(QStringLiteral("Hilfe/Source/Common")));
    for (int i = 0; i < 1000; ++i) {
        QFile page(folder + QStringLiteral("/Page%1.htm").arg(i, 4, 10, QLatin1Char('0')));
        page.open(QIODevice::WriteOnly);
        page.write("<html><head><title>Seite</title></head><body><p class=\"banner\">Thema " + QByteArray::number(i) +
                   " &amp; Druck</p><p>" + QByteArray(2000, 'x') + "</p></body></html>");
    }
    const QString selected = folder + QStringLiteral("/Page0500.htm");
    for (auto _ : state) {
        TFormSelectHelpFile form;
        form.SetProjectName(QStringLiteral("Ventil"));
        form.SetItemName(QStringLiteral("Eintrittsdruck"));
        form.SetFileName(selected);
        form.show();
        QApplication::processEvents();
        if (form.ListViewFiles->topLevelItemCount() != 1000 || form.FileName().isEmpty())
            state.SkipWithError("the pages are not listed");
    }
}
BENCHMARK(BM_SelectHelpFileOpen)->Unit(benchmark::kMillisecond);

void BM_AuthoringWindowOpen(benchmark::State& state)
{
    TBenchProgram program(true);
    TFormDevavuMainControlValves window;
    window.FormCreate(nullptr);
    auto* help = dynamic_cast<TWindowHelpProject*>(window.HelpProject());
    if (!help || !help->Project()) {
        state.SkipWithError("the window has no help project");
        return;
    }
    for (auto _ : state) {
        TFormHelpProject form(&window);
        form.SetHelpProject(help->Project());
        form.SetRootControl(window.DialogPageControl());
        benchmark::DoNotOptimize(form.NodeModel(1).NodeCount());
    }
}
BENCHMARK(BM_AuthoringWindowOpen)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
