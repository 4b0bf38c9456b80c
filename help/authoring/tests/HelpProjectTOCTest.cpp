// The contents page of the authoring window, driven by keys and drops as a user drives it: moving, adding
// and deleting entries, the placement of a drop, the topic page of an entry whose file is missing, and the
// index scan. After every action the topic lists and the search text agree with the tree.

#include "help/authoring/FHelpProject.h"

#include "foundation/decl/MxExceptions.h"
#include "help/authoring/FTreeDD.h"
#include "help/project/HelpIndexScan.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Runs the contents page of a real authoring window over a small help project written to disk for
// each test, and compares the tree, written out as a short text, with the expected shape. An entry
// is looked up by its caption, acted on by a key, an action or a drop, and then the topic lists
// and the search text are worked out from the tree again and compared with those the window keeps.
// The project files must exist before the project gets its file name, and the window must be shown
// and expanded before rows have positions. Within a test the steps build on each other, so an
// expected shape depends on the steps before it.
class HelpProjectTOC : public THelpSourceFixture
{
protected:
    HelpProjectTOC()
    {
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        Write(QStringLiteral("Hilfe/Source/Ventil.hhk"), "<html></html>");
        // A, B (B1, B2, B3), C, D: the books and pages the cases need.
        Write(QStringLiteral("Hilfe/Source/Ventil.hhc"),
              "<html><body><ul>" + Entry("A", "Ventil\\A.htm") + Entry("B", "Ventil\\B.htm") + "<ul>" +
                  Entry("B1", "Ventil\\B1.htm") + Entry("B2", "Ventil\\B2.htm") + Entry("B3", "Ventil\\Fehlt.htm") + "</ul>" +
                  Entry("C", "Ventil\\C.htm") + Entry("D", "Ventil\\D.htm") + "</ul></body></html>");
        // The loop leaves out B3: its entry names Ventil\Fehlt.htm, which is not written, and the
        // topic page test relies on that.
        for (const char* page : {"A", "B", "B1", "B2", "C", "D"})
            Write(QStringLiteral("Hilfe/Source/Ventil/%1.htm").arg(QLatin1String(page)),
                  QByteArray("<html><body><p>Seite ") + page + "</p></body></html>");
        Write(QStringLiteral("Hilfe/Source/TopicTemplate.htm"), "<html><body><h1><!-- QUILL.HelpSystem(Title) --></h1></body></html>");
        // The text of this page is what the topic page test expects in the browser for an entry
        // without a file.
        Write(QStringLiteral("Hilfe/Source/NoContent.htm"), "<html><body><p>Kein Inhalt</p></body></html>");
        // Comes after the writes, so that whatever the project and the window read from here on is
        // already on disk.
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FForm.SetHelpProject(&FProject);
        FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetTOC);
        FForm.resize(900, 560);
        FForm.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&FForm));
        // A row under a collapsed parent has an empty visualItemRect, so drops onto the children
        // of B need the whole tree open.
        FForm.ActionTOCExpandAllExecute();
    }
    // The call stands in the destructor body, so it runs while the form and the project still
    // exist; members are destroyed only afterwards.
    ~HelpProjectTOC() override { FreeHelpContextLists(); }
    // Builds one list entry without a closing tag for the item, so a list written right after it
    // holds its children, as with B. Both texts go in unescaped and must not contain a quote.
    static QByteArray Entry(const char* name, const char* file)
    {
        return QByteArray("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"") + name +
               "\"><param name=\"Local\" value=\"" + file + "\"></object>";
    }
    // Finds an entry on whatever level it stands and returns null if there is none. With equal
    // captions the first match wins, so the tests keep captions unique. Callers look entries up
    // again for each step instead of keeping pointers across moves.
    QTreeWidgetItem* Item(const QString& caption) const
    {
        // The exact match keeps "B" from finding "B1"; without the recursive flag only the top
        // level would be searched.
        const QList<QTreeWidgetItem*> found = FForm.TreeViewTOC->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The tree as "A B(B1 B2 B3) C D".
    QString Shape() const
    {
        // A std::function, because the lambda calls itself through the captured reference. An
        // entry without children gives just its caption; B with its three pages gives "B(B1 B2
        // B3)".
        std::function<QString(QTreeWidgetItem*)> of = [&](QTreeWidgetItem* item) {
            QString s = item->text(0);
            if (item->childCount()) {
                QStringList children;
                for (int i = 0; i < item->childCount(); ++i) children << of(item->child(i));
                s += u'(' + children.join(u' ') + u')';
            }
            return s;
        };
        QStringList top;
        for (int i = 0; i < FForm.TreeViewTOC->topLevelItemCount(); ++i) top << of(FForm.TreeViewTOC->topLevelItem(i));
        return top.join(u' ');
    }
    // Walks the tree from top to bottom, parents before children, and collects what the window
    // should hold: a relative file name for each entry and a full path for each topic that has
    // one.
    void ExpectListsAgreeWithTree()
    {
        QStringList relative, paths;
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            const THelpTopic* topic = THelpProject::TopicOfItem(item);
            // An entry without a topic or a file still adds an empty name, so the list must have
            // as many items as the tree has entries.
            relative << (topic ? topic->RelFN() : QString());
            if (topic && !topic->FNPath().isEmpty()) paths << topic->FNPath();
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        for (int i = 0; i < FForm.TreeViewTOC->topLevelItemCount(); ++i) walk(FForm.TreeViewTOC->topLevelItem(i));
        QStringList listed = FForm.TopicListRelFN();
        EXPECT_EQ(FForm.TopicListFN().size(), listed.size());
        // Both sides are sorted because only the content of the topic list counts here, not its
        // order after moves.
        listed.sort();
        relative.sort();
        EXPECT_EQ(listed, relative);
        // The search text is compared unsorted, so it must follow the tree order. Each path has a
        // space before it, the first one too: paths p and q give " p q", and a tree without paths
        // gives an empty text.
        QString search;
        for (const QString& p : paths) search += u' ' + p;
        EXPECT_EQ(FForm.TOCStr(), search);
    }
    // Makes the entry current and gives the tree the focus first, since the key acts on the
    // current entry and an earlier step may have left the focus in the caption field.
    void Key(QTreeWidgetItem* item, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        FForm.TreeViewTOC->setCurrentItem(item);
        FForm.TreeViewTOC->setFocus();
        QTest::keyClick(FForm.TreeViewTOC, key, modifiers);
    }
    // Drops the dragged entry on the lower or upper half of the target; the placement dialog's proposal is
    // recorded and the choice given (none: cancelled).
    int Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool lowerHalf, int choice)
    {
        // Stays -1 if no placement dialog was opened, which differs from both proposals the drop
        // test expects.
        int proposal = -1;
        // The window runs its dialogs through this hook, so no modal loop waits for a user. The
        // lambda refers to locals of this call, so each Drop installs its own.
        FForm.ExecDialog = [&](QDialog& d) {
            auto* placement = qobject_cast<TFormTreeDD*>(&d);
            if (!placement) return int(mrCancel);
            proposal = placement->ItemIndex();
            EXPECT_EQ(placement->windowTitle(), QStringLiteral("Eintrag verschieben"));
            if (choice < 0) return int(mrCancel);
            // As the shapes in the drop test show, 0 places the entry after the target, 1 before
            // it and 2 below it as a child.
            placement->SetItemIndex(choice);
            return int(mrOk);
        };
        const QRect rect = FForm.TreeViewTOC->visualItemRect(target);
        // One pixel inside the row keeps the point on the target and clearly in one half: a row
        // from 20 to 39 gives 38 for the lower half and 21 for the upper.
        FForm.TreeViewTOCDragDrop(dragged, QPoint(rect.center().x(), lowerHalf ? rect.bottom() - 1 : rect.top() + 1));
        // Checked after a cancelled drop as well, where neither the tree nor the lists may have
        // changed.
        ExpectListsAgreeWithTree();
        return proposal;
    }

    // Declared before the form, so it is destroyed after it and the form never outlives the
    // project it was given.
    THelpProject FProject{nullptr};
    TFormHelpProject FForm;
};

