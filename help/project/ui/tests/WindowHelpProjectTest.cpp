// The control-valve window's help project, with the program started its way and a fixture project in a
// temporary program folder: the source page of the focused field and the help context of a message.

#include "help/project/ui/WindowHelpProject.h"

#include "help/project/HelpCompile.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "calcui/ui/CalcMessager.h"
#include "controlvalve/SCM3ControlValves.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"
#include "help/runtime/ui/tests/ProgramWayFixture.h"
#include "testsupport/Screenshot.h"

#include <QTabWidget>
#include <QTextBrowser>

namespace {

class WindowHelpProject : public ProgramWayHelp
{
protected:
    // The fixture project of the window in a program folder: P1 documented by Ventil\P1.htm, message 5 by
    // Common\Message5.htm.
    static void WriteProject(const QString& root, const QString& project, const QString& form)
    {
        const QString source = root + QStringLiteral("/Hilfe/Source/");
        Write(source + project + QStringLiteral(".hhp"),
              "[OPTIONS]\r\nDefault Topic=Ventil\\Start.htm\r\n\r\n[FILES]\r\nVentil\\P1.htm\r\nVentil\\Start.htm\r\n\r\n"
              "[ALIAS]\r\nP1=Ventil\\p1.htm\r\nMessage5=Common\\Message5.htm\r\nStart=Ventil\\Start.htm\r\n\r\n[MAP]\r\n"
              "#define Message5\t1300\r\n#define P1\t1200\r\n#define Start\t1000\r\n");
        Write(source + QStringLiteral("Ventil/P1.htm"),
              "<html><head><title>Eintrittsdruck</title></head><body><p>Eintrittsdruck: der Druck vor dem Ventil</p></body></html>");
        Write(source + QStringLiteral("Ventil/Start.htm"), "<html><body><p>Stellventil</p></body></html>");
        Write(root + QStringLiteral("/devavu_") + project + QStringLiteral(".ccx"),
              "._message_5\t1300\t-1\t\t-1\r\n" + form.toLatin1() + ".CalcNumContainerP1\t1200\t-1\t\t-1\r\n");
    }
    static void Names(QString& project, QString& form)
    {
        TFormDevavuMainCVCustom probe(std::make_unique<TSCM3ControlValves>());
        project = HlpInfos().GetCtrlProjName(&probe);
        form = QString::fromLatin1(probe.metaObject()->className());
        FreeHelpContextLists();
    }
    ~WindowHelpProject() override { FreeHelpContextLists(); }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(WindowHelpProject, TheFocusedFieldShowsItsSourcePageAndAMessageItsOwnTopic)
{
    QString project, form;
    {
        TFormDevavuMainCVCustom probe(std::make_unique<TSCM3ControlValves>());
        // The build's program folder has no project for the window.
        EXPECT_EQ(probe.HelpProject(), nullptr);
        project = HlpInfos().GetCtrlProjName(&probe);
        form = QString::fromLatin1(probe.metaObject()->className());
    }
    ASSERT_FALSE(project.isEmpty());
    FreeHelpContextLists();

    QTemporaryDir folder;
    TExePathScope program(folder.path());
    const QString source = folder.path() + QStringLiteral("/Hilfe/Source/");
    Write(source + project + QStringLiteral(".hhp"),
          "[OPTIONS]\r\nDefault Topic=Ventil\\Start.htm\r\n\r\n[FILES]\r\nVentil\\P1.htm\r\n\r\n[ALIAS]\r\n"
          "P1=Ventil\\p1.htm\r\nMessage5=Common\\Message5.htm\r\n\r\n[MAP]\r\n#define Message5\t1300\r\n"
          "#define P1\t1200\r\n");
    Write(source + QStringLiteral("Ventil/P1.htm"), "<html><body><p>Eintrittsdruck: der Druck vor dem Ventil</p></body></html>");
    Write(source + QStringLiteral("Ventil/Start.htm"), "<html><body><p>Stellventil</p></body></html>");
    Write(folder.path() + QStringLiteral("/devavu_") + project + QStringLiteral(".ccx"),
          "._message_5\t1300\t-1\t\t-1\r\n" + form.toLatin1() + ".CalcNumContainerP1\t1200\t-1\t\t-1\r\n");

    TFormDevavuMainCVCustom window(std::make_unique<TSCM3ControlValves>());
    auto* help = dynamic_cast<TWindowHelpProject*>(window.HelpProject());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->FNOfId(1200), QStringLiteral("Ventil/P1.htm"));
    EXPECT_EQ(help->DefaultTopic(), QStringLiteral("Ventil/Start.htm"));
    EXPECT_EQ(help->Project()->RootControl(), &window);
    window.resize(1100, 760);
    MakeActive(window);

