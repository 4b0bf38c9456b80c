/*
 * Checks saving a form as PDF and previewing it by writing real files into a temporary folder and
 * reading them back, as document facts or as a rendered page. The fixture's print handler draws
 * one line of text, counts its calls and throws on demand, so a test steers content and failure
 * through the fixture's fields. Answers to dialogs come from a scripted service and have to be
 * queued before the call that asks. The lock and compatibility options are global, so the fixture
 * saves them at the start and puts them back at the end.
 */
#include "calcui/forms/FPreview.h"
#include "calcui/forms/tests/FormsFixture.h"
#include "calcui/forms/tests/PdfReadBack.h"

#include "foundation/process/KelProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "testsupport/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QTemporaryDir>
#include <QTimer>


#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. A reference for a
// later comparison therefore needs a check that it is not empty, or two failed reads would count
// as equal.
QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The empty default stands for the user password, with which a locked file opens too. Pass the
// owner password instead to learn from the facts whether it matched.
TPdfFacts Inspect(const QString& name, const char* password = "")
{
    return InspectPdf(QFile::encodeName(name).toStdString(), password);
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The count of light grey pixels (the watermark's $C0C0C0, anti-aliased) in the page's middle.
int GreyPixels(const QImage& page)
{
    // Only the middle half of the width and height is counted: on a page of 793 x 1123 pixels x
    // runs from 198 to 593 and y from 280 to 841. $C0 is 192 and lies inside 150 to 230, while
    // white (255) and black (0) fall outside. The two differences below 8 keep coloured pixels
    // out.
    int n = 0;
    for (int y = page.height() / 4; y < page.height() * 3 / 4; ++y)
        for (int x = page.width() / 4; x < page.width() * 3 / 4; ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 150 && c.red() < 230 && qAbs(c.red() - c.green()) < 8 && qAbs(c.red() - c.blue()) < 8) ++n;
        }
    return n;
}

QImage Render(const QString& file)
{
    QPdfDocument doc;
    // A file that does not load gives a null image. Callers must test isNull() first, because
    // GreyPixels would find 0 in it, the same as on a page without a watermark.
    if (doc.load(file) != QPdfDocument::Error::None) return QImage();
    // Points are 1/72 inch and the image is made at 96 pixels per inch, so a page of 595 x 842
    // points becomes 793 x 1123 pixels.
    const QSizeF points = doc.pagePointSize(0);
    return doc.render(0, (points * (96.0 / 72.0)).toSize());
}

// Gives each test its own form, folder and scripted answers. FFailPrint and FText are read by the
// print handler when it runs, so a test may change them between two saves of the same form.
class PdfTest : public testing::Test
{
protected:
    PdfTest()
    {
        EnsureCalcUi();
        FSavedLock = MainOptions().PDFLock();
        FSavedCompatible = MainOptions().PDF4compatible();
        FForm.Print = [this](TPdfPrintTarget& t) {
            // Counted before the throw, so FPrints tells how often printing was started, not how
            // often it succeeded.
            ++FPrints;
            if (FFailPrint) throw EMxException(QStringLiteral("Drucker klemmt"));
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSize(12);
            t.Painter().setFont(f);
            t.Painter().setPen(Qt::black);
            t.Painter().drawText(t.PageRect().topLeft() + QPoint(300, 600), FText);
        };
    }
    ~PdfTest() override
    {
        // Runs after a failed assertion as well, so a test that stops early does not hand its lock
        // or compatibility setting to the next one.
        MainOptions().SetPDFLock(FSavedLock);
        MainOptions().SetPDF4compatible(FSavedCompatible);
    }
    QString Target(const QString& name = QStringLiteral("Ventil.pdf")) const { return FDir.filePath(name); }

    TScriptedUiService FUi;
    // Declared after FUi and so destroyed before it: the scope ends while its service still
    // exists.
    TUiServiceScope FScope{FUi};
    QTemporaryDir FDir;
    TTestForm FForm;
    int FPrints = 0;
    bool FFailPrint = false;
    QString FText = QStringLiteral("Seite 1: Ventil V-101");
    bool FSavedLock = true;
    bool FSavedCompatible = false;
};

} // namespace

TEST_F(PdfTest, PropertiesAreWrittenAndAnUnprotectedFileIsNotEncrypted)
{
    MainOptions().SetPDFLock(false);
    QString name;
    // The arguments are the target, the watermark text, whether to ask with a dialog, and the
    // variable that receives the name of the written file.
    FForm.SaveAsPDF(Target(), QString(), false, name);
    EXPECT_EQ(name, Target());
    EXPECT_EQ(FPrints, 1);
    const TPdfFacts pdf = Inspect(name);
    ASSERT_TRUE(pdf.Opened);
    EXPECT_FALSE(pdf.Encrypted);
    EXPECT_EQ(Q(pdf.Creator), QStringLiteral("DEVAVU 7.0 (unprotected)"));
    // The title is not taken from the target, whose base name is only "Ventil".
    EXPECT_EQ(Q(pdf.Title), QStringLiteral("Ventil V-101"));
    EXPECT_EQ(Q(pdf.Author), GetWindowsNetUserName());
    EXPECT_EQ(pdf.Pages, 1);
}

