/*
 * Holds the substance database in memory and answers questions about substance names, their origin
 * and their curves. Tables are read from a folder into scratch copies, an older base table being
 * converted on the way; TablesSwapped then rebuilds what is derived from them: the language
 * filter, the cloned name cursor, the list of names and the entries for substances with their own
 * calculation. Name lookups run on the clone and keep their results in two caches, which are
 * dropped when the name table or the language changes. The program's shared module is held in
 * gModule, and callers must expect it to be null.
 */
#include "databases/substance/CDSSubstances.h"

#include "databases/curves/DBCurve.h"
#include "databases/loading/DBFolderSearch.h"
#include "databases/loading/DBLanguage.h"
#include "databases/loading/DBScratchLoad.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "fluids/uWaterSteam.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/LanguageDataSet.h"
#include "foundation/tables/TableCsv.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/tables/TableSwap.h"
#include "foundation/tables/TableTypes.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QFile>
#include <cmath>

namespace {

const QString cIncomplete = QStringLiteral("Die Stoffdatenbank ist unvollstaendig");
// The name without the star is the database's own row; the starred names below are keys of
// cSpecialNames, which turns them into display names.
const QString cWaterRow = QStringLiteral("Wasser/Wasserdampf");
const QString cExtWater = QStringLiteral("*Wasser/Wasserdampf");
const QString cExtPulp = QStringLiteral("*Pulpe");
const QString cMaker = QStringLiteral("Zavevaz GmbH");

TFieldDef I32(const char* name)
{
    return LayoutField(QString::fromLatin1(name), ftInteger);
}
TFieldDef I16(const char* name)
{
    return LayoutField(QString::fromLatin1(name), ftSmallint);
}
TFieldDef F64(const char* name)
{
    return LayoutField(QString::fromLatin1(name), ftFloat);
}
TFieldDef Bool(const char* name)
{
    return LayoutField(QString::fromLatin1(name), ftBoolean);
}
TFieldDef Str(const char* name, int size)
{
    return LayoutField(QString::fromLatin1(name), ftString, size);
}
TFieldDef Date(const char* name)
{
    return LayoutField(QString::fromLatin1(name), ftDate);
}
// Works on its own copy of the definition, so it can be wrapped around any of the helpers above
// within a layout.
TFieldDef Required(TFieldDef d)
{
    d.Required = true;
    return d;
}

// Gives 18 columns in a fixed order: four for id, type and range, then k0 to k9, then the level,
// the logarithm flag and two errors.
std::vector<TFieldDef> CurveFields()
{
    std::vector<TFieldDef> f{I32("CurveId"), I16("FunctionTypeId"), F64("tmin"), F64("tmax")};
    for (int k = 0; k <= 9; ++k) f.push_back(LayoutField(QStringLiteral("k%1").arg(k), ftFloat));
    for (TFieldDef d : {I16("PolyLevel"), Bool("Ylog"), F64("MeanError"), F64("MaxError")}) f.push_back(d);
    return f;
}

// The constructor picks the layouts by position, l[0] to l[6], so a new table belongs at the end
// or the indexes there must follow. The list is built once and shared by all modules.
const std::vector<TTableLayout>& Layouts()
{
    static const std::vector<TTableLayout> layouts{
        {QStringLiteral("PROName"),
         {I32("SubstanceNameId"), I32("SubstancesId"), I16("LanguageId"), Str("SubstanceName", 60),
          Str("Description", 120)},
         {}},
        {QStringLiteral("PROBase"),
         {I32("SUBSTANCESID"),
          I16("REFERENCEID"),
          Str("FORMULA", 25),
          Str("MANUFACTURER", 25),
          Str("COLLECTOR", 1),
          F64("M"),
          F64("RHO25"),
          F64("RHON"),
          F64("ZN"),
          F64("TM"),
          F64("TS"),
          F64("TC"),
          F64("PC"),
          F64("RHOC"),
          F64("ZC"),
          F64("OMEGA"),
          F64("MY"),
          F64("CF"),
          Date("Modified"),
          Str("CANo", 15),
          Date("Created"),
          Str("Author", 30),
          Str("Editor", 30),
          Str("OriginalAuthor", 30),
          Str("OriginalEditor", 30)},
         {TIndexDef{QStringLiteral("PROBaseIndexNo"), QStringLiteral("SUBSTANCESID"), ixPrimary | ixUnique,
                    QString(), QString()},
          TIndexDef{QStringLiteral("PROBaseIndexCasNo"), QStringLiteral("CANo"), ixUnique, QString(),
                    QString()}}},
        {QStringLiteral("PROCross"), {I16("PropertyId"), I32("SubstancesId"), I32("CurveId")}, {}},
        {QStringLiteral("PROCurve"), CurveFields(), {}},
        {QStringLiteral("PROCPoints"), {I32("CURVEID"), I16("MEASUREPOINTID"), F64("X"), F64("Y")}, {}},
        {QStringLiteral("DevavuLanguages"),
         {I16("LANGUAGEID"), Str("LANGUAGETEXT", 25)},
         {TIndexDef{QStringLiteral("DEFAULT_ORDER"), QStringLiteral("LANGUAGEID"), ixPrimary | ixUnique,
                    QString(), QString()}}},
        {QStringLiteral("PROThermodyn2"),
         {I32("Id"), Required(Str("Name_D", 50)), Required(Str("Name_E", 50)), Str("Formula", 25),
          Str("DLLName", 25), Required(I16("FunctionID")), I16("SlotID"), F64("pc"), F64("tc"), F64("tt"),
          F64("ts"), F64("M"), F64("RhoN")},
         {}},
    };
    return layouts;
}

TDataBaseKind SubstanceKind(bool global)
{
    // The flag changes nothing but the dialog title. The path comes from a function, so the
    // setting is read when it is needed and not frozen when the module is built.
    return TDataBaseKind{
        global ? QStringLiteral("Stoffdatenbank oeffnen") : QStringLiteral("Datenaustauschformt laden"),
        cIncomplete, QString(), QStringLiteral("PROBase"), [] { return MainOptions().PropertiesDBPath(); }};
}

// Fills a table from a CSV resource inside the program. It runs in the module's constructor, so a
// missing resource raises an error and no module comes about.
void LoadBuiltIn(TClientDataSet& table, const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("%1: eingebaute Tabelle fehlt").arg(table.Name()));
    // A copy, not a reference: the definitions are put back after CsvToTable has filled the table,
    // so its indexes are those of the layout whatever the import does to them.
    const std::vector<TIndexDef> indexes = table.IndexDefs();
    CsvToTable(QString::fromUtf8(file.readAll()), table);
    table.IndexDefs() = indexes;
    // The imported rows become the table's base state and do not count as pending changes.
    table.MergeChangeLog();
    table.First();
}

