/*
 * Runs a valve calculation for a flow of two phases by way of two complete sub-calculations, one
 * for the liquid and one for the vapour, and a correction module for each of four points. The
 * constructor creates the parts, lets Init wire them while both sub-calculations are held in an
 * update bracket, and then closes the brackets. Before the first step of a calculation a watchdog
 * guard is set up in fWatchDogRun, and it is released after the last one. Because a calculation
 * can also end by an exception or without its closing step, EndUpdate, Refresh and the destructor
 * release the guard too.
 */
#include "controlvalve/SCMCVMixPhase.h"

#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "databases/calcmodules/CompoundParts.h"
#include "foundation/ui/KelDictionary.h"
#include "physics/CMMixedPhaseCorr.h"

MX_DEFINE_CREATABLE_CLASS(TSCMCVMixPhase, "TSCMCVMixPhase", TCustomSCM3ControlValves)

namespace {

// Passed to the base constructor as a factory, so that the base builds its main module as a
// TMCMCvMixPhase although it knows just the general type.
std::unique_ptr<TCustomMCM3ControlValves> MakeMixPhaseMain(TObject* owner)
{
    return std::make_unique<TMCMCvMixPhase>(owner);
}

} // namespace

template <class T>
T* TSCMCVMixPhase::NewPart(const char* name)
{
    // The document owns the part from here on; the caller gets a plain pointer. The four parts of
    // a kind made in the constructor's loop are all passed in with the same name.
    T* part = AddPart(std::make_unique<T>(this));
    NickName(QString::fromLatin1(name), *part, *this);
    return part;
}

TSCMCVMixPhase::TSCMCVMixPhase(TObject* owner) : TCustomSCM3ControlValves(owner, MakeMixPhaseMain)
{
    const auto source = [this](const char* name, int k) {
        // Sources are no components; they take the numbered names the point's components take.
        QString text = QString::fromLatin1(name);
        // The first source keeps the plain name and the count starts with the second: k = 1 gives
        // fCalcSourceCMMixedPhaseCorr, k = 2 adds 1 and k = 4 adds 3.
        if (k > 1) text += QString::number(k - 1);
        TCalcSource* s = AddSource(std::make_unique<TCalcSource>(this));
        s->SetName(text);
        return s;
    };
    FSCMLiquid = NewPart<TSCM3ControlValves>("FSCMLiquid");
    FSCMLiquid->SetIsPhaseMCM(true);
    // Each sub-calculation stays in one bracket until the wiring is done: otherwise every change that reaches
    // it on the way closes a bracket of its own, with the end of a calculation, its message clean-up and the
    // delivery of its sources' events each time.
    FSCMLiquid->BeginUpdate();
    FCalcConnectorLiquid = NewPart<TCalcConnector>("FCalcConnectorLiquid");
    FCalcSourceLiquid = source("FCalcSourceLiquid", 1);
    FSCMVapour = NewPart<TSCM3ControlValves>("FSCMVapour");
    FSCMVapour->SetIsPhaseMCM(true);
    FSCMVapour->BeginUpdate();
    FCalcConnectorVapour = NewPart<TCalcConnector>("FCalcConnectorVapour");
    FCalcConnectorGas = NewPart<TCalcConnector>("FCalcConnectorGas");
    FCalcSourceVapour = source("FCalcSourceVapour", 1);
    // The index is the point number, from 1 to 4, and SetCMContainer uses it in the same way.
    for (int k = 1; k <= 4; ++k) {
        fCalcConnectorCMMixedPhaseCorr[k] = NewPart<TCalcConnector>("fCalcConnectorCMMixedPhaseCorr");
        fCalcSourceCMMixedPhaseCorr[k] = source("fCalcSourceCMMixedPhaseCorr", k);
        fCMMixedPhaseCorr[k] = NewPart<TCMMixedPhaseCorr>("fCMMixedPhaseCorr");
    }
    // Comes after the last part is created, since the wiring needs both ends of each connection.
    Init();
    FSCMLiquid->EndUpdate(true);
    FSCMVapour->EndUpdate(true);
    AfterCreate();
}

