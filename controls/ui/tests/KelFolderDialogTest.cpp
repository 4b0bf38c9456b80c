/*
 * Runs the folder browser and the open dialog against real temporary directories, with the answers
 * of the user interface scripted beforehand. A folder test queues one step per opening of the
 * browser, then calls Execute, which blocks while a timer runs the step and clicks buttons. Steps
 * write what they see into locals of the test, which are checked once Execute has returned. The
 * open dialog tests lay out files in a few folders and check which one a lookup picks and what it
 * writes back.
 */
#include "controls/ui/KelFolderDialog.h"

#include "foundation/decl/Paths.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class FolderDialog : public testing::Test
{
protected:
    FolderDialog() : FUi(FScript)
    {
        QDir().mkpath(Data());
        FDialog.Folder = Data();
        // Each opening of the browser runs the next step once the browser has started.
        FDialog.OnInitialized = [this](TKelFolderDialog*, QDialog*) {
            // The number is taken now and captured by value, so the delayed step belongs to this
            // opening even if FOpened moves on.
            const std::size_t step = FOpened++;
            QTimer::singleShot(0, [this, step] {
                // An opening beyond the queued steps is rejected, so that an unexpected reopening
                // ends Execute instead of blocking the test. FOpened still counts it.
                if (step < FSteps.size())
                    FSteps[step](*FDialog.DialogHandle());
                else
                    FDialog.DialogHandle()->reject();
            });
        };
    }

    QString Data() const { return FDir.filePath(QStringLiteral("Data")); }

    // The order of these members matters: they are built top down and destroyed bottom up, so
    // FScript exists before FUi takes it and is still there when FUi goes.
    QTemporaryDir FDir;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
    TKelFolderDialog FDialog;
    std::vector<std::function<void(TKelFolderBrowser&)>> FSteps;
    std::size_t FOpened = 0;
};

TEST_F(FolderDialog, ANewFolderIsMadeInTheSelectedOneAndTheBrowserReopensWithIt)
{
    // The answer is queued before Execute because the name is asked for inside the button click of
    // the first step.
    TScriptedUiService::Answer name;
    name.Accepted = true;
    name.Text = QStringLiteral("New");
    FScript.Script(name);
    QString selectedOnReopen, statusOnReopen;
    FSteps.push_back([](TKelFolderBrowser& b) {
        // The folder has to come without doubled or trailing separators, since the checks below
        // compare it as plain text with paths built by hand.
        EXPECT_EQ(b.CurrentFolder(), QDir::cleanPath(b.CurrentFolder()));
        b.NewFolderButton()->click();
    });
    // This step may capture the test's locals by reference because Execute returns before they go
    // out of scope.
    FSteps.push_back([&](TKelFolderBrowser& b) {
        selectedOnReopen = b.CurrentFolder();
        statusOnReopen = b.Status()->text();
        SaveScreenshot(b, QStringLiteral("folder_dialog"));
        b.ButtonOk()->click();
    });
    ASSERT_TRUE(FDialog.Execute());
    EXPECT_EQ(FOpened, 2u);
    const QString made = Data() + QStringLiteral("/New");
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(selectedOnReopen, made);
    EXPECT_EQ(FDialog.Folder, made);
    EXPECT_EQ(FDialog.SelectedFolder, made);
    // Only the last component counts, so a status that shows the path shortened in front still
    // matches: ".../Data/New" is reduced to "/New".
    EXPECT_TRUE(made.endsWith(statusOnReopen.mid(statusOnReopen.lastIndexOf(u'/'))));
    ASSERT_EQ(FScript.Calls().size(), 1u);
    EXPECT_EQ(FScript.Calls()[0].Input.Caption, QStringLiteral("Neuer Ordner"));
    EXPECT_TRUE(FScript.Calls()[0].Input.Value.isEmpty());
}

