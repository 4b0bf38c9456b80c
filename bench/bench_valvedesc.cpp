// bench-links: databases
// The curve objects of a valve description (evaluation and inversion of a degree-9 characteristic) and
// one locate of a valve in a database of 2,000 valves.
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedb/VDBTables.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cValves = 2000;
constexpr int cCurves = 4000;
constexpr int cSeries = 40;

// An equal-percentage-like characteristic, rising on [0, 1] from 0.02 to 1.
struct TCharacteristic : tCustomFunctionDescription
{
    TCharacteristic()
    {
        fk = {0.02L, 0.18L, 0.05L, -0.02L, 0.01L, 0, 0, 0, 0.06L, 0.7L};
        fTmin = 0;
        fTmax = 1;
        fFunctionType = 1;
        fValid = true;
    }
};

void BM_CurveValueDegree9(benchmark::State& state)
{
    const TCharacteristic c;
    Extended x = 0;
    for (auto _ : state) {
        bool outside = false;
        benchmark::DoNotOptimize(c.CurveValue(x, outside));
        x = x >= 1 ? 0 : x + 0.001L;
    }
}
BENCHMARK(BM_CurveValueDegree9);

void BM_InvCurveValueDegree9(benchmark::State& state)
{
    const TCharacteristic c;
    Extended y = 0.03L;
    long steps = 0, calls = 0;
    for (auto _ : state) {
        bool outside = false;
        benchmark::DoNotOptimize(c.InvCurveValue(y, outside));
        steps += c.LastInversionSteps();
        ++calls;
        y = y >= 0.99L ? 0.03L : y + 0.0097L;
    }
    state.counters["steps_per_call"] = calls ? static_cast<double>(steps) / static_cast<double>(calls) : 0.0;
}
BENCHMARK(BM_InvCurveValueDegree9);

void Fill(TClientDataSet& t, const QString& name)
{
    t.SetLogChanges(false);
    auto set = [&](const char* field, const TFieldValue& v) {
        t.FieldByName(QString::fromLatin1(field))->SetValue(v);
    };
    if (name == "COVBase") {
        for (int i = 1; i <= cValves; ++i) {
            t.Append();
            set("VALVEID", i);
            set("SeriesID", 1 + i % cSeries);
            set("KVS", 0.1 * i);
            set("NominalDiameterId", 1 + i % 20);
            set("PressureClassId", 1 + i % 2);
            set("FL2Curve", 1 + (2 * i) % cCurves);
            set("ZYCurve", 2 + (2 * i) % cCurves);
            set("FDCurve", 3 + (2 * i) % cCurves);
            set("SND_DN", "ab");
            t.Post();
        }
    } else if (name == "COVSeries") {
        for (int i = 1; i <= cSeries; ++i)
            t.AppendRecord({i, 1, 1, 1 + i % 5, QStringLiteral("Series %1").arg(i), 1, 1, 13});
    } else if (name == "COVCurve") {
        for (int i = 1; i <= cCurves; ++i)
            t.AppendRecord({i, 1, 1 + i % cSeries, 0.0, 2, 1.0, 0.5, 0.3, -0.1, 0.01});
    } else if (name == "COVSoundLevelSeries") {
        for (int i = 1; i <= 4 * cSeries; ++i)
            t.AppendRecord({i, 1 + i % cSeries, 1 + i % 2, 1, 0.1 * (i % 10)});
    } else if (name == "COVDNTable") {
        for (int i = 1; i <= 20; ++i)
            t.AppendRecord({i, 3, QStringLiteral("DN %1").arg(10 * i), 10.0 * i,
                            QStringLiteral("%1\"").arg(i), 25.4 * i});
    } else if (name == "COVManufacturer") {
        t.AppendRecord({-1, "Marker"});
        for (int i = 1; i <= 5; ++i) t.AppendRecord({i, QStringLiteral("Maker %1").arg(i)});
    } else if (name == "COVPNTable") {
        t.AppendRecord({1, "PN 16", 1, 16.0});
        t.AppendRecord({2, "PN 40", 1, 40.0});
    } else if (name == "DevavuLanguages") {
        t.AppendRecord({2, "Deutsch"});
        t.AppendRecord({3, "English"});
    }
    t.SetLogChanges(true);
}

QString Folder()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString f = dir.path() + u'/';
        for (const TTableLayout& l : VDBTableLayouts()) {
            if (l.Name == "DevavuStandard") continue;
            TClientDataSet t;
            CreateTableFromLayout(t, l);
            Fill(t, l.Name);
            t.MergeChangeLog();
            t.SaveToFile(f + l.Name + ".CDS");
        }
        return f;
    }();
    return folder;
}

// Arg 1: the database names its valves by Cv and ANSI size (another document's choice), so the locate
// reads the caption under its own naming.
void BM_LocateValve(benchmark::State& state)
{
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings.filePath("system"));
    TDataModuleVDB module;
    QString path = Folder();
    if (!module.LoadValveDatabase(path, true, true)) state.SkipWithError("load failed");
    module.SetUseKv(state.range(0) == 0);
    module.SetUseDIN(state.range(0) == 0);
    tValveDescription d;
    // Valve 1000 of series 1 (maker 2), alternating with valve 1040 of the same series.
    int valve = 1000;
    for (auto _ : state) {
        d.LocateValve(module, 2, 1, valve, "Maker 2", "Series 1", QString(), true, true, true);
        if (!d.ValveFound()) state.SkipWithError("valve not found");
        valve = valve == 1000 ? 1040 : 1000;
    }
}
BENCHMARK(BM_LocateValve)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
