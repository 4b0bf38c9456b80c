// The substance calc module on the substance fixture: water and steam, nitrogen as a gas, n-hexane as a
// liquid.

#include "calc/items/CalcMessage.h"
#include "calc/sources/CalcSource.h"
#include "fluids/cm/CMSubstances.h"
#include "fluids/cm/tests/SubstanceModuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fixture;

namespace {

// The gtest comparisons used here work on double, while the items deliver Extended.
double D(Extended v) { return static_cast<double>(v); }

struct SubstanceModule : testing::Test
{
    // The order of the members matters: m is destroyed first, while the message container and the
    // world it was built on still exist.
    TSubstanceWorld world;
    TCalcMessageContainer container;
    TCMSubstances m;

    // Attaches an active container, so that the tests can read which message was put on which
    // item, and marks the items as used before a test enters anything.
    void SetUp() override
    {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
    }
    std::vector<TMsg> Messages() const
    {
        std::vector<TMsg> r;
        for (int i = 0; i < container.MessageCount(); ++i)
            r.push_back({container.MessageItem(i)->No(), container.MessageItem(i)->CalcItem()});
        return r;
    }
    // Matches number and item together and returns 0 when there is none, so a test can tell a
    // single message from a doubled one and from one on the wrong item.
    int Count(int no, TCalcItem* at) const
    {
        const auto all = Messages();
        return static_cast<int>(std::count(all.begin(), all.end(), TMsg{no, at}));
    }
    // Takes degrees Celsius and bar and only enters the values; nothing is calculated before Run.
    // The phase is set to liquid, so a test about steam has to set it again afterwards.
    void Water(Extended t, Extended p)
    {
        m.FluidName->SetText(QStringLiteral("*Wasser/Wasserdampf"));
        m.Phase->SetSwitchStatus(phLiquid);
        m.T1->SetValue(t);
        m.p1->SetValue(p);
    }
    // Activation comes first because Calculate on an inactive module returns without a result.
    void Run()
    {
        m.SetActive(true);
        m.Calculate();
    }
};

TEST_F(SubstanceModule, StateAfterCreate)
{
    // Bits 0 to 2 are set, so three phases are offered. The text at index 3 can be read below
    // although that entry is hidden.
    EXPECT_EQ(m.Phase->GetVisibleIndexes(), TVisibleIndexes(0b111));
    EXPECT_EQ(m.Phase->GetValueOfIndex(0), QStringLiteral("Fluessig"));
    EXPECT_EQ(m.Phase->GetValueOfIndex(3), QStringLiteral("Gasfoermig (Betriebsbedingungen)"));
    EXPECT_EQ(m.RhoNRiM->GetText(), QStringLiteral("M"));
    EXPECT_EQ(m.StandardConditions->GetText(), QStringLiteral("0 C, 1013 mbar"));
    EXPECT_EQ(m.SaturatedPhase->GetText(), QStringLiteral("Gas-/Dampffoermig"));
    EXPECT_EQ(m.ViscosityType->GetText(), QStringLiteral("Dynamisch"));
    EXPECT_EQ(m.SubstanceType->GetValueOfIndex(5), QStringLiteral("GERG-2004"));
    EXPECT_TRUE(m.ChangePhase->GetChecked());
    EXPECT_TRUE(m.UseExtFluid->GetChecked());
    EXPECT_FALSE(m.MessageIfChangePhase->GetChecked());
    // Grayed is the third state of the check box, neither yes nor no, because nothing has been
    // calculated yet.
    EXPECT_EQ(m.Flashing->GetSwitchStatus(), cbGrayed);
    EXPECT_EQ(m.Range->GetInputState(), isDataBase);
    EXPECT_EQ(m.CalculatedPhase->GetInputState(), isDataBase);
    EXPECT_EQ(m.rho1->GetInputState(), isCalculated);
    EXPECT_FALSE(m.M->GetCanBeOverruled());
    EXPECT_TRUE(m.cf->GetCanBeOverruled());
    EXPECT_FALSE(m.tv1->GetCanBeOverruled());
    // The fluid lists come from the substance database.
    EXPECT_TRUE(m.FluidName->GetValueList().contains(QStringLiteral("Stickstoff")));
    EXPECT_TRUE(m.ExtFluids->GetValueList().contains(QStringLiteral("*Wasser/Wasserdampf")));
    // Pins the number of declared items; a new item in the module changes it and needs a new
    // figure here.
    EXPECT_EQ(m.CalcItemsInDeclarationOrder().size(), 65u);
}

TEST_F(SubstanceModule, OwnBoundsOfConsistencyHumidityAndPressures)
{
    const struct
    {
        TCalcParameter* item;
        Extended value;
        // The bound of xPulp lies between 16 and 17. Humidity refuses negative values but takes
        // even 100000, and both pressures accept -5, so no lower bound of zero may be put on them.
        bool inBounds;
    } cases[] = {{m.xPulp, 17, false}, {m.xPulp, 16, true}, {m.PhiRel, -1, false}, {m.PhiRel, 100000, true},
                 {m.pv1, -5, true},    {m.Pl1, -5, true}};
    for (const auto& c : cases) {
        c.item->SetValue(c.value);
        EXPECT_EQ(c.item->GetInBounds(), c.inBounds) << c.item->GetName().toStdString() << " " << D(c.value);
    }
}

TEST_F(SubstanceModule, PhaseChoicesFollowTheFluid)
{
    const struct
    {
        const char* fluid;
        int before, after;
    } cases[] = {{"Water/Steam", phGas, phVapour}, {"WASSER", phGas, phVapour}, {"water", phLiquid, phLiquid},
                 {"Pulp", phGas, phLiquid},        {"Stickstoff", phGasOp, phGasOp},
                 {"Stickstoff", phMixPhaseV, phMixPhaseV}};
    for (const auto& c : cases) {
        m.FluidName->SetText(QString::fromLatin1(c.fluid));
        m.Phase->SetSwitchStatus(c.before);
        m.CheckPhaseVisibleIndexes();
        EXPECT_EQ(m.Phase->GetSwitchStatus(), c.after) << c.fluid;
    }
}

TEST_F(SubstanceModule, WhenDensityAndCompressibilityCanBeOverruled)
{
    const struct
    {
        int st, phase, gm;
        // The rows run on the same two items, so their order shows that the flag is set both ways:
        // rho1 goes off, on, on, off and on again. A gm of -1 means that no medium is chosen.
        bool z1, rho1;
    } cases[] = {{0, 2, 0, false, false}, {0, 2, 2, false, true}, {2, 2, 3, true, true},
                 {2, 2, -1, true, false}, {2, 0, 0, true, true}};
    for (const auto& c : cases) {
        TCMSubstances::DoCheckRho1CanBeOverruled(m.z1, m.rho1, c.st, c.phase, c.gm);
        EXPECT_EQ(m.z1->GetCanBeOverruled(), c.z1) << c.st << c.phase << c.gm;
        EXPECT_EQ(m.rho1->GetCanBeOverruled(), c.rho1) << c.st << c.phase << c.gm;
    }
}

TEST_F(SubstanceModule, StornoKeepsThePhasesLookedUp)
{
    // Storno has to drop the entered 20, yet leave the two phase items marked as values from the
    // database.
    m.T1->SetValue(20);
    m.Storno();
    EXPECT_FALSE(IsAvail(m.T1->GetCalcValue()));
    EXPECT_EQ(m.DisplayPhase->GetInputState(), isDataBase);
    EXPECT_EQ(m.CalculatedPhase->GetInputState(), isDataBase);
}

TEST_F(SubstanceModule, AnInactiveModuleDoesNothing)
{
    int before = 0;
    TCalcSource source;
    source.SetLinkedCalcModule(&m);
    // Counts the announcements before a calculation: an inactive module has to return before it
    // raises this event, not merely before it writes results.
    source.OnBeforeCalculate = [&](TObject*) { ++before; };
    Water(26.85L, 30);
    m.SetActive(false);
    m.Calculate();
    EXPECT_EQ(before, 0);
    EXPECT_FALSE(IsAvail(m.rho1->GetCalcValue()));
    // A status of -1 means that no phase has been determined.
    EXPECT_EQ(m.CalculatedPhase->GetSwitchStatus(), -1);
}

TEST_F(SubstanceModule, StandardStateGoesToTheEngineInKelvin)
{
    const struct
    {
        int index;
        Extended tn0, pn0; // items, C and bar; NA = empty
        // Index 2 takes the state from TN0 and PN0, and empty items fall back to 0 C and 1.01325
        // bar. Its empty row must precede the filled one, because the items keep their values
        // between rows. The last row gives 20 + 273.15 = 293.15 K.
        Extended engineT, engineP;
    } cases[] = {{0, NA, NA, 273.15L, 1.01325L},
                 {1, NA, NA, 273.15L + 15.5555555555L, 1.01325L},
                 {2, NA, NA, 273.15L, 1.01325L},
                 {2, 20, 1.0L, 293.15L, 1.0L}};
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    m.T1->SetValue(20);
    m.p1->SetValue(5);
    for (const auto& c : cases) {
        m.StandardConditions->SetSwitchStatus(c.index);
        // NA means that the item is left alone; it is not written as a value.
        if (IsAvail(c.tn0)) m.TN0->SetValue(c.tn0);
        if (IsAvail(c.pn0)) m.PN0->SetValue(c.pn0);
        Run();
        EXPECT_NEAR(D(m.SubstanceCalc().GetTN0()), D(c.engineT), 1e-9) << c.index;
        EXPECT_NEAR(D(m.SubstanceCalc().GetPN0()), D(c.engineP), 1e-12) << c.index;
    }
}

TEST_F(SubstanceModule, WaterDensityAtTheIF97Point)
{
    // IAPWS-IF97 verification, region 1, 300 K and 3 MPa: v = 0.100215168e-2 m3/kg.
    Water(26.85L, 30);
    // Set against the rule on purpose: water takes no moist medium, and the run has to bring the
    // switch back to 0, as checked below.
    m.GasMedium->SetSwitchStatus(1);
    Run();
    // The reciprocal of the specific volume, about 997.85 kg/m3. The inputs match the table point:
    // 26.85 C is 300 K and 30 bar is 3 MPa.
    const double expected = 1.0 / 0.100215168e-2;
    EXPECT_NEAR(D(m.rho1->GetCalcValue()) / expected, 1.0, 1e-6);
    EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), stWater);
    EXPECT_EQ(m.RhoNRiM->GetText(), QStringLiteral("M"));
    EXPECT_TRUE(m.RhoNRiM->GetReadOnly());
    EXPECT_EQ(m.GasMedium->GetSwitchStatus(), 0);
    EXPECT_TRUE(m.Range->GetUtilized());
    EXPECT_EQ(m.Range->GetSwitchStatus(), 1);
    EXPECT_EQ(m.CalculatedPhase->GetSwitchStatus(), cpLiquid);
}

