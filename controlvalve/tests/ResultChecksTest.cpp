// The result checks of the control-valve main module, each called on its own with the items set by hand:
// velocities, valve curves of database valves, the validation messages, whether the points can lie on one
// characteristic, the input states after clearing and the shared visibility of the three point forms.
// Messages come from the shipped catalogue, valves from the shipped valve database.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/modules/MessageCatalogue.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/ResultChecksTestEnv.h"

#include <functional>

namespace {

// Liquid velocities of one point. Limits by hand: Maxu1 5, MaxU2 10, damage limits 8 (inlet) and 10 (outlet),
// so 0.7 x and 0.5 x the outlet one are 7 and 5 m/s.
TEST_F(CVTest, LiquidVelocitiesAreJudgedAgainstDamageAndPermittedLimits)
{
    // Every item named in the rows below belongs to this one module, so it has to exist before the
    // table is built, and it is reused for all rows. What a row does not set stays as the row
    // before left it.
    TRecordingMCM m;
    TCalcParameter* const I = m.DNV1;
    TCalcParameter* const O = m.DNV;
    struct Case
    {
        const char* what;
        bool damage;
        int phase, flowState;
        Extended u, u2, maxU1;
        // Message number and the item it sits on, in the order raised. The comparison covers the
        // whole sequence, so a message too many, one too few or a changed order fails the row.
        TShown expected;
    };
    // The limits are strict: a value exactly on one gets the milder result. With damage set, 8 is
    // not above the damage limit of 8, so the row falls to 1808 because 8 is above 5. On the
    // outlet side 8 is above 7 and gives 981, 7 gives 982, and 5 gives 974. These steps need a
    // two-phase state or flow state 5: plain liquid at 9 still gets 974.
    const Case cases[] = {
        {"u at Maxu1", false, phLiquid, 0, 5, NA, 5, {{974, m.u}}},
        {"u above Maxu1", false, phLiquid, 0, 5.1L, NA, 5, {{1808, m.u}, {1808, I}}},
        {"u at the damage limit falls through", true, phLiquid, 0, 8, NA, 5, {{1808, m.u}, {1808, I}}},
        {"damage at the inlet, outlet still checked",
         true,
         phLiquid,
         0,
         9,
         4,
         5,
         {{929, m.u}, {929, I}, {974, m.u2}}},
        {"no Maxu1: nothing at the inlet", false, phLiquid, 0, 100, NA, NA, {}},
        {"no Maxu1 but damage", true, phLiquid, 0, 9, NA, NA, {{929, m.u}, {929, I}}},
        {"u2 above MaxU2 while flashing", false, phLiquid, 5, NA, 11, 5, {{1808, m.u2}, {1808, O}}},
        {"flashing at 0.6 x the limit", false, phLiquid, 5, NA, 6, 5, {{982, m.u2}}},
        {"flashing at 0.4 x the limit", false, phLiquid, 5, NA, 4, 5, {{974, m.u2}}},
        {"liquid, neither two-phase nor flashing", false, phLiquid, 0, NA, 9, 5, {{974, m.u2}}},
        {"two-phase above 0.7 x", false, phMixPhaseV, 0, NA, 8, 5, {{981, m.u2}}},
        {"two-phase at 0.7 x exactly", false, phMixPhaseG, 0, NA, 7, 5, {{982, m.u2}}},
        {"two-phase at 0.5 x exactly", false, phMixPhaseG, 0, NA, 5, 5, {{974, m.u2}}},
        {"damage at the outlet", true, phMixPhaseV, 5, NA, 10.5L, 5, {{929, m.u2}, {929, O}}},
    };
    for (const Case& c : cases) {
        // Recorded only grows, so it is emptied for each row; otherwise the messages of earlier
        // rows would be compared again.
        m.Recorded.clear();
        m.u->SetValue(c.u);
        m.u2->SetValue(c.u2);
        m.Maxu1->SetValue(c.maxU1);
        // Both outlet limits are 10, so above it the damage flag alone decides the number: 11
        // without damage gives 1808, 10.5 with damage gives 929.
        m.MaxU2->SetValue(10);
        m.MaxUMD1->SetValue(8);
        m.MaxUMD2->SetValue(10);
        m.CheckVelocitiesLiq(c.damage, c.phase, c.flowState, m.u, m.u2, m.Maxu1, m.MaxU2, m.MaxUMD1,
                             m.MaxUMD2, I, O);
        EXPECT_EQ(m.Shown(), c.expected) << c.what;
    }

    // The messages name the velocity, its limit and the valve size of the side; 974 names the size too.
    m.Recorded.clear();
    // One call now has to raise both kinds. The inlet value 9 is above its damage limit, still 8
    // from the loop, and gives two 929. Raising the outlet damage limit to 20 keeps 11 below it
    // but above MaxU2, still 10, and gives two 1808 even though the damage flag is set.
    m.u->SetValue(9);
    m.u2->SetValue(11);
    m.MaxUMD2->SetValue(20);
    m.CheckVelocitiesLiq(true, phLiquid, 0, m.u, m.u2, m.Maxu1, m.MaxU2, m.MaxUMD1, m.MaxUMD2, I, O);
    ASSERT_EQ(m.Recorded.size(), 4u);
    // The first item is the one the message sits on, the remaining ones are those it names. Both
    // messages of a pair therefore differ in the first item only.
    EXPECT_EQ(m.Recorded[0].Items, (TCalcItemList{m.u, m.u, m.MaxUMD1, I}));
    EXPECT_EQ(m.Recorded[1].Items, (TCalcItemList{I, m.u, m.MaxUMD1, I}));
    EXPECT_EQ(m.Recorded[2].Items, (TCalcItemList{m.u2, m.u2, m.MaxU2, O}));
    EXPECT_EQ(m.Recorded[3].Items, (TCalcItemList{O, m.u2, m.MaxU2, O}));
}

// Unlike the liquid check, the damage flag alone is enough here: 930 comes even when neither value
// is available. The order of precedence is damage, then u2 against MaxU2, then the Mach steps, and
// the first that applies ends the check.
TEST_F(CVTest, GasVelocitiesAreJudgedByTheMachNumber)
{
    TRecordingMCM m;
    TCalcParameter* const O = m.DNV;
    struct Case
    {
        const char* what;
        bool damage;
        Extended mach, u2;
        TShown expected;
    };
    // The Mach steps are strict too. 0.71 is above 0.7 and gives 981, 0.7 itself gives 982, and
    // 0.3 gives nothing. With u2 at 10.5 against a limit of 10, Mach 0.9 is not reported on its
    // own because 1808 has already been raised.
    const Case cases[] = {
        {"damage without values", true, NA, NA, {{930, m.MaDN}, {930, O}}},
        {"damage wins over everything", true, 0.9L, 50, {{930, m.MaDN}, {930, O}}},
        {"u2 above MaxU2", false, 0.9L, 10.5L, {{1808, m.u2}, {1808, O}}},
        {"Mach 0.71", false, 0.71L, 5, {{981, m.MaDN}}},
        {"Mach 0.7", false, 0.7L, 5, {{982, m.MaDN}}},
        {"Mach 0.31", false, 0.31L, NA, {{982, m.MaDN}}},
        {"Mach 0.3", false, 0.3L, 5, {}},
        {"u2 within MaxU2 gives no 974", false, 0.1L, 9, {}},
    };
    for (const Case& c : cases) {
        m.Recorded.clear();
        m.MaDN->SetValue(c.mach);
        m.u2->SetValue(c.u2);
        m.MaxU2->SetValue(10);
        m.CheckVelocitiesGas(c.damage, m.MaDN, m.u2, m.MaxU2, O);
        EXPECT_EQ(m.Shown(), c.expected) << c.what;
    }
    m.Recorded.clear();
    // The values are those of the last row, Mach 0.1 and u2 9, which raise nothing by themselves.
    // The flag brings both messages.
    m.CheckVelocitiesGas(true, m.MaDN, m.u2, m.MaxU2, O);
    EXPECT_EQ(m.Recorded[0].Items, (TCalcItemList{m.MaDN, m.MaDN, O}));
    EXPECT_EQ(m.Recorded[1].Items, (TCalcItemList{O, m.MaDN, O}));
}

} // namespace

