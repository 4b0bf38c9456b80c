#!/usr/bin/env python3
"""Writes the shipped resistance database (ZetaValue, ZgName, ZvName) into data/Daten/ from the published loss
coefficients of the shared fittings table. Run from the repository root:
    python3 tools/shippeddata/resistances.py [path of fittings_k.csv]
"""

import csv
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import fmt, write_table  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Daten")


def default_source():
    """The shared fittings table in the nearest folder above the repository that has one."""
    folder = ROOT
    while True:
        candidate = os.path.join(folder, "shared", "data", "resistances", "fittings_k.csv")
        if os.path.exists(candidate):
            return candidate
        parent = os.path.dirname(folder)
        if parent == folder:
            raise SystemExit("fittings_k.csv not found; give its path as the argument")
        folder = parent


SOURCE = sys.argv[1] if len(sys.argv) > 1 else default_source()
MODIFIED = "2026-12-27"
GERMAN, ENGLISH = 2, 3

GROUPS_DE = {
    "Elbows and bends, rounded": "Rohrbogen, gerundet",
    "Elbows, standard threaded": "Gewindewinkel (Standard)",
    "Miter bends (single joint)": "Segmentbogen (eine Naht)",
    "Elbows, 2-K/3-K": "Bogen, 2-K/3-K-Verfahren",
    "Tees, 2-K/3-K": "T-Stuecke, 2-K/3-K-Verfahren",
    "Valves fully open, 2-K/3-K": "Armaturen voll offen, 2-K/3-K-Verfahren",
    "Tees, equal, dividing/combining (Crane)": "T-Stuecke gleich, Trennung/Vereinigung (Crane)",
    "Reducers (contractions)": "Reduzierungen (Verengungen)",
    "Expanders (diffusers)": "Erweiterungen (Diffusoren)",
    "Valves fully open (Crane)": "Armaturen voll offen (Crane)",
    "Entrances": "Einlaeufe",
    "Exits": "Auslaeufe",
    "Screens and perforated plates": "Siebe und Lochbleche",
}

# Ordered phrase rules English -> German; the longer phrases first.
RULES = [
    (r"^Pipe exit into a large vessel$", "Rohraustritt in grossen Behaelter"),
    (r"^Sharp entrance at (\d+) deg to the wall", r"Scharfkantiger Einlauf, \1 Grad zur Wand"),
    (r"^Sharp-edged entrance, flush", "Scharfkantiger Einlauf, buendig"),
    (r"^Inward-projecting entrance", "Vorstehender Einlauf"),
    (r"^Rounded entrance", "Gerundeter Einlauf"),
    (r"^Square-edged screen/perf\. plate open=", "Scharfkantiges Sieb/Lochblech, offen="),
    (r"^Round-wire screen open=", "Runddrahtsieb, offen="),
    (r"^Sudden contraction", "Plotzliche Verengung"),
    (r"^Conical reducer (\d+) deg", r"Konische Reduzierung \1 Grad"),
    (r"^Sudden expansion", "Plotzliche Erweiterung"),
    (r"^Conical expander (\d+) deg", r"Konische Erweiterung \1 Grad"),
    (r"^Tee dividing, branch,", "T-Stueck Trennung, Abzweig,"),
    (r"^Tee dividing, run,", "T-Stueck Trennung, Durchgang,"),
    (r"^Tee combining, branch,", "T-Stueck Vereinigung, Abzweig,"),
    (r"^Tee as elbow", "T-Stueck als Bogen"),
    (r"^Tee branch \(as elbow\)", "T-Stueck Abzweig (Bogen)"),
    (r"^Tee run through", "T-Stueck Durchgang"),
    (r"^Threaded std elbow (\d+) deg", r"Gewindewinkel Standard \1 Grad"),
    (r"^Return bend 180", "Umkehrbogen 180"),
    (r"^Miter bend (\d+) deg", r"Segmentbogen \1 Grad"),
    (r"^Bend (\d+) deg", r"Bogen \1 Grad"),
    (r"^Elbow (\d+)", r"Bogen \1"),
    (r"^Gate valve", "Schieber"),
    (r"^Globe stop-check", "Absperr-Rueckschlagventil"),
    (r"^Angle stop-check", "Eck-Absperr-Rueckschlagventil"),
    (r"^Globe valve", "Durchgangsventil"),
    (r"^Angle valve", "Eckventil"),
    (r"^Swing check valve", "Rueckschlagklappe"),
    (r"^Lift check valve", "Rueckschlagventil"),
    (r"^Tilting-disc check valve", "Rueckschlagklappe, Kippscheibe"),
    (r"^Tilting-disc check", "Rueckschlagklappe, Kippscheibe"),
    (r"^Ball valve", "Kugelhahn"),
    (r"^Diaphragm valve", "Membranventil"),
    (r"^Foot valve", "Fussventil"),
    (r"^Butterfly valve", "Absperrklappe"),
    (r"^Plug valve", "Kueken-Hahn"),
    # modifiers
    (r" long radius", " gr. Radius"),
    (r" std", " Std."),
    (r" standard", " Standard"),
    (r" screwed", " Gewinde"),
    (r" threaded close", " Gewinde, eng"),
    (r" threaded", " Gewinde"),
    (r" flanged/welded", " Fl./geschw."),
    (r" flanged", " Flansch"),
    (r" stub-in branch", " Abzweig eingeschw."),
    (r" stub-in", " eingeschw."),
    (r" mitered 1 weld", " Segment, 1 Naht"),
    (r" mitered (\d) welds", r" Segment, \1 Naehte"),
    (r" full bore", " voller Durchgang"),
    (r" reduced trim", " red. Durchgang"),
    (r" angle or Y", " Eck- oder Schraegsitz"),
    (r" dam type", " Stegform"),
    (r" weir", " Steg"),
    (r" straight-through", " gerader Durchgang"),
    (r" straight through", " gerader Durchgang"),
    (r" 3-way flow through", " 3-Wege, Durchgang"),
    (r" 3-way straight", " 3-Wege, gerade"),
    (r" 3-way 90 deg", " 3-Wege, 90 Grad"),
    (r" branch flow", " Abzweigstrom"),
    (r" angled", " schraeg"),
    (r" straight", " gerade"),
    (r" style (\d)", r" Bauform \1"),
    (r" hinged disc", " Klappenteller"),
    (r" poppet disc", " Tellerventil"),
    (r" centric", " zentrisch"),
    (r" double offset", " doppelt exzentrisch"),
    (r" triple offset", " dreifach exzentrisch"),
    (r" (\d+) deg", r" \1 Grad"),
    (r", Re>=400", ", Re>=400"),
]


