/*
 * Starts the databases from the build folder, looks up five substances by CAS number and compares
 * what TSubstanceCalc computes with reference values worked out from the source CSV tables.
 * SourceRow picks the reference curve, EngineValue brings it into the engine's units, and
 * EnterConstants carries the located constants over to the calculation object. Water takes a path
 * without those tables and is held against fixed saturation pressures and a tWaterSteam object.
 * The test itself calls InitDatabases and DoneDatabases, and the substance checks lie between the
 * two.
 */
#include "databases/DatabasesInit.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/substance/SubstanceInterface.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/tests/SourceCorrelations.h"
#include "fluids/uSubstanceCalc.h"
#include "fluids/uWaterSteam.h"
#include "foundation/decl/Paths.h"

#include <QFileInfo>

// The shipped substance database as the program starts it, read through the substance engine: the values
// come within 1 % of the published correlations the curves were fitted to, and water, which the engine
// computes after IF97, within 0.1 % of IF97.

namespace {

using namespace SourceCorrelations;
using ShippedSubstances = DBTest;

// The best-ranked published row of the property whose range holds t (degC).
const TRow* SourceRow(const std::vector<TRow>& rows, const QString& cas, const char* property, double t)
{
    const TRow* best = nullptr;
    for (const TRow& r : rows) {
        if (r.at("CAS") != cas || r.at("property") != QLatin1String(property)) continue;
        // Ranges are stored in K while t is in degC; the 1e-6 slack keeps a t equal to a range end
        // from being lost to rounding. Num reads an empty cell as 0, so a row without Tmin_K has
        // in effect no lower bound.
        if (Num(r, "Tmin_K") - 273.15 > t + 1e-6 || Num(r, "Tmax_K") - 273.15 < t - 1e-6) continue;
        // The lowest rank number wins; on a tie the row that comes first in the table stays.
        if (!best || Num(r, "rank") < Num(*best, "rank")) best = &r;
    }
    // Null when no range holds t. The test dereferences the result, so a temperature added to its
    // cases needs a covering row for Psat, rho_liq and mu_liq alike.
    return best;
}

// The values are taken from d unchecked, so the fluid must have been found in d before this is
// called.
void EnterConstants(TSubstanceCalc& s, const tPropertyDescription& d)
{
    s.SetTt(d.tt);
    s.SetTs(d.ts);
    s.SetTc(d.tc);
    s.SetPc(d.pc);
    s.SetOmega(d.omega);
    s.SetZc(d.zc);
    s.SetMy(d.my);
    s.SetRhoC(d.rhoc);
    s.SetZn(d.Zn);
    s.SetRho25(d.Rho25);
    s.SetM(d.M, false);
}

TEST_F(ShippedSubstances, LoadAtStartAndComputeThroughTheEngine)
{
    // Declared before InitDatabases and alive to the end of the test, because the folder check
    // below expects the database under GetExePath().
    TExePathScope built(QFileInfo(GetExeFileName()).absolutePath());
    InitDatabases();
    EXPECT_TRUE(Messages().empty());
    TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->Folder(), GetExePath() + "Daten/");
    EXPECT_EQ(db->PROBase().RecordCount(), 115);
    EXPECT_EQ(CDSSubstances(), db);
    EXPECT_NE(DescriptionFactories().PropertyDescription, nullptr);
    EXPECT_NE(dynamic_cast<tPropertyDescription*>(DescriptionFactories().PropertyDescription().get()),
              nullptr);

    std::map<QString, TRow> constants;
    for (const TRow& r : ReadPlainCsv(QStringLiteral(DB_SOURCE_DATA_DIR "/constants.csv")))
        constants[r.at("CAS")] = r;
    const std::vector<TRow> correlations =
        ReadPlainCsv(QStringLiteral(DB_SOURCE_DATA_DIR "/correlations.csv"));

