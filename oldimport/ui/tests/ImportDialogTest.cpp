// The import dialog as a user works it: the program started its way, the dialog opened from the windows'
// File menu on an old installation written byte by byte.

#include "oldimport/tests/Va4Fixtures.h"
#include "oldimport/ui/FSelectVa4Calc.h"
#include "oldimport/ui/fImportLog.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "app/help/ProgramHelp.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "calc/items/CalcParameter.h"
#include "controlvalve/SCM3ControlValves.h"
#include "dbdialogs/regression/PointSeries.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/uRegisterOptions.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/fMainRegression.h"
#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/runtime/ui/HelpUi.h"
#include "help/runtime/ui/tests/RecordingViewer.h"
#include "help/viewer/ui/HelpCollection.h"
#include "help/viewer/ui/HelpViewerWindow.h"
#include "help/viewer/ui/QtHelpViewer.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <limits>

using namespace va4fixture;

namespace {

// Gives each test a fresh old installation in a temporary folder, while one program with its
// windows serves the whole suite. Settings, the language and the scripted user interface therefore
// outlive a test, and a test must not rely on finding them untouched. A typical test opens a
// window, points its importer at fOld and works the dialog inside Import.
class ImportDialog : public testing::Test
{
public:
    static void SetUpTestSuite() { Program = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete Program;
        Program = nullptr;
    }

protected:
    ImportDialog()
    {
        const QDir d(fOld.path());
        d.mkpath("PROJ1");
        // The stored paths name a folder on a Windows drive, while the data files lie in PROJ1
        // below the temporary folder, so the tests also need the import to look beside
        // PROJEKTE.BTR. The pair with 17 matches the DateiTyp of the curve written below; LEER has
        // no pairs and stands for a project with nothing to import.
        Write("PROJEKTE.BTR",
              Container(2377, {ProjectRecord(Head("PROJ1", 28), {{1, "C:\\ALT\\PROJ1\\"}, {17, "C:\\ALT\\PROJ1\\"}}),
                               ProjectRecord(Head("LEER", 28), {})}));
        Write("HERSTELL.BTR", Container(2377, {ProjectRecord(Head("HERST A", 29), {})}));
        // The identifiers are given out of order and the dialog lists them sorted: row 0 is A/B,
        // row 1 KALT 1, row 2 KALT 2. The tests pick rows by these numbers. A/B also brings a
        // slash, which cannot stand in a file name.
        Write("PROJ1/DEVAVURV.BTR", WaterCalculations({"KALT 1", "KALT 2", "A/B"}));
        TCurve c;
        c.AnzWerte = 3;
        c.Koeff[0] = 1.5;
        c.Koeff[1] = 2;
        THeader h;
        h.Kennung = "POLY 1";
        h.DateiTyp = 17;
        Write("PROJ1/POLYNOME.BTR", Container(1085, {CurveRecord(h, c)}));
    }
    ~ImportDialog() override
    {
        // Clearing the changed mark and closing with smDiscard keep a leftover change from raising
        // a save question that no test has scripted. A test that opened no window here has nothing
        // to close.
        if (fWindow) {
            fWindow->SetDataChanged(false);
            fWindow->CloseAll(smDiscard);
        }
    }
    // A failed ASSERT returns from this function alone, so the calling test goes on. The wrapper
    // also lets the constructor use it, since GoogleTest allows fatal assertions just in functions
    // returning void.
    void Write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(WriteFile(fOld.filePath(name), bytes)); }
    static TScriptedUiService& Ui() { return Program->Ui; }
    // Queues the answer for the next file dialog, an empty path standing for a cancel. It has to
    // come before the click or action that opens the dialog, because that call returns after the
    // dialog has been answered.
    void ScriptFile(const QString& path)
    {
        TScriptedUiService::Answer a;
        a.Accepted = !path.isEmpty();
        a.Text = path;
        Ui().Script(a);
    }
    void OpenControlValveWindow()
    {
        fWindow = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        fWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
    }
    // The File menu's import, with the dialog worked while it is up.
    bool Import(const std::function<void(TFormSelectVa4File&)>& work)
    {
        // The action shows the dialog modally, so work runs while trigger has not yet returned,
        // and it has to end with a click that closes the dialog. An ASSERT failing inside work
        // leaves just the lambda, not the test.
        return InModal<TFormSelectVa4File>([this] { fWindow->ActionImportVa4->trigger(); }, work);
    }
    // Chooses the project as a user does: the drop-down, then the entry.
    static void ChooseProject(TFormSelectVa4File& d, const QString& name)
    {
        // The row is looked up by name at each call because rows move: once a project is chosen,
        // the prompt in row 0 is removed.
        const int index = d.ComboBox1->findText(name);
        ASSERT_GE(index, 0);
        d.ComboBox1->setCurrentIndex(index);
        // QComboBox emits activated for a choice made by the user but not for setCurrentIndex, so
        // the signal is sent by hand to reach whatever reacts to a user's choice.
        emit d.ComboBox1->activated(index);
    }
    static QStringList Entries(QListWidget& l)
    {
        QStringList out;
        for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
        return out;
    }
    static QList<int> SelectedRows(QListWidget& l)
    {
        QList<int> rows;
        for (int i = 0; i < l.count(); ++i)
            if (l.item(i)->isSelected()) rows << i;
        return rows;
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void ClickRow(QListWidget& l, int row, Qt::KeyboardModifiers mods = {})
    {
        // A list item is no widget of its own; the mouse event has to go to the viewport, at the
        // centre of the item's rectangle.
        QTest::mouseClick(l.viewport(), Qt::LeftButton, mods, l.visualItemRect(l.item(row)).center());
    }

    static inline TProgramWithWindows* Program = nullptr;
    // Members are destroyed in reverse order, so fWindow goes before the temporary folders that
    // its importer and documents point to are removed.
    QTemporaryDir fOld, fTarget;
    std::unique_ptr<TFormDevavuMain> fWindow;
};

TEST_F(ImportDialog, NoProjectFolderAsksForTheProjectFileThenPrompts)
{
    EXPECT_FALSE(CalcWindowStandInsLeft().contains("CalcWindowVa4Import"));
    // A user who never imported: no folder and no project remembered from an earlier run.
    SetStringInRegistry(rkVa4Interface, ofVa4ProjectPath, QString());
    SetStringInRegistry(rkVa4Interface, ofVa4SelProject, QString());
    OpenControlValveWindow();
    // Earlier tests have left their calls in the shared service, so the search for the file
    // request further down starts at this count.
    const std::size_t before = Ui().Calls().size();
    ScriptFile(fOld.filePath("PROJEKTE.BTR"));
    const bool seen = Import([&](TFormSelectVa4File& d) {
        EXPECT_EQ(d.size(), QSize(400, 414));
        EXPECT_EQ(d.ComboBox1->itemText(0), "Bitte waehlen Sie ein DEVAVU 4.0 Projekt");
        EXPECT_EQ(Entries(*d.ListBoxIdentifierImport), QStringList{"Keine Berechnungen verfuegbar"});
        EXPECT_FALSE(d.PageControl1->isEnabled());
        EXPECT_EQ(d.PanelImport->text(), "Stellventile");
        SaveScreenshot(d, "import-dialog-prompt");

        ChooseProject(d, "LEER");
        EXPECT_EQ(d.ComboBox1->itemText(0), "LEER") << "the prompt leaves once chosen";
        EXPECT_FALSE(d.PageControl1->isEnabled()) << "a project without calculations";
        ChooseProject(d, "PROJ1");
        EXPECT_EQ(Entries(*d.ListBoxIdentifierImport), (QStringList{"A/B", "KALT 1", "KALT 2"})) << "in key order";
        ASSERT_TRUE(d.PageControl1->isEnabled());
        // Row 1 is KALT 1. The selection made here is the one that the next two page changes must
        // hand on, from the first list to the second and then to the third.
        ClickRow(*d.ListBoxIdentifierImport, 1);
        SaveScreenshot(d, "import-dialog-open-tab");
        d.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(Entries(*d.ListBoxIdentifierConvert), Entries(*d.ListBoxIdentifierImport));
        EXPECT_EQ(d.ListBoxIdentifierConvert->currentRow(), 1) << "the tab change carries the selection";
        SaveScreenshot(d, "import-dialog-convert-tab");
        d.PageControl1->setCurrentIndex(2);
        EXPECT_EQ(d.ListBoxIdentifierCheck->currentRow(), 1);
        SaveScreenshot(d, "import-dialog-check-tab");
        Click(d.Button2);
    });
    ASSERT_TRUE(seen);
    const auto& calls = Ui().Calls();
    ASSERT_GT(calls.size(), before);
    const auto file = std::find_if(calls.begin() + long(before), calls.end(),
                                   [](const auto& c) { return c.kind == TScriptedUiService::Call::ckFile; });
    ASSERT_NE(file, calls.end());
    EXPECT_EQ(file->File.Title, "Import von DEVAVU 4.0 Stellventile");
    EXPECT_EQ(file->File.Filter,
              "Projektdatei DEVAVU 4.0|PROJEKTE.BTR|Stellventile DEVAVU 4.0|DEVAVURV.BTR|Alle Berechnungen DEVAVU "
              "4.0|*.BTR");
}

// The English program's import: the file dialog, the dialog's headings and its texts are English.
TEST_F(ImportDialog, TheEnglishImportSpeaksEnglish)
{
    SetStringInRegistry(rkVa4Interface, ofVa4ProjectPath, QString());
    SetStringInRegistry(rkVa4Interface, ofVa4SelProject, QString());
    // The suite's other tests read the key texts: the language they run in is set back at the end.
    const int language = DataModuleLanguages()->LanguageNo();
    // The language is switched before the window is opened, because forms translate their texts
    // while being built, as TFormImportLog does in its constructor; a window built earlier could
    // still show the key texts.
    DataModuleLanguages()->SetLanguageNo(1);
    OpenControlValveWindow();
    const std::size_t before = Ui().Calls().size();
    ScriptFile(fOld.filePath("PROJEKTE.BTR"));
    QStringList shown;
    const bool seen = Import([&](TFormSelectVa4File& d) {
        EXPECT_EQ(d.PanelImport->text(), "Control valves");
        shown << d.windowTitle() << d.ComboBox1->itemText(0) << d.PanelImport->text() << d.PanelConvert->text()
              << d.PanelCalculate->text() << d.ToolButtonOpenFile->text();
        for (int i = 0; i < d.PageControl1->count(); ++i) shown << d.PageControl1->tabText(i);
        // findChildren searches the whole widget tree, so buttons on tab pages not in front are
        // covered as well.
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) shown << b->text();
        SaveScreenshot(d, "import-dialog-english");
        Click(d.Button2);
    });
    // Set back before the first ASSERT of this test body, since a failing ASSERT returns at once
    // and would leave the following tests in English.
    DataModuleLanguages()->SetLanguageNo(language);
    ASSERT_TRUE(seen);
    const auto& calls = Ui().Calls();
    const auto file = std::find_if(calls.begin() + long(before), calls.end(),
                                   [](const auto& c) { return c.kind == TScriptedUiService::Call::ckFile; });
    ASSERT_NE(file, calls.end());
    EXPECT_EQ(file->File.Title, "Import from DEVAVU 4.0 Control valves");
    EXPECT_EQ(file->File.Filter, "DEVAVU 4.0 project file|PROJEKTE.BTR|DEVAVU 4.0 control valves|DEVAVURV.BTR|All "
                                 "DEVAVU 4.0 calculations|*.BTR");
    // German words of the dialog's design texts.
    for (const QString& text : shown)
        for (const char* german : {"Stellventile", "Berechnung", "oeffnen", "Projekt", "Schliessen", "Alle", "Daten"})
            EXPECT_FALSE(text.contains(QLatin1String(german))) << text.toStdString();
}

