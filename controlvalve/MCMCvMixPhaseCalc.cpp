// The behaviour of the two-phase main module: the kind's display rules, the merged flow states, the densities
// of points 2, 3 and X from point 1 by the ideal-gas relation, and the control-valve checks on the result of
// the sub-calculations and correction modules.

#include "calc/sources/CalcConnector.h"
#include "controlvalve/MCMCvMixPhase.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "physics/CMControlValves.h"
#include "flowbasics/UBasicCalculation.h"

namespace {

constexpr int cKindVapour = 4; // liquid and its own vapour
constexpr int cKindGas = 5;    // liquid and a separate gas
constexpr int cSubstanceStandard = 2;
constexpr int cSubstanceGerg = 5;

// True just for a value the user has put in; calculated, overruled and database values count as
// not entered.
bool Entered(const TCalcItem* item) { return item->GetInputState() == isUser; }
// Missing is told by the NA marker and not by zero, so a pressure or density of 0 still counts as
// present.
bool Has(const TCalcParameter* p) { return !IsNA(p->GetCalcValue()); }
Extended C(const TCalcParameter* p) { return p->GetCalcValue(); }
Extended V(const TCalcParameter* p) { return p->GetValue(); }

// Null when the module has no owner or one of another class. The callers test for it, except
// ApplyTwoPhaseKind, which relies on CalcEvent having done so.
TSCMCVMixPhase* DocumentOf(const TMCMCvMixPhase& m) { return dynamic_cast<TSCMCVMixPhase*>(m.GetOwner()); }

// Two empty names are no fluid chosen yet, not the same fluid twice.
bool SameFluid(const QString& liquid, const QString& gas)
{
    // Upper and lower case make no difference: "Water" and "WATER" are one fluid. Testing one name
    // for emptiness is enough, since an empty name can equal only another empty one.
    return !liquid.isEmpty() && liquid.compare(gas, Qt::CaseInsensitive) == 0;
}

void SetItemsReadOnly(const TCalcItemList& items, bool value)
{
    for (TCalcItem* i : items) i->SetReadOnly(value);
}

} // namespace

void PerformFlowstate(TCalcListSwitch& target, const TCalcListSwitch& liquid, const TCalcListSwitch& vapour)
{
    // The order of the tests is the priority: a flashing liquid with a choked vapour gives
    // flashing. A vapour state other than choked has no influence, so a liquid that is itself
    // choked still shows up as choked through the last branch.
    if (liquid.GetSwitchStatus() == fsFlashing)
        target.SetSwitchStatus(fsFlashing);
    else if (vapour.GetSwitchStatus() == fsChokedFlow)
        target.SetSwitchStatus(fsChokedFlow);
    else
        target.SetSwitchStatus(liquid.GetSwitchStatus());
}

// An inactive module returns before the bracket opens. Once DoBeforeCalculate has succeeded,
// DoAfterCalculate runs exactly once on either way out, and an exception is passed on after it.
void TMCMCvMixPhase::Calculate()
{
    if (!GetActive()) return;
    DoBeforeCalculate();
    try {
        // Bits 4 and 5 give the mask 0x30, so these two kinds are the ones offered for selection.
        // Phase may still stand on another kind, which then takes the inherited calculation.
        Phase->SetVisibleIndexes(TVisibleIndexes((1u << cKindVapour) | (1u << cKindGas)));
        const int kind = Phase->GetSwitchStatus();
        if (kind != cKindVapour && kind != cKindGas)
            TCustomMCM3ControlValves::Calculate();
        else
            CalculateTwoPhase();
    } catch (...) {
        DoAfterCalculate();
        throw;
    }
    DoAfterCalculate();
}

