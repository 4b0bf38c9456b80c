#!/usr/bin/env python3
"""Draws the program's own small pictures (pixel art) into data/images.

Run from the repository root: python3 scripts/draw-images.py
Only the standard library is used; every picture is made here from lines,
boxes and circles, nothing is copied from an icon set.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "images")

T = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
RED = (200, 30, 30, 255)
GREEN = (60, 150, 40, 255)
BLUE = (40, 80, 190, 255)
YELLOW = (240, 200, 30, 255)
ORANGE = (235, 130, 20, 255)
BROWN = (160, 110, 40, 255)
FOLDER = (235, 190, 80, 255)


class Pic:
    def __init__(self, w, h, bg=T):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def box(self, x0, y0, x1, y1, c):  # inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(self.h):
            for x in range(self.w):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if d <= r * r:
                    self.set(x, y, c)
                    if ring and d > (r - 1.2) ** 2:
                        self.set(x, y, ring)

    def tri(self, pts, c):
        (ax, ay), (bx, by), (qx, qy) = pts

        def side(px, py, x0, y0, x1, y1):
            return (px - x1) * (y0 - y1) - (x0 - x1) * (py - y1)
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                d1 = side(px, py, ax, ay, bx, by)
                d2 = side(px, py, bx, by, qx, qy)
                d3 = side(px, py, qx, qy, ax, ay)
                neg = d1 < 0 or d2 < 0 or d3 < 0
                pos = d1 > 0 or d2 > 0 or d3 > 0
                if not (neg and pos):
                    self.set(x, y, c)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x][3]:
                    self.set(ox + x, oy + y, other.px[y][x])

    def save(self, name):
        raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.px)
        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def page(p, x0, y0, x1, y1, lines=True):
    p.box(x0, y0, x1, y1, WHITE)
    p.frame(x0, y0, x1, y1, GREY)
    p.tri([(x1 - 3, y0), (x1 + 1, y0), (x1 + 1, y0 + 4)], T)
    p.line(x1 - 3, y0, x1 - 3, y0 + 3, GREY)
    p.line(x1 - 3, y0 + 3, x1, y0 + 3, GREY)
    if lines:
        for y in range(y0 + 4, y1 - 1, 2):
            p.line(x0 + 2, y, x1 - 2, y, LIGHT)


def printer(p, s=1):
    page(p, 4 * s, 1 * s, 11 * s, 6 * s, lines=False)
    p.box(1 * s, 6 * s, 14 * s, 11 * s, GREY)
    p.box(2 * s, 7 * s, 13 * s, 10 * s, LIGHT)
    p.box(11 * s, 8 * s, 12 * s, 8 * s + s - 1, GREEN)
    p.box(4 * s, 11 * s, 11 * s, 14 * s, WHITE)
    p.frame(4 * s, 11 * s, 11 * s, 14 * s, GREY)


def folder(p, ox, oy, s, open_=False):
    p.box(ox + 1 * s, oy + 3 * s, ox + 6 * s, oy + 4 * s, FOLDER)
    p.box(ox + 1 * s, oy + 4 * s, ox + 14 * s, oy + 13 * s, FOLDER)
    p.frame(ox + 1 * s, oy + 4 * s, ox + 14 * s, oy + 13 * s, BROWN)
    if open_:
        p.tri([(ox + 3 * s, oy + 7 * s), (ox + 15 * s, oy + 7 * s), (ox + 13 * s, oy + 13 * s)], (250, 220, 130, 255))
        p.tri([(ox + 3 * s, oy + 7 * s), (ox + 13 * s, oy + 13 * s), (ox + 1 * s, oy + 13 * s)], (250, 220, 130, 255))
        p.line(ox + 3 * s, oy + 7 * s, ox + 15 * s, oy + 7 * s, BROWN)


def magnifier(p):
    p.disc(6, 6, 5, (210, 230, 250, 255), ring=BLUE)
    for d in range(4):
        p.line(9 + d, 10 + d, 10 + d, 9 + d, BLACK)
        p.line(10 + d, 10 + d, 10 + d, 10 + d, BLACK)


def arrow_right(p, x0, y, x1, c):
    p.box(x0, y - 1, x1 - 3, y + 1, c)
    p.tri([(x1 - 4, y - 4), (x1 + 1, y + 0.5), (x1 - 4, y + 5)], c)


main = {}

p = Pic(16, 16)
p.tri([(3, 3), (13, 3), (8, 13)], RED)
main[0] = ("marker arrow pointing down", p)

p = Pic(16, 16)
for d in (-1, 0, 1):
    p.line(3 + d, 3, 12 + d, 12, RED)
    p.line(12 + d, 3, 3 + d, 12, RED)
main[5] = ("cancel: red cross", p)

p = Pic(16, 16)
page(p, 3, 1, 12, 14)
p.box(11, 11, 14, 11, ORANGE)
p.box(12, 10, 13, 12, ORANGE)
main[6] = ("new: page with a star", p)

p = Pic(16, 16)
folder(p, 0, 0, 1, open_=True)
main[7] = ("open: open folder", p)

p = Pic(16, 16)
p.box(1, 1, 14, 14, BLUE)
p.box(4, 1, 11, 6, WHITE)
p.box(9, 2, 10, 5, BLUE)
p.box(3, 9, 12, 14, LIGHT)
main[8] = ("save: disk", p)

p = Pic(16, 16)
printer(p)
main[14] = ("print: printer", p)

p = Pic(16, 16)
arrow_right(p, 1, 8, 10, BLUE)
p.disc(13, 8, 2.5, RED)
main[43] = ("jump: arrow to a red point", p)

p = Pic(16, 16)
p.line(1, 14, 14, 14, BLACK)
p.line(1, 1, 1, 14, BLACK)
p.box(3, 8, 5, 13, BLUE)
p.box(7, 4, 9, 13, GREEN)
p.box(11, 10, 13, 13, ORANGE)
main[50] = ("chart: bars", p)

p = Pic(16, 16)
p.box(1, 2, 14, 13, WHITE)
p.box(1, 2, 14, 4, BLUE)
for x in (1, 6, 10, 14):
    p.line(x, 2, x, 13, GREY)
for y in (2, 5, 8, 11, 13):
    p.line(1, y, 14, y, GREY)
main[53] = ("table: grid", p)
# The chart list of the print options marks tables with 30 and charts with 52.
main[30] = ("printable table: grid, as 53", main[53][1])
main[52] = ("printable chart: bars, as 50", main[50][1])

p = Pic(16, 16)
magnifier(p)
main[68] = ("search: magnifier", p)

p = Pic(16, 16)
p.frame(1, 1, 14, 14, GREY)
for (a, b, c, d) in ((2, 2, 6, 6), (13, 2, 9, 6), (2, 13, 6, 9), (13, 13, 9, 9)):
    p.line(a, b, c, d, BLUE)
p.box(6, 6, 9, 9, BLUE)
main[72] = ("end full view: arrows to the centre", p)

p = Pic(16, 16)
p.disc(8, 8, 7, BLUE)
q = [(6, 4), (7, 3), (9, 3), (10, 4), (10, 6), (9, 7), (8, 8), (8, 9)]
for (a, b), (c, d) in zip(q, q[1:]):
    p.line(a, b, c, d, WHITE)
p.set(8, 11, WHITE)
p.set(8, 12, WHITE)
main[83] = ("help: question mark", p)

p = Pic(16, 16)
p.box(1, 2, 14, 13, (180, 215, 245, 255))
p.frame(1, 2, 14, 13, GREY)
p.tri([(2, 13), (7, 6), (11, 13)], GREEN)
p.disc(11, 6, 2, YELLOW)
main[108] = ("export as picture: landscape", p)

p = Pic(16, 16)
p.box(2, 1, 9, 14, BROWN)
p.box(3, 2, 8, 14, (120, 80, 30, 255))
p.set(7, 8, YELLOW)
arrow_right(p, 6, 8, 14, GREEN)
main[132] = ("exit: door with an arrow", p)

# The characteristics window's tool buttons.
p = Pic(16, 16)
p.box(1, 1, 14, 14, WHITE)
p.frame(1, 1, 14, 14, GREY)
p.box(1, 1, 14, 3, BLUE)
for y in (6, 9, 12):
    p.line(3, y, 6, y, GREY)
    p.box(8, y - 1, 12, y, (210, 230, 250, 255))
    p.frame(8, y - 1, 12, y, BLUE)
main[140] = ("calculation form: a form with its fields", p)

p = Pic(16, 16)
magnifier(p)
p.line(4, 6, 8, 6, GREEN)
p.line(6, 4, 6, 8, GREEN)
main[141] = ("zoom mode: magnifier with a plus", p)

p = Pic(16, 16)
magnifier(p)
p.line(4, 6, 8, 6, RED)
p.line(4, 6, 6, 4, RED)
p.line(4, 6, 6, 8, RED)
main[142] = ("undo all zooms: magnifier with an arrow back", p)


def curve_axes(p):
    p.line(1, 14, 14, 14, BLACK)
    p.line(1, 1, 1, 14, BLACK)
    q = [(2, 13), (5, 12), (8, 9), (11, 5), (14, 3)]
    for (a, b), (c, d) in zip(q, q[1:]):
        p.line(a, b, c, d, GREEN)


p = Pic(16, 16)
curve_axes(p)
p.line(8, 1, 8, 13, RED)
p.box(9, 8, 14, 12, WHITE)
p.frame(9, 8, 14, 12, BLUE)
p.line(10, 10, 13, 10, BLUE)
main[143] = ("ruler values: a curve, the ruler and a box of values", p)

p = Pic(16, 16)
curve_axes(p)
p.line(6, 1, 6, 13, RED)
p.frame(10, 7, 13, 9, GREY)
p.box(9, 9, 14, 13, YELLOW)
p.frame(9, 9, 14, 13, BROWN)
p.set(11, 11, BLACK)
p.set(12, 11, BLACK)
main[144] = ("fixed ruler: the ruler and a padlock", p)

p = Pic(16, 16)
p.box(1, 6, 3, 9, GREY)
p.tri([(3, 6), (7, 2), (7, 13)], GREY)
p.line(3, 6, 7, 2, BLACK)
p.line(3, 9, 7, 13, BLACK)
p.line(7, 2, 7, 13, BLACK)
for r, x0 in ((2, 9), (4, 11), (6, 13)):
    p.line(x0, 8 - r, x0 + 1, 7, BLUE)
    p.line(x0 + 1, 8, x0, 8 + r, BLUE)
main[145] = ("noise diagram: a loudspeaker with sound waves", p)

ph16 = Pic(16, 16)
ph16.frame(2, 2, 13, 13, LIGHT)
ph16.line(2, 2, 13, 13, LIGHT)
ph16.line(13, 2, 2, 13, LIGHT)

# Large pictures of the print and template lists.
prints = []
for i, (desc, col) in enumerate((("page", GREY), ("template", GREEN), ("printer", None),
                                 ("portrait page", BLUE), ("landscape page", ORANGE))):
    p = Pic(32, 32)
    if col is None:
        printer(p, 2)
    elif desc == "landscape page":
        page(p, 2, 7, 29, 25)
        p.box(4, 9, 12, 14, col)
    else:
        page(p, 6, 2, 25, 29)
        p.box(9, 5, 16, 10, col)
    prints.append((desc, p))

# Small information icons, 9 x 13.
info = {}

def info_pic():
    return Pic(9, 13)

def checkbox(checked, grey=False):
    p = info_pic()
    p.box(0, 2, 8, 10, WHITE)
    p.frame(0, 2, 8, 10, GREY)
    if checked:
        for (x, y) in ((2, 6), (3, 7), (4, 8), (5, 7), (6, 6), (6, 5), (2, 5), (3, 6), (4, 7), (5, 6), (6, 4)):
            p.set(x, y, GREY if grey else BLACK)
    return p

def dot(c, ring=BLACK):
    p = info_pic()
    p.disc(4.5, 6.5, 4, c, ring=ring)
    return p

def letter(c, pts):
    p = dot(c, ring=None)
    for (a, b), (e, d) in zip(pts, pts[1:]):
        p.line(a, b, e, d, WHITE)
    return p

info[0] = ("empty frame", Pic(9, 13))
info[0][1].frame(1, 3, 7, 9, GREY)
info[1] = ("grey point", dot(LIGHT, ring=GREY))
info[2] = ("green point", dot(GREEN))
info[3] = ("yellow point", dot(YELLOW))
info[4] = ("red point", dot(RED))
info[5] = ("check box, unchecked", checkbox(False))
info[6] = ("message class: error (red x)", letter(RED, [(3, 5), (6, 8)]))
info[6][1].line(6, 5, 3, 8, WHITE)
info[7] = ("message class: warning (orange !)", letter(ORANGE, [(4, 3), (4, 7)]))
info[7][1].set(4, 9, WHITE)
info[8] = ("message class: information (blue i)", letter(BLUE, [(4, 6), (4, 9)]))
info[8][1].set(4, 4, WHITE)
info[9] = ("message class: hint (green h)", letter(GREEN, [(3, 4), (3, 9)]))
info[9][1].line(3, 6, 5, 6, WHITE)
info[9][1].line(5, 6, 5, 9, WHITE)
info[10] = ("check box, checked", checkbox(True))
info[11] = ("message class: note (grey n)", letter(GREY, [(3, 9), (3, 5), (5, 5), (5, 9)]))
p = info_pic()
p.tri([(1, 10), (4.5, 2), (8, 10)], YELLOW)
p.line(4, 5, 4, 7, BLACK)
p.set(4, 9, BLACK)
info[12] = ("warning triangle", p)
p = info_pic()
p.box(0, 2, 8, 11, (255, 245, 150, 255))
p.frame(0, 2, 8, 11, BROWN)
for y in (4, 6, 8):
    p.line(2, y, 6, y, BROWN)
info[13] = ("note sheet", p)
for k, (desc, c) in enumerate((("blue square", BLUE), ("green square", GREEN), ("red square", RED),
                               ("orange square", ORANGE), ("grey square", GREY), ("yellow square", YELLOW))):
    p = info_pic()
    p.box(1, 3, 7, 9, c)
    p.frame(1, 3, 7, 9, BLACK)
    if k % 2:
        p.line(2, 6, 6, 6, WHITE)
    info[20 + k] = (desc, p)

ph_info = info_pic()
ph_info.frame(1, 3, 7, 9, LIGHT)

# Bitmaps with a colour key instead of alpha, as their users expect.
bitmaps = {}
MARKER_KEY = (128, 128, 0, 255)
p = Pic(12, 12, MARKER_KEY)
p.tri([(1, 2), (11, 2), (6, 11)], RED)
bitmaps["Marker"] = ("chart marker arrow on the key colour RGB(128,128,0)", p)

def want_print(on):
    p = Pic(14, 14, (255, 0, 255, 255))
    small = Pic(16, 16)
    printer(small)
    for y in range(14):
        for x in range(14):
            c = small.px[y + 1][x + 1]
            if c[3]:
                p.set(x, y, c if on else LIGHT if c != WHITE else WHITE)
    if not on:
        for d in (0, 1):
            p.line(1 + d, 12, 12 + d, 1, RED)
    return p

bitmaps["WANTPRINT"] = ("printer, printing wanted", want_print(True))
bitmaps["WANTNOTPRINT"] = ("crossed-out printer, printing not wanted", want_print(False))

FOLDER_KEY = (128, 0, 128, 255)
for size, name in ((32, "FOLDER32"), (16, "FOLDER16")):
    s = size // 16
    p = Pic(3 * size, size, FOLDER_KEY)
    folder(p, 0, 0, s)
    folder(p, size, 0, s, open_=True)
    sheet = Pic(16, 16)
    page(sheet, 3, 1, 12, 14)
    for y in range(16):
        for x in range(16):
            if sheet.px[y][x][3]:
                p.box(2 * size + x * s, y * s, 2 * size + x * s + s - 1, y * s + s - 1, sheet.px[y][x])
    bitmaps[name] = ("closed folder, open folder, page of notes on the key colour RGB(128,0,128)", p)

p = Pic(16, 16)
magnifier(p)
bitmaps["DXBARSEARCHCOMBO"] = ("magnifier of the search combo", p)


# The pictures of a printout, 16 x 16 on a transparent ground: the origin of a value, the message kinds, the
# legend's pen, and check boxes and radio buttons as they print.
def strike(p):
    for d in (0, 1):
        p.line(1 + d, 14, 14 + d, 1, RED)

def calculator(p):
    p.box(3, 1, 12, 14, GREY)
    p.frame(3, 1, 12, 14, BLACK)
    p.box(5, 3, 10, 5, (200, 230, 200, 255))
    for y in (7, 9, 11, 13):
        for x in (5, 7, 9):
            if y < 13:
                p.set(x, y, WHITE)
                p.set(x + 1, y, WHITE)

def book(p):
    p.box(3, 2, 12, 13, BLUE)
    p.frame(3, 2, 12, 13, NAVY_DARK)
    p.box(4, 12, 12, 13, WHITE)
    p.line(5, 4, 5, 11, (120, 160, 230, 255))

def symbol_disc(c):
    p = Pic(16, 16)
    p.disc(8, 8, 7, c, ring=BLACK)
    return p

def warn_triangle(c):
    p = Pic(16, 16)
    p.tri([(0.5, 15), (8, 0.5), (15.5, 15)], c)
    p.line(8, 5, 8, 10, BLACK)
    p.line(7, 5, 7, 10, BLACK)
    p.box(7, 12, 8, 13, BLACK)
    return p

NAVY_DARK = (20, 40, 110, 255)
p = Pic(16, 16)
for d in (0, 1, 2):
    p.line(3 + d, 12, 11 + d, 2, YELLOW if d == 1 else BROWN)
p.set(2, 14, BLACK)
p.line(2, 13, 3, 14, BLACK)
bitmaps["PEN"] = ("print legend: pencil, an entered value", p)
def drawn(draw, struck=False):
    p = Pic(16, 16)
    draw(p)
    if struck:
        strike(p)
    return p

bitmaps["CALCULATOR"] = ("print: calculator, a calculated value", drawn(calculator))
bitmaps["NOCALCULATOR"] = ("print: crossed-out calculator, an overwritten calculated value",
                           drawn(calculator, True))
bitmaps["BOOK"] = ("print: book, a looked-up value", drawn(book))
bitmaps["NOBOOK"] = ("print: crossed-out book, an overwritten looked-up value", drawn(book, True))
p = symbol_disc(RED)
for d in (0, 1):
    p.line(4 + d, 4, 11 + d, 11, WHITE)
    p.line(11 + d, 4, 4 + d, 11, WHITE)
bitmaps["ERROR"] = ("print: red disc with a white cross, an error", p)
bitmaps["FATALWARNING"] = ("print: red triangle with an exclamation mark, an alarm", warn_triangle(RED))
bitmaps["WARNING"] = ("print: yellow triangle with an exclamation mark, a warning", warn_triangle(YELLOW))
p = symbol_disc(BLUE)
p.box(7, 3, 8, 4, WHITE)
p.box(7, 6, 8, 12, WHITE)
bitmaps["HINT"] = ("print: blue disc with an i, a hint", p)
p = Pic(16, 16)
for d in (0, 1, 2):
    p.line(2, 8 + d, 6, 12 + d, GREEN)
    p.line(6, 12 + d, 13, 3 + d, GREEN)
bitmaps["CORRECT"] = ("print: green tick, a correction", p)
p = symbol_disc(LIGHT)
for (a, b), (e, d) in zip([(5, 5), (6, 3), (10, 3), (11, 5), (8, 8), (8, 10)],
                          [(6, 3), (10, 3), (11, 5), (8, 8), (8, 10), (8, 10)]):
    p.line(a, b, e, d, BLACK)
p.box(7, 12, 8, 13, BLACK)
bitmaps["MISSING"] = ("print: grey disc with a question mark, a missing value", p)

def print_box(checked):
    p = Pic(16, 16)
    p.box(1, 1, 14, 14, WHITE)
    p.frame(1, 1, 14, 14, BLACK)
    if checked:
        for d in (0, 1):
            p.line(4, 7 + d, 7, 10 + d, BLACK)
            p.line(7, 10 + d, 12, 4 + d, BLACK)
    return p

def print_radio(checked):
    p = Pic(16, 16)
    p.disc(8, 8, 7, WHITE, ring=BLACK)
    if checked:
        p.disc(8, 8, 3.2, BLACK)
    return p

bitmaps["CBCHECKED"] = ("print: ticked check box", print_box(True))
bitmaps["CBUNCHECKED"] = ("print: empty check box", print_box(False))
bitmaps["RBCHECKED"] = ("print: chosen radio button", print_radio(True))
bitmaps["RBUNCHECKED"] = ("print: radio button not chosen", print_radio(False))

# The edition's start pictures: splash 322 x 322, status window 298 x 103, the navigation bar's background
# 222 pixels wide. A control valve drawn from triangles, a box and a half disc on a blue gradient.
def gradient(w, h, top, bottom):
    p = Pic(w, h)
    for y in range(h):
        f = y / max(1, h - 1)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * f) for i in range(3)) + (255,)
        p.box(0, y, w - 1, y, c)
    return p

def valve(p, cx, cy, s, body, edge):
    # pipe, bow-tie body, stem and actuator dome
    p.box(cx - 5 * s, cy - s // 2, cx + 5 * s, cy + s // 2, edge)
    p.tri([(cx - 3 * s, cy - 2 * s), (cx, cy), (cx - 3 * s, cy + 2 * s)], body)
    p.tri([(cx + 3 * s, cy - 2 * s), (cx, cy), (cx + 3 * s, cy + 2 * s)], body)
    p.line(cx - 3 * s, cy - 2 * s, cx - 3 * s, cy + 2 * s, edge)
    p.line(cx + 3 * s, cy - 2 * s, cx + 3 * s, cy + 2 * s, edge)
    p.line(cx - 3 * s, cy - 2 * s, cx + 3 * s, cy + 2 * s, edge)
    p.line(cx - 3 * s, cy + 2 * s, cx + 3 * s, cy - 2 * s, edge)
    p.box(cx - max(1, s // 4), cy - 4 * s, cx + max(1, s // 4), cy, edge)
    for y in range(2 * s + 1):
        half = int((max(0, (2 * s) ** 2 - y ** 2)) ** 0.5)
        p.box(cx - half, cy - 4 * s - y, cx + half, cy - 4 * s - y, body)
    p.box(cx - 2 * s, cy - 4 * s, cx + 2 * s, cy - 4 * s + max(1, s // 4), edge)

NAVY = (20, 40, 110, 255)
splash = gradient(322, 322, (30, 60, 150), (190, 215, 245))
valve(splash, 161, 175, 22, WHITE, NAVY)
splash.frame(0, 0, 321, 321, NAVY)
status = gradient(298, 103, (255, 255, 255), (205, 222, 245))
valve(status, 52, 62, 7, (190, 215, 245, 255), NAVY)
status.frame(0, 0, 297, 102, NAVY)
navbar = gradient(222, 480, (236, 242, 250), (200, 216, 240))
valve(navbar, 111, 400, 9, (214, 226, 244, 255), (180, 198, 228, 255))
# The edition's order-data pictures: the actuator on a segmented ball and on a segmented seat (the pipe, the
# closing member and the actuator's yoke and case), and the key of the order code's groups (size code, series,
# trim, connection, size text) as coloured fields under a line of code cells.
def actuator(p, cx):
    p.box(cx - 38, 40, cx + 38, 70, (90, 110, 150, 255))
    p.frame(cx - 38, 40, cx + 38, 70, NAVY)
    p.box(cx - 3, 70, cx + 3, 96, NAVY)
    p.box(cx - 20, 84, cx + 20, 88, NAVY)

def ball_valve():
    p = gradient(200, 170, (255, 255, 255), (222, 232, 248))
    p.box(10, 110, 190, 140, (170, 185, 210, 255))
    p.frame(10, 110, 190, 140, NAVY)
    p.disc(100, 125, 28, (200, 60, 40, 255), NAVY)
    p.tri([(100, 125), (80, 100), (120, 100)], (255, 255, 255, 255))
    actuator(p, 100)
    return p

def seat_valve():
    p = gradient(200, 170, (255, 255, 255), (222, 232, 248))
    p.box(10, 110, 190, 140, (170, 185, 210, 255))
    p.frame(10, 110, 190, 140, NAVY)
    p.box(90, 96, 110, 140, (60, 140, 70, 255))
    p.tri([(90, 140), (100, 118), (110, 140)], (255, 255, 255, 255))
    p.frame(90, 96, 110, 140, NAVY)
    actuator(p, 100)
    return p

def order_key():
    p = Pic(520, 120, (255, 255, 255, 255))
    groups = [(0, 2, (200, 60, 40, 255)), (2, 8, (60, 110, 200, 255)), (9, 15, (60, 140, 70, 255)),
              (16, 20, (220, 160, 30, 255)), (21, 31, (130, 80, 160, 255))]
    for i in range(31):
        x = 10 + 16 * i
        p.frame(x, 20, x + 14, 40, NAVY)
    for a, b, c in groups:
        x0, x1 = 10 + 16 * a, 10 + 16 * b - 2
        p.box(x0, 48, x1, 56, c)
        p.line((x0 + x1) // 2, 56, (x0 + x1) // 2, 80, c)
        p.box((x0 + x1) // 2 - 6, 80, (x0 + x1) // 2 + 6, 92, c)
    p.frame(0, 0, 519, 119, NAVY)
    return p

pictures = {"ImageVBall": ("edition: actuator on a segmented ball valve, 200 x 170", ball_valve()),
            "ImageVPort": ("edition: actuator on a segmented seat valve, 200 x 170", seat_valve()),
            "OrderCodeKey": ("edition: the order code's positions and their groups, 520 x 120", order_key()),
            "Splash": ("start picture: a control valve on a blue gradient, 322 x 322", splash),
            "Status": ("status window: a small control valve at the left on a light gradient, 298 x 103", status),
            "NavBarBackground": ("navigation bar background: light gradient with a faint valve, 222 wide", navbar)}

os.makedirs(OUT, exist_ok=True)
manifest = ["# list index file picture (our own pixel art from scripts/draw-images.py)",
            "# Indexes not listed show the list's placeholder."]
for i in sorted(main):
    name = "main_%03d.png" % i
    main[i][1].save(name)
    manifest.append("main %d %s %s" % (i, name, main[i][0]))
ph16.save("main_placeholder.png")
manifest.append("main placeholder main_placeholder.png grey crossed frame")
for i, (desc, p) in enumerate(prints):
    name = "print_%d.png" % i
    p.save(name)
    manifest.append("print %d %s %s" % (i, name, desc))
for i in sorted(info):
    name = "info_%02d.png" % i
    info[i][1].save(name)
    manifest.append("info %d %s %s" % (i, name, info[i][0]))
ph_info.save("info_placeholder.png")
manifest.append("info placeholder info_placeholder.png grey frame")
for name, (desc, p) in bitmaps.items():
    p.save(name + ".png")
    manifest.append("bitmap %s %s.png %s" % (name, name, desc))
for name, (desc, p) in pictures.items():
    p.save(name + ".png")
    manifest.append("# picture %s.png (read by name, not a list): %s" % (name, desc))
with open(os.path.join(OUT, "images.txt"), "w") as f:
    f.write("\n".join(manifest) + "\n")

# The help-project checker's message pictures, 32 x 32 GIFs in the program folder (the checker's page and log
# name them so): error, warning, hint, check, and the fixed forms of the first three.
def save_gif(p, path):
    colours = []
    index = []
    for row in p.px:
        for c in row:
            if c[3] < 128:
                index.append(0)
                continue
            rgb = c[:3]
            if rgb not in colours:
                colours.append(rgb)
            index.append(colours.index(rgb) + 1)
    assert len(colours) < 256
    table = [(255, 255, 255)] + colours
    table += [(0, 0, 0)] * (256 - len(table))
    out = b"GIF89a" + struct.pack("<HHBBB", p.w, p.h, 0xF7, 0, 0)
    out += b"".join(bytes(c) for c in table)
    out += b"\x21\xF9\x04\x01\x00\x00\x00\x00"  # index 0 transparent
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, p.w, p.h, 0)
    # Uncompressed LZW: 9-bit literal codes with a clear code before the table would widen the codes.
    codes = []
    for i, v in enumerate(index):
        if i % 254 == 0:
            codes.append(256)
        codes.append(v)
    codes.append(257)
    bits, nbits, data = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 9
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    out += b"\x08"
    for i in range(0, len(data), 255):
        block = data[i:i + 255]
        out += bytes([len(block)]) + bytes(block)
    out += b"\x00\x3B"
    with open(path, "wb") as f:
        f.write(out)


def big_disc(c):
    p = Pic(32, 32)
    p.disc(15.5, 15.5, 14, c, ring=BLACK)
    return p


def checker_error():
    p = big_disc(RED)
    for d in (-1, 0, 1):
        p.line(9 + d, 9, 22 + d, 22, WHITE)
        p.line(22 + d, 9, 9 + d, 22, WHITE)
    return p


def checker_warning():
    p = Pic(32, 32)
    p.tri([(16, 2), (30, 29), (2, 29)], BLACK)
    p.tri([(16, 5), (28, 28), (4, 28)], ORANGE)
    p.box(15, 11, 17, 21, BLACK)
    p.box(15, 24, 17, 26, BLACK)
    return p


def checker_hint():
    p = big_disc(BLUE)
    p.box(14, 7, 17, 10, WHITE)
    p.box(14, 13, 17, 24, WHITE)
    p.box(12, 13, 14, 14, WHITE)
    p.box(12, 23, 19, 24, WHITE)
    return p


def tick(p, c):
    for d in range(4):
        p.line(4, 15 + d, 11, 22 + d, c)
        p.line(11, 22 + d, 27, 6 + d, c)


def checker_check():
    p = Pic(32, 32)
    tick(p, BLUE)
    return p


def fixed(p):
    out = Pic(32, 32)
    for y in range(32):
        for x in range(32):
            r, g, b, a = p.px[y][x]
            if a:
                grey = (r + g + b) // 3
                out.px[y][x] = ((grey + 2 * 220) // 3, (grey + 2 * 220) // 3, (grey + 2 * 220) // 3, 255)
    small = Pic(32, 32)
    for d in range(3):
        small.line(12, 22 + d, 17, 27 + d, GREEN)
        small.line(17, 27 + d, 29, 13 + d, GREEN)
    out.paste(small, 0, 0)
    return out


ROOT = os.path.join(os.path.dirname(__file__), "..", "data")
checker = {"Error32.gif": checker_error(), "Warning32.gif": checker_warning(), "Hint32.gif": checker_hint(),
           "Check_blue32.gif": checker_check()}
for name in ("Error32.gif", "Warning32.gif", "Hint32.gif"):
    checker["Fixed" + name] = fixed(checker[name])
for name, p in checker.items():
    save_gif(p, os.path.join(ROOT, name))
