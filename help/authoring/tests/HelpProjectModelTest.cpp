// The authoring window's node records, their topic-file names and colours, on a help tree in a temporary
// program folder.

#include "help/authoring/FHelpProject.h"

#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"
#include "testsupport/Screenshot.h"

#include <QLineEdit>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

TEST(HelpProjectColumns, ColumnKindsFollowTheTreesColumnTable)
{
    // The same column number means different things per tree: the context id is column 7 in tree 1
    // but 6 in tree 2. Tree 2 has 9 columns, 0 to 8, so its columns 9 and 11 lie beyond the end
    // and fall back to ckTitel.
    const struct { int tag, column; TEColKind kind; } cases[] = {
        {2, 6, ckContextId}, {2, 11, ckTitel}, {1, 12, ckItemName}, {1, 7, ckContextId}, {3, 8, ckCtrlStatus},
        {1, 0, ckTitel}, {3, 2, ckHtmlFileName}, {1, 11, ckDefSwitches}, {2, 9, ckTitel},
    };
    for (const auto& c : cases) EXPECT_EQ(ColKindOfIndex(c.tag, c.column), c.kind) << c.tag << "/" << c.column;
    EXPECT_EQ(ColumnCountOfTree(1), 13);
    EXPECT_EQ(ColumnCountOfTree(2), 9);
}

TEST(HelpProjectColumns, NodeKeysNameControlStateAndDependence)
{
    // The parts are name, own state, switch and state of that switch, joined by dots. An unused
    // state is written as -1 and a missing switch leaves its place empty, hence the two dots in a
    // row.
    EXPECT_EQ(CtrlNodeKey(QStringLiteral("Edit1"), -1, QString(), -1), QStringLiteral("Edit1.-1..-1"));
    EXPECT_EQ(CtrlNodeKey(QStringLiteral("S1"), 1, QString(), -1), QStringLiteral("S1.1..-1"));
    EXPECT_EQ(CtrlNodeKey(QStringLiteral("Edit1"), -1, QStringLiteral("S1"), 2), QStringLiteral("Edit1.-1.S1.2"));
    EXPECT_EQ(MsgNodeKey(1042), QStringLiteral("_message_1042"));
}

// Gives the window to the project and attaches the project to the form, which leaves the control
// tree empty. The tests fill records and nodes by hand, so what they see comes from these records
// and not from a walk over the window.
class HelpProjectModel : public THelpSourceFixture
{
protected:
    HelpProjectModel()
    {
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        // Title and banner differ on purpose: the page's title is expected from the banner, with
        // &amp; decoded, so "Druck" alone would show that the wrong one was read.
        Write(QStringLiteral("Hilfe/Source/Ventil/Druck.htm"),
              "<html><head><title>Druck</title></head><body><p class=\"banner\">Druck &amp; Temperatur</p></body></html>");
        Write(QStringLiteral("Help/Source/Ventil/Druck.htm"), "<html></html>");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormVentil"));
        FField = new QLineEdit(&FWindow);
        FField->setObjectName(QStringLiteral("EditP1"));
        FProject.SetRootControl(&FWindow);
        FForm.AttachHelpProject(&FProject);
    }
    ~HelpProjectModel() override { FreeHelpContextLists(); }

    QString Source(const QString& rel) const { return Path(QStringLiteral("Hilfe/Source/") + rel); }

    // The form is declared last and thus destroyed first, while the project and the window it
    // refers to still exist. FField belongs to FWindow.
    QWidget FWindow;
    QLineEdit* FField = nullptr;
    THelpProject FProject{nullptr};
    TFormHelpProject FForm;
};

TEST_F(HelpProjectModel, AnAssignedFileNamesTheNodeInAllFiveKinds)
{
    TCtrlData d;
    d.WinControl = FField;
    d.SubDir = QStringLiteral("Ventil");
    d.FileName = QStringLiteral("Druck.htm");
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFileName), QStringLiteral("Druck.htm"));
    // Full paths use slashes, and a folder keeps its closing slash; paths relative to the source
    // folder use backslashes and have none.
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFullPath), Source(QStringLiteral("Ventil/")));
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkRelPath), QStringLiteral("Ventil"));
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFNFullPath), Source(QStringLiteral("Ventil/Druck.htm")));
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFNRelPath), QStringLiteral("Ventil\\Druck.htm"));
    EXPECT_EQ(TFormHelpProject::GetFileNameDE(d), Path(QStringLiteral("Hilfe/Source/Ventil/Druck.htm")));
    EXPECT_EQ(TFormHelpProject::GetFileNameEN(d), Path(QStringLiteral("Help/Source/Ventil/Druck.htm")));
    // The kind of record outweighs the assignment: the file name is still set, but a node without
    // help has no topic file.
    d.DataKind = htdkNoHelp;
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFNRelPath), QString());
}

