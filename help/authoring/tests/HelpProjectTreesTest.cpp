// The authoring window's control tree on a small test window: state nodes, the copies of controls whose help
// depends on a switch, the refusals of a split, and attaching a project without index file.

#include "help/authoring/FHelpProject.h"

#include "help/authoring/FFileCompare.h"
#include "help/authoring/FSelectHelpFile.h"
#include "help/authoring/tests/AnswerDialog.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

// Combo boxes are switches with a topic per state; titles are object names.
class TSwitchInfos : public THlpInfos
{
public:
    // Only combo boxes count as switches, so S gets state nodes in the tree and the line edits and
    // the group box do not.
    bool CtrlIsSwitch(QWidget* c) override { return qobject_cast<QComboBox*>(c) != nullptr; }
    // The items of the combo box are the states; anything else has 0.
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
    // The state index is ignored, so a title is just the object name. That is why the fixture
    // names each control it creates.
    QString GetCtrlTitle(QWidget* c, int) override { return c->objectName(); }
};

// Q_OBJECT gives the window a meta-object and class name of its own instead of those of QWidget;
// the moc include at the end of the file supplies the code for it.
class TTestWindow : public QWidget
{
    Q_OBJECT
};

using TNode = THelpNodeModel::TNode;

// Holds a window with the switch S, the field E1 and the group G with the field E2 inside. The
// constructor does not attach the project, so a test can first add controls, context numbers or
// files and then call Attach, which builds the tree from them.
class HelpProjectTrees : public THelpSourceFixture
{
protected:
    HelpProjectTrees()
    {
        // Replaces the provider for the whole process, so the destructor registers null again to
        // keep it out of later tests.
        RegisterHlpInfo(std::make_unique<TSwitchInfos>());
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        Write(QStringLiteral("Hilfe/Source/Ventil.hhk"), "<html></html>");
        // The contents list is empty; tests that need entries add them to the tree themselves.
        Write(QStringLiteral("Hilfe/Source/Ventil.hhc"), "<html><body><ul></ul></body></html>");
        // The page for E1 while S stands at index 1. It counts only once a test maps a context
        // number to it, and its banner paragraph supplies the title.
        Write(QStringLiteral("Hilfe/Source/Ventil/E1_S_index1.htm"), "<html><body><p class=\"banner\">E1 bei Ein</p></body></html>");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormTest"));
        auto* layout = new QVBoxLayout(&FWindow);
        S = new QComboBox(&FWindow);
        S->setObjectName(QStringLiteral("S"));
        S->addItems({"Aus", "Ein"});
        E1 = new QLineEdit(&FWindow);
        E1->setObjectName(QStringLiteral("E1"));
        G = new QGroupBox(&FWindow);
        G->setObjectName(QStringLiteral("G"));
        E2 = new QLineEdit(G);
        E2->setObjectName(QStringLiteral("E2"));
        (new QVBoxLayout(G))->addWidget(E2);
        layout->addWidget(S);
        layout->addWidget(E1);
        layout->addWidget(G);
    }
    ~HelpProjectTrees() override
    {
        FreeHelpContextLists();
        RegisterHlpInfo(nullptr);
    }
    THelpContextIDs& Design() { return DsgHelpContextIDs(QStringLiteral("Ventil")); }
    THelpNodeModel& Controls() { return FForm.NodeModel(1); }
    // The node at the control's own place in the tree, as opposed to its copies under the states
    // of a switch.
    TNode* Primary(QWidget* w) { return Controls().FindControl(w); }
    // Goes through the whole model and takes the nodes that show this widget and name a switch
    // they depend on. They come in tree order, so for a control copied under S the first belongs
    // to state 0 and the second to state 1.
    std::vector<TNode*> CopiesOf(QWidget* w)
    {
        std::vector<TNode*> out;
        for (TNode* n = Controls().First(); n; n = Controls().Next(n))
            if (n->Data.WinControl == w && !n->Data.DepSwitch.isEmpty()) out.push_back(n);
        return out;
    }
    // The project comes first, then the window whose controls fill the tree.
    void Attach()
    {
        FForm.SetHelpProject(&FProject);
        FForm.SetRootControl(&FWindow);
    }

