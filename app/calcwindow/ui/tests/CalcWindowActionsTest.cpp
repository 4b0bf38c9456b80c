// The calculation window's menus and the actions behind them: printing through a recording print-and-export
// fake and the program's stand-ins, the printer choice, PDF properties, mail through a recording mail program,
// the scheme menus, additional data, options, language, help, import, characteristics, undo and debug.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "app/calcwindow/ui/MailAttachments.h"
#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/options/FMainOptions.h"
#include "app/options/OptionsUi.h"
#include "app/print/PrintExport.h"
#include "app/tests/CalcWindowTestDocument.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/CMAuthors.h"
#include "calc/items/CalcMessage.h"
#include "calcui/forms/FDesignAddDataTemplate.h"
#include "calcui/forms/FormBasicUnit.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "controls/ui/KelBars.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContParam.h"
#include "foundation/gui/MapiControl.h"
#include "foundation/gui/WindowProcs.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/process/KelProcs.h"
#include "foundation/process/TypUtils.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// ---- recording fakes of printing

struct TPrintLog
{
    // One list is shared by the window, the options and the jobs, so a single comparison checks
    // the order of steps across all of them.
    QStringList Events;
};

// Print options that write each load, dialog and store to the shared log. DialogAnswer plays the
// user's answer to the options dialog, and Loaded keeps the GUID so that a job can report whose
// options it was handed.
class TFakeOptions : public IPrintOptions
{
public:
    explicit TFakeOptions(TPrintLog& log) : Log(log) {}
    void SetValues(const QUuid& guid) override
    {
        Loaded = guid;
        Log.Events << QStringLiteral("load ") + guid.toString();
    }
    bool Execute() override
    {
        Log.Events << QStringLiteral("options dialog");
        return DialogAnswer;
    }
    void Store(const QUuid& guid) override { Log.Events << QStringLiteral("store ") + guid.toString(); }
    bool QueryPrintGraphics() const override { return Graphics; }
    TPrintLog& Log;
    QUuid Loaded;
    bool DialogAnswer = true;
    bool Graphics = false;
};

class TFakeJob : public ICalcPrintJob
{
public:
    TFakeJob(TPrintLog& log, bool fail) : Log(log), Options(log), Fail(fail) {}
    // Only the GUID is taken over into the job's own options; "job options" followed by the GUID
    // in the log then proves that the loaded options reached the job. The cast relies on the
    // options coming from TFakePrinting::CreatePrintOptions.
    void SetOptions(const IPrintOptions& options) override
    {
        Options.Loaded = static_cast<const TFakeOptions&>(options).Loaded;
        Log.Events << QStringLiteral("job options ") + Options.Loaded.toString();
    }
    IPrintOptions& GetOptions() override { return Options; }
    void AddComponent(QWidget& component) override { Log.Events << QStringLiteral("add ") + component.objectName(); }
    void PrintPageList() override
    {
        // Thrown before anything is logged, so "print pages" stands in the log only for a job that
        // got through.
        if (Fail) throw EMxException(QStringLiteral("paper jam"));
        Log.Events << QStringLiteral("print pages");
    }
    TPrintLog& Log;
    TFakeOptions Options;
    bool Fail;
};

// Hands out the recording options and jobs. Both refer to Log, so this object has to outlive them;
// the fixture does that by destroying the window before its other members.
class TFakePrinting : public IPrintAndExport
{
public:
    bool PrintingAvailable() override { return true; }
    bool PrinterBusy() override { return Busy; }
    std::unique_ptr<IPrintOptions> CreatePrintOptions(TFormDevavuMain&) override
    {
        auto options = std::make_unique<TFakeOptions>(Log);
        // Not owned. Tests change DialogAnswer through this pointer after a first print, which
        // works only as long as the window keeps the options object it was given and uses it
        // again.
        LastOptions = options.get();
        return options;
    }
    std::unique_ptr<ICalcPrintJob> CreatePrintJob(TFormDevavuMain&) override
    {
        // Counted when the job is created, so a job that later throws counts as well. Zero
        // therefore means that the window stopped before asking for a job.
        ++Jobs;
        Log.Events << QStringLiteral("new job");
        return std::make_unique<TFakeJob>(Log, FailPrint);
    }
    bool ExportWizard(TFormDevavuMain&) override
    {
        Log.Events << QStringLiteral("wizard");
        return true;
    }
    void ShowAbout(QWidget*) override { Log.Events << QStringLiteral("about"); }
    void ShowHomepage() override { Log.Events << QStringLiteral("homepage"); }
    QString GetBuildNo() override { return QStringLiteral("9.9"); }
    TPrintLog Log;
    TFakeOptions* LastOptions = nullptr;
    bool Busy = false;
    bool FailPrint = false;
    int Jobs = 0;
};

class TRecordingHelp : public IProgramHelp
{
public:
    QString HelpFile() const override { return FFile; }
    // The file is both kept and logged: HelpFile has to answer with the current one, while the log
    // shows when it was switched and switched back.
    void SetHelpFile(const QString& file) override
    {
        FFile = file;
        Calls << QStringLiteral("file ") + file;
    }
    void ClearContextIdHandler() override { Calls << QStringLiteral("clear handler"); }
    void HelpContext(int context) override { Calls << QStringLiteral("context %1").arg(context); }
    void HelpContent() override { Calls << QStringLiteral("content"); }
    std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain&, const QString&) override { return nullptr; }
    QStringList Calls;
    QString FFile;
};

// The test document with the published switch of a document that has a debug mode.
class TDebugDocument : public TCalcWindowTestDocument, public IMxPublished
{
public:
    const TPropTable& PublishedProperties() const override
    {
        // The table is static and shared by all instances, so the getter and setter receive the
        // object as an argument instead of capturing one. The value travels as qint64 and is
        // narrowed to int when stored.
        static const TPropTable table{
            {QStringLiteral("DebugModus"), pkInteger,
             [](const TObject& o) -> TPropValue { return qint64(dynamic_cast<const TDebugDocument&>(o).Debug); },
             [](TObject& o, const TPropValue& v) {
                 dynamic_cast<TDebugDocument&>(o).Debug = static_cast<int>(std::get<qint64>(v));
             },
             qint64(0), true, QStringList{}}};
        return table;
    }
    // Starts at -1, which is neither on (1) nor off (0), so a test can tell a value the window
    // wrote from one it never touched.
    int Debug = -1;
};

// An import link that answers as the user did.
class TFakeImport : public tCustomVa4Interface
{
public:
    // While a constructor runs, a virtual call reaches only the class under construction, so a
    // base constructor could not call this CreateSCM. It is called here, where the override is in
    // effect.
    TFakeImport() { CreateSCM(); }
    void CreateSCM() override { fSCM = InsertComponent(std::make_unique<TCalcWindowTestDocument>(this)); }
    int SelectVa4Calculation() override
    {
        // Counted for both answers, so a cancelled import still shows that the link was asked.
        ++Runs;
        return Answer ? mrOk : mrCancel;
    }
    void ImportData(QByteArrayView) override {}
    bool Answer = true;
    int Runs = 0;
};

