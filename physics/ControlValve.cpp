/*
 * Holds the input side of a control valve calculation: setters store values and FCalcSet tracks
 * which results depend on them. AddRules declares the fixed dependencies, while SetCanCalc adds
 * the one rule that turns kv, qm, p1 or p2 into the calculated quantity. A plain setter compares,
 * stores, marks its value number as changed and then notifies through DoOnResultsChange. Five
 * valve factors can also be overruled by the caller, which takes a separate path through
 * ChangeOverrule and ApplyOverrule.
 */
#include "physics/ControlValve.h"

#include "foundation/decl/BasicDecl.h"
#include "databases/valves/ValveFactorFormulas.h"

// The captions stand in the same order as the cases ccKv, ccQm, ccP1 and ccP2 in SetCanCalc; keep
// both in step when a target is added.
const std::array<const char*, 4> cCVCanCalcRestCaptions{"Kv/Cv", "qm", "p1", "p2"};

// Each normally built valve owns a second valve as its reference. That one is built through the
// tag constructor, which creates no further reference, so the nesting ends after one level; using
// the default constructor here would recurse without end.
tControlValve::tControlValve() : FReference(new tControlValve(tAsReference{}))
{
    Init();
}

tControlValve::tControlValve(tAsReference)
{
    Init();
}

tControlValve::~tControlValve() = default;

void tControlValve::Init()
{
    // Results and operating data start as NA, while the three flow factors below start at 1 and so
    // hold a usable number from the beginning.
    FRe = Ffp = Fkv = Fqm = Fp1 = Fp2 = Fdp = NA;
    FfrQm = FfpQm = FfPulpQm = 1;
    AddRules();
}

// Each rule names a result first and then the values it is worked out from. A formula that starts
// to read another value needs that number added here, or a change of it would not reach the
// result. The rules chain: vDN1 feeds vZeta1, which feeds vEZeta, which feeds vFpQm. No rule for
// vKv, vQm, vP1 or vP2 belongs here, because SetCanCalc swaps those.
void tControlValve::AddRules()
{
    TCalcSet& s = FCalcSet;
    s.AddRule(vFk, {vKappa1, vXt});
    s.AddRule(vKcStar, {vP1, vPv1, vPc, vKc, vPvl1});
    s.AddRule(vFlStar, {vP1, vPv1, vPc, vFl2, vPvl1});
    s.AddRule(vXt, {vKv, vXt_75, vPhase, vKvs, vDNV, vDN1, vFpQm});
    s.AddRule(vZy, {vKv, vFl2_75, vZy_75, vPhase, vFd, vFl2, vKvs, vLowNoiseDesign, vFd_75c, vP1});
    s.AddRule(vFl2, {vKv, vFl2_75, vPhase, vKvs, vDNV, vFpQm, vZeta1, vValveType, vInwardFlow, vTrimType});
    s.AddRule(vKc, {vKv, vFl2_75, vZy_75, vPhase, vFl2, vZy, vKvs, vKc_75});
    s.AddRule(vFd, {vKv, vPhase, vFd_75, vKvs, vValveType, vTrimType});
    s.AddRule(vDp, {vP1, vP2, vDpc, vKappa1, vPhase, vFlowState, vXt, vCalculatedPhase, vXFG1});
    s.AddRule(vDpc, {vP1, vP2, vPv1, vKappa1, vPc, vPhase, vFl2, vXt, vCalculatedPhase, vKc, vPvl1, vXFG1});
    s.AddRule(vX, {vP1, vP2, vPv1, vPhase, vCalculatedPhase, vPv2});
    s.AddRule(vFlowState, {vP1, vP2, vDpc, vX, vPv1, vKappa1, vPhase, vFl2, vZy, vXt, vValveType,
                           vCalculatedPhase, vKc, vTrimType, vSigma, vPv2});
    s.AddRule(vFlowType, {vKv, vDp, vPhase, vDNV, vRe, vViscosityNorm, vXPulp, vPulpeType, vSubstanceType,
                          vCalculatedPhase, vIsPhaseCM});
    s.AddRule(vH, {vKv, vKvs, vCharacteristic, vPhi0});
    s.AddRule(vKvsSugg, {vKv, vCharacteristic});
    s.AddRule(vKvKvs, {vKv, vKvs});
    s.AddRule(vZeta1, {vDNV, vDN1, vLineSize, vDNV1});
    s.AddRule(vEZeta, {vKv, vDNV, vDN2, vZeta1, vLineSize});
    // vFpQm depends on vKv, and with ccKv as target vKv depends on vFpQm in turn, so the rules
    // form a loop; do not assume that they can be sorted into a simple order.
    s.AddRule(vFpQm, {vKv, vDNV, vEZeta, vLineSize});
    s.AddRule(vFPulpQm, {vDp, vPhase, vXPulp, vPulpeType, vSubstanceType, vIsPhaseCM});
    s.AddRule(vRe, {vKv, vQm, vDp, vRho1, vFd, vFl2, vDNV, vViscosityNorm, vEta1});
    s.AddRule(vFrQm, {vKv, vFl2, vDNV, vRe, vViscosityNorm, vIsPhaseCM});
    s.AddRule(vPSE, {vP1, vPv1, vPr, vAPSE});
    s.AddRule(vSSE, {vKv, vDNV, vDr, vBSSE, vSeat});
    s.AddRule(vSigma, {vKv, vPhase, vKvs, vDNV, vDN1, vDN2, vValveType, vLineSize, vSSE, vPSE});
}