    // Declared first and so destroyed last, after the form that shows its controls. It owns the
    // controls below through Qt's parent relation; the pointers to them only refer.
    TTestWindow FWindow;
    QComboBox* S = nullptr;
    QLineEdit* E1 = nullptr;
    QGroupBox* G = nullptr;
    QLineEdit* E2 = nullptr;
    THelpProject FProject{nullptr};
    TFormHelpProject FForm;
};

TEST_F(HelpProjectTrees, TheRootIsTheOneExpandedTopNodeAndASwitchHasANodePerState)
{
    // Added before Attach, so the tree is built with three states.
    S->addItem(QStringLiteral("Auto"));
    Attach();
    ASSERT_EQ(Controls().ChildCount(nullptr), 1);
    TNode* root = Controls().First();
    EXPECT_EQ(root->Data.WinControl, &FWindow);
    EXPECT_TRUE(FForm.VSTreeCtrls->isExpanded(Controls().IndexOf(root)));
    TNode* s = Primary(S);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Controls().ChildCount(s), 3);
    // Captions count the states from 1, while the switch index and the identifier count from 0: "S
    // [1. Aus]" has index 0 and the identifier "S.0..-1".
    const char* const captions[] = {"S [1. Aus]", "S [2. Ein]", "S [3. Auto]"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Controls().Child(s, i)->Data.Caption, QLatin1String(captions[i]));
        EXPECT_EQ(Controls().Child(s, i)->Data.SwitchIndex, i);
        // The four parts are the control, its own state, the switch it depends on and that
        // switch's state. A missing state is -1 and a missing switch is empty, so plain E1 is
        // "E1.-1..-1" and its copy under the second state of S is "E1.-1.S.1".
        EXPECT_EQ(Controls().Child(s, i)->Data.Ident, QStringLiteral("S.%1..-1").arg(i));
    }
    EXPECT_EQ(Primary(E1)->Data.Ident, QStringLiteral("E1.-1..-1"));
    // Nesting in the window carries over to the tree.
    EXPECT_EQ(THelpNodeModel::Parent(Primary(E2)), Primary(G));
}

TEST_F(HelpProjectTrees, ADependentControlIsCopiedUnderEachStateOnEveryRebuild)
{
    // One context number for each state of S: 3100 for index 0 and 3101 for index 1. They are
    // entered before Attach, so the copies come from this list and not from a split in the window.
    Design().ControlToList(E1, 3100, -1, QStringLiteral("S"), 0);
    Design().ControlToList(E1, 3101, -1, QStringLiteral("S"), 1);
    // Only 3101 is mapped to a page, so the first copy stays without a file and the second gets
    // the file and its title.
    FProject.AddToMap(QStringLiteral("Ventil\\E1_S_index1.htm"), 3101);
    Attach();
    // The second round fills the tree again and must end with the same two copies, neither lost
    // nor doubled.
    for (int build = 0; build < 2; ++build) {
        if (build) FForm.FillControlTree();
        // Fetched again in each round, because filling the tree may replace the nodes.
        const std::vector<TNode*> copies = CopiesOf(E1);
        ASSERT_EQ(copies.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(THelpNodeModel::Parent(copies[i]), Controls().Child(Primary(S), i));
            EXPECT_EQ(copies[i]->Data.DepSwitch, QStringLiteral("S"));
            EXPECT_EQ(copies[i]->Data.DepSwitchIndex, i);
            EXPECT_EQ(copies[i]->Data.HelpContext, 3100 + i);
            EXPECT_EQ(copies[i]->Data.Ident, QStringLiteral("E1.-1.S.%1").arg(i));
            // Copies have a light green background; the original of a copied control is light
            // yellow, as checked below.
            EXPECT_EQ(copies[i]->Data.BgColorControl, QColor(223, 255, 223));
        }
        EXPECT_EQ(copies[0]->Data.FileName, QString());
        EXPECT_EQ(copies[1]->Data.FileName, QStringLiteral("E1_S_index1.htm"));
        EXPECT_EQ(copies[1]->Data.FileTitle, QStringLiteral("E1 bei Ein"));
        EXPECT_EQ(Primary(E1)->Data.BgColorControl, QColor(255, 255, 223));
    }
}