// Cursor, filter and order of a table, put back on leaving.
class TCursorScope
{
public:
    // Remembers the state and changes nothing. A closed table has no position, which the bookmark
    // 0 stands for. The table must outlive this object.
    explicit TCursorScope(TClientDataSet& ds)
        : FDs(ds), FFiltered(ds.Filtered()), FFilter(ds.Filter()), FIndex(ds.IndexFieldNames()),
          FBookmark(ds.Active() ? ds.GetBookmark() : 0)
    {}
    ~TCursorScope()
    {
        // An exception leaving a destructor would end the program, so table errors are dropped
        // here and the state may then be only partly restored.
        try {
            // Filter and order are set only where they differ, which spares a table that was
            // merely walked through the work of setting them again.
            if (FDs.Filter() != FFilter) FDs.SetFilter(FFilter);
            if (FDs.Filtered() != FFiltered) FDs.SetFiltered(FFiltered);
            if (FDs.IndexFieldNames() != FIndex) FDs.SetIndexFieldNames(FIndex);
            // The position comes last, since setting the filter or order can move the cursor. The
            // row may have gone meanwhile, hence the check.
            if (FBookmark && FDs.BookmarkValid(FBookmark)) FDs.GotoBookmark(FBookmark);
        } catch (const EMxException&) {
        }
    }

private:
    TClientDataSet& FDs;
    bool FFiltered;
    QString FFilter;
    QString FIndex;
    TBookmark FBookmark;
};

