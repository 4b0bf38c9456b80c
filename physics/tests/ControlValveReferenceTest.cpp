// Sizing results on a fixed set of random operating points (liquid and gas; turbulent, viscous, choked and
// flashing; with and without reducers; Kv and qm solved), compared with a reference file that the engine
// wrote once before its Kv solve was reworked for speed (physics/tests/data/controlvalve_reference.txt).
// Setting PEL_WRITE_CV_REFERENCE to a file name writes the file instead. The rows of liquids near their boiling
// point without a critical pressure were written again when those stopped sizing on the whole drop (no Kv).

#include "physics/tests/ControlValveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform and library.
struct tRandom
{
    std::uint64_t s;
    std::uint64_t Next()
    {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [a, b), from the top 53 bits.
    Extended Uniform(Extended a, Extended b)
    {
        return a + (b - a) * Extended(Next() >> 11) / Extended(1ULL << 53);
    }
    // Log-uniform in [a, b).
    Extended LogUniform(Extended a, Extended b)
    {
        return a * std::exp(double(Uniform(0, 1)) * std::log(double(b / a)));
    }
    int Pick(int n) { return int(Next() % std::uint64_t(n)); }
};

constexpr int cCases = 400;

struct tRefCase
{
    bool gas = false;
    teCVCanCalcRest target = ccKv;
    Extended rho1, p1, p2, pv1 = NA, pc = NA, kappa = NA, eta = NA, fl2_75, xt_75 = NA, fd_75, dnv, dn1, dn2,
                           kvs = NA, kv = NA, qm = NA;
    int valveType = 0;
};

tRefCase MakeCase(tRandom& r, int i)
{
    static const Extended sizes[] = {10, 15, 25, 40, 50, 80, 100, 150, 200, 300};
    tRefCase c;
    c.gas = i % 3 == 2;
    c.target = (i / 3) % 2 ? ccQm : ccKv;
    c.valveType = r.Pick(5);
    c.dnv = sizes[r.Pick(10)];
    const bool fittings = r.Pick(2) == 1;
    c.dn1 = fittings ? c.dnv * r.Uniform(1.2L, 2.5L) : c.dnv;
    c.dn2 = fittings ? c.dnv * r.Uniform(1.0L, 2.5L) : c.dnv;
    c.fl2_75 = r.Uniform(0.3L, 0.95L);
    c.fd_75 = r.Uniform(0.2L, 1.0L);
    if (r.Pick(3) == 0) c.kvs = 0.02L * c.dnv * c.dnv * r.Uniform(0.5L, 1.5L);
    c.p1 = r.LogUniform(1.5L, 60);
    c.p2 = c.p1 * r.Uniform(0.05L, 0.97L);
    const Extended kvGuess = 0.016L * c.dnv * c.dnv * r.LogUniform(0.02L, 1.2L);
    if (c.gas) {
        c.rho1 = r.LogUniform(0.5L, 60);
        c.kappa = r.Uniform(1.1L, 1.67L);
        c.xt_75 = r.Uniform(0.2L, 0.85L);
        c.eta = r.LogUniform(8e-6L, 3e-5L);
        const Extended x = std::min(1 - c.p2 / c.p1, c.kappa / 1.4L * c.xt_75);
        const Extended y = 1 - x / (3 * c.kappa / 1.4L * c.xt_75);
        c.qm = kvGuess * std::sqrt(1000 * c.rho1 * c.p1 * x * y * y);
    } else {
        c.rho1 = r.Uniform(600, 1300);
        // Vapour pressure from far below the outlet pressure up to above it (flashing).
        c.pv1 = c.p2 * r.LogUniform(0.005L, 1.6L);
        if (c.pv1 >= 0.95L * c.p1) c.pv1 = 0.95L * c.p1;
        c.pc = r.Pick(4) == 0 ? NA : r.Uniform(30, 300);
        const int viscosity = r.Pick(4);
        c.eta = viscosity == 0 ? NA : (viscosity == 3 ? r.LogUniform(0.02L, 2) : r.LogUniform(2e-4L, 2e-3L));
        c.qm = kvGuess * std::sqrt(1000 * c.rho1 * (c.p1 - c.p2)) * r.Uniform(0.3L, 1);
    }
    if (c.target == ccQm) {
        c.kv = kvGuess;
        c.qm = NA;
    }
    return c;
}

void SetUpRefCase(tControlValve& cv, const IValveDescription& vd, const tRefCase& c)
{
    cv.SetValveDescription(&vd);
    ClearInputs(cv);
    cv.SetPhase(c.gas ? phGas : phLiquid);
    cv.SetCalculatedPhase(c.gas ? cpGas : cpLiquid);
    cv.SetViscosityNorm(vnEN60534_2000);
    cv.SetValveType(c.valveType);
    cv.SetKvS(c.kvs);
    cv.SetRho1(c.rho1);
    cv.SetP1(c.p1);
    cv.SetP2(c.p2);
    cv.SetPv1(c.pv1);
    cv.SetPc(c.pc);
    cv.SetKappa1(c.kappa);
    cv.SetEta1(c.eta);
    cv.SetFl2_75(c.fl2_75);
    cv.SetXt_75(c.xt_75);
    cv.SetFd_75(c.fd_75);
    cv.SetDNV(c.dnv);
    cv.SetDN1(c.dn1);
    cv.SetDN2(c.dn2);
    cv.SetKv(c.kv);
    cv.SetQm(c.qm);
    cv.SetCanCalc(c.target);
}

// The results compared, read as the calc module reads them: the solved value first.
std::vector<Extended> Results(tControlValve& cv, teCVCanCalcRest target)
{
    std::vector<Extended> v;
    v.push_back(target == ccKv ? cv.GetKv() : cv.GetQm());
    for (auto get : {&tControlValve::GetDp,      &tControlValve::GetDpX,     &tControlValve::GetDpc,
                     &tControlValve::GetDpcKc,   &tControlValve::GetDpLimit, &tControlValve::GetX,
                     &tControlValve::GetFl2,     &tControlValve::GetFlp2,    &tControlValve::GetXT,
                     &tControlValve::GetZy,      &tControlValve::GetKc,      &tControlValve::GetFd,
                     &tControlValve::GetfpQm,    &tControlValve::GetfrQm,    &tControlValve::GetRe,
                     &tControlValve::GetfPulpQm, &tControlValve::GetEKvRed,  &tControlValve::GetSigma,
                     &tControlValve::Getfp,      &tControlValve::Getfr,      &tControlValve::GetP2nc})
        v.push_back((cv.*get)());
    v.push_back(cv.GetFlowState());
    v.push_back(cv.GetFlowType());
    return v;
}

const char* const cNames[] = {"solved", "dp", "dpX", "dpc",  "dpcKc",     "dpLimit", "X",  "fl2",   "flp2",
                              "xt",     "zy", "Kc",  "fd",   "fpQm",      "frQm",    "Re", "fPulp", "EKvRed",
                              "Sigma",  "fp", "fr",  "p2nc", "FlowState", "FlowType"};

std::string Format(Extended x)
{
    if (IsNA(x)) return "NA";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", x);
    return buf;
}

// Warm: the engine first sizes another flow (or Kv), as the calc module does from one input change to the
// next, so that the solve starts from the Kv before it and keeps what it computed from the other inputs.
std::vector<std::vector<Extended>> ComputeAll(bool Warm = false)
{
    TFakeValveDescription vd;
    tRandom r{20261227};
    std::vector<std::vector<Extended>> rows;
    for (int i = 0; i < cCases; ++i) {
        const tRefCase c = MakeCase(r, i);
        tControlValve cv;
        SetUpRefCase(cv, vd, c);
        if (Warm) {
            if (c.target == ccKv) {
                cv.SetQm(0.7L * c.qm);
                cv.GetKv();
                cv.SetQm(c.qm);
            } else {
                cv.SetKv(1.3L * c.kv);
                cv.GetQm();
                cv.SetKv(c.kv);
            }
        }
        rows.push_back(Results(cv, c.target));
    }
    return rows;
}

void CompareWithTheReference(const std::vector<std::vector<Extended>>& rows, int& beyond1e12,
                             Extended& largest);

TEST(ControlValveReference, RandomCasesAgreeWithTheReference)
{
    const std::vector<std::vector<Extended>> rows = ComputeAll();
    if (const char* out = std::getenv("PEL_WRITE_CV_REFERENCE")) {
        std::ofstream f(out);
        for (const auto& row : rows) {
            for (std::size_t k = 0; k < row.size(); ++k) f << (k ? " " : "") << Format(row[k]);
            f << "\n";
        }
        GTEST_SKIP() << "reference written to " << out;
    }
    int beyond1e12 = 0;
    Extended largest = 0;
    CompareWithTheReference(rows, beyond1e12, largest);
    RecordProperty("ResultsBeyond1e-12", beyond1e12);
    RecordProperty("LargestRelativeDifference", Format(largest));
}

// The same operating points sized after another flow give the same results.
TEST(ControlValveReference, SecondSizingsAgreeWithTheReference)
{
    int beyond1e12 = 0;
    Extended largest = 0;
    CompareWithTheReference(ComputeAll(true), beyond1e12, largest);
    RecordProperty("ResultsBeyond1e-12", beyond1e12);
    RecordProperty("LargestRelativeDifference", Format(largest));
}

void CompareWithTheReference(const std::vector<std::vector<Extended>>& rows, int& beyond1e12,
                             Extended& largest)
{
    std::ifstream f(PEL_TEST_DATA_DIR "/controlvalve_reference.txt");
    ASSERT_TRUE(f.good());
    std::string line;
    int i = 0, limited = 0, states = 0;
    while (std::getline(f, line)) {
        ASSERT_LT(i, cCases);
        std::istringstream in(line);
        std::string word;
        const std::vector<Extended>& row = rows[std::size_t(i)];
        for (std::size_t k = 0; k < row.size(); ++k) {
            ASSERT_TRUE(in >> word);
            const Extended got = row[k];
            if (word == "NA") {
                EXPECT_TRUE(IsNA(got)) << "case " << i << " " << cNames[k] << " " << Format(got);
                continue;
            }
            const Extended want = std::strtold(word.c_str(), nullptr);
            // The engine once computed p2nc as 1.01 (p1 - NA) where the reference valve had no limit; that
            // reads as NA now.
            if (want < -NA / 2) {
                EXPECT_TRUE(IsNA(got)) << "case " << i << " " << cNames[k];
                continue;
            }
            // The solve stops at a Kv that a pass changes by less than 1e-11 relative; such a Kv lies up to
            // 1e-11 L / (1 - L) from the fixed point, L the factor by which a pass shrinks the error, and the
            // reference came from plain passes, the engine now extrapolates between them. Every result here
            // follows from the solved Kv: 1e-12 relative where nothing moved, 5e-11 in all.
            const Extended diff = std::fabs(got - want);
            if (diff > 1e-12L * std::fabs(want)) ++beyond1e12;
            if (want != 0) largest = std::max(largest, diff / std::fabs(want));
            EXPECT_LE(diff, 5e-11L * std::fabs(want) + 1e-300L)
                << "case " << i << " " << cNames[k] << " got " << Format(got) << " want " << word;
        }
        {
            const int fs = int(row[22]), ft = int(row[23]);
            if (fs == fsMaximumCavitation || fs == fsFlashing || fs == fsChokedFlow) ++limited;
            if (ft == ftLaminar || ft == ftTransient) ++states;
        }
        ++i;
    }
    EXPECT_EQ(i, cCases);
    // Most results agree to 1e-12: only the iterations that take several passes end elsewhere inside the
    // stop tolerance.
    EXPECT_LT(beyond1e12, cCases * 24 / 20);
    // The set covers choked and viscous flow.
    EXPECT_GT(limited, 40);
    EXPECT_GT(states, 20);
}

} // namespace