TEST_F(HelpProjectModel, WithoutAssignedFileTheNamesAreDerivedFromControlOrIdentifier)
{
    TCtrlData d;
    d.WinControl = FField;
    // Without an assigned file the name is made from the control's object name and, for a state,
    // the suffix "_index" with its number: EditP1 in state 1 gives EditP1_index1.htm. The page
    // does not have to exist.
    d.SwitchIndex = 1;
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFileName), QStringLiteral("EditP1_index1.htm"));
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkRelPath), QStringLiteral("Ventil"));
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFNRelPath), QStringLiteral("Ventil\\EditP1_index1.htm"));
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFNFullPath), Source(QStringLiteral("Ventil/EditP1_index1.htm")));
    EXPECT_EQ(FForm.GetTopicFNOfData(d, fnkFullPath), Source(QStringLiteral("Ventil/")));
    // A page that lies only in the general folder is found there.
    Write(QStringLiteral("Hilfe/Source/Common/Start.htm"), "<html></html>");
    // A message has no control, so its identifier supplies the name. Start.htm is missing in the
    // project's own folder, and the search goes on to Common.
    TCtrlData msg;
    msg.DataKind = htdkMsg;
    msg.Ident = QStringLiteral("Start");
    EXPECT_EQ(FForm.GetTopicFNOfData(msg, fnkFNRelPath), QStringLiteral("Common\\Start.htm"));
    EXPECT_EQ(FForm.GetTopicFNOfData(msg, fnkFileName), QStringLiteral("Start.htm"));
    // This function goes only by the assigned file, so a name that was merely derived yields an
    // empty string.
    EXPECT_EQ(TFormHelpProject::GetFileNameDE(msg), QString());
}

TEST_F(HelpProjectModel, StoringAPathTakesNameFolderTitleAndTime)
{
    TCtrlData d;
    d.HelpTopic = std::make_unique<THelpTopic>(nullptr);
    d.HelpTopic->SetHlpProj(&FProject);
    FForm.FNPathToData(Source(QStringLiteral("Ventil/Druck.htm")), d);
    EXPECT_EQ(d.FileName, QStringLiteral("Druck.htm"));
    EXPECT_EQ(d.SubDir, QStringLiteral("Ventil"));
    EXPECT_EQ(d.FileTitle, QStringLiteral("Druck & Temperatur"));
    EXPECT_EQ(d.HelpTopic->RelFN(), QStringLiteral("Ventil\\Druck.htm"));
    // Days since 30.12.1899: this year's files lie past 46,000.
    EXPECT_GT(d.FileChanged, 46000.0);
    // The record still holds the time of Druck.htm. A missing file must reset it to 0, or the node
    // would show the date of another page.
    FForm.FNPathToData(Source(QStringLiteral("Ventil/Gone.htm")), d);
    EXPECT_EQ(d.FileChanged, 0.0);
    FForm.FNPathToData(QString(), d);
    EXPECT_EQ(d.FileName, QString());
    EXPECT_EQ(d.SubDir, QString());
}

TEST_F(HelpProjectModel, NodeColoursTellAssignedDerivedAndMissingFilesApart)
{
    TCtrlData present;
    present.WinControl = FField;
    present.SubDir = QStringLiteral("Ventil");
    present.FileName = QStringLiteral("druck.HTM"); // found whatever the letter case
    FForm.RefreshColor(present);
    EXPECT_EQ(present.BgColorFile, QColor(255, 255, 223));
    EXPECT_TRUE(present.FileExists);

    TCtrlData missing;
    missing.SubDir = QStringLiteral("Ventil");
    missing.FileName = QStringLiteral("Fehlt.htm");
    // An old time is entered so that the reset to 0 for a missing file can be seen.
    missing.FileChanged = 45000;
    FForm.RefreshColor(missing);
    EXPECT_EQ(missing.BgColorFile, QColor(241, 163, 163));
    EXPECT_FALSE(missing.FileExists);
    EXPECT_EQ(missing.FileChanged, 0.0);

    // No file is assigned and the control has no context id yet, so there is nothing to report and
    // both colours stay white.
    TCtrlData derived;
    derived.WinControl = FField;
    FForm.RefreshColor(derived);
    EXPECT_EQ(derived.BgColorFile, QColor(255, 255, 255));
    EXPECT_EQ(derived.BgColorControl, QColor(255, 255, 255));
    // Mapped through the control's context id and present: light green.
    HlpInfos().SetCtrlHelpContext(FField, 1200);
    FProject.AddToMap(QStringLiteral("Ventil\\Druck.htm"), 1200);
    FForm.RefreshColor(derived);
    EXPECT_EQ(derived.BgColorFile, QColor(223, 255, 223));

    // A control that depends on a switch in the design list, and a copy for one of its states.
    DsgHelpContextIDs(QStringLiteral("Ventil")).AddCtrl(FField, 1300, -1, QStringLiteral("S1"), 1);
    FForm.RefreshColor(derived);
    EXPECT_EQ(derived.BgColorControl, QColor(255, 255, 223));
    TCtrlData copy;
    // The record owns its topic through a unique_ptr and cannot simply be assigned, so copies go
    // through this function.
    CopyCtrlData(derived, copy);
    copy.DepSwitch = QStringLiteral("S1");
    copy.DepSwitchIndex = 1;
    FForm.RefreshColor(copy);
    EXPECT_EQ(copy.BgColorControl, QColor(223, 255, 223));
}