TEST_F(ImportDialog, OpeningACalculationAddsItUnderItsOldIdentifier)
{
    OpenControlValveWindow();
    // With a project path set, the dialog reads that installation as it opens and asks for no
    // file, so no file answer is scripted here.
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    // Nothing chosen: the dialog closes with cancel and the window keeps its calculation.
    const QString was = fWindow->SuperCalcModule()->GetIdentifier();
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        // In Qt the selection and the current row are separate, so both are cleared; a current row
        // left behind could still name an entry to import.
        d.ListBoxIdentifierImport->clearSelection();
        d.ListBoxIdentifierImport->setCurrentRow(-1);
        Click(d.ButtonImport);
    }));
    EXPECT_EQ(fWindow->SuperCalcModule()->GetIdentifier(), was);

    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        ClickRow(*d.ListBoxIdentifierImport, 2);
        Click(d.ButtonImport);
        EXPECT_EQ(d.result(), mrOk);
    }));
    EXPECT_EQ(fWindow->SuperCalcModule()->GetIdentifier(), "KALT 2");
    EXPECT_GE(fWindow->CalculationList().GetCount(), 2);
}

TEST_F(ImportDialog, ACalculationThatCannotBeReadShowsTheErrorBoxAndCancels)
{
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    const std::size_t before = Ui().MessageCalls().size();
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        // The dialog has already listed KALT 1 when its data file is replaced by one without
        // records, so the entry can still be clicked but its record can no longer be found. This
        // is how the test reaches the read error behind a valid selection.
        Write("PROJ1/DEVAVURV.BTR", Container(3005, {}));
        ClickRow(*d.ListBoxIdentifierImport, 1);
        Click(d.ButtonImport);
        EXPECT_EQ(d.result(), mrCancel);
    }));
    const auto messages = Ui().MessageCalls();
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back().Message.DlgType, mtError);
    EXPECT_TRUE(messages.back().Message.Msg.startsWith(
        "Die Berechnung [KALT 1] kann nicht fehlerfrei konvertiert werden.\rFolgender Fehler ist aufgetreten:\r"))
        << messages.back().Message.Msg.toStdString();
}

