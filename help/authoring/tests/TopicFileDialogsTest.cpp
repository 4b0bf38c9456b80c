// The topic-file dialogs offscreen on a fixture source folder, the scripted UI service answering.

#include "help/authoring/FConfirmFileListChange.h"
#include "help/authoring/FFileName.h"
#include "help/authoring/FNewHelpFile.h"
#include "help/authoring/FSelectHelpFile.h"
#include "help/authoring/FSelectHelpSubDir.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/settings/uRegisterOptions.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The page that New starts from. The two HTML comments are the places for title and banner.
const QByteArray cTemplate =
    "<html><head><title><!-- QUILL.HelpSystem(Title) --></title></head>"
    "<body><p class=\"banner\"><!-- QUILL.HelpSystem(Banner) --></p></body></html>";

// Each page has the same title "t" and differs only in its banner, so the titles the chooser lists
// must come from the banner. The text is put in as it is: callers pass it already escaped for HTML
// and in single-byte encoding.
QByteArray Page(const QByteArray& banner)
{
    return "<html><head><title>t</title></head><body><p class=\"banner\">" + banner + "</p><p>Text</p></body></html>";
}

// Runs the step once a modal dialog of the type is up; a dialog still open after five seconds is closed,
// so a failing step fails the test instead of hanging it.
template <class T> void WhenModal(std::function<void(T&)> step)
{
    // Has to be called before the dialog is opened, as opening it blocks the test. The dialog's
    // own event loop then runs this timer. The timer has no parent and deletes itself on both ways
    // out.
    auto* poll = new QTimer;
    // Shared because the lambda goes on using the clock after this function has returned.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, started, step] {
        T* dialog = nullptr;
        // Dialogs of the type may exist without being shown, so only a visible one counts.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) dialog = d;
        if (dialog) {
            // Stopped before the step runs: the step handles events itself, and another tick would
            // start it a second time.
            poll->stop();
            poll->deleteLater();
            step(*dialog);
            // The dialog is the context of this timer, so the call is dropped if the dialog is
            // destroyed earlier.
            if (dialog->isVisible()) QTimer::singleShot(5000, dialog, [dialog] { dialog->reject(); });
        } else if (started->elapsed() > 5000) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal dialog came up";
            // Some other modal window may be blocking the test; closing it lets the blocked call
            // return.
            if (QWidget* open = QApplication::activeModalWidget()) open->close();
        }
    });
    poll->start(10);
}

