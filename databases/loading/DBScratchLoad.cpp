/*
 * Collects scratch tables read from a folder's files and moves them into their targets together.
 * The list of entries, each pairing a target with its scratch table, is filled by Read and Put and
 * emptied by Take and a successful Commit; targets are changed only in Commit. Failures are shown
 * to the user here and reach the caller as null or false.
 */
#include "databases/loading/DBScratchLoad.h"

#include "databases/loading/DBFolderSearch.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/tables/TableSwap.h"
#include "foundation/text/StrFuncFiles.h"

TScratchLoad::TScratchLoad(QString folder, QString incompleteText)
    : FFolder(MakeFilePath(folder)), FIncompleteText(std::move(incompleteText))
{}

TScratchLoad::~TScratchLoad() = default;

QString TScratchLoad::FileNameOf(const TClientDataSet& target) const
{
    return FFolder + target.Name() + QStringLiteral(".CDS");
}

TClientDataSet* TScratchLoad::Read(TClientDataSet& target, bool emptyWhenMissing)
{
    return Read(target, target.Name(), emptyWhenMissing);
}

TClientDataSet* TScratchLoad::Read(TClientDataSet& target, const QString& tableName, bool emptyWhenMissing)
{
    const QString fileName = FFolder + tableName + QStringLiteral(".CDS");
    auto scratch = std::make_unique<TClientDataSet>(target.Name());
    try {
        // The file as it is spelled on disk: table names and file names differ in letter case.
        const QString found = FindFileNoCase(fileName);
        if (found.isEmpty()) {
            // Thrown only to reach the handler below, so that a missing file and an unreadable one
            // end in the same message.
            if (!emptyWhenMissing) throw EDatabaseError(fileName);
            scratch->FieldDefs().Items() = StoredFieldDefs(target);
            scratch->CreateDataSet();
        } else
            scratch->LoadFromFile(found);
    } catch (const EDatabaseError&) {
        ShowTableNotOpened(FIncompleteText, fileName);
        return nullptr;
    }
    // The table stays at its address when its owner moves into the list, so this pointer holds
    // until the entry is taken out, replaced or committed.
    TClientDataSet* result = scratch.get();
    FEntries.push_back(TEntry{&target, std::move(scratch)});
    return result;
}

void TScratchLoad::Refuse(const TClientDataSet& target) const
{
    ShowTableNotOpened(FIncompleteText, FileNameOf(target));
}

TClientDataSet* TScratchLoad::Scratch(const TClientDataSet& target) const
{
    for (const TEntry& e : FEntries)
        if (e.Target == &target) return e.Scratch.get();
    return nullptr;
}

std::unique_ptr<TClientDataSet> TScratchLoad::Take(const TClientDataSet& target)
{
    for (auto it = FEntries.begin(); it != FEntries.end(); ++it)
        if (it->Target == &target) {
            std::unique_ptr<TClientDataSet> scratch = std::move(it->Scratch);
            FEntries.erase(it);
            return scratch;
        }
    return nullptr;
}

TClientDataSet& TScratchLoad::Put(TClientDataSet& target, std::unique_ptr<TClientDataSet> scratch)
{
    // An earlier scratch table of this target is destroyed here with the dropped result; a pointer
    // Read gave for it must not be used afterwards.
    Take(target);
    FEntries.push_back(TEntry{&target, std::move(scratch)});
    return *FEntries.back().Scratch;
}

bool TScratchLoad::Commit()
{
    std::vector<TTableSnapshot> before;
    before.reserve(FEntries.size());
    for (const TEntry& e : FEntries) before.push_back(TakeTableSnapshot(*e.Target));
    // With a refusal at index 2, targets 0 and 1 get their snapshots back; target 2 is not
    // restored here.
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        if (AdoptTableContent(*FEntries[i].Target, *FEntries[i].Scratch)) continue;
        for (std::size_t j = 0; j < i; ++j) RestoreTableSnapshot(*FEntries[j].Target, before[j]);
        Refuse(*FEntries[i].Target);
        return false;
    }
    FEntries.clear();
    return true;
}
