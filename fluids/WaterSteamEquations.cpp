#include "fluids/WaterSteamEquations.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

namespace IF97 {

namespace {

constexpr double cR = static_cast<double>(WaterR);         // kJ/(kg K)
constexpr double cTcK = static_cast<double>(WaterTc + T0); // 647.096 K
constexpr double cRhoC = static_cast<double>(WaterRhoc);   // kg/m3

struct TTerm
{
    int I;
    int J;
    Extended n;
};

struct TIdealTerm
{
    int J;
    Extended n;
};

// Region 1, IF97 Table 2.
constexpr std::array<TTerm, 34> cRegion1{{
    {0, -2, 0.14632971213167L},        {0, -1, -0.84548187169114L},       {0, 0, -0.37563603672040e1L},
    {0, 1, 0.33855169168385e1L},       {0, 2, -0.95791963387872L},        {0, 3, 0.15772038513228L},
    {0, 4, -0.16616417199501e-1L},     {0, 5, 0.81214629983568e-3L},      {1, -9, 0.28319080123804e-3L},
    {1, -7, -0.60706301565874e-3L},    {1, -1, -0.18990068218419e-1L},    {1, 0, -0.32529748770505e-1L},
    {1, 1, -0.21841717175414e-1L},     {1, 3, -0.52838357969930e-4L},     {2, -3, -0.47184321073267e-3L},
    {2, 0, -0.30001780793026e-3L},     {2, 1, 0.47661393906987e-4L},      {2, 3, -0.44141845330846e-5L},
    {2, 17, -0.72694996297594e-15L},   {3, -4, -0.31679644845054e-4L},    {3, 0, -0.28270797985312e-5L},
    {3, 6, -0.85205128120103e-9L},     {4, -5, -0.22425281908000e-5L},    {4, -2, -0.65171222895601e-6L},
    {4, 10, -0.14341729937924e-12L},   {5, -8, -0.40516996860117e-6L},    {8, -11, -0.12734301741641e-8L},
    {8, -6, -0.17424871230634e-9L},    {21, -29, -0.68762131295531e-18L}, {23, -31, 0.14478307828521e-19L},
    {29, -38, 0.26335781662795e-22L},  {30, -39, -0.11947622640071e-22L}, {31, -40, 0.18228094581404e-23L},
    {32, -41, -0.93537087292458e-25L},
}};

// Region 2 ideal-gas part, IF97 Table 10.
constexpr std::array<TIdealTerm, 9> cRegion2Ideal{{
    {0, -0.96927686500217e1L},
    {1, 0.10086655968018e2L},
    {-5, -0.56087911283020e-2L},
    {-4, 0.71452738081455e-1L},
    {-3, -0.40710498223928L},
    {-2, 0.14240819171444e1L},
    {-1, -0.43839511319450e1L},
    {2, -0.28408632460772L},
    {3, 0.21268463753307e-1L},
}};

// Region 2 residual part, IF97 Table 11.
constexpr std::array<TTerm, 43> cRegion2Res{{
    {1, 0, -0.17731742473213e-2L},    {1, 1, -0.17834862292358e-1L},    {1, 2, -0.45996013696365e-1L},
    {1, 3, -0.57581259083432e-1L},    {1, 6, -0.50325278727930e-1L},    {2, 1, -0.33032641670203e-4L},
    {2, 2, -0.18948987516315e-3L},    {2, 4, -0.39392777243355e-2L},    {2, 7, -0.43797295650573e-1L},
    {2, 36, -0.26674547914087e-4L},   {3, 0, 0.20481737692309e-7L},     {3, 1, 0.43870667284435e-6L},
    {3, 3, -0.32277677238570e-4L},    {3, 6, -0.15033924542148e-2L},    {3, 35, -0.40668253562649e-1L},
    {4, 1, -0.78847309559367e-9L},    {4, 2, 0.12790717852285e-7L},     {4, 3, 0.48225372718507e-6L},
    {5, 7, 0.22922076337661e-5L},     {6, 3, -0.16714766451061e-10L},   {6, 16, -0.21171472321355e-2L},
    {6, 35, -0.23895741934104e2L},    {7, 0, -0.59059564324270e-17L},   {7, 11, -0.12621808899101e-5L},
    {7, 25, -0.38946842435739e-1L},   {8, 8, 0.11256211360459e-10L},    {8, 36, -0.82311340897998e1L},
    {9, 13, 0.19809712802088e-7L},    {10, 4, 0.10406965210174e-18L},   {10, 10, -0.10234747095929e-12L},
    {10, 14, -0.10018179379511e-8L},  {16, 29, -0.80882908646985e-10L}, {16, 50, 0.10693031879409L},
    {18, 57, -0.33662250574171L},     {20, 20, 0.89185845355421e-24L},  {20, 35, 0.30629316876232e-12L},
    {20, 48, -0.42002467698208e-5L},  {21, 21, -0.59056029685639e-25L}, {22, 53, 0.37826947613457e-5L},
    {23, 39, -0.12768608934681e-14L}, {24, 26, 0.73087610595061e-28L},  {24, 40, 0.55414715350778e-16L},
    {24, 58, -0.94369707241210e-6L},
}};

// Region 3, IF97 Table 30; term 1 is the coefficient of ln(delta).
constexpr std::array<TTerm, 40> cRegion3{{
    {0, 0, 0.10658070028513e1L},     {0, 0, -0.15732845290239e2L},   {0, 1, 0.20944396974307e2L},
    {0, 2, -0.76867707878716e1L},    {0, 7, 0.26185947787954e1L},    {0, 10, -0.28080781148620e1L},
    {0, 12, 0.12053369696517e1L},    {0, 23, -0.84566812812502e-2L}, {1, 2, -0.12654315477714e1L},
    {1, 6, -0.11524407806681e1L},    {1, 15, 0.88521043984318L},     {1, 17, -0.64207765181607L},
    {2, 0, 0.38493460186671L},       {2, 2, -0.85214708824206L},     {2, 6, 0.48972281541877e1L},
    {2, 7, -0.30502617256965e1L},    {2, 22, 0.39420536879154e-1L},  {2, 26, 0.12558408424308L},
    {3, 0, -0.27999329698710L},      {3, 2, 0.13899799569460e1L},    {3, 4, -0.20189915023570e1L},
    {3, 16, -0.82147637173963e-2L},  {3, 26, -0.47596035734923L},    {4, 0, 0.43984074473500e-1L},
    {4, 2, -0.44476435428739L},      {4, 4, 0.90572070719733L},      {4, 26, 0.70522450087967L},
    {5, 1, 0.10770512626332L},       {5, 3, -0.32913623258954L},     {5, 26, -0.50871062041158L},
    {6, 0, -0.22175400873096e-1L},   {6, 2, 0.94260751665092e-1L},   {6, 26, 0.16436278447961L},
    {7, 2, -0.13503372241348e-1L},   {8, 26, -0.14834345352472e-1L}, {9, 2, 0.57922953628084e-3L},
    {9, 26, 0.32308904703711e-2L},   {10, 0, 0.80964802996215e-4L},  {10, 1, -0.16557679795037e-3L},
    {11, 26, -0.44923899061815e-4L},
}};

// Region 4, IF97 Table 34.
constexpr std::array<Extended, 10> cRegion4{0.11670521452767e4L,  -0.72421316703206e6L, -0.17073846940092e2L,
                                            0.12020824702470e5L,  -0.32325550322333e7L, 0.14915108613530e2L,
                                            -0.48232657361591e4L, 0.40511340542057e6L,  -0.23855557567849L,
                                            0.65017534844798e3L};

// B23 boundary, IF97 Table 1 (n1 to n3).
constexpr std::array<Extended, 3> cB23{0.34805185628969e3L, -0.11671859879975e1L, 0.10192970039326e-2L};

// Region 5 ideal-gas part, IF97 Table 37.
constexpr std::array<TIdealTerm, 6> cRegion5Ideal{{
    {0, -0.13179983674201e2L},
    {1, 0.68540841634434e1L},
    {-3, -0.24805148933466e-1L},
    {-2, 0.36901534980333L},
    {-1, -0.31161318213925e1L},
    {2, -0.32961626538917L},
}};

// Region 5 residual part of the 1997 release (five terms, valid to 10 MPa).
constexpr std::array<TTerm, 5> cRegion5Res{{
    {1, 0, -0.12563183589592e-3L},
    {1, 1, 0.21774678714571e-2L},
    {1, 3, -0.45942820899910e-2L},
    {2, 9, -0.39724828359569e-5L},
    {3, 3, 0.12919228289784e-6L},
}};

// The sums run in double: x87 long double arithmetic is several times
// slower than SSE, the coefficients have 14 digits and results are compared
// to at most 11. Values enter and leave as Extended.
// A term with the products of its coefficient and exponents that the
// derivatives need, so that the sums convert no integers.
struct TTermD
{
    int I;
    int J;
    double n, nI, nII, nJ, nJJ, nIJ;
};

struct TIdealTermD
{
    int J;
    double n;
};

template <std::size_t N>
constexpr std::array<TTermD, N> ToDouble(const std::array<TTerm, N>& t, std::size_t from = 0)
{
    std::array<TTermD, N> r{};
    for (std::size_t i = from; i < N; ++i) {
        const int I = t[i].I, J = t[i].J;
        const double n = static_cast<double>(t[i].n);
        r[i - from] = {I, J, n, n * I, n * I * (I - 1), n * J, n * J * (J - 1), n * I * J};
    }
    return r;
}

template <std::size_t N> constexpr std::array<TIdealTermD, N> ToDouble(const std::array<TIdealTerm, N>& t)
{
    std::array<TIdealTermD, N> r{};
    for (std::size_t i = 0; i < N; ++i) r[i] = {t[i].J, static_cast<double>(t[i].n)};
    return r;
}

constexpr auto cRegion1D = ToDouble(cRegion1);
constexpr auto cRegion2IdealD = ToDouble(cRegion2Ideal);
constexpr auto cRegion2ResD = ToDouble(cRegion2Res);
// Without term 1, the coefficient of ln(delta); its slot at the end is 0.
constexpr auto cRegion3D = ToDouble(cRegion3, 1);
constexpr auto cRegion5IdealD = ToDouble(cRegion5Ideal);
constexpr auto cRegion5ResD = ToDouble(cRegion5Res);

// The derivatives a property needs; the others are left 0.
enum : unsigned
{
    dG = 1,
    dX = 2,
    dXX = 4,
    dY = 8,
    dYY = 16,
    dXY = 32,
    dAll = 63
};

// x^Lo .. x^Hi by multiplication: the exponents of IF97 are integers, and
// a pow call would cost more than the whole sum. Four interleaved chains
// (steps of x^4) keep each multiplication from waiting on the one before.
template <int Lo, int Hi> class TPowers
{
    static_assert(Lo <= 0 && Hi >= 3);

public:
    explicit TPowers(double x) : TPowers(x, Lo < 0 ? 1 / x : 0) {}
    // With 1/x given, for a caller that has it without dividing by x (the
    // division would wait for x, itself a quotient).
    TPowers(double x, double inv)
    {
        double* p = v.data() - Lo; // p[k] = x^k
        p[0] = 1;
        p[1] = x;
        p[2] = x * x;
        p[3] = p[2] * x;
        const double x4 = p[2] * p[2];
#pragma GCC unroll 64
        for (int k = 4; k <= Hi; ++k) p[k] = p[k - 4] * x4;
        if constexpr (Lo < 0) {
            const double inv2 = inv * inv;
            const double steps[3] = {inv, inv2, inv2 * inv};
            for (int k = 1; k <= -Lo && k <= 3; ++k) p[-k] = steps[k - 1];
            const double inv4 = inv2 * inv2;
#pragma GCC unroll 64
            for (int k = 4; k <= -Lo; ++k) p[-k] = p[-(k - 4)] * inv4;
        }
    }
    double operator[](int k) const
    {
        return v[static_cast<std::size_t>(k - Lo)];
    }

private:
    std::array<double, Hi - Lo + 1> v;
};

using TDerivs = TEnergyDerivs;

bool AllFinite(const TDerivs& d)
{
    return std::isfinite(d.g + d.gx + d.gxx + d.gy + d.gyy + d.gxy);
}

// One term n x^I y^J of a sum and the derivatives that M asks for. The
// table is a template argument so that every exponent is a constant: the
// sums then unroll without a branch or an index load per term, and add the
// same products in the same order as a loop over the table would.
template <unsigned M, const auto& Table, std::size_t K, class PX, class PY>
[[gnu::always_inline]] inline void AddTerm(TDerivs& d, const PX& px, const PY& py)
{
    constexpr TTermD c = Table[K];
    const double xi = px[c.I];
    const double yj = py[c.J];
    if constexpr ((M & dG) != 0) d.g += c.n * xi * yj;
    if constexpr (c.I != 0) {
        const double xi1 = px[c.I - 1];
        if constexpr ((M & dX) != 0) d.gx += c.nI * xi1 * yj;
        if constexpr ((M & dXX) != 0 && c.I != 1) d.gxx += c.nII * px[c.I - 2] * yj;
        if constexpr ((M & dXY) != 0 && c.J != 0) d.gxy += c.nIJ * xi1 * py[c.J - 1];
    }
    if constexpr (c.J != 0) {
        if constexpr ((M & dY) != 0) d.gy += c.nJ * xi * py[c.J - 1];
        if constexpr ((M & dYY) != 0 && c.J != 1) d.gyy += c.nJJ * xi * py[c.J - 2];
    }
}

// Sum of the first Count terms of Table and the derivatives that M asks
// for, in one pass.
template <unsigned M, const auto& Table, int ILo, int IHi, int JLo, int JHi,
          std::size_t Count = std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>>
[[gnu::always_inline]] inline TDerivs SumTerms(double x, double y)
{
    const TPowers<ILo, IHi> px(x);
    const TPowers<JLo, JHi> py(y);
    TDerivs d;
    [&]<std::size_t... K>(std::index_sequence<K...>)
    {
        (AddTerm<M, Table, K>(d, px, py), ...);
    }
    (std::make_index_sequence<Count>{});
    return d;
}

// Ideal-gas part of regions 2 and 5: ln pi + sum n tau^J; the pi
// derivatives are 1/pi and -1/pi^2. Unrolled like SumTerms. InvTau is
// 1/tau, for the negative powers.
template <unsigned M, const auto& Table, int JLo, int JHi>
[[gnu::always_inline]] inline TDerivs IdealPart(double Pi, double Tau, double InvTau)
{
    const TPowers<JLo, JHi> pt(Tau, InvTau);
    TDerivs d;
    [&]<std::size_t... K>(std::index_sequence<K...>)
    {
        (
            [&] {
                constexpr TIdealTermD c = Table[K];
                if constexpr ((M & dG) != 0) d.g += c.n * pt[c.J];
                if constexpr (c.J != 0 && (M & dY) != 0) d.gy += c.n * c.J * pt[c.J - 1];
                if constexpr (c.J != 0 && c.J != 1 && (M & dYY) != 0)
                    d.gyy += c.n * c.J * (c.J - 1) * pt[c.J - 2];
            }(),
            ...);
    }
    (std::make_index_sequence<Table.size()>{});
    if constexpr ((M & dG) != 0) d.g += std::log(Pi);
    d.gx = 1 / Pi;
    d.gxx = -d.gx * d.gx;
    return d;
}

template <unsigned M> TDerivs Region1Derivs(double Pi, double Tau)
{
    // gamma = sum n (7.1 - pi)^I (tau - 1.222)^J; d/dpi flips the sign.
    TDerivs d = SumTerms<M, cRegion1D, 0, 32, -43, 17>(7.1 - Pi, Tau - 1.222);
    d.gx = -d.gx;
    d.gxy = -d.gxy;
    return d;
}

template <unsigned M> TDerivs Region2ResDerivs(double Pi, double Tau)
{
    return SumTerms<M, cRegion2ResD, 0, 24, 0, 58>(Pi, Tau - 0.5);
}

// Inlined: handed back from a call, the sums would pass through memory.
template <unsigned M> [[gnu::always_inline]] inline TDerivs Region5ResDerivs(double Pi, double Tau)
{
    return SumTerms<M, cRegion5ResD, 0, 3, 0, 9>(Pi, Tau);
}

template <unsigned M> TDerivs Region3Derivs(double Delta, double Tau)
{
    // Term 1 is n1 ln(delta); the remaining 39 form the power sum.
    TDerivs d = SumTerms<M, cRegion3D, 0, 11, 0, 26, cRegion3D.size() - 1>(Delta, Tau);
    const double n1 = static_cast<double>(cRegion3[0].n);
    if constexpr ((M & dG) != 0) d.g += n1 * std::log(Delta);
    d.gx += n1 / Delta;
    d.gxx -= n1 / (Delta * Delta);
    return d;
}

TGibbs ToGibbs(const TDerivs& d)
{
    if (!AllFinite(d)) return {NA, NA, NA, NA, NA, NA};
    return {d.g, d.gx, d.gxx, d.gy, d.gyy, d.gxy};
}

// Derivatives the properties need; those of rho and h are evaluated
// together, with g (and its logarithm) for s, and with any second
// derivative all of them.
constexpr unsigned mRho = dX, mH = dY, mS = dG | dY, mCp = dYY, mCv = dX | dXX | dXY,
                   mW = dX | dXX | dXY | dYY;
constexpr unsigned mH3 = dX | dY, mS3 = dG | dY, mCv3 = dYY, mCp3 = dX | dXX | dXY | dYY;
constexpr unsigned mFirst = dX | dY, mWithG = dG | dX | dY;

template <tRange R, unsigned M> [[gnu::always_inline]] inline void EvaluateIn(TEnergy& s)
{
    if constexpr (R == 1) {
        s.gr = Region1Derivs<M>(s.Pi, s.Tau);
    } else if constexpr (R == 2) {
        s.g0 = IdealPart<M, cRegion2IdealD, -7, 3>(s.Pi, s.Tau, 1 / s.Tau);
        s.gr = Region2ResDerivs<M>(s.Pi, s.Tau);
    } else if constexpr (R == 3) {
        s.gr = Region3Derivs<M>(s.Delta, s.Tau);
    } else {
        // 1/tau as T/1000, at the same time as tau = 1000/T rather than
        // after it: the two divisions in a row set the time of h, s, cp
        // and w, and the quotients differ only in the last bit.
        s.g0 = IdealPart<M, cRegion5IdealD, -5, 3>(s.Pi, s.Tau, s.T / 1000);
        s.gr = Region5ResDerivs<M>(s.Pi, s.Tau);
    }
    s.Have = M;
}

template <unsigned M> void Evaluate(TEnergy& s)
{
    switch (s.Range) {
    case 1:
        EvaluateIn<1, M>(s);
        break;
    case 2:
        EvaluateIn<2, M>(s);
        break;
    case 3:
        EvaluateIn<3, M>(s);
        break;
    default:
        EvaluateIn<5, M>(s);
        break;
    }
}

// Whether the derivatives in M are finite (and the pi derivatives of the ideal-gas
// term, which every Gibbs property may use).
template <unsigned M> bool FiniteIn(const TDerivs& d)
{
    return ((M & dG) == 0 || std::isfinite(d.g)) && ((M & dX) == 0 || std::isfinite(d.gx)) &&
           ((M & dXX) == 0 || std::isfinite(d.gxx)) && ((M & dY) == 0 || std::isfinite(d.gy)) &&
           ((M & dYY) == 0 || std::isfinite(d.gyy)) && ((M & dXY) == 0 || std::isfinite(d.gxy));
}

// Evaluates what M needs unless the state has it; false when the state or
// one of those derivatives is unusable.
template <unsigned M> [[gnu::always_inline]] inline bool Ensure(TEnergy& s)
{
    if (!s.ok) return false;
    if ((s.Have & M) != M) {
        if constexpr ((M & ~mFirst) == 0)
            Evaluate<mFirst>(s);
        else if constexpr ((M & ~mWithG) == 0)
            Evaluate<mWithG>(s);
        else
            Evaluate<dAll>(s);
    }
    if (!FiniteIn<M>(s.gr)) return false;
    if (s.Range == 1 || s.Range == 3) return true;
    // The pi derivatives of the ideal-gas part, 1/pi and -1/pi^2, are
    // finite for any pi above 1e-150: only a smaller one needs the division.
    if (!FiniteIn<M & ~(dX | dXX)>(s.g0)) return false;
    return s.Pi > 1e-150 || (FiniteIn<M>(s.g0) && std::isfinite(s.g0.gx + s.g0.gxx));
}

// Reduced variables of a state from its rounded inputs (NaN for NA, see
// KelvinOf); true when they allow an evaluation. Nothing else of the
// inputs enters the sums.
[[gnu::always_inline]] inline bool ReduceRounded(TEnergy& E, tRange Range, double T, double P, double Rho)
{
    E.ok = false;
    E.Have = 0;
    E.Range = Range;
    E.T = T;
    if (!(E.T > 0)) return false;
    if (Range == 3) {
        E.RhoD = Rho;
        if (!(E.RhoD > 0)) return false;
        E.Delta = E.RhoD / cRhoC;
        E.Tau = cTcK / E.T;
        return E.ok = true;
    }
    if (Range != 1 && Range != 2 && Range != 5) return false;
    const double p = P / 10;
    if (!(p > 0)) return false;
    E.Pi = Range == 1 ? p / 16.53 : p;
    E.Tau = (Range == 1 ? 1386 : Range == 2 ? 540 : 1000) / E.T;
    return E.ok = true;
}

bool Reduce(TEnergy& E, tRange Range, const Extended& P, const Extended& t, const Extended& Rho)
{
    return ReduceRounded(E, Range, KelvinOf(t), RoundedOf(P), RoundedOf(Rho));
}

// The 80-bit edge by the bits of a value in memory, as RoundedOf and
// KelvinOf give it. The x87 way stores the value and loads it again as a
// double; when the call before handed its result back through the same
// stack slot, that load waits for the whole of the previous call, and a
// run of calls no longer overlaps. Values outside the plain cases take the
// x87 way.
struct TExtendedBits
{
    std::uint64_t m;    // significand with its explicit integer bit
    int e;              // unbiased exponent: the value is m 2^(e - 63)
    std::uint64_t sign; // in the place of a double's sign
};

TExtendedBits BitsOf(const Extended& v)
{
    static_assert(std::numeric_limits<Extended>::digits == 64);
    TExtendedBits b;
    std::uint16_t se;
    std::memcpy(&b.m, &v, 8);
    std::memcpy(&se, reinterpret_cast<const char*>(&v) + 8, 2);
    b.e = (se & 0x7fff) - 16383;
    b.sign = static_cast<std::uint64_t>(se >> 15) << 63;
    return b;
}

double DoubleOfBits(std::uint64_t b)
{
    double d;
    std::memcpy(&d, &b, 8);
    return d;
}

std::uint64_t BitsOfDouble(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, 8);
    return b;
}

// The top 53 bits of the significand, as a double of the value's exponent.
double Top53(const TExtendedBits& b)
{
    return DoubleOfBits(b.sign | (static_cast<std::uint64_t>(b.e + 1023) << 52) |
                        ((b.m >> 11) & ((std::uint64_t(1) << 52) - 1)));
}

[[gnu::noinline]] double SlowRounded(const Extended& v)
{
    return RoundedOf(v);
}

[[gnu::noinline]] double SlowKelvin(const Extended& t)
{
    return KelvinOf(t);
}

// RoundedOf: rounded to nearest, ties to even, for normal doubles.
[[gnu::always_inline]] inline double RoundedFromMemory(const Extended& v)
{
    const TExtendedBits b = BitsOf(v);
    if (!(b.m >> 63) || b.e < -1021 || b.e > 1022) return SlowRounded(v);
    const std::uint64_t low = b.m & 0x7ff;
    // A carry moves into the exponent.
    return DoubleOfBits(BitsOfDouble(Top53(b)) + ((low > 0x400) | ((low == 0x400) & (b.m >> 11))));
}

constexpr double cT0Hi = static_cast<double>(T0);
constexpr double cT0Lo = static_cast<double>(T0 - cT0Hi);

// KelvinOf: t + T0 rounded to 80 bits and then to double, for 2^-30 <= |t| < 2^31.
[[gnu::always_inline]] inline double KelvinFromMemory(const Extended& t)
{
    const TExtendedBits b = BitsOf(t);
    if (!(b.m >> 63) || b.e < -30 || b.e > 30) return SlowKelvin(t);
    // t = hi + lo exactly, and the sum with cT0Hi + cT0Lo as r + rr.
    const double hi = Top53(b);
    const double lo = static_cast<double>(static_cast<std::int64_t>(b.m & 0x7ff)) *
                      DoubleOfBits(b.sign | (static_cast<std::uint64_t>(b.e - 63 + 1023) << 52));
    const double s = hi + cT0Hi;
    // The rounding error of s, from the larger addend.
    const bool tLarger = std::fabs(hi) >= cT0Hi;
    const double larger = tLarger ? hi : cT0Hi, smaller = tLarger ? cT0Hi : hi;
    const double tail = (smaller - (s - larger)) + (lo + cT0Lo);
    const double r = s + tail;
    const double rr = tail - (r - s);
    // r is the sum rounded once. Rounded to 80 bits first, it rounds to
    // another double only when the 80-bit sum is a midpoint between two
    // doubles: a remainder near half a unit of r goes the x87 way.
    const std::uint64_t re = BitsOfDouble(r) & 0x7ff0000000000000;
    if (re < (std::uint64_t(60) << 52)) return SlowKelvin(t);
    const double half = DoubleOfBits(re - (std::uint64_t(53) << 52));
    if (std::fabs(std::fabs(rr) - half) <= half * 0x1p-9) return SlowKelvin(t);
    return r;
}

// IsNA by the bits: zero and a normal number below 2^13000 in magnitude
// are available (NA is 1E4000); anything else takes the comparison.
[[gnu::always_inline]] inline bool IsNAFromMemory(const Extended& v)
{
    const TExtendedBits b = BitsOf(v);
    if ((b.m >> 63) ? b.e >= -16382 && b.e < 13000 : b.m == 0 && b.e == -16383) return false;
    return IsNA(v);
}

// A state evaluated for M alone, without the key of a shared evaluation.
template <unsigned M> TEnergy At(tRange Range, const Extended& P, const Extended& t, const Extended& Rho)
{
    TEnergy s;
    if (Reduce(s, Range, P, t, Rho)) Evaluate<M>(s);
    return s;
}

// The same in region R of (P, t), inlined into its caller: the state then
// lives in registers rather than in a structure handed back in memory.
template <tRange R, unsigned M> [[gnu::always_inline]] inline TEnergy AtIn(const Extended& P, const Extended& t)
{
    static_assert(R == 1 || R == 2 || R == 5);
    TEnergy s;
    if (ReduceRounded(s, R, KelvinFromMemory(t), RoundedFromMemory(P), NAN)) EvaluateIn<R, M>(s);
    return s;
}

[[gnu::always_inline]] inline Extended Finite(double v)
{
    return std::isfinite(v) ? Extended(v) : NA;
}

[[gnu::always_inline]] inline Extended GibbsRho(TEnergy& s)
{
    if (!Ensure<mRho>(s)) return NA;
    // rho = 1000 p / (R T pi gamma_pi) with p in MPa; pi gamma_pi of the
    // split regions is 1 + pi gamma_r_pi.
    const bool split = s.Range != 1;
    const double piGp = split ? 1 + s.Pi * s.gr.gx : s.Pi * s.gr.gx;
    const double pStar = split ? 1 : 16.53;
    return piGp == 0 ? NA : Finite(1000 * s.Pi * pStar / (cR * s.T * piGp));
}

[[gnu::always_inline]] inline Extended GibbsH(TEnergy& s)
{
    return Ensure<mH>(s) ? Finite(cR * s.T * s.Tau * (s.g0.gy + s.gr.gy)) : NA;
}

[[gnu::always_inline]] inline Extended GibbsS(TEnergy& s)
{
    return Ensure<mS>(s) ? Finite(cR * (s.Tau * (s.g0.gy + s.gr.gy) - (s.g0.g + s.gr.g))) : NA;
}

[[gnu::always_inline]] inline Extended GibbsCp(TEnergy& s)
{
    return Ensure<mCp>(s) ? Finite(-cR * s.Tau * s.Tau * (s.g0.gyy + s.gr.gyy)) : NA;
}

[[gnu::always_inline]] inline Extended GibbsCv(TEnergy& s, Extended cp)
{
    if (IsNA(cp) || !Ensure<mCv>(s)) return NA;
    const double pi = s.Pi, tau = s.Tau;
    const TDerivs& g = s.gr;
    if (s.Range != 1) {
        const double a = 1 + pi * g.gx - tau * pi * g.gxy;
        return Finite(static_cast<double>(cp) - cR * a * a / (1 - pi * pi * g.gxx));
    }
    const double a = g.gx - tau * g.gxy;
    return Finite(static_cast<double>(cp) + cR * a * a / g.gxx);
}

[[gnu::always_inline]] inline Extended GibbsW(TEnergy& s)
{
    if (!Ensure<mW>(s)) return NA;
    const double pi = s.Pi, tau = s.Tau;
    const TDerivs& g = s.gr;
    double w2;
    if (s.Range != 1) {
        const double a = 1 + pi * g.gx - tau * pi * g.gxy;
        const double num = 1 + 2 * pi * g.gx + pi * pi * g.gx * g.gx;
        const double q = tau * tau * (s.g0.gyy + g.gyy);
        if (s.Range == 5) {
            // One division instead of two in a row (num q over den q).
            w2 = 1000 * cR * s.T * num * q / ((1 - pi * pi * g.gxx) * q + a * a);
        } else {
            const double den = (1 - pi * pi * g.gxx) + a * a / q;
            w2 = 1000 * cR * s.T * num / den;
        }
    } else {
        const double a = g.gx - tau * g.gxy;
        const double den = a * a / (tau * tau * g.gyy) - g.gxx;
        w2 = 1000 * cR * s.T * g.gx * g.gx / den;
    }
    return std::isfinite(w2) && w2 >= 0 ? Extended(std::sqrt(w2)) : NA;
}

Extended PhiH(TEnergy& s)
{
    return Ensure<mH3>(s) ? Finite(cR * s.T * (s.Tau * s.gr.gy + s.Delta * s.gr.gx)) : NA;
}

Extended PhiS(TEnergy& s)
{
    return Ensure<mS3>(s) ? Finite(cR * (s.Tau * s.gr.gy - s.gr.g)) : NA;
}

Extended PhiCv(TEnergy& s)
{
    return Ensure<mCv3>(s) ? Finite(-cR * s.Tau * s.Tau * s.gr.gyy) : NA;
}

Extended PhiCp(TEnergy& s)
{
    if (!Ensure<mCp3>(s)) return NA;
    const double d = s.Delta, tau = s.Tau;
    const double a = d * s.gr.gx - d * tau * s.gr.gxy;
    return Finite(cR * (-tau * tau * s.gr.gyy + a * a / (2 * d * s.gr.gx + d * d * s.gr.gxx)));
}

Extended PhiW(TEnergy& s)
{
    if (!Ensure<mCp3>(s)) return NA;
    const double d = s.Delta, tau = s.Tau;
    const double a = d * s.gr.gx - d * tau * s.gr.gxy;
    const double w2 = 1000 * cR * s.T * (2 * d * s.gr.gx + d * d * s.gr.gxx - a * a / (tau * tau * s.gr.gyy));
    return std::isfinite(w2) && w2 >= 0 ? Extended(std::sqrt(w2)) : NA;
}

bool InRange(tRange Range)
{
    return Range >= 1 && Range <= 5;
}

} // namespace