TEST_F(ImportDialog, ConvertingNamesFilesAndNeverReplacesAGoodOneWithAnEmptyOne)
{
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    const QDir target(fTarget.path());
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        d.PageControl1->setCurrentIndex(1);
        QListWidget& l = *d.ListBoxIdentifierConvert;
        // Nothing selected: the first converts, offered under its identifier made a file name, and is selected
        // again.
        l.clearSelection();
        const std::size_t before = Ui().Calls().size();
        ScriptFile(target.filePath("first.MCV"));
        Click(d.ButtonConvert);
        const auto asked = std::find_if(Ui().Calls().begin() + long(before), Ui().Calls().end(),
                                        [](const auto& c) { return c.kind == TScriptedUiService::Call::ckFile; });
        ASSERT_NE(asked, Ui().Calls().end());
        // The slash of A/B becomes an underscore in the name proposed. The answer scripted is a
        // different name, which shows that the user's choice wins over the proposal.
        EXPECT_EQ(QFileInfo(asked->File.FileName).fileName(), "A_B.MCV");
        EXPECT_TRUE(target.exists("first.MCV"));
        EXPECT_EQ(SelectedRows(l), QList<int>{0});
        EXPECT_TRUE(d.ImportLog()->Lines().contains("... konvertiert in first.MCV")) << d.ImportLog()->Lines().join('\n').toStdString();
        SaveScreenshot(*d.ImportLog(), "import-log-after-batch");

        // All three: the place asked once, then "(2)" beside the two existing files; the batch ends with the
        // first selected.
        ASSERT_TRUE(WriteFile(target.filePath("KALT 1.MCV"), "x"));
        // KALT 1.MCV and KALT 1(1).MCV are taken, so KALT 1 goes to KALT 1(2).MCV, while KALT
        // 2.MCV is free and is used unnumbered. Two files are laid down because one would not show
        // that the count goes on past the first number.
        ASSERT_TRUE(WriteFile(target.filePath("KALT 1(1).MCV"), "x"));
        // This button selects the entries; the batch starts with ButtonConvert, so the single file
        // answer is queued between the two clicks.
        Click(d.ButtonConvertAll);
        ScriptFile(target.filePath("A_B.MCV"));
        Click(d.ButtonConvert);
        EXPECT_EQ(SelectedRows(l), QList<int>{0});
        EXPECT_TRUE(target.exists("A_B.MCV"));
        EXPECT_TRUE(target.exists("KALT 1(2).MCV"));
        EXPECT_TRUE(target.exists("KALT 2.MCV")) << d.ImportLog()->Lines().join('\n').toStdString();

        // A cancelled save logs the user's cancel and asks again for the next.
        ClickRow(l, 1);
        ClickRow(l, 2, Qt::ControlModifier);
        // Two entries need two cancels, because a cancelled request gives no folder for the next
        // entry to go to. With one answer fewer, the second request would find nothing scripted.
        ScriptFile(QString());
        ScriptFile(QString());
        Click(d.ButtonConvert);
        EXPECT_EQ(d.ImportLog()->Lines().count("... Benutzerabbruch"), 2);

        // Overwriting: the first file is replaced without asking for a new name.
        ASSERT_TRUE(WriteFile(target.filePath("KALT 2.MCV"), "old"));
        Click(d.CheckBoxOverwrite);
        ClickRow(l, 2);
        ScriptFile(target.filePath("KALT 2.MCV"));
        Click(d.ButtonConvert);
        QFile f(target.filePath("KALT 2.MCV"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_NE(f.readAll(), QByteArray("old"));
        Click(d.Button2);
    }));

    // The converted file opens again in the window.
    EXPECT_TRUE(fWindow->SuperCalcModule()->ReadFromFile(target.filePath("KALT 2.MCV"), true));
    EXPECT_EQ(fWindow->SuperCalcModule()->GetIdentifier(), "KALT 2");
}