TEST_F(SubstanceModule, StandardDensityOfAGasFromItsMolarMass)
{
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    m.GasMedium->SetSwitchStatus(0);
    m.T1->SetValue(20);
    m.p1->SetValue(5);
    // The nitrogen row supplies M and Zn but no RhoN, so the standard density has to be worked out
    // from them.
    Run();
    EXPECT_NEAR(D(m.M->GetCalcValue()), 28.0134, 1e-12);
    EXPECT_NEAR(D(m.Zn->GetCalcValue()), 1.0, 1e-12);
    // 101325 M / (8314.51 * 273.15)
    EXPECT_NEAR(D(m.RhoN->GetCalcValue()), 101325.0 * 28.0134 / (8314.51 * 273.15), 1e-5);
    // The figure is repeated as a plain number, so that a slip in the expression above would not
    // go unnoticed.
    EXPECT_NEAR(D(m.RhoN->GetCalcValue()), 1.24981, 1e-5);
    EXPECT_EQ(m.FluidName->GetInputState(), isDataBase);
    EXPECT_EQ(m.Tc->GetInputState(), isDataBase);
    EXPECT_NEAR(D(m.Tc->GetCalcValue()), -146.95, 1e-9);
    EXPECT_EQ(m.Description->GetText(), QStringLiteral("Beschreibung Stickstoff"));
}

