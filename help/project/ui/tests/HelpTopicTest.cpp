// Help topics, external documents with their wrapper pages, topic pages from the template, the HTML editor
// and the unchanged-page test, in a temporary program folder.

#include "help/project/ui/HelpTopic.h"

#include "help/project/UHelpOptions.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>

namespace {

// Runs the life of a topic page through real files: creating it from a template, wrapping an
// external document in a page, opening it in an editor and removing a control's entry. The
// template holds the title marker twice and the banner marker once in small letters, so replacing
// every marker regardless of case can be seen. The fixture allows editing and loads a project
// before each test, because topics work on that project's file list. Editors are small shell
// scripts that write down what they were given.
const QByteArray cTemplate = "<html><head><title><!-- QUILL.HelpSystem(Title) --></title></head>\r\n"
                             "<body><h1><!-- quill.helpsystem(banner) --></h1>\r\n"
                             "<p><!-- QUILL.HelpSystem(Title) --></p></body></html>\r\n";

// The field's caption contains an ampersand, so a title put into a page has to be escaped. The
// help options are dropped before and after each test, so that an editor set by one test is not
// kept for the next.
class HelpTopics : public THelpSourceFixture
{
protected:
    HelpTopics()
    {
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        Write(QStringLiteral("Hilfe/Source/TopicTemplate.htm"), cTemplate);
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormVentil"));
        FField = new QLineEdit(&FWindow);
        FField->setObjectName(QStringLiteral("EditP1"));
        FField->setProperty("Caption", QStringLiteral("Druck & Temperatur"));
        DoneHelpOptions();
    }
    ~HelpTopics() override
    {
        FreeHelpContextLists();
        DoneMainHelpFileLists();
        DoneHelpOptions();
    }
    QWidget FWindow;
    QLineEdit* FField = nullptr;
    THelpProject FProject{nullptr};
};

} // namespace

TEST_F(HelpTopics, ADocumentBesideItsWrapperAndOutsideTheFileListIsExternal)
{
    Write(QStringLiteral("Hilfe/Source/Ventil/doc.pdf"), "%PDF-1.4");
    // A wrapper lies in the document's folder and is named Extern_, the full document name and
    // .htm, so doc.pdf gives Extern_doc.pdf.htm.
    Write(QStringLiteral("Hilfe/Source/Ventil/Extern_doc.pdf.htm"), "<html></html>");
    THelpTopic topic(&FProject);
    EXPECT_EQ(topic.Title(), QStringLiteral("Neuer Eintrag"));
    EXPECT_EQ(topic.HelpProject(), &FProject);
    topic.SetRelFN(QStringLiteral("Ventil\\doc.pdf"));
    topic.CalculateIsExternal();
    EXPECT_TRUE(topic.IsExternal());
    EXPECT_EQ(topic.RelhtmlFN(), QStringLiteral("Ventil\\Extern_doc.pdf.htm"));
    // Finding the document external also puts its wrapper in the file list, and not the document.
    EXPECT_EQ(FProject.Files().Texts(), QStringList{"Ventil\\Extern_doc.pdf.htm"});

    // Pointed at the wrapper, a topic becomes its document.
    THelpTopic wrapper(&FProject);
    wrapper.SetRelFN(QStringLiteral("Ventil\\Extern_doc.pdf.htm"));
    wrapper.CalculateIsExternal();
    EXPECT_TRUE(wrapper.IsExternal());
    // The way back strips Extern_ and .htm from the wrapper's name.
    EXPECT_EQ(wrapper.RelFN(), QStringLiteral("Ventil\\doc.pdf"));
    EXPECT_EQ(wrapper.FN(), QStringLiteral("doc.pdf"));

    // In the file list it is no external document.
    FProject.Files().Add(QStringLiteral("Ventil\\doc.pdf"));
    THelpTopic listed(&FProject);
    listed.SetRelFN(QStringLiteral("Ventil\\doc.pdf"));
    listed.CalculateIsExternal();
    // The wrapper still exists, but the document's own line in the file list decides.
    EXPECT_FALSE(listed.IsExternal());
}

