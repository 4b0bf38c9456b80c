#pragma once

// The calc module of the resistor structure behind the control valve of one operating point: divides the
// remaining pressure drop among the stages, sizes every stage and keeps a record of each.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/Resistor.h"
#include "physics/ResistorStructure.h"
#include "physics/SubstanceModuleOwner.h"

#include <memory>
#include <vector>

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

    const std::vector<std::unique_ptr<tAResistor>>& ResistorList() const { return fResistorList; }
    Extended GetCalculatedKvs() const;
    void ClearResistorList();
    tResistor& Resistor() { return *fResistor; }
    tResistorStructure& ResistorStructure() { return *fResistorStructure; }
    // The inlet pressure of the structure after the blow-off line's loss, bar.
    Extended P1eff() const { return fP1eff; }

    TCalcSwitch* SteamConverter;
    TCalcSwitch* FixedResistor;
    TCalcListSwitch* Phase;
    TDNVDataListSwitch* ValveType;
    TCalcListSwitch* FlowState;
    TCalcListSwitch* InwardFlow;
    TDataMultiSwitch* PipeClass;
    TCalcSwitch* UseResistors;
    TCalcListSwitch* ResistorType;
    TCalcSwitch* NKnown;
    TCalcSwitch* fl2func;
    TCalcSwitch* zyfunc;
    TCalcSwitch* xtfunc;
    TCalcSwitch* fdfunc;
    TInputParameter* t1;
    TInputParameter* h1;
    TInputParameter* DN2;
    TOutputParameter* kv;
    TInputParameter* qm;
    TInputParameter* p1;
    TInputParameter* dpl;
    TInputParameter* q1;
    TInputParameter* p2;
    TInputParameter* pv1;
    TInputParameter* rho1;
    TInputParameter* rho2;
    TInputParameter* kappa1;
    TInputParameter* pc;
    TModifyParameter* fl2_75;
    TModifyParameter* zy_75;
    TModifyParameter* xt_75;
    TModifyParameter* fd_75;
    TOverruleParameter* fl2;
    TOverruleParameter* zy;
    TOverruleParameter* xt;
    TOverruleParameter* fd;
    TInputParameter* MaSug;
    TModifyParameter* NRes;
    TInOutParameter* dRes;
    TOutputParameter* xRes;
    TOutputParameter* LARes;
    TOutputParameter* NBores;
    TOverruleParameter* ARes;
    TOutputParameter* DNRes;
    TOutputParameter* DNResMa;
    TOutputParameter* rho2Res;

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

    std::vector<std::unique_ptr<tAResistor>> fResistorList;
    std::unique_ptr<tResistor> fResistor;
    std::unique_ptr<tResistorStructure> fResistorStructure;
    bool fResistorListCleared = true;
    Extended fP1eff = NA;
    // The framework raises events while the constructor makes the items.
    bool fItemsMade = false;
};
