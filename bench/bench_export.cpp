// bench-links: output controlvalve app
// The shipped HTML data sheet over a calculated three-point control-valve document started the program's way,
// looping over every page, group and parameter of the document's layout.
#include "output/export/AsciiExpTemplate.h"
#include "output/export/tests/ShippedTemplateFixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ExportHtmlDataSheet(benchmark::State& state)
{
    TShippedTemplateProgram program;
    auto doc = CalculatedValveDocument(QStringLiteral("FV-4711"));
    TMxFile* file = program.WriteIntoFile(*doc);
    THtmlExpTemplate t;
    t.SetFileName(ShippedTemplate("Ventildatenblatt.html"));
    t.SetCalculationMode(etcmSelection);
    t.AddCalculation(file);
    for (auto _ : state) {
        t.Process();
        benchmark::DoNotOptimize(t.ExpFile().size());
    }
    if (!t.LastException().isEmpty()) state.SkipWithError(t.LastException().toUtf8().constData());
    state.counters["lines"] = static_cast<double>(t.ExpFile().size());
}
BENCHMARK(BM_ExportHtmlDataSheet)->Unit(benchmark::kMillisecond);

} // namespace
