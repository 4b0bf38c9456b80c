#pragma once

// Valve noise after VDMA 24422:05.79, and the base of every noise engine:
// inputs through setters that store only a real change, results computed
// lazily through the validity set on the first read after a change of a
// source. No exception leaves a getter; what cannot be computed is NA.

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/CalcSet.h"
#include "foundation/numbers/MathUtil.h"
#include "databases/valves/ValveDescription.h"

#include <QString>
#include <functional>
#include <initializer_list>

class tVDMA79
{
public:
    // Value numbers of the validity set; descendants number theirs from
    // cFirstDescendantValue.
    enum : int
    {
        vPhase = 0, vLowNoiseDesign = 1, vLOwNoise = 2, vUseMaCorrection = 3, vx = 4, vqm = 5, vkv = 6,
        vp1 = 7, vp2 = 8, vt1 = 9, vDiP = 10, vcF2 = 11, vrho1 = 12, vrho2Input = 13, vpv1 = 14, vrhoN = 15,
        vrhoNInput = 16, vdLaCo = 17, vzy = 18, vDNSug = 19, vu = 20, vPVer = 21, vLa = 22,
        vResistorType = 23, vMaDN = 24, vLpAa = 25, vdLaMa = 26, vdLaLN = 27, vdLaRed = 28, vdLaPulp = 29,
        vSubstanceType = 30, vxPulp = 31, vkappa1 = 32, vrho2v = 33, vSugMA = 34, vUseResistors = 35,
        vdLaRes = 36, vDNV = 37, vLaTot = 38, vLaRes = 39, vfl2 = 40, vPipeClass = 41, vu2v = 42, vDiP1 = 43,
        vuDiP1 = 44, vuDiP2 = 45, vrho2r = 46, vu2r = 47, vDNV1 = 48, vkvs = 49, vNoiseStandard = 50,
        vcf1 = 51, vDNUnit = 52,
        cFirstDescendantValue = 53
    };

    tVDMA79();
    virtual ~tVDMA79() = default;
    tVDMA79(const tVDMA79&) = delete;
    tVDMA79& operator=(const tVDMA79&) = delete;

    // Called after every stored change of an input, not again from inside
    // the handler.
    std::function<void(tVDMA79*)> OnResultsChange;
    bool Active() const { return FActive; }

    // The chosen valve's description, not owned; set by the calc module
    // before each calculation. Its change invalidates nothing.
    IValveDescription* ValveDescription = nullptr;

    // ---- inputs ----
    void SetPhase(TEPhase Value);
    void SetPipeClass(int Value);
    void SetDNUnit(int Value);
    void SetNoiseStandard(int Value);
    void SetSubstanceType(teSubstanceType Value);
    void SetLowNoiseDesign(teLowNoiseDesign Value);
    void SetResistorType(teResistorType Value);
    void SetUseResistors(bool Value);
    void SetLowNoise(const QString& Value);
    void SetUseMaCorrection(bool Value);
    void Setx(Extended Value);
    void Setqm(Extended Value);
    void Setkv(Extended Value);
    void Setkvs(Extended Value);
    void Setp1(Extended Value);
    void Setp2(Extended Value);
    void Sett1(Extended Value);
    void SetDiP(Extended Value);
    void SetDiP1(Extended Value);
    void SetDNV(Extended Value);
    void SetDNV1(Extended Value);
    void SetSugMa(Extended Value);
    void SetCf1(Extended Value);
    void SetCf2(Extended Value);
    void Setrho1(Extended Value);
    void Setrho2Input(Extended Value);
    void Setrho2r(Extended Value);
    void Setpv1(Extended Value);
    void SetrhoNInput(Extended Value);
    void SetxPulp(Extended Value);
    void SetKappa1(Extended Value);
    void SetdLaCo(Extended Value);
    void SetLaRes(Extended Value);
    void Setzy(Extended Value);
    void Setfl2(Extended Value);

    // ---- inputs as stored ----
    TEPhase GetPhase() const { return FPhase; }
    int GetPipeClass() const { return FPipeClass; }
    int GetDNUnit() const { return FDNUnit; }
    int GetNoiseStandard() const { return FNoiseStandard; }
    teSubstanceType GetSubstanceType() const { return FSubstanceType; }
    teLowNoiseDesign GetLowNoiseDesign() const { return FLowNoiseDesign; }
    teResistorType GetResistorType() const { return FResistorType; }
    bool GetUseResistors() const { return FUseResistors; }
    const QString& GetLOwNoise() const { return FLOwNoise; }
    bool GetUseMaCorrection() const { return FUseMaCorrection; }
    Extended Getqm() const { return Fqm; }
    Extended Getkv() const { return Fkv; }
    Extended Getkvs() const { return Fkvs; }
    Extended Getp1() const { return Fp1; }
    Extended Getp2() const { return Fp2; }
    Extended Gett1() const { return Ft1; }
    Extended GetDNV() const { return FDNV; }
    Extended GetDNV1() const { return FDNV1; }
    Extended GetSugMA() const { return FSugMA; }
    Extended Getrho1() const { return Frho1; }
    Extended Getrho2Input() const { return Frho2Input; }
    Extended GetrhoNInput() const { return FrhoNInput; }
    Extended GetxPulp() const { return FxPulp; }
    Extended Getkappa1() const { return Fkappa1; }
    Extended GetdLaCo() const { return FdLaCo; }
    Extended GetLaRes() const { return FLaRes; }
    Extended Getzy() const { return Fzy; }
    Extended Getfl2() const { return Ffl2; }