TSCMCVMixPhase::~TSCMCVMixPhase()
{
    // Teardown is announced first and the guard released next, before any part goes.
    BeginTeardown();
    fWatchDogRun.reset();
    // The ties to the sub-calculations and correction modules go while both of their ends live.
    for (int k = 4; k >= 1; --k)
        if (fCalcConnectorCMMixedPhaseCorr[k]) RemoveComponent(fCalcConnectorCMMixedPhaseCorr[k]).reset();
    // RemoveComponent hands the connector over and reset destroys it at once. The order is the
    // reverse of the one in which the constructor made them.
    for (TCalcConnector* c : {FCalcConnectorGas, FCalcConnectorVapour, FCalcConnectorLiquid})
        if (c) RemoveComponent(c).reset();
}

QString TSCMCVMixPhase::ModuleDescription() const
{
    return Translate(QStringLiteral("Berechnung und Optimierung von Stellventilen mit 2-Phasen-Stroemung"));
}

void TSCMCVMixPhase::DeclareDocumentItems()
{
    // The base has to declare its items first: the first list then takes some of those names out
    // again, and the second adds the ones of this document.
    TCustomSCM3ControlValves::DeclareDocumentItems();
    TMCMCvMixPhase* m = GetMCMCvMixPhase();
    if (!m) return;
#define MIX_UNDECLARE(Name) UndeclareItem(QStringLiteral(#Name));
    MIX_UNPUBLISHED_PROPERTIES(MIX_UNDECLARE)
#undef MIX_UNDECLARE
#define MIX_DECLARE(DocName, Member, Type) DeclareItem(QStringLiteral(#DocName), m->Member);
    MIX_DOCUMENT_PROPERTIES(MIX_DECLARE)
#undef MIX_DECLARE
}

