/*
 * Finds a property curve in two hops: property and substance id lead to a curve id, and that id to
 * the curve row. A successful search moves the current row of the module's shared tables, which
 * callers must expect.
 */
#include "databases/substance/PropertyFunctionDescription.h"

#include "databases/substance/CDSSubstances.h"

void tPropertyFunctionDescription::Load(int SubstanceId)
{
    if (TDataModuleCDSSubstance* module = DataModuleCDSSubstance())
        LoadFrom(*module, SubstanceId);
    else
        fValid = false;
}

void tPropertyFunctionDescription::LoadFrom(TDataModuleCDSSubstance& Module, int SubstanceId)
{
    TClientDataSet& cross = Module.PROCross();
    fValid = cross.Locate(QStringLiteral("PropertyId;SubstancesID"),
                          {TFieldValue(fPropertyId), TFieldValue(SubstanceId)});
    if (!fValid) return;
    const int curveId = cross.FieldByName(QStringLiteral("CurveID"))->AsInteger();
    TClientDataSet& curves = Module.PROCurve();
    fValid = curves.Locate(QStringLiteral("CurveId"), TFieldValue(curveId));
    if (fValid) LoadRow(curves);
}
