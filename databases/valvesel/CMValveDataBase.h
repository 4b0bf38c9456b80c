/*
 * Turns the located valve record, or the typical values of a valve type, into the coefficients,
 * sizes and limits held by the module's calculation items. Calculate drives the work: it fills
 * empty lists, has GetValveModifiers refresh the items, settles which of them are in use, and then
 * runs the base class calculation. GetValveModifiers branches on whether a database valve is in
 * force, and both branches end in DefaultValveValues, which closes the gaps. The typical values
 * come from FilterValveDat7, which stores them in the record itself. The items are the shared
 * state, so an item the user has modified mostly keeps its value while the rest follow the record.
 */
#pragma once

// The valve selection module: the chain of switches through which a control-valve calculation picks a valve
// from the valve database, locates it into the valve description of its ValveType switch and carries the
// valve's data (or the typical values of its type) into the calculation.

#include "calc/items/CalcItem.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "databases/valves/ValveFactorFormulas.h"

#include <functional>
#include <vector>

class tValveDescription;
class TClientDataSet;

// Valve types by the index of the ValveType switch.
enum teCVValveTypes : Byte
{
    // The values count from 0, while EquivalentValveTypeID is handed the switch index plus one:
    // vtGlobe (0) goes in as 1, vtBall (3) as 4. Inserting a value in the middle would shift the
    // ones after it.
    vtGlobe,
    vtRotary,
    vtButterfly,
    vtBall,
    vtOther,
    vtSlide,
    vtAxial,
    vtAngle,
    vtContinuous,
    vtDiaphragm
};

// Globe, angle, continuous and diaphragm valves share the globe trims.
bool IsGlobeLike(int ValveTypeIndex);

// The trim switch's index from the located valve's stored trim code; the valve dialogs use it too.
void SetTrimSwitchIndex(TCalcListSwitch* TrimSwitch, TDNVDataListSwitch* ValveType);