const IValveDescription& tControlValve::ValveDescription() const
{
    // The check must come before the dereference and relies on the raising call not returning;
    // callers get a reference and need no null test of their own.
    if (!FValveDescription) RaiseNoValveDescription();
    return *FValveDescription;
}

void tControlValve::DoOnResultsChange()
{
    if (!OnResultsChange || !Active) return;
    // Active is off while the handler runs, so setters called from inside it still store and mark
    // their values but cannot start a nested notification.
    Active = false;
    struct tReactivate
    {
        bool& active;
        // Restoring in a destructor switches Active back on even when the handler leaves by an
        // exception; otherwise the valve would stay silent from then on.
        ~tReactivate() { active = true; }
    } reactivate{Active};
    OnResultsChange(this);
}

bool tControlValve::ChangeExt(Extended& Field, Extended Value, int Number)
{
    // The comparison is against the stored value, not the last one passed in. Steps too small to
    // count are dropped one by one, but a slow drift is taken over once its sum exceeds the
    // tolerance.
    if (Equal(Field, Value, cDigits())) return false;
    Field = Value;
    // Marking follows the store and precedes the notification, so a handler that reads results
    // meets the new input and the updated validity.
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
    return true;
}

template <class T> bool tControlValve::ChangeOrd(T& Field, T Value, int Number)
{
    // Flags, enumerations and integers are compared exactly, as no rounding tolerance applies to
    // them.
    if (Field == Value) return false;
    Field = Value;
    FCalcSet.HasChanged(Number);
    DoOnResultsChange();
    return true;
}

void tControlValve::SetCanCalc(teCVCanCalcRest Value)
{
    // Choosing the current target again leaves rules and validity untouched and sends no
    // notification.
    if (FCanCalc == Value) return;
    FCanCalc = Value;
    TCalcSet& s = FCalcSet;
    // All four rules go before one is added, so at most one of these quantities is a result and
    // the other three are plain inputs. A leftover rule would have, say, kv computed from qm and
    // qm from kv.
    for (int n : {vKv, vQm, vP1, vP2}) s.DeleteRule(n);
    switch (Value) {
    case ccKv:
        s.AddRule(vKv, {vQm, vRho1, vDp, vFpQm, vFrQm, vFPulpQm});
        break;
    case ccQm:
        s.AddRule(vQm, {vKv, vRho1, vDp, vFpQm, vFrQm, vFPulpQm});
        break;
    case ccP1:
        // The two pressure targets list the opposite pressure instead of vDp, since vDp is itself
        // derived from both p1 and p2.
        s.AddRule(vP1, {vKv, vQm, vRho1, vRho2, vP2, vFpQm, vFrQm, vFPulpQm});
        break;
    case ccP2:
        s.AddRule(vP2, {vKv, vQm, vRho1, vP1, vFpQm, vFrQm, vFPulpQm});
        break;
    }
    s.HasChanged(vCanCalc);
    DoOnResultsChange();
}

