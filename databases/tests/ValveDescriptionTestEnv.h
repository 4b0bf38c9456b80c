/*
 * Loads the valve test database for each case and gives it helpers to change rows in memory and to
 * compare results. SetUp loads the data first and then sets the language; a case then edits or
 * appends rows and calls Locate, which makes a description read the module's current data. The row
 * helpers switch a dataset's filter off and leave it off.
 */
#pragma once

#include "databases/tests/ValveDBTestEnv.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"

#include <cmath>

inline double D(Extended v)
{
    return static_cast<double>(v);
}

// NA must match exactly. Other values get a tolerance of 1e-12 that grows with the expected value
// above 1: 200 allows 2e-10, 0.5 allows 1e-12.
inline void ExpectValue(Extended actual, Extended expected, const char* what)
{
    if (expected == NA)
        EXPECT_EQ(actual, NA) << what;
    else
        EXPECT_NEAR(D(actual), D(expected), 1e-12 * std::max(1.0, std::fabs(D(expected)))) << what;
}

inline tSetOfValidNoiseStandards SetOf(std::initializer_list<int> elements)
{
    tSetOfValidNoiseStandards s = 0;
    // Bit e stands for element e, so {1, 3} gives 2 | 8 = 10. A repeated element changes nothing.
    for (int e : elements) s = static_cast<tSetOfValidNoiseStandards>(s | (1u << e));
    return s;
}

// The valve fixture loaded; rows edited in memory where a case needs other data.
class ValveDescriptionTest : public ValveDBTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Load(ValveFolder(QStringLiteral("v"))));
        FModule.SetLanguageNo(3, 2);
    }

    void Locate(tValveDescription& d, int manufacturer, int series, int valve, bool useDIN = true,
                bool useKv = true)
    {
        d.LocateValve(FModule, manufacturer, series, valve, QStringLiteral("M"), QStringLiteral("S"),
                      QStringLiteral("V"), true, useDIN, useKv);
    }
    void Edit(TClientDataSet& t, const char* key, int id, const char* field, const TFieldValue& value)
    {
        t.SetFiltered(false);
        // A failed assertion leaves only this helper; the calling test runs on, already marked as
        // failed.
        ASSERT_TRUE(t.Locate(QString::fromLatin1(key), TFieldValue(id))) << key << " " << id;
        t.Edit();
        t.FieldByName(QString::fromLatin1(field))->SetValue(value);
        t.Post();
    }
    void EditValve(int valve, const char* field, const TFieldValue& value)
    {
        Edit(FModule.COVBase(), "ValveID", valve, field, value);
    }
    void EditSeries(int series, const char* field, const TFieldValue& value)
    {
        Edit(FModule.COVSeries(), "SeriesID", series, field, value);
    }
    // A curve row: type, range, coefficients (null where not given).
    void AddCurve(int id, int type, Extended tmin, Extended tmax, std::initializer_list<Extended> k,
                  bool ylog = false)
    {
        TClientDataSet& c = FModule.COVCurve();
        c.SetFiltered(false);
        c.Append();
        c.FieldByName("CurveId")->SetAsInteger(id);
        c.FieldByName("FunctionTypeId")->SetAsInteger(type);
        const auto cell = [](Extended v) { return v == NA ? TFieldValue() : TFieldValue(v); };
        c.FieldByName("tmin")->SetValue(cell(tmin));
        c.FieldByName("tmax")->SetValue(cell(tmax));
        int i = 0;
        // The position in the list picks the field: {0.4, 0.5} fills k0 and k1, and further
        // coefficients stay unset.
        for (Extended v : k) c.FieldByName(QStringLiteral("k%1").arg(i++))->SetValue(cell(v));
        c.FieldByName("Ylog")->SetAsBoolean(ylog);
        c.Post();
    }
    void AddSoundRow(int slc, int series, int state, int standard, double x)
    {
        TClientDataSet& s = FModule.COVSoundLevelSeries();
        s.SetFiltered(false);
        s.Append();
        s.FieldByName("SLCID")->SetAsInteger(slc);
        s.FieldByName("SeriesID")->SetAsInteger(series);
        s.FieldByName("StateID")->SetAsInteger(state);
        s.FieldByName("SLCStandardID")->SetAsInteger(standard);
        s.FieldByName("x")->SetAsFloat(x);
        s.Post();
    }
};
