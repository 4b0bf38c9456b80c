/*
 * Brings the program's services up and down in a fixed order and loads the databases from the
 * folders in the options. Each load is a named function that reads its folder only when it runs
 * and stores the found one back on success. The start and the calculation window build their lists
 * from the same loads and RunDataBaseLoads() works through them. The start window, when one is
 * set, shows a text during the start's loads. StandInsLeft() tells afterwards which services were
 * not installed.
 */
#include "app/start/ProgramStart.h"

#include "app/edition/EditionInit.h"

#include "calc/items/DataSwitch.h"
#include "calc/items/ZetaDescription.h"
#include "calc/modules/MessageCatalogue.h"
#include "calc/modules/dmMessages.h"
#include "controlvalve/ControlValveInit.h"
#include "databases/DatabasesInit.h"
#include "databases/curves/CurveLookup.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/fm/DataModuleFMDB.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/siv/DataModuleSIVDB.h"
#include "databases/zeta/DataModuleZeta.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valves/DNSizeLookup.h"
#include "databases/valves/DNSuggestion.h"
#include "dbdialogs/regression/DbDialogsInit.h"
#include "fluids/DMRUB2.h"
#include "fluids/SubstanceServices.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/FoundationTables.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "foundation/units/URecentUnits.h"
#include "physics/PhysicsInit.h"

#include <QDebug>

#include <memory>

#include <QFileInfo>

#include <array>

namespace {

// Gives the folder with a closing slash: an existing folder "/db" becomes "/db/", and a file
// "/db/valves.dat" also becomes "/db/". A path that does not exist counts as a file, so its last
// part is cut off. An empty path stays empty instead of turning into the working directory.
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
    // Filled by InitProgram() and emptied by DoneProgram(). It stays empty when another owner had
    // already made a language module, and the reset at the end then does nothing.
    static std::unique_ptr<TDataModuleLanguages> module;
    return module;
}

} // namespace

void InitProgram(bool loadDatabases)
{
    // The language module is built on the global dictionary, so the dictionary has to exist before
    // it. For the same reason DoneProgram() drops the module before the dictionary.
    SweepSettingsLeftovers();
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
    InitEdition();
    InitDbDialogsCore();
    InitRUBDLLList();
    // With false the caller has to call LoadDataBases() itself, after this function has returned.
    if (loadDatabases) LoadDataBases();
}

void DoneProgram()
{
    // What was started last and rests on the rest ends first. The options go at the very end
    // because the pending unit changes are still to be saved before them.
    DoneDbDialogsCore();
    DoneEdition();
    DoneControlValve();
    DoneDatabases();
    DoneMessageCatalogue();
    // The outside property libraries go after every fluid object.
    DoneRUBDLLList();
    ProgramLanguages().reset();
    DoneKelDictionary();
    // The fields' unit changes since the user's last pick.
    MxUnitOptions().SavePending();
    // Only ERegistryError is held back here; another exception type would leave DoneProgram().
    try {
        FreeMainOptions();
    } catch (const ERegistryError& e) {
        // Nothing is left to act on at the end: the settings stay as they were and the program ends normally.
        qWarning().noquote() << "settings not saved:" << QString::fromUtf8(e.what());
    }
}

namespace {

// A load of the options' folder that stores the found folder back.
TDataBaseLoad FolderLoad(const char* name, QString (TMainOptions::*get)() const,
                         void (TMainOptions::*set)(const QString&), std::function<bool(QString&)> load)
{
    // The name is translated now, while the folder is read from the options when the load runs.
    // The list can therefore be built early and still sees a folder changed in between. The lambda
    // holds copies, so it may outlive this call.
    return {Translate(name), [=] {
                QString path = (MainOptions().*get)();
                // The load gets the path by reference and may change it. When it gives false or
                // raises, the setter is not reached and the option keeps its old folder.
                if (!load(path)) return false;
                (MainOptions().*set)(FolderOf(path));
                return true;
            }};
}

TDataBaseLoad MaterialLoad()
{
    return FolderLoad("Werkstoffe", &TMainOptions::MaterialsDBPath, &TMainOptions::SetMaterialsDBPath,
                      [](QString& path) {
                          // The EN 13480 materials load the old materials and pipe classes first.
                          TDataModuleMatDB* db = DataModuleMatDB();
                          // Without a data module the load counts as not loaded instead of failing
                          // on a null pointer.
                          return db && db->LoadDatabase(path, true);
                      });
}

TDataBaseLoad ValveLoad()
{
    return FolderLoad("Stellventile", &TMainOptions::ControlValvesDBPath, &TMainOptions::SetControlValvesDBPath,
                      [](QString& path) {
                          TDataModuleVDB* db = DataModuleVDB();
                          return db && db->LoadValveDatabase(path, true, false);
                      });
}

TDataBaseLoad SubstanceLoad()
{
    // The databases' start has read the shipped substances where it found them without asking.
    return {Translate("Stoffdaten"), [] {
                TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
                if (!db) return false;
                // A folder already known to the database means its data has been read, so nothing
                // is loaded again and only the option is brought up to date. Otherwise the folder
                // of the options is tried.
                QString path = db->Folder().isEmpty() ? MainOptions().PropertiesDBPath() : db->Folder();
                if (db->Folder().isEmpty() && !db->LoadDatabase(path, true, true)) return false;
                // The folder is asked for again because the load may have set it; while it is
                // still empty, the path that was used is stored.
                MainOptions().SetPropertiesDBPath(FolderOf(db->Folder().isEmpty() ? path : db->Folder()));
                return true;
            }};
}

} // namespace

