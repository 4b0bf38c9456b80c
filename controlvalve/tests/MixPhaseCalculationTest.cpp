// The two-phase main module's calculation: merged flow states, the densities of the further points, the
// kind's rules and rights, the messages, the watchdog's bracket, and values travelling through the document.

#include "controlvalve/tests/MixPhaseTestDocument.h"

#include "calc/modules/WatchDog.h"
#include "calc/sources/CalcConnector.h"
#include "foundation/decl/BasicDecl.h"
#include "physics/CMControlValves.h"
#include "physics/CMMixedPhaseCorr.h"

#include <stdexcept>

namespace {

// A two-phase module on its own, reporting into a container of its own; it is set up inactive, so that no
// calculation runs before Run.
struct TLoneModule
{
    // The container is switched on and attached before the first calculation, so whatever Run
    // raises can be read from Messages. The gas kind is the starting point; a test that needs
    // another kind sets it before calling Run.
    TLoneModule()
    {
        Messages.SetActive(true);
        M.SetCalcMessages(&Messages);
        M.Phase->SetSwitchStatus(phMixPhaseG);
    }
    // The first call activates the module, so the inputs entered before it are all in place when
    // Calculate starts. On later calls the module is already active, and the explicit Calculate
    // means a test need not rely on a changed input starting one.
    void Run()
    {
        M.SetActive(true);
        M.Calculate();
    }
    // Declared before M and therefore destroyed after it, because M is given a pointer to this
    // container.
    TCalcMessageContainer Messages;
    TMCMCvMixPhase M;
};

} // namespace

// PerformFlowstate takes its target first, then the liquid's state, then the vapour's. The states
// of points 2 and 3 serve only as two spare switches here. Flashing liquid wins even over choked
// vapour; without flashing, choking wins; failing both, strong cavitation stands against partial
// cavitation.
TEST_F(MixPhaseTest, FlowStatesMergeWithFlashingFirstThenChoking)
{
    TMCMCvMixPhase m;
    const struct
    {
        int Liquid, Vapour, Merged;
    } cases[] = {{fsFlashing, fsChokedFlow, fsFlashing},
                 {fsStrongCavitation, fsChokedFlow, fsChokedFlow},
                 {fsStrongCavitation, fsPartialCavitation, fsStrongCavitation},
                 {fsNormal, fsNormal, fsNormal}};
    for (const auto& c : cases) {
        m.FlowStateAp2->SetSwitchStatus(c.Liquid);
        m.FlowStateAp3->SetSwitchStatus(c.Vapour);
        PerformFlowstate(*m.FlowState, *m.FlowStateAp2, *m.FlowStateAp3);
        EXPECT_EQ(m.FlowState->GetSwitchStatus(), c.Merged) << c.Liquid << '/' << c.Vapour;
    }
}

TEST_F(MixPhaseTest, ASinglePhaseKindCalculatesAndThenOffersOnlyTheTwoPhaseKinds)
{
    TLoneModule lone;
    TMCMCvMixPhase& m = lone.M;
    // All kinds are made visible first, so that a single-phase kind can be chosen and the hidden
    // entry found after Run is the calculation's doing.
    m.Phase->SetVisibleIndexes(TVisibleIndexes().set());
    m.Phase->SetSwitchStatus(phLiquid);
    m.PhaseV->SetSwitchStatus(phLiquid);
    lone.Run();
    // The single-phase path leaves the second phase alone; the two-phase path would make it a gas.
    EXPECT_EQ(m.PhaseV->GetSwitchStatus(), phLiquid);
    EXPECT_FALSE(m.Phase->IsVisible(phLiquid));
    EXPECT_TRUE(m.Phase->IsVisible(phMixPhaseV));
    EXPECT_TRUE(m.Phase->IsVisible(phMixPhaseG));
    // The same module now takes the two-phase path. PhaseV turning into gas proves that the marker
    // does react, so its staying liquid in the first run really meant the other path.
    m.Phase->SetSwitchStatus(phMixPhaseG);
    lone.Run();
    EXPECT_EQ(m.PhaseV->GetSwitchStatus(), phGas);
}

