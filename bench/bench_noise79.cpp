// bench-links: noise dbvalves flowbasics dbcurves
#include "noise/VDMA79.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

// Four liquid rows of one series, the shape the valve database hands over.
class TSoundRows : public ISeriesSoundTable
{
public:
    void SetFilter(const TFieldCondition&) override {}
    bool Filtered() const override { return true; }
    void SetFiltered(bool) override {}
    int RecordCount() const override { return static_cast<int>(FX.size()); }
    bool LocateViaFilter(const TFieldCondition& C) override
    {
        const TFieldPredicate& p = C.Predicates.front();
        for (std::size_t i = 0; i < FX.size(); ++i)
            if (Satisfies(FX[i], p)) {
                FCurrent = i;
                return true;
            }
        return false;
    }
    void Last() override { FCurrent = FX.size() - 1; }
    bool Prior() override
    {
        if (FCurrent == 0)
            return false;
        --FCurrent;
        return true;
    }
    Extended FieldAsFloat(const QString& Name) const override
    {
        if (Name == QLatin1String("x"))
            return FX[FCurrent];
        return -3.0 * static_cast<double>(FCurrent) - Name.size();
    }

private:
    std::array<double, 4> FX{0.2, 0.4, 0.6, 0.8};
    std::size_t FCurrent = 0;
};

class TValve : public IValveDescription
{
public:
    bool ValveFound() const override { return true; }
    bool GetHasdLaFunctions() const override { return true; }
    ISeriesSoundTable& SeriesSoundLevels() override { return FRows; }
    bool GetCurveValid(teVMs) const override { return false; }
    Extended GetCurveValue(teVMs, Extended, bool&) const override { return NA; }
    Extended GetInvCurveValue(teVMs, Extended, bool&) const override { return NA; }
    const trValveDataStore& ValveDataStore() const override { return FStore; }

private:
    TSoundRows FRows;
    trValveDataStore FStore = EmptyValveDataStore();
};

void SetGas(tVDMA79& e)
{
    e.SetPhase(phGas);
    e.Setqm(5000);
    e.Setkv(40);
    e.Setkvs(63);
    e.Setp1(12);
    e.Setp2(6);
    e.Sett1(80);
    e.Setrho1(11);
    e.Setrho2Input(NA);
    e.Setrho2r(NA);
    e.SetrhoNInput(NA);
    e.SetCf2(380);
    e.SetDNV(80);
    e.SetDNV1(80);
    e.SetUseMaCorrection(true);
    e.SetLowNoiseDesign(lnPerforatedPlug);
    e.SetLaRes(75);
    e.SetSugMa(0.5L);
}

// What a calc module does when one input changed: write, read every result.
void ReadAll(tVDMA79& e)
{
    benchmark::DoNotOptimize(e.GetLpAa());
    benchmark::DoNotOptimize(e.GetLaTot());
    benchmark::DoNotOptimize(e.GetPVer());
    benchmark::DoNotOptimize(e.Getu());
    benchmark::DoNotOptimize(e.GetuDiP1());
    benchmark::DoNotOptimize(e.GetuDiP2());
    benchmark::DoNotOptimize(e.GetdLaRed());
    benchmark::DoNotOptimize(e.GetDNSug10());
    benchmark::DoNotOptimize(e.GetDNSug100());
}

void BM_Vdma79GasRecalculation(benchmark::State& state)
{
    tVDMA79 e;
    SetGas(e);
    Extended p2 = 6;
    for (auto _ : state) {
        p2 = p2 > 7 ? 6 : p2 + 0.01L;
        e.Setp2(p2);
        ReadAll(e);
    }
}
BENCHMARK(BM_Vdma79GasRecalculation);

void BM_Vdma79LiquidSeriesRecalculation(benchmark::State& state)
{
    TValve valve;
    tVDMA79 e;
    e.ValveDescription = &valve;
    e.SetPhase(phLiquid);
    e.Setqm(36000);
    e.Setkv(60);
    e.Setkvs(100);
    e.Setp1(10);
    e.Setp2(6);
    e.Setpv1(0.03L);
    e.Setrho1(998);
    e.Setzy(0.35L);
    e.SetDNV(100);
    e.SetNoiseStandard(1);
    Extended x = 0.3L;
    for (auto _ : state) {
        x = x > 0.7L ? 0.3L : x + 0.001L;
        e.Setx(x);
        ReadAll(e);
    }
}
BENCHMARK(BM_Vdma79LiquidSeriesRecalculation);

// Nothing changed: every read is a validity test.
void BM_Vdma79CachedRead(benchmark::State& state)
{
    tVDMA79 e;
    SetGas(e);
    ReadAll(e);
    for (auto _ : state) {
        e.Setp2(6);
        ReadAll(e);
    }
}
BENCHMARK(BM_Vdma79CachedRead);

} // namespace
