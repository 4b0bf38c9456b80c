#pragma once

#include <QString>

class QFile;

// Opening a named pipe for reading waits for a writer that may never come, and a device may block or never end:
// these open without waiting and give way unless the name is a plain file.

// A descriptor of the plain file (flags as for open(2)); -1 for anything else or when it does not open.
int OpenRegularFile(const QString& fileName, int flags);

// The plain file opened for reading into file; false for anything else, with the reason in error when given.
bool OpenRegularForReading(QFile& file, const QString& fileName, QString* error = nullptr);
