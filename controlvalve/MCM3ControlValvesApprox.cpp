// Approximated fluid properties: where point 1's properties are entered by hand, points 2 and 3 and the
// outlet have no property source of their own and take scaled copies of point 1's.

#include "controlvalve/MCM3ControlValves.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "flowbasics/UBasicCalculation.h"

#include <tuple>

namespace {

// Tells a typed-in value from a calculated or missing one; every copying rule below hangs on this
// test of the source, not on whether the source has a value.
bool Entered(const TCalcItem* item) { return item->GetInputState() == isUser; }
Extended V(const TCalcParameter* p) { return p->GetValue(); }

// A release of a value not overruled would still tell every module tied to it of a change.
void Withdraw(TCalcParameter* p)
{
    if (p->GetOverruled()) p->SetOverruled(false);
}

} // namespace

// Ties points 2 and 3 to point 1, but only while Optimization is checked; otherwise both targets
// are left exactly as they stand. With a typed-in source both are overruled by the given values.
// Without one, the program's mark is cleared and the overruling withdrawn, so that no stale copy
// outlives its source.
void TCustomMCM3ControlValves::CheckApXOverruled(TCalcParameter* source, TCalcParameter* target2,
                                                 TCalcParameter* target3, Extended value2, Extended value3)
{
    if (!Optimization->GetChecked()) return;
    if (Entered(source)) {
        target2->OverruleValue(value2, true);
        target3->OverruleValue(value3, true);
    } else {
        target2->SetSetByProgram(false);
        target3->SetSetByProgram(false);
        Withdraw(target2);
        Withdraw(target3);
    }
}

// The same rule for a single target and regardless of Optimization, which is why it also serves to
// carry a point's inlet value to that point's own outlet.
void TCustomMCM3ControlValves::CheckRho2Overruled(TCalcParameter* source, TCalcParameter* target, Extended value)
{
    if (Entered(source)) {
        target->OverruleValue(value, true);
    } else {
        target->SetSetByProgram(false);
        Withdraw(target);
    }
}

// Scales in proportion to pressure: phi 60 at pRef 8 becomes 60 * 4 / 8 = 30 at p 4. A missing
// argument or a pRef of zero or less gives NA, so the quotient is never formed with a useless
// divisor.
Extended TCustomMCM3ControlValves::ApproximatePhiRel(Extended phi, Extended p, Extended pRef)
{
    if (!AreAvail(phi, p, pRef) || pRef <= 0) return NA;
    return Quot(phi * p, pRef);
}

