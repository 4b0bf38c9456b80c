#include "foundation/stream/LumByteStream.h"

#include "foundation/text/MxCodec.h"

#include <cstring>

static_assert(sizeof(char16_t) == 2);

void TLumByteWriter::WriteLE(std::uint64_t v, int n)
{
    char b[8] = {};
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    FOut.append(b, n);
}

void TLumByteWriter::WriteDouble(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    WriteU64(bits);
}

void TLumByteWriter::WriteExtended(Extended v)
{
    // x86-64 keeps the 80-bit value in the first ten bytes, little-endian:
    // exactly the stream's form.
    char b[sizeof(Extended)];
    std::memcpy(b, &v, sizeof(Extended));
    FOut.append(b, 10);
}

namespace {

// Plain ASCII text is its own Windows-1252 form; nearly every name and value of a document is.
bool ToAscii(QStringView s, char* out)
{
    const char16_t* u = s.utf16();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (u[i] >= 0x80) return false;
        out[i] = static_cast<char>(u[i]);
    }
    return true;
}

} // namespace

void TLumByteWriter::WriteShortString(const QString& s)
{
    char plain[255];
    if (s.size() <= 255 && ToAscii(s, plain)) {
        WriteU8(static_cast<std::uint8_t>(s.size()));
        FOut.append(plain, s.size());
        return;
    }
    QByteArray b = MxEncode1252(s);
    if (b.size() > 255) b.truncate(255);
    WriteU8(static_cast<std::uint8_t>(b.size()));
    FOut.append(b);
}

void TLumByteWriter::WriteAnsiString(const QString& s)
{
    char plain[255];
    if (s.size() <= 255 && ToAscii(s, plain)) {
        WriteU32(static_cast<std::uint32_t>(s.size()));
        FOut.append(plain, s.size());
        return;
    }
    const QByteArray b = MxEncode1252(s);
    WriteU32(static_cast<std::uint32_t>(b.size()));
    FOut.append(b);
}

void TLumByteWriter::WriteWideString(const QString& s)
{
    WriteU32(static_cast<std::uint32_t>(s.size()));
    const ushort* u = s.utf16();
    for (qsizetype i = 0; i < s.size(); ++i) WriteU16(u[i]);
}

const char* TLumByteReader::ReadBytes(qsizetype n)
{
    if (n < 0 || n > FLeft) throw ELumStreamCorrupt();
    const char* p = FData;
    FData += n;
    FLeft -= n;
    FUsed += n;
    return p;
}

std::uint8_t TLumByteReader::ReadU8()
{
    return static_cast<std::uint8_t>(*ReadBytes(1));
}

std::uint64_t TLumByteReader::ReadLE(int n)
{
    const auto* p = reinterpret_cast<const unsigned char*>(ReadBytes(n));
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

double TLumByteReader::ReadDouble()
{
    const std::uint64_t bits = ReadU64();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

Extended TLumByteReader::ReadExtended()
{
    char b[sizeof(Extended)] = {};
    std::memcpy(b, ReadBytes(10), 10);
    Extended v;
    std::memcpy(&v, b, sizeof(Extended));
    return v;
}

QString TLumByteReader::ReadShortString()
{
    const qsizetype n = ReadU8();
    return MxDecode1252(QByteArrayView(ReadBytes(n), n));
}

QString TLumByteReader::ReadShortName()
{
    const qsizetype n = ReadU8();
    const char* p = ReadBytes(n);
    const std::string_view key(p, static_cast<std::size_t>(n));
    if (const auto it = FNames.find(key); it != FNames.end()) return it->second;
    QString name = MxDecode1252(QByteArrayView(p, n));
    FNames.emplace(key, name);
    return name;
}

QString TLumByteReader::ReadAnsiString()
{
    const qsizetype n = ReadU32();
    return MxDecode1252(QByteArrayView(ReadBytes(n), n));
}

QString TLumByteReader::ReadWideString()
{
    const qsizetype n = ReadU32();
    if (n > FLeft / 2) throw ELumStreamCorrupt();
    const auto* p = reinterpret_cast<const unsigned char*>(ReadBytes(2 * n));
    QString s(n, Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < n; ++i) out[i] = QChar(static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
    return s;
}

std::uint32_t TLumByteReader::ReadCount(qsizetype minBytes)
{
    const std::uint32_t n = ReadU32();
    if (static_cast<qsizetype>(n) > FLeft / minBytes) throw ELumStreamCorrupt();
    return n;
}