// Types the text key by key; characters beyond ASCII come as key events with their text.
void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
        } else {
            // The edit field inserts the text carried by the event, so the unknown key code does
            // not matter.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Each test gets a fresh source folder with pages in several subfolders, a text file and a
// picture; "Ventil" serves as the project. The tests open a dialog on it, work it by keys and
// clicks, and then check both the dialog and the files on disk. Message boxes are answered by
// FScript, so an answer has to be scripted before the key that brings the box up.
class TopicFileDialogs : public THelpSourceFixture
{
protected:
    TopicFileDialogs()
    {
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/TopicTemplate.htm"), cTemplate);
        // \xfc is a single byte for the umlaut; the "h" after it is no hex digit, so the literal
        // needs no split.
        Write(QStringLiteral("Hilfe/Source/Intro.htm"), Page("Einf\xfchrung"));
        Write(QStringLiteral("Hilfe/Source/Common/Flow.htm"), Page("Durchfluss &amp; Druck"));
        Write(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), Page("Eintrittsdruck"));
        Write(QStringLiteral("Hilfe/Source/Ventil/Kv.html"), Page("Kv-Wert"));
        // Neither this file nor the picture below is a page, so both are listed only when all
        // files are shown.
        Write(QStringLiteral("Hilfe/Source/Ventil/notes.txt"), "notes");
        Write(QStringLiteral("Hilfe/Source/Andere/Start.htm"), Page("Start"));
        Write(QStringLiteral("Hilfe/Source/Bilder/pipe.gif"), "GIF89a");
        Write(QStringLiteral("Hilfe/Source/Zubehoer/Z.htm"), Page("Zubeh\xf6r"));
    }

    static QStringList Folders(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
        return out;
    }
    static QStringList Column(const QTreeWidget& list, int column)
    {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(column);
        return out;
    }
    static void ClickFolder(TFormSelectHelpFile& form, const QString& name)
    {
        for (int i = 0; i < form.ListBoxDir->count(); ++i)
            if (form.ListBoxDir->item(i)->text() == name) {
                const QRect r = form.ListBoxDir->visualItemRect(form.ListBoxDir->item(i));
                // The item's rectangle is in viewport coordinates, so the click goes to the
                // viewport. A name that is not listed gives no click, and the test's next check
                // then fails.
                QTest::mouseClick(form.ListBoxDir->viewport(), Qt::LeftButton, {}, r.center());
            }
    }
    static void ClickFile(TFormSelectHelpFile& form, const QString& name)
    {
        for (int i = 0; i < form.ListViewFiles->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = form.ListViewFiles->topLevelItem(i);
            // The file name stands in column 1 beside the titles and in column 0 without them. The
            // name passed in is the file name in both views.
            if (item->text(form.HTMLTitles() ? 1 : 0) == name)
                QTest::mouseClick(form.ListViewFiles->viewport(), Qt::LeftButton, {},
                                  form.ListViewFiles->visualItemRect(item).center());
        }
    }
    // The chooser as the window opens it, shown.
    std::unique_ptr<TFormSelectHelpFile> Chooser(const QString& file)
    {
        // Project, item and file are set before the form is shown, in the same order for each
        // test.
        auto form = std::make_unique<TFormSelectHelpFile>();
        form->SetProjectName(QStringLiteral("Ventil"));
        form->SetItemName(QStringLiteral("Eintrittsdruck"));
        form->SetFileName(file);
        form->show();
        // ClickFolder and ClickFile aim by position, so the form must be on screen. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
};

TEST_F(TopicFileDialogs, FoldersListCommonThenTheProjectThenTheRestByName)
{
    auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    // "Ventil" comes before "Andere" only because it is the project's folder.
    EXPECT_EQ(Folders(*form->ListBoxDir), (QStringList{"Common", "Ventil", "Andere", "Bilder", "Zubehoer"}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Datei auswaehlen [Eintrittsdruck]"));
    EXPECT_EQ(form->ActDir(), Path(QStringLiteral("Hilfe/Source/Ventil/")));
    // Titles first, sorted by them; the text file only with "Alle Dateien".
    EXPECT_EQ(Column(*form->ListViewFiles, 0), (QStringList{"Eintrittsdruck", "Kv-Wert"}));
    EXPECT_EQ(Column(*form->ListViewFiles, 1), (QStringList{"P1.htm", "Kv.html"}));
    EXPECT_EQ(form->FileName(), Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    EXPECT_TRUE(form->ButtonOK->isEnabled());

    // The preview is filled with a delay: it is still empty right after opening, so the text is
    // waited for.
    EXPECT_TRUE(form->Preview->toPlainText().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Preview->toPlainText().contains(QStringLiteral("Eintrittsdruck")); }, 3000));

    ClickFolder(*form, QStringLiteral("Common"));
    // The page holds "&amp;"; the list shows the decoded character.
    EXPECT_EQ(Column(*form->ListViewFiles, 0), (QStringList{"Durchfluss & Druck"}));
    // Changing the folder drops the selection, and without a file OK is disabled.
    EXPECT_EQ(form->FileName(), QString());
    EXPECT_FALSE(form->ButtonOK->isEnabled());
    ClickFile(*form, QStringLiteral("Flow.htm"));
    EXPECT_EQ(form->FileName(), Path(QStringLiteral("Hilfe/Source/Common/Flow.htm")));
    ClickFolder(*form, QStringLiteral("Ventil"));
    ClickFile(*form, QStringLiteral("P1.htm"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Preview->toPlainText().contains(QStringLiteral("Eintrittsdruck")); }, 3000));
    SaveScreenshot(*form, QStringLiteral("help_select_file_titles"));

    ClickFolder(*form, QStringLiteral("Bilder"));
    // The folder holds only a picture, so nothing is listed until all files are switched on.
    EXPECT_EQ(form->ListViewFiles->topLevelItemCount(), 0);
    QTest::mouseClick(form->ButtonAllFiles, Qt::LeftButton);
    QTest::mouseClick(form->ButtonTitles, Qt::LeftButton);
    EXPECT_EQ(form->ListViewFiles->columnCount(), 1);
    EXPECT_EQ(Column(*form->ListViewFiles, 0), (QStringList{"pipe.gif"}));
    ClickFolder(*form, QStringLiteral("Ventil"));
    // Both view settings survive the change of folder. The names are sorted without regard to
    // case; by character code "P1.htm" would come before "notes.txt".
    EXPECT_EQ(Column(*form->ListViewFiles, 0), (QStringList{"Kv.html", "notes.txt", "P1.htm"}));
    SaveScreenshot(*form, QStringLiteral("help_select_file_all_files"));
}

TEST_F(TopicFileDialogs, AFileDirectlyInTheSourceFolderIsLookedForInTheFirstFolder)
{
    auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Intro.htm")));
    // The source folder itself is not in the list, so the choice falls back to the first entry.
    // That folder has no Intro.htm, and so no file is selected.
    EXPECT_EQ(form->ListBoxDir->currentItem()->text(), QStringLiteral("Common"));
    EXPECT_EQ(form->FileName(), QString());
}

TEST_F(TopicFileDialogs, TheViewSettingsAreKeptForTheNextOpening)
{
    {
        // The inner scope destroys this chooser before the stored settings are read.
        auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
        EXPECT_FALSE(form->AllFiles());
        EXPECT_TRUE(form->HTMLTitles());
        QTest::mouseClick(form->ButtonAllFiles, Qt::LeftButton);
        QTest::mouseClick(form->ButtonTitles, Qt::LeftButton);
    }
    // The defaults passed here and below are the opposite of what is expected, so a value that was
    // not stored fails the test.
    EXPECT_TRUE(RegReadBool(QStringLiteral("Windows\\TFormSelectHelpFile"), QStringLiteral("AllFiles"), false));
    EXPECT_FALSE(RegReadBool(QStringLiteral("Windows\\TFormSelectHelpFile"), QStringLiteral("HTMLTitles"), true));
    auto again = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    EXPECT_TRUE(again->AllFiles());
    EXPECT_FALSE(again->HTMLTitles());
}

TEST_F(TopicFileDialogs, TheButtonsCloseWithTheirResults)
{
    // Pointers to members let one loop click a different button in each fresh chooser. Cancel ends
    // with 2 rather than Qt's 0, and choosing no file ends with 7.
    const struct { QPushButton* TFormSelectHelpFile::*button; int result; } cases[] = {
        {&TFormSelectHelpFile::ButtonOK, 1}, {&TFormSelectHelpFile::ButtonCancel, 2}, {&TFormSelectHelpFile::ButtonNoFile, 7}};
    for (const auto& c : cases) {
        auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
        QTest::mouseClick((*form).*c.button, Qt::LeftButton);
        EXPECT_EQ(form->result(), c.result);
    }
}

TEST_F(TopicFileDialogs, NewMakesThePageFromTheTemplateAndSelectsIt)
{
    auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    FScript.ScriptResult(mrOk); // the box about the missing title
    bool refused = false;
    // Set up before Ctrl+N, because that call returns only when the dialog has closed. For the
    // same reason the step may use the test's local variables.
    WhenModal<TFormNewHelpFile>([&](TFormNewHelpFile& dialog) {
        EXPECT_EQ(dialog.Dir(), Path(QStringLiteral("Hilfe/Source/Ventil/")));
        // Return with an empty title brings up the box and must leave the dialog open; the result
        // is noted here and checked after the dialog is gone.
        QTest::keyClick(dialog.EditTitle, Qt::Key_Return);
        refused = dialog.isVisible();
        TypeText(dialog.EditTitle, QString::fromUtf8("Druck & Größe"));
        SaveScreenshot(dialog, QStringLiteral("help_new_help_file"));
        QTest::keyClick(dialog.EditTitle, Qt::Key_Return);
    });
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(refused);
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg, QStringLiteral("Sie muessen eine Ueberschrift angeben!"));
    const QString created = form->FileName();
    ASSERT_FALSE(created.isEmpty());
    EXPECT_TRUE(created.startsWith(Path(QStringLiteral("Hilfe/Source/Ventil/"))));
    // The form gives a full path, while Read takes one relative to the fixture's folder.
    const QByteArray page = Read(QDir(FFolder.path()).relativeFilePath(created));
    // The "&" has to be escaped in the page. The text searched for stops before the umlaut, so the
    // check does not depend on how that is encoded.
    EXPECT_TRUE(page.contains("Druck &amp; Gr")) << page.toStdString();
    // The list was read again after the page was made and shows the title unescaped.
    EXPECT_TRUE(Column(*form->ListViewFiles, 0).contains(QString::fromUtf8("Druck & Größe")));
}

