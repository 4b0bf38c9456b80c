#include "foundation/workbook/WorkbookText.h"

#include "foundation/workbook/CellAddress.h"
#include "foundation/workbook/Workbook.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace {

class TTextError
{
public:
    explicit TTextError(QString text) : Text(std::move(text)) {}
    QString Text;
};

// The records of a CSV text; a quoted field may span lines.
std::vector<std::pair<int, QStringList>> Records(const QString& text)
{
    std::vector<std::pair<int, QStringList>> records;
    QStringList fields;
    QString field;
    bool quoted = false, any = false;
    int line = 1, start = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n') ++line;
                if (c != u'\r') field += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = any = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
            any = true;
        } else if (c == u'\n') {
            fields << field;
            records.emplace_back(start, fields);
            fields.clear();
            field.clear();
            any = false;
            start = ++line;
        } else if (c != u'\r') {
            field += c;
            any = true;
        }
    }
    if (quoted) throw TTextError(QStringLiteral("line %1: a quoted field is not closed").arg(start));
    if (any) {
        fields << field;
        records.emplace_back(start, fields);
    }
    return records;
}

int Style(TWorkbook& book, const QString& names, int line)
{
    TCellStyle s = book.CellStyles[0];
    for (const QString& name : names.split(u'+', Qt::SkipEmptyParts)) {
        const QString n = name.trimmed();
        if (n == QLatin1String("bold")) s.Bold = true;
        else if (n == QLatin1String("italic")) s.Italic = true;
        else if (n == QLatin1String("underline")) s.Underline = true;
        else if (n == QLatin1String("title")) s.Bold = true, s.FontSize = 14;
        else if (n == QLatin1String("header")) s.Bold = true, s.FillColor = QStringLiteral("FFD9D9D9");
        else if (n == QLatin1String("center")) s.HorizontalAlignment = QStringLiteral("center");
        else if (n == QLatin1String("right")) s.HorizontalAlignment = QStringLiteral("right");
        else if (n == QLatin1String("wrap")) s.Wrap = true;
        else if (n == QLatin1String("number2")) s.NumberFormat = QStringLiteral("0.00");
        else if (n == QLatin1String("number4")) s.NumberFormat = QStringLiteral("0.0000");
        else if (n == QLatin1String("percent")) s.NumberFormat = QStringLiteral("0%");
        else throw TTextError(QStringLiteral("line %1: no style \"%2\"").arg(line).arg(n));
    }
    return book.AddStyle(s);
}

bool CNumber(const QString& text, double& value)
{
    const QByteArray latin = text.toLatin1();
    if (latin.isEmpty() || latin != text.toUtf8()) return false;
    const char* begin = latin.constData() + (latin[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, latin.constData() + latin.size(), value);
    return r.ec == std::errc() && r.ptr == latin.constData() + latin.size() && std::isfinite(value);
}

void Cell(TWorkbook& book, TWorkSheet& sheet, int row, int column, QString field, int line)
{
    int style = 0;
    const qsizetype bar = field.lastIndexOf(QStringLiteral("||"));
    if (bar >= 0) {
        style = Style(book, field.mid(bar + 2), line);
        field.truncate(bar);
    }
    double number = 0;
    if (field.startsWith(u'\'')) sheet.SetText(row, column, field.mid(1), style);
    else if (field.startsWith(u'=')) sheet.SetFormula(row, column, field, style);
    else if (CNumber(field, number)) sheet.SetNumber(row, column, number, style);
    else if (!field.isEmpty()) sheet.SetText(row, column, field, style);
    else if (style != 0) sheet.SetCell(row, column).Style = style;
}

double Measure(const QStringList& f, int line)
{
    double v = 0;
    if (f.size() < 3 || !CNumber(f[2].trimmed(), v) || v < 0)
        throw TTextError(QStringLiteral("line %1: no size").arg(line));
    return v;
}

void Directive(TWorkbook& book, TWorkSheet& sheet, const QStringList& f, int line)
{
    const QString d = f[0];
    if (d == QLatin1String("#name") && f.size() >= 2) {
        sheet.Name = book.ValidSheetName(f[1], &sheet);
    } else if (d == QLatin1String("#title") && f.size() >= 2) {
        book.Title = f[1];
    } else if (d == QLatin1String("#width") && f.size() >= 2) {
        int row = 0, column = 0;
        if (!ParseCellName(f[1].trimmed() + QStringLiteral("1"), row, column))
            throw TTextError(QStringLiteral("line %1: no column \"%2\"").arg(line).arg(f[1]));
        sheet.ColumnWidths[column] = Measure(f, line);
    } else if (d == QLatin1String("#height") && f.size() >= 2) {
        bool ok = false;
        const int row = f[1].trimmed().toInt(&ok);
        if (!ok || row < 1 || row > cMaxSheetRows)
            throw TTextError(QStringLiteral("line %1: no row \"%2\"").arg(line).arg(f[1]));
        sheet.RowHeights[row - 1] = Measure(f, line);
    } else if (d == QLatin1String("#merge") && f.size() >= 2) {
        const QStringList ends = f[1].trimmed().split(u':');
        TCellArea a;
        if (ends.size() != 2 || !ParseCellName(ends[0], a.Top, a.Left) || !ParseCellName(ends[1], a.Bottom, a.Right) ||
            a.Bottom < a.Top || a.Right < a.Left)
            throw TTextError(QStringLiteral("line %1: no area \"%2\"").arg(line).arg(f[1]));
        sheet.Merges.push_back(a);
    } else if (d == QLatin1String("#protect")) {
        sheet.Protected = true;
    } else {
        throw TTextError(QStringLiteral("line %1: unknown directive \"%2\"").arg(line).arg(d));
    }
}

} // namespace

bool WorkbookFromText(const std::vector<std::pair<QString, QString>>& sheets, TWorkbook& book, QString& error)
{
    book.Clear();
    QString current;
    try {
        for (const auto& [name, text] : sheets) {
            current = name;
            TWorkSheet& sheet = book.AddSheet(name);
            int row = 0;
            for (const auto& [line, fields] : Records(text)) {
                if (!fields.isEmpty() && fields[0].startsWith(u'#')) {
                    Directive(book, sheet, fields, line);
                    continue;
                }
                if (row >= cMaxSheetRows) throw TTextError(QStringLiteral("line %1: too many rows").arg(line));
                if (fields.size() > cMaxSheetColumns)
                    throw TTextError(QStringLiteral("line %1: too many columns").arg(line));
                for (qsizetype c = 0; c < fields.size(); ++c) Cell(book, sheet, row, int(c), fields[c], line);
                ++row;
            }
        }
    } catch (const TTextError& e) {
        book.Clear();
        error = current + QStringLiteral(", ") + e.Text;
        return false;
    }
    return true;
}
