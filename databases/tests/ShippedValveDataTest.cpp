#include "databases/DatabasesInit.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valves/CDSValves.h"
#include "databases/valvedb/DataModuleVDB.h"

#include <QFileInfo>
#include <cmath>
#include <map>
#include <set>

// The demonstration valve range in the build's program folder "Daten/", loaded the way the program loads it.
// Reference values: the typical valve-style values of IEC 60534-2-1:2011 Table 2 (= ANSI/ISA-75.01.01-2007
// Table 2) and the size and class tables of EN 1092-1 and ASME B16.5.

namespace {

class ShippedValves : public DBTest
{
protected:
    ShippedValves() : FBuilt(QFileInfo(GetExeFileName()).absolutePath()) { InitDatabases(); }
    ~ShippedValves() override { DoneDatabases(); }

    TDataModuleVDB& Vdb() { return *DataModuleVDB(); }
    QString Daten() const { return GetExePath() + QStringLiteral("Daten/"); }

    void Load()
    {
        QString path;
        ASSERT_TRUE(Vdb().LoadValveDatabase(path, true, true));
        ASSERT_EQ(path, Daten());
    }

    template <class F> static void ForEach(TClientDataSet& t, F f)
    {
        for (t.First(); !t.Eof(); t.Next()) f();
    }
    static double Num(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsFloat(); }
    static int Int(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsInteger(); }
    static QString Text(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsString(); }

