// The valve data of the control-valve main module: curves missing from a database valve, valve modifiers
// and fluid properties typed in by the user that stand in the way of one characteristic through the
// operating points, that check itself, and the input states after clearing.

#include "controlvalve/MCM3ControlValves.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/BasicDecl.h"

// Two checks of the valve data live here, both reporting through CreateMessage. One names the
// curves a database valve lacks, for the points in use. The other settles fCharIsPossible: the
// helpers for modifiers and properties answer true when they find no user entry in the way, and
// CheckIfCharIsPossible combines this with the ratio of kvs to kv, the order of the points and the
// number of valid ones. It goes on after the first objection, so one run reports all conflicts.
// Resetting the input states is independent of both.
void TCustomMCM3ControlValves::CheckValveDescription(Byte kind)
{
    if (!ValveFromDatabase->GetChecked()) return;
    // Only the record the program installs knows curves and tabulated values.
    const auto* valve = dynamic_cast<const tValveDescription*>(&ValveType->GetValveDescription());
    // The range test comes before the cast, so a kind beyond the last modifier is never used for a
    // lookup. A valid curve ends the check without a message.
    if (!valve || kind > vmSigma_mr || valve->GetValveFunction(teVMs(kind)).Valid()) return;
    int number = ValveType->GetSwitchStatus() == 0 ? 963 : 962;

    struct TKind
    {
        Extended tabulated;
        TCalcParameter *reference, *point1, *point2, *point3;
    };
    TKind k;
    switch (kind) {
    case vmXt: k = {valve->Xt75(), xt_75, xt, xtAp2, xtAp3}; break;
    case vmFl2: k = {valve->FlSquare75(), fl2_75, fl2, fl2Ap2, fl2Ap3}; break;
    case vmZy: k = {valve->Zy75(), zy_75, zy, zyAp2, zyAp3}; break;
    case vmFd: k = {valve->Fd100(), fd_75, fd, fdAp2, fdAp3}; break;
    case vmKc: k = {valve->Kc75(), Kc_75, Kc, KcAp2, KcAp3}; break;
    default: return;
    }
    // Without a tabulated value the message also goes to the reference item and keeps its number,
    // 963 for switch status 0 and 962 otherwise. With one, the number becomes 961 and only the
    // operating points are reported.
    if (k.tabulated == NA)
        CreateMessage(number, {k.reference, k.reference});
    else
        number = 961;
    CreateMessage(number, {k.point1, k.point1});
    if (Use2ndOp->GetChecked()) CreateMessage(number, {k.point2, k.point1});
    if (Use3rdOp->GetChecked()) CreateMessage(number, {k.point3, k.point1});
}

bool TCustomMCM3ControlValves::CheckInputStateOfValveModifiers(const TCalcItemList& items)
{
    bool none = true;
    for (TCalcItem* item : items) {
        const auto* p = dynamic_cast<const TCalcParameter*>(item);
        // Counts only what the user typed in, is in use and has a value; calculated or empty
        // modifiers do not stand in the way.
        if (!p || !item->GetUtilized() || item->GetInputState() != isUser || !IsAvail(p->GetCalcValue())) continue;
        none = false;
        CreateMessage(936, {Optimization, item});
        CreateMessage(936, {item, item});
    }
    return none;
}

bool TCustomMCM3ControlValves::CheckInputStateOfPropertyData(const TCalcItemList& items)
{
    // With optimization on, typed-in properties are no obstacle: true comes back at once and
    // nothing is reported.
    if (Optimization->GetChecked()) return true;
    bool none = true;
    for (TCalcItem* item : items) {
        const auto* p = dynamic_cast<const TCalcParameter*>(item);
        if (!p || !item->GetUtilized() || item->GetInputState() != isUser || !IsAvail(p->GetCalcValue())) continue;
        none = false;
        CreateMessage(944, {Optimization, item});
        CreateMessage(944, {item, item});
    }
    return none;
}

