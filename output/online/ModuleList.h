#pragma once

// The modules loaded into the process for the about box's table: the program and every shared library (the
// property libraries loaded at run time among them), in load order.

#include "output/online/UpdateCheck.h"

#include <vector>

// "Modul" in lower case: the name alone for a file in the program folder, the full path for others; "Build"
// from the version information (the program's own; "-" for every other file).
std::vector<TModuleRecord> LoadedModules();
