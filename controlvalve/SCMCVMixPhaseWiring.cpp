// The two-phase wiring: the main module feeds the liquid and the vapour sub-calculation and the correction
// module of each point, and their results come back; the inherited single-phase network stops delivering
// what they now deliver.

#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "controlvalve/SCMCVMixPhaseLists.h"
#include "fluids/cm/CCMSubstances.h"
#include "physics/CMControlValves.h"
#include "physics/CMMixedPhaseCorr.h"

namespace {

void AddAll(TConnections& list, const QStringList& pairs)
{
    list.AddConnections(pairs);
}

void DeleteAll(TConnections& list, const QStringList& pairs)
{
    list.DeleteConnections(pairs);
}

// The pair texts of one operating point: point 1's as given, else the entry for the point.
QString ForPoint(int k, const char* point1, const char* ap2, const char* ap3, const char* apX)
{
    // Any k other than 1, 2 or 3 selects the text of point X. Callers that treat point 1
    // separately pass an empty string for it, which is then not used.
    return QString::fromLatin1(k == 1 ? point1 : k == 2 ? ap2 : k == 3 ? ap3 : apX);
}

} // namespace

// Sets up the inherited network first, then the sub-documents, then the wiring. The order matters
// because the later steps delete pairs from inherited lists and overwrite switch settings.
void TSCMCVMixPhase::Init()
{
    TCustomSCM3ControlValves::Init();
    fCCxMv->SetEnabled(false);
    TMCMCvMixPhase* m = GetMCMCvMixPhase();
    m->GlobeType->SetSwitchStatus(0);
    TCustomMCM3ControlValves* liquid = FSCMLiquid->GetMCMControlValves();
    liquid->Phase->SetSwitchStatus(phLiquid);
    // SaturatedPhase is in neither the liquid nor the gas input lists, so the values set here, 0
    // for liquid and 1 for vapour, are not overwritten by the connectors.
    liquid->SaturatedPhase->SetSwitchStatus(0);
    TCustomMCM3ControlValves* vapour = FSCMVapour->GetMCMControlValves();
    // Starting values for Phase and GasMedium: the gas input list connects both to the main
    // module's PhaseV and GasMediumV.
    vapour->Phase->SetSwitchStatus(phGasOp);
    vapour->SaturatedPhase->SetSwitchStatus(1);
    vapour->GasMedium->SetSwitchStatus(2);
    FSCMLiquid->DetachPipes();
    FSCMVapour->DetachPipes();
    FCalcSourceLiquid->SetLinkedCalcModule(FSCMLiquid);
    FCalcSourceVapour->SetLinkedCalcModule(FSCMVapour);
    WireSubCalculations();
    WireCorrections();
    // Last, because it enables the connectors whose lists the two calls before it have filled.
    InitMixPhase();
}

// Fills three connectors that all start at the main module's source: one to the liquid document
// and two alternatives to the vapour document. The gas lists have to be complete before the vapour
// connector copies them.
void TSCMCVMixPhase::WireSubCalculations()
{
    using namespace MixLists;
    TCalcSource* main = CalcSourceCustomMCM1();
    FCalcConnectorLiquid->SetCalcTarget(FCalcSourceLiquid);
    FCalcConnectorLiquid->SetCalcSource(main);
    FCalcConnectorLiquid->ChangeLists([&] {
        AddAll(FCalcConnectorLiquid->InConnections(), MixExpandPairs(cLiquidIn));
        AddAll(FCalcConnectorLiquid->InDataPump(), MixExpandPairs(cLiquidInPump));
        AddAll(FCalcConnectorLiquid->OutConnections(), MixExpandPairs(cLiquidOut));
    });

    FCalcConnectorGas->SetCalcTarget(FCalcSourceVapour);
    FCalcConnectorGas->SetCalcSource(main);
    AddAll(FCalcConnectorGas->InConnections(), MixExpandPairs(cGasIn));
    AddAll(FCalcConnectorGas->OutConnections(), MixExpandPairs(cGasOut));
    AddAll(FCalcConnectorGas->InDataPump(), MixExpandPairs(cGasInPump));

    // The vapour of the liquid itself: the gas lists, with the liquid's fluid in place of the second one's.
    TCalcConnector* v = FCalcConnectorVapour;
    v->SetCalcTarget(FCalcSourceVapour);
    v->SetCalcSource(main);
    v->SetNoCircleCheck(true);
    // Stays off here and in InitMixPhase, so that after Init the second phase is served by the gas
    // connector.
    v->SetEnabled(false);
    // Takes the gas lists as they are at this moment; a pair added to the gas connector further
    // down would not be part of the pattern.
    v->InConnections().SetConnectionList(FCalcConnectorGas->InConnections().ConnectionList());
    v->InDataPump().SetConnectionList(FCalcConnectorGas->InDataPump().ConnectionList());
    v->OutConnections().SetConnectionList(FCalcConnectorGas->OutConnections().ConnectionList());
    v->OutDataPump().SetConnectionList(FCalcConnectorGas->OutDataPump().ConnectionList());
    // Deleting comes before adding: with "FluidnameV|Fluidname" left in, the sub-document's
    // Fluidname would be fed from both the second fluid and the liquid.
    DeleteAll(v->InConnections(), MixExpandPairs(cVapourInDeleted));
    AddAll(v->InDataPump(), MixExpandPairs(cVapourInPumpAdded));
    AddAll(v->OutDataPump(), MixExpandPairs(cVapourOutPumpAdded));
}

