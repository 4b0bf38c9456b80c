#pragma once

#include "databases/curves/DBCurve.h"

#include <QString>
#include <optional>
#include <vector>

// How engines read a stored curve without knowing the database that holds
// it: each curve table (the system curves, the valve, substance and
// material databases) answers through this interface; tests hand in a
// TCurveList. The answers are copies, so a later change of the table
// cannot leave an engine with a dangling row.
class ICurveLookup
{
public:
    virtual ~ICurveLookup() = default;
    // The curve with that id; none when the table holds no such row.
    virtual std::optional<TDBCurve> CurveById(int CurveId) const = 0;
    // Names compare exactly, letter case and blanks included: stored names
    // differ by a blank only ("Pulpe (Kraft)  2%").
    virtual std::optional<TDBCurve> CurveByName(const QString& Name) const = 0;
    // The measured points of a curve in MeasurePointId order.
    virtual std::vector<TDBCurvePoint> CurvePoints(int CurveId) const = 0;
};

// The program's built-in system curves: installed by the module that
// carries them, by tests with a fake. Without one installed, a look-up
// that finds nothing. Not owned here; main thread only.
const ICurveLookup& SystemCurves();
void SetSystemCurves(const ICurveLookup* Curves);
// False while the stand-in (no curves) answers.
bool SystemCurvesInstalled();

// Installs system curves for the lifetime of the scope.
class TSystemCurvesScope
{
public:
    explicit TSystemCurvesScope(const ICurveLookup& Curves);
    ~TSystemCurvesScope();
    TSystemCurvesScope(const TSystemCurvesScope&) = delete;
    TSystemCurvesScope& operator=(const TSystemCurvesScope&) = delete;

private:
    const ICurveLookup* FPrevious;
};

// The rule's value of a curve found by name; NA when there is no such curve.
// System curves go through the substance database's row evaluator.
Extended SystemCurveValue(const ICurveLookup& Curves, const QString& Name, Extended X, bool& Clipped);

// The valve database's check value of a curve by id: ids below 1 and
// unknown ids give +infinity, as a fault does.
double GetValueFromCOVCurve(const ICurveLookup& Curves, int CurveId, Extended X, bool Clamp01);

// The material database's curve value by id: NA for an unknown id.
Extended PolynomCurveValue(const ICurveLookup& Curves, int CurveId, Extended X);