TGibbs Region1Gamma(Extended Pi, Extended Tau)
{
    return ToGibbs(Region1Derivs<dAll>(static_cast<double>(Pi), static_cast<double>(Tau)));
}

TGibbs Region2Gamma0(Extended Pi, Extended Tau)
{
    if (!(Pi > 0)) return {NA, NA, NA, NA, NA, NA};
    const double tau = static_cast<double>(Tau);
    return ToGibbs(IdealPart<dAll, cRegion2IdealD, -7, 3>(static_cast<double>(Pi), tau, 1 / tau));
}

TGibbs Region2GammaR(Extended Pi, Extended Tau)
{
    return ToGibbs(Region2ResDerivs<dAll>(static_cast<double>(Pi), static_cast<double>(Tau)));
}

THelmholtz Region3Phi(Extended Delta, Extended Tau)
{
    if (!(Delta > 0)) return {NA, NA, NA, NA, NA, NA};
    const TGibbs g = ToGibbs(Region3Derivs<dAll>(static_cast<double>(Delta), static_cast<double>(Tau)));
    return {g.g, g.gp, g.gpp, g.gt, g.gtt, g.gpt};
}

TGibbs Region5Gamma0(Extended Pi, Extended Tau)
{
    if (!(Pi > 0)) return {NA, NA, NA, NA, NA, NA};
    const double tau = static_cast<double>(Tau);
    return ToGibbs(IdealPart<dAll, cRegion5IdealD, -5, 3>(static_cast<double>(Pi), tau, 1 / tau));
}

