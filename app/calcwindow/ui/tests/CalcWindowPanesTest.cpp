// The panes of a calculation window with the small test document: navigation tree, message panel, help area,
// the layout in the window settings, live help, context help, the help-pane links, navigation, the wheel, the
// search box, print marks and the section statistics.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "app/calcwindow/ui/FormGroupBoxProperties.h"
#include "app/calcwindow/ui/ParamList.h"
#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/tests/CalcWindowTestDocument.h"
#include "calc/items/CalcMessage.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcUi.h"
#include "calcui/ui/KelPageControl.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Pump.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Records what the window asks of the help system, with the help file set at the time of each request.
class TRecordingHelp : public IProgramHelp
{
public:
    QString HelpFile() const override { return FFile; }
    // FFile holds the file in force at the moment, which HelpContext pairs with each request;
    // Files keeps the whole sequence in the order in which it was set.
    void SetHelpFile(const QString& file) override
    {
        FFile = file;
        Files << file;
    }
    void ClearContextIdHandler() override {}
    // The request is recorded before OnContext runs. A second request raised from inside the
    // callback would therefore add a second entry, which is how a test notices that a nested call
    // got through.
    void HelpContext(int context) override
    {
        Contexts.emplace_back(context, FFile);
        if (OnContext) OnContext();
    }
    // Called from within HelpContext, so a test can call back into the window while a topic is
    // still being shown. While it is empty, requests are only recorded.
    std::function<void()> OnContext;
    void HelpContent() override {}
    // Defined below TFolderHelpProject, because creating one needs the complete class.
    std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain&, const QString&) override;
    // When set, windows get a project with these folders: topic "T<context>.htm", default "start.htm".
    QString ProjectHelpFolder, ProjectSourceFolder;
    QString FFile;
    QStringList Files;
    // Each entry pairs the context with the help file that was set at that moment. The window may
    // switch files for one request and switch back afterwards, so HelpFile() alone, read later,
    // would not show which file a topic was asked from.
    std::vector<std::pair<int, QString>> Contexts;
};

// A help project reduced to fixed answers: two folders and a topic name formed from the context
// number. It reads no files, so the pages a test wants to see must be written into the folders by
// the test.
class TFolderHelpProject : public IHelpProject
{
public:
    TFolderHelpProject(QString help, QString sources) : FHelp(std::move(help)), FSources(std::move(sources))
    {}
    // Context 12 gives "T12.htm". Zero and negative contexts have no topic and give an empty name;
    // for context 0 the tests then expect the page of DefaultTopic.
    QString FNOfId(int context) const override
    {
        return context > 0 ? QStringLiteral("T%1.htm").arg(context) : QString();
    }
    QString DefaultTopic() const override { return QStringLiteral("start.htm"); }
    QString HelpFolder() const override { return FHelp; }
    QString SourceFolder() const override { return FSources; }
    void SetHelpFile(const QString&) override {}

private:
    QString FHelp, FSources;
};

std::unique_ptr<IHelpProject> TRecordingHelp::CreateHelpProject(TFormDevavuMain&, const QString&)
{
    // With no help folder set there is no project, which is how every test but one runs. The
    // window must cope with the null result and then passes the context number itself to the
    // viewer as topic.
    if (ProjectHelpFolder.isEmpty()) return nullptr;
    return std::make_unique<TFolderHelpProject>(ProjectHelpFolder, ProjectSourceFolder);
}

// Waits until the condition holds or the time is up; the caller checks the condition itself.
template <class F> bool WaitFor(F condition, int ms = 2000)
{
    // The condition is evaluated many times, so it must have no side effects. The waiting runs the
    // event loop, so timers and queued events of the window are served meanwhile.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms) QTest::qWait(10);
    // Evaluated once more after the loop, so a condition that came true during the last wait still
    // counts, even when the time is up.
    return condition();
}

// The test document, telling whether undo steps were recorded while it was translated.
class TPanesDocument : public TCalcWindowTestDocument
{
public:
    TPanesDocument() { SetCalcMessages(&Messages); }
    // The container is taken away here because Messages, a member of this class, is destroyed
    // before the base class destructor runs. Without this the base would still hold a pointer to a
    // destroyed object during its own clean-up.
    ~TPanesDocument() override { SetCalcMessages(nullptr); }
    TCalcMessageContainer Messages;
    // The history switch is read before the base class handles the event, so the value is the one
    // in force while the translation is still under way and not the one restored afterwards.
    void DoAfterTranslate() override
    {
        HistoryWhileTranslating = UseHistory();
        TCalcWindowTestDocument::DoAfterTranslate();
    }
    // Starts as true, the value the test does not want, so that the test also fails when
    // DoAfterTranslate is never reached.
    bool HistoryWhileTranslating = true;
};

// A window of the test document with two pages, each a scroll area holding a main box with one section:
//   "Betrieb": section "Durchfluss" with the containers of Flow and Factor;
//   "Ergebnis": section "Ergebnis" with the container of Result.
class TPanesWindow : public TFormDevavuMain
{
public:
    // The order of the steps matters: sheets and sections first, then the module, then the
    // containers bound to its items, then Loaded for the boxes, and FormCreate last, when the
    // window's content is complete.
    explicit TPanesWindow(bool twoPages = true)
    {
        MainOperation = Sheet(QStringLiteral("Betrieb"), QStringLiteral("MainOperation"));
        GroupFlow = Section(MainOperation, QStringLiteral("GroupFlow"), QStringLiteral("Durchfluss"));
        if (twoPages) {
            MainResult = Sheet(QStringLiteral("Ergebnis"), QStringLiteral("MainResult"));
            GroupResult = Section(MainResult, QStringLiteral("GroupResult"), QStringLiteral("Ergebnis"));
        }
        // Must come before the first call of Container, which reaches the calculation source
        // through Doc(), and that dereferences the module set here.
        SetSuperCalcModule(std::make_unique<TPanesDocument>());
        ContainerFlow = Container(GroupFlow, "ContainerFlow", "Flow", 20);
        ContainerFactor = Container(GroupFlow, "ContainerFactor", "Factor", 50);
        if (twoPages) ContainerResult = Container(GroupResult, "ContainerResult", "Result", 20);
        // Reaches main boxes and sections alike, since both derive from TCustomAutoAlignGroupBox.
        // It runs after the containers have been put into their sections, so each box already has
        // its content.
        for (auto* box : DialogPageControl()->findChildren<TCustomAutoAlignGroupBox*>()) box->Loaded();
        FormCreate();
    }
    // Builds one page and returns its main box, the parent for the page's sections. The object
    // names follow one pattern: "MainOperation" gives "TabSheetMainOperation" for the sheet,
    // "ScrollBoxMainOperation" for the scroll area and the plain name for the box.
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
        // The scroll area takes ownership of the box here, and addTab below makes the page control
        // the owner of the sheet. The two are created without a parent, yet nothing has to delete
        // them by hand.
        area->setWidget(main);
        DialogPageControl()->addTab(sheet, caption);
        return main;
    }
    // The object name matters beyond the tests' own lookups: the print marks are kept under it, as
    // "GroupFlow" and "GroupResult" in the print-mark test. The caption is what the search box
    // lists.
    TAutoAlignGroupBox* Section(TAutoAlignGroupBox* main, const QString& name, const QString& caption)
    {
        auto* box = new TAutoAlignGroupBox(main);
        box->setObjectName(name);
        box->SetCaption(caption);
        box->setGeometry(4, 4, 360, 120);
        return box;
    }
    // Binds the field to its item by name, so the text in item must match an item of SourceA. The
    // height of 21 is the starting point for the frame switch test, which expects 17 without the
    // frame and 21 again with it.
    TCalcNumContainer* Container(QWidget* parent, const char* name, const char* item, int y)
    {
        auto* c = new TCalcNumContainer(parent);
        c->setObjectName(QLatin1String(name));
        c->SetCalcSource(Doc().SourceA);
        c->SetCalcItemName(QLatin1String(item));
        c->setGeometry(8, y, 330, 21);
        return c;
    }
    // The cast holds because the constructor installs a TPanesDocument as the module. It must not
    // be called before that point, as there is no module to dereference yet.
    TPanesDocument& Doc() { return static_cast<TPanesDocument&>(*SuperCalcModule()); }
    int GetCalcKindForHelpMessages() override { return 0; }

    // MainResult, GroupResult and the container ContainerResult stay null in a window built with
    // twoPages false, so a test that opens one page must not touch them.
    TAutoAlignGroupBox *MainOperation = nullptr, *MainResult = nullptr, *GroupFlow = nullptr,
                       *GroupResult = nullptr;
    TCalcNumContainer *ContainerFlow = nullptr, *ContainerFactor = nullptr, *ContainerResult = nullptr;
};

