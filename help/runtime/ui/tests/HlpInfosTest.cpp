// The help information of plain windows and controls, on a small window offscreen.

#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include "foundation/decl/Paths.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A field in a group on the second page of a tab widget.
struct TPagedWindow
{
    TPagedWindow()
    {
        Window.setObjectName(QStringLiteral("FormPaged"));
        Tabs = new QTabWidget(&Window);
        Tabs->setObjectName(QStringLiteral("PageControl"));
        Tabs->addTab(new QWidget, QStringLiteral("Allgemein"));
        Page = new QWidget;
        Page->setObjectName(QStringLiteral("TabSheetPipe"));
        Tabs->addTab(Page, QStringLiteral("Rohrleitung"));
        Group = new QGroupBox(QStringLiteral("Eintritt"), Page);
        Group->setObjectName(QStringLiteral("group_Pipe"));
        auto* layout = new QVBoxLayout(Group);
        Field = new QCheckBox(QStringLiteral("Nennweite"), Group);
        Field->setObjectName(QStringLiteral("CheckDN"));
        Edit = new QLineEdit(Group);
        Edit->setObjectName(QStringLiteral("EditDN"));
        Edit->setProperty("Caption", QStringLiteral("Innendurchmesser"));
        layout->addWidget(Field);
        layout->addWidget(Edit);
        Window.resize(300, 200);
        Window.show();
    }
    QWidget Window;
    QTabWidget* Tabs;
    QWidget* Page;
    QGroupBox* Group;
    QCheckBox* Field;
    QLineEdit* Edit;
};

TEST(HlpInfos, TheTitlePathOfAFieldInAGroupOnAPageIsPageGroupField)
{
    TPagedWindow w;
    THlpInfos& infos = HlpInfos();
    EXPECT_EQ(infos.GetCtrlTitlePath(w.Field, w.Tabs, -1), QStringLiteral("Rohrleitung / Eintritt / Nennweite"));
    EXPECT_EQ(infos.GetCtrlTitlePath(w.Edit, w.Tabs, -1), QStringLiteral("Rohrleitung / Eintritt / Innendurchmesser"));
    EXPECT_EQ(infos.GetCtrlTitlePath(w.Group, w.Group, -1), QStringLiteral("Eintritt"));
    // The tab widget's inner stack is no control of its own.
    EXPECT_EQ(infos.GetCtrlRlvParent(w.Page), w.Tabs);
    EXPECT_EQ(infos.GetCtrlRlvParent(&w.Window), nullptr);
}

TEST(HlpInfos, ControlsAreKnownByTheirNamesCaptionsAndHelpContexts)
{
    TPagedWindow w;
    THlpInfos& infos = HlpInfos();
    EXPECT_EQ(infos.GetCtrlName(w.Field), QStringLiteral("CheckDN"));
    EXPECT_EQ(infos.GetCtrlClassName(w.Field), QStringLiteral("QCheckBox"));
    EXPECT_EQ(infos.GetCtrlCaption(w.Page), QStringLiteral("Rohrleitung"));
    EXPECT_EQ(infos.GetCtrlCaption(w.Tabs), QString());
    EXPECT_EQ(infos.GetTopicFN(w.Field, -1, {}), QStringLiteral("CheckDN.htm"));
    EXPECT_EQ(infos.GetTopicFN(w.Field, 1, THlpDependence{QStringLiteral("Phase"), 2}),
              QStringLiteral("CheckDN_index1_Phase_index2.htm"));
    EXPECT_TRUE(infos.CtrlIsSection(w.Group));
    EXPECT_FALSE(infos.CtrlIsSection(w.Field));
    EXPECT_EQ(infos.GetFirstCtrl(w.Group), w.Field);
    EXPECT_EQ(infos.GetNextCtrl(w.Field, w.Group), w.Edit);
    EXPECT_EQ(infos.GetNextCtrl(w.Edit, w.Group), nullptr);
    EXPECT_EQ(infos.GetNextCtrl(nullptr, w.Group), nullptr);
    EXPECT_EQ(infos.GetCtrlHelpContext(w.Field, -1, {}), 0);
    infos.SetCtrlHelpContext(w.Field, 1200);
    EXPECT_EQ(infos.GetCtrlHelpContext(w.Field, -1, {}), 1200);
    EXPECT_EQ(infos.GetDsgHelpContext(w.Field, 0, THlpDependence{QStringLiteral("Phase"), 1}), 1200);
}

TEST(HlpInfos, ProjectFilesLieInTheSourceFolderOfTheirLanguage)
{
    QTemporaryDir folder;
    TExePathScope program(folder.path());
    const QString root = folder.path() + u'/';
    THlpInfos& infos = HlpInfos();
    EXPECT_EQ(infos.HHPFNPath(QString::fromUtf8("Stellventil: Größe"), 1),
              root + QStringLiteral("Help/Source/Stellventil_ Groesse.hhp"));
    EXPECT_EQ(infos.HHCFNPath(QString()), root + QStringLiteral("Hilfe/Source/.hhc"));
    EXPECT_EQ(infos.HUDFNPath(QString(), 0), root + QStringLiteral("Hilfe/Source/devavu.hud"));
    EXPECT_EQ(infos.BKMFNPath(QString()), QStringLiteral("devavu.bkm"));
    // Bookmarks are the user's: in the user's data folder, not in the program folder.
    EXPECT_EQ(infos.BKMFNPath(QStringLiteral("Proj")), HelpUserDataDir() + QStringLiteral("Proj.bkm"));
    EXPECT_FALSE(HelpUserDataDir().startsWith(root));
    QObject component;
    component.setObjectName(QStringLiteral("Proj"));
    EXPECT_EQ(infos.HAFFNPath(&component), root + QStringLiteral("Hilfe/Source/Proj.haf"));
    EXPECT_EQ(infos.CCXFNPath(), root + QStringLiteral("Hilfe/devavu.ccx"));
    EXPECT_EQ(infos.GetTopicFNRelPath(QStringLiteral("Start"), QStringLiteral("Proj")), QStringLiteral("Proj\\Start.htm"));
    EXPECT_EQ(infos.GetTopicFNPath(QStringLiteral("Start"), QString(), 0),
              root + QStringLiteral("Hilfe/Source/Common/Start.htm"));
    EXPECT_EQ(infos.RelToSourceDir(root + QStringLiteral("Hilfe/Source/Proj/a.htm"), true), QStringLiteral("Proj\\a.htm"));
}

} // namespace
