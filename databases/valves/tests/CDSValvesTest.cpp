#include "databases/valves/CDSValves.h"
#include "foundation/tables/TableProcs.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

const double cNull = std::numeric_limits<double>::quiet_NaN();

struct TRow
{
    double v[15];
    const char* fl2Set;
    const char* fdSet;
};

struct TSet
{
    const char* name;
    double k[10];
};

// The table as published with the typical values: id, type, trim, direction, MinKvs, MaxKvs, FLQ, XFZ, XT,
// FD, Rw, F1, F2, G1, G2 (cNull: empty), then the names of the FL2 and Fd coefficient sets.
const TRow cRows[] = {
    {1, 1, 11, 1, 0, 1, 0.87, 0.85, 0.85, 0.7, 0.25, -7, 0, -3.5, 0.8, "P1", "Q1"},
    {2, 1, 11, 2, 0, 1, 0.75, 0.6, 0.72, 1, 0.25, -7, 0, -3.5, 0.8, "P2", "Q2"},
    {3, 1, 11, 1, 1, cNull, 0.81, 0.35, 0.74, 0.46, 0.25, -7, 0, -3.5, 0.8, "P3", "Q1"},
    {4, 1, 11, 2, 1, cNull, 0.66, 0.2, 0.68, 1, 0.25, -7, 0, -3.5, 0.8, "P2", "Q2"},
    {5, 1, 15, 1, cNull, cNull, 0.81, cNull, 0.72, 0.41, 0.25, -7, 0, -3, 0.8, "P4", "Q3"},
    {6, 1, 15, 2, cNull, cNull, 0.81, cNull, 0.72, 0.41, 0.25, -7, 0, -3, 0.8, "P4", "Q3"},
    {7, 1, 13, 1, cNull, cNull, 0.81, cNull, 0.77, 0.41, 0.25, -7.2, 0.2, -4.5, 0.9, "P4", "Q3"},
    {8, 1, 13, 2, cNull, cNull, 0.72, cNull, 0.72, 0.41, 0.25, -7.2, 0.2, -4.5, 0.9, "P4", "Q3"},
    {9, 1, 14, 1, cNull, cNull, 0.81, 0.475, 0.71, 0.09, 0.25, -7.1, 0.2, -4.4, 0, "P3", "Q4"},
    {10, 1, 14, 2, cNull, cNull, 0.81, 0.475, 0.71, 0.09, 0.25, -7.1, 0.2, -4.4, 0, "P3", "Q4"},
    {11, 2, 21, 1, cNull, cNull, 0.73, 0.25, 0.63, 0.42, 0.25, -7, 0, -3.2, 1.3, "P5", "Q5"},
    {12, 2, 21, 2, cNull, cNull, 0.55, 0.2, 0.45, 0.42, 0.25, -7, 0, -3.2, 1.3, "P6", "Q5"},
    {13, 2, 22, 1, cNull, cNull, 0.64, cNull, 0.57, 0.44, 0.25, -7, 0, -3.2, 1.3, "P7", "Q5"},
    {14, 2, 22, 2, cNull, cNull, 0.65, cNull, 0.58, 0.44, 0.25, -7, 0, -3.2, 1.3, "P8", "Q5"},
    {15, 3, 31, 1, cNull, cNull, 0.5, 0.2, 0.4, 0.57, 0.5, -6.9, 0, -3, 1, "P9", "Q6"},
    {16, 3, 31, 2, cNull, cNull, 0.5, 0.2, 0.4, 0.57, 0.5, -6.9, 0, -3, 1, "P9", "Q6"},
    {17, 3, 34, 1, cNull, cNull, 0.64, cNull, 0.47, 0.5, 0.5, -6.9, 0, -3, 1, "P9", "Q6"},
    {18, 3, 34, 2, cNull, cNull, 0.64, cNull, 0.47, 0.5, 0.5, -6.9, 0, -3, 1, "P9", "Q6"},
    {19, 3, 32, 1, cNull, cNull, 0.58, cNull, 0.43, 0.3, 0.5, -6.9, 0, -3, 1, "P9", "Q7"},
    {20, 3, 32, 2, cNull, cNull, 0.58, cNull, 0.43, 0.3, 0.5, -6.9, 0, -3, 1, "P9", "Q7"},
    {21, 3, 33, 1, cNull, cNull, 0.59, cNull, 0.4, 0.57, 0.5, -7, 0, -3.2, 1, "P10", "Q6"},
    {22, 3, 33, 2, cNull, cNull, 0.59, cNull, 0.4, 0.57, 0.5, -7, 0, -3.2, 1, "P10", "Q6"},
    {23, 4, 42, 1, cNull, cNull, 0.41, 0.15, 0.36, 0.98, 0.25, -6.9, 0, -3, 1, "P11", "Q8"},
    {24, 4, 42, 2, cNull, cNull, 0.41, 0.15, 0.36, 0.98, 0.25, -6.9, 0, -3, 1, "P11", "Q8"},
    {25, 4, 41, 1, cNull, cNull, 0.58, cNull, 0.47, 0.99, 0.25, -6.8, 0, -2.7, 1, "P12", "Q8"},
    {26, 4, 41, 2, cNull, cNull, 0.58, cNull, 0.47, 0.99, 0.25, -6.8, 0, -2.7, 1, "P12", "Q8"},
    {27, 5, cNull, 1, cNull, cNull, 0.4, 0.2, 0.5, 0.46, 0.25, -7, 0, -3, 1, "P3", "Q1"},
    {28, 5, cNull, 2, cNull, cNull, 0.4, 0.2, 0.5, 1, 0.25, -7, 0, -3, 1, "P2", "Q2"},
    {29, 1, 12, 1, cNull, cNull, 0.81, cNull, 0.72, 0.41, 0.25, -7, 0, -3, 0.8, "P4", "Q3"},
    {30, 1, 12, 2, cNull, cNull, 0.81, cNull, 0.72, 0.41, 0.25, -7, 0, -3, 0.8, "P4", "Q3"},
};

