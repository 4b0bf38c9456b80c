// The edition's main window as the program's start makes it: the command line, a second start's hand-over,
// the bar layout's release check, the stored view, the valve catalogue; and the real program started with a
// document and handed a second one.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/edition/SCM3Tez.h"
#include "app/edition/ui/FControlValveDataBaseTez.h"
#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/FSplashTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/help/ProgramHelp.h"
#include "app/fileassoc/ui/FrameFileExtensions.h"
#include "app/options/FMainOptions.h"
#include "app/print/PrintExport.h"
#include "app/start/CommandLine.h"
#include "app/start/ProgramStart.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/Paths.h"
#include "foundation/gui/MxInstanceManager.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/FileHistory.h"
#include "foundation/text/BasicProc.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QChartView>
#include <QLineSeries>
#include <QPointer>
#include <QSet>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The window with printing recorded instead of done.
class TEditionWindow : public TFormDevavuMainControlValves
{
public:
    void PrintCalculation() override { Printed << QFileInfo(GetFileName()).fileName(); }
    QStringList Printed;
};

TProgramWithWindows* gStarted = nullptr;

class EditionMainWindow : public testing::Test
{
protected:
    // The program's start once for the suite: the databases take their time.
    static void SetUpTestSuite()
    {
        gStarted = new TProgramWithWindows([] {
            if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        });
    }
    static void TearDownTestSuite()
    {
        delete gStarted;
        gStarted = nullptr;
    }
    void SetUp() override
    {
        ResetNotAvailableReports();
        FreeMainFileHistory();
        FirstMessage = Ui().MessageCalls().size();
    }
    void TearDown() override { FreeMainFileHistory(); }

    static TScriptedUiService& Ui() { return gStarted->Ui; }
    std::vector<QString> NewMessages() const
    {
        std::vector<QString> texts;
        const auto calls = Ui().MessageCalls();
        for (std::size_t i = FirstMessage; i < calls.size(); ++i)
            texts.push_back(calls[i].Message.Msg);
        return texts;
    }
    // A control-valve document written by the program's own writer.
    QString Fixture(const QString& name)
    {
        const QString path = Dir.filePath(name);
        tSCMTez doc;
        EXPECT_TRUE(doc.SaveToFile(path));
        return path;
    }
    std::unique_ptr<TEditionWindow> Started(TInstanceManager* instance = nullptr)
    {
        auto w = std::make_unique<TEditionWindow>();
        w->FormCreate(instance);
        return w;
    }

    QTemporaryDir Dir;
    std::size_t FirstMessage = 0;
};

TEST_F(EditionMainWindow, StartsWithANewCalculationAndAsksNothing)
{
    auto w = Started();
    EXPECT_NE(dynamic_cast<tSCMTez*>(w->SuperCalcModule()), nullptr);
    EXPECT_EQ(w->CalculationList().GetCount(), 1);
    EXPECT_FALSE(w->GetDataChanged());
    EXPECT_TRUE(NewMessages().empty()) << NewMessages().front().toStdString();
}

TEST_F(EditionMainWindow, PrintSwitchPrintsAndClosesEachFileAndReturnsToTheCalculationBefore)
{
    const QString a = Fixture("a.MCV"), b = Fixture("b.MCV");
    auto w = Started();
    const QUuid before = w->GetCurrentGUID();
    w->SetDataChanged(true);
    for (const TParamCall& call : CommandLineCalls({"/p", a, b}))
        w->ProcessParams(call.FileName, call.Switch);
    EXPECT_EQ(w->Printed, (QStringList{"a.MCV", "b.MCV"}));
    EXPECT_EQ(w->GetCurrentGUID(), before);
    EXPECT_TRUE(w->GetDataChanged());
    EXPECT_LT(w->GetIndexOfFileName(a), 0);
    EXPECT_LT(w->GetIndexOfFileName(b), 0);
}

TEST_F(EditionMainWindow, PrintSwitchOverAFileThatCannotBeReadSaysNothingAndPrintsNothing)
{
    const QString broken = Dir.filePath("broken.MCV");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a calculation");
    }
    const QString good = Fixture("good.MCV");
    auto w = Started();
    for (const QString& file : {Dir.filePath("missing.MCV"), Dir.path(), broken}) {
        EXPECT_FALSE(w->ReadFromFile(file, 2, false, true, false, false)) << file.toStdString();
        w->ProcessParams(file, QStringLiteral("/p"));
        EXPECT_TRUE(w->Printed.isEmpty()) << file.toStdString();
        EXPECT_EQ(w->CalculationList().GetCount(), 1);
        EXPECT_TRUE(NewMessages().empty()) << NewMessages().front().toStdString();
    }
    // Told, the read reports it.
    EXPECT_FALSE(w->ReadFromFile(broken, 2, true, true, false, false));
    EXPECT_EQ(NewMessages().size(), 1u);
    w->ProcessParams(good, QStringLiteral("/p"));
    EXPECT_EQ(w->Printed, QStringList{"good.MCV"});
}

