#pragma once

// The chosen control valve as a calculation carries it: a copy of the valve database's entry with its
// fourteen curves and its series' sound-level rows, read by the sizing, noise and selection engines.

#include "calc/items/DataSwitch.h"
#include "databases/valvedesc/ValveFunctionDescription.h"
#include "databases/valves/CDSValves.h"
#include "databases/valves/ValveDescription.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/process/TypUtils.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/tables/ClientDataSet.h"

#include <array>
#include <memory>

class TDataModuleVDB;

// Noise standards 0 .. 15 as bits.
using tSetOfValidNoiseStandards = std::uint16_t;

class EInvalidCast : public EMxException
{
public:
    EInvalidCast() : EMxException(QStringLiteral("Invalid class typecast")) {}
};

// A plain value of the record with its reader and writer under the value's own name.
#define VD_VALUE(Type, Name)                                                                                 \
public:                                                                                                      \
    const Type& Name() const                                                                                 \
    {                                                                                                        \
        return f##Name;                                                                                      \
    }                                                                                                        \
    void Set##Name(const Type& Value)                                                                        \
    {                                                                                                        \
        f##Name = Value;                                                                                     \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type f##Name

class tValveDescription : public TObject,
                          public IMxPublished,
                          public IValveDescriptionRecord,
                          public IValveDescription
{
    MX_DECLARE_CLASS()
public:
    tValveDescription();
    ~tValveDescription() override;

    // Every value back to its initial state; curves, sound rows, database keys and the stored polynomials
    // stay.
    void Clear() override;
    // Curves, values and sound rows of another valve description; a null source changes nothing, another
    // class raises EInvalidCast. Keys and typical values are not copied.
    void Assign(const tValveDescription* Source);
    void Assign(const IDescriptionRecord& Source) override;
    void SaveToTag(TMxFile& File, TLumBinaryTag* Tag) override;
    void LoadFromTag(TMxFile& File, TLumBinaryTag* Tag) override;
    void SaveSnapshot(TFlatWriter& Out) override;
    void LoadSnapshot(TFlatReader& In) override;
    bool GetFound() const override { return fValveFound; }
    void SetFound(bool Value) override { fValveFound = Value; }

    // Fills the record from the program's valve database (or the one given). NamesGiven is not read.
    // A valve whose stored caption disagrees with the built name raises ESubstanceInterface and leaves the
    // record not found.
    void LocateValve(int ManufacturerId, int SeriesId, int ValveId, const QString& Manufacturer,
                     const QString& Series, const QString& ValveName, bool NamesGiven, bool UseDIN,
                     bool UseKv);
    void LocateValve(TDataModuleVDB& DB, int ManufacturerId, int SeriesId, int ValveId,
                     const QString& Manufacturer, const QString& Series, const QString& ValveName,
                     bool NamesGiven, bool UseDIN, bool UseKv);

    // NA for a null field, else the field's number.
    static void GetFromDataBase(Extended& Value, const TField* Field);
    QString BuildValveName(bool UseDIN, bool UseKv) const;
    // The typical sound values of the current series and valve rows of the database.
    void GetTypicalValues(TDataModuleVDB& DB);
    Extended GetKvsValue() const;
    static int GetValveTypedetails(Byte TypeIndex, int Detail);
    static int SetValveTypeDetails(Byte TypeIndex, int Id);
    void CheckValidStandards();

    // Curves.
    tValveFunctionDescription& GetValveFunction(teVMs Kind) const { return *fValveFunctions.at(Kind); }
    bool GetCurveValid(teVMs Kind) const override;
    Extended GetCurveValue(teVMs Kind, bool& OutOfRange, Extended X) const;
    Extended GetInvCurveValue(teVMs Kind, bool& OutOfRange, Extended Y) const;
    void LoadByHand(teVMs Kind, bool Ylog, const tPolynom& K, Extended Tmax, Extended Tmin, int FunctionType);
    void Storno(teVMs Kind) { GetValveFunction(Kind).Storno(); }

    // The engines' view.
    Extended GetCurveValue(teVMs Kind, Extended X, bool& Outside) const override
    {
        return GetCurveValue(Kind, Outside, X);
    }
    Extended GetInvCurveValue(teVMs Kind, Extended Y, bool& Outside) const override
    {
        return GetInvCurveValue(Kind, Outside, Y);
    }
    bool ValveFound() const override { return fValveFound; }
    void SetValveFound(bool Value) { fValveFound = Value; }
    const trValveDataStore& ValveDataStore() const override { return fValveDataStore; }
    void SetValveDataStore(const trValveDataStore& Value) { fValveDataStore = Value; }
    bool GetHasdLaFunctions() const override { return fdLAFunctions->Active(); }
    ISeriesSoundTable& SeriesSoundLevels() override;

    TKelClientDataSet& dLAFunctions() const { return *fdLAFunctions; }
    const tTypicalSoundValues& TypicalValues() const { return fTypicalValues; }
    int ValveID() const { return fValveID; }
    int SeriesID() const { return fSeriesID; }
    int ManufacturerID() const { return fManufacturerID; }
    tSetOfValidNoiseStandards ValidGasStandards() const { return fValidGasStandards; }
    void SetValidGasStandards(tSetOfValidNoiseStandards Value) { fValidGasStandards = Value; }
    tSetOfValidNoiseStandards ValidLiqStandards() const { return fValidLiqStandards; }
    void SetValidLiqStandards(tSetOfValidNoiseStandards Value) { fValidLiqStandards = Value; }
    const TPropTable& PublishedProperties() const override;

    VD_VALUE(QString, Manufacturer);
    VD_VALUE(QString, Series);
    VD_VALUE(QString, ValveName);
    VD_VALUE(teCharacteristicType, CharacteristicType);
    VD_VALUE(int, StandardId);
    VD_VALUE(int, KvOrCvId);
    VD_VALUE(int, InwardFlow);
    VD_VALUE(teLowNoiseDesign, LowNoiseDesignGas);
    VD_VALUE(teLowNoiseDesign, LowNoiseDesignLiq);
    VD_VALUE(Extended, Stroke);
    VD_VALUE(Extended, Strut);
    VD_VALUE(Extended, DeadAngle);
    VD_VALUE(Extended, PN);
    VD_VALUE(Extended, PNClass);
    VD_VALUE(Extended, DN);
    VD_VALUE(Extended, DNInlet);
    VD_VALUE(Extended, kvs);
    VD_VALUE(Extended, kv100m);
    VD_VALUE(Extended, Cvs);
    VD_VALUE(Extended, Cv100m);
    VD_VALUE(Extended, Seat);
    VD_VALUE(Extended, Xt75);
    VD_VALUE(Extended, Zy75);
    VD_VALUE(Extended, FlSquare75);
    VD_VALUE(Extended, Fd100);
    VD_VALUE(Extended, Kc75);
    VD_VALUE(Extended, InterceptGas);
    VD_VALUE(Extended, InclinationGas);
    VD_VALUE(Extended, DlaGas);
    // The holder of the eight octave-band values.
    VD_VALUE(Extended, Dummy);
    VD_VALUE(Extended, InterceptLiq);
    VD_VALUE(Extended, InclinationLiq);
    VD_VALUE(Extended, DlaLiq);
    VD_VALUE(QString, ValveType);
    VD_VALUE(int, ValveTypeIndex);
    VD_VALUE(QString, PipeClass);
    VD_VALUE(QString, DNText);
    VD_VALUE(QString, ANSIText);
    VD_VALUE(QString, PNText);
    VD_VALUE(QString, PNClassText);
    VD_VALUE(QString, DNInletText);
    VD_VALUE(QString, ANSIInletText);
    VD_VALUE(QString, CharName);
    VD_VALUE(QString, SndDN);
    VD_VALUE(TDateTime, Modified);
    VD_VALUE(QChar, QuillFlag);
    VD_VALUE(int, ReferenceUnit);
    VD_VALUE(Extended, phi0);
    VD_VALUE(Extended, rw);
    VD_VALUE(Extended, cvr);
    VD_VALUE(Extended, dr);
    VD_VALUE(Extended, pr);
    VD_VALUE(Extended, aPSE);
    VD_VALUE(Extended, bSSE);
    VD_VALUE(int, ValveTrim);
    VD_VALUE(Extended, uMaxCav);
    VD_VALUE(Extended, uMaxNoCav);
    VD_VALUE(Extended, uMaxFlashing);
    VD_VALUE(Extended, uMaxPartCav);

private:
    class TSoundTable;
    void LocateSteps(TDataModuleVDB& DB, int ManufacturerId, int SeriesId, int ValveId, bool UseDIN,
                     bool UseKv);
    void LoadValve(TDataModuleVDB& DB, int ValveId, bool UseDIN, bool UseKv);
    void NotFound();
    void InvalidateCurves();
    void SaveCurves(TMxFile& File, TLumBinaryTag* Tag);
    void LoadCurves(TMxFile& File, TLumBinaryTag* Tag);

    tTypicalSoundValues fTypicalValues;
    int fValveID = -1;
    int fSeriesID = -1;
    int fManufacturerID = -1;
    bool fValveFound = false;
    bool fForceVDMA89 = false;
    tSetOfValidNoiseStandards fValidGasStandards = 0;
    tSetOfValidNoiseStandards fValidLiqStandards = 0;
    std::array<std::unique_ptr<tValveFunctionDescription>, 14> fValveFunctions;
    trValveDataStore fValveDataStore{};
    std::unique_ptr<TKelClientDataSet> fdLAFunctions;
    std::unique_ptr<TSoundTable> fSoundTable;

public:
    bool ForceVDMA89() const { return fForceVDMA89; }
    void SetForceVDMA89(bool Value) { fForceVDMA89 = Value; }
};

#undef VD_VALUE

// Valve tags of a document: the store's values and its two polynomials.
void SaveValveDataStoreToTag(TMxFile& File, TLumBinaryTag* Tag, const trValveDataStore& Store);
void LoadValveDataStoreFromTag(TMxFile& File, TLumBinaryTag* Tag, trValveDataStore& Store);

// Makes the valve switches of every new calculation carry this record.
void InstallValveDescriptionFactory();
