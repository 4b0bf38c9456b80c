#include "dbdialogs/regression/ui/DbDialogWindows.h"

#include "dbdialogs/regression/ui/RegressionTables.h"

void InitDbDialogWindows() {}

void DoneDbDialogWindows() { SetRegressionTables(nullptr); }

QStringList DbDialogWindowsStandInsLeft()
{
    QStringList left;
    if (RegressionTablesIsStandIn()) left << QStringLiteral("RegressionTables");
    return left;
}
