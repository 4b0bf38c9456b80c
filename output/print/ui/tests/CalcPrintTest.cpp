#include "PrintTestSupport.h"

#include "calcui/ui/AutoAlignGroupBox.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "output/print/ui/PrintHelpers.h"

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// With the default fonts: the long-caption font is 10 pt, rnd(10 * 25400 / 72) = 3528 um, and a line takes
// rnd(1.2 * 3528) = 4234 um.
constexpr int cLC = 3528;
constexpr int cLine = 4234;
// The fixed line: rnd(1.5 * 3528) + rnd(0.3 * 3528) = 5292 + 1058 below the top margin of 10000.
constexpr int cBodyTop = 16350;

class TPrintJobTest : public testing::Test
{
protected:
    // The designs of the tests' own template folder: none unless a test writes one.
    TPrintJobTest()
    {
        MainOptions().ResetPageFormatList();
        MainOptions().SetTemplatesPath(FTemplates.path());
    }
    ~TPrintJobTest() override { MainOptions().SetTemplatesPath(QString()); }
    QTemporaryDir FTemplates;
    // count labels "L1", "L2", ... on a window that is never shown.
    void AddLabels(TCalcPrint& job, int count)
    {
        for (int i = 1; i <= count; ++i) {
            auto* label = new QLabel(QStringLiteral("L%1").arg(i), &FWindow);
            label->setObjectName(QStringLiteral("L%1").arg(i));
            job.AddCalcElement(label);
        }
    }
    // A page 60 mm high without bands: six lines of body from 16350 to 45000.
    static void SmallPages(TNormPrintOptions& o)
    {
        o.SetHeadFoot(false);
        o.SetPageFormatName(QStringLiteral("Test"));
        o.SetPageWidth(210224);
        o.SetPageHeight(60000);
    }
    // The texts of the labels of each recorded page, and the left edge of its first label.
    static QStringList PageTexts(const TCalcPrint& job)
    {
        QStringList pages;
        for (int p = 0; p < job.PageCount(); ++p) {
            QStringList texts;
            for (int e = 0; e < job.PageList(p)->ElementCount(); ++e)
                if (auto* l = dynamic_cast<TLabelElement*>(job.PageList(p)->Elements(e)))
                    if (!l->FText.startsWith(QLatin1String("DEVAVU"))) texts << l->FText;
            pages << texts.join(u' ');
        }
        return pages;
    }
    QWidget FWindow;
};

TEST_F(TPrintJobTest, TheDefaultPageByHand)
{
    TLabelPrint job;
    AddLabels(job, 2);
    job.MakePageList();
    EXPECT_EQ(job.FPageCount, 1);
    ASSERT_EQ(job.PageCount(), 1);
    EXPECT_EQ(job.FRect, (TRect{20000, cBodyTop, 200224, 282302}));
    EXPECT_EQ(job.FFontLongCaptionHeight, cLC);
    EXPECT_EQ(job.FHeadFont1Height, 4939); // rnd(14 * 25400 / 72) = rnd(4938.9)

    const TPageElements& page = *job.PageList(0);
    ASSERT_EQ(page.ElementCount(), 6);
    auto* fixed = dynamic_cast<TLabelElement*>(page.Elements(0));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->FPaintRect, (TRect{20000, 10000, 200224, 282302}));
    EXPECT_EQ(fixed->FFont.Size, 8);
    EXPECT_EQ(fixed->FFont.Name, QStringLiteral("Arial"));
    EXPECT_TRUE(fixed->FText.startsWith(QStringLiteral("DEVAVU 7.0 - Build 7.0.0.0")));
    // No designs: bands of 2000 with their lines 1000 inside.
    EXPECT_EQ(job.FHeaderHeight, 2000);
    EXPECT_EQ(job.FFooterHeight, 2000);
    ASSERT_NE(dynamic_cast<TLineElement*>(page.Elements(1)), nullptr);
    EXPECT_EQ(page.Elements(1)->FPaintRect, (TRect{20000, cBodyTop + 1000, 200224, cBodyTop + 1000}));
    EXPECT_EQ(page.Elements(1)->FPenWidth, 200);
    EXPECT_EQ(page.Elements(2)->FPaintRect, (TRect{20000, 281302, 200224, 281302}));
    auto* l1 = dynamic_cast<TLabelElement*>(page.Elements(4));
    auto* l2 = dynamic_cast<TLabelElement*>(page.Elements(5));
    ASSERT_TRUE(l1 && l2);
    EXPECT_EQ(l1->FText, QStringLiteral("L1"));
    EXPECT_EQ(l1->FPaintRect, (TRect{20000, cBodyTop + 2000, 200224, 282302}));
    EXPECT_EQ(l2->FPaintRect, (TRect{20000, cBodyTop + 2000 + cLine, 200224, 282302}));
    EXPECT_EQ(l2->FFont, job.Options().FontLongCaption());
}