// rho2Lv 2.0 kg/m3 at 10 bar and 100 degC, point 2 at 5 bar and 50 degC: by the ideal-gas relation
// 2.0 * 5/10 * 373.15/323.15 = 1.154727 kg/m3.
TEST_F(MixPhaseTest, TheOutletVapourDensityOfPointTwoFollowsTheIdealGasRelation)
{
    TLoneModule lone;
    TMCMCvMixPhase& m = lone.M;
    // With optimization on, the further points may be filled by approximation from point 1.
    // rho2LvAp2 is deliberately not entered, so the program has to supply it.
    m.Optimization->SetChecked(true);
    Enter(m.rho2Lv, 2.0L);
    Enter(m.p2, 10);
    // The outlet temperature is a result of point 1's calculation.
    m.t2->SetValuesParallel(100, isCalculated, m.t2->GetCalcUnitNo(), false);
    Enter(m.p2Ap2, 5);
    Enter(m.t2Ap2, 50);
    lone.Run();
    // The tolerance covers the rounding of the expected figure and still tells wrong formulas
    // apart: without the temperature factor the result would be 1.0, with the factor inverted
    // 0.866, and with Celsius instead of Kelvin 2.0.
    EXPECT_NEAR(double(m.rho2LvAp2->GetValue()), 1.154727, 1e-5);
    EXPECT_TRUE(m.rho2LvAp2->GetSetByProgram());
    // p2 is the divisor of the pressure ratio. At zero the density must become unavailable instead
    // of keeping 1.154727 from the first run, and the item is flagged as overruled.
    Enter(m.p2, 0);
    lone.Run();
    EXPECT_TRUE(IsNA(m.rho2LvAp2->GetValue()));
    EXPECT_TRUE(m.rho2LvAp2->GetOverruled());
}

// The limit itself is allowed: 120 against 100 raises the message, 100 against 100 does not. It
// has to appear on both items, so that either one leads the user to the conflict.
TEST_F(MixPhaseTest, AFlowCoefficientAboveTheValvesRaisesMessage935OnBoth)
{
    const struct
    {
        Extended Kv, Kvs;
        int Count;
    } cases[] = {{120, 100, 1}, {100, 100, 0}, {80, 100, 0}};
    for (const auto& c : cases) {
        // A fresh module and container for each case, so that a message from one case cannot be
        // counted in the next.
        TLoneModule lone;
        TMCMCvMixPhase& m = lone.M;
        m.kv->SetValue(c.Kv);
        Enter(m.kvs, c.Kvs);
        lone.Run();
        SCOPED_TRACE(double(c.Kv));
        const std::vector<int> onKvs = MessagesOn(lone.Messages, m.kvs);
        // Counting instead of searching also catches the message being raised twice on the same
        // item.
        EXPECT_EQ(static_cast<int>(std::count(onKvs.begin(), onKvs.end(), 935)), c.Count);
        const std::vector<int> onKv = MessagesOn(lone.Messages, m.kv);
        EXPECT_EQ(static_cast<int>(std::count(onKv.begin(), onKv.end(), 935)), c.Count);
    }
}

TEST_F(MixPhaseTest, FluidChecksRaiseTheFirstMessageThatApplies)
{
    {
        TLoneModule lone;
        // Both phases break the rule here, yet the count must be 1: the check stops at the liquid
        // and reports on its fluid name. Status 5 is the entry GERG-2004 in the list of
        // SubstanceTypeV.
        lone.M.SubstanceType->SetSwitchStatus(5);
        lone.M.SubstanceTypeV->SetSwitchStatus(5);
        lone.Run();
        EXPECT_EQ(CountOf(lone.Messages, 979), 1);
        const std::vector<int> on = MessagesOn(lone.Messages, lone.M.FluidName);
        EXPECT_NE(std::find(on.begin(), on.end(), 979), on.end());
    }
    {
        TLoneModule lone;
        // Only the second phase has the type now, so the same message moves to the second fluid's
        // name.
        lone.M.SubstanceTypeV->SetSwitchStatus(5);
        lone.Run();
        const std::vector<int> on = MessagesOn(lone.Messages, lone.M.FluidNameV);
        EXPECT_NE(std::find(on.begin(), on.end(), 979), on.end());
    }
    // Message 978 is about both phases naming the same fluid. The comparison ignores case, so
    // Wasser and WASSER count as equal. The vapour kind is exempt, since there the vapour belongs
    // to the liquid itself, and two empty names are not taken for a duplicate.
    const struct
    {
        const char *Liquid, *Gas;
        int Kind, Count;
    } cases[] = {{"Wasser", "WASSER", phMixPhaseG, 1}, {"Wasser", "Luft", phMixPhaseG, 0},
                 {"Wasser", "wasser", phMixPhaseV, 0}, {"", "", phMixPhaseG, 0}};
    for (const auto& c : cases) {
        TLoneModule lone;
        lone.M.Phase->SetSwitchStatus(c.Kind);
        lone.M.FluidName->SetText(QString::fromLatin1(c.Liquid));
        lone.M.FluidNameV->SetText(QString::fromLatin1(c.Gas));
        // Makes sure the item took the text. Otherwise a case expecting no message could pass
        // merely because the name never arrived.
        ASSERT_EQ(lone.M.FluidNameV->GetText(), QString::fromLatin1(c.Gas));
        lone.Run();
        EXPECT_EQ(CountOf(lone.Messages, 978), c.Count) << c.Gas << ' ' << c.Kind;
    }
}

