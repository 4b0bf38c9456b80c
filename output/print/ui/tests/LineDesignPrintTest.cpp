/*
 * Checks how pictures, placeholders and header or footer designs end up on printed pages. Most
 * tests write a design file into a temporary templates folder, name it in the job's options as
 * "Name:public", add labels and call MakePageList, which records line, bitmap and rich text
 * elements for each page. The tests then read those elements back, or print them to a PDF and
 * measure its pixels. Options, design files and labels have to be in place before MakePageList.
 * The main options and the picture resource are shared by all jobs, so a test that changes them
 * affects later ones unless they are reset. Lengths are in micrometres.
 */
#include "PrintTestSupport.h"

#include "app/tests/CalcWindowTestDocument.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "output/print/LineDesign.h"
#include "output/print/ui/PictureFiler.h"
#include "output/print/ui/RtfCodec.h"
#include "testsupport/Screenshot.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QImage Picture(int w, int h, QColor color)
{
    // A new QImage has undefined pixels, so it must be filled before a test compares any colour.
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(color);
    return i;
}

TEST(PictureRecords, BitmapsRoundTripAndOtherDataGivesNoPicture)
{
    QImage image = Picture(30, 10, Qt::red);
    // One odd pixel in a picture that is not square shows up mirrored rows and swapped colour
    // channels: with the rows upside down, the blue pixel of row 4 would come back in row 5 of the
    // 10 rows.
    image.setPixelColor(3, 4, Qt::blue);
    const QByteArray record = WritePictureToStream(image);
    // int32 count, class name, int32 BMP size, a 24-bit BMP.
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(record.constData()), record.size() - 4);
    EXPECT_EQ(record.mid(4, 8), QByteArray("\x07TBitmap"));
    // The BMP starts at 16: 4 bytes of count, 8 of class name (a length byte and 7 letters) and 4
    // of BMP size.
    const QByteArray bmp = record.mid(16);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    // Offset 28 of a BMP file holds the bits per pixel: 14 bytes of file header, then 14 into the
    // info header.
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(bmp.constData() + 28), 24);
    const QImage back = ReadPictureFromStream(record);
    ASSERT_EQ(back.size(), QSize(30, 10));
    EXPECT_EQ(back.pixelColor(3, 4), QColor(Qt::blue));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::red));

    QByteArray otherClass = record;
    // The new name has 7 letters as well, so the length byte and both sizes still fit and the
    // class name alone makes the record unreadable.
    otherClass.replace(5, 7, "TJPEGIm");
    QByteArray damaged = record;
    // Byte 16 is the "B" of the BMP signature. The sizes around it stay right, so the refusal has
    // to come from decoding the picture.
    damaged[16] = 'X';
    // In order: no data, less than the 4 bytes of the count, one byte short of the count, a
    // foreign class, a broken BMP, and a count far beyond the data that follows. Each must give a
    // null image.
    const QByteArray cases[] = {
        QByteArray(), record.left(3), record.left(record.size() - 1),
        otherClass,   damaged,        QByteArray("\xff\xff\xff\x7f", 4) + record.mid(4)};
    for (const QByteArray& c : cases) EXPECT_TRUE(ReadPictureFromStream(c).isNull());
    EXPECT_TRUE(WritePictureToStream(QImage()).isEmpty());
}