TEST_F(TPrintJobTest, PageChoicesInTwoPasses)
{
    struct TCase
    {
        TEPages Pages;
        const char* UserPages;
        const char* Recorded; // the page labels of the recorded pages
    };
    const TCase cases[] = {
        {pAll, "", "1/10 2/10 3/10 4/10 5/10 6/10 7/10 8/10 9/10 10/10"},
        {pOdd, "", "1/10 3/10 5/10 7/10 9/10"},
        {pEven, "", "2/10 4/10 6/10 8/10 10/10"},
        {pUser, "2-4; 7, 10-", "2/10 3/10 4/10 7/10 10/10"},
        {pUser, "3-", "3/10 4/10 5/10 6/10 7/10 8/10 9/10 10/10"},
        {pUser, "x", ""},
    };
    for (const TCase& c : cases) {
        TLabelPrint job;
        SmallPages(job.Options());
        job.Options().SetPages(c.Pages);
        job.Options().SetUserPages(QString::fromUtf8(c.UserPages));
        AddLabels(job, 60);
        job.MakePageList();
        EXPECT_EQ(job.FPageCount, 10) << c.UserPages;
        QStringList numbers;
        for (const QString& texts : PageTexts(job)) numbers << texts.section(u' ', 0, 0);
        EXPECT_EQ(numbers.join(u' '), QString::fromUtf8(c.Recorded)) << c.Pages << c.UserPages;
        // Every recorded page holds the labels the whole layout put there: six a page.
        for (const QString& texts : PageTexts(job)) {
            const int page = texts.section(u'/', 0, 0).toInt();
            EXPECT_EQ(texts.section(u' ', 1), QStringLiteral("L%1 L%2 L%3 L%4 L%5 L%6")
                                                  .arg(6 * page - 5)
                                                  .arg(6 * page - 4)
                                                  .arg(6 * page - 3)
                                                  .arg(6 * page - 2)
                                                  .arg(6 * page - 1)
                                                  .arg(6 * page));
        }

        // n pages give n - 1 page breaks; none recorded still opens and closes a document.
        TImageDevice device;
        job.PrintPageList(QStringLiteral("Titel"), device);
        EXPECT_EQ(device.Begun, 1);
        EXPECT_EQ(device.Ended, 1);
        EXPECT_EQ(device.NewPages, std::max(0, job.PageCount() - 1));
        EXPECT_EQ(device.Title, QStringLiteral("Titel"));
    }
}

TEST_F(TPrintJobTest, OnePageGivesNoPageBreak)
{
    TLabelPrint job;
    AddLabels(job, 1);
    job.MakePageList();
    TImageDevice device;
    job.PrintPageList(QStringLiteral("Eine Seite"), device);
    EXPECT_EQ(device.NewPages, 0);
    EXPECT_EQ(device.Pages.size(), 1u);
}

TEST_F(TPrintJobTest, MarginsAreMirroredOnEvenPagesOnly)
{
    TLabelPrint job;
    SmallPages(job.Options());
    job.Options().SetOppositePages(true);
    AddLabels(job, 14);
    job.MakePageList();
    ASSERT_EQ(job.PageCount(), 3);
    const int lefts[] = {20000, 10000, 20000};
    const int rights[] = {200224, 190224, 200224};
    for (int p = 0; p < 3; ++p) {
        auto* label = dynamic_cast<TLabelElement*>(job.PageList(p)->Elements(2));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->FPaintRect.Left, lefts[p]) << p;
        EXPECT_EQ(label->FPaintRect.Right, rights[p]) << p;
    }
}