TEST_F(MixPhaseTest, TheVapourKindTiesTheVapourPressureToTheInletPressure)
{
    {
        // No inlet temperature and no calculated vapour pressure: the inlet pressure of 8 is taken
        // over as the vapour pressure, and the item is locked, since it now follows P1.
        TLoneModule lone;
        TMCMCvMixPhase& m = lone.M;
        m.Phase->SetSwitchStatus(phMixPhaseV);
        Enter(m.P1, 8);
        lone.Run();
        EXPECT_EQ(m.Pv1->GetValue(), 8);
        EXPECT_TRUE(m.Pv1->GetReadOnly());
    }
    {
        TLoneModule lone;
        TMCMCvMixPhase& m = lone.M;
        m.Phase->SetSwitchStatus(phMixPhaseV);
        Enter(m.P1, 8);
        Enter(m.T1, 150);
        // Entered as a calculated value, not as a user's input. It is about the saturation
        // pressure of water at 150 degC and lies below P1, so a takeover of the 8 would show at
        // once.
        m.Pv1->SetValuesParallel(4.76L, isCalculated, m.Pv1->GetCalcUnitNo(), false);
        lone.Run();
        // Exact comparison is right here because the value must be left untouched, not computed
        // again.
        EXPECT_EQ(m.Pv1->GetValue(), 4.76L);
        EXPECT_FALSE(m.Pv1->GetReadOnly());
    }
}

TEST_F(MixPhaseTest, AfterTheCalculationTheGasDataAreUsedOnlyWhereTheKindNeedsThem)
{
    const struct
    {
        // GasData is the expected use of the gas items listed first below, OutletVapour that of
        // the outlet vapour densities. Only substance type 0 together with the gas kind needs the
        // latter; type 2 does without them in both kinds.
        int Substance, Kind;
        bool GasData, OutletVapour;
    } cases[] = {{0, phMixPhaseV, false, false}, {0, phMixPhaseG, false, true}, {2, phMixPhaseV, false, false},
                 {2, phMixPhaseG, false, false}};
    for (const auto& c : cases) {
        TLoneModule lone;
        TMCMCvMixPhase& m = lone.M;
        m.SubstanceType->SetSwitchStatus(c.Substance);
        m.Phase->SetSwitchStatus(c.Kind);
        lone.Run();
        SCOPED_TRACE(std::to_string(c.Substance) + "/" + std::to_string(c.Kind));
        // The expectations hold for a calculation without flashing, so this premise is checked
        // before the items are.
        ASSERT_FALSE(m.Flashing->GetChecked());
        for (TCalcItem* i : TCalcItemList{m.RhoNRiM, m.RhoN, m.Ri, m.M, m.Z1, m.Z1Ap2})
            EXPECT_EQ(i->GetUtilized(), c.GasData) << i->GetName().toStdString();
        for (TCalcItem* i : TCalcItemList{m.rho2Lv, m.rho2LvAp3})
            EXPECT_EQ(i->GetUtilized(), c.OutletVapour) << i->GetName().toStdString();
    }
}

