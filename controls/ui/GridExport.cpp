#include "controls/ui/GridExport.h"

#include "controls/ui/DataSetGrid.h"
#include "foundation/process/AtomicSave.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>

TGridTable GridTableOf(const TGridTableView& view, const QString& title)
{
    TGridTable t;
    t.Title = title;
    TDataSetTableModel* model = view.DataModel();
    // Reading the cells walks the dataset's cursor; the current record comes back afterwards.
    const int current = model->CurrentRow();
    std::vector<int> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!view.ItemVisible(c)) continue;
        columns.push_back(c);
        t.Captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // In the view's order: a sorted view shows its rows sorted.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c : columns) row << model->data(model->index(r, c), Qt::DisplayRole).toString();
        t.Rows.push_back(row);
    }
    if (current >= 0 && model->CurrentRow() != current) model->SetCurrentRow(current);
    return t;
}

QString GridTabText(const TGridTable& table, bool withCaptions)
{
    QStringList lines;
    if (withCaptions) lines << table.Captions.join(u'\t');
    for (const QStringList& row : table.Rows) lines << row.join(u'\t');
    return lines.join(u'\n');
}

namespace {

QByteArray Html(const TGridTable& t)
{
    QString s = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                t.Title.toHtmlEscaped() +
                QStringLiteral("</title>\n</head>\n<body>\n<table border=\"1\">\n<tr>");
    for (const QString& c : t.Captions)
        s += QStringLiteral("<th>") + c.toHtmlEscaped() + QStringLiteral("</th>");
    s += QStringLiteral("</tr>\n");
    for (const QStringList& row : t.Rows) {
        s += QStringLiteral("<tr>");
        for (const QString& v : row)
            s += QStringLiteral("<td>") + v.toHtmlEscaped() + QStringLiteral("</td>");
        s += QStringLiteral("</tr>\n");
    }
    s += QStringLiteral("</table>\n</body>\n</html>\n");
    return s.toUtf8();
}

// Columns as wide as their longest text, one blank apart, no separator strings.
QByteArray Text(const TGridTable& t)
{
    std::vector<qsizetype> widths;
    const auto widen = [&widths](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (std::size_t(i) >= widths.size()) widths.push_back(0);
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], cells[i].size());
        }
    };
    widen(t.Captions);
    for (const QStringList& row : t.Rows) widen(row);
    const auto line = [&widths](const QStringList& cells) {
        QString s;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0) s += u' ';
            s += i + 1 < cells.size() ? cells[i].leftJustified(widths[std::size_t(i)]) : cells[i];
        }
        return s + u'\n';
    };
    QString s = line(t.Captions);
    for (const QStringList& row : t.Rows) s += line(row);
    return s.toUtf8();
}

QByteArray Xml(const TGridTable& t)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("table"));
    w.writeAttribute(QStringLiteral("title"), t.Title);
    w.writeStartElement(QStringLiteral("columns"));
    for (const QString& c : t.Captions) w.writeTextElement(QStringLiteral("column"), c);
    w.writeEndElement();
    for (const QStringList& row : t.Rows) {
        w.writeStartElement(QStringLiteral("row"));
        for (const QString& v : row) w.writeTextElement(QStringLiteral("cell"), v);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray GridExportBytes(const TGridTable& table, TGridExportKind kind)
{
    switch (kind) {
    case TGridExportKind::Html:
        return Html(table);
    case TGridExportKind::Text:
        return Text(table);
    case TGridExportKind::Xml:
        return Xml(table);
    }
    return {};
}

QString GridExportFileName(const QString& fileName, TGridExportKind kind)
{
    // The name the user confirmed is the file written: on Linux "x.htm" and "x.html", or "X.TXT" and "X.txt",
    // are different files, and the other one may exist.
    if (!QFileInfo(fileName).suffix().isEmpty()) return fileName;
    const char* ext = kind == TGridExportKind::Html ? "html" : kind == TGridExportKind::Text ? "txt" : "xml";
    return fileName + (fileName.endsWith(u'.') ? QString() : QStringLiteral(".")) + QString::fromLatin1(ext);
}

bool ExportGrid(const TGridTable& table, const QString& fileName, TGridExportKind kind, QString& error)
{
    return WriteFileAtomically(GridExportFileName(fileName, kind), GridExportBytes(table, kind), error);
}
