#pragma once

// Sizing engine of one operating point of a control valve after IEC 60534-2-1. Inputs go in through setters
// that invalidate what depends on them; results are computed lazily on read and are NA where they cannot be
// computed. Of Kv, qm, p1 and p2 the one named by CanCalc is solved from the others.

#include "databases/valves/ValveDescription.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/CalcSet.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"

#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <functional>
#include <memory>

enum teCVCanCalcRest : std::uint8_t
{
    ccKv,
    ccQm,
    ccP1,
    ccP2
};

// v, or NA when any of the operands v was computed from is NA: NA is a finite number, and arithmetic on it
// would read as a value (1.01 * (p1 - NA) is -1.01E4000).
template <class... T> inline Extended NAIfAnyNA(Extended v, T... Operands)
{
    return (IsNA(Operands) || ...) ? NA : NAIfInvalid(v);
}

// Captions of the solved values for the calc module's choice, in enumeration order.
extern const std::array<const char*, 4> cCVCanCalcRestCaptions;

class tControlValve
{
public:
    // Value numbers of the validity set.
    enum : int
    {
        vKv = 1,
        vQm = 2,
        vP1 = 3,
        vP2 = 4,
        vDp = 5,
        vDpc = 7,
        vX = 8,
        vFl2_75 = 10,
        vZy_75 = 11,
        vXt_75 = 12,
        vPv1 = 13,
        vRho1 = 14,
        vKappa1 = 15,
        vPc = 16,
        vPhase = 17,
        vFlowState = 18,
        vCanCalc = 19,
        vFd_75 = 21,
        vFd = 22,
        vFl2 = 23,
        vZy = 24,
        vXt = 25,
        vKvs = 26,
        vCharacteristic = 27,
        vH = 28,
        vPhi0 = 29,
        vKvsSugg = 30,
        vDNV = 31,
        vDN1 = 32,
        vDN2 = 33,
        vFpQm = 34,
        vZeta1 = 35,
        vEZeta = 36,
        vFp = 37,
        vFrQm = 38,
        vRe = 39,
        vViscosityNorm = 40,
        vEta1 = 41,
        vFr = 42,
        vP2nc = 43,
        vKvKvs = 44,
        vXPulp = 45,
        vFPulpQm = 46,
        vPulpeType = 47,
        vSubstanceType = 48,
        vFlowType = 49,
        vFk = 50,
        vRho2 = 51,
        vLowNoiseDesign = 52,
        vValveType = 53,
        vLineSize = 54,
        vCalculatedPhase = 55,
        vInwardFlow = 56,
        vKc_75 = 57,
        vKc = 58,
        vTrimType = 59,
        vDNV1 = 60,
        vKcStar = 61,
        vFlStar = 62,
        vCvr = 63,
        vPr = 64,
        vDr = 65,
        vAPSE = 66,
        vBSSE = 67,
        vSSE = 68,
        vPSE = 69,
        vSigma = 70,
        vSeat = 71,
        vFd_75c = 72,
        vPvl1 = 73,
        vXFG1 = 74,
        vPv2 = 75,
        vIsPhaseCM = 76
    };

    tControlValve();
    virtual ~tControlValve();
    tControlValve(const tControlValve&) = delete;
    tControlValve& operator=(const tControlValve&) = delete;

    // ---- change event ----
    bool Active = true;
    std::function<void(tControlValve*)> OnResultsChange;

    // ---- solved value ----
    void SetCanCalc(teCVCanCalcRest Value);
    // 4 while nothing is solved yet.
    int CanCalc() const { return FCanCalc; }
    void Reset();
    void ResetCalcTarget();
    bool SuppressKvLifting = false;
    // The inlet pressure that the document worked back for a compressible medium, whose p1 the engine does not
    // solve itself: its results are then those at that pressure rather than at the provisional p2 + 1 bar.
    void SetWorkedBackP1(Extended Value);

