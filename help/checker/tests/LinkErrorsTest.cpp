// The checker's message list, its page and log, and the repairs it offers on a project.

#include "help/checker/tests/CheckerFixture.h"

#include "controls/ui/KelCheckListBox.h"
#include "foundation/decl/MxExceptions.h"
#include "help/runtime/ui/FormSelectOne.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace {

using CheckerMessages = TCheckerFixture;

// Answers the next keep-one dialog: the choice (-1 none) and OK or Cancel; records the choices offered.
void AnswerSelectOne(int choice, bool ok, QStringList* offered = nullptr)
{
    // The answer has to be queued before the repair is called, because the repair blocks in its
    // dialog. The timer fires once that dialog's event loop runs, and the dialog is then the
    // active modal widget. The pointer is captured by value, so the caller's list must still exist
    // at that time.
    QTimer::singleShot(0, [=] {
        auto* form = qobject_cast<TFormSelectOne*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Welcher Eintrag soll bleiben?"));
        if (offered) {
            // Cleared first, so one list can serve several dialogs in a row.
            offered->clear();
            for (int i = 0; i < form->CheckListBoxSelect()->count(); ++i) *offered << form->CheckListBoxSelect()->item(i)->text();
        }
        if (choice >= 0) form->CheckListBoxSelect()->SetChecked(choice, true);
        (ok ? form->ButtonOk() : form->ButtonCancel())->click();
    });
}

// Throws from the progress's event pumping once armed.
class TThrowingUi : public TScriptedUiService
{
public:
    // Off at first, so that opening the project and the progress bracket can pump events
    // undisturbed; the test switches it on just before the check.
    bool Armed = false;
    void ProcessEvents() override
    {
        if (Armed) throw EMxException(QStringLiteral("gestoert"));
    }
};

} // namespace

TEST_F(CheckerMessages, ASecondReportUpdatesTheMessageAndCountsItsClassAgain)
{
    Open();
    FCheck.AddError(20, lekHint, QStringLiteral("A"), QStringLiteral("first"), {}, {}, {}, {});
    // Set by hand to show that a new report of the same message opens it again.
    FCheck.Entry(0)->FFixed = true;
    // Number and caption together make the key, "[20]  A", so this updates the first entry. "B"
    // has another caption and 7 another number, and each becomes a message of its own, three in
    // all.
    FCheck.AddError(20, lekWarning, QStringLiteral("A"), QStringLiteral("second"), {}, {}, {}, {});
    FCheck.AddError(20, lekHint, QStringLiteral("B"), QString(), {}, {}, {}, {});
    FCheck.AddError(7, lekError, QStringLiteral("A"), QString(), {}, {}, {}, {});
    ASSERT_EQ(FCheck.GetErrorCount(), 3);
    EXPECT_EQ(FCheck.Key(0), QStringLiteral("[20]  A"));
    // The update is partial: the description stays as first reported, while the kind is replaced
    // and the fixed mark removed.
    EXPECT_EQ(FCheck.Entry(0)->FDescription, QStringLiteral("first"));
    EXPECT_EQ(FCheck.Entry(0)->FErrorKind, lekWarning);
    EXPECT_FALSE(FCheck.Entry(0)->FFixed);
    ASSERT_EQ(FCheck.ClassItems().size(), 1u) << "errors have no class item";
    // The count is of reports, not messages. "A" was reported twice and "B" once, which gives 3
    // although the class has only two entries.
    EXPECT_EQ(FCheck.ClassItems()[0].Text, QStringLiteral("[20]  Datei mit ungewoehnlicher Dateiendung (3)"));
    // Unchecking the class hides its messages, never an error.
    FCheck.ClassItems()[0].Checked = false;
    EXPECT_FALSE(FCheck.Wanted(*FCheck.Entry(0)));
    // Entry 2 is the error of class 7. Errors have no class item, so there is nothing that could
    // be unchecked to hide them.
    EXPECT_TRUE(FCheck.Wanted(*FCheck.Entry(2)));
    EXPECT_FALSE(FCheck.GetImportantFixed());
    EXPECT_EQ(TLinkErrors::PictureOf(lekError, false), 6);
    EXPECT_EQ(TLinkErrors::PictureOf(lekHint, true), 1);
    EXPECT_EQ(TLinkErrors::PictureOf(lekCheck, false), 0);
}

