#include "foundation/numbers/CalcSet.h"

#include "foundation/decl/MxExceptions.h"

#include <algorithm>

TRule::TRule(int Target, std::initializer_list<int> Sources) : FTarget(Target)
{
    for (int s : Sources)
        if (s >= 0 && s < 256)
            FSource.set(static_cast<std::size_t>(s));
}

void TCalcSet::SetValid(int P, bool Valid)
{
    if (GetValid(P) == Valid)
        return;
    if (Valid) {
        MakeValid(P);
    } else {
        MakeInvalid(P);
        MarkDependendParametersAsNotValid(P);
    }
}

void TCalcSet::HasChanged(int P)
{
    SetValid(P, true);
    MarkDependendParametersAsNotValid(P);
}

void TCalcSet::MarkDependendParametersAsNotValid(int P)
{
    if (P < 0 || P >= 256)
        return;
    const std::size_t p = static_cast<std::size_t>(P);
    // The remembered spread, checked without the frame of the full one.
    if (!FRulesChanged && FClosureKnown.test(p)) {
        const TSpread& last = FSpreads[p % FSpreads.size()];
        if (last.P == P && last.Valid == (FClosure[p] & FCalc)) {
            FCalc &= ~last.Cleared;
            return;
        }
    }
    Spread(p);
}

void TCalcSet::Spread(std::size_t P)
{
    const TValueSet& closure = Closure(P);
    const TValueSet valid = closure & FCalc;
    // Only an invalid value with dependants of its own can stop the spread; without one, what is reached is
    // every valid value the closure holds.
    if ((closure & ~FCalc & FHasDependants).none()) {
        FCalc &= ~closure;
    } else {
        // Level by level instead of value by value: a value becomes invalid when it is reachable from P
        // through values that were valid, which is what the recursion over single values gives, in any order.
        TValueSet reached = FDependants[P] & FCalc;
        while (reached.any()) {
            FCalc &= ~reached;
            TValueSet next;
            for (std::size_t t = reached._Find_first(); t < reached.size(); t = reached._Find_next(t))
                next |= FDependants[t];
            reached = next & FCalc;
        }
    }
    TSpread& last = FSpreads[P % FSpreads.size()];
    last.P = static_cast<int>(P);
    last.Valid = valid;
    last.Cleared = valid & ~FCalc;
}

const TValueSet& TCalcSet::Closure(std::size_t P)
{
    if (FRulesChanged) {
        FClosureKnown.reset();
        FHasDependants.reset();
        for (std::size_t p = 0; p < 256; ++p)
            if (FDependants[p].any())
                FHasDependants.set(p);
        for (TSpread& spread : FSpreads)
            spread.P = -1;
        FRulesChanged = false;
    }
    if (!FClosureKnown.test(P)) {
        TValueSet all;
        TValueSet front = FDependants[P];
        while (front.any()) {
            all |= front;
            TValueSet next;
            for (std::size_t t = front._Find_first(); t < front.size(); t = front._Find_next(t))
                next |= FDependants[t];
            front = next & ~all;
        }
        FClosure[P] = all;
        FClosureKnown.set(P);
    }
    return FClosure[P];
}

void TCalcSet::AddRule(int Target, std::initializer_list<int> Sources)
{
    FRulesChanged = true;
    TestRule(Target, Sources);
    DeleteRule(Target);
    FRules.push_back(std::make_unique<TRule>(Target, Sources));
    if (Target < 0 || Target >= 256) return;
    FHasRule.set(static_cast<std::size_t>(Target));
    for (int s : Sources)
        if (s >= 0 && s < 256)
            FDependants[static_cast<std::size_t>(s)].set(static_cast<std::size_t>(Target));
}

void TCalcSet::TestRule(int Target, std::initializer_list<int> Sources) const
{
    if (std::find(Sources.begin(), Sources.end(), Target) != Sources.end())
        throw EMxInternal(QStringLiteral("#CS003"));
}

void TCalcSet::DeleteRule(int Target)
{
    const bool inRange = Target >= 0 && Target < 256;
    if (inRange && !FHasRule.test(static_cast<std::size_t>(Target))) return;
    if (inRange) FHasRule.reset(static_cast<std::size_t>(Target));
    FRulesChanged = true;
    std::erase_if(FRules, [Target](const std::unique_ptr<TRule>& r) { return r->Target() == Target; });
    // A target has at most one rule, so its bit goes from every source.
    if (Target >= 0 && Target < 256)
        for (TValueSet& d : FDependants)
            d.reset(static_cast<std::size_t>(Target));
}

void TCalcSet::ResetAll()
{
    FCalc.reset();
    InitForm();
}