// Owns the program's module. It is replaced through SetDataModuleCDSSubstance, which hands the old
// one back.
std::unique_ptr<TDataModuleCDSSubstance> gModule;

struct TSpecialName
{
    const char* Name;
    const char* German;
    const char* English;
};
// Compared as whole names without regard to case, and the first match counts. "*Pulpe" gives
// "Pulp" in English and "Pulpe" otherwise.
constexpr TSpecialName cSpecialNames[] = {
    {"*Stoffgemisch (GERG)", "Stoffgemisch (GERG)", "Mixture (GERG)"},
    {"*Erdgas (GERG)", "Erdgas (GERG)", "Natural gas (GERG)"},
    {"*Naturgas (GERG)", "Naturgas (GERG)", "Natural gas (GERG)"},
    {"*Erdgas (AGA8)", "Erdgas (AGA8)", "Natural gas (AGA8)"},
    {"*Naturgas (AGA8)", "Naturgas (AGA8)", "Natural gas (AGA8)"},
    {"*Pulpe", "Pulpe", "Pulp"},
    {"*Wasser/Wasserdampf", "Wasser", "Water"},
    {"*Wasser", "Wasser", "Water"},
    {"Wasser", "Wasser", "Water"},
    {"Water", "Wasser", "Water"},
};

} // namespace

TDataModuleCDSSubstance::TDataModuleCDSSubstance(bool Global)
    : TDataBaseModule(SubstanceKind(Global)), fGlobal(Global)
{
    const std::vector<TTableLayout>& l = Layouts();
    FPROName = &AddTable(l[0]);
    FPROBase = &AddTable(l[1]);
    FPROCross = &AddTable(l[2]);
    FPROCurve = &AddTable(l[3]);
    FPROCPoints = &AddTable(l[4], TTableSource::tsPoints);
    FLanguages = &AddTable(l[5]);
    FThermodyn2 = &AddTable(l[6], TTableSource::tsBuiltIn);
    // Keeps the base table ordered by substance id, the key by which IsModifiedByUser looks rows
    // up.
    FPROBase->SetIndexName(QStringLiteral("PROBaseIndexNo"));
    // The two languages are there before any database is loaded, so a language can be chosen right
    // at the start.
    FLanguages->AppendRecord({TFieldValue(2), TFieldValue(QStringLiteral("Deutsch"))});
    FLanguages->AppendRecord({TFieldValue(3), TFieldValue(QStringLiteral("English"))});
    FLanguages->MergeChangeLog();
    LoadBuiltIn(*FThermodyn2, QStringLiteral(":/builtin/PROThermodyn2.csv"));
    SetLanguageTables(FLanguages, {FPROName});
    fProNameClone = std::make_unique<TClientDataSet>(QStringLiteral("ProNameClone"));
    // A second cursor on the same names with its own filter, order and position. Lookups can
    // change these freely without disturbing FPROName, which stays filtered on the current
    // language.
    fProNameClone->CloneCursor(*FPROName, true);
}

TDataModuleCDSSubstance::~TDataModuleCDSSubstance()
{
    ClearExtSubstances();
}

bool TDataModuleCDSSubstance::LoadDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation)
{
    // This form drops the read-only answer and asks for no lock.
    bool readOnly = false;
    return LoadDatabase(Path, readOnly, UseFoundFolder, ForCalculation, false);
}

bool TDataModuleCDSSubstance::LoadDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder,
                                           bool ForCalculation, bool LockDatabase)
{
    return DoLoadDatabase(Path, UseFoundFolder, ForCalculation, ReadOnly, LockDatabase);
}