def german(name):
    out = name
    for pattern, repl in RULES:
        out = re.sub(pattern, repl, out)
    return out.replace("Plotzliche", "Ploetzliche")


def main():
    with open(SOURCE, newline="") as f:
        rows = list(csv.DictReader(f))
    groups = {}
    values, gnames, vnames = [], [], []
    left_out = []
    number = 0
    for r in rows:
        k = float(r["K"])
        if k <= 0:
            # A pressure recovery: the working list takes positive resistances only.
            left_out.append(r["type_en"])
            continue
        gid = int(r["group_id"])
        if gid not in groups:
            groups[gid] = 0
            for lang, text in ((GERMAN, GROUPS_DE[r["group_en"]]), (ENGLISH, r["group_en"])):
                gnames.append([len(gnames) + 1, gid, lang, text])
        groups[gid] += 1
        vid = groups[gid]
        number += 1
        de = german(r["type_en"])
        assert len(de) <= 50 and len(r["type_en"]) <= 50, de
        values.append([gid, vid, fmt(k), de, number, "", MODIFIED])
        for lang, text in ((GERMAN, de), (ENGLISH, r["type_en"])):
            vnames.append([len(vnames) + 1, gid, vid, lang, text])
    write_table(OUT, "ZetaValue",
                "# Loss coefficients of pipe fittings (zeta, referred to the velocity the type name implies); "
                "generated by tools/shippeddata/resistances.py.",
                "ZGroupId:Integer,ZvalueID:Integer,ZetaValue:Float,ZetaName:String(50),ZetaNo:Integer,"
                "Flag:String(1),Modified:Date", values)
    write_table(OUT, "ZgName", "# Names of the fitting groups in German (2) and English (3).",
                "ZetaGroupNameId:Integer,ZGroupId:Integer,LanguageId:Smallint,ZetaGroupName:String(50)", gnames)
    write_table(OUT, "ZvName", "# Names of the fitting types in German (2) and English (3).",
                "ZetaValueNameId:Integer,ZGroupId:Integer,ZvalueID:Integer,LanguageId:Smallint,"
                "ZetaValueName:String(50)", vnames)
    print("left out (K <= 0):", left_out)


if __name__ == "__main__":
    main()