// Gives every test fresh settings and a recording help system, and creates the window only when
// the test calls Open. Several settings touched here are program-wide, so each test that changes
// further ones has to put them back itself.
class CalcWindowPanes : public testing::Test
{
protected:
    void SetUp() override
    {
        // The controls' images and the jump into view, as the program's start installs them.
        static const bool calcUi = [] {
            InitCalcUi();
            return true;
        }();
        (void)calcUi;
        ResetCalcWindowAnswers();
        ResetNotAvailableReports();
        SetProgramHelp(&Help);
        // The marks outlive the windows. Without clearing them, a section unchecked by one test
        // would come up unchecked in the next.
        StandInPrintSectionMarks().Clear();
        MainOptions().SetScrollMouseMode(smmDefault);
        // Every test starts from the layout of a first start.
        const QString key = QString::fromLatin1(TFormDevavuMain::staticMetaObject.className());
        for (teMxRegistryFields f : {ofShowTreeView, ofShowHelp, ofShowMessages, ofShowMessageTool})
            SetWindowStringInRegistry(key, f, QStringLiteral("1"));
        // These are the values the layout test also expects as fallbacks: tree 157 wide, messages
        // 33 high. Page "1" is the tab with the compiled help, so a test that opens the window
        // without further settings starts there.
        SetWindowStringInRegistry(key, ofTreeViewWidth, QStringLiteral("157"));
        SetWindowStringInRegistry(key, ofMessageHeight, QStringLiteral("33"));
        SetWindowStringInRegistry(key, ofActivePageIndex, QStringLiteral("1"));
        for (teMxRegistryFields f : {ofDetailSettings, ofPageOrder})
            SetWindowStringInRegistry(key, f, QString());
    }
    void TearDown() override
    {
        // The window goes first, while Help is still installed, so that requests it may make while
        // closing down reach a living object. The program's help pointer is taken away before the
        // fixture destroys Help.
        Window.reset();
        SetProgramHelp(nullptr);
        MainOptions().SetScrollMouseMode(smmReturn);
    }
    // Returns void because the ASSERT macros need it. A failed assertion leaves only this
    // function, and the test body goes on after the call.
    void Open(bool twoPages = true, QSize size = QSize(1000, 620))
    {
        // The new window is built before the assignment destroys an old one. A test that opens a
        // second window therefore calls Window.reset() first; otherwise both would exist for a
        // moment and the old one would go last.
        Window = std::make_unique<TPanesWindow>(twoPages);
        Window->resize(size);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Pump(20);
    }
    void Focus(QWidget* w)
    {
        // Qt reports a focus widget for the active window only, so the window is activated first.
        // Otherwise QApplication::focusWidget() could be null even though the field holds the
        // window's focus.
        Window->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        Pump();
    }
    QString Key() const { return Window->RegKeyName(); }

    TScriptedUiService Ui;
    // Declared after Ui because members are initialised in the order of declaration and this one
    // is built from Ui. It is also destroyed before Ui for the same reason.
    TUiServiceScope UiScope{Ui};
    TRecordingHelp Help;
    std::unique_ptr<TPanesWindow> Window;
};