TEST_F(HelpProjectTrees, ASplitIsRefusedForACopyAStateAndAControlHoldingTheSwitch)
{
    // A second switch inside G, needed for the third case, where the control to be split contains
    // the switch.
    auto* inner = new QComboBox(G);
    inner->setObjectName(QStringLiteral("S2"));
    inner->addItems({"a", "b"});
    G->layout()->addWidget(inner);
    Attach();
    // This split succeeds and creates the copies of E1 that the first case needs.
    ASSERT_TRUE(FForm.DoSplit(Primary(S), Primary(E1), true));
    // The nodes are fetched once for all cases. They stay usable because a refused split leaves
    // the model as it was, which the node count checks.
    const struct { TNode* control; TNode* switchNode; const char* message; } cases[] = {
        {CopiesOf(E1).front(), Primary(S), "Dieses Dialogelement ist bereits einem Schalter zugewiesen.\nVerwenden Sie ggf. das originale Element."},
        {Controls().Child(Primary(S), 0), Primary(inner), "Sie muessen ein Dialogelement auswaehlen!"},
        {Primary(G), Primary(inner), "Das Dialogelement darf den ausgewaehlten Schalter nicht enthalten!"},
    };
    for (const auto& c : cases) {
        const int before = Controls().NodeCount();
        // DoSplit takes the switch first and then the control, the reverse of the order in the
        // table.
        EXPECT_FALSE(FForm.DoSplit(c.switchNode, c.control, true));
        EXPECT_EQ(Controls().NodeCount(), before);
        ASSERT_FALSE(FScript.MessageCalls().empty());
        EXPECT_EQ(FScript.MessageCalls().back().Message.Msg, QLatin1String(c.message));
    }
    // One message for each refusal and none for the successful split at the start.
    EXPECT_EQ(MessageCount(), 3);
}

TEST_F(HelpProjectTrees, CopiesOfAnAncestorCoverAStateAndReplaceCopiesOfDescendants)
{
    Attach();
    ASSERT_TRUE(FForm.DoSplit(Primary(S), Primary(E2), false));
    // One copy for each of the two states of S.
    EXPECT_EQ(CopiesOf(E2).size(), 2u);
    ASSERT_TRUE(FForm.DoSplit(Primary(S), Primary(G), false));
    // The group's copies bring the field along; the field's own copies are gone.
    EXPECT_EQ(CopiesOf(G).size(), 2u);
    for (TNode* copy : CopiesOf(E2)) EXPECT_EQ(CtrlOfNode(THelpNodeModel::Parent(copy)), G);
    const int before = Controls().NodeCount();
    // The split is accepted but adds no node: the copies of G already show E2 under both states.
    ASSERT_TRUE(FForm.DoSplit(Primary(S), Primary(E2), false));
    EXPECT_EQ(Controls().NodeCount(), before);

    // Deleting the copy under one state removes those under the other state too, together with the
    // fields inside them, and takes the entry for G out of the context list.
    FForm.DeleteCtrlNode(CopiesOf(G).front());
    EXPECT_TRUE(CopiesOf(G).empty());
    EXPECT_TRUE(CopiesOf(E2).empty());
    EXPECT_FALSE(Design().HlpIndexExists(G, -1, QStringLiteral("S"), 0));
}

