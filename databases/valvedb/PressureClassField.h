#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The filter on valves of at least a pressure class: every class carries the chain of the classes whose
// PNValue is at least its own, and the filter admits any of them (DIN classes through PressureClassID,
// the others through ANSIclassID).
class tPressureClassField
{
public:
    tPressureClassField();
    ~tPressureClassField();
    tPressureClassField(const tPressureClassField&) = delete;
    tPressureClassField& operator=(const tPressureClassField&) = delete;

    // Views the table's records (a cursor of its own) and rebuilds the chains.
    void SetPNTable(TClientDataSet& Table);
    TClientDataSet& PNTable() const { return *FPNTable; }
    void FillField();

    const QString& PN() const { return FPN; }
    void SetPN(const QString& Text);
    void BuildPNFilter();
    const QString& PNFilter() const { return FPNFilter; }

    // The chains, highest class first, each with its class id.
    struct TItem
    {
        QString Chain;
        int PressureClassId;
    };
    const std::vector<TItem>& PNItems() const { return FPNItems; }

private:
    std::vector<TItem> FPNItems;
    QString FPN;
    std::unique_ptr<TClientDataSet> FPNTable;
    QString FPNFilter;
};
