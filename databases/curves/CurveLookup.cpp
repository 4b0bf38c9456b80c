#include "databases/curves/CurveLookup.h"

#include <limits>

namespace {

class TNoCurves final : public ICurveLookup
{
public:
    std::optional<TDBCurve> CurveById(int) const override { return std::nullopt; }
    std::optional<TDBCurve> CurveByName(const QString&) const override { return std::nullopt; }
    std::vector<TDBCurvePoint> CurvePoints(int) const override { return {}; }
};

const TNoCurves gNoCurves;
const ICurveLookup* gSystemCurves = nullptr;

} // namespace

const ICurveLookup& SystemCurves()
{
    return gSystemCurves ? *gSystemCurves : gNoCurves;
}

void SetSystemCurves(const ICurveLookup* Curves)
{
    gSystemCurves = Curves;
}

bool SystemCurvesInstalled() { return gSystemCurves != nullptr; }

TSystemCurvesScope::TSystemCurvesScope(const ICurveLookup& Curves) : FPrevious(gSystemCurves)
{
    gSystemCurves = &Curves;
}

TSystemCurvesScope::~TSystemCurvesScope()
{
    gSystemCurves = FPrevious;
}

Extended SystemCurveValue(const ICurveLookup& Curves, const QString& Name, Extended X, bool& Clipped)
{
    const std::optional<TDBCurve> curve = Curves.CurveByName(Name);
    if (!curve)
        return NA;
    return CalculateCurveValue(*curve, X, Clipped);
}

double GetValueFromCOVCurve(const ICurveLookup& Curves, int CurveId, Extended X, bool Clamp01)
{
    if (CurveId < 1)
        return std::numeric_limits<double>::infinity();
    const std::optional<TDBCurve> curve = Curves.CurveById(CurveId);
    if (!curve)
        return std::numeric_limits<double>::infinity();
    return GetValueFromCOVCurve(*curve, X, Clamp01);
}

Extended PolynomCurveValue(const ICurveLookup& Curves, int CurveId, Extended X)
{
    const std::optional<TDBCurve> curve = Curves.CurveById(CurveId);
    if (!curve)
        return NA;
    return PolynomCurveValue(*curve, X);
}