TEST_F(CheckerMessages, ACheckThatThrowsLeavesTheCheckerIdle)
{
    TThrowingUi ui;
    // Puts the throwing service in place for as long as the scope lives, so it has to stand before
    // Open() and the check.
    TUiServiceScope scope(ui);
    Open();
    TProgressBracket bracket(FCheck.Progress(), QStringLiteral("x"), 13);
    ui.Armed = true;
    EXPECT_THROW(FCheck.CheckModuleErrors(1), EMxException);
    // The flag must be reset on the way out of the exception too; otherwise the checker would look
    // busy for good.
    EXPECT_FALSE(FCheck.Working());
    ui.Armed = false;
    // The same checker runs again on the clean project. An empty list shows that the broken run
    // left neither messages nor a state that blocks the next one.
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(FCheck.GetErrorCount(), 0);
}

TEST_F(CheckerMessages, ThePageShowsTheMessageItsFixAndOnlyTheTypesOfItsFiles)
{
    Open();
    // A null entry is allowed and gives a fixed sentence, which the full page wraps in its body
    // like a real message.
    EXPECT_EQ(FCheck.GetErrorDesciption(nullptr, true, false), QStringLiteral("Keine Meldungen vorhanden!"));
    EXPECT_TRUE(FCheck.ErrorPage(nullptr).contains(QStringLiteral("<body>\nKeine Meldungen vorhanden!\n</body>")));
    // The fix returns true, which is what makes ApplyFix mark the message as fixed and store
    // caption and time. Without that the page would have no "Behoben" line and another picture.
    FCheck.AddError(17, lekWarning, QStringLiteral("W <a&b>"), QStringLiteral("<b>d</b>"), {QStringLiteral("Fix")},
                    {[](const QString&, const QStringList&) { return true; }}, {}, {Path(QStringLiteral("a&b.ccx"))});
    TLinkErrorEntry& w = *FCheck.Entry(0);
    ASSERT_TRUE(FCheck.ApplyFix(w, 0));
    const QString stamp = QStringLiteral("02.03.2026 09:30:15");
    const QString ccxRow = QStringLiteral("<tr><td valign=\"top\"><b>ccx</b></td><td valign=\"top\">Die Datei mit der Endung \"ccx\" "
                                          "enthaelt die Verknuepfungen zwischen den Dialogelementen und den Hilfe-Context-Ids.</td></tr>");
    const QString file = Path(QStringLiteral("a&amp;b.ccx"));
    // The caption and the file name are escaped, but the description goes in as HTML, so its bold
    // tags survive. Whoever builds a description has to escape the names in it. The time appears
    // twice, for the report and the fix, and is the same because the clock stands still here.
    EXPECT_EQ(FCheck.GetErrorDesciption(&w, true, false),
              "<h1>W &lt;a&amp;b&gt;</h1><div class=\"mini_right\">" + stamp + "</div><hr><div class=\"important\">&nbsp;&nbsp;&nbsp;-&gt; Behoben (" +
                  stamp + "): Fix</div><hr><table><tr><td valign=\"top\"><img src=\"" + Path(QStringLiteral("FixedWarning32.gif")) +
                  "\" alt=\"\" border=\"0\"></td><td><b>d</b></td></tr></table><br><br><hr><h2>Betroffene Datei(en):</h2><br><a href=\"" +
                  file + "\">" + file +
                  "</a><br><br><b>Erlaeuterung der Dateitypen:</b><table align=\"center\" border=\"1\" bgcolor=\"#FFFFDD\" width=\"96%\">" +
                  ccxRow + "</table>");
    // A second file of another type adds its row after the first. The explanations follow the
    // files of the message and not a full table of types.
    w.AddFileName(ProjectFile());
    const QString both = FCheck.CommentFileTypes(&w);
    EXPECT_TRUE(both.startsWith(ccxRow));
    EXPECT_TRUE(both.mid(ccxRow.size()).startsWith(QStringLiteral("<tr><td valign=\"top\"><b>hhp</b>")));
    FCheck.AddError(2, lekHint, QStringLiteral("H"), QString(), {}, {}, {}, {QStringLiteral("x.CCX")});
    EXPECT_EQ(FCheck.CommentFileTypes(FCheck.Entry(1)), QString()) << "extensions compare with letter case";
}