TEST_F(ImportDialog, AnUnreadableEntryIsLoggedTheBatchGoesOnAndTheFileStays)
{
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    const QDir target(fTarget.path());
    // This file stands where a failing conversion would write. Its four letters, still there at
    // the end of the test, prove that a failure leaves an existing file alone even with
    // overwriting allowed.
    ASSERT_TRUE(WriteFile(target.filePath("KALT 1.MCV"), "good"));
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        d.PageControl1->setCurrentIndex(1);
        Click(d.CheckBoxOverwrite);
        // The data file changes after the list was read: only "KALT 2" can still be read.
        TRecord r = WaterRecord();
        THeader h;
        h.Kennung = "KALT 2";
        WriteNormHeader(r, h);
        Write("PROJ1/DEVAVURV.BTR", Container(3005, {r.Bytes()}));
        Click(d.ButtonConvertAll);
        // The answer goes to one of the entries that fail: KALT 2 is logged as KALT 2.MCV, so the
        // name KALT 1.MCV was not spent on it. A failed entry still settles the folder for those
        // after it.
        ScriptFile(target.filePath("KALT 1.MCV"));
        Click(d.ButtonConvert);
        const QStringList log = d.ImportLog()->Lines();
        EXPECT_EQ(log.filter("Fehler beim konvertieren der DEVAVU 4.0 Daten").size(), 2) << log.join('\n').toStdString();
        EXPECT_TRUE(log.contains("... konvertiert in KALT 2.MCV"));
        Click(d.Button2);
    }));
    QFile f(target.filePath("KALT 1.MCV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("good"));
}

TEST_F(ImportDialog, CancelStopsAfterTheCurrentEntry)
{
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        d.PageControl1->setCurrentIndex(2);
        Click(d.ButtonSelectAll);
        // The flag belongs to the service shared by the suite, so it is lowered again right after
        // the batch; left up, it would cancel the progress of later tests.
        Ui().CancelProgressAt = true;
        Click(d.ButtonCalculate);
        Ui().CancelProgressAt = false;
        // A recalculated entry ends with a line holding one blank, so counting these lines counts
        // the entries worked on: one of the three selected.
        EXPECT_EQ(d.ImportLog()->Lines().count(" "), 1) << "one recalculated";
        Click(d.Button2);
    }));
}

TEST_F(ImportDialog, RecalculatingLogsEachCalculationAndGivesTheDigitsBack)
{
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    // DisplayDigits is a global that the batch sets for its comparison; its value is noted before
    // the dialog opens and compared once it has closed.
    const Byte digits = DisplayDigits;
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        d.PageControl1->setCurrentIndex(2);
        d.EditDigits->selectAll();
        QTest::keyClicks(d.EditDigits, "abc");
        ClickRow(*d.ListBoxIdentifierCheck, 1);
        Click(d.ButtonCalculate);
        const QStringList log = d.ImportLog()->Lines();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.front(), "KALT 1");
        EXPECT_EQ(log.back(), " ");
        // mid(1, size - 2) drops the identifier in front and the blank line at the end; what
        // remains must be difference lines, and there may be none.
        for (const QString& line : log.mid(1, log.size() - 2)) EXPECT_TRUE(line.startsWith("... ")) << line.toStdString();
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    }));
    EXPECT_EQ(DisplayDigits, digits);
}

TEST_F(ImportDialog, TheRegressionWindowImportsAnOldCurve)
{
    fWindow = std::make_unique<TFormMainRegression>();
    fWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
    ASSERT_NE(fWindow->SuperCalcModule()->Va4Interface(), nullptr);
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        EXPECT_EQ(Entries(*d.ListBoxIdentifierImport), QStringList{"POLY 1"});
        ClickRow(*d.ListBoxIdentifierImport, 0);
        Click(d.ButtonImport);
    }));
    // A cast to a reference throws std::bad_cast when the document is of another type, which
    // GoogleTest reports as a failure, so no null test is needed.
    auto& doc = dynamic_cast<TSCMRegression&>(*fWindow->SuperCalcModule());
    EXPECT_EQ(doc.GetIdentifier(), "POLY 1");
    EXPECT_EQ(doc.GetMeasuredValues().Count(), 3);
}

} // namespace

