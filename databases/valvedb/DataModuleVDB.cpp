/*
 * Loads the control valve database from a folder, brings two earlier layouts up to the current
 * one, and answers questions about names, sizes, pressure classes and curves from the loaded
 * tables. ReadTables recognises the layout, CheckTables converts 7.01 tables or takes snapshots,
 * and FinishLoad runs the version 6 conversion; they hand over through FLayout and
 * FBeforeConversion. The tables are shared cursors: many look-ups move the current row, and code
 * that changes a filter or an order mostly puts it back through a scope object.
 */
#include "databases/valvedb/DataModuleVDB.h"

#include "databases/curves/DBCurve.h"
#include "databases/loading/DBScratchLoad.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valvedb/VDBTables.h"
#include "databases/valves/ValveName.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/TableFileSet.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString cIncomplete = QStringLiteral("Die Stellventidatenbank ist unvollstaendig");
// The %s is part of the text that gets translated; NotOpenedText fills it in afterwards, so a
// translation has to keep it.
const QString cNotOpened = QStringLiteral("[%s] kann nicht geoeffnet werden.");

TDataBaseKind ValveKind()
{
    // The path comes from a function, so the option is read when the function is called and not
    // when the module is built.
    return TDataBaseKind{QStringLiteral("Stellventildatenbank oeffnen"), cIncomplete, QStringLiteral("COV.Loc"),
                         QStringLiteral("COVBase"), [] { return MainOptions().ControlValvesDBPath(); }};
}

// Owner of the shared module. It holds null until SetDataModuleVDB stores one.
std::unique_ptr<TDataModuleVDB>& TheModule()
{
    static std::unique_ptr<TDataModuleVDB> module;
    return module;
}

QString NotOpenedText(const QString& fileName)
{
    return Translate(cNotOpened).replace(QStringLiteral("%s"), fileName);
}

// Restores a table's filter text and switch however the work in between ends.
class TFilterScope
{
public:
    // Copies the filter text and switch at construction, so the scope has to be declared before
    // the first change to the filter.
    explicit TFilterScope(TClientDataSet& ds) : FDs(ds), FFilter(ds.Filter()), FFiltered(ds.Filtered()) {}
    ~TFilterScope()
    {
        try {
            // The filter is switched off before its text changes, so the table is not filtered by
            // the old switch and the new text in between. The switch comes last.
            FDs.SetFiltered(false);
            FDs.SetFilter(FFilter);
            // The destructor may run while another exception unwinds, and a second one leaving it
            // would end the program; hence the catch.
            FDs.SetFiltered(FFiltered);
        } catch (const EMxException&) {
            // the filter was the table's own a moment ago
        }
    }
    TFilterScope(const TFilterScope&) = delete;
    TFilterScope& operator=(const TFilterScope&) = delete;

private:
    TClientDataSet& FDs;
    QString FFilter;
    bool FFiltered;
};

// Restores a table's order.
class TOrderScope
{
public:
    // A table is ordered either by a named index or by a field list. Both are noted, and the
    // destructor lets the name win when there is one.
    explicit TOrderScope(TClientDataSet& ds) : FDs(ds), FFields(ds.IndexFieldNames()), FName(ds.IndexName()) {}
    ~TOrderScope()
    {
        try {
            if (!FName.isEmpty())
                FDs.SetIndexName(FName);
            else
                FDs.SetIndexFieldNames(FFields);
        } catch (const EMxException&) {
            // the order was the table's own a moment ago
        }
    }
    TOrderScope(const TOrderScope&) = delete;
    TOrderScope& operator=(const TOrderScope&) = delete;

private:
    TClientDataSet& FDs;
    QString FFields;
    QString FName;
};

int IntOf(const TClientDataSet& ds, const char* field)
{
    return ds.FieldByName(QString::fromLatin1(field))->AsInteger();
}

QString TextOf(const TClientDataSet& ds, const char* field)
{
    return ds.FieldByName(QString::fromLatin1(field))->AsString();
}

Extended ValueOf(const TClientDataSet& ds, const char* field)
{
    return GetDBExtValue(ds.FieldByName(QString::fromLatin1(field)));
}

QString FloatText(Extended v)
{
    // Uses the first character of the locale's decimal separator, or a point if the locale gives
    // none. Fifteen digits are what a double holds reliably.
    const QString sep = LocaleDecimalSeparator();
    return FloatToStrGeneral(v, 15, sep.isEmpty() ? QChar(u'.') : sep.at(0));
}

// Ties go to the even neighbour under the default rounding mode: 612.5 gives 612 and 613.5 gives
// 614. The value passes through double, so digits beyond that precision are dropped before
// rounding.
Extended RoundHalfEven(Extended v)
{
    return static_cast<Extended>(std::nearbyint(static_cast<double>(v)));
}

// Copies the current row into a plain curve value, so the evaluation no longer depends on the
// table's position. The caller must have placed the table on the wanted curve.
TDBCurve CurveOfRow(const TClientDataSet& c)
{
    TDBCurve curve;
    curve.CurveId = IntOf(c, "CurveId");
    curve.FunctionTypeId = IntOf(c, "FunctionTypeId");
    curve.tmin = ValueOf(c, "tmin");
    curve.tmax = ValueOf(c, "tmax");
    // The ten coefficients sit in the fields k0 to k9, and the index is the same in the array.
    for (int k = 0; k <= 9; ++k)
        curve.K[static_cast<std::size_t>(k)] = GetDBExtValue(c.FieldByName(QStringLiteral("k%1").arg(k)), true);
    curve.PolyLevel = IntOf(c, "PolyLevel");
    curve.Ylog = c.FieldByName(QStringLiteral("Ylog"))->AsBoolean();
    curve.SeriesId = IntOf(c, "SeriesID");
    curve.CurveTypeId = IntOf(c, "CurveTypeID");
    curve.Name = TextOf(c, "Curvename");
    return curve;
}

// An empty table with the name and stored fields of the target, ready to take its place in a load.
// Fields that are not stored, such as the calculated Caption, are not meant to be part of it.
std::unique_ptr<TClientDataSet> EmptyLike(TClientDataSet& target)
{
    auto t = std::make_unique<TClientDataSet>(target.Name());
    t->FieldDefs().Items() = StoredFieldDefs(target);
    t->CreateDataSet();
    return t;
}

// The rows of an earlier layout in the current one, field by field in stored order; the fields the old
// layout lacks stay empty.
std::unique_ptr<TClientDataSet> CopiedByPosition(TClientDataSet& old, TClientDataSet& target)
{
    auto t = EmptyLike(target);
    // The smaller count bounds the copy, so a shorter old row never reads past its end. The match
    // is by position, which holds as long as new fields are appended behind the old ones.
    const int n = std::min(old.StoredFieldCount(), t->StoredFieldCount());
    // Logging is off during the copy, so the converted rows do not appear as user edits.
    t->SetLogChanges(false);
    for (old.First(); !old.Eof(); old.Next()) {
        t->Append();
        for (int i = 0; i < n; ++i) t->Fields(i)->SetValue(old.Fields(i)->Value());
        t->Post();
    }
    t->SetLogChanges(true);
    t->MergeChangeLog();
    return t;
}

