#!/usr/bin/env python3
"""Checks that no folder includes a folder of a higher layer.

The layers are the rows of the table under "## Layers" in docs/ARCHITECTURE.md, from the bottom up: a row's first
cell names its folder, and a file belongs to the row of the longest folder that its path starts with (so
databases/curves/ is a row apart from databases/). Every #include "..." of a source file (.h, .cpp; tests/ folders
and the folders outside the layers left out) must name a file of its own row or of a row before it. Quoted
includes that name no row (a generated or a system header) are not checked.

The check also fails when a folder with sources has no row, when a row names no folder, and when a known exception
below no longer occurs, so the map and this list stay true.

Usage: check-layers.py [repository root]    (exit status 1 with one line per fault)
"""

import os
import re
import sys

# Folders outside the layers: the test mains, fuzz targets, benchmarks and build tools link what they need.
OUTSIDE = {"bench", "cmake", "data", "docs", "fuzz", "scripts", "testsupport", "tools"}

# Upward includes that stay until their files move to a folder of their own: (including file, included file).
KNOWN_EXCEPTIONS = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r"^\|\s*`?([A-Za-z0-9_./-]+/)`?\s*\|")


def layer_rows(root):
    """The folders of the layer table, bottom up, without their trailing slash."""
    rows = []
    in_layers = False
    with open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                if in_layers and rows:
                    break
                in_layers = line.strip() == "## Layers"
                continue
            if in_layers:
                m = ROW.match(line)
                if m:
                    rows.append(m.group(1).rstrip("/"))
    return rows


def row_of(path, rows):
    best = None
    for r in rows:
        if (path == r or path.startswith(r + "/")) and (best is None or len(r) > len(best)):
            best = r
    return best


def sources(root):
    for top in sorted(os.listdir(root)):
        full = os.path.join(root, top)
        if not os.path.isdir(full) or top.startswith((".", "build")) or top in OUTSIDE or top == "Testing":
            continue
        for folder, dirs, files in os.walk(full):
            dirs[:] = sorted(d for d in dirs if d != "tests")
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    rows = layer_rows(root)
    rank = {r: i for i, r in enumerate(rows)}
    faults = []
    if not rows:
        faults.append("docs/ARCHITECTURE.md: no layer table under '## Layers'")
    for r in rows:
        if not os.path.isdir(os.path.join(root, r)):
            faults.append(f"docs/ARCHITECTURE.md: the row {r}/ names no folder")
    seen = set()
    unmapped = set()
    for path in sources(root):
        own = row_of(path, rows)
        if own is None:
            unmapped.add(path.split("/")[0])
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                other = row_of(target, rows)
                if other is None or rank[other] <= rank[own]:
                    continue
                if (path, target) in KNOWN_EXCEPTIONS:
                    seen.add((path, target))
                    continue
                faults.append(f"{path}:{number}: includes {target}, a higher layer ({other}/ above {own}/)")
    for top in sorted(unmapped):
        faults.append(f"{top}/: sources in a folder without a row in docs/ARCHITECTURE.md's layer table")
    for path, target in sorted(set(KNOWN_EXCEPTIONS) - seen):
        faults.append(f"{path}: the known exception for {target} no longer occurs; remove it from check-layers.py")
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(rows)} layers, no upward include")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