TEST_F(TopicFileDialogs, PastingIsOfferedOnlyInAnotherFolderAndAsksBeforeOverwriting)
{
    // Written before the chooser opens, so the paste meets a file of the same name with other
    // content.
    Write(QStringLiteral("Hilfe/Source/Andere/P1.htm"), Page("Alt"));
    auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_C));
    // The copied file lies in the folder being shown, so there is nowhere to paste it yet.
    EXPECT_FALSE(form->ActionPaste->isEnabled());
    ClickFolder(*form, QStringLiteral("Andere"));
    EXPECT_TRUE(form->ActionPaste->isEnabled());

    FScript.ScriptResult(mrNo);
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_V));
    // Answering No leaves the old content in place.
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Andere/P1.htm")), Page("Alt"));
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg, QStringLiteral("Die Datei existiert bereits. Moechten Sie sie ueberschreiben?"));
    FScript.ScriptResult(mrYes);
    // The refused paste did not use up the copied file, so the same key works again without
    // another Ctrl+C.
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Andere/P1.htm")), Page("Eintrittsdruck"));
    // A copied file stays where it was, unlike a cut one.
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
}

TEST_F(TopicFileDialogs, ACutFileGoesOnlyOnceItsCopyIsThere)
{
    auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/Kv.html")));
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_X));
    ClickFolder(*form, QStringLiteral("Zubehoer"));
    {
        // Writing into the target fails until unblock() is called, which has to happen before the
        // second paste.
        const auto unblock = BlockFolder(QStringLiteral("Hilfe/Source/Zubehoer"));
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_V));
        unblock();
    }
    // The copy failed, so the original must still be there; removing it first would have lost the
    // page.
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/Ventil/Kv.html")));
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);

    // The failed attempt keeps the file marked as cut: the second paste moves it without another
    // Ctrl+X.
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil/Kv.html")));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Zubehoer/Kv.html")), Page("Kv-Wert"));
}

