#pragma once

#include "controls/GreekText.h"

#include <QString>
#include <QStringList>

enum TDirection : int
{
    drFromLeft = 0,
    drFromRight = 1
};

// The path split at every separator; an empty part stands where two
// separators meet or where the path begins with one.
QStringList SplitFilePath(const QString& path, const QString& separator);
// The first part names a drive ("C:").
bool FirstPartIsDrive(const QStringList& parts);
// The path shortened to width with "..." in place of directories: drFromLeft
// keeps the directories next to the file, drFromRight those after the drive.
// A name that does not fit even with the ellipsis alone is shown bare.
QString ShortenFilePath(const QString& path, const QString& separator, TDirection direction, int width,
                        const ITextMetric& metric);
