// The calculation window's life cycle with a small test document: new, open, save, copy and close, the file
// locks held while a calculation is open, the questions before data is lost, the list of open calculations in
// the combo box and the recent files.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "app/calcwindow/ui/FormDifferentFileName.h"
#include "app/calcwindow/ui/ParamInfosTarget.h"
#include "app/tests/CalcWindowTestDocument.h"
#include "calcui/forms/FormSelectCalcTemp.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumEdit.h"
#include "controls/ui/KelExtCtrls.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/FileHistory.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBrowser>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Drives a calculation window through its own commands and checks what the user and the disk would
// see: list entries, caption, locks, stored tags, menus and painting. Each test gets a fresh
// window on a test document, built by the fixture after shared program state is reset. Message and
// file dialogs go to a scripted service, while real modal Qt dialogs are operated by a polling
// timer. Both kinds of answer must be prepared before the command that asks, because that command
// does not return until it is answered. Locks are probed through separate descriptors, and stored
// files are read back apart from the window.
class TRecordingHelp : public IProgramHelp
{
public:
    QString HelpFile() const override { return {}; }
    void SetHelpFile(const QString&) override {}
    void ClearContextIdHandler() override {}
    void HelpContext(int) override {}
    void HelpContent() override {}
    std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain&, const QString& helpFileName) override
    {
        // Records the requested file name and returns no project, so the window runs with a null
        // help project in the tests that use this class.
        Files << helpFileName;
        return nullptr;
    }
    QStringList Files;
};

// A window of the test document with one page and one section.
class TTestCalcWindow : public TFormDevavuMain
{
public:
    // The order matters: the page and section come first, then the document, then the fields bound
    // to it, and FormCreate last, when all of them exist. The object names given here are also the
    // tag names under which the saved file stores the page and its sections.
    TTestCalcWindow()
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheetData"));
        auto* layout = new QVBoxLayout(page);
        Section = new TAutoAlignGroupBox(page);
        Section->setObjectName(QStringLiteral("GroupFlow"));
        Section->SetCaption(QStringLiteral("Durchfluss"));
        layout->addWidget(Section);
        layout->addStretch();
        DialogPageControl()->addTab(page, QStringLiteral("Daten"));
        // Has to come before the first field is bound, since Doc() dereferences the module set
        // here.
        SetSuperCalcModule(std::make_unique<TCalcWindowTestDocument>());
        // The field stays outside the section: a section takes only the levels its own controls have.
        FlowEdit = new TCalcNumEdit(Section->parentWidget());
        FlowEdit->setObjectName(QStringLiteral("EditFlow"));
        FlowEdit->SetCalcSource(Doc().SourceA);
        FlowEdit->SetCalcParameterName(QStringLiteral("Flow"));
        FlowEdit->setMaximumWidth(200);
        static_cast<QVBoxLayout*>(Section->parentWidget()->layout())->insertWidget(0, FlowEdit);
        // A section with bound fields: the second one is nested in a plain panel and shows the same item.
        Items = new TAutoAlignGroupBox(DialogPageControl()->widget(0));
        Items->setObjectName(QStringLiteral("GroupItems"));
        // The layout now holds FlowEdit at 0, Section at 1 and the stretch at 2, so index 2 puts
        // the new section above the stretch.
        static_cast<QVBoxLayout*>(Section->parentWidget()->layout())->insertWidget(2, Items);
        auto* factor = new TCalcNumEdit(Items);
        factor->SetCalcSource(Doc().SourceA);
        factor->SetCalcParameterName(QStringLiteral("Factor"));
        auto* panel = new QWidget(Items);
        // Bound to the same source and parameter as the field above, so that saving meets Factor
        // twice, on two nesting levels, and has to store it once.
        auto* again = new TCalcNumEdit(panel);
        again->SetCalcSource(Doc().SourceA);
        again->SetCalcParameterName(QStringLiteral("Factor"));
        auto* result = new TCalcNumEdit(panel);
        result->SetCalcSource(Doc().SourceA);
        result->SetCalcParameterName(QStringLiteral("Result"));
        // Hidden explicitly, to differ from Factor. The save test never shows the window and still
        // expects Factor to be stored as visible, so the stored flag has to follow this call and
        // not what is on the screen.
        result->hide();
        FormCreate();
    }
    TCalcNumEdit* FlowEdit = nullptr;
    TAutoAlignGroupBox* Items = nullptr;
    // The cast is unchecked and relies on the window's current module being a test document. Call
    // it again after opening, copying or switching instead of keeping the reference, because the
    // current calculation has changed by then.
    TCalcWindowTestDocument& Doc() { return static_cast<TCalcWindowTestDocument&>(*SuperCalcModule()); }
    int GetCalcKindForHelpMessages() override { return 0; }
    void RemoveCharacteristic(tCalculationDescription& d) override
    {
        // Calls are counted from 1, and the chosen one throws before the base class is reached, so
        // for that entry the normal removal does not run at all.
        if (++Removals == FailRemovalAt) throw EMxException(QStringLiteral("entry cannot be dropped"));
        TFormDevavuMain::RemoveCharacteristic(d);
    }
    TAutoAlignGroupBox* Section;
    int Removals = 0;
    // The count is already 1 at the first comparison, so -1 matches no call and removals work
    // normally until a test sets a number.
    int FailRemovalAt = -1;
};

// Another program: a descriptor of its own holding the write lock.
class TOtherHolder
{
public:
    // A write lock needs a descriptor opened for writing. Without O_CREAT a missing file gives -1
    // and Locked stays false, so a test should assert Locked before relying on the holder. Holder
    // and window share one process, so the lock has to count per descriptor, not per process.
    explicit TOtherHolder(const QString& file) : FFd(::open(QFile::encodeName(file).constData(), O_RDWR))
    {
        Locked = FFd >= 0 && TryWriteLock(FFd) == TFileLockResult::flTaken;
    }
    ~TOtherHolder()
    {
        // Closing the descriptor also gives up the lock, so the file stays held exactly as long as
        // this object lives.
        if (FFd >= 0) ::close(FFd);
    }
    bool Locked = false;

private:
    int FFd;
};

