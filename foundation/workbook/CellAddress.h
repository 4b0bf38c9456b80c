#pragma once

// Cell addresses of the spreadsheet format ("A1" to "XFD1048576") and the copy of a formula to another cell.

#include <QString>

constexpr int cMaxSheetRows = 1048576;
constexpr int cMaxSheetColumns = 16384;

// The letters of the zero-based column: 0 "A", 25 "Z", 26 "AA", 702 "AAA", 16383 "XFD".
QString ColumnName(int column);
// "A1" for row 0, column 0.
QString CellName(int row, int column);
// Reads "B7" (no "$", no sheet) into zero-based row and column; false for anything else or an address beyond
// XFD1048576.
bool ParseCellName(QStringView text, int& row, int& column);

// The formula as it reads in a cell moved by (rows, columns): relative references move, "$" parts, quoted texts
// and sheet names stay; a reference moved off the sheet becomes "#REF!".
QString MoveFormula(const QString& formula, int rows, int columns);
