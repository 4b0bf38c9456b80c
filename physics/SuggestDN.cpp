#include "physics/SuggestDN.h"

#include "foundation/decl/MxExceptions.h"
#include "databases/valves/DNSizeLookup.h"
#include "physics/EngineNotify.h"
#include "physics/Resistor.h"

#include <algorithm>

namespace
{
// Share of the outlet sound velocity that a gas or vapour may reach, and the limit without a sound velocity.
constexpr Extended cGasSoundShare = 0.3L;
constexpr Extended cGasDefaultLimit = 100; // m/s
// Kvs per mm2 of the bore that a valve of that Kvs needs.
constexpr Extended cKvPerArea = 0.2L;

Extended MaxAvail(Extended a, Extended b)
{
    if (IsAvail(a) && IsAvail(b))
        return std::max(a, b);
    return IsAvail(a) ? a : b;
}
} // namespace

TSuggestDN::TSuggestDN()
{
    FCalcSet.AddRule(vMaxu1, {vLimits, vcf2, vPhase, vCalculatedPhase, vFlowState});
    FCalcSet.AddRule(vMaxU2, {vLimits, vcf2, vPhase, vCalculatedPhase, vFlowState});
    FCalcSet.AddRule(vMinDN, {vMaxu1, vMaxU2, vrho1, vRho2, vqm, vkv, vDNUnit, vPipeClass});
}

void TSuggestDN::DoOnResultsChange()
{
    NotifyResultsChange(Active, OnResultsChange, this);
}

void TSuggestDN::ChangeExt(Extended& Field, Extended Value, int Number)
{
    if (Equal(Field, Value, cDigits()))
        return;
    Field = Value;
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
}

template <class T> void TSuggestDN::ChangeOrd(T& Field, T Value, int Number)
{
    if (Field == Value)
        return;
    Field = Value;
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
}

void TSuggestDN::SetPhase(TEPhase Value) { ChangeOrd(fPhase, Value, vPhase); }
void TSuggestDN::SetCalculatedPhase(teCalculatedPhase Value) { ChangeOrd(fCalculatedPhase, Value, vCalculatedPhase); }
void TSuggestDN::SetFlowState(TECVFlowState Value) { ChangeOrd(fFlowState, Value, vFlowState); }
void TSuggestDN::SetDNUnit(int Value) { ChangeOrd(fDNUnit, Value, vDNUnit); }
void TSuggestDN::SetPipeClass(int Value) { ChangeOrd(fPipeClass, Value, vPipeClass); }
void TSuggestDN::Setqm(Extended Value) { ChangeExt(fqm, Value, vqm); }
void TSuggestDN::Setkv(Extended Value) { ChangeExt(fkv, Value, vkv); }
void TSuggestDN::Setp2(Extended Value) { ChangeExt(fp2, Value, vp2); }
void TSuggestDN::Setpv(Extended Value) { ChangeExt(fpv, Value, vpv); }
void TSuggestDN::SetRho1(Extended Value) { ChangeExt(frho1, Value, vrho1); }
void TSuggestDN::SetRho2(Extended Value) { ChangeExt(fRho2, Value, vRho2); }
void TSuggestDN::SetKappa2(Extended Value) { ChangeExt(fKappa2, Value, vKappa2); }
void TSuggestDN::Setcf2(Extended Value) { ChangeExt(fcf2, Value, vcf2); }
void TSuggestDN::SetuMaxNoCav(Extended Value) { ChangeExt(fuMaxNoCav, Value, vLimits); }
void TSuggestDN::SetuMaxCav(Extended Value) { ChangeExt(fuMaxCav, Value, vLimits); }
void TSuggestDN::SetuMaxPartCav(Extended Value) { ChangeExt(fuMaxPartCav, Value, vLimits); }
void TSuggestDN::SetuMaxFlashing(Extended Value) { ChangeExt(fuMaxFlashing, Value, vLimits); }

bool TSuggestDN::IsOverruled(int Number) const
{
    return Number >= 0 && Number < 256 && FOverruledSet.test(static_cast<std::size_t>(Number));
}

bool TSuggestDN::OverruledChanged(int Number, bool Flag)
{
    if (IsOverruled(Number) == Flag)
        return false;
    FOverruledSet.set(static_cast<std::size_t>(Number), Flag);
    if (!Flag) {
        FCalcSet.MakeInvalid(Number);
        FCalcSet.MarkDependendParametersAsNotValid(Number);
    }
    return true;
}

