// bench-links: app app_ui controlvalve dbdialogs_ui dbdialogs databases Qt6::Widgets pel_program_libraries
// The valve selection dialog on 5,000 valves of a fixture database (two makers, four series): opening it on
// the control-valve window's document (cursors, the suitable series over every valve, the filters) and moving
// to another series (the valves refiltered, links and texts).
#include "app/controlvalve/fMainCVCustom.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "dbdialogs/valvedb/FControlValveDataBase.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/tables/TableSwap.h"
#include "bench/BenchProgram.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Fills the module's tables with the fixture; the shipped content comes back at the end.
class TFixtureDatabase
{
public:
    TFixtureDatabase() : FVdb(*DataModuleVDB())
    {
        for (TClientDataSet* t : Tables()) {
            FSaved.push_back(TakeTableSnapshot(*t));
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
        const auto row = [](TClientDataSet& t, const std::vector<std::pair<const char*, TFieldValue>>& fields) {
            t.Append();
            for (const auto& [name, value] : fields) t.FieldByName(QString::fromLatin1(name))->SetValue(value);
            t.Post();
        };
        row(FVdb.COVManufacturer(), {{"ManufacturerID", -1}, {"ManufacturerName", "Marker"}});
        row(FVdb.COVManufacturer(), {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
        row(FVdb.COVManufacturer(), {{"ManufacturerID", 2}, {"ManufacturerName", "Beta"}});
        for (int s = 1; s <= 4; ++s)
            row(FVdb.COVSeries(), {{"SeriesID", s}, {"StandardId", s % 3 + 1}, {"ValveTypeId", 1},
                                   {"ManufacturerID", s <= 2 ? 1 : 2}, {"SeriesName", QStringLiteral("S %1").arg(s)},
                                   {"KvOrCv", 1}});
        for (int i = 0; i < 5000; ++i)
            row(FVdb.COVBase(), {{"VALVEID", i + 1}, {"SeriesID", i % 4 + 1}, {"KVS", 1.0 + (i % 400)},
                                 {"DNValue", 15.0 + 5 * (i % 60)}, {"CharTypeID", 1}, {"NominalDiameterId", 3}});
        for (TClientDataSet* t : Tables()) t->MergeChangeLog();
    }
    ~TFixtureDatabase()
    {
        const std::vector<TClientDataSet*> tables = Tables();
        for (std::size_t i = 0; i < tables.size(); ++i) RestoreTableSnapshot(*tables[i], FSaved[i]);
    }

private:
    std::vector<TClientDataSet*> Tables() const
    {
        return {&FVdb.COVManufacturer(), &FVdb.COVSeries(), &FVdb.COVBase()};
    }
    TDataModuleVDB& FVdb;
    std::vector<TTableSnapshot> FSaved;
};

struct TSetting
{
    TBenchProgram Program{true};
    TFixtureDatabase Fixture;
    TFormDevavuMainCVCustom Window{std::make_unique<TSCM3ControlValves>()};
    TSetting()
    {
        TCustomMCM3ControlValves& m = *Window.GetMySCM()->GetMCMControlValves();
        m.FluidName->SetText(QStringLiteral("Wasser"));
        EnterValue(m.T1, 20);
        EnterValue(m.P1, 6.8L);
        EnterValue(m.p2, 2.2L);
        EnterValue(m.Qm, 60000);
        EnterValue(m.DNV, 80);
        Window.GetMySCM()->Calculate();
        m.VManufacturer->SetText(QStringLiteral("Alpha"));
        m.VSeries->SetText(QStringLiteral("S 1"));
        Window.GetMySCM()->Calculate();
    }
};

void BM_ValveSelectionOpen(benchmark::State& state)
{
    TSetting setting;
    for (auto _ : state) {
        TFormControlValveDataBase form;
        form.InitCalcComponents(setting.Window.WindowCalcSource(), true);
        benchmark::DoNotOptimize(form.CDSBase().RecordCount());
    }
}
BENCHMARK(BM_ValveSelectionOpen)->Unit(benchmark::kMillisecond);

void BM_ValveSelectionChangeSeries(benchmark::State& state)
{
    TSetting setting;
    TFormControlValveDataBase form;
    form.InitCalcComponents(setting.Window.WindowCalcSource(), true);
    // Every series shown, so that each move goes to another one.
    if (form.HideEmptySeries()) form.SetHideEmptySeries(false);
    TClientDataSet& series = form.CDSSeries();
    for (auto _ : state) {
        series.Next();
        if (series.Eof()) series.First();
        benchmark::DoNotOptimize(form.CDSBase().RecordCount());
    }
}
BENCHMARK(BM_ValveSelectionChangeSeries)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN();