// Whether some descriptor holds the write lock of the file.
bool IsLocked(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
    // A file that cannot be opened counts as not locked. A false result therefore proves a release
    // only where the file is known to exist.
    if (fd < 0) return false;
    // On a free file the probe takes the lock itself for a moment, and the close below gives it
    // back. Any result other than flHeld is reported as not locked.
    const bool held = TryWriteLock(fd) == TFileLockResult::flHeld;
    ::close(fd);
    return held;
}

// Returns an empty array for an unreadable file as well as for an empty one, so comparisons make
// sense only with a file known to have content.
QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Acts on the next modal dialog of type D once it is shown.
template <class D> void WhenModal(std::function<void(D&)> act)
{
    // The timer has no parent and deletes itself in its handler, either after acting or after
    // giving up. It must be started before the command that opens the dialog, because its ticks
    // are then delivered by the dialog's own event loop.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        // A modal dialog of another type counts as a miss, just like no dialog, and the polling
        // goes on.
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            // Stopped before acting, so that an event loop run inside the action cannot fire the
            // handler a second time. Deletion is deferred because the timer is still emitting its
            // signal.
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

class CalcWindow : public testing::Test
{
protected:
    // Help is installed before the window is made, because the constructor already asks for a help
    // project and the first test checks that request. History and options outlive a single test,
    // so the history is dropped and the count set to 12 here, whatever an earlier test left
    // behind.
    void SetUp() override
    {
        ResetCalcWindowAnswers();
        ResetNotAvailableReports();
        SetProgramHelp(&Help);
        FreeMainFileHistory();
        MainOptions().SetFileHistoryCount(12);
        Window = std::make_unique<TTestCalcWindow>();
    }
    void TearDown() override
    {
        // The window goes first, while the help object is still installed; only then are help and
        // history taken away.
        Window.reset();
        SetProgramHelp(nullptr);
        FreeMainFileHistory();
    }
    QString Path(const QString& name) const { return QDir(Dir.path()).filePath(name); }
    TCalcWindowTestDocument& Doc() { return Window->Doc(); }
    tCalculationList& List() { return Window->CalculationList(); }
    // Queues one accepted answer carrying the path, for the next dialog that takes a scripted
    // answer. The order of Script and ScriptResult calls in a test must match the order of its
    // dialogs.
    void ScriptFile(const QString& file)
    {
        TScriptedUiService::Answer a;
        a.Accepted = true;
        a.Text = file;
        Ui.Script(a);
    }
    // Saves the current calculation under a new file through the dialog.
    void SaveAs(const QString& file)
    {
        ScriptFile(file);
        // A failed assertion here leaves only this helper, not the calling test, which then runs
        // on with an unsaved calculation.
        ASSERT_TRUE(Window->SaveFile(true, true, QString()));
    }
    std::vector<TScriptedUiService::Call> Messages() const { return Ui.MessageCalls(); }
    // Counts open and save dialogs together since the start of the test, so callers compare with
    // an earlier count or with a known number of SaveAs calls.
    int FileDialogs() const
    {
        int n = 0;
        for (const auto& c : Ui.Calls()) n += c.kind == TScriptedUiService::Call::ckFile;
        return n;
    }

    QTemporaryDir Dir;
    TScriptedUiService Ui;
    // Declared after Ui, which it refers to, and before Window. Members are destroyed in reverse
    // order, so the scope ends while the service still exists.
    TUiServiceScope UiScope{Ui};
    TRecordingHelp Help;
    std::unique_ptr<TTestCalcWindow> Window;
};

TEST_F(CalcWindow, StartsWithOneNewUnchangedCalculation)
{
    // Exactly one request is expected, made while the window was being constructed.
    EXPECT_EQ(Help.Files, QStringList{QStringLiteral("TestWindow.CHM")});
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(List().GetTitle(), QStringLiteral("Ventil"));
    EXPECT_FALSE(Window->GetDataChanged());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("TestWindow"));
    EXPECT_EQ(Window->ComboCalc()->currentText(), QStringLiteral("Ventil"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Window->ActionOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(Window->ActionNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_FALSE(Window->ActionSaveAndClose->isVisible());
    // The flag swaps the two actions: save-and-close appears where plain save disappears. It is
    // set back below so that the rest of the test sees the normal window.
    Window->SetHideSave(true);
    EXPECT_TRUE(Window->ActionSaveAndClose->isVisible());
    EXPECT_FALSE(Window->ActionSave->isVisible());
    Window->SetHideSave(false);

    // A change marks the calculation in the caption; Escape does not close the window.
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Doc().TypeFlow(12);
    EXPECT_TRUE(Window->GetDataChanged());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("TestWindow *"));
    QTest::keyClick(Window.get(), Qt::Key_Escape);
    EXPECT_TRUE(Window->isVisible());
    SaveScreenshot(*Window, QStringLiteral("calcwindow-new"));
}

TEST_F(CalcWindow, TheProgramStartInstallsStandInsThatAreSilentUntilTheUserAsks)
{
    InitProgramHelp();
    InitCalcWindow();
    EXPECT_EQ(CalcWindowStandInsLeft(),
              (QStringList{"ProgramHelp", "CalcWindowVa4Import", "PrintAndExport", "PrintSectionMarks"}));
    // Making a window and a calculation asks for the help project and refreshes the additional data: no box.
    TTestCalcWindow second;
    second.NewCalculation();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(second.HelpProject(), nullptr);
    // The same request is made twice and one message is expected: a missing feature is reported
    // the first time only. SetUp resets these reports, otherwise an earlier test could have used
    // up the message.
    ProgramHelp().HelpContext(101000);
    ProgramHelp().HelpContext(101000);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Message.Msg.contains(QStringLiteral("Hilfe")));
    DoneCalcWindow();
    DoneProgramHelp();
}

TEST_F(CalcWindow, AnOpenCalculationHoldsItsFileLockedUntilItIsClosed)
{
    const QString file = Path(QStringLiteral("Ventil.PTW"));
    Doc().TypeFlow(7);
    SaveAs(file);
    EXPECT_TRUE(IsLocked(file));
    EXPECT_FALSE(Window->GetDataChanged());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("TestWindow - Ventil.PTW"));
    // Group 0 of the history lists the newest file first, so the file just saved is at index 0.
    EXPECT_EQ(MainFileHistory().GetHistory(0).value(0), file);

    // A straight save releases, writes and locks again.
    Doc().TypeFlow(8);
    // The identifier and the file name are both Ventil, so no name question arises. The file
    // dialog count stays at the 1 from SaveAs, which shows that the known path was used.
    EXPECT_TRUE(Window->MuteSave(true));
    EXPECT_TRUE(IsLocked(file));
    EXPECT_EQ(FileDialogs(), 1);

    // Nothing is scripted for this call, because a calculation that has just been saved gives no
    // reason to ask.
    ASSERT_TRUE(Window->CloseCalculation(smAsk));
    EXPECT_FALSE(IsLocked(file));
    EXPECT_EQ(List().GetCount(), 1); // a new one takes its place
    EXPECT_TRUE(List().GetFileName().isEmpty());

    ASSERT_TRUE(Window->OpenFile(smAsk, true, true, file, false));
    EXPECT_TRUE(IsLocked(file));
    // The value 8 can only come from the second save, since the first one wrote 7.
    EXPECT_EQ(Doc().Flow(), 8.0L);
    // The new calculation of the same name, untouched, gave way to it.
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(Window->ComboCalc()->currentText(), QStringLiteral("Ventil"));
    Window.reset();
    EXPECT_FALSE(IsLocked(file));
}