void tControlValve::Reset()
{
    // Only the calc set is reset; this method assigns no field and sends no notification itself.
    FCalcSet.ResetAll();
}

void tControlValve::ResetCalcTarget()
{
    switch (FCanCalc) {
    case ccKv:
        SetKv(NA);
        // Validity is cleared separately because the setter returns early when it sees no change,
        // and the target must be computed afresh in that case too.
        FCalcSet.SetValid(vKv, false);
        break;
    case ccQm:
        SetQm(NA);
        FCalcSet.SetValid(vQm, false);
        break;
    case ccP1:
        SetP1(NA);
        FCalcSet.SetValid(vP1, false);
        break;
    case ccP2:
        SetP2(NA);
        FCalcSet.SetValid(vP2, false);
        break;
    default:
        break;
    }
}

// ---- input setters ----

void tControlValve::SetKv(Extended Value)
{
    // The number handed over must be the one the rules use for this field. With a wrong number the
    // value would be stored, but the results depending on it would not be marked.
    ChangeExt(Fkv, Value, vKv);
}
void tControlValve::SetKvS(Extended Value)
{
    ChangeExt(Fkvs, Value, vKvs);
}
void tControlValve::SetQm(Extended Value)
{
    ChangeExt(Fqm, Value, vQm);
}
void tControlValve::SetP1(Extended Value)
{
    ChangeExt(Fp1, Value, vP1);
}
void tControlValve::SetP2(Extended Value)
{
    ChangeExt(Fp2, Value, vP2);
}
void tControlValve::SetFl2_75(Extended Value)
{
    ChangeExt(Ffl2_75, Value, vFl2_75);
}
void tControlValve::SetKc_75(Extended Value)
{
    ChangeExt(FKc_75, Value, vKc_75);
}
void tControlValve::SetZy_75(Extended Value)
{
    ChangeExt(Fzy_75, Value, vZy_75);
}
void tControlValve::SetXt_75(Extended Value)
{
    ChangeExt(Fxt_75, Value, vXt_75);
}
void tControlValve::SetFd_75(Extended Value)
{
    ChangeExt(Ffd_75, Value, vFd_75);
}
void tControlValve::SetFd_75c(Extended Value)
{
    ChangeExt(Ffd_75c, Value, vFd_75c);
}
void tControlValve::SetFl2func(bool Value)
{
    // The switch shares the number of the value it belongs to, so toggling it reaches the same
    // results as a new 75 value: vFl2, vZy and vKc.
    ChangeOrd(Ffl2func, Value, vFl2_75);
}
void tControlValve::SetKcfunc(bool Value)
{
    ChangeOrd(FKcfunc, Value, vKc_75);
}
void tControlValve::SetZyfunc(bool Value)
{
    ChangeOrd(Fzyfunc, Value, vZy_75);
}
void tControlValve::SetXtfunc(bool Value)
{
    ChangeOrd(Fxtfunc, Value, vXt_75);
}

void tControlValve::SetFdfunc(bool Value)
{
    if (Ffdfunc == Value) return;
    Ffdfunc = Value;
    // The switch affects two inputs: vFd_75 feeds vFd and vFd_75c feeds vZy. ChangeOrd marks a
    // single number, hence the written-out form, which still notifies just once.
    FCalcSet.HasChanged(vFd_75);
    FCalcSet.HasChanged(vFd_75c);
    DoOnResultsChange();
}

