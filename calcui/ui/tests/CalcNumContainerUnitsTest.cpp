/*
 * Follows a unit choice and other settings from a container line to its parts. A list of units is
 * opened by the container's own button, by the edit's button or by F3, and the chosen unit goes
 * back to the container, edit and button. Other tests change a set, a surrounding box or the
 * container itself and read the result from the edits, buttons and painted pixels. The unit list
 * clock, the main options and the control information handler are shared by the whole process, so
 * tests that change them put them back.
 */
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/FormUnitList.h"
#include "calcui/ui/ValueDialog.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelButtonControl.h"
#include "foundation/settings/UMainOptions.h"
#include "testsupport/Screenshot.h"

#include <QImage>
#include <QMenu>

namespace {

struct TUnitClock
{
    // Tests set this by hand, which makes the time between closing a list and the next press exact
    // and free of waiting.
    qint64 Now = 5000;
    TUnitClock()
    {
        // Captures this, so a new value of Now counts at once. The object must therefore stay
        // where it is while the clock is installed.
        SetUnitListClock([this] { return Now; });
    }
    // Takes the clock out again, as it would otherwise read Now from a destroyed object.
    ~TUnitClock() { SetUnitListClock({}); }
};

// The multi-switch box as far as a container asks it; its switch has "Pressure" as a parameter.
class TStandInSwitchBox : public QWidget, public IMultiSwitchGroupBox
{
public:
    using QWidget::QWidget;
    void ConnectRadioButtons() override {}
    bool IsParameter(const QString& name) const override { return name == QLatin1String("Pressure"); }
    // A container compares this with its own source, so changing Source alone decides whether the
    // box's parameters count for a line.
    TCalcSource* GroupCalcSource() const override { return Source; }
    TCalcSource* Source = nullptr;
};

// The options' marking of important items, as it was before the test.
struct TImportantScope
{
    // The initialisers read the options at construction, so an object of this type has to be
    // declared before the test changes them.
    bool Want = MainOptions().WantImportant();
    TColor Color = MainOptions().EditTxColorImportant();
    ~TImportantScope()
    {
        MainOptions().SetWantImportant(Want);
        MainOptions().SetEditTxColorImportant(Color);
    }
};

class CalcNumContainerUnitsTest : public TCalcUiTest
{
protected:
    TCalcNumContainer* Bound(const QString& item = QStringLiteral("Pressure"), QWidget* parent = nullptr)
    {
        auto* c = new TCalcNumContainer(parent ? parent : &FWindow);
        c->setObjectName(QStringLiteral("CalcNumContainer1"));
        if (!parent) FLayout->addWidget(c);
        c->SetCalcItemName(item);
        c->SetCalcSource(&FSource);
        return c;
    }
    void Press(QWidget* w)
    {
        // Qt sends the click straight to the widget. The Pump after it handles pending events, so
        // that a list has opened or closed before the caller checks.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        Pump();
    }
};

bool HasRedPixel(const QImage& img, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The limits accept edge pixels blended with the background, such as (200, 80, 80),
            // but neither black text, whose red is 0, nor a white ground, whose green and blue are
            // 255.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
        }
    return false;
}

} // namespace

TEST_F(CalcNumContainerUnitsTest, OwnUnitButtonStandsAfterTheEdit)
{
    TCalcNumContainer* c = Bound();
    FSource.SetActive(true);
    ShowWindow();
    // From here the button belongs to the container, and the edit gives up its own, so only one of
    // the two is visible at a time.
    c->SetUnitButtonStyle(ubsSingle);
    TCalcUnitButton* button = c->CalcUnitButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(c->CalcNumEdit()->UnitButtonVisible());
    // lsBoth: 200 long + 0 + 50 short + 3, then the edit at its minimum width, then the 80 of the button.
    EXPECT_EQ(c->CalcNumEdit()->x(), 253);
    EXPECT_EQ(c->width(), 253 + c->CalcNumEdit()->width() + 80);
    EXPECT_EQ(button->x(), c->width() - 80);
    EXPECT_EQ(button->width(), 80);
    EXPECT_EQ(button->Quantity(), qPressureBar);
    EXPECT_EQ(button->CalcUnit(), c->CalcUnit());
    SaveScreenshot(*c, QStringLiteral("numcontainer_ownunitbutton"));

    // Back to the edit's own button.
    c->SetUnitButtonStyle(ubsEdit);
    // The button is hidden and not destroyed, as the pointer taken above is still used here, and
    // its 80 pixels no longer count in the width.
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(c->CalcNumEdit()->UnitButtonVisible());
    EXPECT_EQ(c->width(), 253 + c->CalcNumEdit()->width());
}

