#pragma once

#include "databases/loading/DataBaseModule.h"
#include "foundation/language/dmLanguage.h"

#include <memory>

// The flow-probe database: manufacturers, probe series with their limits and coefficients, and the measured
// points of the series' curves. Manufacturer and series tables of earlier layouts are converted as they
// are read.
class TDataModuleFMDB : public TDataBaseModule, public IDataBaseLanguage
{
public:
    TDataModuleFMDB();
    ~TDataModuleFMDB() override;

    TClientDataSet& FMSeries() const { return *FSeries; }
    TClientDataSet& FMPoints() const { return *FPoints; }
    TClientDataSet& DevavuLanguages() const { return *FLanguages; }
    TClientDataSet& DevavuStandard() const { return *FStandard; }
    TClientDataSet& FMManufacturer() const { return *FManufacturer; }

    // Loads the tables from the folder where "FMSeries.CDS" is found or chosen; all or nothing.
    bool LoadValveDatabase(QString& Path, bool UseFoundFolder);
    bool LoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase);
    bool DoLoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase);

    // Only the number is kept: no table of this database is filtered by language.
    void SetLanguageNo(int LanguageId, int DefaultLanguageId) override;

    bool UseMasterSources() const { return FUseMasterSources; }
    void SetUseMasterSources(bool On);

protected:
    bool ReadTables(TScratchLoad& load, bool ForCalculation) override;
    bool CheckTables(TScratchLoad&, bool) override { return true; }

private:
    bool ReadLayout(TScratchLoad& load, TClientDataSet& target, TClientDataSet& earlier, bool manufacturers);

    TClientDataSet* FSeries = nullptr;
    TClientDataSet* FPoints = nullptr;
    TClientDataSet* FLanguages = nullptr;
    TClientDataSet* FStandard = nullptr;
    TClientDataSet* FManufacturer = nullptr;
    bool FUseMasterSources = false;
};

// The program's flow-probe database; null before InitDatabases and after DoneDatabases.
TDataModuleFMDB* DataModuleFMDB();
void SetDataModuleFMDB(std::unique_ptr<TDataModuleFMDB> module);
