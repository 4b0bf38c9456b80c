// A grid export writes the file the user confirmed, and no other.

#include "controls/ui/GridExport.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing export shows up as a mismatch
// with the expected content and not as a crash.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The name rule is checked without touching the disk. An extension that fits the kind stays
// exactly as typed, including its case, while a bare name gets one appended.
TEST(GridExport, TheConfirmedNameIsWrittenAsItIsAndOnlyANameWithoutExtensionGetsTheKinds)
{
    struct TCase
    {
        const char* Chosen;
        TGridExportKind Kind;
        const char* Written;
    };
    // Edge cases of the rule: "x." becomes "x.txt" with a single dot, and the dot in the folder
    // "a.d" does not count as an extension, so "a.d/x" still gets ".xml". "x.XLS" becomes
    // "x.XLSX", so the added letter is a capital too.
    const TCase cases[] = {
        {"x.htm", TGridExportKind::Html, "x.htm"},     {"X.TXT", TGridExportKind::Text, "X.TXT"},
        {"x.XML", TGridExportKind::Xml, "x.XML"},      {"x.HtM", TGridExportKind::Html, "x.HtM"},
        {"x", TGridExportKind::Html, "x.html"},        {"x", TGridExportKind::Text, "x.txt"},
        {"x", TGridExportKind::Xml, "x.xml"},          {"x.", TGridExportKind::Text, "x.txt"},
        {"a.d/x", TGridExportKind::Xml, "a.d/x.xml"},  {"a.d/x.Txt", TGridExportKind::Text, "a.d/x.Txt"},
        // The spreadsheet is XLSX: an ".xls" name gets the format's extension.
        {"x", TGridExportKind::Spreadsheet, "x.xlsx"}, {"x.xls", TGridExportKind::Spreadsheet, "x.xlsx"},
        {"x.XLS", TGridExportKind::Spreadsheet, "x.XLSX"}, {"x.xlsx", TGridExportKind::Spreadsheet, "x.xlsx"},
        {"x.ods", TGridExportKind::Spreadsheet, "x.ods"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GridExportFileName(QString::fromLatin1(c.Chosen), c.Kind), QString::fromLatin1(c.Written))
            << c.Chosen;
}

TEST(GridExport, ExportingToAnHtmNameLeavesAnExistingHtmlFileOfTheSameBaseAlone)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("x.html"));
    {
        // The block ends the file's life before the export starts, which closes it and puts "keep"
        // on the disk.
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    TGridTable table;
    table.Title = QStringLiteral("T");
    table.Captions = {QStringLiteral("Nr."), QStringLiteral("Kv")};
    table.Rows = {{QStringLiteral("1"), QStringLiteral("2.5")}};
    QString error;
    // The checks below read the written file, so the test stops here with the export's own message
    // if writing failed.
    ASSERT_TRUE(ExportGrid(table, dir.filePath(QStringLiteral("x.htm")), TGridExportKind::Html, error))
        << error.toStdString();
    EXPECT_EQ(Read(other), QByteArray("keep"));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("x.htm"))), GridExportBytes(table, TGridExportKind::Html));
    ASSERT_TRUE(ExportGrid(table, dir.filePath(QStringLiteral("X.TXT")), TGridExportKind::Text, error));
    // Hidden files are listed too, so a leftover whose name starts with a dot would also break the
    // comparison.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Sorting by character code puts "X.TXT" before "x.htm", because capitals come before small
    // letters.
    files.sort(Qt::CaseSensitive);
    EXPECT_EQ(files, (QStringList{QStringLiteral("X.TXT"), QStringLiteral("x.htm"), QStringLiteral("x.html")}));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("X.TXT"))), GridExportBytes(table, TGridExportKind::Text));
}

TEST(GridExport, ASpreadsheetHoldsShownNumbersAsNumbersInTheLocaleAndTheCaptionsBold)
{
    TGridTable table;
    // The colon and the slash are there for the sheet name, which drops both: "Widerstände 12".
    // The workbook title keeps the full text.
    table.Title = QStringLiteral("Widerstände: 1/2");
    table.Captions = {QStringLiteral("Nr."), QStringLiteral("Wert")};
    struct TCase
    {
        const char* Shown;
        bool IsNumber;
        double Number;
    };
    // Under a decimal comma: groups of three before the comma only; texts a number field would complete stay.
    const TCase cases[] = {{"1.234,5", true, 1234.5}, {"-0,25", true, -0.25},      {"1,5E-3", true, 1.5e-3},
                           {"12.345.678", true, 12345678}, {" 42 ", true, 42},     {"1.5", false, 0},
                           {"12.34", false, 0},            {"-", false, 0},        {"1 2", false, 0},
                           {"1,", false, 0},               {"m³/h", false, 0},     {"1.234,5 m", false, 0}};
    for (const TCase& c : cases) table.Rows.push_back({QString::fromUtf8(c.Shown), QStringLiteral("x")});
    // An empty text must produce no cell at all; the last check of the test looks at this row.
    table.Rows.push_back({QString(), QStringLiteral("y")});
    // The guard has to exist before the workbook is built, since whether "1.234,5" is a number
    // depends on the locale in force then.
    const auto guard = GermanLocale();
    const TWorkbook book = GridWorkbook(table);
    ASSERT_EQ(book.Sheets.size(), 1u);
    const TWorkSheet& sheet = book.Sheets[0];
    EXPECT_EQ(sheet.Name, QStringLiteral("Widerstände 12"));
    EXPECT_EQ(book.Title, table.Title);
    for (int column = 0; column < 2; ++column) {
        ASSERT_NE(sheet.Cell(0, column), nullptr);
        // A cell's style is an index into the workbook's list; at() throws on an index outside it.
        EXPECT_TRUE(book.CellStyles.at(std::size_t(sheet.Cell(0, column)->Style)).Bold);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Shown);
        // Row 0 holds the captions, so case i is found in row i + 1.
        const TCell* cell = sheet.Cell(int(i) + 1, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(book.CellStyles.at(std::size_t(cell->Style)).Bold);
        if (cases[i].IsNumber) {
            EXPECT_EQ(cell->Kind, TCellKind::Number);
            EXPECT_DOUBLE_EQ(cell->Number, cases[i].Number);
        } else {
            EXPECT_EQ(cell->Kind, TCellKind::Text);
            EXPECT_EQ(cell->Text, QString::fromUtf8(cases[i].Shown));
        }
    }
    // Twelve cases fill rows 1 to 12, so the empty text belongs to row 13.
    EXPECT_EQ(sheet.Cell(int(std::size(cases)) + 1, 0), nullptr);
}
