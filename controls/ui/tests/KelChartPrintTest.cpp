/*
 * Checks what leaves the chart as a picture: areas lightened for printing, export to bitmap or SVG
 * files, and drawing into a rectangle of a page. The export tests replace the chart's static hooks
 * for screen size, save dialog and replace question, so no dialog opens and the answers come from
 * fixture fields. Files go to a temporary folder and are read back from there. Several tests also
 * check that the chart in the window is unchanged after its picture has been made.
 */
#include "controls/ui/KelChart.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineSeries>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QCategoryAxis>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The transparency travels as a dynamic property on the series, set before the chart receives the
// area.
QAreaSeries* AddArea(TKelChart& chart, const QColor& colour, int transparency)
{
    auto* upper = new QLineSeries;
    upper->append(0, 1);
    upper->append(1, 2);
    auto* area = new QAreaSeries(upper);
    area->setColor(colour);
    area->setProperty("Transparency", transparency);
    chart.AddSeries(area);
    return area;
}

// The opaque area is added first yet uses up none of the 50 places, so among the transparent ones
// exactly indexes 0 to 49 change and 50 to 54 keep their blue.
TEST(ChartPrint, OnlyTheFirstFiftyTransparentAreasAreLightened)
{
    TKelChart chart;
    const QColor blue(0, 0, 255);
    QAreaSeries* opaque = AddArea(chart, blue, 0);
    QList<QAreaSeries*> areas;
    for (int i = 0; i < 55; ++i)
        areas.append(AddArea(chart, blue, 50));
    chart.LightenSeries();
    EXPECT_EQ(chart.LightenedCount(), 50);
    EXPECT_EQ(opaque->color(), blue);
    for (int i = 0; i < 55; ++i) {
        const QColor c = areas.at(i)->color();
        if (i < 50) {
            // Half way to white keeps blue full and lifts red and green.
            EXPECT_EQ(c.blue(), 255) << i;
            // From 0 half way to 255 is 127.5; the tolerance of 1 accepts both 127 and 128.
            EXPECT_NEAR(c.red(), 127.5, 1) << i;
            EXPECT_NEAR(c.green(), 127.5, 1) << i;
        } else {
            EXPECT_EQ(c, blue) << i;
        }
    }
    // The exact original colours have to come back. Mixing back from the rounded values could miss
    // them by one.
    chart.DarkenSeries();
    for (QAreaSeries* a : areas)
        EXPECT_EQ(a->color(), blue);
}

// Gives each export test a fresh folder and chart, and records what the chart asked for. The hooks
// belong to the class, not to one chart, so SetUp points them at the current fixture before each
// test.
class ChartExport : public testing::Test
{
protected:
    void SetUp() override
    {
        FChart.resize(500, 300);
        FChart.AddLine(S("Kv"), {{0, 0}, {1, 10}});
        FChart.Chart()->setTitle(S("window title"));
        // A fixed screen size makes the expected bitmap height independent of the machine.
        TKelChart::ScreenSize = [] { return QSize(1280, 1024); };
        TKelChart::SaveDialog = [this](QWidget*, const QString& name, const QString& filter) {
            FAskedName = name;
            FFilter = filter;
            return FDialogAnswer;
        };
        TKelChart::ConfirmReplace = [this](const QString& name) {
            FConfirmed.append(name);
            return FReplace;
        };
    }
    QString Path(const char* name) const { return FDir.filePath(S(name)); }
    // Gives an empty array when the file can't be opened, so a missing file and an empty one look
    // the same.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
    TKelChart FChart;
    QString FDialogAnswer, FAskedName, FFilter;
    QStringList FConfirmed;
    // Refusing is the default, so a test that wants an existing file replaced after a question has
    // to say so.
    bool FReplace = false;
};

TEST_F(ChartExport, PngNameBecomesBitmap)
{
    QString result;
    // The file type follows what the chart can write: .png turns into .bmp, and result returns the
    // name really used. No chart.bmp exists yet, so the changed name raises no question.
    FChart.SaveAsBmp(Path("chart.png"), false, result, false);
    EXPECT_EQ(result, Path("chart.bmp"));
    EXPECT_FALSE(QFile::exists(Path("chart.png")));
    QImageReader reader(result);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), QSize(500, 300));
    EXPECT_TRUE(FConfirmed.isEmpty());
}

TEST_F(ChartExport, FixedWidthFollowsTheScreenAspect)
{
    QString result;
    FChart.SaveAsBmp(Path("fixed.bmp"), false, result, true);
    ASSERT_EQ(result, Path("fixed.bmp"));
    const QImage image(result);
    // The width is 640 and the height follows the screen: 640 * 1024 / 1280 = 512. The chart's own
    // 500 x 300 plays no part.
    EXPECT_EQ(image.size(), QSize(640, 512));
    image.save(QFileInfo(SaveScreenshot(FChart, S("chart_export_window"))).path() + S("/chart_export_bitmap.png"));
}

TEST_F(ChartExport, CaptionIsTheTitleInTheFileOnly)
{
    FChart.SetCaption(S("Kennlinie Ventil 7"));
    QString result;
    // A .wmf name becomes .svg, whose text can be searched. The caption stands in for the title
    // while the file is written, and the title is back afterwards.
    FChart.SaveAsBmp(Path("chart.wmf"), false, result, false);
    EXPECT_EQ(result, Path("chart.svg"));
    const QByteArray svg = Read(result);
    EXPECT_TRUE(svg.contains("Kennlinie Ventil 7"));
    EXPECT_FALSE(svg.contains("window title"));
    EXPECT_EQ(FChart.Chart()->title(), S("window title"));

    // With an empty caption the file shows the chart's own title.
    FChart.SetCaption(QString());
    FChart.SaveAsBmp(Path("plain.svg"), false, result, false);
    EXPECT_TRUE(Read(result).contains("window title"));
}

