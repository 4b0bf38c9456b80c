#include "controls/ui/ControlsUi.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/MxHintWindow.h"
#include "foundation/ui/KelDictionary.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

QFont TestFont()
{
    QFont f(S("DejaVu Sans"));
    f.setPixelSize(14);
    return f;
}

QImage Canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool Dark(const QImage& img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 160;
}

// The ink's horizontal bounds in rows [top, bottom); (-1, -1) when blank.
std::pair<int, int> InkColumns(const QImage& img, int top, int bottom)
{
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (Dark(img, x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

class TDictionary : public IKelDictionary
{
public:
    explicit TDictionary(QHash<QString, QString> entries) : FEntries(std::move(entries)), FPrevious(KelDictionary())
    {
        SetKelDictionary(this);
    }
    ~TDictionary() override { SetKelDictionary(FPrevious); }
    QString Translate(const QString& text) const override { return FEntries.value(text, text); }
    bool FindTranslation(const QString& text, QString& t) const override
    {
        t = FEntries.value(text);
        return FEntries.contains(text);
    }
    int LanguageIndex() const override { return 1; }

private:
    QHash<QString, QString> FEntries;
    IKelDictionary* FPrevious;
};

} // namespace

TEST(GreekDraw, AlphaMeasuresAsItsLetterPlusOnePixel)
{
    const QFont f = TestFont();
    const QFontMetrics fm(f);
    EXPECT_EQ(GetFormatTextExtent(S("<alpha>"), f).width(), fm.horizontalAdvance(S("α")) + 1);
    EXPECT_EQ(GetFormatTextExtent(S("<alpha>"), f).height(), fm.height());
    EXPECT_EQ(GetFormatTextExtent(S("<Delta>p"), f).width(),
              fm.horizontalAdvance(S("Δ")) + 1 + fm.horizontalAdvance(S("p")));
    EXPECT_EQ(GetFormatTextExtent(S("a\nb"), f).height(), 2 * fm.height());
}

TEST(GreekDraw, AnExponentIsDrawnRaisedAsTheSuperscriptDigit)
{
    // "m^3/h" on the unit buttons and on paper: drawn and measured as "m\u00B3/h", the "^" not drawn.
    const QFont f = TestFont();
    EXPECT_EQ(GetFormatTextExtent(S("m^3/h"), f), GetFormatTextExtent(QString::fromUtf16(u"m\u00B3/h"), f));
    const auto drawn = [&f](const QString& text) {
        QImage img = Canvas(120, 30);
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::black);
        DrawFormatText(text, p, QRect(2, 2, 116, 26), false, gaLeft, true);
        p.end();
        return img;
    };
    EXPECT_EQ(drawn(S("m^3/h")), drawn(QString::fromUtf16(u"m\u00B3/h")));
    EXPECT_NE(drawn(S("m^3/h")), drawn(S("m3/h")));
}

TEST(GreekDraw, AnEllipsisedCaptionStaysInsideItsRectangle)
{
    QImage img = Canvas(300, 40);
    const QRect rect(20, 10, 120, 20);
    {
        QPainter p(&img);
        p.setFont(TestFont());
        p.setPen(Qt::black);
        DrawFormatText(S("Druckverlust <Delta>p ueber dem Stellventil bei Volllast"), p, rect, false, gaLeft, true);
    }
    const auto [first, last] = InkColumns(img, 0, img.height());
    ASSERT_GE(first, 0);
    EXPECT_GE(first, rect.left());
    EXPECT_LE(last, rect.right());
    // The dots are drawn, not clipped away: ink in the last few pixels' reach.
    const int dotsWidth = QFontMetrics(TestFont()).horizontalAdvance(S("..."));
    EXPECT_GE(last, rect.right() - dotsWidth - 3);
    // Without the ellipsis the text runs to the clip edge.
    QImage plain = Canvas(300, 40);
    {
        QPainter p(&plain);
        p.setFont(TestFont());
        DrawFormatText(S("Druckverlust <Delta>p ueber dem Stellventil bei Volllast"), p, rect, false, gaLeft, false);
    }
    EXPECT_LE(InkColumns(plain, 0, plain.height()).second, rect.right());
}

TEST(GreekDraw, BothLinesOfARightAlignedCaptionStartAtOneX)
{
    const QFont f = TestFont();
    const QFontMetrics fm(f);
    QImage img = Canvas(300, 2 * fm.height() + 10);
    const QRect rect(10, 0, 280, img.height());
    {
        QPainter p(&img);
        p.setFont(f);
        DrawFormatText(S("Hp\nHppppppp <alpha>"), p, rect, false, gaRight, false);
    }
    const auto line1 = InkColumns(img, 0, fm.height());
    const auto line2 = InkColumns(img, fm.height(), 2 * fm.height());
    ASSERT_GE(line1.first, 0);
    EXPECT_EQ(line1.first, line2.first);
    // The block ends at the right edge: the wider line reaches it.
    EXPECT_GE(line2.second, rect.right() - 8);
    EXPECT_GT(line1.first, rect.left() + 100);
}

TEST(GreekDraw, AHighlightedFilterWordMeasuresAsItDraws)
{
    const QFont normal = TestFont();
    QFont bold = normal;
    bold.setBold(true);
    const QString text = S("Ventil und VENTILE");
    const QSize measured = GetExtGreekTextExtent(text, normal, S("ventil"), bold);
    EXPECT_GT(measured.width(), GetFormatTextExtent(text, normal).width()) << "bold pieces are wider";
    QImage img = Canvas(400, 30);
    {
        QPainter p(&img);
        p.setFont(normal);
        ExtDrawFormatText(text, p, QRect(0, 0, 400, 30), false, gaLeft, false, S("ventil"), bold);
    }
    const auto [first, last] = InkColumns(img, 0, img.height());
    // The last glyph's ink ends within its own side bearing of the advance.
    EXPECT_NEAR(last + 1, measured.width(), 3);
    EXPECT_LE(first, 2);
}

TEST(GreekDraw, WordWrapBreaksAtBreakCharacters)
{
    const QFont f = TestFont();
    const QFontMetrics fm(f);
    QImage img = Canvas(200, 4 * fm.height());
    {
        QPainter p(&img);
        p.setFont(f);
        DrawFormatText(S("Eintritt-Austritt Druckverlust"), p, QRect(0, 0, fm.horizontalAdvance(S("Eintritt-Austr")), img.height()),
                       true, gaLeft, false);
    }
    // Three words, each on a line of its own.
    for (int line = 0; line < 3; ++line)
        EXPECT_GE(InkColumns(img, line * fm.height() + 2, (line + 1) * fm.height() - 2).first, 0) << line;
}

TEST(HintWindow, AHintEndingInALineBreakIsNotALineTaller)
{
    TMxHintWindow hint;
    const QRect one = hint.CalcHintRect(400, S("Notiz"));
    EXPECT_EQ(hint.CalcHintRect(400, S("Notiz\n")).height(), one.height());
    EXPECT_EQ(hint.CalcHintRect(400, S("Notiz\r\n")).height(), one.height());
    EXPECT_GT(hint.CalcHintRect(400, S("Notiz\nzwei")).height(), one.height());
    EXPECT_EQ(one.width(), GetFormatTextExtent(S("Notiz"), hint.font()).width() + 6);
    EXPECT_EQ(hint.CalcHintRect(400, S("<Delta>p")).width(), GetFormatTextExtent(S("<Delta>p"), hint.font()).width() + 6);
}

TEST(HintWindow, TheProgramsHintWindowTranslatesEveryToolTip)
{
    TDictionary dictionary({{S("Notiz bearbeiten"), S("Edit note")}});
    InitControlsUi();
    TMxHintWindow* hint = ProgramHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(TMxHintWindow::Installed(), hint);

    QLabel target(S("Ziel"));
    target.setToolTip(S("Notiz bearbeiten"));
    target.show();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), target.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&target, &tip);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->Hint(), S("Edit note"));
    EXPECT_EQ(hint->size(), hint->CalcHintRect(10000, S("Edit note")).size());

    // A widget without a tip hides it; so does a click.
    QLabel bare(S("ohne"));
    bare.show();
    QHelpEvent none(QEvent::ToolTip, QPoint(2, 2), bare.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&bare, &none);
    EXPECT_FALSE(hint->isVisible());
    DoneControlsUi();
    EXPECT_EQ(ProgramHintWindow(), nullptr);
    EXPECT_EQ(TMxHintWindow::Installed(), nullptr);
}

