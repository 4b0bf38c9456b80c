#include "program/libraries/ProgramLibraries.h"

#include "charts/ui/ChartsUi.h"
#include "dbwindows/regression/DbDialogWindows.h"
#include "help/runtime/ui/HelpUi.h"
#include "oldimport/ui/OldImportUi.h"
#include "output/print/ui/OutputUi.h"

std::vector<TLibraryInit> ProgramLibraries()
{
    return {
        {"DbDialogWindows", InitDbDialogWindows, DoneDbDialogWindows},
        {"OutputUi", InitOutputUi, DoneOutputUi},
        {"ChartsUi", InitChartsUi, DoneChartsUi},
        {"HelpUi", InitHelpUi, DoneHelpUi},
        {"OldImport", InitOldImport, DoneOldImport},
    };
}
