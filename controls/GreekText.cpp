/*
 * Reads caption markup as runs of Greek letters and plain text, and measures, shortens and splits
 * such text. TokenAt alone decides what a token is, so brackets around an unknown name stay plain
 * text everywhere. For measuring, GreekLines breaks the text, GreekRuns peels runs off each line
 * through GetNextSubStr, and GetGreekTextExtent adds up the sizes; EllipsisLine repeats that
 * measurement after each cut.
 */
#include "controls/GreekText.h"

#include "foundation/text/StrFuncMarkup.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool IsLowerAscii(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// The token that starts exactly at index i (0-based) of s, when there is one.
const TGreekToken* TokenAt(const QString& s, qsizetype i, qsizetype& length)
{
    // length is written only on a hit, so callers must test the pointer before they use it.
    if (i >= s.size() || s[i] != u'<') return nullptr;
    for (const TGreekToken& t : cGreekTokens) {
        const QLatin1String name(t.Name);
        const qsizetype n = name.size();
        // The bounds test must come first, as it guards the index. Requiring ">" right after the
        // name keeps "<d>" apart from "<deg>", which needs it at i + 4 and has length 5.
        if (i + n + 1 < s.size() && s[i + n + 1] == u'>' &&
            QStringView(s).mid(i + 1, n).compare(name, Qt::CaseInsensitive) == 0) {
            length = n + 2;
            return &t;
        }
    }
    return nullptr;
}

QChar LetterOf(const TGreekToken& t, QChar firstOfName)
{
    return QChar(IsLowerAscii(firstOfName) ? t.SmallUnicode : t.CapitalUnicode);
}

} // namespace

TGreekTokenHit NextGreek(const QString& s)
{
    TGreekTokenHit hit;
    // The earliest "<" that opens a token; at one place only one name can end in ">".
    for (qsizetype i = s.indexOf(u'<'); i >= 0; i = s.indexOf(u'<', i + 1)) {
        qsizetype length = 0;
        if (const TGreekToken* t = TokenAt(s, i, length)) {
            hit.Position = static_cast<int>(i) + 1;
            hit.Length = static_cast<int>(length);
            hit.Letter = LetterOf(*t, s[i + 1]);
            return hit;
        }
    }
    return hit;
}

TGreekRun GetNextSubStr(QString& s)
{
    TGreekRun run;
    qsizetype length = 0;
    if (const TGreekToken* t = TokenAt(s, 0, length)) {
        run.Greek = true;
        qsizetype i = 0;
        while (t) {
            run.Text += LetterOf(*t, s[i + 1]);
            i += length;
            t = TokenAt(s, i, length);
        }
        s.remove(0, i);
        return run;
    }
    const TGreekTokenHit next = NextGreek(s);
    // Position counts from 1, so "a<alpha>" gives 2 and a cut of 1. A token at the very start was
    // taken above, so the cut is at least 1 for a non-empty s; the loop in GreekRuns relies on
    // that to end.
    const qsizetype cut = next.Position > 0 ? next.Position - 1 : s.size();
    run.Text = s.left(cut);
    s.remove(0, cut);
    return run;
}

std::vector<TGreekRun> GreekRuns(const QString& line)
{
    std::vector<TGreekRun> runs;
    QString rest = line;
    while (!rest.isEmpty()) runs.push_back(GetNextSubStr(rest));
    return runs;
}

QStringList GreekLines(const QString& text)
{
    // "\r\n" stands first so that the pair counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // Only one empty line goes: "a\n\n" keeps "a" and a blank line. An empty text has no lines and
    // so measures 0 by 0.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

QSize GetGreekTextExtent(const QString& text, const ITextMetric& metric)
{
    QSize size(0, 0);
    for (const QString& line : GreekLines(text)) {
        QString greek, plain;
        for (const TGreekRun& r : GreekRuns(line)) (r.Greek ? greek : plain) += r.Text;
        int width = metric.TextWidth(plain, false);
        int height = metric.TextHeight(plain, false);
        if (!greek.isEmpty()) {
            width += metric.TextWidth(greek, true) + 1;
            height = std::max(height, metric.TextHeight(greek, true));
        }
        size.setWidth(std::max(size.width(), width));
        size.setHeight(size.height() + height);
    }
    return size;
}

QString EllipsisLine(const QString& line, int width, const ITextMetric& metric)
{
    if (GetGreekTextExtent(line, metric).width() <= width) return line;
    QString cut = line;
    while (!cut.isEmpty() && GetGreekTextExtent(cut + QStringLiteral("..."), metric).width() > width) cut.chop(1);
    // When not even one character fits, the bare "..." is returned, even if it is wider than
    // width.
    return cut + QStringLiteral("...");
}

int GreekBefore(const QString& text, int caretPos)
{
    if (caretPos < 0 || caretPos >= text.size() || text[caretPos] != u'>') return caretPos;
    // A start of -1 would make lastIndexOf search from the end of the text, hence the floor at 0.
    const qsizetype open = text.lastIndexOf(u'<', caretPos - 1 < 0 ? 0 : caretPos - 1);
    if (open < 0) return caretPos;
    qsizetype length = 0;
    // The token must end exactly at this ">". In "x<alpha>" with caretPos 7, open is 1 and length
    // 7, so 8 equals 8 and the result is 1.
    if (TokenAt(text, open, length) && open + length == caretPos + 1) return static_cast<int>(open);
    return caretPos;
}

QStringList SplitAtFilterWords(const QString& text, const QString& filter)
{
    // An empty word would match everywhere with length 0 and the loop below would never advance.
    const QStringList words = filter.split(u' ', Qt::SkipEmptyParts);
    QStringList pieces;
    QString plain;
    qsizetype i = 0;
    while (i < text.size()) {
        // A token is one sign: a filter word never splits it.
        if (qsizetype length = 0; text[i] == u'<' && TokenAt(text, i, length)) {
            plain += text.mid(i, length);
            i += length;
            continue;
        }
        const QString* match = nullptr;
        for (const QString& w : words)
            if (QStringView(text).mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
                match = &w;
                break;
            }
        if (!match) {
            plain += text[i++];
            continue;
        }
        // Both pieces are added even when plain is empty; this keeps matches at odd indexes. "abx"
        // with filter "ab" gives "", "ab", "x".
        pieces << plain << text.mid(i, match->size());
        plain.clear();
        i += match->size();
    }
    if (!plain.isEmpty() || pieces.isEmpty()) pieces << plain;
    return pieces;
}

bool IsGreekBreakChar(QChar c)
{
    static const QString breaks = QStringLiteral(" )*+,-/:;");
    return breaks.contains(c);
}
