#include "databases/DatabasesInit.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/material/MaterialTables.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valvedb/DMMx6Cds.h"
#include "databases/valvedb/DataModuleVDB.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <map>
#include <set>

// The tables that ship in the build's program folder "Daten/", read the way the program reads them. Expected
// values are typed from the standards the tables were authored from (EN 10220, EN 1092-1, EN 1759-1,
// ASME B36.10M/B36.19M, IEC 60072-1, EN 10088-1, EN 10028-2, EN 1993-1-2), not from the files.

namespace {

class ShippedData : public DBTest
{
protected:
    // The test program lies in the build's program folder, beside the shipped Daten/.
    ShippedData() : FBuilt(QFileInfo(GetExeFileName()).absolutePath()) { InitDatabases(); }
    ~ShippedData() override { DoneDatabases(); }

    TDataModuleMaterial& Material() { return *DataModuleMaterial(); }
    TClientDataSet& Table(const char* name) { return Material().TableNamed(QString::fromLatin1(name)); }
    QString Daten() const { return GetExePath() + QStringLiteral("Daten/"); }

    void LoadMaterial()
    {
        QString path;
        ASSERT_TRUE(Material().LoadOldMaterialDatabase(path, true));
        ASSERT_EQ(path, Daten());
    }

    // Every record of the table, from the first, in its current order.
    template <class F> static void ForEach(TClientDataSet& t, F f)
    {
        for (t.First(); !t.Eof(); t.Next()) f();
    }
    static double Num(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsFloat(); }
    static int Int(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsInteger(); }
    static QString Text(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsString(); }

    TExePathScope FBuilt;
};

// A size such as "1 1/4" in inches.
double Inches(const QString& text)
{
    double v = 0;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList frac = part.split(u'/');
        v += frac.size() == 2 ? frac[0].toDouble() / frac[1].toDouble() : part.toDouble();
    }
    return v;
}

TEST_F(ShippedData, TheStartFindsEveryTableInDatenAndLoadsItWithoutAMessage)
{
    LoadMaterial();
    for (const TTableLayout& layout : MaterialTableLayouts()) {
        SCOPED_TRACE(layout.Name.toStdString());
        EXPECT_GT(Material().TableNamed(layout.Name).RecordCount(), 0);
    }
    QString motorPath;
    ASSERT_TRUE(LoadPumpMotorDB(motorPath, true));
    EXPECT_EQ(motorPath, Daten());
    EXPECT_GT(PumpMotorTable()->RecordCount(), 0);
    // The valve database's size and class tables ship as well.
    EXPECT_TRUE(QFileInfo::exists(Daten() + "COVDNTable.CDS"));
    EXPECT_TRUE(QFileInfo::exists(Daten() + "COVPNTable.CDS"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(FileCalls().empty());
}

TEST_F(ShippedData, TheProvenanceNamesEveryShippedTable)
{
    QFile file(Daten() + "PROVENANCE.md");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The first cell of each table row names one or more tables ("MATClasses, MATClassName").
    std::set<QString> named;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(QLatin1String("| "))) continue;
        for (const QString& word : line.section(u'|', 1, 1).split(u','))
            named.insert(word.trimmed().section(u' ', 0, 0));
    }
    const QStringList tables = QDir(Daten()).entryList({QStringLiteral("*.CDS")}, QDir::Files);
    EXPECT_GE(tables.size(), 22);
    for (const QString& f : tables)
        EXPECT_TRUE(named.count(QFileInfo(f).completeBaseName())) << f.toStdString();
}

TEST_F(ShippedData, EveryTableHasItsLayoutsFieldsKeysAndFiniteNumbers)
{
    LoadMaterial();
    for (const TTableLayout& layout : MaterialTableLayouts()) {
        SCOPED_TRACE(layout.Name.toStdString());
        TClientDataSet& t = Material().TableNamed(layout.Name);
        ASSERT_EQ(t.StoredFieldCount(), int(layout.Fields.size()));
        for (const TFieldDef& d : layout.Fields) {
            const TField* f = t.FindField(d.Name);
            ASSERT_NE(f, nullptr) << d.Name.toStdString();
            EXPECT_EQ(f->DataType(), d.DataType) << d.Name.toStdString();
        }
        ForEach(t, [&] {
            EXPECT_FALSE(t.Fields(0)->IsNull()) << "key at record " << t.RecNo();
            for (int i = 0; i < t.StoredFieldCount(); ++i) {
                const TField* f = t.Fields(i);
                if (f->DataType() == ftFloat && !f->IsNull()) {
                    EXPECT_TRUE(std::isfinite(f->AsFloat())) << f->FieldName().toStdString();
                }
            }
        });
    }
    // The tables whose every cell a reader takes.
    for (const char* name : {"MATDNTable", "MATPNTable", "MATPipeThickness", "MATPipeClasses", "MATExpansion",
                             "MATRoughness", "MATCross", "DEVAVUStandard"}) {
        SCOPED_TRACE(name);
        TClientDataSet& t = Table(name);
        ForEach(t, [&] {
            for (int i = 0; i < t.StoredFieldCount(); ++i)
                EXPECT_FALSE(t.Fields(i)->IsNull()) << t.Fields(i)->FieldName().toStdString();
        });
    }
}