// Reads one table into its scratch copy. False stops the whole load; a missing file by itself does
// not.
bool TDataModuleCDSSubstance::ReadTable(TScratchLoad& load, TClientDataSet& table)
{
    const QString fileName = load.FileNameOf(table);
    // The search ignores case, so a folder copied from a system that changed the case of file
    // names still loads.
    if (FindFileNoCase(fileName).isEmpty()) {
        // Unlike the other databases a missing table only warns; the table is then empty, never what an
        // earlier folder left in it.
        const QString line =
            Translate("[%s] kann nicht geoeffnet werden.")
                .replace(QStringLiteral("%s"), load.Folder() + table.Name() + QStringLiteral(".CDS."));
        KelMessageDlg(Translate(cIncomplete) + QStringLiteral(":\r") + line, mtWarning, MsgButtons({mbOK}),
                      0);
        return load.Read(table, true) != nullptr;
    }
    return load.Read(table) != nullptr;
}

// Brings a base table of the older layout into the present one, within the scratch data, so the
// live table is untouched if it fails.
bool TDataModuleCDSSubstance::ConvertMx6ProBase(TScratchLoad& load)
{
    std::unique_ptr<TClientDataSet> old = load.Take(*FPROBase);
    TClientDataSet& mx6 = DataModuleMx6CDS().TableNamed(QStringLiteral("Mx6ProBase"));
    // The older table belongs to another module and serves as a typed reader for the rows taken
    // out of the scratch data.
    if (!AdoptTableContent(mx6, *old)) {
        load.Refuse(*FPROBase);
        return false;
    }
    auto converted = std::make_unique<TClientDataSet>(FPROBase->Name());
    converted->FieldDefs().Items() = StoredFieldDefs(*FPROBase);
    converted->CreateDataSet();
    const int n = mx6.StoredFieldCount();
    for (mx6.First(); !mx6.Eof(); mx6.Next()) {
        converted->Append();
        // Copies by position, not by name. The older layout's columns must therefore be the first
        // n of the new one, in the same order; a column inserted among them would shift the
        // values.
        for (int i = 0; i < n; ++i) converted->Fields(i)->SetValue(mx6.Fields(i)->Value());
        // The older rows get their date of last change as date of creation.
        converted->FieldByName(QStringLiteral("Created"))
            ->SetValue(mx6.FieldByName(QStringLiteral("Modified"))->Value());
        // Only rows marked "Q" get the four author fields filled; in the others they stay empty.
        if (mx6.FieldByName(QStringLiteral("COLLECTOR"))->AsString() == QLatin1String("Q"))
            for (const char* f : {"Author", "Editor", "OriginalAuthor", "OriginalEditor"})
                converted->FieldByName(QString::fromLatin1(f))->SetAsString(cMaker);
        converted->Post();
    }
    converted->MergeChangeLog();
    // Goes back in the place of the table taken out above, so the later swap picks up the
    // converted rows.
    load.Put(*FPROBase, std::move(converted));
    return true;
}

bool TDataModuleCDSSubstance::ReadTables(TScratchLoad& load, bool ForCalculation)
{
    // Kept for TablesSwapped, which is not given the folder but names it in the warning about a
    // missing water entry.
    fLoadFolder = load.Folder();
    // The base table comes first because its column count decides whether a conversion is needed.
    if (!ReadTable(load, *FPROBase)) return false;
    const TClientDataSet* base = load.Scratch(*FPROBase);
    // The number of stored columns is the sole mark of the older format. It works only as long as
    // the two layouts differ in that number.
    const int mx6Fields = DataModuleMx6CDS().TableNamed(QStringLiteral("Mx6ProBase")).StoredFieldCount();
    if (base && const_cast<TClientDataSet*>(base)->StoredFieldCount() == mx6Fields &&
        !ConvertMx6ProBase(load))
        return false;
    for (TClientDataSet* t : {FPROName, FPROCross, FPROCurve, FPROCPoints, FLanguages}) {
        // Measured points are not read for a calculation, which uses the coefficients of the
        // curves.
        if (t == FPROCPoints && ForCalculation) continue;
        if (!ReadTable(load, *t)) return false;
    }
    return true;
}

void TDataModuleCDSSubstance::TablesSwapped()
{
    // Names loaded after the language was set (the program's start) are filtered on it now.
    if (fAskedLanguage && fLanguageNo != fAskedLanguage->first) {
        const auto [language, fallback] = *fAskedLanguage;
        SetLanguageNo(language, fallback);
    }
    // The clone has to be made again after the swap so that it shows the new rows.
    fProNameClone->CloneCursor(*FPROName, true);
    // The order matters: this clears and refills the list, the water check may then add a name to
    // it, and the entries for special substances are named last with the help of that list.
    FillNamesList();
    CheckWaterAndPulp(fLoadFolder);
    InitializeExtSubstancesList();
}

