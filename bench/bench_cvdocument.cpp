// bench-links: controlvalve charts app app_ui Qt6::Widgets pel_program_libraries
// The layered calculation document started the program's way on the build's program folder: water at the four
// operating points, a change of T1 with its recalculation, and a save, open and recalculation; the same on a
// document whose main module is the control-valve main module, and the construction of that module (made for
// every document and every working copy of the back-calculations); on a three-point liquid document the probe
// of the free point and the two flow-range searches.
#include "app/start/ProgramStart.h"
#include "controlvalve/tests/LayerTestDocument.h"
#include "controlvalve/tests/MainModuleTestDocument.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "bench/BenchProgram.h"
#include "bench/ThreePoints.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/PQRuler.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>

namespace {

// Water at points 1, 2, 3 and X, every item shown, with a mass flow at each point.
std::unique_ptr<TTestCVDocument> WaterDocument()
{
    auto doc = std::make_unique<TTestCVDocument>();
    for (TCalcItem* item : doc->Main->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    doc->Storno();
    doc->SetActive(true);
    TTestMCMFlow& m = *doc->Main;
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    m.UseXthOp->SetChecked(true);
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    EnterValue(m.P1, 30.0L);
    EnterValue(m.T1, 26.85L);
    EnterValue(m.P1Ap2, 25.0L);
    EnterValue(m.T1Ap2, 120.0L);
    EnterValue(m.P1Ap3, 20.0L);
    EnterValue(m.T1Ap3, 180.0L);
    EnterValue(m.P1ApX, 28.0L);
    EnterValue(m.T1ApX, 60.0L);
    EnterValue(m.Qm, 36000.0L);
    EnterValue(m.QmAp2, 20000.0L);
    EnterValue(m.QmAp3, 10000.0L);
    EnterValue(m.QmApX, 30000.0L);
    return doc;
}

void BM_CVDocumentT1Change(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = WaterDocument();
    TTestMCMFlow& m = *doc->Main;
    bool up = false;
    for (auto _ : state) {
        EnterValue(m.T1, up ? 27.85L : 26.85L);
        up = !up;
        benchmark::DoNotOptimize(m.Qv->GetValue());
    }
}
BENCHMARK(BM_CVDocumentT1Change)->Unit(benchmark::kMicrosecond);

void BM_CVDocumentSaveOpenRecalculate(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = WaterDocument();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.PCV"));
    auto read = std::make_unique<TTestCVDocument>();
    for (TCalcItem* item : read->Main->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    read->SetActive(true);
    for (auto _ : state) {
        doc->SaveToFile(file, true);
        read->ReadFromFile(file, true);
        read->Main->Calculate();
        benchmark::DoNotOptimize(read->Main->QvApX->GetValue());
    }
}
BENCHMARK(BM_CVDocumentSaveOpenRecalculate)->Unit(benchmark::kMillisecond);

// The two halves apart: the save (written, synced and renamed) and the open.
void BM_CVDocumentSave(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = WaterDocument();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.PCV"));
    for (auto _ : state) doc->SaveToFile(file, true);
}
BENCHMARK(BM_CVDocumentSave)->Unit(benchmark::kMillisecond);

void BM_CVDocumentOpen(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = WaterDocument();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.PCV"));
    doc->SaveToFile(file, true);
    auto read = std::make_unique<TTestCVDocument>();
    read->SetActive(true);
    for (auto _ : state) read->ReadFromFile(file, true);
}
BENCHMARK(BM_CVDocumentOpen)->Unit(benchmark::kMillisecond);

// The control-valve main module alone: its 477 items beside the layers' and the parameter list.
void BM_MCM3ControlValvesConstruction(benchmark::State& state)
{
    TBenchProgram program;
    for (auto _ : state) {
        auto m = std::make_unique<TMCM3ControlValves>();
        benchmark::DoNotOptimize(m.get());
    }
}
BENCHMARK(BM_MCM3ControlValvesConstruction)->Unit(benchmark::kMicrosecond);

// Water at the four points on a document with the control-valve main module, every item stored.
std::unique_ptr<TMainModuleTestDocument> ValveDocument()
{
    auto doc = std::make_unique<TMainModuleTestDocument>();
    for (TCalcItem* item : doc->Main->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    doc->Storno();
    doc->SetActive(true);
    TMCM3ControlValves& m = *doc->Main;
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    m.UseXthOp->SetChecked(true);
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    EnterValue(m.P1, 30.0L);
    EnterValue(m.T1, 26.85L);
    EnterValue(m.P1Ap2, 25.0L);
    EnterValue(m.T1Ap2, 120.0L);
    EnterValue(m.P1Ap3, 20.0L);
    EnterValue(m.T1Ap3, 180.0L);
    EnterValue(m.P1ApX, 28.0L);
    EnterValue(m.T1ApX, 60.0L);
    EnterValue(m.Qm, 36000.0L);
    EnterValue(m.QmAp2, 20000.0L);
    EnterValue(m.QmAp3, 10000.0L);
    EnterValue(m.QmApX, 30000.0L);
    m.RecommendChar->SetChecked(true);
    return doc;
}

void BM_ValveDocumentConstruction(benchmark::State& state)
{
    TBenchProgram program;
    for (auto _ : state) {
        auto doc = std::make_unique<TMainModuleTestDocument>();
        benchmark::DoNotOptimize(doc.get());
    }
}
BENCHMARK(BM_ValveDocumentConstruction)->Unit(benchmark::kMillisecond);

void BM_ValveDocumentT1Change(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ValveDocument();
    TMCM3ControlValves& m = *doc->Main;
    bool up = false;
    for (auto _ : state) {
        EnterValue(m.T1, up ? 27.85L : 26.85L);
        up = !up;
        benchmark::DoNotOptimize(m.Qv->GetValue());
    }
}
BENCHMARK(BM_ValveDocumentT1Change)->Unit(benchmark::kMicrosecond);

void BM_ValveDocumentSaveOpenRecalculate(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ValveDocument();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("valve.PCV"));
    auto read = std::make_unique<TMainModuleTestDocument>();
    for (TCalcItem* item : read->Main->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    read->SetActive(true);
    for (auto _ : state) {
        doc->SaveToFile(file, true);
        read->ReadFromFile(file, true);
        read->Main->Calculate();
        benchmark::DoNotOptimize(read->Main->QvApX->GetValue());
    }
}
BENCHMARK(BM_ValveDocumentSaveOpenRecalculate)->Unit(benchmark::kMillisecond);

// The control-valve document with all its per-point modules (not yet wired to one another).
void BM_SCM3ControlValvesConstruction(benchmark::State& state)
{
    TBenchProgram program;
    for (auto _ : state) {
        auto doc = std::make_unique<TSCM3ControlValves>();
        benchmark::DoNotOptimize(doc.get());
    }
}
BENCHMARK(BM_SCM3ControlValvesConstruction)->Unit(benchmark::kMillisecond);

// The control-valve document with water at four points in use, the liquid example's valve.
std::unique_ptr<TSCM3ControlValves> ControlValveDocument()
{
    auto doc = std::make_unique<TSCM3ControlValves>();
    doc->SetActive(true);
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    m.UseXthOp->SetChecked(true);
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    EnterValue(m.DNV, 150);
    EnterValue(m.fl2_75, 0.81L);
    EnterValue(m.fd_75, 0.46L);
    const Extended p1[] = {6.8L, 6.5L, 6.0L, 6.6L}, t1[] = {89.85L, 80, 70, 85};
    const Extended p2[] = {2.2L, 2.5L, 3.0L, 2.4L}, qm[] = {347544, 300000, 200000, 320000};
    EnterValue(m.P1, p1[0]);
    EnterValue(m.T1, t1[0]);
    EnterValue(m.p2, p2[0]);
    EnterValue(m.Qm, qm[0]);
    EnterValue(m.P1Ap2, p1[1]);
    EnterValue(m.T1Ap2, t1[1]);
    EnterValue(m.p2Ap2, p2[1]);
    EnterValue(m.QmAp2, qm[1]);
    EnterValue(m.P1Ap3, p1[2]);
    EnterValue(m.T1Ap3, t1[2]);
    EnterValue(m.p2Ap3, p2[2]);
    EnterValue(m.QmAp3, qm[2]);
    EnterValue(m.P1ApX, p1[3]);
    EnterValue(m.T1ApX, t1[3]);
    EnterValue(m.p2ApX, p2[3]);
    EnterValue(m.QmApX, qm[3]);
    return doc;
}

void BM_SCM3ControlValvesT1Change(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ControlValveDocument();
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    bool up = false;
    for (auto _ : state) {
        EnterValue(m.T1, up ? 88.85L : 89.85L);
        up = !up;
        benchmark::DoNotOptimize(m.kv->GetValue());
    }
}
BENCHMARK(BM_SCM3ControlValvesT1Change)->Unit(benchmark::kMillisecond);

void BM_SCM3ControlValvesSaveOpenRecalculate(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ControlValveDocument();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("valve.MCV"));
    auto read = std::make_unique<TSCM3ControlValves>();
    read->SetActive(true);
    for (auto _ : state) {
        doc->SaveToFile(file, true);
        read->ReadFromFile(file, true);
        read->GetMCMControlValves()->Calculate();
        benchmark::DoNotOptimize(read->GetMCMControlValves()->kv->GetValue());
    }
}
BENCHMARK(BM_SCM3ControlValvesSaveOpenRecalculate)->Unit(benchmark::kMillisecond);

// Water at 20 degC on three points of one installed characteristic: 10 bar before the valve, 7, 6 and 5 bar
// behind it at 60 000, 40 000 and 20 000 kg/h, Kvs 63. Probes of the free point and the two flow-range searches,
// each with the probes it made.
std::unique_ptr<TSCM3ControlValves> ThreePointDocument()
{
    auto doc = std::make_unique<TSCM3ControlValves>();
    doc->SetActive(true);
    EnterThreePoints(*doc->GetMCMControlValves());
    return doc;
}

void BM_SCM3ControlValvesStrokePos(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ThreePointDocument();
    doc->SetApxParametersUsed(true);
    bool up = false;
    for (auto _ : state) {
        Extended kv = NA;
        Extended h = NA;
        doc->CalculateStrokePos(up ? 50000 : 30000, kv, h);
        up = !up;
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_SCM3ControlValvesStrokePos)->Unit(benchmark::kMillisecond);

void BM_SCM3ControlValvesCalculateQMax(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ThreePointDocument();
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    const long before = m.StrokePosProbes();
    for (auto _ : state) {
        doc->CalculateQMax(false);
        benchmark::DoNotOptimize(m.QMax->GetValue());
    }
    state.counters["probes"] = double(m.StrokePosProbes() - before) / double(state.iterations());
    state.counters["QMax"] = double(m.QMax->GetValue());
}
BENCHMARK(BM_SCM3ControlValvesCalculateQMax)->Unit(benchmark::kMillisecond);

void BM_SCM3ControlValvesCalculateQmin(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ThreePointDocument();
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    doc->CalculateQMax(false);
    const long before = m.StrokePosProbes();
    for (auto _ : state) {
        doc->CalculateQmin();
        benchmark::DoNotOptimize(m.QMin->GetValue());
    }
    state.counters["probes"] = double(m.StrokePosProbes() - before) / double(state.iterations());
    state.counters["QMin"] = double(m.QMin->GetValue());
}
BENCHMARK(BM_SCM3ControlValvesCalculateQmin)->Unit(benchmark::kMillisecond);

// The operating characteristics of the three-point document with a linear valve, its flow range computed
// before: the two copies and the sweep over the travel grid with its gains, and one ruler move with its write
// into the copy.
std::unique_ptr<TSCM3ControlValves> LinearThreePointDocument()
{
    auto doc = ThreePointDocument();
    doc->GetMCMControlValves()->CharacteristicType->SetSwitchStatus(ctLinear);
    doc->CalculateQMax(false);
    doc->CalculateQmin();
    return doc;
}

void BM_CharacteristicsInitAndCurves(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = LinearThreePointDocument();
    int probes = 0;
    for (auto _ : state) {
        Charts::tPQCharacteristics c;
        c.Init(*doc);
        c.CalculateCurves(QStringLiteral("Bench"), true);
        if (!c.GetValid()) state.SkipWithError("no characteristics");
        probes = c.ProbeCount();
    }
    state.counters["probes"] = probes;
}
BENCHMARK(BM_CharacteristicsInitAndCurves)->Unit(benchmark::kMillisecond);

// The same as the window computes them first: its copies built while the window waited for its user (not timed,
// nor is the characteristics' end).
void BM_CharacteristicsInitAndCurvesCopiesBuiltAhead(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = LinearThreePointDocument();
    std::unique_ptr<Charts::tPQCharacteristics> c;
    for (auto _ : state) {
        state.PauseTiming();
        c = std::make_unique<Charts::tPQCharacteristics>();
        while (c->PrepareCopy(*doc)) {
        }
        state.ResumeTiming();
        c->Init(*doc);
        c->CalculateCurves(QStringLiteral("Bench"), true);
        if (!c->GetValid()) state.SkipWithError("no characteristics");
    }
}
BENCHMARK(BM_CharacteristicsInitAndCurvesCopiesBuiltAhead)->Unit(benchmark::kMillisecond);

// The characteristics shown again after a change, as the window's refresh computes them: the same object on
// the changed document, its flow range computed before (not timed). Point 1's outlet pressure alternates.
void BM_CharacteristicsAgainAfterAChange(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = LinearThreePointDocument();
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    Charts::tPQCharacteristics c;
    c.Init(*doc);
    c.CalculateCurves(QStringLiteral("Bench"), true);
    bool up = false;
    for (auto _ : state) {
        state.PauseTiming();
        EnterValue(m.p2, up ? 7.05L : 6.95L);
        up = !up;
        doc->CalculateQMax(false);
        doc->CalculateQmin();
        state.ResumeTiming();
        c.Init(*doc);
        c.CalculateCurves(QStringLiteral("Bench"), true);
        if (!c.GetValid()) state.SkipWithError("no characteristics");
    }
    state.counters["probes"] = c.ProbeCount();
}
BENCHMARK(BM_CharacteristicsAgainAfterAChange)->Unit(benchmark::kMillisecond);

void BM_CharacteristicsRulerRefresh(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = LinearThreePointDocument();
    Charts::tPQCharacteristics c;
    c.Init(*doc);
    c.CalculateCurves(QStringLiteral("Bench"), true);
    Charts::tPQRuler ruler(&c);
    bool up = false;
    for (auto _ : state) {
        ruler.SetH(up ? 40.3L : 60.7L);
        up = !up;
        ruler.DoActualizeValues();
        benchmark::DoNotOptimize(ruler.GetQm());
    }
}
BENCHMARK(BM_CharacteristicsRulerRefresh)->Unit(benchmark::kMillisecond);

} // namespace

// The IEC 60534-2-1 liquid example at all four points, as a window holds it (active, messages shown).
std::unique_ptr<TSCM3ControlValves> FourPointLiquidDocument()
{
    auto doc = std::make_unique<TSCM3ControlValves>();
    doc->SetActive(true);
    doc->CalcMessageContainer1()->SetActive(true);
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    m.UseXthOp->SetChecked(true);
    EnterValue(m.T1, 89.85L);
    EnterValue(m.P1, 6.8L);
    EnterValue(m.p2, 2.2L);
    EnterValue(m.Qm, 360 * 965.4L);
    for (auto [p1, p2, t1, qm] : {std::tuple{m.P1Ap2, m.p2Ap2, m.T1Ap2, m.QmAp2}, {m.P1Ap3, m.p2Ap3, m.T1Ap3, m.QmAp3},
                                  {m.P1ApX, m.p2ApX, m.T1ApX, m.QmApX}}) {
        EnterValue(p1, 6.0L);
        EnterValue(p2, 2.5L);
        EnterValue(t1, 80.0L);
        EnterValue(qm, 250000.0L);
    }
    m.ValveType->SetSwitchStatus(0);
    EnterValue(m.fl2_75, 0.81L);
    EnterValue(m.fd_75, 0.46L);
    EnterValue(m.DNV, 150);
    EnterValue(m.kvs, 250);
    m.WhatToCalculate->SetSwitchStatus(0);
    return doc;
}

void BM_CVDocumentP1Change(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = FourPointLiquidDocument();
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    bool up = false;
    for (auto _ : state) {
        EnterValue(m.P1, up ? 6.9L : 6.8L);
        up = !up;
        benchmark::DoNotOptimize(m.kv->GetValue());
    }
}
BENCHMARK(BM_CVDocumentP1Change)->Unit(benchmark::kMillisecond);

void BM_CVDocumentOpenRecalculate(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = FourPointLiquidDocument();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("valve.MCV"));
    doc->SaveToFile(file, true);
    auto read = std::make_unique<TSCM3ControlValves>();
    read->SetActive(true);
    for (auto _ : state) {
        read->ReadFromFile(file, true);
        read->GetMCMControlValves()->Calculate();
        benchmark::DoNotOptimize(read->GetMCMControlValves()->kv->GetValue());
    }
}
BENCHMARK(BM_CVDocumentOpenRecalculate)->Unit(benchmark::kMillisecond);

// The document's snapshots, as the undo history and the calculation window's list take them: one whole-document
// snapshot, its reading back, and an input change with the history on (one snapshot per change).
namespace {

void BM_SCM3ControlValvesSnapshot(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ControlValveDocument();
    for (auto _ : state) benchmark::DoNotOptimize(doc->SaveSnapshot(false));
}
BENCHMARK(BM_SCM3ControlValvesSnapshot)->Unit(benchmark::kMillisecond);

void BM_SCM3ControlValvesLoadSnapshot(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ControlValveDocument();
    const QByteArray snapshot = doc->SaveSnapshot(false);
    auto read = std::make_unique<TSCM3ControlValves>();
    read->SetActive(true);
    for (auto _ : state) read->LoadSnapshot(snapshot);
}
BENCHMARK(BM_SCM3ControlValvesLoadSnapshot)->Unit(benchmark::kMillisecond);

void BM_SCM3ControlValvesT1ChangeWithHistory(benchmark::State& state)
{
    TBenchProgram program;
    auto doc = ControlValveDocument();
    doc->SetUseHistory(true);
    doc->InitHistory();
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    bool up = false;
    for (auto _ : state) {
        EnterValue(m.T1, up ? 88.85L : 89.85L);
        up = !up;
        benchmark::DoNotOptimize(m.kv->GetValue());
    }
    state.counters["history"] = doc->HistoryCount();
    // What the history holds: the newest snapshot whole and each earlier step as its difference.
    state.counters["history_KiB"] = double(doc->HistoryMemory()) / 1024.0;
    state.counters["snapshot_KiB"] = double(doc->SaveSnapshot(false).size()) / 1024.0;
}
BENCHMARK(BM_SCM3ControlValvesT1ChangeWithHistory)->Unit(benchmark::kMillisecond);

// One undo step after a change made in one bracket; the change itself is not timed.
template <class F> void UndoAfter(benchmark::State& state, F&& change)
{
    TBenchProgram program;
    auto doc = ControlValveDocument();
    doc->SetUseHistory(true);
    doc->InitHistory();
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    for (auto _ : state) {
        state.PauseTiming();
        doc->BeginUpdate();
        change(m);
        doc->EndUpdate(true);
        state.ResumeTiming();
        if (!doc->UnDo()) {
            state.SkipWithError("no undo");
            return;
        }
    }
}

// The undo takes the document back to 89.85 degC each time.
void BM_SCM3ControlValvesUndoStep(benchmark::State& state)
{
    UndoAfter(state, [](TCustomMCM3ControlValves& m) { EnterValue(m.T1, 88.85L); });
}
BENCHMARK(BM_SCM3ControlValvesUndoStep)->Unit(benchmark::kMillisecond);

// A change of the fluid re-ties connectors.
void BM_SCM3ControlValvesUndoFluidChange(benchmark::State& state)
{
    UndoAfter(state, [](TCustomMCM3ControlValves& m) { m.FluidName->SetText(QStringLiteral("Kohlendioxid")); });
}
BENCHMARK(BM_SCM3ControlValvesUndoFluidChange)->Unit(benchmark::kMillisecond);

} // namespace
