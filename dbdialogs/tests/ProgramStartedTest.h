#pragma once

// A test that starts the program's way: settings in a temporary store, the build's program folder with the
// shipped data, a scripted user; undone at the end.

#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProgramStartedTest : public testing::Test
{
protected:
    explicit ProgramStartedTest(bool loadDatabases)
        : FUi(Script), FBuilt(QFileInfo(GetExeFileName()).absolutePath())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           FSettings.filePath(QStringLiteral("system")));
        FreeMainOptions();
        InitProgram(loadDatabases);
    }
    ~ProgramStartedTest() override
    {
        DoneProgram();
        FreeMainOptions();
    }

    QTemporaryDir FSettings;
    TScriptedUiService Script;
    TUiServiceScope FUi;
    TExePathScope FBuilt;
};
