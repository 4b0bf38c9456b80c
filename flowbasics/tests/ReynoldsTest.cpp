#include "flowbasics/uOrificePlates.h"

#include "databases/curves/CurveList.h"
#include "databases/curves/CurveLookup.h"
#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The built-in system curve "Viscosity F(Re)": Fr over log10 Re, stored
// as the decimal logarithm of the factor.
TDBCurve ViscosityCurve()
{
    TDBCurve c;
    c.CurveId = 33;
    c.Name = QStringLiteral("Viscosity F(Re)");
    c.FunctionTypeId = fnPolynomial;
    c.tmin = 1.36L;
    c.tmax = 5;
    c.Ylog = true;
    c.PolyLevel = 9;
    c.K = {-1.694310270000642L,  0.5481474423004329L,   0.7620213278996744L,   -1.860493857999245L,
           2.109206903998711L,   -1.2624293890003173L,  0.42339320839982975L,  -0.08052366470997185L,
           0.008139828428994633L, -0.00034044183290005137L};
    return c;
}

class Reynolds : public ::testing::Test
{
protected:
    Reynolds() : FScope(FCurves) { FCurves.Add(ViscosityCurve()); }
    TCurveList FCurves;
    TSystemCurvesScope FScope;
};

struct FrCase
{
    const char* source;
    teCvViscosityNorm edition;
    Extended re, kv, d, fl2;
    Extended fr;
    TECVFlowType type;
    Extended relTol;
};

// FL 0.98 gives FL^2 0.9604. The reference values of the newer editions
// are the formulas of IEC 60534-2-1 (N32 140, N2 0.0016) and of the
// Baumann form (N32 138) worked in double precision; the 1989 values are
// 10^P(log10 Re) of the viscosity curve's polynomial, or 0.02 Re^0.66.
const FrCase cFrCases[] = {
    {"IEC 60534-2-1 annex example 4 (small-flow trim, Rev 1202; FR as the ChEDL fluids suite works it)", vnEN60534_2000, 1202, 0.015483L, 15, 0.9604L,
     0.7148753122302025L, ftTransient, 1e-12L},
    {"example 4 at Rev 8, laminar (ChEDL fluids reference)", vnEN60534_2000, 8, 0.015483L, 15, 0.9604L,
     0.08339546213461975L, ftLaminar, 1e-12L},
    {"EN, Re 5, laminar", vnEN60534_2000, 5, 0.015483L, 15, 0.9604L, 0.06592990171693151L, ftLaminar, 1e-12L},
    {"EN, full trim, laminar governs (lam 0.523 < trans 0.550)", vnEN60534_2000, 50, 100, 80, 0.81L,
     0.5229447483975177L, ftLaminar, 1e-12L},
    {"EN, full trim, transitional governs (trans 0.668 < lam 1.05)", vnEN60534_2000, 200, 100, 80, 0.81L,
     0.667569453680757L, ftTransient, 1e-12L},
    {"EN, full trim, lam above 1 (4.05), trans 0.898", vnEN60534_2000, 3000, 100, 80, 0.81L, 0.8976904439109303L,
     ftTransient, 1e-12L},
    {"EN, both factors above 1", vnEN60534_2000, 20000, 100, 80, 0.81L, 1, ftTurbulent, 0},
    {"EN, Re above 1e5", vnEN60534_2000, 200000, 0.015483L, 15, 0.9604L, 1, ftTurbulent, 0},
    {"EN, Kv/D^2 above the cap 0.4", vnEN60534_2000, 1000, 3000, 50, 0.81L, 0.010000000000000009L, ftTransient,
     1e-9L},
    {"Baumann, example 4 data: N32 138 gives another n", vnIEC94, 1202, 0.015483L, 15, 0.9604L,
     0.671085000017659L, ftTransient, 1e-12L},
    {"Baumann, Re 5, laminar", vnIEC94, 5, 0.015483L, 15, 0.9604L, 0.06452339762619144L, ftLaminar, 1e-12L},
    {"Baumann, full trim, laminar governs", vnIEC94, 50, 100, 80, 0.81L, 0.470650273557766L, ftLaminar, 1e-12L},
    {"Baumann, full trim, transitional", vnIEC94, 1000, 100, 80, 0.81L, 0.8039806629770092L, ftTransient, 1e-12L},
    {"Baumann, trans above 1 and below lam", vnIEC94, 20000, 100, 80, 0.81L, 1, ftTurbulent, 0},
    {"Baumann, Re above 1e5", vnIEC94, 200000, 100, 80, 0.81L, 1, ftTurbulent, 0},
    {"1989, Re 22 below the curve: 0.02 Re^0.66", vnIEC89, 22, NA, NA, NA, 0.15382572300133845L, ftLaminar,
     1e-12L},
    {"1989, Re 10", vnIEC89, 10, NA, NA, NA, 0.09141763792297501L, ftLaminar, 1e-12L},
    {"1989, curve at log10 Re 2", vnIEC89, 100, NA, NA, NA, 0.4123967103175895L, ftTransient, 1e-12L},
    {"1989, curve at log10 Re 3", vnIEC89, 1000, NA, NA, NA, 0.8003859700033421L, ftTransient, 1e-12L},
    {"1989, curve at log10 Re 4", vnIEC89, 10000, NA, NA, NA, 0.9422323205121296L, ftTransient, 1e-12L},
    {"1989, curve value 1.0007 cut to 1", vnIEC89, 99999, NA, NA, NA, 1, ftTurbulent, 0},
    {"1989, log10 Re 5", vnIEC89, 100000, NA, NA, NA, 1, ftTurbulent, 0},
};

