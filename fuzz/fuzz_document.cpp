// The document file: header, deflated tag stream, reference and defaults modes.
// A file that loads saves, and the saved file loads again.
// fuzz-links: foundation_tables
#include "foundation/stream/UMxFile.h"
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
    TMxFile f;
    try {
        f.LoadFromBytes(FuzzBytes(data, size));
    } catch (const EMxFileReadError&) {
        return 0;
    }
    QByteArray saved;
    try {
        saved = f.SaveToBytes();
    } catch (const EMxFileWriteError&) {
        return 0; // a kind this program reads but does not write
    }
    TMxFile g;
    try {
        g.LoadFromBytes(saved);
    } catch (const EMxFileReadError&) {
        FuzzFault("a saved document does not load");
    }
    return 0;
}