void TDataModuleCDSSubstance::SetLanguageNo(int LanguageNo, int DefaultLanguageNo)
{
    // Stored before any return, so that a request made before the names are loaded can be repeated
    // in TablesSwapped.
    fAskedLanguage = std::make_pair(LanguageNo, DefaultLanguageNo);
    if (LanguageNo == fLanguageNo) return;
    try {
        const std::optional<int> id = ChooseLanguageId(*FLanguages, LanguageNo, DefaultLanguageNo);
        if (!id) {
            // With no usable language the names of all languages are shown rather than none.
            FPROName->SetFiltered(false);
            return;
        }
        const QString filter = QStringLiteral("LanguageID = %1").arg(*id);
        // A language the table lacks falls back to the same one on every call: its names stand as filled.
        if (*id == fLanguageNo && FPROName->Filtered() && FPROName->Filter() == filter) return;
        // Holds the language found, which may differ from the one asked for. If 5 is asked for and
        // 3 is found, this becomes 3 while fAskedLanguage keeps 5, so the next load tries 5 again.
        fLanguageNo = *id;
        FPROName->SetFilter(filter);
        FPROName->SetFiltered(true);
        // Names before special entries: the entries are named through TranslatedSubstanceName,
        // which consults this list first.
        FillNamesList();
        FillExtSubstances();
    } catch (const EMxException&) {
        FPROName->SetFiltered(false);
    }
}

// Collects the names the current filter lets through, so it must run after the language is set. A
// table error leaves an empty list, not half of one.
void TDataModuleCDSSubstance::FillNamesList()
{
    ForgetNames();
    fFluidNameValueList.clear();
    try {
        TCursorScope keep(*FPROName);
        for (FPROName->First(); !FPROName->Eof(); FPROName->Next())
            fFluidNameValueList.append(FPROName->FieldByName(QStringLiteral("SubstanceName"))->AsString());
        fFluidNameValueList.sort();
    } catch (const EMxException&) {
        fFluidNameValueList.clear();
    }
}

void TDataModuleCDSSubstance::CheckWaterAndPulp(const QString& Folder)
{
    // A module opened for data exchange may well hold a few substances only, so it is not checked.
    if (!fGlobal) return;
    const QString name = TranslatedSubstanceName(cWaterRow);
    bool found = false;
    {
        // The inner block puts the cursor back before the message box opens.
        TCursorScope keep(*FPROName);
        found = FPROName->Locate(QStringLiteral("SubstanceName"), TFieldValue(name));
    }
    if (found) return;
    // The name is added to the list although the table has no row for it, so water can still be
    // chosen. Cached translations are dropped because the list takes part in translating.
    fFluidNameValueList.append(name);
    fFluidNameValueList.sort();
    ForgetNames();
    KelMessageDlg(Translate(cIncomplete) + QStringLiteral(":\r") + Folder + QStringLiteral("\r") +
                      Translate("Es fehlt der Eintrag fuer den Stoff ") + QLatin1Char('"') + name +
                      QStringLiteral("\"."),
                  mtWarning, MsgButtons({mbOK}), 0);
}

void TDataModuleCDSSubstance::InitializeExtSubstancesList()
{
    FillExtSubstances();
}

void TDataModuleCDSSubstance::FillExtSubstances()
{
    // Without names nothing is rebuilt, and entries from an earlier call stay as they are.
    if (FPROName->IsEmpty()) return;
    // A name rejected earlier may match an entry of the new set or the new language, so old
    // rejections must go.
    fNegativeList.clear();
    ClearRUBDLLList();
    ClearExtSubstances();
    fExtSubstancesExist = !FThermodyn2->IsEmpty();
    fUseRUBSubstances = false;
    // Water and pulp compute with one water and steam object.
    fExtObjects.push_back(std::make_unique<tWaterSteam>());
    // The plain pointer stays good when the vector grows, since the object itself does not move.
    tExtSubstances* water = fExtObjects.back().get();
    // The position is the meaning: MyCheckExtSubstances reads index 0 as water and 1 as pulp, so
    // these two lines must keep their order.
    fExtSubstances.push_back(TExtEntry{TranslatedSubstanceName(cExtWater), water});
    fExtSubstances.push_back(TExtEntry{TranslatedSubstanceName(cExtPulp), water});
}