TEST_F(CalcWindowPanes, TheWindowHasItsPanesWithTheHelpPagesInOrder)
{
    Open();
    EXPECT_FALSE(Window->GetDataChanged());
    EXPECT_EQ(Window->PanelTree()->objectName(), QStringLiteral("PanelTree"));
    EXPECT_TRUE(Window->PanelTree()->isAncestorOf(Window->NavBarGroups()));
    EXPECT_EQ(Window->NavBarGroups()->PageControl(), Window->DialogPageControl());
    ASSERT_EQ(Window->NavBarGroups()->GroupCount(), 2);
    EXPECT_EQ(Window->NavBarGroups()->Group(0)->Caption, QStringLiteral("Betrieb"));
    // The panel must show the very container that TPanesDocument attached to the module, not one
    // of its own, or the messages of the calculation would never appear in it.
    EXPECT_EQ(Window->CalcMessager1()->MessageContainer(), Window->Doc().GetCalcMessages());
    QTabWidget* help = Window->PageControlHelp();
    ASSERT_EQ(help->count(), 3);
    EXPECT_EQ(help->tabText(0), QStringLiteral("Hilfe-Quellen"));
    EXPECT_EQ(help->tabText(1), QStringLiteral("Kompilierte Hilfe"));
    EXPECT_EQ(help->tabText(2), QStringLiteral("Infos"));
    EXPECT_EQ(help->widget(0), Window->WebBrowserHelp());
    EXPECT_EQ(help->widget(2), Window->WebBrowserParamInfos());
    EXPECT_EQ(Window->GetActiveHelpPage(), int(TFormDevavuMain::hpCompiledHelp));
    // The stand-in viewer says that the help is not there yet.
    auto* notice = qobject_cast<QLabel*>(Window->KeyCtrl1()->Widget());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains(QStringLiteral("nicht verfuegbar")));
    EXPECT_TRUE(Window->PanelHelp()->isVisible());
    EXPECT_EQ(Window->TimerHelpBrowser()->interval(), 300);
    EXPECT_TRUE(Window->TimerHelpBrowser()->isSingleShot());
    // Opening the window may or may not have left a refresh pending, so both states are accepted:
    // either the timer is idle, or no more than its interval of 300 ms remains.
    EXPECT_FALSE(Window->TimerHelpBrowser()->isActive() && Window->TimerHelpBrowser()->remainingTime() > 300);
    SaveScreenshot(*Window, QStringLiteral("calcwindow-panes"));
    Window->SetShowHelp(false);
    Pump(20);
    EXPECT_FALSE(Window->PanelHelp()->isVisible());
    SaveScreenshot(*Window, QStringLiteral("calcwindow-panes-nohelp"));
    // The page is chosen while the help area is hidden, and the area then comes back with that
    // page on top.
    Window->SetActiveHelpPage(TFormDevavuMain::hpCompiledHelp);
    Window->SetShowHelp(true);
    Pump(20);
    SaveScreenshot(*Window->PanelHelp(), QStringLiteral("calcwindow-compiledhelp-standin"));

    // The Infos page from the shipped template, with the messages of the first calculation below.
    const QString oldFolder = MainOptions().InfoTemplatesPath();
    MainOptions().SetInfoTemplatesPath(QStringLiteral(PEL_SOURCE_DATA_DIR "/InfoTemplates"));
    Window->SetActiveHelpPage(TFormDevavuMain::hpInfos);
    // Called directly and not through the gathering timer, so the page can be checked in the next
    // statement without waiting.
    Window->RefreshParamInfos(Window->ContainerFlow, true);
    EXPECT_TRUE(Window->WebBrowserParamInfos()->toPlainText().contains(QStringLiteral("Flow")));
    // The message panel gathers for 400 ms.
    EXPECT_TRUE(WaitFor([&] { return !Window->CalcMessager1()->Empty(); }));
    Pump(20);
    SaveScreenshot(*Window, QStringLiteral("calcwindow-panes-infos"));
    MainOptions().SetInfoTemplatesPath(oldFolder);
}

TEST_F(CalcWindowPanes, TheLayoutRoundTripsThroughTheWindowSettingsWithItsFallbacks)
{
    Open();
    const QString key = Key();
    // Values that are no numbers give the fallbacks; a page index out of range leaves the page.
    struct Case
    {
        const char* Width;
        const char* Height;
        const char* Page;
        int WantWidth, WantHeight, WantPage;
    };
    // The middle case is the plain one. In the last, the pages run from 0 to 2, so 7 names none of
    // them and the compiled help stays, while width and height of the same layout are still taken
    // over.
    const Case cases[] = {
        {"abc", "x", "zz", 157, 33, TFormDevavuMain::hpCompiledHelp},
        {"210", "60", "2", 210, 60, TFormDevavuMain::hpInfos},
        {"210", "60", "7", 210, 60, TFormDevavuMain::hpCompiledHelp},
    };
    for (const Case& c : cases) {
        SetWindowStringInRegistry(key, ofTreeViewWidth, QString::fromLatin1(c.Width));
        SetWindowStringInRegistry(key, ofMessageHeight, QString::fromLatin1(c.Height));
        SetWindowStringInRegistry(key, ofActivePageIndex, QString::fromLatin1(c.Page));
        // The settings are written while the old window still exists, and it is destroyed without
        // FormClose. The checks below rely on the values surviving this: only a proper close may
        // store a window's own layout over them.
        Window.reset();
        Open();
        EXPECT_EQ(Window->PanelTree()->width(), c.WantWidth) << c.Width;
        EXPECT_EQ(Window->CalcMessager1()->height(), c.WantHeight) << c.Height;
        EXPECT_EQ(Window->GetActiveHelpPage(), c.WantPage) << c.Page;
    }

    // The switches, the detail levels and the help page come back as they were left.
    Window->SetShowTree(false);
    Window->SetShowMessages(false);
    Window->SetShowHelp(false);
    Window->SetShowMessageTool(false);
    Window->SetActiveHelpPage(TFormDevavuMain::hpHelpSources);
    Window->MainOperation->SetDetailLevel(dlHigh);
    // Taken before the close as the value to compare with. The text itself is not examined; it
    // only has to be present and to come back unchanged in the next window.
    const QString details = Window->GetDetailInformation();
    ASSERT_FALSE(details.isEmpty());
    ASSERT_TRUE(Window->FormClose());
    EXPECT_EQ(GetWindowStringFromRegistry(key, ofShowTreeView, QString()), QStringLiteral("0"));
    EXPECT_EQ(GetWindowStringFromRegistry(key, ofShowHelp, QString()), QStringLiteral("0"));
    // The tree is hidden at this point, yet its last width of 210 from the final case above is
    // stored, not the width of a hidden panel. The check after showing it again depends on this.
    EXPECT_EQ(GetWindowStringFromRegistry(key, ofTreeViewWidth, QString()), QStringLiteral("210"));
    Window.reset();
    Open();
    EXPECT_FALSE(Window->ShowTree());
    EXPECT_FALSE(Window->PanelTree()->isVisible());
    EXPECT_FALSE(Window->ActionViewTree->isChecked());
    EXPECT_FALSE(Window->ShowMessages());
    EXPECT_FALSE(Window->CalcMessager1()->isVisible());
    EXPECT_FALSE(Window->ShowHelp());
    EXPECT_FALSE(Window->PanelHelp()->isVisible());
    EXPECT_FALSE(Window->CalcMessager1()->WantMessageClassToggler());
    EXPECT_EQ(Window->GetActiveHelpPage(), int(TFormDevavuMain::hpHelpSources));
    EXPECT_EQ(Window->GetDetailInformation(), details);
    // Shown again, the tree gets its width back.
    Window->ActionViewTree->trigger();
    Pump(20);
    EXPECT_TRUE(Window->PanelTree()->isVisible());
    EXPECT_EQ(Window->PanelTree()->width(), 210);

    // A detail text of another structure changes nothing.
    Window->SetDetailInformation(details + QStringLiteral("0"));
    EXPECT_EQ(Window->GetDetailInformation(), details);
}

