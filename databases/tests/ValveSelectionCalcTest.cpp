/*
 * Checks what the valve selection module calculates once its inputs are set: Kvs, the typical
 * coefficients and their corrected values, class and size names, units and messages. A case sets
 * module items through M() or the valve record through VD(), calls Calculate and reads the items
 * back. Values come either from a chosen database valve or from a hand-made store of typical
 * values. The fixture hooks its own message container into the module for the length of a test, so
 * messages can be counted.
 */
#include "calc/items/CalcMessage.h"
#include "calc/modules/MessageCatalogue.h"
#include "databases/tests/ValveSelectionTestEnv.h"

namespace {

// A store of typical values that a case sets by hand: no polynomials, so Fd stays its 75 % value.
trValveDataStore Store(Extended fl2, Extended xt, Extended fd, Extended zy)
{
    // Starting from the empty store keeps the fields not named here, Kc among them, at what
    // EmptyValveDataStore gives. The four limits are the same in each case, so the cases differ
    // only in the arguments.
    trValveDataStore s = EmptyValveDataStore();
    s.fl2 = fl2;
    s.xt = xt;
    s.fd = fd;
    s.zy = zy;
    s.uMaxCav = 3;
    s.uMaxNoCav = 8;
    s.uMaxFlashing = 60;
    s.uMaxPartCav = 5;
    return s;
}

class ValveSelectionCalc : public ValveSelectionTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the module is used right after it.
        ValveSelectionTest::SetUp();
        M().SetCalcMessages(&Messages);
        M().SetActive(true);
    }
    void TearDown() override
    {
        // Messages belongs to this class and is destroyed before the base's own members, so the
        // module has to let go of the pointer while the container still exists.
        M().SetCalcMessages(nullptr);
        ValveSelectionTest::TearDown();
    }
    // Returns the number of hits rather than a yes or no, so a message raised twice shows up as 2.
    int CountOf(int number) const
    {
        int n = 0;
        for (int i = 0; i < Messages.MessageCount(); ++i)
            if (Messages.MessageItem(i)->No() == number) ++n;
        return n;
    }
    TCalcMessageContainer Messages;
};

TEST_F(ValveSelectionCalc, CalculatedKvsFromWhatIsGiven)
{
    struct Case
    {
        Extended kvs, suggested, kv, expected;
    };
    // The order of preference is the valve's own Kvs, then the suggestion if a kv is given, then
    // 1.5 x kv, and 25 when none of these applies. With kv = 10 and no suggestion this gives 15.
    const Case cases[] = {
        {NA, NA, NA, 25}, // nothing given
        {NA, NA, 10, 15}, // 1.5 x kv
        {NA, 30, NA, 25}, // the suggestion counts only with a kv
        {NA, 30, 10, 30}, //
        {40, 30, 10, 40}, // the valve's own
    };
    for (const Case& c : cases) {
        M().kvs->SetValue(c.kvs);
        M().Suggestedkvs->SetValue(c.suggested);
        M().kv->SetValue(c.kv);
        EXPECT_EQ(AsDouble(M().GetCalculatedKvs()), AsDouble(c.expected));
        EXPECT_EQ(AsDouble(M().CalculatedKvs()), AsDouble(c.expected));
    }
}

TEST_F(ValveSelectionCalc, TheFdCurveGivesTheCorrectedFdAndNeverMoreThanOne)
{
    ChooseValve1();
    M().Calculate();
    // Without the curve switched on, the value below would not come from the polynomial, so the
    // test stops here.
    ASSERT_TRUE(M().fdFunc->GetChecked());
    // Curve 15: 0.4 + 0.5 x, read at Kv / Kvs = 0.75.
    EXPECT_NEAR(AsDouble(M().fd_75c->GetValue()), 0.775, 1e-12);
    // This polynomial gives 1.2 + 0.5 x 0.75 = 1.575 at the same opening, well above the limit, so
    // the result has to be exactly 1.
    VD().LoadByHand(vmFd, false, tPolynom{1.2L, 0.5L}, 1, 0, 1);
    M().Calculate();
    EXPECT_EQ(AsDouble(M().fd_75c->GetValue()), 1.0);
}