QStringList RunDataBaseLoads(const std::vector<TDataBaseLoad>& loads)
{
    QStringList failed;
    for (const TDataBaseLoad& load : loads) {
        try {
            // The result is not looked at: a load that gives false is neither listed nor named in
            // the warning, only one that raises is. An empty function raises
            // std::bad_function_call and so is listed too.
            load.Load();
        } catch (const std::exception& e) {
            // Gives an entry such as "Stellventile: text of the exception"; something that is no
            // std::exception has no text, so the name stands alone.
            failed << load.Name + QStringLiteral(": ") + QString::fromUtf8(e.what());
        } catch (...) {
            failed << load.Name;
        }
    }
    if (!failed.isEmpty())
        KelMessageDlg(Translate("Folgende Datenbanken konnten nicht geladen werden:") + QStringLiteral("\r") +
                          failed.join(QStringLiteral("\r")),
                      mtWarning, MsgButtons({mbOK}), 0);
    return failed;
}

std::vector<TDataBaseLoad> CalculationWindowDataBaseLoads()
{
    // Building the list loads nothing yet. The order here is the order in which RunDataBaseLoads()
    // runs them.
    return {MaterialLoad(),
            ValveLoad(),
            FolderLoad("Sicherheitsventile", &TMainOptions::SafetyValvesDBPath, &TMainOptions::SetSafetyValvesDBPath,
                       [](QString& path) {
                           TDataModuleSIVDB* db = DataModuleSIVDB();
                           return db && db->LoadValveDatabase(path, true, true);
                       }),
            FolderLoad("Durchflussmesser", &TMainOptions::FlowMeterDBPath, &TMainOptions::SetFlowMeterDBPath,
                       [](QString& path) {
                           TDataModuleFMDB* db = DataModuleFMDB();
                           return db && db->LoadValveDatabase(path, true);
                       }),
            FolderLoad("Widerstandsbeiwerte", &TMainOptions::ZetaValuesDBPath, &TMainOptions::SetZetaValuesDBPath,
                       [](QString& path) {
                           TDataModuleZeta* db = DataModuleZeta();
                           return db && db->LoadResistanceDatabase(path, true);
                       }),
            SubstanceLoad(),
            FolderLoad("Pumpenmotoren", &TMainOptions::PumpMotorDBPath, &TMainOptions::SetPumpMotorDBPath,
                       [](QString& path) { return LoadPumpMotorDB(path, true); })};
}

namespace {
// Not owned: nothing here deletes the window, so whoever sets it has to set nullptr or another
// window before it is destroyed.
IInitWindow* gInitWindow = nullptr;
}

void SetInitWindow(IInitWindow* window) { gInitWindow = window; }
IInitWindow* InitWindow() { return gInitWindow; }

void LoadDataBases()
{
    IInitWindow* window = gInitWindow;
    // Text and visibility are noted before they are changed, to be put back after the loads.
    const bool shown = window && window->IsShown();
    const QString text = window ? window->GetText() : QString();
    if (window) {
        window->SetText(Translate("Lade Datenbanken..."));
        window->Show();
        // The loads block the event loop, so the window gets its chance to paint the text here.
        UiService().ProcessEvents();
    }
    RunDataBaseLoads({MaterialLoad(), ValveLoad(), SubstanceLoad()});
    // The window may have been taken away or replaced during the loads; the old pointer is used
    // only while it is still the one set. A window that was visible before stays open.
    if (window && gInitWindow == window) {
        window->SetText(text);
        if (!shown) window->Close();
    }
}

QStringList StandInsLeft()
{
    QStringList left;
    // Adds the name only for a missing service, so the list follows the order of the checks below.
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
    // The slot number is the index, so the names must stand in the order of TDataBaseLanguageSlot.
    // A new slot needs its name here as well: an entry left out is a null pointer and would give
    // an empty name.
    static const std::array<const char*, cDataBaseLanguageSlotCount> slotNames = {
        "LanguageSlot.Valves",       "LanguageSlot.Substances", "LanguageSlot.Materials",
        "LanguageSlot.SafetyValves", "LanguageSlot.FlowMeters", "LanguageSlot.Zeta"};
    for (int s = 0; s < cDataBaseLanguageSlotCount; ++s)
        need(DataBaseLanguage(static_cast<TDataBaseLanguageSlot>(s)) != nullptr, slotNames[static_cast<std::size_t>(s)]);
    return left;
}
