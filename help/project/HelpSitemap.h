#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The contents and index files of a help project (".hhc", ".hhk"): an HTML sitemap of nested lists whose
// entries carry a title ("Name") and a file relative to the help source folder ("Local"). Level n is
// indented by n TABs; titles and files are entity-encoded.

struct TSitemapEntry
{
    QString Title;
    QString File;
    std::vector<TSitemapEntry> Children;
    bool operator==(const TSitemapEntry&) const = default;
};

void HHCWriteHeader(QStringList& lines);
void HHCBeginLevel(QStringList& lines, int level);
void HHCEndLevel(QStringList& lines, int level);
// The four lines of one entry; title and file are encoded here.
void HHCWriteEntry(QStringList& lines, const QString& title, const QString& file, int level);
void HHCWriteFooter(QStringList& lines);

// The whole file for a tree of entries: the roots' list at level 1.
QStringList SitemapLines(const std::vector<TSitemapEntry>& roots);

// The entries of a sitemap text. Tags up to the first "ul" are skipped; an entry is an "li" followed by an
// "object" of type "text/sitemap" whose next two tags may be the "param"s "Name" and "Local" (in either order;
// a param without name or value gives nothing); a "ul" after an entry holds that entry's children, one after
// no entry of its level is ignored, and so is one nested deeper than 100 levels. Titles and files come back
// decoded.
std::vector<TSitemapEntry> ReadSitemap(const QString& text);