TEST_F(EditionMainWindow, FilesWithoutTheSwitchStayOpenAndTheLastIsCurrent)
{
    const QString a = Fixture("a.MCV"), b = Fixture("b.MCV");
    auto w = Started();
    for (const TParamCall& call : CommandLineCalls({a, b}))
        w->ProcessParams(call.FileName, call.Switch);
    EXPECT_TRUE(w->Printed.isEmpty());
    EXPECT_GE(w->GetIndexOfFileName(a), 0);
    EXPECT_GE(w->GetIndexOfFileName(b), 0);
    EXPECT_EQ(QFileInfo(w->GetFileName()).fileName(), QStringLiteral("b.MCV"));
    w->ProcessParams(QString(), QString());
    EXPECT_EQ(QFileInfo(w->GetFileName()).fileName(), QStringLiteral("b.MCV"));
}

TEST_F(EditionMainWindow, AHandOverOpensOrPrintsItsFilesOrOnlyComesToTheFront)
{
    const QString a = Fixture("a.MCV"), b = Fixture("b.MCV");
    TInstanceManager instance(QStringLiteral("edition-test"), Dir.path());
    auto w = Started(&instance);
    ASSERT_TRUE(instance.OnInstanceCommandLine());
    int handled = 0;
    w->OnHandOverDone = [&] { ++handled; };

    instance.InstanceArguments = QStringList{"/somewhere/else/valves", "/p", a};
    instance.OnInstanceCommandLine()();
    EXPECT_EQ(w->Printed, QStringList{"a.MCV"});
    EXPECT_LT(w->GetIndexOfFileName(a), 0);

    instance.InstanceArguments = QStringList{"/usr/bin/pelmora"};
    instance.OnInstanceCommandLine()();
    EXPECT_EQ(w->CalculationList().GetCount(), 1);

    instance.InstanceArguments = QStringList{"pelmora", a, b};
    instance.OnInstanceCommandLine()();
    EXPECT_GE(w->GetIndexOfFileName(a), 0);
    EXPECT_GE(w->GetIndexOfFileName(b), 0);
    EXPECT_EQ(handled, 3);

    w.reset();
    EXPECT_FALSE(instance.OnInstanceCommandLine()) << "the hook must not outlive the window";
}

TEST_F(EditionMainWindow, TheBarLayoutIsResetUpToItsReleaseAndTheBuildNumberStored)
{
    const QString marker = RegConcatPath(RegConcatPath(RegBaseKey(), QStringLiteral("Toolbars")), "Probe");
    const struct
    {
        const char* Stored; // null: no value
        bool Reset;
    } cases[] = {{nullptr, true},     {"0.9.3.14", true}, {"0.9.3.2", true}, {"0.9.4", false},
                 {"99.0.0.1", false}, {"x.y", false}};
    for (const auto& c : cases) {
        const QString stored = c.Stored ? QString::fromLatin1(c.Stored) : QStringLiteral("(none)");
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Zavevaz GmbH", "DEVAVU 7.0");
        store.setValue(marker + "/Visible", 1);
        store.sync();
        if (c.Stored)
            RegWriteStr("General", "Release", QString::fromLatin1(c.Stored));
        else
            RegDeleteValue("General", "Release");
        auto w = Started();
        QSettings after(QSettings::IniFormat, QSettings::UserScope, "Zavevaz GmbH", "DEVAVU 7.0");
        EXPECT_EQ(!after.contains(marker + "/Visible"), c.Reset) << stored.toStdString();
        EXPECT_EQ(RegReadStr("General", "Release", QString()), ProgramBuildNo()) << stored.toStdString();
    }
    // The program's own build number is newer than the layout's release: a second start keeps the bars.
    EXPECT_EQ(CompareVersions(ProgramBuildNo(), QString::fromLatin1(cBarLayoutRelease)), vcNewer);
}

TEST_F(EditionMainWindow, ANewUserStartsInTheOverview)
{
    {
        TEditionWindow probe;
        SetWindowStringInRegistry(probe.RegKeyName(), ofCompleteView, QString());
        RegDeleteValue(RegConcatPath("Windows", probe.RegKeyName()), RegistryFieldName(ofCompleteView));
    }
    EXPECT_FALSE(Started()->CompleteView());
    {
        TEditionWindow probe;
        SetWindowStringInRegistry(probe.RegKeyName(), ofCompleteView, QStringLiteral("1"));
    }
    EXPECT_TRUE(Started()->CompleteView());
    {
        TEditionWindow probe;
        SetWindowStringInRegistry(probe.RegKeyName(), ofCompleteView, QStringLiteral("0"));
    }
    EXPECT_FALSE(Started()->CompleteView());
}

TEST_F(EditionMainWindow, TheMakersPageShowsInTheCompleteViewAndResistancesAndOptimisationNever)
{
    auto w = Started();
    ASSERT_NE(w->AccessoriesPage(), nullptr);
    // the maker's order data have their fields on the page
    for (const char* name : {"TezTrimType", "TezValveCode", "TezActuatorCode", "TezAccessories3", "TezPOSLimitSwitch"}) {
        const QList<QWidget*> controls = w->ControlsOfItem(QString::fromLatin1(name));
        ASSERT_FALSE(controls.isEmpty()) << name;
        EXPECT_TRUE(w->AccessoriesPage()->isAncestorOf(controls.front())) << name;
    }
    for (bool complete : {true, false, true}) {
        w->SetCompleteView(complete);
        EXPECT_EQ(w->CompleteView(), complete);
        EXPECT_EQ(w->PageList().GetPageVisible(w->AccessoriesPage()), complete);
        for (const char* name : {"cxTabSheetResistances", "cxTabSheetOptimization"})
            EXPECT_FALSE(w->PageList().GetPageVisible(w->Page(QString::fromLatin1(name)))) << name;
    }
    w->resize(1100, 750);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->DialogPageControl()->setCurrentWidget(w->AccessoriesPage());
    SaveScreenshot(*w, QStringLiteral("edition-complete-accessories"));
    w->SetCompleteView(false);
    SaveScreenshot(*w, QStringLiteral("edition-overview"));
}

