#include "dbwindows/regression/RegressionTables.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "foundation/ui/KelDictionary.h"

namespace {

class TStandInTables : public IRegressionTables
{
public:
    // False tells the caller that nothing was changed; the points and both parameters are left
    // untouched.
    bool EditMeasuredValues(QWidget*, const QString&, TPointSeries&, tVarQuantityParameter&,
                            tVarQuantityParameter&) override
    {
        ReportNotAvailable(Translate("Messwerte bearbeiten"));
        return false;
    }
    void ShowValueTable(QWidget*, const TRegressionValueTable&) override
    {
        ReportNotAvailable(Translate("Wertetabelle"));
    }
};

TStandInTables gStandIn;
IRegressionTables* gTables = nullptr;

} // namespace

IRegressionTables& RegressionTables() { return gTables ? *gTables : gStandIn; }
// The pointer is only borrowed, so an installer must pass null before its object is destroyed.
void SetRegressionTables(IRegressionTables* tables) { gTables = tables; }
bool RegressionTablesIsStandIn() { return gTables == nullptr; }
