#pragma once

#include "databases/loading/DataBaseModule.h"
#include "databases/valvedb/PressureClassField.h"
#include "databases/valves/DNSizeLookup.h"
#include "databases/valves/DNSuggestion.h"
#include "foundation/decl/misctype.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/tables/TableSwap.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class TDataModuleVDB;

// Converts a version-6 folder whose tables the conversion module holds: leaves the converted rows in the
// valve module's COVBase, COVSeries, COVDNTable and COVManufacturer and returns true, or false to refuse the
// folder. BackUpDirectory: in, the folder a backup would go to.
using TValveConvertFunction = std::function<bool(QString& BackUpDirectory, TDataModuleVDB& Module)>;

// The control-valve database: manufacturers, series, valves with their sizes, pressure classes, coefficients
// and curves, the curves and their points, the sound levels of the series, the size and pressure-class
// tables and the valve types with their names per language; and the look-ups the selection, the engines and
// the editor need of them.
class TDataModuleVDB : public TDataBaseModule, public IDataBaseLanguage
{
public:
    TDataModuleVDB();
    ~TDataModuleVDB() override;

    TClientDataSet& TableNamed(const QString& name) const;
    TClientDataSet& COVBase() const { return *FBase; }
    TClientDataSet& COVSeries() const { return *FSeries; }
    TClientDataSet& COVSoundLevelSeries() const { return *FSoundLevels; }
    TClientDataSet& COVDNTable() const { return *FDNTable; }
    TClientDataSet& COVManufacturer() const { return *FManufacturer; }
    TClientDataSet& COVPNTable() const { return *FPNTable; }
    TClientDataSet& DevavuStandard() const { return *FStandard; }
    TClientDataSet& COVCurve() const { return *FCurve; }
    TClientDataSet& COVCPoints() const { return *FPoints; }
    TClientDataSet& COVValveType() const { return *FValveType; }
    TClientDataSet& COVVTypeName() const { return *FVTypeName; }
    TClientDataSet& DevavuLanguages() const { return *FLanguages; }

    // Loads every table from the folder where "COVBase.CDS" is found or chosen; all or nothing. An earlier
    // layout is converted: 7.01 in memory, version 6 only through Convert (without one it is refused).
    bool LoadValveDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation,
                           const TValveConvertFunction& Convert = {});
    bool DoLoadValveDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation, bool& ReadOnly,
                             bool LockDatabase, const TValveConvertFunction& Convert = {});
    // The folder of the last load that got past the folder choice.
    const QString& ImportPath() const { return FImportPath; }
    const QString& Mx6BackUpDirectory() const { return FMx6BackUpDirectory; }
    // "<Path><Mx6-Backup> yyyy-mm-dd" for today (Today given for tests); also stored.
    QString GetMx6BackUpDirectory(const QString& Path, std::optional<QDate> Today = std::nullopt);
    // Saves the valve tables and the version-6 tables into the backup folder; false, with the message, when
    // anything fails.
    bool CreateMx6BackUp(const QString& Path);

    void SetLanguageNo(int LanguageId, int DefaultLanguageId) override;

    // Display names.
    QString BuildValveName(TClientDataSet& Valve, TClientDataSet& Series);
    bool UseDIN() const { return FUseDIN; }
    void SetUseDIN(bool On);
    bool UseKv() const { return FUseKv; }
    void SetUseKv(bool On);
    bool UseMasterSources() const { return FUseMasterSources; }
    void SetUseMasterSources(bool On);

    // Next free ids.
    int GetMaxValveID();
    int GetMaxSLCID();
    int GetMaxCurveID();
    int GetMaxMeasurePointID(int CurveId);

    // Deletion, as the valve-data editor does it.
    bool DeleteValveAndCurves(int ValveId);
    bool DeleteCurveAndPoints(int CurveId);
    int CheckIfCurveCanBeDeleted(const QString& FieldName, int CurveId);

    // Valve types.
    QString GetValvetypeName(int ValveTypeId);
    QString TranslatedValveType(const QString& Name);
    static QString GetValvetypeDetailName(int Code);
    void SetVTDetailsList(int ValveTypeId);
    const QStringList& VTDetailsList() const { return FVTDetailsList; }

    // Sizes. Standard: 0 DIN, 1 ANSI, negative the standard of the current pipe class.
    Extended DNforU(Extended Density, Extended MassFlow, Extended Velocity, int Standard);
    Extended SuggestDN(Extended Diameter, int Standard);
    QString SuggestDNText(Extended Diameter, int Standard);
    QString GetANSIorDNEquivalent(const QString& Name, int Standard, Extended& DNValue);
    QString GetClassOrDNEquivalent(const QString& Name, Extended Value, int Standard);

    // Zy <= Kc <= FL2 over the travel for the valve's curves (ValveId < 1: the current valve).
    bool CheckFL2Xfz(int ValveId);
    bool CheckFL2Xfz(int ZyCurve, int FL2Curve, int KcCurve);
    double GetValueFromCOVCurve(TClientDataSet& Curves, int CurveId, Extended X, bool Clamp01);

    tPressureClassField& PressureClassField() const { return *FPressureClassField; }
    void CreatePNArray();
    // Empties every table but the built-in standards.
    void ClearValveDatabase();
    void MergeChangeLog();

    // The engines' size questions, answered from the size table.
    const IDNSizeLookup& SizeLookup() const { return FSizes; }
    const IDNSuggestion& SizeSuggestion() const { return FSizes; }

