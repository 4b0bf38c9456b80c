// bench-links: databases
// Loading a valve database folder of 2,000 valves and 4,000 curves, and naming every valve.
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedb/VDBTables.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int cValves = 2000;
constexpr int cCurves = 4000;
constexpr int cSeries = 40;

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Fill(TClientDataSet& t, const QString& name)
{
    t.SetLogChanges(false);
    auto set = [&](const char* field, const TFieldValue& v) { t.FieldByName(QString::fromLatin1(field))->SetValue(v); };
    if (name == "COVBase") {
        for (int i = 1; i <= cValves; ++i) {
            t.Append();
            set("VALVEID", i);
            set("SeriesID", 1 + i % cSeries);
            set("KVS", 0.1 * i);
            set("Cvs", 0.117 * i);
            set("NominalDiameterId", 1 + i % 20);
            set("PressureClassId", 1 + i % 4);
            set("FL2Curve", 1 + (2 * i) % cCurves);
            set("ZYCurve", 2 + (2 * i) % cCurves);
            set("SND_DN", "ab");
            t.Post();
        }
    } else if (name == "COVSeries") {
        for (int i = 1; i <= cSeries; ++i) t.AppendRecord({i, 1 + i % 3, 1 + i % 4, 1 + i % 5, QStringLiteral("Series %1").arg(i), 1, 1 + i % 3});
    } else if (name == "COVCurve") {
        for (int i = 1; i <= cCurves; ++i)
            t.AppendRecord({i, 1, 1 + i % cSeries, 0.0, 2, 1.0, 0.5, 0.3, -0.1, 0.01});
    } else if (name == "COVDNTable") {
        for (int i = 1; i <= 20; ++i)
            t.AppendRecord({i, 3, QStringLiteral("DN %1").arg(10 * i), 10.0 * i, QStringLiteral("%1\"").arg(i), 25.4 * i});
    } else if (name == "COVManufacturer") {
        t.AppendRecord({-1, "Marker"});
        for (int i = 1; i <= 5; ++i) t.AppendRecord({i, QStringLiteral("Maker %1").arg(i)});
    } else if (name == "COVPNTable") {
        t.AppendRecord({1, "PN 16", 1, 16.0});
        t.AppendRecord({2, "PN 40", 1, 40.0});
        t.AppendRecord({3, "Class 150", 2, 20.0});
        t.AppendRecord({4, "Class 300", 2, 50.0});
    } else if (name == "DevavuLanguages") {
        t.AppendRecord({2, "Deutsch"});
        t.AppendRecord({3, "English"});
    }
    t.SetLogChanges(true);
}

const QString& Folder()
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

void Settings()
{
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings.filePath("system"));
}

void BM_LoadValveDatabase(benchmark::State& state)
{
    Settings();
    const QString folder = Folder();
    long grown = 0;
    for (auto _ : state) {
        const long before = ResidentKiB();
        TDataModuleVDB module;
        QString path = folder;
        if (!module.LoadValveDatabase(path, true, true)) state.SkipWithError("load failed");
        grown = ResidentKiB() - before;
        benchmark::DoNotOptimize(module.COVBase().RecordCount());
    }
    state.counters["resident_KiB"] = static_cast<double>(grown);
}
BENCHMARK(BM_LoadValveDatabase)->Unit(benchmark::kMillisecond);

void BM_CaptionsOfAllValves(benchmark::State& state)
{
    Settings();
    TDataModuleVDB module;
    QString path = Folder();
    if (!module.LoadValveDatabase(path, true, true)) state.SkipWithError("load failed");
    TClientDataSet& base = module.COVBase();
    for (auto _ : state) {
        base.RefreshCalculated();
        qsizetype chars = 0;
        for (base.First(); !base.Eof(); base.Next()) chars += base.FieldByName("Caption")->AsString().size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_CaptionsOfAllValves)->Unit(benchmark::kMillisecond);

} // namespace
