// The section and chart frames on the real control-valve window, and the calculation open dialog's filters.
#include "output/print/ui/FrameParamList.h"

#include "app/edition/ui/FMainTez.h"
#include "controls/ui/KelCheckTreeList.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/CalcTypes.h"
#include "output/export/ui/MxDialogs.h"
#include "output/print/ui/PrintAndExportUi.h"
#include "output/print/ui/tests/SectionListText.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Created before the suite's first test and deleted after its last, so what one test scripts or
// records in its Ui stays there for the next.
TProgramWithWindows* gProgram = nullptr;

// Each test gets a fresh window and frame, while the program object behind them lives for the
// whole suite.
class SelectionFrames : public ::testing::Test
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
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Frame = std::make_unique<TFrameParamList>();
        Frame->resize(420, 520);
        Frame->show();
        // The frame takes its sections from the window, so the window must already be created and
        // exposed here.
        Frame->SetMxForm(Window.get());
    }
    void TearDown() override
    {
        // The frame was handed a plain pointer to the window, so it goes first and never outlives
        // what it points to.
        Frame.reset();
        Window->SetDataChanged(false);
        Window.reset();
    }
    // The reported sections as "name" or "-name" for an unchecked one.
    QStringList Reported() { return ReportedSections(*Frame); }
    // Walks the tree depth first, parents before their children, and returns the first item whose
    // stored name matches, or null when there is none.
    QTreeWidgetItem* Node(const QString& name)
    {
        for (QTreeWidgetItemIterator it(Frame->TreeList); *it; ++it)
            if ((*it)->data(0, TFrameParamList::NameRole).toString() == name) return *it;
        return nullptr;
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
    std::unique_ptr<TFrameParamList> Frame;
};

TEST_F(SelectionFrames, WithoutAStoredListEveryHeadedSectionIsReportedCheckedInTheWindowsOrder)
{
    const QStringList headed = HeadedSections(*Window);
    ASSERT_GE(headed.size(), 3);
    EXPECT_EQ(Reported(), headed);
    SaveScreenshot(*Frame, QStringLiteral("frame_sections_groups_only"));
    for (const auto& [level, name] : {std::pair{plslNavBar, "frame_sections_pages"},
                                      std::pair{plslGroupBox, "frame_sections_groups"},
                                      std::pair{plslParams, "frame_sections_params"}}) {
        Frame->SetShowLevel(level);
        SaveScreenshot(*Frame, QLatin1String(name));
    }
    // Pages and sections: the same sections, one level down.
    Frame->SetShowLevel(plslGroupBox);
    // Changing the level alters only what the tree shows: the report must still equal the list
    // read before the switches.
    EXPECT_EQ(Reported(), headed);
}

TEST_F(SelectionFrames, AStoredListRestoresOrderAndMarksAndIgnoresWhatTheWindowLacks)
{
    const QStringList headed = HeadedSections(*Window);
    ASSERT_GE(headed.size(), 3);
    // With sections A, B, C the stored list is B, an unknown name, -A. The unknown entry is
    // dropped, B and -A take the first two places, and C, which the list does not mention, follows
    // checked: B, -A, C.
    ApplySections(*Frame, {headed[1], QStringLiteral("-GibtEsNicht"), QStringLiteral("-") + headed[0]});
    QStringList expected = headed;
    expected[0] = headed[1];
    expected[1] = QStringLiteral("-") + headed[0];
    EXPECT_EQ(Reported(), expected);
}

TEST_F(SelectionFrames, UpAndDownStopAtTheEndsAndAnUncheckedParameterLeavesItsSectionPartlyChecked)
{
    const QStringList headed = HeadedSections(*Window);
    // Up on the first section and Down on the last have nowhere to go, so neither may wrap around
    // or change the order.
    Frame->TreeList->setCurrentItem(Node(headed.first()));
    Frame->ActionUp->trigger();
    Frame->TreeList->setCurrentItem(Node(headed.last()));
    Frame->ActionDown->trigger();
    EXPECT_EQ(Reported(), headed);
    Frame->TreeList->setCurrentItem(Node(headed.first()));
    Frame->ActionDown->trigger();
    // One step down swaps the first two sections, so the former first is now at index 1.
    EXPECT_EQ(Reported().value(1), headed.first());

    // Parameters must be shown for the sections to have child items to click. A section with at
    // least two is needed: after one is unchecked another stays checked, which makes the section
    // grey instead of unchecked.
    Frame->SetShowLevel(plslParams);
    QTreeWidgetItem* section = nullptr;
    for (const QString& name : headed)
        if (QTreeWidgetItem* n = Node(name); n && n->childCount() > 1) {
            section = n;
            break;
        }
    ASSERT_NE(section, nullptr);
    // A user's click on the parameter's check box.
    QTreeWidgetItem* param = section->child(0);
    // The click goes to a position in the viewport, so the item has to be scrolled into view
    // before its check box rectangle is asked for.
    Frame->TreeList->scrollToItem(param);
    QTest::mouseClick(Frame->TreeList->viewport(), Qt::LeftButton, {},
                      Frame->TreeList->CheckBoxRect(param).center());
    EXPECT_EQ(Frame->TreeList->GetCheckState(param), cbUnchecked);
    EXPECT_EQ(Frame->TreeList->GetCheckState(section), cbGrayed);
    // A grey section counts as not checked in the report, so it carries the "-" although some of
    // its parameters are still ticked.
    EXPECT_TRUE(Reported().contains(QStringLiteral("-") + section->data(0, TFrameParamList::NameRole).toString()));
}

