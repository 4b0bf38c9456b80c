#pragma once

#include "calc/modules/CompoundCalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "databases/calcmodules/CMMaterialData.h"
#include "databases/calcmodules/CompoundParts.h"

#include <memory>

// The material-data module as a document uses it: the module, its calc source and one connector that
// carries the names, temperature, wall thickness and operating time in and the material values out. A new
// one takes its values from the material database.
class TCCMMaterialData : public TCompoundCalcModule
{
    MX_DECLARE_CLASS()
public:
    // Raises, after the database's box, when the name lists cannot be filled.
    explicit TCCMMaterialData(TObject* owner = nullptr);
    ~TCCMMaterialData() override;

    TCalcSource* GetCalcSource() const override;
    void SetCalcSource(TCalcSource* source) override;
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* container) override;

    TCMMaterialData& CalcModule() const { return *fCM; }
    TCalcSource& OwnCalcSource() const { return *fSource; }
    TCalcConnector& Connector() const { return *fConnector; }

    TCompoundEvents Events;

private:
    TCMMaterialData* fCM;
    std::unique_ptr<TCalcSource> fSource;
    TCalcConnector* fConnector;
};

// The pairs of the connector, document side first, in their order.
extern const char* const cMaterialDataInPairs[11];
extern const char* const cMaterialDataOutPairs[20];
