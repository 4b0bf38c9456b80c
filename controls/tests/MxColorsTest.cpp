/*
 * Pins the colour arithmetic and the gradient cutting of MxColors.h to values worked out by hand.
 * The colour tests check the palette in the coloured and the classic look, then the channel
 * functions it can be recomputed from. The gradient tests look at the returned list of bands, a
 * rectangle and a colour apiece, so no painting is needed. Expected channels are exact integers,
 * so a change in rounding or in the order of operations shows up here.
 */
#include "controls/MxColors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The face colour handed to GetMxColor. In the classic look the two plain backgrounds return it
// unchanged; the coloured look lightens it for cciGrayedBg, as in 212 + 0.8 * 43 = 246.4, which
// gives 246.
const TMxRGB cFace{212, 208, 200};

std::vector<int> BandEnds(const std::vector<TGradientBand>& bands, bool vertical)
{
    // The ends are exclusive, top + height, because QRect::bottom() lies one pixel less. A band at
    // 10 of height 1 ends at 11, which is where the next one starts.
    std::vector<int> ends;
    for (const auto& b : bands)
        ends.push_back(vertical ? b.Rect.top() + b.Rect.height() : b.Rect.left() + b.Rect.width());
    return ends;
}

} // namespace

TEST(MxColors, BaseColourComesFromItsBgrNotation)
{
    EXPECT_EQ(cMxBaseColor, (TMxRGB{125, 171, 21}));
    EXPECT_EQ(ColorFromBGR(0x00C0C0C0), (TMxRGB{192, 192, 192}));
    // Red sits in the lowest byte of the BGR notation, so 0xFF alone is pure red. The grey above
    // reads the same in either byte order and could not show a swap.
    EXPECT_EQ(ColorFromBGR(0x000000FF), (TMxRGB{255, 0, 0}));
}

// Hand calculations from the base colour RGB(125, 171, 21), each channel
// rounded to the nearest integer.
TEST(MxColors, PaletteOfBothLooks)
{
    // The rows without a remark follow the same arithmetic: cciInactiveCaption2 is the base
    // lightened by 0.5 (125 + 0.5 * 130 = 190) and cciColoredBg is the base lightened by 0.9 (171
    // + 0.9 * 84 = 246.6, so 247). Indexes outside the palette, here 11 and -1, and the parameter
    // -1 of the tool buttons answer with cMxRed.
    struct
    {
        int Index;
        int Parameter;
        TMxRGB Coloured;
        TMxRGB Classic;
    } cases[] = {
        {cciActiveCaption1, 0, {100, 137, 17}, {100, 137, 17}},  // darkened by 0.2
        {cciActiveCaption2, 0, {164, 196, 91}, {164, 196, 91}},  // lightened by 0.3
        {cciActiveCaptionFont, 0, cMxWhite, cMxWhite},           // contrast 0.56 to entry 0
        {cciInactiveCaption1, 0, {125, 171, 21}, {125, 171, 21}},
        {cciInactiveCaption2, 0, {190, 213, 138}, {190, 213, 138}},
        {cciInactiveCaptionFont, 0, cMxWhite, cMxWhite},  // contrast 0.45 to the base
        {cciToolButton1, 0, {247, 249, 247}, {247, 249, 247}},
        {cciToolButton2, 3, {243, 242, 235}, {243, 242, 235}},
        {cciColoredBg, 0, {242, 247, 232}, cFace},
        {cciGrayedBg, 0, {246, 246, 244}, cFace},  // face lightened by 0.8
        {cciBgWithToolBar, 0, cMxRed, cMxRed},
        {cciToolButton1, -1, cMxRed, cMxRed},
        {cciToolButton2, -1, cMxRed, cMxRed},
        {11, 0, cMxRed, cMxRed},
        {-1, 0, cMxRed, cMxRed},
    };
    for (const auto& c : cases) {
        // Index and parameter go into the message because one loop serves the whole table and the
        // line number would not tell the row.
        EXPECT_EQ(GetMxColor(c.Index, c.Parameter, false, cFace), c.Coloured) << c.Index << " " << c.Parameter;
        EXPECT_EQ(GetMxColor(c.Index, c.Parameter, true, cFace), c.Classic) << c.Index << " " << c.Parameter;
    }
}