void tControlValve::SetLineSize(bool Value)
{
    ChangeOrd(FLineSize, Value, vLineSize);
}
void tControlValve::SetPhi0(Extended Value)
{
    ChangeExt(Fphi0, Value, vPhi0);
}
void tControlValve::SetPv1(Extended Value)
{
    ChangeExt(Fpv1, Value, vPv1);
}
void tControlValve::Setpv2(Extended Value)
{
    ChangeExt(Fpv2, Value, vPv2);
}
void tControlValve::SetxFG1(Extended Value)
{
    ChangeExt(FxFG1, Value, vXFG1);
}
void tControlValve::SetPvl1(Extended Value)
{
    ChangeExt(FPvl1, Value, vPvl1);
}
void tControlValve::SetRho1(Extended Value)
{
    ChangeExt(Frho1, Value, vRho1);
}
void tControlValve::Setrho2(Extended Value)
{
    // Among the rules, only the one for p1 uses rho2, so this input matters to the dependencies
    // only while ccP1 is the target.
    ChangeExt(Frho2, Value, vRho2);
}
void tControlValve::SetEta1(Extended Value)
{
    ChangeExt(FEta1, Value, vEta1);
}
void tControlValve::SetKappa1(Extended Value)
{
    ChangeExt(Fkappa1, Value, vKappa1);
}
void tControlValve::SetPc(Extended Value)
{
    ChangeExt(Fpc, Value, vPc);
}
void tControlValve::SetDNV(Extended Value)
{
    ChangeExt(FDNV, Value, vDNV);
}
void tControlValve::SetSeat(Extended Value)
{
    ChangeExt(FSeat, Value, vSeat);
}
void tControlValve::SetDNV1(Extended Value)
{
    ChangeExt(FDNV1, Value, vDNV1);
}
void tControlValve::SetDN1(Extended Value)
{
    ChangeExt(FDN1, Value, vDN1);
}
void tControlValve::SetDN2(Extended Value)
{
    ChangeExt(FDN2, Value, vDN2);
}
void tControlValve::SetXPulp(Extended Value)
{
    ChangeExt(FxPulp, Value, vXPulp);
}
void tControlValve::Setcvr(Extended Value)
{
    ChangeExt(Fcvr, Value, vCvr);
}
void tControlValve::Setpr(Extended Value)
{
    ChangeExt(Fpr, Value, vPr);
}
void tControlValve::Setdr(Extended Value)
{
    ChangeExt(Fdr, Value, vDr);
}
void tControlValve::SetaPSE(Extended Value)
{
    ChangeExt(FaPSE, Value, vAPSE);
}
void tControlValve::SetbSSE(Extended Value)
{
    ChangeExt(FbSSE, Value, vBSSE);
}
void tControlValve::SetPhaseCM(bool Value)
{
    ChangeOrd(FIsPhaseCM, Value, vIsPhaseCM);
}
void tControlValve::SetPhase(TEPhase Value)
{
    ChangeOrd(FPhase, Value, vPhase);
}
void tControlValve::SetCalculatedPhase(teCalculatedPhase Value)
{
    ChangeOrd(FCalculatedPhase, Value, vCalculatedPhase);
}
void tControlValve::SetPulpeType(TEPulpeType Value)
{
    ChangeOrd(FPulpeType, Value, vPulpeType);
}
void tControlValve::SetSubstanceType(teSubstanceType Value)
{
    ChangeOrd(FSubstanceType, Value, vSubstanceType);
}

void tControlValve::SetValveType(int Value)
{
    if (FValveType == Value) return;
    FValveType = Value;
    // The equivalent type is looked up with Value + 1, so type 3 asks for 4. It is set before
    // marking and notifying, so that a handler finds both type fields in agreement.
    FEqValveType = TDataModuleCDSValves::EquivalentValveTypeID(Value + 1);
    FCalcSet.HasChanged(vValveType);
    DoOnResultsChange();
}

