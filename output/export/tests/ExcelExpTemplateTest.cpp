/*
 * Exports small template books through TExcelExpTemplate and compares the cells, sheets, dialogs
 * and files that come out. The fixture replaces the user interface, the version probe and the
 * document opener, so no spreadsheet program is needed. Runs in internal mode go through
 * RunInternal, which returns the result workbook from memory; the file exports are read back from
 * the path that the open handler noted in Opened. Process leaves a failure as text in
 * LastException(), so an empty text there tells that a run worked.
 */
#include "output/export/ExcelExpTemplate.h"
#include "output/export/ExportHandOver.h"
#include "output/export/tests/FixtureDoc.h"

#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"
#include "foundation/workbook/CellAddress.h"
#include "testsupport/XlsxCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A template sheet from rows of cell texts: "=..." a formula, a number in C form a number, else text.
TWorkbook TemplateBook(const std::vector<std::vector<QString>>& rows)
{
    TWorkbook book;
    TWorkSheet& sheet = book.AddSheet(QStringLiteral("Vorlage"));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            const QString& t = rows[r][c];
            bool number = false;
            const double v = t.toDouble(&number);
            if (t.isEmpty())
                continue;
            else if (t.startsWith(u'='))
                sheet.SetFormula(r, c, t);
            else if (number)
                sheet.SetNumber(r, c, v);
            else
                sheet.SetText(r, c, t);
        }
    return book;
}

class ExcelExport : public ::testing::Test
{
protected:
    ExcelExport() : FScope(FUi)
    {
        // Settings go to the test's own temporary folder, so the user's are neither read nor
        // changed. This has to come before a QSettings object is made, since setPath does not
        // affect existing ones.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FDir.filePath(QStringLiteral("system")));
        FOldProbe = SetExcelVersionProbe([this] { return Version; });
        FOldOpen = SetOpenDocumentHandler([this](const QString& file, const QString&) {
            Opened << file;
            return true;
        });
        AddPressure(FDoc);
    }
    ~ExcelExport() override
    {
        // Both lambdas hold this, so the former handlers go back before the fixture is gone.
        SetExcelVersionProbe(FOldProbe);
        SetOpenDocumentHandler(FOldOpen);
    }

    std::unique_ptr<TExcelExpTemplate> Make(const TWorkbook& book, bool internal = true)
    {
        const QString file = FDir.filePath(QStringLiteral("t.xlsx"));
        QString error;
        EXPECT_TRUE(book.SaveToFile(file, error)) << error.toStdString();
        auto t = std::make_unique<TExcelExpTemplate>();
        t->SetFileName(file);
        t->SetCalculationMode(etcmSelection);
        t->SetUseInternalGUI(internal);
        return t;
    }
    // The result sheet of an internal-mode run over the one document.
    TWorkbook RunInternal(const TWorkbook& book, std::initializer_list<TFixtureDoc*> docs = {},
                          TEExpTempCalcCount count = etccOne)
    {
        auto t = Make(book);
        t->SetCalcCount(count);
        TWorkbook temp, result;
        t->SetTempSSB(&temp);
        t->SetResSSB(&result);
        if (docs.size() == 0) t->AddCalculation(&FDoc.File);
        for (TFixtureDoc* d : docs) t->AddCalculation(&d->File);
        t->Process();
        FLast = t->LastException();
        return result;
    }

    // What the version probe answers: 12 lets a file export run, 8 is reported as too old, 0
    // stands for no program.
    int Version = 12;
    QStringList Opened;
    // Has to stand before FScope, which is built from it and must be destroyed before it.
    TScriptedUiService FUi;
    TUiServiceScope FScope;
    QTemporaryDir FDir;
    TFixtureDoc FDoc;
    QString FLast;
    TExcelVersionProbe FOldProbe;
    TOpenDocumentHandler FOldOpen;
};