TEST_F(CalcWindowPanes, TheHelpAreaNeedsMoreThan150PixelsBesideThePage)
{
    // Live help is switched on in the settings, but at 640 pixels the page leaves too little room,
    // so the area stays hidden. The switch and the visibility are two different things here.
    Open(true, QSize(640, 500));
    Pump(20);
    EXPECT_FALSE(Window->PanelHelp()->isVisible());
    // The width alone brings the area back, without another call of SetShowHelp. The layout may
    // follow the resize with a delay, hence the waiting.
    Window->resize(1100, 500);
    EXPECT_TRUE(WaitFor([&] { return Window->PanelHelp()->isVisible(); }));
    // The page has at least the width its content needs: content, scroll bar and 12 pixels; the content fills it.
    const int needed =
        Window->MainOperation->GetMinWidth() + Window->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    EXPECT_GE(Window->DialogPageControl()->width(), needed);
    EXPECT_GE(Window->MainOperation->width(), Window->MainOperation->GetMinWidth());
    EXPECT_GT(Window->PanelHelp()->width(), 150);
    Window->ActionViewHelp->trigger();
    Pump(20);
    EXPECT_FALSE(Window->PanelHelp()->isVisible());
    // With the help area gone the page takes over its room, so it is now strictly wider than the
    // minimum it was held to beside the help.
    EXPECT_GT(Window->DialogPageControl()->width(), needed);
    Window->ActionViewHelp->trigger();
    EXPECT_TRUE(Window->PanelHelp()->isVisible());
}

TEST_F(CalcWindowPanes, F1TakesTheContextOfWhereTheFocusIs)
{
    Open();
    const QString windowFile = QStringLiteral("TestWindow.CHM");
    // Tool bars: the topic 101000 + (H mod 1000) of the program help, the window's file afterwards; a button
    // without an id of its own takes its bar's (the view bar's is 3).
    struct Case
    {
        int Own;
        int Topic;
    };
    // Worked through: 42 gives 101000 + 42; 1042 mod 1000 is 42 again and gives the same topic;
    // 999 is the largest remainder; 0 counts as no id, so the bar's 3 gives 101003.
    for (const Case c : {Case{42, 101042}, Case{1042, 101042}, Case{999, 101999}, Case{0, 101003}}) {
        Help.Contexts.clear();
        // The id is set on the action, but help is requested for the tool button that shows it.
        // The window has to find its way from the widget back to the action.
        Window->ActionViewTree->setProperty("HelpContext", c.Own);
        QWidget* button = Window->ToolBarView()->widgetForAction(Window->ActionViewTree);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Window->MyFormContextIdHelp(button), c.Topic) << c.Own;
        ASSERT_EQ(Help.Contexts.size(), 1u);
        // The recorded pair proves that the program help was set when the topic was requested, and
        // the next check that the window's own file was put back afterwards.
        EXPECT_EQ(Help.Contexts[0], std::make_pair(c.Topic, QStringLiteral("DEVAVU.CHM")));
        EXPECT_EQ(Help.HelpFile(), windowFile);
    }

    // In the pages: the context of the field or of its nearest parent that has one, by the F1 key.
    Help.Contexts.clear();
    // The container has no context at this point, so the search from the edit climbs past it to
    // the section and finds 7. Once the container gets 8 further down, it is the nearer parent and
    // wins.
    Window->GroupFlow->setProperty("HelpContext", 7);
    TCalcNumEdit* edit = Window->ContainerFlow->CalcNumEdit();
    Focus(edit);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_EQ(Help.Contexts.size(), 1u);
    EXPECT_EQ(Help.Contexts[0].first, 7);
    EXPECT_EQ(Help.Contexts[0].second, windowFile);
    Window->ContainerFlow->setProperty("HelpContext", 8);
    EXPECT_EQ(Window->GetHelpContext(edit), 8);

    // On the help panes: the last context; in the message panel without a message: none.
    Help.Contexts.clear();
    // Still 7 and not 8: the look-up by GetHelpContext just above only returns a value and does
    // not count as a request. The last topic really shown was the one from the F1 key.
    EXPECT_EQ(Window->MyFormContextIdHelp(Window->WebBrowserHelp()), 7);
    EXPECT_EQ(Window->MyFormContextIdHelp(Window->CalcMessager1()), 0);
    EXPECT_EQ(Window->GetHelpContext(nullptr), 0);
    // Only the request from the help pane was recorded. A result of 0 means that the help system
    // is not called at all.
    EXPECT_EQ(Help.Contexts.size(), 1u);

    // A help system that asks back while it shows a topic gets nothing the second time.
    Help.Contexts.clear();
    // Starts at a value the window does not return here, so that the later check for 0 also proves
    // that the callback ran.
    int nested = -1;
    Help.OnContext = [&] { nested = Window->MyFormContextIdHelp(edit); };
    EXPECT_EQ(Window->MyFormContextIdHelp(edit), 8);
    // The callback refers to local variables of this test, while Help lives on until the fixture
    // is destroyed, so it is cleared before they go out of scope.
    Help.OnContext = nullptr;
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(Help.Contexts.size(), 1u);
}

TEST_F(CalcWindowPanes, HelpLinksWriteIntoTheFocusedNumericField)
{
    Open();
    TCalcNumEdit* edit = Window->ContainerFlow->CalcNumEdit();
    Focus(edit);
    // The compiled help's marker: the text between the brackets goes into the edit.
    Window->CompiledHelpLinkClicked(QStringLiteral("ms-its:TestWindow.CHM::/flow.htm#*SetVal(2.5)"));
    EXPECT_EQ(edit->text(), QStringLiteral("2.5"));
    // A link without the marker is an ordinary one and must leave the text of the field as it is.
    Window->CompiledHelpLinkClicked(QStringLiteral("ms-its:TestWindow.CHM::/flow.htm"));
    EXPECT_EQ(edit->text(), QStringLiteral("2.5"));

    // "Value=": read with "." in the field's unit, stored in the basic unit (25.4 mm to the inch).
    TCalcParameter* flow = Window->Doc().A->Flow;
    flow->SetCalcUnitNo(2);
    ASSERT_EQ(flow->GetUnitName(), QStringLiteral("in"));
    struct Case
    {
        const char* Link;
        double Want;
    };
    // The cases build on each other, since a text that is no number must leave the value from
    // before. In inches, 2.5 gives 2.5 * 25.4 = 63.5 mm; "abc" keeps that 63.5; 0.1 then gives
    // 2.54.
    for (const Case c : {Case{"Value=2.5", 63.5}, Case{"Value=2,5", 63.5}, Case{"Value=abc", 63.5},
                         Case{"Value=0.1", 2.54}}) {
        // The signal is emitted directly, which runs the window's handler just as a click on a
        // link would, without needing a page with such links.
        emit Window->WebBrowserHelp()->anchorClicked(QUrl(QString::fromLatin1(c.Link)));
        EXPECT_NEAR(double(Window->Doc().Flow()), c.Want, 1e-9) << c.Link;
    }
    // The focus left the pages for the help pane: the field stays the target.
    Window->WebBrowserHelp()->setFocus();
    Pump();
    emit Window->WebBrowserHelp()->anchorClicked(QUrl(QStringLiteral("Value=1")));
    EXPECT_NEAR(double(Window->Doc().Flow()), 25.4, 1e-9);
}

