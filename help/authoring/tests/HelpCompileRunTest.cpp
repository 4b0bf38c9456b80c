// The compile from the authoring window on a temporary help tree, with a stand-in generator that records
// its arguments, its folder and the pages it sees; the checksum baseline and discarding contents edits.

#include "help/authoring/FHelpProject.h"

#include "help/authoring/FConfirmCompile.h"
#include "help/authoring/FInfoNote.h"
#include "help/authoring/tests/AnswerDialog.h"
#include "help/project/HelpCompilePrep.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "testsupport/KillChild.h"
#include "testsupport/Screenshot.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDirIterator>
#include <QImage>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Everything is recorded in rec beside the script and overwritten at each run, so a test reads the
// latest compile only. The exit code comes from the file exitcode beside the script and is 0
// without it. Only with 0 is the file named after -o written.
const char* const cGenerator = R"(#!/bin/sh
# In a kill test's child: the program dies (with its process group) while the generator runs.
[ -n "$PEL_KILL_POINT" ] && kill -9 0
rec="$(dirname "$0")/rec"
mkdir -p "$rec"
pwd > "$rec/cwd"
for a in "$@"; do echo "$a"; done > "$rec/args"
find . -type f \( -iname '*.htm' -o -iname '*.html' \) | sort | while read f; do echo "== $f"; cat "$f"; echo; done > "$rec/seen"
code=$(cat "$rec/../exitcode" 2>/dev/null || echo 0)
if [ "$code" = 0 ]; then
  out=""; prev=""
  for a in "$@"; do [ "$prev" = "-o" ] && out="$a"; prev="$a"; done
  echo compiled > "$out"
  echo "Seiten uebersetzt"
fi
exit $code
)";

// Windows-1252 and CR LF, the tag in capitals.
const QByteArray cPageA = "<html>\r\n<BODY class=\"x\">\r\n<p>Gr\xf6\xdf" "e A</p>\r\n</BODY>\r\n</html>\r\n";
// Has a blank after "<body", so a mark can be put in when the page counts as changed.
const QByteArray cPageB = "<html><body >B</body></html>\n";
// Has no blank after "<body", so there is no place for a mark.
const QByteArray cPageC = "<html><body>C ohne Blank</body></html>";

