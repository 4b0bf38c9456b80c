#pragma once

// The substance calc module as a valve document places it: the module, its calc source, the main connector
// that carries the fluid inputs in and its results out, and one connector per given gas constant.

#include "calc/modules/CompoundCalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "fluids/cm/CMSubstances.h"

#include <memory>

class TCCMSubstances : public TCompoundCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCCMSubstances(TObject* owner = nullptr);
    ~TCCMSubstances() override;

    TCalcSource* GetCalcSource() const override;
    void SetCalcSource(TCalcSource* source) override;
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* container) override;
    virtual void Init();

    TCMSubstances& CMSubstances() const { return *fCMSubstancesX; }
    TCalcSource& OwnCalcSource() const { return *fCalcSourceSubstancesX; }
    TCalcConnector& MainConnector() const { return *fCalcConnectorSubstancesX; }
    TCalcConnector& EnterMConnector() const { return *fCalcConnectorEnterMX; }
    TCalcConnector& EnterRhoNConnector() const { return *fCalcConnectorEnterRhoNX; }
    TCalcConnector& EnterRiConnector() const { return *fCalcConnectorEnterRiX; }
    TCalcSwitch* GetChangePhase() const { return fCMSubstancesX->ChangePhase; }

    // The inner item behind a property of this module: the property names as the document knows them
    // ("P1", "Lambda", "Cp", ...); null for a name it does not publish (Range, Rho25, RhoLDeviation).
    TCalcItem* Property(const QString& Name) const;

    TNotifyEvent OnAfterCalculate;
    TNotifyEvent OnBeforeCalculate;
    TNotifyEvent OnUpdateData;
    tCalcChangeEvent OnAfterDataChange;
    tCalcChangeEvent OnBeforeDataChange;

private:
    void AfterCalculateTransfer(TObject* Sender);
    void AfterDataChangeTransfer(TObject* Sender, TCalcItem* Item);
    void BeforeCalculateTransfer(TObject* Sender);
    void BeforeDataChangeTransfer(TObject* Sender, TCalcItem* Item);
    void UpdateDataTransfer(TObject* Sender);

    TCMSubstances* fCMSubstancesX;
    std::unique_ptr<TCalcSource> fCalcSourceSubstancesX;
    TCalcConnector* fCalcConnectorSubstancesX;
    TCalcConnector* fCalcConnectorEnterMX;
    TCalcConnector* fCalcConnectorEnterRhoNX;
    TCalcConnector* fCalcConnectorEnterRiX;
};

// The main connector's pairs, outer item first, in their order.
extern const char* const cSubstancesInPairs[33];
extern const char* const cSubstancesOutPairs[26];
