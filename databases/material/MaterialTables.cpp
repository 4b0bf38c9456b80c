/*
 * Builds the column layouts of the material and pipe-class tables once and hands out the same list
 * to every caller. Build assembles the list with the small Table helper, which turns a name, typed
 * fields and optional indexes into one layout. MaterialTableLayouts keeps the result for the rest
 * of the program. No rows are read here; the code only describes names, types, text lengths and
 * one index.
 */
#include "databases/material/MaterialTables.h"

namespace {

using namespace LayoutFields;

// The vectors are taken by value and moved on, so a caller may pass a temporary list or a copy of
// a named one. Leaving out the last argument gives a table without any index.
TTableLayout Table(const char* name, std::vector<TFieldDef> fields, std::vector<TIndexDef> indexes = {})
{
    return TTableLayout{QString::fromLatin1(name), std::move(fields), std::move(indexes)};
}

std::vector<TTableLayout> Build()
{
    // The curve row is put together in steps because its coefficients are numbered: 4 leading
    // columns, K0 to K9 from the loop, then 3 closing ones, 17 in all.
    std::vector<TFieldDef> curve{I32("CURVEID"), I16("FUNCTIONTYPEID"), F64("TMIN"), F64("TMAX")};
    for (int k = 0; k <= 9; ++k) curve.push_back(LayoutField(QStringLiteral("K%1").arg(k), ftFloat));
    curve.insert(curve.end(), {I16("POLYLEVEL"), Bool("YLOG"), F64("ERROR")});

    return {
        Table("DEVAVULanguages", {I16("LANGUAGEID"), Str("LANGUAGETEXT", 25)},
              {TIndexDef{QStringLiteral("DEFAULT_ORDER"), QStringLiteral("LANGUAGEID"), ixPrimary | ixUnique,
                         QString(), QString()}}),
        Table("MATNrName", {I32("MatNameId"), I32("MaterialId"), I16("LanguageId"), Str("MaterialName", 30),
                            I32("MatStandardNo"), Str("Restname", 30)}),
        Table("MATClassName",
              {I32("MCNameId"), I32("MaterialClassId"), I16("LanguageId"), Str("MaterialClassName", 30)}),
        Table("MATExpName",
              {I32("ExpNameId"), I32("ExpansionClassId"), I16("LanguageId"), Str("ExpansionClassName", 30)}),
        Table("MATCondName",
              {I32("CondNameId"), I32("ConditionId"), I16("LanguageId"), Str("ConditionName", 30)}),
        Table("MATNumber", {I32("MATERIALID"), I32("EXPANSIONCLASSID"), F64("DENSITY"), Str("DinNo", 6),
                            Bool("Deactivated")}),
        Table("MATClasses", {I32("MATERIALCLASSID")}),
        Table("MATCondition", {I32("CONDITIONID")}),
        Table("MATRoughness", {F64("CONDITIONID"), F64("MATERIALCLASSID"), F64("K")}),
        Table("MATExpansion",
              {I32("EXPANSIONCLASSID"), I32("MATERIALCLASSID"), F64("A"), F64("B"), F64("CM")}),
        Table("MATCross", {I16("PropertyId"), I32("MaterialId"), I32("CurveId")}),
        Table("MATCurveType", {I16("PropertyId"), Str("PropertyName", 25)}),
        Table("MATCurves", curve),
        Table("MATCPoints", {I32("MeasurePointId"), I32("CurveId"), F64("x"), F64("y")}),
        Table("DEVAVUStandard", {I32("STANDARDID"), Str("STANDARDNAME", 30)}),
        Table("MATPipeClasses", {I32("PIPECLASSID"), I32("STANDARDID"), Str("PIPECLASSNAME", 30)}),
        Table("MATDNTable", {F64("NOMINALDIAMETERID"), F64("STANDARDID"), Str("DNNAME", 20), F64("DNVALUE"),
                             F64("DIVALUE")}),
        Table("MATPNTable", {F64("PressureClassId"), Str("PNName", 20), F64("StandardId"), F64("PNValue")}),
        Table("MATPipeThickness",
              {I32("PipeClassId"), I32("NominalDiameterId"), I32("PressureClassId"), F64("s")}),
    };
}

} // namespace

const std::vector<TTableLayout>& MaterialTableLayouts()
{
    // Built on the first call and never changed afterwards, so references into the list stay valid
    // until the program ends.
    static const std::vector<TTableLayout> layouts = Build();
    return layouts;
}
