#include "foundation/tables/TableSwap.h"

#include "foundation/tables/TableTypes.h"

std::vector<TFieldDef> StoredFieldDefs(TClientDataSet& table)
{
    return table.FieldDefs().Items();
}

TTableSnapshot TakeTableSnapshot(TClientDataSet& table)
{
    TTableSnapshot s;
    s.Active = table.Active();
    if (s.Active) s.Packet = table.DataPacket();
    return s;
}

void RestoreTableSnapshot(TClientDataSet& table, const TTableSnapshot& snapshot)
{
    table.DisableControls();
    try {
        if (snapshot.Active)
            table.SetDataPacket(snapshot.Packet); // the table's own packet fits its own settings
        else
            table.Close();
    } catch (const EDatabaseError&) {
        table.EnableControls();
        throw;
    }
    table.EnableControls();
}

bool AdoptTableContent(TClientDataSet& target, TClientDataSet& scratch)
{
    if (!scratch.Active()) return false;
    const QByteArray packet = scratch.DataPacket();
    target.DisableControls();
    bool done = true;
    try {
        target.SetDataPacket(packet);
    } catch (const EDatabaseError&) {
        done = false;
    }
    target.EnableControls();
    return done;
}