TEST_F(CheckerMessages, TwoShownRunsLeaveTwoSectionsInTheModulesLogWithItsStylesheetBeside)
{
    Open();
    FCheck.AddError(6, lekError, QStringLiteral("E"), QStringLiteral("desc"), {}, {}, {}, {});
    ASSERT_TRUE(FCheck.AppendLog());
    // The fix is written in by hand, so mark, action and time all have to be set; ApplyFix would
    // fill them together.
    FCheck.Entry(0)->FFixed = true;
    FCheck.Entry(0)->FFixAction = QStringLiteral("Ueberfluessige loeschen");
    FCheck.Entry(0)->FFixTimeStamp = FCheck.Now();
    ASSERT_TRUE(FCheck.AppendLog());
    const QString folder = GetHelpBackupDir();
    QFile log(folder + QStringLiteral("_HelpErrorLog_Ventil.html"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    const QString heading = QStringLiteral("<div class=\"h0\">Fehlerbearbeitung, Modul Ventil (02.03.2026 09:30:15)</div>");
    const QString table = QStringLiteral("<table cellpadding=\"2\" cellspacing=\"1\" bgcolor=\"#4040A0\">");
    // The pictures are linked one folder up, because the log lies in the backup folder while
    // pictures and stylesheet lie beside that folder.
    const QString row = QStringLiteral("<tr><td valign=\"top\"><img src=\"../Error32.gif\" alt=\"\" border=\"0\"></td><td valign=\"top\"><b>E"
                                       "<div class=\"mini\">Nr. 6 [02.03.2026 09:30:15]</div></b></td><td>desc</td><td valign=\"top\">");
    const QString fixedRow = QStringLiteral("<tr><td valign=\"top\"><img src=\"../FixedError32.gif\" alt=\"\" border=\"0\"></td><td valign=\"top\"><b>E"
                                            "<div class=\"mini\">Nr. 6 [02.03.2026 09:30:15]</div></b></td><td>desc</td><td valign=\"top\">"
                                            "<div class=\"important\">Behoben (02.03.2026 09:30:15): Ueberfluessige loeschen</div>");
    // The second run adds its section in front of the "Append Here" comment, so head and closing
    // tags appear once. The first section keeps its row as it was, and the log shows the error
    // open and then repaired.
    EXPECT_EQ(text, "<html><head><title>Link Error Log</title><link href=\"../ErrorLogs.css\" rel=\"stylesheet\" type=\"text/css\"></head><body>" +
                        heading + table + row + "</td></tr></table>" + heading + table + fixedRow +
                        "</td></tr></table><!-- Append Here --></body></html>");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("../ErrorLogs.css")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("../Error32.gif")));
}

