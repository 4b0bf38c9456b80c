#pragma once

// Puts a valve of the shipped valve database into a valve description, by its id, as the valve selection does
// (manufacturer, series and caption from its rows). False when the database or the valve is missing.

#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"

inline bool LocateShippedValve(tValveDescription& Valve, int ValveId)
{
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb) return false;
    TClientDataSet& v = vdb->COVBase();
    v.SetFiltered(false);
    TClientDataSet& s = vdb->COVSeries();
    s.SetFiltered(false);
    TClientDataSet& maker = vdb->COVManufacturer();
    if (!v.Locate("VALVEID", TFieldValue(ValveId)) ||
        !s.Locate("SeriesID", TFieldValue(v.FieldByName("SeriesID")->AsInteger())) ||
        !maker.Locate("ManufacturerID", TFieldValue(s.FieldByName("ManufacturerID")->AsInteger())))
        return false;
    Valve.LocateValve(
        maker.FieldByName("ManufacturerID")->AsInteger(), s.FieldByName("SeriesID")->AsInteger(), ValveId,
        maker.FieldByName("ManufacturerName")->AsString(), s.FieldByName("SeriesName")->AsString(),
        v.FieldByName("Caption")->AsString(), true, true, true);
    return Valve.ValveFound();
}
