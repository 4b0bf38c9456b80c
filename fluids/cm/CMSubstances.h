#pragma once

// The calc module of the process fluid of one operating point: the inlet state, the choice of fluid, its
// constants and its state properties as calc items, computed through the substance property engine.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "fluids/uSubstanceCalc.h"

#include <QStringList>
#include <functional>
#include <memory>

class tCalcString;

// The constants of a substance's database record that the module shows. The substance database's record
// implements it beside its description-record interface.
class ISubstanceRecordData
{
public:
    virtual ~ISubstanceRecordData() = default;
    virtual bool FluidFound() const = 0;
    // Found under a name of another language.
    virtual bool IsTranslated() const = 0;
    virtual QString FluidNameText() const = 0;
    virtual QString Description() const = 0;
    virtual QString Formula() const = 0;
    virtual QString Manufacturer() const = 0;
    virtual void SetRhonRiM(TERhonRiM Value) = 0;
    // NA where the record has no value.
    virtual Extended M() const = 0;
    virtual Extended Zn() const = 0;
    virtual Extended Tt() const = 0;
    virtual Extended RhoN() const = 0;
    virtual Extended Ts() const = 0;
    virtual Extended Tc() const = 0;
    virtual Extended Pc() const = 0;
    virtual Extended RhoC() const = 0;
    virtual Extended Zc() const = 0;
    virtual Extended Omega() const = 0;
    virtual Extended My() const = 0;
    virtual Extended CfLiquid() const = 0;
    virtual Extended Rho25() const = 0;
    // The natural-gas composition the record carries; null when it has none.
    virtual tAGAConcentration* Composition() = 0;
};

// Where the module's three fluid lists and the translations of the substance database come from; the
// substance database installs them at start. Unset members give empty lists and keep names as they are.
struct TSubstanceListSource
{
    std::function<QStringList()> SubstanceNames;
    std::function<QStringList()> ExtFluidNames;
    std::function<QString(const QString&)> TranslatedSubstanceName;
    // The user-interface language went over to the database.
    std::function<void()> FollowLanguage;
    // The constants of a fluid switch's record that does not offer them itself; null when there are none.
    std::function<std::unique_ptr<ISubstanceRecordData>(IPropertyDescription&)> RecordData;
};
TSubstanceListSource& SubstanceListSource();

