// bench-links: physics dbvalves flowbasics dbcurves
// One sizing = a changed mass flow and the solved Kv read back, as the calc module does per input change.

#include "bench/NoValveDescription.h"
#include "physics/ControlValve.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using TBenchValveDescription = bench_sizing::TNoValveDescription;

void CommonInputs(tControlValve& cv, const IValveDescription& vd)
{
    cv.SetValveDescription(&vd);
    for (auto set : {&tControlValve::SetKvS, &tControlValve::SetKc_75, &tControlValve::SetZy_75,
                     &tControlValve::SetXt_75, &tControlValve::SetFd_75c, &tControlValve::Setpv2,
                     &tControlValve::SetxFG1, &tControlValve::SetPvl1, &tControlValve::SetDNV1,
                     &tControlValve::SetSeat, &tControlValve::SetPhi0, &tControlValve::SetXPulp})
        (cv.*set)(NA);
    cv.SetViscosityNorm(vnEN60534_2000);
    cv.SetCanCalc(ccKv);
}

// Water at 90 C through a globe valve (IEC 60534-2-1 incompressible example); Reducers: DN 100 valve in a
// DN 150 line; Laminar: a viscous oil through a DN 10 valve.
enum tCase
{
    cTurbulent,
    cReducers,
    cLaminar
};

void SetUpLiquid(tControlValve& cv, const IValveDescription& vd, tCase c)
{
    CommonInputs(cv, vd);
    cv.SetPhase(phLiquid);
    cv.SetCalculatedPhase(cpLiquid);
    cv.SetValveType(0);
    cv.SetRho1(965.4L);
    cv.SetP1(6.8L);
    cv.SetP2(c == cLaminar ? 5.8L : 4.5L);
    cv.SetPv1(0.701L);
    cv.SetPc(221.2L);
    cv.SetEta1(c == cLaminar ? 3.1472e-2L : 3.1472e-4L);
    cv.SetFl2_75(0.81L);
    cv.SetFd_75(0.46L);
    const Extended dnv = c == cLaminar ? 10 : (c == cReducers ? 100 : 150);
    cv.SetDNV(dnv);
    cv.SetDN1(c == cReducers ? 150 : dnv);
    cv.SetDN2(c == cReducers ? 150 : dnv);
    cv.SetQm(c == cLaminar ? 360 : 300000);
}

void SetUpGas(tControlValve& cv, const IValveDescription& vd, tCase c)
{
    CommonInputs(cv, vd);
    cv.SetPhase(phGas);
    cv.SetCalculatedPhase(cpGas);
    cv.SetValveType(1);
    cv.SetRho1(8.414L);
    cv.SetP1(6.8L);
    cv.SetP2(3.1L);
    cv.SetKappa1(1.3L);
    cv.SetEta1(1.4665e-4L);
    cv.SetFl2_75(0.7225L);
    cv.SetXt_75(0.6L);
    cv.SetFd_75(0.42L);
    cv.SetDNV(50);
    cv.SetDN1(c == cReducers ? 80 : 50);
    cv.SetDN2(c == cReducers ? 100 : 50);
    cv.SetQm(7460);
}

// Sizings run, told at exit for bench/callgrind_controlvalve.sh, which divides the instructions counted in
// OneSizing by them (the benchmark runs several rounds before the one it reports).
struct tSizingCount
{
    unsigned long long n = 0;
    ~tSizingCount()
    {
        if (std::getenv("PEL_BENCH_COUNT_SIZINGS")) std::fprintf(stderr, "sizings %llu\n", n);
    }
} gSizings;

// Not inlined, so that the instructions of one sizing can be counted alone.
[[gnu::noinline]] Extended OneSizing(tControlValve& cv, Extended qm)
{
    ++gSizings.n;
    cv.SetQm(qm);
    return cv.GetKv();
}

template <class SetUp> void Sizing(benchmark::State& state, SetUp setUp, tCase c, Extended qm)
{
    TBenchValveDescription vd;
    tControlValve cv;
    setUp(cv, vd, c);
    cv.GetKv();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OneSizing(cv, qm * (1 + 1e-3L * (++i & 1))));
    if (IsNA(cv.GetKv())) state.SkipWithError("no Kv");
}

void BM_LiquidTurbulent(benchmark::State& s)
{
    Sizing(s, SetUpLiquid, cTurbulent, 300000);
}
void BM_LiquidReducers(benchmark::State& s)
{
    Sizing(s, SetUpLiquid, cReducers, 300000);
}
void BM_LiquidLaminar(benchmark::State& s)
{
    Sizing(s, SetUpLiquid, cLaminar, 360);
}
void BM_GasTurbulent(benchmark::State& s)
{
    Sizing(s, SetUpGas, cTurbulent, 7460);
}
void BM_GasReducers(benchmark::State& s)
{
    Sizing(s, SetUpGas, cReducers, 7460);
}

} // namespace

BENCHMARK(BM_LiquidTurbulent);
BENCHMARK(BM_LiquidReducers);
BENCHMARK(BM_LiquidLaminar);
BENCHMARK(BM_GasTurbulent);
BENCHMARK(BM_GasReducers);
