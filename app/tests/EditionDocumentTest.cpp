// The edition's document: its items, identity, defaults, the check of opened documents, the size code's
// trim type and construction, and the translated positioner lists.

#include "app/tests/EditionTestSupport.h"

#include "calc/items/CalcMessage.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/ui/KelDictionary.h"

namespace {

// An item that is no TCustomCalcMultiSwitch, and a null pointer too, gives an empty list instead
// of a failure. The item table relies on that: text items and switches go through the same
// comparison, the text items with {}.
QStringList ValuesOf(const TCalcItem* item)
{
    const auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(item);
    return s ? s->GetValueList() : QStringList();
}

// Storno runs first and fills in the edition's defaults, the same reset a later test calls to
// bring them back; then the document is switched active. Tests that look at the bare items or at a
// document being read construct tSCMTez directly and do without the reset.
std::unique_ptr<tSCMTez> NewEditionDocument()
{
    auto d = std::make_unique<tSCMTez>();
    d->Storno();
    d->SetActive(true);
    return d;
}

TEST_F(EditionTest, TheStartRegistersTheDocumentAsTheEditionsKind)
{
    const TClassInfo* cls = GetClass(QStringLiteral("TSCMTez"));
    // Stops here when the name is not registered, since Create is called on this pointer below.
    ASSERT_EQ(cls, &tSCMTez::StaticClassInfo());
    EXPECT_EQ(CalcKindOfSCM(cls), ckTez);
    // Created without an owner, so the unique_ptr alone deletes the object.
    std::unique_ptr<TObject> made(cls->Create(nullptr));
    auto* d = dynamic_cast<tSCMTez*>(made.get());
    ASSERT_NE(d, nullptr);
    EXPECT_NE(dynamic_cast<TSCM3ControlValves*>(d), nullptr);
    EXPECT_NE(dynamic_cast<tMCMTez*>(d->GetMCMControlValves()), nullptr);
    // Both getters have to lead to one object: the general main module and the edition's valve
    // module are the same part.
    EXPECT_EQ(d->GetMainCalcModule(), d->GetMCMControlValves());
}

// The fixture has set language 0, so the description is expected in German. Id, extension, help
// file and name are the same text in both languages.
TEST_F(EditionTest, TheKindIsNamedByItsResourceTextInBothLanguages)
{
    tSCMTez d;
    EXPECT_EQ(d.GetModuleId(), QStringLiteral("PelmoraValveSizer"));
    EXPECT_EQ(d.FileExtension(), QStringLiteral("MCV"));
    EXPECT_EQ(d.HelpFileName(), QStringLiteral("ControlValve.CHM"));
    EXPECT_EQ(d.Va4FileName(), QStringLiteral("DEVAVURV"));
    EXPECT_EQ(
        d.ModuleDescription(),
        QStringLiteral("Berechnung und Optimierung besonders unter regelungstechnischen Gesichtspunkten"));
    EXPECT_EQ(d.ModuleName(), QStringLiteral("Pelmora Valve Sizer"));
    // The same document object is asked again after the switch: the name must come out right
    // without building a new document.
    DataModuleLanguages()->SetLanguageNo(1);
    EXPECT_EQ(d.ModuleName(), QStringLiteral("Pelmora Valve Sizer"));
}

// One expected item. Name and Class are compared as Latin-1, Caption and Short as UTF-8, so a
// caption outside ASCII has to be written in UTF-8 here.
struct TItemRow
{
    const char* Name;
    const char* Class;
    const char* Caption;
    // Tells items with the same caption apart: the three "Notes" items differ in "#1", "#2" and
    // "#3".
    const char* Short;
    // Empty for the text items, for which ValuesOf finds no list.
    QStringList Values;
};

TEST_F(EditionTest, TheTwentyThreeItemsComeLastInTheirOrderWithTheirTextsAndLists)
{
    // The order of the rows is part of the test: row i is compared with the i-th item of the last
    // block, so an item added or moved in the module needs its row in the same place.
    const std::vector<TItemRow> rows = {
        {"TezTrimType",
         "TCalcListSwitch",
         "Trim type",
         "",
         {"Round shape", "V-shape (equal%)", "Slot shape (linear)"}},
        {"TezConstruction", "TCalcListSwitch", "Construnction", "", {"Segmented ball", "Segmented seat"}},
        {"TezOperationMode",
         "TCalcListSwitch",
         "Mode of operation",
         "",
         {"Normally open", "Normally close", "Stand still"}},
        {"TezValveCode", "TCalcRelevantString", "Valve code", "", {}},
        {"TezActuatorCode", "TCalcRelevantString", "Actuator code", "", {}},
        {"TezPostionerCode", "TCalcRelevantString", "Positioner code", "", {}},
        {"TezAccessories1", "TCalcRelevantString", "Notes", "#1", {}},
        {"TezAccessories2", "TCalcRelevantString", "Notes", "#2", {}},
        {"TezAccessories3", "TCalcRelevantString", "Notes", "#3", {}},
        {"TezPOSManufacturer",
         "TDataMultiSwitch",
         "Manufacturer of positioner",
         "",
         {"YTC", "PMV", "SIEMENS"}},
        {"TezPOSActuatorType", "TDataMultiSwitch", "Actuator type", "", {"Spring return", "Double acting"}},
        {"TezPOSPositionerType",
         "TDataMultiSwitch",
         "Positioner type",
         "",
         {"Smart", "Pneumatic", "Electro-pneumatic"}},
        {"TezPOSConstruction", "TDataMultiSwitch", "Construction", "", {"Edelstahl", "Aluminiumdruckguss"}},
        {"TezPOSProtection",
         "TDataMultiSwitch",
         "Protection concept",
         "",
         {"Non-explosion", "EEx ia", "EEx ib", "EEx ma", "EEx mb", "EEx e", "EEx o", "EEx p", "EEx q",
          "EEx d", "EEx n"}},
        {"TezPOSApparatus", "TDataMultiSwitch", "Apparatus group", "", {"I", "IIA", "IIB", "IIC"}},
        {"TezPOSTemperatureClass",
         "TDataMultiSwitch",
         "Temperature class",
         "",
         {"T1", "T2", "T3", "T4", "T5", "T6"}},
        {"TezPOSConnectionType",
         "TDataMultiSwitch",
         "Connection type",
         "",
         {"PT", "NPT (1/4\", 1/2\")", "1/4 G"}},
        {"TezPOSInputSignal",
         "TDataMultiSwitch",
         "Input signal / protocol",
         "",
         {"4-20 mA DC", "3-15 Psi", "6-30 Psi", "4-20 mA, HART", "Profibus PA", "Foundation fieldbus"}},
        {"TezPOSFeedbackOption",
         "TDataMultiSwitch",
         "Feedback option",
         "",
         {"Keine", "+Messumformer (4-20 mA)", "+Grenzsignalgeber", "+Messumformer +Grenzsignalgeber",
          "+Messumformer +Sensor"}},
        {"TezPOSProtectionIP", "TDataMultiSwitch", "Protection (IP)", "", {"65", "66", "67"}},
        {"TezPOSOpTemperature",
         "TDataMultiSwitch",
         "Operating temperature",
         "",
         {"-20 - +60", "-20 - +120", "-40 - +70"}},
        {"TezPOSIndicator", "TDataMultiSwitch", "Indicator", "", {"Keine", "Flach", "Kuppel"}},
        {"TezPOSLimitSwitch", "TDataMultiSwitch", "Limit switch", "", {"Keine", "Intern", "Extern"}},
    };
    tSCMTez d;
    const TCalcItemList& items = d.GetMCMTez()->CalcItemsInDeclarationOrder();
    // Guards the subtraction below: both sizes are unsigned, and with fewer items than rows the
    // difference would wrap round to a huge index.
    ASSERT_GE(items.size(), rows.size());
    // Start of the block at the end of the list. With 100 items and 23 rows it is 77, so row 0
    // meets items[77] and row 22 meets items[99].
    const std::size_t first = items.size() - rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TItemRow& r = rows[i];
        const TCalcItem* item = items[first + i];
        // Puts the item's name into each failure message of this round, as the checks themselves
        // show just the differing texts.
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(item->GetName(), QString::fromLatin1(r.Name));
        EXPECT_EQ(item->ClassName(), QString::fromLatin1(r.Class));
        // The captions are the dictionary's keys; the German program shows them in German.
        EXPECT_EQ(item->RawCaption(), QString::fromUtf8(r.Caption));
        EXPECT_EQ(item->GetShortCaption(), QString::fromUtf8(r.Short));
        // GetValueList gives the stored texts, not the shown ones: index 1 of the trim type is
        // "V-shape (equal%)" here, while GetSelectedValue answers "V-Form (gleichprozentig)" in
        // the German program.
        EXPECT_EQ(ValuesOf(item), r.Values);
        // The document publishes the main module's item under the same name.
        EXPECT_EQ(d.CalcItemByName(QString::fromLatin1(r.Name)), item);
    }
    // Compares pointers: the document's getter hands out the module's own item, not a second one
    // with equal contents.
    EXPECT_EQ(d.GetTezTrimType(), d.GetMCMTez()->TezTrimType);
    EXPECT_EQ(d.GetTezConstruction()->GetDetailLevel(), dlHigh);
    // Both items show what the size code yields, not what a user enters. They are locked and
    // marked isDataBase before this test has calculated anything.
    for (const TCalcItem* i :
         {static_cast<TCalcItem*>(d.GetTezTrimType()), static_cast<TCalcItem*>(d.GetTezConstruction())}) {
        EXPECT_FALSE(i->GetCanBeModified());
        EXPECT_EQ(i->GetInputState(), isDataBase);
    }
}