class TCMSubstances : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMSubstances(TObject* owner = nullptr);
    ~TCMSubstances() override;

    void Loaded() override;
    void DoAfterNewConnection() override;
    void DoAfterTranslate() override;
    void Calculate() override;
    void Storno() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;

    virtual void InitSwitches();
    virtual void StornoConstants();

    void SetPhaseCheck(bool Value) { FPhaseCheck = Value; }
    bool PhaseCheck() const { return FPhaseCheck; }
    // Off: a change of Phase keeps the values the user entered.
    bool ClearOnPhaseChange() const { return fClearOnPhaseChange; }
    void SetClearOnPhaseChange(bool Value) { fClearOnPhaseChange = Value; }
    // On: a saturated state is always taken on its vapour side, whatever the phase handed in. The state behind
    // a valve gives the gas part of a flashing liquid's mixture; its liquid part is the inlet's.
    bool SaturatedAsVapour() const { return fSaturatedAsVapour; }
    void SetSaturatedAsVapour(bool Value) { fSaturatedAsVapour = Value; }
    void CheckPhaseVisibleIndexes();
    void CheckRho1CanBeOverruled();
    static void DoCheckRho1CanBeOverruled(TCalcItem* z1, TCalcItem* rho1, int SubstanceType, int Phase,
                                          int GasMedium);
    void CalculateT2(Extended& T2, Extended& X2, Extended P2, Extended H1, TECVFlowState FlowState, bool KeepT2);

    void ClearAllPhaseSpecificValues();
    void CheckConcentrationList();
    void ConcentrationChanged();

    TSubstanceCalc& SubstanceCalc() { return *FSubstanceCalc; }

    TCalcListSwitch* Phase = nullptr;
    TCalcListSwitch* Range = nullptr;
    TCalcListSwitch* DisplayPhase = nullptr;
    TCalcListSwitch* CalculatedPhase = nullptr;
    TCalcListSwitch* SubstanceType = nullptr;
    TCalcListSwitch* SaturatedPhase = nullptr;
    TCalcSwitch* Flashing = nullptr;
    TCalcListSwitch* GasMedium = nullptr;
    TCalcListSwitch* PulpeType = nullptr;
    TCalcListSwitch* HumidityType = nullptr;
    TCalcListSwitch* StandardConditions = nullptr;
    TCalcListSwitch* RhoNRiM = nullptr;
    TCalcListSwitch* ViscosityType = nullptr;
    TFluidDataMultiSwitch* FluidName = nullptr;
    TDataListSwitch* ExtFluids = nullptr;
    TDataListSwitch* Concentration = nullptr;
    tCalcString* Description = nullptr;
    tCalcString* Manufacturer = nullptr;
    tCalcString* Formula = nullptr;
    TCalcSwitch* ChangePhase = nullptr;
    TCalcSwitch* UseExtFluid = nullptr;
    TCalcSwitch* MessageIfChangePhase = nullptr;
    TInputParameter* T1 = nullptr;
    TInputParameter* p1 = nullptr;
    TInputParameter* TN0 = nullptr;
    TInputParameter* PN0 = nullptr;
    TModifyParameter* Tt = nullptr;
    TModifyParameter* Ts = nullptr;
    TModifyParameter* Tc = nullptr;
    TModifyParameter* Pc = nullptr;
    TModifyParameter* Zc = nullptr;
    TModifyParameter* Omega = nullptr;
    TModifyParameter* My = nullptr;
    TModifyParameter* RhoC = nullptr;
    TModifyParameter* Zn = nullptr;
    TModifyParameter* Rho25 = nullptr;
    TOverruleParameter* PhiRel = nullptr;
    TInputParameter* XSpec = nullptr;
    TInputParameter* xPulp = nullptr;
    TInputParameter* FnTr = nullptr;
    TInputParameter* FnF = nullptr;
    TInputParameter* FF = nullptr;
    TOverruleParameter* kappa1 = nullptr;
    TModifyParameter* Ri = nullptr;
    TModifyParameter* M = nullptr;
    TModifyParameter* RhoN = nullptr;
    TOverruleParameter* rho1 = nullptr;
    TOverruleParameter* v1 = nullptr;
    TOverruleParameter* z1 = nullptr;
    TOverruleParameter* pv1 = nullptr;
    TOverruleParameter* tv1 = nullptr;
    TOverruleParameter* Pl1 = nullptr;
    TOverruleParameter* tl1 = nullptr;
    TOverruleParameter* eta1 = nullptr;
    TOverruleParameter* Ny1 = nullptr;
    TModifyParameter* cf = nullptr;
    TOverruleParameter* Lambda1 = nullptr;
    TOverruleParameter* H1 = nullptr;
    TOverruleParameter* Dhv = nullptr;
    TOverruleParameter* S1 = nullptr;
    TOverruleParameter* cp1 = nullptr;
    TOverruleParameter* cv1 = nullptr;
    TOutputParameter* PvW = nullptr;
    TOutputParameter* xMv = nullptr;
    TOutputParameter* RhoLDeviation = nullptr;

private:
    void Run();
    teSubstanceType EffectiveType() const;
    ISubstanceRecordData* Record() const;
    IPropertyCurves* Curves() const;
    void TakeRecord(teSubstanceType t);
    void TakeWaterConstants();
    void SetUtilized(teSubstanceType t);
    void SetUtilizedForMoistGas(bool Moist);
    void SetUtilizedForStandard();
    void SetUtilizedForLiquids(teSubstanceType t);
    void SetUtilizedForVapour(teSubstanceType t);
    void SetUtilizedForGasOp(teSubstanceType t);
    void SetUtilizedForGas(teSubstanceType t);
    bool Rho1IsFree() const;
    bool EngineGasIsMoist() const;
    void GiveInputs(teSubstanceType t);
    void TakeResults(teSubstanceType t);
    // The checks at the end of a calculation; true when the chosen phase conflicts with the computed one.
    bool Check(teSubstanceType t);
    void AutomaticPhase(bool& PhaseConflict);
    void Diagnose(teSubstanceType t, bool PhaseConflict);
    void CheckParametersForVapour();
    void CheckParametersForGas();
    void CheckByRhoNRiM();

    std::unique_ptr<TSubstanceCalc> FSubstanceCalc;
    // The view of the fluid switch's record made by the database, and the record it shows.
    mutable std::unique_ptr<ISubstanceRecordData> fRecordData;
    mutable const IPropertyDescription* fRecordDataOf = nullptr;
    bool fClearOnPhaseChange = true;
    bool FPhaseCheck = true;
    bool fSaturatedAsVapour = false;
    // The reactions wait until every item exists.
    bool fCreated = false;
    // A result taken over tells its change to modules that may ask this one again: that asks for one more run
    // after this one, not a run inside it, whose messages the outer run's start has already cleared.
    bool fCalculating = false;
    bool fCalculateAgain = false;
};