TEST_F(CalcNumContainerUnitsTest, NoReopenWithin100msOfClosingAndTheChoiceIsTaken)
{
    TUnitClock clock;
    TCalcNumContainer* c = Bound();
    FSource.SetActive(true);
    ShowWindow();
    c->SetUnitButtonStyle(ubsSingle);
    TCalcUnitButton* button = c->CalcUnitButton();
    ASSERT_NE(button, nullptr);
    Press(button);
    ASSERT_NE(c->FormUnitList(), nullptr);
    clock.Now = 6000;
    c->FormUnitList()->close(); // as the press outside the popup closes it
    Pump();
    EXPECT_EQ(c->FormUnitList(), nullptr);
    // The time of closing is taken from the replaced clock and is the base for the presses that
    // follow.
    EXPECT_EQ(c->GetFormUnitListCloseTime(), 6000);
    struct
    {
        // Measured from the closing at 6000: 0 and 100 are refused, 101 opens, so the limit of 100
        // is inclusive. A refused press doesn't restart the period, or the one at 6101 would come
        // only 1 after the last and be refused too.
        qint64 At;
        bool Opens;
    } const presses[] = {{6000, false}, {6100, false}, {6101, true}};
    for (const auto& p : presses) {
        clock.Now = p.At;
        Press(button);
        EXPECT_EQ(c->FormUnitList() != nullptr, p.Opens) << p.At;
    }

    // A chosen unit reaches the container, its edit and its button.
    TFormUnitList* list = c->FormUnitList();
    ASSERT_NE(list, nullptr);
    // Rows are searched by their unit because a row number need not equal a unit number. If unit 3
    // is not listed, the loop stops at the count and the ASSERT ends the test before a bad row is
    // chosen.
    int row = 0;
    while (row < list->ListBoxUnits()->count() && list->UnitOfRow(row) != 3) ++row;
    ASSERT_LT(row, list->ListBoxUnits()->count());
    // The list isn't used after this call; the choice is read from the container, the edit and the
    // button instead.
    list->ChooseRow(row);
    Pump();
    EXPECT_EQ(c->CalcUnit(), 3);
    EXPECT_EQ(c->CalcNumEdit()->CalcUnit(), 3);
    EXPECT_EQ(button->CalcUnit(), 3);
}

TEST_F(CalcNumContainerUnitsTest, TheEditsButtonAndF3OpenTheContainersList)
{
    TUnitClock clock;
    TCalcNumContainer* c = Bound();
    FSource.SetActive(true);
    ShowWindow();
    TCalcNumEdit* edit = c->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    // The edit's button opens no list of its own: the list is found on the container, so all the
    // ways of opening it share one list and one closing time.
    Press(edit->CalcUnitButton());
    ASSERT_NE(c->FormUnitList(), nullptr);
    clock.Now = 7000;
    c->FormUnitList()->close();
    Pump();
    // The clock still stands at 7000, so no time has passed since the closing and the press is
    // refused.
    Press(edit->CalcUnitButton()); // the press that closed it
    EXPECT_EQ(c->FormUnitList(), nullptr);

    // Moves 1000 past the closing, so the blocked period can't affect the F3 check.
    clock.Now = 8000;
    edit->setFocus();
    Pump();
    QTest::keyClick(edit, Qt::Key_F3);
    Pump();
    ASSERT_NE(c->FormUnitList(), nullptr);
    c->FormUnitList()->close();
    Pump();

    // A quantity of one unit: the message instead of a list.
    TCalcNumContainer* plain = Bound(QStringLiteral("Plain"));
    Pump();
    plain->CalcNumEdit()->setFocus();
    Pump();
    // Counted beforehand so that just the one message added by this key press is checked, whatever
    // was recorded earlier.
    const std::size_t before = FUi.MessageCalls().size();
    QTest::keyClick(plain->CalcNumEdit(), Qt::Key_F3);
    EXPECT_EQ(plain->FormUnitList(), nullptr);
    EXPECT_EQ(FUi.MessageCalls().size(), before + 1);
}

