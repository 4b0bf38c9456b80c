#pragma once

// The program started its way once for a suite of study tests (the build's program folder with the shipped data,
// the program's list of libraries, the scripted user), and the wait for a study's worker.

#include "charts/ui/fShowGraphics.h"

#include "testsupport/ProgramWindows.h"

#include <QApplication>
#include <QElapsedTimer>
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
        Program = new TProgramWithWindows;
    }
    static void TearDownTestSuite()
    {
        delete Program;
        Program = nullptr;
    }

protected:
    static TScriptedUiService& Ui() { return Program->Ui; }
    static inline TProgramWithWindows* Program = nullptr;
};
