/*
 * Construction brings the program up and destruction takes it down, so one object spans everything
 * that needs the running program. The members' order of declaration decides what outlives what.
 */
#pragma once

// The program's GUI start for a test suite: settings in a temporary folder, the build's program folder, a
// scripted UI service.

#include "app/program/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

class TProgramUiStart
{
public:
    TProgramUiStart()
    {
        // Redirected before InitProgram runs, so settings opened in INI format during the start
        // already land in the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FSettings.filePath("system"));
        FExe = std::make_unique<TExePathScope>(QFileInfo(GetExeFileName()).absolutePath());
        FUiScope = std::make_unique<TUiServiceScope>(Ui);
        FreeMainOptions();
        InitProgram();
        InitProgramUi(ProgramLibraries());
    }
    ~TProgramUiStart()
    {
        DoneProgramUi();
        DoneProgram();
    }
    TProgramUiStart(const TProgramUiStart&) = delete;
    TProgramUiStart& operator=(const TProgramUiStart&) = delete;

    // Declared before FUiScope, which is built from it, and therefore destroyed after it.
    TScriptedUiService Ui;

private:
    QTemporaryDir FSettings;
    std::unique_ptr<TExePathScope> FExe;
    std::unique_ptr<TUiServiceScope> FUiScope;
};
