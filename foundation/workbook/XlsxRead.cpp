// TWorkbook::LoadFromBytes: the workbook, its relations, shared strings, styles and sheets of an XLSX package.

#include "foundation/workbook/CellAddress.h"
#include "foundation/workbook/Workbook.h"
#include "foundation/workbook/ZipPackage.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <map>

namespace {

class TReadError
{
public:
    explicit TReadError(QString text) : Text(std::move(text)) {}
    QString Text;
};

using TEntries = std::map<QString, QByteArray>;

bool IsTrue(QStringView v)
{
    return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

QString FolderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString Resolve(const QString& folder, const QString& target)
{
    QString path = target.startsWith(u'/') ? target.mid(1) : folder + target;
    path = QDir::cleanPath(path);
    return path.startsWith(QStringLiteral("./")) ? path.mid(2) : path;
}

void CheckXml(const QXmlStreamReader& r, const QString& part)
{
    if (r.hasError())
        throw TReadError(QStringLiteral("The part %1 cannot be read: %2").arg(part, r.errorString()));
}

// Relationship id -> (type, part name) of the relations part of the given part.
std::map<QString, std::pair<QString, QString>> Relations(const TEntries& e, const QString& part)
{
    const QString folder = FolderOf(part);
    const QString relsName = folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
    std::map<QString, std::pair<QString, QString>> rels;
    const auto it = e.find(relsName);
    if (it == e.end()) return rels;
    QXmlStreamReader r(it->second);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
            const auto a = r.attributes();
            if (a.value(QLatin1String("TargetMode")) != QLatin1String("External"))
                rels[a.value(QLatin1String("Id")).toString()] = {
                    a.value(QLatin1String("Type")).toString(),
                    Resolve(folder, a.value(QLatin1String("Target")).toString())};
        }
    }
    CheckXml(r, relsName);
    return rels;
}

const QByteArray& Part(const TEntries& e, const QString& name, const char* what)
{
    const auto it = e.find(name);
    if (it == e.end())
        throw TReadError(QStringLiteral("The workbook has no %1 (%2).").arg(QString::fromLatin1(what), name));
    return it->second;
}

QString TypeTail(const QString& type)
{
    return type.mid(type.lastIndexOf(u'/') + 1);
}

// The texts of the <t> elements inside the current element, phonetic runs left out: rich text flattened.
QString ReadText(QXmlStreamReader& r)
{
    QString text;
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (r.name() == QLatin1String("rPh")) phonetic = true;
            if (r.name() == QLatin1String("t") && !phonetic) {
                text += r.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (r.isEndElement()) {
            --depth;
            if (r.name() == QLatin1String("rPh")) phonetic = false;
        }
    }
    return text;
}

std::vector<QString> SharedStrings(const QByteArray& xml, const QString& part)
{
    std::vector<QString> strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) strings.push_back(ReadText(r));
    }
    CheckXml(r, part);
    return strings;
}

QString BuiltinFormat(int id)
{
    static const QHash<int, QString> formats = {
        {0, QStringLiteral("General")},   {1, QStringLiteral("0")},         {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},     {4, QStringLiteral("#,##0.00")},  {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},    {11, QStringLiteral("0.00E+00")}, {14, QStringLiteral("mm-dd-yy")},
        {49, QStringLiteral("@")}};
    return formats.value(id, QStringLiteral("General"));
}

struct TFont
{
    bool Bold = false, Italic = false, Underline = false;
    double Size = 11;
    QString Name, Color;
};

