#pragma once

#include "databases/loading/DataBaseModule.h"
#include "foundation/language/dmLanguage.h"

#include <memory>

// The safety-valve database: manufacturers, series with the media they suit, valves with two sizes and two
// pressure classes, the materials of each series and the discharge-coefficient curves.
class TDataModuleSIVDB : public TDataBaseModule, public IDataBaseLanguage
{
public:
    TDataModuleSIVDB();
    ~TDataModuleSIVDB() override;

    TClientDataSet& TableNamed(const QString& name) const;
    TClientDataSet& SIVCharacteristic() const { return *FCharacteristic; }
    TClientDataSet& SIVSerie() const { return *FSerie; }
    TClientDataSet& SIVValve() const { return *FValve; }
    TClientDataSet& SIVDNTable() const { return *FDNTable; }
    TClientDataSet& SIVPNTable() const { return *FPNTable; }
    TClientDataSet& SIVCurve() const { return *FCurve; }
    TClientDataSet& SIVCPoints() const { return *FPoints; }
    TClientDataSet& SIVManufacturer() const { return *FManufacturer; }
    TClientDataSet& DevavuStandard() const { return *FStandard; }
    TClientDataSet& DevavuLanguages() const { return *FLanguages; }

    // Loads the tables from the folder where "SIVValve.CDS" is found or chosen; all or nothing. A folder
    // without its manufacturer table takes the safety-valve makers of an earlier "ValveManufacturer.CDS".
    bool LoadValveDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation);
    bool LoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool ForCalculation,
                           bool LockDatabase);
    bool DoLoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool ForCalculation,
                             bool LockDatabase);

    // Only the number is kept: no table of this database is filtered by language.
    void SetLanguageNo(int LanguageId, int DefaultLanguageId) override;

    bool UseMasterSources() const { return FUseMasterSources; }
    void SetUseMasterSources(bool On);

    // "A0: <A0>, <size 1> x <size 2>[, Typ: <TYPNO>]" for the current row of a valve table; "?" for a size
    // the size table lacks.
    QString BuildValveName(TClientDataSet& ValveRow);

protected:
    bool ReadTables(TScratchLoad& load, bool ForCalculation) override;
    void TablesSwapped() override;

private:
    bool ReadManufacturers(TScratchLoad& load);

    TClientDataSet* FCharacteristic = nullptr;
    TClientDataSet* FSerie = nullptr;
    TClientDataSet* FValve = nullptr;
    TClientDataSet* FStandard = nullptr;
    TClientDataSet* FDNTable = nullptr;
    TClientDataSet* FPNTable = nullptr;
    TClientDataSet* FPoints = nullptr;
    TClientDataSet* FCurve = nullptr;
    TClientDataSet* FLanguages = nullptr;
    TClientDataSet* FManufacturer = nullptr;
    bool FUseMasterSources = false;
};

// The program's safety-valve database; null before InitDatabases and after DoneDatabases.
TDataModuleSIVDB* DataModuleSIVDB();
void SetDataModuleSIVDB(std::unique_ptr<TDataModuleSIVDB> module);
