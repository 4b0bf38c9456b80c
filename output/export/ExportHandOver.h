#pragma once

#include <QString>

// Results handed to a desktop application unsaved live in a folder of their own (mode 0700, made on first
// use below the temporary folder), under the name the user sees there. The application may read them after
// the hand-over returned, so they stay until the program ends.

// The path for a result of that name (characters a file name cannot hold become "_"); an existing file of
// that name is replaced. Empty when the folder cannot be made.
QString ExportHandOverPath(const QString& name);
// The folder of this run; empty before the first result.
QString ExportHandOverFolder();
void RemoveExportHandOvers();
