// The main calculation of the control-valve document: noise engine choice, phase checks, approximations and
// the worked sizing examples entered the way a user enters them.

#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/tests/CVExamples.h"
#include "controlvalve/tests/CVTestDocument.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "physics/CMControlValves.h"
#include "calc/items/CalcMultiSwitch.h"

#include <algorithm>

namespace {

// No calculation is started by hand: the document is active, so the entries of the example lead to
// the result. The order matters, as SetActive comes before the first entry.
TEST_F(CVTest, TheGasSizingExampleEnteredInTheDocumentGivesItsKv)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EnterGasExample(m);
    const Extended kv = m.kv->GetValue();
    ASSERT_TRUE(IsAvail(kv));
    // The tolerance is half a unit of the last digit of the published 70.96.
    EXPECT_NEAR(double(kv), 70.96, 0.005);
    // Compared exactly: the main module has to show the very value that the module of point 1
    // calculated, with no rounding or unit conversion between them.
    EXPECT_EQ(d.FCMControlValves[1]->kv->GetValue(), kv);
    EXPECT_EQ(m.Compressible->GetSwitchStatus(), 1);
    EXPECT_FALSE(m.Flashing->GetChecked());
}

} // namespace

namespace {

// The values serve as bit positions in EnabledNoise, giving 1, 2, 4 and 8, so they have to stay
// distinct and small.
enum TNoiseConnector
{
    ncVDMA79,
    ncVDMA89,
    ncISA89,
    ncIEC2003
};

// Which of the four noise connectors of point k are enabled, as a bit set over TNoiseConnector.
int EnabledNoise(TCustomSCM3ControlValves& d, int k)
{
    // A result equal to one single bit proves two things at once: the expected connector is on and
    // the other three are off. VDMA79 and ISA89 both enabled would give 1 + 4 = 5 and match no
    // expectation.
    return (d.FCalcConnectorVDMA79[k]->GetEnabled() ? 1 << ncVDMA79 : 0) |
           (d.FCalcConnectorVDMA89[k]->GetEnabled() ? 1 << ncVDMA89 : 0) |
           (d.FCalcConnectorISA89[k]->GetEnabled() ? 1 << ncISA89 : 0) |
           (d.FCalcConnectorIEC2003[k]->GetEnabled() ? 1 << ncIEC2003 : 0);
}

// Sets the phase and the standard, calls the liquid or the gas routine directly and looks at the
// connectors of all four points. The cases share one document, so each of them also starts from
// what the previous one left in the switches.
TEST_F(CVTest, EachPointRunsTheNoiseEngineOfTheChosenStandard)
{
    struct Case
    {
        bool liquidRoutine;
        int phase;
        // Index in the standard list of the chosen routine. The two lists differ: 2 leads to
        // IEC2003 for a liquid but to ISA89 for a gas.
        int standard;
        TNoiseConnector expected;
    };
    // A single phase follows the chosen standard. The mixed phases end at VDMA79 in both routines
    // although standards 1, 2 and 3 are chosen for them.
    const Case cases[] = {
        {true, phLiquid, 0, ncVDMA79},    {true, phLiquid, 1, ncVDMA89},    {true, phLiquid, 2, ncIEC2003},
        {false, phGas, 0, ncVDMA79},      {false, phGas, 1, ncVDMA89},      {false, phGas, 2, ncISA89},
        {false, phVapour, 3, ncISA89},    {true, phMixPhaseV, 2, ncVDMA79}, {true, phMixPhaseG, 1, ncVDMA79},
        {false, phMixPhaseV, 3, ncVDMA79}, {false, phMixPhaseG, 1, ncVDMA79},
    };
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    for (const Case& c : cases) {
        // Start from a different engine, so that the routine has to switch every point.
        for (int k = 1; k <= 4; ++k) {
            // Puts a wrong engine on first. If VDMA89 is expected, VDMA79 is on and the set is 1,
            // which has to become 2; if VDMA79 is expected, VDMA89 is on and 2 has to become 1. A
            // routine that did nothing would fail every case.
            d.FCalcConnectorVDMA79[k]->SetEnabled(c.expected != ncVDMA79);
            d.FCalcConnectorVDMA89[k]->SetEnabled(c.expected == ncVDMA79);
            d.FCalcConnectorISA89[k]->SetEnabled(false);
            d.FCalcConnectorIEC2003[k]->SetEnabled(false);
        }
        m.Phase->SetSwitchStatus(c.phase);
        if (c.liquidRoutine) {
            m.NoiseNormLiquid->SetSwitchStatus(c.standard);
            m.CheckLiquidNoiseConnectors();
        } else {
            m.NoiseNormGas->SetSwitchStatus(c.standard);
            m.CheckGasNoiseConnectors();
        }
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(EnabledNoise(d, k), 1 << c.expected)
                << "phase " << c.phase << ", standard " << c.standard << ", point " << k;
    }
    // The sound power bands of VDMA 24422:01.89 carry the total's symbol.
    m.Phase->SetSwitchStatus(phGas);
    m.NoiseNormGas->SetSwitchStatus(1);
    m.CheckGasNoiseConnectors();
    EXPECT_EQ(m.Lwi4000->GetShortCaption(), m.Lwi->GetShortCaption());
}

// CheckPhaseAndFlashing is called directly after each phase change. The test reads three kinds of
// result: the compressible switch, whether an item is utilized, and its detail level, where dlLow
// marks the velocity that counts for the phase and dlHigh the other one.
TEST_F(CVTest, ThePhaseDecidesTheVelocityLimitsAndMachNumbersShown)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();

