// The value-table window: its save and copy as a user does them, the files read back; and the regression
// window's way to the measured-value editor and the value table, the program started its way.

#include "charts/ui/fEditMeasuredValues.h"
#include "charts/ui/fValueTable.h"
#include "charts/ui/tests/StudyFixture.h"

#include "controls/ui/DataSetGrid.h"
#include "foundation/gui/TQtUiService.h"
#include "dbdialogs/regression/CalcModuleSelectionDummy.h"
#include "dbdialogs/regression/MCMRegression.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/RegressionTables.h"
#include "dbwindows/regression/fMainRegression.h"
#include "dbwindows/regression/fStartValueTable.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QXmlStreamReader>

#include <functional>

namespace {

// Drives the value-table form through its save and copy commands under the German locale and
// compares files, clipboard and messages with one fixed table. Fill builds the three records and
// Expected holds the same table as text, so the two must change together. Answers to dialogs are
// scripted before the command that asks for them, and NewMessages yields just the messages
// recorded since SetUp. The last test starts from the regression window instead and uses WhenShown
// to act inside its modal windows, which has to be armed before the command that opens one.
class ValueTable : public TStudyProgramTest
{
protected:
    void SetUp() override
    {
        Saved = QLocale();
        // The default locale holds for the whole process, so TearDown puts the saved one back; the
        // decimal comma is what turns 0.5 into the expected "0,5".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Mark = Ui().MessageCalls().size();
    }
    void TearDown() override { QLocale::setDefault(Saved); }
    // A family of two curves over x as a study fills it: x, then a column per curve.
    void Fill(TFormValueTable& f)
    {
        TClientDataSet& ds = f.ClientDataSet1();
        ds.Close();
        // The definitions must be complete before CreateDataSet builds the table from them;
        // AppendRecord then gives its values in the same order: x, c0, c1.
        ds.FieldDefs().Clear();
        for (const char* n : {"x", "c0", "c1"}) ds.FieldDefs().Add(QString::fromLatin1(n), ftFloat);
        ds.CreateDataSet();
        ds.AppendRecord({TFieldValue(Extended(1)), TFieldValue(Extended(0.5)), TFieldValue(Extended(2.25))});
        // The second curve has no value at x = 2. This null is the empty string in Expected, the
        // trailing tab in the copied text and the gap in the text file.
        ds.AppendRecord({TFieldValue(Extended(2)), TFieldValue(Extended(1.5)), TFieldValue()});
        ds.AppendRecord({TFieldValue(Extended(3)), TFieldValue(Extended(4)), TFieldValue(Extended(-7))});
        // The slash and the colon in this title are there for the file name test, which expects
        // "Kv_Cv_ 1" in the save dialog.
        f.InitValueTable(QStringLiteral("Kv/Cv: 1"));
        f.SetBandCaption(QStringLiteral("kv über Qm"));
        f.SetColumnCaption(0, QStringLiteral("Qm [kg/h]"));
        f.SetColumnCaption(1, QStringLiteral("p2 = 5 bar"));
        f.SetColumnCaption(2, QStringLiteral("p2 = 6 bar"));
    }
    // Captions first, then one list per record, with numbers as German text. The HTML and XML
    // tests compare against the whole of it.
    const std::vector<QStringList> Expected = {
        {QStringLiteral("Qm [kg/h]"), QStringLiteral("p2 = 5 bar"), QStringLiteral("p2 = 6 bar")},
        {QStringLiteral("1"), QStringLiteral("0,5"), QStringLiteral("2,25")},
        {QStringLiteral("2"), QStringLiteral("1,5"), QString()},
        {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("-7")}};
    std::vector<TScriptedUiService::Call> NewMessages() const
    {
        const auto all = Ui().MessageCalls();
        // Capped at the list's size, so a list shorter than Mark gives an empty result instead of
        // an iterator past the end.
        return {all.begin() + std::ptrdiff_t(std::min(Mark, all.size())), all.end()};
    }
    static QString Read(const QString& file)
    {
        QFile f(file);
        // A file that can't be opened reads as an empty string, so a missing file shows up as a
        // failed comparison in the caller.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static void Accept(const QString& file)
    {
        TScriptedUiService::Answer a;
        a.Accepted = true;
        a.Text = file;
        Ui().Script(a);
    }

    QLocale Saved;
    std::size_t Mark = 0;
    // Each test has its own fixture object and so its own folder, removed with it; the checks that
    // list the folder rely on it starting empty.
    QTemporaryDir Dir;
};

TEST_F(ValueTable, TheSaveDialogIsPresetAndAnUnknownExtensionWritesNothing)
{
    TFormValueTable f;
    Fill(f);
    f.show();
    f.activateWindow();
    // Ctrl+S is sent as a shortcut, which needs the window to be active and not merely visible.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    SaveScreenshot(f, QStringLiteral("value_table_family"));
    TScriptedUiService::Answer cancel;
    Ui().Script(cancel);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    const auto& calls = Ui().Calls();
    // Searched from the back, so the latest file dialog is found whatever other kinds of call were
    // recorded around it.
    auto file = std::find_if(calls.rbegin(), calls.rend(), [](const TScriptedUiService::Call& c) {
        return c.kind == TScriptedUiService::Call::ckFile;
    });
    ASSERT_NE(file, calls.rend());
    EXPECT_EQ(file->File.FileName, QStringLiteral("Kv_Cv_ 1"));
    EXPECT_EQ(file->File.Filter,
              QStringLiteral("Excel-Datei|*.xlsx|HTML-Datei|*.html;*.htm|Text-Datei|*.txt|XML-Datei|*.xml"));
    // The extension the dialog appends to a name typed without one: the suffix itself, not a filter pattern.
    EXPECT_EQ(file->File.DefaultExt, QStringLiteral("xlsx"));

    Accept(Dir.filePath(QStringLiteral("table.csv")));
    f.ActionSave()->trigger();
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(NewMessages()[0].Message.Msg, QStringLiteral("Die Dateiendung .csv wird nicht unterstuetzt."));
    // Hidden files are listed too, so a temporary file left behind would also fail the test.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Save as in the program's own file dialog: the name typed without an extension is written as a workbook.
TEST_F(ValueTable, SaveAsInTheFileDialogWritesTheNameTypedAsAWorkbook)
{
    TFormValueTable f;
    Fill(f);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    TQtUiService qt;
    // From here to the end of the test the real Qt service answers in place of the scripted one.
    // The scope is declared after the service and so ends before it.
    TUiServiceScope scope(qt);
    bool typed = false;
    // The save command blocks in the dialog's own event loop, so the typing has to come from a
    // timer that looks every 20 ms for the open dialog.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &typed, this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->deleteLater();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without the name field the dialog is rejected, which lets the blocked command return;
        // typed then stays false and the test fails instead of hanging.
        if (!name) return dialog->reject();
        // The folder is set before the typing because the name is relative to it, and the field is
        // cleared afterwards so that only "Studie" is in it.
        dialog->setDirectory(Dir.path());
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Studie"));
        typed = true;
        QTest::keyClick(name, Qt::Key_Return);
    });
    timer->start(20);
    f.ActionSave()->trigger();
    ASSERT_TRUE(typed);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Studie.xlsx")});
    EXPECT_TRUE(NewMessages().empty());
}

TEST_F(ValueTable, CopyTakesEveryRowWhateverIsSelected)
{
    TFormValueTable f;
    Fill(f);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    TGridTableView& grid = *f.Grid();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(1, 0)).center());
    // Makes sure that a single row really is selected; otherwise a copy of all three would prove
    // nothing about the selection.
    ASSERT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    QTest::mouseClick(f.ToolBar()->widgetForAction(f.ActionClipboard()), Qt::LeftButton);
    // Tabs between cells, line breaks between rows and none at the end; the captions are not
    // copied.
    EXPECT_EQ(Ui().ClipboardText(), QStringLiteral("1\t0,5\t2,25\n2\t1,5\t\n3\t4\t-7"));
}

