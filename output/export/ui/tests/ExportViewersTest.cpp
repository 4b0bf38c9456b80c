// The result viewers as a user works with them, after the program's GUI start.
#include "output/export/ui/ExportViewers.h"

#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/export/tests/ExportTestSupport.h"
#include "output/export/tests/FixtureDoc.h"
#include "output/export/tests/ShippedTemplateFixture.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"
#include "testsupport/XlsxCheck.h"

#include <QApplication>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Shared by all tests of the suite. Its call log is not emptied between them, so a test notes the
// log's length before a step and compares from there.
TProgramWithWindows* gProgram = nullptr;

// Finds a viewer by its type among the top-level windows, since showing a template returns no
// pointer to it. Hidden windows are passed over, and the result is null when none is open.
template <class T>
T* OpenViewer()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<T*>(w); v && v->isVisible()) return v;
    return nullptr;
}

// Clicks the action's button on the toolbar instead of triggering the action, so the click takes
// the user's way through the widget. The action must be on this bar, or there is no button to
// click.
void Click(QToolBar* bar, QAction* action)
{
    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
}

class ExportViewers : public ::testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }

protected:
    // A viewer left open would be found by OpenViewer in the next test, so each test ends with all
    // of them closed.
    void TearDown() override { CloseExportViewers(); }

    QString Path(const char* name) const { return FDir.filePath(QLatin1String(name)); }
    // Shows the template over the document the way a run presents its result.
    template <class T>
    void Show(const char* name, const QByteArray& text, TMxFile& doc)
    {
        WriteBytes(Path(name), text);
        auto t = std::make_unique<T>();
        t->SetFileName(Path(name));
        // With this mode the result is made from the calculations added explicitly, here the one
        // document.
        t->SetCalculationMode(etcmSelection);
        t->AddCalculation(&doc);
        // Ownership passes on here. Tests reach the template afterwards through the viewer's
        // Template().
        TExportTemplate::Show(std::move(t));
        // Lets the window finish showing, so that OpenViewer finds it visible.
        QApplication::processEvents();
    }
    void ScriptSave(const QString& file)
    {
        TScriptedUiService::Answer a;
        a.Accepted = true;
        a.Text = file;
        gProgram->Ui.Script(a);
    }
    // Returns copies, so the entries stay valid while later steps extend the log. The argument
    // must be a length read from the log earlier.
    std::vector<TScriptedUiService::Call> CallsSince(std::size_t from) const
    {
        const auto& all = gProgram->Ui.Calls();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }

    QTemporaryDir FDir;
};

TEST_F(ExportViewers, TextViewerRefreshesSavesTheEditedResultAsksForANameAndKeepsTheOldFileOnAFailure)
{
    TFixtureDoc doc(QStringLiteral("FV-7"));
    Show<TTxtExpTemplate>("t.txt", "Kennung: {Param(Identifier, DisplayText)}\r\n", doc.File);
    auto* viewer = OpenViewer<TFormExportTxt>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("DEVAVU Text Export"));
    // The final line end of the file does not appear as an additional empty line in either memo.
    EXPECT_EQ(viewer->MemoTemplate->toPlainText(), QStringLiteral("Kennung: {Param(Identifier, DisplayText)}"));
    EXPECT_EQ(viewer->MemoResult->toPlainText(), QStringLiteral("Kennung: FV-7"));
    viewer->PageControl->setCurrentIndex(0);
    SaveScreenshot(*viewer, QStringLiteral("export_viewer_text_template"));

    // The template changes on disk: "Aktualisieren" shows the new result.
    WriteBytes(Path("t.txt"), "Ventil {Param(Identifier, DisplayText)} neu\r\n");
    viewer->PageControl->setCurrentIndex(1);
    Click(viewer->ToolBar, viewer->ActionRefresh);
    // The viewer reads the template file again on refresh and fills it from the same document, so
    // the identifier FV-7 appears in the new wording.
    EXPECT_EQ(viewer->MemoResult->toPlainText(), QStringLiteral("Ventil FV-7 neu"));

    // An edit of the result is saved as edited; "Speichern" without a name first asks for one.
    viewer->MemoResult->moveCursor(QTextCursor::End);
    QTest::keyClicks(viewer->MemoResult, QStringLiteral(" (geprueft)"));
    const std::size_t before = gProgram->Ui.Calls().size();
    // The answer has to be queued before the click, because the file dialog is answered within it.
    ScriptSave(Path("out.txt"));
    Click(viewer->ToolBar, viewer->ActionSave);
    const auto calls = CallsSince(before);
    // One call means that only the file dialog appeared and no message followed the successful
    // save.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, TScriptedUiService::Call::ckFile);
    EXPECT_EQ(calls[0].File.kind, TFileRequest::fkSave);
    EXPECT_EQ(calls[0].File.DefaultExt, QStringLiteral("txt"));
    // The typed text is included, and the line ends with a single "\n" although the template used
    // "\r\n".
    EXPECT_EQ(ReadBytes(Path("out.txt")), QByteArray("Ventil FV-7 neu (geprueft)\n"));
    EXPECT_EQ(viewer->FileName(), Path("out.txt"));
    SaveScreenshot(*viewer, QStringLiteral("export_viewer_text_result"));

    // A name below a regular file cannot be written: reported, and the file there stays as it was.
    ScriptSave(Path("out.txt") + QStringLiteral("/sub/x.txt"));
    const std::size_t beforeFail = gProgram->Ui.Calls().size();
    // "Speichern" would now use the name set above, so the dialog is requested through the other
    // action.
    Click(viewer->ToolBar, viewer->ActionSaveAs);
    const auto failed = CallsSince(beforeFail);
    // Two calls: the file dialog, then the error message about the failed write.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[1].kind, TScriptedUiService::Call::ckMessage);
    EXPECT_EQ(failed[1].Message.DlgType, mtError);
    EXPECT_EQ(ReadBytes(Path("out.txt")), QByteArray("Ventil FV-7 neu (geprueft)\n"));

    // Closing frees the viewer and its template, once.
    int freed = 0;
    // Counts the release of the template itself, while the QPointer below turns null when the
    // window is deleted. Together they show that both go, and the template no more than once.
    viewer->Template()->OnFree().Add(nullptr, [&freed](TObject*) { ++freed; });
    QPointer<TFormExportTxt> alive(viewer);
    viewer->close();
    QTest::qWait(20);
    // Carries out deletions that are still posted, as the test runs outside the application's main
    // event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(freed, 1);
}

