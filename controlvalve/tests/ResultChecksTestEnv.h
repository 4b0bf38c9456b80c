#pragma once

// The result checks of the control-valve main module called one by one: a main module that records every
// message it creates (number and the items in the order given), and valves of the shipped valve database
// with their curves and tabulated values changed in memory where a case needs it.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/Paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct TRecordedMessage
{
    int No;
    TCalcItemList Items;
};

// Records each message the checks create, shown or not.
class TRecordingMCM : public TMCM3ControlValves
{
public:
    using TCustomMCM3ControlValves::CheckInputStateOfPropertyData;
    using TCustomMCM3ControlValves::CheckInputStateOfValveModifiers;
    using TCustomMCM3ControlValves::CheckVelocitiesGas;
    using TCustomMCM3ControlValves::CheckVelocitiesLiq;

    void CreateMessage(int number, const TCalcItemList& items, const TFormatArgs& args) override
    {
        Recorded.push_back({number, items});
        TMCM3ControlValves::CreateMessage(number, items, args);
    }

    // The numbers created, each with the item it is shown at.
    std::vector<std::pair<int, TCalcItem*>> Shown() const
    {
        std::vector<std::pair<int, TCalcItem*>> out;
        for (const TRecordedMessage& r : Recorded) out.emplace_back(r.No, r.Items.empty() ? nullptr : r.Items[0]);
        return out;
    }
    int Count(int number) const
    {
        int n = 0;
        for (const TRecordedMessage& r : Recorded) n += r.No == number;
        return n;
    }
    std::vector<int> On(const TCalcItem* item) const
    {
        std::vector<int> out;
        for (const TRecordedMessage& r : Recorded)
            if (!r.Items.empty() && r.Items[0] == item) out.push_back(r.No);
        return out;
    }

    std::vector<TRecordedMessage> Recorded;
};

using TShown = std::vector<std::pair<int, TCalcItem*>>;

// The shipped valve database, loaded on its own so that the edits of a case stay with it.
class TFixtureValves
{
public:
    TFixtureValves()
    {
        QString path = GetExePath() + QStringLiteral("Daten/");
        FLoaded = FDB.LoadValveDatabase(path, true, true);
    }
    bool Loaded() const { return FLoaded; }
    TDataModuleVDB& DB() { return FDB; }

    // A valve row's value changed; a null value empties the cell.
    void SetCell(int valve, const char* field, const TFieldValue& value)
    {
        TClientDataSet& b = FDB.COVBase();
        b.SetFiltered(false);
        ASSERT_TRUE(b.Locate(QStringLiteral("VALVEID"), TFieldValue(valve))) << valve;
        b.Edit();
        b.FieldByName(QString::fromLatin1(field))->SetValue(value);
        b.Post();
    }
    // A constant curve of the valve database (coefficient k0 only, valid over the whole opening).
    void AddCurve(int id, Extended k0)
    {
        TClientDataSet& c = FDB.COVCurve();
        c.SetFiltered(false);
        c.Append();
        c.FieldByName("CurveId")->SetAsInteger(id);
        c.FieldByName("FunctionTypeId")->SetAsInteger(1);
        c.FieldByName("tmin")->SetValue(TFieldValue(Extended(0)));
        c.FieldByName("tmax")->SetValue(TFieldValue(Extended(1)));
        for (int i = 0; i < 10; ++i)
            c.FieldByName(QStringLiteral("k%1").arg(i))->SetValue(TFieldValue(i == 0 ? k0 : Extended(0)));
        c.FieldByName("PolyLevel")->SetAsInteger(1);
        c.FieldByName("Ylog")->SetAsBoolean(false);
        c.Post();
    }
    // The valve as the valve selection hands it to the calculation.
    std::unique_ptr<tValveDescription> Locate(int valve)
    {
        auto d = std::make_unique<tValveDescription>();
        TClientDataSet& b = FDB.COVBase();
        b.SetFiltered(false);
        if (!b.Locate(QStringLiteral("VALVEID"), TFieldValue(valve))) return d;
        const int series = b.FieldByName("SeriesID")->AsInteger();
        const QString caption = b.FieldByName("Caption")->AsString();
        TClientDataSet& s = FDB.COVSeries();
        s.SetFiltered(false);
        if (!s.Locate(QStringLiteral("SeriesID"), TFieldValue(series))) return d;
        const int maker = s.FieldByName("ManufacturerID")->AsInteger();
        d->LocateValve(FDB, maker, series, valve, QStringLiteral("Pelmora"), s.FieldByName("SeriesName")->AsString(),
                       caption, true, true, true);
        return d;
    }

private:
    TDataModuleVDB FDB;
    bool FLoaded = false;
};