// Runs the compile of the window without a user. The tests set the FConfirm and FUntickMark
// members before ActionCompileExecute and afterwards look at the recorded generator run, the files
// on disk and the messages kept by FScript.
class HelpCompileRun : public THelpSourceFixture
{
protected:
    HelpCompileRun()
    {
        AllowEditing(true);
        Write(QStringLiteral("gen/qhelpgenerator"), cGenerator);
        // The script is started as a program, which needs the execute permission.
        QFile::setPermissions(Path(QStringLiteral("gen/qhelpgenerator")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PEL_QHELPGENERATOR", Path(QStringLiteral("gen/qhelpgenerator")).toLocal8Bit());
        // The compiled file has a name of its own here, alt.chm, so that a test can see it
        // replaced.
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"),
              "[OPTIONS]\r\nCompiled File=alt.chm\r\nContents file=Ventil.hhc\r\nTitle=Ventil \xfc\r\n\r\n"
              "[WINDOWS]\r\nmain=\"Deutsch\"\r\n\r\n[FILES]\r\nVentil\\A.htm\r\nVentil\\B.HTM\r\n");
        Write(QStringLiteral("Hilfe/Source/Ventil.hhk"), "<html></html>");
        // A is named by the first and the third entry. This repetition makes the compile build a
        // copy, A0.htm, for one of them.
        Write(QStringLiteral("Hilfe/Source/Ventil.hhc"), Contents({"Ventil\\A.htm", "Ventil\\B.HTM", "Ventil\\A.htm"}));
        Write(QStringLiteral("Hilfe/Source/Ventil/A.htm"), cPageA);
        Write(QStringLiteral("Hilfe/Source/Ventil/B.HTM"), cPageB);
        Write(QStringLiteral("Hilfe/Source/Ventil/C.Html"), cPageC);
        // Contains a "<body " too, but its extension is not that of a page, so it must neither be
        // marked nor built.
        Write(QStringLiteral("Hilfe/Source/Ventil/A.htm.bak"), cPageB);
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        // Comes after the files are written, since the contents tree is filled from Ventil.hhc
        // when the project is opened.
        FForm.SetHelpProject(&FProject);
        FForm.SetHelpFileName(QStringLiteral("Ventil.chm"));
        // The outer handler answers the confirmation with FConfirmAnswer, the nested one counts
        // the info notes. Both read the members when the dialog comes up, so a test can change
        // them between two compiles.
        FForm.ExecDialog = AnswerDialog<TFormConfirmCompile>(
            [this](TFormConfirmCompile& d) {
                d.show();
                if (FConfirmShot) FConfirmShot(d);
                // Read before the box is unticked, so FConfirmMark tells what the dialog offered
                // and not what the test chose.
                FConfirmMark = d.WantMarkModifications();
                if (FUntickMark) d.CheckBoxMarkModifications->setChecked(false);
                return FConfirmAnswer;
            },
            AnswerDialog<TFormInfoNote>([this](TFormInfoNote& n) {
                FNotes++;
                if (FNoteShot) FNoteShot(n);
            }));
    }
    ~HelpCompileRun() override
    {
        // The variable belongs to the whole process and would otherwise reach the tests that run
        // later.
        qunsetenv("PEL_QHELPGENERATOR");
        FreeHelpContextLists();
    }
    // Builds a contents file with one entry per name, titled by position: three files give T1, T2
    // and T3, even when a file is repeated.
    static QByteArray Contents(std::initializer_list<const char*> files)
    {
        QByteArray out = "<html><body><ul>\r\n";
        int i = 0;
        for (const char* f : files)
            out += "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"T" + QByteArray::number(++i) +
                   "\"><param name=\"Local\" value=\"" + f + "\"></object>\r\n";
        return out + "</ul></body></html>\r\n";
    }
    QString Recorded(const char* name) const { return QString::fromLocal8Bit(Read(QStringLiteral("gen/rec/") + name)); }
    // Gathers errors and warnings from all messages since the test began, so the count grows over
    // several compiles. Questions are left out.
    QStringList Errors() const
    {
        QStringList out;
        for (const auto& c : FScript.MessageCalls())
            if (c.Message.DlgType == mtError || c.Message.DlgType == mtWarning) out << c.Message.Msg;
        return out;
    }
    // Keeps whatever lies in the page folder, the backup copy included. Comparing two results
    // therefore finds changed bytes as well as files that were added or are missing.
    QMap<QString, QByteArray> Pages() const
    {
        QMap<QString, QByteArray> pages = Snapshot();
        // The loop has no step of its own: erase already returns the following entry, and calling
        // next after it would skip one.
        for (auto it = pages.begin(); it != pages.end();)
            it = it.key().startsWith(QStringLiteral("Hilfe/Source/Ventil/")) ? std::next(it) : pages.erase(it);
        return pages;
    }
    static QStringList BatchFiles(const QString& root)
    {
        QStringList out;
        QDirIterator it(root, {QStringLiteral("*.bat")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        return out;
    }

    // Declared before FForm, which keeps using the project, so it is destroyed after it.
    THelpProject FProject{nullptr};
    TFormHelpProject FForm;
    int FConfirmAnswer = mrYes;
    bool FConfirmMark = false;
    bool FUntickMark = false;
    int FNotes = 0;
    std::function<void(TFormConfirmCompile&)> FConfirmShot;
    std::function<void(TFormInfoNote&)> FNoteShot;

    // Hands its result back through the parameter because the ASSERT macros need a function that
    // returns void.
    void SourcesOfACompileThatDied(QMap<QString, QByteArray>& before);
};

TEST_F(HelpCompileRun, GermanRunMarksChangedPagesSplitsTheRepeatedEntryAndLeavesEveryPageAsItWas)
{
    // Baseline of the original pages, then A is edited: only A counts as changed.
    StoreChecksumBaseline(Path(QStringLiteral("Hilfe/Source/")));
    // The replacement works in place, so it is made on a copy of the constant.
    const QByteArray editedA = QByteArray(cPageA).replace("<p>", "<p>Neu ");
    Write(QStringLiteral("Hilfe/Source/Ventil/A.htm"), editedA);
    // Taken after the edit: the compile has to bring back the edited A, not the page of the
    // baseline.
    const auto before = Pages();
    FConfirmShot = [](TFormConfirmCompile& d) { SaveScreenshot(d, QStringLiteral("help_compile_confirm")); };
    FNoteShot = [](TFormInfoNote& n) {
        n.show();
        SaveScreenshot(n, QStringLiteral("help_compile_log"));
    };

    FForm.ActionCompileExecute();
    FForm.show();
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetTOC);
    FForm.PageControlMain->setEnabled(true);
    FForm.PageControlMain->setCurrentWidget(FForm.TabSheetCVProperties);
    SaveScreenshot(FForm, QStringLiteral("help_compile_project_page"));

    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'|').toStdString();
    // The dialog offers the marking already ticked.
    EXPECT_TRUE(FConfirmMark);
    EXPECT_EQ(FNotes, 1);
    const QByteArray seen = Read(QStringLiteral("gen/rec/seen"));
    // A carries the mark right after its own "<BODY " and is built twice: from itself and from its copy A0.
    const QByteArray mark = "background=\"../images/modifiziert.gif\" ";
    EXPECT_TRUE(seen.contains("== ./Ventil/A.htm\n<html>\r\n<BODY " + mark + "class"));
    EXPECT_TRUE(seen.contains("== ./Ventil/A0.htm\n<html>\r\n<BODY " + mark));
    // B has no change since the baseline; C has no "<body " with a blank; the backup copy is no page.
    EXPECT_TRUE(seen.contains("== ./Ventil/B.HTM\n" + cPageB));
    // One mark in A and one in A0; a third would mean that B, C or the backup copy was touched.
    EXPECT_EQ(seen.count("modifiziert"), 2);
    // In the source folder, on the project file, as a list.
    EXPECT_EQ(Recorded("cwd").trimmed(), QFileInfo(Path(QStringLiteral("Hilfe/Source"))).canonicalFilePath());
    // The script writes one argument per line. Without the trim the last newline would give an
    // empty fourth part.
    const QStringList args = Recorded("args").trimmed().split(u'\n');
    ASSERT_EQ(args.size(), 3);
    EXPECT_TRUE(args[0].endsWith(QStringLiteral(".qhp")));
    EXPECT_EQ(args[1], QStringLiteral("-o"));
    // Beside the compiled help, which the complete result replaces.
    EXPECT_TRUE(args[2].startsWith(Path(QStringLiteral("Hilfe/Source/.Ventil.qch.pelhelp-")))) << args[2].toStdString();
    EXPECT_TRUE(BatchFiles(FFolder.path()).isEmpty());

    // Afterwards: every page byte for byte, the copy gone, the contents naming A twice again.
    EXPECT_EQ(Pages(), before);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil/A0.htm")));
    // During the run one of the two entries named A0.htm, so a count of 2 shows that it was
    // changed back.
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil.hhc")).count("Ventil\\A.htm"), 2);
    EXPECT_FALSE(Read(QStringLiteral("Hilfe/Source/Ventil.hhp")).contains("A0.htm"));
    // German: only "Compiled File" set, in Windows-1252, with a backup.
    const QByteArray hhp = Read(QStringLiteral("Hilfe/Source/Ventil.hhp"));
    // The window was given Ventil.chm, but the entry takes the extension .qch, and alt.chm is
    // gone.
    EXPECT_TRUE(hhp.contains("\r\nCompiled File=Ventil.qch\r\n"));
    EXPECT_TRUE(hhp.contains("Title=Ventil \xfc\r\n"));
    EXPECT_TRUE(FForm.MemoMessages->toPlainText().contains(QStringLiteral("Seiten uebersetzt")));
    // The log ends with the exit code of the generator.
    EXPECT_TRUE(FForm.MemoMessages->toPlainText().endsWith(QStringLiteral(" 0")));
    // The text the script echoes into its output file, here found under the final name.
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil.qch")), QByteArray("compiled\n"));
}

// The child of the kill test: the German run of the test above, dying while the generator runs.
TEST_F(HelpCompileRun, DISABLED_KillChild)
{
    StoreChecksumBaseline(Path(QStringLiteral("Hilfe/Source/")));
    Write(QStringLiteral("Hilfe/Source/Ventil/A.htm"), QByteArray(cPageA).replace("<p>", "<p>Neu "));
    // The path of the child's folder is written and closed before the compile starts, because
    // nothing after the death could report it.
    QFile where(KillChildArgument());
    ASSERT_TRUE(where.open(QIODevice::WriteOnly));
    where.write(FFolder.path().toUtf8());
    where.close();
    // Does not return when PEL_KILL_POINT is set: the generator script then kills its whole
    // process group, this process included.
    FForm.ActionCompileExecute();
}

// The sources as a compile that was killed while the generator ran left them, copied back into the fixture's
// folder long after; the pages as they were before that compile.
void HelpCompileRun::SourcesOfACompileThatDied(QMap<QString, QByteArray>& before)
{
    // Baseline and edit are the same as in the child, so the pages taken here are those the child
    // had before its compile.
    StoreChecksumBaseline(Path(QStringLiteral("Hilfe/Source/")));
    Write(QStringLiteral("Hilfe/Source/Ventil/A.htm"), QByteArray(cPageA).replace("<p>", "<p>Neu "));
    before = Pages();

    QTemporaryDir parent;
    const QString where = parent.filePath(QStringLiteral("where"));
    QProcessEnvironment env;
    // The script only asks whether the variable is non-empty.
    env.insert(QStringLiteral("PEL_KILL_POINT"), QStringLiteral("generator"));
    const TKillChildRun run = RunKillChild(QStringLiteral("HelpCompileRun.DISABLED_KillChild"), where, env);
    ASSERT_TRUE(run.Killed) << run.Output.toStdString();
    QFile whereFile(where);
    ASSERT_TRUE(whereFile.open(QIODevice::ReadOnly));
    const QString died = QString::fromUtf8(whereFile.readAll());
    ASSERT_FALSE(died.isEmpty());
    // The killed child ran no destructor, so its temporary folder is still there and has to be
    // removed here, on a failing ASSERT too.
    const auto cleanUp = qScopeGuard([died] { QDir(died).removeRecursively(); });
    // What the dead compile left: the edited page marked, the copy of the repeated page, the contents naming it.
    QFile deadA(died + QStringLiteral("/Hilfe/Source/Ventil/A.htm"));
    // Without these checks the callers could pass on sources that were never left half done.
    ASSERT_TRUE(deadA.open(QIODevice::ReadOnly));
    EXPECT_TRUE(deadA.readAll().contains("modifiziert"));
    EXPECT_TRUE(QFileInfo::exists(died + QStringLiteral("/Hilfe/Source/Ventil/A0.htm")));

    // The program starts again on those sources, long after the death.
    ASSERT_TRUE(QDir(Path(QStringLiteral("Hilfe"))).removeRecursively());
    // Hidden files are included because what a compile leaves behind can begin with a dot, such as
    // .pelhelp-compile.
    QDirIterator it(died + QStringLiteral("/Hilfe"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = Path(QStringLiteral("Hilfe/") + QDir(died + QStringLiteral("/Hilfe")).relativeFilePath(file));
        // QFile::copy does not create folders.
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(file, target));
        QFile aged(target);
        ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
        // A copy has a fresh modification time. Setting it back by two minutes makes the files
        // look like those of a compile long dead, so the undoing must not need recent ones.
        aged.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime);
    }
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/Ventil/A0.htm")));
}

