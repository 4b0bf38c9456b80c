// The valve authority after the characteristics (message 945) and the water-injection valve made from a steam
// valve.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "calc/items/CalcMessage.h"
#include "foundation/numbers/MathUtil.h"

#include <QAction>
#include <QComboBox>

namespace {

// Counts the messages with this number that hang on the item's root item. The item is resolved to
// its root first because that is what the messages are compared with; passing the item's own
// pointer could miss them.
int CountOn(const TCalcMessageContainer& messages, int number, const TCalcItem* item)
{
    int n = 0;
    for (int i = 0; i < messages.MessageCount(); ++i)
        n += messages.MessageItem(i)->No() == number &&
             messages.MessageItem(i)->CalcItem() == item->GetRootCalcItem();
    return n;
}

// One row: valve authority, flow, largest flow, and whether the message is due. Either criterion
// suffices: 0.5 passes the authority limit, but 901 exceeds 0.9 x 1000 = 900, so the message
// comes, while exactly 900 gives none. NA leaves its criterion out, so NA with 950 of 1000 is
// judged by the flow alone.
struct TAuthorityCase
{
    Extended VdynX, Qm, QMax;
    bool Message;
};

// The limits are 0.23 for the authority and 0.9 of the largest flow, both exclusive.
const TAuthorityCase cAuthority[] = {
    {0.22L, 100, 1000, true}, {0.23L, 100, 1000, false}, {0.5L, 901, 1000, true}, {0.5L, 900, 1000, false},
    {NA, 950, 1000, true},    {NA, 950, NA, false},      {0.5L, NA, 1000, false}, {NA, NA, NA, false},
};

// The rows share one message container. Rows with and without the message alternate at first, so
// an old message that was not removed would make the following row fail.
TEST_F(CVWindow, TheValveAuthorityAfterTheCharacteristicsGivesMessage945)
{
    Open();
    EnterLiquidExample(M());
    Doc().SetActive(false);
    TCalcMessageContainer& messages = *Doc().GetCalcMessages();
    // The container is switched on explicitly, after the document has been deactivated.
    messages.SetActive(true);
    for (const TAuthorityCase& c : cAuthority) {
        SCOPED_TRACE(testing::Message() << double(c.VdynX) << " " << double(c.Qm) << " " << double(c.QMax));
        M().VdynX->SetValue(c.VdynX);
        M().Qm->SetValue(c.Qm);
        M().QMax->SetValue(c.QMax);
        Window->SetCharIsCalculated(true);
        // Expecting exactly 1 also catches a message entered twice.
        EXPECT_EQ(CountOn(messages, 945, M().vDyn), c.Message ? 1 : 0);
        EXPECT_TRUE(Window->CalculationList().GetCharIsCalculated());
        // The keep flag must not remain set once the marking is done.
        EXPECT_FALSE(Window->KeepCharacteristics());
    }
    // Marking them outdated leaves the messages alone.
    M().VdynX->SetValue(0.1L);
    Window->SetCharIsCalculated(false);
    EXPECT_FALSE(Window->CalculationList().GetCharIsCalculated());
}

// A steam valve whose injection data are known: the first point at 12.3456 bar with water at 40 bar and
// 30 degC, 0.5 kg/s, 4.5 bar behind the steam valve and a nozzle drop of 2 bar; points 2 and 3 at 10.04 and
// 7.777 bar.
void SteamValve(TCustomSCM3ControlValves& d, TCustomMCM3ControlValves& m, int wiType)
{
    // Deactivated before the values are written one after the other.
    d.SetActive(false);
    d.SetIdentifier(QStringLiteral("Dampfventil"));
    // The tests pass 0 for high-pressure injection, which leads to the 85 percent rule, and 1 for
    // the case with a nozzle.
    m.WIType->SetSwitchStatus(wiType);
    m.P1->SetValue(12.3456L);
    m.pwi->SetValue(40);
    m.twi->SetValue(30);
    m.qmwi->SetValue(0.5L);
    m.p2Star->SetValue(4.5L);
    m.dpowi->SetValue(2);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    // Pressures with more than four significant digits, such as 12.3456, make the rounding of the
    // derived outlet pressure visible.
    m.P1Ap2->SetValue(10.04L);
    m.P1Ap3->SetValue(7.777L);
    m.pwiAp2->SetValue(38);
    m.pwiAp3->SetValue(36);
    m.twiAp2->SetValue(31);
    m.twiAp3->SetValue(32);
    m.qmwiAp2->SetValue(0.4L);
    m.qmwiAp3->SetValue(0.3L);
    m.p2StarAp2->SetValue(4);
    m.p2StarAp3->SetValue(3.5L);
}

// The water data of the steam valve become the inlet data of the new valve: pwi to P1, twi to T1
// and qmwi to Qm, for the further points too. Only the outlet pressure is derived, from the steam
// valve's P1.
TEST_F(CVWindow, HighPressureInjectionGets85PercentOfTheSteamValvesInletPressures)
{
    Open();
    SteamValve(Doc(), M(), 0);
    // A default answer for the information box.
    Ui.Script({});
    Window->ActionWaterInjection->trigger();
    EXPECT_EQ(Window->CalculationList().GetCount(), 2);
    // Doc() and M() ask the window for its current document, so from here on they mean the
    // injection valve and no longer the steam valve.
    EXPECT_EQ(Doc().GetIdentifier(), QStringLiteral("Einspritzventil (Dampfventil)"));
    EXPECT_EQ(M().FluidName->GetText(), QStringLiteral("*Wasser/Wasserdampf"));
    EXPECT_TRUE(M().InjectionValve->GetChecked());
    EXPECT_FALSE(M().ChangePhase->GetChecked());
    EXPECT_FALSE(M().SteamConverter->GetChecked());
    EXPECT_EQ(M().Phase->GetSwitchStatus(), 0);
    EXPECT_FALSE(M().UseResistors->GetChecked());
    EXPECT_EQ(M().P1->GetValue(), 40);
    EXPECT_EQ(M().T1->GetValue(), 30);
    EXPECT_EQ(M().Qm->GetValue(), 0.5L);
    EXPECT_EQ(M().P1Ap2->GetValue(), 38);
    EXPECT_EQ(M().T1Ap3->GetValue(), 32);
    EXPECT_EQ(M().QmAp3->GetValue(), 0.3L);
    EXPECT_TRUE(M().Use2ndOp->GetChecked());
    // 0.85 x 12.3456 = 10.49376, 0.85 x 10.04 = 8.534, 0.85 x 7.777 = 6.61045: four significant digits.
    EXPECT_NEAR(double(M().p2->GetValue()), 10.49, 1e-12);
    EXPECT_NEAR(double(M().p2Ap2->GetValue()), 8.534, 1e-12);
    EXPECT_NEAR(double(M().p2Ap3->GetValue()), 6.610, 1e-12);
    EXPECT_TRUE(Window->ActionWaterInjection->isEnabled());
    // Each busy cursor that was started has been ended.
    EXPECT_EQ(Ui.BusyDepth(), 0);
}

// With the other injection type the outlet pressure comes from p2Star and the nozzle drop instead
// of the 85 percent rule, and the nozzle is entered as a resistor.
TEST_F(CVWindow, OtherwiseTheInjectionValveGetsTheNozzle)
{
    Open();
    SteamValve(Doc(), M(), 1);
    Ui.Script({});
    Window->ActionWaterInjection->trigger();
    EXPECT_EQ(Doc().GetIdentifier(), QStringLiteral("Einspritzventil (Dampfventil)"));
    EXPECT_TRUE(M().UseResistors->GetChecked());
    EXPECT_EQ(M().ResistorType->GetSwitchStatus(), 6);
    // Checks the text besides the number, so a shifted order of the resistor types would be
    // noticed.
    EXPECT_EQ(M().ResistorType->GetText(), QStringLiteral("Einspritzdüse"));
    EXPECT_EQ(M().NRes->GetValue(), 1);
    EXPECT_EQ(M().dRes->GetValue(), 10);
    // p2* + dp of the nozzle: 4.5 + 2 bar.
    EXPECT_EQ(M().p2->GetValue(), 6.5L);
}

// The existing injection valve is found again from the steam valve, so neither a third calculation
// nor a second box appears. A steam valve under another identifier gets its own.
TEST_F(CVWindow, TheSecondInjectionForTheSameSteamValveSelectsTheFirst)
{
    Open();
    SteamValve(Doc(), M(), 0);
    TScriptedUiService::Answer off;
    off.Result = mrOk;
    // Leaves the box's check box empty, so the notice must stay enabled for later runs.
    off.Checked = false;
    Ui.Script(off);
    Window->ActionWaterInjection->trigger();
    ASSERT_EQ(Window->CalculationList().GetCount(), 2);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Message.Msg,
              QStringLiteral("Es wird eine neue Berechnung für das Einspritzventil angelegt.\nDie Berechnung des "
                             "zugrundeliegenden Dampfventils finden Sie oben in der Berechnungsliste."));
    EXPECT_EQ(boxes[0].Message.CheckText, QStringLiteral("Diesen Dialog nicht mehr anzeigen"));
    EXPECT_FALSE(CVInjectionNoticeOff());

