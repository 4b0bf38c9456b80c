#pragma once

#include "calc/items/CalcMultiSwitch.h"
#include "foundation/decl/BasicDecl.h"

#include <functional>
#include <memory>

// A copy of one database entry that travels with the calculation. The databases implement the records; the
// switches know them only through these interfaces.
class IDescriptionRecord
{
public:
    virtual ~IDescriptionRecord() = default;
    // A record of another kind is ignored.
    virtual void Assign(const IDescriptionRecord& source) = 0;
    virtual void SaveToTag(TMxFile& file, TLumBinaryTag* tag) = 0;
    // The tag may be null (the document held no sub-tag); the record decides what that means.
    virtual void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) = 0;
    // What the file form holds, for snapshots taken on every change: records that are read often write it
    // flat; by default it is the file form itself.
    virtual void SaveSnapshot(TFlatWriter& out);
    virtual void LoadSnapshot(TFlatReader& in);
    // The entry was found in the database.
    virtual bool GetFound() const = 0;
    virtual void SetFound(bool value) = 0;
    // Every field back to its initial value.
    virtual void Clear() = 0;
};

// A fluid of the substance database.
class IPropertyDescription : public IDescriptionRecord
{
public:
    // Stores the name and fills the record from the database entry of that name, when there is one.
    virtual void SetFluidName(const QString& name) = 0;
    virtual teSubstanceType GetCalcSubstanceType() const = 0;
    virtual teSubstanceType GetDataSubstanceType() const = 0;
    virtual void SolvePropCalcMismatch() = 0;
};

// A pipe material after EN 13480.
class IEN13480Description : public IDescriptionRecord
{
public:
    virtual QString GetMatDinNo() const = 0;
    virtual void SetMatDinNo(const QString& number) = 0;
};

// A valve, a safety-valve type and the safety valve of the first kind need nothing beyond the common record.
class IValveDescriptionRecord : public IDescriptionRecord
{
};
class ISIVDescription2 : public IDescriptionRecord
{
};
class ISIVDescription : public IDescriptionRecord
{
};

// How the switches make their records; the databases install their record classes at start. Until then the
// switches hold empty records that store nothing.
struct TDescriptionFactories
{
    std::function<std::unique_ptr<IPropertyDescription>()> PropertyDescription;
    std::function<std::unique_ptr<IValveDescriptionRecord>()> ValveDescription;
    std::function<std::unique_ptr<ISIVDescription2>()> SIVDescription2;
    std::function<std::unique_ptr<ISIVDescription>()> SIVDescription;
    std::function<std::unique_ptr<IEN13480Description>()> EN13480Description;
};
TDescriptionFactories& DescriptionFactories();

// A multi switch over database entries. As a connection target it gives its values to a source that has
// none.
class TDataMultiSwitch : public TCustomCalcMultiSwitch
{
    MX_DECLARE_CLASS()
public:
    using TCustomCalcMultiSwitch::TCustomCalcMultiSwitch;

    void SetSourceCalcItem(TCalcItem* source) override;
    void RefreshControls() override;
    void Storno() override;
};

class TDataListSwitch : public TDataMultiSwitch
{
    MX_DECLARE_CLASS()
public:
    using TDataMultiSwitch::TDataMultiSwitch;
};

// The common part of the four switches that carry a description: the record read is the root's for a
// connection target, else the data source's, else the switch's own.
template <class Base, class Record> class TDescriptionSwitch : public Base
{
public:
    using Base::Base;

    // Record reached the way a read of it goes.
    Record& Description() const;
    // The found flag of the switch's own record.
    bool GetFromDataBase() const { return fRecord->GetFound(); }
    Record& OwnDescription() const { return *fRecord; }

protected:
    void SetRecord(std::unique_ptr<Record> record)
    {
        if (record) fRecord = std::move(record);
    }
    void AssignDescriptionFrom(const TObject& source, bool clearFound);
    void SaveDescription(TMxFile& file, TLumBinaryTag* tag, const QString& subTag);
    void LoadDescription(TMxFile& file, TLumBinaryTag* tag, const QString& subTag);
    // The switch's own part as its base writes it, then the record, in the order of the file form.
    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;

    std::unique_ptr<Record> fRecord;
};

class TFluidDataMultiSwitch : public TDescriptionSwitch<TDataMultiSwitch, IPropertyDescription>
{
    MX_DECLARE_CLASS()
public:
    explicit TFluidDataMultiSwitch(ICalcModule* module = nullptr);

    void Assign(const TObject& source) override;
    void SetText(const QString& text) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;

    IPropertyDescription& GetPropertyDescription() const { return Description(); }
    // Copied into the record that the switch reads.
    void SetPropertyDescription(const IPropertyDescription& record);

protected:
    // A copy's module calculates with the new fluid at once; the fluid's own module may need to prepare first.
    bool AnnouncesBeforeCopies() const override { return true; }
};

class TDNVDataListSwitch : public TDescriptionSwitch<TDataListSwitch, IValveDescriptionRecord>
{
    MX_DECLARE_CLASS()
public:
    explicit TDNVDataListSwitch(ICalcModule* module = nullptr);

    void Assign(const TObject& source) override;
    void Storno() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;

    IValveDescriptionRecord& GetValveDescription() const { return Description(); }
    // The switch takes the record over.
    void SetValveDescription(std::unique_ptr<IValveDescriptionRecord> record);
};

class TSIVDataMultiSwitch2 : public TDescriptionSwitch<TDataListSwitch, ISIVDescription2>
{
    MX_DECLARE_CLASS()
public:
    explicit TSIVDataMultiSwitch2(ICalcModule* module = nullptr);

    void Assign(const TObject& source) override;
    void Storno() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;

    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;

    ISIVDescription2& GetSIVDescription2() const { return Description(); }
    void SetSIVDescription2(std::unique_ptr<ISIVDescription2> record);
    ISIVDescription& GetSIVDescription() const { return *fSIVDescription; }

private:
    std::unique_ptr<ISIVDescription> fSIVDescription;
};

class TMatDataMultiSwitch : public TDescriptionSwitch<TDataMultiSwitch, IEN13480Description>
{
    MX_DECLARE_CLASS()
public:
    explicit TMatDataMultiSwitch(ICalcModule* module = nullptr);

    void Assign(const TObject& source) override;
    void SetText(const QString& text) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;

    IEN13480Description& GetEN13480Description() const { return Description(); }
    void SetEN13480Description(const IEN13480Description& record);
};
