/*
 * Loads the material tables from a folder and derives one in-memory list of names from them,
 * joined with those of the earlier-format database when that is loaded. LoadDatabase reads into a
 * scratch load, commits the tables together and has FillLists rebuild the list, the DIN numbers
 * and the distinct names. Locate searches that list and follows the id in the found row, NewMatId
 * into the own tables or OldMatId into the earlier ones. Searches move the current records of
 * shared tables, so a caller reads its result before searching again.
 */
#include "databases/en13480/DataModuleMatDB.h"

#include "databases/en13480/MatDBTables.h"
#include "databases/loading/DBFolderSearch.h"
#include "databases/loading/DBLanguage.h"
#include "databases/loading/DBScratchLoad.h"
#include "databases/loading/FilterOffScope.h"
#include "databases/material/DataModuleMaterial.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/LanguageDataSet.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

namespace {

const QString cIncomplete = QStringLiteral("Die Materialdatenbank ist unvollstaendig");
// LoadDatabase sets both orders again after success and after failure. FillLists needs the names
// of one material side by side.
const QString cValueTabOrder = QStringLiteral("MatNo;PropType;MatValueTab");
const QString cNameOrder = QStringLiteral("MatNo;MatNameNo");

TDataBaseKind MatDBKind()
{
    return TDataBaseKind{QStringLiteral("Materialdatenbank oeffnen"), cIncomplete, QStringLiteral("MAT.Loc"),
                         QStringLiteral("Material"), [] { return MainOptions().MaterialsDBPath(); }};
}

std::unique_ptr<TDataModuleMatDB>& TheModule()
{
    static std::unique_ptr<TDataModuleMatDB> module;
    return module;
}

// Back to the record that was current, however the search in between ends.
class TBookmarkScope
{
public:
    // An empty table has no record to return to; the mark 0 stands for that and makes the
    // destructor do nothing.
    explicit TBookmarkScope(TClientDataSet& ds) : FDs(ds), FMark(ds.IsEmpty() ? 0 : ds.GetBookmark()) {}
    ~TBookmarkScope()
    {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program.
        try {
            if (FMark && FDs.BookmarkValid(FMark)) FDs.GotoBookmark(FMark);
        } catch (const EMxException&) {
            // the record was there a moment ago
        }
    }
    TBookmarkScope(const TBookmarkScope&) = delete;
    TBookmarkScope& operator=(const TBookmarkScope&) = delete;

private:
    TClientDataSet& FDs;
    TBookmark FMark;
};

QString Text(const TClientDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString() : QString();
}

int Int(const TClientDataSet& ds, const char* field, int def = 0)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsInteger() : def;
}

// Unlike Text and Int this keeps the null state, so rows can be copied and keys compared without a
// null turning into an empty text or 0.
TFieldValue Value(const TClientDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f ? f->Value() : TFieldValue();
}

// One row of the list of all names; a row the list refuses is dropped.
void AddListRow(TClientDataSet& list, const std::vector<std::pair<const char*, TFieldValue>>& values)
{
    try {
        list.Append();
        for (const auto& [field, value] : values)
            list.FieldByName(QString::fromLatin1(field))->SetValue(value);
        list.Post();
    } catch (const EMxException&) {
        // Drops the half-filled row, so that one refused row does not stop the filling of the
        // list.
        list.Cancel();
    }
}

QString LanguageFilter(const char* field, int id)
{
    // Rows with -1 pass for each language: for id 2 the filter lets through the rows holding -1 or
    // 2.
    const QString name = QString::fromLatin1(field);
    return QStringLiteral("(") + FilterCondition(name, TFilterOp::Equal, TFieldValue(-1)) +
           QStringLiteral(") or (") + FilterCondition(name, TFilterOp::Equal, TFieldValue(id)) +
           QStringLiteral(")");
}

} // namespace

