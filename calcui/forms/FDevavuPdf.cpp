// PDF output of the base forms: QPdfWriter draws, qpdf (calcui/forms/qpdf/) sets the document properties and encrypts.
#include "calcui/forms/FDevavu.h"

#include "calcui/forms/FPreview.h"
#include "calcui/forms/qpdf/PdfProtect.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>


#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString cPreviewName = QStringLiteral("mxpreview.pdf");
const QString cWatermarkFont = QStringLiteral("DejaVu Sans");
constexpr int cWatermarkPointSize = 36;
constexpr int cWatermarkAngle = 45;
constexpr QRgb cWatermarkColor = 0xC0C0C0;
// The watermark's offset from the page centre, in points.
constexpr int cWatermarkDX = 120;
constexpr int cWatermarkDY = -120;
// Only previews use this; a saved file keeps the writer's own default resolution, so drawing code
// must take its sizes from PageRect() or Device() and not from fixed pixel counts.
constexpr int cPreviewResolution = 600;

// The text is translated before the insertion, so a translation has to keep the "%s" or the file
// name is missing from the message.
QString Fmt(const char* text, const QString& arg)
{
    return Translate(text).replace(QStringLiteral("%s"), arg);
}

// A folder of ours that nobody else can plant: a real directory (no link), owned by us, mode 0700.
bool PrivateFolder(const QString& path)
{
    // lstat looks at the entry itself, so a link is seen as a link and fails the directory test
    // below even when it points to a proper folder.
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0) {
        // Only a missing entry is created. mkdir makes one level and fails if something has
        // appeared there in the meantime, which also refuses the folder.
        if (errno != ENOENT || ::mkdir(p.constData(), 0700) != 0) return false;
        // st still holds nothing from the failed first call, so owner and mode are read afresh
        // from the new folder.
        if (::lstat(p.constData(), &st) != 0) return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // A folder of ours with wider rights is narrowed, not refused: 0755 differs from 0700 and is
    // changed.
    if ((st.st_mode & 0777) != 0700 && ::chmod(p.constData(), 0700) != 0) return false;
    return true;
}

bool IsLink(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string Utf8(const QString& s)
{
    return s.toUtf8().toStdString();
}

} // namespace

QString GetATempFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The runtime folder must already exist to be used; the cache folder may be missing and is
    // made by mkpath. If that fails, mkdir in PrivateFolder finds no parent and the result is
    // empty.
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty()) return QString();
    QDir().mkpath(base);
    const QString product = QDir(base).filePath(Translate(cProgNameVersion));
    const QString previews = QDir(product).filePath(QStringLiteral("Previews"));
    // The order matters: the product folder has to exist before mkdir can make "Previews" in it,
    // and a refused product folder stops the check before anything is made below it.
    if (!PrivateFolder(product) || !PrivateFolder(previews)) return QString();
    return previews;
}

QString PDFOwnerPassword()
{
    const QString set = RegReadStr(QStringLiteral("MainOptions"), QStringLiteral("PDFOwnerPassword"), QString());
    if (!set.isEmpty()) return set;
    // No built-in password: each document gets its own, which nobody keeps.
    QString random;
    // Four 32-bit values of eight hex digits each give 32 characters. The padding keeps the length
    // fixed: 0x1a2b becomes "00001a2b".
    for (int i = 0; i < 4; ++i)
        random += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0'));
    return random;
}

// ---- TPdfPrintTarget

TPdfPrintTarget::TPdfPrintTarget(QPdfWriter& writer, QString watermark)
    : FWriter(writer), FWatermark(std::move(watermark)), FPainter(std::make_unique<QPainter>())
{
    // begin opens the first page, so its watermark is painted here; the later pages get theirs
    // from NewPage.
    if (!FPainter->begin(&FWriter)) throw EPDFException(Translate("Das PDF-Dokument kann nicht begonnen werden."));
    PaintWatermark();
}

TPdfPrintTarget::~TPdfPrintTarget()
{
    End();
}

QPainter& TPdfPrintTarget::Painter()
{
    return *FPainter;
}

QPagedPaintDevice& TPdfPrintTarget::Device()
{
    return FWriter;
}

QRect TPdfPrintTarget::PageRect() const
{
    // Computed on each call from the writer's current layout and resolution, so a change of either
    // shows at once.
    return FWriter.pageLayout().paintRectPixels(FWriter.resolution());
}

bool TPdfPrintTarget::Active() const
{
    return FPainter && FPainter->isActive();
}

void TPdfPrintTarget::End()
{
    // May be called repeatedly: PrintToFile ends the painter itself, and the destructor then finds
    // it inactive.
    if (Active()) FPainter->end();
}