void TDataModuleCDSSubstance::ClearExtSubstances()
{
    // The entries point into the objects, so they go first.
    fExtSubstances.clear();
    fExtObjects.clear();
}

QString TDataModuleCDSSubstance::Name(int Index) const
{
    if (Index < 0 || Index >= Count()) return QString();
    return fExtSubstances[static_cast<std::size_t>(Index)].Name;
}

tExtSubstances* TDataModuleCDSSubstance::GetExtSubstance(int Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    return fExtSubstances[static_cast<std::size_t>(Index)].Object;
}

// Decides whether a name stands for a substance with its own calculation. It compares the
// substance's name from GetFirstName, then the translation of the given name, then the water row,
// and turns the index found into a type. Without a match Index is -1 and the type is stOthers.
teSubstanceType TDataModuleCDSSubstance::MyCheckExtSubstances(const QString& Name, bool DoCopy,
                                                              std::unique_ptr<tExtSubstances>* Ext,
                                                              int& Index)
{
    Index = -1;
    // Names already rejected are sorted out here, which saves the table searches below for
    // ordinary substances asked for again and again.
    if (!Name.isEmpty() && !fNegativeList.contains(Name) && fExtSubstancesExist) {
        // Compares exactly, with regard to case; GetFirstName and the translation have already
        // brought the name into the table's spelling where they could.
        auto find = [this](const QString& n) {
            for (int i = 0; i < Count(); ++i)
                if (fExtSubstances[static_cast<std::size_t>(i)].Name == n) return i;
            return -1;
        };
        const QString first = GetFirstName(Name);
        int i = find(first);
        if (i < 0) i = find(TranslatedSubstanceName(Name));
        // The database's own water row computes as the water and steam table does: its correlations
        // cannot follow steam, and one name must not give two waters.
        if (i < 0 && Count() > 0 && first.compare(TranslatedSubstanceName(cWaterRow), Qt::CaseInsensitive) == 0)
            i = 0;
        // The first five indexes are accepted as they are; a later entry counts only if it has an
        // object and that object is active.
        if (i >= 0 && (i <= 4 || (GetExtSubstance(i) && GetExtSubstance(i)->Active()))) Index = i;
    }
    if (Index < 0) {
        // Stays in force until FillExtSubstances clears the list.
        if (!fNegativeList.contains(Name)) fNegativeList.append(Name);
        return stOthers;
    }
    // The caller gets a copy of its own, so changing it does not touch the shared object. An entry
    // without an object leaves Ext as it was.
    if (DoCopy && Ext)
        if (const tExtSubstances* proto = GetExtSubstance(Index)) proto->Copy(*Ext);
    switch (Index) {
    case 0:
        return stWater;
    case 1:
        return stPulpe;
    case 2:
    case 3:
        return stAGA;
    case 4:
        return stGERG;
    default:
        return stRUBochum;
    }
}

teSubstanceType TDataModuleCDSSubstance::CheckExtSubstances(const QString& Name,
                                                            std::unique_ptr<tExtSubstances>& Ext)
{
    int index = -1;
    return MyCheckExtSubstances(Name, true, &Ext, index);
}

// For callers who need just the type and position; no object is copied.
teSubstanceType TDataModuleCDSSubstance::CheckExtSubstances(const QString& Name, int& Index)
{
    return MyCheckExtSubstances(Name, false, nullptr, Index);
}

// Empties both caches and notes the data version and language they will be filled for.
// ValidateNameCache compares against these two marks.
void TDataModuleCDSSubstance::ForgetNames()
{
    fTranslatedNames.clear();
    fFirstNames.clear();
    fNamesVersion = FPROName->DataVersion();
    fNamesLanguageNo = fLanguageNo;
}

