#pragma once

// The program started its way once for a suite of study tests (the build's program folder with the shipped data,
// the program's list of libraries, the scripted user), and the wait for a study's worker.

#include "charts/ui/fShowGraphics.h"

#include "app/edition/ui/ProgramShell.h"
#include "app/program/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Waits, pumping events, until the study's worker has ended.
inline bool WaitForStudy(TFormShowGraphics& form, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!form.ThreadFinished() && t.elapsed() < ms) QTest::qWait(5);
    QApplication::processEvents();
    return form.ThreadFinished();
}

class TStudyProgramTest : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        Program = new TProgram;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Program->Settings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, Program->Settings.filePath("system"));
        Program->Exe = std::make_unique<TExePathScope>(QFileInfo(GetExeFileName()).absolutePath());
        Program->UiScope = std::make_unique<TUiServiceScope>(Program->Ui);
        FreeMainOptions();
        InitProgram();
        InitProgramUi(ProgramLibraries());
    }
    static void TearDownTestSuite()
    {
        DoneProgramUi();
        DoneProgram();
        delete Program;
        Program = nullptr;
    }

protected:
    struct TProgram
    {
        QTemporaryDir Settings;
        std::unique_ptr<TExePathScope> Exe;
        TScriptedUiService Ui;
        std::unique_ptr<TUiServiceScope> UiScope;
    };
    static TScriptedUiService& Ui() { return Program->Ui; }
    static inline TProgram* Program = nullptr;
};
