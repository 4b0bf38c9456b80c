/*
 * Repairs the inputs of up to three operating points, fits pressure curves over flow through them
 * and turns the result into chart points. CheckInputs has to run before Series, because it fills
 * the curve sets and, through CalculateShortCircuitPerformance, q100 and qmax. Set 0 joins points
 * 0 and 1, set 1 joins points 1 and 2, and Pressure picks between them by flow.
 */
#include "charts/characteristics/PlantSystem.h"

#include <algorithm>

namespace Charts {

namespace {

bool Avail(Extended v) { return !IsNA(v); }

// The larger of two values, either of which may be missing.
Extended MaxOf(Extended x, Extended y)
{
    if (!Avail(x)) return y;
    if (!Avail(y)) return x;
    return std::max(x, y);
}

constexpr Extended cMinPressure = 0.0001L;

} // namespace

// Expects k 1 or 2: point 0 would be judged by HideOp3, so Series does not ask for it.
bool tPlantSystem::Hidden(int k) const
{
    const bool box = k == 1 ? HideOp2 : HideOp3;
    return box || !Avail(p1[k]) || !Avail(p2[k]) || !Avail(q[k]);
}

// Changes the members it checks and returns one text at most; a later test replaces the text of an
// earlier one.
QString tPlantSystem::CheckInputs()
{
    QString error;
    for (int k = 0; k < 3; ++k) {
        if (Avail(p2[k]) && p2[k] < 0) p2[k] = 0;
        if (Avail(p2[k]) && Avail(p1[k]) && p1[k] < p2[k]) p1[k] = p2[k] * 1.01L;
    }
    if (Avail(q[2]) && q[2] < 0) q[2] = 0;
    if (Avail(q[1]) && q[1] < 0) q[1] = 0;
    // Point 0 is lifted before point 1, so flows of 10, 9 and 12 still end with q[1] = 12.12 above
    // q[0], which the q2 > q1 test can meet.
    if (Avail(q[1]) && Avail(q[0]) && q[0] <= q[1]) q[0] = q[1] * 1.01L;
    if (Avail(q[2]) && Avail(q[1]) && q[1] <= q[2]) q[1] = q[2] * 1.01L;
    if (Avail(a) && a < 0) a = 0;

    const bool hide2 = Hidden(1), hide3 = Hidden(2);
    const auto allAvail = [&](int i, int k) {
        return Avail(p1[i]) && Avail(p2[i]) && Avail(p1[k]) && Avail(p2[k]);
    };
    if (allAvail(0, 1) && !hide2) {
        if (p1[0] - p2[0] > p1[1] - p2[1])
            error = QStringLiteral("Fehler: dp(Ap1) > dp(Ap2)");
        else if (q[1] > q[0])
            error = QStringLiteral("Fehler: q2 > q1");
    }
    if (allAvail(1, 2) && !hide3 && p1[1] - p2[1] > p1[2] - p2[2]) error = QStringLiteral("Fehler: dp(Ap2) > dp(Ap3)");

    tQuadCurves& set0 = fQuadCurves[0];
    if (hide2) {
        // Flat curves at the first point's pressures over the whole chart: the lower set of an earlier fit
        // no longer stands.
        fQuadCurves[1] = tQuadCurves();
        // The second flow lies just below the first, 99.999999 for 100, so that the two differ.
        if (set0.SetMassValues(q[0], q[0] * 0.99999999L)) {
            set0.SetCurveValues(qcPressure1, p1[0], p1[0]);
            set0.SetCurveValues(qcPressure2, p2[0], p2[0]);
            CalculateShortCircuitPerformance();
        }
    } else if (set0.SetMassValues(q[0], q[1])) {
        set0.SetCurveValues(qcPressure1, p1[0], p1[1]);
        set0.SetCurveValues(qcPressure2, p2[0], p2[1]);
        // Reads the qax of set 0, so the curve values have to be set before it and the q100 tests
        // come after it.
        CalculateShortCircuitPerformance();
        if (Avail(q100) && Avail(qmax) && q100 > qmax)
            error = QStringLiteral("Fehler: q100 > q(ax)");
        else if (Liquid && Avail(q100) && Avail(pv1) && Avail(GetP1(q100)) && GetP1(q100) <= pv1)
            // No Kv of the liquid exists there: the valve check would answer the vapour's.
            error = QStringLiteral("Fehler: p1(q100) < pv, die Fluessigkeit verdampft vor dem Ventil");
        else if (Avail(q100) && Avail(q[0]) && q100 < q[0])
            error = QStringLiteral("Warnung: q100 < q(Ap1)");
        if (!hide3) {
            tQuadCurves& set1 = fQuadCurves[1];
            if (set1.SetMassValues(q[1], q[2])) {
                set1.SetCurveValues(qcPressure1, p1[1], p1[2]);
                set1.SetCurveValues(qcPressure2, p2[1], p2[2]);
            }
        }
    }
    return error;
}

void tPlantSystem::CalculateShortCircuitPerformance()
{
    // Each step by itself: a value that cannot be had is not available, the next step still runs.
    q100 = Avail(a) && Avail(q[0]) ? a * q[0] : Extended(NA);
    // With a = 1.2, q[0] = 100 and qax = 150, q100 is 120, qmax 150 and ax 1.5. Without qax, qmax
    // falls back to 120 and ax is NA.
    const Extended qax = fQuadCurves[0].Valid() ? fQuadCurves[0].GetQax() : Extended(NA);
    qmax = Avail(qax) ? qax : MaxOf(q[0], q100);
    ax = Avail(qax) && Avail(q[0]) && q[0] != 0 ? qax / q[0] : Extended(NA);
}

Extended tPlantSystem::Pressure(tQuadCurveType curve, Extended flow) const
{
    const tQuadCurves& set0 = fQuadCurves[0];
    const tQuadCurves& set1 = fQuadCurves[1];
    // Set 1 can still be valid from an earlier fit while point 2 is hidden, hence the extra
    // question.
    const bool lower = Avail(flow) && flow < set0.q2() && set1.Valid() && !Hidden(2);
    const Extended p = (lower ? set1 : set0).GetCurveValue(curve, flow);
    if (!Avail(p)) return p;
    return std::max(p, cMinPressure);
}

tPlantSeries tPlantSystem::Series(int noOfAps) const
{
    tPlantSeries s;
    for (int k = 0; k < 3; ++k) {
        s.ApShown[k] = noOfAps > k && (k == 0 || !Hidden(k));
        if (s.ApShown[k])
            s.Ap[k] = {QPointF(double(q[k]), 0), QPointF(double(q[k]), double(p1[k])),
                       QPointF(double(q[k]), double(p2[k]))};
    }
    if (noOfAps >= 1) s.QPlus = {QPointF(double(1.1L * q[0]), 0)};
    // Without both flows only the operating points and QPlus are filled.
    if (!Avail(q100) || !Avail(qmax)) return s;
    s.Q100 << QPointF(double(q100), 0);
    if (q100 < qmax)
        s.Q100 << QPointF(double(q100), double(GetP1(q100))) << QPointF(double(q100), double(GetP2(q100)));
    const bool pv = Avail(pv1) && Avail(GetP1(0)) && GetP1(0) > pv1;
    for (int i = 0; i <= 50; ++i) {
        // Gives 51 flows from 0 to qmax, 3 apart for a qmax of 150. A missing pressure drops just
        // its own point, so P1 and P2 can differ in length.
        const Extended flow = qmax * i / 50;
        const Extended y1 = GetP1(flow), y2 = GetP2(flow);
        if (Avail(y1)) s.P1 << QPointF(double(flow), double(y1));
        if (pv) s.Pv << QPointF(double(flow), double(pv1));
        if (Avail(y2)) s.P2 << QPointF(double(flow), double(y2));
    }
    s.Qax = {QPointF(double(qmax), 0)};
    s.Warning = {QPointF(double(0.9L * q100), 1.0), QPointF(double(qmax), 1.0)};
    return s;
}

} // namespace Charts