    // ---- valve description (not owned) ----
    const IValveDescription& ValveDescription() const;
    const IValveDescription* ValveDescriptionOrNull() const { return FValveDescription; }
    void SetValveDescription(const IValveDescription* Value) { FValveDescription = Value; }
    int EqValveType() const { return FEqValveType; }

    // ---- input setters ----
    void SetKv(Extended Value);
    void SetKvS(Extended Value);
    void SetQm(Extended Value);
    void SetP1(Extended Value);
    void SetP2(Extended Value);
    void SetFl2_75(Extended Value);
    void SetKc_75(Extended Value);
    void SetZy_75(Extended Value);
    void SetXt_75(Extended Value);
    void SetFd_75(Extended Value);
    void SetFd_75c(Extended Value);
    void SetFl2func(bool Value);
    void SetKcfunc(bool Value);
    void SetZyfunc(bool Value);
    void SetXtfunc(bool Value);
    void SetFdfunc(bool Value);
    void SetLineSize(bool Value);
    void SetPhi0(Extended Value);
    void SetPv1(Extended Value);
    void Setpv2(Extended Value);
    void SetxFG1(Extended Value);
    void SetPvl1(Extended Value);
    void SetRho1(Extended Value);
    void Setrho2(Extended Value);
    void SetEta1(Extended Value);
    void SetKappa1(Extended Value);
    void SetPc(Extended Value);
    void SetDNV(Extended Value);
    void SetSeat(Extended Value);
    void SetDNV1(Extended Value);
    void SetDN1(Extended Value);
    void SetDN2(Extended Value);
    void SetXPulp(Extended Value);
    void Setcvr(Extended Value);
    void Setpr(Extended Value);
    void Setdr(Extended Value);
    void SetaPSE(Extended Value);
    void SetbSSE(Extended Value);
    void SetPhaseCM(bool Value);
    void SetPhase(TEPhase Value);
    void SetCalculatedPhase(teCalculatedPhase Value);
    void SetPulpeType(TEPulpeType Value);
    void SetSubstanceType(teSubstanceType Value);
    void SetValveType(int Value);
    void SetTrimType(int Value);
    void SetInwardFlow(teCvInwardFlow Value);
    void SetCharacteristicType(teCharacteristicType Value);
    void SetViscosityNorm(teCvViscosityNorm Value);
    void SetLowNoiseDesign(teLowNoiseDesign Value);

    // ---- overrule setters of the five valve factors ----
    void SetFl2(Extended Value, bool Overruled);
    void SetKc(Extended Value, bool Overruled);
    void SetXT(Extended Value, bool Overruled);
    void SetZy(Extended Value, bool Overruled);
    void SetFd(Extended Value, bool Overruled);
    bool IsOverruled(int Number) const { return FOverruled.test(static_cast<std::size_t>(Number)); }
    // The stored value of Number is up to date.
    bool IsValid(int Number) const { return FCalcSet.GetValid(Number) && !Stale(Number); }

