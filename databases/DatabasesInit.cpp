#include "databases/DatabasesInit.h"

#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valves/CDSValves.h"

void InitDatabases()
{
    // The material module first: the other databases resolve language numbers through its list.
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    QString materialFolder;
    DataModuleMaterial()->LoadLanguageCDS(materialFolder, true);

    CreatePumpMotorTable();

    // The valve database answers the engines' size questions and follows the user's language.
    DataModuleMx6CDS();
    DataModuleCDSValves();
    SetDataModuleVDB(std::make_unique<TDataModuleVDB>());
    SetDNSizeLookup(&DataModuleVDB()->SizeLookup());
    SetDNSuggestion(&DataModuleVDB()->SizeSuggestion());
    RegisterDataBaseLanguage(dlValves, DataModuleVDB());
}

void DoneDatabases()
{
    RegisterDataBaseLanguage(dlValves, nullptr);
    SetDNSuggestion(nullptr);
    SetDNSizeLookup(nullptr);
    SetDataModuleVDB(nullptr);
    FreePumpMotorTable();
    SetDataModuleMaterial(nullptr);
}
