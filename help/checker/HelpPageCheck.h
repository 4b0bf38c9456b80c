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
    // Strong digests of the same texts: the short hashes alone would take different pages for copies.
    QByteArray BodyDigest;
    QByteArray FileDigest;
};

// Tags, then comments, then blanks, tabs and line ends removed.
QString HelpPageText(const QString& html);
// The banner heading as a plain caption, its entities turned into characters.
QString HelpPageHeading(const QString& html);
// The strong digest of a text in its Windows-1252 form.
QByteArray HelpTextDigest(const QString& text);
// Every fact of a page; the whole-file hash joins its lines with CR LF whatever their line ends.
THelpPageFacts AnalyseHelpPage(const QString& text);