TEST(MxColors, ChannelArithmetic)
{
    EXPECT_EQ(ColMix(cMxBlack, cMxWhite, 0.25), (TMxRGB{64, 64, 64}));
    // Swapping the colours changes nothing: both calls go a quarter of the way from black to
    // white, 63.75, rounded to 64.
    EXPECT_EQ(ColMix(cMxWhite, cMxBlack, 0.25), (TMxRGB{64, 64, 64}));
    EXPECT_EQ(ColMix(TMxRGB{200, 10, 100}, TMxRGB{100, 110, 100}, 0.5), (TMxRGB{150, 60, 100}));
    // Lightening covers a share of the distance left to 255, so 100 gains 0.5 * 155 and becomes
    // 177.5, rounded to 178, while 255 has no distance left.
    EXPECT_EQ(ColLighten(TMxRGB{100, 0, 255}, 0.5), (TMxRGB{178, 128, 255}));
    EXPECT_EQ(ColDarken(TMxRGB{100, 0, 255}, 0.5), (TMxRGB{50, 0, 128}));
    // The Abs functions shift the channels by a share of the full scale, 0.05 * 255 = 12.75,
    // whatever their value. 250 would pass the end and stops at 255; 0 becomes 13.
    EXPECT_EQ(ColLightenAbs(TMxRGB{250, 0, 100}, 0.05), (TMxRGB{255, 13, 113}));
    EXPECT_EQ(ColDarkenAbs(TMxRGB{5, 255, 100}, 0.05), (TMxRGB{0, 242, 87}));
    // Fractions outside 0..1 are clamped.
    EXPECT_EQ(ColLighten(TMxRGB{100, 100, 100}, 2.0), cMxWhite);
    // -1.0 acts as 0 and leaves the colour alone; unclamped, darkening by it would brighten 100 to
    // 200.
    EXPECT_EQ(ColDarken(TMxRGB{100, 100, 100}, -1.0), (TMxRGB{100, 100, 100}));
    EXPECT_DOUBLE_EQ(ColLuminosity(TMxRGB{255, 0, 0}), 0.30);
    // White reaching exactly 1.0 means that the channel weights, 0.30 of them for red, add up to
    // one.
    EXPECT_DOUBLE_EQ(ColLuminosity(cMxWhite), 1.0);
    // Green ranks above red although both have one full channel, so a plain sum of the channels
    // would tie here.
    EXPECT_EQ(ColCompare(TMxRGB{0, 255, 0}, TMxRGB{255, 0, 0}), 1);
    EXPECT_EQ(ColCompare(TMxRGB{255, 0, 0}, TMxRGB{0, 255, 0}), -1);
    EXPECT_EQ(ColCompare(TMxRGB{10, 10, 10}, TMxRGB{10, 10, 10}), 0);
    EXPECT_NEAR(ColContrast(cMxBlack, cMxWhite), 1.0, 1e-12);
}

TEST(MxColors, MinimumContrastStopsAtWhiteOrBlack)
{
    // Unreachable contrasts end at the end of the scale.
    EXPECT_EQ(ColGetMinContrast(cMxBlack, TMxRGB{10, 10, 10}, 2.0), cMxWhite);
    // The mirrored case: against white the colour moves towards black, and it stops there because
    // a contrast of 2.0 lies beyond the 1.0 between black and white.
    EXPECT_EQ(ColGetMinContrast(cMxWhite, TMxRGB{240, 240, 240}, 2.0), cMxBlack);
    EXPECT_EQ(ColGetMinContrast(cMxBlack, cMxBlack, 0.1), cMxBlack);
    // 100 -> 113 -> 126 -> 139 in steps of 12.75; 139/255 = 0.545 reaches 0.5.
    EXPECT_EQ(ColGetMinContrast(cMxBlack, TMxRGB{100, 100, 100}, 0.5), (TMxRGB{139, 139, 139}));
    // Enough contrast already: unchanged.
    EXPECT_EQ(ColGetMinContrast(cMxBlack, TMxRGB{200, 0, 0}, 0.1), (TMxRGB{200, 0, 0}));
}

