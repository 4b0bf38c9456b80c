/*
 * Checks the shared style object, its drawing helpers and the gradient control, mostly by
 * rendering into an image and reading single pixels back. The style tests all work on the one
 * object that MxStyle() returns, so they measure counts against what is already registered there,
 * and a scope object puts the visual-styles choice back. The gradient tests change a control, grab
 * it, probe columns whose colour can be worked out by hand, and save a picture.
 */
#include "SettingsScope.h"

#include "controls/ui/KelGradient.h"
#include "controls/ui/MxStyle.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Cuts off the alpha byte, which pixel() sets to 0xFF for opaque images. Rgb() cuts it off as
// well, so the two results can be compared directly.
QRgb Px(const QImage& img, int x, int y)
{
    return img.pixel(x, y) & 0xFFFFFF;
}

QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFF;
}

} // namespace

TEST(MxStyle, EntriesGoWithTheirControls)
{
    TMxStyle* style = MxStyle();
    const int before = style->Count();
    auto a = std::make_unique<QWidget>();
    a->setObjectName(QStringLiteral("PanelA"));
    auto b = std::make_unique<QWidget>();
    int callsA = 0, callsB = 0;
    style->AddControl(a.get(), [&](TMxStyle* sender) {
        EXPECT_EQ(sender, style);
        ++callsA;
    });
    // A second registration for the same control is a separate entry: the count rises by 3 for two
    // widgets, and one alert raises callsA by 2.
    style->AddControl(a.get(), [&](TMxStyle*) { ++callsA; });
    style->AddControl(b.get(), [&](TMxStyle*) { ++callsB; });
    EXPECT_EQ(style->Count(), before + 3);
    EXPECT_EQ(style->NameAt(style->IndexOfControl(a.get())), QStringLiteral("PanelA"));
    // Also an unchanged value alerts; each registration once.
    style->SetWantDevavu6Style(style->WantDevavu6Style());
    EXPECT_EQ(callsA, 2);
    EXPECT_EQ(callsB, 1);
    // Destroying the widget takes both of its entries along, 3 - 2 = 1, so the next alert reaches
    // only b and callsA stays at 2.
    a.reset();
    EXPECT_EQ(style->Count(), before + 1);
    style->AlertStyleControls();
    EXPECT_EQ(callsA, 2);
    EXPECT_EQ(callsB, 2);
    style->DelControl(b.get());
    EXPECT_EQ(style->IndexOfControl(b.get()), -1);
    EXPECT_EQ(style->Count(), before);
}

TEST(MxStyle, PaletteChangeReadsTheVisualStylesChoice)
{
    // Writing the choice alone does not yet change the look; the palette change below makes the
    // style read it. The stored flag and WantDevavu6Style() are opposites: false gives true.
    TVisualStylesScope scope(false);
    const QPalette old = QApplication::palette();
    QPalette changed = old;
    changed.setColor(QPalette::Button, QColor(200, 190, 180));
    QApplication::setPalette(changed);
    EXPECT_TRUE(MxStyle()->WantDevavu6Style());
    EXPECT_EQ(GetMxColor(cciColoredBg), QColor(200, 190, 180));
    // The write has to come before setPalette(), because the palette change is the moment at which
    // the choice is read again.
    RegWriteBool(cStyleSection, cVisualStylesValue, true);
    QApplication::setPalette(old);
    EXPECT_FALSE(MxStyle()->WantDevavu6Style());
    EXPECT_EQ(GetMxColor(cciColoredBg), QColor(242, 247, 232));
}

TEST(MxStyle, StyleChangeReadsTheVisualStylesChoice)
{
    TVisualStylesScope scope(false);
    QWidget shown;
    shown.show();
    int alerts = 0;
    MxStyle()->AddControl(&shown, [&](TMxStyle*) { ++alerts; });
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_TRUE(MxStyle()->WantDevavu6Style());
    // Only a lower bound, so a style change that alerts more than once passes too.
    EXPECT_GE(alerts, 1);
}

TEST(MxStyle, RoundEdgeSetsItsPixels)
{
    QImage img(8, 8, QImage::Format_RGB32);
    // A blue ground, since the edge is drawn in greys only: a pixel the drawing left alone cannot
    // be mistaken for a drawn one.
    img.fill(QColor(0, 0, 255));
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        DrawRoundEdge(p, QColor(0, 0, 0), QColor(255, 255, 255), QPoint(1, 1));
    }
    // ColMix(white, black, f) = 255 f: 220.6, 135.4, 62.5, 197.9, 79.1.
    struct
    {
        // Offsets are absolute, with the corner at (1, 1). The table mirrors at the diagonal, and
        // each mix is given as the nearest grey, such as 220.6 as 221 and 197.9 as 198.
        int X, Y, Grey;
    } cases[] = {{1, 1, 255}, {2, 1, 255}, {1, 2, 255}, {3, 1, 221}, {1, 3, 221}, {4, 1, 135},
                 {1, 4, 135}, {5, 1, 62},  {1, 5, 62},  {2, 2, 198}, {3, 2, 79},  {2, 3, 79}};
    for (const auto& c : cases) EXPECT_EQ(Px(img, c.X, c.Y), Rgb(c.Grey, c.Grey, c.Grey)) << c.X << "," << c.Y;
    // One point outside the corner, one just past the end of each arm, which stops at 5, and two
    // inside the curve.
    for (QPoint untouched : {QPoint(0, 0), QPoint(6, 1), QPoint(3, 3), QPoint(1, 6), QPoint(4, 2)})
        EXPECT_EQ(Px(img, untouched.x(), untouched.y()), Rgb(0, 0, 255)) << untouched.x() << "," << untouched.y();
}