    // ---- inputs as stored ----
    Extended GetKvS() const { return Fkvs; }
    Extended Getfl2_75() const { return Ffl2_75; }
    Extended GetKc_75() const { return FKc_75; }
    Extended Getzy_75() const { return Fzy_75; }
    Extended Getxt_75() const { return Fxt_75; }
    Extended Getfd_75() const { return Ffd_75; }
    Extended Getfd_75c() const { return Ffd_75c; }
    bool Getfl2func() const { return Ffl2func; }
    bool GetKcfunc() const { return FKcfunc; }
    bool Getzyfunc() const { return Fzyfunc; }
    bool Getxtfunc() const { return Fxtfunc; }
    bool Getfdfunc() const { return Ffdfunc; }
    bool GetLineSize() const { return FLineSize; }
    Extended Getphi0() const { return Fphi0; }
    Extended Getpv1() const { return Fpv1; }
    Extended GetxFG1() const { return FxFG1; }
    Extended GetPvl1() const { return FPvl1; }
    Extended Getrho1() const { return Frho1; }
    Extended Getrho2() const { return Frho2; }
    Extended GetEta1() const { return FEta1; }
    Extended Getkappa1() const { return Fkappa1; }
    Extended Getpc() const { return Fpc; }
    Extended GetDNV() const { return FDNV; }
    Extended GetSeat() const { return FSeat; }
    Extended GetDNV1() const { return FDNV1; }
    Extended GetDN1() const { return FDN1; }
    Extended GetDN2() const { return FDN2; }
    Extended GetxPulp() const { return FxPulp; }
    Extended Getcvr() const { return Fcvr; }
    Extended Getpr() const { return Fpr; }
    Extended Getdr() const { return Fdr; }
    Extended GetaPSE() const { return FaPSE; }
    Extended GetbSSE() const { return FbSSE; }
    bool GetIsPhaseCM() const { return FIsPhaseCM; }
    TEPhase GetPhase() const { return FPhase; }
    teCalculatedPhase GetCalculatedPhase() const { return FCalculatedPhase; }
    TEPulpeType GetPulpeType() const { return FPulpeType; }
    teSubstanceType GetSubstanceType() const { return FSubstanceType; }
    int GetValveType() const { return FValveType; }
    int GetTrimType() const { return FTrimType; }
    teCvInwardFlow GetInwardFlow() const { return FInwardFlow; }
    teCharacteristicType GetCharacteristicType() const { return FCharacteristicType; }
    teCvViscosityNorm GetViscosityNorm() const { return FViscosityNorm; }
    teLowNoiseDesign GetLowNoiseDesign() const { return FLowNoiseDesign; }

    // ---- results (lazy) ----
    // Read by nearly every computation: the test for a pending solve stays inline.
    Extended GetKv() { return FCanCalc == ccKv && !FCalcSet.GetValid(vKv) ? SolvedKv() : Fkv; }
    Extended GetQm() { return FCanCalc == ccQm && !FCalcSet.GetValid(vQm) ? SolvedQm() : Fqm; }
    Extended GetP1() { return FCanCalc == ccP1 && !FCalcSet.GetValid(vP1) ? SolvedP1() : Fp1; }
    Extended GetP2() { return FCalcSet.GetValid(vP2) ? Fp2 : CheckedP2(); }
    Extended GetDp();
    Extended GetDpX();
    Extended GetDpc();
    Extended GetDpcKc();
    Extended GetDpXc();
    Extended GetXc();
    Extended GetDpLimit();
    Extended GetX();
    Extended GetH();
    Extended GetFlp2();
    Extended Getfk();
    Extended GetKcStar();
    Extended GetFlStar();
    Extended GetXTp();
    Extended GetkvsSuggMax();
    Extended GetkvsSuggMin();
    Extended GetKvKvs();
    Extended Getfp();
    Extended Getfr();
    Extended GetP2nc();
    Extended GetRe();
    Extended GetEKvRed();
    Extended GetfPulpQm();
    Extended GetSigmaV();
    Extended GetSigmaP();
    Extended GetSigmaMr();
    Extended GetSigmaCh();
    Extended GetSigmaI();
    Extended GetSigmaId();
    Extended GetSigma();
    TECVFlowState GetFlowState();
    TECVFlowType GetFlowType();
    Extended Getpv2();
    Extended GetZeta1();
    Extended GetEZeta();
    Extended GetfpQm();
    Extended GetfrQm();
    Extended GetPSE();
    Extended GetSSE();

    // The five valve factors; every computation reads them through these, so a descendant's own factors
    // feed every result.
    virtual Extended GetFl2();
    virtual Extended GetKc();
    virtual Extended GetXT();
    virtual Extended GetZy();
    virtual Extended GetFd();

