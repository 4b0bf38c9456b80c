/*
 * Checks the workbook model against independent programs as well as against itself. One direction
 * saves a model and has openpyxl and LibreOffice read it; the other loads files openpyxl wrote and
 * compares cells, styles, merges and sizes. Further tests repack the zip entries of a fixture to
 * build damaged or unusual input, or send a model through bytes and back. The fixture tests share
 * one temporary folder, filled before the first of them runs and removed after the last. Model
 * indices are zero-based, while dumps and XML use names such as A1.
 */
#include "foundation/workbook/CellAddress.h"
#include "foundation/workbook/Workbook.h"
#include "foundation/workbook/ZipPackage.h"
#include "testsupport/XlsxCheck.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so it is the caller's
// assertions that reveal a missing fixture.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Looks up a cell of the dump as an array of kind and value. Qt's JSON getters give empty values
// for missing keys, so an absent cell fails the comparison instead of crashing the test.
QJsonArray Cell(const QJsonObject& sheet, const char* name)
{
    return sheet.value(QStringLiteral("cells")).toObject().value(QString::fromLatin1(name)).toArray();
}

// The fixtures openpyxl writes, made once for all tests.
class Fixtures : public ::testing::Test
{
protected:
    // Only records whether the fixtures could be made; SetUp then asserts on FMade, so each test
    // of the suite reports the stored error itself.
    static void SetUpTestSuite()
    {
        FDir = new QTemporaryDir;
        QString error;
        FMade = XlsxWriteFixtures(FDir->path(), error);
        if (!FMade) FError = error;
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the fixture files, so no path from Path may be
        // used after this.
        delete FDir;
        FDir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(FMade) << FError.toStdString(); }
    static QString Path(const char* name) { return FDir->filePath(QString::fromLatin1(name)); }

    static QTemporaryDir* FDir;
    static bool FMade;
    static QString FError;
};
QTemporaryDir* Fixtures::FDir = nullptr;
bool Fixtures::FMade = false;
QString Fixtures::FError;

} // namespace