TEST_F(HelpProjectTrees, AProjectWithoutIndexFileIsToldOnceAndStillEdited)
{
    QFile::remove(Path(QStringLiteral("Hilfe/Source/Ventil.hhk")));
    Attach();
    // Attaching sets the project and then the window, and both steps together may give only one
    // message.
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.contains(QStringLiteral("Ventil.hhk")));
    EXPECT_EQ(FForm.windowTitle(), QStringLiteral("Hilfe-Projekt - Ventil"));
    // The control tree is filled in spite of the missing file.
    EXPECT_NE(Primary(E1), nullptr);
}

TEST_F(HelpProjectTrees, TheContentsPageHidesTheTreeBarsAndEachPageGetsItsBarLayoutBack)
{
    Attach();
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    // isHidden asks about the bar's own state and not whether its window is on screen, so it tells
    // a bar that was hidden from one that is shown.
    EXPECT_FALSE(FForm.BarCtrl2->isHidden());
    // Changes the layout of the controls page only; the messages page still shows this bar below.
    FForm.BarCtrl2->hide();
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetMessages);
    EXPECT_FALSE(FForm.BarCtrl2->isHidden());
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetTOC);
    for (QToolBar* bar : {FForm.BarCtrl, FForm.BarCtrl2, FForm.BarCtrl3}) EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(FForm.BarMain->isHidden());
    EXPECT_FALSE(FForm.BarTOC->isHidden());
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetControls);
    // The controls page comes back as it was left, with BarCtrl2 hidden by hand and BarCtrl shown,
    // although the contents page had hidden both.
    EXPECT_TRUE(FForm.BarCtrl2->isHidden());
    EXPECT_FALSE(FForm.BarCtrl->isHidden());
}

TEST_F(HelpProjectTrees, ClosingSavesTheContentsAndOnlyHides)
{
    Attach();
    FForm.show();
    Write(QStringLiteral("Hilfe/Source/Ventil/Start.htm"), "<html></html>");
    // Builds an entry by hand: a tree item and a topic that belongs to it. Saving must write the
    // topic's file name into the contents file.
    auto* item = new QTreeWidgetItem(FForm.TreeViewTOC, {QStringLiteral("Start")});
    auto* topic = new THelpTopic(&FProject);
    topic->SetTitle(QStringLiteral("Start"));
    topic->SetRelFN(QStringLiteral("Ventil\\Start.htm"));
    THelpProject::SetTopicOfItem(item, topic);
    FForm.close();
    // The form is a member of the fixture and is shown again below, so closing must hide it and
    // not destroy it.
    EXPECT_FALSE(FForm.isVisible());
    EXPECT_TRUE(Read(QStringLiteral("Hilfe/Source/Ventil.hhc")).contains("Ventil\\Start.htm"));
    // A contents file that cannot be written is told.
    const auto unblock = BlockFolder(QStringLiteral("Hilfe/Source"));
    FForm.show();
    FForm.close();
    // Lifts the block before the check, so the folder can be used normally again when the fixture
    // ends.
    unblock();
    EXPECT_GE(MessageCount(), 1);
}