    // ---- class operations: the formulas, without an engine ----
    static Extended CorrectedModifier(Extended F75, Extended Kv, Extended Kvs);
    static Extended CorrectedModifier7FL2(Extended F75, Extended Kv, Extended Kvs,
                                          const trValveDataStore* Store);
    static Extended CorrectedModifier7xFz(Extended F75, Extended Kv, Extended Kvs,
                                          const trValveDataStore* Store);
    static Extended ShiftModifier(Extended A, Extended B, Extended C);
    static void Calculatefl2(Extended& FL2, Extended& FLP2, Extended FL2_75, Extended Kv, Extended Kvs,
                             Extended Fp, Extended DNV, Extended Zeta1, int EqValveType, int TrimType,
                             teCvInwardFlow InwardFlow, bool UseCurve, const IValveDescription& VD);
    static void Calculatext(Extended& XT, Extended XT75, Extended Kv, Extended Kvs, Extended Fp, Extended DNV,
                            Extended DN1, int EqValveType, int TrimType, teCvInwardFlow InwardFlow,
                            const IValveDescription& VD, bool UseCurve);
    static Extended CalculateXTp(Extended XT75, Extended Kv, Extended Kvs, bool UseCurve,
                                 const IValveDescription& VD);
    static void CalculatexFz(Extended& XFz, Extended XFz75, Extended Kv, Extended Kvs, Extended Fd,
                             Extended Fd75c, Extended FL2, Extended FL2_75, Extended P1, bool UseCurve,
                             bool UseFdCurve, int EqValveType, int TrimType, teCvInwardFlow InwardFlow,
                             const IValveDescription& VD);
    static void CalculateKc(Extended& Kc, Extended Kc75, Extended Kv, Extended Kvs, Extended FL2,
                            Extended FL2_75, Extended XFz, Extended XFz75, bool UseCurve,
                            const IValveDescription& VD);
    static void Calculatefd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int EqValveType,
                            int TrimType, teCvInwardFlow InwardFlow, bool UseCurve,
                            const IValveDescription& VD);
    static void CalculateModValveFactor(Extended& FStar, Extended F, Extended P1, Extended Pv1, Extended Pl1,
                                        Extended Pc);

    // Effective pipe size: the valve size where there is no usable reducer.
    static Extended EffectivePipeSize(Extended DN, Extended DNV, bool LineSize);
    static void Calculatezeta1(Extended& Zeta1, Extended DNV, Extended DNV1, Extended DN1, bool LineSize);
    static void CalculateEzeta(Extended& EZeta, Extended& KvRed, Extended Zeta1, Extended DNV, Extended DN2,
                               Extended Kv, bool LineSize);
    static void CalculatefpQm(Extended& Fp, Extended DNV, Extended EZeta, Extended Kv, Extended KvRed,
                              bool LineSize);

    static void PressureDrop(Extended& Dp, TEPhase Phase, TECVFlowState FlowState, Extended P1, Extended P2,
                             Extended Kappa, Extended XT);
    static Extended GetDpcOf(Extended F, Extended P1, Extended Pv, Extended Pc);
    static void CriticalPressureDropLiquid(Extended& Dp, Extended F, Extended P1, Extended Pv1, Extended Pc,
                                           Extended Pl1, Extended P2, Extended XFG1,
                                           teCalculatedPhase CalcPhase);
    static void CriticalPressureDrop(Extended& Dpc, Extended& DpcKc, Extended& DpXc, Extended& Xc,
                                     TEPhase Phase, teCalculatedPhase CalcPhase, Extended FL2, Extended Kc,
                                     Extended XT, Extended P1, Extended Pv1, Extended Pc, Extended Kappa,
                                     Extended Pl1, Extended P2, Extended XFG1);

    static Extended DamagePressureDrop(int EqValveType);
    // Whether the calculated phase is a liquid's for the phase chosen. A saturated state lies on both sides
    // of the boiling line: with a liquid chosen it is the saturated liquid (p1 = pv), which chokes as any
    // liquid does, with a gas or vapour chosen the saturated vapour, as before.
    static bool LiquidLikePhase(TEPhase Phase, teCalculatedPhase CalcPhase)
    {
        return CalcPhase == cpLiquid || CalcPhase == cpZweiPhasig ||
               (CalcPhase == cpSaturated && Phase == phLiquid);
    }
    static TECVFlowState CalculateFlowState(Extended& DpLimit, TEPhase Phase, teCalculatedPhase CalcPhase,
                                            int EqValveType, int TrimType, Extended P1, Extended P2,
                                            Extended Dpc, Extended DpcKc, Extended Pv2, Extended FL2,
                                            Extended Sigma, Extended SigmaP, Extended XFz, Extended Kc,
                                            Extended XT, Extended Kappa);

    static Extended CalculateKv(Extended Qm, Extended Rho1, Extended DpX, Extended Fp, Extended FR,
                                Extended FPulp);
    static Extended CalculateQm(Extended Kv, Extended Rho1, Extended DpX, Extended Fp, Extended FR,
                                Extended FPulp);
    static Extended CalculateP1(Extended Kv, Extended Rho1, Extended Rho2, Extended P2, Extended Qm,
                                Extended Fp, Extended FR, Extended FPulp);
    static bool CheckIteration(int& Counter, Extended& NewValue, Extended OldValue, QStringList& History,
                               bool TakeMinimum = false);
    static bool GetKvTooBigDNV(Extended& Kv, Extended DNV);
    static bool GetKvTooBigRed(Extended& Kv, Extended KvRed);

    static Extended CalculatePSE(Extended P1, Extended Pv1, Extended Pr, Extended APSE);
    static Extended CalculateSSE(Extended Kv, Extended DNV, Extended Seat, Extended Dr, Extended BSSE);
    static void CalculateSigmaMRs(Extended& SigmaP, Extended& SigmaV, Extended& SigmaMr, TEPhase Phase,
                                  Extended Kv, Extended Kvs, Extended SSE, Extended PSE, Extended DNV,
                                  Extended DN1, Extended DN2, bool LineSize, const IValveDescription& VD);

    static void CalculateStroke(Extended& H, Extended Phi0, Extended Kv, Extended Kvs,
                                teCharacteristicType Type, const IValveDescription* VD);
    static void CalculateStroke(Extended& H, Extended Phi0, Extended R, teCharacteristicType Type);
    static void CalculateSuggestedKvs(Extended& Maximum, Extended& Minimum, Extended Kv,
                                      teCharacteristicType Type);
    static void CalculateKvKvs(Extended& Ratio, Extended Kv, Extended Kvs);

    static QString PulpeName(Byte Index, TEPulpeType Kind, bool MinimumCurve);
    static void FindPulpeIndex(Byte& Upper, Byte& Lower, Extended Consistency);
    static void CalculatefPulpQm(Extended& FPulp, TECVFlowType& FlowType, TEPhase Phase,
                                 teCalculatedPhase CalcPhase, TEPulpeType Kind, teSubstanceType Substance,
                                 Extended XPulp, Extended Dp);