std::vector<TCellStyle> Styles(const QByteArray& xml, const QString& part)
{
    QHash<int, QString> numberFormats;
    std::vector<TFont> fonts;
    std::vector<QString> fills;
    std::vector<TCellStyle> styles;
    QXmlStreamReader r(xml);
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == section) section.clear();
        if (!r.isStartElement()) continue;
        const auto name = r.name();
        const auto a = r.attributes();
        if (name == QLatin1String("numFmts") || name == QLatin1String("fonts") || name == QLatin1String("fills") ||
            name == QLatin1String("cellXfs") || name == QLatin1String("cellStyleXfs") ||
            name == QLatin1String("dxfs")) {
            section = name.toString();
        } else if (section == QLatin1String("numFmts") && name == QLatin1String("numFmt")) {
            numberFormats.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (section == QLatin1String("fonts")) {
            if (name == QLatin1String("font")) fonts.emplace_back();
            if (fonts.empty()) continue;
            TFont& f = fonts.back();
            const auto val = a.value(QLatin1String("val"));
            if (name == QLatin1String("b")) f.Bold = val.isEmpty() || IsTrue(val);
            if (name == QLatin1String("i")) f.Italic = val.isEmpty() || IsTrue(val);
            if (name == QLatin1String("u")) f.Underline = val != QLatin1String("none");
            if (name == QLatin1String("sz")) {
                bool ok = false;
                const double size = val.toDouble(&ok);
                if (ok && std::isfinite(size)) f.Size = size;
            }
            if (name == QLatin1String("name")) f.Name = val.toString();
            if (name == QLatin1String("color")) f.Color = a.value(QLatin1String("rgb")).toString();
        } else if (section == QLatin1String("fills")) {
            if (name == QLatin1String("fill")) fills.emplace_back();
            if (name == QLatin1String("fgColor") && !fills.empty()) fills.back() = a.value(QLatin1String("rgb")).toString();
        } else if (section == QLatin1String("cellXfs")) {
            if (name == QLatin1String("xf")) {
                TCellStyle s;
                const int font = a.value(QLatin1String("fontId")).toInt();
                if (font >= 0 && std::size_t(font) < fonts.size()) {
                    const TFont& f = fonts[std::size_t(font)];
                    s.Bold = f.Bold;
                    s.Italic = f.Italic;
                    s.Underline = f.Underline;
                    s.FontSize = f.Size;
                    s.FontName = f.Name;
                    s.FontColor = f.Color;
                }
                const int fill = a.value(QLatin1String("fillId")).toInt();
                if (fill >= 0 && std::size_t(fill) < fills.size()) s.FillColor = fills[std::size_t(fill)];
                const int format = a.value(QLatin1String("numFmtId")).toInt();
                s.NumberFormat = numberFormats.value(format, BuiltinFormat(format));
                styles.push_back(s);
            } else if (name == QLatin1String("alignment") && !styles.empty()) {
                styles.back().HorizontalAlignment = a.value(QLatin1String("horizontal")).toString();
                styles.back().VerticalAlignment = a.value(QLatin1String("vertical")).toString();
                styles.back().Wrap = IsTrue(a.value(QLatin1String("wrapText")));
            }
        }
    }
    CheckXml(r, part);
    if (styles.empty()) styles.emplace_back();
    return styles;
}

bool ParseArea(QStringView ref, TCellArea& area)
{
    const qsizetype colon = ref.indexOf(u':');
    QStringView a = colon < 0 ? ref : ref.left(colon);
    QStringView b = colon < 0 ? ref : ref.mid(colon + 1);
    return ParseCellName(a, area.Top, area.Left) && ParseCellName(b, area.Bottom, area.Right) &&
           area.Top <= area.Bottom && area.Left <= area.Right;
}

struct TSharedFormula
{
    int Row = 0, Column = 0;
    QString Formula;
};

class TSheetReader
{
public:
    TSheetReader(TWorkSheet& sheet, const std::vector<QString>& strings, int styleCount, const QString& part)
        : FSheet(sheet), FStrings(strings), FStyleCount(styleCount), FPart(part)
    {
    }

    void Read(const QByteArray& xml)
    {
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            const auto name = r.name();
            if (name == QLatin1String("extLst")) r.skipCurrentElement();
            else if (name == QLatin1String("col")) Column(r.attributes());
            else if (name == QLatin1String("row")) Row(r.attributes());
            else if (name == QLatin1String("c")) Cell(r);
            else if (name == QLatin1String("mergeCell")) Merge(r.attributes());
            else if (name == QLatin1String("sheetProtection")) Protection(r.attributes());
        }
        CheckXml(r, FPart);
    }