TEST_F(HelpTopics, TheWrapperPageKeepsItsScriptStringIntactWhateverTheName)
{
    // Both kinds of quote are allowed in a file name here, and either could end a script string
    // early.
    Write(QStringLiteral("Hilfe/Source/Ventil/O'Neil \"x\".pdf"), "%PDF-1.4");
    THelpTopic topic(&FProject);
    topic.SetRelFN(QStringLiteral("Ventil\\O'Neil \"x\".pdf"));
    // Setting the mark writes the wrapper page at once and adds it to the file list.
    topic.SetIsExternal(true);
    const QByteArray page = Read(QStringLiteral("Hilfe/Source/Ventil/Extern_O'Neil \"x\".pdf.htm"));
    // In the page the backslash is doubled and each quote has a backslash before it, so the script
    // reads back the exact name.
    EXPECT_TRUE(page.contains("\r\nparser('Ventil\\\\O\\'Neil \\\"x\\\".pdf')\r\n</script>\r\n")) << page.constData();
    EXPECT_TRUE(page.startsWith("<html>\r\n<head>\r\n</head>\r\n<body>\r\n<script language=\"JScript\">\r\n"));
    EXPECT_TRUE(page.contains("\r\n  sl = \"\\\\\";\r\n"));
    // HTML ends a script at the first closing tag, even inside a string. Only the page's own
    // closing tag may therefore remain.
    EXPECT_EQ(THelpTopic::WrapperPageText(QStringLiteral("a</script><b>")).count(QStringLiteral("</script>")), 1);
    EXPECT_EQ(FProject.Files().Texts(), QStringList{"Ventil\\Extern_O'Neil \"x\".pdf.htm"});

    // Taking the mark back deletes the wrapper page and lists the document itself.
    topic.SetIsExternal(false);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil/Extern_O'Neil \"x\".pdf.htm")));
    EXPECT_EQ(FProject.IndexOfFile(QStringLiteral("Ventil\\O'Neil \"x\".pdf")), 1);
}

TEST_F(HelpTopics, ANewPageGetsItsTitleAtEveryMarkerAndAnExistingPageIsLeftAlone)
{
    QDir().mkpath(Path(QStringLiteral("Hilfe/Source/Ventil")));
    // The file is named after the control, EditP1, while the title comes from its caption.
    const QString file = CreateTopicFile(FField, QStringLiteral("Ventil"), -1, QString(), -1, QString(), 0);
    EXPECT_EQ(file, Path(QStringLiteral("Hilfe/Source/Ventil/EditP1.htm")));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil/EditP1.htm")),
              QByteArray("<html><head><title>Druck &amp; Temperatur</title></head>\r\n"
                         "<body><h1>Druck &amp; Temperatur</h1>\r\n"
                         "<p>Druck &amp; Temperatur</p></body></html>\r\n"));
    // The path is passed without its extension, which is a separate argument. A page just made
    // from the template counts as original.
    EXPECT_TRUE(THlpInfos::FileIsOriginal(FField, Path(QStringLiteral("Hilfe/Source/Ventil/EditP1")), -1,
                                          QStringLiteral(".htm")));
    // Changing a single letter from D to d is enough to make the page an edited one.
    Write(QStringLiteral("Hilfe/Source/Ventil/EditP1.htm"),
          Read(QStringLiteral("Hilfe/Source/Ventil/EditP1.htm")).replace("<p>D", "<p>d"));
    EXPECT_FALSE(THlpInfos::FileIsOriginal(FField, Path(QStringLiteral("Hilfe/Source/Ventil/EditP1")), -1,
                                           QStringLiteral(".htm")));
    EXPECT_FALSE(THlpInfos::FileIsOriginal(FField, QStringLiteral("Ventil\\None"), -1, QStringLiteral(".htm")));

    const QByteArray edited = Read(QStringLiteral("Hilfe/Source/Ventil/EditP1.htm"));
    // The call returns the same path as before, but must not overwrite what the user has written.
    EXPECT_EQ(CreateTopicFile(FField, QStringLiteral("Ventil"), -1, QString(), -1, QString(), 0), file);
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil/EditP1.htm")), edited);

    // A slash cannot be part of a file name and becomes an underscore there, while the heading
    // keeps it.
    const QString free = CreateTopicFile(QStringLiteral("Ein/Aus"), Path(QStringLiteral("Hilfe/Source/Common")));
    EXPECT_EQ(free, Path(QStringLiteral("Hilfe/Source/Common/Ein_Aus.htm")));
    EXPECT_TRUE(Read(QStringLiteral("Hilfe/Source/Common/Ein_Aus.htm")).contains("<h1>Ein/Aus</h1>"));

    // Without the template the call throws, and no empty or half-made page may stay behind.
    QFile::remove(Path(QStringLiteral("Hilfe/Source/TopicTemplate.htm")));
    EXPECT_THROW(CreateTopicFile(QStringLiteral("Neu"), Path(QStringLiteral("Hilfe/Source"))), EMxException);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Neu.htm")));
}