TEST_F(CalcWindowPanes, LiveHelpGathersRequestsAndRestsWhileTheWindowCloses)
{
    Open();
    Window->ContainerFlow->setProperty("HelpContext", 12);
    Focus(Window->ContainerFlow->CalcNumEdit());
    // Longer than the timer's 300 ms, so the refresh requested by the focus change is over and the
    // count read next is a settled starting point.
    QTest::qWait(400);
    const int before = Window->HelpRefreshCount();
    // The loop ends about 150 ms after the first request, which is less than the interval, so no
    // refresh may have happened yet. Afterwards exactly one follows for all three requests, and
    // the further 400 ms show that no second one trails behind.
    for (int i = 0; i < 3; ++i) {
        Window->RequestRefreshHelp();
        QTest::qWait(50);
    }
    EXPECT_EQ(Window->HelpRefreshCount(), before);
    EXPECT_TRUE(WaitFor([&] { return Window->HelpRefreshCount() == before + 1; }));
    QTest::qWait(400);
    EXPECT_EQ(Window->HelpRefreshCount(), before + 1);
    // Without a help project the viewer gets the window's help file and the context itself as topic.
    EXPECT_EQ(Window->KeyCtrl1()->File(), QStringLiteral("TestWindow.CHM"));
    EXPECT_EQ(Window->KeyCtrl1()->Topic(), QStringLiteral("12"));

    // Live help off: no refresh.
    Window->SetShowHelp(false);
    // Even a direct call, which goes round the timer, must do nothing while live help is off.
    Window->RefreshHelp(Window->ContainerFlow);
    EXPECT_EQ(Window->HelpRefreshCount(), before + 1);
    Window->SetShowHelp(true);

    const int pending = Window->HelpRefreshCount() + 1; // switching live help on requests one
    EXPECT_TRUE(WaitFor([&] { return Window->HelpRefreshCount() == pending; }));
    // Both requests are left pending on purpose. FormClose has to cancel them or make them void;
    // the 450 ms are long enough for a help refresh that was not stopped to show up in the count.
    Window->RequestRefreshHelp();
    Window->RequestRefreshParamInfos();
    const int infos = Window->ParamInfosRefreshCount();
    ASSERT_TRUE(Window->FormClose());
    QTest::qWait(450);
    EXPECT_EQ(Window->HelpRefreshCount(), pending);
    EXPECT_EQ(Window->ParamInfosRefreshCount(), infos);
}

TEST_F(CalcWindowPanes, NavigationActionsMoveThroughFieldsPagesAndSections)
{
    Open();
    EXPECT_TRUE(Window->ActionNavNextPage->isVisible());
    EXPECT_TRUE(Window->ActionNavPrevPage->isVisible());
    TCalcNumEdit* flow = Window->ContainerFlow->CalcNumEdit();
    Focus(flow);
    Window->ActionNavTabNext->trigger();
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), Window->ContainerFactor->CalcNumEdit());
    Window->ActionNavTabPrev->trigger();
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), flow);
    Window->ActionNavNextPage->trigger();
    Pump();
    EXPECT_EQ(Window->DialogPageControl()->currentIndex(), 1);
    // Changing the page is not enough: the focus has to move into the new page too, or the field
    // steps would go on from a field that is no longer visible.
    EXPECT_TRUE(Window->DialogPageControl()->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    Window->ActionNavPrevPage->trigger();
    Pump();
    EXPECT_EQ(Window->DialogPageControl()->currentIndex(), 0);
    // Enter goes to the next input field; the group steps go to the next section, here on the next page.
    Focus(flow);
    Window->ActionNavEnter->trigger();
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), Window->ContainerFactor->CalcNumEdit());
    // GroupFlow is the only section on the first page, so the next section lies on the second one
    // and the step has to change the page on its way. Going back does the same in the other
    // direction.
    Window->ActionNavNextGroup->trigger();
    Pump();
    EXPECT_TRUE(Window->GroupResult->isAncestorOf(QApplication::focusWidget()));
    Window->ActionNavPrevGroup->trigger();
    Pump();
    EXPECT_TRUE(Window->GroupFlow->isAncestorOf(QApplication::focusWidget()));

    // The group order goes back to the page order.
    Window->NavBarGroups()->MoveGroup(0, 1);
    ASSERT_EQ(Window->NavBarGroups()->Group(0)->Caption, QStringLiteral("Ergebnis"));
    Window->ActionNavResetOrder->trigger();
    EXPECT_EQ(Window->NavBarGroups()->Group(0)->Caption, QStringLiteral("Betrieb"));

    // One page only: no page actions, though the bar layout stored at the close had them shown.
    ASSERT_TRUE(Window->FormClose());
    Window.reset();
    Open(false);
    EXPECT_FALSE(Window->ActionNavNextPage->isVisible());
    EXPECT_FALSE(Window->ActionNavPrevPage->isVisible());
}

TEST_F(CalcWindowPanes, TheFrameSwitchTogglesTheHeightOfTheNumericFields)
{
    Open();
    ASSERT_EQ(Window->ContainerFlow->height(), 21);
    Window->ActionFlatEdit->trigger();
    EXPECT_TRUE(Window->ActionFlatEdit->isChecked());
    EXPECT_EQ(Window->ContainerFlow->height(), 17);
    // This container lies on the page that is not shown. The switch has to reach the fields of all
    // pages, not only those on the current one.
    EXPECT_EQ(Window->ContainerResult->height(), 17);
    EXPECT_EQ(Window->CalcNumContParam()->BorderStyle(), ebsNone);
    Window->ActionFlatEdit->trigger();
    EXPECT_EQ(Window->ContainerFlow->height(), 21);
    EXPECT_EQ(Window->CalcNumContParam()->BorderStyle(), ebsSingle);
}

// Sends one wheel event straight to the given widget. A delta of -120 is one notch towards the
// user, which means down, and +120 one notch up.
void Wheel(QWidget* target, int delta)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent handles the event before it returns and does not take ownership, so it may live on
    // the stack and the scroll position can be checked at once.
    QApplication::sendEvent(target, &event);
}