TEST_F(ShippedData, PressureClassesAreThoseOfTheFlangeStandards)
{
    // EN 1092-1: PN 2.5 to 400; ASME B16.5 classes with their PN of EN 1759-1 / ISO 7005-1.
    const std::map<QString, std::pair<int, double>> expected = {
        {"PN 2.5", {1, 2.5}},     {"PN 6", {1, 6}},         {"PN 10", {1, 10}},      {"PN 16", {1, 16}},
        {"PN 25", {1, 25}},       {"PN 40", {1, 40}},       {"PN 63", {1, 63}},      {"PN 100", {1, 100}},
        {"PN 160", {1, 160}},     {"PN 250", {1, 250}},     {"PN 320", {1, 320}},    {"PN 400", {1, 400}},
        {"Class 150", {2, 20}},   {"Class 300", {2, 50}},   {"Class 600", {2, 110}}, {"Class 900", {2, 150}},
        {"Class 1500", {2, 260}}, {"Class 2500", {2, 420}},
    };
    LoadMaterial();
    TClientDataSet cov;
    cov.LoadFromFile(Daten() + "COVPNTable.CDS");
    for (TClientDataSet* t : {&Table("MATPNTable"), &cov}) {
        SCOPED_TRACE(t->Name().toStdString());
        std::map<QString, std::pair<int, double>> got;
        std::set<int> ids;
        ForEach(*t, [&] {
            got[Text(*t, "PNName")] = {Int(*t, "StandardId"), Num(*t, "PNValue")};
            EXPECT_TRUE(ids.insert(Int(*t, "PressureClassId")).second) << "unique id";
        });
        EXPECT_EQ(got, expected);
    }
}

TEST_F(ShippedData, TheValveSizeTableHoldsTheThirtySevenSizesInBothNamings)
{
    const std::vector<int> sizes = {6,   10,   15,   20,   25,   32,   40,   50,   65,   80,   100, 125, 150,
                                    200, 250,  300,  350,  400,  450,  500,  550,  600,  650,  700, 750, 800,
                                    900, 1000, 1050, 1100, 1200, 1300, 1400, 1500, 1600, 1800, 2000};
    TClientDataSet t;
    t.LoadFromFile(Daten() + "COVDNTable.CDS");
    ASSERT_EQ(t.RecordCount(), 37);
    EXPECT_EQ(t.FieldByName("DNName")->DisplayLabel(), "DN Name (DIN)");
    EXPECT_EQ(t.FieldByName("ANSIDNValue")->DisplayLabel(), "DN Wert (ANSI) [mm]");
    int id = 0;
    ForEach(t, [&] {
        SCOPED_TRACE(id);
        EXPECT_EQ(Int(t, "NominalDiameterId"), id + 1);
        EXPECT_EQ(Int(t, "StandardId"), 3);
        EXPECT_EQ(Num(t, "DNValue"), sizes[id]);
        EXPECT_EQ(Text(t, "DNName"), QStringLiteral("DN %1").arg(sizes[id]));
        // The inch naming: the size followed by the inch mark; its value in mm is exactly the inches.
        const QString ansi = Text(t, "ANSIDNName");
        ASSERT_TRUE(ansi.endsWith(u'"'));
        EXPECT_NEAR(Num(t, "ANSIDNValue"), Inches(ansi.chopped(1)) * 25.4, 1e-9);
        ++id;
    });
    // Spot rows of the table as given: DN 32 is 1 1/4", DN 550 is 22", DN 2000 is 80".
    ASSERT_TRUE(t.Locate("DNName", TFieldValue("DN 32")));
    EXPECT_EQ(Text(t, "ANSIDNName"), "1 1/4\"");
    ASSERT_TRUE(t.Locate("DNName", TFieldValue("DN 550")));
    EXPECT_EQ(Text(t, "ANSIDNName"), "22\"");
    ASSERT_TRUE(t.Locate("DNName", TFieldValue("DN 2000")));
    EXPECT_EQ(Text(t, "ANSIDNName"), "80\"");
}