// Puts the cell's kind before its value, so the number 7 ("n:7") and the text 7 ("t:7") differ.
// Numbers show at most six significant digits, the default of QString::number: 1234.5 is exact,
// 1234567 would read 1.23457e+06.
QString Show(const TCell* c)
{
    if (!c) return QStringLiteral("<none>");
    switch (c->Kind) {
    case TCellKind::Number:
        return QStringLiteral("n:") + QString::number(c->Number);
    case TCellKind::Formula:
        return QStringLiteral("f:") + c->Text;
    case TCellKind::Text:
        return QStringLiteral("t:") + c->Text;
    default:
        return QStringLiteral("<empty>");
    }
}

// GetColumnCharacters counts columns from 1 and clamps at both ends: 0 gives A, and 703 gives ZZ
// like 702 (26 * 26 + 26). CellStr counts column and row from 0, so 27 and 9 are AB10, whereas
// GetColumnCharacters(27) is AA.
TEST(ExcelAddress, ColumnLettersAndCellNames)
{
    const std::pair<int, const char*> cases[] = {{0, "A"},   {1, "A"},   {26, "Z"},   {27, "AA"},
                                                 {28, "AB"}, {52, "AZ"}, {702, "ZZ"}, {703, "ZZ"}};
    for (const auto& [n, letters] : cases) EXPECT_EQ(GetColumnCharacters(n), QLatin1String(letters)) << n;
    EXPECT_EQ(CellStr(0, 0), "A1");
    EXPECT_EQ(CellStr(27, 9), "AB10");
}

// The format is written with point and comma whatever separators the shown text uses: 49,890.0 and
// 49.890,0 both give #,##0.0. Decimals are counted from the text, a sign leaves no trace, and Step
// sets the places before the point of an exponent format: 3 gives ##0, 1 gives 0.
TEST(ExcelNumberFormat, TheShownDigitsBecomeTheCellsFormat)
{
    const struct
    {
        const char* Shown;
        const char* Decimal;
        const char* Thousand;
        int Step;
        const char* Format;
    } cases[] = {
        {"10.0", ".", ",", 3, "0.0"},
        {"49,890.0", ".", ",", 3, "#,##0.0"},
        {"49.890,0", ",", ".", 3, "#,##0.0"},
        {"-3.50", ".", ",", 3, "0.00"},
        {"12", ".", ",", 3, "0"},
        {"1.022 E-3", ".", ",", 3, "##0.000E+0"},
        {"12,35 E6", ",", ".", 3, "##0.00E+0"},
        {"1.5 E-4", ".", ",", 1, "0.0E+0"},
        // No number shown: the cell keeps the template's format.
        {"", ".", ",", 3, ""},
        {"Wasser", ".", ",", 3, ""},
        {"1.5 E", ".", ",", 3, ""},
        {"12 %", ".", ",", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExcelExpTemplate::ShownNumberFormat(QString::fromUtf8(c.Shown), QLatin1String(c.Decimal),
                                                        QLatin1String(c.Thousand), c.Step),
                  QLatin1String(c.Format))
            << c.Shown;
}

// A cell that is just one command with a numeric value stays a number; a unit or a second command
// beside it turns the whole into text. A missing parameter or a cell with nothing but a note
// leaves no cell.
TEST_F(ExcelExport, CellsKeepTheirTypeOrBecomeText)
{
    auto locale = EnglishLocale();
    const TWorkbook result = RunInternal(TemplateBook({{
        "{Param(X, Value)}",
        "{Param(X, Value)} m",
        "{Param(X, Value)}{Param(X, Unit)}",
        "a/*note*/b",
        "7",
        "=A1*2",
        "{Param(Missing, Value)}",
        "/*only a note*/",
    }}));
    ASSERT_TRUE(FLast.isEmpty()) << FLast.toStdString();
    const char* expected[] = {"n:1234.5", "t:1234.5 m", "t:1234.5kPa", "t:ab", "n:7", "f:=A1*2", "<none>", "<none>"};
    const TWorkSheet& s = result.Sheets.at(0);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Show(s.Cell(0, c)), QLatin1String(expected[c])) << CellName(0, c).toStdString();
}

