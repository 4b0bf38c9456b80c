/*
 * Checks the small state icons inside a numeric edit: which ones are shown, the room they take,
 * their pictures, hints and clicks. The tests force states on the probe parameter and then call
 * Refresh(), which passes the change through the module to the bound edits. Visible icons follow
 * from the parameter's state and from the set the edit allows, and the margins follow from both
 * sets. Two tests leave this path: one calls the margin calculation directly, the other uses
 * single icons without an edit.
 */
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/tests/CalcUiFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class InfoIconTest : public TCalcUiTest
{
protected:
    // The window owns the edit, so no test deletes it. Binding reads the parameter's state at
    // once, so values forced before this call show without a Refresh().
    TCalcNumEdit* MakeEdit()
    {
        auto* e = new TCalcNumEdit(&FWindow);
        FLayout->addWidget(e);
        e->resize(300, 21);
        e->SetCalcSource(&FSource);
        e->SetCalcParameterName(QStringLiteral("Pressure"));
        return e;
    }
    TProbeParameter* P() { return FModule.Pressure; }
    // Needed after setting a Forced field or Trouble, which are plain assignments. AssignNotes()
    // is followed by checks without it, as the notes announce their own change.
    void Refresh() { FModule.UpdateState(P()); }
};

// Each icon is its picture (9 pixels wide in the info-icon images) plus 4.
constexpr int cIcon = 9 + 4;

} // namespace

TEST_F(InfoIconTest, NoIconsUnboundOrDisabled)
{
    auto* lone = new TCalcNumEdit(&FWindow);
    lone->RefreshInfoIcons();
    EXPECT_TRUE(lone->VisibleInfoIcons().IsEmpty());

    P()->ForcedInputState = isCalculated;
    TCalcNumEdit* e = MakeEdit();
    EXPECT_EQ(e->ShownInfoIcons(), TCalcInfoIcons{iiCalculated});
    // Disabling the edit and disabling the item's display each hide the icons; enabling the edit
    // again brings the icon back without a change in the module.
    e->SetEnabled(false);
    EXPECT_TRUE(e->ShownInfoIcons().IsEmpty());
    e->SetEnabled(true);
    EXPECT_EQ(e->ShownInfoIcons(), TCalcInfoIcons{iiCalculated});
    P()->ForcedDisplayState = dsDisabled;
    Refresh();
    EXPECT_TRUE(e->ShownInfoIcons().IsEmpty());
}

TEST_F(InfoIconTest, CalculatedIconClicksOnlyWithGraphicEnabled)
{
    P()->ForcedInputState = isCalculated;
    TCalcNumEdit* with = MakeEdit();
    auto* without = new TCalcNumEdit(&FWindow);
    // This edit still shows the calculated icon, but a click on it must not be reported.
    without->SetGraphicEnabled(false);
    without->SetCalcSource(&FSource);
    without->SetCalcParameterName(QStringLiteral("Pressure"));
    FLayout->addWidget(without);
    ShowWindow();
    QSignalSpy clicks(with, &TCalcNumEdit::InfoIconClicked);
    QSignalSpy none(without, &TCalcNumEdit::InfoIconClicked);
    ASSERT_NE(with->InfoIcon(iiCalculated), nullptr);
    QTest::mouseClick(with->InfoIcon(iiCalculated), Qt::LeftButton);
    QTest::mouseClick(without->InfoIcon(iiCalculated), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), int(iiCalculated));
    EXPECT_EQ(none.count(), 0);
}

TEST_F(InfoIconTest, NoteStandsInTheTroubleIconsPlace)
{
    TCalcNumEdit* e = MakeEdit();
    // iiNote is not in the allowed set. The note still appears because it may borrow the place of
    // the allowed trouble icon, and gives it back as soon as there is a trouble.
    e->SetCalcInfoIcons({iiCalculated, iiTroubleMaker});
    P()->AssignNotes(QStringList({QStringLiteral("vom Kunden")}));
    EXPECT_EQ(e->ShownInfoIcons(), TCalcInfoIcons{iiNote});
    const int noteX = e->InfoIcon(iiNote)->x();

    P()->Trouble = cmWarning;
    Refresh();
    EXPECT_EQ(e->ShownInfoIcons(), TCalcInfoIcons{iiTroubleMaker});
    EXPECT_EQ(e->InfoIcon(iiTroubleMaker)->x(), noteX);
    EXPECT_FALSE(e->InfoIcon(iiNote)->Visible());
    // Hidden icons lie below the field, keeping their place among its children.
    EXPECT_EQ(e->InfoIcon(iiNote)->y(), e->InfoIcon(iiNote)->height() + 10);
}

