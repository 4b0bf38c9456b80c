// A node's topic file chosen, made and dropped on a small test window, with what follows in the design
// list, the map and on disk; the file-information window over a selection; bookmarks and occurrence menus;
// copies of topic files.

#include "help/authoring/FHelpProject.h"

#include "calcui/ItemControls.h"
#include "controls/ui/KelFolderDialog.h"
#include "help/authoring/FHelpFileInfos.h"
#include "help/authoring/FSelectLangForHlpCopy.h"
#include "help/authoring/FSelectHelpFile.h"
#include "help/authoring/HelpTreeInput.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTimer>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Tells the help code which controls are switches and how many states they have. Here a combo box
// is a switch, its entries are the states and their texts the state names, so the fixture's S
// yields state 0 "Aus" and state 1 "Ein". The object name serves as the title. A widget that is no
// combo box has 0 states and an empty state text.
class TTitleInfos : public THlpInfos
{
public:
    bool CtrlIsSwitch(QWidget* c) override { return qobject_cast<QComboBox*>(c) != nullptr; }
    int SwitchStateCount(QWidget* c) override
    {
        auto* combo = qobject_cast<QComboBox*>(c);
        return combo ? combo->count() : 0;
    }
    QString SwitchState(QWidget* c, int index) override
    {
        auto* combo = qobject_cast<QComboBox*>(c);
        return combo ? combo->itemText(index) : QString();
    }
    QString GetCtrlTitle(QWidget* c, int) override { return c->objectName(); }
};

using TNode = THelpNodeModel::TNode;