TEST_F(EditionMainWindow, AfterACalculationInjectionIsHiddenAndTheCharacteristicsOff)
{
    auto w = Started();
    auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(w->SuperCalcModule());
    ASSERT_NE(doc, nullptr);
    doc->BeginUpdate();
    doc->GetMCMControlValves()->Calculate();
    doc->EndUpdate(true);
    ASSERT_NE(w->ActionWaterInjection, nullptr);
    EXPECT_FALSE(w->ActionWaterInjection->isVisible());
    EXPECT_FALSE(w->ActionWaterInjection->isEnabled());
    ASSERT_NE(w->CharsAction(), nullptr);
    EXPECT_FALSE(w->CharsAction()->isEnabled());
    // the maker's own valve choice, which the valve selection tests open
    ASSERT_NE(w->ValveChoiceDialog(), nullptr);
    EXPECT_TRUE(w->ValveChoiceDialog()->HideManufacturer());
}

TEST_F(EditionMainWindow, TheOptionsDialogShowsTheEditionsChoices)
{
    auto w = Started();
    TFormMainOptions dialog;
    dialog.SetShowOnlyOneADS(true);
    dialog.SetShowOnlyDefaultPath(false);
    dialog.SetShowOldFileWarning(true);
    EXPECT_TRUE(w->DoBeforeShowOptionsDialog(dialog));
    EXPECT_FALSE(dialog.ShowOnlyOneADS());
    EXPECT_TRUE(dialog.ShowOnlyDefaultPath());
    EXPECT_FALSE(dialog.ShowOldFileWarning());
}

TEST_F(EditionMainWindow, TheCatalogueOpensWhereItLiesOrIsReportedMissing)
{
    TExePathScope exe(Dir.path());
    auto w = Started();
    QStringList opened;
    w->OpenUrl = [&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    };
    const QString path = Dir.filePath("Documentation/English/Pelmora Catalog.pdf");
    EXPECT_EQ(TFormDevavuMainControlValves::CatalogPath(), path);
    w->ActionShowCatalog->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(NewMessages()[0], path + QStringLiteral(" nicht gefunden."));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    w->ActionShowCatalog->trigger();
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(NewMessages().size(), 1u);
}

// The program folder of the build carries the catalogue of the shipped valve range: the menu opens it, and it
// lists every series and every valve of the valve table it was made from.
TEST_F(EditionMainWindow, TheShippedCatalogueListsEverySeriesAndValveAndTheMenuOpensIt)
{
    auto w = Started();
    QStringList opened;
    w->OpenUrl = [&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    };
    const QString path = TFormDevavuMainControlValves::CatalogPath();
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    w->ActionShowCatalog->trigger();
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(NewMessages().empty());

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "no poppler-utils";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The authored tables: every series by name, a row per valve.
    const auto rows = [](const char* table) {
        QFile f(QStringLiteral(PEL_SOURCE_DATA_DIR "/Daten/") + QLatin1String(table));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << table;
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(u'#'); }),
                    lines.end());
        if (!lines.isEmpty()) lines.removeFirst(); // the typed header
        return lines;
    };
    const QStringList series = rows("COVSeries.csv");
    ASSERT_FALSE(series.isEmpty());
    for (const QString& s : series) {
        const QString name = s.section(u',', 4, 4);
        EXPECT_TRUE(text.contains(QStringLiteral("Pelmora ") + name)) << name.toStdString();
    }
    const int valves = int(rows("COVBase.csv").size());
    EXPECT_EQ(int(text.count(QRegularExpression(QStringLiteral("^DN \\d+ /"), QRegularExpression::MultilineOption))),
              valves);
    // One row read by hand: the DN 65 valve of the parabolic plug series, Kvs 63, 72.8 Cv, FL^2 0.81 so FL 0.9,
    // xT 0.74, Fd 0.46, equal percentage.
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("DN 65 / 2 1/2\"\\s+63\\s+72.8\\s+65\\s+equal percentage\\s+40\\s+0.9\\s+0.74\\s+0.46"))))
        << text.toStdString();
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), path,
                                              ScreenshotFolder() + QStringLiteral("/valve_catalogue")});
    render.waitForFinished(30000);
}

TEST_F(EditionMainWindow, TheStartWindowsShowTheirPicturesAndText)
{
    TFormTezSplash splash;
    splash.SetText(QStringLiteral("DEVAVU wird gestartet..."));
    EXPECT_EQ(splash.size(), QSize(322, 322));
    EXPECT_EQ(splash.Text(), QStringLiteral("DEVAVU wird gestartet..."));
    EXPECT_FALSE(ProgramPicture(QStringLiteral("Splash")).isNull()) << "the picture ships with the program";
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    SaveScreenshot(splash, QStringLiteral("edition-splash"));

    TFormStatus status;
    status.SetText(QStringLiteral("Lade Datenbanken..."));
    EXPECT_EQ(status.size(), QSize(298, 103));
    EXPECT_FALSE(ProgramPicture(QStringLiteral("Status")).isNull());
    status.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&status));
    SaveScreenshot(status, QStringLiteral("edition-status"));

    // The start shows the loading in the window it is given and gives it its text back.
    TInitWindowOf init(&status);
    SetInitWindow(&init);
    status.SetText(QStringLiteral("vorher"));
    LoadDataBases();
    SetInitWindow(nullptr);
    EXPECT_EQ(status.Text(), QStringLiteral("vorher"));
    EXPECT_TRUE(status.isVisible());
}

