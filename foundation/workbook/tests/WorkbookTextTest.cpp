/*
 * Builds workbooks from the CSV-like text form and checks them through a saved file that openpyxl
 * reads, plus the model itself for styles. The second half feeds faulty texts and compares the
 * whole error message. The same workbook object serves both halves.
 */
#include "foundation/workbook/Workbook.h"
#include "foundation/workbook/WorkbookText.h"
#include "testsupport/XlsxCheck.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(WorkbookText, TheTextFormBuildsAWorkbookThatOpenpyxlReads)
{
    // Lines starting with # are directives and take up no row, so the quoted Param text lands in
    // A1. After a field, || introduces its styles, joined by +. A leading apostrophe forces text,
    // which keeps the zero of 0815, while -3E2 is read as the number -300.
    const QString text = QStringLiteral(
        "#name,Zusammenfassung\n"
        "#title,Sonderdruck\n"
        "#width,A,30\n"
        "#width,C,12.5\n"
        "#height,1,28\n"
        "#merge,A1:C1\n"
        "#protect\n"
        "\"{Param(Identifier, Value)}||title+center\"\n"
        "Kv,12.5||number2,=B2*2\n"
        "'0815,\"a, \"\"quoted\"\" text\",-3E2\n"
        ",,||bold\n"
        "\"two\nlines\"||wrap\n");
    TWorkbook book;
    QString error;
    // The first of each pair is the sheet name unless a #name line replaces it; an empty text
    // still makes a sheet.
    ASSERT_TRUE(WorkbookFromText({{QStringLiteral("sheet"), text}, {QStringLiteral("Leer"), QString()}}, book, error))
        << error.toStdString();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("built.xlsx"));
    ASSERT_TRUE(book.SaveToFile(file, error));
    const QJsonObject dump = XlsxDump(file, error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    EXPECT_EQ(dump.value(QStringLiteral("title")).toString(), QStringLiteral("Sonderdruck"));
    const QJsonArray sheets = dump.value(QStringLiteral("sheets")).toArray();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(s.value(QStringLiteral("name")).toString(), QStringLiteral("Zusammenfassung"));
    EXPECT_EQ(sheets[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Leer"));
    const QJsonObject cells = s.value(QStringLiteral("cells")).toObject();
    const auto cell = [&cells](const char* n) { return cells.value(QString::fromLatin1(n)).toArray(); };
    EXPECT_EQ(cell("A1"), (QJsonArray{QStringLiteral("s"), QStringLiteral("{Param(Identifier, Value)}")}));
    EXPECT_EQ(cell("B2"), (QJsonArray{QStringLiteral("n"), 12.5}));
    EXPECT_EQ(cell("C2"), (QJsonArray{QStringLiteral("f"), QStringLiteral("=B2*2")}));
    EXPECT_EQ(cell("A3"), (QJsonArray{QStringLiteral("s"), QStringLiteral("0815")}));
    EXPECT_EQ(cell("B3"), (QJsonArray{QStringLiteral("s"), QStringLiteral("a, \"quoted\" text")}));
    EXPECT_EQ(cell("C3"), (QJsonArray{QStringLiteral("n"), -300}));
    // The line end inside the quotes belongs to the field, so both source lines form the single
    // row 5.
    EXPECT_EQ(cell("A5"), (QJsonArray{QStringLiteral("s"), QStringLiteral("two\nlines")}));
    EXPECT_EQ(s.value(QStringLiteral("bold")).toArray(), QJsonArray{QStringLiteral("A1")});
    EXPECT_EQ(s.value(QStringLiteral("merges")).toArray(), QJsonArray{QStringLiteral("A1:C1")});
    EXPECT_EQ(s.value(QStringLiteral("widths")).toObject().value(QStringLiteral("C")).toDouble(), 12.5);
    EXPECT_EQ(s.value(QStringLiteral("heights")).toObject().value(QStringLiteral("1")).toDouble(), 28.0);
    EXPECT_TRUE(s.value(QStringLiteral("protected")).toBool());
    EXPECT_EQ(book.CellStyles.at(std::size_t(book.Sheets[0].Cell(1, 1)->Style)).NumberFormat, QStringLiteral("0.00"));
    // C4 has no text but still exists in the model to carry its style.
    EXPECT_TRUE(book.CellStyles.at(std::size_t(book.Sheets[0].Cell(3, 2)->Style)).Bold);

    struct TCase
    {
        const char* Text;
        const char* Error;
    };
    for (const TCase& c : {TCase{"a\n#width,A\n", "sheet, line 2: no size"},
                           TCase{"x||glow\n", "sheet, line 1: no style \"glow\""},
                           TCase{"#merge,C1:A1\n", "sheet, line 1: no area \"C1:A1\""},
                           TCase{"#colour,red\n", "sheet, line 1: unknown directive \"#colour\""},
                           TCase{"\"open\n", "sheet, line 1: a quoted field is not closed"}}) {
        EXPECT_FALSE(WorkbookFromText({{QStringLiteral("sheet"), QString::fromLatin1(c.Text)}}, book, error));
        EXPECT_EQ(error, QString::fromLatin1(c.Error));
        // On the first pass the book still holds the two sheets built above, so this also shows
        // that a failure clears it.
        EXPECT_TRUE(book.Sheets.empty());
    }
}