TEST_F(CalcNumContainerUnitsTest, InsideAMultiSwitchBoxOtherLinesLeaveRoomForTheRadioGlyphs)
{
    TCalcNumContParam param;
    auto* box = new TStandInSwitchBox(&FWindow);
    box->Source = &FSource;
    FLayout->addWidget(box);
    TCalcNumContainer* own = Bound(QStringLiteral("Pressure"), box);
    TCalcNumContainer* other = Bound(QStringLiteral("Date"), box);
    own->SetCalcNumContParam(&param);
    other->SetCalcNumContParam(&param);
    // Taken from the line's font, as the glyph has no fixed width. If it were 18, a label width of
    // 200 would become 218.
    const int glyph = GetRadioWidth(other->font());
    ASSERT_GT(glyph, 0);
    // "Pressure" is a parameter of the box's switch, so its line keeps the plain width, while
    // "Date" is not and gets the extra room.
    EXPECT_EQ(own->CalcLongLabelWidth(), param.LongLabelWidth());
    EXPECT_EQ(other->CalcLongLabelWidth(), param.LongLabelWidth() + glyph);
    EXPECT_EQ(other->LongLabelWidth(), param.LongLabelWidth() + glyph);
    // A box of another source does not count its parameters as this line's.
    box->Source = nullptr;
    // The same line now gets the extra width without any setter being called on it, so the box is
    // asked anew on each calculation.
    EXPECT_EQ(own->CalcLongLabelWidth(), param.LongLabelWidth() + glyph);
    // The set ends with this test, but the lines live on in the fixture's window, so they are
    // detached from it first.
    own->SetCalcNumContParam(nullptr);
    other->SetCalcNumContParam(nullptr);
}

