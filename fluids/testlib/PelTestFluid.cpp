// An analytic fluid in the calling form of an outside property library:
// an ideal gas (M = 20 kg/kmol, cp = 1 kJ/(kg K), h = 0 and s = 0 at
// 273.15 K and 0.101325 MPa) with a plain saturation line
// psat = 5 MPa * exp(5 * (1 - 400 K / T)), saturated liquid density
// 900 - T kg/m3 and saturated liquid enthalpy 200 kJ/kg below the vapour's.
// Every export counts its calls and keeps its last arguments; a test can
// fix its result, make it throw, or read the counts.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>

#ifndef PEL_TESTFLUID_VARIANT
// The guard lets a build pass its own number with -D. PelTestVariant hands it back, so two builds
// of this source can be told apart at run time.
#define PEL_TESTFLUID_VARIANT 1
#endif

namespace {

constexpr double cM = 20.0;
// 8314.51 / 20 = 415.7255. This is in J while cCp is in kJ, so formulas that mix the two divide cR
// by 1000 first: cv is 1 - 0.4157 = 0.5843 kJ/(kg K).
constexpr double cR = 8314.51 / cM; // J/(kg K)
constexpr double cCp = 1.0;         // kJ/(kg K)
// TCRIT and PCRIT return cTc and cPc, and PSat(cTc) is exactly cPc, so the saturation line runs
// through the exported critical point.
constexpr double cTc = 400.0, cPc = 5.0, cB = 5.0, cT0 = 273.15, cP0 = 0.101325;

// One record per export name. Result counts only while Fixed is set, so a fixed result of 0
// differs from no fixed result.
struct TState
{
    int Calls = 0;
    bool Fixed = false;
    double Result = 0;
    bool Throws = false;
    double Args[3] = {0, 0, 0};
    int ArgCount = 0;
};

std::map<std::string, TState>& States()
{
    // Built on first use. std::map keeps references to its entries valid when others are added,
    // which lets Run hold one while it works.
    static std::map<std::string, TState> states;
    return states;
}

// The common path of the property and diagram exports. The call is counted and its arguments
// stored before the throw test, so a call that fails is still recorded. Throws wins over Fixed,
// and with Fixed set Compute is not run.
template <class F> double Run(const char* Name, std::initializer_list<double> Args, F Compute)
{
    TState& s = States()[Name];
    ++s.Calls;
    s.ArgCount = 0;
    for (double a : Args)
        if (s.ArgCount < 3) s.Args[s.ArgCount++] = a;
    if (s.Throws) throw std::runtime_error(std::string("test library fails in ") + Name);
    return s.Fixed ? s.Result : Compute();
}

double Pressure(double T, double rho)
{
    // The product is in Pa, and 1e6 turns it into MPa: 1 kg/m3 at 300 K gives 0.1247 MPa. Density
    // undoes this with the same factor.
    return rho * cR * T / 1e6;
}
double Density(double T, double p)
{
    return p * 1e6 / (cR * T);
}
double Enthalpy(double T)
{
    return cCp * (T - cT0);
}
double Entropy(double T, double p)
{
    return cCp * std::log(T / cT0) - cR / 1000 * std::log(p / cP0);
}
double TOfPS(double p, double s)
{
    // Entropy solved for T: s = 0 at cP0 makes the exponent 0 and gives cT0. A change to either
    // formula needs the other changed too.
    return cT0 * std::exp((s + cR / 1000 * std::log(p / cP0)) / cCp);
}
double PSat(double T)
{
    return cPc * std::exp(cB * (1 - cTc / T));
}
double TSat(double p)
{
    // PSat solved for T, so p = cPc gives ln 1 = 0 and returns 400 K. p must be positive and below
    // 5 * e^5, about 742 MPa, where the divisor reaches 0.
    return cTc / (1 - std::log(p / cPc) / cB);
}

} // namespace

// C linkage keeps the names unmangled, so they can be looked up as spelled; default visibility
// exports them even under -fvisibility=hidden.
#define PEL_EXPORT extern "C" __attribute__((visibility("default")))

// #Name makes the export's own name the key into States, so the controls address it by the same
// spelling, such as "POTD". The arguments come by pointer and must not be null; n is recorded but
// enters no formula. The void casts avoid unused-variable warnings where an expression ignores x
// or y, as in CPOTD.
#define TWO(Name, Expr)                                                                                      \
    PEL_EXPORT double Name(const double* a, const double* b, const double* n)                                \
    {                                                                                                        \
        return Run(#Name, {*a, *b, *n}, [&] {                                                                \
            const double x = *a, y = *b;                                                                     \
            (void)x;                                                                                         \
            (void)y;                                                                                         \
            return static_cast<double>(Expr);                                                                \
        });                                                                                                  \
    }
