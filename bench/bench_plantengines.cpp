// bench-links: physics calc flowbasics dbcurves fluids
// The smaller plant engines as their calc modules drive them: one changed input, the results read back.

#include "physics/CMMixedDensity.h"
#include "physics/Characteristics.h"
#include "physics/MixedPhaseCorr.h"
#include "physics/WaterInjection.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WaterInjectionChangedSuperheat(benchmark::State& state)
{
    tWaterInjection e;
    e.SetPhase(phVapour);
    e.SetSteamConverter(true);
    e.Setqm(1000);
    e.Setp1(20);
    e.Sett1(300);
    e.Seth1(3023.5);
    e.Setp2(NA);
    e.Setp2v(10);
    e.Setpwi(30);
    e.Settwi(100);
    Extended dt = 20;
    for (auto _ : state) {
        dt = dt == 20 ? 25 : 20;
        e.Setdt(true, dt);
        benchmark::DoNotOptimize(e.Gett2());
        benchmark::DoNotOptimize(e.Getqmwi());
        benchmark::DoNotOptimize(e.Getrho2Star());
    }
}
BENCHMARK(BM_WaterInjectionChangedSuperheat);

void BM_CharacteristicsStateAtFlow(benchmark::State& state)
{
    tCharacteristics e;
    e.Setqm1(1000);
    e.Setqm2(600);
    e.Setqm3(200);
    e.Setp11(10);
    e.Setp12(11);
    e.Setp13(12);
    e.Setp21(5);
    e.Setp22(4);
    e.Setp23(3);
    e.SetNoOfValidOps(3);
    Extended q = 0;
    for (auto _ : state) {
        q = q > 1200 ? 0 : q + 7;
        e.Setqmx(q);
        benchmark::DoNotOptimize(e.Getp1x());
        benchmark::DoNotOptimize(e.Getp2x());
        benchmark::DoNotOptimize(e.Gett1x());
        benchmark::DoNotOptimize(e.GetVDynX());
    }
}
BENCHMARK(BM_CharacteristicsStateAtFlow);

// One operating point with a downstream resistor: every input change refits through the outlet-pressure module.
void BM_CharacteristicsRefitWithResistor(benchmark::State& state)
{
    tCharacteristics e;
    e.Setqm1(1000);
    e.Setp11(10);
    e.Setp21(5);
    e.Setpr1(4);
    e.SetUseResistors(true);
    e.SetNoOfValidOps(1);
    e.Setqmx(500);
    Extended p2 = 5;
    for (auto _ : state) {
        p2 = p2 == 5 ? 5.5L : 5;
        e.Setp21(p2);
        benchmark::DoNotOptimize(e.Getp2x());
    }
}
BENCHMARK(BM_CharacteristicsRefitWithResistor);

// The mixture-density module recalculating on a changed vapour fraction while the liquid flashes.
void BM_CMMixedDensityChangedFraction(benchmark::State& state)
{
    TCMMixedDensity m;
    m.Rho->SetIsUsed(true);
    m.cf->SetIsUsed(true);
    m.FlowState->SetSwitchStatus(fsFlashing);
    m.RhoF->SetValue(1000);
    m.RhoG->SetValue(1);
    m.cfF->SetValue(1400);
    m.cfG->SetValue(450);
    m.kappaG->SetValue(1.3);
    m.pv2->SetValue(1);
    m.SetActive(true);
    Extended x = 50;
    for (auto _ : state) {
        x = x == 50 ? 60 : 50;
        m.xFG->SetValue(x);
        benchmark::DoNotOptimize(m.cf->GetValue());
    }
}
BENCHMARK(BM_CMMixedDensityChangedFraction);

void BM_MixedPhaseCorrChangedFlow(benchmark::State& state)
{
    TMixedPhaseCorr e;
    e.SetCalculatedPhaseV(cpVapour);
    e.SetxFG1(30);
    e.Setkvl(10);
    e.Setkvv(20);
    e.Setrho1l(900);
    e.Setrho1v(5);
    e.Setrho2l(900);
    e.Setrho2v(3);
    Extended qm = 1000;
    for (auto _ : state) {
        qm = qm == 1000 ? 1100 : 1000;
        e.Setqm(qm);
        benchmark::DoNotOptimize(e.Getkv());
        benchmark::DoNotOptimize(e.Getrho1());
        benchmark::DoNotOptimize(e.Getrho2());
    }
}
BENCHMARK(BM_MixedPhaseCorrChangedFlow);

} // namespace