TEST_F(CalcNumContainerUnitsTest, ImportantItemsAndMarkupCaptions)
{
    TImportantScope restore;
    MainOptions().SetWantImportant(true);
    MainOptions().SetEditTxColorImportant(0x000000FF); // $000000FF: red
    FModule.Pressure->SetCaption(QStringLiteral("<Delta>p Ventil"));
    FModule.Pressure->SetImportant(true);
    TCalcNumContainer* c = Bound();
    // Runs under the same options with an item that isn't marked, which shows that the colour
    // follows the item and not just the option.
    TCalcNumContainer* plainLine = Bound(QStringLiteral("Date"));
    auto* radio = new TCalcRadioButton(&FWindow);
    c->SetRadioButton(radio);
    FSource.SetActive(true);
    ShowWindow();
    // Limits the search to the long label, so that red elsewhere in the line can't satisfy the
    // check or spoil it.
    const QRect longColumn(0, 0, 200, c->height());
    EXPECT_TRUE(HasRedPixel(c->grab().toImage(), longColumn));
    EXPECT_FALSE(HasRedPixel(plainLine->grab().toImage(), longColumn));
    EXPECT_EQ(radio->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    SaveScreenshot(*c, QStringLiteral("numcontainer_important"));
    MainOptions().SetWantImportant(false);
    c->repaint();
    // The item is still marked as important; switching off the option is enough to bring back the
    // normal colour.
    EXPECT_FALSE(HasRedPixel(c->grab().toImage(), longColumn));
    SaveScreenshot(*c, QStringLiteral("numcontainer_markup_caption"));
    c->SetRadioButton(nullptr);

    // Fitting never cuts a token in half.
    const QString caption = QStringLiteral("<Delta><Delta><Delta><Delta> Druckverlust");
    for (int w = 1; w < 160; w += 3) {
        // A token cut in two, such as "<Del", would leave one opening bracket without its closing
        // one. Widths from 1 to 157 in steps of 3 move the cut through the tokens.
        const QString fitted = TCalcNumContainer::FitFormatCaption(caption, c->font(), w);
        EXPECT_EQ(fitted.count(QLatin1Char('<')), fitted.count(QLatin1Char('>')))
            << w << " " << fitted.toStdString();
    }
}

TEST_F(CalcNumContainerUnitsTest, ASetPushesItsOtherSettingsToTheLineAndItsParts)
{
    TCalcNumContParam param;
    TCalcNumContainer* c = Bound();
    c->SetCalcSwitchName(QStringLiteral("Plain")); // a check box, hidden for a parameter but there
    c->SetCalcNumContParam(&param);
    FSource.SetActive(true);
    ShowWindow();
    // The defaults reach the parts at once.
    EXPECT_EQ(c->CalcInfoIcons(), AllButNotDefaultUnit());
    EXPECT_EQ(c->CalcNumEdit()->CalcInfoIcons(), AllButNotDefaultUnit());

    param.SetSpaceWidth1(7);
    param.SetSpaceWidth2(5);
    EXPECT_EQ(c->SpaceWidth1(), 7);
    EXPECT_EQ(c->SpaceWidth2(), 5);
    // Both gaps have changed from 0 and 3, so the edit starts at 200 + 7 + 50 + 5 = 262.
    EXPECT_EQ(c->CalcNumEdit()->x(), 200 + 7 + 50 + 5);
    TCalcInfoIcons few;
    few.Include(iiNote);
    param.SetCalcInfoIcons(few);
    EXPECT_EQ(c->CalcNumEdit()->CalcInfoIcons(), few);
    c->SetCalcInfoIcons(AllButNotDefaultUnit()); // not the set's: refused
    EXPECT_EQ(c->CalcInfoIcons(), few);
    param.SetCheckBoxUseShortCaption(true);
    ASSERT_NE(c->CheckBox(), nullptr);
    EXPECT_TRUE(c->CheckBox()->UseShortCaption());
    param.SetFlatInfoIcons(false);
    EXPECT_FALSE(c->CalcNumEdit()->FlatInfoIcons());
    param.SetTransparent(true);
    EXPECT_TRUE(c->Transparent());
    // The style comes first because the colour and font checks below need the container's own
    // button.
    param.SetUnitButtonStyle(ubsSingle);
    ASSERT_NE(c->CalcUnitButton(), nullptr);
    param.SetUnitButtonColor(QColor(10, 20, 30));
    EXPECT_EQ(c->CalcUnitButton()->Color(), QColor(10, 20, 30));
    param.SetUnitButtonParentFont(false);
    EXPECT_FALSE(c->CalcUnitButton()->UseParentFontNameAndCharset());
    c->SetCalcNumContParam(nullptr);
}

TEST_F(CalcNumContainerUnitsTest, InsideAGroupBoxTheSetsUseMinWidthStandsForForceMinWidth)
{
    TCalcNumContParam param;
    // The two settings are given opposite values so that the result shows which one was used:
    // false in the box comes from UseMinWidth, true outside from ForceMinWidth.
    param.SetForceMinWidth(true);
    param.SetUseMinWidth(false);
    auto* box = new TStandInSwitchBox(&FWindow);
    box->Source = &FSource;
    TCalcNumContainer* inBox = Bound(QStringLiteral("Pressure"), box);
    TCalcNumContainer* outside = Bound(QStringLiteral("Date"));
    inBox->SetCalcNumContParam(&param);
    outside->SetCalcNumContParam(&param);
    EXPECT_FALSE(inBox->ForceMinWidth());
    EXPECT_TRUE(outside->ForceMinWidth());
    inBox->SetCalcNumContParam(nullptr);
    outside->SetCalcNumContParam(nullptr);
}

TEST_F(CalcNumContainerUnitsTest, ShiftOrCtrlClickAsksForControlInformation)
{
    TCalcNumContainer* c = Bound();
    FSource.SetActive(true);
    ShowWindow();
    QWidget* asked = nullptr;
    // The handler refers to a local variable, so it is removed again at the end of the test.
    SetShowControlInfosHandler([&](QWidget* w) { asked = w; });
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier}) {
        // Cleared in each pass, so the second modifier can't succeed on the result of the first.
        asked = nullptr;
        // The point 20 pixels from the left lies in the label column, so the click goes to the
        // container's own surface and not to its edit.
        QTest::mouseClick(c, Qt::LeftButton, m, QPoint(20, c->height() / 2));
        EXPECT_EQ(asked, c) << int(m);
    }
    asked = nullptr;
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(20, c->height() / 2));
    EXPECT_EQ(asked, nullptr);
    SetShowControlInfosHandler(nullptr);
}

