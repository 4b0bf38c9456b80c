/*
 * Edits the text of mimeapps.list line by line, without a parsed model that would have to be
 * written out again. Each public function splits the bytes into lines, finds the type's lines with
 * TypeLines, and the two that change something join the lines again. Nothing is kept between calls
 * and no file is touched: the caller reads and writes the bytes.
 */
#include "app/fileassoc/MimeAppsList.h"

#include <QList>

namespace {

const QByteArray cDefaultGroup = QByteArrayLiteral("[Default Applications]");

struct TLine
{
    QByteArray Text;   // without its line end
    bool HasEnd = false;
};

// Splitting and joining must give back the same bytes. "a\nb" yields a with an end and b without;
// "a\n" yields a single line and no empty one after it.
QList<TLine> SplitLines(const QByteArray& file)
{
    QList<TLine> lines;
    qsizetype start = 0;
    while (start < file.size()) {
        const qsizetype end = file.indexOf('\n', start);
        if (end < 0) {
            lines.append({file.mid(start), false});
            break;
        }
        lines.append({file.mid(start, end - start), true});
        start = end + 1;
    }
    return lines;
}

QByteArray JoinLines(const QList<TLine>& lines)
{
    QByteArray out;
    for (const TLine& l : lines) {
        out += l.Text;
        if (l.HasEnd) out += '\n';
    }
    return out;
}

// A CR before the line feed belongs to the line end, not to the text.
QByteArray Bare(const QByteArray& text)
{
    return text.endsWith('\r') ? text.chopped(1) : text;
}

// Any line starting with a bracket ends the group before it, even if the bracket is never closed.
bool IsGroupHeader(const QByteArray& text)
{
    return Bare(text).trimmed().startsWith('[');
}

bool IsDefaultGroup(const QByteArray& text)
{
    return Bare(text).trimmed() == cDefaultGroup;
}

// The key of a "key=value" line (spaces around "=" allowed); empty for
// comments and other lines.
QByteArray KeyOf(const QByteArray& text)
{
    const QByteArray bare = Bare(text);
    // A commented-out default must not count as the type's line, or it would be read as a value
    // and overwritten.
    if (bare.trimmed().startsWith('#')) return {};
    const qsizetype eq = bare.indexOf('=');
    return eq < 0 ? QByteArray() : bare.left(eq).trimmed();
}

QByteArray ValueOf(const QByteArray& text)
{
    const QByteArray bare = Bare(text);
    return bare.mid(bare.indexOf('=') + 1).trimmed();
}

// Indexes of the type's lines inside default groups, in file order.
QList<qsizetype> TypeLines(const QList<TLine>& lines, const QByteArray& key)
{
    // A file may hold the default group several times; lines from all of them are collected.
    QList<qsizetype> found;
    bool inDefault = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsGroupHeader(lines[i].Text))
            inDefault = IsDefaultGroup(lines[i].Text);
        else if (inDefault && KeyOf(lines[i].Text) == key)
            found.append(i);
    }
    return found;
}

} // namespace

QString MimeAppsDefault(const QByteArray& file, const QString& type, bool* present)
{
    const QList<TLine> lines = SplitLines(file);
    const QList<qsizetype> found = TypeLines(lines, type.toUtf8());
    if (present) *present = !found.isEmpty();
    return found.isEmpty() ? QString() : QString::fromUtf8(ValueOf(lines[found.first()].Text));
}

QString FirstDesktopId(const QString& value)
{
    // "a.desktop;b.desktop" gives a.desktop; an empty value gives an empty id.
    return value.section(QLatin1Char(';'), 0, 0).trimmed();
}

QByteArray SetMimeAppsDefault(const QByteArray& file, const QString& type, const QString& value)
{
    QList<TLine> lines = SplitLines(file);
    const QByteArray key = type.toUtf8();
    const QByteArray line = key + '=' + value.toUtf8();
    const QList<qsizetype> found = TypeLines(lines, key);
    if (!found.isEmpty()) {
        // The carriage return is part of Text, so it has to be put back for the line to keep its
        // ending.
        const bool crlf = lines[found.first()].Text.endsWith('\r');
        lines[found.first()].Text = crlf ? line + '\r' : line;
        // From the back, so that the indexes still to be removed stay valid.
        for (qsizetype k = found.size() - 1; k >= 1; --k) lines.removeAt(found[k]);
        return JoinLines(lines);
    }
    // After the last key line of the first default group.
    qsizetype group = -1;
    for (qsizetype i = 0; i < lines.size() && group < 0; ++i)
        if (IsDefaultGroup(lines[i].Text)) group = i;
    if (group < 0) {
        // Without this, the appended group header would run on in an unfinished last line.
        if (!lines.isEmpty()) lines.last().HasEnd = true;
        if (!lines.isEmpty() && !Bare(lines.last().Text).trimmed().isEmpty()) lines.append({QByteArray(), true});
        lines.append({cDefaultGroup, true});
        lines.append({line, true});
        return JoinLines(lines);
    }
    // Blank lines do not move the insertion point. With the header at index 3, keys at 4 and 5, a
    // blank line at 6 and the next header at 7, the new line goes to 6 and the blank line still
    // separates the groups.
    qsizetype at = group + 1;
    for (qsizetype i = group + 1; i < lines.size() && !IsGroupHeader(lines[i].Text); ++i)
        if (!Bare(lines[i].Text).trimmed().isEmpty()) at = i + 1;
    if (at == lines.size() && !lines.isEmpty()) lines.last().HasEnd = true;
    lines.insert(at, {line, true});
    return JoinLines(lines);
}

QByteArray RemoveMimeAppsDefault(const QByteArray& file, const QString& type)
{
    QList<TLine> lines = SplitLines(file);
    const QList<qsizetype> found = TypeLines(lines, type.toUtf8());
    // Removes duplicates too, since a remaining one would become the default; again from the back.
    for (qsizetype k = found.size() - 1; k >= 0; --k) lines.removeAt(found[k]);
    return JoinLines(lines);
}