TEST_F(ValueTable, SavedFilesReadBackAsTheTable)
{
    TFormValueTable f;
    Fill(f);
    // The upper-case short extension must be taken as HTML just like .html.
    f.SaveTable(Dir.filePath(QStringLiteral("t.HTM")));
    f.SaveTable(Dir.filePath(QStringLiteral("t.txt")));
    f.SaveTable(Dir.filePath(QStringLiteral("t.xml")));
    EXPECT_TRUE(NewMessages().empty());

    // HTML: the caption row and the rows as cells.
    const QString html = Read(Dir.filePath(QStringLiteral("t.HTM")));
    std::vector<QStringList> fromHtml;
    // The lazy match ends at the nearest closing tag. The dot does not match a line break, so a
    // row has to stand on one line, with tags that have no attributes.
    const QRegularExpression rowRx(QStringLiteral("<tr>(.*?)</tr>"));
    const QRegularExpression cellRx(QStringLiteral("<t[hd]>(.*?)</t[hd]>"));
    for (auto r = rowRx.globalMatch(html); r.hasNext();) {
        QStringList cells;
        const QString row = r.next().captured(1);
        // An empty cell still matches with an empty capture, so the row for x = 2 keeps its three
        // entries.
        for (auto c = cellRx.globalMatch(row); c.hasNext();) cells << c.next().captured(1);
        fromHtml.push_back(cells);
    }
    EXPECT_EQ(fromHtml, Expected);
    EXPECT_TRUE(html.contains(QStringLiteral("<title>kv über Qm</title>")));

    // Text: columns one blank apart; the empty cell leaves a gap, so the lines are compared by their words.
    const QStringList lines = Read(Dir.filePath(QStringLiteral("t.txt"))).split(u'\n', Qt::SkipEmptyParts);
    // The caption line is only counted, since its captions contain blanks themselves and would not
    // split into columns.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].split(u' ', Qt::SkipEmptyParts), (QStringList{"1", "0,5", "2,25"}));
    EXPECT_EQ(lines[2].split(u' ', Qt::SkipEmptyParts), (QStringList{"2", "1,5"}));
    EXPECT_EQ(lines[3].split(u' ', Qt::SkipEmptyParts), (QStringList{"3", "4", "-7"}));

    // XML through a reader.
    QFile xml(Dir.filePath(QStringLiteral("t.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&xml);
    std::vector<QStringList> fromXml;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        // A columns or row element opens a new list and the column or cell elements inside it add
        // to the last one, so the captions become the first list as in Expected.
        if (r.name() == u"columns" || r.name() == u"row") fromXml.emplace_back();
        if (r.name() == u"column" || r.name() == u"cell") fromXml.back() << r.readElementText();
    }
    // The loop also ends on malformed XML, so the error is checked before the content.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(fromXml, Expected);
}

TEST_F(ValueTable, AFailedWriteKeepsTheOldFile)
{
    TFormValueTable f;
    Fill(f);
    // A folder of the chosen name cannot be replaced (the tests may run as root).
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("t.xml")));
    // The file inside keeps the folder from being empty, and its text shows afterwards whether the
    // save touched it.
    QFile old(Dir.filePath(QStringLiteral("t.xml/old.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    f.SaveTable(Dir.filePath(QStringLiteral("t.xml")));
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_TRUE(NewMessages()[0].Message.Msg.startsWith(QStringLiteral("Die Datei [")));
    EXPECT_EQ(Read(Dir.filePath(QStringLiteral("t.xml/old.txt"))), QStringLiteral("old"));
    // Only files directly in the folder are listed, so t.xml, being a folder, does not count but a
    // leftover temporary file would.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Runs the steps on the modal window of the type once it is open.
template <class TForm> bool WhenShown(const std::function<void(TForm&)>& steps)
{
    auto ran = std::make_shared<bool>(false);
    // The call returns at once and the steps run later, from the event loop of the modal window.
    // The timer keeps its own copy of the steps, but variables they capture by reference must live
    // until then.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, ran, steps] {
        auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
        if (!form) return;
        // Stopped before the steps run, because they may process events themselves and the timer
        // would otherwise start them again.
        poll->stop();
        poll->deleteLater();
        *ran = true;
        steps(*form);
        // A window the steps left open is closed here, so the command that opened it can return.
        if (form->isVisible()) form->reject();
    });
    poll->start();
    return true;
}

TEST_F(ValueTable, TheRegressionWindowOpensTheEditorAndTheTable)
{
    ASSERT_FALSE(RegressionTablesIsStandIn());
    TFormMainRegression window;
    window.SetHideProgramOptions(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TSCMRegression& doc = *window.GetCurrentSCM();
    doc.MCM()->InputOf->SetSwitchStatus(1);
    TPointSeries s;
    // Gives (0,0), (1,1), (2,4) and (3,9), so the last point is row 3 of the editor's grid.
    for (int i = 0; i < 4; ++i) s.AddXY(i, i * i);
    doc.AssignMeasuredValues(s, false);
    QApplication::processEvents();

    // Stays -1 if the editor never opens, so the check for 4 fails and the steps can't be skipped
    // unnoticed.
    int rows = -1;
    WhenShown<TFormEditMeasuredValues>([&rows](TFormEditMeasuredValues& e) {
        rows = e.ClientDataSet1().RecordCount();
        SaveScreenshot(e, QStringLiteral("measured_values_editor_toolbar"));
        // The last point goes.
        e.Grid()->setCurrentIndex(e.Grid()->model()->index(3, 0));
        QTest::qWait(0);
        e.ActionCut()->trigger();
        EXPECT_EQ(e.ClientDataSet1().RecordCount(), 3);
        QTest::mouseClick(e.ButtonOk(), Qt::LeftButton);
        EXPECT_TRUE(e.ValuesChanged());
    });
    Ui().ScriptResult(mrNo); // the question whether to fit the curve again
    window.ActionMeasuredValues->trigger();
    EXPECT_EQ(rows, 4);
    // The cut made in the editor has reached the document: four points less one.
    EXPECT_EQ(doc.GetMeasuredValues().Count(), 3);

    int tableRows = -1;
    WhenShown<TFormValueTable>([&tableRows](TFormValueTable& t) {
        tableRows = t.ClientDataSet1().RecordCount();
        t.ButtonClose()->click();
    });
    TRegressionValueTable table;
    table.Title = QStringLiteral("Kurve");
    table.Columns = {QStringLiteral("x"), QStringLiteral("y")};
    table.Rows = {{0, 0}, {1, 1}, {1, 1}};
    RegressionTables().ShowValueTable(&window, table);
    // A curve's table may repeat an x.
    EXPECT_EQ(tableRows, 3);
    window.SetDataChanged(false);
    window.CloseAll(smDiscard);
}

} // namespace