TEST_F(ExcelExport, AOneCellTemplateIsProcessed)
{
    const TWorkbook result = RunInternal(TemplateBook({{"{Param(X, Value)}"}}));
    EXPECT_TRUE(FLast.isEmpty()) << FLast.toStdString();
    EXPECT_EQ(Show(result.Sheets.at(0).Cell(0, 0)), "n:1234.5");
}

// The rows at index 1 and 2 go, while the row of End stays with its other cell. So seven template
// rows become five, the last moves from index 6 to 4, and its reference follows from A7 to A5.
TEST_F(ExcelExport, FalseConditionRemovesRowsAndFormulasFollow)
{
    const TWorkbook result = RunInternal(TemplateBook({
        {"head"},
        {"{If(0 = 1)}"},
        {"gone", "{Param(X, Value)}"},
        {"{End}", "end row"},
        {"tail"},
        {},
        {"=A7*2", "last"},
    }));
    ASSERT_TRUE(FLast.isEmpty()) << FLast.toStdString();
    const TWorkSheet& s = result.Sheets.at(0);
    EXPECT_EQ(Show(s.Cell(0, 0)), "t:head");
    EXPECT_EQ(Show(s.Cell(1, 0)), "<none>");
    EXPECT_EQ(Show(s.Cell(1, 1)), "t:end row");
    EXPECT_EQ(Show(s.Cell(2, 0)), "t:tail");
    EXPECT_EQ(Show(s.Cell(4, 0)), "f:=A5*2");
    EXPECT_EQ(Show(s.Cell(4, 1)), "t:last");
    // The rows no longer written lose what the template had there.
    EXPECT_EQ(s.RowCount(), 5);
}

TEST_F(ExcelExport, AMergedCellIsPastedWithItsAreaAndItsCoveredCellsAreSkipped)
{
    TWorkbook book = TemplateBook({{"{If(0 = 1)}"}, {"{End}"}, {"{Param(X, Value)}", "{End}", "", "x"}});
    // The merge covers A3 to C3. The End in B3 lies under it: processed, it would close nothing,
    // and a lone End makes a run fail, so the empty FLast shows that it was skipped.
    book.Sheets[0].Merges.push_back({2, 0, 2, 2});
    const TWorkbook result = RunInternal(book);
    ASSERT_TRUE(FLast.isEmpty()) << FLast.toStdString();
    const TWorkSheet& s = result.Sheets.at(0);
    // The two rows of the false condition are gone: the merged row moves up to the second row.
    EXPECT_EQ(Show(s.Cell(1, 0)), "n:1234.5");
    EXPECT_EQ(Show(s.Cell(1, 3)), "t:x");
    ASSERT_EQ(s.Merges.size(), 1u);
    EXPECT_EQ(s.Merges[0], (TCellArea{1, 0, 1, 2}));
    EXPECT_EQ(s.RowCount(), 2);
}

// The Loop cell and the End cell write nothing but keep their columns: one column for Loop, then
// two for each of the three passes, the value and the End, make the seven cells read below.
TEST_F(ExcelExport, ALoopInARowRepeatsItsBodyToTheRight)
{
    const char* names[] = {"P1", "P2", "P3"};
    for (int i = 0; i < 3; ++i) {
        FDoc.Shown(names[i], QStringLiteral("v%1").arg(i + 1));
        FDoc.Structure("Eingabe", "Ventil", names[i]);
    }
    const TWorkbook result = RunInternal(TemplateBook({{"{Loop(P, Param)}", "{Param(P, DisplayText)}", "{End}"}}));
    ASSERT_TRUE(FLast.isEmpty()) << FLast.toStdString();
    const TWorkSheet& s = result.Sheets.at(0);
    QStringList row;
    for (int c = 0; c < 7; ++c) row << Show(s.Cell(0, c));
    EXPECT_EQ(row.join(u' ').toStdString(), "<none> t:v1 <none> t:v2 <none> t:v3 <none>");
}

