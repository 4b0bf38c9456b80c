/*
 * Turns a text, HTML or XML template into a result held wholly in memory. BeforeProcess reads the
 * template into FTempFile; DoParseStep walks the joined text from FParsePos, a 1-based position
 * that bookmarks save and set, and adds its output to FExpFile. The derived classes differ mainly
 * in Parse, which lets the base class work out a command and then converts or escapes its text.
 * FUtf8, set on reading, also decides the encoding of the result, so BeforeProcess has to run
 * before Encoded or ResultBytes.
 */
#include "output/export/AsciiExpTemplate.h"

#include "foundation/numbers/FloatDecimal.h"
#include "foundation/stream/LumBinaryAttribute.h"

#include "foundation/text/MxCodec.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/ui/KelDictionary.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>

const TExportTemplateClass cTxtExpTemplateClass{
    "TTxtExpTemplate", [] { return std::unique_ptr<TExportTemplate>(std::make_unique<TTxtExpTemplate>()); }};
const TExportTemplateClass cHtmlExpTemplateClass{
    "THtmlExpTemplate",
    [] { return std::unique_ptr<TExportTemplate>(std::make_unique<THtmlExpTemplate>()); }};
const TExportTemplateClass cXmlExpTemplateClass{
    "TXmlExpTemplate", [] { return std::unique_ptr<TExportTemplate>(std::make_unique<TXmlExpTemplate>()); }};

namespace {

TExportResultViewer& ResultViewer()
{
    // The static is made on the first call, so it exists however early a viewer is set. It starts
    // empty, which ShowResult takes as no viewer.
    static TExportResultViewer viewer;
    return viewer;
}

QStringList SplitLines(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    // A closing line end would leave an empty last entry: "a\r\nb\r\n" splits into a, b and an
    // empty string, and the last is dropped. Empty text gives an empty list. Joined puts a line
    // end back after each line.
    if (t.endsWith(u'\n') || t.isEmpty()) lines.removeLast();
    return lines;
}

QString Joined(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    return text;
}

// 0-based index of the marker from 0-based from; past the end when it does not occur.
qsizetype Find(const QString& text, const QString& marker, qsizetype from)
{
    // indexOf finds an empty marker wherever it starts, so an unset marker has to count as absent
    // or the parse loop would stop on it.
    if (marker.isEmpty()) return text.size();
    const qsizetype i = text.indexOf(marker, from);
    return i < 0 ? text.size() : i;
}

QString Reference(char32_t code)
{
    return QStringLiteral("&#%1;").arg(static_cast<quint32>(code));
}

// Escapes by the table, and characters above 127 as references.
QString EscapeRun(QStringView text, bool xml)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            continue;
        case u'<':
            out += QStringLiteral("&lt;");
            continue;
        case u'>':
            out += QStringLiteral("&gt;");
            continue;
        case u'"':
            out += QStringLiteral("&quot;");
            continue;
        case u'\'':
            if (xml) {
                out += QStringLiteral("&apos;");
                continue;
            }
            break;
        default:
            break;
        }
        // In both branches a surrogate pair becomes one reference: D83D DE00 gives the number
        // 128512, and the ++i takes the low half so that the loop does not add it again. In XML a
        // half without its partner becomes 65533, since XML allows no reference to a surrogate.
        if (xml) {
            // Characters XML 1.0 cannot hold become blanks; the rest stays (the result is UTF-8 or a
            // reference).
            if (c.unicode() < 32 && c != u'\t' && c != u'\n' && c != u'\r')
                out += u' ';
            else if (c.unicode() > 127)
                out += Reference(c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                     ? QChar::surrogateToUcs4(c, text[++i])
                                     : (c.isSurrogate() ? 0xFFFD : c.unicode()));
            else
                out += c;
            continue;
        }
        if (c.unicode() > 127)
            out += Reference(c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                 ? QChar::surrogateToUcs4(c, text[++i])
                                 : c.unicode());
        else
            out += c;
    }
    return out;
}

// The Greek letter of a token "<name>" at the start of text, and its length.
bool GreekAt(QStringView text, char16_t& letter, qsizetype& length)
{
    // letter and length are set only on a match. The capital form differs in the first letter of
    // the name alone, which is index 1 behind the "<".
    for (const TGreekToken& g : cGreekTokens) {
        const QString small = QStringLiteral("<%1>").arg(QLatin1String(g.Name));
        QString capital = small;
        capital[1] = capital[1].toUpper();
        if (text.startsWith(small)) {
            letter = g.SmallUnicode;
            length = small.size();
            return true;
        }
        if (text.startsWith(capital)) {
            letter = g.CapitalUnicode;
            length = capital.size();
            return true;
        }
    }
    return false;
}

} // namespace

QString ExportHtmlText(const QString& text)
{
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t letter = 0;
        qsizetype length = 0;
        // A "<" that opens no Greek token stays in the current run and is escaped with it later.
        if (text[i] != u'<' || !GreekAt(QStringView(text).mid(i), letter, length)) continue;
        out += EscapeRun(QStringView(text).mid(start, i - start), false);
        out += QStringLiteral("<span class=\"Symbol\">") + Reference(letter) + QStringLiteral("</span>");
        // start is the first character not yet written. A token of 7 characters at index 1 sets i
        // to 7 and start to 8; the loop's own ++i then goes on at 8.
        i += length - 1;
        start = i + 1;
    }
    out += EscapeRun(QStringView(text).mid(start), false);
    return out;
}

