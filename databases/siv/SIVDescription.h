#pragma once

#include "calc/items/DataSwitch.h"
#include "databases/curves/FunctionDescription.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryAttribute.h"

#include <QStringList>
#include <array>
#include <memory>

class TClientDataSet;

// A discharge-coefficient curve of a safety valve, loaded from the safety-valve database's curve table.
class tAlphaWFunctionDescription2 : public tCustomFunctionDescription
{
public:
    using tCustomFunctionDescription::tCustomFunctionDescription;

    QString ClassName() const override { return QStringLiteral("tAlphaWFunctionDescription2"); }
    // From the program's safety-valve database; without one the curve is invalid.
    void Load(int CurveId) override;
    // From a curve table of that layout; an id the table lacks makes the curve invalid and keeps its values.
    void LoadFrom(TClientDataSet& Curves, int CurveId);
    // Invalid; the values stay.
    void Storno() { fValid = false; }

    int CurveID() const { return FCurveID; }
    bool HasChanged() const { return fHasChanged; }
    void SetHasChanged(bool Value) { fHasChanged = Value; }

private:
    int FCurveID = 0;
    bool fHasChanged = false;
};

// The curve of the older description; it has no database of its own.
class tAlphaWFunctionDescription : public tCustomFunctionDescription
{
public:
    using tCustomFunctionDescription::tCustomFunctionDescription;
    QString ClassName() const override { return QStringLiteral("tAlphaWFunctionDescription"); }
};

// One safety valve for a calculation, carried in the document.
class tSIVDescription2 : public ISIVDescription2
{
public:
    tSIVDescription2();
    ~tSIVDescription2() override;
    tSIVDescription2(const tSIVDescription2&) = delete;
    tSIVDescription2& operator=(const tSIVDescription2&) = delete;

    // Another class raises EInvalidCast. The database ids are not copied.
    void Assign(const IDescriptionRecord& Source) override;
    void SaveToTag(TMxFile& File, TLumBinaryTag* Tag) override;
    void LoadFromTag(TMxFile& File, TLumBinaryTag* Tag) override;
    bool GetFound() const override { return SIVFound; }
    void SetFound(bool Value) override { SIVFound = Value; }
    // Values NA or empty, the valve id -1, "U" as origin; the material, series, material and manufacturer
    // ids stay.
    void Clear() override;

    tAlphaWFunctionDescription2& GetAlphaWFunction(int Index) const { return *fAlphaWFunctions.at(Index); }

    // The values, under their published names.
    QString Manufacturer, Series, SIVValveName, Material;
    Extended DNValve1 = NA, DNValve2 = NA;
    QString DNv1, DNv2;
    Extended PNValve1 = NA, PNValve2 = NA;
    QString PNv1, PNv2;
    Extended AlphaWL = NA, AlphaWG = NA, A0 = NA, hL = NA, hG = NA, pap0 = NA, pmin = NA, pmax = NA, tmin = NA,
             tmax = NA;
    bool Gas = false, Liquid = false, Water = false, SaturatedSteam = false, OverheatedSteam = false,
         Corrosive = false, HotWater = false, HeatTransfer = false;
    int CharIDLiq = -1, CharIDGas = -1;
    QStringList Info, InfoE;
    QString Standard, TypeNo;
    int SIVValveId = -1, SeriesID = -1, MaterialID = -1, ManufacturerID = -1;
    bool SIVFound = false;
    QChar QuillFlag = u'U';
    TDateTime Modified = 0;

private:
    std::array<std::unique_ptr<tAlphaWFunctionDescription2>, 5> fAlphaWFunctions;
};

// The older form with three curves; it is neither cleared, copied nor stored.
class tSIVDescription : public ISIVDescription
{
public:
    tSIVDescription();
    ~tSIVDescription() override;
    tSIVDescription(const tSIVDescription&) = delete;
    tSIVDescription& operator=(const tSIVDescription&) = delete;

    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return SIVFound; }
    void SetFound(bool Value) override { SIVFound = Value; }
    void Clear() override {}

    tAlphaWFunctionDescription& GetAlphaWFunction(int Index) const { return *fAlphaWFunctions.at(Index); }

    QString Manufacturer, Series, SIVValveName;
    Extended DNValve1 = 0, DNValve2 = 0;
    QString DNv1, DNv2;
    Extended AlphaWLiquid = 0, AlphaWGas = 0, A0 = 0, hMax = 0, pmin = 0, pmax = 0, tmin = 0, tmax = 0;
    bool Gas = false, Liquid = false, Water = false, SaturatedSteam = false, OverheatedSteam = false,
         Corrosive = false;
    QStringList Info;
    QString Standard, TypeNo;
    int SIVValveId = 0, SeriesID = 0, ManufacturerID = 0;
    bool SIVFound = false;

private:
    std::array<std::unique_ptr<tAlphaWFunctionDescription>, 3> fAlphaWFunctions;
};

// Safety-valve switches get both records.
void InstallSIVDescriptionFactories();