#define ONE(Name, Expr)                                                                                      \
    PEL_EXPORT double Name(const double* a, const double* n)                                                 \
    {                                                                                                        \
        return Run(#Name, {*a, *n}, [&] {                                                                    \
            const double x = *a;                                                                             \
            (void)x;                                                                                         \
            return static_cast<double>(Expr);                                                                \
        });                                                                                                  \
    }
#define FLUID(Name, Expr)                                                                                    \
    PEL_EXPORT double Name(const double* n)                                                                  \
    {                                                                                                        \
        return Run(#Name, {*n}, [&] { return static_cast<double>(Expr); });                                  \
    }
// The result passes through Run as a double and is then cut to an integer, so a fixed result of
// 2.9 comes back as 2. No arguments are recorded.
#define QUERY(Name, Expr)                                                                                    \
    PEL_EXPORT std::int32_t Name()                                                                           \
    {                                                                                                        \
        return static_cast<std::int32_t>(Run(#Name, {}, [&] { return static_cast<double>(Expr); }));         \
    }
// The parameters are unnamed and unread, so a call leaves just its count. It can still be made to
// throw, but a fixed result has no effect because Run's value is dropped.
#define DIAGRAM(Name)                                                                                        \
    PEL_EXPORT void Name(const double*, const std::int32_t*, const std::int32_t*, const std::int32_t*,       \
                         const double*, const double*, const double*, void*, void*, const std::int32_t*,     \
                         const std::int32_t*)                                                                \
    {                                                                                                        \
        Run(#Name, {}, [] { return 0.0; });                                                                  \
    }

// State of temperature (K) and density.
TWO(POTD, Pressure(x, y))
TWO(DPDTOTD, y* cR / 1e6)
TWO(DPDDOTD, cR* x / 1e6)
TWO(DDDTOTD, -y / x)
TWO(FUGOTD, Pressure(x, y))
TWO(CVOTD, cCp - cR / 1000)
TWO(CPOTD, cCp)
#ifndef PEL_TESTFLUID_LEAN
TWO(ZOTD, 1.0)
#endif
TWO(XOTD, 0.25)
TWO(XOTH, (y - (Enthalpy(x) - 200)) / 200)
TWO(WOTD, std::sqrt(cCp / (cCp - cR / 1000) * cR * x))
TWO(FOTD, 1.5)
TWO(HOTD, Enthalpy(x))
TWO(SOTD, Entropy(x, Pressure(x, y)))
TWO(UOTD, Enthalpy(x) - Pressure(x, y) * 1000 / y)
TWO(GOTD, 2.5)
TWO(RJTOTD, 0.0)
TWO(TCONOTD, 0.025)
TWO(PRNOTD, 0.7)
TWO(CAPOTD, cCp / (cCp - cR / 1000))
TWO(THCOTD, 0.0)
TWO(VISOTD, 1.8e-5)
TWO(VKIOTD, 1.8e-5 / y)
// Temperature (K) of a pair.
TWO(TODP, y * 1e6 / (cR * x))
#ifndef PEL_TESTFLUID_LEAN
TWO(TODPZ, y * 1e6 / (cR * x))
#endif
TWO(TODS, -9999.0)
TWO(TODH, -9999.0)
TWO(TOPS, TOfPS(x, y))
TWO(TOPH, cT0 + y / cCp)
TWO(TOHS, -9999.0)
// Density of a pair.
TWO(DOPS, Density(TOfPS(x, y), x))
TWO(DOPH, Density(cT0 + y / cCp, x))
TWO(DOHS, -9999.0)
TWO(DOTS, -9999.0)
TWO(DOTH, -9999.0)
#ifndef PEL_TESTFLUID_LEAN
TWO(DOTHZ, -9999.0)
TWO(DOTSZ, -9999.0)
#endif
TWO(DOTP, Density(x, y))
TWO(DOTX, 1 / (y / Density(x, PSat(x)) + (1 - y) / (900 - x)))
TWO(DOPX, 1 / (y / Density(TSat(x), x) + (1 - y) / (900 - TSat(x))))
// Saturation line.
ONE(PSATOT, PSat(x))
ONE(DLOT, 900 - x)
ONE(WLOT, 1000.0)
ONE(COT, 1e-6)
ONE(BOT, -1e-3)
ONE(DLOP, 900 - TSat(x))
ONE(DVOP, Density(TSat(x), x))
ONE(DVOT, Density(x, PSat(x)))
ONE(SLOT, 0.0)
ONE(SVOT, 0.0)
ONE(HLOT, Enthalpy(x) - 200)
ONE(DJTIOT, 0.0)
ONE(HVOT, Enthalpy(x))
ONE(DLOS, 0.0)
ONE(DVOS, 0.0)
ONE(DLOH, 900 - (x + 200 + cT0))
ONE(DLOHZ, 900 - (x + 200 + cT0))
ONE(DVOH, 0.0)
ONE(DVOHZ, 0.0)
ONE(PSATLOH, 0.0)
ONE(PSATVOH, 0.0)
ONE(PSATVOHZ, 0.0)
ONE(PSATOS, 0.0)
ONE(TSATOS, 350.0)
ONE(TSATLOH, x + 200 + cT0)
ONE(TSATVOH, x + cT0)
ONE(TSATVOHZ, x + cT0)
ONE(TSATOP, TSat(x))
ONE(TSATOD, 900 - x)
ONE(PSATOD, 0.0)
#ifndef PEL_TESTFLUID_LEAN
QUERY(IVISCALC, 1)
QUERY(ITCONCALC, 0)
#endif
FLUID(TCRIT, cTc)
FLUID(TTRIPEL, 150.0)
FLUID(PCRIT, cPc)
FLUID(SUBSTMOLM, cM)
FLUID(DCRIT, 300.0)
FLUID(HHMAXOUT, 1000.0)
#ifndef PEL_TESTFLUID_LEAN
QUERY(ECODERUB, 0)
#endif
FLUID(PROBAR, 0.0)
DIAGRAM(DIAGRAMCPDP)
DIAGRAM(DIAGRAMCPDT)
DIAGRAM(DIAGRAMCPPT)
DIAGRAM(DIAGRAMCPTP)
DIAGRAM(DIAGRAMCVDP)
DIAGRAM(DIAGRAMCVDT)
DIAGRAM(DIAGRAMCVPT)
DIAGRAM(DIAGRAMCVTP)
DIAGRAM(DIAGRAMHPT)
DIAGRAM(DIAGRAMHSP)
DIAGRAM(DIAGRAMHTP)
DIAGRAM(DIAGRAMHDP)
DIAGRAM(DIAGRAMHDT)
DIAGRAM(DIAGRAMHST)
DIAGRAM(DIAGRAMPTD)
DIAGRAM(DIAGRAMPDH)
DIAGRAM(DIAGRAMPDS)
DIAGRAM(DIAGRAMPDT)
DIAGRAM(DIAGRAMPHS)
DIAGRAM(DIAGRAMPHT)
DIAGRAM(DIAGRAMTCONPT)
DIAGRAM(DIAGRAMTCONTP)
DIAGRAM(DIAGRAMTDP)
DIAGRAM(DIAGRAMTSH)
DIAGRAM(DIAGRAMTSP)
DIAGRAM(DIAGRAMVISPT)
DIAGRAM(DIAGRAMVISTP)
DIAGRAM(DIAGRAMZPT)
DIAGRAM(DIAGRAMZTP)
DIAGRAM(DIAGRAMVKIPT)
DIAGRAM(DIAGRAMVKITP)
DIAGRAM(DIAGRAMWDP)
DIAGRAM(DIAGRAMWDT)
DIAGRAM(DIAGRAMWPT)
DIAGRAM(DIAGRAMWTP)

// The tests' controls.
PEL_EXPORT void PelTestReset()
{
    // Drops fixed results and throw settings along with the counts, so later calls compute again.
    States().clear();
}

PEL_EXPORT int PelTestCalls(const char* Name)
{
    // find instead of operator[], so asking about an uncalled name adds no record; the answer is
    // then 0.
    const auto it = States().find(Name);
    return it == States().end() ? 0 : it->second.Calls;
}

PEL_EXPORT int PelTestTotalCalls()
{
    int total = 0;
    for (const auto& [name, state] : States()) total += state.Calls;
    return total;
}

PEL_EXPORT void PelTestSetResult(const char* Name, double Value)
{
    // The record is created if need be, so a result can be set before the first call. It then
    // holds for whatever arguments come, until PelTestReset.
    TState& s = States()[Name];
    s.Fixed = true;
    s.Result = Value;
}

PEL_EXPORT void PelTestSetThrow(const char* Name, int Throws)
{
    States()[Name].Throws = Throws != 0;
}

// The last call's arguments; answers how many there were.
PEL_EXPORT int PelTestLastArgs(const char* Name, double* Args)
{
    // The lookup creates a record for an unknown name; its ArgCount is 0, so Args stays untouched
    // and 0 is returned. Args otherwise needs room for up to three values, in the order of the
    // export's parameters.
    const TState& s = States()[Name];
    for (int i = 0; i < s.ArgCount; ++i) Args[i] = s.Args[i];
    return s.ArgCount;
}

PEL_EXPORT int PelTestVariant()
{
    return PEL_TESTFLUID_VARIANT;
}