TEST_F(TopicFileDialogs, ADropCopiesOrMovesButNeverOntoTheFilesOwnFolder)
{
    auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    // Finds the row by name, so the test does not depend on the folder order. A missing name gives
    // -1.
    const auto row = [&](const char* name) { return static_cast<int>(Folders(*form->ListBoxDir).indexOf(QLatin1String(name))); };
    // The second argument is true to move and false to copy. A move onto the file's own folder is
    // refused without a message and leaves the file as it is.
    EXPECT_FALSE(form->DropOnFolder(row("Ventil"), true));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil/P1.htm")), Page("Eintrittsdruck"));
    EXPECT_EQ(MessageCount(), 0);

    EXPECT_TRUE(form->DropOnFolder(row("Andere"), false));
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Andere/P1.htm")), Page("Eintrittsdruck"));

    // Selected again, so the second drop does not rely on the selection having outlived the first.
    ClickFile(*form, QStringLiteral("P1.htm"));
    EXPECT_TRUE(form->DropOnFolder(row("Zubehoer"), true));
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/Zubehoer/P1.htm")));
    // After the move the shown folder is listed anew, without the file.
    EXPECT_FALSE(Column(*form->ListViewFiles, 1).contains(QStringLiteral("P1.htm")));
}

TEST_F(TopicFileDialogs, DeleteAsksWithTheFullPath)
{
    auto form = Chooser(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    // The first answer is No, so the file must outlive the first Delete.
    FScript.ScriptResult(mrNo);
    QTest::keyClick(form->ListViewFiles, Qt::Key_Delete);
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.contains(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm"))));
    FScript.ScriptResult(mrYes);
    QTest::keyClick(form->ListViewFiles, Qt::Key_Delete);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    // The list loses the row along with the file.
    EXPECT_EQ(Column(*form->ListViewFiles, 1), (QStringList{"Kv.html"}));
}

TEST_F(TopicFileDialogs, TheFileNameGetsTheDefaultExtensionUnlessItEndsInIt)
{
    TFormFileName form;
    // The extension may be given with or without its dot, and an empty one adds nothing. The
    // comparison heeds case: "intro.HTM" does not end in ".htm", so it becomes "intro.HTM.htm".
    const struct { const char* ext; const char* typed; const char* name; } cases[] = {
        {"htm", "intro", "intro.htm"}, {"htm", "intro.htm", "intro.htm"}, {".htm", "intro", "intro.htm"},
        {"", "intro", "intro"}, {"htm", "intro.HTM", "intro.HTM.htm"},
    };
    for (const auto& c : cases) {
        form.SetDefaultExtension(QString::fromLatin1(c.ext));
        form.EditFileName->clear();
        QTest::keyClicks(form.EditFileName, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.FileName(), QString::fromLatin1(c.name)) << c.typed;
    }
    // The last case set "htm"; it is read back with the dot added.
    EXPECT_EQ(form.DefaultExtension(), QStringLiteral(".htm"));
    QTest::mouseClick(form.CheckBoxCommon, Qt::LeftButton);
    EXPECT_TRUE(form.WantCommon());
    form.show();
    SaveScreenshot(form, QStringLiteral("help_file_name"));
}

TEST_F(TopicFileDialogs, TheFolderChoiceConfirmsOnlyAListedFolder)
{
    TFormSelectHelpSubDir form;
    form.SetProjectName(QStringLiteral("Ventil"));
    form.show();
    EXPECT_EQ(Folders(*form.ListBoxDir), (QStringList{"Common", "Ventil", "Andere", "Bilder", "Zubehoer"}));
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    // A folder that is not listed is not taken over, so the choice stays empty and OK disabled.
    form.SetSubDir(QStringLiteral("Fehlt"));
    EXPECT_EQ(form.SubDir(), QString());
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    // Row 2 is "Andere", the first folder after Common and the project's own.
    QTest::mouseClick(form.ListBoxDir->viewport(), Qt::LeftButton, {},
                      form.ListBoxDir->visualItemRect(form.ListBoxDir->item(2)).center());
    EXPECT_EQ(form.SubDir(), QStringLiteral("Andere"));
    EXPECT_TRUE(form.ButtonOK->isEnabled());
    // The folder is found without regard to case, and SubDir gives the spelling of the list.
    form.SetSubDir(QStringLiteral("ventil"));
    EXPECT_EQ(form.SubDir(), QStringLiteral("Ventil"));
    SaveScreenshot(form, QStringLiteral("help_select_sub_dir"));
    QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), 1);
}

TEST_F(TopicFileDialogs, TheFileListChangeAppliesOrKeeps)
{
    for (int pick = 0; pick < 2; ++pick) {
        TFormConfirmFileListChange form;
        form.ListBoxDelFiles->addItems({"Ventil\\Alt.htm"});
        form.ListBoxAddFiles->addItems({"Common\\Flow.htm", "Ventil\\P1.htm"});
        form.show();
        if (pick == 0) SaveScreenshot(form, QStringLiteral("help_confirm_file_list_change"));
        const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
        // The buttons are taken in the order of their creation; the count is asserted first
        // because the index below relies on it.
        ASSERT_EQ(buttons.size(), 2);
        QTest::mouseClick(buttons[pick], Qt::LeftButton);
        // The first button ends with 1 and the second with 2, so the expected result is pick + 1.
        EXPECT_EQ(form.result(), pick + 1);
    }
}

} // namespace
