// bench-links: noise dbvalves flowbasics dbcurves
#include "noise/VDMA89.h"

#include <benchmark/benchmark.h>

namespace {

// Coefficient curves over Kv/Kvs, as a valve of the database has them.
class TCurveValve : public IValveDescription
{
public:
    bool ValveFound() const override { return true; }
    bool GetHasdLaFunctions() const override { return false; }
    ISeriesSoundTable& SeriesSoundLevels() override { throw ENoNoiseValveDescription(); }
    bool GetCurveValid(teVMs Kind) const override { return Kind >= vmF1 && Kind <= vmG2; }
    Extended GetCurveValue(teVMs Kind, Extended X, bool& Outside) const override
    {
        Outside = false;
        switch (Kind) {
        case vmF1:
            return -7.5L + X;
        case vmF2:
            return 1.2L - 0.3L * X;
        case vmG1:
            return -3.6L + 0.5L * X;
        case vmG2:
            return 0.9L;
        default:
            return NA;
        }
    }
    Extended GetInvCurveValue(teVMs, Extended, bool&) const override { return NA; }
    const trValveDataStore& ValveDataStore() const override { return FStore; }

private:
    trValveDataStore FStore = EmptyValveDataStore();
};

void SetPipe(tVDMA89& e)
{
    e.SetDiP(100);
    e.SetDNV(100);
    e.SetcPipe(5000);
    e.SetrhoP(7850);
    e.Settp(4);
    e.SetKvKvs(0.6L);
}

void SetGas(tVDMA89& e)
{
    e.SetPhase(phGas);
    e.Setqm(8000);
    e.Setp1(25);
    e.Setp2(14);
    e.Setrho1(19.5L);
    e.Setrho2Input(NA);
    e.Sett1(80);
    e.SetCf2(340);
    e.SetKappa1(1.4L);
    e.Setx(0.5L);
    e.SetxCr(0.4L);
    e.SetUseMaCorrection(true);
    SetPipe(e);
    for (teHertz b : {hz500, hz1000, hz2000, hz4000}) e.dLGasSpectrum().SetValues(b, 2 - b);
}

void SetLiquid(tVDMA89& e)
{
    e.SetPhase(phLiquid);
    e.Setqm(52000);
    e.Setp1(16);
    e.Setp2(9);
    e.Setpv1(0.07L);
    e.Setfl2(0.85L);
    e.Setrho1(985);
    e.Setzy(0.35L);
    e.Setx(0.45L);
    e.SetCf1(NA);
    SetPipe(e);
    for (teHertz b : {hz500, hz1000, hz2000, hz4000})
        e.dLLiqSpectrum().SetValues(b, -2.0L * static_cast<int>(b));
}

// What the calc module reads after each calculation.
void ReadAll(tVDMA89& e)
{
    benchmark::DoNotOptimize(e.GetLpAa());
    benchmark::DoNotOptimize(e.GetLaTot());
    benchmark::DoNotOptimize(e.GetLwAa());
    benchmark::DoNotOptimize(e.GetLwi());
    benchmark::DoNotOptimize(e.GetetaL());
    benchmark::DoNotOptimize(e.GetWm());
    benchmark::DoNotOptimize(e.GetMaVC());
    benchmark::DoNotOptimize(e.Getfr());
    benchmark::DoNotOptimize(e.GetdLaCF());
    for (teHertz b : cOctaveBands) {
        benchmark::DoNotOptimize(e.GetLpAaSpectrum().GetValues(b));
        benchmark::DoNotOptimize(e.GetLwiSpectrum().GetValues(b));
    }
}

// One input steps through a range between calculations.
template <class Setup, class Step> void Recalculate(benchmark::State& state, Setup&& SetUp, Step&& Change)
{
    TCurveValve valve;
    tVDMA89 e;
    e.ValveDescription = &valve;
    SetUp(e);
    int i = 0;
    for (auto _ : state) {
        i = (i + 1) % 400;
        Change(e, i / 400.0L);
        ReadAll(e);
    }
}

// A change of the pressure ratio reaches everything from the Mach number on.
void BM_Vdma89GasRecalculation(benchmark::State& state)
{
    Recalculate(state, SetGas, [](tVDMA89& e, Extended t) { e.Setx(0.3L + 0.4L * t); });
}
BENCHMARK(BM_Vdma89GasRecalculation);

void BM_Vdma89LiquidRecalculation(benchmark::State& state)
{
    Recalculate(state, SetLiquid, [](tVDMA89& e, Extended t) { e.Setx(0.3L + 0.4L * t); });
}
BENCHMARK(BM_Vdma89LiquidRecalculation);

// The same 400 steps of x as one pass, for instruction counts that do not depend on where the run stops.
void BM_Vdma89LiquidSweep(benchmark::State& state)
{
    TCurveValve valve;
    tVDMA89 e;
    e.ValveDescription = &valve;
    SetLiquid(e);
    for (auto _ : state) {
        for (int i = 1; i <= 400; ++i) {
            e.Setx(0.3L + 0.4L * ((i % 400) / 400.0L));
            ReadAll(e);
        }
    }
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_Vdma89LiquidSweep);

// Only the wall changes: the transmission loss and the outside levels.
void BM_Vdma89WallRecalculation(benchmark::State& state)
{
    Recalculate(state, SetGas, [](tVDMA89& e, Extended t) { e.Settp(3 + 7 * t); });
}
BENCHMARK(BM_Vdma89WallRecalculation);

// Nothing changed: every read is a validity test.
void BM_Vdma89CachedRead(benchmark::State& state)
{
    TCurveValve valve;
    tVDMA89 e;
    e.ValveDescription = &valve;
    SetGas(e);
    ReadAll(e);
    for (auto _ : state) {
        e.Setx(0.5L);
        ReadAll(e);
    }
}
BENCHMARK(BM_Vdma89CachedRead);

void BM_SpectrumSum(benchmark::State& state)
{
    TCalcSet set;
    tSpectrum s(set, 70);
    Extended level = 80;
    for (auto _ : state) {
        level = level > 90 ? 80 : level + 0.01L;
        s.SetValues(hz2000, level);
        benchmark::DoNotOptimize(s.GetSum());
    }
}
BENCHMARK(BM_SpectrumSum);

} // namespace