namespace {

// The main module with nothing that the message checks report: no characteristic results, no phases, no
// noise values, no valid point.
void Quiet(TRecordingMCM& m)
{
    // Tests call this first and then set the values they are about, since it overwrites many of
    // the same items. It leaves others alone, among them Phase, LineSize, DiP and the velocities,
    // which therefore carry over from row to row.
    m.vDyn->SetValue(NA);
    m.RecommendChar->SetChecked(false);
    m.RecommendedCharacteristic->SetText(QString());
    m.h->SetValue(NA);
    m.hAp2->SetValue(NA);
    m.hAp3->SetValue(NA);
    // Without this value the outlet temperatures are not compared with anything, so they need no
    // reset of their own.
    m.Tt->SetValue(NA);
    m.UseResistors->SetChecked(false);
    m.ValveFromDatabase->SetChecked(false);
    // With points 2 and 3 switched off, neither their outlet temperatures nor their calculated
    // phases are looked at, whatever an earlier row left in them.
    m.Use2ndOp->SetChecked(false);
    m.Use3rdOp->SetChecked(false);
    m.dLaCo->SetValue(NA);
    m.DLaLN->SetValue(NA);
    // A count of 0 keeps the velocity checks from running for any point, so leftover velocities
    // and limits raise nothing.
    m.NoOfValidOps->SetValue(0);
    m.Recorded.clear();
}

// LineSize decides whether the pipe items are in use. The test looks at that state and not at
// messages, because the switching itself must stay silent.
TEST_F(CVTest, ThePipesFollowTheValveOrTakePart)
{
    TRecordingMCM m;
    Quiet(m);
    // Besides the entries for both pipes, the list holds results that go out of use with them,
    // such as KvRed and the fp and flp2 items of all three points.
    const TCalcItemList pipe = {m.DN,    m.PN,  m.DaP,   m.uDiP1, m.uDiP2, m.tp,      m.DiP,
                                m.DN1,   m.PN1, m.DaP1,  m.tP1,   m.DiP1,  m.EnterDi, m.EnterDi1,
                                m.KvRed, m.fp,  m.fpAp2, m.fpAp3, m.flp2,  m.flp2Ap2, m.flp2Ap3};
    // Checked first and unchecked afterwards: the second call has to bring back every item the
    // first one took out of use. A check that only switched items off would pass the first loop
    // and fail the second.
    m.LineSize->SetChecked(true);
    m.CheckMessages(m.DNV, m.DNV1);
    for (TCalcItem* i : pipe) EXPECT_FALSE(i->GetUtilized()) << i->GetName().toStdString();
    m.LineSize->SetChecked(false);
    m.CheckMessages(m.DNV, m.DNV1);
    for (TCalcItem* i : pipe) EXPECT_TRUE(i->GetUtilized()) << i->GetName().toStdString();
    EXPECT_TRUE(m.Recorded.empty());
}

// Quiet has switched points 2 and 3 off, yet 928 is expected for point 3. The travel check of
// these points goes by whether the travel item is in use, not by Use2ndOp and Use3rdOp.
TEST_F(CVTest, ATravelOfZeroAndTheCharacteristicResultsAreReported)
{
    TRecordingMCM m;
    Quiet(m);
    m.vDyn->SetValue(0.4L);
    m.RecommendedCharacteristic->SetSwitchStatus(1);
    m.h->SetValue(0);
    // All three travels are 0 and differ only in being in use. Point 1 is reported although h is
    // out of use, point 2 is left out for that reason, and point 3 is reported.
    m.h->SetUtilized(false);
    m.hAp2->SetValue(0);
    m.hAp2->SetUtilized(false);
    m.hAp3->SetValue(0);
    m.hAp3->SetUtilized(true);
    m.CheckMessages(m.DNV, m.DNV1);
    // The point-1 check does not ask whether h is in use (the framework then shows it at kv only).
    EXPECT_EQ(m.Shown(), (TShown{{925, m.vDyn},
                                 {925, m.RecommendedCharacteristic},
                                 {926, m.kv},
                                 {926, m.h},
                                 {928, m.kvAp3},
                                 {928, m.hAp3}}));
    EXPECT_EQ(m.Recorded[3].Items, (TCalcItemList{m.h, m.kv}));

    // The part module of a two-phase calculation leaves them to its owner.
    m.Recorded.clear();
    // Nothing else is changed, so the six conditions from above still hold and only this flag
    // keeps the list empty.
    m.SetIsPhaseMCM(true);
    m.CheckMessages(m.DNV, m.DNV1);
    EXPECT_TRUE(m.Recorded.empty());

    // A travel that is not available is no travel of zero.
    m.SetIsPhaseMCM(false);
    Quiet(m);
    // Quiet has set h to NA. Putting it in use rules out the other reason for silence, so an empty
    // list shows that NA is kept apart from 0.
    m.h->SetUtilized(true);
    m.CheckMessages(m.DNV, m.DNV1);
    EXPECT_TRUE(m.Recorded.empty());
}

// Each point has its own pair of messages, one on the outlet temperature and one on its xFG item.
// Point 1 is checked in any case, points 2 and 3 only while they are switched on.
TEST_F(CVTest, AnOutletTemperatureAtTheMeltingPointIsReported)
{
    TRecordingMCM m;
    struct Case
    {
        const char* what;
        Extended tt, t2, t2Ap2, t2Ap3;
        bool use2, use3;
        TShown expected;
    };
    // The bound belongs to the reported side: 0 against 0 is reported, 0.01 against 0 is not. In
    // the row with 10, point 1 at 20 is clear of it, 9 lies below and 10 lies on it, which gives
    // two messages for each of points 2 and 3. With both points switched off the same numbers give
    // nothing.
    const Case cases[] = {
        {"t2 equal to Tt", 0, 0, 5, 5, true, true, {{130, m.t2}, {130, m.xFG}}},
        {"t2 above Tt", 0, 0.01L, 5, 5, true, true, {}},
        {"no Tt", NA, -50, -50, -50, true, true, {}},
        {"points 2 and 3 in use",
         10,
         20,
         9,
         10,
         true,
         true,
         {{130, m.t2Ap2}, {130, m.xFGAp2}, {130, m.t2Ap3}, {130, m.xFGAp3}}},
        {"points 2 and 3 not in use", 10, 20, 9, 10, false, false, {}},
    };
    for (const Case& c : cases) {
        // Quiet comes before the row's values, because it would set Tt back to NA and switch
        // points 2 and 3 off again.
        Quiet(m);
        m.Tt->SetValue(c.tt);
        m.t2->SetValue(c.t2);
        m.t2Ap2->SetValue(c.t2Ap2);
        m.t2Ap3->SetValue(c.t2Ap3);
        m.Use2ndOp->SetChecked(c.use2);
        m.Use3rdOp->SetChecked(c.use3);
        m.Recorded.clear();
        m.CheckMessages(m.DNV, m.DNV1);
        EXPECT_EQ(m.Shown(), c.expected) << c.what;
    }
}

// The check applies only with resistors in use and the resistor type at position 2. A bore of 60
// in a pipe of 50 is passed over when either condition fails, and so is a bore that is not
// available.
TEST_F(CVTest, ASingleHoleBoreMustBeSmallerThanThePipe)
{
    TRecordingMCM m;
    struct Case
    {
        bool resistors;
        int type;
        Extended bore;
        // Number of 903 messages. One occurrence counts as 2, since the message is put on the pipe
        // diameter and on the bore. A bore equal to the pipe, 50 against 50, already counts, while
        // 49.9 does not.
        int expected;
    };
    // Pipe inside diameter 50 mm.
    const Case cases[] = {
        {true, 2, 50, 2}, {true, 2, 49.9L, 0}, {true, 1, 60, 0}, {false, 2, 60, 0}, {true, 2, NA, 0}};
    for (const Case& c : cases) {
        Quiet(m);
        m.UseResistors->SetChecked(c.resistors);
        m.ResistorType->SetSwitchStatus(c.type);
        m.DiP->SetValue(50);
        m.dRes->SetValue(c.bore);
        m.Recorded.clear();
        m.CheckMessages(m.DNV, m.DNV1);
        EXPECT_EQ(m.Count(903), c.expected) << c.bore;
    }
    Quiet(m);
    m.UseResistors->SetChecked(true);
    m.ResistorType->SetSwitchStatus(2);
    // DiP still holds the 50 from the loop because Quiet does not touch it, so this bore is again
    // exactly on the bound.
    m.dRes->SetValue(50);
    m.CheckMessages(m.DNV, m.DNV1);
    ASSERT_EQ(m.Recorded.size(), 2u);
    EXPECT_EQ(m.Recorded[0].Items, (TCalcItemList{m.DiP, m.DiP, m.dRes}));
    EXPECT_EQ(m.Recorded[1].Items, (TCalcItemList{m.dRes, m.DiP, m.dRes}));

    // The valve choice's flag.
    Quiet(m);
    // The check only passes this flag on as a message. The bore of 50 is still set, but Quiet has
    // switched the resistors off, so 960 stands alone.
    m.SetError960(true);
    m.CheckMessages(m.DNV, m.DNV1);
    EXPECT_EQ(m.Shown(), (TShown{{960, m.OnlyFittingValves}}));
}

// A point whose phase is undetermined gets 116, one whose phase differs from point 1 gets 110. If
// point 1 is two-phase, neither is raised.
TEST_F(CVTest, PointsTwoAndThreeInAnotherPhaseThanPointOneAreReported)
{
    TRecordingMCM m;
    constexpr int undef = 0, liquid = 1, vapour = 3, twoPhase = 7;
    struct Case
    {
        int phase1, phase2, phase3;
        bool use2, use3;
        TShown expected;
    };
    // In the first row point 2 is undetermined and gives 116, while point 3 is vapour against
    // liquid and gives 110. In the last row point 1 itself is undetermined: liquid at point 2
    // differs and gives 110, but point 3 agrees with point 1 and stays silent, so 116 is not
    // raised for an undetermined phase alone.
    const Case cases[] = {
        {liquid, undef, vapour, true, true, {{116, m.kvAp2}, {110, m.kvAp3}}},
        {liquid, liquid, liquid, true, true, {}},
        {twoPhase, undef, vapour, true, true, {}},
        {liquid, undef, vapour, false, false, {}},
        {undef, liquid, undef, true, true, {{110, m.kvAp2}}},
    };
    for (const Case& c : cases) {
        Quiet(m);
        m.CalculatedPhase->SetSwitchStatus(c.phase1);
        m.CalculatedPhaseAp2->SetSwitchStatus(c.phase2);
        m.CalculatedPhaseAp3->SetSwitchStatus(c.phase3);
        m.Use2ndOp->SetChecked(c.use2);
        m.Use3rdOp->SetChecked(c.use3);
        m.Recorded.clear();
        m.CheckMessages(m.DNV, m.DNV1);
        EXPECT_EQ(m.Shown(), c.expected) << c.phase1 << " " << c.phase2 << " " << c.phase3;
    }
    Quiet(m);
    m.CalculatedPhase->SetSwitchStatus(liquid);
    m.CalculatedPhaseAp2->SetSwitchStatus(vapour);
    m.Use2ndOp->SetChecked(true);
    m.CheckMessages(m.DNV, m.DNV1);
    // Point 3 still has the phase of the last row, but Quiet switched it off, which leaves just
    // the message of point 2.
    ASSERT_EQ(m.Recorded.size(), 1u);
    EXPECT_EQ(m.Recorded[0].Items, (TCalcItemList{m.kvAp2, m.P1Ap2, m.Pv1Ap2}));
}

// 969 stands for a value typed in, 983 for one that was looked up or calculated. For dLaCo the
// input state decides between them, for DLaLN whether the valve comes from the database. Each
// occurrence is raised twice, on the standard and on the value.
TEST_F(CVTest, NoiseValuesNameTheStandardTheyAreUsedFor)
{
    TRecordingMCM m;
    struct Case
    {
        const char* what;
        int phase, liquidNorm, gasNorm;
        Extended dLaCo;
        tInputState dLaCoState;
        Extended dLaLN;
        bool fromDatabase;
        std::vector<std::pair<int, std::vector<TCalcItem*>>> expected;
    };
    // The phase picks the standard: gas and vapour take the gas one, liquid and both two-phase
    // positions the liquid one. That is why the last row is empty: the phase is liquid, so the gas
    // standard at 2 does not count, and liquid standard 0 does not use DLaLN. Liquid standard 2
    // puts the second message on LpAa instead of DLaLN.
    const Case cases[] = {
        {"dLaCo entered",
         phLiquid,
         0,
         0,
         3,
         isUser,
         NA,
         false,
         {{969, {m.NoiseNormLiquid, m.NoiseNormLiquid}}, {969, {m.dLaCo, m.NoiseNormLiquid}}}},
        {"dLaCo looked up",
         phGas,
         0,
         0,
         3,
         isDataBase,
         NA,
         false,
         {{983, {m.NoiseNormGas, m.NoiseNormGas}}, {983, {m.dLaCo, m.NoiseNormGas}}}},
        {"dLaCo calculated, two-phase takes the liquid standard",
         phMixPhaseG,
         0,
         0,
         3,
         isCalculated,
         NA,
         false,
         {{983, {m.NoiseNormLiquid, m.NoiseNormLiquid}}, {983, {m.dLaCo, m.NoiseNormLiquid}}}},
        {"liquid 2003 with DLaLN",
         phLiquid,
         2,
         0,
         NA,
         isUser,
         5,
         true,
         {{983, {m.NoiseNormLiquid, m.NoiseNormLiquid}}, {983, {m.LpAa, m.NoiseNormLiquid}}}},
        {"gas standard 2 with DLaLN",
         phGas,
         0,
         2,
         NA,
         isUser,
         5,
         false,
         {{969, {m.NoiseNormGas, m.NoiseNormGas}}, {969, {m.DLaLN, m.NoiseNormGas}}}},
        {"gas standard 3 with DLaLN",
         phVapour,
         0,
         3,
         NA,
         isUser,
         5,
         true,
         {{983, {m.NoiseNormGas, m.NoiseNormGas}}, {983, {m.DLaLN, m.NoiseNormGas}}}},
        {"liquid standard 1 with DLaLN",
         phMixPhaseV,
         1,
         0,
         NA,
         isUser,
         5,
         false,
         {{969, {m.NoiseNormLiquid, m.NoiseNormLiquid}}, {969, {m.DLaLN, m.NoiseNormLiquid}}}},
        {"DLaLN under a standard that does not use it", phLiquid, 0, 2, NA, isUser, 5, false, {}},
    };
    for (const Case& c : cases) {
        Quiet(m);
        m.Phase->SetSwitchStatus(c.phase);
        m.NoiseNormLiquid->SetSwitchStatus(c.liquidNorm);
        m.NoiseNormGas->SetSwitchStatus(c.gasNorm);
        // Both values are put in use for every row, because one out of use is skipped and would
        // make the row pass or fail for the wrong reason.
        m.dLaCo->SetUtilized(true);
        m.dLaCo->SetValue(c.dLaCo);
        m.dLaCo->SetInputState(c.dLaCoState);
        m.DLaLN->SetUtilized(true);
        m.DLaLN->SetValue(c.dLaLN);
        m.ValveFromDatabase->SetChecked(c.fromDatabase);
        m.Recorded.clear();
        m.CheckMessages(m.DNV, m.DNV1);
        std::vector<std::pair<int, std::vector<TCalcItem*>>> got;
        // Only the two noise numbers are kept, so a row depends on nothing else that CheckMessages
        // may raise. The items are compared in full, which also fixes the standard that is named.
        for (const TRecordedMessage& r : m.Recorded)
            if (r.No == 969 || r.No == 983) got.emplace_back(r.No, r.Items);
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // A value not in use is not reported.
    Quiet(m);
    m.dLaCo->SetValue(3);
    m.dLaCo->SetUtilized(false);
    m.CheckMessages(m.DNV, m.DNV1);
    EXPECT_EQ(m.Count(969) + m.Count(983), 0);
}

// CheckMessages passes each valid point to the liquid or the gas check according to Phase, the
// two-phase positions going to the liquid one. NoOfValidOps sets how many points that is, and NA
// means none.
TEST_F(CVTest, TheVelocitiesOfTheValidPointsAreChecked)
{
    TRecordingMCM m;
    for (TCalcSwitch* s : {m.MechDamage, m.MechDamageAp2, m.MechDamageAp3}) s->SetChecked(false);
    for (TCalcParameter* p : {m.u, m.uAp2, m.uAp3}) p->SetValue(4);
    m.Maxu1->SetValue(5);
    // Without MaxU2 and the u2 values the outlet side has nothing to judge. Each liquid point then
    // gives exactly one 974, as 4 is within 5, and each gas point exactly one 982, as Mach 0.5
    // lies between 0.3 and 0.7.
    m.MaxU2->SetValue(NA);
    for (TCalcParameter* p : {m.u2, m.u2Ap2, m.u2Ap3}) p->SetValue(NA);
    for (TCalcParameter* p : {m.MaDN, m.MaDNAp2, m.MaDNAp3}) p->SetValue(0.5L);
    struct Case
    {
        int phase;
        Extended valid;
        TShown expected;
    };
    const Case cases[] = {
        {phLiquid, 2, {{974, m.u}, {974, m.uAp2}}},
        {phMixPhaseV, 3, {{974, m.u}, {974, m.uAp2}, {974, m.uAp3}}},
        {phMixPhaseG, 1, {{974, m.u}}},
        {phGas, 3, {{982, m.MaDN}, {982, m.MaDNAp2}, {982, m.MaDNAp3}}},
        {phVapour, 0, {}},
        {phLiquid, NA, {}},
    };
    for (const Case& c : cases) {
        Quiet(m);
        // The switch is on in every row, yet a count of 2 leaves point 3 out. Point 2 is switched
        // off by Quiet and is still checked when the count reaches it, so the count decides and
        // not the switches.
        m.Use3rdOp->SetChecked(true);
        m.Phase->SetSwitchStatus(c.phase);
        m.NoOfValidOps->SetValue(c.valid);
        m.Recorded.clear();
        m.CheckMessages(m.DNV, m.DNV1);
        EXPECT_EQ(m.Shown(), c.expected) << c.phase << " " << double(c.valid);
    }
    // The valve-size items handed over reach the messages: the outlet one first, then the inlet one.
    Quiet(m);
    m.Phase->SetSwitchStatus(phLiquid);
    m.NoOfValidOps->SetValue(1);
    m.CheckMessages(m.DNV, m.DNV1);
    ASSERT_EQ(m.Recorded.size(), 1u);
    EXPECT_EQ(m.Recorded[0].Items, (TCalcItemList{m.u, m.u, m.Maxu1, m.DNV1}));
}

} // namespace

namespace {

// Valve 1 of the shipped range (PG 100 R): valid xT, FL2 and Fd curves, tabulated xT, FL2, Fd and zy, no Kc.
class CVValveTest : public CVTest
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to locate
    // valves without the database.
    void SetUp() override { ASSERT_TRUE(FValves.Loaded()); }
    // The valve given to the module as the valve selection gives it.
    tValveDescription& Give(TCustomMCM3ControlValves& m, int valve)
    {
        // The reference is taken before ownership moves to ValveType, since d is empty afterwards.
        // The tests use the returned reference only until they give the module another valve.
        auto d = FValves.Locate(valve);
        tValveDescription& v = *d;
        EXPECT_TRUE(v.ValveFound());
        // The position is read before the new list goes in and is put back after it, so a type
        // chosen by a test survives later calls. Having no choice yet, a negative position,
        // becomes 0.
        const int type = m.ValveType->GetSwitchStatus();
        m.ValveType->SetValueList({QStringLiteral("Hubventil"), QStringLiteral("Drehstellventil")});
        m.ValveType->SetSwitchStatus(type < 0 ? 0 : type);
        m.ValveType->SetValveDescription(std::move(d));
        // Without this switch CheckValveDescription reports nothing, so a test that wants the
        // valve to count as typed in has to clear it after Give.
        m.ValveFromDatabase->SetChecked(true);
        return v;
    }
    // GoogleTest creates a new fixture object for every test, so each one edits cells and adds
    // curves through an FValves of its own.
    TFixtureValves FValves;
};

// For each kind the check goes down three steps: a valid curve gives no message, a tabulated value
// without a curve gives 961 on the points, and neither of them gives 962 or 963, then also on the
// reference item. The test removes the xT data one step at a time and puts a curve back at the
// end.
TEST_F(CVValveTest, ADatabaseValveWithoutAValidCurveIsReported)
{
    TRecordingMCM m;
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);