TEST_F(ValveSelectionCalc, UtilizationOfTheCoefficientsByPhase)
{
    struct Case
    {
        TEPhase phase;
        bool xt, kc, zy;
    };
    // xT takes part in all phases listed but the liquid one; Kc and Zy take part in the liquid and
    // in both mixed phases. Only the mixed phases need all three.
    const Case cases[] = {
        {phLiquid, false, true, true},  {phMixPhaseV, true, true, true}, {phMixPhaseG, true, true, true},
        {phVapour, true, false, false}, {phGas, true, false, false},     {phGasOp, true, false, false},
    };
    for (const Case& c : cases) {
        M().Phase->SetSwitchStatus(c.phase);
        M().Calculate();
        EXPECT_EQ(M().xt_75->GetUtilized(), c.xt) << int(c.phase);
        EXPECT_EQ(M().Kc_75->GetUtilized(), c.kc) << int(c.phase);
        EXPECT_EQ(M().zy_75->GetUtilized(), c.zy) << int(c.phase);
        // Without a valve there is no curve, so no curve switch takes part.
        EXPECT_FALSE(M().xtFunc->GetUtilized()) << int(c.phase);
        EXPECT_FALSE(M().KcFunc->GetUtilized()) << int(c.phase);
        EXPECT_FALSE(M().zyFunc->GetUtilized()) << int(c.phase);
        EXPECT_TRUE(M().fl2_75->GetUtilized());
    }
}

TEST_F(ValveSelectionCalc, AMultiholePlugTakesFdFromTheHolesAndZyFromThePerforatedPlug)
{
    M().ValveType->SetSwitchStatus(vtGlobe);
    M().GlobeType->SetSwitchStatus(4);
    M().n0->SetValue(16);
    M().Phase->SetSwitchStatus(phLiquid);
    VD().SetValveDataStore(Store(0.81L, 0.7L, 0.3L, 0.2L));
    // The checks follow a second pass, so they also show that the results hold when the
    // calculation is repeated on its own output.
    M().Calculate();
    M().Calculate();
    EXPECT_TRUE(M().n0->GetUtilized());
    // 1 / sqrt(16) = 0.25 from the hole count takes the place of the stored 0.3.
    EXPECT_NEAR(AsDouble(M().fd_75->GetValue()), 0.25, 1e-15);
    EXPECT_NEAR(AsDouble(M().fd_75c->GetValue()), 0.25, 1e-15);
    // 1 / sqrt(4.5 + 1650 x 0.005^2 / (0.25^2 x sqrt 0.81)), below its bound 0.805383.
    EXPECT_NEAR(AsDouble(M().zy_75->GetValue()), 0.437130189, 1e-9);
    // Kc: 0.81^1.5 = 0.729 lies between (0.81 + Zy) / 2 and the bound.
    EXPECT_NEAR(AsDouble(M().Kc_75->GetValue()), 0.729, 1e-12);
    EXPECT_NEAR(AsDouble(M().fl2_75->GetValue()), 0.81, 1e-15);
    EXPECT_NEAR(AsDouble(M().xt_75->GetValue()), 0.7, 1e-15);

    // Another trim: n0 is not used and Fd is the typical one.
    M().GlobeType->SetSwitchStatus(1);
    VD().SetValveDataStore(Store(0.81L, 0.7L, 0.3L, 0.2L));
    M().Calculate();
    // n0 still holds 16 here, so an Fd of 0.25 below would mean that the holes still counted.
    EXPECT_FALSE(M().n0->GetUtilized());
    EXPECT_NEAR(AsDouble(M().fd_75->GetValue()), 0.3, 1e-15);
}

