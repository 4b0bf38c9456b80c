// bench-links: flowbasics dbcurves
#include "databases/curves/CurveList.h"
#include "databases/curves/CurveLookup.h"
#include "flowbasics/QuadCurves.h"
#include "flowbasics/UBasicCalculation.h"
#include "flowbasics/uOrificePlates.h"

#include <benchmark/benchmark.h>

namespace {

TDBCurve Polynomial9()
{
    TDBCurve c;
    c.CurveId = 33;
    c.Name = QStringLiteral("Viscosity F(Re)");
    c.FunctionTypeId = fnPolynomial;
    c.tmin = 1.36L;
    c.tmax = 5;
    c.Ylog = true;
    c.K = {-1.6943L, 0.5481L, 0.7620L, -1.8605L, 2.1092L, -1.2624L, 0.4234L, -0.0805L, 0.0081L, -0.0003L};
    return c;
}

void BM_CurveValue(benchmark::State& state)
{
    const TDBCurve c = Polynomial9();
    Extended x = 2;
    bool oor = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CurveValue(c, x, oor));
        x += 1e-9L;
    }
}
BENCHMARK(BM_CurveValue);

void BM_FrEN60534(benchmark::State& state)
{
    Extended fr = 0, re = 1202;
    TECVFlowType type = ftUndefined;
    for (auto _ : state) {
        tOrificePlateFormulas::CalculatefrQm(fr, type, re, 0.015483L, 0.02L, 15, 0.9604L, vnEN60534_2000, false);
        benchmark::DoNotOptimize(fr);
        re += 1e-9L;
    }
}
BENCHMARK(BM_FrEN60534);

// The 1989 edition reads its curve through the look-up on every call.
void BM_FrOldThroughSystemCurve(benchmark::State& state)
{
    TCurveList curves;
    curves.Add(Polynomial9());
    TSystemCurvesScope scope(curves);
    Extended fr = 0, re = 1000;
    TECVFlowType type = ftUndefined;
    for (auto _ : state) {
        tOrificePlateFormulas::CalculatefrQm(fr, type, re, NA, NA, NA, NA, vnIEC89, false);
        benchmark::DoNotOptimize(fr);
        re += 1e-9L;
    }
}
BENCHMARK(BM_FrOldThroughSystemCurve);

void BM_CalculateRe(benchmark::State& state)
{
    Extended re = 0, qm = 347544;
    for (auto _ : state) {
        tOrificePlateFormulas::CalculateRe(re, vnEN60534_2000, 150, 3.147e-4L, qm, 0.46L, 0.81L, 965.4L, NA, 165);
        benchmark::DoNotOptimize(re);
        qm += 1e-6L;
    }
}
BENCHMARK(BM_CalculateRe);

void BM_FlowQmAndSumNoise(benchmark::State& state)
{
    Extended dp = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FlowQm(10, 1000, dp));
        benchmark::DoNotOptimize(SumNoise({80, 75, 70}));
        dp += 1e-9L;
    }
}
BENCHMARK(BM_FlowQmAndSumNoise);

void BM_QuadCurvesQax(benchmark::State& state)
{
    tQuadCurves s;
    s.SetMassValues(100, 50);
    s.SetCurveValues(qcPressure1, 10, 13);
    s.SetCurveValues(qcPressure2, 4, 2.5L);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.GetQax());
}
BENCHMARK(BM_QuadCurvesQax);

} // namespace
