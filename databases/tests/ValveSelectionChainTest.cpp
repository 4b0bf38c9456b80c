/*
 * Follows the user's choices through the valve selection module: setting a text looks up its key,
 * fills the lists that depend on it and, at the valve, loads the record behind VD(). Manufacturer,
 * series and valve are set in that order, because each list is drawn from the choice before it.
 * The cases also cover stored valves whose manufacturer is unknown, the pipe class with its size
 * lists and units, the trim switches and resets. Datasets are changed directly through DB, while
 * Owner and Resets show what the module reports outside itself.
 */
#include "databases/tests/ValveSelectionTestEnv.h"

namespace {

using ValveSelectionChain = ValveSelectionTest;

TEST_F(ValveSelectionChain, ManufacturerSeriesAndValveLocateTheValveAndResetOnce)
{
    M().VManufacturer->SetText(QStringLiteral("Alpha Armaturen"));
    M().VSeries->SetText(QStringLiteral("Alpha DIN"));
    // Manufacturer and series alone do not make a database valve; it takes the third choice.
    EXPECT_FALSE(M().ValveFromDatabase->GetChecked());
    // Cleared just before the last choice, so resets caused by the first two are not counted.
    Resets = 0;
    M().AllValves->SetText(QStringLiteral("Kvs: 16, DN 50, R"));
    EXPECT_EQ(M().ManufacturerKey(), 1);
    EXPECT_EQ(M().SeriesKey(), 1);
    EXPECT_EQ(M().ValvesKey(), 1);
    EXPECT_TRUE(M().ValveFromDatabase->GetChecked());
    EXPECT_TRUE(VD().ValveFound());
    EXPECT_EQ(VD().ValveName(), "Kvs: 16, DN 50, R");
    EXPECT_EQ(VD().Series(), "Alpha DIN");
    EXPECT_EQ(Resets, 1);
    // The series of the manufacturer, sorted; the valves of the series in the order DN, Kvs.
    EXPECT_EQ(M().VSeries->GetValueList(), QStringList({"Alpha DIN"}));
    // The order follows the numbers: sorted as text, \"Kvs: 16\" and \"Kvs: 25\" would come before
    // \"Kvs: 4\".
    EXPECT_EQ(M().AllValves->GetValueList(),
              QStringList({"Kvs: 4, DN 25, AB", "Kvs: 16, DN 50, R", "Kvs: 25, DN 80"}));
    EXPECT_EQ(M().OnlyFittingValves->GetValueList(), M().AllValves->GetValueList());
    // The manufacturer's comment is in the database's language (3, English).
    EXPECT_EQ(M().VManufacturer->CommentsList(), QStringList({"Globe valves"}));
}

// The maker's comment in the language shown, again after a switch; a maker the database describes in one
// language only shows those words in the other language too.
TEST_F(ValveSelectionChain, TheMakersCommentIsInTheLanguageShownAndFollowsASwitch)
{
    M().VManufacturer->SetText(QStringLiteral("Alpha Armaturen"));
    EXPECT_EQ(M().VManufacturer->CommentsList(), QStringList({"Globe valves"}));
    // Switches the language of the database module only; DoAfterTranslate then makes the selection
    // module read the comments again, while the chosen manufacturer stays.
    DB->SetLanguageNo(2, 2);
    M().DoAfterTranslate();
    EXPECT_EQ(M().VManufacturer->GetText(), QStringLiteral("Alpha Armaturen"));
    EXPECT_EQ(M().VManufacturer->CommentsList(), QStringList({"Hubventile"}));
    TClientDataSet& makers = DB->COVManufacturer();
    makers.Append();
    makers.FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(3);
    makers.FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(QStringLiteral("Gamma"));
    // Only the English text is filled in while language 2 is active, so the lookup has to fall
    // back to it.
    makers.FieldByName(QStringLiteral("EnglishDescription"))->SetAsString(QStringLiteral("Butterfly valves"));
    makers.Post();
    M().VManufacturer->SetText(QStringLiteral("Gamma"));
    EXPECT_EQ(M().VManufacturer->CommentsList(), QStringList({"Butterfly valves"}));
}

TEST_F(ValveSelectionChain, TheListsOfTheDatabases)
{
    EXPECT_EQ(M().VManufacturer->GetValueList(), QStringList({"Alpha Armaturen", "Beta Valves"}));
    // The classes are listed by name, not by key: \"DIN PN 40\" has key 1 and still comes last.
    EXPECT_EQ(M().PipeClass->GetValueList(), QStringList({"ANSI Class 150", "ANSI Class 300", "DIN PN 40"}));
    EXPECT_EQ(M().ValveType->GetValueList(), QStringList({"Globe valve", "Butterfly valve", "Ball valve"}));
}

TEST_F(ValveSelectionChain, AChoiceInTheFittingValvesSelectsTheValve)
{
    M().VManufacturer->SetText(QStringLiteral("Alpha Armaturen"));
    M().VSeries->SetText(QStringLiteral("Alpha DIN"));
    // The extra spaces are deliberate: the text still has to find its valve, and AllValves shows
    // it with single spaces.
    M().OnlyFittingValves->SetText(QStringLiteral("Kvs:  25,   DN 80"));
    EXPECT_EQ(M().AllValves->GetText(), "Kvs: 25, DN 80");
    EXPECT_EQ(M().ValvesKey(), 2);
    EXPECT_EQ(VD().ValveName(), "Kvs: 25, DN 80");
}

TEST_F(ValveSelectionChain, AnUnknownManufacturerKeepsTheShownDatabaseValve)
{
    ChooseValve1();
    // The valve's manufacturer is no longer in the database.
    TClientDataSet& m = DB->COVManufacturer();
    // The row keeps its ID and changes only its name, so this shows that the manufacturer is
    // looked up by the text shown.
    ASSERT_TRUE(m.Locate(QStringLiteral("ManufacturerID"), TFieldValue(1)));
    m.Edit();
    m.FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(QStringLiteral("Alpha (renamed)"));
    m.Post();
    // The document shows the valve's manufacturer, which the database no longer knows.
    M().GetVManufacturerFromCVManufacturer();
    // With a valve already loaded, the failed lookup marks it as a stored valve and keeps its
    // texts and record instead of clearing them.
    EXPECT_TRUE(M().ValveFromVa4Database->GetChecked());
    EXPECT_TRUE(M().ValveFromDatabase->GetChecked());
    EXPECT_EQ(M().AllValves->GetText(), "Kvs: 16, DN 50, R");
    EXPECT_EQ(M().VSeries->GetText(), "Alpha DIN");
    EXPECT_EQ(VD().ValveName(), "Kvs: 16, DN 50, R");
    EXPECT_TRUE(VD().ValveFound());
    // The stored data was accepted on the document.
    EXPECT_TRUE(Owner.UseStored);
}

TEST_F(ValveSelectionChain, AnUnknownManufacturerWithoutAStoredValveResets)
{
    // No valve was chosen before, so there is nothing to keep: the key becomes -1, the text counts
    // as typed by the user and the stored data stays unused.
    M().VManufacturer->SetText(QStringLiteral("Gamma"));
    EXPECT_EQ(M().ManufacturerKey(), -1);
    EXPECT_FALSE(M().ValveFromVa4Database->GetChecked());
    EXPECT_FALSE(Owner.UseStored);
    EXPECT_EQ(M().VManufacturer->GetInputState(), isUser);
}

TEST_F(ValveSelectionChain, ASeriesWithoutValvesEmptiesTheValveTextsOnlyForDatabaseInputs)
{
    AddSeries(9, 1, "Alpha Empty");
    struct Case
    {
        const char* what;
        tInputState allValves, fitting;
        bool stored;
        bool emptied;
    };
    // The texts are emptied only if both come from the database and no stored valve is shown; one
    // typed text is enough to keep both.
    const Case cases[] = {
        {"both looked up", isDataBase, isDataBase, false, true},
        {"typed valve", isUser, isDataBase, false, false},
        {"typed fitting valve", isDataBase, isUser, false, false},
        {"stored valve", isDataBase, isDataBase, true, false},
    };
    for (const Case& c : cases) {
        // Each round chooses again from the top, since the round before left the filter on the
        // empty series and may have emptied the texts.
        M().VManufacturer->SetText(QStringLiteral("Alpha Armaturen"));
        M().VSeries->SetText(QStringLiteral("Alpha DIN"));
        M().FilterCVBase(false, true);
        M().AllValves->SetText(QStringLiteral("Kvs: 16, DN 50, R"));
        M().OnlyFittingValves->SetText(QStringLiteral("Kvs: 16, DN 50, R"));
        // The states and the stored flag are forced after the texts are set, so that the lookups
        // cannot replace them.
        M().AllValves->SetInputState(c.allValves);
        M().OnlyFittingValves->SetInputState(c.fitting);
        M().ValveFromVa4Database->SetChecked(c.stored);
        // The series' filter without the look-up that follows a choice.
        DB->COVBase().SetFilter(QStringLiteral("SeriesID=9"));
        DB->COVBase().SetFiltered(true);
        M().FillAllValvesList();
        // The value list is empty in all four cases; only the chosen texts depend on the states.
        EXPECT_TRUE(M().AllValves->GetValueList().isEmpty()) << c.what;
        EXPECT_EQ(M().AllValves->GetText().isEmpty(), c.emptied) << c.what;
        EXPECT_EQ(M().OnlyFittingValves->GetText().isEmpty(), c.emptied) << c.what;
        // Lowered again so that the stored case leaves no mark on a later round.
        M().ValveFromVa4Database->SetChecked(false);
    }
}

TEST_F(ValveSelectionChain, TrimCode14OnAGlobeValveIsTheMultiholePlug)
{
    ChooseValve1();
    // The code is set in the record by hand; SetTrimSwitch then turns 14 into list index 4 and
    // marks the switch as filled from the database.
    VD().SetValveTrim(14);
    M().ValveType->SetSwitchStatus(vtGlobe);
    M().SetTrimSwitch(M().ValveType);
    EXPECT_EQ(M().TrimSwitch(), M().GlobeType);
    EXPECT_EQ(M().GlobeType->GetSwitchStatus(), 4);
    EXPECT_EQ(M().GlobeType->GetSelectedValue(), "Multihole plug");
    EXPECT_EQ(M().GlobeType->GetInputState(), isDataBase);
    // Other types choose their own switch; the valve dialogs' free function does the same.
    struct Case
    {
        int type;
        TCalcListSwitch* expected;
    };
    // Angle valves share the globe valve's switch, and the type vtOther has none, so TrimSwitch is
    // null there and callers have to allow for that.
    const Case cases[] = {{vtRotary, M().RotaryType},
                          {vtButterfly, M().ButterflyType},
                          {vtBall, M().BallValveType},
                          {vtAngle, M().GlobeType},
                          {vtOther, nullptr}};
    for (const Case& c : cases) {
        M().ValveType->SetSwitchStatus(c.type);
        M().SetTrimSwitch(M().ValveType);
        EXPECT_EQ(M().TrimSwitch(), c.expected) << c.type;
    }
    TCalcListSwitch other;
    other.AssignValues({" ", "a", "b", "c", "d", "e"});
    // The loop ended on vtOther, so the type has to go back to globe before code 14 can give index
    // 4 again.
    M().ValveType->SetSwitchStatus(vtGlobe);
    SetTrimSwitchIndex(&other, M().ValveType);
    EXPECT_EQ(other.GetSwitchStatus(), 4);
}

TEST_F(ValveSelectionChain, SizeAndPressureListsStartEmpty)
{
    M().PipeClass->SetText(QStringLiteral("DIN PN 40"));
    EXPECT_EQ(M().PipeClassKey(), 1);
    // The blank first entry stands for no choice. It is a single space in the PN list but an empty
    // string in both DN lists, so the two are not interchangeable in a comparison.
    EXPECT_EQ(M().ListPN->GetValueList(), QStringList({" ", "PN 16", "PN 40"}));
    EXPECT_EQ(M().ListDN->GetValueList(), QStringList({"", "DN 25", "DN 50", "DN 80", "DN 100", "DN 150"}));
    EXPECT_EQ(M().ListDN1->GetValueList(), M().ListDN->GetValueList());
    M().PipeClass->SetText(QStringLiteral("ANSI Class 150"));
    EXPECT_EQ(M().PipeClassKey(), 2);
    EXPECT_EQ(M().ListPN->GetValueList(), QStringList({" ", "Class 150", "Class 300"}));
    EXPECT_EQ(M().ListDN->GetValueList(), QStringList({"", "1\"", "2\"", "3\"", "4\"", "6\""}));
    EXPECT_EQ(M().ListDN1->GetValueList(), M().ListDN->GetValueList());
}

TEST_F(ValveSelectionChain, ThePipeClassStandardSetsTheSizeUnits)
{
    struct Case
    {
        const char* pipeClass;
        int unit;
        bool useDIN;
    };
    // The second ANSI class sorts after the first and is ANSI all the same.
    const Case cases[] = {{"ANSI Class 300", 1, false}, {"DIN PN 40", 0, true}, {"ANSI Class 150", 1, false}};
    // The order ANSI, DIN, ANSI makes the units change in both directions, so a value left from
    // the round before would be noticed.
    for (const Case& c : cases) {
        M().PipeClass->SetText(QString::fromLatin1(c.pipeClass));
        EXPECT_EQ(M().DNV->GetCalcUnitNo(), c.unit) << c.pipeClass;
        EXPECT_EQ(M().DNV1->GetCalcUnitNo(), c.unit) << c.pipeClass;
        EXPECT_EQ(DB->UseDIN(), c.useDIN) << c.pipeClass;
    }
    // A class not in the material database is no longer looked up and changes nothing.
    M().PipeClass->SetText(QStringLiteral("Unknown"));
    // Key 2 is that of \"ANSI Class 150\", the last class chosen in the loop.
    EXPECT_EQ(M().PipeClassKey(), 2);
}

TEST_F(ValveSelectionChain, TheChosenSizeTextTurnsIntoTheOtherStandard)
{
    M().PipeClass->SetText(QStringLiteral("DIN PN 40"));
    M().ListDN->SetText(QStringLiteral("DN 80"));
    EXPECT_EQ(AsDouble(M().DNV->GetValue()), 80);
    M().PipeClass->SetText(QStringLiteral("ANSI Class 300"));
    // The size keeps its place in the list: \"DN 80\" and 3\" are both the fourth entry, counting
    // the blank one.
    EXPECT_EQ(M().ListDN->GetText(), "3\"");
    // The ANSI size, in mm: 3 in = 76.2 mm.
    EXPECT_NEAR(AsDouble(M().DNV->GetValue()), 76.2, 1e-12);
}

TEST_F(ValveSelectionChain, ResetChecksAndTheFunctionSwitches)
{
    ChooseValve1();
    M().ResetChecks(true);
    for (TCalcSwitch* s : {M().xtFunc, M().fl2Func, M().zyFunc, M().fdFunc, M().KcFunc, M().SigmaMrFunc}) {
        EXPECT_TRUE(s->GetChecked());
        EXPECT_TRUE(s->GetEnabled());
    }
    // Passing false does more than switch the functions off: the loaded valve is dropped as well.
    M().ResetChecks(false);
    EXPECT_FALSE(VD().ValveFound());
    for (TCalcSwitch* s : {M().xtFunc, M().fl2Func, M().zyFunc, M().fdFunc, M().KcFunc, M().SigmaMrFunc}) {
        EXPECT_FALSE(s->GetChecked());
        EXPECT_FALSE(s->GetEnabled());
    }
}

TEST_F(ValveSelectionChain, WithoutOwnerPropertyTheStoredDataIsNotUsed)
{
    TCMValveDatabase alone;
    EXPECT_FALSE(alone.GetUseStoredData());
    // Without an owner there is nowhere to keep the flag, so setting it has no effect and raises
    // nothing. With one, the value is written through to the owner, as the last lines check.
    alone.SetUseStoredData(true);
    EXPECT_FALSE(alone.GetUseStoredData());
    EXPECT_FALSE(alone.IsCloning());
    M().SetUseStoredData(true);
    EXPECT_TRUE(Owner.UseStored);
    EXPECT_TRUE(M().GetUseStoredData());
}

TEST_F(ValveSelectionChain, TheProgramStartFindsTheModuleByName)
{
    const TClassInfo* cls = GetClass(QStringLiteral("tcmvalvedatabase"));
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<TObject> made = cls->Create();
    // The cast pointer only borrows the object; made still owns it and deletes it at the end of
    // the test.
    auto* module = dynamic_cast<TCMValveDatabase*>(made.get());
    ASSERT_NE(module, nullptr);
    // The count and the first and last names fix the declared set of items, so adding an item
    // changes the count here, and one declared at either end changes a name too.
    EXPECT_EQ(module->CalcItems().size(), 74u);
    EXPECT_EQ(module->CalcItemsInDeclarationOrder().front()->GetName(), "ValveType");
    EXPECT_EQ(module->CalcItemsInDeclarationOrder().back()->GetName(), "SndDN");
    // Its valve switch carries the real record.
    EXPECT_NE(module->VD(), nullptr);
}

} // namespace