TEST_F(ShippedData, TheValveDatabaseTakesTheShippedSizeAndClassTables)
{
    // A valve database folder whose size and class tables are the shipped ones.
    const QString folder = NewFolder("valves");
    CopyFixture("valves", folder);
    for (const QString name : {"COVDNTable.CDS", "COVPNTable.CDS"}) {
        ASSERT_TRUE(QFile::remove(folder + name));
        ASSERT_TRUE(QFile::copy(Daten() + name, folder + name));
    }
    TDataModuleVDB& vdb = *DataModuleVDB();
    QString path = folder;
    ASSERT_TRUE(vdb.LoadValveDatabase(path, true, true));
    EXPECT_TRUE(Messages().empty());
    TClientDataSet& sizes = vdb.COVDNTable();
    ASSERT_EQ(sizes.RecordCount(), 37);
    EXPECT_EQ(vdb.COVPNTable().RecordCount(), 18);

    // Row for row the conversion module's own size table of the current layout.
    TClientDataSet& mx7 = DataModuleMx6CDS().Mx7COVDNTable();
    ASSERT_EQ(mx7.RecordCount(), 37);
    ForEach(sizes, [&] {
        const int id = Int(sizes, "NominalDiameterId");
        SCOPED_TRACE(id);
        ASSERT_TRUE(mx7.Locate("NominalDiameterId", TFieldValue(id)));
        for (const char* f : {"StandardId", "DNName", "ANSIDNName"})
            EXPECT_EQ(Text(sizes, f), Text(mx7, f)) << f;
        for (const char* f : {"DNValue", "ANSIDNValue"}) EXPECT_EQ(Num(sizes, f), Num(mx7, f)) << f;
    });

    // The size look-ups on the shipped rows: 36000 kg/h of water at 2 m/s need 79.8 mm.
    EXPECT_EQ(double(vdb.DNforU(1000, 36000, 2, 0)), 80.0);
    EXPECT_NEAR(double(vdb.SuggestDN(79.8L, 1)), 101.6, 1e-9); // 3" is 76.2 mm
    EXPECT_EQ(vdb.SuggestDNText(79.8L, 1), "4\"");
    Extended dn = 0;
    EXPECT_EQ(vdb.GetANSIorDNEquivalent("DN 100", 2, dn), "4\"");
    EXPECT_EQ(double(dn), 100.0);
    EXPECT_EQ(vdb.GetANSIorDNEquivalent("1 1/2\"", 1, dn), "DN 40");
    // Classes: the first of the other standard from 0.9 (value - 1) up.
    EXPECT_EQ(vdb.GetClassOrDNEquivalent("PN 16", 16, 2), "Class 150");
    EXPECT_EQ(vdb.GetClassOrDNEquivalent("Class 300", 50, 1), "PN 63");

    // The valves admitted for PN 16 are those of every class of at least 16 bar, DIN and ANSI.
    vdb.PressureClassField().SetPN("PN 16");
    const QString filter = vdb.PressureClassField().PNFilter();
    for (const char* id :
         {"PressureClassID = 4", "PressureClassID = 12", "ANSIclassID = 101", "ANSIclassID = 106"})
        EXPECT_TRUE(filter.contains(QLatin1String(id))) << id << " in " << filter.toStdString();
    EXPECT_FALSE(filter.contains(QRegularExpression("PressureClassID = [123](?!\\d)")))
        << filter.toStdString();
}

