#!/usr/bin/env python3
"""Writes the demonstration safety-valve series and the demonstration flow-probe series into data/Daten/.
Neither is a real product: the numbers are engineered, typical of the kind. Run from the repository root:
    python3 tools/shippeddata/probes.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import fmt, write_table  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Daten")
MODIFIED = "2026-12-27"
MAKER = [1, "Pelmora", "Demonstration data, not a real product range",
         "Demonstrationsdaten, keine realen Produkte", "", ""]
MAKER_HEADER = ("ManufacturerID:Integer,ManufacturerName:String(30),EnglishDescription:String(255),"
                "GermanDescription:String(255),EnglishLink:String(255),GermanLink:String(255)")
# Ids as in the valve database's size and class tables.
DN_ID = {20: 4, 25: 5, 32: 6, 40: 7, 50: 8, 65: 9, 80: 10, 100: 11, 125: 12, 150: 13, 200: 14, 250: 15}
PN_ID = {10: 3, 16: 4, 25: 5, 40: 6, 63: 7, 100: 8}

# Inlet DN, outlet DN, seat bore d0 (mm), highest set pressure (bar).
SAFETY_VALVES = [(20, 32, 13, 40), (25, 40, 18, 40), (32, 50, 23, 40), (40, 65, 29, 40), (50, 80, 37, 40),
                 (65, 100, 46, 25), (80, 125, 60, 25), (100, 150, 74, 25), (125, 200, 92, 16), (150, 250, 112, 16)]
ALPHA_GAS, ALPHA_LIQ = 0.77, 0.47
FULL_LIFT = 0.25  # h/d0 at which the curtain area pi d0 h equals the bore area


def safety_valves():
    write_table(OUT, "SIVManufacturer", "# The maker of the demonstration safety-valve series.", MAKER_HEADER,
                [MAKER])
    write_table(OUT, "SIVCharacteristic", "# Opening characteristics of safety valves.",
                "CharId:Integer,CharName:String(30)", [[1, "Vollhub"], [2, "Normalhub"], [3, "Proportional"]])
    write_table(OUT, "SIVSerie", "# One demonstration series of spring-loaded full-lift safety valves.",
                "SeriesID:Integer,StandardId:Integer,ManufacturerID:Integer,SeriesName:String(30),"
                "CharIdLiq:Integer,CharIdGas:Integer,SaturatedSteam:Boolean,OverheatedSteam:Boolean,"
                "Liquid:Boolean,Gas:Boolean,Water:Boolean,Corrosive:Boolean,HotWater:Boolean,"
                "HeatTransfer:Boolean,Info:String(255),InfoE:String(255)",
                [[1, 1, 1, "PS 20 (Demonstration)", 1, 1, "true", "true", "true", "true", "true", "false",
                  "true", "false",
                  "Demonstrationsbaureihe: Vollhub-Sicherheitsventil, federbelastet; keine realen Herstellerdaten",
                  "Demonstration series: spring-loaded full-lift safety valve; not a real maker's data"]])
    write_table(OUT, "SIVMaterial", "# Body materials of the demonstration series.",
                "MaterialId:Integer,GermanName:String(40),EnglishName:String(40)",
                [[1, "Stahlguss GP240GH (1.0619)", "Cast steel GP240GH (1.0619)"],
                 [2, "Edelstahlguss GX5CrNiMo19-11-2 (1.4408)", "Stainless cast GX5CrNiMo19-11-2 (1.4408)"],
                 [3, "Sphaeroguss EN-GJS-400-18U-LT", "Ductile iron EN-GJS-400-18U-LT"]])
    write_table(OUT, "SIVMatCross", "# Materials of each series with their temperature range.",
                "SeriesID:Integer,MaterialId:Integer,\"tMin:Float=t,min [\u00b0C]\",\"tMax:Float=t,max [\u00b0C]\"",
                [[1, 1, -10, 400], [1, 2, -196, 400], [1, 3, -60, 350]])
    write_table(OUT, "SIVPNTable", "# Pressure classes of the safety valves (EN 1092-1).",
                "PressureClassId:Integer,PNName:String(20),StandardId:Integer,PNValue:Float",
                [[i, "PN %d" % pn, 1, pn] for pn, i in PN_ID.items()])
    dns = sorted({d for v in SAFETY_VALVES for d in v[:2]})
    write_table(OUT, "SIVDNTable", "# Nominal sizes of the safety valves.",
                "NominalDiameterId:Integer,StandardId:Integer,DNName:String(20),DNValue:Float",
                [[DN_ID[d], 1, "DN %d" % d, d] for d in dns])
    write_table(OUT, "SIVSortDN", "# The sizes in ascending order.", "DNValue:Float,DNName:String(20)",
                [[d, "DN %d" % d] for d in dns])
    write_table(OUT, "ValveCurveType", "# Kinds of the safety-valve curves.",
                "CurveTypeID:Smallint,CurveTypeName:String(25)",
                [[1, "Ausflussziffer Gas"], [2, "Ausflussziffer Fluessig"], [3, "Hub Gas"], [4, "Hub Fluessig"]])
    # Discharge coefficient over the lift ratio h/d0: it grows with the curtain area until full lift.
    curves, points = [], []
    xs = [i * FULL_LIFT / 5 for i in range(6)]
    for cid, kind, alpha, name in ((1, 1, ALPHA_GAS, "alpha_w Gas ueber h/d0"),
                                   (2, 2, ALPHA_LIQ, "alpha_w Fluessig h/d0")):
        k = [0.0, alpha / FULL_LIFT] + [0.0] * 8
        curves.append([cid, 1, kind, 1, name, 0, FULL_LIFT] + [fmt(c) for c in k] + [1, "false", 0, 0])
        for n, x in enumerate(xs, start=1):
            points.append([cid, n, fmt(x), fmt(alpha * x / FULL_LIFT)])
    write_table(OUT, "SIVCurve", "# Discharge coefficient of the series over the lift ratio h/d0 (0 to full lift).",
                "CurveID:Integer,SeriesID:Integer,CurveTypeID:Smallint,FunctionTypeID:Smallint,"
                "Curvename:String(25),Tmin:Float,Tmax:Float," + ",".join("K%d:Float" % i for i in range(10)) +
                ",PolyLevel:Smallint,Ylog:Boolean,MeanError:Float,MaxError:Float", curves)
    write_table(OUT, "SIVCPoints", "# The points of the safety-valve curves.",
                "CurveId:Integer,MeasurePointId:Smallint,x:Float,y:Float", points)
    valves = []
    for n, (dn1, dn2, d0, pmax) in enumerate(SAFETY_VALVES, start=1):
        a0 = round(math.pi / 4 * d0 * d0, 1)
        valves.append([n, 1, "PS20-%d" % dn1, PN_ID[40], PN_ID[16], DN_ID[dn1], DN_ID[dn2], ALPHA_LIQ, ALPHA_GAS,
                       fmt(a0), 0.5, pmax, FULL_LIFT, FULL_LIFT, 0.15, 2, 1, 0, 0, dn1, dn2, 40, 16, "",
                       MODIFIED])
    write_table(OUT, "SIVValve", "# The demonstration safety valves; A0 the bore area pi/4 d0^2 in mm^2.",
                "ValveId:Integer,SeriesID:Integer,TypNo:String(20),PN1:Integer,PN2:Integer,DN1:Integer,"
                "DN2:Integer,AlphaWLiquid:Float,AlphaWGas:Float,A0:Float,pMin:Float,pMax:Float,H_D0Liq:Float,"
                "H_D0Gas:Float,PA0_P0:Float,ALiqPoly:Integer,AGasPoly:Integer,HLiqPoly:Integer,HGasPoly:Integer,"
                "DN1Value:Float,DN2Value:Float,PN1Value:Float,PN2Value:Float,Flag:String(1),Modified:Date",
                valves)


PROBE_WIDTH = 26.0  # mm
DRAG = 1.2  # drag coefficient of a circular cylinder in cross flow, 1e4 < Re < 2e5


def flow_probes():
    write_table(OUT, "FMManufacturer", "# The maker of the demonstration flow-probe series.", MAKER_HEADER,
                [MAKER])
    write_table(OUT, "FMSeries", "# One demonstration series of averaging pitot probes.",
                "SeriesId:Integer,CurveId:Integer,StandardId:Integer,ManufacturerId:Integer,SeriesName:String(30),"
                "Info:String(255),InfoE:String(255),Pmin:Float,Pmax:Float,Dimin:Float,Dimax:Float,Bs:Float,"
                "DNOppSupp:Float,OppSupport:Boolean,Gas:Boolean,Vapour:Boolean,Liquid:Boolean,EZeta:Float,"
                "UsedCalculation:Smallint,ProbeWidth:Float,MinReynold:Float,Flag:String(1),Modified:Date,"
                "A0dpMax:Float,A1dpMax:Float,A2dpMax:Float,A3dpMax:Float,DpMaxMatDependent:Boolean",
                [[1, 1, 1, 1, "PF 26 (Demonstration)",
                  "Demonstrationsbaureihe: Staudrucksonde, Sondenbreite 26 mm; keine realen Herstellerdaten",
                  "Demonstration series: averaging pitot probe, 26 mm wide; not a real maker's data",
                  0, 40, 80, 2000, PROBE_WIDTH, 600, "false", "true", "true", "true", "", "", PROBE_WIDTH,
                  10000, "", MODIFIED, "", "", "", "", "false"]])
    # Permanent pressure loss of the probe, referred to the pipe velocity: the cylinder's drag over the
    # blocked share B = 4 b / (pi Di) of the cross-section, zeta = Cd B / (1 - B)^2.
    points = []
    for n, di in enumerate([80, 100, 150, 200, 300, 400, 600, 800, 1000, 1500, 2000], start=1):
        b = 4 * PROBE_WIDTH / (math.pi * di)
        points.append([1, n, di, fmt(round(DRAG * b / (1 - b) ** 2, 4))])
    write_table(OUT, "FMPoints", "# Resistance coefficient of the probe over the pipe's inner diameter (mm).",
                "CurveId:Integer,MeasurePointId:Smallint,x:Float,y:Float", points)


if __name__ == "__main__":
    safety_valves()
    flow_probes()
