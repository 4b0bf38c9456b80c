// bench-links: databases
// Choosing a series in the valve selection: the valve list of a series of 5,000 valves is filtered and
// refilled, captions included.
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedb/VDBTables.h"
#include "databases/valvesel/CMValveDataBase.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cValves = 5000;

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
            set("SeriesID", 1);
            set("KVS", 0.01 * i);
            set("NominalDiameterId", 1 + i % 20);
            set("PressureClassId", 1 + i % 2);
            t.Post();
        }
    } else if (name == "COVSeries") {
        t.AppendRecord({1, 1, 1, 1, QStringLiteral("Large"), 1, 1});
        t.AppendRecord({2, 1, 1, 1, QStringLiteral("Empty"), 1, 1});
    } else if (name == "COVDNTable") {
        for (int i = 1; i <= 20; ++i)
            t.AppendRecord({i, 3, QStringLiteral("DN %1").arg(10 * i), 10.0 * i,
                            QStringLiteral("%1\"").arg(i), 25.4 * i});
    } else if (name == "COVManufacturer") {
        t.AppendRecord({-1, "Marker"});
        t.AppendRecord({1, "Maker"});
    } else if (name == "COVPNTable") {
        t.AppendRecord({1, "PN 16", 1, 16.0});
        t.AppendRecord({2, "PN 40", 1, 40.0});
    } else if (name == "DevavuLanguages") {
        t.AppendRecord({2, "Deutsch"});
        t.AppendRecord({3, "English"});
    }
    t.SetLogChanges(true);
}

QString Folder(QTemporaryDir& dir)
{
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
}

void BM_ChooseSeriesOf5000Valves(benchmark::State& state)
{
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings.filePath("system"));
    QTemporaryDir dir;
    QString path = Folder(dir);
    auto db = std::make_unique<TDataModuleVDB>();
    if (!db->LoadValveDatabase(path, true, true)) state.SkipWithError("load failed");
    SetDataModuleVDB(std::move(db));
    {
        TCMValveDatabase module;
        module.InitSwitches();
        module.VManufacturer->SetText(QStringLiteral("Maker"));
        for (auto _ : state) {
            state.PauseTiming();
            module.VSeries->SetText(QStringLiteral("Empty"));
            state.ResumeTiming();
            module.VSeries->SetText(QStringLiteral("Large"));
            if (module.AllValves->GetValueCount() != cValves) state.SkipWithError("list not filled");
        }
    }
    SetDataModuleVDB(nullptr);
}
BENCHMARK(BM_ChooseSeriesOf5000Valves)->Unit(benchmark::kMillisecond);

} // namespace
