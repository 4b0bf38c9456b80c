#include "fluids/LiquidTransportCorrelations.h"
#include "fluids/RealGasCorrelations.h"
#include "fluids/uSubstanceCalc.h"
#include "fluids/uWaterSteam.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/uWSConst.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

double D(Extended v) { return static_cast<double>(v); }

const QString cWaterName = QStringLiteral("*Wasser/Wasserdampf");

// A database record whose curves are given as functions over a range.
class TFakePropertyDescription : public IPropertyCurves
{
public:
    struct TCurve
    {
        std::function<Extended(Extended)> f, inverse;
        Extended xmin, xmax;
    };

    bool GetCurveValid(int PropertyId) const override { return fCurves.count(PropertyId) > 0; }
    Extended GetCurveValue(int PropertyId, Extended X, bool& OutOfRange) const override
    {
        const auto it = fCurves.find(PropertyId);
        if (it == fCurves.end() || IsNA(X))
            return NA;
        OutOfRange = X < it->second.xmin || X > it->second.xmax;
        return it->second.f(X);
    }
    Extended GetInvCurveValue(int PropertyId, Extended Y, bool& OutOfRange) const override
    {
        const auto it = fCurves.find(PropertyId);
        if (it == fCurves.end() || !it->second.inverse || IsNA(Y))
            return NA;
        const Extended x = it->second.inverse(Y);
        OutOfRange = x < it->second.xmin || x > it->second.xmax;
        return x;
    }
    const tAGAConcentration* AGAConcentration() const override { return &fGas; }

    std::map<int, TCurve> fCurves;
    tAGAConcentration fGas;
};

// The outside-fluid list: water and steam, pulp, two AGA8 entries, GERG,
// then an outside library whose object is inactive.
class TFakeExtList : public IExtSubstanceList
{
public:
    TFakeExtList()
    {
        Add(cWaterName, std::make_unique<tWaterSteam>());
        Add(QStringLiteral("*Pulpe"), std::make_unique<tWaterSteam>());
        Add(QStringLiteral("AGA8 a"), nullptr);
        Add(QStringLiteral("AGA8 b"), nullptr);
        Add(QStringLiteral("GERG"), nullptr);
        auto lib = std::make_unique<tExtSubstances>();
        lib->SetActive(false);
        Add(QStringLiteral("R134a*"), std::move(lib));
    }
    int Count() const override { return static_cast<int>(fNames.size()); }
    QString Name(int Index) const override { return fNames[static_cast<std::size_t>(Index)]; }
    const tExtSubstances* Object(int Index) const override { return fObjects[static_cast<std::size_t>(Index)].get(); }

private:
    void Add(const QString& Name, std::unique_ptr<tExtSubstances> Object)
    {
        fNames.push_back(Name);
        fObjects.push_back(std::move(Object));
    }
    std::vector<QString> fNames;
    std::vector<std::unique_ptr<tExtSubstances>> fObjects;
};

// Installs the fake substance data module for one test.
class SubstanceCalc : public ::testing::Test
{
protected:
    void SetUp() override { SetCDSSubstances(&fLookup); }
    void TearDown() override { SetCDSSubstances(nullptr); }

    // Water's constants entered as a database fluid.
    static void EnterWaterData(TSubstanceCalc& s, bool WithOmega = true)
    {
        s.SetTt(cWater.tt);
        s.SetTs(cWater.Ts);
        s.SetTc(cWater.tc);
        s.SetPc(cWater.pc);
        s.SetOmega(WithOmega ? cWater.Omega : NA);
        s.SetRhoC(cWater.RhoC);
        s.SetZc(cWater.Zc);
        s.SetMy(cWater.My);
        s.SetRho25(NA);
    }

    // Nitrogen's constants, a gas that boils below 0 C.
    static void EnterNitrogenData(TSubstanceCalc& s)
    {
        s.SetTt(-210);
        s.SetTs(-195.8L);
        s.SetTc(-146.95L);
        s.SetPc(33.96L);
        s.SetOmega(0.0372L);
        s.SetZc(0.289L);
        s.SetMy(0);
        s.SetZn(1);
    }

