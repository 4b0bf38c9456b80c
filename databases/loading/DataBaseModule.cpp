#include "databases/loading/DataBaseModule.h"

#include "databases/loading/DBFolderSearch.h"
#include "databases/loading/DBLanguage.h"
#include "databases/loading/DBScratchLoad.h"
#include "foundation/process/KelProcs.h"
#include "foundation/ui/UiService.h"

TDataBaseModule::TDataBaseModule(TDataBaseKind kind) : FKind(std::move(kind)) {}

TDataBaseModule::~TDataBaseModule()
{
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
    FTables.push_back(TTable{std::move(table), source});
    return *FTables.back().Table;
}

TTableSource TDataBaseModule::SourceOf(const TClientDataSet& table) const
{
    for (const TTable& t : FTables)
        if (t.Table.get() == &table) return t.Source;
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
    FLoadingStarted = false;
    TDBOpenDialog dialog{FKind.DialogTitle, FKind.MainTable + QStringLiteral(".CDS"), Path};
    const TDBFolderChoice choice =
        ChooseDBFolder(dialog, FKind.Setting ? FKind.Setting() : QString(), UseFoundFolder);
    if (!choice.Chosen) return false;

    TBusyCursorGuard busy;
    FLoadingStarted = true;
    Path = choice.Folder;
    ReadOnly = false;
    if (LockDatabase && !FKind.LockFile.isEmpty())
        GetAndSetLockDB(Path + FKind.LockFile, true, ReadOnly, FFileHandle);

    TScratchLoad load(Path, FKind.IncompleteText);
    if (!ReadTables(load, ForCalculation) || !CheckTables(load, ForCalculation) || !load.Commit())
        return false;
    if (!FinishLoad(Path, ForCalculation)) return false;
    FFolder = Path;
    TablesSwapped();
    if (FPendingLanguage) {
        const auto [language, fallback] = *FPendingLanguage;
        SetLanguageNo(language, fallback);
    }
    return true;
}

bool TDataBaseModule::ReadTables(TScratchLoad& load, bool ForCalculation)
{
    TClientDataSet* main = FindTable(FKind.MainTable);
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