TEST_F(CalcWindow, AFileAnotherProgramHoldsOpensReadOnlyAndSavesThroughTheDialog)
{
    const QString file = Path(QStringLiteral("Ventil.PTW"));
    SaveAs(file);
    ASSERT_TRUE(Window->CloseCalculation(smAsk));
    // Possible only after the window has closed the calculation; before that the window itself
    // holds the lock.
    TOtherHolder other(file);
    ASSERT_TRUE(other.Locked);

    TScriptedUiService::Answer tick;
    tick.Result = mrOk;
    tick.Checked = true;
    Ui.Script(tick);
    ASSERT_TRUE(Window->OpenFile(smAsk, true, true, file, false));
    ASSERT_EQ(Messages().size(), 1u);
    const TMessageRequest& notice = Messages()[0].Message;
    EXPECT_EQ(notice.DlgType, mtInformation);
    EXPECT_FALSE(notice.CheckText.isEmpty());
    EXPECT_TRUE(notice.Msg.contains(QStringLiteral("[Ventil.PTW]")));
    EXPECT_TRUE(notice.Msg.contains(QStringLiteral("[nur lesen]")));
    EXPECT_TRUE(List().GetFileReadOnly());
    EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral(" [nur lesen]")));

    // Saving goes through the dialog; here the user cancels. (The opened copy takes the place of the untouched
    // new calculation of its name and keeps the identifier it was saved with, so no other name is offered first.)
    const int dialogs = FileDialogs();
    EXPECT_EQ(Doc().Identifier(), QStringLiteral("Ventil"));
    EXPECT_EQ(Window->ComboCalc()->currentText(), QStringLiteral("Ventil"));
    // No answer is scripted for the file dialog, and that counts as a cancel: the save reports
    // false although the dialog was shown once.
    EXPECT_FALSE(Window->MuteSave(true));
    EXPECT_EQ(FileDialogs(), dialogs + 1);
    EXPECT_EQ(Ui.Calls().back().File.kind, TFileRequest::fkSave);

    // With its box ticked the notice is not shown again.
    ASSERT_TRUE(Window->CloseCalculation(smDiscard));
    ASSERT_TRUE(Window->OpenFile(smAsk, true, true, file, false));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(List().GetFileReadOnly());
}

