#pragma once

// Valve noise after VDMA 24422:01.89 for gases and steam, and the liquid
// method of DIN/IEC 534 part 8-4: acoustic efficiency from the valve's
// coefficients, internal sound power, its octave spectrum, the transmission
// loss of the pipe wall and the A-weighted levels outside the pipe. LpAa is
// the energetic sum of the outside spectrum, so every user of the base sees
// the spectral result.

#include "noise/OctaveBands.h"
#include "noise/VDMA79.h"

#include <memory>

class tVDMA89 : public tVDMA79
{
public:
    enum : int
    {
        vtp = 53, vfr = 54, vcfc = 55, vetaL = 56, vWm = 57, vMaVC = 58, vLwi = 59, vValveFromDB = 60,
        vdLaCF = 61, vxCr = 62, vf1 = 63, vf2 = 64, vg1 = 65, vg2 = 66, vcPipe = 68, vWmIEC = 69,
        vLwiSpectrum = 70, vRrSpectrum = 71, vdLGasSpectrum = 73, vdLLiqSpectrum = 74,
        // rhoP and KvKvs share one number.
        vrhoPKvKvs = 75
    };

    tVDMA89();

    // ---- inputs ----
    void SetxCr(Extended Value);
    void SetcPipe(Extended Value);
    void SetrhoP(Extended Value);
    void SetKvKvs(Extended Value);
    void Settp(Extended Value);
    void Setf1(Extended Value);
    void Setf2(Extended Value);
    void Setg1(Extended Value);
    void Setg2(Extended Value);
    void SetValveFromDB(bool Value);

    Extended GetxCr() const { return fxCr; }
    Extended GetcPipe() const { return fcPipe; }
    Extended GetrhoP() const { return frhoP; }
    Extended Gettp() const { return ftP; }
    bool GetValveFromDB() const { return fValveFromDB; }
    // Clamped to 0..1; 0.75 when not given.
    Extended GetKvKvs() const;
    // Fixed for low-noise trims; otherwise the valve's curve at Kv/Kvs
    // unless a value was given since the last change of the trim or valve.
    Extended GetF1();
    Extended GetF2();
    Extended GetG1();
    Extended GetG2();

    // Level steps from each octave to the next higher one, dB; their bands
    // are written directly.
    tShortSpectrum& dLGasSpectrum() { return *fdLGasSpectrum; }
    tShortSpectrum& dLLiqSpectrum() { return *fdLLiqSpectrum; }

    // ---- results ----
    Extended GetLa1() override;
    Extended Getla2() override;
    Extended GetLpAa() override;
    Extended Getfr();
    Extended Getcfc();
    Extended GetetaL();
    Extended GetWm();
    Extended GetMaVC();
    Extended GetLwi();
    Extended GetLwAa();
    Extended GetdLaCF();
    const tSpectrum& GetLwiSpectrum();
    const tSpectrum& GetRrSpectrum();
    const tSpectrum& GetLwAaSpectrum();
    const tSpectrum& GetLpAaSpectrum();

    // ---- the formulas; NA for what cannot be computed ----
    static void CalculateMaVC(Extended& Result, TEPhase Phase, Extended X, Extended XCr, Extended Kappa1);
    static void CalculateEtaL(Extended& Result, TEPhase Phase, Extended F1, Extended F2, Extended G1, Extended G2,
                              Extended X, Extended MaVC);
    static void CalculateWmIEC(Extended& Result, Extended Qm, Extended P1, Extended P2, Extended Pv1, Extended Fl2,
                               Extended Rho1);
    static void CalculateWm(Extended& Result, TEPhase Phase, Extended Qm, Extended P1, Extended Kappa1,
                            Extended Rho1, Extended MaVC, Extended WmIEC, Extended Fl2);
    static void CalculateLa1La2(Extended& La1, Extended& La2, Extended EtaL, Extended WmIEC, Extended Zy,
                                Extended X);
    static void CalculateLwiOfGas(Extended& Result, Extended Qm, Extended P1, Extended MaVC, Extended EtaL,
                                  Extended Kappa1, Extended Rho1);
    static void CalculateDLaCF(Extended& Result, TEPhase Phase, Extended Fl2);
    static void CalculateFr(Extended& Result, Extended CPipe, Extended DiP);
    static void CalculateCfc(Extended& Result, TEPhase Phase, Extended X, Extended Cf1, Extended CF2, Extended Zy,
                             Extended Fl2);
    static void CalculateLwiSpectrum(tSpectrum& LwiSpectrum, const tSpectrum& Steps, Extended Lwi);
    static void CalculateRrSpectrum(tSpectrum& RrSpectrum, TEPhase Phase, Extended CPipe, Extended RhoP, Extended Tp,
                                    Extended Cfc, Extended Rho2, Extended DiP, Extended Fr);
    static void CalculateLwAaSpectrum(tSpectrum& LwAaSpectrum, tSpectrum& LpAaSpectrum, Extended& LwAa,
                                      Extended& LpAa, const tSpectrum& RrSpectrum, const tSpectrum& LwiSpectrum,
                                      Extended DiP, TEPhase Phase);

private:
    Extended fxCr = 0, fcPipe = 0, frhoP = 0, ftP = 0, fKvKvs = 0;
    Extended ff1 = 0, ff2 = 0, fg1 = 0, fg2 = 0;
    std::unique_ptr<tShortSpectrum> fdLGasSpectrum, fdLLiqSpectrum;
    Extended fLpAa = 0, fLA1 = 0, fLA2 = 0, ffr = 0, fcfc = 0, fetaL = 0, fWm = 0, fWmIEC = 0, fMaVC = 0;
    Extended fLwi = 0, fLwAa = 0, fdLaCF = 0;
    std::unique_ptr<tSpectrum> fLwiSpectrum, fRrSpectrum, fLwAaSpectrum, fLpAaSpectrum;
    bool fValveFromDB = false;
    // Parts of the spectra that depend on few inputs, with the inputs they were computed from.
    using TStepsKey = std::array<Extended, 4>;
    TStepsKey fStepsKey{};
    Extended fStepsLevel = NA;
    bool fStepsLevelKnown = false;
    tOctaveTable fShapes{};
    Extended fShapesFr = NA;
    bool fShapesLiquid = false, fShapesKnown = false;
    // What the outside levels take from the wall's loss and the pipe alone.
    struct TWallTerms
    {
        tOctaveTable Rr{};
        Extended DiP = NA, Length = NA, A = NA, B = NA;
        tOctaveTable T{};
        bool Known = false;
    };
    TWallTerms fWall;
    static void CalculateOutside(tSpectrum& LwAaSpectrum, tSpectrum& LpAaSpectrum, Extended& LwAa, Extended& LpAa,
                                 const tSpectrum& RrSpectrum, const tSpectrum& LwiSpectrum, Extended DiP,
                                 TEPhase Phase, TWallTerms& Wall);

    Extended GetWmIEC();
    Extended GetCoefficient(int Number, Extended& Field, Extended Fixed, teVMs CurveKind);
    void ComputeLa();
    void ComputeOutsideLevels();
};