    // As shipped: zy is tabulated (961), Kc is not (962 also on its reference item); the others have curves.
    tValveDescription& shipped = Give(m, 1);
    // Position 0 would give 963 where the following comparisons expect 962. Give keeps the
    // position, so it holds until the test changes it.
    m.ValveType->SetSwitchStatus(1);
    ASSERT_EQ(m.ValveType->GetSwitchStatus(), 1);
    ASSERT_TRUE(shipped.GetValveFunction(vmXt).Valid());
    ASSERT_FALSE(shipped.GetValveFunction(vmZy).Valid());
    for (Byte kind : {Byte(vmFd), Byte(vmXt), Byte(vmFl2), Byte(vmKc), Byte(vmZy)})
        m.CheckValveDescription(kind);
    EXPECT_EQ(m.Shown(), (TShown{{962, m.Kc_75},
                                 {962, m.Kc},
                                 {962, m.KcAp2},
                                 {962, m.KcAp3},
                                 {961, m.zy},
                                 {961, m.zyAp2},
                                 {961, m.zyAp3}}));
    // The messages of points 2 and 3 name the point-1 item.
    EXPECT_EQ(m.Recorded[5].Items, (TCalcItemList{m.zyAp2, m.zy}));

    // Without the xT curve: the tabulated value is used.
    FValves.SetCell(1, "XTCurve", TFieldValue());
    // The valve is located and given again after every change of a cell, so that the check works
    // on a description read after the change.
    Give(m, 1);
    m.Recorded.clear();
    m.CheckValveDescription(vmXt);
    EXPECT_EQ(m.Shown(), (TShown{{961, m.xt}, {961, m.xtAp2}, {961, m.xtAp3}}));
    EXPECT_EQ(m.Recorded[2].Items, (TCalcItemList{m.xtAp3, m.xt}));