TEST_F(CheckerMessages, DeletingAPageAsksFirstAndAFailedDeleteChangesNothing)
{
    Files << "Ventil\\Extra.htm";
    Write(QStringLiteral("Help/Source/Ventil/Extra.htm"), "<html></html>");
    Open();
    const QStringList data{"Ventil\\Extra.htm", "No", "Yes"};
    // Scripted answers are used up in order, one for each message box. Here "No" ends the repair
    // before anything is touched.
    FScript.ScriptResult(mrNo);
    EXPECT_FALSE(FProject->LEDeleteFile(QString(), data));
    EXPECT_TRUE(Exists(QStringLiteral("Help/Source/Ventil/Extra.htm")));
    // The German page is not there: nothing to delete, and the entry stays.
    FScript.ScriptResult(mrYes);
    // This call needs two answers, one for the question and one for the box saying that the delete
    // failed. The entry in FILES stays, since it is removed only after the page is gone.
    FScript.ScriptResult(mrOk);
    EXPECT_FALSE(FProject->LEDeleteFile(QString(), {"Ventil\\Extra.htm", "Yes", "No"}));
    EXPECT_EQ(FScript.MessageCalls().back().Message.Msg, QStringLiteral("Die Datei konnte nicht geloescht werden!"));
    EXPECT_EQ(FProject->Files().Count(), 2);
    FScript.ScriptResult(mrYes);
    EXPECT_TRUE(FProject->LEDeleteFile(QString(), data));
    EXPECT_FALSE(Exists(QStringLiteral("Help/Source/Ventil/Extra.htm")));
    // A successful delete takes the FILES line with it, so no entry is left pointing to the page.
    EXPECT_EQ(FProject->Files().Texts(), QStringList{"Ventil\\P1.htm"});
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg, QStringLiteral("Moechten Sie die Datei wirklich vom Datentraeger loeschen?"));
}

TEST_F(CheckerMessages, TheMapRepairsRemoveWhatMatchesExactly)
{
    Map = {"#define Flow\t12", "#define Flow\t12", "#define Flow\t13", "#define Other\t12", "#define Other\t12", "#define Other\t12"};
    Open();
    // Removes both lines with Flow and 12 but leaves Flow with 13. The next repair reduces three
    // equal lines of Other to one instead of removing them all.
    EXPECT_TRUE(FProject->LEDeleteMapEntry(QString(), {"Flow=12"}));
    EXPECT_TRUE(FProject->LEDeleteDoubMapEntry(QString(), {"Other=12"}));
    EXPECT_EQ(FProject->Map().Texts(), (QStringList{"#define Flow", "#define Other"}));
    // Texts() leaves out the ids, so the id is read separately to prove that the Flow entry left
    // is the one with 13.
    EXPECT_EQ(FProject->MapId(0), 13);
    // Only the second element is used. No such page was written, so the repair adds the line
    // without asking for the file.
    EXPECT_TRUE(FProject->LEAddFileEntry(QString(), {"unused", "Nowhere\\New.htm"}));
    EXPECT_GE(FProject->Files().IndexOf(QStringLiteral("Nowhere\\New.htm")), 0);
    EXPECT_TRUE(FProject->LEDeleteFileEntry(QString(), {"NOWHERE\\new.htm"}));
    EXPECT_EQ(FProject->Files().IndexOf(QStringLiteral("Nowhere\\New.htm")), -1);
    // Alias and file must both match. The right name with another file removes nothing and returns
    // false, while letter case makes no difference, as the next call shows.
    EXPECT_FALSE(FProject->LEDeleteAliasEntry(QString(), {"Ventil_P1", "Other.htm"}));
    EXPECT_TRUE(FProject->LEDeleteAliasEntry(QString(), {"ventil_p1", "VENTIL\\P1.htm"}));
    EXPECT_EQ(FProject->Alias().Count(), 0);
    // The repair needs a number. Text that is not one raises an exception instead of returning
    // false.
    EXPECT_THROW(FProject->LEDeleteMapDoubIds(QString(), {"zwoelf"}), EMxException);
}

