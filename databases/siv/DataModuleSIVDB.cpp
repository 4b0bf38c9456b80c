/*
 * Sets up the tables of the safety-valve database, loads them and builds the display captions of
 * the valves. The constructor creates the tables from the layouts, fills the fixed standards, sets
 * the sort orders and attaches the calculated columns. Both public load calls end in the base
 * class's DoLoadDatabase; ReadTables supplies the reading step and TablesSwapped refreshes the
 * calculated columns once new content is in place. Captions depend on the size table as well as on
 * the valve row, which is why a swap of tables has to be followed by that refresh. One module
 * object is shared through DataModuleSIVDB.
 */
#include "databases/siv/DataModuleSIVDB.h"

#include "databases/loading/DBScratchLoad.h"
#include "databases/loading/FilterOffScope.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/tables/TableSwap.h"
#include "foundation/tables/TableTypes.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"

namespace {

using namespace LayoutFields;

// The label is read as UTF-8 because the texts used here hold a degree sign; the table names in
// Layout are plain ASCII, so Latin-1 is enough there.
TFieldDef Labelled(TFieldDef d, const char* label)
{
    d.DisplayLabel = QString::fromUtf8(label);
    return d;
}

TTableLayout Layout(const char* name, std::vector<TFieldDef> fields)
{
    return TTableLayout{QString::fromLatin1(name), std::move(fields), {}};
}

std::vector<TTableLayout> Layouts()
{
    // The curve table has 21 columns: 7 leading ones, the ten coefficients K0 to K9 from the loop,
    // and 4 that describe the fit. The order of the push_back calls is the order of the columns.
    std::vector<TFieldDef> curve{I32("CurveID"), I32("SeriesID"), I16("CurveTypeID"), I16("FunctionTypeID"),
                                 Str("Curvename", 25), F64("Tmin"), F64("Tmax")};
    for (int k = 0; k <= 9; ++k) curve.push_back(LayoutField(QStringLiteral("K%1").arg(k), ftFloat));
    for (TFieldDef d : {I16("PolyLevel"), Bool("Ylog"), F64("MeanError"), F64("MaxError")}) curve.push_back(d);
    return {
        Layout("SIVCharacteristic", {I32("CharId"), Str("CharName", 30)}),
        Layout("SIVSerie", {I32("SeriesID"), I32("StandardId"), I32("ManufacturerID"), Str("SeriesName", 30),
                            I32("CharIdLiq"), I32("CharIdGas"), Bool("SaturatedSteam"), Bool("OverheatedSteam"),
                            Bool("Liquid"), Bool("Gas"), Bool("Water"), Bool("Corrosive"), Bool("HotWater"),
                            Bool("HeatTransfer"), Str("Info", 255), Str("InfoE", 255)}),
        Layout("SIVMatCross", {I32("SeriesID"), I32("MaterialId"), Labelled(F64("tMin"), "t,min [°C]"),
                               Labelled(F64("tMax"), "t,max [°C]")}),
        Layout("SIVMaterial", {I32("MaterialId"), Str("GermanName", 40), Str("EnglishName", 40)}),
        Layout("SIVPNTable", {I32("PressureClassId"), Str("PNName", 20), I32("StandardId"), F64("PNValue")}),
        Layout("SIVValve", {I32("ValveId"), I32("SeriesID"), Str("TypNo", 20), I32("PN1"), I32("PN2"), I32("DN1"),
                            I32("DN2"), F64("AlphaWLiquid"), F64("AlphaWGas"), F64("A0"), F64("pMin"),
                            F64("pMax"), F64("H_D0Liq"), F64("H_D0Gas"), F64("PA0_P0"), I32("ALiqPoly"),
                            I32("AGasPoly"), I32("HLiqPoly"), I32("HGasPoly"), F64("DN1Value"), F64("DN2Value"),
                            F64("PN1Value"), F64("PN2Value"), Str("Flag", 1),
                            LayoutField(QStringLiteral("Modified"), ftDate)}),
        Layout("DevavuStandard", {I32("StandardId"), Str("StandardName", 30)}),
        Layout("SIVDNTable", {I32("NominalDiameterId"), I32("StandardId"), Str("DNName", 20), F64("DNValue")}),
        Layout("ValveCurveType", {I16("CurveTypeID"), Str("CurveTypeName", 25)}),
        Layout("DevavuFType", {I16("FunctionTypeId"), Str("FunctionTypeText", 25)}),
        Layout("SIVCPoints", {I32("CurveId"), I16("MeasurePointId"), F64("x"), F64("y")}),
        Layout("SIVCurve", curve),
        Layout("SIVSortDN", {F64("DNValue"), Str("DNName", 20)}),
        Layout("DevavuLanguages", {I16("LANGUAGEID"), Str("LANGUAGETEXT", 25)}),
        Layout("SIVManufacturer", {I32("ManufacturerID"), Str("ManufacturerName", 30),
                                   Str("EnglishDescription", 255), Str("GermanDescription", 255),
                                   Str("EnglishLink", 255), Str("GermanLink", 255)}),
    };
}

// The folder setting is passed as a function, so the option is looked up when the function is
// called and not fixed when the module is built.
TDataBaseKind SIVKind()
{
    return TDataBaseKind{QStringLiteral("Sicherheitsventildatenbank oeffnen"),
                         QStringLiteral("Die Ventildatenbank ist unvollstaendig"), QStringLiteral("SIV.Loc"),
                         QStringLiteral("SIVValve"), [] { return MainOptions().SafetyValvesDBPath(); }};
}

std::unique_ptr<TDataModuleSIVDB>& TheModule()
{
    static std::unique_ptr<TDataModuleSIVDB> module;
    return module;
}

// Formats with a precision of 15 and the first character of the locale's decimal separator; an
// empty separator falls back to a point, since taking its first character would be out of range.
QString FloatText(Extended v)
{
    const QString sep = LocaleDecimalSeparator();
    return FloatToStrGeneral(v, 15, sep.isEmpty() ? QChar(u'.') : sep.at(0));
}

// The safety-valve makers of an earlier manufacturer list: id and name, the information text as both
// descriptions, no links.
std::unique_ptr<TClientDataSet> SafetyValveMakers(TClientDataSet& old, TClientDataSet& target)
{
    // The new table takes the name and the stored columns of the target, so that its content can
    // take the target's place.
    auto t = std::make_unique<TClientDataSet>(target.Name());
    t->FieldDefs().Items() = StoredFieldDefs(target);
    t->CreateDataSet();
    // Change logging is off while the rows are copied, so they do not count as user edits, and
    // goes on again before the table is handed over.
    t->SetLogChanges(false);
    for (old.First(); !old.Eof(); old.Next()) {
        // Makers not marked for safety valves are left out; a list without any marked maker gives
        // an empty table, not an error.
        if (!old.FieldByName(QStringLiteral("SavetyReliefValves"))->AsBoolean()) continue;
        t->Append();
        t->FieldByName(QStringLiteral("ManufacturerID"))->SetValue(old.FieldByName(QStringLiteral("ManufacturerID"))->Value());
        t->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetValue(old.FieldByName(QStringLiteral("ManufacturerName"))->Value());
        const TField* info = old.FieldByName(QStringLiteral("Info"));
        // A missing information text leaves both descriptions null instead of storing an empty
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

} // namespace

TDataModuleSIVDB::TDataModuleSIVDB() : TDataBaseModule(SIVKind())
{
    for (const TTableLayout& layout : Layouts()) {
        // Tables come from a file unless named here. The source decides in ReadTables whether a
        // table is skipped: the built-in standards on every load, the measured points on a load
        // for calculation.
        TTableSource source = TTableSource::tsFile;
        if (layout.Name == QLatin1String("DevavuStandard")) source = TTableSource::tsBuiltIn;
        if (layout.Name == QLatin1String("SIVCPoints")) source = TTableSource::tsPoints;
        AddTable(layout, source);
    }
    // TableNamed throws for an unknown name, so a renamed layout fails here at once and these
    // pointers are not null once the constructor has finished.
    FCharacteristic = &TableNamed(QStringLiteral("SIVCharacteristic"));
    FSerie = &TableNamed(QStringLiteral("SIVSerie"));
    FValve = &TableNamed(QStringLiteral("SIVValve"));
    FStandard = &TableNamed(QStringLiteral("DevavuStandard"));
    FDNTable = &TableNamed(QStringLiteral("SIVDNTable"));
    FPNTable = &TableNamed(QStringLiteral("SIVPNTable"));
    FPoints = &TableNamed(QStringLiteral("SIVCPoints"));
    FCurve = &TableNamed(QStringLiteral("SIVCurve"));
    FLanguages = &TableNamed(QStringLiteral("DevavuLanguages"));
    FManufacturer = &TableNamed(QStringLiteral("SIVManufacturer"));

    // These two rows are the whole content of the standards table, because ReadTables passes over
    // it. Merging the change log makes them the base state, not pending edits.
    for (const auto& [id, text] : {std::pair{1, "DIN"}, std::pair{2, "ANSI"}})
        FStandard->AppendRecord({TFieldValue(id), TFieldValue(text)});
    FStandard->MergeChangeLog();
    FStandard->First();
    FStandard->SetIndexFieldNames(QStringLiteral("StandardId"));

    TableNamed(QStringLiteral("SIVMatCross")).SetIndexFieldNames(QStringLiteral("SeriesID;MaterialId"));
    TClientDataSet& materials = TableNamed(QStringLiteral("SIVMaterial"));
    // The materials are listed by German name, not by id, so code that walks this table sees them
    // in alphabetical order.
    materials.AddIndex(QStringLiteral("MaterialIndex1"), QStringLiteral("GermanName"));
    materials.SetIndexName(QStringLiteral("MaterialIndex1"));
    TableNamed(QStringLiteral("ValveCurveType")).SetIndexFieldNames(QStringLiteral("CurveTypeID"));
    TableNamed(QStringLiteral("DevavuFType")).SetIndexFieldNames(QStringLiteral("FunctionTypeId"));
    TableNamed(QStringLiteral("SIVCPoints")).SetIndexFieldNames(QStringLiteral("CurveId;MeasurePointId"));
    FCurve->AddIndex(QStringLiteral("SivCurveIndex1"), QStringLiteral("CurveId"));
    FCurve->SetIndexName(QStringLiteral("SivCurveIndex1"));
    TableNamed(QStringLiteral("SIVSortDN")).SetIndexFieldNames(QStringLiteral("DNVALUE"));
    FManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerID"));

    // The translated name is calculated from CharName and not stored, so it is worked out afresh
    // whenever the calculated fields are refreshed.
    FCharacteristic->AddField(QStringLiteral("TranslatedCharName"), ftString, 25, TFieldKind::fkCalculated);
    FCharacteristic->OnCalcFields = [](TClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("TranslatedCharName"))
            ->SetAsString(Translate(ds.FieldByName(QStringLiteral("CharName"))->AsString()));
    };
    FValve->AddField(QStringLiteral("Caption"), ftString, 80, TFieldKind::fkCalculated);
    // The callback holds a pointer to this module and reads FDNTable through BuildValveName, so
    // the module must stay at its address for as long as the valve table can calculate.
    FValve->OnCalcFields = [this](TClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("Caption"))->SetAsString(BuildValveName(ds));
    };
    // The empty list means that no table is filtered when the language changes.
    SetLanguageTables(FLanguages, {});
}