TEST_F(HelpProjectTrees, TheSourcePageKeepsWhatIsTypedAndTellsAFailedSave)
{
    // The bytes are single-byte Western text: f6 is ö, df is ß and e4 is ä. The literal is split
    // after df because the following "e" would otherwise be read as another hex digit.
    Write(QStringLiteral("Hilfe/Source/Ventil/Druck.htm"), "<p>Gr\xf6\xdf" "e \xe4</p>");
    Attach();
    // The pages open with the first selection of an entry.
    FForm.TreeViewTOC->setCurrentItem(new QTreeWidgetItem(FForm.TreeViewTOC, {QStringLiteral("Druck")}));
    FForm.show();
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetTOC);
    FForm.PageControlMain->setCurrentWidget(FForm.TabSheetSource);
    FForm.LoadSource(Path(QStringLiteral("Hilfe/Source/Ventil/Druck.htm")));
    EXPECT_EQ(FForm.MemoSource->toPlainText(), QString::fromUtf8("<p>Größe ä</p>"));
    // Loading a page is not an edit, so there is nothing to save yet.
    EXPECT_FALSE(FForm.ActionSCSave->isEnabled());
    FForm.MemoSource->moveCursor(QTextCursor::End);
    // Omega is sent as the text of a key event with an unknown key, since there is no plain Qt key
    // code to click for it.
    QTest::sendKeyEvent(QTest::Press, FForm.MemoSource, Qt::Key_unknown, QString::fromUtf8("Ω"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, FForm.MemoSource, Qt::Key_unknown, QString::fromUtf8("Ω"), Qt::NoModifier);
    EXPECT_TRUE(FForm.HTMLChanged());
    QTest::keyClick(FForm.MemoSource, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(FForm.HTMLChanged());
    // The umlauts go back as the same single bytes. Omega has no place in that encoding and is
    // written as a numeric reference: U+03A9 is 937 in decimal.
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil/Druck.htm")), QByteArray("<p>Gr\xf6\xdf" "e \xe4</p>&#937;"));
    FForm.LoadSource(Path(QStringLiteral("Hilfe/Source/Ventil/Druck.htm")));
    // The source field shows the file as it is, so the reference stays visible and is not turned
    // back into the letter.
    EXPECT_EQ(FForm.MemoSource->toPlainText(), QString::fromUtf8("<p>Größe ä</p>&#937;"));

    QTest::keyClicks(FForm.MemoSource, QStringLiteral("x"));
    const auto unblock = BlockFolder(QStringLiteral("Hilfe/Source/Ventil"));
    EXPECT_FALSE(FForm.SaveSource());
    unblock();
    // After a failed save the text still counts as changed, so the typed "x" is not lost and can
    // be saved later.
    EXPECT_TRUE(FForm.HTMLChanged());
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
    // The file keeps its former content in full; a failed save must not leave it empty or cut
    // short.
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil/Druck.htm")), QByteArray("<p>Gr\xf6\xdf" "e \xe4</p>&#937;"));
}

TEST_F(HelpProjectTrees, TheMissingFileSearchGoesForwardAndDoesNotWrap)
{
    Write(QStringLiteral("Hilfe/Source/Ventil/Da.htm"), "<html></html>");
    Attach();
    // Adds an entry with a topic for the given file, below the parent or on the top level if the
    // parent is null.
    const auto entry = [&](QTreeWidgetItem* parent, const char* caption, const char* file) {
        auto* item = parent ? new QTreeWidgetItem(parent, {QLatin1String(caption)})
                            : new QTreeWidgetItem(FForm.TreeViewTOC, {QLatin1String(caption)});
        auto* topic = new THelpTopic(&FProject);
        topic->SetRelFN(QLatin1String(file));
        THelpProject::SetTopicOfItem(item, topic);
        return item;
    };
    // In tree order the files are there for A, missing for B, there for C and missing for D, where
    // C and D are children of B.
    QTreeWidgetItem* a = entry(nullptr, "A", "Ventil\\Da.htm");
    QTreeWidgetItem* b = entry(nullptr, "B", "Ventil\\Fehlt1.htm");
    QTreeWidgetItem* c = entry(b, "C", "Ventil\\Da.htm");
    QTreeWidgetItem* d = entry(b, "D", "Ventil\\Fehlt2.htm");
    FForm.FindMissingFile();
    EXPECT_EQ(FForm.TreeViewTOC->currentItem(), b);
    // The search goes on behind the current entry B, passes C, whose file exists, and stops at D
    // inside the book.
    FForm.FindMissingFile();
    EXPECT_EQ(FForm.TreeViewTOC->currentItem(), d);
    // Nothing is missing after D, so the selection stays there instead of going back to B.
    FForm.FindMissingFile();
    EXPECT_EQ(FForm.TreeViewTOC->currentItem(), d);
    Q_UNUSED(a);
    Q_UNUSED(c);
}

TEST_F(HelpProjectTrees, TheProjectPageShowsTheStartPageUntilItIsCleared)
{
    // Set before Attach, so the fields get the start page when the project is attached.
    FProject.SetDefaultTopic(QStringLiteral("Ventil\\Start.htm"));
    Attach();
    FForm.TreeViewTOC->setCurrentItem(new QTreeWidgetItem(FForm.TreeViewTOC, {QStringLiteral("Start")}));
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    // The start page is shown in two fields, which must agree.
    EXPECT_EQ(FForm.EditCVPStart->text(), QStringLiteral("Ventil\\Start.htm"));
    EXPECT_EQ(FForm.EditPPDefaultFile->text(), QStringLiteral("Ventil\\Start.htm"));
    EXPECT_TRUE(FForm.CheckBoxMarkChanged->isChecked());
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetTOC);
    FForm.PageControlMain->setCurrentWidget(FForm.TabSheetCVProperties);
    FForm.resize(900, 560);
    SaveScreenshot(FForm, QStringLiteral("help_project_page_projekt"));
    QToolButton* clear = nullptr;
    for (QToolButton* b : FForm.TabSheetCVProperties->findChildren<QToolButton*>())
        if (b->toolTip() == QStringLiteral("Keine Datei")) clear = b;
    // The click below needs a real button, so the test stops here if none has this tool tip.
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(FForm.EditCVPStart->text(), QString());
    // Clearing must reach the project itself and not only the field.
    EXPECT_EQ(FProject.DefaultTopic(), QString());
}

