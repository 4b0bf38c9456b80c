#pragma once

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "foundation/numbers/MathUtil.h"

#include <functional>

class TSCMRegression;

// The range of a regression curve's value table: start, upper limit and step of the x parameter, as items that
// carry its quantity, units and validation messages.
class TCalcModuleSelectionDummy : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    // The limits take the quantity of x, the step too, except that a temperature steps by a difference.
    explicit TCalcModuleSelectionDummy(TObject* owner = nullptr, TQuantity XQuantity = qNoUnit);
    ~TCalcModuleSelectionDummy() override;

    // Checks the three values; an upper limit not above the start is refused at both; a missing step becomes a
    // twentieth of the range in the units shown, to 2 significant digits.
    void Calculate() override;
    // All three values given, the upper limit above the start, the step above 0.
    bool CheckInputs() const;

    // The rows of the table: x = S0 + i * H for i = 0 .. ceil((S1 - S0) / H), the quotient taken as a whole
    // number within a relative 1e-9, so that the last lies at or beyond S1. 0 unless S1 > S0 and H > 0.
    static long long TableRowCount(Extended S0, Extended S1, Extended H);
    static Extended TableXValue(Extended S0, Extended H, long long Row) { return S0 + static_cast<Extended>(Row) * H; }

    // The range the document keeps, in the unit x shows; without a stored start, x's value starts.
    void InitFromDocument(const TSCMRegression& Document);

    // Stores the range in the document and computes its curve at each row into x and y, handing each row with a
    // value (x and y in the units they show) on; Progress (0 .. 1) answers false to cancel. False when the range
    // is incomplete. x shows in the unit of the start, and x and y keep the last point.
    using TAddRow = std::function<void(Extended X, Extended Y)>;
    using TProgress = std::function<bool(Extended Portion)>;
    bool ComputeValueTable(TSCMRegression& Document, const TAddRow& AddRow, const TProgress& Progress) const;

    TInputParameter* LowerBound = nullptr;
    TInputParameter* UpperBound = nullptr;
    TInputParameter* Step = nullptr;
};
