#include "app/start/ProgramStart.h"

#include "calc/items/DataSwitch.h"
#include "calc/items/ZetaDescription.h"
#include "calc/modules/MessageCatalogue.h"
#include "controlvalve/ControlValveInit.h"
#include "databases/DatabasesInit.h"
#include "databases/curves/CurveLookup.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valves/DNSizeLookup.h"
#include "databases/valves/DNSuggestion.h"
#include "fluids/DMRUB2.h"
#include "fluids/SubstanceServices.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/FoundationTables.h"
#include "help/project/dmMessages.h"
#include "physics/PhysicsInit.h"

#include <memory>

#include <QFileInfo>

#include <array>

namespace {

QString FolderOf(const QString& Path)
{
    if (Path.isEmpty())
        return Path;
    const QFileInfo info(Path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The program's language module: it opens the shipped dictionary and keeps the "LanguageSettings".
std::unique_ptr<TDataModuleLanguages>& ProgramLanguages()
{
    static std::unique_ptr<TDataModuleLanguages> module;
    return module;
}

} // namespace

void InitProgram()
{
    MainOptions();
    InitKelDictionary();
    if (!DataModuleLanguages())
        ProgramLanguages() = std::make_unique<TDataModuleLanguages>(*GlobalKelDictionary());
    InitFoundationTables();
    // Before any calculation: every message the modules make is looked up here.
    InitMessageCatalogue();
    InitDatabases();
    InitPhysics();
    InitControlValve();
    InitRUBDLLList();
    LoadDataBases();
}

void DoneProgram()
{
    DoneDatabases();
    DoneMessageCatalogue();
    // The outside property libraries go after every fluid object.
    DoneRUBDLLList();
    ProgramLanguages().reset();
    DoneKelDictionary();
    FreeMainOptions();
}

void LoadDataBases()
{
    try {
        if (TDataModuleMaterial* material = DataModuleMaterial()) {
            QString path = MainOptions().MaterialsDBPath();
            if (material->LoadOldMaterialDatabase(path, true))
                MainOptions().SetMaterialsDBPath(FolderOf(path));
        }
        if (TDataModuleVDB* valves = DataModuleVDB()) {
            QString path = MainOptions().ControlValvesDBPath();
            if (valves->LoadValveDatabase(path, true, false))
                MainOptions().SetControlValvesDBPath(FolderOf(path));
        }
        // The databases' start has read the shipped substances where it found them without asking.
        if (TDataModuleCDSSubstance* substances = DataModuleCDSSubstance()) {
            QString path = substances->Folder().isEmpty() ? MainOptions().PropertiesDBPath() : substances->Folder();
            if (!substances->Folder().isEmpty() || substances->LoadDatabase(path, true, true))
                MainOptions().SetPropertiesDBPath(FolderOf(substances->Folder().isEmpty() ? path : substances->Folder()));
        }
    } catch (...) {
        // A failing load must not keep the program from coming up; the database has reported it.
    }
}

QStringList StandInsLeft()
{
    QStringList left;
    const auto need = [&left](bool installed, const char* name) {
        if (!installed)
            left << QString::fromLatin1(name);
    };
    need(DataModuleLanguages() != nullptr, "LanguageModule");
    need(MessageCatalogueInstalled(), "MessageCatalogue");
    need(SystemCurvesInstalled(), "SystemCurves");
    need(DNSizeLookupInstalled(), "DNSizeLookup");
    need(DNSuggestionInstalled(), "DNSuggestion");
    need(CDSSubstances() != nullptr, "CDSSubstances");
    const TDescriptionFactories& f = DescriptionFactories();
    need(static_cast<bool>(f.PropertyDescription), "DescriptionFactories.PropertyDescription");
    need(static_cast<bool>(f.ValveDescription), "DescriptionFactories.ValveDescription");
    need(static_cast<bool>(f.SIVDescription2), "DescriptionFactories.SIVDescription2");
    need(static_cast<bool>(f.SIVDescription), "DescriptionFactories.SIVDescription");
    need(static_cast<bool>(f.EN13480Description), "DescriptionFactories.EN13480Description");
    need(ZetaDescriptionFactoryInstalled(), "ZetaDescriptionFactory");
    static const std::array<const char*, cDataBaseLanguageSlotCount> slotNames = {
        "LanguageSlot.Valves",       "LanguageSlot.Substances", "LanguageSlot.Materials",
        "LanguageSlot.SafetyValves", "LanguageSlot.FlowMeters", "LanguageSlot.Zeta"};
    for (int s = 0; s < cDataBaseLanguageSlotCount; ++s)
        need(DataBaseLanguage(static_cast<TDataBaseLanguageSlot>(s)) != nullptr, slotNames[static_cast<std::size_t>(s)]);
    return left;
}