// A small calculation window with two sheets and three sections, which counts the calls to its
// hooks. The log may be null for windows that print through something other than the fake. With
// shareParams false, Params stays null and the window has to provide its own quantity tables.
class TActionsWindow : public TFormDevavuMain
{
public:
    explicit TActionsWindow(TPrintLog* log, bool shareParams = true) : Log(log)
    {
        TAutoAlignGroupBox* operation = Sheet(QStringLiteral("Betrieb"), QStringLiteral("MainOperation"));
        SectionFlow = Section(operation, QStringLiteral("GroupFlow"), QStringLiteral("Durchfluss"), 4);
        // Placed below GroupFlow on the same sheet: that one starts at 4 and is 120 high, so it
        // ends at 124, and this one starts at 130. The vertical positions give the page order that
        // the printing test relies on.
        SectionSkip = Section(operation, QStringLiteral("GroupSkip"), QStringLiteral("Ohne Druck"), 130);
        TAutoAlignGroupBox* result = Sheet(QStringLiteral("Ergebnis"), QStringLiteral("MainResult"));
        SectionItems = Section(result, QStringLiteral("GroupItems"), QStringLiteral("Werte"), 4);
        SetSuperCalcModule(std::make_unique<TDebugDocument>());
        // Runs after all sections have their captions and geometry, and before FormCreate.
        for (auto* box : DialogPageControl()->findChildren<TCustomAutoAlignGroupBox*>()) box->Loaded();
        if (shareParams) {
            // The window is the parent and deletes the tables with itself; Params is only a
            // shortcut for the tests.
            Params = new TGlobalQuantityParams(this);
            SetGlobalQuantityParams(Params);
        }
        // Comes last, so that the sheets, the document and any shared tables are in place when the
        // window sets itself up.
        FormCreate();
    }
    // Builds one tab page as page, scroll area and group box. The three object names share one
    // stem: "MainOperation" gives "TabSheetMainOperation", "ScrollBoxMainOperation" and
    // "MainOperation". The page control and the scroll area become the owners, so the returned
    // pointer must not be deleted.
    TAutoAlignGroupBox* Sheet(const QString& caption, const QString& name)
    {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet") + name);
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        auto* area = new QScrollArea(sheet);
        area->setObjectName(QStringLiteral("ScrollBox") + name);
        fill->addWidget(area);
        auto* main = new TAutoAlignGroupBox;
        main->setObjectName(name);
        main->HeadProps().HeadLine().SetVisible(false);
        main->SetShowFrame(TShowFrame{});
        main->setGeometry(0, 0, 380, 400);
        area->setWidget(main);
        DialogPageControl()->addTab(sheet, caption);
        return main;
    }
    static TAutoAlignGroupBox* Section(TAutoAlignGroupBox* main, const QString& name, const QString& caption, int y)
    {
        auto* box = new TAutoAlignGroupBox(main);
        box->setObjectName(name);
        box->SetCaption(caption);
        box->setGeometry(4, y, 360, 120);
        return box;
    }
    // The cast holds because the constructor installs a TDebugDocument as the window's module.
    TDebugDocument& Doc() { return static_cast<TDebugDocument&>(*SuperCalcModule()); }
    int GetCalcKindForHelpMessages() override { return 0; }
    void BeforePrintElements(ICalcPrintJob&) override
    {
        if (Log) Log->Events << QStringLiteral("before elements");
    }
    void AfterPrintElements(ICalcPrintJob&) override
    {
        if (Log) Log->Events << QStringLiteral("after elements");
    }
    void LoadDataBases(bool flag) override
    {
        ++Loads;
        // Checked on each call, so a test fails as soon as the window passes true, even if it
        // never looks at Loads.
        EXPECT_FALSE(flag);
    }
    bool DoBeforeShowOptionsDialog(TFormMainOptions&) override { return ShowOptions; }
    void DoAfterLanguageChanged() override { ++LanguageChanges; }
    void RefreshAddDatasPanels() override
    {
        ++PanelRefreshes;
        // The base method still runs, so the real panels are refreshed and the counter only
        // observes.
        TFormDevavuMain::RefreshAddDatasPanels();
    }

    TPrintLog* Log;
    TAutoAlignGroupBox* SectionFlow = nullptr;
    TAutoAlignGroupBox* SectionItems = nullptr;
    TAutoAlignGroupBox* SectionSkip = nullptr;
    TGlobalQuantityParams* Params = nullptr;
    int Loads = 0;
    int LanguageChanges = 0;
    int PanelRefreshes = 0;
    bool ShowOptions = true;
};

// Lets a test act on a modal dialog that has yet to open. Call it before the action that opens the
// dialog: that action blocks in the dialog's own event loop, where this timer still fires. It
// looks every 10 ms for an active modal widget of type D and gives up at the 501st miss, after
// about 5 seconds. In that case act never runs, so tests start their result variables at a value
// such as -1.
template <class D> void WhenModal(std::function<void(D&)> act)
{
    // The timer and the counter live on the heap because the function returns long before the
    // first tick.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            // Stopped before act runs: act may start an event loop of its own, and a further tick
            // would then act on the same dialog twice.
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// The texts of a menu, "-" for a separator, submenus as "text>".
QStringList MenuTexts(QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions()) {
        // Hidden actions are left out, so the list shows what the user sees. A position in this
        // list equals an index into actions() only for a menu without hidden entries.
        if (!a->isVisible()) continue;
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->menu() ? QStringLiteral(">") : QString()));
    }
    return texts;
}

class CalcWindowActions : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetCalcWindowAnswers();
        ResetNotAvailableReports();
        // Help and printing are replaced before the window is built, so whatever the window asks
        // for during its creation already goes to the fakes.
        SetProgramHelp(&Help);
        SetPrintAndExport(&Printing);
        StandInPrintSectionMarks().Clear();
        // Drops the options an earlier test may have left, before this test's folders are entered.
        FreeMainOptions();
        QDir().mkpath(Public());
        QDir().mkpath(Private());
        MainOptions().SetPublicTemplatePath(Public());
        MainOptions().SetPrivateTemplatePath(Private());
        // The expected captions are the German originals, so the language is put back to the first
        // one before the window creates its texts.
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(0);
        Window = std::make_unique<TActionsWindow>(&Printing.Log);
    }
    void TearDown() override
    {
        // The window goes first, while the fakes it may still use are installed. Its print options
        // also refer to Printing.Log.
        Window.reset();
        SetPrintAndExport(nullptr);
        SetProgramHelp(nullptr);
        FreeMainOptions();
    }
    // Ends in a slash because the options take it as a folder and the tests append file names
    // directly, as in Public() + "Standard.sgn".
    QString Public() const { return QDir(Dir.path()).filePath(QStringLiteral("public")) + u'/'; }
    QString Private() const { return QDir(Dir.path()).filePath(QStringLiteral("private")) + u'/'; }
    QString Path(const QString& name) const { return QDir(Dir.path()).filePath(name); }
    TDebugDocument& Doc() { return Window->Doc(); }
    std::vector<TScriptedUiService::Call> Messages() const { return Ui.MessageCalls(); }
    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // A failed assertion leaves only this helper, not the calling test, which goes on without
        // the file. The file is closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Key presses, popups and the window list need a window that is really active, so this waits
    // for the window system to confirm it. Here too a failed assertion ends only the helper.
    void ShowWindow()
    {
        Window->show();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    QString Guid() const { return Window->GetCurrentGUID().toString(); }

    // The order of these members matters. UiScope refers to Ui and so follows it, and Window
    // stands last so that it is destroyed before the services it uses, even if TearDown did not
    // reset it.
    QTemporaryDir Dir;
    TScriptedUiService Ui;
    TUiServiceScope UiScope{Ui};
    TRecordingHelp Help;
    TFakePrinting Printing;
    std::unique_ptr<TActionsWindow> Window;
};

// ---- menus