TEST_F(ValveSelectionCalc, TheUsersDeviationTakesTheTypicalValuesButKeepsTheValvesKc)
{
    struct Case
    {
        const char* what;
        bool flow;
        // The typical row expected (globe, cage trim 13, against the closing direction), or none to check.
        Extended fl2, xt, fd;
    };
    // The second case has no fixed numbers to compare; it only checks that the module's items
    // agree with the typical values in the store.
    const Case cases[] = {{"B: flow direction", true, 0.72L, 0.72L, 0.41L},
                          {"C: valve type", false, NA, NA, NA}};
    for (const Case& c : cases) {
        ChooseValve1();
        ASSERT_TRUE(M().ValveFromDatabase->GetChecked()) << c.what;
        // These values differ from the typical row (0.8 against 0.72, 0.75 against 0.72), so the
        // checks can tell which source was used.
        VD().SetFlSquare75(0.8L);
        VD().SetXt75(0.75L);
        VD().SetFd100(0.5L);
        VD().SetZy75(0.5L);
        VD().SetKc75(0.6L);
        M().Phase->SetSwitchStatus(phLiquid);
        M().Calculate();
        // The valve's own values first.
        EXPECT_NEAR(AsDouble(M().fl2_75->GetValue()), 0.8, 1e-15) << c.what;
        EXPECT_NEAR(AsDouble(M().xt_75->GetValue()), 0.75, 1e-15) << c.what;
        EXPECT_NEAR(AsDouble(M().zy_75->GetValue()), 0.5, 1e-15) << c.what;
        EXPECT_TRUE(M().fdFunc->GetChecked()) << c.what;
        // As the user's input does it: modified, then the value.
        if (c.flow) {
            M().InwardFlow->SetModified(true);
            // Takes the opposite of the valve's own direction, so the input is a real deviation
            // whatever the database row says.
            M().InwardFlow->SetSwitchStatus(VD().InwardFlow() == 0 ? 1 : 0);
        } else {
            M().ValveType->SetModified(true);
            M().ValveType->SetSwitchStatus(1);
        }
        M().Calculate();
        const trValveDataStore& s = VD().ValveDataStore();
        if (IsAvail(c.fl2)) {
            EXPECT_NEAR(AsDouble(s.fl2), AsDouble(c.fl2), 1e-15) << c.what;
            EXPECT_NEAR(AsDouble(s.xt), AsDouble(c.xt), 1e-15) << c.what;
            EXPECT_NEAR(AsDouble(s.fd), AsDouble(c.fd), 1e-15) << c.what;
        }
        // Without this check the comparisons below could pass with NA on both sides.
        ASSERT_TRUE(AreAvail(s.fl2, s.xt, s.fd)) << c.what;
        EXPECT_EQ(AsDouble(M().fl2_75->GetValue()), AsDouble(s.fl2)) << c.what;
        EXPECT_EQ(AsDouble(M().xt_75->GetValue()), AsDouble(s.xt)) << c.what;
        EXPECT_EQ(AsDouble(M().fd_75->GetValue()), AsDouble(s.fd)) << c.what;
        // The curves are off; xFz after IEC 60534-8-4 at C = 0.75 x 16 from the typical FL2 and Fd.
        EXPECT_FALSE(M().fdFunc->GetChecked()) << c.what;
        const Extended fdc = M().fd_75c->GetValue();
        // The 12 is 0.75 x 16. With FL2 = 0.72 and an Fd of 0.41, x would be 0.9 / sqrt(1 + 1.23 x
        // 3.7606), about 0.379.
        const Extended x = 0.9L / std::sqrt(1 + 3 * fdc * std::sqrt(12 / std::sqrt(s.fl2)));
        EXPECT_NEAR(AsDouble(M().zy_75->GetValue()), AsDouble(CheckZyFL2(x, s.fl2)), 1e-12) << c.what;
        EXPECT_NEAR(AsDouble(M().Kc_75->GetValue()), 0.6, 1e-15) << c.what;
        // The same module serves both cases, so the flags and the manufacturer are cleared before
        // ChooseValve1 runs again.
        M().InwardFlow->SetModified(false);
        M().ValveType->SetModified(false);
        M().VManufacturer->SetText(QString());
    }
}

TEST_F(ValveSelectionCalc, NamesOfTheClassesByTheValvesStandard)
{
    ChooseValve1();
    VD().SetPNText(QStringLiteral("PN 40"));
    VD().SetDNText(QStringLiteral("DN 50"));
    VD().SetDNInletText(QStringLiteral("DN 40"));
    struct Case
    {
        int standard;
        const char* pipeClass;
        const char *pnClass, *ansi, *ansiInlet;
        const char *pn, *dn, *dn1;
    };
    // Standard 1 shows the PN and DN names even with an ANSI pipe class, and standard 2 prefers
    // the ANSI names even with a DIN one. Under standard 3 the pipe class decides.
    const Case cases[] = {
        {1, "ANSI Class 150", "Class 300", "2\"", "1 1/2\"", "PN 40", "DN 50", "DN 40"},
        {2, "DIN PN 40", "Class 300", "2\"", "1 1/2\"", "Class 300", "2\"", "1 1/2\""},
        // The ANSI names missing: PN and DN fall back, the inlet does not.
        {2, "DIN PN 40", "", "", "", "PN 40", "DN 50", ""},
        {3, "ANSI Class 300", "Class 300", "2\"", "1 1/2\"", "Class 300", "2\"", "1 1/2\""},
        {3, "DIN PN 40", "Class 300", "2\"", "1 1/2\"", "PN 40", "DN 50", "DN 40"},
    };
    for (const Case& c : cases) {
        M().PipeClass->SetText(QString::fromLatin1(c.pipeClass));
        VD().SetStandardId(c.standard);
        VD().SetPNClassText(QString::fromLatin1(c.pnClass));
        VD().SetANSIText(QString::fromLatin1(c.ansi));
        VD().SetANSIInletText(QString::fromLatin1(c.ansiInlet));
        EXPECT_EQ(M().GetPN(), QString::fromLatin1(c.pn)) << c.standard << c.pipeClass;
        EXPECT_EQ(M().GetDN(), QString::fromLatin1(c.dn)) << c.standard << c.pipeClass;
        EXPECT_EQ(M().GetDN1(), QString::fromLatin1(c.dn1)) << c.standard << c.pipeClass;
    }
}

