// The resistance-structures window (grid, copying, saving by extension) and the sound-spectrum window.

#include "app/controlvalve/fResistorDetails.h"
#include "app/controlvalve/fVDMA89.h"
#include "app/tests/EditionTestSupport.h"

#include "calc/items/CalcMessage.h"
#include "calc/sources/CalcSource.h"
#include "controls/ui/DataSetGrid.h"
#include "controls/ui/KelChart.h"
#include "cvlists/CVDescriptionListViews.h"
#include "cvlists/IResistorListOwner.h"
#include "databases/valves/tests/FakeValveDescription.h"
#include "physics/CMResistor.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/workbook/CellAddress.h"
#include "testsupport/Screenshot.h"
#include "testsupport/XlsxCheck.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QLegend>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QXmlStreamReader>

#include <map>

namespace {

// Drives the resistor window and the spectrum window with real calculation modules behind them.
// For the first, a small document calculates silencer stages, InitResistors takes the list
// together with a column description, and the tests read the result from the data set, grid,
// clipboard and saved files. Dialog answers come from FScript, which must be given them before the
// action that asks and which also records the calls. For the second, levels are written straight
// into the document's items and Refresh() draws them, so the standard has to be chosen before the
// levels are set.
class TFakeValveRecord : public IValveDescriptionRecord, public TFakeValveDescription
{
public:
    // Copying, storing and clearing do nothing here. What the record can tell about a valve comes
    // from its TFakeValveDescription base, and only the found flag below can be changed.
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return Found; }
    void SetFound(bool value) override { Found = value; }
    void Clear() override {}
};

// A control-valve document as far as the resistor list reads it: a real resistor module of point 1.
class TResistorDocument : public TSuperCalcModule, public IResistorListOwner
{
public:
    TResistorDocument()
    {
        AfterCreate();
        // The valve type takes over the record through the unique_ptr, so the document keeps no
        // pointer to it.
        Resistor.ValveType->SetValveDescription(std::make_unique<TFakeValveRecord>());
        container.SetActive(true);
        Resistor.SetCalcMessages(&container);
        for (TCalcItem* item : Resistor.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    }
    // Hands out the module's own list by reference. The document must therefore outlive whoever
    // reads it, and the tAResistor objects stay owned by the module.
    const std::vector<std::unique_ptr<tAResistor>>& GetResistorList() const override
    {
        return Resistor.ResistorList();
    }
    int ParameterCalcUnitNo(const QString&) const override { return 0; }

    // Air-like gas, 10 bar to 1 bar through three drilled silencer stages: the stage pressures fall by the
    // same ratio, 10^(1/3), so 10, 4.641589, 2.154435 and 1 bar.
    void ThreeSilencerStages()
    {
        Resistor.Phase->SetSwitchStatus(phGas);
        Resistor.ResistorType->SetSwitchStatus(rtSilencerDirect);
        Resistor.UseResistors->SetChecked(true);
        Resistor.t1->SetValue(20);
        Resistor.p1->SetValue(10);
        Resistor.p2->SetValue(1);
        // A gas has no vapour pressure to give, so the item is set to not available instead of to
        // zero.
        Resistor.pv1->SetValue(NA);
        Resistor.qm->SetValue(3000);
        // Fits air as an ideal gas at the inlet: 1 000 000 Pa / (287 J/(kg K) * 293.15 K) is about
        // 11.9 kg/m³.
        Resistor.rho1->SetValue(11.9L);
        Resistor.kappa1->SetValue(1.4L);
        Resistor.MaSug->SetValue(0.3L);
        Resistor.dRes->SetValue(5);
        Resistor.NRes->SetValue(3);
        // The module is activated once its inputs are complete, and the list is then filled by one
        // explicit Calculate().
        Resistor.SetActive(true);
        Resistor.Calculate();
    }

    // Declared before Resistor, which is given its address. Members are destroyed in reverse
    // order, so the container outlives the module that points to it.
    TCalcMessageContainer container;
    TCMResistor Resistor;
};

// Links the column description to the source and the source to the document, the chain through
// which the window's columns are described. The document starts without a calculation, so a test
// that needs rows calls ThreeSilencerStages() first.
class ResistorWindow : public EditionTest
{
protected:
    ResistorWindow()
    {
        source.SetLinkedCalcModule(&doc);
        gas.SetCalcSource(&source);
        // The same type as ThreeSilencerStages() calculates, so that the visible columns match the
        // rows.
        gas.SetResistorType(rtSilencerDirect);
    }
    ~ResistorWindow() override
    {
        // The links are undone from the outer end inwards before the members are destroyed, so no
        // object still points at another while they go.
        gas.SetCalcSource(nullptr);
        source.SetLinkedCalcModule(nullptr);
    }

