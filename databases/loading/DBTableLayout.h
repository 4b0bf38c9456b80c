#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <QString>
#include <vector>

// A table of a database as its module declares it: the stored fields in file order and the indexes, so
// that the module's tables have their fields before any file is read.
struct TTableLayout
{
    QString Name; // the dataset's name, also the base of its file name
    std::vector<TFieldDef> Fields;
    std::vector<TIndexDef> Indexes;
};

TFieldDef LayoutField(const QString& name, TFieldType type, int size = 0);

// An empty open table of the layout, named after it.
void CreateTableFromLayout(TClientDataSet& table, const TTableLayout& layout);