    // Creating the injection valve selected it; the steam valve is the first entry and has to be
    // selected again.
    Window->SelectInWindowsList(0);
    ASSERT_EQ(Doc().GetIdentifier(), QStringLiteral("Dampfventil"));
    Window->ActionWaterInjection->trigger();
    EXPECT_EQ(Window->CalculationList().GetCount(), 2);
    EXPECT_EQ(Doc().GetIdentifier(), QStringLiteral("Einspritzventil (Dampfventil)"));
    // Still the one box from the first creation: selecting an existing valve needs no notice.
    EXPECT_EQ(Boxes().size(), 1u);

    // With the box switched off, the next injection valve is made without it.
    Window->SelectInWindowsList(0);
    Doc().SetIdentifier(QStringLiteral("Zweites Dampfventil"));
    // Written through the returned reference, the same setting the check box changes.
    CVInjectionNoticeOff() = true;
    // No answer is scripted, as no box may open here; the count of boxes stays at 1.
    Window->ActionWaterInjection->trigger();
    EXPECT_EQ(Window->CalculationList().GetCount(), 3);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Doc().GetIdentifier(), QStringLiteral("Einspritzventil (Zweites Dampfventil)"));
}

// The counterpart to the unchecked answer above: a checked box ends up in the setting itself.
TEST_F(CVWindow, TheInformationBoxsCheckBoxSwitchesItOffForTheRun)
{
    Open();
    SteamValve(Doc(), M(), 0);
    TScriptedUiService::Answer off;
    off.Result = mrOk;
    off.Checked = true;
    Ui.Script(off);
    Window->ActionWaterInjection->trigger();
    EXPECT_TRUE(CVInjectionNoticeOff());
}