// Mostly gathers and judges what the sub-calculations have found. The order matters: utilisation
// and operating points first, then merged states and derived densities, then the removal of
// messages, and last the checks that create new ones.
void TMCMCvMixPhase::CalculateTwoPhase()
{
    // Without a fitting document both parts stay null; the steps that need the document or the
    // parts are then skipped and the rest still runs.
    TSCMCVMixPhase* doc = DocumentOf(*this);
    TCustomMCM3ControlValves* liquid = doc ? doc->FSCMLiquid->GetMCMControlValves() : nullptr;
    TCustomMCM3ControlValves* vapour = doc ? doc->FSCMVapour->GetMCMControlValves() : nullptr;

    CheckPhaseAndFlashing();
    // Both start as null, are handed to CheckPipesBeforeCalculation and go on to CheckMessages and
    // CheckPipesAfterCalculation, so these three calls have to share the same pair.
    TCalcItem* pipeA = nullptr;
    TCalcItem* pipeB = nullptr;
    CheckPipesBeforeCalculation(pipeA, pipeB);
    MakeNotUtilized({tvc, tvcAp2, tvcAp3, UseResistors, ChangePhase, LARes, LaTot, LAResAp2, LaTotAp2, LAResAp3,
                     LaTotAp3, La1, la2, dLaRes});
    PerformOpParameters();
    HideIfMinus({LpAaL, LpAaLAp2, LpAaLAp3, LpAaV, LpAaVAp2, LpAaVAp3, PVerL, PVerLAp2, PVerLAp3, PVerV, PVerVAp2,
                 PVerVAp3});
    if (Optimization->GetChecked()) CheckIfCharIsPossible();
    if (liquid && vapour) {
        for (TCustomMCM3ControlValves* part : {liquid, vapour}) {
            if (Use2ndOp->GetChecked()) EnableParameters({part->dpLimitAp2, part->dpAp2});
            if (Use3rdOp->GetChecked()) EnableParameters({part->dpLimitAp3, part->dpAp3});
        }
        // Each operating point is merged on its own: point 2 can be flashing while point 1 is not.
        PerformFlowstate(*FlowState, *liquid->FlowState, *vapour->FlowState);
        PerformFlowstate(*FlowStateAp2, *liquid->FlowStateAp2, *vapour->FlowStateAp2);
        PerformFlowstate(*FlowStateAp3, *liquid->FlowStateAp3, *vapour->FlowStateAp3);
        PerformFlowstate(*FlowStateApX, *liquid->FlowStateApX, *vapour->FlowStateApX);
    }
    p2Star->SetValue(V(p2));
    p2StarAp2->SetValue(V(p2Ap2));
    p2StarAp3->SetValue(V(p2Ap3));
    p2StarApX->SetValue(V(p2ApX));
    if (doc) {
        doc->fCCRho2r->SetEnabled(false);
        doc->fCCRho2v->SetEnabled(true);
    }
    // Points 2 and 3 are derived from the vapour density at p2 and t2. By the ideal-gas relation a
    // density of 4 at 6 bar becomes 2 at 3 bar if the temperature is the same. Point X is handled
    // in SetTwoPhaseDataForStrokePos.
    CheckApXOverruled(rho2Lv, rho2LvAp2, rho2LvAp3,
                      ApproxDensityOfGas(C(p2Ap2), C(t2Ap2), C(rho2Lv), C(p2), C(t2)),
                      ApproxDensityOfGas(C(p2Ap3), C(t2Ap3), C(rho2Lv), C(p2), C(t2)));

    const int kind = Phase->GetSwitchStatus();
    if (kind == cKindVapour) {
        // A vapour pressure that was not entered stays as it is and editable as long as T1 is
        // known too. In the other cases P1 takes its place, so an inlet at 5 bar gives Pv1 = 5
        // bar, and the item is locked.
        if (!Entered(Pv1) && Has(T1) && Has(Pv1)) {
            Pv1->SetReadOnly(false);
        } else {
            // The vapour of the liquid itself: saturated at the inlet pressure.
            Pv1->OverruleValue(C(P1), false);
            Pv1->SetReadOnly(true);
        }
    } else {
        PhaseV->SetSwitchStatus(phGas);
    }

    if (liquid && vapour) {
        vapour->RemoveMessagesOf({vapour->kvs, vapour->Optimization}, false, -1);
        liquid->RemoveMessagesOf({liquid->kvs, liquid->Optimization}, false, -1);
    }
    if (doc) {
        // These removals stand before CheckParameters and CreateMessage below; moved behind them,
        // they could also take away messages that have just been raised for this result.
        TCMControlValves* own = doc->GetCMControlValves(1);
        own->RemoveMessagesOf({own->pv1, Pv1Ap2, Pv1Ap3, own->x, own->xc, own->dpXc, own->dpc}, false, -1);
        for (TSCM3ControlValves* part : {doc->FSCMVapour, doc->FSCMLiquid})
            for (int k = 1; k <= 3; ++k) {
                TCMControlValves* cm = part->GetCMControlValves(k);
                cm->RemoveMessagesOf({cm->h, FluidName, cm->x, cm->xc, cm->dpXc}, false, -1);
            }
        doc->RemoveMessagesDownStream();
        doc->RemoveMessagesPipes();
        RemoveMessagesOfAssignedParameters({CM, RhoM, rho2Star, rho2StarAp2, rho2StarAp3});
        if (!Has(kv) || !Has(kvs) || !Has(Qm) || !Has(P1) || !Has(p2)) doc->RemoveMessagesOfAdditionalCalculations();
    }

    CheckParameters({kv, Qm, P1, p2, xFG1});
    // kvs and h are checked only once the values they depend on are there, so a missing flow rate
    // is not reported a second time through them.
    if (Has(kv) && Has(Qm) && Has(P1) && Has(p2)) CheckParameters({kvs, h});
    // Compared only when both values are in the normal state. A kv of 120 against a kvs of 100
    // raises the message twice, once with each of the two items in first place; equal values pass.
    if (kv->GetValueState() == vsNormal && kvs->GetValueState() == vsNormal && V(kv) > V(kvs)) {
        CreateMessage(935, {kvs, kvs, kv});
        CreateMessage(935, {kv, kvs, kv});
    }
    // One message at most comes out of this chain, and the liquid's substance type is looked at
    // before that of the second phase. The same fluid twice is an objection only in the gas kind,
    // because in the vapour kind both phases are the same substance by definition.
    if (SubstanceType->GetSwitchStatus() == cSubstanceGerg)
        CreateMessage(979, {FluidName});
    else if (SubstanceTypeV->GetSwitchStatus() == cSubstanceGerg)
        CreateMessage(979, {FluidNameV});
    else if (kind == cKindGas && SameFluid(FluidName->GetText(), FluidNameV->GetText()))
        CreateMessage(978, {Phase});

    CheckMessages(pipeA, pipeB);
    CheckNoise();
    CheckPipesAfterCalculation(pipeA, pipeB);
    HideIfMinus({Pv1V});
    FindRecChar();
}

