#include "app/calculator/ui/CalcEditCalculator.h"
#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/CVWindowServices.h"
#include "app/help/ProgramHelp.h"
#include "app/options/OptionsUi.h"
#include "app/start/ProgramStart.h"
#include "calcui/forms/FormsUi.h"
#include "calcui/forms/FormBasicUnit.h"
#include "calcui/ui/CalcUi.h"
#include "controls/ui/ControlsUi.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/gui/MxInstanceManager.h"
#include "foundation/gui/TQtUiService.h"
#include "foundation/gui/fStartDevavu.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

// The application shell is not built yet: the program takes its place as the
// one running copy, reports what it is and the calculation kinds it knows,
// and shows its start window for a moment; a second start hands its command
// line over and ends.
int main(int argc, char** argv)
{
    // Without a desktop (a build machine) the start window is drawn nowhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    TInstanceManager instance(InstanceNameOf(QCoreApplication::applicationFilePath()));
    QStringList commandLine = QCoreApplication::arguments();
    commandLine[0] = QCoreApplication::applicationFilePath();
    if (instance.Start(commandLine) == TInstanceManager::srHandedOver) {
        out << "Handed over to the running copy.\n";
        return 0;
    }

    // The UI service first, so that reports while the dictionary loads reach the user.
    TQtUiService ui;
    TUiServiceScope uiScope(ui);
    InitProgram();
    InitControlsUi();
    InitCalcUi();
    InitCalcEditCalculator();
    InitCalcUiForms();
    InitSchemeDialogs();
    InitProgramHelp();
    InitOptionsUi();
    InitCalcWindow();
    InitCVWindow();

    out << "Pelmora Valve Sizer (" << cProgNameVersion << ", " << cCompanyName << ")\n";
    out << "Calculation kinds:\n";
    for (int k = 0; k < cCalcKindCount; ++k)
        out << "  " << k << "  " << CalcModuleIdent(k) << "  " << CalcSCMName(k) << '\n';
    out.flush();

    TFormInitMxModul start;
    start.show();
    QTimer done;
    done.setSingleShot(true);
    QObject::connect(&done, &QTimer::timeout, &app, &QCoreApplication::quit);
    instance.OnInstanceCommandLine = [&] {
        out << "Command line of a second start: " << instance.InstanceCommandLine << '\n';
        out.flush();
        start.SetText(instance.InstanceCommandLine);
        start.raise();
        done.start(3000);
    };
    done.start(3000);
    const int result = app.exec();
    DoneCVWindow();
    DoneCalcWindow();
    DoneOptionsUi();
    DoneProgramHelp();
    DoneSchemeDialogs();
    DoneCalcUiForms();
    DoneCalcEditCalculator();
    DoneCalcUi();
    DoneControlsUi();
    DoneProgram();
    return result;
}
