// Help editing from the program's own control-valve window, started the program's way on a program folder of
// its own: the shipped data linked in, the shipped help sources copied, help editing allowed in the settings.

#include "help/authoring/FHelpProject.h"
#include "help/authoring/HelpAuthoring.h"
#include "help/authoring/FConfirmCompile.h"
#include "help/authoring/FFileName.h"
#include "help/authoring/FInfoNote.h"
#include "help/authoring/tests/AnswerDialog.h"
#include "help/authoring/tests/HelpEditingProgram.h"
#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/viewer/ui/HelpViewerWindow.h"
#include "help/viewer/ui/QtHelpViewer.h"

#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "help/project/UHelpOptions.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/WindowHelpProject.h"
#include "help/runtime/ContextIdList.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QHeaderView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Drives the real calculation window with simulated clicks and keys, then checks the authoring
// window, the files on disk and the viewer. A test opens the window, clicks a field's editor so
// that it has the focus, sends the key to it and, where help editing should open, fetches the form
// with AuthoringWindowOf. Tests that expect dialogs set ExecDialog on that form before triggering
// the action. One program folder serves the whole suite, so pages, settings and compiled help left
// by one test are there for the next; a test that changes a shared setting has to consider the
// tests after it.
class AuthoringProgramWay : public testing::Test
{
protected:
    static void SetUpTestSuite() { S = new THelpEditingProgram(false); }
    // Runs after the last test. Each test owns its window in a local unique_ptr, so no calculation
    // window outlives the program.
    static void TearDownTestSuite()
    {
        delete S;
        S = nullptr;
    }

    // Returns the first field whose calculation item matches, ignoring case. isVisibleTo skips
    // fields hidden inside the window, such as those on a tab page that is not current, because a
    // hidden editor cannot be clicked. Null when nothing matches, so callers assert the result
    // before using it.
    static TCalcNumContainer* FieldOf(QWidget& window, const QString& item)
    {
        for (TCalcNumContainer* c : window.findChildren<TCalcNumContainer*>())
            if (c->CalcItemName().compare(item, Qt::CaseInsensitive) == 0 && c->isVisibleTo(&window)) return c;
        return nullptr;
    }
    // Picks the editor that takes the input: the numeric one if the field has it and is not
    // switched to text, else the text editor. The cast gives both branches of the conditional one
    // common type. The searches for a field without a page also test the result for null.
    static QWidget* EditOf(TCalcNumContainer* field)
    {
        return field->CalcNumEdit() && !field->UseCalcTextEdit() ? static_cast<QWidget*>(field->CalcNumEdit())
                                                                 : field->CalcTextEdit();
    }
    // The caller owns the window, and its end closes it. EXPECT is used here because gtest's
    // ASSERT macros return void and cannot stand in a function that returns a value.
    static std::unique_ptr<TFormDevavuMainControlValves> OpenWindow()
    {
        auto window = std::make_unique<TFormDevavuMainControlValves>();
        window->FormCreate(nullptr);
        window->resize(1280, 900);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // In an inactive window a clicked editor is only remembered as the focus child; it gets
        // the keyboard focus once the window is active.
        QApplication::setActiveWindow(window.get());
        return window;
    }
    // Gives the focus by a real click, as a user would, and lets queued events run, so that the
    // window has handled the change before the next key arrives.
    static void Focus(QWidget* edit)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Path of a name below the suite's program folder; an empty name stands for the folder itself.
    static QString Program(const QString& name) { return S->Path(name); }

    // Inline, so it needs no definition outside the class. Set only between suite set-up and
    // tear-down, hence no use of Program() before or after.
    static inline THelpEditingProgram* S = nullptr;
};