namespace {

TEST_F(ImportDialog, TheLogSavesItsLinesAsUtf8Text)
{
    TFormImportLog log;
    log.Add(QStringLiteral("Durchfluß"));
    log.Add(QStringLiteral(" "));
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    const QString file = fTarget.filePath("import.log");
    ScriptFile(file);
    QTest::mouseClick(log.ButtonSave, Qt::LeftButton);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The sharp s takes the two bytes C3 9F in UTF-8. The line of one blank is kept as it is, and
    // the last line ends with a newline like the others.
    EXPECT_EQ(f.readAll(), QByteArray("Durchflu\xC3\x9F\n \n"));
    QTest::mouseClick(log.ButtonClear, Qt::LeftButton);
    EXPECT_TRUE(log.Lines().isEmpty());
}

} // namespace

namespace {

// The liquid sizing example of IEC 60534-2-1 as the old version stored it, in the document's basic units:
// water at 89.85 degC, 360 m3/h, p1 6.8 bar, p2 2.2 bar, pv 0.701 bar, pc 221.2 bar, FL 0.9, DN 150, pipes of
// the valve's size. By hand: dp = 4.6 bar < FL^2 (p1 - FF pv) = 4.972 bar, not choked, so
// Kv = 360 sqrt(0.9654 / 4.6) = 164.921 m3/h; xF = dp / (p1 - pv) = 4.6 / 6.099 = 0.754222.
TRecord IecLiquidRecord()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TRecord r = WaterRecord();
    const int ap = mrv::Ap(1);
    // Here 0 with NaN writes an empty value, 1 with a number a given one. The loop empties the
    // first four values of the block, which lie nine bytes apart.
    for (int i = 0; i < 4; ++i) r.Phreal(ap + 9 * i, 0, nan);
    r.Phreal(ap + mrv::ApBs + mrv::BsT1, 1, 89.85);
    r.Phreal(ap + mrv::ApBd + mrv::BdP1, 1, 6.8).Phreal(ap + mrv::ApBd + mrv::BdP2, 1, 2.2);
    // With pv and pc the critical pressure ratio factor is FF = 0.96 - 0.28 sqrt(0.701 / 221.2) =
    // 0.944, so FF pv = 0.662 and the limit is 0.81 (6.8 - 0.662) = 4.972 bar. A change of these
    // inputs has to keep dp below that limit, or the Kv worked out by hand no longer applies.
    r.Phreal(ap + mrv::ApBd + mrv::BdPv, 1, 0.701);
    r.Phreal(ap + mrv::ApBs + mrv::BsRho1, 1, 965.4).Phreal(ap + mrv::ApBs + mrv::BsRho2, 0, nan);
    r.Phreal(ap + mrv::ApBs + mrv::BsZ1, 1, 1.0).Phreal(ap + mrv::ApBs + mrv::BsEta, 1, 3.1472e-4);
    r.Phreal(ap + mrv::ApDf + mrv::DfKv, 0, nan).Phreal(ap + mrv::ApDf + mrv::DfQn, 0, nan);
    // Of the flows, the mass flow alone is given, as 360 times 965.4 = 347544; Kv and the other
    // two are left empty, so the recalculation has to find them.
    r.Phreal(ap + mrv::ApDf + mrv::DfQm, 1, 360 * 965.4).Phreal(ap + mrv::ApDf + mrv::DfQv, 0, nan);
    // Stored results: xF as zero, the travel ratio the sizing alone leaves empty.
    r.Phreal(ap + mrv::ApBd + mrv::BdX, 1, 0.0).Phreal(ap + mrv::ApBi + mrv::BiQh, 1, 0.61);
    const int st = mrv::Stoff;
    r.Byte(st + mrv::StMedium, 1).Byte(st + mrv::StGasart, 1).Byte(st + mrv::StModified1, 1);
    r.String(st + mrv::StName, 25, "Wasser");
    r.Phreal(st + mrv::StPc, 1, 221.2).Phreal(st + mrv::StKappa, 1, nan);
    for (int f : {mrv::StZn, mrv::StRhoN, mrv::StRi}) r.Phreal(st + f, 0, nan);
    r.Phreal(st + mrv::StM, 1, 18.015);
    const int hw = mrv::Hardware;
    r.Phreal(hw + 0, 0, 0).Phreal(hw + 9, 1, 0.81).Phreal(hw + 27, 1, 0.46).Phreal(hw + mrv::HwDn, 1, 150);
    r.Phreal(mrv::Schall + mrv::ScCF, 0, nan);
    r.Byte(mrv::Viskositaet, 2);
    r.Byte(mrv::Reduzier, 1).Phreal(mrv::Reduzier + 1, 1, 80).Phreal(mrv::Reduzier + 10, 1, 100);
    return r;
}

// "Nachrechnen" on the one calculation, as a user does it; the log it leaves.
QStringList Recalculate(TFormSelectVa4File& d)
{
    // The calculate button belongs to the third page, so that page is brought to the front first.
    // Row 0 alone is selected, which suits the callers: they write a data file with a single
    // record.
    d.PageControl1->setCurrentIndex(2);
    QListWidget& l = *d.ListBoxIdentifierCheck;
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(0)).center());
    QTest::mouseClick(d.ButtonCalculate, Qt::LeftButton);
    return d.ImportLog()->Lines();
}

void TypeDigits(TFormSelectVa4File& d, const QString& text)
{
    d.EditDigits->setFocus();
    d.EditDigits->selectAll();
    // Emptying the field with a key of its own means that characters the field refuses would leave
    // it empty, not with its old number.
    QTest::keyClick(d.EditDigits, Qt::Key_Backspace);
    QTest::keyClicks(d.EditDigits, text);
}

