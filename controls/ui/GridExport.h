#pragma once

// A grid's shown texts (its visible columns, every row in the view's order) written as HTML, plain text or
// XML, or put together as tab-separated lines. Files are written atomically: a failed write keeps the old
// file.

#include <QString>
#include <QStringList>
#include <vector>

class TGridTableView;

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
    Xml
};

TGridTable GridTableOf(const TGridTableView& view, const QString& title = QString());
// The captions line, then one line per row; cells separated by tabs, lines by line feeds.
QString GridTabText(const TGridTable& table, bool withCaptions = true);
QByteArray GridExportBytes(const TGridTable& table, TGridExportKind kind);
// The file name the kind is written under: the chosen name as it is; only a name without extension gets the
// kind's ("html", "txt", "xml").
QString GridExportFileName(const QString& fileName, TGridExportKind kind);
// Writes the file; false with the error text when it could not be written.
bool ExportGrid(const TGridTable& table, const QString& fileName, TGridExportKind kind, QString& error);
