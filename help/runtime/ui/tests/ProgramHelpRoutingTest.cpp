// The help system started the program's way (shipped data, the program's list of libraries, the scripted
// user): the router and the help information are installed, and the windows' help requests reach the viewer
// with their contexts.

#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/runtime/ui/HelpUi.h"
#include "help/runtime/ui/HlpInfos.h"
#include "help/runtime/ui/tests/ProgramWayFixture.h"
#include "help/viewer/ui/HelpViewerWindow.h"
#include "help/viewer/ui/QtHelpViewer.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calculator/ui/FCalculator.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/help/ProgramHelp.h"
#include "app/fileassoc/ui/FrameFileExtensions.h"
#include "app/options/FMainOptions.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "calcui/forms/FormBasicUnit.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/gui/TQtUiService.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST_F(ProgramWayHelp, TheRouterTheHelpInformationAndTheViewerAreInstalled)
{
    ASSERT_NE(THTMLhelpRouter::Instance(), nullptr);
    EXPECT_EQ(HelpRouter(), THTMLhelpRouter::Instance());
    EXPECT_EQ(THTMLhelpRouter::Instance()->HelpType(), htHTMLhelp);
    EXPECT_TRUE(HlpInfoIsRegistered());
    EXPECT_FALSE(&ProgramHelp() == &StandInProgramHelp());
    EXPECT_FALSE(ProgramHelpIsStandIn());
    EXPECT_FALSE(CalcWindowStandInsLeft().contains(QStringLiteral("ProgramHelp")));
    EXPECT_NE(dynamic_cast<TQtHelpViewer*>(THTMLhelpRouter::Instance()->Backend()), nullptr);
}

TEST_F(ProgramWayHelp, F1InTheCalculatorAsksForTheCalculatorsTopic)
{
    TRecordingViewer& viewer = RecordViewer();
    TFormCalculator calculator;
    MakeActive(calculator);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &calculator, Qt::Key_F1);
    EXPECT_EQ(viewer.Contexts(), std::vector<int>{112000});
}

TEST_F(ProgramWayHelp, TheHelpButtonsOfTheOptionsTheSchemesAndAMessageBoxAskForTheirOwnTopics)
{
    TRecordingViewer& viewer = RecordViewer();
    {
        TFormMainOptions options;
        MakeActive(options);
        QTest::mouseClick(options.ButtonHelp(), Qt::LeftButton);
    }
    {
        TFormBasicUnit schemes;
        MakeActive(schemes);
        QTest::mouseClick(schemes.ButtonHelp(), Qt::LeftButton);
    }
    {
        TMessageRequest request;
        request.Msg = QStringLiteral("Wert fehlt");
        request.DlgType = mtWarning;
        request.Buttons = MsgButtons({mbOK, mbHelp});
        request.HelpCtx = 4711;
        std::unique_ptr<QDialog> box = CreateKelMessageBox(request);
        auto* help = box->findChild<QPushButton*>(QStringLiteral("mbHelp"));
        ASSERT_NE(help, nullptr);
        QTest::mouseClick(help, Qt::LeftButton);
    }
    EXPECT_EQ(viewer.Contexts(), (std::vector<int>{103000, 105000, 4711}));
}

TEST_F(ProgramWayHelp, TheControlValveWindowsOperatingHelpOpensItsPageOfTheShippedHelp)
{
    TQtHelpViewer& viewer = ShippedHelpViewer();
    std::vector<int> routed;
    THTMLhelpRouter* router = THTMLhelpRouter::Instance();
    router->OnHelp = [&routed](quint16, int& id, bool&) {
        routed.push_back(id);
        return true;
    };
    {
        TFormDevavuMainCVCustom window(std::make_unique<TSCM3ControlValves>());
        const std::size_t before = Ui().MessageCalls().size();
        window.ActionUIHelp->trigger();
        EXPECT_EQ(Ui().MessageCalls().size(), before) << "the program help is shipped";
        ASSERT_NE(viewer.Window(), nullptr);
        EXPECT_EQ(viewer.Window()->Browser()->documentTitle(), QStringLiteral("Bedienung des Berechnungsfensters"));
    }
    router->OnHelp = nullptr;
    EXPECT_EQ(routed, (std::vector<int>{101000}));
}

TEST_F(ProgramWayHelp, AMissingHelpFileIsTold)
{
    ShippedHelpViewer();
    THTMLhelpRouter* router = THTMLhelpRouter::Instance();
    const std::size_t before = Ui().MessageCalls().size();
    router->SetHelpFile(QStringLiteral("NotShipped.CHM"));
    router->HelpContext(101000);
    router->SetHelpFile(QString());
    const auto calls = Ui().MessageCalls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_TRUE(calls.back().Message.Msg.startsWith(QStringLiteral("Die Hilfedatei "))) << calls.back().Message.Msg.toStdString();
    EXPECT_TRUE(calls.back().Message.Msg.endsWith(QStringLiteral(" ist nicht vorhanden.")));
}

} // namespace