TEST_F(MixPhaseTest, ThePerPointPhaseDataAreEnabledWithTheirPointAndTheirBase)
{
    TMCMCvMixPhase m;
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(false);
    // Rho1V is the base of rho1VAp2. Point 2 is switched on, so the base alone can be the reason
    // why rho1VAp2 ends up disabled while its neighbours are enabled.
    m.Rho1V->SetEnabled(false);
    // Called directly on an otherwise untouched module, so the enabling is tested without a
    // calculation that could change it as well.
    m.PerformOpParameters();
    for (TCalcItem* i : TCalcItemList{m.rho1LAp2, m.kappa1VAp2, m.rho2LAp2, m.cf2LAp2})
        EXPECT_TRUE(i->GetEnabled()) << i->GetName().toStdString();
    EXPECT_FALSE(m.rho1VAp2->GetEnabled());
    for (TCalcItem* i : TCalcItemList{m.rho1LAp3, m.kappa1VAp3, m.rho1VAp3, m.rho2LAp3, m.cf2LAp3})
        EXPECT_FALSE(i->GetEnabled()) << i->GetName().toStdString();
}

// ---- in the document

TEST_F(MixPhaseTest, SwitchingTheKindSwitchesTheSecondPhasesItemsAndConnector)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    // A new document stands on the gas kind, so the vapour kind is chosen first; that way both
    // switches below are real changes and their handling runs.
    m.Phase->SetSwitchStatus(phMixPhaseV);
    // Both connectors lead into the same vapour part, so just one of them may be on at a time.
    // With both on, two sets of ties would write to the same items.
    EXPECT_TRUE(d->FCalcConnectorVapour->GetEnabled());
    EXPECT_FALSE(d->FCalcConnectorGas->GetEnabled());
    // In the vapour kind there is no second fluid, so the items describing one go out of use. The
    // loop further down checks that the gas kind brings them back.
    for (TCalcItem* i : TCalcItemList{m.FluidNameV, m.Pv1V, m.Tv1V, m.PcV, m.TcV})
        EXPECT_FALSE(i->GetUtilized()) << i->GetName().toStdString();
    EXPECT_TRUE(m.Z1Ap3->GetReadOnly());
    EXPECT_EQ(m.FluidName->RawCaption(), QStringLiteral("Medium"));
    m.Phase->SetSwitchStatus(phMixPhaseG);
    EXPECT_FALSE(d->FCalcConnectorVapour->GetEnabled());
    EXPECT_TRUE(d->FCalcConnectorGas->GetEnabled());
    for (TCalcItem* i : TCalcItemList{m.FluidNameV, m.Pv1V, m.Tv1V, m.PcV, m.TcV})
        EXPECT_TRUE(i->GetUtilized()) << i->GetName().toStdString();
    EXPECT_FALSE(m.Z1Ap3->GetReadOnly());
    EXPECT_EQ(m.FluidNameV->RawCaption(), QStringLiteral("Medium - nur Gase und Daempfe"));
}

// With the liquid connector off, choosing the vapour kind first adapts the network, which ends on the gas
// kind; the kind asked for must still stand, with its own wiring.
TEST_F(MixPhaseTest, TheVapourKindStandsAfterTheAdaptationItCaused)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    d->FCalcConnectorLiquid->SetEnabled(false);
    m.Phase->SetSwitchStatus(phMixPhaseV);
    // The liquid connector being on again is the sign that the adaptation really ran; without it
    // the checks below would prove nothing about its after-effects.
    EXPECT_TRUE(d->FCalcConnectorLiquid->GetEnabled());
    EXPECT_EQ(m.Phase->GetSwitchStatus(), phMixPhaseV);
    EXPECT_TRUE(d->FCalcConnectorVapour->GetEnabled());
    EXPECT_FALSE(d->FCalcConnectorGas->GetEnabled());
    EXPECT_FALSE(m.Pv1V->GetUtilized());
}

// The liquid's own vapour brings its molar mass to the document and on to the liquid part, whether the kind
// is chosen before the fluid or after it: water's 18.015 kg/kmol, to 0.001.
TEST_F(MixPhaseTest, TheLiquidsOwnVapourShowsItsMolarMassInEitherOrder)
{
    for (const bool kindFirst : {true, false}) {
        SCOPED_TRACE(kindFirst ? "kind chosen first" : "kind chosen last");
        auto d = NewMixDocument();
        TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
        // Just one of the two switch calls runs per pass, either before or after the example's
        // inputs. The document is new each time, so the second order cannot profit from values
        // left by the first.
        if (kindFirst) m.Phase->SetSwitchStatus(phMixPhaseV);
        EnterTwoPhaseExample(m);
        if (!kindFirst) m.Phase->SetSwitchStatus(phMixPhaseV);
        EXPECT_NEAR(m.M->GetCalcValue(), 18.015L, 0.001L);
        // Checked in the liquid part as well, because the value could reach the main module and
        // still not be passed on.
        EXPECT_NEAR(d->FSCMLiquid->GetMCMControlValves()->M->GetCalcValue(), 18.015L, 0.001L);
    }
}

