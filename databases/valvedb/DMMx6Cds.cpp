/*
 * Builds an empty table for each earlier layout and fills the size table Mx7COVDNTable from a CSV
 * resource, so sizes can be looked up before a folder has been loaded. Names are matched without
 * regard to case.
 */
#include "databases/valvedb/DMMx6Cds.h"

#include "databases/valvedb/VDBTables.h"
#include "foundation/tables/TableCsv.h"

#include <QFile>

namespace {

void LoadBuiltIn(TClientDataSet& table, const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("%1: eingebaute Tabelle fehlt").arg(table.Name()));
    // The index definitions are held across the import and put back, so the table keeps the ones
    // its layout gave it.
    const std::vector<TIndexDef> indexes = table.IndexDefs();
    CsvToTable(QString::fromUtf8(file.readAll()), table);
    table.IndexDefs() = indexes;
    // Merged, so the built-in rows do not count as pending edits.
    table.MergeChangeLog();
    table.First();
}

} // namespace

TDataModuleMx6CDS::TDataModuleMx6CDS()
{
    for (const TTableLayout& layout : Mx6TableLayouts()) {
        auto table = std::make_unique<TClientDataSet>(layout.Name);
        CreateTableFromLayout(*table, layout);
        FTables.push_back(std::move(table));
    }
    LoadBuiltIn(Mx7COVDNTable(), QStringLiteral(":/valvedb/Mx7COVDNTable.csv"));
}

TDataModuleMx6CDS::~TDataModuleMx6CDS() = default;

TClientDataSet& TDataModuleMx6CDS::TableNamed(const QString& name) const
{
    for (const auto& t : FTables)
        if (t->Name().compare(name, Qt::CaseInsensitive) == 0) return *t;
    throw EDatabaseError(QStringLiteral("Tabelle '%1' nicht gefunden.").arg(name));
}

TDataModuleMx6CDS& DataModuleMx6CDS()
{
    static TDataModuleMx6CDS module;
    return module;
}
