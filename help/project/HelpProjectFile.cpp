/*
 * Converts a help project between its bytes, its lines and THhpContent, and rewrites single parts
 * of it. Reading goes from ReadHhpLines through HhpSection to ReadHhpContent, writing from
 * HhpLines to HhpBytes. One option table serves both directions, so an option is read and written
 * under the same key. The functions for the default window, the language sync and the alias lookup
 * work on plain lines and need no THhpContent.
 */
#include "help/project/HelpProjectFile.h"

#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StartFiles.h"
#include "foundation/text/StrFuncIni.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A project names a few hundred pages in some ten kilobytes; a file far beyond that is none, and read whole it
// would cost the start several times its size.
constexpr qint64 cMaxHhpSize = qint64(4) << 20;

const QString cOptions = QStringLiteral("OPTIONS");
const QString cWindows = QStringLiteral("WINDOWS");

enum TOptionKind
{
    okString,
    okInteger,
    okBoolean
};

// Text is set for okString and Flag for okBoolean, and they are used without a null check. An
// okInteger row has neither: reading and writing go straight to AutoTOC, so a second integer key
// would need a member pointer of its own.
struct TOptionKey
{
    const char* Key;
    TOptionKind Kind;
    QString THhpOptions::*Text = nullptr;
    bool THhpOptions::*Flag = nullptr;
};

// In the order the file has them.
const std::vector<TOptionKey>& OptionKeys()
{
    using O = THhpOptions;
    // An option without a row here is neither read nor written, and the order of the rows is the
    // order of the written lines.
    static const std::vector<TOptionKey> keys = {
        {"Title", okString, &O::Title},
        {"Default Topic", okString, &O::DefaultTopic},
        {"Default Window", okString, &O::DefaultWindow},
        {"Language", okString, &O::Language},
        {"Compiled File", okString, &O::CompiledFile},
        {"Error Log File", okString, &O::ErrorLogFile},
        {"Contents File", okString, &O::ContentsFile},
        {"Auto TOC", okInteger},
        {"Index File", okString, &O::IndexFile},
        {"Auto Index", okBoolean, nullptr, &O::AutoIndex},
        {"Full Text Search Stop List File", okString, &O::FullTextSearchStopListFile},
        {"Display Compile Notes", okBoolean, nullptr, &O::DisplayCompileNotes},
        {"Display Compile Progress", okBoolean, nullptr, &O::DisplayCompileProgress},
        {"Compatibility", okString, &O::Compatibility},
        {"Flat", okBoolean, nullptr, &O::Flat},
        {"Enhanced Decompilation", okBoolean, nullptr, &O::EnhancedDecompilation},
        {"Full-Text Search", okBoolean, nullptr, &O::FullTextSearch},
        {"Binary Index", okBoolean, nullptr, &O::BinaryIndex},
        {"Binary TOC", okBoolean, nullptr, &O::BinaryTOC},
    };
    return keys;
}

bool OptionFlag(const QString& key, const QStringList& body)
{
    for (const QString& line : body)
        if (GetIniStrName(line).compare(key, Qt::CaseInsensitive) == 0) {
            const QString value = GetIniStrStrValue(line);
            // The first line with the key decides: "Flat=No" before "Flat=Yes" gives false. Values
            // with another beginning, such as "Yes" or "1", count as true.
            return !(value.isEmpty() || value.startsWith(u'0') || value.startsWith(u'N') || value.startsWith(u'n'));
        }
    return false;
}

// The comma-separated fields of a window definition; a bracketed field and a double-quoted stretch keep
// their commas.
QStringList WindowFields(const QString& text)
{
    // The text "A, B",,[10,10,760,560] gives three fields: the quoted one, an empty one and the
    // bracketed one. Quotes and brackets stay in the fields, so joining them with commas gives a
    // line that splits the same way.
    QStringList fields;
    QString field;
    bool quoted = false;
    bool bracketed = false;
    for (const QChar c : text) {
        if (c == u',' && !quoted && !bracketed) {
            fields.append(TrimBlanks(field));
            field.clear();
            continue;
        }
        if (c == u'"' && !bracketed) quoted = !quoted;
        else if (c == u'[' && !quoted && TrimBlanks(field).isEmpty()) bracketed = true;
        else if (c == u']' && bracketed) bracketed = false;
        field.append(c);
    }
    // The last field has no comma behind it. Even an empty text therefore gives one field.
    fields.append(TrimBlanks(field));
    return fields;
}