TEST_F(ExportViewers, HtmlViewerShowsAHostileCaptionAsTextLoadsNothingFollowsNoLinkAndSavesTheResultLines)
{
    // The identifier consists of markup with a link and an image. It is a value filled into the
    // template, so it must come out as readable text, while the markup of the template itself
    // stays in effect.
    TFixtureDoc doc(QStringLiteral("<a href=\"https://example.invalid/\">x</a><img src=\"file:///etc/hostname\">"));
    Show<THtmlExpTemplate>("t.html",
                           "<h1>Ventil</h1><p>{Param(Identifier, DisplayText)}</p>"
                           "<p><a href=\"https://example.invalid/t\">Verweis der Vorlage</a></p>\r\n",
                           doc.File);
    auto* viewer = OpenViewer<TFormExportHtml>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("DEVAVU HTML Export"));
    viewer->PageControl->setCurrentIndex(1);
    // Gives a load that the page might start time to happen before the requests are checked.
    QTest::qWait(20);
    const QString shown = viewer->Browser->toPlainText();
    // The tags can be found in the plain text only if they were escaped; had they been taken as
    // markup, just the "x" would be left.
    EXPECT_TRUE(shown.contains(
        QStringLiteral("<a href=\"https://example.invalid/\">x</a><img src=\"file:///etc/hostname\">")))
        << shown.toStdString();
    EXPECT_TRUE(viewer->Browser->Requests().isEmpty());
    SaveScreenshot(*viewer, QStringLiteral("export_viewer_html_result_hostile"));

    // A click on the caption and on the template's own link opens nothing.
    QTextDocument* page = viewer->Browser->document();
    // Kept for comparison: if a click led to another page, the document's HTML would differ
    // afterwards.
    const QString html = page->toHtml();
    for (const QString& text : {QStringLiteral("example.invalid/\">x"), QStringLiteral("Verweis der Vorlage")}) {
        const QTextCursor at = page->find(text);
        ASSERT_FALSE(at.isNull()) << text.toStdString();
        QTextCursor inside(page);
        // Two characters into the match, so that the click lands within the text and not on its
        // edge.
        inside.setPosition(at.selectionStart() + 2);
        const QPoint point = viewer->Browser->cursorRect(inside).center();
        // cursorRect is in viewport coordinates, and the viewport is the widget that receives the
        // mouse events.
        QTest::mouseClick(viewer->Browser->viewport(), Qt::LeftButton, {}, point);
    }
    QTest::qWait(20);
    EXPECT_TRUE(viewer->Browser->source().isEmpty());
    EXPECT_EQ(page->toHtml(), html);
    EXPECT_TRUE(viewer->Browser->Requests().isEmpty());

    // Saving writes the template's result lines, whatever the page shows.
    ScriptSave(Path("page.txt"));
    Click(viewer->ToolBar, viewer->ActionSave);
    // The chosen name ends in .txt, yet the HTML lines are written. In them the identifier's angle
    // brackets and quotes are escaped, while the template's own link is unchanged.
    EXPECT_EQ(ReadBytes(Path("page.txt")),
              QByteArray("<h1>Ventil</h1><p>&lt;a href=&quot;https://example.invalid/&quot;&gt;x&lt;/a&gt;&lt;img "
                         "src=&quot;file:///etc/hostname&quot;&gt;</p><p><a href=\"https://example.invalid/t\">"
                         "Verweis der Vorlage</a></p>\n"));
    viewer->PageControl->setCurrentIndex(0);
    SaveScreenshot(*viewer, QStringLiteral("export_viewer_html_template"));
}

