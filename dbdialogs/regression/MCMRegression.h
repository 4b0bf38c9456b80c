#pragma once

#include "calc/modules/MainCalcModule.h"
#include "dbdialogs/regression/RegressionItems.h"
#include "foundation/numbers/MathUtil.h"

// The items of a regression document that the user sees and edits, and the range of its value table.
class TMCMRegression : public TRegressionItemsModule<TMainCalcModule>
{
    MX_DECLARE_CLASS()
public:
    explicit TMCMRegression(TObject* owner = nullptr);
    ~TMCMRegression() override;
    void Calculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;

    // The value table's range; NA when not set.
    Extended LowerBound = NA;
    Extended UpperBound = NA;
    Extended Step = NA;
};
