/*
 * Keeps the material database in memory: its tables, the lookup fields between them, the
 * translation of names and the evaluation of stored curves. Besides the inherited load it has two
 * of its own, LoadLanguageCDS for the language list alone and LoadOldMaterialDatabase for every
 * table by way of TScratchLoad. SetOldLanguageNo filters the name tables and sets FOldLanguageNo,
 * which the Translate methods pass on, so it has to run before they can follow a language. The
 * program shares one instance, owned by a holder in this unit.
 */
#include "databases/material/DataModuleMaterial.h"

#include "databases/curves/DBCurve.h"
#include "databases/loading/DBFolderSearch.h"
#include "databases/loading/DBLanguage.h"
#include "databases/loading/DBScratchLoad.h"
#include "databases/material/MaterialTables.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/LanguageDataSet.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/ui/UiService.h"

namespace {

const QString cIncomplete = QStringLiteral("Die Materialdatenbank ist unvollstaendig");

TDataBaseKind MaterialKind()
{
    // The empty lock file name means that loads of this database take no lock. The setting is a
    // function, so each load sees the path as it is at that moment.
    return TDataBaseKind{QStringLiteral("Werkstoff- und Rohrklassendatenbank oeffnen"), cIncomplete,
                         QString(), QStringLiteral("MATClasses"),
                         [] { return MainOptions().MaterialsDBPath(); }};
}

std::unique_ptr<TDataModuleMaterial>& TheModule()
{
    static std::unique_ptr<TDataModuleMaterial> module;
    return module;
}

// Restores a table's filter switch and order however the work in between ends.
class TKeySearchScope
{
public:
    explicit TKeySearchScope(TClientDataSet& ds)
        : FDs(ds), FFiltered(ds.Filtered()), FIndexFieldNames(ds.IndexFieldNames()),
          FIndexName(ds.IndexName())
    {}
    ~TKeySearchScope()
    {
        // An exception leaving a destructor would end the program, so a failure to restore is
        // swallowed.
        try {
            FDs.SetFiltered(FFiltered);
            // An index name and a list of index fields exclude each other, so only the one that
            // was in force is set back.
            if (!FIndexName.isEmpty())
                FDs.SetIndexName(FIndexName);
            else
                FDs.SetIndexFieldNames(FIndexFieldNames);
        } catch (const EMxException&) {
            // the settings were the table's own a moment ago
        }
    }
    TKeySearchScope(const TKeySearchScope&) = delete;
    TKeySearchScope& operator=(const TKeySearchScope&) = delete;

private:
    TClientDataSet& FDs;
    bool FFiltered;
    QString FIndexFieldNames;
    QString FIndexName;
};

} // namespace

TDataModuleMaterial::TDataModuleMaterial() : TDataBaseModule(MaterialKind())
{
    // All tables are added as tsFile, so the inherited load fails when any of their files is
    // missing. The layouts must contain each name fetched below, or TableNamed raises out of the
    // constructor.
    for (const TTableLayout& layout : MaterialTableLayouts()) AddTable(layout);
    FLanguages = &TableNamed(QStringLiteral("DEVAVULanguages"));
    FNrName = &TableNamed(QStringLiteral("MATNrName"));
    FClassName = &TableNamed(QStringLiteral("MATClassName"));
    FExpName = &TableNamed(QStringLiteral("MATExpName"));
    FCondName = &TableNamed(QStringLiteral("MATCondName"));
    FNumber = &TableNamed(QStringLiteral("MATNumber"));
    FRoughness = &TableNamed(QStringLiteral("MATRoughness"));
    FExpansion = &TableNamed(QStringLiteral("MATExpansion"));
    FCurves = &TableNamed(QStringLiteral("MATCurves"));

    // The module's own copy of the language list, until a file replaces it.
    for (const auto& [id, text] : {std::pair{2, "Deutsch"}, std::pair{3, "English"}})
        FLanguages->AppendRecord({TFieldValue(id), TFieldValue(text)});
    // Makes the two rows the table's original content instead of pending inserts.
    FLanguages->MergeChangeLog();
    FLanguages->SetIndexName(QStringLiteral("DEFAULT_ORDER"));
    FLanguages->First();

    // Lookup fields belong to the module's tables and not to the files; a commit keeps them, so
    // adding them once is enough.
    FNumber->AddLookupField(QStringLiteral("MaterialName"), ftString, 30, QStringLiteral("MATERIALID"),
                            FNrName, QStringLiteral("MatNameId"), QStringLiteral("MaterialName"));
    FRoughness->AddLookupField(QStringLiteral("ConditionName"), ftString, 30, QStringLiteral("CONDITIONID"),
                               FCondName, QStringLiteral("ConditionId"), QStringLiteral("ConditionName"));
    FExpansion->AddLookupField(QStringLiteral("ExpansionClassName"), ftString, 30,
                               QStringLiteral("EXPANSIONCLASSID"), FExpName,
                               QStringLiteral("ExpansionClassId"), QStringLiteral("ExpansionClassName"));
}

