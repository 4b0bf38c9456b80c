#include "calcui/ui/CalcRadioButton.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/StdCalcControls.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "testsupport/Screenshot.h"

#include <QKeyEvent>

namespace {

// Lets a test dictate the display state; while nothing is forced, the real switch answers. The
// base is asked in either case, because the argument of value_or() is evaluated first.
class TProbeMultiSwitch : public TCalcListSwitch
{
public:
    using TCalcListSwitch::TCalcListSwitch;
    std::optional<tDisplayState> ForcedDisplayState;
    tDisplayState GetDisplayState() const override
    {
        return ForcedDisplayState.value_or(TCalcListSwitch::GetDisplayState());
    }
};

class TFlowModule : public TProbeModule
{
public:
    TFlowModule()
    {
        Flow = NewItem<TProbeMultiSwitch>();
        DeclareItem(QStringLiteral("Flow"), Flow);
        BuildParameterList();
        Flow->SetCaption(QStringLiteral("Durchfluss als"));
        Flow->AssignValues(QStringList{"Masse", "Volumen", "Normvolumen"});
        // The switch starts at index 1, so button 1 is the checked one until a test changes
        // something.
        Flow->SetText(QStringLiteral("Volumen"));
    }
    // Counts the calls only, which lets tests see that a user action reached the module.
    void Edit() override { ++Edits; }
    TProbeMultiSwitch* Flow;
    int Edits = 0;
};

// The multi-switch box as far as its radio buttons call it.
class TStandInSwitchBox : public QWidget, public IMultiSwitchGroupBox
{
public:
    using QWidget::QWidget;
    void ConnectRadioButtons() override { ++Connects; }
    bool IsParameter(const QString& name) const override { return name == QLatin1String("Pressure"); }
    TCalcSource* GroupCalcSource() const override { return Source; }
    int Connects = 0;
    TCalcSource* Source = nullptr;
};

class CalcRadioButtonTest : public testing::Test
{
protected:
    CalcRadioButtonTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        FWindow.resize(450, 100);
    }
    // A button of the value index, bound to the switch, at row index.
    TCalcRadioButton* NewButton(int index, QWidget* parent = nullptr)
    {
        auto* b = new TCalcRadioButton(parent ? parent : &FWindow);
        // Rows are 24 pixels apart: index 2 lies at 4 + 48 = 52.
        b->setGeometry(0, 4 + 24 * index, 300, 21);
        // The index is stored before source and switch are known; the button has to keep it until
        // the binding gives it a caption.
        b->SetCalcMultiSwitchStateI(index);
        b->SetCalcSource(&FSource);
        b->SetCalcMultiSwitchName(QStringLiteral("Flow"));
        return b;
    }
    // Clicks six pixels from the left edge, near the indicator, and not in the middle of the 300
    // pixel wide button. Pump() then lets pending events run before the test looks at the result.
    void Click(TCalcRadioButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        Pump();
    }
    void ShowWindow()
    {
        FWindow.show();
        Pump();
    }

    // Members are destroyed in reverse order, so the window and its buttons go first, while
    // source, module and UI service still exist. Keep the window last.
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TFlowModule FModule;
    TCalcSource FSource;
    QWidget FWindow;
};

} // namespace

