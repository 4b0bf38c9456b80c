#pragma once

// The program started its way once for a suite (the build's program folder with the shipped data, the
// program's list of libraries, the scripted user); a test may put a recording viewer behind the router.

#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/runtime/ui/HelpUi.h"
#include "help/runtime/ui/tests/RecordingViewer.h"
#include "help/viewer/ui/HelpCollection.h"
#include "help/viewer/ui/QtHelpViewer.h"

#include "app/edition/ui/ProgramShell.h"
#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/ProgramSandbox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class ProgramWayHelp : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Shared = new TShared;
    }
    static void TearDownTestSuite()
    {
        delete Shared;
        Shared = nullptr;
    }
    ~ProgramWayHelp() override
    {
        if (FRecording && THTMLhelpRouter::Instance()) {
            THTMLhelpRouter::Instance()->QuitHelp();
            THTMLhelpRouter::Instance()->SetBackend(MakeProgramHelpViewer());
        }
        if (FCollection) qunsetenv("XDG_DATA_HOME");
    }

    // The program's viewer on the shipped help, with a collection of the test's own.
    TQtHelpViewer& ShippedHelpViewer()
    {
        qputenv("XDG_DATA_HOME", FCollectionData.path().toLocal8Bit());
        FCollection = std::make_unique<THelpCollection>();
        auto viewer = std::make_unique<TQtHelpViewer>(*FCollection);
        TQtHelpViewer* seen = viewer.get();
        THTMLhelpRouter::Instance()->SetBackend(std::move(viewer));
        FRecording = true;
        return *seen;
    }

    // A recording viewer in place of the run's stand-in for one test.
    TRecordingViewer& RecordViewer()
    {
        auto viewer = std::make_unique<TRecordingViewer>();
        TRecordingViewer* seen = viewer.get();
        THTMLhelpRouter::Instance()->SetBackend(std::move(viewer));
        FRecording = true;
        return *seen;
    }
    static TScriptedUiService& Ui() { return Shared->Script(); }

    static void MakeActive(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    // The program started on a sandbox of its own, and ended before the sandbox goes.
    struct TShared : TProgramSandbox
    {
        TShared()
        {
            InitProgram();
            InitProgramUi(ProgramLibraries());
        }
        ~TShared()
        {
            DoneProgramUi();
            DoneProgram();
            FreeMainOptions();
        }
        TScriptedUiService& Script() { return FScript; }
    };
    static inline TShared* Shared = nullptr;
    bool FRecording = false;
    QTemporaryDir FCollectionData;
    std::unique_ptr<THelpCollection> FCollection;
};
