#pragma once

#include "controls/GreekText.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// Caption markup on a QPainter: tokens are drawn as their Unicode letters in
// the painter's own font, whole-number exponents ("m^3") as its superscript
// digits; everything else as plain text.

// Alignment of DrawFormatText.
enum TGreekAlignment : int
{
    gaLeft = 0,
    gaRight = 1,
    gaCenter = 2
};

// The metric of one font (Greek runs in the same font).
class TFontTextMetric : public ITextMetric
{
public:
    explicit TFontTextMetric(const QFont& font) : FMetrics(font) {}
    int TextWidth(const QString& text, bool) const override { return FMetrics.horizontalAdvance(text); }
    int TextHeight(const QString&, bool) const override { return FMetrics.height(); }

private:
    QFontMetrics FMetrics;
};

// Draws text into rect (clipped to it) in the painter's font.
void DrawFormatText(const QString& text, QPainter& canvas, const QRect& rect, bool wordWrap, int alignment,
                    bool endEllipsis);
// As DrawFormatText; every occurrence of a word of filter (matched without
// case) in highlightFont.
void ExtDrawFormatText(const QString& text, QPainter& canvas, const QRect& rect, bool wordWrap, int alignment,
                       bool endEllipsis, const QString& filter, const QFont& highlightFont);
// The size DrawFormatText needs in font.
QSize GetFormatTextExtent(const QString& text, const QFont& font);
// The size ExtDrawFormatText needs.
QSize GetExtGreekTextExtent(const QString& text, const QFont& font, const QString& filter,
                            const QFont& highlightFont);
