#include "calc/items/DataSwitch.h"

#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/MxFileSnapshot.h"
#include "foundation/stream/UMxFile.h"

MX_DEFINE_CLASS(TDataMultiSwitch, "TDataMultiSwitch", TCustomCalcMultiSwitch)
MX_DEFINE_CLASS(TDataListSwitch, "TDataListSwitch", TDataMultiSwitch)
MX_DEFINE_CLASS(TFluidDataMultiSwitch, "TFluidDataMultiSwitch", TDataMultiSwitch)
MX_DEFINE_CLASS(TDNVDataListSwitch, "TDNVDataListSwitch", TDataListSwitch)
MX_DEFINE_CLASS(TSIVDataMultiSwitch2, "TSIVDataMultiSwitch2", TDataListSwitch)
MX_DEFINE_CLASS(TMatDataMultiSwitch, "TMatDataMultiSwitch", TDataMultiSwitch)

namespace {

// Stand-ins until the databases install their records: they know only the found flag and keep nothing in
// the document.
template <class I> class TEmptyRecord : public I
{
public:
    void Assign(const IDescriptionRecord& source) override { fFound = source.GetFound(); }
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return fFound; }
    void SetFound(bool value) override { fFound = value; }
    void Clear() override { fFound = false; }

private:
    bool fFound = false;
};

// Both substance types are the same here, so there is never a mismatch to solve.
class TEmptyPropertyDescription : public TEmptyRecord<IPropertyDescription>
{
public:
    void SetFluidName(const QString&) override {}
    teSubstanceType GetCalcSubstanceType() const override { return stOthers; }
    teSubstanceType GetDataSubstanceType() const override { return stOthers; }
    void SolvePropCalcMismatch() override {}
};

// The number lives in memory only and comes from SetMatDinNo alone: the inherited Assign and Clear
// touch just the found flag, and saving and loading do nothing.
class TEmptyEN13480Description : public TEmptyRecord<IEN13480Description>
{
public:
    QString GetMatDinNo() const override { return fNo; }
    void SetMatDinNo(const QString& number) override { fNo = number; }

private:
    QString fNo;
};

template <class R, class F, class E> std::unique_ptr<R> Make(const F& factory)
{
    if (factory)
        if (std::unique_ptr<R> r = factory()) return r;
    return std::make_unique<E>();
}

} // namespace

// Created at the first call, so it can be used during static initialisation too. The switches read
// it in their constructors: a factory installed later does not replace the record of an existing
// switch.
TDescriptionFactories& DescriptionFactories()
{
    static TDescriptionFactories factories;
    return factories;
}

// ---- the records in snapshots

void IDescriptionRecord::SaveSnapshot(TFlatWriter& out)
{
    TMxFile file;
    file.SetCompressionMethod(TECompressionMethod::cmNone);
    SaveToTag(file, file.ItemsTag()->AddTag(QStringLiteral("Record")));
    out.Bytes(SaveToBytesUndated(file));
}

void IDescriptionRecord::LoadSnapshot(TFlatReader& in)
{
    TMxFile file;
    file.LoadFromBytes(in.Bytes());
    TLumBinaryTag* tag = file.ItemsTag()->GetTags(0);
    if (!tag) throw EMxFileReadError(QStringLiteral("damaged snapshot"));
    LoadFromTag(file, tag);
}

// ---- TDataMultiSwitch

