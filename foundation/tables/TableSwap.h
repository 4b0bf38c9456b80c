#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <QByteArray>
#include <vector>

// What a load that reads into scratch tables and swaps them in needs of the table layer.

// The stored fields of the table as it stands (its declared ones before any load).
std::vector<TFieldDef> StoredFieldDefs(TClientDataSet& table);

// The content of a table, to put back when a later step of the same load fails.
struct TTableSnapshot
{
    bool Active = false;
    QByteArray Packet;
};
TTableSnapshot TakeTableSnapshot(TClientDataSet& table);
void RestoreTableSnapshot(TClientDataSet& table, const TTableSnapshot& snapshot);

// The scratch table's layout and records become the target's; the target keeps its own calculated and
// lookup fields, filter, order, index definitions and master link. False, and the target unchanged, when
// the target's order or filter names a field the new layout lacks.
bool AdoptTableContent(TClientDataSet& target, TClientDataSet& scratch);
