// The help viewer on Qt Help behind the router, with the fixture help compiled at build time in a temporary
// program folder and a collection of its own: pages by context id, contents, keywords, documents, a replaced
// compiled help, and the sources as fallback.

#include "help/viewer/ui/QtHelpViewer.h"

#include "foundation/decl/Paths.h"
#include "foundation/ui/ScriptedUiService.h"
#include "help/project/HelpCompile.h"
#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/viewer/ui/HelpCollection.h"
#include "help/viewer/ui/HelpViewerWindow.h"
#include "testsupport/Screenshot.h"

#include <QDirIterator>
#include <QFile>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchResultWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Copies all files below one folder into another, keeping their relative paths. QFile::copy does
// not create folders, so each target's folder is made first.
void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// Gives each test a program folder with the fixture's sources and compiled help, a collection in a
// second temporary folder, and a router with the viewer as its backend. Documents sent to the
// desktop are recorded in Opened, and messages go to the scripted UI service.
class QtHelpViewer : public testing::Test
{
protected:
    QtHelpViewer() : FUi(FScript), FProgram(FFolder.path())
    {
        // Has to be set before the first help is opened, since the collection's path is worked out
        // when the engine is made. It keeps the user's real collection out of the tests.
        qputenv("XDG_DATA_HOME", FData.path().toLocal8Bit());
        CopyTree(QStringLiteral(PEL_HELP_FIXTURE_DIR "/Hilfe/Source"), Root() + QStringLiteral("Hilfe/Source"));
        QFile::copy(QStringLiteral(PEL_HELP_FIXTURE_QCH), Qch());
        auto viewer = std::make_unique<TQtHelpViewer>(FCollection);
        // The raw pointer is taken before the router receives ownership, so tests can reach the
        // window and the engine.
        Viewer = viewer.get();
        Router.SetBackend(std::move(viewer));
        Router.SetHelpType(htHTMLhelp);
        Router.SetHelpFile(QStringLiteral("Ventil.chm"));
        THelpViewerWindow::OpenExternally() = [this](const QUrl& url) {
            Opened << url;
            return true;
        };
    }
    ~QtHelpViewer() override
    {
        Router.QuitHelp();
        // The function is static and outlives the fixture, while the recording one holds this
        // object, so it must be replaced here. The substitute starts no desktop program either.
        THelpViewerWindow::OpenExternally() = [](const QUrl&) { return false; };
        qunsetenv("XDG_DATA_HOME");
    }
    QString Root() const { return FFolder.path() + u'/'; }
    QString Qch() const { return Root() + QStringLiteral("Hilfe/Ventil.qch"); }
    THelpViewerWindow& Window() const { return *Viewer->Window(); }
    QString Source() const { return Window().Browser()->source().toString(); }
    QString Title() const { return Window().Browser()->documentTitle(); }
    static void Settle() { QTest::qWait(50); }

    // The order of the members counts. FProgram is made from the path of FFolder, so the folder
    // comes first. Destruction runs backwards: the router and its viewer go before FCollection,
    // which the viewer's destructor still releases.
    QTemporaryDir FFolder;
    QTemporaryDir FData;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
    TExePathScope FProgram;
    THelpCollection FCollection;
    THTMLhelpRouter Router;
    TQtHelpViewer* Viewer = nullptr;
    QList<QUrl> Opened;
};

// URLs keep their host in small letters.
const QString cPages = QStringLiteral("qthelp://de.pelmora.help.ventil.de/Ventil/");

} // namespace

// Ids 1200 and 4711 stand for the two cases: a page found by its "ctx:" identifier, and an id
// without one, for which ShowContext returns false and the contents with the home page appear.
TEST_F(QtHelpViewer, AnIdShowsItsMappedPageAndAnUnmappedOneTheContents)
{
    ASSERT_TRUE(Router.HelpContext(1200));
    // The path holds "Ventil" twice: first the virtual folder of the help, then the page's own
    // folder in the project.
    EXPECT_EQ(Source().toStdString(), (cPages + QStringLiteral("Ventil/P1.htm")).toStdString());
    EXPECT_EQ(Title(), QStringLiteral("Eintrittsdruck"));
    EXPECT_TRUE(Window().Browser()->toPlainText().contains(QStringLiteral("Der absolute Druck vor dem Ventil.")));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Stellventil"));
    EXPECT_TRUE(Window().isVisible());
    Window().ShowContentsPane();
    QTest::qWait(300);
    SaveScreenshot(Window(), QStringLiteral("help_viewer_page_contents"));

    ASSERT_TRUE(Router.HelpContext(4711));
    EXPECT_EQ(Source(), cPages + QStringLiteral("Ventil/Start.htm"));
    EXPECT_EQ(Window().Panes()->currentIndex(), 0);
    // An id without a page is no error to the user, so no message may have appeared.
    EXPECT_TRUE(FScript.MessageCalls().empty());
}