    TFakeExtList fList;
    TExtSubstanceLookup fLookup{fList};
    TFakePropertyDescription fDescription;
};

TEST_F(SubstanceCalc, StartsLiquidWithEveryValueInvalid)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EXPECT_EQ(s.RuleId(), 100);
    for (int n = 0; n <= TSubstanceCalc::vnRhoLDeviation; ++n)
        EXPECT_FALSE(s.CalcSet().GetValid(n)) << n;
    EXPECT_EQ(s.GetCalculatedPhase(), cpLiquid);
    EXPECT_EQ(s.GetSubstanceType(), stOthers);
    EXPECT_EQ(s.GetTN0(), cNormalState.tn);
    EXPECT_EQ(s.GetPN0(), cNormalState.pn);
    EXPECT_TRUE(IsNA(s.GetT()));
    EXPECT_EQ(s.ExtSubstance(), nullptr);
    EXPECT_FALSE(s.FluidDLLError());
}

TEST_F(SubstanceCalc, AnEqualValueChangesNothing)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    QStringList events;
    s.SetOnInputChange([&](TObject*, const QString& Name) { events << Name; });
    s.SetT(25);
    s.SetP(1);
    EXPECT_EQ(events, (QStringList{"T", "P"}));
    const Extended pv = s.GetPv();
    ASSERT_TRUE(s.CalcSet().GetValid(TSubstanceCalc::vnPv));
    events.clear();
    s.SetT(25 + 1e-12L);
    s.SetOmega(cWater.Omega);
    s.SetPhase(phLiquid);
    s.SetFluidName(QString());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(s.CalcSet().GetValid(TSubstanceCalc::vnPv));
    s.SetT(30);
    EXPECT_EQ(events, QStringList{"T"});
    EXPECT_FALSE(s.CalcSet().GetValid(TSubstanceCalc::vnPv));
    EXPECT_GT(s.GetPv(), pv);
}

TEST_F(SubstanceCalc, ResultsEventOnlyWhileActiveAndNeverReentrant)
{
    TSubstanceCalc s(nullptr, &fDescription);
    int calls = 0;
    bool activeInside = true;
    s.SetOnResultsChange([&](TObject* Sender) {
        ++calls;
        activeInside = static_cast<TSubstanceCalc*>(Sender)->Active();
        static_cast<TSubstanceCalc*>(Sender)->SetPc(calls * 10.0L); // no nested event
    });
    s.SetPc(100);
    EXPECT_EQ(calls, 0);
    s.SetActive(true);
    s.SetPc(200);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(activeInside);
    EXPECT_TRUE(s.Active());
    // T raises no results event; P does.
    s.SetT(20);
    EXPECT_EQ(calls, 1);
    s.SetP(2);
    EXPECT_EQ(calls, 2);
    // A handler that raises leaves the engine active.
    s.SetOnResultsChange([](TObject*) { throw std::runtime_error("handler"); });
    EXPECT_THROW(s.SetP(3), std::runtime_error);
    EXPECT_TRUE(s.Active());
}

TEST_F(SubstanceCalc, OverruledValuesStandUntilReleased)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    s.SetT(25);
    s.SetP(1);
    const Extended rho = s.GetRho();
    ASSERT_NEAR(D(rho), 993, 2);

    // Releasing a value that was not overruled changes nothing.
    s.SetRho(500, false);
    EXPECT_TRUE(s.CalcSet().GetValid(TSubstanceCalc::vnRho));
    EXPECT_EQ(s.GetRho(), rho);

    s.SetRho(500, true);
    EXPECT_EQ(s.GetRho(), 500);
    EXPECT_EQ(s.GetV(), 1 / 500.0L);
    s.SetT(30); // a source changes; the overruled value stays
    EXPECT_EQ(s.GetRho(), 500);
    s.SetRho(500, false);
    EXPECT_NEAR(D(s.GetRho()), 988.4, 0.5);

    // V is always derived from Rho.
    s.SetV(5, true);
    EXPECT_EQ(s.GetV(), 1 / s.GetRho());
    s.SetRho(0, true);
    EXPECT_TRUE(IsNA(s.GetV()));
}

