#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <memory>
#include <vector>

// The tables of earlier valve-database layouts: a load of an earlier folder reads them here, and a
// conversion turns them into the current tables. Also the size table of the current layout that a
// conversion maps sizes onto.
class TDataModuleMx6CDS
{
public:
    TDataModuleMx6CDS();
    ~TDataModuleMx6CDS();
    TDataModuleMx6CDS(const TDataModuleMx6CDS&) = delete;
    TDataModuleMx6CDS& operator=(const TDataModuleMx6CDS&) = delete;

    std::size_t TableCount() const { return FTables.size(); }
    TClientDataSet& Table(std::size_t i) const { return *FTables[i]; }
    // Raises EDatabaseError for a name the module lacks.
    TClientDataSet& TableNamed(const QString& name) const;

    TClientDataSet& Mx701COVBase() const { return TableNamed(QStringLiteral("Mx701COVBase")); }
    TClientDataSet& Mx701COVSeries() const { return TableNamed(QStringLiteral("Mx701COVSeries")); }
    TClientDataSet& Mx6COVBase() const { return TableNamed(QStringLiteral("Mx6COVBase")); }
    TClientDataSet& Mx6COVSeries() const { return TableNamed(QStringLiteral("Mx6COVSeries")); }
    TClientDataSet& Mx6COVDNTable() const { return TableNamed(QStringLiteral("Mx6COVDNTable")); }
    TClientDataSet& COVLiqSound() const { return TableNamed(QStringLiteral("COVLiqSound")); }
    TClientDataSet& COVGasSound() const { return TableNamed(QStringLiteral("COVGasSound")); }
    TClientDataSet& ValveManufacturer() const { return TableNamed(QStringLiteral("ValveManufacturer")); }
    TClientDataSet& Mx7COVDNTable() const { return TableNamed(QStringLiteral("Mx7COVDNTable")); }

private:
    std::vector<std::unique_ptr<TClientDataSet>> FTables;
};

// The one conversion module the valve and flow-probe databases share, made on first use; main thread only.
TDataModuleMx6CDS& DataModuleMx6CDS();