TEST_F(CalcRadioButtonTest, AStoredIndexShowsItsValueAndAStoredTextFindsItsIndex)
{
    TCalcRadioButton* third = NewButton(2);
    EXPECT_EQ(third->InheritedCaption(), QStringLiteral("Normvolumen"));
    EXPECT_EQ(third->CalcMultiSwitchState(), QStringLiteral("Normvolumen"));
    EXPECT_FALSE(third->Checked()); // the switch stands at "Volumen"
    EXPECT_EQ(third->CalcMultiSwitch(), FModule.Flow);

    struct TCase
    {
        const char* Text;
        int Index;
        bool Checked;
    };
    // "Volumen" is found at index 1, where the switch stands, so it is checked. "Masse" is found
    // at 0 but not chosen. "Unbekannt" matches nothing and ends at -1 with an empty caption.
    const TCase cases[] = {{"Volumen", 1, true}, {"Masse", 0, false}, {"Unbekannt", -1, false}};
    for (const TCase& c : cases) {
        TCalcRadioButton b(&FWindow);
        b.SetCalcMultiSwitchState(QString::fromLatin1(c.Text));
        // -2 means not yet looked up and differs from -1, which is the result of a lookup without
        // a match.
        EXPECT_EQ(b.CalcMultiSwitchStateI(), -2) << c.Text; // not resolved without a switch
        b.SetCalcSource(&FSource);
        b.SetCalcMultiSwitchName(QStringLiteral("Flow"));
        EXPECT_EQ(b.CalcMultiSwitchStateI(), c.Index) << c.Text;
        EXPECT_EQ(b.Checked(), c.Checked) << c.Text;
        EXPECT_EQ(b.InheritedCaption(), c.Index >= 0 ? QString::fromLatin1(c.Text) : QString()) << c.Text;
    }

    // -3 is no index; -1 is (no value).
    third->SetCalcMultiSwitchStateI(-3);
    // The refused -3 leaves the earlier index in place.
    EXPECT_EQ(third->CalcMultiSwitchStateI(), 2);
    third->SetCalcMultiSwitchStateI(-1);
    EXPECT_EQ(third->CalcMultiSwitchStateI(), -1);
    EXPECT_EQ(third->InheritedCaption(), QString());
}

TEST_F(CalcRadioButtonTest, AClickWritesTheSwitchAndTheOthersFollow)
{
    TCalcRadioButton* b[3] = {NewButton(0), NewButton(1), NewButton(2)};
    int changed = 0;
    b[0]->OnSwitchChanged = [&](TCalcRadioButton*) { ++changed; };
    ShowWindow();
    EXPECT_TRUE(b[1]->Checked());

    Click(b[2]);
    EXPECT_EQ(FModule.Flow->GetText(), QStringLiteral("Normvolumen"));
    EXPECT_EQ(FModule.Flow->GetSwitchStatus(), 2);
    EXPECT_FALSE(b[0]->Checked());
    EXPECT_FALSE(b[1]->Checked());
    EXPECT_TRUE(b[2]->Checked());
    // A lower bound only: the test needs at least one call and does not fix how many one click
    // makes.
    EXPECT_GE(FModule.Edits, 1);

    // A change elsewhere reaches every button.
    FModule.Flow->SetText(QStringLiteral("Masse"));
    // The text was set on the switch in code, not through a button, so the source is told to
    // refresh its controls.
    FSource.Refresh();
    Pump();
    EXPECT_TRUE(b[0]->Checked());
    EXPECT_FALSE(b[2]->Checked());
    EXPECT_GE(changed, 1);
    SaveScreenshot(FWindow, QStringLiteral("calcradiobuttons"));
}

TEST_F(CalcRadioButtonTest, ARestrictedButtonDoesNotChangeTheSwitch)
{
    TCalcRadioButton* b[3] = {NewButton(0), NewButton(1), NewButton(2)};
    ShowWindow();

    // A button the user may not change through: the click is undone by the switch's control refresh.
    b[0]->SetReadOnly(true);
    Click(b[0]);
    EXPECT_EQ(FModule.Flow->GetText(), QStringLiteral("Volumen"));
    EXPECT_FALSE(b[0]->Checked());
    EXPECT_TRUE(b[1]->Checked());
    b[0]->SetReadOnly(false);

    // A read-only or disabled switch disables its buttons.
    for (tDisplayState state : {dsReadOnly, dsDisabled}) {
        // Index 1 is still "Volumen" after the click, so the disabled button has passed nothing
        // on.
        FModule.Flow->ForcedDisplayState = state;
        FModule.UpdateState(FModule.Flow);
        Pump();
        EXPECT_FALSE(b[2]->isEnabled()) << int(state);
        Click(b[2]);
        EXPECT_EQ(FModule.Flow->GetSwitchStatus(), 1) << int(state);
    }
    // Dropping the forced state needs another update before the buttons are enabled again.
    FModule.Flow->ForcedDisplayState.reset();
    FModule.UpdateState(FModule.Flow);
    Pump();
    EXPECT_TRUE(b[2]->isEnabled());

    // Without a source with a module nothing is enabled.
    TCalcRadioButton loose;
    loose.SetEnabled(true);
    EXPECT_FALSE(loose.Enabled());
}