    // Without the tabulated value either; the first valve type has a message of its own.
    FValves.SetCell(1, "XT75", TFieldValue());
    Give(m, 1);
    m.Recorded.clear();
    m.CheckValveDescription(vmXt);
    EXPECT_EQ(m.Shown(), (TShown{{962, m.xt_75}, {962, m.xt}, {962, m.xtAp2}, {962, m.xtAp3}}));
    EXPECT_EQ(m.Recorded[0].Items, (TCalcItemList{m.xt_75, m.xt_75}));
    // Two things change together: position 0 turns 962 into 963, and switching point 3 off drops
    // its entry, leaving three messages of the four.
    m.ValveType->SetSwitchStatus(0);
    m.Use3rdOp->SetChecked(false);
    m.Recorded.clear();
    m.CheckValveDescription(vmXt);
    EXPECT_EQ(m.Shown(), (TShown{{963, m.xt_75}, {963, m.xt}, {963, m.xtAp2}}));

    // Valid curves for every kind: nothing, whatever the tabulated values.
    FValves.AddCurve(9001, 0.6L);
    // With these three curves and the shipped ones for FL2 and Fd, all five kinds have a curve.
    // The xT cell emptied above stays empty, which shows that a valid curve is enough without a
    // tabulated value.
    FValves.AddCurve(9002, 0.5L);
    FValves.AddCurve(9003, 0.7L);
    FValves.SetCell(1, "XTCurve", TFieldValue(9003));
    FValves.SetCell(1, "ZYCurve", TFieldValue(9001));
    FValves.SetCell(1, "KCCurve", TFieldValue(9002));
    Give(m, 1);
    m.Recorded.clear();
    for (Byte kind : {Byte(vmFd), Byte(vmXt), Byte(vmFl2), Byte(vmKc), Byte(vmZy)})
        m.CheckValveDescription(kind);
    EXPECT_TRUE(m.Recorded.empty());

