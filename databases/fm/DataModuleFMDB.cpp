/*
 * Builds the tables of the flow-probe database, loads them and converts manufacturer and series
 * tables of earlier layouts on the way in. The constructor sets up layouts, built-in rows, indexes
 * and the chain manufacturer, series, points, in which the current row of one table selects the
 * rows of the next. A load ends in ReadTables, which works on a TScratchLoad and recognises an
 * earlier layout by its number of stored fields. One module instance is held for the whole program
 * and reached through DataModuleFMDB.
 */
#include "databases/fm/DataModuleFMDB.h"

#include "databases/loading/DBScratchLoad.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/TableSwap.h"
#include "foundation/tables/TableTypes.h"

namespace {

using namespace LayoutFields;

TTableLayout Layout(const char* name, std::vector<TFieldDef> fields)
{
    return TTableLayout{QString::fromLatin1(name), std::move(fields), {}};
}

// Order and number of these 28 fields both matter. ReadLayout compares the count to decide whether
// a table has this layout, and ConvertedSeries copies by position, so a field inserted in the
// middle would shift the values of converted rows. New fields belong at the end.
TTableLayout SeriesLayout()
{
    return Layout("FMSeries",
                 {I32("SeriesId"),      I32("CurveId"),       I32("StandardId"), I32("ManufacturerId"),
                  Str("SeriesName", 30), Str("Info", 255),    Str("InfoE", 255), F64("Pmin"),
                  F64("Pmax"),          F64("Dimin"),         F64("Dimax"),      F64("Bs"),
                  F64("DNOppSupp"),     Bool("OppSupport"),   Bool("Gas"),       Bool("Vapour"),
                  Bool("Liquid"),       F64("EZeta"),         I16("UsedCalculation"), F64("ProbeWidth"),
                  F64("MinReynold"),    Str("Flag", 1),       LayoutField(QStringLiteral("Modified"), ftDate),
                  F64("A0dpMax"),       F64("A1dpMax"),       F64("A2dpMax"),    F64("A3dpMax"),
                  Bool("DpMaxMatDependent")});
}

// The folder is given as a function, so the option is read when the path is asked for and not when
// the module is constructed.
TDataBaseKind FMKind()
{
    return TDataBaseKind{QStringLiteral("Stausonden-Datenbank oeffnen"),
                         QStringLiteral("Die Stausonden-Datenbank ist unvollstaendig"), QStringLiteral("FM.Loc"),
                         QStringLiteral("FMSeries"), [] { return MainOptions().FlowMeterDBPath(); }};
}

std::unique_ptr<TDataModuleFMDB>& TheModule()
{
    static std::unique_ptr<TDataModuleFMDB> module;
    return module;
}

// An empty table with the name and stored fields of the target. Change logging is off on return,
// so the rows a conversion appends are not recorded as edits; the caller switches it on again once
// it has filled the table.
std::unique_ptr<TClientDataSet> EmptyLike(TClientDataSet& target)
{
    auto t = std::make_unique<TClientDataSet>(target.Name());
    t->FieldDefs().Items() = StoredFieldDefs(target);
    t->CreateDataSet();
    t->SetLogChanges(false);
    return t;
}

// Earlier manufacturers: id and name, the one information text as both descriptions, no links.
std::unique_ptr<TClientDataSet> ConvertedManufacturers(TClientDataSet& old, TClientDataSet& target)
{
    auto t = EmptyLike(target);
    for (old.First(); !old.Eof(); old.Next()) {
        t->Append();
        t->FieldByName(QStringLiteral("ManufacturerID"))->SetValue(old.FieldByName(QStringLiteral("ManufacturerID"))->Value());
        t->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetValue(old.FieldByName(QStringLiteral("ManufacturerName"))->Value());
        const TField* info = old.FieldByName(QStringLiteral("Info"));
        // An earlier row without a text leaves both descriptions unset, not filled with an empty
        // string.
        if (!info->IsNull()) {
            t->FieldByName(QStringLiteral("EnglishDescription"))->SetAsString(info->AsString());
            t->FieldByName(QStringLiteral("GermanDescription"))->SetAsString(info->AsString());
        }
        t->Post();
    }
    t->SetLogChanges(true);
    return t;
}

// Earlier series: the fields they have, by position; the later ones stay empty.
std::unique_ptr<TClientDataSet> ConvertedSeries(TClientDataSet& old, TClientDataSet& target)
{
    auto t = EmptyLike(target);
    // The smaller count keeps the index valid on both sides. An earlier table of 23 fields, for
    // example, would fill positions 0 to 22 and leave 23 to 27, A0dpMax to DpMaxMatDependent,
    // empty.
    const int n = std::min(old.StoredFieldCount(), t->StoredFieldCount());
    for (old.First(); !old.Eof(); old.Next()) {
        t->Append();
        for (int i = 0; i < n; ++i) t->Fields(i)->SetValue(old.Fields(i)->Value());
        t->Post();
    }
    t->SetLogChanges(true);
    return t;
}

} // namespace

