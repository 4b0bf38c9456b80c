#pragma once

// Operating characteristics of a control valve in its plant: quadratic curves of the plant's state over the mass
// flow through up to three operating points (point 1 the largest flow), the state at a free flow qmx, and the
// plant values derived from them (usable flow range, valve pressure drop at zero and at the largest flow).
// Units: bar absolute, degrees Celsius, kg/h; portions and humidity as the calc module passes them.

#include "foundation/numbers/CalcSet.h"
#include "foundation/numbers/MathUtil.h"
#include "flowbasics/QuadCurves.h"

#include <array>
#include <functional>
#include <memory>

class TCMp2Resistor;

// The per-point inputs; each has one value per operating point 1, 2, 3.
enum tCharPointValue : int
{
    cpvQm,
    cpvP1,
    cpvP2,
    cpvPr,
    cpvT1,
    cpvT2,
    cpvPv1,
    cpvPv2,
    cpvPhiRel,
    cpvXFG1,
    cpvXFG2,
    cpvXFG2L
};
constexpr int cCharPointValueCount = 12;

class tCharacteristics
{
public:
    // Value numbers of the validity set besides the per-point inputs.
    enum : int
    {
        vNoOfValidOps = 0,
        vax = 22,
        vvDynX = 23,
        vdpMin = 24,
        vdpMax = 25,
        vqmx = 26,
        vp1x = 27,
        vp2x = 28,
        vpv1x = 29,
        vpv2x = 30,
        vprx = 31,
        vt1x = 32,
        vUseResistors = 33,
        vCurves = 34,
        vqmax = 35,
        vt2x = 39,
        vxFG2x = 40,
        vphiRelx = 44,
        va1 = 48,
        vxFG1x = 49,
        vxFG2Lx = 53
    };
    // Value number of a per-point input; Point is 1, 2 or 3.
    static int PointValueNumber(tCharPointValue Value, int Point);

    tCharacteristics();
    virtual ~tCharacteristics();
    tCharacteristics(const tCharacteristics&) = delete;
    tCharacteristics& operator=(const tCharacteristics&) = delete;

    bool Active = true;
    std::function<void(tCharacteristics*)> OnResultsChange;

    // The module that gives a single point's outlet pressure at low flow when a resistor follows the valve.
    TCMp2Resistor& P2Resistor() const { return *fCMp2Resistor; }

    // ---- inputs ----
    int NoOfValidOps() const { return fNoOfValidOps; }
    void SetNoOfValidOps(int Value);
    bool UseResistors() const { return fUseResistors; }
    void SetUseResistors(bool Value);
    Extended PointValue(tCharPointValue Value, int Point) const;
    void SetPointValue(tCharPointValue Value, int Point, Extended V);
    Extended qmx() const { return fqmx; }
    void Setqmx(Extended Value);
    Extended qmax() const { return fqmax; }
    void Setqmax(Extended Value);

#define PEL_CHAR_POINT_ACCESSORS(Name, Kind)                                                                   \
    Extended Name##1() const { return PointValue(Kind, 1); }                                                   \
    Extended Name##2() const { return PointValue(Kind, 2); }                                                   \
    Extended Name##3() const { return PointValue(Kind, 3); }                                                   \
    void Set##Name##1(Extended V) { SetPointValue(Kind, 1, V); }                                               \
    void Set##Name##2(Extended V) { SetPointValue(Kind, 2, V); }                                               \
    void Set##Name##3(Extended V) { SetPointValue(Kind, 3, V); }
    PEL_CHAR_POINT_ACCESSORS(qm, cpvQm)
    PEL_CHAR_POINT_ACCESSORS(p1, cpvP1)
    PEL_CHAR_POINT_ACCESSORS(p2, cpvP2)
    PEL_CHAR_POINT_ACCESSORS(pr, cpvPr)
    PEL_CHAR_POINT_ACCESSORS(t1, cpvT1)
    PEL_CHAR_POINT_ACCESSORS(pv1, cpvPv1)
    PEL_CHAR_POINT_ACCESSORS(pv2, cpvPv2)
    PEL_CHAR_POINT_ACCESSORS(phiRel, cpvPhiRel)
    PEL_CHAR_POINT_ACCESSORS(xFG1, cpvXFG1)
    PEL_CHAR_POINT_ACCESSORS(xFG2, cpvXFG2)
    PEL_CHAR_POINT_ACCESSORS(xFG2L, cpvXFG2L)
#undef PEL_CHAR_POINT_ACCESSORS
    // The outlet temperature of a point; the inlet temperature of that point where it is not given.
    Extended Gett2(int Point) const;
    void Sett2(int Point, Extended V) { SetPointValue(cpvT2, Point, V); }
    Extended Gett21() const { return Gett2(1); }
    Extended Gett22() const { return Gett2(2); }
    Extended Gett23() const { return Gett2(3); }
    void Sett21(Extended V) { Sett2(1, V); }
    void Sett22(Extended V) { Sett2(2, V); }
    void Sett23(Extended V) { Sett2(3, V); }