QString ExportXmlText(const QString& text)
{
    return EscapeRun(text, true);
}

TExportResultViewer SetExportResultViewer(TExportResultViewer viewer)
{
    // The old viewer is handed back so that a caller can restore it, or read it by setting it
    // again at once.
    TExportResultViewer previous = ResultViewer();
    ResultViewer() = std::move(viewer);
    return previous;
}

void TAsciiExpTemplate::ShowResult(std::unique_ptr<TExportTemplate> self)
{
    if (ResultViewer())
        ResultViewer()(std::move(self), Kind());
    else
        Process();
}

void TAsciiExpTemplate::BeforeProcess()
{
    FExpFile.clear();
    FTempFile.clear();
    QFile f(FileName());
    if (!f.open(QIODevice::ReadOnly))
        throw EMxExport(MxFormat(Translate("Die Vorlage %s kann nicht gelesen werden."), {FileName()}));
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    // The error flag is valid only after the bytes are decoded. A Windows-1252 umlaut byte
    // followed by a plain letter is not valid UTF-8, so such a file is decoded again as 1252; a
    // pure ASCII file counts as UTF-8.
    FUtf8 = !utf8.hasError();
    if (!FUtf8) text = MxDecode1252(bytes);
    FTempFile = SplitLines(text);
}

void TAsciiExpTemplate::DoNextPage()
{
    // These blank lines stay in front of the next page, because DoParseStep adds its output behind
    // what FExpFile already holds.
    FExpFile << QString() << QString() << QString();
}

// Expects FParsePos on a comment's begin marker and throws otherwise. With an end marker of 2
// characters found at index 8 the position becomes 11, the 1-based form of index 10. An unclosed
// comment runs to the end of the text.
void TAsciiExpTemplate::ClearComment()
{
    const qsizetype at = FParsePos - 1;
    if (!FPassText.mid(at).startsWith(BeginComment()) || BeginComment().isEmpty())
        throw EMxExportParse(QString());
    const qsizetype end =
        EndComment().isEmpty() ? -1 : FPassText.indexOf(EndComment(), at + BeginComment().size());
    FParsePos = static_cast<int>(end < 0 ? FPassText.size() : end + EndComment().size()) + 1;
}

void TAsciiExpTemplate::DoParseStep()
{
    QString output;
    FParsePos = 1;
    FPassText = Joined(FTempFile);
    const qsizetype size = FPassText.size();
    while (FParsePos <= size) {
        if (CancelRequested()) break;
        const qsizetype at = FParsePos - 1;
        const qsizetype meta = Find(FPassText, BeginMeta(), at);
        const qsizetype comment = Find(FPassText, BeginComment(), at);
        // While erasing is on, plain text is dropped but commands are still parsed below, so that
        // a command can switch it off again.
        if (!GetErasing()) output += FPassText.mid(at, qMin(meta, comment) - at);
        if (meta == size && comment == size) {
            FParsePos = static_cast<int>(size) + 1;
            break;
        }
        // At one place the longer marker wins, the command when both are as long.
        const bool isComment =
            comment < meta || (comment == meta && BeginComment().size() > BeginMeta().size());
        if (isComment) {
            FParsePos = static_cast<int>(comment) + 1;
            ClearComment();
            continue;
        }
        const qsizetype endMeta = Find(FPassText, EndMeta(), meta + BeginMeta().size());
        const qsizetype stop = endMeta == size ? size : endMeta + EndMeta().size();
        // The position has to be past the command before Parse runs: a bookmark made there then
        // points behind the command, and a jump made there is not overwritten.
        FParsePos = static_cast<int>(stop) + 1;
        output += Parse(FPassText.mid(meta, stop - meta), true).toString();
    }
    // Splitting the whole text again also evens out line ends that came in through command
    // results.
    FExpFile = SplitLines(Joined(FExpFile) + output);
    FParsingComplete = true;
}

QString TAsciiExpTemplate::ResultText() const
{
    QString text;
    for (const QString& l : FExpFile) text += l + u'\n';
    return text;
}

QByteArray TAsciiExpTemplate::ResultBytes() const
{
    return Encoded(ResultText());
}

QByteArray TAsciiExpTemplate::Encoded(const QString& text) const
{
    return FUtf8 ? text.toUtf8() : MxEncode1252(text);
}

QVariant TTxtExpTemplate::Parse(const QString& command, bool asString)
{
    return MarkupAsUnicode(TAsciiExpTemplate::Parse(command, asString).toString());
}

QVariant THtmlExpTemplate::Parse(const QString& command, bool asString)
{
    const QVariant result = TAsciiExpTemplate::Parse(command, asString);
    // The escape comes first; run afterwards, it would turn the tags added for exponents into
    // visible text.
    return MarkupExponentsAsHtml(ExportHtmlText(result.toString()));
}

QString TXmlExpTemplate::PlainValueText(Extended value) const
{
    return FloatToStrGeneral(value, 15, u'.');
}

QString TXmlExpTemplate::PlainDateText(TDateTime value) const
{
    return LumDateTimeToQDateTime(value).toString(Qt::ISODate);
}

QVariant TXmlExpTemplate::Parse(const QString& command, bool asString)
{
    const QVariant result = TAsciiExpTemplate::Parse(command, asString);
    // The other order than in HTML: caption markup has to be read while its "<" is still a plain
    // character, and the letters it yields are then escaped as references.
    return ExportXmlText(MarkupAsUnicode(result.toString()));
}