TEST_F(SubstanceCalc, LiquidDensityFromCorrelationOrRho25)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    s.SetT(25);
    s.SetP(1);
    // Pv from Lee-Kesler at 25 C, then COSTALD: about 993 kg/m3.
    const Extended pv = VapourPressure(cWater.Ts, cWater.tc, cWater.pc, 25, cWater.Omega);
    EXPECT_EQ(s.GetPv(), pv);
    EXPECT_NEAR(D(pv), 0.0228, 1e-4);
    Extended rho = 0;
    bool approx = true;
    DensityLiquid(rho, approx, 25, 1, pv, cWater.tc, cWater.pc, cWater.Omega, cWater.RhoC, NA);
    EXPECT_EQ(s.GetRho(), rho);
    EXPECT_NEAR(D(s.GetRho()), 993.1, 0.5);
    EXPECT_FALSE(s.RhoIsApproximated());
    EXPECT_TRUE(IsNA(s.GetRhoLDeviation())); // no Rho25
    s.SetRho25(997);
    EXPECT_NEAR(D(s.GetRhoLDeviation()), (993.1 / 997 - 1) * 100, 0.05);

    // With Rho25 only, the stored density, approximated away from 20..30 C.
    s.SetOmega(NA);
    s.SetRho25(850);
    EXPECT_EQ(s.GetRho(), 850);
    EXPECT_FALSE(s.RhoIsApproximated());
    s.SetT(40);
    EXPECT_EQ(s.GetRho(), 850);
    EXPECT_TRUE(s.RhoIsApproximated());

    // Close to Tc the correlation is held at Tr 0.96 and approximated.
    s.SetOmega(cWater.Omega);
    s.SetT(355);
    s.SetP(300);
    ASSERT_EQ(s.GetCalculatedPhase(), cpLiquid);
    EXPECT_TRUE(IsAvail(s.GetRho()));
    EXPECT_TRUE(s.RhoIsApproximated());
}

TEST_F(SubstanceCalc, DensityCurveWinsForALiquid)
{
    fDescription.fCurves[TSubstanceCalc::cuRho] = {[](Extended t) { return 1000 - 0.5L * t; }, nullptr, 0, 100};
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    s.SetT(20);
    s.SetP(1);
    EXPECT_EQ(s.GetRho(), 990);
    EXPECT_FALSE(s.RhoIsApproximated());
    s.SetT(150);
    s.SetP(10);
    EXPECT_EQ(s.GetRho(), 925);
    EXPECT_TRUE(s.RhoIsApproximated());
}

// A liquid's property curve given from 0 to 50 C: beyond it the value is approximated, and back inside it no
// longer, whatever the state before left marked.
TEST_F(SubstanceCalc, ACurvesRangeMarksOnlyTheStateBeyondIt)
{
    struct TProperty
    {
        const char* Name;
        int Curve;
        std::function<Extended(TSubstanceCalc&)> Value;
        std::function<bool(TSubstanceCalc&)> Approximated;
    };
    const TProperty properties[] = {
        {"kappa", TSubstanceCalc::cuKappaLiquid, [](TSubstanceCalc& s) { return s.GetKappa(); },
         [](TSubstanceCalc& s) { return s.KappaIsApproximated(); }},
        {"lambda", TSubstanceCalc::cuLambdaLiquid, [](TSubstanceCalc& s) { return s.GetLambda(); },
         [](TSubstanceCalc& s) { return s.LambdaIsApproximated(); }},
        {"cp", TSubstanceCalc::cuCpLiquid, [](TSubstanceCalc& s) { return s.GetCp(); },
         [](TSubstanceCalc& s) { return s.CpIsApproximated(); }},
        {"eta", TSubstanceCalc::cuEta, [](TSubstanceCalc& s) { return s.GetEta(); },
         [](TSubstanceCalc& s) { return s.EtaIsApproximated(); }}};
    for (const TProperty& p : properties) {
        SCOPED_TRACE(p.Name);
        fDescription.fCurves.clear();
        fDescription.fCurves[p.Curve] = {[](Extended t) { return 1 + 0.01L * t; }, nullptr, 0, 50};
        TSubstanceCalc s(nullptr, &fDescription);
        EnterWaterData(s);
        s.SetP(1);
        s.SetT(20);
        ASSERT_EQ(s.GetCalculatedPhase(), cpLiquid);
        EXPECT_EQ(p.Value(s), 1.2L);
        EXPECT_FALSE(p.Approximated(s));
        s.SetT(80);
        EXPECT_EQ(p.Value(s), 1.8L);
        EXPECT_TRUE(p.Approximated(s));
        s.SetT(30);
        EXPECT_EQ(p.Value(s), 1.3L);
        EXPECT_FALSE(p.Approximated(s));
    }
}

