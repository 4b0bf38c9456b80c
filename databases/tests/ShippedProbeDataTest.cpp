/*
 * Checks the table files directly, without the data modules, so a fault in the data shows up apart
 * from the loading code. Open() gives a test its own dataset, ForEach() moves that dataset's
 * cursor, and Num(), Int() and Text() read the record the cursor stands on. Ids() collects a key
 * column into a set, against which the references from other tables are then looked up. The four
 * tests cover field layouts, the valve tables, the probe tables and the resistance values with
 * their names.
 */
#include "databases/tests/DBTestEnv.h"
#include "foundation/tables/ClientDataSet.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <map>
#include <set>

// The shipped safety-valve, flow-probe and resistance tables in the build's program folder "Daten/", read as
// table files: their layouts, keys and cross references. Reference values: Crane TP-410 (2009), A-26 to A-29
// (K as multiples of the friction factor fT = 0.019 of a 2" pipe; entrance 0.5, exit 1.0).

namespace {

class ShippedTables : public DBTest
{
protected:
    ShippedTables() : FBuilt(QFileInfo(GetExeFileName()).absolutePath()) {}

    // The name serves both as the dataset's name and as the file name without extension. Every
    // call returns a separate dataset owned by the caller, so the cursors of two tables never
    // disturb each other.
    std::unique_ptr<TClientDataSet> Open(const QString& name)
    {
        auto t = std::make_unique<TClientDataSet>(name);
        t->LoadFromFile(GetExePath() + QStringLiteral("Daten/") + name + QStringLiteral(".CDS"));
        return t;
    }
    // The callback gets no argument and reads the current record through its captures, so it must
    // not move the cursor of t itself. An empty table runs it zero times. An ASSERT inside a
    // lambda callback leaves just that call, and the loop goes on with the next record.
    template <class F> static void ForEach(TClientDataSet& t, F f)
    {
        for (t.First(); !t.Eof(); t.Next()) f();
    }
    static double Num(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsFloat(); }
    static int Int(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsInteger(); }
    static QString Text(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsString(); }
    // insert() reports false in second when the key is already there: ids 1, 2, 2 give one failure
    // and the set {1, 2}. The check is an EXPECT, so the set is still filled to the end.
    static std::set<int> Ids(TClientDataSet& t, const char* field)
    {
        std::set<int> ids;
        ForEach(t, [&] { EXPECT_TRUE(ids.insert(Int(t, field)).second) << field << " unique"; });
        return ids;
    }

