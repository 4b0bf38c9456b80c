// The program help's pages reached from the calculator and the options, started the program's way.

#include "help/runtime/ui/tests/ProgramWayFixture.h"
#include "help/viewer/ui/HelpViewerWindow.h"

#include "app/calculator/ui/FCalculator.h"
#include "app/fileassoc/ui/FrameFileExtensions.h"
#include "app/options/FMainOptions.h"
#include "testsupport/Screenshot.h"

#include <QPushButton>
#include <QTreeView>

namespace {

// The calculator's F1 and the options' help button open their pages of the program help; the contents pane
// shows the program help's tree.
TEST_F(ProgramWayHelp, TheCalculatorAndTheOptionsOpenTheirPagesOfTheProgramHelp)
{
    TQtHelpViewer& viewer = ShippedHelpViewer();
    {
        TFormCalculator calculator;
        MakeActive(calculator);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &calculator, Qt::Key_F1);
        QTest::qWait(100);
        ASSERT_NE(viewer.Window(), nullptr);
        EXPECT_EQ(viewer.Window()->Browser()->documentTitle(), QStringLiteral("Taschenrechner"));
        viewer.Window()->resize(900, 600);
        QTest::qWait(50);
        SaveScreenshot(*viewer.Window(), QStringLiteral("help_calculator_de"));
    }
    {
        TFormMainOptions options;
        MakeActive(options);
        QTest::mouseClick(options.ButtonHelp(), Qt::LeftButton);
        QTest::qWait(100);
        EXPECT_EQ(viewer.Window()->Browser()->documentTitle(), QStringLiteral("Programmoptionen"));
        viewer.Window()->ShowContentsPane();
        if (auto* tree = viewer.Window()->findChild<QTreeView*>()) tree->expandAll();
        QTest::qWait(100);
        SaveScreenshot(*viewer.Window(), QStringLiteral("help_options_contents_de"));
    }
}

} // namespace