TEST(MxStyle, SymbolsAndGradientOnACanvas)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        PaintPlus(p, QRect(0, 0, 10, 10));
        // Sixteen steps from 0 to 255 lie 255 / 15 = 17 apart. Twenty rows give 1.25 rows a step,
        // so some steps fill two rows, here rows 1 and 2.
        DrawGradient(p, QRect(10, 0, 10, 20), Qt::black, Qt::white, 16, true, 0);
    }
    // Lines at 10 div 2 - 1 and 10 div 2.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(Px(img, 4, k), Rgb(0, 0, 0));
        EXPECT_EQ(Px(img, 5, k), Rgb(0, 0, 0));
        EXPECT_EQ(Px(img, k, 4), Rgb(0, 0, 0));
        EXPECT_EQ(Px(img, k, 5), Rgb(0, 0, 0));
    }
    EXPECT_EQ(Px(img, 3, 3), Rgb(255, 255, 255));
    EXPECT_EQ(Px(img, 15, 0), Rgb(0, 0, 0));
    EXPECT_EQ(Px(img, 15, 1), Rgb(17, 17, 17));
    EXPECT_EQ(Px(img, 15, 2), Rgb(17, 17, 17));
    EXPECT_EQ(Px(img, 15, 19), Rgb(255, 255, 255));
    EXPECT_GT(ScrollBarWidth(), 0);
}

TEST(KelGradient, DefaultIsWhiteToBlack)
{
    TKelGradient g;
    EXPECT_EQ(g.width(), 250);
    EXPECT_EQ(g.height(), 21);
    EXPECT_EQ(g.AStepCount(), 100);
    ASSERT_EQ(g.Colors().Count(), 2);
    EXPECT_EQ(g.Colors().Items(1).DisplayName(), QStringLiteral("Item 1"));
    const QImage img = g.grab().toImage();
    EXPECT_EQ(Px(img, 0, 10), Rgb(255, 255, 255));
    EXPECT_EQ(Px(img, 248, 10), Rgb(0, 0, 0));
    EXPECT_GT(qGray(img.pixel(60, 10)), qGray(img.pixel(180, 10)));
    SaveScreenshot(g, QStringLiteral("gradient_default"));
}

TEST(KelGradient, ThreeColoursGiveTwoHalves)
{
    TKelGradient g;
    // Leaves 200 probed columns, 0 to 199, so 100 for each half. The halves meet in the middle
    // colour, which is why both 99 and 100 are pure green.
    g.resize(201, 21);
    TColorCollection colors(nullptr);
    colors.Add().SetAColor(QColor(255, 0, 0));
    colors.Add().SetAColor(QColor(0, 255, 0));
    colors.Add().SetAColor(QColor(0, 0, 255));
    g.SetColors(colors);
    const QImage img = g.grab().toImage();
    EXPECT_EQ(Px(img, 0, 5), Rgb(255, 0, 0));
    EXPECT_EQ(Px(img, 99, 5), Rgb(0, 255, 0));
    EXPECT_EQ(Px(img, 100, 5), Rgb(0, 255, 0));
    EXPECT_EQ(Px(img, 199, 5), Rgb(0, 0, 255));
    // The first half has no blue, the second no red.
    for (int x = 0; x < 100; ++x) EXPECT_EQ(qBlue(img.pixel(x, 5)), 0) << x;
    for (int x = 100; x < 200; ++x) EXPECT_EQ(qRed(img.pixel(x, 5)), 0) << x;
    SaveScreenshot(g, QStringLiteral("gradient_rgb"));
}

TEST(KelGradient, MidthTwoIsLighterInTheFirstHalf)
{
    TKelGradient linear;
    TKelGradient bent;
    bent.SetMidth(2.0);
    const QImage a = linear.grab().toImage();
    const QImage b = bent.grab().toImage();
    // All probes lie left of the middle at 125; 124 is the last column before it. The margin of 20
    // grey levels rules out mere rounding differences.
    for (int x : {30, 62, 100, 124})
        EXPECT_GT(qGray(b.pixel(x, 10)), qGray(a.pixel(x, 10)) + 20) << x;
    SaveScreenshot(bent, QStringLiteral("gradient_midth2"));
}

TEST(KelGradient, EmptyCollectionAndOneColour)
{
    TKelGradient g;
    // With no colours the control shows a white field in a black frame. A single colour, added
    // below, fills the area right into the corner, without that frame.
    g.Colors().Clear();
    QImage img = g.grab().toImage();
    EXPECT_EQ(Px(img, 10, 10), Rgb(255, 255, 255));
    EXPECT_EQ(Px(img, 0, 10), Rgb(0, 0, 0));
    EXPECT_EQ(Px(img, 10, 0), Rgb(0, 0, 0));
    EXPECT_EQ(Px(img, 248, 10), Rgb(0, 0, 0));
    SaveScreenshot(g, QStringLiteral("gradient_empty"));
    g.Colors().Add().SetAColor(QColor(10, 120, 200));
    img = g.grab().toImage();
    EXPECT_EQ(Px(img, 0, 0), Rgb(10, 120, 200));
    EXPECT_EQ(Px(img, 200, 15), Rgb(10, 120, 200));
}
