/*
 * Checks the radio group, combo box and list box that present the values of a multi-switch, from
 * display through user choice to the text stored in the switch. Two recording switches stand
 * behind them, one with a fixed list and one that also accepts text outside its list. Each test
 * creates its control, links it to the shared source and names an item. Those that need real input
 * then show the window and pump events before checking. The recorded text writes let a test prove
 * that a control wrote nothing, which an unchanged text alone would not show.
 */
#include "calcui/ui/CalcChoiceControls.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "testsupport/Screenshot.h"

#include <QAbstractItemView>
#include <QRadioButton>

namespace {

// Works over either switch class, adding a display state that can be forced and a log of text
// writes.
template <class Base> class TRecordingSwitch : public Base
{
public:
    using Base::Base;
    std::optional<tDisplayState> ForcedDisplayState;
    std::vector<QString> TextWrites;
    tDisplayState GetDisplayState() const override
    {
        return ForcedDisplayState.value_or(Base::GetDisplayState());
    }
    void SetValuesParallel(const QString& text, tInputState state) override
    {
        // Logged before the base class acts, so an attempt counts even if the base leaves the text
        // unchanged.
        TextWrites.push_back(text);
        Base::SetValuesParallel(text, state);
    }
};

class TChoiceModule : public TProbeModule
{
public:
    TChoiceModule()
    {
        Medium = NewItem<TRecordingSwitch<TCalcListSwitch>>();
        Free = NewItem<TRecordingSwitch<TDataMultiSwitch>>();
        DeclareItem(QStringLiteral("Medium"), Medium);
        DeclareItem(QStringLiteral("Free"), Free);
        BuildParameterList();
        Medium->SetCaption(QStringLiteral("Medium"));
        // The order matters to the tests: "Gas" is row 0, "Dampf" row 1 and "Flüssig" row 2. The
        // last entry contains markup for the drawing test.
        Medium->AssignValues(QStringList{"Gas", "Dampf", "Flüssig", "<Delta>p-Regler"});
        Medium->SetText(QStringLiteral("Dampf"));
        Free->AssignValues(QStringList{"Xa", "Xb"});
    }
    TRecordingSwitch<TCalcListSwitch>* Medium;
    TRecordingSwitch<TDataMultiSwitch>* Free;
};

class CalcChoiceControlsTest : public testing::Test
{
protected:
    CalcChoiceControlsTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        FLayout = new QVBoxLayout(&FWindow);
        FOther = new QLineEdit(&FWindow);
        FLayout->addWidget(FOther);
    }
    // Kept out of the constructor so that a test can put its control into the layout first.
    // Waiting for activation matters because focus changes only take effect in an active window.
    void Show()
    {
        FWindow.show();
        FWindow.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&FWindow));
        Pump();
    }

    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TChoiceModule FModule;
    TCalcSource FSource;
    QWidget FWindow;
    QVBoxLayout* FLayout = nullptr;
    QLineEdit* FOther = nullptr;
};

} // namespace

TEST_F(CalcChoiceControlsTest, RadioGroupShowsAndSetsItsSwitchAndRefusesOtherItems)
{
    auto* group = new TCalcRadioGroup(&FWindow);
    FLayout->insertWidget(0, group);
    group->SetCalcSource(&FSource);
    group->SetCalcMultiSwitchName(QStringLiteral("Medium"));
    Show();
    EXPECT_EQ(group->Items(), FModule.Medium->GetTranslatedValueList());
    EXPECT_EQ(group->title(), QStringLiteral("Medium"));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(group->Value(), QStringLiteral("Dampf"));

    QTest::mouseClick(group->Button(0), Qt::LeftButton, {}, QPoint(6, group->Button(0)->height() / 2));
    Pump();
    EXPECT_EQ(FModule.Medium->GetText(), QStringLiteral("Gas"));
    SaveScreenshot(FWindow, QStringLiteral("calcradiogroup"));

    // Its buttons are the switch's values: another list is refused with a message.
    group->SetItems(QStringList{"A", "B"});
    // The list comes back as a copy taken at this moment; exactly one message means the earlier
    // binding and click raised none.
    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Message.Msg,
              QStringLiteral("The RadioGroup is connected to a MultiSwitch. Therefore Items is readonly!"));
    EXPECT_EQ(calls[0].Message.DlgType, mtInformation);
    EXPECT_EQ(group->Items(), FModule.Medium->GetTranslatedValueList());
}