// Covers both ways to find a page by word: the index leads straight to the keyword's page, and the
// full-text search reports its number of hits.
TEST_F(QtHelpViewer, AKeywordShowsItsIndexEntryAndSearchFindsPages)
{
    ASSERT_TRUE(Router.HelpKeyword(QStringLiteral("Kv")));
    EXPECT_EQ(Source(), cPages + QStringLiteral("Common/Kv.htm"));
    EXPECT_TRUE(Window().Browser()->toPlainText().contains(QStringLiteral("m³/h")));
    // The index pane stays selected beside the page, as ShowIndexPane runs before the page is
    // shown.
    EXPECT_EQ(Window().Panes()->currentIndex(), 1);
    QTest::qWait(300);
    SaveScreenshot(Window(), QStringLiteral("help_viewer_index"));

    // The full-text index is made in the background: ask again until it answers.
    QHelpSearchEngine* search = Viewer->Engine()->searchEngine();
    int hits = 0;
    // Each attempt waits up to 2000 ms for an answer and another 200 ms after an empty one, so 50
    // attempts end after about 110 seconds at the latest.
    for (int attempt = 0; attempt < 50 && hits == 0; ++attempt) {
        // The spy is made before the search starts, so an early answer is recorded too.
        QSignalSpy found(search, &QHelpSearchEngine::searchingFinished);
        Window().ShowSearchPane(QStringLiteral("Druck"));
        // The first argument of the signal is the number of hits.
        if (found.wait(2000)) hits = found.first().first().toInt();
        if (hits == 0) QTest::qWait(200);
    }
    EXPECT_EQ(hits, 1); // "Druck" stands as a word on the page of P1 only
    QTest::qWait(300);
    SaveScreenshot(Window(), QStringLiteral("help_viewer_search"));
}

// Emitting anchorClicked stands in for a user's click, since the window's Follow is connected to
// that signal. Five links are tried: two lead to the same PDF, one to the web, and two are
// refused.
TEST_F(QtHelpViewer, DocumentsAndWebAddressesOpenOutsideAndOtherSchemesAreRefused)
{
    ASSERT_TRUE(Router.HelpContext(1000));
    THelpBrowser* browser = Window().Browser();
    const QUrl page = browser->source();
    emit browser->anchorClicked(page.resolved(QUrl(QStringLiteral("doc.pdf"))));
    // The wrapper's name is cut down to "doc.pdf", so this click must open the same document as
    // the one before it.
    emit browser->anchorClicked(page.resolved(QUrl(QStringLiteral("Extern_doc.pdf.htm"))));
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org/valves")));
    emit browser->anchorClicked(QUrl(QStringLiteral("ftp://example.org/x")));
    // While a compiled help is shown there is no source folder, so every local file counts as
    // outside the help.
    emit browser->anchorClicked(QUrl::fromLocalFile(QStringLiteral("/etc/passwd")));
    // Two PDFs and the web address; the ftp link and the local file must not have reached the
    // desktop.
    ASSERT_EQ(Opened.size(), 3);
    for (int i = 0; i < 2; ++i) {
        // The desktop cannot open a qthelp address, so the documents must arrive as files on disk,
        // under their own names and with their real content.
        ASSERT_TRUE(Opened[i].isLocalFile());
        EXPECT_EQ(QFileInfo(Opened[i].toLocalFile()).fileName(), QStringLiteral("doc.pdf"));
        QFile pdf(Opened[i].toLocalFile());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    }
    EXPECT_EQ(Opened[2], QUrl(QStringLiteral("https://example.org/valves")));
    // The two refused links each say why, naming the link.
    const auto told = FScript.MessageCalls();
    // Exactly two: links that were opened leave no message.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].Message.Msg,
              QStringLiteral("Der Verweis ftp://example.org/x fuehrt aus der Hilfe hinaus und wird nicht geoeffnet."));
    EXPECT_EQ(told[1].Message.Msg,
              QStringLiteral("Der Verweis /etc/passwd fuehrt aus der Hilfe hinaus und wird nicht geoeffnet."));
    // A web address without a program to open it says so too.
    THelpViewerWindow::OpenExternally() = [](const QUrl&) { return false; };
    // The replaced function now reports failure, so the same address that opened before leads to a
    // third message.
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org/valves")));
    ASSERT_EQ(FScript.MessageCalls().size(), 3u);
    EXPECT_EQ(FScript.MessageCalls().back().Message.Msg,
              QStringLiteral("Fuer https://example.org/valves ist kein Programm zum Oeffnen eingerichtet."));
    // A link to a page of the help is followed inside.
    emit browser->anchorClicked(page.resolved(QUrl(QStringLiteral("P1.htm"))));
    EXPECT_EQ(Source(), cPages + QStringLiteral("Ventil/P1.htm"));
}

