#pragma once

#include "databases/loading/DBTableLayout.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TScratchLoad;

// What tells one database's load from another's.
struct TDataBaseKind
{
    QString DialogTitle;              // untranslated
    QString IncompleteText;           // untranslated, the start of every "cannot be opened" message
    QString LockFile;                 // "<X>.Loc" in the folder; empty: the database takes no lock
    QString MainTable;                // the table whose file the folder search looks for
    std::function<QString()> Setting; // the database's folder setting
};

// How a table of a module is filled.
enum class TTableSource : std::uint8_t
{
    tsFile,        // read from its file; a missing file fails the load
    tsFileOrEmpty, // read from its file; a missing file empties it
    tsPoints,      // measured points: left out when loading for a calculation
    tsBuiltIn      // rows of the module's own; never read
};

// A database module: its tables in component order and the common load from one folder.
class TDataBaseModule
{
public:
    explicit TDataBaseModule(TDataBaseKind kind);
    virtual ~TDataBaseModule();
    TDataBaseModule(const TDataBaseModule&) = delete;
    TDataBaseModule& operator=(const TDataBaseModule&) = delete;

    const TDataBaseKind& Kind() const { return FKind; }
    // The folder of the last successful load, with a trailing separator; empty before.
    const QString& Folder() const { return FFolder; }
    int FileHandle() const { return FFileHandle; }
    int LanguageNo() const { return FLanguageNo; }
    bool LoadingStarted() const { return FLoadingStarted; }

    std::size_t TableCount() const { return FTables.size(); }
    TClientDataSet& Table(std::size_t i) const { return *FTables[i].Table; }
    // Null when the module has no table of that name (any letter case).
    TClientDataSet* FindTable(const QString& name) const;

    // The lower load: finds the folder (asking unless found and useFoundFolder), takes the lock file
    // when lockDatabase, reads the main table first and then every other table in component order into
    // scratch tables, checks them, and swaps them in. Path: in, the dialog's start folder; out, the folder
    // tried. False, with the tables and Folder as they were, when the user cancels or a read or check
    // fails (a cancel leaves Path as well).
    bool DoLoadDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation, bool& ReadOnly,
                        bool LockDatabase);

    // Filters the module's translated-name tables to the language (with the fall-backs of the language
    // table); nothing when the module has no language table.
    void SetLanguageNo(int languageId, int defaultLanguageId);

    // Writes the tables into the folder of the last load as one set: after a crash the folder holds all of
    // them as they were or all as they are now. When that folder is the program folder's database and cannot
    // be written (an installed program), the whole database goes as one set into the user's copy
    // (UserDatabaseFolder), which the module's loads take from then on in place of the program folder's. A
    // table of measured points that a load for a calculation left out, or one built in, is refused. False
    // and the reason when nothing was written.
    bool SaveTables(const std::vector<TClientDataSet*>& tables, QString& error);

protected:
    TClientDataSet& AddTable(const TTableLayout& layout, TTableSource source = TTableSource::tsFile);
    // The translated-name tables and the language table that SetLanguageNo works on.
    void SetLanguageTables(TClientDataSet* languages, std::vector<TClientDataSet*> nameTables);

    // A module's own checks of the tables read, before anything is swapped in. The default recognises
    // the main table's layout by its stored field count.
    virtual bool CheckTables(TScratchLoad& load, bool ForCalculation);
    // Reads the tables into the load: the main table first, then the others in component order (built-in
    // tables, and measured points for a calculation, left out).
    virtual bool ReadTables(TScratchLoad& load, bool ForCalculation);
    // After the swap, before the load counts as done: a step that needs the new tables in place. False
    // fails the load; the module undoes what the step changed.
    virtual bool FinishLoad(const QString& /*Path*/, bool /*ForCalculation*/) { return true; }
    // After a successful load: rebuild what depends on the tables (clones, lists).
    virtual void TablesSwapped() {}
    TTableSource SourceOf(const TClientDataSet& table) const;

private:
    struct TTable
    {
        std::unique_ptr<TClientDataSet> Table;
        TTableSource Source;
    };
    TDataBaseKind FKind;
    std::vector<TTable> FTables;
    QString FFolder;
    int FFileHandle = -1;
    int FLanguageNo = 0;
    std::optional<std::pair<int, int>> FPendingLanguage; // asked for before the first load
    bool FLoadingStarted = false;
    bool FPointsLoaded = false;
    TClientDataSet* FLanguages = nullptr;
    std::vector<TClientDataSet*> FNameTables;
};

// The user's copy of the program folder's databases, with a trailing separator; empty when the system names
// no data folder for the user.
QString UserDatabaseFolder();

// For tests: whether a folder may be written (the system's answer by default). A test run by the superuser,
// whom no rights of a folder stop, says which folders count as read-only; an empty function restores the
// system's answer.
void SetFolderWritableCheck(std::function<bool(const QString&)> check);