    // A valve typed in by hand is never checked against the database.
    FValves.SetCell(1, "XTCurve", TFieldValue());
    Give(m, 1);
    // This has to follow Give, which switches it on. The valve now has neither an xT curve nor a
    // tabulated xT, so with the switch on it would be reported.
    m.ValveFromDatabase->SetChecked(false);
    m.Recorded.clear();
    m.CheckValveDescription(vmXt);
    EXPECT_TRUE(m.Recorded.empty());
}

TEST_F(CVValveTest, TheLevelCurvesOfADatabaseValveAreReportedUnderTheMethodOf1989)
{
    TRecordingMCM m;
    // Quiet comes before Give because it clears ValveFromDatabase. For the same reason the loop
    // over the rows does not call it again.
    Quiet(m);
    int id = 9100;
    for (const char* column : {"f1Curve", "f2Curve", "g1Curve", "g2Curve"}) {
        FValves.AddCurve(id, -5);
        // The cell gets the number of the curve just added, and only then does the number move on,
        // so the four columns point to curves 9100 to 9103.
        FValves.SetCell(2, column, TFieldValue(id++));
    }
    const tValveDescription& v = Give(m, 2);
    // Asserted beforehand because a curve that did not load would leave the lists below short for
    // a reason that has nothing to do with the check.
    for (teVMs k : {vmF1, vmF2, vmG1, vmG2}) ASSERT_TRUE(v.GetValveFunction(k).Valid()) << int(k);
    struct Case
    {
        int phase, norm;
        std::vector<std::pair<int, std::vector<TCalcItem*>>> expected;
    };
    // Only standard 1 of the phase's own kind brings these messages. Liquid names f1 and f2, gas
    // names g1 and g2, and every curve gives a pair: one message on the standard and one on the
    // curve's item. Gas under standard 0 gives none, although all four curves are there.
    const Case cases[] = {
        {phLiquid,
         1,
         {{983, {m.NoiseNormLiquid, m.NoiseNormLiquid}},
          {983, {m.f1, m.NoiseNormLiquid}},
          {983, {m.NoiseNormLiquid, m.NoiseNormLiquid}},
          {983, {m.f2, m.NoiseNormLiquid}}}},
        {phGas,
         1,
         {{983, {m.NoiseNormGas, m.NoiseNormGas}},
          {983, {m.g1, m.NoiseNormGas}},
          {983, {m.NoiseNormGas, m.NoiseNormGas}},
          {983, {m.g2, m.NoiseNormGas}}}},
        {phGas, 0, {}},
    };
    for (const Case& c : cases) {
        m.Phase->SetSwitchStatus(c.phase);
        m.NoiseNormLiquid->SetSwitchStatus(c.norm);
        m.NoiseNormGas->SetSwitchStatus(c.norm);
        m.Recorded.clear();
        m.CheckMessages(m.DNV, m.DNV1);
        std::vector<std::pair<int, std::vector<TCalcItem*>>> got;
        for (const TRecordedMessage& r : m.Recorded)
            if (r.No == 983 || r.No == 969) got.emplace_back(r.No, r.Items);
        EXPECT_EQ(got, c.expected) << c.phase << " " << c.norm;
    }
    // The shipped valve 3 has none of them.
    Give(m, 3);
    // Phase and standard are those of the first row, which gave four messages, so the valve is the
    // only difference.
    m.Phase->SetSwitchStatus(phLiquid);
    m.NoiseNormLiquid->SetSwitchStatus(1);
    m.Recorded.clear();
    m.CheckMessages(m.DNV, m.DNV1);
    EXPECT_EQ(m.Count(983), 0);
}

} // namespace