    TExePathScope FBuilt;
};

const char* const cCurveColumns[] = {"Characteristic", "ZYCurve",  "FDCurve",  "FL2Curve", "XTCurve",
                                     "LiqSoundCurve",  "GasSoundCurve", "f1Curve", "f2Curve", "g1Curve",
                                     "g2Curve",        "KCCurve",  "Sigma_mrCurve"};

TEST_F(ShippedValves, TheStartLoadsTheShippedValveDatabaseWithoutAMessage)
{
    Load();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(FileCalls().empty());
    for (TClientDataSet* t : {&Vdb().COVBase(), &Vdb().COVSeries(), &Vdb().COVCurve(), &Vdb().COVValveType(),
                              &Vdb().COVVTypeName(), &Vdb().DevavuLanguages(), &Vdb().COVSoundLevelSeries()})
        EXPECT_GT(t->RecordCount(), 0) << t->Name().toStdString();
    // The marker row is gone after the load; the edition's own maker remains.
    TClientDataSet& m = Vdb().COVManufacturer();
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(Text(m, "ManufacturerName"), "Pelmora");
    // Every valve has a name of its own within its series.
    std::set<std::pair<int, QString>> names;
    TClientDataSet& v = Vdb().COVBase();
    ForEach(v, [&] {
        const QString caption = Text(v, "Caption");
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_TRUE(names.insert({Int(v, "SeriesID"), caption}).second) << caption.toStdString();
    });
}

TEST_F(ShippedValves, EveryValveRowIsSane)
{
    Load();
    TDataModuleVDB& vdb = Vdb();
    TClientDataSet& v = vdb.COVBase();
    TClientDataSet& curves = vdb.COVCurve();
    TClientDataSet& sizes = vdb.COVDNTable();
    TClientDataSet& classes = vdb.COVPNTable();
    std::set<int> series;
    ForEach(vdb.COVSeries(), [&] { series.insert(Int(vdb.COVSeries(), "SeriesID")); });
    // Per series, characteristic and trim: DN -> Kvs.
    std::map<std::tuple<int, int, int>, std::map<double, double>> kvsByDN;
    int rows = 0;
    ForEach(v, [&] {
        ++rows;
        const int id = Int(v, "VALVEID");
        SCOPED_TRACE(id);
        EXPECT_TRUE(series.count(Int(v, "SeriesID")));
        const double fl2 = Num(v, "FLSQUARE75"), xt = Num(v, "XT75"), fd = Num(v, "VFD100");
        const double kvs = Num(v, "KVS");
        EXPECT_GT(fl2, 0);
        EXPECT_LE(fl2, 1);
        EXPECT_GT(xt, 0);
        EXPECT_LE(xt, 1);
        EXPECT_GT(fd, 0);
        EXPECT_LE(fd, 1);
        EXPECT_GT(kvs, 0);
        // Cv is 1.156 Kv (0.5 % for the rounding to three digits).
        EXPECT_NEAR(Num(v, "Cvs") / kvs, 1.156, 0.006);
        // Size and classes exist, of the right standard.
        ASSERT_TRUE(sizes.Locate("NominalDiameterId", TFieldValue(Int(v, "NominalDiameterId"))));
        EXPECT_EQ(Num(sizes, "DNValue"), Num(v, "DNValue"));
        EXPECT_GE(Num(v, "DNValue"), 15);
        EXPECT_LE(Num(v, "DNValue"), 300);
        EXPECT_TRUE(sizes.Locate("NominalDiameterId", TFieldValue(Int(v, "DNInlet"))));
        ASSERT_TRUE(classes.Locate("PressureClassId", TFieldValue(Int(v, "PressureClassId"))));
        EXPECT_EQ(Int(classes, "StandardId"), 1);
        EXPECT_GE(Num(classes, "PNValue"), 16);
        EXPECT_LE(Num(classes, "PNValue"), 100);
        ASSERT_TRUE(classes.Locate("PressureClassId", TFieldValue(Int(v, "ANSIclassID"))));
        EXPECT_EQ(Int(classes, "StandardId"), 2);
        EXPECT_TRUE(QStringList({"Class 150", "Class 300", "Class 600"}).contains(Text(classes, "PNName")));
        // Equal percentage or linear.
        EXPECT_TRUE(Int(v, "CharTypeID") == 1 || Int(v, "CharTypeID") == 2);
        kvsByDN[{Int(v, "SeriesID"), Int(v, "CharTypeID"), Int(v, "ValveTrimType")}][Num(v, "DNValue")] = kvs;

        // Every curve a row refers to exists and is finite over the whole opening.
        for (const char* column : cCurveColumns) {
            const int c = Int(v, column);
            if (c <= 0) continue;
            ASSERT_TRUE(curves.Locate("CurveId", TFieldValue(c))) << column << " " << c;
            for (int i = 0; i <= 100; ++i) {
                const double y = vdb.GetValueFromCOVCurve(curves, c, i / 100.0L, false);
                ASSERT_TRUE(std::isfinite(y)) << column << " at " << i << " %";
            }
        }
        // FL2, xT and Fd stay in (0, 1] over the opening and meet the row's own values at 75 % (FL2, xT)
        // and 100 % (Fd).
        const std::pair<const char*, double> factors[] = {
            {"FL2Curve", fl2}, {"XTCurve", xt}, {"FDCurve", fd}};
        for (const auto& [column, value] : factors) {
            const int c = Int(v, column);
            ASSERT_GT(c, 0) << column;
            for (int i = 0; i <= 100; ++i) {
                const double y = vdb.GetValueFromCOVCurve(curves, c, i / 100.0L, false);
                EXPECT_GT(y, 0) << column << " at " << i << " %";
                EXPECT_LE(y, 1) << column << " at " << i << " %";
            }
            const Extended at = std::string(column) == "FDCurve" ? 1.0L : 0.75L;
            EXPECT_NEAR(vdb.GetValueFromCOVCurve(curves, c, at, false), value, 0.01 * value) << column;
        }
        EXPECT_TRUE(vdb.CheckFL2Xfz(id));
    });
    EXPECT_GT(rows, 50);
    for (const auto& [key, byDN] : kvsByDN) {
        double last = 0;
        for (const auto& [dn, kvs] : byDN) {
            EXPECT_GT(kvs, last) << "series " << std::get<0>(key) << " DN " << dn;
            last = kvs;
        }
    }
}

TEST_F(ShippedValves, EverySeriesHasTheTypicalValuesOfItsTrimAndTheIECValuesOfItsStyle)
{
    // IEC 60534-2-1:2011 Table 2, at full rated travel: FL, xT, Fd of the valve style each series is.
    struct TStyle
    {
        const char* series;
        int type, trim;
        double fl, xt, fd;
    };
    const TStyle styles[] = {
        {"PG 100 R", 1, 11, 0.90, 0.72, 0.46}, // contoured plug, flow tends to open
        {"PG 100 V", 1, 12, 0.90, 0.70, 0.41}, // 4 V-port plug
        {"PG 400 S", 1, 13, 0.90, 0.75, 0.41}, // characterized cage, 4-port, outward
        {"PG 400 M", 1, 14, 0.90, 0.68, 0.09}, // 120 equal diameter hole drilled cage
        {"PR 200", 2, 22, 0.77, 0.54, 0.44},   // eccentric conical plug, flow tends to open
        {"PB 300", 3, 33, 0.70, 0.42, 0.50},   // centred shaft, swing-through 60 deg
        {"PK 500", 4, 42, 0.60, 0.30, 0.98},   // segmented ball
    };
    Load();
    TDataModuleVDB& vdb = Vdb();
    TClientDataSet& s = vdb.COVSeries();
    TClientDataSet& v = vdb.COVBase();
    TDataModuleCDSValves& typical = DataModuleCDSValves();
    ASSERT_EQ(s.RecordCount(), int(std::size(styles)));
    for (const TStyle& style : styles) {
        SCOPED_TRACE(style.series);
        ASSERT_TRUE(s.Locate("SeriesName", TFieldValue(style.series)));
        EXPECT_EQ(Int(s, "ValveTypeId"), style.type);
        EXPECT_EQ(Int(s, "ValveTypeDetails"), style.trim);
        EXPECT_EQ(Int(s, "FlowDirection"), 1);
        EXPECT_EQ(Int(s, "KvOrCv"), 3);
        EXPECT_EQ(Int(s, "StandardId"), 3);
        const int id = Int(s, "SeriesID");
        int valves = 0;
        ForEach(v, [&] {
            if (Int(v, "SeriesID") != id) return;
            ++valves;
            // The program's typical values of the trim at this size.
            ASSERT_TRUE(typical.LocateStandardValve(style.type, style.trim, 1, Num(v, "KVS")));
            TClientDataSet& t = typical.cdsValveDat7();
            EXPECT_EQ(Int(t, "ValveTrim"), style.trim);
            EXPECT_DOUBLE_EQ(Num(v, "FLSQUARE75"), Num(t, "FLQ"));
            EXPECT_DOUBLE_EQ(Num(v, "XT75"), Num(t, "XT"));
            EXPECT_DOUBLE_EQ(Num(v, "VFD100"), Num(t, "FD"));
            EXPECT_DOUBLE_EQ(Num(s, "rw"), Num(t, "Rw"));
            // Close to the standard's values for the style (its table is rounded; the typical values are
            // measured ones of the same styles).
            EXPECT_NEAR(std::sqrt(Num(v, "FLSQUARE75")), style.fl, 0.08);
            EXPECT_NEAR(Num(v, "XT75"), style.xt, 0.07);
            EXPECT_NEAR(Num(v, "VFD100"), style.fd, 0.08);
        });
        EXPECT_GT(valves, 8);
    }
}

TEST_F(ShippedValves, SoundDataFitTheNoiseMethodsAndTheEditionsCodes)
{
    Load();
    TDataModuleVDB& vdb = Vdb();
    TClientDataSet& s = vdb.COVSeries();
    TClientDataSet& v = vdb.COVBase();
    TDataModuleCDSValves& typical = DataModuleCDSValves();
    std::map<int, int> typeOf;
    ForEach(s, [&] { typeOf[Int(s, "SeriesID")] = Int(s, "ValveTypeId"); });
    std::set<QString> constructions;
    ForEach(v, [&] {
        const int series = Int(v, "SeriesID");
        SCOPED_TRACE(Int(v, "VALVEID"));
        ASSERT_TRUE(s.Locate("SeriesID", TFieldValue(series)));
        // The trim letter first; a "B" after V or S only for the segmented ball.
        const QString code = Text(v, "SND_DN");
        ASSERT_GE(code.size(), 2);
        EXPECT_TRUE(QStringLiteral("RVS").contains(code[0])) << code.toStdString();
        const bool segBall = code[1] == u'B' && (code[0] == u'V' || code[0] == u'S');
        EXPECT_EQ(segBall, Int(s, "ValveTypeDetails") == 42) << code.toStdString();
        constructions.insert(segBall ? QStringLiteral("ball") : QStringLiteral("seat"));
        // Coefficients within 1 of the typical ones, so the VDMA 24422:1979 method stays the valve's.
        tTypicalSoundValues t;
        typical.GetTypicalValues7(typeOf[series], Int(s, "ValveTypeDetails"), Int(s, "FlowDirection"),
                                  Num(v, "KVS"), t);
        EXPECT_NEAR(Num(v, "f1Value"), double(t.f1), 1.0);
        EXPECT_NEAR(Num(v, "f2Value"), double(t.f2), 1.0);
        EXPECT_NEAR(Num(v, "g1Value"), double(t.g1), 1.0);
        EXPECT_NEAR(Num(v, "g2Value"), double(t.g2), 1.0);
        // The multi-hole plug takes the built-in perforated-plug correction for both states.
        const bool multiHole = Int(s, "ValveTypeDetails") == 14;
        EXPECT_EQ(v.FieldByName("LiqSoundCurve")->IsNull() ? 0 : Int(v, "LiqSoundCurve"), multiHole ? -2 : 0);
        EXPECT_EQ(v.FieldByName("GasSoundCurve")->IsNull() ? 0 : Int(v, "GasSoundCurve"), multiHole ? -2 : 0);
    });
    EXPECT_EQ(constructions.size(), 2u);

    // The low-noise cage: rows for liquid and gas in each of the three standards, rising in x, every
    // correction an attenuation, larger at higher pressure ratios.
    ASSERT_TRUE(s.Locate("ValveTypeDetails", TFieldValue(13)));
    const int cage = Int(s, "SeriesID");
    TClientDataSet& sl = vdb.COVSoundLevelSeries();
    std::map<std::pair<int, int>, std::vector<std::pair<double, double>>> rows;
    ForEach(sl, [&] {
        EXPECT_EQ(Int(sl, "SeriesID"), cage);
        rows[{Int(sl, "StateID"), Int(sl, "SLCStandardID")}].push_back(
            {Num(sl, "x"), sl.FieldByName("dL(50%)")->AsFloat()});
        for (int p = 0; p <= 100; p += 10) {
            const double dl = sl.FieldByName(QStringLiteral("dL(%1%)").arg(p))->AsFloat();
            EXPECT_LT(dl, 0);
            EXPECT_GT(dl, -20);
        }
    });
    for (int state : {1, 2})
        for (int standard : {1, 2, 3}) {
            const auto& r = rows[{state, standard}];
            ASSERT_GE(r.size(), 2u) << state << "/" << standard;
            for (std::size_t i = 1; i < r.size(); ++i) {
                EXPECT_GT(r[i].first, r[i - 1].first);
                EXPECT_LT(r[i].second, r[i - 1].second);
            }
        }
}

TEST_F(ShippedValves, ValveTypesAreNamedInGermanAndEnglish)
{
    const std::pair<int, std::pair<const char*, const char*>> names[] = {
        {1, {"Hubventil", "Globe valve"}},         {2, {"Drehstellventil", "Rotary plug valve"}},
        {3, {"Stellklappe", "Butterfly valve"}},    {4, {"Kugelhahn", "Ball valve"}},
        {5, {"Sonstige Ventile", "Other valves"}}, {6, {"Gleitschieber", "Slide valve"}},
        {7, {"Axialventil", "Axial valve"}}};
    Load();
    TDataModuleVDB& vdb = Vdb();
    vdb.SetLanguageNo(2, 2);
    for (const auto& [id, n] : names) EXPECT_EQ(vdb.GetValvetypeName(id), n.first) << id;
    EXPECT_EQ(vdb.TranslatedValveType("butterfly valve"), "Stellklappe");
    vdb.SetLanguageNo(3, 2);
    for (const auto& [id, n] : names) EXPECT_EQ(vdb.GetValvetypeName(id), n.second) << id;
    EXPECT_EQ(vdb.TranslatedValveType("Hubventil"), "Globe valve");
    EXPECT_TRUE(Messages().empty());
}

} // namespace