TGibbs Region5GammaR(Extended Pi, Extended Tau)
{
    return ToGibbs(Region5ResDerivs<dAll>(static_cast<double>(Pi), static_cast<double>(Tau)));
}

// The saturation pressure in double: its 80-bit form cost more than the
// region selection around it, for digits beyond the coefficients' 14 (it
// stays within 2e-14 of it). The saturation temperature keeps 80 bits: in
// double its two discriminants cancel towards the critical point, and the
// result moves by up to a dozen units of the last place.
namespace {
constexpr std::array<double, 10> cRegion4D = [] {
    std::array<double, 10> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<double>(cRegion4[i]);
    return r;
}();

// Both forms below take it inline.
[[gnu::always_inline]] inline double PvKernel(double T)
{
    const auto& n = cRegion4D;
    const double theta = T + n[8] / (T - n[9]);
    const double A = theta * theta + n[0] * theta + n[1];
    const double B = n[2] * theta * theta + n[3] * theta + n[4];
    const double C = n[5] * theta * theta + n[6] * theta + n[7];
    const double disc = B * B - 4 * A * C;
    if (!std::isfinite(theta) || !(disc >= 0)) return NAN;
    const double x = 2 * C / (-B + std::sqrt(disc));
    const double x2 = x * x;
    const double p = 10 * x2 * x2;
    return std::isfinite(p) ? p : NAN;
}
} // namespace

