#pragma once

#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/misctype.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <string_view>
#include <unordered_map>

// A read that ran past the end of its bytes or met a value no writer makes.
// It never leaves the stream readers: they turn it into a result code.
class ELumStreamCorrupt : public EMxException
{
public:
    ELumStreamCorrupt() : EMxException(QStringLiteral("Beschaedigter Datenstrom")) {}
};

// Little-endian primitives of the tag stream. Texts of the 8-bit kinds are
// exact Windows-1252.
class TLumByteWriter
{
public:
    explicit TLumByteWriter(QByteArray& out) : FOut(out) {}
    void WriteU8(std::uint8_t v) { FOut.append(static_cast<char>(v)); }
    void WriteU16(std::uint16_t v) { WriteLE(v, 2); }
    void WriteU32(std::uint32_t v) { WriteLE(v, 4); }
    void WriteU64(std::uint64_t v) { WriteLE(v, 8); }
    void WriteI64(std::int64_t v) { WriteLE(static_cast<std::uint64_t>(v), 8); }
    void WriteDouble(double v);
    void WriteExtended(Extended v);
    void WriteBytes(const char* data, qsizetype n) { FOut.append(data, n); }
    // Length byte and at most 255 characters.
    void WriteShortString(const QString& s);
    // 32-bit length and the 8-bit characters.
    void WriteAnsiString(const QString& s);
    // 32-bit count of UTF-16 units and the units.
    void WriteWideString(const QString& s);

private:
    void WriteLE(std::uint64_t v, int n);
    QByteArray& FOut;
};

// Reads the same primitives; every read checks the bytes left first and
// raises ELumStreamCorrupt when they do not suffice.
class TLumByteReader
{
public:
    explicit TLumByteReader(QByteArrayView bytes) : FData(bytes.data()), FLeft(bytes.size()) {}
    qsizetype Remaining() const { return FLeft; }
    qsizetype Consumed() const { return FUsed; }
    std::uint8_t ReadU8();
    std::uint16_t ReadU16() { return static_cast<std::uint16_t>(ReadLE(2)); }
    std::uint32_t ReadU32() { return static_cast<std::uint32_t>(ReadLE(4)); }
    std::uint64_t ReadU64() { return ReadLE(8); }
    std::int64_t ReadI64() { return static_cast<std::int64_t>(ReadLE(8)); }
    double ReadDouble();
    Extended ReadExtended();
    const char* ReadBytes(qsizetype n);
    QString ReadShortString();
    // A short string that recurs, as the attribute names do: each distinct one is decoded once per reader and
    // shared after.
    QString ReadShortName();
    QString ReadAnsiString();
    QString ReadWideString();
    // A count of records that each take at least minBytes: refused when the
    // bytes left cannot hold them.
    std::uint32_t ReadCount(qsizetype minBytes);

private:
    std::uint64_t ReadLE(int n);
    const char* FData;
    qsizetype FLeft;
    qsizetype FUsed = 0;
    // Keyed by the bytes in the stream, which outlives the reader.
    std::unordered_map<std::string_view, QString> FNames;
};
