#include "foundation/tables/TableCsv.h"

#include "foundation/text/MxCodec.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {

struct TCsvCell
{
    QString Text;
    bool Quoted = false;
};

// Splits the whole text into rows of cells; line numbers (from 1) of each row's start.
std::vector<std::vector<TCsvCell>> ParseCsv(const QString& text, std::vector<int>& lineOfRow)
{
    std::vector<std::vector<TCsvCell>> rows;
    std::vector<TCsvCell> row;
    TCsvCell cell;
    int line = 1;
    int rowLine = 1;
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    bool inQuotes = false;
    bool any = false;
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell = TCsvCell();
    };
    auto endRow = [&] {
        endCell();
        rows.push_back(std::move(row));
        lineOfRow.push_back(rowLine);
        row.clear();
        any = false;
    };
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell.Text += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n') ++line;
                cell.Text += c;
            }
            continue;
        }
        if (c == u'"' && cell.Text.isEmpty() && !cell.Quoted) {
            inQuotes = true;
            cell.Quoted = true;
            any = true;
        } else if (c == u',') {
            endCell();
            any = true;
        } else if (c == u'\r') {
            continue;
        } else if (c == u'\n') {
            if (any || !cell.Text.isEmpty() || !row.empty()) endRow();
            ++line;
            rowLine = line;
        } else {
            cell.Text += c;
            any = true;
        }
    }
    if (inQuotes)
        throw EDatabaseError(
            QStringLiteral("Zeile %1: Nicht abgeschlossenes Anführungszeichen.").arg(rowLine));
    if (any || !cell.Text.isEmpty() || !row.empty()) endRow();
    return rows;
}

[[noreturn]] void Fail(int line, const QString& what)
{
    throw EDatabaseError(QStringLiteral("Zeile %1: %2").arg(line).arg(what));
}

TFieldDef ParseHeaderCell(const QString& cell, int line)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*([^:]+?)\\s*:\\s*([A-Za-z]+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?\\s*(!)?\\s*(?:=(.*))?$"));
    const auto m = re.match(cell);
    if (!m.hasMatch()) Fail(line, QStringLiteral("Spaltenkopf '%1' ist nicht 'Name:Typ'.").arg(cell));
    TFieldDef d;
    d.Name = m.captured(1);
    d.DataType = FieldTypeOfName(m.captured(2));
    if (d.DataType == ftUnknown) Fail(line, QStringLiteral("Unbekannter Typ '%1'.").arg(m.captured(2)));
    d.Size = m.captured(3).isEmpty() ? (d.DataType == ftString ? 20 : 0) : m.captured(3).toInt();
    d.Required = !m.captured(4).isEmpty();
    d.DisplayLabel = m.captured(5);
    return d;
}

const QDate cBase(1899, 12, 30);

bool ParseCell(const TCsvCell& cell, TFieldType type, TFieldValue& out)
{
    if (cell.Text.isEmpty() && !cell.Quoted) {
        out = TFieldValue();
        return true;
    }
    const QString& s = cell.Text;
    QDateTime dt;
    switch (type) {
    case ftDate: {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid()) return false;
        out = double(cBase.daysTo(d));
        return true;
    }
    case ftTime: {
        QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss.zzz"));
        if (!t.isValid()) t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        if (!t.isValid()) return false;
        out = double(t.msecsSinceStartOfDay()) / 86400000.0;
        return true;
    }
    case ftDateTime:
        dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid()) return false;
        out = double(cBase.daysTo(dt.date())) + double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
        return true;
    case ftBlob:
        out = QByteArray::fromBase64(s.toLatin1());
        return true;
    case ftBoolean:
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            out = true;
        else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            out = false;
        else
            return false;
        return true;
    default:
        return ConvertToFieldType(TFieldValue(s), type, out);
    }
}

