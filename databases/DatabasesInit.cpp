#include "databases/DatabasesInit.h"

#include "databases/calcmodules/CCMMaterialData.h"
#include "databases/calcmodules/CCMNormPipeThickness.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/en13480/EN13480Description.h"
#include "databases/fm/DataModuleFMDB.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/siv/DataModuleSIVDB.h"
#include "databases/siv/SIVDescription.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/substance/SubstanceInterface.h"
#include "databases/substance/SubstanceModuleSources.h"
#include "databases/syscurves/DataModuleCDSCurves.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "databases/valves/CDSValves.h"
#include "databases/zeta/DataModuleZeta.h"
#include "databases/zeta/ZetaDescriptionRecord.h"
#include "fluids/CDSAGA.h"
#include "foundation/decl/MxClasses.h"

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
    // The documents make their valve selection by name.
    RegisterClass(TCMValveDatabase::StaticClassInfo());

    // Safety valves, flow probes and resistances: loaded by the shell, their records made by the items.
    SetDataModuleSIVDB(std::make_unique<TDataModuleSIVDB>());
    RegisterDataBaseLanguage(dlSafetyValves, DataModuleSIVDB());
    InstallSIVDescriptionFactories();
    SetDataModuleFMDB(std::make_unique<TDataModuleFMDB>());
    RegisterDataBaseLanguage(dlFlowMeters, DataModuleFMDB());
    SetDataModuleZeta(std::make_unique<TDataModuleZeta>());
    RegisterDataBaseLanguage(dlZeta, DataModuleZeta());
    InstallZetaDescriptionFactory();

    // The substances: the engines' fluid kinds, the fluid switches' record and the shipped folder when the
    // search finds it without asking.
    SetDataModuleCDSSubstance(std::make_unique<TDataModuleCDSSubstance>());
    SetCDSSubstances(DataModuleCDSSubstance());
    RegisterDataBaseLanguage(dlSubstances, DataModuleCDSSubstance());
    InstallPropertyDescriptionFactory();
    InstallSubstanceModuleSources();
    LoadShippedSubstances();
    SetDataModuleCDSCurves(std::make_unique<TDataModuleCDSCurves>());

    CreatePumpMotorTable();
    InitCDSAGA();

    // The pipe-dimension and material-data modules, made by name by the documents.
    RegisterClass(TCMNormPipeThickness::StaticClassInfo());
    RegisterClass(TCCMNormPipeThickness::StaticClassInfo());
    RegisterClass(TCMMaterialData::StaticClassInfo());
    RegisterClass(TCCMMaterialData::StaticClassInfo());
}

void DoneDatabases()
{
    DoneCDSAGA();
    FreePumpMotorTable();
    SetZetaDescriptionFactory(nullptr);
    RegisterDataBaseLanguage(dlZeta, nullptr);
    SetDataModuleZeta(nullptr);
    RegisterDataBaseLanguage(dlFlowMeters, nullptr);
    SetDataModuleFMDB(nullptr);
    DescriptionFactories().SIVDescription = nullptr;
    DescriptionFactories().SIVDescription2 = nullptr;
    RegisterDataBaseLanguage(dlSafetyValves, nullptr);
    SetDataModuleSIVDB(nullptr);
    UnRegisterClass(TCMValveDatabase::StaticClassInfo());
    SetDataModuleCDSCurves(nullptr);
    DescriptionFactories().PropertyDescription = nullptr;
    RemoveSubstanceModuleSources();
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