namespace {

// Something counts as typed in only if three things hold together: it is in use, its input state
// is isUser and it has a value. Both functions return true when they find nothing of the kind.
TEST_F(CVTest, ValveModifiersAndPropertiesTypedInAreReported)
{
    TRecordingMCM m;
    struct Case
    {
        const char* what;
        bool utilized;
        tInputState state;
        Extended value;
        bool reported;
    };
    const Case cases[] = {
        {"entered", true, isUser, 0.5L, true},
        {"entered, not in use", false, isUser, 0.5L, false},
        {"entered without a value", true, isUser, NA, false},
        {"looked up", true, isDataBase, 0.5L, false},
        {"calculated", true, isCalculated, 0.5L, false},
    };
    for (const Case& c : cases) {
        // Valve modifiers are reported with the switch in either position, fluid properties only
        // while it is off, so every row is run both ways.
        for (bool optimization : {false, true}) {
            m.Optimization->SetChecked(optimization);
            for (TCalcParameter* p :
                 std::initializer_list<TCalcParameter*>{m.fl2Ap2, m.xtAp2, m.Rho1Ap2, m.CfAp2}) {
                // All four items start in use, with a value and calculated. Only xtAp2 and CfAp2
                // then take the row's state, so fl2Ap2 and Rho1Ap2 must never appear in the
                // expected list.
                p->SetUtilized(true);
                p->SetValue(0.4L);
                p->SetInputState(isCalculated);
            }
            m.xtAp2->SetUtilized(c.utilized);
            m.xtAp2->SetValue(c.value);
            m.xtAp2->SetInputState(c.state);
            m.CfAp2->SetUtilized(c.utilized);
            m.CfAp2->SetValue(c.value);
            m.CfAp2->SetInputState(c.state);
            m.Recorded.clear();
            EXPECT_EQ(m.CheckInputStateOfValveModifiers({m.fl2Ap2, m.xtAp2}), !c.reported) << c.what;
            // Fluid properties only count while the points need not lie on one characteristic.
            const bool property = c.reported && !optimization;
            EXPECT_EQ(m.CheckInputStateOfPropertyData({m.Rho1Ap2, m.CfAp2}), !property) << c.what;
            TShown expected;
            // The order follows the two calls above. Each reported item comes as a pair, first on
            // Optimization and then on the item itself.
            if (c.reported) expected = {{936, m.Optimization}, {936, m.xtAp2}};
            if (property) expected.insert(expected.end(), {{944, m.Optimization}, {944, m.CfAp2}});
            EXPECT_EQ(m.Shown(), expected) << c.what << " " << optimization;
        }
    }
}

// Points 1 to 3 of the IEC liquid example's size, by hand: flows falling 60 000, 40 000, 20 000 kg/h,
// pressure drops rising 3, 4, 5 bar from 10 bar inlet pressure.
void ThreeGoodPoints(TRecordingMCM& m)
{
    // The starting point for every row of the characteristic test: three valid points that raise
    // nothing. It sets everything the rows change, so a row leaves no trace in the next one.
    m.SetIsPhaseMCM(false);
    m.Optimization->SetChecked(true);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    m.NoOfValidOps->SetValue(3);
    m.kv->SetValue(100);
    m.kvs->SetValue(160);
    const Extended qm[] = {60000, 40000, 20000};
    TCalcParameter* const flows[] = {m.Qm, m.QmAp2, m.QmAp3};
    TCalcParameter* const inlet[] = {m.P1, m.P1Ap2, m.P1Ap3};
    TCalcParameter* const outlet[] = {m.p2, m.p2Ap2, m.p2Ap3};
    for (int k = 0; k < 3; ++k) {
        flows[k]->SetValue(qm[k]);
        inlet[k]->SetValue(10);
        // Outlet pressures 7, 6 and 5 against an inlet of 10 give the drops of 3, 4 and 5.
        outlet[k]->SetValue(7 - k);
    }
    // Some rows turn one of these into a typed-in value. Setting the state back is enough, because
    // a calculated item is not reported whatever value it still holds.
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
             m.fl2, m.Kc, m.zy, m.xt, m.fd, m.fl2Ap2, m.KcAp2, m.zyAp2, m.xtAp2, m.fdAp2, m.fl2Ap3, m.KcAp3,
             m.zyAp3, m.xtAp3, m.fdAp3, m.Rho1Ap2, m.CfAp3})
        p->SetInputState(isCalculated);
    m.Recorded.clear();
}