    // ---- results ----
    Extended GetAx();
    Extended GetA1();
    Extended GetDpMin();
    Extended GetDpMax();
    Extended GetVDynX();
    Extended Getp1x();
    Extended Getp2x();
    Extended Getprx();
    Extended Gett1x();
    Extended Gett2x();
    Extended Getpv1x();
    Extended Getpv2x();
    Extended GetphiRelx();
    Extended GetxFG2x();
    Extended GetxFG1x();
    Extended GetxFG2Lx();
    bool GetOptimizationPosible() const { return fQuadCurves[0].Valid(); }
    const tQuadCurves& QuadCurves(int Index) const { return fQuadCurves[static_cast<std::size_t>(Index)]; }

    void ActualizeQuadCurves();

    // The state at the flow q.
    virtual void Calculatep1x(Extended q, Extended& Value);
    virtual void Calculatep2x(Extended q, Extended& Value);
    virtual void Calculateprx(Extended q, Extended& Value);
    virtual void Calculatet1x(Extended q, Extended& Value);
    virtual void Calculatet2x(Extended q, Extended& Value);
    virtual void Calculatepv1x(Extended q, Extended& Value);
    virtual void Calculatepv2x(Extended q, Extended& Value);
    virtual void CalculatephiRelx(Extended q, Extended& Value);
    virtual void CalculatexFG2x(Extended q, Extended& Value);
    virtual void CalculatexFG1x(Extended q, Extended& Value);
    virtual void CalculatexFG2Lx(Extended q, Extended& Value);
    void CalculateVdyn(Extended q, Extended& Value);

private:
    void DoOnResultsChange();
    void InputChanged(int Number);
    template <class F> Extended Lazy(int Number, Extended& Field, F Compute);
    // The curve set that holds the flow q; null while the upper set is invalid.
    const tQuadCurves* SetFor(Extended q) const;
    Extended CurveAt(tQuadCurveType Curve, Extended q) const;
    // Pressure drop over the valve with qmx moved to q for the reading.
    Extended DpAt(Extended q);
    void FitSinglePoint();
    void FitPair(tQuadCurves& Set, int A, int B);
    Extended OutletPressureAtLowFlow();

    TCalcSet FCalcSet;
    std::array<tQuadCurves, 2> fQuadCurves;
    std::unique_ptr<TCMp2Resistor> fCMp2Resistor;
    std::array<std::array<Extended, 3>, cCharPointValueCount> fPoints{};
    int fNoOfValidOps = 0;
    bool fUseResistors = false;
    Extended fqmx = 0, fqmax = 0;
    Extended fax = 0, fa1 = 0, fvDynX = 0, fdpMin = 0, fdpMax = 0, fp1x = 0, fp2x = 0, fpv1x = 0, fpv2x = 0;
    Extended fphiRelx = 0, fxFG2x = 0, fxFG1x = 0, fxFG2Lx = 0, fprx = 0, ft1x = 0, ft2x = 0;
};