// Checks what Storno leaves behind, in the German texts of language 0. Several values are locked
// as well as set, so both the value and its read-only or utilized mark are checked.
TEST_F(EditionTest, ANewCalculationIsTiedToTheMakersValves)
{
    auto d = NewEditionDocument();
    tMCMTez& m = *d->GetMCMTez();
    EXPECT_EQ(m.VManufacturer->GetText(), QStringLiteral("Pelmora"));
    EXPECT_TRUE(m.VManufacturer->GetReadOnly());
    EXPECT_FALSE(m.ValveCanBeModified->GetChecked());
    EXPECT_TRUE(m.ValveCanBeModified->GetReadOnly());
    EXPECT_FALSE(m.ValveCanBeModified->GetUtilized());
    EXPECT_EQ(m.WhatToCalculate->GetSwitchStatus(), 0);
    EXPECT_EQ(m.WhatToCalculate->GetSelectedValue(), QStringLiteral("Kv/Cv"));
    EXPECT_TRUE(m.WhatToCalculate->GetReadOnly());
    EXPECT_FALSE(m.WhatToCalculate->GetUtilized());
    // Index 3 goes with the ball valve type on the next line. The test of opened documents expects
    // the same pair after a valve choice is dropped, so a new default has to be changed in both.
    EXPECT_EQ(m.ValveType->GetSwitchStatus(), 3);
    EXPECT_EQ(m.BallValveType->GetSelectedValue(), QStringLiteral("Segmentkugel"));
    EXPECT_FALSE(m.Optimization->GetChecked());
    EXPECT_TRUE(m.Optimization->GetReadOnly());
    EXPECT_TRUE(m.NoiseNormLiquid->GetReadOnly());
    EXPECT_TRUE(m.NoiseNormGas->GetReadOnly());
    EXPECT_EQ(m.QmOrQv->GetSelectedValue(), QStringLiteral("qv oder qn"));
    EXPECT_EQ(m.PipeClass->GetText(), QStringLiteral("ANSI"));
    EXPECT_EQ(m.TezPOSActuatorType->GetSelectedValue(), QStringLiteral("Spring return"));
    // This list switch answers with the German text for index 1, stored as "Normally close". The
    // actuator type above keeps its English text in the German program.
    EXPECT_EQ(m.TezOperationMode->GetSelectedValue(), QStringLiteral("Geschlossen"));
    // Five parameters, plain and with the endings Ap2 and Ap3, make fifteen. The list is written
    // out by hand, and the streamed name tells which one failed.
    for (TCalcParameter* p : {m.fl2, m.Kc, m.zy, m.fd, m.xt, m.fl2Ap2, m.KcAp2, m.zyAp2, m.fdAp2, m.xtAp2,
                              m.fl2Ap3, m.KcAp3, m.zyAp3, m.fdAp3, m.xtAp3})
        EXPECT_FALSE(p->GetCanBeOverruled()) << p->GetName().toStdString();

    // A reset after changes brings the edition's values back.
    m.TezPOSActuatorType->SetSwitchStatus(1);
    // Each value changed here leaves its default, as 1 becomes 2 for the operation mode and 1
    // becomes 0 for QmOrQv. Otherwise a reset that did nothing would pass.
    m.TezOperationMode->SetSwitchStatus(2);
    m.PipeClass->SetText(QStringLiteral("DIN"));
    m.QmOrQv->SetSwitchStatus(0);
    // Here the reset meets an active document, while NewEditionDocument calls it before SetActive.
    // Both ways must end in the same defaults.
    d->Storno();
    EXPECT_EQ(m.TezPOSActuatorType->GetSwitchStatus(), 0);
    EXPECT_EQ(m.TezOperationMode->GetSwitchStatus(), 1);
    EXPECT_EQ(m.PipeClass->GetText(), QStringLiteral("ANSI"));
    EXPECT_EQ(m.QmOrQv->GetSwitchStatus(), 1);
}

