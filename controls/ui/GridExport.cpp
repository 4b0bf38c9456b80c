/*
 * Turns the visible part of a grid into a table of plain texts and writes that table as HTML,
 * aligned text, XML or a workbook. GridTableOf takes the snapshot; everything after it works on
 * the TGridTable alone and no longer needs the view or the dataset. SaveGridTableAs asks for a
 * name, SaveGridTable derives the kind from its extension and reports problems to the user, and
 * ExportGrid builds the bytes in memory before the file is touched. Only the workbook reads
 * meaning into the texts, storing those that look like numbers as numbers.
 */
#include "controls/ui/GridExport.h"

#include "controls/NumFormat.h"
#include "controls/ui/DataSetGrid.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "foundation/workbook/Workbook.h"

#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

TGridTable GridTableOf(const TGridTableView& view, const QString& title)
{
    TGridTable t;
    t.Title = title;
    TDataSetTableModel* model = view.DataModel();
    // Reading the cells walks the dataset's cursor; the current record comes back afterwards.
    const int current = model->CurrentRow();
    std::vector<int> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        // One list of visible columns drives both captions and cells, so they stay aligned when
        // columns are hidden.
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
    // The cursor is moved back only if a record was current before and reading has left it
    // elsewhere.
    if (current >= 0 && model->CurrentRow() != current) model->SetCurrentRow(current);
    return t;
}

QString GridTabText(const TGridTable& table, bool withCaptions)
{
    QStringList lines;
    if (withCaptions) lines << table.Captions.join(u'\t');
    for (const QStringList& row : table.Rows) lines << row.join(u'\t');
    // The last line gets no line feed after it.
    return lines.join(u'\n');
}

namespace {

QByteArray Html(const TGridTable& t)
{
    // The charset named here has to match the UTF-8 conversion at the end. Title, captions and
    // cells are escaped, so "<" or "&" in a text stays text.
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
            // Adding one entry is enough because i grows by one; a row with more cells than there
            // are captions extends the list.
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
            // The last cell is not padded, so lines carry no blanks added at their end. With
            // captions "A", "B" and a row "abc", "x", the first width is 3 and "A" is followed by
            // three blanks, then "B".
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
    // Captions are written as element text, not as element names, which could not hold blanks; the
    // writer does the escaping.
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

// A shown number: digits grouped where the locale groups them, the locale's decimal separator, an exponent.
// Input completion ("-" as "-0", blanks dropped) does not apply to texts already shown.
bool ShownNumber(const QString& text, const QString& decimal, const QString& group, double& value)
{
    // Copies sign, digits, decimal part and exponent into plain without group separators and
    // leaves the conversion to TryUnFormatString. With "." as group and "," as decimal separator,
    // "1.234,5" becomes "1234,5".
    QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    const qsizetype start = i;
    // The integer part, its groups of three checked where the locale's separator stands between them.
    QString digits;
    int run = 0;
    bool grouped = false;
    for (; i < t.size(); ++i) {
        // isDigit also accepts digits of other scripts; the limit keeps to ASCII ones.
        if (t[i].isDigit() && t[i].unicode() < 128) {
            digits += t[i];
            ++run;
        } else if (!group.isEmpty() && QStringView(t).mid(i).startsWith(group) && run > 0 &&
                   (grouped ? run == 3 : run <= 3)) {
            grouped = true;
            run = 0;
            // The loop's own ++i steps over the last character of the separator.
            i += group.size() - 1;
        } else {
            break;
        }
    }
    // The last group needs three digits too: "12.34" with "." as group separator ends with run at
    // 2 and stays a text. "1234.567" stops at the separator, since four digits stand before it,
    // and fails at the end check.
    if (digits.isEmpty() || (grouped && run != 3)) return false;
    QString plain = t.left(start) + digits;
    if (QStringView(t).mid(i).startsWith(decimal)) {
        i += decimal.size();
        plain += decimal;
        const qsizetype fraction = i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) plain += t[i++];
        // A decimal separator needs a digit behind it, so "5," is not a number.
        if (i == fraction) return false;
    }
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        plain += u'E';
        ++i;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) plain += t[i++];
        const qsizetype exponent = i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) plain += t[i++];
        if (i == exponent) return false;
    }
    Extended v = 0;
    // The whole text has to be used up: "12 kg" stops at the blank and stays a text.
    if (i != t.size() || !TryUnFormatString(plain, 0, v)) return false;
    value = double(v);
    // Narrowing from Extended to double can overflow to infinity; such a cell is kept as text.
    return std::isfinite(value);
}

} // namespace

TWorkbook GridWorkbook(const TGridTable& table)
{
    TWorkbook book;
    book.Title = table.Title;
    // A copy of the book's first style, so captions differ from it only in being bold.
    TCellStyle bold = book.CellStyles[0];
    bold.Bold = true;
    const int captionStyle = book.AddStyle(bold);
    TWorkSheet& sheet = book.AddSheet(table.Title);
    for (qsizetype c = 0; c < table.Captions.size(); ++c) sheet.SetText(0, int(c), table.Captions[c], captionStyle);
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Row 0 holds the captions, so the data starts at 1. Empty cells are not written, but the row
    // still counts.
    int row = 1;
    for (const QStringList& cells : table.Rows) {
        for (qsizetype c = 0; c < cells.size(); ++c) {
            double number = 0;
            if (ShownNumber(cells[c], decimal, group, number))
                sheet.SetNumber(row, int(c), number);
            else if (!cells[c].isEmpty())
                sheet.SetText(row, int(c), cells[c]);
        }
        ++row;
    }
    return book;
}

