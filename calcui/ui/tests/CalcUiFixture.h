/*
 * Gives the control tests a module of probe items, a source bound to it and a window to put
 * controls in. A test derives from the fixture, adds its controls to the layout, binds them to the
 * source by item name, then shows the window and moves the focus in and out. What a control writes
 * on the way ends up in the probe parameter's logs, and the probe's forced states decide what the
 * control gets to read. Event processing after each focus change lets the control react before the
 * test looks.
 */
#pragma once

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/SampleCalcModule.h"
#include "calc/tests/TestCalcModule.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/CalcUi.h"
#include "calcui/ui/ControlTree.h"
#include "controls/ui/ControlsUi.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A parameter whose states a test can force, and that records every write of a control.
class TProbeParameter : public TInputParameter
{
public:
    using TInputParameter::TInputParameter;
    // The members stand in the order of the arguments of the numeric SetValuesParallel, because
    // the braces there fill them by position.
    struct TWrite
    {
        Extended Value;
        tInputState State;
        int Unit;
        bool Empty;
    };
    std::vector<TWrite> Writes;
    std::vector<QString> TextWrites;
    // While this is empty, the state of the base class shows through.
    std::optional<tDisplayState> ForcedDisplayState;
    std::optional<tInputState> ForcedInputState;
    // Drives both GetTroubleMaker and GetTroubleType, so an item with any value here counts as a
    // trouble maker, even with cmNoError.
    std::optional<tCalcMessageType> Trouble;
    QString Message;
    // Can only raise the flag: it is or'ed with the base class's own, so false here does not hide
    // a real modification.
    bool ForcedModified = false;
    bool ForcedOverruled = false;
    // "look" and "calc": the restores of an overwritten looked-up or calculated value, in order.
    std::vector<QString> Restores;

    void SetValuesParallel(Extended value, tInputState state, int unit, bool empty) override
    {
        // Logged before the base class sees it, so the entry holds what the control passed,
        // whatever the base makes of it.
        Writes.push_back({value, state, unit, empty});
        TInputParameter::SetValuesParallel(value, state, unit, empty);
    }
    void SetValuesParallel(const QString& text, tInputState state) override
    {
        TextWrites.push_back(text);
        TInputParameter::SetValuesParallel(text, state);
    }
    tDisplayState GetDisplayState() const override
    {
        return ForcedDisplayState.value_or(TInputParameter::GetDisplayState());
    }
    tInputState GetInputState() const override { return ForcedInputState.value_or(TInputParameter::GetInputState()); }
    bool GetModified() const override { return ForcedModified || TInputParameter::GetModified(); }
    bool GetOverruled() const override { return ForcedOverruled || TInputParameter::GetOverruled(); }
    void SetModified(bool value) override
    {
        // Only clearing a forced flag counts as a restore. With ForcedModified set, two calls of
        // SetModified(false) log "look" once, since the first one drops the force.
        if (!value && ForcedModified) {
            Restores.push_back(QStringLiteral("look"));
            ForcedModified = false;
        }
        TInputParameter::SetModified(value);
    }
    void SetOverruled(bool value) override
    {
        if (!value && ForcedOverruled) {
            Restores.push_back(QStringLiteral("calc"));
            ForcedOverruled = false;
        }
        TInputParameter::SetOverruled(value);
    }
    bool GetTroubleMaker() const override { return Trouble.has_value(); }
    tCalcMessageType GetTroubleType() const override { return Trouble.value_or(cmNoError); }
    QString GetCalcMessage() const override { return Message; }
};

// The module of the control tests: a pressure, a date, a text and a value without unit.
class TProbeModule : public TCalcModule
{
public:
    TProbeModule()
    {
        SetName(QStringLiteral("Probe"));
        Pressure = NewItem<TProbeParameter>(qPressureBar);
        Date = NewItem<TProbeParameter>(qDateTime);
        Text = NewItem<tCalcString>();
        Plain = NewItem<TProbeParameter>(qNoUnit);
        DeclareItem(QStringLiteral("Pressure"), Pressure);
        DeclareItem(QStringLiteral("Date"), Date);
        DeclareItem(QStringLiteral("Text"), Text);
        DeclareItem(QStringLiteral("Plain"), Plain);
        BuildParameterList();
        Pressure->SetCaption(QStringLiteral("Druck"));
        Pressure->SetShortCaption(QStringLiteral("p1"));
    }
    TProbeParameter* Pressure;
    TProbeParameter* Date;
    tCalcString* Text;
    TProbeParameter* Plain;
};

// The self-laying-out box as far as the bound controls need it: it hands its level down to its children.
class TStandInBox : public QWidget, public IAutoAlignGroupBox
{
public:
    explicit TStandInBox(QWidget* parent = nullptr) : QWidget(parent) {}
    int GetDetailLevel() const override { return Level; }
    void SetDetailLevel(int level) override
    {
        // Stored before the children are told, so a child that asks the box back already reads the
        // new level.
        Level = level;
        for (QObject* child : children()) SetDetailLevelOfControl(child, static_cast<TEDetailLevel>(level));
    }
    void SetDetailValid(bool valid) override
    {
        if (!valid) ++Invalidated;
    }
    void RefreshDetailLevel() override { ++Refreshes; }
    int Level = dlHigh;
    int Invalidated = 0;
    int Refreshes = 0;
};

// The pictures the program installs at start, once per test program.
inline void EnsureCalcUi()
{
    // The static is initialised on the first call only, so later fixtures skip the setup. The
    // lambda returns a value just to have something to initialise.
    static const bool done = [] {
        InitControlsUi();
        InitCalcUi();
        return true;
    }();
    (void)done;
}

inline void Pump()
{
    // Handling one event can post others, so a single pass may leave work open. Five passes are a
    // fixed bound, not a wait until the queue is empty.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A shown window with a module bound to a source, and a plain edit that takes the focus on leaving.
class TCalcUiTest : public testing::Test
{
protected:
    TCalcUiTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        // Window, layout and edit hang together as Qt parent and children, so FWindow deletes both
        // and the fixture has no delete.
        FLayout = new QVBoxLayout(&FWindow);
        FOther = new QLineEdit(&FWindow);
        FLayout->addWidget(FOther);
    }
    void ShowWindow()
    {
        FWindow.show();
        FWindow.activateWindow();
        // A widget gets the keyboard focus only in the active window, so activation has to come
        // before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&FWindow));
        FOther->setFocus();
        Pump();
    }
    void Focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        Pump();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(w->hasFocus());
    }
    void Leave()
    {
        FOther->setFocus(Qt::TabFocusReason);
        Pump();
    }

    // Members are built in this order and destroyed in reverse. The locale and the UI service are
    // in place before module and window exist, and the window goes with its bound controls while
    // FSource and FModule still live.
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TProbeModule FModule;
    TCalcSource FSource;
    QWidget FWindow;
    QVBoxLayout* FLayout = nullptr;
    QLineEdit* FOther = nullptr;
};