TDataModuleMatDB::TDataModuleMatDB() : TDataBaseModule(MatDBKind())
{
    for (const TTableLayout& layout : MatDBTableLayouts()) AddTable(layout);
    FMaterial = FindTable(QStringLiteral("Material"));
    FMatName = FindTable(QStringLiteral("MatName"));
    FMatStandard = FindTable(QStringLiteral("MatStandard"));
    FMatGroup = FindTable(QStringLiteral("MatGroup"));
    FMatGroupPoly = FindTable(QStringLiteral("MatGroupPoly"));
    FMatValueTab = FindTable(QStringLiteral("MatValueTab"));
    FMatMainGroup = FindTable(QStringLiteral("MatMainGroup"));
    FMatPropType = FindTable(QStringLiteral("MatPropType"));
    // Not added through AddTable, so the loop in LoadDatabase does not read it; FillLists fills it
    // instead.
    FAllMaterials = std::make_unique<TClientDataSet>(AllMaterialsLayout().Name);
    CreateTableFromLayout(*FAllMaterials, AllMaterialsLayout());

    FMaterial->SetIndexFieldNames(QStringLiteral("MatNo"));
    FMatValueTab->SetIndexFieldNames(cValueTabOrder);
    FMatName->SetIndexFieldNames(cNameOrder);
}

TDataModuleMatDB::~TDataModuleMatDB()
{
    ReleaseLockDB(fFileHandle);
}

bool TDataModuleMatDB::LoadDatabase(QString& Path, bool UseFoundFolder)
{
    bool readOnly = false;
    return LoadDatabase(Path, readOnly, UseFoundFolder, false);
}

bool TDataModuleMatDB::LoadDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase)
{
    // Only the installed module counts as the program's own. A module that loads before
    // SetDataModuleMatDB has installed it reads the exchange tables alone and does not load the
    // earlier-format database.
    const bool own = this == DataModuleMatDB();
    const TDBOpenDialog dialog{own ? Kind().DialogTitle : QStringLiteral("Datenaustauschformt laden"),
                               QStringLiteral("Material.CDS"), Path};
    const TDBFolderChoice choice = ChooseDBFolder(dialog, Kind().Setting(), UseFoundFolder);
    if (!choice.Chosen) return false;
    Path = choice.Folder;
    ReadOnly = false;

    TBusyCursorGuard busy;
    bool result = false;
    try {
        if (LockDatabase) GetAndSetLockDB(Path + Kind().LockFile, true, ReadOnly, fFileHandle);
        // The earlier-format database comes first because FillLists, further down, takes its names
        // into the list.
        if (own)
            if (TDataModuleMaterial* old = DataModuleMaterial()) {
                // Its own folder search may settle elsewhere; this load stays in Path.
                QString oldPath = Path;
                old->LoadOldMaterialDatabase(oldPath, true);
            }
        TScratchLoad load(Path, cIncomplete);
        result = true;
        // The first table that cannot be read ends the loop and Commit is skipped, so old and new
        // tables are not mixed.
        for (std::size_t i = 0; i < TableCount() && result; ++i)
            if (own || IsMatDBExchangeTable(Table(i).Name())) result = load.Read(Table(i)) != nullptr;
        result = result && load.Commit();
        if (result) {
            FMaterial->SetIndexFieldNames(QStringLiteral("MatNo"));
            FillLists();
        }
    } catch (...) {
        FMatValueTab->SetIndexFieldNames(cValueTabOrder);
        FMatName->SetIndexFieldNames(cNameOrder);
        throw;
    }
    FMatValueTab->SetIndexFieldNames(cValueTabOrder);
    FMatName->SetIndexFieldNames(cNameOrder);
    return result;
}

// The order is fixed: own materials first, then the earlier ones, which are checked against the
// DIN numbers already gathered, and last the distinct names, which need the finished list.
void TDataModuleMatDB::FillLists()
{
    FAllMaterials->EmptyDataSet();
    fDinNoList.clear();
    {
        // The language filter would hide names in other languages, yet the list must hold them
        // all, because SetLanguageNo later changes only its filter.
        TFilterOffScope names(*FMatName);
        for (FMaterial->First(); !FMaterial->Eof(); FMaterial->Next()) {
            const QString din = Text(*FMaterial, "DINNo");
            if (!din.isEmpty()) fDinNoList.append(din);
            const int matNo = Int(*FMaterial, "MatNo", -1);
            if (!FMatName->Locate(QStringLiteral("MatNo"), TFieldValue(matNo))) continue;
            // Stops at the first row of another material, which relies on MatName being ordered by
            // MatNo. With the values 5, 5, 7 the search for 5 adds two rows and ends at 7.
            for (; !FMatName->Eof() && Int(*FMatName, "MatNo", -1) == matNo; FMatName->Next())
                AddListRow(*FAllMaterials, {{"MatName", Value(*FMatName, "Name")},
                                            {"MatDinNo", Value(*FMaterial, "DINNo")},
                                            {"MatStandardNo", Value(*FMatName, "MatStandardNo")},
                                            {"NewMatId", TFieldValue(matNo)},
                                            {"LanguageId", Value(*FMatName, "LanguageNo")},
                                            {"Flag", Value(*FMaterial, "Flag")}});
        }
    }
    FillOldMaterials();
    FillNamesList();
}

