#!/usr/bin/python3
"""An independent reader of the workbooks the tests write, on openpyxl (Debian's python3-openpyxl).

dump FILE        prints the workbook as JSON: per sheet its cells (type and value), merges, widths, heights,
                 bold cells, the number formats of number cells other than General, and protection.
fixtures FOLDER  writes the workbooks the reader tests read.
hash TEXT        prints openpyxl's sheet-password hash of TEXT.
"""
import json
import sys

import openpyxl
from openpyxl.styles import Font
from openpyxl.utils.protection import hash_password


def dump(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for ws in book.worksheets:
        cells = {}
        formats = {}
        bold = []
        # The cells held, not the whole used range: a cell at XFD1048576 spans all of the sheet.
        for (_, _), c in sorted(ws._cells.items()):
            if c.value is None:
                continue
            cells[c.coordinate] = [c.data_type, c.value if not isinstance(c.value, bool) else int(c.value)]
            if c.data_type == "n" and c.number_format != "General":
                formats[c.coordinate] = c.number_format
            if c.font is not None and c.font.b:
                bold.append(c.coordinate)
        sheets.append({
            "name": ws.title,
            "cells": cells,
            "bold": bold,
            "formats": formats,
            "merges": sorted(str(m) for m in ws.merged_cells.ranges),
            "widths": {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth},
            "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
            "protected": bool(ws.protection.sheet),
            "password": ws.protection.password or "",
        })
    print(json.dumps({"title": book.properties.title or "", "sheets": sheets}))


def fixtures(folder):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Werte"
    ws["A1"] = "Durchfluss"
    ws["A1"].font = Font(bold=True)
    ws["B1"] = 12.5
    ws["C1"] = "=B1*2"
    ws["A2"] = True
    ws["B2"] = -3
    ws["A3"] = "m³/h"
    ws.merge_cells("A4:C4")
    ws["A4"] = "merged"
    ws.column_dimensions["A"].width = 24.5
    ws.row_dimensions[2].height = 30
    second = wb.create_sheet("Blatt 2")
    second["XFD1048576"] = "corner"
    wb.properties.title = "Fixture"
    wb.save(folder + "/values.xlsx")

    # A template of 50 rows with fonts, fills and number formats.
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Vorlage"
    ws["A1"] = "{Param(Identifier, Value)}"
    ws["A1"].font = Font(bold=True, size=14, color="FF203040")
    ws.merge_cells("A1:D1")
    for r in range(2, 51):
        ws.cell(row=r, column=1, value="Zeile %d" % r)
        ws.cell(row=r, column=2, value=r * 1.5).number_format = "0.00"
        ws.cell(row=r, column=3, value="=B%d*2" % r)
        ws.cell(row=r, column=4, value="{Param(Kv, Value)} m³/h").font = Font(italic=True)
    ws.column_dimensions["A"].width = 30
    ws.column_dimensions["D"].width = 18
    ws.row_dimensions[1].height = 28
    wb.save(folder + "/template.xlsx")


def main():
    if sys.argv[1] == "dump":
        dump(sys.argv[2])
    elif sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
    elif sys.argv[1] == "hash":
        print(hash_password(sys.argv[2]))


main()