void TCustomMCM3ControlValves::CheckIfCharIsPossible()
{
    fCharIsPossible = true;
    if (IsPhaseMCM()) return;

    const auto has = [](const TCalcParameter* p) { return IsAvail(p->GetCalcValue()); };
    // With kv = 2 a kvs of 250 is too large, as it exceeds 200; with kv = 3 the limit is 300 and
    // it passes. The test is skipped while either value is missing.
    if (has(kvs) && has(kv) && kvs->GetCalcValue() > 100 * kv->GetCalcValue()) {
        fCharIsPossible = false;
        CreateMessage(937, {Optimization, kv, kvs});
        CreateMessage(937, {kv, kv, kvs});
        CreateMessage(937, {kvs, kv, kvs});
    }

    const Extended valid = NoOfValidOps->GetCalcValue();
    const bool validAvail = IsAvail(valid);
    // The helper stands first in the conjunction so that it runs, and reports, even if the flag is
    // already false.
    if (validAvail && valid > 0)
        fCharIsPossible = CheckInputStateOfValveModifiers({fl2, Kc, zy, xt, fd}) && fCharIsPossible;

    // The flow has to fall strictly from point to point, the pressure drop must not fall.
    const auto inOrder = [&](TCalcParameter* qm, TCalcParameter* p1, TCalcParameter* p2, TCalcParameter* dpItem,
                             TCalcParameter* qmN, TCalcParameter* p1N, TCalcParameter* p2N,
                             TCalcParameter* dpN) {
        // Equal flows fail too: 60 followed by 50 passes, 50 followed by 50 does not.
        if (has(qm) && has(qmN) && qm->GetValue() <= qmN->GetValue()) {
            fCharIsPossible = false;
            CreateMessage(938, {Optimization, qm, qmN});
            CreateMessage(938, {qmN, qm, qmN});
            CreateMessage(938, {qm, qm, qmN});
        }
        // Equal pressure drops are allowed. From 10 to 8 and then from 10 to 7 the drop grows from
        // 2 to 3 and passes; the reverse order is rejected.
        if (has(p1) && has(p2) && has(p1N) && has(p2N) &&
            p1->GetValue() - p2->GetValue() > p1N->GetValue() - p2N->GetValue()) {
            fCharIsPossible = false;
            CreateMessage(939, {Optimization, dpItem, dpN});
            CreateMessage(939, {p2N, dpItem, dpN});
            CreateMessage(939, {p1N, dpItem, dpN});
            CreateMessage(939, {p2, dpItem, dpN});
            CreateMessage(939, {p1, dpItem, dpN});
        }
    };

    if (validAvail && valid > 1) {
        // Both results are fetched before they are combined, so a failed modifier check does not
        // suppress the messages about properties.
        const bool modifiers = CheckInputStateOfValveModifiers({fl2Ap2, KcAp2, zyAp2, xtAp2, fdAp2});
        const bool properties = CheckInputStateOfPropertyData(
            {Rho1Ap2, rho2Ap2, rho2StarAp2, Z2Ap2, Eta1Ap2, Ny1Ap2, Kappa1Ap2, Z1Ap2, CfAp2});
        fCharIsPossible = fCharIsPossible && modifiers && properties;
        inOrder(Qm, P1, p2, dp, QmAp2, P1Ap2, p2Ap2, dpAp2);
    } else if (Use2ndOp->GetChecked()) {
        // The second point is switched on but does not count as valid, or the count is unknown, so
        // no curve can be laid through it.
        fCharIsPossible = false;
        CreateMessage(980, {Optimization});
    }

    if (validAvail && valid > 2) {
        const bool modifiers = CheckInputStateOfValveModifiers({fl2Ap3, KcAp3, zyAp3, xtAp3, fdAp3});
        const bool properties = CheckInputStateOfPropertyData(
            {Rho1Ap3, rho2Ap3, rho2StarAp3, Z2Ap3, Eta1Ap3, Ny1Ap3, Kappa1Ap3, Z1Ap3, CfAp3});
        fCharIsPossible = fCharIsPossible && modifiers && properties;
        // Point 3 is compared with point 2 only; together with the comparison of points 1 and 2
        // this orders all three.
        inOrder(QmAp2, P1Ap2, p2Ap2, dpAp2, QmAp3, P1Ap3, p2Ap3, dpAp3);
    } else if (Use3rdOp->GetChecked()) {
        fCharIsPossible = false;
        CreateMessage(980, {Optimization});
    }
}

void TCustomMCM3ControlValves::SetStornoInputStates()
{
    // A missing t2 ends the method before the other items are dereferenced, so the test stands for
    // the whole set.
    if (!t2) return;
    const auto set = [](std::initializer_list<TCalcItem*> items, tInputState state) {
        for (TCalcItem* i : items) i->SetInputState(state);
    };
    set({t2}, isCalculated);
    set({FlowState, FlowType, WIType, SuggestedDN, ListDN, ListDN1}, isDataBase);
    set({rho2, cf2, pv2, h2, rho2Star, kappa2Star, t2v, rho2r, rho2v, dhv2, xFG, Z2, PhiRel2}, isCalculated);
    set({Regime, FlowStateRes, FlowStateAp2}, isDataBase);
    set({xFGAp2}, isCalculated);
    set({FlowStateAp3}, isDataBase);
    set({xFGAp3}, isCalculated);
    set({FlowStateApX}, isDataBase);
    set({xFGApX}, isCalculated);
    set({RecommendedCharacteristic}, isDataBase);
}
