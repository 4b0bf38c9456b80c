// bench-links: fluids
#include "fluids/WaterSteamEquations.h"
#include "fluids/WaterSteamTransport.h"
#include "fluids/uWaterSteam.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TState
{
    const char* name;
    Extended t, P;
    tRange range;
};

// One state in each region: liquid, steam, supercritical, high-temperature.
constexpr TState cStates[] = {
    {"region1", 150, 50, 1},
    {"region2", 300, 10, 2},
    {"region3", 400, 400, 3},
    {"region5", 1200, 50, 5},
};

// The argument selects the state; t is nudged each pass so that nothing
// is hoisted out of the loop.
void BM_Density(benchmark::State& state)
{
    const TState& s = cStates[state.range(0)];
    state.SetLabel(s.name);
    Extended t = s.t;
    for (auto _ : state) {
        const Extended p23 = s.range == 3 ? IF97::CalculateP23(t) : 0;
        benchmark::DoNotOptimize(IF97::CalculateRho(s.P, p23, t, 0, s.range, s.range));
        t += 1e-12L;
    }
}
BENCHMARK(BM_Density)->DenseRange(0, 3);

void BM_Enthalpy(benchmark::State& state)
{
    const TState& s = cStates[state.range(0)];
    state.SetLabel(s.name);
    const Extended rho = IF97::CalculateRho(s.P, IF97::CalculateP23(s.t), s.t, 0, s.range, s.range);
    Extended t = s.t;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IF97::Calculateh(s.P, t, rho, s.range));
        t += 1e-12L;
    }
}
BENCHMARK(BM_Enthalpy)->DenseRange(0, 3);

void BM_Entropy(benchmark::State& state)
{
    const TState& s = cStates[state.range(0)];
    state.SetLabel(s.name);
    const Extended rho = IF97::CalculateRho(s.P, IF97::CalculateP23(s.t), s.t, 0, s.range, s.range);
    Extended t = s.t;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IF97::Calculates(s.P, t, rho, s.range));
        t += 1e-12L;
    }
}
BENCHMARK(BM_Entropy)->DenseRange(0, 3);

void BM_SaturationPressure(benchmark::State& state)
{
    Extended t = 150;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IF97::CalculatePv(t));
        t += 1e-12L;
    }
}
BENCHMARK(BM_SaturationPressure);

void BM_SaturationTemperature(benchmark::State& state)
{
    Extended P = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IF97::CalculateTv(P));
        P += 1e-12L;
    }
}
BENCHMARK(BM_SaturationTemperature);

void BM_Viscosity(benchmark::State& state)
{
    Extended t = 150;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IF97::Calculateeta(t, 920));
        t += 1e-12L;
    }
}
BENCHMARK(BM_Viscosity);

// One property of a state through the functions of its region, the inputs
// alternating between two stored states as in the object benchmarks (an
// 80-bit input changed in place would put a store-to-load round trip into
// every pass); the density for region 3 is given.
using TFunction = Extended (*)(const Extended& P, const Extended& t, const Extended& Rho);

template <tRange R> struct TRegionFunctions
{
    static Extended Rho(const Extended& P, const Extended& t, const Extended&)
    {
        return IF97::CalculateRho(P, 0, t, 0, R, R);
    }
    static Extended h(const Extended& P, const Extended& t, const Extended& Rho)
    {
        return IF97::Calculateh(P, t, Rho, R);
    }
    static Extended s(const Extended& P, const Extended& t, const Extended& Rho)
    {
        return IF97::Calculates(P, t, Rho, R);
    }
    static Extended cp(const Extended& P, const Extended& t, const Extended& Rho)
    {
        return IF97::Calculatecp(P, t, Rho, R);
    }
    static Extended cv(const Extended& P, const Extended& t, const Extended& Rho)
    {
        return IF97::Calculatecv(P, t, Rho, 1, R);
    }
    static Extended w(const Extended& P, const Extended& t, const Extended& Rho)
    {
        return IF97::Calculatecf(P, t, Rho, R);
    }
};

