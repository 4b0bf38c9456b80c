#include "dbdialogs/regression/ui/DbDialogWindows.h"

#include "app/controlvalve/CVWindowServices.h"
#include "dbdialogs/regression/ui/RegressionTables.h"
#include "dbdialogs/valvedata/editor/EditValveWindow.h"

void InitDbDialogWindows() { SetCVValveEditor(&EditValveWindow()); }

void DoneDbDialogWindows()
{
    SetCVValveEditor(nullptr);
    SetRegressionTables(nullptr);
}

QStringList DbDialogWindowsStandInsLeft()
{
    QStringList left;
    if (RegressionTablesIsStandIn()) left << QStringLiteral("RegressionTables");
    return left;
}
