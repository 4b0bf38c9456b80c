// The checks at the start of a calculation of the control-valve main module: how the outlet state is treated
// (compressible, flashing, outlet vapour pressure, velocity limits, outlet-state items) and which noise
// engine each operating point runs.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/BasicDecl.h"

#include <initializer_list>

namespace {

bool IsTwoPhase(int phase) { return phase == phMixPhaseV || phase == phMixPhaseG; }

void SetUtilized(std::initializer_list<TCalcItem*> items, bool value)
{
    for (TCalcItem* i : items) i->SetUtilized(value);
}

void SetDetail(std::initializer_list<TCalcItem*> items, TEDetailLevel level)
{
    for (TCalcItem* i : items) i->SetDetailLevel(level);
}

bool Calculated(const TCalcItem* item) { return item->GetInputState() == isCalculated; }

} // namespace

void TCustomMCM3ControlValves::CheckPhaseAndFlashing()
{
    const int phase = Phase->GetSwitchStatus();
    const bool liquidLike = phase == phLiquid || IsTwoPhase(phase);
    Compressible->SetSwitchStatus(phase == phLiquid ? 0 : 1);

    // The free point never decides whether the valve flashes.
    const bool flashing = FlowState->GetSwitchStatus() == fsFlashing ||
                          (Use2ndOp->GetChecked() && FlowStateAp2->GetSwitchStatus() == fsFlashing) ||
                          (Use3rdOp->GetChecked() && FlowStateAp3->GetSwitchStatus() == fsFlashing);
    Flashing->SetChecked(flashing);

    // An entered inlet vapour pressure stands for the outlet's too; an overrule of the program's own is left.
    if (!pv2->GetSetByProgram()) {
        const std::pair<TCalcParameter*, TCalcParameter*> pairs[] = {
            {pv2, Pv1}, {pv2Ap2, Pv1Ap2}, {pv2Ap3, Pv1Ap3}, {pv2ApX, Pv1ApX}};
        const bool entered = Pv1->GetInputState() == isUser;
        for (const auto& [out, in] : pairs) {
            // A release of a value not overruled would still tell every point's modules of a change.
            if (entered)
                out->OverruleValue(in->GetValue(), false);
            else if (out->GetOverruled())
                out->SetOverruled(false);
        }
    }

    Maxu1->SetUtilized(liquidLike);
    MaxU2->SetUtilized(phase != phLiquid || FlowState->GetSwitchStatus() == fsFlashing);
    if (!MaxU2->GetUtilized()) MaxU2->SetShowAlways(false);
    ValveFromDatabase->SetDetailLevel(ValveFromDatabase->GetChecked() ? dlLow : dlHigh);

    const TEDetailLevel uLevel = flashing || liquidLike ? dlLow : dlHigh;
    SetDetail({u, uAp2, uAp3}, uLevel);
    const bool outletVelocity = flashing || phase != phLiquid;
    SetDetail({u2, u2Ap2, u2Ap3}, outletVelocity ? dlLow : dlHigh);
    SetUtilized({MaDN, MaDNAp2, MaDNAp3}, outletVelocity);
    SetDetail({MaDN, MaDNAp2, MaDNAp3}, liquidLike ? dlHigh : dlLow);

    if (flashing) {
        SetUtilized({EnterXorH, h2, dhv2, xFG, rho2Star, cf2Star, kappa2Star, h2Ap2, dhv2Ap2, xFGAp2, rho2StarAp2,
                     cf2StarAp2, kappa2StarAp2, h2Ap3, dhv2Ap3, xFGAp3, rho2StarAp3, cf2StarAp3, kappa2StarAp3},
                    true);
        // Natural gas by GERG has no gas-phase properties of its own at the outlet.
        if (SubstanceType->GetSwitchStatus() == stGERG)
            SetUtilized({rho2Star, rho2StarAp2, rho2StarAp3, cf2Star, cf2StarAp2, cf2StarAp3, kappa2Star,
                         kappa2StarAp2, kappa2StarAp3},
                        false);
        SetDetail({rho2, rho2Ap2, rho2Ap3}, dlLow);
        SetDetail({RhoN, Ri, M, Z1, RhoNRiM}, Rho1->GetInputState() != isUser ? dlLow : dlHigh);
        for (TCalcItem* i : {static_cast<TCalcItem*>(rho2Star), static_cast<TCalcItem*>(cf2Star),
                             static_cast<TCalcItem*>(kappa2Star)})
            i->SetCanBeOverruled(true);
    } else {
        // The outlet densities go straight to unused: a use on and off again would tell every point's modules
        // of a change.
        SetUtilized({cf2Star, cf2StarAp2, cf2StarAp3, kappa2Star, kappa2StarAp2, kappa2StarAp3}, true);
        SetUtilized({EnterXorH, h2, dhv2, rho2Star, h2Ap2, dhv2Ap2, rho2StarAp2, h2Ap3, dhv2Ap3, rho2StarAp3},
                    false);
        CheckXFGs(false, CalculatedPhase->GetSwitchStatus() == cpZweiPhasig);
        SetDetail({rho2, rho2Ap2, rho2Ap3}, dlHigh);
    }
}

void TCustomMCM3ControlValves::CheckXFGs(bool flashingSet, bool twoPhase)
{
    // The liquid or vapour part of a two-phase calculation leaves the vapour fractions to the whole.
    if (IsPhaseMCM()) return;
    SetUtilized({xFG, xFGAp2, xFGAp3}, flashingSet || twoPhase);
    SetUtilized({xFG1, xFG1Ap2, xFG1Ap3}, twoPhase);
}