// Builds the help project on disk and the test window, but leaves the authoring form unconnected.
// A test first fills the map and the design list, then calls Attach(), after which the nodes
// already carry the ids and file names that follow from those entries. Nodes can be looked up only
// after Attach().
class HelpProjectAssign : public THelpSourceFixture
{
protected:
    HelpProjectAssign()
    {
        RegisterHlpInfo(std::make_unique<TTitleInfos>());
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        Write(QStringLiteral("Hilfe/Source/Ventil.hhk"), "<html></html>");
        Write(QStringLiteral("Hilfe/Source/Ventil.hhc"), "<html><body><ul></ul></body></html>");
        Write(QStringLiteral("Hilfe/Source/TopicTemplate.htm"), "<html><body><h1><!-- QUILL.HelpSystem(Title) --></h1></body></html>");
        // The two pages have different contents, so a comparison after a copy tells which page
        // arrived.
        Write(QStringLiteral("Hilfe/Source/Ventil/Known.htm"), "<html><body>bekannt</body></html>");
        Write(QStringLiteral("Hilfe/Source/Ventil/Other.htm"), "<html><body>andere</body></html>");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormTest"));
        auto* layout = new QVBoxLayout(&FWindow);
        S = new QComboBox(&FWindow);
        S->setObjectName(QStringLiteral("S"));
        S->addItems({"Aus", "Ein"});
        E1 = new QLineEdit(&FWindow);
        E1->setObjectName(QStringLiteral("E1"));
        E2 = new QLineEdit(&FWindow);
        E2->setObjectName(QStringLiteral("E2"));
        // The casts give the list elements one common type; a braced list of QComboBox* and
        // QLineEdit* would not let the loop deduce its element type.
        for (QWidget* w : {static_cast<QWidget*>(S), static_cast<QWidget*>(E1), static_cast<QWidget*>(E2)}) layout->addWidget(w);
    }
    ~HelpProjectAssign() override
    {
        // The design lists are reached through a free function and are not members of the fixture,
        // so entries made by one test would still be there for the next. The registered infos are
        // withdrawn for the same reason. Both happen before the form, the project and the window
        // are destroyed, as members go after the destructor's body.
        FreeHelpContextLists();
        RegisterHlpInfo(nullptr);
    }
    // Connects project and window to the form and brings the control page to the front. The page
    // matters because the node actions follow the page that is shown, as the test that switches to
    // the messages demonstrates.
    void Attach()
    {
        FForm.SetHelpProject(&FProject);
        FForm.SetRootControl(&FWindow);
        FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetControls);
    }
    // The name is that of the project file without its extension; the form works on the same list,
    // so entries can be prepared before Attach() and checked afterwards.
    THelpContextIDs& Design() { return DsgHelpContextIDs(QStringLiteral("Ventil")); }
    // Number 1 is the control tree, 2 the message tree.
    THelpNodeModel& Controls() { return FForm.NodeModel(1); }
    // Gives the control's own node, not one of the copies that stand under the states of a switch.
    TNode* Primary(QWidget* w) { return Controls().FindControl(w); }
    // Replaces the selection by the given nodes and makes the first of them the current one. The
    // list must not be empty, since its first element is read without a check, and the nodes must
    // belong to the control tree.
    void Select(std::initializer_list<TNode*> nodes)
    {
        QItemSelectionModel* selection = FForm.VSTreeCtrls->selectionModel();
        selection->clearSelection();
        for (TNode* n : nodes) selection->select(Controls().IndexOf(n), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current index without touching the selection; otherwise a selection
        // of several nodes could shrink to the first.
        selection->setCurrentIndex(Controls().IndexOf(*nodes.begin()), QItemSelectionModel::NoUpdate);
    }
    // The file chooser answers with the file (relative to the German source folder), "Keine Datei" for empty.
    void Choose(const QString& relative)
    {
        // The answer stays installed in the form after Choose() returns, so the path is captured
        // by value. A dialog of another type is cancelled and so cannot be mistaken for the file
        // chooser.
        FForm.ExecDialog = [this, relative](QDialog& d) {
            auto* chooser = qobject_cast<TFormSelectHelpFile*>(&d);
            if (!chooser) return int(mrCancel);
            if (relative.isEmpty()) return int(mrNo);
            chooser->SetFileName(Path(QStringLiteral("Hilfe/Source/") + relative));
            return int(mrOk);
        };
        // Opens the chooser through the answer set above and applies the result to the selected
        // nodes, so Select() has to come first.
        FForm.TreeInput()->BrowseFile();
    }
    QString Source(const QString& relative) const { return Path(QStringLiteral("Hilfe/Source/") + relative); }

    // The order of these members counts: they are destroyed from the last to the first, so the
    // form goes before the project and the window whose addresses it was given. The three controls
    // belong to FWindow as their parent and are not deleted here.
    QWidget FWindow;
    QComboBox* S = nullptr;
    QLineEdit* E1 = nullptr;
    QLineEdit* E2 = nullptr;
    THelpProject FProject{nullptr};
    TFormHelpProject FForm;
};

TEST_F(HelpProjectAssign, TheSameFileAgainChangesNoIdAndNoFileButRecolours)
{
    // The map names pages relative to the source folder with a backslash, while Choose() takes the
    // same page with a slash.
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 4100);
    Attach();
    Select({Primary(E1)});
    Choose(QStringLiteral("Ventil/Known.htm"));
    ASSERT_EQ(Primary(E1)->Data.HelpContext, 4100);
    // Taken after the first assignment, so that only what the second one does can show up as a
    // difference.
    const QMap<QString, QByteArray> files = Snapshot();
    const QStringList map = FProject.Map().Texts();
    // Black serves as a marker: if the second assignment skipped the colouring along with the id
    // and the files, the node would still be black.
    Primary(E1)->Data.BgColorFile = Qt::black;
    Choose(QStringLiteral("Ventil/Known.htm"));
    EXPECT_EQ(Primary(E1)->Data.HelpContext, 4100);
    EXPECT_EQ(FProject.Map().Texts(), map);
    EXPECT_EQ(Snapshot(), files);
    EXPECT_EQ(Primary(E1)->Data.BgColorFile, clNodeLightYellow);
}

