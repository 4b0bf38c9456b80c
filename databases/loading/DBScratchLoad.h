#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <QString>
#include <memory>
#include <vector>

// One load of a database's tables from a folder: every file is read into a scratch table first, and the
// module's tables take the new content only when every read and check passed. The module's tables keep
// what they carry of their own (calculated and lookup fields, filter, order, master link); a load that
// fails, or is never committed, leaves them exactly as they were.
class TScratchLoad
{
public:
    // incompleteText: the database's "incomplete" text of the failure message (untranslated).
    TScratchLoad(QString folder, QString incompleteText);
    ~TScratchLoad();
    TScratchLoad(const TScratchLoad&) = delete;
    TScratchLoad& operator=(const TScratchLoad&) = delete;

    const QString& Folder() const { return FFolder; }
    // "<folder><table>.CDS" as it is looked for.
    QString FileNameOf(const TClientDataSet& target) const;

    // Reads the target's file into a scratch table. A missing or damaged file shows the failure message
    // with the full file name and gives null; with emptyWhenMissing a missing file reads as an empty table
    // of the target's layout instead.
    TClientDataSet* Read(TClientDataSet& target, bool emptyWhenMissing = false);
    // The same with the file of another table name: an earlier layout's table read into a table of its own.
    TClientDataSet* Read(TClientDataSet& target, const QString& tableName, bool emptyWhenMissing);
    // Reports a file that was read but failed a check of the module, as a damaged one.
    void Refuse(const TClientDataSet& target) const;
    // The scratch table read for the target; null when none.
    TClientDataSet* Scratch(const TClientDataSet& target) const;
    // Takes the scratch table read for the target out of the load (null when none), and gives a target a
    // scratch table of the module's making: a converted or an emptied one, or one read for another target.
    std::unique_ptr<TClientDataSet> Take(const TClientDataSet& target);
    TClientDataSet& Put(TClientDataSet& target, std::unique_ptr<TClientDataSet> scratch);

    // Moves every scratch table into its target, or none: a target that cannot take its new content
    // (its own order or filter names a field the file lacks) is reported like a damaged file, every
    // target swapped before it gets its old content back, and the result is false.
    bool Commit();

private:
    struct TEntry
    {
        TClientDataSet* Target;
        std::unique_ptr<TClientDataSet> Scratch;
    };
    QString FFolder;
    QString FIncompleteText;
    std::vector<TEntry> FEntries;
};
