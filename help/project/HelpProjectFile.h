#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The text of a help project file (".hhp"): Windows-1252 lines ended by CR LF, in the sections [OPTIONS],
// [WINDOWS], [FILES], [MERGE FILES], [ALIAS] and [MAP]. Reading is tolerant: a section's header is found
// ignoring letter case, its body runs to the next line beginning with "[", body lines are trimmed and empty
// ones skipped; anything outside the six sections is ignored.

struct THhpOptions
{
    QString Title;
    QString DefaultTopic;
    QString DefaultWindow;
    QString Language;
    QString CompiledFile;
    QString ErrorLogFile;
    QString ContentsFile;
    int AutoTOC = 0;
    QString IndexFile;
    bool AutoIndex = false;
    QString FullTextSearchStopListFile;
    bool DisplayCompileNotes = false;
    bool DisplayCompileProgress = false;
    QString Compatibility;
    bool Flat = false;
    bool EnhancedDecompilation = false;
    bool FullTextSearch = false;
    bool BinaryIndex = false;
    bool BinaryTOC = false;
    bool operator==(const THhpOptions&) const = default;
};

// A map entry: its text ("#define " and the alias name) and its context id.
struct THhpMapEntry
{
    QString Text;
    int Id = 0;
    bool operator==(const THhpMapEntry&) const = default;
};

struct THhpContent
{
    THhpOptions Options;
    QStringList Windows;
    QStringList Files;
    QStringList MergeFiles;
    QStringList Alias;
    std::vector<THhpMapEntry> Map;
};

// The file's lines (any line end); false and the reason when it cannot be read.
bool ReadHhpLines(const QString& path, QStringList& lines, QString& error);
// The bytes of lines, each ended by CR LF.
QByteArray HhpBytes(const QStringList& lines);

// The body of a section, trimmed and without empty lines; empty when the section is missing.
QStringList HhpSection(const QStringList& lines, const QString& section);
// A string option takes the first non-empty value of its key, a Boolean its first line (false when empty or
// beginning with "0", "N" or "n"). Raises EMxException for an "Auto TOC" that is no integer.
THhpOptions ReadHhpOptions(const QStringList& optionBody);
// The map line split at its first TAB; no TAB gives empty text, a part after it that is no integer id 0.
THhpMapEntry ReadHhpMapLine(const QString& line);
// Everything but the options' conversion errors as above; the lists in file order.
THhpContent ReadHhpContent(const QStringList& lines);
// The file an [ALIAS] line gives the name (letter case ignored); empty when none does.
QString AliasFileOf(const QStringList& alias, const QString& name);

// The option lines as written: empty strings and an "Auto TOC" of 0 left out, Booleans as "Yes" or "No".
QStringList HhpOptionLines(const THhpOptions& options);
// The whole file in the order of the sections; the lists as given.
QStringList HhpLines(const THhpContent& content);

// The window definition "default" as a save leaves it: padded to twenty fields, caption and contents file
// quoted, default and home topic the project's, fixed navigation pane, buttons and position. Commas inside
// double quotes and inside the bracketed position stay in their field. Other lines come back as they are.
QString RefreshDefaultWindowLine(const QString& line, const QString& defaultTopic);
// The first window line named "default" (letter case ignored) refreshed so; false when nothing changed.
bool RefreshDefaultWindow(QStringList& windows, const QString& defaultTopic);

// The other language's file after it took over this file's structure: the bodies of this file's [WINDOWS]
// and [OPTIONS] replaced by those of the other file (trimmed, without empty lines).
QStringList SyncHhpLines(const QStringList& thisLines, const QStringList& otherLines);
