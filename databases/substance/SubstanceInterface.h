#pragma once

#include "calc/items/DataSwitch.h"
#include "databases/substance/PropertyFunctionDescription.h"
#include "fluids/SubstanceServices.h"
#include "foundation/tables/ClientDataSet.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class TDataModuleCDSSubstance;

// Index of the property curves (PropertyId of PROCross).
enum tePis : int
{
    piUndef,
    piRhoL,
    piCpL,
    piEtaL,
    piLambdaL,
    piPv,
    piKappaG,
    piCpG,
    piLambdaG,
    piKappaL
};

// One substance as a calculation document carries it: name and key in the substance database, constants,
// the ten property curves, the gas composition, the kind as stored and as computed, and authorship.
class tPropertyDescription : public IPropertyDescription, public IPropertyCurves
{
public:
    tPropertyDescription();
    ~tPropertyDescription() override;
    tPropertyDescription(const tPropertyDescription&) = delete;
    tPropertyDescription& operator=(const tPropertyDescription&) = delete;

    // The record interface. A record of another class raises EInvalidCast.
    void Assign(const IDescriptionRecord& Source) override;
    void Assign(const tPropertyDescription* Source);
    void SaveToTag(TMxFile& File, TLumBinaryTag* Tag) override;
    void LoadFromTag(TMxFile& File, TLumBinaryTag* Tag) override;
    void SaveSnapshot(TFlatWriter& Out) override;
    void LoadSnapshot(TFlatReader& In) override;
    bool GetFound() const override { return fFluidFound; }
    void SetFound(bool Value) override { fFluidFound = Value; }
    void Clear() override;

    // Looks the name up in the program's substance database (directly, else through its translation) and
    // fills the record from it; an external substance takes its data from its property object.
    void SetFluidName(const QString& Name) override;
    teSubstanceType GetCalcSubstanceType() const override { return fCalcSubstanceType; }
    teSubstanceType GetDataSubstanceType() const override { return fDataSubstanceType; }
    void SolvePropCalcMismatch() override;
    void SetCalcSubstanceType(teSubstanceType Value);
    void SetDataSubstanceType(teSubstanceType Value);
    bool STypeMismatch() const { return fSTypeMismatch; }

    // The curves: NA unless the fluid was found and the curve is valid.
    bool GetCurveValid(int PropertyId) const override;
    Extended GetCurveValue(int PropertyId, Extended X, bool& OutOfRange) const override;
    Extended GetInvCurveValue(int PropertyId, Extended Y, bool& OutOfRange) const override;
    const tAGAConcentration* AGAConcentration() const override { return fAGAConcentration.get(); }
    tAGAConcentration& Concentration() { return *fAGAConcentration; }
    void SetAGAConcentration(const tAGAConcentration& Value) { fAGAConcentration->Assign(Value); }
    tPropertyFunctionDescription& PropertyFunction(int Index) const;

    const QString& FluidNameText() const { return fFluidName; }
    int SubstancesID() const { return fSubstancesID; }
    bool FluidFound() const { return fFluidFound; }
    bool IsTranslated() const { return FIsTranslated; }

    QString Description, Formula, CANo, Manufacturer;
    TERhonRiM RhonRiM = rrmRhoN;
    Extended M = 0, Zn = 0, tt = 0, RHoN = 0, ts = 0, tc = 0, pc = 0, rhoc = 0, zc = 0, omega = 0, my = 0,
             cfliquid = 0, Rho25 = 0;
    teStandardConditions StandardConditions = sc0DegC;
    double Created = 0, Modified = 0; // date and time, days since 30 December 1899
    QString Author, Revisor, OriginalAuthor, OriginalRevisor;
    QChar QUILLFlag = QChar(0);

private:
    bool FindName(TDataModuleCDSSubstance& db, const QString& Name);
    void TakeRow(TDataModuleCDSSubstance& db);
    void NotFound(const QString& Name);
    bool AssignRUBStuff(const QString& Name);

    QString fFluidName;
    int fSubstancesID = -1;
    std::array<std::unique_ptr<tPropertyFunctionDescription>, 10> fPropertyFunctions;
    std::unique_ptr<tAGAConcentration> fAGAConcentration;
    bool fFluidFound = false;
    teSubstanceType fCalcSubstanceType = stWater;
    teSubstanceType fDataSubstanceType = stWater;
    bool fSTypeMismatch = false;
    bool FIsTranslated = false;
    // The names the names table did not hold, and the state of the table they were sought in: a fluid named in
    // another language is sought on every calculation, under its name and its translation, and each search
    // reads the whole table.
    struct TMissedNames
    {
        QStringList Names;
        const TClientDataSet* Table = nullptr;
        TClientDataSet::TDataVersion Data;
        quint64 View = 0;
    } fMissedNames;
};

// Installs the record as the one the fluid switches make.
void InstallPropertyDescriptionFactory();