TEST(Placeholders, EachKindInItsOrder)
{
    TPlaceholderValues v;
    v.Page = 3;
    v.PageCount = 7;
    v.Time = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7));
    v.FileName = QStringLiteral("/home/ing/Ventil 1.dva");
    v.Identifier = QStringLiteral("PV-101");
    v.CalculationName = QStringLiteral("Stellventil");
    // "Self" answers with its own placeholder. The expected text keeps it as it is, so inserted
    // text must not be searched again; a replacement that started over after each hit would never
    // end here.
    v.AddData = [](const QString& n) {
        return n == QLatin1String("Kunde")  ? QStringLiteral("Stadtwerke")
               : n == QLatin1String("Self") ? QStringLiteral("&[AD_Self]")
                                            : QString();
    };
    v.ParamText = [](const QString& n) {
        return n == QLatin1String("p1") ? QStringLiteral("6 bar") : QString();
    };
    v.LongCaption = [](const QString& n) {
        return n == QLatin1String("p1") ? QStringLiteral("Eingangsdruck") : QString();
    };
    v.ShortCaption = [](const QString& n) {
        return n == QLatin1String("p1") ? QStringLiteral("p1") : QString();
    };
    // The expected date and time are formatted with the same default locale, so the case holds on
    // a machine with any language setting.
    const QLocale locale;
    struct TCase
    {
        QString Text;
        QString Expected;
    };
    // Three outcomes are kept apart. A known kind with an unknown name becomes empty, as with
    // "&[P_P1]", whose capital P does not match "p1" and leaves just the space before it. An
    // unknown kind stays as typed, and so does a placeholder without its closing bracket.
    const TCase cases[] = {
        {"&[PageNumber] / &[PageCount]", "3 / 7"},
        {"&[Date] &[Time]", locale.toString(QDate(2026, 3, 14), QLocale::ShortFormat) + u' ' +
                                locale.toString(QTime(9, 5, 7), QLocale::LongFormat)},
        {"&[FileName]|&[OnlyFileName]", "/home/ing/Ventil 1.dva|Ventil 1.dva"},
        {"&[Identifier] &[CalculationName]", "PV-101 Stellventil"},
        {"&[AD_Kunde], &[AD_Self], &[AD_Nobody].", "Stadtwerke, &[AD_Self], ."},
        {"&[P_p1] &[PL_p1] &[PS_p1] &[P_P1]", "6 bar Eingangsdruck p1 "},
        {"&[P_p1] &[P_open", "6 bar &[P_open"},
        {"&[PageNumber]&[PageNumber]", "33"},
        {"&[Unknown]", "&[Unknown]"},
    };
    for (const TCase& c : cases) {
        QTextDocument d;
        d.setPlainText(c.Text);
        ReplaceSpecial(d, v);
        EXPECT_EQ(d.toPlainText().toStdString(), c.Expected.toStdString()) << c.Text.toStdString();
    }
    // The replacement keeps the placeholder's format.
    QTextDocument d;
    RtfToDocument("{\\rtf1 Seite {\\b\\fs30 &[PageNumber]} von &[PageCount]}", d);
    ReplaceSpecial(d, v);
    QTextCursor c(&d);
    // A cursor reports the format of the character before it. "Seite " takes positions 0 to 5 and
    // the inserted "3" is character 6, so position 7 reads the format of the "3". RTF counts font
    // sizes in half points, which makes \fs30 15 pt.
    c.setPosition(7);
    EXPECT_EQ(d.toPlainText(), QStringLiteral("Seite 3 von 7"));
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().fontPointSize(), 15);
}

// Gives each test its own templates folder and a window that owns the labels. Jobs are locals of
// the test body and so are destroyed before the window deletes the labels they refer to.
class TBandTest : public testing::Test
{
protected:
    TBandTest()
    {
        MainOptions().ResetPageFormatList();
        MainOptions().SetTemplatesPath(FTemplates.path());
    }
    ~TBandTest() override
    {
        // The destructor body runs before the members are destroyed, so the shared options have
        // already let go of the folder when FTemplates deletes it.
        MainOptions().SetTemplatesPath(QString());
        // The picture is registered outside any job. Left in place, it would raise the header
        // height in the tests that follow.
        RemovePrintBitmapResource(QStringLiteral("FIXPRINTLOGO"));
    }
    // Writes a design of three slots, left, centre and right, each with an RTF text and a picture
    // height in millimetres. The picture goes into the left slot only. The extension in the name
    // tells headers (lhd) from footers (lft).
    void Design(const QString& name, const QByteArray& left, const QByteArray& center,
                const QByteArray& right, std::array<Extended, 3> scales = {10, 10, 10},
                const QByteArray& picture = {})
    {
        TLineDesign d;
        d.FTexts = {left, center, right};
        d.FImages = {picture, QByteArray(), QByteArray()};
        d.FScales = scales;
        d.SaveToFile(FTemplates.filePath(name));
    }
    // The window is the parent of each label and deletes it, so the job need not.
    static void AddLabels(TCalcPrint& job, QWidget& window, int count)
    {
        for (int i = 1; i <= count; ++i)
            job.AddCalcElement(new QLabel(QStringLiteral("L%1").arg(i), &window));
    }
    // The y of each page's header line.
    static std::vector<int> HeaderLines(const TCalcPrint& job)
    {
        std::vector<int> ys;
        for (int p = 0; p < job.PageCount(); ++p)
            for (int e = 0; e < job.PageList(p)->ElementCount(); ++e)
                if (auto* l = dynamic_cast<TLineElement*>(job.PageList(p)->Elements(e))) {
                    // Only the first line element of a page counts, so the header's line has to be
                    // recorded before any other line. A page without one adds no entry, which
                    // would shift the entries after it.
                    ys.push_back(l->FPaintRect.Top);
                    break;
                }
        return ys;
    }
    // The text height of one line of a 12 pt "Arial" (the size of RTF without "\fs") on the measuring device:
    // 1.2 times the height of the font at 125 pt and 96 dpi, in micrometres by the font's size (44097 um)
    // over its pixel height (167), a tenth of it.
    static int OneLine(int points = 12)
    {
        QImage device(1, 1, QImage::Format_RGB32);
        // 3780 dots per metre are 96 dpi. Set on the image, they keep the measured font height
        // independent of the screen the test runs on.
        device.setDotsPerMeterX(3780);
        device.setDotsPerMeterY(3780);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10 * points + 5);
        const long double px = std::nearbyintl(1.2L * QFontMetrics(font, &device).height());
        const int size = 10 * points + 5;
        const long double um = std::nearbyintl(size * 25400.0L / 72);
        const long double pixels = std::nearbyintl(size * 96.0L / 72);
        // The last division cuts off instead of rounding. With a font height of 192 pixels, px is
        // 230, 44097 * 230 / 167 rounds to 60732 and the result is 6073.
        return static_cast<int>(std::nearbyintl(um * px / pixels)) / 10;
    }
    QTemporaryDir FTemplates;
    QWidget FWindow;
};

