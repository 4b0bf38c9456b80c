#include "databases/DatabasesInit.h"

#include "databases/en13480/DataModuleMatDB.h"
#include "databases/en13480/EN13480Description.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "fluids/CDSAGA.h"

void InitDatabases()
{
    // The material module first: the other databases resolve language numbers through its list.
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    QString materialFolder;
    DataModuleMaterial()->LoadLanguageCDS(materialFolder, true);
    SetDataModuleMatDB(std::make_unique<TDataModuleMatDB>());
    RegisterDataBaseLanguage(dlMaterials, DataModuleMatDB());
    InstallEN13480Description();

    CreatePumpMotorTable();
    InitCDSAGA();
}

void DoneDatabases()
{
    DoneCDSAGA();
    FreePumpMotorTable();
    DescriptionFactories().EN13480Description = nullptr;
    RegisterDataBaseLanguage(dlMaterials, nullptr);
    SetDataModuleMatDB(nullptr);
    SetDataModuleMaterial(nullptr);
}