TEST_F(CalcWindowPanes, TheWheelScrollsOrMovesAsTheOptionsSay)
{
    Open(true, QSize(1000, 420));
    // Much taller than the window, so there is something to scroll. The range must exceed 50
    // because two notches down at 22 pixels each reach 44; with less, the end of the bar would
    // falsify the numbers.
    Window->MainOperation->resize(380, 1200);
    Pump(20);
    auto* area = Window->DialogPageControl()->currentWidget()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 50);
    bar->setValue(0);
    Wheel(Window->GroupFlow, -120);
    EXPECT_EQ(bar->value(), 22);
    // From 22 down to 44 and back up to 22, so both directions move by the same amount.
    Wheel(Window->GroupFlow, -120);
    Wheel(Window->GroupFlow, 120);
    EXPECT_EQ(bar->value(), 22);
    // Over the help pane the window leaves the wheel alone.
    Wheel(Window->WebBrowserHelp()->viewport(), -120);
    EXPECT_EQ(bar->value(), 22);

    // Tab and Return modes move the focus, down forwards.
    MainOptions().SetScrollMouseMode(smmTab);
    TCalcNumEdit* flow = Window->ContainerFlow->CalcNumEdit();
    Focus(flow);
    Wheel(Window->GroupFlow, -120);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), Window->ContainerFactor->CalcNumEdit());
    // Over the navigation tree the wheel moves the focus as well, here one notch up and so back to
    // the first field. Only the help pane is left out, as the next step shows.
    Wheel(Window->NavBarGroups(), 120);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), flow);
    Wheel(Window->WebBrowserHelp()->viewport(), -120);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), flow);
    MainOptions().SetScrollMouseMode(smmReturn);
    Wheel(Window->GroupFlow, -120);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), Window->ContainerFactor->CalcNumEdit());
}

TEST_F(CalcWindowPanes, TheSearchBoxListsTheParametersAndBringsTheChosenOneIntoView)
{
    Open();
    QComboBox* box = Window->ComboFindParameter();
    QLineEdit* text = box->lineEdit();
    // Taking the focus is what the list below depends on, so the entries are read only afterwards.
    Focus(text);
    QStringList lines;
    for (int i = 0; i < box->count(); ++i) lines << box->itemText(i);
    // The list is sorted and holds section captions and parameters together. The page caption
    // "Betrieb" is not in it; "Ergebnis" is there because a section bears that name too.
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("Durchfluss"), QStringLiteral("Ergebnis"), QStringLiteral("Factor"),
                           QStringLiteral("Flow"), QStringLiteral("Result")}));
    box->hidePopup();
    // The match ignores case: "res" finds "Result" and none of the other four entries.
    QTest::keyClicks(text, QStringLiteral("res"));
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Result"));
    // The list is rebuilt while the user types. The text must stay as typed and not be replaced by
    // the entry that is now first, or the next key would continue the wrong word.
    EXPECT_EQ(text->text(), QStringLiteral("res"));
    // The index refers to the filtered list, where 0 is "Result"; in the full list it would have
    // been "Durchfluss".
    Window->FindParameterChosen(0);
    Pump();
    EXPECT_EQ(Window->DialogPageControl()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Window->ContainerResult->CalcNumEdit());
    EXPECT_FALSE(box->view()->isVisible());
}

TEST_F(CalcWindowPanes, PrintMarksGoToThePrintListOfTheWindowClassAndComeBack)
{
    Open();
    const QString cls = Window->FormClassName();
    // Three answers are told apart: -1 for a section the list does not name, 0 for one that is not
    // to be printed, and other values for one that is. The marks are kept per window class, so
    // another class with a section of the same name is not affected.
    EXPECT_EQ(StandInPrintSectionMarks().SectionChecked(cls, QStringLiteral("GroupFlow")), -1);
    Window->GroupFlow->SetWantPrint(false);
    EXPECT_EQ(StandInPrintSectionMarks().SectionChecked(cls, QStringLiteral("GroupFlow")), 0);
    EXPECT_EQ(StandInPrintSectionMarks().SectionChecked(QStringLiteral("TOtherWindow"),
                                                        QStringLiteral("GroupFlow")),
              -1);

    // A new window of the class takes the marks; a section the list does not name keeps its own.
    Window.reset();
    Open();
    EXPECT_FALSE(Window->GroupFlow->WantPrint());
    EXPECT_TRUE(Window->GroupResult->WantPrint());
    // A change of the print options sets them again.
    StandInPrintSectionMarks().SetSectionChecked(cls, QStringLiteral("GroupFlow"), true);
    StandInPrintSectionMarks().SetSectionChecked(cls, QStringLiteral("GroupResult"), false);
    // Setting the marks changes the list only. This call tells the open window to take them over,
    // in both directions: one section is switched on again, the other off.
    PrintSectionMarks().Changed();
    EXPECT_TRUE(Window->GroupFlow->WantPrint());
    EXPECT_FALSE(Window->GroupResult->WantPrint());
}

TEST_F(CalcWindowPanes, TheStatisticsCountTheControlsOfASectionByClass)
{
    // Counted by hand: three line edits (two with a help context, one of them in a nested panel), one check
    // box, one panel.
    QWidget section;
    new QLineEdit(&section);
    (new QLineEdit(&section))->setProperty("HelpContext", 5);
    new QCheckBox(&section);
    auto* panel = new QWidget(&section);
    (new QLineEdit(panel))->setProperty("HelpContext", 9);
    const QList<TGroupBoxStatRow> rows = GroupBoxStatistics(section);
    // The most frequent class comes first. QCheckBox and QWidget occur less often than the three
    // line edits, and the check box is expected ahead of the panel.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Type, QStringLiteral("QLineEdit"));
    EXPECT_EQ(rows[0].Count, 3);
    EXPECT_EQ(rows[0].CountWithId, 2);
    EXPECT_EQ(rows[1].Type, QStringLiteral("QCheckBox"));
    EXPECT_EQ(rows[1].Count, 1);
    EXPECT_EQ(rows[1].CountWithId, 0);
    EXPECT_EQ(rows[2].Type, QStringLiteral("QWidget"));

    Open();
    // The dialog is a child of the window but lives on the stack. That works because it is
    // destroyed at the end of the test body, before TearDown destroys its parent.
    TFormGroupBoxProperties dialog(Window.get());
    dialog.Fill(*Window->GroupFlow);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eigenschaften des Abschnitts"));
    EXPECT_EQ(dialog.Pages()->tabText(0), QStringLiteral("Dialogelemente"));
    QTableWidget* grid = dialog.Grid();
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("CountWithId"));
    int containers = 0;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (r > 0) {
            EXPECT_GE(grid->item(r - 1, 1)->text().toInt(), grid->item(r, 1)->text().toInt());
        }
        if (grid->item(r, 0)->text() == QStringLiteral("TCalcNumContainer"))
            containers = grid->item(r, 1)->text().toInt();
    }
    // The two containers are those of Flow and Factor; Result belongs to the other section and
    // must not be counted.
    EXPECT_EQ(containers, 2);
    dialog.show();
    Pump(20);
    SaveScreenshot(dialog, QStringLiteral("calcwindow-section-statistics"));

    // The section's popup opens it.
    bool shown = false;
    QTimer pick;
    // The popup menu and the dialog each run their own event loop, so the emit below does not
    // return until both are closed. This timer works inside those loops: one tick picks the first
    // menu entry, a later one finds the dialog, reads its table and closes it.
    QObject::connect(&pick, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (auto* d = qobject_cast<TFormGroupBoxProperties*>(QApplication::activeModalWidget())) {
            shown = d->Grid()->rowCount() > 0;
            d->reject();
            pick.stop();
        }
    });
    pick.start(20);
    emit Window->GroupFlow->customContextMenuRequested(QPoint(10, 10));
    // Stops the timer also when the dialog never appeared, in which case shown is still false and
    // the check reports it.
    pick.stop();
    EXPECT_TRUE(shown);
}