TEST_F(CalcWindow, AMissingFileGivesTheAccessErrorWithItsName)
{
    QStringList log;
    Window->SetErrorList(&log);
    const QString file = Path(QStringLiteral("missing.PTW"));
    EXPECT_FALSE(Window->OpenFile(smAsk, true, true, file, false));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.DlgType, mtError);
    EXPECT_TRUE(Messages()[0].Message.Msg.startsWith(file));
    EXPECT_TRUE(Messages()[0].Message.Msg.contains(QStringLiteral("[missing.PTW]")));
    EXPECT_EQ(log.size(), 1);
    // A failed open must not leave an entry behind, so the list still holds just the new
    // calculation from the start.
    EXPECT_EQ(List().GetCount(), 1);
    // Without the flag nothing is shown.
    EXPECT_FALSE(Window->OpenFile(smAsk, false, true, file, false));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(CalcWindow, AFailedSaveLeavesTheOldFileAndTheLock)
{
    const QString file = Path(QStringLiteral("Ventil.PTW"));
    SaveAs(file);
    const QByteArray before = Bytes(file);
    // An ordinary file stands where the save path below needs a folder. Creating plain/Ventil.PTW
    // therefore fails whatever rights the test runs with.
    QFile plain(Path(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    Doc().TypeFlow(99);
    ScriptFile(Path(QStringLiteral("plain/Ventil.PTW")));
    Ui.ScriptResult(mrOk); // the write error
    EXPECT_FALSE(Window->SaveFile(true, true, QString()));
    EXPECT_EQ(Bytes(file), before);
    EXPECT_TRUE(Window->GetDataChanged());
    // A save lets go of the lock before it writes, so the failure path has to take it again. The
    // calculation also keeps its old name, its writable state and its change mark, so the user can
    // simply try again.
    EXPECT_TRUE(IsLocked(file));
    EXPECT_EQ(List().GetFileName(), file);
    EXPECT_FALSE(List().GetFileReadOnly());
    EXPECT_FALSE(Messages().empty());
}

TEST_F(CalcWindow, OpeningAnOpenFileAsksAndKeepsOrReloads)
{
    const QString file = Path(QStringLiteral("Ventil.PTW"));
    Doc().TypeFlow(3);
    SaveAs(file);
    Doc().TypeFlow(4); // unsaved

    // The answer No keeps the open copy with its unsaved 4 and makes the read return false.
    Ui.ScriptResult(mrNo);
    EXPECT_FALSE(Window->ReadFromFile(file, smAsk, true, true, false, false));
    EXPECT_EQ(Doc().Flow(), 4.0L);
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(Messages().size(), 1u);
    // Mode 1 keeps the open copy without asking.
    EXPECT_FALSE(Window->ReadFromFile(file, 1, true, true, false, false));
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(Messages().size(), 1u);

    Ui.ScriptResult(mrYes);
    EXPECT_TRUE(Window->ReadFromFile(file, smAsk, true, true, false, false));
    // Yes reads the file again: the stored 3 replaces the unsaved 4 in the same entry, so the
    // count stays at 1 and the change mark is gone.
    EXPECT_EQ(Doc().Flow(), 3.0L);
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_FALSE(Window->GetDataChanged());
    EXPECT_TRUE(IsLocked(file));
}

TEST_F(CalcWindow, TheNameDialogsChoices)
{
    const QString other = Path(QStringLiteral("Other.PTW"));
    // The identifier is still Ventil while the file is now Other, and this difference makes the
    // next straight save ask which name to use.
    SaveAs(other);
    const QByteArray saved = Bytes(other);

    // Cancel: nothing is written.
    Doc().TypeFlow(1);
    bool shown = false;
    WhenModal<TFormDifferentFileName>([&](TFormDifferentFileName& d) {
        shown = true;
        EXPECT_EQ(d.Choice(), 2);
        EXPECT_EQ(d.EditIdentifier()->text(), QStringLiteral("Ventil"));
        EXPECT_EQ(d.EditFileName()->text(), QStringLiteral("Other"));
        EXPECT_FALSE(d.EditIdentifier()->isEnabled());
        // Each choice enables only the field it uses: choice 0 frees the identifier and locks the
        // file name, and the preselected choice 2 keeps the identifier locked.
        d.SetChoice(0);
        EXPECT_TRUE(d.EditIdentifier()->isEnabled());
        EXPECT_FALSE(d.EditFileName()->isEnabled());
        SaveScreenshot(d, QStringLiteral("calcwindow-namedialog"));
        d.ButtonCancel()->click();
    });
    EXPECT_FALSE(Window->MuteSave(true));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Bytes(other), saved);
    EXPECT_TRUE(Window->GetDataChanged());

    // Choice 1: the file name becomes the identifier.
    WhenModal<TFormDifferentFileName>([](TFormDifferentFileName& d) {
        d.ChoiceButton(1)->click();
        d.ButtonOk()->click();
    });
    EXPECT_TRUE(Window->MuteSave(true));
    EXPECT_EQ(Doc().Identifier(), QStringLiteral("Other"));
    EXPECT_EQ(List().GetTitle(), QStringLiteral("Other"));

    // Choice 0: saved under the identifier.
    Doc().SetIdentifierText(QStringLiteral("Third"));
    WhenModal<TFormDifferentFileName>([](TFormDifferentFileName& d) {
        d.SetChoice(0);
        d.ButtonOk()->click();
    });
    EXPECT_TRUE(Window->MuteSave(true));
    // The new file lies beside the old one, in the same folder. The calculation now belongs to
    // Third.PTW, so the lock on Other.PTW has to be gone.
    EXPECT_EQ(List().GetFileName(), Path(QStringLiteral("Third.PTW")));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Third.PTW"))));
    EXPECT_FALSE(IsLocked(other));

    // Choice 2: the question stops for this document.
    Doc().SetIdentifierText(QStringLiteral("Fourth"));
    shown = false;
    WhenModal<TFormDifferentFileName>([&](TFormDifferentFileName& d) {
        shown = true;
        d.ButtonOk()->click();
    });
    EXPECT_TRUE(Window->MuteSave(true));
    EXPECT_TRUE(shown);
    shown = false;
    Doc().TypeFlow(2);
    EXPECT_TRUE(Window->MuteSave(true));
    EXPECT_FALSE(shown);
    // Lets the event loop run once more, so that poll timers still waiting for their deferred
    // deletion can go.
    QTest::qWait(20);
}

TEST_F(CalcWindow, NewFromATemplateAndCopy)
{
    const QString templ = Path(QStringLiteral("Vorlage.PTW"));
    Doc().TypeFlow(42);
    SaveAs(templ);
    ASSERT_TRUE(Window->CloseCalculation(smDiscard));
    const QUuid before = Doc().GUID();

    Window->NewCalculation(templ);
    EXPECT_EQ(Doc().Flow(), 42.0L);
    // A template lends its data only: the new calculation gets a GUID of its own, no file name and
    // no lock on the template. The count is 2 because the untouched calculation stays in the list,
    // whereas opening a file of the same name would have replaced it.
    EXPECT_NE(Doc().GUID(), before);
    EXPECT_TRUE(List().GetFileName().isEmpty());
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_FALSE(IsLocked(templ));

    const QUuid original = Doc().GUID();
    WhenModal<TFormNameDialog>([](TFormNameDialog& d) {
        EXPECT_EQ(d.GetIdent(), QStringLiteral("Ventil (2)")); // the copy's own title
        d.EditName()->setText(QStringLiteral("Kopie"));
        d.ButtonOk()->click();
    });
    Window->CopySCM();
    EXPECT_EQ(List().GetCount(), 3);
    EXPECT_EQ(List().GetTitle(), QStringLiteral("Kopie"));
    EXPECT_EQ(Doc().Identifier(), QStringLiteral("Kopie"));
    EXPECT_NE(Doc().GUID(), original);
    EXPECT_EQ(Doc().Flow(), 42.0L);
    EXPECT_TRUE(Window->GetDataChanged());
    EXPECT_EQ(Window->ComboCalc()->currentText(), QStringLiteral("Kopie"));

    // The combo box selects: the original is back with its GUID.
    Window->ComboCalc()->activated(1);
    // The entries are Ventil at 0, Ventil (1) from the template at 1 and Kopie at 2, so activating
    // index 1 leaves the copy for its source. The signal is emitted directly, as a user's choice
    // would do; setting the index in code would not send it.
    EXPECT_EQ(Doc().GUID(), original);
    EXPECT_EQ(Doc().Identifier(), QStringLiteral("Ventil (1)"));
    EXPECT_EQ(Window->ComboCalc()->currentIndex(), 1);
}

TEST_F(CalcWindow, FormClassAndDetailLevelsSurviveSaveAndOpen)
{
    const QString file = Path(QStringLiteral("Ventil.PTW"));
    Window->Section->SetDetailLevel(dlHigh);
    ASSERT_EQ(Window->Section->GetDetailLevel(), dlHigh);
    SaveAs(file);
    ASSERT_EQ(Window->Section->GetDetailLevel(), dlHigh);
    TMxFile stored;
    stored.Load(file);
    // The test window class declares no Q_OBJECT, so its meta object names the nearest base class
    // that does. Taking the expected name from the meta object keeps the test right in that case
    // too.
    EXPECT_EQ(stored.AttributeAsString(stored.StructureTag(), QStringLiteral("FormClass"), QString()),
              QString::fromLatin1(Window->metaObject()->className()));

    TLumBinaryTag* page =
        stored.FindFirstTag(stored.StructureTag(), QStringLiteral("TabSheetData"), nullptr, false, true);
    ASSERT_NE(page, nullptr);
    TLumBinaryTag* section = stored.FindFirstTag(page, QStringLiteral("GroupFlow"), nullptr, false, true);
    ASSERT_NE(section, nullptr);
    // The fallback of -1 is no expected level, so a missing attribute fails the test instead of
    // passing by chance. The Visible checks below likewise use the opposite of the expected value
    // as their fallback.
    EXPECT_EQ(stored.AttributeAsInteger(section, QStringLiteral("DetailLevel"), -1), dlHigh);
    EXPECT_EQ(stored.AttributeAsString(section, QStringLiteral("Caption"), QString()),
              QStringLiteral("Durchfluss"));
    TLumBinaryTag* items = stored.FindFirstTag(page, QStringLiteral("GroupItems"), nullptr, false, true);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 2); // Factor once, Result
    TLumBinaryTag* factor = stored.FindFirstTag(items, QStringLiteral("Factor"), nullptr, false, true);
    TLumBinaryTag* result = stored.FindFirstTag(items, QStringLiteral("Result"), nullptr, false, true);
    ASSERT_NE(factor, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(stored.AttributeAsBoolean(factor, QStringLiteral("Visible"), false));
    EXPECT_FALSE(stored.AttributeAsBoolean(result, QStringLiteral("Visible"), true));

    // Lowered first, so that the high level seen after reading must have come from the file.
    Window->Section->SetDetailLevel(dlLow);
    ASSERT_TRUE(Window->ReadFromFile(file, 0, true, true, false, false));
    EXPECT_EQ(Window->Section->GetDetailLevel(), dlHigh);
}

TEST_F(CalcWindow, ClosingTheWindowAsksForEachChangedCalculation)
{
    std::vector<QString> files;
    for (int i = 0; i < 3; ++i) {
        // The window starts with one calculation, so only the second and third round make a new
        // one.
        if (i > 0) Window->NewCalculation();
        files.push_back(Path(QStringLiteral("Calc%1.PTW").arg(i)));
        // Identifier and file name are made equal, so the saves made while closing find no
        // difference to ask about.
        Doc().SetIdentifierText(QStringLiteral("Calc%1").arg(i));
        SaveAs(files.back());
        Doc().TypeFlow(10 + i);
    }
    // Cancel keeps everything open.
    Ui.ScriptResult(mrCancel);
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(List().GetCount(), 3);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(HasButton(Messages()[0].Message.Buttons, mbYesToAll));
    EXPECT_TRUE(HasButton(Messages()[0].Message.Buttons, mbNoToAll));

    // Yes to all saves the rest without asking again.
    Ui.ScriptResult(mrYesToAll);
    EXPECT_TRUE(Window->FormClose());
    // One question from the cancelled attempt and one from this round make two; the other
    // calculations were saved on the strength of the first answer.
    EXPECT_EQ(Messages().size(), 2u);
    // Closing the window empties the list completely, unlike CloseCalculation, which puts a new
    // calculation in place of the last.
    EXPECT_EQ(List().GetCount(), 0);
    for (const QString& f : files) EXPECT_FALSE(IsLocked(f)) << f.toStdString();
    TMxFile stored;
    stored.Load(files[0]);
    EXPECT_FALSE(stored.ItemsTag() == nullptr);
}

TEST_F(CalcWindow, AFailureDroppingOneCalculationIsReportedAndTheNextIsStillAsked)
{
    for (int i = 0; i < 3; ++i) {
        if (i > 0) Window->NewCalculation();
        Doc().TypeFlow(20 + i);
    }
    // The answers follow the sequence: No for the first calculation, No for the second, whose
    // removal then throws, OK for the error report, No for the third. That gives four messages,
    // with the error at index 2 and the last question at index 3.
    Window->FailRemovalAt = 2;
    Ui.ScriptResult(mrNo);
    Ui.ScriptResult(mrNo);
    Ui.ScriptResult(mrOk); // the report
    Ui.ScriptResult(mrNo);
    EXPECT_TRUE(Window->FormClose());
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2].Message.DlgType, mtError);
    EXPECT_TRUE(messages[2].Message.Msg.contains(QStringLiteral("entry cannot be dropped")));
    EXPECT_EQ(messages[3].Message.DlgType, mtConfirmation);
    // The list ends empty although the second removal threw before reaching the base class, so one
    // failing entry does not keep the window open.
    EXPECT_EQ(List().GetCount(), 0);
}

