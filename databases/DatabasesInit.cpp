#include "databases/DatabasesInit.h"

#include "databases/en13480/DataModuleMatDB.h"
#include "databases/en13480/EN13480Description.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/substance/SubstanceInterface.h"
#include "databases/syscurves/DataModuleCDSCurves.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valves/CDSValves.h"
#include "fluids/CDSAGA.h"

void InitDatabases()
{
    // The material module first: the other databases resolve language numbers through its list.
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    QString materialFolder;
    DataModuleMaterial()->LoadLanguageCDS(materialFolder, true);
    // The EN 13480 materials, behind the material switch of the documents.
    SetDataModuleMatDB(std::make_unique<TDataModuleMatDB>());
    RegisterDataBaseLanguage(dlMaterials, DataModuleMatDB());
    InstallEN13480Description();

    // The valve database answers the engines' size questions and follows the user's language.
    DataModuleMx6CDS();
    DataModuleCDSValves();
    SetDataModuleVDB(std::make_unique<TDataModuleVDB>());
    SetDNSizeLookup(&DataModuleVDB()->SizeLookup());
    SetDNSuggestion(&DataModuleVDB()->SizeSuggestion());
    RegisterDataBaseLanguage(dlValves, DataModuleVDB());
    InstallValveDescriptionFactory();

    // The substances: the engines' fluid kinds, the fluid switches' record and the shipped folder when the
    // search finds it without asking.
    SetDataModuleCDSSubstance(std::make_unique<TDataModuleCDSSubstance>());
    SetCDSSubstances(DataModuleCDSSubstance());
    RegisterDataBaseLanguage(dlSubstances, DataModuleCDSSubstance());
    InstallPropertyDescriptionFactory();
    LoadShippedSubstances();
    SetDataModuleCDSCurves(std::make_unique<TDataModuleCDSCurves>());

    CreatePumpMotorTable();
    InitCDSAGA();
}

void DoneDatabases()
{
    DoneCDSAGA();
    FreePumpMotorTable();
    SetDataModuleCDSCurves(nullptr);
    DescriptionFactories().PropertyDescription = nullptr;
    RegisterDataBaseLanguage(dlSubstances, nullptr);
    SetCDSSubstances(nullptr);
    SetDataModuleCDSSubstance(nullptr);
    DescriptionFactories().ValveDescription = nullptr;
    RegisterDataBaseLanguage(dlValves, nullptr);
    SetDNSuggestion(nullptr);
    SetDNSizeLookup(nullptr);
    SetDataModuleVDB(nullptr);
    DescriptionFactories().EN13480Description = nullptr;
    RegisterDataBaseLanguage(dlMaterials, nullptr);
    SetDataModuleMatDB(nullptr);
    SetDataModuleMaterial(nullptr);
}
