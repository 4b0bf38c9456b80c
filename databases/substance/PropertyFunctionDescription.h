#pragma once

#include "databases/curves/FunctionDescription.h"

class TDataModuleCDSSubstance;

// A property curve of a substance: the row of PROCurve that PROCross names for the property and substance.
class tPropertyFunctionDescription : public tCustomFunctionDescription
{
public:
    using tCustomFunctionDescription::tCustomFunctionDescription;

    QString ClassName() const override { return QStringLiteral("tPropertyFunctionDescription"); }
    // From the program's substance database; invalid without one.
    void Load(int SubstanceId) override;
    // From the tables of that module. A substance without a cross row for this property, or a cross row
    // naming a missing curve, makes the curve invalid and leaves its values.
    void LoadFrom(TDataModuleCDSSubstance& Module, int SubstanceId);
};
