// The stroke position at any flow: the free point fed from the installed characteristic, kept off the
// saturation line, given point 1's fluid data, and the Kv and travel it answers with.

#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/ThreeLiquidPoints.h"

#include "physics/CMCharacteristics.h"

namespace {

// One point of water in a document with the free point in use. Hot enough, it is steam.
class TProbeDocument
{
public:
    explicit TProbeDocument(Extended t1 = 20)
    {
        D.SetActive(true);
        EnterLiquidPoints(M(), {{{60000, 7}, {}, {}}}, 1);
        if (t1 != 20) Enter(M().T1, t1);
        D.SetApxParametersUsed(true);
    }
    TCustomMCM3ControlValves& M() { return *D.GetMCMControlValves(); }
    TCMCharacteristics& Char() { return *D.fCMChar; }
    // The characteristic's state at a flow, as its engine would have left it.
    void CharacteristicAt(Extended t1x, Extended p1x, Extended p2x)
    {
        Char().t1x = t1x;
        Char().t2x = t1x;
        Char().p1x = p1x;
        Char().p2x = p2x;
        Char().prx = p2x;
    }
    TSCM3ControlValves D;
};

TEST_F(CVTest, NoProbeIsMadeWithoutOneCharacteristic)
{
    TProbeDocument f;
    TCustomMCM3ControlValves& m = f.M();
    Extended kv = 0;
    Extended h = 0;
    f.D.CalculateStrokePos(30000, kv, h);
    ASSERT_TRUE(IsAvail(kv));
    EXPECT_EQ(m.QmApX->GetValue(), 30000);
    m.Optimization->SetChecked(false);
    const long probes = m.StrokePosProbes();
    f.D.CalculateStrokePos(45000, kv, h);
    EXPECT_FALSE(IsAvail(kv));
    EXPECT_FALSE(IsAvail(h));
    EXPECT_EQ(m.QmApX->GetValue(), 30000);
    EXPECT_EQ(m.StrokePosProbes(), probes);
}

TEST_F(CVTest, TheProbesInletTemperatureStaysBetweenTheTriplePointAndItsBound)
{
    TProbeDocument f;
    TCustomMCM3ControlValves& m = f.M();
    ASSERT_NEAR(double(m.Tt->GetCalcValue()), 0.01, 1e-9);
    // (0.01 + 273.15) K raised by 1e-7.
    const Extended justAboveTriplePoint = 0.01L + 273.16L * 1e-7L;
    const struct
    {
        Extended t1x;
        Extended expected;
    } cases[] = {{NA, m.T1ApX->GetUpperBound()}, {-50, justAboveTriplePoint}, {30, 30}};
    for (const auto& c : cases) {
        f.CharacteristicAt(c.t1x, 10, 7);
        m.SetTandPforStrokePos(false);
        EXPECT_NEAR(double(m.T1ApX->GetValue()), double(c.expected), 1e-9) << double(c.t1x);
        EXPECT_EQ(m.P1ApX->GetValue(), 10);
        EXPECT_EQ(m.p2ApX->GetValue(), 7);
    }
}

// Water boils at 99.974 degC under 1.01325 bar and at 150 degC under 4.7617 bar (IAPWS-IF97). Near means
// within 10^-2.5 of the kelvin value, about 1.2 K at 100 degC.
TEST_F(CVTest, AProbeJustBeyondTheSaturationLineIsPutBackOnIt)
{
    {
        SCOPED_TRACE("liquid 1 K above boiling");
        TProbeDocument f;
        TCustomMCM3ControlValves& m = f.M();
        m.SaturatedPhase->SetSwitchStatus(spVapour);
        f.CharacteristicAt(101, 1.01325L, 0.8L);
        m.SetTandPforStrokePos(false);
        EXPECT_NEAR(double(m.T1ApX->GetValue()), 99.974, 0.002);
        EXPECT_EQ(m.SaturatedPhase->GetSwitchStatus(), spLiquid);
    }
    {
        SCOPED_TRACE("liquid 2 K above boiling");
        TProbeDocument f;
        f.CharacteristicAt(102, 1.01325L, 0.8L);
        f.M().SetTandPforStrokePos(false);
        EXPECT_EQ(f.M().T1ApX->GetValue(), 102);
    }
    {
        // 0.2 % above the vapour pressure lies 0.075 K below the boiling temperature: dT/dp = T (v'' - v') /
        // r = 423.15 K x 0.3914 m3/kg / 2113.7 kJ/kg.
        SCOPED_TRACE("steam 0.2 % above its vapour pressure");
        TProbeDocument f(200);
        TCustomMCM3ControlValves& m = f.M();
        ASSERT_EQ(m.Phase->GetSwitchStatus(), phVapour);
        m.SaturatedPhase->SetSwitchStatus(spLiquid);
        f.CharacteristicAt(150, 4.7617L * 1.002L, 3);
        m.SetTandPforStrokePos(false);
        EXPECT_NEAR(double(m.T1ApX->GetValue()), 150.075, 0.01);
        EXPECT_EQ(m.SaturatedPhase->GetSwitchStatus(), spVapour);
    }
}

// On the two-phase line the outlet goes 0.1 % below saturation; a fixed 0.1 % of a Celsius value would move
// nothing at 0 degC and go upwards below it.
TEST(BelowSaturation, StaysBelowTheSaturationTemperatureOnBothSidesOfZero)
{
    const struct
    {
        Extended t;
        Extended expected;
    } cases[] = {{50, 49.95L}, {100, 99.9L}, {0, -0.001L}, {-10, -10.01L}, {-0.5L, -0.501L}};
    for (const auto& c : cases)
        EXPECT_NEAR(double(TCustomMCM3ControlValves::BelowSaturation(c.t)), double(c.expected), 1e-12)
            << double(c.t);
}

TEST_F(CVTest, TheOutletHumidityOfTheProbeNeedsAllThreeOfItsInputs)
{
    for (bool fill : {false, true}) {
        const struct
        {
            const char* what;
            Extended phiRelx, p1, p2;
            Extended expected;
        } cases[] = {{"all given", 0.5L, 4, 2, 0.25L},
                     {"no humidity", NA, 4, 2, NA},
                     {"no inlet pressure", 0.5L, NA, 2, NA},
                     {"no outlet pressure", 0.5L, 4, NA, NA}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fill ? ", second pass" : ", first pass"));
            TProbeDocument f(200);
            TCustomMCM3ControlValves& m = f.M();
            f.D.BeginSetValues();
            m.PhiRel->SetInputState(isUser);
            f.Char().phiRelx = c.phiRelx;
            m.P1ApX->SetValue(c.p1);
            m.p2ApX->SetValue(c.p2);
            m.SetGasDataForStrokePos(fill);
            if (IsAvail(c.expected))
                EXPECT_NEAR(double(m.PhiRel2ApX->GetCalcValue()), double(c.expected), 1e-15);
            else
                EXPECT_FALSE(IsAvail(m.PhiRel2ApX->GetCalcValue()));
            EXPECT_TRUE(m.PhiRel2ApX->GetOverruled());
            EXPECT_TRUE(m.PhiRel2ApX->GetSetByProgram());
            f.D.EndSetValues();
        }
    }
}

