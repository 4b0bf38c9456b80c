// The forms of one parameter at points 1, 2 and 3 share one visibility: a point in use that shows a form
// shows all three. Points 2 and 3 are enabled with their switches; the free point is left alone.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "physics/CMMixedDensity.h"

void TCustomMCM3ControlValves::SynchronizeDetaillevel(TCalcItem* item, TCalcItem* itemAp2, TCalcItem* itemAp3)
{
    if (!item || !itemAp2 || !itemAp3) return;
    const bool use2 = Use2ndOp->GetChecked();
    const bool use3 = Use3rdOp->GetChecked();
    // Read as the item shows it (notes, modified, overruled count), written as the flag, so that it stays. Each
    // form is read once: a calculation runs this for every pair of its steps.
    const bool show = item->GetShowAlways();
    if (show || (use2 && itemAp2->GetShowAlways()) || (use3 && itemAp3->GetShowAlways())) {
        item->SetShowAlways(true);
        itemAp2->SetShowAlways(true);
        itemAp3->SetShowAlways(true);
    } else {
        itemAp2->SetShowAlways(show);
        itemAp3->SetShowAlways(show);
    }
    // The levels are read after the flags were written, on which they depend.
    const TEDetailLevel level = item->GetDetailLevel();
    if (level == dlLow || (use2 && itemAp2->GetDetailLevel() == dlLow) ||
        (use3 && itemAp3->GetDetailLevel() == dlLow)) {
        item->SetDetailLevel(dlLow);
        itemAp2->SetDetailLevel(dlLow);
        itemAp3->SetDetailLevel(dlLow);
    } else {
        itemAp2->SetDetailLevel(level);
        itemAp3->SetDetailLevel(level);
    }
}