bool IsDefaultWindow(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq >= 0 && line.left(eq).trimmed().compare(QStringLiteral("default"), Qt::CaseInsensitive) == 0;
}

// Adds only the quote that is missing. The size check covers a lone quote, which both starts and
// ends the text: an empty field and a single quote each become "".
QString Quoted(const QString& field)
{
    QString text = TrimBlanks(field);
    if (!text.startsWith(u'"')) text.prepend(u'"');
    if (text.size() < 2 || !text.endsWith(u'"')) text.append(u'"');
    return text;
}

} // namespace

// lines is assigned only on success; on false it keeps its old content and error holds the reason.
bool ReadHhpLines(const QString& path, QStringList& lines, QString& error)
{
    QByteArray bytes;
    switch (ReadStartFile(path, cMaxHhpSize, bytes)) {
    case TStartFileRead::sfRead: break;
    case TStartFileRead::sfTooLarge: error = StartFileTooLargeText(path, cMaxHhpSize); return false;
    case TStartFileRead::sfMissing: {
        // Opened once more only to obtain the system's own wording of why the file cannot be
        // opened.
        QFile missing(path);
        missing.open(QIODevice::ReadOnly);
        error = missing.errorString();
        return false;
    }
    case TStartFileRead::sfUnreadable: error = StartFileDamagedText(path); return false;
    }
    const QString text = MxDecode1252(bytes);
    // CR LF has to come first in the pattern. Otherwise each such line end would count as two and
    // put an empty line between the lines.
    QStringList read = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A final line end opens no line of its own.
    if (!read.isEmpty() && read.last().isEmpty()) read.removeLast();
    // A project is sections; text without a single one is some other file.
    const bool sections = std::any_of(read.cbegin(), read.cend(), [](const QString& line) {
        const QString t = line.trimmed();
        return t.size() > 2 && t.startsWith(u'[') && t.endsWith(u']');
    });
    // A file that is empty or holds only blank lines passes as a project without sections; only
    // other text without a header is refused.
    if (!sections && std::any_of(read.cbegin(), read.cend(), [](const QString& l) { return !l.trimmed().isEmpty(); })) {
        error = StartFileDamagedText(path);
        return false;
    }
    lines = read;
    return true;
}

QByteArray HhpBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) bytes += MxEncode1252(line) + "\r\n";
    return bytes;
}

QStringList HhpSection(const QStringList& lines, const QString& section)
{
    QStringList body;
    FindSection(section, lines, body);
    return body;
}

THhpOptions ReadHhpOptions(const QStringList& optionBody)
{
    THhpOptions options;
    for (const TOptionKey& k : OptionKeys()) {
        const QString key = QString::fromLatin1(k.Key);
        switch (k.Kind) {
        case okString: options.*k.Text = GetIniStrStrValue(key, optionBody); break;
        case okInteger: options.AutoTOC = GetIniStrIntValue(key, optionBody); break;
        case okBoolean: options.*k.Flag = OptionFlag(key, optionBody); break;
        }
    }
    return options;
}

// "#define Start", a TAB and "100" give the text "#define Start" and the id 100. The text is not
// trimmed at the TAB.
THhpMapEntry ReadHhpMapLine(const QString& line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0) return {};
    bool ok = false;
    const int id = line.mid(tab + 1).trimmed().toInt(&ok);
    return {line.left(tab), ok ? id : 0};
}

// Only the six sections are carried over, so text outside them is gone once the content is written
// with HhpLines. Each [MAP] line gives an entry, even one without a TAB.
THhpContent ReadHhpContent(const QStringList& lines)
{
    THhpContent content;
    content.Options = ReadHhpOptions(HhpSection(lines, cOptions));
    content.Windows = HhpSection(lines, cWindows);
    content.Files = HhpSection(lines, QStringLiteral("FILES"));
    content.MergeFiles = HhpSection(lines, QStringLiteral("MERGE FILES"));
    content.Alias = HhpSection(lines, QStringLiteral("ALIAS"));
    for (const QString& line : HhpSection(lines, QStringLiteral("MAP"))) content.Map.push_back(ReadHhpMapLine(line));
    return content;
}

