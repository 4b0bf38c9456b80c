#!/usr/bin/env python3
"""Writes the demonstration valve range of the shipped valve database into data/Daten/.

The coefficients of every series are the typical values of its trim (databases/valves/tables/cdsValveDat7.csv),
so a shipped valve sizes like the program's own default for that kind of valve. Run from the repository root:
    python3 tools/shippeddata/valves.py
"""

import csv
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import fit_polynomial, fmt, write_table  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Daten")
TYPICAL = os.path.join(ROOT, "databases", "valves", "tables", "cdsValveDat7.csv")
MODIFIED = "2026-12-27"
CV_PER_KV = 1.156  # US gallons per minute at 1 psi per m3/h at 1 bar, rounded as Cv tables give it

# Size ids of the shipped COVDNTable.
DN_ID = {15: 3, 20: 4, 25: 5, 32: 6, 40: 7, 50: 8, 65: 9, 80: 10, 100: 11, 125: 12, 150: 13, 200: 14,
         250: 15, 300: 16}
# Class ids of the shipped COVPNTable.
PN16, PN40, PN100 = 4, 6, 8
CLASS150, CLASS300, CLASS600 = 101, 102, 103

EQUAL, LINEAR = 1, 2  # CharTypeID: characteristic type + 1

# Globe travel (mm) by nominal size.
def globe_stroke(dn):
    for limit, stroke in ((25, 15), (50, 30), (100, 40), (150, 60), (300, 80)):
        if dn <= limit:
            return stroke
    return 100


SERIES = [
    dict(id=1, name="PG 100 R", type=1, trim=11, code="R", pn=PN40, cls=CLASS300, chars=(EQUAL, LINEAR),
         sizes=[(15, 4), (20, 6.3), (25, 10), (32, 16), (40, 25), (50, 40), (65, 63), (80, 100), (100, 160),
                (125, 250), (150, 400), (200, 630), (250, 1000), (300, 1600)],
         de="Durchgangsventil mit Parabolkegel, Demonstrationsbaureihe",
         en="Globe valve with parabolic plug, demonstration series"),
    dict(id=2, name="PG 100 V", type=1, trim=12, code="V", pn=PN40, cls=CLASS300, chars=(EQUAL, LINEAR),
         sizes=[(15, 4), (20, 6.3), (25, 10), (32, 16), (40, 25), (50, 40), (65, 63), (80, 100), (100, 160),
                (125, 250), (150, 400)],
         de="Durchgangsventil mit V-Port-Kegel, Demonstrationsbaureihe",
         en="Globe valve with V-port plug, demonstration series"),
    dict(id=3, name="PG 400 S", type=1, trim=13, code="S", pn=PN100, cls=CLASS600, chars=(EQUAL, LINEAR),
         sizes=[(25, 6.3), (32, 10), (40, 16), (50, 25), (65, 40), (80, 63), (100, 100), (125, 160), (150, 250),
                (200, 400), (250, 630), (300, 1000)],
         sound_rows=True,
         de="Durchgangsventil mit geräuscharmer Käfiggarnitur, Demonstrationsbaureihe",
         en="Globe valve with low-noise cage trim, demonstration series"),
    dict(id=4, name="PG 400 M", type=1, trim=14, code="R", pn=PN100, cls=CLASS600, chars=(EQUAL, LINEAR),
         sizes=[(25, 4), (32, 6.3), (40, 10), (50, 16), (65, 25), (80, 40), (100, 63), (125, 100), (150, 160),
                (200, 250)],
         low_noise=-2,
         de="Durchgangsventil mit Lochkegel, Demonstrationsbaureihe",
         en="Globe valve with multi-hole plug, demonstration series"),
    dict(id=5, name="PR 200", type=2, trim=22, code="R", pn=PN40, cls=CLASS300, chars=(EQUAL, LINEAR),
         sizes=[(25, 16), (32, 25), (40, 40), (50, 63), (65, 100), (80, 160), (100, 250), (150, 630),
                (200, 1000), (250, 1600), (300, 2500)],
         de="Drehkegelventil mit exzentrischem Kegel, Demonstrationsbaureihe",
         en="Rotary valve with eccentric plug, demonstration series"),
    dict(id=6, name="PB 300", type=3, trim=33, code="R", pn=PN16, cls=CLASS150, chars=(EQUAL,),
         sizes=[(50, 63), (65, 100), (80, 160), (100, 250), (125, 400), (150, 630), (200, 1000), (250, 1600),
                (300, 2500)],
         de="Stellklappe mit zentrischer Welle, 60 Grad Öffnungswinkel, Demonstrationsbaureihe",
         en="Butterfly valve, centred shaft, swing-through 60 degrees, demonstration series"),
    dict(id=7, name="PK 500", type=4, trim=42, code="VB", pn=PN16, cls=CLASS150, chars=(EQUAL,),
         sizes=[(25, 25), (32, 40), (40, 63), (50, 100), (65, 160), (80, 250), (100, 400), (150, 1000),
                (200, 1600), (250, 2500), (300, 4000)],
         de="Segmentkugelhahn mit V-Kerbe, Demonstrationsbaureihe",
         en="Segmented ball valve with V-notch, demonstration series"),
]