TEST_F(SelectionFrames, ChartsWithoutAnOpenWindowShowGreyKeepTheirFlagsAndReorderingLeavesTheList)
{
    TPrintableList list;
    // One record per line, its fields separated by "#|#". Only a has Checked=1, which lets the
    // checks below tell the two flags apart after the move.
    list.SetAsString(QStringLiteral(
        "Ident=a#|#Caption=Kennlinie <Delta>p#|#PtClassName=TChart#|#Kind=0#|#WantPrintDefault=0#|#Checked=1#|#ColorInList=0\r\n"
        "Ident=b#|#Caption=Wertetabelle#|#PtClassName=TTable#|#Kind=1#|#WantPrintDefault=0#|#Checked=0#|#ColorInList=0\r\n"));
    TFrameSelectGraphics frame;
    frame.resize(320, 200);
    frame.show();
    frame.SetPrintableList(list);
    // Neither chart belongs to an open window, so the tree stays empty until ActionShowAll brings
    // in both.
    EXPECT_EQ(frame.TreeList->topLevelItemCount(), 0);
    frame.ActionShowAll->trigger();
    ASSERT_EQ(frame.TreeList->topLevelItemCount(), 2);
    SaveScreenshot(frame, QStringLiteral("frame_charts_grey"));
    frame.TreeList->setCurrentItem(frame.TreeList->topLevelItem(1));
    frame.ActionUp->trigger();
    // The move swaps the rows of the tree only; the reported list still has a at index 0, with its
    // check mark.
    EXPECT_EQ(frame.TreeList->topLevelItem(0)->text(0), QStringLiteral("Wertetabelle"));
    const TPrintableList& reported = frame.GetPrintableList();
    ASSERT_EQ(reported.Count(), 2);
    EXPECT_EQ(reported.Item(0).Ident, QStringLiteral("a"));
    EXPECT_TRUE(reported.Checked(0));
    EXPECT_FALSE(reported.Checked(1));
}

TEST_F(SelectionFrames, OpenDialogFiltersAndCurrentPath)
{
    const QString cv = Window->GetMySCM()->ModuleName();
    // A single kind is labelled with the module's name, several kinds share one general label and
    // join their patterns with ";", and no kind at all gives an empty filter.
    struct
    {
        std::vector<int> Kinds; // -1: all files
        QString Expected;
    } const cases[] = {
        {{ckTez}, cv + QStringLiteral(" (*.MCV)|*.MCV")},
        {{ckTez, ckControlValvesTwoPhase}, QStringLiteral("DEVAVU Dateien (*.MCV;*.MVM)|*.MCV;*.MVM")},
        {{-1}, QStringLiteral("Alle Dateien (*.*)|*.*")},
        {{}, QString()},
    };
    for (const auto& c : cases) {
        TMxOpenDialog dialog;
        TCalcKindSet kinds = 0;
        for (int k : c.Kinds)
            if (k < 0)
                dialog.AddAllFilesFilter();
            else
                kinds |= CalcKindBit(k);
        // For the -1 case and the empty case kinds is still 0 here, and adding it must not create
        // an entry: the counts stay 1 and 0.
        dialog.AddFilter(kinds);
        EXPECT_EQ(dialog.FilterText(), c.Expected);
        EXPECT_EQ(dialog.FilterCount(), c.Expected.isEmpty() ? 0 : 1);
    }
    TMxOpenDialog dialog;
    EXPECT_EQ(dialog.CurrentPath(), QString());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.mcv"));
    // The temporary QFile closes at the end of the statement and leaves an empty file on disk for
    // the dialog to return.
    QFile(file).open(QIODevice::WriteOnly);
    dialog.AddFilter(ckTez);
    TScriptedUiService::Answer a;
    a.Accepted = true;
    a.Text = file;
    a.Texts = {file};
    // The answer has to be queued before Execute, which takes it in place of a user's choice.
    gProgram->Ui.Script(a);
    ASSERT_TRUE(dialog.Execute());
    // The path was empty before the dialog ran; accepting a file sets it to that file's folder,
    // with a trailing slash.
    EXPECT_EQ(dialog.CurrentPath(), dir.path() + u'/');
    // The pattern handed to the file dialog matches the lower-case name too.
    const TFileRequest& asked = gProgram->Ui.Calls().back().File;
    EXPECT_TRUE(asked.MultiSelect);
    EXPECT_TRUE(asked.Filter.endsWith(QStringLiteral("|*.[Mm][Cc][Vv]"))) << asked.Filter.toStdString();
}

} // namespace