// Checks the way from the key to the filled trees: model 1 holds the controls under a single root,
// model 2 the messages in groups at top level.
TEST_F(AuthoringProgramWay, CtrlShiftF2OpensTheAuthoringWindowWithTheWindowsControlsAndMessages)
{
    auto window = OpenWindow();
    ASSERT_NE(window->HelpProject(), nullptr);
    TCalcNumContainer* field = FieldOf(*window, QStringLiteral("P1"));
    ASSERT_NE(field, nullptr);
    Focus(EditOf(field));
    QTest::keyClick(EditOf(field), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    TFormHelpProject* form = AuthoringWindowOf(*window);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hilfe-Projekt - PelmoraValveSizer"));
    THelpNodeModel& controls = form->NodeModel(1);
    ASSERT_NE(controls.First(), nullptr);
    // The root stands for the page control and not for the window itself; the window's pages are
    // its children.
    EXPECT_EQ(controls.First()->Data.WinControl, window->DialogPageControl());
    EXPECT_EQ(controls.ChildCount(nullptr), 1);
    EXPECT_TRUE(form->VSTreeCtrls->isExpanded(controls.IndexOf(controls.First())));
    // The window's pages below the root, and the field at its node, selected.
    EXPECT_GE(controls.ChildCount(controls.First()), 2);
    THelpNodeModel::TNode* node = controls.FindControl(field);
    ASSERT_NE(node, nullptr);
    // The authoring window has to open on the field that had the focus, so the tree's current node
    // must be the very node FindControl returns for it.
    EXPECT_EQ(THelpNodeModel::NodeOf(form->VSTreeCtrls->currentIndex()), node);
    EXPECT_EQ(node->Data.FileName.compare(QStringLiteral("P1.htm"), Qt::CaseInsensitive), 0) << node->Data.FileName.toStdString();
    EXPECT_EQ(node->Data.BgColorFile, QColor(255, 255, 223));
    THelpNodeModel& messages = form->NodeModel(2);
    ASSERT_GE(messages.ChildCount(nullptr), 2);
    EXPECT_EQ(messages.Child(nullptr, 0)->Data.Caption, QStringLiteral("Meldungen fuer alle Module"));
    EXPECT_EQ(messages.Child(nullptr, 1)->Data.Caption, QStringLiteral("Meldungen fuer dieses Modul"));
    int listed = 0;
    // Adds 1 for each node of kind htdkMsg. The group heading checked further down is htdkNoHelp
    // and so does not count.
    for (THelpNodeModel::TNode* n = messages.First(); n; n = messages.Next(n)) listed += n->Data.DataKind == htdkMsg;
    EXPECT_GT(listed, 10);
    // Further groups: one per other calculation kind that has messages, each made once.
    QStringList groups;
    // Starts at 2 because groups 0 and 1 are the fixed ones checked above. With only those two the
    // loop does not run, which is valid.
    for (int i = 2; i < messages.ChildCount(nullptr); ++i) {
        const QString caption = messages.Child(nullptr, i)->Data.Caption;
        EXPECT_TRUE(caption.startsWith(QStringLiteral("Meldungen fuer das Modul "))) << caption.toStdString();
        EXPECT_FALSE(groups.contains(caption)) << caption.toStdString();
        groups << caption;
    }
    EXPECT_EQ(messages.Child(nullptr, 0)->Data.DataKind, htdkNoHelp);
    form->resize(1100, 700);
    form->VSTreeCtrls->header()->resizeSection(0, 320);
    for (QWidget* page : {form->cxTabSheetControls, form->cxTabSheetMessages, form->cxTabSheetTOC}) {
        form->cxPageControlCat->setCurrentWidget(page);
        // Gives the page just switched to time for layout and painting before it is captured.
        QTest::qWait(20);
        // The page index at the end keeps the three picture names distinct whatever the object
        // names are.
        SaveScreenshot(*form, QStringLiteral("help_authoring_real_") + page->objectName() +
                                  QString::number(form->cxPageControlCat->currentIndex()));
    }
    // A second call raises the same window.
    QTest::keyClick(EditOf(field), Qt::Key_Q, Qt::ControlModifier);
    // The authoring window is a child object of the calculation window, so a second instance would
    // be counted here as 2.
    EXPECT_EQ(window->findChildren<TFormHelpProject*>().size(), 1);
}

TEST_F(AuthoringProgramWay, WithoutHelpEditingInTheSettingsCtrlShiftF2OpensNothing)
{
    // Written before the window is created, so that the window sees the setting from its start.
    RegWriteInt(QStringLiteral("Help"), QStringLiteral("CanEdit"), 0);
    struct TAllowAgain
    {
        // Restores the permission even when a failed ASSERT leaves the test early; later tests
        // need it. Being declared before the window, the guard is destroyed after it, so the
        // window closes with editing still switched off.
        ~TAllowAgain() { RegWriteInt(QStringLiteral("Help"), QStringLiteral("CanEdit"), 1); }
    } allowAgain;
    auto window = OpenWindow();
    // Help itself must still be present; otherwise the missing authoring window at the end would
    // prove nothing about the setting.
    ASSERT_NE(window->HelpProject(), nullptr);
    TCalcNumContainer* field = FieldOf(*window, QStringLiteral("P1"));
    ASSERT_NE(field, nullptr);
    Focus(EditOf(field));
    QTest::keyClick(EditOf(field), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AuthoringWindowOf(*window), nullptr);
}

// Covers both outcomes of the same key: a field with a page goes to the external editor and opens
// no authoring window, a field without one opens the authoring window at its node.
TEST_F(AuthoringProgramWay, CtrlF2EditsAnExistingPageAndOpensTheWindowForAFieldWithoutOne)
{
    const QString editor = Program(QStringLiteral("editor.sh"));
    {
        // The surrounding block closes the file, so the script is completely written before
        // anything runs it.
        QFile f(editor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.out\"\n");
    }
    // A newly created file is not executable, so the script could not be started without this.
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    HelpOptions().SetHTMLEditor(editor);
    auto window = OpenWindow();
    TCalcNumContainer* field = FieldOf(*window, QStringLiteral("P1"));
    ASSERT_NE(field, nullptr);
    Focus(EditOf(field));
    QTest::keyClick(EditOf(field), Qt::Key_F2, Qt::ControlModifier);
    QElapsedTimer wait;
    // The editor is a separate process, so its output comes some time after the key; the wait ends
    // after 5 seconds at the latest.
    wait.start();
    while (!QFileInfo::exists(editor + QStringLiteral(".out")) && wait.elapsed() < 5000) QThread::msleep(20);
    // The shell creates the output file before printf fills it, so its existence alone does not
    // mean that the text is there.
    QThread::msleep(50);
    QFile out(editor + QStringLiteral(".out"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString args = QString::fromUtf8(out.readAll());
    EXPECT_TRUE(args.startsWith(QStringLiteral("1|") + Program(QStringLiteral("Hilfe/Source/")))) << args.toStdString();
    EXPECT_TRUE(args.endsWith(QStringLiteral("P1.htm"), Qt::CaseInsensitive)) << args.toStdString();
    EXPECT_EQ(AuthoringWindowOf(*window), nullptr);

    // A field whose help has no page of its own.
    THelpProject* project = nullptr;
    TCalcNumContainer* bare = nullptr;
    // Looks for the first visible field with an editor whose page path resolves to no file. While
    // the project is still null, each visible field is focused before the project is asked for
    // again; once it is there, no more focusing is needed.
    for (TCalcNumContainer* c : window->findChildren<TCalcNumContainer*>()) {
        if (!c->isVisibleTo(window.get())) continue;
        if (!project) {
            Focus(EditOf(c));
        }
        if (auto* help = dynamic_cast<TWindowHelpProject*>(window->HelpProject())) project = help->Project();
        if (project && ResolveHelpFile(project->PathFNOfCtrl(c, -1, QString(), -1)).isEmpty() && EditOf(c)) {
            bare = c;
            break;
        }
    }
    ASSERT_NE(bare, nullptr);
    Focus(EditOf(bare));
    QTest::keyClick(EditOf(bare), Qt::Key_F2, Qt::ControlModifier);
    TFormHelpProject* form = AuthoringWindowOf(*window);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(THelpNodeModel::NodeOf(form->VSTreeCtrls->currentIndex()), form->NodeModel(1).FindControl(bare));

    // Closing the calculation window frees the authoring window, which writes its edit log.
    QPointer<TFormHelpProject> alive(form);
    // The QPointer turns null when the form is destroyed, which shows that the form went with its
    // owner. The log is read only after this, as closing writes it.
    window.reset();
    EXPECT_TRUE(alive.isNull());
    const QString backups = HelpUserDataDir() + QStringLiteral("Hilfe-Backups/");
    // entryList sorts by name, so last() below takes the session folder whose name sorts highest.
    const QStringList sessions = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(sessions.isEmpty());
    // Backups belong in the user's data folder; the program folder must stay without them.
    EXPECT_FALSE(QFileInfo::exists(Program(QStringLiteral("Hilfe-Backups"))));
    QFile log(backups + sessions.last() + QStringLiteral("/_HelpEditLog_PelmoraValveSizer.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("<B> TFormHelpProject.SetHelpProject  [1]"));
    EXPECT_TRUE(text.contains("<B> TFormHelpProject.SetRootControl  [1]"));
    EXPECT_TRUE(text.contains("<B> TFormHelpProject.FillControlTree  [1]"));
}

TEST_F(AuthoringProgramWay, CompilingFromTheAuthoringWindowShowsTheLogAndF1OpensThePageOfTheNewHelp)
{
    auto window = OpenWindow();
    TCalcNumContainer* field = FieldOf(*window, QStringLiteral("P1"));
    ASSERT_NE(field, nullptr);
    Focus(EditOf(field));
    QTest::keyClick(EditOf(field), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    TFormHelpProject* form = AuthoringWindowOf(*window);
    ASSERT_NE(form, nullptr);
    int notes = 0;
    QString note;
    // The hooks are chained: the confirmation is answered with mrYes, any other dialog goes to the
    // inner hook, which records an info note and returns 0 because its lambda is void. A third
    // kind of dialog would be run modally and hold the test until it is closed.
    form->ExecDialog = AnswerDialog<TFormConfirmCompile>([](TFormConfirmCompile&) { return int(mrYes); },
                                                         AnswerDialog<TFormInfoNote>([&](TFormInfoNote& n) {
                                                             ++notes;
                                                             note = n.MemoNote->toPlainText();
                                                         }));
    const QString qch = Program(QStringLiteral("Hilfe/Source/")) + THTMLhelpRouter::ShownFile(form->HelpFileName());
    // Makes sure that the file found later comes from this compile. Since the folder is shared, a
    // test that compiles the same help has to run after this one.
    ASSERT_FALSE(QFileInfo::exists(qch));
    form->ActionCompile->trigger();
    // Checked right after trigger(), so the action must have finished the compile and shown its
    // note, exactly once, before returning.
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(QFileInfo::exists(Program(QStringLiteral("Hilfe/Source/compile.log"))));
    EXPECT_TRUE(note.endsWith(QStringLiteral("Status 0"))) << note.toStdString();
    ASSERT_TRUE(QFileInfo::exists(qch)) << qch.toStdString();
    // Null if the router works with another kind of backend; the rest of the test needs the Qt
    // viewer's window and browser.
    auto* viewer = dynamic_cast<TQtHelpViewer*>(THTMLhelpRouter::Instance()->Backend());
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->Window(), nullptr);
    EXPECT_TRUE(viewer->Window()->isVisible());

    // The compile has brought up the viewer, so the calculation window is made active again for F1
    // to come from the field.
    QApplication::setActiveWindow(window.get());
    Focus(EditOf(field));
    QTest::keyClick(EditOf(field), Qt::Key_F1);
    QTest::qWait(100);
    const QString path = viewer->Window()->Browser()->source().path();
    // The leading slash makes the whole file name count: a page such as "XP1.htm" would not pass.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/P1.htm"), Qt::CaseInsensitive)) << path.toStdString();
    viewer->Window()->resize(900, 600);
    QTest::qWait(50);
    SaveScreenshot(*viewer->Window(), QStringLiteral("help_compile_viewer_page"));
    // The viewer belongs to the router's backend and not to this window, so it would stay open for
    // the next tests.
    viewer->CloseAll();
}

TEST_F(AuthoringProgramWay, TheControlTreeOfTheRealWindowIsExportedWithItsFieldsPages)
{
    auto window = OpenWindow();
    TCalcNumContainer* field = FieldOf(*window, QStringLiteral("P1"));
    ASSERT_NE(field, nullptr);
    Focus(EditOf(field));
    QTest::keyClick(EditOf(field), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    TFormHelpProject* form = AuthoringWindowOf(*window);
    ASSERT_NE(form, nullptr);
    // Removes an earlier export, so that the file opened below can only come from this key press.
    QFile::remove(Program(QStringLiteral("Controls.txt")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QApplication::setActiveWindow(form);
    form->VSTreeCtrls->setFocus();
    QTest::keyClick(form->VSTreeCtrls, Qt::Key_E, Qt::ControlModifier);
    QFile file(Program(QStringLiteral("Controls.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // One line per node, each ended by a newline, so the split yields an extra empty part at the
    // end: 3 nodes give 4 parts, and 4 - 1 = 3.
    EXPECT_EQ(lines.size() - 1, form->NodeModel(1).NodeCount());
    const THelpNodeModel::TNode* node = form->NodeModel(1).FindControl(field);
    ASSERT_NE(node, nullptr);
    // An exported line begins with caption, tab, folder, backslash, file name, tab. The trailing
    // tab keeps a longer file name with the same beginning from matching.
    const QByteArray start = (node->Data.Caption + u'\t' + node->Data.SubDir + u'\\' + node->Data.FileName + u'\t').toLatin1();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.startsWith(start); }))
        << start.toStdString();
    // Lines end in CR LF; after the split at LF each part still carries its CR, except the empty
    // last one.
    for (const QByteArray& l : lines) EXPECT_TRUE(l.isEmpty() || l.endsWith('\r'));
}

TEST_F(AuthoringProgramWay, NewOnAFieldsNodeMakesItsPageAndSavingWritesItsIdIntoTheMapAndTheDesignList)
{
    auto window = OpenWindow();
    auto* help = dynamic_cast<TWindowHelpProject*>(window->HelpProject());
    ASSERT_NE(help, nullptr);
    THelpProject* project = help->Project();
    ASSERT_NE(project, nullptr);
    // A field whose help has no page of its own yet.
    TCalcNumContainer* bare = nullptr;
    // Same condition as in the Ctrl+F2 test, but the project is already known here, so no field
    // has to be focused during the search.
    for (TCalcNumContainer* c : window->findChildren<TCalcNumContainer*>())
        if (c->isVisibleTo(window.get()) && EditOf(c) &&
            ResolveHelpFile(project->PathFNOfCtrl(c, -1, QString(), -1)).isEmpty()) {
            bare = c;
            break;
        }
    ASSERT_NE(bare, nullptr);
    Focus(EditOf(bare));
    QTest::keyClick(EditOf(bare), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    TFormHelpProject* form = AuthoringWindowOf(*window);
    ASSERT_NE(form, nullptr);
    THelpNodeModel::TNode* node = form->NodeModel(1).FindControl(bare);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(THelpNodeModel::NodeOf(form->VSTreeCtrls->currentIndex()), node);
    // The script collects messages over the whole suite, so only the difference to this count
    // tells whether New raised one.
    const int messagesBefore = int(S->Script.MessageCalls().size());
    // The new page's name is taken as proposed.
    QString proposed;
    // Accepts the name dialog unchanged and remembers its name; any other dialog is cancelled
    // instead of shown, so nothing waits for a user.
    form->ExecDialog = [&proposed](QDialog& d) {
        auto* name = qobject_cast<TFormFileName*>(&d);
        if (!name) return int(mrCancel);
        proposed = name->FileName();
        return int(mrOk);
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QApplication::setActiveWindow(form);
    form->VSTreeCtrls->setFocus();
    QTest::keyClick(form->VSTreeCtrls, Qt::Key_N, Qt::ControlModifier);
    ASSERT_FALSE(proposed.isEmpty());
    EXPECT_EQ(node->Data.FileName.compare(proposed, Qt::CaseInsensitive), 0) << node->Data.FileName.toStdString();
    // On disk the folder is joined with a slash, while the project file's entries below use a
    // backslash.
    const QString page = Program(QStringLiteral("Hilfe/Source/")) + node->Data.SubDir + u'/' + node->Data.FileName;
    // The page must exist straight after New, before the project is saved.
    ASSERT_FALSE(ResolveHelpFile(page).isEmpty()) << page.toStdString();
    const int id = node->Data.HelpContext;
    EXPECT_GT(id, 0);
    EXPECT_EQ(int(S->Script.MessageCalls().size()), messagesBefore);
    form->resize(1100, 700);
    form->VSTreeCtrls->header()->resizeSection(0, 320);
    form->VSTreeCtrls->scrollTo(form->NodeModel(1).IndexOf(node));
    QTest::qWait(20);
    SaveScreenshot(*form, QStringLiteral("help_authoring_real_after_new"));

    form->ActionFileSave->trigger();
    QFile hhp(project->FileName());
    ASSERT_TRUE(hhp.open(QIODevice::ReadOnly)) << project->FileName().toStdString();
    const QString hhpText = QString::fromLatin1(hhp.readAll());
    const QString rel = node->Data.SubDir + u'\\' + node->Data.FileName;
    EXPECT_TRUE(hhpText.contains(rel, Qt::CaseInsensitive)) << rel.toStdString();
    // The id in the map, and its alias leading to the page.
    const QRegularExpressionMatch define =
        QRegularExpression(QStringLiteral("#define (\\S+)\\s+%1\\b").arg(id)).match(hhpText);
    // For an id of 1234 the pattern finds "#define NAME 1234"; the word boundary keeps 12345 out.
    // The captured NAME must then appear as "NAME=folder\file", which ties the id to the page.
    ASSERT_TRUE(define.hasMatch()) << id;
    EXPECT_TRUE(hhpText.contains(define.captured(1) + u'=' + rel, Qt::CaseInsensitive)) << define.captured(1).toStdString();
    QStringList design;
    ASSERT_TRUE(ReadCcxFile(DsgHelpContextIDs(project->ProjectName()).ccxFileName(), design));
    const QString control = HlpInfos().GetRlvCtrl(EditOf(bare)) ? HlpInfos().GetRlvCtrl(EditOf(bare))->objectName() : QString();
    // Control name and id must stand on the same line; finding them on separate lines would not
    // show that they belong together.
    EXPECT_TRUE(std::any_of(design.begin(), design.end(), [&](const QString& line) {
        return line.contains(control) && line.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(id)));
    })) << control.toStdString() << " " << id;
}

} // namespace

namespace {

// Every file below a folder with its bytes, by its path relative to the program folder.
QMap<QString, QByteArray> FilesBelow(const QString& program, const QString& folder)
{
    // Keys are relative paths such as "Help/Source/x", so the maps of two folders can be merged
    // without clashes and compared later. A file that cannot be opened is still listed, with empty
    // bytes.
    QMap<QString, QByteArray> files;
    for (QDirIterator it(QDir(program).filePath(folder), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        files.insert(QDir(program).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return files;
}

QString OptionLine(const QByteArray& hhp, const QString& name)
{
    // Compares the text before the first "=", trimmed and without regard to case, and returns the
    // whole first matching line: "Language" gives "Language=0x407 Deutsch". Splits at LF with or
    // without CR; a missing option gives an empty string.
    for (const QString& line : QString::fromLatin1(hhp).split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (line.section(u'=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.trimmed();
    return QString();
}

// A compile from the English program writes only the English project, in English, and one from the German
// program only the German one: every other file of both projects stays as it was, and no backup lands in the
// program folder.
TEST_F(AuthoringProgramWay, ACompileWritesOnlyTheProjectOfItsOwnLanguage)
{
    const QString program = Program(QString());
    const struct
    {
        int Language;
        QString Folder;
        QString LanguageLine;
    } cases[] = {{1, QStringLiteral("Help"), QStringLiteral("Language=0x809 English (United Kingdom)")},
                 {0, QStringLiteral("Hilfe"), QStringLiteral("Language=0x407 Deutsch")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString());
        // Set before the window opens, so that window and help project start in this language.
        DataModuleLanguages()->SetLanguageNo(c.Language);
        const QString hhp = c.Folder + QStringLiteral("/Source/PelmoraValveSizer.hhp");
        // Both project folders are recorded, not just the one compiled, because the other
        // language's files must be shown to be untouched.
        QMap<QString, QByteArray> before = FilesBelow(program, QStringLiteral("Hilfe"));
        before.insert(FilesBelow(program, QStringLiteral("Help")));
        {
            // Lives in an inner block, so the window is closed before the second recording and
            // anything written on closing is compared too.
            auto window = OpenWindow();
            TCalcNumContainer* field = FieldOf(*window, QStringLiteral("P1"));
            ASSERT_NE(field, nullptr);
            Focus(EditOf(field));
            QTest::keyClick(EditOf(field), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
            TFormHelpProject* form = AuthoringWindowOf(*window);
            ASSERT_NE(form, nullptr);
            form->ExecDialog = AnswerDialog<TFormConfirmCompile>([](TFormConfirmCompile&) { return int(mrYes); },
                                                                 AnswerDialog<TFormInfoNote>([](TFormInfoNote&) {}));
            form->ActionCompile->trigger();
            if (auto* viewer = THTMLhelpRouter::Instance()->Backend()) viewer->CloseAll();
        }
        QMap<QString, QByteArray> after = FilesBelow(program, QStringLiteral("Hilfe"));
        after.insert(FilesBelow(program, QStringLiteral("Help")));
        ASSERT_TRUE(after.contains(hhp));
        EXPECT_EQ(OptionLine(after[hhp], QStringLiteral("Language")), c.LanguageLine);
        EXPECT_EQ(OptionLine(after[hhp], QStringLiteral("Title")), QStringLiteral("Title=Pelmora Valve Sizer"));
        // What the compile writes: the project's own file, contents and file list, its log and the compiled help.
        const QString own = c.Folder + QStringLiteral("/Source/");
        const QStringList written{hhp, own + QStringLiteral("PelmoraValveSizer.hhc"), own + QStringLiteral("devavu.hud"),
                                  own + QStringLiteral("compile.log")};
        // First pass finds new and changed files, leaving out the expected ones and compiled help
        // by its extension; the second pass, over the old list, finds files that have gone.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (written.contains(it.key()) || it.key().endsWith(QStringLiteral(".qch"))) continue;
            EXPECT_TRUE(before.contains(it.key())) << "new: " << it.key().toStdString();
            // The check for the key comes first because operator[] on a non-const QMap would
            // insert an empty entry for a missing file.
            if (before.contains(it.key())) EXPECT_TRUE(it.value() == before[it.key()]) << "changed: " << it.key().toStdString();
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_TRUE(after.contains(it.key())) << "gone: " << it.key().toStdString();
        EXPECT_FALSE(QFileInfo::exists(Program(QStringLiteral("Hilfe-Backups"))));
    }
    // Back to German, the language whose titles and "Hilfe" folder the other tests expect.
    DataModuleLanguages()->SetLanguageNo(0);
}

} // namespace