TEST(MxColors, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(5, 3, 2), 8);
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    // The two minus signs cancel, so 7.5 goes up to 8 as in the first line: the sign of the
    // quotient decides the direction of rounding.
    EXPECT_EQ(MulDiv(5, -3, -2), 8);
    EXPECT_EQ(MulDiv(20, 1, 16), 1);
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    // A zero divisor answers -1 instead of dividing. A caller cannot tell this from a true
    // quotient of -1.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Gradient, EqualColoursFillOnce)
{
    const auto bands = GradientBands(QRect(3, 4, 50, 20), cMxRed, cMxRed, 16, true, 0);
    // Sixteen steps were asked for, but with nothing to blend one band covers the rectangle.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].Rect, QRect(3, 4, 50, 20));
    EXPECT_EQ(bands[0].Color, cMxRed);
}

TEST(Gradient, SixteenStepsOnTwentyPixels)
{
    // (i + 1) * 20 / 16 rounded: 1.25, 2.5, 3.75, 5, 6.25, 7.5, ...
    const auto bands = GradientBands(QRect(0, 10, 8, 20), cMxBlack, cMxWhite, 16, true, 0);
    // The ends are rounded from the whole height and not summed from rounded band heights. Sixteen
    // bands of 1.25 rounded to 1 would cover 16 of the 20 pixels; this way the last end is exactly
    // 10 + 20.
    const std::vector<int> ends = {11, 13, 14, 15, 16, 18, 19, 20, 21, 23, 24, 25, 26, 28, 29, 30};
    EXPECT_EQ(BandEnds(bands, true), ends);
    // ASSERT and not EXPECT: the lines below index the list and would read past its end if bands
    // were missing.
    ASSERT_EQ(bands.size(), 16u);
    EXPECT_EQ(bands[0].Rect.top(), 10);
    // 255 * i / 15 = 17 i.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bands[i].Color, (TMxRGB{17 * i, 17 * i, 17 * i})) << i;
}

TEST(Gradient, HorizontalRunsLeftToRightAndDownwards)
{
    const auto bands = GradientBands(QRect(0, 0, 10, 3), cMxWhite, cMxBlack, 2, false, 0);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].Rect, QRect(0, 0, 5, 3));
    EXPECT_EQ(bands[0].Color, cMxWhite);
    EXPECT_EQ(bands[1].Rect, QRect(5, 0, 5, 3));
    EXPECT_EQ(bands[1].Color, cMxBlack);
}

TEST(Gradient, SpanModeSharesOneCourseFromZero)
{
    // Bands of 100 / 10 = 10 px; x / 100 of the way from black to white.
    const auto bands = GradientBands(QRect(20, 0, 25, 5), cMxBlack, cMxWhite, 10, false, 100);
    // The rectangle covers x = 20 to 45, so bands start at 20, 30 and 40, and the last is cut to 5
    // pixels.
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].Rect, QRect(20, 0, 10, 5));
    // The colour follows the band's own x and not its place in the rectangle: 20 / 100 * 255 = 51.
    // Neighbouring rectangles painted with the same span therefore join without a jump.
    EXPECT_EQ(bands[0].Color, (TMxRGB{51, 51, 51}));
    EXPECT_EQ(bands[1].Color, (TMxRGB{77, 77, 77}));  // 76.5 rounds up
    EXPECT_EQ(bands[2].Rect, QRect(40, 0, 5, 5));
    EXPECT_EQ(bands[2].Color, (TMxRGB{102, 102, 102}));
}

