#pragma once

// What the value-dialog tests share: the program started its way once per suite (settings in a temporary
// store, the build's program folder, a scripted user), the control-valve window shown, and a user's work in a
// modal dialog.

#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/program/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct TTestProgram
{
    QTemporaryDir Settings;
    std::unique_ptr<TExePathScope> Exe;
    TScriptedUiService Ui;
    std::unique_ptr<TUiServiceScope> UiScope;

    static TTestProgram*& Current()
    {
        static TTestProgram* program = nullptr;
        return program;
    }
    static void Start()
    {
        auto* p = new TTestProgram;
        Current() = p;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, p->Settings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, p->Settings.filePath("system"));
        p->Exe = std::make_unique<TExePathScope>(QFileInfo(GetExeFileName()).absolutePath());
        p->UiScope = std::make_unique<TUiServiceScope>(p->Ui);
        FreeMainOptions();
        InitProgram();
        InitProgramUi(ProgramLibraries());
    }
    static void Stop()
    {
        DoneProgramUi();
        DoneProgram();
        delete Current();
        Current() = nullptr;
    }
};

inline void Pump(int ms = 0)
{
    QTest::qWait(ms);
    QApplication::processEvents();
}

// Runs what the user does in a dialog once it is open and modal; open() blocks until it closes.
template <class F> bool InDialog(const std::function<void()>& open, const std::function<void(F&)>& work)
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
