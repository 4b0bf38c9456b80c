/*
 * Builds export lines for node trees and contents, and picks translations out of pasted caption
 * pairs. Exported lines pass through ExportText and then WriteExportText; pasted text passes
 * through ReadCaptionPairs and then TranslationCandidates. The functions share no state.
 */
#include "help/project/HelpTextExchange.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"

namespace {

// Blanks and control characters, as the lists' other programs leave them at the ends of a field.
QString TrimField(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from].unicode() <= u' ') ++from;
    while (to > from && text[to - 1].unicode() <= u' ') --to;
    return text.mid(from, to - from).toString();
}

} // namespace

QString ReferencedFilesText(const QStringList& files)
{
    QStringList quoted;
    quoted.reserve(files.size());
    for (const QString& f : files) quoted << u'"' + f.trimmed() + u'"';
    return quoted.join(QStringLiteral(", "));
}

QString NodeExportLine(const QString& caption, const QString& subDir, const QString& fileName, int state,
                       const QStringList& referencedFiles)
{
    QStringList fields{caption};
    // A node without a file leaves out two fields, so its referenced files are the second field
    // and not the fourth.
    if (!fileName.isEmpty()) fields << subDir + u'\\' + fileName << QString::number(state);
    fields << ReferencedFilesText(referencedFiles);
    return fields.join(u'\t');
}

QStringList TOCExportLines(const std::vector<TTOCExportEntry>& entries)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(entries.size()));
    for (const TTOCExportEntry& e : entries) {
        // Level 2 with the caption "A", TAB, "B" gives eight blanks, "A", four blanks and "B"; a
        // negative level counts as 0.
        QString line = QString(4 * std::max(0, e.Level), u' ') + e.Caption;
        lines << line.replace(u'\t', QStringLiteral("    "));
    }
    return lines;
}

QString ExportText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

bool WriteExportText(const QString& path, const QString& text, QString& error)
{
    return WriteFileAtomically(path, MxEncode1252(text), error);
}

std::vector<TCaptionPair> ReadCaptionPairs(const QString& text)
{
    std::vector<TCaptionPair> pairs;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n') ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        // Only the first TAB divides; later ones stay in the English text unless they are trimmed
        // from its ends.
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            pairs.push_back({QString(), TrimField(line)});
        else
            pairs.push_back({TrimField(line.left(tab)), TrimField(line.mid(tab + 1))});
        // CR LF, LF and CR each end one line.
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ++end;
        // A line end at the very end of the text adds no pair, while an empty line within it gives
        // one with both captions empty.
        start = end + 1;
    }
    return pairs;
}

QStringList TranslationCandidates(const std::vector<TCaptionPair>& pairs, const QString& caption)
{
    QStringList candidates;
    if (caption.isEmpty()) return candidates;
    // The pairs Datei/File, datei/FILE and Datei/Data give "File" and "Data" for the caption
    // "DATEI".
    for (const TCaptionPair& p : pairs)
        if (!p.English.isEmpty() && p.German.compare(caption, Qt::CaseInsensitive) == 0 &&
            !candidates.contains(p.English, Qt::CaseInsensitive))
            candidates << p.English;
    return candidates;
}
