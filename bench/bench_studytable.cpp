// bench-links: charts foundation
// The study's value table of a family: 11 curves of 1000 points over the same X sweep, ten of them without some
// points at the ends (as a run that rejects points there gives them), merged into the rows of the full curve.

#include "charts/study/StudyValueTable.h"
#include "foundation/tables/ClientDataSet.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<TStudyTableCurve> Family()
{
    std::vector<TStudyTableCurve> curves;
    for (int c = 0; c < 11; ++c) {
        TStudyTableCurve curve;
        curve.SeriesIndex = c;
        const int cut = c * 5;
        for (int i = cut; i < 1000 - cut; ++i) {
            const Extended x = 30000 + i * 90.09009009L;
            curve.X.push_back(x);
            curve.Y.push_back(0.0004L * x + c * 1.7L);
        }
        curves.push_back(std::move(curve));
    }
    return curves;
}

void BM_StudyValueTableElevenByThousand(benchmark::State& state)
{
    const std::vector<TStudyTableCurve> curves = Family();
    for (auto _ : state) {
        TClientDataSet table;
        FillStudyValueTable(table, curves, {});
        benchmark::DoNotOptimize(table.RecordCount());
    }
}
BENCHMARK(BM_StudyValueTableElevenByThousand)->Unit(benchmark::kMillisecond);

} // namespace
