/*
 * Drives the template chooser against real public and private folders: listing, selecting, saving
 * under a typed name, renaming, deleting, copying and moving. The folders, their permissions and
 * the scripted answers come from the base fixture. A test writes its files, makes the form,
 * selects an entry and then triggers an action. Questions are answered in the order in which the
 * answers were queued, and the result is read from the folders and the recorded messages. Many
 * cases use a template made of two files, where a failure at the second file must not leave the
 * first one changed.
 */
#include "calcui/forms/FormSelectCalcTemp.h"

#include "calcui/forms/tests/TemplateFolders.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelExtCtrls.h"
#include "controls/ui/KelStdCtrls.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>

namespace {

// A template of two files: the scheme and its companion "<name>.dat".
class TTwoFileChooser : public TFormSelectCalcTemp
{
public:
    using TFormSelectCalcTemp::TFormSelectCalcTemp;
    // The companion's name is appended to the full name, so M.unt goes with M.unt.dat. The order
    // counts: the scheme is handled first, and the tests for a failing second file rely on that.
    void GetAssociatedFiles(const QString& file, QStringList& list) override
    {
        list = QStringList{file, file + QStringLiteral(".dat")};
    }
};

// Adds to the folder fixture what the chooser tests share: making a configured form and finding or
// selecting an entry by its caption.
class Chooser : public TemplateFolders
{
protected:
    Chooser() { EnsureCalcUi(); }