// Sets which gas data of the liquid are in use, from the substance type, the kind and the flashing
// switch. This must follow the calculation, which changes utilisation itself.
void TMCMCvMixPhase::DoAfterCalculate()
{
    try {
        const int kind = Phase->GetSwitchStatus();
        const TCalcItemList gasData{RhoNRiM, RhoN, Ri, M, Z1, Z1Ap2, Z1Ap3, rho2Lv, rho2LvAp2, rho2LvAp3};
        if (SubstanceType->GetSwitchStatus() == cSubstanceStandard) {
            // Only a flashing standard liquid beside a separate gas needs gas data of its own, for
            // the vapour it forms. Points 2 and 3 are added only when they are switched on.
            if (kind == cKindGas && Flashing->GetChecked()) {
                MakeUtilized({RhoNRiM, RhoN, Ri, M, Z1, rho2Lv});
                if (Use2ndOp->GetChecked()) MakeUtilized({rho2LvAp2, Z1Ap2});
                if (Use3rdOp->GetChecked()) MakeUtilized({rho2LvAp3, Z1Ap3});
            } else if (kind == cKindGas || kind == cKindVapour) {
                MakeNotUtilized(gasData);
            }
        } else {
            // For other substance types these constants are not in use in any kind, while the
            // vapour density at the outlet still depends on the kind: in use beside a gas, not
            // with the liquid's own vapour.
            MakeNotUtilized({RhoNRiM, RhoN, Ri, M, Z1, Z1Ap2, Z1Ap3});
            if (kind == cKindVapour) MakeNotUtilized({rho2Lv, rho2LvAp2, rho2LvAp3});
            if (kind == cKindGas) MakeUtilized({rho2Lv, rho2LvAp2, rho2LvAp3});
        }
    } catch (...) {
        // Display rules only: a failure here must not cost the calculation its closing bracket.
    }
    // Stands outside the try block so that it is reached even if the display rules fail. The call
    // names TCalcModule and so passes over the direct base class.
    TCalcModule::DoAfterCalculate();
}