TEST_F(ChartExport, CancelledDialogTouchesNothing)
{
    // An empty answer stands for a cancelled dialog. The old text in result must be cleared too,
    // or the caller would take it for a written file.
    FDialogAnswer.clear();
    QString result = S("old");
    FChart.SaveAsBmp(S("Chart: A/B"), true, result, false);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(FFilter.contains(S("*.bmp")));
    EXPECT_TRUE(FFilter.contains(S("*.svg")));
    // The name offered in the dialog is made from a title with a slash, which would otherwise read
    // as a folder.
    EXPECT_FALSE(FAskedName.contains(S("/")));

    FDialogAnswer = Path("chosen.bmp");
    FChart.SaveAsBmp(S("chart"), true, result, false);
    EXPECT_EQ(result, Path("chosen.bmp"));
    EXPECT_TRUE(QFile::exists(result));
}

TEST_F(ChartExport, ChangedNameAsksBeforeReplacing)
{
    {
        // The inner block closes the file, so its text is on disk before the export looks for it.
        QFile old(Path("chart.bmp"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep me");
    }
    QString result;
    FReplace = false;
    // The user named chart.png, but chart.bmp is what would be overwritten, so the question is
    // about that file. After a refusal result is empty and the old content stays.
    FChart.SaveAsBmp(Path("chart.png"), false, result, false);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(FConfirmed, QStringList{Path("chart.bmp")});
    EXPECT_EQ(Read(Path("chart.bmp")), QByteArray("keep me"));

    FReplace = true;
    FChart.SaveAsBmp(Path("chart.png"), false, result, false);
    EXPECT_EQ(result, Path("chart.bmp"));
    // A bitmap file starts with the letters BM, which shows that the old text is gone.
    EXPECT_TRUE(Read(result).startsWith("BM"));

    // The name the user gave is replaced without a question.
    FConfirmed.clear();
    // chart.bmp exists from the step above, but this time the name is used as given.
    FChart.SaveAsBmp(Path("chart.bmp"), false, result, false);
    EXPECT_TRUE(FConfirmed.isEmpty());
}

TEST(ChartPrint, ScaledIntoTheRectangleOnly)
{
    TKelChart chart;
    chart.resize(400, 200);
    chart.AddLine(S("Kv"), {{0, 0}, {1, 10}});
    QImage page(1000, 800, QImage::Format_RGB32);
    page.fill(Qt::red);
    const QImage untouched = page;
    {
        // The block ends the painter before the page is compared. A rectangle without width or
        // height must leave every pixel red.
        QPainter p(&page);
        chart.PrintScaled(p, QRect(100, 100, 0, 300), 1000);
        chart.PrintScaled(p, QRect(100, 100, 500, 0), 1000);
    }
    EXPECT_EQ(page, untouched);
    TKelChart narrow;
    // A chart of no width gives no scale to work with, so nothing may be painted here either.
    narrow.resize(0, 200);
    narrow.AddLine(S("Kv"), {{0, 0}, {1, 10}});
    {
        QPainter p(&page);
        narrow.PrintScaled(p, QRect(100, 100, 500, 250), 1000);
    }
    EXPECT_EQ(page, untouched);
    {
        QPainter p(&page);
        // The rectangle covers columns 100 to 599 and rows 100 to 349. Pixels (99, 99) and (600,
        // 350) lie just outside and stay red; (110, 110) lies on the white background.
        chart.PrintScaled(p, QRect(100, 100, 500, 250), 1000);
    }
    EXPECT_EQ(page.pixelColor(99, 99), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(600, 350), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(110, 110), QColor(Qt::white));
}

} // namespace

namespace {

// The texts of an SVG drawing, in order.
QStringList SvgTexts(const QByteArray& svg)
{
    QStringList texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    return texts;
}

TEST(ChartPrint, TheBottomAxisNumbersPrintWholeInAChartHalfAsWideAsThePage)
{
    // A flow axis from 30,000 to 120,000 kg/h, its ten numbers as wide as they come: printed into a rectangle
    // of 1/2.57 of the page (a chart beside another on A4), the chart is laid out 389 units wide.
    TKelChart chart;
    chart.resize(600, 425);
    chart.AddLine(S("Kv"), {{30000, 18}, {120000, 66}});
    // The format is a property of the axis, and SetAxisValues has to run after it to build the
    // labels with it.
    chart.BottomAxis()->setProperty("ValueFormat", S("#,##0.0##"));
    chart.SetAxisValues(chart.BottomAxis(), false);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const QSizeF shown = chart.chart()->size();
    const QStringList labels = chart.BottomAxis()->categoriesLabels();
    // Without this check an axis with few or no labels would pass the loops below unnoticed.
    ASSERT_GE(labels.size(), 8);
    // The drawing is laid out for 389 x 275, far narrower than the 600 x 425 window: 1000 / 2.57
    // is about 389. A label cut short would end in three dots and not match its full text.
    const QStringList texts = SvgTexts(chart.PrintDrawing(QRect(0, 0, 389, 275), 1000));
    for (const QString& label : labels) EXPECT_TRUE(texts.contains(label)) << label.toStdString();
    for (const QString& t : texts) EXPECT_FALSE(t.contains(QLatin1String("..."))) << t.toStdString();
    // The window's layout is back.
    EXPECT_EQ(chart.chart()->size(), shown);
}

} // namespace