    // Sets the extension without a dot. The type parameter lets a test put in the chooser with two
    // files; the form is not shown yet, so a test that checks visibility has to call show()
    // itself.
    template <class T = TFormSelectCalcTemp> std::unique_ptr<T> Make(bool save, bool isPrivate = false)
    {
        auto form = std::make_unique<T>();
        form->SetFileExt(QStringLiteral("unt"));
        form->SetImageIndex(1);
        form->SetWantSave(save);
        form->SetIsPrivate(isPrivate);
        return form;
    }
    static QListWidgetItem* Item(TFormSelectCalcTemp& form, const QString& caption)
    {
        // The caption includes the extension and must match exactly, "SI.unt" and not "SI". An
        // entry that is not listed gives null.
        const auto found = form.ListView()->findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void Select(TFormSelectCalcTemp& form, const QString& caption)
    {
        QListWidgetItem* item = Item(form, caption);
        // A missing entry ends only this helper, not the test that called it; the caption in the
        // failure text tells which one was sought.
        ASSERT_NE(item, nullptr) << caption.toStdString();
        form.ListView()->setCurrentItem(item);
    }
    QString Trashed(const QString& name) const
    {
        // The place of the trash for the current user on a Linux desktop. A deleted file keeps its
        // name there as long as none of that name is in it already.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Trash/files/") + name;
    }
};

TEST_F(Chooser, AnEmptyFolderShowsOnlyTheLabel)
{
    auto form = Make(false);
    form->show();
    // isVisible() is false for the children of a hidden window, so the checks would mean nothing
    // without show().
    EXPECT_FALSE(form->ListView()->isVisible());
    EXPECT_TRUE(form->EmptyLabel()->isVisible());
    EXPECT_EQ(form->EmptyLabel()->text(), QStringLiteral("Es sind keine Vorlagen vorhanden!"));
    EXPECT_FALSE(form->ButtonOk()->isEnabled());
    EXPECT_FALSE(form->FileNameRow()->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vorlage auswaehlen"));
    EXPECT_EQ(form->ButtonOk()->text(), QStringLiteral("Ok"));
    SaveScreenshot(*form, QStringLiteral("chooser_empty"));
    form->SetWantSelectNone(true);
    EXPECT_TRUE(form->ButtonSelectNone()->isVisible());
    // With "none" as a permitted choice there is something to confirm although the list is empty.
    EXPECT_TRUE(form->ButtonOk()->isEnabled());
}

TEST_F(Chooser, ListsTheFilesOfItsKindAndSelectingOneEnablesOk)
{
    Write(Public() + QStringLiteral("SI.unt"), "0 ");
    // The extension in capitals counts as the same kind, while the .sgn file and the one in the
    // private folder must stay out of the list.
    Write(Public() + QStringLiteral("Imperial.UNT"), "1 ");
    Write(Public() + QStringLiteral("Standard.sgn"), "5 ");
    Write(Private() + QStringLiteral("Mine.unt"), "2 ");
    auto form = Make(false);
    form->show();
    QStringList captions;
    for (int i = 0; i < form->ListView()->count(); ++i) captions << form->ListView()->item(i)->text();
    // The order is that of the names and not the order in which the files were written.
    EXPECT_EQ(captions, QStringList({"Imperial.UNT", "SI.unt"}));
    EXPECT_TRUE(form->ListView()->isVisible());
    EXPECT_EQ(form->ListView()->toolTip(), Public());
    EXPECT_FALSE(form->ButtonOk()->isEnabled());
    Select(*form, QStringLiteral("SI.unt"));
    EXPECT_TRUE(form->ButtonOk()->isEnabled());
    EXPECT_EQ(form->FileName(), Public() + QStringLiteral("SI.unt"));
    EXPECT_EQ(form->TempName(), QStringLiteral("SI"));
    EXPECT_FALSE(form->IsPrivate());
    SaveScreenshot(*form, QStringLiteral("chooser_public"));

    // Tab 0 is the public folder and tab 1 the private one.
    form->Tabs()->setCurrentIndex(1);
    EXPECT_TRUE(form->IsPrivate());
    EXPECT_EQ(form->ListView()->count(), 1);
    EXPECT_EQ(form->ListView()->item(0)->text(), QStringLiteral("Mine.unt"));
    EXPECT_EQ(form->Path(), Private());
    // The name is given without an extension and still finds the entry "Mine.unt".
    form->SetTempName(QStringLiteral("Mine"));
    EXPECT_EQ(form->ListView()->currentItem()->text(), QStringLiteral("Mine.unt"));
    EXPECT_EQ(form->FileName(), Private() + QStringLiteral("Mine.unt"));
    SaveScreenshot(*form, QStringLiteral("chooser_private"));
}

TEST_F(Chooser, SaveModeTakesTheTypedNameAndAReadOnlyFolderDisablesOk)
{
    // The first argument picks the folder, false for the public and true for the private one. It
    // is set before the form is made, so the tab's caption already carries the note.
    Grant(false, ReadOnly());
    auto form = Make(true);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Als Vorlage speichern..."));
    EXPECT_EQ(form->ButtonOk()->text(), QStringLiteral("Speichern"));
    EXPECT_TRUE(form->FileNameRow()->isVisible());
    EXPECT_EQ(form->Tabs()->tabText(0), QStringLiteral("Oeffentliche [nur lesen]"));
    EXPECT_EQ(form->Tabs()->tabText(1), QStringLiteral("Private"));
    QTest::keyClicks(form->EditFileName(), QStringLiteral("Neu"));
    EXPECT_EQ(form->TempName(), QStringLiteral("Neu"));
    // The typed name is fine, but the public folder takes no new files. Changing to the private
    // folder is enough to enable the button, and the name is kept.
    EXPECT_FALSE(form->ButtonOk()->isEnabled());
    form->SetIsPrivate(true);
    EXPECT_TRUE(form->ButtonOk()->isEnabled());
    // The name is put together from the folder, the typed text and the extension.
    EXPECT_EQ(form->FileName(), Private() + QStringLiteral("Neu.unt"));
    // A typed name that would leave the folder keeps the dialog open.
    form->EditFileName()->setText(QStringLiteral("../Neu"));
    form->ButtonOk()->click();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
    form->EditFileName()->setText(QStringLiteral("Neu"));
    form->ButtonOk()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // A folder that allows nothing has no tab.
    Grant(false, TFilePermissions{});
    // Changed permissions are taken over into the tabs here.
    form->RefreshTabSheets();
    EXPECT_FALSE(form->Tabs()->isTabVisible(0));
    EXPECT_TRUE(form->Tabs()->isTabVisible(1));
}

// Each action depends on the folders it changes: delete on the folder shown, copy on the other
// one, and move on being able to put the file into the other one.
TEST_F(Chooser, PopupStatesFollowThePermissions)
{
    Write(Public() + QStringLiteral("SI.unt"), "0 ");
    auto form = Make(false);
    form->InitPopup();
    EXPECT_FALSE(form->ActionRename()->isEnabled()); // nothing selected
    // Selecting an entry updates the actions by itself; InitPopup is not called again.
    Select(*form, QStringLiteral("SI.unt"));
    EXPECT_EQ(form->ActionMove()->text(), QStringLiteral("In die privaten verschieben"));
    EXPECT_EQ(form->ActionCopy()->text(), QStringLiteral("In die privaten kopieren"));
    EXPECT_TRUE(form->ActionRename()->isEnabled());
    EXPECT_TRUE(form->ActionDelete()->isEnabled());
    EXPECT_TRUE(form->ActionMove()->isEnabled());
    EXPECT_TRUE(form->ActionCopy()->isEnabled());

    Grant(true, ReadOnly()); // nothing can be made in the private folder
    // Renaming can be switched off on its own, although the public folder still permits it.
    form->SetCanRename(false);
    Select(*form, QStringLiteral("SI.unt"));
    EXPECT_FALSE(form->ActionRename()->isEnabled());
    // Deleting touches only the public folder, so the limits of the private one do not matter.
    EXPECT_TRUE(form->ActionDelete()->isEnabled());
    EXPECT_FALSE(form->ActionMove()->isEnabled());
    EXPECT_FALSE(form->ActionCopy()->isEnabled());

    Write(Private() + QStringLiteral("Mine.unt"), "0 ");
    form->SetIsPrivate(true);
    Select(*form, QStringLiteral("Mine.unt"));
    EXPECT_EQ(form->ActionMove()->text(), QStringLiteral("In die oeffentlichen verschieben"));
    EXPECT_FALSE(form->ActionDelete()->isEnabled());
    // A copy only reads from the private folder, so its read-only state does not prevent it.
    EXPECT_TRUE(form->ActionCopy()->isEnabled());
}

TEST_F(Chooser, RenamingInPlaceRenamesTheFile)
{
    Write(Public() + QStringLiteral("Alt.unt"), "1 ");
    auto form = Make(false);
    form->show();
    Select(*form, QStringLiteral("Alt.unt"));
    QTest::keyClick(form->ListView(), Qt::Key_F2);
    ASSERT_TRUE(form->Editing());
    // While the name is edited, Return belongs to the editor. Were the button still the default
    // one, Return would close the dialog as well.
    EXPECT_FALSE(form->ButtonOk()->isDefault());
    auto* editor = qobject_cast<QLineEdit*>(form->ListView()->indexWidget(form->ListView()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    // Replaces the whole caption with its extension. The file is named "Neu.unt" all the same, so
    // the extension is added to the typed name.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Neu"));
    SaveScreenshot(*form, QStringLiteral("chooser_renaming"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits the edit queued
    EXPECT_FALSE(form->Editing());
    EXPECT_TRUE(form->ButtonOk()->isDefault());
    EXPECT_EQ(Names(Public()), QStringList({"Neu.unt"}));
    // The content shows that the file was renamed and not created anew.
    EXPECT_EQ(Read(Public() + QStringLiteral("Neu.unt")), "1 ");
    EXPECT_NE(Item(*form, QStringLiteral("Neu.unt")), nullptr);
    EXPECT_TRUE(form->isVisible()); // Return ended the edit, not the dialog
}

TEST_F(Chooser, EscapeWhileRenamingEndsTheEditNotTheDialog)
{
    Write(Public() + QStringLiteral("Alt.unt"), "1 ");
    auto form = Make(false);
    form->show();
    Select(*form, QStringLiteral("Alt.unt"));
    form->ActionRename()->trigger();
    auto* editor = qobject_cast<QLineEdit*>(form->ListView()->indexWidget(form->ListView()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Neu"));
    // Escape would normally close a dialog. Here it must end only the editor, drop the typed name
    // and make the button the default again.
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Editing());
    EXPECT_TRUE(form->ButtonOk()->isDefault());
    EXPECT_EQ(Names(Public()), QStringList({"Alt.unt"}));
    // Without the folder's rename permission F2 starts nothing.
    Grant(false, TFilePermissions{true, true, true, false, true, true});
    Select(*form, QStringLiteral("Alt.unt"));
    QTest::keyClick(form->ListView(), Qt::Key_F2);
    EXPECT_FALSE(form->Editing());
}

TEST_F(Chooser, RenamingOntoAnExistingNameChangesNoFile)
{
    Write(Public() + QStringLiteral("A.unt"), "a");
    Write(Public() + QStringLiteral("A.unt.dat"), "a2");
    Write(Public() + QStringLiteral("B.unt.dat"), "b2"); // only the companion of B exists
    auto form = Make<TTwoFileChooser>(false);
    const QString a = Public() + QStringLiteral("A.unt");
    // A.unt goes to B.unt without trouble because that name is free. A.unt.dat then meets the
    // existing B.unt.dat, so the first step has to be undone and the call returns false.
    EXPECT_FALSE(form->RenameTemplate(a, Public() + QStringLiteral("B.unt")));
    EXPECT_EQ(MessageTexts(),
              std::vector<QString>{QStringLiteral("Eine Datei mit diesem Namen existiert bereits!")});
    // The first file had been renamed and is back.
    EXPECT_EQ(Names(Public()), QStringList({"A.unt", "A.unt.dat", "B.unt.dat"}));
    EXPECT_EQ(Read(a), "a");
    EXPECT_EQ(Read(Public() + QStringLiteral("B.unt.dat")), "b2");
}

TEST_F(Chooser, ANameThatLeavesItsFolderIsRefused)
{
    Write(Public() + QStringLiteral("A.unt"), "a");
    auto form = Make(false);
    form->show();
    // Covers separators, the parent folder and characters that Linux itself would allow in a name
    // but that are refused here too.
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("a\\b"), QStringLiteral("a:b"), QStringLiteral("a?")}) {
        // A fresh service forgets the messages of the previous name, so the count of 1 applies to
        // each name by itself.
        FScript = TScriptedUiService();
        Select(*form, QStringLiteral("A.unt"));
        QTest::keyClick(form->ListView(), Qt::Key_F2);
        auto* editor =
            qobject_cast<QLineEdit*>(form->ListView()->indexWidget(form->ListView()->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(FScript.MessageCalls().size(), 1u) << name.toStdString();
        EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
        EXPECT_EQ(Names(Public()), QStringList({"A.unt"})) << name.toStdString();
        // A file moved out of its folder by "../x" would be missed by looking only at the public
        // folder, so this folder is checked for stray files too.
        EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList());
        // The entry must show its old caption again, in step with the file that was not renamed.
        EXPECT_NE(Item(*form, QStringLiteral("A.unt")), nullptr);
    }
}

TEST_F(Chooser, DeletingGoesToTheTrashUnlessShiftAloneIsHeld)
{
    Write(Public() + QStringLiteral("Trash.unt"), "t");
    Write(Public() + QStringLiteral("Gone.unt"), "g");
    auto form = Make(false);
    form->show();
    // The key is sent to the window and not to a widget, so the form has to be active and the list
    // must have the focus for it to arrive there.
    QApplication::setActiveWindow(form.get());
    form->ListView()->setFocus();

    // The confirmation appears while the key is being handled, so its answer has to wait in the
    // script already.
    FScript.ScriptResult(mrYes); // the confirmation of the first file
    Select(*form, QStringLiteral("Trash.unt"));
    QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(Public() + QStringLiteral("Trash.unt")));
    EXPECT_TRUE(QFileInfo::exists(Trashed(QStringLiteral("Trash.unt"))));

    FScript.ScriptResult(mrYes);
    Select(*form, QStringLiteral("Gone.unt"));
    QTest::keyClick(form->windowHandle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(QFileInfo::exists(Public() + QStringLiteral("Gone.unt")));
    // Neither in the folder nor in the trash: with Shift the file is deleted for good.
    EXPECT_FALSE(QFileInfo::exists(Trashed(QStringLiteral("Gone.unt"))));
    // One confirmation for each of the two files; Shift does not skip the question.
    EXPECT_EQ(FScript.MessageCalls().size(), 2u);
    EXPECT_EQ(form->ListView()->count(), 0);
    EXPECT_TRUE(form->EmptyLabel()->isVisible());
}

TEST_F(Chooser, ANoToTheDeleteConfirmationKeepsTheTemplate)
{
    Write(Public() + QStringLiteral("Keep.unt"), "k");
    Write(Public() + QStringLiteral("Keep.unt.dat"), "k2");
    auto form = Make<TTwoFileChooser>(false);
    Select(*form, QStringLiteral("Keep.unt"));
    FScript.ScriptResult(mrNo);
    // The call returns true although nothing was deleted, so the result must not be read as
    // success. The failure is told by the second message, after the question itself.
    EXPECT_TRUE(form->DeleteSelected());
    // The first file failed, so the companion was not touched either.
    EXPECT_EQ(Names(Public()), QStringList({"Keep.unt", "Keep.unt.dat"}));
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts()[1], QStringLiteral("Die Datei konnte nicht geloescht werden!"));
}

TEST_F(Chooser, CopyingOntoAnExistingTemplateAsksOnce)
{
    Write(Public() + QStringLiteral("T.unt"), "new");
    Write(Public() + QStringLiteral("T.unt.dat"), "new2");
    Write(Private() + QStringLiteral("T.unt"), "old");
    Write(Private() + QStringLiteral("T.unt.dat"), "old2");
    auto form = Make<TTwoFileChooser>(false);
    Select(*form, QStringLiteral("T.unt"));
    FScript.ScriptResult(mrYes); // overwrite?
    FScript.ScriptResult(mrYes); // the deletion of the first target of a two-file template
    FScript.ScriptResult(mrYes); // and of the companion, which is not of the listed kind
    // Overwriting takes three answers: one for the template as a whole and one for each of its two
    // existing target files. The whole question is asked once and not per file.
    form->CopySelected();
    const auto texts = MessageTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], QStringLiteral("Diese Vorlage existiert bereits. Moechten Sie sie ueberschreiben?"));
    EXPECT_EQ(texts[1],
              QStringLiteral("Soll ") + Private() + QStringLiteral("T.unt wirklich geloescht werden?"));
    EXPECT_EQ(texts[2],
              QStringLiteral("Soll ") + Private() + QStringLiteral("T.unt.dat wirklich geloescht werden?"));
    EXPECT_EQ(Read(Private() + QStringLiteral("T.unt")), "new");
    EXPECT_EQ(Read(Private() + QStringLiteral("T.unt.dat")), "new2");
    EXPECT_EQ(Names(Private()), QStringList({"T.unt", "T.unt.dat"}));
    EXPECT_EQ(Read(Public() + QStringLiteral("T.unt")), "new");

    // A No, to the question or to a deletion, keeps every target file as it was.
    Write(Public() + QStringLiteral("T.unt"), "newer");
    // 0 refuses the overwriting at once. 2 gives Yes, Yes, No: the first target was already given
    // up when the companion is refused, so it has to come back with its content "new".
    for (const int noAt : {0, 2}) {
        FScript = TScriptedUiService();
        for (int i = 0; i < 3; ++i) FScript.ScriptResult(i == noAt ? mrNo : mrYes);
        Select(*form, QStringLiteral("T.unt"));
        form->CopySelected();
        ASSERT_FALSE(MessageTexts().empty());
        EXPECT_EQ(Read(Private() + QStringLiteral("T.unt")), "new");
        EXPECT_EQ(Read(Private() + QStringLiteral("T.unt.dat")), "new2");
        EXPECT_EQ(Names(Private()), QStringList({"T.unt", "T.unt.dat"}));
        // Both refusals end with the same message, whichever question was answered with No.
        EXPECT_EQ(MessageTexts().back(), QStringLiteral("Die Vorlage konnte nicht kopiert werden."));
    }
}

TEST_F(Chooser, AFailedCopyLeavesTheTargetsFilesIntact)
{
    Write(Public() + QStringLiteral("T.unt"), "new"); // its companion is missing: the second copy fails
    Write(Private() + QStringLiteral("T.unt"), "old");
    Write(Private() + QStringLiteral("T.unt.dat"), "old2");
    auto form = Make<TTwoFileChooser>(false);
    Select(*form, QStringLiteral("T.unt"));
    // The answers agree to losing both old files, so only the form's own care can keep them when
    // the second copy fails.
    for (int i = 0; i < 3; ++i) FScript.ScriptResult(mrYes); // overwrite, and both deletions
    form->CopySelected();
    EXPECT_EQ(Read(Private() + QStringLiteral("T.unt")), "old");
    EXPECT_EQ(Read(Private() + QStringLiteral("T.unt.dat")), "old2");
    // Also rules out that files set aside or half copied remain under other names.
    EXPECT_EQ(Names(Private()), QStringList({"T.unt", "T.unt.dat"})); // no copy left behind
    const auto texts = MessageTexts();
    // Three questions and then the failure.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3], QStringLiteral("Die Vorlage konnte nicht kopiert werden."));
}

TEST_F(Chooser, ATwoFileMoveWhoseSecondFileFailsMovesTheFirstBack)
{
    Write(Public() + QStringLiteral("M.unt"), "m"); // the companion is missing
    auto form = Make<TTwoFileChooser>(false);
    Select(*form, QStringLiteral("M.unt"));
    // M.unt is moved first, then its missing companion fails, so M.unt has to return to the public
    // folder. The private folder is empty, which is why no question comes before the message.
    form->MoveSelected();
    EXPECT_EQ(Names(Public()), QStringList({"M.unt"}));
    EXPECT_EQ(Read(Public() + QStringLiteral("M.unt")), "m");
    EXPECT_EQ(Names(Private()), QStringList());
    EXPECT_EQ(MessageTexts(),
              std::vector<QString>{QStringLiteral("Die Vorlage konnte nicht verschoben werden.")});
}

TEST_F(Chooser, AMoveReplacesTheTargetWithoutAskingToOverwrite)
{
    Write(Public() + QStringLiteral("M.unt"), "m");
    Write(Public() + QStringLiteral("M.unt.dat"), "m2");
    // Only the first of the two target files exists, so there is one confirmation and not two.
    // Moving asks nothing about overwriting the template as a whole.
    Write(Private() + QStringLiteral("M.unt"), "old");
    auto form = Make<TTwoFileChooser>(false);
    Select(*form, QStringLiteral("M.unt"));
    FScript.ScriptResult(mrYes); // the shell's confirmation of the first target
    form->MoveSelected();
    EXPECT_EQ(Names(Public()), QStringList());
    EXPECT_EQ(Read(Private() + QStringLiteral("M.unt")), "m");
    EXPECT_EQ(Read(Private() + QStringLiteral("M.unt.dat")), "m2");
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_TRUE(MessageTexts()[0].startsWith(QStringLiteral("Soll ")));
    // The list follows the move without a refresh from outside.
    EXPECT_EQ(form->ListView()->count(), 0);
}

TEST_F(Chooser, SelectNoneClearsTheChoiceAndTheOptionsObjectCanBeAnother)
{
    Write(Public() + QStringLiteral("SI.unt"), "0 ");
    auto form = Make(false);
    form->SetWantSelectNone(true);
    Select(*form, QStringLiteral("SI.unt"));
    form->ButtonSelectNone()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // An entry is selected when the button is clicked, so the empty name shows that the choice was
    // dropped while the dialog still ended as accepted.
    EXPECT_TRUE(form->FileName().isEmpty());

    // Declared before the form that gets its address, so it is still alive when the form is
    // destroyed.
    TMainOptions other;
    QTemporaryDir otherPublic;
    // Ends with a slash because names are appended to the folder's path directly.
    other.SetPublicTemplatePath(otherPublic.path() + u'/');
    other.SetPermissions(false, All());
    Write(otherPublic.filePath(QStringLiteral("Other.unt")), "0 ");
    auto second = std::make_unique<TFormSelectCalcTemp>();
    // Set before the extension, so that the files are looked up in the folder of this object and
    // not in that of the global options.
    second->SetMainOptions(&other);
    second->SetFileExt(QStringLiteral("unt"));
    ASSERT_EQ(second->ListView()->count(), 1);
    EXPECT_EQ(second->ListView()->item(0)->text(), QStringLiteral("Other.unt"));
}

TEST(NameDialog, TakesOnlyItsCharacters)
{
    TFormNameDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DEVAVU 7.0"));
    EXPECT_EQ(dialog.Caption(), QStringLiteral("Bitte waehlen Sie hier einen neuen Namen:"));
    dialog.SetIdent(QStringLiteral("Alt"));
    dialog.show();
    // Holds as well when the application has no focus widget, which can happen on a display that
    // does not activate windows.
    EXPECT_EQ(QApplication::focusWidget() == dialog.EditName() || dialog.EditName()->hasFocus() ||
                  !QApplication::focusWidget(),
              true);
    dialog.EditName()->selectAll();
    // The characters "/", ":" and "?" are dropped one by one while typing and the rest stays.
    // Blanks, brackets and the letter outside ASCII are allowed.
    QTest::keyClicks(dialog.EditName(), QStringLiteral("Gas/Mix: 1 (ß)?"));
    EXPECT_EQ(dialog.GetIdent(), QStringLiteral("GasMix 1 (ß)"));
    dialog.SetCaption(QStringLiteral("Neuer Name der Mischung:"));
    EXPECT_EQ(dialog.Caption(), QStringLiteral("Neuer Name der Mischung:"));
    SaveScreenshot(dialog, QStringLiteral("name_dialog"));
    // With the field hidden there is no name to give, even though its text is still there.
    dialog.EditName()->hide();
    EXPECT_TRUE(dialog.GetIdent().isEmpty());
}

} // namespace
