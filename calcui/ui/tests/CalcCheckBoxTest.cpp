/*
 * Drives a real check box in a shown window with simulated mouse and keyboard input and compares
 * what it shows with the status of the switch behind it. The fixture links module, source and box
 * once, and a test binds the box by giving it an item name. Input goes through the Qt event queue,
 * so the helpers pump events before results are read. Status set directly on the switch reaches
 * the box after a refresh of the source.
 */
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "testsupport/Screenshot.h"

#include <QMouseEvent>

namespace {

// An engaged ForcedDisplayState replaces the computed display state; an empty optional falls back
// to the base class, so a test can impose a restriction and lift it again.
class TProbeSwitch : public TCalcSwitch
{
public:
    using TCalcSwitch::TCalcSwitch;
    std::optional<tDisplayState> ForcedDisplayState;
    tDisplayState GetDisplayState() const override
    {
        return ForcedDisplayState.value_or(TCalcSwitch::GetDisplayState());
    }
};

class TSwitchModule : public TProbeModule
{
public:
    TSwitchModule()
    {
        Switch = NewItem<TProbeSwitch>();
        DeclareItem(QStringLiteral("Heating"), Switch);
        BuildParameterList();
        Switch->SetCaption(QStringLiteral("Beheizt"));
        Switch->SetShortCaption(QStringLiteral("H"));
        Switch->SetSwitchStatus(cbChecked);
    }
    // Counts edit requests, so the keyboard test can see editing start even when no value changes.
    void Edit() override { ++Edits; }
    TProbeSwitch* Switch;
    int Edits = 0;
};

class CalcCheckBoxTest : public testing::Test
{
protected:
    CalcCheckBoxTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        FBox = new TCalcCheckBox(&FWindow);
        FBox->SetCalcSource(&FSource);
        FWindow.resize(450, 40);
        FWindow.show();
        Pump();
    }
    void ClickBox()
    {
        QTest::mouseClick(FBox, Qt::LeftButton, {}, QPoint(6, FBox->height() / 2));
        Pump();
    }

    // Members are destroyed in reverse order: the window goes first and deletes its child box,
    // while source, module and UI service still exist. Keep FWindow below them.
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TSwitchModule FModule;
    TCalcSource FSource;
    QWidget FWindow;
    TCalcCheckBox* FBox = nullptr;
};

} // namespace

TEST_F(CalcCheckBoxTest, GreyWithoutASwitchItem)
{
    EXPECT_EQ(FBox->State(), cbUnchecked); // as built, before any item was looked for
    FBox->SetCalcSwitchName(QStringLiteral("Pressure")); // a parameter, not a switch
    EXPECT_EQ(FBox->State(), cbGrayed);
    EXPECT_EQ(FBox->CalcSwitch(), nullptr);
    ClickBox();
    EXPECT_EQ(FBox->State(), cbGrayed);
    FBox->SetCalcSwitchName(QStringLiteral("Heating"));
    EXPECT_EQ(FBox->State(), cbChecked);
    FBox->SetCalcSwitchName(QString());
    EXPECT_EQ(FBox->State(), cbGrayed);
    EXPECT_EQ(FBox->Caption(), QString());
}

TEST_F(CalcCheckBoxTest, FollowsItsSwitchAndWritesAClick)
{
    int changed = 0;
    FBox->OnSwitchChanged = [&](TCalcCheckBox*) { ++changed; };
    FBox->SetCalcSwitchName(QStringLiteral("Heating"));
    EXPECT_EQ(FBox->State(), cbChecked);
    EXPECT_EQ(FBox->Caption(), QStringLiteral("Beheizt"));
    // A lower bound, because binding may notify more than once.
    EXPECT_GE(changed, 1);
    FBox->SetUseShortCaption(true);
    EXPECT_EQ(FBox->Caption(), QStringLiteral("H"));

    ClickBox();
    EXPECT_EQ(FBox->State(), cbUnchecked);
    EXPECT_EQ(FModule.Switch->GetSwitchStatus(), cbUnchecked);
    ClickBox();
    EXPECT_EQ(FModule.Switch->GetSwitchStatus(), cbChecked);

    // A change of the switch elsewhere reaches the box.
    FModule.Switch->SetSwitchStatus(cbUnchecked);
    FSource.Refresh();
    Pump();
    EXPECT_EQ(FBox->State(), cbUnchecked);
    SaveScreenshot(FWindow, QStringLiteral("calccheckbox"));
}

