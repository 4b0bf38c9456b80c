#include "app/edition/ui/ProgramShell.h"

#include "app/calculator/ui/CalcEditCalculator.h"
#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/CVWindowServices.h"
#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/FSplashTez.h"
#include "app/help/ProgramHelp.h"
#include "app/options/OptionsUi.h"
#include "app/start/CommandLine.h"
#include "calcui/forms/FormBasicUnit.h"
#include "calcui/forms/FormsUi.h"
#include "calcui/ui/CalcUi.h"
#include "controls/ui/ControlsUi.h"
#include "controls/ui/MxHintWindow.h"
#include "dbdialogs/valuedialogs/DbDialogsUi.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/gui/MxInstanceManager.h"
#include "foundation/gui/WindowProcs.h"
#include "foundation/gui/fStartDevavu.h"
#include "foundation/settings/FileHistory.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QTimer>
#include <QTextStream>

#include <exception>

TPelmoraApplication::TPelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TPelmoraApplication::notify(QObject* receiver, QEvent* event)
{
    return GuardedNotify([&] { return QApplication::notify(receiver, event); });
}

bool GuardedNotify(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
    } catch (...) {
        KelMessageDlg(Translate("Unbekannter Fehler"), mtError, MsgButtons({mbOK}), 0);
    }
    return false;
}

int TAutomationUiService::MessageDlg(TMessageRequest& request)
{
    AutomationReport(QStringLiteral("message %1: %2").arg(int(request.DlgType)).arg(request.Msg));
    return mrCancel;
}

bool TAutomationUiService::ChooseFile(TFileRequest& request)
{
    AutomationReport(QStringLiteral("file dialog: %1").arg(request.Title));
    return false;
}

bool TAutomationUiService::InputQuery(TInputRequest& /*request*/)
{
    AutomationReport(QStringLiteral("input query"));
    return false;
}

QString TInitWindowOf::GetText() const { return FWindow ? FWindow->Text() : QString(); }
void TInitWindowOf::SetText(const QString& text)
{
    if (FWindow) FWindow->SetText(text);
}
bool TInitWindowOf::IsShown() const { return FWindow && FWindow->isVisible(); }
void TInitWindowOf::Show()
{
    if (FWindow) FWindow->show();
}
void TInitWindowOf::Close()
{
    if (FWindow) FWindow->close();
}

namespace {
// The upper libraries started, so that the end undoes exactly those.
std::vector<TLibraryInit>& StartedUpper()
{
    static std::vector<TLibraryInit> started;
    return started;
}
} // namespace

void InitProgramUi(const std::vector<TLibraryInit>& upper)
{
    InitControlsUi();
    if (TMxHintWindow* hints = TMxHintWindow::Installed()) hints->SetHidePause(7000);
    InitCalcUi();
    InitCalcEditCalculator();
    InitCalcUiForms();
    InitSchemeDialogs();
    InitProgramHelp();
    InitOptionsUi();
    InitCalcWindow();
    InitCVWindow();
    InitDbDialogs();
    for (const TLibraryInit& lib : upper) {
        if (lib.Init) lib.Init();
        StartedUpper().push_back(lib);
    }
}

void DoneProgramUi()
{
    std::vector<TLibraryInit>& started = StartedUpper();
    while (!started.empty()) {
        const TLibraryInit lib = started.back();
        started.pop_back();
        if (lib.Done) lib.Done();
    }
    DoneDbDialogs();
    DoneCVWindow();
    DoneCalcWindow();
    DoneOptionsUi();
    DoneProgramHelp();
    DoneSchemeDialogs();
    DoneCalcUiForms();
    DoneCalcEditCalculator();
    DoneCalcUi();
    DoneControlsUi();
}

void UnregisterGeneralCalculations()
{
    for (const char* name : {"TSCMRegression", "TSCMCVMixPhase", "TSCM3ControlValves"})
        if (const TClassInfo* cls = GetClass(QString::fromLatin1(name))) UnRegisterClass(*cls);
}

int RunPelmora(int argc, char** argv, const std::vector<TLibraryInit>& upper)
{
    // Without a desktop (a build machine) the windows are drawn nowhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TPelmoraApplication app(argc, argv);

    // The one running copy: a second start hands its command line over and ends.
    TInstanceManager instance(InstanceNameOf(QCoreApplication::applicationFilePath()));
    QStringList commandLine = QCoreApplication::arguments();
    commandLine[0] = QCoreApplication::applicationFilePath();
    // What later starts hand over waits for the window and this start's own files.
    instance.SetHolding(true);
    if (instance.Start(commandLine) == TInstanceManager::srHandedOver) {
        QTextStream(stdout) << "Handed over to the running copy.\n";
        return 0;
    }

    QApplication::setApplicationDisplayName(QStringLiteral("Pelmora Valve Sizer"));
    const bool automation = AutomationOn();
    // The UI service first, so that reports while the dictionary loads reach the user.
    std::unique_ptr<TQtUiService> ui =
        automation ? std::make_unique<TAutomationUiService>() : std::make_unique<TQtUiService>();
    TUiServiceScope uiScope(*ui);

    auto splash = std::make_unique<TFormTezSplash>();
    splash->show();
    TInitWindowOf splashWindow(splash.get());
    SetInitWindow(&splashWindow);
    QCoreApplication::processEvents();

    // The start reads and writes its settings through one open store: the file is read once and written at most
    // once, when the window shows.
    auto startSettings = std::make_unique<TRegBatch>();
    InitProgram(false);
    InitProgramUi(upper);
    splash->SetText(Translate("DEVAVU wird gestartet..."));
    QCoreApplication::processEvents();

    LoadDataBases();

    auto window = std::make_unique<TFormDevavuMainControlValves>();
    // The main window's close path: its calculations are closed (in automation unchanged ones only, as every
    // question is answered as cancelled) and the loop ends with the window.
    QPointer<TFormDevavuMainControlValves> main = window.get();
    const auto closeMain = [main] {
        QTimer::singleShot(0, [main] {
            if (main) main->close();
        });
    };
    // Before the window takes hand-overs: one that came during the start is held for it.
    if (AutomationMode() == TAutomationMode::amCloseAfterHandOver) window->OnHandOverDone = closeMain;
    window->FormCreate(&instance);
    SetMainForm(window.get());
    UnregisterGeneralCalculations();

    auto status = std::make_unique<TFormStatus>();
    TInitWindowOf statusWindow(status.get());
    SetInitWindow(&statusWindow);
    splash->close();
    splash.reset();
    window->ShowAndScreenPos();
    QCoreApplication::processEvents();
    startSettings.reset();
    AutomationReport(QStringLiteral("shown %1 ms").arg(MillisecondsSinceProcessStart()));

    for (const TParamCall& call : CommandLineCalls(QCoreApplication::arguments().mid(1)))
        window->ProcessParams(call.FileName, call.Switch);
    instance.SetHolding(false);

    if (AutomationMode() == TAutomationMode::amCloseAfterCommandLine) closeMain();
    // Closing the main window ends the program, whatever other window is still open.
    QApplication::setQuitOnLastWindowClosed(false);
    window->OnClosed = [] { QCoreApplication::quit(); };
    const int result = app.exec();

    SetInitWindow(nullptr);
    SetMainForm(nullptr);
    window.reset();
    status.reset();
    FreeMainFileHistory();
    DoneProgramUi();
    DoneProgram();
    return result;
}