TEST_F(HelpProjectTrees, EditingStatesLeadAltDownCtrlAAndTheComparison)
{
    Attach();
    // Gives a control's node a file and puts the record of that file, found by its relative name
    // with a backslash, into the given state.
    const auto give = [&](QWidget* control, const char* file, int state) {
        TNode* node = Primary(control);
        node->Data.SubDir = QStringLiteral("Ventil");
        node->Data.FileName = QLatin1String(file);
        FProject.HelpFileList().HelpFileByName(QStringLiteral("Ventil\\") + QLatin1String(file))->SetState(state);
        return node;
    };
    TNode* e1 = give(E1, "A.htm", 3);
    TNode* g = give(G, "C.htm", 3);
    TNode* e2 = give(E2, "B.htm", 5);
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    FForm.VSTreeCtrls->setFocus();
    FForm.VSTreeCtrls->setCurrentIndex(Controls().IndexOf(e1));
    // The additional Shift must keep the shortcut from working, so E1 stays current.
    QTest::keyClick(FForm.VSTreeCtrls, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), e1);
    // G is the next node after E1 whose file has state 3; Alt+Up then leads back.
    QTest::keyClick(FForm.VSTreeCtrls, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), g);
    QTest::keyClick(FForm.VSTreeCtrls, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(THelpNodeModel::NodeOf(FForm.VSTreeCtrls->currentIndex()), e1);

    // Selects the nodes whose files have state 3, E1 and G. E2 has state 5 and S has no file, so
    // both stay out.
    QTest::keyClick(FForm.VSTreeCtrls, Qt::Key_A, Qt::ControlModifier);
    const auto selected = [&](TNode* n) { return FForm.VSTreeCtrls->selectionModel()->isSelected(Controls().IndexOf(n)); };
    EXPECT_TRUE(selected(e1));
    EXPECT_TRUE(selected(g));
    EXPECT_FALSE(selected(e2));
    EXPECT_FALSE(selected(Primary(S)));

    // "No" turns 5 into 3 before the comparison; the state set there is taken over.
    FScript.ScriptResult(mrNo);
    // Stays -1 unless the comparison opens, so it also tells whether the dialog was reached at
    // all.
    int listed = -1;
    FForm.ExecDialog = AnswerDialog<TFormFileCompare>([&](TFormFileCompare& compare) {
        listed = compare.CompFileList(3).Count();
        const int at = compare.CompFileList(3).IndexOf(FForm.GetTopicFNOfData(e1->Data, fnkFNFullPath));
        // ASSERT_GE returns from the function it stands in, which works here because the lambda
        // returns nothing. It keeps an index of -1 from being used in the next line.
        ASSERT_GE(at, 0);
        compare.CompFileList(3).Items(at).SetState(5);
    });
    FForm.ActionFileCompare->trigger();
    // E1 and G had state 3 from the start, and E2 joins them because the answer turned its 5 into
    // 3.
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(FForm.FileRecordOf(e2)->State(), 3);
    // The 5 set inside the dialog has reached the file's record.
    EXPECT_EQ(FForm.FileRecordOf(e1)->State(), 5);
    // Cancel changes nothing.
    FScript.ScriptResult(mrCancel);
    listed = -1;
    FForm.ActionFileCompare->trigger();
    // The hook from above is still in place and would have set a count, so -1 proves that the
    // comparison did not open.
    EXPECT_EQ(listed, -1);
}