TEST_F(CheckerMessages, TheKeepOneRepairsLeaveTheChosenLineAndEveryEqualMapEntry)
{
    Alias = {"a=F1.htm", "a=F1.htm", "a=F2.htm", "b=F2.htm"};
    Map = {"#define x\t5", "#define x\t5", "#define y\t5", "#define z\t6"};
    Open();
    QStringList offered;
    // Picks the second of two equal lines. All three lines of alias "a" are offered, the repeated
    // one included, and one remains: for aliases the equal twin goes too.
    AnswerSelectOne(1, true, &offered);
    EXPECT_TRUE(FProject->LEReduceAliasToOneEntry(QString(), {"a"}));
    EXPECT_EQ(offered, (QStringList{"a=F1.htm", "a=F1.htm", "a=F2.htm"}));
    EXPECT_EQ(FProject->Alias().Texts(), (QStringList{"a=F1.htm", "b=F2.htm"}));
    AnswerSelectOne(0, false);
    EXPECT_FALSE(FProject->LEReduceFNAliasToOneEntry(QString(), {"F2.htm"}));
    AnswerSelectOne(-1, true);
    // OK without a choice counts like Cancel: the repair returns false and removes nothing.
    EXPECT_FALSE(FProject->LEReduceFNAliasToOneEntry(QString(), {"F2.htm"}));
    EXPECT_EQ(FProject->Alias().Count(), 2);
    AnswerSelectOne(0, true, &offered);
    // Only entries with id 5 are offered, so z is not. The choice is "x", y goes, and both equal x
    // lines stay, unlike with the aliases above. Removing that repetition is left to the repair
    // for repeated entries.
    EXPECT_TRUE(FProject->LEDeleteMapDoubIds(QString(), {"5"}));
    EXPECT_EQ(offered, (QStringList{"#define x -> 5", "#define x -> 5", "#define y -> 5"}));
    EXPECT_EQ(FProject->Map().Texts(), (QStringList{"#define x", "#define x", "#define z"}));
    AnswerSelectOne(1, true, &offered);
    // Both x entries have the chosen text, so nothing is removed, and the repair still reports
    // success.
    EXPECT_TRUE(FProject->LEDeleteMapDoubAliases(QString(), {"x"}));
    EXPECT_EQ(FProject->Map().Count(), 3) << "both entries have the chosen text";
}

TEST_F(CheckerMessages, ApplyingTheTitleRewritesEveryOccurrenceBeforeTheClosingTag)
{
    // "Alt" before a closing title tag occurs twice, once inside a comment, and both places are
    // replaced. The heading has an entity and a tag to show what becomes of them.
    Write(QStringLiteral("Hilfe/Source/Ventil/T.htm"),
          "<html><head><title>Alt</title></head>\n<!-- Alt</title> -->\n<body><p class=\"banner\">Neu &amp; <b>besser</b></p></body></html>");
    Open();
    const QString path = Path(QStringLiteral("Hilfe/Source/Ventil/T.htm"));
    // The title gets the decoded heading, "Neu & besser", with a bare "&". Written as "&amp;" it
    // would be reported again, because the check decodes the heading only. The file is written
    // back with CR LF and a break at its end.
    EXPECT_TRUE(FProject->LEApplyTitle(QString(), {path}));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil/T.htm")),
              QByteArray("<html><head><title>Neu & besser</title></head>\r\n<!-- Neu & besser</title> -->\r\n"
                         "<body><p class=\"banner\">Neu &amp; <b>besser</b></p></body></html>\r\n"));
    EXPECT_FALSE(FProject->LEApplyTitle(QString(), {Path(QStringLiteral("missing.htm"))}));
}

TEST_F(CheckerMessages, AFileNameWithMarkupShowsEscapedInTheDescription)
{
    // The name is never created on disk, so it is reported as missing in both languages, and its
    // markup characters run through caption, description and data.
    Files << "Ventil\\A<b>&c.htm";
    Open();
    FCheck.CheckModuleErrors(1);
    TLinkErrorEntry* e = Only(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->FCaption, QStringLiteral("Fehlende Datei \"Ventil\\A<b>&c.htm\""));
    // The description is inserted in the page as HTML, so the name is escaped in it already. The
    // caption is stored raw and escaped when the page is built, quotation marks included; escaping
    // it earlier would show the entities as text.
    EXPECT_TRUE(e->FDescription.startsWith("Die Datei \"" + Sp("Ventil\\A&lt;b&gt;&amp;c.htm", "filename") + "\""));
    EXPECT_TRUE(FCheck.GetErrorDesciption(e, false, false).startsWith(QStringLiteral("<h1>Fehlende Datei &quot;Ventil\\A&lt;b&gt;&amp;c.htm&quot;</h1>")));
    // The data keeps the raw name, because the repairs compare it with the entries of the project.
    EXPECT_EQ(e->FData[0], QStringLiteral("Ventil\\A<b>&c.htm"));
}