void TDataMultiSwitch::SetSourceCalcItem(TCalcItem* source)
{
    if (source == fSourceCalcItem) return;
    // Refuses the switch itself and a source that is already connected to this switch. The check
    // stands before the first change, while the old connection is still whole.
    if (source && (source == this || source->GetSourceCalcItem() == this)) RaiseCircle(source);
    // Must come before the link changes: what is stored is the state seen through the old
    // connection, which RestoreField and CallEventIfNecessary need below.
    StoreField();
    if (fSourceCalcItem) fSourceCalcItem->RemoveTarget(this);
    // The first switch connected to an empty source gives it its values.
    if (auto* s = dynamic_cast<TDataMultiSwitch*>(source); s && !fValueList.isEmpty() && s->GetValueCount() == 0) {
        TCalcUpdateGuard bracket(s->GetCalcModule());
        // A source without values takes over this list in its order; a source with even one value
        // keeps its own. The loop runs over a copy in case AddValue comes back to this list.
        for (const QString& v : QStringList(fValueList)) s->AddValue(v);
    }
    fSourceCalcItem = source;
    ShowStateChanged();
    // With the link already set, a new source learns of its target. On disconnecting, the link is
    // null, so RestoreField writes the last visible state into this switch itself. A switch being
    // destroyed does neither.
    if (!fWillSoonBeDestroyed) {
        if (source)
            source->AddTarget(this);
        else
            RestoreField();
    }
    if (fCalcModule) {
        fCalcModule->CalcEvent(ceUpdateState, this);
        // Compares with what StoreField kept, so a change event follows only if the new connection
        // shows something else.
        CallEventIfNecessary();
    }
}

void TDataMultiSwitch::RefreshControls()
{
    // Passed up the chain, so the refresh starts at the source and not at one of its targets.
    if (fSourceCalcItem) return fSourceCalcItem->RefreshControls();
    TCalcItem::RefreshControls();
}

void TDataMultiSwitch::Storno()
{
    TCalcItem::Storno();
    // SetText is virtual: the fluid and material switches thereby pass the empty text to their
    // records too.
    SetText(QString());
}

// ---- the description part

template <class Base, class Record> Record& TDescriptionSwitch<Base, Record>::Description() const
{
    using Self = TDescriptionSwitch<Base, Record>;
    // Follows the chain recursively: if one switch is connected to a second and that to a third,
    // the third one's record is used. The cast demands the same base and record type, so a source
    // of another kind is passed over. A const switch still hands out a record that can be changed.
    if (const auto* s = dynamic_cast<const Self*>(this->GetSourceCalcItem())) return s->Description();
    if (const auto* s = dynamic_cast<const Self*>(this->GetDataSourceCalcItem())) return s->Description();
    return *fRecord;
}

template <class Base, class Record>
void TDescriptionSwitch<Base, Record>::AssignDescriptionFrom(const TObject& source, bool clearFound)
{
    if (!dynamic_cast<const TCalcItem*>(&source)) return;
    // Done before the text is copied: if the source turns out to be of another class, its text
    // arrives without a record, and the old record must not pass as found for it.
    if (clearFound) Description().SetFound(false);
    Base::Assign(source);
    // The class names must be equal; a derived or related class gives only what Base::Assign
    // copies.
    if (source.ClassInfo().ClassName() != this->ClassInfo().ClassName()) return;
    // Two switches on the same source share one record, which must not be assigned to itself.
    if (const auto* s = dynamic_cast<const TDescriptionSwitch<Base, Record>*>(&source))
        if (&s->Description() != &Description()) Description().Assign(s->Description());
}

// Writes the record that counts, so a connected switch stores its source's description under its
// own tag.
template <class Base, class Record>
void TDescriptionSwitch<Base, Record>::SaveDescription(TMxFile& file, TLumBinaryTag* tag, const QString& subTag)
{
    TLumBinaryTag* sub = file.AddTag(tag, subTag, nullptr, false, false);
    Description().SaveToTag(file, sub);
}

template <class Base, class Record>
void TDescriptionSwitch<Base, Record>::LoadDescription(TMxFile& file, TLumBinaryTag* tag, const QString& subTag)
{
    // Fills the record that counts at this moment: while connected, that is the source's.
    Description().LoadFromTag(file, file.FindFirstTag(tag, subTag, nullptr, false, false));
}

template <class Base, class Record> void TDescriptionSwitch<Base, Record>::SaveSnapshotData(TFlatWriter& out)
{
    // The base data come first and the record last; LoadSnapshotData relies on this order.
    Base::SaveSnapshotData(out);
    Description().SaveSnapshot(out);
}

