/*
 * Fills a DOCX template and hands the result to the desktop. BeforeProcess loads the template into
 * a TDocxText, a flat string whose characters know their paragraph, run and object; DoParseStep
 * walks that string, copying plain stretches into a TDocxBuilder and replacing commands by their
 * results; AfterProcess packs the built paragraphs with the template's other package entries,
 * writes the file and opens it. FParsePos and FMetaEndPos are shared by the search, the copying
 * and the jumps of loops, so a jump has to move both. Failures to load or save are raised as
 * EMxExport.
 */
#include "output/export/WordExpTemplate.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/workbook/Workbook.h"
#include "foundation/workbook/ZipPackage.h"
#include "output/export/ExportHandOver.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

const TExportTemplateClass cWordExpTemplateClass{
    "TWordExpTemplate",
    [] { return std::unique_ptr<TExportTemplate>(std::make_unique<TWordExpTemplate>()); }};
const TExportTemplateClass cRtfExpTemplateClass{
    "TRtfExpTemplate", [] { return std::unique_ptr<TExportTemplate>(std::make_unique<TRtfExpTemplate>()); }};

namespace {

const QString cMainPart = QStringLiteral("word/document.xml");

// Elements of a paragraph whose runs belong to the paragraph's text; their own markup is not kept.
const QSet<QString> cRunContainers = {QStringLiteral("hyperlink"), QStringLiteral("smartTag"),
                                      QStringLiteral("ins"),       QStringLiteral("sdt"),
                                      QStringLiteral("sdtContent"), QStringLiteral("fldSimple"),
                                      QStringLiteral("customXml"), QStringLiteral("dir"),
                                      QStringLiteral("bdo")};

QString EscapeXml(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        default:
            // Characters XML 1.0 cannot hold become blanks.
            out += c.unicode() < 32 ? QChar(u' ') : c;
        }
    }
    return out;
}

// Reads a document's main part; offsets are the reader's character offsets into the text.
class TMainPartReader
{
public:
    explicit TMainPartReader(const QString& xml) : FXml(xml), FReader(xml) {}

    bool Next()
    {
        FStart = FReader.characterOffset();
        FReader.readNext();
        // After character data the reader has read the next tag's '<' already; a tag begins at its own '<',
        // which nothing inside a tag may hold.
        if (FReader.isStartElement() || FReader.isEndElement())
            FStart = FXml.lastIndexOf(u'<', FReader.characterOffset() - 1);
        return !FReader.atEnd() && !FReader.hasError();
    }
    bool IsStart(const char* name) const
    {
        return FReader.isStartElement() && FReader.name() == QLatin1String(name);
    }
    bool IsEnd(const char* name) const { return FReader.isEndElement() && FReader.name() == QLatin1String(name); }
    // The current element as it stands in the text, the reader after its end.
    QString Raw()
    {
        // To be called on a start tag: FStart is then its '<', and the skip ends just after the
        // end tag, so the slice is the whole element as written.
        const qint64 start = FStart;
        FReader.skipCurrentElement();
        return FXml.mid(start, FReader.characterOffset() - start);
    }
    qint64 TokenStart() const { return FStart; }
    qint64 Offset() const { return FReader.characterOffset(); }
    QXmlStreamReader& Reader() { return FReader; }

private:
    // Held by reference: the string passed in has to outlive the reader.
    const QString& FXml;
    QXmlStreamReader FReader;
    qint64 FStart = 0;
};

} // namespace

void TDocxText::Add(QChar c, int paragraph, int run, int object)
{
    FText += c;
    FChars.push_back({paragraph, run, object});
}

