// The XLSX reader: a workbook that reads is written and reads back to the same model; one that does not read
// leaves the model empty.
// fuzz-links: workbook
#include "foundation/workbook/Workbook.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TWorkbook book;
    QString error;
    if (!book.LoadFromBytes(FuzzBytes(data, size), error)) {
        if (!(book == TWorkbook()) || error.isEmpty()) FuzzFault("a refused workbook left something in the model");
        return 0;
    }
    TWorkbook again;
    if (!again.LoadFromBytes(book.SaveToBytes(), error)) FuzzFault("a written workbook does not read");
    if (!(again == book)) FuzzFault("a written workbook reads back different");
    return 0;
}