TEST_F(HelpCompileRun, ACompileThatDiedIsUndoneAtTheNextOne)
{
    QMap<QString, QByteArray> before;
    // A failed ASSERT inside the helper only leaves the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(SourcesOfACompileThatDied(before));
    FForm.SetHelpProject(&FProject);
    FForm.ActionCompileExecute();

    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'|').toStdString();
    // The marks of the dead compile are not added to the new ones: A and A0 carry one each, which
    // makes 2 and not 4.
    EXPECT_EQ(Recorded("seen").count("modifiziert"), 2) << "the next compile marks and copies as ever";
    EXPECT_EQ(Pages(), before);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil/A0.htm")));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil.hhc")).count("Ventil\\A.htm"), 2);
    EXPECT_FALSE(Read(QStringLiteral("Hilfe/Source/Ventil.hhc")).contains("A0.htm"));
    QStringList stray;
    // Searches the whole tree, hidden files too, for working files of either compile.
    for (QDirIterator left(Path(QStringLiteral("Hilfe")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         left.hasNext();)
        if (const QString name = left.next(); name.contains(QStringLiteral(".pelhelp-"))) stray << name;
    EXPECT_EQ(stray, QStringList());
}

// Opening the project in the window is enough: it shows the sources as they were before the dead compile, not
// its half-done state, and no compile is needed for that.
TEST_F(HelpCompileRun, ACompileThatDiedIsUndoneWhenTheProjectIsOpened)
{
    QMap<QString, QByteArray> before;
    ASSERT_NO_FATAL_FAILURE(SourcesOfACompileThatDied(before));
    // The fixture had opened the project before the sources were replaced, so it is opened again
    // and no compile follows.
    FForm.SetHelpProject(&FProject);

    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'|').toStdString();
    EXPECT_EQ(Pages(), before);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil/A0.htm")));
    // This file must be gone once the undoing is complete.
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/.pelhelp-compile")));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil.hhc")).count("Ventil\\A.htm"), 2);
    // The contents page of the window names the pages of the contents file as it was.
    EXPECT_FALSE(FForm.TOCStr().contains(QStringLiteral("A0.htm"), Qt::CaseInsensitive)) << FForm.TOCStr().toStdString();
    // Makes sure that the check before it did not pass merely because the contents were empty.
    EXPECT_TRUE(FForm.TOCStr().contains(QStringLiteral("A.htm"), Qt::CaseInsensitive)) << FForm.TOCStr().toStdString();
}

