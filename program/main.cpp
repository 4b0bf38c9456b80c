#include "app/edition/ui/ProgramShell.h"
#include "program/libraries/ProgramLibraries.h"

int main(int argc, char** argv) { return RunPelmora(argc, argv, ProgramLibraries()); }