void TCustomMCM3ControlValves::ApproximateProperties()
{
    const int phase = Phase->GetSwitchStatus();
    const bool liquid = phase == phLiquid;
    const bool optimization = Optimization->GetChecked();
    const bool standardGas = phase == phGas && (GasMedium->GetSwitchStatus() == 0 || GasMedium->GetSwitchStatus() == 1);
    // The argument order matters: first the pressure and temperature of the wanted state, then the
    // known density, then the pressure and temperature that density belongs to.
    const auto adg = [](TCalcParameter* px, TCalcParameter* tx, TCalcParameter* rho, TCalcParameter* p,
                        TCalcParameter* t) { return ApproxDensityOfGas(V(px), V(tx), V(rho), V(p), V(t)); };

    // A gas whose flow is given at the standard state has its own densities.
    if (!standardGas) {
        if (liquid) {
            // A liquid's density is passed on unchanged, whereas the branch for the other phases
            // scales it to each point's pressure and temperature.
            CheckApXOverruled(Rho1, Rho1Ap2, Rho1Ap3, V(Rho1), V(Rho1));
            if (!Entered(Rho1) && !Entered(Pv1)) Withdraw(rho2Star);
            // A flashing outlet is no liquid of the inlet's density.
            if (FlowState->GetSwitchStatus() != fsFlashing)
                CheckRho2Overruled(Rho1, rho2, V(Rho1));
            else
                Withdraw(rho2);
            // Without Optimization each point's outlet follows its own inlet density. With it, the
            // outlets of points 2 and 3 are derived from point 1's outlet further down.
            if (!optimization) {
                if (FlowStateAp2->GetSwitchStatus() != fsFlashing)
                    CheckRho2Overruled(Rho1Ap2, rho2Ap2, V(Rho1Ap2));
                else
                    Withdraw(rho2Ap2);
                if (FlowStateAp3->GetSwitchStatus() != fsFlashing)
                    CheckRho2Overruled(Rho1Ap3, rho2Ap3, V(Rho1Ap3));
                else
                    Withdraw(rho2Ap3);
            }
        } else {
            CheckApXOverruled(Rho1, Rho1Ap2, Rho1Ap3, adg(P1Ap2, T1Ap2, Rho1, P1, T1), adg(P1Ap3, T1Ap3, Rho1, P1, T1));
            if (!Entered(Rho1)) Withdraw(rho2);
            CheckRho2Overruled(Rho1, rho2Star, adg(p2, t2, Rho1, P1, T1));
            if (!optimization) {
                CheckRho2Overruled(Rho1Ap2, rho2StarAp2, adg(p2Ap2, t2Ap2, Rho1Ap2, P1Ap2, T1Ap2));
                CheckRho2Overruled(Rho1Ap3, rho2StarAp3, adg(p2Ap3, t2Ap3, Rho1Ap3, P1Ap3, T1Ap3));
            }
        }
    }

    if (standardGas && SubstanceType->GetSwitchStatus() == stOthers) {
        TCalcParameter* const forced[] = {rho2, rho2Ap2, rho2Ap3};
        for (TCalcParameter* p : forced) {
            // rho2 stands first in the array, so under Optimization it alone is forced and the
            // loop ends at point 2.
            if (p != rho2 && optimization) break;
            p->SetOverruled(false);
            p->SetInputState(isCalculated);
            p->SetCanBeOverruled(false);
        }
    }
    if (standardGas && !Entered(Rho1)) Withdraw(rho2);

    CheckRho2Overruled(Z1, Z2, V(Z1));
    CheckRho2Overruled(Z1Ap2, Z2Ap2, V(Z1Ap2));
    CheckRho2Overruled(Z1Ap3, Z2Ap3, V(Z1Ap3));

    // The humidity scales with pressure, at points 2 and 3 whether or not they form one characteristic.
    if (Entered(PhiRel)) {
        PhiRelAp2->SetCanBeOverruled(true);
        PhiRelAp3->SetCanBeOverruled(true);
        // A humidity the user has overruled stays; only the untouched one follows the pressure.
        if (!PhiRelAp2->GetOverruled()) PhiRelAp2->AssignValue(ApproximatePhiRel(V(PhiRel), V(P1Ap2), V(P1)));
        if (!PhiRelAp3->GetOverruled()) PhiRelAp3->AssignValue(ApproximatePhiRel(V(PhiRel), V(P1Ap3), V(P1)));
    } else {
        PhiRelAp2->SetCanBeOverruled(false);
        PhiRelAp3->SetCanBeOverruled(false);
    }
    // These come after the inlet humidities because points 2 and 3 start from them. With PhiRel
    // 60, P1 10, P1Ap2 8 and p2Ap2 4, PhiRelAp2 becomes 48 and PhiRel2Ap2 then 24, provided
    // PhiRelAp2 is not overruled.
    PhiRel2->OverruleValue(ApproximatePhiRel(V(PhiRel), V(p2), V(P1)), true);
    PhiRel2Ap2->OverruleValue(ApproximatePhiRel(V(PhiRelAp2), V(p2Ap2), V(P1Ap2)), true);
    PhiRel2Ap3->OverruleValue(ApproximatePhiRel(V(PhiRelAp3), V(p2Ap3), V(P1Ap3)), true);

    if (liquid) {
        // Each point has its own flow state to test, so the points are handled one by one and the
        // same target fills both places of the pair.
        if (FlowStateAp2->GetSwitchStatus() == fsFlashing)
            Withdraw(rho2Ap2);
        else
            CheckApXOverruled(rho2, rho2Ap2, rho2Ap2, V(rho2), V(rho2));
        const Extended star2 = adg(p2Ap2, t2Ap2, rho2Star, p2, t2);
        CheckApXOverruled(rho2Star, rho2StarAp2, rho2StarAp2, star2, star2);
        if (FlowStateAp3->GetSwitchStatus() == fsFlashing)
            Withdraw(rho2Ap3);
        else
            CheckApXOverruled(rho2, rho2Ap3, rho2Ap3, V(rho2), V(rho2));
        const Extended star3 = adg(p2Ap3, t2Ap3, rho2Star, p2, t2);
        CheckApXOverruled(rho2Star, rho2StarAp3, rho2StarAp3, star3, star3);
    } else {
        CheckApXOverruled(rho2, rho2Ap2, rho2Ap3, adg(p2Ap2, t2Ap2, rho2, p2, t2), adg(p2Ap3, t2Ap3, rho2, p2, t2));
        CheckApXOverruled(rho2Star, rho2StarAp2, rho2StarAp3, adg(p2Ap2, t2Ap2, rho2Star, p2, t2),
                          adg(p2Ap3, t2Ap3, rho2Star, p2, t2));
    }

    // Copied without scaling, the first of each row being the source for the other two.
    const std::tuple<TCalcParameter*, TCalcParameter*, TCalcParameter*> same[] = {
        {Z1, Z1Ap2, Z1Ap3},         {Z2, Z2Ap2, Z2Ap3}, {Kappa1, Kappa1Ap2, Kappa1Ap3},
        {Eta1, Eta1Ap2, Eta1Ap3},   {Cf, CfAp2, CfAp3}, {Ny1, Ny1Ap2, Ny1Ap3}};
    for (const auto& [source, target2, target3] : same) CheckApXOverruled(source, target2, target3, V(source), V(source));

    for (TCalcItem* i : TCalcItemList{rho2, rho2Ap2, rho2Ap3, cf2, cf2Ap2, cf2Ap3, pv2, pv2Ap2, pv2Ap3})
        i->SetCanBeOverruled(false);
}
