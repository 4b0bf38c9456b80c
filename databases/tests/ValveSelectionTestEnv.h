/*
 * Provides the shared ground for the valve selection tests: running databases, a copy of the valve
 * fixture, a fixed set of pipe classes and a selection module ready for input. The order in SetUp
 * matters, because the module's switches are filled from data that must already be loaded, and
 * TearDown releases the module before the databases. Tests reach the module and its valve
 * description through two short accessors, which are valid between SetUp and TearDown.
 */
#pragma once

#include "calc/modules/CalcComponent.h"
#include "databases/DatabasesInit.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/tests/ValveDBTestEnv.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "foundation/process/TypUtils.h"
#include "foundation/tables/FoundationTables.h"

#include <cmath>
#include <memory>

// A document stand-in that publishes "UseStoredValveData".
class TValveTestOwner : public TCalcComponent, public IMxPublished
{
public:
    bool UseStored = false;
    const TPropTable& PublishedProperties() const override
    {
        // One table serves all instances, which is why the accessors take the object as an
        // argument.
        static const TPropTable table{
            TPropInfo{QStringLiteral("UseStoredValveData"),
                      pkEnumeration,
                      [](const TObject& o) -> TPropValue {
                          // The flag travels as an integer, 0 for false and 1 for true, matching
                          // the order of the two names at the end of the entry.
                          return qint64(static_cast<const TValveTestOwner&>(o).UseStored);
                      },
                      [](TObject& o, const TPropValue& v) {
                          // Any number but 0 gives true; std::get throws if the value holds
                          // another type than qint64.
                          static_cast<TValveTestOwner&>(o).UseStored = std::get<qint64>(v) != 0;
                      },
                      qint64(0),
                      true,
                      {QStringLiteral("False"), QStringLiteral("True")}}};
        return table;
    }
};

// The program's databases started, the valve fixture loaded into them, three pipe classes (one DIN, two
// ANSI) and a selection module owned by the stand-in document.
class ValveSelectionTest : public DBTest
{
protected:
    void SetUp() override
    {
        InitFoundationTables();
        InitDatabases();
        DB = DataModuleVDB();
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_NE(DB, nullptr);
        // The database is loaded from a copy, so a test cannot change the fixture that others use.
        const QString folder = NewFolder(QStringLiteral("v"));
        CopyFixture(QStringLiteral("valves"), folder);
        QString path = folder;
        ASSERT_TRUE(DB->LoadValveDatabase(path, true, true));
        DB->SetLanguageNo(3, 2);
        TClientDataSet& pc = DataModuleMaterial()->TableNamed(QStringLiteral("MATPipeClasses"));
        // Emptied first, so that the three classes below are the whole list.
        pc.EmptyDataSet();
        AddPipeClass(1, 1, "DIN PN 40");
        AddPipeClass(2, 2, "ANSI Class 150");
        AddPipeClass(3, 2, "ANSI Class 300");
        Module = std::make_unique<TCMValveDatabase>(&Owner);
        // The lambda holds a pointer to the fixture, so the module must not outlive it.
        Module->SetResetProc([this] { ++Resets; });
        // As bound to the document's controls.
        for (TCalcItem* item : Module->CalcItems()) item->SetIsUsed(true);
        // Has to come after the pipe classes and the used flags.
        Module->InitSwitches();
    }
    void TearDown() override
    {
        Module.reset();
        DoneDatabases();
    }

    void AddPipeClass(int id, int standard, const char* name)
    {
        TClientDataSet& pc = DataModuleMaterial()->TableNamed(QStringLiteral("MATPipeClasses"));
        pc.Append();
        pc.FieldByName(QStringLiteral("PIPECLASSID"))->SetAsInteger(id);
        pc.FieldByName(QStringLiteral("STANDARDID"))->SetAsInteger(standard);
        pc.FieldByName(QStringLiteral("PIPECLASSNAME"))->SetAsString(QString::fromLatin1(name));
        pc.Post();
    }
    void AddSeries(int id, int manufacturer, const char* name, int kvOrCv = 1)
    {
        TClientDataSet& s = DB->COVSeries();
        const bool filtered = s.Filtered();
        // The filter is taken off while the row is written, so it cannot hide a row that does not
        // match, and is put back as it was found.
        s.SetFiltered(false);
        s.Append();
        s.FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(id);
        // Standard and valve type are fixed at 1; just the parameters vary between added series.
        s.FieldByName(QStringLiteral("StandardId"))->SetAsInteger(1);
        s.FieldByName(QStringLiteral("ValveTypeId"))->SetAsInteger(1);
        s.FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(manufacturer);
        s.FieldByName(QStringLiteral("SeriesName"))->SetAsString(QString::fromLatin1(name));
        s.FieldByName(QStringLiteral("KvOrCv"))->SetAsInteger(kvOrCv);
        s.Post();
        s.SetFiltered(filtered);
    }
    // The valve 1 of the fixture ("Kvs: 16, DN 50, R" of "Alpha DIN" by "Alpha Armaturen"), chosen the way
    // the user chooses it.
    void ChooseValve1()
    {
        M().VManufacturer->SetText(QStringLiteral("Alpha Armaturen"));
        M().VSeries->SetText(QStringLiteral("Alpha DIN"));
        M().AllValves->SetText(QStringLiteral("Kvs: 16, DN 50, R"));
    }
    TCMValveDatabase& M() { return *Module; }
    tValveDescription& VD() { return *Module->VD(); }

    TDataModuleVDB* DB = nullptr;
    TValveTestOwner Owner;
    // Declared after Owner, which it points to, and so destroyed before it.
    std::unique_ptr<TCMValveDatabase> Module;
    int Resets = 0;
};

// Narrows explicitly, since EXPECT_NEAR compares in double; digits beyond that are lost.
inline double AsDouble(Extended v)
{
    return static_cast<double>(v);
}
