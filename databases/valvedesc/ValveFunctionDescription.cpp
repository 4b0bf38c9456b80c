#include "databases/valvedesc/ValveFunctionDescription.h"

#include "databases/valvedb/DataModuleVDB.h"
#include "foundation/tables/ClientDataSet.h"

void tValveFunctionDescription::Load(int CurveId)
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) {
        fValid = false;
        return;
    }
    LoadFrom(db->COVCurve(), CurveId);
}

void tValveFunctionDescription::LoadFrom(TClientDataSet& Curves, int CurveId)
{
    if (CurveId <= 0) {
        fValid = false;
        return;
    }
    FCurveID = CurveId;
    fValid = Curves.Locate(QStringLiteral("CurveID"), TFieldValue(CurveId));
    if (fValid) LoadRow(Curves);
}

void tValveFunctionDescription::LoadByHand(bool Ylog, int FunctionType, const tPolynom& K, Extended Tmax,
                                           Extended Tmin)
{
    fYlog = Ylog;
    SetFunctionType(FunctionType);
    fk = K;
    fTmax = Tmax;
    fTmin = Tmin;
    fValid = true;
}