// Size code -> (trim type index, construction index) as the calculation sets them for the maker's valve.
TEST_F(EditionTest, TheCalculationSetsTrimAndConstructionFromTheSizeCode)
{
    struct TCase
    {
        const char* SizeCode;
        // An index into the three trim types, or 255 when the size code yields none.
        int Trim;
        int Construction;
    };
    auto d = NewEditionDocument();
    tMCMTez& m = *d->GetMCMTez();
    // In these codes R, V and S at the front go with trim 0, 1 and 2, and "vb65" shows that case
    // does not matter. The second letter alone does not settle the construction: SB50 expects 0,
    // RB80 expects 1. A code that fits no trim, the empty one included, expects 255 and
    // construction 1.
    for (const TCase& c : {TCase{"VB65", 1, 0}, TCase{"vb65", 1, 0}, TCase{"SC50", 2, 1}, TCase{"SB50", 2, 0},
                           TCase{"RB80", 0, 1}, TCase{"X100", 255, 1}, TCase{"", 255, 1}}) {
        SCOPED_TRACE(c.SizeCode);
        // One module serves all cases, so each result must replace the one before it and not
        // merely fill an unset value.
        m.SndDN->SetText(QString::fromLatin1(c.SizeCode));
        m.Calculate();
        EXPECT_EQ(m.PelmoraTrimType(), c.Trim);
        EXPECT_EQ(m.PelmoraConstruction(), c.Construction);
        // 255 is no position in a list of three, so the switch is compared with real trim indices
        // only. The construction has a valid index in every case.
        if (c.Trim < 3) { EXPECT_EQ(m.TezTrimType->GetSwitchStatus(), c.Trim); }
        EXPECT_EQ(m.TezConstruction->GetSwitchStatus(), c.Construction);
    }
    // The loop ends with the empty code. This sets a known state, trim 1 and construction 0, for
    // the texts and for the other maker's valve below.
    m.SndDN->SetText(QStringLiteral("VB65"));
    m.Calculate();
    // The trim types are texts of the user interface: the German dictionary column names them.
    EXPECT_EQ(m.TezTrimType->GetSelectedValue(), QStringLiteral("V-Form (gleichprozentig)"));
    EXPECT_EQ(m.TezConstruction->GetSelectedValue(), QStringLiteral("Segmentkugel"));
    // Another maker's valve: the indices keep their last values.
    m.VManufacturer->SetText(QStringLiteral("Other"));
    // For the maker's own valve this code would give trim 2 and construction 1. That 1 and 0 are
    // still there below shows that the code was not applied.
    m.SndDN->SetText(QStringLiteral("SC50"));
    m.Calculate();
    EXPECT_EQ(m.TezTrimType->GetSwitchStatus(), 1);
    EXPECT_EQ(m.TezConstruction->GetSwitchStatus(), 0);

    // The calculation's marks.
    EXPECT_FALSE(m.vDyn->GetUtilized());
    // The last calculation ran for the other maker, so these marks have to be set whatever the
    // manufacturer is. TCalcItemList gives the differing item classes one pointer type for the
    // loop.
    for (TCalcItem* i :
         TCalcItemList{m.ValveType, m.CharacteristicType, m.GlobeType, m.InwardFlow, m.kvs, m.Phi0, m.Seat}) {
        EXPECT_EQ(i->GetInputState(), isDataBase) << i->GetName().toStdString();
        EXPECT_FALSE(i->GetCanBeModified()) << i->GetName().toStdString();
    }
    // For these items the lock alone is checked, not the input state.
    for (TCalcItem* i : TCalcItemList{m.ListDN, m.ListPN, m.fl2_75, m.Kc_75, m.zy_75, m.fd_75, m.xt_75})
        EXPECT_FALSE(i->GetCanBeModified()) << i->GetName().toStdString();
}