TEST_F(ShippedData, PipeDiametersAreThoseOfEN10220AndASMEB3610M)
{
    struct Case
    {
        const char* name;
        int standard;
        double od;
    };
    const Case cases[] = {
        // EN 10220 / ISO 4200 series 1.
        {"DN 15", 1, 21.3},
        {"DN 50", 1, 60.3},
        {"DN 100", 1, 114.3},
        {"DN 200", 1, 219.1},
        {"DN 300", 1, 323.9},
        {"DN 500", 1, 508.0},
        {"DN 1000", 1, 1016.0},
        {"DN 2000", 1, 2032.0},
        // ASME B36.10M.
        {"1/2\"", 2, 21.3},
        {"2 1/2\"", 2, 73.0},
        {"4\"", 2, 114.3},
        {"12\"", 2, 323.8},
        {"24\"", 2, 610.0},
        {"48\"", 2, 1219.0},
        {"80\"", 2, 2032.0},
    };
    LoadMaterial();
    TClientDataSet& dn = Table("MATDNTable");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dn.Locate("DNName", TFieldValue(c.name)));
        EXPECT_EQ(Int(dn, "StandardId"), c.standard);
        EXPECT_DOUBLE_EQ(Num(dn, "DNValue"), c.od);
    }

    // The pipe-class table holds the valve database's sizes in both namings, one row per size and standard.
    TClientDataSet cov;
    cov.LoadFromFile(Daten() + "COVDNTable.CDS");
    std::set<QString> din, ansi;
    ForEach(cov, [&] {
        din.insert(Text(cov, "DNName"));
        ansi.insert(Text(cov, "ANSIDNName"));
    });
    std::set<QString> got1, got2;
    ForEach(dn, [&] { (Int(dn, "StandardId") == 1 ? got1 : got2).insert(Text(dn, "DNName")); });
    EXPECT_EQ(got1, din);
    EXPECT_EQ(got2, ansi);

    // Within a standard the outer and the inner diameter rise with the size, the wall is positive.
    dn.SetIndexFieldNames("STANDARDID;DNVALUE");
    int standard = 0;
    double lastOd = 0, lastDi = 0;
    ForEach(dn, [&] {
        SCOPED_TRACE(Text(dn, "DNName").toStdString());
        if (Int(dn, "StandardId") != standard) {
            standard = Int(dn, "StandardId");
            lastOd = lastDi = 0;
        }
        EXPECT_GT(Num(dn, "DNValue"), lastOd);
        EXPECT_GT(Num(dn, "DiValue"), lastDi);
        EXPECT_LT(Num(dn, "DiValue"), Num(dn, "DNValue"));
        EXPECT_GT(Num(dn, "DiValue"), 0.0);
        lastOd = Num(dn, "DNValue");
        lastDi = Num(dn, "DiValue");
    });
}

TEST_F(ShippedData, WallsArePositiveAndInnerDiametersRiseWithTheSizeInEveryPipeClass)
{
    LoadMaterial();
    TClientDataSet& classes = Table("MATPipeClasses");
    TClientDataSet& dn = Table("MATDNTable");
    TClientDataSet& pn = Table("MATPNTable");
    TClientDataSet& s = Table("MATPipeThickness");
    std::map<int, int> standardOf;
    ForEach(classes, [&] { standardOf[Int(classes, "PipeClassId")] = Int(classes, "StandardId"); });
    EXPECT_EQ(standardOf.size(), std::size_t(classes.RecordCount())) << "unique pipe-class ids";

    // (pipe class, pressure class) -> outer diameter -> inner diameter
    std::map<std::pair<int, int>, std::map<double, double>> series;
    std::set<std::tuple<int, int, int>> combinations;
    ForEach(s, [&] {
        const int cls = Int(s, "PipeClassId");
        const int size = Int(s, "NominalDiameterId");
        const int pc = Int(s, "PressureClassId");
        SCOPED_TRACE(testing::Message() << "class " << cls << " size " << size << " PN " << pc);
        EXPECT_TRUE(combinations.insert({cls, size, pc}).second) << "one row per combination";
        ASSERT_TRUE(standardOf.count(cls));
        ASSERT_TRUE(dn.Locate("NominalDiameterId", TFieldValue(size)));
        ASSERT_TRUE(pn.Locate("PressureClassId", TFieldValue(pc)));
        EXPECT_EQ(Int(dn, "StandardId"), standardOf[cls]);
        EXPECT_EQ(Int(pn, "StandardId"), standardOf[cls]);
        const double od = Num(dn, "DNValue");
        const double wall = Num(s, "s");
        EXPECT_GT(wall, 0.0);
        EXPECT_GT(od, 2 * wall);
        series[{cls, pc}][od] = od - 2 * wall;
    });
    for (const auto& [key, byOd] : series) {
        SCOPED_TRACE(testing::Message() << "class " << key.first << " PN " << key.second);
        double last = 0;
        for (const auto& [od, di] : byOd) {
            EXPECT_GT(di, last) << "at OD " << od;
            last = di;
        }
    }
    // Every pipe class holds DN 15, DN 100 and DN 300.
    const std::map<int, QStringList> sizes = {{1, {"DN 15", "DN 100", "DN 300"}},
                                              {2, {"1/2\"", "4\"", "12\""}}};
    for (const auto& [cls, standard] : standardOf) {
        SCOPED_TRACE(cls);
        for (const QString& name : sizes.at(standard)) {
            ASSERT_TRUE(dn.Locate("DNName", TFieldValue(name))) << name.toStdString();
            EXPECT_TRUE(s.Locate("PipeClassId;NominalDiameterId",
                                 {TFieldValue(cls), TFieldValue(Int(dn, "NominalDiameterId"))}))
                << name.toStdString();
        }
    }
}

