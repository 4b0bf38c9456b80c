#include "app/edition/ui/ProgramShell.h"

int main(int argc, char** argv) { return RunPelmora(argc, argv); }