// Nitrogen (Tc -146.95 degC, Pc 33.9 bar, omega 0.039) has a vapour pressure only below its critical
// temperature. At -160 degC Lee-Kesler by hand: Tr = 113.15 / 126.2 = 0.896593, f0 = -0.643839,
// f1 = -0.548178, pv = 33.9 exp(f0 + omega f1) = 17.430 bar (0.1 %); at 20 degC and at -140 degC none.
TEST_F(SubstanceModule, NoVapourPressureAboveTheCriticalTemperature)
{
    // The nitrogen row has no vapour pressure curve, so a value must come from the estimate with
    // Tc, Pc and omega.
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    m.GasMedium->SetSwitchStatus(0);
    m.p1->SetValue(5);
    const struct
    {
        Extended t;
        Extended pv;
    } cases[] = {{-160, 17.430L}, {20, NA}, {-140, NA}};
    // One module runs through the three temperatures. The first gives a pressure and the next
    // none, which also shows that an earlier result does not stay behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(D(c.t));
        m.T1->SetValue(c.t);
        Run();
        // NA cannot be compared by a ratio, so the rows without a vapour pressure take a branch of
        // their own.
        if (IsNA(c.pv))
            EXPECT_TRUE(IsNA(m.pv1->GetCalcValue())) << D(m.pv1->GetCalcValue());
        else
            EXPECT_NEAR(D(m.pv1->GetCalcValue() / c.pv), 1, 1e-3);
    }
}

