// What a user does in the node trees: clicks on the cell buttons, keys with their exact modifiers, the node
// actions and the search, with QTest events into the real window offscreen.

#include "help/authoring/FFindDialog.h"
#include "help/authoring/FHelpProject.h"
#include "help/authoring/FNewHelpTreeEntry.h"
#include "help/authoring/FSelectSwitch.h"
#include "help/authoring/HelpTreeDelegate.h"
#include "help/authoring/HelpTreeInput.h"

#include "controls/ui/KelBars.h"
#include "help/authoring/tests/AnswerDialog.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

using TNode = THelpNodeModel::TNode;

// The window with the topic-file operations, the state keys and the bookmark keys recorded, not done.
class TRecordingForm : public TFormHelpProject
{
public:
    // Keeps only a reference to the list, so the list must outlive the window. In the fixture
    // FCalls is declared before FForm, which makes it constructed earlier and destroyed later.
    explicit TRecordingForm(QStringList& calls) : FCalls(calls) {}
    bool NewFile(TCtrlData& data, int) override
    {
        // Leaves data untouched, so a node without a file still has none after "new C" has been
        // recorded.
        FCalls << "new " + data.Caption;
        return false;
    }
    bool EditFile(TCtrlData& data, int language) override
    {
        // The number tells the ways in apart: Return and the rightmost cell button arrive with
        // language -1, Ctrl+Alt+E with 1.
        FCalls << QStringLiteral("edit %1 %2").arg(data.Caption).arg(language);
        return false;
    }
    // The file name stays in data, so node A can still be edited right after "del A".
    void DelFile(TCtrlData& data) override { FCalls << "del " + data.Caption; }
    // The fakes change no file, so the window's bookkeeping after an edit has nothing to follow.
    void DoAfterEdit(QTreeView*, TNode*, int) override {}
    void ApplyFileState(int state) override { FCalls << QStringLiteral("state %1").arg(state); }
    void JumpToBookmark(const QString&, int slot) override { FCalls << QStringLiteral("jump %1").arg(slot); }
    void ToggleBookmark(const QString&, int slot) override { FCalls << QStringLiteral("mark %1").arg(slot); }
    // Set: showing the file information is recorded instead.
    bool RecordInfos = false;
    // Only the call that shows the information is caught, and only while RecordInfos is set.
    // Hiding it, and any call with the flag off, runs the real method, so tests that don't set the
    // flag keep the window's normal behaviour.
    void ShowAddInfos(bool show) override
    {
        if (RecordInfos && show)
            FCalls << QStringLiteral("infos");
        else
            TFormHelpProject::ShowAddInfos(show);
    }

private:
    QStringList& FCalls;
};

class HelpNodeTreeInput : public THelpSourceFixture
{
protected:
    HelpNodeTreeInput()
    {
        // The project file is on disk before its name is given to the project, and the window has
        // its object name before it becomes the root control. The form is attached last, to a
        // project that is already set up.
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormVentil"));
        FProject.SetRootControl(&FWindow);
        FForm.AttachHelpProject(&FProject);
        FForm.resize(1000, 400);
    }
    ~HelpNodeTreeInput() override
    {
        // The state search is a static flag shared by all windows. Left on by a test that stops
        // between Ctrl+Shift+F and the digit, it would make the next test's digit search for a
        // state instead of setting one.
        THelpTreeInput::SetStateSearch(false);
        // The lists reached through DsgHelpContextIDs() belong to no fixture member, so ids
        // registered by one test would otherwise still be there in the next. The body of a
        // destructor runs before the members go, so form and project still exist here.
        FreeHelpContextLists();
    }