double PvOfKelvinRounded(double T)
{
    return PvKernel(T);
}

Extended PvOfKelvin(double T)
{
    const double p = PvKernel(T);
    return std::isnan(p) ? NA : Extended(p);
}

namespace {
// The saturation temperature at P in bar. Checked, as at any input: a
// root of a negative number or a division by zero gives NA. Unchecked, the
// same arithmetic without those 80-bit comparisons, which cost a fifth of
// the time: from cTvPlainLo to cTvPlainHi, where none of them can fire (the
// denominator of D passes zero at 0.0022 bar).
template <bool Checked> Extended TvOf(const Extended& P)
{
    const auto& n = cRegion4;
    const Extended beta = std::sqrt(std::sqrt(P / 10));
    const Extended E = beta * beta + n[2] * beta + n[5];
    const Extended F = n[0] * beta * beta + n[3] * beta + n[6];
    const Extended G = n[1] * beta * beta + n[4] * beta + n[7];
    if constexpr (Checked) {
        const Extended D = XDiv(2 * G, -F - XSqrt(F * F - 4 * E * G));
        if (IsNA(D)) return NA;
        const Extended r = XSqrt((n[9] + D) * (n[9] + D) - 4 * (n[8] + n[9] * D));
        if (IsNA(r)) return NA;
        return NAIfInvalid((n[9] + D - r) / 2 - T0);
    } else {
        const Extended D = 2 * G / (-F - std::sqrt(F * F - 4 * E * G));
        const Extended r = std::sqrt((n[9] + D) * (n[9] + D) - 4 * (n[8] + n[9] * D));
        return (n[9] + D - r) / 2 - T0;
    }
}

// Floats: they load faster than 80-bit constants.
constexpr float cTvPlainLo = 0.006f, cTvPlainHi = 220.5f;
} // namespace