// The document calculates its valve database after the main module: the maker's valve data stay looked up
// and locked whichever module calculated last, with no catalogue valve chosen.
TEST_F(EditionTest, TheMakersValveDataStayLockedWhicheverModuleCalculatesLast)
{
    auto d = NewEditionDocument();
    tMCMTez& m = *d->GetMCMTez();
    m.SndDN->SetText(QStringLiteral("VB65"));
    // A precondition: with a catalogue valve chosen, the data could be locked for that reason and
    // the test would prove nothing.
    ASSERT_FALSE(m.ValveFromDatabase->GetChecked());
    // The second round starts from the state the first one left, so a lock lost late in one
    // calculation shows up in the next.
    for (int round = 0; round < 2; ++round) {
        d->Calculate();
        for (TCalcItem* i :
             TCalcItemList{m.ValveType, m.CharacteristicType, m.GlobeType, m.InwardFlow, m.kvs, m.Phi0, m.Seat}) {
            EXPECT_EQ(i->GetInputState(), isDataBase) << i->GetName().toStdString() << " round " << round;
            EXPECT_FALSE(i->GetCanModify()) << i->GetName().toStdString() << " round " << round;
        }
    }
}

// The module stands alone, without document, reset or calculation. Its starting pair 0 and 0
// differs from the 255 and 1 that calculating an empty size code gives.
TEST_F(EditionTest, AModuleStartsWithTheFirstIndices)
{
    tMCMTez m;
    EXPECT_EQ(m.PelmoraTrimType(), 0);
    EXPECT_EQ(m.PelmoraConstruction(), 0);
}