TEST_F(SubstanceCalc, VapourDensityFromRedlichKwongOrTheRealGasLaw)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    s.SetRhoNRiM(rrmM);
    s.SetM(cWater.M, true);
    s.SetT(200);
    s.SetP(1);
    ASSERT_EQ(s.GetDisplayPhase(), cpVapour); // gaseous, boils above 0 C
    ASSERT_EQ(s.GetCalculatedPhase(), cpVapour);
    EXPECT_EQ(s.RuleId(), 203);
    EXPECT_TRUE(IsNA(s.GetZ())); // Z of the correlations is for gases only
    EXPECT_NEAR(D(s.GetRho()), D(DensityVapour(200, 1, cWater.tc, cWater.pc, cWater.M)), 1e-12);
    EXPECT_NEAR(D(s.GetRho()), 0.4603, 0.002);
    s.SetZ(0.98L, true);
    const Extended ri = cNormalState.r / cWater.M;
    EXPECT_NEAR(D(s.GetRi()), D(ri), 1e-12);
    EXPECT_NEAR(D(s.GetRho()), D(1e5L / (ri * 0.98L * 473.15L)), 1e-12);
}

TEST_F(SubstanceCalc, GasDataFromTheGasConstant)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EnterNitrogenData(s);
    s.SetRhoNRiM(rrmRi);
    s.SetRi(296.8L, true);
    s.SetT(20);
    s.SetP(50);
    ASSERT_EQ(s.GetDisplayPhase(), cpGas);
    EXPECT_EQ(s.RuleId(), 311);
    EXPECT_NEAR(D(s.GetRhoN()), 101325 / (296.8 * 273.15), 1e-9);
    EXPECT_NEAR(D(s.GetRhoN()), 1.2498, 1e-4);
    EXPECT_NEAR(D(s.GetM()), 28.014, 1e-3);
    EXPECT_NEAR(D(s.GetPr()), 50 / 33.96, 1e-12);
    // Gas: Z from Lee-Kesler, density by the real-gas law.
    const Extended z = s.GetZ();
    EXPECT_NEAR(D(z), D(RealgasFactor(20, 50, -146.95L, 33.96L, 0.0372L)), 1e-15);
    EXPECT_NEAR(D(z), 0.997, 0.01);
    EXPECT_NEAR(D(s.GetRho()), D(50e5L / (296.8L * z * 293.15L)), 1e-9);
    // Viscosity by Lucas, speed of sound with kappa 1.4 when no curve.
    EXPECT_NEAR(D(s.GetEta()), 1.8e-5, 0.1e-5);
    EXPECT_NEAR(D(s.GetNy()), D(s.GetEta() / s.GetRho()), 1e-15);
    EXPECT_NEAR(D(s.GetCf()), D(SubstanceCorrelations::SoundVelocityOfGas(NA, 50, s.GetRho())), 1e-9);
    EXPECT_FALSE(s.CfIsApproximated());
}

TEST_F(SubstanceCalc, AGasWithoutRealGasFactorFollowsTheIdealGasLaw)
{
    // Where the Lee-Kesler search gives up, Z is NA and the density law
    // takes Z as 1.
    TSubstanceCalc s(nullptr, &fDescription);
    EnterNitrogenData(s);
    s.SetRhoNRiM(rrmRi);
    s.SetRi(296.8L, true);
    const Extended t = 2 * (-146.95L + 273.15L) - 273.15L;
    const Extended p = 1e6L * 33.96L;
    s.SetT(t);
    s.SetP(p);
    ASSERT_EQ(s.GetCalculatedPhase(), cpGas);
    EXPECT_TRUE(IsNA(s.GetZ()));
    EXPECT_NEAR(D(s.GetRho()), D(p * 1e5L / (296.8L * (t + 273.15L))), 1e-9 * D(s.GetRho()));
}

