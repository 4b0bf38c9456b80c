// The template editor, the chooser and the online list over template folders of the test's own.
#include "output/export/ui/FExportTemplate.h"

#include "foundation/settings/UMainOptions.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/export/tests/ExportTestSupport.h"
#include "testsupport/ProgramWindows.h"
#include "output/online/tests/TestHttpServer.h"
#include "foundation/settings/uRegisterOptions.h"
#include "testsupport/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// One program for the whole suite, since its windows and services are costly to set up per test;
// its scripted answers and call log are therefore shared by the tests.
TProgramWithWindows* gProgram = nullptr;

// Gives each test its own temporary folder with a public and a private template folder below it,
// and points the program's options there. Dialogs are answered by a script: a test queues its
// answers first, then calls the code that asks, and TearDown checks that no answer is left over.
class ExportTemplateDialogs : public ::testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }

protected:
    void SetUp() override
    {
        QDir().mkpath(Public());
        QDir().mkpath(Private());
        MainOptions().SetPublicTemplatePath(Public());
        MainOptions().SetPrivateTemplatePath(Private());
        // The call log runs on through the suite. This mark lets Said return the messages of the
        // current test only.
        FCalls = gProgram->Ui.Calls().size();
    }
    void TearDown() override
    {
        // Every scripted answer was asked for.
        EXPECT_EQ(gProgram->Ui.PendingAnswers(), 0u);
        while (gProgram->Ui.PendingAnswers() > 0) KelMessageDlg(QStringLiteral("-"), mtInformation, MsgButtons({mbOK}), 0);
    }
    QString Public(const QString& name = QString()) const { return FDir.filePath(QStringLiteral("public/") + name); }
    QString Private(const QString& name = QString()) const { return FDir.filePath(QStringLiteral("private/") + name); }
    QStringList Said() const
    {
        QStringList said;
        const auto& calls = gProgram->Ui.Calls();
        for (std::size_t i = FCalls; i < calls.size(); ++i)
            if (calls[i].kind == TScriptedUiService::Call::ckMessage) said << calls[i].Message.Msg;
        return said;
    }
    // Queues an accepted file dialog. The name is given both as the single text and as the list,
    // so a dialog that reads either one gets it.
    void ScriptFile(const QString& file)
    {
        TScriptedUiService::Answer a;
        a.Accepted = true;
        a.Text = file;
        a.Texts = {file};
        gProgram->Ui.Script(a);
    }
    void ScriptAnswer(int result) { gProgram->Ui.ScriptResult(result); }

    QTemporaryDir FDir;
    std::size_t FCalls = 0;
};

TEST_F(ExportTemplateDialogs, TheChooserListsDescriptionsWithTheirDocumentsAndDeletesBoth)
{
    WriteBytes(Public("a.txt"), "a");
    WriteBytes(Public("a.txt.mxe"), "[Informations]\nCaption=A\n");
    WriteBytes(Public("b.html.mxe"), "[Informations]\nCaption=B\n");
    WriteBytes(Public("c.XLS"), "c");
    WriteBytes(Public("c.XLS.mxe"), "[Informations]\nCaption=C\n");
    TFormSelectExportTemp chooser;
    chooser.SetIsPrivate(false);
    chooser.InitListView();
    QStringList listed;
    for (int i = 0; i < chooser.ListView()->count(); ++i) listed << chooser.ListView()->item(i)->text();
    // b.html.mxe is missing because no b.html lies beside it; the other two descriptions have
    // their documents.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("a.txt.mxe"), QStringLiteral("c.XLS.mxe")}));
    EXPECT_EQ(chooser.ImageIndexOfFile(Public("a.txt.mxe")), 7);
    EXPECT_EQ(chooser.ImageIndexOfFile(Public("c.XLS.mxe")), -1);
    // No d.xlsx.mxe was written: the index follows from the name and needs no file.
    EXPECT_EQ(chooser.ImageIndexOfFile(Public("d.xlsx.mxe")), 11);
    chooser.resize(420, 320);
    chooser.show();
    SaveScreenshot(chooser, QStringLiteral("export_template_chooser"));
    chooser.ListView()->setCurrentRow(0);
    chooser.ListView()->item(0)->setSelected(true);
    // Deleting the one selected entry asks two questions. Both answers have to be used, or
    // TearDown fails.
    ScriptAnswer(mrYes);
    ScriptAnswer(mrYes);
    EXPECT_TRUE(chooser.DeleteSelected());
    EXPECT_FALSE(QFileInfo::exists(Public("a.txt.mxe")));
    EXPECT_FALSE(QFileInfo::exists(Public("a.txt")));
}