TEST_F(FolderDialog, ACancelledNameChangesNothing)
{
    FScript.Script(TScriptedUiService::Answer{}); // the name input cancelled
    QString selectedAfter;
    bool okEnabled = false;
    FSteps.push_back([&](TKelFolderBrowser& b) {
        b.NewFolderButton()->click();
        // A cancelled name leaves the browser open, so the same step can go on reading it after
        // the click.
        selectedAfter = b.CurrentFolder();
        okEnabled = b.ButtonOk()->isEnabled();
        b.ButtonCancel()->click();
    });
    EXPECT_FALSE(FDialog.Execute());
    EXPECT_EQ(FOpened, 1u); // not reopened
    EXPECT_EQ(selectedAfter, Data());
    EXPECT_TRUE(okEnabled);
    // With "." and ".." filtered out, an empty list proves that no entry of any listed kind was
    // made.
    EXPECT_EQ(QDir(Data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(FolderDialog, AFolderThatCannotBeMadeIsReportedAndTheBrowserReopensAtTheSelection)
{
    // A regular file called "plain" stands where "plain/x" would need a folder. Creation therefore
    // fails whatever rights the test runs with.
    QFile plain(Data() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    TScriptedUiService::Answer name;
    name.Accepted = true;
    name.Text = QStringLiteral("plain/x");
    FScript.Script(name);
    QString selectedOnReopen;
    FSteps.push_back([](TKelFolderBrowser& b) { b.NewFolderButton()->click(); });
    FSteps.push_back([&](TKelFolderBrowser& b) {
        selectedOnReopen = b.CurrentFolder();
        b.ButtonCancel()->click();
    });
    EXPECT_FALSE(FDialog.Execute());
    EXPECT_EQ(FOpened, 2u);
    EXPECT_EQ(selectedOnReopen, Data());
    const auto boxes = FScript.MessageCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Message.Caption, QStringLiteral("Neuer Ordner"));
    EXPECT_EQ(boxes[0].Message.DlgType, mtWarning);
    // Just the beginning is compared; the text after the line break is left open.
    EXPECT_TRUE(boxes[0].Message.Msg.startsWith(QStringLiteral("Der Ordner kann nicht angelegt werden.\n")));
}

TEST_F(FolderDialog, OnlyFileSystemLetsOkFollowTheSelection)
{
    struct Case
    {
        TBrowseInfoFlagSet flags;
        // The expected state of OK while nothing is selected: disabled with OnlyFileSystem,
        // enabled without it.
        bool okWithoutSelection;
    };
    for (const Case c : {Case{ShowPath | OnlyFileSystem, false}, Case{ShowPath, true}}) {
        // Both cases share one dialog. If FOpened stayed at 1, the second run would look for a
        // second step, find only one queued and be rejected. Folder is reset too, as the first run
        // leaves it at FDir.path().
        FOpened = 0;
        FSteps.clear();
        FDialog.Folder = Data();
        FDialog.SetFlags(c.flags);
        // okSelected, newCleared and okAgain start with the value the checks refuse, so a step
        // that never ran is noticed.
        bool okSelected = false, okCleared = true, newCleared = true, okAgain = false;
        FSteps.push_back([&](TKelFolderBrowser& b) {
            okSelected = b.ButtonOk()->isEnabled();
            // An empty path clears the selection. The new folder button then has no parent folder
            // to work in and is disabled in both cases, unlike OK.
            b.SelectFolder(QString());
            okCleared = b.ButtonOk()->isEnabled();
            newCleared = b.NewFolderButton()->isEnabled();
            b.SelectFolder(FDir.path());
            okAgain = b.ButtonOk()->isEnabled() && b.NewFolderButton()->isEnabled();
            b.ButtonOk()->click();
        });
        ASSERT_TRUE(FDialog.Execute());
        EXPECT_TRUE(okSelected);
        EXPECT_EQ(okCleared, c.okWithoutSelection);
        EXPECT_FALSE(newCleared);
        EXPECT_TRUE(okAgain);
        EXPECT_EQ(FDialog.Folder, FDir.path());
    }
}

TEST_F(FolderDialog, TheNewFolderButtonFollowsItsProperties)
{
    // Set before the browser exists, so the value has to be applied on opening. The setters inside
    // the step act on the open browser and have to show at once.
    FDialog.SetNewFolderVisible(false);
    bool visible = true, enabled = true;
    QRect place;
    FSteps.push_back([&](TKelFolderBrowser& b) {
        visible = b.NewFolderButton()->isVisible();
        FDialog.SetNewFolderVisible(true);
        FDialog.SetNewFolderEnabled(false);
        enabled = b.NewFolderButton()->isEnabled();
        FDialog.SetNewFolderCaption(QStringLiteral("Ordner anlegen"));
        place = b.NewFolderButton()->geometry();
        EXPECT_EQ(b.NewFolderButton()->text(), QStringLiteral("Ordner anlegen"));
        EXPECT_TRUE(b.NewFolderButton()->isVisible());
        b.ButtonCancel()->click();
    });
    FDialog.Execute();
    EXPECT_FALSE(visible);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(place.left(), 12); // 96 pixels per inch offscreen
    // The width has only a lower bound, because the room the caption needs depends on the font.
    EXPECT_GE(place.width(), 75);
}

// A program folder of its own, with "Daten/".
class OpenDialog : public testing::Test
{
protected:
    OpenDialog() : FProgram(FDir.filePath(QStringLiteral("program")))
    {
        // mkpath also makes the missing parents, so "program" comes into being along with
        // "program/Daten".
        for (const char* folder : {"program/Daten", "initial", "given"}) QDir().mkpath(FDir.filePath(folder));
    }
    // Makes an empty file. Its folder must exist already, since opening a file for writing creates
    // no folders. A failed ASSERT leaves only this helper, while the test runs on.
    void Touch(const QString& relative)
    {
        QFile f(FDir.filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString At(const char* relative) const { return FDir.filePath(QString::fromLatin1(relative)); }

    // FDir must come before FProgram, whose path is built from it.
    QTemporaryDir FDir;
    TExePathScope FProgram;
};

TEST_F(OpenDialog, GetDBPathLooksInTheDialogsFolderThenTheGivenOneThenDaten)
{
    // "Mat.CDS" lies in all three searched folders and so shows which one wins. Each other file
    // exists in a single place and shows that the search gets that far.
    Touch(QStringLiteral("initial/Mat.CDS"));
    Touch(QStringLiteral("given/Mat.CDS"));
    Touch(QStringLiteral("given/Only.CDS"));
    Touch(QStringLiteral("program/Daten/Mat.CDS"));
    Touch(QStringLiteral("program/Daten/Daten.CDS"));
    Touch(QStringLiteral("program/Prog.CDS"));
    struct Case
    {
        QString fileName;
        QString initialDir;
        // Whether a hit directly in the program folder counts. "Prog.CDS" lies there and is found
        // only in the row that sets this.
        bool acceptProgramFolder;
        bool found;
        QString foundName;
        // The dialog's folder moves along with the search even if it fails: "None.CDS" starts at
        // "initial" and ends at the program folder. Only an empty file name leaves it alone.
        QString initialAfter;
    };
    const QString daten = At("program") + QStringLiteral("/Daten/");
    const QString program = At("program") + u'/';
    // In the fourth row the path in front of the name is dropped: "/elsewhere/Mat.CDS" with no
    // initial folder is looked up as "Mat.CDS" and found in "given".
    const Case cases[] = {
        {"Mat.CDS", At("initial"), false, true, At("initial/Mat.CDS"), At("initial")},
        {"Only.CDS", At("initial"), false, true, At("given/Only.CDS"), At("given")},
        {"Daten.CDS", At("initial"), false, true, daten + "Daten.CDS", daten},
        {"/elsewhere/Mat.CDS", QString(), false, true, At("given/Mat.CDS"), At("given")},
        {"Prog.CDS", At("initial"), false, false, "Prog.CDS", program},
        {"Prog.CDS", At("initial"), true, true, program + "Prog.CDS", program},
        {"None.CDS", At("initial"), true, false, "None.CDS", program},
        {QString(), At("initial"), true, false, QString(), At("initial")},
    };
    for (const Case& c : cases) {
        TKelOpenDialog dialog;
        dialog.FileName = c.fileName;
        dialog.InitialDir = c.initialDir;
        EXPECT_EQ(dialog.GetDBPath(At("given"), c.acceptProgramFolder), c.found) << c.fileName.toStdString();
        if (c.found) {
            // Both sides are normalised because some expected paths are built with a trailing
            // slash and others without.
            EXPECT_EQ(QDir::cleanPath(dialog.FileName), QDir::cleanPath(c.foundName));
        }
        EXPECT_EQ(QDir::cleanPath(dialog.InitialDir), QDir::cleanPath(c.initialAfter))
            << c.fileName.toStdString();
    }
}

TEST_F(OpenDialog, ExecuteAsksTheUiService)
{
    TScriptedUiService script;
    TUiServiceScope scope(script);
    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = At("given/Mat.CDS");
    script.Script(chosen);
    TKelOpenDialog dialog;
    dialog.InitialDir = At("initial");
    dialog.Filter = QStringLiteral("Tabellen|*.CDS");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, At("given/Mat.CDS"));
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].File.InitialDir, At("initial"));
    EXPECT_EQ(script.Calls()[0].File.Filter, QStringLiteral("Tabellen|*.CDS"));
    // The single scripted answer was used up by the first call, so this one gets none.
    EXPECT_FALSE(dialog.Execute()); // cancelled
}

} // namespace