const TSet cSets[] = {
    {"P1", {1.0553616, -0.05354922, -0.22323019, -2.9048042, 28.00219, -95.668481, 168.80476, -165.0075, 85.15367, -18.168903}},
    {"P2", {0.46475348, 1.3949654, 3.9420447, 38.621276, -470.05395, 1728.9158, -3207.1951, 3274.7228, -1759.33, 389.50153}},
    {"P3", {1.0800205, -0.19764657, -0.23790606, 3.7975677, -18.015331, 48.741099, -80.200635, 79.344012, -43.248629, 9.9375288}},
    {"P4", {1.0405206, -0.002598475, -0.35396517, 8.2871386, -61.561333, 199.57094, -341.93039, 326.09949, -164.49263, 34.342948}},
    {"P5", {1.1443356, -0.27965942, 0.97409356, -15.332472, 73.832711, -167.20185, 207.03848, -144.85994, 54.354712, -8.676028}},
    {"P6", {1.3298356, -0.60947362, -0.097569904, 14.968127, -113.13547, 382.71459, -695.70464, 705.82267, -377.53871, 83.170911}},
    {"P7", {1.1680577, -0.20130586, 0.057335134, -0.26944382, 0.20678247, 0, 0, 0, 0, 0}},
    {"P8", {1.1122613, -0.34362767, 2.5942267, -28.291264, 148.48181, -426.19012, 716.60385, -703.7138, 373.32682, -82.603224}},
    {"P9", {1.2071241, -0.29656834, 3.1369495, -14.996104, 29.115874, -26.254124, 8.964517, 0, 0, 0}},
    {"P10", {1.2672483, -0.028926121, -0.81854698, 1.9848681, -1.6229511, -4.0647327, 6.7543437, -2.6000477, 0, 0}},
    {"P11", {1.3855243, -0.10875269, -0.94414347, 12.72144, -108.11203, 382.08899, -702.95602, 715.2417, -382.11368, 83.739822}},
    {"P12", {1.1630966, 0.54619471, 0.06970002, -18.212198, 72.308017, -141.67802, 162.38394, -111.11232, 43.06474, -7.5567293}},
    {"Q1", {0.11, 1.4435812, -7.1440575, 50.974284, -161.93498, 247.76483, -181.05944, 50.845787, 0, 0}},
    {"Q2", {0.1, 1.6043651, -12.488426, 88.37963, -279.22454, 429.97685, -318.28704, 90.939153, 0, 0}},
    {"Q3", {0.30698305, 2.241473, 19.383385, -144.67618, 311.27708, -27.010271, -921.18464, 1546.1901, -1057.2768, 271.7523}},
    {"Q4", {5, -22.292262, 46.449504, -5.5877976, -110.42907, 141.55506, -53.695437, 0, 0, 0}},
    {"Q5", {0.10077634, 1.8432426, 0.28725827, 21.716134, -354.35479, 1561.1566, -3263.6866, 3621.7899, -2065.5321, 477.68236}},
    {"Q6", {0.30038482, 1.5977961, -1.5137418, 39.469284, -369.47772, 1413.1305, -2784.9011, 2994.3591, -1672.4461, 380.48252}},
    {"Q7", {0.23412698, 0.24371693, 1.0372024, 1.6137566, -5.1463294, 3.0175265, 0, 0, 0, 0}},
    {"Q8", {0.55112379, 0.75232086, -5.3679622, 65.885839, -408.54955, 1318.8688, -2369.9577, 2391.0822, -1265.4435, 273.17607}},
};

