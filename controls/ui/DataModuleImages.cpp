/*
 * Loads the shared pictures from a folder by reading a text manifest line by line and hands them
 * out through one instance owned here. A line names a kind or list, a name or index, and a PNG
 * file; it ends up in a named bitmap, in a place of an image list, or as that list's placeholder.
 * A bad line is noted in FLoadErrors and skipped, so one broken picture does not stop the rest.
 * Once the manifest is read, the placeholders fill the places that are still empty.
 */
#include "controls/ui/DataModuleImages.h"

#include "foundation/text/StartFiles.h"
#include "foundation/ui/UiService.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <memory>

namespace {

// Owns the single instance. DataModuleImages() lends out the bare pointer, which dangles once
// FreeDataModuleImages has run.
std::unique_ptr<TDataModuleImages> gImages;

// A line per picture: a few kilobytes; a manifest far beyond is no manifest and would stall the start.
constexpr qint64 cMaxManifestSize = qint64(256) << 10;

// The names a "bitmap" line may use, compared with regard to case. A picture under another name is
// refused and noted as an error, so a new bitmap has to be entered here as well.
const QStringList cBitmapNames = {QStringLiteral("Marker"),   QStringLiteral("WANTPRINT"),
                                  QStringLiteral("WANTNOTPRINT"), QStringLiteral("FOLDER32"),
                                  QStringLiteral("FOLDER16"), QStringLiteral("DXBARSEARCHCOMBO"),
                                  // the pictures of a printout
                                  QStringLiteral("PEN"), QStringLiteral("CALCULATOR"), QStringLiteral("NOCALCULATOR"),
                                  QStringLiteral("BOOK"), QStringLiteral("NOBOOK"), QStringLiteral("ERROR"),
                                  QStringLiteral("FATALWARNING"), QStringLiteral("WARNING"), QStringLiteral("HINT"),
                                  QStringLiteral("CORRECT"), QStringLiteral("MISSING"), QStringLiteral("CBCHECKED"),
                                  QStringLiteral("CBUNCHECKED"), QStringLiteral("RBCHECKED"),
                                  QStringLiteral("RBUNCHECKED")};

} // namespace

// The list starts with count null pixmaps; Load later recognises an unfilled place by that null.
TMxImageList::TMxImageList(QSize size, int count) : FSize(size), FImages(static_cast<std::size_t>(count)) {}

QPixmap TMxImageList::Image(int index) const
{
    if (index < 0 || index >= Count()) return QPixmap();
    return FImages[static_cast<std::size_t>(index)];
}

void TMxImageList::SetImage(int index, const QPixmap& image)
{
    // An index outside the list is ignored without a word, and the size of the picture is not
    // compared with FSize. Load checks both before it calls.
    if (index >= 0 && index < Count()) FImages[static_cast<std::size_t>(index)] = image;
}

TDataModuleImages::TDataModuleImages(const QString& folder)
{
    Load(folder);
}

QString TDataModuleImages::DefaultFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/images");
}

void TDataModuleImages::Load(const QString& folder)
{
    const QDir dir(folder);
    const QString manifestPath = dir.filePath(QStringLiteral("images.txt"));
    QByteArray manifest;
    const TStartFileRead read = ReadStartFile(manifestPath, cMaxManifestSize, manifest);
    // Every failure is noted, but a message appears just for a file that is too large or
    // unreadable. With any other result the program goes on quietly without pictures.
    if (read != TStartFileRead::sfRead) {
        FLoadErrors << QStringLiteral("images.txt");
        if (read == TStartFileRead::sfTooLarge)
            KelMessageDlg(StartFileTooLargeText(manifestPath, cMaxManifestSize), mtWarning, MsgButtons({mbOK}), 0);
        else if (read == TStartFileRead::sfUnreadable)
            ReportStartFileOnce(manifestPath, StartFileDamagedText(manifestPath));
        return;
    }
    const auto listOf = [this](const QString& name) -> TMxImageList* {
        if (name == u"main") return &ImageListMain;
        if (name == u"print") return &ImageListPrint;
        if (name == u"info") return &ImageListInfoIcon;
        return nullptr;
    };
    // Placeholders wait until the whole manifest is read, so their line may stand anywhere in it.
    // If a list has two, the first one fills the gaps and the second finds none.
    std::vector<std::pair<TMxImageList*, QPixmap>> placeholders;
    QTextStream in(manifest);
    // listed tells a manifest with content from one that is empty or holds just comments; the
    // latter gives no message at the end.
    bool listed = false;
    int loaded = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        listed = true;
        // For example "main 12 open.png": list, index, file. The split is at blanks, so a file
        // name cannot contain one, and fields after the third are ignored.
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 3) {
            FLoadErrors << line;
            continue;
        }
        QImage image;
        if (!image.load(dir.filePath(f[2]), "PNG")) {
            FLoadErrors << f[2];
            continue;
        }
        if (f[0] == u"bitmap") {
            if (cBitmapNames.contains(f[1])) {
                FBitmaps.insert(f[1], image);
                ++loaded;
            } else {
                FLoadErrors << f[2];
            }
            continue;
        }
        TMxImageList* list = listOf(f[0]);
        // Pictures are not scaled: one for "info" must measure exactly 9 x 13, or it is refused.
        if (!list || image.size() != list->Size()) {
            FLoadErrors << f[2];
            continue;
        }
        const QPixmap pixmap = QPixmap::fromImage(image);
        if (f[1] == u"placeholder") {
            placeholders.emplace_back(list, pixmap);
            ++loaded;
            continue;
        }
        bool ok = false;
        const int index = f[1].toInt(&ok);
        // toInt leaves ok false for text that is no number, so a misspelt "placeholder" ends here
        // as an error.
        if (!ok || index < 0 || index >= list->Count()) {
            FLoadErrors << f[2];
            continue;
        }
        list->SetImage(index, pixmap);
        ++loaded;
    }
    // An index whose own picture was refused above is still null at this point and gets the
    // placeholder too.
    for (const auto& [list, pixmap] : placeholders)
        for (int i = 0; i < list->Count(); ++i)
            if (list->Image(i).isNull()) list->SetImage(i, pixmap);
    // A manifest of which not one line names a picture is some other file: the program draws without its
    // pictures, as without a manifest, and says so once.
    if (listed && loaded == 0) ReportStartFileOnce(manifestPath, StartFileDamagedText(manifestPath));
}

TDataModuleImages* DataModuleImages()
{
    return gImages.get();
}

void CreateDataModuleImages()
{
    // A second call keeps the existing instance, so pointers already handed out stay valid.
    if (!gImages) gImages = std::make_unique<TDataModuleImages>();
}

void FreeDataModuleImages()
{
    gImages.reset();
}
