#pragma once

// The program's start for a benchmark: settings in a temporary store, the build's program folder, a scripted
// user; with windows also the program's windows and controls. Undone at the end.

#include "app/edition/ui/ProgramShell.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcParameter.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/ProgramSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

class TBenchProgram : protected TProgramSandbox
{
public:
    explicit TBenchProgram(bool withWindows = false) : FWindows(withWindows)
    {
        InitProgram();
        if (FWindows) InitProgramUi(ProgramLibraries());
    }
    // The scripted user, who answers the program's questions and file dialogs.
    TScriptedUiService& Ui() { return FScript; }
    ~TBenchProgram()
    {
        if (FWindows) DoneProgramUi();
        DoneProgram();
        FreeMainOptions();
    }

private:
    bool FWindows;
};

// A value as the user enters it.
inline void EnterValue(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

// The main of a benchmark of windows: offscreen, with the application object the windows need (the
// benchmark includes <QApplication>).
#define PEL_GUI_BENCHMARK_MAIN()                                                                             \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        QApplication app(argc, argv);                                                                        \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
