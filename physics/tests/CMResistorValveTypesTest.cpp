// The resistor module's valve types and the typical valve factors it takes for a resistor of kind valve: a
// fixture valve-type table in the program's valve module and the shipped typical values.

#include "physics/CMResistor.h"

#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valves/CDSValves.h"
#include "foundation/tables/TableCsv.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/ui/ScriptedUiService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Type 8 is an angle valve, which the typical values keep under the globe valves (1); type 6 has no rows
// of its own and takes those of the other valves (5).
const char* const cValveTypes = R"(ValveTypeId:Integer,ValveTypeName:String(30),LanguageId:Smallint,LiqSoundId:Integer,GasSoundId:Integer
1,Hubventil,2,,
5,Sonstige Ventile,2,,
6,Gleitschieber,2,,
8,Eckventil,2,,
)";
const char* const cValveTypeNames = R"(VTypeNameId:Integer,ValveTypeId:Integer,LanguageId:Smallint,VTypeName:String(25)
1,1,2,Hubventil
2,1,3,Globe valve
3,8,2,Eckventil
4,8,3,Angle valve
5,5,2,Sonstige Ventile
6,5,3,Other valves
7,6,2,Gleitschieber
8,6,3,Slide valve
)";
const char* const cLanguages = R"(LANGUAGEID:Smallint,LANGUAGETEXT:String(25)
2,Deutsch
3,English
)";

std::vector<int> VisibleRows(TClientDataSet& t)
{
    std::vector<int> ids;
    for (t.First(); !t.Eof(); t.Next())
        ids.push_back(t.FieldByName(QStringLiteral("VALVEDATAID"))->AsInteger());
    return ids;
}

// The rows of the typical values that a filter text selects, an empty limit counting as none.
std::vector<int> RowsOfFilterText(const QString& text)
{
    TClientDataSet& t = DataModuleCDSValves().cdsValveDat7();
    const TFilterOptions old = t.FilterOptions();
    t.SetFiltered(false);
    t.SetFilterOptions(foNullAsZero);
    t.SetFilter(text);
    t.SetFiltered(true);
    std::vector<int> ids = VisibleRows(t);
    t.SetFiltered(false);
    t.SetFilterOptions(old);
    return ids;
}

struct ResistorValveTypes : testing::Test
{
    TScriptedUiService ui;
    TUiServiceScope uiScope{ui};
    TDataModuleVDB* db = nullptr;

