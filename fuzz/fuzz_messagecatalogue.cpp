// The message catalogue "DEVAVUMessages.CDS" of the program folder: a damaged file leaves the catalogue
// closed and every look-up answers nothing; a readable one answers its rows.
// fuzz-links: calc foundation_tables
#include "fuzz/FuzzSupport.h"
#include "calc/modules/dmMessages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzScratchFile(QStringLiteral("DEVAVUMessages.CDS"), FuzzBytes(data, size));
    TDataModuleMessages messages;
    const bool loaded = messages.LoadDatabase(FuzzScratchFolder());
    if (loaded != messages.IsOpen()) FuzzFault("the answer of the load and the catalogue disagree");
    for (int no : {0, 101, 903, -1}) {
        TCatalogueMessage row;
        if (messages.Find(no, row) && (!loaded || row.No != no)) FuzzFault("a row from a catalogue not loaded");
    }
    return 0;
}