TEST_F(CalcWindowPanes, TheProgramStartKeepsThePrintMarksInTheStandIn)
{
    InitCalcWindow();
    EXPECT_EQ(&PrintSectionMarks(), &StandInPrintSectionMarks());
    EXPECT_TRUE(CalcWindowStandInsLeft().contains(QStringLiteral("PrintSectionMarks")));
    TStandInPrintSectionMarks installed; // a second instance stands for the print options
    SetPrintSectionMarks(&installed);
    EXPECT_FALSE(CalcWindowStandInsLeft().contains(QStringLiteral("PrintSectionMarks")));
    // Must run before the local object goes out of scope, since the program holds only its
    // address. Afterwards the default list is in place again.
    DoneCalcWindow();
    EXPECT_EQ(&PrintSectionMarks(), &StandInPrintSectionMarks());
}

// Replaces a file that is already there. The text is on disk when the function returns, because
// the destructor of QFile closes the file, so the window can read it straight away.
void WriteText(const QString& file, const QString& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

TEST_F(CalcWindowPanes, AChangeOfTheProgramOptionsSearchesTheTemplateAgain)
{
    QTemporaryDir dir;
    const QString oldFolder = MainOptions().InfoTemplatesPath();
    MainOptions().SetInfoTemplatesPath(dir.path());
    WriteText(dir.filePath(QStringLiteral("ParamInfos.tpl")), QStringLiteral("allgemein {ParamName}"));
    Open();
    QTextBrowser* page = Window->WebBrowserParamInfos();
    Window->RefreshParamInfos(Window->ContainerFlow, false);
    EXPECT_EQ(page->toPlainText(), QStringLiteral("allgemein Flow"));
    // The more specific template appears only after the first one was found. The window keeps its
    // choice, so the next refresh still uses the general text.
    WriteText(dir.filePath(QStringLiteral("ParamInfos_PTW.tpl")), QStringLiteral("PTW {ParamName}"));
    Window->RefreshParamInfos(Window->ContainerFlow, false);
    EXPECT_EQ(page->toPlainText(), QStringLiteral("allgemein Flow"));
    // Any change of the options: the next refresh searches again.
    const int count = MainOptions().FileHistoryCount();
    // One more than the current value, so that it is a real change whatever the option was. It has
    // nothing to do with templates, which shows that any change of the options starts a new
    // search.
    MainOptions().SetFileHistoryCount(count + 1);
    Window->RefreshParamInfos(Window->ContainerFlow, false);
    EXPECT_EQ(page->toPlainText(), QStringLiteral("PTW Flow"));
    MainOptions().SetFileHistoryCount(count);
    MainOptions().SetInfoTemplatesPath(oldFolder);
}

TEST_F(CalcWindowPanes, MessagesEnableTheJumpToTheNextTroublemaker)
{
    Open();
    TCalcMessageContainer* messages = Window->Doc().GetCalcMessages();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->Active());
    // Without inputs the module reports them missing.
    Window->Doc().Calculate();
    Pump();
    ASSERT_GT(messages->MessageCount(), 0);
    EXPECT_TRUE(Window->ActionTroublemaker->isEnabled());
    // F1 in the panel: the message's own context, else that of the field it names.
    ASSERT_TRUE(WaitFor([&] { return !Window->CalcMessager1()->Empty(); }));
    Window->ContainerFlow->setProperty("HelpContext", 31);
    Window->ContainerFactor->setProperty("HelpContext", 32);
    QListWidget* list = Window->CalcMessager1()->ListBoxError();
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        Window->CalcMessager1()->ListBoxErrorClick();
        // The two missing inputs are Flow and Factor, so a message that does not begin with "Flow"
        // is expected to be about Factor and to lead to its container's context.
        const int want = list->item(row)->text().startsWith(QStringLiteral("Flow")) ? 31 : 32;
        EXPECT_EQ(Window->MyFormContextIdHelp(list), want) << row;
        EXPECT_EQ(Help.Contexts.back().first, want);
    }
    // With both inputs present the same calculation must clear the old messages, and the action
    // goes off again with the last of them.
    TypeValue(Window->Doc().A->Flow, 3);
    TypeValue(Window->Doc().A->Factor, 2);
    Window->Doc().Calculate();
    Pump();
    EXPECT_EQ(messages->MessageCount(), 0);
    EXPECT_FALSE(Window->ActionTroublemaker->isEnabled());
}

TEST_F(CalcWindowPanes, TranslationKeepsTheDocumentInOneBracketWithoutUndoSteps)
{
    Open();
    TPanesDocument& doc = Window->Doc();
    ASSERT_TRUE(doc.UseHistory());
    // Compared relative to this value and not to zero, so the test does not depend on brackets
    // that are already open.
    const int outside = doc.GetUpdateCounter();
    Window->DoBeforeTranslate();
    EXPECT_EQ(doc.GetUpdateCounter(), outside + 1);
    Window->DoAfterTranslate();
    // Recorded by TPanesDocument in the middle of the translation, while the check two lines
    // further down reads the switch after it has been restored.
    EXPECT_FALSE(doc.HistoryWhileTranslating);
    EXPECT_EQ(doc.GetUpdateCounter(), outside);
    EXPECT_TRUE(doc.UseHistory());
    EXPECT_EQ(Window->PageControlHelp()->tabText(TFormDevavuMain::hpInfos), QStringLiteral("Infos"));
    EXPECT_EQ(Window->NavBarGroups()->GroupCount(), 2);
}