TEST_F(HelpProjectTOC, KeysMoveAddAndDeleteEntriesWithExactModifiers)
{
    ASSERT_EQ(Shape(), QStringLiteral("A B(B1 B2 B3) C D"));
    ExpectListsAgreeWithTree();
    // No entry has been chosen yet, so there is no topic to edit.
    EXPECT_FALSE(FForm.PageControlMain->isEnabled());
    // Right with the entry's own children after it, and on the last of a level before a higher one.
    for (const char* caption : {"B", "B3"}) {
        FForm.TreeViewTOC->setCurrentItem(Item(QLatin1String(caption)));
        // Called directly and not through its action, so the method itself has to leave the tree
        // alone where the move makes no sense.
        FForm.ActionTOCRightExecute();
        EXPECT_EQ(Shape(), QStringLiteral("A B(B1 B2 B3) C D")) << caption;
    }
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("B2")));
    FForm.ActionTOCDownExecute();
    EXPECT_EQ(Shape(), QStringLiteral("A B(B1 B3 B2) C D"));
    // B2 is now the last child of B, so it cannot go further down.
    EXPECT_FALSE(FForm.ActionTOCDown->isEnabled());
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("A")));
    EXPECT_TRUE(FForm.ActionTOCRight->isEnabled());
    // The entry after A is the book B, so A moves into it as its first child, in front of B1.
    FForm.ActionTOCRightExecute();
    EXPECT_EQ(Shape(), QStringLiteral("B(A B1 B3 B2) C D"));
    // Left puts A in front of its former parent, which exactly undoes the step to the right.
    FForm.ActionTOCLeftExecute();
    EXPECT_EQ(Shape(), QStringLiteral("A B(B1 B3 B2) C D"));
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("C")));
    // Up goes past the whole book B on the same level and not into it; Down then goes back the
    // same way.
    FForm.ActionTOCUpExecute();
    EXPECT_EQ(Shape(), QStringLiteral("A C B(B1 B3 B2) D"));
    FForm.ActionTOCDownExecute();
    EXPECT_EQ(Shape(), QStringLiteral("A B(B1 B3 B2) C D"));
    ExpectListsAgreeWithTree();

    // The additional Shift must keep the shortcut from working, and the plain shortcut must do
    // nothing for a top level entry. The one shape check below covers both.
    Key(Item(QStringLiteral("C")), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Item(QStringLiteral("C")), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Shape(), QStringLiteral("A B(B1 B3 B2) C D")) << "no new entry on the top level";
    Key(Item(QStringLiteral("B1")), Qt::Key_N, Qt::ControlModifier);
    // The new entry goes to the end of the level, after B2, and not directly after the current B1.
    EXPECT_EQ(Shape(), QStringLiteral("A B(B1 B3 B2 Neuer Eintrag) C D"));
    EXPECT_TRUE(FForm.EditTPCaption->hasFocus());
    ExpectListsAgreeWithTree();

    // Shift+Delete must not even ask, so no answer is prepared and no message may appear.
    Key(Item(QStringLiteral("B")), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(MessageCount(), 0);
    // The answer has to be set before the key, because the question is asked while the key is
    // being handled.
    FScript.ScriptResult(mrYes);
    Key(Item(QStringLiteral("B")), Qt::Key_Delete);
    ASSERT_EQ(MessageCount(), 1);
    // The second paragraph belongs to an entry with children; B has four of them here, and all go
    // with it.
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg,
              QStringLiteral("Moechten Sie den Eintrag wirklich loeschen?\n\nDieser Eintrag enthaelt Untereintraege. Diese "
                             "werden auch geloescht!"));
    EXPECT_EQ(Shape(), QStringLiteral("A C D"));
    ExpectListsAgreeWithTree();
    FScript.ScriptResult(mrNo);
    Key(Item(QStringLiteral("D")), Qt::Key_Delete);
    EXPECT_EQ(Shape(), QStringLiteral("A C D"));

    Key(Item(QStringLiteral("A")), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(FForm.TreeViewTOC->topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(), 0);
}

