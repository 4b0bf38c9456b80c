#pragma once

#include "foundation/decl/misctype.h"

#include <functional>
#include <memory>

class QLineSeries;
class QWidget;
class TSCMRegression;
class tCustomFunctionDescription;

// A curve window's regression document: every item used, reset and active.
std::unique_ptr<TSCMRegression> NewCurveDocument();
// A curve window opens centred on the screen, at least 400 x 300.
void PlaceCurveWindow(QWidget& Window, int Width, int Height);

// The fit a stored curve's function type (0 .. 5) stands for; any other type is undefined.
tRegressionType RegressionTypeOfFunctionType(int FunctionType);

// Loads a stored curve into the regression document as given coefficients (degree 9, the curve's range and
// y scale) and fills Series from it. AfterReset runs inside the document's bracket, right after its reset.
// Cursor and bracket come back also when a step throws.
void LoadValveCurve(TSCMRegression& Document, const tCustomFunctionDescription& Curve, QLineSeries& Series,
                    const std::function<void()>& AfterReset = {});

// The document's curve as 101 points evenly over its range. A point whose x or y is not available is left
// out (a chart line cannot break), so the line joins its neighbours.
void FillCurveSeries(TSCMRegression& Document, QLineSeries& Series);
