// bench-links: app app_ui controlvalve dbdialogs_ui dbdialogs databases Qt6::Widgets pel_program_libraries
// The pipe-class dialog on the real control-valve document in the edition's window: opened (snapshot, binding,
// the document's calculation, the form shown) and cancelled (the switches written back, the snapshot read).
#include "app/edition/ui/FMainTez.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/ValueDialog.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/substance/CDSSubstances.h"
#include "dbdialogs/favourites/WordSearch.h"
#include "dbdialogs/valuedialogs/FFavouriteDialogs.h"
#include "dbdialogs/valuedialogs/FPipeClassDataBase.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/text/StrFunc.h"
#include "bench/BenchProgram.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// changed: the user picks another DN before Cancel, so the document is read back.
void PipeClassOpenAndCancel(benchmark::State& state, bool changed)
{
    TBenchProgram program(true);
    TFormDevavuMainControlValves window;
    window.FormCreate();
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    TCustomSCM3ControlValves& doc = *window.GetMySCM();
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    m.FluidName->SetText(QStringLiteral("Wasser"));
    EnterValue(m.T1, 89.85L);
    EnterValue(m.P1, 6.8L);
    EnterValue(m.p2, 2.2L);
    EnterValue(m.Qm, 360 * 965.4L);
    EnterValue(m.DNV, 150);
    m.LineSize->SetChecked(false);
    m.PipeClass->SetSwitchStatus(0);
    m.EnterDi1->SetSwitchStatus(0);
    doc.Calculate();
    m.DN1->SetText(QStringLiteral("DN 150"));
    doc.Calculate();
    doc.SetUseHistory(true);
    TValueDialog* dialog = window.ValueDialog(QStringLiteral("DPipeClass1"));
    if (!dialog) {
        state.SkipWithError("no pipe-class dialog");
        return;
    }
    for (auto _ : state) {
        QTimer::singleShot(0, [&m, changed] {
            if (auto* form = qobject_cast<TFormPipeClassDataBase*>(QApplication::activeModalWidget())) {
                if (changed) m.DN1->SetText(QStringLiteral("DN 200"));
                form->reject();
            }
        });
        dialog->Execute(nullptr);
    }
    benchmark::DoNotOptimize(m.DiP1->GetValue());
}
void BM_PipeClassOpenAndCancel(benchmark::State& state)
{
    PipeClassOpenAndCancel(state, false);
}
BENCHMARK(BM_PipeClassOpenAndCancel)->Unit(benchmark::kMillisecond);

void BM_PipeClassChangeAndCancel(benchmark::State& state)
{
    PipeClassOpenAndCancel(state, true);
}
BENCHMARK(BM_PipeClassChangeAndCancel)->Unit(benchmark::kMillisecond);

// "Stoffauswahl" on the shipped substance database: favourites read, cursors cloned, the form shown, cancelled.
void BM_SubstancesOpenAndCancel(benchmark::State& state)
{
    TBenchProgram program(true);
    TFormDevavuMainControlValves window;
    window.FormCreate();
    window.show();
    QApplication::processEvents();
    TValueDialog* dialog = window.ValueDialog(QStringLiteral("DSubstances1"));
    if (!dialog) {
        state.SkipWithError("no substance dialog");
        return;
    }
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (auto* form = qobject_cast<TFormSubstances*>(QApplication::activeModalWidget())) form->reject();
        });
        dialog->Execute(nullptr);
    }
}
BENCHMARK(BM_SubstancesOpenAndCancel)->Unit(benchmark::kMillisecond);

// One word-search filter on the language-filtered names, as the search timer applies it.
void BM_SubstanceSearchFilter(benchmark::State& state)
{
    TBenchProgram program(true);
    TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
    TClientDataSet names;
    names.CloneCursor(db->PROName(), false, true);
    names.SetIndexFieldNames(QStringLiteral("SubstanceName"));
    const QString base = names.Filter();
    int rows = 0;
    bool other = false;
    for (auto _ : state) {
        // Two searches in turn, so that every round filters anew.
        other = !other;
        QString filter = base;
        AddToFilter(filter, WordSearchFilter(other ? QStringLiteral("meth ol") : QStringLiteral("eth an"),
                                             {QStringLiteral("SubstanceName")}),
                    true);
        names.SetFilter(filter);
        names.SetFiltered(true);
        rows = names.RecordCount();
        names.First();
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_SubstanceSearchFilter)->Unit(benchmark::kMillisecond);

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