TEST_F(CalcWindowActions, TheMenusHoldTheirItemsInOrder)
{
    QMenu* file = Window->MainMenu(QStringLiteral("MenuFile"));
    EXPECT_EQ(MenuTexts(*file),
              (QStringList{"Neu...", "Kopieren", "-", "Oeffnen...", "Zuletzt geoeffnete Berechnungen>", "-",
                           "Speichern", "Speichern unter...", "Als Vorlage speichern...", "-", "Schliessen",
                           "Alle schliessen", "-", "Drucken...", "Druckansicht...", "-",
                           "DEVAVU 4.0 Daten importieren...", "Exportieren>", "Senden>", "-", "Beenden"}));
    QMenu* exportMenu = file->findChild<QMenu*>(QStringLiteral("MenuExport"));
    ASSERT_NE(exportMenu, nullptr);
    EXPECT_EQ(MenuTexts(*exportMenu), (QStringList{"Adobe Acrobat Format...", "Diverse Formate..."}));
    QMenu* send = file->findChild<QMenu*>(QStringLiteral("MenuSend"));
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(MenuTexts(*send), (QStringList{"DEVAVU-Datei...", "Adobe Acrobat Datei..."}));
    EXPECT_EQ(MenuTexts(*Window->MainMenu(QStringLiteral("MenuCalculate"))), (QStringList{"-", "Rueckgaengig"}));
    EXPECT_EQ(MenuTexts(*Window->MainMenu(QStringLiteral("MenuExtras"))),
              (QStringList{"Programmoptionen...", "Druckoptionen...", "-", "Benutzerdefinierte Felder...>",
                           "Benutzerdefinierte Felder entfernen", "-", "Navigation", "-", "Sprache..."}));
    EXPECT_EQ(MenuTexts(*Window->MainMenu(QStringLiteral("MenuView"))),
              (QStringList{"Fehlerliste", "Baumuebersicht", "Life-Hilfe", "-", "Alle Details anzeigen",
                           "Wenig Details anzeigen", "-", "Voreingestellte Einheiten...>", "Signifikante Stellen...>"}));
    // The first entry is skipped here because it carries the module's name, which is filled in
    // only when the menu opens; it is checked further down after the popup.
    EXPECT_EQ(MenuTexts(*Window->MainMenu(QStringLiteral("MenuHelp"))).mid(1),
              (QStringList{"DEVAVU-Bedienung", "-", "DEVAVU-Homepage", "Info"}));
    EXPECT_FALSE(Window->MainMenu(QStringLiteral("MenuFunctions"))->menuAction()->isEnabled());

    // The menu bar in its order.
    QStringList bar;
    for (QAction* a : Window->MainWindow()->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&Datei", "&Berechnen", "&Ansicht", "&Fenster", "E&xtras", "F&unktionen", "&?"}));

    // States at start.
    EXPECT_FALSE(Window->ActionUndo->isEnabled());
    EXPECT_FALSE(Window->ActionChars->isVisible());
    EXPECT_FALSE(Window->ActionSpecialPrint->isVisible());
    EXPECT_FALSE(Window->ActionDebug->isVisible());
    EXPECT_FALSE(Window->ActionScript->isVisible());
    EXPECT_FALSE(Window->ActionExportRTF->isEnabled());
    EXPECT_FALSE(Window->ActionExportHTML->isEnabled());
    EXPECT_EQ(Window->ActionChars->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Window->ActionExportExcel->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_E));
    // Ctrl+D is printing's alone: a shared shortcut would fire neither.
    EXPECT_EQ(Window->ActionPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_TRUE(Window->ActionPrintDlg->shortcut().isEmpty());
    // Every action below the window is counted, so a second one with the same shortcut anywhere
    // would give 2 and fail.
    int ctrlD = 0;
    for (QAction* a : Window->findChildren<QAction*>()) ctrlD += a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(ctrlD, 1);

    // The "?" menu names the module when it opens.
    ShowWindow();
    QMenu* help = Window->MainMenu(QStringLiteral("MenuHelp"));
    help->popup(Window->mapToGlobal(QPoint(40, 40)));
    // popup() announces the opening before it returns, so the text is already up to date here
    // without waiting for events.
    EXPECT_EQ(Window->ActionModuleHelp->text(), QStringLiteral("TestWindow"));
    SaveScreenshot(*help, QStringLiteral("calcwindow-menu-help"));
    help->hide();
    for (const char* name : {"MenuFile", "MenuCalculate", "MenuView", "MenuWindow", "MenuExtras"}) {
        QMenu* menu = Window->MainMenu(QString::fromLatin1(name));
        menu->popup(Window->mapToGlobal(QPoint(40, 40)));
        // The picture's name drops the first four letters: "MenuFile" is saved as
        // "calcwindow-menu-file".
        SaveScreenshot(*menu, QStringLiteral("calcwindow-menu-") + QString::fromLatin1(name).mid(4).toLower());
        menu->hide();
    }
    SaveScreenshot(*Window, QStringLiteral("calcwindow-bars"));
}

// ---- printing

TEST_F(CalcWindowActions, PrintingGivesTheJobTheDocumentsOptionsThenTheSectionsAndTheMessagePanel)
{
    QStringList events;
    // The handler answers through the reference: true lets the print go on, false stops it before
    // a job is created.
    Window->FCOMOnBeforePrint = [&](TFormDevavuMain*, bool& allowed) {
        events << QStringLiteral("before event");
        allowed = true;
    };
    Window->FCOMOnAfterPrint = [&](TFormDevavuMain*) {
        events << QStringLiteral("after event");
        // Printing is enabled again before the after-print event.
        EXPECT_TRUE(Window->ActionPrint->isEnabled());
    };
    // The ticked sections of the window class's check list, in page order.
    const QString formClass = Window->FormClassName();
    // Ticked in a different order from the pages on purpose: GroupItems is set first, yet
    // GroupFlow must be added first. GroupSkip is unticked and must not appear at all.
    PrintSectionMarks().SetSectionChecked(formClass, QStringLiteral("GroupItems"), true);
    PrintSectionMarks().SetSectionChecked(formClass, QStringLiteral("GroupSkip"), false);
    PrintSectionMarks().SetSectionChecked(formClass, QStringLiteral("GroupFlow"), true);
    Window->ActionPrint->trigger();
    const QString g = Guid();
    // The whole sequence is compared, so an additional or misplaced step fails too. The options
    // are loaded before the job exists and stored only after the sections were printed; the
    // message panel follows the last section.
    EXPECT_EQ(Printing.Log.Events,
              (QStringList{"load " + g, "new job", "job options " + g, "before elements", "add GroupFlow",
                           "add GroupItems", "add CalcMessager1", "print pages", "after elements", "store " + g}));
    EXPECT_EQ(events, (QStringList{"before event", "after event"}));
    EXPECT_TRUE(Messages().empty());

    // A refusing before-print event prints nothing.
    Printing.Log.Events.clear();
    Window->FCOMOnBeforePrint = [](TFormDevavuMain*, bool& allowed) { allowed = false; };
    Window->PrintCalculation();
    // The count stays at the 1 of the first print, so the refusal took effect before a job was
    // created.
    EXPECT_EQ(Printing.Jobs, 1);
}

TEST_F(CalcWindowActions, TheActionsAreDisabledWhileAJobRunsAndEnabledAgainAfterAnException)
{
    Printing.FailPrint = true;
    bool disabledDuringJob = false;
    Window->FCOMOnBeforePrint = [&](TFormDevavuMain*, bool& allowed) { allowed = true; };
    // The job starts and ends inside trigger(), so the disabled state is over when that call
    // returns. The changed signal is the way to catch it in between.
    QObject::connect(Window->ActionPreview, &QAction::changed, Window.get(), [&] {
        if (!Window->ActionPreview->isEnabled()) disabledDuringJob = true;
    });
    Window->ActionPrint->trigger();
    EXPECT_TRUE(disabledDuringJob);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.Msg, QStringLiteral("paper jam"));
    // The exception must not skip enabling the actions again: a single paper jam would otherwise
    // leave the window unable to print or export.
    for (QAction* a : {Window->ActionPrint, Window->ActionPrintDlg, Window->ActionPreview, Window->ActionPreviewDlg,
                       Window->ActionExportPDF})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The steps after the pages are skipped when the job throws; only the actions' state is
    // restored.
    EXPECT_FALSE(Printing.Log.Events.contains(QStringLiteral("after elements")));
}

TEST_F(CalcWindowActions, ABusyPrinterGivesTheErrorAndPrintsNothing)
{
    Printing.Busy = true;
    Window->setWindowTitle(QStringLiteral("TestWindow"));
    Window->ActionPrint->trigger();
    // The printer is asked before a job is requested, so there is nothing to undo when it is busy.
    EXPECT_EQ(Printing.Jobs, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.DlgType, mtError);
    EXPECT_EQ(Messages()[0].Message.Msg,
              QStringLiteral("Beim Drucken von TestWindow ist folgender Fehler aufgetreten:\r\rDer Drucker ist "
                             "nicht bereit."));
}

