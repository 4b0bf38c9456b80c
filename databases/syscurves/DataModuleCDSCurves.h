#pragma once

#include "databases/curves/CurveLookup.h"
#include "foundation/tables/ClientDataSet.h"

#include <QString>
#include <memory>

// The program's own curves, read by name: FL² and zy of orifices and silencers, the viscosity factor over
// the Reynolds number, the friction-loss factors of paper pulps. Their rows are compiled in; they are never
// read from a folder nor written.
class TDataModuleCDSCurves : public ICurveLookup
{
public:
    TDataModuleCDSCurves();
    ~TDataModuleCDSCurves() override;
    TDataModuleCDSCurves(const TDataModuleCDSCurves&) = delete;
    TDataModuleCDSCurves& operator=(const TDataModuleCDSCurves&) = delete;

    TClientDataSet& ClientDataSetCurve() const { return *FCurve; }
    TClientDataSet& ClientDataSetCPoints() const { return *FPoints; }

    // The named curve at X; raises ECDSCurves for a name the table lacks (exact, letter case and blanks).
    // Moves the curve table's current row.
    Extended ReadCurve(const QString& Name, bool& OutOfRange, Extended X) const;
    // At ln X (log10 Re for the viscosity factor); X <= 0 raises the math error.
    Extended GetFl2OfSilencer(Extended X) const;
    Extended GetFl2OfOrifices(Extended X) const;
    Extended GetZyOfOrifices(Extended X) const;
    Extended GetFrFromCurves(Extended Re) const;

    std::optional<TDBCurve> CurveById(int CurveId) const override;
    std::optional<TDBCurve> CurveByName(const QString& Name) const override;
    std::vector<TDBCurvePoint> CurvePoints(int CurveId) const override;

private:
    std::unique_ptr<TClientDataSet> FCurve;
    std::unique_ptr<TClientDataSet> FPoints;
};

// The program's module; null before InitDatabases. Installing one also installs it as SystemCurves() (null
// removes it) and hands back the module it replaces.
TDataModuleCDSCurves* DataModuleCDSCurves();
std::unique_ptr<TDataModuleCDSCurves> SetDataModuleCDSCurves(std::unique_ptr<TDataModuleCDSCurves> module);