TEST_F(EditionTest, TheTwentyThreeItemsReadBackAfterSaveAndOpen)
{
    auto d = NewEditionDocument();
    tMCMTez& m = *d->GetMCMTez();
    m.SndDN->SetText(QStringLiteral("SB50"));
    // Fills the two items that follow from the size code, here trim 2 and construction 0. They
    // cannot be entered, and the loop below demands a text in each item.
    m.Calculate();
    m.TezOperationMode->SetSwitchStatus(2);
    m.TezValveCode->SetText(QStringLiteral("10XAABCD-123456/7890-VB65"));
    m.TezActuatorCode->SetText(QStringLiteral("C45 2B"));
    m.TezPostionerCode->SetText(QStringLiteral("YT-1000"));
    m.TezAccessories1->SetText(QStringLiteral("one"));
    // The markup characters must come back unchanged from the file.
    m.TezAccessories2->SetText(QStringLiteral("two <&>"));
    m.TezAccessories3->SetText(QStringLiteral("three"));
    // The last entry is a valid index whatever the length of the list. For the limit switch with
    // its three values it is 2, which the end of the test expects after reading.
    for (TDataMultiSwitch* s :
         {m.TezPOSManufacturer, m.TezPOSActuatorType, m.TezPOSPositionerType, m.TezPOSConstruction,
          m.TezPOSProtection, m.TezPOSApparatus, m.TezPOSTemperatureClass, m.TezPOSConnectionType,
          m.TezPOSInputSignal, m.TezPOSFeedbackOption, m.TezPOSProtectionIP, m.TezPOSOpTemperature,
          m.TezPOSIndicator, m.TezPOSLimitSwitch})
        s->SetSwitchStatus(s->GetValueCount() - 1);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("edition.MCV"));
    ASSERT_TRUE(d->SaveToFile(file, true));

    // A second document that has seen none of the entries above, so the values that differ from
    // its defaults must come from the file.
    tSCMTez read;
    read.SetActive(true);
    ASSERT_TRUE(read.ReadFromFile(file, true));
    // A document of this version and maker is the edition's own: no warning.
    for (const QString& text : MessageTexts()) EXPECT_FALSE(text.contains(QStringLiteral("keine gültige")));
    const TCalcItemList& a = m.CalcItemsInDeclarationOrder();
    const TCalcItemList& b = read.GetMCMTez()->CalcItemsInDeclarationOrder();
    // The loop uses one index for both lists, which needs equal lengths.
    ASSERT_EQ(a.size(), b.size());
    // The last 23 items are the block the item table lists. The number is written out here and has
    // to follow when the block grows.
    for (std::size_t i = a.size() - 23; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->GetName().toStdString());
        // Two empty texts would also be equal, so each item must first hold something worth
        // saving.
        EXPECT_FALSE(a[i]->GetText().isEmpty());
        EXPECT_EQ(b[i]->GetText(), a[i]->GetText());
    }
    EXPECT_EQ(read.GetTezPOSLimitSwitch()->GetSwitchStatus(), 2);
}