// Links each correction module to its source, then fills one connector per point. Point 1 has all
// its inputs as connections; for the others the seven shared switches go through the data pump and
// the point's own values through connections.
void TSCMCVMixPhase::WireCorrections()
{
    using namespace MixLists;
    for (int k = 1; k <= 4; ++k) fCalcSourceCMMixedPhaseCorr[k]->SetLinkedCalcModule(fCMMixedPhaseCorr[k]);
    TCalcSource* main = CalcSourceCustomMCM1();
    for (int k = 1; k <= 4; ++k) {
        TCalcConnector* c = fCalcConnectorCMMixedPhaseCorr[k];
        c->SetCalcSource(main);
        c->SetCalcTarget(fCalcSourceCMMixedPhaseCorr[k]);
        c->ChangeLists([&] {
            if (k == 1) {
                AddAll(c->InConnections(), MixExpandPairs(cCorrectionIn));
                AddAll(c->OutConnections(), MixExpandPairs(cCorrectionOut));
            } else {
                AddAll(c->InDataPump(), MixExpandPairs(cCorrectionPointInPump));
                AddAll(c->InConnections(), MixPointPairs(cCorrectionPointIn, k));
                AddAll(c->OutConnections(), MixPointPairs(cCorrectionPointOut, k));
            }
        });
        c->SetEnabled(true);
    }
}

