/*
 * Exercises a real container line in a window: where its columns and edit stand, which captions
 * and units it takes from the bound item, when it hides, how a set governs it, and how its check
 * box and event handlers behave. The usual path is to create the container, give it an item name
 * and a source, activate the source and show the window, and then to read the edit that the
 * container made. Results are read back from geometry, getters and grabbed pixels. A second
 * fixture does the same with a module that also has a switch.
 */
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "controls/ui/KelStdCtrls.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "testsupport/Screenshot.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class CalcNumContainerTest : public TCalcUiTest
{
protected:
    // The container belongs to its Qt parent, so no test deletes it. With a parent given it is
    // left out of the window's layout, because the caller has already placed that parent there.
    TCalcNumContainer* Bound(const QString& item = QStringLiteral("Pressure"), QWidget* parent = nullptr)
    {
        auto* c = new TCalcNumContainer(parent ? parent : &FWindow);
        c->setObjectName(QStringLiteral("CalcNumContainer1"));
        if (!parent) FLayout->addWidget(c);
        c->SetCalcItemName(item);
        c->SetCalcSource(&FSource);
        return c;
    }
    void Activate()
    {
        FSource.SetActive(true);
        ShowWindow();
    }
};

TEST_F(CalcNumContainerTest, UnboundContainerPaintsTheNotConnectedFrame)
{
    auto* c = new TCalcNumContainer(&FWindow);
    c->setObjectName(QStringLiteral("Cont7"));
    FLayout->addWidget(c);
    ShowWindow();
    // An unbound line answers with null, -1 and qNoUnit. The -1 matters because 0 is a real unit,
    // the one a bound pressure line starts with.
    EXPECT_EQ(c->CalcItem(), nullptr);
    EXPECT_EQ(c->CalcNumEdit(), nullptr);
    EXPECT_EQ(c->CalcUnit(), -1);
    EXPECT_EQ(c->Quantity(), qNoUnit);
    EXPECT_TRUE(c->LongCaption().isEmpty());
    const QImage img = c->grab().toImage();
    // The frame runs along all four edges.
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(c->width() - 1, c->height() - 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(c->width() / 2, 0), QColor(Qt::black));
    SaveScreenshot(*c, QStringLiteral("numcontainer_unbound"));
}

// Column arithmetic: 200 long, 50 short, the gaps 0 and 3; the edit's own unit button is inside the edit.
TEST_F(CalcNumContainerTest, LabelStylesPlaceTheEditAfterTheirColumns)
{
    struct TCase
    {
        TLabelStyle Style;
        int EditLeft;
        int ShortLeft;
    };
    // The edit's left side is the sum of the columns before it: lsBoth 200 + 0 + 50 + 3 = 253,
    // lsLong 200 with no gaps, lsShort 50 + 3 = 53, lsNone 0. The short label's left side is the
    // width of the long column, so it stays 200 for lsLong although no short column is added
    // there.
    const TCase cases[] = {{lsBoth, 253, 200}, {lsLong, 200, 200}, {lsShort, 53, 0}, {lsNone, 0, 0}};
    auto* c = Bound();
    Activate();
    ASSERT_NE(c->CalcNumEdit(), nullptr);
    for (const TCase& k : cases) {
        c->SetLabelStyle(k.Style);
        TCalcNumEdit* e = c->CalcNumEdit();
        EXPECT_EQ(e->x(), k.EditLeft) << k.Style;
        EXPECT_EQ(c->ShortLabelLeft(), k.ShortLeft) << k.Style;
        // ForceMinWidth: the container shrinks or grows to the columns plus the edit's minimum width.
        EXPECT_EQ(e->width(), e->MinWidth()) << k.Style;
        EXPECT_EQ(c->width(), k.EditLeft + e->MinWidth()) << k.Style;
        EXPECT_EQ(e->height(), c->height());
    }
}

TEST_F(CalcNumContainerTest, WithoutForceMinWidthTheEditFillsTheRest)
{
    auto* c = Bound();
    c->SetForceMinWidth(false);
    Activate();
    // Resizing holds because the minimum width isn't forced: the container stays at 500 and the
    // edit takes the remaining 500 - 253 = 247.
    c->resize(500, 21);
    EXPECT_EQ(c->CalcNumEdit()->x(), 253);
    EXPECT_EQ(c->CalcNumEdit()->width(), 500 - 253);
    EXPECT_EQ(c->width(), 500);
}