void TDataModuleMatDB::FillOldMaterials()
{
    TDataModuleMaterial* old = DataModuleMaterial();
    if (!old || !old->MATNrName().Active() || !old->MATNumber().Active()) return;
    TClientDataSet& names = old->MATNrName();
    TClientDataSet& numbers = old->MATNumber();
    TFilterOffScope filterOff(names);
    for (names.First(); !names.Eof(); names.Next()) {
        if (!numbers.Locate(QStringLiteral("MaterialId"), Value(names, "MaterialId"))) continue;
        const TField* deactivated = numbers.FindField(QStringLiteral("Deactivated"));
        if (deactivated && !deactivated->IsNull() && deactivated->AsBoolean()) continue;
        const QString din = Text(numbers, "DinNo");
        if (!din.isEmpty() && !fDinNoList.contains(din)) fDinNoList.append(din);
        // OldMatId is filled and NewMatId left unset, which Locate reads as 0 and takes as the
        // sign of an earlier-format material.
        AddListRow(*FAllMaterials, {{"MatName", Value(names, "Restname")},
                                    {"MatDinNo", TFieldValue(din)},
                                    {"MatStandardNo", Value(names, "MatStandardNo")},
                                    {"OldMatId", Value(names, "MatNameId")},
                                    {"LanguageId", Value(names, "LanguageId")},
                                    {"Flag", TFieldValue(QStringLiteral("Q"))}});
    }
}

// Walks only the rows the current filter lets through, so it must run again after each change of
// language. Names are compared with case, so two spellings that differ only in case both stay.
void TDataModuleMatDB::FillNamesList()
{
    fMatNameList.clear();
    for (FAllMaterials->First(); !FAllMaterials->Eof(); FAllMaterials->Next()) {
        const QString name = Text(*FAllMaterials, "MatName");
        if (!name.isEmpty() && !fMatNameList.contains(name)) fMatNameList.append(name);
    }
}

// A DIN number takes precedence; Name is searched only when DinNo is empty. The earlier-format
// branch leaves fMatNo and fGroupNo at -1 and fills OldName, by which the caller tells the two
// kinds apart. A failure partway can leave the arguments changed, so they count only when true is
// returned.
bool TDataModuleMatDB::Locate(QString& DinNo, QString& Name, QString& OldName)
{
    fMatNo = -1;
    fGroupNo = -1;
    OldName.clear();
    const bool byDin = !DinNo.isEmpty();
    if (!FAllMaterials->Locate(byDin ? QStringLiteral("MatDinNo") : QStringLiteral("MatName"),
                               TFieldValue(byDin ? DinNo : Name), loCaseInsensitive))
        return false;

    const int newId = Int(*FAllMaterials, "NewMatId");
    if (newId > 0) {
        if (!FMaterial->Locate(QStringLiteral("MatNo"), TFieldValue(newId))) return false;
        const int matNo = Int(*FMaterial, "MatNo", -1);
        // By DIN number any name row of the material serves. By name the text from the list is
        // searched, so that the name asked for is not exchanged for another one of the same
        // material.
        const bool nameFound = byDin ? FMatName->Locate(QStringLiteral("MatNo"), TFieldValue(matNo))
                                     : FMatName->Locate(QStringLiteral("Name"),
                                                        Value(*FAllMaterials, "MatName"), loCaseInsensitive);
        DinNo = Text(*FMaterial, "DINNo");
        if (!nameFound) return false;
        Name = Text(*FMatName, "Name");
        fMatNo = matNo;
        const int group = Int(*FMaterial, "GroupNo", -1);
        // The search also moves MatGroup to the record the caller reads next. Without such a group
        // fGroupNo stays -1.
        if (FMatGroup->Locate(QStringLiteral("GroupNo"), TFieldValue(group))) fGroupNo = group;
        return true;
    }

    TDataModuleMaterial* old = DataModuleMaterial();
    if (!old) return false;
    TClientDataSet& names = old->MATNrName();
    if (!names.Locate(QStringLiteral("MatNameId"), Value(*FAllMaterials, "OldMatId"))) return false;
    Name = Text(names, "Restname");
    OldName = Text(names, "MaterialName");
    if (!old->MATNumber().Locate(QStringLiteral("MaterialId"), Value(names, "MaterialId"))) return false;
    DinNo = Text(old->MATNumber(), "DinNo");
    return true;
}