// Clicks a box until it shows the state: a three-state box steps grey, checked, unchecked.
void ClickTo(QCheckBox* box, Qt::CheckState state)
{
    // Three clicks take a three-state box once round, so the loop ends even for a state the box
    // cannot show, and the ASSERT below then reports it. The click goes near the left edge because
    // the widget may be wider than its box and text.
    for (int i = 0; i < 3 && box->checkState() != state; ++i)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ASSERT_EQ(box->checkState(), state) << box->objectName().toStdString();
}

// The lines of the log that start so, one a line.
std::string Starting(const QStringList& log, const QString& start)
{
    QStringList out;
    for (const QString& line : log)
        if (line.startsWith(start)) out << line;
    return out.join('\n').toStdString();
}

// Old Kv 164.94 against the 164.921 recalculated: equal at the four digits set at first, different at five,
// which "abc" stands for. The digits are the program's again afterwards.
TEST_F(ImportDialog, DigitsThatAreNoNumberCompareWithFive)
{
    TRecord r = IecLiquidRecord();
    // 164.94 against 164.921: with four digits both read 164.9 and nothing is logged, with five
    // they read 164.94 and 164.92, with six 164.94 and 164.921. The digit count alone thus decides
    // what is reported.
    r.Phreal(mrv::Ap(1) + mrv::ApDf + mrv::DfKv, 1, 164.94);
    Write("PROJ1/DEVAVURV.BTR", Container(3005, {r.Bytes()}));
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    const Byte digits = DisplayDigits;
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        const QString kv = "... Durchflusskoeffizient - Kv: ";
        QStringList log = Recalculate(d);
        EXPECT_EQ(log.value(0), "KALT 1");
        EXPECT_EQ(Starting(log, kv), "") << log.join('\n').toStdString();
        TypeDigits(d, "abc");
        log = Recalculate(d);
        EXPECT_EQ(Starting(log, kv), (kv + "164.92 <> 164.94").toStdString()) << log.join('\n').toStdString();
        EXPECT_EQ(DisplayDigits, digits) << "given back after the batch";
        TypeDigits(d, "6");
        EXPECT_EQ(Starting(Recalculate(d), kv), (kv + "164.921 <> 164.94").toStdString());
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    }));
    EXPECT_EQ(DisplayDigits, digits);
}

// Each filter box lets its own kind of difference through and no other: a value empty (or one blank) in the old
// record, an old zero as the number format writes it with one decimal, a value the recalculation left empty.
TEST_F(ImportDialog, TheFilterBoxesLetOnlyTheirOwnDifferencesThrough)
{
    Write("PROJ1/DEVAVURV.BTR", Container(3005, {IecLiquidRecord().Bytes()}));
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    // A log line has the new value left of the sign and the old one right of it. For kv the old
    // side is empty; for state it is one blank, hence two blanks at the end; xf compares 0.754222
    // at four digits with an old zero; for travel the new side is empty.
    const QString kv = "... Durchflusskoeffizient - Kv: 164,9 <> ";
    const QString state = "... Berechneter Zustand: Fluessig <>  ";
    const QString xf = "... Druckverhaeltnis - xF: 0,7542 <> 0,0";
    const QString travel = "... Hub-/Drehwinkelverhaeltnis - h/h100:  <> 0,61";
    const struct
    {
        const char* Name;
        Qt::CheckState EmptyNew;
        bool EmptyOld, Zero;
        // Shown has to keep the order kv, state, xf, travel, since the lines found are collected
        // in that order and compared as joined text.
        QStringList Shown;
    } cases[] = {
        {"as at first", Qt::PartiallyChecked, false, false, {}},
        {"empty new checked", Qt::Checked, false, false, {travel}},
        {"empty new unchecked", Qt::Unchecked, false, false, {}},
        {"empty old", Qt::PartiallyChecked, true, false, {kv, state}},
        {"zeros", Qt::PartiallyChecked, false, true, {xf}},
    };
    // German writes the decimal comma and the C locale the point. Running both shows that an old
    // zero is recognised as 0,0 and as 0.0.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const QLocale was;
        QLocale::setDefault(locale);
        ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
            ChooseProject(d, "PROJ1");
            d.PageControl1->setCurrentIndex(2);
            EXPECT_EQ(d.CheckBoxEmptyNew->checkState(), Qt::PartiallyChecked) << "grey at first";
            for (const auto& c : cases) {
                SCOPED_TRACE(c.Name);
                // One dialog serves all cases of a locale and its boxes keep their state, so each
                // case sets all three boxes rather than the one it is about.
                ClickTo(d.CheckBoxEmptyNew, c.EmptyNew);
                ClickTo(d.CheckBoxEmptyOld, c.EmptyOld ? Qt::Checked : Qt::Unchecked);
                ClickTo(d.CheckBoxZero, c.Zero ? Qt::Checked : Qt::Unchecked);
                const QStringList log = Recalculate(d);
                QStringList expected;
                for (QString line : c.Shown) {
                    if (locale.decimalPoint() == QLatin1Char('.')) line.replace(',', '.');
                    expected << line;
                }
                QStringList seen;
                for (const QString& line : {kv, state, xf, travel}) {
                    QString l = line;
                    if (locale.decimalPoint() == QLatin1Char('.')) l.replace(',', '.');
                    if (log.contains(l)) seen << l;
                }
                EXPECT_EQ(seen.join('\n').toStdString(), expected.join('\n').toStdString())
                    << log.join('\n').toStdString();
            }
            QTest::mouseClick(d.Button2, Qt::LeftButton);
        }));
        QLocale::setDefault(was);
    }
}

} // namespace

