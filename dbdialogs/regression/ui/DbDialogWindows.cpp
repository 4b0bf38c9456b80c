#include "dbdialogs/regression/ui/DbDialogWindows.h"

#include "app/controlvalve/CVWindowServices.h"
#include "dbdialogs/regression/ui/RegressionTables.h"
#include "dbdialogs/valvedata/editor/EditValveWindow.h"

void InitDbDialogWindows() { SetCVValveEditor(&EditValveWindow()); }

void DoneDbDialogWindows()
{
    // The regression tables are the charts' to install and to take back.
    SetCVValveEditor(nullptr);
}

QStringList DbDialogWindowsStandInsLeft()
{
    QStringList left;
    if (RegressionTablesIsStandIn()) left << QStringLiteral("RegressionTables");
    return left;
}