    // A liquid is judged by its inlet velocity: Maxu1 is in use, MaxU2 is neither utilized nor
    // forced to show, and the Mach numbers drop out.
    m.Phase->SetSwitchStatus(phLiquid);
    m.CheckPhaseAndFlashing();
    EXPECT_EQ(m.Compressible->GetSwitchStatus(), 0);
    EXPECT_TRUE(m.Maxu1->GetUtilized());
    EXPECT_FALSE(m.MaxU2->GetUtilized());
    EXPECT_FALSE(m.MaxU2->GetShowAlways());
    EXPECT_EQ(m.u->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.uAp3->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.u2->GetDetailLevel(), dlHigh);
    for (TCalcItem* i : {m.MaDN, m.MaDNAp2, m.MaDNAp3}) {
        EXPECT_FALSE(i->GetUtilized());
        EXPECT_EQ(i->GetDetailLevel(), dlHigh);
    }

    // The same document goes on to gas, so the settings of the liquid have to be undone: the two
    // limits and the detail levels of u and u2 change places.
    m.Phase->SetSwitchStatus(phGas);
    m.CheckPhaseAndFlashing();
    EXPECT_EQ(m.Compressible->GetSwitchStatus(), 1);
    EXPECT_FALSE(m.Maxu1->GetUtilized());
    EXPECT_TRUE(m.MaxU2->GetUtilized());
    EXPECT_EQ(m.u->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.u2->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.u2Ap2->GetDetailLevel(), dlLow);
    for (TCalcItem* i : {m.MaDN, m.MaDNAp2, m.MaDNAp3}) {
        EXPECT_TRUE(i->GetUtilized());
        EXPECT_EQ(i->GetDetailLevel(), dlLow);
    }
    // Without flashing the gas-phase speed of sound takes part, the gas-phase density does not.
    EXPECT_TRUE(m.cf2Star->GetUtilized());
    EXPECT_TRUE(m.kappa2StarAp3->GetUtilized());
    EXPECT_FALSE(m.rho2Star->GetUtilized());
    EXPECT_FALSE(m.h2->GetUtilized());
    EXPECT_EQ(m.rho2->GetDetailLevel(), dlHigh);