TEST_F(CalcChoiceControlsTest, RadioGroupValuesMapButtonCaptions)
{
    TCalcRadioGroup group(&FWindow);
    group.SetItems(QStringList{"Kalt", "Warm", "Heiss"});
    // The value list may be shorter than the button list. Button 0 gets "K", the empty entry 1
    // falls back to the caption "Warm", button 2 has no entry and uses "Heiss", and index 3, which
    // has no button, gives an empty string.
    group.SetValues(QStringList{"K", ""});
    EXPECT_EQ(group.GetButtonValue(0), QStringLiteral("K"));
    EXPECT_EQ(group.GetButtonValue(1), QStringLiteral("Warm"));
    EXPECT_EQ(group.GetButtonValue(2), QStringLiteral("Heiss"));
    EXPECT_EQ(group.GetButtonValue(3), QString());
    group.SetValue(QStringLiteral("K"));
    EXPECT_EQ(group.ItemIndex(), 0);
    group.SetValue(QStringLiteral("Kalt")); // the caption of a mapped button is no value
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Button(0)->text(), QStringLiteral("Kalt"));

    // An empty first entry keeps the first button's caption.
    group.SetValues(QStringList{"", "W"});
    EXPECT_EQ(group.GetButtonValue(0), QStringLiteral("Kalt"));
    EXPECT_EQ(group.GetButtonValue(1), QStringLiteral("W"));
    group.SetValue(QStringLiteral("W"));
    EXPECT_EQ(group.ItemIndex(), 1);
}

TEST_F(CalcChoiceControlsTest, ComboBoxTurnsIntoAListForAListSwitchAndDrawsMarkup)
{
    auto* box = new TCalcComboBox(&FWindow);
    FLayout->insertWidget(0, box);
    box->SetCalcSource(&FSource);
    box->SetCalcItemName(QStringLiteral("Free"));
    // The free switch permits an editable box. Binding the same box to the list switch below must
    // replace this style, since typed text could lie outside the fixed list.
    box->SetStyle(csDropDown);
    EXPECT_EQ(box->Style(), csDropDown);
    EXPECT_TRUE(box->isEditable());
    box->SetCalcItemName(QStringLiteral("Medium"));
    EXPECT_EQ(box->Style(), csDropDownList);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->GetComboText(), QStringLiteral("Dampf"));

    // The drawn style: a choice writes at once.
    box->SetStyle(csOwnerDrawVariable);
    FModule.Medium->SetText(QStringLiteral("<Delta>p-Regler"));
    FSource.Refresh();
    Show();
    EXPECT_EQ(box->GetComboText(), QStringLiteral("<Delta>p-Regler"));
    SaveScreenshot(FWindow, QStringLiteral("calccombobox_markup"));
    box->showPopup();
    Pump();
    // The open list is a window of its own, so a picture of FWindow would not contain it.
    SaveScreenshot(*box->view()->window(), QStringLiteral("calccombobox_markup_list"));
    QAbstractItemView* view = box->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(box->model()->index(0, 0)).center());
    Pump();
    EXPECT_EQ(FModule.Medium->GetText(), QStringLiteral("Gas"));
}

TEST_F(CalcChoiceControlsTest, ReadOnlyComboBoxSnapsBack)
{
    auto* box = new TCalcComboBox(&FWindow);
    FLayout->insertWidget(0, box);
    box->SetCalcSource(&FSource);
    box->SetCalcItemName(QStringLiteral("Medium"));
    Show();
    FModule.Medium->ForcedDisplayState = dsReadOnly;
    // Forcing the state on the switch notifies nobody; this passes it on to the bound control.
    FModule.UpdateState(FModule.Medium);
    Pump();
    EXPECT_FALSE(box->CanModify());
    box->showPopup();
    Pump();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    // Row 2 is "Flüssig", different from the current "Dampf", so the click is a genuine attempt to
    // change the value. The list must still open and close normally.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(box->model()->index(2, 0)).center());
    Pump();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(box->GetComboText(), QStringLiteral("Dampf"));
    EXPECT_EQ(FModule.Medium->GetText(), QStringLiteral("Dampf"));
    // Equal text could also result from a write followed by a restore; the empty log rules out
    // both.
    EXPECT_TRUE(FModule.Medium->TextWrites.empty());
}

TEST_F(CalcChoiceControlsTest, ListBoxWithoutAMatchingRowSelectsAndWritesNothing)
{
    auto* list = new TCalcListBox(&FWindow);
    FLayout->insertWidget(0, list);
    list->SetCalcSource(&FSource);
    list->SetCalcItemName(QStringLiteral("Free"));
    // "Zz" is in neither row, so there is nothing to select.
    FModule.Free->SetText(QStringLiteral("Zz"));
    FSource.Refresh();
    Show();
    EXPECT_EQ(list->Items(), (QStringList{"Xa", "Xb"}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    list->setFocus();
    Pump();
    // Taking the focus away is the moment at which a control might write its selection. With no
    // row selected, the unlisted text must survive.
    FOther->setFocus();
    Pump();
    EXPECT_TRUE(FModule.Free->TextWrites.empty());
    EXPECT_EQ(FModule.Free->GetText(), QStringLiteral("Zz"));

    // A click on a row writes it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    Pump();
    EXPECT_EQ(FModule.Free->GetText(), QStringLiteral("Xb"));
}