    TResistorDocument doc;
    TCalcSource source;
    tDescriptionListViewGas gas;
};

// Gives an empty string when the file cannot be opened, so a caller that expects text must check
// for emptiness first, or a missing file looks like an empty one. Line ends are left as they are
// in the file.
QString Read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

TEST_F(ResistorWindow, ACalculationWithoutResistorsGivesNoRowsAndTheHeightOfOneRow)
{
    TFormResistorDetails form;
    form.InitResistors(QStringLiteral("Pump 1"), gas, doc.GetResistorList(), QStringLiteral("Kv"));
    EXPECT_EQ(form.DataSet().RecordCount(), 0);
    EXPECT_EQ(form.Grid()->model()->rowCount(), 0);
    const int row = form.Grid()->verticalHeader()->defaultSectionSize();
    // One row (the header), the button panel, the toolbar and 3; and the scroll bar that wide columns bring.
    int columns = 0;
    // Hidden columns count as zero, since only the visible ones can make the table wider than the
    // window and bring the scroll bar.
    for (int c = 0; c < form.Grid()->ItemCount(); ++c)
        columns += form.Grid()->ItemVisible(c) ? form.Grid()->ItemWidth(c) : 0;
    const int bar = columns > form.width() ? form.Grid()->horizontalScrollBar()->sizeHint().height() : 0;
    EXPECT_EQ(form.height(),
              row + form.ButtonPanel()->sizeHint().height() + form.ToolBar()->sizeHint().height() + 3 + bar);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Widerstandsstrukturen"));
    // The layout keeps that height once the window is shown.
    const int rule = form.height();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.height(), rule);
    SaveScreenshot(form, QStringLiteral("resistor_details_empty"));
}

