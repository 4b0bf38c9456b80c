/*
 * Checks the built-in system curves: the row counts, the look-up by name or id, and the values
 * read from them. The expected values are worked out here from a second set of coefficients with P
 * and compared by ExpectClose, so the module's own evaluation is not used to test itself.
 * ReadCurve takes the x of the curve as it is, whereas the named operations take the physical
 * value and form its logarithm first. The last test goes through InitDatabases and DoneDatabases
 * and follows the curves the engines see.
 */
#include "databases/DatabasesInit.h"
#include "databases/syscurves/DataModuleCDSCurves.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valves/CDSCurves.h"
#include "foundation/decl/MxExceptions.h"

#include <cmath>

namespace {

// The published coefficients, K0 first, evaluated here by Horner's scheme.
using TK = std::array<long double, 10>;
const TK cFl2Orifice = {0.898728345L, -0.021526219L, -0.349644389L, 0.68893037L,   -0.649096067L,
                        0.327708037L, -0.093978205L, 0.015378043L,  -0.001339521L, 4.8237e-05L};
const TK cZyOrifice = {26.32196781001403L,      -71.62406442000065L,   84.93481113004964L,
                       -56.53017306997208L,     23.270539110002574L,   -6.156004534997919L,
                       1.0491351109994866L,     -0.11135842509997929L, 0.00669595808700052L,
                       -0.00017414144729999137L};
const TK cViscosity = {-1.694310270000642L,     0.5481474423004329L,   0.7620213278996744L,
                       -1.860493857999245L,     2.109206903998711L,    -1.2624293890003173L,
                       0.42339320839982975L,    -0.08052366470997185L, 0.008139828428994633L,
                       -0.00034044183290005137L};
const TK cFl2Silencer = {0.650695868037474L,    -0.0906239418580981L,  0.0801931549870005L,
                         -0.137753727640074L,   0.111368472390382L,    -0.0453568368014885L,
                         0.0101456713099424L,   -0.00124717000307584L, 7.64200692503492e-05L,
                         -1.68249094063821e-06L};

// Works from K9 down to K0, so x = 0 gives K0. The coefficients are narrowed to double first while
// the sum stays in long double, so digits of the literals beyond double precision take no part.
long double P(const TK& k, long double x)
{
    long double y = 0;
    for (int i = 9; i >= 0; --i) y = y * x + static_cast<long double>(static_cast<double>(k[std::size_t(i)]));
    return y;
}

// The tolerance is relative, with a small fixed part so that a wanted value near zero still leaves
// some room. For a wanted value of 2 it is about 2e-12.
void ExpectClose(long double got, long double want)
{
    EXPECT_NEAR(double(got), double(want), 1e-12 * std::fabs(double(want)) + 1e-15);
}

// The names are part of what other code relies on, so they are checked to the character, the two
// blanks in "Resistance zy  (orifice)" included.
TEST(SystemCurvesModule, HoldsTheBuiltInRows)
{
    TDataModuleCDSCurves c;
    EXPECT_EQ(c.ClientDataSetCurve().RecordCount(), 36);
    EXPECT_EQ(c.ClientDataSetCPoints().RecordCount(), 433);
    ASSERT_TRUE(c.CurveByName("Resistance zy  (orifice)"));
    EXPECT_EQ(c.CurveByName("Resistance zy  (orifice)")->CurveId, 31);
    // The name contains the character U+00D9, given by its code so that the encoding of the source
    // does not matter.
    const QString kraftMin = QStringLiteral("Pulpe (Kraft) min.") + QChar(0x00D9) + QStringLiteral("p");
    ASSERT_TRUE(c.CurveByName(kraftMin));
    EXPECT_EQ(c.CurveByName(kraftMin)->CurveId, 10);
    EXPECT_EQ(c.CurveById(33)->Name, "Viscosity F(Re)");
    EXPECT_TRUE(c.CurveById(33)->Ylog);
    // With 36 curves, 37 is an id that does not exist; the look-up gives an empty result and does
    // not raise.
    EXPECT_FALSE(c.CurveById(37));
    EXPECT_EQ(c.CurvePoints(29).size(), 5u);
    EXPECT_EQ(c.CurvePoints(32).size(), 17u);
    // A curve can have coefficients and no points: curve 33 exists, and its point list is simply
    // empty.
    EXPECT_TRUE(c.CurvePoints(33).empty());
}

TEST(SystemCurvesModule, TheNamedOperationsFollowThePublishedCoefficients)
{
    TDataModuleCDSCurves c;
    bool out = false;
    // Below its range: clamped to 1.36, the flag set, 10 to the polynomial there.
    const Extended v = c.ReadCurve("Viscosity F(Re)", out, 1);
    EXPECT_TRUE(out);
    ExpectClose(v, std::pow(10.0L, P(cViscosity, 1.36L)));
    // log10 Re = 5 is the upper end; beyond gives the same value.
    ExpectClose(c.GetFrFromCurves(100000), std::pow(10.0L, P(cViscosity, 5)));
    // Exact equality is right here: 1e7 has the logarithm 7, which is moved back to 5, so both
    // calls evaluate the curve at the same x.
    EXPECT_EQ(c.GetFrFromCurves(1e7), c.GetFrFromCurves(100000));
    // Re = 1000 gives x = 3, inside the range, so nothing is clamped.
    ExpectClose(c.GetFrFromCurves(1000), std::pow(10.0L, P(cViscosity, 3)));
    // ln e = 1 lies below the zy curve's lower end.
    ExpectClose(c.GetZyOfOrifices(std::exp(1.0L)), P(cZyOrifice, 1.6170091779304185L));
    // The orifice and silencer operations use the natural logarithm and not the decimal one, hence
    // the arguments written as powers of e.
    ExpectClose(c.GetZyOfOrifices(std::exp(3.0L)), P(cZyOrifice, 3));
    ExpectClose(c.GetFl2OfOrifices(std::exp(2.0L)), P(cFl2Orifice, 2));
    ExpectClose(c.GetFl2OfSilencer(std::exp(2.0L)), P(cFl2Silencer, 2));
    // The viscosity read left the flag true; it is put back so that the check below means
    // something for a read inside the range.
    out = false;
    ExpectClose(c.ReadCurve("Resistance Fl2 (orifice)", out, 0.5L), P(cFl2Orifice, 0.5L));
    EXPECT_FALSE(out);
}

// A wrong curve name raises ECDSCurves, and an argument without a logarithm raises EMathError, so
// neither turns quietly into a number.
TEST(SystemCurvesModule, AMissingNameAndANonPositiveArgumentRaise)
{
    TDataModuleCDSCurves c;
    bool out = false;
    try {
        // One blank before "2%"; the curve's name has two, as the call further down shows.
        c.ReadCurve("Pulpe (Kraft) 2%", out, 0.1L);
        ADD_FAILURE() << "no error";
    } catch (const ECDSCurves& e) {
        EXPECT_EQ(e.Message(), "\"Pulpe (Kraft) 2%\" not found in system curves");
    }
    EXPECT_NO_THROW(c.ReadCurve("Pulpe (Kraft)  2%", out, 0.1L));
    // Names are matched with regard to case, so the small v is enough to miss.
    EXPECT_THROW(c.ReadCurve("viscosity F(Re)", out, 2), ECDSCurves);
    // Zero and a negative value are both tried, as a logarithm fails differently for them: minus
    // infinity for one, no real value for the other.
    for (Extended x : {0.0L, -1.0L}) {
        EXPECT_THROW(c.GetFl2OfOrifices(x), EMathError);
        EXPECT_THROW(c.GetFl2OfSilencer(x), EMathError);
        EXPECT_THROW(c.GetZyOfOrifices(x), EMathError);
        EXPECT_THROW(c.GetFrFromCurves(x), EMathError);
    }
}

using SystemCurvesStart = DBTest;

// InitDatabases makes the module and installs it behind SystemCurves().
TEST_F(SystemCurvesStart, TheStartInstallsThemForTheEngines)
{
    InitDatabases();
    ASSERT_NE(DataModuleCDSCurves(), nullptr);
    EXPECT_EQ(&SystemCurves(), DataModuleCDSCurves());
    // The pulp correction's reader goes through them.
    ExpectClose(ReadCurve("Viscosity F(Re)", 5), std::pow(10.0L, P(cViscosity, 5)));
    DoneDatabases();
    EXPECT_EQ(DataModuleCDSCurves(), nullptr);
    // SystemCurves() can still be called after the end, but it finds no curve; it no longer refers
    // to the module that is gone.
    EXPECT_FALSE(SystemCurves().CurveByName("Viscosity F(Re)"));
}

} // namespace
