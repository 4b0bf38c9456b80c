// The valve description of a document: every tag of the document's items read as one. A tag reads or is
// refused with the program's own error; what it read saves, and the saved tag reads back to the same valve.
// fuzz-links: databases
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    InitFoundationTables();
    return 0;
}

namespace {

void ReadTag(TMxFile& file, TLumBinaryTag* tag)
{
    tValveDescription d;
    try {
        d.LoadFromTag(file, tag);
    } catch (const EMxException&) {
        return; // refused: a set text the record does not know
    }
    TMxFile out;
    TLumBinaryTag* saved = out.ItemsTag()->AddTag(QStringLiteral("Valve"));
    d.SaveToTag(out, saved);
    tValveDescription back;
    try {
        back.LoadFromTag(out, saved);
    } catch (const EMxException&) {
        FuzzFault("a saved valve description does not load");
    }
    if (back.ValveName() != d.ValveName() || back.ValidGasStandards() != d.ValidGasStandards() ||
        back.GetHasdLaFunctions() != d.GetHasdLaFunctions())
        FuzzFault("a saved valve description loads as another");
    for (int k = 0; k < 14; ++k)
        if (back.GetValveFunction(static_cast<teVMs>(k)).Valid() !=
            d.GetValveFunction(static_cast<teVMs>(k)).Valid())
            FuzzFault("a saved valve curve loads as another");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMxFile f;
    try {
        f.LoadFromBytes(FuzzBytes(data, size));
    } catch (const EMxFileReadError&) {
        return 0;
    }
    TLumBinaryTag* items = f.ItemsTag();
    for (int i = 0; items && i < items->Count() && i < 64; ++i) {
        TLumBinaryTag* item = items->Tags(i);
        ReadTag(f, item);
        for (int j = 0; j < item->Count() && j < 8; ++j) ReadTag(f, item->Tags(j));
    }
    return 0;
}
