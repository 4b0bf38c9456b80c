#pragma once

#include <QStringList>

// The regression window and its dialogs: registered for streaming at start, their seams' stand-ins named.
void InitDbDialogWindows();
void DoneDbDialogWindows();
// The seams of this library whose stand-in still answers.
QStringList DbDialogWindowsStandInsLeft();