TDataModuleSIVDB::~TDataModuleSIVDB() = default;

TClientDataSet& TDataModuleSIVDB::TableNamed(const QString& name) const
{
    // Callers get a reference and need no null check; a wrong name ends in an exception that
    // carries it.
    TClientDataSet* t = FindTable(name);
    if (!t) throw EDatabaseError(QStringLiteral("Tabelle '%1' nicht gefunden.").arg(name));
    return *t;
}

bool TDataModuleSIVDB::LoadValveDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation)
{
    // This form asks for no lock and drops the read-only result; callers that need to know it use
    // the longer overload.
    bool readOnly = false;
    return DoLoadValveDatabase(Path, readOnly, UseFoundFolder, ForCalculation, false);
}

bool TDataModuleSIVDB::LoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool ForCalculation,
                                         bool LockDatabase)
{
    return DoLoadValveDatabase(Path, ReadOnly, UseFoundFolder, ForCalculation, LockDatabase);
}

bool TDataModuleSIVDB::DoLoadValveDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder,
                                           bool ForCalculation, bool LockDatabase)
{
    return DoLoadDatabase(Path, UseFoundFolder, ForCalculation, ReadOnly, LockDatabase);
}

bool TDataModuleSIVDB::ReadTables(TScratchLoad& load, bool ForCalculation)
{
    // In the module's order; the first failure ends the load.
    for (std::size_t i = 0; i < TableCount(); ++i) {
        TClientDataSet& t = Table(i);
        const TTableSource source = SourceOf(t);
        if (source == TTableSource::tsBuiltIn) continue;
        // The measured points are not needed for a calculation load, so their file is not read and
        // cannot make such a load fail.
        if (source == TTableSource::tsPoints && ForCalculation) continue;
        // The manufacturer table is the one table with a substitute source, so it does not go
        // through the plain read.
        if (&t == FManufacturer) {
            if (!ReadManufacturers(load)) return false;
        } else if (!load.Read(t))
            return false;
    }
    return true;
}

