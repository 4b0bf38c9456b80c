// The tag stream alone. A stream that reads writes; what it writes reads back
// to the same bytes.
#include "foundation/stream/LumBinaryStreamData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TLumBinaryStreamData s;
    if (s.LoadFromStream(QByteArrayView(data, static_cast<qsizetype>(size))) != TLumBinaryLoadResult::blrOK)
        return 0;
    QByteArray first;
    try {
        first = s.SaveToBytes();
    } catch (const EMxException&) {
        return 0; // a kind this program reads but does not write
    }
    TLumBinaryStreamData t;
    if (t.LoadFromStream(QByteArrayView(first)) != TLumBinaryLoadResult::blrOK)
        FuzzFault("a written stream does not read");
    if (t.SaveToBytes() != first) FuzzFault("a written stream does not read back to the same bytes");
    return 0;
}
