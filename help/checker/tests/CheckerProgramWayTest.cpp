// The check before help editing from the program's own control-valve window, started the program's way on a
// program folder of its own with the shipped help sources copied and help editing allowed in the settings.

#include "help/authoring/FHelpProject.h"
#include "help/authoring/HelpAuthoring.h"
#include "help/checker/FLinkErrors.h"
#include "help/runtime/ui/FormSelectOne.h"
#include "help/authoring/tests/HelpEditingProgram.h"

#include "app/edition/ui/FMainTez.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "controls/ui/KelCheckListBox.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/WindowHelpProject.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/HlpFiles.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace {

class CheckerProgramWay : public testing::Test
{
protected:
    void SetUp() override { FProgram = std::make_unique<THelpEditingProgram>(true); }
    void TearDown() override { FProgram.reset(); }

    // The checker compares the German and the English page's times: they stay as built.
    std::unique_ptr<THelpEditingProgram> FProgram;
};

} // namespace

TEST_F(CheckerProgramWay, CtrlShiftF2ChecksTheProjectAndAFixedDoubledIdLetsEditingGoOn)
{
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate(nullptr);
    window->resize(1280, 900);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    auto* help = dynamic_cast<TWindowHelpProject*>(window->HelpProject());
    ASSERT_NE(help, nullptr);
    THelpProject* project = help->Project();
    ASSERT_NE(project, nullptr);
    ASSERT_GT(project->Map().Count(), 0);

    // Whatever checker shows is recorded and, unless the script says otherwise, cancelled.
    int checkersShown = 0;
    std::function<void(TFormLinkErrors&)> act;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TFormLinkErrors*>(QApplication::activeModalWidget());
        if (!form || form->property("seen").toBool()) return;
        form->setProperty("seen", true);
        ++checkersShown;
        if (act) act(*form);
        else form->reject();
    });
    watch.start(20);

    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(checkersShown, 0) << "the shipped project is clean";
    ASSERT_NE(AuthoringWindowOf(*window), nullptr);
    EXPECT_TRUE(AuthoringWindowOf(*window)->isVisible());
    AuthoringWindowOf(*window)->hide();

    // A second map entry for an id the map has already.
    const int id = project->MapId(0);
    const QString first = project->Map().Text(0);
    project->Map().Add(QStringLiteral("#define ZZ_Doubled"), id);
    bool passed = false;
    act = [&](TFormLinkErrors& form) {
        ASSERT_GE(form.dxTreeListMessages->topLevelItemCount(), 1);
        const QString key = QStringLiteral("[7]  Mehrfache Context-ID ") + QString::number(id) + QStringLiteral(" in der MAP");
        EXPECT_EQ(form.dxTreeListMessages->topLevelItem(0)->text(0), key);
        EXPECT_EQ(form.GetCurEntry()->FErrorKind, lekError);
        SaveScreenshot(form, QStringLiteral("help_checker_real_doubled_id"));
        // The fix asks which entry stays: the first one.
        QTimer::singleShot(0, [first] {
            auto* select = qobject_cast<TFormSelectOne*>(QApplication::activeModalWidget());
            ASSERT_NE(select, nullptr);
            for (int i = 0; i < select->CheckListBoxSelect()->count(); ++i)
                if (select->CheckListBoxSelect()->item(i)->text().startsWith(first + QStringLiteral(" -> ")))
                    select->CheckListBoxSelect()->SetChecked(i, true);
            select->ButtonOk()->click();
        });
        QTest::mouseClick(form.FixButtons[0], Qt::LeftButton);
        passed = form.GetImportantFixed();
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    };
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(checkersShown, 1);
    EXPECT_TRUE(passed);
    EXPECT_EQ(project->MapIndexOf(QStringLiteral("ZZ_Doubled")), -1);
    EXPECT_TRUE(AuthoringWindowOf(*window)->isVisible()) << "the check passed, so editing goes on";
    // The shown run left its log in the run's backup folder.
    EXPECT_TRUE(QFileInfo::exists(GetHelpBackupDir() + QStringLiteral("_HelpErrorLog_") + project->ModuleName() + QStringLiteral(".html")));
    watch.stop();
    window->close();
}

// The checks of Ctrl+Shift+F2 on the shipped project of the window in each language: the quiet errors-only run
// before help editing finds nothing, and the run of all checks no error (its warnings and hints are printed).
TEST_F(CheckerProgramWay, TheShippedHelpOfBothLanguagesHasNoError)
{
    ASSERT_NE(DataModuleLanguages(), nullptr);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        DataModuleLanguages()->SetLanguageNo(language);
        TFormDevavuMainControlValves window;
        window.FormCreate(nullptr);
        auto* help = dynamic_cast<TWindowHelpProject*>(window.HelpProject());
        ASSERT_NE(help, nullptr);
        THelpProject* project = help->Project();
        ASSERT_NE(project, nullptr);
        EXPECT_TRUE(project->FileName().contains(language == 0 ? QStringLiteral("/Hilfe/") : QStringLiteral("/Help/")))
            << project->FileName().toStdString();
        ASSERT_GT(project->Map().Count(), 0);
        for (int scope : {0, 1}) {
            TLinkErrors checker;
            checker.SetUp(project->ModuleName(), project, &DsgHelpContextIDs(project->ProjectName()));
            checker.CheckModuleErrors(scope);
            if (scope == 0) {
                EXPECT_EQ(checker.GetErrorCount(), 0);
            }
            for (int i = 0; i < checker.GetErrorCount(); ++i) {
                const TLinkErrorEntry& e = *checker.Entry(i);
                EXPECT_NE(e.FErrorKind, lekError) << e.FErrNo << " " << e.FCaption.toStdString();
                if (scope == 1)
                    std::cout << (e.FErrorKind == lekWarning ? "warning " : "hint ") << e.FErrNo << ": "
                              << e.FCaption.toStdString() << "\n";
            }
        }
    }
    DataModuleLanguages()->SetLanguageNo(0);
}

// "Fehler suchen ..." in the authoring window's Extras menu runs every check with the window always shown, and
// the authoring window stays up with its trees rebuilt afterwards.
TEST_F(CheckerProgramWay, TheAuthoringWindowsErrorSearchShowsTheCheckerAndRebuildsItsTrees)
{
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate(nullptr);
    window->resize(1280, 900);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    TFormHelpProject* authoring = AuthoringWindowOf(*window);
    ASSERT_NE(authoring, nullptr);
    const int controls = authoring->NodeModel(0).rowCount();
    ASSERT_GT(controls, 0);

    int shown = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TFormLinkErrors*>(QApplication::activeModalWidget());
        if (!form || form->property("seen").toBool()) return;
        form->setProperty("seen", true);
        ++shown;
        form->reject();
    });
    watch.start(20);
    authoring->MenuExtras->actions().front()->trigger();
    watch.stop();
    EXPECT_EQ(authoring->MenuExtras->actions().front()->text(), QStringLiteral("Fehler suchen ..."));
    EXPECT_EQ(shown, 1) << "shown even on a clean project";
    EXPECT_TRUE(authoring->isVisible());
    EXPECT_TRUE(authoring->updatesEnabled());
    EXPECT_EQ(authoring->NodeModel(0).rowCount(), controls);
    EXPECT_TRUE(FProgram->Script.MessageCalls().empty());
    window->close();
}