TClientDataSet& TDataModuleMaterial::TableNamed(const QString& name) const
{
    TClientDataSet* t = FindTable(name);
    if (!t) throw EDatabaseError(QStringLiteral("Tabelle '%1' nicht gefunden.").arg(name));
    return *t;
}

std::vector<TClientDataSet*> TDataModuleMaterial::NameTables() const
{
    return {FCondName, FClassName, FNrName, FExpName};
}

bool TDataModuleMaterial::LoadLanguageCDS(QString& Path, bool UseFoundFolder)
{
    try {
        TDBOpenDialog dialog{Kind().DialogTitle, FLanguages->Name() + QStringLiteral(".CDS"), Path};
        // The search may change the dialog, and AskDBFolder below shows it in that state.
        TDBFolderChoice choice = SearchDBFolder(dialog, Kind().Setting(), UseFoundFolder);
        if (!choice.Found && !RunningInVCL()) return false; // hosted: nobody to ask
        // Only a find together with UseFoundFolder skips the dialog; a find without it still lets
        // the user decide.
        if (!(choice.Found && UseFoundFolder)) choice = AskDBFolder(dialog);
        if (!choice.Chosen) return false;
        Path = choice.Folder;
        // Reads straight into the module's table without a scratch table. On failure LoadCDS has
        // shown the message already, and its exception becomes false below.
        LoadCDS(*FLanguages, Path + FLanguages->Name() + QStringLiteral(".CDS"));
        SetFolder(Path);
        return true;
    } catch (const EMxException&) {
        return false;
    }
}

bool TDataModuleMaterial::LoadOldMaterialDatabase(QString& Path, bool UseFoundFolder)
{
    const TDBOpenDialog dialog{Kind().DialogTitle, QStringLiteral("MATClasses.CDS"), Path};
    const TDBFolderChoice choice = ChooseDBFolder(dialog, Kind().Setting(), UseFoundFolder);
    if (!choice.Chosen) return false;
    // The tables are read where the main table is, not from an incoming folder that lacks it.
    Path = choice.Folder;

    TBusyCursorGuard busy;
    TScratchLoad load(Path, cIncomplete);
    bool complete = true;
    // Goes on after a failure, unlike ReadTables, so that every table that cannot be read gets its
    // own message. One failure is enough to keep Commit from running.
    for (std::size_t i = 0; i < TableCount(); ++i)
        if (!load.Read(Table(i))) complete = false;
    if (!complete || !load.Commit()) return false;
    SetFolder(Path);
    return true;
}

void TDataModuleMaterial::LoadCDS(TClientDataSet& DataSet, const QString& FileName)
{
    DataSet.DisableControls();
    try {
        DataSet.LoadFromFile(FileName);
    } catch (const EDatabaseError&) {
        DataSet.EnableControls();
        ShowTableNotOpened(cIncomplete, FileName);
        throw;
    }
    DataSet.EnableControls();
}

void TDataModuleMaterial::SetOldLanguageNo(int LanguageNo, int DefaultLanguageNo)
{
    // FOldLanguageNo receives the id really chosen, which can be the default or the first row's
    // instead of LanguageNo. It is separate from the base class's LanguageNo().
    SwitchLanguage(*FLanguages, NameTables(), LanguageNo, DefaultLanguageNo, FOldLanguageNo);
}

QString TDataModuleMaterial::TranslateIn(TClientDataSet& table, const char* idField, const char* nameField,
                                         const QString& name)
{
    if (name.isEmpty()) return name;
    TLanguageClientDataSet adapter(table);
    const QString id = QString::fromLatin1(idField);
    const QString field = QString::fromLatin1(nameField);
    const QString language = QStringLiteral("LanguageId");
    try {
        // The language module does the translation when there is one, the plain table function
        // otherwise. Either way an EMxException gives the name back unchanged, so callers need no
        // handling of their own.
        if (const TDataModuleLanguages* languages = DataModuleLanguages())
            return languages->TranslateName(adapter, id, field, name, FOldLanguageNo, language);
        return TranslateTableName(adapter, id, field, name, FOldLanguageNo, language);
    } catch (const EMxException&) {
        return name;
    }
}