void FunctionProperty(benchmark::State& state, const TState& s, TFunction f)
{
    const Extended t[2] = {s.t, s.t + 1e-6L};
    const Extended rho[2] = {IF97::CalculateRho(s.P, IF97::CalculateP23(t[0]), t[0], 0, s.range, s.range),
                             IF97::CalculateRho(s.P, IF97::CalculateP23(t[1]), t[1], 0, s.range, s.range)};
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(s.P, t[k], rho[k]));
        k ^= 1;
    }
}

template <tRange R> void RegisterFunctions(const TState& s)
{
    using F = TRegionFunctions<R>;
    const std::pair<const char*, TFunction> functions[] = {{"h", F::h},   {"s", F::s}, {"cp", F::cp},
                                                           {"cv", F::cv}, {"w", F::w}, {"Rho", F::Rho}};
    for (const auto& [name, f] : functions) {
        // The region-3 density is a search; BM_Density measures it.
        if (R == 3 && name == std::string("Rho")) continue;
        benchmark::RegisterBenchmark((std::string("BM_Function/") + s.name + "/" + name).c_str(),
                                     FunctionProperty, s, f);
    }
}

// A full state through the property object, as the substance engine reads it.
void BM_WaterSteamObjectState(benchmark::State& state)
{
    tWaterSteam w;
    Extended t = 150;
    for (auto _ : state) {
        w.SetT(t);
        w.SetP(50);
        benchmark::DoNotOptimize(w.GetRho());
        benchmark::DoNotOptimize(w.Geth());
        benchmark::DoNotOptimize(w.Gets());
        benchmark::DoNotOptimize(w.Getcp());
        benchmark::DoNotOptimize(w.Getkappa());
        benchmark::DoNotOptimize(w.Geteta());
        benchmark::DoNotOptimize(w.Getlambda());
        t = t == 150 ? 151 : 150;
    }
}
BENCHMARK(BM_WaterSteamObjectState);

// One property of a new state through the property object: the temperature
// alternates between two values a micro-kelvin apart, so that every pass
// selects the region and computes the property afresh, as a caller that
// reads a single value of each state does.
using TGetter = Extended (tWaterSteam::*)();

struct TProperty
{
    const char* name;
    TGetter get;
};

constexpr TProperty cProperties[] = {
    {"Rho", &tWaterSteam::GetRho},     {"h", &tWaterSteam::Geth},     {"s", &tWaterSteam::Gets},
    {"cp", &tWaterSteam::Getcp},       {"cv", &tWaterSteam::Getcv},   {"w", &tWaterSteam::Getcf},
    {"kappa", &tWaterSteam::Getkappa}, {"eta", &tWaterSteam::Geteta}, {"lambda", &tWaterSteam::Getlambda},
    {"Pv", &tWaterSteam::GetPv},
};

void ObjectProperty(benchmark::State& state, const TState& s, TGetter get)
{
    tWaterSteam w;
    w.SetP(s.P);
    const Extended t[2] = {s.t, s.t + 1e-6L};
    int k = 0;
    for (auto _ : state) {
        w.SetT(t[k]);
        benchmark::DoNotOptimize((w.*get)());
        k ^= 1;
    }
}

// Setting t alone, reading nothing: what a new state costs before any
// property.
void ObjectSetT(benchmark::State& state, const TState& s)
{
    tWaterSteam w;
    w.SetP(s.P);
    const Extended t[2] = {s.t, s.t + 1e-6L};
    int k = 0;
    for (auto _ : state) {
        w.SetT(t[k]);
        benchmark::ClobberMemory();
        k ^= 1;
    }
}

void ObjectSaturationTemperature(benchmark::State& state)
{
    tWaterSteam w;
    const Extended P[2] = {10, 10 + 1e-6L};
    int k = 0;
    for (auto _ : state) {
        w.SetP(P[k]);
        benchmark::DoNotOptimize(w.GetTv());
        k ^= 1;
    }
}

