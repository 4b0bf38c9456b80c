// The additional-data scheme: a document file whose calculation tag holds the
// fields of the additional data.
// fuzz-links: calc foundation_tables
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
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
    const QString path = FuzzScratchFile(QStringLiteral("scheme.mxs"), FuzzBytes(data, size));
    // A scheme that cannot be read is reported (to the silent service here)
    // and changes nothing.
    TMxAdditionalDatas fields;
    fields.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kept"), QStringLiteral("Bleibt"),
                      QStringLiteral("b"));
    if (!fields.LoadFromFile(path, false) &&
        (fields.Count() != 1 || fields.Items(0)->Name() != QLatin1String("Kept")))
        FuzzFault("a scheme that cannot be read changed the fields");
    for (int i = 0; i < fields.Count(); ++i) (void)fields.Items(i)->GetDataStr();
    return 0;
}