void TPdfPrintTarget::NewPage()
{
    FWriter.newPage();
    PaintWatermark();
}

void TPdfPrintTarget::PaintWatermark()
{
    if (FWatermark.isEmpty()) return;
    QPainter& p = *FPainter;
    // The window's own font, pen and transformation come back with restore, so a page break in the
    // middle of PrintAsPDF does not alter its drawing state.
    p.save();
    QFont font(cWatermarkFont);
    font.setPointSize(cWatermarkPointSize);
    p.setFont(font);
    p.setPen(QColor(cWatermarkColor));
    // Device pixels per point. At the preview's 600 dpi this is 8.33, so the offset of 120 points
    // becomes 1000 pixels to the right and, as y grows downwards, -120 becomes 1000 pixels up.
    const double perPoint = FWriter.resolution() / 72.0;
    const QRect page = PageRect();
    p.translate(page.center() + QPointF(cWatermarkDX * perPoint, cWatermarkDY * perPoint));
    // Positive angles turn clockwise in Qt; the negative one makes the text rise from left to
    // right.
    p.rotate(-cWatermarkAngle);
    const QRect box = p.fontMetrics().boundingRect(FWatermark);
    // The origin is now the shifted centre. drawText takes the left end of the baseline, so half
    // the width centres the text and a quarter of the height lowers the baseline.
    p.drawText(QPoint(-box.width() / 2, box.height() / 4), FWatermark);
    p.restore();
}

// ---- TFormDevavu: PDF

void TFormDevavu::PrintToFile(const QString& target, const QString& watermark, bool preview)
{
    // The document is built in the system's temporary folder and its bytes are written to target
    // only at the end; a failure while drawing leaves an existing target untouched. The scratch
    // file is removed when this object goes.
    QTemporaryFile scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("pelmora-pdf-XXXXXX.pdf")));
    if (!scratch.open())
        throw EPDFException(Fmt("Die PDF-Datei konnte nicht in %s erstellt werden.", QDir::tempPath()));
    {
        QPdfWriter writer(&scratch);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setCreator(Translate(cProgNameVersion));
        writer.setTitle(windowTitle());
        if (preview) {
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(cPreviewResolution);
        }
        // Comes after size, margins and preview settings, so an override receives the finished
        // standard layout, and before the painter begins, so the first page already has it.
        writer.setPageLayout(PDFPageLayout(writer.pageLayout()));
        // Inside this block the name hides the path parameter target. Declared after the writer,
        // it is destroyed first, so the painter ends while the writer still exists.
        TPdfPrintTarget target(writer, watermark);
        FPrintTarget = &target;
        try {
            PrintAsPDF();
        } catch (...) {
            // The print target is a local object; without this reset PrintTarget() would return a
            // dangling pointer after a failed print.
            FPrintTarget = nullptr;
            throw;
        }
        FPrintTarget = nullptr;
        // Ending the painter completes the PDF, which must happen before the scratch file is
        // closed and read again.
        target.End();
    }
    scratch.close();
    DoSetPDFFileProperties(scratch.fileName());
    // Opened anew by name, because the step before has rewritten the file under that name.
    QFile done(scratch.fileName());
    if (!done.open(QIODevice::ReadOnly)) throw EPDFException(Fmt("Auf die Datei %s kann nicht zugegriffen werden.", target));
    QString error;
    if (!WriteFileAtomically(target, done.readAll(), error))
        throw EPDFException(Fmt("Die Datei %s konnte nicht gespeichert werden.", target) + QLatin1Char('\r') + error);
}

void TFormDevavu::DoSetPDFFileProperties(const QString& fileName)
{
    CryptPDF(fileName, windowTitle(), QString(), GetWindowsNetUserName(), QString());
}

void TFormDevavu::CryptPDF(const QString& fileName, const QString& title, const QString& subject,
                           const QString& author, const QString& keyWords)
{
    // Read once, so the "protected" or "unprotected" in the creator text agrees with the
    // encryption chosen below.
    const bool lock = MainOptions().PDFLock();
    TPdfProperties props;
    props.Creator = Utf8(QStringLiteral("%1 (%2protected)").arg(Translate(cProgNameVersion), lock ? QString() : QStringLiteral("un")));
    props.Title = Utf8(title);
    props.Subject = Utf8(subject);
    props.Author = Utf8(author);
    props.Keywords = Utf8(keyWords);
    if (lock) {
        props.Lock = MainOptions().PDF4compatible() ? TPdfLock::Rc4For14Readers : TPdfLock::Aes128;
        props.OwnerPassword = Utf8(PDFOwnerPassword());
    }
    std::string out;
    bool readFailed = false;
    // The result is collected in memory, so the input can be read to its end before the same file
    // is replaced.
    if (!ProtectPdf(QFile::encodeName(fileName).toStdString(), props, out, readFailed)) {
        if (readFailed) throw EPDFException(Fmt("Auf die Datei %s kann nicht zugegriffen werden.", fileName));
        throw EPDFException(Fmt("Die Datei %s konnte nicht gespeichert werden.", fileName));
    }
    const QByteArray bytes(out.data(), static_cast<qsizetype>(out.size()));
    QString error;
    if (!WriteFileAtomically(fileName, bytes, error))
        throw EPDFException(Fmt("Die Datei %s konnte nicht gespeichert werden.", fileName));
}

