/*
 * Turns a tree of titled entries into indented sitemap lines and reads such text back into a tree.
 * Writing recurses through WriteLevel, which puts an entry's children right behind its own lines.
 * Reading runs a single TTagReader over the text; ReadLevel and ReadEntry share its position, so a
 * tag is consumed once and the nesting follows from which call takes it. Text between tags is
 * passed over.
 */
#include "help/project/HelpSitemap.h"

#include "foundation/text/StrFuncHtml.h"
#include "foundation/text/StrFuncMarkup.h"

namespace {

QString Tabs(int n)
{
    return QString(std::max(0, n), u'\t');
}

// "&" first, then the other entities.
QString Encoded(const QString& text)
{
    return HHCTitleReplaceSpecChars(text);
}

QString Decoded(const QString& text)
{
    return HTMLReplaceSpecChars(text, true, false, false, cCodePageWestern);
}

void WriteLevel(QStringList& lines, const std::vector<TSitemapEntry>& entries, int level)
{
    // A leaf gets no empty "ul" pair, and a tree without roots comes out as header and footer
    // alone.
    if (entries.empty()) return;
    HHCBeginLevel(lines, level);
    for (const TSitemapEntry& e : entries) {
        // With level 1 the "ul" has one TAB, its entries two, and a child list again two, level
        // with the entry it belongs to.
        HHCWriteEntry(lines, e.Title, e.File, level + 1);
        WriteLevel(lines, e.Children, level + 1);
    }
    HHCEndLevel(lines, level);
}

struct TTag
{
    QString Name;
    QStringList AttrNames;
    QStringList AttrValues;
    bool End = false;
    QString Attr(const QString& name) const
    {
        // Names and values are paired by index; a name without a value gives an empty string, and
        // of repeated names the first counts.
        const qsizetype i = AttrNames.indexOf(name);
        return i < 0 || i >= AttrValues.size() ? QString() : AttrValues[i];
    }
    bool Has(const QString& name) const { return AttrNames.contains(name); }
};

class TTagReader
{
public:
    explicit TTagReader(const QString& text) : FText(text) {}
    bool AtEnd() const { return FPos >= FText.size(); }
    // False at the end of the text.
    bool Next(TTag& tag)
    {
        const qsizetype open = FText.indexOf(u'<', FPos);
        const qsizetype close = open < 0 ? -1 : FText.indexOf(u'>', open);
        // A "<" with no ">" after it ends the reading: the position jumps to the end, so later
        // calls fail too.
        if (close < 0) {
            FPos = FText.size();
            return false;
        }
        FPos = close + 1;
        tag = TTag();
        DecryptHTMLToken(FText.mid(open, close - open + 1), tag.Name, tag.AttrNames, tag.End, nullptr, tag.AttrValues);
        tag.Name = tag.Name.toLower();
        for (QString& n : tag.AttrNames) n = n.toLower();
        return true;
    }

private:
    // Only a reference, so the text has to outlive the reader.
    const QString& FText;
    qsizetype FPos = 0;
};

void ReadEntry(TTagReader& in, std::vector<TSitemapEntry>& level)
{
    TTag tag;
    if (!in.Next(tag) || tag.Name != QLatin1String("object") || tag.AttrNames.value(0) != QLatin1String("type") ||
        tag.AttrValues.value(0).compare(QStringLiteral("text/sitemap"), Qt::CaseInsensitive) != 0)
        return;
    TSitemapEntry entry;
    // The count is tested before Next, so no third tag is taken and ReadLevel goes on right behind
    // the two.
    for (int i = 0; i < 2 && in.Next(tag); ++i) {
        if (tag.Name != QLatin1String("param") || !tag.Has(QStringLiteral("name")) || !tag.Has(QStringLiteral("value")))
            continue;
        const QString name = tag.Attr(QStringLiteral("name")).toLower();
        if (name == QLatin1String("name")) entry.Title = Decoded(tag.Attr(QStringLiteral("value")));
        else if (name == QLatin1String("local")) entry.File = Decoded(tag.Attr(QStringLiteral("value")));
    }
    level.push_back(std::move(entry));
}

// Deeper lists than any contents has join their parent's level, so a hostile file cannot exhaust the stack.
constexpr int cMaxDepth = 100;

void ReadLevel(TTagReader& in, std::vector<TSitemapEntry>& level, int depth)
{
    TTag tag;
    while (in.Next(tag)) {
        if (tag.Name == QLatin1String("ul")) {
            if (tag.End) return;
            // Recursion fills only the children, so the reference to the last entry stays good.
            // The roots are depth 1 and the deepest call is depth 100.
            if (!level.empty() && depth < cMaxDepth) ReadLevel(in, level.back().Children, depth + 1);
        } else if (tag.Name == QLatin1String("li") && !tag.End)
            ReadEntry(in, level);
    }
}

} // namespace

void HHCWriteHeader(QStringList& lines)
{
    lines << QStringLiteral("<html>") << QStringLiteral("  <!-- Sitemap 1.0 -->")
          << QStringLiteral("<object type=\"text/site properties\">")
          << QStringLiteral("\t <param name=\"Window Styles\" value=\"0x800027\">")
          << QStringLiteral("  <param name=\"ExWindow Styles\" value=\"0x00000000\">") << QStringLiteral("</object>");
}

void HHCBeginLevel(QStringList& lines, int level)
{
    lines << Tabs(level) + QStringLiteral("<ul>");
}

void HHCEndLevel(QStringList& lines, int level)
{
    lines << Tabs(level) + QStringLiteral("</ul>");
}

void HHCWriteEntry(QStringList& lines, const QString& title, const QString& file, int level)
{
    lines << Tabs(level) + QStringLiteral("<li><object type=\"text/sitemap\">")
          << Tabs(level + 1) + QStringLiteral("<param name=\"Name\" value=\"") + Encoded(title) + QStringLiteral("\">")
          << Tabs(level + 1) + QStringLiteral("<param name=\"Local\" value=\"") + Encoded(file) + QStringLiteral("\">")
          << Tabs(level + 1) + QStringLiteral("</object>");
}

void HHCWriteFooter(QStringList& lines)
{
    lines << QStringLiteral("</html>");
}

QStringList SitemapLines(const std::vector<TSitemapEntry>& roots)
{
    QStringList lines;
    HHCWriteHeader(lines);
    WriteLevel(lines, roots, 1);
    HHCWriteFooter(lines);
    return lines;
}

std::vector<TSitemapEntry> ReadSitemap(const QString& text)
{
    TTagReader in(text);
    TTag tag;
    // The header's "object" and "param" tags are passed here and never taken for entries. Without
    // a "ul" the reader is at its end and the result is empty.
    while (in.Next(tag))
        if (tag.Name == QLatin1String("ul")) break;
    std::vector<TSitemapEntry> roots;
    ReadLevel(in, roots, 1);
    return roots;
}