// What is left out reads back as the default of THhpOptions, an empty text or 0, so writing and
// reading again keeps the options. Booleans are written even when false.
QStringList HhpOptionLines(const THhpOptions& options)
{
    QStringList lines;
    for (const TOptionKey& k : OptionKeys()) {
        const QString key = QString::fromLatin1(k.Key) + u'=';
        switch (k.Kind) {
        case okString:
            if (!(options.*k.Text).isEmpty()) lines.append(key + options.*k.Text);
            break;
        case okInteger:
            if (options.AutoTOC != 0) lines.append(key + QString::number(options.AutoTOC));
            break;
        case okBoolean: lines.append(key + (options.*k.Flag ? QStringLiteral("Yes") : QStringLiteral("No"))); break;
        }
    }
    return lines;
}

// All six headers are written, also over empty lists. The empty lines between the sections do no
// harm, as HhpSection skips them.
QStringList HhpLines(const THhpContent& content)
{
    QStringList lines;
    lines << QStringLiteral("[OPTIONS]") << HhpOptionLines(content.Options);
    lines << QString() << QStringLiteral("[WINDOWS]") << content.Windows;
    lines << QString() << QStringLiteral("[FILES]") << content.Files;
    lines << QString() << QStringLiteral("[MERGE FILES]") << content.MergeFiles;
    lines << QString() << QStringLiteral("[ALIAS]") << content.Alias;
    lines << QString() << QStringLiteral("[MAP]");
    for (const THhpMapEntry& e : content.Map) lines.append(e.Text + u'\t' + QString::number(e.Id));
    return lines;
}

// With the topic start.htm, default=Hilfe,toc.hhc comes back beginning
// default="Hilfe","toc.hhc",,"start.htm","start.htm". defaultTopic is expected without quotes, as
// they are added here.
QString RefreshDefaultWindowLine(const QString& line, const QString& defaultTopic)
{
    if (!IsDefaultWindow(line)) return line;
    const qsizetype eq = line.indexOf(u'=');
    QStringList fields = WindowFields(line.mid(eq + 1));
    while (fields.size() < 20) fields.append(QString());
    const QString topic = u'"' + defaultTopic + u'"';
    // The padding before this makes the fixed indexes up to 12 valid. Fields not assigned here,
    // index 2 among them, keep their values, and fields beyond the twentieth are kept too.
    fields[0] = Quoted(fields[0]);
    fields[1] = Quoted(fields[1]);
    fields[3] = topic;
    fields[4] = topic;
    fields[9] = QStringLiteral("0x43520");
    fields[10] = QStringLiteral("200");
    fields[11] = QStringLiteral("0x300e");
    fields[12] = QStringLiteral("[10,10,760,560]");
    // The name is written anew, so a line beginning "Default =" also changes in its spelling.
    return QStringLiteral("default=") + fields.join(u',');
}

bool RefreshDefaultWindow(QStringList& windows, const QString& defaultTopic)
{
    for (QString& line : windows) {
        if (!IsDefaultWindow(line)) continue;
        const QString refreshed = RefreshDefaultWindowLine(line, defaultTopic);
        // False stands both for a default window that already has this form and for a list without
        // one. The search ends at the first default line either way.
        if (refreshed == line) return false;
        line = refreshed;
        return true;
    }
    return false;
}

// Works on a copy of thisLines, which therefore supplies everything outside the two replaced
// sections, such as [FILES] and [MAP].
QStringList SyncHhpLines(const QStringList& thisLines, const QStringList& otherLines)
{
    QStringList result = thisLines;
    ReplaceSection(cWindows, result, HhpSection(otherLines, cWindows));
    ReplaceSection(cOptions, result, HhpSection(otherLines, cOptions));
    return result;
}

QString AliasFileOf(const QStringList& alias, const QString& name)
{
    for (const QString& line : alias) {
        const qsizetype eq = line.indexOf(u'=');
        // An alias line without a file is passed over, so a later line for the same name can still
        // supply one. The name is compared up to the "=" untrimmed: "Start =a.htm" does not match
        // "Start".
        if (eq > 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0 && eq + 1 < line.size())
            return line.mid(eq + 1);
    }
    return QString();
}