    // Lives as long as the fixture, so it is still in force whenever a test body calls Open().
    TExePathScope FBuilt;
};

// "Name:Type" or "Name:String(n)", in the order the layout gives them.
using TLayoutText = std::pair<const char*, QStringList>;

// Only strings carry a size, so widening a text field changes its layout text while the other
// types are described by name and type alone.
QString Typed(const TField& f)
{
    switch (f.DataType()) {
    case ftString: return QStringLiteral("%1:String(%2)").arg(f.FieldName()).arg(f.Size());
    case ftSmallint: return f.FieldName() + QStringLiteral(":Smallint");
    case ftInteger: return f.FieldName() + QStringLiteral(":Integer");
    case ftBoolean: return f.FieldName() + QStringLiteral(":Boolean");
    case ftFloat: return f.FieldName() + QStringLiteral(":Float");
    case ftDate: return f.FieldName() + QStringLiteral(":Date");
    // No expected layout contains a question mark, so a field of an unlisted type fails the
    // comparison and is named in the message.
    default: return f.FieldName() + QStringLiteral(":?");
    }
}

// Turns the fields of each table into one comma-separated text and compares it whole. A field that
// is added, missing, moved, renamed, retyped or resized therefore fails, and the message shows
// both layouts.
TEST_F(ShippedTables, EveryTableHasTheLayoutOfItsDatabase)
{
    // Ten polynomial coefficients, K0 the constant term up to K9 for the ninth power; the valve
    // test evaluates them.
    const QString curve = QStringLiteral("K0:Float,K1:Float,K2:Float,K3:Float,K4:Float,K5:Float,K6:Float,"
                                         "K7:Float,K8:Float,K9:Float");
    // Shared by the manufacturer tables of the valves and of the probes, which must keep the same
    // layout.
    const QString maker = QStringLiteral("ManufacturerID:Integer,ManufacturerName:String(30),"
                                         "EnglishDescription:String(255),GermanDescription:String(255),"
                                         "EnglishLink:String(255),GermanLink:String(255)");
    // The comparison is case-sensitive, so the spelling of each table counts: SIVCurve has
    // CurveID, while SIVCPoints has CurveId.
    const std::vector<std::pair<QString, QString>> layouts = {
        {"SIVCharacteristic", "CharId:Integer,CharName:String(30)"},
        {"SIVSerie", "SeriesID:Integer,StandardId:Integer,ManufacturerID:Integer,SeriesName:String(30),"
                     "CharIdLiq:Integer,CharIdGas:Integer,SaturatedSteam:Boolean,OverheatedSteam:Boolean,"
                     "Liquid:Boolean,Gas:Boolean,Water:Boolean,Corrosive:Boolean,HotWater:Boolean,"
                     "HeatTransfer:Boolean,Info:String(255),InfoE:String(255)"},
        {"SIVMatCross", "SeriesID:Integer,MaterialId:Integer,tMin:Float,tMax:Float"},
        {"SIVMaterial", "MaterialId:Integer,GermanName:String(40),EnglishName:String(40)"},
        {"SIVPNTable", "PressureClassId:Integer,PNName:String(20),StandardId:Integer,PNValue:Float"},
        {"SIVValve", "ValveId:Integer,SeriesID:Integer,TypNo:String(20),PN1:Integer,PN2:Integer,DN1:Integer,"
                     "DN2:Integer,AlphaWLiquid:Float,AlphaWGas:Float,A0:Float,pMin:Float,pMax:Float,"
                     "H_D0Liq:Float,H_D0Gas:Float,PA0_P0:Float,ALiqPoly:Integer,AGasPoly:Integer,"
                     "HLiqPoly:Integer,HGasPoly:Integer,DN1Value:Float,DN2Value:Float,PN1Value:Float,"
                     "PN2Value:Float,Flag:String(1),Modified:Date"},
        {"SIVDNTable", "NominalDiameterId:Integer,StandardId:Integer,DNName:String(20),DNValue:Float"},
        {"ValveCurveType", "CurveTypeID:Smallint,CurveTypeName:String(25)"},
        {"DevavuFType", "FunctionTypeId:Smallint,FunctionTypeText:String(25)"},
        {"SIVCPoints", "CurveId:Integer,MeasurePointId:Smallint,x:Float,y:Float"},
        {"SIVCurve", "CurveID:Integer,SeriesID:Integer,CurveTypeID:Smallint,FunctionTypeID:Smallint,"
                     "Curvename:String(25),Tmin:Float,Tmax:Float," + curve +
                         ",PolyLevel:Smallint,Ylog:Boolean,MeanError:Float,MaxError:Float"},
        {"SIVSortDN", "DNValue:Float,DNName:String(20)"},
        {"DevavuLanguages", "LANGUAGEID:Smallint,LANGUAGETEXT:String(25)"},
        {"SIVManufacturer", maker},
        {"FMSeries", "SeriesId:Integer,CurveId:Integer,StandardId:Integer,ManufacturerId:Integer,"
                     "SeriesName:String(30),Info:String(255),InfoE:String(255),Pmin:Float,Pmax:Float,"
                     "Dimin:Float,Dimax:Float,Bs:Float,DNOppSupp:Float,OppSupport:Boolean,Gas:Boolean,"
                     "Vapour:Boolean,Liquid:Boolean,EZeta:Float,UsedCalculation:Smallint,ProbeWidth:Float,"
                     "MinReynold:Float,Flag:String(1),Modified:Date,A0dpMax:Float,A1dpMax:Float,"
                     "A2dpMax:Float,A3dpMax:Float,DpMaxMatDependent:Boolean"},
        {"FMPoints", "CurveId:Integer,MeasurePointId:Smallint,x:Float,y:Float"},
        {"FMManufacturer", maker},
        {"ZetaValue", "ZGroupId:Integer,ZvalueID:Integer,ZetaValue:Float,ZetaName:String(50),ZetaNo:Integer,"
                      "Flag:String(1),Modified:Date"},
        {"ZgName", "ZetaGroupNameId:Integer,ZGroupId:Integer,LanguageId:Smallint,ZetaGroupName:String(50)"},
        {"ZvName", "ZetaValueNameId:Integer,ZGroupId:Integer,ZvalueID:Integer,LanguageId:Smallint,"
                   "ZetaValueName:String(50)"},
    };
    for (const auto& [name, layout] : layouts) {
        SCOPED_TRACE(name.toStdString());
        auto t = Open(name);
        QStringList got;
        // Fields are taken by index, which makes their order part of the check.
        for (int i = 0; i < t->StoredFieldCount(); ++i) got << Typed(*t->Fields(i));
        EXPECT_EQ(got.join(u','), layout);
        // An empty table would pass the record checks of the other tests unnoticed, because their
        // loops would not run at all.
        EXPECT_GT(t->RecordCount(), 0);
    }
    // The labels the safety-valve editor shows for the temperature range.
    auto cross = Open("SIVMatCross");
    // The degree sign is written as an escape, so the expected label does not depend on how the
    // source file is encoded.
    EXPECT_EQ(cross->FieldByName("tMin")->DisplayLabel(), QString::fromUtf8("t,min [\u00b0C]"));
    EXPECT_EQ(cross->FieldByName("tMax")->DisplayLabel(), QString::fromUtf8("t,max [\u00b0C]"));
}

// Collects the key sets first and then walks the dependent tables, so that references are checked
// by set lookup without moving the cursor of the table referred to. Where a value of the other
// record is needed as well, Locate() moves to it.
TEST_F(ShippedTables, TheSafetyValveSeriesIsConsistent)
{
    auto makers = Open("SIVManufacturer"), series = Open("SIVSerie"), valves = Open("SIVValve");
    auto sizes = Open("SIVDNTable"), classes = Open("SIVPNTable"), curves = Open("SIVCurve");
    auto cross = Open("SIVMatCross"), materials = Open("SIVMaterial"), chars = Open("SIVCharacteristic");
    auto sorted = Open("SIVSortDN"), points = Open("SIVCPoints"), kinds = Open("ValveCurveType");
    const std::set<int> makerIds = Ids(*makers, "ManufacturerID"), seriesIds = Ids(*series, "SeriesID");
    const std::set<int> sizeIds = Ids(*sizes, "NominalDiameterId"), classIds = Ids(*classes, "PressureClassId");
    const std::set<int> curveIds = Ids(*curves, "CurveID"), materialIds = Ids(*materials, "MaterialId");
    const std::set<int> charIds = Ids(*chars, "CharId"), kindIds = Ids(*kinds, "CurveTypeID");
    // Called for its uniqueness check alone; no table read here refers to ValveId.
    Ids(*valves, "ValveId");
    ForEach(*series, [&] {
        EXPECT_TRUE(makerIds.count(Int(*series, "ManufacturerID")));
        EXPECT_TRUE(charIds.count(Int(*series, "CharIdLiq")));
        EXPECT_TRUE(charIds.count(Int(*series, "CharIdGas")));
        // A demonstration, and says so in both languages.
        EXPECT_TRUE(Text(*series, "Info").contains(QLatin1String("Demonstration")));
        EXPECT_TRUE(Text(*series, "InfoE").contains(QLatin1String("Demonstration")));
    });
    ForEach(*cross, [&] {
        EXPECT_TRUE(seriesIds.count(Int(*cross, "SeriesID")));
        EXPECT_TRUE(materialIds.count(Int(*cross, "MaterialId")));
        // The comparison is strict, so a range of a single temperature fails too.
        EXPECT_LT(Num(*cross, "tMin"), Num(*cross, "tMax"));
    });
    // The sort table lists the sizes in ascending order.
    double last = 0;
    ForEach(*sorted, [&] {
        // Starting from 0, this also demands a positive first size, and being strict it rejects a
        // size listed twice.
        EXPECT_GT(Num(*sorted, "DNValue"), last);
        last = Num(*sorted, "DNValue");
    });
    // Compares the number of sizes only, not their names or values.
    EXPECT_EQ(sorted->RecordCount(), sizes->RecordCount());
    // Keeps the Tmin and Tmax of each curve by CurveID, because the valve loop below compares the
    // upper end with the valve's lift.
    std::map<int, std::pair<double, double>> curveRange;
    ForEach(*curves, [&] {
        EXPECT_TRUE(seriesIds.count(Int(*curves, "SeriesID")));
        EXPECT_TRUE(kindIds.count(Int(*curves, "CurveTypeID")));
        curveRange[Int(*curves, "CurveID")] = {Num(*curves, "Tmin"), Num(*curves, "Tmax")};
    });
    ForEach(*points, [&] { EXPECT_TRUE(curveIds.count(Int(*points, "CurveId"))); });
    ForEach(*valves, [&] {
        SCOPED_TRACE(Text(*valves, "TypNo").toStdString());
        EXPECT_TRUE(seriesIds.count(Int(*valves, "SeriesID")));
        for (const char* f : {"DN1", "DN2"}) EXPECT_TRUE(sizeIds.count(Int(*valves, f))) << f;
        for (const char* f : {"PN1", "PN2"}) EXPECT_TRUE(classIds.count(Int(*valves, f))) << f;
        // Locate() leaves the cursor of sizes on the inlet's record, from which the next line
        // reads. DN1Value repeats the size table's value in the valve record, and the two must
        // agree exactly.
        ASSERT_TRUE(sizes->Locate("NominalDiameterId", TFieldValue(Int(*valves, "DN1"))));
        EXPECT_EQ(Num(*sizes, "DNValue"), Num(*valves, "DN1Value"));
        // The outlet is larger than the inlet; the bore lies inside the inlet.
        EXPECT_GT(Num(*valves, "DN2Value"), Num(*valves, "DN1Value"));
        // Diameter of a circle of area A0. An area of 132.7 gives sqrt(4 * 132.7 / pi) = 13.0,
        // which for an inlet of 20 lies between the limits 10 and 20.
        const double d0 = std::sqrt(4 * Num(*valves, "A0") / M_PI);
        EXPECT_GT(d0, 0.5 * Num(*valves, "DN1Value"));
        EXPECT_LT(d0, Num(*valves, "DN1Value"));
        for (const char* f : {"AlphaWLiquid", "AlphaWGas"}) {
            EXPECT_GT(Num(*valves, f), 0) << f;
            EXPECT_LT(Num(*valves, f), 1) << f;
        }
        EXPECT_LT(Num(*valves, "pMin"), Num(*valves, "pMax"));
        // Equality is allowed here: a valve may be used up to the full value of its inlet's
        // pressure class.
        EXPECT_LE(Num(*valves, "pMax"), Num(*valves, "PN1Value"));
        // The discharge-coefficient curves end at the valve's coefficient at full lift.
        for (const auto& [column, alpha, lift] : {std::tuple{"ALiqPoly", "AlphaWLiquid", "H_D0Liq"},
                                                  std::tuple{"AGasPoly", "AlphaWGas", "H_D0Gas"}}) {
            // One pass for liquid and one for gas. A missing curve ends the checks of this valve,
            // and the loop continues with the next one.
            const int c = Int(*valves, column);
            ASSERT_TRUE(curveIds.count(c)) << column;
            ASSERT_TRUE(curves->Locate("CurveID", TFieldValue(c)));
            const double h = Num(*valves, lift);
            // The curve's upper limit is a lift ratio here and must equal the valve's own exactly.
            // The lookup cannot add an empty entry, since the curve's id was confirmed above.
            EXPECT_EQ(curveRange[c].second, h);
            double y = 0;
            // Horner's scheme from K9 down to K0. With K1 = 2, K0 = 0.1, the rest 0 and h = 0.25,
            // y stays 0 down to k = 2, becomes 2 at k = 1 and 2 * 0.25 + 0.1 = 0.6 at k = 0.
            for (int k = 9; k >= 0; --k) y = y * h + Num(*curves, QStringLiteral("K%1").arg(k).toLatin1());
            // The tolerance leaves room for rounding in the sum, not for a coefficient that
            // differs visibly.
            EXPECT_NEAR(y, Num(*valves, alpha), 1e-9) << column;
        }
    });
}

TEST_F(ShippedTables, TheFlowProbeSeriesIsConsistent)
{
    auto makers = Open("FMManufacturer"), series = Open("FMSeries"), points = Open("FMPoints");
    const std::set<int> makerIds = Ids(*makers, "ManufacturerID");
    // The reads below take the current record of series without a loop, which is enough only while
    // there is exactly one.
    ASSERT_EQ(series->RecordCount(), 1);
    EXPECT_TRUE(makerIds.count(Int(*series, "ManufacturerId")));
    EXPECT_TRUE(Text(*series, "InfoE").contains(QLatin1String("Demonstration")));
    const int curve = Int(*series, "CurveId");
    const double width = Num(*series, "ProbeWidth");
    std::vector<std::pair<double, double>> zeta;
    // Collects the points as pairs of pipe diameter and zeta in file order; the checks on the ends
    // and on the sequence rely on that order.
    ForEach(*points, [&] {
        EXPECT_EQ(Int(*points, "CurveId"), curve);
        zeta.push_back({Num(*points, "x"), Num(*points, "y")});
    });
    // Has to stop the test, because front() and back() are undefined on an empty vector.
    ASSERT_GE(zeta.size(), 5u);
    EXPECT_EQ(zeta.front().first, Num(*series, "Dimin"));
    EXPECT_EQ(zeta.back().first, Num(*series, "Dimax"));
    // Cd B / (1 - B)^2 with the cylinder's drag 1.2 and the blocked share B = 4 b / (pi Di): at 200 mm and
    // 26 mm width B = 0.1655, zeta = 0.2852.
    for (std::size_t i = 1; i < zeta.size(); ++i) {
        // Each point is compared with the one before it. A wider pipe is blocked less by the same
        // probe, so zeta must fall as the diameter rises: by the formula above, about 0.888 at 100
        // mm against 0.285 at 200 mm.
        EXPECT_GT(zeta[i].first, zeta[i - 1].first);
        EXPECT_LT(zeta[i].second, zeta[i - 1].second);
    }
    // The reference value at 200 mm holds for this width only.
    EXPECT_EQ(width, 26);
    for (const auto& [di, z] : zeta)
        if (di == 200) {
            // Diameters are compared exactly, so the reference applies to the point at 200 mm
            // itself and not to a neighbour.
            EXPECT_NEAR(z, 0.2852, 1e-4);
        }
}

// Joins each value with its group's names by ZGroupId and with its own names by the pair of
// ZGroupId and ZvalueID. The values are then gathered under their English names for the comparison
// with the published figures.
TEST_F(ShippedTables, FittingResistancesCarryBothNamesAndThePublishedCoefficients)
{
    auto values = Open("ZetaValue"), groups = Open("ZgName"), types = Open("ZvName");
    std::map<int, std::set<int>> groupLanguages;
    ForEach(*groups, [&] { groupLanguages[Int(*groups, "ZGroupId")].insert(Int(*groups, "LanguageId")); });
    // Maps group and value id to the names by language id. A second name for the same key and
    // language would replace the first.
    std::map<std::pair<int, int>, std::map<int, QString>> typeNames;
    ForEach(*types, [&] {
        typeNames[{Int(*types, "ZGroupId"), Int(*types, "ZvalueID")}][Int(*types, "LanguageId")] =
            Text(*types, "ZetaValueName");
    });
    std::set<std::pair<int, int>> keys;
    std::map<QString, double> byEnglishName;
    ForEach(*values, [&] {
        const std::pair<int, int> key{Int(*values, "ZGroupId"), Int(*values, "ZvalueID")};
        EXPECT_TRUE(keys.insert(key).second);
        EXPECT_GT(Num(*values, "ZetaValue"), 0);
        // A group without names gets an empty set from the lookup, which differs from {2, 3} and
        // so fails.
        EXPECT_EQ(groupLanguages[key.first], (std::set<int>{2, 3}));
        const auto& names = typeNames[key];
        // A value without names gets an empty map and stops here, before at() would throw for the
        // absent language.
        ASSERT_EQ(names.size(), 2u);
        // ZetaName in the value table repeats the name of language 2; language 3 holds the English
        // one.
        EXPECT_EQ(Text(*values, "ZetaName"), names.at(2));
        EXPECT_FALSE(names.at(2).isEmpty());
        // Keyed by the name alone, so if two groups shared an English name, the later record's
        // value would stay.
        byEnglishName[names.at(3)] = Num(*values, "ZetaValue");
    });
    // Every value was found to have names; equal sizes show the reverse, as names left without a
    // value would make typeNames larger.
    EXPECT_EQ(keys.size(), typeNames.size());
    // No two types of one group share a name in one language.
    std::set<std::tuple<int, int, QString>> unique;
    // The group and the language are part of the key, so the same name may occur in two groups, or
    // in both languages of one type.
    for (const auto& [key, names] : typeNames)
        for (const auto& [lang, name] : names)
            EXPECT_TRUE(unique.insert({key.first, lang, name}).second) << name.toStdString();
    // Crane TP-410 at 2" (fT = 0.019) and the size-independent entrance and exit.
    const double fT = 0.019;
    // The products are 0.152 for the gate valve, 6.46 for the globe valve, 0.57 for the elbow,
    // 0.38 for the bend and 0.95 for the check valve.
    const std::pair<const char*, double> crane[] = {
        {"Gate valve full bore DN50", 8 * fT},          {"Globe valve DN50", 340 * fT},
        {"Threaded std elbow 90 deg DN50", 30 * fT},    {"Bend 90 deg r/D=1 DN50", 20 * fT},
        {"Swing check valve straight DN50", 50 * fT},   {"Sharp-edged entrance, flush (Crane)", 0.5},
        {"Pipe exit into a large vessel", 1.0}};
    for (const auto& [name, k] : crane) {
        // Checked first because operator[] would add a missing name with the value 0. This ASSERT
        // stands in the test body itself, so it ends the whole test.
        ASSERT_TRUE(byEnglishName.count(name)) << name;
        // The tolerance is 2 % of the reference, which admits rounded table values: 0.15 passes
        // for the gate valve, being 0.002 off with 0.00304 allowed.
        EXPECT_NEAR(byEnglishName[name], k, 0.02 * k) << name;
    }
}

} // namespace
