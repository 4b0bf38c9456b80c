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

// Short forms for the modules' layout lists, one per stored field kind.
namespace LayoutFields {
inline TFieldDef I32(const char* name) { return LayoutField(QString::fromLatin1(name), ftInteger); }
inline TFieldDef I16(const char* name) { return LayoutField(QString::fromLatin1(name), ftSmallint); }
inline TFieldDef F64(const char* name) { return LayoutField(QString::fromLatin1(name), ftFloat); }
inline TFieldDef Bool(const char* name) { return LayoutField(QString::fromLatin1(name), ftBoolean); }
inline TFieldDef Str(const char* name, int size) { return LayoutField(QString::fromLatin1(name), ftString, size); }
inline TFieldDef Date(const char* name) { return LayoutField(QString::fromLatin1(name), ftDate); }
inline TFieldDef Memo(const char* name) { return LayoutField(QString::fromLatin1(name), ftMemo); }
} // namespace LayoutFields

// An empty open table of the layout, named after it.
void CreateTableFromLayout(TClientDataSet& table, const TTableLayout& layout);
