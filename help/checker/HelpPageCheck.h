#pragma once

#include <QString>

// What the checker reads from a topic page (its Windows-1252 text): the body, the text of the page for
// comparisons, the title against the banner heading, and the two hashes by which copies are found.
struct THelpPageFacts
{
    QString Body;
    // Body without its banner paragraph, reduced to page text; empty for a page with nothing but a heading.
    QString TextWithoutBanner;
    // The whole body reduced to page text.
    QString Text;
    QString Title;
    QString Heading;
    QString BodyHash;
    QString FileHash;
};

// Tags, then comments, then blanks, tabs and line ends removed.
QString HelpPageText(const QString& html);
// The banner heading as a plain caption, its entities turned into characters.
QString HelpPageHeading(const QString& html);
// Every fact of a page; the whole-file hash joins its lines with CR LF whatever their line ends.
THelpPageFacts AnalyseHelpPage(const QString& text);