TEST_F(SubstanceCalc, RuleSetFollowsThePhaseAndTheGasMedium)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EnterNitrogenData(s);
    s.SetT(20);
    s.SetP(1);
    EXPECT_EQ(s.GetCalculatedPhase(), cpGas);
    EXPECT_EQ(s.RuleId(), 312);
    s.SetGasMedium(gmGasMoistOp);
    s.SetRhoNRiM(rrmM);
    EXPECT_EQ(s.RuleId(), 323);
    s.SetPhase(phVapour);
    EXPECT_EQ(s.GetCalculatedPhase(), cpVapour);
    EXPECT_EQ(s.RuleId(), 203);
    s.SetT(-200);
    EXPECT_EQ(s.GetCalculatedPhase(), cpLiquid);
    EXPECT_EQ(s.RuleId(), 100);
    // Below the triple point: solid, no rule set of its own, no density.
    s.SetT(-220);
    EXPECT_EQ(s.GetDisplayPhase(), cpSolid);
    EXPECT_EQ(s.GetCalculatedPhase(), cpSolid);
    EXPECT_EQ(s.RuleId(), 0);
    EXPECT_TRUE(IsNA(s.GetRho()));
    EXPECT_TRUE(IsNA(s.GetCf()));
}

TEST_F(SubstanceCalc, PhaseByBoilingPointAndTheUsersChoice)
{
    struct
    {
        Extended Ts;
        TEPhase phase;
        teCalculatedPhase display, calculated;
    } const cases[] = {
        {-161, phLiquid, cpGas, cpGas},     {80, phLiquid, cpVapour, cpVapour}, {80, phGas, cpVapour, cpGas},
        {-161, phVapour, cpGas, cpVapour},  {-161, phGasOp, cpGas, cpGas},
    };
    for (const auto& c : cases) {
        TSubstanceCalc s(nullptr, &fDescription);
        EnterNitrogenData(s);
        s.SetTs(c.Ts);
        s.SetPhase(c.phase);
        s.SetT(20);
        s.SetP(1);
        EXPECT_EQ(s.GetDisplayPhase(), c.display) << D(c.Ts) << " " << c.phase;
        EXPECT_EQ(s.GetCalculatedPhase(), c.calculated) << D(c.Ts) << " " << c.phase;
    }
    // A liquid stays liquid whatever the choice of gas.
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    s.SetM(cWater.M, true);
    s.SetPhase(phGas);
    s.SetT(20);
    s.SetP(1);
    EXPECT_EQ(s.GetCalculatedPhase(), cpLiquid);
    // A saturated state takes the chosen side, which the choice of gas
    // then overrides.
    s.SetT(100);
    s.SetP(s.GetPv());
    EXPECT_EQ(s.GetDisplayPhase(), cpSaturated);
    EXPECT_EQ(s.GetCalculatedPhase(), cpLiquid);
    s.SetSaturatedPhase(spVapour);
    EXPECT_EQ(s.GetCalculatedPhase(), cpGas);
    s.SetPhase(phLiquid);
    EXPECT_EQ(s.GetCalculatedPhase(), cpVapour);
    // On the saturation line the enthalpy of vaporization is no estimate.
    EXPECT_NEAR(D(s.GetDhv()), 2250, 40);
    EXPECT_FALSE(s.dhvIsApproximated());
    s.SetT(20);
    s.SetP(1);
    EXPECT_TRUE(IsAvail(s.GetDhv()));
    EXPECT_TRUE(s.dhvIsApproximated());
    EXPECT_TRUE(s.dhvIsApproximated()); // also when read from the cache
}