TEST_F(SubstanceModule, AutomaticPhaseChangeShowsTheBoxOnceAndKeepsTheUsersValues)
{
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phLiquid);
    m.T1->SetValue(20);
    m.p1->SetValue(5);
    Run(); // the record is looked up, FluidName now comes from the database
    ASSERT_EQ(m.FluidName->GetInputState(), isDataBase);
    EXPECT_EQ(m.Phase->GetSwitchStatus(), phGas);
    // The user goes back to "Fluessig" while the module waits, then enters Zn.
    m.SetActive(false);
    m.Phase->SetSwitchStatus(phLiquid);
    m.MessageIfChangePhase->SetChecked(true);
    // Entered after the phase was set by hand, because a manual change of phase clears the user's
    // values.
    m.Zn->ModifyValue(0.98L);
    // The box is counted from here, so that earlier messages do not matter.
    const std::size_t calls = world.Ui.MessageCalls().size();
    Run();
    EXPECT_EQ(m.Phase->GetSwitchStatus(), phGas);
    ASSERT_EQ(world.Ui.MessageCalls().size(), calls + 1);
    EXPECT_TRUE(world.Ui.MessageCalls().back().Message.Msg.contains(QStringLiteral("Phasenwechsel")));
    // The 0.98 has to survive, whereas a change of phase by hand would have put Zn back to 1.
    EXPECT_NEAR(D(m.Zn->GetCalcValue()), 0.98, 1e-12);
    EXPECT_EQ(m.Zn->GetInputState(), isUser);
    // The phase already fits now, so a second calculation has no reason to show the box again.
    m.Calculate();
    EXPECT_EQ(world.Ui.MessageCalls().size(), calls + 1);
}

TEST_F(SubstanceModule, ManualPhaseChangeClearsTheUsersValues)
{
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    m.Zn->SetUserValue(0.98L);
    m.kappa1->SetUserValue(1.3L);
    m.RhoNRiM->SetSwitchStatus(0);
    m.StandardConditions->SetSwitchStatus(1);
    // The change of phase itself does the clearing, as no calculation runs in this test. Zn falls
    // back from 0.98 to 1, kappa1 becomes empty, and the two switches return to their defaults.
    m.Phase->SetSwitchStatus(phVapour);
    EXPECT_NEAR(D(m.Zn->GetCalcValue()), 1.0, 1e-12);
    EXPECT_FALSE(IsAvail(m.kappa1->GetCalcValue()));
    EXPECT_EQ(m.RhoNRiM->GetText(), QStringLiteral("M"));
    EXPECT_EQ(m.StandardConditions->GetSwitchStatus(), 0);
}