// Looks for the row with ManufacturerID -1. When it exists, the table is left standing on it,
// which RemoveMarker relies on.
bool HasMarker(TClientDataSet& manufacturers)
{
    return manufacturers.Active() && manufacturers.Locate(QStringLiteral("ManufacturerID"), TFieldValue(-1));
}

void RemoveMarker(TClientDataSet& manufacturers)
{
    if (!HasMarker(manufacturers)) return;
    // HasMarker has just moved to the marker row, so the current row is the one to delete. A table
    // without the marker is left unchanged.
    manufacturers.Delete();
    manufacturers.MergeChangeLog();
    manufacturers.First();
}

// The five tables every layout reads in a way of its own.
bool IsKeyTable(const TDataModuleVDB& m, const TClientDataSet* t)
{
    // Compares addresses, so a scratch copy or a table of the conversion module that bears the
    // same name does not count.
    return t == &m.COVBase() || t == &m.COVSeries() || t == &m.COVSoundLevelSeries() || t == &m.COVDNTable() ||
           t == &m.COVManufacturer();
}

// The trim names of a valve type, index = detail; types 8, 9 and 10 are globe valves.
const std::vector<const char*>& DetailNames(int type)
{
    // The entry at index 0 is a blank, not an empty string: SetVTDetailsList takes an empty name
    // as the end of the list, and GetValvetypeDetailName returns an empty one for a code without a
    // name.
    static const std::vector<const char*> globe{" ", "Parabolic plug", "V-port plug", "Cage trim",
                                                "Multihole plug", "Sitzgefuehrter Konturkegel"};
    static const std::vector<const char*> rotary{" ", "Eccentric ball valve", "Eccentric plug valve"};
    static const std::vector<const char*> butterfly{" ", "Fluted vane 70 deg.", "Excentric shaft",
                                                    "Swing through 60 deg. centered shaft", ""};
    static const std::vector<const char*> ball{" ", "Full bore", "Segmented ball"};
    static const std::vector<const char*> none;
    switch (type) {
    case 1: return globe;
    case 2: return rotary;
    case 3: return butterfly;
    case 4: return ball;
    default: return none;
    }
}

// Folds the further globe types into type 1, because DetailNames has entries for types 1 to 4
// alone. Other types pass through unchanged.
int GlobeFamily(int type)
{
    return (type == 8 || type == 9 || type == 10) ? 1 : type;
}

} // namespace

// Creates the tables from their layouts, keeps direct pointers to the ones used most, and fills
// the standards, which come from no file. The pointers do not own anything; they are set before
// the calculated field, the languages and the pressure classes that use them.
TDataModuleVDB::TDataModuleVDB()
    : TDataBaseModule(ValveKind()), FPressureClassField(std::make_unique<tPressureClassField>())
{
    for (const TTableLayout& layout : VDBTableLayouts()) {
        const QString& n = layout.Name;
        // The source decides how ReadTables treats a table: tsFileOrEmpty is passed on as a flag
        // to the read, tsPoints is left out of a load for calculation, and tsBuiltIn is not read
        // from the folder.
        TTableSource source = TTableSource::tsFile;
        if (n == QLatin1String("COVSoundLevelSeries")) source = TTableSource::tsFileOrEmpty;
        if (n == QLatin1String("COVCPoints")) source = TTableSource::tsPoints;
        if (n == QLatin1String("DevavuStandard")) source = TTableSource::tsBuiltIn;
        AddTable(layout, source);
    }
    FBase = &TableNamed(QStringLiteral("COVBase"));
    FSeries = &TableNamed(QStringLiteral("COVSeries"));
    FSoundLevels = &TableNamed(QStringLiteral("COVSoundLevelSeries"));
    FDNTable = &TableNamed(QStringLiteral("COVDNTable"));
    FManufacturer = &TableNamed(QStringLiteral("COVManufacturer"));
    FPNTable = &TableNamed(QStringLiteral("COVPNTable"));
    FStandard = &TableNamed(QStringLiteral("DevavuStandard"));
    FCurve = &TableNamed(QStringLiteral("COVCurve"));
    FPoints = &TableNamed(QStringLiteral("COVCPoints"));
    FValveType = &TableNamed(QStringLiteral("COVValveType"));
    FVTypeName = &TableNamed(QStringLiteral("COVVTypeName"));
    FLanguages = &TableNamed(QStringLiteral("DevavuLanguages"));

    // These ids are the StandardId values used throughout: 1 is DIN, 2 is ANSI and 3 is both. The
    // size look-ups test for 2 and treat other values as DIN.
    for (const auto& [id, text] : {std::pair{1, "DIN"}, std::pair{2, "ANSI"}, std::pair{3, "DIN + ANSI"}})
        FStandard->AppendRecord({TFieldValue(id), TFieldValue(text)});
    // The rows belong to the program, so they are merged and do not show up as unsaved changes.
    FStandard->MergeChangeLog();
    FStandard->First();

    FBase->AddField(QStringLiteral("Caption"), ftString, 80, TFieldKind::fkCalculated);
    // Computing a caption calls back into this module, because the name of a valve also needs its
    // series and its nominal size.
    FBase->OnCalcFields = [this](TClientDataSet& ds) { COVBaseCalcFields(ds); };
    SetLanguageTables(FLanguages, {FVTypeName});
    CreatePNArray();
}

TDataModuleVDB::~TDataModuleVDB() = default;

TClientDataSet& TDataModuleVDB::TableNamed(const QString& name) const
{
    TClientDataSet* t = FindTable(name);
    // An unknown name raises here, so callers get a reference and need no null check.
    if (!t) throw EDatabaseError(QStringLiteral("Tabelle '%1' nicht gefunden.").arg(name));
    return *t;
}

// ---- Loading ----------------------------------------------------------------------------------------------

bool TDataModuleVDB::LoadValveDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation,
                                       const TValveConvertFunction& Convert)
{
    // This entry does not lock the database, and it drops the read-only answer that the full
    // version reports.
    bool readOnly = false;
    return DoLoadValveDatabase(Path, UseFoundFolder, ForCalculation, readOnly, false, Convert);
}

bool TDataModuleVDB::DoLoadValveDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation,
                                         bool& ReadOnly, bool LockDatabase, const TValveConvertFunction& Convert)
{
    // Points at the caller's function, which need not outlive this call. TReset clears the pointer
    // on each way out, exceptions included, and also drops leftover snapshots.
    FConvert = &Convert;
    FLayout = TLayout::lyCurrent;
    struct TReset
    {
        TDataModuleVDB& m;
        ~TReset()
        {
            m.FConvert = nullptr;
            m.FBeforeConversion.clear();
        }
    } reset{*this};
    // Both flags describe the coming attempt and are set along the way, FTablesRead by ReadTables
    // and FRefusedAsOlder by ShowOlderVersion. They must be cleared first, or an earlier load
    // would decide whether a backup is offered.
    FRefusedAsOlder = false;
    FTablesRead = false;
    if (DoLoadDatabase(Path, UseFoundFolder, ForCalculation, ReadOnly, LockDatabase)) return true;
    // A folder an interrupted conversion left half in each layout: its backup holds the old tables.
    if (FRefusedAsOlder || !FTablesRead || !OfferMx6BackUp(FImportPath)) return false;
    // The first attempt may have left another layout here. The second one starts afresh on the
    // folder whose old tables have just been put back, and there is no third.
    FLayout = TLayout::lyCurrent;
    return DoLoadDatabase(Path, UseFoundFolder, ForCalculation, ReadOnly, LockDatabase);
}

