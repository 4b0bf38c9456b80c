// The sizing pressure drop (gas expansion folded in), the critical pressure drops of liquids and gases, and
// the pressure-drop ratio.

#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"
#include "flowbasics/InfMath.h"
#include "flowbasics/UBasicCalculation.h"
#include "flowbasics/uOrificePlates.h"

#include <algorithm>
#include <cmath>

// Works out the pressure drop that sizing uses, the critical drops that limit it and the
// pressure-drop ratio. For gases the expansion factor and the choke limit are folded into the drop
// itself; for liquids GetDpX compares the plain drop with the critical one and caps it according
// to the flow state. The critical values come from one run and share the slot vDpc. NA stands for
// unknown and is passed on, so callers have to test for it.
void tControlValve::PressureDrop(Extended& Dp, TEPhase Phase, TECVFlowState FlowState, Extended P1,
                                 Extended P2, Extended Kappa, Extended XT)
{
    Dp = NA;
    if (!AreAvail(P1, P2) || !(P2 < P1) || !(P1 > 0)) return;
    if (Phase == phLiquid) {
        Dp = P1 - P2;
        return;
    }
    if (!AreAvail(Kappa, XT) || Kappa <= 0 || XT <= 0) return;
    // The choke ratio: XT scaled by kappa relative to 1.4, the value for air.
    const Extended fgxt = Kappa / 1.4L * XT;
    if (FlowState == fsChokedFlow) {
        // At choke x equals fgxt, so y is 2/3 and y² is 4/9; both branches meet there. The flow
        // state picks the branch, not x. P1 10 and fgxt 0.72 give 3.2.
        Dp = NAIfInvalid(P1 * (4.0L / 9.0L) * fgxt);
        return;
    }
    const Extended x = 1 - P2 / P1;
    const Extended y = 1 - x / (3 * fgxt);
    // P1 10, P2 8 and fgxt 0.72 give x 0.2, y 0.907 and an effective drop of 1.65 instead of 2.
    Dp = NAIfInvalid(P1 * x * y * y);
}

Extended tControlValve::GetDpcOf(Extended F, Extended P1, Extended Pv, Extended Pc)
{
    if (IsAvail(Pc) && Pc > 0) {
        // Critical pressure ratio factor FF. F 0.81, P1 10, Pv 2 and Pc 200 give ff 0.932 and a
        // limit of 6.59.
        const Extended ff = 0.96L - 0.28L * XSqrt(Pv / Pc);
        return IsAvail(ff) ? F * (P1 - ff * Pv) : NA;
    }
    // Without pc a fixed FF of 0.88 is accepted only while Pv is small against P1; above a third
    // the limit stays unknown.
    if (Pv < P1 / 3) return F * (P1 - 0.88L * Pv);
    return NA;
}

void tControlValve::CriticalPressureDropLiquid(Extended& Dp, Extended F, Extended P1, Extended Pv1,
                                               Extended Pc, Extended Pl1, Extended P2, Extended XFG1,
                                               teCalculatedPhase CalcPhase)
{
    Dp = NA;
    if (!AreAvail(P1, F)) return;
    try {
        // A vapour pressure above the inlet pressure also means vapour at the inlet. The Equal
        // test keeps a liquid just at its boiling point out of this branch.
        const bool twoPhase = CalcPhase == cpZweiPhasig || (IsAvail(Pv1) && Pv1 > P1 && !Equal(Pv1, P1, 3));
        if (twoPhase) {
            Extended da = 0.3L * F * P1;
            if (IsAvail(P2)) da = std::min(da, F * (P1 - P2));
            if (IsNA(XFG1)) {
                Dp = NAIfInvalid(da);
                return;
            }
            // The liquid share is boiling at the inlet, so P1 itself is passed as its vapour
            // pressure. GetDpcOf then needs pc, as P1 is never below its own third.
            const Extended db = AreAvail(Pl1, Pv1) ? GetDpcOf(F, P1, P1, Pc) : 0.94L * F * P1;
            const Extended w = XFG1 / 100;
            // All vapour weighs the liquid's limit, and so pc, not at all.
            if (IsNA(db) && w == 1) Dp = NAIfInvalid(da);
            else Dp = IsAvail(db) ? NAIfInvalid(db + w * w * (da - db)) : NA;
        } else if (IsAvail(Pv1)) {
            Dp = NAIfInvalid(GetDpcOf(F, P1, Pv1, Pc));
        }
    } catch (const std::exception&) {
        Dp = NA;
    }
}

void tControlValve::CriticalPressureDrop(Extended& Dpc, Extended& DpcKc, Extended& DpXc, Extended& Xc,
                                         TEPhase Phase, teCalculatedPhase CalcPhase, Extended FL2,
                                         Extended Kc, Extended XT, Extended P1, Extended Pv1, Extended Pc,
                                         Extended Kappa, Extended Pl1, Extended P2, Extended XFG1)
{
    // Clearing all four first keeps values that do not apply to the phase at NA: DpcKc for a gas,
    // DpXc and Xc for a liquid.
    Dpc = DpcKc = DpXc = Xc = NA;
    try {
        if (Phase == phLiquid) {
            CriticalPressureDropLiquid(Dpc, FL2, P1, Pv1, Pc, Pl1, P2, XFG1, CalcPhase);
            CriticalPressureDropLiquid(DpcKc, Kc, P1, Pv1, Pc, Pl1, P2, XFG1, CalcPhase);
        } else if (AreAvail(P1, XT, Kappa)) {
            CalculateXcr(Xc, DpXc, Kappa, XT, P1);
            // This is the plain drop p1 - p2 at choke, without the 4/9 that PressureDrop applies:
            // P1 10 and a scaled ratio of 0.72 give 7.2.
            Dpc = NAIfInvalid(P1 * XT * Kappa / 1.4L);
        }
    } catch (const std::exception&) {
        Dpc = DpcKc = DpXc = Xc = NA;
    }
}