TEST_F(CalcNumContainerTest, TheBoundParameterGivesUnitsAndCaptions)
{
    auto* c = Bound();
    Activate();
    EXPECT_EQ(c->LongCaption(), QStringLiteral("Druck"));
    EXPECT_EQ(c->ShortCaption(), QStringLiteral("p1"));
    EXPECT_EQ(c->Quantity(), qPressureBar);
    EXPECT_EQ(c->CalcUnit(), 0);
    // The edit is given the same source object as the container, so both follow one activation.
    EXPECT_EQ(c->CalcNumEdit()->CalcSource(), &FSource);
    // The edit borrows the container's link.
    EXPECT_EQ(c->CalcNumEdit()->CalcLink(), c->GetCalcLink());
}

TEST_F(CalcNumContainerTest, ASetGovernsTheLabelWidths)
{
    TCalcNumContParam param;
    param.SetLongLabelWidth(220);
    auto* c = Bound();
    c->SetCalcNumContParam(&param);
    Activate();
    EXPECT_EQ(c->LongLabelWidth(), 220);
    // While a set is attached, the line's own setter has no effect and the set's 220 stays in
    // force.
    c->SetLongLabelWidth(150);
    EXPECT_EQ(c->LongLabelWidth(), 220);
    EXPECT_EQ(c->CalcNumEdit()->x(), 220 + 50 + 3);
    // A later change of the set reaches the line at once and moves the edit from 220 + 50 + 3 =
    // 273 to 180 + 50 + 3 = 233.
    param.SetLongLabelWidth(180);
    EXPECT_EQ(c->LongLabelWidth(), 180);
    EXPECT_EQ(c->CalcNumEdit()->x(), 180 + 50 + 3);
    // Once detached, the line accepts its own width again: the same call with 150 that was ignored
    // above now takes effect.
    c->SetCalcNumContParam(nullptr);
    c->SetLongLabelWidth(150);
    EXPECT_EQ(c->LongLabelWidth(), 150);
}

TEST_F(CalcNumContainerTest, CaptionsAreShortenedWithDots)
{
    // Widths are measured with the font at hand instead of being written as pixel numbers, so the
    // expectations hold for whatever font the application runs with.
    const QFontMetrics fm(QApplication::font());
    const QString text = QStringLiteral("Eintrittsdruck des Mediums");
    EXPECT_EQ(TCalcNumContainer::FitCaption(text, fm, fm.horizontalAdvance(text)), text);
    // The width is exactly that of the shortened text, which fixes the limit as inclusive: a
    // caption as wide as its space still fits, just as the full text did above.
    const int w = fm.horizontalAdvance(QStringLiteral("Eintritts..."));
    EXPECT_EQ(TCalcNumContainer::FitCaption(text, fm, w), QStringLiteral("Eintritts..."));
    // With room for nothing, the dots remain. The result is neither empty nor a part of the dots,
    // so it can be wider than the width asked for.
    EXPECT_EQ(TCalcNumContainer::FitCaption(text, fm, 1), QStringLiteral("..."));
}

TEST_F(CalcNumContainerTest, DetailLevelInsideABoxHidesAndCanActivate)
{
    FModule.SetDetailLevel(dlHigh); // the module shows the item; only the box's level hides it
    FModule.Pressure->SetDetailLevel(dlHigh);
    auto* box = new TStandInBox(&FWindow);
    FLayout->addWidget(box);
    auto* c = Bound(QStringLiteral("Pressure"), box);
    Activate();
    box->SetDetailLevel(dlLow);
    EXPECT_TRUE(c->isHidden());
    // The reasons form a set. Comparing with a set of one element also proves that no second
    // reason is hiding the line.
    EXPECT_EQ(c->InvisibleReason(), TInvisibleReason{irDetailLevel});
    EXPECT_TRUE(c->CanActivate());
    // Activating works on the box, not on the line: the box's level rises from dlLow to the item's
    // dlHigh, and the line appears as a result.
    c->SetActivate(true);
    EXPECT_EQ(box->Level, dlHigh);
    EXPECT_FALSE(c->isHidden());
}

