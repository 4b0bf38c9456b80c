// The manifest "images.txt" of the program's pictures, read beside pictures of each list's size and of a wrong
// one. Every list keeps its length and holds only pictures of its size.
// fuzz-links: controls_ui
#include "controls/ui/DataModuleImages.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QImage>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartGui();
    const QDir dir(FuzzScratchFolder());
    for (const QSize& s : {QSize(16, 16), QSize(32, 32), QSize(13, 13), QSize(9, 13), QSize(1, 1)}) {
        QImage image(s, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        image.save(dir.filePath(QStringLiteral("i%1x%2.png").arg(s.width()).arg(s.height())), "PNG");
    }
    FuzzScratchFile(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\nnot a picture"));
    return 0;
}

namespace {

void CheckList(const TMxImageList& list, int count)
{
    if (list.Count() != count) FuzzFault("an image list changed its length");
    for (int i = 0; i < list.Count(); ++i) {
        const QPixmap p = list.Image(i);
        if (!p.isNull() && p.size() != list.Size()) FuzzFault("an image list holds a picture of another size");
    }
    if (!list.Image(-1).isNull() || !list.Image(list.Count()).isNull()) FuzzFault("an index outside a list shows a picture");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzScratchFile(QStringLiteral("images.txt"), FuzzBytes(data, size));
    TDataModuleImages images(FuzzScratchFolder());
    CheckList(images.ImageListMain, 158);
    CheckList(images.ImageListPrint, 5);
    CheckList(images.ImageListCheckStates, 0);
    CheckList(images.ImageListInfoIcon, 26);
    for (const QString& name : images.BitmapNames())
        if (images.Bitmap(name).isNull()) FuzzFault("a named bitmap is empty");
    return 0;
}
