/*
 * Pins the translation between zero-based indices and cell names, and the shifting of references
 * in a copied formula. Each test walks a table of cases and prints the failing input, and both
 * include the edges of the sheet, where a name is refused or a reference becomes #REF!.
 */
#include "foundation/workbook/CellAddress.h"

#include <gtest/gtest.h>

TEST(CellAddress, ColumnsAndCellsAreNamedAsTheFormatDoes)
{
    struct TCase
    {
        int Column;
        const char* Name;
    };
    // Letters count in base 26 without a zero: 25 is Z, 26 is AA, and 701 = 26 + 26 * 26 - 1 is
    // ZZ, so 702 needs a third letter.
    for (const TCase& c : {TCase{0, "A"}, TCase{25, "Z"}, TCase{26, "AA"}, TCase{51, "AZ"}, TCase{701, "ZZ"},
                           TCase{702, "AAA"}, TCase{16383, "XFD"}}) {
        EXPECT_EQ(ColumnName(c.Column), QString::fromLatin1(c.Name));
        int row = -1, column = -1;
        ASSERT_TRUE(ParseCellName(QString::fromLatin1(c.Name) + QStringLiteral("7"), row, column)) << c.Name;
        EXPECT_EQ(row, 6);
        EXPECT_EQ(column, c.Column);
    }
    EXPECT_EQ(CellName(1048575, 16383), QStringLiteral("XFD1048576"));
    int row = 0, column = 0;
    // XFE and row 1048577 each lie one past the last valid index; rows in names start at 1, so A0
    // is refused too.
    for (const char* bad : {"XFE1", "A1048577", "A0", "1A", "A", "$A$1", "A1B", "", "ABCD1"})
        EXPECT_FALSE(ParseCellName(QString::fromLatin1(bad), row, column)) << bad;
}

TEST(CellAddress, AFormulaCopiedMovesItsRelativeReferences)
{
    struct TCase
    {
        const char* Formula;
        int Rows, Columns;
        const char* Moved;
    };
    // Only parts without $ move, and quoted text, function names such as LOG10 and exponents such
    // as 1E5 stay. A range with an end off the sheet collapses to one #REF!.
    for (const TCase& c : {
             TCase{"=A1*2", 2, 0, "=A3*2"},
             TCase{"=$A$1+B1", 2, 1, "=$A$1+C3"},
             TCase{"=A$1+$B2", 1, 1, "=B$1+$B3"},
             TCase{"=SUM(A1:A3)", 2, 0, "=SUM(A3:A5)"},
             TCase{"='Blatt 1'!A1", 2, 0, "='Blatt 1'!A3"},
             TCase{"=\"A1\"&A1", 2, 0, "=\"A1\"&A3"},
             TCase{"=\"say \"\"B2\"\"\"&B2", 0, 1, "=\"say \"\"B2\"\"\"&C2"},
             TCase{"=A1*2", -1, 0, "=#REF!*2"},
             TCase{"=SUM(A1:A3)", -1, 0, "=SUM(#REF!)"},
             TCase{"=LOG10(A2)+1E5+2.5e-3", 1, 0, "=LOG10(A3)+1E5+2.5e-3"},
             TCase{"=Sheet1!B2", 0, -1, "=Sheet1!A2"},
             TCase{"=XFD1+1", 0, 1, "=#REF!+1"},
             TCase{"=TRUE", 3, 3, "=TRUE"},
         }) {
        EXPECT_EQ(MoveFormula(QString::fromUtf8(c.Formula), c.Rows, c.Columns), QString::fromUtf8(c.Moved))
            << c.Formula;
    }
}
