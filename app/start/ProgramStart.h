#pragma once

// The headless start of the program: settings, dictionary, tables, message catalogue, the databases with every
// seam they provide, the outside property libraries and the calc module classes, before any window exists.
// main() calls it after installing the UI service; tests call it the same way.

#include <QStringList>

void InitProgram();
// In the reverse order of InitProgram; the settings are saved last.
void DoneProgram();

// The material, valve and substance databases from the folders of the options, in this order. A load that
// fails leaves its folder in the options as it was, and the next load still runs; the databases report their
// own problems. An exception ends the loads silently.
void LoadDataBases();

// The seams whose stand-in still answers, and the database language slots no database fills, by name; empty
// once the program has started completely.
QStringList StandInsLeft();