bool TDataModuleSIVDB::ReadManufacturers(TScratchLoad& load)
{
    // The folder's own manufacturer file wins. Only when it is absent is the earlier list looked
    // for, and both names are matched regardless of case.
    if (!FindFileNoCase(load.FileNameOf(*FManufacturer)).isEmpty()) return load.Read(*FManufacturer) != nullptr;
    const QString earlier = FindFileNoCase(load.Folder() + QStringLiteral("ValveManufacturer.CDS"));
    if (earlier.isEmpty()) return load.Read(*FManufacturer) != nullptr; // reports the missing file
    TClientDataSet& valveMakers = DataModuleMx6CDS().ValveManufacturer();
    try {
        auto old = std::make_unique<TClientDataSet>(valveMakers.Name());
        old->LoadFromFile(earlier);
        // The safety-valve makers must be picked out before the next step moves the old table
        // away. Both tables are put into the load only after the conversion has succeeded, so a
        // bad file adds neither of them.
        auto built = SafetyValveMakers(*old, *FManufacturer);
        load.Put(valveMakers, std::move(old));
        load.Put(*FManufacturer, std::move(built));
    } catch (const EMxException&) {
        // An unreadable list or a missing column in it counts as a failure of the manufacturer
        // table and ends the load.
        load.Refuse(*FManufacturer);
        return false;
    }
    return true;
}

