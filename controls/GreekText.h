#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

// Caption markup: "<alpha>", "<Delta>", "<deg>", "<d>" and the other tokens
// of the foundation's token table stand for Greek letters and two signs.
// Everything here is measured through a text metric, so that the drawing
// routines on QPainter and headless code share one set of rules.

// Widths and heights of a text in the font that draws it.
class ITextMetric
{
public:
    virtual ~ITextMetric() = default;
    // Greek runs hold the Unicode letters of the tokens.
    virtual int TextWidth(const QString& text, bool greek) const = 0;
    virtual int TextHeight(const QString& text, bool greek) const = 0;
};

// The sample whose height is the line height of a font.
inline const QString cGreekSample = QStringLiteral("A\u00C4gWr");

struct TGreekRun
{
    QString Text; // plain text, or the Unicode letters of one or more tokens
    bool Greek = false;
    bool operator==(const TGreekRun&) const = default;
};

struct TGreekTokenHit
{
    int Position = 0; // 1-based position of the "<"; 0 when there is none
    int Length = 0;   // the token with its brackets
    QChar Letter;     // its Unicode letter in the form the case picks
};

// The first token in s: names compared without case; the character after
// "<" picks the small form when it is a lower-case ASCII letter.
TGreekTokenHit NextGreek(const QString& s);
// Cuts the next run off the front of s: all tokens that follow each other
// directly from the start as one Greek run, else the plain text up to the
// next token.
TGreekRun GetNextSubStr(QString& s);
// The runs of one line.
std::vector<TGreekRun> GreekRuns(const QString& line);
// The lines of a text (CR, LF or both break); an empty last line is dropped.
QStringList GreekLines(const QString& text);

// The size a text needs: per line the Greek runs joined and measured (+1
// pixel when there are any) plus the plain runs joined; the widest line, the
// sum of the line heights.
QSize GetGreekTextExtent(const QString& text, const ITextMetric& metric);

// The line cut from its end until it and "..." fit into width; the line
// itself when it fits.
QString EllipsisLine(const QString& line, int width, const ITextMetric& metric);

// For an edit that deletes a whole token at once. caretPos is the caret
// position counted from 0 (between characters). When the character just
// after the caret is ">" closing a known token that starts at or before the
// caret, the caret position before its "<"; otherwise caretPos.
int GreekBefore(const QString& text, int caretPos);

// Splits text at the words of a filter (blank-separated, matched without
// case, first word that matches wins); odd pieces are the matches. The
// first piece is the text before the first match (possibly empty).
QStringList SplitAtFilterWords(const QString& text, const QString& filter);

// Break characters of word wrapping.
bool IsGreekBreakChar(QChar c);