// The identifier names the sheet as far as Excel allows: 40 letters are cut to 31, and the slash,
// which a sheet name may not hold, becomes an underscore. The cell keeps the identifier unchanged.
TEST_F(ExcelExport, MultiPageGivesEverySheetItsIdentifier)
{
    TFixtureDoc a(QStringLiteral("FV-1")), b(QString(40, u'L')), c(QStringLiteral("a/b"));
    for (TFixtureDoc* d : {&a, &b, &c}) AddPressure(*d);
    const TWorkbook book = TemplateBook({{"{Param(Identifier, DisplayText)}", "{Param(X, Value)}"}});
    auto t = Make(book, false);
    t->SetCalcCount(etccMultiPage);
    for (TFixtureDoc* d : {&a, &b, &c}) t->AddCalculation(&d->File);
    t->Process();
    ASSERT_TRUE(t->LastException().isEmpty()) << t->LastException().toStdString();
    // No answer is scripted for the save dialog, so it counts as cancelled; the result is still
    // written and opened, all three sheets in one file.
    ASSERT_EQ(Opened.size(), 1);
    QString error;
    const QJsonObject dump = XlsxDump(Opened[0], error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QJsonArray sheets = dump[QStringLiteral("sheets")].toArray();
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[0].toObject()[QStringLiteral("name")].toString(), "FV-1");
    EXPECT_EQ(sheets[1].toObject()[QStringLiteral("name")].toString(), QString(31, u'L'));
    EXPECT_EQ(sheets[2].toObject()[QStringLiteral("name")].toString(), "a_b");
    const QJsonObject cells = sheets[2].toObject()[QStringLiteral("cells")].toObject();
    EXPECT_EQ(cells[QStringLiteral("A1")].toArray()[1].toString(), "a/b");
    EXPECT_DOUBLE_EQ(cells[QStringLiteral("B1")].toArray()[1].toDouble(), 1234.5);
    EXPECT_EQ(dump[QStringLiteral("title")].toString(), "DEVAVU");
}

// The first run shows the message and switches the object to internal mode; the second finds that
// mode set, so the count stays at 1 and no file is opened.
TEST_F(ExcelExport, AnOldSpreadsheetProgramIsReportedOnceThenTheInternalModeRuns)
{
    Version = 8;
    auto t = Make(TemplateBook({{"{Param(X, Value)}"}}), false);
    t->AddCalculation(&FDoc.File);
    t->Process();
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_TRUE(FUi.MessageCalls()[0].Message.Msg.contains(QLatin1String("Version von Excel")));
    EXPECT_TRUE(t->UseInternalGUI());
    EXPECT_FALSE(CanUseExcel(t.get()));
    t->Process();
    EXPECT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_TRUE(t->LastException().isEmpty());
    EXPECT_TRUE(Opened.isEmpty());
}

