// The control-valve document as a whole: its kind, its components and their names, the defaults of a new
// calculation, the points in use at the level of message containers and activation, and its small flags.

#include "controlvalve/tests/CVTestDocument.h"

#include "controlvalve/SCM3ControlValves.h"
#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/decl/MxClasses.h"
#include "noise/CMIEC2003.h"
#include "noise/CMIsa89.h"
#include "noise/CMVDMA79.h"
#include "noise/CMVDMA89.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "physics/CMCharacteristics.h"
#include "physics/CMControlValves.h"
#include "physics/CMMixedDensity.h"
#include "physics/CMResistor.h"
#include "physics/CMWaterInjection.h"

namespace {

// Gathers one point's modules from the parallel per-point arrays into a list that can be looped
// over. The index must be 1 to 4: slot 0 of these arrays holds null pointers, and PointReportsTo
// dereferences every entry without a check.
std::vector<TCalcModule*> ModulesOf(const TCustomSCM3ControlValves& d, int k)
{
    return {d.FCMControlValves[k], d.FCMResistor[k], d.FCMISA89[k], d.FCMIEC2003[k], d.FCMVDMA89[k],
            d.FCMVDMA79[k], d.FCMSubstances2[k], d.fCMWaterInjection[k], d.fCMMixedDensity[k]};
}

// Whether all nine modules of the point report to the container (or, for null, to none).
bool PointReportsTo(const TCustomSCM3ControlValves& d, int k, const TCalcMessageContainer* container)
{
    // Stops at the first module with a different container, so a failed expectation tells which
    // point is wrong but not which module.
    for (TCalcModule* m : ModulesOf(d, k))
        if (m->GetCalcMessages() != container) return false;
    return true;
}

TEST_F(CVTest, TheDocumentKindIsRegisteredAndNamesItself)
{
    const TClassInfo* cls = GetClass(QStringLiteral("TSCM3ControlValves"));
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(cls->CanCreate());
    // The unique_ptr keeps ownership for the whole test; the cast pointer d only borrows the
    // object, so made must outlive every use of d.
    std::unique_ptr<TObject> made = cls->Create();
    auto* d = dynamic_cast<TSCM3ControlValves*>(made.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FileExtension(), QStringLiteral("MCV"));
    EXPECT_EQ(d->GetModuleId(), QStringLiteral("ControlValve"));
    EXPECT_EQ(d->HelpFileName(), QStringLiteral("ControlValve.CHM"));
    EXPECT_EQ(d->Va4FileName(), QStringLiteral("DEVAVURV"));
    EXPECT_EQ(d->ModuleDescription(),
              QStringLiteral("Berechnung und Optimierung besonders unter regelungstechnischen Gesichtspunkten"));
    EXPECT_TRUE(d->ReadOldFileInfo().startsWith(QStringLiteral("Aufgrund der verbesserten")));
    EXPECT_EQ(d->GetMainCalcModule(), d->GetMCMControlValves());
    EXPECT_EQ(d->GetMainCalcModule()->Name(), QStringLiteral("FMCMControlValves1"));
    EXPECT_NE(dynamic_cast<TMCM3ControlValves*>(d->GetMainCalcModule()), nullptr);
}

TEST_F(CVTest, EveryPointHasItsModulesUnderNumberedNamesAndIndexZeroStaysEmpty)
{
    TSCM3ControlValves d;
    EXPECT_EQ(d.FCMControlValves[0], nullptr);
    EXPECT_EQ(d.FCMResistor[0], nullptr);
    EXPECT_EQ(d.FCalcConnectorMain[0], nullptr);
    EXPECT_EQ(d.FCalcSourceCMSubstances2[0], nullptr);
    // The getter is bounds-checked where the raw arrays are not: 0 and 5 lie just outside the
    // valid points 1 to 4 and give null instead of reading past the array.
    EXPECT_EQ(d.GetCMControlValves(0), nullptr);
    EXPECT_EQ(d.GetCMControlValves(5), nullptr);
    EXPECT_EQ(d.GetCMControlValves(4), d.FCMControlValves[4]);
    // A name's suffix is the point number minus one, and point 1 has none: the resistor module of
    // point 1 is "FCMResistor", that of point 4 is "FCMResistor3". Member index and name suffix
    // therefore never agree.
    const char* suffixes[] = {"", "1", "2", "3"};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const QString s = QString::fromLatin1(suffixes[k - 1]);
        // QString comparison is case-sensitive, so the mixed spellings below (FCM beside fCM,
        // "Calcp2" for the member CalcP2) are part of what is checked. Tidying a name to match its
        // member breaks the test.
        EXPECT_EQ(d.FCMControlValves[k]->Name(), "FCMControlValves" + s);
        EXPECT_EQ(d.FCMResistor[k]->Name(), "FCMResistor" + s);
        EXPECT_EQ(d.FCMSubstances2[k]->Name(), "FCMSubstances2" + s);
        EXPECT_EQ(d.FCMISA89[k]->Name(), "fCMISA89" + s);
        EXPECT_EQ(d.fCMMixedDensity[k]->Name(), "fCMMixedDensity" + s);
        EXPECT_EQ(d.FCalcConnectorCalcP2[k]->Name(), "FCalcConnectorCalcp2" + s);
        EXPECT_EQ(d.fCalcConnectorMixedDensity[k]->Name(), "fCalcConnectorMixedDensity" + s);
        EXPECT_EQ(d.FCalcSourceCMControlValves[k]->Name(), "FCalcSourceCMControlValves" + s);
        EXPECT_EQ(d.FCalcSourceCMControlValves[k]->GetLinkedCalcModule(), d.FCMControlValves[k]);
        // Only point 1's sizing writes its Kv back.
        EXPECT_EQ(d.FCMControlValves[k]->SuppressKvLifting, k > 1);
        EXPECT_FALSE(d.FCMSubstances2[k]->PhaseCheck());
        EXPECT_FALSE(d.FCMSubstances2[k]->ClearOnPhaseChange());
    }
    EXPECT_EQ(d.fCCRho2v->Name(), QStringLiteral("fCCRho2v"));
    EXPECT_EQ(d.FCMP2ResistorAp2->Name(), QStringLiteral("fCMP2ResistorAP2"));
    EXPECT_EQ(d.FCMP2ResistorApX->Name(), QStringLiteral("fCMP2ResistorApX"));
    EXPECT_EQ(d.fCalcConnectorP2ResAp3->Name(), QStringLiteral("FCalcConnectorP2ResAp3"));
    EXPECT_EQ(d.FCMFlowOnly1->Name(), QStringLiteral("FCMFlowOnly1"));
    EXPECT_EQ(d.fCMChar->Name(), QStringLiteral("fCMChar"));
    EXPECT_EQ(d.FCalcConnectorValveDataBaseLN->Name(), QStringLiteral("FCalcConnectorValveDatabaseLN"));
    // The connectors into the main module start at their modules.
    EXPECT_EQ(d.fCalcConnectorP2ResApX->GetCalcTarget(), d.CalcSourceCustomMCM1());
    EXPECT_EQ(d.FCalcConnectorMain[3]->GetCalcTarget(), d.FCalcSourceCMControlValves[3]);
    EXPECT_EQ(d.fCCxMv->GetCalcTarget(), d.CalcSourceCustomMCM1());
}