private:
    [[noreturn]] void Fail(const QString& what) const
    {
        throw TReadError(QStringLiteral("%1 in %2.").arg(what, FPart));
    }

    void Column(const QXmlStreamAttributes& a)
    {
        if (!IsTrue(a.value(QLatin1String("customWidth")))) return;
        const int min = a.value(QLatin1String("min")).toInt();
        const int max = a.value(QLatin1String("max")).toInt();
        bool ok = false;
        const double width = a.value(QLatin1String("width")).toDouble(&ok);
        if (!ok || !std::isfinite(width) || min < 1 || max < min || max > cMaxSheetColumns)
            Fail(QStringLiteral("A column width cannot be read"));
        for (int c = min; c <= max; ++c) FSheet.ColumnWidths[c - 1] = width;
    }

    void Row(const QXmlStreamAttributes& a)
    {
        const auto r = a.value(QLatin1String("r"));
        if (r.isEmpty()) {
            ++FRow;
        } else {
            bool ok = false;
            const int row = r.toInt(&ok);
            if (!ok || row < 1 || row > cMaxSheetRows) Fail(QStringLiteral("The row %1 lies beyond the sheet").arg(r));
            FRow = row - 1;
        }
        FColumn = -1;
        if (FRow >= cMaxSheetRows) Fail(QStringLiteral("A row lies beyond the sheet"));
        if (IsTrue(a.value(QLatin1String("customHeight")))) {
            bool ok = false;
            const double height = a.value(QLatin1String("ht")).toDouble(&ok);
            if (!ok || !std::isfinite(height)) Fail(QStringLiteral("A row height cannot be read"));
            FSheet.RowHeights[FRow] = height;
        }
    }

    double Number(const QString& text, const QString& cell) const
    {
        const QByteArray latin = text.trimmed().toLatin1();
        double v = 0;
        const auto res = std::from_chars(latin.constData(), latin.constData() + latin.size(), v);
        if (res.ec != std::errc() || res.ptr != latin.constData() + latin.size() || !std::isfinite(v))
            Fail(QStringLiteral("The cell %1 holds no number").arg(cell));
        return v;
    }

    void Cell(QXmlStreamReader& r)
    {
        const auto a = r.attributes();
        const QString ref = a.value(QLatin1String("r")).toString();
        int row = FRow < 0 ? 0 : FRow, column = FColumn + 1;
        if (!ref.isEmpty() && !ParseCellName(ref, row, column))
            Fail(QStringLiteral("The cell address %1 lies beyond XFD1048576 or cannot be read").arg(ref));
        if (column >= cMaxSheetColumns) Fail(QStringLiteral("A cell lies beyond column XFD"));
        FColumn = column;
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = std::clamp(a.value(QLatin1String("s")).toInt(), 0, FStyleCount - 1);
        QString value, formula;
        bool hasValue = false, hasFormula = false, inlineText = false;
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("v")) {
                value = r.readElementText();
                hasValue = true;
            } else if (r.name() == QLatin1String("f")) {
                hasFormula = true;
                formula = Formula(r, row, column);
            } else if (r.name() == QLatin1String("is")) {
                value = ReadText(r);
                hasValue = inlineText = true;
            } else {
                r.skipCurrentElement();
            }
        }
        TCell c;
        c.Style = style;
        const QString name = CellName(row, column);
        if (hasFormula && !formula.isEmpty()) {
            c.Kind = TCellKind::Formula;
            c.Text = u'=' + formula;
        } else if (!hasValue) {
            c.Kind = TCellKind::Empty;
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || std::size_t(index) >= FStrings.size())
                Fail(QStringLiteral("The cell %1 refers to a missing shared text").arg(name));
            c.Kind = TCellKind::Text;
            c.Text = FStrings[std::size_t(index)];
        } else if (inlineText || type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
                   type == QLatin1String("d")) {
            c.Kind = TCellKind::Text;
            c.Text = value;
        } else if (type == QLatin1String("b")) {
            c.Kind = TCellKind::Boolean;
            c.Number = IsTrue(value.trimmed()) ? 1 : 0;
        } else if (type == QLatin1String("e")) {
            c.Kind = TCellKind::Error;
            c.Text = value;
        } else if (value.trimmed().isEmpty()) {
            c.Kind = TCellKind::Empty;
        } else {
            c.Kind = TCellKind::Number;
            c.Number = Number(value, name);
        }
        FSheet.SetCell(row, column) = c;
    }

    // A shared formula's later cells carry only its index: they read as its first cell's formula moved there.
    QString Formula(QXmlStreamReader& r, int row, int column)
    {
        const auto a = r.attributes();
        const bool shared = a.value(QLatin1String("t")) == QLatin1String("shared");
        const QString index = a.value(QLatin1String("si")).toString();
        QString text = r.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!shared) return text;
        if (!text.isEmpty()) {
            FShared[index] = {row, column, text};
            return text;
        }
        const auto it = FShared.find(index);
        if (it == FShared.end()) return QString();
        return MoveFormula(it->second.Formula, row - it->second.Row, column - it->second.Column);
    }

    void Merge(const QXmlStreamAttributes& a)
    {
        TCellArea area;
        if (!ParseArea(a.value(QLatin1String("ref")), area))
            Fail(QStringLiteral("The merged area %1 cannot be read").arg(a.value(QLatin1String("ref"))));
        // A single cell is no merge.
        if (area.Top != area.Bottom || area.Left != area.Right) FSheet.Merges.push_back(area);
    }

    void Protection(const QXmlStreamAttributes& a)
    {
        FSheet.Protected = IsTrue(a.value(QLatin1String("sheet")));
        FSheet.PasswordHash = FSheet.Protected ? a.value(QLatin1String("password")).toString() : QString();
    }

    TWorkSheet& FSheet;
    const std::vector<QString>& FStrings;
    int FStyleCount;
    QString FPart;
    int FRow = -1;
    int FColumn = -1;
    std::map<QString, TSharedFormula> FShared;
};