TEST_F(CalcNumContainerTest, InvisibleAndEnabled)
{
    auto* c = Bound();
    Activate();
    EXPECT_FALSE(c->isHidden());
    c->SetInvisible(true);
    EXPECT_TRUE(c->isHidden());
    EXPECT_EQ(c->InvisibleReason(), TInvisibleReason{irInvisible});
    // Unlike a line hidden by the detail level, one hidden by SetInvisible can't be activated. It
    // comes back only through SetInvisible(false) here.
    EXPECT_FALSE(c->CanActivate());
    c->SetInvisible(false);
    EXPECT_FALSE(c->isHidden());
    c->SetEnabled(false);
    EXPECT_FALSE(c->isEnabled());
    // Enabling has to reach two places, the Qt widget and the edit's own Enabled state, so both
    // are checked in both directions.
    EXPECT_FALSE(c->CalcNumEdit()->Enabled());
    c->SetEnabled(true);
    EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(c->CalcNumEdit()->Enabled());
}

TEST_F(CalcNumContainerTest, Screenshot)
{
    FModule.Pressure->SetValue(12.345);
    auto* a = Bound();
    auto* b = Bound(QStringLiteral("Plain"));
    b->SetLabelStyle(lsShort);
    auto* d = new TCalcNumContainer(&FWindow);
    d->setObjectName(QStringLiteral("CalcNumContainer3"));
    FLayout->addWidget(d);
    auto* e = Bound();
    e->SetEnabled(false);
    Activate();
    FWindow.resize(420, 140);
    Pump();
    // This only proves that a picture was written. The rows show a full line, a short one, an
    // unbound one and a disabled one, for a person to look at.
    EXPECT_FALSE(SaveScreenshot(FWindow, QStringLiteral("numcontainer_rows")).isEmpty());
    (void)a;
}

// The look a line stores reaches its edits: read back from the edits and the unit button as they draw.
TEST_F(CalcNumContainerTest, TheStoredLookShowsInTheEdits)
{
    // Both edits need some content, because the AutoSelect checks below ask whether entering an
    // edit selects its text, and an empty edit would have nothing to select.
    FModule.Pressure->SetValue(12.345);
    FModule.Text->SetText(QStringLiteral("Stahl"));
    TCalcNumContParam set; // all seven the other way round than a line's own defaults
    set.SetEditAlign(true);
    set.SetFlat(true);
    set.SetFlatButtons(false);
    set.SetHideSelection(false);
    set.SetSimpleBorder(false);
    set.SetAutoSelect(false);
    set.SetBorderStyle(ebsNone);
    // Two pairs of lines with the same items: one pair keeps its own defaults, the other takes the
    // set, so a difference between them can only come from the set.
    auto* own = Bound();
    auto* ownText = Bound(QStringLiteral("Text"));
    auto* governed = Bound();
    auto* governedText = Bound(QStringLiteral("Text"));
    governed->SetCalcNumContParam(&set);
    governedText->SetCalcNumContParam(&set);
    Activate();
    struct TCase
    {
        TCalcNumContainer* Line;
        TCalcNumContainer* TextLine;
        // Also serves as the expected value: settings that are true in the set are compared with
        // Stored, those that are false in it with !Stored.
        bool Stored; // false: the defaults, true: the set's values
    };
    for (const TCase& k : {TCase{own, ownText, false}, TCase{governed, governedText, true}}) {
        TCalcNumEdit* e = k.Line->CalcNumEdit();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->EditAlign(), k.Stored);
        EXPECT_EQ(e->Flat(), k.Stored);
        EXPECT_EQ(e->CalcUnitButton()->Flat(), !k.Stored);
        EXPECT_EQ(e->CalcUnitButton()->SimpleBorder(), !k.Stored);
        EXPECT_EQ(HidesSelection(e), !k.Stored);
        // The border: a black frame around the unfocused edit, or none.
        const QImage img = e->grab().toImage();
        // Samples the left edge at mid height. It is done before Focus, as the expectation is
        // about the edit without focus.
        EXPECT_EQ(img.pixelColor(0, e->height() / 2) == QColor(Qt::black), !k.Stored) << k.Stored;
        Focus(e);
        // With the defaults, entering selects the text, so selectedText is not empty and isEmpty
        // gives false, which equals Stored. With the set it is the other way round.
        EXPECT_EQ(e->selectedText().isEmpty(), k.Stored) << "AutoSelect " << k.Stored;
        // Ends the focus so that entering the text edit below is a fresh entry and starts its own
        // selection.
        Leave();

        TCalcTextEdit* t = k.TextLine->CalcTextEdit();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->hasFrame(), !k.Stored);
        EXPECT_EQ(HidesSelection(t), !k.Stored);
        Focus(t);
        EXPECT_EQ(t->selectedText().isEmpty(), k.Stored) << "AutoSelect " << k.Stored;
        Leave();
    }
    // A governed line takes no value of its own.
    governed->SetHideSelection(true);
    EXPECT_FALSE(HidesSelection(governed->CalcNumEdit()));
    // The edits' own colours change on entry and leaving: the hidden selection stays hidden.
    EXPECT_TRUE(HidesSelection(own->CalcNumEdit()));
    FWindow.resize(420, 150);
    Pump();
    EXPECT_FALSE(SaveScreenshot(FWindow, QStringLiteral("numcontainer_stored_look")).isEmpty());
}

