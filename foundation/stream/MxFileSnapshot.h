#pragma once

#include <QByteArray>

class TMxFile;

// The file's bytes without the time of the save: copies kept in memory are compared byte by byte, and equal
// content must give equal bytes.
QByteArray SaveToBytesUndated(TMxFile& file);