protected:
    struct tAsReference
    {
    };
    explicit tControlValve(tAsReference);

    TCalcSet& CalcSet() { return FCalcSet; }
    // Solves the solved value first, so that a result read from outside a solve is computed with the solved
    // value rather than with the value stored before; true when number N is then valid.
    bool IsFresh(int N) { return Current(N) || (SolvePending() && FreshAfterSolve(N)); }
    // Valid and computed: a stale number is valid for the spread of changes but not yet computed.
    bool Current(int N) const { return FCalcSet.GetValid(N) && !Stale(N); }
    bool Stale(int N) const { return N >= 0 && N < 256 && FStale.test(static_cast<std::size_t>(N)); }
    // The solved value's number is vKv + CanCalc.
    bool SolvePending() const { return FCanCalc < 4 && !FCalcSet.GetValid(vKv + FCanCalc); }
    bool FreshAfterSolve(int N);
    void SolveFirst();
    // Marks N valid and runs the computation; a collaborator's exception leaves N invalid, so that every
    // later read raises again instead of returning a value that was never computed.
    template <class F> void Computing(int N, F&& Body)
    {
        FCalcSet.MakeValid(N);
        FStale.reset(static_cast<std::size_t>(N));
        try {
            Body();
        } catch (...) {
            FCalcSet.SetValid(N, false);
            throw;
        }
    }
    void DoOnResultsChange();
    // Stores a changed input, reports its number changed and raises the event; false when equal.
    bool ChangeExt(Extended& Field, Extended Value, int Number);
    // Sets or clears an overrule bit; clearing invalidates the value. True when it was cleared.
    bool ChangeOverrule(int Number, bool Overruled);
    // The stored factors, for a descendant that computes FL2, Zy and xT its own way.
    Extended& StoredFl2() { return Ffl2; }
    Extended& StoredZy() { return Fzy; }
    Extended& StoredXt() { return Fxt; }