TEST_F(PdfTest, ALockedFileIsEncryptedByTheChosenMethod)
{
    MainOptions().SetPDFLock(true);
    struct Row
    {
        bool compatible;
        int revision;
        int version;
        bool aes; // the crypt filters' method, which only version 4 has
    };
    // PDF 1.4 readers: RC4 with 40 bits (revision 2); otherwise AES with 128 bits (revision 4).
    for (const Row& r : {Row{true, 2, 1, false}, Row{false, 4, 4, true}}) {
        MainOptions().SetPDF4compatible(r.compatible);
        QString name;
        FForm.SaveAsPDF(Target(), QString(), false, name);
        const TPdfFacts pdf = Inspect(name); // the empty user password opens it
        ASSERT_TRUE(pdf.Opened);
        ASSERT_TRUE(pdf.Encrypted);
        EXPECT_EQ(pdf.R, r.revision);
        EXPECT_EQ(pdf.V, r.version);
        // The permissions do not depend on the method: both rows expect the same value.
        EXPECT_EQ(pdf.P, -12);
        EXPECT_EQ(pdf.StreamAes, r.aes);
        EXPECT_EQ(Q(pdf.Creator), QStringLiteral("DEVAVU 7.0 (protected)"));
        EXPECT_EQ(Q(pdf.Title), QStringLiteral("Ventil V-101"));
    }
}

TEST_F(PdfTest, TheSetOwnerPasswordIsUsedAndOtherwiseEachDocumentHasItsOwn)
{
    // Without a stored password two calls give two different ones. This has to be checked before
    // the setting is written, because from then on the stored text is returned.
    EXPECT_NE(PDFOwnerPassword(), PDFOwnerPassword());
    RegWriteStr(QStringLiteral("MainOptions"), QStringLiteral("PDFOwnerPassword"), QStringLiteral("geheim"));
    EXPECT_EQ(PDFOwnerPassword(), QStringLiteral("geheim"));
    MainOptions().SetPDFLock(true);
    QString name;
    FForm.SaveAsPDF(Target(), QString(), false, name);
    const TPdfFacts pdf = Inspect(name, "geheim");
    ASSERT_TRUE(pdf.Opened);
    // Opening alone would prove little, since the empty user password opens a locked file too. The
    // flag tells that "geheim" was accepted as the owner's.
    EXPECT_TRUE(pdf.OwnerPasswordMatched);
    RegDeleteValue(QStringLiteral("MainOptions"), QStringLiteral("PDFOwnerPassword"));
}

TEST_F(PdfTest, TheWatermarkShowsUnderTheContentOnlyWhenGiven)
{
    MainOptions().SetPDFLock(false);
    QString plain, marked;
    FForm.SaveAsPDF(Target(QStringLiteral("plain.pdf")), QString(), false, plain);
    FForm.SaveAsPDF(Target(QStringLiteral("marked.pdf")), QStringLiteral("ENTWURF"), false, marked);
    const QImage a = Render(plain);
    const QImage b = Render(marked);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    // A4 portrait.
    EXPECT_LT(a.width(), a.height());
    // 210 / 297 is 0.707; 793 / 1123 gives 0.706, so the tolerance of 0.01 covers the rounding to
    // whole pixels.
    EXPECT_NEAR(a.width() / double(a.height()), 210.0 / 297.0, 0.01);
    // The text's anti-aliased edges could be grey as well. Zero holds because the handler draws
    // its line outside the counted middle; moving the text there would upset this comparison.
    EXPECT_EQ(GreyPixels(a), 0);
    EXPECT_GT(GreyPixels(b), 200);
    b.save(QDir(ScreenshotFolder()).filePath(QStringLiteral("pdf_page_watermark.png")));
}