TEST_F(CalcWindow, AnExceptionWhileReadingIsReportedAndLeavesTheListAsBefore)
{
    const QString file = Path(QStringLiteral("Ventil.PTW"));
    Doc().TypeFlow(5);
    SaveAs(file);
    ASSERT_TRUE(Window->CloseCalculation(smAsk));
    // The changed value marks the state that must survive. After the failed read both the titles
    // and this 6 have to be there again.
    Doc().TypeFlow(6);
    const QStringList titles = List().Items().stringList();

    Doc().FailOpen = true;
    Ui.ScriptResult(mrOk);
    EXPECT_FALSE(Window->ReadFromFile(file, smAsk, true, true, false, false));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].Message.Msg.contains(QStringLiteral("injected read failure")));
    EXPECT_EQ(List().Items().stringList(), titles);
    EXPECT_EQ(Doc().Flow(), 6.0L);
    // The failed read must also let go of any lock it took, or the file would stay blocked without
    // an entry in the list.
    EXPECT_FALSE(IsLocked(file));
    // An action's exception is shown, the program goes on.
    Doc().FailOpen = true;
    Ui.ScriptResult(mrOk);
    Window->ReadFromFile(file, smAsk, true, true, false, false);
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(CalcWindow, TheRecentFilesMenuShowsAtMostTwenty)
{
    for (int i = 0; i < 25; ++i) MainFileHistory().AddFile(0, Path(QStringLiteral("f%1.PTW").arg(i)));
    // The initial folder is set to the one that holds the files, and the entries below carry bare
    // file names.
    SetStringInRegistry(rkFileDialog, ofInitialDir, Dir.path() + u'/');
    QMenu menu;
    Window->BuildFileHistory(menu);
    EXPECT_EQ(menu.actions().size(), 12); // the options' count
    MainOptions().SetFileHistoryCount(40);
    Window->BuildFileHistory(menu);
    const auto items = menu.actions();
    // The option allows 40 but the menu stops at 20. The menu was already filled with 12 entries,
    // so the second build replaces them; adding would give 32.
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 f24.PTW"));
    EXPECT_EQ(items[8]->text(), QStringLiteral("&9 f16.PTW"));
    // The newest file comes first, so entry i shows file 24 - i. Keys run from 1 to 9 and then on
    // with letters: index 9 gets A with f15, and index 19 gets K with f5.
    EXPECT_EQ(items[9]->text(), QStringLiteral("&A f15.PTW"));
    EXPECT_EQ(items[19]->text(), QStringLiteral("&K f5.PTW"));
    EXPECT_TRUE(items[0]->isCheckable());
}

