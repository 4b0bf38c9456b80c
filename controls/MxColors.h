#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// The program's palette and colour arithmetic, without a display. Colours are
// plain RGB triples; values written in the old $00BBGGRR notation go through
// ColorFromBGR so that red and blue never change places by accident.
struct TMxRGB
{
    int R = 0;
    int G = 0;
    int B = 0;
    friend bool operator==(const TMxRGB&, const TMxRGB&) = default;
};

constexpr TMxRGB ColorFromBGR(std::uint32_t bgr)
{
    return TMxRGB{static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF)};
}

// $0015AB7D: the green accent of the coloured look.
constexpr TMxRGB cMxBaseColor = ColorFromBGR(0x0015AB7D);
constexpr TMxRGB cMxWhite{255, 255, 255};
constexpr TMxRGB cMxBlack{0, 0, 0};
constexpr TMxRGB cMxRed{255, 0, 0};

enum TEMxColorIndicator : int
{
    cciActiveCaption1 = 0,
    cciActiveCaption2 = 1,
    cciActiveCaptionFont = 2,
    cciInactiveCaption1 = 3,
    cciInactiveCaption2 = 4,
    cciInactiveCaptionFont = 5,
    cciToolButton1 = 6,
    cciToolButton2 = 7,
    cciColoredBg = 8,
    cciGrayedBg = 9,
    cciBgWithToolBar = 10
};

TMxRGB ColLighten(TMxRGB c, double f);
TMxRGB ColDarken(TMxRGB c, double f);
TMxRGB ColLightenAbs(TMxRGB c, double f);
TMxRGB ColDarkenAbs(TMxRGB c, double f);
// From the darker channel value towards the lighter one; the order of a and b
// does not matter.
TMxRGB ColMix(TMxRGB a, TMxRGB b, double f);
double ColLuminosity(TMxRGB c);
int ColCompare(TMxRGB a, TMxRGB b);
double ColContrast(TMxRGB a, TMxRGB b);
TMxRGB ColGetMinContrast(TMxRGB reference, TMxRGB c, double minContrast);

// The palette entry in the given look; buttonFace is the platform's button
// face colour, which the classic look uses.
TMxRGB GetMxColor(int index, int parameter, bool classicLook, TMxRGB buttonFace);

// a * b / c rounded to the nearest integer, halves away from zero, as the
// old platform's multiply-divide did; -1 when c is 0.
int MulDiv(int a, int b, int c);

// One band of a gradient: its rectangle (width and height as in QRect, left
// and top inclusive) and its colour.
struct TGradientBand
{
    QRect Rect;
    TMxRGB Color;
};

// The bands of DrawGradient over rect (left, top, right, bottom with right and
// bottom exclusive, written as QRect(left, top, right - left, bottom - top)).
// midth 1 is the linear course; any other value bends the course of the step
// mode by t^midth.
std::vector<TGradientBand> GradientBands(const QRect& rect, TMxRGB from, TMxRGB to, int steps, bool vertical,
                                         int span, double midth = 1.0);
// The bands of the multi-colour band (horizontal, span 0) over rect.
std::vector<TGradientBand> ArrayGradientBands(const QRect& rect, const std::vector<TMxRGB>& colors, int steps,
                                              double midth);
