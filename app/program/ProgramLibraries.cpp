/*
 * Lists the program's user interface libraries as rows of a name, a start function and its
 * matching end function.
 */
#include "app/program/ProgramLibraries.h"

#include "charts/characteristics/ui/ChartsUi.h"
#include "help/runtime/ui/HelpUi.h"
#include "output/print/ui/OutputUi.h"

std::vector<TLibraryInit> ProgramLibraries()
{
    return {
        {"OutputUi", InitOutputUi, DoneOutputUi},
        {"ChartsUi", InitChartsUi, DoneChartsUi},
        {"HelpUi", InitHelpUi, DoneHelpUi},
    };
}
