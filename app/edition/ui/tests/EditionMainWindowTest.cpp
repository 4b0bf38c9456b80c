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
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <sys/inotify.h>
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
    ASSERT_TRUE(instance.OnInstanceCommandLine);
    int handled = 0;
    w->OnHandOverDone = [&] { ++handled; };

    instance.InstanceArguments = QStringList{"/somewhere/else/valves", "/p", a};
    instance.OnInstanceCommandLine();
    EXPECT_EQ(w->Printed, QStringList{"a.MCV"});
    EXPECT_LT(w->GetIndexOfFileName(a), 0);

    instance.InstanceArguments = QStringList{"/usr/bin/pelmora"};
    instance.OnInstanceCommandLine();
    EXPECT_EQ(w->CalculationList().GetCount(), 1);

    instance.InstanceArguments = QStringList{"pelmora", a, b};
    instance.OnInstanceCommandLine();
    EXPECT_GE(w->GetIndexOfFileName(a), 0);
    EXPECT_GE(w->GetIndexOfFileName(b), 0);
    EXPECT_EQ(handled, 3);

    w.reset();
    EXPECT_FALSE(instance.OnInstanceCommandLine) << "the hook must not outlive the window";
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

} // namespace