TEST_F(HelpProjectTrees, ANewEntryTakesTheTitleOfTheChosenPage)
{
    // The title holds an entity and the single byte dc for Ü, both of which must be decoded. The
    // literal is split because the "b" after dc would be read as a hex digit.
    Write(QStringLiteral("Hilfe/Source/Ventil/Einleitung.htm"),
          "<html><body><p class=\"banner\">Einleitung &amp; \xdc" "berblick</p></body></html>");
    Attach();
    FForm.show();
    auto* item = new QTreeWidgetItem(FForm.TreeViewTOC, {QStringLiteral("Neuer Eintrag")});
    auto* topic = new THelpTopic(&FProject);
    THelpProject::SetTopicOfItem(item, topic);
    FForm.TreeViewTOC->setCurrentItem(item);
    FForm.EditTPCaption->setText(QStringLiteral("Neuer Eintrag"));
    // Opens the file chooser and answers it with the given file and button. The button is passed
    // as a pointer to a member, because the chooser exists only once the click below has opened
    // it.
    const auto choose = [&](const QString& folder, const QString& file, QPushButton* TFormSelectHelpFile::*button) {
        // Queued before the click: the click does not return until the chooser is closed, so the
        // answer has to run from the chooser's own event loop.
        QTimer::singleShot(0, [&, folder, file, button] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* chooser = qobject_cast<TFormSelectHelpFile*>(w); chooser && chooser->isVisible()) {
                    chooser->SetFileName(Path(QStringLiteral("Hilfe/Source/") + folder + u'/' + file));
                    QTest::mouseClick((*chooser).*button, Qt::LeftButton);
                    return;
                }
        });
        QTest::mouseClick(FForm.SpeedButtonBrowseHTMLFile, Qt::LeftButton);
    };
    choose(QStringLiteral("Ventil"), QStringLiteral("Einleitung.htm"), &TFormSelectHelpFile::ButtonOK);
    EXPECT_EQ(FForm.EditTPFileName->text(), QStringLiteral("Ventil\\Einleitung.htm"));
    // The caption was still the default for a new entry, so the title of the page replaces it.
    EXPECT_EQ(FForm.EditTPCaption->text(), QString::fromUtf8("Einleitung & Überblick"));
    // A title of its own stays; "Keine Datei" empties both.
    FForm.EditTPCaption->setText(QStringLiteral("Start"));
    choose(QStringLiteral("Ventil"), QStringLiteral("Einleitung.htm"), &TFormSelectHelpFile::ButtonOK);
    EXPECT_EQ(FForm.EditTPCaption->text(), QStringLiteral("Start"));
    choose(QStringLiteral("Ventil"), QStringLiteral("Einleitung.htm"), &TFormSelectHelpFile::ButtonNoFile);
    EXPECT_EQ(FForm.EditTPFileName->text(), QString());
    // The button for no file wins over the file name set in the chooser, and the topic loses its
    // path along with the field.
    EXPECT_EQ(topic->FNPath(), QString());
}

} // namespace

#include "HelpProjectTreesTest.moc"