Extended CalculateTv(const Extended& P)
{
    if (P >= cTvPlainLo && P < cTvPlainHi) return TvOf<false>(P);
    if (IsNA(P) || P == 0) return NA;
    if (P >= WaterPc) return WaterTc;
    if (P < 0) return NA;
    return TvOf<true>(P);
}

Extended CalculateP23(const Extended& t)
{
    if (IsNA(t)) return NA;
    const Extended theta = t + T0;
    return NAIfInvalid(10 * (cB23[0] + cB23[1] * theta + cB23[2] * theta * theta));
}

int TemperatureBand(Extended t, Extended TT)
{
    using namespace Limits;
    if (IsNA(t) || IsNA(TT)) return -1;
    if (Below(t, TT)) return 0;
    if (!(t > cAbove800)) return 1;
    return t > cAbove2000 ? 3 : 2;
}

int PressureBand(Extended P)
{
    if (IsNA(P)) return -1;
    if (P <= 0) return 0;
    if (P <= 100) return 1;
    return P <= 1000 ? 2 : 3;
}

// ---- the energy of a state ---------------------------------------------------

void StartEnergy(TStateEnergy& E, tRange Range, double T, double X)
{
    E.g0 = {};
    E.KeyT = T;
    E.KeyX = X;
    ReduceRounded(E, Range, T, Range == 3 ? NAN : X, Range == 3 ? X : NAN);
}

