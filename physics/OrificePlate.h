#pragma once

// Engine of a restriction orifice plate: one bore in a pipe taking a pressure drop. Solves the bore, the
// pressure loss or the mass flow (CanCalc) from the others; results are lazy and NA where they cannot be
// computed. Dp is the permanent pressure loss, Dw the differential pressure over the bore; D and Di are
// measured at 20 C, Dt and Dit at the operating temperature.

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/CalcSet.h"
#include "foundation/numbers/MathUtil.h"
#include "flowbasics/uOrificePlates.h"

#include <array>
#include <functional>

// Scoped: the sizing engine solves a ccQm of its own.
enum class tOPCanCalcRest : std::uint8_t
{
    ccD,
    ccDp,
    ccQm
};

enum tOPBoreType : std::uint8_t
{
    bt45Degree,
    btSharpe
};

// Display symbols of the CanCalc choices, in enumeration order.
extern const std::array<const char*, 3> cOPCanCalcSymbols;

class tOrificePlate : public tOrificePlateFormulas
{
public:
    enum : int
    {
        vD = 0,
        vDp = 1,
        vQm = 2,
        vFl2 = 3,
        vXT = 4,
        vDpc = 5,
        vE = 6,
        vFr = 7,
        vLa = 8,
        vKv = 9,
        vPl = 10,
        vFkDw = 11,
        vP = 12,
        vPv = 13,
        vRho = 14,
        vEta = 15,
        vKappa = 16,
        vPhase = 17,
        vDi = 18,
        vAlpha = 19,
        vBoreType = 20,
        vAlphaKnown = 21,
        vFdV = 22,
        vT = 23,
        vCanCalc = 24,
        vZ = 25,
        vRhoN = 26,
        vDit = 27,
        vAlphaLin = 28,
        vAlphaLinRes = 29,
        vDt = 30,
        vRe = 31,
        vFlowType = 33,
        vKvs = 34,
        vDw = 35,
        vDa = 36,
        vdpMax = 37,
        vRp02Res = 38,
        vRp10Res = 39,
        vsMin = 40,
        vsMinAct = 41,
        vpvl = 42,
        vUseDpInsteadOfDw = 43,
        vup = 44,
        vuo = 45
    };

    // Passes of a solving loop before it gives up with the last iterate; the loops converge in a few dozen.
    static constexpr int cMaxSolvePasses = 200;
    // alpha * d^2 (mm) * sqrt(dp (bar) * rho) in kg/h; the program's own rounding of the unit factor.
    static constexpr Extended cFactorAlpha = 1.2644749101557300679L;

    tOrificePlate();
    virtual ~tOrificePlate() = default;
    tOrificePlate(const tOrificePlate&) = delete;
    tOrificePlate& operator=(const tOrificePlate&) = delete;

    bool Active = true;
    std::function<void(tOrificePlate*)> OnResultsChange;
    void Reset() { FCalcSet.ResetAll(); }

    // ---- inputs ----
    void SetUseDpInsteadOfDw(bool Value);
    void SetdpMax(Extended Value);
    void SetT(Extended Value);
    void SetP(Extended Value);
    void SetPv(Extended Value);
    void Setpvl(Extended Value);
    void SetRho(Extended Value);
    void SetRhoN(Extended Value);
    void SetEta(Extended Value);
    void SetKappa(Extended Value);
    void SetPhase(TEPhase Value);
    void SetDi(Extended Value);
    void SetAlphaLin(Extended Value);
    void SetDa(Extended Value);
    void SetBoreType(tOPBoreType Value);
    void SetAlphaLinRes(Extended Value);
    void SetRp02Res(Extended Value);
    void SetRp10Res(Extended Value);
    void SetCanCalc(tOPCanCalcRest Value);
    void SetAlphaKnown(bool Value);
    void SetKvs(Extended Value);
    void SetXT(Extended Value);
    void SetFdV(Extended Value);
    // ---- results that may also be written ----
    void SetDit(Extended Value);
    void SetAlpha(Extended Value);
    void SetFl2(Extended Value);
    void SetZ(Extended Value);
    void SetDpc(Extended Value);
    void SetE(Extended Value);
    void SetFr(Extended Value);
    void SetFkDw(Extended Value);
    void SetsMin(Extended Value);
    void SetsMinAct(Extended Value);
    void SetDp(Extended Value);
    void SetQm(Extended Value);
    void SetD(Extended Value);
    void SetDt(Extended Value);