TEST_F(CalcWindow, OpeningSeveralFilesAtOnceAndCancellingKeepsThoseOpened)
{
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) Window->NewCalculation();
        files << Path(QStringLiteral("M%1.PTW").arg(i));
        Doc().SetIdentifierText(QStringLiteral("M%1").arg(i));
        SaveAs(files.back());
    }
    ASSERT_TRUE(Window->CloseAll(smDiscard));
    EXPECT_EQ(List().GetCount(), 1);
    TScriptedUiService::Answer pick;
    pick.Accepted = true;
    pick.Texts = files;
    Ui.Script(pick);
    Ui.CancelProgressAt = true;
    EXPECT_TRUE(Window->OpenFile(smAsk, true, true, QString(), true));
    // The progress display has to be hidden as the last step even when the user cancels, otherwise
    // it would stay over the window.
    EXPECT_TRUE(Ui.Calls()[Ui.Calls().size() - 1].kind == TScriptedUiService::Call::ckProgressHide);
    // The untouched calculation is named differently from M0 and so does not give way to it. The
    // cancel takes effect after the first file, which stays open and locked, while the second is
    // not touched.
    EXPECT_EQ(List().GetCount(), 2); // the new one and the first file
    EXPECT_TRUE(IsLocked(files[0]));
    EXPECT_FALSE(IsLocked(files[1]));
    bool multi = false;
    for (const auto& c : Ui.Calls())
        if (c.kind == TScriptedUiService::Call::ckFile && c.File.kind == TFileRequest::fkOpen)
            multi = c.File.MultiSelect;
    EXPECT_TRUE(multi);
}

} // namespace

namespace {

TEST_F(CalcWindow, NewTakesTheDefaultTemplateAndTheChoosersTemplate)
{
    QDir().mkpath(Path(QStringLiteral("private")));
    MainOptions().SetPrivateTemplatePath(Path(QStringLiteral("private")) + u'/');
    const QString templ = Path(QStringLiteral("private/Vorlage.PTW"));
    Doc().TypeFlow(33);
    SaveAs(templ);
    ASSERT_TRUE(Window->CloseCalculation(smDiscard));
    EXPECT_FALSE(Window->GetDataChanged()); // the new one in place of the last
    EXPECT_EQ(List().GetCount(), 1);

    const QString cls = Doc().ClassName();
    // Default templates are kept per document class. The entry is emptied again further down, so
    // that the later steps do not start from it unasked.
    MainOptions().SetADefaultTemplate(cls, QStringLiteral("Vorlage"), true);
    Window->NewCalculation();
    EXPECT_EQ(Doc().Flow(), 33.0L);
    EXPECT_FALSE(Window->GetDataChanged());
    EXPECT_TRUE(List().GetFileName().isEmpty());
    MainOptions().SetADefaultTemplate(cls, QString(), true);

    Doc().TypeFlow(1);
    WhenModal<TFormSelectCalcTemp>([](TFormSelectCalcTemp& d) {
        d.SetIsPrivate(true); // the template lies in the private folder
        d.SetTempName(QStringLiteral("Vorlage"));
        d.accept();
    });
    Window->ActionNewDlg->trigger();
    // One calculation replaced the closed one, the second came from the default template and the
    // third from the chooser.
    EXPECT_EQ(List().GetCount(), 3);
    EXPECT_EQ(Doc().Flow(), 33.0L);
    EXPECT_EQ(Window->ActionNewDlg->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));

    // Saved as a template without the name question; the remembered folder stays.
    ASSERT_FALSE(Window->GetDataChanged());
    Doc().TypeFlow(2);
    // A folder the template save does not use, so a save that wrongly remembered its own folder
    // would show up in the check below.
    SetStringInRegistry(rkFileDialog, ofInitialDir, Dir.path() + QStringLiteral("/elsewhere/"));
    WhenModal<TFormSelectCalcTemp>([](TFormSelectCalcTemp& d) {
        d.SetIsPrivate(true);
        d.EditFileName()->setText(QStringLiteral("Second"));
        d.accept();
    });
    EXPECT_TRUE(Window->SaveAsTemplate());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("private/Second.PTW"))));
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofInitialDir, 0),
              Dir.path() + QStringLiteral("/elsewhere/"));
    // The change is in the template only: the calculation itself is still unsaved.
    EXPECT_TRUE(Window->GetDataChanged());
    // An unchanged calculation stays unchanged, however much time the template's save stamp moved on.
    SaveAs(Path(QStringLiteral("Own.PTW")));
    ASSERT_FALSE(Window->GetDataChanged());
    WhenModal<TFormSelectCalcTemp>([](TFormSelectCalcTemp& d) {
        d.SetIsPrivate(true);
        d.EditFileName()->setText(QStringLiteral("Third"));
        d.accept();
    });
    EXPECT_TRUE(Window->SaveAsTemplate());
    EXPECT_FALSE(Window->GetDataChanged());
}