const char* const cColumns[15] = {"VALVEDATAID", "ValveType", "ValveTrim", "FlowDirection", "MinKvs",
                                  "MaxKvs",      "FLQ",       "XFZ",       "XT",            "FD",
                                  "Rw",          "F1",        "F2",        "G1",            "G2"};

const TSet& SetNamed(const char* name)
{
    for (const TSet& s : cSets)
        if (std::string(s.name) == name) return s;
    throw std::runtime_error(name);
}

// A cell of the current row: NaN for an empty one, so that it compares with cNull.
double Cell(const TClientDataSet& t, const QString& field)
{
    const TField* f = t.FieldByName(field);
    return f->IsNull() ? cNull : f->AsFloat();
}

void ExpectSame(double expected, double actual, const QString& what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what.toStdString() << " should be empty";
    else
        EXPECT_EQ(actual, expected) << what.toStdString();
}

TEST(TypicalValues, EveryRowAndCoefficientSetIsThePublishedOne)
{
    TDataModuleCDSValves m;
    TClientDataSet& t = m.cdsValveDat7();
    ASSERT_EQ(t.RecordCount(), 30);
    ASSERT_EQ(t.StoredFieldCount(), 35);
    // The third FL2 coefficient keeps its historic spelling.
    EXPECT_EQ(t.Fields(17)->FieldName(), "K2Fl");
    t.First();
    for (const TRow& r : cRows) {
        ASSERT_FALSE(t.Eof());
        SCOPED_TRACE(r.v[0]);
        for (int c = 0; c < 15; ++c) ExpectSame(r.v[c], Cell(t, QString::fromLatin1(cColumns[c])), cColumns[c]);
        const TSet& fl2 = SetNamed(r.fl2Set);
        const TSet& fd = SetNamed(r.fdSet);
        for (int k = 0; k < 10; ++k) {
            ExpectSame(fl2.k[k], t.Fields(15 + k)->AsFloat(), QStringLiteral("K%1FL").arg(k));
            ExpectSame(fd.k[k], Cell(t, QStringLiteral("K%1FD").arg(k)), QStringLiteral("K%1FD").arg(k));
        }
        t.Next();
    }
    EXPECT_TRUE(t.Eof());
}

// Row id, FLQ and XT of the row made current.
struct TFit
{
    int id;
    double flq, xt;
};

TFit Current(const TDataModuleCDSValves& m)
{
    const TClientDataSet& t = m.cdsValveDat7();
    return {t.FieldByName("VALVEDATAID")->AsInteger(), t.FieldByName("FLQ")->AsFloat(),
            t.FieldByName("XT")->AsFloat()};
}