TEST_F(HelpProjectAssign, AKnownFileKeepsItsIdAndANewOneGetsAMapEntryOfItsOwn)
{
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 4100);
    Attach();
    Select({Primary(E1)});
    Choose(QStringLiteral("Ventil/Known.htm"));
    EXPECT_EQ(Primary(E1)->Data.HelpContext, 4100);
    // The id has to arrive in the design list as well as in the node. The arguments -1, empty, -1
    // name the entry that belongs to no state and depends on no switch.
    EXPECT_EQ(Design().HlpIndexOf(E1, -1, QString(), -1), 4100);
    Select({Primary(E2)});
    Choose(QStringLiteral("Ventil/Other.htm"));
    // Other.htm is not in the map yet, so its number is not known beforehand. What counts is that
    // it is positive, differs from 4100 and is the one the map returns for the page.
    const int id = Primary(E2)->Data.HelpContext;
    EXPECT_GT(id, 0);
    EXPECT_NE(id, 4100);
    EXPECT_EQ(FProject.IdOfFN(QStringLiteral("Ventil\\Other.htm")), id);
}

TEST_F(HelpProjectAssign, DroppingACopysFileKeepsItsSplitAndAPrimarysFileRemovesItsEntry)
{
    // Splits E1 by the switch S: id 3100 holds while S is in state 0, id 3101 in state 1. Only
    // 3100 is mapped to a page, so the copy under state 0 shows Known.htm.
    Design().ControlToList(E1, 3100, -1, QStringLiteral("S"), 0);
    Design().ControlToList(E1, 3101, -1, QStringLiteral("S"), 1);
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 3100);
    FProject.AddToMap(QStringLiteral("Ventil\\Other.htm"), 4200);
    Design().ControlToList(E2, 4200, -1, QString(), -1);
    Attach();
    // Under the node of S lie its states, and under a state the copies of the controls that depend
    // on it. Child 0 of child 0 is therefore E1's copy for "Aus".
    TNode* copy = Controls().Child(Controls().Child(Primary(S), 0), 0);
    ASSERT_EQ(copy->Data.DepSwitch, QStringLiteral("S"));
    ASSERT_EQ(copy->Data.FileName, QStringLiteral("Known.htm"));
    Select({copy});
    // The answer to the confirmation has to be set before the call, because the question is asked
    // and answered inside DeleteAssignments().
    FScript.ScriptResult(mrYes);
    FForm.TreeInput()->DeleteAssignments();
    // The entry for state 0 must remain, now with id 0. Removing it would undo the split for this
    // state, whereas only the file was to go.
    EXPECT_TRUE(Design().HlpIndexExists(E1, -1, QStringLiteral("S"), 0));
    EXPECT_EQ(Design().HlpIndexOf(E1, -1, QStringLiteral("S"), 0), 0);
    EXPECT_EQ(copy->Data.HelpContext, 0);

    ASSERT_EQ(Primary(E2)->Data.FileName, QStringLiteral("Other.htm"));
    Select({Primary(E2)});
    FScript.ScriptResult(mrYes);
    FForm.TreeInput()->DeleteAssignments();
    // For a primary node there is no split to preserve, so the whole entry disappears from the
    // design list, not just its id.
    EXPECT_FALSE(Design().HlpIndexExists(E2, -1, QString(), -1));
    EXPECT_TRUE(Primary(E2)->Data.FileName.isEmpty());
}