VALVE_TYPES = [  # id, German, English
    (1, "Hubventil", "Globe valve"),
    (2, "Drehstellventil", "Rotary plug valve"),
    (3, "Stellklappe", "Butterfly valve"),
    (4, "Kugelhahn", "Ball valve"),
    (5, "Sonstige Ventile", "Other valves"),
    (6, "Gleitschieber", "Slide valve"),
    (7, "Axialventil", "Axial valve"),
]

FUNCTION_TYPES = [(0, "Keine Funktion"), (1, "Polynom"), (2, "Polynom (2. Art)"), (3, "Exponentialfunktion"),
                  (4, "Logarithmus"), (5, "Potenzfunktion")]

# Curve kinds as the valve description numbers them.
VM_XT, VM_FL2, VM_FD = 1, 2, 4
# The curve table's own curve types of those kinds (ctFl2, ctXt, ctFd), which the valve editor's curve reuse
# compares.
CURVE_TYPE = {VM_FL2: 4, VM_XT: 5, VM_FD: 6}


def typical_rows():
    with open(TYPICAL, newline="") as f:
        lines = [l for l in f if not l.startswith("#")]
    reader = csv.reader(lines)
    header = [h.split(":")[0] for h in next(reader)]
    rows = []
    for r in reader:
        row = dict(zip(header, r))
        rows.append(row)
    return rows


def typical_for(rows, vtype, trim, direction, kvs):
    def num(s):
        return float(s) if s not in ("", None) else None
    for r in rows:
        if int(r["ValveType"]) != vtype or (r["ValveTrim"] and int(r["ValveTrim"]) != trim):
            continue
        if int(r["FlowDirection"]) != direction:
            continue
        lo, hi = num(r["MinKvs"]) or 0, num(r["MaxKvs"]) or 0
        if (lo == 0 or lo <= kvs) and (hi == 0 or hi >= kvs):
            fl = [num(r[k]) or 0.0 for k in ["K0FL", "K1FL", "K2Fl"] + ["K%dFL" % i for i in range(3, 10)]]
            fd = [num(r["K%dFD" % i]) or 0.0 for i in range(10)]
            return dict(FLQ=num(r["FLQ"]), XFZ=num(r["XFZ"]), XT=num(r["XT"]), FD=num(r["FD"]), Rw=num(r["Rw"]),
                        F1=num(r["F1"]), F2=num(r["F2"]), G1=num(r["G1"]), G2=num(r["G2"]), fl=fl, fd=fd,
                        row=int(r["VALVEDATAID"]))
    raise SystemExit("no typical row for %d/%d" % (vtype, trim))


def poly(c, x):
    y = 0.0
    for k in reversed(c):
        y = y * x + k
    return y


def round_sig(x, digits=3):
    if x == 0:
        return 0.0
    return round(x, digits - 1 - int(math.floor(math.log10(abs(x)))))


