// The program's headless start, run as main() runs it, against the build's program folder with the shipped data
// and against an empty one.

#include "app/start/ProgramStart.h"

#include "calc/items/CalcMessage.h"
#include "calc/modules/MessageCatalogue.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "fluids/SubstanceServices.h"
#include "fluids/uExtSubstances.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "physics/CMControlValves.h"
#include "physics/CMResistor.h"
#include "testsupport/ProgramSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The destructor runs before that of the sandbox base, so the options are freed while the sandbox
// still exists, and also when an ASSERT ends a test early.
class ProgramStart : public testing::Test, protected TProgramSandbox
{
protected:
    ~ProgramStart() override { FreeMainOptions(); }

    // Returns copies in the order the boxes were shown.
    std::vector<QString> MessageTexts() const
    {
        std::vector<QString> texts;
        for (const auto& call : FScript.MessageCalls())
            texts.push_back(call.Message.Msg);
        return texts;
    }
};

// The program folder must be set before InitProgram, since the data folders are found from it. The
// checks then climb from paths and tables to a complete valve calculation, so the first failure
// shows how far the start got.
TEST_F(ProgramStart, WithTheShippedDataEverySeamIsRealAndAValveCalculates)
{
    // The test program lies in the build's program folder, beside the shipped Daten/.
    TExePathScope built(QFileInfo(GetExeFileName()).absolutePath());
    // "Daten/" is appended directly, so GetExePath has to end in a separator.
    const QString daten = GetExePath() + QStringLiteral("Daten/");
    InitProgram();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front().toStdString();
    EXPECT_EQ(StandInsLeft(), QStringList());
    EXPECT_EQ(MainOptions().MaterialsDBPath(), daten);
    EXPECT_EQ(MainOptions().ControlValvesDBPath(), daten);
    EXPECT_EQ(MainOptions().PropertiesDBPath(), daten);
    EXPECT_GT(DataModuleMaterial()->MATNumber().RecordCount(), 0);
    // An ASSERT, because the valve part below reads the first row of this table.
    ASSERT_GT(DataModuleVDB()->COVBase().RecordCount(), 0);

    // Water is the program's own water and steam, not a database fluid.
    std::unique_ptr<tExtSubstances> water;
    ASSERT_NE(CDSSubstances(), nullptr);
    EXPECT_EQ(CDSSubstances()->CheckExtSubstances(QStringLiteral("Wasser"), water), stWater);

    // Catalogue texts, not the stand-in's "unknown message".
    TCatalogueMessage row;
    ASSERT_TRUE(MessageCatalogue().Find(903, row));
    EXPECT_FALSE(row.Text.isEmpty());

    // The calc module classes are known by name, and a module made now carries a real valve record.
    EXPECT_NE(GetClass(QStringLiteral("TCMControlValves")), nullptr);
    EXPECT_NE(GetClass(QStringLiteral("TCMNormPipeThickness")), nullptr);
    EXPECT_NE(GetClass(QStringLiteral("TCMSubstances")), nullptr);
    EXPECT_NE(GetClass(QStringLiteral("TCCMSubstances")), nullptr);
    EXPECT_NE(GetClass(QStringLiteral("TCMResistor")), nullptr);
    {
        // The resistor module offers the shipped valve types and finds their typical values.
        TCMResistor resistor;
        // A reference to the module's own table, not a copy: First() moves the cursor that other
        // users of the table see too.
        TClientDataSet& names = DataModuleVDB()->COVVTypeName();
        ASSERT_GT(names.RecordCount(), 0);
        EXPECT_EQ(resistor.ValveType->GetValueCount(), names.RecordCount());
        names.First();
        // The type is chosen by its shown text and must lead back to the id in the same row, so
        // the cursor has to stay put between the two reads.
        resistor.ValveType->SetText(names.FieldByName("VTypeName")->AsString());
        EXPECT_EQ(resistor.ValveTypeKey(), names.FieldByName("ValveTypeId")->AsInteger());
        resistor.InwardFlow->SetSwitchStatus(0);
        EXPECT_TRUE(IsAvail(resistor.ValveDataStore().fl2));
    }
    EXPECT_NE(GetClass(QStringLiteral("TCCMAllFlow")), nullptr);
    TCMControlValves m;
    // The cast gives null if the module was made with another kind of valve description, which
    // would mean the real record was not registered in time.
    auto* valve = dynamic_cast<tValveDescription*>(&m.ValveType->GetValveDescription());
    ASSERT_NE(valve, nullptr);
    // Follows the keys from the first valve to its series and on to the manufacturer, leaving each
    // table on the matching row. LocateValve below reads its ids and names from these three rows.
    TClientDataSet& v = DataModuleVDB()->COVBase();
    v.SetFiltered(false);
    v.First();
    TClientDataSet& s = DataModuleVDB()->COVSeries();
    s.SetFiltered(false);
    ASSERT_TRUE(s.Locate("SeriesID", TFieldValue(v.FieldByName("SeriesID")->AsInteger())));
    TClientDataSet& maker = DataModuleVDB()->COVManufacturer();
    ASSERT_TRUE(maker.Locate("ManufacturerID", TFieldValue(s.FieldByName("ManufacturerID")->AsInteger())));
    valve->LocateValve(maker.FieldByName("ManufacturerID")->AsInteger(), s.FieldByName("SeriesID")->AsInteger(),
                       v.FieldByName("VALVEID")->AsInteger(), maker.FieldByName("ManufacturerName")->AsString(),
                       s.FieldByName("SeriesName")->AsString(), v.FieldByName("Caption")->AsString(), true, true,
                       true);
    ASSERT_TRUE(valve->ValveFound());

    // Water, 360 m3/h from 6.8 to 2.2 bar: the valve computes a Kv without raising.
    TCalcMessageContainer messages;
    messages.SetActive(true);
    m.SetCalcMessages(&messages);
    // Marks all items as used before values are entered, whatever their defaults are.
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    m.Phase->SetSwitchStatus(phLiquid);
    m.CalculatedPhase->SetSwitchStatus(cpLiquid);
    m.SubstanceType->SetSwitchStatus(stOthers);
    // Volume flow times density: 360 * 965.4 = 347544.
    m.qm->SetValue(360 * 965.4L);
    m.rho1->SetValue(965.4L);
    m.p1->SetValue(6.8L);
    m.p2->SetValue(2.2L);
    m.pv1->SetValue(0.701L);
    m.pc->SetValue(221.2L);
    m.eta1->SetValue(3.1472e-4L);
    // These coefficients come from the valve record, so LocateValve must have succeeded first.
    m.fl2_75->SetValue(valve->FlSquare75());
    m.xt_75->SetValue(valve->Xt75());
    m.fd->SetValue(valve->Fd100());
    m.WhatToCalculate->SetSwitchStatus(ccKv);
    // Activation comes last, when the inputs and the choice of result are in place; the result is
    // read straight after it.
    EXPECT_NO_THROW(m.SetActive(true));
    EXPECT_TRUE(IsAvail(m.kv->GetValue()));
    DoneProgram();
}