TEST_F(HelpProjectAssign, AnUnchangedTemplatePageGoesAnEditedOneStaysAndAListedOneIsTold)
{
    // One way a page can be left behind when its node takes another file, with the outcome:
    // whether the page is deleted and how many messages appear. A page survives if it was edited,
    // silently, or if the contents list it, with one message.
    struct TCase
    {
        const char* name;
        bool edited;
        bool inTOC;
        bool deleted;
        int warnings;
    };
    const TCase cases[] = {
        {"unchanged", false, false, true, 0},
        {"edited", true, false, false, 0},
        {"in the contents", false, true, false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up over the rounds, so each round is measured against the count at its
        // start.
        const int before = MessageCount();
        const QString page = QStringLiteral("Ventil/E1.htm");
        // The edited and the listed page survive their rounds, so the file is cleared away before
        // a new one is written. If there is none, as in the first round, the call merely returns
        // false.
        QFile::remove(Source(page));
        // An unchanged page is exactly the text CreateTopicFile() produces for E1; any other
        // content counts as edited by hand.
        Write(QStringLiteral("Hilfe/Source/") + page, c.edited ? QByteArray("<p>von Hand</p>") : CreateTopicFile(E1, -1).toLatin1());
        Attach();
        Select({Primary(E1)});
        Choose(page);
        FForm.SetTOCPaths(c.inTOC ? QStringList{Source(page)} : QStringList{});
        // Taking another file is what leaves the old page without its node and puts it up for
        // deletion. The contents must be set before this step, since they decide whether the page
        // may go.
        Choose(QStringLiteral("Ventil/Other.htm"));
        EXPECT_EQ(!Exists(QStringLiteral("Hilfe/Source/") + page), c.deleted);
        EXPECT_EQ(MessageCount() - before, c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(FScript.MessageCalls().back().Message.Msg.startsWith(QStringLiteral("Die Datei konnte nicht geloescht werden!\n")));
        }
        FForm.SetTOCPaths({});
        // Leaves E1 without a file, so the next round starts from the same state as the first.
        Choose(QString());
    }
}

TEST_F(HelpProjectAssign, SeveralStatesShowMinusOneAndApplyingItKeepsThem)
{
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 4100);
    FProject.AddToMap(QStringLiteral("Ventil\\Other.htm"), 4200);
    Design().ControlToList(E1, 4100, -1, QString(), -1);
    Design().ControlToList(E2, 4200, -1, QString(), -1);
    Attach();
    THelpFileList& list = FProject.HelpFileList();
    // The state belongs to the file entry in the project's list, not to the node. Two nodes with
    // the states 2 and 3 have no common value to display.
    list.HelpFileByName(QStringLiteral("Ventil\\Known.htm"))->SetState(2);
    list.HelpFileByName(QStringLiteral("Ventil\\Other.htm"))->SetState(3);
    Select({Primary(E1), Primary(E2)});
    FForm.ToggleAddInfos();
    TFormHelpFileInfos* infos = FForm.GetFormHelpFileInfos();
    EXPECT_TRUE(infos->isVisible());
    EXPECT_EQ(infos->FileState(), -1);
    // With -1 in the window, applying must leave 2 and 3 as they are. Written through, it would
    // overwrite the states of both files at once.
    FForm.ApplyFileInfos();
    EXPECT_EQ(list.HelpFileByName(QStringLiteral("Ventil\\Known.htm"))->State(), 2);
    EXPECT_EQ(list.HelpFileByName(QStringLiteral("Ventil\\Other.htm"))->State(), 3);
    SaveScreenshot(*infos, QStringLiteral("help_project_file_infos_several"));
    // One node: its own state, and the same state written to it.
    Select({Primary(E1)});
    FForm.RefreshFileInfos();
    EXPECT_EQ(infos->FileState(), 2);
    infos->SetFileState(5);
    FForm.ApplyFileInfos();
    EXPECT_EQ(list.HelpFileByName(QStringLiteral("Ventil\\Known.htm"))->State(), 5);
    FForm.ToggleAddInfos();
    EXPECT_FALSE(infos->isVisible());
}