TEST_F(ResistorWindow, TheGridShowsTheStagesRoundedAndSortedAndCopiesThemAsTabbedLines)
{
    doc.ThreeSilencerStages();
    ASSERT_EQ(doc.GetResistorList().size(), 3u);
    TFormResistorDetails form;
    form.InitResistors(QStringLiteral("Pump 1"), gas, doc.GetResistorList(), QStringLiteral("Cv"));
    TClientDataSet& ds = form.DataSet();
    EXPECT_EQ(form.Grid()->DataModel()->CurrentRow(), 0);
    ASSERT_EQ(ds.RecordCount(), 3);
    EXPECT_TRUE(ds.ReadOnly());
    // p1 of the stages to four significant digits, in the order of the first column.
    const double p1[] = {10, 4.642, 2.154};
    int r = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++r) {
        EXPECT_EQ(ds.FieldByName(QStringLiteral("F0"))->AsInteger(), r + 1);
        // The tolerance lets only the rounded value pass: the second stage is calculated as
        // 4.641589, which is about 4e-4 away from the expected 4.642.
        EXPECT_NEAR(ds.FieldByName(QStringLiteral("F2"))->AsFloat(), p1[r], 1e-12) << r;
    }
    ds.First();
    const TGridTableView& grid = *form.Grid();
    // The last argument of InitResistors becomes the caption of this column, so the same table can
    // be headed Kv or Cv.
    EXPECT_EQ(grid.ItemCaption(4), QStringLiteral("Cv"));
    EXPECT_EQ(grid.ItemWidth(0), 50);
    EXPECT_FALSE(grid.ItemVisible(5)); // "d" belongs to the orifice types, not to the drilled silencer
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    // Ctrl+Alt+C: every row, the shown texts of the visible columns, tab-separated.
    form.show();
    form.activateWindow();
    // Shortcuts react only in the active window, so the key is sent after the window has been
    // activated, not merely shown.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    const QStringList lines = FScript.ClipboardText().split(u'\n');
    // Exactly three parts also means that there is no caption line and no line end after the last
    // row, which would give a fourth, empty part.
    ASSERT_EQ(lines.size(), 3);
    int visible = 0;
    for (int c = 0; c < grid.ItemCount(); ++c) visible += grid.ItemVisible(c) ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        const QStringList cells = lines[i].split(u'\t');
        ASSERT_EQ(cells.size(), visible) << i;
        EXPECT_EQ(cells[0], QString::number(i + 1));
        // Cell 2 can be compared with grid column 2 only while no column before it is hidden,
        // because hidden columns are missing from the copied line. The hidden column 5 lies behind
        // it.
        EXPECT_EQ(cells[2], grid.model()->data(grid.model()->index(i, 2)).toString());
    }
    SaveScreenshot(form, QStringLiteral("resistor_details_rows"));
    // At most two thirds of the screen's height, in whole numbers: 1080 gives 360 * 2 = 720.
    // Dividing first rounds down, so 1000 gives 666.
    const int limit = QGuiApplication::primaryScreen()->geometry().height() / 3 * 2;
    EXPECT_LE(form.height(), limit);
}

TEST_F(ResistorWindow, SavingGoesByTheExtensionWithoutRegardToCase)
{
    doc.ThreeSilencerStages();
    // A caption with markup characters: the exports carry it as text.
    TFormResistorDetails form;
    form.InitResistors(QStringLiteral("Pump <1> & 2"), gas, doc.GetResistorList(),
                       QStringLiteral("Kv <&> \"x\""));
    QTemporaryDir dir;

    // The dialog proposes the identifier as a file name, with the filter and the default extension.
    TScriptedUiService::Answer pick;
    pick.Accepted = true;
    pick.Text = dir.filePath(QStringLiteral("Table.HtM"));
    // The answer must be waiting before the action is triggered, because the file dialog is asked
    // for during trigger().
    FScript.Script(pick);
    form.ActionSave()->trigger();
    ASSERT_FALSE(FScript.Calls().empty());
    const TFileRequest& asked = FScript.Calls().back().File;
    EXPECT_EQ(asked.Filter,
              QStringLiteral("Excel-Datei|*.xlsx|HTML-Datei|*.html;*.htm|Text-Datei|*.txt|XML-Datei|*.xml"));
    // The suffix a name typed without one is given, not a filter pattern ("name.*.xlsx").
    EXPECT_EQ(asked.DefaultExt, QStringLiteral("xlsx"));
    // The identifier contains "<", which Windows does not allow in file names, so the proposal
    // must not carry it over unchanged.
    EXPECT_FALSE(asked.FileName.contains(u'<'));
    // The confirmed name is the file written, extension and case as typed.
    const QString html = Read(dir.filePath(QStringLiteral("Table.HtM")));
    ASSERT_FALSE(html.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Table.html"))));
    // Both checks are needed: this one finds the escaped caption in its heading cell, the next one
    // makes sure that the raw text is nowhere else in the page.
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Kv &lt;&amp;&gt; &quot;x&quot;</th>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Kv <&>")));

    form.SaveTable(dir.filePath(QStringLiteral("table.XML")));
    QXmlStreamReader xml(Read(dir.filePath(QStringLiteral("table.XML"))));
    QStringList columns;
    int rows = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // readElementText() leaves the reader on the end tag of the column, so the row check below
        // cannot match the same element again.
        if (xml.isStartElement() && xml.name() == QLatin1String("column")) columns << xml.readElementText();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) ++rows;
    }
    // atEnd() also becomes true on a syntax error, so without this check a damaged file would only
    // look like a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(columns.contains(QStringLiteral("Kv <&> \"x\"")));
    EXPECT_EQ(rows, 3);

    form.SaveTable(dir.filePath(QStringLiteral("table.Txt")));
    const QStringList text = Read(dir.filePath(QStringLiteral("table.Txt"))).split(u'\n', Qt::SkipEmptyParts);
    // One caption line and three stages; empty parts are dropped, so a line end after the last row
    // does not count.
    ASSERT_EQ(text.size(), 4);
    EXPECT_TRUE(text[0].startsWith(QStringLiteral("Nr.")));
    EXPECT_TRUE(text[3].startsWith(QStringLiteral("3 ")));
    // None of the three supported formats may show a message. Each one recorded is reported with
    // its text rather than only counted.
    for (const auto& call : FScript.MessageCalls()) ADD_FAILURE() << call.Message.Msg.toStdString();

    struct TRefused
    {
        const char* Name;
        const char* Message;
        TMsgDlgType Type;
    };
    // The message contains the extension with its dot. A name without an extension leaves that
    // place empty, which is why the second text has two blanks in a row.
    for (const TRefused& c :
         {TRefused{"table.csv", "Die Dateiendung .csv wird nicht unterstützt.", mtError},
          TRefused{"table", "Die Dateiendung  wird nicht unterstützt.", mtError},
          TRefused{"table.ods", "Die Dateiendung .ods wird nicht unterstützt.", mtError}}) {
        SCOPED_TRACE(c.Name);
        // A fresh service for each name, so that the count of one message below belongs to this
        // name alone.
        FScript = TScriptedUiService();
        // Hidden files are listed too, so a temporary file left behind by a refused save would
        // also show up as a difference.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        form.SaveTable(dir.filePath(QString::fromLatin1(c.Name)));
        ASSERT_EQ(FScript.MessageCalls().size(), 1u);
        EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg, QString::fromUtf8(c.Message));
        EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, c.Type);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }
}

