/*
 * Connects the language module with the language dialog and with a source of database languages,
 * and disconnects both again.
 */
#include "app/options/OptionsUi.h"

#include "app/options/fSelectLanguage.h"
#include "databases/material/DataModuleMaterial.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"

namespace {

// The languages of the material database's language table, which every database text is filtered by.
TDataBaseLanguageList MaterialDataBaseLanguages()
{
    TDataBaseLanguageList list;
    TDataModuleMaterial* material = DataModuleMaterial();
    // Without the module or with its table closed the answer is an empty list, not an error.
    if (!material) return list;
    TClientDataSet& table = material->DEVAVULanguages();
    if (!table.Active()) return list;
    for (table.First(); !table.Eof(); table.Next())
        list.emplace_back(table.FieldByName(QStringLiteral("LANGUAGETEXT"))->AsString(),
                          table.FieldByName(QStringLiteral("LANGUAGEID"))->AsInteger());
    // The loop leaves the table's cursor behind the last row; this puts it back on the first.
    table.First();
    return list;
}

} // namespace

void InitOptionsUi()
{
    TDataModuleLanguages::SetLanguageDialog(&ExecuteLanguageOptions);
    SetDataBaseLanguageSource(&MaterialDataBaseLanguages);
}

void DoneOptionsUi()
{
    SetDataBaseLanguageSource({});
    TDataModuleLanguages::SetLanguageDialog({});
}
