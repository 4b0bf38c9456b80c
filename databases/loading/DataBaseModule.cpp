/*
 * Loads a database's tables from one folder as a unit and saves them back as one set.
 * DoLoadDatabase settles the folder, fills and checks scratch tables, commits them and only then
 * records FFolder and FPointsLoaded; derived modules step in through the virtual methods it calls
 * on the way. SaveTables depends on those two fields to decide what may be written and where. A
 * language asked for too early waits in FPendingLanguage until a load succeeds.
 */
#include "databases/loading/DataBaseModule.h"

#include "databases/loading/DBFolderSearch.h"
#include "databases/loading/DBLanguage.h"
#include "databases/loading/DBScratchLoad.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/Paths.h"
#include "foundation/process/KelProcs.h"
#include "foundation/tables/TableFileSet.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::function<bool(const QString&)>& WritableCheck()
{
    static std::function<bool(const QString&)> check;
    return check;
}

// Asked, not tried: nothing is written into a folder that turns out to be read-only.
bool FolderWritable(const QString& folder)
{
    if (WritableCheck()) return WritableCheck()(folder);
    // Creating or renaming files in a folder takes the search right besides the write right.
    // AT_EACCESS asks for the effective user, whose rights also decide the later writes.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool SameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist; without the first test two
    // missing folders would count as the same one.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString NotWritable(const QString& folder)
{
    return Translate("In das Verzeichnis %s kann nicht geschrieben werden.")
        .replace(QStringLiteral("%s"), QDir::toNativeSeparators(folder));
}

QString FileNameIn(const QString& folder, const TClientDataSet& table)
{
    // Only the last part of the name is kept, because SaveFileSet gets the folder separately.
    return QFileInfo(TableFileName(folder, table.Name())).fileName();
}

QString ProgramDatabaseFolder()
{
    return GetExePath() + QStringLiteral("Daten/");
}

// The folder a load of folder reads: the user's copy in place of the program folder's database once a save
// has put the module's main table there.
QString FolderToRead(const QString& folder, const QString& mainTable)
{
    const QString copy = UserDatabaseFolder();
    // Only a path that resolves to the program's own "Daten/" is redirected; a database chosen
    // elsewhere is read where it lies.
    if (copy.isEmpty() || mainTable.isEmpty() || !QFileInfo(copy).isDir() ||
        !SameFolder(folder, ProgramDatabaseFolder()))
        return folder;
    // A save into the copy that died while renaming counts as done.
    FinishFileSet(copy);
    return FindTableFile(copy, mainTable).isEmpty() ? folder : copy;
}

} // namespace

QString UserDatabaseFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return QString();
    // The names are fixed, as the user's templates' are: a change of language must not move the database.
    return MakeFilePath(data + u'/' + cCompanyName + u'/' + cProgNameVersion + QStringLiteral("/Daten"));
}

void SetFolderWritableCheck(std::function<bool(const QString&)> check)
{
    WritableCheck() = std::move(check);
}

TDataBaseModule::TDataBaseModule(TDataBaseKind kind) : FKind(std::move(kind)) {}

TDataBaseModule::~TDataBaseModule()
{
    // FFileHandle is still -1 here when no load has taken a lock.
    ReleaseLockDB(FFileHandle);
}

TClientDataSet* TDataBaseModule::FindTable(const QString& name) const
{
    for (const TTable& t : FTables)
        if (t.Table->Name().compare(name, Qt::CaseInsensitive) == 0) return t.Table.get();
    return nullptr;
}

TClientDataSet& TDataBaseModule::AddTable(const TTableLayout& layout, TTableSource source)
{
    auto table = std::make_unique<TClientDataSet>(layout.Name);
    CreateTableFromLayout(*table, layout);
    // The list holds pointers, so a table keeps its address when the list grows, and the reference
    // returned stays good for the module's lifetime.
    FTables.push_back(TTable{std::move(table), source});
    return *FTables.back().Table;
}

TTableSource TDataBaseModule::SourceOf(const TClientDataSet& table) const
{
    for (const TTable& t : FTables)
        if (t.Table.get() == &table) return t.Source;
    // A table that is not the module's counts as built in, which makes SaveTables refuse it.
    return TTableSource::tsBuiltIn;
}

void TDataBaseModule::SetLanguageTables(TClientDataSet* languages, std::vector<TClientDataSet*> nameTables)
{
    FLanguages = languages;
    FNameTables = std::move(nameTables);
}