TEST_F(MixPhaseTest, TheSecondPhasesFluidReachesOnlyTheVapourPartAndOnlyInTheGasKind)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    TCustomMCM3ControlValves& liquid = *d->FSCMLiquid->GetMCMControlValves();
    TCustomMCM3ControlValves& vapour = *d->FSCMVapour->GetMCMControlValves();
    // The document starts on the gas kind, where each part gets a fluid of its own: the liquid
    // part the first name, the vapour part the second.
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.FluidNameV->SetText(QStringLiteral("Luft"));
    EXPECT_EQ(vapour.FluidName->GetText(), QStringLiteral("Luft"));
    EXPECT_EQ(liquid.FluidName->GetText(), QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(phMixPhaseV);
    // In the vapour kind both parts work with the liquid's fluid. A second name entered now must
    // not get through, and the vapour part must show Wasser, not the Luft it held before.
    m.FluidNameV->SetText(QStringLiteral("Stickstoff"));
    EXPECT_NE(vapour.FluidName->GetText(), QStringLiteral("Stickstoff"));
    EXPECT_EQ(liquid.FluidName->GetText(), QStringLiteral("Wasser"));
    EXPECT_EQ(vapour.FluidName->GetText(), QStringLiteral("Wasser"));
}

// 1000 kg/h with a vapour mass fraction of 0.2 at the inlet: 800 kg/h of liquid, 200 kg/h of vapour.
TEST_F(MixPhaseTest, TheMassFlowSplitsThroughTheFirstPointsCorrectionOnly)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    // The fraction is entered in percent: 20 means 0.2, so 1000 * 0.2 = 200 goes to the vapour and
    // the remaining 800 to the liquid.
    Enter(m.xFG1, 20);
    Enter(m.Qm, 1000);
    EXPECT_EQ(d->fCMMixedPhaseCorr[1]->qm->GetValue(), m.Qm->GetValue());
    // No flow was entered for the further points. A value here would mean that point 1's flow had
    // leaked into their corrections.
    for (int k = 2; k <= 4; ++k) EXPECT_TRUE(IsNA(d->fCMMixedPhaseCorr[k]->qm->GetValue())) << k;
    EXPECT_NEAR(double(m.QmL->GetValue()), 800, 1e-9);
    EXPECT_NEAR(double(m.QmV->GetValue()), 200, 1e-9);
    // The parts receive the split flows by plain transfer, hence the exact comparison; only the
    // split itself is computed and needs a tolerance.
    EXPECT_EQ(d->FSCMLiquid->GetMCMControlValves()->Qm->GetValue(), m.QmL->GetValue());
    EXPECT_EQ(d->FSCMVapour->GetMCMControlValves()->Qm->GetValue(), m.QmV->GetValue());
}

TEST_F(MixPhaseTest, TheCharacteristicIsLinkedIntoTheLiquidPartAndCopiedIntoTheVapourPart)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    TCustomMCM3ControlValves& liquid = *d->FSCMLiquid->GetMCMControlValves();
    TCustomMCM3ControlValves& vapour = *d->FSCMVapour->GetMCMControlValves();
    m.CharacteristicType->SetSwitchStatus(1);
    EXPECT_EQ(liquid.CharacteristicType->GetSwitchStatus(), 1);
    EXPECT_EQ(vapour.CharacteristicType->GetSwitchStatus(), 1);
    // The liquid's tie works both ways, so a change made in the part comes back to the main
    // module.
    liquid.CharacteristicType->SetSwitchStatus(2);
    EXPECT_EQ(m.CharacteristicType->GetSwitchStatus(), 2);
    // The vapour's tie works one way only. If the 0 came back, it would overwrite the main
    // module's 2 and, through the link, the liquid part's as well.
    vapour.CharacteristicType->SetSwitchStatus(0);
    EXPECT_EQ(m.CharacteristicType->GetSwitchStatus(), 2);
}