TEST_F(CalcNumContainerUnitsTest, GenericCodeReachesAContainerByItsProperties)
{
    auto* box = new TStandInBox(&FWindow);
    FLayout->addWidget(box);
    TCalcNumContainer* c = Bound(QStringLiteral("Pressure"), box);
    FSource.SetActive(true);
    ShowWindow();
    // These helpers are handed the container as a control and need not be told its type, so they
    // have to agree with its own getters.
    EXPECT_EQ(ItemOfControl(c), FModule.Pressure);
    EXPECT_EQ(InvisibleReasonOfControl(c), c->InvisibleReason());
    c->SetInvisible(true);
    EXPECT_TRUE(InvisibleReasonOfControl(c).Contains(irInvisible));
    c->SetInvisible(false);
    SetHintOfControl(c);
    EXPECT_EQ(c->toolTip(), HintOfItem(*FModule.Pressure));
    // Without this, the comparison above would also hold if both hints were empty.
    EXPECT_FALSE(c->toolTip().isEmpty());
    // Read by name: QObject::property gives an invalid value for an unknown name, which toBool
    // turns into false, so renaming the property makes this check fail.
    EXPECT_TRUE(c->property("CanActivate").toBool());
}

TEST_F(CalcNumContainerUnitsTest, ReadOnlyNotesIconsDialogMenuAndColoursReachBothEdits)
{
    TCalcNumContainer* number = Bound();
    TCalcNumContainer* text = Bound(QStringLiteral("Text"));
    FSource.SetActive(true);
    ShowWindow();
    ASSERT_NE(number->CalcNumEdit(), nullptr);
    ASSERT_NE(text->CalcTextEdit(), nullptr);
    // Held by a pointer so that it can be freed while the containers and their edits still refer
    // to it.
    auto dialog = std::make_unique<TValueDialog>();
    QMenu menu;
    TCalcInfoIcons shown;
    shown.Include(iiNote);
    for (TCalcNumContainer* c : {number, text}) {
        c->SetReadOnly(true);
        c->SetWantNote(false);
        c->SetShowInfoIcons(shown);
        c->SetDialog(dialog.get());
        c->SetPopupMenu(&menu);
    }
    // The setters ran on the containers when the edits already existed, so this shows that a value
    // is passed on at once, for the numeric and the text edit alike.
    EXPECT_TRUE(number->CalcNumEdit()->ReadOnly());
    EXPECT_FALSE(number->CalcNumEdit()->WantNote());
    EXPECT_EQ(number->CalcNumEdit()->ShowInfoIcons(), shown);
    EXPECT_EQ(number->CalcNumEdit()->Dialog(), dialog.get());
    EXPECT_EQ(number->CalcNumEdit()->PopupMenu(), &menu);
    EXPECT_TRUE(text->CalcTextEdit()->isReadOnly());
    EXPECT_FALSE(text->CalcTextEdit()->WantNote());
    EXPECT_EQ(text->CalcTextEdit()->ShowInfoIcons(), shown);
    EXPECT_EQ(text->CalcTextEdit()->Dialog(), dialog.get());
    EXPECT_EQ(text->CalcTextEdit()->PopupMenu(), &menu);
    TCalcEditColors colors;
    // One colour that differs from the rest is enough to tell this object from a default one when
    // EqualsTo compares them.
    colors.SetNormBgColor(QColor(1, 2, 3));
    for (TCalcNumContainer* c : {number, text}) {
        c->SetNormColors(colors);
        c->SetFocusColors(colors);
    }
    EXPECT_TRUE(number->CalcNumEdit()->NormColors().EqualsTo(colors));
    EXPECT_TRUE(number->CalcNumEdit()->FocusColors().EqualsTo(colors));
    EXPECT_TRUE(text->CalcTextEdit()->NormColors().EqualsTo(colors));
    EXPECT_TRUE(text->CalcTextEdit()->FocusColors().EqualsTo(colors));
    // A freed dialog is forgotten by the container and its edits.
    dialog.reset();
    EXPECT_EQ(number->Dialog(), nullptr);
    EXPECT_EQ(number->CalcNumEdit()->Dialog(), nullptr);
    EXPECT_EQ(text->CalcTextEdit()->Dialog(), nullptr);
}
