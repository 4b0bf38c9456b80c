#pragma once

// A grid's shown texts (its visible columns, every row in the view's order) written as HTML, plain text, XML
// or a spreadsheet workbook, or put together as tab-separated lines. Files are written atomically: a failed write keeps the old
// file.

#include <QString>
#include <QStringList>
#include <vector>

class TGridTableView;
class TWorkbook;

struct TGridTable
{
    QString Title;
    QStringList Captions;
    std::vector<QStringList> Rows;
};

enum class TGridExportKind
{
    Html,
    Text,
    Xml,
    Spreadsheet // XLSX
};

TGridTable GridTableOf(const TGridTableView& view, const QString& title = QString());
// The captions line, then one line per row; cells separated by tabs, lines by line feeds.
QString GridTabText(const TGridTable& table, bool withCaptions = true);
QByteArray GridExportBytes(const TGridTable& table, TGridExportKind kind);
// One sheet named after the title: the caption row bold; a cell whose text reads as a number in the current
// locale ("1.234,5" under a decimal comma) is a number, any other a text.
TWorkbook GridWorkbook(const TGridTable& table);
// The file name the kind is written under: the chosen name as it is; only a name without extension gets the
// kind's ("html", "txt", "xml", "xlsx"). A spreadsheet chosen as ".xls" is written as ".xlsx", the format
// written, so the caller asks before that other file is replaced.
QString GridExportFileName(const QString& fileName, TGridExportKind kind);
// Writes the file; false with the error text when it could not be written.
bool ExportGrid(const TGridTable& table, const QString& fileName, TGridExportKind kind, QString& error);