    QWidget* p1 = window.findChild<QWidget*>(QStringLiteral("CalcNumContainerP1"));
    ASSERT_NE(p1, nullptr);
    QWidget* edit = p1->focusProxy() ? p1->focusProxy() : p1;
    edit->setFocus();
    window.RefreshHelp(edit);
    window.PageControlHelp()->setCurrentIndex(TFormDevavuMain::hpHelpSources);
    EXPECT_EQ(window.PageControlHelp()->tabText(TFormDevavuMain::hpHelpSources), QStringLiteral("Hilfe-Quellen"));
    EXPECT_EQ(window.WebBrowserHelp()->toPlainText(), QStringLiteral("Eintrittsdruck: der Druck vor dem Ventil"));
    SaveScreenshot(window, QStringLiteral("help_window_project_sources"));

    auto* messager = window.findChild<TCalcMessager*>(QStringLiteral("CalcMessager1"));
    ASSERT_NE(messager, nullptr);
    ASSERT_TRUE(static_cast<bool>(messager->OnGetHelpContextID));
    int context = 0;
    messager->OnGetHelpContextID(messager, context, 5, nullptr);
    EXPECT_EQ(context, 1300);
    context = 0;
    messager->OnGetHelpContextID(messager, context, 6, nullptr);
    EXPECT_EQ(context, 0);
}

} // namespace

namespace {

TEST_F(WindowHelpProject, TheCompiledHelpPaneShowsTheFocusedFieldsPage)
{
    QString project, form;
    Names(project, form);
    QTemporaryDir folder;
    TExePathScope program(folder.path());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("xdg")).toLocal8Bit());
    WriteProject(folder.path(), project, form);
    QString helpFile;
    {
        TFormDevavuMainCVCustom probe(std::make_unique<TSCM3ControlValves>());
        helpFile = QFileInfo(probe.GetHelpFileName()).completeBaseName();
    }
    const THelpCompileResult compiled =
        CompileHelpProject(folder.path() + QStringLiteral("/Hilfe/Source/") + project + QStringLiteral(".hhp"),
                           folder.path() + QStringLiteral("/Hilfe/") + helpFile + QStringLiteral(".qch"));
    ASSERT_TRUE(compiled.Built) << compiled.Log.toStdString();

    TFormDevavuMainCVCustom window(std::make_unique<TSCM3ControlValves>());
    window.resize(1100, 760);
    MakeActive(window);
    QWidget* p1 = window.findChild<QWidget*>(QStringLiteral("CalcNumContainerP1"));
    ASSERT_NE(p1, nullptr);
    QWidget* edit = p1->focusProxy() ? p1->focusProxy() : p1;
    edit->setFocus();
    window.RefreshHelp(edit);
    window.PageControlHelp()->setCurrentIndex(TFormDevavuMain::hpCompiledHelp);
    EXPECT_EQ(window.PageControlHelp()->tabText(TFormDevavuMain::hpCompiledHelp), QStringLiteral("Kompilierte Hilfe"));
    EXPECT_EQ(window.KeyCtrl1()->Topic(), QStringLiteral("Ventil/P1.htm"));
    auto* view = qobject_cast<QTextBrowser*>(window.KeyCtrl1()->Widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->documentTitle(), QStringLiteral("Eintrittsdruck"));
    EXPECT_TRUE(view->source().toString().startsWith(QStringLiteral("qthelp://"))) << view->source().toString().toStdString();
    SaveScreenshot(window, QStringLiteral("help_window_compiled_pane"));
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