TEST_F(HelpProjectTOC, ADropProposesByTheHalfAndPlacesAfterBeforeOrBelow)
{
    // Both drops are cancelled and only read the proposal: the lower half proposes 0, after the
    // target, and the upper half 1, before it.
    EXPECT_EQ(Drop(Item(QStringLiteral("A")), Item(QStringLiteral("C")), true, -1), 0);
    EXPECT_EQ(Drop(Item(QStringLiteral("A")), Item(QStringLiteral("C")), false, -1), 1);
    EXPECT_EQ(Shape(), QStringLiteral("A B(B1 B2 B3) C D"));
    // After the last entry of the tree: the end of its level.
    Drop(Item(QStringLiteral("B1")), Item(QStringLiteral("D")), true, 0);
    EXPECT_EQ(Shape(), QStringLiteral("A B(B2 B3) C D B1"));
    // After a target with children: its first child.
    Drop(Item(QStringLiteral("D")), Item(QStringLiteral("B")), true, 0);
    EXPECT_EQ(Shape(), QStringLiteral("A B(D B2 B3) C B1"));
    Drop(Item(QStringLiteral("C")), Item(QStringLiteral("A")), false, 1);
    EXPECT_EQ(Shape(), QStringLiteral("C A B(D B2 B3) B1"));
    Drop(Item(QStringLiteral("B1")), Item(QStringLiteral("C")), true, 2);
    // C had no children and becomes a book through this drop.
    EXPECT_EQ(Shape(), QStringLiteral("C(B1) A B(D B2 B3)"));
    // Into its own subtree nothing moves.
    Drop(Item(QStringLiteral("B")), Item(QStringLiteral("D")), true, 2);
    // B was dropped below its own child D and the dialog was confirmed, yet the shape is the same
    // as before.
    EXPECT_EQ(Shape(), QStringLiteral("C(B1) A B(D B2 B3)"));
}