namespace {

TEST_F(ValveSelectionChain, ChoosingAnotherValveClearsTheUsersValuesOfTheLastOne)
{
    ChooseValve1();
    M().fl2_75->SetUserValue(0.5L);
    M().CharacteristicType->SetModified(true);
    // Makes sure that the value really counts as user input; otherwise its loss below would prove
    // nothing.
    ASSERT_EQ(M().fl2_75->GetInputState(), isUser);
    M().AllValves->SetText(QStringLiteral("Kvs: 25, DN 80"));
    EXPECT_EQ(M().ValvesKey(), 2);
    EXPECT_NE(M().fl2_75->GetValue(), 0.5L);
    EXPECT_FALSE(M().CharacteristicType->GetModified());
    // The module's Storno leaves the size and class lists looked up.
    M().ListDN->SetInputState(isUser);
    // One list was just marked as user input, so the loop shows that Storno sets the state back
    // and does not merely leave it alone.
    M().Storno();
    for (TDataMultiSwitch* s : {M().ListDN, M().ListDN1, M().ListPN})
        EXPECT_EQ(s->GetInputState(), isDataBase);
}

} // namespace

namespace {

// Before the program's start installs the valve record, the switch carries none: no database valve.
TEST(ValveSelectionWithoutRecord, BehavesAsWithoutADatabaseValve)
{
    // Built directly, without the fixture, because the valve switch must not carry a record here.
    TCMValveDatabase module;
    for (TCalcItem* item : module.CalcItems()) item->SetIsUsed(true);
    ASSERT_EQ(module.VD(), nullptr);
    module.SetActive(true);
    // The switch claims a database valve although no record exists, so each call below has to cope
    // with a null VD().
    module.ValveFromDatabase->SetChecked(true);
    EXPECT_NO_THROW(module.Calculate());
    EXPECT_EQ(module.GetKvs(), NA);
    EXPECT_EQ(module.GetDN(), "");
    EXPECT_EQ(module.ValveType->GetInputState(), isUser);
    // The same 25 that applies when neither a Kvs nor a kv is given.
    EXPECT_EQ(AsDouble(module.GetCalculatedKvs()), 25.0);
    EXPECT_NO_THROW(module.AllValves->SetText(QStringLiteral("Kvs: 16, DN 50, R")));
    EXPECT_FALSE(module.ValveFromVa4Database->GetChecked());
}

} // namespace