TEST_F(CalcRadioButtonTest, KeysAndTheInformationGesture)
{
    TCalcRadioButton* b[2] = {NewButton(0), NewButton(1)};
    ShowWindow();
    b[0]->setFocus();
    Pump();
    // Changes only what the buttons show; the switch still stands at "Volumen". Escape then takes
    // the display back to it.
    b[0]->SetInheritedChecked(true); // shown, not written
    EXPECT_FALSE(b[1]->Checked());
    QTest::keyClick(b[0], Qt::Key_Escape);
    EXPECT_FALSE(b[0]->Checked());

    // Earlier steps may have called Edit() already, so the counts below are relative to this one.
    const int before = FModule.Edits;
    QTest::keyPress(b[0], Qt::Key_Space);
    // Editing is announced when the key goes down; the text is checked after the release.
    EXPECT_EQ(FModule.Edits, before + 1);
    QTest::keyRelease(b[0], Qt::Key_Space);
    EXPECT_EQ(FModule.Flow->GetText(), QStringLiteral("Masse"));
    QTest::keyClick(b[0], Qt::Key_Backspace);
    EXPECT_GE(FModule.Edits, before + 2);

    QWidget* asked = nullptr;
    // The handler is set program-wide and refers to a local variable, so it must be removed before
    // the test returns.
    SetShowControlInfosHandler([&](QWidget* w) { asked = w; });
    QTest::mouseClick(b[1], Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(6, 10));
    Pump();
    EXPECT_EQ(asked, b[1]);
    EXPECT_EQ(FModule.Flow->GetText(), QStringLiteral("Masse")); // the gesture does not choose
    EXPECT_FALSE(b[1]->Checked());
    SetShowControlInfosHandler(nullptr);
}

TEST_F(CalcRadioButtonTest, AControlLendsItsCaptionAndLearnsItsButton)
{
    TCalcRadioButton* button = NewButton(0);
    auto* label = new TCalcLabel(&FWindow);
    label->SetCalcSource(&FSource);
    label->SetCalcItemName(QStringLiteral("Pressure"));
    button->SetControl(label);
    EXPECT_EQ(label->RadioButton(), button);
    EXPECT_EQ(button->InheritedCaption(), QStringLiteral("Druck"));
    // The short form is set on the label here, and on the button itself in the container case
    // further down; both ways end at "p1".
    label->SetUseShortCaption(true); // the label's new text reaches the button
    EXPECT_EQ(button->InheritedCaption(), QStringLiteral("p1"));

    auto* container = new TCalcNumContainer(&FWindow);
    container->SetCalcSource(&FSource);
    container->SetCalcItemName(QStringLiteral("Pressure"));
    button->SetControl(container);
    EXPECT_EQ(container->RadioButton(), button);
    EXPECT_EQ(button->InheritedCaption(), QStringLiteral("Druck"));
    button->SetUseShortCaption(true);
    EXPECT_EQ(button->InheritedCaption(), QStringLiteral("p1"));

    // Without a control the value's text is the caption again.
    button->SetControl(nullptr);
    EXPECT_EQ(button->InheritedCaption(), QStringLiteral("Masse"));
}

TEST_F(CalcRadioButtonTest, InsideAMultiSwitchBoxAnEditingChangeConnectsAndFreeIsTold)
{
    auto* box = new TStandInSwitchBox(&FWindow);
    // With the box as its parent the button can be traced to it; the plain window below gives
    // null.
    TCalcRadioButton* button = NewButton(1, box);
    EXPECT_EQ(MultiSwitchGroupBoxOf(button), box);
    // Binding the button may already have connected, so only an increase after the state change
    // counts.
    const int before = box->Connects;
    FModule.Flow->ForcedDisplayState = dsReadOnly;
    FModule.UpdateState(FModule.Flow);
    EXPECT_GT(box->Connects, before);
    EXPECT_EQ(MultiSwitchGroupBoxOf(&FWindow), nullptr);

    TObject* freed = nullptr;
    button->OnFree().Add(nullptr, [&](TObject* sender) { freed = sender; });
    // Taken while the button is alive; after the delete only the address is compared.
    TObject* asObject = button;
    // Qt takes a deleted child out of its parent, so the box does not delete it a second time.
    delete button;
    EXPECT_EQ(freed, asObject);
}