TEST_F(CVTest, ANewDocumentHoldsTheDefaultsOfANewCalculation)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    EXPECT_EQ(m.WhatToCalculate->GetText(), QStringLiteral("Kv/Cv"));
    EXPECT_EQ(m.ListPN->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(m.NoiseNormGas->GetText(), QStringLiteral("DIN/IEC 534 Teil 8-3"));
    EXPECT_EQ(m.NoiseNormLiquid->GetText(), QStringLiteral("prIEC 60534-8-4:2003"));
    EXPECT_EQ(m.ViscosityNorm->GetText(), QStringLiteral("DIN EN 60534-2-1:2000"));
    EXPECT_EQ(m.T2orDtv->GetSwitchStatus(), 1);
    EXPECT_EQ(m.WIType->GetSwitchStatus(), 5);
    EXPECT_EQ(m.PrintTable->GetSwitchStatus(), 1);
    EXPECT_EQ(m.SetPoint->GetSwitchStatus(), 1);
    EXPECT_TRUE(m.CheckP1->GetChecked());
    EXPECT_TRUE(m.LineSize->GetChecked());
    EXPECT_FALSE(m.UseResistors->GetChecked());
    EXPECT_TRUE(m.Optimization->GetChecked());
    // EXPECT_EQ compares these exactly. The L suffix on 0.3 matters because a double 0.3 widened
    // to a longer type is a different number; the other values are whole numbers and exact in
    // either type.
    const std::pair<TCalcParameter*, Extended> values[] = {
        {m.MaSug, 0.3L}, {m.LoopGainRatio, 4}, {m.dLGas2000, 3}, {m.dLLiq4000, -3}, {m.Phi0, 2},
        {m.dRes, 5},     {m.dt, 5},            {m.dpowi, 10}};
    for (const auto& [p, v] : values) EXPECT_EQ(p->GetValue(), v) << p->GetName().toStdString();
    EXPECT_EQ(d.FCMControlValves[4]->WhatToCalculate->GetSwitchStatus(), 0);
    // Until the document is activated the free point's modules report to nobody.
    EXPECT_TRUE(PointReportsTo(d, 4, nullptr));
    EXPECT_TRUE(PointReportsTo(d, 1, d.CalcMessageContainer1()));
    EXPECT_TRUE(PointReportsTo(d, 3, d.CalcMessageContainer1()));
}

