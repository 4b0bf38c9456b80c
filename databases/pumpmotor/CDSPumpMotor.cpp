/*
 * Keeps the one motor table of the program and fills it from a file. CreatePumpMotorTable must run
 * first, since loading gives up when there is no table. LoadPumpMotorDB then settles the folder
 * and passes the full file name to LoadCDS, which reads into a scratch table and swaps the content
 * over only on success.
 */
#include "databases/pumpmotor/CDSPumpMotor.h"

#include "databases/loading/DBFolderSearch.h"
#include "databases/loading/DBScratchLoad.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/TableSwap.h"
#include "foundation/ui/UiService.h"

#include <memory>

namespace {

const QString cMotorFile = QStringLiteral("PumpMotor.cds");
const QString cPowerField = QStringLiteral("Pumpenmotorleistung");

std::unique_ptr<TClientDataSet>& TheTable()
{
    static std::unique_ptr<TClientDataSet> table;
    return table;
}

} // namespace

void LoadCDS(TClientDataSet& DataSet, const QString& FileName)
{
    // Read aside first: a file that loads but cannot be ordered by power leaves the table as it was.
    TClientDataSet scratch(DataSet.Name());
    try {
        scratch.LoadFromFile(FileName);
        // Ordering the scratch table tests the power column before the real table is touched.
        scratch.SetIndexFieldNames(cPowerField);
        // A refused swap is thrown as the same error, so it takes the same path to the message as
        // an unreadable file.
        if (!AdoptTableContent(DataSet, scratch)) throw EDatabaseError(FileName);
    } catch (const EDatabaseError&) {
        ShowTableNotOpened(QStringLiteral("Die Pumpenmotor-Datenbank kann nicht gefunden werden!"), FileName);
        throw;
    }
}

bool LoadPumpMotorDB(QString& Path, bool UseFoundFolder)
{
    TClientDataSet* table = PumpMotorTable();
    if (!table) return false;
    const TDBOpenDialog dialog{QStringLiteral("Normmotorentabelle oeffnen"), cMotorFile, Path};
    const TDBFolderChoice choice = ChooseDBFolder(dialog, MainOptions().PumpMotorDBPath(), UseFoundFolder);
    if (!choice.Chosen) return false;
    Path = choice.Folder;
    try {
        // Nothing is put between the two parts, so the chosen folder must end in a separator:
        // "D:/db/" gives "D:/db/PumpMotor.cds".
        LoadCDS(*table, Path + cMotorFile);
        table->SetIndexFieldNames(cPowerField);
        table->First();
        return true;
    } catch (const EMxException&) {
        // LoadCDS has already told the user, so the failure only becomes a return value here.
        return false;
    }
}

TClientDataSet* PumpMotorTable()
{
    return TheTable().get();
}

void CreatePumpMotorTable()
{
    // A second call keeps the existing table, so its rows and pointers to it survive.
    if (!TheTable()) TheTable() = std::make_unique<TClientDataSet>(QStringLiteral("PumpMotor"));
}

void FreePumpMotorTable()
{
    // Pointers obtained from PumpMotorTable before this call must not be used afterwards.
    TheTable().reset();
}
