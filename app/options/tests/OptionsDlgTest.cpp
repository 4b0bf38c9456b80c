#include "app/help/ProgramHelp.h"
#include "app/options/FOptionsDlg.h"
#include "app/options/OptionsUi.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Four pages as a descendant brings them; the third one hidden in its description.
class TFourPageDialog : public TFormOptionsDlg
{
public:
    TFourPageDialog()
    {
        const char* const names[] = {"Eins", "Zwei", "Drei", "Vier"};
        for (int i = 0; i < 4; ++i) {
            auto* page = new QWidget;
            page->setProperty("Tag", i == 2 ? 0 : 1);
            PageControlMain()->addTab(page, S(names[i]));
            Pages.append(page);
        }
        PagesAdded();
    }
    void ShowHelp() { ButtonHelp()->show(); }
    QList<QWidget*> Pages;
};

QStringList NodeTexts(const QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) texts << tree.topLevelItem(i)->text(0);
    return texts;
}

QList<int> NodeData(const QTreeWidget& tree)
{
    QList<int> data;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) data << tree.topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return data;
}

QStringList VisibleTabs(const QTabWidget& pages)
{
    QStringList tabs;
    if (!pages.tabBar()->isVisibleTo(&pages)) return tabs;
    for (int i = 0; i < pages.count(); ++i)
        if (pages.isTabVisible(i)) tabs << pages.tabText(i);
    return tabs;
}

QList<bool> Flags(const TOptionsDlgPageList& list)
{
    QList<bool> flags;
    for (int i = 0; i < list.Count(); ++i) flags << list.Items(i).Visible();
    return flags;
}

QList<int> Tags(const TFourPageDialog& dialog)
{
    QList<int> tags;
    for (QWidget* page : dialog.Pages) tags << page->property("Tag").toInt();
    return tags;
}

bool PumpUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QTest::qWait(10);
    return done();
}