TEST_F(PdfTest, ACancelledDialogWritesNothing)
{
    TScriptedUiService::Answer cancel;
    cancel.Accepted = false;
    FUi.Script(cancel);
    // Starts with a value, so that the empty name afterwards shows that the cancelled call cleared
    // it.
    QString name = QStringLiteral("x");
    // With the dialog the first argument is no path of a file to write; the name comes from the
    // answer.
    FForm.SaveAsPDF(QStringLiteral("Ventil V-101"), QString(), true, name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(FPrints, 0);
    EXPECT_TRUE(QDir(FDir.path()).isEmpty());

    // A chosen name gets the extension ".pdf".
    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = Target(QStringLiteral("Bericht.txt"));
    FUi.Script(chosen);
    FForm.SaveAsPDF(QStringLiteral("Ventil V-101"), QString(), true, name);
    // The extension is replaced and not appended: "Bericht.txt" becomes "Bericht.pdf", not
    // "Bericht.txt.pdf".
    EXPECT_EQ(name, Target(QStringLiteral("Bericht.pdf")));
    EXPECT_TRUE(QFileInfo::exists(name));
}

TEST_F(PdfTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    MainOptions().SetPDFLock(false);
    QString name;
    FForm.SaveAsPDF(Target(), QString(), false, name);
    const QByteArray old = Bytes(name);
    ASSERT_FALSE(old.isEmpty());

    FFailPrint = true;
    // Without the dialog the handler's exception reaches the caller. The file must still hold the
    // old bytes, so a save may not touch the target before printing has succeeded.
    EXPECT_THROW(FForm.SaveAsPDF(Target(), QString(), false, name), EMxException);
    EXPECT_EQ(Bytes(Target()), old);

    // With the dialog the failure is a message.
    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = Target();
    FUi.Script(chosen);
    FForm.SaveAsPDF(QStringLiteral("Ventil"), QString(), true, name);
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    // The message joins a fixed sentence and the exception's own text with two carriage returns.
    // Only the start is compared.
    EXPECT_TRUE(FUi.MessageCalls()[0].Message.Msg.startsWith(
        QStringLiteral("Beim Erstellen des PDF-Dokuments ist ein Fehler aufgetreten.\r\rDrucker klemmt")));
    EXPECT_EQ(Bytes(Target()), old);

    // A target that cannot be replaced is refused before anything is printed.
    FFailPrint = false;
    // The failed attempts above were counted too, so the comparison needs the number reached here
    // and not a fixed one.
    const int prints = FPrints;
    // A folder under the target's name cannot be deleted as a file, which makes the replacement
    // impossible for root as well.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Ordner.pdf")));
    try {
        FForm.SaveAsPDF(Target(QStringLiteral("Ordner.pdf")), QString(), false, name);
        ADD_FAILURE();
    } catch (const EPDFException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Die Datei %1 kann nicht geloescht werden.").arg(Target(QStringLiteral("Ordner.pdf"))));
    }
    EXPECT_EQ(FPrints, prints);
    ASSERT_TRUE(QFile::setPermissions(Target(), QFileDevice::ReadOwner));
    // Root may write a file in spite of its mode, so for root the case runs only if the file
    // really reports as not writable. For other users it always runs. The folder itself stays
    // writable and would let the file be deleted, so the refusal has to come from looking at the
    // file's own permission.
    if (::geteuid() != 0 || !QFileInfo(Target()).isWritable()) {
        try {
            FForm.SaveAsPDF(Target(), QString(), false, name);
            ADD_FAILURE();
        } catch (const EPDFException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Die Datei %1 kann nicht geloescht werden.").arg(Target()));
        }
        EXPECT_EQ(FPrints, prints);
    }
    EXPECT_EQ(Bytes(Target()), old);
}

TEST_F(PdfTest, APreviewReplacesTheLastOneInAPrivateFolder)
{
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // The preview folder is looked up below this variable, so the test sees only its own files and
    // leaves the user's real previews alone.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    MainOptions().SetPDFLock(false);

    QString first, second;
    FForm.CreateTempPDF(QString(), first);
    EXPECT_EQ(first, runtime.path() + QStringLiteral("/DEVAVU 7.0/Previews/mxpreview.pdf"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(first).path()).constData(), &st), 0);
    // The mask drops the file type bits. 0700 leaves the folder to its owner alone, which matters
    // because the preview file has a fixed, predictable name.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const QByteArray old = Bytes(first);
    FText = QStringLiteral("Seite 1: anderer Inhalt");
    FForm.CreateTempPDF(QStringLiteral("ENTWURF"), second);
    EXPECT_EQ(second, first);
    EXPECT_NE(Bytes(second), old);
    // Hidden files are counted too, so a temporary file left over from the replacement would show
    // here.
    EXPECT_EQ(QDir(QFileInfo(first).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The preview window shows the file.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TFormPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Druckansicht"));
        EXPECT_EQ(preview->Document()->pageCount(), 1);
        EXPECT_EQ(preview->minimumSize(), QSize(547, 358));
        QTest::qWait(500); // the view renders its pages in the background
        SaveScreenshot(*preview, QStringLiteral("pdf_preview"));
        preview->accept();
    });
    FForm.ShowPreview(false, QStringLiteral("ENTWURF"));
    EXPECT_TRUE(FUi.MessageCalls().empty());

    // A folder planted as a link is refused.
    QDir(runtime.path()).rename(QStringLiteral("DEVAVU 7.0"), QStringLiteral("moved"));
    ASSERT_TRUE(QFile::link(runtime.path() + QStringLiteral("/moved"), runtime.path() + QStringLiteral("/DEVAVU 7.0")));
    EXPECT_TRUE(GetATempFolder().isEmpty());
    QString refused;
    EXPECT_THROW(FForm.CreateTempPDF(QString(), refused), EPDFException);
    qputenv("XDG_RUNTIME_DIR", saved);
}