TEST_F(CalcWindowActions, CtrlDPrints)
{
    // A shortcut fires only in the active window, so the window has to be shown and activated
    // before the key is sent.
    ShowWindow();
    QTest::keyClick(Window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Printing.Jobs, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CalcWindowActions, TheProgramsPdfPrinterIsRefusedAndTheDialogShownAgain)
{
    struct TCase
    {
        QStringList Picks; // printer names chosen in turn; past the end the user cancels
        bool Chosen;
        int Dialogs;
        int Refusals;
    };
    // In the second case the first two picks are refused with one message each and the third is
    // taken, which makes 3 dialogs and 2 refusals. In the first case the only pick is refused, and
    // the dialog shown again is cancelled: 2 dialogs, 1 refusal and no printer chosen.
    const TCase cases[] = {
        {{"DEVAVU PDF Printer"}, false, 2, 1},
        {{"DEVAVU PDF Interface", "DEVAVU PDF Printer", "Office"}, true, 3, 2},
        {{"Office"}, true, 1, 0},
        {{}, false, 1, 0},
    };
    for (const TCase& c : cases) {
        int dialogs = 0;
        // The dialog captures the case and the counter of this round by reference, so it must not
        // be called any more once the loop is over.
        SetPrinterDialog([&](TPrinterChoice& choice, QWidget*) {
            const int i = dialogs++;
            if (i >= c.Picks.size()) return false;
            choice.PrinterName = c.Picks[i];
            return true;
        });
        // The messages of all cases add up in one list, so each case compares the growth and not
        // the total.
        const std::size_t before = Messages().size();
        EXPECT_EQ(Window->SelectPrinter(), c.Chosen);
        EXPECT_EQ(dialogs, c.Dialogs);
        EXPECT_EQ(static_cast<int>(Messages().size() - before), c.Refusals);
        if (c.Refusals > 0) {
            EXPECT_EQ(Messages().back().Message.Msg,
                      QStringLiteral("Der virtuelle DEVAVU PDF Drucker kann nicht zum Ausdrucken verwendet werden.\r"
                                     "Bitte waehlen Sie stattdessen den Export als PDF-Dokument.")); }
        if (c.Chosen) { EXPECT_EQ(Window->SelectedPrinter(), QStringLiteral("Office")); }
    }
    InitPrintAndExport();
}

// The dialogs come in a fixed order: first the print options, then the printer. Cancelling either
// one ends the command before a job is created, so Jobs stays 0 in both halves.
TEST_F(CalcWindowActions, PrintWithDialogStopsAtACancelledOptionsDialogOrPrinterChoice)
{
    int dialogs = 0;
    SetPrinterDialog([&](TPrinterChoice&, QWidget*) {
        ++dialogs;
        return false;
    });
    Window->ActionPrintDlg->trigger();
    EXPECT_EQ(Printing.Log.Events, (QStringList{"load " + Guid(), "options dialog"}));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Printing.Jobs, 0);

    // This changes the options object from the first run, which the window uses again. The printer
    // dialog's count staying at 1 shows that a cancelled options dialog never reaches the printer
    // choice.
    Printing.LastOptions->DialogAnswer = false;
    Window->ActionPrintDlg->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Printing.Jobs, 0);

    // Without the window's flag the options dialog is skipped.
    Window->fShowPrintDialog = false;
    // Accepting without touching the choice leaves the printer as proposed, and that is enough for
    // the job to be created.
    SetPrinterDialog([&](TPrinterChoice&, QWidget*) {
        ++dialogs;
        return true;
    });
    // The log still holds the "options dialog" entries of the two runs above; without clearing it
    // the next check could not pass.
    Printing.Log.Events.clear();
    Window->ActionPrintDlg->trigger();
    EXPECT_FALSE(Printing.Log.Events.contains(QStringLiteral("options dialog")));
    EXPECT_EQ(Printing.Jobs, 1);
    InitPrintAndExport();
}

TEST_F(CalcWindowActions, ThePdfExportPrintsThroughTheJobAndCarriesTheDocumentsProperties)
{
    Doc().SetIdentifierText(QStringLiteral("FV-101"));
    const QString target = Path(QStringLiteral("out.pdf"));
    // The answer is scripted beforehand because the file dialog is asked and answered inside
    // trigger().
    TScriptedUiService::Answer file;
    file.Accepted = true;
    file.Text = target;
    Ui.Script(file);
    Window->ActionExportPDF->trigger();
    ASSERT_TRUE(QFileInfo::exists(target));
    // The fake job paints nothing, so the file and its properties checked below are made by the
    // export and not by the job.
    EXPECT_EQ(Printing.Jobs, 1);
    EXPECT_TRUE(Printing.Log.Events.contains(QStringLiteral("options dialog")));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(target), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("FV-101"));
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Subject).toString(),
              QStringLiteral("TestWindow - Test window"));
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Keywords).toString(), QStringLiteral("TestWindow"));
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Author).toString(), Doc().GetRevisor());
    // The proposed name is the identifier of a calculation without file.
    ASSERT_FALSE(Ui.Calls().empty());
    bool proposed = false;
    // If several file dialogs were asked, the last one decides the result.
    for (const auto& c : Ui.Calls())
        if (c.kind == TScriptedUiService::Call::ckFile) proposed = c.File.FileName.startsWith(QStringLiteral("FV-101"));
    EXPECT_TRUE(proposed);
}