void TSuggestDN::SetMaxu1(Extended Value, bool Overruled)
{
    OverruledChanged(vMaxu1, Overruled);
    if (Overruled)
        ChangeExt(fMaxu1, Value, vMaxu1);
}

void TSuggestDN::SetMaxU2(Extended Value, bool Overruled)
{
    OverruledChanged(vMaxU2, Overruled);
    if (Overruled)
        ChangeExt(fMaxU2, Value, vMaxU2);
}

void TSuggestDN::ComputeVelocities(bool u1Overruled, bool u2Overruled)
{
    FCalcSet.MakeValid(vMaxu1);
    FCalcSet.MakeValid(vMaxU2);
    try {
        CalculateMaxU12(fPhase, fCalculatedPhase, fFlowState, {fuMaxNoCav, fuMaxCav, fuMaxPartCav, fuMaxFlashing},
                        fcf2, fMaxu1, u1Overruled, fMaxU2, u2Overruled);
    } catch (const EMathError&) {
        fMaxu1 = fMaxU2 = NA;
    }
}

Extended TSuggestDN::GetMaxu1()
{
    if (!FCalcSet.GetValid(vMaxu1) && !IsOverruled(vMaxu1))
        ComputeVelocities(false, IsOverruled(vMaxU2));
    return fMaxu1;
}

Extended TSuggestDN::GetMaxU2()
{
    if (!FCalcSet.GetValid(vMaxU2) && !IsOverruled(vMaxU2))
        ComputeVelocities(IsOverruled(vMaxu1), false);
    return fMaxU2;
}

Extended TSuggestDN::GetMinDN()
{
    if (!FCalcSet.GetValid(vMinDN)) {
        FCalcSet.MakeValid(vMinDN);
        const Extended u1 = GetMaxu1();
        const Extended u2 = GetMaxU2();
        try {
            fMinDN = CalculateMinDN(fDNUnit, fkv, fqm, frho1, fRho2, u1, u2);
        } catch (const EMathError&) {
            fMinDN = NA;
        }
    }
    return fMinDN;
}

void TSuggestDN::CalculateMaxU12(TEPhase Phase, teCalculatedPhase CalculatedPhase, TECVFlowState FlowState,
                                 const tLimits& Limits, Extended cf2, Extended& u1, bool u1Overruled, Extended& u2,
                                 bool u2Overruled)
{
    Extended v1 = NA;
    Extended v2 = NA;
    if (Phase == phLiquid) {
        if (CalculatedPhase == cpZweiPhasig) {
            v1 = v2 = Limits.uMaxFlashing;
        } else {
            switch (FlowState) {
            case fsPartialCavitation:
            case fsPartCavSigmaMr:
                v1 = Limits.uMaxPartCav;
                break;
            case fsStrongCavitation:
            case fsMaximumCavitation:
            case fsMechDamage:
            case fsMaxCavSigmaMr:
                v1 = Limits.uMaxCav;
                break;
            case fsFlashing:
                v1 = Limits.uMaxPartCav;
                v2 = Limits.uMaxFlashing;
                break;
            default:
                v1 = Limits.uMaxNoCav;
                break;
            }
        }
    } else if (Phase == phMixPhaseV || Phase == phMixPhaseG) {
        v1 = v2 = Limits.uMaxFlashing;
    } else {
        v2 = IsAvail(cf2) ? RoundSignificant(cGasSoundShare * cf2, 2) : cGasDefaultLimit;
    }
    if (!u1Overruled)
        u1 = v1;
    if (!u2Overruled)
        u2 = v2;
}

Extended TSuggestDN::DNforU(int DNUnit, Extended u, Extended qm, Extended rho)
{
    const Extended d = DiameterForVelocity(u, qm, rho);
    return IsAvail(d) ? DNSuggestion().SuggestDN(DNUnit, d) : NA;
}

Extended TSuggestDN::CalculateMinDN(int DNUnit, Extended kv, Extended qm, Extended rho1, Extended Rho2, Extended u1,
                                    Extended u2)
{
    const Extended bore = Radi(Quot(kv, cKvPerArea));
    const Extended dKv = IsAvail(bore) ? DNSuggestion().SuggestDN(DNUnit, bore) : NA;
    const Extended d1 = DNforU(DNUnit, u1, qm, rho1);
    const Extended d2 = DNforU(DNUnit, u2, qm, Rho2);
    Extended dn = MaxAvail(d1, d2);
    // The Kvs only raises a size found from the velocities; alone it suggests nothing.
    if (IsAvail(dn) && IsAvail(dKv))
        dn = std::max(dn, dKv);
    return dn;
}