TEST_F(ExportTemplateDialogs, TheEditorShowsASpreadsheetTemplateAndAllCalculationsDisablesTheModuleList)
{
    // Two bytes are enough for the document here, because the values checked below come from the
    // description file.
    WriteBytes(Public("t.xlsx"), "PK");
    WriteBytes(Public("t.xlsx.mxe"), "[Informations]\nCaption=Tabelle\nDescription=Eine Zeile\n[Calculations]\n"
                                     "Modules=TSCMTez\nCount=Continous\n[Other]\nUseInternalGUI=1\n"
                                     "[Selections]\nGraphics=Pages\n");
    TExcelExpTemplate source;
    source.SetFileName(Public("t.xlsx"));
    TFormExportTemplate editor;
    editor.SetCurrentTemplate(source);
    ASSERT_NE(editor.CurrentTemplate(), nullptr);
    // The editor works on a copy of its own, so its changes do not reach the template passed in.
    EXPECT_NE(editor.CurrentTemplate(), &source);
    EXPECT_EQ(editor.EditCaption->text(), QStringLiteral("Tabelle"));
    EXPECT_EQ(editor.ComboCalcCount->currentIndex(), int(etccContinous));
    // "Graphics=Pages" in the description appears as the entry "Alle".
    EXPECT_EQ(editor.ComboGraphics->currentText(), QStringLiteral("Alle"));
    EXPECT_FALSE(editor.CheckAllModules->isChecked());
    EXPECT_TRUE(editor.ListModules->isEnabled());
    editor.resize(520, 420);
    editor.show();
    for (int i = 0; i < editor.Pages->count(); ++i) {
        editor.Pages->setCurrentIndex(i);
        SaveScreenshot(editor, QStringLiteral("export_template_editor_%1").arg(i));
    }
    // The spreadsheet kind's own choices.
    EXPECT_TRUE(editor.CheckUseInternal->isVisible());
    EXPECT_TRUE(editor.CheckUseInternal->isChecked());
    // The check box has to be on the visible page to take the clicks below.
    editor.Pages->setCurrentIndex(2);
    // Clicks near the left edge at half height, where the box is drawn. The middle of a wide check
    // box can lie beyond its label, and a click there would not toggle it.
    QTest::mouseClick(editor.CheckAllModules, Qt::LeftButton, {}, QPoint(6, editor.CheckAllModules->height() / 2));
    EXPECT_FALSE(editor.ListModules->isEnabled());
    QTest::mouseClick(editor.CheckAllModules, Qt::LeftButton, {}, QPoint(6, editor.CheckAllModules->height() / 2));
    EXPECT_TRUE(editor.ListModules->isEnabled());
    // The four graphics entries store the two values the selection knows.
    for (int i = 0; i < 4; ++i) {
        // Changing the combo box alone leaves the template as it is; RefreshTemplate carries the
        // controls over. Entry 0 becomes gsNone, entries 1 to 3 all become gsAll.
        editor.ComboGraphics->setCurrentIndex(i);
        editor.RefreshTemplate();
        EXPECT_EQ(editor.CurrentTemplate()->Graphics(), i == 0 ? gsNone : gsAll) << i;
    }
}