    // ---- inputs as stored ----
    bool GetUseDpInsteadOfDw() const { return FUseDpInsteadOfDw; }
    Extended GetdpMax() const { return FdpMax; }
    Extended GetT() const { return FT; }
    Extended GetP() const { return FP; }
    Extended GetPv() const { return FPv; }
    Extended Getpvl() const { return Fpvl; }
    Extended GetRho() const { return FRho; }
    Extended GetRhoN() const { return FRhoN; }
    Extended GetEta() const { return FEta; }
    Extended GetKappa() const { return FKappa; }
    TEPhase GetPhase() const { return FPhase; }
    Extended GetDi() const { return FDi; }
    Extended GetAlphaLin() const { return FAlphaLin; }
    Extended GetDa() const { return FDa; }
    tOPBoreType GetBoreType() const { return FBoreType; }
    Extended GetAlphaLinRes() const { return FAlphaLinRes; }
    Extended GetRp02Res() const { return FRp02Res; }
    Extended GetRp10Res() const { return FRp10Res; }
    tOPCanCalcRest GetCanCalc() const { return FCanCalc; }
    bool GetAlphaKnown() const { return FAlphaKnown; }
    Extended GetKvs() const { return FKvs; }
    Extended GetXT() const { return FXT; }
    Extended GetFdV() const { return FFdV; }

    // ---- results (lazy) ----
    Extended GetDit();
    Extended GetAlpha();
    Extended GetFactorAlpha();
    Extended GetFl2();
    Extended GetZ();
    Extended GetDpc();
    Extended GetE();
    Extended GetFr();
    TECVFlowType GetFlowType();
    Extended GetLa();
    Extended GetKv();
    Extended GetRe();
    Extended GetPl();
    Extended GetDw();
    Extended GetFkDw();
    Extended GetsMin();
    Extended GetsMinAct();
    Extended Getup();
    Extended Getuo();
    // The pressure loss, never above the critical drop.
    Extended GetDp();
    // The pressure loss as solved or given, without the cap.
    Extended GetDpTheoretical();
    Extended GetQm();
    Extended GetD();
    Extended GetDt();

    // ---- plate formulas (engine units) ----
    // (1 - alpha beta^2) / (1 + alpha beta^2); NA unless Dit > Dt.
    static Extended CalculateFkDw(Extended Alpha, Extended Dt, Extended Dit);
    // Dp / FkDw; NA when negative.
    static Extended CalculateDw(Extended Dp, Extended FkDw);
    // Flow coefficient of the bore edge.
    static Extended FlowCoefficient(bool AlphaKnown, Extended GivenAlpha, tOPBoreType BoreType, Extended Dt,
                                    Extended Dit);
    static Extended CriticalPressureDrop(TEPhase Phase, Extended Fl2, Extended P, Extended Pv, Extended XT,
                                         Extended Kappa);
    static Extended Epsilon(TEPhase Phase, Extended Dt, Extended Dit, Extended Dp, Extended Dpc,
                            Extended Kappa, Extended P, Extended FkDw);
    static Extended MassFlow(Extended FkDw, Extended Fr, Extended FA, Extended E, Extended Dt, Extended Dpc,
                             Extended Rho, Extended Dp);
    static Extended PressureDifference(Extended FkDw, Extended Fr, Extended FA, Extended E, Extended Dt,
                                       Extended Rho, Extended Qm);
    static Extended BoreDiameter(Extended FkDw, Extended Fr, Extended FA, Extended E, Extended Qm,
                                 Extended Dpc, Extended Rho, Extended Dp);
    // Minimum plate thickness (mm) for a pressure difference Dp on a plate of outer diameter Da (else
    // 1.1 Di) of the given proof strengths (else 200 N/mm2).
    static Extended CalculatesMin(Extended Dp, Extended Da, Extended Di, Extended Rp02, Extended Rp10);

private:
    void AddSwitchRules();
    void DoOnResultsChange();
    bool ChangeExt(Extended& Field, Extended Value, int Number);
    template <class T> bool ChangeOrd(T& Field, T Value, int Number);
    bool BeginCalc(int Number);

    void ComputeFr();
    void SolveDp();
    void SolveQm();
    void SolveDt();

    struct tQuiet;
    TCalcSet FCalcSet;
    bool FIterate = false;
    int FQuiet = 0;

    bool FUseDpInsteadOfDw = false, FAlphaKnown = false;
    TEPhase FPhase = phLiquid;
    tOPBoreType FBoreType = bt45Degree;
    tOPCanCalcRest FCanCalc = tOPCanCalcRest::ccD;
    TECVFlowType FFlowType = ftUndefined;
    Extended FdpMax = 0, FT = 0, FP = 0, FPv = 0, Fpvl = 0, FRho = 0, FRhoN = 0, FEta = 0, FKappa = 0;
    Extended FDi = 0, FDit = 0, FAlphaLin = 0, FDa = 0, FAlpha = 0, FFactorAlpha = 0, FAlphaLinRes = 0;
    Extended FRp02Res = 0, FRp10Res = 0, FKvs = NA, FFl2 = 0, FZ = 0, FXT = 0, FFdV = 0, FDpc = 0, FE = 0;
    Extended FFr = 0, FLa = 0, FKv = 0, FRe = 0, FPl = 0, FDw = 0, FFkDw = 0, FsMin = 0, FsMinAct = 0;
    Extended Fup = 0, Fuo = 0, FDp = 0, FQm = 0, FD = 0, FDt = 0;
};
