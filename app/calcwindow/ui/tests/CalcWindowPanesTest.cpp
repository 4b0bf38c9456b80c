// The panes of a calculation window with the small test document: navigation tree, message panel, help area,
// the layout in the window settings, live help, context help, the help-pane links, navigation, the wheel, the
// search box, print marks and the section statistics.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "app/calcwindow/ui/FormGroupBoxProperties.h"
#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/tests/CalcWindowTestDocument.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/KelPageControl.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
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
    void SetHelpFile(const QString& file) override
    {
        FFile = file;
        Files << file;
    }
    void ClearContextIdHandler() override {}
    void HelpContext(int context) override { Contexts.emplace_back(context, FFile); }
    void HelpContent() override {}
    std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain&, const QString&) override { return nullptr; }
    QString FFile;
    QStringList Files;
    std::vector<std::pair<int, QString>> Contexts;
};

void Pump(int ms = 0)
{
    QTest::qWait(ms);
    QApplication::processEvents();
}

// Waits until the condition holds or the time is up; the caller checks the condition itself.
template <class F> bool WaitFor(F condition, int ms = 2000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms) QTest::qWait(10);
    return condition();
}

// A window of the test document with two pages, each a scroll area holding a main box with one section:
//   "Betrieb": section "Durchfluss" with the containers of Flow and Factor;
//   "Ergebnis": section "Ergebnis" with the container of Result.
class TPanesWindow : public TFormDevavuMain
{
public:
    explicit TPanesWindow(bool twoPages = true)
    {
        MainOperation = Sheet(QStringLiteral("Betrieb"), QStringLiteral("MainOperation"));
        GroupFlow = Section(MainOperation, QStringLiteral("GroupFlow"), QStringLiteral("Durchfluss"));
        if (twoPages) {
            MainResult = Sheet(QStringLiteral("Ergebnis"), QStringLiteral("MainResult"));
            GroupResult = Section(MainResult, QStringLiteral("GroupResult"), QStringLiteral("Ergebnis"));
        }
        SetSuperCalcModule(std::make_unique<TCalcWindowTestDocument>());
        ContainerFlow = Container(GroupFlow, "ContainerFlow", "Flow", 20);
        ContainerFactor = Container(GroupFlow, "ContainerFactor", "Factor", 50);
        if (twoPages) ContainerResult = Container(GroupResult, "ContainerResult", "Result", 20);
        for (auto* box : DialogPageControl()->findChildren<TCustomAutoAlignGroupBox*>()) box->Loaded();
        FormCreate();
    }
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
    TAutoAlignGroupBox* Section(TAutoAlignGroupBox* main, const QString& name, const QString& caption)
    {
        auto* box = new TAutoAlignGroupBox(main);
        box->setObjectName(name);
        box->SetCaption(caption);
        box->setGeometry(4, 4, 360, 120);
        return box;
    }
    TCalcNumContainer* Container(QWidget* parent, const char* name, const char* item, int y)
    {
        auto* c = new TCalcNumContainer(parent);
        c->setObjectName(QLatin1String(name));
        c->SetCalcSource(Doc().SourceA);
        c->SetCalcItemName(QLatin1String(item));
        c->move(8, y);
        return c;
    }
    TCalcWindowTestDocument& Doc() { return static_cast<TCalcWindowTestDocument&>(*SuperCalcModule()); }
    int GetCalcKindForHelpMessages() override { return 0; }

    TAutoAlignGroupBox *MainOperation = nullptr, *MainResult = nullptr, *GroupFlow = nullptr,
                       *GroupResult = nullptr;
    TCalcNumContainer *ContainerFlow = nullptr, *ContainerFactor = nullptr, *ContainerResult = nullptr;
};

class CalcWindowPanes : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetCalcWindowAnswers();
        ResetNotAvailableReports();
        SetProgramHelp(&Help);
        StandInPrintSectionMarks().Clear();
        MainOptions().SetScrollMouseMode(smmDefault);
    }
    void TearDown() override
    {
        Window.reset();
        SetProgramHelp(nullptr);
        MainOptions().SetScrollMouseMode(smmReturn);
    }
    void Open(bool twoPages = true, QSize size = QSize(1000, 620))
    {
        Window = std::make_unique<TPanesWindow>(twoPages);
        Window->resize(size);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Pump(20);
    }
    void Focus(QWidget* w)
    {
        Window->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        Pump();
    }
    QString Key() const { return Window->RegKeyName(); }

    TScriptedUiService Ui;
    TUiServiceScope UiScope{Ui};
    TRecordingHelp Help;
    std::unique_ptr<TPanesWindow> Window;
};

TEST_F(CalcWindowPanes, TheWindowHasItsPanesWithTheHelpPagesInOrder)
{
    Open();
    EXPECT_EQ(Window->PanelTree()->objectName(), QStringLiteral("PanelTree"));
    EXPECT_TRUE(Window->PanelTree()->isAncestorOf(Window->NavBarGroups()));
    EXPECT_EQ(Window->NavBarGroups()->PageControl(), Window->DialogPageControl());
    ASSERT_EQ(Window->NavBarGroups()->GroupCount(), 2);
    EXPECT_EQ(Window->NavBarGroups()->Group(0)->Caption, QStringLiteral("Betrieb"));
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
    EXPECT_FALSE(Window->TimerHelpBrowser()->isActive() && Window->TimerHelpBrowser()->remainingTime() > 300);
    SaveScreenshot(*Window, QStringLiteral("calcwindow-panes"));
    Window->SetShowHelp(false);
    Pump(20);
    EXPECT_FALSE(Window->PanelHelp()->isVisible());
    SaveScreenshot(*Window, QStringLiteral("calcwindow-panes-nohelp"));
    Window->SetActiveHelpPage(TFormDevavuMain::hpCompiledHelp);
    Window->SetShowHelp(true);
    Pump(20);
    SaveScreenshot(*Window->PanelHelp(), QStringLiteral("calcwindow-compiledhelp-standin"));
}

} // namespace