TEST_F(CalcNumContainerTest, TheFormsHandlersRunForTheNumericEdit)
{
    auto* c = Bound();
    QStringList log;
    TCalcNumEdit* validated = nullptr;
    // The handlers live on the container, not on an edit. That is why they survive the rebinding
    // below, which replaces the edit.
    TNumContainerEvents& ev = c->Events;
    ev.OnEnter = [&] { log << QStringLiteral("enter"); };
    ev.OnExit = [&] { log << QStringLiteral("exit"); };
    // Keys are logged in hexadecimal: Qt::Key_End is 0x01000011 and appears as "1000011",
    // Qt::Key_7 is 0x37 and appears as "37".
    ev.OnKeyDown = [&](QKeyEvent* k) { log << QStringLiteral("down ") + QString::number(k->key(), 16); };
    ev.OnKeyPress = [&](QKeyEvent* k) { log << QStringLiteral("press ") + k->text(); };
    ev.OnKeyUp = [&](QKeyEvent*) { log << QStringLiteral("up"); };
    ev.OnMouseDown = [&](QMouseEvent*) { log << QStringLiteral("mouse down"); };
    ev.OnMouseUp = [&](QMouseEvent*) { log << QStringLiteral("mouse up"); };
    ev.OnClick = [&] { log << QStringLiteral("click"); };
    ev.OnDblClick = [&] { log << QStringLiteral("double click"); };
    ev.OnValidate = [&](TCustomNumEdit* sender, Extended, bool&) {
        validated = dynamic_cast<TCalcNumEdit*>(sender);
    };
    Activate();
    // Rebound to a text and back: the new numeric edit gets the handlers as well.
    c->SetCalcItemName(QStringLiteral("Text"));
    c->SetCalcItemName(QStringLiteral("Pressure"));
    // Fetched only after the rebinding, since a pointer taken earlier would refer to the edit that
    // was replaced.
    TCalcNumEdit* e = c->CalcNumEdit();
    ASSERT_NE(e, nullptr);
    int changes = 0;
    // Assigned when the edit already exists, and still counted: the handler is looked up on the
    // container when the event fires, not copied when the edit is made.
    ev.OnChange = [&] { ++changes; };
    Focus(e);
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_7);
    const QPoint inside(e->width() / 3, e->height() / 2);
    QTest::mouseClick(e, Qt::LeftButton, {}, inside);
    QTest::mouseDClick(e, Qt::LeftButton, {}, inside);
    Leave();
    // Eight entries: enter, then down and up for End, then down, press and up for 7, then mouse
    // down and up. End gives no press entry. Where the click entries fall among the later ones is
    // left open, so they are only searched for.
    EXPECT_EQ(log.mid(0, 8), (QStringList{QStringLiteral("enter"), QStringLiteral("down 1000011"), QStringLiteral("up"),
                                           QStringLiteral("down 37"), QStringLiteral("press 7"), QStringLiteral("up"),
                                           QStringLiteral("mouse down"), QStringLiteral("mouse up")}));
    EXPECT_TRUE(log.contains(QStringLiteral("click")));
    EXPECT_TRUE(log.contains(QStringLiteral("double click")));
    EXPECT_EQ(log.last(), QStringLiteral("exit"));
    EXPECT_GE(changes, 1);
    EXPECT_EQ(validated, e);
}