// The located record is not kept in a field. Methods ask VD() for it again and test for null, so a
// change of valve on the ValveType switch takes effect at the next call.
class TCMValveDatabase : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMValveDatabase(TObject* owner = nullptr);
    ~TCMValveDatabase() override;

    // The engines' formulas, under the names they have always had here.
    static Extended CalculateXfZ(Extended C, Extended Fd, Extended FL2, Extended p1)
    {
        return TValveFactorFormulas::CalculateXfZ(C, Fd, FL2, p1);
    }
    static Extended CalculateXfZPerforatedPlug(Extended dH, Extended Fd, Extended FL2, Extended p1)
    {
        return TValveFactorFormulas::CalculateXfZPerforatedPlug(dH, Fd, FL2, p1);
    }
    // The result comes back through Fd. DefaultValveValues starts it at NA and asks for the
    // opening at 0.75 of Kvs; it may pass a null ValveDescription.
    static void Calculatefd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int ValveTypeId,
                            int TrimType, teCvInwardFlow InwardFlow, bool UseCurves,
                            const IValveDescription* ValveDescription)
    {
        TValveFactorFormulas::Calculatefd(Fd, Fd75, Kv, Kvs, ValveTypeId, TrimType, InwardFlow, UseCurves,
                                          ValveDescription);
    }
    // Takes the stored values directly, where Calculatefd takes the whole valve description.
    static void CorrectedModifier7Fd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int ValveTypeId,
                                     int TrimType, teCvInwardFlow InwardFlow, const trValveDataStore* Store)
    {
        TValveFactorFormulas::CorrectedModifier7Fd(Fd, Fd75, Kv, Kvs, ValveTypeId, TrimType, InwardFlow,
                                                   Store);
    }

    // Framework.
    void Calculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    void Storno() override;
    void DoAfterTranslate() override;
    virtual void ResetChecks(bool Value);

    // Lists.
    void InitSwitches();
    // A calculation calls this when ValveType has no entries, and the manufacturer and pipe class
    // versions on the same condition for their lists, so an emptied list is filled again by the
    // next run.
    void InitSwitchesValveType();
    void InitSwitchesManufacturer();
    void InitSwitchesPipeClass();
    void FillSeriesList();
    void FillAllValvesList();
    void FillListPNList();
    void FillListDNList();

    // Keys and filters.
    void SetManufacturerKey(int Value);
    void SetSeriesKey(int Value);
    void SetValvesKey(int Value);
    void SetPipeClassKey(int Value);
    void SetValveTypeKey(int Value);
    void FilterSeries();
    void FilterCVBase(bool GetValve, bool FillList);
    void FilterPNTable();
    void FilterValveDat7();
    void StoreValveModifiers(bool FromTable);

    // Resolution of the chosen texts.
    void GetVManufacturerFromCVManufacturer();
    void GetVSeriesFromCVSeries();
    // The comments of the maker and the series found, in the language shown.
    void RefreshDescriptionComments();
    void GetValveFromCVBase(bool ClearValues);
    void SelectValve();
    void GetValveValuesFromTables();

    // Switches.
    void SetTrimSwitch(TDNVDataListSwitch* ValveTypeSwitch);
    void CheckTrimTypeCanBeModified();
    // GetValveModifiersOfValve passes true when the user's plug, flow direction, type or trim
    // departs from the record, because the record's curves then no longer describe the chosen
    // valve.
    void SetNoFunc(bool Value);
    void ClearAllValveSpecificValues();

    // Values of the chosen valve.
    void GetValveModifiers();
    // NA for an argument means that the caller has no value for it, and a stored or derived one is
    // used. IgnoreValveValues also discards fl2, zy, xt and fd when they are given; it has no
    // effect on the other arguments.
    void DefaultValveValues(Extended f1v, Extended f2v, Extended g1v, Extended g2v, Extended fl2, Extended zy,
                            Extended xt, Extended fd, Extended Kc, Extended rwv, Extended uMaxCavV,
                            Extended uMaxNoCavV, Extended uMaxFlashingV, Extended uMaxPartCavV,
                            bool IgnoreValveValues);
    // NA when there is no record or the record has no usable figure; GetCalculatedKvs is the
    // variant that always yields a number.
    Extended GetKvs() const;
    Extended GetCalculatedKvs() const;
    // This and the two size texts below are empty without a located record, so a caller has to
    // expect an empty string.
    QString GetPN() const;
    QString GetDN() const;
    QString GetDN1() const;
    // These three look up the text of their list in the database table first. The record is the
    // fallback, used when the text names no row.
    void GetPNFromTable();
    void GetDNFromTable();
    void GetDN1FromTable();

    // The owner's "UseStoredValveData"; false without an owner or such a property.
    bool GetUseStoredData() const;
    void SetUseStoredData(bool Value);
    bool AskToUseStoredValveData();
    bool IsCloning() const;

    // The record the ValveType switch owns; null when the switch carries no real one.
    tValveDescription* VD() const;

    TCalcListSwitch* TrimSwitch() const { return fTrimSwitch; }
    // FilterValveDat7 fills this from GetValveTypedetails, so it is not the plain index of the
    // trim switch.
    int TrimType() const { return fTrimType; }
    int PipeClassKey() const { return fPipeClassKey; }
    int ValveTypeKey() const { return fValveTypeKey; }
    int ManufacturerKey() const { return fManufacturerKey; }
    int SeriesKey() const { return fSeriesKey; }
    int ValvesKey() const { return fValvesKey; }
    // Worked out anew on each call from kvs, Suggestedkvs and kv, so it can change between two
    // calls in the same run.
    Extended CalculatedKvs() const { return GetCalculatedKvs(); }
    bool UseStoredValveData() const { return GetUseStoredData(); }
    bool NoFunc() const { return FNoFunc; }
    // Empty until SetResetProc is called. Calling an empty std::function throws, so test it first.
    const std::function<void()>& ResetProc() const { return FResetProc; }
    void SetResetProc(std::function<void()> Proc) { FResetProc = std::move(Proc); }

    // The calculation dereferences the items without testing them, so they must have been created
    // before the first active run.
    TDNVDataListSwitch* ValveType = nullptr;
    // FilterValveDat7 reads one of these four trim switches, chosen by the equivalent valve type
    // id: 1 globe, 2 rotary, 3 butterfly, 4 ball.
    TCalcListSwitch* GlobeType = nullptr;
    TCalcListSwitch* RotaryType = nullptr;
    TCalcListSwitch* ButterflyType = nullptr;
    TCalcListSwitch* BallValveType = nullptr;
    TCalcSwitch* ValveFromDatabase = nullptr;
    TCalcSwitch* FilterValveDatabase = nullptr;
    // While unchecked, the curve switches follow the record. Once checked, the user's own choice
    // in them is left alone.
    TCalcSwitch* ValveCanBeModified = nullptr;
    TCalcSwitch* ValveFromVa4Database = nullptr;
    TDataMultiSwitch* VManufacturer = nullptr;
    TDataMultiSwitch* VSeries = nullptr;
    TDataMultiSwitch* AllValves = nullptr;
    TDataMultiSwitch* OnlyFittingValves = nullptr;
    TCalcListSwitch* CharacteristicType = nullptr;
    TCalcListSwitch* InwardFlow = nullptr;
    TDataMultiSwitch* PipeClass = nullptr;
    TCalcListSwitch* Phase = nullptr;
    // While checked, the inlet size list is not overwritten with the record's inlet size.
    TCalcSwitch* LineValveSize = nullptr;
    TDataMultiSwitch* ListDN = nullptr;
    TDataMultiSwitch* ListDN1 = nullptr;
    // Each of these switches chooses between a curve of the valve and a fixed value. When the
    // record has the curve and the switch is checked, the matching fixed item is not utilized.
    TCalcSwitch* fl2Func = nullptr;
    TCalcSwitch* KcFunc = nullptr;
    TCalcSwitch* SigmaMrFunc = nullptr;
    TCalcSwitch* zyFunc = nullptr;
    TCalcSwitch* xtFunc = nullptr;
    TCalcSwitch* fdFunc = nullptr;
    TModifyParameter* DNV = nullptr;
    TModifyParameter* DNV1 = nullptr;
    TModifyParameter* Seat = nullptr;
    TModifyParameter* kvs = nullptr;
    TInputParameter* kv = nullptr;
    TInputParameter* p1 = nullptr;
    TModifyParameter* fl2_75 = nullptr;
    TModifyParameter* Kc_75 = nullptr;
    TModifyParameter* zy_75 = nullptr;
    TModifyParameter* xt_75 = nullptr;
    TModifyParameter* fd_75 = nullptr;
    // The Fd that Calculatefd derives from fd_75 at 0.75 of Kvs. The default zy_75 is computed
    // from this one, not from fd_75.
    TModifyParameter* fd_75c = nullptr;
    // Utilized when the globe trim is the multi-hole plug and fd_75 is itself in use.
    TInputParameter* n0 = nullptr;
    TModifyParameter* uMaxNoCav = nullptr;
    TModifyParameter* uMaxCav = nullptr;
    TModifyParameter* uMaxPartCav = nullptr;
    TModifyParameter* uMaxFlashing = nullptr;
    TModifyParameter* phi0 = nullptr;
    TCalcListSwitch* ReferenceUnit = nullptr;
    // The calculation units of cvr, pr and dr follow ReferenceUnit and must be set before a record
    // value is converted.
    TModifyParameter* cvr = nullptr;
    TModifyParameter* pr = nullptr;
    TModifyParameter* dr = nullptr;
    TModifyParameter* rw = nullptr;
    TModifyParameter* aPSE = nullptr;
    TModifyParameter* bSSE = nullptr;
    TInputParameter* Suggestedkvs = nullptr;
    TInputParameter* MinDN = nullptr;
    TCalcListSwitch* LowNoiseDesign = nullptr;
    TModifyParameter* dLaCo = nullptr;
    // f1, f2, g1 and g2 have no switch: if the record holds a function for one of them, the item
    // is marked as calculated and gets no default.
    TModifyParameter* f1 = nullptr;
    TModifyParameter* f2 = nullptr;
    TModifyParameter* g1 = nullptr;
    TModifyParameter* g2 = nullptr;
    TModifyParameter* dLGas0500 = nullptr;
    TModifyParameter* dLGas1000 = nullptr;
    TModifyParameter* dLGas2000 = nullptr;
    TModifyParameter* dLGas4000 = nullptr;
    TModifyParameter* dLLiq0500 = nullptr;
    TModifyParameter* dLLiq1000 = nullptr;
    TModifyParameter* dLLiq2000 = nullptr;
    TModifyParameter* dLLiq4000 = nullptr;
    TModifyParameter* Stroke = nullptr;
    TModifyParameter* Strut = nullptr;
    TModifyParameter* PNV = nullptr;
    TDataMultiSwitch* ListPN = nullptr;
    TCalcListSwitch* NoiseNormLiquid = nullptr;
    TCalcListSwitch* NoiseNormGas = nullptr;
    TCalcRelevantString* SndDN;

    // The 55 items whose rights follow the valve-data flags.
    std::vector<TCalcItem*> ValveDataItems() const;

