#pragma once

// The flow conversion of one operating point as a document places it: the conversion module, its calc source,
// a main connector for the state and settings and one connector per kind of entered flow. The module's input
// switches choose the connector that carries the entered flow in and the others out.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"

#include <memory>

// Its own header declares a gas-medium enumeration of its own, which the fluid headers declare as well.
class TCMAllFlow;

class TCCMAllFlow : public TCompoundCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCCMAllFlow(TObject* owner = nullptr);
    ~TCCMAllFlow() override;

    TCalcSource* GetCalcSource() const override;
    // Every connector's source, in the order main, Qm, QvQn, QnTr, QnF.
    void SetCalcSource(TCalcSource* source) override;
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* container) override;

    TCMAllFlow& CMFlowX() const { return *fCMFlowX; }
    // The inner module as a calc module.
    TCalcModule& FlowModule() const;
    TCalcSource& CalcSourceFlowX() const { return *fCalcSourceFlowX; }
    TCalcConnector& CalcConnectorFlowX() const { return *fCalcConnectorFlowX; }
    TCalcConnector& CalcConnectorInpQmX() const { return *fCalcConnectorInpQmX; }
    TCalcConnector& CalcConnectorInpQvQnX() const { return *fCalcConnectorInpQvQnX; }
    TCalcConnector& CalcConnectorInpQnTrX() const { return *fCalcConnectorInpQnTrX; }
    TCalcConnector& CalcConnectorInpQnFX() const { return *fCalcConnectorInpQnFX; }

    // The inner module's items. A setter makes the module's member refer to another item; the items stay
    // owned by the module.
#define CV_FLOW_ITEM(Name, Type)                                                                             \
    Type* Get##Name() const;                                                                                 \
    void Set##Name(Type* Value);
    CV_FLOW_ITEM(Phase, TCalcListSwitch)
    CV_FLOW_ITEM(GasMedium, TCalcListSwitch)
    CV_FLOW_ITEM(QmOrQv, TCalcListSwitch)
    CV_FLOW_ITEM(QmOrQvMoist, TCalcListSwitch)
    CV_FLOW_ITEM(StandardConditions, TCalcListSwitch)
    CV_FLOW_ITEM(Qm, TInOutParameter)
    CV_FLOW_ITEM(Qn, TInOutParameter)
    CV_FLOW_ITEM(QnTr, TInOutParameter)
    CV_FLOW_ITEM(QnF, TInOutParameter)
    CV_FLOW_ITEM(Qv, TInOutParameter)
    CV_FLOW_ITEM(Rho, TInputParameter)
    CV_FLOW_ITEM(RhoN, TInputParameter)
    CV_FLOW_ITEM(p1, TInputParameter)
    CV_FLOW_ITEM(t1, TInputParameter)
    CV_FLOW_ITEM(TN0, TInputParameter)
    CV_FLOW_ITEM(PN0, TInputParameter)
    CV_FLOW_ITEM(z1, TInputParameter)
    CV_FLOW_ITEM(zn, TInputParameter)
    CV_FLOW_ITEM(PhiRel, TInputParameter)
    CV_FLOW_ITEM(pvw1, TInputParameter)
#undef CV_FLOW_ITEM

    // Kept for the owner; nothing here fires them.
    TNotifyEvent AfterCalculate;
    TNotifyEvent BeforeCalculate;
    // Fired with this compound module as sender when its module's source reports.
    TNotifyEvent OnAfterCalculate;
    TNotifyEvent OnBeforeCalculate;
    TNotifyEvent OnUpdateData;
    tCalcChangeEvent OnAfterDataChange;
    tCalcChangeEvent OnBeforeDataChange;

private:
    void Init();
    void AfterCalculateTransfer(TObject* Sender);
    void AfterDataChangeTransfer(TObject* Sender, TCalcItem* Item);
    void BeforeCalculateTransfer(TObject* Sender);
    void BeforeDataChangeTransfer(TObject* Sender, TCalcItem* Item);
    void UpdateDataTransfer(TObject* Sender);

    TCMAllFlow* fCMFlowX;
    std::unique_ptr<TCalcSource> fCalcSourceFlowX;
    TCalcConnector* fCalcConnectorFlowX;
    TCalcConnector* fCalcConnectorInpQmX;
    TCalcConnector* fCalcConnectorInpQvQnX;
    TCalcConnector* fCalcConnectorInpQnTrX;
    TCalcConnector* fCalcConnectorInpQnFX;
};
