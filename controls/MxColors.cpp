/*
 * Computes palette entries and gradient bands as plain RGB values; nothing is drawn and no state
 * is kept. GetMxColor derives most entries from the base colour through the lighten and darken
 * functions, and its caption fonts through ColGetMinContrast. GradientBands cuts a rectangle into
 * coloured strips, with Interpolate for a linear course and Bent for a curved one, and
 * ArrayGradientBands calls it once for each pair of neighbouring colours.
 */
#include "controls/MxColors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int Channel(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

double Clamp01(double f)
{
    return std::clamp(f, 0.0, 1.0);
}

template <class F> TMxRGB PerChannel(TMxRGB c, F f)
{
    return TMxRGB{Channel(f(c.R)), Channel(f(c.G)), Channel(f(c.B))};
}

bool IsWhite(TMxRGB c)
{
    return c == cMxWhite;
}

bool IsBlack(TMxRGB c)
{
    return c == cMxBlack;
}

// n must not be 0, or MulDiv would return -1 as the offset; the callers pass a span of at least 1
// or steps - 1 with steps above 1.
TMxRGB Interpolate(TMxRGB a, TMxRGB b, int i, int n)
{
    // Past the end of a span the course would leave the channel range.
    return TMxRGB{Channel(a.R + MulDiv(b.R - a.R, i, n)), Channel(a.G + MulDiv(b.G - a.G, i, n)),
                  Channel(a.B + MulDiv(b.B - a.B, i, n))};
}

TMxRGB Bent(TMxRGB a, TMxRGB b, double t)
{
    // Nothing is clamped here, so the channels stay in range only while t lies in 0 to 1, as it
    // does for a positive midth.
    const auto off = [t](int d) { return static_cast<int>(std::lround(t * d)); };
    return TMxRGB{a.R + off(b.R - a.R), a.G + off(b.G - a.G), a.B + off(b.B - a.B)};
}

} // namespace

TMxRGB ColLighten(TMxRGB c, double f)
{
    f = Clamp01(f);
    // Moves by a share of the distance left to white: 100 with f 0.2 becomes 131, where
    // ColLightenAbs gives 151.
    return PerChannel(c, [f](int v) { return v + (255 - v) * f; });
}

TMxRGB ColDarken(TMxRGB c, double f)
{
    f = Clamp01(f);
    // Moves by a share of the channel's own value: 100 with f 0.2 becomes 80, where ColDarkenAbs
    // gives 49.
    return PerChannel(c, [f](int v) { return v - v * f; });
}

TMxRGB ColLightenAbs(TMxRGB c, double f)
{
    f = Clamp01(f);
    return PerChannel(c, [f](int v) { return std::min(v + 255 * f, 255.0); });
}

TMxRGB ColDarkenAbs(TMxRGB c, double f)
{
    f = Clamp01(f);
    return PerChannel(c, [f](int v) { return std::max(v - 255 * f, 0.0); });
}

TMxRGB ColMix(TMxRGB a, TMxRGB b, double f)
{
    f = Clamp01(f);
    // Each channel picks its own darker side, so f = 0 can give a colour that is neither a nor b.
    const auto mix = [f](int x, int y) { return Channel(std::min(x, y) + std::abs(x - y) * f); };
    return TMxRGB{mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)};
}

double ColLuminosity(TMxRGB c)
{
    // The weights add up to 1, so black gives 0 and white 1.
    return (0.30 * c.R + 0.59 * c.G + 0.11 * c.B) / 255.0;
}

int ColCompare(TMxRGB a, TMxRGB b)
{
    const double la = ColLuminosity(a);
    const double lb = ColLuminosity(b);
    return la < lb ? -1 : la > lb ? 1 : 0;
}

double ColContrast(TMxRGB a, TMxRGB b)
{
    return std::abs(ColLuminosity(a) - ColLuminosity(b));
}

TMxRGB ColGetMinContrast(TMxRGB reference, TMxRGB c, double minContrast)
{
    if (ColContrast(reference, c) >= minContrast) return c;
    // c moves away from the reference, and equal luminosity takes the darkening branch. The
    // absolute steps matter: they reach white or black for certain, whereas ColLighten by 0.05
    // would stall at 246 through rounding and never end the loop. If the contrast cannot be
    // reached, the result is that extreme.
    if (ColCompare(reference, c) < 0) {
        while (ColContrast(reference, c) < minContrast && !IsWhite(c)) c = ColLightenAbs(c, 0.05);
    } else {
        while (ColContrast(reference, c) < minContrast && !IsBlack(c)) c = ColDarkenAbs(c, 0.05);
    }
    return c;
}

