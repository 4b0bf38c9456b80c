// The table packet. A packet that loads shows every field of every record,
// and its own packet loads back to the same bytes.
// fuzz-links: foundation_tables
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/FoundationTables.h"
#include "fuzz/FuzzSupport.h"

#include <QtEndian>
#include <zlib.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    InitFoundationTables();
    return 0;
}

namespace {

// The input with its length and checksum made right, so that mutations reach
// the body instead of stopping at the checksum.
QByteArray Sealed(QByteArray bytes)
{
    constexpr qsizetype cHeader = 16;
    if (bytes.size() < cHeader + 4) return bytes;
    const quint32 body = quint32(bytes.size() - cHeader - 4);
    qToLittleEndian(body, bytes.data() + 12);
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + cHeader), uInt(body)));
    qToLittleEndian(crc, bytes.data() + cHeader + body);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        TClientDataSet raw("R");
        try {
            raw.SetDataPacket(input);
        } catch (const EMxException&) {
        }
    }
    TClientDataSet t("T");
    try {
        t.SetDataPacket(Sealed(input));
    } catch (const EMxException&) {
        return 0;
    }
    try {
        for (t.First(); !t.Eof(); t.Next())
            for (int i = 0; i < t.FieldCount(); ++i) {
                TField* f = t.Fields(i);
                (void)f->DisplayText();
                (void)f->AsString();
                (void)f->AsExtended();
            }
    } catch (const EMxException&) {
        // a computed field may refuse; the table stays usable
    }
    const QByteArray packet = t.DataPacket();
    TClientDataSet u("U");
    try {
        u.SetDataPacket(packet);
    } catch (const EMxException&) {
        FuzzFault("a table's own packet does not load");
    }
    if (u.DataPacket() != packet) FuzzFault("a table's own packet does not load back to the same bytes");
    return 0;
}