    struct TCase
    {
        const char* cas;
        double t[3];
    };
    const TCase cases[] = {
        {"64-17-5", {0, 25, 70}},      // ethanol
        {"71-43-2", {10, 25, 75}},     // benzene
        {"108-88-3", {0, 50, 100}},    // toluene
        {"7664-41-7", {-60, -33, 20}}, // ammonia
        {"110-54-3", {-20, 25, 60}},   // n-hexane
    };
    for (const TCase& c : cases) {
        const QString cas = QString::fromLatin1(c.cas);
        ASSERT_TRUE(db->PROBase().Locate("CANo", TFieldValue(cas))) << c.cas;
        // Locate leaves the table on the record it found and FieldByName reads from there. The id
        // leads from the CAS number to the name row, and that name is what SetFluidName takes.
        const int id = db->PROBase().FieldByName("SUBSTANCESID")->AsInteger();
        ASSERT_TRUE(db->PROName().Locate("SubstancesId;LanguageId", {TFieldValue(id), TFieldValue(3)}));
        const QString name = db->PROName().FieldByName("SubstanceName")->AsString();
        tPropertyDescription d;
        d.SetFluidName(name);
        ASSERT_TRUE(d.FluidFound()) << name.toStdString();
        TSubstanceCalc s(nullptr, &d);
        EnterConstants(s, d);
        s.SetFluidName(name);
        EXPECT_EQ(s.GetSubstanceType(), stOthers);
        const double M = Num(constants.at(cas), "M_g_per_mol");
        for (double t : c.t) {
            const double pv = EngineValue(5, *SourceRow(correlations, cas, "Psat", t), M, t);
            const double rho = EngineValue(1, *SourceRow(correlations, cas, "rho_liq", t), M, t);
            const double eta = EngineValue(3, *SourceRow(correlations, cas, "mu_liq", t), M, t);
            s.SetT(t);
            // Twice the vapour pressure plus 1 bar stays above saturation even where pv is close
            // to 0; pv = 0.5 bar gives 2 bar.
            s.SetP(2 * pv + 1); // liquid
            EXPECT_NEAR(double(s.GetPv()), pv, 0.01 * pv) << c.cas << " at " << t;
            EXPECT_NEAR(double(s.GetRho()), rho, 0.01 * rho) << c.cas << " at " << t;
            EXPECT_NEAR(double(s.GetEta()), eta, 0.01 * eta) << c.cas << " at " << t;
        }
    }

    // Water is the water and steam object. IAPWS-IF97 saturation pressures: 0.023393 bar at 20 degC,
    // 1.01418 bar at 100 degC, 15.5467 bar at 200 degC.
    tPropertyDescription water;
    water.SetFluidName("Wasser");
    TSubstanceCalc s(nullptr, &water);
    s.SetFluidName("Wasser");
    ASSERT_EQ(s.GetSubstanceType(), stWater);
    const std::pair<double, double> saturation[] = {{20, 0.023393}, {100, 1.01418}, {200, 15.5467}};
    for (const auto& [t, ps] : saturation) {
        s.SetT(t);
        // Just above saturation, so the state is liquid: 1.01418 bar at 100 degC becomes about
        // 1.0252 bar. The fixed 0.01 bar gives most of the margin at 20 degC, the factor most of
        // it at 200 degC.
        s.SetP(ps * 1.001 + 0.01);
        EXPECT_NEAR(double(s.GetPv()), ps, 0.001 * ps) << t;
        tWaterSteam w;
        w.SetT(t);
        w.SetP(ps * 1.001 + 0.01);
        EXPECT_NEAR(double(s.GetRho()), double(w.GetRho()), 0.001 * double(w.GetRho())) << t;
        EXPECT_NEAR(double(s.GetEta()), double(w.Geteta()), 0.001 * double(w.Geteta())) << t;
    }
    DoneDatabases();
    EXPECT_EQ(DataModuleCDSSubstance(), nullptr);
    EXPECT_EQ(CDSSubstances(), nullptr);
}

} // namespace