QString TDataModuleMaterial::TranslateMaterialName(const QString& Name)
{
    return TranslateIn(*FNrName, "MaterialID", "MaterialName", Name);
}

QString TDataModuleMaterial::TranslateMaterialClassName(const QString& Name)
{
    return TranslateIn(*FClassName, "MaterialClassID", "MaterialClassName", Name);
}

QString TDataModuleMaterial::TranslateExpansionClassName(const QString& Name)
{
    return TranslateIn(*FExpName, "ExpansionClassID", "ExpansionClassName", Name);
}

// Translates the name and, when the table does not list the result, falls back to the class with
// the lowest id.
QString TDataModuleMaterial::ExpansionClassOrFirst(const QString& Name)
{
    const QString translated = TranslateExpansionClassName(Name);
    TClientDataSet& names = *FExpName;
    if (!names.Active()) return translated;
    const QString nameField = QStringLiteral("ExpansionClassName");
    const QString idField = QStringLiteral("ExpansionClassId");
    const TBookmark keep = names.GetBookmark();
    int firstId = -1;
    QString first;
    bool known = false;
    for (names.First(); !names.Eof() && !known; names.Next()) {
        const QString n = names.FieldByName(nameField)->AsString();
        const int id = names.FieldByName(idField)->AsInteger();
        known = n.compare(translated, Qt::CaseInsensitive) == 0;
        // Looks for the lowest id, not the first row: ids 4, 2 and 7 in this order set firstId to
        // 4, then 2, and leave it there. The -1 means that no row has been taken yet.
        if (firstId < 0 || id < firstId) {
            firstId = id;
            first = n;
        }
    }
    if (keep && names.BookmarkValid(keep)) names.GotoBookmark(keep);
    // An empty table leaves first empty, and the translated name is returned although no row
    // confirms it.
    if (known || first.isEmpty()) return translated;
    return TranslateExpansionClassName(first);
}

QString TDataModuleMaterial::TranslateConditionName(const QString& Name)
{
    return TranslateIn(*FCondName, "ConditionID", "ConditionName", Name);
}

Extended TDataModuleMaterial::CurveValue(int CurveId, Extended x)
{
    // NA is the answer for a closed table or an unknown curve. Locate also moves FCurves to the
    // curve's row, from which the loop reads K0 to K9.
    if (!FCurves->Active() || !FCurves->Locate(QStringLiteral("CurveId"), TFieldValue(CurveId))) return NA;
    TDBCurve curve;
    curve.CurveId = CurveId;
    for (int k = 0; k <= 9; ++k) {
        // Stored as double-precision numbers, then evaluated in extended precision.
        const double K =
            static_cast<double>(GetDBExtValue(FCurves->FindField(QStringLiteral("K%1").arg(k)), true));
        curve.K[k] = K;
    }
    return PolynomCurveValue(curve, x);
}

// Returns the next free number for the table's first field: a last value of 41 gives 42, an empty
// table gives 1. IndexFieldNames has to sort by that field, or the last row does not hold the
// highest value. Filter and order are restored on return, the cursor position is not.
int MoveToLastRecord(TClientDataSet& DataSet, const QString& IndexFieldNames)
{
    TKeySearchScope scope(DataSet);
    // Rows hidden by a filter count too; otherwise the result could be a number that one of them
    // already uses.
    DataSet.SetFiltered(false);
    DataSet.SetIndexFieldNames(IndexFieldNames);
    DataSet.Last();
    int result = 1;
    if (!DataSet.IsEmpty() && DataSet.FieldCount() > 0) result = DataSet.Fields(0)->AsInteger() + 1;
    // Zero is never handed out: a last value of -1 would give 0 and returns 1 instead.
    return result == 0 ? 1 : result;
}

TDataModuleMaterial* DataModuleMaterial()
{
    // Null until SetDataModuleMaterial has been given a module.
    return TheModule().get();
}

void SetDataModuleMaterial(std::unique_ptr<TDataModuleMaterial> module)
{
    // The previous module is destroyed here, so pointers obtained from DataModuleMaterial() must
    // not outlive this call.
    TheModule() = std::move(module);
}
