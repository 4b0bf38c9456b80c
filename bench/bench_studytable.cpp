// bench-links: charts
// The study's value table of a family: 11 curves of 1000 points. All spanning the range, every value goes
// into the first pass's rows; ten with shorter coverage (a point rejected at each end) are merged row by row.
#include "charts/study/StudyValueTable.h"

#include "foundation/tables/ClientDataSet.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<TStudyTableCurve> Family(bool shorter)
{
    std::vector<TStudyTableCurve> curves;
    for (int c = 0; c < 11; ++c) {
        TStudyTableCurve curve;
        curve.SeriesIndex = c;
        const int skip = shorter && c > 0 ? 1 : 0;
        for (int i = skip; i < 1000 - skip; ++i) {
            curve.X.push_back(10 + 10.0L * i / 999);
            curve.Y.push_back((c + 1) * 0.37L * i);
        }
        curves.push_back(std::move(curve));
    }
    return curves;
}

void BM_StudyValueTable(benchmark::State& state)
{
    const std::vector<TStudyTableCurve> curves = Family(state.range(0) != 0);
    for (auto _ : state) {
        TClientDataSet table;
        FillStudyValueTable(table, curves, {});
        benchmark::DoNotOptimize(table.RecordCount());
    }
}
BENCHMARK(BM_StudyValueTable)->Arg(0)->Arg(1)->ArgName("merged")->Unit(benchmark::kMillisecond);

} // namespace