TEST_F(CalcWindowActions, TheStandInsSayPrintingExportAndTheAboutBoxAreNotAvailableAndChangeNothing)
{
    InitCalcWindow();
    ASSERT_TRUE(PrintAndExportIsStandIn());
    EXPECT_TRUE(CalcWindowStandInsLeft().contains(QStringLiteral("PrintAndExport")));
    EXPECT_TRUE(static_cast<bool>(PrinterDialog())) << "the start installs the system's printer dialog";
    EXPECT_EQ(PrintAndExport().GetBuildNo(), QStringLiteral("%1.%2.%3.%4")
                                                 .arg(PEL_VERSION_MAJOR)
                                                 .arg(PEL_VERSION_MINOR)
                                                 .arg(PEL_VERSION_PATCH)
                                                 .arg(PEL_VERSION_BUILD));
    TActionsWindow window(nullptr);
    // The listing is taken before any action runs, so a leftover file from a failed export or mail
    // would show up in the comparison below.
    const QStringList before = QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    window.Doc().TypeFlow(3);
    // Typing the flow marks the calculation as changed. The mark is taken back so that the final
    // check proves that none of the actions set it again.
    window.SetDataChanged(false);
    for (QAction* action : {window.ActionPrint, window.ActionPreview, window.ActionPreviewDlg, window.ActionExportPDF,
                            window.ActionExportExcel, window.ActionInfo, window.ActionSendPDFFile}) {
        // Each action starts with no report on record, so each must bring exactly one message of
        // its own.
        ResetNotAvailableReports();
        const std::size_t shown = Messages().size();
        action->trigger();
        ASSERT_EQ(Messages().size(), shown + 1) << action->objectName().toStdString();
        EXPECT_TRUE(Messages().back().Message.Msg.startsWith(QStringLiteral("Diese Funktion ist noch nicht verfuegbar:")))
            << action->objectName().toStdString();
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_EQ(Ui.PendingAnswers(), 0u);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(window.Doc().Flow(), 3.0L);
    EXPECT_EQ(window.CalculationList().GetCount(), 1);
    EXPECT_FALSE(window.GetDataChanged());
    DoneCalcWindow();
    // The fixture's window is still alive when this test body ends, so the fake is put back for
    // it.
    SetPrintAndExport(&Printing);
}

// ---- mail

class CalcWindowMail : public CalcWindowActions
{
protected:
    // A mail program that writes its arguments, one a line, and exits with the code given.
    QString MailProgram(int exitCode)
    {
        // The exit code is part of the script's name, so programs with different codes can stand
        // side by side. Each run overwrites args.txt before exiting, which means that a failing
        // program leaves its arguments as well. The %s for printf survives the two arg() calls,
        // because they replace only a percent sign followed by a digit.
        const QString script = Path(QStringLiteral("mail-%1.sh").arg(exitCode));
        Write(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1\"\nexit %2\n")
                          .arg(Path(QStringLiteral("args.txt")))
                          .arg(exitCode)
                          .toUtf8());
        // A file written through QFile is not executable by default, and the mail program could
        // not be started without this right.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    QStringList Arguments() const
    {
        QFile f(Path(QStringLiteral("args.txt")));
        // A missing file gives an empty list, which the tests read as "the mail program was not
        // run". Empty arguments are dropped by the split, so the positions count only the
        // non-empty ones.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString Attached() const
    {
        const QStringList args = Arguments();
        const int i = args.indexOf(QStringLiteral("--attach"));
        // The option's value is the argument after it. If "--attach" is the last one, value()
        // returns an empty string instead of reading past the end.
        return i < 0 ? QString() : args.value(i + 1);
    }
    static int Mode(const QString& path)
    {
        struct stat st = {};
        // The mask keeps the permission bits and drops the file type, so a folder open to its
        // owner alone gives exactly 0700. A path that cannot be read gives -1, which matches no
        // mode.
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }
};

TEST_F(CalcWindowMail, ANewCalculationIsSentAsIdentifierAndExtensionFromAPrivateFolder)
{
    Window->MapiControl().MailProgram = MailProgram(0);
    Doc().TypeFlow(12);
    Window->ActionSendMxFile->trigger();
    EXPECT_TRUE(Messages().empty());
    const QStringList args = Arguments();
    const int subject = args.indexOf(QStringLiteral("--subject"));
    ASSERT_GE(subject, 0);
    EXPECT_EQ(args.value(subject + 1), QStringLiteral("DEVAVU Berechnung: Ventil"));
    const QString attached = Attached();
    EXPECT_EQ(QFileInfo(attached).fileName(), QStringLiteral("Ventil.PTW"));
    EXPECT_EQ(QFileInfo(attached).absolutePath(), MailAttachmentFolder());
    EXPECT_EQ(Mode(MailAttachmentFolder()), 0700);
    // The shared temporary folder itself would not do, since the attachment must lie in a folder
    // that only the user can enter.
    EXPECT_NE(QFileInfo(attached).absolutePath(), QDir::tempPath());
    // The file stays for the mail program and holds the calculation.
    TCalcWindowTestDocument read;
    // Reading the attachment back shows two things: it still exists after the mail program has
    // ended, and it holds the 12 typed above and not an earlier state.
    ASSERT_TRUE(read.ReadFromFile(attached, true));
    EXPECT_EQ(read.Flow(), 12.0L);
    EXPECT_TRUE(Window->GetDataChanged()) << "sending saves nothing of the calculation's own";

    // A saved calculation goes under its file name; the program's end removes the folder.
    const QString folder = MailAttachmentFolder();
    TScriptedUiService::Answer save;
    save.Accepted = true;
    save.Text = Path(QStringLiteral("Kessel.PTW"));
    Ui.Script(save);
    ASSERT_TRUE(Window->SaveFile(true, true, QString()));
    Window->ActionSendMxFile->trigger();
    EXPECT_EQ(QFileInfo(Attached()).fileName(), QStringLiteral("Kessel.PTW"));
    EXPECT_EQ(QFileInfo(Attached()).absolutePath(), folder);
    // The window is closed before the shared services end, as at the program's end. The reset in
    // TearDown then finds an empty pointer and does nothing.
    Window.reset();
    DoneCalcWindow();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(MailAttachmentFolder().isEmpty());
    SetPrintAndExport(&Printing);
}

TEST_F(CalcWindowMail, SendingLeavesTheAutoSaveFileTheDialogFolderAndTheDocumentsStateAlone)
{
    QTemporaryDir autoSaves;
    TSuperCalcModule::SetAutoSave(true);
    TSuperCalcModule::SetAutoSaveFolder(autoSaves.path());
    // Auto-save is a setting of the class and not of one document, so it would reach into later
    // tests. The destructor switches it off even if an assertion leaves the test early, and it
    // runs before the temporary folder declared above is deleted.
    struct TOff
    {
        ~TOff()
        {
            TSuperCalcModule::SetAutoSave(false);
            TSuperCalcModule::SetAutoSaveFolder(QString());
        }
    } off;
    const QString dialogFolder = Path(QStringLiteral("dialog")) + u'/';
    // A known folder is entered so that a send which wrote the attachment's folder here instead
    // would be noticed.
    SetStringInRegistry(rkFileDialog, ofInitialDir, dialogFolder);
    Window->MapiControl().MailProgram = MailProgram(0);

    // An unsaved calculation: its auto-save file is all a crash would leave.
    Doc().TypeFlow(12);
    Doc().AutoSave();
    const QString autoSaved = Doc().AutoSaveFileName();
    ASSERT_TRUE(QFile::exists(autoSaved));
    // Taken before sending: writing the attachment uses the document's contents but must not stamp
    // it as modified or revised.
    const TDateTime modified = Doc().GetWhenModified();
    const QString revisor = Doc().GetOriginalRevisor();
    Window->ActionSendMxFile->trigger();
    EXPECT_TRUE(Messages().empty());
    ASSERT_FALSE(Attached().isEmpty());
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofInitialDir, 0), dialogFolder);
    TCalcWindowTestDocument read;
    ASSERT_TRUE(read.ReadFromFile(Attached(), true));
    EXPECT_EQ(read.Flow(), 12.0L);
    EXPECT_TRUE(QFile::exists(autoSaved));
    EXPECT_TRUE(Window->GetDataChanged());
    EXPECT_EQ(Doc().GetWhenModified(), modified);
    EXPECT_EQ(Doc().GetOriginalRevisor(), revisor);
    EXPECT_TRUE(Window->CalculationList().GetFileName().isEmpty());

    // A saved one keeps its file: a later save writes there, not into the mail folder.
    TScriptedUiService::Answer save;
    save.Accepted = true;
    save.Text = Path(QStringLiteral("Kessel.PTW"));
    Ui.Script(save);
    ASSERT_TRUE(Window->SaveFile(true, true, QString()));
    // Cleared so that the check after the second send can tell that sending does not mark the
    // calculation as changed, just as the first send did not clear the mark.
    Window->SetDataChanged(false);
    // The save above went through the file dialog, which may have moved the remembered folder, so
    // the known value is entered again.
    SetStringInRegistry(rkFileDialog, ofInitialDir, dialogFolder);
    Window->ActionSendMxFile->trigger();
    EXPECT_FALSE(Window->GetDataChanged());
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofInitialDir, 0), dialogFolder);
    Doc().TypeFlow(13);
    ASSERT_TRUE(Window->SaveFile(false, false, QString()));
    TCalcWindowTestDocument saved;
    ASSERT_TRUE(saved.ReadFromFile(Path(QStringLiteral("Kessel.PTW")), true));
    EXPECT_EQ(saved.Flow(), 13.0L);
    TCalcWindowTestDocument mailed;
    // The attachment still holds the 12 of the moment it was sent, while the calculation's own
    // file has the 13. A save that followed the mail copy would have turned these round.
    ASSERT_TRUE(mailed.ReadFromFile(Attached(), true));
    EXPECT_EQ(mailed.Flow(), 12.0L);
}

TEST_F(CalcWindowMail, AFailingMailProgramSaysWhatWentWrong)
{
    struct TCase
    {
        int Exit;
        QString Text;
    };
    // The program's exit code is translated into the window's own error number and text: exit code
    // 1 gives error 2, exit code 2 gives error 11. The script runs in both cases, unlike the
    // missing program below.
    for (const TCase& c : {TCase{1, QStringLiteral("Das E-Mail-Programm konnte die Nachricht nicht erstellen. (Fehler: 2)")},
                         TCase{2, QStringLiteral("Die anzuhaengende Datei wurde nicht gefunden. Die E-Mail wurde "
                                                 "nicht erstellt. (Fehler: 11)")}}) {
        Window->MapiControl().MailProgram = MailProgram(c.Exit);
        const std::size_t before = Messages().size();
        Window->ActionSendMxFile->trigger();
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Messages().back().Message.Msg, c.Text);
        EXPECT_EQ(Messages().back().Message.DlgType, mtError);
    }
    // Nothing of this name exists in the temporary folder, so here the start itself fails and not
    // the program.
    Window->MapiControl().MailProgram = Path(QStringLiteral("no-such-mailer"));
    Window->ActionSendMxFile->trigger();
    EXPECT_EQ(Messages().back().Message.Msg,
              QStringLiteral("Es ist kein E-Mail-Programm eingerichtet. Die Datei konnte nicht versendet werden. "
                             "(Fehler: 26)"));
}

TEST_F(CalcWindowMail, ThePdfIsSentUnderTheCalculationsNameAfterTheOptionsDialog)
{
    Window->MapiControl().MailProgram = MailProgram(0);
    Doc().SetIdentifierText(QStringLiteral("FV 7"));
    Window->ActionSendPDFFile->trigger();
    const QStringList args = Arguments();
    // If "--subject" were missing, indexOf would give -1 and value(0) the first argument, which
    // fails the comparison without reading out of range. The identifier contains a blank, so this
    // also shows that the subject arrives as one argument.
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("DEVAVU Berechnung (pdf): FV 7"));
    EXPECT_EQ(QFileInfo(Attached()).fileName(), QStringLiteral("FV 7.pdf"));
    EXPECT_EQ(Printing.Jobs, 1);
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(Attached()), QPdfDocument::Error::None);

    // Cancelling the print options sends nothing.
    QFile::remove(Path(QStringLiteral("args.txt")));
    Printing.LastOptions->DialogAnswer = false;
    Window->ActionSendPDFFile->trigger();
    EXPECT_TRUE(Arguments().isEmpty());
    EXPECT_EQ(Printing.Jobs, 1);
}