TEST_F(HelpProjectAssign, TwoNodesSharingAGermanFileGetOneEnglishCopyAndBothAreRecoloured)
{
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 4100);
    Design().ControlToList(E1, 4100, -1, QString(), -1);
    // The same id for both fields leads both nodes to the same page, so the selection holds two
    // nodes but only one file to copy.
    Design().ControlToList(E2, 4100, -1, QString(), -1);
    Attach();
    Select({Primary(E1), Primary(E2)});
    Primary(E1)->Data.BgColorFile = Qt::black;
    Primary(E2)->Data.BgColorFile = Qt::black;
    // With true the copy goes from the German to the English folder. There is no English page yet,
    // so no question is expected.
    FForm.CopySelectedCrossLang(true);
    EXPECT_EQ(Read(QStringLiteral("Help/Source/Ventil/Known.htm")), Read(QStringLiteral("Hilfe/Source/Ventil/Known.htm")));
    EXPECT_EQ(MessageCount(), 0);
    EXPECT_NE(Primary(E1)->Data.BgColorFile, QColor(Qt::black));
    EXPECT_NE(Primary(E2)->Data.BgColorFile, QColor(Qt::black));
    // Once the copy is there, the question comes once, and No keeps the English page.
    Write(QStringLiteral("Help/Source/Ventil/Known.htm"), "englisch");
    // The English page now differs from the German one, so an overwrite would be noticed. Both
    // nodes point to this one file, yet a single answer has to suffice.
    FScript.ScriptResult(mrNo);
    FForm.CopySelectedCrossLang(true);
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.contains(QStringLiteral("existiert bereits!")));
    EXPECT_EQ(Read(QStringLiteral("Help/Source/Ventil/Known.htm")), QByteArray("englisch"));
}

TEST_F(HelpProjectAssign, ACopyIntoAFolderMakesItsLevelsAndAReadOnlyFolderIsReported)
{
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 4100);
    Design().ControlToList(E1, 4100, -1, QString(), -1);
    Attach();
    Select({Primary(E1)});
    // Neither "Ausgabe" nor "tief" exists beforehand. The page's own folder is kept below the
    // target, hence Ventil/Known.htm and not just Known.htm.
    FForm.CopySelectedToFolder(-1, Path(QStringLiteral("Ausgabe/tief")));
    EXPECT_EQ(Read(QStringLiteral("Ausgabe/tief/Ventil/Known.htm")), Read(QStringLiteral("Hilfe/Source/Ventil/Known.htm")));
    EXPECT_EQ(MessageCount(), 0);
    QDir().mkpath(Path(QStringLiteral("Gesperrt")));
    const auto unblock = BlockFolder(QStringLiteral("Gesperrt"));
    FForm.CopySelectedToFolder(-1, Path(QStringLiteral("Gesperrt")));
    // Unblocked before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the folder blocked.
    unblock();
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.contains(QStringLiteral("Ventil\\Known.htm")));
}

TEST_F(HelpProjectAssign, BookmarksOutsideTheTenSlotsDoNothingAndOccurrencesListTheFocusedNode)
{
    // Both fields carry the same parameter name, which makes each an occurrence of the other; S
    // has none.
    E1->setProperty("CalcItemName", QStringLiteral("Druck"));
    E2->setProperty("CalcItemName", QStringLiteral("Druck"));
    Attach();
    const QString tree = FForm.VSTreeCtrls->objectName();
    Select({Primary(E1)});
    FForm.ToggleBookmark(tree, 3);
    EXPECT_EQ(FForm.BookmarkNode(tree, 3), Primary(E1));
    Select({Primary(S)});
    // Slot 10 lies outside the slots, so the current node must stay S. The jump to slot 3
    // afterwards shows that the bookmark itself was not disturbed.
    FForm.JumpToBookmark(tree, 10);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), Primary(S));
    FForm.JumpToBookmark(tree, 3);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), Primary(E1));
    // The jump has made E1 current again, and toggling the slot that already holds the current
    // node clears it.
    FForm.ToggleBookmark(tree, 3);
    EXPECT_EQ(FForm.BookmarkNode(tree, 3), nullptr);

    // Fills the three menus for the focused node E1. The parameter has two occurrences with E1's
    // ticked, the control has only its own node, and the file name menu stays empty because E1 has
    // no file.
    FForm.RefreshCtrlPopup();
    const QList<QAction*> params = FForm.MIFindParameter->actions();
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0]->text(), QStringLiteral("FormTest | E1"));
    EXPECT_TRUE(params[0]->isChecked());
    EXPECT_FALSE(params[1]->isChecked());
    ASSERT_EQ(FForm.MIFindControl->actions().size(), 1);
    EXPECT_TRUE(FForm.MIFindControl->actions()[0]->isChecked());
    EXPECT_TRUE(FForm.MIFindFileName->actions().isEmpty());
    FForm.NavigationClick(params[1]);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), Primary(E2));
    FForm.NextParamControl(false);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), Primary(E1));
    // Leaves the parent as the only selected node; for E1 that is the first node of the tree.
    FForm.SelectParent();
    EXPECT_EQ(FForm.SelectedNodes(FForm.VSTreeCtrls), std::vector<TNode*>{Controls().First()});
    FForm.show();
    Select({Primary(E1)});
    FForm.RefreshCtrlPopup();
    QMenu menu;
    menu.addMenu(FForm.MIFindParameter);
    // popup() returns at once, unlike exec(), so the open menu can be captured and then hidden.
    FForm.MIFindParameter->popup(FForm.mapToGlobal(QPoint(40, 80)));
    SaveScreenshot(*FForm.MIFindParameter, QStringLiteral("help_project_occurrence_menu"));
    FForm.MIFindParameter->hide();
}