TEST_F(ResistorWindow, AnXlsNameIsSavedAsAWorkbookWithTheGridsNumbersAsNumbers)
{
    // Kept in a named variable so that it lasts to the end of the test. The grid's texts are read
    // back below with a German QLocale, so they have to be written with a decimal comma.
    const auto guard = GermanLocale();
    doc.ThreeSilencerStages();
    TFormResistorDetails form;
    form.InitResistors(QStringLiteral("Pump"), gas, doc.GetResistorList(), QStringLiteral("Kv"));
    const TGridTableView& grid = *form.Grid();
    QTemporaryDir dir;
    form.SaveTable(dir.filePath(QStringLiteral("table.xls")));
    for (const auto& call : FScript.MessageCalls()) ADD_FAILURE() << call.Message.Msg.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("table.xls"))));
    const QString file = dir.filePath(QStringLiteral("table.xlsx"));
    QString error;
    const QJsonObject dump = XlsxDump(file, error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    const QJsonObject sheet = dump.value(QStringLiteral("sheets")).toArray()[0].toObject();
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    const QAbstractItemModel& model = *grid.model();
    ASSERT_EQ(model.rowCount(), 3);
    QJsonArray captions;
    int numbers = 0;
    // The sheet's columns are the grid's visible ones.
    for (int c = 0, column = 0; c < model.columnCount(); ++c) {
        // A hidden column is passed over without advancing the sheet's column. With grid column 5
        // hidden, for example, grid column 6 is looked up one place further left in the sheet.
        if (!grid.ItemVisible(c)) continue;
        captions.append(CellName(0, column));
        EXPECT_EQ(cells.value(CellName(0, column)).toArray()[1].toString(),
                  model.headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < model.rowCount(); ++r) {
            const QString shown = model.data(model.index(r, c)).toString();
            // Sheet row 0 holds the captions, so grid row r is found in row r + 1. A cell of the
            // dump is a pair of kind and value, "n" for a number and "s" for a text.
            const QJsonArray cell = cells.value(CellName(r + 1, column)).toArray();
            SCOPED_TRACE(shown.toStdString());
            bool isNumber = false;
            // Decides from the shown text what the sheet must contain: "4,642" reads as 4.642 and
            // demands a number cell, a text that is no number demands a text cell, and an empty
            // one demands no cell.
            const double value = QLocale(QLocale::German).toDouble(shown, &isNumber);
            if (shown.isEmpty()) {
                EXPECT_TRUE(cell.isEmpty());
            } else if (isNumber) {
                ++numbers;
                ASSERT_EQ(cell[0].toString(), QStringLiteral("n"));
                // The tolerance is relative to the value, so a shown zero must be stored as
                // exactly zero.
                EXPECT_NEAR(cell[1].toDouble(), value, std::abs(value) * 1e-12);
            } else {
                EXPECT_EQ(cell, (QJsonArray{QStringLiteral("s"), shown}));
            }
        }
        ++column;
    }
    // Without this, a grid that showed no numbers at all would pass the loop above.
    EXPECT_GT(numbers, 0);
    // The bold cells are the caption row, complete and in order, and nothing else.
    EXPECT_EQ(sheet.value(QStringLiteral("bold")).toArray(), captions);

    // Saving as "table.xls" again replaces the ".xlsx" only when the user agrees.
    QFile::resize(file, 10);
    TScriptedUiService::Answer no;
    no.Result = mrNo;
    // The script is given after the reset, since a new service starts without the earlier answers
    // and calls.
    FScript = TScriptedUiService();
    FScript.Script(no);
    form.SaveTable(dir.filePath(QStringLiteral("table.xls")));
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtConfirmation);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.contains(file));
    // The file was cut to ten bytes above, so an unchanged size shows that "no" left it untouched.
    EXPECT_EQ(QFileInfo(file).size(), 10);
    TScriptedUiService::Answer yes;
    yes.Result = mrYes;
    FScript = TScriptedUiService();
    FScript.Script(yes);
    form.SaveTable(dir.filePath(QStringLiteral("table.XLS")));
    // No question is asked for this spelling, so the scripted "yes" is still unused and answers
    // the next save.
    EXPECT_TRUE(FScript.MessageCalls().empty());
    form.SaveTable(dir.filePath(QStringLiteral("table.xls")));
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    // Ten bytes are no readable workbook, so a dump with content proves that the file was replaced
    // after the "yes".
    EXPECT_FALSE(XlsxDump(file, error).isEmpty()) << error.toStdString();
}

