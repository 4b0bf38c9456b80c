#pragma once

// What the value-dialog tests share: the program started its way once per suite (settings in a temporary
// store, the build's program folder, a scripted user), the control-valve window shown, and a user's work in a
// modal dialog.

#include "app/edition/ui/FMainTez.h"
#include "testsupport/ProgramWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The program started once per suite.
struct TTestProgram
{
    static TProgramWithWindows*& Current()
    {
        static TProgramWithWindows* program = nullptr;
        return program;
    }
    static void Start() { Current() = new TProgramWithWindows; }
    static void Stop()
    {
        delete Current();
        Current() = nullptr;
    }
};

// Types into a box as a user does, replacing what it holds.
inline void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    Pump();
}

// The control-valve window made and shown as the program shows it, in the complete view.
inline std::unique_ptr<TFormDevavuMainControlValves> ShowControlValveWindow()
{
    auto window = std::make_unique<TFormDevavuMainControlValves>();
    window->FormCreate(nullptr);
    window->resize(1280, 900);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    window->SetCompleteView(true);
    Pump(20);
    return window;
}