TEST_F(ProgramStart, TheLanguageModuleOpensTheShippedDictionary)
{
    TExePathScope built(QFileInfo(GetExeFileName()).absolutePath());
    InitProgram();
    TDataModuleLanguages* languages = DataModuleLanguages();
    ASSERT_NE(languages, nullptr);
    // The language is looked up by name, so its position in the dictionary may change; -1 means it
    // was not found.
    int english = -1;
    for (int i = 0; i < languages->LanguageCount(); ++i)
        if (languages->LanguageNames(i) == QStringLiteral("English")) english = i;
    ASSERT_GE(english, 0);
    languages->SetLanguageNo(english);
    EXPECT_EQ(Translate(QStringLiteral("Notiz bearbeiten")), QStringLiteral("Edit note"));
    // Language 0 gives the German source text back unchanged.
    languages->SetLanguageNo(0);
    EXPECT_EQ(Translate(QStringLiteral("Notiz bearbeiten")), QStringLiteral("Notiz bearbeiten"));
    DoneProgram();
    // DoneProgram has released the module, so the pointer held in languages must not be used from
    // here on.
    EXPECT_EQ(DataModuleLanguages(), nullptr);
}

TEST_F(ProgramStart, WithoutTheDataFolderTheStartReportsAndComesUp)
{
    // Declared before the scope, so the folder outlives the scope that names it.
    QTemporaryDir program;
    TExePathScope empty(program.path());
    // Every folder question is cancelled.
    InitProgram();
    const std::vector<QString> texts = MessageTexts();
    ASSERT_FALSE(texts.empty());
    // Looks for one message among possibly several, leaving their number and order open.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.contains(QStringLiteral("DEVAVUMessages.CDS")); }));
    EXPECT_EQ(StandInsLeft(), QStringList());
    // A cancelled question leaves the path empty instead of pointing to a folder without data.
    EXPECT_TRUE(MainOptions().MaterialsDBPath().isEmpty());
    EXPECT_TRUE(MainOptions().ControlValvesDBPath().isEmpty());
    EXPECT_TRUE(MainOptions().PropertiesDBPath().isEmpty());
    DoneProgram();
}

} // namespace

namespace {

// A load can succeed, raise or answer false. Only the raising one is returned and shown, as name,
// colon and error text, and none of the three outcomes stops the loads behind it.
TEST_F(ProgramStart, ALoadThatRaisesIsReportedOnceAndTheNextLoadRuns)
{
    std::vector<int> ran;
    // The raising lambda has no return statement, so without "-> bool" its type would be deduced
    // as void and would not fit a load.
    const std::vector<TDataBaseLoad> loads = {
        {QStringLiteral("First"), [&] { ran.push_back(1); return true; }},
        {QStringLiteral("Broken"), [&]() -> bool { ran.push_back(2); throw EMxException(QStringLiteral("table unreadable")); }},
        {QStringLiteral("Missing"), [&] { ran.push_back(3); return false; }},
        {QStringLiteral("Last"), [&] { ran.push_back(4); return true; }},
    };
    const QStringList failed = RunDataBaseLoads(loads);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(failed, QStringList{QStringLiteral("Broken: table unreadable")});
    const auto texts = MessageTexts();
    // Must hold before texts[0] is read.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Broken: table unreadable")));
    EXPECT_FALSE(texts[0].contains(QStringLiteral("Missing"))); // a load that only fails reports itself
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtWarning);

    // Nothing failing: no box.
    RunDataBaseLoads({{QStringLiteral("Fine"), [] { return true; }}});
    // Still the one box from the first run, since the calls add up over the test.
    EXPECT_EQ(FScript.MessageCalls().size(), 1u);
    // Adding or removing a load means changing this count.
    EXPECT_EQ(CalculationWindowDataBaseLoads().size(), 7u);
}

} // namespace
