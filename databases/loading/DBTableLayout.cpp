/*
 * Turns a declared layout into an open, empty table whose change log is merged, so that it starts
 * without pending changes.
 */
#include "databases/loading/DBTableLayout.h"

TFieldDef LayoutField(const QString& name, TFieldType type, int size)
{
    TFieldDef d;
    d.Name = name;
    d.DataType = type;
    d.Size = size;
    return d;
}

void CreateTableFromLayout(TClientDataSet& table, const TTableLayout& layout)
{
    table.Close();
    table.SetName(layout.Name);
    table.FieldDefs().Items() = layout.Fields;
    table.IndexDefs() = layout.Indexes;
    table.CreateDataSet();
    table.MergeChangeLog();
}
