#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The help sources on disk: the help folders of each language, topic file names, the files a topic page
// refers to, and the backups and log of an authoring run. Help sources are Windows-1252 text. Names inside
// the help (topic paths, references) use "\" between folders; it becomes "/" only at the file system.

// A context-id entry's dependence on the state of a switch.
struct THlpDependence
{
    QString DepSwitch;
    int DepSwitchIndex = 0;
    bool IsSet() const { return !DepSwitch.isEmpty(); }
};

// 0 while the dictionary leaves "Hilfe\" as it is (German), else 1.
int HlpActLangId();
// The help folder of a language (-1 the current one, 0 German, 1 the other) below the program folder, with
// a final "/"; empty for any other id.
QString HlpFolder(int language);
QString HlpSourceFolder(int language);

// The name with ".htm" unless it ends so in any letter case.
QString TopicFNOfName(const QString& name);
// A control's topic file from its base name: made a file name, the switch state and the dependence put in
// front of the extension; empty for an empty base name.
QString TopicFNOfBase(const QString& baseName, int switchIndex, const THlpDependence& dependence);
// The subfolder a topic file lies in, looked up in the source folder of the current language: the subfolder
// when the file is there or nowhere, "Common" when it is only there or when no subfolder is given.
QString TopicRelPath(const QString& sourceFolder, const QString& topicFN, const QString& subfolder);
// Two help names joined by one "\".
QString JoinHelpPath(const QString& folder, const QString& name);

// The file a path names, found whatever the letter case of its parts; empty when there is none.
QString ResolveHelpFile(const QString& path);
// The file's bytes as Windows-1252 text; false when it cannot be read.
bool ReadHelpText(const QString& path, QString& text);

// The title and the banner paragraph of a topic page's text.
QString HTMLTitleOfText(const QString& text);
QString HTMLBannerOfText(const QString& text, bool plainText);
// The same of a file; a name that is no existing file counts from the current language's source folder.
// Empty for a missing file.
QString HTMLTitle(const QString& fileName);
QString HTMLBanner(const QString& fileName, bool plainText);
// The page that wraps a non-HTML file of the help: "<folder>/Extern_<name.ext>.htm".
QString HTMLFNExternal(const QString& fileName);

// The references of one topic page (links, style sheets, images) as help names, with topicFolder (the page's
// folder in the help) put in front of those that do not count from the source folder.
QStringList TopicReferences(const QString& text, const QString& topicFolder);
// Adds the files a topic (named relative to the current language's source folder) refers to, and those the
// pages among them refer to. Only pages inside the source folder are read.
void GetDependedFiles(QStringList& list, const QString& fileName);

// The user's own data folder of the program (with a closing "/"), which an installed program can write; the
// program folder only where the platform names none.
QString HelpUserDataDir();
// The backup folder of the run: "Hilfe-Backups/Session <time of the first use>/" in the user's data folder,
// created on first use.
QString GetHelpBackupDir();
// Copies the file into the backup folder under its name, the current time and a number where needed; false
// when nothing was copied. A missing file is no error.
bool BackupHelpFile(const QString& fileName);
// Adds the text to the log of that name in the backup folder: before the marker "<!-- Append Here -->" or at
// the end. The log must exist; false when it does not or cannot be written.
bool AppendSessionLog(const QString& fileName, const QString& text, bool atMarker);
// For tests: the clock of the backups, and a new run.
void SetHelpSessionClock(std::function<QDateTime()> clock);
void ResetHelpSession();
