// The rules after each calculation, the noise pages, the views, the help contexts and the valve authority.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "calc/items/CalcMessage.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "cvlists/CVDescriptionListViews.h"
#include "physics/Resistor.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>

namespace {

TEST_F(CVWindow, TheLiquidExampleCalculatesInTheWindowAndEnablesItsActions)
{
    Open();
    EnterLiquidExample(M());
    EXPECT_NEAR(double(M().kv->GetValue()), 164.92, 0.005);
    EXPECT_EQ(M().NoOfValidOps->GetValue(), 1);
    EXPECT_TRUE(Window->CharsAction()->isEnabled());
    EXPECT_TRUE(Window->ActionCalculateP1->isEnabled());
    EXPECT_TRUE(Window->ActionPressureSystem->isEnabled());
    EXPECT_FALSE(Window->ActionShowResistors->isEnabled());
    EXPECT_FALSE(Window->ActionCalcNRes->isEnabled());
    EXPECT_FALSE(Window->ActionResOptimization->isEnabled());
}

} // namespace

namespace {

// The rules after a calculation over the document's state: the liquid example calculated, then the document
// held still and its items set case by case.
struct TRuleCase
{
    const char* Name;
    bool UseResistors;
    int ResistorType;
    Extended ValidOps;
    bool P1NA, p2NA, QmNA, LaTotNA;
    int Phase;
    bool Sigma;
    // Expected: p1, resistor count, optimisation, characteristics, plant system; details and ISA groups hidden.
    bool P1Action, NRes, ResOpt, Chars, Plant, DetailsHidden, IsaHidden;
};

const TRuleCase cRuleCases[] = {
    {"plain liquid", false, 0, 1, false, false, false, false, 0, false, true, false, false, true, true, true, true},
    {"resistors of type 2", true, 2, 1, false, false, false, false, 0, false, true, true, true, true, true, false, true},
    {"type 2 without LaTot", true, 2, 1, false, false, false, true, 0, false, true, true, false, true, true, false, true},
    {"undetermined type", true, 0, 1, false, false, false, false, 0, false, true, false, false, true, true, false, true},
    {"injection nozzle", true, 6, 1, false, false, false, false, 0, false, true, false, false, true, true, false, true},
    {"no valid point", false, 0, 0, false, false, false, false, 0, false, true, false, false, false, true, true, true},
    {"three valid points", false, 0, 3, false, false, false, false, 0, true, true, false, false, true, true, true, false},
    {"four valid points", false, 0, 4, false, false, false, false, 0, false, true, false, false, false, true, true, true},
    {"count not available", false, 0, NA, false, false, false, false, 0, false, true, false, false, false, true, true, true},
    {"P1 not available", false, 0, 1, true, false, false, false, 0, false, true, false, false, true, false, true, true},
    {"p2 not available", true, 2, 1, false, true, false, false, 0, false, false, false, false, true, false, false, true},
    {"Qm not available", false, 0, 1, false, false, true, false, 0, false, false, false, false, true, false, true, true},
    {"gas with sigma data", false, 0, 2, false, false, false, false, 2, true, true, false, false, true, true, true, false},
};

TEST_F(CVWindow, AfterEachCalculationTheActionsAndGroupsFollowTheResult)
{
    Open();
    EnterLiquidExample(M());
    Enter(M().p2res, 3.0L);
    Doc().SetActive(false);
    for (const TRuleCase& c : cRuleCases) {
        SCOPED_TRACE(c.Name);
        M().UseResistors->SetChecked(c.UseResistors);
        M().ResistorType->SetSwitchStatus(c.ResistorType);
        M().NoOfValidOps->SetValue(c.ValidOps);
        M().P1->SetValue(c.P1NA ? NA : 6.8L);
        M().p2->SetValue(c.p2NA ? NA : 2.2L);
        M().Qm->SetValue(c.QmNA ? NA : 347544.0L);
        M().LaTot->SetValue(c.LaTotNA ? NA : 80.0L);
        M().Phase->SetSwitchStatus(c.Phase);
        M().HasSigmaData->SetChecked(c.Sigma);
        Window->AfterCalculate();
        EXPECT_EQ(Window->ActionCalculateP1->isEnabled(), c.P1Action);
        EXPECT_EQ(Window->ActionCalcNRes->isEnabled(), c.NRes);
        EXPECT_EQ(Window->ActionResOptimization->isEnabled(), c.ResOpt);
        EXPECT_EQ(Window->CharsAction()->isEnabled(), c.Chars);
        EXPECT_EQ(Window->ActionPressureSystem->isEnabled(), c.Plant);
        EXPECT_EQ(Window->Group(QStringLiteral("AAGBResistorDetails"))->Invisible(), c.DetailsHidden);
        EXPECT_EQ(Window->Group(QStringLiteral("AAGBIsaValve"))->Invisible(), c.IsaHidden);
        EXPECT_EQ(Window->Group(QStringLiteral("AAGBIsaMorePoints"))->Invisible(), c.IsaHidden);
        // No resistor stages in any of these: no table, neither list view printed.
        EXPECT_FALSE(Window->ActionShowResistors->isEnabled());
        EXPECT_FALSE(Window->ListViewLiquid()->Active());
        EXPECT_FALSE(Window->ListViewGas()->Active());
    }
}

// The p1 button shows only while p1 is what the calculation determines.
TEST_F(CVWindow, TheP1ButtonShowsOnlyWhenP1IsCalculated)
{
    Open();
    Show();
    EnterLiquidExample(M());
    QWidget* button = Window->Control(QStringLiteral("BitBtnP1"));
    EXPECT_TRUE(button->isHidden());
    Doc().SetActive(false);
    M().WhatToCalculate->SetSwitchStatus(2);
    Window->AfterCalculate();
    EXPECT_FALSE(button->isHidden());
}

} // namespace
