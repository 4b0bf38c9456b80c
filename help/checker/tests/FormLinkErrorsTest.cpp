// The checker's window offscreen, driven with the mouse and keys as a user does, on the fixture project.

#include "help/checker/FLinkErrors.h"
#include "help/checker/tests/CheckerFixture.h"

#include "controls/ui/KelCheckListBox.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Tests prepare files and lists, call Open, and then let Run show the dialog and act on it from
// inside its event loop.
class FormLinkErrors : public TCheckerFixture
{
protected:
    // A project with one message of each kind: an alias without FILES line (error), a file in neither
    // language (warning), one only in English (hint) and a repeated FILES line (check).
    void Spoil()
    {
        Write(QStringLiteral("Help/Source/Ventil/Only.htm"), "<html></html>");
        // Gone.htm serves two classes: it is missing in both languages, which gives one [1], and
        // its second line gives a [13]. With [2] for Only.htm and [5] for the alias, Spoil causes
        // four messages.
        Files << "Ventil\\Only.htm" << "Ventil\\Gone.htm" << "Ventil\\Gone.htm";
        Alias << "Ventil_Lost=Ventil\\Lost.htm";
    }
    // Runs the window's dialog; while it shows, act gets the window.
    bool Run(TFormLinkErrors& form, bool quiet, bool errorsOnly, std::function<void(TFormLinkErrors&)> act)
    {
        // The timer goes with the call, so a window that never shows leaves nothing behind.
        QTimer timer;
        timer.setSingleShot(true);
        Shown = false;
        // RunDlg blocks while the window is open, so the actions have to come from a timer that
        // fires in the dialog's own event loop. Shown is set before act, since act may close the
        // window.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            Shown = form.isVisible();
            if (Shown) act(form);
            // Closes the window if act left it open, also when a failed ASSERT ended act early;
            // otherwise RunDlg would not return and the test would hang.
            if (form.isVisible()) form.reject();
        });
        timer.start(0);
        return form.RunDlg(QStringLiteral("Ventil"), FProject.get(), FIds.get(), quiet, errorsOnly);
    }
    static QStringList Tree(const TFormLinkErrors& form)
    {
        QStringList out;
        for (int i = 0; i < form.dxTreeListMessages->topLevelItemCount(); ++i) out << form.dxTreeListMessages->topLevelItem(i)->text(0);
        return out;
    }
    // Makes a row current by a real click, so the window reacts as it does to a user. The
    // rectangle is in viewport coordinates, which is why the viewport gets the click; the row has
    // to be scrolled into view.
    static void Select(TFormLinkErrors& form, int row)
    {
        QTreeWidget* tree = form.dxTreeListMessages;
        const QRect r = tree->visualItemRect(tree->topLevelItem(row));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString LogFile() const { return GetHelpBackupDir() + QStringLiteral("_HelpErrorLog_Ventil.html"); }
    bool Shown = false;
};

} // namespace

// Runs twice with the arguments quiet and errors only: first on the untouched project, then on one
// whose only reported message is of a kind below error. Both runs return true without showing the
// window.
TEST_F(FormLinkErrors, ACleanProjectAndOneWithoutErrorsPassQuietlyWithoutALog)
{
    Open();
    {
        TFormLinkErrors form;
        EXPECT_TRUE(Run(form, true, true, [](TFormLinkErrors&) {}));
        EXPECT_FALSE(Shown);
    }
    Write(QStringLiteral("Help/Source/Ventil/Only.htm"), "<html></html>");
    // The fixture lists P1.htm already, so this second line is the repeated entry that gets
    // counted below. The page in one language only would be a hint, which this errors-only run
    // doesn't count.
    Files << "Ventil\\Only.htm" << "Ventil\\P1.htm";
    // The changed list reaches the project only through a new Open.
    Open();
    TFormLinkErrors form;
    EXPECT_TRUE(Run(form, true, true, [](TFormLinkErrors&) {}));
    EXPECT_FALSE(Shown) << "a check message is no error";
    EXPECT_EQ(form.GetErrorCount(), 1);
    // The log belongs to runs that show the window; the next test finds it after such a run.
    EXPECT_FALSE(QFileInfo::exists(LogFile()));
}