bool TDataBaseModule::DoLoadDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation, bool& ReadOnly,
                                     bool LockDatabase)
{
    // Stays false until a folder is chosen, so after a false result the caller can tell a cancel
    // from a load that failed.
    FLoadingStarted = false;
    TDBOpenDialog dialog{FKind.DialogTitle, FKind.MainTable + QStringLiteral(".CDS"), Path};
    const TDBFolderChoice choice =
        ChooseDBFolder(dialog, FKind.Setting ? FKind.Setting() : QString(), UseFoundFolder);
    if (!choice.Chosen) return false;

    TBusyCursorGuard busy;
    FLoadingStarted = true;
    Path = FolderToRead(choice.Folder, FKind.MainTable);
    ReadOnly = false;
    // The lock file belongs to the folder really read, so after a redirection it lies in the
    // user's copy. Without a lock ReadOnly stays false.
    if (LockDatabase && !FKind.LockFile.isEmpty())
        GetAndSetLockDB(Path + FKind.LockFile, true, ReadOnly, FFileHandle);

    TScratchLoad load(Path, FKind.IncompleteText);
    // The order matters: CheckTables compares the scratch tables with the module's tables while
    // these still have their old layout, and Commit runs only after both steps passed.
    if (!ReadTables(load, ForCalculation) || !CheckTables(load, ForCalculation) || !load.Commit())
        return false;
    if (!FinishLoad(Path, ForCalculation)) return false;
    FFolder = Path;
    // A load for a calculation skips the tsPoints tables, so what they hold in memory need not
    // match the folder.
    FPointsLoaded = !ForCalculation;
    TablesSwapped();
    if (FPendingLanguage) {
        // Copied out of the optional, because SetLanguageNo resets it. FFolder is set by now, so
        // the request cannot be put off again, even when the language table came in empty.
        const auto [language, fallback] = *FPendingLanguage;
        SetLanguageNo(language, fallback);
    }
    return true;
}

bool TDataBaseModule::ReadTables(TScratchLoad& load, bool ForCalculation)
{
    TClientDataSet* main = FindTable(FKind.MainTable);
    // With the main table first, a folder that lacks a usable one fails after a single message.
    if (main && !load.Read(*main)) return false;
    for (const TTable& t : FTables) {
        if (t.Table.get() == main || t.Source == TTableSource::tsBuiltIn) continue;
        if (t.Source == TTableSource::tsPoints && ForCalculation) continue;
        if (!load.Read(*t.Table, t.Source == TTableSource::tsFileOrEmpty)) return false;
    }
    return true;
}

bool TDataBaseModule::CheckTables(TScratchLoad& load, bool /*ForCalculation*/)
{
    TClientDataSet* main = FindTable(FKind.MainTable);
    if (!main) return true;
    const TClientDataSet* read = load.Scratch(*main);
    // The scratch table is null when an overriding ReadTables made none for the main table; the
    // check then passes.
    if (read && read->StoredFieldCount() != main->StoredFieldCount()) {
        load.Refuse(*main);
        return false;
    }
    return true;
}

void TDataBaseModule::SetLanguageNo(int languageId, int defaultLanguageId)
{
    if (!FLanguages) return;
    // A database not loaded yet has no language rows and no names to filter: the language waits for the load.
    if (FFolder.isEmpty() && FLanguages->IsEmpty()) {
        FPendingLanguage = {languageId, defaultLanguageId};
        return;
    }
    FPendingLanguage.reset();
    SwitchLanguage(*FLanguages, FNameTables, languageId, defaultLanguageId, FLanguageNo);
}

bool TDataBaseModule::SaveTables(const std::vector<TClientDataSet*>& tables, QString& error)
{
    if (FFolder.isEmpty()) {
        error = QStringLiteral("no database loaded");
        return false;
    }
    // Every table is checked before the first is packed, so a refusal writes nothing. Saving
    // points that were never loaded would replace the measured ones on disk.
    for (TClientDataSet* t : tables) {
        const TTableSource source = SourceOf(*t);
        if (source == TTableSource::tsBuiltIn || (source == TTableSource::tsPoints && !FPointsLoaded)) {
            error = t->Name() + QStringLiteral(": not loaded from the folder");
            return false;
        }
    }
    std::vector<std::pair<QString, QByteArray>> files;
    if (FolderWritable(FFolder)) {
        for (TClientDataSet* t : tables) files.emplace_back(FileNameIn(FFolder, *t), t->DataPacket());
        return SaveFileSet(FFolder, files, error);
    }
    const QString copy = UserDatabaseFolder();
    if (copy.isEmpty() || !SameFolder(FFolder, ProgramDatabaseFolder())) {
        error = NotWritable(FFolder);
        return false;
    }
    // The whole database, the tables not written as the folder holds them (rows a load keeps out of memory
    // included), so that the copy loads on its own.
    for (const TTable& t : FTables) {
        if (t.Source == TTableSource::tsBuiltIn) continue;
        // If only the second of three file tables is to be saved, its content comes from memory
        // and the other two are copied byte for byte from their files.
        if (std::find(tables.begin(), tables.end(), t.Table.get()) != tables.end()) {
            files.emplace_back(FileNameIn(FFolder, *t.Table), t.Table->DataPacket());
            continue;
        }
        const QString found = FindTableFile(FFolder, t.Table->Name());
        // A table without a file is left out; with the default ReadTables a tsFileOrEmpty table
        // then loads from the copy as an empty one.
        if (found.isEmpty()) continue;
        QFile f(found);
        if (!f.open(QIODevice::ReadOnly)) {
            error = QDir::toNativeSeparators(found) + QStringLiteral(": ") + f.errorString();
            return false;
        }
        files.emplace_back(QFileInfo(found).fileName(), f.readAll());
    }
    if (!QDir().mkpath(copy)) {
        error = NotWritable(copy);
        return false;
    }
    if (!SaveFileSet(copy, files, error)) return false;
    // Changed only after the set is written, so a failed save keeps the old folder. Later saves
    // test and write the copy directly.
    FFolder = copy;
    return true;
}