// The language and standard tables are built in: their rows are written here, and ReadTables does
// not touch them. The other three stay empty until a load.
TDataModuleFMDB::TDataModuleFMDB() : TDataBaseModule(FMKind())
{
    FSeries = &AddTable(SeriesLayout());
    FPoints = &AddTable(Layout("FMPoints", {I32("CurveId"), I16("MeasurePointId"), F64("x"), F64("y")}));
    FLanguages = &AddTable(Layout("DevavuLanguages", {I16("LANGUAGEID"), Str("LANGUAGETEXT", 25)}),
                           TTableSource::tsBuiltIn);
    FStandard = &AddTable(Layout("DevavuStandard", {I32("StandardId"), Str("StandardName", 30)}),
                          TTableSource::tsBuiltIn);
    FManufacturer = &AddTable(Layout("FMManufacturer",
                                    {I32("ManufacturerID"), Str("ManufacturerName", 30),
                                     Str("EnglishDescription", 255), Str("GermanDescription", 255),
                                     Str("EnglishLink", 255), Str("GermanLink", 255)}));

    for (const auto& [id, text] : {std::pair{2, "Deutsch"}, std::pair{3, "English"}})
        FLanguages->AppendRecord({TFieldValue(id), TFieldValue(text)});
    for (const auto& [id, text] : {std::pair{1, "DIN"}, std::pair{2, "ANSI"}, std::pair{3, "DIN + ANSI"}})
        FStandard->AppendRecord({TFieldValue(id), TFieldValue(text)});
    // Merging the change log makes the appended rows the original state of the tables, so they do
    // not count as pending changes.
    for (TClientDataSet* t : {FLanguages, FStandard}) {
        t->MergeChangeLog();
        t->First();
    }
    FStandard->SetIndexFieldNames(QStringLiteral("STANDARDID"));
    // The indexes on series and points name the same fields as the master links made in
    // SetUseMasterSources, so they have to be in place before that call.
    FSeries->SetIndexFieldNames(QStringLiteral("ManufacturerID"));
    FPoints->SetIndexFieldNames(QStringLiteral("CurveId"));
    FManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerID"));
    SetLanguageTables(FLanguages, {});
    SetUseMasterSources(true);
}

TDataModuleFMDB::~TDataModuleFMDB() = default;

// The short form loads without locking and drops the read-only result; a caller that needs to know
// it takes the other overload.
bool TDataModuleFMDB::LoadValveDatabase(QString& Path, bool UseFoundFolder)
{
    bool readOnly = false;
    return DoLoadValveDatabase(Path, readOnly, UseFoundFolder, false);
}

bool TDataModuleFMDB::LoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase)
{
    return DoLoadValveDatabase(Path, ReadOnly, UseFoundFolder, LockDatabase);
}

bool TDataModuleFMDB::DoLoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase)
{
    return DoLoadDatabase(Path, UseFoundFolder, false, ReadOnly, LockDatabase);
}

// The points have a single layout and are read directly. The first table that fails ends the
// reading with false, and the tables after it are not tried.
bool TDataModuleFMDB::ReadTables(TScratchLoad& load, bool /*ForCalculation*/)
{
    if (!load.Read(*FPoints)) return false;
    TDataModuleMx6CDS& old = DataModuleMx6CDS();
    return ReadLayout(load, *FManufacturer, old.TableNamed(QStringLiteral("FMManufacturer702")), true) &&
           ReadLayout(load, *FSeries, old.TableNamed(QStringLiteral("FMSeries704")), false);
}

// Accepts a table whose field count equals that of the target, converts one with the count of the
// earlier table and refuses every other. For manufacturers the current count is 6. Only the counts
// are compared, so two layouts with the same number of fields could not be told apart here.
bool TDataModuleFMDB::ReadLayout(TScratchLoad& load, TClientDataSet& target, TClientDataSet& earlier,
                                 bool manufacturers)
{
    TClientDataSet* read = load.Read(target);
    if (!read) return false;
    const int n = read->StoredFieldCount();
    if (n == target.StoredFieldCount()) return true;
    if (n != earlier.StoredFieldCount()) {
        load.Refuse(target);
        return false;
    }
    // The earlier rows go to the conversion module's table, the converted ones to the module's.
    TClientDataSet& rows = load.Put(earlier, load.Take(target));
    // A value that cannot be converted and raises an EMxException refuses the table just like an
    // unknown layout; other exceptions pass through to the caller.
    try {
        load.Put(target, manufacturers ? ConvertedManufacturers(rows, target) : ConvertedSeries(rows, target));
    } catch (const EMxException&) {
        load.Refuse(target);
        return false;
    }
    return true;
}

void TDataModuleFMDB::SetLanguageNo(int LanguageId, int DefaultLanguageId)
{
    TDataBaseModule::SetLanguageNo(LanguageId, DefaultLanguageId);
}

// With the links on, series show only the rows of the current manufacturer and points only those
// of the current series' curve. Code that has to see all rows switches them off first and on again
// afterwards. A call that changes nothing returns at once, and the first call from the constructor
// takes effect because the flag starts as false.
void TDataModuleFMDB::SetUseMasterSources(bool On)
{
    if (On == FUseMasterSources) return;
    FUseMasterSources = On;
    for (TClientDataSet* t : {FSeries, FPoints}) {
        if (On) {
            // The filter text is emptied so that an earlier filter cannot narrow the rows further
            // than the master link does.
            t->SetFilter(QString());
            t->SetFiltered(true);
        } else
            t->SetFiltered(false);
    }
    if (On) {
        // The linking fields are named before the source is set, so the link is complete as soon
        // as it becomes active.
        FSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
        FSeries->SetMasterSource(FManufacturer);
        FPoints->SetMasterFields(QStringLiteral("CurveId"));
        FPoints->SetMasterSource(FSeries);
    } else {
        FSeries->SetMasterSource(nullptr);
        FPoints->SetMasterSource(nullptr);
    }
}

TDataModuleFMDB* DataModuleFMDB()
{
    return TheModule().get();
}

// The module takes ownership of the new instance and destroys the previous one, so pointers
// obtained earlier from DataModuleFMDB become invalid. Passing null just removes the module.
void SetDataModuleFMDB(std::unique_ptr<TDataModuleFMDB> module)
{
    TheModule() = std::move(module);
}
