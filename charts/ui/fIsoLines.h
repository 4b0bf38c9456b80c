#pragma once

#include "charts/study/ThreadGraphics.h"
#include "charts/ui/fEditMeasuredValues.h"
#include "foundation/units/uCalcUnitTable.h"

// The curve-parameter values (iso lines) of a parameter study: one column of unique values in ascending
// order, shown in a display unit and handed back in the quantity's basic unit.
class TFormIsoLines : public TFormEditMeasuredValues
{
    Q_OBJECT
public:
    static constexpr int cMaxIsoLines = 100;

    explicit TFormIsoLines(QWidget* owner = nullptr);

    // Set before the values, in this order.
    void SetNoOfIsoLines(int value) { FNoOfIsoLines = value; }
    void SetCalcQuantity(TQuantity value) { FCalcQuantity = value; }
    void SetCalcUnitNo(int value) { FCalcUnitNo = value; }
    // The first NoOfIsoLines values (basic unit) become the rows, shown in the display unit.
    void SetIsoLines(const TIsoLines& values);
    void SetTitle(const QString& caption);

    int NoOfIsoLines() const { return FNoOfIsoLines; }
    const TIsoLines& IsoLines() const { return FIsoLines; }
    TQuantity CalcQuantity() const { return FCalcQuantity; }
    int CalcUnitNo() const { return FCalcUnitNo; }

    // At most the 100 smallest rows, ascending, in the basic unit; +infinity from the count on.
    void ReturnMeasuredValues() override;

private:
    TQuantity FCalcQuantity = qNoUnit;
    int FCalcUnitNo = 0;
    int FNoOfIsoLines = 0;
    TIsoLines FIsoLines{};
};
