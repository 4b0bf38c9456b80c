// A shipped valve, chosen by manufacturer, series and size, sized and its noise predicted the program's way:
// the valve database from the build's Daten/, the valve description located from it, the control-valve
// calc module and the 1989 noise engine. Reference: IEC 60534-2-1:2011 Annex D, example 1 (water at 363 K,
// 360 m3/h, 680 -> 220 kPa, globe valve DN 150 with a contoured plug, FL 0.90, Fd 0.46: C = 165 m3/h).

#include "calc/items/CalcMessage.h"
#include "databases/DatabasesInit.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "noise/VDMA89.h"
#include "physics/CMControlValves.h"

#include <QFileInfo>
#include <cmath>

namespace {

double D(Extended v)
{
    return static_cast<double>(v);
}

// The FL multiplier P3 and the Fd multiplier Q1 of the typical values of a globe valve with a parabolic
// plug, flow to open, Kvs above 1 (the program's table of typical valve values, rows 3 and 1).
double Poly(std::initializer_list<double> k, double x)
{
    double y = 0, p = 1;
    for (double c : k) {
        y += c * p;
        p *= x;
    }
    return y;
}
double FlMultiplier(double r)
{
    return Poly({1.0800205, -0.19764657, -0.23790606, 3.7975677, -18.015331, 48.741099, -80.200635, 79.344012,
                 -43.248629, 9.9375288},
                r);
}
double FdMultiplier(double r)
{
    return Poly({0.11, 1.4435812, -7.1440575, 50.974284, -161.93498, 247.76483, -181.05944, 50.845787}, r);
}

class ShippedValveSizing : public DBTest
{
protected:
    ShippedValveSizing() : FBuilt(QFileInfo(GetExeFileName()).absolutePath())
    {
        InitDatabases();
        QString path;
        FLoaded = DataModuleVDB()->LoadValveDatabase(path, true, true);
    }
    ~ShippedValveSizing() override { DoneDatabases(); }

    // The valve of the series in the size, equal percentage, located as the valve selection does.
    void Locate(tValveDescription& d, const char* series, int dn)
    {
        ASSERT_TRUE(FLoaded);
        TDataModuleVDB& vdb = *DataModuleVDB();
        TClientDataSet& m = vdb.COVManufacturer();
        ASSERT_TRUE(m.Locate("ManufacturerName", TFieldValue("Pelmora")));
        const int maker = m.FieldByName("ManufacturerID")->AsInteger();
        TClientDataSet& s = vdb.COVSeries();
        s.SetFiltered(false);
        ASSERT_TRUE(s.Locate("SeriesName", TFieldValue(series)));
        const int seriesId = s.FieldByName("SeriesID")->AsInteger();
        TClientDataSet& v = vdb.COVBase();
        v.SetFiltered(false);
        int valve = -1;
        for (v.First(); !v.Eof(); v.Next())
            if (v.FieldByName("SeriesID")->AsInteger() == seriesId && v.FieldByName("DNValue")->AsFloat() == dn &&
                v.FieldByName("CharTypeID")->AsInteger() == 1)
                valve = v.FieldByName("VALVEID")->AsInteger();
        ASSERT_GT(valve, 0);
        ASSERT_TRUE(v.Locate("VALVEID", TFieldValue(valve)));
        const QString caption = v.FieldByName("Caption")->AsString();
        d.LocateValve(maker, seriesId, valve, QStringLiteral("Pelmora"), QString::fromLatin1(series), caption,
                      true, true, true);
        ASSERT_TRUE(d.ValveFound());
        EXPECT_EQ(d.ValveName(), caption);
    }

    // The example's operating point on the module; the valve values as the selection looks them up.
    static void Water(TCMControlValves& m)
    {
        m.ValveType->SetValueList({"Hubventil", "Drehstellventil", "Stellklappe", "Kugelhahn", "Sonstige Ventile",
                                   "Gleitschieber", "Axialventil", "Schraegsitzventil", "Geradsitzventil",
                                   "Membranventil"});
        m.ValveType->SetSwitchStatus(0);
        m.Phase->SetSwitchStatus(phLiquid);
        m.CalculatedPhase->SetSwitchStatus(cpLiquid);
        m.SubstanceType->SetSwitchStatus(stOthers);
        m.ViscosityNorm->SetSwitchStatus(vnEN60534_2000);
        m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
        m.InwardFlow->SetSwitchStatus(ifOpening);
        m.LowNoiseDesign->SetSwitchStatus(lnNone);
        m.qm->SetValue(360 * 965.4L);
        m.rho1->SetValue(965.4L);
        m.p1->SetValue(6.8L);
        m.p2->SetValue(2.2L);
        m.pv1->SetValue(0.701L);
        m.pc->SetValue(221.2L);
        m.eta1->SetValue(3.1472e-4L);
        m.DN1->SetValue(150);
        m.DN2->SetValue(150);
    }
    static void LookUp(TCalcParameter* p, Extended v) { p->SetValuesParallel(v, isDataBase, p->GetCalcUnitNo(), false); }
    static void Size(TCMControlValves& m, TCalcMessageContainer& messages)
    {
        messages.SetActive(true);
        m.SetCalcMessages(&messages);
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        m.WhatToCalculate->SetSwitchStatus(ccKv);
        m.SetActive(true);
    }