// A pipe looked up as the pipe-dimension module does: pipe class by name, DN by name, PN by name within the
// pipe class's standard, then the wall of the combination; the inner diameter is the outer less two walls.
struct TPipe
{
    bool Found = false;
    double Da = 0, s = 0, Di = 0;
};

TPipe LookUpPipe(TDataModuleMaterial& m, const QString& pipeClass, const QString& size,
                 const QString& pressure)
{
    TPipe p;
    TClientDataSet& classes = m.TableNamed("MATPipeClasses");
    TClientDataSet& dn = m.TableNamed("MATDNTable");
    TClientDataSet& pn = m.TableNamed("MATPNTable");
    TClientDataSet& s = m.TableNamed("MATPipeThickness");
    if (!classes.Locate("PipeClassName", TFieldValue(pipeClass), loCaseInsensitive)) return p;
    if (!dn.Locate("DNName", TFieldValue(size), loCaseInsensitive)) return p;
    pn.SetFilter("StandardId=" + classes.FieldByName("StandardId")->AsString());
    pn.SetFiltered(true);
    const bool pnFound = pn.Locate("PNName", TFieldValue(pressure), loCaseInsensitive);
    const int pressureClassId = pn.FieldByName("PressureClassId")->AsInteger();
    pn.SetFiltered(false);
    if (!pnFound) return p;
    if (!s.Locate("PipeClassId;NominalDiameterId;PressureClassId",
                  {TFieldValue(classes.FieldByName("PipeClassId")->AsInteger()),
                   TFieldValue(dn.FieldByName("NominalDiameterId")->AsInteger()),
                   TFieldValue(pressureClassId)}))
        return p;
    p.Found = true;
    p.Da = dn.FieldByName("DNValue")->AsFloat();
    p.s = s.FieldByName("s")->AsFloat();
    p.Di = p.Da - 2 * p.s;
    return p;
}

TEST_F(ShippedData, ADN100PipeOfAShippedClassHasTheStandardsInnerDiameter)
{
    struct Case
    {
        const char* pipeClass;
        const char* size;
        const char* pressure;
        double da, s, di; // mm
    };
    const Case cases[] = {
        // ASME B36.10M: NPS 4, OD 4.500 in; Sch 40 / STD 0.237 in, XS 0.337 in, Sch 160 0.531 in.
        {"ASME B36.10M Sch 40", "4\"", "Class 150", 114.3, 6.02, 102.26},
        {"asme b36.10m std", "4\"", "Class 300", 114.3, 6.02, 102.26},
        {"ASME B36.10M XS", "4\"", "Class 600", 114.3, 8.56, 97.18},
        {"ASME B36.10M Sch 160", "4\"", "Class 2500", 114.3, 13.49, 87.32},
        // ASME B36.19M: NPS 4 Sch 10S 0.120 in.
        {"ASME B36.19M Sch 10S", "4\"", "Class 150", 114.3, 3.05, 108.2},
        // EN 10220: 114.3 x 3.6, the usual seamless DN 100 pipe.
        {"EN 10216-2 nahtlos", "DN 100", "PN 16", 114.3, 3.6, 107.1},
        {"EN 10216-2 nahtlos", "DN 100", "PN 40", 114.3, 3.6, 107.1},
        // "DIN", the class of a new document: EN 10220 diameters with the DIN 2448 normal wall at every PN.
        {"DIN", "DN 100", "PN 10", 114.3, 3.6, 107.1},
        {"din", "DN 200", "PN 40", 219.1, 6.3, 206.5},
        {"DIN", "DN 15", "PN 100", 21.3, 2.0, 17.3},
        {"DIN", "DN 600", "PN 16", 610.0, 12.5, 585.0},
    };
    LoadMaterial();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pipeClass << " " << c.pressure);
        const TPipe p = LookUpPipe(Material(), c.pipeClass, c.size, c.pressure);
        ASSERT_TRUE(p.Found);
        EXPECT_DOUBLE_EQ(p.Da, c.da);
        EXPECT_DOUBLE_EQ(p.s, c.s);
        EXPECT_NEAR(p.Di, c.di, 1e-9);
    }
    // A pressure class of the other standard is not offered for a pipe class.
    EXPECT_FALSE(LookUpPipe(Material(), "ASME B36.10M Sch 40", "4\"", "PN 16").Found);
    EXPECT_FALSE(LookUpPipe(Material(), "EN 10216-2 nahtlos", "DN 100", "Class 150").Found);
    // Where the normal wall no longer holds the pressure, the class "DIN" offers no pipe.
    EXPECT_FALSE(LookUpPipe(Material(), "DIN", "DN 100", "PN 63").Found);
}

