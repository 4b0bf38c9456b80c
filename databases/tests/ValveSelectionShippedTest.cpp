/*
 * Chooses a valve from the shipped tables by its names and follows it through location and
 * calculation. The expected values are read straight from the series and base tables, so the test
 * compares the module with the data and not with numbers written here. The fixture sets the
 * program folder first, then loads materials and valves, and builds the module last.
 */
#include "databases/tests/ValveSelectionTestEnv.h"
#include "foundation/decl/Paths.h"

#include <QFileInfo>

// The valve selection on the demonstration range of the build's program folder "Daten/", loaded the way
// the program loads it; expected values are the rows of the shipped tables.

namespace {

class ValveSelectionShipped : public DBTest
{
protected:
    // Set in the constructor, so the program folder is in place before SetUp loads from it; as a
    // member it lasts beyond TearDown.
    ValveSelectionShipped() : FBuilt(QFileInfo(GetExeFileName()).absolutePath()) {}
    void SetUp() override
    {
        InitFoundationTables();
        InitDatabases();
        QString materialPath;
        // Materials have to be loaded before InitSwitches runs, since the pipe class list is
        // filled from them.
        ASSERT_TRUE(DataModuleMaterial()->LoadOldMaterialDatabase(materialPath, true));
        QString valvePath;
        ASSERT_TRUE(DataModuleVDB()->LoadValveDatabase(valvePath, true, true));
        DataModuleVDB()->SetLanguageNo(3, 2);
        Module = std::make_unique<TCMValveDatabase>(&Owner);
        for (TCalcItem* item : Module->CalcItems()) item->SetIsUsed(true);
        Module->InitSwitches();
        Module->SetActive(true);
    }
    void TearDown() override
    {
        // The module works on the databases and therefore goes first.
        Module.reset();
        DoneDatabases();
    }

    TExePathScope FBuilt;
    TValveTestOwner Owner;
    // Declared after Owner, so it is destroyed before the owner it points to.
    std::unique_ptr<TCMValveDatabase> Module;
};

TEST_F(ValveSelectionShipped, AShippedValveIsChosenLocatedAndCarriedIntoTheCalculation)
{
    TCMValveDatabase& m = *Module;
    EXPECT_TRUE(m.VManufacturer->GetValueList().contains("Pelmora"));
    ASSERT_TRUE(m.PipeClass->GetValueList().contains("EN 10216-2 nahtlos"));
    m.PipeClass->SetText(QStringLiteral("EN 10216-2 nahtlos"));
    m.VManufacturer->SetText(QStringLiteral("Pelmora"));
    m.VSeries->SetText(QStringLiteral("PG 100 R"));
    ASSERT_FALSE(m.AllValves->GetValueList().isEmpty());

    // Every valve of the series, as the table holds them.
    TClientDataSet& series = DataModuleVDB()->COVSeries();
    ASSERT_TRUE(series.Locate(QStringLiteral("SeriesName"), TFieldValue(QStringLiteral("PG 100 R"))));
    const int seriesId = series.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    TClientDataSet& base = DataModuleVDB()->COVBase();
    int rows = 0;
    // Counts the rows by hand, independently of the module's list. The walk leaves the cursor at
    // the end of the table, so the chosen row is looked up again below.
    for (base.First(); !base.Eof(); base.Next())
        if (base.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == seriesId) ++rows;
    EXPECT_EQ(m.AllValves->GetValueCount(), rows);

    // Takes the middle entry, which exists in every list that is not empty: index 3 of 6, or index
    // 0 of 1.
    const QString chosen = m.AllValves->GetValueList().at(m.AllValves->GetValueCount() / 2);
    m.AllValves->SetText(chosen);
    ASSERT_TRUE(m.ValveFromDatabase->GetChecked());
    tValveDescription& vd = *m.VD();
    EXPECT_EQ(vd.ValveName(), chosen);
    // Looked up by id and not by name, which makes the caption a check of its own.
    ASSERT_TRUE(base.Locate(QStringLiteral("ValveID"), TFieldValue(vd.ValveID())));
    EXPECT_EQ(base.FieldByName(QStringLiteral("Caption"))->AsString(), chosen);
    // The three values are copied before Calculate, so the comparison does not depend on where the
    // cursor stands afterwards.
    const Extended kvsRow = base.FieldByName(QStringLiteral("KVS"))->AsFloat();
    const Extended fl2Row = base.FieldByName(QStringLiteral("FLSQUARE75"))->AsFloat();
    const Extended dnRow = base.FieldByName(QStringLiteral("DNValue"))->AsFloat();

    m.Phase->SetSwitchStatus(phLiquid);
    m.Calculate();
    EXPECT_NEAR(AsDouble(m.kvs->GetValue()), AsDouble(kvsRow), 1e-12);
    EXPECT_NEAR(AsDouble(m.fl2_75->GetValue()), AsDouble(fl2Row), 1e-12);
    EXPECT_NEAR(AsDouble(m.DNV->GetValue()), AsDouble(dnRow), 1e-9);
    EXPECT_EQ(m.ValveType->GetText(), "Globe valve");
    // Parabolic plug, trim 11.
    EXPECT_EQ(m.GlobeType->GetSwitchStatus(), 1);
    EXPECT_TRUE(m.ListDN->GetText().startsWith("DN ")) << m.ListDN->GetText().toStdString();
    EXPECT_TRUE(m.fl2Func->GetChecked());
    EXPECT_TRUE(Messages().empty());
}

} // namespace
