// What the databases read out of a table file once its packet loads: the first two bytes choose the database
// and its table, the rest is the table's file, beside the shipped files of the database's other tables. A load
// that is refused leaves every table of the database as it was; a load that passes shows every field of every
// record (the databases' calculated and looked-up fields among them). The natural-gas mixture list "AGA.CDS"
// gives every listed mixture by its name; the motor table "PumpMotor.cds" loads in the order of rising power;
// the safety-valve database names each of its valves.
// fuzz-links: fluids databases
#include "databases/DatabasesInit.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/fm/DataModuleFMDB.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/siv/DataModuleSIVDB.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/zeta/DataModuleZeta.h"
#include "foundation/decl/Paths.h"
#include "fluids/CDSAGA.h"
#include "fluids/uExtSubstances.h"
#include "foundation/tables/FoundationTables.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/ui/ScriptedUiService.h"
#include "fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <vector>

namespace {

QString Folder(const QString& name)
{
    const QString path = FuzzScratchFolder() + u'/' + name + u'/';
    QDir().mkpath(path);
    return path;
}

void WriteTable(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) FuzzFault("scratch table");
}

// A closed table (a database not loaded yet) has no packet.
QByteArray Packet(TClientDataSet& table)
{
    return table.Active() ? table.DataPacket() : QByteArray("closed");
}

void MixtureList(const QByteArray& packet)
{
    const QString folder = Folder(QStringLiteral("aga"));
    WriteTable(TableFileName(folder, QStringLiteral("AGA")), packet);
    TAGAFolders where{[folder] { return folder; }, [folder] { return folder; },
                      [] { return TFilePermissions{true, true, false, false, false, false}; }};
    TCDSAGA aga(where);
    (void)aga.LoadFromFile(folder);
    const QStringList names = aga.ConcentrationList();
    for (const QString& name : names) {
        tAGAConcentration c;
        if (!aga.GetConcentration(name, c)) FuzzFault("a listed mixture is not found by its name");
        (void)c.CSum();
        (void)c.GetAsString();
        if (!aga.NameExists(name)) FuzzFault("a listed mixture's name does not exist");
        (void)aga.ProposeName(name);
    }
}

void MotorTable(const QByteArray& packet)
{
    TClientDataSet* table = PumpMotorTable();
    const QByteArray before = Packet(*table);
    const QString folder = Folder(QStringLiteral("motor"));
    WriteTable(folder + QStringLiteral("PumpMotor.cds"), packet);
    try {
        LoadCDS(*table, folder + QStringLiteral("PumpMotor.cds"));
    } catch (const EMxException&) {
        if (Packet(*table) != before) FuzzFault("a motor table that did not load changed the table");
        return;
    }
    table->SetIndexFieldNames(QStringLiteral("Pumpenmotorleistung"));
    const TField* power = table->FindField(QStringLiteral("Pumpenmotorleistung"));
    Extended last = -1e4000L;
    for (table->First(); !table->Eof(); table->Next()) {
        for (int i = 0; i < table->FieldCount(); ++i) (void)table->Fields(i)->DisplayText();
        if (!power || power->IsNull()) continue;
        const Extended p = power->AsExtended();
        if (p == p && p < last) FuzzFault("the motor table is not in the order of rising power");
        if (p == p) last = p;
    }
}

std::vector<TDataBaseModule*> Modules()
{
    return {DataModuleMaterial(), DataModuleMatDB(), DataModuleVDB(), DataModuleSIVDB(),
            DataModuleFMDB(),     DataModuleZeta(),  DataModuleCDSSubstance()};
}

void ShowEveryField(TClientDataSet& table)
{
    try {
        for (table.First(); !table.Eof(); table.Next())
            for (int i = 0; i < table.FieldCount(); ++i) {
                TField* f = table.Fields(i);
                (void)f->DisplayText();
                (void)f->AsString();
            }
    } catch (const EMxException&) {
        // a field may refuse its value; the table stays usable
    }
}

void DatabaseTable(TDataBaseModule& module, std::uint8_t which, const QByteArray& packet)
{
    if (module.TableCount() == 0) return;
    const std::size_t chosen = which % module.TableCount();
    static int run = 0;
    const QString folder = Folder(QStringLiteral("db%1").arg(++run));
    QDir(FuzzScratchFolder() + QStringLiteral("/db%1").arg(run - 1)).removeRecursively();
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/Daten/");
    std::vector<QByteArray> before;
    for (std::size_t i = 0; i < module.TableCount(); ++i) {
        TClientDataSet& t = module.Table(i);
        before.push_back(Packet(t));
        const QString target = folder + t.Name() + QStringLiteral(".CDS");
        if (i == chosen)
            WriteTable(target, packet);
        else if (const QString from = FindTableFile(shipped, t.Name()); !from.isEmpty())
            QFile::copy(from, target);
    }
    QString path = folder;
    bool readOnly = false;
    if (!module.DoLoadDatabase(path, true, false, readOnly, false)) {
        for (std::size_t i = 0; i < module.TableCount(); ++i)
            if (Packet(module.Table(i)) != before[i]) FuzzFault("a refused load changed a table");
        return;
    }
    for (std::size_t i = 0; i < module.TableCount(); ++i) ShowEveryField(module.Table(i));
    if (&module == DataModuleSIVDB()) {
        TClientDataSet& valves = DataModuleSIVDB()->SIVValve();
        for (valves.First(); !valves.Eof(); valves.Next()) (void)DataModuleSIVDB()->BuildValveName(valves);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    static TScriptedUiService ui;
    static TUiServiceScope scope(ui);
    const QDir scratch(FuzzScratchFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, scratch.filePath(QStringLiteral("system")));
    static TExePathScope program(QCoreApplication::applicationDirPath());
    InitFoundationTables();
    InitDatabases();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const QByteArray packet = FuzzBytes(data + 2, size - 2);
    const std::vector<TDataBaseModule*> modules = Modules();
    const std::size_t kind = data[0] % (modules.size() + 2);
    if (kind == 0)
        MixtureList(packet);
    else if (kind == 1)
        MotorTable(packet);
    else if (TDataBaseModule* module = modules[kind - 2])
        DatabaseTable(*module, data[1], packet);
    return 0;
}