QString DateTimeText(double v, TFieldType type)
{
    const qint64 ms = qint64(std::llround(v * 86400000.0));
    const QDateTime dt = QDateTime(cBase, QTime(0, 0)).addMSecs(ms);
    if (type == ftDate) return dt.date().toString(Qt::ISODate);
    if (type == ftTime) return dt.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString Quote(const QString& s)
{
    QString q = s;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

QString CellText(const TFieldValue& v, TFieldType type)
{
    if (v.IsNull()) return QString();
    if (auto s = std::get_if<QString>(&v.V)) return Quote(*s);
    if (auto b = std::get_if<QByteArray>(&v.V)) return QString::fromLatin1(b->toBase64());
    if (auto b = std::get_if<bool>(&v.V)) return *b ? QStringLiteral("true") : QStringLiteral("false");
    if (auto i = std::get_if<qint64>(&v.V)) return QString::number(*i);
    if (auto d = std::get_if<double>(&v.V)) {
        if (type == ftDate || type == ftTime || type == ftDateTime) return DateTimeText(*d, type);
        return NumberText(*d);
    }
    return NumberText(std::get<Extended>(v.V));
}

} // namespace

void CsvToTable(const QString& csv, TClientDataSet& table)
{
    QString text = csv;
    // Comment lines before the header.
    int skipped = 0;
    while (text.startsWith(u'#') || text.startsWith(QStringLiteral("\xFEFF#"))) {
        const qsizetype nl = text.indexOf(u'\n');
        text = nl < 0 ? QString() : text.mid(nl + 1);
        ++skipped;
    }
    std::vector<int> lines;
    std::vector<std::vector<TCsvCell>> rows = ParseCsv(text, lines);
    for (int& l : lines) l += skipped;
    if (rows.empty()) Fail(skipped + 1, QStringLiteral("Der Spaltenkopf fehlt."));
    TClientDataSet scratch(table.Name());
    // Columns headed "#..." hold the authors' notes; they never reach the table.
    std::vector<bool> kept;
    for (const TCsvCell& c : rows[0]) {
        kept.push_back(!c.Text.trimmed().startsWith(u'#'));
        if (!kept.back()) continue;
        TFieldDef d = ParseHeaderCell(c.Text, lines[0]);
        if (scratch.FieldDefs().IndexOf(d.Name) >= 0)
            Fail(lines[0], QStringLiteral("Spalte '%1' doppelt.").arg(d.Name));
        scratch.FieldDefs().Items().push_back(d);
    }
    scratch.SetLogChanges(false);
    scratch.CreateDataSet();
    const int n = scratch.FieldCount();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != kept.size())
            Fail(lines[r], QStringLiteral("%1 Spalten statt %2.").arg(rows[r].size()).arg(kept.size()));
        std::vector<TCsvCell> cells;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i]) cells.push_back(std::move(rows[r][i]));
        rows[r] = std::move(cells);
        std::vector<TFieldValue> values(n);
        for (int i = 0; i < n; ++i) {
            const TFieldDef& d = scratch.Fields(i)->Def();
            if (!ParseCell(rows[r][i], d.DataType, values[i]))
                Fail(lines[r], QStringLiteral("'%1' ist kein Wert für %2 (%3).")
                                   .arg(rows[r][i].Text, d.Name, FieldTypeName(d.DataType)));
            if (auto s = std::get_if<QString>(&values[i].V)) {
                if (d.DataType == ftString && s->size() > d.Size)
                    Fail(lines[r],
                         QStringLiteral("Der Text in %1 ist länger als %2 Zeichen.").arg(d.Name).arg(d.Size));
                if (MxDecode1252(MxEncode1252(*s)) != *s)
                    Fail(lines[r],
                         QStringLiteral("Der Text in %1 hat Zeichen ohne Windows-1252-Code.").arg(d.Name));
            }
        }
        try {
            scratch.AppendRecord(values);
        } catch (const EDatabaseError& e) {
            Fail(lines[r], e.Message());
        }
    }
    table.SetDataPacket(scratch.DataPacket());
}

QString TableToCsv(TClientDataSet& table)
{
    QString out;
    const int n = table.StoredFieldCount();
    for (int i = 0; i < n; ++i) {
        const TFieldDef& d = table.Fields(i)->Def();
        QString h = d.Name + u':' + FieldTypeName(d.DataType);
        if (d.DataType == ftString) h += QStringLiteral("(%1)").arg(d.Size);
        if (d.Required) h += u'!';
        if (!d.DisplayLabel.isEmpty()) h += u'=' + d.DisplayLabel;
        if (h.contains(u',') || h.contains(u'"')) h = Quote(h);
        out += (i ? QStringLiteral(",") : QString()) + h;
    }
    out += u'\n';
    const TBookmark mark = table.GetBookmark();
    for (table.First(); !table.Eof(); table.Next()) {
        for (int i = 0; i < n; ++i) {
            if (i) out += u',';
            out += CellText(table.Fields(i)->Value(), table.Fields(i)->DataType());
        }
        out += u'\n';
    }
    if (table.BookmarkValid(mark)) table.GotoBookmark(mark);
    return out;
}
