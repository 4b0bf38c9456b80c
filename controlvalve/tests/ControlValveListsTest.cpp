// The resistor-stage lists read through the control-valve document itself.

#include "controlvalve/tests/CVTestDocument.h"

#include "calc/sources/CalcSource.h"
#include "controlvalve/SCM3ControlValves.h"
#include "cvlists/CVDescriptionListViews.h"
#include "physics/CMResistor.h"

namespace {

// Air leaves the valve at 10 bar and drops to 1 bar through three stages of a drilled silencer.
TEST_F(CVTest, ThreeSilencerStagesOfTheDocumentGiveThreeRowsInTheParametersUnits)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.FluidName->SetText(QStringLiteral("Luft"));
    m.Phase->SetSwitchStatus(phGas);
    // Switching the resistors on moves the outlet pressure behind them: the valve's own comes after.
    m.UseResistors->SetChecked(true);
    Enter(m.T1, 20);
    Enter(m.P1, 20);
    Enter(m.p2, 10);
    Enter(m.Qm, 3000);
    m.ResistorType->SetSwitchStatus(rtSilencerDirect);
    Enter(m.NRes, 3);
    Enter(m.dRes, 5);
    Enter(m.MaSug, 0.3L);
    Enter(m.p2res, 1);
    m.WhatToCalculate->SetSwitchStatus(0);

    const auto& stages = d.GetResistorList();
    ASSERT_EQ(&stages, &d.FCMResistor[1]->ResistorList());
    ASSERT_EQ(stages.size(), 3u);

    TCalcSource source;
    source.SetLinkedCalcModule(&d);
    tDescriptionListViewGas gas;
    gas.SetCalcSource(&source);
    ASSERT_EQ(gas.GetRowCount(), 3);

    // The stage pressures of one ratio 10^(-1/3), from 10 to 1 bar, in the first units.
    const double p[] = {10, 4.641589, 2.154435, 1};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gas.GetEntry(0, k), QString::number(k + 1));
        EXPECT_NEAR(double(gas.GetValueEntry(2, k)), p[k], 1e-5);
        EXPECT_NEAR(double(gas.GetValueEntry(3, k)), p[k + 1], 1e-5);
    }

    // The document's display units: p2 in kPa (100 per bar), t2 in K (+273.15), DNV in inch (25.4 mm), the
    // inlet density in lb/ft^3 (16.018463 kg/m^3). "La [dB]" and "Ma" keep their first unit.
    m.p2->SetCalcUnitNo(3);
    m.t2->SetCalcUnitNo(1);
    m.DNV->SetCalcUnitNo(1);
    m.Rho1->SetCalcUnitNo(1);
    ASSERT_EQ(d.ParameterCalcUnitNo(QStringLiteral("p2")), 3);
    ASSERT_EQ(d.ParameterCalcUnitNo(QStringLiteral("t2")), 1);
    ASSERT_EQ(d.ParameterCalcUnitNo(QStringLiteral("DNV")), 1);
    ASSERT_EQ(d.ParameterCalcUnitNo(QStringLiteral("Rho1")), 1);
    EXPECT_EQ(d.ParameterCalcUnitNo(QStringLiteral("NoSuchItem")), 0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const tAResistor& s = *stages[k];
        EXPECT_NEAR(double(gas.GetValueEntry(2, k)), 100 * double(s.p1), 1e-9 * 100 * double(s.p1));
        EXPECT_NEAR(double(gas.GetValueEntry(3, k)), 100 * double(s.p2), 1e-9 * 100 * double(s.p2));
        EXPECT_NEAR(gas.GetEntry(3, k).toDouble(), 100 * p[k + 1], 1e-3 * 100 * p[k + 1]);
        EXPECT_NEAR(double(gas.GetValueEntry(1, k)), double(s.t1) + 273.15, 1e-9);
        EXPECT_NEAR(double(gas.GetValueEntry(6, k)), double(s.rho1) / 1000, 1e-12 * double(s.rho1));
        if (IsAvail(s.dnx)) { EXPECT_NEAR(double(gas.GetValueEntry(10, k)), double(s.dnx) / 25.4, 1e-9); }
        if (IsAvail(s.nDNres)) { EXPECT_NEAR(double(gas.GetValueEntry(13, k)), double(s.nDNres) / 25.4, 1e-9); }
        // Air has its kappa, so the stages have levels: the list carries them to the working digits.
        ASSERT_TRUE(IsAvail(s.la));
        EXPECT_NEAR(double(gas.GetValueEntry(8, k)), double(s.la), 1e-12 * double(s.la));
        EXPECT_EQ(gas.GetValueEntry(9, k), s.ma);
        EXPECT_EQ(gas.GetValueEntry(12, k), s.nBores);
    }

    // The flow-coefficient column takes the symbol of the document's kv, here shown as Cv.
    m.kv->SetCalcUnitNo(1);
    ASSERT_EQ(m.kv->GetShortCaption(), QStringLiteral("Cv"));
    gas.SetKvCaption(m.kv->GetShortCaption());
    EXPECT_EQ(gas.GetColumnCaption(4), QStringLiteral("Cv"));
    source.SetLinkedCalcModule(nullptr);
}

} // namespace