    // A mixture needs both velocity limits and both velocities. Its Mach numbers are utilized as
    // with a gas, but stay at dlHigh as with a liquid.
    for (int phase : {phMixPhaseV, phMixPhaseG}) {
        m.Phase->SetSwitchStatus(phase);
        m.CheckPhaseAndFlashing();
        EXPECT_TRUE(m.Maxu1->GetUtilized());
        EXPECT_TRUE(m.MaxU2->GetUtilized());
        EXPECT_EQ(m.u->GetDetailLevel(), dlLow);
        EXPECT_EQ(m.u2->GetDetailLevel(), dlLow);
        EXPECT_TRUE(m.MaDN->GetUtilized());
        EXPECT_EQ(m.MaDN->GetDetailLevel(), dlHigh);
    }
}

// The flow states are set by hand, so the test depends on the choice of points and not on a
// calculated state.
TEST_F(CVTest, OnlyTheUsedPointsDecideWhetherTheValveFlashes)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.Phase->SetSwitchStatus(phLiquid);
    // Point 2 is switched off, so its flashing state must not count. The state of the free point
    // is set to flashing as well and must not raise the mark either.
    m.Use2ndOp->SetChecked(false);
    m.FlowStateAp2->SetSwitchStatus(fsFlashing);
    m.FlowStateApX->SetSwitchStatus(fsFlashing);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.Flashing->GetChecked());
    EXPECT_FALSE(m.h2->GetUtilized());

    // Nothing but the use of point 2 changes here, so that alone has to turn Flashing on and bring
    // in the gas-phase outlet items of all points.
    m.Use2ndOp->SetChecked(true);
    m.CheckPhaseAndFlashing();
    EXPECT_TRUE(m.Flashing->GetChecked());
    for (TCalcItem* i : TCalcItemList{m.EnterXorH, m.h2, m.dhv2Ap3, m.xFG, m.rho2StarAp2, m.cf2Star, m.kappa2StarAp3})
        EXPECT_TRUE(i->GetUtilized()) << i->GetName().toStdString();
    EXPECT_TRUE(m.rho2Star->GetCanBeOverruled());
    EXPECT_EQ(m.rho2->GetDetailLevel(), dlLow);
    // The outlet velocity limit depends on the flow state of point 1 and not on the overall mark,
    // which is on here because of point 2.
    EXPECT_TRUE(m.MaxU2->GetUtilized() == (m.FlowState->GetSwitchStatus() == fsFlashing));

    // A natural gas by GERG: no gas-phase outlet properties, the enthalpies stay.
    m.SubstanceType->SetSwitchStatus(stGERG);
    m.CheckPhaseAndFlashing();
    for (TCalcItem* i : {m.rho2Star, m.cf2StarAp2, m.kappa2StarAp3}) EXPECT_FALSE(i->GetUtilized());
    for (TCalcItem* i : TCalcItemList{m.h2, m.dhv2, m.xFG, m.EnterXorH}) EXPECT_TRUE(i->GetUtilized());
}

// Follows the four inlet vapour pressures into the four outlets. The second argument of
// OverruleValue tells whether the program or the user sets the value; GetSetByProgram reads it
// back.
TEST_F(CVTest, AnEnteredInletVapourPressureStandsForTheOutletsUntilItIsNoLongerEntered)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcParameter* const pv1[] = {m.Pv1, m.Pv1Ap2, m.Pv1Ap3, m.Pv1ApX};
    TCalcParameter* const pv2[] = {m.pv2, m.pv2Ap2, m.pv2Ap3, m.pv2ApX};
    // Four different values, 0.5, 1.5, 2.5 and 3.5, so that a value copied to the wrong point is
    // noticed.
    for (int k = 0; k < 4; ++k) pv1[k]->OverruleValue(0.5L + k, false);
    m.CheckPhaseAndFlashing();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pv2[k]->GetValue(), 0.5L + k);
        EXPECT_TRUE(pv2[k]->GetOverruled());
        EXPECT_FALSE(pv2[k]->GetSetByProgram());
    }
    // The test withdraws the entry of point 1 alone, yet all four outlets have to lose their
    // overrule.
    m.Pv1->SetOverruled(false);
    ASSERT_NE(m.Pv1->GetInputState(), isUser);
    m.CheckPhaseAndFlashing();
    for (TCalcParameter* p : pv2) EXPECT_FALSE(p->GetOverruled());

    // An overrule of the program's own is left alone.
    m.pv2->OverruleValue(3, true);
    m.Pv1->OverruleValue(1, false);
    m.CheckPhaseAndFlashing();
    EXPECT_EQ(m.pv2->GetValue(), 3);
    EXPECT_TRUE(m.pv2->GetSetByProgram());
}

