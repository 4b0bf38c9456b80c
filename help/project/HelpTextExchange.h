#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The plain-text lists the help writers exchange with other programs: the node trees and the contents as
// lines to a file and the clipboard, and German/English caption pairs read back from the clipboard.

inline constexpr char cControlsExportName[] = "Controls.txt";
inline constexpr char cTOCExportName[] = "TOC.txt";

// One node: caption, "<folder>\<file>" and state when it has a file, then its referenced files.
QString NodeExportLine(const QString& caption, const QString& subDir, const QString& fileName, int state,
                       const QStringList& referencedFiles);
// The referenced files trimmed, each in quotation marks, joined by ", ".
QString ReferencedFilesText(const QStringList& files);

struct TTOCExportEntry
{
    int Level = 0;
    QString Caption;
};
// Four blanks per level below the top before each caption; every TAB, captions' own too, as four blanks.
QStringList TOCExportLines(const std::vector<TTOCExportEntry>& entries);

// The lines as the file holds them: each ended by CR LF.
QString ExportText(const QStringList& lines);
// Writes the text in Windows-1252, atomically; false with the reason when it was not written.
bool WriteExportText(const QString& path, const QString& text, QString& error);

struct TCaptionPair
{
    QString German;
    QString English;
};
// One pair per line: the text before the first TAB and the text after it, both trimmed of blanks and control
// characters; a line without TAB has no German caption.
std::vector<TCaptionPair> ReadCaptionPairs(const QString& text);
// The English captions of the pairs whose German caption is the caption (letter case aside), in the pairs'
// order, each once (letter case aside, the first kept). An empty caption has none (a line without TAB is no
// translation of anything), and an empty English caption is none (a list whose second column is empty would
// wipe the captions).
QStringList TranslationCandidates(const std::vector<TCaptionPair>& pairs, const QString& caption);