// A version of 0 has a message of its own; the negative check keeps it from being mixed up with
// the one for an old version. The object changes to internal mode here too.
TEST_F(ExcelExport, WithoutASpreadsheetProgramTheUserIsToldToSetOneUp)
{
    Version = 0;
    auto t = Make(TemplateBook({{"{Param(X, Value)}"}}), false);
    t->AddCalculation(&FDoc.File);
    t->Process();
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    const QString said = FUi.MessageCalls()[0].Message.Msg;
    EXPECT_TRUE(said.contains(QLatin1String("kein Tabellenprogramm eingerichtet"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("Version von Excel"))) << said.toStdString();
    EXPECT_TRUE(t->UseInternalGUI());
}

TEST_F(ExcelExport, AMissingTemplateIsReported)
{
    TExcelExpTemplate t;
    t.SetFileName(FDir.filePath(QStringLiteral("missing.xlsx")));
    t.SetCalculationMode(etcmSelection);
    t.AddCalculation(&FDoc.File);
    t.Process();
    EXPECT_EQ(t.LastException(), "Die Vorlage konnte nicht geladen werden. [110]");
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(ExcelExport, TheSavedResultIsHandedOverTheCancelledOneFromAPrivateFolder)
{
    QDir().mkpath(FDir.filePath(QStringLiteral("out")));
    TScriptedUiService::Answer save;
    save.Accepted = true;
    save.Text = FDir.filePath(QStringLiteral("out/Ergebnis.xls"));
    FUi.Script(save);
    auto t = Make(TemplateBook({{"{Param(X, Value)}"}}), false);
    t->AddCalculation(&FDoc.File);
    t->Process();
    ASSERT_TRUE(t->LastException().isEmpty()) << t->LastException().toStdString();
    // The dialog's answer ended in .xls; the file is written as .xlsx.
    const QString saved = FDir.filePath(QStringLiteral("out/Ergebnis.xlsx"));
    EXPECT_EQ(Opened, QStringList{saved});
    ASSERT_FALSE(FUi.Calls().empty());
    // The loop leaves the last file request. The pointer leads into the recorded calls, so it is
    // read before the next Process adds to them.
    const TFileRequest* request = nullptr;
    for (const auto& c : FUi.Calls())
        if (c.kind == TScriptedUiService::Call::ckFile) request = &c.File;
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Filter, "Excel-Arbeitsmappe(*.xlsx)|*.xlsx|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(request->DefaultExt, "xlsx");
    EXPECT_EQ(request->FileName, "DEVAVU Export");
    QString error;
    const QJsonObject dump = XlsxDump(saved, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_DOUBLE_EQ(dump[QStringLiteral("sheets")][0][QStringLiteral("cells")][QStringLiteral("A1")][1].toDouble(),
                     1234.5);
    const auto csv = XlsxAsCsv(saved, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(csv.at(QStringLiteral("DEVAVU Export")).trimmed(), "1234.5");

    // Cancelled: a private copy goes, and the next save dialog starts in the folder saved to.
    Opened.clear();
    t->Process();
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(QFileInfo(Opened[0]).absolutePath(), QFileInfo(ExportHandOverFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(Opened[0]).isFile());
    EXPECT_EQ(FUi.Calls().back().File.InitialDir, QFileInfo(saved).absolutePath());
}

// A lone End closes nothing and fails the run. The save dialog must not have been shown either:
// the failure comes before the user is asked for a name.
TEST_F(ExcelExport, AFailedRunWritesNothing)
{
    auto t = Make(TemplateBook({{"{End}"}}), false);
    t->AddCalculation(&FDoc.File);
    t->Process();
    EXPECT_FALSE(t->LastException().isEmpty());
    EXPECT_TRUE(Opened.isEmpty());
    for (const auto& c : FUi.Calls()) EXPECT_NE(c.kind, TScriptedUiService::Call::ckFile);
}

TEST_F(ExcelExport, AProtectedResultCarriesTheSettingsHash)
{
    // Written to the settings that the fixture redirected, and before Process, so that the export
    // finds it there. The sheet stores a hash, so the expected value is hashed by the test helper
    // rather than compared as plain text.
    RegWriteStr(QStringLiteral("Export"), QStringLiteral("ProtectionPassword"), QStringLiteral("Geheim42"));
    auto t = Make(TemplateBook({{"{Param(X, Value)}"}}), false);
    t->SetWantProtect(true);
    t->AddCalculation(&FDoc.File);
    t->Process();
    ASSERT_EQ(Opened.size(), 1);
    QString error;
    const QJsonObject sheet = XlsxDump(Opened[0], error)[QStringLiteral("sheets")][0].toObject();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(sheet[QStringLiteral("protected")].toBool());
    EXPECT_EQ(sheet[QStringLiteral("password")].toString(), XlsxPasswordHash(QStringLiteral("Geheim42")));
}

} // namespace