TEST_F(CVTest, FewerPointsTakeTheirModulesOutOfTheContainerAndMoreBringThemBack)
{
    TSCM3ControlValves d;
    TCalcMessageContainer* c = d.CalcMessageContainer1();
    // Counts by walking the container anew on each call, so the same lambda shows the state before
    // and after a change in the number of points. Each match adds 1 through the bool-to-int
    // conversion.
    const auto messagesOfPoint3 = [&] {
        int n = 0;
        for (int i = 0; i < c->MessageCount(); ++i) n += c->MessageItem(i)->CalcModule() == d.FCMResistor[3];
        return n;
    };
    // Puts a message of point 3 into the container first; without it the later count of 0 would
    // prove nothing. The ASSERT that follows makes sure it really arrived.
    d.FCMResistor[3]->CreateMessage(903, {d.FCMResistor[3]->CalcItems().front()});
    ASSERT_EQ(messagesOfPoint3(), 1);
    // Going down to two points must do two things for point 3: detach its modules from the
    // container and remove the message they had already left there. Point 2 stays attached.
    d.SetNoOfOps(2);
    EXPECT_TRUE(PointReportsTo(d, 3, nullptr));
    EXPECT_TRUE(PointReportsTo(d, 2, c));
    EXPECT_EQ(messagesOfPoint3(), 0);
    // Raising the number again is checked for the attachment alone; nothing here expects the
    // removed message to return.
    d.SetNoOfOps(3);
    EXPECT_TRUE(PointReportsTo(d, 3, c));
}

TEST_F(CVTest, TheFreePointFollowsActivation)
{
    TSCM3ControlValves d;
    // Switching off first makes the next call a request for a real change. On a document that is
    // not yet active that request has no effect: the flag still reads false and point 4 stays
    // detached.
    d.SetOpXEnabled(false);
    d.SetOpXEnabled(true);
    EXPECT_FALSE(d.OpXEnabled());
    EXPECT_TRUE(PointReportsTo(d, 4, nullptr));

    d.SetNoOfOps(2);
    // Two points entered: the calculation counts them as the points in use.
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.Use2ndOp->SetChecked(true);
    Enter(m.P1, 10);
    Enter(m.P1Ap2, 8);
    d.SetActive(true);
    // The framework switched everything on; the points in use apply again.
    EXPECT_FALSE(d.CCMSubstances3()->GetActive());
    EXPECT_TRUE(d.CCMSubstances2()->GetActive());
    EXPECT_EQ(d.CCMFlow3()->GetCalcMessageContainer(), nullptr);
    EXPECT_TRUE(PointReportsTo(d, 3, nullptr));
    EXPECT_TRUE(PointReportsTo(d, 2, d.CalcMessageContainer1()));
    // The same call that was ignored before activation now takes effect, and the modules of point
    // 4 join the container that points 1 and 2 use.
    d.SetOpXEnabled(true);
    EXPECT_TRUE(d.OpXEnabled());
    EXPECT_TRUE(PointReportsTo(d, 4, d.CalcMessageContainer1()));
}

