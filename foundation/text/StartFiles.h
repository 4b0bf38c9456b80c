#pragma once
// The text files the start reads from the program folder: each is read within a size limit that fits its
// purpose, so that a damaged or foreign file of hundreds of megabytes neither stalls the start nor fills memory.

#include <QByteArray>
#include <QString>

#include <vector>

enum class TStartFileRead { sfRead, sfMissing, sfTooLarge, sfUnreadable };

// Reads the whole file when it is at most limit bytes long; bytes stays empty otherwise.
TStartFileRead ReadStartFile(const QString& path, qint64 limit, QByteArray& bytes);

// The message for a file beyond its limit, in the user's language.
QString StartFileTooLargeText(const QString& path, qint64 limit);

// The message for a file that is there but cannot be read, in the user's language.
QString StartFileDamagedText(const QString& path);

// Tells the user of a start file that cannot be used, once per file in a run of the program: a file the start
// reads for every window would otherwise be reported for each of them.
void ReportStartFileOnce(const QString& path, const QString& text);

// A start file that is a text in UTF-8 (an HTML template, say): false when it is missing, and then silently,
// or beyond limit, or no such text (a NUL byte, bytes that are no UTF-8), which is reported once as above.
bool ReadStartTextFile(const QString& path, qint64 limit, QString& text);

// Line numbers for a message: the first few and, when there are more, how many there are in all.
QString SkippedLineList(const std::vector<int>& lines);