template <class Base, class Record> void TDescriptionSwitch<Base, Record>::LoadSnapshotData(TFlatReader& in)
{
    Base::LoadSnapshotData(in);
    Description().LoadSnapshot(in);
}

// The template bodies are in this source file, so a new pair of base and record needs its own line
// here to link.
template class TDescriptionSwitch<TDataMultiSwitch, IPropertyDescription>;
template class TDescriptionSwitch<TDataListSwitch, IValveDescriptionRecord>;
template class TDescriptionSwitch<TDataListSwitch, ISIVDescription2>;
template class TDescriptionSwitch<TDataMultiSwitch, IEN13480Description>;

// ---- TFluidDataMultiSwitch

TFluidDataMultiSwitch::TFluidDataMultiSwitch(ICalcModule* module) : TDescriptionSwitch(module)
{
    fRecord = Make<IPropertyDescription, decltype(DescriptionFactories().PropertyDescription),
                   TEmptyPropertyDescription>(DescriptionFactories().PropertyDescription);
}

void TFluidDataMultiSwitch::Assign(const TObject& source)
{
    AssignDescriptionFrom(source, true);
}

void TFluidDataMultiSwitch::SetText(const QString& text)
{
    // The record gets the name first, so whatever the text change sets off already finds it there.
    fRecord->SetFluidName(text);
    TDataMultiSwitch::SetText(text);
}

// Copies the contents, so the caller keeps its record. A connected switch passes the call on until
// a switch without a fluid source takes it. The address check allows for a caller that hands back
// this switch's own record.
void TFluidDataMultiSwitch::SetPropertyDescription(const IPropertyDescription& record)
{
    if (auto* s = dynamic_cast<TFluidDataMultiSwitch*>(fSourceCalcItem)) return s->SetPropertyDescription(record);
    if (&record != fRecord.get()) fRecord->Assign(record);
}

void TFluidDataMultiSwitch::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TDataMultiSwitch::SaveToTag(file, tag);
    SaveDescription(file, tag, QStringLiteral("PropertyDescription"));
}

void TFluidDataMultiSwitch::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TDataMultiSwitch::LoadFromTag(file, tag);
    // Loaded last, so the stored description prevails over anything that loading the base data put
    // into the record.
    LoadDescription(file, tag, QStringLiteral("PropertyDescription"));
}

// ---- TDNVDataListSwitch

TDNVDataListSwitch::TDNVDataListSwitch(ICalcModule* module) : TDescriptionSwitch(module)
{
    fRecord = Make<IValveDescriptionRecord, decltype(DescriptionFactories().ValveDescription),
                   TEmptyRecord<IValveDescriptionRecord>>(DescriptionFactories().ValveDescription);
}

void TDNVDataListSwitch::Assign(const TObject& source)
{
    AssignDescriptionFrom(source, true);
}

void TDNVDataListSwitch::Storno()
{
    TDataListSwitch::Storno();
    // Clears the own record only; a source's record is left alone.
    fRecord->Clear();
}

// Takes over ownership, unlike SetPropertyDescription: the pointer is moved along the chain, and
// the caller's is empty afterwards.
void TDNVDataListSwitch::SetValveDescription(std::unique_ptr<IValveDescriptionRecord> record)
{
    if (auto* s = dynamic_cast<TDNVDataListSwitch*>(fSourceCalcItem)) return s->SetValveDescription(std::move(record));
    SetRecord(std::move(record));
}

void TDNVDataListSwitch::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TDataListSwitch::SaveToTag(file, tag);
    SaveDescription(file, tag, QStringLiteral("ValveDescription"));
}

void TDNVDataListSwitch::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TDataListSwitch::LoadFromTag(file, tag);
    LoadDescription(file, tag, QStringLiteral("ValveDescription"));
}

// ---- TSIVDataMultiSwitch2

TSIVDataMultiSwitch2::TSIVDataMultiSwitch2(ICalcModule* module) : TDescriptionSwitch(module)
{
    fRecord = Make<ISIVDescription2, decltype(DescriptionFactories().SIVDescription2),
                   TEmptyRecord<ISIVDescription2>>(DescriptionFactories().SIVDescription2);
    // Held beside fRecord; Description(), and with it saving, loading and snapshots, deals with
    // fRecord alone.
    fSIVDescription = Make<ISIVDescription, decltype(DescriptionFactories().SIVDescription),
                           TEmptyRecord<ISIVDescription>>(DescriptionFactories().SIVDescription);
}

