#pragma once

#include "oldimport/uVa4Interface.h"

class TSCMRegression;

// Imports the old curve records (file kind POL) into curve-regression documents, measured points included.
class TMxIRegression : public tVa4NormInterface
{
public:
    explicit TMxIRegression(TObject* owner = nullptr);
    ~TMxIRegression() override;

    // The private document exists from construction on.
    void CreateSCM() override {}
    // Regression documents only; another kind gets the error box and stays out.
    void AddSuperCalcModule(TSuperCalcModule* document) override;
    void ImportData(QByteArrayView Record) override;
    // The items, then in every served document the measured points of the private one.
    void ExportCalculation() override;

    // Fills the document from an old curve record; a count above the 30 points a record holds takes the 30.
    static void ImportVa4Data(TSCMRegression& Document, QByteArrayView Record);
};