// Runs through all 2 x 4 x 3 x 2 = 48 switch combinations and compares each flag with its rule.
// GetShowDP2DH has no expectation of its own; it follows from the sum. With a recommendation,
// control 2 and pressure 1, the sum must be 1 while the other two flags are false, so it must be
// the one that is set.
TEST_F(CVTest, TheCurveFlagsNeedARecommendationAndAtMostOneHolds)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    for (bool recommend : {false, true})
        for (int control = 0; control < 4; ++control)
            for (int pressure = 0; pressure < 3; ++pressure)
                for (int measurement = 0; measurement < 2; ++measurement) {
                    m.RecommendChar->SetChecked(recommend);
                    m.Control->SetSwitchStatus(control);
                    m.PressureControl->SetSwitchStatus(pressure);
                    m.Measurement->SetSwitchStatus(measurement);
                    // Adding the bools gives the number of curve flags set, which catches two
                    // being true at once as well as none being true when one is due.
                    const int shown = d.GetShowDP1DH() + d.GetShowDP2DH() + d.GetShowDdPDH();
                    EXPECT_EQ(shown, recommend && control == 2 ? 1 : 0);
                    EXPECT_EQ(d.GetShowDP1DH(), recommend && control == 2 && pressure == 0);
                    EXPECT_EQ(d.GetShowDdPDH(), recommend && control == 2 && pressure == 2);
                    // This flag needs control 0 while the curve flags need control 2, so it can
                    // never hold together with one of them.
                    EXPECT_EQ(d.GetControlDP(), recommend && control == 0 && measurement == 1);
                }
}

// The setter acts on a change, and it judges the change by the module of point 1. The steps below
// switch off first point 2, then point 1, to show which of them makes a repeated call do work.
TEST_F(CVTest, TheOutletFluidModulesSwitchOnTogetherOnlyOnAChangeAtPointOneAndStayOn)
{
    TSCM3ControlValves d;
    // A calculated inlet density: the outlet states have fluid modules of their own.
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.FluidName->SetText(QStringLiteral("Wasser"));
    Enter(m.T1, 20);
    Enter(m.P1, 10);
    d.SetActive(true);
    // The rest depends on the flag being on already through activation with a known fluid,
    // temperature and pressure; otherwise the next call with true would itself be a change.
    ASSERT_TRUE(d.GetCalcSubstances2());
    d.FCMSubstances2[2]->SetActive(false);
    // Point 1 is still active, so asking for true again counts as no change and point 2 is left
    // switched off.
    d.SetCalcSubstances2(true);
    EXPECT_FALSE(d.FCMSubstances2[2]->GetActive());
    // With point 1 off, the same call is a change and switches on all four modules, including
    // point 2, which was left off above.
    d.FCMSubstances2[1]->SetActive(false);
    d.SetCalcSubstances2(true);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(d.FCMSubstances2[k]->GetActive());
    // Passing false does not switch the modules off; once on, they remain active.
    d.SetCalcSubstances2(false);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(d.FCMSubstances2[k]->GetActive());
}

// Nitrogen at 20 C, its inlet pressure to be solved and nothing else given: no inlet density. The outlet gas
// density follows the outlet pressure, within 0.5 % of the ideal gas (M 28.0134 g/mol; its real-gas factor at
// 6 bar and 20 C is 0.9986), also after the fluid was water, whose density at the outlet stood before.
TEST_F(CVTest, WithoutAnInletDensityTheOutletStateFollowsItsInputs)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    d.Storno();
    d.SetActive(true);
    m.WhatToCalculate->SetSwitchStatus(ccP1);
    m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phLiquid);
    Enter(m.T1, 20);
    Enter(m.p2, 6);
    // Confirms that a liquid density is really in place before the fluid changes. Left over, 998
    // would be more than a hundred times the nitrogen density of about 6.9 expected next, so the
    // check below could not miss it.
    ASSERT_NEAR(double(m.rho2Star->GetCalcValue()), 998.2, 1);
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    m.GasMedium->SetSwitchStatus(2);
    // Precondition of the case: if an inlet density were available, the outlet density could be
    // reached another way and the checks below would not test this path.
    ASSERT_TRUE(IsNA(m.Rho1->GetCalcValue()));
    // Ideal gas density p M / (R T) in kg/m3: 1e5 turns bar into Pa, M is in kg/mol and 293.15 K
    // is 20 C. For 6 bar this is 600000 x 0.0280134 / 2437.4, about 6.896; dividing by the
    // real-gas factor 0.9986 gives about 6.906, well inside the 0.5 % band of 0.034.
    const auto idealGas = [](Extended bar) { return double(bar * 1e5L * 0.0280134L / (8.314462L * 293.15L)); };
    EXPECT_NEAR(double(m.rho2Star->GetCalcValue()), idealGas(6), 0.005 * idealGas(6));
    // A second pressure with the fluid unchanged shows that the density is recalculated on each
    // input: half the pressure must give about half the density, 3.45.
    Enter(m.p2, 3);
    EXPECT_NEAR(double(m.rho2Star->GetCalcValue()), idealGas(3), 0.005 * idealGas(3));
}