TEST_F(ResistorWindow, AFailedWriteKeepsWhatWasThere)
{
    doc.ThreeSilencerStages();
    TFormResistorDetails form;
    form.InitResistors(QStringLiteral("Pump"), gas, doc.GetResistorList(), QStringLiteral("Kv"));
    QTemporaryDir dir;
    // The target cannot be replaced: a folder of that name (the tests run as any user, root included).
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("table.xml")));
    {
        // A file inside keeps the folder from being empty, so it can be neither overwritten nor
        // simply removed. The enclosing block closes the file, and so writes its text, before the
        // save is tried.
        QFile old(dir.filePath(QStringLiteral("table.xml/old.txt")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    form.SaveTable(dir.filePath(QStringLiteral("table.xml")));
    ASSERT_EQ(FScript.MessageCalls().size(), 1u) << FScript.MessageCalls()[0].Message.Msg.toStdString();
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.startsWith(QStringLiteral("Die Datei [")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("table.xml"))).isDir());
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("table.xml/old.txt"))), QStringLiteral("old"));
    // The filter leaves folders out, so an empty list means that the failed save left no file of
    // its own beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ResistorWindow, TheKeysTheMenuAndTheOkButtonWork)
{
    doc.ThreeSilencerStages();
    TFormResistorDetails form;
    form.InitResistors(QStringLiteral("Pump"), gas, doc.GetResistorList(), QStringLiteral("Kv"));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.ActionSave()->toolTip(), QStringLiteral("Werte der Tabelle speichern"));
    EXPECT_EQ(form.ActionClipboard()->toolTip(), QStringLiteral("Alle Werte in die Zwischenablage kopieren"));
    EXPECT_EQ(form.ToolBar()->windowTitle(), QStringLiteral("Werkzeugleiste"));

    // Ctrl+S asks for the file; a cancelled dialog writes nothing.
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    std::vector<TFileRequest> files;
    // The service records calls of several kinds; only the file requests are picked out, so that
    // the count below is the number of file dialogs.
    for (const auto& call : FScript.Calls())
        if (call.kind == TScriptedUiService::Call::ckFile) files.push_back(call.File);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].kind, TFileRequest::fkSave);
    // The identifier is proposed as it is, without an extension.
    EXPECT_EQ(files[0].FileName, QStringLiteral("Pump"));
    EXPECT_TRUE(FScript.MessageCalls().empty());

    // The right mouse button on the grid opens the menu with both actions.
    QWidget* viewport = form.Grid()->viewport();
    // The platform turns the right button into a context-menu event; QTest's click does not, so send it.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 10),
                                viewport->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(viewport, &menuEvent);
    QMenu* popup = form.PopupMenu();
    // The menu need not be visible as soon as the event has been sent, so it is waited for, at
    // most 50 * 10 ms = 0.5 s.
    for (int i = 0; i < 50 && !popup->isVisible(); ++i) QTest::qWait(10);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->actions(), (QList<QAction*>{form.ActionSave(), form.ActionClipboard()}));
    SaveScreenshot(*popup, QStringLiteral("resistor_details_popup"));
    popup->hide();

    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Accepted tells the OK button apart from a window that was merely closed, which would be
    // hidden as well.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// ---- the spectrum

