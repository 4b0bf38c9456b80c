// bench-links: app app_ui controlvalve output output_ui Qt6::Widgets pel_program_libraries
// Entering the export wizard's template page: the search of the template folders, here 200 HTML templates
// with their descriptions in nested folders, each template made and its description read.
#include "app/edition/ui/FMainTez.h"
#include "bench/BenchProgram.h"
#include "foundation/settings/UMainOptions.h"
#include "output/export/ui/FExportWizard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void Write(const QString& file, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void BM_EnterTemplatePageOver200Templates(benchmark::State& state)
{
    TBenchProgram program(true);
    QTemporaryDir folder;
    for (int i = 0; i < 200; ++i) {
        const QString name = folder.filePath(QStringLiteral("%1/t%2/%3/v%4.html")
                                                 .arg(i < 100 ? "private" : "public")
                                                 .arg(i % 10)
                                                 .arg(i % 3)
                                                 .arg(i));
        Write(name, "<p>{Param(Identifier, DisplayText)}</p>");
        Write(name + QStringLiteral(".mxe"),
              QByteArray("[Informations]\nCaption=Vorlage ") + QByteArray::number(i) +
                  "\n[Calculations]\nModules=TSCMTez\nCount=Continous\n");
    }
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate();
    // After the window, which reads the options anew.
    MainOptions().SetPrivateTemplatePath(folder.filePath(QStringLiteral("private/")));
    MainOptions().SetPublicTemplatePath(folder.filePath(QStringLiteral("public/")));
    TFormExportWizard wizard;
    wizard.SetMxForm(window.get(), ExportFormOf(*window));
    for (QRadioButton* b : wizard.FormatButtons)
        if (b->property("Tag").toInt() == int(etkHtml)) b->click();
    for (auto _ : state) {
        wizard.SetTemplateListOK(false);
        wizard.FillTemplateList();
        benchmark::DoNotOptimize(wizard.ListBoxTemplate);
    }
    if (wizard.ListBoxTemplate->count() != 200) state.SkipWithError("not every template was listed");
    window->SetDataChanged(false);
}
BENCHMARK(BM_EnterTemplatePageOver200Templates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