TEST_F(EditionMainWindow, TheMainWindowAfterTheStart)
{
    auto w = Started();
    w->resize(1000, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    SaveScreenshot(*w, QStringLiteral("edition-main-window"));
}

TEST_F(EditionMainWindow, TheLookupByNameFindsOnlyTheEditionsDocument)
{
    ASSERT_NE(GetClass(QStringLiteral("TSCM3ControlValves")), nullptr);
    std::vector<const TClassInfo*> before;
    for (const char* name : {"TSCMRegression", "TSCMCVMixPhase", "TSCM3ControlValves"})
        if (const TClassInfo* cls = GetClass(QString::fromLatin1(name))) before.push_back(cls);
    UnregisterGeneralCalculations();
    EXPECT_EQ(GetClass(QStringLiteral("TSCM3ControlValves")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TSCMCVMixPhase")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TSCMRegression")), nullptr);
    EXPECT_EQ(CalcSCM(ckTez), &tSCMTez::StaticClassInfo());
    // The other tests of this program still make the general documents by name.
    for (const TClassInfo* cls : before) RegisterClass(*cls);
}

TEST_F(EditionMainWindow, AnExceptionOutOfAnEventHandlerIsShownNotFatal)
{
    EXPECT_FALSE(GuardedNotify([]() -> bool { throw std::runtime_error("handler failed"); }));
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(NewMessages()[0], QStringLiteral("handler failed"));
    EXPECT_TRUE(GuardedNotify([] { return true; }));
    EXPECT_EQ(NewMessages().size(), 1u);
}

// ---- the real program

struct TRun
{
    int ExitCode = -1;
    QString Err;
};