bool TCustomMCM3ControlValves::t2CanBeCalculated() const
{
    const Extended valid = NoOfValidOps->GetValue();
    return Calculated(t2) && (Calculated(t2Ap2) || valid < 2) && (Calculated(t2Ap3) || valid < 3);
}

bool TCustomMCM3ControlValves::xFGCanBeCalculated() const
{
    if (EnterXorH->GetSwitchStatus() != 0) return false;
    for (const TCalcItem* i : {static_cast<TCalcItem*>(H1), static_cast<TCalcItem*>(h2),
                               static_cast<TCalcItem*>(dhv2), static_cast<TCalcItem*>(h1Ap2),
                               static_cast<TCalcItem*>(h2Ap2), static_cast<TCalcItem*>(dhv2Ap2),
                               static_cast<TCalcItem*>(h1Ap3), static_cast<TCalcItem*>(h2Ap3),
                               static_cast<TCalcItem*>(dhv2Ap3)})
        if (!Calculated(i)) return false;
    for (const TCalcItem* i : {xFG, xFGAp2, xFGAp3})
        if (!Calculated(i) && (i->GetUtilized() || i->GetSetByProgram())) return false;
    return true;
}

bool TCustomMCM3ControlValves::xFG2LCanBeCalculated() const
{
    if (EnterXorH->GetSwitchStatus() != 0) return false;
    for (const TCalcItem* i : {xFG2L, xFG2LAp2, xFG2LAp3})
        if (!Calculated(i) && i->GetUtilized()) return false;
    return true;
}

namespace {

// The three others off first, in the given order, then the chosen one on.
void Choose(TCalcConnector* on, std::initializer_list<TCalcConnector*> off)
{
    for (TCalcConnector* c : off) c->SetEnabled(false);
    on->SetEnabled(true);
}

} // namespace

void TCustomMCM3ControlValves::CheckLiquidNoiseConnectors()
{
    auto* d = dynamic_cast<TCustomSCM3ControlValves*>(GetSuperCalcModule());
    if (!d) return;
    for (int k = 1; k <= 4; ++k) {
        TCalcConnector* vdma79 = d->FCalcConnectorVDMA79[k];
        TCalcConnector* vdma89 = d->FCalcConnectorVDMA89[k];
        TCalcConnector* isa89 = d->FCalcConnectorISA89[k];
        TCalcConnector* iec2003 = d->FCalcConnectorIEC2003[k];
        if (IsTwoPhase(Phase->GetSwitchStatus())) {
            Choose(vdma79, {isa89, iec2003, vdma89});
            continue;
        }
        switch (NoiseNormLiquid->GetSwitchStatus()) {
        case 0: Choose(vdma79, {isa89, iec2003, vdma89}); break;
        case 1: Choose(vdma89, {isa89, iec2003, vdma79}); break;
        case 2: Choose(iec2003, {isa89, vdma79, vdma89}); break;
        default: break;
        }
    }
}

void TCustomMCM3ControlValves::CheckGasNoiseConnectors()
{
    auto* d = dynamic_cast<TCustomSCM3ControlValves*>(GetSuperCalcModule());
    if (!d) return;
    for (int k = 1; k <= 4; ++k) {
        TCalcConnector* vdma79 = d->FCalcConnectorVDMA79[k];
        TCalcConnector* vdma89 = d->FCalcConnectorVDMA89[k];
        TCalcConnector* isa89 = d->FCalcConnectorISA89[k];
        TCalcConnector* iec2003 = d->FCalcConnectorIEC2003[k];
        if (IsTwoPhase(Phase->GetSwitchStatus())) {
            Choose(vdma79, {isa89, iec2003, vdma89});
            continue;
        }
        switch (NoiseNormGas->GetSwitchStatus()) {
        case 0: Choose(vdma79, {isa89, vdma89, iec2003}); break;
        case 1:
            Choose(vdma89, {isa89, vdma79, iec2003});
            // The octave bands of this standard are sound power levels like the total.
            for (TCalcItem* band : {Lwi0500, Lwi1000, Lwi2000, Lwi4000, Lwi8000})
                band->SetShortCaption(Lwi->GetShortCaption());
            break;
        case 2:
        case 3: Choose(isa89, {vdma79, vdma89, iec2003}); break;
        default: break;
        }
    }
}

namespace {

// A standard outside the valve's valid set (an empty set allows every one).
bool OutsideValidSet(const TCustomCalcMultiSwitch* standard, tSetOfValidNoiseStandards valid)
{
    if (!standard->GetUtilized() || valid == 0) return false;
    const int status = standard->GetSwitchStatus();
    return status > 15 || status < 0 || (valid & (1u << status)) == 0;
}

} // namespace

void TCustomMCM3ControlValves::CheckNoise()
{
    // Only a database valve with sound data of its own restricts the standards.
    if (!ValveFromDatabase->GetChecked()) return;
    const auto* valve = dynamic_cast<const tValveDescription*>(&ValveType->GetValveDescription());
    if (!valve || !(valve->GetHasdLaFunctions() || valve->ForceVDMA89())) return;
    if (OutsideValidSet(NoiseNormLiquid, valve->ValidLiqStandards())) {
        CreateMessage(972, {NoiseNormLiquid, NoiseNormLiquid});
        CreateMessage(972, {LpAa, NoiseNormLiquid});
    }
    if (OutsideValidSet(NoiseNormGas, valve->ValidGasStandards())) {
        CreateMessage(972, {NoiseNormGas, NoiseNormGas});
        CreateMessage(972, {LpAa, NoiseNormGas});
    }
}