// Behind a flashing valve the outlet holds vapour: its density is the gas estimate from point 1's, not the
// inlet's liquid density. Point 1: 2 kg/m3 at 2 bar and 20 degC; the probe's outlet 1 bar and 40 degC.
TEST_F(CVTest, AFlashingProbeTakesTheGasEstimateOfItsOutletDensity)
{
    const struct
    {
        const char* what;
        int flowState;
        Extended rho2Star;
        bool rho2Forced;
    } cases[] = {{"flashing", fsFlashing, 2 * 0.5L * 293.15L / 313.15L, false}, {"normal", fsNormal, 998, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TProbeDocument f;
        TCustomMCM3ControlValves& m = f.M();
        f.D.BeginSetValues();
        m.Rho1->OverruleValue(998, false);
        m.rho2->OverruleValue(997, false);
        m.rho2Star->OverruleValue(2, false);
        m.p2->SetValue(2);
        m.t2->OverruleValue(20, false);
        m.p2ApX->SetValue(1);
        m.t2ApX->OverruleValue(40, false);
        m.rho2ApX->OverruleValue(5, false);
        m.FlowStateApX->SetSwitchStatus(c.flowState);
        m.SetLiquidDataForStrokePos(false);
        EXPECT_NEAR(double(m.rho2StarApX->GetValue()), double(c.rho2Star), 1e-12);
        EXPECT_EQ(m.rho2ApX->GetOverruled(), c.rho2Forced);
        if (c.rho2Forced) {
            EXPECT_EQ(m.rho2ApX->GetValue(), 998);
        }
        EXPECT_EQ(m.Rho1ApX->GetValue(), 998);
        f.D.EndSetValues();
    }
}

TEST_F(CVTest, TheProbeTakesOnlyTheViscosityOfTheChosenKind)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 1 ? "kinematic" : "dynamic");
        TProbeDocument f;
        TCustomMCM3ControlValves& m = f.M();
        f.D.BeginSetValues();
        m.ViscosityType->SetSwitchStatus(kind);
        m.Eta1->OverruleValue(1.1e-3L, false);
        m.Ny1->OverruleValue(1.2e-6L, false);
        m.Eta1ApX->OverruleValue(7e-3L, false);
        m.Ny1ApX->OverruleValue(8e-6L, false);
        m.SetDataForStrokePos(false);
        EXPECT_EQ(m.Ny1ApX->GetValue(), kind == 1 ? 1.2e-6L : 8e-6L);
        EXPECT_EQ(m.Eta1ApX->GetValue(), kind == 1 ? 7e-3L : 1.1e-3L);
        EXPECT_TRUE(m.Eta1ApX->GetOverruled());
        EXPECT_TRUE(m.Ny1ApX->GetOverruled());
        f.D.EndSetValues();
    }
}