TEST_F(SubstanceModule, ChoosingAnOutsideFluidSelectsIt)
{
    // The two choices follow each other: picking an outside fluid copies its name to FluidName,
    // and naming a database fluid empties the outside choice.
    m.ExtFluids->SetText(QStringLiteral("*Wasser/Wasserdampf"));
    EXPECT_EQ(m.FluidName->GetText(), QStringLiteral("*Wasser/Wasserdampf"));
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    EXPECT_TRUE(m.ExtFluids->GetText().isEmpty());
}

TEST_F(SubstanceModule, OutsideLibraryFluidWithoutTheLibraryGets128Twice)
{
    m.FluidName->SetText(QStringLiteral("R134a*"));
    // The fixture does hold this fluid, but with the library switched off it must not be used, and
    // its kind falls back to stOthers.
    m.UseExtFluid->SetChecked(false);
    m.Phase->SetSwitchStatus(phLiquid);
    m.T1->SetValue(20);
    m.p1->SetValue(10);
    Run();
    EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), stOthers);
    // The message belongs on the fluid and on the check box that would allow the library, once on
    // each.
    EXPECT_EQ(Count(128, m.FluidName), 1);
    EXPECT_EQ(Count(128, m.UseExtFluid), 1);
}

TEST_F(SubstanceModule, VapourChosenButLiquidCalculated)
{
    // n-hexane at 20 C and 5 bar is liquid: Antoine gives 0.16 bar and 68.7 C at 1 bar.
    m.FluidName->SetText(QStringLiteral("n-Hexan"));
    // With the automatic change on, the module would correct the phase itself and the conflict
    // would not be reported.
    m.ChangePhase->SetChecked(false);
    m.Phase->SetSwitchStatus(phVapour);
    m.T1->SetValue(20);
    m.p1->SetValue(5);
    Run();
    ASSERT_EQ(m.CalculatedPhase->GetSwitchStatus(), cpLiquid);
    // The temperature and the pressure each carry a message of their own: 20 C lies below the
    // boiling point and 5 bar far above the 0.16 bar of vapour pressure. The density depends on
    // both and is marked too.
    EXPECT_EQ(Count(117, m.T1), 1);
    EXPECT_EQ(Count(116, m.p1), 1);
    EXPECT_EQ(Count(116, m.rho1), 1);
    EXPECT_GT(m.GetErrorCount(), 0);
    EXPECT_EQ(m.Phase->GetSwitchStatus(), phVapour);
}

TEST_F(SubstanceModule, NaturalGasBoundsAndTheirReturn)
{
    // Fresh parameters supply the ordinary bounds, so the test need not repeat those figures.
    const TInputParameter plainT(nullptr, qTemperature);
    const TInputParameter plainP(nullptr, qPressureBar);
    m.FluidName->SetText(QStringLiteral("AGA8 Gas"));
    m.Phase->SetSwitchStatus(phGas);
    m.T1->SetValue(20);
    m.p1->SetValue(50);
    Run();
    EXPECT_NEAR(D(m.T1->GetLowerBound()), -80.0, 1e-9);
    EXPECT_NEAR(D(m.T1->GetUpperBound()), 400.0, 1e-9);
    EXPECT_NEAR(D(m.p1->GetUpperBound()), 2800.0, 1e-9);
    EXPECT_TRUE(m.Concentration->GetUtilized());
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    // The gas bounds must not outlive the gas: after the change of fluid both items have to equal
    // the fresh parameters again.
    Run();
    EXPECT_EQ(D(m.T1->GetLowerBound()), D(plainT.GetLowerBound()));
    EXPECT_EQ(D(m.T1->GetUpperBound()), D(plainT.GetUpperBound()));
    EXPECT_EQ(D(m.p1->GetUpperBound()), D(plainP.GetUpperBound()));
    EXPECT_FALSE(m.Concentration->GetUtilized());
}