TEST_F(CVTest, TheOperatingPointsMustFitOneCharacteristic)
{
    TRecordingMCM m;
    // Before the first run the answer is no: the flag becomes true only through
    // CheckIfCharIsPossible.
    EXPECT_FALSE(m.CharIsPossible());
    ThreeGoodPoints(m);
    m.CheckIfCharIsPossible();
    EXPECT_TRUE(m.CharIsPossible());
    EXPECT_TRUE(m.Recorded.empty());

    struct Case
    {
        const char* what;
        // Applied on top of the three good points. The functions capture m by reference and do
        // their work when the loop calls them, not when the table is built.
        std::function<void()> change;
        TShown expected;
    };
    // Flows have to fall strictly from point to point, so 60000 followed by 60000 is refused.
    // Pressure drops may stay equal but not fall: three drops of 3 pass, while an outlet of 6.5 at
    // point 3 gives 3.5 after 4 and is refused. kvs may reach 100 times kv, so 10000 passes for a
    // kv of 100 and 10000.5 does not.
    const Case cases[] = {
        {"kvs 100 x kv", [&] { m.kvs->SetValue(10000); }, {}},
        {"kvs above 100 x kv",
         [&] { m.kvs->SetValue(10000.5L); },
         {{937, m.Optimization}, {937, m.kv}, {937, m.kvs}}},
        {"equal flows at points 1 and 2",
         [&] { m.QmAp2->SetValue(60000); },
         {{938, m.Optimization}, {938, m.QmAp2}, {938, m.Qm}}},
        {"equal flows at points 2 and 3",
         [&] { m.QmAp3->SetValue(40000); },
         {{938, m.Optimization}, {938, m.QmAp3}, {938, m.QmAp2}}},
        {"equal pressure drops",
         [&] {
             m.p2Ap2->SetValue(7);
             m.p2Ap3->SetValue(7);
         },
         {}},
        {"falling pressure drop from point 2 to 3",
         [&] { m.p2Ap3->SetValue(6.5L); },
         {{939, m.Optimization}, {939, m.p2Ap3}, {939, m.P1Ap3}, {939, m.p2Ap2}, {939, m.P1Ap2}}},
        {"a missing flow skips its comparisons",
         [&] {
             // Points are compared with their neighbour only. With no flow at point 2 both
             // comparisons fall away, and 90000 at point 3 is not held against the 60000 of point
             // 1.
             m.QmAp2->SetValue(NA);
             m.QmAp3->SetValue(90000);
         },
         {}},
        {"a missing pressure skips its comparison",
         [&] {
             // Without an inlet pressure point 1 has no drop to compare, so the 0.5 at point 2
             // passes there. From point 2 to 3 the drop rises from 0.5 to 5.
             m.P1->SetValue(NA);
             m.p2Ap2->SetValue(9.5L);
         },
         {}},
        {"an entered modifier of point 3",
         [&] {
             m.KcAp3->SetInputState(isUser);
             m.KcAp3->SetValue(0.7L);
         },
         {{936, m.Optimization}, {936, m.KcAp3}}},
        {"point 3 declared in use but not valid",
         [&] {
             // Only valid points are compared. The 90000 at point 3 would break the falling order,
             // but the point is left out and just its 980 remains.
             m.NoOfValidOps->SetValue(2);
             m.QmAp3->SetValue(90000);
         },
         {{980, m.Optimization}}},
        {"both points declared in use, one valid",
         [&] { m.NoOfValidOps->SetValue(1); },
         {{980, m.Optimization}, {980, m.Optimization}}},
        {"no count of valid points",
         [&] {
             // A count that is not available is treated as no valid point: both points declared in
             // use give 980, and the typed-in fl2 of point 1 is not reported.
             m.NoOfValidOps->SetValue(NA);
             m.fl2->SetInputState(isUser);
             m.fl2->SetValue(0.8L);
         },
         {{980, m.Optimization}, {980, m.Optimization}}},
        {"one valid point, none declared",
         [&] {
             // With one valid point and no other declared there is nothing to compare, so the
             // 90000 at point 2 is ignored and the answer is yes.
             m.NoOfValidOps->SetValue(1);
             m.Use2ndOp->SetChecked(false);
             m.Use3rdOp->SetChecked(false);
             m.QmAp2->SetValue(90000);
         },
         {}},
    };
    for (const Case& c : cases) {
        // The good points are restored first and then changed; the other way round the change
        // would be overwritten.
        ThreeGoodPoints(m);
        c.change();
        m.CheckIfCharIsPossible();
        EXPECT_EQ(m.Shown(), c.expected) << c.what;
        EXPECT_EQ(m.CharIsPossible(), c.expected.empty()) << c.what;
    }

    // Every obstacle in one run; the order of the named items as the messages give them.
    ThreeGoodPoints(m);
    // One obstacle does not stop the search for the next. kvs 20000 exceeds 100 times 100, the
    // flow rises from 60000 to 70000, and the drop falls from 3 to 2. That makes 3, 3 and 5
    // messages, so the groups begin at indices 0, 3 and 6, and index 10 is the last.
    m.kvs->SetValue(20000);
    m.QmAp2->SetValue(70000);
    m.p2Ap2->SetValue(8);
    m.CheckIfCharIsPossible();
    EXPECT_FALSE(m.CharIsPossible());
    EXPECT_EQ(m.Count(937), 3);
    EXPECT_EQ(m.Count(938), 3);
    EXPECT_EQ(m.Count(939), 5);
    ASSERT_GE(m.Recorded.size(), 3u);
    EXPECT_EQ(m.Recorded[0].Items, (TCalcItemList{m.Optimization, m.kv, m.kvs}));
    EXPECT_EQ(m.Recorded[1].Items, (TCalcItemList{m.kv, m.kv, m.kvs}));
    EXPECT_EQ(m.Recorded[3].Items, (TCalcItemList{m.Optimization, m.Qm, m.QmAp2}));
    EXPECT_EQ(m.Recorded[4].Items, (TCalcItemList{m.QmAp2, m.Qm, m.QmAp2}));
    EXPECT_EQ(m.Recorded[6].Items, (TCalcItemList{m.Optimization, m.dp, m.dpAp2}));
    EXPECT_EQ(m.Recorded[10].Items, (TCalcItemList{m.P1, m.dp, m.dpAp2}));

    // The part module of a two-phase calculation always can; nothing resets the flag between runs.
    m.SetIsPhaseMCM(true);
    // The three obstacles from above are still set. The answer turns to yes only because the flag
    // for the part module ends the check before any comparison.
    m.Recorded.clear();
    m.CheckIfCharIsPossible();
    EXPECT_TRUE(m.CharIsPossible());
    EXPECT_TRUE(m.Recorded.empty());
    m.SetIsPhaseMCM(false);
    // With the flag taken back the same points are refused again, so the earlier yes does not
    // stick.
    m.CheckIfCharIsPossible();
    EXPECT_FALSE(m.CharIsPossible());
    m.Storno();
    EXPECT_FALSE(m.CharIsPossible());
}

// Counterpart to the row with a typed-in valve modifier, which stands in the way even with
// Optimization on. Typed-in density and the CfAp3 value do so only with it off.
TEST_F(CVTest, FluidPropertiesTypedInCountOnlyWithoutTheCharacteristic)
{
    TRecordingMCM m;
    ThreeGoodPoints(m);
    m.Rho1Ap2->SetInputState(isUser);
    m.Rho1Ap2->SetValue(990);
    m.CfAp3->SetInputState(isUser);
    m.CfAp3->SetValue(0.9L);
    m.CheckIfCharIsPossible();
    EXPECT_TRUE(m.CharIsPossible());
    EXPECT_TRUE(m.Recorded.empty());
    // As the document's query runs it.
    m.Optimization->SetChecked(false);
    // Points 2 and 3 are checked one after the other, and each puts its own 944 on Optimization,
    // which is why that item appears twice.
    m.CheckIfCharIsPossible();
    EXPECT_FALSE(m.CharIsPossible());
    EXPECT_EQ(m.Shown(),
              (TShown{{944, m.Optimization}, {944, m.Rho1Ap2}, {944, m.Optimization}, {944, m.CfAp3}}));
}

} // namespace

