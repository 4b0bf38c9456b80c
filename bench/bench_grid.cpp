// bench-links: controls_ui foundation_tables
// A grid over a table of 20,000 records: paging through it draws each visible cell through the table
// layer's display formats, and moving the selection moves the dataset's cursor.
#include "controls/ui/DataSetGrid.h"
#include "foundation/tables/ClientDataSet.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int cRows = 20000;

struct TGridFixture
{
    TGridFixture()
    {
        ds.FieldDefs().Add(QStringLiteral("F0"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("F1"), ftString, 30);
        ds.FieldDefs().Add(QStringLiteral("F2"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("F3"), ftInteger);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("F2"))->SetDisplayFormat(QStringLiteral("0.0#####"));
        ds.DisableControls();
        for (int i = 0; i < cRows; ++i)
            ds.AppendRecord({double(i + 1), QStringLiteral("Stufe %1").arg(i), 1.0 / (i + 1), i % 97});
        ds.EnableControls();
        ds.First();
        view.SetDataSet(&ds);
        view.CreateAllItems();
        view.resize(600, 400);
        view.show();
        QApplication::processEvents();
    }
    TClientDataSet ds;
    TGridTableView view;
};

// Made on first use and freed before the application object goes.
std::unique_ptr<TGridFixture> gFixture;

TGridFixture& Fixture()
{
    if (!gFixture) gFixture = std::make_unique<TGridFixture>();
    return *gFixture;
}

} // namespace

// One page down and its repaint, wrapping at the end.
static void BM_GridScrollPage(benchmark::State& state)
{
    TGridFixture& f = Fixture();
    QScrollBar* bar = f.view.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        f.view.viewport()->repaint();
    }
    state.counters["rows"] = f.view.model()->rowCount();
}
BENCHMARK(BM_GridScrollPage);

// Selecting a row far away: the cursor follows and the view scrolls there.
static void BM_GridSelectRow(benchmark::State& state)
{
    TGridFixture& f = Fixture();
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % cRows;
        f.view.setCurrentIndex(f.view.model()->index(row, 0));
        benchmark::DoNotOptimize(f.ds.RecNo());
    }
}
BENCHMARK(BM_GridSelectRow);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFixture.reset();
    return 0;
}