TEST(Workbook, AWrittenWorkbookReadsInOpenpyxlAndLibreOffice)
{
    TWorkbook book;
    book.Title = QStringLiteral("Prüfbericht");
    TCellStyle boldStyle = book.CellStyles[0];
    boldStyle.Bold = true;
    const int bold = book.AddStyle(boldStyle);
    // Each sheet is filled before the next AddSheet, so no reference is used after the sheet list
    // has grown.
    TWorkSheet& values = book.AddSheet(QStringLiteral("Werte"));
    values.SetText(0, 0, QStringLiteral("Durchfluss"), bold);
    values.SetNumber(0, 1, 12.5);
    values.SetFormula(0, 2, QStringLiteral("=B1*2"));
    values.SetText(1, 0, QStringLiteral("m³/h"));
    // A boolean keeps its value in Number, 1 for true, and the dump shows it as kind b with 1.
    values.SetCell(1, 1) = TCell{TCellKind::Boolean, 1, QString(), 0};
    values.SetText(1, 2, QStringLiteral("  padded "));
    values.SetText(2, 0, QStringLiteral("merged"));
    // The order is first row, first column, last row, last column, so this is A3:C3.
    values.Merges.push_back({2, 0, 2, 2});
    values.SetText(3, 702, QStringLiteral("AAA"));
    values.ColumnWidths[0] = 24.5;
    values.RowHeights[1] = 30;
    // Dropping the forbidden characters leaves a name of more than 31 characters, which is cut to
    // "Bad name far longer than thirty". The next sheet's name differs from it only in the case of
    // its first letter there and so must count as a duplicate: it is cut to 27 characters to leave
    // room for the four of " (2)", again 31 in all.
    TWorkSheet& locked = book.AddSheet(QStringLiteral("Bad[]:*?/\\ name far longer than thirty-one"));
    locked.SetNumber(0, 0, 1);
    locked.Protected = true;
    locked.PasswordHash = SheetPasswordHash(QStringLiteral("geheim"));
    book.AddSheet(QStringLiteral("bad name far longer than thirty-one")).SetText(0, 16383, QStringLiteral("XFD"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    QString error;
    ASSERT_TRUE(book.SaveToFile(file, error)) << error.toStdString();

    const QJsonObject dump = XlsxDump(file, error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    EXPECT_EQ(dump.value(QStringLiteral("title")).toString(), QStringLiteral("Prüfbericht"));
    const QJsonArray sheets = dump.value(QStringLiteral("sheets")).toArray();
    ASSERT_EQ(sheets.size(), 3);
    const QJsonObject first = sheets[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("name")).toString(), QStringLiteral("Werte"));
    EXPECT_EQ(sheets[1].toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Bad name far longer than thirty"));
    EXPECT_EQ(sheets[2].toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("bad name far longer than th (2)"));
    EXPECT_EQ(Cell(first, "A1"), (QJsonArray{QStringLiteral("s"), QStringLiteral("Durchfluss")}));
    EXPECT_EQ(Cell(first, "B1"), (QJsonArray{QStringLiteral("n"), 12.5}));
    EXPECT_EQ(Cell(first, "C1"), (QJsonArray{QStringLiteral("f"), QStringLiteral("=B1*2")}));
    EXPECT_EQ(Cell(first, "A2"), (QJsonArray{QStringLiteral("s"), QStringLiteral("m³/h")}));
    EXPECT_EQ(Cell(first, "B2"), (QJsonArray{QStringLiteral("b"), 1}));
    EXPECT_EQ(Cell(first, "C2"), (QJsonArray{QStringLiteral("s"), QStringLiteral("  padded ")}));
    EXPECT_EQ(Cell(first, "AAA4"), (QJsonArray{QStringLiteral("s"), QStringLiteral("AAA")}));
    EXPECT_EQ(Cell(sheets[2].toObject(), "XFD1"), (QJsonArray{QStringLiteral("s"), QStringLiteral("XFD")}));
    EXPECT_EQ(first.value(QStringLiteral("bold")).toArray(), QJsonArray{QStringLiteral("A1")});
    EXPECT_EQ(first.value(QStringLiteral("merges")).toArray(), QJsonArray{QStringLiteral("A3:C3")});
    EXPECT_EQ(first.value(QStringLiteral("widths")).toObject().value(QStringLiteral("A")).toDouble(), 24.5);
    EXPECT_EQ(first.value(QStringLiteral("heights")).toObject().value(QStringLiteral("2")).toDouble(), 30.0);
    EXPECT_FALSE(first.value(QStringLiteral("protected")).toBool());
    EXPECT_TRUE(sheets[1].toObject().value(QStringLiteral("protected")).toBool());
    // The expected hash comes from the test support, not from SheetPasswordHash. It must not be
    // empty, or two failed computations would compare as equal.
    const QString hash = XlsxPasswordHash(QStringLiteral("geheim"));
    EXPECT_FALSE(hash.isEmpty());
    EXPECT_EQ(sheets[1].toObject().value(QStringLiteral("password")).toString(), hash);

    // LibreOffice computes the formula on opening, as no stored result is there to show.
    const auto csv = XlsxAsCsv(file, error);
    ASSERT_TRUE(csv.count(QStringLiteral("Werte"))) << error.toStdString();
    const QStringList lines = csv.at(QStringLiteral("Werte")).split(u'\n');
    ASSERT_GE(lines.size(), 4);
    // The 25 is 12.5 * 2, which only appears if the formula was accepted and calculated.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Durchfluss,12.5,25"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("m³/h,TRUE,  padded "))) << lines[1].toStdString();
    // A merge keeps its text in the first cell; the two covered cells export as empty fields.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("merged,,"))) << lines[2].toStdString();
}

TEST_F(Fixtures, WhatOpenpyxlWroteReadsAsWritten)
{
    TWorkbook book;
    QString error;
    ASSERT_TRUE(book.LoadFromFile(Path("values.xlsx"), error)) << error.toStdString();
    EXPECT_EQ(book.Title, QStringLiteral("Fixture"));
    ASSERT_EQ(book.Sheets.size(), 2u);
    const TWorkSheet& s = book.Sheets[0];
    EXPECT_EQ(s.Name, QStringLiteral("Werte"));
    // An ASSERT inside the lambda returns from the lambda only, so a missing cell is reported by
    // name and the remaining cells are still checked. Style is not compared here; the bold checks
    // below cover it.
    const auto expect = [&s](int row, int column, TCell want) {
        const TCell* c = s.Cell(row, column);
        ASSERT_NE(c, nullptr) << CellName(row, column).toStdString();
        EXPECT_EQ(c->Kind, want.Kind) << CellName(row, column).toStdString();
        EXPECT_EQ(c->Number, want.Number) << CellName(row, column).toStdString();
        EXPECT_EQ(c->Text, want.Text) << CellName(row, column).toStdString();
    };
    expect(0, 0, {TCellKind::Text, 0, QStringLiteral("Durchfluss")});
    expect(0, 1, {TCellKind::Number, 12.5, QString()});
    // The fixture stores no result with the formula, so Number stays 0.
    expect(0, 2, {TCellKind::Formula, 0, QStringLiteral("=B1*2")});
    expect(1, 0, {TCellKind::Boolean, 1, QString()});
    expect(1, 1, {TCellKind::Number, -3, QString()});
    expect(2, 0, {TCellKind::Text, 0, QStringLiteral("m³/h")});
    // A cell's Style is an index into the CellStyles of its workbook; at() throws on an index
    // outside the list rather than reading past it.
    EXPECT_TRUE(book.CellStyles.at(std::size_t(s.Cell(0, 0)->Style)).Bold);
    EXPECT_FALSE(book.CellStyles.at(std::size_t(s.Cell(0, 1)->Style)).Bold);
    ASSERT_EQ(s.Merges.size(), 1u);
    EXPECT_EQ(s.Merges[0], (TCellArea{3, 0, 3, 2}));
    // Only columns and rows with a size of their own appear in these maps, keyed by zero-based
    // index: row key 1 is row 2.
    EXPECT_EQ(s.ColumnWidths, (std::map<int, double>{{0, 24.5}}));
    EXPECT_EQ(s.RowHeights, (std::map<int, double>{{1, 30.0}}));
    EXPECT_EQ(book.Sheets[1].Name, QStringLiteral("Blatt 2"));
    // The last cell of the largest sheet the format allows, XFD1048576, must be reachable by its
    // indices.
    ASSERT_NE(book.Sheets[1].Cell(1048575, 16383), nullptr);
    EXPECT_EQ(book.Sheets[1].Cell(1048575, 16383)->Text, QStringLiteral("corner"));
}

TEST_F(Fixtures, ATemplateWrittenUnchangedKeepsItsContentAndItsStylePartByteForByte)
{
    TWorkbook book;
    QString error;
    ASSERT_TRUE(book.LoadFromFile(Path("template.xlsx"), error)) << error.toStdString();
    ASSERT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Sheets[0].RowCount(), 50);
    EXPECT_EQ(book.Sheets[0].ColumnCount(), 4);
    const TCellStyle& title = book.CellStyles.at(std::size_t(book.Sheets[0].Cell(0, 0)->Style));
    EXPECT_TRUE(title.Bold);
    EXPECT_EQ(title.FontSize, 14);
    EXPECT_EQ(title.FontColor, QStringLiteral("FF203040"));
    EXPECT_EQ(book.CellStyles.at(std::size_t(book.Sheets[0].Cell(1, 1)->Style)).NumberFormat, QStringLiteral("0.00"));
    EXPECT_TRUE(book.CellStyles.at(std::size_t(book.Sheets[0].Cell(1, 3)->Style)).Italic);

    const QByteArray written = book.SaveToBytes();
    TWorkbook again;
    ASSERT_TRUE(again.LoadFromBytes(written, error)) << error.toStdString();
    // Loading, saving and loading again has to give equal sheets before the copy is looked at part
    // by part.
    EXPECT_EQ(again.Sheets, book.Sheets);
    std::map<QString, QByteArray> original, copy;
    ASSERT_TRUE(ReadZipEntries(Read(Path("template.xlsx")), cMaxWorkbookInflated, original, error));
    ASSERT_TRUE(ReadZipEntries(written, cMaxWorkbookInflated, copy, error));
    // The inflated parts are compared, not the archives, because two zip writers may compress the
    // same content to different bytes.
    EXPECT_EQ(copy.at(QStringLiteral("xl/styles.xml")), original.at(QStringLiteral("xl/styles.xml")));
    EXPECT_EQ(copy.at(QStringLiteral("xl/theme/theme1.xml")), original.at(QStringLiteral("xl/theme/theme1.xml")));

    // openpyxl and LibreOffice read the copy too, formulas computed.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.xlsx"));
    ASSERT_TRUE(book.SaveToFile(file, error));
    const QJsonObject dump = XlsxDump(file, error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    const QJsonObject sheet = dump.value(QStringLiteral("sheets")).toArray()[0].toObject();
    EXPECT_EQ(sheet.value(QStringLiteral("merges")).toArray(), QJsonArray{QStringLiteral("A1:D1")});
    EXPECT_EQ(Cell(sheet, "C50"), (QJsonArray{QStringLiteral("f"), QStringLiteral("=B50*2")}));
    const auto csv = XlsxAsCsv(file, error);
    ASSERT_TRUE(csv.count(QStringLiteral("Vorlage"))) << error.toStdString();
    // B50 holds 75, so the computed C50 is 150. The last field contains a comma and is therefore
    // quoted in the CSV.
    EXPECT_TRUE(csv.at(QStringLiteral("Vorlage")).contains(QStringLiteral("Zeile 50,75,150,\"{Param(Kv, Value)} m³/h\"")))
        << csv.at(QStringLiteral("Vorlage")).toStdString();
}

TEST_F(Fixtures, DamagedWorkbooksAreRefusedAndLeaveTheModelEmpty)
{
    const QByteArray good = Read(Path("values.xlsx"));
    ASSERT_FALSE(good.isEmpty());
    std::map<QString, QByteArray> entries;
    QString error;
    ASSERT_TRUE(ReadZipEntries(good, cMaxWorkbookInflated, entries, error));
    // Repacks the good entries with one of them left out or exchanged. The exchanged part goes to
    // the end of the archive, and a name not among the entries would simply be added.
    const auto zipWith = [&entries](const QString& replaced, const QByteArray& bytes, bool drop) {
        std::vector<std::pair<QString, QByteArray>> parts;
        for (const auto& [name, data] : entries)
            if (name != replaced) parts.emplace_back(name, data);
        if (!drop) parts.emplace_back(replaced, bytes);
        return WriteZipEntries(parts);
    };
    // XFE is the column after XFD. The archive and the XML stay well formed, so the refusal has to
    // come from the address check.
    QByteArray beyond = entries.at(QStringLiteral("xl/worksheets/sheet1.xml"));
    beyond.replace("r=\"B2\"", "r=\"XFE2\"");
    // The eight leading bytes and 504 zeros make a block of 512 bytes.
    QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    compound.append(504, '\0');

    struct TCase
    {
        const char* What;
        QByteArray Bytes;
        const char* Message;
    };
    // Each case names a piece of the message it expects, so a file refused for another reason
    // fails the test. The oversized part alone is exactly as large as the cap, and the other
    // entries push the sum past it. As it consists of blanks it packs very small, so the size of
    // the archive gives no hint.
    const std::vector<TCase> cases = {
        {"not a zip", QByteArray("Durchfluss;12,5\n"), "no readable XLSX workbook"},
        {"cut short", good.left(good.size() / 2), "no readable XLSX workbook"},
        {"no workbook part", zipWith(QStringLiteral("xl/workbook.xml"), {}, true), "no workbook part"},
        {"a part inflating past the cap",
         zipWith(QStringLiteral("xl/theme/theme1.xml"), QByteArray(cMaxWorkbookInflated, ' '), false),
         "more than 64 MiB"},
        {"an address beyond XFD1048576", zipWith(QStringLiteral("xl/worksheets/sheet1.xml"), beyond, false),
         "XFE2 lies beyond XFD1048576"},
        {"a compound file", compound, "older binary format or an encrypted workbook"},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString file = dir.filePath(QStringLiteral("damaged.xlsx"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Bytes);
        // The file must be closed before the load, as QFile may still hold written bytes in its
        // buffer.
        f.close();
        TWorkbook book;
        // The model is filled first; otherwise the checks for emptiness would pass even if a
        // failed load left the old content in place.
        ASSERT_TRUE(book.LoadFromFile(Path("values.xlsx"), error));
        error.clear();
        EXPECT_FALSE(book.LoadFromFile(file, error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.Message))) << error.toStdString();
        EXPECT_TRUE(book.Sheets.empty());
        // Comparing with a fresh workbook covers more than the sheets, such as a title left from
        // the first load.
        EXPECT_EQ(book, TWorkbook());
    }
}

TEST(Workbook, SheetNamesAreMadeValidAndUnique)
{
    TWorkbook book;
    book.AddSheet(QStringLiteral("Ergebnis"));
    struct TCase
    {
        const char* Name;
        const char* Valid;
    };
    // ValidSheetName only proposes a name and adds no sheet, which is why both "" and "[]" give
    // "Sheet" without a number. "ergebnis" clashes with the existing "Ergebnis" because case is
    // ignored.
    for (const TCase& c : {TCase{"ergebnis", "ergebnis (2)"}, TCase{"a[b]:c*d?e/f\\g", "abcdefg"},
                           TCase{"'quoted'", "quoted"}, TCase{"", "Sheet"}, TCase{"[]", "Sheet"},
                           TCase{"1234567890123456789012345678901234", "1234567890123456789012345678901"},
                           TCase{"Ventil DN 100 mit sehr langem Namen", "Ventil DN 100 mit sehr langem N"}}) {
        EXPECT_EQ(book.ValidSheetName(QString::fromLatin1(c.Name)), QString::fromLatin1(c.Valid)) << c.Name;
    }
    book.AddSheet(QStringLiteral("Ventil DN 100 mit sehr langem Namen"));
    // The stored name already fills 31 characters, so the second one is cut to 27 before " (2)" is
    // added.
    EXPECT_EQ(book.AddSheet(QStringLiteral("Ventil DN 100 mit sehr langem Namen")).Name,
              QStringLiteral("Ventil DN 100 mit sehr lang (2)"));
    // The sheet passed along is left out of the search for duplicates, so a sheet can keep its own
    // name.
    EXPECT_EQ(book.ValidSheetName(QStringLiteral("Ergebnis"), &book.Sheets[0]), QStringLiteral("Ergebnis"));
}

TEST(Workbook, TextsAndNumbersComeBackAsTheyWereWritten)
{
    TWorkbook book;
    TWorkSheet& s = book.AddSheet(QStringLiteral("T"));
    // These are texts XML easily changes: a parser turns a raw carriage return into a line feed,
    // markup characters need escaping, blanks at the ends can be lost, and the last letter lies
    // outside the 16-bit range and takes two QChars.
    const QStringList texts = {QStringLiteral("a\r\nb\tc"), QStringLiteral("<&>\"'"), QStringLiteral(" lead"),
                               QStringLiteral("trail\n"), QStringLiteral("Ω μ ³ 𝛼")};
    for (qsizetype i = 0; i < texts.size(); ++i) s.SetText(int(i), 0, texts[i]);
    // 0.1 and 123456789012345678 come back equal only if enough digits are written, and the third
    // value is the largest finite double.
    const double numbers[] = {0.1, -1e-300, 1.7976931348623157e308, 123456789012345678.0, -0.0};
    for (std::size_t i = 0; i < std::size(numbers); ++i) s.SetNumber(int(i), 1, numbers[i]);
    s.SetFormula(0, 2, QStringLiteral("=IF(A1=\"<&>\",1,2)"));
    s.SetCell(1, 2) = TCell{TCellKind::Error, 0, QStringLiteral("#DIV/0!"), 0};
    s.SetText(2, 2, QStringLiteral("bell\x07 dropped"));
    TWorkbook again;
    QString error;
    ASSERT_TRUE(again.LoadFromBytes(book.SaveToBytes(), error)) << error.toStdString();
    // XML 1.0 cannot hold the bell character, so writing drops it. The model is changed to the
    // expected text only after SaveToBytes, which lets the whole sheets be compared.
    s.SetText(2, 2, QStringLiteral("bell dropped"));
    EXPECT_EQ(again.Sheets, book.Sheets);
}

TEST_F(Fixtures, ASharedFormulaReadsAsItsFirstCellsFormulaMovedToEachCell)
{
    std::map<QString, QByteArray> entries;
    QString error;
    ASSERT_TRUE(ReadZipEntries(Read(Path("values.xlsx")), cMaxWorkbookInflated, entries, error));
    // A reference into the map, so the replacements below change the entry that is packed again
    // afterwards.
    QByteArray& sheet = entries.at(QStringLiteral("xl/worksheets/sheet1.xml"));
    // As spreadsheet programs store a formula filled down: the first cell holds it, the others its index.
    ASSERT_TRUE(sheet.contains("<c r=\"C1\"><f>B1*2</f><v></v></c>"));
    sheet.replace("<c r=\"C1\"><f>B1*2</f><v></v></c>", "<c r=\"C1\"><f t=\"shared\" ref=\"C1:C3\" si=\"0\">B1*$B$1</f></c>");
    // C2 carries only the index of the shared formula and a stored result of 1. It must still read
    // as a formula, not as the number.
    sheet.replace("<c r=\"B2\" t=\"n\"><v>-3</v></c>",
                  "<c r=\"B2\" t=\"n\"><v>-3</v></c><c r=\"C2\"><f t=\"shared\" si=\"0\"/><v>1</v></c>");
    std::vector<std::pair<QString, QByteArray>> parts(entries.begin(), entries.end());
    TWorkbook book;
    ASSERT_TRUE(book.LoadFromBytes(WriteZipEntries(parts), error)) << error.toStdString();
    ASSERT_NE(book.Sheets[0].Cell(1, 2), nullptr);
    EXPECT_EQ(book.Sheets[0].Cell(0, 2)->Text, QStringLiteral("=B1*$B$1"));
    EXPECT_EQ(book.Sheets[0].Cell(1, 2)->Kind, TCellKind::Formula);
    // C2 lies one row below C1, so B1 becomes B2 while $B$1 stays.
    EXPECT_EQ(book.Sheets[0].Cell(1, 2)->Text, QStringLiteral("=B2*$B$1"));
}