protected:
    bool ReadTables(TScratchLoad& load, bool ForCalculation) override;
    bool CheckTables(TScratchLoad& load, bool ForCalculation) override;
    bool FinishLoad(const QString& Path, bool ForCalculation) override;
    void TablesSwapped() override;

private:
    enum class TLayout { lyCurrent, ly701, ly6 };
    // The size seams; a look-up moves the size table's cursor, which is no part of the module's value.
    class TSizes : public IDNSizeLookup, public IDNSuggestion
    {
    public:
        explicit TSizes(TDataModuleVDB& m) : FM(m) {}
        Extended DNforU(int Series, Extended U, Extended Qm, Extended Rho) const override
        {
            return FM.DNforU(Rho, Qm, U, Series);
        }
        Extended SuggestDN(int DNUnit, Extended D) const override { return FM.SuggestDN(D, DNUnit); }

    private:
        TDataModuleVDB& FM;
    };
    void COVBaseCalcFields(TClientDataSet& ds);
    bool ReadVersion6(TScratchLoad& load, bool ForCalculation);
    bool UpdateDBFrom701(TScratchLoad& load);
    bool CheckMarker(TClientDataSet& manufacturers, const QString& folder);
    void ShowOlderVersion(const QString& folder);
    bool ConvertVersion6(const QString& Path, bool ForCalculation);
    bool SaveConverted(const QString& Path);
    bool OfferMx6BackUp(const QString& Folder);
    int StandardOf(int Standard) const;
    bool LocateSize(int Standard, Extended D);
    // The sizes of a series in ascending order, read once for each state of the size table; an engine asks
    // for a size several times a calculation, and sorting the table each time was most of the cost.
    struct TSortedSizes
    {
        TClientDataSet::TDataVersion Version;
        bool Usable = false;
        std::vector<std::pair<Extended, Extended>> Sizes; // the cell as the filter compares it, the size read
    };
    const TSortedSizes* SortedSizes(int Standard);

    bool FRefusedAsOlder = false; // this load told the user the folder is of an older version
    bool FTablesRead = false;     // this load came as far as reading the folder's tables
    TClientDataSet* FBase = nullptr;
    TClientDataSet* FSeries = nullptr;
    TClientDataSet* FSoundLevels = nullptr;
    TClientDataSet* FDNTable = nullptr;
    TClientDataSet* FManufacturer = nullptr;
    TClientDataSet* FPNTable = nullptr;
    TClientDataSet* FStandard = nullptr;
    TClientDataSet* FCurve = nullptr;
    TClientDataSet* FPoints = nullptr;
    TClientDataSet* FValveType = nullptr;
    TClientDataSet* FVTypeName = nullptr;
    TClientDataSet* FLanguages = nullptr;

    std::unique_ptr<tPressureClassField> FPressureClassField;
    TSizes FSizes{*this};
    TSortedSizes FSortedSizes[2]; // DN, ANSI
    bool FUseMasterSources = false;
    QString FMx6BackUpDirectory;
    QString FImportPath;
    bool FUseDIN = true;
    bool FUseKv = true;
    QStringList FVTDetailsList;

    // The load under way.
    TLayout FLayout = TLayout::lyCurrent;
    const TValveConvertFunction* FConvert = nullptr;
    std::vector<std::pair<TClientDataSet*, TTableSnapshot>> FBeforeConversion;
};

// The program's module; null before InitDatabases and after DoneDatabases.
TDataModuleVDB* DataModuleVDB();
void SetDataModuleVDB(std::unique_ptr<TDataModuleVDB> module);
