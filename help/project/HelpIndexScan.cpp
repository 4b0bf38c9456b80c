/*
 * Reads index entries out of sitemap markup with a small tag scanner instead of a full parser.
 * NextHelpTag finds the next tag, lets SplitTag take it apart and moves the caller's position
 * behind it. ScanHelpIndex drives it with one position and one tag through all its loops, so a tag
 * once taken is gone for the loops after it and has to be checked where it was read.
 */
#include "help/project/HelpIndexScan.h"

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Names and values are appended in pairs, so the same index fits both lists. The body param
// name="Local" value="a.htm" gives the name param and the pairs name/Local and value/a.htm.
void SplitTag(const QString& body, THelpTag& tag)
{
    tag = THelpTag();
    qsizetype i = 0;
    const qsizetype n = body.size();
    const auto skipBlanks = [&] {
        while (i < n && IsBlank(body[i])) ++i;
    };
    const auto word = [&] {
        const qsizetype from = i;
        while (i < n && !IsBlank(body[i]) && body[i] != u'=' && !(body[i] == u'/' && i > from)) ++i;
        return body.mid(from, i - from);
    };
    skipBlanks();
    tag.Name = word();
    while (true) {
        skipBlanks();
        if (i < n && body[i] == u'/') ++i;
        skipBlanks();
        if (i >= n) break;
        const QString name = word();
        QString value;
        skipBlanks();
        if (i < n && body[i] == u'=') {
            ++i;
            skipBlanks();
            if (i < n && (body[i] == u'"' || body[i] == u'\'')) {
                const QChar quote = body[i++];
                const qsizetype end = body.indexOf(quote, i);
                value = body.mid(i, end < 0 ? n - i : end - i);
                i = end < 0 ? n : end + 1;
            } else {
                // Only a blank ends an unquoted value, so the slashes of a path such as
                // dir/page.htm stay in it.
                const qsizetype from = i;
                while (i < n && !IsBlank(body[i])) ++i;
                value = body.mid(from, i - from);
            }
        }
        if (name.isEmpty() && value.isEmpty()) {
            ++i; // a stray "=": nothing to name
            continue;
        }
        tag.AttrNames << name;
        tag.AttrValues << value;
    }
}

bool Is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// An attribute that is missing and one with an empty value both give an empty text.
QString Attr(const THelpTag& tag, const char* name)
{
    for (qsizetype i = 0; i < tag.AttrNames.size(); ++i)
        if (Is(tag.AttrNames[i], name)) return tag.AttrValues[i];
    return {};
}

} // namespace

bool NextHelpTag(const QString& text, qsizetype& position, THelpTag& tag)
{
    const qsizetype open = text.indexOf(u'<', position);
    if (open < 0) {
        // Moved to the end so that further calls fail as well; tag keeps what it held before.
        position = text.size();
        return false;
    }
    const qsizetype close = text.indexOf(u'>', open + 1);
    // An unclosed tag runs to the end of the text.
    const qsizetype end = close < 0 ? text.size() : close;
    SplitTag(text.mid(open + 1, end - open - 1), tag);
    position = close < 0 ? text.size() : close + 1;
    return true;
}

std::vector<THelpIndexEntry> ScanHelpIndex(const QString& text)
{
    std::vector<THelpIndexEntry> entries;
    qsizetype position = 0;
    THelpTag tag;
    while (NextHelpTag(text, position, tag))
        if (Is(tag.Name, "ul")) break;
    while (NextHelpTag(text, position, tag)) {
        if (Is(tag.Name, "/ul")) break;
        if (!Is(tag.Name, "li")) continue;
        if (!NextHelpTag(text, position, tag)) break;
        if (!Is(tag.Name, "object") || tag.AttrNames.isEmpty() || !Is(tag.AttrNames.first(), "type") ||
            !Is(tag.AttrValues.first(), "text/sitemap")) {
            // The tag after "li" is already consumed. If it closes the list, it must end the scan
            // here, as the outer loop will not see it again.
            if (Is(tag.Name, "/ul")) break;
            continue;
        }
        THelpIndexEntry entry;
        for (int k = 0; k < 2 && NextHelpTag(text, position, tag); ++k) {
            if (!Is(tag.Name, "param")) break;
            const QString name = Attr(tag, "name");
            // Told apart by the name attribute, so the two params may come in either order.
            if (Is(name, "name")) entry.Name = Attr(tag, "value");
            else if (Is(name, "local")) entry.File = Attr(tag, "value");
        }
        entries.push_back(entry);
        // The inner loop may have stopped on the closing "ul"; the entry is kept with what it has
        // by then.
        if (Is(tag.Name, "/ul")) break;
    }
    return entries;
}