QString CoreTitle(const TEntries& e, const std::map<QString, std::pair<QString, QString>>& packageRels)
{
    for (const auto& [id, rel] : packageRels) {
        if (TypeTail(rel.first) != QLatin1String("core-properties")) continue;
        const auto it = e.find(rel.second);
        if (it == e.end()) return QString();
        QXmlStreamReader r(it->second);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("title"))
                return r.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return QString();
}

void ReadWorkbook(const QByteArray& bytes, TWorkbook& book)
{
    static const char compound[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (bytes.startsWith(QByteArray(compound, 8)))
        throw TReadError(QStringLiteral(
            "The file is a workbook of the older binary format or an encrypted workbook; only unencrypted XLSX "
            "workbooks can be read."));
    TEntries e;
    QString zipError;
    if (!ReadZipEntries(bytes, cMaxWorkbookInflated, e, zipError))
        throw TReadError(QStringLiteral("The file is no readable XLSX workbook: %1").arg(zipError));

    const auto packageRels = Relations(e, QString());
    QString main = QStringLiteral("xl/workbook.xml");
    for (const auto& [id, rel] : packageRels)
        if (TypeTail(rel.first) == QLatin1String("officeDocument")) main = rel.second;
    const QByteArray& workbookXml = Part(e, main, "workbook part");
    const auto rels = Relations(e, main);

    for (const auto& [id, rel] : rels) {
        const QString tail = TypeTail(rel.first);
        if (tail == QLatin1String("styles")) book.StylesXml = Part(e, rel.second, "style part");
        if (tail == QLatin1String("theme") && e.count(rel.second)) book.ThemeXml = e.at(rel.second);
    }
    std::vector<QString> strings;
    for (const auto& [id, rel] : rels)
        if (TypeTail(rel.first) == QLatin1String("sharedStrings"))
            strings = SharedStrings(Part(e, rel.second, "shared-text part"), rel.second);
    // Without a style part every cell has the default format.
    if (!book.StylesXml.isEmpty()) book.CellStyles = Styles(book.StylesXml, QStringLiteral("styles"));

    QXmlStreamReader r(workbookXml);
    std::vector<std::pair<QString, QString>> sheets; // name, part
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("sheet")) {
            const auto a = r.attributes();
            QString id;
            for (const QXmlStreamAttribute& at : a)
                if (at.name() == QLatin1String("id") && !at.namespaceUri().isEmpty()) id = at.value().toString();
            const auto rel = rels.find(id);
            if (rel == rels.end())
                throw TReadError(QStringLiteral("The sheet %1 has no part.").arg(a.value(QLatin1String("name"))));
            sheets.emplace_back(a.value(QLatin1String("name")).toString(), rel->second.second);
        }
    }
    CheckXml(r, main);
    if (sheets.empty()) throw TReadError(QStringLiteral("The workbook has no sheet."));
    for (const auto& [name, part] : sheets) {
        TWorkSheet& sheet = book.AddSheet(name);
        TSheetReader(sheet, strings, int(book.CellStyles.size()), part).Read(Part(e, part, "sheet part"));
    }
    book.Title = CoreTitle(e, packageRels);
}

} // namespace

bool TWorkbook::LoadFromBytes(const QByteArray& bytes, QString& error)
{
    TWorkbook book;
    try {
        ReadWorkbook(bytes, book);
    } catch (const TReadError& e) {
        Clear();
        error = e.Text;
        return false;
    }
    *this = std::move(book);
    return true;
}