TEST_F(SubstanceCalc, VapourPressureCurveAndItsRange)
{
    // A curve that is only right inside 0..50 C.
    fDescription.fCurves[TSubstanceCalc::cuPv] = {[](Extended t) { return 0.01L * (1 + t); },
                                                  [](Extended p) { return p / 0.01L - 1; }, 0, 50};
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    s.SetT(20);
    s.SetP(0.5L);
    EXPECT_EQ(s.GetPv(), 0.21L);
    EXPECT_FALSE(s.PvIsApproximated());
    EXPECT_NEAR(D(s.GetTv()), 49, 1e-12);
    EXPECT_FALSE(s.TvIsApproximated());
    // Outside the range the correlation takes over and the value is marked.
    s.SetT(80);
    EXPECT_NEAR(D(s.GetPv()), D(VapourPressure(cWater.Ts, cWater.tc, cWater.pc, 80, cWater.Omega)), 1e-15);
    EXPECT_TRUE(s.PvIsApproximated());
    s.SetP(1);
    EXPECT_NEAR(D(s.GetTv()), 99, 1e-12);
    EXPECT_TRUE(s.TvIsApproximated());
    // Without curve, the boiling-temperature iteration.
    fDescription.fCurves.clear();
    s.SetP(10);
    EXPECT_NEAR(D(s.GetTv()), 179.85, 0.05);
    // A flashing outlet without an external object boils at P2.
    Extended T2 = 55, X2 = 0;
    s.CalculateT2(T2, X2, 10, 300, fsFlashing, false);
    EXPECT_NEAR(D(T2), 179.85, 0.05);
    EXPECT_TRUE(IsNA(X2));
    T2 = 55;
    s.CalculateT2(T2, X2, 10, 300, fsFlashing, true);
    EXPECT_EQ(T2, 55);
    s.CalculateT2(T2, X2, 10, 300, fsNormal, false);
    EXPECT_TRUE(IsNA(T2));
}

// A calculation whose fluid was a database fluid with its vapour pressure beyond the curve's range, then water:
// the water table's values carry no mark of the earlier fluid's estimate.
TEST_F(SubstanceCalc, WaterAfterAnEstimatedFluidIsNoEstimate)
{
    fDescription.fCurves[TSubstanceCalc::cuPv] = {[](Extended t) { return 0.01L * (1 + t); },
                                                  [](Extended p) { return p / 0.01L - 1; }, 0, 50};
    TSubstanceCalc s(nullptr, &fDescription);
    EnterWaterData(s);
    s.SetT(80);
    s.SetP(1);
    (void)s.GetPv();
    (void)s.GetTv();
    ASSERT_TRUE(s.PvIsApproximated());
    ASSERT_TRUE(s.TvIsApproximated());
    s.SetFluidName(cWaterName);
    ASSERT_NE(s.ExtSubstance(), nullptr);
    s.SetT(100);
    s.SetP(5);
    // IAPWS-IF97: saturation at 100 C, 1.01418 bar; at 5 bar, 151.84 C.
    EXPECT_NEAR(D(s.GetPv()), 1.01418, 1e-5);
    EXPECT_FALSE(s.PvIsApproximated());
    EXPECT_NEAR(D(s.GetTv()), 151.84, 0.01);
    EXPECT_FALSE(s.TvIsApproximated());
}