TEST_F(TPrintJobTest, ThePageListDumpEqualsTheGoldenFile)
{
    TLabelPrint job;
    SmallPages(job.Options());
    job.Options().SetOppositePages(true);
    AddLabels(job, 8);
    job.MakePageList();
    job.PrintLine(clBlack, 200, psSolid, TRect{10000, 40000, 190224, 40000});
    job.PrintRectangle(0xC0C0C0, 0xF0F0F0, 100, psDash, TRect{10000, 30000, 100000, 38000}, false);
    QString dump = DumpPages(job);
    // The build number is the one of this build.
    dump.replace(TCalcPrint::FixedLineText(), QStringLiteral("<fixed line>"));
    QFile golden(QStringLiteral(PEL_TEST_DATA_DIR "/labels.dump"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

TEST_F(TPrintJobTest, GroupBoxControlsAreVisitedInLayoutOrderWithTheirRows)
{
    auto* box = new TAutoAlignGroupBox(&FWindow);
    box->setObjectName(QStringLiteral("Box"));
    box->resize(400, 200);
    for (auto [name, x, y] : {std::tuple{"c", 10, 60}, {"b", 120, 25}, {"a", 10, 25}}) {
        auto* l = new QLabel(QString::fromLatin1(name), box);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, 50, 20);
    }
    TLabelPrint job;
    job.AddCalcElement(box);
    job.MakePageList();
    // Both passes visit alike; "|" marks the last control of a row. The flag is set for the controls of a
    // box only: the box of the second pass still sees the last control's.
    EXPECT_EQ(job.Visits.join(u' ').toStdString(), "Box a b| c| Box| a b| c|");
    EXPECT_EQ(PageTexts(job).value(0), QStringLiteral("1/1 a b c"));
}

TEST_F(TPrintJobTest, AnElementThatIsGoneStopsTheLayout)
{
    TLabelPrint job;
    AddLabels(job, 2);
    delete FWindow.findChild<QLabel*>(QStringLiteral("L2"));
    try {
        job.MakePageList();
        FAIL() << "no error";
    } catch (const EMxInternal& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Interner Fehler: #CO001"));
    }
}

TEST_F(TPrintJobTest, TheVisitorsOwnOperationsAreAbstract)
{
    TCalcOutput visitor;
    try {
        visitor.DoBeforeComponent(nullptr, nullptr);
        FAIL() << "no error";
    } catch (const EMxException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TCalcOutput.DoBeforeComponent"))) << e.what();
    }
    EXPECT_THROW(visitor.DoAfterComponent(nullptr), EMxException);
    EXPECT_THROW(visitor.Run(), EMxException);
}

TEST_F(TPrintJobTest, PrinterCoordMapsOntoThePrintableWidth)
{
    TLabelPrint job;
    job.MakePageList();
    // Printable width 200224 - 20000 = 180224.
    EXPECT_EQ(job.PrinterCoord(400, 100), 45056);
    EXPECT_EQ(job.PrinterCoord(3, 1), 60075); // 60074.67
    EXPECT_EQ(job.PrinterCoord(0, 100), 0);   // no reference: nothing to divide by
    EXPECT_EQ(job.PrinterCoord(0, 0), 0);
    EXPECT_EQ(job.PrinterCoord(-400, 100), -45056);
}

TEST(BitmapElement, AlignmentsKeepTheProportionsAtTheirEdge)
{
    // 101 x 51 pixels: the source rectangle is 100 x 50, R = 2.
    const QSize bitmap(101, 51);
    const QRect wide(0, 0, 400, 100);
    const QRect tall(0, 0, 100, 100);
    struct TCase
    {
        TPrintImageAlign Align;
        QRect Target;
        QRect Expected;
    };
    const TCase cases[] = {
        {alBottom, wide, QRect(0, 0, 200, 100)},  // keeps left, top and bottom, narrows
        {alBottom, tall, QRect(0, 50, 100, 50)},  // keeps left, right and bottom, top moves down
        {alRight, wide, QRect(200, 0, 200, 100)}, // keeps right, top and bottom
        {alRight, tall, QRect(0, 0, 100, 50)},
        {alTop, wide, QRect(0, 0, 200, 100)},
        {alLeft, tall, QRect(0, 0, 100, 50)},
        {alNone, wide, wide},
        {alClient, tall, tall},
        {alLeft, QRect(10, 20, 0, 100), QRect()}, // a target of no width
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TBmpImageElement::AlignedRect(c.Target, bitmap, c.Align), c.Expected) << c.Align;
    // A bitmap of one pixel has a source of no size.
    EXPECT_EQ(TBmpImageElement::AlignedRect(wide, QSize(1, 1), alLeft), QRect());
    EXPECT_EQ(TBmpImageElement::AlignedRect(wide, QSize(0, 0), alClient), QRect());

    // Painting a bitmap of zero size or into a zero rectangle paints nothing.
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QImage empty;
    const QImage red = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.fill(Qt::red);
        return i;
    }();
    for (const QImage* image : {&empty, &red}) {
        TBmpImageElement e;
        e.FBitmap = image;
        e.FPaintRect = TRect{0, 0, 100, 100};
        e.FAlign = alLeft;
        e.Paint(painter, QRect(0, 0, 100, 100), 1.0L);
    }
    painter.end();
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::white));
}