// Pictures for a person to look at: markup captions and the hint window.
TEST(GreekDrawPictures, CaptionsAndHint)
{
    QImage img = Canvas(360, 200);
    {
        QPainter p(&img);
        p.setFont(TestFont());
        p.setPen(Qt::black);
        const char* captions[] = {"<Delta>p = p1 - p2 (left)", "T in <deg>C, <d>p/<d>T (centre)",
                                  "<alpha><beta>x, <theta> <phi> <OMEGA> (right)",
                                  "Druckverlust <Delta>p ueber dem Stellventil bei Volllast"};
        for (int i = 0; i < 4; ++i) {
            const QRect r(10, 10 + 30 * i, i == 3 ? 200 : 340, 24);
            p.setPen(Qt::lightGray);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            DrawFormatText(S(captions[i]), p, r, false, i == 1 ? gaCenter : i == 2 ? gaRight : gaLeft, true);
        }
        const QRect two(10, 130, 340, 40);
        p.setPen(Qt::lightGray);
        p.drawRect(two.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        DrawFormatText(S("Zeile eins <lambda>\nzweite, laengere Zeile <rho>"), p, two, false, gaRight, false);
        QFont bold = TestFont();
        bold.setBold(true);
        ExtDrawFormatText(S("Ventil und VENTILE"), p, QRect(10, 175, 340, 24), false, gaLeft, false, S("ventil"),
                          bold);
    }
    QLabel shown;
    shown.setPixmap(QPixmap::fromImage(img));
    shown.resize(img.size());
    EXPECT_FALSE(SaveScreenshot(shown, S("markup_captions")).isEmpty());

    TMxHintWindow hint;
    hint.ActivateHint(QPoint(50, 50), S("Druckverlust <Delta>p\nTemperatur in <deg>C\n"));
    QApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(hint, S("hint_window")).isEmpty());
}