// The program beside the tests, with a home of its own; the documents come from the suite's started program.
class RealProgram : public EditionMainWindow
{
protected:
    void SetUp() override
    {
        EditionMainWindow::SetUp();
        Program = QCoreApplication::applicationDirPath() + QStringLiteral("/pelmora");
        if (!QFileInfo(Program).isExecutable()) GTEST_SKIP() << "no program beside the tests";
        const QString root = Home.path();
        Env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_RUNTIME_DIR"}) {
            const QString folder = root + u'/' + QString::fromLatin1(name);
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            Env.insert(QString::fromLatin1(name), folder);
        }
        Env.insert("QT_QPA_PLATFORM", "offscreen");
        Env.remove("PEL_TEST_HOME");
    }
    QProcess* Start(const QString& mode, const QStringList& args, const QString& workingDirectory = QString())
    {
        auto* p = new QProcess;
        if (!workingDirectory.isEmpty()) p->setWorkingDirectory(workingDirectory);
        QProcessEnvironment env = Env;
        env.insert("PELMORA_AUTOMATION", mode);
        p->setProcessEnvironment(env);
        p->start(Program, args);
        return p;
    }
    static TRun Finish(QProcess* p, int ms = 60000)
    {
        TRun run;
        if (!p->waitForFinished(ms)) p->kill(), p->waitForFinished();
        run.ExitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        run.Err = QString::fromUtf8(p->readAllStandardError());
        delete p;
        return run;
    }
    static QStringList Lines(const QString& err, const QString& prefix)
    {
        QStringList found;
        for (const QString& line : err.split(u'\n'))
            if (line.startsWith(QStringLiteral("pelmora: ") + prefix)) found << line;
        return found;
    }
    QString SettingsText() const
    {
        QFile f(Env.value("XDG_CONFIG_HOME") + QStringLiteral("/Zavevaz GmbH/DEVAVU 7.0.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir Home;
    QString Program;
    QProcessEnvironment Env;
};

TEST_F(RealProgram, OpensTheDocumentOfItsCommandLineAndClosesAgain)
{
    const QString doc = Fixture("Valve 1.MCV");
    const TRun run = Finish(Start("1", {doc}));
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(Lines(run.Err, "message").isEmpty()) << run.Err.toStdString();
    EXPECT_EQ(Lines(run.Err, "read ok "), QStringList{"pelmora: read ok " + doc}) << run.Err.toStdString();
    EXPECT_EQ(Lines(run.Err, "shown ").size(), 1);
    const QString settings = SettingsText();
    EXPECT_TRUE(settings.contains(QStringLiteral("MCV0=")) && settings.contains(QStringLiteral("Valve 1.MCV")))
        << settings.toStdString();
}

// The start writes only into the program's own folders: a working directory it cannot write to stays untouched
// (root may write anyway, so the folder's time tells whether anything was made and removed there).
TEST_F(RealProgram, AStartFromAReadOnlyWorkingDirectoryLeavesItUntouched)
{
    const QString doc = Fixture("Valve 1.MCV");
    QTemporaryDir work;
    ASSERT_TRUE(QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QDateTime before = QFileInfo(work.path()).fileTime(QFileDevice::FileModificationTime);
    const TRun run = Finish(Start("1", {doc}, work.path()));
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(Lines(run.Err, "read ok ").size(), 1) << run.Err.toStdString();
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_EQ(QFileInfo(work.path()).fileTime(QFileDevice::FileModificationTime), before);
    QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Writes of the settings file as the file system saw them: each save replaces the file, or writes into it in
// place; an open for writing that writes nothing is none.
class TSettingsFileWrites
{
public:
    explicit TSettingsFileWrites(const QString& file) : FName(QFileInfo(file).fileName())
    {
        FWatch = inotify_init1(IN_NONBLOCK);
        if (FWatch >= 0)
            inotify_add_watch(FWatch, QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                              IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~TSettingsFileWrites()
    {
        if (FWatch >= 0) close(FWatch);
    }
    TSettingsFileWrites(const TSettingsFileWrites&) = delete;
    TSettingsFileWrites& operator=(const TSettingsFileWrites&) = delete;
    bool Watching() const { return FWatch >= 0; }
    int Count()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = read(FWatch, buffer, sizeof buffer)) > 0;)
            for (const char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && QFile::decodeName(e->name) == FName) {
                    if (e->mask & IN_MODIFY) FModified = true;
                    if ((e->mask & IN_MOVED_TO) || ((e->mask & IN_CLOSE_WRITE) && FModified)) ++FCount;
                    if (e->mask & IN_CLOSE_WRITE) FModified = false;
                }
                p += sizeof(inotify_event) + e->len;
            }
        return FCount;
    }

private:
    QString FName;
    int FWatch = -1;
    int FCount = 0;
    bool FModified = false;
};

// A start that finds its settings from the last one, up to the shown window and to its end, leaves the settings
// file as it was: the window's fields setting up their units are no use of a unit by the user.
TEST_F(RealProgram, AStartWithItsSettingsWritesThemAtMostOnce)
{
    const TRun first = Finish(Start("1", {}));
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    const QString file = Env.value("XDG_CONFIG_HOME") + QStringLiteral("/Zavevaz GmbH/DEVAVU 7.0.ini");
    ASSERT_TRUE(QFileInfo::exists(file));
    TSettingsFileWrites writes(file);
    ASSERT_TRUE(writes.Watching());
    const TRun second = Finish(Start("1", {}));
    EXPECT_EQ(second.ExitCode, 0) << second.Err.toStdString();
    EXPECT_EQ(Lines(second.Err, "shown ").size(), 1) << second.Err.toStdString();
    EXPECT_EQ(writes.Count(), 0);
}

// Five calculations chosen at once in the open dialog: the window's document reads only the last of them, the
// others reach the list through a copy and show their own values when chosen, and the recent files reach the
// settings file in one write.
TEST_F(EditionMainWindow, OpeningSeveralCalculationsAtOnceShowsTheLastAndWritesTheSettingsOnce)
{
    QStringList files;
    for (int i = 1; i <= 5; ++i) {
        files << Dir.filePath(QStringLiteral("FV %1.MCV").arg(i));
        tSCMTez doc;
        doc.SetActive(true);
        doc.SetIdentifier(QStringLiteral("FV %1").arg(i));
        TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
        m.P1->SetValuesParallel(i + 1, isUser, m.P1->GetCalcUnitNo(), false);
        ASSERT_TRUE(doc.SaveToFile(files.back()));
    }
    std::unique_ptr<TEditionWindow> w = Started();
    TSuperCalcModule& shown = *w->SuperCalcModule();
    int readsIntoTheWindow = 0;
    QObject counter;
    shown.OnLoadFromTag().Add(&counter, [&readsIntoTheWindow](TObject*) { ++readsIntoTheWindow; });
    const QString settings =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zavevaz GmbH"),
                  QStringLiteral("DEVAVU 7.0"))
            .fileName();
    QDir().mkpath(QFileInfo(settings).absolutePath());
    TSettingsFileWrites writes(settings);
    ASSERT_TRUE(writes.Watching());
    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = files.front();
    chosen.Texts = files;
    Ui().Script(chosen);
    w->ActionOpen->trigger();

    EXPECT_EQ(writes.Count(), 1);
    EXPECT_EQ(readsIntoTheWindow, 1);
    ASSERT_EQ(w->CalculationList().GetCount(), 6);
    EXPECT_EQ(w->GetFileName(), files.back());
    EXPECT_EQ(w->ComboCalc()->currentText(), QStringLiteral("FV 5"));
    auto& m = *dynamic_cast<TCustomSCM3ControlValves&>(shown).GetMCMControlValves();
    EXPECT_EQ(double(m.P1->GetValue()), 6);
    QStringList latestFirst = files;
    std::reverse(latestFirst.begin(), latestFirst.end());
    EXPECT_EQ(MainFileHistory().GetHistory(w->GetCalcKindForHelpMessages()).mid(0, 5), latestFirst);
    w->resize(1100, 750);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    SaveScreenshot(*w, QStringLiteral("edition-five-opened-at-once"));
    // Each entry read through the copy holds its own calculation, bound to its file.
    for (int i = 1; i <= 4; ++i) {
        w->SelectInWindowsList(i);
        EXPECT_EQ(m.Identifier()->GetText(), QStringLiteral("FV %1").arg(i));
        EXPECT_EQ(double(m.P1->GetValue()), i + 1);
        EXPECT_EQ(w->GetFileName(), files[i - 1]);
        EXPECT_FALSE(w->GetDataChanged());
    }

    // Cancelled after its first file, a batch leaves the window showing that file, which it read into the copy.
    ASSERT_TRUE(w->CloseAll(smDiscard));
    Ui().Script(chosen);
    Ui().CancelProgressAt = true;
    w->ActionOpen->trigger();
    Ui().CancelProgressAt = false;
    ASSERT_EQ(w->CalculationList().GetCount(), 2);
    EXPECT_EQ(w->ComboCalc()->currentText(), QStringLiteral("FV 1"));
    EXPECT_EQ(m.Identifier()->GetText(), QStringLiteral("FV 1"));
    EXPECT_EQ(double(m.P1->GetValue()), 2);
    EXPECT_EQ(w->GetFileName(), files.front());
    SaveScreenshot(*w, QStringLiteral("edition-batch-cancelled-after-one"));
    w->SelectInWindowsList(0);
    w->SelectInWindowsList(1);
    EXPECT_EQ(m.Identifier()->GetText(), QStringLiteral("FV 1"));
    EXPECT_EQ(double(m.P1->GetValue()), 2);
}

TEST_F(RealProgram, ASecondStartHandsItsFileToTheFirst)
{
    const QString doc = Fixture("handed.MCV");
    QProcess* first = Start("wait", {});
    // The first copy is up once it has shown its window.
    QElapsedTimer clock;
    clock.start();
    QString err;
    while (!err.contains(QStringLiteral("pelmora: shown")) && clock.elapsed() < 60000) {
        first->waitForReadyRead(200);
        err += QString::fromUtf8(first->readAllStandardError());
        if (first->state() == QProcess::NotRunning) break;
    }
    ASSERT_TRUE(err.contains(QStringLiteral("pelmora: shown"))) << err.toStdString();
    QProcess second;
    QProcessEnvironment env = Env;
    env.remove("PELMORA_AUTOMATION");
    second.setProcessEnvironment(env);
    second.start(Program, {doc});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardOutput()).contains(QStringLiteral("Handed over")));
    const TRun run = Finish(first);
    err += run.Err;
    EXPECT_EQ(run.ExitCode, 0) << err.toStdString();
    EXPECT_EQ(Lines(err, "read ok "), QStringList{"pelmora: read ok " + doc}) << err.toStdString();
    EXPECT_TRUE(Lines(err, "message").isEmpty()) << err.toStdString();
}

