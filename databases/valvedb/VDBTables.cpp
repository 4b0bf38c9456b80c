/*
 * Describes the columns and indexes of the valve database's tables in two lists: the current
 * layouts, and the older or foreign ones under names of their own. Small builders return field
 * lists by value, and BuildVDB and BuildMx6 assemble them into layouts. Several older layouts are
 * cut from the front of the current field lists, so the order of those fields is part of the older
 * layouts too. Each list is built on first request and then shared for the rest of the run.
 */
#include "databases/valvedb/VDBTables.h"

#include "foundation/tables/TableTypes.h"

namespace {

using namespace LayoutFields;

// Works on its own copy of the definition and hands it back, so it can wrap a field inside an
// initializer list. The label is read as Latin-1: a character outside ASCII in a UTF-8 source
// would come out garbled.
TFieldDef Labelled(TFieldDef d, const char* label)
{
    d.DisplayLabel = QString::fromLatin1(label);
    return d;
}

// One primary index on a single field. Some callers spell the field in another case than its
// definition, such as "ValveID" for the column VALVEID, so index fields have to be matched without
// regard to case.
std::vector<TIndexDef> KeyIndex(const char* field)
{
    return {TIndexDef{QStringLiteral("DEFAULT_ORDER"), QString::fromLatin1(field), ixPrimary, QString(), QString()}};
}

// Without the last argument the table gets no index, as for COVCPoints, whose CurveId repeats for
// every point of a curve and could not be a primary key alone.
TTableLayout Table(const char* name, std::vector<TFieldDef> fields, std::vector<TIndexDef> indexes = {})
{
    return TTableLayout{QString::fromLatin1(name), std::move(fields), std::move(indexes)};
}

// Shared by the series and the manufacturers, so a column added here changes both tables, and
// through the cut at 12 fields also what Mx701COVSeries contains.
std::vector<TFieldDef> DescriptionAndLinks()
{
    return {Str("EnglishDescription", 255), Str("GermanDescription", 255), Str("EnglishLink", 255),
            Str("GermanLink", 255)};
}

// The order is fixed by BuildMx6: the first 7 fields, up to KvOrCv, form Mx6COVSeries, and the
// first 12, up to GermanLink, form Mx701COVSeries. Put a new column at the end; one inserted
// earlier would slip into an older layout and push out its last field.
std::vector<TFieldDef> SeriesFields()
{
    std::vector<TFieldDef> f{I32("SeriesID"),       I32("StandardId"),    I32("ValveTypeId"),
                             I32("ManufacturerID"), Str("SeriesName", 30), I32("FlowDirection"),
                             I16("KvOrCv"),         I32("ValveTypeDetails")};
    for (TFieldDef& d : DescriptionAndLinks()) f.push_back(d);
    f.insert(f.end(), {F64("rw"), I16("ReferenceUnit"), F64("cvr"), F64("dr"), F64("pr"), F64("a"), F64("b"),
                       I16("VFStandardID")});
    return f;
}

// The first 48 of these 50 fields, up to UMaxFlashing, are also the layout of Mx701COVBase, so new
// columns belong after them. Sigma_mrCurve and Cv_Ratio are the two that the 7.01 layout lacks.
std::vector<TFieldDef> BaseFields()
{
    return {I32("VALVEID"),       I32("PressureClassId"), F64("KVS"),           F64("SEAT"),
            I32("NominalDiameterId"), F64("Z75"),         F64("XT75"),          I32("SeriesID"),
            F64("FLSQUARE75"),    F64("VFD100"),          I32("Characteristic"), I32("ZYCurve"),
            I32("FDCurve"),       I32("FL2Curve"),        I32("XTCurve"),       I32("LiqSoundCurve"),
            I32("GasSoundCurve"), I32("f1Curve"),         I32("f2Curve"),       I32("g1Curve"),
            I32("g2Curve"),       F64("DNValue"),         F64("Stroke"),        F64("Strut"),
            F64("DeadAngle"),     Str("SND_DN", 10),      Str("Flag", 1),       Date("Modified"),
            I32("CharTypeID"),    Str("Valid", 1),        F64("KC75"),          I32("KCCurve"),
            F64("Kv100m"),        F64("Cvs"),             F64("Cv100m"),        I32("DNInlet"),
            I32("ANSIclassID"),   F64("f1Value"),         F64("f2Value"),       F64("dlaLiqValue"),
            F64("g1Value"),       F64("g2Value"),         F64("dlaGasValue"),   I32("ValveTrimType"),
            F64("UMaxNoCav"),     F64("UMaxPartCav"),     F64("UMaxCav"),       F64("UMaxFlashing"),
            I32("Sigma_mrCurve"), F64("Cv_Ratio")};
}

// Used for COVDNTable and for Mx7COVDNTable alike, so an edit here changes both. Mx6COVDNTable
// spells out its own four fields, because it has no ANSI columns.
std::vector<TFieldDef> DNTableFields()
{
    return {I32("NominalDiameterId"),
            I32("StandardId"),
            Labelled(Str("DNName", 20), "DN Name (DIN)"),
            Labelled(F64("DNValue"), "DN Wert (DIN) [mm]"),
            Labelled(Str("ANSIDNName", 20), "DN Name (ANSI)"),
            Labelled(F64("ANSIDNValue"), "DN Wert (ANSI) [mm]")};
}

std::vector<TFieldDef> CurveFields()
{
    std::vector<TFieldDef> f{I32("CurveId"), I16("FunctionTypeId"), I32("SeriesID"), F64("tmin"),
                             I16("CurveTypeID"), F64("tmax")};
    // Gives the ten coefficient columns k0 to k9, placed between tmax and PolyLevel.
    for (int k = 0; k <= 9; ++k) f.push_back(LayoutField(QStringLiteral("k%1").arg(k), ftFloat));
    f.insert(f.end(), {I16("PolyLevel"), Bool("Ylog"), F64("MeanError"), F64("MaxError"), Str("Curvename", 25)});
    return f;
}

std::vector<TFieldDef> SoundLevelFields()
{
    std::vector<TFieldDef> f{I32("SLCID"), I32("SeriesID"), I16("StateID"), I16("SLCStandardID"), F64("x")};
    // Eleven columns in steps of ten, "dL(0%)" to "dL(100%)". Only %1 is replaced; the percent
    // sign after it stays as part of the column name.
    for (int p = 0; p <= 100; p += 10) f.push_back(LayoutField(QStringLiteral("dL(%1%)").arg(p), ftFloat));
    return f;
}

// The liquid and gas tables differ only in the names of their id and of the two curve columns,
// which the caller supplies; the other nine fields are common.
std::vector<TFieldDef> OldSoundFields(const char* idField, const char* curve1, const char* curve2)
{
    return {I32(idField),   I32("CurveId"), F64("f1000"),     F64("f2000"),       F64("f4000"),
            F64("f8000"),   F64("dla"),     F64("Intercept"), F64("Inclination"), Str("Name", 25),
            I32(curve1),    I32(curve2)};
}

// The list must have at least n fields: resize would otherwise fill up with default, nameless
// definitions instead of failing. The parameter is a copy, so the caller's list keeps its full
// length.
std::vector<TFieldDef> FirstOf(std::vector<TFieldDef> fields, std::size_t n)
{
    fields.resize(n);
    return fields;
}

std::vector<TTableLayout> BuildVDB()
{
    std::vector<TFieldDef> manufacturer{I32("ManufacturerID"), Str("ManufacturerName", 30)};
    for (TFieldDef& d : DescriptionAndLinks()) manufacturer.push_back(d);
    return {
        Table("COVBase", BaseFields(), KeyIndex("ValveID")),
        Table("COVSeries", SeriesFields(), KeyIndex("SeriesID")),
        Table("COVSoundLevelSeries", SoundLevelFields()),
        Table("COVDNTable", DNTableFields(), KeyIndex("NominalDiameterId")),
        Table("COVManufacturer", manufacturer, KeyIndex("ManufacturerID")),
        Table("COVPNTable",
              {I32("PressureClassId"), Labelled(Str("PNName", 20), "PN Name"), I32("StandardId"),
               Labelled(F64("PNValue"), "PN Wert")},
              KeyIndex("PressureClassID")),
        Table("DevavuStandard", {I32("StandardId"), Str("StandardName", 30)}, KeyIndex("STANDARDID")),
        Table("COVCurve", CurveFields(), KeyIndex("CurveId")),
        Table("COVCPoints", {I32("CurveId"), I16("MeasurePointId"), F64("x"), F64("y")}),
        Table("DevavuFType", {I16("FunctionTypeId"), Str("FunctionTypeText", 25)}, KeyIndex("FunctionTypeId")),
        Table("COVValveType",
              {I32("ValveTypeId"), Str("ValveTypeName", 30), I16("LanguageId"), I32("LiqSoundId"),
               I32("GasSoundId")},
              KeyIndex("ValveTypeId")),
        Table("COVVTypeName", {I32("VTypeNameId"), I32("ValveTypeId"), I16("LanguageId"), Str("VTypeName", 25)}),
        Table("DevavuLanguages", {I16("LANGUAGEID"), Str("LANGUAGETEXT", 25)}),
    };
}

// Mx6COVBase is written out because it is no prefix of BaseFields: GasSoundId and LiqSoundId stand
// among its first four columns, and the remaining 28 are the first 28 of the current table.
std::vector<TTableLayout> BuildMx6()
{
    return {
        Table("Mx701COVBase", FirstOf(BaseFields(), 48)),
        Table("Mx701COVSeries", FirstOf(SeriesFields(), 12)),
        Table("Mx6COVBase",
              {I32("VALVEID"),       I32("GasSoundId"),    I32("PressureClassId"), I32("LiqSoundId"),
               F64("KVS"),           F64("SEAT"),          I32("NominalDiameterId"), F64("Z75"),
               F64("XT75"),          I32("SeriesID"),      F64("FLSQUARE75"),      F64("VFD100"),
               I32("Characteristic"), I32("ZYCurve"),      I32("FDCurve"),         I32("FL2Curve"),
               I32("XTCurve"),       I32("LiqSoundCurve"), I32("GasSoundCurve"),   I32("f1Curve"),
               I32("f2Curve"),       I32("g1Curve"),       I32("g2Curve"),         F64("DNValue"),
               F64("Stroke"),        F64("Strut"),         F64("DeadAngle"),       Str("SND_DN", 10),
               Str("Flag", 1),       Date("Modified")}),
        Table("Mx6COVSeries", FirstOf(SeriesFields(), 7)),
        Table("Mx6COVDNTable", {I32("NominalDiameterId"), I32("StandardId"), Str("DNName", 20), F64("DNValue")}),
        Table("COVLiqSound", OldSoundFields("LiqSoundId", "F1CurveId", "F2CurveId")),
        Table("COVGasSound", OldSoundFields("GasSoundId", "G1CurveId", "G2CurveId")),
        Table("ValveManufacturer",
              {I32("ManufacturerID"), Str("ManufacturerName", 30), Bool("ControlValves"),
               Bool("SavetyReliefValves"), Memo("Info")}),
        Table("FMManufacturer702",
              {I32("ManufacturerID"), Str("ManufacturerName", 30), Bool("Pitot_tube"), Memo("Info")}),
        Table("FMSeries704",
              {I32("SeriesId"),    I32("CurveId"),     I32("StandardId"), I32("ManufacturerId"),
               Str("SeriesName", 30), Str("Info", 255), Str("InfoE", 255), F64("Pmin"),
               F64("Pmax"),        F64("Dimin"),       F64("Dimax"),      F64("Bs"),
               F64("DNOppSupp"),   Bool("OppSupport"), Bool("Gas"),       Bool("Vapour"),
               Bool("Liquid"),     F64("EZeta"),       I16("UsedCalculation"), F64("ProbeWidth"),
               F64("MinReynold"),  Str("Flag", 1),     Date("Modified")}),
        Table("Mx6ProBase",
              {I32("SUBSTANCESID"), I16("REFERENCEID"), Str("FORMULA", 25), Str("MANUFACTURER", 25),
               Str("COLLECTOR", 1), F64("M"),           F64("RHO25"),       F64("RHON"),
               F64("ZN"),           F64("TM"),          F64("TS"),          F64("TC"),
               F64("PC"),           F64("RHOC"),        F64("ZC"),          F64("OMEGA"),
               F64("MY"),           F64("CF"),          Date("Modified"),   Str("CANo", 15)}),
        Table("Mx7COVDNTable", DNTableFields(), KeyIndex("NominalDiameterId")),
    };
}

} // namespace

// The static is initialized once, even when threads call at the same time, and the reference stays
// valid until the program ends.
const std::vector<TTableLayout>& VDBTableLayouts()
{
    static const std::vector<TTableLayout> layouts = BuildVDB();
    return layouts;
}

// Finds "covbase" as well as "COVBase", but searches the current layouts only, so a name such as
// "Mx6COVBase" throws. The result refers into the shared list and needs no copy.
const TTableLayout& VDBTableLayout(const QString& name)
{
    for (const TTableLayout& l : VDBTableLayouts())
        if (l.Name.compare(name, Qt::CaseInsensitive) == 0) return l;
    // An unknown name throws, so callers never have to test for a missing layout.
    throw EDatabaseError(QStringLiteral("Tabelle '%1' nicht gefunden.").arg(name));
}

// Kept apart from the current layouts, so code that walks VDBTableLayouts does not meet the older
// tables.
const std::vector<TTableLayout>& Mx6TableLayouts()
{
    static const std::vector<TTableLayout> layouts = BuildMx6();
    return layouts;
}
