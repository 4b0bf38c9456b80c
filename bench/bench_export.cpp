// bench-links: output controlvalve app
// The shipped HTML data sheet over a calculated three-point control-valve document started the program's way,
// looping over every page, group and parameter of the document's layout.
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExcelExpTemplate.h"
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

// The shipped workbook sample, one sheet per calculation over three calculations: the template read, every
// cell processed, the result workbook written to the private folder and handed over (to a recorder).
void BM_ExportWorkbookMultiPage(benchmark::State& state)
{
    TShippedTemplateProgram program;
    auto doc = CalculatedValveDocument(QStringLiteral("FV-4711"));
    TMxFile* file = program.WriteIntoFile(*doc);
    const TExcelVersionProbe oldProbe = SetExcelVersionProbe([] { return 12; });
    int handed = 0;
    const TOpenDocumentHandler oldOpen = SetOpenDocumentHandler([&](const QString&, const QString&) {
        ++handed;
        return true;
    });
    TExcelExpTemplate t;
    t.SetFileName(ShippedTemplate("Ventiltabelle.xlsx"));
    t.SetUseInternalGUI(false);
    t.SetCalculationMode(etcmSelection);
    for (int i = 0; i < 3; ++i) t.AddCalculation(file);
    for (auto _ : state) {
        t.Process();
        benchmark::DoNotOptimize(t.HandedOver().size());
    }
    SetExcelVersionProbe(oldProbe);
    SetOpenDocumentHandler(oldOpen);
    if (!t.LastException().isEmpty()) state.SkipWithError(t.LastException().toUtf8().constData());
    if (handed != static_cast<int>(state.iterations())) state.SkipWithError("not every result was handed over");
}
BENCHMARK(BM_ExportWorkbookMultiPage)->Unit(benchmark::kMillisecond);

} // namespace