    THelpTreeInput& Input() const { return *FForm.TreeInput(); }
    QTreeView* Tree() const { return FForm.VSTreeCtrls; }
    TNode* Add(TNode* parent, const QString& caption, const QString& file = {}, int state = 0)
    {
        // Nodes go straight into model 1, the one behind VSTreeCtrls; a null parent makes a top
        // node. No file is written to disk for them, so a test that needs a real one writes it
        // itself.
        TNode* node = FForm.NodeModel(1).AddNode(parent);
        TCtrlData& d = node->Data;
        d.Caption = caption;
        d.HelpTopic = std::make_unique<THelpTopic>(nullptr);
        if (!file.isEmpty()) {
            d.SubDir = QStringLiteral("Ventil");
            d.FileName = file;
            // The state is kept in the project's file list under the name with its folder, such as
            // "Ventil\a.htm", not in the node. Two nodes with the same file therefore share one
            // state. A state of 0 means "leave the list alone" and can't be set this way.
            if (state) FProject.HelpFileList().HelpFileByName(QStringLiteral("Ventil\\") + file)->SetState(state);
        }
        return node;
    }
    void Select(std::initializer_list<TNode*> nodes)
    {
        // The list of nodes must not be empty, because its first element is read below to set the
        // current row.
        Tree()->selectionModel()->clearSelection();
        for (TNode* n : nodes)
            Tree()->selectionModel()->select(FForm.NodeModel(1).IndexOf(n), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The first node becomes the current one, from which the searches start. NoUpdate is
        // needed because setting the current index with a selecting flag would change the
        // selection just built.
        Tree()->selectionModel()->setCurrentIndex(FForm.NodeModel(1).IndexOf(*nodes.begin()), QItemSelectionModel::NoUpdate);
    }
    // The middle of button i (1 the rightmost) of the node's file-name cell.
    QPoint ButtonPoint(const TNode* node, int button) const
    {
        // The node must be shown and its parents expanded, since visualRect() gives an empty
        // rectangle for a hidden row; tests therefore call Show() first. Buttons are taken as
        // height + 1 wide and counted from the right edge. For a cell at x 100, 200 wide and 20
        // high, a button is 21 wide: button 1 is hit at 300 - 21 + 10 = 289, button 4 at 300 - 84
        // + 10 = 226.
        const QRect r = Tree()->visualRect(FForm.NodeModel(1).IndexOf(node, ColIndexOfKind(1, ckHtmlFileName)));
        const int width = r.height() + 1;
        return {r.x() + r.width() - button * width + width / 2, r.center().y()};
    }
    // The current index may lie in any column after a click, so it is brought back to column 0
    // before the node is looked up.
    TNode* Focused() const { return THelpNodeModel::NodeOf(Tree()->currentIndex().siblingAtColumn(0)); }
    QStringList Messages() const
    {
        // Collects the messages since the start of the test. Unlike FCalls they are not cleared
        // between steps, so an expectation late in a test counts the earlier messages too.
        QStringList out;
        for (const auto& call : FScript.MessageCalls()) out << call.Message.Msg;
        return out;
    }
    void Show()
    {
        FForm.show();
        // Expands only what exists now, so nodes are added before Show(). The events are processed
        // at the end so that the layout is done before a test asks for cell rectangles.
        Tree()->expandAll();
        Tree()->setFocus();
        QApplication::processEvents();
    }

    // The order of these members matters: they are destroyed from the bottom up, so the form goes
    // before the list and the project it refers to, and the project before its root window.
    // Controls a test creates with FWindow as parent are deleted with it, last of all.
    QWidget FWindow;
    THelpProject FProject{nullptr};
    QStringList FCalls;
    TRecordingForm FForm{FCalls};
};

TEST_F(HelpNodeTreeInput, TheSecondButtonMakesAFileForTheClickedNodeAndTheLeftmostDropsAllSelected)
{
    TNode* a = Add(nullptr, QStringLiteral("A"), QStringLiteral("a.htm"));
    TNode* b = Add(nullptr, QStringLiteral("B"), QStringLiteral("b.htm"));
    TNode* c = Add(nullptr, QStringLiteral("C"));
    Show();
    Select({a, c});
    // A is selected as well, but this button works on the clicked node alone, so only C is
    // recorded.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, ButtonPoint(c, 2));
    EXPECT_EQ(FCalls, QStringList{"new C"});
    FCalls.clear();
    Select({a, b, c});
    // The answer must be scripted before the click, because the question is asked while the click
    // is being handled.
    FScript.ScriptResult(mrNo);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, ButtonPoint(b, 4));
    EXPECT_TRUE(FCalls.isEmpty());
    Select({a, b, c});
    FScript.ScriptResult(mrYes);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, ButtonPoint(b, 4));
    // Button 4 takes the whole selection although only B was clicked. C never had a file and is
    // passed on all the same.
    EXPECT_EQ(FCalls, (QStringList{"del A", "del B", "del C"}));
    // One question for each click, not for each node: the refused round and the accepted one make
    // two.
    EXPECT_EQ(Messages(), (QStringList(2, QStringLiteral("Moechten Sie die Dateizuordnung(en) loeschen?"))));
    FCalls.clear();
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, ButtonPoint(a, 1));
    EXPECT_EQ(FCalls, QStringList{"edit A -1"});
}

