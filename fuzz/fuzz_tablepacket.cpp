// The table packet. A packet that loads shows every field of every record,
// and its own packet loads back to the same bytes.
// fuzz-links: foundation_tables
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/FoundationTables.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    InitFoundationTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TClientDataSet t("T");
    try {
        t.SetDataPacket(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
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
