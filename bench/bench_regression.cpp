// bench-links: dbdialogs app app_ui Qt6::Widgets pel_program_libraries
// The curve regression: the automatic best-fit search over the measured points of a shipped curve, one manual
// degree-9 fit with its rating, and on a document started the program's way one measured point added to 20 in
// automatic mode, its recalculation and the 101 points of the fitted curve for a chart.
#include "bench/BenchProgram.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbdialogs/regression/uRegression.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Curve 12 of data/Daten/COVCPoints.csv, its 21 measured points (x, y).
constexpr double cCurve12[][2] = {
    {0, 0.9448198671404027},
    {0.05, 0.9272295450137453},
    {0.1, 0.9106098292968388},
    {0.15, 0.8957993804224313},
    {0.2, 0.8826879041478692},
    {0.25, 0.8709541352393909},
    {0.3, 0.86034770055249},
    {0.35, 0.8507401636045936},
    {0.4, 0.8420874269240821},
    {0.45, 0.834382938079489},
    {0.5, 0.8276351327506821},
    {0.55, 0.8218708018724972},
    {0.6, 0.8171472121074296},
    {0.65, 0.8135488584078877},
    {0.7, 0.8111489604788985},
    {0.75, 0.8099307973681399},
    {0.8, 0.8096897798865239},
    {0.85, 0.809974701880764},
    {0.9, 0.8101771152580557},
    {0.95, 0.8099403464357828},
    {1, 0.8101302046320651},
};

TPointSeries Curve12()
{
    TPointSeries s;
    for (const auto& p : cCurve12)
        s.AddXY(p[0], p[1]);
    return s;
}

void BM_RegressionAutomaticSearch(benchmark::State& state)
{
    const TPointSeries s = Curve12();
    tRegression r;
    r.SetInputOf(tInputOf::ioMeasuredValues);
    r.SetAutomatic(true);
    for (auto _ : state) {
        bool changed = true;
        r.InitMeasuredValues(&s, changed);
        benchmark::DoNotOptimize(r.GetK(0));
        benchmark::DoNotOptimize(r.GetLevel());
        benchmark::DoNotOptimize(r.GetRoughness());
    }
}
BENCHMARK(BM_RegressionAutomaticSearch)->Unit(benchmark::kMicrosecond);

void BM_RegressionManualDegree9(benchmark::State& state)
{
    const TPointSeries s = Curve12();
    tRegression r;
    r.SetInputOf(tInputOf::ioMeasuredValues);
    r.SetRegressionType(tRegressionType::rtPolynomial);
    r.SetLevel(9);
    for (auto _ : state) {
        bool changed = true;
        r.InitMeasuredValues(&s, changed);
        benchmark::DoNotOptimize(r.GetK(0));
        benchmark::DoNotOptimize(r.GetAvDeviation());
        benchmark::DoNotOptimize(r.GetRoughness());
    }
}
BENCHMARK(BM_RegressionManualDegree9)->Unit(benchmark::kMicrosecond);

void BM_RegressionDocumentAddPointAndFill(benchmark::State& state)
{
    TBenchProgram program;
    TSCMRegression doc;
    for (TCalcItem* item : doc.MCM()->CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    doc.Storno();
    doc.SetActive(true);
    TPointSeries twenty;
    for (int i = 0; i < 20; ++i)
        twenty.AddXY(cCurve12[i][0], cCurve12[i][1]);
    doc.AssignMeasuredValues(twenty, false);
    TPointSeries curve;
    for (auto _ : state) {
        doc.AddMeasuredValue(cCurve12[20][0], cCurve12[20][1]);
        doc.FillSeries(curve, 101);
        benchmark::DoNotOptimize(curve.Count());
        state.PauseTiming();
        doc.AssignMeasuredValues(twenty, false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegressionDocumentAddPointAndFill)->Unit(benchmark::kMicrosecond);

} // namespace

// The second save of a 2,000-point document into the file of the first: the measured values' tag is there
// with every attribute already.
void BM_RegressionDocumentSecondSave(benchmark::State& state)
{
    TBenchProgram program;
    TSCMRegression doc;
    TPointSeries many;
    for (int i = 1; i <= 2000; ++i)
        many.AddXY(i, 0.5L * i);
    doc.AssignMeasuredValues(many, false);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("second-save.MRE"));
    doc.SaveToFile(file, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveToFile(file, true));
}
BENCHMARK(BM_RegressionDocumentSecondSave)->Unit(benchmark::kMillisecond);
