#pragma once

#include "foundation/decl/misctype.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <vector>

// A byte buffer of length-prefixed records, written and read field by field without any object per field: the
// in-memory form of snapshots that are taken on every change. Numbers are in the machine's own order, Extended
// as its 10 bytes: the buffer never leaves the process.

// Where one record lies in its buffer: its content, without the length before it.
struct TFlatRecord
{
    qsizetype Offset = 0;
    qsizetype Size = 0;
};

class TFlatWriter
{
public:
    // Opens a record; fields written up to EndRecord belong to it.
    void BeginRecord();
    void EndRecord();

    void U8(std::uint8_t v) { fBytes.append(char(v)); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void I32(std::int32_t v) { Raw(&v, sizeof v); }
    void U32(std::uint32_t v) { Raw(&v, sizeof v); }
    void I64(std::int64_t v) { Raw(&v, sizeof v); }
    void Ext(const Extended& v) { Raw(&v, cExtendedBytes); }
    void Str(const QString& v);
    void Strings(const QStringList& v);
    void Bytes(const QByteArray& v);
    void Raw(const void* data, qsizetype size) { fBytes.append(static_cast<const char*>(data), size); }

    QByteArray& Buffer() { return fBytes; }
    const std::vector<TFlatRecord>& Records() const { return fRecords; }
    // Appends whole records of another buffer.
    void AppendRecords(const QByteArray& bytes, const std::vector<TFlatRecord>& records, std::size_t first,
                       std::size_t count);

    static constexpr qsizetype cExtendedBytes = 10;

private:
    QByteArray fBytes;
    std::vector<TFlatRecord> fRecords;
    qsizetype fOpen = -1;
};

// Reads fields of one span of a buffer; a read beyond its end raises EMxFileReadError, so a truncated or
// otherwise damaged buffer never yields made-up values.
class TFlatReader
{
public:
    TFlatReader() = default;
    TFlatReader(const QByteArray& bytes, const TFlatRecord& record)
        : fData(bytes.constData() + record.Offset), fSize(record.Size)
    {}
    TFlatReader(const char* data, qsizetype size) : fData(data), fSize(size) {}

    std::uint8_t U8();
    bool Bool() { return U8() != 0; }
    std::int32_t I32();
    std::uint32_t U32();
    std::int64_t I64();
    Extended Ext();
    QString Str();
    QStringList Strings();
    QByteArray Bytes();
    void Raw(void* data, qsizetype size);
    bool AtEnd() const { return fPos == fSize; }
    qsizetype Position() const { return fPos; }
    // Raises unless every byte was read.
    void ExpectEnd() const;

private:
    void Need(qsizetype size) const;
    const char* fData = nullptr;
    qsizetype fSize = 0;
    qsizetype fPos = 0;
};

// The records of a buffer from `start`, checked to fill it exactly; raises EMxFileReadError otherwise.
std::vector<TFlatRecord> SplitFlatRecords(const QByteArray& bytes, qsizetype start);

// A fast 64-bit hash of a byte span, to refuse a damaged buffer before anything is read from it.
std::uint64_t FlatHash(const char* data, qsizetype size);