// Flattens the body into FText. Work goes straight into the members, so a failure after reading
// has begun resets the whole object; after a false return it is empty.
bool TDocxText::Load(const QByteArray& bytes, QString& error)
{
    *this = TDocxText();
    std::map<QString, QByteArray> entries;
    if (!ReadZipEntries(bytes, cMaxWorkbookInflated, entries, error)) return false;
    const auto main = entries.find(cMainPart);
    if (main == entries.end()) {
        error = Translate("Das Dokument hat keinen Haupttext (word/document.xml).");
        return false;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString xml = utf8(main->second);
    if (utf8.hasError()) {
        error = Translate("Der Haupttext des Dokuments ist kein UTF-8.");
        return false;
    }
    TMainPartReader r(xml);
    bool inBody = false;
    bool done = false;
    while (!done && r.Next()) {
        // Up to the body's start tag tokens are merely passed over. FHead then takes the text as
        // written, with the namespace declarations that the prefixes of copied fragments rely on.
        if (!inBody) {
            if (r.IsStart("body")) {
                inBody = true;
                FHead = xml.left(r.Offset());
            }
            continue;
        }
        // The body's own section properties end the reading; they and the rest go into FTail
        // unchanged. Those of a paragraph sit inside its pPr and are taken with it, so they do not
        // get here.
        if (r.IsEnd("body") || r.IsStart("sectPr")) {
            FTail = xml.mid(r.TokenStart());
            done = true;
        } else if (r.IsStart("p")) {
            const int paragraph = static_cast<int>(FParagraphProps.size());
            FParagraphProps.emplace_back();
            // Counts the open run containers. Other elements are consumed whole, so an end tag
            // seen here closes a container or, at depth 0, the paragraph itself. A hyperlink
            // around one run takes depth to 1 and its end tag back to 0.
            int depth = 0;
            while (r.Next()) {
                if (r.IsEnd("p") && depth == 0) break;
                if (!r.Reader().isStartElement()) {
                    if (r.Reader().isEndElement()) --depth;
                    continue;
                }
                const QString name = r.Reader().name().toString();
                if (name == QLatin1String("pPr") && depth == 0) {
                    FParagraphProps.back() = r.Raw();
                } else if (cRunContainers.contains(name)) {
                    ++depth;
                } else if (name == QLatin1String("r")) {
                    const int run = static_cast<int>(FRunProps.size());
                    FRunProps.emplace_back();
                    while (r.Next() && !r.IsEnd("r")) {
                        if (!r.Reader().isStartElement()) continue;
                        const QStringView n = r.Reader().name();
                        if (n == QLatin1String("rPr")) {
                            FRunProps.back() = r.Raw();
                        } else if (n == QLatin1String("t")) {
                            const QString text = r.Reader().readElementText();
                            for (QChar c : text) Add(c, paragraph, run);
                        } else if (n == QLatin1String("tab")) {
                            Add(u'\t', paragraph, run);
                            r.Reader().skipCurrentElement();
                        } else if ((n == QLatin1String("br") || n == QLatin1String("cr")) &&
                                   r.Reader().attributes().value(QLatin1String("type")).isEmpty()) {
                            Add(u'\n', paragraph, run);
                            r.Reader().skipCurrentElement();
                        } else {
                            // Raw consumes the element with its content, so runs nested in a
                            // drawing neither end the loop over this run nor add text to it.
                            FObjects.push_back(r.Raw());
                            Add(cObject, paragraph, run, static_cast<int>(FObjects.size()) - 1);
                        }
                    }
                } else {
                    // Marks of proofing, bookmarks, comments and deletions: dropped.
                    r.Reader().skipCurrentElement();
                }
            }
            // A paragraph mark knows its paragraph but has no run; an empty paragraph is this mark
            // alone.
            Add(u'\r', paragraph, -1);
        } else if (r.Reader().isStartElement()) {
            FObjects.push_back(r.Raw());
            Add(cObject, -1, -1, static_cast<int>(FObjects.size()) - 1);
        }
    }
    if (r.Reader().hasError() || !done) {
        error = r.Reader().hasError() ? r.Reader().errorString()
                                      : Translate("Der Haupttext des Dokuments hat keinen Textkoerper.");
        *this = TDocxText();
        return false;
    }
    FEntries = std::move(entries);
    return true;
}

TDocxBuilder::TRun& TDocxBuilder::RunFor(const QString& props)
{
    if (FRuns.empty() || FRuns.back().Props != props) FRuns.push_back({props, QString()});
    return FRuns.back();
}

// Tabs and breaks become elements, the stretches between them w:t elements, all in one run.
// "a\r\nb" yields a, one break, b: the "\n" after a "\r" adds nothing. Empty text adds no run.
void TDocxBuilder::AddText(const QString& text, const QString& runProps)
{
    QString xml;
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start)
            xml += QStringLiteral("<w:t xml:space=\"preserve\">") + EscapeXml(QStringView(text).mid(start, end - start)) +
                   QStringLiteral("</w:t>");
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\t' && c != u'\n' && c != u'\r') continue;
        flush(i);
        if (c == u'\t')
            xml += QStringLiteral("<w:tab/>");
        else if (!(c == u'\n' && i > 0 && text[i - 1] == u'\r'))
            xml += QStringLiteral("<w:br/>");
        start = i + 1;
    }
    flush(text.size());
    if (!xml.isEmpty()) RunFor(runProps).Xml += xml;
}