// First removes what the single-phase network delivers, then enables the new connectors, and
// finally sets the switches of the main module. The wiring methods must have run before the first
// call, as the connectors enabled here get their lists there.
void TSCMCVMixPhase::InitMixPhase()
{
    TMCMCvMixPhase* m = GetMCMCvMixPhase();
    // The null entry at index 0 lets the array be indexed by point, 1 to 4, like the other
    // per-point members; the loops start at 1 and never touch it.
    const TCCMSubstances* substances[] = {nullptr, CCMSubstances1(), CCMSubstances2(), CCMSubstances3(),
                                          CCMSubstancesX()};
    // Sets the value before the lock. It is called again after later blocks, so the switch ends at
    // 0 and read-only.
    const auto lockWhatToCalculate = [m] {
        m->WhatToCalculate->SetSwitchStatus(0);
        m->WhatToCalculate->SetReadOnly(true);
    };
    const auto lockChangePhase = [m] {
        m->ChangePhase->SetChecked(false);
        m->ChangePhase->SetReadOnly(true);
    };

    for (int k = 1; k <= 4; ++k) fCalcConnectorMixedDensity[k]->SetEnabled(false);
    for (int k = 1; k <= 4; ++k) {
        const QString s = ForPoint(k, "", "Ap2", "Ap3", "ApX");
        // Eta1 and Ny1 now come back from the liquid document and Rho1 from the corrections; with
        // these pairs left in, each would have two suppliers. For k = 2 the deleted pairs are
        // "Eta1|Eta1Ap2", "Ny1|Ny1Ap2" and "Rho1|Rho1Ap2".
        DeleteAll(substances[k]->MainConnector().OutConnections(),
                  {QStringLiteral("Eta1|Eta1") + s, QStringLiteral("Ny1|Ny1") + s, QStringLiteral("Rho1|Rho1") + s});
    }
    for (int k = 1; k <= 4; ++k) {
        // Point 1 keeps this pair among its connections, the other points in their data pump, so
        // the deletion has to look in a different list.
        TConnections& list = k == 1 ? FCalcConnectorMain[k]->InConnections() : FCalcConnectorMain[k]->InDataPump();
        list.DeleteConnection(QStringLiteral("WhatToCalculate|WhatToCalculate"));
        FCalcConnectorMain[k]->OutConnections().DeleteConnection(
            ForPoint(k, "FlowState|FlowState", "FlowState|FlowStateAp2", "FlowState|FlowStateAp3",
                     "FlowState|FlowStateApx"));
    }
    for (int k = 1; k <= 4; ++k)
        FCalcConnectorVDMA79[k]->InConnections().AddConnection(
            ForPoint(k, "rho2|rho2v", "rho2Ap2|rho2v", "rho2Ap3|rho2v", "rho2Apx|rho2v"));
    // LpAa and PVer are written by the correction modules, which join the values of both phases,
    // so the noise connectors must stop writing them.
    for (int k = 1; k <= 4; ++k) {
        const QString s = ForPoint(k, "", "Ap2", "Ap3", "ApX");
        for (TCalcConnector* noise :
             {FCalcConnectorVDMA79[k], FCalcConnectorVDMA89[k], FCalcConnectorISA89[k], FCalcConnectorIEC2003[k]})
            DeleteAll(noise->OutConnections(), {QStringLiteral("LpAa|LpAa") + s, QStringLiteral("PVer|PVer") + s});
    }
    lockWhatToCalculate();
    lockChangePhase();
    for (int k = 1; k <= 4; ++k) {
        // Qm must no longer be overwritten by a calculated flow. Point 1 has the additional pair
        // for QmNC, which the other points do not list here.
        TConnections& out = FCalcConnectorCalcQm[k]->OutConnections();
        if (k == 1)
            DeleteAll(out, {QStringLiteral("Qm|Qm"), QStringLiteral("QmNC|QmNC")});
        else
            out.DeleteConnection(ForPoint(k, "", "Qm|QmAp2", "Qm|QmAp3", "Qm|QmApX"));
    }
    // These modules are set to 1 while the main module's own switch is held at 0; the
    // WhatToCalculate pairs were taken out of FCalcConnectorMain above.
    for (int k = 1; k <= 4; ++k) FCMControlValves[k]->WhatToCalculate->SetSwitchStatus(1);
    // Reverses the direction of kv: it is no longer returned from here but pumped in, since the
    // corrections now deliver it. For k = 3 this deletes "qmAp3|qm" and "kv|kvAp3" and adds
    // "kvAp3|kv". The connector is off while its lists change.
    for (int k = 1; k <= 4; ++k) {
        TCalcConnector* c = FCalcConnectorCalcKv[k];
        c->SetEnabled(false);
        c->InConnections().DeleteConnection(ForPoint(k, "qm|qm", "qmAp2|qm", "qmAp3|qm", "qmApX|qm"));
        if (k == 1)
            DeleteAll(c->OutConnections(), {QStringLiteral("kv|kv"), QStringLiteral("kvNC|kvNC")});
        else
            c->OutConnections().DeleteConnection(ForPoint(k, "", "kv|kvAp2", "kv|kvAp3", "kv|kvApX"));
        c->InDataPump().AddConnection(ForPoint(k, "kv|kv", "kvAp2|kv", "kvAp3|kv", "kvApX|kv"));
        c->SetEnabled(true);
    }
    lockWhatToCalculate();
    lockChangePhase();
    FCalcConnectorLiquid->SetEnabled(true);
    FCalcConnectorGas->SetEnabled(true);
    FCalcConnectorVapour->SetEnabled(false);
    fCalcConnectorCharIn->SetEnabled(false);
    // The target names count the points with a plain digit, so xFG2LAp2 goes to xFG2L2. Points 1
    // to 3 have a pair; X has none.
    AddAll(fCalcConnectorCharIn->InConnections(), {QStringLiteral("xFG2L|xFG2L1"), QStringLiteral("xFG2LAp2|xFG2L2"),
                                                   QStringLiteral("xFG2LAp3|xFG2L3")});
    fCalcConnectorCharIn->SetEnabled(true);
    for (int k = 1; k <= 4; ++k) fCalcConnectorCMMixedPhaseCorr[k]->SetEnabled(true);
    // The index given here is the switch status that selects the item: 0 for RhoNV, 1 for RiV, 2
    // for MV. The status 0 set further down therefore selects RhoNV.
    m->RhoNRiMV->AddRadioItem(m->RhoNV, 0);
    m->RhoNRiMV->AddRadioItem(m->RiV, 1);
    m->RhoNRiMV->AddRadioItem(m->MV, 2);
    lockWhatToCalculate();
    m->UseResistors->SetChecked(false);
    m->UseResistors->SetReadOnly(true);
    // Checked for the second phase, whereas the main module's plain ChangePhase is held unchecked
    // and read-only.
    m->ChangePhaseV->SetChecked(true);
    m->UseExtFluidV->SetChecked(true);
    m->RhoNRiMV->SetSwitchStatus(0);
    m->StandardConditionsV->SetSwitchStatus(0);
    m->PulpeTypeV->SetSwitchStatus(0);
    m->ZnV->SetValue(1);
    FSCMVapour->GetMCMControlValves()->DaP->SetIsUsed(true);
    m->ChangePhase->SetChecked(false);
    m->ChangePhase->SetReadOnly(true);
    m->ChangePhase->SetUtilized(false);
    m->GasMedium->SetSwitchStatus(0);
    m->GasMedium->SetReadOnly(true);
    m->GasMedium->SetUtilized(false);
    // The argument is a bit mask with one bit per visible entry, so both phase constants must be
    // smaller than the width of an unsigned int. The status set next has to be one of these two.
    m->Phase->SetVisibleIndexes(TVisibleIndexes((1u << phMixPhaseV) | (1u << phMixPhaseG)));
    m->Phase->SetSwitchStatus(phMixPhaseG);
    // These values arrive from the liquid document's xFG and are passed on to the corrections.
    TCalcModule::MakeUtilized({m->xFG2L, m->xFG2LAp2, m->xFG2LAp3, m->xFG2LApX});
    m->WhatToCalculate->SetUtilized(false);
}