    void SetUp() override
    {
        SetDataModuleVDB(std::make_unique<TDataModuleVDB>());
        db = DataModuleVDB();
        CsvToTable(QString::fromUtf8(cValveTypes), db->COVValveType());
        CsvToTable(QString::fromUtf8(cValveTypeNames), db->COVVTypeName());
        CsvToTable(QString::fromUtf8(cLanguages), db->DevavuLanguages());
        db->SetLanguageNo(2, 2);
    }
    void TearDown() override
    {
        SetDataModuleVDB(nullptr);
        DataModuleCDSValves().cdsValveDat7().SetFiltered(false);
    }
    static std::unique_ptr<TCMResistor> Module()
    {
        auto m = std::make_unique<TCMResistor>();
        for (TCalcItem* item : m->CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        return m;
    }
};

TEST_F(ResistorValveTypes, TheListHoldsTheDatabaseNamesInItsLanguageAndOrder)
{
    auto m = Module();
    EXPECT_EQ(m->ValveType->GetValueList(),
              QStringList({"Hubventil", "Eckventil", "Sonstige Ventile", "Gleitschieber"}));
    EXPECT_FALSE(m->ValveType->GetSorted());
    EXPECT_EQ(m->ValveTypeKey(), 0);

    m->ValveType->SetText(QStringLiteral("Eckventil"));
    EXPECT_EQ(m->ValveTypeKey(), 8);
    EXPECT_EQ(m->ValveType->GetInputState(), isDataBase);

    // A name the database does not know keeps the key and counts as the user's.
    m->ValveType->AddValue(QStringLiteral("Phantasieventil"));
    m->ValveType->SetText(QStringLiteral("Phantasieventil"));
    EXPECT_EQ(m->ValveTypeKey(), 8);
    EXPECT_EQ(m->ValveType->GetInputState(), isUser);
}

TEST_F(ResistorValveTypes, AnUnreadableNameTableLeavesTheListEmpty)
{
    auto m = Module();
    db->COVVTypeName().Close();
    EXPECT_NO_THROW(m->InitSwitches());
    EXPECT_EQ(m->ValveType->GetValueCount(), 0);

    SetDataModuleVDB(nullptr);
    auto without = Module();
    EXPECT_EQ(without->ValveType->GetValueCount(), 0);
}

// Rows and first-row factors read off the shipped table (databases/valves/tables/cdsValveDat7.csv).
TEST_F(ResistorValveTypes, TypicalValuesAreTheFirstRowOfTypeKvsAndDirection)
{
    struct Case
    {
        Extended kv;
        const char* type;
        int inwardFlow; // entry of InwardFlow
        int mapped;     // the type under which the table keeps it
        std::vector<int> rows;
        Extended fl2, zy, xt, fd;
    };
    const Case cases[] = {
        // Kvs 15: the small-Kvs row 2 ends at 1.
        {10, "Eckventil", 1, 1, {4, 6, 8, 10, 30}, 0.66L, 0.2L, 0.68L, 1},
        // No kv: Kvs 0, so the row from Kvs 1 on is out.
        {NA, "Eckventil", 1, 1, {2, 6, 8, 10, 30}, 0.75L, 0.6L, 0.72L, 1},
        // Kvs 1.00005 is compared as 1.00: both limits of 1 admit it.
        {0.6667L, "Hubventil", 0, 1, {1, 3, 5, 7, 9, 29}, 0.87L, 0.85L, 0.85L, 0.7L},
        {20, "Gleitschieber", 0, 5, {27}, 0.4L, 0.2L, 0.5L, 0.46L},
        // The table has no rows for "any direction".
        {20, "Sonstige Ventile", 2, 5, {}, NA, NA, NA, NA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " kv " + std::to_string(double(c.kv)));
        auto m = Module();
        m->kv->AssignValue(c.kv);
        m->ValveType->SetText(QString::fromLatin1(c.type));
        m->InwardFlow->SetSwitchStatus(c.inwardFlow);
        EXPECT_EQ(m->GetCalculatedKvs(), IsNA(c.kv) ? 0 : 1.5L * c.kv);

        TClientDataSet& t = DataModuleCDSValves().cdsValveDat7();
        EXPECT_EQ(VisibleRows(t), c.rows);
        // The same rows as the text form that formats the Kvs with two decimals.
        const QString text = QString::asprintf(
            "(((ValveType='%d') and ((MinKvs='0') or (MinKvs<='%.2f'))) and ((MaxKvs='0') or "
            "(MaxKvs>='%.2f'))) and (FlowDirection='%d')",
            c.mapped, double(m->GetCalculatedKvs()), double(m->GetCalculatedKvs()), c.inwardFlow + 1);
        EXPECT_EQ(RowsOfFilterText(text), c.rows);

        const trValveDataStore& s = m->ValveDataStore();
        for (const auto& [got, want] : {std::pair{s.fl2, c.fl2}, {s.zy, c.zy}, {s.xt, c.xt}, {s.fd, c.fd}}) {
            if (IsNA(want))
                EXPECT_TRUE(IsNA(got));
            else
                EXPECT_NEAR(double(got), double(want), 1e-12);
        }
        if (c.rows.empty()) {
            // No row: every stored value is missing.
            for (Extended v : {s.f1, s.f2, s.g1, s.g2, s.flPoly[0], s.fdPoly[9]})
                EXPECT_TRUE(IsNA(v));
        }
    }
}

TEST_F(ResistorValveTypes, TheStoreHoldsTheRowsCoefficientsAndTheFactorsTakeThem)
{
    auto m = Module();
    m->kv->AssignValue(10);
    m->ValveType->SetText(QStringLiteral("Eckventil"));
    m->InwardFlow->SetSwitchStatus(1);
    // Row 4: F1 -7, G1 -3.5, G2 0.8, K0FL 0.46475348, K9FL 389.50153, K0FD 0.1, K1FD 1.6043651.
    const trValveDataStore& s = m->ValveDataStore();
    EXPECT_NEAR(double(s.f1), -7, 1e-12);
    EXPECT_NEAR(double(s.g1), -3.5, 1e-12);
    EXPECT_NEAR(double(s.g2), 0.8, 1e-12);
    EXPECT_NEAR(double(s.flPoly[0]), 0.46475348, 1e-12);
    EXPECT_NEAR(double(s.flPoly[9]), 389.50153, 1e-9);
    EXPECT_NEAR(double(s.fdPoly[0]), 0.1, 1e-12);
    EXPECT_NEAR(double(s.fdPoly[1]), 1.6043651, 1e-12);
    EXPECT_TRUE(IsNA(s.rw));

    m->SetActive(true);
    EXPECT_NEAR(double(m->fl2_75->GetValue()), 0.66, 1e-12);
    EXPECT_NEAR(double(m->zy_75->GetValue()), 0.2, 1e-12);
    EXPECT_NEAR(double(m->xt_75->GetValue()), 0.68, 1e-12);
    EXPECT_NEAR(double(m->fd_75->GetValue()), 1, 1e-12);
    // The user's value stays through the next calculation.
    m->xt_75->ModifyValue(0.5L);
    m->Calculate();
    EXPECT_NEAR(double(m->xt_75->GetValue()), 0.5, 1e-12);
    EXPECT_NEAR(double(m->fl2_75->GetValue()), 0.66, 1e-12);
}

TEST_F(ResistorValveTypes, ADirectionChangeKeepsTheModulesOwnValveType)
{
    auto m = Module();
    m->kv->AssignValue(10);
    m->ValveType->SetText(QStringLiteral("Eckventil"));
    // Another look-up moves the valve-type table to the slide valve, whose values are those of row 28.
    ASSERT_TRUE(db->COVValveType().Locate(QStringLiteral("ValveTypeID"), TFieldValue(6)));
    m->InwardFlow->SetSwitchStatus(1);
    EXPECT_EQ(VisibleRows(DataModuleCDSValves().cdsValveDat7()), std::vector<int>({4, 6, 8, 10, 30}));
    EXPECT_NEAR(double(m->ValveDataStore().fl2), 0.66, 1e-12);
}

TEST_F(ResistorValveTypes, ALanguageChangeKeepsTheValveType)
{
    auto m = Module();
    m->ValveType->SetText(QStringLiteral("Eckventil"));
    ASSERT_EQ(m->ValveTypeKey(), 8);
    // The language module switches the database, then every module translates.
    db->SetLanguageNo(3, 2);
    m->DoAfterTranslate();
    EXPECT_EQ(m->ValveType->GetValueList(),
              QStringList({"Globe valve", "Angle valve", "Other valves", "Slide valve"}));
    EXPECT_EQ(m->ValveType->GetText(), QStringLiteral("Angle valve"));
    EXPECT_EQ(m->ValveTypeKey(), 8);
    EXPECT_EQ(m->ValveType->GetInputState(), isDataBase);
}

} // namespace