void TMCMCvMixPhase::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    // In the liquid/vapour kind the liquid's fluid goes to both sub-calculations, one after the other, and the
    // vapour's substance constants come back into the items the liquid's fluid fills: a sub-calculation
    // still on the old fluid answers each result of the new one with its own, and the answers never settle.
    // Typed (no calculation writes the fluid but a translation), it reaches both before either calculates.
    if (item == FluidName && event == ceBeforeFieldChange && !fFluidBracket && Phase->GetSwitchStatus() == cKindVapour)
        if (TSCMCVMixPhase* doc = DocumentOf(*this); doc && doc->GetActive() && doc->GetSetValuesCounter() == 0 &&
                                                     !doc->GetIsLoading() && !doc->GetTranslating() &&
                                                     !doc->GetResetting()) {
            // Opened only if no other set-values bracket is open. The flag is set after the call,
            // so a failing BeginSetValues leaves nothing to close.
            doc->BeginSetValues();
            fFluidBracket = true;
            fFluidBracketLevel = GetUpdateCounter();
        }
    if (item == FluidName && event == ceValueFieldChange && fFluidBracket) {
        try {
            // The inherited reaction runs while the bracket is still open; the document is
            // released only after it has finished.
            TCustomMCM3ControlValves::CalcEvent(event, item);
        } catch (...) {
            // Closed also when the reaction raises; a calculation of the close that fails too adds nothing to it.
            try {
                CloseFluidBracket();
            } catch (...) {
            }
            throw;
        }
        CloseFluidBracket();
    } else {
        TCustomMCM3ControlValves::CalcEvent(event, item);
    }
    // Asked for every event of every item: the document is looked up only for a change of the phase.
    if (event != ceValueFieldChange || item != Phase) return;
    TSCMCVMixPhase* doc = DocumentOf(*this);
    if (!doc) return;
    const int kind = Phase->GetSwitchStatus();
    if (kind != cKindVapour && kind != cKindGas) return;
    // A disabled liquid connector means the document is not yet wired for two phases. A change
    // between kinds 4 and 5 finds it enabled and skips the setup.
    if (!doc->FCalcConnectorLiquid->GetEnabled()) {
        doc->InitMixPhase();
        // The adaptation ends on the gas kind; the kind the user asked for stands.
        if (Phase->GetSwitchStatus() != kind) Phase->SetSwitchStatus(kind);
    }
    ApplyTwoPhaseKind(kind);
}

void TMCMCvMixPhase::EndUpdate(bool refresh)
{
    // The inherited call comes first because the counter is compared after it. With a bracket
    // opened at level 2, an inner update going from 3 to 2 leaves it open, and the outer one going
    // from 2 to 1 closes it.
    TCustomMCM3ControlValves::EndUpdate(refresh);
    if (fFluidBracket && GetUpdateCounter() < fFluidBracketLevel && !GetWillSoonBeDestroyed()) CloseFluidBracket();
}

void TMCMCvMixPhase::CloseFluidBracket()
{
    if (!fFluidBracket) return;
    // Cleared before EndSetValues, which can start a calculation and lead back here: the nested
    // call then finds nothing to close, and each BeginSetValues gets one EndSetValues.
    fFluidBracket = false;
    if (TSCMCVMixPhase* doc = DocumentOf(*this)) doc->EndSetValues();
}

// Needs a valid document and one of the two two-phase kinds, both of which CalcEvent has checked.
void TMCMCvMixPhase::ApplyTwoPhaseKind(int kind)
{
    TSCMCVMixPhase* doc = DocumentOf(*this);
    const bool gas = kind == cKindGas;
    if (gas) {
        // The connector that is not wanted is switched off before the other goes on, so the second
        // phase is never fed by both at once.
        doc->FCalcConnectorVapour->SetEnabled(false);
        doc->FCalcConnectorGas->SetEnabled(true);
    } else {
        doc->FCalcConnectorGas->SetEnabled(false);
        doc->FCalcConnectorVapour->SetEnabled(true);
    }
    doc->FSCMLiquid->SetActive(true);
    doc->FSCMVapour->SetActive(true);
    // Items that only a separate gas has for itself; with the liquid's own vapour they are taken
    // out of use.
    const TCalcItemList ownGas{FluidNameV, Pv1V, Tv1V, PcV, TcV};
    if (gas)
        MakeUtilized(ownGas);
    else
        MakeNotUtilized(ownGas);
    SetItemsReadOnly({RhoNRiM, RhoN, Ri, M, Z1, Z1Ap2, Z1Ap3}, !gas);
    if (gas) {
        FluidName->SetCaption(QStringLiteral("Medium - nur Fluessigkeiten"));
        FluidNameV->SetCaption(QStringLiteral("Medium - nur Gase und Daempfe"));
    } else {
        FluidName->SetCaption(QStringLiteral("Medium"));
    }
}

void TMCMCvMixPhase::PerformOpParameters()
{
    TCustomMCM3ControlValves::PerformOpParameters();
    // A value of point 2 or 3 is enabled only if that point is switched on and the value of point
    // 1 is enabled, so each base item governs its whole row.
    const struct
    {
        TCalcParameter *Base, *Ap2, *Ap3;
    } families[] = {{rho1L, rho1LAp2, rho1LAp3},
                    {Kappa1V, kappa1VAp2, kappa1VAp3},
                    {Rho1V, rho1VAp2, rho1VAp3},
                    {rho2L, rho2LAp2, rho2LAp3},
                    {cf2L, cf2LAp2, cf2LAp3}};
    for (const auto& f : families) {
        f.Ap2->SetEnabled(Use2ndOp->GetChecked() && f.Base->GetEnabled());
        f.Ap3->SetEnabled(Use3rdOp->GetChecked() && f.Base->GetEnabled());
    }
    SynchronizeDetaillevel(Rho1, Rho1Ap2, Rho1Ap3);
    SynchronizeDetaillevel(rho2, rho2Ap2, rho2Ap3);
    SynchronizeDetaillevel(rho2Star, rho2StarAp2, rho2StarAp3);
    SynchronizeDetaillevel(rho2r, rho2rAp2, rho2rAp3);
}