    // ---- inputs with defaults ----
    // A liquid's pressure ratio is capped at 0.95.
    virtual Extended Getx();
    // Water's speed of sound for a liquid without a given value.
    virtual Extended GetCf1();
    virtual Extended GetCf2();
    Extended Getpv1();
    virtual Extended GetDiP();
    virtual Extended GetDiP1();

    // ---- results ----
    virtual Extended GetLa1();
    virtual Extended Getla2();
    virtual Extended GetLpAa();
    virtual Extended GetLaTot();
    virtual Extended GetdLaMa();
    virtual Extended Getu();
    virtual Extended Getu2v();
    virtual Extended Getu2r();
    virtual Extended GetuDiP1();
    virtual Extended GetuDiP2();
    virtual Extended GetPVer();
    virtual Extended GetMaDN();
    virtual Extended GetdLaLN();
    virtual Extended GetdLaRed();
    virtual Extended GetdLaRes();
    virtual Extended GetdLaPulp();
    virtual Extended GetDNSug10();
    virtual Extended GetDNSug07();
    virtual Extended GetDNSug03();
    virtual Extended GetDNSugX();
    virtual Extended GetDNSug100();
    virtual Extended Getrho2v();
    virtual Extended Getrho2r();
    virtual Extended GetrhoN();

protected:
    // The low-noise trim correction: the series rows, the built-in trims or
    // the valve's own sound curve.
    virtual void CalculatedLaLN(Extended& Result, TEPhase Phase, Extended X, Extended Kv, Extended Kvs,
                                teLowNoiseDesign LowNoiseDesign, int NoiseStandard);

    void Calculaterho2v(Extended& Result);
    void CalculaterhoN(Extended& Result);
    void CalculateLa1La2(Extended& La1, Extended& La2, Extended X, Extended Zy, Extended P1, Extended P2,
                         Extended T1, Extended Pv1, Extended Kv, Extended Rho1, Extended RhoN, TEPhase Phase);
    void CalculateDLaMa(Extended& Result, TEPhase Phase, Extended MaDN, bool UseMaCorrection);
    void CalculateDLaRes(Extended& Result, TEPhase Phase, teResistorType ResistorType, bool UseResistors);
    void CalculateDLaPulp(Extended& Result, TEPhase Phase, teSubstanceType SubstanceType, Extended XPulp);
    void SuggestDN(Extended& DN10, Extended& DN07, Extended& DN03, Extended& DNX, Extended& DN100, int DNUnit,
                   Extended SugMA, Extended Cf2, Extended Rho2r, Extended Qm, TEPhase Phase);
    // Raises ENoNoiseValveDescription without a description.
    void CheckValveDescription() const;
    bool FilterSeriesSoundData(bool Compressible, int Standard);
    Extended GetdLaLNFromSeries(Extended X, Extended Kv, Extended Kvs);

    TCalcSet& CalcSet() { return FCalcSet; }
    // The pressure ratio as set, before any limit of Getx.
    Extended StoredX() const { return Fx; }
    // True, and the number marked valid, when the result must be computed. Valid before computing: a
    // getter reached again from its own computation returns the stored value instead of recursing.
    bool BeginCalc(int Number)
    {
        if (FCalcSet.GetValid(Number))
            return false;
        FCalcSet.MakeValid(Number);
        return true;
    }
    // Runs a computation; an exception leaves every listed field NA.
    template <class F>
    void Guarded(F&& Compute, std::initializer_list<Extended*> Fields)
    {
        try {
            Compute();
        } catch (const std::exception&) {
            for (Extended* f : Fields)
                *f = NA;
        }
    }
    void DoOnResultsChange();
    // Stores a real change of a number input, invalidates, notifies.
    void ChangeFloat(Extended& Field, Extended Value, int Number, int Digits);
    template <class T>
    void Change(T& Field, const T& Value, int Number)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed(Number);
    }
    void Changed(int Number);

private:
    TCalcSet FCalcSet;
    bool FActive = true;

    TEPhase FPhase = phLiquid;
    int FPipeClass = 0;
    int FDNUnit = 0;
    int FNoiseStandard = 0;
    teSubstanceType FSubstanceType = stWater;
    teLowNoiseDesign FLowNoiseDesign = lnNone;
    teResistorType FResistorType = rtUnknown;
    bool FUseResistors = false;
    QString FLOwNoise;
    bool FUseMaCorrection = false;
    Extended Fx = 0, Fqm = 0, Fkv = 0, Fkvs = 0, Fp1 = 0, Fp2 = 0, Ft1 = 0;
    Extended FDiP = NA, FDiP1 = NA, FDNV = NA, FDNV1 = NA;
    Extended FSugMA = 0, Fcf1 = 0, FcF2 = 0, Frho1 = 0, Frho2Input = 0, Frho2r = 0, Fpv1 = 0;
    Extended FrhoNInput = 0, FxPulp = 0, Fkappa1 = 0, FdLaCo = 0, FLaRes = 0, Fzy = 0, Ffl2 = 0;

    Extended Frho2v = 0, FrhoN = 0, Fu = 0, Fu2v = 0, Fu2r = 0, FuDiP1 = 0, FuDiP2 = 0, FPVer = 0;
    Extended FLa1 = 0, Fla2 = 0, FMaDN = 0, FLpAa = 0, FLaTot = 0;
    Extended FdLaMa = 0, FdLaLN = 0, FdLaRed = 0, FdLaRes = 0, FdLaPulp = 0;
    Extended FDNSug10 = 0, FDNSug07 = 0, FDNSug03 = 0, FDNSugX = 0, FDNSug100 = 0;

    void ComputeLa();
    void ComputeDNSug();
};