// The saturation line and region 5 at the states of the IF97 check tables,
// read in turn from stored arrays, each beside the same loop around a
// function that only crosses the 80-bit edge (in as a double, out as an
// Extended): the difference is what the equations cost; psat_double is
// the saturation pressure in double alone, without the edge. "min" is the
// best of the repetitions.
double BestOf(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// Table 35 (T = 300, 500, 600 K), Table 36 (p = 0.1, 1, 10 MPa) and the
// region-5 table of the 1997 release (1500 K at 0.5 and 8 MPa, 2000 K at 8 MPa).
constexpr Extended cCheckPsatt[] = {300 - 273.15L, 500 - 273.15L, 600 - 273.15L};
constexpr Extended cCheckTsatP[] = {1, 10, 100};
constexpr Extended cCheckRegion5t[] = {1500 - 273.15L, 1500 - 273.15L, 2000 - 273.15L};
constexpr Extended cCheckRegion5P[] = {5, 80, 80};

[[gnu::noipa]] Extended EdgeOnly(const Extended& x)
{
    return static_cast<double>(x);
}
[[gnu::noipa]] Extended EdgeOnly2(const Extended& P, const Extended& t)
{
    return static_cast<double>(P) + static_cast<double>(t);
}

template <class F> void CheckStates1(benchmark::State& state, const Extended (&x)[3], F f)
{
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(x[k]));
        k = k == 2 ? 0 : k + 1;
    }
}

template <class F> void CheckStates2(benchmark::State& state, F f)
{
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(cCheckRegion5P[k], cCheckRegion5t[k]));
        k = k == 2 ? 0 : k + 1;
    }
}

void RegisterCheckStates()
{
    const auto reg = [](const std::string& name, auto fn) {
        benchmark::RegisterBenchmark(("BM_CheckStates/" + name).c_str(), fn)->ComputeStatistics("min", BestOf);
    };
    reg("psat", [](benchmark::State& s) {
        CheckStates1(s, cCheckPsatt, [](const Extended& t) { return IF97::CalculatePv(t); });
    });
    reg("psat_edge", [](benchmark::State& s) { CheckStates1(s, cCheckPsatt, EdgeOnly); });
    reg("psat_double", [](benchmark::State& s) {
        static const double T[] = {300, 500, 600};
        std::size_t k = 0;
        for (auto _ : s) {
            benchmark::DoNotOptimize(IF97::PvOfKelvinRounded(T[k]));
            k = k == 2 ? 0 : k + 1;
        }
    });
    reg("Tsat", [](benchmark::State& s) { CheckStates1(s, cCheckTsatP, IF97::CalculateTv); });
    reg("Tsat_edge", [](benchmark::State& s) { CheckStates1(s, cCheckTsatP, EdgeOnly); });
    reg("region5/Rho", [](benchmark::State& s) {
        CheckStates2(s, [](const Extended& P, const Extended& t) { return IF97::CalculateRho(P, 0, t, 0, 5, 5); });
    });
    reg("region5/h", [](benchmark::State& s) {
        CheckStates2(s, [](const Extended& P, const Extended& t) { return IF97::Calculateh(P, t, 0, 5); });
    });
    reg("region5/s", [](benchmark::State& s) {
        CheckStates2(s, [](const Extended& P, const Extended& t) { return IF97::Calculates(P, t, 0, 5); });
    });
    reg("region5/cp", [](benchmark::State& s) {
        CheckStates2(s, [](const Extended& P, const Extended& t) { return IF97::Calculatecp(P, t, 0, 5); });
    });
    reg("region5_edge", [](benchmark::State& s) { CheckStates2(s, EdgeOnly2); });
}

const int cRegistered = [] {
    for (const TState& s : cStates) {
        for (const TProperty& p : cProperties)
            benchmark::RegisterBenchmark((std::string("BM_Object/") + s.name + "/" + p.name).c_str(),
                                         ObjectProperty, s, p.get);
        benchmark::RegisterBenchmark((std::string("BM_Object/") + s.name + "/SetT").c_str(), ObjectSetT, s);
    }
    benchmark::RegisterBenchmark("BM_Object/Tv", ObjectSaturationTemperature);
    RegisterFunctions<1>(cStates[0]);
    RegisterFunctions<2>(cStates[1]);
    RegisterFunctions<3>(cStates[2]);
    RegisterFunctions<5>(cStates[3]);
    RegisterCheckStates();
    return 0;
}();

} // namespace