TEST_F(SubstanceCalc, WaterThroughTheWaterTable)
{
    TSubstanceCalc s(nullptr, &fDescription);
    s.SetZc(0.5L);
    s.SetOmega(0.1L);
    s.SetZn(3);
    s.SetFluidName(cWaterName);
    ASSERT_EQ(s.GetSubstanceType(), stWater);
    ASSERT_NE(s.ExtSubstance(), nullptr);
    EXPECT_FALSE(s.FluidDLLError());
    EXPECT_TRUE(s.UseWaterTable());
    EXPECT_NEAR(D(s.GetRi()), 461.53, 0.01);
    EXPECT_EQ(s.GetZc(), cWater.Zc);
    EXPECT_EQ(s.GetOmega(), cWater.Omega);
    EXPECT_EQ(s.GetZn(), 1);
    EXPECT_EQ(s.GetTc(), cWater.tc);
    EXPECT_EQ(s.GetM(), cWater.M);

    // IAPWS-IF97: 20 C, 5 bar: 998.4 kg/m3; saturation at 100 C: 1.01418 bar.
    s.SetT(20);
    s.SetP(5);
    EXPECT_NEAR(D(s.GetRho()), 998.4, 0.1);
    EXPECT_EQ(s.GetDisplayPhase(), cpLiquid);
    s.SetT(100);
    EXPECT_NEAR(D(s.GetPv()), 1.01418, 1e-5);
    EXPECT_TRUE(IsAvail(s.GetH()));

    // Flashing from 150 C, 10 bar (h 632.5 kJ/kg) to 2 bar: saturation at
    // 120.21 C with 5.8 % steam (IAPWS-IF97 tables).
    s.SetT(150);
    s.SetP(10);
    Extended T2 = NA, X2 = NA;
    s.CalculateT2(T2, X2, 2, s.GetH(), fsFlashing, false);
    EXPECT_NEAR(D(T2), 120.21, 0.02);
    EXPECT_NEAR(D(X2), 5.8, 0.1);

    // Thermal conductivity is marked inside 120..280 bar and 300..450 C.
    struct
    {
        Extended T, P;
        bool approx;
    } const window[] = {{350, 200, true}, {350, 100, false}, {290, 200, false}, {440, 270, true}};
    for (const auto& c : window) {
        s.SetT(c.T);
        s.SetP(c.P);
        EXPECT_TRUE(IsAvail(s.GetLambda()));
        EXPECT_EQ(s.LambdaIsApproximated(), c.approx) << D(c.T) << " " << D(c.P);
    }
}

// A water state whose pressure is still to be solved for has no phase of its own: the steam asked for stays
// steam, not the liquid of an unknown state. The table's isentropic exponent, once it has one, is no estimate,
// whatever the state without it left marked.
TEST_F(SubstanceCalc, WaterWithoutItsPressureTakesThePhaseAskedFor)
{
    TSubstanceCalc s(nullptr, &fDescription);
    s.SetFluidName(cWaterName);
    ASSERT_EQ(s.GetSubstanceType(), stWater);
    s.SetPhase(phVapour);
    s.SetT(250);
    s.SetP(NA);
    EXPECT_EQ(s.GetCalculatedPhase(), cpVapour);
    EXPECT_TRUE(IsNA(s.GetKappa()));
    EXPECT_TRUE(s.KappaIsApproximated());
    s.SetPhase(phLiquid);
    s.SetT(20);
    EXPECT_EQ(s.GetCalculatedPhase(), cpLiquid);

    s.SetPhase(phVapour);
    s.SetT(250);
    s.SetP(10);
    EXPECT_EQ(s.GetCalculatedPhase(), cpVapour);
    EXPECT_TRUE(IsAvail(s.GetKappa()));
    EXPECT_FALSE(s.KappaIsApproximated());
    // 250 C is steam at 10 bar whatever was asked for: saturation lies at 179.9 C (IAPWS-IF97).
    s.SetPhase(phLiquid);
    EXPECT_EQ(s.GetCalculatedPhase(), cpVapour);
}

TEST_F(SubstanceCalc, MoistGasDensity)
{
    TSubstanceCalc s(nullptr, &fDescription);
    EnterNitrogenData(s);
    s.SetRhoNRiM(rrmRi);
    s.SetRi(287.1L, true);
    s.SetGasMedium(gmGasMoist);
    s.SetT(20);
    s.SetP(1.01325L);
    s.SetPhiRel(50);
    ASSERT_EQ(s.GetCalculatedPhase(), cpGas);
    EXPECT_EQ(s.RuleId(), 321);
    // IAPWS-IF97 saturation pressure of water at 20 C: 0.023392 bar.
    EXPECT_NEAR(D(s.GetPvW()), 0.023392, 2e-6);
    const Extended z = s.GetZ();
    const Extended dry = 1.01325e5L / (287.1L * z * 293.15L);
    const Extended y = s.GetPvW() * 50 / (100 * 1.01325L);
    const Extended r = 0.8038L * 273.15L * 287.1L / 101325;
    EXPECT_NEAR(D(s.GetRho()), D(dry * (1 - y * (1 - r))), 1e-12);
    // Humidity from the absolute humidity at the standard state.
    s.SetHumidityType(htAbsoluteHnMoist);
    s.SetFnF(0.01L);
    EXPECT_NEAR(D(s.GetPhiRel()), D(100 * 0.01L * 1.01325L / (s.GetPvW() * 0.8038L)), 1e-9);
    // Dry again: no water pressure.
    s.SetGasMedium(gmGas);
    EXPECT_TRUE(IsNA(s.GetPvW()));
}