// Checks the cycle of closing, compiling anew and opening again. The compiled file keeps its path,
// so only its modification time, which Register stores beside the namespace, shows that it has to
// be registered again.
TEST_F(QtHelpViewer, AfterQuittingTheCompiledHelpIsReplacedAndItsNewPageShows)
{
    ASSERT_TRUE(Router.HelpContext(1200));
    // Releases the collection, so that the compile below can replace the file the engine had open.
    Router.QuitHelp();
    QFile page(Root() + QStringLiteral("Hilfe/Source/Ventil/P1.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    page.write("<html><head><title>Eintrittsdruck neu</title></head><body><p>Neu</p></body></html>");
    page.close();
    QTest::qWait(1100); // a later modification time than the first file's
    const THelpCompileResult compiled = CompileHelpProject(Root() + QStringLiteral("Hilfe/Source/Ventil.hhp"), Qch());
    ASSERT_TRUE(compiled.Built) << compiled.Log.toStdString();
    ASSERT_TRUE(Router.HelpContext(1200));
    // The old title here would mean that the earlier registration or an already loaded page was
    // still in use.
    EXPECT_EQ(Title().toStdString(), "Eintrittsdruck neu") << Source().toStdString();
}

// With the compiled file gone, the id is resolved through the project's map and alias table
// instead of the engine, and must lead to the same page.
TEST_F(QtHelpViewer, WithoutTheCompiledHelpTheSameIdShowsTheSamePageFromTheSources)
{
    QFile::remove(Qch());
    ASSERT_TRUE(Router.HelpContext(1200));
    EXPECT_EQ(Window().Browser()->source(),
              QUrl::fromLocalFile(Root() + QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    EXPECT_EQ(Title(), QStringLiteral("Eintrittsdruck"));
    // The sources offer the contents pane only; index and search need an engine.
    EXPECT_EQ(Window().Panes()->count(), 1);
    // Falling back to the sources happens silently.
    EXPECT_TRUE(FScript.MessageCalls().empty());
}

// Both conditions are needed: a project among the sources would be shown instead, and a file that
// is merely absent is not reported as damaged.
TEST_F(QtHelpViewer, ADamagedCompiledHelpWithoutSourcesIsReported)
{
    QDir(Root() + QStringLiteral("Hilfe/Source")).removeRecursively();
    QFile qch(Qch());
    ASSERT_TRUE(qch.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file exists but has no namespace to read, so Register returns false before it touches
    // the collection.
    qch.write("not a help file");
    qch.close();
    Router.HelpContext(1200);
    // Must hold before front() is used, which is undefined on an empty list.
    ASSERT_FALSE(FScript.MessageCalls().empty());
    EXPECT_TRUE(FScript.MessageCalls().front().Message.Msg.startsWith(QStringLiteral("Die Hilfedatei ")));
}

// After a language switch the help shows the new language's pages only: the other language's helps, another
// project among them, leave the collection, so its contents, index and search list none of theirs.
TEST_F(QtHelpViewer, AfterALanguageSwitchOnlyTheNewLanguagesHelpsAreRegistered)
{
    ASSERT_TRUE(Router.HelpContext(1200));
    // Kept from before the switch, to ask the engine for this very page afterwards.
    const QString germanPage = Source();
    CopyTree(QStringLiteral(PEL_HELP_FIXTURE_DIR "/Hilfe/Source"), Root() + QStringLiteral("Help/Source"));
    // The project's new name gives the help a namespace of its own, with "Valve" in place of
    // "Ventil", so it does not simply replace the German one.
    ASSERT_TRUE(QFile::rename(Root() + QStringLiteral("Help/Source/Ventil.hhp"),
                              Root() + QStringLiteral("Help/Source/Valve.hhp")));
    const QString english = Root() + QStringLiteral("Help/Valve.qch");
    const THelpCompileResult compiled =
        CompileHelpProject(Root() + QStringLiteral("Help/Source/Valve.hhp"), english);
    ASSERT_TRUE(compiled.Built) << compiled.Log.toStdString();

    // The viewer is called directly, as the router is still set to the German file. Registering
    // the help ending in "en" drops the one ending in "de".
    ASSERT_TRUE(Viewer->ShowContext(english, 1200));
    // The address shows "valve" in small letters, while the list of registered helps below keeps
    // the capital in "Valve".
    EXPECT_TRUE(Source().startsWith(QStringLiteral("qthelp://de.pelmora.help.valve.en/")))
        << Source().toStdString();
    QHelpEngine& engine = *Viewer->Engine();
    EXPECT_EQ(engine.registeredDocumentations(), QStringList{QStringLiteral("de.pelmora.help.Valve.en")});
    // The German page's address must yield no data any more, even when asked for directly.
    EXPECT_TRUE(engine.fileData(QUrl(germanPage)).isEmpty()) << germanPage.toStdString();
    // Both helps are built from the same sources and so share the id; a second link would mean
    // that the German help is still registered.
    EXPECT_TRUE(engine.documentsForIdentifier(QStringLiteral("ctx:1200")).size() == 1);
}
