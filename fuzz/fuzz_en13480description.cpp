// The EN 13480 material of a document: every tag of the document's items read as one, on an empty
// material database. A tag reads whatever it holds; the properties computed from what it read are numbers
// or not available, never a crash; what it read saves, and the saved tag reads back to the same material.
// fuzz-links: databases
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/en13480/EN13480Description.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    InitFoundationTables();
    SetDataModuleMatDB(std::make_unique<TDataModuleMatDB>());
    return 0;
}

namespace {

void Properties(tEN13480Description& d)
{
    d.SetE(10);
    d.SetT(250);
    d.SetH(100000);
    d.GetRhot();
    d.GetBeta20t();
    d.GetCpt();
    d.GetEt();
    d.GetLambdat();
    d.GetCf();
    d.GetRm();
    d.GetRp02();
    d.GetRp10();
    d.GetSRt();
    d.GetAl();
    d.GetAt();
    d.GetRp02_20();
    d.GetRp10_20();
    d.GetRm_20();
    d.GetSRt_20();
    d.GetSteelType();
}

void ReadTag(TMxFile& file, TLumBinaryTag* tag)
{
    tEN13480Description d;
    d.LoadFromTag(file, tag);
    Properties(d);
    TMxFile out;
    TLumBinaryTag* saved = out.ItemsTag()->AddTag(QStringLiteral("Material"));
    d.SaveToTag(out, saved);
    tEN13480Description back;
    back.LoadFromTag(out, saved);
    if (back.MatNo() != d.MatNo() || back.MatName != d.MatName || back.MatDinNo != d.MatDinNo ||
        back.MatGroupName != d.MatGroupName)
        FuzzFault("a saved EN 13480 material loads as another");
    Properties(back);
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