QByteArray GridExportBytes(const TGridTable& table, TGridExportKind kind)
{
    switch (kind) {
    case TGridExportKind::Html:
        return Html(table);
    case TGridExportKind::Text:
        return Text(table);
    case TGridExportKind::Xml:
        return Xml(table);
    case TGridExportKind::Spreadsheet:
        return GridWorkbook(table).SaveToBytes();
    }
    // Reached only by a value outside the enumeration; it yields no bytes.
    return {};
}

QString GridExportFileName(const QString& fileName, TGridExportKind kind)
{
    // The name the user confirmed is the file written: on Linux "x.htm" and "x.html", or "X.TXT" and "X.txt",
    // are different files, and the other one may exist.
    const QString suffix = QFileInfo(fileName).suffix();
    // The added letter follows the case of the suffix: "a.xls" becomes "a.xlsx", "a.XLS" becomes
    // "a.XLSX".
    if (kind == TGridExportKind::Spreadsheet && suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return fileName + (suffix == QLatin1String("XLS") ? u'X' : u'x');
    // An extension that does not belong to the kind is kept as well.
    if (!suffix.isEmpty()) return fileName;
    const char* ext = kind == TGridExportKind::Html          ? "html"
                      : kind == TGridExportKind::Text        ? "txt"
                      : kind == TGridExportKind::Spreadsheet ? "xlsx"
                                                             : "xml";
    // A name ending in a dot has an empty suffix; "report." becomes "report.html", without a
    // second dot.
    return fileName + (fileName.endsWith(u'.') ? QString() : QStringLiteral(".")) + QString::fromLatin1(ext);
}

bool ExportGrid(const TGridTable& table, const QString& fileName, TGridExportKind kind, QString& error)
{
    return WriteFileAtomically(GridExportFileName(fileName, kind), GridExportBytes(table, kind), error);
}

// Returns true only when the file has been written. An unsupported extension, a refused
// replacement and a failed write all give false, and the first and last also show a message.
bool SaveGridTable(const TGridTable& table, const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    const QString ext = QStringLiteral(".") + suffix.toUpper();
    TGridExportKind kind;
    if (ext == QLatin1String(".HTML") || ext == QLatin1String(".HTM")) {
        kind = TGridExportKind::Html;
    } else if (ext == QLatin1String(".XLS") || ext == QLatin1String(".XLSX")) {
        kind = TGridExportKind::Spreadsheet;
    } else if (ext == QLatin1String(".TXT")) {
        kind = TGridExportKind::Text;
    } else if (ext == QLatin1String(".XML")) {
        kind = TGridExportKind::Xml;
    } else {
        // A name without an extension ends here too, since ext is then just ".".
        KelMessageDlg(MxFormat(Translate("Die Dateiendung %s wird nicht unterstuetzt."),
                               {suffix.isEmpty() ? QString() : u'.' + suffix}),
                      mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    // ".xls" is written as ".xlsx": a file the user did not name is replaced only when the user agrees.
    const QString target = GridExportFileName(fileName, kind);
    // Asks only when the name written differs from the name passed in. Replacing fileName itself
    // is not questioned here, so a caller that did not get the name from a file dialog has to ask
    // first.
    if (target != fileName && QFileInfo::exists(target) &&
        KelMessageDlg(Translate("Die Datei %1 existiert bereits. Soll sie ersetzt werden?").arg(target),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return false;
    QString error;
    // ExportGrid derives the target again from the same name and kind, so it writes the file that
    // was asked about.
    if (ExportGrid(table, fileName, kind, error)) return true;
    KelMessageDlg(MxFormat(Translate("Die Datei [%s] kann nicht geschrieben werden."), {target}) +
                      QStringLiteral("\r") + error,
                  mtError, MsgButtons({mbOK}), 0);
    return false;
}

QString GridSaveFilter()
{
    // Each filter names what is written: the workbook is an Office Open XML one.
    return Translate("Excel-Datei") + QStringLiteral("|*.xlsx|") + Translate("HTML-Datei") +
           QStringLiteral("|*.html;*.htm|") + Translate("Text-Datei") + QStringLiteral("|*.txt|") +
           Translate("XML-Datei") + QStringLiteral("|*.xml");
}

bool SaveGridTableAs(const TGridTable& table, const QString& identifier)
{
    TFileRequest request;
    request.kind = TFileRequest::fkSave;
    request.Filter = GridSaveFilter();
    request.DefaultExt = QStringLiteral("xlsx");
    // FileName carries the suggestion in and the chosen name out. Cancelling returns false without
    // a message.
    request.FileName = ValidFileName(identifier);
    if (!UiService().ChooseFile(request)) return false;
    return SaveGridTable(table, request.FileName);
}
