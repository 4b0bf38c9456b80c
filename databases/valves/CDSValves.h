#pragma once

// Typical valve values: the coefficients a calculation uses when no valve of the database is chosen, per
// valve type, trim and flow direction, some trims split by Kvs. The rows are the program's own.

#include "foundation/decl/misctype.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"

#include <memory>

struct tTypicalSoundValues
{
    Extended f1 = NA;
    Extended f2 = NA;
    Extended g1 = NA;
    Extended g2 = NA;
};

class TDataModuleCDSValves
{
public:
    TDataModuleCDSValves();
    ~TDataModuleCDSValves();
    TDataModuleCDSValves(const TDataModuleCDSValves&) = delete;
    TDataModuleCDSValves& operator=(const TDataModuleCDSValves&) = delete;

    TClientDataSet& cdsValveDat7() const { return *FValveDat7; }

    // The type under which the program's table keeps a valve type's values: 8, 9 and 10 are globe valves
    // (1), a type the table has stays, anything else is "other" (5). Leaves that table unfiltered.
    static int EquivalentValveTypeID(int ValveTypeId);
    // The same in this module's table.
    int EquivalentValveType(int ValveTypeId);

    // Filters the table to the rows of the type, flow direction and Kvs (a missing Kvs counts as 100, a
    // direction other than 1 or 2 as 1) and makes the row of the trim current, else the first of them. True
    // when a row fits; when the current row fits already, nothing changes.
    bool LocateStandardValve(int ValveType, int ValveTrim, int FlowDirection, Extended Kvs);
    // f1, f2, g1, g2 of the fitting row under the equivalent type; all NA when none fits.
    void GetTypicalValues7(int ValveType, int ValveTrim, int FlowDirection, Extended Kvs,
                           tTypicalSoundValues& Values);

private:
    bool CurrentRowFits(int ValveType, int ValveTrim, int FlowDirection, Extended Kvs);

    std::unique_ptr<TClientDataSet> FValveDat7;
};

// The program's module, made on first use; main thread only.
TDataModuleCDSValves& DataModuleCDSValves();