void TDocxBuilder::AddObject(const QString& xml, const QString& runProps)
{
    RunFor(runProps).Xml += xml;
}

// The mark comes after the text, so the properties arrive when the runs are already collected.
// Where a command swallowed a mark, the joined text becomes one paragraph with the properties of
// the later mark. Without runs an empty paragraph is written.
void TDocxBuilder::EndParagraph(const QString& paraProps)
{
    FBody += QStringLiteral("<w:p>") + paraProps;
    for (const TRun& run : FRuns) FBody += QStringLiteral("<w:r>") + run.Props + run.Xml + QStringLiteral("</w:r>");
    FBody += QStringLiteral("</w:p>");
    FRuns.clear();
}

void TDocxBuilder::AddBlock(const QString& xml)
{
    // A block cannot stand inside w:p, so an open paragraph is closed first, without properties.
    if (!FRuns.empty()) EndParagraph(QString());
    FBody += xml;
}

void TDocxBuilder::Copy(const TDocxText& src, int from, int to)
{
    const QString& text = src.Text();
    int pos = from;
    while (pos < to) {
        const QChar c = text[pos];
        if (c == u'\r') {
            EndParagraph(src.ParagraphProperties(src.Paragraph(pos)));
            ++pos;
        } else if (c == TDocxText::cObject) {
            const QString& xml = src.ObjectXml(src.Object(pos));
            if (src.Paragraph(pos) < 0)
                AddBlock(xml);
            else
                AddObject(xml, src.RunProperties(src.Run(pos)));
            ++pos;
        } else {
            const int run = src.Run(pos);
            // Characters of one run go over in one piece; a mark, an object or another run ends
            // it.
            int end = pos + 1;
            while (end < to && src.Run(end) == run && text[end] != u'\r' && text[end] != TDocxText::cObject) ++end;
            AddText(text.mid(pos, end - pos), src.RunProperties(run));
            pos = end;
        }
    }
}

QByteArray TDocxBuilder::Package(const TDocxText& from) const
{
    // The last paragraph is closed on a copy, so the builder itself stays as it was and can be
    // packed again.
    TDocxBuilder open = *this;
    if (!open.FRuns.empty()) open.EndParagraph(QString());
    const QByteArray main = (from.Head() + open.FBody + from.Tail()).toUtf8();
    std::vector<std::pair<QString, QByteArray>> entries;
    const QString types = QStringLiteral("[Content_Types].xml");
    if (from.Entries().count(types)) entries.emplace_back(types, from.Entries().at(types));
    for (const auto& [name, bytes] : from.Entries())
        if (name != types) entries.emplace_back(name, name == cMainPart ? main : bytes);
    return WriteZipEntries(entries);
}

TWordExpTemplate::TWordExpTemplate() = default;
TWordExpTemplate::~TWordExpTemplate() = default;

void TWordExpTemplate::ShowResult(std::unique_ptr<TExportTemplate> self)
{
    // self is released last: once it goes, this object may be gone with it, so nothing may touch a
    // member afterwards.
    Process();
    self.reset();
}

void TWordExpTemplate::GotoBookmark(const QString& bookmark)
{
    // The bookmark is the end of a Loop command as text, say "20". After a command DoParseStep
    // sets FParsePos from FMetaEndPos, so moving FParsePos alone would lose the jump; with both at
    // 20, copying and searching resume there.
    FParsePos = bookmark.toInt();
    FMetaEndPos = FParsePos;
}

