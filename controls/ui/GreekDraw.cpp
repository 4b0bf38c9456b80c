/*
 * Draws caption markup with a QPainter and measures it by the same steps: exponents become
 * superscript characters, the text is split into lines and runs, and one font metric gives the
 * widths. The highlighting pair cuts the text at the filter words and sends each piece through the
 * plain pair, shifting the left edge by the piece's measured width. The painter's font is an
 * input: plain drawing reads it, highlighted drawing switches it per piece and puts it back at the
 * end.
 */
#include "controls/ui/GreekDraw.h"

#include "foundation/text/StrFuncMarkup.h"

#include <QPainter>
#include <algorithm>

namespace {

// Words of a run: a stretch of non-break characters with the break
// characters that follow it.
QStringList WrapWords(const QString& text)
{
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < text.size(); ++i) {
        word += text[i];
        // A word closes at the last break character in a row, so "ab--cd" gives "ab--" and "cd" if
        // "-" is a break character.
        if (IsGreekBreakChar(text[i]) && (i + 1 == text.size() || !IsGreekBreakChar(text[i + 1]))) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) words << word;
    return words;
}

} // namespace

QSize GetFormatTextExtent(const QString& text, const QFont& font)
{
    return GetGreekTextExtent(MarkupExponentsAsUnicode(text), TFontTextMetric(font));
}

void DrawFormatText(const QString& markup, QPainter& canvas, const QRect& rect, bool wordWrap, int alignment,
                    bool endEllipsis)
{
    // Exponents are drawn raised, as the font's superscript digits.
    const QString text = MarkupExponentsAsUnicode(markup);
    const QFont font = canvas.font();
    const TFontTextMetric metric(font);
    const QFontMetrics fm(font);
    const QStringList lines = GreekLines(text);

    int left = rect.left();
    const int right = rect.left() + rect.width();
    // One left edge serves all lines, so the text is aligned as a block. With left 10, width 100
    // and text width 40 it starts at 70 for right, 40 for centre; text wider than rect starts at
    // its left edge.
    const int width = GetGreekTextExtent(text, metric).width();
    if (alignment == gaRight)
        left = std::max(left, right - width);
    else if (alignment == gaCenter)
        left = std::max(left, (rect.left() + right - width) / 2);

    canvas.save();
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setClipRect(rect, Qt::IntersectClip);
    // Greek runs share the canvas font, so both kinds stand on one base line.
    const int h0 = fm.height();
    int lineTop = rect.top();
    for (QString line : lines) {
        int x = left;
        if (endEllipsis) line = EllipsisLine(line, right - rect.left(), metric);
        int top = lineTop;
        for (const TGreekRun& run : GreekRuns(line)) {
            const int runTop = top + h0 - fm.height();
            const int w = fm.horizontalAdvance(run.Text);
            // Only a run that does not fit is split. A single word wider than rect stays whole and
            // is clipped.
            if (wordWrap && x + w > right) {
                for (const QString& word : WrapWords(run.Text)) {
                    const int ww = fm.horizontalAdvance(word);
                    if (x + ww > right) {
                        top += fm.height();
                        x = left;
                    }
                    canvas.drawText(QPoint(x, top + h0 - fm.height() + fm.ascent()), word);
                    x += ww;
                }
                continue;
            }
            canvas.drawText(QPoint(x, runTop + fm.ascent()), run.Text);
            x += w;
        }
        // Wrapping has moved top down, so the next line starts below the wrapped rows.
        lineTop = top + fm.height();
    }
    canvas.restore();
}

QSize GetExtGreekTextExtent(const QString& text, const QFont& font, const QString& filter,
                            const QFont& highlightFont)
{
    const QStringList pieces = SplitAtFilterWords(text, filter);
    QSize size(0, 0);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QSize s = GetFormatTextExtent(pieces[i], i % 2 ? highlightFont : font);
        size.setWidth(size.width() + s.width());
        size.setHeight(std::max(size.height(), s.height()));
    }
    return size;
}

void ExtDrawFormatText(const QString& text, QPainter& canvas, const QRect& rect, bool wordWrap, int alignment,
                       bool endEllipsis, const QString& filter, const QFont& highlightFont)
{
    const QFont normal = canvas.font();
    const QStringList pieces = SplitAtFilterWords(text, filter);
    QRect r = rect;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Matches sit at the odd positions, so an empty piece is skipped but still counts.
        if (pieces[i].isEmpty()) continue;
        const QFont& f = i % 2 ? highlightFont : normal;
        canvas.setFont(f);
        DrawFormatText(pieces[i], canvas, r, wordWrap, alignment, endEllipsis);
        r.setLeft(r.left() + GetFormatTextExtent(pieces[i], f).width());
    }
    canvas.setFont(normal);
}