TEST_F(CalcCheckBoxTest, ARestrictedSwitchDoesNotToggle)
{
    struct TCase
    {
        const char* Name;
        std::optional<tDisplayState> State;
        bool ReadOnlyBox;
    };
    const TCase cases[] = {
        {"calculated (read-only) switch", dsReadOnly, false},
        {"disabled switch", dsDisabled, false},
        {"read-only box", std::nullopt, true},
    };
    FBox->SetCalcSwitchName(QStringLiteral("Heating"));
    for (const TCase& c : cases) {
        FModule.Switch->ForcedDisplayState = c.State;
        // Both restrictions are set on every pass, so one case does not carry over into the next.
        FBox->SetReadOnly(c.ReadOnlyBox);
        FSource.Refresh();
        Pump();
        FBox->Toggle();
        ClickBox();
        EXPECT_EQ(FBox->State(), cbChecked) << c.Name;
        EXPECT_EQ(FModule.Switch->GetSwitchStatus(), cbChecked) << c.Name;
    }
}

TEST_F(CalcCheckBoxTest, EscapeShowsTheSwitchAgainAndSpaceStartsEditing)
{
    FBox->SetCalcSwitchName(QStringLiteral("Heating"));
    FBox->setFocus();
    Pump();
    // Box and switch now differ: the box shows unchecked while the switch is still checked. Escape
    // drops the shown state and reads the switch again.
    FBox->SetState(cbUnchecked); // shown, not written
    QTest::keyClick(FBox, Qt::Key_Escape);
    EXPECT_EQ(FBox->State(), cbChecked);

    const int before = FModule.Edits;
    // Press and release are sent separately because they do different things: the press starts
    // editing, and the status changes on release.
    QTest::keyPress(FBox, Qt::Key_Space);
    EXPECT_EQ(FModule.Edits, before + 1);
    QTest::keyRelease(FBox, Qt::Key_Space);
    EXPECT_EQ(FModule.Switch->GetSwitchStatus(), cbUnchecked); // the release toggles
    QTest::keyClick(FBox, Qt::Key_Backspace);
    EXPECT_EQ(FModule.Edits, before + 2);
}

TEST_F(CalcCheckBoxTest, EnabledNeedsASourceWithAModuleAndShiftCtrlClickAsksForInformation)
{
    TCalcCheckBox loose;
    loose.SetEnabled(true);
    // The request alone is not enough: without a source the box still reports itself disabled.
    EXPECT_FALSE(loose.Enabled());
    EXPECT_TRUE(FBox->Enabled());
    FBox->SetEnabled(false);
    EXPECT_FALSE(FBox->Enabled());
    FBox->SetEnabled(true);

    FBox->SetCalcSwitchName(QStringLiteral("Heating"));
    QWidget* asked = nullptr;
    SetShowControlInfosHandler([&](QWidget* w) { asked = w; });
    QTest::mouseClick(FBox, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(6, FBox->height() / 2));
    EXPECT_EQ(asked, FBox);
    EXPECT_EQ(FModule.Switch->GetSwitchStatus(), cbChecked); // the gesture does not toggle
    // Reset first, so that a null pointer afterwards proves Ctrl without Shift does not ask.
    asked = nullptr;
    QTest::mouseClick(FBox, Qt::LeftButton, Qt::ControlModifier, QPoint(6, FBox->height() / 2));
    EXPECT_EQ(asked, nullptr);
    // The handler holds a reference to the local variable asked, so it must be removed before the
    // test returns.
    SetShowControlInfosHandler(nullptr);
}