TEST_F(HelpCompileRun, NoPageIsMarkedWithoutBaselineAfterANewBaselineOrWithMarkingUnticked)
{
    // Reads the record anew at each call and so counts the marks of the latest compile.
    const auto marked = [this] { return Recorded("seen").count(QStringLiteral("modifiziert")); };
    FForm.ActionCompileExecute();
    EXPECT_EQ(marked(), 0) << "no stored checksum";
    StoreChecksumBaseline(Path(QStringLiteral("Hilfe/Source/")));
    Write(QStringLiteral("Hilfe/Source/Ventil/B.HTM"), QByteArray(cPageB).replace(">B<", ">B2<"));
    // The new baseline already includes the edited B, so nothing differs from it in the next
    // compile.
    FForm.Checksummenerstellen1->trigger();
    FForm.ActionCompileExecute();
    EXPECT_EQ(marked(), 0) << "after a new baseline";
    // B returns to its first text, yet it counts as changed, since the last baseline holds the
    // text with B2. It is named once in the contents, so there is one mark.
    Write(QStringLiteral("Hilfe/Source/Ventil/B.HTM"), cPageB);
    FForm.ActionCompileExecute();
    EXPECT_EQ(marked(), 1) << "edited since";
    FUntickMark = true;
    FForm.ActionCompileExecute();
    EXPECT_EQ(marked(), 0) << "unticked in the confirmation";
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(HelpCompileRun, NoAnswerTouchesNothing)
{
    // Covers the whole fixture folder and not only the pages: project file, contents and generator
    // folder must stay the same too.
    const auto before = Snapshot();
    FConfirmAnswer = mrNo;
    FForm.ActionCompileExecute();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(Exists(QStringLiteral("gen/rec/args")));
}

TEST_F(HelpCompileRun, FailedOrMissingBuildOpensNothingAndSaysSo)
{
    StoreChecksumBaseline(Path(QStringLiteral("Hilfe/Source/")));
    // A now differs from the baseline and has a "<body ", so it is marked and there is something
    // to restore after the failure.
    Write(QStringLiteral("Hilfe/Source/Ventil/A.htm"), cPageB);
    const auto before = Pages();
    // The script exits with 1 and writes no output file.
    Write(QStringLiteral("gen/exitcode"), "1");
    FForm.ActionCompileExecute();
    EXPECT_TRUE(FForm.MemoMessages->toPlainText().endsWith(QStringLiteral(" 1")));
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].contains(QStringLiteral("nicht erstellt")));
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil.qch")));
    EXPECT_EQ(Pages(), before);

    // No such file exists. The message names it without its folder, and the compile stops before
    // the generator.
    qputenv("PEL_QHELPGENERATOR", Path(QStringLiteral("gen/fehlt")).toLocal8Bit());
    FForm.ActionCompileExecute();
    ASSERT_EQ(Errors().size(), 2);
    EXPECT_EQ(Errors()[1], QStringLiteral("fehlt nicht gefunden!\n\nDie Hilfe kann nicht kompiliert werden!"));
    // The one note is from the first compile, whose generator did run. The second ended too early
    // to show another.
    EXPECT_EQ(FNotes, 1);
    EXPECT_EQ(Pages(), before);
}

