#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file work around a help compile: changed pages get a background mark for the build and lose it
// afterwards, the current language's project file follows the German one, and the checksum baseline in the
// settings section "HelpSource" says which pages count as changed.

// A value name of "HelpSource" for a page's relative name ("Proj\Seite.htm"): percent-encoded, so that "\"
// makes no sub-key and letter case and umlauts survive.
QString HelpSourceValueName(const QString& relName);
QString HelpSourceRelName(const QString& valueName);

// ".htm" or ".html", letter case aside.
bool IsTopicPage(const QString& fileName);
// Every topic page below the folder, all sub-folders, sorted.
QStringList TopicPagesBelow(const QString& folder);

// The attribute that marks a page: background="<path of the mark relative to the page's folder>" and a blank.
QByteArray ChangeMarkAttribute(const QString& sourceDir, const QString& page);
// The attribute inserted after every "<body " (letter case aside); nothing else of the page changes.
QByteArray MarkPage(const QByteArray& page, const QByteArray& attribute);
// Every occurrence of the attribute removed (letter case aside).
QByteArray UnmarkPage(const QByteArray& page, const QByteArray& attribute);

// The page's checksum differs from its stored one; a page without stored checksum never counts as changed.
bool PageChangedSinceBaseline(const QString& sourceDir, const QString& page);
// Stores the checksum of every topic page; the number stored. Raises EMxException on an unreadable page.
int StoreChecksumBaseline(const QString& sourceDir);

// The first of "<path without extension><i><extension>", i = 0, 1, ..., that does not exist.
QString FindNewFileName(const QString& path);

// The current language's project file becomes the German one but its own [WINDOWS] body (unless both are
// the same file), with "Compiled File=<compiledFile>" when that is given (added to [OPTIONS] when missing);
// backed up, then written atomically in Windows-1252. False and the reason when a file cannot be read or
// written; then nothing was changed.
bool PatchProjectFile(const QString& germanFile, const QString& currentFile, const QString& compiledFile,
                      QString& error);

// What a compile changes in the sources (marked pages, temporary copies of repeated pages, the rewritten
// contents file), written down beside them before each change, so that a compile that dies is undone at the
// next one. The journal is ".pelhelp-compile" in the source folder; paths in it are relative to that folder.
class THelpCompileJournal
{
public:
    explicit THelpCompileJournal(QString sourceDir) : FSourceDir(std::move(sourceDir)) {}
    // Each records the change about to be made; false and the reason when the journal cannot be written
    // (then the change must not be made).
    bool Marking(const QString& page, const QByteArray& attribute, QString& error);
    bool Copying(const QString& copy, QString& error);
    bool Rewriting(const QString& file, QString& error); // the file's bytes as they are now
    // The compile has undone its changes itself.
    void Done();

    static QString FileName(const QString& sourceDir);
    // Undoes what a compile that died left behind, last change first, and removes the journal. True when the
    // contents file was put back (a window showing the contents reads them again). A step that fails keeps
    // the journal for the next try; error names it.
    static bool Repair(const QString& sourceDir, QString& error);

private:
    bool Add(const QByteArray& line, QString& error);

    QString FSourceDir;
    QByteArray FText;
};
