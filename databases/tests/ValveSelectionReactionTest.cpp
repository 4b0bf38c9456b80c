/*
 * Edits the selection module as a user would, one switch or item at a time, and checks what
 * follows in the other items, in the valve description and in the database module. The fixture
 * adds an active module to the shared set-up, and ChooseValve5 picks a valve that carries both a
 * Kv and a Cv value. A choice runs from manufacturer to series to valve. The last two tests switch
 * the module off again, so their checks see the reaction to the edit without a calculation in
 * between.
 */
#include "databases/tests/ValveSelectionTestEnv.h"

namespace {

class ValveSelectionReaction : public ValveSelectionTest
{
protected:
    void SetUp() override
    {
        ValveSelectionTest::SetUp();
        // Set last, once the base set-up has filled the pipe classes and run InitSwitches.
        M().SetActive(true);
    }
    // Valve 5 of the DIN + ANSI series with Kv and Cv values.
    void ChooseValve5()
    {
        M().VManufacturer->SetText(QStringLiteral("Beta Valves"));
        M().VSeries->SetText(QStringLiteral("Beta Dual"));
        M().AllValves->SetText(QStringLiteral("Kvs: 40, DN 80"));
    }
};

TEST_F(ValveSelectionReaction, AKvCvUnitChangeSwitchesTheModeAndRenamesTheValves)
{
    ChooseValve5();
    ASSERT_TRUE(M().ValveFromDatabase->GetChecked());
    // Id 3 marks this series as having both modes; the series in the next test has id 1 and keeps
    // its names.
    ASSERT_EQ(VD().KvOrCvId(), 3);
    ASSERT_TRUE(DB->UseKv());
    // Unit 1 of kvs stands for Cv and unit 0 for Kv. The valve stays the same while its name goes
    // from "Kvs: 40" to "Cv: 46.8" and back again.
    M().kvs->SetCalcUnitNo(1);
    EXPECT_FALSE(DB->UseKv());
    EXPECT_EQ(M().AllValves->GetValueList(), QStringList({"Cv: 46.8, DN 80", "Cv: 73.5, DN 100"}));
    // Both lists have to be renamed together, or the chosen text would be missing from one of
    // them.
    EXPECT_EQ(M().OnlyFittingValves->GetValueList(), M().AllValves->GetValueList());
    EXPECT_EQ(M().OnlyFittingValves->GetText(), "Cv: 46.8, DN 80");
    M().kvs->SetCalcUnitNo(0);
    EXPECT_TRUE(DB->UseKv());
    EXPECT_EQ(M().OnlyFittingValves->GetText(), "Kvs: 40, DN 80");
}

TEST_F(ValveSelectionReaction, AKvCvUnitChangeLeavesTheNamesOfASeriesWithOneMode)
{
    ChooseValve1();
    ASSERT_EQ(VD().KvOrCvId(), 1);
    const QStringList before = M().AllValves->GetValueList();
    M().kvs->SetCalcUnitNo(1);
    // The mode of the database flips for this series too; just the names stay.
    EXPECT_FALSE(DB->UseKv());
    EXPECT_EQ(M().AllValves->GetValueList(), before);
}

TEST_F(ValveSelectionReaction, SwitchingTheDatabaseValveOff)
{
    ChooseValve1();
    M().ValveCanBeModified->SetChecked(true);
    // At least one function switch has to be live here, or the loop below that expects them off
    // would prove little.
    ASSERT_TRUE(M().xtFunc->GetEnabled() || M().fdFunc->GetChecked());
    M().ValveFromDatabase->SetChecked(false);
    EXPECT_FALSE(M().ValveCanBeModified->GetChecked());
    EXPECT_FALSE(M().ValveFromVa4Database->GetChecked());
    EXPECT_FALSE(M().ValveFromDatabase->GetEnabled());
    EXPECT_FALSE(VD().ValveFound());
    EXPECT_EQ(M().OnlyFittingValves->GetText(), "");
    for (TCalcSwitch* s : {M().xtFunc, M().fl2Func, M().zyFunc, M().fdFunc, M().KcFunc, M().SigmaMrFunc}) {
        EXPECT_FALSE(s->GetChecked()) << s->GetName().toStdString();
        EXPECT_FALSE(s->GetEnabled()) << s->GetName().toStdString();
    }
    // Without a database valve every value may be typed.
    for (TCalcItem* i : M().ValveDataItems())
        EXPECT_TRUE(i->GetCanBeModified()) << i->GetName().toStdString();
}

TEST_F(ValveSelectionReaction, AValveThatMayNotBeModifiedLocksItsValues)
{
    ChooseValve1();
    M().ValveCanBeModified->SetChecked(true);
    const std::vector<TCalcItem*> items = M().ValveDataItems();
    // Pins the size of the list, so an item added or dropped is noticed here and does not slip
    // past the loops.
    ASSERT_EQ(items.size(), 55u);
    for (TCalcItem* i : items) {
        EXPECT_TRUE(i->GetCanBeModified()) << i->GetName().toStdString();
        // Marked by hand, so that the cleared mark further down is an effect of the lock and not
        // the initial state.
        i->SetModified(true);
    }
    // Index 0 is the blank entry. It is set before the lock, which then has to leave this one
    // switch editable.
    M().ButterflyType->SetSwitchStatus(0);
    M().ValveCanBeModified->SetChecked(false);
    for (TCalcItem* i : items) {
        if (i != M().ButterflyType) {
            EXPECT_FALSE(i->GetCanBeModified()) << i->GetName().toStdString();
        }
        // The exception covers editing alone: the modified mark must go from ButterflyType as
        // well.
        EXPECT_FALSE(i->GetModified()) << i->GetName().toStdString();
    }
    // The valve is located again from the tables.
    EXPECT_TRUE(M().ValveFromDatabase->GetChecked());
    EXPECT_TRUE(VD().ValveFound());
    // A trim switch at its blank index stays open.
    EXPECT_TRUE(M().ButterflyType->GetCanBeModified());
}

TEST_F(ValveSelectionReaction, AChangeOfLanguageKeepsTheLocatedValve)
{
    DB->SetLanguageNo(2, 2);
    // Run again after the change to language 2, so that the switches start this test with German
    // texts.
    M().InitSwitches();
    ChooseValve1();
    M().Calculate();
    ASSERT_EQ(M().ValveType->GetText(), "Hubventil");
    // The language module switches the database, then every document translates.
    DB->SetLanguageNo(3, 2);
    M().DoAfterTranslate();
    EXPECT_TRUE(M().ValveFromDatabase->GetChecked());
    EXPECT_EQ(M().ValveType->GetText(), "Globe valve");
    // The index stays at 0 while the text changes from "Hubventil" to "Globe valve". Manufacturer,
    // series and valve names are the same in both languages.
    EXPECT_EQ(M().ValveType->GetSwitchStatus(), 0);
    EXPECT_EQ(M().VManufacturer->GetText(), "Alpha Armaturen");
    EXPECT_EQ(M().VSeries->GetText(), "Alpha DIN");
    EXPECT_EQ(M().AllValves->GetText(), "Kvs: 16, DN 50, R");
    EXPECT_TRUE(VD().ValveFound());
    EXPECT_EQ(M().ValvesKey(), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ValveSelectionReaction, AFailingTranslationShowsOneBox)
{
    ChooseValve1();
    // With this table closed the translation fails. The error must end in a message and not leave
    // DoAfterTranslate as an exception.
    DB->COVVTypeName().Close();
    EXPECT_NO_THROW(M().DoAfterTranslate());
    const std::vector<QString> shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith("Internal Error in TCMValveDatabase.DoAfterTranslate. "))
        << shown[0].toStdString();
    // The prefix alone would satisfy the check above; the box must also give a cause.
    EXPECT_GT(shown[0].size(),
              QStringLiteral("Internal Error in TCMValveDatabase.DoAfterTranslate. ").size());
}

TEST_F(ValveSelectionReaction, ASecondAnsiClassIsAnsiThroughout)
{
    M().PipeClass->SetText(QStringLiteral("ANSI Class 300"));
    // Added third, with STANDARDID 2, the class still stands at index 1, so the index says nothing
    // about id or standard.
    ASSERT_EQ(M().PipeClass->GetSwitchStatus(), 1);
    EXPECT_FALSE(DB->UseDIN());
    M().VManufacturer->SetText(QStringLiteral("Beta Valves"));
    M().VSeries->SetText(QStringLiteral("Beta Dual"));
    EXPECT_EQ(M().AllValves->GetValueList(), QStringList({"Kvs: 40, 3\"", "Kvs: 63, 4\""}));
    M().AllValves->SetText(QStringLiteral("Kvs: 40, 3\""));
    ASSERT_TRUE(M().ValveFromDatabase->GetChecked());
    // Located and named under ANSI.
    EXPECT_EQ(VD().ValveName(), "Kvs: 40, 3\"");
    M().Calculate();
    EXPECT_EQ(M().ListDN->GetText(), "3\"");
    // 3 inches are 3 * 25.4 = 76.2 mm: the value is held in millimetres although the text is in
    // inches.
    EXPECT_NEAR(AsDouble(M().DNV->GetValue()), 76.2, 1e-12);
    EXPECT_EQ(M().DNV->GetCalcUnitNo(), 1);
    EXPECT_EQ(M().GetDN(), VD().ANSIText());
    EXPECT_EQ(M().GetPN(), VD().PNClassText());
    // The DIN class by contrast.
    M().PipeClass->SetText(QStringLiteral("DIN PN 40"));
    EXPECT_TRUE(DB->UseDIN());
    // The same valve under its DIN name: 3" becomes DN 80, and Kvs stays 40.
    EXPECT_EQ(M().OnlyFittingValves->GetText(), "Kvs: 40, DN 80");
    EXPECT_EQ(M().GetDN(), VD().DNText());
}

// Without the calculation, which resets the input states of a calculation without a database valve.
TEST_F(ValveSelectionReaction, EqualSizesMakeTheLineSizeSwitch)
{
    M().SetActive(false);
    M().DNV->SetValue(50);
    // A difference of 0.04 still counts as equal, so the comparison has a tolerance.
    M().DNV1->SetValue(50.04L);
    EXPECT_TRUE(M().LineValveSize->GetChecked());
    EXPECT_EQ(M().LineValveSize->GetInputState(), isDataBase);
    // Cleared by hand first, so the check below shows that unequal sizes (50 and 40) do not set it
    // again.
    M().LineValveSize->SetChecked(false);
    M().DNV1->SetValue(40);
    EXPECT_FALSE(M().LineValveSize->GetChecked());
}

TEST_F(ValveSelectionReaction, TheValveTypeIsLookedUpByItsName)
{
    M().SetActive(false);
    M().ValveType->SetText(QStringLiteral("Butterfly valve"));
    EXPECT_EQ(M().ValveTypeKey(), 3);
    EXPECT_EQ(M().ValveType->GetInputState(), isDataBase);
    M().ValveType->SetText(QStringLiteral("Gate valve"));
    // An unknown name leaves the key of the last known type in place; the input state is what
    // tells the two cases apart.
    EXPECT_EQ(M().ValveTypeKey(), 3);
    EXPECT_EQ(M().ValveType->GetInputState(), isUser);
}

} // namespace
