#pragma once
// Several table files of one folder replaced as a set: after a crash the folder holds either all the old
// files or all the new ones. Each file is written (and flushed) beside its target under a temporary name;
// then the list of the renames is written, from which on the set counts as saved; the renames follow and
// the list goes. A reader of the folder calls FinishFileSet first: with the list there, it completes the
// renames; temporary files without a list are the remains of a save that never reached it and go.

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The files by name (no folder) and bytes. False and the reason when the set could not be written; the old
// files are then all in place.
bool SaveFileSet(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files, QString& error);

// Completes or removes what an interrupted SaveFileSet left in folder. False when a rename it owes fails.
bool FinishFileSet(const QString& folder);

// For tests: called after each step of a save (each temporary file written, the list written, each rename
// done) with the step's number from 0; a kill test dies there.
void SetFileSetStepObserver(std::function<void(int)> observer);