TEST_F(CalcWindowPanes, WithAHelpProjectLiveHelpShowsTheTopicAndItsSourcePage)
{
    QTemporaryDir help, sources;
    // The folders are set before Open, so the project is there when the new window asks for one.
    Help.ProjectHelpFolder = help.path();
    Help.ProjectSourceFolder = sources.path();
    WriteText(QDir(sources.path()).filePath(QStringLiteral("T12.htm")),
              QStringLiteral("<p>Durchfluss-Hilfe</p>"));
    WriteText(QDir(sources.path()).filePath(QStringLiteral("start.htm")), QStringLiteral("<p>Start</p>"));
    Open();
    ASSERT_NE(Window->HelpProject(), nullptr);
    Window->ContainerFlow->setProperty("HelpContext", 12);
    // The edit itself has no context; 12 comes from its container and gives "T12.htm". The direct
    // call does the work at once, so no waiting is needed before the checks.
    Window->RefreshHelp(Window->ContainerFlow->CalcNumEdit());
    // The compiled help lies in the help folder unless the source folder has it.
    EXPECT_EQ(Window->KeyCtrl1()->File(), QDir(help.path()).filePath(QStringLiteral("TestWindow.CHM")));
    EXPECT_EQ(Window->KeyCtrl1()->Topic(), QStringLiteral("T12.htm"));
    EXPECT_EQ(Window->WebBrowserHelp()->toPlainText(), QStringLiteral("Durchfluss-Hilfe"));
    // Context 0: the default topic; a topic without its page leaves the page shown.
    Window->RefreshHelp(Window->ContainerFactor->CalcNumEdit());
    EXPECT_EQ(Window->KeyCtrl1()->Topic(), QStringLiteral("start.htm"));
    EXPECT_EQ(Window->WebBrowserHelp()->toPlainText(), QStringLiteral("Start"));
    // "T13.htm" was never written. The viewer for the compiled help still gets the topic, while
    // the source page keeps "Start" and is not emptied.
    Window->ContainerFactor->setProperty("HelpContext", 13);
    Window->RefreshHelp(Window->ContainerFactor->CalcNumEdit());
    EXPECT_EQ(Window->KeyCtrl1()->Topic(), QStringLiteral("T13.htm"));
    EXPECT_EQ(Window->WebBrowserHelp()->toPlainText(), QStringLiteral("Start"));
    // The content does not matter, as only the path is checked. The choice between the folders is
    // made anew at each refresh, so the file is preferred as soon as it exists in the source
    // folder.
    WriteText(QDir(sources.path()).filePath(QStringLiteral("TestWindow.CHM")), QStringLiteral("x"));
    Window->RefreshHelp(Window->ContainerFactor->CalcNumEdit());
    EXPECT_EQ(Window->KeyCtrl1()->File(), QDir(sources.path()).filePath(QStringLiteral("TestWindow.CHM")));
}

TEST_F(CalcWindowPanes, TheMenuStyleSetsThePageLookAndFallsBackToStyle2)
{
    Open();
    auto* area = Window->DialogPageControl()->widget(0)->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    struct Case
    {
        int Style, Want;
        bool Native;
    };
    // Styles 3 and 5 give framed pages, 0 and 4 plain ones. The values 9 and -1 lie outside the
    // known styles on either side and both end as style 2, which is plain too.
    for (const Case c : {Case{5, 5, true}, Case{3, 3, true}, Case{0, 0, false}, Case{4, 4, false},
                         Case{9, 2, false}, Case{-1, 2, false}}) {
        Window->SetMenuStyle(c.Style);
        EXPECT_EQ(Window->GetMenuStyle(), c.Want) << c.Style;
        EXPECT_EQ(area->frameShape(), c.Native ? QFrame::Box : QFrame::NoFrame) << c.Style;
        EXPECT_EQ(Window->NavBarGroups()->property("View").toInt(), c.Native ? 4 : 11) << c.Style;
    }
}

TEST_F(CalcWindowPanes, TheDetailActionsOpenAndCloseEverySection)
{
    Open();
    TCalcNumContainer* factor = Window->ContainerFactor;
    // The module shows every level; the sections choose. Factor is shown at the high level only.
    Window->Doc().A->SetDetailLevel(dlHigh);
    Window->Doc().A->Factor->SetDetailLevel(dlHigh);
    // Run again because the levels were changed after the constructor had already done this once;
    // the boxes have to work with the new levels.
    for (auto* box : Window->DialogPageControl()->findChildren<TCustomAutoAlignGroupBox*>()) box->Loaded();
    Window->ActionViewNoDetails->trigger();
    Pump();
    EXPECT_FALSE(factor->isVisible());
    Window->ActionViewDetails->trigger();
    Pump();
    EXPECT_TRUE(factor->isVisible());
    Window->ActionNavCollapsActive->trigger();
    Pump();
    EXPECT_FALSE(factor->isVisible());
    Window->ActionNavExpandAll->trigger();
    Pump();
    EXPECT_TRUE(factor->isVisible());
    Window->ActionNavCollapsAll->trigger();
    Pump();
    EXPECT_FALSE(factor->isVisible());
    // Expanding the current page: the other page's sections stay as they are.
    Window->DialogPageControl()->setCurrentIndex(1);
    Window->ActionNavExpandActive->trigger();
    // Back to the first page before the check: a widget on a page that is not current is never
    // visible, so the check would otherwise pass even if the section had been opened.
    Window->DialogPageControl()->setCurrentIndex(0);
    Pump();
    EXPECT_FALSE(factor->isVisible());
    Window->ActionNavExpandActive->trigger();
    Pump();
    EXPECT_TRUE(factor->isVisible());
}

TEST_F(CalcWindowPanes, F1InAMenuOfTheWindowTakesTheProgramHelpOfTheEntry)
{
    Open();
    QMenu* menu = Window->MainWindow()->menuBar()->addMenu(QStringLiteral("Ansicht"));
    QAction* entry = menu->addAction(QStringLiteral("Baum"));
    // Goes by the same rule as the tool bars: 2042 mod 1000 is 42, which gives topic 101042 of the
    // program help.
    entry->setProperty("HelpContext", 2042);
    // popup returns at once, unlike exec, so the test can go on and send the key to the open menu
    // itself.
    menu->popup(Window->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    menu->setActiveAction(entry);
    QTest::keyClick(menu, Qt::Key_F1);
    ASSERT_EQ(Help.Contexts.size(), 1u);
    EXPECT_EQ(Help.Contexts[0], std::make_pair(101042, QStringLiteral("DEVAVU.CHM")));
    EXPECT_EQ(Help.HelpFile(), QStringLiteral("TestWindow.CHM"));
    menu->hide();
}

TEST_F(CalcWindowPanes, AnEmbeddingWindowHearsOfEveryChangeOfVisibility)
{
    Open();
    QStringList heard;
    Window->FCOMOnBeforeVisibleChange = [&](TFormDevavuMain*) {
        // The visibility is read at the time of the call, which tells a hide from a show: before a
        // hide the window is still visible, before a show it is not yet.
        heard << (Window->isVisible() ? QStringLiteral("before hide") : QStringLiteral("before show"));
    };
    Window->FCOMOnAfterVisibleChange = [&](TFormDevavuMain*) {
        heard << (Window->isVisible() ? QStringLiteral("after show") : QStringLiteral("after hide"));
    };
    Window->hide();
    // The second hide changes nothing and must not be reported, so the list below has two entries
    // for hiding and not four.
    Window->hide();
    Window->show();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("before hide"), QStringLiteral("after hide"),
                                  QStringLiteral("before show"), QStringLiteral("after show")}));
    // Both callbacks write to a local list, but the window lives until TearDown and changes its
    // visibility once more when it is destroyed. They are cleared while the list still exists.
    Window->FCOMOnBeforeVisibleChange = nullptr;
    Window->FCOMOnAfterVisibleChange = nullptr;
}

} // namespace