// Looks for the newest complete backup, asks the user, and copies its version 6 tables back into
// the folder. Returns true only when the files have been written, which tells DoLoadValveDatabase
// to try once more.
bool TDataModuleVDB::OfferMx6BackUp(const QString& Folder)
{
    const QString folder = MakeFilePath(Folder);
    // Takes the backup folder's name without its last word, the day: "Mx6-Backup yyyy-MM-dd"
    // becomes "Mx6-Backup". That way the search uses the same translated word as the creation.
    const QString word = QFileInfo(GetMx6BackUpDirectory(folder)).fileName().section(u' ', 0, -2);
    // The call above also stored today's folder name in this member. It is cleared again so that a
    // search does not settle where a later backup goes.
    FMx6BackUpDirectory.clear();
    // The newest backup: its name ends in the day it was made.
    QStringList backUps = QDir(folder).entryList({word + QStringLiteral(" *")}, QDir::Dirs | QDir::NoDotAndDotDot,
                                                 QDir::Name | QDir::Reversed);
    const char* const cOld[] = {"COVBase", "COVSeries", "COVDNTable", "COVLiqSound", "COVGasSound", "ValveManufacturer"};
    QString backUp;
    for (const QString& b : backUps) {
        const QString candidate = MakeFilePath(folder + b);
        // A backup counts only if all six old tables are found in it. An incomplete newer one is
        // passed over in favour of an older complete one.
        if (std::all_of(std::begin(cOld), std::end(cOld), [&](const char* t) {
                return !FindTableFile(candidate, QString::fromLatin1(t)).isEmpty();
            })) {
            backUp = candidate;
            break;
        }
    }
    if (backUp.isEmpty()) return false;
    const QString question =
        Translate(QStringLiteral("Die Stellventildatenbank in %1 ist womoeglich nur zum Teil in das DEVAVU 7-Format "
                                 "umgewandelt worden."))
            .arg(QDir::toNativeSeparators(folder)) +
        QStringLiteral("\r\r") +
        Translate(QStringLiteral("Die Sicherungskopie %1 enthaelt die DEVAVU 6 Stellventildatenbank. Soll sie "
                                 "zurueckgeholt werden?"))
            .arg(QDir::toNativeSeparators(backUp));
    if (KelMessageDlg(question, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes) return false;
    // The files are read into memory before the first one is written. If one cannot be opened, the
    // function returns with the database folder unchanged.
    std::vector<std::pair<QString, QByteArray>> files;
    for (const char* t : cOld) {
        QFile f(FindTableFile(backUp, QString::fromLatin1(t)));
        if (!f.open(QIODevice::ReadOnly)) return false;
        // Named as the database folder names the table, which may differ from the file name found
        // in the backup.
        files.emplace_back(QFileInfo(TableFileName(folder, QString::fromLatin1(t))).fileName(), f.readAll());
    }
    QString error;
    if (!SaveFileSet(folder, files, error)) {
        KelMessageDlg(QDir::toNativeSeparators(folder) + QStringLiteral(": ") + error, mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    return true;
}

bool TDataModuleVDB::ReadTables(TScratchLoad& load, bool ForCalculation)
{
    // A conversion saved as a set but interrupted while renaming is completed first.
    FinishFileSet(load.Folder());
    // Remembered for OfferMx6BackUp, which needs the folder that was really read after
    // DoLoadDatabase has failed.
    FImportPath = load.Folder();
    FTablesRead = true;
    TClientDataSet* main = load.Read(*FBase);
    if (!main) return false;
    TDataModuleMx6CDS& old = DataModuleMx6CDS();
    // The number of stored fields in the main table tells the layout. Adding a stored field to the
    // current COVBase therefore needs a look at the older layouts: two with equal counts could not
    // be told apart here, and the first match would win.
    const int n = main->StoredFieldCount();
    if (n == FBase->StoredFieldCount())
        FLayout = TLayout::lyCurrent;
    else if (n == old.Mx701COVBase().StoredFieldCount())
        FLayout = TLayout::ly701;
    else if (n == old.Mx6COVBase().StoredFieldCount())
        FLayout = TLayout::ly6;
    else {
        load.Refuse(*FBase);
        return false;
    }

    if (FLayout == TLayout::ly6) {
        // The table was read as the current COVBase before its layout was known. It is now handed
        // over to the conversion module's table, so the load no longer carries it for FBase.
        load.Put(old.Mx6COVBase(), load.Take(*FBase));
        const std::pair<const char*, TClientDataSet*> earlier[] = {
            {"COVSeries", &old.Mx6COVSeries()},     {"COVDNTable", &old.Mx6COVDNTable()},
            {"COVLiqSound", &old.COVLiqSound()},    {"COVGasSound", &old.COVGasSound()},
            {"ValveManufacturer", &old.ValveManufacturer()}};
        // The old tables have names of their own in the module, so the file name is passed
        // separately: Mx6COVBase's companion Mx6COVSeries is read from COVSeries.
        for (const auto& [file, table] : earlier)
            if (!load.Read(*table, QString::fromLatin1(file), false)) return false;
    } else {
        if (!load.Read(*FSeries)) return false;
        // A 7.01 folder is not asked for sound level series; the load gets an empty table in their
        // place.
        if (FLayout == TLayout::ly701)
            load.Put(*FSoundLevels, EmptyLike(*FSoundLevels));
        else if (!load.Read(*FSoundLevels, true))
            return false;
        if (!load.Read(*FDNTable) || !load.Read(*FManufacturer)) return false;
    }

    for (std::size_t i = 0; i < TableCount(); ++i) {
        TClientDataSet& t = Table(i);
        const TTableSource source = SourceOf(t);
        // The key tables were dealt with above according to the layout, and reading them again
        // here would undo that.
        if (IsKeyTable(*this, &t) || source == TTableSource::tsBuiltIn) continue;
        // Measured points are left out of a load for calculation.
        if (source == TTableSource::tsPoints && ForCalculation) continue;
        if (!load.Read(t, source == TTableSource::tsFileOrEmpty)) return false;
    }
    return true;
}

// Works on the scratch tables of the load, not on the module's own. A database error gives false,
// and CheckTables then fails the load.
bool TDataModuleVDB::UpdateDBFrom701(TScratchLoad& load)
{
    try {
        TDataModuleMx6CDS& old = DataModuleMx6CDS();
        TClientDataSet* base = load.Scratch(*FBase);
        TClientDataSet* series = load.Scratch(*FSeries);
        if (!base || !series) return false;
        // The shared conversion module keeps the rows in their 7.01 form, since the scratch tables
        // are about to be replaced.
        old.Mx701COVBase().Assign(*base);
        old.Mx701COVSeries().Assign(*series);
        // Both copies are made before either is put into the load, so an error in the second does
        // not leave a converted base beside an old series.
        auto newBase = CopiedByPosition(*base, *FBase);
        auto newSeries = CopiedByPosition(*series, *FSeries);
        load.Put(*FBase, std::move(newBase));
        load.Put(*FSeries, std::move(newSeries));
        return true;
    } catch (const EMxException&) {
        return false;
    }
}

// Brings the tables read into a state the module can take over. A 7.01 load is converted here; a
// version 6 load is merely prepared, because its conversion runs later, in FinishLoad.
bool TDataModuleVDB::CheckTables(TScratchLoad& load, bool ForCalculation)
{
    if (FLayout == TLayout::ly701 && !UpdateDBFrom701(load)) return false;
    if (FLayout == TLayout::ly6) {
        // Either no function was handed in or an empty one. Without a conversion a version 6
        // folder cannot be used, and the user is told so.
        if (!FConvert || !*FConvert) {
            ShowOlderVersion(load.Folder());
            return false;
        }
        // The conversion writes into the module's tables: what to put back if it refuses.
        FBeforeConversion.clear();
        // Covers the whole module and not just the converted tables, because the conversion
        // receives the module itself and may write to any of them.
        for (std::size_t i = 0; i < TableCount(); ++i)
            FBeforeConversion.emplace_back(&Table(i), TakeTableSnapshot(Table(i)));
        return true;
    }
    TClientDataSet* manufacturers = load.Scratch(*FManufacturer);
    if (!manufacturers) return false;
    // The marker must be tested before the next line removes it. A load that is not for
    // calculation does without the test.
    if (ForCalculation && !CheckMarker(*manufacturers, load.Folder())) return false;
    // The marker is a row in the manufacturer table but no manufacturer, so it must not stay among
    // the loaded ones.
    RemoveMarker(*manufacturers);
    return true;
}

// Reports the manufacturer table as impossible to open when it lacks the marker row. On success
// the table is left on that row.
bool TDataModuleVDB::CheckMarker(TClientDataSet& manufacturers, const QString& folder)
{
    if (HasMarker(manufacturers)) return true;
    KelMessageDlg(NotOpenedText(folder + QStringLiteral("COVManufacturer.CDS")), mtError, MsgButtons({mbOK}), 0);
    return false;
}

void TDataModuleVDB::ShowOlderVersion(const QString& folder)
{
    // Tells DoLoadValveDatabase that the user already has the reason, so it does not go on to
    // offer a backup.
    FRefusedAsOlder = true;
    // The table refused is the main table, whose layout gave the version away.
    KelMessageDlg(Translate(QStringLiteral("Die gewaehlte Datenbank stammt von einer aelteren DEVAVU-Version.")) +
                      QStringLiteral(":\r") + NotOpenedText(folder + QStringLiteral("COVBase.CDS")),
                  mtError, MsgButtons({mbOK}), 0);
}

bool TDataModuleVDB::FinishLoad(const QString& Path, bool ForCalculation)
{
    if (FLayout != TLayout::ly6) return true;
    return ConvertVersion6(Path, ForCalculation);
}

// Runs the caller's conversion on the module's tables, then offers to save the result. Until the
// marker check has passed, each failure puts the snapshots back; after that the load succeeds,
// whether or not the result is saved.
bool TDataModuleVDB::ConvertVersion6(const QString& Path, bool ForCalculation)
{
    auto restore = [this] {
        for (auto& [table, snapshot] : FBeforeConversion) RestoreTableSnapshot(*table, snapshot);
        FBeforeConversion.clear();
        // The pressure classes were built from the tables just replaced, so they are rebuilt after
        // the restore.
        TablesSwapped();
    };
    QString backUp = GetMx6BackUpDirectory(Path);
    bool converted = false;
    try {
        converted = (*FConvert)(backUp, *this);
    } catch (...) {
        // The tables are put back before the exception travels on, so the caller does not find
        // them half converted.
        restore();
        throw;
    }
    if (!converted) {
        restore();
        ShowOlderVersion(Path);
        return false;
    }
    // The conversion's writes become the base state; otherwise they would look like edits of the
    // user.
    MergeChangeLog();
    if (ForCalculation && !CheckMarker(*FManufacturer, Path)) {
        restore();
        return false;
    }
    const QString question =
        Translate(QStringLiteral("Soll die Datenbank im DEVAVU 7-Format gespeichert werden?")) +
        QStringLiteral("\r\r") +
        Translate(QStringLiteral("In diesem Fall wird eine Sicherungskopie der DEVAVU 6 Stellventildatenbank in "
                                 "dem Verzeichnis %s angelegt."))
            .replace(QStringLiteral("%s"), FMx6BackUpDirectory);
    // The save depends on the backup: if the user declines or the backup fails, the folder keeps
    // its old files and the converted tables are used from memory.
    if (KelMessageDlg(question, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes && CreateMx6BackUp(Path))
        SaveConverted(Path);
    // Removed after saving, not before, so that the saved manufacturer table still carries the
    // marker a later load for calculation asks for.
    RemoveMarker(*FManufacturer);
    // From here on there is no way back to the earlier tables, and the snapshots are released.
    FBeforeConversion.clear();
    return true;
}

bool TDataModuleVDB::SaveConverted(const QString& Path)
{
    const QString folder = MakeFilePath(Path);
    try {
        // As one set: a folder half in the old layout and half in the new one would load as neither.
        FSoundLevels->EmptyDataSet();
        std::vector<std::pair<QString, QByteArray>> files;
        for (TClientDataSet* t : {FBase, FSeries, FDNTable, FManufacturer, FSoundLevels})
            files.emplace_back(QFileInfo(TableFileName(folder, t->Name())).fileName(), t->DataPacket());
        QString error;
        // The error is thrown to reach the handler below, so a failed write and a table error are
        // reported in the same way.
        if (!SaveFileSet(folder, files, error))
            throw EDatabaseError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), error));
        return true;
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
}

// Builds the folder name and also remembers it in FMx6BackUpDirectory, which the question to the
// user and CreateMx6BackUp use. Today can be given to get the name for another day.
QString TDataModuleVDB::GetMx6BackUpDirectory(const QString& Path, std::optional<QDate> Today)
{
    // The translated word names one folder: no separator or parent step of a translation leads elsewhere.
    QString word = Translate(QStringLiteral("Mx6-Backup"));
    word.remove(u'/').remove(u'\\').replace(QStringLiteral(".."), QString());
    const QDate day = Today ? *Today : QDate::currentDate();
    // Year, month and day in this order, with leading zeros, make the order of the names the order
    // of the days. OfferMx6BackUp depends on this when it sorts for the newest backup, and it also
    // expects the day to contain no space.
    FMx6BackUpDirectory = MakeFilePath(Path) + word + u' ' + day.toString(QStringLiteral("yyyy-MM-dd"));
    return FMx6BackUpDirectory;
}

bool TDataModuleVDB::CreateMx6BackUp(const QString& Path)
{
    try {
        // Uses the remembered name if there is one, so the backup goes where the question said,
        // even if the day has changed meanwhile.
        if (FMx6BackUpDirectory.isEmpty()) GetMx6BackUpDirectory(Path);
        const QString dir = MakeFilePath(FMx6BackUpDirectory);
        if (!QDir().mkpath(dir)) throw EDatabaseError(dir);
        for (std::size_t i = 0; i < TableCount(); ++i) {
            TClientDataSet& t = Table(i);
            // The key tables already hold converted rows. Their old contents come from the
            // conversion module below, while the remaining tables are saved as they stand.
            if (IsKeyTable(*this, &t)) continue;
            t.SaveToFile(dir + t.Name() + QStringLiteral(".CDS"));
        }
        TDataModuleMx6CDS& old = DataModuleMx6CDS();
        const std::pair<TClientDataSet*, const char*> earlier[] = {
            {&old.Mx6COVBase(), "COVBase"},         {&old.Mx6COVSeries(), "COVSeries"},
            {&old.Mx6COVDNTable(), "COVDNTable"},   {&old.COVLiqSound(), "COVLiqSound"},
            {&old.COVGasSound(), "COVGasSound"},    {&old.ValveManufacturer(), "ValveManufacturer"}};
        // Saved under the file names of the old layout and not the module's table names, so the
        // folder can be found and read as a version 6 database.
        for (const auto& [table, name] : earlier)
            table->SaveToFile(dir + QString::fromLatin1(name) + QStringLiteral(".CDS"));
        return true;
    } catch (const EMxException&) {
        KelMessageDlg(Translate(QStringLiteral("Beim Erstellen der Sicherungskopie der DEVAVU 6 "
                                               "Stellventildatenbank ist ein Fehler aufgetreten.")),
                      mtError, MsgButtons({mbOK}), 0);
        return false;
    }
}

void TDataModuleVDB::TablesSwapped()
{
    // The pressure class field takes its entries from the table's contents, so a swap of the
    // tables has to be followed by a rebuild.
    CreatePNArray();
}

void TDataModuleVDB::SetLanguageNo(int LanguageId, int DefaultLanguageId)
{
    TDataBaseModule::SetLanguageNo(LanguageId, DefaultLanguageId);
}

// ---- Names ------------------------------------------------------------------------------------------------

QString TDataModuleVDB::BuildValveName(TClientDataSet& Valve, TClientDataSet& Series)
{
    // The name is put together from three tables: the valve's own row, its series for the standard
    // and the choice of Kv or Cv, and the size table. Series may be left on another row
    // afterwards.
    const int seriesId = IntOf(Valve, "SeriesID");
    bool haveSeries = Series.Active() && !Series.IsEmpty();
    // A valve whose series is gone is named without one, not by the series that happens to be current.
    if (haveSeries && seriesId > 0 && seriesId != IntOf(Series, "SeriesID"))
        haveSeries = Series.Locate(QStringLiteral("SeriesId"), TFieldValue(seriesId));
    const int kvOrCv = haveSeries ? IntOf(Series, "KvOrCv") : 0;
    const int standardId = haveSeries ? IntOf(Series, "StandardId") : 0;
    // KvOrCv is 1 for Kv, 2 for Cv and 3 for both. The value that does not apply is passed as NA,
    // and without a series both are.
    const Extended kvs = (kvOrCv == 1 || kvOrCv == 3) ? ValueOf(Valve, "KVS") : NA;
    const Extended cvs = (kvOrCv == 2 || kvOrCv == 3) ? ValueOf(Valve, "Cvs") : NA;
    const Extended seat = ValueOf(Valve, "SEAT");

    QString dnText, ansiText;
    const std::vector<TFieldValue> key{TFieldValue(IntOf(Valve, "NominalDiameterId"))};
    const TFieldValue dn = FDNTable->Lookup(QStringLiteral("NominalDiameterID"), key, QStringLiteral("DNName"));
    // The id reads as a plain number, so an empty field is told apart by IsNull. Without a size,
    // both size texts stay empty.
    if (!Valve.FieldByName(QStringLiteral("NominalDiameterId"))->IsNull() && !dn.IsNull()) {
        const TFieldValue ansi =
            FDNTable->Lookup(QStringLiteral("NominalDiameterID"), key, QStringLiteral("ANSIDNName"));
        if (auto t = std::get_if<QString>(&dn.V)) dnText = *t;
        if (auto t = std::get_if<QString>(&ansi.V)) ansiText = *t;
    }
    // The stored id counts from 1 and the name builder from 0: id 3 becomes 2, and an id of 0 or
    // less becomes 0.
    const int charTypeId = IntOf(Valve, "CharTypeID");
    const int charType = charTypeId > 0 ? charTypeId - 1 : 0;
    return DoBuildValveName(dnText, ansiText, TextOf(Valve, "SND_DN"), kvs, cvs, seat, charType, standardId,
                            kvOrCv, FUseDIN, FUseKv);
}

// Runs whenever calculated fields are worked out and may move FSeries. Code that walks through the
// series while captions are being computed cannot count on its position.
void TDataModuleVDB::COVBaseCalcFields(TClientDataSet& ds)
{
    ds.FieldByName(QStringLiteral("Caption"))->SetAsString(BuildValveName(ds, *FSeries));
}

void TDataModuleVDB::SetUseDIN(bool On)
{
    if (On == FUseDIN) return;
    FUseDIN = On;
    // The caption depends on this switch but is a calculated field, so the rows have to be worked
    // out again. An unchanged value returns earlier and saves that pass.
    FBase->RefreshCalculated();
}

void TDataModuleVDB::SetUseKv(bool On)
{
    if (On == FUseKv) return;
    FUseKv = On;
    FBase->RefreshCalculated();
}

void TDataModuleVDB::SetUseMasterSources(bool On)
{
    if (On == FUseMasterSources) return;
    FUseMasterSources = On;
    for (TClientDataSet* t : {FSeries, FCurve, FBase, FDNTable, FPNTable}) {
        // Switching on first drops a text filter that may still be set, so it does not take effect
        // with the switch below. Switching off does not bring the old text back.
        if (On) {
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
        t->SetFiltered(On);
    }
}

// ---- Ids and deletion -------------------------------------------------------------------------------------

int TDataModuleVDB::GetMaxValveID()
{
    return MoveToLastRecord(*FBase, QStringLiteral("ValveID"));
}

int TDataModuleVDB::GetMaxSLCID()
{
    return MoveToLastRecord(*FSoundLevels, QStringLiteral("SLCID"));
}

int TDataModuleVDB::GetMaxCurveID()
{
    return MoveToLastRecord(*FCurve, QStringLiteral("CurveId"));
}

// Returns the next free id and not the highest one in use: a curve with points 1 to 7 gives 8, and
// a curve without points gives 1.
int TDataModuleVDB::GetMaxMeasurePointID(int CurveId)
{
    TClientDataSet& p = *FPoints;
    if (!p.Active() || !p.Locate(QStringLiteral("CurveID"), TFieldValue(CurveId))) return 1;
    int last = 0;
    // Reads on from the first point until the curve id changes. This needs the points of a curve
    // to lie together in the table's order, with the highest id last.
    for (; !p.Eof() && IntOf(p, "CurveId") == CurveId; p.Next()) last = IntOf(p, "MeasurePointId");
    return last + 1;
}

// Returns the id if at most one valve refers to the curve through the given field, and 0 if
// several do. DeleteCurveAndPoints ignores ids below 1, so the two calls can be nested.
int TDataModuleVDB::CheckIfCurveCanBeDeleted(const QString& FieldName, int CurveId)
{
    if (CurveId <= 0) return CurveId;
    TFilterScope scope(*FBase);
    FBase->SetFiltered(false);
    FBase->SetFilter(FilterCondition(FieldName, TFilterOp::Equal, TFieldValue(CurveId)));
    FBase->SetFiltered(true);
    // The valve about to be deleted is still in the table and counts as one, hence the comparison
    // with 1.
    return FBase->RecordCount() > 1 ? 0 : CurveId;
}

bool TDataModuleVDB::DeleteCurveAndPoints(int CurveId)
{
    if (CurveId < 1) return false;
    TClientDataSet& c = *FCurve;
    const bool filtered = c.Filtered();
    // The search may switch the curve filter off; this puts the switch back on each return.
    struct TRestore
    {
        TClientDataSet& c;
        bool filtered;
        ~TRestore()
        {
            try {
                c.SetFiltered(filtered);
            } catch (const EMxException&) {
            }
        }
    } restore{c, filtered};
    const QString key = QStringLiteral("CurveId");
    // The current row is checked first, then the visible rows, and finally the table without its
    // filter, so a curve hidden by the filter can be deleted too.
    bool found = !c.IsEmpty() && IntOf(c, "CurveId") == CurveId;
    if (!found) found = c.Locate(key, TFieldValue(CurveId));
    if (!found && c.Filtered()) {
        c.SetFiltered(false);
        found = c.Locate(key, TFieldValue(CurveId));
    }
    if (!found) return false;
    TClientDataSet& p = *FPoints;
    if (p.Active() && p.Locate(key, TFieldValue(CurveId)))
        while (!p.IsEmpty() && !p.Eof() && IntOf(p, "CurveId") == CurveId) p.Delete();
    c.Delete();
    return true;
}

// Deletes a valve together with the curves no other valve uses in the same field. Returns false if
// the valve does not exist.
bool TDataModuleVDB::DeleteValveAndCurves(int ValveId)
{
    TFilterScope scope(*FBase);
    FBase->SetFiltered(false);
    const QString key = QStringLiteral("ValveId");
    if (!FBase->Locate(key, TFieldValue(ValveId))) return false;
    static const char* const curveFields[] = {"ZYCurve",        "FDCurve",       "FL2Curve", "XTCurve",
                                              "KCCurve",        "Characteristic", "LiqSoundCurve",
                                              "GasSoundCurve",  "f1Curve",       "f2Curve",  "g1Curve",
                                              "g2Curve"};
    // The ids are collected first, because the check for shared use filters FBase and may move it
    // off the valve while the curves are being deleted.
    std::vector<std::pair<QString, int>> curves;
    for (const char* f : curveFields) curves.emplace_back(QString::fromLatin1(f), IntOf(*FBase, f));
    for (const auto& [field, id] : curves) DeleteCurveAndPoints(CheckIfCurveCanBeDeleted(field, id));
    FBase->SetFiltered(false);
    // Searched again for the same reason: without this, Delete could hit whichever valve the
    // checks left current.
    if (!FBase->Locate(key, TFieldValue(ValveId))) return false;
    FBase->Delete();
    return true;
}

// ---- Valve types ------------------------------------------------------------------------------------------

QString TDataModuleVDB::GetValvetypeName(int ValveTypeId)
{
    // Also places FValveType on the type, which the last fallback below needs to read the type's
    // own name.
    if (!FValveType->Locate(QStringLiteral("ValveTypeID"), TFieldValue(ValveTypeId))) return QString();
    if (FVTypeName->Locate(QStringLiteral("LanguageId;ValveTypeId"),
                           {TFieldValue(LanguageNo()), TFieldValue(ValveTypeId)}))
        return TextOf(*FVTypeName, "VTypeName");
    // A known type always has a name: without one in the database's language (none chosen yet, or a language
    // the names lack) the first of its names, else the type's own.
    {
        TFilterScope scope(*FVTypeName);
        FVTypeName->SetFiltered(false);
        if (FVTypeName->Locate(QStringLiteral("ValveTypeId"), TFieldValue(ValveTypeId))) {
            const QString name = TextOf(*FVTypeName, "VTypeName");
            if (!name.isEmpty()) return name;
        }
    }
    return TextOf(*FValveType, "ValveTypeName");
}

// Turns a type name of one language into that of the current language, by way of the type id. A
// name that is not found, or has no translation, comes back unchanged.
QString TDataModuleVDB::TranslatedValveType(const QString& Name)
{
    QString result = Name;
    TFilterScope scope(*FVTypeName);
    const QString nameField = QStringLiteral("VTypeName");
    bool found = FVTypeName->Locate(nameField, TFieldValue(Name), loCaseInsensitive);
    // The search first respects the current filter, so a match among the visible names is
    // preferred to one of another language.
    if (!found) {
        FVTypeName->SetFiltered(false);
        found = FVTypeName->Locate(nameField, TFieldValue(Name), loCaseInsensitive);
    }
    if (!found) return result;
    // The id is read before the filter changes, because the current row may be another one
    // afterwards.
    const int type = IntOf(*FVTypeName, "ValveTypeId");
    FVTypeName->SetFiltered(false);
    if (FVTypeName->Locate(QStringLiteral("LanguageId;ValveTypeId"), {TFieldValue(LanguageNo()), TFieldValue(type)}))
        result = TextOf(*FVTypeName, "VTypeName");
    return result;
}

QString TDataModuleVDB::GetValvetypeDetailName(int Code)
{
    if (Code < 0) return QString();
    // The code is the type times ten plus the detail: 83 is type 8, a globe valve, with detail 3,
    // and gives "Cage trim". Code 34 gives an empty text, because that butterfly entry is empty.
    const std::vector<const char*>& names = DetailNames(GlobeFamily(Code / 10));
    const std::size_t detail = static_cast<std::size_t>(Code % 10);
    if (detail >= names.size() || !*names[detail]) return QString();
    return Translate(QString::fromLatin1(names[detail]));
}

void TDataModuleVDB::SetVTDetailsList(int ValveTypeId)
{
    FVTDetailsList.clear();
    int code = GlobeFamily(ValveTypeId) * 10;
    // The first entry goes in without a test, so a type without details still yields a list of
    // one. The loop below ends at the first empty name: type 3 gives the codes 30 to 33. No list
    // reaches ten entries, so a code cannot run into the next type.
    FVTDetailsList.append(GetValvetypeDetailName(code));
    while (!GetValvetypeDetailName(code + 1).isEmpty()) FVTDetailsList.append(GetValvetypeDetailName(++code));
}

// ---- Sizes ------------------------------------------------------------------------------------------------

int TDataModuleVDB::StandardOf(int Standard) const
{
    // A caller's standard counts from 0 and the table's ids from 1, so 0 means DIN and 1 means
    // ANSI. A negative value asks for the standard of the current pipe class.
    if (Standard >= 0) return Standard + 1;
    TDataModuleMaterial* material = DataModuleMaterial();
    // Without material data or pipe classes the answer is 0, which the size look-ups treat like
    // DIN.
    if (!material) return 0;
    TClientDataSet* classes = material->FindTable(QStringLiteral("MATPipeClasses"));
    if (!classes || !classes->Active() || classes->IsEmpty()) return 0;
    return classes->FieldByName(QStringLiteral("StandardId"))->AsInteger();
}

// Places the size table on the smallest size that is not below D. It changes the table's order and
// leaves it so; callers hold a TOrderScope to get their own back.
bool TDataModuleVDB::LocateSize(int Standard, Extended D)
{
    const QString field = Standard == 2 ? QStringLiteral("ANSIDNValue") : QStringLiteral("DNValue");
    if (!FDNTable->Active() || !IsAvail(D)) return false;
    // The ascending order is what makes the first record at or above D the smallest such size.
    FDNTable->SetIndexFieldNames(field);
    return FDNTable->LocateViaFilter(
        FilterCondition(field, TFilterOp::GreaterEqual, TFieldValue(static_cast<double>(D))));
}

// Gives the sizes of one standard in ascending order, cached so that repeated suggestions need not
// move or reorder the table. Null means the caller has to search the table itself.
const TDataModuleVDB::TSortedSizes* TDataModuleVDB::SortedSizes(int Standard)
{
    // A filter or its options change which records the look-up sees: those go the table's own way.
    if (!FDNTable->Active() || FDNTable->Filtered() || (FDNTable->FilterOptions() & foNullAsZero)) return nullptr;
    TSortedSizes& s = FSortedSizes[Standard == 2 ? 1 : 0];
    // The cache holds for one data version. An unusable column is remembered as well, so it is not
    // read again until the data change.
    if (s.Version == FDNTable->DataVersion() && s.Version.Data) return s.Usable ? &s : nullptr;
    s.Version = FDNTable->DataVersion();
    s.Sizes.clear();
    s.Usable = true;
    const TField* field = FDNTable->FieldByName(Standard == 2 ? QStringLiteral("ANSIDNValue") : QStringLiteral("DNValue"));
    const bool any = !FDNTable->IsEmpty();
    // The walk below moves the shared table, so its position is noted and put back. An empty table
    // has none to note.
    const TBookmark here = any ? FDNTable->GetBookmark() : TBookmark{};
    for (FDNTable->First(); !FDNTable->Eof(); FDNTable->Next()) {
        const TFieldValue& v = field->Value();
        // An empty cell cannot satisfy a comparison with a diameter here, since tables that treat
        // null as zero were turned away above.
        if (v.IsNull()) continue;
        const Extended x = v.IsNumber() ? v.ToExtended() : NA;
        // A text or a NaN cell compares in ways of its own.
        if (!v.IsNumber() || std::isnan(x)) {
            s.Usable = false;
            break;
        }
        // The first number is the raw one used for comparing, the second the one handed to the
        // caller, converted as ValueOf would do it.
        s.Sizes.emplace_back(x, GetDBExtValue(field));
    }
    if (any && FDNTable->BookmarkValid(here)) FDNTable->GotoBookmark(here);
    if (!s.Usable) s.Sizes.clear();
    // A stable sort leaves equal sizes in the order in which the table lists them.
    std::stable_sort(s.Sizes.begin(), s.Sizes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return s.Usable ? &s : nullptr;
}

// Gives the next size up from a table: with sizes 80 and 100, a diameter of 93 gives 100. Above
// the largest size the diameter itself is rounded to a whole number.
Extended TDataModuleVDB::SuggestDN(Extended Diameter, int Standard)
{
    if (!IsAvail(Diameter)) return NA;
    const int standard = StandardOf(Standard);
    if (const TSortedSizes* sorted = SortedSizes(standard)) {
        // The smallest size at least the diameter, compared as the table's filter compares it.
        const Extended d = static_cast<double>(Diameter);
        const auto it = std::lower_bound(sorted->Sizes.begin(), sorted->Sizes.end(), d,
                                         [](const auto& a, Extended b) { return a.first < b; });
        if (it != sorted->Sizes.end()) return it->second;
        return RoundHalfEven(Diameter);
    }
    TOrderScope order(*FDNTable);
    if (LocateSize(standard, Diameter))
        return ValueOf(*FDNTable, standard == 2 ? "ANSIDNValue" : "DNValue");
    return RoundHalfEven(Diameter);
}

// The same search as SuggestDN, but it returns the name of the size. Beyond the table it makes one
// up: 30.467 becomes 30.5 with an inch sign for ANSI, and 612.5 becomes "DN 612" for the other
// standards.
QString TDataModuleVDB::SuggestDNText(Extended Diameter, int Standard)
{
    if (!IsAvail(Diameter)) return QString();
    const int standard = StandardOf(Standard);
    TOrderScope order(*FDNTable);
    if (LocateSize(standard, Diameter)) return TextOf(*FDNTable, standard == 2 ? "ANSIDNName" : "DNName");
    if (standard == 2) return FloatText(RoundSignificant(Diameter, 3)) + u'"';
    return QStringLiteral("DN ") + FloatText(RoundHalfEven(Diameter));
}

Extended TDataModuleVDB::DNforU(Extended Density, Extended MassFlow, Extended Velocity, int Standard)
{
    // Turns an error in the calculation or the look-up into NA, so callers have one value to test
    // for.
    try {
        const Extended d = DiameterForVelocity(Velocity, MassFlow, Density);
        return IsAvail(d) ? SuggestDN(d, Standard) : NA;
    } catch (const EMxException&) {
        return NA;
    }
}

// Finds a size by either of its names and returns the name in the wanted standard, with DNValue as
// its number. An unknown name comes back as it is, and DNValue is then NA.
QString TDataModuleVDB::GetANSIorDNEquivalent(const QString& Name, int Standard, Extended& DNValue)
{
    DNValue = NA;
    if (Name.isEmpty()) return QString();
    TClientDataSet& t = *FDNTable;
    if (!t.Active()) return Name;
    auto matches = [&] {
        return !t.IsEmpty() && (TextOf(t, "DNName").compare(Name, Qt::CaseInsensitive) == 0 ||
                                TextOf(t, "ANSIDNName").compare(Name, Qt::CaseInsensitive) == 0);
    };
    auto search = [&] {
        return t.Locate(QStringLiteral("DNName"), TFieldValue(Name), loCaseInsensitive) ||
               t.Locate(QStringLiteral("ANSIDNName"), TFieldValue(Name), loCaseInsensitive);
    };
    // The current row is tested first; a match there leaves the table where it is.
    bool found = matches() || search();
    if (!found && t.Filtered()) {
        // The result has to be read inside this block: when the scope ends, the filter returns and
        // may hide the row that was found.
        TFilterScope scope(t);
        t.SetFiltered(false);
        found = search();
        if (found) {
            const Extended v = ValueOf(t, "DNValue");
            // A size of 0 stands for no size and is reported as NA.
            DNValue = (v == 0) ? NA : v;
            return TextOf(t, Standard == 2 ? "ANSIDNName" : "DNName");
        }
    }
    if (!found) return Name;
    const Extended v = ValueOf(t, "DNValue");
    DNValue = (v == 0) ? NA : v;
    return TextOf(t, Standard == 2 ? "ANSIDNName" : "DNName");
}

// Returns the pressure class of the wanted standard that comes closest from its lower limit
// upwards. The name is returned unchanged if it already belongs to that standard or if no class
// fits.
QString TDataModuleVDB::GetClassOrDNEquivalent(const QString& Name, Extended Value, int Standard)
{
    QString result = Name;
    if (Name.isEmpty()) return result;
    TClientDataSet& t = *FPNTable;
    if (!t.Active()) return result;
    TFilterScope filter(t);
    TOrderScope order(t);
    t.SetFiltered(false);
    if (t.Locate(QStringLiteral("StandardId;PNName"), {TFieldValue(Standard), TFieldValue(Name)}, loCaseInsensitive))
        return result;
    t.SetIndexFieldNames(QStringLiteral("PNValue"));
    // The limit lies a little below the value, so a class slightly smaller still counts: for 40 it
    // is 0.9 times 39, which is 35.1, and the search begins with the first class above that.
    const double floor = static_cast<double>(0.9L * (Value - 1));
    if (!IsAvail(Value) ||
        !t.LocateViaFilter(FilterCondition(QStringLiteral("PNValue"), TFilterOp::Greater, TFieldValue(floor))))
        return result;
    // The order is by value across the standards, so classes of other standards are skipped until
    // one of the wanted standard appears.
    for (; !t.Eof(); t.Next())
        if (IntOf(t, "StandardId") == Standard) return TextOf(t, "PNName");
    return result;
}

// ---- Curve checks -----------------------------------------------------------------------------------------

double TDataModuleVDB::GetValueFromCOVCurve(TClientDataSet& Curves, int CurveId, Extended X, bool Clamp01)
{
    // Infinity stands for a curve that cannot be evaluated. It is greater than any finite value,
    // so CheckFL2Xfz does not take it for an available one.
    constexpr double cFault = std::numeric_limits<double>::infinity();
    if (CurveId < 1 || !Curves.Active()) return cFault;
    const bool filtered = Curves.Filtered();
    double result = cFault;
    try {
        bool found = !Curves.IsEmpty() && IntOf(Curves, "CurveId") == CurveId;
        if (!found) found = Curves.Locate(QStringLiteral("CurveID"), TFieldValue(CurveId));
        if (!found && filtered) {
            // The filter may hide the curve, so a second search goes without it. The switch is put
            // back at the end, after the row has been evaluated.
            Curves.SetFiltered(false);
            found = Curves.Locate(QStringLiteral("CurveID"), TFieldValue(CurveId));
        }
        if (found) result = ::GetValueFromCOVCurve(CurveOfRow(Curves), X, Clamp01);
    } catch (const EMxException&) {
        result = cFault;
    }
    if (Curves.Filtered() != filtered) Curves.SetFiltered(filtered);
    return result;
}

// Samples the curves at 21 points from 0 to 1 in steps of 0.05. At each point zy may exceed
// neither fl2 nor kc, and kc may not exceed fl2.
bool TDataModuleVDB::CheckFL2Xfz(int ZyCurve, int FL2Curve, int KcCurve)
{
    // With fewer than two curves there is nothing to compare, and the check passes.
    if ((ZyCurve > 0) + (FL2Curve > 0) + (KcCurve > 0) < 2) return true;
    TFilterScope scope(*FCurve);
    // Switched off once for the whole loop, so the 63 evaluations need not toggle the filter
    // themselves.
    FCurve->SetFiltered(false);
    for (int i = 0; i <= 20; ++i) {
        const Extended x = Extended(i) / 20;
        const Extended zy = GetValueFromCOVCurve(*FCurve, ZyCurve, x, true);
        const Extended fl2 = GetValueFromCOVCurve(*FCurve, FL2Curve, x, true);
        const Extended kc = GetValueFromCOVCurve(*FCurve, KcCurve, x, true);
        const bool zyAvail = zy < NA;
        // A missing curve on the right-hand side is infinite and cannot be exceeded. On the
        // left-hand side the comparison with NA rules it out.
        if ((zyAvail && zy > fl2) || (zyAvail && zy > kc) || (kc < NA && kc > fl2)) return false;
    }
    return true;
}

// Checks the curves of one valve, or of the current row if ValveId is not positive. A valve that
// is not found passes, as does an empty table.
bool TDataModuleVDB::CheckFL2Xfz(int ValveId)
{
    TClientDataSet& b = *FBase;
    // The position goes back after the filter: declared first, restored last.
    struct TBack
    {
        TClientDataSet& b;
        TBookmark position;
        ~TBack()
        {
            try {
                if (position && b.BookmarkValid(position)) b.GotoBookmark(position);
            } catch (const EMxException&) {
            }
        }
    } back{b, b.Active() && !b.IsEmpty() ? b.GetBookmark() : 0};
    TFilterScope scope(b);
    if (ValveId > 0) {
        bool found = b.Locate(QStringLiteral("ValveID"), TFieldValue(ValveId));
        if (!found && b.Filtered()) {
            b.SetFiltered(false);
            found = b.Locate(QStringLiteral("ValveID"), TFieldValue(ValveId));
        }
        if (!found) return true;
    }
    if (b.IsEmpty()) return true;
    return CheckFL2Xfz(IntOf(b, "ZyCurve"), IntOf(b, "FL2Curve"), IntOf(b, "KcCurve"));
}

// ---- Pressure classes, clearing ---------------------------------------------------------------------------

void TDataModuleVDB::CreatePNArray()
{
    FPressureClassField->SetPNTable(*FPNTable);
}

void TDataModuleVDB::ClearValveDatabase()
{
    TBusyCursorGuard busy;
    for (std::size_t i = 0; i < TableCount(); ++i) {
        TClientDataSet& t = Table(i);
        // The standards are filled once by the constructor and would not come back with the next
        // load, so they are kept.
        if (&t != FStandard && t.Active()) t.EmptyDataSet();
    }
    // The pressure classes must follow the table, which has just been emptied.
    CreatePNArray();
}

void TDataModuleVDB::MergeChangeLog()
{
    TBusyCursorGuard busy;
    for (std::size_t i = 0; i < TableCount(); ++i)
        if (Table(i).Active()) Table(i).MergeChangeLog();
}

// Null until a module has been set. The pointer is borrowed and is valid until SetDataModuleVDB
// replaces the module.
TDataModuleVDB* DataModuleVDB()
{
    return TheModule().get();
}

// Takes ownership and destroys the previous module, so pointers to it or to its tables must not be
// used afterwards. Passing null removes the module.
void SetDataModuleVDB(std::unique_ptr<TDataModuleVDB> module)
{
    TheModule() = std::move(module);
}