TEST_F(HelpProjectModel, ContentsMembershipMatchesWholeFolderAndFileNames)
{
    // Matching ignores letter case but compares whole names. A plain text search would find
    // Proj\data.htm inside OtherProj\data.htm, and ruck.htm inside Druck.htm. A file name without
    // a folder is accepted if a listed page bears it.
    FForm.SetTOCPaths({Source(QStringLiteral("OtherProj/data.htm")), Source(QStringLiteral("Ventil/Druck.htm"))});
    const struct { const char* name; bool listed; } cases[] = {
        {"", false},
        {"Ventil\\Druck.htm", true},
        {"VENTIL\\druck.HTM", true},
        {"Druck.htm", true},
        // Only OtherProj\data.htm is listed: Proj\data.htm is another page.
        {"Proj\\data.htm", false},
        {"OtherProj\\data.htm", true},
        {"ruck.htm", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FForm.FileIsInTOC(QString::fromLatin1(c.name)), c.listed) << c.name;
    EXPECT_TRUE(FForm.TOCStr().startsWith(u' '));

    THelpNodeModel& model = FForm.NodeModel(1);
    THelpNodeModel::TNode* node = model.AddNode(nullptr);
    node->Data.FileName = QStringLiteral("Druck.htm");
    node->Data.HelpTopic = std::make_unique<THelpTopic>(nullptr);
    node->Data.HelpTopic->SetRelFN(QStringLiteral("Ventil\\Druck.htm"));
    // Nodes do not follow a change of the contents by themselves in this test; the refresh carries
    // the membership over into IsTopic.
    FForm.RefreshTrees();
    EXPECT_TRUE(node->Data.IsTopic);
}

TEST_F(HelpProjectModel, ACopyKeepsItsOwnTopicOnceTheSourceIsFreed)
{
    auto source = std::make_unique<TCtrlData>();
    source->Caption = QStringLiteral("Eintrittsdruck");
    source->HelpTopic = std::make_unique<THelpTopic>(nullptr);
    source->HelpTopic->SetHlpProj(&FProject);
    source->HelpTopic->SetTitle(QStringLiteral("Druck"));
    source->HelpTopic->SetRelFN(QStringLiteral("Ventil\\Druck.htm"));
    TCtrlData copy;
    CopyCtrlData(*source, copy);
    // The source goes before the checks, so a copy that merely pointed to the source's topic would
    // be left with a freed object. The project, in contrast, is shared: both topics refer to the
    // same one.
    source.reset();
    ASSERT_TRUE(copy.HelpTopic);
    EXPECT_EQ(copy.HelpTopic->Title(), QStringLiteral("Druck"));
    EXPECT_EQ(copy.HelpTopic->RelFN(), QStringLiteral("Ventil\\Druck.htm"));
    EXPECT_EQ(copy.HelpTopic->HelpProject(), &FProject);
    EXPECT_EQ(copy.Caption, QStringLiteral("Eintrittsdruck"));
}

TEST_F(HelpProjectModel, TheTreeWalkVisitsParentsBeforeChildrenAndFindsPrimaryNodes)
{
    THelpNodeModel& model = FForm.NodeModel(1);
    THelpNodeModel::TNode* a = model.AddNode(nullptr);
    THelpNodeModel::TNode* a1 = model.AddNode(a);
    THelpNodeModel::TNode* a2 = model.AddNode(a);
    THelpNodeModel::TNode* b = model.AddNode(nullptr);
    // a2 and b stand for the same control, and a2 comes first in the walk. It depends on a switch,
    // however, so the search passes over it and returns b.
    a2->Data.WinControl = FField;
    a2->Data.DepSwitch = QStringLiteral("S1");
    b->Data.WinControl = FField;
    EXPECT_EQ(model.First(), a);
    EXPECT_EQ(model.Next(a), a1);
    EXPECT_EQ(model.Next(a1), a2);
    // a2 has neither children nor a further sibling, so the walk climbs to a and goes on with a's
    // sibling b.
    EXPECT_EQ(model.Next(a2), b);
    EXPECT_EQ(model.Next(b), nullptr);
    EXPECT_EQ(THelpNodeModel::Parent(a2), a);
    EXPECT_EQ(model.FindControl(FField), b);
    EXPECT_EQ(model.FindControlByName(QStringLiteral("EditP1")), b);
    // Unlike page names, control names are compared with their letter case.
    EXPECT_EQ(model.FindControlByName(QStringLiteral("editp1")), nullptr);
    EXPECT_EQ(CtrlOfNode(a2), FField);
    EXPECT_EQ(DepSwitchOfNode(a2), QStringLiteral("S1"));
    EXPECT_EQ(FindTree(FForm.cxTabSheetMessages), FForm.VSTreeMsg);
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetTOC);
    // The contents page has no node tree, so callers of GetActTree() must expect a null pointer.
    EXPECT_EQ(FForm.GetActTree(), nullptr);
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetControls);
    EXPECT_EQ(FForm.GetActTree(), FForm.VSTreeCtrls);
}

} // namespace

