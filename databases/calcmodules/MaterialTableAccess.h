#pragma once

#include "databases/material/DataModuleMaterial.h"
#include "foundation/tables/ClientDataSet.h"

#include <QString>

// What the calc modules of the material database share: the tables of the installed module, looked up as
// they are needed (a replaced module is never read through an old pointer), and the scopes that leave a
// table's filter off whatever happens.

// The table of the installed material database; raises EMxException when none is installed.
TClientDataSet& MaterialTable(const char* name);

// A text field of the current record; empty when the table has no current record.
QString FieldText(TClientDataSet& table, const char* field);
int FieldInt(TClientDataSet& table, const char* field);

// Switches the table's filter on with the condition, and off again at the end of the scope.
class TFilterScope
{
public:
    TFilterScope(TClientDataSet& table, const QString& condition);
    ~TFilterScope();
    TFilterScope(const TFilterScope&) = delete;
    TFilterScope& operator=(const TFilterScope&) = delete;

private:
    TClientDataSet& fTable;
};

// The filter of the table on "Field = id" (a typed condition, never text of the user).
void FilterOnId(TClientDataSet& table, const char* field, int id);