TEST_F(HelpProjectAssign, KeysInTheControlTreeSetStatesAndBookmarksAndDeleteWithTheWindowsOwnOperations)
{
    FProject.AddToMap(QStringLiteral("Ventil\\Other.htm"), 4200);
    Design().ControlToList(E2, 4200, -1, QString(), -1);
    Attach();
    FForm.show();
    QTreeView* tree = FForm.VSTreeCtrls;
    tree->setFocus();
    TNode* node = Primary(E2);
    ASSERT_EQ(node->Data.FileName, QStringLiteral("Other.htm"));
    Select({node});
    // The modifiers decide what a digit does: alone it sets the state of the node's file, with
    // Ctrl and Shift it places a bookmark in that slot, with Ctrl it jumps there.
    QTest::keyClick(tree, Qt::Key_3);
    EXPECT_EQ(FProject.HelpFileList().HelpFileByName(QStringLiteral("Ventil\\Other.htm"))->State(), 3);
    QTest::keyClick(tree, Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FForm.BookmarkNode(tree->objectName(), 2), node);
    // The selection moves away first, or the jump to slot 2 would have nothing to show.
    Select({Primary(E1)});
    QTest::keyClick(tree, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(THelpNodeModel::NodeOf(tree->currentIndex()), node);
    // Delete: the assignment goes after the confirmation, with its design entry and its bookmark.
    Select({node});
    FScript.ScriptResult(mrYes);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_TRUE(node->Data.FileName.isEmpty());
    EXPECT_FALSE(Design().HlpIndexExists(E2, -1, QString(), -1));
    EXPECT_EQ(FForm.BookmarkNode(tree->objectName(), 2), nullptr);
    // The confirmation of the deletion is the one message; setting the state and using the
    // bookmark asked nothing.
    EXPECT_EQ(MessageCount(), 1);
}

TEST_F(HelpProjectAssign, TheControlTreesPopupOffersTheNodeActionsAndTheFocusedNodesOccurrences)
{
    Attach();
    FForm.show();
    Select({Primary(E1)});
    QTreeView* tree = FForm.VSTreeCtrls;
    EXPECT_TRUE(tree->actions().contains(FForm.TreeInput()->ActionCtrlNew));
    EXPECT_TRUE(tree->actions().contains(FForm.MIFindControl->menuAction()));
    // Emptied so that an entry found at the end can only have been filled in by opening the popup.
    FForm.MIFindControl->clear();
    // The popup opens modally: it is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    const QRect r = tree->visualRect(Controls().IndexOf(Primary(E1)));
    // The event goes to the viewport, as a real mouse click would, with the middle of E1's row in
    // viewport coordinates and again in screen coordinates. The call blocks while the popup is
    // open, so the timer has to be started before it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, r.center(), tree->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(tree->viewport(), &event);
    ASSERT_EQ(FForm.MIFindControl->actions().size(), 1);
    EXPECT_TRUE(FForm.MIFindControl->actions()[0]->isChecked());
}

TEST_F(HelpProjectAssign, TheNodeActionsFollowTheSelection)
{
    Design().ControlToList(E1, 3100, -1, QStringLiteral("S"), 0);
    Attach();
    TNode* copy = Controls().Child(Controls().Child(Primary(S), 0), 0);
    Select({copy});
    // The copy can be deleted although id 3100 is mapped to no page: the entry in the design list
    // is enough. Being a copy for one state already, it cannot be split again.
    EXPECT_TRUE(FForm.TreeInput()->ActionCtrlDel->isEnabled());
    EXPECT_FALSE(FForm.TreeInput()->ActionCtrlSplit->isEnabled());
    Select({Primary(E2)});
    // E2 has neither an entry nor a file, so there is nothing to delete, but it can be split and
    // given a file.
    EXPECT_FALSE(FForm.TreeInput()->ActionCtrlDel->isEnabled());
    EXPECT_TRUE(FForm.TreeInput()->ActionCtrlSplit->isEnabled());
    EXPECT_FALSE(FForm.TreeInput()->ActionCtrlDelFile->isEnabled());
    EXPECT_TRUE(FForm.TreeInput()->ActionCtrlBrowse->isEnabled());
    EXPECT_FALSE(FForm.TreeInput()->ActionCtrlPasteFileName->isEnabled());
    EXPECT_FALSE(FForm.TreeInput()->ActionCtrlNewEntry->isEnabled());
    // A group of the message tree takes no file.
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetMessages);
    THelpNodeModel& messages = FForm.NodeModel(2);
    FForm.VSTreeMsg->selectionModel()->setCurrentIndex(messages.IndexOf(messages.First()),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_FALSE(FForm.TreeInput()->ActionCtrlBrowse->isEnabled());
    EXPECT_FALSE(FForm.TreeInput()->ActionCtrlDelFile->isEnabled());
}

TEST_F(HelpProjectAssign, ACleanFileListWithNothingToDoSaysSo)
{
    Attach();
    FForm.CleanFileList();
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg, QStringLiteral("Es sind keine Aenderungen notwendig!"));
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtInformation);
}