void StartEnergy(TStateEnergy& E, tRange Range, const Extended& P, const Extended& t, const Extended& Rho)
{
    StartEnergy(E, Range, KelvinOf(t), RoundedOf(Range == 3 ? Rho : P));
}

void PrepareEnergy(TEnergy& E, TEnergyNeed Need)
{
    switch (Need) {
    case TEnergyNeed::First:
        Ensure<mFirst>(E);
        break;
    case TEnergyNeed::WithG:
        Ensure<mWithG>(E);
        break;
    case TEnergyNeed::Second:
        Ensure<dAll>(E);
        break;
    }
}

bool IsEnergyOf(const TStateEnergy& E, tRange Range, const Extended& P, const Extended& t,
                const Extended& Rho)
{
    return IsEnergyOf(E, Range, KelvinOf(t), RoundedOf(Range == 3 ? Rho : P));
}

Extended EnergyRho(TEnergy& E)
{
    if (E.Range == 3) return E.ok ? Extended(E.RhoD) : NA;
    return GibbsRho(E);
}

Extended Energyh(TEnergy& E)
{
    return E.Range == 3 ? PhiH(E) : GibbsH(E);
}

Extended Energys(TEnergy& E)
{
    return E.Range == 3 ? PhiS(E) : GibbsS(E);
}

Extended Energycp(TEnergy& E)
{
    return E.Range == 3 ? PhiCp(E) : GibbsCp(E);
}

Extended Energycv(TEnergy& E, Extended cp)
{
    return E.Range == 3 ? PhiCv(E) : GibbsCv(E, cp);
}

Extended Energycf(TEnergy& E)
{
    return E.Range == 3 ? PhiW(E) : GibbsW(E);
}

// ---- regions 1, 2, 5 -------------------------------------------------------

Extended CalculateRho1(const Extended& P, const Extended& t)
{
    auto s = AtIn<1, mRho>(P, t);
    return GibbsRho(s);
}
Extended Calculateh1(const Extended& P, const Extended& t)
{
    auto s = AtIn<1, mH>(P, t);
    return GibbsH(s);
}
Extended Calculates1(const Extended& P, const Extended& t)
{
    auto s = AtIn<1, mS>(P, t);
    return GibbsS(s);
}
Extended Calculatecp1(const Extended& P, const Extended& t)
{
    auto s = AtIn<1, mCp>(P, t);
    return GibbsCp(s);
}
Extended Calculatecv1(const Extended& P, const Extended& t, const Extended& cp)
{
    auto s = AtIn<1, mCv>(P, t);
    return GibbsCv(s, cp);
}
Extended Calculatecf1(const Extended& P, const Extended& t)
{
    auto s = AtIn<1, mW>(P, t);
    return GibbsW(s);
}

