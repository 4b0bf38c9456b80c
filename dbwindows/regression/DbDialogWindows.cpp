#include "dbwindows/regression/DbDialogWindows.h"

#include "app/controlvalve/CVWindowServices.h"
#include "dbwindows/regression/RegressionTables.h"
#include "dbwindows/valveeditor/EditValveWindow.h"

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