TEST_F(HelpProjectAssign, CtrlUpAndDownGoByParameterWithExactModifiers)
{
    E1->setProperty("CalcItemName", QStringLiteral("Druck"));
    E2->setProperty("CalcItemName", QStringLiteral("Druck"));
    Attach();
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    Select({Primary(E1)});
    FForm.VSTreeCtrls->setFocus();
    // Ctrl+Shift+Up must not count as Ctrl+Up. The current node therefore stays E1, and only the
    // exact combinations then go to E2 and back.
    QTest::keyClick(FForm.VSTreeCtrls, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), Primary(E1));
    QTest::keyClick(FForm.VSTreeCtrls, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), Primary(E2));
    QTest::keyClick(FForm.VSTreeCtrls, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), Primary(E1));
}

TEST_F(HelpProjectAssign, TheMenusCopyTheSelectedFilesToAFolderAndBetweenTheLanguages)
{
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 4100);
    Design().ControlToList(E1, 4100, -1, QString(), -1);
    Attach();
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    QStringList menus;
    for (QAction* a : FForm.MenuBarMain->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Bearbeiten"), QStringLiteral("Fenster"), QStringLiteral("Extras")}));
    QStringList edit;
    for (QAction* a : FForm.MenuEdit->actions()) edit << a->text();
    EXPECT_EQ(edit, (QStringList{QStringLiteral("Dateien mit demselben Status markieren"), QStringLiteral("Dateien kopieren"),
                                 QStringLiteral("D -> E"), QStringLiteral("E -> D")}));
    Select({Primary(E1)});

    // Starts with a value that is no expected preset, so the check for 0 also fails if the
    // language dialog never opens. The hook refers to this local variable, so no dialog may run
    // through it once the test body has ended.
    int language = -2;
    FForm.ExecDialog = [&language](QDialog& d) {
        auto* choice = qobject_cast<TFormSelectLanguage*>(&d);
        if (!choice) return int(mrCancel);
        language = choice->Lang();
        choice->SetLang(0);
        return int(mrOk);
    };
    FForm.ExecFolderDialog = [this](TKelFolderDialog& folder) {
        EXPECT_EQ(folder.LabelCaption, QStringLiteral("Dateien des aktuellen Status exportieren nach:"));
        folder.Folder = Path(QStringLiteral("Export"));
        return true;
    };
    FForm.Dateienkopieren1->trigger();
    EXPECT_EQ(language, 0) << "the current language preset";
    EXPECT_EQ(Read(QStringLiteral("Export/Ventil/Known.htm")), Read(QStringLiteral("Hilfe/Source/Ventil/Known.htm")));

    // The English page does not exist yet, so this copy has no question to ask, and the message
    // count stays 0.
    FForm.ActionCopyDE->trigger();
    EXPECT_EQ(Read(QStringLiteral("Help/Source/Ventil/Known.htm")), Read(QStringLiteral("Hilfe/Source/Ventil/Known.htm")));
    EXPECT_EQ(MessageCount(), 0);

    FForm.MenuEdit->popup(FForm.mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.MenuEdit));
    SaveScreenshot(*FForm.MenuEdit, QStringLiteral("help_project_menu_bearbeiten"));
    FForm.MenuEdit->hide();
    SaveScreenshot(FForm, QStringLiteral("help_project_with_menus"));
}