void TSCMCVMixPhase::Storno()
{
    // The base resets first, so that the settings below have the last word.
    TCustomSCM3ControlValves::Storno();
    TMCMCvMixPhase* m = GetMCMCvMixPhase();
    if (!m || !m->PhaseV) return;
    m->ChangePhase->SetChecked(false);
    // The visible entries are a bit mask with one bit per phase. Two are offered here, and the
    // status set next is one of them.
    m->Phase->SetVisibleIndexes(TVisibleIndexes((1u << phMixPhaseV) | (1u << phMixPhaseG)));
    m->Phase->SetSwitchStatus(phMixPhaseG);
    m->GasMediumV->SetSwitchStatus(2);
    TCalcModule::HideIfMinus({m->KvKvs, m->kvkvsAp2, m->kvkvsAp3, m->kvkvsApX});
    // Covers twelve quantities at four points each and marks the items as used, whatever state
    // they had before.
    for (TCalcItem* i : TCalcItemList{m->LpAaL, m->LpAaLAp2, m->LpAaLAp3, m->LpAaLApX, m->LpAaV, m->LpAaVAp2,
                                      m->LpAaVAp3, m->LpAaVApX, m->PVerL, m->PVerLAp2, m->PVerLAp3, m->PVerLApX,
                                      m->PVerV, m->PVerVAp2, m->PVerVAp3, m->PVerVApX, m->QvL, m->QvLAp2,
                                      m->QvLAp3, m->QvLApX, m->QvV, m->QvVAp2, m->QvVAp3, m->QvVApX, m->T2LP,
                                      m->T2LPAp2, m->T2LPAp3, m->T2LPApX, m->T2VP, m->T2VPAp2, m->T2VPAp3,
                                      m->T2VPApX, m->QmL, m->QmLAp2, m->QmLAp3, m->QmLApX, m->QmV, m->QmVAp2,
                                      m->QmVAp3, m->QmVApX, m->fmss, m->fmssAp2, m->fmssAp3, m->fmssApX, m->xv1,
                                      m->xv1Ap2, m->xv1Ap3, m->xv1ApX})
        i->SetIsUsed(true);
    TCalcModule::HideIfMinus({m->fmss, m->fmssAp2, m->fmssAp3, m->xv1, m->xv1Ap2, m->xv1Ap3});
    TCalcModule::MakeUtilized({m->xFG1, m->xFG1Ap2, m->xFG1Ap3, m->xFG, m->xFGAp2, m->xFGAp3});
    TCalcModule::MakeNotUtilized({m->dt,     m->T2orDtv, m->WIApplication, m->WIType, m->FlowType,
                                  m->FlowTypeAp2, m->FlowTypeAp3, m->FlowTypeApX, m->pwi, m->dpowi,
                                  m->twi,    m->pvwi,    m->tvwi,          m->qmwi,   m->pwiAp2,
                                  m->twiAp2, m->pvwiAp2, m->tvwiAp2,       m->qmwiAp2, m->pwiAp3,
                                  m->twiAp3, m->pvwiAp3, m->tvwiAp3,       m->qmwiAp3, m->pwiApX,
                                  m->twiApX, m->pvwiApX, m->tvwiApX,       m->qmwiApX});
    m->ViscosityTypeV->AddRadioItem(m->Eta1V, 0);
    m->ViscosityTypeV->AddRadioItem(m->Ny1V, 1);
    // A display unit chosen on one item of a pair is taken over by the other.
    const auto join = [](TCalcParameter* a, std::initializer_list<TCalcParameter*> others) {
        // Ties the first item to each of the others, so the liquid and vapour items are linked
        // through the common one.
        for (TCalcParameter* b : others) a->SynchronizeUnits(b);
    };
    join(m->Eta1, {m->eta1L, m->Eta1V});
    join(m->Eta1Ap2, {m->eta1LAp2, m->eta1VAp2});
    join(m->Eta1Ap3, {m->eta1LAp3, m->eta1VAp3});
    join(m->Rho1, {m->rho1L, m->Rho1V});
    join(m->Rho1Ap2, {m->rho1LAp2, m->rho1VAp2});
    join(m->Rho1Ap3, {m->rho1LAp3, m->rho1VAp3});
    join(m->cf2, {m->cf2L, m->cf2LAp2, m->cf2LAp3, m->cf2LApX});
    join(m->rho2, {m->rho2L, m->rho2v});
    join(m->rho2Ap2, {m->rho2LAp2, m->rho2vAp2});
    join(m->rho2Ap3, {m->rho2LAp3, m->rho2vAp3});
    join(m->Ny1, {m->Ny1V});
    join(m->Ny1Ap2, {m->ny1VAp2});
    join(m->Ny1Ap3, {m->ny1VAp3});
}

void TSCMCVMixPhase::CopyOp(int point)
{
    // Any point other than 2 is treated as point 3. Only empty items are filled: a density already
    // entered for the point stays, and an empty rho1LAp2 takes the value of rho1L. The guard keeps
    // the base's copying and the six items here together.
    TMCMCvMixPhase* m = GetMCMCvMixPhase();
    TSetValuesGuard bracket(*this);
    if (point == 2) {
        TCustomSCM3ControlValves::CopyOp2();
        m->rho1LAp2->AssignIfEmpty(*m->rho1L);
        m->rho2LAp2->AssignIfEmpty(*m->rho2L);
        m->cf2LAp2->AssignIfEmpty(*m->cf2L);
        m->kappa1VAp2->AssignIfEmpty(*m->Kappa1V);
        m->rho1VAp2->AssignIfEmpty(*m->Rho1V);
        m->rho2vAp2->AssignIfEmpty(*m->rho2v);
    } else {
        TCustomSCM3ControlValves::CopyOp3();
        m->rho1LAp3->AssignIfEmpty(*m->rho1L);
        m->rho2LAp3->AssignIfEmpty(*m->rho2L);
        m->cf2LAp3->AssignIfEmpty(*m->cf2L);
        m->kappa1VAp3->AssignIfEmpty(*m->Kappa1V);
        m->rho1VAp3->AssignIfEmpty(*m->Rho1V);
        m->rho2vAp3->AssignIfEmpty(*m->rho2v);
    }
}