TEST_F(ExportTemplateDialogs, CreatingATemplateCopiesOnlyFromElsewhereAndAsksBeforeReplacing)
{
    TFormExportTemplate editor;
    // A file already in the public folder: used as it is.
    WriteBytes(Public("hier.txt"), "hier");
    // The file dialog comes first, then the question whether the template is to be public. As the
    // file already lies in the public folder, Said lists that one question and none about
    // replacing.
    ScriptFile(Public("hier.txt"));
    ScriptAnswer(mrYes);
    editor.CreateNewTemplate();
    ASSERT_NE(editor.CurrentTemplate(), nullptr);
    EXPECT_EQ(editor.CurrentTemplate()->FileName(), Public("hier.txt"));
    EXPECT_EQ(Said(), QStringList{QStringLiteral("Moechten Sie eine oeffentliche Vorlage erstellen?")});

    // From elsewhere over an existing one, Yes: the document is replaced.
    const QString outside = FDir.filePath(QStringLiteral("neu.txt"));
    WriteBytes(outside, "neu");
    WriteBytes(Private("neu.txt"), "alt");
    ScriptFile(outside);
    // No to the public template selects the private folder, where neu.txt already exists with the
    // content "alt". The second answer, Yes, allows it to be replaced.
    ScriptAnswer(mrNo);
    ScriptAnswer(mrYes);
    editor.CreateNewTemplate();
    EXPECT_EQ(ReadBytes(Private("neu.txt")), QByteArray("neu"));
    EXPECT_EQ(editor.CurrentTemplate()->FileName(), Private("neu.txt"));

    // A copy that fails is reported, and the template stays as it was.
    const TTemplateFileCopier previous = SetTemplateFileCopier([](const QStringList&, const QStringList&) { return false; });
    const QString other = FDir.filePath(QStringLiteral("anders.txt"));
    WriteBytes(other, "anders");
    ScriptFile(other);
    // Yes selects the public folder. No anders.txt exists there, so one answer is enough.
    ScriptAnswer(mrYes);
    editor.CreateNewTemplate();
    // The replaced copier applies to the whole program, so the previous one is put back before the
    // checks and cannot be missed by later tests.
    SetTemplateFileCopier(previous);
    EXPECT_EQ(editor.CurrentTemplate()->FileName(), Private("neu.txt"));
    EXPECT_FALSE(QFileInfo::exists(Public("anders.txt")));
    // Only the start of the message is compared, as the rest contains the path of the temporary
    // folder.
    EXPECT_TRUE(Said().last().startsWith(QStringLiteral("Die Datei "))) << Said().last().toStdString();
}

TEST_F(ExportTemplateDialogs, SavingUnderTheNameOfAnotherTemplateReplacesItOnlyAfterYes)
{
    WriteBytes(Public("eins.txt"), "eins");
    WriteBytes(Public("eins.txt.mxe"), "[Informations]\nCaption=Eins\n");
    WriteBytes(Public("zwei.txt"), "zwei");
    WriteBytes(Public("zwei.txt.mxe"), "[Informations]\nCaption=Zwei\n");
    TFormExportTemplate editor;
    ASSERT_TRUE(editor.LoadFromFile(Public("eins.txt.mxe")));
    // The target name belongs to another template, so saving asks. After No, SaveToFile returns
    // false and both files of "zwei" keep their content.
    ScriptAnswer(mrNo);
    EXPECT_FALSE(editor.SaveToFile(Public("zwei.txt.mxe"), 2));
    EXPECT_EQ(ReadBytes(Public("zwei.txt")), QByteArray("zwei"));
    EXPECT_TRUE(ReadBytes(Public("zwei.txt.mxe")).contains("Caption=Zwei"));
    ScriptAnswer(mrYes);
    EXPECT_TRUE(editor.SaveToFile(Public("zwei.txt.mxe"), 2));
    // Yes replaces the pair as a whole: the document now holds "eins" and the description its
    // caption. The editor then continues under the new name.
    EXPECT_EQ(ReadBytes(Public("zwei.txt")), QByteArray("eins"));
    EXPECT_TRUE(ReadBytes(Public("zwei.txt.mxe")).contains("Caption=Eins"));
    EXPECT_EQ(editor.CurrentTemplate()->FileName(), Public("zwei.txt"));
    // The first template keeps its own files.
    EXPECT_EQ(ReadBytes(Public("eins.txt")), QByteArray("eins"));
}