// Opened documents: version text and manufacturer decide whether the valve choice stays.
TEST_F(EditionTest, OpenedDocumentsOfOtherVersionsOrMakersLoseTheirValveChoiceWithAWarning)
{
    struct TCase
    {
        const char* Version;
        const char* Manufacturer;
        // Whether the valve choice survives the opening without a message.
        bool Kept;
    };
    QTemporaryDir folder;
    // Version 7.0 keeps the choice for the maker's own name in any case and drops it for another.
    // Versions 6.0, 5.5 and 5.0 lose it even with the right name. Versions 7.1 and 4.0 keep it
    // even with another maker, so the check covers certain versions and not everything older or
    // newer.
    for (const TCase& c :
         {TCase{"7.0", "pelmora", true}, TCase{"7.0", "Other", false}, TCase{"6.0", "Pelmora", false},
          TCase{"5.5", "Pelmora", false}, TCase{"5.0", "Pelmora", false}, TCase{"7.1", "Other", true},
          TCase{"4.0", "Other", true}}) {
        SCOPED_TRACE(std::string(c.Version) + " " + c.Manufacturer);
        auto d = NewEditionDocument();
        tMCMTez& m = *d->GetMCMTez();
        // This text comes back at the start of the warning, so the message is known to name the
        // right document.
        m.Identifier()->SetText(QStringLiteral("Pump bypass"));
        // The item is read-only in a new calculation, but SetText from the program still takes the
        // text. That is how another maker's document is made here.
        m.VManufacturer->SetText(QString::fromLatin1(c.Manufacturer));
        m.VSeries->SetText(QStringLiteral("PV100"));
        m.OnlyFittingValves->SetText(QStringLiteral("PV100 DN 50"));
        m.ListDN->SetText(QStringLiteral("DN 50"));
        m.kvs->SetValue(40);
        m.UseResistors->SetChecked(true);
        // Moved off index 0, so that the 0 expected after a dropped choice is a real change.
        m.CharacteristicType->SetSwitchStatus(1);
        // This entry is not part of the valve choice: 80 must come back from kept and refused
        // documents alike.
        EnterValue(m.T1, 80);
        // The name holds the version alone, so the two 7.0 cases share a file. That works because
        // each case writes its file and reads it before the next one starts.
        const QString file = folder.filePath(QStringLiteral("v%1.MCV").arg(QString::fromLatin1(c.Version)));
        WriteWithVersion(*d, file, QString::fromLatin1(c.Version));

        // Drops the messages recorded so far, so that the count below covers this one opening.
        FScript = TScriptedUiService();
        tSCMTez read;
        read.SetActive(true);
        ASSERT_TRUE(read.ReadFromFile(file, true));
        tMCMTez& r = *read.GetMCMTez();
        const auto messages = FScript.MessageCalls();
        EXPECT_EQ(r.T1->GetValue(), 80);
        if (c.Kept) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(r.VSeries->GetText(), QStringLiteral("PV100"));
            EXPECT_EQ(r.kvs->GetValue(), 40);
            continue;
        }
        // Must stop here on a wrong count, as the next lines read the first message.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Message.Msg,
                  QStringLiteral("Pump bypass ist keine gültige Pelmora Valve Sizer-Berechnung"));
        EXPECT_EQ(messages[0].Message.DlgType, mtWarning);
        EXPECT_EQ(messages[0].Message.Buttons, MsgButtons({mbOK}));
        // The manufacturer is put back to the maker as in a new calculation, not just cleared.
        EXPECT_EQ(r.VManufacturer->GetText(), QStringLiteral("Pelmora"));
        EXPECT_EQ(r.VSeries->GetText(), QString());
        EXPECT_EQ(r.OnlyFittingValves->GetText(), QString());
        EXPECT_EQ(r.ListDN->GetText(), QString());
        // The number becomes "not available" and not 0, which would count as a value.
        EXPECT_TRUE(IsNA(r.kvs->GetValue()));
        EXPECT_EQ(r.ValveType->GetSwitchStatus(), 3);
        EXPECT_EQ(r.BallValveType->GetSwitchStatus(), 2);
        EXPECT_FALSE(r.UseResistors->GetChecked());
        EXPECT_FALSE(r.Optimization->GetChecked());
        EXPECT_EQ(r.CharacteristicType->GetSwitchStatus(), 0);
    }
}