void tControlValve::SetTrimType(int Value)
{
    ChangeOrd(FTrimType, Value, vTrimType);
}
void tControlValve::SetInwardFlow(teCvInwardFlow Value)
{
    ChangeOrd(FInwardFlow, Value, vInwardFlow);
}
void tControlValve::SetCharacteristicType(teCharacteristicType Value)
{
    ChangeOrd(FCharacteristicType, Value, vCharacteristic);
}
void tControlValve::SetViscosityNorm(teCvViscosityNorm Value)
{
    ChangeOrd(FViscosityNorm, Value, vViscosityNorm);
}
void tControlValve::SetLowNoiseDesign(teLowNoiseDesign Value)
{
    ChangeOrd(FLowNoiseDesign, Value, vLowNoiseDesign);
}

// ---- overrule setters ----

// Sets the overrule bit; true when it was just cleared (the factor is then computed afresh).
bool tControlValve::ChangeOverrule(int Number, bool Overruled)
{
    // The old bit has to be read before it is overwritten, as only the step from overruled to not
    // overruled counts; a factor that was never overruled returns false and keeps its validity.
    const bool was = FOverruled.test(static_cast<std::size_t>(Number));
    FOverruled.set(static_cast<std::size_t>(Number), Overruled);
    if (was && !Overruled) {
        FCalcSet.SetValid(Number, false);
        return true;
    }
    return false;
}

namespace {

template <class Getter>
void ApplyOverrule(TCalcSet& Set, int Number, bool Cleared, bool Overruled, Extended Value, Extended& Field,
                   Getter Recompute, const std::function<void()>& Notify, int Digits)
{
    // After SetFl2(0.8, true), a call SetFl2(0.5, false) ignores the 0.5 and has the getter work
    // out the factor again. Repeating that call does nothing, since the bit is already clear.
    if (Cleared) {
        Recompute();
        // Results that depend on the factor were based on the overruled value and must be marked
        // too.
        Set.HasChanged(Number);
    } else if (Overruled && !Equal(Value, Field, Digits)) {
        Set.HasChanged(Number);
        Field = Value;
        Notify();
    }
}

} // namespace

void tControlValve::SetFl2(Extended Value, bool Overruled)
{
    const bool cleared = ChangeOverrule(vFl2, Overruled);
    // The getter is called for its effect on the field, and its return value is dropped. The other
    // four factor setters follow the same pattern; number, field and getter must belong to the
    // same factor.
    ApplyOverrule(
        FCalcSet, vFl2, cleared, Overruled, Value, Ffl2, [this] { GetFl2(); },
        [this] { DoOnResultsChange(); }, cDigits());
}

void tControlValve::SetKc(Extended Value, bool Overruled)
{
    const bool cleared = ChangeOverrule(vKc, Overruled);
    ApplyOverrule(
        FCalcSet, vKc, cleared, Overruled, Value, FKc, [this] { GetKc(); }, [this] { DoOnResultsChange(); },
        cDigits());
}

void tControlValve::SetXT(Extended Value, bool Overruled)
{
    const bool cleared = ChangeOverrule(vXt, Overruled);
    ApplyOverrule(
        FCalcSet, vXt, cleared, Overruled, Value, Fxt, [this] { GetXT(); }, [this] { DoOnResultsChange(); },
        cDigits());
}

void tControlValve::SetZy(Extended Value, bool Overruled)
{
    const bool cleared = ChangeOverrule(vZy, Overruled);
    ApplyOverrule(
        FCalcSet, vZy, cleared, Overruled, Value, Fzy, [this] { GetZy(); }, [this] { DoOnResultsChange(); },
        cDigits());
}

void tControlValve::SetFd(Extended Value, bool Overruled)
{
    const bool cleared = ChangeOverrule(vFd, Overruled);
    ApplyOverrule(
        FCalcSet, vFd, cleared, Overruled, Value, Ffd, [this] { GetFd(); }, [this] { DoOnResultsChange(); },
        cDigits());
}