// ---- the program on a user's machine with its faults

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class RealProgramFaults : public RealProgram
{
protected:
    QString SettingsFolder() const { return Env.value("XDG_CONFIG_HOME") + QStringLiteral("/Zavevaz GmbH"); }
    QString SettingsFile() const { return SettingsFolder() + QStringLiteral("/DEVAVU 7.0.ini"); }
    // The program started through another program that sets up its process (limits, user).
    QProcess* StartThrough(const QString& mode, const QStringList& wrapper, const QStringList& args)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = Env;
        env.insert("PELMORA_AUTOMATION", mode);
        p->setProcessEnvironment(env);
        p->start(wrapper.first(), wrapper.mid(1) + QStringList{Program} + args);
        return p;
    }
    // A regression document as a file of the given name.
    QString RegressionFixture(const QString& name)
    {
        const QString own = Dir.filePath(QStringLiteral("curve.MRE"));
        TSCMRegression curve;
        curve.AddMeasuredValue(1, 2);
        curve.AddMeasuredValue(2, 5);
        EXPECT_TRUE(curve.SaveToFile(own, true));
        const QString path = Dir.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(own, path));
        return path;
    }
};

// Two documents opened together from a file manager start the program twice at the same moment: whichever
// becomes the running copy opens both, each once, and both starts end normally. The race is in the running
// copy's start, so it is tried more than once.
TEST_F(RealProgramFaults, TwoStartsAtTheSameMomentOpenEachFileExactlyOnce)
{
    for (int trial = 0; trial < 3; ++trial) {
        const QString a = Fixture(QStringLiteral("together-a%1.MCV").arg(trial));
        const QString b = Fixture(QStringLiteral("together-b%1.MCV").arg(trial));
        // The running copy ends after its first hand-over; the other hands over and ends at once.
        QProcess* one = Start("wait", {a});
        QProcess* two = Start("wait", {b});
        const TRun first = Finish(one, 30000);
        const TRun second = Finish(two, 30000);
        const QString err = first.Err + second.Err;
        EXPECT_EQ(first.ExitCode, 0) << err.toStdString();
        EXPECT_EQ(second.ExitCode, 0) << err.toStdString();
        QStringList reads = Lines(err, "read ok ");
        reads.sort();
        EXPECT_EQ(reads, (QStringList{"pelmora: read ok " + a, "pelmora: read ok " + b})) << err.toStdString();
    }
}