// Asks the three query methods whether a quantity may be calculated; no calculation runs.
TEST_F(CVTest, TheOutletTemperatureAndVapourFractionsCanBeCalculatedUnlessGiven)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    ASSERT_EQ(m.t2->GetInputState(), isCalculated);
    m.t2Ap3->OverruleValue(20, false);
    ASSERT_EQ(m.t2Ap3->GetInputState(), isUser);
    // With one valid point the temperature given at point 3 does not matter. With three it does,
    // and a single given outlet temperature is enough for the answer no.
    m.NoOfValidOps->SetValuesParallel(1, isCalculated, 0, false);
    EXPECT_TRUE(m.t2CanBeCalculated());
    m.NoOfValidOps->SetValuesParallel(3, isCalculated, 0, false);
    EXPECT_FALSE(m.t2CanBeCalculated());

    m.EnterXorH->SetSwitchStatus(0);
    EXPECT_TRUE(m.xFGCanBeCalculated());
    EXPECT_TRUE(m.xFG2LCanBeCalculated());
    m.EnterXorH->SetSwitchStatus(1);
    EXPECT_FALSE(m.xFGCanBeCalculated());
    EXPECT_FALSE(m.xFG2LCanBeCalculated());
    m.EnterXorH->SetSwitchStatus(0);
    // Three points are still valid here, so the enthalpy entered at point 2 counts. It rules out
    // calculating xFG but leaves xFG2L possible, so the two queries cannot replace each other.
    Enter(m.h2Ap2, 300);
    EXPECT_FALSE(m.xFGCanBeCalculated());
    EXPECT_TRUE(m.xFG2LCanBeCalculated());
}

} // namespace

namespace {

// Without flashing the liquid keeps its density through the valve, so the entered 998 becomes the
// outlet value. It is marked as the program's and locked against an overrule by the user.
TEST_F(CVTest, AnEnteredLiquidDensityStandsForTheOutletsUnlessItFlashes)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.Phase->SetSwitchStatus(phLiquid);
    m.Rho1->OverruleValue(998, false);
    m.FlowState->SetSwitchStatus(1);
    m.ApproximateProperties();
    EXPECT_EQ(m.rho2->GetValue(), 998);
    EXPECT_TRUE(m.rho2->GetOverruled());
    EXPECT_TRUE(m.rho2->GetSetByProgram());
    EXPECT_FALSE(m.rho2->GetCanBeOverruled());

    // Once the state is flashing, the density carried over before has to be withdrawn; leaving it
    // would keep the inlet value for a changed outlet state.
    m.FlowState->SetSwitchStatus(fsFlashing);
    m.ApproximateProperties();
    EXPECT_FALSE(m.rho2->GetOverruled());
}

// Ideal gas: 10 kg/m3 at 10 bar and 20 degC, at 5 bar half of it, and the absolute temperatures' ratio.
TEST_F(CVTest, AnEnteredGasDensityIsScaledToTheOutletState)
{
    // Outlet temperature given, or NA for none, and the density expected from it.
    struct Case
    {
        Extended t2;
        Extended rho2Star;
    };
    // The pressure ratio gives 10 * 5 / 10 = 5. A missing outlet temperature counts as unchanged,
    // so it gives 5 too. At -20 degC the factor 293.15 / 253.15 raises it to about 5.79.
    const Case cases[] = {{20, 5}, {NA, 5}, {-20, 5 * 293.15L / 253.15L}};
    for (const Case& c : cases) {
        // A new document for each case, so that the outlet temperature overruled in one does not
        // reach the next.
        TSCM3ControlValves d;
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        m.Phase->SetSwitchStatus(phGas);
        m.GasMedium->SetSwitchStatus(2);
        m.Rho1->OverruleValue(10, false);
        Enter(m.P1, 10);
        Enter(m.T1, 20);
        Enter(m.p2, 5);
        if (IsAvail(c.t2)) m.t2->OverruleValue(c.t2, false);
        m.ApproximateProperties();
        EXPECT_NEAR(double(m.rho2Star->GetValue()), double(c.rho2Star), 1e-12) << double(c.t2);
        EXPECT_TRUE(m.rho2Star->GetSetByProgram());
    }
}