private:
    void CreateItems();
    void DeclareItems();
    void ValveDataFlagsChanged(TCalcItem* Changed);
    void ReactToInput(TCalcItem* Item);
    void CalculateOnce();
    void KvsUnitChanged();
    void PipeClassChanged();
    void ValveTypeChanged();
    // The id of the valve type this module shows, 0 when it is not in the valve database.
    int ValveTypeIdOfOwnType() const;
    void RebuildFittingValveText();
    void KeepStoredValve(bool SetSeries);
    bool AnsiByPipeClass() const;
    int StandardOfCurrentPipeClass() const;
    bool LocateCurrentPipeClass() const;
    void ProcessFunctionStuff(teVMs Kind, TCalcSwitch* Switch, TCalcItem* Item);
    void ProcessNoiseFunctionStuff(teVMs Kind, TCalcItem* Item);
    void SetXFuncSwitch(TCalcSwitch* Switch, teVMs Kind, bool Off);
    void GetValveModifiersWithoutValve();
    void GetValveModifiersOfValve(tValveDescription& D);
    bool Loading() const { return GetIsLoading(); }
    bool IsLiquidPhase() const;
    bool MultiholePlug() const;

    int fPipeClassKey = 0;
    int fValveTypeKey = 0;
    int fManufacturerKey = 0;
    int fSeriesKey = 0;
    int fValvesKey = 0;
    // May be null, so test it before reading the trim.
    TCalcListSwitch* fTrimSwitch = nullptr;
    int fTrimType = 0;
    bool fClearAllValveSpecificValues = false;
    std::function<void()> FResetProc;
    bool FNoFunc = false;
    // Upper bound for inputs that keep setting each other off, so that Calculate returns even if
    // the values never settle.
    static constexpr int cMaxCalculationPasses = 8;
    bool fCalculating = false;
    bool fCalculateAgain = false;
    // The valve id of each entry of AllValves.
    std::vector<int> fAllValveIds;
};