void TDataModuleCDSSubstance::ValidateNameCache()
{
    if (fNamesVersion != FPROName->DataVersion() || fNamesLanguageNo != fLanguageNo) ForgetNames();
}

// Gives the name of the same substance in the language asked for: any of its names leads to the
// id, and the id leads to the other name. An unknown name comes back unchanged.
QString TDataModuleCDSSubstance::GetFirstName(const QString& Name, int LanguageNo)
{
    ValidateNameCache();
    // The same name can be asked for in several languages, so the number is part of the key: "3",
    // a tab, then the name.
    const QString key = QString::number(LanguageNo) + QLatin1Char('\t') + Name;
    if (const auto known = fFirstNames.constFind(key); known != fFirstNames.cend()) return *known;
    TClientDataSet& clone = *fProNameClone;
    QString result = Name;
    try {
        // Fixes the order, so that if a name occurs more than once the search takes the one with
        // the lowest name id.
        clone.SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
        // The given name may be in any language, and a filter left by an earlier lookup would hide
        // it.
        clone.SetFiltered(false);
        if (clone.Locate(QStringLiteral("SubstanceName"), TFieldValue(Name), loCaseInsensitive)) {
            // Read before the filter is set, as that can move the cursor off this row.
            const int id = clone.FieldByName(QStringLiteral("SubstancesID"))->AsInteger();
            clone.SetFilter(
                QStringLiteral("(SubstancesID = %1) and (LanguageID = %2)").arg(id).arg(LanguageNo));
            clone.SetFiltered(true);
            clone.First();
            // A substance without a name in that language keeps the name asked for.
            if (!clone.Eof()) result = clone.FieldByName(QStringLiteral("SubstanceName"))->AsString();
        }
    } catch (const EMxException&) {
        // A failure is not cached, so the next call tries again; an unknown name, by contrast, is
        // cached as itself below.
        return Name;
    }
    fFirstNames.insert(key, result);
    return result;
}

QString TDataModuleCDSSubstance::TranslatedSubstanceName(const QString& Name)
{
    // A name already in the current list needs no translation. This also covers a water name that
    // CheckWaterAndPulp added without a row.
    if (fFluidNameValueList.contains(Name)) return Name;
    ValidateNameCache();
    if (const auto known = fTranslatedNames.constFind(Name); known != fTranslatedNames.cend()) return *known;
    const std::optional<QString> translated = LookUpTranslatedName(Name);
    if (!translated) return Name;
    fTranslatedNames.insert(Name, *translated);
    return *translated;
}

// An empty result means the lookup failed, which differs from a name that simply stays the same.
// The caller caches the second and not the first.
std::optional<QString> TDataModuleCDSSubstance::LookUpTranslatedName(const QString& Name)
{
    QString result = Name;
    for (const TSpecialName& s : cSpecialNames)
        if (Name.compare(QLatin1String(s.Name), Qt::CaseInsensitive) == 0) {
            // Language 3 gives English, every other number German. The result is only a starting
            // point: "*Wasser/Wasserdampf" becomes "Water" in English and is then looked up in the
            // table.
            result = QString::fromLatin1(fLanguageNo != 3 ? s.German : s.English);
            break;
        }
    try {
        TClientDataSet& clone = *fProNameClone;
        // Left set afterwards; each lookup on the clone sets the filter it needs and relies on
        // none from before.
        clone.SetFilter(QStringLiteral("LanguageID = %1").arg(fLanguageNo));
        clone.SetFiltered(true);
        TLanguageClientDataSet adapter(clone);
        const QString id = QStringLiteral("SubstancesId");
        const QString field = QStringLiteral("SubstanceName");
        const QString language = QStringLiteral("LanguageId");
        // Without a language module the free function does the same job, so names can be
        // translated before that module exists.
        if (const TDataModuleLanguages* languages = DataModuleLanguages())
            return languages->TranslateName(adapter, id, field, result, fLanguageNo, language);
        return TranslateTableName(adapter, id, field, result, fLanguageNo, language);
    } catch (const EMxException&) {
        return std::nullopt;
    }
}

