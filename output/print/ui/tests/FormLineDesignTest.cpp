// The header and footer designer as a user works it: schemes opened and saved, elements and formats put
// on a selection, pictures, and what reaches the printed page.

#include "PrintTestSupport.h"

#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "output/print/LineDesign.h"
#include "output/print/ui/FormLineDesign.h"
#include "output/print/ui/PictureFiler.h"
#include "output/print/ui/PrintHelpers.h"
#include "output/print/ui/RichText.h"
#include "output/print/ui/RtfCodec.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Drives a real designer form against a temporary template folder, with message boxes and file
// choices answered from a script. Tests write a scheme with Design(), load it by name into FForm,
// work the controls and read the saved file back through TLineDesign. Members are built in the
// order declared, so the scripted service and its scope stand before the form exists and outlive
// it.
class LineDesigner : public testing::Test
{
protected:
    // The templates path and the extension have to be set before a scheme is named: "Kopf" is then
    // found as Kopf.lhd in the temporary folder, the place Design() writes to.
    LineDesigner() : FScope(FUi)
    {
        MainOptions().SetTemplatesPath(FTemplates.path());
        FForm.SetFileExt(QStringLiteral("lhd"));
        FForm.SetImageIndex(4);
    }
    // Both settings reach beyond this fixture, so they are put back here, also when an ASSERT
    // ended the test early. The body runs before the members are destroyed, so the path is reset
    // while the folder still exists.
    ~LineDesigner() override
    {
        MainOptions().SetTemplatesPath(QString());
        RemovePrintBitmapResource(QStringLiteral("FIXPRINTLOGO"));
    }
    // Writes a scheme of three slots: the caller's text and picture on the left, a centred "Mitte"
    // in the middle, no text on the right. The left scale of 25 differs from the other two, so a
    // 25 read back must come from slot 0.
    QString Design(const QString& file, const QByteArray& left, const QByteArray& picture = {})
    {
        TLineDesign d;
        d.FTexts = {left, QByteArray("{\\rtf1\\qc Mitte}"), QByteArray()};
        d.FImages = {picture, QByteArray(), QByteArray()};
        d.FScales = {25, 10, 10};
        const QString path = FTemplates.filePath(file);
        d.SaveToFile(path);
        return path;
    }
    void Show()
    {
        FForm.show();
        // A failed ASSERT leaves just this helper; the test goes on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    }
    // Enters the editor as a click does and selects characters from..to of its text.
    void Select(int slot, int from, int to)
    {
        QTextEdit* edit = FForm.RichEdit(slot);
        FForm.PageControl(slot)->setCurrentIndex(0);
        // The click comes before the selection because it places the caret itself and would drop a
        // selection made earlier.
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTextCursor c(edit->document());
        // Positions lie between characters: from 1 to 3 in "A--B" puts the anchor after the A and
        // the caret before the B, which selects "--".
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
    // charFormat() reports the character before the cursor, so position 2 in "Fett" reads the "e"
    // at index 1. The cast is needed because QTextCursor takes a non-const document; nothing is
    // changed through it.
    static QTextCharFormat FormatAt(const QTextDocument& d, int position)
    {
        QTextCursor c(const_cast<QTextDocument*>(&d));
        c.setPosition(position);
        return c.charFormat();
    }

    TScriptedUiService FUi;
    TUiServiceScope FScope;
    QTemporaryDir FTemplates;
    TFormLineDesign FForm;
};

TEST_F(LineDesigner, SchemesOpenAndSaveAsTheirNamesSay)
{
    // A scheme whose file is missing leaves the editors.
    FForm.RichEdit(0)->setPlainText(QStringLiteral("bleibt"));
    FForm.SetSchemeName(QStringLiteral("Fehlt"));
    EXPECT_EQ(FForm.RichEdit(0)->toPlainText(), "bleibt");

    // A name with "/" is a path; only the extension is added.
    QDir(FTemplates.path()).mkdir(QStringLiteral("own"));
    Design(QStringLiteral("own/Logo.lhd"), "{\\rtf1 Eigener Kopf}", WritePictureToStream(QImage(40, 20, QImage::Format_RGB32)));
    FForm.SetSchemeName(FTemplates.filePath(QStringLiteral("own/Logo")));
    EXPECT_EQ(FForm.RichEdit(0)->toPlainText(), "Eigener Kopf");
    EXPECT_EQ(FForm.RichEdit(1)->toPlainText(), "Mitte");
    EXPECT_EQ(FForm.ImageHeight(0)->value(), 25);
    EXPECT_FALSE(FForm.Image(0)->pixmap().isNull());
    // Loading fills the editors from code, and that must not count as an edit by the user.
    EXPECT_FALSE(FForm.FileChanged());

    // Saving over an existing scheme under another name asks; No keeps the file byte for byte.
    const QString other = Design(QStringLiteral("Anders.lhd"), "{\\rtf1 Alt}");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The answer is queued before the call, because SaveToFile asks and acts on it before it
    // returns.
    FUi.ScriptResult(mrNo);
    EXPECT_FALSE(FForm.SaveToFile(other, 2));
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_EQ(FUi.MessageCalls()[0].Message.Msg,
              "Das Schema existiert bereits.\rMoechten Sie das bestehende Schema ueberschreiben?");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    // Mode 1 never overwrites; Yes does, keeping the picture the design brought.
    EXPECT_FALSE(FForm.SaveToFile(other, 1));
    FUi.ScriptResult(mrYes);
    EXPECT_TRUE(FForm.SaveToFile(other, 2));
    TLineDesign saved;
    saved.LoadFromFile(other);
    QTextDocument left;
    // The text is compared after decoding, since the same text can be written as RTF in more than
    // one way.
    RtfToDocument(saved.FTexts[0], left);
    EXPECT_EQ(left.toPlainText(), "Eigener Kopf");
    // The form still holds the Logo scheme, so its picture and its scale go into Anders.lhd, which
    // Design() had written without a picture.
    EXPECT_TRUE(saved.HasPicture(TLineDesign::slLeft));
    EXPECT_EQ(saved.FScales[0], 25);
}

TEST_F(LineDesigner, APictureTheProgramCannotShowKeepsItsBytesUntilReplacedOrCleared)
{
    // The explicit length of 4 keeps the zero bytes, at which a plain C string would end.
    const QByteArray foreign = QByteArray("\x20\x00\x00\x00", 4) + QByteArray("\x09TMetafile") + QByteArray(22, 'x');
    const QString file = Design(QStringLiteral("Fremd.lhd"), "{\\rtf1 a}", foreign);
    FForm.SetSchemeName(QStringLiteral("Fremd"));
    EXPECT_TRUE(FForm.Image(0)->pixmap().isNull());
    EXPECT_EQ(FForm.Image(0)->text(), "Klicken Sie, um ein Bild zu laden ...");
    ASSERT_TRUE(FForm.SaveToFile(file, 0));
    TLineDesign kept;
    kept.LoadFromFile(file);
    // The form shows no picture here that it could encode again, so equal bytes mean that the
    // stored ones were carried through load and save.
    EXPECT_EQ(kept.FImages[0], foreign);

    // A click on the box chooses a file; "Bild loeschen" clears it.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = FTemplates.filePath(QStringLiteral("rot.png"));
    ASSERT_TRUE(red.save(png));
    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = png;
    // Queued before the click, which opens the file choice and takes the answer within the same
    // call.
    FUi.Script(chosen);
    Show();
    // Index 1 is the picture tab; it has to be in front for the box to receive the click.
    FForm.PageControl(0)->setCurrentIndex(1);
    QTest::mouseClick(FForm.Image(0), Qt::LeftButton);
    EXPECT_FALSE(FForm.Image(0)->pixmap().isNull());
    EXPECT_TRUE(FForm.FileChanged());
    SaveScreenshot(FForm, QStringLiteral("line_designer_picture"));
    ASSERT_TRUE(FForm.SaveToFile(file, 0));
    kept.LoadFromFile(file);
    // 20 x 10 is the size of rot.png, so the foreign bytes have given way to the chosen picture.
    EXPECT_EQ(ReadPictureFromStream(kept.FImages[0]).size(), QSize(20, 10));
    QTest::mouseClick(FForm.ClearImageButton(0), Qt::LeftButton);
    ASSERT_TRUE(FForm.SaveToFile(file, 0));
    kept.LoadFromFile(file);
    // Clearing must leave nothing, neither the red picture nor the foreign bytes the scheme was
    // first loaded with.
    EXPECT_TRUE(kept.FImages[0].isEmpty());
}

TEST_F(LineDesigner, TheFixedLogoTakesTheLeftPictureOfAHeaderOnly)
{
    AddPrintBitmapResource(QStringLiteral("FIXPRINTLOGO"), QImage(30, 10, QImage::Format_RGB32));
    Design(QStringLiteral("Kopf.lhd"), "{\\rtf1 k}");
    Design(QStringLiteral("Fuss.lft"), "{\\rtf1 f}");
    FForm.SetSchemeName(QStringLiteral("Kopf"));
    EXPECT_EQ(std::vector<bool>({FForm.PictureTabVisible(0), FForm.PictureTabVisible(1), FForm.PictureTabVisible(2)}),
              std::vector<bool>({false, true, true}));
    // The footer sees the same logo resource as the header form; what differs is the extension,
    // and that decides whether the left picture tab is hidden.
    TFormLineDesign footer;
    footer.SetFileExt(QStringLiteral("lft"));
    footer.SetSchemeName(QStringLiteral("Fuss"));
    EXPECT_EQ(std::vector<bool>({footer.PictureTabVisible(0), footer.PictureTabVisible(1), footer.PictureTabVisible(2)}),
              std::vector<bool>({true, true, true}));
    RemovePrintBitmapResource(QStringLiteral("FIXPRINTLOGO"));
    // The open form is told to look again after the resource has gone, and the left tab comes back
    // without reloading the scheme.
    FForm.RefreshTabs();
    EXPECT_TRUE(FForm.PictureTabVisible(0));
}

TEST_F(LineDesigner, EachElementGoesInPlaceOfTheSelection)
{
    Show();
    const std::pair<QAction*, const char*> elements[] = {
        {FForm.ActionPageNo, "&[PageNumber]"},       {FForm.ActionPageCount, "&[PageCount]"},
        {FForm.ActionTime, "&[Time]"},               {FForm.ActionDate, "&[Date]"},
        {FForm.ActionShortFileName, "&[OnlyFileName]"}, {FForm.ActionFileName, "&[FileName]"},
        {FForm.ActionIdentifier, "&[Identifier]"},   {FForm.ActionModuleName, "&[CalculationName]"},
    };
    for (const auto& [action, placeholder] : elements) {
        // The text is set afresh in each pass, so an element is tested against "A--B" and not
        // against what the previous one left. For the time the result is "A&[Time]B".
        FForm.RichEdit(2)->setPlainText(QStringLiteral("A--B"));
        Select(2, 1, 3);
        action->trigger();
        EXPECT_EQ(FForm.RichEdit(2)->toPlainText().toStdString(), std::string("A") + placeholder + "B");
    }
    // The popup menu offers the same eight.
    EXPECT_EQ(FForm.PopupMenu()->actions().size(), 8);
    EXPECT_EQ(FForm.ActionItalic->text(), "Kusiv");
    EXPECT_EQ(FForm.ActionItalic->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
}

TEST_F(LineDesigner, FormatsOfASelectionReachTheFileAndThePrintedPage)
{
    Show();
    // The words lie at 0-4, 5-11, 12-17 and 18-23; the selections below and the positions in
    // check() depend on these ranges.
    FForm.RichEdit(0)->setPlainText(QStringLiteral("Fett Kursiv Unter Gross"));
    // Ctrl+F, Ctrl+K and Ctrl+U on three words, as a user types them.
    Select(0, 0, 4);
    // The key is sent to the editor, not to the action, so the test also covers that the editor
    // lets the shortcut through.
    QTest::keyClick(FForm.RichEdit(0), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(FForm.ActionBold->isChecked());
    Select(0, 5, 11);
    QTest::keyClick(FForm.RichEdit(0), Qt::Key_K, Qt::ControlModifier);
    Select(0, 12, 17);
    QTest::keyClick(FForm.RichEdit(0), Qt::Key_U, Qt::ControlModifier);
    // The size box: "abc" keeps the size, "20" sets it.
    Select(0, 18, 23);
    // The starting size is read instead of assumed, as it follows from the default font of the
    // platform.
    const qreal size = FForm.RichEdit(0)->currentCharFormat().fontPointSize();
    // Setting the box's text alone changes no format; the action applies it to the selection.
    FForm.FontSizeBox()->setEditText(QStringLiteral("abc"));
    FForm.ActionFontSize->trigger();
    EXPECT_EQ(FForm.RichEdit(0)->currentCharFormat().fontPointSize(), size);
    FForm.FontSizeBox()->setEditText(QStringLiteral("20"));
    FForm.ActionFontSize->trigger();
    EXPECT_EQ(FForm.RichEdit(0)->currentCharFormat().fontPointSize(), 20);
    SaveScreenshot(FForm, QStringLiteral("line_designer_text"));

    const QString file = FTemplates.filePath(QStringLiteral("Format.lhd"));
    ASSERT_TRUE(FForm.SaveToFile(file, 0));
    TLineDesign saved;
    saved.LoadFromFile(file);
    // Used for the saved file and for the printed element, so both must carry the same formats.
    // Positions 2, 8, 14 and 20 each fall inside one word, and the negative checks show that a
    // format did not spill over to a neighbour.
    const auto check = [](const QTextDocument& d, const std::string& where) {
        EXPECT_EQ(d.toPlainText(), "Fett Kursiv Unter Gross") << where;
        EXPECT_EQ(FormatAt(d, 2).fontWeight(), QFont::Bold) << where;
        EXPECT_FALSE(FormatAt(d, 2).fontItalic()) << where;
        EXPECT_TRUE(FormatAt(d, 8).fontItalic()) << where;
        EXPECT_NE(FormatAt(d, 8).fontWeight(), QFont::Bold) << where;
        EXPECT_TRUE(FormatAt(d, 14).fontUnderline()) << where;
        EXPECT_FALSE(FormatAt(d, 8).fontUnderline()) << where;
        EXPECT_EQ(FormatAt(d, 20).fontPointSize(), 20) << where;
    };
    QTextDocument stored;
    RtfToDocument(saved.FTexts[0], stored);
    check(stored, "file");

    TLabelPrint job;
    // "Format:public" names the file Format.lhd just saved in the templates folder: the part
    // before the colon is the scheme, the part after it the kind of folder.
    job.Options().SetHeadScheme(QStringLiteral("Format:public"));
    job.MakePageList();
    ASSERT_GE(job.PageCount(), 1);
    const TRichElement* header = nullptr;
    // Elements of other kinds are passed over, and the test on header keeps the first rich element
    // found, which is the left text.
    for (int e = 0; e < job.PageList(0)->ElementCount(); ++e)
        if (auto* r = dynamic_cast<const TRichElement*>(job.PageList(0)->Elements(e)); r && !header) header = r;
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->Describe().contains(QStringLiteral("rich \"Fett Kursiv Unter Gross\"")));
    QTextDocument printed;
    // The element carries its text as RTF, so it is decoded the same way as the file before the
    // formats are compared.
    RtfToDocument(header->FMemoryStream, printed);
    check(printed, "page");
}

} // namespace
