/*
 * Turns file lists and bookmark sets into bytes and back, and sums up topic texts. The writer
 * appends to one buffer and the reader moves one position over the caller's bytes, so both sides
 * must name the same values in the same order: nothing in the stream marks where a value begins.
 * Reading reports damage by false, passed up unchanged from the smallest read to ReadHud and
 * ReadBkm. Only the checksum of a file raises an exception.
 */
#include "help/project/HelpFileStreams.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"

#include <QFile>
#include <QtEndian>
#include <cstdint>

namespace {

// Written in full by both writers, but ReadHud tests only for the beginning "Vers", and ReadBkm
// accepts whatever text stands here.
const QString cVersion = QStringLiteral("Vers7.0");
// ReadVersioned compares section names exactly, letter case included. With another spelling here,
// the sections of existing files would count as unknown and their records would not be read.
const QString cFileSection = QStringLiteral("HelpFileInfos");
const QString cControlSection = QStringLiteral("ControlInfos");

class TWriter
{
public:
    void Int(int value)
    {
        char bytes[4];
        qToLittleEndian<std::int32_t>(value, bytes);
        FBytes.append(bytes, 4);
    }
    // The length is taken after encoding, so it counts bytes as the reader expects. "Abc" becomes
    // 03 00 00 00 41 62 63, and an empty text becomes four zero bytes.
    void Str(const QString& text)
    {
        const QByteArray bytes = MxEncode1252(text);
        Int(static_cast<int>(bytes.size()));
        FBytes.append(bytes);
    }
    // Property names must not be empty, because TReader::Record takes an empty name as the end of
    // the record and would read the kind that follows as the next record.
    void Record(const THudRecord& record)
    {
        Str(record.ClassName);
        Str(QString());
        for (const THudProperty& p : record.Properties) {
            Str(p.Name);
            Int(p.Kind);
            switch (p.Kind) {
            case THudProperty::hkInteger: Int(p.Integer); break;
            case THudProperty::hkString: Str(p.Text); break;
            case THudProperty::hkLines:
                Int(static_cast<int>(p.Lines.size()));
                for (const QString& line : p.Lines) Str(line);
                break;
            }
        }
        Str(QString());
    }
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// Every read checks what is left, so a damaged stream ends reading and never allocates beyond its size.
class TReader
{
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit TReader(const QByteArray& bytes) : FBytes(bytes) {}
    qsizetype Left() const { return FBytes.size() - FPos; }
    void Rewind() { FPos = 0; }
    bool Int(int& value)
    {
        if (Left() < 4) return false;
        value = qFromLittleEndian<std::int32_t>(FBytes.constData() + FPos);
        FPos += 4;
        return true;
    }
    bool Str(QString& text)
    {
        int length = 0;
        // Left() is asked after Int has consumed the four length bytes: a length equal to the rest
        // is accepted, one more is refused. The negative check comes first because a length is
        // read as a signed number.
        if (!Int(length) || length < 0 || length > Left()) return false;
        text = MxDecode1252(QByteArrayView(FBytes.constData() + FPos, length));
        FPos += length;
        return true;
    }
    // On false the record may be partly filled; Records then drops it and keeps the complete ones
    // before it.
    bool Record(THudRecord& record)
    {
        QString componentName;
        if (!Str(record.ClassName) || !Str(componentName)) return false;
        for (;;) {
            THudProperty p;
            int kind = 0;
            if (!Str(p.Name)) return false;
            if (p.Name.isEmpty()) return true;
            if (!Int(kind)) return false;
            p.Kind = static_cast<THudProperty::TKind>(kind);
            switch (kind) {
            case THudProperty::hkInteger:
                if (!Int(p.Integer)) return false;
                break;
            case THudProperty::hkString:
                if (!Str(p.Text)) return false;
                break;
            case THudProperty::hkLines: {
                int count = 0;
                // Nothing is reserved for count. Each line takes at least its four length bytes,
                // so an overstated count fails in Str once the bytes run out.
                if (!Int(count) || count < 0) return false;
                for (int i = 0; i < count; ++i) {
                    QString line;
                    if (!Str(line)) return false;
                    p.Lines.append(line);
                }
                break;
            }
            // The size of an unknown kind's value cannot be told, so there is no way to skip it
            // and go on.
            default: return false;
            }
            record.Properties.push_back(std::move(p));
        }
    }
    // Up to count records while at least two bytes are left; false when one is damaged.
    bool Records(int count, std::vector<THudRecord>& records, bool whileBytesLeft)
    {
        for (int i = 0; i < count; ++i) {
            // With whileBytesLeft the count is only an upper limit: a count of 5 over a stream
            // that ends after 3 records gives 3 and true.
            if (whileBytesLeft && Left() < 2) return true;
            THudRecord record;
            if (!Record(record)) return false;
            records.push_back(std::move(record));
        }
        return true;
    }

private:
    const QByteArray& FBytes;
    qsizetype FPos = 0;
};

// Expects the version text to be consumed already. Sections may come in either order, and a
// repeated one appends to its list.
bool ReadVersioned(TReader& in, THudContent& content)
{
    while (in.Left() >= 2) {
        QString section;
        int count = 0;
        if (!in.Str(section)) return false;
        std::vector<THudRecord>* records = section == cFileSection      ? &content.Files
                                           : section == cControlSection ? &content.Controls
                                                                         : nullptr;
        // A section carries no byte length, so what follows an unknown name cannot be stepped
        // over; the records read so far stand as a success.
        if (!records) return true;
        if (!in.Int(count) || !in.Records(count, *records, false)) return false;
    }
    return true;
}

// The layout is a count and the file records, one string that is read past, then a count and the
// control records. The stream may also end after the file records or after that string.
bool ReadOlder(TReader& in, THudContent& content)
{
    int count = 0;
    if (!in.Int(count) || !in.Records(count, content.Files, false)) return false;
    if (in.Left() < 2) return true;
    QString ignored;
    if (!in.Str(ignored)) return false;
    if (in.Left() < 2) return true;
    if (!in.Int(count)) return false;
    return in.Records(count, content.Controls, true);
}

} // namespace

// The pointer leads into Properties and becomes invalid when a property is added.
const THudProperty* THudRecord::Find(const QString& name) const
{
    for (const THudProperty& p : Properties)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

// Kind keeps its default, hkInteger. Unlike empty texts and lists, a value of 0 is stored, so Find
// tells 0 from a missing property.
void THudRecord::AddInteger(const QString& name, int value)
{
    THudProperty p;
    p.Name = name;
    p.Integer = value;
    Properties.push_back(std::move(p));
}

void THudRecord::AddString(const QString& name, const QString& value)
{
    if (value.isEmpty()) return;
    THudProperty p;
    p.Name = name;
    p.Kind = THudProperty::hkString;
    p.Text = value;
    Properties.push_back(std::move(p));
}

void THudRecord::AddLines(const QString& name, const QStringList& value)
{
    if (value.isEmpty()) return;
    THudProperty p;
    p.Name = name;
    p.Kind = THudProperty::hkLines;
    p.Lines = value;
    Properties.push_back(std::move(p));
}

QByteArray HudBytes(const THudContent& content)
{
    TWriter out;
    out.Str(cVersion);
    out.Str(cFileSection);
    out.Int(static_cast<int>(content.Files.size()));
    for (const THudRecord& r : content.Files) out.Record(r);
    out.Str(cControlSection);
    out.Int(static_cast<int>(content.Controls.size()));
    for (const THudRecord& r : content.Controls) out.Record(r);
    return out.Bytes();
}

bool ReadHud(const QByteArray& bytes, THudContent& content)
{
    content = THudContent();
    TReader in(bytes);
    QString first;
    // In the older layout the first four bytes are a record count, which Str takes for a length. A
    // count of 2 gives a two-byte text that cannot begin with "Vers", so reading starts again from
    // the first byte.
    if (in.Str(first) && first.startsWith(QStringLiteral("Vers"))) return ReadVersioned(in, content);
    in.Rewind();
    return ReadOlder(in, content);
}

QByteArray BkmBytes(const TBookmarkSets& sets)
{
    TWriter out;
    out.Str(cVersion);
    out.Int(static_cast<int>(sets.size()));
    for (const auto& [name, text] : sets) {
        out.Str(name);
        out.Str(text);
    }
    return out.Bytes();
}

bool ReadBkm(const QByteArray& bytes, TBookmarkSets& sets)
{
    sets.clear();
    TReader in(bytes);
    QString version;
    int count = 0;
    if (!in.Str(version) || !in.Int(count)) return false;
    for (int i = 0; i < count; ++i) {
        QString name, text;
        if (!in.Str(name) || !in.Str(text)) return false;
        sets.emplace_back(name, text);
    }
    return true;
}

// For "AB" the bytes are A, B, CR, LF, and the sum is 65*1 + 66*2 + 13*3 = 236; the LF is last and
// not weighted. "AB" followed by CR LF, CR or LF alone gives 236 too.
int CheckSumOfText(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView text = nul < 0 ? QByteArrayView(bytes) : QByteArrayView(bytes).first(nul);
    // Summed in 64 bits and reduced at every step: a long text cannot overflow, and every text short enough
    // for 32 bits keeps its value, so stored checksums stay valid.
    constexpr std::int64_t cModulus = 1000000000;
    std::int64_t sum = 0;
    std::int64_t position = 0;
    bool pending = false; // the character before, weighted once the next one shows it was not the last
    unsigned char last = 0;
    const auto add = [&](unsigned char c) {
        // position still belongs to the character before, as it is raised only afterwards.
        if (pending) sum = (sum + std::int64_t(last) * position) % cModulus;
        ++position;
        last = c;
        pending = true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            add('\r');
            add('\n');
        } else if (c == '\n') {
            add('\r');
            add('\n');
        } else {
            // Without the cast, bytes from 128 up could count as negative: 228 would become -28
            // where char is signed.
            add(static_cast<unsigned char>(c));
            if (i + 1 == text.size()) {
                add('\r');
                add('\n');
            }
        }
    }
    return static_cast<int>(sum);
}

int CheckSumOfFile(const QString& fileName)
{
    QFile file(fileName);
    // Raised because no number could report the failure: 0 is already the checksum of an empty
    // file.
    if (!file.open(QIODevice::ReadOnly))
        throw EMxException(MxFormat(Translate("[%s] kann nicht geoeffnet werden."), {fileName}));
    return CheckSumOfText(file.readAll());
}
