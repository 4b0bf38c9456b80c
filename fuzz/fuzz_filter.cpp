// Filter texts, as a user or a database might write them, over a small table
// of every field kind, with and without the filter options.
// fuzz-links: foundation_tables
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/FoundationTables.h"
#include "foundation/tables/TableFilter.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::unique_ptr<TClientDataSet> MakeTable()
{
    auto t = std::make_unique<TClientDataSet>("Filtered");
    t->FieldDefs().Add("Id", ftInteger);
    t->FieldDefs().Add("Kvs", ftFloat);
    t->FieldDefs().Add("Name", ftString, 200);
    t->FieldDefs().Add("Flag", ftBoolean);
    t->FieldDefs().Add("Small", ftSmallint);
    t->FieldDefs().Add("When", ftDateTime);
    t->CreateDataSet();
    const TFieldValue n;
    t->AppendRecord({1, 0.5, "Hubventil", true, 2, n});
    t->AppendRecord({2, n, "O'Brien", false, n, n});
    t->AppendRecord({n, 1e300, QString(150, u'a') + u'b', n, -3, n});
    t->AppendRecord({-2147483647, -0.0, "", true, 32767, n});
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    InitFoundationTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<TClientDataSet> table = MakeTable();
    if (size < 1) return 0;
    const QString filter =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    table->SetFiltered(false);
    table->SetFilterOptions(TFilterOptions(data[0] & (foCaseInsensitive | 2 | foNullAsZero)));
    try {
        table->SetFilter(filter);
        table->SetFiltered(true);
        int count = 0;
        for (table->First(); !table->Eof(); table->Next()) ++count;
        if (count != table->RecordCount()) FuzzFault("a filtered table counts other records than it visits");
    } catch (const EDatabaseError&) {
    }
    return 0;
}