namespace {

// After a Kv solve, part of the results is left to be computed when read; a later change of any input must
// still reach every result. An engine changed after solving gives what a new engine given the same inputs
// gives, whether or not the results were read in between (1e-9 relative: the two start their Kv iteration
// from different values and may end apart within the stop tolerance).
TEST(ControlValveReference, ChangesAfterASolveReachEveryResult)
{
    TFakeValveDescription vd;
    tRandom r{7};
    struct tChange
    {
        const char* name;
        std::function<void(tControlValve&, const tRefCase&)> apply;
    };
    const std::vector<tChange> changes = {
        {"p2", [](tControlValve& cv, const tRefCase& c) { cv.SetP2(0.7L * c.p2); }},
        {"p1", [](tControlValve& cv, const tRefCase& c) { cv.SetP1(1.2L * c.p1); }},
        {"pv1", [](tControlValve& cv, const tRefCase& c) { cv.SetPv1(IsAvail(c.pv1) ? 1.5L * c.pv1 : 1); }},
        {"pv2", [](tControlValve& cv, const tRefCase& c) { cv.Setpv2(0.6L * c.p2); }},
        {"pc", [](tControlValve& cv, const tRefCase& c) { cv.SetPc(IsAvail(c.pc) ? NA : 221.2L); }},
        {"FL2 at 75 %", [](tControlValve& cv, const tRefCase& c) { cv.SetFl2_75(0.8L * c.fl2_75); }},
        {"xT at 75 %",
         [](tControlValve& cv, const tRefCase& c) { cv.SetXt_75(IsAvail(c.xt_75) ? 0.8L * c.xt_75 : 0.5L); }},
        {"xFz at 75 %", [](tControlValve& cv, const tRefCase&) { cv.SetZy_75(0.3L); }},
        {"Kc at 75 %", [](tControlValve& cv, const tRefCase&) { cv.SetKc_75(0.35L); }},
        {"kappa", [](tControlValve& cv,
                     const tRefCase& c) { cv.SetKappa1(IsAvail(c.kappa) ? 1.1L * c.kappa : 1.3L); }},
        {"Fd", [](tControlValve& cv, const tRefCase& c) { cv.SetFd_75(0.9L * c.fd_75); }},
        {"Kvs", [](tControlValve& cv,
                   const tRefCase& c) { cv.SetKvS(IsAvail(c.kvs) ? NA : 0.02L * c.dnv * c.dnv); }},
        {"DN1", [](tControlValve& cv, const tRefCase& c) { cv.SetDN1(1.5L * c.dn1); }},
        {"viscosity",
         [](tControlValve& cv, const tRefCase& c) { cv.SetEta1(IsAvail(c.eta) ? 30 * c.eta : 1e-3L); }},
        {"valve type", [](tControlValve& cv, const tRefCase& c) { cv.SetValveType((c.valveType + 1) % 5); }},
        {"calculated phase", [](tControlValve& cv, const tRefCase&) { cv.SetCalculatedPhase(cpZweiPhasig); }},
        {"two-phase fraction", [](tControlValve& cv, const tRefCase&) { cv.SetxFG1(30); }},
        {"FL2 overruled", [](tControlValve& cv, const tRefCase&) { cv.SetFl2(0.5L, true); }},
        {"xT overruled", [](tControlValve& cv, const tRefCase&) { cv.SetXT(0.4L, true); }},
        {"xFz overruled", [](tControlValve& cv, const tRefCase&) { cv.SetZy(0.2L, true); }},
    };
    const auto all = [](tControlValve& cv, teCVCanCalcRest target) {
        std::vector<Extended> v = Results(cv, target);
        for (auto get : {&tControlValve::GetXTp, &tControlValve::GetKvKvs, &tControlValve::GetKcStar,
                         &tControlValve::GetFlStar, &tControlValve::Getfk, &tControlValve::GetSigmaP,
                         &tControlValve::GetDpXc, &tControlValve::GetXc})
            v.push_back((cv.*get)());
        return v;
    };
    for (int i = 0; i < 36; ++i) {
        const tRefCase c = MakeCase(r, i);
        for (const tChange& change : changes)
            for (const bool readBetween : {false, true}) {
                SCOPED_TRACE(std::string(change.name) + " case " + std::to_string(i) +
                             (readBetween ? ", results read before" : ""));
                tControlValve changed;
                SetUpRefCase(changed, vd, c);
                if (readBetween)
                    all(changed, c.target);
                else
                    (c.target == ccKv ? changed.GetKv() : changed.GetQm());
                change.apply(changed, c);
                tControlValve fresh;
                SetUpRefCase(fresh, vd, c);
                change.apply(fresh, c);
                const std::vector<Extended> got = all(changed, c.target), want = all(fresh, c.target);
                for (std::size_t k = 0; k < got.size(); ++k) {
                    // Overruling FL2 or xT reports the number changed, which leaves FLP2 and xTP as they
                    // stand: never computed in a new engine.
                    const std::string name = change.name;
                    if ((name == "FL2 overruled" && k == 8) || (name == "xT overruled" && k == 24)) continue;
                    if (IsNA(want[k])) {
                        EXPECT_TRUE(IsNA(got[k])) << k;
                        continue;
                    }
                    EXPECT_LE(std::fabs(double(got[k] - want[k])), 1e-9 * std::fabs(double(want[k])) + 1e-300)
                        << k << ": " << double(got[k]) << " against " << double(want[k]);
                }
            }
    }
}

} // namespace