void TCustomMCM3ControlValves::PerformOpParameters()
{
    const auto enable = [](std::initializer_list<TCalcItem*> items, bool value) {
        for (TCalcItem* i : items) i->SetEnabled(value);
    };
    const bool use2 = Use2ndOp->GetChecked();
    const bool use3 = Use3rdOp->GetChecked();
    const bool resistors = UseResistors->GetChecked();

    enable({uAp2, u2Ap2, PVerAp2, uDiP1Ap2, uDiP2Ap2, MaDNAp2, p2Ap2}, use2);
    // The outlet state of a point in use is enabled by the phase checks, not here.
    if (!use2) enable({rho2StarAp2, cf2StarAp2, kappa2StarAp2, h1Ap2, h2Ap2, dhv2Ap2, xFGAp2}, false);
    enable({uAp3, u2Ap3, PVerAp3, uDiP1Ap3, uDiP2Ap3, MaDNAp3, p2Ap3}, use3);
    if (!use3) enable({rho2StarAp3, cf2StarAp3, kappa2StarAp3, h1Ap3, h2Ap3, dhv2Ap3, xFGAp3}, false);

    LAResAp2->SetEnabled(use2 && resistors);
    LAResAp3->SetEnabled(use3 && resistors);
    LaTotAp2->SetEnabled(use2 && resistors);
    LaTotAp3->SetEnabled(use3 && resistors);

    enable({LpAaAp2, tvcAp2, CfAp2}, use2);
    enable({LpAaAp3, tvcAp3, CfAp3}, use3);

    Eta1Ap2->SetEnabled(use2 && Eta1->GetEnabled());
    Eta1Ap3->SetEnabled(use3 && Eta1->GetEnabled());
    Z1Ap2->SetEnabled(use2 && Z1->GetEnabled());
    Z1Ap3->SetEnabled(use3 && Z1->GetEnabled());
    PhiRelAp2->SetEnabled(use2 && PhiRel->GetEnabled());
    PhiRelAp3->SetEnabled(use3 && PhiRel->GetEnabled());
    Ny1Ap2->SetEnabled(use2 && Ny1->GetEnabled());
    Ny1Ap3->SetEnabled(use3 && Ny1->GetEnabled());

    TCalcItem* const triples[][3] = {
        {tvc, tvcAp2, tvcAp3},
        {x, xAp2, xAp3},
        {Cf, CfAp2, CfAp3},
        {cf2, cf2Ap2, cf2Ap3},
        {Rho1, Rho1Ap2, Rho1Ap3},
        {rho2, rho2Ap2, rho2Ap3},
        {pv2, pv2Ap2, pv2Ap3},
        {rho2Star, rho2StarAp2, rho2StarAp3},
        {cf2Star, cf2StarAp2, cf2StarAp3},
        {kappa2Star, kappa2StarAp2, kappa2StarAp3},
        {rho2r, rho2rAp2, rho2rAp3},
        {t2v, t2vAp2, t2vAp3},
        {rho2v, rho2vAp2, rho2vAp3},
        {Z1, Z1Ap2, Z1Ap3},
        {Z2, Z2Ap2, Z2Ap3},
        {PhiRel, PhiRelAp2, PhiRelAp3},
        {PhiRel2, PhiRel2Ap2, PhiRel2Ap3},
        {H1, h1Ap2, h1Ap3},
        {h2, h2Ap2, h2Ap3},
        {dhv2, dhv2Ap2, dhv2Ap3},
        {xFG, xFGAp2, xFGAp3},
        {xFG1, xFG1Ap2, xFG1Ap3},
        {u, uAp2, uAp3},
        {u2, u2Ap2, u2Ap3},
        {uDiP1, uDiP1Ap2, uDiP1Ap3},
        {uDiP2, uDiP2Ap2, uDiP2Ap3},
        {MaDN, MaDNAp2, MaDNAp3},
        {fl2, fl2Ap2, fl2Ap3},
        {Kc, KcAp2, KcAp3},
        {zy, zyAp2, zyAp3},
        {xt, xtAp2, xtAp3},
        {fd, fdAp2, fdAp3},
        {Eta1, Eta1Ap2, Eta1Ap3},
        {Ny1, Ny1Ap2, Ny1Ap3},
        {fp, fpAp2, fpAp3},
        {Tv1, Tv1Ap2, Tv1Ap3},
        {Pv1, Pv1Ap2, Pv1Ap3},
        {SigmaV, SigmaVAp2, SigmaVAp3},
        {SigmaI, SigmaIAp2, SigmaIAp3},
        {SigmaMR, SigmaMRAp2, SigmaMRAp3},
        {SigmaID, SigmaIDAp2, SigmaIDAp3},
        {SigmaCH, SigmaCHAp2, SigmaCHAp3},
        {SigmaP, SigmaPAp2, SigmaPAp3},
        {Sigma, SigmaAp2, SigmaAp3},
    };
    // Each point's outlet gas density sets its own level again first: while inputs are typed the points' modules
    // run one at a time, and a pass between them would lower a point its own rule raised, as the others are
    // still low, so that typed inputs would end where a full calculation does not.
    if (auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(GetSuperCalcModule()))
        for (teNoPs k = 1; k <= 3; ++k)
            if (TCMMixedDensity* mixed = doc->fCMMixedDensity[k];
                mixed && mixed->GetActive() && (k == 1 || (k == 2 ? use2 : use3)))
                mixed->ShowGasDensityLevel();
    // A pass that changed nothing is a fixed point: until something the levels are read from moves, or a point
    // is switched on or off, another pass would write what the items already hold.
    const TLevelsInStep now{TCalcItem::ShowStateGeneration(), Use2ndOp->GetChecked(), Use3rdOp->GetChecked()};
    if (fLevelsInStep && fLevelsInStep->Generation == now.Generation && fLevelsInStep->Use2 == now.Use2 &&
        fLevelsInStep->Use3 == now.Use3)
        return;
    for (TCalcItem* const* t : triples) SynchronizeDetaillevel(t[0], t[1], t[2]);
    if (TCalcItem::ShowStateGeneration() == now.Generation)
        fLevelsInStep = now;
    else
        fLevelsInStep.reset();
}
