// TWorkbook::SaveToBytes: a minimal valid package of the parts the model holds.

#include "foundation/workbook/CellAddress.h"
#include "foundation/workbook/Workbook.h"
#include "foundation/workbook/ZipPackage.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamWriter>

#include <charconv>

namespace {

// These strings are compared character by character by programs that read the package, so even a
// trailing slash matters.
const QString cMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString cRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString cPkgRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// A prefix, not a namespace: it ends in a slash and SaveToBytes appends the relationship kind,
// such as "worksheet" or "styles".
const QString cOfficeRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// Shortest text that reads back as the same double.
QString NumberText(double v)
{
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 leave room.
    char buf[32];
    // std::to_chars ignores the locale, so the decimal separator is a dot everywhere, as XML
    // numbers need. It writes no terminating zero, which is why the length is taken from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// Used for row heights as well as column widths.
QString WidthText(double v)
{
    return NumberText(v);
}

// Characters XML 1.0 cannot carry are dropped; the spreadsheet would refuse the part.
QString XmlSafe(const QString& s)
{
    // A string with nothing to drop goes back as it came, without a new one being built; the first
    // character that cannot be carried switches to a filtered copy.
    for (const QChar c : s) {
        const ushort u = c.unicode();
        // Tab, line feed and carriage return are the only characters below 32 that XML 1.0 allows.
        // With a character 1 between a and b, the result is "ab".
        if (u < 32 && u != 9 && u != 10 && u != 13) {
            QString out;
            for (const QChar d : s)
                if (d.unicode() >= 32 || d.unicode() == 9 || d.unicode() == 10 || d.unicode() == 13) out += d;
            return out;
        }
        if (u == 0xFFFE || u == 0xFFFF) {
            QString out = s;
            out.remove(QChar(0xFFFE)).remove(QChar(0xFFFF));
            return out;
        }
    }
    return s;
}

// Lists the content type of each part in the package. The sheet count and the theme flag must
// match the parts SaveToBytes adds, since a declared part that is absent, or a part with the wrong
// type, makes the package invalid.
QByteArray ContentTypes(int sheets, bool theme)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    // Called before any element is open, so the declaration lands on the next start element, here
    // Types. The other writers below rely on the same behaviour.
    w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    w.writeStartElement(QStringLiteral("Types"));
    const auto def = [&w](const char* ext, const char* type) {
        // The empty element's tag stays open until the next element is written, so the attributes
        // that follow still belong to it.
        w.writeEmptyElement(QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(ext));
        w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    };
    const auto over = [&w](const QString& part, const char* type) {
        w.writeEmptyElement(QStringLiteral("Override"));
        w.writeAttribute(QStringLiteral("PartName"), part);
        w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    over(QStringLiteral("/xl/workbook.xml"),
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    // Part names count from 1, the same numbering SaveToBytes uses for the sheet entries: two
    // sheets give sheet1.xml and sheet2.xml.
    for (int i = 1; i <= sheets; ++i)
        over(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i),
             "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    over(QStringLiteral("/xl/styles.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    over(QStringLiteral("/xl/sharedStrings.xml"),
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    if (theme) over(QStringLiteral("/xl/theme/theme1.xml"), "application/vnd.openxmlformats-officedocument.theme+xml");
    over(QStringLiteral("/docProps/core.xml"), "application/vnd.openxmlformats-package.core-properties+xml");
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

// One link from a part to another. Id must be unique within its relationships part, and Target is
// relative to the folder of the part that owns the links: "worksheets/sheet1.xml" owned by
// xl/workbook.xml means xl/worksheets/sheet1.xml.
struct TRel
{
    QString Id, Type, Target;
};

// Serves both the package's own links and those of the workbook part; the caller decides which by
// the entry name it stores the result under.
QByteArray Relations(const std::vector<TRel>& rels)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    w.writeDefaultNamespace(cPkgRelNs);
    w.writeStartElement(QStringLiteral("Relationships"));
    for (const TRel& r : rels) {
        w.writeEmptyElement(QStringLiteral("Relationship"));
        w.writeAttribute(QStringLiteral("Id"), r.Id);
        w.writeAttribute(QStringLiteral("Type"), r.Type);
        w.writeAttribute(QStringLiteral("Target"), r.Target);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

QByteArray CoreProperties(const QString& title)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    // The prefixes are declared up front and the elements are then named by namespace URI, so the
    // writer picks the prefix itself and yields cp:coreProperties and dc:title.
    w.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"),
                     QStringLiteral("cp"));
    w.writeNamespace(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc"));
    w.writeStartElement(QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"),
                        QStringLiteral("coreProperties"));
    w.writeTextElement(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("title"), XmlSafe(title));
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

// Lists the sheets by name and ties each to its part through a relationship id. Names are expected
// to be valid and unique already, which SaveToBytes sees to before the call.
QByteArray WorkbookPart(const std::vector<TWorkSheet>& sheets)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    w.writeDefaultNamespace(cMainNs);
    w.writeNamespace(cRelNs, QStringLiteral("r"));
    w.writeStartElement(QStringLiteral("workbook"));
    w.writeStartElement(QStringLiteral("sheets"));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        w.writeEmptyElement(QStringLiteral("sheet"));
        w.writeAttribute(QStringLiteral("name"), XmlSafe(sheets[i].Name));
        w.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
        // Must be the id that SaveToBytes gives the same sheet in the workbook's relationships:
        // the sheet at index 0 is rId1 in both places.
        w.writeAttribute(cRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

// The style part of a workbook made here: one font, fill and cell format per described style.
// A read style part with the cell formats added since: each a copy of its base's format element with the
// added number format, which joins the styles file's own number formats.
QByteArray WithAddedStyles(const QByteArray& part, const std::vector<TCellStyle>& styles, const std::vector<int>& bases)
{
    // The bases belong to the last entries of the styles, so there can be no more of them than
    // styles. With none added, the part goes back byte for byte.
    if (bases.empty() || bases.size() > styles.size()) return part;
    QString xml = QString::fromUtf8(part);
    // The part is edited as text rather than parsed and rewritten, so whatever is not touched here
    // stays as it was read. A part without a closed cellXfs list is returned unchanged.
    const qsizetype xfsStart = xml.indexOf(QLatin1String("<cellXfs"));
    const qsizetype xfsEnd = xfsStart < 0 ? -1 : xml.indexOf(QLatin1String("</cellXfs>"), xfsStart);
    if (xfsEnd < 0) return part;
    // Number formats: ids past the highest the part uses, from 164 on.
    int nextId = 164;
    static const QRegularExpression idOf(QStringLiteral("<numFmt\\b[^>]*\\bnumFmtId=\"(\\d+)\""));
    // A part whose highest own number format is 170 gives 171 for the first added one; a part with
    // no ids above 163 gives 164. The word boundary in the pattern keeps the enclosing numFmts
    // element from matching.
    for (auto it = idOf.globalMatch(xml); it.hasNext();) nextId = std::max(nextId, it.next().captured(1).toInt() + 1);
    QHash<QString, int> ids;
    // "General" and an empty format both mean the built-in id 0 and need no numFmt element.
    ids.insert(QStringLiteral("General"), 0);
    ids.insert(QString(), 0);
    QString formats;
    int newFormats = 0;
    // With five styles and two bases, first is 3: bases[0] goes with styles[3] and bases[1] with
    // styles[4].
    const std::size_t first = styles.size() - bases.size();
    for (std::size_t i = first; i < styles.size(); ++i)
        if (!ids.contains(styles[i].NumberFormat)) {
            // Recorded at once, so two added styles with the same format share one id and one
            // element.
            ids.insert(styles[i].NumberFormat, nextId);
            QString code = XmlSafe(styles[i].NumberFormat).toHtmlEscaped();
            // The format code is filled in last, so a percent sign followed by a digit inside it
            // is not mistaken for a placeholder.
            formats += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(nextId++).arg(code);
            ++newFormats;
        }
    // The styles file's own format elements, in order.
    static const QRegularExpression xfElement(QStringLiteral("<xf\\b[^>]*?/>|<xf\\b[^>]*[^/]>.*?</xf>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList xfs;
    // Only the text between the cellXfs tags is searched, because cellStyleXfs holds xf elements
    // too. The position in this list is the index that cells and bases refer to.
    for (auto it = xfElement.globalMatch(xml.mid(xfsStart, xfsEnd - xfsStart)); it.hasNext();) xfs << it.next().captured(0);
    if (xfs.isEmpty()) return part;
    static const QRegularExpression numFmtAttr(QStringLiteral("\\snumFmtId=\"\\d*\""));
    static const QRegularExpression applyAttr(QStringLiteral("\\sapplyNumberFormat=\"\\w*\""));
    QString added;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        // A base outside the list falls back to the first format instead of failing.
        QString xf = bases[i] >= 0 && bases[i] < xfs.size() ? xfs[bases[i]] : xfs.front();
        // Splits the opening tag from the rest, so that only the element's own attributes change
        // and children such as alignment are carried over. For <xf numFmtId="0" fontId="1"/> the
        // tag loses its slash and old format id, gains the new attributes and gets the slash back:
        // <xf fontId="1" numFmtId="164" applyNumberFormat="1"/>.
        const qsizetype tagEnd = xf.indexOf(u'>');
        QString tag = xf.left(tagEnd);
        const QString rest = xf.mid(tagEnd);
        const bool closed = tag.endsWith(u'/');
        if (closed) tag.chop(1);
        // The old attributes have to go before the new ones are added, since XML forbids the same
        // attribute twice on an element.
        tag.remove(numFmtAttr);
        tag.remove(applyAttr);
        tag += QStringLiteral(" numFmtId=\"%1\" applyNumberFormat=\"1\"").arg(ids.value(styles[first + i].NumberFormat));
        added += tag + (closed ? QStringLiteral("/") : QString()) + rest;
    }
    // Appending at the end leaves the existing indexes valid and gives the added formats the next
    // ones. This comes before the other edits because xfsEnd was measured on the unchanged text,
    // and a count growing from 9 to 10 would shift it.
    xml.insert(xfsEnd, added);
    static const QRegularExpression xfsCount(QStringLiteral("<cellXfs\\b[^>]*\\bcount=\"(\\d+)\""));
    if (const QRegularExpressionMatch m = xfsCount.match(xml); m.hasMatch())
        xml.replace(m.capturedStart(1), m.capturedLength(1), QString::number(xfs.size() + qsizetype(bases.size())));
    if (newFormats > 0) {
        // Searched afresh, since the edits above may have moved the text.
        const qsizetype fmtsEnd = xml.indexOf(QLatin1String("</numFmts>"));
        if (fmtsEnd >= 0) {
            xml.insert(fmtsEnd, formats);
            static const QRegularExpression fmtsCount(QStringLiteral("<numFmts\\b[^>]*\\bcount=\"(\\d+)\""));
            if (const QRegularExpressionMatch m = fmtsCount.match(xml); m.hasMatch())
                xml.replace(m.capturedStart(1), m.capturedLength(1), QString::number(m.captured(1).toInt() + newFormats));
        } else {
            // The number formats come first in the style sheet.
            const qsizetype sheet = xml.indexOf(QLatin1String("<styleSheet"));
            const qsizetype open = sheet < 0 ? -1 : xml.indexOf(u'>', sheet);
            if (open < 0) return part;
            xml.insert(open + 1, QStringLiteral("<numFmts count=\"%1\">").arg(newFormats) + formats + QStringLiteral("</numFmts>"));
        }
    }
    return xml.toUtf8();
}

// Builds the whole style sheet from the described styles. Style i gets font i, fill i + 2 and cell
// format i, so the number a cell stores in its Style is directly its index in cellXfs. Nothing is
// shared between equal styles except number formats, which keeps that arithmetic simple. The
// sections must stay in this order, which the schema fixes.
QByteArray StylesPart(const std::vector<TCellStyle>& styles)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    w.writeDefaultNamespace(cMainNs);
    w.writeStartElement(QStringLiteral("styleSheet"));
    // Formats beyond the built-in "General" get ids from 164 on, as the format reserves the ones below.
    QHash<QString, int> formatIds;
    // Both spellings of the default map to id 0, so neither reaches the list of custom formats.
    formatIds.insert(QStringLiteral("General"), 0);
    formatIds.insert(QString(), 0);
    std::vector<std::pair<int, QString>> custom;
    for (const TCellStyle& s : styles)
        if (!formatIds.contains(s.NumberFormat)) {
            // The first new format gets 164 and the second 165; a later style repeating the first
            // finds 164 in the hash and adds nothing.
            const int id = 164 + int(custom.size());
            formatIds.insert(s.NumberFormat, id);
            custom.emplace_back(id, s.NumberFormat);
        }
    // The section is left out when it would be empty, as the schema wants at least one numFmt in
    // it.
    if (!custom.empty()) {
        w.writeStartElement(QStringLiteral("numFmts"));
        w.writeAttribute(QStringLiteral("count"), QString::number(custom.size()));
        for (const auto& [id, code] : custom) {
            w.writeEmptyElement(QStringLiteral("numFmt"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(id));
            w.writeAttribute(QStringLiteral("formatCode"), XmlSafe(code));
        }
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("fonts"));
    w.writeAttribute(QStringLiteral("count"), QString::number(styles.size()));
    // One font per style even when two are equal, so that the font index stays the style index.
    for (const TCellStyle& s : styles) {
        w.writeStartElement(QStringLiteral("font"));
        if (s.Bold) w.writeEmptyElement(QStringLiteral("b"));
        if (s.Italic) w.writeEmptyElement(QStringLiteral("i"));
        if (s.Underline) w.writeEmptyElement(QStringLiteral("u"));
        w.writeEmptyElement(QStringLiteral("sz"));
        w.writeAttribute(QStringLiteral("val"), NumberText(s.FontSize));
        if (!s.FontColor.isEmpty()) {
            w.writeEmptyElement(QStringLiteral("color"));
            w.writeAttribute(QStringLiteral("rgb"), s.FontColor);
        }
        w.writeEmptyElement(QStringLiteral("name"));
        w.writeAttribute(QStringLiteral("val"), s.FontName.isEmpty() ? QStringLiteral("Calibri") : XmlSafe(s.FontName));
        w.writeEndElement();
    }
    w.writeEndElement();
    // The format requires the first two fills to be "none" and "gray125".
    w.writeStartElement(QStringLiteral("fills"));
    // The two required fills come on top of one per style.
    w.writeAttribute(QStringLiteral("count"), QString::number(styles.size() + 2));
    for (const char* pattern : {"none", "gray125"}) {
        w.writeStartElement(QStringLiteral("fill"));
        w.writeEmptyElement(QStringLiteral("patternFill"));
        w.writeAttribute(QStringLiteral("patternType"), QString::fromLatin1(pattern));
        w.writeEndElement();
    }
    // A style without a fill color still writes an entry, of pattern "none"; skipping it would
    // shift the fills of the styles after it.
    for (const TCellStyle& s : styles) {
        w.writeStartElement(QStringLiteral("fill"));
        w.writeStartElement(QStringLiteral("patternFill"));
        w.writeAttribute(QStringLiteral("patternType"), s.FillColor.isEmpty() ? QStringLiteral("none") : QStringLiteral("solid"));
        if (!s.FillColor.isEmpty()) {
            w.writeEmptyElement(QStringLiteral("fgColor"));
            w.writeAttribute(QStringLiteral("rgb"), s.FillColor);
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    // A single border without lines, which all cell formats refer to as border 0.
    w.writeStartElement(QStringLiteral("borders"));
    w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("border"));
    for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) w.writeEmptyElement(QString::fromLatin1(side));
    w.writeEndElement();
    w.writeEndElement();
    // The one base format that every xf below names through xfId 0, as does the "Normal" cell
    // style. Its font 0 is the font of the first style, so the styles must hold at least one
    // entry.
    w.writeStartElement(QStringLiteral("cellStyleXfs"));
    w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    w.writeEmptyElement(QStringLiteral("xf"));
    w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("cellXfs"));
    w.writeAttribute(QStringLiteral("count"), QString::number(styles.size()));
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const TCellStyle& s = styles[i];
        w.writeStartElement(QStringLiteral("xf"));
        w.writeAttribute(QStringLiteral("numFmtId"), QString::number(formatIds.value(s.NumberFormat)));
        w.writeAttribute(QStringLiteral("fontId"), QString::number(i));
        // Style 3 with a fill color uses fill 5, past the two required ones; without a color it
        // uses fill 0, "none".
        w.writeAttribute(QStringLiteral("fillId"), QString::number(s.FillColor.isEmpty() ? 0 : i + 2));
        w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        // The first format is the default one, which cells get when they name no style, so it
        // carries no apply flags for font, number format or fill.
        if (i > 0) {
            w.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
            if (formatIds.value(s.NumberFormat) != 0) w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
            if (!s.FillColor.isEmpty()) w.writeAttribute(QStringLiteral("applyFill"), QStringLiteral("1"));
        }
        if (!s.HorizontalAlignment.isEmpty() || !s.VerticalAlignment.isEmpty() || s.Wrap) {
            // Has to be written before the alignment element starts; after that, attributes would
            // go to the child instead of the xf.
            w.writeAttribute(QStringLiteral("applyAlignment"), QStringLiteral("1"));
            w.writeEmptyElement(QStringLiteral("alignment"));
            if (!s.HorizontalAlignment.isEmpty()) w.writeAttribute(QStringLiteral("horizontal"), s.HorizontalAlignment);
            if (!s.VerticalAlignment.isEmpty()) w.writeAttribute(QStringLiteral("vertical"), s.VerticalAlignment);
            if (s.Wrap) w.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("cellStyles"));
    w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    w.writeEmptyElement(QStringLiteral("cellStyle"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
    w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

// Collects the distinct texts of all sheets, each numbered by its place in the list. Cells holding
// "a", "b", "a" get 0, 1, 0, which leaves two entries in the list and, as WriteCell counts them,
// three uses.
class TSharedStrings
{
public:
    int Index(const QString& s)
    {
        const auto it = FIndex.constFind(s);
        if (it != FIndex.constEnd()) return it.value();
        const int i = int(FList.size());
        // The hash and the list grow together: the hash finds a text quickly, the list keeps the
        // order the numbers refer to.
        FIndex.insert(s, i);
        FList.push_back(s);
        return i;
    }
    // References from cells, repeats included. Index does not count them; the caller does.
    int Uses = 0;
    const std::vector<QString>& List() const { return FList; }

private:
    QHash<QString, int> FIndex;
    std::vector<QString> FList;
};

QString AreaText(const TCellArea& a)
{
    return CellName(a.Top, a.Left) + u':' + CellName(a.Bottom, a.Right);
}

// The sheet part is written by hand: it holds every cell, and the stream writer costs several times as much.
class TXmlOut
{
public:
    // Only a reference is kept, so the buffer must outlive the writer. Each method returns the
    // writer, which lets calls be chained.
    explicit TXmlOut(QByteArray& out) : FOut(out) {}
    // Appends without escaping, so it is meant for markup and for values that cannot contain
    // special characters; other text goes through Text.
    TXmlOut& Raw(const char* s)
    {
        FOut.append(s);
        return *this;
    }
    TXmlOut& Raw(const QByteArray& s)
    {
        FOut.append(s);
        return *this;
    }
    TXmlOut& Int(qint64 v)
    {
        FOut.append(QByteArray::number(v));
        return *this;
    }
    // Text or attribute content, escaped; characters XML cannot carry dropped.
    TXmlOut& Text(const QString& s)
    {
        const QByteArray utf8 = XmlSafe(s).toUtf8();
        // Going byte by byte is enough: in UTF-8 every byte of a multi-byte character is 0x80 or
        // above and cannot equal one of the characters below.
        for (const char c : utf8) {
            switch (c) {
            case '&': FOut.append("&amp;"); break;
            case '<': FOut.append("&lt;"); break;
            case '>': FOut.append("&gt;"); break;
            case '"': FOut.append("&quot;"); break;
            // Written as character references, because an XML parser turns a bare carriage return
            // into a line feed, and a bare line break or tab in an attribute into a space.
            case '\r': FOut.append("&#13;"); break;
            case '\n': FOut.append("&#10;"); break;
            case '\t': FOut.append("&#9;"); break;
            default: FOut.append(c);
            }
        }
        return *this;
    }

private:
    QByteArray& FOut;
};

// Writes one cell from a zero-based row and column. Text goes into the shared strings and only its
// number is stored here, so the string part can be written only after the cells of every sheet.
void WriteCell(TXmlOut& w, int row, int column, const TCell& c, TSharedStrings& strings)
{
    w.Raw("<c r=\"").Raw(CellName(row, column).toLatin1()).Raw("\"");
    // A cell without the attribute has format 0, so leaving it out loses nothing and keeps the
    // part small.
    if (c.Style != 0) w.Raw(" s=\"").Int(c.Style).Raw("\"");
    switch (c.Kind) {
    // An empty cell is still written, since it may carry a style.
    case TCellKind::Empty:
        w.Raw("/>");
        return;
    case TCellKind::Number:
        w.Raw("><v>").Raw(NumberText(c.Number).toLatin1()).Raw("</v>");
        break;
    case TCellKind::Text:
        ++strings.Uses;
        w.Raw(" t=\"s\"><v>").Int(strings.Index(c.Text)).Raw("</v>");
        break;
    // The truth value is held in Number; anything but zero is true.
    case TCellKind::Boolean:
        w.Raw(" t=\"b\"><v>").Raw(c.Number != 0 ? "1" : "0").Raw("</v>");
        break;
    // Formulas are stored without the leading equals sign: "=A1+B1" is written as A1+B1, and text
    // that has no sign is written whole.
    case TCellKind::Formula:
        // No cached result: a spreadsheet program shows a stored one until it recalculates.
        w.Raw("><f>").Text(c.Text.startsWith(u'=') ? c.Text.mid(1) : c.Text).Raw("</f>");
        break;
    case TCellKind::Error:
        w.Raw(" t=\"e\"><v>").Text(c.Text).Raw("</v>");
        break;
    }
    w.Raw("</c>");
}

QByteArray SharedStringsPart(const TSharedStrings& strings)
{
    QByteArray b;
    TXmlOut w(b);
    w.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"").Raw(cMainNs.toLatin1()).Raw("\" count=\"")
        .Int(strings.Uses).Raw("\" uniqueCount=\"").Int(qint64(strings.List().size())).Raw("\">");
    // List order is what the cells' numbers point at, so it must not be sorted or filtered here.
    for (const QString& s : strings.List()) {
        // Leading or trailing blanks survive only with xml:space.
        const bool keep = !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
        w.Raw(keep ? "<si><t xml:space=\"preserve\">" : "<si><t>").Text(s).Raw("</t></si>");
    }
    w.Raw("</sst>");
    return b;
}

// Writes one sheet and adds its texts to the strings shared by the workbook. The schema fixes the
// order of the sections: column widths, cell data, protection, merged areas.
QByteArray SheetPart(const TWorkSheet& sheet, TSharedStrings& strings)
{
    QByteArray b;
    // A guess of 40 bytes a cell plus a fixed part, so ten cells reserve 912 bytes. It only saves
    // reallocations; a longer sheet still grows the buffer.
    b.reserve(qsizetype(sheet.Cells.size()) * 40 + 512);
    TXmlOut w(b);
    w.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"").Raw(cMainNs.toLatin1()).Raw("\">");
    // Optional lists are left out entirely when empty, since the schema does not allow a cols
    // element without a col. Columns count from 0 in the model and from 1 in the file.
    if (!sheet.ColumnWidths.empty()) {
        w.Raw("<cols>");
        for (const auto& [column, width] : sheet.ColumnWidths)
            w.Raw("<col min=\"").Int(column + 1).Raw("\" max=\"").Int(column + 1).Raw("\" width=\"")
                .Raw(WidthText(width).toLatin1()).Raw("\" customWidth=\"1\"/>");
        w.Raw("</cols>");
    }
    w.Raw("<sheetData>");
    // Two iterators walk the cells and the row heights side by side. A cell's key is row *
    // cMaxSheetColumns + column, so key order is row by row and then left to right, the order the
    // file needs.
    auto cell = sheet.Cells.begin();
    auto height = sheet.RowHeights.begin();
    // Rows in order, each one either holding cells or a height of its own.
    while (cell != sheet.Cells.end() || height != sheet.RowHeights.end()) {
        // A list that has run out reports cMaxSheetRows, past the last valid row, so the minimum
        // picks the other one. With cells in row 2 and heights for rows 0 and 2, the first pass
        // writes r="1" with only a height and the second r="3" with both.
        const int cellRow = cell != sheet.Cells.end() ? int(cell->first / cMaxSheetColumns) : cMaxSheetRows;
        const int heightRow = height != sheet.RowHeights.end() ? height->first : cMaxSheetRows;
        const int row = std::min(cellRow, heightRow);
        w.Raw("<row r=\"").Int(row + 1).Raw("\"");
        if (heightRow == row) {
            w.Raw(" ht=\"").Raw(WidthText(height->second).toLatin1()).Raw("\" customHeight=\"1\"");
            ++height;
        }
        w.Raw(">");
        // Takes all cells of this row and stops at the first of a later one; a row with only a
        // height writes none.
        for (; cell != sheet.Cells.end() && int(cell->first / cMaxSheetColumns) == row; ++cell)
            WriteCell(w, row, int(cell->first % cMaxSheetColumns), cell->second, strings);
        w.Raw("</row>");
    }
    w.Raw("</sheetData>");
    if (sheet.Protected) {
        w.Raw("<sheetProtection");
        // The password attribute is optional; without it the sheet is protected but can be
        // unlocked without a password.
        if (!sheet.PasswordHash.isEmpty()) w.Raw(" password=\"").Text(sheet.PasswordHash).Raw("\"");
        w.Raw(" sheet=\"1\" objects=\"1\" scenarios=\"1\"/>");
    }
    if (!sheet.Merges.empty()) {
        w.Raw("<mergeCells count=\"").Int(qint64(sheet.Merges.size())).Raw("\">");
        for (const TCellArea& m : sheet.Merges) w.Raw("<mergeCell ref=\"").Raw(AreaText(m).toLatin1()).Raw("\"/>");
        w.Raw("</mergeCells>");
    }
    w.Raw("</worksheet>");
    return b;
}

} // namespace

// Builds the parts in memory as name and content pairs and packs them at the end. The relationship
// ids, part names and content types are produced in separate places and must agree on the
// numbering of the sheets. An empty result means the packing failed.
QByteArray TWorkbook::SaveToBytes() const
{
    // A workbook needs a sheet; names set from outside are made valid and unique here.
    TWorkbook named;
    // Only the names are taken over; the cells are still read from this workbook. This relies on
    // AddSheet appending one sheet per call, so that index i means the same sheet in both lists.
    for (const TWorkSheet& s : Sheets) named.AddSheet(s.Name);
    if (named.Sheets.empty()) named.AddSheet(QStringLiteral("Sheet1"));
    const std::vector<TWorkSheet>& sheets = named.Sheets;
    // One table for all sheets, filled as a side effect of SheetPart in the loop below.
    TSharedStrings strings;
    std::vector<std::pair<QString, QByteArray>> parts;
    parts.emplace_back(QStringLiteral("[Content_Types].xml"), ContentTypes(int(sheets.size()), !ThemeXml.isEmpty()));
    // The package's entry point: a reader starts from these links to find the workbook part and
    // the properties.
    parts.emplace_back(QStringLiteral("_rels/.rels"),
                       Relations({{QStringLiteral("rId1"), cOfficeRel + QStringLiteral("officeDocument"),
                                   QStringLiteral("xl/workbook.xml")},
                                  {QStringLiteral("rId2"),
                                   QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/"
                                                  "metadata/core-properties"),
                                   QStringLiteral("docProps/core.xml")}}));
    parts.emplace_back(QStringLiteral("docProps/core.xml"), CoreProperties(Title));
    parts.emplace_back(QStringLiteral("xl/workbook.xml"), WorkbookPart(sheets));
    std::vector<TRel> rels;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        rels.push_back({QStringLiteral("rId%1").arg(i + 1), cOfficeRel + QStringLiteral("worksheet"),
                        QStringLiteral("worksheets/sheet%1.xml").arg(i + 1)});
        // The second choice applies only when this workbook has no sheets and the blank "Sheet1"
        // stands in.
        parts.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                           SheetPart(i < Sheets.size() ? Sheets[i] : sheets[i], strings));
    }
    const std::size_t n = sheets.size();
    // The remaining ids follow those of the sheets: with three sheets the styles are rId4, the
    // shared strings rId5 and the theme rId6.
    rels.push_back({QStringLiteral("rId%1").arg(n + 1), cOfficeRel + QStringLiteral("styles"), QStringLiteral("styles.xml")});
    rels.push_back({QStringLiteral("rId%1").arg(n + 2), cOfficeRel + QStringLiteral("sharedStrings"),
                    QStringLiteral("sharedStrings.xml")});
    if (!ThemeXml.isEmpty())
        rels.push_back({QStringLiteral("rId%1").arg(n + 3), cOfficeRel + QStringLiteral("theme"), QStringLiteral("theme/theme1.xml")});
    parts.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), Relations(rels));
    // A style part that was read is kept and extended; only a workbook without one gets a part
    // generated from its styles.
    parts.emplace_back(QStringLiteral("xl/styles.xml"), StylesXml.isEmpty() ? StylesPart(CellStyles)
                                                                            : WithAddedStyles(StylesXml, CellStyles, AddedStyleBases));
    // Must come after the loop over the sheets, as only then are the strings and their use count
    // complete.
    parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), SharedStringsPart(strings));
    // The same test decides the content type and the relationship above; all three have to change
    // together.
    if (!ThemeXml.isEmpty()) parts.emplace_back(QStringLiteral("xl/theme/theme1.xml"), ThemeXml);
    return WriteZipEntries(parts);
}