TEST(OptionsDlg, AfterConstructionEveryPageIsOfferedAsATab)
{
    TFourPageDialog dialog;
    EXPECT_FALSE(dialog.WantTree());
    EXPECT_EQ(dialog.PageList().Count(), 4);
    EXPECT_EQ(Flags(dialog.PageList()), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(Tags(dialog), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(VisibleTabs(*dialog.PageControlMain()), (QStringList{S("Eins"), S("Zwei"), S("Drei"), S("Vier")}));
    EXPECT_FALSE(dialog.PanelTree()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.PageControlMain()->currentIndex(), 0);
    EXPECT_FALSE(dialog.ButtonHelp()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.HelpContextId(), 1);
    dialog.show();
    SaveScreenshot(dialog, S("OptionsDlg_tabs"));
}

TEST(OptionsDlg, HiddenPageLeavesTheTreeAndTheOtherNodesPointAtTheirPages)
{
    TFourPageDialog dialog;
    dialog.SetWantTree(true);
    EXPECT_EQ(NodeTexts(*dialog.TreeViewMain()), (QStringList{S("Eins"), S("Zwei"), S("Drei"), S("Vier")}));
    dialog.PageList().MakeVisible(dialog.Pages[1], false);
    // Nothing changes until the caller refreshes.
    EXPECT_EQ(dialog.TreeViewMain()->topLevelItemCount(), 4);
    dialog.RefreshTree();
    EXPECT_EQ(NodeTexts(*dialog.TreeViewMain()), (QStringList{S("Eins"), S("Drei"), S("Vier")}));
    EXPECT_EQ(NodeData(*dialog.TreeViewMain()), (QList<int>{0, 2, 3}));
    EXPECT_EQ(dialog.Pages[1]->property("Tag").toInt(), 0);
    EXPECT_TRUE(dialog.PanelTree()->isVisibleTo(&dialog));
    EXPECT_TRUE(VisibleTabs(*dialog.PageControlMain()).isEmpty());

    dialog.show();
    QTreeWidget* tree = dialog.TreeViewMain();
    const QRect node = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
    EXPECT_EQ(dialog.PageControlMain()->currentWidget(), dialog.Pages[2]);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(dialog.PageControlMain()->currentWidget(), dialog.Pages[3]);
    SaveScreenshot(dialog, S("OptionsDlg_tree_without_Zwei"));
}

TEST(OptionsDlg, EveryPageHiddenShowsNothingAndTheButtonsStillWork)
{
    TFourPageDialog dialog;
    dialog.PageList().MakeVisibleBut({}, false);
    dialog.RefreshTree();
    EXPECT_TRUE(VisibleTabs(*dialog.PageControlMain()).isEmpty());
    dialog.SetWantTree(true);
    EXPECT_EQ(dialog.TreeViewMain()->topLevelItemCount(), 0);

    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.ButtonOK(), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.ButtonCancel(), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST(OptionsDlg, TheWindowIsNarrowedOnlyOnce)
{
    TFourPageDialog dialog;
    const int width = dialog.width();
    TFormOptionsDlg fresh;
    // The frame alone: narrowed by the tree panel when it was made.
    EXPECT_EQ(fresh.width(), width);
    for (int i = 0; i < 2; ++i) {
        dialog.SetWantTree(true);
        EXPECT_EQ(dialog.width(), width);
        dialog.SetWantTree(false);
        EXPECT_EQ(dialog.width(), width);
    }
}

TEST(OptionsDlg, PageRecords)
{
    TFourPageDialog dialog;
    TOptionsDlgPageList& list = dialog.PageList();
    QWidget foreign;
    EXPECT_EQ(list.IndexOf(&foreign), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(list.IndexOf(dialog.Pages[3]), 3);
    EXPECT_EQ(list.Items(2).Page(), dialog.Pages[2]);
    EXPECT_EQ(list.Items(1).List(), &list);
    EXPECT_EQ(list.PageControl(), dialog.PageControlMain());

    list.MakeVisible({dialog.Pages[1], dialog.Pages[3]}, true, true);
    EXPECT_EQ(Flags(list), (QList<bool>{false, true, false, true}));
    EXPECT_EQ(Tags(dialog), (QList<int>{0, 1, 0, 1}));

    list.MakeVisible({dialog.Pages[0]}, true, false);
    EXPECT_EQ(Flags(list), (QList<bool>{true, true, false, true}));

    list.MakeVisible({dialog.Pages[1]}, false, true);
    EXPECT_EQ(Flags(list), (QList<bool>{true, false, true, true}));

    list.MakeVisibleBut({dialog.Pages[1]}, false);
    EXPECT_EQ(Flags(list), (QList<bool>{false, false, false, false}));
    list.MakeVisible(2, true);
    list.MakeVisibleBut({dialog.Pages[2]}, true);
    EXPECT_EQ(Flags(list), (QList<bool>{true, true, true, true}));
    list.MakeVisibleBut({dialog.Pages[2]}, false);
    EXPECT_EQ(Flags(list), (QList<bool>{false, false, true, false}));

    // A record list read again from the sheets takes their tags.
    list.RefreshList();
    EXPECT_EQ(Flags(list), (QList<bool>{false, false, true, false}));
    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.IndexOf(dialog.Pages[0]), -1);
}

// What a help router records of the dialogs' calls.
class TRecordingRouter : public IProgramHelp
{
public:
    QString HelpFile() const override { return File; }
    void SetHelpFile(const QString& file) override { File = file; }
    void ClearContextIdHandler() override { HandlerCleared = true; }
    void HelpContext(int context) override
    {
        Contexts << context;
        FilesAsked << File;
    }
    void HelpContent() override {}
    std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain&, const QString&) override { return nullptr; }
    QString File;
    bool HandlerCleared = false;
    QList<int> Contexts;
    QStringList FilesAsked;
};

TEST(OptionsDlg, HelpGoesToTheMainHelpFileAfterACalculationWindowPointedItElsewhere)
{
    TRecordingRouter router;
    SetProgramHelp(&router);
    // A calculation window had lent the router its module's help.
    router.File = S("CVMODULE.CHM");
    {
        TFourPageDialog dialog;
        dialog.ShowHelp();
        dialog.show();
        dialog.activateWindow();
        if (!PumpUntil([&] { return dialog.isActiveWindow(); }, 1000)) {
            SetProgramHelp(nullptr);
            GTEST_SKIP() << "the platform does not activate windows";
        }
        EXPECT_EQ(router.File, S("DEVAVU.CHM"));
        EXPECT_TRUE(router.HandlerCleared);
        QTest::mouseClick(dialog.ButtonHelp(), Qt::LeftButton);
        dialog.SetHelpContextId(103000);
        QTest::mouseClick(dialog.ButtonHelp(), Qt::LeftButton);
    }
    EXPECT_EQ(router.Contexts, (QList<int>{1, 103000}));
    EXPECT_EQ(router.FilesAsked, (QStringList{S("DEVAVU.CHM"), S("DEVAVU.CHM")}));
    SetProgramHelp(nullptr);
}

TEST(OptionsDlg, TheProgramsStandInSaysTheHelpIsNotThereYet)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    InitProgramHelp();
    InitOptionsUi();
    ResetHelpNotAvailableReport();
    EXPECT_TRUE(ProgramHelpIsStandIn());
    {
        TFourPageDialog dialog;
        dialog.ShowHelp();
        dialog.show();
        dialog.activateWindow();
        if (PumpUntil([&] { return dialog.isActiveWindow(); }, 1000)) {
            EXPECT_EQ(StandInProgramHelp().HelpFile(), S("DEVAVU.CHM")); }
        ui.ScriptResult(mrOk);
        QTest::mouseClick(dialog.ButtonHelp(), Qt::LeftButton);
        // Said once per run, not at every request.
        QTest::mouseClick(dialog.ButtonHelp(), Qt::LeftButton);
    }
    const auto messages = ui.MessageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message.Msg, S("Die Hilfe ist in dieser Version noch nicht verfuegbar."));
    EXPECT_EQ(messages[0].Message.DlgType, mtInformation);
    DoneOptionsUi();
    DoneProgramHelp();
}

} // namespace