TEST_F(CalcWindow, SavingATemplateLeavesTheCalculationBoundToItsOwnFile)
{
    QDir().mkpath(Path(QStringLiteral("private")));
    MainOptions().SetPrivateTemplatePath(Path(QStringLiteral("private")) + u'/');
    const QString own = Path(QStringLiteral("Own.PTW"));
    Doc().TypeFlow(5);
    SaveAs(own);
    WhenModal<TFormSelectCalcTemp>([](TFormSelectCalcTemp& d) {
        d.SetIsPrivate(true);
        d.EditFileName()->setText(QStringLiteral("Template"));
        d.accept();
    });
    ASSERT_TRUE(Window->SaveAsTemplate());
    // Saving a template writes a copy elsewhere and must not rebind the calculation, or the next
    // straight save would overwrite the template.
    EXPECT_EQ(List().GetFileName(), own);
    Doc().TypeFlow(6);
    EXPECT_TRUE(Window->MuteSave(false));

    // Reads through a separate document, so the values come from the disk and not from the window.
    // The window's own file is read while the window still has it open.
    auto flowIn = [](const QString& file) {
        TCalcWindowTestDocument doc;
        EXPECT_TRUE(doc.ReadFromFile(file)) << file.toStdString();
        return doc.Flow();
    };
    // The 6 typed afterwards went to the calculation's own file, and the template keeps the 5 it
    // was saved with.
    EXPECT_EQ(flowIn(own), 6.0L);
    EXPECT_EQ(flowIn(Path(QStringLiteral("private/Template.PTW"))), 5.0L);
}

} // namespace

namespace {

TEST_F(CalcWindow, TheInformationPageDescribesTheFocusedFieldOfTheWindow)
{
    const QString file = Path(QStringLiteral("Ventil.PTW"));
    Doc().TypeFlow(7);
    SaveAs(file);
    QString cache;
    QTextBrowser browser;
    // Covers plain fields and conditional parts. The Flow part stays because the document has that
    // parameter; the Nix part disappears with its x because nothing has that name, which leaves
    // the two bars side by side in the expected text.
    const QString templ = QStringLiteral(
        "{ParamName}|<!-- FileName Begin -->{FileName}<!-- FileName End -->|"
        "<!-- Param_Flow Begin -->{Param_Flow_Text}<!-- Param_Flow End -->|<!-- Param_Nix Begin -->x"
        "<!-- Param_Nix End -->|{ParamState}");
    {
        // The inner block closes the file, so its content is on disk before FillInfos reads it.
        QFile out(Path(QStringLiteral("Mine.tpl")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(templ.toUtf8());
    }
    FillInfos(Window->FlowEdit, browser, Path(QStringLiteral("Mine.tpl")), cache);
    // The cache keeps the template as read, with its fields unfilled, so it can serve for another
    // control.
    EXPECT_EQ(cache, templ);
    const QString shown = browser.toPlainText();
    const QString flowText = Doc().A->Flow->GetDisplayText();
    EXPECT_EQ(shown, QStringLiteral("Flow|") + file + u'|' + flowText + QStringLiteral("||Eingabewert, Zahlenwert"));

    // A missing file empties the cache and leaves the page; no control leaves it too.
    FillInfos(Window->FlowEdit, browser, Path(QStringLiteral("Fehlt.tpl")), cache);
    EXPECT_TRUE(cache.isEmpty());
    cache = QStringLiteral("neu");
    // Even with text in the cache, a null control leaves the page as it was.
    FillInfos(nullptr, browser, QString(), cache);
    EXPECT_EQ(browser.toPlainText(), shown);
}

// A template that is no text (a picture in its place, a cut-off UTF-8 sequence) is said once, naming it, and
// the page stays as without a template; the file is left as it was.
TEST_F(CalcWindow, ADamagedInformationTemplateIsSaidOnceAndThePageStaysAsWithoutOne)
{
    const struct
    {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"Bild.tpl", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR {ParamName}", 28)},
        {"Abgeschnitten.tpl", QByteArray("{ParamName} Gr\xC3")},
    };
    for (const auto& c : cases) {
        const QString file = Path(QString::fromLatin1(c.Name));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.Bytes);
        }
        // Messages pile up over both cases, so each case compares with the count at its own start.
        const std::size_t before = Messages().size();
        QTextBrowser browser;
        browser.setPlainText(QStringLiteral("leer"));
        QString cache = QStringLiteral("alt");
        // The first pass empties the old cache and reports the file. The second starts with an
        // empty cache, meets the same damage and has to stay silent, so two passes add one
        // message.
        for (int refresh = 0; refresh < 2; ++refresh) {
            FillInfos(Window->FlowEdit, browser, file, cache);
            EXPECT_TRUE(cache.isEmpty()) << c.Name;
            EXPECT_EQ(browser.toPlainText(), QStringLiteral("leer")) << c.Name;
        }
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), before + 1) << c.Name;
        EXPECT_TRUE(messages.back().Message.Msg.contains(file)) << messages.back().Message.Msg.toStdString();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.Bytes) << c.Name;
    }
}

} // namespace

namespace {

// QTest's waiting macros return silently inside a gtest body; this one lets the expectation report.
template <typename F>
bool WaitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(10);
    // The condition is evaluated once more at the end, so something that became true during the
    // last wait still counts. The limit is only an upper bound; the function returns as soon as
    // the condition holds.
    return done();
}

void WriteTemplate(const QString& path, const QString& text)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
}