TEST_F(CVTest, TheSizingModulesReadThePhaseFlagOfTheirDocument)
{
    TSCM3ControlValves d;
    EXPECT_FALSE(d.FCMControlValves[1]->GetIsPhaseCM());
    // Set once on the document, the flag is seen by the main module and by the sizing modules with
    // no activation or recalculation in between. Points 1 and 4 stand for the ends of the range.
    d.SetIsPhaseMCM(true);
    EXPECT_TRUE(d.GetMCMControlValves()->IsPhaseMCM());
    EXPECT_TRUE(d.FCMControlValves[1]->GetIsPhaseCM());
    EXPECT_TRUE(d.FCMControlValves[4]->GetIsPhaseCM());
}

} // namespace

namespace {

TEST_F(CVTest, AResetRecalculatesTheSizingOfPointsOneToThreeButNotTheFreePoint)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    // Five slots let the point number serve directly as index; slot 0 stays unused.
    std::array<int, 5> calculated{};
    // Attached after activation, so calculations caused by SetActive are not counted. The handler
    // copies k, which changes with each pass of the loop, but refers to the shared counters. The
    // checks ask for at least 1 because a reset may calculate a point more than once.
    for (int k = 1; k <= 4; ++k) d.FCMControlValves[k]->AfterCalculate = [&calculated, k](TObject*) { ++calculated[k]; };
    d.Reset();
    EXPECT_GE(calculated[1], 1);
    EXPECT_GE(calculated[2], 1);
    EXPECT_GE(calculated[3], 1);
    EXPECT_EQ(calculated[4], 0);
    // The valve database's reset after taking a valve is the document's.
    ASSERT_TRUE(static_cast<bool>(d.FCMValveDataBase->ResetProc()));
    // Clears the counts of the first reset; otherwise the next check on point 1 would pass even if
    // the procedure did nothing.
    calculated = {};
    // The first pair of parentheses fetches the stored procedure, the second runs it. It must show
    // the same pattern as d.Reset(): point 1 calculated, point 4 not.
    d.FCMValveDataBase->ResetProc()();
    EXPECT_GE(calculated[1], 1);
    EXPECT_EQ(calculated[4], 0);
}

} // namespace

namespace {

TEST_F(CVTest, AControlValveDocumentReadsBackWhatItSaved)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // The inputs mix text, numbers, a switch, a check box and a unit choice, so that each kind of
    // stored state has to survive the file.
    m.FluidName->SetText(QStringLiteral("Wasser"));
    Enter(m.P1, 10.0L);
    Enter(m.T1, 20.0L);
    Enter(m.Qm, 10000.0L);
    m.NoiseNormLiquid->SetSwitchStatus(1);
    m.RecommendChar->SetChecked(true);
    Enter(m.pwiAp2, 40.0L);
    m.p2Ap3->SetCalcUnitNo(1);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("valve.MCV"));
    ASSERT_TRUE(d.SaveToFile(file, true));
    TSCM3ControlValves read;
    read.SetActive(true);
    ASSERT_TRUE(read.ReadFromFile(file, true));
    const TCalcItemList& items = d.CalcItemsInDeclarationOrder();
    // Equal sizes are asserted before the loop because it indexes both lists with the same i. It
    // also relies on both documents declaring their items in the same order.
    ASSERT_EQ(items.size(), read.CalcItemsInDeclarationOrder().size());
    // A lower bound of 649 items, so that the comparison below cannot pass merely because the
    // lists are short or empty.
    EXPECT_GE(items.size(), std::size_t(477 + 59 + 38 + 53 + 22));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->GetName().toStdString());
        EXPECT_EQ(items[i]->GetText(), read.CalcItemsInDeclarationOrder()[i]->GetText());
    }
    // The loop compares displayed texts; these two checks look at the stored value and the chosen
    // unit themselves.
    EXPECT_EQ(read.GetMCMControlValves()->pwiAp2->GetValue(), 40.0L);
    EXPECT_EQ(read.GetMCMControlValves()->p2Ap3->GetCalcUnitNo(), 1);
}

} // namespace