TEST(Gradient, MendedCasesFinish)
{
    // A span smaller than the step count: bands of one pixel, not zero.
    const auto narrow = GradientBands(QRect(0, 0, 10, 2), cMxBlack, cMxWhite, 10, false, 5);
    // 5 / 10 gives no whole pixel, so the width is raised to 1 and the ten pixels need ten bands.
    ASSERT_EQ(narrow.size(), 10u);
    EXPECT_EQ(narrow[1].Rect, QRect(1, 0, 1, 2));
    EXPECT_EQ(narrow[1].Color, (TMxRGB{51, 51, 51}));
    // Beyond the span the colour stays at the end of the scale.
    EXPECT_EQ(narrow[9].Color, cMxWhite);
    // One step fills with the first colour.
    const auto one = GradientBands(QRect(0, 0, 10, 2), cMxRed, cMxBlack, 1, true, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Color, cMxRed);
    EXPECT_EQ(one[0].Rect, QRect(0, 0, 10, 2));
    // Fewer than one step draws nothing.
    EXPECT_TRUE(GradientBands(QRect(0, 0, 10, 2), cMxRed, cMxBlack, 0, true, 0).empty());
    // Span mode divides the span by the step count, so counts below one have to be caught there as
    // well.
    EXPECT_TRUE(GradientBands(QRect(0, 0, 10, 2), cMxRed, cMxBlack, -3, false, 50).empty());
}

TEST(Gradient, MidthBendsTheCourse)
{
    // t = 0, 0.5, 1: linear 0, 127.5, 255; squared 0, 63.75, 255.
    const auto linear = GradientBands(QRect(0, 0, 3, 1), cMxBlack, cMxWhite, 3, false, 0, 1.0);
    const auto bent = GradientBands(QRect(0, 0, 3, 1), cMxBlack, cMxWhite, 3, false, 0, 2.0);
    ASSERT_EQ(bent.size(), 3u);
    EXPECT_EQ(linear[1].Color, (TMxRGB{128, 128, 128}));
    EXPECT_EQ(bent[0].Color, cMxBlack);
    EXPECT_EQ(bent[1].Color, (TMxRGB{64, 64, 64}));
    // Bending leaves both ends in place, since 0 and 1 are their own squares; just the colours
    // between them move.
    EXPECT_EQ(bent[2].Color, cMxWhite);
}

TEST(Gradient, ArrayBandCutsEqualSegments)
{
    const TMxRGB red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    const auto bands = ArrayGradientBands(QRect(0, 0, 200, 20), {red, green, blue}, 100, 1.0);
    // Three colours make two segments of 100 pixels, and 100 steps in either one give bands one
    // pixel wide.
    ASSERT_EQ(bands.size(), 200u);
    EXPECT_EQ(bands[0].Color, red);
    EXPECT_EQ(bands[99].Rect, QRect(99, 0, 1, 20));
    // A segment contains both of its end colours, so green appears twice, as the last band of the
    // first segment and the first band of the second.
    EXPECT_EQ(bands[99].Color, green);
    EXPECT_EQ(bands[100].Rect.left(), 100);
    EXPECT_EQ(bands[100].Color, green);
    EXPECT_EQ(bands[199].Color, blue);
    // 255 * 50 / 99 = 128.8 of the way from red to green.
    EXPECT_EQ(bands[50].Color, (TMxRGB{126, 129, 0}));
    const auto single = ArrayGradientBands(QRect(0, 0, 30, 5), {blue}, 100, 1.0);
    // One colour leaves no segment to blend, yet the area is still filled. An empty list, below,
    // draws nothing.
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].Color, blue);
    EXPECT_TRUE(ArrayGradientBands(QRect(0, 0, 30, 5), {}, 100, 1.0).empty());
}