TEST_F(FormLinkErrors, TheWindowListsTheMessagesByKindShowsTheFixesAndOkWithAnErrorLeftIsFalse)
{
    Spoil();
    Open();
    TFormLinkErrors form;
    const bool result = Run(form, false, false, [&](TFormLinkErrors& w) {
        EXPECT_EQ(w.size(), QSize(989, 577));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Fehler in den Zuordnungen der Dateien"));
        // The order is by kind, not by class number: error, warning, hint, check, which gives 5,
        // 1, 2, 13.
        EXPECT_EQ(Tree(w), (QStringList{"[5]  Alias \"Ventil_Lost\" ohne FILES-Eintrag", "[1]  Fehlende Datei \"Ventil\\Gone.htm\"",
                                        "[2]  Fehlende Datei \"Ventil\\Only.htm\"",
                                        "[13]  Mehrfacher Eintrag \"Ventil\\Gone.htm\" in der \"FILES\"-Section in der \"hhp\" "}));
        // The class list has its own order and length: three entries for four messages, with [13]
        // on top although its message is last in the tree.
        ASSERT_EQ(w.CheckListBoxErrorClass->count(), 3);
        EXPECT_EQ(w.CheckListBoxErrorClass->item(0)->text(), QStringLiteral("[13]  Doppelter Eintrag in der \"FILES\"-Section (1)"));
        // The first message is current: an error with two fixes.
        EXPECT_EQ(w.dxTreeListMessages->currentItem(), w.dxTreeListMessages->topLevelItem(0));
        EXPECT_TRUE(w.PanelFix->isVisible());
        EXPECT_TRUE(w.WebBrowserDetails->toPlainText().contains(QStringLiteral("Alias \"Ventil_Lost\" ohne FILES-Eintrag")));
        SaveScreenshot(w, QStringLiteral("help_checker_messages"));
        Select(w, 2);
        EXPECT_EQ(w.GetCurEntry()->FErrNo, 2);
        QStringList captions;
        // FixButtons can hold buttons the current message doesn't use, so only the visible ones
        // count as offered fixes.
        for (QPushButton* b : w.FixButtons)
            if (b->isVisible()) captions << b->text();
        EXPECT_EQ(captions, (QStringList{"&1 Eintrag loeschen", "&2 Datei loeschen", "&3 Datei kopieren"}));
        EXPECT_EQ(w.PanelFix->height(), 5 + 23 + 5);
        EXPECT_TRUE(w.WebBrowserDetails->toPlainText().contains(QStringLiteral("Betroffene Datei(en):")));
        SaveScreenshot(w, QStringLiteral("help_checker_fix_buttons"));
        // Unticking the hints' class leaves the error in the tree.
        const QRect r = w.CheckListBoxErrorClass->visualItemRect(w.CheckListBoxErrorClass->item(2));
        w.CheckListBoxErrorClass->SetChecked(2, false);
        (void)r;
        EXPECT_EQ(Tree(w).size(), 3);
        EXPECT_TRUE(Tree(w).contains(QStringLiteral("[5]  Alias \"Ventil_Lost\" ohne FILES-Eintrag")));
        // Ticking the class again brings its message back, from three rows to four, so the filter
        // hides messages without dropping them.
        w.CheckListBoxErrorClass->SetChecked(2, true);
        EXPECT_EQ(Tree(w).size(), 4);
        // The alias error is still open here, so OK closes the window but RunDlg returns false.
        QTest::mouseClick(w.ButtonOK, Qt::LeftButton);
    });
    EXPECT_TRUE(Shown);
    EXPECT_FALSE(result);
    // The shown run is logged.
    EXPECT_TRUE(QFileInfo::exists(LogFile()));
}

// Two hints of class [2] stand one after the other. Fixing the first moves on to the second with
// the old results kept; once automatic refresh is on, fixing the second starts a new check.
TEST_F(FormLinkErrors, AFixOfAMessageWhoseNextIsOfTheSameClassMovesOnWithoutARecheck)
{
    Write(QStringLiteral("Help/Source/Ventil/A.htm"), "<html>A</html>");
    Write(QStringLiteral("Help/Source/Ventil/B.htm"), "<html>B</html>");
    Files << "Ventil\\A.htm" << "Ventil\\B.htm";
    // A hint each run reports again.
    Age(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), 60);
    Open();
    TFormLinkErrors form;
    Run(form, false, false, [&](TFormLinkErrors& w) {
        ASSERT_EQ(w.GetCurEntry()->FErrNo, 2);
        const QString classText = w.CheckListBoxErrorClass->item(0)->text();
        EXPECT_EQ(classText, QStringLiteral("[2]  Datei in einer Sprache nicht vorhanden (2)"));
        QTest::mouseClick(w.FixButtons[0], Qt::LeftButton);
        // The text still says (2) although one of the two is fixed, because the number changes
        // only with a new check.
        EXPECT_EQ(w.CheckListBoxErrorClass->item(0)->text(), classText) << "no re-check ran";
        EXPECT_EQ(w.GetCurEntry()->FCaption, QStringLiteral("Fehlende Datei \"Ventil\\B.htm\""));
        EXPECT_EQ(FProject->Files().IndexOf(QStringLiteral("Ventil\\A.htm")), -1);
        // The fixed one moved behind the open hints and shows its fixed picture and note.
        const int last = w.dxTreeListMessages->topLevelItemCount() - 1;
        // Open messages stay in front, so the row of A.htm is now the last and B.htm has moved up
        // to row 0.
        EXPECT_EQ(w.dxTreeListMessages->topLevelItem(last)->text(0), QStringLiteral("[2]  Fehlende Datei \"Ventil\\A.htm\""));
        Select(w, last);
        EXPECT_FALSE(w.PanelFix->isVisible());
        EXPECT_TRUE(w.WebBrowserDetails->toPlainText().contains(QStringLiteral("-> Behoben (")));
        SaveScreenshot(w, QStringLiteral("help_checker_fixed"));
        // With the automatic refresh a fix checks again: the outdated translation is reported a second time.
        const auto outdated = [&w] {
            // Searches by the class number at the start of the text, because the position in the
            // list isn't fixed. Without such an entry the result is an empty string, which fails
            // the comparison.
            for (int i = 0; i < w.CheckListBoxErrorClass->count(); ++i)
                if (w.CheckListBoxErrorClass->item(i)->text().startsWith(QStringLiteral("[16]"))) return w.CheckListBoxErrorClass->item(i)->text();
            return QString();
        };
        EXPECT_EQ(outdated(), QStringLiteral("[16]  Uebersetzung veraltet (1)"));
        QTest::mouseClick(w.CheckBoxAutoRefresh, Qt::LeftButton);
        ASSERT_TRUE(w.CheckBoxAutoRefresh->isChecked());
        // The fixed message is still selected and offers no fixes, so an open one has to be made
        // current before the next click.
        Select(w, 0);
        ASSERT_EQ(w.GetCurEntry()->FCaption, QStringLiteral("Fehlende Datei \"Ventil\\B.htm\""));
        QTest::mouseClick(w.FixButtons[0], Qt::LeftButton);
        EXPECT_EQ(outdated(), QStringLiteral("[16]  Uebersetzung veraltet (2)"));
        EXPECT_EQ(w.dxTreeListMessages->currentItem(), w.dxTreeListMessages->topLevelItem(0));
    });
}

