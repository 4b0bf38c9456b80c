// bench-links: help_ui app_ui pel_program_libraries
// The help-project checker on a generated project of 500 topic pages in both languages, each with its alias,
// map entry and context-id item: the errors-only run before help editing (target under 100 ms) and the full
// run that reads every page of both languages (target under 1 s); and the checker's window rebuilding its list
// of messages and the current message's page.
#include "help/checker/FLinkErrors.h"
#include "help/checker/LinkErrors.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include "BenchProgram.h"
#include "foundation/decl/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Creates the folder first, since QFile does not. An existing file is replaced, and the content is
// flushed and closed when f goes out of scope.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Writes a whole help project into a temporary program folder and then opens it. The members are
// constructed before the constructor's body runs, in the order declared: Scope needs the path of
// Program, so Program must stay ahead of it. On destruction Project and Scope go before the
// folders are deleted.
struct TGeneratedProject
{
    // strayIds context-id items beyond the pages, whose ids the map lacks: one message each.
    explicit TGeneratedProject(int strayIds = 0)
    {
        // Sends the user and system INI settings to the temporary folder, so that the settings of
        // the machine neither influence the run nor are changed by it. It acts on QSettings
        // objects created afterwards, hence its place at the top.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, Settings.filePath(QStringLiteral("system")));
        QByteArray files, alias, map, ccx;
        for (int i = 0; i < 500; ++i) {
            // The four entries of a page have to agree for a check without messages. Page 7 gives
            // the file Ventil\Page7.htm, the alias Ventil_Page7, the map id 1007 and the item
            // FormVentil.Edit7 with the same id 1007.
            const QByteArray n = QByteArray::number(i);
            const QByteArray name = "Ventil\\Page" + n + ".htm";
            files += name + "\r\n";
            alias += "Ventil_Page" + n + "=" + name + "\r\n";
            map += "#define Ventil_Page" + n + "\t" + QByteArray::number(1000 + i) + "\r\n";
            ccx += "FormVentil.Edit" + n + "\t" + QByteArray::number(1000 + i) + "\t-1\t\t-1\r\n";
            // Both languages get the same file names, but heading and text differ: "Hilfe Thema 7"
            // against "Help Thema 7".
            for (const char* lang : {"Hilfe", "Help"}) {
                const QByteArray heading = QByteArray(lang) + " Thema " + n;
                Write(Program.filePath(QLatin1String(lang) + QStringLiteral("/Source/Ventil/Page") + QString::number(i) + QStringLiteral(".htm")),
                      "<html>\r\n<head><title>" + heading + "</title></head>\r\n<body>\r\n<p class=\"banner\">" + heading +
                          "</p>\r\n<p>" + QByteArray(lang) + " " + QByteArray(1500, 'x') + " " + n + "</p>\r\n</body>\r\n</html>\r\n");
            }
        }
        // The map ends at 1499, so ids from 5000 up cannot meet a page's id.
        for (int i = 0; i < strayIds; ++i)
            ccx += "FormVentil.Stray" + QByteArray::number(i) + "\t" + QByteArray::number(5000 + i) + "\t-1\t\t-1\r\n";
        Write(Program.filePath(QStringLiteral("Hilfe/Source/Ventil.hhc")), "<html></html>");
        Write(Program.filePath(QStringLiteral("Hilfe/Source/Ventil.hhk")), "<html></html>");
        Write(Program.filePath(QStringLiteral("Hilfe/Source/Ventil.hhp")),
              "[OPTIONS]\r\nTitle=\r\nDefault Topic=Ventil\\Page0.htm\r\nDefault Window=main\r\nContents File=Ventil.hhc\r\n"
              "Index File=Ventil.hhk\r\n\r\n[WINDOWS]\r\nmain=\"Ventil\"\r\n\r\n[FILES]\r\n" +
                  files + "\r\n[ALIAS]\r\n" + alias + "\r\n[MAP]\r\n" + map);
        Write(Program.filePath(QStringLiteral("devavu_Ventil_Design.ccx")), ccx);
        // Comes last, when all files the project refers to are written.
        Project.SetFileName(Program.filePath(QStringLiteral("Hilfe/Source/Ventil.hhp")));
    }
    QTemporaryDir Program, Settings;
    TExePathScope Scope{Program.path()};
    THelpProject Project{nullptr};
};

// The scope is handed straight to CheckModuleErrors: 0 for the errors-only run, 1 for the full
// one. Project and ids are made once, outside the timing.
void Run(benchmark::State& state, int scope)
{
    TGeneratedProject generated;
    THelpContextIDs ids(QStringLiteral("Ventil"), QStringLiteral("Design"));
    for (auto _ : state) {
        // A new checker for each pass, so no messages carry over; its set-up is part of the
        // measured time.
        TLinkErrors check;
        check.SetUp(QStringLiteral("Ventil"), &generated.Project, &ids);
        check.CheckModuleErrors(scope);
        if (check.GetErrorCount() != 0) {
            // Static so that the text outlives the pass. It is assigned in a separate statement
            // because a static initialiser would run only once and keep the first message for
            // later failures.
            static std::string first;
            first = "the generated project is not clean: " + check.Key(0).toStdString();
            state.SkipWithError(first.c_str());
        }
    }
}

void BM_CheckErrorsOnly(benchmark::State& state)
{
    Run(state, 0);
}
BENCHMARK(BM_CheckErrorsOnly)->Unit(benchmark::kMillisecond);

void BM_CheckFull(benchmark::State& state)
{
    Run(state, 1);
}
BENCHMARK(BM_CheckFull)->Unit(benchmark::kMillisecond);

void BM_WindowRefresh(benchmark::State& state)
{
    // The 300 stray items give the list at least 300 messages, which is checked below before
    // anything is timed.
    TGeneratedProject generated(300);
    // The window's pictures and page template from the build's program folder.
    const QString built = QFileInfo(GetExeFileName()).absolutePath() + u'/';
    // The copies go into the temporary program folder before the form is created.
    for (const char* f : {"LinkError.tpl", "Error32.gif", "Warning32.gif", "Hint32.gif", "Check_blue32.gif", "FixedError32.gif",
                          "FixedWarning32.gif", "FixedHint32.gif"})
        QFile::copy(built + QLatin1String(f), generated.Program.filePath(QLatin1String(f)));
    THelpContextIDs ids(QStringLiteral("Ventil"), QStringLiteral("Design"));
    TFormLinkErrors form;
    form.Checker().SetUp(QStringLiteral("Ventil"), &generated.Project, &ids);
    // The check runs once here; the loop then measures the rebuilding of the list alone.
    form.CheckModuleErrors(0);
    if (form.dxTreeListMessages->topLevelItemCount() < 300) state.SkipWithError("the generated project has too few messages");
    for (auto _ : state) form.RefreshErrorList();
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMillisecond);

} // namespace

PEL_GUI_BENCHMARK_MAIN()
