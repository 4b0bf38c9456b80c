// bench-links: noise flowbasics dbcurves
#include "noise/ICE2003.h"

#include <benchmark/benchmark.h>

namespace {

// Hot water through a DN 100 globe valve into a 4 mm steel pipe,
// cavitating above x 0.45.
void SetUp(tICE2003& e)
{
    e.SetPhase(phLiquid);
    e.Setqm(52000);
    e.Setp1(16);
    e.Setp2(9);
    e.Setpv1(0.07L);
    e.Setpcrit(220.6L);
    e.Setrho1(985);
    e.SetCf1(NA);
    e.Setkv(63);
    e.Setfl2(0.85L);
    e.Setfd(0.42L);
    e.Setrw(0.25L);
    e.Setzy(0.45L);
    e.Setx(0.55L);
    e.SetDNV(100);
    e.Setd0(80);
    e.SetDiP(107);
    e.SettP(4);
    e.SetcPipe(NA);
    e.SetrhoP(NA);
}

// What the calc module reads after each calculation.
void ReadAll(tICE2003& e)
{
    benchmark::DoNotOptimize(e.GetLpAa());
    benchmark::DoNotOptimize(e.GetLwAa());
    benchmark::DoNotOptimize(e.GetLaTot());
    benchmark::DoNotOptimize(e.GetLpi());
    benchmark::DoNotOptimize(e.GetLa1());
    benchmark::DoNotOptimize(e.GetLa2());
    benchmark::DoNotOptimize(e.GetWm());
    benchmark::DoNotOptimize(e.Getetal());
    benchmark::DoNotOptimize(e.Getfp());
    benchmark::DoNotOptimize(e.GetTLfp());
    for (teHertz b : cOctaveBands) {
        benchmark::DoNotOptimize(e.GetLpiSpectrum().GetValues(b));
        benchmark::DoNotOptimize(e.GetLpAaSpectrum().GetValues(b));
        benchmark::DoNotOptimize(e.GetLwAaSpectrum().GetValues(b));
    }
}

// One input steps through a range between calculations.
template <class Step> void Recalculate(benchmark::State& state, Step&& Change)
{
    tICE2003 e;
    SetUp(e);
    int i = 0;
    for (auto _ : state) {
        i = (i + 1) % 400;
        Change(e, i / 400.0L);
        ReadAll(e);
    }
}

// The pressure ratio crosses incipient cavitation: every result changes.
void BM_Iec2003Recalculation(benchmark::State& state)
{
    Recalculate(state, [](tICE2003& e, Extended t) { e.Setx(0.3L + 0.5L * t); });
}
BENCHMARK(BM_Iec2003Recalculation);

// Only the wall changes: the transmission loss and the outside levels.
void BM_Iec2003WallRecalculation(benchmark::State& state)
{
    Recalculate(state, [](tICE2003& e, Extended t) { e.SettP(3 + 7 * t); });
}
BENCHMARK(BM_Iec2003WallRecalculation);

// Nothing changed: every read is a validity test.
void BM_Iec2003CachedRead(benchmark::State& state)
{
    tICE2003 e;
    SetUp(e);
    ReadAll(e);
    for (auto _ : state) {
        e.Setx(0.55L);
        ReadAll(e);
    }
}
BENCHMARK(BM_Iec2003CachedRead);

} // namespace