private:
    void Init();
    void AddRules();
    template <class T> bool ChangeOrd(T& Field, T Value, int Number);

    void ComputeFl2();
    void ComputeXt();
    void ComputeDpc();
    bool ChokeLimitUnknown(Extended Fl2, Extended P1, Extended Dp) const;
    void ComputeFlowState();
    void ComputeEZeta();
    void ComputeSigmas();
    void ComputeSuggestedKvs();
    void ComputeFrAndFlowType();

    // A solve that a collaborator's exception ends leaves the solved value invalid.
    template <class F> void Solving(int N, F&& Solve)
    {
        try {
            Solve();
        } catch (...) {
            FCalcSet.SetValid(N, false);
            throw;
        }
    }
    Extended SolvedKv();
    Extended SolvedQm();
    Extended SolvedP1();
    Extended CheckedP2();
    Extended SolveKv();
    struct tKvPass;
    void KvPass(tKvPass& R, Extended Kv, Extended Qm, Extended P1, Extended P2, Extended Zeta1,
                const IValveDescription& VD);
    bool LiquidStateDefined(Extended P1, Extended P2) const;
    bool GasChokes(Extended P1, Extended P2, Extended XT) const;
    bool SolveKvLocally();
    bool SolveKvInExtended(tKvPass& R, Extended& Kv, bool& Changed, Extended Qm, Extended P1, Extended P2,
                           Extended Zeta1, const IValveDescription& VD);
    bool SolveKvInDouble(tKvPass& R, Extended& Kv, bool& Changed, Extended Qm, Extended P1, Extended P2,
                         Extended Zeta1, const IValveDescription& VD);
    Extended SolveQm();
    void SolveP1();
    void SolveP2();
    Extended CalculateP2(Extended Kv, Extended Rho1, Extended P1, Extended Qm, Extended Fp, Extended FR,
                         Extended FPulp);
    Extended OutletPressure(Extended Kv, Extended Rho1, Extended P1, Extended Q);
    Extended ChokedInletPressure(Extended Unlimited, Extended P2);
    enum class tKvCap
    {
        None,
        Held,
        Lowered
    };
    tKvCap CapGivenKv();

    enum class tRefUse
    {
        Fp,
        Fr,
        P2nc
    };
    void CopyToReference(tRefUse Use);
    void Calculatefp(Extended& Result);
    void Calculatefr(Extended& Result);
    void CalculateP2nc(Extended& Result);

    TCalcSet FCalcSet;
    std::bitset<256> FOverruled;
    // Numbers a local Kv solve left valid without computing them (see ControlValveKvSolve.cpp).
    std::bitset<256> FStale;
    // What a local Kv solve computes from the inputs alone (loss coefficients, whether the drop can be
    // limited, the critical drop of FL2 = 1), kept with the exact inputs it came from: a sizing usually
    // changes the flow only.
    struct tKvSetup
    {
        std::array<unsigned char, 210> key{};
        std::array<int, 11> keyOrd{};
        bool known = false;
        Extended ezeta = NA, kvRed = NA, dpcUnit = NA;
        bool limitable = false;
        // xT at the reference point where it does not depend on Kv (no Kvs, no curve).
        bool xtpConstant = false;
        Extended xtp = NA;
        // The pressure drop of a gas at the last xT a solve stored, and that xT.
        Extended dpXt = NA, dp = NA;
        // The passes in double (see SolveKvInDouble): whether they apply, and their constants.
        bool fast = false, liquid = false, typeUndefined = false, fpFormula = false, fl2Reducible = false,
             xtReducible = false, gasMayChoke = false, reAvail = false, dpcAvail = false, chokeUnknown = false,
             factorsConstant = false, keyed = false;
        Extended baseFl2 = NA, baseXt = NA, baseFd = NA;
        double dnv = 0, dnv2 = 0, dnv4 = 0, fpCoef = 0, zeta1 = 0, zi = 0, dpcUnitD = 0, p1 = 0, p2 = 0,
               rho = 0, kappa = 0, reFactor = 0, reTerm = 0, kvRedD = 0, kvCap = 0;
    };
    tKvSetup FKvSetup;
    const tKvSetup& KvSetup(Extended P1, Extended P2, Extended Zeta1);
    void SetUpPassesInDouble(tKvSetup& S, Extended P1, Extended P2, Extended Zeta1) const;
    int FCanCalc = 4;
    std::unique_ptr<tControlValve> FReference;
    const IValveDescription* FValveDescription = nullptr;
    int FEqValveType = 0;

    // inputs
    Extended Fkv = 0, Fkvs = 0, Fqm = 0, Fp1 = 0, Fp2 = 0;
    Extended FWorkedBackP1 = NA;
    Extended Ffl2_75 = 0, FKc_75 = 0, Fzy_75 = 0, Fxt_75 = 0, Ffd_75 = 0, Ffd_75c = 0;
    bool Ffl2func = false, FKcfunc = false, Fzyfunc = false, Fxtfunc = false, Ffdfunc = false,
         FLineSize = false;
    Extended Fphi0 = 0, Fpv1 = 0, Fpv2 = 0, FxFG1 = 0, FPvl1 = 0, Frho1 = 0, Frho2 = 0, FEta1 = 0,
             Fkappa1 = 0, Fpc = 0;
    Extended FDNV = 0, FSeat = 0, FDNV1 = 0, FDN1 = 0, FDN2 = 0, FxPulp = 0;
    Extended Fcvr = 0, Fpr = 0, Fdr = 0, FaPSE = 0, FbSSE = 0;
    bool FIsPhaseCM = false;
    TEPhase FPhase = phLiquid;
    teCalculatedPhase FCalculatedPhase = cpUndef;
    TEPulpeType FPulpeType = ptKraft;
    teSubstanceType FSubstanceType = stWater;
    int FValveType = -1;
    int FTrimType = 0;
    teCvInwardFlow FInwardFlow = ifOpening;
    teCharacteristicType FCharacteristicType = ctEqualPercentage;
    teCvViscosityNorm FViscosityNorm = vnIEC89;
    teLowNoiseDesign FLowNoiseDesign = lnNone;

    // results
    Extended Fdp = 0, Fdpc = 0, FdpcKc = 0, FdpXc = 0, FXc = 0, FX = 0, FdpLimit = 0;
    TECVFlowState FFlowState = fsUndefined;
    TECVFlowType FFlowType = ftUndefined;
    Extended Ffd = 0, Ffl2 = 0, Fflp2 = 0, Fzy = 0, Fxt = 0, Fxtp = 0, FKc = 0, Ffk = 0, FKcStar = 0,
             FFlStar = 0;
    Extended FH = 0, FkvsSuggMax = 0, FkvsSuggMin = 0, FKvKvs = 0;
    Extended FZeta1 = 0, FEZeta = 0, FEKvRed = 0, FfpQm = 0, Ffp = 0, FfrQm = 0, FRe = 0, Ffr = 0, Fp2nc = 0;
    Extended FfPulpQm = 0, FSSE = 0, FPSE = 0, FSigmaV = 0, FSigmaP = 0, FSigmaMr = 0;
};