// Page 1 uses the first height, even pages the second and the remaining odd pages the general one:
// 16350 + 3000 - 1000 = 18350 on page 1, 19350 on pages 2, 4 and 6, and 20350 on pages 3 and 5.
TEST_F(TBandTest, SetsOfDesignsByPage)
{
    TLabelPrint job;
    TNormPrintOptions& o = job.Options();
    o.SetPageFormatName(QStringLiteral("Small"));
    o.SetPageHeight(60000);
    // With automatic height on, the bands would follow their designs and not the three heights set
    // below.
    o.SetAutoHeight(false);
    o.SetHeadFoot1(true);
    o.SetHeadFoot2(true);
    o.SetHeadHeight1(3000);
    o.SetHeadHeight2(4000);
    o.SetHeadHeight(5000);
    AddLabels(job, FWindow, 20);
    job.MakePageList();
    // Six pages show each of the two alternating heights at least twice, and the comparison below
    // takes the first six entries.
    ASSERT_GE(job.PageCount(), 6);
    // The line lies 1000 above the band's end: 16350 + height - 1000.
    const std::vector<int> expected{18350, 19350, 20350, 19350, 20350, 19350};
    const std::vector<int> lines = HeaderLines(job);
    EXPECT_EQ(std::vector<int>(lines.begin(), lines.begin() + 6), expected);
}