Extended CalculateRho2(const Extended& P, const Extended& t)
{
    auto s = AtIn<2, mRho>(P, t);
    return GibbsRho(s);
}
Extended Calculateh2(const Extended& P, const Extended& t)
{
    auto s = AtIn<2, mH>(P, t);
    return GibbsH(s);
}
Extended Calculates2(const Extended& P, const Extended& t)
{
    auto s = AtIn<2, mS>(P, t);
    return GibbsS(s);
}
Extended Calculatecp2(const Extended& P, const Extended& t)
{
    auto s = AtIn<2, mCp>(P, t);
    return GibbsCp(s);
}
Extended Calculatecv2(const Extended& P, const Extended& t, const Extended& cp)
{
    auto s = AtIn<2, mCv>(P, t);
    return GibbsCv(s, cp);
}
Extended Calculatecf2(const Extended& P, const Extended& t)
{
    auto s = AtIn<2, mW>(P, t);
    return GibbsW(s);
}

Extended CalculateRho5(const Extended& P, const Extended& t)
{
    auto s = AtIn<5, mRho>(P, t);
    return GibbsRho(s);
}
Extended Calculateh5(const Extended& P, const Extended& t)
{
    auto s = AtIn<5, mH>(P, t);
    return GibbsH(s);
}
Extended Calculates5(const Extended& P, const Extended& t)
{
    auto s = AtIn<5, mS>(P, t);
    return GibbsS(s);
}
Extended Calculatecp5(const Extended& P, const Extended& t)
{
    auto s = AtIn<5, mCp>(P, t);
    return GibbsCp(s);
}
Extended Calculatecv5(const Extended& P, const Extended& t, const Extended& cp)
{
    auto s = AtIn<5, mCv>(P, t);
    return GibbsCv(s, cp);
}
Extended Calculatecf5(const Extended& P, const Extended& t)
{
    auto s = AtIn<5, mW>(P, t);
    return GibbsW(s);
}

// ---- region 3 --------------------------------------------------------------

Extended Pressure3(const Extended& t, const Extended& Rho)
{
    auto s = At<dX>(3, NA, t, Rho);
    // kPa to bar.
    return Ensure<dX>(s) ? Finite(s.RhoD * cR * s.T * s.Delta * s.gr.gx / 100) : NA;
}

Extended CalculateP3(const Extended& t, const Extended& Rho)
{
    const Extended p = Pressure3(t, Rho);
    if (IsNA(p)) return NA;
    return std::clamp<Extended>(p, 130, 1001);
}

Extended Calculateh3(const Extended& t, const Extended& Rho)
{
    auto s = At<mH3>(3, NA, t, Rho);
    return PhiH(s);
}

Extended Calculates3(const Extended& t, const Extended& Rho)
{
    auto s = At<mS3>(3, NA, t, Rho);
    return PhiS(s);
}

Extended CalculateCv3(const Extended& t, const Extended& Rho)
{
    auto s = At<mCv3>(3, NA, t, Rho);
    return PhiCv(s);
}

Extended CalculateCp3(const Extended& t, const Extended& Rho)
{
    auto s = At<mCp3>(3, NA, t, Rho);
    return PhiCp(s);
}

Extended Calculatecf3(const Extended& t, const Extended& Rho)
{
    auto s = At<mCp3>(3, NA, t, Rho);
    return PhiW(s);
}

namespace {

// Region-3 pressure (bar) and its slope dp/drho (bar per kg/m3) at T in K.
struct TPressureSlope
{
    double p, dp;
    bool ok;
};

// An isotherm of region 3: the powers of tau are the same in every pass of
// the density search, which sums the terms as Region3Derivs does.
class TIsotherm3
{
public:
    explicit TIsotherm3(double T) : fT(T), fTau(cTcK / T), fPowTau(fTau) {}
    TPressureSlope At(double rho) const
    {
        const double delta = rho / cRhoC;
        const TPowers<0, 11> pd(delta);
        // The sums of SumTerms for phi_delta and phi_delta_delta, term by term.
        TDerivs f;
        [&]<std::size_t... K>(std::index_sequence<K...>)
        {
            (AddTerm<dX | dXX, cRegion3D, K>(f, pd, fPowTau), ...);
        }
        (std::make_index_sequence<cRegion3D.size() - 1>{});
        const double n1 = static_cast<double>(cRegion3[0].n);
        f.gx += n1 / delta;
        f.gxx -= n1 / (delta * delta);
        const double p = rho * cR * fT * delta * f.gx / 100;
        const double dp = cR * fT * (2 * delta * f.gx + delta * delta * f.gxx) / 100;
        return {p, dp, std::isfinite(p) && std::isfinite(dp)};
    }

private:
    double fT, fTau;
    TPowers<0, 26> fPowTau;
};

enum class TBranch
{
    Liquid,
    Vapour,
    Any // above the critical temperature the isotherm rises everywhere
};

// Newton's method on p(rho) - P inside a bracket [lo, hi] that shrinks
// with every pass; a step that would leave it bisects it instead. Below the
// critical temperature the isotherm has a loop between its liquid and its
// vapour branch: a density off the wanted branch (not rising, or on the
// other side of the critical density) bounds the search like one whose
// pressure is on the far side of P. Gives -1 when the branch does not
// reach P or the passes run out.
double SolveRho3(double P, const TIsotherm3& isotherm, TBranch branch, double rho, int& passes)
{
    constexpr double cRelTol = 1e-12;
    constexpr double cMaxStep = 1.5;
    bool haveLo = false, haveHi = false, fenceOff = false;
    double lo = 0, hi = 0;
    while (passes < cMaxRho3Passes) {
        ++passes;
        const TPressureSlope s = isotherm.At(rho);
        if (!s.ok) return -1;
        const double f = s.p - P;
        const bool onBranch =
            branch == TBranch::Any || (s.dp > 0 && (branch == TBranch::Liquid) == (rho > cRhoC));
        if (std::fabs(f) <= cRelTol * P) {
            // The Newton step from here costs nothing more and, where the
            // isotherm is flat, pins the density that the pressure cannot.
            const double last = rho - f / s.dp;
            const bool inside = (!haveLo || last > lo) && (!haveHi || last < hi);
            return onBranch && s.dp > 0 && inside && std::isfinite(last) ? last : rho;
        }
        // Off the liquid branch lies below it, off the vapour branch above.
        const bool below = onBranch ? f < 0 : branch == TBranch::Liquid;
        if (below) {
            lo = rho;
            haveLo = true;
            if (branch == TBranch::Liquid) fenceOff = !onBranch;
        } else {
            hi = rho;
            haveHi = true;
            if (branch == TBranch::Vapour) fenceOff = !onBranch;
        }
        if (haveLo && haveHi) {
            const double width = hi - lo;
            if (width <= 4 * std::numeric_limits<double>::epsilon() * hi)
                return fenceOff ? -1 : (lo + hi) / 2;
            // Closing in on the end of the branch (its spinodal) with the
            // pressure still beyond P there.
            if (fenceOff && width <= 1e-10 * hi) return -1;
        }
        double next;
        if (onBranch && s.dp > 0) {
            next = std::clamp(rho - f / s.dp, rho / cMaxStep, rho * cMaxStep);
            if ((haveLo && next <= lo) || (haveHi && next >= hi)) next = (lo + hi) / 2;
        } else if (haveLo && haveHi) {
            next = (lo + hi) / 2;
        } else {
            next = below ? rho * 1.1 : rho / 1.1;
        }
        if (!(next > 0)) return -1;
        rho = next;
    }
    return -1;
}

} // namespace

