/*
 * Fits curves of the form x0 + c q^2 through two reference flows and derives flow limits from
 * their zeros and crossings. SetMassValues has to come first, since a fit is refused while the
 * flow pair is invalid. The pressure and boiling curves have to be fitted before the mass
 * portions, which start where those two cross. New flows do not refit existing curves, so the fits
 * must be repeated after a change.
 */
#include "flowbasics/QuadCurves.h"

#include "foundation/numbers/MxMath.h"

const trAQuadCurve* tQuadCurves::Slot(tQuadCurveType Curve) const
{
    const auto i = static_cast<std::size_t>(Curve);
    return i < faQuadCurves.size() ? &faQuadCurves[i] : nullptr;
}

trAQuadCurve* tQuadCurves::Slot(tQuadCurveType Curve)
{
    const auto i = static_cast<std::size_t>(Curve);
    return i < faQuadCurves.size() ? &faQuadCurves[i] : nullptr;
}

Extended tQuadCurves::GetX0(tQuadCurveType Curve) const
{
    const trAQuadCurve* c = Slot(Curve);
    return c ? c->x0 : NA;
}

Extended tQuadCurves::GetC(tQuadCurveType Curve) const
{
    const trAQuadCurve* c = Slot(Curve);
    return c ? c->c : NA;
}

bool tQuadCurves::CurveValid(tQuadCurveType Curve) const
{
    const trAQuadCurve* c = Slot(Curve);
    return c && c->valid;
}

bool tQuadCurves::SetMassValues(Extended q1, Extended q2)
{
    if (AreAvail(q1, q2)) {
        fq1 = q1;
        fq2 = q2;
        fqValid = q2 < q1;
    } else {
        fqValid = false;
    }
    return fqValid;
}

void tQuadCurves::SetCurveValues(tQuadCurveType Curve, Extended y1, Extended y2)
{
    trAQuadCurve* curve = Slot(Curve);
    if (!curve)
        return;
    if (!fqValid || !AreAvail(y1, y2)) {
        curve->valid = false;
        return;
    }
    curve->x1 = y1;
    curve->x2 = y2;
    // With flows 10 and 5 and values 4 and 7, c = -3 / 75 = -0.04 and x0 = 4 + 0.04 * 100 = 8.
    // Equal values skip the division and give a flat curve.
    const Extended c = y2 == y1 ? 0 : XDiv(y1 - y2, fq1 * fq1 - fq2 * fq2);
    const Extended x0 = c == NA ? NA : NAIfInvalid(y1 - c * fq1 * fq1);
    // A failed fit only clears the valid flag; GetX0 and GetC go on returning the earlier
    // coefficients.
    if (x0 == NA) {
        curve->valid = false;
        return;
    }
    curve->c = c;
    curve->x0 = x0;
    curve->valid = true;
}

Extended tQuadCurves::GetCurveValue(tQuadCurveType Curve, Extended q) const
{
    const trAQuadCurve* curve = Slot(Curve);
    if (!curve || !curve->valid || !AreAvail(curve->x0, curve->c, q))
        return NA;
    return NAIfInvalid(curve->x0 + curve->c * q * q);
}

// The flow at which a curve reaches zero; NA for a flat curve or no real root.
Extended tQuadCurves::Zero(tQuadCurveType Curve) const
{
    const Extended c = GetC(Curve);
    if (c == 0)
        return NA;
    return XSqrt(XDiv(-GetX0(Curve), c));
}

// The flow at which curves A and B cross; NA when they never do.
Extended tQuadCurves::Crossing(tQuadCurveType A, tQuadCurveType B) const
{
    // Setting both curves equal gives q^2 = (x0B - x0A) / (cA - cB).
    return XSqrt(XDiv(GetX0(B) - GetX0(A), GetC(A) - GetC(B)));
}

Extended tQuadCurves::GetQax() const
{
    if (!fqValid)
        return NA;
    // NA is above every flow: the minimum passes over a missing limit.
    Extended result = MinExtValue({Crossing(qcPressure1, qcPressure2), Zero(qcPressure1)});
    // A temperature zero at or below q1 does not limit the flow.
    for (tQuadCurveType t : {qcTemperature1, qcTemperature2}) {
        // A missing zero is NA and passes the test below too, but the minimum then leaves the
        // result as it was.
        const Extended z = Zero(t);
        if (fq1 < z)
            result = MinExtValue({result, z});
    }
    return result;
}

Extended tQuadCurves::GetQa1() const
{
    if (!fqValid)
        return NA;
    Extended result = 0;
    for (tQuadCurveType t : {qcTemperature1, qcTemperature2}) {
        const Extended z = Zero(t);
        if (IsAvail(z) && z < fq2)
            result = MaxExtValue({result, z});
    }
    return result;
}

void tQuadCurves::FitMassPortion(tQuadCurveType Curve, tQuadCurveType Pressure, tQuadCurveType Boiling, Extended y1,
                                 Extended y2)
{
    // No null test here: the callers pass fixed curve types that lie within the array.
    trAQuadCurve* curve = Slot(Curve);
    curve->valid = false;
    if (!fqValid)
        return;
    const Extended qs = Crossing(Pressure, Boiling);
    if (!IsAvail(qs) || qs < fq2 || qs > fq1) {
        // No onset between the reference flows: a valid curve without value.
        curve->c = 0;
        // CurveValid reports true for this curve, yet GetCurveValue returns NA because x0 is not
        // available.
        curve->x0 = NA;
        curve->valid = true;
        return;
    }
    // One point is enough, as the curve is already zero at qs; y2 wins when both are given, and y1
    // is then not used. With qs = 8, q1 = 10 and only y1 = 0.09, c = 0.09 / 36 = 0.0025 and x0 =
    // -0.16.
    const Extended c = IsAvail(y2) ? XDiv(y2, fq2 * fq2 - qs * qs) : XDiv(y1, fq1 * fq1 - qs * qs);
    if (c == NA)
        return;
    curve->c = c;
    curve->x0 = NAIfInvalid(-c * qs * qs);
    curve->valid = curve->x0 != NA;
}

void tQuadCurves::CalculateMassPortion1(Extended y1, Extended y2)
{
    FitMassPortion(qcVapourMassPortion1, qcPressure1, qcBoilingPressure1, y1, y2);
}

void tQuadCurves::CalculateMassPortion2(Extended y1, Extended y2)
{
    FitMassPortion(qcVapourMassPortion2, qcPressure2, qcBoilingPressure2, y1, y2);
}

// Has the same onset as portion 1, because it uses the same pressure pair; only the target curve
// and the values differ.
void tQuadCurves::CalculateMassPortion3(Extended y1, Extended y2)
{
    FitMassPortion(qcVapourMassPortion3, qcPressure1, qcBoilingPressure1, y1, y2);
}