TEST_F(SubstanceModule, SubstanceTypeSwitchesWhatTakesPart)
{
    m.SubstanceType->SetSwitchStatus(5);
    EXPECT_TRUE(m.Pl1->GetUtilized());
    EXPECT_TRUE(m.xMv->GetUtilized());
    // The molar mass follows from the mixture here, so it cannot be typed in; with type 2 it can.
    EXPECT_FALSE(m.M->GetCanBeModified());
    m.SubstanceType->SetSwitchStatus(2);
    EXPECT_FALSE(m.tl1->GetUtilized());
    for (TModifyParameter* p : {m.M, m.Tc, m.Tt, m.Pc})
        EXPECT_TRUE(p->GetCanBeModified()) << p->GetName().toStdString();
}

TEST_F(SubstanceModule, TemperatureAfterAChangeOfStateComesFromTheEngine)
{
    // Saturated steam throttled: from h'' at 10 bar (2777.1 kJ/kg, IF97) to 1 bar gives superheated steam
    // above 100 C.
    Water(180, 10);
    m.Phase->SetSwitchStatus(phVapour);
    Run();
    // Both are filled by the call. It gets the new pressure in bar and the enthalpy in kJ/kg,
    // which throttling leaves unchanged.
    Extended t2 = NA, x2 = NA;
    m.CalculateT2(t2, x2, 1.0L, 2777.1L, fsNormal, false);
    EXPECT_GT(D(t2), 100.0);
    // Expansion at constant enthalpy cools the steam, so the result has to stay below the 180 C it
    // started from.
    EXPECT_LT(D(t2), 180.0);
}

} // namespace

namespace {

TEST_F(SubstanceModule, BetweenThePhases)
{
    // Without the vapour and liquid limits the conflict is told on T1 and on the calculated phase; 127 when
    // the user's phase is checked and not changed automatically, 125 otherwise.
    const struct
    {
        bool changePhase;
        int message;
    } cases[] = {{false, 127}, {true, 125}};
    for (const auto& k : cases) {
        m.FluidName->SetText(QStringLiteral("Zweiphasig*"));
        m.UseExtFluid->SetChecked(true);
        m.ChangePhase->SetChecked(k.changePhase);
        m.Phase->SetSwitchStatus(phLiquid);
        m.T1->SetValue(20);
        // Equal to the vapour pressure that the fixture's fluid reports, so the state lies between
        // the phases.
        m.p1->SetValue(3);
        Run();
        ASSERT_EQ(m.CalculatedPhase->GetSwitchStatus(), cpZweiPhasig) << k.message;
        EXPECT_EQ(Count(k.message, m.T1), 1) << k.message;
        EXPECT_EQ(Count(k.message, m.p1), 1) << k.message;
        EXPECT_EQ(Count(k.message, m.CalculatedPhase), 1) << k.message;
    }
}

TEST_F(SubstanceModule, ImpossibleHumidity)
{
    // Moist nitrogen at 120 C and 1.5 bar: saturated water vapour alone would hold 1.985 bar (IF97), so a
    // relative humidity of 100 % cannot be.
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    // Keeps the chosen gas phase, so that the humidity is the one thing wrong.
    m.ChangePhase->SetChecked(false);
    m.Phase->SetSwitchStatus(phGas);
    m.GasMedium->SetSwitchStatus(1);
    m.HumidityType->SetSwitchStatus(0);
    m.PhiRel->SetUserValue(100);
    m.T1->SetValue(120);
    m.p1->SetValue(1.5L);
    Run();
    ASSERT_EQ(m.CalculatedPhase->GetSwitchStatus(), cpGas);
    // The impossible pressure itself remains visible: at 100 % it is the full 1.985 bar against a
    // total of 1.5 bar. The cause gets 115, the results that cannot be formed get 103.
    EXPECT_GT(D(m.PvW->GetCalcValue()), 1.5);
    EXPECT_EQ(Count(115, m.PhiRel), 1);
    EXPECT_EQ(Count(103, m.rho1), 1);
    EXPECT_EQ(Count(103, m.eta1), 1);
}

TEST_F(SubstanceModule, UndefinedPhase)
{
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.ChangePhase->SetChecked(false);
    // Without a phase the module cannot tell which inputs apply, so the switch is marked and items
    // such as GasMedium and kappa1 take no part.
    m.Phase->SetSwitchStatus(phUndef);
    m.T1->SetValue(20);
    m.p1->SetValue(5);
    Run();
    EXPECT_EQ(Count(112, m.Phase), 1);
    EXPECT_FALSE(m.GasMedium->GetUtilized());
    EXPECT_FALSE(m.kappa1->GetUtilized());
}

} // namespace

