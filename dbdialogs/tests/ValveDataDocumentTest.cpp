// The valve-data document on the shipped valve database: its items, its reset, its checks and look-ups.

#include "dbdialogs/tests/ValveDataTestEnv.h"

#include "foundation/decl/MxClasses.h"

namespace {

using ValveDataDocument = ValveDataTest;

const QStringList cDetailed{"DNInlet",   "Seat",      "Stroke",    "Strut",     "DeadAngle", "f1",
                            "f2",        "g1",        "g2",        "f1func",    "f2func",    "g1func",
                            "g2func",    "dLaCoLiq",  "dLLiq0500", "dLLiq1000", "dLLiq2000", "dLLiq4000",
                            "dLaCoGas",  "dLGas0500", "dLGas1000", "dLGas2000", "dLGas4000", "BallValveType",
                            "ButterflyType", "GlobeType", "RotaryType", "uMaxNoCav", "uMaxCav", "uMaxFlashing",
                            "uMaxPartCav", "phi0"};

} // namespace

TEST_F(ValveDataDocument, ItemsAsTheDocumentPublishesThem)
{
    ASSERT_TRUE(Loaded);
    EXPECT_EQ(Doc->GetModuleId(), "ControlValveDescription");
    EXPECT_EQ(Doc->FileExtension(), "");
    EXPECT_EQ(Doc->Va4FileName(), "");
    EXPECT_EQ(Doc->ModuleDescription(), "-");
    EXPECT_NE(GetClass(QStringLiteral("TSCMaValve")), nullptr);
    EXPECT_FALSE(Doc->ParQuill());
    const TMCMaValve& m = M();
    ASSERT_EQ(m.ValveItems().size(), 64u);
    // The document's own spellings reach the same items.
    for (const char* n : {"PNClass", "Sigma_mrfunc", "SndDN", "kvs", "ValveType", "FreeCurves"})
        EXPECT_EQ(Doc->CalcItemByName(QString::fromLatin1(n)), m.CalcItemByName(QString::fromLatin1(n))) << n;
    // The detailed view as a new module marks it; the document hides the dead angle.
    EXPECT_EQ(cDetailed.size(), 32);
    const TMCMaValve created;
    for (const QString& n : cDetailed)
        EXPECT_EQ(created.CalcItemByName(n)->TCalcItem::GetDetailLevel(), dlHigh) << n.toStdString();
    EXPECT_EQ(m.DeadAngle->TCalcItem::GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m.kvs->GetCaption(), "Nenndurchflusskoeffizient");
    EXPECT_EQ(m.dLLiq1000->GetShortCaption(), "<Delta>L");
    EXPECT_EQ(m.GlobeType->GetValueList().value(1), "Parabolic plug");
    EXPECT_EQ(m.CharacteristicType->GetValueCount(), 9);
    for (int id = 1; id <= 13; ++id) {
        EXPECT_TRUE(m.FunctionSwitch(id)->GetReadOnly()) << id;
        EXPECT_EQ(Doc->GetVMByName(m.FunctionSwitch(id)->GetName().toUpper()), id);
    }
    EXPECT_EQ(Doc->GetVMByName(QStringLiteral("kvs")), 0);
    EXPECT_EQ(Doc->GetPointSeries(13).Count(), 0);
    // The valve types in the row order of the name table, in the language of the database.
    TMCMaValve& w = M();
    w.InitSwitchesValveType();
    EXPECT_EQ(w.ValveType->GetValueList(),
              QStringList({"Hubventil", "Drehstellventil", "Stellklappe", "Kugelhahn", "Sonstige Ventile",
                           "Gleitschieber", "Axialventil"}));
}

TEST_F(ValveDataDocument, ResetPresetsTheNoiseValuesAndEmptiesTheCurveLists)
{
    TMCMaValve& m = M();
    Recalculate();
    EXPECT_GT(m.FreeCurves->GetValueCount(), 0);
    Enter(m.f1, 2);
    Enter(m.kvs, 10);
    Doc->Storno();
    EXPECT_EQ(m.f1->GetValue(), -7.0L);
    EXPECT_EQ(m.f2->GetValue(), 0.0L);
    EXPECT_EQ(m.g1->GetValue(), -3.2L);
    EXPECT_EQ(m.g2->GetValue(), 1.0L);
    for (TInputParameter* p : {m.dLLiq0500, m.dLLiq1000, m.dLLiq2000, m.dLLiq4000})
        EXPECT_EQ(p->GetValue(), -3.0L);
    for (TInputParameter* p : {m.dLGas0500, m.dLGas1000, m.dLGas2000, m.dLGas4000})
        EXPECT_EQ(p->GetValue(), 3.0L);
    EXPECT_FALSE(IsAvail(m.kvs->GetCalcValue()));
    EXPECT_EQ(m.EnteredCurves->GetValueCount(), 0);
    EXPECT_EQ(m.FreeCurves->GetValueCount(), 0);
}