TEST_F(MixPhaseTest, APrecisionLoweredDuringACalculationThatRaisesComesBack)
{
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    // The precision is a global setting, so one left lowered would affect every later calculation
    // in the process.
    const Byte before = cDigits();
    std::int64_t now = 0;
    // A clock of the test's own lets time jump without waiting. The lambda refers to the local
    // variable now, so it must be taken out again before the test ends.
    WatchDog().SetClock([&now] { return now; });
    m.BeforeCalculate = [](TObject*) { throw std::runtime_error("calculation failed"); };
    bool raised = false;
    try {
        // The guard lives inside the try block, so it is destroyed before the handler's body runs.
        // The checks after the block therefore see the state it left behind.
        TCalcUpdateGuard bracket(d.get());
        now += 1000000;
        ASSERT_TRUE(WatchDog().Check());
        // Proves that the precision really was lowered. If it had never changed, the comparison
        // with the old value at the end would pass without showing anything.
        ASSERT_LT(cDigits(), before);
        Enter(m.T1, 120);
    } catch (const std::exception&) {
        raised = true;
    }
    // The throwing hook and the clock are removed before the results are checked, so neither
    // outlives this test whatever the expectations say.
    m.BeforeCalculate = nullptr;
    WatchDog().SetClock(nullptr);
    EXPECT_TRUE(raised);
    EXPECT_EQ(cDigits(), before);
    EXPECT_FALSE(WatchDog().GetEnabled());
}

namespace {

// Water with a share of air at one point, through the DN 150 globe valve of the IEC 60534-2-1 liquid example.
struct TMixCase
{
    // The defaults are the example used by the tests below. XFG1 is in percent: 1 % of 100000 kg/h
    // gives 1000 kg/h of air and 99000 kg/h of water.
    Extended T1 = 20, P1 = 6, P2 = 4, Qm = 100000, XFG1 = 1, Kvs = 400;
};

// A template because the two-phase module and the single-phase one offer these items under the
// same names. Both sides of the comparison thus get an identical valve and state from one place.
template <class M>
void EnterValveAndState(M& m, const TMixCase& c)
{
    Enter(m.T1, c.T1);
    Enter(m.P1, c.P1);
    Enter(m.p2, c.P2);
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, 150);
    Enter(m.kvs, c.Kvs);
    // Status 2 means that the bore is entered. With status 0 it would be looked up from the
    // nominal size, and the 150 below would not stand. The same goes for EnterDi1 and DiP1.
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 150);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 150);
}

// A single-phase document as one phase of a two-phase calculation, sized for the flow given.
Extended SinglePhaseKv(const TMixCase& c, const char* fluid, int phase, int gasMedium, Extended qm,
                       const TCustomMCM3ControlValves& part)
{
    // An independent document that repeats the work of one part, so a wrong tie in the two-phase
    // document shows as a difference in kv.
    TSCM3ControlValves s;
    // The two parts of a two-phase document carry the same mark. It is set before activation, so
    // that no calculation runs without it.
    s.SetIsPhaseMCM(true);
    s.SetActive(true);
    TCustomMCM3ControlValves& m = *s.GetMCMControlValves();
    m.FluidName->SetText(QString::fromLatin1(fluid));
    m.Phase->SetSwitchStatus(phase);
    // A negative medium means that the phase has no gas medium to choose; the liquid call passes
    // -1 and also skips the isentropic exponent below.
    if (gasMedium >= 0) m.GasMedium->SetSwitchStatus(gasMedium);
    EnterValveAndState(m, c);
    if (gasMedium >= 0) m.Kappa1->OverruleValue(1.4L, false);
    // The valve factors at the travel of the two-phase point, which the part takes from the main module.
    for (auto factor : {&TCustomMCM3ControlValves::fl2, &TCustomMCM3ControlValves::xt, &TCustomMCM3ControlValves::fd,
                        &TCustomMCM3ControlValves::Kc})
        if (IsAvail((part.*factor)->GetValue())) (m.*factor)->OverruleValue((part.*factor)->GetValue(), false);
    // The fraction is read from the part and not from the case, so the comparison runs with
    // whatever the part itself calculated with.
    Enter(m.xFG1, part.xFG1->GetValue());
    Enter(m.Qm, qm);
    // Status 0 makes kv the result, sized from the flow just entered. It is returned as a number,
    // since the document ends with this function.
    m.WhatToCalculate->SetSwitchStatus(0);
    return m.kv->GetValue();
}

