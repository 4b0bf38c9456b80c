// bench-links: noise flowbasics dbcurves
#include "noise/ISA89.h"

#include <benchmark/benchmark.h>

namespace {

void SetGas(tISA89& e)
{
    e.SetPhase(phGas);
    e.Setp1(10);
    e.Setp2(5);
    e.Sett1(176.85L);
    e.Setrho1(5.3L);
    e.SetKappa1(1.22L);
    e.Setqm(7992);
    e.Setkv(77.85L);
    e.Setfl2(0.64L);
    e.Setfd(0.296L);
    e.Setrw(0.25L);
    e.SetDNV(100);
    e.SetDiP(203.1L);
    e.SettP(8);
    e.SetcPipe(5000);
    e.SetCf2(480);
    e.Setrho2Input(NA);
    e.SetrhoNInput(NA);
    e.SetLaRes(70);
}

// What the calc module reads back after each calculation.
void ReadAll(tISA89& e)
{
    benchmark::DoNotOptimize(e.GetRegime());
    benchmark::DoNotOptimize(e.GetLpAa());
    benchmark::DoNotOptimize(e.GetLpAe());
    benchmark::DoNotOptimize(e.GetLpAa0m());
    benchmark::DoNotOptimize(e.GetLwi());
    benchmark::DoNotOptimize(e.GetMaVC());
    benchmark::DoNotOptimize(e.GetLpeR());
    benchmark::DoNotOptimize(e.GetLaTot());
}

// The outlet pressure sweeps all five regimes; every value recomputes.
void BM_Isa89PressureSweep(benchmark::State& state)
{
    tISA89 e;
    SetGas(e);
    Extended p2 = 0.3L;
    for (auto _ : state) {
        p2 = p2 > 9.5L ? 0.3L : p2 + 0.01L;
        e.Setp2(p2);
        ReadAll(e);
    }
}
BENCHMARK(BM_Isa89PressureSweep);

// A change of the wall thickness leaves the jet and the regime cached.
void BM_Isa89WallChange(benchmark::State& state)
{
    tISA89 e;
    SetGas(e);
    e.Setp2(2);
    Extended t = 6;
    for (auto _ : state) {
        t = t > 12 ? 6 : t + 0.01L;
        e.SettP(t);
        ReadAll(e);
    }
}
BENCHMARK(BM_Isa89WallChange);

// Nothing changed: every read is a validity test.
void BM_Isa89CachedRead(benchmark::State& state)
{
    tISA89 e;
    SetGas(e);
    ReadAll(e);
    for (auto _ : state) {
        e.Setp2(5);
        ReadAll(e);
    }
}
BENCHMARK(BM_Isa89CachedRead);

} // namespace