void TWordExpTemplate::BeforeProcess()
{
    // What an earlier run left is dropped before anything can fail, so after an exception
    // HandedOver() is empty and there is no source.
    FExportAborted = false;
    FWordVisible = false;
    FAutoPrint = false;
    FHandedOver.clear();
    FSource.reset();
    FDest.Clear();
    QFile f(FileName());
    if (!f.open(QIODevice::ReadOnly))
        throw EMxExport(MxFormat(Translate("Die Vorlage %s kann nicht gelesen werden."), {FileName()}));
    const QByteArray bytes = f.read(cMaxWorkbookInflated);
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        throw EMxExport(MxFormat(
            Translate("Die Vorlage %s ist ein Word-Dokument im alten Format; gelesen werden DOCX-Dokumente."),
            {FileName()}));
    auto source = std::make_unique<TDocxText>();
    QString error;
    if (!source->Load(bytes, error))
        throw EMxExport(
            MxFormat(Translate("Die Vorlage %s ist kein lesbares DOCX-Dokument: %s"), {FileName(), error}));
    FSource = std::move(source);
    FWasVisible = true;
}

// Finds the next command and sets FMetaPos to its start and FMetaEndPos past its end: in "x{A}y",
// with braces as marks, 1 and 4. An opening mark without a closing one counts as no command;
// FMetaEndPos stays, and the caller copies the rest as text.
bool TWordExpTemplate::FindNextReplacement()
{
    if (BeginMeta().isEmpty() || EndMeta().isEmpty()) return false;
    const QString& text = FSource->Text();
    const qsizetype begin = text.indexOf(BeginMeta(), qMax(FMetaEndPos, 0));
    if (begin < 0) return false;
    FMetaPos = static_cast<int>(begin);
    const qsizetype end = text.indexOf(EndMeta(), begin + BeginMeta().size());
    if (end < 0) return false;
    FMetaEndPos = static_cast<int>(end + EndMeta().size());
    return true;
}

void TWordExpTemplate::ParseMeta()
{
    const TDocxText& src = *FSource;
    QString command = src.Text().mid(FMetaPos, FMetaEndPos - FMetaPos);
    while (command.startsWith(u'\r')) command.remove(0, 1);
    while (command.endsWith(u'\r')) command.chop(1);
    // The result takes the formatting of the command's first character.
    QString props;
    // Marks and blocks have no run and are passed over; a command with no run at all leaves props
    // empty. This is done before Parse, as a jump there can change FMetaEndPos.
    for (int pos = FMetaPos; pos < FMetaEndPos; ++pos)
        if (src.Run(pos) >= 0) {
            props = src.RunProperties(src.Run(pos));
            break;
        }
    const QString result = Parse(command, true).toString();
    if (!result.isEmpty()) FDest.AddText(result, props);
}

// One pass over the template. With "x{A}y" it copies 0 to 1, parses the command, goes on at 4,
// copies 4 to 5 and sets FParsePos to 6, past the size of 5, which ends the loop.
void TWordExpTemplate::DoParseStep()
{
    FParsePos = 0;
    FMetaEndPos = -1;
    FExportCanceled = false;
    const int size = FSource ? static_cast<int>(FSource->Text().size()) : 0;
    while (size > FParsePos) {
        if (CancelRequested()) {
            FExportCanceled = true;
            break;
        }
        if (FindNextReplacement()) {
            // Erasing suppresses the text between commands, not the commands: they are still
            // parsed, and GetErasing is asked anew before each copy.
            if (!GetErasing()) FDest.Copy(*FSource, FParsePos, FMetaPos);
            ParseMeta();
            FParsePos = FMetaEndPos;
        } else {
            if (!GetErasing()) FDest.Copy(*FSource, FParsePos, size);
            FParsePos = size + 1;
        }
    }
    FParsingComplete = true;
}

void TWordExpTemplate::AfterProcess()
{
    if (!FSource) return;
    const std::unique_ptr<TDocxText> source = std::move(FSource);
    const QString path = ExportHandOverPath(QFileInfo(FileName()).completeBaseName() + QStringLiteral(".docx"));
    QString error;
    // An empty path is tested first, so no package is built for it; both failures raise the same
    // message.
    if (path.isEmpty() || !WriteFileAtomically(path, FDest.Package(*source), error))
        throw EMxExport(MxFormat(Translate("Die Datei %s konnte nicht gespeichert werden."), {path}));
    FWordVisible = true;
    FHandedOver = path;
    OpenExportDocument(path);
}
