// The substance description of a document: every tag of the document's items read as one, with no
// substance database (a document never needs it to be read). A tag reads or is refused with the program's
// own error; what it read saves, and the saved tag reads back to the same substance.
// fuzz-links: databases
#include "databases/substance/SubstanceInterface.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    InitFoundationTables();
    return 0;
}

namespace {

bool Same(Extended a, Extended b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void ReadTag(TMxFile& file, TLumBinaryTag* tag)
{
    tPropertyDescription d;
    try {
        d.LoadFromTag(file, tag);
    } catch (const EMxException&) {
        return;
    }
    TMxFile out;
    TLumBinaryTag* saved = out.ItemsTag()->AddTag(QStringLiteral("Fluid"));
    d.SaveToTag(out, saved);
    tPropertyDescription back;
    try {
        back.LoadFromTag(out, saved);
    } catch (const EMxException&) {
        FuzzFault("a saved substance description does not load");
    }
    if (back.FluidNameText() != d.FluidNameText() || back.FluidFound() != d.FluidFound() ||
        !Same(back.M, d.M) || !Same(back.Rho25, d.Rho25) || !Same(back.Modified, d.Modified))
        FuzzFault("a saved substance description loads as another");
    for (int k = 0; k < 10; ++k)
        if (back.PropertyFunction(k).Valid() != d.PropertyFunction(k).Valid() ||
            !Same(back.PropertyFunction(k).K(0), d.PropertyFunction(k).K(0)))
            FuzzFault("a saved substance curve loads as another");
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
