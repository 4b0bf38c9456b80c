#pragma once

#include <array>
#include <bitset>
#include <initializer_list>
#include <memory>
#include <vector>

using TValueSet = std::bitset<256>;

// One dependency: Target is computed from the values in Source.
class TRule
{
public:
    TRule(int Target, std::initializer_list<int> Sources);
    int Target() const { return FTarget; }
    TValueSet GetSource() const { return FSource; }
    bool HasSource(int P) const { return P >= 0 && P < 256 && FSource.test(static_cast<std::size_t>(P)); }

private:
    int FTarget;
    TValueSet FSource;
};

// Valid bits of an engine's values 0..255 with the rules that say which
// value depends on which; a change invalidates its dependants transitively.
class TCalcSet
{
public:
    TCalcSet() = default;
    TCalcSet(const TCalcSet&) = delete;
    TCalcSet& operator=(const TCalcSet&) = delete;

    bool GetValid(int P) const { return P >= 0 && P < 256 && FCalc.test(static_cast<std::size_t>(P)); }
    void SetValid(int P, bool Valid);
    void HasChanged(int P);
    void MakeValid(int P)
    {
        if (P >= 0 && P < 256)
            FCalc.set(static_cast<std::size_t>(P));
    }
    void MakeInvalid(int P)
    {
        if (P >= 0 && P < 256)
            FCalc.reset(static_cast<std::size_t>(P));
    }
    void MarkDependendParametersAsNotValid(int P);
    void AddRule(int Target, std::initializer_list<int> Sources);
    void TestRule(int Target, std::initializer_list<int> Sources) const;
    void DeleteRule(int Target);
    void ResetAll();
    void InitForm() {}

    std::size_t RuleCount() const { return FRules.size(); }
    const TRule& Rule(std::size_t i) const { return *FRules[i]; }

private:
    std::vector<std::unique_ptr<TRule>> FRules;
    TValueSet FCalc;
    // For each value, the targets of the rules it is a source of: engines invalidate thousands of times per
    // sizing, and a scan of every rule per invalidated value was the larger part of their time.
    std::array<TValueSet, 256> FDependants{};
    // The targets that have a rule: adding one first deletes the target's old rule, mostly none.
    TValueSet FHasRule;
    // Everything reachable from a value through the rules (built on first use after a change of the
    // rules), and the values something depends on. Invalidation then takes one step wherever no invalid
    // value on the way could stop it.
    const TValueSet& Closure(std::size_t P);
    [[gnu::noinline]] void Spread(std::size_t P);
    std::array<TValueSet, 256> FClosure{};
    TValueSet FClosureKnown;
    TValueSet FHasDependants;
    bool FRulesChanged = true;
    // The last spreads, by value: what a spread invalidates follows from the valid values in the closure
    // alone, and an engine tends to change the same value in the same situation again and again.
    struct TSpread
    {
        int P = -1;
        TValueSet Valid;   // the valid values of P's closure before
        TValueSet Cleared; // the values the spread invalidated
    };
    std::array<TSpread, 8> FSpreads{};
};
