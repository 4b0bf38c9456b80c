#pragma once

// For widget tests of the program's windows: the program started its way (settings in a temporary store, the
// build's program folder, a scripted user, the windows' libraries), and work on a modal window while it is
// up.

#include "app/edition/ui/ProgramShell.h"
#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/Pump.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TProgramWithWindows
{
public:
    // beforeWindows runs between the program's start and that of its windows.
    explicit TProgramWithWindows(const std::function<void()>& beforeWindows = {})
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FSettings.filePath("system"));
        FExe = std::make_unique<TExePathScope>(QFileInfo(GetExeFileName()).absolutePath());
        FUiScope = std::make_unique<TUiServiceScope>(Ui);
        FreeMainOptions();
        InitProgram();
        if (beforeWindows) beforeWindows();
        InitProgramUi(ProgramLibraries());
    }
    ~TProgramWithWindows()
    {
        DoneProgramUi();
        DoneProgram();
    }
    TProgramWithWindows(const TProgramWithWindows&) = delete;
    TProgramWithWindows& operator=(const TProgramWithWindows&) = delete;

    TScriptedUiService Ui;

private:
    QTemporaryDir FSettings;
    std::unique_ptr<TExePathScope> FExe;
    std::unique_ptr<TUiServiceScope> FUiScope;
};

// A suite of window tests sharing one start of the program, in German.
class TGermanProgramSuite : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        FProgram = new TProgramWithWindows([] {
            if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        });
    }
    static void TearDownTestSuite()
    {
        delete FProgram;
        FProgram = nullptr;
    }
    // The scripted user of the suite's program: answers to message boxes and file dialogs.
    static TScriptedUiService& Ui() { return FProgram->Ui; }

private:
    inline static TProgramWithWindows* FProgram = nullptr;
};

// Runs work on the modal window of class F once it is up; open() returns when it has closed. False when no
// such window came up within three seconds.
template <class F> bool InModal(const std::function<void()>& open, const std::function<void(F&)>& work)
{
    bool seen = false;
    std::function<void(int)> poll = [&](int left) {
        if (auto* form = qobject_cast<F*>(QApplication::activeModalWidget()); form && form->isVisible()) {
            seen = true;
            work(*form);
            return;
        }
        if (left > 0) QTimer::singleShot(10, [&, left] { poll(left - 1); });
    };
    QTimer::singleShot(0, [&] { poll(300); });
    open();
    Pump();
    return seen;
}
