#include "databases/DatabasesInit.h"

#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "fluids/CDSAGA.h"

#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valves/CDSValves.h"

void InitDatabases()
{
    // The material module first: the other databases resolve language numbers through its list.
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    QString materialFolder;
    DataModuleMaterial()->LoadLanguageCDS(materialFolder, true);

    // The valve database answers the engines' size questions and follows the user's language.
    DataModuleMx6CDS();
    DataModuleCDSValves();
    SetDataModuleVDB(std::make_unique<TDataModuleVDB>());
    SetDNSizeLookup(&DataModuleVDB()->SizeLookup());
    SetDNSuggestion(&DataModuleVDB()->SizeSuggestion());
    RegisterDataBaseLanguage(dlValves, DataModuleVDB());
    InstallValveDescriptionFactory();

    CreatePumpMotorTable();
    InitCDSAGA();
}

void DoneDatabases()
{
    DoneCDSAGA();
    FreePumpMotorTable();
    DescriptionFactories().ValveDescription = nullptr;
    RegisterDataBaseLanguage(dlValves, nullptr);
    SetDNSuggestion(nullptr);
    SetDNSizeLookup(nullptr);
    SetDataModuleVDB(nullptr);
    SetDataModuleMaterial(nullptr);
}