TEST(TypicalValues, LocateStandardValveFindsTheRowOfTypeTrimDirectionAndKvs)
{
    struct Case
    {
        const char* name;
        int type, trim, direction;
        Extended kvs;
        int id;
        double flq, xt;
    };
    const Case cases[] = {
        {"small globe valve, V-port", 1, 11, 1, 0.5L, 1, 0.87, 0.85},
        {"larger globe valve, V-port", 1, 11, 1, 5, 3, 0.81, 0.74},
        {"Kvs on the limit of both rows: the first", 1, 11, 1, 1, 1, 0.87, 0.85},
        {"globe valve without trim: trim 13", 1, 0, 2, 40, 8, 0.72, 0.72},
        {"butterfly trim without a row: the first fitting row", 3, 35, 1, 100, 15, 0.5, 0.4},
        {"flow direction 0 counts as 1", 2, 22, 0, 10, 13, 0.64, 0.57},
        {"no Kvs counts as 100: the larger V-port row", 1, 11, 2, NA, 4, 0.66, 0.68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataModuleCDSValves m;
        ASSERT_TRUE(m.LocateStandardValve(c.type, c.trim, c.direction, c.kvs));
        const TFit f = Current(m);
        EXPECT_EQ(f.id, c.id);
        EXPECT_EQ(f.flq, c.flq);
        EXPECT_EQ(f.xt, c.xt);
    }
}

TEST(TypicalValues, AFittingCurrentRowStaysAndAnUnknownTypeFindsNone)
{
    TDataModuleCDSValves m;
    ASSERT_TRUE(m.LocateStandardValve(1, 11, 1, 5));
    EXPECT_EQ(Current(m).id, 3);
    // The same question again needs no new filter.
    const QString filter = m.cdsValveDat7().Filter();
    ASSERT_TRUE(m.LocateStandardValve(1, 11, 1, 7));
    EXPECT_EQ(Current(m).id, 3);
    EXPECT_EQ(m.cdsValveDat7().Filter(), filter);
    EXPECT_FALSE(m.LocateStandardValve(6, 0, 1, 5));
}

TEST(TypicalValues, TypicalSoundValuesUnderTheEquivalentType)
{
    struct Case
    {
        const char* name;
        int type, trim, direction;
        double f1, f2, g1, g2;
    };
    const Case cases[] = {
        {"ball valve, segmented", 4, 41, 1, -6.8, 0, -2.7, 1},
        {"type 9 is a globe valve (row 7, trim 13)", 9, 13, 1, -7.2, 0.2, -4.5, 0.9},
        {"type 6 takes the other valves' row 27", 6, 0, 1, -7, 0, -3, 1},
        {"type 7 takes the other valves' row 28", 7, 0, 2, -7, 0, -3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataModuleCDSValves m;
        tTypicalSoundValues v;
        m.GetTypicalValues7(c.type, c.trim, c.direction, 10, v);
        EXPECT_EQ(v.f1, Extended(c.f1));
        EXPECT_EQ(v.f2, Extended(c.f2));
        EXPECT_EQ(v.g1, Extended(c.g1));
        EXPECT_EQ(v.g2, Extended(c.g2));
    }
    EXPECT_EQ(TDataModuleCDSValves::EquivalentValveTypeID(9), 1);
    EXPECT_EQ(TDataModuleCDSValves::EquivalentValveTypeID(6), 5);
    EXPECT_EQ(TDataModuleCDSValves::EquivalentValveTypeID(7), 5);
}

TEST(TypicalValues, NoFittingRowGivesNoValues)
{
    TDataModuleCDSValves m;
    // Only a negative flow direction or type could fail: the equivalent type always has rows, so empty the
    // table to see the missing answer.
    m.cdsValveDat7().EmptyDataSet();
    tTypicalSoundValues v;
    v.f1 = 1;
    m.GetTypicalValues7(1, 11, 1, 5, v);
    EXPECT_EQ(v.f1, NA);
    EXPECT_EQ(v.f2, NA);
    EXPECT_EQ(v.g1, NA);
    EXPECT_EQ(v.g2, NA);
}

} // namespace