TEST_F(SubstanceCalc, SourceChoiceByTheOutsideFluidList)
{
    std::unique_ptr<tExtSubstances> ext;
    struct
    {
        QString name;
        teSubstanceType type;
        bool copied;
    } const cases[] = {
        {cWaterName, stWater, true},       {"*Pulpe", stPulpe, true},      {"AGA8 a", stAGA, false},
        {"AGA8 b", stAGA, false},          {"GERG", stGERG, false},        {"R134a*", stOthers, false},
        {"Ethanol", stOthers, false},
    };
    for (const auto& c : cases) {
        ext.reset();
        EXPECT_EQ(fLookup.CheckExtSubstances(c.name, ext), c.type) << c.name.toStdString();
        EXPECT_EQ(ext != nullptr, c.copied) << c.name.toStdString();
    }
    EXPECT_TRUE(fLookup.WasNotFound("Ethanol"));
    EXPECT_FALSE(fLookup.WasNotFound("R134a*"));

    // Natural gas has no property object here: the outside source is missing.
    TSubstanceCalc s(nullptr, &fDescription);
    s.SetPc(50);
    s.SetFluidName("GERG");
    EXPECT_EQ(s.GetSubstanceType(), stGERG);
    EXPECT_TRUE(s.FluidDLLError());
    EXPECT_TRUE(IsNA(s.GetPc())); // the former source's constants are cleared
    s.SetFluidName("Ethanol");
    EXPECT_EQ(s.GetSubstanceType(), stOthers);
    EXPECT_FALSE(s.FluidDLLError());

    // Without a substance database every fluid is a database fluid.
    SetCDSSubstances(nullptr);
    TSubstanceCalc t(nullptr, &fDescription);
    t.SetFluidName(cWaterName);
    EXPECT_EQ(t.GetSubstanceType(), stOthers);
}

TEST_F(SubstanceCalc, EveryValueReadsForAnyState)
{
    // No state may make a getter hang, throw or give a non-finite value.
    const Extended temps[] = {NA, -273.15L, -250, -50, 0, 25, 99.97L, 200, 373.946L, 600, 1e6L};
    const Extended pressures[] = {NA, -1, 0, 1e-6L, 1, 33.96L, 220.64L, 1000, 1e9L};
    for (const bool water : {false, true})
        for (const TEPhase phase : {phLiquid, phGas, phVapour})
            for (Extended t : temps)
                for (Extended p : pressures) {
                    TSubstanceCalc s(nullptr, &fDescription);
                    if (water)
                        s.SetFluidName(cWaterName);
                    else
                        EnterNitrogenData(s);
                    s.SetPhase(phase);
                    s.SetGasMedium(gmGasMoist);
                    s.SetT(t);
                    s.SetP(p);
                    const Extended values[] = {s.GetRho(), s.GetV(),   s.GetZ(),    s.GetPv(),  s.GetTv(),
                                               s.GetEta(), s.GetNy(),  s.GetCf(),   s.GetDhv(), s.GetKappa(),
                                               s.GetCp(),  s.GetRhoN(), s.GetRi(),  s.GetM(),   s.GetPhiRel(),
                                               s.GetPvW(), s.GetTr(),  s.GetPr(), s.GetRhoLDeviation()};
                    for (Extended v : values)
                        EXPECT_TRUE(IsNA(v) || std::isfinite(v)) << water << " " << D(t) << " " << D(p);
                }
}

} // namespace