// Uses the same quiet, errors-only arguments as the first test, but the alias without a FILES
// entry is an error, so the window shows. It is then operated by keyboard alone.
TEST_F(FormLinkErrors, FixingTheLastErrorAndOkPasses)
{
    Alias << "Ventil_Lost=Ventil\\Lost.htm";
    Open();
    TFormLinkErrors form;
    const bool result = Run(form, true, true, [&](TFormLinkErrors& w) {
        ASSERT_EQ(w.GetCurEntry()->FErrNo, 5);
        // The second fix adds the missing file to the project, as the saved file shows at the end.
        // Space presses the button, and Return further down stands for OK.
        QTest::keyClick(w.FixButtons[1], Qt::Key_Space);
        EXPECT_TRUE(w.GetImportantFixed());
        QTest::keyClick(&w, Qt::Key_Return);
    });
    EXPECT_TRUE(Shown);
    EXPECT_TRUE(result);
    // The project was saved with the added file.
    EXPECT_TRUE(Read(QStringLiteral("Hilfe/Source/Ventil.hhp")).contains("Ventil\\Lost.htm\r\n"));
}

TEST_F(FormLinkErrors, WithoutMessagesThePageSaysSoAndWithoutAnEditorTheMenuSaysSo)
{
    // Points the desktop's search paths into the test's folder, so the editor set up on the
    // machine plays no part. Nothing is in these folders yet, and the first attempt therefore
    // finds no editor.
    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", Path(QStringLiteral("none")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", Path(QStringLiteral("none")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
    Open();
    TFormLinkErrors form;
    // No dialog runs in this test, so the set-up and the check that RunDlg would otherwise start
    // are called directly.
    form.Checker().SetUp(QStringLiteral("Ventil"), FProject.get(), FIds.get());
    form.CheckModuleErrors(1);
    EXPECT_TRUE(form.WebBrowserDetails->toPlainText().contains(QStringLiteral("Keine Meldungen vorhanden!")));
    EXPECT_TRUE(form.DocLoaded());
    // Chooses the project file as the target of the menu's actions. The choice holds for both
    // triggers below.
    form.OpenFileOpMenu(ffoHhp, false);
    form.MIOpenNP->trigger();
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg,
              QStringLiteral("Es ist kein Texteditor eingerichtet, mit dem die Datei geoeffnet werden kann."));
    // A desktop editor for plain text gets the file as its one argument.
    Write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/plain=testedit.desktop\n");
    // The script writes its argument count and first argument to a file beside itself. "1|" and
    // the path prove that %F was dropped and the file arrived as a single argument.
    Write(QStringLiteral("editor.sh"), "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.out\"\n");
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(Path(QStringLiteral("editor.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Write(QStringLiteral("data/applications/testedit.desktop"),
          "[Desktop Entry]\nType=Application\nName=Edit\nExec=" + Path(QStringLiteral("editor.sh")).toLocal8Bit() + " %F\n");
    form.MIOpenTP->trigger();
    // The editor runs detached, so there is no process to wait for; its output file is polled for
    // at least two seconds, 100 times 20 ms.
    for (int i = 0; i < 100 && !Exists(QStringLiteral("editor.sh.out")); ++i) QTest::qWait(20);
    // The shell creates the output file before printf fills it, so its existence alone doesn't
    // mean the text is there.
    QTest::qWait(50);
    EXPECT_EQ(Read(QStringLiteral("editor.sh.out")), "1|" + ProjectFile().toLocal8Bit());
    // Still the one message from the first attempt: starting the editor reported nothing.
    EXPECT_EQ(MessageCount(), 1);
    // The environment belongs to the whole process, so the paths would otherwise carry over into
    // later tests.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_DATA_HOME"}) qunsetenv(v);
}
