#include "databases/calcmodules/MaterialTableAccess.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/KelDictionary.h"

TClientDataSet& MaterialTable(const char* name)
{
    TDataModuleMaterial* module = DataModuleMaterial();
    if (!module) throw EMxException(Translate("Die Materialdatenbank ist nicht vorhanden."));
    return module->TableNamed(QString::fromLatin1(name));
}

QString FieldText(TClientDataSet& table, const char* field)
{
    if (table.IsEmpty()) return QString();
    return table.FieldByName(QString::fromLatin1(field))->AsString();
}

int FieldInt(TClientDataSet& table, const char* field)
{
    if (table.IsEmpty()) return -1;
    const TField* f = table.FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? -1 : f->AsInteger();
}

TFilterScope::TFilterScope(TClientDataSet& table, const QString& condition) : fTable(table)
{
    fTable.SetFilter(condition);
    fTable.SetFiltered(true);
}

TFilterScope::~TFilterScope()
{
    try {
        fTable.SetFiltered(false);
    } catch (...) {
    }
}

void FilterOnId(TClientDataSet& table, const char* field, int id)
{
    table.SetFilter(FilterCondition(QString::fromLatin1(field), TFilterOp::Equal, TFieldValue(id)));
    table.SetFiltered(true);
}
