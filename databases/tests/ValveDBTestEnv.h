#pragma once

#include "databases/tests/DBTestEnv.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "foundation/tables/TableSwap.h"

#include <functional>

const QString cValveIncomplete = QStringLiteral("Die Stellventidatenbank ist unvollstaendig");

// Rewrites one table file of a folder through the edit.
inline void EditTableFile(const QString& fileName, const std::function<void(TClientDataSet&)>& edit)
{
    TClientDataSet t;
    t.LoadFromFile(fileName);
    edit(t);
    t.MergeChangeLog();
    t.SaveToFile(fileName);
}

// The table file with only its first n stored fields (the rows cut to them), as an earlier or a damaged
// layout has them.
inline void KeepFirstFields(const QString& fileName, int n)
{
    TClientDataSet old;
    old.LoadFromFile(fileName);
    TClientDataSet cut(old.Name());
    std::vector<TFieldDef> defs = StoredFieldDefs(old);
    defs.resize(static_cast<std::size_t>(n));
    cut.FieldDefs().Items() = defs;
    cut.CreateDataSet();
    for (old.First(); !old.Eof(); old.Next()) {
        cut.Append();
        for (int i = 0; i < n; ++i) cut.Fields(i)->SetValue(old.Fields(i)->Value());
        cut.Post();
    }
    cut.MergeChangeLog();
    cut.SaveToFile(fileName);
}

inline int StoredFieldsOfFile(const QString& fileName)
{
    TClientDataSet t;
    t.LoadFromFile(fileName);
    return t.StoredFieldCount();
}

class ValveDBTest : public DBTest
{
protected:
    // A copy of the valve fixture in a new folder.
    QString ValveFolder(const QString& name)
    {
        const QString folder = NewFolder(name);
        CopyFixture("valves", folder);
        return folder;
    }
    bool Load(const QString& folder, const TValveConvertFunction& convert = {}, bool forCalculation = true)
    {
        QString path = folder;
        return FModule.LoadValveDatabase(path, true, forCalculation, convert);
    }
    QString CaptionOf(int valveId)
    {
        EXPECT_TRUE(FModule.COVBase().Locate("ValveID", TFieldValue(valveId)));
        return FModule.COVBase().FieldByName("Caption")->AsString();
    }

    // The messages shown since the last call.
    std::vector<QString> NewMessages()
    {
        std::vector<QString> all = Messages();
        std::vector<QString> fresh(all.begin() + static_cast<std::ptrdiff_t>(FSeen), all.end());
        FSeen = all.size();
        return fresh;
    }

    TDataModuleVDB FModule;
    std::size_t FSeen = 0;
};