TEST_F(TPrintJobTest, ResourceBitmapsAreRecordedWhenTheProgramHasThem)
{
    TLabelPrint job;
    AddLabels(job, 1);
    job.MakePageList();
    // No watermark shipped: nothing recorded, the name still counts as printed.
    EXPECT_EQ(job.FPrintedIconList, QStringList{QStringLiteral("WATERMARK")});
    EXPECT_EQ(job.PageList(0)->ElementCount(), 5);

    QImage mark(40, 20, QImage::Format_RGB32);
    mark.fill(Qt::gray);
    AddPrintBitmapResource(QStringLiteral("WATERMARK"), mark);
    TLabelPrint marked;
    AddLabels(marked, 1);
    marked.MakePageList();
    RemovePrintBitmapResource(QStringLiteral("WATERMARK"));
    ASSERT_EQ(marked.PageList(0)->ElementCount(), 6);
    // After the fixed line, before any content: under it when painted.
    auto* bitmap = dynamic_cast<TBmpImageElement*>(marked.PageList(0)->Elements(1));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->FPaintRect, (TRect{20000, cBodyTop, 200224, 282302}));
    EXPECT_EQ(bitmap->FAlign, alBottom);
    EXPECT_EQ(bitmap->FBitmap->size(), QSize(40, 20));
    EXPECT_FALSE(WantFixLogo());
}

TEST(PrintVisibility, OwnHiddenFlagsAndTabPages)
{
    QWidget window; // never shown
    auto* tabs = new QTabWidget(&window);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, QStringLiteral("1"));
    tabs->addTab(second, QStringLiteral("2"));
    auto* onSecond = new QLabel(QStringLiteral("b"), second);
    auto* hidden = new QLabel(QStringLiteral("h"), first);
    hidden->hide();
    auto* group = new QWidget(first);
    auto* inHidden = new QLabel(QStringLiteral("i"), group);
    group->hide();
    auto* disabled = new QWidget(first);
    auto* inDisabled = new QLabel(QStringLiteral("d"), disabled);
    disabled->setEnabled(false);

    EXPECT_TRUE(IsVisible(onSecond));
    EXPECT_TRUE(IsVisible(first));
    EXPECT_FALSE(IsVisible(hidden));
    EXPECT_FALSE(IsVisible(inHidden));
    EXPECT_TRUE(IsEnabled(onSecond));
    EXPECT_FALSE(IsEnabled(inDisabled));
    EXPECT_TRUE(HasOwner(onSecond, &window));
    EXPECT_TRUE(HasOwner(onSecond, onSecond));
    EXPECT_FALSE(HasOwner(onSecond, first));
}

TEST(PrintMeasures, FontHeightsAndTransformToNorm)
{
    TMxFont font;
    font.Size = 10;
    EXPECT_EQ(FontHeight(font), 3528);
    font.Size = -12;
    EXPECT_EQ(FontHeight(font), 4233); // rnd(4233.33)
    TMeasureCanvas canvas;
    font.Size = 105; // a 10 pt font measured at ten times its size plus 5
    canvas.SetFont(font);
    EXPECT_EQ(canvas.FontPixelHeight(), 140);
    // 140 pixels are the font's 37042 um: one pixel is 25400 / 96 um.
    EXPECT_EQ(TransformToNorm(canvas, 140), 37042);
    EXPECT_EQ(TransformToNorm(canvas, 96), 25400);
    font.Size = 0;
    canvas.SetFont(font);
    EXPECT_EQ(TransformToNorm(canvas, 96), 0);
}

TEST_F(TPrintJobTest, PrinterFailuresAreReportedWithTheTitle)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    TLabelPrint job;
    AddLabels(job, 1);
    job.MakePageList();

    TImageDevice failing;
    failing.FailBegin = true;
    job.PrintPageList(QStringLiteral("Ventil 1"), failing);
    // The printer is busy with another document.
    TImageDevice busy;
    busy.BeginDoc();
    job.PrintPageList(QStringLiteral("Ventil 2"), busy);
    EXPECT_EQ(busy.Begun, 1);
    busy.EndDoc();
    // A PDF that cannot be written.
    TPdfDevice pdf(QStringLiteral("/nonexistent-folder/x.pdf"), 210224, 297302);
    job.PrintPageList(QStringLiteral("Ventil 3"), pdf);

    const auto messages = ui.MessageCalls();
    ASSERT_EQ(messages.size(), 3u);
    const QString notReady = QStringLiteral("Der Drucker ist nicht bereit.");
    EXPECT_EQ(messages[0].Message.Msg,
              QStringLiteral("Beim Drucken von Ventil 1 ist folgender Fehler aufgetreten:\r\r") + notReady);
    EXPECT_EQ(messages[0].Message.DlgType, mtError);
    EXPECT_EQ(messages[1].Message.Msg,
              QStringLiteral("Beim Drucken von Ventil 2 ist folgender Fehler aufgetreten:\r\r") + notReady);
    EXPECT_TRUE(messages[2].Message.Msg.startsWith(
        QStringLiteral("Beim Drucken von Ventil 3 ist folgender Fehler aufgetreten:\r\r")));
    EXPECT_GT(messages[2].Message.Msg.size(), 65);
    EXPECT_EQ(failing.Ended, 0);
    EXPECT_FALSE(PrinterPrinting());
}

} // namespace
