// bench-links: app app_ui controlvalve dbdialogs_ui dbdialogs databases fluids Qt6::Widgets pel_program_libraries
// "Erdgaszusammensetzungen" on a list of 1,000 mixtures in the control-valve window: opened (the document's
// composition compared with the list, the grid filled and shown) and cancelled.
#include "app/edition/ui/FMainTez.h"
#include "calcui/ui/ValueDialog.h"
#include "controls/ui/DataSetGrid.h"
#include "controlvalve/SCM3ControlValves.h"
#include "dbdialogs/valuedialogs/FSelectAGAConcentrations.h"
#include "fluids/CDSAGA.h"
#include "fluids/uExtSubstances.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/tables/TableProcs.h"
#include "bench/BenchProgram.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_GasMixturesOpenAndCancel(benchmark::State& state)
{
    TBenchProgram program(true);
    TCDSAGA* db = CDSAGA();
    if (!db) {
        state.SkipWithError("no mixture database");
        return;
    }
    db->SetAGA8(false);
    const QString publicPath = MainOptions().PublicTemplatePath();
    const QString privatePath = MainOptions().PrivateTemplatePath();
    // The list file written whole, then read as the program reads it.
    std::vector<TFieldDef> defs;
    const auto field = [&defs](const QString& name, TFieldType type, int size = 0) {
        TFieldDef d;
        d.Name = name;
        d.DataType = type;
        d.Size = size;
        defs.push_back(d);
    };
    field(QStringLiteral("ConcNo"), ftInteger);
    field(QStringLiteral("ConcName"), ftString, 30);
    field(QStringLiteral("ConcType"), ftInteger);
    field(QStringLiteral("LastUsed"), ftDateTime);
    for (int i = 0; i < 21; ++i) field(QStringLiteral("X%1").arg(i), ftFloat);
    std::vector<std::vector<TFieldValue>> records;
    for (int i = 0; i < 1000; ++i) {
        std::vector<TFieldValue> row(defs.size());
        row[0] = TFieldValue(i + 1);
        row[1] = TFieldValue(QStringLiteral("Gas %1").arg(i));
        row[2] = TFieldValue(0);
        row[4] = TFieldValue(80.0 + i * 1e-3);
        row[5] = TFieldValue(20.0 - i * 1e-3);
        records.push_back(std::move(row));
    }
    TClientDataSet list;
    CreateBuiltInTable(list, defs, records);
    list.SaveToFile(TableFileName(db->DBPath(), QStringLiteral("AGA")));
    db->LoadFromFile();
    TFormDevavuMainControlValves window;
    window.FormCreate();
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    // The window's start reads the options again.
    MainOptions().SetPublicTemplatePath(publicPath);
    MainOptions().SetPrivateTemplatePath(privatePath);
    TCustomSCM3ControlValves& doc = *window.GetMySCM();
    doc.CalcItemByName(QStringLiteral("FluidName"))->SetText(QStringLiteral("Methan"));
    doc.CalcItemByName(QStringLiteral("Concentration"))->SetText(QStringLiteral("Gas 500"));
    doc.Calculate();
    TValueDialog* dialog = window.ValueDialog(QStringLiteral("DConcentration1"));
    if (!dialog) {
        state.SkipWithError("no mixture dialog");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        QTimer::singleShot(0, [&rows] {
            if (auto* form = qobject_cast<TFormSelectAGAConcentrations*>(QApplication::activeModalWidget())) {
                rows = form->Grid()->model()->rowCount();
                form->reject();
            }
        });
        dialog->Execute(nullptr);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GasMixturesOpenAndCancel)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
