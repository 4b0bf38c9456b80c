#pragma once

// The calc module of the resistor structure behind the control valve of one operating point: divides the
// remaining pressure drop among the stages, sizes every stage and keeps a record of each.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "databases/valves/ValveDescription.h"
#include "physics/Resistor.h"
#include "physics/ResistorStructure.h"
#include "physics/SubstanceModuleOwner.h"

#include <memory>
#include <vector>

class TCMSubstances;
class TStageSubstances;

// One stage of the structure, in the engines' units.
class tAResistor
{
public:
    void SetValuesLiquid(Extended t1, Extended p1, Extended p2, Extended kv, Extended rho1, Extended la,
                         Extended nBores, Extended dRes, Extended nARes, Extended nDNres);
    void SetValuesGas(Extended t1, Extended p1, Extended p2, Extended kv, Extended rho1, Extended rho2, Extended ma,
                      Extended dnx, Extended dn03, Extended dn07, Extended dn10, Extended la, Extended nBores,
                      Extended dRes, Extended nARes, Extended nDNres);

    Extended t1 = 0, p1 = 0, p2 = 0, kv = 0, rho1 = 0, rho2 = 0, ma = 0, dnx = 0, dn03 = 0, dn07 = 0, dn10 = 0;
    Extended la = 0, dRes = 0, nBores = 0, nARes = 0, nDNres = 0;
};

class TCMResistor : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMResistor(TObject* owner = nullptr);
    ~TCMResistor() override;

    void Calculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    void DoAfterTranslate() override;

    // Fills ValveType with the valve-type names of the valve database, in its language and order.
    virtual void InitSwitches();
    int ValveTypeKey() const { return fValveTypeKey; }
    // A new key finds the typical values of its valve type again.
    void SetValveTypeKey(int Key);
    // Selects the typical-values rows of the valve type, the Kvs and the flow direction and stores the first.
    void FilterValveDat7();
    void StoreValveModifiers();
    // The stored typical values into fl2_75, xt_75, fd_75, zy_75, unless the user set them.
    void GetValveModifiers();
    const trValveDataStore& ValveDataStore() const { return fValveDataStore; }
    // The module's own copy of the document's substance module of operating point 1; null when the owner
    // offers none.
    TCMSubstances* CMSubstances() const { return fCMSubstances; }

    const std::vector<std::unique_ptr<tAResistor>>& ResistorList() const { return fResistorList; }
    Extended GetCalculatedKvs() const;
    void ClearResistorList();
    tResistor& Resistor() { return *fResistor; }
    tResistorStructure& ResistorStructure() { return *fResistorStructure; }
    // The inlet pressure of the structure after the blow-off line's loss, bar.
    Extended P1eff() const { return fP1eff; }

    TCalcSwitch* SteamConverter = nullptr;
    TCalcSwitch* FixedResistor = nullptr;
    TCalcListSwitch* Phase = nullptr;
    TDNVDataListSwitch* ValveType = nullptr;
    TCalcListSwitch* FlowState = nullptr;
    TCalcListSwitch* InwardFlow = nullptr;
    TDataMultiSwitch* PipeClass = nullptr;
    TCalcSwitch* UseResistors = nullptr;
    TCalcListSwitch* ResistorType = nullptr;
    TCalcSwitch* NKnown = nullptr;
    TCalcSwitch* fl2func = nullptr;
    TCalcSwitch* zyfunc = nullptr;
    TCalcSwitch* xtfunc = nullptr;
    TCalcSwitch* fdfunc = nullptr;
    TInputParameter* t1 = nullptr;
    TInputParameter* h1 = nullptr;
    TInputParameter* DN2 = nullptr;
    TOutputParameter* kv = nullptr;
    TInputParameter* qm = nullptr;
    TInputParameter* p1 = nullptr;
    TInputParameter* dpl = nullptr;
    TInputParameter* q1 = nullptr;
    TInputParameter* p2 = nullptr;
    TInputParameter* pv1 = nullptr;
    TInputParameter* rho1 = nullptr;
    TInputParameter* rho2 = nullptr;
    TInputParameter* kappa1 = nullptr;
    TInputParameter* pc = nullptr;
    TModifyParameter* fl2_75 = nullptr;
    TModifyParameter* zy_75 = nullptr;
    TModifyParameter* xt_75 = nullptr;
    TModifyParameter* fd_75 = nullptr;
    TOverruleParameter* fl2 = nullptr;
    TOverruleParameter* zy = nullptr;
    TOverruleParameter* xt = nullptr;
    TOverruleParameter* fd = nullptr;
    TInputParameter* MaSug = nullptr;
    TModifyParameter* NRes = nullptr;
    TInOutParameter* dRes = nullptr;
    TOutputParameter* xRes = nullptr;
    TOutputParameter* LARes = nullptr;
    TOutputParameter* NBores = nullptr;
    TOverruleParameter* ARes = nullptr;
    TOutputParameter* DNRes = nullptr;
    TOutputParameter* DNResMa = nullptr;
    TOutputParameter* rho2Res = nullptr;

private:
    void Run();
    teResistorType Kind() const;
    bool Liquid() const { return Phase->GetSwitchStatus() == 0; }
    void Utilize(std::initializer_list<TCalcItem*> Items, bool Value);
    void UpdateUtilization(teResistorType Kind);
    void InitResistor();
    void UpdateResistor(int K);
    void AddResistor(int K);
    void Messages();
    void CloneDocumentSubstances();
    // The document's substance module that the clone was made from; null when there is none.
    TCMSubstances* DocumentSubstances() const;
    void LookUpValveType();

    std::vector<std::unique_ptr<tAResistor>> fResistorList;
    std::unique_ptr<tResistor> fResistor;
    std::unique_ptr<tResistorStructure> fResistorStructure;
    bool fResistorListCleared = true;
    Extended fP1eff = NA;
    int fValveTypeKey = 0;
    trValveDataStore fValveDataStore = EmptyValveDataStore();
    // Owned by the module as one of its components.
    TCMSubstances* fCMSubstances = nullptr;
    std::unique_ptr<TStageSubstances> fStageSubstances;
    // The framework raises events while the constructor makes the items.
    bool fItemsMade = false;
};
