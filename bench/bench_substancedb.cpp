// bench-links: databases
// The substance description's look-up of a database fluid in the shipped substance database, and the
// kind of a fluid that is no external substance (answered from the remembered names after the first call).
#include "databases/substance/CDSSubstances.h"
#include "databases/substance/SubstanceInterface.h"
#include "foundation/decl/Paths.h"

#include <benchmark/benchmark.h>

namespace {

TDataModuleCDSSubstance& Shipped()
{
    static TDataModuleCDSSubstance* module = [] {
        auto m = std::make_unique<TDataModuleCDSSubstance>();
        QString folder = GetExePath() + QStringLiteral("Daten/");
        if (!m->LoadDatabase(folder, true, true)) throw std::runtime_error("no shipped substance database");
        m->SetLanguageNo(2, 2);
        SetDataModuleCDSSubstance(std::move(m));
        return DataModuleCDSSubstance();
    }();
    return *module;
}

void BM_SetFluidNameOfADatabaseFluid(benchmark::State& state)
{
    Shipped();
    tPropertyDescription d;
    const QString names[2] = {QStringLiteral("Toluol"), QStringLiteral("Ethanol")};
    int i = 0;
    for (auto _ : state) {
        d.SetFluidName(names[i ^= 1]);
        benchmark::DoNotOptimize(d.M);
    }
    if (!d.FluidFound()) state.SkipWithError("fluid not found");
}
BENCHMARK(BM_SetFluidNameOfADatabaseFluid);

void BM_CheckExtSubstancesOfAnUnknownName(benchmark::State& state)
{
    TDataModuleCDSSubstance& m = Shipped();
    const QString name = QStringLiteral("Toluol");
    int index = 0;
    for (auto _ : state) benchmark::DoNotOptimize(m.CheckExtSubstances(name, index));
}
BENCHMARK(BM_CheckExtSubstancesOfAnUnknownName);

// The first answer for a name, before it is remembered: the name look-ups of the list.
void BM_CheckExtSubstancesFirstTime(benchmark::State& state)
{
    TDataModuleCDSSubstance& m = Shipped();
    const QString name = QStringLiteral("Toluol");
    int index = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.FillExtSubstances();
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.CheckExtSubstances(name, index));
    }
}
BENCHMARK(BM_CheckExtSubstancesFirstTime);

} // namespace