// ---- schemes

TEST_F(CalcWindowActions, TheSchemeMenusListPublicAndPrivateSchemesUnderTheirHeadings)
{
    // A scheme is a row of 75 numbers, here a 3 followed by 74 fives. The temperature is expected
    // to read 3, so it takes the first number, and a shifted reading would give 5.
    QByteArray three;
    for (int i = 0; i < 75; ++i) three += i == 0 ? "3 " : "5 ";
    Write(Public() + QStringLiteral("Standard.sgn"), three);
    Write(Public() + QStringLiteral("Grob.sgn"), three);

    QMenu* menu = Window->SigniMenu();
    Window->BuildSigniList(*menu);
    // The names come out in alphabetical order, although Standard was written first. There is no
    // "Privat" heading as long as the private folder is empty.
    EXPECT_EQ(MenuTexts(*menu), (QStringList{"Bearbeiten...", "-", "Oeffentlich", "Grob", "Standard"}));
    // A heading is an ordinary entry that is disabled, so it cannot be chosen as a scheme.
    EXPECT_FALSE(menu->actions()[2]->isEnabled());

    Write(Private() + QStringLiteral("Mein.sgn"), three);
    Write(Private() + QStringLiteral("Standard.sgn"), three);
    ASSERT_TRUE(Window->SetSigniScheme(QStringLiteral("Standard"), true));
    EXPECT_EQ(Window->Params->UnitProp().GetSignificantDigits(qTemperature), 3);
    EXPECT_EQ(Window->Params->SigniScheme, QStringLiteral("Standard"));
    EXPECT_TRUE(Window->Params->IsPrivateSigniScheme);
    // Building into the same menu again replaces the earlier entries; the list below would
    // otherwise hold them twice.
    Window->BuildSigniList(*menu);
    EXPECT_EQ(MenuTexts(*menu),
              (QStringList{"Bearbeiten...", "-", "Oeffentlich", "Grob", "Standard", "Privat", "Mein", "Standard"}));
    // Only the private Standard is marked: same name, same kind.
    QStringList checked;
    for (QAction* a : menu->actions())
        if (a->isChecked()) checked << a->text();
    EXPECT_EQ(checked, QStringList{QStringLiteral("Standard")});
    // The text alone cannot tell the two Standard entries apart. Index 4 is the public one, after
    // the edit entry, separator, heading and Grob; index 7 is the private one, after the heading
    // and Mein.
    EXPECT_TRUE(menu->actions()[7]->isChecked());

    // Choosing one loads it.
    Window->Params->UnitProp().SetSignificantDigits(qTemperature, 7);
    menu->actions()[3]->trigger();
    EXPECT_EQ(Window->Params->SigniScheme, QStringLiteral("Grob"));
    EXPECT_FALSE(Window->Params->IsPrivateSigniScheme);
    EXPECT_EQ(Window->Params->UnitProp().GetSignificantDigits(qTemperature), 3);
    EXPECT_FALSE(Window->SetSigniScheme(QStringLiteral("Missing"), false));

    // The unit popup with both headings, as the user sees it.
    Write(Public() + QStringLiteral("SI.unt"), QByteArray("0 "));
    Write(Private() + QStringLiteral("Werk.unt"), QByteArray("0 "));
    ShowWindow();
    // The list is not built by hand this time: it has to be filled by opening the popup.
    Window->UnitMenu()->popup(Window->mapToGlobal(QPoint(60, 60)));
    QStringList units = MenuTexts(*Window->UnitMenu());
    EXPECT_EQ(units, (QStringList{"Bearbeiten...", "-", "Oeffentlich", "SI", "Privat", "Werk"}));
    SaveScreenshot(*Window->UnitMenu(), QStringLiteral("calcwindow-unit-schemes"));
    Window->UnitMenu()->hide();
}

TEST_F(CalcWindowActions, AWindowNobodyGaveTablesMakesItsOwnAndTheSchemeMenusActOnThem)
{
    InitSchemeDialogs();
    // Without shared tables the window has to create its own, and as their parent it also deletes
    // them.
    TActionsWindow window(nullptr, false);
    TGlobalQuantityParams* own = window.GlobalQuantityParams();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->parent(), &window);

    // Significant digits...: the program's dialog opens on the window's table, and OK writes it back.
    own->UnitProp().SetSignificantDigits(qTemperature, 6);
    // Stays -1 if the dialog never opens, which cannot be mistaken for a number of digits.
    int shown = -1;
    // Set up before the action, because trigger() returns only after the dialog was closed. The 6
    // shown proves that the dialog starts from the window's table, and the 2 found afterwards that
    // OK copies the edited values back.
    WhenModal<TFormSigni>([&](TFormSigni& dialog) {
        shown = dialog.UnitProp().GetSignificantDigits(qTemperature);
        dialog.UnitProp().SetSignificantDigits(qTemperature, 2);
        dialog.ButtonOk()->click();
    });
    window.ActionViewSignis->trigger();
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(own->UnitProp().GetSignificantDigits(qTemperature), 2);

    // Units...: the same for the display units.
    own->UnitProp().SetBasicUnit(qPressureBar, 3);
    int unitShown = -1;
    WhenModal<TFormBasicUnit>([&](TFormBasicUnit& dialog) {
        unitShown = dialog.UnitProp().GetBasicUnit(qPressureBar);
        dialog.UnitProp().SetBasicUnit(qPressureBar, 1);
        dialog.ButtonOk()->click();
    });
    window.ActionViewUnits->trigger();
    EXPECT_EQ(unitShown, 3);
    EXPECT_EQ(own->UnitProp().GetBasicUnit(qPressureBar), 1);

    // A scheme chosen from the list loads into the same table.
    QByteArray four;
    // A 4 in first place differs from the 2 that the dialog left, so the check cannot pass on the
    // old value.
    for (int i = 0; i < 75; ++i) four += i == 0 ? "4 " : "5 ";
    Write(Public() + QStringLiteral("Mittel.sgn"), four);
    ASSERT_TRUE(window.SetSigniScheme(QStringLiteral("Mittel"), false));
    EXPECT_EQ(own->SigniScheme, QStringLiteral("Mittel"));
    EXPECT_EQ(own->UnitProp().GetSignificantDigits(qTemperature), 4);
    DoneSchemeDialogs();
}

TEST_F(CalcWindowActions, TheDefaultSchemesOfTheOptionsAreLoaded)
{
    QByteArray two;
    for (int i = 0; i < 75; ++i) two += i == 0 ? "2 " : "5 ";
    Write(Private() + QStringLiteral("Fein.sgn"), two);
    // The option holds the name and the kind in one string, parted by a colon: "Fein:private"
    // gives the scheme Fein and the private flag.
    MainOptions().SetSigniScheme(QStringLiteral("Fein:private"));
    // No unit file is written in this test, so for the units only the name and the kind are
    // checked and not the loaded values.
    MainOptions().SetUnitScheme(QStringLiteral("SI:public"));
    Window->ResetUnitsAndSignis();
    EXPECT_EQ(Window->Params->SigniScheme, QStringLiteral("Fein"));
    EXPECT_TRUE(Window->Params->IsPrivateSigniScheme);
    EXPECT_EQ(Window->Params->UnitProp().GetSignificantDigits(qTemperature), 2);
    EXPECT_EQ(Window->Params->UnitScheme, QStringLiteral("SI"));
    EXPECT_FALSE(Window->Params->IsPrivateUnitScheme);
}

// ---- additional data