TEST_F(ShippedData, MaterialsCarryNamesExpansionClassRoughnessAndDensity)
{
    // Material number -> density in kg/m3 (EN 10088-1 for the stainless steels, EN 1993-1-1 for steel).
    const std::map<QString, double> required = {
        {"1.0345", 7850}, {"1.0425", 7850}, {"1.5415", 7850}, {"1.7335", 7850}, {"1.7380", 7850},
        {"1.4903", 0},    {"1.4301", 7900}, {"1.4404", 8000}, {"1.4571", 8000}, {"1.0619", 0},
        {"1.4408", 0},    {"5.3106", 0},    {"5.1301", 0},    {"2.0090", 0},    {"3.3206", 0},
    };
    LoadMaterial();
    TClientDataSet& number = Material().MATNumber();
    TClientDataSet& names = Material().MATNrName();
    TClientDataSet& expansion = Material().MATExpansion();
    TClientDataSet& classes = Table("MATClasses");
    TClientDataSet& classNames = Material().MATClassName();
    TClientDataSet& expNames = Material().MATExpName();
    TClientDataSet& roughness = Material().MATRoughness();

    std::set<QString> dinNos;
    ForEach(number, [&] {
        const int id = Int(number, "MaterialId");
        SCOPED_TRACE(testing::Message() << "material " << id);
        dinNos.insert(Text(number, "DinNo"));
        EXPECT_FALSE(number.FieldByName("Deactivated")->AsBoolean());
        EXPECT_GT(Num(number, "Density"), 500.0);
        EXPECT_FALSE(number.FieldByName("MaterialName")->AsString().isEmpty()) << "lookup of its name";
        for (int language : {2, 3})
            EXPECT_TRUE(names.Locate("MaterialId;LanguageId", {TFieldValue(id), TFieldValue(language)}))
                << "language " << language;
        const int exp = Int(number, "ExpansionClassId");
        ASSERT_TRUE(expansion.Locate("ExpansionClassId", TFieldValue(exp)));
        EXPECT_GT(Num(expansion, "A"), 0.0);
        EXPECT_GE(Num(expansion, "B"), 0.0);
        EXPECT_GT(Num(expansion, "CM"), 0.0);
        const int cls = Int(expansion, "MaterialClassId");
        EXPECT_TRUE(classes.Locate("MaterialClassId", TFieldValue(cls)));
        EXPECT_TRUE(roughness.Locate("MaterialClassId;ConditionId", {TFieldValue(cls), TFieldValue(1)}))
            << "roughness of the new pipe";
        for (int language : {2, 3}) {
            EXPECT_TRUE(
                classNames.Locate("MaterialClassId;LanguageId", {TFieldValue(cls), TFieldValue(language)}));
            EXPECT_TRUE(
                expNames.Locate("ExpansionClassId;LanguageId", {TFieldValue(exp), TFieldValue(language)}));
        }
        auto r = required.find(Text(number, "DinNo"));
        if (r != required.end() && r->second > 0) {
            EXPECT_EQ(Num(number, "Density"), r->second);
        }
    });
    for (const auto& [din, density] : required) EXPECT_TRUE(dinNos.count(din)) << din.toStdString();
    // The plastics have no material number; they are found by name.
    EXPECT_TRUE(names.Locate("MaterialName", TFieldValue("PVC-U")));
    EXPECT_TRUE(names.Locate("MaterialName", TFieldValue("PE-HD (PE 100)")));

    // Class 17, which the EN 13480 materials use, with names and the roughness of every condition.
    ASSERT_TRUE(classes.Locate("MaterialClassId", TFieldValue(17)));
    for (int language : {2, 3})
        EXPECT_TRUE(
            classNames.Locate("MaterialClassId;LanguageId", {TFieldValue(17), TFieldValue(language)}));
    TClientDataSet& conditions = Table("MATCondition");
    ForEach(conditions, [&] {
        const int cond = Int(conditions, "ConditionId");
        EXPECT_TRUE(roughness.Locate("MaterialClassId;ConditionId", {TFieldValue(17), TFieldValue(cond)}));
        for (int language : {2, 3})
            EXPECT_TRUE(Material().MATCondName().Locate("ConditionId;LanguageId",
                                                        {TFieldValue(cond), TFieldValue(language)}));
    });
    // Commercial steel pipe, new: 0.045 mm (Moody's chart).
    ASSERT_TRUE(roughness.Locate("MaterialClassId;ConditionId", {TFieldValue(17), TFieldValue(1)}));
    EXPECT_DOUBLE_EQ(Num(roughness, "K"), 0.045);
}