TEST_F(HelpProjectTOC, TheTopicPageFollowsTheSelectionAndShowsAMissingFileInRed)
{
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("B1")));
    EXPECT_TRUE(FForm.PageControlMain->isEnabled());
    EXPECT_EQ(FForm.EditTPCaption->text(), QStringLiteral("B1"));
    EXPECT_EQ(FForm.EditTPFileName->text(), QStringLiteral("Ventil\\B1.htm"));
    EXPECT_TRUE(FForm.CheckBoxInclude->isChecked());
    EXPECT_FALSE(FForm.MemoSource->isReadOnly());
    EXPECT_TRUE(FForm.MemoSource->toPlainText().contains(QStringLiteral("Seite B1")));
    EXPECT_EQ(FForm.WebBrowser1->toPlainText(), QStringLiteral("Seite B1"));
    SaveScreenshot(FForm, QStringLiteral("help_project_topics_properties"));
    // The first page has its picture already; the others are saved under their tab index, so the
    // page at index 1 ends in "page1".
    for (QWidget* page : {FForm.PageControlMain->widget(1), FForm.TabSheetSource, FForm.TabSheetCVProperties}) {
        FForm.PageControlMain->setCurrentWidget(page);
        SaveScreenshot(FForm, QStringLiteral("help_project_topics_page%1").arg(FForm.PageControlMain->indexOf(page)));
    }

    // A changed title goes into the entry when another one is chosen.
    FForm.EditTPCaption->setText(QStringLiteral("B eins"));
    // setText does not count as typing, since Qt sends no textEdited for it, so this checks that
    // the change of selection stores the title.
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("B3")));
    EXPECT_NE(Item(QStringLiteral("B eins")), nullptr);
    // The field shows a message here instead of page source, so it must not be editable.
    EXPECT_TRUE(FForm.MemoSource->isReadOnly());
    EXPECT_EQ(FForm.MemoSource->toPlainText(), QStringLiteral("Datei \"Ventil\\Fehlt.htm\" nicht gefunden!"));
    EXPECT_EQ(FForm.MemoSource->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(FForm.MemoSource->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(FForm.EditTPFileName->palette().color(QPalette::Base), QColor(Qt::red));
    FForm.PageControlMain->setCurrentWidget(FForm.TabSheetSource);
    SaveScreenshot(FForm, QStringLiteral("help_project_topics_missing_source"));
    FForm.PageControlMain->setCurrentWidget(FForm.TabSheetTopicProperties);
    SaveScreenshot(FForm, QStringLiteral("help_project_topics_missing_name"));

    // An unsaved source edit is asked about before another entry is shown.
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("C")));
    FForm.PageControlMain->setCurrentWidget(FForm.TabSheetSource);
    // Puts the typed character behind the closing html tag, so the check of the file's last
    // character proves that the edit was saved.
    FForm.MemoSource->moveCursor(QTextCursor::End);
    QTest::keyClicks(FForm.MemoSource, QStringLiteral("!"));
    FScript.ScriptResult(mrYes);
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("D")));
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_TRUE(Read(QStringLiteral("Hilfe/Source/Ventil/C.htm")).endsWith("!"));

    // An entry without file shows the page for no content.
    FForm.ActionTOCNewSubExecute();
    EXPECT_EQ(FForm.WebBrowser1->toPlainText(), QStringLiteral("Kein Inhalt"));
    EXPECT_TRUE(FForm.MemoSource->isReadOnly());
    // An entry without a file leaves the source field empty, unlike B3, whose named but missing
    // file gives the red message.
    EXPECT_TRUE(FForm.MemoSource->toPlainText().isEmpty());
}

