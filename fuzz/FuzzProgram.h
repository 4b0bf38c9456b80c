#pragma once

// The program's start for targets that link app: settings in the scratch folder, the program folder the
// replay runs in, a scripted UI service.

#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

inline void FuzzStartProgram()
{
    FuzzStartCore();
    static TScriptedUiService ui;
    static TUiServiceScope scope(ui);
    static TExePathScope program(QCoreApplication::applicationDirPath());
    const QDir scratch(FuzzScratchFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, scratch.filePath(QStringLiteral("system")));
    FreeMainOptions();
    MainOptions().SetUseDefaultDBPath(false);
    scratch.mkpath(QStringLiteral("public"));
    scratch.mkpath(QStringLiteral("private"));
    MainOptions().SetPublicTemplatePath(scratch.filePath(QStringLiteral("public")) + u'/');
    MainOptions().SetPrivateTemplatePath(scratch.filePath(QStringLiteral("private")) + u'/');
    InitProgram();
}
