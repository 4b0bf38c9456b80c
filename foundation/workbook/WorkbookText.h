#pragma once

// The text form the shipped workbooks are authored in: one CSV text per sheet (UTF-8, comma-separated,
// fields in double quotes where they hold a comma, a quote or a line break, a quote doubled inside).
//   #name,<sheet name>          the sheet's name (default: the name given with the text)
//   #title,<text>               the workbook's title
//   #width,<column letters>,<n> a column width in characters
//   #height,<row number>,<n>    a row height in points
//   #merge,<A1:C1>              a merged area
//   #protect                    the sheet protected (no password)
// Every other line is the next row. A field is a cell: empty for none, "=..." a formula, a number in C form
// ("12.5", "-3E2") a number, a leading "'" a text as it stands after the "'", anything else a text. A
// field may end in "||" and style names joined by "+": bold, italic, underline, title (bold, 14 points),
// header (bold on grey), center, right, wrap, number2 ("0.00"), number4 ("0.0000"), percent ("0%").

#include <QString>

#include <utility>
#include <vector>

class TWorkbook;

// sheets: (name, CSV text) each. False with the error (sheet and line) when a line cannot be read.
bool WorkbookFromText(const std::vector<std::pair<QString, QString>>& sheets, TWorkbook& book, QString& error);
