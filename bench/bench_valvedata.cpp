// bench-links: dbdialogs app app_ui Qt6::Widgets pel_program_libraries
// The valve-data document started the program's way on the shipped valve database: one entry of Kvs, which
// looks the typical values up and recalculates the document.
#include "bench/BenchProgram.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "calc/items/CalcMessage.h"
#include "dbdialogs/valvedata/SCMaValve.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ValveDataKvsEntry(benchmark::State& state)
{
    const TBenchProgram program;
    if (TDataModuleVDB* db = DataModuleVDB())
        db->SetLanguageNo(2, 2);
    TSCMaValve doc;
    TMCMaValve& m = *doc.GetMainCalcModuleaValve();
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    doc.SetActive(true);
    doc.CalcMessageContainer1()->SetActive(true);
    m.InitSwitchesValveType();
    m.ValveType->SetSwitchStatus(0);
    m.GlobeType->SetSwitchStatus(1);
    m.InwardFlow->SetSwitchStatus(0);
    Extended kvs = 10;
    for (auto _ : state) {
        // Alternating values, so that every entry is a change.
        kvs = kvs == 10 ? 16 : 10;
        EnterValue(m.kvs, kvs);
        benchmark::DoNotOptimize(m.TypicalValues().g1);
    }
}
BENCHMARK(BM_ValveDataKvsEntry)->Unit(benchmark::kMicrosecond);

} // namespace