TEST_F(InfoIconTest, RoomForTheIcons)
{
    using M = TCalcNumEdit::TMargins;
    const TCalcInfoIcons normal{iiNote, iiLookOverwritten, iiLookedUp, iiCalcOverwritten, iiCalculated,
                                iiTroubleMaker};
    // Reserved on the left: note, calculated and trouble icon, which allocate space.
    struct
    {
        const char* what;
        bool button;
        TCalcInfoIcons shown, allowed;
        // In order: left and right margin for the icons now shown, then left and right margin
        // reserved for the allowed ones. With cIcon = 13 the row "calculated" reads 13, 80, 39,
        // 80. The value icon stands on the right beside the button, so it gives 80 + 13 = 93 there
        // and nothing on the left.
        M margins;
    } const rows[] = {
        {"none shown", true, {}, normal, {0, 80, 3 * cIcon, 80}},
        {"calculated", true, {iiCalculated}, normal, {cIcon, 80, 3 * cIcon, 80}},
        {"four shown", true, {iiNote, iiLookOverwritten, iiLookedUp, iiTroubleMaker}, normal,
         {4 * cIcon, 80, 3 * cIcon, 80}},
        {"no unit button", false, {}, normal, {0, 0, 3 * cIcon, 0}},
        {"value icon", true, {iiValue}, {iiValue}, {0, 80 + cIcon, 0, 80 + cIcon}},
        // The note takes the room the trouble icon reserves.
        {"note for trouble", true, {iiNote}, {iiTroubleMaker}, {cIcon, 80, cIcon, 80}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TCalcNumEdit::CalcMargins(r.button, 80, r.shown, r.allowed), r.margins) << r.what;

    // In the field: the calculated icon comes and goes without moving the text; a looked-up icon over the
    // reserved room moves it.
    TCalcNumEdit* e = MakeEdit();
    // The larger of shown and reserved room: one icon needs 13 of the reserved 39 pixels, so the
    // text stays still, while the four icons further down need 52 and move it.
    const int still = e->MaxLeftMargin();
    EXPECT_EQ(still, 3 * cIcon);
    P()->ForcedInputState = isCalculated;
    Refresh();
    EXPECT_EQ(e->MaxLeftMargin(), still);
    EXPECT_EQ(e->LeftMargin(), cIcon);
    P()->ForcedInputState = isDataBase;
    P()->ForcedModified = true;
    P()->Trouble = cmHint;
    // Note and trouble stand side by side here, since the edit's default set allows both.
    P()->AssignNotes(QStringList({QStringLiteral("n")}));
    Refresh();
    EXPECT_EQ(e->ShownInfoIcons(), (TCalcInfoIcons{iiNote, iiLookOverwritten, iiLookedUp, iiTroubleMaker}));
    EXPECT_EQ(e->MaxLeftMargin(), 4 * cIcon);
    P()->ForcedInputState = isUser;
    Refresh();
    EXPECT_EQ(e->MaxLeftMargin(), 3 * cIcon);
    // The unit button sits at the right end inside the border.
    EXPECT_EQ(e->CalcUnitButton()->geometry().right(), e->width() - 2);
}

TEST_F(InfoIconTest, TroubleBitmapFollowsTheMessageKindAndHintsAreTheTexts)
{
    TCalcNumEdit* e = MakeEdit();
    struct
    {
        tCalcMessageType kind;
        TTroubleIcon picture;
    } const rows[] = {
        {cmMissingParameter, tiMissingParameter}, {cmWarning, tiWarning},           {cmFatalWarning, tiFatalWarning},
        {cmHint, tiHint},                         {cmCorrect, tiCorrect},           {cmOutOfBounds, tiError},
        {cmCalculationError, tiError},
    };
    // The hint shows a repeated line once and drops the line break at the end, so these three
    // lines become two.
    P()->Message = QStringLiteral("Druck fehlt\r\nDruck fehlt\r\nBitte eingeben\r\n");
    for (const auto& r : rows) {
        P()->Trouble = r.kind;
        Refresh();
        ASSERT_NE(e->InfoIcon(iiTroubleMaker), nullptr);
        // The icon's state is the index of its picture, so the enum value is compared directly.
        EXPECT_EQ(e->InfoIcon(iiTroubleMaker)->State(), int(r.picture)) << int(r.kind);
        EXPECT_EQ(e->TroubleIcon(), r.picture);
    }
    EXPECT_EQ(e->InfoIcon(iiTroubleMaker)->toolTip(), QStringLiteral("Druck fehlt\r\nBitte eingeben"));

    P()->Trouble.reset();
    P()->AssignNotes(QStringList({QStringLiteral("Erste Zeile"), QStringLiteral("Zweite Zeile")}));
    ASSERT_TRUE(e->ShownInfoIcons().Contains(iiNote));
    EXPECT_EQ(e->InfoIcon(iiNote)->toolTip(), QStringLiteral("Erste Zeile\r\nZweite Zeile"));
    P()->AssignNotes(QStringList());
    e->SetCalcInfoIcons({iiNote, iiCalculated});
    P()->ForcedInputState = isCalculated;
    Refresh();
    EXPECT_EQ(e->InfoIcon(iiCalculated)->toolTip(), QString()); // the table's empty hint
}

TEST_F(InfoIconTest, StateOutsideTheBitmapsIsRefused)
{
    TInfoIcon icon(&FWindow);
    icon.SetInfoIconType(iiTroubleMaker);
    EXPECT_EQ(icon.BitmapCount(), 6);
    EXPECT_EQ(icon.width(), cIcon);
    EXPECT_NO_THROW(icon.SetState(5));
    for (const int bad : {6, -1}) {
        // Caught by hand because the message text is checked as well as the type; ADD_FAILURE()
        // covers the case that nothing is thrown.
        try {
            icon.SetState(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const EPropertyRange& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TInfoIcon.State invalid"));
        }
    }
    // The refused values left the last valid state in place.
    EXPECT_EQ(icon.State(), 5);
    TInfoIcon note(&FWindow);
    note.SetInfoIconType(iiNote);
    EXPECT_THROW(note.SetState(1), EPropertyRange);

    // The drawing states of a flat icon.
    note.SetFlat(true);
    // The simple border turns a flat icon back into the "up" look, and a pressed button wins over
    // flat.
    note.SetSimpleBorder(true);
    EXPECT_EQ(note.GetDrawButtonState(), dbsUp);
    note.SetSimpleBorder(false);
    EXPECT_EQ(note.GetDrawButtonState(), dbsFlat);
    note.SetButtonDown(true);
    EXPECT_EQ(note.GetDrawButtonState(), dbsDown);
}