TEST_F(CalcWindowActions, RemovingTheAdditionalDataAsksOnceAndNoKeepsThem)
{
    TMxAdditionalDatas fields;
    fields.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Projekt"), QStringLiteral("Projekt"), QString());
    Window->ApplyAddDataChange(fields);
    EXPECT_TRUE(Window->GetDataChanged());
    // Applying the field has already refreshed the panels at least once, so later checks compare
    // with this count and not with zero.
    const int refreshes = Window->PanelRefreshes;
    EXPECT_GE(refreshes, 1);
    ASSERT_EQ(Doc().AdditionalDatas()->Count(), 1);

    // The answer to the question is queued before the action, which asks it and reads the answer
    // inside trigger(). After No, the field must still exist and the panels must not be refreshed.
    Ui.ScriptResult(mrNo);
    Window->ActionDelAddDatas->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.Msg,
              QStringLiteral("Moechten Sie wirklich alle benutzerdefinierten Daten und Felder loeschen?"));
    EXPECT_EQ(Messages()[0].Message.DlgType, mtConfirmation);
    EXPECT_EQ(Doc().AdditionalDatas()->Count(), 1);
    EXPECT_EQ(Window->PanelRefreshes, refreshes);

    Ui.ScriptResult(mrYes);
    Window->ActionDelAddDatas->trigger();
    // The list still includes the first question, so 2 means that this run asked exactly once.
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Doc().AdditionalDatas()->Count(), 0);
    EXPECT_EQ(Window->PanelRefreshes, refreshes + 1);
}

TEST_F(CalcWindowActions, AnAdditionalDataSchemeFromTheMenuIsMergedIntoTheDocument)
{
    TMxAdditionalDatas scheme;
    scheme.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Anlage"), QStringLiteral("Anlage"), QString());
    ASSERT_TRUE(scheme.SaveToFile(Public() + QStringLiteral("Werk.adt")));
    QMenu* menu = Window->AddDataMenu();
    Window->BuildAddDataList(*menu);
    EXPECT_EQ(MenuTexts(*menu), (QStringList{"Bearbeiten...", "-", "Oeffentlich", "Werk"}));
    const int refreshes = Window->PanelRefreshes;
    // Index 3 is Werk, after the edit entry, the separator and the heading.
    menu->actions()[3]->trigger();
    ASSERT_EQ(Doc().AdditionalDatas()->Count(), 1);
    EXPECT_EQ(Doc().AdditionalDatas()->Items(0)->Name(), QStringLiteral("Anlage"));
    EXPECT_TRUE(Window->GetDataChanged());
    EXPECT_EQ(Window->PanelRefreshes, refreshes + 1);

    // "Bearbeiten..." opens the designer on the document's fields; Cancel leaves them.
    int shownFields = -1;
    // Any dialog is accepted here and rejected, so the test does not hang if a different one
    // opens; shownFields then stays -1 and the check fails.
    WhenModal<QDialog>([&](QDialog& d) {
        if (auto* designer = qobject_cast<TFormDesignAddDataTemplate*>(&d))
            shownFields = designer->MxAdditionalDatas().Count();
        d.reject();
    });
    menu->actions()[0]->trigger();
    EXPECT_EQ(shownFields, 1);
    EXPECT_EQ(Doc().AdditionalDatas()->Count(), 1);
}

TEST_F(CalcWindowActions, TheBarLayoutIsKeptByTheToolbarManager)
{
    QToolBar* extras = Window->MainWindow()->findChild<QToolBar*>(QStringLiteral("dxBarExtras"));
    ASSERT_NE(extras, nullptr);
    extras->hide();
    // Closing is what stores the bar layout, so the next window can only know of the hidden bar
    // through this call.
    ASSERT_TRUE(Window->FormClose());
    // The new window is built before the assignment destroys the old one. The pointer in extras
    // belongs to the old window and is dangling afterwards, so the bar is looked up again.
    Window = std::make_unique<TActionsWindow>(&Printing.Log);
    extras = Window->MainWindow()->findChild<QToolBar*>(QStringLiteral("dxBarExtras"));
    ASSERT_NE(extras, nullptr);
    EXPECT_TRUE(extras->isHidden());
    EXPECT_FALSE(Window->MainWindow()->findChild<QToolBar*>(QStringLiteral("dxBarStandard"))->isHidden());
    // Takes back the stored layout, so that the next window shows the bar again and later tests do
    // not inherit a hidden one.
    RestoreDefaultToolBars();
    Window = std::make_unique<TActionsWindow>(&Printing.Log);
    EXPECT_FALSE(Window->MainWindow()->findChild<QToolBar*>(QStringLiteral("dxBarExtras"))->isHidden());
}

// ---- options and language

TEST_F(CalcWindowActions, OptionsOkStoresAndReloadsTheDatabasesCancelOnlyReloadsThem)
{
    struct TCase
    {
        bool Ok;
        int Refreshes;
    };
    // Both answers load the databases once. OK additionally refreshes the panels one time, while
    // Cancel leaves them alone.
    for (const TCase& c : {TCase{true, 1}, TCase{false, 0}}) {
        Window->Loads = 0;
        const int refreshes = Window->PanelRefreshes;
        WhenModal<TFormMainOptions>([&c](TFormMainOptions& d) { (c.Ok ? d.ButtonOK() : d.ButtonCancel())->click(); });
        Window->ActionProgramOptions->trigger();
        EXPECT_EQ(Window->Loads, 1) << c.Ok;
        EXPECT_EQ(Window->PanelRefreshes - refreshes, c.Refreshes) << c.Ok;
        EXPECT_TRUE(Window->ActionProgramOptions->isEnabled());
    }
    // A window that skips the dialog loads nothing.
    Window->ShowOptions = false;
    // Set back to 0 so that the check covers this call alone.
    Window->Loads = 0;
    Window->OpenOptionsDialog();
    EXPECT_EQ(Window->Loads, 0);
}

TEST_F(CalcWindowActions, TheLanguageActionNeedsAnOpenDictionaryAndReportsAChange)
{
    // The steps below depend on there being no language module at the start, so the test cannot
    // run where one exists already.
    if (DataModuleLanguages()) GTEST_SKIP() << "the run has its language module already";
    // The dictionaries made below are local, so the earlier one is remembered and set again before
    // the test ends.
    IKelDictionary* previous = KelDictionary();
    QMenu* extras = Window->MainMenu(QStringLiteral("MenuExtras"));
    // The action's state is brought up to date when the menu is about to open. Sending the signal
    // does this without showing the menu.
    emit extras->aboutToShow();
    EXPECT_FALSE(Window->ActionLanguange->isEnabled()) << "no language module";
    {
        // A dictionary whose file is missing stays closed.
        QTemporaryDir empty;
        tKelDictionary closed;
        closed.SetProgramFolder(empty.path());
        TDataModuleLanguages languages(closed);
        ASSERT_FALSE(closed.IsOpen());
        emit extras->aboutToShow();
        EXPECT_FALSE(Window->ActionLanguange->isEnabled());
    }
    QTemporaryDir folder;
    // Columns are parted by tabs. The header names each language with its locale, and the single
    // row gives the English text for the menu entry.
    Write(QDir(folder.path()).filePath(QStringLiteral("devavu.mld")),
          QByteArray("Original|de_DE\tDeutsch|de_DE\tEnglish|en_GB\nSprache...\t\tLanguage...\n"));
    tKelDictionary dictionary;
    dictionary.SetProgramFolder(folder.path());
    {
        // Declared after the dictionary it refers to, so it is destroyed first at the end of this
        // block.
        TDataModuleLanguages languages(dictionary);
        ASSERT_TRUE(dictionary.IsOpen());
        emit extras->aboutToShow();
        EXPECT_TRUE(Window->ActionLanguange->isEnabled());
        int dialogs = 0;
        bool changed = false;
        // The answer tells whether the user chose another language. The dialog captures two locals
        // of this block by reference, so it must not be called after the block has ended.
        TDataModuleLanguages::SetLanguageDialog([&](TDataModuleLanguages&) {
            ++dialogs;
            return changed;
        });
        Window->ActionLanguange->trigger();
        EXPECT_EQ(dialogs, 1);
        // The dialog was shown but reported no change, so the window must not be told of one.
        EXPECT_EQ(Window->LanguageChanges, 0);
        changed = true;
        Window->ActionLanguange->trigger();
        EXPECT_EQ(Window->LanguageChanges, 1);
        // Back to the first language before the module goes, since the fixture's texts are
        // expected in it.
        languages.SetLanguageNo(0);
    }
    SetKelDictionary(previous);
    InitOptionsUi();
    DoneOptionsUi();
}

