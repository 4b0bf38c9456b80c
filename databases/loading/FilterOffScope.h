#pragma once

#include "foundation/decl/MxExceptions.h"
#include "foundation/tables/ClientDataSet.h"

// Switches a table's filter off and back to what it was, however the walk in between ends.
class TFilterOffScope
{
public:
    explicit TFilterOffScope(TClientDataSet& ds) : FDs(ds), FFiltered(ds.Filtered()) { FDs.SetFiltered(false); }
    ~TFilterOffScope()
    {
        try {
            FDs.SetFiltered(FFiltered);
        } catch (const EMxException&) {
            // the filter was the table's own a moment ago
        }
    }
    TFilterOffScope(const TFilterOffScope&) = delete;
    TFilterOffScope& operator=(const TFilterOffScope&) = delete;

private:
    TClientDataSet& FDs;
    bool FFiltered;
};