void TSCMCVMixPhase::StornoOp(int point)
{
    // Counterpart of CopyOp: it resets the same six items of the point, after the base has reset
    // its own.
    TMCMCvMixPhase* m = GetMCMCvMixPhase();
    TSetValuesGuard bracket(*this);
    if (point == 2) {
        TCustomSCM3ControlValves::StornoOp2();
        for (TCalcItem* i : TCalcItemList{m->rho1LAp2, m->rho2LAp2, m->cf2LAp2, m->kappa1VAp2, m->rho1VAp2,
                                          m->rho2vAp2})
            i->Storno();
    } else {
        TCustomSCM3ControlValves::StornoOp3();
        for (TCalcItem* i : TCalcItemList{m->rho1LAp3, m->rho2LAp3, m->cf2LAp3, m->kappa1VAp3, m->rho1VAp3,
                                          m->rho2vAp3})
            i->Storno();
    }
}

void TSCMCVMixPhase::CopyOp2() { CopyOp(2); }
void TSCMCVMixPhase::CopyOp3() { CopyOp(3); }
void TSCMCVMixPhase::StornoOp2() { StornoOp(2); }
void TSCMCVMixPhase::StornoOp3() { StornoOp(3); }

// Ignores the count handed in and counts the main module's own entries instead. Without a main
// module the answer is 1, the lowest count there is.
Byte TSCMCVMixPhase::PointsInUse(Byte) const
{
    const TMCMCvMixPhase* m = GetMCMCvMixPhase();
    return TCustomMCM3SubstancesMaterialPipe::OperatingPointCount(m ? m->CountEnteredOps() : 1);
}

void TSCMCVMixPhase::SetCMContainer(teNoPs point, TCalcMessageContainer* container)
{
    TCustomSCM3ControlValves::SetCMContainer(point, container);
    // The range is tested before the index is used, so a point value outside 1 to 4 is handled by
    // the base alone.
    if (point >= 1 && point <= 4 && fCMMixedPhaseCorr[point]) fCMMixedPhaseCorr[point]->SetCalcMessages(container);
}

void TSCMCVMixPhase::DoBeforeFirstCalculate()
{
    TCustomSCM3ControlValves::DoBeforeFirstCalculate();
    // A run left open by a bracket that closed without its end gives its precision back first.
    fWatchDogRun.reset();
    // The guard stays in the member so that it outlives this method and covers the whole
    // calculation up to DoAfterLastCalculate.
    fWatchDogRun.emplace(3);
}

void TSCMCVMixPhase::DoAfterLastCalculate()
{
    // Releases the guard in a destructor, so that it goes after the base has finished and also
    // when the base throws.
    struct TStop
    {
        std::optional<TWatchDogGuard>& Run;
        ~TStop() { Run.reset(); }
    } stop{fWatchDogRun};
    TCustomSCM3ControlValves::DoAfterLastCalculate();
}

void TSCMCVMixPhase::EndUpdate(bool refresh)
{
    // An error inside a nested bracket leaves the counter above 0, and the guard then stays, since
    // the outer calculation is still open. At 0 nothing else would end the run at this point. The
    // exception goes on to the caller in both cases.
    try {
        TCustomSCM3ControlValves::EndUpdate(refresh);
    } catch (...) {
        // A calculation that raised while the outermost bracket closed skipped the bracket's end.
        if (GetUpdateCounter() == 0) fWatchDogRun.reset();
        throw;
    }
}

void TSCMCVMixPhase::Refresh(bool historyOff)
{
    TCustomSCM3ControlValves::Refresh(historyOff);
    // Has no effect if the run has already ended, as resetting an empty optional does nothing.
    fWatchDogRun.reset();
}