TEST_F(HelpCompileRun, AFailingPreparationStepStillUnmarksThePagesMarkedBefore)
{
    StoreChecksumBaseline(Path(QStringLiteral("Hilfe/Source/")));
    Write(QStringLiteral("Hilfe/Source/Ventil/A.htm"), cPageB);
    const auto before = Pages();
    // The project file cannot be read (a folder in its place): the step after the marking fails.
    QFile::remove(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
    QDir().mkpath(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
    FForm.ActionCompileExecute();
    ASSERT_FALSE(Errors().isEmpty());
    EXPECT_TRUE(Errors().last().contains(QStringLiteral("Ventil.hhp")));
    // The generator was not started after the failed step.
    EXPECT_FALSE(Exists(QStringLiteral("gen/rec/args")));
    // Compares the page folder only, so the folder standing in for the project file does not
    // matter here.
    EXPECT_EQ(Pages(), before);
}

TEST_F(HelpCompileRun, EnglishProjectFileBecomesTheGermanOneButItsWindows)
{
    Write(QStringLiteral("Help/Source/Ventil.hhp"),
          "[OPTIONS]\r\nCompiled File=old.chm\r\nTitle=Valve\r\n\r\n[WINDOWS]\r\nmain=\"English\"\r\nsecond=\"E2\"\r\n\r\n[FILES]\r\n");
    QString error;
    // The first path is read, the second is written. Options, title and files come from the German
    // project, while [WINDOWS] keeps both English entries, also "second", which the German one
    // lacks.
    ASSERT_TRUE(PatchProjectFile(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")), Path(QStringLiteral("Help/Source/Ventil.hhp")),
                                 QStringLiteral("Valve.qch"), error));
    // The comparison is byte for byte: \xfc stays a single Windows-1252 byte, and no blank line is
    // left before [FILES].
    EXPECT_EQ(Read(QStringLiteral("Help/Source/Ventil.hhp")),
              QByteArray("[OPTIONS]\r\nCompiled File=Valve.qch\r\nContents file=Ventil.hhc\r\nTitle=Ventil \xfc\r\n\r\n"
                         "[WINDOWS]\r\nmain=\"English\"\r\nsecond=\"E2\"\r\n[FILES]\r\nVentil\\A.htm\r\nVentil\\B.HTM\r\n"));
    // A project file without the line gets it in [OPTIONS].
    Write(QStringLiteral("Hilfe/Source/Ohne.hhp"), "[OPTIONS]\r\nTitle=x\r\n");
    // Source and target are the same file here, as in a German compile.
    ASSERT_TRUE(PatchProjectFile(Path(QStringLiteral("Hilfe/Source/Ohne.hhp")), Path(QStringLiteral("Hilfe/Source/Ohne.hhp")),
                                 QStringLiteral("x.qch"), error));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ohne.hhp")), QByteArray("[OPTIONS]\r\nCompiled File=x.qch\r\nTitle=x\r\n"));
}

TEST_F(HelpCompileRun, PagesByExtensionAndValueNamesThatRoundTrip)
{
    const QString source = Path(QStringLiteral("Hilfe/Source/"));
    QStringList names;
    // The names are relative to the source folder and have backslashes. Extensions match in any
    // case, so .HTM and .Html are found and .bak is not.
    for (const QString& p : TopicPagesBelow(source)) names << RelPath(p, source, true);
    EXPECT_EQ(names, QStringList({"Ventil\\A.htm", "Ventil\\B.HTM", "Ventil\\C.Html"}));
    const QString name = QStringLiteral("Proj\\Seite \u00e4.htm");
    // The name has a backslash, a blank and an umlaut. The stored value must be found under it
    // again, while "seite" in small letters gives the default 0, so names that differ only in case
    // stay apart.
    RegWriteInt(QStringLiteral("HelpSource"), HelpSourceValueName(name), 4711);
    EXPECT_EQ(RegReadInt(QStringLiteral("HelpSource"), HelpSourceValueName(name), 0), 4711);
    EXPECT_EQ(RegReadInt(QStringLiteral("HelpSource"), HelpSourceValueName(QStringLiteral("Proj\\seite \u00e4.htm")), 0), 0);
    // The value name can be turned back into the relative path without loss.
    EXPECT_EQ(HelpSourceRelName(HelpSourceValueName(name)), name);
    // The shipped mark is a picture the viewer can show.
    for (const char* lang : {"Hilfe", "Help"})
        EXPECT_EQ(QImage(QStringLiteral(PEL_SOURCE_DATA_DIR "/%1/Source/images/modifiziert.gif").arg(QLatin1String(lang))).size(),
                  QSize(16, 16));
}

TEST_F(HelpCompileRun, DiscardingContentsEditsReadsTheContentsFileAgainOnYesOnly)
{
    QTreeWidget* toc = FForm.TreeViewTOC;
    ASSERT_EQ(toc->topLevelItemCount(), 3);
    // Turns T1, T2, T3 into T2, T3, Neu. The count stays at 3, so only the texts show whether the
    // file was read again. The taken item belongs to the caller and is deleted here.
    const auto edit = [toc] {
        delete toc->takeTopLevelItem(0);
        new QTreeWidgetItem(toc, {QStringLiteral("Neu")});
    };
    edit();
    // With No the edited tree stays, so the new entry is still at index 2.
    FScript.ScriptResult(mrNo);
    FForm.ActionResetProject->trigger();
    EXPECT_EQ(toc->topLevelItem(2)->text(0), QStringLiteral("Neu"));
    // Enabled first, so that the check below shows that discarding disables the pages again.
    FForm.PageControlMain->setEnabled(true);
    FScript.ScriptResult(mrYes);
    FForm.ActionResetProject->trigger();
    ASSERT_EQ(toc->topLevelItemCount(), 3);
    EXPECT_EQ(toc->topLevelItem(0)->text(0), QStringLiteral("T1"));
    EXPECT_EQ(toc->topLevelItem(2)->text(0), QStringLiteral("T3"));
    EXPECT_FALSE(FForm.PageControlMain->isEnabled());
    // One question for each trigger, the one answered with No included.
    ASSERT_EQ(MessageCount(), 2);
    EXPECT_TRUE(FScript.MessageCalls()[1].Message.Msg.endsWith(
        QStringLiteral("\nAlle Aenderungen seit dem letzten Speichern gehen dabei verloren!")));
}

} // namespace
