// The authoring window's export of its trees to "Controls.txt" / "TOC.txt" and the clipboard, and the import
// of English contents captions from the clipboard.

#include "help/authoring/FHelpProject.h"
#include "help/authoring/FMultiSelectTOCTranslation.h"
#include "help/authoring/HelpTextTransfer.h"

#include "help/authoring/tests/AnswerDialog.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using TNode = THelpNodeModel::TNode;

// Each test gets a fresh source folder with an empty project "Proj" attached to an authoring
// window. The tests fill the window's trees directly through AddNode and AddEntry, trigger the
// export or import action, and compare the written file, the clipboard and the captions left in
// the tree.
class HelpTextTransfer : public THelpSourceFixture
{
protected:
    HelpTextTransfer()
    {
        AllowEditing(true);
        // The project file is written before SetFileName gets its path, so the project is set on a
        // file that exists.
        Write(QStringLiteral("Hilfe/Source/Proj.hhp"), "[OPTIONS]\r\n");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Proj.hhp")));
        FForm.AttachHelpProject(&FProject);
        // A marker text: a test that still finds it later knows that the export put nothing on the
        // clipboard.
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }
    // The destructor body runs before the members are destroyed, so the lists are freed while
    // FForm and FProject still exist.
    ~HelpTextTransfer() override { FreeHelpContextLists(); }

    // A node given only a caption has no file, and the export then leaves its file column empty.
    TNode* AddNode(TNode* parent, const QString& caption, const QString& subDir = {}, const QString& file = {})
    {
        TNode* node = FForm.NodeModel(1).AddNode(parent);
        node->Data.Caption = caption;
        node->Data.SubDir = subDir;
        node->Data.FileName = file;
        return node;
    }
    // The item's constructor inserts it under its parent or into the tree, which then owns it.
    QTreeWidgetItem* AddEntry(QTreeWidgetItem* parent, const QString& caption)
    {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FForm.TreeViewTOC);
        item->setText(0, caption);
        return item;
    }
    // The page in front decides which tree the actions work on; without this call they act on the
    // control tree.
    void ShowTopics() { FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetTOC); }
    QStringList Captions() const
    {
        QStringList out;
        // The iterator visits a parent before its children, so the expected lists read from top to
        // bottom whatever the level.
        for (QTreeWidgetItemIterator it(FForm.TreeViewTOC); *it; ++it) out << (*it)->text(0);
        return out;
    }

    // Declared before FForm and so destroyed after it, because the form holds a pointer to the
    // project.
    THelpProject FProject{nullptr};
    TFormHelpProject FForm;
};

TEST_F(HelpTextTransfer, TheControlTreeGoesToControlsTxtWithFilesStatesAndReferences)
{
    // References are resolved from the page's own folder: "pic/a.gif" in Proj becomes
    // "Proj\pic\a.gif", and "../Common/s.htm" becomes "Common\s.htm".
    Write(QStringLiteral("Hilfe/Source/Proj/p1.htm"), "<html><body><img src=\"pic/a.gif\"></body></html>");
    Write(QStringLiteral("Hilfe/Source/Proj/p2.htm"),
          "<html><body><img src=\"pic/a.gif\"><a href=\"../Common/s.htm\">s</a></body></html>");
    TNode* top = AddNode(nullptr, QStringLiteral("Betriebsdaten"));
    AddNode(top, QStringLiteral("Eintrittsdruck"), QStringLiteral("Proj"), QStringLiteral("p1.htm"));
    AddNode(top, QStringLiteral("Austrittsdruck"), QStringLiteral("Proj"), QStringLiteral("p2.htm"));
    // This page is not on disk. Its line is still exported, with state 0 and no references.
    AddNode(nullptr, QStringLiteral("Fehlt"), QStringLiteral("Proj"), QStringLiteral("gone.htm"));
    // The state belongs to the entry in the project's file list, not to the tree node, so it is
    // set there before the export.
    FProject.HelpFileList().HelpFileByName(QStringLiteral("Proj\\p2.htm"))->SetState(3);

    FForm.Export1->trigger();
    // The children are not indented here, unlike in the contents export. A node without a file
    // ends after its first tab, with no state.
    const QByteArray expected = "Betriebsdaten\t\r\n"
                                "Eintrittsdruck\tProj\\p1.htm\t0\t\"Proj\\pic\\a.gif\"\r\n"
                                "Austrittsdruck\tProj\\p2.htm\t3\t\"Proj\\pic\\a.gif\", \"Common\\s.htm\"\r\n"
                                "Fehlt\tProj\\gone.htm\t0\t\r\n";
    EXPECT_EQ(Read(QStringLiteral("Controls.txt")), expected);
    EXPECT_FALSE(Exists(QStringLiteral("TOC.txt")));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(expected));
    EXPECT_EQ(MessageCount(), 0);
    // The action placed nowhere does the same.
    QFile::remove(Path(QStringLiteral("Controls.txt")));
    // The first file has just been removed, so the second read can succeed only if this action
    // writes it again.
    FForm.ActionExport->trigger();
    EXPECT_EQ(Read(QStringLiteral("Controls.txt")), expected);
}