Extended CalculateRho3(const Extended& P, const Extended& p23, const Extended& t, const Extended& Pv,
                       tRange Side, int* Passes)
{
    int passes = 0;
    if (Passes) *Passes = 0;
    if (!AreAvail(P, p23, t) || !(p23 > 0) || !(P > 0)) return NA;
    const Extended rhoL = CalculateRho1(P, 350) * (350 + T0) / (t + T0);
    const Extended rhoV = CalculateRho2(p23, t) * P / p23;
    if (!AreAvail(rhoL, rhoV) || !(rhoL > 0) || !(rhoV > 0)) return NA;
    if (Side == 3) {
        if (t > WaterTc)
            Side = 2;
        else
            Side = (IsAvail(Pv) && P >= Pv) ? 1 : 2;
    }
    const double start = Side == 1 ? std::cbrt(static_cast<double>(rhoL * rhoL * rhoV))
                                   : std::cbrt(static_cast<double>(rhoV * rhoV * rhoL));
    const double T = static_cast<double>(t + T0), p = static_cast<double>(P);
    const TIsotherm3 isotherm(T);
    double rho;
    if (std::fabs(t - WaterTc) <= Limits::LimitTolerance(WaterTc) &&
        std::fabs(P - WaterPc) <= 1e-12L * WaterPc) {
        // The critical point. The isotherm is flat there to the third order:
        // the equation's pressure at the critical density falls 2.2e-12
        // short of the critical pressure (its coefficients carry 14 digits),
        // which moves its root to 322.09 kg/m3. The state is the one whose
        // density the formulation fixes.
        rho = cRhoC;
    } else if (t >= WaterTc) {
        rho = SolveRho3(p, isotherm, TBranch::Any, start, passes);
    } else {
        // A side whose branch does not reach P (beyond its spinodal, close
        // to the critical point) gives the state of the other branch.
        const TBranch wanted = Side == 1 ? TBranch::Liquid : TBranch::Vapour;
        rho = SolveRho3(p, isotherm, wanted, start, passes);
        if (!(rho > 0)) {
            int more = 0;
            const TBranch other = Side == 1 ? TBranch::Vapour : TBranch::Liquid;
            const double otherStart = Side == 1 ? std::cbrt(static_cast<double>(rhoV * rhoV * rhoL))
                                                : std::cbrt(static_cast<double>(rhoL * rhoL * rhoV));
            rho = SolveRho3(p, isotherm, other, otherStart, more);
            passes += more;
        }
    }
    if (Passes) *Passes = passes;
    return rho > 0 ? Extended(rho) : NA;
}

// ---- dispatch --------------------------------------------------------------

Extended CalculateRho(const Extended& P, const Extended& p23, const Extended& t, const Extended& Pv,
                      tRange Range, tRange Side)
{
    // Regions 1, 2 and 5 give NA for NA inputs themselves: their rounding
    // of t and P makes it NaN.
    switch (Range) {
    case 1:
        return CalculateRho1(P, t);
    case 2:
        return CalculateRho2(P, t);
    case 3:
        if (IsNAFromMemory(t) || IsNAFromMemory(P)) return NA;
        return CalculateRho3(P, p23, t, Pv, Side);
    case 5:
        return CalculateRho5(P, t);
    default:
        return NA;
    }
}

namespace {
bool DispatchInputs(const Extended& P, const Extended& t, const Extended& Rho, tRange Range)
{
    return !IsNAFromMemory(P) && !IsNAFromMemory(t) && !IsNAFromMemory(Rho) && InRange(Range) && Range != 4;
}
} // namespace

Extended Calculateh(const Extended& P, const Extended& t, const Extended& Rho, tRange Range)
{
    if (!DispatchInputs(P, t, Rho, Range)) return NA;
    switch (Range) {
    case 1:
        return Calculateh1(P, t);
    case 2:
        return Calculateh2(P, t);
    case 3:
        return Calculateh3(t, Rho);
    default:
        return Calculateh5(P, t);
    }
}

Extended Calculates(const Extended& P, const Extended& t, const Extended& Rho, tRange Range)
{
    if (!DispatchInputs(P, t, Rho, Range)) return NA;
    switch (Range) {
    case 1:
        return Calculates1(P, t);
    case 2:
        return Calculates2(P, t);
    case 3:
        return Calculates3(t, Rho);
    default:
        return Calculates5(P, t);
    }
}

Extended Calculatecp(const Extended& P, const Extended& t, const Extended& Rho, tRange Range)
{
    if (!DispatchInputs(P, t, Rho, Range)) return NA;
    switch (Range) {
    case 1:
        return Calculatecp1(P, t);
    case 2:
        return Calculatecp2(P, t);
    case 3:
        return CalculateCp3(t, Rho);
    default:
        return Calculatecp5(P, t);
    }
}

Extended Calculatecv(const Extended& P, const Extended& t, const Extended& Rho, const Extended& cp,
                     tRange Range)
{
    if (!DispatchInputs(P, t, Rho, Range) || IsNA(cp)) return NA;
    switch (Range) {
    case 1:
        return Calculatecv1(P, t, cp);
    case 2:
        return Calculatecv2(P, t, cp);
    case 3:
        return CalculateCv3(t, Rho);
    default:
        return Calculatecv5(P, t, cp);
    }
}

Extended Calculatecf(const Extended& P, const Extended& t, const Extended& Rho, tRange Range)
{
    if (!DispatchInputs(P, t, Rho, Range)) return NA;
    switch (Range) {
    case 1:
        return Calculatecf1(P, t);
    case 2:
        return Calculatecf2(P, t);
    case 3:
        return Calculatecf3(t, Rho);
    default:
        return Calculatecf5(P, t);
    }
}

} // namespace IF97
