#pragma once

// The yardstick of the benchmarks that time what a user waits for: one liquid sizing of the engine (water at
// 90 °C through a DN 150 globe valve, a changed mass flow and the solved Kv read back), timed in the same binary
// and run, so that a figure can be scaled to a machine where one sizing takes a known time.
// Include it in one source of a benchmark; its binary links the physics library.

#include "bench/NoValveDescription.h"
#include "physics/ControlValve.h"

#include <benchmark/benchmark.h>

namespace bench_sizing {

[[gnu::noinline]] inline Extended OneLiquidSizing(tControlValve& cv, Extended qm)
{
    cv.SetQm(qm);
    return cv.GetKv();
}

inline void BM_LiquidSizing(benchmark::State& state)
{
    TNoValveDescription vd;
    tControlValve cv;
    cv.SetValveDescription(&vd);
    for (auto set : {&tControlValve::SetKvS, &tControlValve::SetKc_75, &tControlValve::SetZy_75,
                     &tControlValve::SetXt_75, &tControlValve::SetFd_75c, &tControlValve::Setpv2,
                     &tControlValve::SetxFG1, &tControlValve::SetPvl1, &tControlValve::SetDNV1,
                     &tControlValve::SetSeat, &tControlValve::SetPhi0, &tControlValve::SetXPulp})
        (cv.*set)(NA);
    cv.SetViscosityNorm(vnEN60534_2000);
    cv.SetCanCalc(ccKv);
    cv.SetPhase(phLiquid);
    cv.SetCalculatedPhase(cpLiquid);
    cv.SetValveType(0);
    cv.SetRho1(965.4L);
    cv.SetP1(6.8L);
    cv.SetP2(4.5L);
    cv.SetPv1(0.701L);
    cv.SetPc(221.2L);
    cv.SetEta1(3.1472e-4L);
    cv.SetFl2_75(0.81L);
    cv.SetFd_75(0.46L);
    cv.SetDNV(150);
    cv.SetDN1(150);
    cv.SetDN2(150);
    cv.SetQm(300000);
    cv.GetKv();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OneLiquidSizing(cv, 300000 * (1 + 1e-3L * (++i & 1))));
    if (IsNA(cv.GetKv())) state.SkipWithError("no Kv");
}
BENCHMARK(BM_LiquidSizing);

} // namespace bench_sizing