TEST_F(ValveSelectionCalc, TheReferenceUnitOfTheSeriesSetsTheUnitsOfItsValues)
{
    ChooseValve1();
    struct Case
    {
        int stored, index;
        int cvrUnit, prUnit, drUnit;
    };
    // A value the list does not name is read as its third index.
    const Case cases[] = {{1, 1, 0, 0, 0}, {0, 0, 1, 13, 1}, {7, 2, 1, 13, 1}, {-1, 2, 1, 13, 1}};
    for (const Case& c : cases) {
        VD().SetReferenceUnit(c.stored);
        M().Calculate();
        // Indexes 0 and 2 lead to the same three units, so only this check tells them apart.
        EXPECT_EQ(M().ReferenceUnit->GetSwitchStatus(), c.index) << c.stored;
        EXPECT_EQ(M().cvr->GetCalcUnitNo(), c.cvrUnit) << c.stored;
        EXPECT_EQ(M().pr->GetCalcUnitNo(), c.prUnit) << c.stored;
        EXPECT_EQ(M().dr->GetCalcUnitNo(), c.drUnit) << c.stored;
    }
}

TEST_F(ValveSelectionCalc, Message970WhileTheDatabaseValveMayBeModified)
{
    ChooseValve1();
    M().Calculate();
    EXPECT_EQ(CountOf(970), 0);
    M().ValveCanBeModified->SetChecked(true);
    M().Calculate();
    // Has to stop the test on a wrong count: with no message, the loop below would check nothing
    // and pass.
    ASSERT_EQ(CountOf(970), 1);
    for (int i = 0; i < Messages.MessageCount(); ++i)
        if (Messages.MessageItem(i)->No() == 970) {
            EXPECT_EQ(Messages.MessageItem(i)->CalcItem(), M().ValveCanBeModified);
        }
}

TEST_F(ValveSelectionCalc, AStoredFl2OfZeroRaisesNothing)
{
    // The typical values name an FL2 of 0; xFz cannot be formed from it.
    M().Phase->SetSwitchStatus(phLiquid);
    // The xFz formula divides by the root of FL2, so 0 cannot be used and the stored Zy of 0.25
    // stands.
    VD().SetValveDataStore(Store(0, 0.7L, 0.3L, 0.25L));
    EXPECT_NO_THROW(M().Calculate());
    EXPECT_NEAR(AsDouble(M().zy_75->GetValue()), 0.25, 1e-15);
    // Without a stored Zy, it is not available.
    VD().SetValveDataStore(Store(0, 0.7L, 0.3L, NA));
    // The item still holds the 0.25 of the first half, which could hide a missing result.
    M().zy_75->SetValue(NA);
    EXPECT_NO_THROW(M().Calculate());
    EXPECT_EQ(M().zy_75->GetValue(), NA);
    // The engines' function still raises.
    EXPECT_THROW(TCMValveDatabase::CalculateXfZ(12, 0.3L, 0, 6), EMathError);
    EXPECT_THROW(TCMValveDatabase::CalculateXfZPerforatedPlug(0.005L, 0, 0.81L, 6), EMathError);
}

TEST_F(ValveSelectionCalc, TheModulesFormulasAreTheEngines)
{
    // 0.9 / sqrt(1 + 3 x 0.3 x sqrt(100 / 0.9)) = 0.9 / 3.2383 = 0.27792.
    EXPECT_NEAR(AsDouble(TCMValveDatabase::CalculateXfZ(100, 0.3L, 0.81L, 6)), 0.27792, 5e-6);
    EXPECT_NEAR(AsDouble(TCMValveDatabase::CalculateXfZPerforatedPlug(0.005L, 0.1L, 0.81L, NA)), 0.33180,
                5e-6);
    // Starts at 0, so the 0.46 checked below can only have been written by the call.
    Extended fd = 0;
    TCMValveDatabase::Calculatefd(fd, 0.46L, NA, NA, 1, 11, ifOpening, false, nullptr);
    EXPECT_EQ(AsDouble(fd), AsDouble(0.46L));
}

} // namespace
