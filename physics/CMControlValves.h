#pragma once

// The calc module of one operating point of a control valve: hands its items to tControlValve, writes the
// solved value and the results back and explains by message what the engine found.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "physics/ControlValve.h"

#include <memory>

class TCMControlValves : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMControlValves(TObject* owner = nullptr);
    ~TCMControlValves() override;

    void Calculate() override;
    // The three result switches are looked up again after a reset.
    void Storno() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    // The engine forgets its results; then the module calculates.
    void Reset();

    tControlValve& ControlValve() { return *fControlValve; }
    // Operating points after the first must not raise Kv when p2 is solved.
    bool SuppressKvLifting = false;
    bool GetIsPhaseCM() const;
    // The engine's trim code of the selected valve type and subtype.
    int TrimCode() const;
    // The valve-type index and subtype number as the valve database codes a trim; 0 for none.
    static int GetValveTypedetails(int ValveType, int Subtype);

    TDNVDataListSwitch* ValveType = nullptr;
    TCalcListSwitch* GlobeType = nullptr;
    TCalcListSwitch* RotaryType = nullptr;
    TCalcListSwitch* ButterflyType = nullptr;
    TCalcListSwitch* BallValveType = nullptr;
    TCalcListSwitch* CharacteristicType = nullptr;
    TCalcListSwitch* Phase = nullptr;
    TCalcListSwitch* CalculatedPhase = nullptr;
    TCalcListSwitch* PulpeType = nullptr;
    TCalcListSwitch* SubstanceType = nullptr;
    TCalcListSwitch* FlowState = nullptr;
    TCalcListSwitch* FlowType = nullptr;
    TCalcListSwitch* InwardFlow = nullptr;
    TCalcListSwitch* ViscosityNorm = nullptr;
    TCalcListSwitch* WhatToCalculate = nullptr;
    TCalcListSwitch* LowNoiseDesign = nullptr;
    TCalcSwitch* LineSize = nullptr;
    TCalcSwitch* HasSigmaData = nullptr;
    TDataMultiSwitch* PipeClass = nullptr;
    TDataMultiSwitch* ListDN = nullptr;
    TDataMultiSwitch* ListDN1 = nullptr;
    TModifyParameter* Seat = nullptr;
    TModifyParameter* DNV = nullptr;
    TModifyParameter* DNV1 = nullptr;
    TOutputParameter* kvsSuggMin = nullptr;
    TOutputParameter* kvsSuggMax = nullptr;
    TOutputParameter* KvKvs = nullptr;
    TModifyParameter* kvs = nullptr;
    TCalcSwitch* fl2func = nullptr;
    TCalcSwitch* Kcfunc = nullptr;
    TCalcSwitch* zyfunc = nullptr;
    TCalcSwitch* xtfunc = nullptr;
    TCalcSwitch* fdfunc = nullptr;
    TInOutParameter* kv = nullptr;
    TInOutParameter* qm = nullptr;
    TInOutParameter* p1 = nullptr;
    TInOutParameter* p2 = nullptr;
    TOutputParameter* dp = nullptr;
    TOutputParameter* dpc = nullptr;
    TOutputParameter* dpXc = nullptr;
    TOutputParameter* dpLimit = nullptr;
    TOutputParameter* x = nullptr;
    TOutputParameter* xc = nullptr;
    TModifyParameter* fl2_75 = nullptr;
    TModifyParameter* Kc_75 = nullptr;
    TModifyParameter* zy_75 = nullptr;
    TModifyParameter* xt_75 = nullptr;
    TModifyParameter* fd_75 = nullptr;
    TModifyParameter* fd_75c = nullptr;
    TModifyParameter* f1 = nullptr;
    TModifyParameter* f2 = nullptr;
    TModifyParameter* g1 = nullptr;
    TModifyParameter* g2 = nullptr;
    TInputParameter* phi0 = nullptr;
    TInputParameter* pv1 = nullptr;
    TInputParameter* pv2 = nullptr;
    TInputParameter* pl1 = nullptr;
    TInputParameter* tv1 = nullptr;
    TInputParameter* t1 = nullptr;
    TInputParameter* rho1 = nullptr;
    TInputParameter* rho2 = nullptr;
    TInputParameter* eta1 = nullptr;
    TInputParameter* kappa1 = nullptr;
    TInputParameter* pc = nullptr;
    TInputParameter* tc = nullptr;
    TInputParameter* DN1 = nullptr;
    TInputParameter* DN2 = nullptr;
    TInputParameter* cvr = nullptr;
    TInputParameter* pr = nullptr;
    TInputParameter* dr = nullptr;
    TInputParameter* aPSE = nullptr;
    TInputParameter* bSSE = nullptr;
    TInputParameter* xPulp = nullptr;
    TInputParameter* xFG1 = nullptr;
    TOutputParameter* fPulp = nullptr;
    TOverruleParameter* fl2 = nullptr;
    TOverruleParameter* Kc = nullptr;
    TOverruleParameter* zy = nullptr;
    TOverruleParameter* xt = nullptr;
    TOutputParameter* fk = nullptr;
    TOutputParameter* KcStar = nullptr;
    TOutputParameter* FlStar = nullptr;
    TOverruleParameter* fd = nullptr;
    TOutputParameter* h = nullptr;
    TOutputParameter* fp = nullptr;
    TOutputParameter* flp2 = nullptr;
    TOutputParameter* fr = nullptr;
    TOutputParameter* RE = nullptr;
    TOutputParameter* KvRed = nullptr;
    TOutputParameter* KvNC = nullptr;
    TOutputParameter* QmNC = nullptr;
    TOutputParameter* P1NC = nullptr;
    TOutputParameter* P2NC = nullptr;
    TOutputParameter* SigmaP = nullptr;
    TOutputParameter* SigmaId = nullptr;
    TOutputParameter* SigmaI = nullptr;
    TOutputParameter* SigmaCh = nullptr;
    TOutputParameter* SigmaMr = nullptr;
    TOutputParameter* SigmaV = nullptr;
    TOutputParameter* Sigma = nullptr;

private:
    const IValveDescription* SelectedValveDescription() const;
    void TransferInputs();
    void MarkUtilization();
    void SolveAndWriteBack();
    void WriteResults();
    void Check();
    void CheckFlowState(TCalcItem* R);
    void CheckSigmas(TCalcItem* R);
    void CheckFactorRelations();

    std::unique_ptr<tControlValve> fControlValve;
    // Writing a raised Kv back edits an item of this module; that edit must not start a second calculation
    // inside the first. A change from outside during a run asks for one more run instead.
    static constexpr int cMaxCalculationPasses = 8;
    bool fCalculating = false;
    bool fCalculateAgain = false;
    bool fWritingBack = false;
    bool fOwnEdit = false;
};