namespace {

// A calculation converted through the dialog opens with the window's own "Oeffnen..." and shows the old
// record's values: its identifier in the calculation list, its inputs in their fields and the Kv worked out by
// hand for the example.
TEST_F(ImportDialog, AConvertedCalculationOpensThroughTheWindowsOpenCommand)
{
    Write("PROJ1/DEVAVURV.BTR", Container(3005, {IecLiquidRecord().Bytes()}));
    OpenControlValveWindow();
    fWindow->resize(1280, 900);
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    const QString file = QDir(fTarget.path()).filePath("KALT 1.MCV");
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        d.PageControl1->setCurrentIndex(1);
        ClickRow(*d.ListBoxIdentifierConvert, 0);
        ScriptFile(file);
        Click(d.ButtonConvert);
        EXPECT_TRUE(d.ImportLog()->Lines().contains("... konvertiert in KALT 1.MCV"))
            << d.ImportLog()->Lines().join('\n').toStdString();
        Click(d.Button2);
    }));
    ASSERT_TRUE(QFileInfo::exists(file));
    const int before = fWindow->CalculationList().GetCount();
    // A precondition: if the window already stood on KALT 1, finding that name in the list after
    // opening would prove nothing.
    ASSERT_NE(fWindow->SuperCalcModule()->GetIdentifier(), "KALT 1");

    const std::size_t asked = Ui().Calls().size();
    ScriptFile(file);
    fWindow->ActionOpen->trigger();
    Pump(20);
    const auto request = std::find_if(Ui().Calls().begin() + long(asked), Ui().Calls().end(),
                                      [](const auto& c) { return c.kind == TScriptedUiService::Call::ckFile; });
    ASSERT_NE(request, Ui().Calls().end());
    EXPECT_EQ(request->File.Title, "Oeffnen");
    EXPECT_EQ(fWindow->CalculationList().GetCount(), before + 1);
    EXPECT_EQ(fWindow->ComboCalc()->currentText(), "KALT 1");
    EXPECT_EQ(typing::Shown(*fWindow, "P1"), "6.8");
    EXPECT_EQ(typing::Shown(*fWindow, "T1"), "89.85");
    // qm = 360 m3/h * 965.4 kg/m3; Kv by hand 164.921 m3/h (above), as the window's digits show it.
    EXPECT_DOUBLE_EQ(typing::ShownNumber(*fWindow, "Qm"), 347540.0);
    EXPECT_NEAR(typing::ShownNumber(*fWindow, "kv"), 164.92, 0.005);
    SaveScreenshot(*fWindow, "import-converted-opened");
}

} // namespace

namespace {

// The dialog's help button and F1, and F1 in the log after a batch, ask the main help file for the import's
// topic, whatever help file the control-valve window routed to before.
TEST_F(ImportDialog, HelpFromTheDialogAndItsLogShowsTheImportsTopicOfTheMainHelpFile)
{
    ASSERT_NE(THTMLhelpRouter::Instance(), nullptr);
    auto recording = std::make_unique<TRecordingViewer>();
    // Moving the unique_ptr hands over ownership and leaves the object where it is, so this
    // reference can still read the calls.
    TRecordingViewer& viewer = *recording;
    viewer.MappedIds.insert(111000);
    THTMLhelpRouter::Instance()->SetBackend(std::move(recording));
    // A destructor puts the program's viewer back, so this also happens when an ASSERT returns
    // early.
    struct TBack
    {
        ~TBack() { THTMLhelpRouter::Instance()->SetBackend(MakeProgramHelpViewer()); }
    } back;
    OpenControlValveWindow();
    QApplication::setActiveWindow(fWindow.get());
    Pump();
    // The window's help file has to differ from the main one; otherwise DEVAVU.qch in the requests
    // below would not show that the dialog switched it.
    ASSERT_FALSE(ProgramHelp().HelpFile().endsWith("DEVAVU.CHM", Qt::CaseInsensitive))
        << "the window routes to a help file of its own";
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    const auto asked = [&viewer] {
        QStringList calls = viewer.Calls;
        viewer.Calls.clear();
        // A call reads as a command, a path and a number. The path is cut from the second word to
        // the last but one because it may contain blanks, and is shortened to its file name, as
        // the folder can differ between machines. The recorded calls are emptied after reading, so
        // each check sees the requests since the one before.
        for (QString& c : calls) c = c.section(' ', 0, 0) + ' ' + QFileInfo(c.section(' ', 1, -2)).fileName() + ' ' +
                                     c.section(' ', -1);
        return calls.join('\n').toStdString();
    };
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        // The window manager's activation of the dialog shown.
        QApplication::setActiveWindow(&d);
        Pump();
        Click(d.ButtonHelp);
        EXPECT_EQ(asked(), "context DEVAVU.qch 111000") << "the help button";
        ChooseProject(d, "PROJ1");
        QTest::keyClick(d.ListBoxIdentifierImport, Qt::Key_F1);
        EXPECT_EQ(asked(), "context DEVAVU.qch 111000") << "F1 in the dialog";

        d.PageControl1->setCurrentIndex(2);
        ClickRow(*d.ListBoxIdentifierCheck, 0);
        Click(d.ButtonCalculate);
        TFormImportLog& log = *d.ImportLog();
        ASSERT_TRUE(log.isVisible());
        log.activateWindow();
        QApplication::setActiveWindow(&log);
        Pump();
        QTest::keyClick(log.ListBoxLog, Qt::Key_F1);
        EXPECT_EQ(asked(), "context DEVAVU.qch 111000") << "F1 in the log";
        Click(d.Button2);
    }));
}

} // namespace