void TDataModuleSIVDB::TablesSwapped()
{
    // The captions read the size table, which the load has just replaced.
    FValve->RefreshCalculated();
    FCharacteristic->RefreshCalculated();
}

void TDataModuleSIVDB::SetLanguageNo(int LanguageId, int DefaultLanguageId)
{
    // The class name in front is essential: without it the function would call itself without end.
    TDataBaseModule::SetLanguageNo(LanguageId, DefaultLanguageId);
}

void TDataModuleSIVDB::SetUseMasterSources(bool On)
{
    // A repeated call with the same value leaves the filters alone, so a filter text set in the
    // meantime is not wiped.
    if (On == FUseMasterSources) return;
    FUseMasterSources = On;
    for (TClientDataSet* t : {FSerie, FCurve, FValve, FDNTable, FPNTable}) {
        if (On) {
            // Switching on starts each of the five tables with an empty filter text, so no old
            // condition hides rows. Switching off only stops the filtering and leaves the text in
            // place.
            t->SetFilter(QString());
            t->SetFiltered(true);
        } else
            t->SetFiltered(false);
    }
}

QString TDataModuleSIVDB::BuildValveName(TClientDataSet& ValveRow)
{
    QString size1 = QStringLiteral("?");
    QString size2 = QStringLiteral("?");
    {
        // The size table may be filtered, for example through SetUseMasterSources, and a size
        // hidden that way would come out as "?". The filter is off only inside this block and
        // returns at its end.
        TFilterOffScope all(*FDNTable);
        const auto sizeName = [this](const TField* id, QString& name) {
            if (id->IsNull()) return;
            const TFieldValue v = FDNTable->Lookup(QStringLiteral("NominalDiameterId"), {TFieldValue(id->AsInteger())},
                                                   QStringLiteral("DNName"));
            // Only a text result replaces the preset "?", so a null id and an id without a match
            // both keep it.
            if (const auto* t = std::get_if<QString>(&v.V)) name = *t;
        };
        sizeName(ValveRow.FieldByName(QStringLiteral("DN1")), size1);
        sizeName(ValveRow.FieldByName(QStringLiteral("DN2")), size2);
    }
    const TField* a0 = ValveRow.FieldByName(QStringLiteral("A0"));
    // With A0 314, sizes named "DN 25" and "DN 40" and type "ab12" the result is "A0: 314, DN 25 x
    // DN 40, Typ: AB12". A null A0 leaves its place empty. The three texts are filled in by one
    // call, so a percent sign in a size name is not taken for a placeholder.
    QString name = QStringLiteral("A0: %1, %2 x %3")
                       .arg(a0->IsNull() ? QString() : FloatText(a0->AsFloat()), size1, size2);
    const QString typNo = ValveRow.FieldByName(QStringLiteral("TypNo"))->AsString();
    if (!typNo.isEmpty()) name += QStringLiteral(", ") + QStringLiteral("Typ: ") + typNo.toUpper();
    return name;
}

TDataModuleSIVDB* DataModuleSIVDB()
{
    return TheModule().get();
}

void SetDataModuleSIVDB(std::unique_ptr<TDataModuleSIVDB> module)
{
    // Ownership passes to the holder and the previous module is destroyed, so table references
    // taken from it end here. Passing null just frees it.
    TheModule() = std::move(module);
}
