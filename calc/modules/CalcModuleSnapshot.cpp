#include "calc/modules/CalcModuleSnapshot.h"

#include "calc/items/CalcItem.h"
#include "foundation/stream/UMxFile.h"

#include <cstring>

namespace {

enum : std::uint16_t
{
    kReadOnly = 1 << 0,
    kEnabled = 1 << 1,
    kUtilized = 1 << 2,
    kShowAlways = 1 << 3,
    kImportant = 1 << 4,
    kUseInGraphics = 1 << 5,
    kCanBeOverruled = 1 << 6,
    kCanBeModified = 1 << 7,
    kSetByProgram = 1 << 8,
};

// Input state, flags, detail level: the end of every item record.
constexpr qsizetype cStatesSize = 4 + 2 + 4;

} // namespace

TCalcModuleSnapshot::TCalcModuleSnapshot(const QByteArray& bytes, const TFlatRecord& fields,
                                         const TFlatRecord* items, std::size_t itemCount)
    : fBytes(&bytes), fFieldRecord(fields), fItemRecords(items), fItemCount(itemCount), fReading(true),
      fFieldsIn(bytes, fields)
{}

TFlatReader& TCalcModuleSnapshot::FieldsIn()
{
    if (!fReading) {
        // A snapshot just written is read from its own buffers (a clone).
        fReading = true;
        fItems.EndRecord();
        fBytes = &fItems.Buffer();
        fItemRecords = fItems.Records().data();
        fItemCount = fItems.Records().size();
        fFieldsIn = TFlatReader(fFields.Buffer().constData(), fFields.Buffer().size());
    }
    return fFieldsIn;
}

void TCalcModuleSnapshot::SaveItem(TFlatWriter& out, TCalcItem& item)
{
    out.BeginRecord();
    // The item's own part first, then what the file form leaves to the snapshot, in the order they are set.
    item.SaveSnapshotData(out);
    out.I32(item.GetInputState());
    std::uint16_t flags = 0;
    const auto flag = [&flags](bool on, std::uint16_t bit) {
        if (on) flags |= bit;
    };
    flag(item.GetReadOnly(), kReadOnly);
    flag(item.GetEnabled(), kEnabled);
    flag(item.GetUtilized(), kUtilized);
    flag(item.GetShowAlways(), kShowAlways);
    flag(item.GetImportant(), kImportant);
    flag(item.GetUseInGraphics(), kUseInGraphics);
    flag(item.GetCanBeOverruled(), kCanBeOverruled);
    flag(item.GetCanBeModified(), kCanBeModified);
    flag(item.GetSetByProgram(), kSetByProgram);
    out.Raw(&flags, sizeof flags);
    out.I32(item.GetDetailLevel());
    out.EndRecord();
}

void TCalcModuleSnapshot::LoadItem(TFlatReader& in, TCalcItem& item)
{
    item.LoadSnapshotData(in);
    LoadItemStates(in, item);
}

void TCalcModuleSnapshot::LoadItemStates(TFlatReader& in, TCalcItem& item)
{
    const std::int32_t inputState = in.I32();
    std::uint16_t flags = 0;
    in.Raw(&flags, sizeof flags);
    const std::int32_t detail = in.I32();
    in.ExpectEnd();
    item.SetInputState(static_cast<tInputState>(inputState));
    item.SetReadOnly(flags & kReadOnly);
    item.SetEnabled(flags & kEnabled);
    item.SetUtilized(flags & kUtilized);
    item.SetShowAlways(flags & kShowAlways);
    item.SetDetailLevel(static_cast<TEDetailLevel>(detail));
    item.SetImportant(flags & kImportant);
    item.SetUseInGraphics(flags & kUseInGraphics);
    item.SetCanBeOverruled(flags & kCanBeOverruled);
    item.SetCanBeModified(flags & kCanBeModified);
    item.SetSetByProgram(flags & kSetByProgram);
}

void TCalcModuleSnapshot::LoadStates(const TCalcItemList& items)
{
    FieldsIn();
    if (items.size() != fItemCount) throw EMxFileReadError(QStringLiteral("damaged snapshot"));
    for (std::size_t i = 0; i < fItemCount; ++i) {
        const TFlatRecord& r = fItemRecords[i];
        if (r.Size < cStatesSize) throw EMxFileReadError(QStringLiteral("damaged snapshot"));
        TFlatReader in(fBytes->constData() + r.Offset + r.Size - cStatesSize, cStatesSize);
        LoadItemStates(in, *items[i]);
    }
}

void TCalcModuleSnapshot::SaveItems(const TCalcItemList& items)
{
    for (TCalcItem* item : items) SaveItem(fItems, *item);
}

void TCalcModuleSnapshot::LoadItems(const TCalcItemList& items)
{
    FieldsIn();
    if (items.size() != fItemCount) throw EMxFileReadError(QStringLiteral("damaged snapshot"));
    TFlatWriter now;
    for (std::size_t i = 0; i < fItemCount; ++i) {
        const TFlatRecord& kept = fItemRecords[i];
        if (fSkipsItemsAsRecorded) {
            SaveItem(now, *items[i]);
            const TFlatRecord& mine = now.Records().back();
            if (mine.Size == kept.Size &&
                std::memcmp(now.Data() + mine.Offset, fBytes->constData() + kept.Offset, size_t(kept.Size)) == 0)
                continue;
        }
        TFlatReader in(*fBytes, kept);
        LoadItem(in, *items[i]);
    }
}