namespace {

TEST_F(CVTest, TheDocumentShowsTheMainModulesItemsAsItsOwn)
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    // Compares pointers, not values: the document hands out the main module's own item, so a
    // change made through either is seen by both.
    EXPECT_EQ(d.GetkvAp2(), m.kvAp2);
    EXPECT_EQ(d.GetkvAp2(), d.GetkvAp2());
    EXPECT_EQ(d.CalcItemByName(QStringLiteral("kvAp2")), m.kvAp2);
    // A write only redirects the main module's member; the old item lives on, owned by its module.
    TInOutParameter* old = m.kvAp2;
    d.SetkvAp2(m.kvAp3);
    EXPECT_EQ(m.kvAp2, m.kvAp3);
    // Lookup by name does not go through the redirected member: it still finds the original item
    // although m.kvAp2 now points to the one of point 3.
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("kvAp2")), old);
    d.SetkvAp2(old);
    TModifyParameter* fd75 = m.fd_75;
    d.Setfd_75c(fd75);
    EXPECT_EQ(d.Getfd_75c(), fd75);

    // The document's spellings name the items.
    EXPECT_EQ(d.Getqmax(), m.QMax);
    EXPECT_EQ(m.QMax->GetName(), QStringLiteral("qmax"));
    EXPECT_EQ(m.SigmaIDAp3->GetName(), QStringLiteral("SigmaIdAp3"));
    EXPECT_EQ(m.XPulp->GetName(), QStringLiteral("xPulp"));
    EXPECT_EQ(m.pl1Ap2->GetName(), QStringLiteral("Pl1Ap2"));
    EXPECT_EQ(d.GetApplication(), m.ApplicationOf);
    // Not published: no items of the document.
    for (const char* name : {"t2wiAp2", "t2wiAp3", "a1", "XVol", "V1", "Cv1", "V1ApX", "UseStoredValveData"})
        EXPECT_FALSE(d.HasCalcItem(QString::fromLatin1(name))) << name;
    // Being unpublished affects the lookup by name, not the accessor: a1 is no item of the
    // document, yet its getter still returns the main module's item.
    EXPECT_EQ(d.Geta1(), m.a1);
    // Comparing addresses proves that the document returns the list held by point 1's resistor
    // module and not a copy of it.
    EXPECT_EQ(&d.GetResistorList(), &d.FCMResistor[1]->ResistorList());
    EXPECT_EQ(d.GetCMValveDataBase(), d.FCMValveDataBase);

    // The file's item tags carry the items' names.
    TSCM3ControlValves other;
    // The lookup ignores case while the item keeps its own spelling: asking for "QMAX" returns the
    // item named "qmax".
    EXPECT_EQ(other.CalcItemByName(QStringLiteral("QMAX"))->GetName(), QStringLiteral("qmax"));
}

} // namespace