namespace {

TEST_F(SubstanceModule, GergCriticalDataReplaceTheItemsOnlyAtOnePercent)
{
    const struct
    {
        Extended tc, pc;       // the items' values before
        Extended tcAfter, pcAfter;
    } cases[] = {{-82.0L, 45.8L, -82.0L, 45.8L},    // within 1 %: kept
                 {-70.0L, 40.0L, -82.59L, 45.99L}}; // 15 % and 13 %: replaced
    for (const auto& c : cases) {
        // Inactive while the inputs change, so that the starting values below are still in place
        // when Run begins.
        m.SetActive(false);
        m.FluidName->SetText(QStringLiteral("GERG Gas"));
        m.ChangePhase->SetChecked(false);
        m.Phase->SetSwitchStatus(phGas);
        m.T1->SetValue(20);
        m.p1->SetValue(50);
        m.Tc->AssignValue(c.tc);
        m.Pc->AssignValue(c.pc);
        Run();
        EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), stGERG);
        EXPECT_NEAR(D(m.Tc->GetCalcValue()), D(c.tcAfter), 1e-9) << D(c.tc);
        EXPECT_NEAR(D(m.Pc->GetCalcValue()), D(c.pcAfter), 1e-9) << D(c.pc);
        // The lower bound is 90 K, written in Celsius as -183.15.
        EXPECT_NEAR(D(m.T1->GetLowerBound()), 90.0 - 273.15, 1e-9);
        EXPECT_NEAR(D(m.p1->GetUpperBound()), 3000.0, 1e-9);
    }
}

} // namespace

namespace {

TEST_F(SubstanceModule, TheNewlyGivenViscosityTakesOverTheOverrule)
{
    m.eta1->OverruleValue(0.001L, false);
    ASSERT_TRUE(m.eta1->GetOverruled());
    // The overrule moves from the dynamic to the kinematic viscosity, and the item that is now the
    // given one has to be open for input.
    m.ViscosityType->SetSwitchStatus(1);
    EXPECT_TRUE(m.Ny1->GetOverruled());
    EXPECT_FALSE(m.Ny1->GetReadOnly());
}

} // namespace

namespace {

TEST_F(SubstanceModule, ImpossibleSpecificHumidityIsToldOnXSpecToo)
{
    // A positive specific humidity x always gives a vapour partial pressure x/(x + 0.622)*p below p; a
    // negative one leaves no relative humidity, which is as impossible.
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.ChangePhase->SetChecked(false);
    m.Phase->SetSwitchStatus(phGas);
    m.GasMedium->SetSwitchStatus(1);
    m.HumidityType->SetSwitchStatus(htSpecific);
    // By the formula above this gives -0.1 / 0.522 * 1.5 = -0.29 bar, a pressure that no vapour
    // can have.
    m.XSpec->SetUserValue(-0.1L);
    m.T1->SetValue(60);
    m.p1->SetValue(1.5L);
    Run();
    ASSERT_EQ(m.CalculatedPhase->GetSwitchStatus(), cpGas);
    EXPECT_EQ(Count(115, m.PhiRel), 1);
    // Under this humidity type the user typed XSpec and not PhiRel, so the item that was entered
    // has to be marked as well.
    EXPECT_EQ(Count(115, m.XSpec), 1);
    EXPECT_EQ(Count(103, m.rho1), 1);
    EXPECT_EQ(Count(103, m.eta1), 1);

    // A possible one tells nothing of the kind.
    m.XSpec->SetUserValue(0.01L);
    Run();
    // The value 0.01 gives 0.01 / 0.632 * 1.5 = 0.024 bar, far below saturation at 60 C. Since
    // both counts were 1 before, this also shows that a new run withdraws the old messages.
    EXPECT_EQ(Count(115, m.PhiRel), 0);
    EXPECT_EQ(Count(115, m.XSpec), 0);
    EXPECT_TRUE(IsAvail(m.rho1->GetCalcValue()));
}

} // namespace