// The probe module plus a switch, for the container's check box.
class TSwitchProbeModule : public TProbeModule
{
public:
    TSwitchProbeModule()
    {
        Switch = NewItem<TCalcSwitch>();
        DeclareItem(QStringLiteral("Heating"), Switch);
        // Runs after the switch is declared, so that the declared item is there when the list is
        // built.
        BuildParameterList();
        // Differs from the pressure item's caption "Druck", so a test can tell whose caption the
        // check box shows.
        Switch->SetCaption(QStringLiteral("Beheizt"));
        Switch->SetSwitchStatus(cbChecked);
    }
    TCalcSwitch* Switch;
};

class CalcNumContainerCheckBoxTest : public testing::Test
{
protected:
    CalcNumContainerCheckBoxTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        FContainer = new TCalcNumContainer(&FWindow);
        FContainer->setObjectName(QStringLiteral("Cont1"));
        FContainer->SetCalcItemName(QStringLiteral("Pressure"));
        FContainer->SetCalcSource(&FSource);
        FWindow.resize(500, 40);
        FSource.SetActive(true);
        FWindow.show();
        Pump();
    }

    // Members are destroyed in reverse order: first the window with its container, then the
    // source, then the module, so that what a line refers to outlives it. FUi likewise has to
    // stand before the scope that takes it.
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TSwitchProbeModule FModule;
    TCalcSource FSource;
    QWidget FWindow;
    TCalcNumContainer* FContainer = nullptr;
};

TEST_F(CalcNumContainerCheckBoxTest, ASwitchNameGivesACheckBoxInTheLongColumn)
{
    FContainer->SetCalcSwitchName(QStringLiteral("Heating"));
    TCNCCalcCheckBox* box = FContainer->CheckBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("Cont1_CheckBox"));
    EXPECT_EQ(box->CalcNumContainer(), FContainer);
    EXPECT_FALSE(box->isHidden());
    // The box shows the container's long caption, not the switch's.
    EXPECT_EQ(box->text(), QStringLiteral("Druck"));
    EXPECT_EQ(box->geometry(), QRect(0, 0, 200, FContainer->height()));
    EXPECT_EQ(box->CheckState(), cbChecked);
    // The check box takes the place of the long label instead of adding a column, so the edit
    // stays at 253.
    EXPECT_EQ(FContainer->CalcNumEdit()->x(), 253);
    FContainer->SetLabelStyle(lsNone);
    // Without labels the box shrinks to 18, and with lsShort it takes the 50 of the short column.
    EXPECT_EQ(box->width(), 18);
    EXPECT_EQ(FContainer->CalcNumEdit()->x(), 0);
    FContainer->SetLabelStyle(lsShort);
    EXPECT_EQ(box->width(), 50);
    SaveScreenshot(FWindow, QStringLiteral("numcontainer_checkbox"));
}

TEST_F(CalcNumContainerCheckBoxTest, AParameterNameHidesTheBoxAndAnEmptyNameFreesIt)
{
    FContainer->SetCalcSwitchName(QStringLiteral("Heating"));
    ASSERT_NE(FContainer->CheckBox(), nullptr);
    // "Plain" names an item that is no switch. The box object stays, hidden and with height 0,
    // whereas the empty name below removes it, so a box pointer shouldn't be kept across a change
    // of name.
    FContainer->SetCalcSwitchName(QStringLiteral("Plain"));
    EXPECT_TRUE(FContainer->CheckBox()->isHidden());
    EXPECT_EQ(FContainer->CheckBox()->height(), 0);
    FContainer->SetCalcSwitchName(QString());
    EXPECT_EQ(FContainer->CheckBox(), nullptr);
}

} // namespace