namespace {

// The log's F1 opens the import's page of the shipped program help.
TEST_F(ImportDialog, TheLogsHelpIsThePageOfTheImport)
{
    QTemporaryDir data;
    // On Linux Qt's data location follows XDG_DATA_HOME. It is set before the help collection is
    // created, so that what is stored under that location goes to the temporary folder and not to
    // the user's own.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    auto collection = std::make_unique<THelpCollection>();
    auto shipped = std::make_unique<TQtHelpViewer>(*collection);
    TQtHelpViewer& viewer = *shipped;
    THTMLhelpRouter::Instance()->SetBackend(std::move(shipped));
    // Declared after data and collection, so its destructor runs before theirs: the viewer, which
    // was built on collection, is taken off the router while collection still exists.
    struct TBack
    {
        ~TBack()
        {
            THTMLhelpRouter::Instance()->QuitHelp();
            THTMLhelpRouter::Instance()->SetBackend(MakeProgramHelpViewer());
            qunsetenv("XDG_DATA_HOME");
        }
    } back;
    TFormImportLog log;
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    QApplication::setActiveWindow(&log);
    Pump();
    QTest::keyClick(log.ListBoxLog, Qt::Key_F1);
    Pump(100);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Window()->Browser()->documentTitle(), "Import aus Version 4.0");
    viewer.Window()->resize(900, 600);
    Pump(50);
    SaveScreenshot(*viewer.Window(), "import-help-page");
}

} // namespace

namespace {

// A project list read, then "Projektdatei oeffnen" on a file that is no record file of version 4.0: the reader's
// message says so, and nothing of the project read before stays to be chosen, neither now, nor when the dialog
// opens again on that file; Return tries no import.
TEST_F(ImportDialog, AForeignProjectFileIsRefusedWithAMessageAndTheDialogStartsClean)
{
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    QTemporaryDir foreign;
    const QString file = foreign.filePath(QStringLiteral("PROJEKTE.BTR"));
    ASSERT_TRUE(WriteFile(file, QByteArray("Kein Satzdateiformat, nur Text.\n").repeated(20)));
    // Checked twice, right after the refusal and when the dialog opens again, because the path of
    // the refused file is kept and read anew.
    const auto clean = [](TFormSelectVa4File& d) {
        EXPECT_EQ(d.ComboBox1->count(), 0);
        EXPECT_EQ(Entries(*d.ListBoxIdentifierImport), QStringList{"Keine Berechnungen verfuegbar"});
        EXPECT_FALSE(d.ListBoxIdentifierImport->isEnabled());
        EXPECT_FALSE(d.PageControl1->isEnabled());
    };
    const std::size_t before = Ui().MessageCalls().size();
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        ASSERT_EQ(Entries(*d.ListBoxIdentifierImport), (QStringList{"A/B", "KALT 1", "KALT 2"}));
        ScriptFile(file);
        Click(d.ToolButtonOpenFile);
        clean(d);
        SaveScreenshot(d, "import-dialog-foreign-project-file");
        // Return finds no import to try.
        QTest::keyClick(&d, Qt::Key_Return);
        Pump();
        // An import tried without a chosen entry would add a second message; the count one above
        // before shows that none was tried.
        EXPECT_EQ(Ui().MessageCalls().size(), before + 1);
        // Return may itself have closed the dialog; clicking the button is then left out.
        if (d.isVisible()) Click(d.Button2);
    }));
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        clean(d);
        Click(d.Button2);
    }));
    const auto messages = Ui().MessageCalls();
    ASSERT_EQ(messages.size(), before + 2) << "one for the file chosen, one for the dialog opened on it";
    for (std::size_t i = before; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].Message.DlgType, mtError);
        EXPECT_TRUE(messages[i].Message.Msg.contains(QDir::toNativeSeparators(file)) ||
                    messages[i].Message.Msg.contains(file))
            << messages[i].Message.Msg.toStdString();
    }
}

// A calculation opened from the old version is new and not saved: the window marks it changed, so that the end
// of the program asks to save it.
TEST_F(ImportDialog, AnImportedCalculationIsMarkedChanged)
{
    OpenControlValveWindow();
    fWindow->SuperCalcModule()->Va4Interface()->SetProjectPath(fOld.path() + "/");
    // Taken off first, so that the mark found after the import can come from the import alone.
    fWindow->SetDataChanged(false);
    ASSERT_TRUE(Import([&](TFormSelectVa4File& d) {
        ChooseProject(d, "PROJ1");
        ClickRow(*d.ListBoxIdentifierImport, 1);
        Click(d.ButtonImport);
    }));
    ASSERT_EQ(fWindow->SuperCalcModule()->GetIdentifier(), "KALT 1");
    EXPECT_TRUE(fWindow->GetDataChanged());
    EXPECT_TRUE(fWindow->windowTitle().endsWith(QStringLiteral(" *"))) << fWindow->windowTitle().toStdString();
    // "Beenden" asks to save it; Cancel keeps the window.
    const std::size_t before = Ui().MessageCalls().size();
    TScriptedUiService::Answer cancel;
    cancel.Result = mrCancel;
    Ui().Script(cancel);
    fWindow->ActionExit->trigger();
    Pump();
    const auto messages = Ui().MessageCalls();
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_TRUE(messages.back().Message.Msg.contains(QStringLiteral("'KALT 1' speichern?")))
        << messages.back().Message.Msg.toStdString();
    EXPECT_TRUE(fWindow->isVisible());
}

} // namespace