TEST_F(ValveDataDocument, VelocityLimitsAndTheirOrder)
{
    TMCMaValve& m = M();
    struct Case
    {
        const char* name;
        Extended noCav, partCav, cav;
        std::vector<int> onCav, onPartCav, onNoCav;
    };
    // The limits are 3, 5 and 8 m/s: a value equal to its limit passes.
    const Case cases[] = {
        {"at the limit", NA, NA, 3.0L, {}, {}, {}},
        {"above", NA, NA, 3.0001L, {968}, {}, {}},
        {"order", 6, 7, 2, {}, {903, 968}, {903}},
        {"all in order", 8, 5, 3, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const std::pair<TInputParameter*, Extended> values[] = {
            {m.uMaxNoCav, c.noCav}, {m.uMaxPartCav, c.partCav}, {m.uMaxCav, c.cav}};
        for (const auto& [p, v] : values)
            IsAvail(v) ? Enter(p, v) : Clear(p);
        Recalculate();
        EXPECT_EQ(SortedNumbersOn(m.uMaxCav), c.onCav) << c.name;
        EXPECT_EQ(SortedNumbersOn(m.uMaxPartCav), c.onPartCav) << c.name;
        EXPECT_EQ(SortedNumbersOn(m.uMaxNoCav), c.onNoCav) << c.name;
    }
    // uMaxNoCav must be the greater: both messages name it first.
    for (const TShown& s : MessagesOn(m.uMaxNoCav))
        EXPECT_EQ(s.Items, (TCalcItemList{m.uMaxNoCav, m.uMaxNoCav, m.uMaxPartCav}));
    for (const TShown& s : MessagesOn(m.uMaxPartCav)) {
        if (s.No == 903) {
            EXPECT_EQ(s.Items, (TCalcItemList{m.uMaxPartCav, m.uMaxNoCav, m.uMaxPartCav}));
        }
    }
    // The limit passed is named with its unit.
    Clear(m.uMaxPartCav);
    Clear(m.uMaxNoCav);
    Enter(m.uMaxCav, 3.0001L);
    Recalculate();
    ASSERT_EQ(MessagesOn(m.uMaxCav).size(), 1u);
    EXPECT_TRUE(MessagesOn(m.uMaxCav)[0].Text.contains(QStringLiteral("3 m/s")))
        << MessagesOn(m.uMaxCav)[0].Text.toStdString();
}

TEST_F(ValveDataDocument, FactorOrderAndSeatAgainstSize)
{
    TMCMaValve& m = M();
    Enter(m.fl2_75, 0.5L);
    Enter(m.kc_75, 0.6L);
    Recalculate();
    EXPECT_EQ(NumbersOn(m.fl2_75), std::vector<int>{903});
    EXPECT_EQ(NumbersOn(m.kc_75), std::vector<int>{903});
    EXPECT_EQ(MessagesOn(m.kc_75)[0].Items, (TCalcItemList{m.kc_75, m.fl2_75, m.kc_75}));
    Enter(m.kc_75, 0.5L);
    Recalculate();
    EXPECT_EQ(CountOf(903), 0);

    Enter(m.Seat, 60);
    m.DNV->SetText(QStringLiteral("DN 50"));
    Recalculate();
    ASSERT_EQ(NumbersOn(m.DNV), std::vector<int>{903});
    EXPECT_EQ(MessagesOn(m.Seat)[0].Items, (TCalcItemList{m.Seat, m.DNV, m.Seat}));
    m.DNV->SetText(QStringLiteral("DN 65"));
    Recalculate();
    EXPECT_EQ(CountOf(903), 0);
    m.DNV->SetText(QStringLiteral("keine Nennweite"));
    Recalculate();
    EXPECT_EQ(CountOf(903), 0);
}

TEST_F(ValveDataDocument, NominalSizesAreFoundByValue)
{
    const TMCMaValve& m = M();
    TClientDataSet& sizes = Vdb().COVDNTable();
    sizes.SetFilter(QStringLiteral("StandardId = 1"));
    sizes.SetFiltered(true);
    struct Case
    {
        QString name;
        Extended mm;
    };
    const Case cases[] = {
        {"DN 50", 50},
        {"2\"", Extended(50.8)},            // the ANSI name of the same row
        {"1/2\"", Extended(12.7)},          // a quote inside the name
        {"DN 50' OR '1'='1", 0},   // no name, and read as no filter
        {"dn 50", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.GetDNValue(c.name), c.mm) << c.name.toStdString();
    EXPECT_TRUE(sizes.Filtered());
    EXPECT_EQ(sizes.Filter(), "StandardId = 1");
}

TEST_F(ValveDataDocument, LineValveSizeCopiesAndRelabelsTheOutletSize)
{
    TMCMaValve& m = M();
    m.DNV->SetText(QStringLiteral("DN 80"));
    m.DNInlet->SetText(QStringLiteral("DN 65"));
    m.LineValveSize->SetChecked(true);
    EXPECT_EQ(m.DNInlet->GetText(), "DN 80");
    m.DNV->SetText(QStringLiteral("DN 100"));
    EXPECT_EQ(m.DNInlet->GetText(), "DN 100");
    EXPECT_EQ(m.DNInlet->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m.LineValveSize->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.DNV->GetCaption(), "Ventilnennweite");
    EXPECT_EQ(m.DNV->GetShortCaption(), "DN");
    m.LineValveSize->SetChecked(false);
    m.DNV->SetText(QStringLiteral("DN 125"));
    EXPECT_EQ(m.DNInlet->GetText(), "DN 100");
    EXPECT_EQ(m.DNInlet->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.DNV->GetCaption(), "Ventilnennweite im Ausgang");
    EXPECT_EQ(m.DNV->GetShortCaption(), "DN2");
}

// Expected values: the rows of the typical-value table (databases/valves/tables/cdsValveDat7.csv) for the
// valve type, trim code and flow to open.
TEST_F(ValveDataDocument, TypicalValuesFollowTypeAndTrim)
{
    TMCMaValve& m = M();
    m.InitSwitchesValveType();
    m.InwardFlow->SetSwitchStatus(0);
    Enter(m.kvs, 10);
    struct Case
    {
        const char* name;
        int type, trimPosition;
        bool globe, rotary, butterfly, ball;
        Extended g1, g2;
    };
    const Case cases[] = {
        {"globe, blank trim: code 11", 0, 0, true, false, false, false, -3.5L, Extended(0.8)},
        {"globe, parabolic plug: code 12", 0, 1, true, false, false, false, -3.0L, Extended(0.8)},
        {"other valves: no trim, code 0", 4, -1, false, false, false, false, -3.0L, 1.0L},
    };
    for (const Case& c : cases) {
        m.ValveType->SetSwitchStatus(c.type);
        if (c.trimPosition >= 0)
            m.GlobeType->SetSwitchStatus(c.trimPosition);
        EXPECT_EQ(m.GlobeType->GetUtilized(), c.globe) << c.name;
        EXPECT_EQ(m.RotaryType->GetUtilized(), c.rotary) << c.name;
        EXPECT_EQ(m.ButterflyType->GetUtilized(), c.butterfly) << c.name;
        EXPECT_EQ(m.BallValveType->GetUtilized(), c.ball) << c.name;
        EXPECT_EQ(m.TypicalValues().g1, c.g1) << c.name;
        EXPECT_EQ(m.TypicalValues().g2, c.g2) << c.name;
    }
    EXPECT_EQ(m.TrimIndex(), 0);
    // A new Kvs looks the values up again and recalculates.
    int calculations = 0;
    m.AfterCalculate = [&calculations](TObject*) { ++calculations; };
    Enter(m.kvs, 16);
    EXPECT_GE(calculations, 1);
    m.AfterCalculate = nullptr;
    // Kvs from Cvs alone: both hold the capacity in m3/h (10 m3/h, shown as 11.5609922074612 US gallons per
    // minute); a Kvs emptied after leaves the Cvs typed.
    Enter(m.Cvs, 10);
    Clear(m.kvs);
    EXPECT_NEAR(static_cast<double>(m.GetKvsValue()), 10.0, 1e-13);
    Clear(m.Cvs);
    EXPECT_FALSE(IsAvail(m.GetKvsValue()));
}

TEST_F(ValveDataDocument, CurvesFixTheirValuesAndLists)
{
    TMCMaValve& m = M();
    tPolynom k{};
    k[1] = 1;
    D().LoadByHand(vmCharacteristic, false, k, 1, 0, 1);
    D().SetCharacteristicType(ctMVLin);
    D().LoadByHand(vmLowNoiseLiq, false, k, 1, 0, 1);
    D().LoadByHand(vmFl2, false, k, 1, 0, 1);
    D().SetFlSquare75(0.81L);
    Enter(m.fl2_75, 0.5L);
    Recalculate();
    EXPECT_TRUE(m.CharFunc->GetChecked());
    EXPECT_EQ(m.CharacteristicType->GetSwitchStatus(), int(ctMVLin));
    EXPECT_TRUE(m.CharacteristicType->GetReadOnly());
    EXPECT_EQ(m.CharacteristicType->CreateVisibleValueList(), QStringList{"Messwerte (lin)"});
    EXPECT_EQ(m.LowNoiseDesignLiq->GetSwitchStatus(), 3);
    EXPECT_TRUE(m.LowNoiseDesignLiq->GetReadOnly());
    EXPECT_EQ(m.fl2_75->GetValue(), 0.81L);
    EXPECT_TRUE(m.fl2_75->GetReadOnly());
    EXPECT_FALSE(m.xt_75->GetReadOnly());
    EXPECT_EQ(CountOf(915), 0);
    EXPECT_EQ(m.EnteredCurves->GetValueList(), QStringList({"CharFunc", "fl2func", "dlaLiqFunc"}));
    EXPECT_EQ(m.FreeCurves->GetValueCount(), 10);
    EXPECT_EQ(m.FreeCurves->IndexOfText(QStringLiteral("CharFunc")), -1);

    // Without the curves: the user's choice, and measured values without a curve are doubtful.
    D().Storno(vmCharacteristic);
    D().Storno(vmLowNoiseLiq);
    D().Storno(vmFl2);
    Recalculate();
    EXPECT_FALSE(m.CharacteristicType->GetReadOnly());
    EXPECT_EQ(m.CharacteristicType->CreateVisibleValueList(),
              QStringList({"Gleichprozentig", "Linear", "Modifiziert", "Auf/Zu"}));
    EXPECT_EQ(NumbersOn(m.CharacteristicType), std::vector<int>{915});
    m.CharacteristicType->SetSwitchStatus(1);
    Recalculate();
    EXPECT_EQ(CountOf(915), 0);
    EXPECT_FALSE(m.LowNoiseDesignLiq->IsVisible(3));
    EXPECT_TRUE(m.LowNoiseDesignLiq->IsVisible(2));
    EXPECT_FALSE(m.fl2_75->GetReadOnly());
    EXPECT_EQ(m.EnteredCurves->GetValueCount(), 0);
    EXPECT_EQ(m.FreeCurves->GetValueCount(), 13);
}

TEST_F(ValveDataDocument, NoiseValuesAgainstTheirTypicalValues)
{
    TMCMaValve& m = M();
    Enter(m.dLaCoLiq, 2);
    Recalculate();
    EXPECT_EQ(NumbersOn(m.dLaCoLiq), std::vector<int>{104});
    EXPECT_EQ(m.dLaCoLiq->GetDetailLevel(), dlLow);
    Clear(m.dLaCoLiq);
    Recalculate();
    EXPECT_TRUE(NumbersOn(m.dLaCoLiq).empty());
    EXPECT_EQ(m.dLaCoLiq->GetDetailLevel(), dlHigh);
    // One octave value shown always shows all four.
    m.dLLiq2000->SetShowAlways(true);
    Recalculate();
    for (TInputParameter* p : {m.dLLiq0500, m.dLLiq1000, m.dLLiq2000, m.dLLiq4000})
        EXPECT_TRUE(p->GetShowAlways());
    for (TInputParameter* p : {m.dLGas0500, m.dLGas4000})
        EXPECT_FALSE(p->GetShowAlways());
}

TEST_F(ValveDataDocument, AShippedValveFillsItsCurveFactors)
{
    ASSERT_TRUE(Loaded);
    SetShippedValve(1);
    Recalculate();
    TMCMaValve& m = M();
    EXPECT_EQ(m.ValveType->GetSelectedValue(), "Hubventil");
    EXPECT_TRUE(m.fl2func->GetChecked());
    EXPECT_TRUE(m.xtfunc->GetChecked());
    EXPECT_TRUE(m.fdfunc->GetChecked());
    EXPECT_FALSE(m.zyfunc->GetChecked());
    // The valve's own 75 % values (data/Daten/COVBase.csv, valve 1).
    EXPECT_EQ(m.fl2_75->GetValue(), 0.81L);
    EXPECT_EQ(m.xt_75->GetValue(), 0.74L);
    EXPECT_EQ(m.fd_75->GetValue(), 0.46L);
    EXPECT_EQ(m.EnteredCurves->GetValueList(), QStringList({"fl2func", "xtfunc", "fdfunc"}));
}

TEST_F(ValveDataDocument, TheAfterCalculationEventFollowsAFailedStep)
{
    int after = 0;
    M().AfterCalculate = [&after](TObject*) { ++after; };
    Doc->BeforeCalculate = [](TObject*) { throw EMxException(QStringLiteral("failed step")); };
    EXPECT_THROW(M().Calculate(), EMxException);
    EXPECT_EQ(after, 1);
    Doc->BeforeCalculate = nullptr;
    M().AfterCalculate = nullptr;
}
