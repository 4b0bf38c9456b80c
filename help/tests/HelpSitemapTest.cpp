// The sitemap of a help project's contents, against files written by hand.

#include "help/project/HelpSitemap.h"

#include <gtest/gtest.h>

namespace {

// These six lines open each sitemap that SitemapLines writes; the index numbers used on its result
// below count from here.
const QStringList cHeader = {"<html>",
                             "  <!-- Sitemap 1.0 -->",
                             "<object type=\"text/site properties\">",
                             "\t <param name=\"Window Styles\" value=\"0x800027\">",
                             "  <param name=\"ExWindow Styles\" value=\"0x00000000\">",
                             "</object>"};

// Builds the four lines of one entry, the params one tab deeper than the list item. Title and file
// go in unencoded, so callers pass text without markup characters.
QStringList Entry(const QString& tabs, const QString& title, const QString& file)
{
    return {tabs + "<li><object type=\"text/sitemap\">", tabs + "\t<param name=\"Name\" value=\"" + title + "\">",
            tabs + "\t<param name=\"Local\" value=\"" + file + "\">", tabs + "\t</object>"};
}

// The last line gets a CR LF as well, so the text ends in a line end.
QString Text(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

TEST(HelpSitemap, OneRootWithTwoChildrenIsWrittenAtTheLevelsOfItsTabs)
{
    // A list's entries stand one tab deeper than the list, and a child list starts at the tabs of
    // its parent entry: the root entry has two tabs, its child list two, the children three.
    const std::vector<TSitemapEntry> roots = {
        {QStringLiteral("Stellventil"), QStringLiteral("Ventil\\Main.htm"),
         {{QStringLiteral("Druck"), QStringLiteral("Ventil\\P1.htm"), {}},
          {QStringLiteral("Temperatur"), QString(), {}}}}};
    QStringList expected = cHeader;
    expected << "\t<ul>" << Entry("\t\t", "Stellventil", "Ventil\\Main.htm") << "\t\t<ul>"
             << Entry("\t\t\t", "Druck", "Ventil\\P1.htm") << Entry("\t\t\t", "Temperatur", "") << "\t\t</ul>"
             << "\t</ul>"
             << "</html>";
    EXPECT_EQ(SitemapLines(roots), expected);
    EXPECT_EQ(ReadSitemap(Text(expected)), roots);
    // Without roots no empty list is written: the closing html tag follows the header directly.
    EXPECT_EQ(SitemapLines({}), cHeader + QStringList{"</html>"});
}

TEST(HelpSitemap, AmpersandAndLessThanAreEncodedAndComeBack)
{
    const std::vector<TSitemapEntry> roots = {{QStringLiteral("Druck & Temperatur <p1>"), QStringLiteral("A&B.htm"), {}}};
    const QStringList lines = SitemapLines(roots);
    EXPECT_EQ(lines[8], QStringLiteral("\t\t\t<param name=\"Name\" value=\"Druck &amp; Temperatur &lt;p1&gt;\">"));
    EXPECT_EQ(lines[9], QStringLiteral("\t\t\t<param name=\"Local\" value=\"A&amp;B.htm\">"));
    EXPECT_EQ(ReadSitemap(Text(lines)), roots);
}

TEST(HelpSitemap, ReadingToleratesOtherToolsAndSkipsWhatItCannotPlace)
{
    EXPECT_TRUE(ReadSitemap(QString()).empty());
    EXPECT_TRUE(ReadSitemap(Text(cHeader + QStringList{"</html>"})).empty());
    const QString text = Text(cHeader + QStringList{
        "<UL>",
        // Local before Name.
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"b.htm\"><param name=\"Name\" value=\"B\"></OBJECT>",
        // Local third: lost.
        "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"C\"><param name=\"ImageNumber\" value=\"1\">"
        "<param name=\"Local\" value=\"c.htm\"></object>",
        // A param without value gives nothing.
        "<li><object type=\"text/sitemap\"><param name=\"Name\"><param name=\"Local\" value=\"d.htm\"></object>",
        // Not a sitemap object: skipped.
        "<li><object type=\"text/other\"><param name=\"Name\" value=\"X\"></object>",
        "</ul>", "</html>"});
    const std::vector<TSitemapEntry> read = ReadSitemap(text);
    // The swapped params still fill both fields, C keeps its title with an empty file, and the
    // Name without value leaves the title empty while the Local after it is still read.
    const std::vector<TSitemapEntry> expected = {{"B", "b.htm", {}}, {"C", "", {}}, {"", "d.htm", {}}};
    EXPECT_EQ(read, expected);

    // A list that follows no entry opens no level.
    const QString loose = QStringLiteral("<ul><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
                                         "</object></ul><li><object type=\"text/sitemap\"><param name=\"Name\" "
                                         "value=\"B\"></object></ul>");
    // The inner list has no entry to hang on, so A lands at the root. The first closing tag then
    // ends the one open level, and B behind it is not read.
    const std::vector<TSitemapEntry> flat = ReadSitemap(loose);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].Title, QStringLiteral("A"));
}

// Each entry owns its children by value, so an unlimited tree would recurse not just while it is
// read but also while it is destroyed.
TEST(HelpSitemap, AHostileNestingIsReadWithoutExhaustingTheStack)
{
    QString text = QStringLiteral("<ul>");
    for (int i = 0; i < 200000; ++i) text += QStringLiteral("<li><object type=\"text/sitemap\"></object><ul>");
    const std::vector<TSitemapEntry> read = ReadSitemap(text);
    int depth = 0;
    // Follows the last child from the first root in a loop, so that the measuring itself needs no
    // deep stack. The check below is an upper bound, not an exact depth.
    for (const TSitemapEntry* e = read.empty() ? nullptr : &read[0]; e; e = e->Children.empty() ? nullptr : &e->Children.back())
        ++depth;
    EXPECT_LE(depth, 101);
}