TEST_F(ExportTemplateDialogs, TheOnlineListFetchesOnlyPlainNamesAndChecksWhatIsNotHere)
{
    WriteBytes(Private("da.txt"), "x");
    WriteBytes(Private("da.txt.mxe"), "[Informations]\nCaption=Da\n");
    // Answers 404 for missing.mxe and otherwise a description whose caption repeats the last part
    // of the requested path. "/da.txt.mxe" gives "Vorlage da.txt.mxe", so an entry's text shows
    // which file it was fetched from.
    TTestHttpServer server([](const THttpRequest& r) {
        if (r.Target.endsWith("missing.mxe")) return THttpResponse{404, "Not Found", {}, {}};
        return THttpResponse::Body("[Informations]\ncaption=Vorlage " + r.Target.mid(r.Target.lastIndexOf('/') + 1) +
                                   "\n");
    });
    RegWriteStr(QStringLiteral("Online"), QStringLiteral("TemplateServer"), server.Url(QString()));
    TFormExportTempOnline online;
    // The last name of a list is not fetched. With a single name nothing is listed, and letzte.mxe
    // below is never requested.
    online.SetFileList({QStringLiteral("einzig.mxe")});
    EXPECT_EQ(online.CheckList->topLevelItemCount(), 0);
    // Of these seven names two are listed. "../x.mxe" and the full address are not plain names,
    // missing.mxe gets a 404, the blank one is skipped and the last one is left out, which leaves
    // da.txt.mxe and neu.html.mxe.
    online.SetFileList({QStringLiteral("da.txt.mxe"), QStringLiteral("../x.mxe"), QStringLiteral("http://h/x.mxe"),
                        QStringLiteral("missing.mxe"), QStringLiteral("  "), QStringLiteral("neu.html.mxe"),
                        QStringLiteral("letzte.mxe")});
    // The setting outlives this test, so it is reset before the ASSERT below, which can end the
    // test early.
    RegWriteStr(QStringLiteral("Online"), QStringLiteral("TemplateServer"), QString());
    ASSERT_EQ(online.CheckList->topLevelItemCount(), 2);
    EXPECT_EQ(online.CheckList->topLevelItem(0)->text(0), QStringLiteral("Vorlage da.txt.mxe"));
    // da.txt.mxe is already in the private folder and starts unchecked; neu.html.mxe is in neither
    // folder and starts checked.
    EXPECT_EQ(online.CheckList->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(online.CheckList->topLevelItem(1)->text(0), QStringLiteral("Vorlage neu.html.mxe"));
    EXPECT_EQ(online.CheckList->topLevelItem(1)->checkState(0), Qt::Checked);
    // The name of the document is that of the description without ".mxe".
    EXPECT_EQ(online.Templates()[1]->TempFileName, QStringLiteral("neu.html"));
    // The list alone would not show a request whose answer was discarded, so the server's own
    // record is checked for the rejected names.
    for (const THttpRequest& r : server.Requests()) {
        EXPECT_FALSE(r.Target.contains("..")) << r.Target.toStdString();
        EXPECT_FALSE(r.Target.contains("http")) << r.Target.toStdString();
        EXPECT_FALSE(r.Target.contains("letzte")) << r.Target.toStdString();
    }
    online.show();
    SaveScreenshot(online, QStringLiteral("export_template_online"));
}

} // namespace