tUserModified TDataModuleCDSSubstance::IsModifiedByUser(const QString& Name, bool Translate)
{
    if (Name.isEmpty()) return umNotFound;
    QString name = Name;
    // The program's module translates if there is one, even when this object is another, such as
    // one opened for data exchange.
    if (Translate) name = (gModule ? gModule.get() : this)->TranslatedSubstanceName(Name);
    // Both searches move cursors that others may be using, so both tables are put back on every
    // way out.
    TCursorScope keepNames(*FPROName);
    TCursorScope keepBase(*FPROBase);
    if (!FPROName->Locate(QStringLiteral("SubstanceName"), TFieldValue(name), loCaseInsensitive))
        return umNotFound;
    const int id = FPROName->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    if (!FPROBase->Locate(QStringLiteral("SUBSTANCESID"), TFieldValue(id))) return umNotFound;
    // Only "U" counts as changed by the user; any other mark, or none, is taken as original.
    return FPROBase->FieldByName(QStringLiteral("COLLECTOR"))->AsString() == QLatin1String("U") ? umModified
                                                                                                : umOriginal;
}

// Picks the name column of PROThermodyn2, which has one column per language instead of one row.
QString TDataModuleCDSSubstance::GetFluidFieldName() const
{
    return fLanguageNo == 2 ? QStringLiteral("Name_D") : QStringLiteral("Name_E");
}

// Builds a curve from the current row and copes with missing columns and nulls, so rows of other
// tables with similar columns can be used as well.
TDBCurve CurveOfRow(TClientDataSet& DataSet)
{
    TDBCurve c;
    auto field = [&](const char* name) { return DataSet.FindField(QString::fromLatin1(name)); };
    // The layout writes these names as k0 to k9, so this relies on FindField ignoring case, as do
    // "tMax" and "tMin" below.
    for (int k = 0; k <= 9; ++k)
        c.K[static_cast<std::size_t>(k)] =
            GetDBExtValue(DataSet.FindField(QStringLiteral("K%1").arg(k)), true);
    const TField* ylog = field("Ylog");
    c.Ylog = ylog && !ylog->IsNull() && ylog->AsBoolean();
    c.tmax = GetDBExtValue(field("tMax"), false);
    c.tmin = GetDBExtValue(field("tMin"), false);
    const TField* type = field("FunctionTypeId");
    c.FunctionTypeId = type && !type->IsNull() ? type->AsInteger() : fnNone;
    if (const TField* id = field("CurveId"); id && !id->IsNull()) c.CurveId = id->AsInteger();
    if (const TField* name = field("Name")) c.Name = name->AsString();
    return c;
}

Extended CalculateCurveValue(TClientDataSet& DataSet, Extended X, bool& Clipped)
{
    // Set first, so the caller finds a definite value even if reading the row fails and NA is
    // returned.
    Clipped = false;
    try {
        return CalculateCurveValue(CurveOfRow(DataSet), X, Clipped);
    } catch (const EMxException&) {
        return NA;
    }
}

TDataModuleCDSSubstance* DataModuleCDSSubstance()
{
    return gModule.get();
}

std::unique_ptr<TDataModuleCDSSubstance>
SetDataModuleCDSSubstance(std::unique_ptr<TDataModuleCDSSubstance> module)
{
    // After the swap the parameter holds the former module, and the caller becomes its owner.
    // Passing null takes the module out of use.
    std::swap(gModule, module);
    return module;
}

bool LoadShippedSubstances()
{
    TDataModuleCDSSubstance* module = DataModuleCDSSubstance();
    if (!module) return false;
    TDBOpenDialog dialog{module->Kind().DialogTitle, QStringLiteral("PROBase.CDS"), QString()};
    const TDBFolderChoice found = SearchDBFolder(dialog, module->Kind().Setting(), true);
    if (!found.Found) return false;
    // LoadDatabase takes the path by reference and may change it, so it gets a copy.
    QString path = found.Folder;
    // The second true marks the load as one for calculation, so the measured points are not read.
    return module->LoadDatabase(path, true, true);
}
