#include "databases/DatabasesInit.h"

#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "fluids/CDSAGA.h"

void InitDatabases()
{
    // The material module first: the other databases resolve language numbers through its list.
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    QString materialFolder;
    DataModuleMaterial()->LoadLanguageCDS(materialFolder, true);

    CreatePumpMotorTable();
    InitCDSAGA();
}

void DoneDatabases()
{
    DoneCDSAGA();
    FreePumpMotorTable();
    SetDataModuleMaterial(nullptr);
}