TEST_F(Reynolds, FactorAndFlowTypePerEdition)
{
    for (const FrCase& c : cFrCases) {
        SCOPED_TRACE(c.source);
        Extended fr = 0;
        TECVFlowType type = ftMechDamage;
        tOrificePlateFormulas::CalculatefrQm(fr, type, c.re, c.kv, 999, c.d, c.fl2, c.edition, false);
        ASSERT_NE(fr, NA);
        EXPECT_NEAR(static_cast<double>(fr), static_cast<double>(c.fr), static_cast<double>(c.relTol * c.fr));
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(Reynolds, EditionsDifferInTheTrimExponent)
{
    Extended frEN = 0, frB = 0;
    TECVFlowType t = ftUndefined;
    tOrificePlateFormulas::CalculatefrQm(frEN, t, 5, 0.015483L, NA, 15, 1, vnEN60534_2000, false);
    tOrificePlateFormulas::CalculatefrQm(frB, t, 5, 0.015483L, NA, 15, 1, vnIEC94, false);
    // Laminar at FL 1: 0.026 sqrt(Re n) with n = 1 + N32 (Kv/D^2)^(2/3).
    const Extended c = std::pow(0.015483L / 225, 2.0L / 3);
    EXPECT_NEAR(static_cast<double>(frEN), static_cast<double>(0.026L * std::sqrt(5 * (1 + 140 * c))), 1e-15);
    EXPECT_NEAR(static_cast<double>(frB), static_cast<double>(0.026L * std::sqrt(5 * (1 + 138 * c))), 1e-15);
}

TEST_F(Reynolds, NoCorrectionAndMissingInputs)
{
    Extended fr = 0;
    TECVFlowType type = ftLaminar;
    tOrificePlateFormulas::CalculatefrQm(fr, type, 5, 0.015483L, NA, 15, 0.9604L, vnEN60534_2000, true);
    EXPECT_EQ(fr, 1);
    EXPECT_EQ(type, ftUndefined);
    for (teCvViscosityNorm e : {vnIEC89, vnIEC94, vnEN60534_2000}) {
        type = ftLaminar;
        tOrificePlateFormulas::CalculatefrQm(fr, type, NA, 0.015483L, NA, 15, 0.9604L, e, false);
        EXPECT_EQ(fr, 1);
        EXPECT_EQ(type, ftUndefined);
    }
    // What the newer editions need besides Re.
    const struct
    {
        teCvViscosityNorm e;
        Extended kv, d, fl2;
    } missing[] = {
        {vnIEC94, NA, 15, 0.9604L},
        {vnIEC94, 0.015483L, 0, 0.9604L},
        {vnEN60534_2000, 0.015483L, 15, NA},
        {vnEN60534_2000, 0.015483L, -15, 0.9604L},
        {vnEN60534_2000, 0.015483L, 15, 0},    // laminar factor divides by FL^2
        {vnEN60534_2000, -0.015483L, 15, 0.9604L}, // negative base of the trim exponent
        {static_cast<teCvViscosityNorm>(3), 0.015483L, 15, 0.9604L},
    };
    for (const auto& m : missing) {
        type = ftLaminar;
        tOrificePlateFormulas::CalculatefrQm(fr, type, 1202, m.kv, NA, m.d, m.fl2, m.e, false);
        EXPECT_EQ(fr, NA);
        EXPECT_EQ(type, ftUndefined);
    }
}

TEST(ReynoldsWithoutCurves, OldEditionIsNAWithoutItsCurve)
{
    // No system curves installed: the transitional range cannot be read.
    Extended fr = 0;
    TECVFlowType type = ftLaminar;
    tOrificePlateFormulas::CalculatefrQm(fr, type, 1000, NA, NA, NA, NA, vnIEC89, false);
    EXPECT_EQ(fr, NA);
    EXPECT_EQ(type, ftUndefined);
    // Outside the curve's span the curve is not needed.
    tOrificePlateFormulas::CalculatefrQm(fr, type, 10, NA, NA, NA, NA, vnIEC89, false);
    EXPECT_EQ(type, ftLaminar);
    tOrificePlateFormulas::CalculatefrQm(fr, type, 1e6L, NA, NA, NA, NA, vnIEC89, false);
    EXPECT_EQ(fr, 1);
    EXPECT_EQ(type, ftTurbulent);
}

// IEC 60534-2-1 annex example 1 (water at 363 K, globe valve): Q 360 m3/h,
// nu 3.26e-7 m2/s, FL 0.9, Fd 0.46, D 150 mm, C 165 m3/h; Rev 2.97e6. The
// engine takes qm/eta, which is Q/nu for any density (here 965.4 kg/m3).
// The sharper reference 2967024.346783506 is the same formula in double.
TEST(ReynoldsNumber, IECExampleOne)
{
    const Extended rho = 965.4L, qm = 360 * rho, eta = 3.26e-7L * rho, kv = 164.9954763704956L;
    Extended re = 0;
    tOrificePlateFormulas::CalculateRe(re, vnEN60534_2000, 150, eta, qm, 0.46L, 0.81L, rho, NA, kv);
    EXPECT_NEAR(static_cast<double>(re), 2.97e6, 0.005e6);
    EXPECT_NEAR(static_cast<double>(re), 2967024.346783506, 2967024.346783506 * 1e-12);
    // The Baumann form leaves out the piping factor (FL^2 C^2 / (N2 D^4) + 1)^(1/4).
    tOrificePlateFormulas::CalculateRe(re, vnIEC94, 150, eta, qm, 0.46L, 0.81L, rho, NA, kv);
    EXPECT_NEAR(static_cast<double>(re), 2947167.8622644152, 2947167.8622644152 * 1e-12);
}

TEST(ReynoldsNumber, OldEditionAndFailures)
{
    // 0.396 Fd rho/eta sqrt(qm/rho sqrt(dp/(rho FL^2))), hand value for oil:
    // rho 900, eta 0.05 Pa s, 20000 kg/h, FL^2 0.81, 2 bar; D is not used.
    Extended re = 0;
    tOrificePlateFormulas::CalculateRe(re, vnIEC89, 0, 0.05L, 20000, 1, 0.81L, 900, 2, NA);
    EXPECT_NEAR(static_cast<double>(re), 7690.189663844003, 7690.189663844003 * 1e-12);

    const struct
    {
        const char* name;
        teCvViscosityNorm e;
        Extended d, eta, qm, fd, fl2, rho, dp, kv;
    } failing[] = {
        {"edition outside the three", static_cast<teCvViscosityNorm>(7), 150, 3e-4L, 3e5L, 0.46L, 0.81L, 965, 1, 165},
        {"computed Re of 0", vnEN60534_2000, 150, 3e-4L, 0, 0.46L, 0.81L, 965, 1, 165},
        {"negative Re", vnIEC94, 150, 3e-4L, -3e5L, 0.46L, 0.81L, 965, 1, 165},
        {"1989, negative pressure drop", vnIEC89, 150, 3e-4L, 3e5L, 0.46L, 0.81L, 965, -1, NA},
        {"1989, no density", vnIEC89, 150, 3e-4L, 3e5L, 0.46L, 0.81L, NA, 1, NA},
        {"1989, zero viscosity", vnIEC89, 150, 0, 3e5L, 0.46L, 0.81L, 965, 1, NA},
        {"no diameter, even where it is not used", vnIEC89, NA, 3e-4L, 3e5L, 0.46L, 0.81L, 965, 1, NA},
        {"no Kv", vnIEC94, 150, 3e-4L, 3e5L, 0.46L, 0.81L, 965, 1, NA},
        {"zero Kv", vnEN60534_2000, 150, 3e-4L, 3e5L, 0.46L, 0.81L, 965, 1, 0},
        {"zero FL^2", vnEN60534_2000, 150, 3e-4L, 3e5L, 0.46L, 0, 965, 1, 165},
        {"zero diameter divides the piping factor", vnEN60534_2000, 0, 3e-4L, 3e5L, 0.46L, 0.81L, 965, 1, 165},
        {"no Fd", vnEN60534_2000, 150, 3e-4L, 3e5L, NA, 0.81L, 965, 1, 165},
    };
    for (const auto& f : failing) {
        SCOPED_TRACE(f.name);
        re = 1;
        tOrificePlateFormulas::CalculateRe(re, f.e, f.d, f.eta, f.qm, f.fd, f.fl2, f.rho, f.dp, f.kv);
        EXPECT_EQ(re, NA);
    }
}

} // namespace
