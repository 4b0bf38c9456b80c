/*
 * Fits a file path into a pixel width by dropping directories. ShortenFilePath reserves room for
 * the drive, the ellipsis and the file name, then adds directories one at a time until the next
 * would overflow.
 */
#include "controls/FileLabelText.h"

QStringList SplitFilePath(const QString& path, const QString& separator)
{
    // QString::split with an empty separator would cut between all characters, so the path stays
    // one part.
    if (separator.isEmpty()) return QStringList{path};
    return path.split(separator, Qt::KeepEmptyParts);
}

bool FirstPartIsDrive(const QStringList& parts)
{
    return !parts.isEmpty() && parts.front().size() >= 2 && parts.front().endsWith(u':');
}

QString ShortenFilePath(const QString& path, const QString& separator, TDirection direction, int width,
                        const ITextMetric& metric)
{
    const auto tw = [&metric](const QString& s) { return metric.TextWidth(s, false); };
    if (path.isEmpty() || tw(path) <= width) return path;
    const QStringList parts = SplitFilePath(path, separator);
    const QString ellipsis = QStringLiteral("...") + separator;
    const QString last = parts.back();
    int used = tw(ellipsis) + tw(last);
    if (used >= width) return last;
    QString drive;
    int first = 0;
    if (FirstPartIsDrive(parts)) {
        drive = parts.front() + separator;
        first = 1;
    }
    if (tw(drive) + used >= width) return ellipsis + last;
    used += tw(drive);
    // The last part is the file name and is no candidate; a path of one part gives -1, so neither
    // loop runs.
    const int lastDir = static_cast<int>(parts.size()) - 2;
    QString middle;
    if (direction == drFromLeft) {
        for (int i = lastDir; i >= first; --i) {
            const QString candidate = parts[i] + separator + middle;
            if (tw(candidate) + used > width) break;
            middle = candidate;
        }
        return drive + ellipsis + middle + last;
    }
    // For C:/a/b/c.txt with room for one directory, this course gives C:/a/.../c.txt and the one
    // above C:/.../b/c.txt.
    for (int i = first; i <= lastDir; ++i) {
        const QString candidate = middle + parts[i] + separator;
        if (tw(candidate) + used > width) break;
        middle = candidate;
    }
    return drive + middle + ellipsis + last;
}