// This is only a query, so each Locate here runs under a bookmark scope that puts the table back.
// Name comes by value because the translation replaces it.
int TDataModuleMatDB::IsModifiedByUser(QString Name, bool translate)
{
    if (Name.isEmpty()) return 0;
    if (translate) Name = TranslateEN13480Name(Name);
    TFieldValue matNo;
    {
        TBookmarkScope back(*FMatName);
        if (FMatName->Locate(QStringLiteral("Name"), TFieldValue(Name), loCaseInsensitive))
            matNo = Value(*FMatName, "MatNo");
    }
    if (matNo.IsNull()) {
        TDataModuleMaterial* old = DataModuleMaterial();
        if (!old || !old->MATNrName().Active()) return 0;
        TBookmarkScope backOld(old->MATNrName());
        return old->MATNrName().Locate(QStringLiteral("Restname"), TFieldValue(Name), loCaseInsensitive) ? 2
                                                                                                         : 0;
    }
    TBookmarkScope back(*FMaterial);
    if (!FMaterial->Locate(QStringLiteral("MatNo"), matNo)) return 0;
    return Text(*FMaterial, "Flag") == QStringLiteral("U") ? 1 : 2;
}

// Without a languages module the plain table function translates; when either way throws, the name
// comes back unchanged.
QString TDataModuleMatDB::TranslateEN13480Name(const QString& Name)
{
    if (Name.isEmpty()) return Name;
    TLanguageClientDataSet adapter(*FMatName);
    const QString id = QStringLiteral("MatNo");
    const QString field = QStringLiteral("Name");
    const QString language = QStringLiteral("LanguageNo");
    try {
        if (const TDataModuleLanguages* languages = DataModuleLanguages())
            return languages->TranslateName(adapter, id, field, Name, fLanguageNo, language);
        return TranslateTableName(adapter, id, field, Name, fLanguageNo, language);
    } catch (const EMxException&) {
        return Name;
    }
}

void TDataModuleMatDB::SwitchFiltersOff()
{
    SwitchLanguageFilterOff({FMatName, FAllMaterials.get()});
}

void TDataModuleMatDB::SetLanguageNo(int LanguageNo, int DefaultLanguageNo)
{
    TDataModuleMaterial* old = DataModuleMaterial();
    // Passed on before the early return, because the earlier database must learn of the language
    // even when this module already uses it.
    if (old) old->SetOldLanguageNo(LanguageNo, DefaultLanguageNo);
    if (LanguageNo == fLanguageNo) return;
    try {
        const std::optional<int> chosen =
            old ? ChooseLanguageId(old->DEVAVULanguages(), LanguageNo, DefaultLanguageNo) : std::nullopt;
        // The languages belong to the earlier-format module, so without it none can be chosen. The
        // filters then go off and fLanguageNo keeps its value.
        if (!chosen) {
            SwitchFiltersOff();
            ShowNoLanguage(LanguageNo);
            return;
        }
        fLanguageNo = *chosen;
        FMatName->SetFilter(LanguageFilter("LanguageNo", fLanguageNo));
        FAllMaterials->SetFilter(LanguageFilter("LanguageId", fLanguageNo));
        FMatName->SetFiltered(true);
        FAllMaterials->SetFiltered(true);
        FillNamesList();
    } catch (const EMxException&) {
        SwitchFiltersOff();
    }
}

TDataModuleMatDB* DataModuleMatDB()
{
    return TheModule().get();
}

std::unique_ptr<TDataModuleMatDB> SetDataModuleMatDB(std::unique_ptr<TDataModuleMatDB> module)
{
    // After the swap the parameter holds the replaced module, or null. A caller that drops the
    // result destroys that module, whose destructor releases the lock.
    std::swap(TheModule(), module);
    return module;
}