// Water with air as the second fluid, the fixture gas with the isentropic exponent of a diatomic ideal gas.
void EnterWaterAndAir(TMCMCvMixPhase& m, const TMixCase& c)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.FluidNameV->SetText(QStringLiteral("Luft"));
    EnterValveAndState(m, c);
    m.Kappa1V->OverruleValue(1.4L, false);
    // The flow comes last, when fluids, valve and vapour fraction are known, so its entry finds
    // everything needed to split it and to size both phases.
    Enter(m.xFG1, c.XFG1);
    Enter(m.Qm, c.Qm);
}

} // namespace

TEST_F(MixPhaseTest, EachPhaseSizesAsASinglePhaseDocumentAndTheCorrectionGivesTheWhole)
{
    const TMixCase c;
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    m.Phase->SetSwitchStatus(phMixPhaseG);
    EnterWaterAndAir(m, c);
    ASSERT_TRUE(IsAvail(m.QmL->GetValue()));
    // The tolerance is relative: 1e-9 of 100000 kg/h is 0.0001 kg/h.
    EXPECT_NEAR(double(m.QmL->GetValue() + m.QmV->GetValue()), double(c.Qm), 1e-9 * double(c.Qm));
    const Extended kvL = m.KvL->GetValue();
    const Extended kvV = m.KvV->GetValue();
    ASSERT_TRUE(IsAvail(kvL));
    ASSERT_TRUE(IsAvail(kvV));
    TCustomMCM3ControlValves& vapour = *d->FSCMVapour->GetMCMControlValves();
    const Extended liquidKv =
        SinglePhaseKv(c, "Wasser", phLiquid, -1, m.QmL->GetValue(), *d->FSCMLiquid->GetMCMControlValves());
    // Phase and medium are read from the vapour part, so the comparison document treats the gas in
    // the same way. The flow passed is the phase's share, not the total.
    const Extended gasKv = SinglePhaseKv(c, "Luft", vapour.Phase->GetSwitchStatus(), vapour.GasMedium->GetSwitchStatus(),
                                         m.QmV->GetValue(), vapour);
    EXPECT_NEAR(double(kvL), double(liquidKv), 1e-9 * double(liquidKv));
    EXPECT_NEAR(double(kvV), double(gasKv), 1e-9 * double(gasKv));
    // The mixture's results are the correction module's.
    const TCMMixedPhaseCorr& corr = *d->fCMMixedPhaseCorr[1];
    // Checked first, since two unavailable values could otherwise be compared and say nothing
    // about the transfer.
    ASSERT_TRUE(IsAvail(corr.kv->GetValue()));
    EXPECT_EQ(m.kv->GetValue(), corr.kv->GetValue());
    EXPECT_EQ(m.h->GetValue(), corr.h->GetValue());
    EXPECT_EQ(m.LpAa->GetValue(), corr.LpAa->GetValue());
    // Liquid and vapour share the valve, so the whole needs a larger coefficient than the liquid
    // alone. This also fails if the liquid's value were passed through uncorrected.
    EXPECT_GT(m.kv->GetValue(), kvL);
}