TEST_F(HelpProjectAssign, TheStatusBarShowsTheProgressWhileABracketIsOpen)
{
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    EXPECT_FALSE(FForm.ProgressBar->isVisible());
    {
        TProgressBracket outer(FForm.Progress(), QStringLiteral("aussen"), 2);
        EXPECT_TRUE(FForm.ProgressBar->isVisible());
        FForm.Progress().ProgressStep();
        {
            // The steps of a nested bracket add to the total: 2 and 2 make 4, and one step in each
            // makes 2 done, so the bar stands at 500. Closing the inner bracket must not hide the
            // bar; that is left to the outer one.
            TProgressBracket inner(FForm.Progress(), QStringLiteral("innen"), 2);
            FForm.Progress().ProgressStep();
        }
        // Two of four steps done.
        EXPECT_EQ(FForm.ProgressBar->value(), 500);
        EXPECT_TRUE(FForm.ProgressBar->isVisible());
        SaveScreenshot(FForm, QStringLiteral("help_project_progress"));
    }
    EXPECT_FALSE(FForm.ProgressBar->isVisible());
}

TEST_F(HelpProjectAssign, ANoteOfOnlyBlanksTabsAndLineBreaksIsNoNote)
{
    FProject.AddToMap(QStringLiteral("Ventil\\Known.htm"), 4100);
    Design().ControlToList(E1, 4100, -1, QString(), -1);
    Attach();
    const TCtrlData& d = Primary(E1)->Data;
    // A note counts as soon as one line holds a visible character. Three lines of blanks, tabs and
    // line breaks are no note, while an empty line followed by a tab, a blank and "x" is one.
    const struct { QStringList note; bool has; } cases[] = {
        {{}, false},
        {{QStringLiteral(" \t"), QStringLiteral("\r\n"), QString()}, false},
        {{QString(), QStringLiteral("\t x")}, true},
    };
    for (const auto& c : cases) {
        // File and control each keep a note of their own, so both are set and each is asked
        // through its own function.
        FProject.HelpFileList().HelpFileByName(QStringLiteral("Ventil\\Known.htm"))->SetNote(c.note);
        FProject.HelpFileList().ControlByName(d.Ident)->SetNote(c.note);
        EXPECT_EQ(FForm.HasFileNote(d), c.has) << c.note.join(u'|').toStdString();
        EXPECT_EQ(FForm.HasControlNote(d), c.has) << c.note.join(u'|').toStdString();
    }
}

} // namespace
