#pragma once

#include "calc/modules/CompoundCalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "databases/calcmodules/CMNormPipeThickness.h"
#include "databases/calcmodules/CompoundParts.h"

#include <memory>

// The pipe-dimension module as a document uses it: the module, its calc source and three connectors. The
// way of entry switches the connectors: by pipe class, DN and PN the looked-up dimensions flow out; by outer
// diameter and wall thickness those flow in and the inner diameter out; by the inner diameter nothing flows.
class TCCMNormPipeThickness : public TCompoundCalcModule
{
    MX_DECLARE_CLASS()
public:
    // Raises, after the database's box, when the pipe classes cannot be read.
    explicit TCCMNormPipeThickness(TObject* owner = nullptr);
    ~TCCMNormPipeThickness() override;

    TCalcSource* GetCalcSource() const override;
    void SetCalcSource(TCalcSource* source) override;
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* container) override;
    void SetActive(bool value) override { TCompoundCalcModule::SetActive(value); }

    int GetFirstPNIndex() const { return fCM->GetFirstPNIndex(); }
    int FirstDNIndex1(Extended diameter, Extended thickness) { return fCM->FirstDNIndex1(diameter, thickness); }
    int FirstDNIndex2(const QString& dnName, Extended diameter) { return fCM->FirstDNIndex2(dnName, diameter); }
    int FirstDNIndex3(Extended diameter) { return fCM->FirstDNIndex3(diameter); }

    TCMNormPipeThickness& CalcModule() const { return *fCM; }
    TCalcSource& OwnCalcSource() const { return *fSource; }
    TCalcConnector& ConnectorInputs() const { return *fConnector; }
    TCalcConnector& ConnectorPNDN() const { return *fConnectorPNDN; }
    TCalcConnector& ConnectorDaTp() const { return *fConnectorDaTp; }

    TCalcListSwitch* EnterDi() const { return fCM->EnterDi; }
    TDataListSwitch* DN() const { return fCM->DN; }
    TDataListSwitch* PipeClass() const { return fCM->PipeClass; }
    TDataListSwitch* PN() const { return fCM->PN; }
    TCalcSwitch* CheckP1() const { return fCM->CheckP1; }
    TModifyParameter* DaP() const { return fCM->DaP; }
    TInOutParameter* DiP() const { return fCM->DiP; }
    TModifyParameter* tP() const { return fCM->tP; }
    TInputParameter* P1() const { return fCM->P1; }
    TInputParameter* DNV() const { return fCM->DNV; }

    TCompoundEvents Events;

private:
    TCMNormPipeThickness* fCM;
    std::unique_ptr<TCalcSource> fSource;
    TCalcConnector* fConnector;
    TCalcConnector* fConnectorPNDN;
    TCalcConnector* fConnectorDaTp;
};