void TMCMCvMixPhase::SetxFGforStrokePos(bool second)
{
    TCustomMCM3ControlValves::SetxFGforStrokePos(second);
    TSCMCVMixPhase* doc = DocumentOf(*this);
    if (!doc) return;
    xFG1ApX->OverruleValue(doc->GetxFG1x(), false);
    // The old overruling is lifted before the tests below, so that they do not take a value set in
    // an earlier run for a calculated one.
    xFG2LApX->SetOverruled(false);
    // The calculated value is kept if it can be had. The exception is a flashing point X that has
    // no value yet: it goes on to the estimate.
    if (xFG2LCanBeCalculated() && !(!Has(xFG2LApX) && FlowStateApX->GetSwitchStatus() == fsFlashing)) return;
    Extended v = doc->GetxFG2Lx();
    if (IsNA(v)) {
        // Fallback if the document has no value: the first operating point with a value in use, in
        // the order 1, 2, 3, is converted to the pressure and temperature of point X. If none
        // qualifies, v stays NA and is passed on as such.
        const struct
        {
            TCalcParameter *X, *P, *T;
        } refs[] = {{xFG2L, p2, t2}, {xFG2LAp2, p2Ap2, t2Ap2}, {xFG2LAp3, p2Ap3, t2Ap3}};
        for (const auto& r : refs)
            if (Has(r.X) && r.X->GetUtilized()) {
                v = ApproxXfg(C(p2ApX), C(t2ApX), C(r.X), C(r.P), C(r.T));
                break;
            }
    }
    xFG2LApX->OverruleValue(v, false);
}

void TMCMCvMixPhase::SetTwoPhaseDataForStrokePos(bool second)
{
    TCustomMCM3ControlValves::SetTwoPhaseDataForStrokePos(second);
    if (Entered(Kappa1V) || IsNA(kappa1VApX->GetCalcValue()))
        kappa1VApX->OverruleValue(V(Kappa1V), false);
    else
        kappa1VApX->SetOverruled(false);
    // Liquid densities and Z are carried over from point 1 unchanged, whereas the gas and vapour
    // densities below are converted to the pressure and temperature of point X.
    SetApxValue(rho1LApX, Entered(rho1L), V(rho1L), second);
    SetApxValue(rho2LApX, Entered(rho2L), V(rho2L), second);
    SetApxValue(Z1VApX, Entered(Z1V), V(Z1V), second);
    SetApxValue(rho1VApX, Entered(Rho1V), ApproxDensityOfGas(V(P1ApX), V(T1ApX), V(Rho1V), V(P1), V(T1)), second);
    SetApxValue(rho2LvApX, Entered(rho2Lv), ApproxDensityOfGas(V(p2ApX), V(t2ApX), V(rho2Lv), V(p2), V(t2)),
                second);
    SetApxValue(rho2StarApX, Entered(Rho1V),
                ApproxDensityOfGas(V(p2ApX), V(t2ApX), V(rho2Star), V(p2), V(t2)), second);
    // Without an entered rho2, point X gives up any overruled density, including one the inherited
    // method may have set above.
    if (!Entered(rho2)) rho2ApX->SetOverruled(false);
}

void TMCMCvMixPhase::SetDataForStrokePos(bool second)
{
    TCustomMCM3ControlValves::SetDataForStrokePos(second);
    // Status 1 selects the kinematic viscosity, any other the dynamic one. Only the selected one
    // is carried over to point X; the other is left as it is.
    if (ViscosityTypeV->GetSwitchStatus() == 1)
        SetApxValue(ny1VApX, Entered(Ny1V), V(Ny1V), second);
    else
        SetApxValue(eta1VApX, Entered(Eta1V), V(Eta1V), second);
}

void TMCMCvMixPhase::CheckXFGs(bool flag1, bool)
{
    // The caller's second flag is ignored: the inherited check gets true in its place, whatever
    // was passed.
    TCustomMCM3ControlValves::CheckXFGs(flag1, true);
}