// Relative humidity is scaled by outlet over inlet pressure: 50 * 5 / 10 = 25 at point 1. Point 2
// has its own entry, which must not be replaced by that of point 1.
TEST_F(CVTest, TheOutletHumidityFollowsTheInletsWithThePressure)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.PhiRel->OverruleValue(50, false);
    Enter(m.P1, 10);
    Enter(m.p2, 5);
    Enter(m.P1Ap2, 8);
    Enter(m.p2Ap2, 2);
    m.PhiRelAp2->OverruleValue(30, false);
    m.ApproximateProperties();
    EXPECT_NEAR(double(m.PhiRel2->GetValue()), 25, 1e-12);
    // The user's own value at point 2 stays and is the one scaled: 30 * 2 / 8.
    EXPECT_EQ(m.PhiRelAp2->GetValue(), 30);
    EXPECT_NEAR(double(m.PhiRel2Ap2->GetValue()), 7.5, 1e-12);

    // An inlet pressure of zero leaves no ratio to scale with, so the outlet humidity becomes NA
    // and the earlier 25 must not stay. A missing pressure gives NA in the same way.
    Enter(m.P1, 0);
    m.ApproximateProperties();
    EXPECT_TRUE(IsNA(m.PhiRel2->GetValue()));
    EXPECT_TRUE(IsNA(TCustomMCM3ControlValves::ApproximatePhiRel(50, 5, NA)));
}

// Optimization decides whether points 2 and 3 share the properties entered at point 1. It is
// tested off first, because the copies made when it is on would hide a wrong copy.
TEST_F(CVTest, PointsTwoAndThreeTakePointOnesPropertiesOnlyOnOneCharacteristic)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.Phase->SetSwitchStatus(phLiquid);
    m.Eta1->OverruleValue(1e-3L, false);
    m.Rho1->OverruleValue(998, false);
    m.Optimization->SetChecked(false);
    // The state is remembered instead of being assumed, so the check holds whatever a new document
    // starts with.
    const tInputState before = m.Eta1Ap2->GetInputState();
    m.ApproximateProperties();
    EXPECT_EQ(m.Eta1Ap2->GetInputState(), before);
    EXPECT_FALSE(m.Rho1Ap3->GetSetByProgram());

    // The values are copied and marked as the program's, which tells them apart from entries by
    // the user.
    m.Optimization->SetChecked(true);
    m.ApproximateProperties();
    EXPECT_EQ(m.Eta1Ap2->GetValue(), 1e-3L);
    EXPECT_TRUE(m.Eta1Ap2->GetSetByProgram());
    EXPECT_EQ(m.Rho1Ap3->GetValue(), 998);
    // The free point keeps its own.
    EXPECT_FALSE(m.Eta1ApX->GetSetByProgram());
}

// With GasMedium at 1 the entered density is not scaled to the outlet, unlike in the test with
// GasMedium at 2. The outlet densities stay calculated and closed to an overrule.
TEST_F(CVTest, AGasGivenAtTheStandardStateKeepsItsOutletDensityCalculated)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.Phase->SetSwitchStatus(phGas);
    m.GasMedium->SetSwitchStatus(1);
    m.SubstanceType->SetSwitchStatus(stOthers);
    m.Rho1->OverruleValue(10, false);
    // Off, so that no property is carried over from point 1 to point 2 and the check of Rho1Ap2 is
    // not disturbed.
    m.Optimization->SetChecked(false);
    m.ApproximateProperties();
    EXPECT_FALSE(m.rho2Star->GetSetByProgram());
    EXPECT_FALSE(m.Rho1Ap2->GetSetByProgram());
    for (TCalcParameter* p : {static_cast<TCalcParameter*>(m.rho2), static_cast<TCalcParameter*>(m.rho2Ap2),
                              static_cast<TCalcParameter*>(m.rho2Ap3)}) {
        EXPECT_EQ(p->GetInputState(), isCalculated);
        EXPECT_FALSE(p->GetCanBeOverruled());
    }
}

} // namespace

