// bench-links: help_ui app_ui controlvalve pel_program_libraries
// One repaint of a full page of the authoring window's control tree over the real control-valve window
// (every cell owner-drawn: states, buttons, derived names), target under 20 ms.
#include "help/authoring/FHelpProject.h"

#include "BenchProgram.h"
#include "app/edition/ui/FMainTez.h"
#include "help/project/ui/WindowHelpProject.h"

#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

void BM_ControlTreeRepaint(benchmark::State& state)
{
    TBenchProgram program(true);
    TFormDevavuMainControlValves window;
    window.FormCreate(nullptr);
    auto* help = dynamic_cast<TWindowHelpProject*>(window.HelpProject());
    if (!help || !help->Project()) {
        state.SkipWithError("the window has no help project");
        return;
    }
    TFormHelpProject form(&window);
    form.SetHelpProject(help->Project());
    form.SetRootControl(window.DialogPageControl());
    form.resize(1280, 900);
    form.show();
    QTreeView* tree = form.VSTreeCtrls;
    tree->expandAll();
    QApplication::processEvents();
    // Titles are read once per node: the first paint reads them, the measured ones draw.
    tree->viewport()->repaint();
    const int rows = tree->viewport()->height() / std::max(1, tree->sizeHintForRow(0));
    if (form.NodeModel(1).NodeCount() < rows) state.SkipWithError("the tree does not fill a page");
    for (auto _ : state) tree->viewport()->repaint();
    state.counters["rows"] = rows;
    state.counters["nodes"] = form.NodeModel(1).NodeCount();
}
BENCHMARK(BM_ControlTreeRepaint)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