TEST_F(CVTest, OnlyAFlashingLiquidOrATwoPhaseFlowHasAnOutletVapourFractionAtTheProbe)
{
    const struct
    {
        const char* what;
        Extended t1;
        int flowState;
    } cases[] = {{"steam", 200, fsNormal}, {"liquid, not flashing", 20, fsNormal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TProbeDocument f(c.t1);
        TCustomMCM3ControlValves& m = f.M();
        f.D.BeginSetValues();
        f.Char().xFGx = 0.1L;
        m.FlowStateApX->SetSwitchStatus(c.flowState);
        m.xFGApX->OverruleValue(0.3L, false);
        m.SetxFGforStrokePos(false);
        EXPECT_FALSE(IsAvail(m.xFGApX->GetValue()));
        EXPECT_TRUE(m.xFGApX->GetOverruled());
        f.D.EndSetValues();
    }
    // A flashing liquid whose outlet fraction the module computes keeps it computed in the first pass.
    TProbeDocument f;
    TCustomMCM3ControlValves& m = f.M();
    ASSERT_TRUE(m.xFGCanBeCalculated());
    f.D.BeginSetValues();
    m.FlowStateApX->SetSwitchStatus(fsFlashing);
    m.xFGApX->OverruleValue(0.3L, false);
    m.SetxFGforStrokePos(false);
    EXPECT_FALSE(m.xFGApX->GetOverruled());
    f.D.EndSetValues();
}

// On the characteristic of three points each point's own flow gives back that point's Kv and travel.
TEST_F(CVTest, TheProbeAtAPointsFlowGivesThatPointsKvAndTravel)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterThreeLiquidPoints(m);
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 3);
    ASSERT_TRUE(d.GetCharIsPossible());
    const struct
    {
        TCalcParameter *qm, *kv, *h;
    } points[] = {{m.Qm, m.kv, m.h}, {m.QmAp2, m.kvAp2, m.hAp2}, {m.QmAp3, m.kvAp3, m.hAp3}};
    d.SetApxParametersUsed(true);
    // Point 3 first, so that each probe starts from another flow.
    for (int k : {2, 0, 1}) {
        SCOPED_TRACE(k + 1);
        Extended kv = NA;
        Extended h = NA;
        d.CalculateStrokePos(points[k].qm->GetValue(), kv, h);
        ASSERT_TRUE(IsAvail(kv) && IsAvail(h));
        EXPECT_NEAR(double(kv / points[k].kv->GetValue()), 1, 1e-6);
        EXPECT_NEAR(double(h / points[k].h->GetValue()), 1, 1e-6);
        EXPECT_EQ(m.QmApX->GetValue(), points[k].qm->GetValue());
    }
    d.SetApxParametersUsed(false);
    // Between the points the valve opens between their travels.
    Extended kv = NA;
    Extended h = NA;
    d.CalculateStrokePos(50000, kv, h);
    EXPECT_GT(h, m.hAp2->GetValue());
    EXPECT_LT(h, m.h->GetValue());
}

} // namespace