TEST_F(CalcWindow, InformationRequestsAreGatheredAndTheTemplateIsSearchedAgainOnALanguageChange)
{
    const QString folder = Path(QStringLiteral("InfoTemplates"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder is a program-wide option, so it is remembered here and put back at the end for
    // the tests that follow.
    const QString oldFolder = MainOptions().InfoTemplatesPath();
    MainOptions().SetInfoTemplatesPath(folder);
    Window->SetExtension(QStringLiteral("PTW"));
    WriteTemplate(folder + QStringLiteral("/ParamInfos.tpl"), QStringLiteral("allgemein {ParamName}"));
    QTimer* timer = Window->TimerParamInfosBrowser();
    EXPECT_EQ(timer->interval(), 300);
    EXPECT_TRUE(timer->isSingleShot());

    // Three requests within 300 ms: one refresh, for the control of the last one.
    const int before = Window->ParamInfosRefreshCount();
    for (int i = 0; i < 3; ++i) {
        Window->RequestRefreshParamInfos(Window->FlowEdit);
        QTest::qWait(50);
    }
    // About 150 ms have passed, less than one interval. Each request starts the 300 ms anew, so
    // the single refresh is due some 300 ms after the third request.
    EXPECT_EQ(Window->ParamInfosRefreshCount(), before);
    EXPECT_TRUE(WaitFor([&] { return Window->ParamInfosRefreshCount() == before + 1; }, 2000));
    // Waits longer than another interval, to show that the first two requests do not follow with
    // refreshes of their own.
    QTest::qWait(400);
    EXPECT_EQ(Window->ParamInfosRefreshCount(), before + 1);
    EXPECT_EQ(Window->WebBrowserParamInfos()->toPlainText(), QStringLiteral("allgemein Flow"));
    EXPECT_FALSE(Window->WebBrowserParamInfos()->openLinks());

    // A more specific template is taken only when the search runs again.
    WriteTemplate(folder + QStringLiteral("/ParamInfos_PTW.tpl"), QStringLiteral("PTW {ParamName}"));
    // With false the template found earlier is used again, so the more specific file just written
    // has no effect yet.
    Window->RefreshParamInfos(Window->FlowEdit, false);
    EXPECT_EQ(Window->WebBrowserParamInfos()->toPlainText(), QStringLiteral("allgemein Flow"));
    Ui.ScriptResult(mrOk);
    Window->DoAfterLanguageChanged();
    // The change's own request describes the focused field; here none is focused, so the next request does.
    QTest::qWait(400);
    Window->RequestRefreshParamInfos(Window->FlowEdit);
    WaitFor([&] { return Window->WebBrowserParamInfos()->toPlainText() == QStringLiteral("PTW Flow"); }, 2000);
    EXPECT_EQ(Window->WebBrowserParamInfos()->toPlainText(), QStringLiteral("PTW Flow"));
    WriteTemplate(folder + QStringLiteral("/ParamInfos__de.tpl"), QStringLiteral("de {ParamName}"));
    // With true the search runs at once. Both ParamInfos_PTW and ParamInfos__de now exist, and the
    // language-specific one wins.
    Window->RefreshParamInfos(Window->FlowEdit, true);
    EXPECT_EQ(Window->WebBrowserParamInfos()->toPlainText(), QStringLiteral("de Flow"));

    // None runs while the window closes.
    const int pending = Window->ParamInfosRefreshCount();
    Window->RequestRefreshParamInfos(Window->FlowEdit);
    Window->FormClose();
    // Longer than the 300 ms interval, so the pending request would have fired by now if closing
    // had not stopped it.
    QTest::qWait(450);
    EXPECT_EQ(Window->ParamInfosRefreshCount(), pending);
    MainOptions().SetInfoTemplatesPath(oldFolder);
}

} // namespace

namespace {

// A widget that counts its paints, to see what the window paints and when.
class TPaintCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int Paints = 0;

protected:
    // Counts and draws nothing, so a higher count means that Qt really delivered a paint event to
    // this widget.
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

TEST_F(CalcWindow, PaintingIsFrozenDuringACalculationAndReleasedWhenItThrows)
{
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    auto* field = new TPaintCounter(Window.get());
    field->setGeometry(0, 0, 24, 24);
    field->show();
    // Raised above the window's other children, so that nothing covers it and a repaint request
    // really leads to a paint event.
    field->raise();
    auto* unchanged = new TPaintCounter(Window.get());
    unchanged->setGeometry(30, 0, 24, 24);
    unchanged->show();
    unchanged->raise();
    // Works off the paints caused by showing the widgets, so the counts taken below start from a
    // settled window.
    QCoreApplication::processEvents();
    Window->repaint();
    const int unchangedPaints = unchanged->Paints;
    // A field repainted during a calculation is painted after it, not during it.
    const auto repainted = [&] {
        const int before = field->Paints;
        field->repaint();
        // repaint() paints at once, without waiting for the event loop. An unchanged count
        // therefore means that painting is held back at this moment.
        return field->Paints > before;
    };

    // A calculation runs between the two events.
    Doc().A->DoBeforeCalculate();
    EXPECT_TRUE(Window->PaintingFrozen());
    int before = field->Paints;
    EXPECT_FALSE(repainted());
    Doc().A->DoAfterCalculate();
    EXPECT_FALSE(Window->PaintingFrozen());
    QCoreApplication::sendPostedEvents();
    // The repaint suppressed above is made up for exactly once after the release. The widget
    // beside it asked for nothing and must not be painted, which a repaint of the whole window
    // would do.
    EXPECT_EQ(field->Paints, before + 1);
    // The release paints what changed, not the whole window.
    EXPECT_EQ(unchanged->Paints, unchangedPaints);

    // A throwing one never sends the after event.
    try {
        Doc().A->DoBeforeCalculate();
        throw std::runtime_error("calculation failed");
    } catch (const std::runtime_error&) {
    }
    before = field->Paints;
    EXPECT_FALSE(repainted());
    // With no after event the freeze is still on here, and running the event loop has to lift it.
    // A change that relied on the after event alone would leave the window frozen for good after a
    // failed calculation.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window->PaintingFrozen());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(field->Paints, before + 1);

    // A real calculation leaves the window painting.
    Doc().TypeFlow(3);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window->PaintingFrozen());
    EXPECT_TRUE(repainted());
}

} // namespace
