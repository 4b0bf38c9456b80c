/*
 * Computes strings and rectangles from its arguments alone, with no widget and no shared state: a
 * path is shortened by character count, a button is placed by screen density, and a child path is
 * joined to its parent.
 */
#include "controls/KelFolderPath.h"

#include <algorithm>

QString FolderDisplayPath(const QString& path, int maxLength)
{
    const QChar sep = u'/';
    // mid(2) keeps the slashes of a leading "//" out of the count.
    if (path.size() <= maxLength || maxLength < 6 || !path.contains(sep) || path.mid(2).count(sep) < 2)
        return path.left(maxLength);
    QString result;
    QString rest = path;
    if (rest.startsWith(QStringLiteral("//"))) {
        result = QStringLiteral("//");
        rest = rest.mid(2);
    }
    const qsizetype first = rest.indexOf(sep);
    result += rest.left(first + 1) + QStringLiteral("...");
    rest = rest.mid(first + 1);
    // The 1 is the joining slash. "home/user/docs/a" at 15 drops "user" and stops at 8 + 6 + 1 =
    // 15, giving "home/.../docs/a".
    while (result.size() + rest.size() + 1 > maxLength && rest.contains(sep))
        rest = rest.mid(rest.indexOf(sep) + 1);
    const QString joined = result + sep + rest;
    if (result.size() + rest.size() + 1 <= maxLength) return joined;
    return joined.left(maxLength - 3) + QStringLiteral("...");
}

QRect NewFolderButtonRect(int pixelsPerInch, int clientHeight, int captionHeight)
{
    switch (pixelsPerInch) {
    case 72:
    case 96:
        return {12, clientHeight - 36, 75, 23};
    case 120:
        return {15, clientHeight - 45, 93, 28};
    case 144:
        return {17, clientHeight - 56, 112, 35};
    case 192:
        return {20, clientHeight - 66, 150, 41};
    default:
        // Multiplying before the integer division keeps the precision: 168 pixels per inch gives a
        // width of 131.
        return {12 * pixelsPerInch / 96, clientHeight - (captionHeight + 17), 75 * pixelsPerInch / 96,
                23 * pixelsPerInch / 96};
    }
}

int NewFolderButtonWidth(int pixelsPerInch, int textWidth)
{
    // Scaling would give 56 at 72 pixels per inch, while NewFolderButtonRect uses 75 there.
    const int least = pixelsPerInch == 72 ? 75 : 75 * pixelsPerInch / 96;
    return std::max(textWidth + 12, least);
}

QString NewFolderPath(const QString& selected, const QString& name)
{
    if (name.startsWith(u'/') || selected.endsWith(u'/')) return selected + name;
    return selected + u'/' + name;
}
