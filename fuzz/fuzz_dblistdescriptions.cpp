// The safety-valve, flow-probe and fitting-list descriptions of a document: every tag of the document's
// items read as each of them. A tag reads whatever it holds (a damaged count included, in time that follows
// the children present); what it read saves, and the saved tag reads back to the same record.
// fuzz-links: databases
#include "databases/fm/PitotDescription.h"
#include "databases/siv/SIVDescription.h"
#include "databases/zeta/ZetaDescriptionRecord.h"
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

template <class Record> void Reread(Record& d, Record& back)
{
    TMxFile out;
    TLumBinaryTag* saved = out.ItemsTag()->AddTag(QStringLiteral("Item"));
    d.SaveToTag(out, saved);
    back.LoadFromTag(out, saved);
}

void ReadTag(TMxFile& file, TLumBinaryTag* tag)
{
    tZetaDescription z, zBack;
    z.LoadFromTag(file, tag);
    Reread(z, zBack);
    if (zBack.ZetaList().size() != z.ZetaList().size() || zBack.GetAsString() != z.GetAsString())
        FuzzFault("a saved fitting list loads as another");

    tPitotDescription p, pBack;
    p.LoadFromTag(file, tag);
    Reread(p, pBack);
    if (pBack.ZetaList().size() != p.ZetaList().size() || pBack.Series != p.Series ||
        pBack.OffSupport != p.OffSupport)
        FuzzFault("a saved pitot description loads as another");

    tSIVDescription2 s, sBack;
    s.LoadFromTag(file, tag);
    Reread(s, sBack);
    if (sBack.SIVValveName != s.SIVValveName || sBack.Info != s.Info || sBack.QuillFlag != s.QuillFlag)
        FuzzFault("a saved safety valve loads as another");
    for (int k = 0; k < 5; ++k)
        if (sBack.GetAlphaWFunction(k).Valid() != s.GetAlphaWFunction(k).Valid())
            FuzzFault("a saved safety-valve curve loads as another");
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
