// bench-links: fluids_cm calc fluids
// A recalculation of the substance calc module after a change of T1: a database gas (nitrogen) and water.
#include "fluids/cm/tests/SubstanceModuleFixture.h"

#include <benchmark/benchmark.h>

namespace {

void Recalculate(benchmark::State& state, const char* fluid, TEPhase phase, Extended t, Extended p)
{
    fixture::TSubstanceWorld world;
    TCMSubstances m;
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    m.FluidName->SetText(QString::fromLatin1(fluid));
    m.ChangePhase->SetChecked(false);
    m.Phase->SetSwitchStatus(phase);
    m.p1->SetValue(p);
    m.T1->SetValue(t);
    m.SetActive(true);
    m.Calculate();
    bool up = false;
    for (auto _ : state) {
        // The item's change runs the module's calculation.
        m.T1->SetValue(up ? t + 1 : t);
        up = !up;
        benchmark::DoNotOptimize(m.rho1->GetCalcValue());
    }
}

void BM_SubstanceModuleDatabaseGasT1(benchmark::State& state) { Recalculate(state, "Stickstoff", phGas, 20, 50); }
BENCHMARK(BM_SubstanceModuleDatabaseGasT1);

void BM_SubstanceModuleWaterT1(benchmark::State& state)
{
    Recalculate(state, "*Wasser/Wasserdampf", phLiquid, 80, 10);
}
BENCHMARK(BM_SubstanceModuleWaterT1);

} // namespace