TEST_F(HelpProjectTOC, TheTitleAndFileFieldsGoIntoTheEntryAsTheyChange)
{
    FForm.TreeViewTOC->setCurrentItem(Item(QStringLiteral("B1")));
    FForm.EditTPCaption->setFocus();
    // Moves the cursor to the end without selecting, so the typed text is added to "B1" and does
    // not replace it.
    FForm.EditTPCaption->end(false);
    QTest::keyClicks(FForm.EditTPCaption, QStringLiteral(" neu"));
    // The entry carries the new title although no other entry was chosen: typing takes effect at
    // once.
    EXPECT_NE(Item(QStringLiteral("B1 neu")), nullptr);
    EXPECT_EQ(THelpProject::TopicOfItem(Item(QStringLiteral("B1 neu")))->Title(), QStringLiteral("B1 neu"));
    QToolButton* none = nullptr;
    QToolButton* make = nullptr;
    // The buttons are found by their tool tips, so a changed tip makes the checks below fail.
    for (QToolButton* b : FForm.TabSheetTopicProperties->findChildren<QToolButton*>()) {
        if (b->toolTip() == QStringLiteral("Keine Datei")) none = b;
        if (b->toolTip() == QStringLiteral("Neue Datei")) make = b;
    }
    ASSERT_NE(none, nullptr);
    ASSERT_NE(make, nullptr);
    QTest::mouseClick(none, Qt::LeftButton);
    EXPECT_TRUE(THelpProject::TopicOfItem(Item(QStringLiteral("B1 neu")))->RelFN().isEmpty());
    EXPECT_FALSE(FForm.TOCStr().contains(QStringLiteral("B1.htm")));
    ExpectListsAgreeWithTree();
    QTest::mouseClick(make, Qt::LeftButton);
    // The window picks the name of the new file, so the test reads it back and checks only its
    // folder, the file on disk and the topic.
    const QString made = FForm.EditTPFileName->text();
    EXPECT_TRUE(made.startsWith(QStringLiteral("Ventil\\"))) << made.toStdString();
    // Project names use backslashes, the path on disk forward slashes. The copy is needed because
    // replace changes the string it is called on.
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/") + QString(made).replace(u'\\', u'/')));
    EXPECT_EQ(THelpProject::TopicOfItem(Item(QStringLiteral("B1 neu")))->RelFN(), made);
    ExpectListsAgreeWithTree();
}

TEST_F(HelpProjectTOC, ThePlacementDialogOfADrop)
{
    const QRect rect = FForm.TreeViewTOC->visualItemRect(Item(QStringLiteral("C")));
    // Unlike the hook in Drop this one really shows the dialog, so that it can be saved as a
    // picture, and then cancels the drop.
    FForm.ExecDialog = [](QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        SaveScreenshot(d, QStringLiteral("help_project_drop_placement"));
        return int(mrCancel);
    };
    FForm.TreeViewTOCDragDrop(Item(QStringLiteral("A")), QPoint(rect.center().x(), rect.bottom() - 1));
}

TEST_F(HelpProjectTOC, TheIndexScanReadsEntriesUpToTheFirstClosingList)
{
    // Only two entries count: "vorher" stands before the first list, "danach" behind its closing
    // tag, and "anders" has an object of another type. The rest checks spelling: tags and names in
    // mixed case, a value in single quotes with a space, one without quotes, and Local before
    // Name.
    const std::vector<THelpIndexEntry> entries = ScanHelpIndex(QStringLiteral(
        "<html><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"vorher\"></object>"
        "<UL><LI><OBJECT type=\"Text/Sitemap\"><param NAME=\"name\" value=\"Druck\"><param name=\"LOCAL\" value=\"Ventil\\Druck.htm\"></OBJECT>"
        "<li><object type=\"text/other\"><param name=\"Name\" value=\"anders\"></object>"
        "<li><object type=\"text/sitemap\"><param name=\"Local\" value='a b.htm'><param name=\"Name\" value=Temp></object>"
        "</UL><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"danach\"></object>"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, QStringLiteral("Druck"));
    EXPECT_EQ(entries[0].File, QStringLiteral("Ventil\\Druck.htm"));
    EXPECT_EQ(entries[1].Name, QStringLiteral("Temp"));
    EXPECT_EQ(entries[1].File, QStringLiteral("a b.htm"));
    // Input that breaks off inside a tag must end the scan; whether the unfinished entry is
    // returned is left open.
    EXPECT_TRUE(ScanHelpIndex(QStringLiteral("<ul><li><object type=\"text/sitemap\"")).size() <= 1);
    // A file that is not there raises an exception, while the existing one without any list is
    // accepted as an empty index.
    EXPECT_THROW(FForm.ReadIndexFromFile(Path(QStringLiteral("Hilfe/Source/Fehlt.hhk"))), EMxException);
    EXPECT_NO_THROW(FForm.ReadIndexFromFile(Path(QStringLiteral("Hilfe/Source/Ventil.hhk"))));
}

} // namespace