namespace {

// Reads the trim and the construction from the letters of the designation and, together with phase
// and substance, the limits of temperature and pressure drop. The limits are written straight into
// the two items passed in.
TEST_F(CVTest, TheEditionMakersDesignationGivesTheValvesLimits)
{
    struct Case
    {
        const char* designation;
        int phase;
        int substanceType;
        // Kept as int because 255, expected when the letters name no known trim, is compared as a
        // number.
        int trimType;
        teTezConstruction construction;
        Extended tMax;
        Extended dpMax;
    };
    // Case does not matter and text after the letters is ignored. V or S followed by B gives the
    // segment ball with 120 degrees; RB, a lone S, an empty and an unknown designation give the
    // seat with 320. Steam, which is vapour of water, lowers the seat's drop from 35 to 20 and the
    // ball's to 0, while the ball takes 10 with gas and 6 with liquid.
    const Case cases[] = {
        {"VB 80", phGas, stOthers, tztVShape, tzcSegBall, 120, 10},
        {"sb", phGas, stOthers, tztSlotShape, tzcSegBall, 120, 10},
        {"RB", phGas, stOthers, tztRoundShape, tzcSegSeat, 320, 35},
        {"S", phLiquid, stOthers, tztSlotShape, tzcSegSeat, 320, 35},
        {"", phVapour, stWater, 255, tzcSegSeat, 320, 20},
        {"VB", phVapour, stWater, tztVShape, tzcSegBall, 120, 0},
        {"VB", phLiquid, stWater, tztVShape, tzcSegBall, 120, 6},
        {"XB", phGas, stOthers, 255, tzcSegSeat, 320, 35},
    };
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    for (const Case& c : cases) {
        teTezTrimType trim{};
        teTezConstruction construction{};
        teTezMedium medium{};
        m.TezAnalyzeSndDN(QString::fromLatin1(c.designation), c.phase, c.substanceType, trim, construction, medium,
                          m.ValvetMax, m.ValvedpMax);
        EXPECT_EQ(int(trim), c.trimType) << c.designation;
        EXPECT_EQ(construction, c.construction) << c.designation;
        EXPECT_EQ(m.ValvetMax->GetValue(), c.tMax) << c.designation;
        EXPECT_EQ(m.ValvedpMax->GetValue(), c.dpMax) << c.designation;
    }
}

// The limits are set by hand, so the check is tested apart from the reading of the designation.
TEST_F(CVTest, TheEditionMakersValvesAreCheckedAtTheUsedPoints)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);

    // Steam through a segment ball: no drop allowed, each point with one gets two messages.
    m.Phase->SetSwitchStatus(phVapour);
    m.SubstanceType->SetSwitchStatus(stWater);
    m.ValvetMax->SetValue(120);
    m.ValvedpMax->SetValue(0);
    Enter(m.P1, 10);
    Enter(m.p2, 5);
    // One degree above the limit of 120, and the drop of 10 - 5 = 5 exceeds the allowed 0, so both
    // checks of the segment ball respond.
    Enter(m.T1, 121);
    m.TezCheckTandDp(m.T1, m.P1, m.p2, m.dp, tzcSegBall);
    EXPECT_EQ(CountOf(messages, 999), 2);
    EXPECT_EQ(CountOf(messages, 997), 2);
    // Sorted, since the container's order is not what is tested. One message of each kind belongs
    // to the valve list; the other of each pair is elsewhere.
    std::vector<int> onList = MessagesOn(messages, m.OnlyFittingValves);
    std::sort(onList.begin(), onList.end());
    EXPECT_EQ(onList, (std::vector<int>{997, 999}));
    messages.RemoveAllMessages();

    // A seat valve takes 121 degC.
    m.ValvetMax->SetValue(320);
    // The same state now passes: 121 is below 320 and the drop of 5 below 20.
    m.ValvedpMax->SetValue(20);
    m.TezCheckTandDp(m.T1, m.P1, m.p2, m.dp, tzcSegSeat);
    EXPECT_EQ(messages.MessageCount(), 0);
    // Both limits are passed by one: 321 against 320, and 26 - 5 = 21 against 20. The seat has
    // message numbers of its own, 996 and 998.
    Enter(m.T1, 321);
    Enter(m.P1, 26);
    m.TezCheckTandDp(m.T1, m.P1, m.p2, m.dp, tzcSegSeat);
    EXPECT_EQ(MessagesOn(messages, m.T1), std::vector<int>{996});
    EXPECT_EQ(MessagesOn(messages, m.P1), std::vector<int>{998});
}

