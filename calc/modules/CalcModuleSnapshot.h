#pragma once

#include "foundation/stream/UMxFile.h"

#include <QHash>
#include <QString>

class TAncestorCalcModule;
class TCalcItem;

// A faithful copy of a module's published state: the module's own flags and, per item, every published
// property next to the item's file form. Read back into a module of the same class by name.
class TCalcModuleSnapshot
{
public:
    // Snapshots are made on every change and live in memory: deflated at the fastest level.
    TCalcModuleSnapshot() { fFile.SetFastCompression(true); }
    TCalcModuleSnapshot(const TCalcModuleSnapshot&) = delete;
    TCalcModuleSnapshot& operator=(const TCalcModuleSnapshot&) = delete;

    TMxFile& File() { return fFile; }
    TLumBinaryTag* ModuleTag();
    void SaveItem(TCalcItem& item);
    // False when the snapshot holds no item of that name.
    bool LoadItem(TCalcItem& item);

private:
    // The item tags by lower-case name: a module holds hundreds of items, and a search among the tags for each
    // one made every snapshot quadratic. Built from the tags on the first load of a snapshot read back.
    TLumBinaryTag* ItemTag(const TCalcItem& item, bool create);
    TMxFile fFile;
    QHash<QString, TLumBinaryTag*> fItemTags;
    bool fIndexed = false;
};