TEST_F(HelpTopics, TheEditorGetsTheFileAsItsOneArgumentAndASettingThatIsNoProgramStartsNothing)
{
    // A setting that names no program on this system starts nothing and says so.
    for (const char* setting : {"frontpage", "Frontpage"}) {
        HelpOptions().SetHTMLEditor(QString::fromLatin1(setting));
        const int before = MessageCount();
        EXPECT_FALSE(EditHTML(Path(QStringLiteral("x.htm")))) << setting;
        ASSERT_EQ(MessageCount(), before + 1) << setting;
        // The message names the setting exactly as it was entered.
        EXPECT_TRUE(FScript.MessageCalls().back().Message.Msg.contains(QString::fromLatin1(setting))) << setting;
    }

    const QString script = Path(QStringLiteral("editor.sh"));
    // The script writes the number of its arguments and the first one to a file beside itself.
    Write(QStringLiteral("editor.sh"), "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.out\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    HelpOptions().SetHTMLEditor(script);
    // If the name went through a shell, the blanks and the semicolon would split it into several
    // words and commands.
    const QString page = Path(QStringLiteral("Hilfe/Source/Ein Aus; rm -rf.htm"));
    ASSERT_TRUE(EditHTML(page));
    QElapsedTimer wait;
    // EditHTML does not wait for the editor, so the test looks for its output every 20 ms for up
    // to 5 seconds.
    wait.start();
    while (!Exists(QStringLiteral("editor.sh.out")) && wait.elapsed() < 5000) QThread::msleep(20);
    // The shell creates the output file before printf fills it, so finding the file does not yet
    // mean it is complete.
    QThread::msleep(50);
    // The leading 1 shows that the whole path arrived as one argument.
    EXPECT_EQ(Read(QStringLiteral("editor.sh.out")), ("1|" + page).toUtf8());
}

// The default editor exists on the system: the user's visual editor, else the desktop's handler for HTML
// (xdg-open), else the user's editor; with none of them the user is told and nothing starts.
TEST_F(HelpTopics, TheStandardEditorIsTheUsersOrTheDesktopsAndAMissingOneIsSaid)
{
    EXPECT_EQ(HelpOptions().HTMLEditor(), QStringLiteral("Standard"));
    const QString bin = Path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const auto tool = [&](const QString& name) {
        const QString script = bin + u'/' + name;
        Write(QStringLiteral("bin/") + name, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    };
    // These variables belong to the process and outlast the fixture, so they are saved here and
    // put back at the end.
    const QByteArray path = qgetenv("PATH");
    const QByteArray visual = qgetenv("VISUAL");
    const QByteArray editor = qgetenv("EDITOR");
    // With only this folder searched, an xdg-open or editor installed on the machine cannot be
    // found.
    qputenv("PATH", bin.toLocal8Bit());
    // Row 1 has all three and takes VISUAL. Row 2 has an empty VISUAL, and the desktop's handler
    // comes before EDITOR. In row 3 VISUAL names a tool that does not exist, so it is passed over,
    // and without a handler EDITOR is used. Row 4 has nothing to start.
    struct TCase
    {
        const char* Visual;
        const char* Editor;
        bool DesktopHandler;
        const char* Started; // the tool that gets the page; none: the missing editor is said
    } cases[] = {{"visual-ed", "term-ed", true, "visual-ed"},
                 {"", "term-ed", true, "xdg-open"},
                 {"no-such-ed", "term-ed", false, "term-ed"},
                 {"", "", false, nullptr}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Visual) + "/" + c.Editor + (c.DesktopHandler ? "/desktop" : ""));
        // The folder is built anew for each row. Otherwise row 3 would still find the xdg-open of
        // row 2, and an old output file could pass for a new one.
        QDir(bin).removeRecursively();
        QDir().mkpath(bin);
        // Both editors exist in every row, so the variables alone decide whether one is used.
        for (const char* name : {"visual-ed", "term-ed"}) tool(QString::fromLatin1(name));
        if (c.DesktopHandler) tool(QStringLiteral("xdg-open"));
        qputenv("VISUAL", c.Visual);
        qputenv("EDITOR", c.Editor);
        const int before = MessageCount();
        const QString page = Path(QStringLiteral("Hilfe/Source/Seite.htm"));
        EXPECT_EQ(EditHTML(page), c.Started != nullptr);
        if (!c.Started) {
            EXPECT_EQ(MessageCount(), before + 1);
            continue;
        }
        EXPECT_EQ(MessageCount(), before);
        const QString out = QStringLiteral("bin/") + QLatin1String(c.Started) + QStringLiteral(".out");
        QElapsedTimer wait;
        wait.start();
        while (!Exists(out) && wait.elapsed() < 5000) QThread::msleep(20);
        QThread::msleep(50);
        EXPECT_EQ(Read(out), page.toUtf8());
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a failed row still gets
    // here.
    qputenv("PATH", path);
    qputenv("VISUAL", visual);
    qputenv("EDITOR", editor);
}

TEST_F(HelpTopics, DelCtrlHlpRemovesThePlainDesignEntryAndKeepsTheDependentOnes)
{
    FWindow.setProperty("HelpProject", QStringLiteral("Ventil"));
    THlpInfos& infos = HlpInfos();
    // The name is asked for through the field, so the entries below go into the list that belongs
    // to the field's own project.
    const QString project = infos.GetCtrlProjName(FField);
    THelpContextIDs& design = DsgHelpContextIDs(project);
    // An empty name and -1 make this the plain entry. The next one applies only when Sw has the
    // value 1.
    design.ControlToList(FField, 1200, -1, QString(), -1);
    design.ControlToList(FField, 1201, -1, QStringLiteral("Sw"), 1);
    FField->setProperty("HelpContext", 1200);
    // Both 1200 and 1201 are in use, so a new entry must get a higher id.
    EXPECT_GT(infos.AddCtrlHlp(FField, 0), 1201);
    infos.DelCtrlHlp(FField);
    EXPECT_EQ(FField->property("HelpContext").toInt(), 0);
    EXPECT_EQ(design.IndexOf(FField, -1, QString(), -1), -1);
    // The entry for Sw is found under its own name and value and still has 1201, although the
    // plain one is gone.
    EXPECT_EQ(design.HlpIndexOf(FField, -1, QStringLiteral("Sw"), 1), 1201);
}
