// Flow state with its limiting pressure drop, and the outlet pressure at the edge of the limited range.

#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"

// Compares the pressure drop over a valve with its choking and cavitation thresholds and yields a
// flow state and a limiting drop in one calculation. Liquids go through LiquidFlowState, other
// phases through a direct comparison of x with the xT limit. ComputeFlowState stores both results
// under the one flag vFlowState, so either getter refreshes both. CalculateP2nc reads them again
// after each trial outlet pressure it sets on the reference valve.
Extended tControlValve::DamagePressureDrop(int EqValveType)
{
    switch (EqValveType) {
    case 1:
        return 20;
    case 3:
    case 4:
        return 5;
    default:
        return 10;
    }
}

namespace {

// DpLimit arrives as NA and is written only where a limit applies, so the early return leaves it
// missing. With Dpc as the only factor and dp below it, the state stays undefined unless the
// liquid flashes.
TECVFlowState LiquidFlowState(Extended& DpLimit, teCalculatedPhase CalcPhase, int EqValveType, Extended P1,
                              Extended P2x, Extended Dpc, Extended DpcKc, Extended Pv2, Extended FL2,
                              Extended Sigma, Extended SigmaP, Extended XFz, Extended Kc)
{
    const Extended damageDp = tControlValve::DamagePressureDrop(EqValveType);
    // A missing factor stays missing: it must not take the place of the other one.
    if (AreAvail(Kc, FL2)) Kc = std::min(Kc, FL2);
    // Kc is already capped by FL2 here, so the order counts: XFz 0.8, Kc 0.7 and FL2 0.6 give Kc
    // 0.6 and then XFz 0.6.
    if (AreAvail(XFz, Kc)) XFz = std::min(XFz, Kc);
    if (!AreAvail(P1, Pv2, P2x) || P1 <= P2x) return CalcPhase == cpZweiPhasig ? fsFlashing : fsUndefined;

    TECVFlowState state = fsUndefined;
    const Extended dp = P1 - P2x;
    // The first test is p2 <= 1.001 pv2 rearranged: with p1 = 10 and pv2 = 2, flashing starts at
    // p2 = 2.002.
    const bool flashing = dp >= P1 - 1.001L * Pv2 || CalcPhase == cpZweiPhasig;
    const bool beyondRecommended = AreAvail(Sigma, SigmaP) && Sigma < SigmaP;
    bool incipient = false, strong = false, damage = false, maximum = false;
    if (AreAvail(Dpc, DpcKc, XFz, FL2)) {
        state = fsNormal;
        // Provisional limit at the onset of cavitation; flashing, maximum or strong cavitation
        // replaces it below.
        DpLimit = 1.005L * XFz * (P1 - Pv2);
        incipient = dp >= XFz * (P1 - Pv2);
        strong = dp >= DpcKc;
        damage = strong && dp > damageDp;
        maximum = dp >= Dpc;
    } else if (IsAvail(Dpc)) {
        // Without the onset factors the choke limit still holds: a valve is never sized on an unlimited drop.
        maximum = dp >= Dpc;
    }
    // The first match wins, so the order ranks the states: flashing hides damage, and damage hides
    // maximum cavitation.
    if (flashing)
        state = fsFlashing;
    else if (damage)
        state = fsMechDamage;
    else if (maximum)
        state = fsMaximumCavitation;
    else if (strong)
        state = fsStrongCavitation;
    else if (incipient)
        state = fsPartialCavitation;
    if (beyondRecommended) {
        if (state == fsPartialCavitation)
            state = fsPartCavSigmaMr;
        else if (state == fsStrongCavitation)
            state = fsMaxCavSigmaMr;
    }
    if (flashing)
        DpLimit = P1 - Pv2;
    else if (maximum)
        DpLimit = Dpc;
    else if (strong)
        DpLimit = DpcKc;
    // Damage caps whichever limit was chosen above, also while flashing. Type 1 with dp = 35,
    // DpcKc = 30 and Dpc = 40 gets 30 from the strong branch and 20 here.
    if (damage && IsAvail(DpLimit) && DpLimit > damageDp) DpLimit = damageDp;
    return state;
}

} // namespace