TEST_F(ShippedData, NamesTranslateBetweenGermanAndEnglish)
{
    LoadMaterial();
    Material().SetOldLanguageNo(3, 3);
    EXPECT_EQ(Material().TranslateMaterialName("Grauguss EN-GJL-250"), "Grey cast iron EN-GJL-250");
    EXPECT_EQ(Material().TranslateMaterialClassName("Nichtrostender Stahl"), "Stainless steel");
    EXPECT_EQ(Material().TranslateExpansionClassName("Austenitischer Stahl"), "Austenitic steel");
    EXPECT_EQ(Material().TranslateConditionName("neu"), "new");
    Material().SetOldLanguageNo(2, 2);
    EXPECT_EQ(Material().TranslateMaterialClassName("Steel to EN 13480"), "Stahl nach EN 13480");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ShippedData, ExpansionCoefficientsFollowThePublishedValues)
{
    // alpha(T) = 1e-6 (A + B (T - 20)), the mean coefficient from 20 C to T.
    struct Case
    {
        const char* expansionClass;
        double t, alpha, tolerance; // C, 1/K
    };
    // EN 1993-1-2 (3.1a): thermal elongation of carbon steel 1.2e-5 T + 0.4e-8 T^2 - 2.416e-4.
    auto carbon = [](double t) { return (1.2e-5 * t + 0.4e-8 * t * t - 2.416e-4) / (t - 20); };
    const Case cases[] = {
        {"Ferritischer Stahl", 100, carbon(100), 1e-9},
        {"Ferritischer Stahl", 400, carbon(400), 1e-9},
        {"Ferritischer Stahl", 700, carbon(700), 1e-9},
        // EN 10088-1, X5CrNi18-10: 16.0 (20-100 C), 17.0 (20-300 C), 18.0 (20-500 C) 1e-6/K.
        {"Austenitischer Stahl", 100, 16.0e-6, 1e-9},
        {"Austenitischer Stahl", 300, 17.0e-6, 1e-9},
        {"Austenitischer Stahl", 500, 18.0e-6, 1e-9},
    };
    LoadMaterial();
    TClientDataSet& names = Material().MATExpName();
    TClientDataSet& expansion = Material().MATExpansion();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expansionClass << " " << c.t);
        ASSERT_TRUE(names.Locate("ExpansionClassName", TFieldValue(c.expansionClass)));
        ASSERT_TRUE(expansion.Locate("ExpansionClassId", TFieldValue(Int(names, "ExpansionClassId"))));
        const double alpha = 1e-6 * (Num(expansion, "A") + Num(expansion, "B") * (c.t - 20));
        EXPECT_NEAR(alpha, c.alpha, c.tolerance * 1e-6 + 1e-12);
        // IEC 60534-8-3 takes 5000 m/s as the speed of sound in a steel pipe wall.
        EXPECT_EQ(Num(expansion, "CM"), 5000.0);
    }
}