// The maker's name has to match as a whole, though not in case. A trailing blank or an addition
// makes it a different maker.
TEST_F(CVTest, OnlyTheEditionMakersValvesHaveLimits)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.SndDN->SetText(QStringLiteral("VB"));
    m.Phase->SetSwitchStatus(phGas);
    for (const char* maker : {"Pelmora", "PELMORA", "pelmora"}) {
        m.VManufacturer->SetText(QString::fromLatin1(maker));
        ASSERT_EQ(m.VManufacturer->GetText(), QString::fromLatin1(maker));
        // Cleared in every round, so that 120 can come from this call alone and not from the
        // spelling before.
        m.ValvetMax->SetValue(NA);
        m.CheckEditionLimits();
        EXPECT_EQ(m.ValvetMax->GetValue(), 120) << maker;
        EXPECT_EQ(m.PelmoraConstruction(), tzcSegBall);
    }
    for (const char* maker : {"Pelmora ", "Pelmora AG", ""}) {
        m.VManufacturer->SetText(QString::fromLatin1(maker));
        m.CheckEditionLimits();
        // The loop above left 120 in the item, so NA at the first name shows that limits are
        // removed and not just left unset.
        EXPECT_TRUE(IsNA(m.ValvetMax->GetValue())) << maker;
        EXPECT_TRUE(IsNA(m.ValvedpMax->GetValue())) << maker;
    }
}

// Point 2 has a drop of 5 where this valve allows none with steam. The state stays the same for
// both calls, and just the use of the point changes.
TEST_F(CVTest, PointTwoIsCheckedAgainstTheEditionLimitsOnlyWhenUsed)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);
    m.VManufacturer->SetText(QStringLiteral("Pelmora"));
    m.SndDN->SetText(QStringLiteral("VB"));
    m.Phase->SetSwitchStatus(phVapour);
    m.SubstanceType->SetSwitchStatus(stWater);
    Enter(m.P1Ap2, 10);
    Enter(m.p2Ap2, 5);
    m.Use2ndOp->SetChecked(false);
    m.CheckEditionLimits();
    EXPECT_TRUE(MessagesOn(messages, m.P1Ap2).empty());
    m.Use2ndOp->SetChecked(true);
    m.CheckEditionLimits();
    EXPECT_EQ(MessagesOn(messages, m.P1Ap2), std::vector<int>{999});
}

} // namespace

