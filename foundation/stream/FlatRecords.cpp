/*
 * Builds and parses byte buffers of records that each lie behind a 32-bit length. On the writing
 * side a record is opened with a blank length, fields are appended, and closing it fills the
 * length in and notes where the content lies. On the reading side a cursor moves through one
 * record and checks the space left before each copy. Fields carry no type mark, so they must be
 * read in the order they were written.
 */
#include "foundation/stream/FlatRecords.h"

#include "foundation/stream/UMxFile.h"

namespace {

[[noreturn]] void Damaged()
{
    throw EMxFileReadError(QStringLiteral("damaged snapshot"));
}

} // namespace

// ---- TFlatWriter

void TFlatWriter::BeginRecord()
{
    // Records do not nest: opening one while another is open closes the earlier one first.
    if (fOpen >= 0) EndRecord();
    const std::uint32_t placeholder = 0;
    Raw(&placeholder, sizeof placeholder);
    fOpen = fBytes.size();
}

void TFlatWriter::EndRecord()
{
    if (fOpen < 0) return;
    const auto size = static_cast<std::uint32_t>(fBytes.size() - fOpen);
    // fOpen is where the content starts, so the length lies in the four bytes before it. An empty
    // record is kept too, with length 0.
    std::memcpy(fBytes.data() + fOpen - qsizetype(sizeof size), &size, sizeof size);
    fRecords.push_back({fOpen, qsizetype(size)});
    fOpen = -1;
}

void TFlatWriter::Str(const QString& v)
{
    I32(static_cast<std::int32_t>(v.size()));
    Raw(v.constData(), v.size() * qsizetype(sizeof(QChar)));
}

void TFlatWriter::Strings(const QStringList& v)
{
    I32(static_cast<std::int32_t>(v.size()));
    for (const QString& s : v) Str(s);
}

void TFlatWriter::Bytes(const QByteArray& v)
{
    I32(static_cast<std::int32_t>(v.size()));
    Raw(v.constData(), v.size());
}

void TFlatWriter::AppendRecords(const QByteArray& bytes, const std::vector<TFlatRecord>& records, std::size_t first,
                                std::size_t count)
{
    if (fOpen >= 0) EndRecord();
    if (count == 0) return;
    // Records of one buffer lie one after the other, each behind its length.
    const TFlatRecord& a = records[first];
    const TFlatRecord& b = records[first + count - 1];
    const qsizetype from = a.Offset - qsizetype(sizeof(std::uint32_t));
    // Offsets move by the distance the bytes move: with from = 0 and 20 bytes already here, a
    // record at offset 4 is noted at 24.
    const qsizetype shift = fBytes.size() - from;
    fBytes.append(bytes.constData() + from, b.Offset + b.Size - from);
    for (std::size_t i = first; i < first + count; ++i)
        fRecords.push_back({records[i].Offset + shift, records[i].Size});
}

// ---- TFlatReader

void TFlatReader::Need(qsizetype size) const
{
    // Comparing with the space left avoids the overflow that fPos + size could run into.
    if (size < 0 || fSize - fPos < size) Damaged();
}

void TFlatReader::Raw(void* data, qsizetype size)
{
    Need(size);
    std::memcpy(data, fData + fPos, size_t(size));
    fPos += size;
}

std::uint8_t TFlatReader::U8()
{
    Need(1);
    return static_cast<std::uint8_t>(fData[fPos++]);
}

std::int32_t TFlatReader::I32()
{
    std::int32_t v = 0;
    Raw(&v, sizeof v);
    return v;
}

std::uint32_t TFlatReader::U32()
{
    std::uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
}

std::int64_t TFlatReader::I64()
{
    std::int64_t v = 0;
    Raw(&v, sizeof v);
    return v;
}

Extended TFlatReader::Ext()
{
    Extended v = 0;
    Raw(&v, TFlatWriter::cExtendedBytes);
    return v;
}

QString TFlatReader::Str()
{
    const std::int32_t n = I32();
    if (n < 0) Damaged();
    // Checked before the string is allocated, so a wild length cannot ask for huge memory.
    Need(qsizetype(n) * qsizetype(sizeof(QChar)));
    QString s(n, Qt::Uninitialized);
    Raw(s.data(), qsizetype(n) * qsizetype(sizeof(QChar)));
    return s;
}

QStringList TFlatReader::Strings()
{
    const std::int32_t n = I32();
    // Each string takes at least its four length bytes, so a count above the bytes left cannot be
    // right; this bounds the reserve below.
    if (n < 0 || n > fSize - fPos) Damaged();
    QStringList list;
    list.reserve(n);
    for (std::int32_t i = 0; i < n; ++i) list << Str();
    return list;
}

QByteArray TFlatReader::Bytes()
{
    const std::int32_t n = I32();
    Need(n);
    QByteArray b(fData + fPos, n);
    fPos += n;
    return b;
}

void TFlatReader::ExpectEnd() const
{
    if (!AtEnd()) Damaged();
}

// ---- buffer

std::vector<TFlatRecord> SplitFlatRecords(const QByteArray& bytes, qsizetype start)
{
    // A start equal to the buffer's size gives an empty list.
    std::vector<TFlatRecord> records;
    qsizetype pos = start;
    const qsizetype end = bytes.size();
    if (pos < 0 || pos > end) Damaged();
    while (pos < end) {
        std::uint32_t size = 0;
        if (end - pos < qsizetype(sizeof size)) Damaged();
        std::memcpy(&size, bytes.constData() + pos, sizeof size);
        pos += qsizetype(sizeof size);
        if (qsizetype(size) > end - pos) Damaged();
        records.push_back({pos, qsizetype(size)});
        pos += qsizetype(size);
    }
    return records;
}

std::uint64_t FlatHash(const char* data, qsizetype size)
{
    // Word-wise multiply and rotate; enough to tell a damaged copy from a whole one, not a defence.
    constexpr std::uint64_t cMul = 0x9E3779B97F4A7C15ull;
    // The size goes into the seed because the tail is padded with zeros: without it, spans
    // differing only in trailing zero bytes could hash alike.
    std::uint64_t h = 0x243F6A8885A308D3ull ^ std::uint64_t(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * cMul;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, data + i, size_t(size - i));
    h = (h ^ tail) * cMul;
    return h ^ (h >> 32);
}