class SpectrumWindow : public EditionTest
{
protected:
    SpectrumWindow() : doc(std::make_unique<TSCM3ControlValves>())
    {
        doc->Storno();
        doc->SetActive(true);
        form.LinkDocument(doc.get());
    }
    // Takes the window off the document while both still exist, before either member is destroyed.
    ~SpectrumWindow() override { form.LinkDocument(nullptr); }

    // The module belongs to doc, so the reference is good only as long as the fixture.
    TCustomMCM3ControlValves& M() const { return *doc->GetMCMControlValves(); }
    // Totals and bands as a calculation leaves them (dB).
    void Levels(Extended lwi, Extended lpi, Extended lwAa, Extended lpAa)
    {
        TCustomMCM3ControlValves& m = M();
        m.h->SetValue(62.5L);
        m.Lwi->SetValue(lwi);
        m.Lpi->SetValue(lpi);
        m.LwAa->SetValue(lwAa);
        m.LpAa->SetValue(lpAa);
        // Each band gets its own value: 100 to 104, 80 to 84 and 60 to 64 from 500 Hz to 8 kHz. A
        // swapped band or series therefore shows up in the bars.
        int k = 0;
        for (TCalcParameter* p : {m.Lwi0500, m.Lwi1000, m.Lwi2000, m.Lwi4000, m.Lwi8000})
            p->SetValue(100 + k++);
        k = 0;
        for (TCalcParameter* p : {m.LwAa0500, m.LwAa1000, m.LwAa2000, m.LwAa4000, m.LwAa8000})
            p->SetValue(80 + k++);
        k = 0;
        for (TCalcParameter* p : {m.LpAa0500, m.LpAa1000, m.LpAa2000, m.LpAa4000, m.LpAa8000})
            p->SetValue(60 + k++);
    }
    // Copies the heights out of the set, so a list taken before a redraw still holds the old
    // values afterwards.
    static QList<double> Bars(const QBarSet* set)
    {
        QList<double> v;
        for (int i = 0; i < set->count(); ++i) v << set->at(i);
        return v;
    }

    std::unique_ptr<TSCM3ControlValves> doc;
    TFormVDMA89 form;
};

