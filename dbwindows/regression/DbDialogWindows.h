#pragma once

#include <QStringList>

// The regression window and its dialogs, and the valve-data editor as the control-valve window's: installed at
// start, their seams' stand-ins named.
void InitDbDialogWindows();
void DoneDbDialogWindows();
// The seams of this library whose stand-in still answers.
QStringList DbDialogWindowsStandInsLeft();
