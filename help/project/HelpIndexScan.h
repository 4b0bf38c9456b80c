#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The tag scan of a help project's index file (".hhk"): tags are taken one by one, each split into its
// name and its attributes; after the first "ul", every "li" followed by an "object" whose first attribute is
// type="text/sitemap" gives an entry from the next two tags, the "param"s "Name" and "Local" (names and
// values compared without regard to case). The scan ends at the first closing "ul" or at the end of the text.

struct THelpTag
{
    QString Name;
    QStringList AttrNames;
    QStringList AttrValues;
    bool Closing() const { return Name.startsWith(u'/'); }
};

// The tag that begins at or after position (0-based) and the position after it; false when none is left.
bool NextHelpTag(const QString& text, qsizetype& position, THelpTag& tag);

struct THelpIndexEntry
{
    QString Name;
    QString File;
};

std::vector<THelpIndexEntry> ScanHelpIndex(const QString& text);