namespace {

// A restriction needs both a valve from the database and its mark for sound data. The allowed
// standards are bit sets, with bit n standing for entry n of the list.
TEST_F(CVTest, ADatabaseValveWithSoundDataRestrictsTheNoiseStandards)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);
    // The messages name the document's items that show the module's.
    auto valve = std::make_unique<tValveDescription>();
    // The reference is taken before the record is moved into the valve type, which owns it from
    // then on. It lets the test change the record later; the assertion below confirms that it is
    // still the same object.
    tValveDescription& v = *valve;
    m.ValveType->SetValveDescription(std::move(valve));
    m.NoiseNormLiquid->SetSwitchStatus(1);
    m.NoiseNormGas->SetSwitchStatus(3);
    // For liquids entry 0 alone is allowed while 1 is chosen, which is a conflict. For gases entry
    // 3 is both allowed and chosen, so nothing is reported there.
    v.SetValidLiqStandards(1u << 0);
    v.SetValidGasStandards(1u << 3);
    ASSERT_EQ(&m.ValveType->GetValveDescription(), static_cast<IValveDescriptionRecord*>(&v));
    ASSERT_TRUE(m.NoiseNormLiquid->GetUtilized());
    ASSERT_EQ(m.NoiseNormLiquid->GetSwitchStatus(), 1);

    // A valve typed by hand, or one without sound data, restricts nothing.
    m.ValveFromDatabase->SetChecked(false);
    // Each of the two calls meets one half of the condition: first sound data without the
    // database, then the database without sound data. Neither may give a message.
    v.SetForceVDMA89(true);
    m.CheckNoise();
    m.ValveFromDatabase->SetChecked(true);
    v.SetForceVDMA89(false);
    m.CheckNoise();
    EXPECT_EQ(messages.MessageCount(), 0);

    v.SetForceVDMA89(true);
    m.CheckNoise();
    // Messages are looked up at the root item, the document's item behind that of the module. The
    // conflict is reported at the standard and at the sound level.
    EXPECT_EQ(MessagesOn(messages, m.NoiseNormLiquid->GetRootCalcItem()), std::vector<int>{972});
    EXPECT_EQ(MessagesOn(messages, m.LpAa->GetRootCalcItem()), std::vector<int>{972});
    EXPECT_TRUE(MessagesOn(messages, m.NoiseNormGas->GetRootCalcItem()).empty());
    messages.RemoveAllMessages();

    // An empty set allows every standard; the gas standard is checked on its own.
    v.SetValidLiqStandards(0);
    // Entry 1 alone is allowed while 3 is chosen, so this time the gas standard conflicts. Two
    // messages in total show that the liquid side adds none.
    v.SetValidGasStandards(1u << 1);
    m.CheckNoise();
    EXPECT_TRUE(MessagesOn(messages, m.NoiseNormLiquid->GetRootCalcItem()).empty());
    EXPECT_EQ(MessagesOn(messages, m.NoiseNormGas->GetRootCalcItem()), std::vector<int>{972});
    EXPECT_EQ(CountOf(messages, 972), 2);
}

} // namespace

namespace {

// Covers the three ways of the answer: the pipe follows the valve, its inside diameter is given,
// or its nominal size is compared.
TEST_F(CVTest, APipeCountsAsOfTheValvesSizeWhenItFollowsTheValveOrHasItsNominalSize)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // With the pipe following the valve, the answer is yes even though an inside diameter is the
    // chosen way of entry. Unchecking it below turns the answer to no, since status 2 offers no
    // nominal size to compare.
    m.LineSize->SetChecked(true);
    m.EnterDi1->SetSwitchStatus(2);
    m.EnterDi->SetSwitchStatus(2);
    EXPECT_TRUE(m.DN1EqualDNV());
    EXPECT_TRUE(m.DN2EqualDNV());

    m.LineSize->SetChecked(false);
    EXPECT_FALSE(m.DN1EqualDNV());
    EXPECT_FALSE(m.DN2EqualDNV());
    m.EnterDi1->SetSwitchStatus(0);
    m.EnterDi->SetSwitchStatus(0);
    // The marks are cleared first, because a modified valve size would decide the answer before
    // the texts do.
    m.ListDN->SetModified(false);
    m.DNV->SetModified(false);
    // Both sides without a size yet count as the same size.
    ASSERT_EQ(m.DN1->GetText(), m.ListDN->GetText());
    ASSERT_EQ(m.DN->GetText(), m.ListDN->GetText());
    EXPECT_TRUE(m.DN1EqualDNV());
    EXPECT_TRUE(m.DN2EqualDNV());
    // A valve size changed since counts as another one.
    m.ListDN->SetModified(true);
    m.DNV->SetModified(true);
    EXPECT_FALSE(m.DN1EqualDNV());
    EXPECT_FALSE(m.DN2EqualDNV());
}

} // namespace