// ---- help

TEST_F(CalcWindowActions, TheOperatingHelpIsTopic101000OfTheMainHelpFileThenTheWindowsFileComesBack)
{
    Help.Calls.clear();
    Window->ActionUIHelp->trigger();
    // The main help file is in place only for this one topic. Setting the window's own file last
    // matters, because the module help afterwards opens whatever file is current.
    EXPECT_EQ(Help.Calls, (QStringList{"file DEVAVU.CHM", "clear handler", "context 101000",
                                       "file " + Window->GetHelpFileName()}));
    Help.Calls.clear();
    Window->ActionModuleHelp->trigger();
    EXPECT_EQ(Help.Calls, QStringList{QStringLiteral("content")});
    Window->ActionHomepage->trigger();
    Window->ActionInfo->trigger();
    EXPECT_EQ(Printing.Log.Events, (QStringList{"homepage", "about"}));
    // Help editing waits for help authoring: nothing happens.
    Window->DoEditHelp(true);
    Window->DoEditHelp(false);
    EXPECT_TRUE(Messages().empty());
}

// ---- import

TEST_F(CalcWindowActions, WithoutAnImportLinkTheImportIsNotPossibleInThisRelease)
{
    Window->ActionImportVa4->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.Msg,
              QStringLiteral("Der Import von DEVAVU 4 Berechnungen ist in diesem Release nicht moeglich"));
    EXPECT_EQ(Messages()[0].Message.DlgType, mtInformation);
    // The refused import must not leave an empty calculation in the list.
    EXPECT_EQ(Window->CalculationList().GetCount(), 1);
}

TEST_F(CalcWindowActions, AnImportAnsweringOkAddsACalculationWithANewGuid)
{
    TFakeImport link;
    // The link is a local of this test, while the document belongs to the window that lives until
    // TearDown. It is therefore taken off again at the end.
    Doc().SetVa4Interface(&link);
    QStringList events;
    Window->FCOMOnBeforeImport = [&](TFormDevavuMain*) { events << QStringLiteral("before"); };
    Window->FCOMOnAfterImport = [&](TFormDevavuMain*) { events << QStringLiteral("after"); };
    const QUuid first = Window->GetCurrentGUID();
    // Typed but not saved, so the value survives the switch to the imported calculation only if
    // the window stores the current one first.
    Doc().TypeFlow(4);
    Window->ActionImportVa4->trigger();
    EXPECT_EQ(link.Runs, 1);
    EXPECT_EQ(events, (QStringList{"before", "after"}));
    ASSERT_EQ(Window->CalculationList().GetCount(), 2);
    EXPECT_NE(Window->GetCurrentGUID(), first);
    EXPECT_FALSE(Window->GetCurrentGUID().isNull());
    // The imported calculation has no file yet, so a later save cannot overwrite the file of the
    // one before.
    EXPECT_TRUE(Window->CalculationList().GetFileName().isEmpty());
    // The earlier calculation was stored before: it comes back with its value.
    Window->SelectInWindowsList(first);
    EXPECT_EQ(Doc().Flow(), 4.0L);

    link.Answer = false;
    Window->ActionImportVa4->trigger();
    // A cancelled import leaves the two calculations from above and adds no third.
    EXPECT_EQ(Window->CalculationList().GetCount(), 2);
    Doc().SetVa4Interface(nullptr);
}

// ---- characteristics, undo, debug

TEST_F(CalcWindowActions, TheBaseWindowHasNoCharacteristics)
{
    Window->ActionChars->trigger();
    QImage page(10, 10, QImage::Format_RGB32);
    QPainter canvas(&page);
    // Called directly because no menu entry leads here in the base window; it reports the missing
    // override just like the action does, so there are two messages.
    Window->PrintGraphics(canvas, QRect(0, 0, 10, 10));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].Message.Msg, QStringLiteral("Abstrakter Fehler in Methode TFormDevavuMain.ShowGraphics"));
    EXPECT_EQ(Messages()[1].Message.Msg, QStringLiteral("Abstrakter Fehler in Methode TFormDevavuMain.PrintGraphics"));
    EXPECT_EQ(Messages()[0].Message.DlgType, mtError);
    EXPECT_EQ(Window->GetFormCurves(), nullptr);

    const QUuid first = Window->GetCurrentGUID();
    // A second calculation makes the current GUID differ from the first, otherwise the return
    // below would have nothing to change.
    Window->NewCalculation();
    ASSERT_NE(Window->GetCurrentGUID(), first);
    Window->ReturnFromChar(first);
    EXPECT_EQ(Window->GetCurrentGUID(), first);
}

// The "Fenster" menu lists the program's open windows each time it opens; choosing one brings it to the front.
TEST_F(CalcWindowActions, TheWindowMenuListsTheOpenWindowsAndBringsTheChosenOneToTheFront)
{
    ShowWindow();
    SetMainForm(Window.get());
    // The main form is a global setting. The destructor clears it even when an assertion ends the
    // test early, so no later test finds a pointer to a window that is gone.
    struct TNoMainForm
    {
        ~TNoMainForm() { SetMainForm(nullptr); }
    } noMainForm;
    QWidget chart;
    chart.setWindowTitle(QStringLiteral("Kennlinien"));
    chart.resize(320, 200);
    chart.show();
    chart.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));

    QMenu* menu = Window->MainMenu(QStringLiteral("MenuWindow"));
    menu->popup(Window->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The main form is listed under a fixed name and not under its title, while the other window
    // shows its title.
    EXPECT_EQ(MenuTexts(*menu), (QStringList{"Hauptfenster", "Kennlinien"}));
    EXPECT_TRUE(menu->actions().at(1)->isChecked()) << "the active window is marked";
    SaveScreenshot(*menu, QStringLiteral("calcwindow-menu-window-list"));
    // A real click at the centre of the entry is used, so the menu closes and the window comes to
    // the front the way it does for a user.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));

    // A window closed meanwhile is gone from the list the next time.
    chart.hide();
    menu->popup(Window->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(MenuTexts(*menu), (QStringList{"Hauptfenster"}));
    menu->hide();
}

TEST_F(CalcWindowActions, UndoRestoresTheEarlierValueAndFollowsTheDocument)
{
    // Typing and undoing take full effect only in the event loop. Several rounds are run because
    // handling one event can queue another.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    EXPECT_FALSE(Window->ActionUndo->isEnabled());
    Doc().TypeFlow(5);
    settle();
    EXPECT_TRUE(Window->ActionUndo->isEnabled());
    Doc().TypeFlow(7);
    settle();
    Window->ActionUndo->trigger();
    settle();
    // Undo takes back one step, from 7 to 5. The value before the 5 is still stored, so the action
    // stays enabled.
    EXPECT_EQ(Doc().Flow(), 5.0L);
    EXPECT_TRUE(Window->ActionUndo->isEnabled());
    Window->ActionUndo->trigger();
    settle();
    // The second undo takes back the first entry as well. Nothing is left to restore, so the
    // action switches itself off.
    EXPECT_FALSE(Window->ActionUndo->isEnabled());
    EXPECT_NE(Doc().Flow(), 5.0L);
}

TEST_F(CalcWindowActions, DebugShowsEveryMessageClassAndSwitchesTheDocumentsDebugMode)
{
    TCalcMessager* panel = Window->MessagePanel();
    ASSERT_NE(panel, nullptr);
    // Hidden first, so that the switch to debug has a message class to bring back.
    panel->SetWantMessageClassVisible(tiHint, false);
    EXPECT_FALSE(panel->DebugClassVisible());
    Window->ActionDebug->trigger();
    EXPECT_TRUE(Window->ActionDebug->isChecked());
    EXPECT_TRUE(panel->DebugClassVisible());
    EXPECT_TRUE(panel->WantMessageClassVisible(tiHint));
    // The document started at -1, so the 1 was written by the action, by way of the published
    // property "DebugModus".
    EXPECT_EQ(Doc().Debug, 1);
    Window->ActionDebug->trigger();
    EXPECT_FALSE(panel->DebugClassVisible());
    // Leaving debug mode hides the debug class only. The hints hidden at the start stay visible:
    // the earlier choice is not restored.
    EXPECT_TRUE(panel->WantMessageClassVisible(tiHint));
    EXPECT_EQ(Doc().Debug, 0);
}

} // namespace