TECVFlowState tControlValve::CalculateFlowState(Extended& DpLimit, TEPhase Phase, teCalculatedPhase CalcPhase,
                                                int EqValveType, int, Extended P1, Extended P2, Extended Dpc,
                                                Extended DpcKc, Extended Pv2, Extended FL2, Extended Sigma,
                                                Extended SigmaP, Extended XFz, Extended Kc, Extended XT,
                                                Extended Kappa)
{
    // Early returns leave the limit NA; an exception brings this value back, even after a partial
    // write.
    const Extended before = DpLimit;
    DpLimit = NA;
    try {
        if (CalcPhase == cpSolid) return fsUndefined;
        // A calculated phase that was never found (cpUndef) does not contradict the phase chosen: a liquid
        // whose phase the property calculation left open still chokes.
        const bool liquidLike = LiquidLikePhase(Phase, CalcPhase);
        if (CalcPhase != cpUndef && liquidLike != (Phase == phLiquid)) return fsUndefined;
        // p2 = 0 is classified as itself, the limit of a vanishing outlet pressure, so that it chokes as any
        // small p2 does; only a missing p2 is stood in for by p1 / 100.
        const Extended p2x = IsNA(P2) ? P1 / 100 : P2;
        TECVFlowState state = fsUndefined;
        if (Phase == phLiquid) {
            state = LiquidFlowState(DpLimit, CalcPhase, EqValveType, P1, p2x, Dpc, DpcKc, Pv2, FL2, Sigma,
                                    SigmaP, XFz, Kc);
        } else if (AreAvail(P1, p2x, Kappa, XT) && p2x < P1 && P1 != 0) {
            const Extended limit = P1 * Kappa * XT / 1.4L;
            // The stored limit is capped at half of p1, but the state is judged without that cap:
            // p1 = 10, Kappa = 1.4 and XT = 0.7 give a limit of 5, while choking starts above a
            // drop of 7.
            DpLimit = std::min(limit, P1 / 2);
            const Extended x = (P1 - p2x) / P1;
            state = x <= Kappa * XT / 1.4L ? fsNormal : fsChokedFlow;
        }
        // Differs only when p2 was missing: the limit is kept, but no state is reported for an
        // assumed pressure.
        if (p2x != P2) state = fsUndefined;
        return state;
    } catch (const std::exception&) {
        DpLimit = before;
        return fsUndefined;
    }
}

void tControlValve::ComputeFlowState()
{
    const Extended fl2 = GetFl2();
    const Extended xfz = GetZy();
    const Extended kc = GetKc();
    const Extended xt = GetXT();
    const Extended sigmaP = GetSigmaP();
    Computing(vFlowState, [&] {
        const Extended p1 = GetP1();
        const Extended p2 = GetP2();
        const Extended dpc = GetDpc();
        const Extended dpcKc = GetDpcKc();
        const Extended sigma = GetSigma();
        FFlowState = CalculateFlowState(FdpLimit, FPhase, FCalculatedPhase, FEqValveType, FTrimType, p1, p2,
                                        dpc, dpcKc, Getpv2(), fl2, sigma, sigmaP, xfz, kc, xt, Fkappa1);
    });
}

TECVFlowState tControlValve::GetFlowState()
{
    if (!IsFresh(vFlowState)) ComputeFlowState();
    return FFlowState;
}

Extended tControlValve::GetDpLimit()
{
    if (!IsFresh(vFlowState)) ComputeFlowState();
    return FdpLimit;
}

void tControlValve::CalculateP2nc(Extended& Result)
{
    Result = NA;
    if (!FReference) return;
    const Extended p1 = GetP1();
    const Extended dpLimit = GetDpLimit();
    if (!AreAvail(p1, dpLimit) || (IsAvail(FxFG1) && FxFG1 > 0 && FxFG1 < 100)) return;
    try {
        CopyToReference(tRefUse::P2nc);
        tControlValve& r = *FReference;
        const auto unlimited = [](TECVFlowState s) { return s == fsUndefined || s == fsNormal; };
        if (FCanCalc != ccP2) {
            // Starts 5 % below the edge, inside the limited range: p1 = 10 and a limit of 4 give
            // 5.7.
            r.SetP2(0.95L * (p1 - dpLimit));
            Extended last = NA;
            for (int i = 1;; ++i) {
                const Extended rp1 = r.GetP1(), rp2 = r.GetP2(), rLimit = r.GetDpLimit();
                // Passes 1 to 9 aim 1 % above the edge of the current limit. From pass 10 on, p2
                // moves halfway towards p1 instead, for example from 6 to 8 with p1 = 10.
                const Extended p2 = i < 10 ? NAIfAnyNA(1.01L * (rp1 - rLimit), rp1, rLimit)
                                           : NAIfAnyNA(rp2 + (rp1 - rp2) / 2, rp1, rp2);
                r.SetP2(p2);
                // As last starts as NA, a missing p2 ends the loop in its first pass. A repeated
                // p2 can still be limited, hence the state test after the loop.
                if (p2 == last) break;
                last = p2;
                const Extended limit = r.GetDpLimit();
                if (i > 15 || unlimited(r.GetFlowState()) || limit == 0 || IsNA(limit)) break;
            }
        }
        // The result comes from the final limit, not from the trial p2; a valve still limited
        // leaves it NA.
        if (unlimited(r.GetFlowState()))
            Result = NAIfAnyNA(1.01L * (r.GetP1() - r.GetDpLimit()), r.GetP1(), r.GetDpLimit());
    } catch (const std::exception&) {
        Result = NA;
    }
}

Extended tControlValve::GetP2nc()
{
    FCalcSet.MakeValid(vP2nc);
    CalculateP2nc(Fp2nc);
    return Fp2nc;
}
