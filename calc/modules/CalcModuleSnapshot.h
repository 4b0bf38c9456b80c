#pragma once

#include "calc/modules/CalcDecl.h"
#include "foundation/stream/FlatRecords.h"

#include <QByteArray>
#include <vector>

class TCalcItem;

// A faithful copy of a module's published state as flat records: the module's own values (written and read by
// the module in one order) and one record per item, in the module's declaration order. Read back into a
// module of the same class; a document snapshot holds one per module.
class TCalcModuleSnapshot
{
public:
    TCalcModuleSnapshot() = default;
    // A module's part of a read buffer, whose records were checked to lie within it.
    TCalcModuleSnapshot(const QByteArray& bytes, const TFlatRecord& fields, const TFlatRecord* items,
                        std::size_t itemCount);
    TCalcModuleSnapshot(const TCalcModuleSnapshot&) = delete;
    TCalcModuleSnapshot& operator=(const TCalcModuleSnapshot&) = delete;

    // The module's own values: written, then read back in the same order.
    TFlatWriter& Fields() { return fFields; }
    TFlatReader& FieldsIn();
    void SaveItems(const TCalcItemList& items);
    // Raises EMxFileReadError when the snapshot holds another number of items.
    void LoadItems(const TCalcItemList& items);
    // Reading into a module that holds nearly this state: an item that already is as its record is not read.
    void SetSkipsItemsAsRecorded(bool value) { fSkipsItemsAsRecorded = value; }
    // The states of the items once more, after every module was read: reading a module's item may pass data
    // into items of modules read before, which must end as the snapshot has them.
    void LoadStates(const TCalcItemList& items);

    const QByteArray& FieldBytes() { return fFields.Buffer(); }
    TFlatWriter& ItemRecords() { return fItems; }

    static void SaveItem(TFlatWriter& out, TCalcItem& item);
    static void LoadItem(TFlatReader& in, TCalcItem& item);
    static void LoadItemStates(TFlatReader& in, TCalcItem& item);

private:
    TFlatWriter fFields;
    TFlatWriter fItems;
    // Reading: the buffer and records read from, this snapshot's own after writing.
    const QByteArray* fBytes = nullptr;
    TFlatRecord fFieldRecord;
    const TFlatRecord* fItemRecords = nullptr;
    std::size_t fItemCount = 0;
    bool fReading = false;
    bool fSkipsItemsAsRecorded = false;
    TFlatReader fFieldsIn;
};