namespace {

TEST_F(CVTest, ACopyOfTheDocumentCarriesItsValuesAndFlag)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    Enter(m.P1, 12.0L);
    Enter(m.pwiAp3, 30.0L);
    d.SetUseStoredValveData(true);
    TAncestorCalcModule* destination = nullptr;
    std::unique_ptr<TAncestorCalcModule> made;
    // Called with a null destination, Clone creates the document itself. It sets destination to
    // the new object and passes ownership through made, so both refer to the same object and copy
    // must not be used after made is gone.
    d.Clone(nullptr, destination, nullptr, &made);
    auto* copy = dynamic_cast<TSCM3ControlValves*>(destination);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(made.get(), destination);
    // The copy needs a main module of its own; with a shared one, the value checks below would
    // pass without anything having been copied.
    EXPECT_NE(copy->GetMCMControlValves(), &m);
    EXPECT_EQ(copy->GetMCMControlValves()->P1->GetValue(), 12.0L);
    EXPECT_EQ(copy->GetMCMControlValves()->pwiAp3->GetValue(), 30.0L);
    EXPECT_TRUE(copy->GetUseStoredValveData());
    // The valve database reaches the flag by its name.
    EXPECT_TRUE(copy->FCMValveDataBase->GetUseStoredData());
    // The link works in both directions: writing through the database module changes the flag of
    // the document that contains it.
    copy->FCMValveDataBase->SetUseStoredData(false);
    EXPECT_FALSE(copy->GetUseStoredValveData());
    // A separate step after Clone, which leaves both nominal-size lists marked as modified in the
    // copy.
    copy->AfterClone();
    EXPECT_TRUE(copy->GetMCMControlValves()->ListDN->GetModified());
    EXPECT_TRUE(copy->GetMCMControlValves()->ListDN1->GetModified());
}

} // namespace

namespace {

// The shipped valve-type names (Daten/COVVTypeName): one language in the order of the valve types.
TEST_F(CVTest, TheValveSelectionListsTheValveTypesOfTheProgramsLanguageInTheirOrder)
{
    const QStringList german = {"Hubventil", "Drehstellventil", "Stellklappe", "Kugelhahn",
                                "Sonstige Ventile", "Gleitschieber", "Axialventil"};
    const QStringList english = {"Globe valve", "Rotary plug valve", "Butterfly valve", "Ball valve",
                                 "Other valves", "Slide valve", "Axial valve"};
    {
        TSCM3ControlValves d;
        const QStringList types = d.FCMValveDataBase->ValveType->GetValueList();
        EXPECT_EQ(types, german);
        // A type's position in the list must equal its enum value, because the switch status is a
        // position. indexOf gives -1 for a missing name, which fails here too.
        EXPECT_EQ(types.indexOf(QStringLiteral("Hubventil")), vtGlobe);
        EXPECT_EQ(types.indexOf(QStringLiteral("Stellklappe")), vtButterfly);
        EXPECT_EQ(types.indexOf(QStringLiteral("Axialventil")), vtAxial);
    }
    // The same when the name table shows every language (its language filter off).
    DataModuleVDB()->COVVTypeName().SetFiltered(false);
    // Built after the filter was switched off, so this document meets the unfiltered table from
    // the start. Names of other languages must not slip in, or the list would no longer match the
    // seven German ones.
    TSCM3ControlValves d;
    d.FCMValveDataBase->InitSwitches();
    EXPECT_EQ(d.FCMValveDataBase->ValveType->GetValueList(), german);
    DataModuleLanguages()->SetLanguageNo(1);
    DataModuleVDB()->COVVTypeName().SetFiltered(false);
    // The existing document is asked to rebuild its lists after the language change; the English
    // names must come in the same order, so a type keeps its position in either language.
    d.FCMValveDataBase->InitSwitches();
    EXPECT_EQ(d.FCMValveDataBase->ValveType->GetValueList(), english);
}

} // namespace

namespace {

TEST_F(CVTest, TheStoredValveFlagTravelsInSnapshotsAndUndo)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    d.SetUseStoredValveData(true);
    const QByteArray snapshot = d.SaveSnapshot(false);
    // Flips the flag after the snapshot was taken, so that the true read afterwards can come only
    // from loading it.
    d.SetUseStoredValveData(false);
    d.LoadSnapshot(snapshot);
    EXPECT_TRUE(d.GetUseStoredValveData());

    d.SetUseHistory(true);
    // The history starts while the flag is true, which makes that the state to return to. The
    // change to false must come after this and before AddToHistory, so that undo has an earlier,
    // different state to restore.
    d.InitHistory();
    d.SetUseStoredValveData(false);
    d.AddToHistory();
    ASSERT_TRUE(d.GetCanUndo());
    ASSERT_TRUE(d.UnDo());
    EXPECT_TRUE(d.GetUseStoredValveData());
}

} // namespace
