#pragma once

// What a test or a benchmark of the started program stands on: settings in a temporary store with template
// folders of its own, the build's program folder, a scripted user. The program's start and end are the user's.

#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

class TProgramSandbox
{
public:
    TProgramSandbox() : FUi(FScript), FBuilt(QFileInfo(GetExeFileName()).absolutePath())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FSettings.filePath(QStringLiteral("system")));
        FreeMainOptions();
        MainOptions().SetUseDefaultDBPath(false);
        QDir().mkpath(FSettings.filePath(QStringLiteral("public")));
        QDir().mkpath(FSettings.filePath(QStringLiteral("private")));
        MainOptions().SetPublicTemplatePath(FSettings.filePath(QStringLiteral("public")) + u'/');
        MainOptions().SetPrivateTemplatePath(FSettings.filePath(QStringLiteral("private")) + u'/');
    }
    TProgramSandbox(const TProgramSandbox&) = delete;
    TProgramSandbox& operator=(const TProgramSandbox&) = delete;

protected:
    QTemporaryDir FSettings;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
    TExePathScope FBuilt;
};