TEST_F(SpectrumWindow, ANewWindowHasSixZeroBarsPerSeriesTheLegendAndTheScaleOf140)
{
    // The first bar of each series is the total, the other five are the octave bands. The lists
    // compared in the tests below follow this order.
    EXPECT_EQ(form.BarAxis()->categories(), (QStringList{"Gesamt", "500Hz", "1kHz", "2kHz", "4kHz", "8kHz"}));
    for (const QBarSet* s : {form.SeriesLwi(), form.SeriesLwAa(), form.SeriesLpAa()})
        EXPECT_EQ(Bars(s), (QList<double>{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(form.ActionLegend()->isChecked());
    EXPECT_TRUE(form.Chart()->Chart()->legend()->isVisible());
    EXPECT_TRUE(form.ActionScale140()->isChecked());
    EXPECT_DOUBLE_EQ(form.AxisMaximum(), 140);
    EXPECT_FALSE(form.ActionUndoZoom()->isVisible());
    EXPECT_EQ(form.MainMenu()->objectName(), QStringLiteral("Main Menu"));
    // Our own formatting of "#,##0.0##": no trailing zeros beyond one decimal.
    EXPECT_TRUE(form.AxisLabels().contains(QStringLiteral("140,0")) ||
                form.AxisLabels().contains(QStringLiteral("140.0")))
        << form.AxisLabels().join(u' ').toStdString();
}

TEST_F(SpectrumWindow, AGasCalculationShowsTheSpectrumOnlyAfterTheStandardOf1989)
{
    M().Phase->SetSwitchStatus(1);
    M().NoiseNormGas->SetSwitchStatus(2); // DIN/IEC 534 Teil 8-3
    Levels(120, 110, 90, 70);
    form.Refresh();
    EXPECT_EQ(Bars(form.SeriesLwi()), (QList<double>{0, 0, 0, 0, 0, 0}));
    // The title carries the newly set h, which shows that Refresh() did run and that the zero bars
    // are its result. Only the start is compared, so the 62.5 may be written with either decimal
    // sign.
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Schallspektrum h = 62")));

    M().NoiseNormGas->SetSwitchStatus(1); // VDMA 24422:01.89
    Levels(120, 110, 90, 70);
    form.Refresh();
    // The total comes from Lwi with 120, not from Lpi with 110, followed by the bands 100 to 104.
    EXPECT_EQ(Bars(form.SeriesLwi()), (QList<double>{120, 100, 101, 102, 103, 104}));
    EXPECT_EQ(Bars(form.SeriesLwAa()), (QList<double>{90, 80, 81, 82, 83, 84}));
    EXPECT_EQ(Bars(form.SeriesLpAa()), (QList<double>{70, 60, 61, 62, 63, 64}));
    EXPECT_EQ(form.SeriesLwi()->label(), QStringLiteral("Lwi"));
    EXPECT_EQ(form.SeriesLpAa()->label(), QStringLiteral("LpAa"));
    EXPECT_TRUE(form.ActionScale140()->isChecked());

    // Each scale, with the legend and the values shown.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ActionValues()->trigger();
    EXPECT_TRUE(form.Bars()->isLabelsVisible());
    struct TScale
    {
        QAction* Item;
        double Maximum;
        const char* Picture;
    };
    // The highest bar is 120, and the automatic axis ends at 130, above it. The fixed scales end
    // at their own number whatever the bars are; 100 even lies below the highest bar.
    for (const TScale& s : {TScale{form.ActionScaleAuto(), 130, "spectrum_scale_auto"},
                            TScale{form.ActionScale100(), 100, "spectrum_scale_100"},
                            TScale{form.ActionScale140(), 140, "spectrum_scale_140"},
                            TScale{form.ActionScale180(), 180, "spectrum_scale_180"}}) {
        s.Item->trigger();
        EXPECT_TRUE(s.Item->isChecked());
        EXPECT_DOUBLE_EQ(form.AxisMaximum(), s.Maximum) << s.Picture;
        EXPECT_EQ(form.AxisAutomatic(), s.Item == form.ActionScaleAuto());
        SaveScreenshot(form, QString::fromLatin1(s.Picture));
    }
    form.ActionLegend()->trigger();
    EXPECT_FALSE(form.Chart()->Chart()->legend()->isVisible());
    SaveScreenshot(form, QStringLiteral("spectrum_no_legend"));
}

TEST_F(SpectrumWindow, ALiquidAfterThe2003MethodShowsTheInternalSoundPressureOnTheScaleOf180)
{
    M().Phase->SetSwitchStatus(0);
    M().NoiseNormLiquid->SetSwitchStatus(2); // prIEC 60534-8-4:2003
    // Lwi and Lpi are set apart, 120 and 150, so the first bar tells which of them was drawn. The
    // 150 would not fit on the scale of 140.
    Levels(120, 150, 90, 70);
    form.Refresh();
    EXPECT_EQ(Bars(form.SeriesLwi()), (QList<double>{150, 100, 101, 102, 103, 104}));
    EXPECT_EQ(form.SeriesLwi()->label(), QStringLiteral("Lpi"));
    EXPECT_TRUE(form.ActionScale180()->isChecked());
    EXPECT_DOUBLE_EQ(form.AxisMaximum(), 180);

    // The automatic scale stays automatic.
    form.ActionScaleAuto()->trigger();
    // The refresh above moved the scale to 180 for this same method; once the user has chosen the
    // automatic scale, another refresh must not do so again.
    form.Refresh();
    EXPECT_TRUE(form.ActionScaleAuto()->isChecked());
    EXPECT_TRUE(form.AxisAutomatic());

    // After DIN/IEC 534 Teil 8-4 the total is the sound power. Changing the standard recalculates the
    // document, so the levels are set again as that calculation would leave them.
    M().NoiseNormLiquid->SetSwitchStatus(1);
    Levels(120, 150, 90, 70);
    form.Refresh();
    EXPECT_EQ(form.SeriesLwi()->at(0), 120);
    // The liquid noise standard of 1979 gives no spectrum: the chart keeps what it shows. Changing the
    // standard redraws it once through the document's own calculation, so what it keeps is taken after that.
    M().NoiseNormLiquid->SetSwitchStatus(0);
    // Bars() returns a copy, which is needed here: the set itself would change along with a redraw
    // and always equal itself.
    const QList<double> shown = Bars(form.SeriesLwi());
    Levels(10, 10, 10, 10);
    form.Refresh();
    EXPECT_EQ(Bars(form.SeriesLwi()), shown);
    EXPECT_NE(form.SeriesLwi()->at(1), 10);
}

TEST_F(SpectrumWindow, ATotalThatIsNotAvailableGivesSixZeroBars)
{
    M().Phase->SetSwitchStatus(1);
    M().NoiseNormGas->SetSwitchStatus(1);
    // Without its total the whole series is drawn as zero, although Levels() still sets its bands,
    // 100 to 104 for Lwi and 60 to 64 for LpAa.
    Levels(NA, NA, 90, NA);
    // Must come after Levels(), which would otherwise set this band to 81 again.
    M().LwAa1000->SetValue(NA);
    form.Refresh();
    EXPECT_EQ(Bars(form.SeriesLwi()), (QList<double>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bars(form.SeriesLpAa()), (QList<double>{0, 0, 0, 0, 0, 0}));
    // A band that cannot be read is a zero bar; the rest stay.
    EXPECT_EQ(Bars(form.SeriesLwAa()), (QList<double>{90, 80, 0, 82, 83, 84}));
}

TEST_F(SpectrumWindow, TheWindowRedrawsAfterEveryCalculationOfItsDocument)
{
    // Overwrites the title, so the one checked below can only come from a new redraw. Refresh() is
    // deliberately not called: the calculation alone has to reach the window through the linked
    // document.
    form.setWindowTitle(QStringLiteral("before"));
    M().Calculate();
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Schallspektrum h = ")))
        << form.windowTitle().toStdString();
}

} // namespace