def main():
    rows = typical_rows()
    curves, points, base, series_rows, sound = [], [], [], [], []
    valve_id = 0
    slc_id = 0
    xs = [i / 20 for i in range(21)]
    for s in SERIES:
        t = typical_for(rows, s["type"], s["trim"], 1, s["sizes"][0][1])
        # Every size of a series must fall into the same typical row.
        for _, kvs in s["sizes"]:
            assert typical_for(rows, s["type"], s["trim"], 1, kvs)["row"] == t["row"], s["name"]
        series_rows.append([s["id"], 3, s["type"], 1, s["name"], 1, 3, s["trim"], s["en"], s["de"], "", "",
                            fmt(t["Rw"]), "", "", "", "", "", "", ""])
        # FL2 and xT follow the typical FL multiplier squared (the program's own rule for a valve without a
        # curve); Fd follows the typical Fd multiplier. Both multipliers are 1 at 75 % and 100 % opening.
        def fl2(x):
            return t["FLQ"] * poly(t["fl"], x) ** 2

        def xt(x):
            return t["XT"] * poly(t["fl"], x) ** 2

        def fd(x):
            return t["FD"] * poly(t["fd"], x)

        ids = {}
        for kind, f, label in ((VM_FL2, fl2, "FL2"), (VM_XT, xt, "xT"), (VM_FD, fd, "Fd")):
            cid = s["id"] * 10 + kind
            ids[kind] = cid
            ys = [f(x) for x in xs]
            if kind == VM_FD:
                k = [t["FD"] * c for c in t["fd"]]
                level = max(i for i, c in enumerate(k) if c != 0)
            else:
                k = fit_polynomial(xs, ys, 9)
                level = 9
            errors = [abs(poly(k, x) - y) for x, y in zip(xs, ys)]
            curves.append([cid, 1, s["id"], 0, CURVE_TYPE[kind], 1] + [fmt(c) for c in k] +
                          [level, "false", fmt(sum(errors) / len(errors)), fmt(max(errors)),
                           "%s %s" % (s["name"], label)])
            for n, (x, y) in enumerate(zip(xs, ys), start=1):
                points.append([cid, n, fmt(x), fmt(y)])
        for dn, kvs in s["sizes"]:
            seat = dn if s["type"] == 1 else None
            code_size = seat if seat else dn
            for ch in s["chars"]:
                valve_id += 1
                low_noise = s.get("low_noise")
                base.append([
                    valve_id, s["pn"], fmt(kvs), fmt(seat), DN_ID[dn], fmt(t["XFZ"]), fmt(t["XT"]), s["id"],
                    fmt(t["FLQ"]), fmt(t["FD"]), 0, 0, ids[VM_FD], ids[VM_FL2], ids[VM_XT],
                    fmt(low_noise), fmt(low_noise), 0, 0, 0, 0, fmt(dn),
                    fmt(globe_stroke(dn) if s["type"] == 1 else None), "", "",
                    "%s%d-%s" % (s["code"], code_size, "E" if ch == EQUAL else "L"), "", MODIFIED, ch, "", "",
                    0, "", fmt(round_sig(kvs * CV_PER_KV)), "", DN_ID[dn], s["cls"],
                    fmt(t["F1"]), fmt(t["F2"]), "", fmt(t["G1"]), fmt(t["G2"]), "", "",
                    8, 5, 3, 60, 0, 2])
        if s.get("sound_rows"):
            # Attenuation of the multi-stage cage against a single-stage trim, dB: more at high pressure
            # ratios, less towards full opening.
            for state, a, b in ((1, 2.0, 8.0), (2, 4.0, 10.0)):
                for standard in (1, 2, 3):
                    for x in (0.2, 0.4, 0.6, 0.8):
                        slc_id += 1
                        d = [fmt(round(-(a + b * x) * (1 - 0.3 * h / 100), 2)) for h in range(0, 101, 10)]
                        sound.append([slc_id, s["id"], state, standard, fmt(x)] + d)

    write_table(OUT, "COVManufacturer",
                "# Manufacturers of the valve database: the marker row the load requires and the edition's own maker.",
                "ManufacturerID:Integer,ManufacturerName:String(30),EnglishDescription:String(255),"
                "GermanDescription:String(255),EnglishLink:String(255),GermanLink:String(255)",
                [[-1, "Marker", "", "", "", ""],
                 [1, "Pelmora", "Demonstration range of control valves (not a real product range)",
                  "Demonstrations-Stellventilprogramm (keine realen Produkte)", "", ""]])
    write_table(OUT, "COVSeries",
                "# Series of the demonstration range: one per trim kind, DIN + ANSI sizes, Kv and Cv, flow to open.",
                "SeriesID:Integer,StandardId:Integer,ValveTypeId:Integer,ManufacturerID:Integer,"
                "SeriesName:String(30),FlowDirection:Integer,KvOrCv:Smallint,ValveTypeDetails:Integer,"
                "EnglishDescription:String(255),GermanDescription:String(255),EnglishLink:String(255),"
                "GermanLink:String(255),rw:Float,ReferenceUnit:Smallint,cvr:Float,dr:Float,pr:Float,a:Float,"
                "b:Float,VFStandardID:Smallint", series_rows)
    base_header = (
        "VALVEID:Integer,PressureClassId:Integer,KVS:Float,SEAT:Float,NominalDiameterId:Integer,Z75:Float,"
        "XT75:Float,SeriesID:Integer,FLSQUARE75:Float,VFD100:Float,Characteristic:Integer,ZYCurve:Integer,"
        "FDCurve:Integer,FL2Curve:Integer,XTCurve:Integer,LiqSoundCurve:Integer,GasSoundCurve:Integer,"
        "f1Curve:Integer,f2Curve:Integer,g1Curve:Integer,g2Curve:Integer,DNValue:Float,Stroke:Float,"
        "Strut:Float,DeadAngle:Float,SND_DN:String(10),Flag:String(1),Modified:Date,CharTypeID:Integer,"
        "Valid:String(1),KC75:Float,KCCurve:Integer,Kv100m:Float,Cvs:Float,Cv100m:Float,DNInlet:Integer,"
        "ANSIclassID:Integer,f1Value:Float,f2Value:Float,dlaLiqValue:Float,g1Value:Float,g2Value:Float,"
        "dlaGasValue:Float,ValveTrimType:Integer,UMaxNoCav:Float,UMaxPartCav:Float,UMaxCav:Float,"
        "UMaxFlashing:Float,Sigma_mrCurve:Integer,Cv_Ratio:Float")
    write_table(OUT, "COVBase",
                "# The demonstration valves: coefficients of the trim's typical values, generated by "
                "tools/shippeddata/valves.py.", base_header, base)
    curve_header = ("CurveId:Integer,FunctionTypeId:Smallint,SeriesID:Integer,tmin:Float,CurveTypeID:Smallint,"
                    "tmax:Float," + ",".join("k%d:Float" % i for i in range(10)) +
                    ",PolyLevel:Smallint,Ylog:Boolean,MeanError:Float,MaxError:Float,Curvename:String(25)")
    write_table(OUT, "COVCurve",
                "# FL2, xT and Fd of each series over the opening Kv/Kvs (0 to 1); CurveTypeID is the curve type "
                "(4 FL2, 5 xT, 6 Fd).",
                curve_header, curves)
    write_table(OUT, "COVCPoints", "# The points each curve of COVCurve is fitted to.",
                "CurveId:Integer,MeasurePointId:Smallint,x:Float,y:Float", points)
    sl_header = ("SLCID:Integer,SeriesID:Integer,StateID:Smallint,SLCStandardID:Smallint,x:Float," +
                 ",".join("dL(%d%%):Float" % p for p in range(0, 101, 10)))
    write_table(OUT, "COVSoundLevelSeries",
                "# Level corrections of the low-noise cage series over x and the opening, per state and standard.",
                sl_header, sound)
    write_table(OUT, "COVValveType", "# The valve types the program distinguishes.",
                "ValveTypeId:Integer,ValveTypeName:String(30),LanguageId:Smallint,LiqSoundId:Integer,"
                "GasSoundId:Integer", [[i, de, 2, "", ""] for i, de, _ in VALVE_TYPES])
    names = []
    for i, de, en in VALVE_TYPES:
        names.append([len(names) + 1, i, 2, de])
        names.append([len(names) + 1, i, 3, en])
    write_table(OUT, "COVVTypeName", "# Valve-type names in German (2) and English (3).",
                "VTypeNameId:Integer,ValveTypeId:Integer,LanguageId:Smallint,VTypeName:String(25)", names)
    write_table(OUT, "DevavuFType", "# The curve function types.",
                "FunctionTypeId:Smallint,FunctionTypeText:String(25)", [list(r) for r in FUNCTION_TYPES])


if __name__ == "__main__":
    main()