namespace {

// Storno has to leave the first group calculated and the second looked up, whatever their input
// state was before.
TEST_F(CVTest, ClearingMakesTheOutletStateCalculatedAndTheListsLookedUp)
{
    TRecordingMCM m;
    const TCalcItemList calculated = {m.t2,         m.rho2,    m.cf2,    m.pv2,    m.h2,    m.rho2Star,
                                      m.kappa2Star, m.t2v,     m.rho2r,  m.rho2v,  m.dhv2,  m.xFG,
                                      m.Z2,         m.PhiRel2, m.xFGAp2, m.xFGAp3, m.xFGApX};
    const TCalcItemList lookedUp = {m.FlowState,    m.FlowType,     m.WIType,
                                    m.SuggestedDN,  m.ListDN,       m.ListDN1,
                                    m.Regime,       m.FlowStateRes, m.FlowStateAp2,
                                    m.FlowStateAp3, m.FlowStateApX, m.RecommendedCharacteristic};
    // Both groups start in a state other than the expected one, so an item that Storno leaves out
    // is noticed.
    for (TCalcItem* i : calculated) i->SetInputState(isUser);
    for (TCalcItem* i : lookedUp) i->SetInputState(isCalculated);
    m.Storno();
    for (TCalcItem* i : calculated) EXPECT_EQ(i->GetInputState(), isCalculated) << i->GetName().toStdString();
    for (TCalcItem* i : lookedUp) EXPECT_EQ(i->GetInputState(), isDataBase) << i->GetName().toStdString();
}

} // namespace

namespace {

// The checks run in a document, the way its calculation runs them: every message comes from the shipped
// catalogue with its kind, and sits at the document's item that shows the module's.
TEST_F(CVTest, TheChecksOfTheDocumentSpeakInTheCataloguesWords)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    messages.SetActive(true);
    // The module's items are not the ones that carry the messages in a document, so each lookup
    // goes through the root item.
    const auto at = [&](TCalcItem* item) { return MessagesOn(messages, item->GetRootCalcItem()); };

    m.Phase->SetSwitchStatus(phLiquid);
    m.LineSize->SetChecked(false);
    m.h->SetValue(0);
    m.h->SetUtilized(false);
    m.kv->SetUtilized(true);
    m.UseResistors->SetChecked(true);
    m.ResistorType->SetSwitchStatus(2);
    ASSERT_EQ(m.ResistorType->GetSwitchStatus(), 2);
    // The outlet bore given as such, not looked up from the pipe class.
    m.EnterDi->SetSwitchStatus(2);
    // The bore of 45 is larger than the pipe's 40, which brings 903 on both items.
    m.DiP->SetValue(40);
    m.dRes->SetValue(45);
    m.dRes->SetUtilized(true);
    m.DiP->SetUtilized(true);
    m.SetError960(true);
    m.Optimization->SetChecked(true);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    // One valid point with two more declared in use raises 980 twice. It also limits the velocity
    // check to point 1, where 3 is within 5 and gives 974.
    m.NoOfValidOps->SetValue(1);
    m.MechDamage->SetChecked(false);
    m.u->SetValue(3);
    m.Maxu1->SetValue(5);
    m.u->SetUtilized(true);
    // Whatever the container gathered while the items were being set is dropped, so the messages
    // examined below come from the two calls that follow.
    messages.RemoveAllMessages();
    m.CheckMessages(m.DNV, m.DNV1);
    m.CheckIfCharIsPossible();

    // The travel of zero is shown at kv only, h being out of use.
    EXPECT_EQ(at(m.kv), std::vector<int>{926});
    EXPECT_TRUE(at(m.h).empty());
    EXPECT_EQ(at(m.DiP), std::vector<int>{903});
    EXPECT_EQ(at(m.dRes), std::vector<int>{903});
    EXPECT_EQ(at(m.OnlyFittingValves), std::vector<int>{960});
    EXPECT_EQ(at(m.u), std::vector<int>{974});
    // Both points declared in use but not valid: the same message on the same switch is shown once.
    EXPECT_EQ(at(m.Optimization), std::vector<int>{980});
    EXPECT_FALSE(m.CharIsPossible());

    // Without a message the loop would not run and would pass without having looked at anything.
    ASSERT_GT(messages.MessageCount(), 0);
    for (int i = 0; i < messages.MessageCount(); ++i) {
        const TCalcMessage& msg = *messages.MessageItem(i);
        TCatalogueMessage row;
        ASSERT_TRUE(MessageCatalogue().Find(msg.No(), row)) << msg.No();
        EXPECT_FALSE(msg.CalcMessage().contains(QStringLiteral("<<<"))) << msg.No();
        // The class is compared by address, so it must be the very class the catalogue row leads
        // to. Only the low seven bits of TypeNo select it: 129 and 1 would lead to the same class.
        EXPECT_EQ(&msg.ClassInfo(), &MessageClassOfTypeNo(row.TypeNo & 127)) << msg.No();
    }

    // Every number these checks raise has its row.
    for (int n : {929, 930, 974, 981, 982, 1808, 961, 962, 963, 936, 944, 925, 926,
                  927, 928, 130, 903, 960, 116,  110, 969, 983, 937, 938, 939, 980}) {
        // Looked up directly in the catalogue, because the run above raises only a few of these
        // numbers.
        TCatalogueMessage row;
        EXPECT_TRUE(MessageCatalogue().Find(n, row)) << n;
    }
}

TEST_F(CVTest, ThePipeBeforeTheValveHasItsSizeWhenTheSizesReadAlike)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    const QStringList sizes = {QStringLiteral("DN 40"), QStringLiteral("DN 50")};
    // With LineSize on, the answer would be yes whatever the sizes are, as the last lines show, so
    // it has to be off for the rows to mean anything.
    m.LineSize->SetChecked(false);
    m.EnterDi1->SetSwitchStatus(0);
    m.ListDN->SetValueList(sizes);
    m.DN1->SetValueList(sizes);
    struct Case
    {
        int pipe, valve;
        bool modified;
        bool expected;
    };
    // The same text on both sides is not enough: with DN 50 on each, a valve size marked as
    // modified still makes the answer no.
    const Case cases[] = {{1, 1, false, true}, {0, 1, false, false}, {1, 1, true, false}};
    for (const Case& c : cases) {
        m.DN1->SetSwitchStatus(c.pipe);
        m.ListDN->SetSwitchStatus(c.valve);
        // The mark is set after the position, so it is the row's value that holds when the
        // question is asked.
        m.ListDN->SetModified(c.modified);
        ASSERT_EQ(m.ListDN->GetText(), sizes[c.valve]);
        EXPECT_EQ(m.DN1EqualDNV(), c.expected) << c.pipe << c.valve << c.modified;
    }
    // Entered by its diameter the pipe is another one, unless the pipes follow the valve.
    m.ListDN->SetModified(false);
    // The sizes are still both DN 50 from the last row and the mark is now cleared, so the way of
    // entry is the only reason for a no.
    m.EnterDi1->SetSwitchStatus(2);
    EXPECT_FALSE(m.DN1EqualDNV());
    // EnterDi1 stays at 2, which shows that LineSize is decided before the way of entry.
    m.LineSize->SetChecked(true);
    EXPECT_TRUE(m.DN1EqualDNV());
}

} // namespace
