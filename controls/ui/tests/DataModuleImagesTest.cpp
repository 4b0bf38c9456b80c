#include "controls/ui/ControlsUi.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/MxStyle.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

bool SameImage(const QPixmap& a, const QPixmap& b)
{
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Draws every picture of the lists and the named bitmaps, twice as large, with their indexes.
class TContactSheet : public QWidget
{
public:
    explicit TContactSheet(const TDataModuleImages& images) : FImages(images) { resize(20 * 44, 640); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        int y = 4;
        y = Row(p, FImages.ImageListMain, y, 44);
        y = Row(p, FImages.ImageListPrint, y + 6, 80);
        y = Row(p, FImages.ImageListInfoIcon, y + 6, 44);
        int x = 4;
        for (const QString& name : {S("Marker"), S("WANTPRINT"), S("WANTNOTPRINT"), S("FOLDER16"), S("FOLDER32"),
                                    S("DXBARSEARCHCOMBO")}) {
            const QImage img = FImages.Bitmap(name);
            p.drawImage(QRect(x, y + 6, img.width() * 2, img.height() * 2), img);
            p.setPen(Qt::black);
            p.drawText(x, y + 6 + img.height() * 2 + 11, name);
            x += std::max(img.width() * 2, 90) + 10;
        }
    }

private:
    int Row(QPainter& p, const TMxImageList& list, int y, int cell)
    {
        const int perRow = width() / cell;
        const QSize s = list.Size() * 2;
        for (int i = 0; i < list.Count(); ++i) {
            const int x = 4 + (i % perRow) * cell;
            const int top = y + (i / perRow) * (s.height() + 14);
            p.drawPixmap(QRect(QPoint(x, top), s), list.Image(i));
            p.setPen(Qt::darkGray);
            p.drawText(x, top + s.height() + 10, QString::number(i));
        }
        return y + ((list.Count() + perRow - 1) / perRow) * (s.height() + 14);
    }
    const TDataModuleImages& FImages;
};

} // namespace

TEST(DataModuleImages, ProgramStartLoadsTheShippedPictures)
{
    InitControlsUi();
    ASSERT_NE(DataModuleImages(), nullptr);
    ASSERT_NE(MxStyle(), nullptr);
    const TDataModuleImages& m = *DataModuleImages();
    EXPECT_TRUE(m.LoadErrors().isEmpty()) << m.LoadErrors().join(u' ').toStdString();
    struct
    {
        const TMxImageList* List;
        QSize Size;
        int Count;
    } lists[] = {{&m.ImageListMain, {16, 16}, 158},
                 {&m.ImageListPrint, {32, 32}, 5},
                 {&m.ImageListCheckStates, {13, 13}, 0},
                 {&m.ImageListInfoIcon, {9, 13}, 26}};
    for (const auto& l : lists) {
        EXPECT_EQ(l.List->Size(), l.Size);
        ASSERT_EQ(l.List->Count(), l.Count);
        for (int i = 0; i < l.Count; ++i) {
            ASSERT_FALSE(l.List->Image(i).isNull()) << i;
            EXPECT_EQ(l.List->Image(i).size(), l.Size) << i;
        }
    }
    EXPECT_TRUE(m.ImageListMain.Image(158).isNull());
    // The indexes the windows use have pictures of their own; others share the placeholder.
    const QPixmap placeholder = m.ImageListMain.Image(1);
    for (int i : {0, 5, 6, 7, 8, 14, 43, 50, 53, 68, 72, 83, 108, 132})
        EXPECT_FALSE(SameImage(m.ImageListMain.Image(i), placeholder)) << i;
    EXPECT_TRUE(SameImage(m.ImageListMain.Image(157), placeholder));
    const QPixmap infoPlaceholder = m.ImageListInfoIcon.Image(14);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(SameImage(m.ImageListInfoIcon.Image(i), infoPlaceholder), i >= 14 && i <= 19) << i;
    struct
    {
        const char* Name;
        QSize Size;
    } bitmaps[] = {{"Marker", {12, 12}},      {"WANTPRINT", {14, 14}}, {"WANTNOTPRINT", {14, 14}},
                   {"FOLDER32", {96, 32}},    {"FOLDER16", {48, 16}},  {"DXBARSEARCHCOMBO", {16, 16}}};
    for (const auto& b : bitmaps) EXPECT_EQ(m.Bitmap(S(b.Name)).size(), b.Size) << b.Name;
    // The colour keys their users expect: $008080 for the marker, $800080 for the folders.
    EXPECT_EQ(m.Bitmap(S("Marker")).pixelColor(0, 0), QColor(128, 128, 0));
    EXPECT_EQ(m.Bitmap(S("FOLDER16")).pixelColor(0, 0), QColor(128, 0, 128));
    EXPECT_TRUE(m.Bitmap(S("Nothing")).isNull());

    TContactSheet sheet(m);
    SaveScreenshot(sheet, S("images_contact_sheet"));
    DoneControlsUi();
    EXPECT_EQ(DataModuleImages(), nullptr);
}

TEST(DataModuleImages, BadPicturesAreNamedAndLeftEmpty)
{
    QTemporaryDir dir;
    QFile manifest(dir.filePath(S("images.txt")));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write("main 3 missing.png\n"
                   "main 4 wrongsize.png\n"
                   "main 200 good.png\n"
                   "main 5 broken.png\n"
                   "bitmap Unknown good.png\n"
                   "main 6 good.png\n"
                   "nonsense\n");
    manifest.close();
    QImage(16, 16, QImage::Format_ARGB32).save(dir.filePath(S("good.png")));
    QImage(20, 16, QImage::Format_ARGB32).save(dir.filePath(S("wrongsize.png")));
    QFile broken(dir.filePath(S("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG not really");
    broken.close();
    const TDataModuleImages m(dir.path());
    EXPECT_EQ(m.LoadErrors(), (QStringList{S("missing.png"), S("wrongsize.png"), S("good.png"), S("broken.png"),
                                           S("good.png"), S("nonsense")}));
    EXPECT_EQ(m.ImageListMain.Count(), 158);
    EXPECT_TRUE(m.ImageListMain.Image(3).isNull());
    EXPECT_TRUE(m.ImageListMain.Image(4).isNull());
    EXPECT_FALSE(m.ImageListMain.Image(6).isNull());
    const TDataModuleImages none(dir.filePath(S("absent")));
    EXPECT_EQ(none.LoadErrors(), QStringList{S("images.txt")});
    EXPECT_EQ(none.ImageListInfoIcon.Count(), 26);
}

TEST(DataModuleImages, AManifestBeyondItsLimitIsToldAndNotRead)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;
    QImage(16, 16, QImage::Format_ARGB32).save(dir.filePath(S("good.png")));
    QFile manifest(dir.filePath(S("images.txt")));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write("main 6 good.png\n");
    ASSERT_TRUE(manifest.resize(qint64(200) << 20)); // sparse: 200 MB of zeros behind the line
    manifest.close();
    const TDataModuleImages m(dir.path());
    EXPECT_EQ(m.LoadErrors(), QStringList{S("images.txt")});
    EXPECT_TRUE(m.ImageListMain.Image(6).isNull());
    const auto calls = ui.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Message.Msg,
              S("Die Datei %1 ist groesser als 256 kB und wird nicht gelesen.").arg(manifest.fileName()));
    EXPECT_EQ(calls[0].Message.DlgType, mtWarning);
}