    TExePathScope FBuilt;
    bool FLoaded = false;
};

TEST_F(ShippedValveSizing, AShippedGlobeValveSizesTheStandardsLiquidExampleAsItsValuesGivenByHand)
{
    // Through the valve of the database, its curves of FL2 and Fd over the opening switched on.
    TCMControlValves db;
    TCalcMessageContainer dbMessages;
    db.ValveType->SetValveDescription(std::make_unique<tValveDescription>());
    auto& valve = dynamic_cast<tValveDescription&>(db.ValveType->GetValveDescription());
    Locate(valve, "PG 100 R", 150);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(D(valve.DN()), 150);
    EXPECT_EQ(D(valve.kvs()), 400);
    EXPECT_NEAR(D(valve.FlSquare75()), 0.81, 1e-12);
    EXPECT_NEAR(D(valve.Fd100()), 0.46, 1e-12);
    ASSERT_TRUE(valve.GetCurveValid(vmFl2));
    ASSERT_TRUE(valve.GetCurveValid(vmFd));
    Water(db);
    LookUp(db.fl2_75, valve.FlSquare75());
    LookUp(db.xt_75, valve.Xt75());
    LookUp(db.fd_75, valve.Fd100());
    LookUp(db.kvs, valve.kvs());
    LookUp(db.DNV, valve.DN());
    for (TCalcSwitch* s : {db.fl2func, db.fdfunc}) s->SetChecked(true);
    Size(db, dbMessages);
    const double kvDb = D(db.kv->GetValue());
    // The standard's C = 165 m3/h (turbulent, not choked: FL does not enter).
    EXPECT_NEAR(kvDb, 165, 0.5);

    // The same point with FL2 and Fd given by hand: the series' rule at the opening Kv/Kvs of the result.
    const double r = kvDb / 400;
    const double fl2 = 0.81 * FlMultiplier(r) * FlMultiplier(r), fd = 0.46 * FdMultiplier(r);
    EXPECT_NEAR(D(db.fl2->GetValue()), fl2, 1e-4);
    TCMControlValves hand;
    TCalcMessageContainer handMessages;
    hand.ValveType->SetValveDescription(std::make_unique<tValveDescription>());
    Water(hand);
    LookUp(hand.fl2_75, fl2);
    LookUp(hand.xt_75, 0.74L);
    LookUp(hand.fd_75, fd);
    LookUp(hand.DNV, 150);
    Size(hand, handMessages);
    const double kvHand = D(hand.kv->GetValue());
    EXPECT_NEAR(kvDb, kvHand, 0.001 * kvHand);
    EXPECT_NEAR(D(hand.fl2->GetValue()), fl2, 1e-9);
}

TEST_F(ShippedValveSizing, TheNoiseOfAShippedValveComesFromItsOwnSoundData)
{
    // The same point through the 1989 liquid method with the valve's own coefficients f1, f2 and its xFz.
    tValveDescription valve;
    Locate(valve, "PG 100 R", 150);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(D(valve.InterceptLiq()), -7);
    EXPECT_EQ(D(valve.InclinationLiq()), 0);
    EXPECT_EQ(valve.LowNoiseDesignLiq(), lnNone);
    EXPECT_FALSE(valve.ForceVDMA89());
    const Extended x = (6.8L - 2.2L) / (6.8L - 0.701L);
    tVDMA89 e;
    e.ValveDescription = &valve;
    e.SetNoiseStandard(2);
    e.SetPhase(phLiquid);
    e.SetLowNoiseDesign(valve.LowNoiseDesignLiq());
    e.Setqm(360 * 965.4L);
    e.Setp1(6.8L);
    e.Setp2(2.2L);
    e.Setpv1(0.701L);
    e.Setrho1(965.4L);
    e.Setfl2(valve.FlSquare75());
    e.Setzy(valve.Zy75());
    e.Setx(x);
    e.Setkv(165);
    e.Setkvs(valve.kvs());
    e.SetKvKvs(165 / valve.kvs());
    e.Setf1(valve.InterceptLiq());
    e.Setf2(valve.InclinationLiq());
    e.SetValveFromDB(true);
    // By hand: etaL = 1e-7; stream power 96.54 kg/s x 4.6 bar / 965.4 kg/m3 = 46 kW; La1 = 10 lg(4.6e9) =
    // 96.628 dB; la2 = 180 lg(0.65 / 0.24578) 0.35^0.0625 0.24578^0.8 / 0.75422^0.35 = 25.573 dB.
    EXPECT_NEAR(D(e.GetLa1()), 96.6276, 0.001);
    EXPECT_NEAR(D(e.Getla2()), 25.5729, 0.001);
    // No low-noise trim and no series rows: nothing is taken off.
    EXPECT_EQ(e.GetdLaLN(), NA);
    EXPECT_NEAR(D(e.GetLwi()), 122.2005, 0.002);

    // The low-noise cage of the same size takes off its series correction at this x and opening:
    // -(2 + 8 x)(1 - 0.3 h) dB at h = 165 / 250, between the rows at x = 0.6 and 0.8.
    tValveDescription cage;
    Locate(cage, "PG 400 S", 150);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(cage.GetHasdLaFunctions());
    tVDMA89 c;
    c.ValveDescription = &cage;
    c.SetNoiseStandard(2);
    c.SetPhase(phLiquid);
    c.SetLowNoiseDesign(cage.LowNoiseDesignLiq());
    c.Setx(x);
    c.Setkv(165);
    c.Setkvs(cage.kvs());
    EXPECT_EQ(D(cage.kvs()), 250);
    const double h = 165.0 / 250;
    EXPECT_NEAR(D(c.GetdLaLN()), -(2 + 8 * D(x)) * (1 - 0.3 * h), 0.01);
}

} // namespace
