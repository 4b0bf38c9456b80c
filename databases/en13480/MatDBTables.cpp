/*
 * Describes the EN 13480 material database as data: per table, a name and its typed fields in
 * order. Build assembles the layouts from the Table helper, and the accessors hand out the result
 * by reference. The in-memory list of material names has its own layout and is not among the
 * tables that MatDBTableLayouts returns.
 */
#include "databases/en13480/MatDBTables.h"

namespace {

using namespace LayoutFields;

TTableLayout Table(const char* name, std::vector<TFieldDef> fields)
{
    return TTableLayout{QString::fromLatin1(name), std::move(fields), {}};
}

std::vector<TTableLayout> Build()
{
    // Four leading fields are followed by the pairs t1, y1 to t12, y12, which makes 4 + 24 = 28
    // fields. tMatValues finds the points by these names, so renaming a column here breaks its
    // reading.
    std::vector<TFieldDef> valueTab{I32("MatNo"), I16("PropType"), I32("MatValueTab"), F64("s")};
    for (int i = 1; i <= 12; ++i) {
        valueTab.push_back(LayoutField(QStringLiteral("t%1").arg(i), ftFloat));
        valueTab.push_back(LayoutField(QStringLiteral("y%1").arg(i), ftFloat));
    }
    return {
        Table("Material",
              {I32("MatNo"), Str("DINNo", 10), I32("GroupNo"), F64("sMax"), F64("rho20"), F64("AlValue"),
               F64("AtValue"), Str("Flag", 1), LayoutField(QStringLiteral("Modified"), ftDate)}),
        Table("MatName",
              {I32("MatNo"), I32("MatNameNo"), I32("MatStandardNo"), I16("LanguageNo"), Str("Name", 50)}),
        Table("MatStandard", {I32("MatStandardNo"), Str("Name", 50)}),
        Table("MatGroup",
              {I32("GroupNo"), Str("GroupName", 5), I32("MainGroupNo"), I32("lambdaT"), I32("betaDiffT"),
               I32("beta20T"), I32("ET"), I32("CpDiffT"), I32("Cp20T"), F64("rho20"), F64("minT"),
               F64("maxT"), F64("minWarnT"), F64("cf"), Str("Info_D", 255), Str("Info_E", 255)}),
        Table("MatGroupPoly",
              {I32("MatGroupPoly"), I16("PropType"), F64("c0"), F64("c1"), F64("c2"), F64("c3"), F64("c4")}),
        Table("MatValueTab", valueTab),
        Table("MatMainGroup",
              {I32("MainGroupNo"), Str("MainGroupName", 3), Str("Info_D", 255), Str("Info_E", 255)}),
        Table("MatPropType", {I32("MatPropTypeNo"), Str("PropTypeName", 30)}),
    };
}

} // namespace

const std::vector<TTableLayout>& MatDBTableLayouts()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<TTableLayout> layouts = Build();
    return layouts;
}

bool IsMatDBExchangeTable(const QString& name)
{
    // The match ignores case but needs the whole name. The group and polynomial tables are not in
    // the list and give false.
    for (const char* n : {"Material", "MatName", "MatValueTab"})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

const TTableLayout& AllMaterialsLayout()
{
    static const TTableLayout layout =
        Table("cdsAllMaterials", {Str("MatName", 50), Str("MatDinNo", 10), I32("MatStandardNo"),
                                  I32("NewMatId"), I32("OldMatId"), I32("LanguageId"), Str("Flag", 1)});
    return layout;
}