TEST_F(HelpTextTransfer, TheContentsGoToTocTxtIndentedByFourBlanksPerLevel)
{
    QTreeWidgetItem* a = AddEntry(nullptr, QStringLiteral("A"));
    // A tab inside a caption is written as four blanks, independent of the indent of its level.
    QTreeWidgetItem* b = AddEntry(a, QStringLiteral("B\tmit Tab"));
    AddEntry(b, QString::fromUtf8("Größe C"));
    ShowTopics();
    FForm.Export1->trigger();
    // The file holds one byte per umlaut, while the clipboard below gets Unicode. The literal is
    // split after \xDF because the following "e" would otherwise be read as another hex digit.
    EXPECT_EQ(Read(QStringLiteral("TOC.txt")), QByteArray("A\r\n    B    mit Tab\r\n        Gr\xF6\xDF" "e C\r\n"));
    EXPECT_FALSE(Exists(QStringLiteral("Controls.txt")));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("A\r\n    B    mit Tab\r\n        Größe C\r\n"));
}

TEST_F(HelpTextTransfer, AFolderThatCannotBeWrittenIsToldAndTheClipboardKept)
{
    AddNode(nullptr, QStringLiteral("Betriebsdaten"));
    // A plain file stands where the folder should be, so nothing can be created below it.
    Write(QStringLiteral("blocked"), "a file, not a folder");
    // Called directly because here the target folder can be chosen.
    EXPECT_FALSE(ExportHelpTexts(FForm, Path(QStringLiteral("blocked"))));
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls().front().Message.DlgType, mtError);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(Read(QStringLiteral("blocked")), QByteArray("a file, not a folder"));
}

TEST_F(HelpTextTransfer, ImportedEnglishCaptionsReplaceTheGermanOnesOnlyOnTheContentsPage)
{
    QTreeWidgetItem* a = AddEntry(nullptr, QStringLiteral("Einleitung"));
    QTreeWidgetItem* b = AddEntry(a, QStringLiteral("Druck"));
    AddEntry(b, QStringLiteral("Druckverlust"));
    AddEntry(nullptr, QStringLiteral("Anhang"));
    // Each line is German, tab, English. Leading blanks and case do not matter, so "DRUCK" finds
    // "Druck". The line without a tab gives no pair, and "Anhang" has none, so it keeps its
    // caption.
    const QString list = QStringLiteral("Einleitung\tIntroduction\r\n    DRUCK\tPressure\r\n"
                                        "        Druckverlust\tPressure loss\r\nohne Tabulator\r\n");
    QApplication::clipboard()->setText(list);
    FForm.ActionImport->trigger(); // on the control tree's page: nothing
    EXPECT_EQ(Captions(), (QStringList{"Einleitung", "Druck", "Druckverlust", "Anhang"}));
    ShowTopics();
    FForm.ActionImport->trigger();
    EXPECT_EQ(Captions(), (QStringList{"Introduction", "Pressure", "Pressure loss", "Anhang"}));
    EXPECT_EQ(MessageCount(), 0);
    QApplication::clipboard()->clear();
    // An empty clipboard leaves the captions as the previous import made them.
    FForm.ActionImport->trigger();
    EXPECT_EQ(Captions(), (QStringList{"Introduction", "Pressure", "Pressure loss", "Anhang"}));
}

TEST_F(HelpTextTransfer, SeveralTranslationsAreChosenAndCancellingEndsTheImport)
{
    AddEntry(nullptr, QStringLiteral("Druck"));
    AddEntry(nullptr, QStringLiteral("Temperatur"));
    AddEntry(nullptr, QStringLiteral("druck"));
    AddEntry(nullptr, QStringLiteral("Dichte"));
    QApplication::clipboard()->setText(QStringLiteral("Druck\tPressure\r\nDruck\tpressure\r\nTemperatur\tTemperature\r\n"
                                                      "Dichte\tDensity\r\nDichte\tDensity (rho)\r\n"
                                                      "druck\tPressure head\r\n"));
    ShowTopics();
    QStringList shown;
    int calls = 0;
    // Stands in for running the dialog modally: the callback fills it in and returns its result.
    FForm.ExecDialog = AnswerDialog<TFormMultiSelectTOCTranslation>([&](TFormMultiSelectTOCTranslation& dialog) {
        shown << dialog.EditGerman->text();
        for (int i = 0; i < dialog.ComboBoxEnglish->count(); ++i) shown << dialog.ComboBoxEnglish->itemText(i);
        // The first call picks index 1, "Pressure head"; the second accepts the preset "Pressure";
        // the third cancels.
        if (++calls == 1) {
            dialog.ComboBoxEnglish->setCurrentIndex(1);
            return int(QDialog::Accepted);
        }
        return calls == 2 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    FForm.ActionImport->trigger();
    // "pressure" differs from "Pressure" only in case: one candidate, the first.
    EXPECT_EQ(shown, (QStringList{"Druck", "Pressure", "Pressure head", "druck", "Pressure", "Pressure head", "Dichte",
                                  "Density", "Density (rho)"}));
    // "Temperatur" has one translation and is replaced without a question. Cancelling at "Dichte"
    // keeps that caption German but does not take back the earlier replacements.
    EXPECT_EQ(Captions(), (QStringList{"Pressure head", "Temperature", "Pressure", "Dichte"}));
}

} // namespace
