#pragma once

#include "databases/curves/FunctionDescription.h"

class TClientDataSet;

// One curve of a valve, loaded from the valve database's curve table by its id.
class tValveFunctionDescription : public tCustomFunctionDescription
{
public:
    using tCustomFunctionDescription::tCustomFunctionDescription;

    QString ClassName() const override { return QStringLiteral("tValveFunctionDescription"); }
    // From the program's valve database.
    void Load(int CurveId) override;
    // From a curve table of that layout. An id <= 0 makes the curve invalid and changes nothing else; an
    // id the table lacks leaves the values and makes it invalid.
    void LoadFrom(TClientDataSet& Curves, int CurveId);
    // A curve from elsewhere than the database (old-version files); the id stays.
    void LoadByHand(bool Ylog, int FunctionType, const tPolynom& K, Extended Tmax, Extended Tmin);
    // Invalid; the values stay.
    void Storno() { fValid = false; }
    // The database id while the curve is valid, else -1.
    int GetCurveID() const { return fValid ? FCurveID : -1; }

    int CurveID() const { return FCurveID; }
    bool HasChanged() const { return fHasChanged; }
    void SetHasChanged(bool Value) { fHasChanged = Value; }

private:
    int FCurveID = 0;
    bool fHasChanged = false;
};
