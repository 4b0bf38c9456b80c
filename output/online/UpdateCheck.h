#pragma once

// The update check of the about box, headless: the module table, the maker's version file read by its field
// rule and compared with the local builds, the texts the update page shows.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class tINetDownload;

struct TModuleRecord
{
    QString Modul;     // lower case; the name alone in the program folder, else the full path
    QString Build;     // "A.B.C.D", or "-" without version information
    QString iNetBuild; // from the version file; empty until a check found the module
    QString Info;      // ".Ok", ".Nein", ".Beta" (translated) or empty
    std::optional<bool> Flag;
    bool IsProgram = false; // the program's own row, which the version file's "devavu.exe" names too
};

// The fields of a version-file line: split at tabs, each field without the character before its tab, the last
// without the line's last character (the maker's files end their fields that way).
QStringList VersionFileFields(const QString& line);

struct TUpdateCheckResult
{
    bool Found = false;   // a listed module is loaded
    bool UpToDate = true; // no loaded module is older than listed
    QString Release;      // the announced release
    QString Successor;    // the successor text of the first data line
};

// Compares the version file's lines (the first is a heading) with the table, filling its Internet columns.
TUpdateCheckResult CheckVersionFile(const QStringList& lines, std::vector<TModuleRecord>& modules);

struct TUpdatePanel
{
    QString Result;          // the bold result label
    bool ShowRelease = false; // the label "Die aktuell verfuegbare Version ist:" and the announced version
    QString Release;
};

// What the update page shows after a check; status and error are the downloader's.
TUpdatePanel UpdatePanelOf(const TUpdateCheckResult& result, bool downloaded, quint32 status, const QString& error);

// Downloads the version file from address (nothing when it is empty), compares and, when a module was found,
// stores today's date under "UpdateOptions"/"LastRequest".
TUpdatePanel RunUpdateCheck(tINetDownload& download, const QString& address, std::vector<TModuleRecord>& modules);
