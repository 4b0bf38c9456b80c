#pragma once

// The plant around a control valve as the plant-system window describes it: inlet and outlet pressure at up to
// three operating points of falling flow, the quadratic plant curves p1(q) and p2(q) through them, the
// short-circuit flow q(ax) where they meet and the flow at full travel q100 = a * q1. All values in the display
// units of the document's P1 and Qm; NA where a value is not available.

#include "foundation/numbers/MathUtil.h"
#include "flowbasics/QuadCurves.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>

namespace Charts {

// The points of the plant-system chart's series.
struct tPlantSeries
{
    QList<QPointF> Ap[3], QPlus, Q100, P1, P2, Pv, Qax, Warning;
    bool ApShown[3] = {false, false, false};
};

class tPlantSystem
{
public:
    // Operating point k = 0, 1, 2: flow, inlet and outlet pressure.
    std::array<Extended, 3> q{NA, NA, NA}, p1{NA, NA, NA}, p2{NA, NA, NA};
    Extended q100 = NA, a = 1.25L, pv1 = NA, qmax = NA, ax = NA;
    // The "Ausblenden" check boxes of op2 and op3.
    bool HideOp2 = false, HideOp3 = false;
    // The medium is a liquid: an inlet pressure at q100 not above pv1 means that it flashes before the valve.
    bool Liquid = false;

    // Op2 (k = 1) or op3 (k = 2) left out: its box is checked or one of its values is missing.
    bool Hidden(int k) const;
    // Corrects the ordering, checks the points, fits the curve sets and computes the short-circuit values; the
    // error line's text untranslated (empty: no problem), the last check that fires wins.
    QString CheckInputs();
    // q100, q(ax) and ax from set 0; a step that fails leaves its value not available only.
    void CalculateShortCircuitPerformance();
    Extended GetP1(Extended flow) const { return Pressure(qcPressure1, flow); }
    Extended GetP2(Extended flow) const { return Pressure(qcPressure2, flow); }
    Extended GetPv(Extended) const { return pv1; }
    // The chart's points for noOfAps operating points in the document.
    tPlantSeries Series(int noOfAps) const;
    const tQuadCurves& CurveSet(int i) const { return fQuadCurves[i]; }

private:
    Extended Pressure(tQuadCurveType curve, Extended flow) const;
    std::array<tQuadCurves, 2> fQuadCurves;
};

} // namespace Charts
