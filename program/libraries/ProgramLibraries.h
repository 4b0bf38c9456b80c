#pragma once

// The libraries above the shell's windows that the program starts, in subsystem order. The program entry, the
// start tests and the benchmarks' program start take the same list.

#include "app/edition/ui/ProgramShell.h"

#include <vector>

std::vector<TLibraryInit> ProgramLibraries();
