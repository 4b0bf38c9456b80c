#pragma once

#include "foundation/decl/misctype.h"
#include "foundation/numbers/MathUtil.h"

#include <array>

// The quantities of a plant whose change with the mass flow q is modelled
// as y(q) = x0 + c q^2 through two reference flows.
enum tQuadCurveType : Byte
{
    qcPressure1,
    qcPressure2,
    qcPressureRes2,
    qcTemperature1, // absolute scale, K
    qcTemperature2, // absolute scale, K
    qcBoilingPressure1,
    qcVapourMassPortion1,
    qcVapourMassPortion2,
    qcVapourMassPortion3,
    qcHumidity,
    qcBoilingPressure2
};
constexpr int cQuadCurveCount = 11;

struct trAQuadCurve
{
    Extended x0 = 0; // value at zero flow
    Extended c = 0;  // coefficient of q^2
    Extended x1 = 0; // value given at the first reference flow
    Extended x2 = 0; // value given at the second reference flow
    bool valid = false;
};

using taQuadCurves = std::array<trAQuadCurve, cQuadCurveCount>;

// Eleven quadratic curves over one pair of reference flows, q2 < q1, and
// the flow limits they imply. A plain value object: nothing raises, a fault
// ends as NA or as an invalid curve.
class tQuadCurves
{
public:
    tQuadCurves() = default;

    bool Valid() const { return fqValid; }
    Extended q1() const { return fq1; }
    Extended q2() const { return fq2; }

    // Stores both flows when they are available (else keeps the old ones);
    // the set is valid when q2 < q1. The curves are not touched.
    bool SetMassValues(Extended q1, Extended q2);
    // Fits one curve through (q1, y1) and (q2, y2).
    void SetCurveValues(tQuadCurveType Curve, Extended y1, Extended y2);
    // The curve at q; NA for an invalid curve.
    Extended GetCurveValue(tQuadCurveType Curve, Extended q) const;
    // The stored x0 and c, valid or not; NA for an ordinal beyond the eleven.
    Extended GetX0(tQuadCurveType Curve) const;
    Extended GetC(tQuadCurveType Curve) const;
    bool CurveValid(tQuadCurveType Curve) const;

    // Largest flow the fit allows: where the pressures cross, the inlet
    // pressure or a temperature above q1 falls to zero. NA for an invalid set.
    Extended GetQax() const;
    // Largest flow below q2 where a temperature falls to zero; 0 when none.
    Extended GetQa1() const;

    // Vapour-mass-portion curves that start at the flow where a pressure
    // curve crosses its vapour-pressure curve: y = c (q^2 - qs^2).
    void CalculateMassPortion1(Extended y1, Extended y2);
    void CalculateMassPortion2(Extended y1, Extended y2);
    void CalculateMassPortion3(Extended y1, Extended y2);

private:
    // Null for an ordinal beyond the eleven slots: such a curve reads as
    // NA and takes no fit.
    const trAQuadCurve* Slot(tQuadCurveType Curve) const;
    trAQuadCurve* Slot(tQuadCurveType Curve);
    Extended Zero(tQuadCurveType Curve) const;
    Extended Crossing(tQuadCurveType A, tQuadCurveType B) const;
    void FitMassPortion(tQuadCurveType Curve, tQuadCurveType Pressure, tQuadCurveType Boiling, Extended y1,
                        Extended y2);

    bool fqValid = false;
    Extended fq1 = NA;
    Extended fq2 = NA;
    taQuadCurves faQuadCurves{};
};