// The settings cannot be written, once for a full disk, once for a read-only folder: the program opens a
// document (which would record it in the recent files), ends with exit code 0 and leaves the settings file as
// it was, with nothing beside it.
TEST_F(RealProgramFaults, AnExitWhoseSettingsCannotBeWrittenEndsNormallyWithTheSettingsAsTheyWere)
{
    ASSERT_EQ(Finish(Start("1", {})).ExitCode, 0);
    const QByteArray before = FileBytes(SettingsFile());
    ASSERT_GT(before.size(), 2048);
    // The document where any user of the test may read it.
    const QString doc = Home.filePath(QStringLiteral("Valve 1.MCV"));
    ASSERT_TRUE(QFile::copy(Fixture("Valve 1.MCV"), doc));

    // A full disk: each write past 2 KB fails. The signal a process gets for a file over its limit is ignored,
    // as a full disk sends none.
    {
        const TRun run = Finish(StartThrough(
            "1", {QStringLiteral("/bin/bash"), QStringLiteral("-c"),
                  QStringLiteral("trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"")},
            {doc}));
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(Lines(run.Err, "read ok ").size(), 1) << run.Err.toStdString();
        EXPECT_EQ(FileBytes(SettingsFile()), before);
        EXPECT_EQ(FolderEntries(SettingsFolder()), QStringList{QStringLiteral("DEVAVU 7.0.ini")});
    }

    // A read-only settings folder. Root writes there anyway: it runs the program as another user, in a home
    // that user can reach.
    QStringList wrapper{QStringLiteral("/usr/bin/env")};
    QTemporaryDir other(QStringLiteral("/tmp/pelmora-user-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) GTEST_SKIP() << "no setpriv to run the program as another user";
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_RUNTIME_DIR"}) {
            const QString folder = other.path() + u'/' + QString::fromLatin1(name);
            ASSERT_TRUE(QDir().mkpath(folder));
            Env.insert(QString::fromLatin1(name), folder);
        }
        ASSERT_TRUE(QDir().mkpath(SettingsFolder()));
        ASSERT_TRUE(QFile::copy(Home.filePath(QStringLiteral("XDG_CONFIG_HOME/Zavevaz GmbH/DEVAVU 7.0.ini")),
                                SettingsFile()));
        const QString moved = other.filePath(QStringLiteral("Valve 1.MCV"));
        ASSERT_TRUE(QFile::copy(doc, moved));
        ASSERT_EQ(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"),
                                                               other.path()}),
                  0);
        wrapper = {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups")};
    }
    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                          QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(SettingsFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                            QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString opened = ::geteuid() == 0 ? other.filePath(QStringLiteral("Valve 1.MCV")) : doc;
    const TRun run = Finish(StartThrough("1", wrapper, {opened}));
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_FALSE(run.Err.contains(QStringLiteral("terminate called"))) << run.Err.toStdString();
    EXPECT_EQ(Lines(run.Err, "read ok ").size(), 1) << run.Err.toStdString();
    EXPECT_EQ(FileBytes(SettingsFile()), before);
    EXPECT_EQ(FolderEntries(SettingsFolder()), QStringList{QStringLiteral("DEVAVU 7.0.ini")});
    QFile::setPermissions(SettingsFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(SettingsFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A settings write killed half-way leaves Qt's lock and its temporary copy beside the settings file, and our
// second name of the old file: the next start sweeps them, but not the copy of a write that may still run.
TEST_F(RealProgramFaults, AStartSweepsWhatAKilledSettingsWriteLeft)
{
    ASSERT_EQ(Finish(Start("1", {})).ExitCode, 0);
    const QString folder = SettingsFolder();
    // The lock names a process that is gone.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) std::_Exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    {
        QFile lock(SettingsFile() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(gone) + "\npelmora\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    const auto make = [](const QString& path, qint64 ageSeconds) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    make(SettingsFile() + QStringLiteral(".Ab12Cd"), 600);
    make(SettingsFile() + QStringLiteral(".Zz98Yy"), 0);
    make(folder + QStringLiteral("/.DEVAVU 7.0.ini.pelkeep"), 600);
    const TRun run = Finish(Start("1", {}));
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(FolderEntries(folder), (QStringList{QStringLiteral("DEVAVU 7.0.ini"),
                                                  QStringLiteral("DEVAVU 7.0.ini.Zz98Yy")}));
}

// A named pipe given as a calculation is refused at once; the next file of the command line still opens.
TEST_F(RealProgramFaults, APipeGivenAsACalculationIsRefusedWithoutWaiting)
{
    const QString pipe = Dir.filePath(QStringLiteral("pipe.MCV"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString doc = Fixture("after the pipe.MCV");
    const TRun run = Finish(Start("1", {pipe, doc}), 30000);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(Lines(run.Err, "read failed "), QStringList{"pelmora: read failed " + pipe}) << run.Err.toStdString();
    EXPECT_EQ(Lines(run.Err, "read ok "), QStringList{"pelmora: read ok " + doc}) << run.Err.toStdString();
}

// A regression document renamed to a calculation's extension is refused with the damaged-file message and
// stays as it was.
TEST_F(RealProgramFaults, ADocumentOfAnotherKindIsRefusedAsDamagedAndLeftAsItWas)
{
    const QString file = RegressionFixture(QStringLiteral("curve.MCV"));
    const QByteArray before = FileBytes(file);
    const TRun run = Finish(Start("1", {file}));
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(Lines(run.Err, "read failed "), QStringList{"pelmora: read failed " + file}) << run.Err.toStdString();
    const QStringList messages = Lines(run.Err, "message");
    ASSERT_EQ(messages.size(), 1) << run.Err.toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("Falscher Dateityp?"))) << run.Err.toStdString();
    EXPECT_EQ(FileBytes(file), before);
}

// The program folder beside the tests, with the program itself linked (it is large) and what it ships copied, so
// that a test may damage the copies.
bool ProgramFolderCopy(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo& info : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + info.fileName();
        if (info.isDir()) {
            QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const QString copy = to + u'/' + source.relativeFilePath(file);
                QDir().mkpath(QFileInfo(copy).path());
                if (!QFile::copy(file, copy)) return false;
            }
        } else if (info.fileName() == QLatin1String("pelmora")) {
            if (::link(QFile::encodeName(info.filePath()).constData(), QFile::encodeName(target).constData()) != 0 &&
                !QFile::copy(info.filePath(), target))
                return false;
        } else if (!info.isExecutable() && !QFile::copy(info.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// Start files damaged or replaced: each is reported once, naming it, and the program starts and ends as ever.
// A help project far beyond any real one is not read at all. The header and footer designs are read when a
// calculation is printed: the pages are printed without the band of the damaged design.
TEST_F(RealProgramFaults, EachDamagedStartFileIsReportedOnceAndTheProgramGoesOn)
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("program"));
    ASSERT_TRUE(ProgramFolderCopy(QCoreApplication::applicationDirPath(), program));
    Program = program + QStringLiteral("/pelmora");
    QByteArray garbage(3000, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);
    const struct
    {
        const char* File;
        bool Huge; // a sparse file of 200 MB, else the bytes above
        const char* Said;
        bool Print = false; // a calculation printed with /p into a PDF file
    } cases[] = {
        {"Templates/SI.unt", false, "kann nicht gelesen werden"},
        {"Templates/Standard.sgn", false, "kann nicht gelesen werden"},
        {"images/images.txt", false, "kann nicht gelesen werden"},
        {"Hilfe/Source/PelmoraValveSizer.hhp", false, "kann nicht gelesen werden"},
        {"Hilfe/Source/PelmoraValveSizer.hhp", true, "ist groesser als"},
        {"Templates/Standard.lhd", false, "kann nicht gelesen werden", true},
        {"Templates/Standard.lft", false, "kann nicht gelesen werden", true},
        {"Templates/Standard.lhd", true, "ist groesser als", true},
    };
    const QString doc = Fixture(QStringLiteral("printed.MCV"));
    const QString pdf = Dir.filePath(QStringLiteral("printed.pdf"));
    for (const auto& c : cases) {
        const QString path = program + u'/' + QString::fromLatin1(c.File);
        const QByteArray original = FileBytes(path);
        ASSERT_FALSE(original.isEmpty()) << c.File;
        {
            QFile damaged(path);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (c.Huge)
                ASSERT_TRUE(damaged.resize(qint64(200) << 20));
            else
                damaged.write(garbage);
        }
        QFile::remove(pdf);
        if (c.Print) Env.insert("PELMORA_PRINT_PDF", pdf);
        const TRun run = Finish(Start("1", c.Print ? QStringList{QStringLiteral("/p"), doc} : QStringList{}));
        Env.remove("PELMORA_PRINT_PDF");
        EXPECT_EQ(run.ExitCode, 0) << c.File << run.Err.toStdString();
        EXPECT_EQ(Lines(run.Err, "shown ").size(), 1) << c.File << run.Err.toStdString();
        if (c.Print) EXPECT_GT(QFileInfo(pdf).size(), 0) << c.File << run.Err.toStdString();
        const QStringList messages = Lines(run.Err, "message");
        ASSERT_EQ(messages.size(), 1) << c.File << run.Err.toStdString();
        EXPECT_TRUE(messages.first().contains(path)) << messages.first().toStdString();
        EXPECT_TRUE(messages.first().contains(QString::fromLatin1(c.Said))) << messages.first().toStdString();
        QFile restore(path);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restore.write(original);
    }
}

// A window closed leaves nothing of its charts behind: the lines under the pressure chart's areas, which their
// areas do not own, go with the window (each window left about 20 KB of them and the chart's connections).
TEST_F(EditionMainWindow, TheLinesUnderTheChartAreasGoWithTheWindow)
{
    const auto areaLines = [] {
        QSet<QLineSeries*> found;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* view = qobject_cast<QChartView*>(widget); view && view->chart())
                for (QAbstractSeries* series : view->chart()->series())
                    if (auto* area = qobject_cast<QAreaSeries*>(series)) found.insert(area->upperSeries());
        return found;
    };
    const QSet<QLineSeries*> before = areaLines();
    auto w = Started();
    QList<QPointer<QLineSeries>> lines;
    for (QLineSeries* line : areaLines())
        if (!before.contains(line)) lines << QPointer<QLineSeries>(line);
    ASSERT_FALSE(lines.isEmpty());
    w.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QLineSeries>& line : lines) EXPECT_TRUE(line.isNull());
}

// A template of another kind is reported as such; the new calculation starts from the defaults.
TEST_F(EditionMainWindow, ATemplateOfAnotherKindIsReportedAndTheNewCalculationStartsEmpty)
{
    const QString templ = Dir.filePath(QStringLiteral("curve.MCV"));
    {
        TSCMRegression curve;
        ASSERT_TRUE(curve.SaveToFile(Dir.filePath(QStringLiteral("curve.MRE")), true));
        ASSERT_TRUE(QFile::copy(Dir.filePath(QStringLiteral("curve.MRE")), templ));
    }
    auto w = Started();
    const int before = w->CalculationList().GetCount();
    w->NewCalculation(templ);
    EXPECT_EQ(w->CalculationList().GetCount(), before + 1);
    const std::vector<QString> messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("Falscher Dateityp?"))) << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("curve.MCV")));
}

} // namespace