TEST_F(ShippedData, MaterialCurvesGiveTheTabulatedStrengthsAndModuli)
{
    struct Case
    {
        const char* dinNo;
        int property;               // 1 E, 2 Rp0.2
        double t, value, tolerance; // C, N/mm2
    };
    const Case cases[] = {
        // EN 10028-2, minimum 0.2 % proof strength at elevated temperature, thickness up to 16 mm.
        {"1.0345", 2, 200, 182, 1.0},
        {"1.0345", 2, 400, 133, 1.0},
        {"1.0425", 2, 300, 173, 1.0},
        {"1.5415", 2, 450, 147, 1.0},
        {"1.7335", 2, 500, 164, 2.0},
        // EN 10028-7, X6CrNiMoTi17-12-2.
        {"1.4571", 2, 300, 145, 2.5},
        // EN 10088-1, austenitic steels: 200, 186, 172 kN/mm2 at 20, 200, 400 C.
        {"1.4301", 1, 20, 200000, 300},
        {"1.4404", 1, 200, 186000, 300},
        {"1.4571", 1, 400, 172000, 300},
    };
    LoadMaterial();
    TClientDataSet& number = Material().MATNumber();
    TClientDataSet& cross = Table("MATCross");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dinNo << " property " << c.property << " at " << c.t);
        ASSERT_TRUE(number.Locate("DinNo", TFieldValue(c.dinNo)));
        ASSERT_TRUE(cross.Locate("PropertyId;MaterialID",
                                 {TFieldValue(c.property), TFieldValue(Int(number, "MaterialId"))}));
        EXPECT_NEAR(double(Material().CurveValue(Int(cross, "CurveId"), c.t)), c.value, c.tolerance);
    }

    // Every curve stays within its stated error of each of its points and falls with the temperature.
    TClientDataSet& curves = Material().MATCurves();
    TClientDataSet& points = Table("MATCPoints");
    ForEach(curves, [&] {
        const int id = Int(curves, "CurveId");
        SCOPED_TRACE(id);
        const double error = Num(curves, "Error");
        int n = 0;
        ForEach(points, [&] {
            if (Int(points, "CurveId") != id) return;
            ++n;
            const double y = Num(points, "y");
            EXPECT_NEAR(double(Material().CurveValue(id, Num(points, "x"))), y, error + 1e-6);
            EXPECT_LE(error, 0.02 * y);
        });
        EXPECT_GE(n, 5);
        double last = INFINITY;
        for (double t = Num(curves, "TMin"); t <= Num(curves, "TMax"); t += 10) {
            const double v = double(Material().CurveValue(id, t));
            EXPECT_LT(v, last) << "at " << t;
            last = v;
        }
    });
    // Every reference from a material to a curve resolves.
    ForEach(cross, [&] { EXPECT_TRUE(curves.Locate("CurveId", TFieldValue(Int(cross, "CurveId")))); });
}

TEST_F(ShippedData, StandardMotorsAreTheRatedPowersOfIEC60072)
{
    // IEC 60072-1 rated outputs, kW.
    const std::vector<double> powers = {0.06, 0.09, 0.12, 0.18, 0.25, 0.37, 0.55, 0.75, 1.1, 1.5, 2.2,
                                        3,    4,    5.5,  7.5,  11,   15,   18.5, 22,   30,  37,  45,
                                        55,   75,   90,   110,  132,  160,  200,  250,  315, 355, 400,
                                        450,  500,  560,  630,  710,  800,  900,  1000};
    QString path;
    ASSERT_TRUE(LoadPumpMotorDB(path, true));
    TClientDataSet& t = *PumpMotorTable();
    std::vector<double> got;
    ForEach(t, [&] { got.push_back(Num(t, "Pumpenmotorleistung")); });
    EXPECT_EQ(got, powers);
    // EN 50347: the 4-pole motor of 4 kW is frame 112M, of 132 kW frame 315M.
    ASSERT_TRUE(t.Locate("Pumpenmotorleistung", TFieldValue(4.0)));
    EXPECT_EQ(Text(t, "Baugroesse4Pol"), "112M");
    ASSERT_TRUE(t.Locate("Pumpenmotorleistung", TFieldValue(132.0)));
    EXPECT_EQ(Text(t, "Baugroesse4Pol"), "315M");
    // Above the frames the standard assigns, none is given.
    ASSERT_TRUE(t.Locate("Pumpenmotorleistung", TFieldValue(160.0)));
    EXPECT_TRUE(t.FieldByName("Baugroesse4Pol")->IsNull());
}

} // namespace