namespace {

TEST_F(HelpProjectModel, TheWindowShowsItsPagesWithAHandBuiltTree)
{
    // Adds one node by hand. An empty file text means no assignment; the text is read at once, so
    // it must not be null. The colours come last because they are worked out from the fields set
    // before.
    const auto add = [&](int tag, THelpNodeModel::TNode* parent, const char* caption, const char* file, QWidget* control) {
        THelpNodeModel::TNode* node = FForm.NodeModel(tag).AddNode(parent);
        node->Data.Caption = QString::fromUtf8(caption);
        node->Data.WinControl = control;
        if (*file) {
            node->Data.SubDir = QStringLiteral("Ventil");
            node->Data.FileName = QString::fromLatin1(file);
            node->Data.FileTitle = QStringLiteral("Druck & Temperatur");
        }
        FForm.RefreshColor(node->Data);
        return node;
    };
    THelpNodeModel::TNode* page = add(1, nullptr, "Betriebsdaten", "", nullptr);
    add(1, page, "Eintrittsdruck", "Druck.htm", FField);
    // This page does not exist on disk, so the picture also shows the colour for a missing file.
    add(1, page, "Austrittsdruck", "Fehlt.htm", nullptr);
    add(2, nullptr, "Eingabefehler", "", nullptr);
    add(3, nullptr, "Einleitung", "", nullptr);
    FForm.VSTreeCtrls->expandAll();
    FForm.VSTreeCtrls->header()->resizeSection(0, 180);
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    EXPECT_EQ(FForm.windowTitle(), QStringLiteral("Hilfe-Projekt"));
    EXPECT_FALSE(FForm.cxPageControlCat->isTabVisible(FForm.cxPageControlCat->indexOf(FForm.cxTabSheetOther)));
    // Pointers to members let the loop reach each page of the form by name, including the one
    // whose tab is hidden.
    const struct { QWidget* TFormHelpProject::*page; const char* name; } pages[] = {
        {&TFormHelpProject::cxTabSheetControls, "help_project_controls"},
        {&TFormHelpProject::cxTabSheetMessages, "help_project_messages"},
        {&TFormHelpProject::cxTabSheetOther, "help_project_other"},
        {&TFormHelpProject::cxTabSheetTOC, "help_project_topics"},
    };
    for (const auto& p : pages) {
        FForm.cxPageControlCat->setCurrentWidget(FForm.*p.page);
        SaveScreenshot(FForm, QLatin1String(p.name));
    }
}

} // namespace

namespace {

TEST_F(HelpProjectModel, AMovedAndResizedColumnIsBackInTheNextWindow)
{
    {
        TFormHelpProject form;
        QHeaderView* header = form.VSTreeMsg->header();
        // moveSection() takes positions on the screen, so the present position of column 6 is
        // looked up first. resizeSection() takes the column's own number, which moving does not
        // change.
        header->moveSection(header->visualIndex(6), 1);
        header->resizeSection(1, 222);
    }
    TFormHelpProject again;
    EXPECT_EQ(again.VSTreeMsg->header()->visualIndex(6), 1);
    EXPECT_EQ(again.VSTreeMsg->header()->sectionSize(1), 222);
    // The control tree keeps its designed order: the status column first.
    EXPECT_EQ(again.VSTreeCtrls->header()->visualIndex(6), 7);
    EXPECT_EQ(again.VSTreeCtrls->header()->logicalIndex(0), ColIndexOfKind(1, ckFileStatus));
}

} // namespace