// ---- getters ----

Extended tControlValve::GetDp()
{
    if (!IsFresh(vDp)) {
        Computing(vDp, [&] {
            const TECVFlowState fs = GetFlowState();
            const Extended p1 = GetP1();
            const Extended p2 = GetP2();
            const Extended xt = GetXT();
            PressureDrop(Fdp, FPhase, fs, p1, p2, Fkappa1, xt);
        });
    }
    return Fdp;
}

// Without the critical pressure the choke limit of a liquid near its boiling point, or at a two-phase inlet, is
// unknown (FF lies between 0.68 and 0.96): a drop that may be beyond it, or one that flashes, has no effective
// pressure difference, and the valve is never sized on the whole drop.
bool tControlValve::ChokeLimitUnknown(Extended Fl2, Extended P1, Extended Dp) const
{
    if (!AreAvail(Fl2, P1, Dp, Fpv1) || (IsAvail(Fpc) && Fpc > 0)) return false;
    // If the vapour content or FPvl1 is missing, or all is vapour, CriticalPressureDropLiquid
    // finds its limit without pc, so nothing is unknown.
    if (FCalculatedPhase == cpZweiPhasig || (Fpv1 > P1 && !Equal(Fpv1, P1, 3))) {
        // A two-phase inlet weighs in the liquid's limit F (p1 - FF p1) by its liquid share; without pc that
        // limit is known only to be at least 0.04 F p1 (FF 0.96).
        if (!AreAvail(FxFG1, FPvl1) || FxFG1 >= 100) return false;
        const Extended w = FxFG1 / 100;
        const Extended da = std::min(0.3L * Fl2 * P1, Fl2 * Dp);
        // The same squared weighting with the lowest possible liquid limit. Fl2 0.8, P1 10, 50 %
        // vapour and Dp 3 give 0.24 + 0.6 = 0.84, so this drop may be choked.
        return Dp >= 0.04L * Fl2 * P1 * (1 - w * w) + w * w * da;
    }
    if (Fpv1 < P1 / 3) return false;
    const Extended pv2 = IsAvail(Fpv2) ? Fpv2 : Fpv1;
    // The first test takes the smallest limit possible, with FF 0.96: Fl2 0.8, P1 10 and pv1 5
    // give 4.16. The second detects flashing, an outlet pressure at or below pv2 with a margin of
    // 0.1 %.
    return Dp >= Fl2 * (P1 - 0.96L * Fpv1) || Dp >= P1 - 1.001L * pv2;
}

Extended tControlValve::GetDpX()
{
    const Extended dp = GetDp();
    // For a gas GetDp has already applied the choke limit.
    if (FPhase != phLiquid) return dp;
    const Extended dpc = GetDpc();
    if (IsNA(dpc) && ChokeLimitUnknown(GetFl2(), GetP1(), dp)) return NA;
    if (!AreAvail(dp, dpc)) return dp;
    const TECVFlowState fs = GetFlowState();
    // The cap depends on the flow state; in other states the whole drop is returned even if it
    // exceeds dpc.
    if (fs == fsMaximumCavitation || fs == fsFlashing || fs == fsMechDamage) return std::min(dp, dpc);
    return dp;
}

void tControlValve::ComputeDpc()
{
    const Extended fl2 = GetFl2();
    const Extended kc = GetKc();
    const Extended xt = GetXT();
    Computing(vDpc, [&] {
        const Extended p1 = GetP1();
        const Extended p2 = GetP2();
        CriticalPressureDrop(Fdpc, FdpcKc, FdpXc, FXc, FPhase, FCalculatedPhase, fl2, kc, xt, p1, Fpv1, Fpc,
                             Fkappa1, FPvl1, p2, FxFG1);
    });
}

Extended tControlValve::GetDpc()
{
    if (!IsFresh(vDpc)) ComputeDpc();
    return Fdpc;
}

Extended tControlValve::GetDpcKc()
{
    if (!IsFresh(vDpc)) ComputeDpc();
    return FdpcKc;
}

Extended tControlValve::GetDpXc()
{
    if (!IsFresh(vDpc)) ComputeDpc();
    return FdpXc;
}

Extended tControlValve::GetXc()
{
    if (!IsFresh(vDpc)) ComputeDpc();
    return FXc;
}

Extended tControlValve::Getpv2()
{
    return IsAvail(Fpv2) ? Fpv2 : Fpv1;
}

Extended tControlValve::GetX()
{
    if (!IsFresh(vX)) {
        Computing(vX, [&] {
            const Extended p1 = GetP1();
            const Extended p2 = GetP2();
            Extended x = NA;
            try {
                x = PressureDropRate(FPhase, FCalculatedPhase == cpZweiPhasig, p1, p2, Getpv2());
            } catch (const std::exception&) {
                x = NA;
            }
            FX = x;
        });
    }
    return FX;
}