TEST_F(EditionTest, ALanguageChangeTranslatesOnlyTheFourPositionerLists)
{
    tSCMTez d;
    tMCMTez& m = *d.GetMCMTez();
    // The starting point in German. Without it the English texts below could have been there
    // before the language changed.
    EXPECT_EQ(ValuesOf(m.TezPOSIndicator), (QStringList{"Keine", "Flach", "Kuppel"}));
    DataModuleLanguages()->SetLanguageNo(1);
    // The number alone was enough for the module name in the test above. These lists are stored in
    // the items and are compared after DoAfterTranslate has run.
    d.DoAfterTranslate();
    EXPECT_EQ(ValuesOf(m.TezPOSConstruction), (QStringList{"Stainless steel", "Aluminum diecasting"}));
    EXPECT_EQ(ValuesOf(m.TezPOSFeedbackOption),
              (QStringList{"None", "+transmitter (4-20 mA)", "+limit switch", "+transmitter +limit switch",
                           "+transmitter +sensor"}));
    EXPECT_EQ(ValuesOf(m.TezPOSIndicator), (QStringList{"None", "Flat", "Dome"}));
    EXPECT_EQ(ValuesOf(m.TezPOSLimitSwitch), (QStringList{"None", "Internal", "External"}));
    // The counter-check: the remaining lines name lists that must read the same as before the
    // change.
    EXPECT_EQ(ValuesOf(m.TezPOSProtectionIP), (QStringList{"65", "66", "67"}));
    EXPECT_EQ(ValuesOf(m.TezPOSActuatorType), (QStringList{"Spring return", "Double acting"}));
}

} // namespace