void TSIVDataMultiSwitch2::Assign(const TObject& source)
{
    AssignDescriptionFrom(source, true);
}

void TSIVDataMultiSwitch2::Storno()
{
    TDataListSwitch::Storno();
    fRecord->Clear();
}

void TSIVDataMultiSwitch2::SetSIVDescription2(std::unique_ptr<ISIVDescription2> record)
{
    if (auto* s = dynamic_cast<TSIVDataMultiSwitch2*>(fSourceCalcItem)) return s->SetSIVDescription2(std::move(record));
    SetRecord(std::move(record));
}

void TSIVDataMultiSwitch2::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TDataListSwitch::SaveToTag(file, tag);
    file.AddLongIntAttr(tag, QStringLiteral("SwitchIndex"), GetSwitchStatus());
    SaveDescription(file, tag, QStringLiteral("SIVDescription2"));
}

void TSIVDataMultiSwitch2::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TDataListSwitch::LoadFromTag(file, tag);
    const std::int64_t index = file.AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), GetSwitchStatus());
    // The base data must be loaded by now, because the index is checked against the number of
    // values. With four values 3 is accepted, while 4 or -5 becomes -1, no selection from the
    // list.
    SetSwitchStatus(index >= -1 && index < GetValueCount() ? static_cast<int>(index) : -1);
    LoadDescription(file, tag, QStringLiteral("SIVDescription2"));
}

void TSIVDataMultiSwitch2::SaveSnapshotData(TFlatWriter& out)
{
    // Calls the list switch directly, not TDescriptionSwitch, which would write the record here
    // and so a second time below. The index goes between the two.
    TDataListSwitch::SaveSnapshotData(out);
    out.I32(GetSwitchStatus());
    Description().SaveSnapshot(out);
}

void TSIVDataMultiSwitch2::LoadSnapshotData(TFlatReader& in)
{
    TDataListSwitch::LoadSnapshotData(in);
    // Read before the record even if it is out of range, to keep the reader in step with
    // SaveSnapshotData.
    const std::int32_t index = in.I32();
    SetSwitchStatus(index >= -1 && index < GetValueCount() ? index : -1);
    Description().LoadSnapshot(in);
}

// ---- TMatDataMultiSwitch

TMatDataMultiSwitch::TMatDataMultiSwitch(ICalcModule* module) : TDescriptionSwitch(module)
{
    fRecord = Make<IEN13480Description, decltype(DescriptionFactories().EN13480Description),
                   TEmptyEN13480Description>(DescriptionFactories().EN13480Description);
}

void TMatDataMultiSwitch::Assign(const TObject& source)
{
    // Unlike the other switches, this one keeps its found flag when the source is of another
    // class.
    AssignDescriptionFrom(source, false);
}

void TMatDataMultiSwitch::SetText(const QString& text)
{
    // As with the fluid name, the number reaches the record before the text change takes effect.
    fRecord->SetMatDinNo(text);
    TDataMultiSwitch::SetText(text);
}

void TMatDataMultiSwitch::SetEN13480Description(const IEN13480Description& record)
{
    if (auto* s = dynamic_cast<TMatDataMultiSwitch*>(fSourceCalcItem)) return s->SetEN13480Description(record);
    // Contents are copied and ownership stays with the caller; the own record handed back is left
    // as it is.
    if (&record != fRecord.get()) fRecord->Assign(record);
}

void TMatDataMultiSwitch::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TDataMultiSwitch::SaveToTag(file, tag);
    SaveDescription(file, tag, QStringLiteral("EN13480Description"));
}

void TMatDataMultiSwitch::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TDataMultiSwitch::LoadFromTag(file, tag);
    LoadDescription(file, tag, QStringLiteral("EN13480Description"));
}