TMxRGB GetMxColor(int index, int parameter, bool classicLook, TMxRGB buttonFace)
{
    switch (index) {
    case cciActiveCaption1: return ColDarken(cMxBaseColor, 0.2);
    case cciActiveCaption2: return ColLighten(cMxBaseColor, 0.3);
    case cciActiveCaptionFont:
        // The caption colour (100, 137, 17) has a luminosity of about 0.44; white is 0.56 away,
        // more than 0.35, and so comes back unchanged.
        return ColGetMinContrast(GetMxColor(cciActiveCaption1, parameter, classicLook, buttonFace), cMxWhite, 0.35);
    case cciInactiveCaption1: return ColLighten(cMxBaseColor, 0.0);
    case cciInactiveCaption2: return ColLighten(cMxBaseColor, 0.5);
    case cciInactiveCaptionFont:
        return ColGetMinContrast(GetMxColor(cciInactiveCaption1, parameter, classicLook, buttonFace), cMxWhite,
                                 0.35);
    case cciToolButton1:
        if (parameter >= 0) return TMxRGB{247, 249, 247};
        break;
    case cciToolButton2:
        if (parameter >= 0) return TMxRGB{243, 242, 235};
        break;
    case cciColoredBg: return classicLook ? buttonFace : ColLighten(cMxBaseColor, 0.9);
    case cciGrayedBg: return classicLook ? buttonFace : ColLighten(buttonFace, 0.8);
    default: break;
    }
    // Red answers an index without a case, cciBgWithToolBar among them, and the tool button
    // entries when parameter is negative.
    return cMxRed;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    // The product is formed in 64 bits because two large int factors would overflow.
    const long long p = static_cast<long long>(a) * b;
    const long long q = c;
    const bool negative = (p < 0) != (q < 0);
    const long long ap = p < 0 ? -p : p;
    const long long aq = q < 0 ? -q : q;
    // Adding half the divisor rounds to nearest; working on magnitudes makes halves go away from
    // zero. 5 * 1 / 2 gives 12 / 4 = 3, and -5 gives -3.
    const long long r = (2 * ap + aq) / (2 * aq);
    return static_cast<int>(negative ? -r : r);
}

std::vector<TGradientBand> GradientBands(const QRect& rect, TMxRGB from, TMxRGB to, int steps, bool vertical,
                                         int span, double midth)
{
    std::vector<TGradientBand> bands;
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    if (from == to) {
        bands.push_back({rect, from});
        return bands;
    }
    if (steps < 1) return bands;
    if (span >= 1 && !vertical) {
        // A span narrower than the step count would give bands of no width.
        const int width = std::max(span / steps, 1);
        for (int x = left; x < right; x += width) {
            const int end = std::min(x + width, right);
            // The colour depends on x itself, not on its distance from left, so from belongs to x
            // = 0.
            bands.push_back({QRect(x, top, end - x, bottom - top), Interpolate(from, to, x, span)});
        }
        return bands;
    }
    // One step has to leave here, since the colours below divide by steps - 1.
    if (steps == 1) {
        bands.push_back({rect, from});
        return bands;
    }
    const int start = vertical ? top : left;
    const int extent = vertical ? bottom - top : right - left;
    int edge = start;
    for (int i = 0; i < steps; ++i) {
        // Each end is computed from start, so rounding errors do not add up and the last end meets
        // the edge. An extent of 10 in 4 steps ends at 3, 5, 8 and 10.
        const int end = start + MulDiv(i + 1, extent, steps);
        const TMxRGB c = midth == 1.0 ? Interpolate(from, to, i, steps - 1)
                                      : Bent(from, to, std::pow(static_cast<double>(i) / (steps - 1), midth));
        const QRect band = vertical ? QRect(left, edge, right - left, end - edge)
                                    : QRect(edge, top, end - edge, bottom - top);
        // With more steps than pixels some bands have no width and are left out, their colours
        // with them.
        if (end > edge) bands.push_back({band, c});
        edge = end;
    }
    return bands;
}

std::vector<TGradientBand> ArrayGradientBands(const QRect& rect, const std::vector<TMxRGB>& colors, int steps,
                                              double midth)
{
    std::vector<TGradientBand> bands;
    if (colors.empty()) return bands;
    if (colors.size() == 1) {
        bands.push_back({rect, colors.front()});
        return bands;
    }
    const int n = static_cast<int>(colors.size());
    // The single colour was handled above, so n - 1 is at least 1.
    const double w = static_cast<double>(rect.width()) / (n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        // Neighbouring parts round the same product for their common edge, so they meet without
        // gap or overlap: width 100 with 4 colours has edges 0, 33, 67 and 100.
        const int x0 = static_cast<int>(std::lround(i * w));
        const int x1 = static_cast<int>(std::lround((i + 1) * w));
        auto part = GradientBands(QRect(x0, rect.top(), x1 - x0, rect.height()), colors[i], colors[i + 1], steps,
                                  false, 0, midth);
        bands.insert(bands.end(), part.begin(), part.end());
    }
    return bands;
}
