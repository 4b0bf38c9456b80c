/*
 * Keeps a travel as a grid index plus a fraction towards the next point and carries the values
 * read there into the clone. SetH works out that pair, the value getters interpolate with it, and
 * DoActualizeValues writes the results, taking reference values and input states from the original
 * document. Moving the ruler writes nothing by itself, so DoActualizeValues has to follow a move.
 * An index of -1 stands for a travel without a filed point.
 */
#include "charts/characteristics/PQRuler.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcItem.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcMultiSwitch.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/BasicDecl.h"
#include "physics/basic/UBasicCalculation.h"

#include <cmath>

namespace Charts {

namespace {

// The cast gives null for an item of another type too; the helpers below accept null, so such a
// name is passed over silently.
TCalcParameter* Param(const TSuperCalcModule& doc, const QString& name)
{
    return dynamic_cast<TCalcParameter*>(doc.CalcItemByName(name));
}

bool IsInput(const TCalcParameter* p) { return p && p->GetInputState() == isUser; }
bool Holds(const TCalcParameter* p) { return p && IsAvail(p->GetCalcValue()); }
Extended Calc(const TCalcParameter* p) { return p ? p->GetCalcValue() : NA; }

void Release(TCalcParameter* p)
{
    if (p) p->SetOverruled(false);
}

void Force(TCalcParameter* p, Extended value, bool setByProgram = false)
{
    if (p) p->OverruleValue(value, setByProgram);
}

void Set(TCalcParameter* p, Extended value)
{
    if (p) p->SetValue(value);
}

// Force, keep-if-set or release, as the two-phase densities are written.
void SetApxValue(TCalcParameter* p, bool force, bool keepIfSet, Extended value)
{
    if (!p) return;
    if (force)
        p->OverruleValue(value, false);
    else if (keepIfSet) {
        if (!IsAvail(p->GetCalcValue()) && IsAvail(value)) p->OverruleValue(value, false);
    } else
        p->SetOverruled(false);
}

Extended GasEstimate(Extended p, Extended t, Extended rhoRef, Extended pRef, Extended tRef)
{
    if (!AreAvail(p, t, rhoRef, pRef, tRef)) return NA;
    return ApproxDensityOfGas(p, t, rhoRef, pRef, tRef);
}

} // namespace

tPQRuler::tPQRuler(tPQCharacteristics* characteristics) : fCharacteristics(characteristics)
{
    // Its index and fraction must be those of 50 % from the start.
    fh = -1;
    // SetH ignores a travel equal to fh, so without the -1 the default of 50 would skip the
    // lookup.
    SetH(50);
}

// With fx 0 or at point 100 the neighbour is not looked at, so it may lack a value. Otherwise 20
// and 30 at the two points with fx 0.4 give 20 + 0.4 * 10 = 24.
template <class F> Extended tPQRuler::Interpolated(F&& read) const
{
    if (fIndex < 0 || !fCharacteristics) return 0;
    const tCurveValuesField& grid = fCharacteristics->CurveValuesField();
    const Extended a = read(grid[fIndex]);
    if (!(fx > 0) || fIndex >= 100) return a;
    const Extended b = read(grid[fIndex + 1]);
    if (!HasValue(a) || !HasValue(b)) return NA;
    return a + fx * (b - a);
}

Extended tPQRuler::Value(tStrokePosFieldsIndex field) const
{
    return Interpolated([field](const tAStrokePos& p) { return p[field]; });
}

Extended tPQRuler::GetVdynX() const
{
    return Interpolated([](const tAStrokePos& p) { return p.vDynX; });
}

void tPQRuler::SetH(Extended h)
{
    // The negated comparison also turns away a NaN.
    if (!(h >= 0) || h > 100 || h == fh) return;
    fh = h;
    const int idx = RoundToGrid(h);
    if (idx < 0 || !fCharacteristics || !fCharacteristics->CurveValuesField()[idx].Valid) {
        fIndex = -1;
        return;
    }
    const tCurveValuesField& grid = fCharacteristics->CurveValuesField();
    fIndex = idx;
    fx = 0;
    // The point found may lie on either side of the travel. For a ruler at 30.6 and idx 31 at
    // travel 31, lo is 30 and, with that point at 30, fx is 0.6; at 31.2 lo stays 31.
    const int lo = h < grid[idx][sfH] ? idx - 1 : idx;
    const int hi = lo + 1;
    const int other = lo == idx ? hi : lo;
    // Points 0 and 100 may lack a neighbour on the side needed; the ruler then stays on idx with
    // fx 0.
    if (other < 0 || other > 100 || !grid[other].Valid) return;
    try {
        const Extended x = Quot(h - grid[lo][sfH], grid[hi][sfH] - grid[lo][sfH]);
        fIndex = lo;
        fx = HasValue(x) ? x : 0;
    } catch (const std::exception&) {
        // Two points on one travel: the ruler sits on the point.
        fIndex = idx;
        fx = 0;
    }
}

void tPQRuler::SetHViaQ(Extended fraction)
{
    if (!fCharacteristics || !(fraction >= 0) || !(fraction < 1)) return;
    // A fraction of 0.374 gives i = 37 and a rest of 0.4, so the travel lies 0.4 of the way from
    // hq[37] to hq[38]. Staying below 1 keeps i + 1 at 100 or less.
    const int i = int(std::trunc(double(fraction * 100)));
    if (i < 0 || i > 99) return;
    const tHOverQ& hq = fCharacteristics->HOverQ();
    SetH(hq[i] + (hq[i + 1] - hq[i]) * (fraction - Extended(i) / 100) * 100);
}

void tPQRuler::DoActualizeValues()
{
    if (!fCharacteristics || !fCharacteristics->SCMClone() || !fCharacteristics->SCMOriginal()) return;
    TCustomSCM3ControlValves& c = *fCharacteristics->SCMClone();
    TCustomSCM3ControlValves& o = *fCharacteristics->SCMOriginal();
    const auto C = [&](const char* name) { return Param(c, QLatin1String(name)); };
    const auto O = [&](const char* name) { return Param(o, QLatin1String(name)); };
    // The clone changes no screen cursor meanwhile; it gets its flag back however this ends.
    struct TCursor
    {
        TSuperCalcModule& Doc;
        bool Was;
        ~TCursor() { Doc.SetChangeScreenCursor(Was); }
    } cursor{c, c.ChangeScreenCursor()};
    c.SetChangeScreenCursor(false);

    // Declared after the cursor and so destroyed before it: the bracket closes while the clone's
    // cursor flag is still off, on the early return too.
    TSetValuesGuard bracket(c);

    const char* const gains[] = {"DQDH", "dq2dh", "dp1dh", "dp2dh", "ddpdh", "QQ100"};
    // The getters answer 0 here, which would pass for a real value, so NA is written instead.
    if (fIndex < 0) {
        for (const char* name : {"T1", "t2", "Qm", "P1", "p2", "p2Res", "Pv1", "pv2", "PhiRel", "VdynX"})
            Set(C(name), NA);
        for (const char* name : gains) Set(C(name), NA);
        return;
    }
    Set(C("xFG1"), GetxFG1());
    Set(C("Qm"), GetQm());
    Set(C("T1"), GetT1());
    Set(C("P1"), GetP1());
    Set(C("p2"), GetP2());
    Set(C("p2Res"), GetP2Res());

    const Extended validOps = Calc(O("NoOfValidOps"));
    // With two valid operating points, t2 and t2Ap2 must both be input for this to hold.
    const auto inputEverywhere = [&](const QString& name) {
        return IsInput(Param(o, name)) && (!(validOps > 1) || IsInput(Param(o, name + QLatin1String("Ap2")))) &&
               (!(validOps > 2) || IsInput(Param(o, name + QLatin1String("Ap3"))));
    };
    const struct
    {
        const char* Name;
        Extended Value;
        bool SetByProgram;
    } kept[] = {{"t2", Gett2(), false}, {"Pv1", GetPv1(), false}, {"pv2", GetPv2(), true},
                {"PhiRel", GetphiRel(), false}};
    for (const auto& k : kept) {
        // An item entered everywhere keeps the clone's value; any other is overruled so that it
        // follows the ruler.
        TCalcParameter* item = C(k.Name);
        if (Holds(item) && inputEverywhere(QLatin1String(k.Name)))
            Release(item);
        else
            Force(item, k.Value, k.SetByProgram);
    }
    // The release comes first so that Holds does not judge a value forced at an earlier travel.
    const auto fraction = [&](const char* name, bool canBeCalculated, Extended value) {
        TCalcParameter* item = C(name);
        Release(item);
        if (!canBeCalculated || !Holds(item)) Force(item, value);
    };
    fraction("xFG2L", o.GetxFG2LCanBeCalculated(), GetxFG2L());
    fraction("xFG", o.GetxFGCanBeCalculated(), GetxFG());

    const auto keep = [&](const char* name) { return IsInput(O(name)) && Holds(C(name)); };
    const int phase = c.GetMCMControlValves()->Phase->GetSwitchStatus();
    if (phase == phMixPhaseV || phase == phMixPhaseG) {
        SetApxValue(C("Kappa1V"), !keep("Kappa1V"), false, Calc(O("Kappa1V")));
        // This one input state decides for rho2L as well, as that of Rho1V does for rho2v.
        const bool rho1LInput = IsInput(O("rho1L"));
        SetApxValue(C("rho1L"), !rho1LInput, false, Calc(O("rho1L")));
        SetApxValue(C("rho2L"), !rho1LInput, false, Calc(O("rho2L")));
        const bool rho1VInput = IsInput(O("Rho1V"));
        SetApxValue(C("Rho1V"), !rho1VInput, false,
                    GasEstimate(Calc(C("P1")), Calc(C("T1")), Calc(O("Rho1V")), Calc(O("P1")), Calc(O("T1"))));
        // The reference state is the clone's own inlet, so Rho1V, P1 and T1 have to be written
        // before this.
        SetApxValue(C("rho2v"), !rho1VInput, false,
                    GasEstimate(Calc(C("p2")), Calc(C("t2")), Calc(C("Rho1V")), Calc(C("P1")), Calc(C("T1"))));
        for (const char* name : {"rho2Lv", "rho2Star"})
            SetApxValue(C(name), !IsInput(O(name)), false,
                        GasEstimate(Calc(C("p2")), Calc(C("t2")), Calc(O(name)), Calc(O("p2")), Calc(O("t2"))));
        if (IsInput(O("rho2"))) Release(C("rho2"));
        fraction("xFG", o.GetxFGCanBeCalculated(), GetxFG());
    } else if (phase != phLiquid) {
        const struct
        {
            const char *Name, *P, *T;
            Extended p, t;
        } gases[] = {{"Rho1", "P1", "T1", GetP1(), GetT1()},
                     {"rho2", "p2", "t2", GetP2(), Gett2()},
                     {"rho2Star", "p2", "t2", GetP2(), Gett2()}};
        // The reference state comes from the original, the target state from the ruler.
        for (const auto& g : gases)
            if (!keep(g.Name))
                Set(C(g.Name), GasEstimate(g.p, g.t, Calc(O(g.Name)), Calc(O(g.P)), Calc(O(g.T))));
    } else {
        const bool flashing = c.GetMCMControlValves()->FlowState->GetSwitchStatus() == fsFlashing;
        if (flashing)
            Release(C("rho2"));
        else if (!keep("rho2"))
            Set(C("rho2"), Calc(O("rho2")));
        if (!keep("rho2Star"))
            Set(C("rho2Star"),
                GasEstimate(GetP2(), Gett2(), Calc(O("rho2Star")), Calc(O("p2")), Calc(O("t2"))));
        // Outside flashing, NA replaces what fraction wrote to xFG further up.
        if (flashing)
            fraction("xFG", o.GetxFGCanBeCalculated(), GetxFG());
        else
            Set(C("xFG"), NA);
    }

    // Must keep the order of gains, since the two arrays are matched by index.
    const Extended gainValues[] = {GetDqDh(), GetDq2Dh(), GetDp1Dh(), GetDp2Dh(), GetDdpDh(), GetQQ100()};
    for (int i = 0; i < 6; ++i) Set(C(gains[i]), gainValues[i]);
    Set(C("VdynX"), GetVdynX());
}

} // namespace Charts