TEST_F(HelpNodeTreeInput, EditingThreeNodesAsksNothingAndFourAskWithTheirNumber)
{
    TNode* n[4];
    // All four nodes name the same x.htm, so the 4 in the question further down is the number of
    // selected nodes, not of different files. The captions run from A to D.
    for (int i = 0; i < 4; ++i) n[i] = Add(nullptr, QString(QChar(u'A' + i)), QStringLiteral("x.htm"));
    Show();
    Select({n[0], n[1], n[2]});
    QTest::keyClick(Tree(), Qt::Key_Return);
    EXPECT_EQ(FCalls, (QStringList{"edit A -1", "edit B -1", "edit C -1"}));
    EXPECT_TRUE(Messages().isEmpty());
    FCalls.clear();
    // Three nodes are still edited without a question; the fourth crosses the limit. A No edits
    // none of them, not even the first three.
    Select({n[0], n[1], n[2], n[3]});
    FScript.ScriptResult(mrNo);
    QTest::keyClick(Tree(), Qt::Key_Return);
    EXPECT_TRUE(FCalls.isEmpty());
    EXPECT_EQ(Messages(), QStringList{"Sie haben 4 Dateien ausgewaehlt. Moechten Sie alle bearbeiten?"});
    FScript.ScriptResult(mrYes);
    // The shortcut for a language asks the same question as Return, and after the Yes each of the
    // four nodes is edited with language 1.
    QTest::keyClick(Tree(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(FCalls.size(), 4);
    EXPECT_EQ(FCalls.last(), QStringLiteral("edit D 1"));
}

TEST_F(HelpNodeTreeInput, CtrlShiftFThenADigitSearchesTheStateAndAnyOtherKeyBetweenSetsIt)
{
    TNode* a = Add(nullptr, QStringLiteral("A"), QStringLiteral("a.htm"), 3);
    Add(nullptr, QStringLiteral("B"), QStringLiteral("b.htm"), 2);
    TNode* c = Add(nullptr, QStringLiteral("C"), QStringLiteral("c.htm"), 3);
    Show();
    Select({a});
    // The first key only switches to the state search; the digit after it is the state looked for.
    // A is in state 3 itself but is the current node, so the search starts behind it, passes B in
    // state 2 and stops at C.
    QTest::keyClick(Tree(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Tree(), Qt::Key_3);
    EXPECT_EQ(Focused(), c);
    EXPECT_TRUE(FCalls.isEmpty());
    // Nothing in state 3 after C: told, and the focus stays.
    QTest::keyClick(Tree(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // A digit from the keypad carries KeypadModifier and must count like the one in the top row.
    QTest::keyClick(Tree(), Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(Focused(), c);
    EXPECT_EQ(Messages(), QStringList{"Status nicht gefunden!"});
    QTest::keyClick(Tree(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // Any key that is not a digit ends the state search, so the 3 that follows is an ordinary
    // state key and sets the state. Without that, a forgotten Ctrl+Shift+F would turn a much later
    // digit into a search.
    QTest::keyClick(Tree(), Qt::Key_A);
    QTest::keyClick(Tree(), Qt::Key_3);
    EXPECT_EQ(FCalls, QStringList{"state 3"});
    EXPECT_FALSE(THelpTreeInput::StateSearch());
}

TEST_F(HelpNodeTreeInput, CtrlDigitJumpsToABookmarkAndCtrlShiftDigitSetsIt)
{
    TNode* a = Add(nullptr, QStringLiteral("A"), QStringLiteral("a.htm"));
    Show();
    Select({a});
    QTest::keyClick(Tree(), Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(Tree(), Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier);
    // Alt with a digit belongs to neither group and must leave no entry, which is why four keys
    // give three calls below.
    QTest::keyClick(Tree(), Qt::Key_7, Qt::AltModifier);
    // The keypad modifier is ignored here too, so Ctrl with a keypad 4 jumps like Ctrl with the 4
    // of the top row.
    QTest::keyClick(Tree(), Qt::Key_4, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(FCalls, (QStringList{"jump 2", "mark 5", "jump 4"}));
}

TEST_F(HelpNodeTreeInput, CollapsingAllLeavesTheFirstTopNodeOpen)
{
    TNode* a = Add(nullptr, QStringLiteral("A"));
    TNode* a1 = Add(a, QStringLiteral("A1"));
    Add(a1, QStringLiteral("A11"));
    TNode* b = Add(nullptr, QStringLiteral("B"));
    Add(b, QStringLiteral("B1"));
    Show();
    // B is current on purpose of the check: the node left open is the first top node, not the one
    // the user stands on.
    Select({b});
    QTest::keyClick(Tree(), Qt::Key_Minus, Qt::ControlModifier);
    const THelpNodeModel& model = FForm.NodeModel(1);
    EXPECT_TRUE(Tree()->isExpanded(model.IndexOf(a)));
    // Only the first top node itself stays open. Its children are collapsed, so A1 is visible but
    // A11 is not.
    EXPECT_FALSE(Tree()->isExpanded(model.IndexOf(a1)));
    EXPECT_FALSE(Tree()->isExpanded(model.IndexOf(b)));
    QTest::keyClick(Tree(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(Tree()->isExpanded(model.IndexOf(a1)));
    EXPECT_TRUE(Tree()->isExpanded(model.IndexOf(b)));
}

TEST_F(HelpNodeTreeInput, TheSearchGoesForwardOrBackwardWithoutWrapping)
{
    // The three nodes match "druck" in different ways: A and C by caption, B only by its file name
    // and only when case is ignored. The later steps switch these conditions one by one.
    TNode* a = Add(nullptr, QStringLiteral("Eintrittsdruck"));
    TNode* b = Add(nullptr, QStringLiteral("Temperatur"), QStringLiteral("DRUCK2.htm"));
    TNode* c = Add(nullptr, QStringLiteral("Austrittsdruck"));
    Show();
    Select({a});
    QTest::keyClick(Tree(), Qt::Key_F, Qt::ControlModifier);
    TFormFindDialog* dialog = Input().FindDialog();
    ASSERT_TRUE(dialog->isVisible());
    dialog->SetSearchString(QStringLiteral("druck"));
    dialog->CheckBoxFileName->setChecked(true);
    dialog->RadioForward->setChecked(true);
    {
        // The search dialog over the tree, as the writer sees it.
        QPixmap picture = FForm.grab();
        QPainter painter(&picture);
        // The dialog is painted 40 pixels from the right edge; max() keeps it inside the picture
        // should it be wider than the form. The painter has to end before the pixmap is saved.
        painter.drawPixmap(QPoint(std::max(0, FForm.width() - dialog->width() - 40), 160), dialog->grab());
        painter.end();
        picture.save(ScreenshotFolder() + QStringLiteral("/HelpNodeTree_SearchDialog.png"));
    }
    QTest::mouseClick(dialog->ButtonSearch, Qt::LeftButton);
    // The search starts behind the current node, so A is not found again although its caption
    // matches.
    EXPECT_EQ(Focused(), b);
    // The status line names the text that matched, here the file name, not the caption
    // "Temperatur".
    EXPECT_EQ(FForm.StatusBar->Panel(0)->text(), QStringLiteral("Gefunden: \"DRUCK2.htm\""));
    QTest::keyClick(Tree(), Qt::Key_F3);
    EXPECT_EQ(Focused(), c);
    EXPECT_TRUE(Messages().isEmpty());
    QTest::keyClick(Tree(), Qt::Key_F3); // no wrap to the start
    EXPECT_EQ(Focused(), c);
    EXPECT_EQ(Messages(), QStringList{"Text nicht gefunden!"});
    // F3 reads the dialog's options afresh at each press, so changing them is enough and the
    // search button need not be pressed again.
    dialog->RadioBackward->setChecked(true);
    dialog->CheckBoxCase->setChecked(true);
    QTest::keyClick(Tree(), Qt::Key_F3); // backward, with case: "druck" is not in "DRUCK2.htm"
    EXPECT_EQ(Focused(), a);
    EXPECT_EQ(FForm.StatusBar->Panel(0)->text(), QStringLiteral("Gefunden: \"Eintrittsdruck\""));
}

TEST_F(HelpNodeTreeInput, SplittingASplitNodeIsToldAndTheOthersAreStillSplit)
{
    auto* field = new QLineEdit(&FWindow);
    field->setObjectName(QStringLiteral("EditP1"));
    auto* other = new QLineEdit(&FWindow);
    other->setObjectName(QStringLiteral("EditP2"));
    // Each node stands for one case. This one counts as split because its own data carries a
    // switch.
    TNode* copy = Add(nullptr, QStringLiteral("Kopie"));
    copy->Data.DepSwitch = QStringLiteral("S1");
    TNode* dependent = Add(nullptr, QStringLiteral("Abhaengig"));
    dependent->Data.WinControl = field;
    // This node's own DepSwitch is empty. Its split is known only from the context id list, where
    // its control is registered with switch S1, so Split() has to look there as well.
    DsgHelpContextIDs(QStringLiteral("Ventil")).AddCtrl(field, 1300, -1, QStringLiteral("S1"), 1);
    TNode* plain = Add(nullptr, QStringLiteral("Frei"));
    plain->Data.WinControl = other;
    Show();
    Select({copy, dependent, plain});
    int shown = 0;
    FForm.ExecDialog = AnswerDialog<TFormSelectSwitch>([&](TFormSelectSwitch&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    // The action is offered only for primary nodes; the operation itself still refuses the split ones.
    EXPECT_FALSE(Input().ActionCtrlSplit->isEnabled());
    // Called directly because a disabled action would not run, and the refusal could then not be
    // reached.
    Input().Split();
    // Only the free node gets the dialog. The two split ones get a message each and don't stop the
    // loop, though they come first in the selection.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Messages(), QStringList(2, QStringLiteral("Das Dialogelement ist bereits aufgeteilt.")));
}

TEST_F(HelpNodeTreeInput, CopiedAssignmentsArePastedIntoEverySelectedNode)
{
    TNode* a = Add(nullptr, QStringLiteral("A"), QStringLiteral("a.htm"));
    TNode* b = Add(nullptr, QStringLiteral("B"));
    TNode* c = Add(nullptr, QStringLiteral("C"));
    Show();
    Select({a});
    QTest::keyClick(Tree(), Qt::Key_C, Qt::ControlModifier);
    // The copy is kept as folder and file in one string and taken apart again on pasting: B and C
    // had neither before and get "Ventil" and "a.htm" separately.
    EXPECT_EQ(Input().CopiedFileName(), QStringLiteral("Ventil\\a.htm"));
    Select({b, c});
    QTest::keyClick(Tree(), Qt::Key_V, Qt::ControlModifier);
    for (const TNode* n : {b, c}) {
        EXPECT_EQ(n->Data.FileName, QStringLiteral("a.htm"));
        EXPECT_EQ(n->Data.SubDir, QStringLiteral("Ventil"));
        // Pasting must mark the node as changed, as an assignment made by hand would be lost track
        // of otherwise.
        EXPECT_TRUE(n->Data.Changed);
    }
}

TEST_F(HelpNodeTreeInput, TheContentsAreMadeAgainFromTheDocumentedControlsAfterAYes)
{
    // The new contents follow the nesting of the controls: window, group box, field. Window and
    // field give their text through the dynamic property "Caption", the group box through its own
    // title.
    FWindow.setProperty("Caption", QStringLiteral("Stellventil"));
    auto* group = new QGroupBox(QStringLiteral("Eintritt"), &FWindow);
    group->setObjectName(QStringLiteral("GroupIn"));
    auto* field = new QLineEdit(group);
    field->setObjectName(QStringLiteral("EditP1"));
    field->setProperty("Caption", QStringLiteral("Druck & Last"));
    field->setProperty("HelpContext", 1200);
    Write(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), "<html></html>");
    // The field has to be known in several places before it counts as documented here: the file on
    // disk, the id list, the project's map and a node with the topic, all tied together by id 1200
    // and the name P1.htm.
    DsgHelpContextIDs(QStringLiteral("Ventil")).ControlToList(field, 1200, -1, QString(), -1);
    FProject.AddToMap(QStringLiteral("Ventil\\P1.htm"), 1200);
    TNode* node = Add(nullptr, QStringLiteral("Druck"), QStringLiteral("P1.htm"));
    node->Data.HelpTopic->SetRelFN(QStringLiteral("Ventil\\P1.htm"));
    (new QTreeWidgetItem(FForm.TreeViewTOC))->setText(0, QStringLiteral("Manuell"));
    FWindow.resize(300, 200);
    FWindow.show();
    // Walks the contents depth first and gives the captions without their level, so a parent comes
    // directly before its children.
    const auto captions = [this] {
        QStringList out;
        for (QTreeWidgetItemIterator it(FForm.TreeViewTOC); *it; ++it) out << (*it)->text(0);
        return out;
    };
    // A No must leave the contents as they were, including the entry made by hand; after the Yes
    // that entry is gone.
    FScript.ScriptResult(mrNo);
    FForm.ActionCtrlRecreateTOC->trigger();
    EXPECT_EQ(captions(), QStringList{"Manuell"});
    FScript.ScriptResult(mrYes);
    FForm.ActionCtrlRecreateTOC->trigger();
    // The ampersand is kept as a plain character and not dropped as a shortcut mark.
    EXPECT_EQ(captions(), (QStringList{"Stellventil", "Eintritt", "Druck & Last"}));
    EXPECT_FALSE(FForm.PageControlMain->isEnabled());
    EXPECT_TRUE(Exists(QStringLiteral("Hilfe/Source/Ventil.hhc")));
    // The node's own tick follows the contents: its topic now has an entry, so IsTopic is set
    // without a click in the column.
    EXPECT_TRUE(node->Data.IsTopic);
    EXPECT_EQ(Messages(), (QStringList(2, QStringLiteral("Moechten Sie den TOC neu erstellen?\nAlle manuellen Aenderungen gehen dabei verloren!"))));

    // "Im TOC suchen": the entries of the same file name, as paths; another folder's file in parentheses.
    TNode* elsewhere = Add(nullptr, QStringLiteral("Anderswo"), QStringLiteral("P1.htm"));
    elsewhere->Data.SubDir = QStringLiteral("Common");
    // Differs from P1.htm only in case and must count as the same file, so it adds no second line
    // to the menu.
    TNode* other = Add(nullptr, QStringLiteral("Andere"), QStringLiteral("p1.htm"));
    Select({node, elsewhere, other});
    QMenu menu;
    Input().FillCtrlInTOC(&menu);
    QStringList texts;
    for (QAction* a : menu.actions()) texts << (a->isSeparator() ? QStringLiteral("--") : a->text());
    // Three nodes are selected but two entries appear: node and other share one, while the node in
    // folder Common matches by file name alone and gets the one in parentheses behind the
    // separator.
    EXPECT_EQ(texts, (QStringList{"Stellventil -> Eintritt -> Druck & Last", "--", "(Stellventil -> Eintritt -> Druck & Last)"}));
    menu.actions().front()->trigger();
    EXPECT_EQ(FForm.TreeViewTOC->currentItem()->text(0), QStringLiteral("Druck & Last"));
}

TEST_F(HelpNodeTreeInput, FreeHelpEntriesStartATreeOfTheirOwnAndGoWithTheirContextId)
{
    FForm.cxPageControlCat->setTabVisible(FForm.cxPageControlCat->indexOf(FForm.cxTabSheetOther), true);
    // The tab is made visible and then current, because the new entry goes into the tree that
    // GetActTree() reports. That is VSTreeOther, whose model is number 3.
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetOther);
    ASSERT_EQ(FForm.GetActTree(), FForm.VSTreeOther);
    // Captured by reference and raised after each use, so the dialog is answered with 700 the
    // first time and 701 the second, and the title matches the id.
    int id = 700;
    FForm.ExecDialog = AnswerDialog<TFormNewHelpTreeEntry>([&](TFormNewHelpTreeEntry& dialog) {
        dialog.SetTitle(QStringLiteral("Eintrag %1").arg(id));
        dialog.SetHelpContext(id++);
        return int(QDialog::Accepted);
    });
    Input().ActionCtrlNewEntry->trigger();
    Input().ActionCtrlNewEntry->trigger();
    THelpNodeModel& model = FForm.NodeModel(3);
    ASSERT_EQ(model.NodeCount(), 2);
    TNode* first = model.First();
    EXPECT_EQ(first->Data.Caption, QStringLiteral("Eintrag 700"));
    // The identifier is built from the context id, so it is unique as long as the id is.
    EXPECT_EQ(first->Data.Ident, QStringLiteral("_freehelp_700"));
    EXPECT_EQ(first->Data.DataKind, htdkFree);
    EXPECT_EQ(first->Data.ImageIndex, 6);
    // The second entry goes under the first and not beside it, so the model holds two nodes but
    // only one top node.
    ASSERT_EQ(model.ChildCount(first), 1);
    TNode* second = model.Child(first, 0);
    EXPECT_EQ(second->Data.HelpContext, 701);

    THelpContextIDs& design = DsgHelpContextIDs(QStringLiteral("Ventil"));
    // Registered by hand so that there is something to lose: deleting the entry must also take its
    // identifier out of the id list.
    design.IdentToList(QStringLiteral("_freehelp_701"), 701);
    FForm.VSTreeOther->expandAll();
    FForm.VSTreeOther->selectionModel()->setCurrentIndex(model.IndexOf(second),
                                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A No keeps the node. The Yes afterwards removes it together with its id, and IndexOf() then
    // gives a negative number.
    FScript.ScriptResult(mrNo);
    Input().ActionCtrlDelEntry->trigger();
    EXPECT_EQ(model.NodeCount(), 2);
    FScript.ScriptResult(mrYes);
    Input().ActionCtrlDelEntry->trigger();
    EXPECT_EQ(model.NodeCount(), 1);
    EXPECT_LT(design.IndexOf(QStringLiteral("_freehelp_701")), 0);
}

TEST_F(HelpNodeTreeInput, TheGridIsShownOrHiddenInAllTrees)
{
    EXPECT_TRUE(Input().ActionCtrlGrid->isChecked());
    Input().ActionCtrlGrid->trigger();
    // One action serves all three trees, so each delegate is asked, not just that of the tree in
    // front.
    for (QTreeView* tree : {FForm.VSTreeCtrls, FForm.VSTreeMsg, FForm.VSTreeOther})
        EXPECT_FALSE(HelpTreeDelegateOf(tree)->ShowGrid());
    Input().ActionCtrlShowTitles->trigger();
    EXPECT_FALSE(HelpTreeDelegateOf(FForm.VSTreeCtrls)->ShowTitles());
}

TEST_F(HelpNodeTreeInput, ATickInTheContentsColumnWithoutContentsIsToldAndUndone)
{
    TNode* a = Add(nullptr, QStringLiteral("A"), QStringLiteral("a.htm"));
    TNode* b = Add(nullptr, QStringLiteral("B"));
    Show();
    const auto click = [&](TNode* node, TEColKind kind) {
        const QRect r = Tree()->visualRect(FForm.NodeModel(1).IndexOf(node, ColIndexOfKind(1, kind)));
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, r.center());
    };
    click(b, ckTOC); // no file: nothing
    EXPECT_FALSE(b->Data.IsTopic);
    EXPECT_TRUE(Messages().isEmpty());
    click(a, ckTOC);
    // The tick is taken back because no entry could be made, but Changed stays set from the
    // attempt.
    EXPECT_FALSE(a->Data.IsTopic);
    EXPECT_TRUE(a->Data.Changed);
    ASSERT_EQ(Messages().size(), 1);
    // Only the beginning is compared, so the rest of the message may change without breaking the
    // test.
    EXPECT_TRUE(Messages().front().startsWith(QStringLiteral("Vermutlich konnte der Eintrag")));
}

TEST_F(HelpNodeTreeInput, TheFileButtonsReachTheWindowsOwnFileOperations)
{
    // Uses the plain window instead of the recording one, so the buttons run the real file
    // operations. It shares the fixture's project and is local, so it is gone before the project
    // is.
    TFormHelpProject form;
    form.AttachHelpProject(&FProject);
    TNode* node = form.NodeModel(1).AddNode(nullptr);
    node->Data.Caption = QStringLiteral("A");
    QStringList dialogs;
    // Notes the class of each dialog and cancels it without showing it, so no dialog can block the
    // test.
    form.ExecDialog = [&dialogs](QDialog& d) {
        dialogs << QString::fromLatin1(d.metaObject()->className());
        return int(mrCancel);
    };
    form.show();
    const QRect r = form.VSTreeCtrls->visualRect(form.NodeModel(1).IndexOf(node, ColIndexOfKind(1, ckHtmlFileName)));
    const auto click = [&](int button) {
        // The same geometry as in ButtonPoint(), which can't be used here because it measures the
        // tree of FForm.
        QTest::mouseClick(form.VSTreeCtrls->viewport(), Qt::LeftButton, {},
                          QPoint(r.x() + r.width() - button * (r.height() + 1) + (r.height() + 1) / 2, r.center().y()));
    };
    // Editing a node without file first asks for the new file's name; choosing opens the file chooser.
    click(1);
    click(3);
    EXPECT_EQ(dialogs, (QStringList{"TFormFileName", "TFormSelectHelpFile"}));
    EXPECT_TRUE(Messages().isEmpty());
    // Cancelling either dialog must leave the node without a file and without a message.
    EXPECT_TRUE(node->Data.FileName.isEmpty());
}

TEST_F(HelpNodeTreeInput, ADoubleClickOnAStatusShowsTheFileInformationElsewhereItEdits)
{
    TNode* a = Add(nullptr, QStringLiteral("A"), QStringLiteral("a.htm"));
    // Set before the double click; otherwise the real ShowAddInfos() would run and nothing would
    // be recorded.
    FForm.RecordInfos = true;
    Show();
    Select({a});
    const auto point = [&](TEColKind kind) {
        return Tree()->visualRect(FForm.NodeModel(1).IndexOf(a, ColIndexOfKind(1, kind))).center();
    };
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {}, point(ckFileStatus));
    EXPECT_EQ(FCalls, QStringList{"infos"});
    // The action is ticked even though the recording window shows nothing, so the tick doesn't
    // depend on what ShowAddInfos() does.
    EXPECT_TRUE(Input().ActionCtrlAddInfos->isChecked());
    FCalls.clear();
    // In any column but the status a double click edits, with language -1 as for Return.
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {}, point(ckHtmlTitle));
    EXPECT_EQ(FCalls, QStringList{"edit A -1"});
}

} // namespace