TEST_F(TBandTest, AutoHeightFollowsTheDesignAndTheFixedLogoReservesItsRoom)
{
    // Two lines in the centre slot, a picture of 12.5 mm on the left.
    Design(QStringLiteral("Kopf.lhd"), "{\\rtf1 links}", "{\\rtf1\\qc oben\\par unten}",
           "{\\rtf1\\qr rechts}", {12.5L, 10, 10}, WritePictureToStream(Picture(40, 20, Qt::darkGreen)));
    Design(QStringLiteral("Fuss.lft"), "{\\rtf1 &[OnlyFileName]}", "",
           "{\\rtf1\\qr &[PageNumber] / &[PageCount]}");
    TLabelPrint job;
    job.Options().SetHeadScheme(QStringLiteral("Kopf:public"));
    job.Options().SetFootScheme(QStringLiteral("Fuss:public"));
    AddLabels(job, FWindow, 2);
    job.MakePageList();
    const int line = OneLine();
    // max(12500 + one line, two lines), + 2000.
    EXPECT_EQ(job.FHeaderHeight, std::max(12500 + line, 2 * OneLine() + 0) + 2000);
    EXPECT_EQ(job.FFooterHeight, line + 2000);
    // CalcLineHeight gives the height of the tallest slot alone; the band adds the 2000 of its
    // gap.
    EXPECT_EQ(job.CalcLineHeight(QStringLiteral("Kopf"), false, QStringLiteral("lhd"), true),
              job.FHeaderHeight - 2000);
    // The left picture: 12.5 mm high, 25 mm wide, at the band's top-left corner.
    const TPageElements& page = *job.PageList(0);
    const TBmpImageElement* bitmap = nullptr;
    for (int e = 0; e < page.ElementCount(); ++e)
        if (auto* b = dynamic_cast<TBmpImageElement*>(page.Elements(e))) bitmap = b;
    ASSERT_NE(bitmap, nullptr);
    // The stored height of 12.5 mm fixes the size and the width follows the pixels: 40 to 20 at
    // 12500 high gives 25000.
    EXPECT_EQ(bitmap->FPaintRect, (TRect{20000, 16350, 20000 + 25000, 16350 + 12500}));

    // With a fixed logo every slot of a header reserves its picture height, empty ones too.
    Design(QStringLiteral("Leer.lhd"), "", "", "", {10, 7, 3});
    // This has to be measured before the logo is registered below. A slot without text still
    // counts as one line.
    EXPECT_EQ(job.CalcLineHeight(QStringLiteral("Leer"), false, QStringLiteral("lhd"), true), line);
    AddPrintBitmapResource(QStringLiteral("FIXPRINTLOGO"), Picture(30, 10, Qt::blue));
    // The tallest slot decides: of the picture heights 10, 7 and 3 mm, the first gives 10000 plus
    // one line.
    EXPECT_EQ(job.CalcLineHeight(QStringLiteral("Leer"), false, QStringLiteral("lhd"), true), 10000 + line);
    // The last argument decides whether the logo counts, not the extension: the same header file
    // without it is back at one line.
    EXPECT_EQ(job.CalcLineHeight(QStringLiteral("Leer"), false, QStringLiteral("lhd"), false), line);
    TLabelPrint logo;
    logo.Options().SetHeadScheme(QStringLiteral("Leer:public"));
    logo.MakePageList();
    EXPECT_EQ(logo.FHeaderHeight, 10000 + line + 2000);
    // The logo keeps its proportions at the band's top-left corner: 30 x 10 pixels in 10 mm.
    bool found = false;
    for (int e = 0; e < logo.PageList(0)->ElementCount(); ++e)
        if (auto* b = dynamic_cast<TBmpImageElement*>(logo.PageList(0)->Elements(e))) {
            EXPECT_EQ(b->FAlign, alLeft);
            // Unlike the fitted picture above, this rectangle is 180224 wide, while 30 x 10 pixels
            // at 10000 high need only 30000. That is why the alignment is checked along with the
            // rectangle.
            EXPECT_EQ(b->FPaintRect, (TRect{20000, 16350, 200224, 26350}));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(TBandTest, ThePageCountIsTheFinalOneOnEveryRecordedPage)
{
    Design(QStringLiteral("Zahl.lft"), "", "{\\rtf1\\qc &[PageNumber] von &[PageCount]}", "");
    TLabelPrint job;
    job.Options().SetFootScheme(QStringLiteral("Zahl:public"));
    // Only pages 1 and 3 are recorded, so PageCount() is smaller than FPageCount, and the footer
    // has to show the latter. Page 1 must already say 3, a total that is known only after all
    // labels are laid out.
    job.Options().SetPages(pOdd);
    AddLabels(job, FWindow, 150);
    job.MakePageList();
    ASSERT_EQ(job.FPageCount, 3);
    QStringList footers;
    for (int p = 0; p < job.PageCount(); ++p)
        for (int e = 0; e < job.PageList(p)->ElementCount(); ++e)
            if (auto* r = dynamic_cast<TRichElement*>(job.PageList(p)->Elements(e))) {
                QTextDocument d;
                RtfToDocument(r->FMemoryStream, d);
                // The left and right slots of this footer have no text, and their elements are
                // passed over.
                if (!d.toPlainText().isEmpty()) footers << d.toPlainText();
            }
    EXPECT_EQ(footers, (QStringList{QStringLiteral("1 von 3"), QStringLiteral("3 von 3")}));
}

// A design file that does not read is said once, naming it, and the pages print without its band: a damaged
// header design must not keep every calculation from printing.
TEST_F(TBandTest, ADesignThatDoesNotReadIsSaidOnceAndThePagesPrintWithoutItsBand)
{
    QFile damaged(FTemplates.filePath(QStringLiteral("Kaputt.lhd")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The length is given because the data contains zero bytes, at which the literal would
    // otherwise end.
    damaged.write(QByteArray("\xff\xff\xff\x7f\x5b\x1b\0\0\xff\xff\xff\x0f", 12));
    damaged.close();
    TScriptedUiService ui;
    // Messages go to the scripted service while the scope lives. It is declared after the service,
    // so it ends first.
    TUiServiceScope scope(ui);
    // Two separate jobs meet the same file. One message in total means that what has been reported
    // is remembered beyond a single job, while both jobs still begin a document.
    for (int printed = 0; printed < 2; ++printed) {
        TLabelPrint job;
        job.Options().SetHeadScheme(QStringLiteral("Kaputt:public"));
        AddLabels(job, FWindow, 1);
        TImageDevice device;
        job.Print(QStringLiteral("Ventil"), device);
        EXPECT_EQ(device.Begun, 1);
    }
    const auto messages = ui.MessageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Message.Msg.contains(damaged.fileName())) << messages[0].Message.Msg.toStdString();
    EXPECT_TRUE(messages[0].Message.Msg.contains(QStringLiteral("kann nicht gelesen werden")))
        << messages[0].Message.Msg.toStdString();
}

// Both tools are needed, one for the pixels and one for the text positions. Without them the
// caller skips its test instead of failing.
bool Poppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

TEST_F(TBandTest, RichTextIsClippedToItsRectangle)
{
    if (!Poppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TLabelPrint job;
    // Without header and footer, and with no labels added, the ink on the page comes from the two
    // texts below.
    job.Options().SetHeadFoot(false);
    // The page has to exist before PrintRich can add to it.
    job.MakePageList();
    const QByteArray longLine = "{\\rtf1\\fs40 WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW}";
    const QByteArray rightLine = "{\\rtf1\\qr\\fs40 MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM}";
    // 50 mm wide, far narrower than either text.
    job.PrintRich(longLine, TRect{50000, 50000, 100000, 70000});
    job.PrintRich(rightLine, TRect{50000, 100000, 100000, 120000});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rich.pdf"));
    TPdfDevice device(pdf, job.Options().PageWidth(), job.Options().PageHeight());
    // The device is still alive when the tools read the PDF, so PrintPageList itself has to leave
    // a finished file.
    job.PrintPageList(QStringLiteral("Rich"), device);

    // At 254 dpi one pixel is 100 um.
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("254"),
             QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("rich"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("rich.png")));
    ASSERT_FALSE(page.isNull());
    page.save(ScreenshotFolder() + QStringLiteral("/print-rich-clipped.png"));
    // Counts the dark pixels in columns x0 to x1 and rows y0 to y1, both ends exclusive. The pale
    // grey of smoothed glyph edges does not count.
    const auto inkInColumns = [&](int x0, int x1, int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += qGray(page.pixel(x, y)) < 128;
        return ink;
    };
    // The long line starts at the left edge, reaches the right one and nothing of it lies beyond, within
    // 0.3 mm.
    EXPECT_GT(inkInColumns(503, 510, 500, 700), 0);
    EXPECT_GT(inkInColumns(990, 997, 500, 700), 0);
    EXPECT_EQ(inkInColumns(1003, 2000, 500, 700), 0);
    EXPECT_EQ(inkInColumns(0, 497, 500, 700), 0);
    // The right-aligned line starts left of its rectangle: cut at the left edge, reaching the right one.
    EXPECT_GT(inkInColumns(503, 510, 1000, 1200), 0);
    EXPECT_EQ(inkInColumns(0, 497, 1000, 1200), 0);
    EXPECT_GT(inkInColumns(985, 997, 1000, 1200), 0);
    EXPECT_EQ(inkInColumns(1003, 2000, 1000, 1200), 0);

    // The text of the right-aligned line begins left of the rectangle.
    QProcess t;
    // The pixels show only what is left after clipping. pdftotext reports where the word itself
    // begins, which proves that the line really overflowed to the left and was cut there.
    t.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(t.waitForFinished(30000));
    const QString html = QString::fromUtf8(t.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<word xMin=\"(-?[\\d.]+)\"[^>]*>M+</word>")).match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    // The box is in points of 1/72 inch, so the rectangle's left edge of 50000 lies at about
    // 141.7. An xMin of 100 would be 35278 and pass. The pattern allows a minus sign for a word
    // that begins left of the page.
    EXPECT_LT(m.captured(1).toDouble() * 25400 / 72, 50000);
}

} // namespace

namespace {

TEST(ShippedDesigns, APageWithTheStandardDesigns)
{
    // This test has no fixture, so it sets the shared options itself and does not depend on what
    // ran before.
    MainOptions().SetTemplatesPath(QString());
    MainOptions().ResetPageFormatList();
    ASSERT_TRUE(LineDesignExists(QStringLiteral("Standard"), false, QStringLiteral("lhd")));
    ASSERT_TRUE(LineDesignExists(QStringLiteral("Standard"), false, QStringLiteral("lft")));
    QWidget window;
    TLabelPrint job;
    job.FFileName = QStringLiteral("/home/ing/Ventil 1.dva");
    job.PageLabels = false;
    for (int i = 1; i <= 70; ++i) job.AddCalcElement(new QLabel(QStringLiteral("Zeile %1").arg(i), &window));
    job.MakePageList();
    ASSERT_EQ(job.PageCount(), 2);
    QStringList texts;
    for (int e = 0; e < job.PageList(1)->ElementCount(); ++e)
        if (auto* r = dynamic_cast<TRichElement*>(job.PageList(1)->Elements(e))) {
            QTextDocument d;
            RtfToDocument(r->FMemoryStream, d);
            texts << d.toPlainText();
        }
    const QLocale locale;
    // Three header slots come first, then three footer slots, including any without text. Index 2
    // is therefore the right of the header, 3 the left of the footer and 5 its right. The check
    // also guards the indexes used below.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[2], QStringLiteral("2 / 2"));
    EXPECT_EQ(texts[3], QStringLiteral("Ventil 1.dva"));
    // The expected text is built from the time the job stored, so it does not depend on how long
    // the test takes.
    EXPECT_EQ(texts[5], locale.toString(job.PrintTime.date(), QLocale::ShortFormat) + u' ' +
                            locale.toString(job.PrintTime.time(), QLocale::LongFormat));
    // The header holds one 10 pt line, the footer one 8 pt line, each with the gap of 2 mm.
    EXPECT_GT(job.FHeaderHeight, 2000 + 3000);
    EXPECT_GT(job.FHeaderHeight, job.FFooterHeight);

    // The checks above have already run by now; only the picture is left out.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no pdftoppm";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("standard.pdf"));
    TPdfDevice device(pdf, job.Options().PageWidth(), job.Options().PageHeight());
    job.PrintPageList(QStringLiteral("Standard"), device);
    QProcess p;
    // The first and last page are both 2, the page whose texts were checked. With -singlefile the
    // tool adds just ".png" to the given name, without a page number.
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
             QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-singlefile"),
             pdf, ScreenshotFolder() + QStringLiteral("/print-standard-designs")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(ScreenshotFolder() + QStringLiteral("/print-standard-designs.png")));
}

} // namespace