TEST_F(ExportViewers, SpreadsheetViewerShowsTheMergedResultAndSavesAWorkbookOpenpyxlReads)
{
    TFixtureDoc doc(QStringLiteral("FV-9"));
    AddPressure(doc);
    TWorkbook book;
    TWorkSheet& sheet = book.AddSheet(QStringLiteral("Vorlage"));
    TCellStyle bold;
    bold.Bold = true;
    bold.FillColor = QStringLiteral("FFFFF2CC");
    const int boldStyle = book.AddStyle(bold);
    sheet.SetText(0, 0, QStringLiteral("Ventil {Param(Identifier, DisplayText)}"), boldStyle);
    // Joins the first row's columns 0 to 2, checked below as a span of 3 in the grid and as
    // "A1:C1" in the saved workbook.
    sheet.Merges.push_back({0, 0, 0, 2});
    sheet.SetText(1, 0, QStringLiteral("Druckverlust"));
    sheet.SetText(1, 1, QStringLiteral("{Param(X, Value, alLeft, 0, 0.0)}"));
    sheet.SetText(1, 2, QStringLiteral("{Param(X, Unit)}"));
    // Only the first column gets a width, so the grid must show it wider than the second one.
    sheet.ColumnWidths[0] = 20;
    QString error;
    ASSERT_TRUE(book.SaveToFile(Path("t.xlsx"), error)) << error.toStdString();

    auto t = std::make_unique<TExcelExpTemplate>();
    t->SetFileName(Path("t.xlsx"));
    // Selects the program's own viewer for the result, which is the window looked for below.
    t->SetUseInternalGUI(true);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(&doc.File);
    TExportTemplate::Show(std::move(t));
    QApplication::processEvents();
    auto* viewer = OpenViewer<TFormExportXLS>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("DEVAVU Excel Export"));
    // The tab bar is hidden and the result page is current, so the template page is reached here
    // only by setting the index.
    EXPECT_FALSE(viewer->PageControl->tabBar()->isVisible());
    EXPECT_EQ(viewer->PageControl->currentWidget(), viewer->PageResult);
    QTableView* grid = viewer->GridResult;
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("Ventil FV-9"));
    EXPECT_EQ(grid->columnSpan(0, 0), 3);
    // The result cell keeps the style of the template cell whose placeholder was filled.
    EXPECT_TRUE(grid->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("kPa"));
    EXPECT_GT(grid->columnWidth(0), grid->columnWidth(1));
    SaveScreenshot(*viewer, QStringLiteral("export_viewer_xls_result"));
    viewer->PageControl->setCurrentIndex(0);
    SaveScreenshot(*viewer, QStringLiteral("export_viewer_xls_template"));

    // ".xls" is written as ".xlsx".
    ScriptSave(Path("ergebnis.xls"));
    Click(viewer->ToolBar, viewer->ActionSaveAs);
    // Reads the file under the changed extension. The saved workbook must hold the filled-in text
    // and the merged cells, not only the grid on the screen.
    const QJsonObject dump = XlsxDump(Path("ergebnis.xlsx"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QJsonObject first = dump[QStringLiteral("sheets")][0].toObject();
    EXPECT_EQ(first[QStringLiteral("cells")][QStringLiteral("A1")][1].toString(), QStringLiteral("Ventil FV-9"));
    EXPECT_EQ(first[QStringLiteral("merges")].toArray(), QJsonArray{QStringLiteral("A1:C1")});
}

TEST_F(ExportViewers, AShippedHtmlSampleOverAControlValveDocumentOpensTheHtmlViewer)
{
    auto doc = CalculatedValveDocument(QStringLiteral("FV 4712"));
    ASSERT_TRUE(doc->SaveToFile(Path("valve.MCV"), true));
    // The template takes file objects and not documents, so the saved document's file is looked up
    // by its GUID.
    TMxFile* file = MxFileList()->FileOfGUID(doc->GUID(), false);
    ASSERT_NE(file, nullptr);
    // The template class is chosen by the extension, not named in the test as in the others, so
    // this also covers the way from "html" to the matching viewer.
    auto t = TempClassOfExt(QStringLiteral("html"))->Create();
    t->SetFileName(ShippedTemplate("Ventildatenblatt.html"));
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(file);
    TExportTemplate::Show(std::move(t));
    QApplication::processEvents();
    auto* viewer = OpenViewer<TFormExportHtml>();
    ASSERT_NE(viewer, nullptr);
    // The text is there before the test switches to page 1, so filling the browser does not depend
    // on that switch.
    EXPECT_TRUE(viewer->Browser->toPlainText().contains(QStringLiteral("Stellventil FV 4712")));
    viewer->PageControl->setCurrentIndex(1);
    SaveScreenshot(*viewer, QStringLiteral("export_viewer_html_result"));
}

} // namespace
