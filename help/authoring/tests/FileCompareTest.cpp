// The translation comparison window offscreen on German and English fixture pages.

#include "help/authoring/FFileCompare.h"

#include "controls/ui/KelFormatTextLists.h"
#include "help/project/UHelpOptions.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "testsupport/Screenshot.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

namespace {

// Each test starts with A, B and C added in state 3 and D in state 4, so ListBoxFiles3 holds three
// rows and ListBoxFiles4 one. The tests change states only through the window, by clicks, keys and
// AddFile.
class FileCompare : public THelpSourceFixture
{
protected:
    FileCompare()
    {
        // A German page and its English counterpart share name and subfolder and differ in their
        // text, so a test can tell from a browser's plain text which language and which letter it
        // shows.
        for (const char* name : {"A", "B", "C", "D"}) {
            Write(QStringLiteral("Hilfe/Source/Ventil/%1.htm").arg(QLatin1String(name)),
                  QByteArray("<html><body><p>Deutsche Seite ") + name + "</p></body></html>");
            Write(QStringLiteral("Help/Source/Ventil/%1.htm").arg(QLatin1String(name)),
                  QByteArray("<html><body><p>English page ") + name + "</p></body></html>");
        }
        for (const char* name : {"A", "B", "C"}) FForm.AddFile(File(name), 3);
        FForm.AddFile(File("D"), 4);
        FForm.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    }
    // The body runs while FForm still exists, because members are destroyed after it.
    ~FileCompare() override { DoneHelpOptions(); }
    QString File(const char* name) const { return Path(QStringLiteral("Hilfe/Source/Ventil/%1.htm").arg(QLatin1String(name))); }
    // Clicks the middle of the row in the list of the current page, so another page has to be
    // selected first. The row must exist there. The viewport receives the click because
    // visualItemRect is in its coordinates.
    void ClickRow(int row)
    {
        QListWidget* list = FForm.ActListBox();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void Key(const QKeySequence& key) { QTest::keySequence(&FForm, key); }
    int Row() const { return FForm.ActListBox()->currentRow(); }

    TFormFileCompare FForm;
};

TEST_F(FileCompare, AFileIsListedOnlyOnThePageOfItsFirstAddition)
{
    // All three calls name files that are already listed, with another state or the same one. None
    // adds a row or moves a file: the counts stay at 3 and 1.
    FForm.AddFile(File("A"), 4);
    FForm.AddFile(File("A"), 3);
    FForm.AddFile(File("B"), 5);
    EXPECT_EQ(FForm.ListBoxFiles3->count(), 3);
    EXPECT_EQ(FForm.ListBoxFiles4->count(), 1);
    EXPECT_EQ(FForm.ListBoxFiles3->item(0)->text(), QStringLiteral("Ventil\\A.htm"));
    EXPECT_EQ(FForm.StateOfFile(File("D")), 4);
    // A file that was never added gives -1, even though its path lies in the same folder.
    EXPECT_EQ(FForm.StateOfFile(Path(QStringLiteral("Hilfe/Source/Ventil/X.htm"))), -1);
    EXPECT_EQ(TFormFileCompare::FileNameEN(File("A")), Path(QStringLiteral("Help/Source/Ventil/A.htm")));
}

TEST_F(FileCompare, KeysSetStatesAndWalkOverFilesMarkedOtherwise)
{
    // Nothing selected: 5 changes nothing.
    Key(QKeySequence(Qt::Key_5));
    EXPECT_EQ(FForm.StateOfFile(File("A")), 3);

    ClickRow(0);
    EXPECT_TRUE(FForm.WebBrowserPreviewDiffD->toPlainText().contains(QStringLiteral("Deutsche Seite A")));
    EXPECT_TRUE(FForm.WebBrowserPreviewDiffE->toPlainText().contains(QStringLiteral("English page A")));
    // A gets state 5 but keeps its row on the page of state 3. Only its background changes, and
    // the selection moves on to row 1, which is B.
    Key(QKeySequence(Qt::Key_5));
    EXPECT_EQ(FForm.StateOfFile(File("A")), 5);
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(FForm.ListBoxFiles3->item(0)->background().color(), QColor(192, 192, 255));
    Key(QKeySequence(Qt::Key_4));
    EXPECT_EQ(FForm.StateOfFile(File("B")), 4);
    EXPECT_EQ(Row(), 2);
    // The last file marked: the selection stays on it.
    Key(QKeySequence(Qt::Key_5));
    EXPECT_EQ(Row(), 2);
    EXPECT_TRUE(FForm.WebBrowserPreviewDiffD->toPlainText().contains(QStringLiteral("Deutsche Seite C")));
    // Holds the sum of both widths, which the next line halves. The 2 pixels leave room for
    // rounding and a divider.
    const int half = FForm.WebBrowserPreviewDiffD->width() + FForm.WebBrowserPreviewDiffE->width();
    EXPECT_NEAR(FForm.WebBrowserPreviewDiffD->width(), half / 2, 2);
    SaveScreenshot(FForm, QStringLiteral("help_file_compare"));
    // Back and forth only over files still in state 3: none is left but the ones marked.
    Key(QKeySequence(Qt::CTRL | Qt::Key_Up));
    // The rows now have states 5, 4 and 5, so the walk finds no row in state 3 and the selection
    // stays.
    EXPECT_EQ(Row(), 2);
    // C goes back to state 3, giving 5, 4, 3. From row 0 the walk down therefore skips B and stops
    // at row 2. From there the walk up finds nothing and stays.
    Key(QKeySequence(Qt::Key_3));
    ClickRow(0);
    Key(QKeySequence(Qt::CTRL | Qt::Key_Down));
    EXPECT_EQ(Row(), 2);
    Key(QKeySequence(Qt::CTRL | Qt::Key_Up));
    EXPECT_EQ(Row(), 2);

    // Tab index 1 is the page of state 4. D is its only row and has the colour of its own state.
    FForm.PageControlFiles->setCurrentIndex(1);
    EXPECT_EQ(FForm.ActStatus(), 4);
    ClickRow(0);
    EXPECT_TRUE(FForm.WebBrowserPreviewDiffE->toPlainText().contains(QStringLiteral("English page D")));
    EXPECT_EQ(FForm.ListBoxFiles4->item(0)->background().color(), QColor(192, 255, 255));
}

TEST_F(FileCompare, F5AsksForARefreshAndDOpensTheGermanPage)
{
    int refreshes = 0;
    FForm.OnRequestRefresh = [&](TFormFileCompare* sender) {
        EXPECT_EQ(sender, &FForm);
        ++refreshes;
    };
    Key(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(refreshes, 1);

    // The script writes its first argument beside itself as editor.sh.out. printf adds no newline,
    // so the file must equal the path of the page exactly.
    Write(QStringLiteral("editor.sh"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out\"\n");
    QFile::setPermissions(Path(QStringLiteral("editor.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    HelpOptions().SetHTMLEditor(Path(QStringLiteral("editor.sh")));
    ClickRow(1);
    Key(QKeySequence(Qt::Key_D));
    QElapsedTimer wait;
    // The editor is a process of its own, so its output is awaited for up to 5 seconds.
    wait.start();
    while (!Exists(QStringLiteral("editor.sh.out")) && wait.elapsed() < 5000) QThread::msleep(20);
    // The shell creates the output file before printf fills it, so the file can exist and still be
    // empty for a moment.
    QThread::msleep(50);
    EXPECT_EQ(Read(QStringLiteral("editor.sh.out")), File("B").toUtf8());
    // Empties the rows on the page and the file list of the state alike.
    FForm.ClearAllLists();
    EXPECT_EQ(FForm.ListBoxFiles3->count(), 0);
    EXPECT_EQ(FForm.CompFileList(3).Count(), 0);
}

TEST(CompHlpFileList, EntriesAreFoundByTheirExactName)
{
    // The list itself accepts the same name twice, unlike AddFile of the window. IndexOf gives the
    // first match and respects case. Once entry 0 is deleted, B moves to 0 and the second A, with
    // state 4, to 1.
    TCompHlpFileList list;
    list.Add(QStringLiteral("/h/A.htm"), 3);
    list.Add().SetFileName(QStringLiteral("/h/B.htm"));
    list.Add(std::make_unique<TCompHlpFile>(QStringLiteral("/h/A.htm"), 4));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/h/A.htm")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/h/a.htm")), -1);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/h/A.htm")), 1);
    EXPECT_EQ(list.Items(1).State(), 4);
}

} // namespace