void TFormDevavu::SaveAsPDF(const QString& proposedName, const QString& watermark, bool showDialog,
                            QString& fileName)
{
    // A cancelled file dialog thus leaves the caller with an empty name.
    fileName.clear();
    try {
        if (showDialog) {
            TFileRequest request;
            request.kind = TFileRequest::fkSave;
            request.DefaultExt = QStringLiteral("pdf");
            request.Filter = QStringLiteral("%1|*.pdf").arg(Translate("Adobe Acrobat Dokument"));
            try {
                request.FileName = ValidFileName(proposedName);
            } catch (const std::exception&) {
                // A proposed name that ValidFileName rejects only leaves the dialog's name field
                // empty; the user can still enter one.
                request.FileName.clear();
            }
            UiService().ProcessEvents();
            if (!UiService().ChooseFile(request)) return;
            const QFileInfo chosen(request.FileName);
            // Replaces the last extension only: "plan.v2.txt" becomes "plan.v2.pdf". Without the
            // dialog the proposed name is taken as it is.
            fileName = QDir(chosen.path()).filePath(chosen.completeBaseName() + QStringLiteral(".pdf"));
        } else {
            fileName = proposedName;
        }
        // The old file stays until the new one is complete; one that cannot be replaced is refused first.
        const QFileInfo target(fileName);
        if (target.exists() && (!target.isFile() || !target.isWritable()))
            throw EPDFException(Fmt("Die Datei %s kann nicht geloescht werden.", fileName));
        const TFilePermissions rights = InitPermissions(target.absolutePath());
        if (!rights.CanWrite || !rights.CanCreate)
            throw EPDFException(Fmt("Die PDF-Datei konnte nicht in %s erstellt werden.", target.absolutePath()) +
                                QLatin1Char('\r') +
                                Translate("Pruefen Sie bitte, ob der Ordner existiert und ob Sie ueber "
                                          "ausreichende Rechte verfuegen."));
        if (!PDFPrintInit(showDialog)) return;
        UiService().ProcessEvents();
        // Set after the dialogs; unwinding ends it before the error message below appears.
        TBusyCursorGuard busy;
        PrintToFile(fileName, watermark, false);
    } catch (const std::exception& e) {
        // Without the dialog the caller gets the exception; with it the error is reported here and
        // the method returns normally.
        if (!showDialog) throw;
        KelMessageDlg(Translate("Beim Erstellen des PDF-Dokuments ist ein Fehler aufgetreten.") +
                          QStringLiteral("\r\r") + QString::fromUtf8(e.what()),
                      mtError, MsgButtons({mbOK}), 0);
    }
}

void TFormDevavu::CreateTempPDF(const QString& watermark, QString& fileName)
{
    const QString folder = GetATempFolder();
    if (folder.isEmpty()) throw EPDFException(Translate("Der temporaere Windowsordner konnte nicht ermittelt werden."));
    fileName = QDir(folder).filePath(cPreviewName);
    TBusyCursorGuard busy;
    // The link test is separate because QFileInfo follows links and reports one with a missing
    // destination as not existing.
    if (IsLink(fileName) || (QFileInfo::exists(fileName) && !QFileInfo(fileName).isFile()))
        throw EPDFException(Fmt("Die Datei %s kann nicht geloescht werden.", fileName));
    PrintToFile(fileName, watermark, true);
}

void TFormDevavu::ShowPreview(bool showDialog, const QString& watermark)
{
    try {
        if (!PDFPrintInit(showDialog)) return;
        QString name;
        CreateTempPDF(watermark, name);
        // CreateTempPDF can be overridden; an empty name from it means there is nothing to show.
        if (name.isEmpty()) return;
        TFormPreview preview(nullptr);
        preview.Navigate(name);
        preview.exec();
    } catch (const std::exception& e) {
        // Unlike SaveAsPDF, errors are reported here whatever showDialog says.
        KelMessageDlg(Translate("Beim Erstellen der Druckvoransicht ist ein Fehler aufgetreten.") + QLatin1Char('\r') +
                          QString::fromUtf8(e.what()),
                      mtError, MsgButtons({mbOK}), 0);
    }
}