TEST_F(MixPhaseTest, ASavedTwoPhaseDocumentReopensAndRecalculatesAlike)
{
    const TMixCase c;
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    EnterWaterAndAir(m, c);
    // An item of the second phase and, below, a changed unit are added to the example, so that the
    // file has to keep values and units beyond the usual inputs.
    Enter(m.XPulpV, 3);
    m.QmVAp2->SetCalcUnitNo(1);
    ASSERT_TRUE(IsAvail(m.KvV->GetValue()));

    // The folder removes itself and its contents at the end of the test.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("mix.MVM"));
    ASSERT_TRUE(d->SaveToFile(file, true));
    auto read = NewMixDocument();
    ASSERT_TRUE(read->ReadFromFile(file, true));
    const TCalcItemList& items = d->CalcItemsInDeclarationOrder();
    // The loop pairs the items by position, so both documents must list equally many, or the index
    // would run past the shorter list.
    ASSERT_EQ(items.size(), read->CalcItemsInDeclarationOrder().size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->GetName().toStdString());
        EXPECT_EQ(items[i]->GetText(), read->CalcItemsInDeclarationOrder()[i]->GetText());
    }
    TMCMCvMixPhase& r = *read->GetMCMCvMixPhase();
    EXPECT_EQ(r.XPulpV->GetValue(), 3);
    EXPECT_EQ(r.Kappa1V->GetValue(), 1.4L);
    EXPECT_EQ(r.QmVAp2->GetCalcUnitNo(), 1);
    EXPECT_EQ(r.KvV->GetValue(), m.KvV->GetValue());
    EXPECT_EQ(r.kv->GetValue(), m.kv->GetValue());
    // Recalculated from the inputs read, not merely read back.
    Enter(r.Qm, 2 * c.Qm);
    // The fraction is unchanged, so doubling the total doubles the liquid's share. For KvL only
    // growth is asked, as its corrections need not scale with the flow.
    EXPECT_NEAR(double(r.QmL->GetValue()), double(2 * m.QmL->GetValue()), 1e-9 * double(m.QmL->GetValue()));
    EXPECT_GT(r.KvL->GetValue(), m.KvL->GetValue());
}

TEST_F(MixPhaseTest, BothPhasesTakeTheDocumentsBoresLookedUpOrEntered)
{
    const TMixCase c;
    auto d = NewMixDocument();
    TMCMCvMixPhase& m = *d->GetMCMCvMixPhase();
    EnterWaterAndAir(m, c);
    TCustomMCM3ControlValves* parts[] = {d->FSCMLiquid->GetMCMControlValves(), d->FSCMVapour->GetMCMControlValves()};
    // Entered bores, where DN 150 / PN 40 would give another one.
    for (TCustomMCM3ControlValves* part : parts) {
        EXPECT_EQ(part->DiP->GetValue(), 150);
        EXPECT_EQ(part->DiP1->GetValue(), 150);
    }
    // Looked up: 168.3 mm outside, 4.5 mm wall, so 159.3 mm bore (tolerance 1e-9 mm).
    m.EnterDi->SetSwitchStatus(0);
    // Each bore has its own switch. Only the main module is touched; the parts have to follow by
    // their ties, in both the bore and the pipe dimensions behind it.
    m.EnterDi1->SetSwitchStatus(0);
    for (TCustomMCM3ControlValves* part : parts) {
        EXPECT_NEAR(double(part->DiP->GetValue()), 159.3, 1e-9);
        EXPECT_NEAR(double(part->DiP1->GetValue()), 159.3, 1e-9);
        EXPECT_NEAR(double(part->DaP->GetValue()), 168.3, 1e-9);
        EXPECT_NEAR(double(part->tp->GetValue()), 4.5, 1e-9);
    }
}

// The valve of DN 150 proposes the pipe DN 150 of the class DIN, 168.3 x 4.5 mm (EN 10220), which the liquid and
// the vapour part calculate their noise with; neither falls back on a thin-walled pipe of its own.
TEST_F(MixPhaseTest, BothPartsCalculateWithThePipeTheDocumentProposes)
{
    std::unique_ptr<TSCMCVMixPhase> doc = NewMixDocument();
    TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
    EnterTwoPhaseExample(m);
    // The example leaves the pipe to the look-up. This and the nominal size are the premise for
    // the dimensions expected below, where the two parts must agree on both pipes.
    EXPECT_EQ(m.EnterDi->GetSwitchStatus(), 0);
    EXPECT_EQ(m.DN->GetText(), QStringLiteral("DN 150"));
    for (TSCM3ControlValves* part : {doc->FSCMLiquid, doc->FSCMVapour}) {
        SCOPED_TRACE(part->Name().toStdString());
        const TCustomMCM3ControlValves& p = *part->GetMCMControlValves();
        EXPECT_NEAR(double(p.DaP->GetValue()), 168.3, 1e-9);
        EXPECT_NEAR(double(p.tp->GetValue()), 4.5, 1e-9);
        EXPECT_NEAR(double(p.DaP1->GetValue()), 168.3, 1e-9);
        EXPECT_NEAR(double(p.tP1->GetValue()), 4.5, 1e-9);
    }
}