TEST_F(CVWindow, AFailureWhileMakingTheInjectionValveIsReportedOnceCursorAndActionAreBack)
{
    Open();
    SteamValve(Doc(), M(), 0);
    // From now on the window's GetMySCM throws. Doc() goes through the same method, and M()
    // through Doc(), so both are unusable until the flag is reset.
    Window->FailDocument = true;
    Ui.Script({});
    Window->ActionWaterInjection->trigger();
    Window->FailDocument = false;
    // The failed attempt leaves no half-made calculation in the list.
    EXPECT_EQ(Window->CalculationList().GetCount(), 1);
    const auto boxes = Boxes();
    // Only the error box opened, so the failure came before the information box and the scripted
    // answer went to the error.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Message.DlgType, mtError);
    EXPECT_TRUE(boxes[0].Message.Msg.contains(QStringLiteral("Dokument fehlt")));
    // The busy cursor ended before the box.
    const auto& calls = Ui.Calls();
    // Both start at -1, and the loop keeps the last position of each kind.
    int busyEnd = -1, box = -1;
    for (int i = 0; i < int(calls.size()); ++i) {
        if (calls[i].kind == TScriptedUiService::Call::ckBusyEnd) busyEnd = i;
        if (calls[i].kind == TScriptedUiService::Call::ckMessage) box = i;
    }
    // Needed besides the comparison below: if no busy end had been recorded, -1 would still be
    // less than the position of the box.
    EXPECT_GE(busyEnd, 0);
    EXPECT_LT(busyEnd, box);
    EXPECT_EQ(Ui.BusyDepth(), 0);
    EXPECT_TRUE(Window->ActionWaterInjection->isEnabled());
}

} // namespace