namespace {

TEST(Placeholders, TheDocumentsItemsByTheirExactNames)
{
    // The document is declared before the job and the values, so it outlives the lookups that
    // refer to it.
    TCalcWindowTestDocument doc;
    doc.SetIdentifierText(QStringLiteral("PV-7"));
    doc.TypeFlow(12.5L);
    TLabelPrint job;
    job.SetSuperCalcModule(&doc);
    job.FFileName = QStringLiteral("/srv/calc/Anlage.PTW");
    const TPlaceholderValues v = job.PlaceholderValues();
    EXPECT_EQ(v.Identifier, QStringLiteral("PV-7"));
    EXPECT_EQ(v.CalculationName, doc.ModuleName());
    TCalcItem* flow = doc.A->Flow;
    // Without a text here, the comparison below would also hold for a lookup that finds nothing.
    ASSERT_FALSE(flow->GetDisplayText().isEmpty());
    EXPECT_EQ(v.ParamText(QStringLiteral("Flow")), flow->GetDisplayText());
    EXPECT_EQ(v.LongCaption(QStringLiteral("Flow")), flow->GetCaption());
    EXPECT_EQ(v.ShortCaption(QStringLiteral("Flow")), flow->GetShortCaption());
    // Looked up exactly: another spelling or an unknown name is nothing.
    EXPECT_EQ(v.ParamText(QStringLiteral("flow")), QString());
    EXPECT_EQ(v.LongCaption(QStringLiteral("Nothing")), QString());
    EXPECT_EQ(v.AddData(QStringLiteral("Kunde")), QString());

    QTextDocument d;
    d.setPlainText(QStringLiteral("&[Identifier]: &[PL_Flow] &[P_Flow] (&[OnlyFileName])"));
    ReplaceSpecial(d, v);
    EXPECT_EQ(d.toPlainText(), QStringLiteral("PV-7: ") + flow->GetCaption() + u' ' + flow->GetDisplayText() +
                                   QStringLiteral(" (Anlage.PTW)"));
}

} // namespace
